/*
 * Reads, writes and edits the timed concentrations that a cell holds for recharge or for
 * evapotranspiration. A constant descriptor picks which of the cell's two lists is used, and the
 * schedule functions turn either list into plain periods and back, so the windows handle a single
 * form. Each window builds its rows at construction, and its Accept checks the entries before it
 * fills its cells and closes. The copy window also steps through the owner's property list, can
 * take its rows from the chosen property, and sends the chosen position to the owner ahead of the
 * apply.
 */
#include "transport/rfluxbnd.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/units.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_prompt.h"
#include "kit/uiw_scroll.h"
#include "properties/propbtn.h"
#include "properties/propdef.h"
#include "properties/propfld.h"
#include "properties/schdwin.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

#include <algorithm>

namespace {

const char *const CONC_RANGE = "-1e+7..1e+7";
const int VALUE_LEFT = 19;      // the concentration column of a one-line row
const int LINE_VALUE_LEFT = 28; // of a two-line row, after its "Start Pt." prompt
const int COPY_FIELD_LEFT = 34; // the copy window's property and code fields

// Built once on first use and shared by the one-line rows.
const std::vector<VALUE_COLUMN> &Columns()
{
	static const std::vector<VALUE_COLUMN> columns = {{VALUE_LEFT, CONC_RANGE}};
	return columns;
}

// The schedules of one kind, as lists of the kind's own period class.
template <class PERIOD> std::vector<FLUX_PERIOD> Periods_Of(const DLLIST<PERIOD> *schedule)
{
	// A null list gives no periods, just as an empty one does; only Has_Flux_Schedule tells the
	// two apart. The periods are plain values, so they outlast the list they came from.
	std::vector<FLUX_PERIOD> periods;
	// Walking moves the list's cursor, which is no part of the schedule.
	if (DLLIST<PERIOD> *list = const_cast<DLLIST<PERIOD> *>(schedule))
		for (PERIOD *p = list->First(); p; p = list->Next())
			periods.push_back({p->Start(), p->Stop(), p->Get_Value()});
	return periods;
}

// Takes the cell's own pointer by reference, so that a list made here stays in the cell. With no
// periods the cell still ends up with a list, an empty one, and so still counts as having a
// schedule.
template <class PERIOD> void Set_Periods(DLLIST<PERIOD> *&list, const std::vector<FLUX_PERIOD> &periods)
{
	if (!list)
		list = new DLLIST<PERIOD>;
	list->Clear();
	for (const FLUX_PERIOD &p : periods)
		list->Add(new PERIOD(p.start, p.stop, p.concentration));
}

// The pointer must go back to null, because null is what marks a cell without a schedule.
template <class PERIOD> void Erase_Periods(DLLIST<PERIOD> *&list)
{
	delete list;
	list = nullptr;
}

template <class PERIOD> void Copy_Periods(DLLIST<PERIOD> *&target, const DLLIST<PERIOD> *source)
{
	// When both cells share one list, erasing the target would destroy the source before it is
	// read.
	if (target == source)
		return;
	Erase_Periods(target);
	// The target is null by now, so Set_Periods gives it a list of its own. An empty source makes
	// an empty list, while a null source leaves the target null.
	if (source)
		Set_Periods(target, Periods_Of(source));
}

UIW_WINDOW *Owner_Of(MODULE *module)
{
	return Ask(module, RET_OWNER_WINDOW);
}

} // namespace

// The values are matched to the fields of FLUX_CONC_KIND by position alone, and two swapped
// strings would still compile. The descriptor is static because the windows keep a reference to
// it.
const FLUX_CONC_KIND &Recharge_Conc_Kind()
{
	static const FLUX_CONC_KIND kind = {0, "Recharge Conc.", "Assign Recharge Concentration", "Recharge Conc.",
		"Recharge Conc.", "to Recharge Concentration Code #", "from Recharge Property #", RET_R_PROPERTIES, 36, 13,
		16501, "Recharge concentration edit module", "Recharge Conc. Flux Overlay",
		"Recharge Conc. Layer Settings", "Edit Recharge Concentration", "Assign Recharge Concentration",
		"Copy Recharge Concentration", "Assign Recharge Concentration",
		"Click on Recharge Concentration cells to be erased",
		"Define polygon of Recharge Concentration to be erased", "Recharge as not been defined",
		"Copy Recharge Distribution", "Recharge Overlay"};
	return kind;
}

