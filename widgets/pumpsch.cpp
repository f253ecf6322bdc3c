#include "widgets/pumpsch.h"

#include "kit/uiw_scroll.h"
#include "widgets/helpbar.h"
#include "widgets/helpbtn.h"

// ---------------------------------------------------------------- schedule row

namespace {
const std::vector<VALUE_COLUMN> RATE_COLUMN = {{19, nullptr}};
}

SCHEDULE_ROW::SCHEDULE_ROW() : TIME_ROW(3, 0, 0, WIDTH, 1)
{
	double start_value = 0.0;
	Build_Fields(&start_value, nullptr, RATE_COLUMN, nullptr);
}

SCHEDULE_ROW::SCHEDULE_ROW(double start_, std::pair<double, double> stop_and_rate) : TIME_ROW(3, 0, 0, WIDTH, 1)
{
	Build_Fields(&start_, &stop_and_rate.first, RATE_COLUMN, &stop_and_rate.second);
}

SCHEDULE_ROW::SCHEDULE_ROW(double start_) : TIME_ROW(3, 0, 0, WIDTH, 1)
{
	Build_Fields(&start_, nullptr, RATE_COLUMN, nullptr);
}

SCHEDULE_ROW::~SCHEDULE_ROW()
{
}

double SCHEDULE_ROW::Get_Third_Value() const
{
	return Value(0);
}

int SCHEDULE_ROW::Is_Incomplete()
{
	return Any_Blank();
}

TIME_ROW *SCHEDULE_ROW::New_Row(int before)
{
	return new SCHEDULE_ROW(before ? Start() : Stop());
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
