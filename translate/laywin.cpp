/*
 * Builds the dialogs for layer types, anisotropy, rewetting, starting heads, print formats and
 * per-layer import files, and the choice of a source of starting values. Each editing dialog fills
 * its controls from the caller's data in the constructor and keeps pointers to them; Store later
 * copies the controls back. Rows are matched to list entries by position, so the list must not
 * change while its dialog is open. The import dialog also borrows a file selection dialog and
 * takes its answer as an event.
 */
#include "translate/laywin.h"

#include "core/valrange.h"

#include "core/numfmt.h"
#include "kit/uiw_button.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_list.h"
#include "kit/uiw_prompt.h"
#include "kit/uiw_scroll.h"
#include "translate/headsrc.h"
#include "widgets/bcontrol.h"
#include "widgets/filesel.h"
#include "widgets/helpbtn.h"
#include "widgets/optgroup.h"
#include "widgets/pumpsch.h"
#include "widgets/tablewin.h"

namespace {

// The buttons act by sending their event to the dialog and do not stay pressed.
const BTF_FLAGS SENDS = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
const WOAF_FLAGS DIALOG_FLAGS = WOAF_NO_SIZE | WOAF_DIALOG_OBJECT;

void Frame(UIW_WINDOW *window, const char *title)
{
	*window + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE(title);
}

// "&OK", the way out without changes and help, on one row.
void Buttons(UIW_WINDOW *window, int column, int row, EVENT_TYPE cancel, const char *help = "&Help")
{
	*window +
		new HELP_BUTTON(column, row, 10, "&OK", SENDS | BTF_DEFAULT_BUTTON, WOF_JUSTIFY_CENTER, nullptr,
	                    BASE_DIALOG::OK_EVENT) +
		new HELP_BUTTON(column + 12, row, 10, "&Cancel", SENDS, WOF_JUSTIFY_CENTER, nullptr, cancel) +
		new HELP_BUTTON(column + 24, row, 10, help, SENDS, WOF_JUSTIFY_CENTER, nullptr, L_HELP);
}

// A row of a table: its cells side by side.
class LINE_ROW : public TABLE_ROW
{
public:
	// The column count comes from the number of cells given, so a caller only has to list them
	// from left to right.
	LINE_ROW(int width, std::vector<UI_WINDOW_OBJECT *> cells)
		: TABLE_ROW(static_cast<int>(cells.size()), 0, 0, width, 1)
	{
		palette = Table_Palette();
		for (UI_WINDOW_OBJECT *cell : cells)
			Add(cell);
	}
};

// The scroll bar goes in before the rows and is a child of the table like them, so code that
// counts rows has to pass over it.
TABLE_WINDOW *Scrolling_Table(int left, int top, int width, int height)
{
	TABLE_WINDOW *table = new TABLE_WINDOW(left, top, width, height);
	table->palette = Table_Palette();
	table->Add(new UIW_SCROLL_BAR(0, 0, 0, 0, SBF_VERTICAL));
	return table;
}

// An integer shown but not entered: the layer number of a row.
INTEGER_FIELD *Layer_Number(int column, int layer)
{
	// Not selectable, so the number stays that of the row's layer, which LAYER_TYPE_WINDOW::Store
	// relies on when it rebuilds its list.
	INTEGER_FIELD *field =
		new INTEGER_FIELD(column, 0, 6, &layer, nullptr, NMF_NO_FLAGS, WOF_BORDER | WOF_NON_SELECTABLE);
	field->palette = Table_Field_Palette();
	return field;
}

const char *const TYPE_TEXTS[4] = {"Type 0 - Confined,Constant S,T", "Type 1 - Unconfined",
                                   "Type 2 - Confined/Unconfined,Variable S,Constant T",
                                   "Type 3 - Confined/Unconfined,Variable S,T"};
// The ring of the layers below the top one.
const int LOWER_TYPES[3] = {3, 2, 0};

OPTION_GROUP *Option_Group(int column, int row, int width, const char *title, std::vector<const char *> texts,
                           int selected, EVENT_TYPE code = 0)
{
	// Two rows more than the number of texts leave room for the frame, and button i sits on row i
	// + 1.
	OPTION_GROUP *group =
		new OPTION_GROUP(column, row, width, static_cast<int>(texts.size()) + 2, title, WNF_AUTO_SELECT);
	for (size_t i = 0; i < texts.size(); ++i)
	{
		// Only a nonzero code makes the buttons send a message; with 0 a choice is simply read
		// later from the group.
		HELP_BUTTON *button = new HELP_BUTTON(1, static_cast<int>(i) + 1, width - 4, texts[i],
		                                      BTF_RADIO_BUTTON | (code ? BTF_SEND_MESSAGE : 0), WOF_NO_FLAGS,
		                                      nullptr, code);
		// The selection counts from 0 here, whereas Get_Selection counts from 1, so callers
		// subtract 1 when they store it. A value outside the list leaves no button marked.
		if (static_cast<int>(i) == selected)
			button->woStatus |= WOS_SELECTED;
		group->Add(button);
	}
	return group;
}

} // namespace