// Follows the same field order as the recharge descriptor. The leading 1 makes the schedule
// functions use the evapotranspiration list.
const FLUX_CONC_KIND &ET_Conc_Kind()
{
	static const FLUX_CONC_KIND kind = {1, "Evaptr. Conc.", "Assign Evapotr. Concentration", "Evapotr. Conc.",
		"Evapotrans Conc.", "to Evapo. Code #", "from Evapo. Property #", RET_E_PROPERTIES, 37, 3, 16601,
		"Evapotranspiration concentration edit module", "Evapotr. Conc. Flux Overlay",
		"Evapotr. Conc. Layer Settings", "Edit Evapotranspiration Conc.", "Assign Evapotranspiration Conc.",
		"Copy Evapotranspiration Conc.", "Assign Evapotranspiration Conc. Poly",
		"Click on Evapotr. Conc. cells to be erased", "Define polygons of Evapotr. Conc. to be erased",
		"Evapotranspiration has not been defined", "Copy Evapotranspiration Distribution ",
		"Evapotranspiration Overlay"};
	return kind;
}

// ---------------------------------------------------------------- the cells' schedules

int Has_Flux_Schedule(const FLUX_CONC_KIND &kind, const CELL *cell)
{
	if (!cell)
		return 0;
	return kind.evapotranspiration ? cell->mt3d_bnd.evt_conc_list != nullptr
								   : cell->mt3d_bnd.rch_conc_list != nullptr;
}

std::vector<FLUX_PERIOD> Flux_Schedule(const FLUX_CONC_KIND &kind, const CELL *cell)
{
	if (!cell)
		return {};
	return kind.evapotranspiration ? Periods_Of(cell->mt3d_bnd.evt_conc_list) : Periods_Of(cell->mt3d_bnd.rch_conc_list);
}

// A null cell is ignored, which lets the line window pass its two cells without testing them.
void Set_Flux_Schedule(const FLUX_CONC_KIND &kind, CELL *cell, const std::vector<FLUX_PERIOD> &periods)
{
	if (!cell)
		return;
	if (kind.evapotranspiration)
		Set_Periods(cell->mt3d_bnd.evt_conc_list, periods);
	else
		Set_Periods(cell->mt3d_bnd.rch_conc_list, periods);
}

void Erase_Flux_Schedule(const FLUX_CONC_KIND &kind, CELL *cell)
{
	if (!cell)
		return;
	if (kind.evapotranspiration)
		Erase_Periods(cell->mt3d_bnd.evt_conc_list);
	else
		Erase_Periods(cell->mt3d_bnd.rch_conc_list);
}

void Copy_Flux_Schedule(const FLUX_CONC_KIND &kind, CELL *target, const CELL *source)
{
	if (!target || !source)
		return;
	if (kind.evapotranspiration)
		Copy_Periods(target->mt3d_bnd.evt_conc_list, source->mt3d_bnd.evt_conc_list);
	else
		Copy_Periods(target->mt3d_bnd.rch_conc_list, source->mt3d_bnd.rch_conc_list);
}

// ---------------------------------------------------------------- rows

FLUX_CONC_ROW::FLUX_CONC_ROW() : VALUE_SCHEDULE_ROW(Columns(), &ZERO, nullptr, nullptr) {}

FLUX_CONC_ROW::FLUX_CONC_ROW(double start_, double stop_, double concentration)
	: VALUE_SCHEDULE_ROW(Columns(), &start_, &stop_, &concentration)
{
	// This is the inherited stop field; the argument is stop_.
	Current(stop);
}

