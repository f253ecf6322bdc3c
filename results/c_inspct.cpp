#include "results/c_inspct.h"

#include "boundaries/well_ovr.h"
#include "contour/cn_bcalc.h"
#include "core/cell.h"
#include "core/cube_def.h"
#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/units.h"
#include "graphics/device.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_list.h"
#include "kit/uiw_scroll.h"
#include "properties/propdef.h"
#include "translate/md_data.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

#ifndef FALSE
#define FALSE 0
#endif

namespace {

const char *const FIRST_TEXTS[CELL_INSPECTOR::LINES] = {"Layer", "Column", "Row", "Head", "Conc", "Bnd", "Kx", "Ky",
	"Kz", "Ss", "Sy", "Eff. Por.", "Recharge", "ET", "EXT"};

std::string Unit_Label(const char *name)
{
	return Gv_Format("[%s]:", name ? name : "");
}

// Every condition of the cell the run takes, its walls last: the cell's own condition and the
// wells in use screened in it ("Bnd = Drain, Well w/ Wall").
std::string Boundary_Text(const CELL *cell, WELL_OVERLAY *wells)
{
	if (!cell->Active())
		return "Bnd = No Flow";
	int wall = cell->bc.Wall() != nullptr;
	std::string kinds;
	switch (cell->bc.type)
	{
	case BC_CONSTANT_HEAD:
		kinds = "C.H.";
		break;
	case BC_RIVER:
		kinds = "River";
		break;
	case BC_GENERAL_HEAD:
		kinds = "G.H.B.";
		break;
	case BC_DRAIN:
		kinds = "Drain";
		break;
	default:
		// None, or a condition of the transport model: not a flow boundary.
		break;
	}
	DLLIST<WELL> found;
	found.owns = 0;
	if (wells)
		wells->Wells_In_Cell(cell, &found);
	for (WELL *well = found.First(); well; well = found.Next())
		if (well->Active())
		{
			kinds += kinds.empty() ? "Well" : ", Well";
			break;
		}
	if (kinds.empty())
		return wall ? "Bnd = Wall" : "Bnd = No Boundary";
	return "Bnd = " + kinds + (wall ? " w/ Wall" : "");
}

// The period in force at time t: the first whose start is not after t and whose stop is not
// before it, else the last one; none for a schedule without periods.
template <class PERIOD> PERIOD *Period_At(DLLIST<PERIOD> *schedule, double t)
{
	PERIOD *last = nullptr;
	for (PERIOD *period = schedule->First(); period; period = schedule->Next())
	{
		if (period->Start() <= t && period->Stop() >= t)
			return period;
		last = period;
	}
	return last;
}

} // namespace

CELL_INSPECTOR::CELL_INSPECTOR(MODULE *module_) : MODULE_POPUP_WINDOW(0, 9, 36, 10, WOF_NO_FLAGS, module_)
{
	domain = Ask(RET_MODEL_DOMAIN);
	recharge_list = Ask(RET_R_PROPERTIES);
	et_list = Ask(RET_E_PROPERTIES);
	conductivity_list = Ask(RET_K_PROPERTIES);
	storage_list = Ask(RET_S_PROPERTIES);
	units = Ask(RET_MODEL_UNITS);
	screen = Ask(RET_SCREEN_DEVICE);

	list = new UIW_VT_LIST(1, 1, 33, 5, nullptr, WNF_NO_FLAGS, WOF_BORDER);
	list->Add(new UIW_SCROLL_BAR(0, 0, 0, 0, SBF_VERTICAL));
	for (int i = 0; i < LINES; ++i)
	{
		lines[i] = new HELP_BUTTON(0, i, 33, FIRST_TEXTS[i], BTF_NO_TOGGLE, WOF_NO_FLAGS);
		list->Add(lines[i]);
	}
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Cell Inspector") + list +
		new HELP_BUTTON(11, 7, 14, "&Close", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, S_CLOSE);
}

CELL_INSPECTOR::~CELL_INSPECTOR()
{
}

void *CELL_INSPECTOR::Ask(INFO_REQUEST request) const
{
	MODULE *module_ = Module();
	if (!module_)
		return nullptr;
	if (void *answer = module_->Information(request, nullptr))
		return answer;
	// What the result module does not hold itself, its owner (the main window) does.
	UI_WINDOW_OBJECT *owner = ::Ask(module_, RET_OWNER_WINDOW);
	return owner ? owner->Information(request, nullptr) : nullptr;
}

