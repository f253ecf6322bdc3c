// The calculated-versus-observed calculator: construction, requests, reading of the result
// files and the matching of calculated and observed values in time.
#include "calibration/cxo_calc.h"

#include "calibration/cxo_file.h"
#include "core/cell.h"
#include "core/cube_def.h"
#include "core/gvexcept.h"
#include "core/numfmt.h"
#include "core/tracelog.h"
#include "core/unitconv.h"
#include "core/units.h"
#include "graphics/projectr.h"
#include "kit/ui_win.h"
#include "platform/files.h"
#include "results/cnt_base.h"
#include "shell/module.h"
#include "translate/runset.h"
#include "widgets/basedlg.h"
#include "widgets/events.h"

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

int CXO_CALCULATOR::corrected = 0;
std::string CXO_CALCULATOR::corrected_project;
double CXO_CALCULATOR::statistics[3] = {0.0, 0.0, 0.0};
int CXO_CALCULATOR::fit_all = 1;

CXO_CALCULATOR::CXO_CALCULATOR(UI_WINDOW_OBJECT *owner_, MODEL_DOMAIN *domain_, OBSERVATION_LIST *overlay,
	OWNER_LINK *projector_, RESULT_TIMES *times_, const char *extension_)
	: CALCULATOR<SERIES_STYLE>(owner_), domain(domain_), calib_ovr(overlay), projector(projector_), times(times_)
{
	holder = new STYLE_SETTINGS(new SERIES_STYLE);
	std::snprintf(extension, sizeof extension, "%s", extension_ ? extension_ : "");
	file_kind = strcasecmp(extension, ".OBS") == 0 ? 2 : 1;
	outputs.resize(Valid_Points().size());
}

CXO_CALCULATOR::~CXO_CALCULATOR()
{
	if (mfc_data)
		std::fclose(mfc_data);
	// The windows on its values go with it: they have nothing left to show.
	std::vector<VIEWER> shown;
	shown.swap(viewers);
	for (const VIEWER &v : shown)
		if (UI_WINDOW_OBJECT::Alive(v.window, v.serial))
		{
			v.viewer->Calculator_Gone();
			MODULE_WINDOWS::Close_Window(v.window, v.serial);
		}
}

void CXO_CALCULATOR::Attach_Viewer(UIW_WINDOW *window, CXO_VIEWER *viewer)
{
	if (window && viewer)
		viewers.push_back(VIEWER{window, window->Serial(), viewer});
}

void CXO_CALCULATOR::Detach_Viewer(CXO_VIEWER *viewer)
{
	std::erase_if(viewers, [viewer](const VIEWER &v) { return v.viewer == viewer; });
}

void *CXO_CALCULATOR::Ask(INFO_REQUEST request) const
{
	return owner ? owner->Information(request, nullptr) : nullptr;
}

int CXO_CALCULATOR::Is_Head_File() const
{
	return strcasecmp(extension, ".KPL") == 0;
}

int CXO_CALCULATOR::Is_Drawdown_File() const
{
	return strcasecmp(extension, ".DVT") == 0;
}

std::vector<OBS_POINT *> CXO_CALCULATOR::Valid_Points() const
{
	std::vector<OBS_POINT *> points;
	if (calib_ovr)
		for (OBS_POINT *point = calib_ovr->First(1); point; point = calib_ovr->Next(1))
			points.push_back(point);
	// The outputs were made for the points valid then; later points are not followed.
	if (!outputs.empty() && points.size() > outputs.size())
		points.resize(outputs.size());
	return points;
}

int CXO_CALCULATOR::Current_Output_Time() const
{
	REQUEST<int> request = file_kind == 2 ? RET_CONC_TIME_INDEX : Is_Drawdown_File() ? RET_DDN_TIME_INDEX : RET_HEAD_TIME_INDEX;
	const int *index = Ask(request);
	return index ? *index : 1;
}

int CXO_CALCULATOR::Point_Layer(const OBS_POINT *point) const
{
	CELL *cell = domain && point ? domain->Find_Cell(point->x, point->y, point->z) : nullptr;
	return cell ? cell->Layer() : -1;
}

// ---------------------------------------------------------------- the template

int CXO_CALCULATOR::Has_Data()
{
	return View_Show_By(projector) == By_Layer;
}

