#include "widgets/time_row.h"

#include "core/gvassert.h"
#include "widgets/helpbtn.h"

namespace {

const double LATEST_STOP = 1e12;

int Blank(const REAL_FIELD *field)
{
	return (field->woFlags & WOF_UNANSWERED) != 0;
}

void Clear(REAL_FIELD *field)
{
	field->woFlags |= WOF_UNANSWERED;
	field->DataSet("");
	field->Information(I_CHANGED_FLAGS, nullptr);
}

TIME_ROW *Time_Row(UI_WINDOW_OBJECT *object)
{
	return dynamic_cast<TIME_ROW *>(object);
}

} // namespace

TIME_ROW::TIME_ROW(int cells, int left, int top, int width, int height, WOF_FLAGS woFlags_,
	WOAF_FLAGS woAdvancedFlags_, UI_HELP_CONTEXT helpContext_)
	: TABLE_ROW(cells, left, top, width, height, woFlags_, woAdvancedFlags_, helpContext_)
{
}

TIME_ROW::~TIME_ROW()
{
}

double TIME_ROW::Start() const
{
	GV_ASSERT(start != nullptr);
	return Blank(start) ? 0.0 : start->Get_Value();
}

void TIME_ROW::Set_Start(double value)
{
	GV_ASSERT(start != nullptr);
	start->Set_Value(value);
	start->Information(I_CHANGED_FLAGS, nullptr);
}

double TIME_ROW::Stop() const
{
	GV_ASSERT(stop != nullptr);
	return Blank(stop) ? 0.0 : stop->Get_Value();
}

void TIME_ROW::Set_Stop(double value)
{
	GV_ASSERT(stop != nullptr);
	stop->Set_Value(value);
	stop->Information(I_CHANGED_FLAGS, nullptr);
}

int TIME_ROW::Start_Blank() const
{
	return start && Blank(start);
}

int TIME_ROW::Stop_Blank() const
{
	return stop && Blank(stop);
}

void TIME_ROW::Clear_Start()
{
	if (start)
		Clear(start);
}

void TIME_ROW::Clear_Stop()
{
	if (stop)
		Clear(stop);
}

EVENT_TYPE Check_Stop(UI_WINDOW_OBJECT *field, UI_EVENT &, EVENT_TYPE)
{
	TIME_ROW *row = Time_Row(field ? field->parent : nullptr);
	if (!row)
		return 0;
	double stop = row->Stop(), start = row->Start();
	int accepted = start < stop && stop <= LATEST_STOP;
	if (accepted)
	{
		if (TIME_ROW *next = Time_Row(row->Next()))
		{
			accepted = next->Stop_Blank() || stop < next->Stop();
			if (accepted)
				next->Set_Start(stop);
		}
		else if (TIME_ROW *previous = Time_Row(row->Previous()))
			accepted = stop > previous->Start();
	}
	if (accepted)
		return 0;
	row->Clear_Stop();
	return -1;
}

int Compare_Rows(UI_WINDOW_OBJECT *a, UI_WINDOW_OBJECT *b)
{
	TIME_ROW *rowA = Time_Row(a), *rowB = Time_Row(b);
	if (!rowA || !rowB)
		return 1;
	double keyA = rowA->Start_Blank() ? rowA->Stop() : rowA->Start();
	double keyB = rowB->Start_Blank() ? rowB->Stop() : rowB->Start();
	if (keyA < keyB)
		return -1;
	if (keyA > keyB)
		return 1;
	return rowA->Is_Incomplete() && !rowB->Is_Incomplete() ? -1 : 1;
}

TIME_SCHEDULE_TABLE::TIME_SCHEDULE_TABLE(int left, int top, int width, int height, int unused, WOF_FLAGS woFlags_,
	WOAF_FLAGS woAdvancedFlags_)
	: TABLE_WINDOW(left, top, width, height, Compare_Rows, unused, woFlags_, woAdvancedFlags_)
{
}

TIME_SCHEDULE_TABLE::~TIME_SCHEDULE_TABLE()
{
}

EVENT_TYPE TIME_SCHEDULE_TABLE::Event(const UI_EVENT &event)
{
	return TABLE_WINDOW::Event(event);
}