FLUX_CONC_ROW::FLUX_CONC_ROW(double start_) : VALUE_SCHEDULE_ROW(Columns(), &start_, nullptr, nullptr) {}

FLUX_CONC_LINE_ROW::FLUX_CONC_LINE_ROW(const double *start_value)
	: LINE_SCHEDULE_ROW(-1, {CONC_RANGE}, start_value, nullptr, nullptr)
{
}

// A row put in before this one takes this row's start, and one put in after takes its stop. From a
// row of 0 to 365, the next row starts at 365, so the periods join without a gap.
TIME_ROW *FLUX_CONC_LINE_ROW::New_Row(int before)
{
	double from = before ? Start() : Stop();
	return new FLUX_CONC_LINE_ROW(&from);
}

// ---------------------------------------------------------------- shared window part

FLUX_CONC_BASE_WINDOW::FLUX_CONC_BASE_WINDOW(const FLUX_CONC_KIND &kind_, int left, int top, int width, int height,
	const char *title, MODULE *module_, int code, const char *code_range, const char *code_prompt, int code_top,
	int table_top, int line, const char *label)
	: BC_DATA_WINDOW(left, top, width, height, module_), kind(kind_)
{
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE(title);
	// A code_top of 0 puts the code alone on the first line, at column 9 and 7 wide. In the copy
	// window code_top is 1, and the field moves to column 34, lined up under the property field,
	// and is 5 wide.
	const int code_left = code_top ? COPY_FIELD_LEFT : 9;
	code_field = new INTEGER_FIELD(code_left, code_top, code_top ? 5 : 7, &code, code_range);
	*this + new UIW_PROMPT(1, code_top, code_prompt) + code_field;
	MODEL_UNITS *units = Ask(module_, RET_MODEL_UNITS);
	// A unit not chosen yet shows no name.
	std::string time = Unit_Heading("Time [%s]", units ? units->Time_Name(3) : nullptr);
	std::string conc = Unit_Heading("[%s]", units ? units->Concentration_Name(-1) : nullptr);
	// The headings must stand over the rows' value fields, which begin at column 28 instead of 19
	// when each row has its own prompts.
	const int value_left = line ? LINE_VALUE_LEFT : VALUE_LEFT;
	*this + new UIW_PROMPT(TIME_ROW::START_COLUMN + 1, table_top - 2, "Start") +
		new UIW_PROMPT(TIME_ROW::START_COLUMN + 1, table_top - 1, time.c_str()) +
		new UIW_PROMPT(TIME_ROW::STOP_COLUMN + 1, table_top - 2, "Stop") +
		new UIW_PROMPT(TIME_ROW::STOP_COLUMN + 1, table_top - 1, time.c_str()) +
		new UIW_PROMPT(value_left + 1, table_top - 2, label) + new UIW_PROMPT(value_left + 1, table_top - 1, conc.c_str());
	const int table_height = line ? 8 : 6;
	const int row_width = value_left + TIME_ROW::FIELD_WIDTH + 2;
	table = new TIME_SCHEDULE_TABLE(1, table_top, row_width + 3, table_height, 5, WOF_BORDER);
	table->palette = Table_Palette();
	// The scroll bar becomes a child of the table beside the rows, so code that walks the table
	// has to tell them apart.
	table->Add(new UIW_SCROLL_BAR(0, 0, 0, 0, SBF_VERTICAL));
	*this + table;
	// The buttons stand one line below the table: at 4 + 6 + 1 = 11 in the cell window, 13 in the
	// line window and 12 in the copy window. That leaves three lines of each window's height, so a
	// change to the table's height needs the same change there.
	Add_Buttons(table_top + table_height + 1);
}

std::vector<TIME_ROW *> FLUX_CONC_BASE_WINDOW::Rows() const
{
	std::vector<TIME_ROW *> rows;
	// The cast passes over the scroll bar and keeps the time rows.
	for (UI_WINDOW_OBJECT *object = table->First(); object; object = object->Next())
		if (TIME_ROW *row = dynamic_cast<TIME_ROW *>(object))
			rows.push_back(row);
	return rows;
}