const char *CELL_INSPECTOR::Line(int line) const
{
	return line >= 0 && line < LINES ? lines[line]->DataGet() : "";
}

void CELL_INSPECTOR::Set_Line(int line, const std::string &text)
{
	// Only a changed text is shown again: moving within a cell rewrites nothing.
	if (text == lines[line]->DataGet())
		return;
	lines[line]->DataSet(text.c_str());
}

int CELL_INSPECTOR::Pointer_At(double x, double y)
{
	if (!screen || !domain)
		return 0;
	double wx = 0.0, wy = 0.0;
	screen->Device_To_World(x, y, &wx, &wy);
	CELL *cell = domain->Cell_At_View_Point(wx, wy);
	if (!cell)
		return 0;
	Show_Cell(cell);
	return 1;
}

EVENT_TYPE CELL_INSPECTOR::Event(const UI_EVENT &event)
{
	if (event.type == E_MOUSE && !(event.Target() == this || trueRegion.Overlap(event.position)) &&
		Pointer_At(event.position.column, event.position.line))
		return E_MOUSE;
	return MODULE_POPUP_WINDOW::Event(event);
}

void CELL_INSPECTOR::Show_Cell(CELL *cell)
{
	if (!cell || cell == last_cell)
		return;
	last_cell = cell;
	Report(cell);
}

void CELL_INSPECTOR::Report_Again()
{
	// A cell of another slice is not on the map: its lines stay until the pointer finds one.
	if (last_cell && domain && domain->Slice_Holds(last_cell, domain->Show_By()))
		Report(last_cell);
}

