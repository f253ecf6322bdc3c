#!/usr/bin/env python3
"""Checks that the event and request codes of the main window do not collide.

    codes.py [SOURCE_DIR]

The homes of the codes that travel between the main window, its modules and the windows of
other subsystems are HOMES. In each home no two events share a number, and no event is
written as another's name (an alias). Every information request, wherever it is declared
(`REQUEST<T> NAME{number}` or `INFO_REQUEST NAME = number`), has one name for its number
across the whole project: requests are told by their declaration and compared by number, so
a second name for a number fails however it is spelled. The
main window's own events (MAIN_EVENTS) belong to it alone: no constant elsewhere in the
project may take one of their numbers under another name. A program event that travels
untargeted reaches the windows front to back, and a window in front that knew the number by
another meaning would take it (the main window's engine run once shared 29486 with the "mg/L"
choice of the MT3D units window). A window that sends one of these events names it from its
home. Requests (INFO_REQUEST, REQUEST<T>, RET_..., ..._REQUEST) and help contexts travel
apart from events and are not compared with them. Every fault is printed as file:line.
"""
import pathlib
import re
import sys

HOMES = ["widgets/events.h", "widgets/mwevents.h"]
MAIN_EVENTS = "widgets/mwevents.h"
SKIP_DIRS = {"tests", "bench", "build", "data", "docs", "scripts", "cmake"}
# NAME = 12345 or NAME = OTHER_NAME in an enum or a constant; NAME{12345} of a typed request.
NUMBER = re.compile(r"\b([A-Z][A-Z0-9_]*)\s*=\s*([123]\d{4})\b")
TYPED = re.compile(r"\bREQUEST<.+?>\s+([A-Z][A-Z0-9_]*)\s*\{\s*(\d+)\s*\}")
# A request by its declaration: typed, or an INFO_REQUEST constant; the number may be written
# as another constant's name.
REQUEST_DECLARATION = re.compile(
    r"\bREQUEST<.+?>\s+([A-Z][A-Z0-9_]*)\s*\{\s*([A-Z0-9_]+)\s*\}"
    r"|\bINFO_REQUEST\s+(?:const\s+)?([A-Z][A-Z0-9_]*)\s*=\s*([A-Z0-9_]+)\s*;")
CONSTANT = re.compile(r"\b([A-Z][A-Z0-9_]*)\s*=\s*(\d+)\b")
ALIAS = re.compile(r"^\s*([A-Z][A-Z0-9_]*)\s*=\s*([A-Z][A-Z0-9_]*)\s*,?\s*(//.*)?$", re.M)
NOT_EVENT = re.compile(r"^RET_|_REQUEST$|REQUEST_|_HELP$|^HELP_|_CONTEXT$")
REQUEST_DECL = re.compile(r"\b(INFO_REQUEST|UI_HELP_CONTEXT)\s+(const\s+)?[A-Z][A-Z0-9_]*\s*=")


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def declarations(path, text):
    """(name, number, line, is_request) of every numbered code in a file."""
    found = []
    for m in TYPED.finditer(text):
        found.append((m.group(1), int(m.group(2)), line_of(text, m.start()), True))
    for m in NUMBER.finditer(text):
        start = text.rfind("\n", 0, m.start()) + 1
        line = text[start:text.find("\n", m.end()) if text.find("\n", m.end()) >= 0 else len(text)]
        request = bool(REQUEST_DECL.search(line)) or bool(NOT_EVENT.search(m.group(1)))
        found.append((m.group(1), int(m.group(2)), line_of(text, m.start()), request))
    return found


def sources(root):
    for folder in sorted(root.iterdir()):
        if not folder.is_dir() or folder.name.startswith(".") or folder.name in SKIP_DIRS \
                or folder.name.startswith("build"):
            continue
        for path in sorted(folder.rglob("*")):
            if path.suffix in (".h", ".cpp") and path.is_file():
                yield path


def request_faults(root):
    """A number that two request declarations give different names, and a name declared twice."""
    # The homes first, so that a second name elsewhere is the one named as the fault.
    paths = sorted(sources(root), key=lambda path: str(path.relative_to(root)) not in HOMES)
    texts = {str(path.relative_to(root)): path.read_text(errors="replace") for path in paths}
    constants = {}
    for text in texts.values():
        for m in CONSTANT.finditer(text):
            constants.setdefault(m.group(1), set()).add(int(m.group(2)))
    by_number = {}
    faults = []
    for rel, text in texts.items():
        for m in REQUEST_DECLARATION.finditer(text):
            name, value = (m.group(1), m.group(2)) if m.group(1) else (m.group(3), m.group(4))
            numbers = {int(value)} if value.isdigit() else constants.get(value, set())
            if len(numbers) != 1:
                continue
            number = numbers.pop()
            where = f"{rel}:{line_of(text, m.start())}"
            first = by_number.setdefault(number, (name, where))
            if first[0] != name:
                faults.append(f"{where}: request {name} = {number} is also {first[0]} ({first[1]}); "
                              f"one name per request")
            elif first[1] != where:
                faults.append(f"{where}: request {name} = {number} is declared again ({first[1]}); "
                              f"declare it once")
    return faults


def check(root):
    faults = request_faults(root)
    main_events = {}
    for home in HOMES:
        path = root / home
        text = path.read_text()
        seen = {}
        for m in ALIAS.finditer(text):
            faults.append(f"{home}:{line_of(text, m.start())}: {m.group(1)} is {m.group(2)} under a second name")
        for name, number, line, request in declarations(path, text):
            key = (number, request)
            if key in seen and seen[key] != name:
                faults.append(f"{home}:{line}: {name} = {number} is also {seen[key]} "
                              f"(write it as {seen[key]} if it is the same {'request' if request else 'event'})")
            seen.setdefault(key, name)
            if home == MAIN_EVENTS and not request:
                main_events[number] = name
    # A code given a second name by another's name (NAME = OTHER_NAME), in any file.
    texts = {str(path.relative_to(root)): path.read_text(errors="replace") for path in sources(root)}
    numbered = {name for rel, text in texts.items() for name, _, _, _ in declarations(rel, text)}
    for rel, text in texts.items():
        if rel in HOMES:
            continue
        for m in ALIAS.finditer(text):
            if m.group(2) in numbered:
                faults.append(f"{rel}:{line_of(text, m.start())}: {m.group(1)} is {m.group(2)} under a second name")
    for rel, text in texts.items():
        if rel == MAIN_EVENTS:
            continue
        for name, number, line, request in declarations(rel, text):
            if request or number not in main_events or main_events[number] == name:
                continue
            faults.append(f"{rel}:{line}: {name} = {number} is the main window's {main_events[number]} "
                          f"({MAIN_EVENTS}); use that name if it is that event, else another number")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} colliding code(s)")
    return not faults


def main(argv):
    root = pathlib.Path(argv[0] if argv else pathlib.Path(__file__).resolve().parent.parent).resolve()
    return 0 if check(root) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