void FLUX_CONC_BASE_WINDOW::Clear_Rows()
{
	// Rows returns a separate vector, so taking rows out of the table does not upset this walk.
	// Subtract only unlinks a row; the delete then frees it.
	for (TIME_ROW *row : Rows())
		delete table->Subtract(row);
}

int FLUX_CONC_BASE_WINDOW::Check_Entries()
{
	// Check_Rows answers nonzero for a bad schedule, the opposite sense of this method's own
	// result. The code is validated only once the schedule passes, so the user deals with one
	// complaint at a time.
	if (table->Check_Rows())
	{
		if (windowManager)
			windowManager->Add(new WARNING_WINDOW(5, 5, "Time schedule incomplete."));
		return 0;
	}
	return code_field->Validate(0) == NMI_OK;
}

// Index 0 is the single value of a one-line row. In a two-line row, 0 is the start point's value
// and 1 the end point's.
std::vector<FLUX_PERIOD> FLUX_CONC_BASE_WINDOW::Periods(int index) const
{
	std::vector<FLUX_PERIOD> periods;
	for (TIME_ROW *row : Rows())
		periods.push_back({row->Start(), row->Stop(), row->Value_Field(index)->Get_Value()});
	return periods;
}

// ---------------------------------------------------------------- cell window

FLUX_CONC_WINDOW::FLUX_CONC_WINDOW(const FLUX_CONC_KIND &kind_, int left, int top, const char *title,
	MODULE *module_, CELL *cell_)
	: FLUX_CONC_BASE_WINDOW(kind_, left, top, 36, 14, title, module_, cell_ ? cell_->mt3d_bnd.code : 1, "0..3200",
		  "Code #", 0, 4, 0, kind_.cell_label),
	  cell(cell_)
{
	// The empty list is made as soon as the window opens, so the cell counts as having a schedule
	// even before OK.
	if (cell && !Has_Flux_Schedule(kind, cell))
		Set_Flux_Schedule(kind, cell, {});
	for (const FLUX_PERIOD &p : Flux_Schedule(kind, cell))
		table->Add(new FLUX_CONC_ROW(p.start, p.stop, p.concentration));
	// Covers a null cell and an empty schedule alike, so there is a row to type in.
	if (Rows().empty())
		table->Add(new FLUX_CONC_ROW);
}

int FLUX_CONC_WINDOW::Accept()
{
	// A refused entry leaves the cell untouched and the window open.
	if (!Check_Entries())
		return 0;
	if (cell)
	{
		// The cell is filled before POPUP_APPLY is announced, so that its handler finds the new
		// code and periods.
		cell->mt3d_bnd.code = code_field->Get_Value();
		Set_Flux_Schedule(kind, cell, Periods(0));
	}
	Close_With(POPUP_APPLY);
	return 1;
}

// ---------------------------------------------------------------- line window

FLUX_CONC_LINE_WINDOW::FLUX_CONC_LINE_WINDOW(const FLUX_CONC_KIND &kind_, int left, int top, MODULE *module_,
	CELL *start_cell_, CELL *end_cell_)
	: FLUX_CONC_BASE_WINDOW(kind_, left, top, 46, 16, kind_.line_title, module_, 1, "0..32000", "Code #", 0, 4, 1,
		  kind_.line_label),
	  start_cell(start_cell_), end_cell(end_cell_)
{
	// Unlike the cell window, this drops schedules the cells already had.
	for (CELL *c : {start_cell, end_cell})
		Set_Flux_Schedule(kind, c, {});
	static const double zero = 0.0;
	table->Add(new FLUX_CONC_LINE_ROW(&zero));
}

int FLUX_CONC_LINE_WINDOW::Accept()
{
	if (!Check_Entries())
		return 0;
	for (CELL *c : {start_cell, end_cell})
		if (c)
			c->mt3d_bnd.code = code_field->Get_Value();
	// Both schedules come from the same rows, so they have equal times and counts and differ only
	// in concentration. A row of 0 to 365 with 10 and 20 gives the start cell 0, 365, 10 and the
	// end cell 0, 365, 20. The interpolation along the line pairs them by index.
	Set_Flux_Schedule(kind, start_cell, Periods(0));
	Set_Flux_Schedule(kind, end_cell, Periods(1));
	Close_With(POPUP_APPLY);
	return 1;
}

