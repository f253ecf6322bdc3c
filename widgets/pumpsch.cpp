#include "widgets/pumpsch.h"

#include "kit/uiw_scroll.h"
#include "widgets/helpbar.h"
#include "widgets/helpbtn.h"

UI_PALETTE Table_Palette()
{
	UI_PALETTE palette;
	palette.fillPattern = PTN_SOLID_FILL;
	palette.colorForeground = BLACK;
	palette.colorBackground = LIGHTGRAY;
	return palette;
}

UI_PALETTE Table_Field_Palette()
{
	UI_PALETTE palette = Table_Palette();
	palette.colorBackground = WHITE;
	return palette;
}

// ---------------------------------------------------------------- schedule row

SCHEDULE_ROW::SCHEDULE_ROW() : TIME_ROW(3, 0, 0, WIDTH, 1)
{
	Build(&start_value, nullptr, nullptr);
}

SCHEDULE_ROW::SCHEDULE_ROW(double start_, std::pair<double, double> stop_and_rate)
	: TIME_ROW(3, 0, 0, WIDTH, 1), start_value(start_)
{
	Build(&start_value, &stop_and_rate.first, &stop_and_rate.second);
}

SCHEDULE_ROW::SCHEDULE_ROW(double start_) : TIME_ROW(3, 0, 0, WIDTH, 1), start_value(start_)
{
	Build(&start_value, nullptr, nullptr);
}

SCHEDULE_ROW::~SCHEDULE_ROW()
{
}

void SCHEDULE_ROW::Build(double *start_, double *stop_, double *rate_)
{
	palette = Table_Palette();
	start = new REAL_FIELD(1, 0, FIELD_WIDTH, start_, nullptr, NMF_NO_FLAGS,
		WOF_BORDER | WOF_NON_SELECTABLE);
	stop = new REAL_FIELD(10, 0, FIELD_WIDTH, stop_, nullptr, NMF_NO_FLAGS,
		WOF_BORDER | WOF_AUTO_CLEAR, Check_Stop);
	rate = new REAL_FIELD(19, 0, FIELD_WIDTH, rate_, nullptr, NMF_NO_FLAGS,
		WOF_BORDER | WOF_AUTO_CLEAR);
	for (REAL_FIELD *field : {start, stop, rate})
	{
		field->palette = Table_Field_Palette();
		Add(field);
	}
	// The Start column is never entered from the keyboard: from the rate the next cell is
	// the next row's Stop, and back from the Stop (or the Start) the previous row's rate.
	Set_Move(L_NEXT, 2, {-1, -1});
	Set_Move(L_PREVIOUS, 0, {1, 1});
	Set_Move(L_PREVIOUS, 1, {1, 1});
	Current(stop);
}

double SCHEDULE_ROW::Get_Third_Value() const
{
	return rate->Get_Value();
}

int SCHEDULE_ROW::Is_Incomplete()
{
	return Start_Blank() || Stop_Blank() || (rate->woFlags & WOF_UNANSWERED) != 0;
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
