/*
 * Builds the property tables: rows of editable values bound to property records, tables that fill
 * themselves from a property list, and the windows around them. Typed values stay in the fields
 * until OK; then the whole table is checked against its ranges, and after it passes the rows write
 * through their target pointers into the records. The module databases can also shrink to numbers
 * and swatches. That takes fields, heads and buttons out of their parents without deleting them,
 * so rows and windows keep their own lists of these objects to put them back or free them.
 */
#include "properties/proptbl.h"

#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/units.h"
#include "kit/uiw_scroll.h"
#include "properties/propdef.h"
#include "properties/propfld.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

#include <cstdio>

namespace {

const int SHRINK_COLUMNS = 30;
const WOF_FLAGS FIELD_FLAGS = WOF_AUTO_CLEAR | WOF_BORDER | WOF_MINICELL;

// A move of `columns` text columns of an object's left and right edges, in the units its
// region is in.
void Shift(UI_WINDOW_OBJECT *object, int left_columns, int right_columns)
{
	// One text column is a display cell width once the object is converted, 10 units while it is
	// still in minicells, and 1 otherwise. Shrinking by 30 columns thus moves a swatch at minicell
	// 350 to 50, beside the number.
	int unit = 1;
	if (object->Converted())
		unit = UI_WINDOW_OBJECT::display ? UI_WINDOW_OBJECT::display->cellWidth : UI_DISPLAY::CELL_WIDTH;
	else if (object->woFlags & WOF_MINICELL)
		unit = 10;
	object->relative.left += left_columns * unit;
	object->relative.right += right_columns * unit;
}

HELP_BUTTON *Button(int left, int top, int width, const char *text, EVENT_TYPE value, BTF_FLAGS extra = 0)
{
	return new HELP_BUTTON(left, top, width, text, BTF_NO_TOGGLE | BTF_SEND_MESSAGE | extra,
		WOF_MINICELL | WOF_JUSTIFY_CENTER, nullptr, value);
}

} // namespace

// Without units the brackets stay empty, as in "Kx []".
std::vector<std::string> K_Heads(const MODEL_UNITS *units)
{
	const char *name = units ? units->Conductivity_Name(-1) : "";
	return {Gv_Format("Kx [%s]", name), Gv_Format("Ky [%s]", name), Gv_Format("Kz [%s]", name)};
}

std::vector<std::string> S_Heads(const MODEL_UNITS *units)
{
	return {Gv_Format("Ss [1%s%s]", MODEL_UNITS::Fixed_Name_1(), units ? units->Length_Name(-1) : ""), "Sy [ - ]",
		"Eff.Por[-]", "Tot.Por[-]"};
}

// ---------------------------------------------------------------- rows

namespace {

std::vector<double *> Record_Values(K_PROPERTY *record, int values)
{
	// One address per value, in column order. Store writes through them, so they must stay valid
	// as long as the row can be stored.
	std::vector<double *> targets;
	for (int i = 0; i < values; ++i)
		targets.push_back(Record_Value(record, i));
	return targets;
}

} // namespace

// A null record gives a row numbered 0. The record is set in the body because a delegating
// constructor cannot initialise other members.
PROPERTY_ROW::PROPERTY_ROW(K_PROPERTY *record_, int values, int swatch_left, int width)
	: PROPERTY_ROW(record_ ? record_->number : 0, Record_Values(record_, values), swatch_left, width, SHRINK_COLUMNS)
{
	record = record_;
}

// The two cells beyond the values are the number in front and the swatch at the end: three values
// make five cells. Fields start 90 minicells apart, at 60, 150, 240 and, for storage, 330.
PROPERTY_ROW::PROPERTY_ROW(int number_, const std::vector<double *> &targets_, int swatch_left, int width,
	int shrink_columns_)
	: TABLE_ROW(static_cast<int>(targets_.size()) + 2, 0, 0, width, 1), targets(targets_),
	  shrink_columns(shrink_columns_)
{
	char number[16];
	std::snprintf(number, sizeof number, "%d", number_);
	*this + new LABEL_PROMPT(10, 3, number);
	for (size_t i = 0; i < targets.size(); ++i)
	{
		REAL_FIELD *field =
			new REAL_FIELD(60 + 90 * static_cast<int>(i), 0, 9, targets[i], "", NMF_NO_FLAGS, FIELD_FLAGS);
		// Kept apart from the row's own children, because a shrunk row no longer holds its fields
		// but still has to store, check and free them.
		fields.push_back(field);
		*this + field;
	}
	FILL_RECORD fill;
	fill.style = 9;
	MODEL_DOMAIN::Zone_Colours(number_, fill.color1, fill.color2);
	swatch = new FILL_BUTTON(swatch_left, 0, 50, &fill, BTF_NO_TOGGLE, WOF_MINICELL | WOF_NON_SELECTABLE, nullptr, 0);
	*this + swatch;
}

