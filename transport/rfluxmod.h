// The recharge-concentration edit module of the transport model (mode 36), and the base it
// shares with the evapotranspiration-concentration module (efluxmod.h): each cell may carry
// a time schedule of the concentration of the water recharge brings into it (evapotran-
// spiration takes out of it), with the cell's "Code #". The tools of the boundary-condition
// modules give the schedules to single cells, polygons, lines (the concentrations
// interpolated along the line between a start and an end schedule), copy them from a cell
// or another layer, edit and erase them; "Copy Distrib" gives one schedule to every active,
// transport-active top-layer cell of one recharge (evapotranspiration) zone. The schedules
// show on the mode's overlay; the transport module saves them with the project.
#pragma once

#include "boundaries/bc_mod.h"
#include "graphics/celllayr.h"
#include "shell/modenum.h"

struct FLUX_CONC_KIND;

// The cells with a schedule of the kind in the kind's colour (outlined with Outlines set);
// the schedule's periods do not change the drawing.
class FLUX_CONC_LAYER : public BND_LAYER
{
public:
	explicit FLUX_CONC_LAYER(const FLUX_CONC_KIND &kind);
	// 1 for an active cell with a schedule, else 0: outlines run between the two.
	int Zone(const CELL *cell) const override;
	void Draw_Layer(int flag) override;

private:
	const FLUX_CONC_KIND &kind;
};

class FLUX_CONC_EDIT_MODULE : public BC_POLYGON_EDIT_MODULE
{
public:
	~FLUX_CONC_EDIT_MODULE() override;
	int Set_Tool(int tool) override;
	EVENT_TYPE Event(const UI_EVENT &event) override;

	// The kind's colour with a schedule, 15 without, pattern 9.
	void Paint_BC_Cell(CELL *cell) override;
	// The cells lose their schedule of the kind (their code stays) and are painted 15.
	void Erase_Cells(DLLIST<CELL> *list) override;
	UIW_WINDOW *Edit_Dialog() override;
	UIW_WINDOW *Assign_Single_Dialog() override;
	UIW_WINDOW *Assign_Line_Dialog() override;
	UIW_WINDOW *Erase_Single_Prompt() override;
	UIW_WINDOW *Copy_Single_Dialog() override;
	UIW_WINDOW *Erase_Polygon_Prompt() override;
	UIW_WINDOW *Assign_Polygon_Dialog() override;
	int Has_BC(const CELL *cell) const override;
	int Has_Code(const CELL *cell, int code) const override;
	// The line's cells take the code of the line window and, period by period, the
	// concentration interpolated by the distance along the line between the cells' centres:
	// the first cell the start schedule's, the last the end schedule's. A line of no length
	// (one cell, or cells one above the other in a section) gives every cell the start
	// schedule.
	void Interpolate_Line() override;
	// The target takes the source's code and a copy of its schedule (none stays none).
	void Copy_Cell_BC(CELL *target, CELL *source) override;

	const FLUX_CONC_KIND &Kind() const { return kind; }
	MENU_BUTTON *Copy_Distribution_Button() const { return copy_distrib; }
	FLUX_CONC_LAYER *Overlay() const;
	// The copy window's choice: the active, transport-active top-layer cells of the flow
	// zone become the selection, column by column.
	void Select_Zone(int zone);

protected:
	void Enter(int mode) override;
	void Leave() override;
	FLUX_CONC_EDIT_MODULE(UIW_WINDOW *owner, const FLUX_CONC_KIND &kind);
	void Apply() override;
	// The overlays of the mode as it is entered; the recharge mode shows its own and the
	// recharge zones, the evapotranspiration mode every condition layer as well.
	virtual void Show_Overlays();

	const FLUX_CONC_KIND &kind;
	MENU_BUTTON *copy_distrib = nullptr;

private:
	void Initialize();
	void DeInitialize();
	// A new, empty scratch cell in place of the last one (never a model cell).
	void Copy_Distribution();
	int Zone_Of(const CELL *cell) const;
};

class RECHARGE_CONCENTRATION_EDIT_MODULE : public FLUX_CONC_EDIT_MODULE
{
public:
	enum { OWNER_MODE = MODE_RECHARGE_CONC };
	explicit RECHARGE_CONCENTRATION_EDIT_MODULE(UIW_WINDOW *owner);
};

MODULE *Make_Recharge_Concentration_Module(UIW_WINDOW *owner);
