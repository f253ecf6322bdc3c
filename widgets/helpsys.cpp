/*
 * Fits the kit's error and help systems to the program: reports go to the kit at level 0, and the
 * help parts are moved into a window that closes on F3. HELP_SYSTEM's constructor relies on the
 * base class having built the first window.
 */
#include "widgets/helpsys.h"

#include "kit/uiw_frame.h"

ERROR_SYSTEM::ERROR_SYSTEM()
{
}

ERROR_SYSTEM::~ERROR_SYSTEM()
{
}

EVENT_TYPE ERROR_SYSTEM::Report_Error(UI_WINDOW_MANAGER *windowManager, int, const char *message, const char *caption)
{
	UI_ERROR_SYSTEM::Report_Error(windowManager, 0, message, caption);
	return 32;
}

HELP_WINDOW::HELP_WINDOW(int left, int top, int width, int height, WOF_FLAGS woFlags_, WOAF_FLAGS woAdvancedFlags_,
	UI_HELP_CONTEXT helpContext_, UI_WINDOW_OBJECT *minObject_)
	: BASE_DIALOG(left, top, width, height, woFlags_, woAdvancedFlags_, helpContext_, minObject_)
{
}

HELP_WINDOW::~HELP_WINDOW()
{
}

EVENT_TYPE HELP_WINDOW::Event(const UI_EVENT &event)
{
	if (event.type == KEY_EVENT && event.rawCode == VK_F3)
	{
		// Queued and aimed at this window, so the close is handled after this call rather than in
		// the middle of it.
		UI_EVENT close(S_CLOSE);
		close.Set_Target(this);
		eventManager->Put(close);
		return event.type;
	}
	return BASE_DIALOG::Event(event);
}

HELP_SYSTEM::HELP_SYSTEM(const char *helpFileName, UI_WINDOW_MANAGER *windowManager, UI_HELP_CONTEXT helpContext)
	: UI_HELP_SYSTEM(helpFileName, windowManager, helpContext)
{
	// The kit's help text and its two other parts move to the program's own help window.
	UI_WINDOW_OBJECT *text = helpWindow->Get(HELP_TEXT);
	UI_WINDOW_OBJECT *title = helpWindow->Get(HELP_TITLE);
	UI_WINDOW_OBJECT *close = helpWindow->Get(HELP_CLOSE);
	for (UI_WINDOW_OBJECT *part : {text, title, close})
		if (part)
			helpWindow->Subtract(part);
	// The parts are taken out before this delete because the new window uses them again; a part
	// that was not found is skipped both times.
	delete helpWindow;
	HELP_WINDOW *window = new HELP_WINDOW(0, 0, 60, 14, WOF_NO_FLAGS, WOAF_NO_DESTROY, helpContext, nullptr);
	window->Add(new UIW_SYSTEM_BUTTON);
	window->Add(new UIW_BORDER);
	for (UI_WINDOW_OBJECT *part : {text, title, close})
		if (part)
			window->Add(part);
	// From here the base class works with the new window.
	helpWindow = window;
	if (windowManager)
		windowManager->Center(window);
}
