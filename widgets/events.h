// The event codes and information requests that tie the main window and the model modules
// together. Events travel on the kit's queue; an event that carries a number carries a newly
// allocated int that its receiver deletes.
#pragma once

#include "kit/ui_env.h"

// Events.
enum
{
	SAVE_DATA_AS = 10008,   // save under a new name: "Save File As"'s OK, the overwrite question's "&Yes"
	INIT_COMPLETE = 28000,
	LOAD_DATA = 12004,
	SAVE_DATA = 10206,
	INIT_MOD = 10069,       // enter the current mode
	CLOSE_MOD = 10070,      // the module that is shown closes its widgets
	SET_MODE = 10072,       // the new current mode, by value in the raw code
	RESTORE_MENUS = 10067,  // rebuild the menu bar for the menu set asked for
	RE_INIT_DONE = 10105,
	MAIN_MENU = 10115,
	SWITCH_MODE = 10118,    // the mode asked for, by value in the raw code
	TO_MAIN_MENU = 12150,
	READ_DATA = 14011,
	REDRAW_VIEW = 10004,
	OPTION_OPEN = 10006,
	SORT_LAYERS = 10016,
	TOOL_ENDS = 10108       // the shown module's current tool ends (its window closed or cancelled)
};

// A request whose answer has one type: Ask(owner, RET_MODEL_UNITS) is the MODEL_UNITS * the
// owner answers (null without an owner or an answer). It stands wherever the request's
// number does: case labels, Information calls.
template <class T> struct REQUEST
{
	INFO_REQUEST code;
	constexpr operator INFO_REQUEST() const { return code; }
};

template <class T, class OWNER> T *Ask(OWNER *owner, REQUEST<T> request, void *data = nullptr)
{
	return owner ? static_cast<T *>(owner->Information(request.code, data)) : nullptr;
}

// The same of an owner that answers for one of its objects (RET_MODE_MODULE of a mode).
template <class T, class OWNER> T *Ask(OWNER *owner, REQUEST<T> request, void *data, int objectID)
{
	return owner ? static_cast<T *>(owner->Information(request.code, data, objectID)) : nullptr;
}

class DEVICE;
class DRAWING_LAYER;
class DRAWING_MANAGER;
class FILE_SELECTION_DIALOG;
class HELP_BAR;
class MODEL_DOMAIN;
class MODEL_UNITS;
class MODULE;
class PROPERTY_DEFINITION;
class UIW_PULL_DOWN_MENU;
class UIW_WINDOW;
class WELL_OVERLAY;
struct NEW_DOMAIN_SIZE;
struct imp_struc;
template <class T> class DLLIST;

// Information requests answered by the main window.
inline constexpr REQUEST<DEVICE> RET_SCREEN_DEVICE{10000};
inline constexpr REQUEST<MODEL_DOMAIN> RET_MODEL_DOMAIN{10001};
inline constexpr REQUEST<HELP_BAR> RET_STATUS_BAR{10002};
inline constexpr REQUEST<MODEL_UNITS> RET_MODEL_UNITS{10003};
inline constexpr REQUEST<NEW_DOMAIN_SIZE> RET_NEW_DOMAIN_SIZE{10004};
inline constexpr REQUEST<DRAWING_MANAGER> RET_DRAWING_MANAGER{10005};
inline constexpr REQUEST<const char> RET_PROJECT_PATH{10006};
inline constexpr REQUEST<FILE_SELECTION_DIALOG> RET_FILE_DIALOG{10110};
inline constexpr REQUEST<UIW_PULL_DOWN_MENU> RET_MENU_BAR{10117};
inline constexpr REQUEST<DRAWING_LAYER> RET_LABELS_LAYER{10124};
inline constexpr REQUEST<FILE_SELECTION_DIALOG> RET_FILE_CHOOSER{10126};
inline constexpr REQUEST<unsigned char> RET_MODEL_RUN_FLAG{10127};
inline constexpr REQUEST<MODULE> RET_MODE_MODULE{10149}; // the module of mode objectID
inline constexpr REQUEST<MODULE> RET_CURRENT_MODULE{10151};
inline constexpr REQUEST<int> RET_CURRENT_MODE{10152}; // a new int, the asker's to delete
inline constexpr REQUEST<imp_struc> RET_IMPORT_RECORD{10173};
inline constexpr REQUEST<DLLIST<DEVICE>> RET_DEVICE_LIST{14073};
inline constexpr REQUEST<DEVICE *> RET_CURRENT_DEVICE{14074};

// Information requests answered by modules.
inline constexpr REQUEST<DLLIST<PROPERTY_DEFINITION>> RET_K_PROPERTIES{10112};
inline constexpr REQUEST<DLLIST<PROPERTY_DEFINITION>> RET_S_PROPERTIES{10113};
inline constexpr REQUEST<DLLIST<PROPERTY_DEFINITION>> RET_R_PROPERTIES{10114};
inline constexpr REQUEST<DLLIST<PROPERTY_DEFINITION>> RET_E_PROPERTIES{10115};
inline constexpr REQUEST<WELL_OVERLAY> RET_WELL_OVERLAY{10116};
inline constexpr REQUEST<UIW_WINDOW> RET_OWNER_WINDOW{10138};
inline constexpr REQUEST<MODULE> RET_TRANSPORT_MODULE{10187}; // the MT3D module, asked of the main window
