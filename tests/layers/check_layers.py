#!/usr/bin/env python3
"""Reads the #include lines of every file in src/ and fails on any that
breaks the layers of the tree:

  platform  <-  score  <-  editor, pages, tunings, midi  <-  app

A folder may include its own files and those of lower layers, never a
sibling folder or a higher layer. The files of the logic libraries
(score/ and the core library of each other folder, as the folders'
CMakeLists.txt list them) may include QtCore headers and no other Qt module,
and of src/ only the headers of logic libraries.

The build keeps most of this already: a library reaches only the headers of
what it links, and a logic library links no Qt module but QtCore. This check
catches what the compiler cannot: a sibling or higher folder that an upper
library happens to link, a Qt header named by its module path
(<QtWidgets/QWidget>), which the compiler finds through Qt's top include
folder, and a window header of its own folder that a logic file names beside
it ("qtdialogs.h"), which the compiler finds next to the including file.

Usage: check_layers.py --src DIR --qt-headers DIR --core-files FILE...
"""

import argparse
import os
import re
import sys

# The layer of each folder in src/; a higher number may include a lower one.
LAYERS = {
    "platform": 0,
    "score": 1,
    "editor": 2,
    "pages": 2,
    "tunings": 2,
    "midi": 2,
    "app": 3,
}

# The only Qt module that the core libraries use.
CORE_ONLY = {"QtCore"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = (".cpp", ".h")


class QtModules:
    """Finds the Qt module of a header from the installed Qt headers."""

    def __init__(self, root):
        self.modules = sorted(
            d
            for d in os.listdir(root)
            if d.startswith("Qt") and os.path.isdir(os.path.join(root, d))
        )
        self.root = root

    def module_of(self, header):
        first = header.split("/")[0]
        if "/" in header and first in self.modules:
            return first  # <QtWidgets/QWidget>, <QtCore/qglobal.h>
        if header in self.modules:
            return header  # <QtWidgets>
        for module in self.modules:
            if os.path.isfile(os.path.join(self.root, module, header)):
                return module
        return None


def include_errors(folder, name, header, qt, core_files):
    """The rule that src/<folder>/<name> breaks by including header, or None."""
    target = header.split("/")[0] if "/" in header else None
    if target in LAYERS and target != folder:
        if LAYERS[target] == LAYERS[folder]:
            return f"{folder}/ may not include its sibling folder {target}/"
        if LAYERS[target] > LAYERS[folder]:
            return f"{folder}/ may not include the higher layer {target}/"
    if f"{folder}/{name}" in core_files:
        if target in LAYERS and header not in core_files:
            return "not a header of a logic library; this file may include those only"
        module = qt.module_of(header)
        if module is None and header.startswith("Q"):
            return "not a known Qt header; this file may use QtCore only"
        if module is not None and module not in CORE_ONLY:
            return f"{module} header; this file may use QtCore only"
    return None


def resolve(src, path, delim, header):
    """The include as a path from src/: a quoted include that names a file
    beside the including one (or through ../) is rewritten from src/."""
    if delim != '"':
        return header
    beside = os.path.normpath(os.path.join(os.path.dirname(path), header))
    if os.path.isfile(beside):
        return os.path.relpath(beside, src).replace(os.sep, "/")
    return header


def check_tree(src, qt, core_files):
    errors = []
    files = includes = 0
    for dirpath, dirs, names in os.walk(src):
        dirs.sort()
        for name in sorted(names):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            if "/" not in rel:
                continue
            folder = rel.split("/")[0]
            files += 1
            if folder not in LAYERS:
                errors.append(f"src/{rel}: folder {folder}/ has no layer in check_layers.py")
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    includes += 1
                    header = resolve(src, path, m.group(1), m.group(2))
                    error = include_errors(folder, name, header, qt, core_files)
                    if error:
                        errors.append(f"src/{rel}:{number}: {line.strip()}: {error}")
    return files, includes, errors


def self_test(src, qt, core_files):
    """The rules catch what they must and pass what they may, so that a broken
    pattern or a wrong list of core files cannot make the check pass silently."""
    core_file = sorted(f for f in core_files if f.startswith("platform/"))[0].split("/")[1]
    # A window header named beside a logic file, as the compiler finds it.
    beside = resolve(src, os.path.join(src, "platform", core_file), '"', "qtdialogs.h")
    cases = [
        ("score", "document.cpp", "editor/beams.h", True),
        ("editor", "staffbox.cpp", "pages/pagerun.h", True),
        ("platform", "surface.cpp", "score/document.h", True),
        ("midi", "midibuild.cpp", "app/mainwin.h", True),
        ("score", "document.cpp", "QWidget", True),
        ("score", "document.cpp", "QImage", True),
        ("score", "document.cpp", "QtWidgets/QApplication", True),
        ("editor", "beams.cpp", "QPainter", True),
        ("pages", "linelayout.h", "QPrinter", True),
        ("platform", core_file, "QFont", True),
        ("score", "document.cpp", "qpainter.h", True),
        ("midi", "playback.cpp", "platform/qtdialogs.h", True),
        ("editor", "beams.cpp", "editor/staffbox.h", True),
        ("platform", core_file, "platform/qtdialogs.h", True),
        ("platform", core_file, "platform/fluidsynthengine.h", True),
        ("platform", core_file, beside, True),
        ("app", "mainwin.cpp", "midi/midibuild.h", False),
        ("editor", "staffbox.cpp", "platform/surfacewidget.h", False),
        ("editor", "staffbox.cpp", "QWidget", False),
        ("platform", "surfacewidget.h", "QWidget", False),
        ("score", "document.cpp", "QString", False),
        ("midi", "scorewalk.cpp", "QStringView", False),
        ("score", "document.cpp", "vector", False),
        ("midi", "playback.cpp", "platform/dialogs.h", False),
        ("editor", "beams.cpp", "editor/measureeditor.h", False),
    ]
    failed = []
    for folder, name, header, bad in cases:
        found = include_errors(folder, name, header, qt, core_files) is not None
        if found != bad:
            expected = "an error" if bad else "none"
            failed.append(f"{folder}/{name} including {header}: expected {expected}")
    return failed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--src", required=True)
    parser.add_argument("--qt-headers", required=True)
    parser.add_argument("--core-files", nargs="+", required=True)
    args = parser.parse_args()

    src = os.path.abspath(args.src)
    qt = QtModules(args.qt_headers)
    core_files = {os.path.relpath(os.path.abspath(p), src).replace(os.sep, "/") for p in args.core_files}
    failed = self_test(src, qt, core_files)
    if failed:
        print("check_layers.py does not apply its own rules:", *failed, sep="\n  ")
        return 1
    files, includes, errors = check_tree(src, qt, core_files)
    if files == 0 or includes == 0:
        print(f"no files or includes found under {args.src}")
        return 1
    for error in errors:
        print(error)
    print(f"{files} files, {includes} includes read; {len(errors)} break the layers")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
