// The calculated-versus-observed values: the reading of the engines' files, the matching of
// calculated and observed values in time, the statistics and the export tables.
#include "calibration/cxo_data.h"

#include "calibration/cxo_file.h"
#include "core/cube_def.h"
#include "core/gvexcept.h"
#include "core/numfmt.h"
#include "core/safefile.h"
#include "core/tracelog.h"
#include "core/unitconv.h"
#include "core/units.h"
#include "platform/files.h"
#include "results/cnt_base.h"
#include "results/requests.h"
#include "shell/projfile.h"
#include "translate/runset.h"
#include "widgets/mwevents.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <strings.h>

namespace {

const char *const SOURCE = "cxo_calc";

[[noreturn]] void Throw(int number, int line, const std::string &message)
{
	throw GV_EXCEPTION(number, SOURCE, line, message.c_str());
}

} // namespace

int CXO_DATA::corrected = 0;
std::string CXO_DATA::corrected_project;

CXO_DATA::CXO_DATA(UI_WINDOW_OBJECT *asked_, MODEL_DOMAIN *domain_, OBSERVATION_LIST *overlay, RESULT_TIMES *times_,
	const char *extension_)
	: asked(asked_), domain(domain_), calib_ovr(overlay), times(times_)
{
	std::snprintf(extension, sizeof extension, "%s", extension_ ? extension_ : "");
	file_kind = strcasecmp(extension, ".OBS") == 0 ? 2 : 1;
	outputs.resize(Valid_Points().size());
}

CXO_DATA::~CXO_DATA()
{
	if (mfc_data)
		std::fclose(mfc_data);
}

void CXO_DATA::Follow_Project()
{
	// The "Corrected" choice stays while the project is open: through the windows opened
	// again and the results left and entered again.
	const char *path = Ask(RET_PROJECT_PATH);
	std::string project = path ? path : "";
	if (project != corrected_project)
	{
		corrected = 0;
		corrected_project = project;
	}
}

void *CXO_DATA::Ask(INFO_REQUEST request) const
{
	return asked ? asked->Information(request, nullptr) : nullptr;
}

int CXO_DATA::Is_Head_File() const
{
	return strcasecmp(extension, ".KPL") == 0;
}

int CXO_DATA::Is_Drawdown_File() const
{
	return strcasecmp(extension, ".DVT") == 0;
}

const std::vector<OBS_POINT *> &CXO_DATA::Valid_Points() const
{
	// Finding the valid points places every point in the grid; the statistics ask for them at
	// every paint and output time, so they are found again only when the overlay's points
	// changed (or the file is read again, Retrieve_Data).
	size_t n = 0;
	bool same = valid_known && calib_ovr;
	if (same)
	{
		for (OBS_POINT *point = calib_ovr->First(); point && same; point = calib_ovr->Next(), ++n)
			same = n < listed.size() && listed[n] == LISTED_POINT{point, point->x, point->y, point->z};
		same = same && n == listed.size();
	}
	if (same)
		return valid;
	valid.clear();
	listed.clear();
	if (calib_ovr)
	{
		for (OBS_POINT *point = calib_ovr->First(); point; point = calib_ovr->Next())
			listed.push_back(LISTED_POINT{point, point->x, point->y, point->z});
		for (const LISTED_POINT &listed_point : listed)
			if (calib_ovr->Is_Active(listed_point.point))
				valid.push_back(const_cast<OBS_POINT *>(listed_point.point));
	}
	// The outputs were made for the points valid then; later points are not followed.
	if (!outputs.empty() && valid.size() > outputs.size())
		valid.resize(outputs.size());
	valid_known = true;
	return valid;
}

int CXO_DATA::Current_Output_Time() const
{
	REQUEST<int> request = file_kind == 2 ? RET_CONC_TIME_INDEX : Is_Drawdown_File() ? RET_DDN_TIME_INDEX : RET_HEAD_TIME_INDEX;
	const int *index = Ask(request);
	return index ? *index : 1;
}

int CXO_DATA::Point_Layer(const OBS_POINT *point) const
{
	return domain && point ? domain->Cell_Of(point->x, point->y, point->z).layer : -1;
}