PROPERTY_ROW::~PROPERTY_ROW()
{
	// Fields taken out by shrinking are still the row's.
	for (REAL_FIELD *field : fields)
		if (field->parent != this)
			delete field;
}

// Works on a collapsed row too, since the fields are reached through the vector and not through
// the row's children. A null target is skipped.
void PROPERTY_ROW::Store()
{
	for (size_t i = 0; i < fields.size() && i < targets.size(); ++i)
		if (targets[i])
			*targets[i] = fields[i]->Get_Value();
}

// Gives field i its range in two places: on the field, for checking while typing, and in `ranges`,
// for the check of the whole row on OK. A custom check takes the place of the field's own range
// text, but the recorded range still applies on OK.
void PROPERTY_ROW::Take(int i, RANGE_KIND kind, USER_FUNCTION check)
{
	REAL_FIELD *field = Field(i);
	if (!field)
		return;
	const VALUE_RANGE &range = Value_Range(kind);
	// Sized to the field count so that both vectors share an index; a null entry marks a field
	// without a range.
	ranges.resize(fields.size(), nullptr);
	ranges[static_cast<size_t>(i)] = &range;
	if (check)
		field->userFunction = check;
	else
		field->Range(range.text);
}

// Stops at the first field out of range, so the user is led to one value at a time.
int PROPERTY_ROW::Values_In_Range()
{
	for (size_t i = 0; i < fields.size() && i < ranges.size(); ++i)
		if (ranges[i] && !Field_In_Range(fields[i], *ranges[i]))
		{
			// A collapsed row has taken its fields out, so there is none to make current; the 0
			// still keeps the values from being stored.
			if (!collapsed)
				Current(fields[i]);
			return 0;
		}
	return 1;
}

void PROPERTY_ROW::Shrink()
{
	// A second shrink would shift the swatch and the right edge again.
	if (collapsed)
		return;
	for (REAL_FIELD *field : fields)
	{
		// What was typed stays with the field once its widget goes.
		field->DataGet();
		Subtract(field);
	}
	// The swatch moves with both edges and keeps its width, while the row gives up its right edge
	// and gets narrower.
	Shift(swatch, -shrink_columns, -shrink_columns);
	Shift(this, 0, -shrink_columns);
	collapsed = 1;
}

void PROPERTY_ROW::Expand()
{
	if (!collapsed)
		return;
	// The swatch is taken out and added again after the fields, to bring back the order number,
	// fields, swatch. The cursor moves of the K rows are counted in that order.
	Subtract(swatch);
	for (REAL_FIELD *field : fields)
		Add(field);
	Shift(swatch, shrink_columns, shrink_columns);
	Add(swatch);
	Shift(this, 0, shrink_columns);
	collapsed = 0;
}

K_PROPERTY_ROW::K_PROPERTY_ROW(K_PROPERTY *record_, int ky_follows_kx) : PROPERTY_ROW(record_, 3, 350, 41)
{
	// When Ky does not follow, the three conductivities are independent fields with the same
	// range, and the cursor visits them in turn.
	if (!ky_follows_kx)
	{
		for (int i = 0; i < 3; ++i)
			Take(i, CONDUCTIVITY_RANGE);
		return;
	}
	// Kx carries its own check of the range, which says why a value is refused.
	Take(0, CONDUCTIVITY_RANGE, Row_Kx_Check);
	// Ky cannot be selected here but keeps its range, so its value is still checked on OK.
	Take(1, CONDUCTIVITY_RANGE);
	fields[1]->woFlags |= WOF_NON_SELECTABLE;
	Take(2, CONDUCTIVITY_RANGE);
	// Cells: number, Kx, Ky, Kz, swatch. The cursor skips Ky.
	Set_Move(L_NEXT, 1, {2, 0});
	// Counted from 0, Kx is cell 1 and Kz cell 3: +2 from Kx lands on Kz, and -2 from Kz returns
	// to Kx.
	Set_Move(L_RIGHT, 1, {2, 0});
	Set_Move(L_PREVIOUS, 3, {-2, 0});
	Set_Move(L_LEFT, 3, {-2, 0});
}

