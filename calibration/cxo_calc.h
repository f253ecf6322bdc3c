// CXO_CALCULATOR: calculated against observed values at the valid observation points of one
// overlay, on the time axis of one result file. The results module makes three: on the
// head-versus-time file <project>.KPL and the drawdown-versus-time file <project>.DVT (flow
// points, time axis of the head and the drawdown file) and on the transport engine's
// observation file <project>.OBS (concentration points, time axis of the concentration
// file). Formats and time matching: calibration/cxo_file.h.
//
// Each valid point of the overlay (in list order, as the calculator was made) has an output
// record: the calculated values at the file's times, its observations interpolated to the
// output times, and for the extended head-versus-time layout the values corrected for the
// well the point belongs to (calibration/wel_calc.h). At an output time within a point's
// observations the observations interpolated to it are compared with the value calculated
// then; outside them the nearest observation is compared with the value calculated at its
// own time (between the file's times on the line between them), whatever output time is
// shown. An observation after the end of the run is kept with the point but compared with
// nothing and joined to nothing; Notes name it. From them the calculator makes, for
// the display that asks (display kind), the scatter of calculated against observed values
// with the mean error, mean absolute error and RMS error (0), the value-versus-time series
// with their legend (1), or the residual labels of the map (2); it also writes the two
// export tables.
//
// A point that no cell of the model holds (above the top or below the bottom of its column)
// is left out of everything with its reason in Notes; so is a point whose well head cannot
// be computed left with its calculated heads in corrected mode. The engine writes no
// head-versus-time records for such a point (the calibration package leaves it out).
#pragma once

#include "boundaries/obs_list.h"
#include "calibration/wel_calc.h"
#include "graphics/axis.h"
#include "graphics/calclayr.h"
#include "results/out_serv.h"
#include "widgets/events.h"
#include "widgets/mwevents.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// A value the files hold as a number, not one of the huge marks of a missing value.
inline int CXO_Usable(double value)
{
	return value >= -1e28 && value <= 1e28;
}

class DEVICE;
class GRAPHIC_OBJECT;
class MODEL_DOMAIN;
class RESULT_TIMES;
class UI_WINDOW_OBJECT;

// The requests and events of the calculator and its displays.
enum
{
	CXO_STRESS_PERIOD = 10158,  // int out
	CXO_TIME_STEP = 10159,      // int out
	CXO_OUTPUT_TIME = 10160,    // double out
	CXO_EXTRAPOLATED_ON = 10171,
	CXO_EXTRAPOLATED_OFF = 10172,
	CXO_EXPORT_PAIRS = 10188,   // CXO_EXPORT_RECORD
	CXO_EXPORT_SERIES = EXPORT,  // CXO_EXPORT_RECORD
	CXO_TOGGLE_ALL = 14065,
	CXO_STATISTICS = 14067,     // event: the three statistics
	CXO_GRAPH_WINDOW = 14068,   // four doubles, or none
	CXO_DEVICE = 14069,         // DEVICE
	CXO_LEGEND = 14070,
	CXO_MARK_EVERY = 14110,
	CXO_MARK_CURRENT = 14111,
	CXO_MARK_OUTPUT_TIMES = 14112,
	CXO_MARK_NONE = 14113,
	CXO_CORRECTED = 14865       // text: "Corrected" or "Uncorrected"
};

// The display that asks for objects.
enum
{
	CXO_SCATTER = 0,
	CXO_TIME_SERIES = 1,
	CXO_LABELS = 2
};

// Flags of Output_Time_Flags.
const int CXO_CURRENT_TIME = 0x8000000;
const int CXO_ANY_OUTPUT_TIME = 0x4000000;

// The export requests' record: the file, the unit text of the headings, and for the pairs
// table whether every valid point (1) or the selected ones (0) are written.
struct CXO_EXPORT_RECORD
{
	char file_name[150] = {0};
	char unit_text[40] = {0};
	int all_points = 1;
};

// One valid point's values.
struct OBS_OUTPUT
{
	std::vector<OBSERVATION> uncorrected;  // {time, calculated value}, file order
	std::vector<OBSERVATION> interpolated; // {output time, observed value}, one per output time
	std::vector<OBSERVATION> corrected;    // {time, value corrected at the point's well}
	// The point's observations within the run (list order): those after the last calculated
	// time are kept with the point but compared with nothing, and interpolated with nothing.
	std::vector<OBSERVATION> observed;
	int has_cell = 1;                      // 0: no cell holds the point; it is left out
	std::string note;                      // why it is left out or not corrected
	std::string late_note;                 // which of its observations lie after the run
};

// What a pair of observed and calculated values is (Find_Output_Pair, Point_Pair).
enum
{
	PAIR_NONE = 0,
	PAIR_AT_OUTPUT_TIME = 1, // the observations interpolated to the output time, the value then
	PAIR_STEADY = 2,         // a steady run: the first observation and the first value
	PAIR_AT_OBSERVATION = 3  // the output time lies outside the point's observations: the
							 // nearest observation, with the value calculated at its own time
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

// A legend entry of the time graph.
struct CXO_LEGEND_ENTRY
{
	char text[16] = {0};
	int colour = 0;
	double x = 0.0, y = 0.0;
};

class CXO_CALCULATOR : public CALCULATOR<SERIES_STYLE>, public OBSERVATION_CALCULATOR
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

	// ---- reading
	// Reads the result file. 1 when read; 0 when the overlay has no valid point (nothing is
	// opened). A missing file throws GV_EXCEPTION 9 "file %s not found\n", a damaged one
	// GV_EXCEPTION 8 "invalid %s file\n" (Failure then says what was wrong).
	int Retrieve_Data() override;
	void Interpolate_Observations() override;
	void *Information(INFO_REQUEST request, void *data) override;
	std::string Failure() const override { return failure; }
	std::vector<std::string> Notes() const override;