std::vector<std::string> CXO_DATA::Notes() const
{
	std::vector<std::string> notes = run_notes;
	for (const OBS_OUTPUT &output : outputs)
		for (const std::string *note : {&output.note, &output.late_note})
			if (!note->empty())
				notes.push_back(*note);
	return notes;
}

// ---------------------------------------------------------------- reading

std::string CXO_DATA::Project_Folder() const
{
	const char *path = Ask(RET_PROJECT_PATH);
	return path ? Gv_Folder_Of(path) : std::string();
}

std::string CXO_DATA::File_Name() const
{
	// The project's path whole: a cut one would name another file.
	const char *path = Ask(RET_PROJECT_PATH);
	return Project_Companion(path ? path : "", extension);
}

std::vector<CXO_DATA::RUN_PERIOD> CXO_DATA::Read_Run_Settings()
{
	run_notes.clear();
	std::string name = File_Name();
	name = name.substr(0, name.size() - std::strlen(extension)) + ".gvr";
	std::string found = Gv_Find_File(name);
	const std::string &path = found.empty() ? name : found;
	FILE *file = std::fopen(path.c_str(), "r");
	std::vector<RUN_PERIOD> periods;
	if (!file)
		return periods;
	RUN_SETTINGS settings;
	// A damaged value is named here too, with what the time axis takes in its place.
	settings.Read(file, nullptr, &run_notes, path);
	std::fclose(file);
	for (STRESS_PERIOD *period = settings.stress_periods.First(); period; period = settings.stress_periods.Next())
		periods.push_back(RUN_PERIOD{period->Stop() - period->Start(), period->Time_Steps(), period->Multiplier()});
	steady = settings.run_type != TRANSIENT_RUN;
	return periods;
}

double CXO_DATA::Time_Step_Length(double L, int n, double m, int j)
{
	if (n == 1)
		return L;
	if (m == 1.0)
		return L / n;
	double dt = L * (1.0 - m) / (1.0 - std::pow(m, n));
	for (int i = 2; i <= j; ++i)
		dt *= m;
	return dt;
}

WELL_HEAD_MODEL CXO_DATA::Well_Model() const
{
	WELL_HEAD_MODEL model;
	model.domain = Ask(RET_MODEL_DOMAIN);
	if (!model.domain)
		model.domain = domain;
	model.wells = Ask(RET_WELL_OVERLAY);
	model.conductivity = Ask(RET_K_PROPERTIES);
	model.units = Ask(RET_MODEL_UNITS);
	model.factors = Ask(RET_ANISOTROPY);
	return model;
}

int CXO_DATA::Retrieve_Data()
{
	failure.clear();
	run_notes.clear();
	valid_known = false;
	const std::vector<OBS_POINT *> &points = Valid_Points();
	for (size_t i = 0; i < outputs.size(); ++i)
	{
		OBS_OUTPUT &output = outputs[i];
		output.uncorrected.clear();
		output.corrected.clear();
		output.note.clear();
		output.has_cell = i < points.size() && Point_Layer(points[i]) >= 0;
		if (!output.has_cell && i < points.size())
			output.note = Gv_Format("%s: no cell of the model holds the point (it lies above or below the model); "
									"it is left out of the calibration results",
				points[i]->Name());
	}
	if (points.empty())
		return 0;
	std::string name = File_Name();
	std::string found = Gv_Find_File(name);
	if (mfc_data)
		std::fclose(mfc_data);
	mfc_data = std::fopen(found.empty() ? name.c_str() : found.c_str(), "rb");
	if (!mfc_data)
	{
		failure = Gv_Format("file %s not found", name.c_str());
		Throw(9, __LINE__, Gv_Format("file %s not found\n", name.c_str()));
	}
	try
	{
		if (file_kind == 2)
			Read_Obs_File(mfc_data);
		else
			Read_Time_Series(mfc_data);
	}
	catch (const GV_EXCEPTION &error)
	{
		error.Report(SOURCE);
		failure = error.Message();
		while (!failure.empty() && (failure.back() == '\n' || failure.back() == ' '))
			failure.pop_back();
		std::fclose(mfc_data);
		mfc_data = nullptr;
		Throw(8, __LINE__, Gv_Format("invalid %s file\n", name.c_str()));
	}
	std::fclose(mfc_data);
	mfc_data = nullptr;
	return 1;
}