// A check passed in applies to all four values, with the fraction range, specific storage
// included. With null, specific storage gets its own range and the other three the usual fraction
// check.
S_PROPERTY_ROW::S_PROPERTY_ROW(STORAGE_PROPERTY *record_, USER_FUNCTION check) : PROPERTY_ROW(record_, 4, 440, 50)
{
	for (int i = 0; i < 4; ++i)
		if (check)
			Take(i, FRACTION_RANGE, check);
		else if (i == 0)
			Take(i, SPECIFIC_STORAGE_RANGE);
		else
			Take(i, FRACTION_RANGE, Fraction_Field_Check);
}

// ---------------------------------------------------------------- tables

PROPERTY_TABLE::PROPERTY_TABLE(int width, int shrink_columns_)
	: TABLE_WINDOW(1, 1, width, 9), shrink_columns(shrink_columns_)
{
	Add(new UIW_SCROLL_BAR(0, 0, 0, 0, SBF_VERTICAL));
}

// Positions count from 1. Null comes back past the last row, which is what ends a loop over the
// rows, and also for a child that is not a property row.
PROPERTY_ROW *PROPERTY_TABLE::Row(int position) const
{
	int at = 1;
	for (UI_WINDOW_OBJECT *row = First(); row; row = row->Next(), ++at)
		if (at == position)
			return dynamic_cast<PROPERTY_ROW *>(row);
	return nullptr;
}

void PROPERTY_TABLE::Store_All()
{
	MOUSE_WAIT(eventManager);
	for (UI_WINDOW_OBJECT *row = First(); row; row = row->Next())
		if (PROPERTY_ROW *property = dynamic_cast<PROPERTY_ROW *>(row))
			property->Store();
	MOUSE_VIEW(eventManager);
}

int PROPERTY_TABLE::Values_In_Range()
{
	for (UI_WINDOW_OBJECT *row = First(); row; row = row->Next())
		if (PROPERTY_ROW *property = dynamic_cast<PROPERTY_ROW *>(row); property && !property->Values_In_Range())
		{
			// The row has already made its failing field current, unless collapsed; this makes the
			// row current in the table as well.
			Current(property);
			return 0;
		}
	return 1;
}

// The table has no guard of its own against shrinking twice, unlike its rows. The window's
// `shrunk` flag keeps Shrink and Expand alternating.
void PROPERTY_TABLE::Shrink()
{
	Shift(this, 0, -shrink_columns);
	for (UI_WINDOW_OBJECT *row = First(); row; row = row->Next())
		if (PROPERTY_ROW *property = dynamic_cast<PROPERTY_ROW *>(row))
			property->Shrink();
}

void PROPERTY_TABLE::Expand()
{
	Shift(this, 0, shrink_columns);
	for (UI_WINDOW_OBJECT *row = First(); row; row = row->Next())
		if (PROPERTY_ROW *property = dynamic_cast<PROPERTY_ROW *>(row))
			property->Expand();
}

// A null list gives an empty table, and entries of another type are skipped. The list itself keeps
// the place of the walk, so nothing called in the loop may walk the same list.
K_PROPERTY_TABLE::K_PROPERTY_TABLE(PROPERTY_LIST *list, int ky_follows_kx) : PROPERTY_TABLE(43)
{
	if (list)
		for (PROPERTY_DEFINITION *entry = list->First(); entry; entry = list->Next())
			if (K_PROPERTY *record = dynamic_cast<K_PROPERTY *>(entry))
				Add(new K_PROPERTY_ROW(record, ky_follows_kx));
}

S_PROPERTY_TABLE::S_PROPERTY_TABLE(PROPERTY_LIST *list, USER_FUNCTION check) : PROPERTY_TABLE(52)
{
	if (list)
		for (PROPERTY_DEFINITION *entry = list->First(); entry; entry = list->Next())
			if (STORAGE_PROPERTY *record = dynamic_cast<STORAGE_PROPERTY *>(entry))
				Add(new S_PROPERTY_ROW(record, check));
}

// ---------------------------------------------------------------- module databases

PROPERTY_DATABASE_WINDOW::PROPERTY_DATABASE_WINDOW(MODULE *module_, PROPERTY_TABLE *table_, int width, int height,
	int shrink_columns_)
	: MODULE_POPUP_WINDOW(0, 0, width, height, WOF_MINICELL, module_), table(table_), shrink_columns(shrink_columns_)
{
	// The derived constructors give the title its text once this base is built.
	title = new UIW_TITLE(full_title.c_str());
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + title + table;
	buttons = {Button(20, 100, 90, "Shrink", SHRINK), Button(130, 100, 90, "&OK", OK_EVENT, BTF_DEFAULT_BUTTON),
		Button(240, 100, 90, "&Cancel", S_CLOSE), Button(350, 100, 90, "&Help", L_HELP)};
	for (HELP_BUTTON *button : buttons)
		*this + button;
	// Sends the same event as the Shrink button; the window tells the two apart by `shrunk`. It is
	// outside the window until the first shrink, so until then the destructor has to free it.
	restore = Button(30, 100, 90, "Restore", SHRINK);
	if (windowManager)
		windowManager->Center(this);
}

