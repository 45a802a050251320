#!/usr/bin/env bash
# Where the zelva window's frame stands when it opens, measured on screen:
# each case starts an Xvfb of the given size with Debian's openbox as the
# window manager, so that the window has a frame (its title bar and borders)
# as on a desktop, and starts zelva there as a user does. The frame is the
# window manager's window that holds zelva's, read from the X server with
# xwininfo, not from Qt; xev records every place it takes while shown, so
# that a frame that opens in one place and then jumps to another is seen.
# The designed frame stands at (216, 181), 991 x 754 with the decorations it
# was designed with; openbox's are smaller, so its frame is smaller too.
# usage: frame_on_screen_window_test.sh ZELVA
set -euo pipefail

zelva=$(realpath "$1")
[ -x "$zelva" ] || {
  echo "FAIL: $1 is no program"
  exit 1
}
for tool in Xvfb openbox xdotool xwininfo xprop xev stdbuf; do
  command -v "$tool" >/dev/null || {
    echo "SKIP: $tool is not installed (Debian: xvfb, openbox, xdotool, x11-utils)"
    exit 77
  }
done

scratch=$(mktemp -d)
pids=()
cleanup() {
  stop_all
  rm -rf "$scratch"
}
trap cleanup EXIT

status=0
fail() {
  echo "FAIL: $*"
  status=1
}

# A theme whose frame is 40 pixels wider and higher than openbox's own: a
# frame larger than the designed one, which only shows its size once the
# window is framed. openbox takes what a theme leaves out from its defaults.
mkdir -p "$scratch/data/themes/padded/openbox-3"
printf 'window.client.padding.width: 20\nwindow.client.padding.height: 20\n' \
  >"$scratch/data/themes/padded/openbox-3/themerc"

# openbox_config MARGINS THEME RULE: prints an openbox configuration:
# MARGINS "top bottom left right" are the edges kept free, as panels keep
# them (the available area is the screen less these); RULE is what openbox
# does to the window at its start (maximized, iconic, or none). The theme
# "default" is openbox's own.
openbox_config() {
  local theme=$2 rule=$3 top bottom left right
  read -r top bottom left right <<<"$1"
  echo '<?xml version="1.0" encoding="UTF-8"?>'
  echo '<openbox_config xmlns="http://openbox.org/3.4/rc">'
  echo "  <margins><top>$top</top><bottom>$bottom</bottom><left>$left</left><right>$right</right></margins>"
  # Without the slide from the icon, a restored frame is shown only where it stands.
  echo "  <theme><animateIconify>no</animateIconify>"
  [ "$theme" = default ] || echo "    <name>$theme</name>"
  echo "  </theme>"
  if [ "$rule" != none ]; then
    echo "  <applications><application title=\"Form1\"><$rule>yes</$rule></application></applications>"
  fi
  echo '</openbox_config>'
}

# start_display SCREEN CONFIG: an Xvfb of SCREEN ("1366x768") on a display
# number it picks itself, and openbox on it; sets DISPLAY. Returns once
# openbox has published the available area.
start_display() {
  local number=$scratch/display
  rm -f "$number"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$number" >"$scratch/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    [ -s "$number" ] && break
    sleep 0.1
  done
  [ -s "$number" ] || {
    echo "FAIL: Xvfb did not start:"
    cat "$scratch/xvfb.log"
    exit 1
  }
  export DISPLAY=:$(cat "$number")
  # Its own folders, so that no configuration of the user's applies.
  XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data XDG_CACHE_HOME=$scratch/cache \
    openbox --sm-disable --config-file "$2" >"$scratch/openbox.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    xprop -root _NET_WORKAREA 2>/dev/null | grep -q = && return
    sleep 0.1
  done
  echo "FAIL: openbox did not start:"
  cat "$scratch/openbox.log"
  exit 1
}

# Ends what start_display and the case started, the X server last, so that
# no client sees its display go away.
stop_all() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  pids=()
}

# frame_of WINDOW: prints "ID X Y WIDTH HEIGHT" of the window manager's
# frame around WINDOW: its ancestor that is a child of the root window.
frame_of() {
  local window=$1 tree parent root
  while :; do
    tree=$(xwininfo -tree -id "$window")
    parent=$(awk '/Parent window id/ {print $4}' <<<"$tree")
    root=$(awk '/Root window id/ {print $4}' <<<"$tree")
    [ "$parent" = "$root" ] && break
    window=$parent
  done
  xwininfo -id "$window" | awk -v id="$window" '
    /Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /Width:/ {w = $2} /Height:/ {h = $2} /Border width/ {b = $3}
    END {print id, x, y, w + 2 * b, h + 2 * b}'
}

# settled_frame WINDOW X,Y: the frame once it stands at (X, Y), or where it
# stands after 10 s; then looked at again half a second later, so that a
# move after it would be seen.
settled_frame() {
  local frame
  for _ in $(seq 100); do
    frame=$(frame_of "$1")
    [[ $frame == *" ${2/,/ } "* ]] && break
    sleep 0.1
  done
  sleep 0.5
  frame_of "$1"
}