void CXO_CALCULATOR::Read_Data()
{
	all_points = 1;
	show_extrapolated = 1;
	marker_mode = CXO_MARK_NONE;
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

void CXO_CALCULATOR::Output_Time_Changed()
{
	for (const VIEWER &v : viewers)
		if (UI_WINDOW_OBJECT::Alive(v.window, v.serial))
			v.viewer->Output_Time_Changed();
}

void CXO_CALCULATOR::Create_Objects()
{
	switch (display_kind)
	{
	case CXO_SCATTER:
		Create_Calc_X_Obs();
		break;
	case CXO_TIME_SERIES:
		Create_Time_Series();
		break;
	case CXO_LABELS:
		Create_Labels();
		break;
	default:
		break;
	}
}

int CXO_CALCULATOR::Save(FILE *file)
{
	return holder ? holder->Save(file) : 0;
}

int CXO_CALCULATOR::Load(FILE *file)
{
	return holder ? holder->Load(file) : 0;
}

void CXO_CALCULATOR::Add(GRAPHIC_OBJECT *object)
{
	if (objects)
		objects->Add(object);
	else
		delete object;
}

void CXO_CALCULATOR::Set_Statistics_Target(UI_WINDOW_OBJECT *target)
{
	statistics_target = target;
	statistics_serial = target ? target->Serial() : 0;
}

// ---------------------------------------------------------------- requests

void *CXO_CALCULATOR::Information(INFO_REQUEST request, void *data)
{
	return Handle_Request(request, data);
}

void *CXO_CALCULATOR::Handle_Request(int code, void *data)
{
	switch (code)
	{
	case CXO_STRESS_PERIOD:
	case CXO_TIME_STEP:
	case CXO_OUTPUT_TIME:
	{
		int k = Current_Output_Time();
		if (data && code == CXO_OUTPUT_TIME)
			*static_cast<double *>(data) = times && k >= 1 && k <= times->Times() ? times->Time(k) : 0.0;
		else if (data)
			*static_cast<int *>(data) =
				times && k >= 1 && k <= times->Times()
					? (code == CXO_STRESS_PERIOD ? times->Stress_Period(k) : times->Time_Step(k))
					: 0;
		return data;
	}
	case CXO_EXTRAPOLATED_ON:
	case CXO_EXTRAPOLATED_OFF:
		show_extrapolated = code == CXO_EXTRAPOLATED_ON;
		return data;
	case CXO_EXPORT_PAIRS:
	case CXO_EXPORT_SERIES:
		// Asked without its record, an export has no file to write.
		if (data)
			export_failed = !(code == CXO_EXPORT_PAIRS ? Export_Pairs(*static_cast<CXO_EXPORT_RECORD *>(data))
													   : Export_Series(*static_cast<CXO_EXPORT_RECORD *>(data)));
		return data;
	case CXO_TOGGLE_ALL:
		all_points = !all_points;
		return data;
	case CXO_GRAPH_WINDOW:
		if (data)
		{
			std::memcpy(graph_window, data, sizeof graph_window);
			fit_all = 0;
		}
		else
			fit_all = 1;
		return data;
	case CXO_DEVICE:
		device = static_cast<DEVICE *>(data);
		return data;
	case CXO_LEGEND:
		if (display_kind == CXO_TIME_SERIES)
			Draw_Legend();
		return data;
	case CXO_MARK_EVERY:
	case CXO_MARK_CURRENT:
	case CXO_MARK_OUTPUT_TIMES:
	case CXO_MARK_NONE:
		marker_mode = code;
		return data;
	case CXO_CORRECTED:
		corrected = data && std::strcmp(static_cast<const char *>(data), "Corrected") == 0;
		return data;
	default:
		return data;
	}
}

std::vector<std::string> CXO_CALCULATOR::Notes() const
{
	std::vector<std::string> notes;
	for (const OBS_OUTPUT &output : outputs)
		for (const std::string *note : {&output.note, &output.late_note})
			if (!note->empty())
				notes.push_back(*note);
	return notes;
}

// ---------------------------------------------------------------- reading

std::string CXO_CALCULATOR::File_Name() const
{
	const char *path = Ask(RET_PROJECT_PATH);
	std::string project = path ? std::string(path).substr(0, 120) : std::string();
	size_t dot = project.rfind('.');
	if (dot != std::string::npos)
		project.erase(dot);
	return project + extension;
}

std::vector<double> CXO_CALCULATOR::Read_Run_Settings()
{
	std::string name = File_Name();
	name = name.substr(0, name.size() - std::strlen(extension)) + ".gvr";
	std::string found = Gv_Find_File(name);
	FILE *file = std::fopen(found.empty() ? name.c_str() : found.c_str(), "r");
	std::vector<double> steps;
	if (!file)
		return steps;
	RUN_SETTINGS settings;
	settings.Read(file, nullptr);
	std::fclose(file);
	for (STRESS_PERIOD *period = settings.stress_periods.First(); period; period = settings.stress_periods.Next())
		for (int j = 1; j <= period->Time_Steps(); ++j)
			steps.push_back(Time_Step_Length(period->Stop() - period->Start(), period->Time_Steps(),
				period->Multiplier(), j));
	steady = settings.run_type != TRANSIENT_RUN;
	return steps;
}

double CXO_CALCULATOR::Time_Step_Length(double L, int n, double m, int j)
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

WELL_HEAD_MODEL CXO_CALCULATOR::Well_Model() const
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

int CXO_CALCULATOR::Retrieve_Data()
{
	failure.clear();
	std::vector<OBS_POINT *> points = Valid_Points();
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

void CXO_CALCULATOR::Read_Time_Series(FILE *file)
{
	std::vector<double> steps = Read_Run_Settings();
	if (steps.empty())
		return;
	std::vector<OBS_POINT *> points = Valid_Points();
	// The engine writes records for the points the calibration package gave it: those in a cell.
	int in_file = 0;
	for (size_t i = 0; i < points.size(); ++i)
		in_file += outputs[i].has_cell;
	simple_layout = 1;
	if (Is_Head_File())
		simple_layout = Check_Time_Series_Size(file, in_file, static_cast<int>(steps.size()), domain->Layers());
	int NL = domain ? domain->Layers() : 0;
	WELL_HEAD_MODEL model;
	if (!simple_layout)
		model = Well_Model();
	std::vector<double> sums(points.size(), 0.0);
	double t = 0.0;
	for (double dt : steps)
	{
		t += dt;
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
}

void CXO_CALCULATOR::Read_Obs_File(FILE *file)
{
	std::vector<OBS_POINT *> points = Valid_Points();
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
			CELL *cell = domain->Find_Cell(points[next]->x, points[next]->y, points[next]->z);
			// A point in no cell is left out (its note says why); its place in the file stays.
			if (!cell)
				continue;
			if (K != NL - cell->Layer())
				Throw(8, __LINE__, Gv_Format("invalid .OBS layer:%i %i \n", NL - cell->Layer(), K));
			if (I != NR - cell->Row())
				Throw(8, __LINE__, Gv_Format("invalid .OBS rows:%i %i \n", NR - cell->Row(), I));
			if (J != cell->Column() + 1)
				Throw(8, __LINE__, Gv_Format("invalid .OBS columns:%i %i \n", cell->Column() + 1, J));
		}
	}
	while (Read_Obs_Block(file, points))
		;
}

int CXO_CALCULATOR::Read_Obs_Block(FILE *file, const std::vector<OBS_POINT *> &points)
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

int Usable(double value)
{
	return value >= -1e28 && value <= 1e28;
}

} // namespace