PROPERTY_DATABASE_WINDOW::~PROPERTY_DATABASE_WINDOW()
{
	// What shrinking or restoring took out is still the window's.
	for (HELP_BUTTON *button : buttons)
		if (button->parent != this)
			delete button;
	if (restore->parent != this)
		delete restore;
	for (LABEL_PROMPT *head : heads)
		if (head->parent != this)
			delete head;
}

// Heads are made for as many entries as both lists have. They are remembered so that Shrink can
// take them out and Restore can put back the same objects.
void PROPERTY_DATABASE_WINDOW::Set_Heads(const std::vector<std::string> &texts, const std::vector<int> &columns,
	const char *full, const char *short_title)
{
	for (size_t i = 0; i < texts.size() && i < columns.size(); ++i)
	{
		LABEL_PROMPT *head = new LABEL_PROMPT(columns[i], 3, texts[i].c_str());
		heads.push_back(head);
		*this + head;
	}
	full_title = full;
	shrunk_title = short_title;
	title->DataSet(full);
}

// Edges are inclusive: left 20 with width 90 ends at 109. The height carries over as the
// difference between the old edges.
void PROPERTY_DATABASE_WINDOW::Place_Button(HELP_BUTTON *button, int left, int top, int width)
{
	int height = button->relative.bottom - button->relative.top;
	button->relative.left = left;
	button->relative.right = left + width - 1;
	button->relative.top = top;
	button->relative.bottom = top + height;
}

void PROPERTY_DATABASE_WINDOW::Shrink()
{
	title->DataSet(shrunk_title.c_str());
	for (LABEL_PROMPT *head : heads)
		Subtract(head);
	UI_REGION region = relative;
	int height = region.Height(), width = region.Width();
	int screen_lines = display ? display->lines : 768;
	int cell_width = display ? display->cellWidth : UI_DISPLAY::CELL_WIDTH;
	int cell_height = display ? display->cellHeight : UI_DISPLAY::CELL_HEIGHT;
	// The shrunk window goes to the left edge, two text lines below the vertical middle. With 768
	// lines, a height of 200 and cells of 8 by 16, top is 284 + 32 = 316 and bottom 515; a width
	// of 480 less 30 columns makes right 239.
	region.left = 0;
	region.right = width - 1 - shrink_columns * cell_width;
	region.top = (screen_lines - height) / 2 + 2 * cell_height;
	region.bottom = region.top + height - 1;
	for (HELP_BUTTON *button : buttons)
		Subtract(button);
	*this + restore;
	table->Shrink();
	shrunk = 1;
	if (windowManager)
		windowManager->Place(this, region);
}

void PROPERTY_DATABASE_WINDOW::Restore()
{
	title->DataSet(full_title.c_str());
	UI_REGION region = relative;
	// Adds back exactly the width Shrink took off. Left and top stay, so the window grows where it
	// now stands and does not return to its place before shrinking.
	region.right += shrink_columns * (display ? display->cellWidth : UI_DISPLAY::CELL_WIDTH);
	Subtract(restore);
	for (HELP_BUTTON *button : buttons)
		*this + button;
	for (LABEL_PROMPT *head : heads)
		*this + head;
	table->Expand();
	shrunk = 0;
	if (windowManager)
		windowManager->Place(this, region);
}

EVENT_TYPE PROPERTY_DATABASE_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case OK_EVENT:
	{
		// What the fields show is what OK stores: a value a field refuses is refused here too,
		// typed or not.
		if (!table->Values_In_Range())
			return event.type;
		// The conductivities as they were, to tell a K of 0 that is new.
		std::vector<K_PROPERTY> was;
		// Filled in step with `was`, so one index finds a row and its old values. In a storage
		// database both stay empty.
		std::vector<PROPERTY_ROW *> rows;
		for (int i = 1; PROPERTY_ROW *row = table->Row(i); ++i)
			if (row->Record() && dynamic_cast<K_PROPERTY_ROW *>(row))
			{
				rows.push_back(row);
				was.push_back(*row->Record());
			}
		table->Store_All();
		Module_Data_Changed();
		// Pointers into `was` are taken only now that it has stopped growing, since a push_back
		// could move its elements and leave them dangling.
		std::vector<const K_PROPERTY *> now, before;
		for (size_t i = 0; i < rows.size(); ++i)
		{
			now.push_back(rows[i]->Record());
			before.push_back(&was[i]);
		}
		Post_Close();
		Tell_Zero_K(New_Zero_K_Notes(now, before));
		return event.type;
	}
	case SHRINK:
		if (shrunk)
			Restore();
		else
			Shrink();
		return event.type;
	default:
		return MODULE_POPUP_WINDOW::Event(event);
	}
}

