// The calculated-versus-observed calculator's statistics, scatter points and export tables.
#include "calibration/calcxobs.h"
#include "calibration/cxo_calc.h"

#include "core/numfmt.h"
#include "core/tracelog.h"
#include "results/cnt_base.h"
#include "widgets/basedlg.h"

#include <charconv>
#include <cmath>

namespace {

const char *const SOURCE = "cxo_calc";

// A value the engine wrote in single precision as the shortest text that reads back as it
// (18.55, not 18.549999237); any other value as it is.
double Without_Float_Noise(double value)
{
	float single = static_cast<float>(value);
	// A value that changes on its way through float carries more than single precision and must
	// not be rounded; NaN and infinity leave here too.
	if (!std::isfinite(single) || static_cast<double>(single) != value)
		return value;
	char text[64];
	// The digits are the fewest that identify the float; reading them back as a double drops the
	// tail that widening had added.
	std::to_chars_result end = std::to_chars(text, text + sizeof text, single);
	double shortest = value;
	std::from_chars(text, end.ptr, shortest);
	return shortest;
}

} // namespace

// Differences are calculated minus observed, so a positive mean says the results are too high.
// Differences of 3 and -1 give a mean of 1, a mean_abs of 2 and an rms of sqrt(5), about 2.24. All
// three stay 0.0 when no pair qualifies.
void CXO_CALCULATOR::Compute_Statistics(int k, double &mean, double &mean_abs, double &rms)
{
	mean = mean_abs = rms = 0.0;
	Trace_Log("----->Stat<------", SOURCE, __LINE__, 4);
	std::vector<OBS_POINT *> points = Valid_Points();
	int n = 0;
	double s1 = 0.0, s2 = 0.0, s3 = 0.0;
	for (size_t i = 0; i < points.size(); ++i)
	{
		OBS_POINT *point = points[i];
		// outputs runs parallel to Valid_Points(), so a skipped point must still use up its index.
		const OBS_OUTPUT &output = outputs[i];
		Trace_Log(Gv_Format("ObsPoint:%s Associated with:%s Observations:%i", point->Name(), point->Well_Name(),
					  point->observations.Count())
					  .c_str(),
			SOURCE, __LINE__, 4);
		if (!(all_points || point->selected) || !point->observations.Count())
			continue;
		OBSERVATION observed, calculated;
		int pair = Point_Pair(k, point, output, observed, calculated);
		if (!pair || !CXO_Usable(calculated.value))
			continue;
		if (!show_extrapolated && Extrapolated(pair, k, output))
			continue;
		double d = calculated.value - observed.value;
		++n;
		s1 += d;
		s2 += std::fabs(d);
		s3 += d * d;
	}
	Trace_Log("----->Stat<------ complete", SOURCE, __LINE__, 4);
	if (n > 0)
	{
		mean = s1 / n;
		mean_abs = s2 / n;
		rms = std::sqrt(s3 / n);
	}
}

void CXO_CALCULATOR::Create_Calc_X_Obs()
{
	Trace_Log(Gv_Format("Create_Calc_X_Obs():%s", extension).c_str(), SOURCE, __LINE__, 4);
	int k = Current_Output_Time();
	int colour = holder && holder->Get_Data() ? holder->Get_Data()->Colour() : 4;
	std::vector<OBS_POINT *> points = Valid_Points();
	for (size_t i = 0; i < points.size(); ++i)
	{
		OBS_POINT *point = points[i];
		// Unselected points get a marker as well, whose visibility bits decide whether it shows;
		// the statistics leave them out unless all_points is set.
		if (!point->observations.Count())
			continue;
		OBSERVATION observed, calculated;
		int pair = Point_Pair(k, point, outputs[i], observed, calculated);
		if (!pair || !CXO_Usable(calculated.value))
			continue;
		int extrapolated = Extrapolated(pair, k, outputs[i]);
		if (extrapolated && !show_extrapolated)
			continue;
		// Extrapolated points stand out by symbol 4 at size 3, against symbol 2 at size 2 for the
		// others.
		auto *marker = new CALC_X_OBS_MARKER(point, observed.value, calculated.value, colour, extrapolated ? 4 : 2,
			extrapolated ? 3 : 2);
		marker->flags |= 0x10000001;
		Add(marker);
	}
	// The same k as for the markers keeps the figures and the plotted points at one output time;
	// they are computed before the event that announces them.
	Compute_Statistics(k, statistics[0], statistics[1], statistics[2]);
	if (statistics_target && UI_WINDOW_OBJECT::Alive(statistics_target, statistics_serial))
		Post_Event(CXO_STATISTICS, statistics, statistics_target);
	Trace_Log(Gv_Format("Create_Calc_X_Obs():%s complete", extension).c_str(), SOURCE, __LINE__, 4);
}

// Writes one line per pair at the current output time, extrapolated or not. Which points take part
// is decided by the record's all_points, not by the calculator's own.
int CXO_CALCULATOR::Export_Pairs(const CXO_EXPORT_RECORD &record)
{
	FILE *file = std::fopen(record.file_name, "w");
	if (!file)
		return 0;
	int k = Current_Output_Time();
	Gv_Fprintf(file, "%30s%20s%20s\n", "Observation Name", Gv_Format("Obs %s", record.unit_text).c_str(),
		Gv_Format("Calc %s", record.unit_text).c_str());
	std::vector<OBS_POINT *> points = Valid_Points();
	for (size_t i = 0; i < points.size(); ++i)
	{
		OBS_POINT *point = points[i];
		if (!(record.all_points || point->selected) || !point->observations.Count())
			continue;
		OBSERVATION observed, calculated;
		if (Point_Pair(k, point, outputs[i], observed, calculated))
			Gv_Fprintf(file, "%30s%20.10e%20.10e\n", point->Name(), observed.value,
				Without_Float_Noise(calculated.value));
	}
	// The error flag has to be read while the stream is open. Closing flushes the last buffered
	// text and can fail itself, so success needs both checks.
	int failed = std::ferror(file);
	return std::fclose(file) == 0 && !failed;
}

// Writes the whole calculated series of each selected point that has a cell, one line per time. No
// observations are needed, since only calculated values are written.
int CXO_CALCULATOR::Export_Series(const CXO_EXPORT_RECORD &record)
{
	FILE *file = std::fopen(record.file_name, "w");
	if (!file)
		return 0;
	Gv_Fprintf(file, "%30s%20s%20s\n", "Observation Name", "Time", record.unit_text);
	std::vector<OBS_POINT *> points = Valid_Points();
	for (size_t i = 0; i < points.size(); ++i)
	{
		OBS_POINT *point = points[i];
		if (!point->selected || !outputs[i].has_cell)
			continue;
		for (const OBSERVATION &value : Calculated(outputs[i]))
			Gv_Fprintf(file, "%30s%20.10e%20.10e\n", point->Name(), value.time, Without_Float_Noise(value.value));
	}
	int failed = std::ferror(file);
	return std::fclose(file) == 0 && !failed;
}
