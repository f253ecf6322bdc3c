// CALIB_EDIT_MODULE: the observation input modes of the main window, flow (mode 30, Input >
// "&Calibrate", kind 1) and concentration (mode 33, the transport "&Calibrate", kind 2). The
// user adds, deletes, edits, moves and imports the observation points of the kind on the plan
// view. The module makes its CALIBRATION_OVERLAY and hands it to the drawing manager, answers
// request 14018 (flow) or 10169 (concentration) with it, and loads and saves its
// observation-point file (<project>.gvo flow, <project>.gvt concentration) with the project.
//
// Tools: "Add Obs." (10350) places a point at the click, half way up the current layer, and
// opens its "Edit Observation Point" dialog (Cancel takes the new point away again); "Edit
// Obs." (10351) opens the dialog on the point clicked; "Delete Obs." (10352) deletes it (a
// flow point's well loses its link); "Move Obs." (30440) picks a point, then places it at the
// next click; "Import Obs." (10358) reads a file of observations (calibration/obs_imp.h).
// Only the plan view takes the tools.
#pragma once

#include "boundaries/obs_list.h"
#include "shell/gridnav.h"

#include <string>
#include <vector>

class CALIBRATION_OVERLAY;
class MENU_BUTTON;

class CALIB_EDIT_MODULE : public GRID_NAV_MODULE
{
public:
	enum
	{
		ADD_OBS = 10350,
		EDIT_OBS = 10351,
		DELETE_OBS = 10352,
		NEW_POINT_CANCELLED = 10353, // data: the point whose dialog was cancelled
		IMPORT_OBS = 10358,
		IMPORT_CHOSEN = 10359,
		MOVE_OBS = 30440,
		NOTHING = -7,
		HELP_CONTEXT = 34
	};
	enum { BUTTONS = 5 };

	CALIB_EDIT_MODULE(UIW_WINDOW *owner, int kind);
	int Set_Tool(int tool) override;
	~CALIB_EDIT_MODULE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	// 14018 the overlay of the flow module, 10169 that of the concentration module.
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;

	int Kind() const { return kind; }
	CALIBRATION_OVERLAY *Overlay() const { return overlay; }
	MENU_BUTTON *Button(int i) const { return i >= 0 && i < BUTTONS ? buttons[i] : nullptr; }
	INVALID_OBS_LIST &Import_Errors() { return import_errors; }
	OBS_POINT *Current_Point() const { return current; }
	OBS_POINT *Moved_Point() const { return moving ? moved : nullptr; }
	// The observation-point file of the project.
	std::string Observation_File() const;
	const char *Module_Name() const;

	// The point import of a file, as "Import Obs." runs it (the invalid points then shown).
	void Import(const std::string &path);

protected:
	void Enter(int mode) override;
	// The module's windows close before its tools go.
	void Leave() override;

private:
	void Add_Tools();
	void Remove_Tools();
	void Start_Tool(int code);
	void Save();
	void Load();
	int Write_Own(FILE *file) override;
	int Read_Own(FILE *file) override;
	void Tool_Click(double x, double y);
	void Add_Point(double x, double y);
	void Edit_Point(double x, double y);
	void Delete_Point(double x, double y);
	void Move_Point(double x, double y);
	void Drop_Move();
	void Open_Point_Window(OBS_POINT *point, EVENT_TYPE cancel);
	void Point_Cancelled(OBS_POINT *point);
	// New points whose dialog is still open go when their dialog is taken down.
	void Close_Windows();
	void Warn(const char *text, int left = 5, int top = 5);
	int By_Layer_Or_Warn(const char *warning);

	struct NEW_POINT
	{
		OBS_POINT *point;
		UIW_WINDOW *window;
		unsigned long serial;
	};

	int kind;
	MENU_BUTTON *buttons[BUTTONS] = {};
	CALIBRATION_OVERLAY *overlay = nullptr;
	int own_overlay = 0;
	INVALID_OBS_LIST import_errors;
	MODEL_UNITS *units = nullptr;
	OBS_POINT *current = nullptr;
	int moving = 0;
	OBS_POINT *moved = nullptr;
	double click_x = 0.0, click_y = 0.0;
	MODULE_WINDOWS windows;
	std::vector<NEW_POINT> new_points;
};

MODULE *Make_Flow_Calibration_Module(UIW_WINDOW *owner);
MODULE *Make_Concentration_Calibration_Module(UIW_WINDOW *owner);