void CXO_DATA::Read_Time_Series(FILE *file)
{
	std::vector<RUN_PERIOD> periods = Read_Run_Settings();
	long long steps = 0;
	for (const RUN_PERIOD &period : periods)
		steps += period.steps;
	if (!steps)
		return;
	const std::vector<OBS_POINT *> &points = Valid_Points();
	// The engine writes records for the points the calibration package gave it: those in a cell.
	int in_file = 0;
	for (size_t i = 0; i < points.size(); ++i)
		in_file += outputs[i].has_cell;
	// Nothing is made of the count of steps: each step reads its records (the head file's
	// size is checked against them first), and the file's end ends the reading.
	if (!in_file)
		return;
	simple_layout = 1;
	if (Is_Head_File())
		simple_layout = Check_Time_Series_Size(file, in_file, steps, domain->Layers());
	WELL_HEAD_MODEL model;
	if (!simple_layout)
		model = Well_Model();
	std::vector<double> sums(points.size(), 0.0);
	double t = 0.0;
	// Each step's length is the one before it times the multiplier: one running product a
	// period.
	for (const RUN_PERIOD &period : periods)
	{
		double dt = Time_Step_Length(period.length, period.steps, period.multiplier, 1);
		for (int j = 1; j <= period.steps; ++j, dt *= period.multiplier)
			Read_Time_Step(file, t += dt, points, model, sums);
	}
}

void CXO_DATA::Read_Time_Step(FILE *file, double t, const std::vector<OBS_POINT *> &points,
	const WELL_HEAD_MODEL &model, std::vector<double> &sums)
{
	const int NL = domain ? domain->Layers() : 0;
	for (size_t i = 0; i < points.size(); ++i)
	{
		OBS_OUTPUT &output = outputs[i];
		if (!output.has_cell)
			continue;
		TIME_RECORD record = Read_Time_Record(file, extension);
		double value = record.value;
		// The drawdown is the running sum of the steps' changes, as precise as the
		// engine's own drawdown array (single precision).
		if (Is_Drawdown_File())
			value = static_cast<float>(sums[i] += value);
		output.uncorrected.push_back(OBSERVATION{t, value});
		if (simple_layout)
			continue;
		std::vector<double> heads = Read_Layer_Heads(file, NL);
		WELL_HEAD_CALCULATOR well(model, points[i], heads, t);
		double correction = well.Correction(value);
		if (!well.Reason().empty() && output.note.empty())
			output.note = Gv_Format("%s: %s; its corrected heads are its calculated heads", points[i]->Name(),
				well.Reason().c_str());
		output.corrected.push_back(OBSERVATION{t, value + correction});
	}
}

void CXO_DATA::Read_Obs_File(FILE *file)
{
	const std::vector<OBS_POINT *> &points = Valid_Points();
	const int n = static_cast<int>(points.size());
	if (n == 0)
		return;
	std::string line;
	if (!Read_Obs_Line(file, line) || line.find(OBS_HEADER) == std::string::npos)
		Throw(8, __LINE__, "invalid .OBS file \n");
	const int L = n / 16, rest = n % 16;
	const int NL = domain->Layers(), NR = domain->Rows();
	int next = 0;
	for (int i = 0; i <= L; ++i)
	{
		if (rest == 0 && i == L)
		{
			Read_Obs_Line(file, line);
			break;
		}
		if (!Read_Obs_Line(file, line))
			Throw(8, __LINE__, "invalid .OBS file: insufficient data\n");
		int e = i == L ? rest : 16;
		const char *at = line.c_str();
		for (int m = 0; m < e; ++m, ++next)
		{
			int K = Parse_Int(at), I = Parse_Int(at), J = Parse_Int(at);
			CELL_PLACE cell = domain->Cell_Of(points[next]->x, points[next]->y, points[next]->z);
			// A point in no cell is left out (its note says why); its place in the file stays.
			if (!cell.Inside())
				continue;
			if (K != NL - cell.layer)
				Throw(8, __LINE__, Gv_Format("invalid .OBS layer:%i %i \n", NL - cell.layer, K));
			if (I != NR - cell.row)
				Throw(8, __LINE__, Gv_Format("invalid .OBS rows:%i %i \n", NR - cell.row, I));
			if (J != cell.column + 1)
				Throw(8, __LINE__, Gv_Format("invalid .OBS columns:%i %i \n", cell.column + 1, J));
		}
	}
	while (Read_Obs_Block(file, points))
		;
}

