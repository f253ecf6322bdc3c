// PARTICLE_EDIT_MODULE: the model module of mode 14 (Input -> "P&articles"). The user places
// MODPATH particle start objects on the model here (single particles, lines and circles of
// particles), deletes them, switches their tracking direction and copies them to other
// layers, rows or columns. The module owns the project's particle overlay, reads it from the
// particle file when the project is loaded, writes it when the project is saved and hands
// it to whoever asks with request 10010 (the MODPATH translation among them).
//
// A particle file that cannot be read is not lost: a warning says why, the overlay stays
// empty, and the next save keeps the file beside the new one (".bak").
#pragma once

#include "particles/part_obj.h"
#include "shell/gridnav.h"

#include <string>

class CELL;
class MENU_BUTTON;
struct COPY_TARGETS;

class PARTICLE_EDIT_MODULE : public GRID_NAV_MODULE
{
public:
	enum
	{
		ADD_PARTICLE = 12051,
		ADD_LINE = 12052,
		ADD_CIRCLE = 12053,
		DELETE_TOOL = 12054,
		TRACKING = 12055,
		COPY_TOOL = 12056,
		RELEASE_TIME = 14085,
		CONFIRM = 10000,
		CANCEL = 10001,
	};
	// The tool states of Add Line and Add Circle.
	enum { LINE_FIRST = 6, LINE_SECOND = 7, CIRCLE_RADIUS = 8, CIRCLE_CENTRE = 9 };
	enum { BUTTONS = 7 };

	explicit PARTICLE_EDIT_MODULE(UIW_WINDOW *owner);
	int Set_Tool(int code) override;
	~PARTICLE_EDIT_MODULE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	// 10010: the particle overlay.
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;

	PARTICLE_OVERLAY *Overlay() const { return overlay; }
	DLLIST<PARTICLE> &Selection() { return picked; }
	PARTICLE *Current_Object() const { return current; }
	int Tool_State() const { return tool_state; }
	int New_Direction() const { return new_direction; }
	MENU_BUTTON *Button(int i) const { return i >= 0 && i < BUTTONS ? buttons[i] : nullptr; }
	// The particle file: the project path with its last character made 'a'.
	std::string Particle_File() const { return Project_File('a'); }

protected:
	void Enter(int mode) override;
	// The tool ends, and the module's windows close with its tools.
	void Leave() override;

private:
	void Show_Tools();
	void Hide_Tools();
	void Start_Tool(int code);
	void Load();
	int Write_Own(FILE *file) override;
	int Read_Own(FILE *file) override;
	void Save();
	EVENT_TYPE Mouse(const UI_EVENT &event);
	void Left_Press(double h, double v);
	void Right_Press(double h, double v);
	// The place of a click: the cell under it and the model point with the coordinate across
	// the view at that cell's middle.
	CELL *Place(double h, double v, POINT_3D &point);
	// The point the delete, tracking, copy and release tools pick at; 0 when none.
	int Pick_Point(double h, double v, POINT_3D &point);
	void Add_Line_Click(double h, double v);
	void Add_Circle_Click(double h, double v);
	void Select_Near(const POINT_3D &point);
	void Deselect_Near(const POINT_3D &point);
	void Track_Near(const POINT_3D &point, int direction);
	int Selectable(PARTICLE *object) const;
	int Selected(PARTICLE *object);
	void Drop_From_Selection(PARTICLE *object);
	void Restore_Selection();
	void Redraw(PARTICLE *object);
	void Confirm(const UI_EVENT &event);
	void Cancel();
	void Copy(COPY_TARGETS *targets);
	void Apply_Release_Times(const RELEASE_TIME_RECORD &record);
	// Posts an event for the release dialog while it is open, else for the main window.
	void Tell_Release(EVENT_TYPE type, void *data);
	// The rubber band of Add Line (a line) and Add Circle (a line and a circle).
	void Draw_Band(const PLANE_POINT &end);
	void Erase_Band();
	void Open_Window(UIW_WINDOW *window);

	DLLIST<PARTICLE> picked;
	MENU_BUTTON *buttons[BUTTONS];
	int tool_state = 0;
	int new_direction = PARTICLE::FORWARD;
	PARTICLE *current = nullptr;
	PARTICLE_OVERLAY *overlay = nullptr;
	int owns_overlay = 0;
	int keep_refused = 0; // a particle file that was not read is kept aside before it is written over
	MODULE_WINDOWS windows;
	UIW_WINDOW *release_window = nullptr;
	unsigned long release_serial = 0;
	int release_assigned = 0; // times were assigned since the release dialog opened
	int modified_before_tool = 0; // the work to save when the tool started: a Cancel leaves it so
};

MODULE *Make_Particle_Module(UIW_WINDOW *owner);