// ---------------------------------------------------------------- layer types

int LAYER_TYPE_WINDOW::Type_Of(int layer, int position)
{
	// The top layer's ring runs 3, 2, 1, 0, so position and type add up to 3: position 2 is type
	// 1.
	if (layer == 1)
		return 3 - position;
	// Below the top the ring is 3, 2, 0, so position 2 is type 0 there. A position off the ring
	// falls back to type 3.
	return position >= 0 && position < 3 ? LOWER_TYPES[position] : 3;
}

int LAYER_TYPE_WINDOW::Position_Of(int layer, int type)
{
	// The inverse of Type_Of for the top layer; a type outside 0 to 3 shows as position 0, which
	// is type 3.
	if (layer == 1)
		return type >= 0 && type <= 3 ? 3 - type : 0;
	for (int i = 0; i < 3; ++i)
		if (LOWER_TYPES[i] == type)
			return i;
	return 0; // unconfined below the top layer shows as type 3
}

LAYER_TYPE_WINDOW::LAYER_TYPE_WINDOW(int left, int top, LAYER_TYPE_LIST *types_)
	: BASE_DIALOG(left, top, 60, 16, WOF_BORDER, DIALOG_FLAGS), types(types_)
{
	Frame(this, "Layer Type Window");
	*this + new UIW_PROMPT(2, 0, "Layer #") + new UIW_PROMPT(14, 0, "Layer type") +
		new UIW_PROMPT(30, 0, "Click on layer type to change");
	TABLE_WINDOW *table = Scrolling_Table(1, 1, 56, 10);
	for (LAYER_TYPE_ENTRY *entry = types->First(); entry; entry = types->Next())
	{
		INTEGER_FIELD *number = Layer_Number(1, entry->layer);
		// The button is made with type 3 as its first text, and the choices added next follow in
		// the order of the ring. That order has to agree with Type_Of and Position_Of, or the text
		// shown and the type stored would differ.
		CYCLE_BUTTON *button = new CYCLE_BUTTON(9, 0, 44, TYPE_TEXTS[3], SENDS, WOF_JUSTIFY_CENTER, LAYER_TYPE_STEPPED);
		if (entry->layer == 1)
			for (int type : {2, 1, 0})
				button->Add_Choice(TYPE_TEXTS[type]);
		else
			for (int type : {2, 0})
				button->Add_Choice(TYPE_TEXTS[type]);
		// Set only after all choices are in, since the position refers to the complete ring.
		button->Set_Choice(Position_Of(entry->layer, entry->type));
		numbers.push_back(number);
		buttons.push_back(button);
		table->Add(new LINE_ROW(54, {number, button}));
	}
	Add(table);
	Buttons(this, 12, 13, S_CLOSE, "Help");
	if (windowManager)
		windowManager->Center(this);
}