// ---------------------------------------------------------------- copy window

FLUX_CONC_COPY_WINDOW::FLUX_CONC_COPY_WINDOW(const FLUX_CONC_KIND &kind_, int left, int top, const char *title,
	MODULE *module_, CELL *cell_, UIW_WINDOW *owner_)
	: FLUX_CONC_BASE_WINDOW(kind_, left, top, 46, 15, title, module_, cell_ ? cell_->mt3d_bnd.code : 1, "0..3200",
		  kind_.copy_code_prompt, 1, 5, 0, kind_.copy_label),
	  cell(cell_)
{
	helpContext = 188;
	if (owner_)
		owner = owner_;
	// The module's window serves when no owner is known yet. This has to be settled before the
	// property list is asked for, since the owner answers that request.
	if (!owner)
		owner = Owner_Of(module_);
	properties = Ask(owner, kind.property_request);
	GV_ASSERT(properties != NULL);
	// Puts the list on its first entry, in step with position, which starts at 1.
	properties->First();
	// The range allows more numbers than the list may hold, so Property_Typed checks the entry
	// against the count as well.
	property_field = new INTEGER_FIELD(COPY_FIELD_LEFT, 0, 5, &first_number, "1..3200", NMF_NO_FLAGS,
		WOF_BORDER | WOF_AUTO_CLEAR, Field_Changed_Hook);
	swatch = new FILL_BUTTON(400, 10, 50, nullptr, BTF_NO_TOGGLE, WOF_MINICELL | WOF_NON_SELECTABLE, nullptr, 0);
	*this + new HELP_BUTTON(1, 0, 6, "Copy", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, COPY) +
		new UIW_PROMPT(8, 0, kind.copy_property_prompt) + property_field + new ARROW_BUTTON(400, 0, -1, PREVIOUS) +
		new ARROW_BUTTON(425, 0, 1, NEXT) + swatch;
	for (const FLUX_PERIOD &p : Flux_Schedule(kind, cell))
		table->Add(new FLUX_CONC_ROW(p.start, p.stop, p.concentration));
	if (Rows().empty())
		table->Add(new FLUX_CONC_ROW);
	Show_Zone_Fill(swatch, position);
}

// Moves to the property at a 1-based place in the list and brings the number field and the swatch
// into line with it.
void FLUX_CONC_COPY_WINDOW::Go_To(int at)
{
	position = at;
	properties->Go_To(position);
	PROPERTY_DEFINITION *entry = properties->Current();
	// The field shows the property's own number; the place in the list stands in for a property of
	// neither type.
	int number = position;
	if (RECHARGE_PROPERTY *recharge = dynamic_cast<RECHARGE_PROPERTY *>(entry))
		number = recharge->Number();
	else if (ET_PROPERTY *et = dynamic_cast<ET_PROPERTY *>(entry))
		number = et->Number();
	property_field->Set_Value(number);
	property_field->Information(I_CHANGED_FLAGS, nullptr);
	property_field->Redisplay();
	Show_Zone_Fill(swatch, position);
}

// Replaces the rows, typed ones included, with the chosen property's periods. Only the table
// changes; the cell is filled on OK.
void FLUX_CONC_COPY_WINDOW::Copy_Periods()
{
	Clear_Rows();
	// The list comes from the owner and has a single cursor, so it is moved to the chosen property
	// again before use.
	PROPERTY_DEFINITION *entry = properties->Go_To(position);
	// The property's own time periods, each with concentration 0.
	if (RECHARGE_PROPERTY *recharge = dynamic_cast<RECHARGE_PROPERTY *>(entry))
	{
		for (RECHARGE_PERIOD *p = recharge->First(); p; p = recharge->Next())
			table->Add(new FLUX_CONC_ROW(p->Start(), p->Stop(), 0.0));
	}
	else if (ET_PROPERTY *et = dynamic_cast<ET_PROPERTY *>(entry))
	{
		for (ET_PERIOD *p = et->First(); p; p = et->Next())
			table->Add(new FLUX_CONC_ROW(p->Start(), p->Stop(), 0.0));
	}
	// The new rows have to be laid out before they are drawn.
	table->Event(UI_EVENT(S_CHANGED));
	table->Event(UI_EVENT(S_REDISPLAY));
}

