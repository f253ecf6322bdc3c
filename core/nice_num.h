// Rounding of a data range to "nice" ends and an interval of 1, 2 or 5 times a power of
// ten, for a wanted number of ticks: the contour levels and the axes of graphs use it.
#pragma once

#include <stdexcept>
#include <string>

// A failed rounding: number 3 when the range is empty (min = max), 4 when a length to
// round is not a positive number. The program's exception lives above the core, so the
// catcher reports it in its place (module "nice_num", the line and the message).
class NICE_NUMBERS_ERROR : public std::runtime_error
{
public:
	NICE_NUMBERS_ERROR(int number_, int line_, const std::string &message)
		: std::runtime_error(message), number(number_), line(line_)
	{
	}
	int Number() const { return number; }
	int Line() const { return line; }
	const char *File() const { return "nice_num"; }
	const char *Message() const { return what(); }

private:
	int number;
	int line;
};

class NICE_NUMBERS
{
public:
	// Orders the two values and calculates at once (which may throw).
	NICE_NUMBERS(double a, double b, int ticks);
	virtual ~NICE_NUMBERS() {}

	// Takes the two values as given (unordered); recalculates unless both are unchanged.
	void Set_Range(double min, double max);
	// Recalculates when the count changes. Fewer than 2 ticks count as 2.
	void Set_Ticks(int n);

	double Nice_Min() const { return nice_min; }
	double Nice_Max() const { return nice_max; }
	double Interval() const { return interval; }
	double Min() const { return min; }
	double Max() const { return max; }
	int Ticks() const { return ticks; }

	// 1, 2, 5 or 10 times the power of ten of x; with rounding to the nearest of them,
	// else to the next one up. x must be a positive finite number.
	static double Nice_Number(double x, bool rounding);

private:
	void Calculate();

	double min;
	double max;
	double nice_min = 0.0;
	double nice_max = 1.0;
	double interval = 0.1;
	int ticks;
};
