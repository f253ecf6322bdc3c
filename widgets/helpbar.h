// The hint bar (the main window's status bar, named "HELP_BAR"): it shows the hint of
// whatever the pointer is over or, while the drawing manager redraws, two progress bars
// ("Overlays" and "Current Overlay"). Hints and help topics come from the hint table.
#pragma once

#include "kit/ui_geo.h"
#include "kit/ui_sbar.h"
#include "kit/uiw_prompt.h"
#include "kit/uiw_string.h"
#include "widgets/hinttab.h"
#include "widgets/progbar.h"

#include <string>

// Requests of the hint bar besides the kit's text requests (11 get, 12 set: a temporary text).
const INFO_REQUEST HINT_SET_SAVED = 444;    // data: the hint to keep and show (null: empty)
const INFO_REQUEST HINT_RESTORE_SAVED = 445; // puts the kept hint back after a temporary text

// Hint-bar modes (program-wide).
const int HINT_MODE = 1;
const int PROGRESS_MODE = 2;
extern int hint_bar_mode;
extern UI_REGION hint_bar_region; // the bar's region, kept for redisplay

class HELP_BAR : public UIW_STATUS_BAR
{
public:
	explicit HELP_BAR(const char *text);
	~HELP_BAR() override;

	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "HELP_BAR"; }

	int Shown_Mode() const { return shownMode; }
	const char *Saved_Hint() const { return savedHint.c_str(); }
	int Temporary_Shown() const { return temporary; }
	UIW_STRING *Hint_Field() const { return hintField; }
	PROGRESS_BAR *Overlays_Bar() const { return overlaysBar; }
	PROGRESS_BAR *Layer_Bar() const { return layerBar; }

private:
	void Swap_Pieces();
	UIW_STRING *hintField;
	PROGRESS_BAR *overlaysBar;
	PROGRESS_BAR *layerBar;
	UIW_PROMPT *overlaysPrompt;
	UIW_PROMPT *layerPrompt;
	UI_GEOMETRY_MANAGER *geometry;
	int shownMode = HINT_MODE;
	std::string savedHint;
	int temporary = 0;
};

// The program's hint bar (null while there is none).
HELP_BAR *Program_Help_Bar();

// What the user is told when input made during long work was dropped (see Kit_Keep_Painted):
// a line of the work's Status window while it runs (through its watch, core/workstep.h), and
// the hint bar's text once it has ended. The hint bar installs it in the kit.
extern const char *const INPUT_DROPPED_LINE;
extern const char *const INPUT_DROPPED_HINT;
void Tell_Input_Dropped(int ended);

void Set_Hint_Table(const HINT_ROW *table);
const HINT_ROW *Hint_Table();

// The nearest hint bar up an object's parents (through the owners of pop-up menus): the
// child named "HELP_BAR" of the first window that has one.
UI_WINDOW_OBJECT *Find_Help_Bar(UI_WINDOW_OBJECT *object);
// Shows the hint of the first object with a help context, from `object` up, in the
// program's hint bar; `bar` only tells that a hint bar exists.
void Show_Help_Text(UI_WINDOW_OBJECT *bar, UI_WINDOW_OBJECT *object);
// Takes back the hint Show_Help_Text showed for `object` (its menu item no longer
// highlighted: its command chosen or given up): the bar says again what it said before the
// hint, unless something else was put there since.
void Take_Back_Help_Text(UI_WINDOW_OBJECT *object);
// Opens the help topic of an object (see the hint table's topic column).
void Show_Help_Topic(UI_WINDOW_OBJECT *object);
// The topic Show_Help_Topic opens for an object (0: none).
UI_HELP_CONTEXT Help_Topic_Of(UI_WINDOW_OBJECT *object);

void Status_Progress_Mode();
void Status_Help_Mode();
// Progress calls of the drawing manager; they act only in progress mode.
void Progress_Reset(int total);
void Progress2_Reset(int total);
void Progress_Redraw();
void Progress2_Redraw();
int Progress_Set(int count);  // 1 when the bar wants a repaint
int Progress2_Set(int count);
