/*
 * Turns a range and a tick count into an interval and two ends that are whole multiples of it. The
 * constructor and both setters end in Calculate, which rounds the length up, divides it into steps
 * and rounds the step.
 */
#include "core/nice_num.h"

#include <cmath>
#include <cstdio>

NICE_NUMBERS::NICE_NUMBERS(double a, double b, int ticks_)
	: min(a < b ? a : b), max(a < b ? b : a), ticks(ticks_)
{
	Calculate();
}

void NICE_NUMBERS::Set_Range(double min_, double max_)
{
	if (min_ == min && max_ == max)
		return;
	min = min_;
	max = max_;
	Calculate();
}

void NICE_NUMBERS::Set_Ticks(int n)
{
	if (n == ticks)
		return;
	ticks = n;
	Calculate();
}

double NICE_NUMBERS::Nice_Number(double x, bool rounding)
{
	if (!(x > 0.0) || !std::isfinite(x))
	{
		char message[80];
		std::snprintf(message, sizeof message, "NICE_NUMBERS: log10 domain x=%g\n", x);
		throw NICE_NUMBERS_ERROR(4, __LINE__, message);
	}
	double e = std::floor(std::log10(x));
	double power = std::pow(10.0, e);
	double f = x / power;
	double nice;
	if (rounding)
		nice = f < 1.50001 ? 1.0 : f < 3.0001 ? 2.0 : f < 7.0001 ? 5.0 : 10.0;
	else
		nice = f < 1.0001 ? 1.0 : f < 2.0001 ? 2.0 : f <= 5.0001 ? 5.0 : 10.0;
	return nice * power;
}

void NICE_NUMBERS::Calculate()
{
	if (min == max)
		throw NICE_NUMBERS_ERROR(3, __LINE__, "NICE_NUMBERS Error: min = max");
	// One tick would divide by zero: a range has at least its two ends.
	int steps = (ticks < 2 ? 2 : ticks) - 1;
	// For 3 to 97 with 6 ticks, the length 94 goes up to 100, 100 / 5 steps gives 20, and the ends
	// become 0 and 100.
	double range = Nice_Number(max - min, false);
	double step = Nice_Number(range / steps, true);
	interval = step;
	nice_min = std::floor(min / step) * step;
	nice_max = std::ceil(max / step) * step;
}
