// The program's error and help systems on the kit's: every error report is a task-modal
// box with one OK button, and help topics show in the program's own help window, which
// the key F3 closes.
#pragma once

#include "kit/ui_hlp.h"
#include "widgets/basedlg.h"

// The program's key event: raw key messages become events of this type whose raw code is
// the key value.
const EVENT_TYPE KEY_EVENT = 18008;
// Key values of key events that edit tables.
enum
{
	KEY_ENTER = 13,
	KEY_INSERT = 45,
	KEY_DELETE = 46,
	KEY_INSERT_CODE = 32813 // Insert as some keyboards report it
};

class ERROR_SYSTEM : public UI_ERROR_SYSTEM
{
public:
	ERROR_SYSTEM();
	~ERROR_SYSTEM() override;
	// The kit's report with error level 0; answers 32 (accepted) whatever the user did.
	EVENT_TYPE Report_Error(UI_WINDOW_MANAGER *windowManager, int errorLevel, const char *message,
		const char *caption = nullptr) override;
};

class HELP_WINDOW : public BASE_DIALOG
{
public:
	HELP_WINDOW(int left, int top, int width, int height, WOF_FLAGS woFlags, WOAF_FLAGS woAdvancedFlags,
		UI_HELP_CONTEXT helpContext, UI_WINDOW_OBJECT *minObject);
	~HELP_WINDOW() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "HELP_WINDOW"; }
};

class HELP_SYSTEM : public UI_HELP_SYSTEM
{
public:
	HELP_SYSTEM(const char *helpFileName, UI_WINDOW_MANAGER *windowManager, UI_HELP_CONTEXT helpContext);
};
