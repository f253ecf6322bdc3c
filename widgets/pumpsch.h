// The well editor's pumping schedule: SCHEDULE_ROW, one pumping period as Start, Stop and
// pumping rate, and PUMPING_SCHEDULE_TABLE, the table of those rows, which shows its hint
// and opens its help topic.
#pragma once

#include "widgets/time_row.h"

#include <utility>

class SCHEDULE_ROW : public TIME_ROW
{
public:
	enum { WIDTH = 29 };

	SCHEDULE_ROW();                                           // Start 0, Stop and rate blank
	SCHEDULE_ROW(double start, std::pair<double, double> stop_and_rate);
	explicit SCHEDULE_ROW(double start);                      // Stop and rate blank
	~SCHEDULE_ROW() override;
	const char *ClassName() const override { return "SCHEDULE_ROW"; }

	// The pumping rate.
	double Get_Third_Value() const;
	int Is_Incomplete() override;
	TIME_ROW *New_Row(int before) override;

	REAL_FIELD *Value_Field() const { return TIME_ROW::Value_Field(0); }
};

class PUMPING_SCHEDULE_TABLE : public TIME_SCHEDULE_TABLE
{
public:
	enum
	{
		WIDTH = 32,
		HELP_CONTEXT = 11305,
		TABLE_TOUCHED = 10118 // posted when the table becomes current
	};

	PUMPING_SCHEDULE_TABLE(int left, int top, int height);
	~PUMPING_SCHEDULE_TABLE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "PUMPING_SCHEDULE_TABLE"; }
};