int CXO_CALCULATOR::After_Run(const OBS_OUTPUT &output, double time) const
{
	if ((steady && file_kind != 2) || output.uncorrected.empty())
		return 0;
	double end = output.uncorrected.back().time;
	return time > end && !Same_Time(time, end);
}

void CXO_CALCULATOR::Interpolate_Observations()
{
	const int C = times ? times->Times() : 0;
	const MODEL_UNITS *units = Ask(RET_MODEL_UNITS);
	std::vector<OBS_POINT *> points = Valid_Points();
	for (size_t p = 0; p < points.size(); ++p)
	{
		OBS_OUTPUT &output = outputs[p];
		output.interpolated.clear();
		output.observed.clear();
		output.late_note.clear();
		// An observation after the end of the run has nothing to be compared with, and
		// joined to the last observation before it, it would bend the values between
		// them: it is kept with the point and left out here.
		std::vector<double> late;
		DLLIST<OBSERVATION> &list = points[p]->observations;
		for (OBSERVATION *o = list.First(); o; o = list.Next())
			if (After_Run(output, o->time))
				late.push_back(o->time);
			else
				output.observed.push_back(*o);
		if (!late.empty())
		{
			double end = output.uncorrected.back().time;
			std::string at;
			for (size_t i = 0; i < late.size(); ++i)
				at += (i == 0 ? "" : i + 1 == late.size() ? " and " : ", ") + Gv_Format("%g", late[i]);
			const char *name = units ? units->Time_Name(-1) : nullptr;
			std::string unit = name && *name ? std::string(" ") + name : std::string();
			output.late_note = Gv_Format("%s: %s at %s%s lie%s after the end of the run (%g%s); %s kept with the "
										 "point but left out of the calibration results",
				points[p]->Name(), late.size() == 1 ? "the observation" : "the observations", at.c_str(), unit.c_str(),
				late.size() == 1 ? "s" : "", end, unit.c_str(), late.size() == 1 ? "it is" : "they are");
		}
		const std::vector<OBSERVATION> &observed = output.observed;
		if (observed.empty())
			continue;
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

const std::vector<OBSERVATION> &CXO_CALCULATOR::Calculated(const OBS_OUTPUT &output) const
{
	// Without corrections (the simple layout) the corrected heads are the calculated ones.
	if (corrected && Is_Head_File() && !output.corrected.empty())
		return output.corrected;
	return output.uncorrected;
}

int CXO_CALCULATOR::Calculated_At(const std::vector<OBSERVATION> &values, double t, OBSERVATION &calculated)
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
		double value = !Usable(a.value) ? a.value
					   : !Usable(b.value) ? b.value
										 : a.value + (b.value - a.value) * (t - a.time) / (b.time - a.time);
		calculated = OBSERVATION{t, value};
		return 1;
	}
	return 0;
}