EVENT_TYPE LAYER_TYPE_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	// The button has already moved to its next text and the type is read in Store, so the step
	// needs no work here and is not passed to the base dialog.
	case LAYER_TYPE_STEPPED:
		return event.type;
	default:
		return BASE_DIALOG::Event(event);
	}
}

void LAYER_TYPE_WINDOW::Store()
{
	// The list is rebuilt from the controls alone. The layer number is read back from its field
	// because the old entries have been cleared by then. A type 1 below the top layer, shown as
	// type 3, is stored as 3.
	types->Clear();
	for (size_t i = 0; i < buttons.size(); ++i)
	{
		int layer = numbers[i]->Get_Value();
		types->Add(new LAYER_TYPE_ENTRY{Type_Of(layer, buttons[i]->Choice_Index()), layer});
	}
}

// ---------------------------------------------------------------- anisotropy

ANISOTROPY_WINDOW::ANISOTROPY_WINDOW(std::vector<double> *trpy_, REWETTING_SETTINGS *settings_)
	: BASE_DIALOG(5, 5, 40, 19, WOF_BORDER, DIALOG_FLAGS), trpy(trpy_), settings(settings_)
{
	Frame(this, "Anisotropy Factor");
	// The block-centred flow file holds one factor per layer: the per-cell form is shown but
	// cannot be chosen, and a project that holds it is offered the one the engine reads.
	group = Option_Group(2, 0, 34, "", {"Anisotropy by layer", "Anisotropy as specified"}, 0, ANISOTROPY_CHOSEN);
	// The last button of the group is the per-cell form.
	if (UI_WINDOW_OBJECT *specified = group->Last())
		specified->woFlags |= WOF_NON_SELECTABLE;
	Add(group);
	*this + new UIW_PROMPT(3, 4, "Layer #") + new UIW_PROMPT(14, 4, "Ty/Tx Factor");
	TABLE_WINDOW *table = Scrolling_Table(2, 5, 34, 10);
	for (size_t i = 0; i < trpy->size(); ++i)
	{
		// The field is given a local copy and not the vector's element, so the caller's factor
		// changes only in Store.
		double factor = (*trpy)[i];
		REAL_FIELD *field = new REAL_FIELD(12, 0, 12, &factor, Value_Range(ANISOTROPY_RANGE).text);
		field->palette = Table_Field_Palette();
		fields.push_back(field);
		table->Add(new LINE_ROW(30, {new UIW_PROMPT(2, 0, Gv_Format("%d", static_cast<int>(i) + 1).c_str()), field}));
	}
	Add(table);
	Buttons(this, 2, 16, S_CLOSE);
	// Needs both the group and the complete list of fields, so it runs after the table has been
	// filled.
	Enable_Fields();
	if (windowManager)
		windowManager->Center(this);
}

int ANISOTROPY_WINDOW::By_Layer() const
{
	// Get_Selection counts from 1, so 1 is the first button, the form by layer.
	return group->Get_Selection() == 1;
}

void ANISOTROPY_WINDOW::Enable_Fields()
{
	for (REAL_FIELD *field : fields)
	{
		if (By_Layer())
			field->woFlags &= ~WOF_NON_SELECTABLE;
		else
			field->woFlags |= WOF_NON_SELECTABLE;
		// Changing the flag bits alone does not tell the field about it; this call makes it take
		// up the new state.
		field->Information(I_CHANGED_FLAGS, nullptr);
	}
}

EVENT_TYPE ANISOTROPY_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case ANISOTROPY_CHOSEN:
		Enable_Fields();
		return event.type;
	default:
		return BASE_DIALOG::Event(event);
	}
}

void ANISOTROPY_WINDOW::Store()
{
	// Bounded by both sizes, so a vector that has become shorter since the dialog opened is not
	// written past its end.
	for (size_t i = 0; i < fields.size() && i < trpy->size(); ++i)
		(*trpy)[i] = fields[i]->Get_Value();
	// The stored mode is 0 for factors by layer and 1 for the per-cell form.
	settings->anisotropy_mode = By_Layer() ? 0 : 1;
}

// ---------------------------------------------------------------- rewetting

