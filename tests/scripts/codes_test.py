#!/usr/bin/env python3
"""scripts/codes.py on small trees: each planted second name of a code fails, a clean tree passes.

    codes_test.py SOURCE_DIR
"""
import contextlib
import io
import pathlib
import sys
import tempfile

HOME_EVENTS = """enum
{
	SAVE_DATA_AS = 10008,
	INIT_MOD = 10069
};
inline constexpr REQUEST<MODEL_DOMAIN> RET_MODEL_DOMAIN{10001};
inline constexpr REQUEST<UIW_WINDOW> RET_OWNER_WINDOW{10138};
"""
MAIN_EVENTS = """enum
{
	OPEN_CHOSEN = 10010,
	RUN_ENGINES = 29486
};
"""
CLEAN = {
    "results/requests.h": "inline constexpr REQUEST<MF_DATA> RET_HEAD_DATA{10119};\n",
    "results/out_mod.cpp": "\tcase RET_HEAD_DATA:\n\t\treturn heads;\n",
    "translate/mt3dset.h": "enum { RUN_LOCAL = 10119 }; // an event: events and requests are apart\n",
}
# (what is planted, file, text, the fault's words)
PLANTED = [
    ("typed alias of a home request", "shell/module.h",
     "inline constexpr REQUEST<UIW_WINDOW> OWNER{10138};\n", "is also RET_OWNER_WINDOW"),
    ("typed alias of another folder's request", "results/c_inspct.h",
     "\tstatic constexpr REQUEST<MF_DATA> HEAD_READER{10119};\n", "one name per request"),
    ("INFO_REQUEST constant under a second name", "graphics/dxf_dev.cpp",
     "static const INFO_REQUEST LAYERS = 10001;\n", "is also RET_MODEL_DOMAIN"),
    ("typed request numbered by another constant", "transport/trn_mod.h",
     "enum { HEADS_NUMBER = 10119 };\nstatic constexpr REQUEST<MF_DATA> HEADS{HEADS_NUMBER};\n", "is also RET_HEAD_DATA"),
    ("the same request declared twice", "calibration/cxo_calc.cpp",
     "constexpr REQUEST<MF_DATA> RET_HEAD_DATA{10119};\n", "declared again"),
    ("an event alias in a home", "widgets/mwevents.h",
     MAIN_EVENTS.replace("\tRUN_ENGINES", "\tSAVE_AS_CHOSEN = SAVE_DATA_AS,\n\tRUN_ENGINES"), "under a second name"),
    ("a main-window event under a second name in a module's enum", "calibration/cxo_calc.h",
     "enum\n{\n\tCXO_EXPORT_SERIES = RUN_ENGINES,\n\tCXO_TOGGLE_ALL = 14065\n};\n", "under a second name"),
    ("a folder's own event under a second name", "particles/pl_bcalc.h",
     "enum\n{\n\tPATHLINE_SELECT_AT = 14033,\n\tPL_TOGGLE_AT = PATHLINE_SELECT_AT, // data: a point\n};\n",
     "PL_TOGGLE_AT is PATHLINE_SELECT_AT under a second name"),
    ("a main-window event number under another name", "results/zbud_win.h",
     "enum { MG_PER_L = 29486 };\n", "RUN_ENGINES"),
]


def make_tree(root, extra=None):
    files = {"widgets/events.h": HOME_EVENTS, "widgets/mwevents.h": MAIN_EVENTS, **CLEAN}
    if extra:
        path, text = extra
        files[path] = text if path == "widgets/mwevents.h" else files.get(path, "") + text
    for path, text in files.items():
        target = root / path
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(text)


def run(codes, root):
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        ok = codes.check(root)
    return ok, out.getvalue()


def main(argv):
    source = pathlib.Path(argv[0]).resolve()
    sys.path.insert(0, str(source / "scripts"))
    import codes
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp) / "clean"
        make_tree(root)
        ok, out = run(codes, root)
        if not ok:
            failures.append(f"clean tree refused:\n{out}")
    for what, path, text, words in PLANTED:
        with tempfile.TemporaryDirectory() as tmp:
            root = pathlib.Path(tmp)
            make_tree(root, (path, text))
            ok, out = run(codes, root)
            if ok or words not in out or path not in out:
                failures.append(f"{what}: expected a fault naming {path} with '{words}', got ok={ok}:\n{out}")
    ok, out = run(codes, source)
    if not ok:
        failures.append(f"the project's own tree refused:\n{out}")
    for failure in failures:
        print(failure)
    print(f"{len(PLANTED) + 2 - len(failures)} of {len(PLANTED) + 2} cases hold")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
