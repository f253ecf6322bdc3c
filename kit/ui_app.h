// The application object: the display, the event manager with the keyboard and mouse and
// its queue of 100 events, and the window manager. The kit's entry builds it from the
// command line, runs the program's main function with it and deletes it afterwards,
// which takes down and deletes every window still shown.
#pragma once

#include "kit/ui_win.h"

class WORK_WATCH;

class UI_APPLICATION
{
public:
	int argc;
	char **argv;
	UI_DISPLAY *display;
	UI_EVENT_MANAGER *eventManager;
	UI_WINDOW_MANAGER *windowManager;

	UI_APPLICATION(int argc, char **argv);
	virtual ~UI_APPLICATION();
	UI_APPLICATION(const UI_APPLICATION &) = delete;
	UI_APPLICATION &operator=(const UI_APPLICATION &) = delete;

private:
	WORK_WATCH *outerWatch = nullptr; // the watch of long work before this application's
};

typedef int (*UI_PROGRAM_MAIN)(UI_APPLICATION *application);

// Builds the application object, calls `program` with it, deletes it and answers the
// program's result (the process's exit code).
int Kit_Entry(int argc, char **argv, UI_PROGRAM_MAIN program);

// The last act of a program whose display is lost (the X server ended, or its connection to
// the program was closed): called without memory to be had, just before the program ends
// with exit code 1, whatever window, box or work is open. Null: none.
void Kit_On_Display_Lost(void (*last_act)());
