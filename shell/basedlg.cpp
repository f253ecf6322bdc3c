/*
 * Gives the program's dialogs their common event handling and builds three windows on it: a pop-up
 * that blocks its owner's menu bar and buttons, an overwrite question and a small selection tool
 * bar. The last two do not act on a choice themselves: they post a close to themselves and then an
 * event for the rest of the program. The pop-up reaches its owner through its module, blocks it on
 * S_CREATE or S_CHANGED, and releases it on S_DEINITIALIZE or, failing that, in its destructor.
 */
#include "shell/basedlg.h"

#include "kit/uiw_frame.h"
#include "kit/uiw_icon.h"
#include "kit/uiw_prompt.h"
#include "platform/files.h"
#include "shell/helpbtn.h"
#include "shell/helpsys.h"
#include "shell/module.h"

#include <strings.h>

// Queues the event instead of handling it at once. Only the pointer in data travels with it, so
// what it points at must live until the event is handled. Without an event manager the event is
// dropped.
void Post_Event(EVENT_TYPE type, void *data, UI_WINDOW_OBJECT *target)
{
	UI_EVENT event(type);
	event.data = data;
	if (target)
		event.Set_Target(target);
	if (UI_WINDOW_OBJECT::eventManager)
		UI_WINDOW_OBJECT::eventManager->Put(event);
}

int Is_Key_Down(const UI_EVENT &event, int virtualKey)
{
	return event.type == E_MSWINDOWS && event.message.message == WM_KEYDOWN && (int)event.message.wParam == virtualKey;
}

// ---------------------------------------------------------------- base dialog

BASE_DIALOG::BASE_DIALOG(int left, int top, int width, int height, WOF_FLAGS woFlags_, WOAF_FLAGS woAdvancedFlags_,
	UI_HELP_CONTEXT helpContext_, UI_WINDOW_OBJECT *minObject_)
	: UIW_WINDOW(left, top, width, height, woFlags_, woAdvancedFlags_, helpContext_, minObject_)
{
}

BASE_DIALOG::~BASE_DIALOG()
{
}

EVENT_TYPE BASE_DIALOG::Event(const UI_EVENT &event)
{
	return UIW_WINDOW::Event(event);
}

// The close is queued, so an Event() handler that calls this can still finish on a live window.
void BASE_DIALOG::Post_Close()
{
	Post_Event(S_CLOSE, nullptr, this);
}

// ---------------------------------------------------------------- module pop-up

MODULE_POPUP_WINDOW::MODULE_POPUP_WINDOW(int left, int top, int width, int height, WOF_FLAGS woFlags_, MODULE *module_)
	: BASE_DIALOG(left, top, width, height, woFlags_, WOAF_NO_FLAGS, NO_HELP_CONTEXT, nullptr), module(module_),
	  mouse(eventManager ? eventManager->Get_Device(E_MOUSE) : nullptr)
{
}

MODULE_POPUP_WINDOW::~MODULE_POPUP_WINDOW()
{
	// A pop-up deleted without being taken down still gives the main window back.
	if (blocking)
		Block_Owner(0);
}

// Null without a module; blocking and repainting are then skipped.
UIW_WINDOW *MODULE_POPUP_WINDOW::Owner_Window() const
{
	return module ? (UIW_WINDOW *)module->Information(MODULE::OWNER_WINDOW, nullptr) : nullptr;
}

static int Stays_Usable(UI_WINDOW_OBJECT *button)
{
	// "Next" and "Previous" keep stepping through the model while the pop-up is open.
	const char *text = nullptr;
	button->Information(I_GET_TEXT, &text);
	return text && (strcasecmp(text, "Next") == 0 || strcasecmp(text, "Previous") == 0);
}

static void Set_Selectable(UI_WINDOW_OBJECT *object, int selectable)
{
	WOF_FLAGS flag = WOF_NON_SELECTABLE;
	// The flag has to be in place before I_CHANGED_FLAGS tells the object of it and the redisplay
	// shows it.
	object->Information(selectable ? I_CLEAR_FLAGS : I_SET_FLAGS, &flag);
	object->Information(I_CHANGED_FLAGS, nullptr);
	object->Event(UI_EVENT(S_REDISPLAY));
}

// Each blocked control is remembered with its serial number, so that release can pass over one
// deleted in the meantime.
void MODULE_POPUP_WINDOW::Block_Owner(int block)
{
	if (!block)
	{
		// Only what the pop-up itself made non-selectable is given back.
		for (auto &entry : blocked)
			if (Alive(entry.first, entry.second))
				Set_Selectable(entry.first, 1);
		blocked.clear();
		blocking = 0;
		return;
	}
	UIW_WINDOW *owner = Owner_Window();
	// S_CREATE and S_CHANGED both lead here, so a repeated call must do nothing. Without an owner
	// blocking stays 0, and a later event tries again.
	if (!owner || blocking)
		return;
	blocking = 1;
	auto block_one = [this](UI_WINDOW_OBJECT *object) {
		if (!object || (object->woFlags & WOF_NON_SELECTABLE))
			return;
		Set_Selectable(object, 0);
		blocked.push_back({object, object->Serial()});
	};
	block_one((UI_WINDOW_OBJECT *)owner->Information(MENU_BAR_REQUEST, nullptr));
	for (UI_WINDOW_OBJECT *child = owner->First(); child; child = child->Next())
		if (child->Inherited(ID_BUTTON) && !Stays_Usable(child))
			block_one(child);
}

