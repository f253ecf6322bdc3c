// PATH_POST_MODULE: the pathline view of the results (mode 19). It shows the results
// module's "Pathline Overlay" with the particle overlay, switches between pathlines drawn
// whole and projected onto the view and only their segments in the slice shown, hides and
// shows single pathlines (a click near a pathline's start) or every pathline starting
// inside a box or polygon, opens the "Pathline options" window and the cell inspector.
#pragma once

#include "results/post_mod.h"
#include "widgets/basedlg.h"

class CELL_INSPECTOR;
class PARTICLE_OVERLAY;
class PATHLINE_LAYER;

// Events of the module's buttons and its "Toggle" tool window.
enum
{
	PM_PROJECTIONS = 14026,
	PM_SEGMENTS = 14027,
	PM_TOGGLE = 14029,
	PM_SINGLE = 14030,
	PM_BOX = 14031,
	PM_POLYGON = 14032
};

// The "Toggle" tool window: "Single", "Box" or "Polygon" closes it, and the choice comes back
// to the module as an ordinary event (PM_SINGLE, PM_BOX, PM_POLYGON).
class PATHLINE_SELECT_TOOLBAR : public BASE_DIALOG
{
public:
	PATHLINE_SELECT_TOOLBAR();
	~PATHLINE_SELECT_TOOLBAR() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "PATHLINE_SELECT_TOOLBAR"; }
};

class PATH_POST_MODULE : public POST_MODULE
{
public:
	enum { TOGGLE_TOOL = 9, SINGLE_PICK = 10, BUTTONS = 4 };
	// Its "Inspect" tool button.
	enum { PM_INSPECT = 23500 };

	explicit PATH_POST_MODULE(UIW_WINDOW *owner);
	~PATH_POST_MODULE() override;
	int Set_Tool(int tool) override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	void Add_Tools() override;
	void Remove_Tools() override;
	void Show_Status() override;

	// 0 "Projections", 1 "Segments", 2 "Toggle", 3 "Inspect".
	MENU_BUTTON *Button(int k) const { return k >= 0 && k < BUTTONS ? buttons[k] : nullptr; }
	// Asked of the results module each time: it deletes its layers when it is taken down.
	PATHLINE_LAYER *Layer() const;
	CELL_INSPECTOR *Inspector() const;

private:
	void Choose_View(int projections);
	EVENT_TYPE Pointer(const UI_EVENT &event);
	void Toggle_In_Region();
	void Report_Refused_Files(PATHLINE_LAYER *pathlines);
	// The particle markers stand where the run's pathlines start while the view shows.
	void Show_Releases(PARTICLE_OVERLAY *particles, PATHLINE_LAYER *pathlines);
	void Forget_Releases();

	MENU_BUTTON *buttons[BUTTONS];
	CELL_INSPECTOR *inspector = nullptr;
	unsigned long inspector_serial = 0;
	PARTICLE_OVERLAY *released_on = nullptr; // the overlay told the releases, until the view goes
};