void REWETTING_OPTIONS_WINDOW::Reset_Out_Of_Range(REWETTING_SETTINGS &settings)
{
	// Each value is tested on its own, so one value out of range does not disturb the other two.
	// The fallbacks are 1 for the interval, 1.0 for the factor and 0.1 for the threshold.
	if (!Value_Range(WETTING_INTERVAL_RANGE).Holds(settings.wetting_interval))
		settings.wetting_interval = 1;
	if (!Value_Range(WETTING_FACTOR_RANGE).Holds(settings.wetting_factor))
		settings.wetting_factor = 1.0;
	if (!Value_Range(WETTING_THRESHOLD_RANGE).Holds(settings.wetting_threshold))
		settings.wetting_threshold = 0.1;
}

REWETTING_OPTIONS_WINDOW::REWETTING_OPTIONS_WINDOW(REWETTING_SETTINGS *settings_)
	: BASE_DIALOG(5, 5, 56, 17, WOF_BORDER, DIALOG_FLAGS), settings(settings_)
{
	// Runs before the fields are made, so that they open with values inside their ranges. It
	// changes the caller's settings at once, without waiting for OK.
	Reset_Out_Of_Range(*settings);
	Frame(this, "Rewetting Options");
	active = new HELP_BUTTON(2, 0, 30, "Activate cell wetting", BTF_CHECK_BOX, WOF_NO_FLAGS, nullptr, 0);
	if (settings->wetting_active)
		active->woStatus |= WOS_SELECTED;
	interval = new INTEGER_FIELD(30, 1, 12, &settings->wetting_interval, Value_Range(WETTING_INTERVAL_RANGE).text);
	factor = new REAL_FIELD(30, 2, 12, &settings->wetting_factor, Value_Range(WETTING_FACTOR_RANGE).text);
	threshold = new REAL_FIELD(30, 3, 12, &settings->wetting_threshold, Value_Range(WETTING_THRESHOLD_RANGE).text);
	// The stored setting serves directly as the button index: 0 marks cells from below, 1 marks
	// sides and below.
	sides = Option_Group(2, 5, 50, "Cell Wetting  ", {"Only wet cells from cells below", "Wet cells from sides and below"},
	                     settings->wet_from_sides);
	option = Option_Group(2, 9, 50, "Rewet Option  ",
	                      {"Rewet using Re-wetting Factor", "Rewet using Re-wetting Threshold"}, settings->rewet_option);
	*this + active + new UIW_PROMPT(2, 1, "Cell wetting interval") + interval +
		new UIW_PROMPT(2, 2, "Cell wetting factor") + factor + new UIW_PROMPT(2, 3, "Wet/dry threshold") + threshold +
		sides + option;
	Buttons(this, 10, 14, S_CLOSE);
	if (windowManager)
		windowManager->Center(this);
}

void REWETTING_OPTIONS_WINDOW::Store()
{
	settings->wetting_active = (active->woStatus & WOS_SELECTED) ? 1 : 0;
	settings->wetting_factor = factor->Get_Value();
	settings->wetting_interval = interval->Get_Value();
	settings->wetting_threshold = threshold->Get_Value();
	// Turns the group's count from 1 back into the stored 0 or 1; the same holds for the rewet
	// option.
	settings->wet_from_sides = sides->Get_Selection() - 1;
	settings->rewet_option = option->Get_Selection() - 1;
}

// ---------------------------------------------------------------- starting heads

