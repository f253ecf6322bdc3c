// WELL_EDIT_WINDOW: the "Well Edit Window" in which one pumping well is edited: its name,
// place, screened intervals, pumping schedule, radius, active state and its link to a flow
// observation point. The column of model layers under the well stands at the window's left
// (OBS_Z_WINDOW) with the casing and the screens drawn on it; intervals are screened or
// cleared by two clicks on it or by typing their ends. Screens change in the well at once;
// name, place, radius, schedule and active state reach it only with "&OK".
//
// Values in the interval fields are elevations, or depths below the column's top in the
// "Depth To" display (depth = top - elevation); screens are always stored as elevations.
//
// The window is a small state machine of action (0 none, 1 add, 2 clear) and pointer state
// (0 idle, 1 waiting for the start of an interval, 2 for its end); each step runs as an
// event of its own, posted to the window.
#pragma once

#include <functional>

#include "boundaries/obs_zwin.h"
#include "boundaries/well_sym.h"
#include "widgets/events.h"

class CYCLE_BUTTON;
class FILE_SELECTION_DIALOG;
class HELP_BIGNUM;
class HELP_BUTTON;
class HELP_STRING;
class INTEGER_FIELD;
class OBS_POINT;
class PUMPING_SCHEDULE_TABLE;
class UIW_PROMPT;
class WELL;
class WELL_OVERLAY;

class WELL_EDIT_WINDOW : public OBS_Z_WINDOW
{
public:
	enum
	{
		ADD_SCREEN = 10300,
		CLEAR_SCREEN = 10301,
		CLEAR_ALL = 10302,
		SCREEN_ALL = 10303,
		OBS_CANCELLED = 10353,
		IMPORT_CHOSEN = 26348,
		IMPORT = 26349,
		USE_AS_OBS = 26350,
		TO_ENTERED = 29000,
		ADD_INTERVAL = 29001,
		CLEAR_INTERVAL = 29002,
		SCREEN_DOWN = 29004,
		SCREEN_UP = 29005,
		SHOW_FIELDS = 29006,
		SELECTING = 29007, // the action while a screen is being selected
		RESET = 29008,
		SCREEN_PICKED = 29009,
		APPLY = 29010,
		HIGHLIGHT = 29011,
		FIELD_LEFT = 29012,
		HELP_CONTEXT = 33,
	};

	// The well is edited in place and never deleted here; owner answers the information
	// requests (the main window) and receives the cancel event; wells is the project's well
	// list, for the unique-name test.
	WELL_EDIT_WINDOW(int left, int top, WELL *well, MODEL_UNITS *units, MODEL_DOMAIN *domain, EVENT_TYPE cancel_event,
		UIW_WINDOW *owner, WELL_OVERLAY *wells);
	~WELL_EDIT_WINDOW() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "WELL_EDIT_WINDOW"; }

	// Called each time the window changes the well (a screen added or cleared, OK).
	void On_Change(std::function<void()> hook) { changed = std::move(hook); }

	// For the wells mode and tests.
	WELL *Well() const { return well; }
	HELP_STRING *Name_Field() const { return name_field; }
	HELP_BIGNUM *X_Field() const { return x_field; }
	HELP_BIGNUM *Y_Field() const { return y_field; }
	INTEGER_FIELD *Screen_Field() const { return screen_field; }
	HELP_BIGNUM *From_Field() const { return from_field; }
	HELP_BIGNUM *To_Field() const { return to_field; }
	HELP_BIGNUM *Radius_Field() const { return radius_field; }
	HELP_BUTTON *Apply_Button() const { return apply_button; }
	HELP_BUTTON *Use_As_Obs_Button() const { return obs_button; }
	HELP_BUTTON *Deactivate_Box() const { return deactivate_box; }
	CYCLE_BUTTON *Display_Button() const { return display_button; }
	PUMPING_SCHEDULE_TABLE *Schedule() const { return schedule; }
	const char *Message() const;
	int Current_Screen() const { return current_screen; }
	int Action() const { return action; }
	int Mouse_State() const { return mouse_state; }
	int Pointer_Away() const { return pointer_away; }
	double Highlight_Low() const { return highlight[0]; }
	double Highlight_High() const { return highlight[1]; }

protected:
	void Draw_Picture() override;

private:
	std::function<void()> changed;
	void Changed()
	{
		if (changed)
			changed();
	}
	void Build_Widgets();
	void Fit_To_Column();
	EVENT_TYPE Pointer(const UI_EVENT &event);
	void Arm(EVENT_TYPE type);
	void Field_Left();
	void Apply();
	void Add_Interval();
	void Clear_Interval();
	void Reset();
	void Step_Screen(int step);
	void Pick_Screen();
	void Highlight();
	void Clear_Highlight();
	void Clear_All(int screen_all);
	void Switch_Display();
	void Use_As_Obs();
	void Observation_Cancelled();
	void OK_Pressed();
	void Open_Import();
	void Import(const char *path);

	// The two interval fields as elevations, lowest first; 0 when either is refused.
	int Interval(double &low, double &high, int validate);
	void Set_Interval_Fields(double from, double to); // elevations
	void Show_Message(const char *text);
	void Make_Selectable(UI_WINDOW_OBJECT *object, int selectable);
	void Set_Apply(int selectable, const char *caption);
	void Set_Ranges();
	void Post_Self(EVENT_TYPE type);
	// The band across the casing between two shown values, in exclusive-or.
	void Draw_Band(double from, double to);
	// The screen's rectangle across the casing in a colour.
	void Paint_Screen(double bottom, double top, int colour);
	void Draw_Casing();

	WELL *well;
	MODEL_DOMAIN *domain;
	UIW_WINDOW *owner;
	WELL_OVERLAY *wells;
	int current_screen = 0;
	double highlight[2] = {0.0, 0.0};
	int mouse_state = 0;
	int action = 0;
	double pointer_value = 0.0;
	double band[2] = {0.0, 0.0};
	int band_shown = 0;
	int pointer_away = 1;
	int picked = 0;            // the screen picked with the pointer
	int after_edit = 0;        // the reset follows an add or a clear ...
	double edit_low = 0.0;     // ... of an interval whose lower end was this
	OBS_POINT *pending_point = nullptr;
	FILE_SELECTION_DIALOG *file_dialog = nullptr;
	WELL_COLUMN_SYMBOL casing;

	HELP_STRING *name_field = nullptr;
	HELP_BIGNUM *x_field = nullptr;
	HELP_BIGNUM *y_field = nullptr;
	INTEGER_FIELD *screen_field = nullptr;
	HELP_BIGNUM *from_field = nullptr;
	HELP_BIGNUM *to_field = nullptr;
	HELP_BIGNUM *radius_field = nullptr;
	HELP_BUTTON *apply_button = nullptr;
	HELP_BUTTON *obs_button = nullptr;
	HELP_BUTTON *deactivate_box = nullptr;
	PUMPING_SCHEDULE_TABLE *schedule = nullptr;
	UIW_PROMPT *message = nullptr;
};
