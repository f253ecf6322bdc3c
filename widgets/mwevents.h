// The events the main window takes: its menu commands, the steps of the dialogs it opens on
// its way through a command, and the engine run. A module or window that sends one of them
// names it from here. Every code here is the main window's alone: scripts/codes.py (the CTest
// test event_codes) fails when a window elsewhere declares one of these numbers under
// another name, since a program event that travels untargeted reaches the windows front to
// back and a front window that knew the number by another meaning would take it.
#pragma once

#include "widgets/events.h"

enum
{
	OPEN_CHOSEN = 10010,
	WELCOME = 10049,
	ABOUT = 10050,
	RUN_MODE = 10051,
	NEW_UNITS = 10053,
	NEW_MESH = 10054,
	NEW_CREATE = 10055,
	GRID_MODE = 10073,
	OPEN_ITEM = 10207,
	SAVE_AS_ITEM = 10208,
	PRINT_TO_FILE_CHOSEN = 10249,
	PRINT_ITEM = 10250,
	PRINT_GO = 10251,
	PRINT_DXF = 10266,
	INPUT_ITEM = 10400,
	OUTPUT_ITEM = 10410,
	RUN_ITEM = 10420,
	NEW_CHOOSE_DXF = 10900,
	NEW_ASK_MAP = 10910,
	NEW_DXF_CHOSEN = 10911,
	NUMERIC_ENGINES_ITEM = 12160,
	EXPORT = 14052,
	TRANSPORT_INPUT = 14122,
	FLOW_INPUT = 14127,
	MT3D_RUN_MENU = 14133,
	FLOW_RUN_MENU = 14135,
	NEW_ITEM = 23000,
	EXPORT_EVAPOTRANSPIRATION = 29021, // the export kinds, in this order
	EXPORT_STORAGE = 29022,
	EXPORT_RECHARGE = 29023,
	EXPORT_CONDUCTIVITY = 29024,
	RUN_ENGINES = 29486,
	PRINT_TO_DXF_ITEM = 29489,
	ENGINE_RUN_REPORT = 29490,
	EXIT_ITEM = 29491, // "e&Xit": the program ends once the questions of its work are answered
	LEFT_RUN_ENDED = 29492, // a run another copy left going, watched while a box is about it, has ended
	// The project chosen to open (File > Open, a recent project), opened once the open one is
	// left: asked for again by a Save As that its way out offered.
	OPEN_OTHER_PROJECT = 29493,
	RECENT_FIRST = 30013,
	RECENT_LAST = 30016,
	NEW_MT3D_UNITS = 30140,
	TO_TRANSPORT_MODE = 31001
};