INITIAL_HEAD_LAYER_WINDOW::INITIAL_HEAD_LAYER_WINDOW(LAYER_HEAD_LIST *heads_)
	: BASE_DIALOG(5, 5, 40, 16, WOF_BORDER, DIALOG_FLAGS), heads(heads_)
{
	Frame(this, "Initial Head by Layer");
	*this + new UIW_PROMPT(3, 0, "Layer #") + new UIW_PROMPT(14, 0, "Head");
	TABLE_WINDOW *table = Scrolling_Table(2, 1, 34, 10);
	for (LAYER_HEAD_ENTRY *entry = heads->First(); entry; entry = heads->Next())
	{
		// A local copy again, so the entry keeps its head until Store.
		double head = entry->head;
		REAL_FIELD *field = new REAL_FIELD(12, 0, 14, &head, Value_Range(ELEVATION_RANGE).text);
		field->palette = Table_Field_Palette();
		fields.push_back(field);
		table->Add(new LINE_ROW(30, {Layer_Number(1, entry->layer), field}));
	}
	Add(table);
	Buttons(this, 2, 12, S_CLOSE, "Help");
	if (windowManager)
		windowManager->Center(this);
}

void INITIAL_HEAD_LAYER_WINDOW::Store()
{
	size_t i = 0;
	// Fields and entries are paired by order, the same order in which the constructor walked the
	// list. The walk ends with the shorter of the two.
	for (LAYER_HEAD_ENTRY *entry = heads->First(); entry && i < fields.size(); entry = heads->Next(), ++i)
		entry->head = fields[i]->Get_Value();
}

// ---------------------------------------------------------------- print formats

const char *LIST_FILE_OPTIONS_WINDOW::Format_Text(int code)
{
	// The table starts with code -1, so a code is looked up one place further on: code 4 is
	// texts[5], "15F7.2". Codes 0 and 12 share the text "10G11.4", so the text alone does not
	// identify a code. Anything outside -1 to 12 gives an empty text.
	static const char *const texts[14] = {"Don't Print", "10G11.4", "11G10.3", "9G13.6", "15F7.1",
	                                      "15F7.2",      "15F7.3",  "15F7.4",  "20F5.0", "20F5.1",
	                                      "20F5.2",      "20F5.3",  "20F5.4",  "10G11.4"};
	return code >= -1 && code <= 12 ? texts[code + 1] : "";
}

LIST_FILE_OPTIONS_WINDOW::LIST_FILE_OPTIONS_WINDOW(int *codes_)
	: BASE_DIALOG(27, 10, 52, 10, WOF_BORDER, DIALOG_FLAGS), codes(codes_)
{
	Frame(this, "List file print options");
	static const char *const prompts[6] = {"Basic Package Format",    "BCF-2 Format",       "Recharge Package Format",
	                                       "Evap. Package Format",    "Head Output Format", "Drawdown Output Format"};
	for (int i = 0; i < 6; ++i)
	{
		// Two combos to a row, each with its prompt on the line above. For i = 3 the column is 27
		// and the row is 2, so the combo itself is on row 3.
		int column = i % 2 ? 27 : 3, row = 2 * (i / 2);
		combos[i] = new UIW_COMBO_BOX(column, row + 1, 22, 6);
		// The array formats may be left unprinted; heads and drawdowns are always printed.
		for (int code = i < 4 ? -1 : 0; code <= 12; ++code)
		{
			UIW_BUTTON *item = new UIW_BUTTON(0, 0, 20, Format_Text(code), BTF_NO_3D, WOF_NO_FLAGS);
			// The code travels with the entry, and Store reads it from there. The position in the
			// list would not do, as the first four lists start at -1 and the last two at 0.
			item->value = code;
			combos[i]->Add(item);
			if (code == codes[i])
			{
				// Marks the entry and also sets the text shown. A code that matches no entry
				// leaves the combo without a current one.
				combos[i]->Set_Current(item);
				combos[i]->DataSet(Format_Text(code));
			}
		}
		*this + new UIW_PROMPT(column, row, prompts[i]) + combos[i];
	}
	Buttons(this, 8, 7, CANCEL_EVENT);
}

void LIST_FILE_OPTIONS_WINDOW::Store()
{
	for (int i = 0; i < 6; ++i)
		if (UI_WINDOW_OBJECT *item = combos[i]->Current())
			codes[i] = item->value;
}

// ---------------------------------------------------------------- source of starting values