int CXO_DATA::Read_Obs_Block(FILE *file, const std::vector<OBS_POINT *> &points)
{
	const MODEL_UNITS *units = Ask(RET_MODEL_UNITS);
	UNIT_CONVERTER convert(units);
	const int n = static_cast<int>(points.size()), L = n / 16, rest = n % 16;
	int next = 0;
	double time = 0.0;
	std::string line;
	for (int i = 0; i <= L; ++i)
	{
		if (rest == 0 && i == L)
			return 1;
		if (!Read_Obs_Line(file, line) || !Has_Digits(line.c_str()))
			return 0;
		int e = i == L ? rest : 16;
		const char *at = line.c_str();
		for (int m = 0; m < e; ++m, ++next)
		{
			if (i == 0 && m == 0)
			{
				Parse_Int(at);
				time = Parse_Double(at);
			}
			double value = Parse_Double(at);
			if (units)
				value = convert.Concentration_To_User(value);
			outputs[static_cast<size_t>(next)].uncorrected.push_back(OBSERVATION{time, value});
		}
	}
	return 1;
}

// ---------------------------------------------------------------- time matching

namespace {

// Two times are one when their relative difference is below 1e-5.
int Same_Time(double a, double b)
{
	return a == b || (b != 0.0 && std::fabs((a - b) / b) < 1e-5);
}

} // namespace

int CXO_Usable(double value)
{
	return value >= -1e28 && value <= 1e28;
}

int CXO_DATA::After_Run(const OBS_OUTPUT &output, double time) const
{
	if ((steady && file_kind != 2) || output.uncorrected.empty())
		return 0;
	double end = output.uncorrected.back().time;
	return time > end && !Same_Time(time, end);
}

void CXO_DATA::Interpolate_Observations()
{
	const int C = times ? times->Times() : 0;
	const MODEL_UNITS *units = Ask(RET_MODEL_UNITS);
	const std::vector<OBS_POINT *> &points = Valid_Points();
	for (size_t p = 0; p < points.size(); ++p)
	{
		OBS_OUTPUT &output = outputs[p];
		output.interpolated.clear();
		output.observed.clear();
		output.late_note.clear();
		std::vector<double> late;
		DLLIST<OBSERVATION> &list = points[p]->observations;
		for (OBSERVATION *o = list.First(); o; o = list.Next())
		{
			output.observed.push_back(*o);
			if (After_Run(output, o->time))
				late.push_back(o->time);
		}
		// An observation after the end of the run is compared with nothing of its own: it
		// only shapes the values interpolated to the output times before it.
		if (!late.empty())
		{
			double end = output.uncorrected.back().time;
			std::string at;
			for (size_t i = 0; i < late.size(); ++i)
				at += (i == 0 ? "" : i + 1 == late.size() ? " and " : ", ") + Gv_Format("%g", late[i]);
			const char *name = units ? units->Time_Name(-1) : nullptr;
			std::string unit = name && *name ? std::string(" ") + name : std::string();
			output.late_note = Gv_Format("%s: %s at %s%s lie%s after the end of the run (%g%s); %s only through the "
										 "observations interpolated to the output times",
				points[p]->Name(), late.size() == 1 ? "the observation" : "the observations", at.c_str(), unit.c_str(),
				late.size() == 1 ? "s" : "", end, unit.c_str(), late.size() == 1 ? "it counts" : "they count");
		}
		const std::vector<OBSERVATION> &observed = output.observed;
		if (observed.empty())
			continue;
		// Constant before the first observation, on the line between two observations,
		// constant after the last: one value for every output time.
		int i = 1;
		OBSERVATION previous = observed[0];
		while (i <= C && times->Time(i) <= previous.time)
			output.interpolated.push_back(OBSERVATION{times->Time(i++), previous.value});
		for (size_t g = 1; g < observed.size(); ++g)
		{
			const OBSERVATION &o = observed[g];
			while (i <= C && times->Time(i) <= o.time)
			{
				double t = times->Time(i++);
				double span = o.time - previous.time;
				// An output time that is an observation's time (the file's times are single
				// precision) takes its value as it was measured.
				double v = Same_Time(t, previous.time) ? previous.value
						   : Same_Time(t, o.time) || span == 0.0
							   ? o.value
							   : previous.value + (o.value - previous.value) * (t - previous.time) / span;
				output.interpolated.push_back(OBSERVATION{t, v});
			}
			previous = o;
		}
		while (i <= C)
			output.interpolated.push_back(OBSERVATION{times->Time(i++), observed.back().value});
	}
}

