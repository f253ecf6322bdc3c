// CXO_CALCULATOR: the calculated-versus-observed values (CXO_DATA, calibration/cxo_data.h)
// as the displays show them. The results module makes three: on the head-versus-time file
// <project>.KPL and the drawdown-versus-time file <project>.DVT (flow points, time axis of
// the head and the drawdown file) and on the transport engine's observation file
// <project>.OBS (concentration points, time axis of the concentration file). For the
// display that asks (display kind) it makes the scatter of calculated against observed
// values with the mean error, mean absolute error and RMS error (0), the value-versus-time
// series with their legend (1), or the residual labels of the map (2); the displays set
// what it shows through its methods, and it writes the two export tables.
#pragma once

#include "calibration/cxo_data.h"
#include "graphics/axis.h"
#include "graphics/calclayr.h"
#include "results/out_serv.h"
#include "widgets/events.h"
#include "widgets/mwevents.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class DEVICE;
class GRAPHIC_OBJECT;
class MODEL_DOMAIN;
class RESULT_TIMES;
class UI_WINDOW_OBJECT;

// The events of the calculator's displays: the buttons and the marker menu send them, and
// the calculator posts the statistics to the scatter window that asked.
enum
{
	CXO_STATISTICS = 14067,     // data: the three statistics
	// The marker modes of the time graph, as its menu sends them.
	CXO_MARK_EVERY = 14110,
	CXO_MARK_CURRENT = 14111,
	CXO_MARK_OUTPUT_TIMES = 14112,
	CXO_MARK_NONE = 14113,
	CXO_CORRECTED = 14865       // the well-effects button
};

// The display that asks for objects.
enum
{
	CXO_SCATTER = 0,
	CXO_TIME_SERIES = 1,
	CXO_LABELS = 2
};

// A window that shows a calculator's objects: told when the calculator goes (the results
// were left), before the calculator closes it.
class CXO_VIEWER
{
public:
	virtual ~CXO_VIEWER() {}
	virtual void Calculator_Gone() = 0;
	// The results moved to another output time.
	virtual void Output_Time_Changed() {}
};

// A legend entry of the time graph: " - " and the point's whole name.
struct CXO_LEGEND_ENTRY
{
	char text[3 + WELL_NAME_LENGTH + 1] = {0};
	int colour = 0;
	double x = 0.0, y = 0.0;
};

class CXO_CALCULATOR : public CALCULATOR<SERIES_STYLE>, public OBSERVATION_CALCULATOR, public CXO_DATA
{
public:
	// owner: the main window (asked for the project path, units, the current output time and
	// the well model); overlay: the points (not owned); projector: the view whose plan
	// decides whether objects can be made; times: the result file's output times (owned);
	// extension ".KPL", ".DVT" or ".OBS" (any case).
	CXO_CALCULATOR(UI_WINDOW_OBJECT *owner, MODEL_DOMAIN *domain, OBSERVATION_LIST *overlay, OWNER_LINK *projector,
		RESULT_TIMES *times, const char *extension);
	~CXO_CALCULATOR() override;

	// ---- the calculator template
	// Only in plan.
	int Has_Data() override;
	// The settings back to their defaults and the corrected flag off.
	void Read_Data() override;
	// The objects of the display kind into the list handed over by Set_Objects.
	void Create_Objects() override;
	int Save(FILE *file) override;
	int Load(FILE *file) override;

	// ---- reading (CXO_DATA)
	int Retrieve_Data() override { return CXO_DATA::Retrieve_Data(); }
	void Interpolate_Observations() override { CXO_DATA::Interpolate_Observations(); }
	std::string Failure() const override { return CXO_DATA::Failure(); }
	std::vector<std::string> Notes() const override { return CXO_DATA::Notes(); }

