/*
 * Lets the user complete the layer elevations of an imported model and returns them in the model's
 * order. Propose_Elevations first fills the open surfaces, then each layer becomes a row whose
 * fields are opened or locked by a two-bit mask. Elevation_Rule sends every changed value to the
 * window's checks, and a bottom that is taken is copied into the top of the row below, since both
 * are one surface. Entry checks look only at the nearest values; Stack_Valid judges the whole
 * stack before it is stored. Values travel from the fields to the row data and from there to the
 * record, which Store turns upside down.
 */
#include "grid/cube_elv.h"

#include "core/valrange.h"

#include "core/cube_def.h"
#include "core/gvassert.h"
#include "core/numfmt.h"
#include "kit/ui_hlp.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_prompt.h"
#include "kit/uiw_scroll.h"
#include "widgets/bcontrol.h"
#include "widgets/helpbtn.h"

#include <algorithm>

namespace {

const double HIGHEST = 9999999.0;

// The user function of the elevation fields: a value entered is checked against its
// neighbours, and one that is refused gives way to the field's last value.
EVENT_TYPE Elevation_Rule(UI_WINDOW_OBJECT *object, UI_EVENT &, EVENT_TYPE ccode)
{
	// A field that does not stand in a row of this window is left unchecked.
	ELEVATION_ROW *row = dynamic_cast<ELEVATION_ROW *>(object ? object->parent : nullptr);
	IMPORT_ELEVATIONS_WINDOW *window = row ? dynamic_cast<IMPORT_ELEVATIONS_WINDOW *>(row->Root()) : nullptr;
	if (!row || !window)
		return 0;
	REAL_FIELD *field = static_cast<REAL_FIELD *>(object);
	if (ccode == S_CURRENT)
	{
		// The row has one kept value for both its fields. That works because it is taken afresh
		// whenever one of them becomes current.
		row->kept = field->Get_Value();
		return 0;
	}
	if (ccode != S_NON_CURRENT && ccode != L_SELECT)
		return 0;
	// An unchanged value is not checked, so moving through the fields brings up no refusal for
	// values the user did not enter.
	if (field->Get_Value() == row->kept)
		return 0;
	int taken = field == row->bot_elevation ? window->Bottom_Entered(row) : window->Top_Entered(row);
	if (taken)
	{
		// The accepted value becomes the one to go back to, as L_SELECT can be followed by another
		// entry in the same field.
		row->kept = field->Get_Value();
		return 0;
	}
	field->Set_Value(row->kept);
	return -1;
}

INTEGER_FIELD *Shown_Number(int left, int value)
{
	return new INTEGER_FIELD(left, 0, 4, &value, nullptr, NMF_NO_FLAGS, WOF_BORDER | WOF_VIEW_ONLY | WOF_NON_SELECTABLE);
}

// Both flags change together: a locked field can be neither edited nor selected.
void Open_Field(REAL_FIELD *field, int open)
{
	if (open)
		field->woFlags &= ~(WOF_VIEW_ONLY | WOF_NON_SELECTABLE);
	else
		field->woFlags |= WOF_VIEW_ONLY | WOF_NON_SELECTABLE;
}

void Refuse(const std::string &message)
{
	// Without an error system the message is dropped, but the caller's refusal still stands.
	if (UI_WINDOW_OBJECT::errorSystem)
		UI_WINDOW_OBJECT::errorSystem->Report_Error(UI_WINDOW_OBJECT::windowManager, 0, message.c_str(), "Warning");
}

} // namespace

void Propose_Elevations(const std::vector<int> &flags, std::vector<double> &elevations)
{
	// The shorter vector sets the limit, so neither is read past its end. With fewer than two
	// entries nothing is out of order and the elevations stay untouched.
	const int entries = static_cast<int>(std::min(flags.size(), elevations.size()));
	int valid = 1;
	for (int k = 0; k + 1 < entries; ++k)
		valid = valid && elevations[k] > elevations[k + 1];
	if (valid)
		return;
	// Goes by the flags alone, so a surface filled in by an earlier turn of the loop still counts
	// as open and never serves as a bound or as a source of thickness.
	auto given = [&](int k) { return k >= 0 && k < entries && !flags[k]; };
	for (int first = 0; first < entries;)
	{
		if (given(first))
		{
			++first;
			continue;
		}
		// first to last is a run of neighbouring open surfaces, which is filled as a whole.
		int last = first;
		while (last + 1 < entries && !given(last + 1))
			++last;
		// The thickness of the nearest layer (entries t, t + 1) with both surfaces given.
		double thickness = 1.0;
		// Searches outwards on both sides at once; at equal distance the layer above wins because
		// it is tried first. Distance 0 finds nothing, as its pairs include an open surface of the
		// run itself. With surfaces 100 and 90 given above two open ones the thickness is 10, and
		// they become 80 and 70.
		for (int distance = 0; distance <= entries; ++distance)
		{
			int found = 0;
			for (int t : {first - 1 - distance, last + distance})
				if (!found && given(t) && given(t + 1) && elevations[t] > elevations[t + 1])
				{
					thickness = elevations[t] - elevations[t + 1];
					found = 1;
				}
			if (found)
				break;
		}
		// Four cases follow. Between given surfaces 100 and 40, two open ones are spaced evenly at
		// 80 and 60. With a bound on one side only, filling starts next to it, because each value
		// builds on the one before; hence the downward count of k when the bound is below. With
		// nothing given, four surfaces become 3, 2, 1 and 0.
		int above = first - 1, below = last + 1;
		if (given(above) && given(below) && elevations[above] > elevations[below])
			for (int k = first; k <= last; ++k)
				elevations[k] = elevations[above] -
					(elevations[above] - elevations[below]) * (k - above) / static_cast<double>(below - above);
		else if (given(above))
			for (int k = first; k <= last; ++k)
				elevations[k] = elevations[k - 1] - thickness;
		else if (given(below))
			for (int k = last; k >= first; --k)
				elevations[k] = elevations[k + 1] + thickness;
		else
			for (int k = first; k <= last; ++k)
				elevations[k] = (entries - 1 - k) * thickness;
		first = last + 1;
	}
}

