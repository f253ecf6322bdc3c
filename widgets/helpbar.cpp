/*
 * Runs the program's hint bar, which shows either one line of text or two prompts with progress
 * bars, and looks up the hint and help topic that belong to an object. The free functions reach
 * the bar through a pointer that the HELP_BAR constructor sets and its destructor clears; with no
 * bar, the hint and progress calls do nothing. A mode change is written to hint_bar_mode first,
 * then an S_CHANGED event makes the bar exchange its children. Progress calls take effect only
 * after Status_Progress_Mode.
 */
#include "widgets/helpbar.h"

#include "kit/ui_hlp.h"
#include "kit/ui_menu.h"
#include "core/workstep.h"

int hint_bar_mode = HINT_MODE;
UI_REGION hint_bar_region;

const char *const INPUT_DROPPED_LINE = "Clicks and keys are ignored meanwhile.";
const char *const INPUT_DROPPED_HINT = "Clicks and keys made while the program was busy were ignored.";

static HELP_BAR *programHelpBar = nullptr;

// The hint Show_Help_Text shows last, and the text it took the place of (while `bar` is the
// program's hint bar).
static struct
{
	// Null means that no hint is waiting to be taken back, so the next one shown saves the bar's
	// text afresh.
	const HELP_BAR *bar = nullptr;
	std::string hint;
	std::string replaced;
} shownHint;
static const HINT_ROW *hintTable = HINT_TABLE;

HELP_BAR *Program_Help_Bar()
{
	return programHelpBar;
}

void Set_Hint_Table(const HINT_ROW *table)
{
	hintTable = table;
}

const HINT_ROW *Hint_Table()
{
	return hintTable;
}

void Tell_Input_Dropped(int ended)
{
	// While the work runs the hint bar says what it is; the work's Status window, if any,
	// says that input is ignored.
	if (!ended)
	{
		Gv_Work_Note(INPUT_DROPPED_LINE);
		return;
	}
	// Going through Information rather than writing to the field marks the text as temporary, so
	// HINT_RESTORE_SAVED can replace it.
	if (programHelpBar)
		programHelpBar->Information(I_SET_TEXT, const_cast<char *>(INPUT_DROPPED_HINT));
}

// The pieces of both modes are made here, but only hintField is added. The progress pieces stay
// outside the child list until Swap_Pieces adds them, which is why the destructor deletes every
// piece itself.
HELP_BAR::HELP_BAR(const char *text) : UIW_STATUS_BAR(6, WOF_BORDER | WOF_MINICELL)
{
	StringID("HELP_BAR");
	overlaysBar = new PROGRESS_BAR(0, 0, 100, 6, 10.0, WOF_MINICELL);
	layerBar = new PROGRESS_BAR(0, 0, 300, 6, 10.0, WOF_MINICELL);
	overlaysPrompt = new UIW_PROMPT(0, 0, "Overlays", WOF_MINICELL);
	layerPrompt = new UIW_PROMPT(0, 0, "Current Overlay", WOF_MINICELL);
	// One line: prompt, bar, prompt, bar, each prompt as high as the bar's inside.
	geometry = new UI_GEOMETRY_MANAGER;
	// The pieces form a chain from left to right: each is attached to the one before it, with a
	// gap of 4 inside a prompt and bar pair and 16 between the pairs.
	geometry->Add(new UI_ATTACHMENT(overlaysPrompt, nullptr, ATCF_LEFT, 4));
	geometry->Add(new UI_ATTACHMENT(overlaysPrompt, nullptr, ATCF_TOP | ATCF_STRETCH, 0));
	geometry->Add(new UI_ATTACHMENT(overlaysPrompt, nullptr, ATCF_BOTTOM | ATCF_STRETCH, 0));
	geometry->Add(new UI_ATTACHMENT(overlaysBar, overlaysPrompt, ATCF_LEFT | ATCF_OPPOSITE, 4));
	geometry->Add(new UI_ATTACHMENT(overlaysBar, nullptr, ATCF_TOP, 2));
	geometry->Add(new UI_ATTACHMENT(layerPrompt, overlaysBar, ATCF_LEFT | ATCF_OPPOSITE, 16));
	geometry->Add(new UI_ATTACHMENT(layerPrompt, nullptr, ATCF_TOP | ATCF_STRETCH, 0));
	geometry->Add(new UI_ATTACHMENT(layerPrompt, nullptr, ATCF_BOTTOM | ATCF_STRETCH, 0));
	geometry->Add(new UI_ATTACHMENT(layerBar, layerPrompt, ATCF_LEFT | ATCF_OPPOSITE, 4));
	geometry->Add(new UI_ATTACHMENT(layerBar, nullptr, ATCF_TOP, 2));
	hintField = new UIW_STRING(0, 0, 10, "", 100, STF_NO_FLAGS, WOF_BORDER | WOF_NON_SELECTABLE | WOF_NON_FIELD_REGION);
	// Both mode values must agree with the child added below, because Swap_Pieces subtracts the
	// pieces of the mode being left.
	hint_bar_mode = HINT_MODE;
	shownMode = HINT_MODE;
	hintField->DataSet(text);
	Add(hintField);
	programHelpBar = this;
	Kit_Set_Dropped_Input_Teller(Tell_Input_Dropped);
}