namespace {

// Pairs a source's bit in the masks with the event that is sent when it is chosen.
struct SOURCE_OPTION
{
	int bit;
	EVENT_TYPE code;
};
// In the order shown.
const SOURCE_OPTION SOURCE_OPTIONS[5] = {{1, 12092}, {16, 29470}, {2, 12093}, {4, 12086}, {8, 12094}};

const char *Source_Text(int kind, int bit)
{
	switch (bit)
	{
	case 1:
		return "Constant By Layer";
	case 16:
		return "Use Specified Concentrations";
	case 2:
		return "Import From Surfer .grd File";
	case 4:
		return "Import From ASCII File";
	// Reached for bit 8, the one option whose wording depends on the kind: kind 1 is heads, kind 2
	// concentrations.
	default:
		return kind == 1 ? "Previous Gravelon Run" : "Previous MT3D Run";
	}
}

const char *Source_Title(int kind)
{
	return kind == 1 ? "Initial Head Options" : kind == 2 ? "Initial Concentration Options" : "Unknown Initial Type";
}

} // namespace

std::vector<CHOICE_DIALOG::CHOICE> INITIAL_SOURCE_WINDOW::Choices(int kind, int bits)
{
	std::vector<CHOICE> choices;
	// An unknown kind offers nothing, whatever its bits.
	if (kind != 1 && kind != 2)
		return choices;
	// The table sets the order, not the value of the bits: with bits 18 the entry for 16 comes
	// before the one for 2.
	for (const SOURCE_OPTION &option : SOURCE_OPTIONS)
		if (bits & option.bit)
			choices.push_back(CHOICE{Source_Text(kind, option.bit), option.code});
	return choices;
}

EVENT_TYPE INITIAL_SOURCE_WINDOW::Preselected(int kind, int bits, int preselection)
{
	if (kind != 1 && kind != 2)
		return 0;
	// When several bits are set, the first in this order wins, and only if it is also offered.
	// With bits and preselection both 6, bit 4 is tried before bit 2 and 12086 is returned. A
	// result of 0 means that nothing is preselected.
	for (int bit : {1, 4, 2, 8, 16})
		if (preselection & bit & bits)
			for (const SOURCE_OPTION &option : SOURCE_OPTIONS)
				if (option.bit == bit)
					return option.code;
	return 0;
}

INITIAL_SOURCE_WINDOW::INITIAL_SOURCE_WINDOW(int kind, UI_HELP_CONTEXT help, int bits, int preselection)
	: CHOICE_DIALOG(Source_Title(kind), "", 40, Choices(kind, bits), Preselected(kind, bits, preselection), 1, 0, help)
{
}

// ---------------------------------------------------------------- per-layer import files

IMPORT_FILE_WINDOW::IMPORT_FILE_WINDOW(int surfer_, IMPORT_FILE_LIST *list_, MODEL_DOMAIN *domain_,
                                       FILE_SELECTION_DIALOG *files_, const char *title, const char *prompt,
                                       EVENT_TYPE reply_)
	: BASE_DIALOG(5, 5, 70, 18, WOF_BORDER, DIALOG_FLAGS), surfer(surfer_), list(list_), domain(domain_),
	  files(files_), reply(reply_)
{
	Frame(this, title);
	*this + new UIW_PROMPT(2, 0, prompt) + new UIW_PROMPT(2, 1, "nearest sample points to use for the interpolation.") +
		new UIW_PROMPT(2, 3, "Layer #") + new UIW_PROMPT(12, 3, surfer ? "GRD Filename" : "ASCII Filename") +
		new UIW_PROMPT(54, 3, "# Nearest");
	table = Scrolling_Table(1, 4, 66, 9);
	for (IMPORT_FILE_ENTRY *entry = list->First(); entry; entry = list->Next())
	{
		// The whole path, however long: a cut one would name another file.
		HELP_STRING *name = new HELP_STRING(9, 0, 42, entry->file_name.c_str(), -1);
		name->palette = Table_Field_Palette();
		// Name and count are both shown from the entry, but edits stay in the controls until
		// Store.
		int count = entry->nearest;
		INTEGER_FIELD *field = new INTEGER_FIELD(52, 0, 10, &count, "1..");
		field->palette = Table_Field_Palette();
		names.push_back(name);
		nearest.push_back(field);
		table->Add(new LINE_ROW(64, {Layer_Number(1, entry->layer), name, field}));
	}
	Add(table);
	Buttons(this, 2, 14, S_CLOSE, "Help");
	*this + new HELP_BUTTON(40, 14, 18, "C&hoose File...", SENDS, WOF_JUSTIFY_CENTER, nullptr, CHOOSE_IMPORT_FILE);
	if (windowManager)
		windowManager->Center(this);
}