const char *const IMPORT_ELEVATIONS_WINDOW::HELP_LINES[2] = {"For a confined layer only K times",
	"thickness counts: any thickness will do."};

// ---------------------------------------------------------------- a row

ELEVATION_ROW::ELEVATION_ROW(ELEVATION_DATA *data_)
	: TABLE_ROW(4, 0, 0, 36, 1, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_NO_MOVE), data(data_)
{
	// The mask has bit 1 for the top and bit 2 for the bottom, so 3 is its largest value.
	GV_ASSERT(data->top >= 0 && data->top <= 3);
	GV_ASSERT(data->layer >= 1 && data->layer <= 80);
	const char *range = Value_Range(ELEVATION_RANGE).text;
	top_elevation = new REAL_FIELD(12, 0, 10, &data->top_elevation, range, NMF_NO_FLAGS, WOF_BORDER | WOF_AUTO_CLEAR,
		Elevation_Rule);
	bot_elevation = new REAL_FIELD(23, 0, 10, &data->bottom_elevation, range, NMF_NO_FLAGS,
		WOF_BORDER | WOF_AUTO_CLEAR, Elevation_Rule);
	Open_Field(top_elevation, Top_Editable());
	Open_Field(bot_elevation, Bottom_Editable());
	Add(Shown_Number(1, data->layer));
	Add(Shown_Number(6, data->type));
	Add(top_elevation);
	Add(bot_elevation);
}

// Reads the field, not the row data, which stays as it was until Store. Checks that compare rows
// therefore see what is on the screen.
double ELEVATION_ROW::Top() const
{
	return top_elevation->Get_Value();
}

double ELEVATION_ROW::Bottom() const
{
	return bot_elevation->Get_Value();
}

// Sets the value without running Elevation_Rule's checks; a field not yet shown needs no
// redisplay.
void ELEVATION_ROW::Set_Top(double value)
{
	top_elevation->Set_Value(value);
	if (top_elevation->Is_Shown())
		top_elevation->Redisplay();
}

void ELEVATION_ROW::Store()
{
	data->top_elevation = Top();
	data->bottom_elevation = Bottom();
}

// ---------------------------------------------------------------- the dialog

IMPORT_ELEVATIONS_WINDOW::IMPORT_ELEVATIONS_WINDOW(BCF_LAYER_DATA *record_, const char *length_unit, EVENT_TYPE ok_,
	EVENT_TYPE cancel_)
	: BASE_DIALOG(10, 3, 45, 19, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT), record(record_), ok(ok_),
	  cancel(cancel_)
{
	// The proposal is written into the reader's record itself, so it stays there even when the
	// dialog is cancelled.
	GV_ASSERT(record != NULL);
	// What the dialog shows is a stack the user can confirm as it stands.
	Propose_Elevations(record->flags, record->elevations);
	std::string unit = Gv_Format("Elev. [%s]", length_unit ? length_unit : "");
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Import Model Elevations") +
		new UIW_PROMPT(3, 1, "Layer") + new UIW_PROMPT(8, 1, "Layer") + new UIW_PROMPT(8, 2, "type ") +
		new UIW_PROMPT(15, 1, "Top") + new UIW_PROMPT(15, 2, unit.c_str()) + new UIW_PROMPT(26, 1, "Bottom") +
		new UIW_PROMPT(26, 2, unit.c_str());
	TABLE_WINDOW *table = new TABLE_WINDOW(2, 3, 39, 9);
	table->Add(new UIW_SCROLL_BAR(0, 0, 0, 0, SBF_VERTICAL));
	const int NL = record->NL;
	for (int t = 0; t < NL; ++t)
	{
		ELEVATION_DATA *layer = new ELEVATION_DATA;
		layer->layer = t + 1;
		layer->type = record->types[t];
		layer->top_elevation = record->elevations[t];
		// An inner surface appears twice, as this bottom and as the next row's top: elevations
		// 100, 60, 20 give the rows 100/60 and 60/20.
		layer->bottom_elevation = record->elevations[t + 1];
		// Only the top of the first layer can be opened; a bottom is open unless the
		// layer below (of type 2 or 3) gives it, and the last layer's only for types 0 and 2.
		if (record->flags[t] && t == 0)
			layer->top += 1;
		// With every flag set, layer types 1 and 0 give the first row mask 3 and the second mask
		// 2. With types 1 and 3 the first row keeps only its top open, mask 1, and the second is
		// locked.
		if (record->flags[t + 1] &&
			((t + 1 < NL && record->types[t + 1] != 2 && record->types[t + 1] != 3) ||
				(t + 1 == NL && (layer->type == 0 || layer->type == 2))))
			layer->top += 2;
		ELEVATION_ROW *row = new ELEVATION_ROW(layer);
		data.emplace_back(layer);
		rows.push_back(row);
		table->Add(row);
	}
	*this + table + new UIW_PROMPT(2, 12, HELP_LINES[0]) + new UIW_PROMPT(2, 13, HELP_LINES[1]) +
		new HELP_BUTTON(3, 15, 10, "&OK", BTF_NO_TOGGLE | BTF_SEND_MESSAGE | BTF_DEFAULT_BUTTON, WOF_JUSTIFY_CENTER,
			nullptr, OK_EVENT) +
		new HELP_BUTTON(17, 15, 10, "&Cancel", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr,
			CANCEL_EVENT) +
		new HELP_BUTTON(31, 15, 10, "Help", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, L_HELP);
	if (windowManager)
		windowManager->Center(this);
}

