// The event codes and information requests that tie the main window and the model modules
// together. Events travel on the kit's queue; an event that carries a number carries a newly
// allocated int that its receiver deletes.
#pragma once

// Events.
enum
{
	SAVE_DATA_AS = 10008,   // save under a new name; data: the SAVE_AS_RECORD
	INIT_COMPLETE = 28000,
	LOAD_DATA = 12004,
	SAVE_DATA = 10206,
	INIT_MOD = 10069,       // enter the current mode
	CLOSE_MOD = 10070,      // the module that is shown closes its widgets
	SET_MODE = 10072,       // data: int, the new current mode
	RESTORE_MENUS = 10067,  // rebuild the menu bar for the menu set asked for
	RE_INIT_DONE = 10105,
	MAIN_MENU = 10115,
	SWITCH_MODE = 10118,    // data: int, the mode asked for
	TO_MAIN_MENU = 12150,
	READ_DATA = 14011,
	REDRAW_VIEW = 10004,
	OPTION_OPEN = 10006,
	SORT_LAYERS = 10016
};

// Information requests answered by the main window.
enum
{
	RET_SCREEN_DEVICE = 10000,
	RET_MODEL_DOMAIN = 10001,
	RET_STATUS_BAR = 10002,
	RET_MODEL_UNITS = 10003,
	RET_NEW_DOMAIN_SIZE = 10004,
	RET_DRAWING_MANAGER = 10005,
	RET_PROJECT_PATH = 10006,
	RET_FILE_DIALOG = 10110,
	RET_MENU_BAR = 10117,
	RET_LABELS_LAYER = 10124,
	RET_FILE_CHOOSER = 10126,
	RET_MODEL_RUN_FLAG = 10127,
	RET_MODE_MODULE = 10149,
	RET_CURRENT_MODULE = 10151,
	RET_CURRENT_MODE = 10152,
	DISABLE_MT3D_OUTPUT = 10168,
	RET_IMPORT_RECORD = 10173,
	DISABLE_RT3D_OUTPUT = 10195,
	RET_DEVICE_LIST = 14073,
	RET_CURRENT_DEVICE = 14074
};

// Information requests answered by modules.
enum
{
	RET_K_PROPERTIES = 10112,
	RET_S_PROPERTIES = 10113,
	RET_R_PROPERTIES = 10114,
	RET_E_PROPERTIES = 10115,
	RET_WELL_OVERLAY = 10116,
	RET_OWNER_WINDOW = 10138
};