	// ---- what the displays set and ask
	// The stress period, time step and time of the output time shown; 0 without one.
	int Shown_Stress_Period() const;
	int Shown_Time_Step() const;
	double Shown_Output_Time() const;
	// Whether the pairs taken outside a point's observations are shown and counted.
	void Set_Show_Extrapolated(bool show) { show_extrapolated = show; }
	// The export tables to record's file (CXO_DATA's); false, kept for Export_Failed, when
	// the file could not be written.
	bool Export_Pairs(const CXO_EXPORT_RECORD &record);
	bool Export_Series(const CXO_EXPORT_RECORD &record);
	// All points or the selected ones.
	void Toggle_All() { all_points = !all_points; }
	// The time graph's world window (x min, y min, x max, y max); none: the graph fits all.
	void Set_Graph_Window(const double *four_or_null);
	// The time graph's device, which lays out the legend; none when the graph goes.
	void Set_Device(DEVICE *device_) { device = device_; }
	// The legend objects of the time graph, beside its world window.
	void Make_Legend();
	// The device width the legend takes right of the plot, its names written on `on`.
	int Legend_Width(DEVICE *on);
	enum { LEGEND_SAMPLE = 27, LEGEND_TEXT_LEFT = 32 };
	// One of CXO_MARK_EVERY, CXO_MARK_CURRENT, CXO_MARK_OUTPUT_TIMES, CXO_MARK_NONE.
	void Set_Marker_Mode(int mode) { marker_mode = mode; }
	// Heads corrected for well effects or not (shared by every calculator).
	void Set_Corrected(bool on) { corrected = on; }
	// The results moved to another output time: the windows showing the calculator follow.
	void Output_Time_Changed() override;

	// ---- what the displays read
	int Marker_Mode() const { return marker_mode; }
	void Set_Display_Kind(int kind) { display_kind = kind; }
	int Display_Kind() const { return display_kind; }
	const double *Graph_Window() const { return graph_window; }
	std::vector<CXO_LEGEND_ENTRY> &Legend_Entries() { return legend; }
	// The window the statistics event goes to (the scatter window that asked); none: the
	// event is not posted.
	void Set_Statistics_Target(UI_WINDOW_OBJECT *target);
	int Export_Failed() const { return export_failed; }
	// The windows showing the calculator: each is told and closed when the calculator goes.
	void Attach_Viewer(UIW_WINDOW *window, CXO_VIEWER *viewer);
	void Detach_Viewer(CXO_VIEWER *viewer);

	// Shared by every calculator: the statistics, the fit-all flag of the time graph and the most
	// points of a drawn series.
	static double statistics[3];
	static int fit_all;
	static const int MOST_SERIES_POINTS = 100;

private:
	// The output time shown, as an index of the result times; 0 without one.
	int Shown_Time_Index() const;
	// The three displays.
	void Create_Calc_X_Obs();
	void Create_Time_Series();
	void Create_Labels();
	void Draw_Legend();
	void Add_Legend_Entry(int colour, const OBS_POINT *point);
	void Series_Range(int &first, int &step) const;
	void Add(GRAPHIC_OBJECT *object);

	OWNER_LINK *projector;
	int marker_mode = CXO_MARK_NONE;
	int display_kind = CXO_SCATTER;
	double graph_window[4] = {0.0, 0.0, 0.0, 0.0};
	double domain_extents[4] = {0.0, 0.0, 0.0, 0.0};
	DEVICE *device = nullptr;
	std::vector<CXO_LEGEND_ENTRY> legend;
	struct VIEWER
	{
		UIW_WINDOW *window;
		unsigned long serial;
		CXO_VIEWER *viewer;
	};
	std::vector<VIEWER> viewers;
	UI_WINDOW_OBJECT *statistics_target = nullptr;
	unsigned long statistics_serial = 0;
	int export_failed = 0;
};

// The calculator as the results module makes it (installed by Install_Calibration_Services).
OBSERVATION_CALCULATOR *Make_Observation_Calculator(UIW_WINDOW *owner, MODEL_DOMAIN *domain, void *overlay,
	PROJECTOR *projector, MF_DATA *flow, MT_DATA *concentration, const char *extension);