// The 0 leaves Ky a field of its own; the import dialog passes 1.
K_PROPERTY_DATABASE_POPUP::K_PROPERTY_DATABASE_POPUP(MODULE *module_, PROPERTY_LIST *list)
	: PROPERTY_DATABASE_WINDOW(module_, new K_PROPERTY_TABLE(list, 0), 460)
{
	MODEL_UNITS *units = Ask(module_, RET_MODEL_UNITS);
	Set_Heads(K_Heads(units), {85, 175, 265}, "K Property Database", "K Properties");
	helpContext = 43;
}

S_DATABASE_WINDOW::S_DATABASE_WINDOW(PROPERTY_LIST *list, MODULE *module_, USER_FUNCTION check)
	: PROPERTY_DATABASE_WINDOW(module_, new S_PROPERTY_TABLE(list, check), 540)
{
	// Both titles are the same, so shrinking does not change the text unless Set_Heads replaces
	// them.
	full_title = shrunk_title = "S Property Database";
	title->DataSet(full_title.c_str());
}

S_PROPERTY_DATABASE_POPUP::S_PROPERTY_DATABASE_POPUP(MODULE *module_, PROPERTY_LIST *list)
	: S_DATABASE_WINDOW(list, module_, Fraction_Field_Check)
{
	MODEL_UNITS *units = Ask(module_, RET_MODEL_UNITS);
	Set_Heads(S_Heads(units), {80, 175, 260, 350}, "S Property Database", "S Properties");
	helpContext = 48;
}

// ---------------------------------------------------------------- import dialogs

PROPERTY_IMPORT_DIALOG::PROPERTY_IMPORT_DIALOG(EVENT_TYPE ok, EVENT_TYPE cancel, PROPERTY_TABLE *table_, int width,
	const char *title)
	: REPLY_DIALOG(width, 125, WOF_MINICELL, ok, cancel), table(table_)
{
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE(title) + table;
	if (windowManager)
		windowManager->Center(this);
}

// The heads are not remembered as in the module databases, because this dialog does not shrink and
// never takes them out.
void PROPERTY_IMPORT_DIALOG::Add_Heads(const std::vector<std::string> &texts, const std::vector<int> &columns)
{
	for (size_t i = 0; i < texts.size() && i < columns.size(); ++i)
		*this + new LABEL_PROMPT(columns[i], 3, texts[i].c_str());
}

// Nothing is written until the whole table has passed, so a 0 leaves the records as they were and
// not half updated.
int PROPERTY_IMPORT_DIALOG::Accept()
{
	if (!table->Values_In_Range())
		return 0;
	table->Store_All();
	return 1;
}

K_PROPERTY_DATABASE_WINDOW::K_PROPERTY_DATABASE_WINDOW(EVENT_TYPE ok, EVENT_TYPE cancel, PROPERTY_LIST *list,
	MODEL_UNITS *units)
	: PROPERTY_IMPORT_DIALOG(ok, cancel, new K_PROPERTY_TABLE(list, 1), 460, "K Property Database")
{
	*this + Button(30, 100, 90, "&OK", OK_EVENT, BTF_DEFAULT_BUTTON) + Button(190, 100, 90, "&Cancel", CANCEL_EVENT) +
		Button(340, 100, 90, "&Help", L_HELP);
	Add_Heads(K_Heads(units), {85, 175, 265});
}

// The null check selects the separate range for specific storage.
S_PROPERTY_DATABASE_WINDOW::S_PROPERTY_DATABASE_WINDOW(EVENT_TYPE ok, EVENT_TYPE cancel, PROPERTY_LIST *list,
	MODEL_UNITS *units)
	: PROPERTY_IMPORT_DIALOG(ok, cancel, new S_PROPERTY_TABLE(list, nullptr), 540, "S Property Database")
{
	*this + Button(68, 100, 90, "&OK", OK_EVENT, BTF_DEFAULT_BUTTON) + Button(226, 100, 90, "&Cancel", CANCEL_EVENT) +
		Button(384, 100, 90, "&Help", L_HELP);
	Add_Heads(S_Heads(units), {85, 185, 270, 365});
}
