// OBS_POINT_WINDOW: the "Edit Observation Point" dialog. Beside the model's cell column under
// the point (its base OBS_Z_WINDOW, with a red mark at the point's Z) stand the point's
// name, X, Y and Z, the choice of showing Z as an elevation or as a depth below the top of
// the column, "Set obs. point" (then a click in the column picks Z), and the table of the
// point's observations with its ASCII import (OBSERVATION_TABLE). Nothing but the table's
// rows and the fields changes before "&OK", which checks the name (not empty, unique in the
// list, no comma), stores name, X, Y, Z and the observations, locates the point again and
// renames the link of the point's well. "&Cancel" posts the opener's cancel event with the
// point as its data, so the opener knows which point was cancelled.
#pragma once

#include <functional>

#include "boundaries/obs_zwin.h"
#include "widgets/events.h"

class FILE_SELECTION_DIALOG;
class HELP_BIGNUM;
class HELP_BUTTON;
class HELP_STRING;
class OBSERVATION_LIST;
class OBSERVATION_TABLE;
class OBS_POINT;

// A number field's value as a double, and a double shown in it.
void Get_Real_Field(HELP_BIGNUM *field, double &value);
void Set_Real_Field(HELP_BIGNUM *field, double value);

class OBS_POINT_WINDOW : public OBS_Z_WINDOW
{
public:
	enum
	{
		SET_POINT = 10355,
		Z_CHANGED = 10356,
		IMPORT = 26349,
		IMPORT_CHOSEN = 26348,
		HELP_CONTEXT = 15408
	};

	// The point stays the list's; kind 1 flow (heads), 2 concentrations. The cancel event
	// goes to cancel_target (null: the front window) with the point as data.
	OBS_POINT_WINDOW(int left, int top, OBS_POINT *point, MODEL_UNITS *units, MODEL_DOMAIN *domain,
		EVENT_TYPE cancel_event, UIW_WINDOW *owner, OBSERVATION_LIST *overlay, int kind,
		UIW_WINDOW *cancel_target = nullptr);
	~OBS_POINT_WINDOW() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "OBS_POINT_WINDOW"; }

	OBS_POINT *Point() const { return point; }
	// Told once OK took the point's values (a Cancel takes none).
	void On_Taken(std::function<void()> then) { taken = std::move(then); }
	HELP_STRING *Name_Field() const { return name_field; }
	HELP_BIGNUM *X_Field() const { return x_field; }
	HELP_BIGNUM *Y_Field() const { return y_field; }
	HELP_BIGNUM *Z_Field() const { return z_field; }
	HELP_BUTTON *Set_Point_Button() const { return set_button; }
	CYCLE_BUTTON *Display_Button() const { return display_button; }
	OBSERVATION_TABLE *Table() const { return table; }
	// The Z shown, in the display's terms (elevation or depth).
	double Working_Z() const { return working_z; }
	int Picking() const { return pick_mode == SET_POINT; }

protected:
	void Draw_Picture() override;

private:
	void Pointer(const UI_EVENT &event);
	void End_Pick();
	void Switch_Display();
	void Set_Z_Range();
	void Open_Import();
	void Import();
	void OK_Pressed();
	void Warn(const char *text);

	int kind;
	OBS_POINT *point;
	std::function<void()> taken;
	UIW_WINDOW *owner;
	OBSERVATION_LIST *overlay;
	MODEL_DOMAIN *domain;
	double working_z = 0.0;
	int pick_mode = 0;
	FILE_SELECTION_DIALOG *file_dialog = nullptr;
	HELP_STRING *name_field = nullptr;
	HELP_BIGNUM *x_field = nullptr;
	HELP_BIGNUM *y_field = nullptr;
	HELP_BIGNUM *z_field = nullptr;
	HELP_BUTTON *set_button = nullptr;
	OBSERVATION_TABLE *table = nullptr;
};