# places_shown FRAME_ID XEV_LOG: the places "X,Y" the frame took while
# mapped, in order: where it stood when it was mapped, then each move.
places_shown() {
  awk -v id="$1" '
    /^[A-Za-z]+ event,/ {type = $1; next}
    type == "" {next}
    {
      window = $4; sub(/,$/, "", window)
      if (window == id && type == "ConfigureNotify") {
        place = $5; gsub(/[(),]/, " ", place); split(place, p, " ")
        place = p[1] "," p[2]
        if (mapped && place != last) places = places " " place
        last = place
      }
      if (window == id && type == "MapNotify" && !mapped) {
        mapped = 1
        places = last
      }
      type = ""
    }
    END {print places}' "$2"
}

# within AREA FRAME: whether the frame "X Y W H" lies wholly in the area.
within() {
  local ax ay aw ah x y w h
  read -r ax ay aw ah <<<"$1"
  read -r x y w h <<<"$2"
  ((x >= ax && y >= ay && x + w <= ax + aw && y + h <= ay + ah))
}

# check CASE SCREEN MARGINS THEME START PLACES WHOLE: starts zelva on SCREEN
# with openbox configured so (START none, maximized or iconic) and checks
# that its frame took the places PLACES ("X,Y ...", the last where it
# stays) while shown and, for WHOLE yes, lies wholly in the available area.
# A maximized start must fill the area and stay maximized. An iconic start
# must stay minimized, and is restored to be measured.
check() {
  local name=$1 screen=$2 margins=$3 theme=$4 start=$5 places=$6 whole=$7
  local top bottom left right area final window frame shown state
  read -r top bottom left right <<<"$margins"
  area="$left $top $((${screen%x*} - left - right)) $((${screen#*x} - top - bottom))"
  final=${places##* }
  openbox_config "$margins" "$theme" "$start" >"$scratch/openbox.xml"
  start_display "$screen" "$scratch/openbox.xml"
  stdbuf -oL xev -root -event substructure -event property >"$scratch/xev.log" 2>&1 &
  pids+=($!)
  # xev listens once it reports a property set on the root window.
  for _ in $(seq 100); do
    xprop -root -f _ZELVA_TEST_XEV 8s -set _ZELVA_TEST_XEV listening
    grep -q _ZELVA_TEST_XEV "$scratch/xev.log" && break
    sleep 0.1
  done
  (cd "$scratch" && exec "$zelva") >"$scratch/zelva.log" 2>&1 &
  pids+=($!)
  window=$(timeout 30 xdotool search --sync --name '^Form1$' | head -n 1) || true
  if [ -z "$window" ]; then
    fail "$name: no window within 30 s; zelva said:"$'\n'"$(cat "$scratch/zelva.log")"
    stop_all
    return
  fi
  if [ "$start" = iconic ]; then
    # The window manager has taken the window in once it has set its state.
    for _ in $(seq 100); do
      state=$(xprop -id "$window" WM_STATE 2>/dev/null | awk '/window state/ {print $3}')
      [ -n "$state" ] && break
      sleep 0.1
    done
    sleep 0.5
    state=$(xprop -id "$window" WM_STATE | awk '/window state/ {print $3}')
    [ "$state" = Iconic ] || fail "$name: the window is $state at its start, not minimized"
    # Mapping an iconic window asks for it in the normal state (ICCCM 4.1.4).
    xdotool windowmap --sync "$window"
  fi
  frame=$(settled_frame "$window" "$final")
  shown=$(places_shown "${frame%% *}" "$scratch/xev.log")
  frame=${frame#* }
  echo "$name: available area $area; frame $frame, shown at $shown"
  [ "$shown" = "$places" ] || fail "$name: the frame was shown at $shown, not at $places"
  if [ "$whole" = yes ] && ! within "$area" "$frame"; then fail "$name: the frame is not wholly on screen"; fi
  if [ "$start" = maximized ]; then
    [ "$frame" = "$area" ] || fail "$name: the maximized frame does not fill the area"
    state=$(xprop -id "$window" _NET_WM_STATE)
    [[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]] ||
      fail "$name: the window is no longer maximized: $state"
  fi
  stop_all
}

# A frame no larger than designed opens where it stays; a larger one shows
# its size only once shown, and is moved then.
# case | screen | margins: top bottom left right | theme | start | places shown | wholly on screen
check "a screen it fits, at the designed place" 1920x1080 "0 0 0 0" default none 216,181 yes
check "1366 x 768, moved up" 1366x768 "0 0 0 0" default none 216,0 yes
check "1366 x 768 with panels at the top and left, in the area's corner" 1366x768 "24 0 300 0" default none 300,24 yes
check "1366 x 768 with a panel at the bottom, moved up" 1366x768 "0 24 0 0" default none 216,0 yes
check "a screen shorter than the frame, title bar on screen" 1024x600 "0 0 0 0" default none 0,0 no
check "a frame larger than designed, moved once shown" 1366x950 "0 0 0 0" padded none "216,181 216,0" yes
check "a frame larger than designed, kept where it fits" 1920x1080 "0 0 0 0" padded none 216,181 yes
check "maximized at its start, not moved" 1366x768 "0 30 0 0" default maximized 0,0 yes
check "minimized at its start, on screen once restored" 1366x768 "0 0 0 0" default iconic 216,0 yes

[ $status -eq 0 ] && echo "the window's frame stands at its designed place where it fits, and on screen where it does not"
exit $status