// Counts the table's window children from 1, leaving out the scroll bar, until it meets the
// current one. It gives 0 when no row is current, and callers have to test for that.
int IMPORT_FILE_WINDOW::Focused_Row() const
{
	int row = 1;
	for (UI_WINDOW_OBJECT *object = table->First(); object; object = object->Next())
		if (object->Inherited(ID_WINDOW) && std::string(object->ClassName()) != "UIW_SCROLL_BAR")
		{
			if (object == table->Current())
				return row;
			++row;
		}
	return 0;
}

void IMPORT_FILE_WINDOW::Choose_File()
{
	// The file dialog is shared with the caller, so it is not added a second time while it is on
	// the screen.
	if (!files || !windowManager || windowManager->Is_Shown(files))
		return;
	files->Set_Title(surfer ? "Choose GRD File" : "Choose ASCII File");
	files->Restore_Directory();
	// Types left by an earlier use are removed first, so that only those fitting this kind of file
	// are offered.
	files->Clear_Types();
	if (surfer)
		files->Add_Type("*.grd");
	else
		for (const char *type : {"*.asc", "*.txt", "*.xyz"})
			files->Add_Type(type);
	files->Select_Type(surfer ? "*.grd" : "*.asc");
	files->replyEvent = reply;
	// The cancel event is the one that Event answers by ending the wait for a file.
	files->Set_Cancel_Event(-7);
	// Marks the coming reply as the answer to this request; Event passes on a reply that comes
	// while it is 0.
	choosing = 1;
	windowManager->Add(files);
}

void IMPORT_FILE_WINDOW::File_Chosen()
{
	// Cleared before the file is checked, so a refused file also ends the request and the user has
	// to ask again.
	choosing = 0;
	std::string path = files->File_Name();
	// The check depends on the domain, so without one no file is accepted.
	std::string fault = domain ? Import_File_Fault(surfer, path, *domain) : "Not a valid ASCII File";
	if (!fault.empty())
	{
		if (windowManager)
			windowManager->Add(new WARNING_WINDOW(5, 5, fault.c_str()));
		return;
	}
	// The path goes into the row that is current now, and only into its field; the list receives
	// it in Store. With no current row the path is dropped.
	if (int row = Focused_Row())
		Name_Field(row)->DataSet(path.c_str());
}

EVENT_TYPE IMPORT_FILE_WINDOW::Event(const UI_EVENT &event)
{
	// Tested before the switch because the reply code is given at construction and so cannot be a
	// case label.
	if (event.type == reply && choosing)
	{
		File_Chosen();
		return event.type;
	}
	switch (event.type)
	{
	case CHOOSE_IMPORT_FILE:
		Choose_File();
		return event.type;
	// Cancelling the file dialog only ends the wait; the row's name stays as it was.
	case -7:
		choosing = 0;
		return event.type;
	default:
		return BASE_DIALOG::Event(event);
	}
}

void IMPORT_FILE_WINDOW::Store()
{
	size_t i = 0;
	// Rows and entries are paired by position, as they were when the table was built, and nothing
	// is added or removed. Names typed by hand are stored as they stand, because only files picked
	// through the file dialog are checked here.
	for (IMPORT_FILE_ENTRY *entry = list->First(); entry && i < names.size(); entry = list->Next(), ++i)
	{
		entry->file_name = names[i]->DataGet();
		entry->nearest = nearest[i]->Get_Value();
	}
}
