// The calculated-versus-observed calculator of the displays: the calculator template, what
// the displays set and ask, and the objects of the scatter (markers and statistics), of the
// value-versus-time graph (the series of the selected points and their legend) and of the map
// (the residual labels). The values themselves: calibration/cxo_data.cpp.
#include "calibration/cxo_calc.h"

#include "calibration/cxo_mark.h"
#include "calibration/clr_lbl.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/tracelog.h"
#include "core/utf8.h"
#include "graphics/device.h"
#include "graphics/labelobj.h"
#include "graphics/polyprim.h"
#include "graphics/projectr.h"
#include "kit/ui_win.h"
#include "results/cnt_base.h"
#include "shell/module.h"
#include "widgets/basedlg.h"
#include "widgets/events.h"

#include <algorithm>
#include <cstring>

namespace {

const char *const CALC_TRACE_SOURCE = "cxo_calc";

const int SERIES_FLAGS = 0x10000001;   // clipped to the plot, shown
const int CALCULATED_FLAGS = 0x12000001;
const int LATE_COLOUR = 7; // light grey, which no series takes

int Next_Colour(int c)
{
	do
		c = (c + 1) % 16;
	while (c == 7 || c == 15);
	return c;
}

int Style_Code(int s)
{
	return s % 13 == 2 ? 2 : 3;
}

// A line of the graph: every segment drawn in device units, clipped by the device's clip
// region alone (the legend's samples stand outside the plotted world).
class SERIES_LINE : public POLYLINE_OBJECT
{
public:
	explicit SERIES_LINE(int colour) : POLYLINE_OBJECT(colour, 1, 0) {}
	void Draw() override
	{
		if (!device || !(flags & GRAPHIC_SHOWN))
			return;
		POINT_3D *a = First();
		for (POINT_3D *b = a ? Next() : nullptr; b; a = b, b = Next())
			device->I_Line(Trunc(device->Map_X(a->x)), Trunc(device->Map_Y(a->y)), Trunc(device->Map_X(b->x)),
				Trunc(device->Map_Y(b->y)), colour, width, style);
	}

private:
	static int Trunc(double v) { return static_cast<int>(v); }
};

// A legend entry's text, written from its left end after the sample line. It was laid out
// on the screen; a printer writes text larger (its scale ratios are whole numbers), so on
// any device a text wider than the room left to the edge of the graph's region is
// shortened with "..." rather than cut off at the edge of the page.
class LEGEND_TEXT : public LABEL_OBJECT
{
public:
	LEGEND_TEXT(LABEL_RECORD *record, double left_) : LABEL_OBJECT(record, 1), left(left_) {}

	void Draw_Label(int visible) override
	{
		if (!device)
			return;
		device->Set_Text_Angle(0.0f);
		// The room up to the right edge of the graph's region, in the view's units.
		double room = device->Device_Region()[2] - device->Map_X(left);
		std::string text = record->text;
		for (size_t count = Gv_Characters(text); count > 0 && device->Drawn_Text_Width(text.c_str()) > room; --count)
			text = Gv_Excerpt(record->text, count - 1);
		const double h = device->Text_Height("H");
		device->Text(Trunc_Int(device->Map_X(left)), Trunc_Int(device->Map_Y(record->y) + 0.5 * h), text.c_str(),
			visible ? record->colour : 15, 0, -1, 0, 1);
	}

private:
	double left; // world x of the text's start
};

// A point's entry in the legend: its whole name, so that points whose names begin alike
// (two wells of one site) are told apart.
std::string Legend_Text(const OBS_POINT *point)
{
	return std::string(" - ") + point->Name();
}

XY_SERIES *Marker(double x, double y, int colour, int s, int flags)
{
	auto *marker = new XY_SERIES(x, y, 0.0, colour, s % 13, Style_Code(s), 0);
	marker->flags = flags;
	return marker;
}

} // namespace

double CXO_CALCULATOR::statistics[3] = {0.0, 0.0, 0.0};
int CXO_CALCULATOR::fit_all = 1;

CXO_CALCULATOR::CXO_CALCULATOR(UI_WINDOW_OBJECT *owner_, MODEL_DOMAIN *domain_, OBSERVATION_LIST *overlay,
	OWNER_LINK *projector_, RESULT_TIMES *times_, const char *extension_)
	: CALCULATOR<SERIES_STYLE>(owner_), CXO_DATA(owner_, domain_, overlay, times_, extension_), projector(projector_)
{
	holder = new STYLE_SETTINGS(new SERIES_STYLE);
}