const std::vector<OBSERVATION> &CXO_DATA::Calculated(const OBS_OUTPUT &output) const
{
	// Without corrections (the simple layout) the corrected heads are the calculated ones.
	if (corrected && Is_Head_File() && !output.corrected.empty())
		return output.corrected;
	return output.uncorrected;
}

int CXO_DATA::Calculated_At(const std::vector<OBSERVATION> &values, double t, OBSERVATION &calculated)
{
	if (values.empty())
		return 0;
	for (const OBSERVATION &c : values)
		if (std::fabs((c.time - t) / (c.time + 1e-7)) <= 1e-5)
		{
			calculated = c;
			return 1;
		}
	// Before the first value the first stands for it, as at the start of the run.
	if (t <= values.front().time)
	{
		calculated = values.front();
		return 1;
	}
	for (size_t i = 1; i < values.size(); ++i)
	{
		const OBSERVATION &a = values[i - 1], &b = values[i];
		if (!(a.time < t && t < b.time))
			continue;
		double value = !CXO_Usable(a.value) ? a.value
					   : !CXO_Usable(b.value) ? b.value
										 : a.value + (b.value - a.value) * (t - a.time) / (b.time - a.time);
		calculated = OBSERVATION{t, value};
		return 1;
	}
	return 0;
}

int CXO_DATA::Find_Output_Pair(int k, const OBS_OUTPUT &output, OBSERVATION &observed,
	OBSERVATION &calculated) const
{
	const int C = times ? times->Times() : 0;
	const std::vector<OBSERVATION> &values = Calculated(output);
	if (k < 1 || k > C || output.interpolated.empty() || values.empty())
		return PAIR_NONE;
	double t = times->Time(k);
	if (t <= 0.0)
	{
		observed = output.interpolated.front();
		calculated = values.front();
		return PAIR_AT_OUTPUT_TIME;
	}
	// The observations interpolated to the output time, and the value calculated then.
	observed = output.interpolated.back();
	for (const OBSERVATION &e : output.interpolated)
		if (std::fabs((t - e.time) / t) < 1e-5)
		{
			observed = e;
			break;
		}
	if (!Calculated_At(values, observed.time, calculated))
		calculated = values.back();
	if (gv_trace_flag)
		Trace_Log(Gv_Format("o :: %g [ o->time ] :: [ %g ]", calculated.value, calculated.time).c_str(), SOURCE,
			__LINE__, 4);
	return PAIR_AT_OUTPUT_TIME;
}

int CXO_DATA::Point_Pair(int k, const OBS_POINT *point, const OBS_OUTPUT &output, OBSERVATION &observed,
	OBSERVATION &calculated) const
{
	if (!output.has_cell)
		return PAIR_NONE;
	if (steady && file_kind != 2)
	{
		const std::vector<OBSERVATION> &values = Calculated(output);
		OBSERVATION *first = const_cast<OBS_POINT *>(point)->observations.First();
		if (!first || values.empty())
			return PAIR_NONE;
		observed = *first;
		calculated = values.front();
		return PAIR_STEADY;
	}
	return Find_Output_Pair(k, output, observed, calculated);
}

int CXO_DATA::Extrapolated(int pair, int k, const OBS_OUTPUT &output) const
{
	if (pair != PAIR_AT_OUTPUT_TIME || output.observed.empty() || !times || k < 1 || k > times->Times())
		return 0;
	// The observations were held constant to an output time outside the point's period.
	double t = times->Time(k);
	const OBSERVATION &first = output.observed.front(), &last = output.observed.back();
	return (t < first.time && !Same_Time(t, first.time)) || (t > last.time && !Same_Time(t, last.time));
}

