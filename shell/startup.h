// The program's start-up and event loop: Main checks the environment and the data files,
// opens the kit's resource store and the error and help systems, creates the first window
// and runs the loop, which adds the program's own mouse and key events to the kit's.
#pragma once

#include "kit/ui_app.h"

#include <string>

// The exit code Main returns: 0 after a normal exit, whatever runs were made.
extern int exit_code;

// The files the program needs, tested in this order.
extern const char *const REQUIRED_FILES[9];

int Main(UI_APPLICATION *application);

// The program's memory handler: the blocks kept for reuse (hugemem.h) go back to the system
// first, and the allocation is tried again; without any, inside a job (GV_MEMORY_JOB) it throws
// std::bad_alloc, which ends the job; outside any it logs "Insufficient memory to continue"
// and ends the program with exit code 254.
void Out_Of_Memory();

// 1 when GVTEMP is not set and the folder taken in its place (Gv_Temp_Folder, never the
// current folder) is missing or takes no file.
int Check_Temp_Folder();

// Why the program's files cannot be written in its temporary folder (the log, the lists, the
// files a run is set up with), in the words of the box that says so at start: a file of a few
// bytes is written there and removed. "" when they can, or when the folder takes no file at
// all (Check_Temp_Folder says that).
std::string Temp_Folder_Write_Fault();

// The first required file found neither in the program folder nor in the current folder,
// testing the current folder from the first name on once one is missing in the program
// folder; null when all are there.
const char *Missing_Required_File(const std::string &programFolder, const std::string &currentFolder);

// The program's mouse and key events, made from raw messages and handed straight to the
// window manager: a mouse event (type 30) only when the position or the buttons changed,
// a key event (KEY_EVENT, 18008) for key messages.
void Send_Mouse_Event(UI_WINDOW_MANAGER *windowManager, const UI_EVENT &event);
void Send_Key_Event(UI_WINDOW_MANAGER *windowManager, const UI_EVENT &event);
// Forgets the last mouse event sent (a new loop starts).
void Reset_Mouse_Events();

// One pass of the loop for an event: the program's events first, then the event itself
// unless it is the F10 key. Answers the window manager's answer (S_UNKNOWN for F10).
EVENT_TYPE Main_Dispatch(UI_WINDOW_MANAGER *windowManager, const UI_EVENT &event);

// The window the program opens at start: left, top, width and height in cells.
UIW_WINDOW *Create_Main_Window(int left, int top, int width, int height, int argc, char **argv);