CXO_CALCULATOR::~CXO_CALCULATOR()
{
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
	Follow_Project();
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

// ---------------------------------------------------------------- what the displays set and ask

int CXO_CALCULATOR::Shown_Time_Index() const
{
	int k = Current_Output_Time();
	return times && k >= 1 && k <= times->Times() ? k : 0;
}

int CXO_CALCULATOR::Shown_Stress_Period() const
{
	int k = Shown_Time_Index();
	return k ? times->Stress_Period(k) : 0;
}

int CXO_CALCULATOR::Shown_Time_Step() const
{
	int k = Shown_Time_Index();
	return k ? times->Time_Step(k) : 0;
}

double CXO_CALCULATOR::Shown_Output_Time() const
{
	int k = Shown_Time_Index();
	return k ? times->Time(k) : 0.0;
}

bool CXO_CALCULATOR::Export_Pairs(const CXO_EXPORT_RECORD &record)
{
	export_failed = !CXO_DATA::Export_Pairs(record);
	return !export_failed;
}

bool CXO_CALCULATOR::Export_Series(const CXO_EXPORT_RECORD &record)
{
	export_failed = !CXO_DATA::Export_Series(record);
	return !export_failed;
}

void CXO_CALCULATOR::Set_Graph_Window(const double *four_or_null)
{
	if (four_or_null)
	{
		std::copy(four_or_null, four_or_null + 4, graph_window);
		fit_all = 0;
	}
	else
		fit_all = 1;
}

void CXO_CALCULATOR::Make_Legend()
{
	if (display_kind == CXO_TIME_SERIES)
		Draw_Legend();
}

// ---------------------------------------------------------------- the displays' objects

void CXO_CALCULATOR::Create_Calc_X_Obs()
{
	if (gv_trace_flag)
		Trace_Log(Gv_Format("Create_Calc_X_Obs():%s", extension).c_str(), CALC_TRACE_SOURCE, __LINE__, 4);
	int k = Current_Output_Time();
	int colour = holder && holder->Get_Data() ? holder->Get_Data()->Colour() : 4;
	const std::vector<OBS_POINT *> &points = Valid_Points();
	for (size_t i = 0; i < points.size(); ++i)
	{
		OBS_POINT *point = points[i];
		if (!point->observations.Count())
			continue;
		OBSERVATION observed, calculated;
		int pair = Point_Pair(k, point, outputs[i], observed, calculated);
		if (!pair || !CXO_Usable(calculated.value))
			continue;
		int extrapolated = Extrapolated(pair, k, outputs[i]);
		if (extrapolated && !show_extrapolated)
			continue;
		auto *marker = new CALC_X_OBS_MARKER(point, observed.value, calculated.value, colour, extrapolated ? 4 : 2,
			extrapolated ? 3 : 2);
		marker->flags |= 0x10000001;
		Add(marker);
	}
	Compute_Statistics(k, statistics[0], statistics[1], statistics[2]);
	if (statistics_target && UI_WINDOW_OBJECT::Alive(statistics_target, statistics_serial))
		Post_Event(CXO_STATISTICS, statistics, statistics_target);
	if (gv_trace_flag)
		Trace_Log(Gv_Format("Create_Calc_X_Obs():%s complete", extension).c_str(), CALC_TRACE_SOURCE, __LINE__, 4);
}

void CXO_CALCULATOR::Series_Range(int &first, int &step) const
{
	first = 1;
	step = 1;
	if (outputs.empty())
		return;
	const std::vector<OBSERVATION> &values = outputs.front().uncorrected;
	int n = static_cast<int>(values.size());
	if (fit_all)
	{
		step = std::max(1, n / MOST_SERIES_POINTS);
		return;
	}
	int leading = 0;
	while (leading < n && values[static_cast<size_t>(leading)].time < graph_window[0])
		++leading;
	first = leading + 1;
	int inside = 0;
	while (leading + inside < n && values[static_cast<size_t>(leading + inside)].time <= graph_window[2])
		++inside;
	if (inside > MOST_SERIES_POINTS)
		step = inside / MOST_SERIES_POINTS;
}

void CXO_CALCULATOR::Add_Legend_Entry(int colour, const OBS_POINT *point)
{
	CXO_LEGEND_ENTRY entry;
	Gv_Copy_Cut(entry.text, sizeof entry.text, Legend_Text(point).c_str());
	entry.colour = colour;
	legend.push_back(entry);
}

void CXO_CALCULATOR::Create_Time_Series()
{
	legend.clear();
	int colour = 0, s = 0, first = 1, step = 1;
	Series_Range(first, step);
	const std::vector<OBS_POINT *> &points = Valid_Points();
	for (size_t i = 0; i < points.size(); ++i)
	{
		OBS_POINT *point = points[i];
		const OBS_OUTPUT &output = outputs[i];
		if (!point->selected || !output.has_cell)
			continue;
		double first_value = point->observations.First() ? point->observations.First()->value : 0.0;
		// An observation after the end of the run is shown in grey: it is compared with nothing.
		for (OBSERVATION *o = point->observations.First(); o; o = point->observations.Next())
			Add(Marker(o->time, Is_Drawdown_File() ? first_value - o->value : o->value,
				After_Run(output, o->time) ? LATE_COLOUR : colour, s, SERIES_FLAGS));
		const std::vector<OBSERVATION> &values = Calculated(output);
		if (values.size() >= 2)
		{
			auto *line = new SERIES_LINE(colour);
			int counter = 0;
			for (size_t r = static_cast<size_t>(first - 1); r < values.size(); ++r)
			{
				const OBSERVATION &value = values[r];
				int flags_of_time = Output_Time_Flags(value.time);
				if (step >= 2 && counter++ % step != 0 && !(flags_of_time & CXO_CURRENT_TIME))
					continue;
				if (!fit_all && value.time < graph_window[0])
					continue;
				if (!fit_all && value.time > graph_window[2])
					break;
				if (!CXO_Usable(value.value))
				{
					// A value the engine could not give leaves a gap in the line.
					line->flags = SERIES_FLAGS;
					Add(line);
					line = new SERIES_LINE(colour);
					continue;
				}
				line->Add(new POINT_3D(value.time, value.value, 0.0));
				int marked = marker_mode == CXO_MARK_EVERY ||
							 (marker_mode == CXO_MARK_CURRENT && (flags_of_time & CXO_CURRENT_TIME)) ||
							 (marker_mode == CXO_MARK_OUTPUT_TIMES && (flags_of_time & CXO_ANY_OUTPUT_TIME));
				if (marked)
					Add(Marker(value.time, value.value, colour, s, CALCULATED_FLAGS));
			}
			line->flags = SERIES_FLAGS;
			Add(line);
		}
		else if (values.size() == 1 && CXO_Usable(values.front().value))
		{
			const OBSERVATION &value = values.front();
			auto *line = new SERIES_LINE(colour);
			line->Add(new POINT_3D(value.time - 0.5, value.value, 0.0));
			line->Add(new POINT_3D(value.time + 0.5, value.value, 0.0));
			line->flags = SERIES_FLAGS;
			Add(line);
			Add(Marker(value.time, value.value, colour, s, CALCULATED_FLAGS | Output_Time_Flags(value.time)));
		}
		Add_Legend_Entry(colour, point);
		colour = Next_Colour(colour);
		++s;
	}
}

int CXO_CALCULATOR::Legend_Width(DEVICE *on)
{
	// The sample line, a gap, and the widest name of the points the graph shows.
	int widest = 0;
	if (on)
		for (OBS_POINT *point : Valid_Points())
			if (point->selected)
				widest = std::max(widest, on->Text_Width(Legend_Text(point).c_str()));
	return LEGEND_TEXT_LEFT + widest;
}

void CXO_CALCULATOR::Draw_Legend()
{
	if (!device)
		return;
	const double x_max = graph_window[2], y_max = graph_window[3];
	// In device units from the plot's right edge, whatever the plot's width: the names stay
	// within the room the graph leaves them (Legend_Width).
	const double right = device->Map_X(x_max);
	auto world_x = [&](double column) {
		double x = 0.0, unused = 0.0;
		device->Device_To_World(column, 0.0, &x, &unused);
		return x;
	};
	int i = 0;
	for (CXO_LEGEND_ENTRY &entry : legend)
	{
		++i;
		double ty = 0.0, unused = 0.0;
		device->Device_To_World(0.0, device->Map_Y(y_max) + 3.0 * i * device->Text_Height("H"), &unused, &ty);
		entry.x = world_x(right + LEGEND_TEXT_LEFT + device->Text_Width(entry.text) / 2.0);
		entry.y = ty;
		auto *record = new LABEL_RECORD();
		std::memset(record, 0, sizeof *record);
		Gv_Copy_Cut(record->text, sizeof record->text, entry.text);
		record->x = entry.x;
		record->y = entry.y;
		record->colour = 1;
		record->transparent = 1;
		auto *text = new LEGEND_TEXT(record, world_x(right + LEGEND_TEXT_LEFT));
		text->flags = GRAPHIC_SHOWN;
		Add(text);
		auto *sample = new SERIES_LINE(entry.colour);
		sample->Add(new POINT_3D(world_x(right + 3), entry.y, 0.0));
		sample->Add(new POINT_3D(world_x(right + LEGEND_SAMPLE), entry.y, 0.0));
		sample->flags = GRAPHIC_SHOWN;
		Add(sample);
		Add(Marker(world_x(right + (3 + LEGEND_SAMPLE) / 2.0), entry.y, entry.colour, i - 1, GRAPHIC_SHOWN));
	}
}

void CXO_CALCULATOR::Create_Labels()
{
	if (!domain)
		return;
	int k = Current_Output_Time();
	const std::vector<OBS_POINT *> &points = Valid_Points();
	for (size_t i = 0; i < points.size(); ++i)
	{
		OBS_POINT *point = points[i];
		if (!point->selected || !point->observations.Count() || Point_Layer(point) != domain->Current_Layer())
			continue;
		domain->X_Range(domain_extents[0], domain_extents[2]);
		domain->Y_Range(domain_extents[1], domain_extents[3]);
		OBSERVATION observed, calculated;
		// A point without a pair at this time has nothing to show.
		if (!Point_Pair(k, point, outputs[i], observed, calculated))
			continue;
		auto *label = new CALC_OBS_LABEL(calculated.value, observed.value, point, domain_extents);
		if (file_kind == 2)
		{
			label->Set_Colour(12);
			label->Set_Text_Colour(12);
		}
		Add(label);
	}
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