int CXO_CALCULATOR::Find_Output_Pair(int k, const OBS_OUTPUT &output, OBSERVATION &observed,
	OBSERVATION &calculated) const
{
	const int C = times ? times->Times() : 0;
	const std::vector<OBSERVATION> &values = Calculated(output);
	if (k < 1 || k > C || output.interpolated.empty() || output.observed.empty() || values.empty())
		return PAIR_NONE;
	double t = times->Time(k);
	if (t <= 0.0)
	{
		observed = output.interpolated.front();
		calculated = values.front();
		return PAIR_AT_OUTPUT_TIME;
	}
	const OBSERVATION &first = output.observed.front(), &last = output.observed.back();
	int before = t < first.time && !Same_Time(t, first.time), after = t > last.time && !Same_Time(t, last.time);
	if (!before && !after)
	{
		observed = output.interpolated.back();
		for (const OBSERVATION &e : output.interpolated)
			if (std::fabs((t - e.time) / t) < 1e-5)
			{
				observed = e;
				break;
			}
		if (!Calculated_At(values, observed.time, calculated))
			return PAIR_NONE;
		Trace_Log(Gv_Format("o :: %g [ o->time ] :: [ %g ]", calculated.value, calculated.time).c_str(), SOURCE,
			__LINE__, 4);
		return PAIR_AT_OUTPUT_TIME;
	}
	// Outside the point's observations the nearest one is compared at its own time.
	observed = before ? first : last;
	return Calculated_At(values, observed.time, calculated) ? PAIR_AT_OBSERVATION : PAIR_NONE;
}

int CXO_CALCULATOR::Point_Pair(int k, const OBS_POINT *point, const OBS_OUTPUT &output, OBSERVATION &observed,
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

int CXO_CALCULATOR::Extrapolated(int pair, int k, const OBS_OUTPUT &output) const
{
	if (pair == PAIR_AT_OBSERVATION)
		return 1;
	if (pair != PAIR_AT_OUTPUT_TIME || output.observed.empty())
		return 0;
	// Only the start of the run pairs an output time before the first observation.
	double t = times && k >= 1 && k <= times->Times() ? times->Time(k) : 0.0;
	return t < output.observed.front().time && !Same_Time(t, output.observed.front().time);
}

int CXO_CALCULATOR::Output_Time_Flags(double t) const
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

// ---------------------------------------------------------------- the results' maker

OBSERVATION_CALCULATOR *Make_Observation_Calculator(UIW_WINDOW *owner, MODEL_DOMAIN *domain, void *overlay,
	PROJECTOR *projector, MF_DATA *flow, MT_DATA *concentration, const char *extension)
{
	RESULT_TIMES *times = nullptr;
	if (flow)
		times = new READER_TIMES<MF_DATA>(flow);
	else if (concentration)
		times = new READER_TIMES<MT_DATA>(concentration);
	return new CXO_CALCULATOR(owner, domain, static_cast<OBSERVATION_LIST *>(overlay), projector, times, extension);
}