HELP_BAR::~HELP_BAR()
{
	UI_WINDOW_OBJECT *pieces[] = {hintField, overlaysBar, layerBar, overlaysPrompt, layerPrompt, geometry};
	for (UI_WINDOW_OBJECT *piece : pieces)
	{
		// Only the pieces of the mode on show have this bar as parent; they leave the child list
		// before they are deleted, so the base class keeps no pointer to them.
		if (piece->parent == this)
			Subtract(piece);
		delete piece;
	}
	// A later bar could be created at the same address and would then be taken for the one that
	// showed this hint.
	if (shownHint.bar == this)
		shownHint.bar = nullptr;
	// A newer bar may already have taken over, and its pointer and teller must then stay.
	if (programHelpBar == this)
	{
		programHelpBar = nullptr;
		Kit_Set_Dropped_Input_Teller(nullptr);
	}
}

// Call this only when shownMode differs from hint_bar_mode: it assumes that the other mode's
// pieces are the present children.
void HELP_BAR::Swap_Pieces()
{
	if (hint_bar_mode == HINT_MODE)
	{
		Subtract(overlaysPrompt);
		Subtract(layerPrompt);
		Subtract(overlaysBar);
		Subtract(layerBar);
		Subtract(geometry);
		Add(hintField);
	}
	else
	{
		Subtract(hintField);
		Add(overlaysPrompt);
		Add(layerPrompt);
		Add(overlaysBar);
		Add(layerBar);
		Add(geometry);
	}
	shownMode = hint_bar_mode;
}

EVENT_TYPE HELP_BAR::Event(const UI_EVENT &event)
{
	if (event.type != S_CREATE && event.type != S_CHANGED)
		return UIW_STATUS_BAR::Event(event);
	// The exchange comes before the base class handles the event, so that the new children are the
	// ones it deals with.
	if (shownMode != hint_bar_mode)
		Swap_Pieces();
	EVENT_TYPE ccode = UIW_STATUS_BAR::Event(event);
	// Kept for Switch_Mode, which redraws this region after a change.
	hint_bar_region = trueRegion;
	return ccode;
}

// Requests other than a restore set `temporary`, even a read. A restore then writes the saved hint
// back once, and further restores do nothing until another request comes.
void *HELP_BAR::Information(INFO_REQUEST request, void *data, int objectID)
{
	switch (request)
	{
	case HINT_SET_SAVED:
		savedHint = data ? (const char *)data : "";
		hintField->DataSet(savedHint.c_str());
		temporary = 1;
		return data;
	case I_GET_TEXT:
		temporary = 1;
		return hintField->Information(I_GET_TEXT, data);
	case I_SET_TEXT:
		temporary = 1;
		return hintField->Information(I_SET_TEXT, data);
	case HINT_RESTORE_SAVED:
		if (temporary)
		{
			hintField->DataSet(savedHint.c_str());
			temporary = 0;
		}
		return data;
	default:
		temporary = 1;
		return UIW_STATUS_BAR::Information(request, data, objectID);
	}
}

// ---------------------------------------------------------------- hints and topics

// Up one level: the parent, or for an object in an open pop-up menu, the menu's owner.
static UI_WINDOW_OBJECT *Up(UI_WINDOW_OBJECT *object)
{
	if (object->parent)
		return object->parent;
	if (object->Inherited(ID_POP_UP_MENU))
		return ((UIW_POP_UP_MENU *)object)->Owner();
	return nullptr;
}

// The search goes outward from the object and looks through each window's support children, so the
// nearest bar is found. It relies on the StringID set in the HELP_BAR constructor.
UI_WINDOW_OBJECT *Find_Help_Bar(UI_WINDOW_OBJECT *object)
{
	for (UI_WINDOW_OBJECT *up = object; up; up = Up(up))
		if (up->Inherited(ID_WINDOW))
			for (UI_WINDOW_OBJECT *child = ((UIW_WINDOW *)up)->SupportFirst(); child; child = child->Next())
				if (std::string(child->StringID()) == "HELP_BAR")
					return child;
	return nullptr;
}

