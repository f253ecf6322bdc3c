#!/usr/bin/env python3
"""Checks that the folder libraries stand in layers and that no source file grows too long.

    layers.py [--layers] [--sizes] [--pairs] [SOURCE_DIR]

--layers: the order of the folders, bottom to top, is the GV_FOLDERS list of the top-level
CMakeLists.txt. A folder may include (#include "folder/...") and name in its CMake DEPS only
the folders below it; the tests of a folder (tests/<folder>) may use that folder and the ones
below it. FLTK and cairo headers are included only in kit/, platform/ and runsmith/. Every
fault is printed as file:line and the check fails.
--sizes: no .h or .cpp file of the project is longer than MAX_LINES lines.
--pairs: no two files of a folder include each other (a file is a header with its .cpp): what
both need goes into a third file, or the lower one declares what the higher one defines.
The kit (one toolkit whose windows, events and widgets know each other) is left as it stands.
Without an option all checks run.
"""
import pathlib
import re
import sys

MAX_LINES = 1500
NOT_LAYERS = {"data"}  # data files only; no library
TOP_TESTS = {"fuzz", "scripts"}  # test folders above every layer: they read the files of all of them,
# or test the build scripts
PAIRS_EXEMPT = {"kit"}
SOURCE_SUFFIXES = {".h", ".hpp", ".c", ".cpp"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
TOOLKIT = re.compile(r'^\s*#\s*include\s*[<"](FL/|cairo)')
TOOLKIT_FOLDERS = {"kit", "platform", "runsmith"}  # the only folders that use FLTK and cairo
CMAKE_CALL = re.compile(r"\b(gv_library|gv_tests|gv_bench|target_link_libraries)\s*\(([^)]*)\)", re.S)


def layer_order(root):
    text = (root / "CMakeLists.txt").read_text()
    found = re.search(r"set\s*\(\s*GV_FOLDERS\s+([^)]*)\)", text)
    if not found:
        sys.exit("CMakeLists.txt: no GV_FOLDERS list")
    names = [n for n in found.group(1).split() if not n.startswith("#")]
    return [n for n in names if n not in NOT_LAYERS]


def sources(folder):
    return sorted(p for p in folder.rglob("*") if p.suffix in SOURCE_SUFFIXES and p.is_file())


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def included_layer(path, rank):
    """The layer an include names: "shell/x.h" and "tests/shell/x.h" both name shell."""
    parts = path.split("/")
    if len(parts) > 2 and parts[0] == "tests" and parts[1] in rank:
        return parts[1]
    if len(parts) > 1 and parts[0] in rank:
        return parts[0]
    if len(parts) > 1 and parts[0] == "tests":
        return "tests"
    return None


def check_layers(root):
    order = layer_order(root)
    rank = {name: i for i, name in enumerate(order)}
    faults = []

    def check_folder(folder, owner, is_tests):
        where = "the tests of " + owner if is_tests else owner
        for source in sources(folder):
            rel = source.relative_to(root)
            for number, line in enumerate(source.read_text(errors="replace").splitlines(), 1):
                if owner not in TOOLKIT_FOLDERS and TOOLKIT.match(line):
                    faults.append(f"{rel}:{number}: {where} uses FLTK or cairo, kept to "
                                  f"{', '.join(sorted(TOOLKIT_FOLDERS))}")
                m = INCLUDE.match(line)
                if not m:
                    continue
                used = included_layer(m.group(1), rank)
                if used is None or used == owner:
                    continue
                if used == "tests":
                    if not is_tests:
                        faults.append(f"{rel}:{number}: {owner} includes test code \"{m.group(1)}\"")
                elif rank[used] > rank[owner]:
                    faults.append(f"{rel}:{number}: {where} includes \"{m.group(1)}\" of {used}, "
                                  f"which stands above {owner}")
        cmake = folder / "CMakeLists.txt"
        if cmake.is_file():
            text = cmake.read_text()
            for call in CMAKE_CALL.finditer(text):
                words = call.group(2).split()
                # gv_library(<name> ...) and gv_tests(<folder> ...) name themselves first.
                for word in words[1:] if call.group(1) in ("gv_library", "gv_tests") else words:
                    if word in rank and word != owner and rank[word] > rank[owner]:
                        faults.append(f"{cmake.relative_to(root)}:{line_of(text, call.start())}: "
                                      f"{where} links {word}, which stands above {owner}")

    for name in order:
        if (root / name).is_dir():
            check_folder(root / name, name, False)
        if (root / "tests" / name).is_dir():
            check_folder(root / "tests" / name, name, True)
    for name in sorted(TOP_TESTS):
        if (root / "tests" / name).is_dir():
            rank[name] = len(order)
            check_folder(root / "tests" / name, name, True)
    for folder in sorted((root / "tests").iterdir()) if (root / "tests").is_dir() else []:
        if folder.is_dir() and folder.name not in rank and folder.name != "data":
            faults.append(f"tests/{folder.name}: no folder of that name in the GV_FOLDERS list")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} layering fault(s); layers bottom to top: {' '.join(order)}")
    return not faults


def check_pairs(root):
    faults = []
    for name in layer_order(root):
        folder = root / name
        if name in PAIRS_EXEMPT or not folder.is_dir():
            continue
        uses = {}
        for source in sources(folder):
            if source.suffix not in (".h", ".cpp"):
                continue
            for number, line in enumerate(source.read_text(errors="replace").splitlines(), 1):
                m = INCLUDE.match(line)
                parts = m.group(1).split("/") if m else []
                if len(parts) == 2 and parts[0] == name:
                    used = pathlib.Path(parts[1]).stem
                    if used != source.stem:
                        uses.setdefault(source.stem, {}).setdefault(used, f"{source.relative_to(root)}:{number}")
        for a in sorted(uses):
            for b in sorted(uses[a]):
                if a < b and a in uses.get(b, {}):
                    faults.append(f"{uses[a][b]}: {a} and {b} include each other (also {uses[b][a]})")
    for fault in faults:
        print(fault)
    return not faults


def check_sizes(root):
    faults = []
    folders = [d for d in sorted(root.iterdir())
               if d.is_dir() and not d.name.startswith(".") and not d.name.startswith("build")]
    for source in [s for d in folders for s in sources(d)]:
        rel = source.relative_to(root)
        with source.open("rb") as f:
            count = sum(1 for _ in f)
        if count > MAX_LINES:
            faults.append(f"{rel}:{count}: {count} lines, more than {MAX_LINES}; split it by responsibility")
    for fault in faults:
        print(fault)
    return not faults


def main(argv):
    options = [a for a in argv if a.startswith("--")]
    rest = [a for a in argv if not a.startswith("--")]
    root = pathlib.Path(rest[0] if rest else pathlib.Path(__file__).resolve().parent.parent).resolve()
    run_layers = "--layers" in options or not options
    run_sizes = "--sizes" in options or not options
    run_pairs = "--pairs" in options or not options
    ok = True
    if run_layers:
        ok = check_layers(root) and ok
    if run_sizes:
        ok = check_sizes(root) and ok
    if run_pairs:
        ok = check_pairs(root) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