EVENT_TYPE MODULE_POPUP_WINDOW::Event(const UI_EVENT &event)
{
	if (event.type == E_MSWINDOWS && event.message.message == WM_ACTIVATE && event.Target() == this)
	{
		EVENT_TYPE ccode = BASE_DIALOG::Event(event);
		// The low word of wParam is the activation state; on deactivation lParam is the window
		// taking over, which is compared with the main window below.
		if ((event.message.wParam & 0xFFFF) == WA_INACTIVE)
		{
			// Above the main window, but not above other programs.
			SCREEN_ID mainWindow = nullptr;
			if (UIW_WINDOW *owner = Owner_Window())
				owner->Information(I_GET_SCREENID, &mainWindow);
			topmost = mainWindow && (SCREEN_ID)event.message.lParam == mainWindow;
		}
		return ccode;
	}
	if (event.type == KEY_EVENT && event.rawCode == VK_ESCAPE)
	{
		// Escape reaches the module as well, but only after the window has handled it.
		EVENT_TYPE ccode = BASE_DIALOG::Event(event);
		if (module)
			module->Event(event);
		return ccode;
	}
	if (event.type == S_CREATE || event.type == S_CHANGED)
	{
		EVENT_TYPE ccode = BASE_DIALOG::Event(event);
		Block_Owner(1);
		return ccode;
	}
	if (event.type == S_DEINITIALIZE)
	{
		// Noted before the base class handles the teardown, so the repaint uses the place the
		// pop-up had until then.
		UI_REGION covered = relative;
		EVENT_TYPE ccode = BASE_DIALOG::Event(event);
		if (UIW_WINDOW *owner = Owner_Window())
		{
			// What the pop-up covered, in the owner's coordinates and generously up and left
			// for the owner's frame, is painted again.
			covered.left -= owner->relative.left;
			covered.right -= owner->relative.left;
			covered.top -= owner->relative.top;
			covered.bottom -= owner->relative.top;
			UI_WINDOW_OBJECT *menuBar = (UI_WINDOW_OBJECT *)owner->Information(MENU_BAR_REQUEST, nullptr);
			if (menuBar)
				covered.top -= 8 * menuBar->trueRegion.Height();
			covered.top -= 3 + display->cellHeight;
			// With the owner at left 100 and the pop-up at left 150, left is 50 after the shift
			// and 38 here. Right and bottom are shifted but not widened.
			covered.left -= 4 * 3;
			UI_EVENT repaint(S_REDISPLAY_REGION);
			repaint.region = covered;
			repaint.Set_Target(owner);
			eventManager->Put(repaint);
		}
		// This also clears blocking, so the destructor has nothing left to release.
		Block_Owner(0);
		return ccode;
	}
	return BASE_DIALOG::Event(event);
}

// ---------------------------------------------------------------- overwrite question

int File_Exists(const char *path)
{
	// A null or empty path counts as no file and never reaches the search.
	return path && *path && !Gv_Find_File(path).empty();
}

FILE_EXISTS_DIALOG::FILE_EXISTS_DIALOG(int left, int top)
	: BASE_DIALOG(left, top, 32, 6, WOF_BORDER, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT)
{
	// Yes sends 10000, which Event() turns into a save request; No sends S_CLOSE, which goes
	// straight to the base class.
	HELP_BUTTON *yes = new HELP_BUTTON(6, 3, 8, "&Yes", BTF_NO_TOGGLE | BTF_SEND_MESSAGE | BTF_DEFAULT_BUTTON,
		WOF_JUSTIFY_CENTER, nullptr, 10000);
	HELP_BUTTON *no = new HELP_BUTTON(17, 3, 8, "&No", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr,
		S_CLOSE);
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("File Exists") + yes + no +
		new UIW_PROMPT(8, 1, "File exists, overwrite?") + new UIW_ICON(2, 1, "WARN");
	if (windowManager)
		windowManager->Center(this);
}

FILE_EXISTS_DIALOG::~FILE_EXISTS_DIALOG()
{
}

EVENT_TYPE FILE_EXISTS_DIALOG::Event(const UI_EVENT &event)
{
	if (event.type == 10000)
	{
		Post_Close();
		Post_Event(SAVE_DATA_ASK);
		return 10000;
	}
	// Escape answers as No does: the dialog closes and no save is posted.
	if (Is_Key_Down(event, VK_ESCAPE))
	{
		Post_Close();
		return event.type;
	}
	return BASE_DIALOG::Event(event);
}

// ---------------------------------------------------------------- pathline selection

PATHLINE_SELECT_TOOLBAR::PATHLINE_SELECT_TOOLBAR()
	: BASE_DIALOG(10, 5, 32, 4, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT)
{
	*this + new UIW_BORDER + new UIW_TITLE("Toggle") +
		new HELP_BUTTON(1, 1, 9, "Single", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, 14030) +
		new HELP_BUTTON(11, 1, 9, "Box", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, 14031) +
		new HELP_BUTTON(21, 1, 9, "Polygon", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, 14032);
}

PATHLINE_SELECT_TOOLBAR::~PATHLINE_SELECT_TOOLBAR()
{
}

EVENT_TYPE PATHLINE_SELECT_TOOLBAR::Event(const UI_EVENT &event)
{
	// The values given to the three buttons must stay consecutive, since this range test is what
	// recognises them.
	if (event.type >= 14030 && event.type <= 14032)
	{
		// The choice comes back as an ordinary event once the tool bar has closed.
		Post_Close();
		Post_Event(event.type);
		return event.type;
	}
	return BASE_DIALOG::Event(event);
}