	// The requests of the displays (see the enum above); other codes answer `data`.
	void *Handle_Request(int code, void *data);
	// The results moved to another output time: the windows showing the calculator follow.
	void Output_Time_Changed() override;

	// ---- what the displays and the tests read
	// The observed and calculated records of a point at output time k (1-based). Within the
	// point's observations (from its first to its last in the run) the observations
	// interpolated to the output time and the value calculated then: PAIR_AT_OUTPUT_TIME.
	// Before the first or after the last, the nearest observation at its own time and the
	// value calculated at that time, interpolated between the file's times:
	// PAIR_AT_OBSERVATION (never an observation carried to another time). PAIR_NONE when
	// there is none (no output time k, no observation in the run or calculated value).
	int Find_Output_Pair(int k, const OBS_OUTPUT &output, OBSERVATION &observed, OBSERVATION &calculated) const;
	// The pair the statistics, the scatter, the exports and the labels use at output time k:
	// in a steady run of the flow files the first observation and the first calculated
	// value (PAIR_STEADY), else Find_Output_Pair.
	int Point_Pair(int k, const OBS_POINT *point, const OBS_OUTPUT &output, OBSERVATION &observed,
		OBSERVATION &calculated) const;
	// Whether a pair is taken outside the point's observations at output time k (the
	// "extrapolated" pairs that the user may hide).
	int Extrapolated(int pair, int k, const OBS_OUTPUT &output) const;
	// The value calculated at time t: the record of that time, else the straight line
	// between the records either side (an unusable value on either side is the answer);
	// the first record for a time before it. 0 for a time after the last record.
	static int Calculated_At(const std::vector<OBSERVATION> &values, double t, OBSERVATION &calculated);
	int Output_Time_Flags(double t) const;
	// The layer index of the cell that holds the point, -1 when none.
	int Point_Layer(const OBS_POINT *point) const;
	// mean error, mean absolute error, RMS error over the chosen points at output time k.
	void Compute_Statistics(int k, double &mean, double &mean_abs, double &rms);
	// 1 when written; 0 when the file could not be written (nothing or part of it is).
	int Export_Pairs(const CXO_EXPORT_RECORD &record);
	int Export_Series(const CXO_EXPORT_RECORD &record);

	// The current output time (1-based) the owner answers for the calculator's file.
	int Current_Output_Time() const;
	int File_Kind() const { return file_kind; }
	const char *Extension() const { return extension; }
	int Is_Head_File() const;
	int Is_Drawdown_File() const;
	std::vector<OBS_OUTPUT> &Outputs() { return outputs; }
	// The valid points of the overlay in list order (as many as there are outputs).
	std::vector<OBS_POINT *> Valid_Points() const;
	RESULT_TIMES *Times() const { return times.get(); }
	int Simple_Layout() const { return simple_layout; }
	int Steady() const { return steady; }
	int All_Points() const { return all_points; }
	int Show_Extrapolated() const { return show_extrapolated; }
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

	// Shared by every calculator: the corrected flag (kept while one project is open), the
	// statistics, the fit-all flag of the time graph and the most points of a drawn series.
	static int corrected;
	static double statistics[3];
	static int fit_all;
	static const int MOST_SERIES_POINTS = 100;

	// Step j (1-based) of a period of length L with n steps and multiplier m.
	static double Time_Step_Length(double L, int n, double m, int j);

private:
	void *Ask(INFO_REQUEST request) const;
	template <class T> T *Ask(REQUEST<T> request) const { return static_cast<T *>(Ask(request.code)); }
	std::string File_Name() const;
	// The run's steps (periods' step lengths in order); steady set from the run type.
	std::vector<double> Read_Run_Settings();
	void Read_Time_Series(FILE *file);
	void Read_Obs_File(FILE *file);
	int Read_Obs_Block(FILE *file, const std::vector<OBS_POINT *> &points);
	WELL_HEAD_MODEL Well_Model() const;
	// Whether an observation time lies after the end of the run the point's calculated
	// values cover (never in a steady flow run, which has no time).
	int After_Run(const OBS_OUTPUT &output, double time) const;
	// The project whose "Corrected" choice the shared flag holds.
	static std::string corrected_project;
	const std::vector<OBSERVATION> &Calculated(const OBS_OUTPUT &output) const;

	// The three displays (cxo_stat.cpp, cxo_objs.cpp).
	void Create_Calc_X_Obs();
	void Create_Time_Series();
	void Create_Labels();
	void Draw_Legend();
	void Add_Legend_Entry(int colour, const OBS_POINT *point);
	void Series_Range(int &first, int &step) const;
	void Add(GRAPHIC_OBJECT *object);

	MODEL_DOMAIN *domain;
	OBSERVATION_LIST *calib_ovr;
	OWNER_LINK *projector;
	std::unique_ptr<RESULT_TIMES> times;
	char extension[5] = {0};
	int file_kind = 1;
	FILE *mfc_data = nullptr;
	int all_points = 1;
	int show_extrapolated = 1;
	int marker_mode = CXO_MARK_NONE;
	int simple_layout = 1;
	int steady = 0;
	int display_kind = CXO_SCATTER;
	double graph_window[4] = {0.0, 0.0, 0.0, 0.0};
	double domain_extents[4] = {0.0, 0.0, 0.0, 0.0};
	DEVICE *device = nullptr;
	std::vector<CXO_LEGEND_ENTRY> legend;
	std::vector<OBS_OUTPUT> outputs;
	std::string failure;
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