void FLUX_CONC_COPY_WINDOW::Property_Typed()
{
	int typed = property_field->Get_Value();
	if (typed == position)
		return;
	// With 5 properties, a typed 6 passes the field's own range but is refused here.
	if (typed < 1 || typed > properties->Count())
	{
		if (windowManager)
			windowManager->Add(new WARNING_WINDOW(5, 5, Gv_Format("Property %d does not exist.", typed).c_str()));
		// The position has not changed, so this puts the last good number back in the field.
		Go_To(position);
		return;
	}
	// The field already shows the typed number, so only the list and the swatch have to follow.
	position = typed;
	properties->Go_To(position);
	Show_Zone_Fill(swatch, position);
}

int FLUX_CONC_COPY_WINDOW::Accept()
{
	if (!Check_Entries())
		return 0;
	if (cell)
	{
		cell->mt3d_bnd.code = code_field->Get_Value();
		Set_Flux_Schedule(kind, cell, Periods(0));
	}
	// The order matters: the owner must receive the position, which selects the cells, before the
	// apply that works on them. The number travels in a new int, which the receiver has to delete.
	Post_Close();
	Post_Event(ZONE_CHOSEN, new int(position), owner);
	Post_Event(POPUP_APPLY, nullptr, owner);
	return 1;
}

EVENT_TYPE FLUX_CONC_COPY_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case COPY:
		Copy_Periods();
		return event.type;
	case NEXT:
		// The arrows stop at the ends of the list instead of wrapping round; the event counts as
		// handled either way.
		if (position < properties->Count())
			Go_To(position + 1);
		return event.type;
	case PREVIOUS:
		if (position >= 2)
			Go_To(position - 1);
		return event.type;
	case VALUE_FIELD_CHANGED:
		Property_Typed();
		return event.type;
	default:
		return FLUX_CONC_BASE_WINDOW::Event(event);
	}
}

// ---------------------------------------------------------------- by kind

FLUX_CONC_WINDOW *Make_Flux_Conc_Window(const FLUX_CONC_KIND &kind, int left, int top, const char *title,
	MODULE *module, CELL *cell)
{
	// Only the flag of the given kind is used, because each named class supplies its own
	// descriptor.
	if (kind.evapotranspiration)
		return new ET_CONC_WINDOW(left, top, title, module, cell);
	return new RECHARGE_CONC_WINDOW(left, top, title, module, cell);
}

// The cells stay the caller's; the window fills them but does not delete them.
FLUX_CONC_LINE_WINDOW *Make_Flux_Conc_Line_Window(const FLUX_CONC_KIND &kind, int left, int top, MODULE *module,
	CELL *start_cell, CELL *end_cell)
{
	if (kind.evapotranspiration)
		return new ET_CONC_LINE_WINDOW(left, top, module, start_cell, end_cell);
	return new RECHARGE_CONC_LINE_WINDOW(left, top, module, start_cell, end_cell);
}

// The caller should have made sure that the owner answers with a property list, as the constructor
// asserts it.
FLUX_CONC_COPY_WINDOW *Make_Flux_Conc_Copy_Window(const FLUX_CONC_KIND &kind, int left, int top, const char *title,
	MODULE *module, CELL *cell, UIW_WINDOW *owner)
{
	if (kind.evapotranspiration)
		return new ET_CONC_COPY_WINDOW(left, top, title, module, cell, owner);
	return new RECHARGE_CONC_COPY_WINDOW(left, top, title, module, cell, owner);
}
