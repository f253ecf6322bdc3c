// MODULE: the base of every model module the main window creates: a plain object (not a
// window) that the main window feeds with events and asks for information. Event answers
// -2 when it did nothing; Information answers 10138 with the owner window.
#pragma once

#include "kit/ui_win.h"

class MODULE
{
public:
	enum { OWNER_WINDOW = 10138 };

	explicit MODULE(UIW_WINDOW *owner);
	virtual int Set_Tool(int tool);
	virtual ~MODULE();
	virtual EVENT_TYPE Event(const UI_EVENT &event);
	virtual void *Information(INFO_REQUEST request, void *data, int objectID = 0);

	int Is_Modified() const { return modified; }
	void Set_Modified(int flag) { modified = flag; }
	const char *Name() const { return name; }
	void Set_Name(const char *text); // at most 69 characters are kept

protected:
	UIW_WINDOW *owner;
	int32_t modified = 0;
	void *spare1 = nullptr;
	void *spare2 = nullptr;
	char name[70] = {0};
	UI_WINDOW_MANAGER *windowManager;
	UI_EVENT_MANAGER *eventManager;
	UI_HELP_SYSTEM *helpSystem;
	UI_DISPLAY *display;
};
