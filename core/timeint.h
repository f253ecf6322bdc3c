// Start and stop times of a schedule record, and the stress period of the flow engine.
#pragma once

#include <cstdio>
#include <string>

// Times are in the model's time unit; -1.0 means not set. Nothing ties start to stop.
class TIME_INTERVAL
{
public:
	TIME_INTERVAL() {}
	TIME_INTERVAL(double start_, double stop_) : start(start_), stop(stop_) {}
	virtual ~TIME_INTERVAL() {}

	double Start() const { return start; }
	double Stop() const { return stop; }
	TIME_INTERVAL &Set_Start(double value)
	{
		start = value;
		return *this;
	}
	TIME_INTERVAL &Set_Stop(double value)
	{
		stop = value;
		return *this;
	}

protected:
	double start = -1.0;
	double stop = -1.0;
};

class STRESS_PERIOD : public TIME_INTERVAL
{
public:
	STRESS_PERIOD() {}
	~STRESS_PERIOD() override {}
	STRESS_PERIOD(const STRESS_PERIOD &other) = default;
	STRESS_PERIOD &operator=(const STRESS_PERIOD &other);
	bool operator==(const STRESS_PERIOD &other) const;
	bool operator!=(const STRESS_PERIOD &other) const { return !(*this == other); }

	double Multiplier() const { return multiplier; }
	void Set_Multiplier(double value) { multiplier = value; }
	int Time_Steps() const { return time_steps; }
	void Set_Time_Steps(int value) { time_steps = value; }

	// One line "%f %f %i %f": start, stop, time steps, multiplier.
	void Write(FILE *file) const;
	// Reads one line and sets all four values from it (see NUMBER_SCAN for missing
	// numbers). With no line left the period is unchanged and the answer is 0.
	// Each number must be a whole word; the first that is not gives 0 (and the rest too) and
	// is put at `refused`.
	int Read(FILE *file, std::string *refused = nullptr);

private:
	double multiplier = 1.2;
	int time_steps = 10;
};
