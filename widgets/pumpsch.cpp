/*
 * Sets up the pumping schedule table and adds help to the event handling of TIME_SCHEDULE_TABLE.
 * Becoming current, or a view event over the table, refreshes the hint in the parent's help bar
 * before the base class gets the event; the help key is answered here and goes no further.
 */
#include "widgets/pumpsch.h"

#include "kit/uiw_scroll.h"
#include "widgets/helpbar.h"
#include "widgets/helpbtn.h"

// ---------------------------------------------------------------- schedule row

const std::vector<VALUE_COLUMN> &Rate_Column()
{
	// Static, because callers receive a reference that must outlive the call.
	static const std::vector<VALUE_COLUMN> column = {{19, nullptr}};
	return column;
}

// ---------------------------------------------------------------- pumping schedule table

PUMPING_SCHEDULE_TABLE::PUMPING_SCHEDULE_TABLE(int left, int top, int height)
	: TIME_SCHEDULE_TABLE(left, top, WIDTH, height, 0, WOF_BORDER, WOAF_NO_FLAGS)
{
	helpContext = HELP_CONTEXT;
	palette = Table_Palette();
	Add(new UIW_SCROLL_BAR(0, 0, 0, 0, SBF_VERTICAL));
}

PUMPING_SCHEDULE_TABLE::~PUMPING_SCHEDULE_TABLE()
{
}

EVENT_TYPE PUMPING_SCHEDULE_TABLE::Event(const UI_EVENT &event)
{
	EVENT_TYPE ccode = LogicalEvent(event);
	if ((ccode == L_VIEW && trueRegion.Overlap(event.position)) || event.type == S_CURRENT)
	{
		// Posted for S_CURRENT only; pointer movement refreshes the hint without it.
		if (event.type == S_CURRENT)
			Post_Event(TABLE_TOUCHED);
		UI_WINDOW_OBJECT *bar =
			parent && parent->Inherited(ID_WINDOW) ? ((UIW_WINDOW *)parent)->Get("HELP_BAR") : nullptr;
		if (bar)
			Show_Help_Text(bar, this);
		return TIME_SCHEDULE_TABLE::Event(event);
	}
	if (ccode == L_HELP)
	{
		if (!helpContext)
			return S_UNKNOWN;
		Show_Help_Topic(this);
		return L_HELP;
	}
	return TIME_SCHEDULE_TABLE::Event(event);
}
