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
    # A window's event, declared once by the window that sends it.
    "translate/runwin.h": "enum\n{\n\tMODEL_SELECTED = 10160, // data: a new int\n\tCONC_ANSWER = 29471\n};\n",
    "widgets/basedlg.h": "class BASE_DIALOG : public UIW_WINDOW\n{\npublic:\n\tenum { OK_EVENT = 10000, CANCEL_EVENT = 10001 };\n};\n",
    # Two windows' own controls under names of their own: neither receives the other's.
    "results/zbud_win.h": "class ZONE_BUDGET_WINDOW : public BASE_DIALOG\n{\npublic:\n\tenum { NEXT_ZONE = 13100 };\n};\n",
    "results/zb_out.h": "class ZB_OUTPUT_WINDOW : public UIW_WINDOW\n{\n\tenum\n\t{\n\t\tNEXT_TIME = 13100\n\t};\n};\n",
    # Limits are not events.
    "particles/part_obj.h": "class PARTICLE_LIST\n{\n\tstatic const int MOST_PARTICLES = 10000;\n};\nconst int PL_MARK_LIMIT = 10000;\n",
    # A window's own control numbered as an event that travels elsewhere: it never leaves.
    "results/cnt_opts.h": "class CONTOUR_VIEW_WINDOW : public BASE_DIALOG\n{\n\tenum { SHOW = 10160 };\n};\n",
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
    ("a window's event under a second name where it is taken", "translate/modf_mod.h",
     "enum\n{\n\tRUN_ENGINES_CHOSEN = 10160,\n\tRUN_TRANSLATE = 10161\n};\n", "RUN_ENGINES_CHOSEN"),
    ("a window's event declared again where it is taken", "translate/modf_mod.h",
     "enum { MODEL_SELECTED = 10160 };\n", "declared again"),
    ("an EVENT_TYPE constant of a source file under a second name", "grid/imp_surf.cpp",
     "namespace {\nconst EVENT_TYPE RUN_PICKED = 10160;\n}\n", "RUN_PICKED"),
    ("a dialog's own name for BASE_DIALOG's OK", "boundaries/well_set.h",
     "class WELL_SETTINGS_WINDOW : public BASE_DIALOG\n{\npublic:\n\tenum { OK = 10000, SHOW = 10300 };\n};\n",
     "is also BASE_DIALOG::OK_EVENT"),
    ("a grandchild dialog's own name for BASE_DIALOG's Cancel", "graphics/annotwin.h",
     "class TEXT_WINDOW : public BASE_DIALOG\n{\n};\nclass NOTE_WINDOW : public TEXT_WINDOW\n{\n"
     "\tenum { CANCEL = 10001 };\n};\n", "is also BASE_DIALOG::CANCEL_EVENT"),
    ("a dialog's name of BASE_DIALOG's Cancel for another number", "graphics/zoom_win.h",
     "class ZOOM_WINDOW : public BASE_DIALOG\n{\npublic:\n\tenum { CANCEL_EVENT = 10106 };\n};\n",
     "hides BASE_DIALOG::CANCEL_EVENT"),
    ("two names for one number in one window", "widgets/filesel.h",
     "class FILE_SELECTION_DIALOG : public BASE_DIALOG\n{\n\tenum\n\t{\n\t\tDRIVE_CHOSEN = 10004, // a drive\n"
     "\t\tREDRAW_EVENT = 10004\n\t};\n};\n", "FILE_SELECTION_DIALOG::DRIVE_CHOSEN"),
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
