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
apart from events and are not compared with them.

Every event, wherever it is declared, is compared too. An event is an enumerator or an
EVENT_TYPE constant numbered 10000-39999 (a limit written `const int`, `long` or `double` is not
one). Where it is declared says how far it travels:
- An event at namespace scope (a header's or a source file's enum) travels between a window and
  the module or window that takes it, so it has one name for its number across the whole
  project, as a request has: the window that sends it declares it in its header, and its taker
  names it from there. A second name for the number, or the same name declared again, fails.
- An event declared inside a class (`enum { OK = ... }` in the class body) is that class's own:
  a window's controls send it to the window itself, or an object's owner hands it over by a
  direct call (Message, Object_Event); it never travels the queue to anyone else. Such a class
  receives its own events and those of its base classes (BASE_DIALOG's OK_EVENT and
  CANCEL_EVENT reach every dialog), so a class's events are compared with the events declared
  in the class and in every base class of it that the project declares: one number, one name
  within that family, and no class gives a base's event name to another number. Two windows
  may each call their own control's event 10003 by a name of their own, since neither ever
  receives the other's. A window's event that its module takes may stay in the window's class
  when the module names it from there (PARTICLE_DIALOG::RADIUS_EVENT) and declares no name of
  its own for it; which classes' events reach which class is not in the numbers, so a taker's
  own second name for such an event is left to review. The main window's events (MAIN_EVENTS) travel untargeted and reach
  every window, so no class may take one of their numbers either (below).
Every fault is printed as file:line.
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
            one_name(by_number, "request", name, numbers.pop(), f"{rel}:{line_of(text, m.start())}",
                     "one name per request", faults)
    return faults


def one_name(by_number, kind, name, number, where, advice, faults):
    """Counts a declaration of a code that has one name for its number and is declared once."""
    first = by_number.setdefault(number, (name, where))
    if first[0] != name:
        faults.append(f"{where}: {kind} {name} = {number} is also {first[0]} ({first[1]}); {advice}")
    elif first[1] != where:
        faults.append(f"{where}: {kind} {name} = {number} is declared again ({first[1]}); declare it once")


def blank(text):
    """The text with its comments and the insides of its literals blanked; offsets are kept."""
    out = list(text)
    i, n = 0, len(text)
    while i < n:
        if text.startswith("//", i):
            end = text.find("\n", i)
            end, first = (n if end < 0 else end), i
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end, first = (n if end < 0 else end + 2), i
        elif text[i] in "\"'":
            end = i + 1
            while end < n and text[end] not in (text[i], "\n"):
                end += 2 if text[end] == "\\" else 1
            first, end = i + 1, min(end, n)
        else:
            i += 1
            continue
        for k in range(first, end):
            if out[k] != "\n":
                out[k] = " "
        i = end + (1 if first != i else 0)
    return "".join(out)


# What stands before a '{': a class (its name and bases), an enum, a namespace, else a block.
SCOPE_HEAD = re.compile(r"(?:\b(?:class|struct)\s+([A-Z_][A-Za-z0-9_]*)\s*(?:final\s*)?(?::([^{;()]*))?"
                        r"|\b(enum)\b[^{;()]*|\bnamespace\b[^{;()]*)\s*$")
EVENT_TYPED = re.compile(r"\bEVENT_TYPE\s+([A-Z][A-Z0-9_]*)\s*=")


def scopes(clean):
    """(start, end, kind, class name, bases) of every braced scope; kind is class, enum,
    namespace or block."""
    found, stack = [], []
    for m in re.finditer(r"[{}]", clean):
        if m.group() == "}":
            if stack:
                start, kind, name, bases = stack.pop()
                found.append((start, m.end(), kind, name, bases))
            continue
        head_start = max(clean.rfind(c, 0, m.start()) for c in ";{}") + 1
        head = SCOPE_HEAD.search(clean[head_start:m.start()])
        if head and head.group(1):
            bases = [b.split()[-1] for b in (head.group(2) or "").split(",") if b.strip()]
            stack.append((m.start(), "class", head.group(1), bases))
        elif head:
            stack.append((m.start(), "enum" if head.group(3) else "namespace", None, []))
        else:
            stack.append((m.start(), "block", None, []))
    return found


def event_declarations(text):
    """(name, number, line, class) of every event a file declares; class is None at namespace
    scope (or inside a function)."""
    clean = blank(text)
    spans = scopes(clean)
    found = []
    for m in NUMBER.finditer(clean):
        if not 10000 <= int(m.group(2)) <= 39999 or NOT_EVENT.search(m.group(1)):
            continue
        start = clean.rfind("\n", 0, m.start()) + 1
        end = clean.find("\n", m.end())
        line = clean[start:len(clean) if end < 0 else end]
        if REQUEST_DECL.search(line):
            continue
        inside = sorted((s for s in spans if s[0] < m.start() < s[1]), key=lambda s: -s[0])
        in_enum = bool(inside) and inside[0][2] == "enum"
        typed = any(t.group(1) == m.group(1) for t in EVENT_TYPED.finditer(line))
        if not in_enum and not typed:
            continue
        owner = next((s for s in inside if s[2] in ("class", "block")), None)
        found.append((m.group(1), int(m.group(2)), line_of(text, m.start()),
                      owner[3] if owner and owner[2] == "class" else None))
    return found


def event_faults(root, texts):
    """A namespace-scope event number under two names (or one name declared twice), and a
    number that a class and its bases know under two names."""
    faults = []
    by_number = {}
    by_class = {}
    bases = {}
    for rel, text in texts.items():
        for start, end, kind, name, parents in scopes(blank(text)):
            if kind == "class":
                bases.setdefault(name, set()).update(parents)
        for name, number, line, owner in event_declarations(text):
            where = f"{rel}:{line}"
            if owner:
                by_class.setdefault(owner, []).append((name, number, where))
                continue
            one_name(by_number, "event", name, number, where,
                     "one name per event: name it from the header of the window that sends it", faults)

    def family(name, seen):
        if name not in seen:
            seen.add(name)
            for parent in bases.get(name, ()):
                family(parent, seen)
        return seen

    for owner, declared in by_class.items():
        known, named = {}, {}
        for member in sorted(family(owner, set()) - {owner}):
            for name, number, where in by_class.get(member, ()):
                known.setdefault(number, (f"{member}::{name}", where))
                named.setdefault(name, (f"{member}::{name}", number, where))
        for name, number, where in declared:
            first = known.setdefault(number, (f"{owner}::{name}", where))
            if first[0] != f"{owner}::{name}":
                faults.append(f"{where}: event {owner}::{name} = {number} is also {first[0]} ({first[1]}), "
                              f"which {owner} receives too; one name per event in a window")
            base = named.get(name)
            if base and base[1] != number:
                faults.append(f"{where}: event {owner}::{name} = {number} hides {base[0]} = {base[1]} ({base[2]}), "
                              f"which {owner} receives too; one event per name in a window")
    return faults


def check(root):
    faults = request_faults(root)
    faults += event_faults(root, {str(path.relative_to(root)): path.read_text(errors="replace")
                                  for path in sorted(sources(root), key=lambda path: str(path.relative_to(root)) not in HOMES)})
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
