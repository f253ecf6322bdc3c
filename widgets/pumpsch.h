// The well editor's pumping schedule: SCHEDULE_ROW, one pumping period as Start, Stop and
// pumping rate, and PUMPING_SCHEDULE_TABLE, the table of those rows, which shows its hint
// and opens its help topic.
#pragma once

#include "widgets/time_row.h"

#include <utility>

// The rate column (any number).
const std::vector<VALUE_COLUMN> &Rate_Column();

class SCHEDULE_ROW : public VALUE_SCHEDULE_ROW<SCHEDULE_ROW, 1>
{
public:
	// Start 0, Stop and rate blank.
	SCHEDULE_ROW() : VALUE_SCHEDULE_ROW(Rate_Column(), &ZERO, nullptr, nullptr) {}
	SCHEDULE_ROW(double start_, std::pair<double, double> stop_and_rate)
		: VALUE_SCHEDULE_ROW(Rate_Column(), &start_, &stop_and_rate.first, &stop_and_rate.second)
	{
	}
	// Stop and rate blank.
	explicit SCHEDULE_ROW(double start_) : VALUE_SCHEDULE_ROW(Rate_Column(), &start_, nullptr, nullptr) {}
	const char *ClassName() const override { return "SCHEDULE_ROW"; }

	// The pumping rate.
	double Get_Third_Value() const { return Value(0); }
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
