#!/usr/bin/env python3
"""check_layers.py ROOT -- fails when a file of the tree includes what its
layer may not.

The layers, each with the project folders it may include from (its own
included) and whether it may include Qt:
  base/     base                            standard library and POSIX only
  exact/    base, exact
  turtle/   base, exact, turtle             never picture/
  picture/  base, exact, picture            never turtle/
  run/      base, exact, turtle, picture, run
  run/compare/, run/grade/  the same, and no thread of their own: the
            page's core runs them in the browser's one thread
  tools/    every library, never Qt
  app/      every library; the only Qt code
  web/core/ every library, never Qt
  web/generate/ every library and the turtle's insides, never Qt: it
            writes the page's tables from them at build time
A library's insides ("<folder>/internal/<name>.h") are its own and its
tests', benchmarks' and fuzzers': no front end (app/, tools/, web/core/)
includes one. Prints each include that breaks a rule and exits 1 if any
does.
"""
import pathlib
import re
import sys

LIBRARIES = ("base", "exact", "turtle", "picture", "run")
# folder -> project folders its includes may name
ALLOWED = {
    "base": {"base"},
    "exact": {"base", "exact"},
    "turtle": {"base", "exact", "turtle"},
    "picture": {"base", "exact", "picture"},
    "run": {"base", "exact", "turtle", "picture", "run"},
    "run/compare": {"base", "exact", "turtle", "picture", "run"},
    "run/grade": {"base", "exact", "turtle", "picture", "run"},
    "tools": set(LIBRARIES) | {"render", "grade"},
    "app": set(LIBRARIES) | {"app"},
    "web/core": set(LIBRARIES) | {"web"},
    "web/generate": set(LIBRARIES) | {"web"},
}
FRONT_ENDS = ("app", "tools", "web/core")
QT_ALLOWED = ("app",)
# The standard library's threads, and the folders that start none.
THREAD_HEADERS = ("thread", "mutex", "shared_mutex", "atomic", "future", "condition_variable", "semaphore",
                  "latch", "barrier", "stop_token")
NO_THREADS = ("run/compare", "run/grade")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(path):
    for folder in sorted(ALLOWED, key=len, reverse=True):
        if path.parts[:len(folder.split("/"))] == tuple(folder.split("/")):
            return folder
    return None


def project_folder(name):
    return name.split("/")[0]


def problems(root):
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".cpp", ".h") or "build" in path.parts[0]:
            continue
        relative = path.relative_to(root)
        layer = layer_of(relative)
        if layer is None:
            continue
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, name = match.groups()
            where = f"{relative}:{number}: {name}"
            if kind == "<":
                if re.match(r"Q[A-Za-z]*(/|$)|Qt", name) and layer not in QT_ALLOWED:
                    yield f"{where}: Qt outside app/"
                if name in THREAD_HEADERS and layer in NO_THREADS:
                    yield f"{where}: {layer}/ starts no thread"
                continue
            if "/internal/" in name and layer in FRONT_ENDS:
                yield f"{where}: a library's insides in a front end"
            # A header beside the including file is the folder's own.
            if (path.parent / name).exists():
                continue
            if project_folder(name) not in ALLOWED[layer]:
                yield f"{where}: {layer}/ may not include from {project_folder(name)}/"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    found = list(problems(root))
    for problem in found:
        print(problem)
    if found:
        sys.exit(1)
    print("check_layers.py: every include keeps to its layer")


if __name__ == "__main__":
    main()
