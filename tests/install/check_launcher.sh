#!/usr/bin/env bash
# The applications menu's zelva, started as a desktop starts it: the command
# of the installed desktop entry's Exec, with a home folder of its own as
# HOME and as the current folder, on an X display of the test's own. The
# window must work in ~/MENU_FOLDER, made there and filled with the
# examples, so that the first press of "Vykreslit" draws the tree there and
# nothing lands in the home folder itself; and where ~/MENU_FOLDER holds the
# user's own files, they stay as they are and the press draws the user's
# soubor.txt. The work file a press writes is held against zelva-render's.
# usage: check_launcher.sh PREFIX MENU_FOLDER EXAMPLES_SOURCE_DIR GENERATED_EXAMPLES_DIR
set -euo pipefail

if [ "${1:-}" != --on-display ]; then
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || {
      echo "SKIP: $tool is not installed (Debian: xvfb, xdotool)"
      exit 77
    }
  done
  # -noreset: an X server that resets when its last client leaves can refuse
  # the next one while it does.
  exec xvfb-run -a -s "-noreset -screen 0 1280x1024x24" bash "$0" --on-display "$@"
fi
shift
prefix=$1 menu_folder=$2 examples=$3 generated=$4
source "$(dirname "$0")/exec_program.sh"
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

scratch=$(mktemp -d)
window_pid=""
cleanup() {
  [ -z "$window_pid" ] || kill "$window_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

entries=("$prefix"/share/applications/*.desktop)
program=$(exec_program "${entries[0]}")
[[ $program == "$prefix"/* ]] || {
  echo "FAIL: Exec runs \"$program\", not a program under $prefix"
  exit 1
}

# The work file zelva-render writes for a command file.
work_file_of() {
  (cd "$scratch" && "$prefix/bin/zelva-render" --work-file "$2" "$1" >/dev/null)
}

# press_draw_from_menu HOME: starts the menu's command in HOME and presses
# "Vykreslit" from the keyboard as a user would: the focus starts in Edit1,
# Tab and Tab reach Button2, the draw button, and space presses it. Returns
# once the run has written its work file in the menu's folder, the window
# closed.
press_draw_from_menu() {
  local home=$1 log=$1.log window
  (cd "$home" && HOME=$home exec "$program") >"$log" 2>&1 &
  window_pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1) || true
  if [ -z "$window" ]; then
    fail "no window within 60 s; the launcher said:"$'\n'"$(cat "$log")"
    return
  fi
  xdotool windowfocus --sync "$window" key --delay 100 Tab Tab space
  for _ in $(seq 600); do
    [ -e "$home/$menu_folder/data.txt" ] && break
    sleep 0.1
  done
  kill "$window_pid" 2>/dev/null || true
  wait "$window_pid" 2>/dev/null || true
  window_pid=""
  [ -e "$home/$menu_folder/data.txt" ] || fail "the press wrote no $menu_folder/data.txt within 60 s"
  [ ! -e "$home/data.txt" ] || fail "the run wrote data.txt into the home folder"
}

# same FILE EXPECTED WHAT: FILE holds exactly what EXPECTED holds.
same() {
  cmp -s "$1" "$2" || fail "$3"
}

# A first start: the folder is made with every example, the tree as
# soubor.txt, and the generated example a little later.
home=$scratch/first
mkdir "$home"
press_draw_from_menu "$home"
folder=$home/$menu_folder
work_file_of "$examples/tree.txt" "$scratch/tree.work"
same "$folder/data.txt" "$scratch/tree.work" "the first press did not draw the tree"
same "$folder/soubor.txt" "$examples/tree.txt" "soubor.txt is not the tree"
for example in "$examples"/*.txt "$examples"/*.py; do
  same "$folder/$(basename "$example")" "$example" "$(basename "$example") is not there as it is"
done
# Written in the background while the window opens, by its generator.
for _ in $(seq 1200); do
  [ -e "$folder/million_moves.txt" ] && break
  sleep 0.1
done
same "$folder/million_moves.txt" "$generated/million_moves.txt" "the generated million_moves.txt is not there, or not whole"

# A later start, in a folder where the user keeps files of their own.
home=$scratch/again
folder=$home/$menu_folder
mkdir -p "$folder"
printf 'p(3) c(255,0,0) f(100) r(90) f(100)\n' >"$scratch/own-soubor.txt"
printf 'my own koch\n' >"$scratch/own-koch.txt"
printf 'p(1) f(1)\n' >"$scratch/own-million.txt"
cp "$scratch/own-soubor.txt" "$folder/soubor.txt"
cp "$scratch/own-koch.txt" "$folder/koch.txt"
cp "$scratch/own-million.txt" "$folder/million_moves.txt"
press_draw_from_menu "$home"
work_file_of "$scratch/own-soubor.txt" "$scratch/own.work"
same "$folder/data.txt" "$scratch/own.work" "the press did not draw the user's own soubor.txt"
same "$folder/soubor.txt" "$scratch/own-soubor.txt" "the user's soubor.txt was changed"
same "$folder/koch.txt" "$scratch/own-koch.txt" "the user's koch.txt was changed"
same "$folder/million_moves.txt" "$scratch/own-million.txt" "the user's million_moves.txt was changed"
same "$folder/tree.txt" "$examples/tree.txt" "the missing tree.txt was not added"

[ $status -eq 0 ] && echo "the menu's command starts the window in ~/$menu_folder, which it fills, and draws there"
exit $status