IMPORT_ELEVATIONS_WINDOW::~IMPORT_ELEVATIONS_WINDOW()
{
}

// Tests the value against this row's own top, not against the bottom of the layer below. In a
// stack 100/60 and 60/20 a first bottom of 10 is taken and leaves the second row at 10/20, so the
// user can work downwards; Stack_Valid refuses the stack until that bottom is lowered too.
int IMPORT_ELEVATIONS_WINDOW::Bottom_Entered(ELEVATION_ROW *row)
{
	int t = row->data->layer - 1;
	double value = row->Bottom();
	if (value >= row->Top() || value > HIGHEST)
	{
		Refuse(Gv_Format("The bottom of layer %d must lie below its top and below 9999999.", t + 1));
		return 0;
	}
	ELEVATION_ROW *below = Row(t + 1), *above = Row(t - 1);
	if (!below && above && value > above->Top())
	{
		Refuse(Gv_Format("The bottom of layer %d must not lie above the top of layer %d.", t + 1, t));
		return 0;
	}
	// The bottom of a layer is the top of the layer below.
	if (below)
		below->Set_Top(value);
	return 1;
}

// Refuses only when the bottom is locked. With an open bottom the user can still lower that one,
// and Stack_Valid has the last word.
int IMPORT_ELEVATIONS_WINDOW::Top_Entered(ELEVATION_ROW *row)
{
	if (!row->Bottom_Editable() && row->Top() < row->Bottom())
	{
		Refuse(Gv_Format("The top of layer %d must not lie below its bottom.", row->data->layer));
		return 0;
	}
	return 1;
}

int IMPORT_ELEVATIONS_WINDOW::Stack_Valid()
{
	for (ELEVATION_ROW *row : rows)
		if (!(row->Bottom() < row->Top()))
		{
			Refuse(Gv_Format("The bottom of layer %d must lie below its top.", row->data->layer));
			return 0;
		}
	return 1;
}

void IMPORT_ELEVATIONS_WINDOW::Store()
{
	// The rows go first, because the loop below reads the row data and not the fields.
	for (ELEVATION_ROW *row : rows)
		row->Store();
	// From the bottom: the deepest layer's bottom first, the first layer's top last.
	const int NL = record->NL;
	// For three layers, entry 0 is the bottom of layer 3, entry 2 the bottom of layer 1 and entry
	// 3 the top of layer 1. Types and flags keep their order from the top.
	for (int i = 0; i < NL; ++i)
		record->elevations[i] = data[NL - 1 - i]->bottom_elevation;
	record->elevations[NL] = data[0]->top_elevation;
}

UIW_WINDOW *Make_Import_Elevations_Window(BCF_LAYER_DATA *record, const char *length_unit, EVENT_TYPE ok,
	EVENT_TYPE cancel)
{
	const int NL = record ? record->NL : 0;
	// The constructor indexes types up to NL - 1 and flags and elevations up to NL without further
	// tests, so the sizes are settled here. A null record counts as NL 0 and leads to the warning.
	if (record && NL >= 1 && NL <= MAX_LAYERS && static_cast<int>(record->types.size()) == NL &&
		static_cast<int>(record->flags.size()) == NL + 1 && static_cast<int>(record->elevations.size()) == NL + 1)
		return new IMPORT_ELEVATIONS_WINDOW(record, length_unit, ok, cancel);
	// The import cannot go on: the model could not hold these layers.
	Post_Event(cancel);
	std::string message = NL > MAX_LAYERS
		? Gv_Format("The imported model has %d layers; a model can hold at most %d.", NL, MAX_LAYERS)
		: std::string("The imported model's layer elevations are incomplete.");
	return new WARNING_WINDOW(5, 5, message.c_str());
}