int CXO_DATA::Output_Time_Flags(double t) const
{
	auto same = [t](double u) { return t == u || (t != 0.0 && std::fabs((t - u) / t) < 1e-5); };
	const int C = times ? times->Times() : 0;
	int k = Current_Output_Time();
	if (k >= 1 && k <= C && same(times->Time(k)))
		return 0xC000000;
	for (int i = 1; i <= C; ++i)
		if (same(times->Time(i)))
			return 0x4000000;
	return 0;
}


// ---------------------------------------------------------------- statistics and tables

namespace {

// A value the engine wrote in single precision as the shortest text that reads back as it
// (18.55, not 18.549999237); any other value as it is.
double Without_Float_Noise(double value)
{
	float single = static_cast<float>(value);
	if (!std::isfinite(single) || static_cast<double>(single) != value)
		return value;
	char text[64];
	std::to_chars_result end = std::to_chars(text, text + sizeof text, single);
	double shortest = value;
	std::from_chars(text, end.ptr, shortest);
	return shortest;
}

} // namespace

void CXO_DATA::Compute_Statistics(int k, double &mean, double &mean_abs, double &rms)
{
	mean = mean_abs = rms = 0.0;
	// The trace lines are made only when tracing is on: formatting them cost more than the
	// statistics themselves.
	const int tracing = gv_trace_flag;
	if (tracing)
		Trace_Log("----->Stat<------", SOURCE, __LINE__, 4);
	const std::vector<OBS_POINT *> &points = Valid_Points();
	int n = 0;
	double s1 = 0.0, s2 = 0.0, s3 = 0.0;
	for (size_t i = 0; i < points.size(); ++i)
	{
		OBS_POINT *point = points[i];
		const OBS_OUTPUT &output = outputs[i];
		if (tracing)
			Trace_Log(Gv_Format("ObsPoint:%s Associated with:%s Observations:%i", point->Name(),
						  point->Well_Name(), point->observations.Count())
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
	if (tracing)
		Trace_Log("----->Stat<------ complete", SOURCE, __LINE__, 4);
	if (n > 0)
	{
		mean = s1 / n;
		mean_abs = s2 / n;
		rms = std::sqrt(s3 / n);
	}
}

int CXO_DATA::Export_Pairs(const CXO_EXPORT_RECORD &record)
{
	// Replaced whole: a failed export keeps the file there was.
	SAFE_FILE out(record.file_name);
	FILE *file = out.File();
	if (!file)
		return 0;
	int k = Current_Output_Time();
	double time = times && k >= 1 && k <= times->Times() ? times->Time(k) : 0.0;
	// The time the pairs belong to closes each line, after the columns other programs read.
	Gv_Fprintf(file, "%30s%20s%20s%20s\n", "Observation Name", Gv_Format("Obs %s", record.unit_text).c_str(),
		Gv_Format("Calc %s", record.unit_text).c_str(), "Time");
	const std::vector<OBS_POINT *> &points = Valid_Points();
	for (size_t i = 0; i < points.size(); ++i)
	{
		OBS_POINT *point = points[i];
		if (!(record.all_points || point->selected) || !point->observations.Count())
			continue;
		OBSERVATION observed, calculated;
		if (Point_Pair(k, point, outputs[i], observed, calculated))
			Gv_Fprintf(file, "%30s%20.10e%20.10e%20.10e\n", point->Name(), observed.value,
				Without_Float_Noise(calculated.value), Without_Float_Noise(time));
	}
	return out.Commit();
}

int CXO_DATA::Export_Series(const CXO_EXPORT_RECORD &record)
{
	// Replaced whole: a failed export keeps the file there was.
	SAFE_FILE out(record.file_name);
	FILE *file = out.File();
	if (!file)
		return 0;
	Gv_Fprintf(file, "%30s%20s%20s\n", "Observation Name", "Time", record.unit_text);
	const std::vector<OBS_POINT *> &points = Valid_Points();
	for (size_t i = 0; i < points.size(); ++i)
	{
		OBS_POINT *point = points[i];
		if (!point->selected || !outputs[i].has_cell)
			continue;
		for (const OBSERVATION &value : Calculated(outputs[i]))
			Gv_Fprintf(file, "%30s%20.10e%20.10e\n", point->Name(), value.time, Without_Float_Noise(value.value));
	}
	return out.Commit();
}