void CELL_INSPECTOR::Report(CELL *cell)
{
	const MODEL_DOMAIN *d = domain;
	GV_ASSERT(d != NULL);
	const int NL = d->Layers(), NR = d->Rows();
	Set_Line(LAYER_LINE, Gv_Format("Layer = %i", NL - cell->Layer()));
	Set_Line(COLUMN_LINE, Gv_Format("Column = %i", cell->Column() + 1));
	Set_Line(ROW_LINE, Gv_Format("Row = %i", NR - cell->Row()));

	// Without the heads behind the view (the results taken down) there is no head, time or
	// concentration to tell: those lines say so and the cell's own lines still show.
	UI_WINDOW_OBJECT *parent_window = ::Ask(Module(), RET_OWNER_WINDOW);
	CN_BCALC *eqp_calculator = parent_window ? ::Ask(parent_window, RET_HEAD_CALCULATOR) : nullptr;
	int i = 0, j = 0;
	switch (d->Show_By())
	{
	case By_Layer:
		i = cell->Column() + 1, j = NR - cell->Row();
		break;
	case By_Row:
		i = cell->Column() + 1, j = NL - cell->Layer();
		break;
	case By_Column:
		i = NR - cell->Row(), j = NL - cell->Layer();
		break;
	default:
		GV_ASSERT(FALSE);
	}
	Set_Line(HEAD_LINE, eqp_calculator ? Gv_Format("Head = %g", eqp_calculator->Value(i, j)) : "Head = NA");
	CN_BCALC *conc = parent_window ? ::Ask(parent_window, RET_CONC_CALCULATOR) : nullptr;
	if (conc)
		Set_Line(CONC_LINE, Gv_Format("Conc %s %g", Unit_Label(units ? units->Concentration_Name(-1) : "").c_str(),
								conc->Value(i, j)));
	else
		Set_Line(CONC_LINE, "Conc = NA");
	Set_Line(BOUNDARY_LINE, Boundary_Text(cell, Ask(RET_WELL_OVERLAY)));

	const std::string k_unit = Unit_Label(units ? units->Conductivity_Name(-1) : "");
	K_PROPERTY *k = conductivity_list && conductivity_list->Count() ? K_Property_At(conductivity_list, cell->K_Ref()) : nullptr;
	if (k)
	{
		double ky = k->ky;
		if (const double *factors = ::Ask(Module(), RET_ANISOTROPY))
		{
			GV_ASSERT(d->Layers() - cell->Layer() - 1 >= 0);
			GV_ASSERT(d->Layers() - cell->Layer() - 1 < d->Layers());
			ky = k->kx * factors[NL - cell->Layer() - 1];
		}
		Set_Line(KX_LINE, Gv_Format("Kx %s %g", k_unit.c_str(), k->kx));
		Set_Line(KY_LINE, Gv_Format("Ky %s %g", k_unit.c_str(), ky));
		Set_Line(KZ_LINE, Gv_Format("Kz %s %g", k_unit.c_str(), k->kz));
	}
	else
		for (int line : {KX_LINE, KY_LINE, KZ_LINE})
			Set_Line(line, FIRST_TEXTS[line]);

	STORAGE_PROPERTY *s = storage_list && storage_list->Count() ? Storage_Property_At(storage_list, cell->S_Ref()) : nullptr;
	if (s)
	{
		Set_Line(SS_LINE, Gv_Format("Ss [1/%s]: %g", units ? units->Length_Name(-1) : "", s->Ss()));
		Set_Line(SY_LINE, Gv_Format("Sy [ - ] %g", s->Sy()));
		Set_Line(POROSITY_LINE, Gv_Format("Eff. Por. [ - ] %g", s->Effective_Porosity()));
	}
	else
		for (int line : {SS_LINE, SY_LINE, POROSITY_LINE})
			Set_Line(line, FIRST_TEXTS[line]);

	// The output time picks the recharge and evapotranspiration period in force; without
	// one no period is told as the one in force.
	int has_recharge = recharge_list && recharge_list->Count();
	int has_et = et_list && et_list->Count();
	double t = 0.0;
	if (has_recharge || has_et)
	{
		// The time the view shows (the drawdown view's may be one without heads), else the
		// heads' time.
		const double *shown = parent_window ? ::Ask(parent_window, RET_SHOWN_FLOW_TIME) : nullptr;
		int *time = parent_window && !shown ? ::Ask(parent_window, RET_HEAD_TIME_INDEX) : nullptr;
		MF_DATA *eqp_data = parent_window && !shown ? ::Ask(parent_window, RET_HEAD_DATA) : nullptr;
		if (shown)
			t = *shown;
		else if (time && eqp_data)
			t = eqp_data->Time(*time);
		else
			has_recharge = has_et = 0;
	}
	const std::string r_unit = Unit_Label(units ? units->Recharge_Name(-1) : "");
	// The rates as the writers hand them to the engine: times the zone's multiplier.
	RECHARGE_PROPERTY *recharge = has_recharge ? Recharge_Property_At(recharge_list, cell->R_Ref()) : nullptr;
	RECHARGE_PERIOD *r_period = recharge ? Period_At<RECHARGE_PERIOD>(recharge, t) : nullptr;
	if (r_period)
		Set_Line(RECHARGE_LINE, Gv_Format("Recharge %s %f", r_unit.c_str(), r_period->Rate() * recharge->_multiplier));
	else
		Set_Line(RECHARGE_LINE, FIRST_TEXTS[RECHARGE_LINE]);
	ET_PROPERTY *et = has_et ? ET_Property_At(et_list, cell->E_Ref()) : nullptr;
	ET_PERIOD *e_period = et ? Period_At<ET_PERIOD>(et, t) : nullptr;
	if (e_period)
	{
		Set_Line(ET_LINE, Gv_Format("ET %s %f", r_unit.c_str(), e_period->rate * et->_multiplier));
		Set_Line(EXTINCTION_LINE, Gv_Format("EXT %s %f", Unit_Label(units ? units->Length_Name(-1) : "").c_str(),
									   e_period->depth));
	}
	else
	{
		Set_Line(ET_LINE, FIRST_TEXTS[ET_LINE]);
		Set_Line(EXTINCTION_LINE, FIRST_TEXTS[EXTINCTION_LINE]);
	}
}

// ---------------------------------------------------------------- the module's link

void CELL_INSPECTOR_LINK::Open(MODULE *module_)
{
	UI_WINDOW_MANAGER *manager = UI_WINDOW_OBJECT::windowManager;
	if (Window() || !manager || !module_)
		return;
	inspector = new CELL_INSPECTOR(module_);
	serial = inspector->Serial();
	manager->Add(inspector);
}

CELL_INSPECTOR *CELL_INSPECTOR_LINK::Window() const
{
	return inspector && UI_WINDOW_OBJECT::Alive(inspector, serial) ? inspector : nullptr;
}

void CELL_INSPECTOR_LINK::Close()
{
	if (CELL_INSPECTOR *open = Window())
	{
		if (UI_WINDOW_OBJECT::windowManager)
			UI_WINDOW_OBJECT::windowManager->Subtract(open);
		delete open;
	}
	inspector = nullptr;
}

void CELL_INSPECTOR_LINK::Follow(double x, double y) const
{
	if (CELL_INSPECTOR *open = Window())
		open->Pointer_At(x, y);
}