// `bar` is only tested for null; the text goes to the program's bar. The nearest object with a
// context decides, and if the table has no row for it the bar keeps its text.
void Show_Help_Text(UI_WINDOW_OBJECT *bar, UI_WINDOW_OBJECT *object)
{
	if (!bar || !programHelpBar)
		return;
	UI_WINDOW_OBJECT *owner = object;
	while (owner && !owner->helpContext)
		owner = Up(owner);
	if (!owner)
		return;
	const HINT_ROW *row = Find_Hint(hintTable, owner->helpContext);
	if (!row)
		return;
	UIW_STRING *field = programHelpBar->Hint_Field();
	// What the bar said before the hints began is kept, to be said again once the hint is
	// taken back; a text put there since the last hint is what it says now.
	if (!shownHint.bar || shownHint.bar != programHelpBar || shownHint.hint != field->DataGet())
		shownHint.replaced = field->DataGet();
	// Example: the bar says "Ready" and hint A is shown, so "Ready" is kept. Hint B then follows
	// while A is still there, and "Ready" remains the text to return to.
	shownHint.bar = programHelpBar;
	shownHint.hint = row->hint;
	if (std::string(field->DataGet()) != row->hint)
		field->DataSet(row->hint);
}

// After a move from one object to another, the first object's late call changes nothing, because
// the hint on record is by then the second one's.
void Take_Back_Help_Text(UI_WINDOW_OBJECT *object)
{
	if (!programHelpBar || shownHint.bar != programHelpBar)
		return;
	UI_WINDOW_OBJECT *owner = object;
	while (owner && !owner->helpContext)
		owner = Up(owner);
	const HINT_ROW *row = owner ? Find_Hint(hintTable, owner->helpContext) : nullptr;
	UIW_STRING *field = programHelpBar->Hint_Field();
	// Only the object's own hint, still shown: a text put there since stays.
	if (!row || shownHint.hint != row->hint || shownHint.hint != field->DataGet())
		return;
	shownHint.bar = nullptr;
	field->DataSet(shownHint.replaced.c_str());
}

// Climbs from the object until a context settles the topic. A context without a row, or whose row
// has no context, is itself the topic; otherwise the row's topic is used, and a zero topic passes
// the question outward. Example: a field's row has topic 0 and its window's row has topic 40, so
// the result is 40.
UI_HELP_CONTEXT Help_Topic_Of(UI_WINDOW_OBJECT *object)
{
	UI_HELP_CONTEXT own = 0;
	for (UI_WINDOW_OBJECT *at = object; at;)
	{
		while (at && !at->helpContext)
			at = Up(at);
		if (!at)
			break;
		if (!own)
			own = at->helpContext;
		const HINT_ROW *row = Find_Hint(hintTable, at->helpContext);
		if (!row || !row->context)
			return at->helpContext;
		if (row->topic)
			return row->topic;
		// The outermost object has nobody left to ask, so its own context is the answer.
		if (!Up(at))
			return at->helpContext;
		at = Up(at);
	}
	// No enclosing object has a context: the object's own.
	return own;
}

void Show_Help_Topic(UI_WINDOW_OBJECT *object)
{
	if (!object)
		return;
	UI_HELP_CONTEXT topic = Help_Topic_Of(object);
	if (UI_WINDOW_OBJECT::helpSystem)
		UI_WINDOW_OBJECT::helpSystem->DisplayHelp(UI_WINDOW_OBJECT::windowManager, topic);
}

// ---------------------------------------------------------------- progress display

static void Switch_Mode(int mode)
{
	if (!programHelpBar || hint_bar_mode == mode)
		return;
	// The mode must change before S_CHANGED is sent, since Event compares it with shownMode. That
	// event also refreshes hint_bar_region, which the redisplay below uses.
	hint_bar_mode = mode;
	programHelpBar->Event(UI_EVENT(S_CHANGED));
	UI_EVENT redisplay(S_REDISPLAY_REGION);
	redisplay.region = hint_bar_region;
	programHelpBar->Event(redisplay);
}

void Status_Progress_Mode()
{
	Switch_Mode(PROGRESS_MODE);
}

void Status_Help_Mode()
{
	Switch_Mode(HINT_MODE);
}

static PROGRESS_BAR *Bar(int second)
{
	// In hint mode the progress bars are not children of the bar, so callers get null and skip
	// their work.
	if (!programHelpBar || hint_bar_mode != PROGRESS_MODE)
		return nullptr;
	return second ? programHelpBar->Layer_Bar() : programHelpBar->Overlays_Bar();
}

void Progress_Reset(int total)
{
	if (PROGRESS_BAR *bar = Bar(0))
		bar->Reset(total);
}

void Progress2_Reset(int total)
{
	if (PROGRESS_BAR *bar = Bar(1))
		bar->Reset(total);
}

void Progress_Redraw()
{
	if (PROGRESS_BAR *bar = Bar(0))
		bar->Repaint();
}

void Progress2_Redraw()
{
	if (PROGRESS_BAR *bar = Bar(1))
		bar->Repaint();
}

// Returns 1 only when Step reports nonzero, and 0 also when no progress bar is on show. A count of
// -3 is passed on as 0; there is no upper limit here.
static int Set(int second, int count)
{
	PROGRESS_BAR *bar = Bar(second);
	if (!bar)
		return 0;
	if (count < 0)
		count = 0;
	return bar->Step(count) ? 1 : 0;
}

int Progress_Set(int count)
{
	return Set(0, count);
}

int Progress2_Set(int count)
{
	return Set(1, count);
}
