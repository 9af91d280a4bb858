#!/usr/bin/env python3
"""Checks that each layer of the program includes only itself and the layers below it.

The layers, lowest first (a file belongs to the first layer whose folder holds it):
  engine        values and rules, no Qt
  settings      the settings and case files, no Qt
  export        the report and the grid's export, no Qt
  calc          the case computed without a window (the library), no Qt
  handout       the hand-out drawn with Qt's painter
  windows       the windows and every other use of Qt
  programs      app/ and calc/main.cpp: may include any layer

Tests, benchmarks and fuzz targets may include anything. Prints each fault as
"file:line: text" and exits 1 when there is one; 0 otherwise.
"""
import pathlib
import re
import sys

# Folder (or file) of each layer and the layers it may include, itself among them.
LAYERS = [
    ("calc/main.cpp", "programs", None),
    ("app/", "programs", None),
    ("engine/", "engine", {"engine"}),
    ("settings/", "settings", {"engine", "settings"}),
    ("export/", "export", {"engine", "settings", "export"}),
    ("calc/", "calc", {"engine", "settings", "calc"}),
    ("handout/", "handout", {"engine", "settings", "calc", "handout"}),
    ("windows/", "windows", {"engine", "settings", "export", "calc", "handout", "windows"}),
]
# Layers that must build without Qt.
QT_FREE = {"engine", "settings", "export", "calc"}

PROJECT_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SYSTEM_INCLUDE = re.compile(r"^\s*#\s*include\s+<(Q[A-Za-z]*|qt[a-z]*)[/>]")


def layer_of(path):
    """The layer of a file given relative to the project's root, and what it may include."""
    for prefix, name, allowed in LAYERS:
        if path == prefix or path.startswith(prefix):
            return name, allowed
    return None, None


def check(root):
    faults = []
    for file in sorted(root.rglob("*")):
        if file.suffix not in (".h", ".cpp") or not file.is_file():
            continue
        path = file.relative_to(root).as_posix()
        if path.startswith(("build", ".")):
            continue
        name, allowed = layer_of(path)
        if name is None or allowed is None:
            continue
        for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
            if name in QT_FREE and SYSTEM_INCLUDE.match(line):
                faults.append(f"{path}:{number}: the {name} layer does not use Qt: {line.strip()}")
            match = PROJECT_INCLUDE.match(line)
            if not match:
                continue
            included, _ = layer_of(match.group(1))
            if included is None:
                # A header beside the file, included without its folder.
                continue
            if included not in allowed:
                faults.append(f"{path}:{number}: the {name} layer includes the {included} layer: {line.strip()}")
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    faults = check(root)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
