// CXO_DATA: calculated against observed values at the valid observation points of one
// overlay, on the time axis of one result file. The results module makes three: on the
// head-versus-time file <project>.KPL and the drawdown-versus-time file <project>.DVT (flow
// points, time axis of the head and the drawdown file) and on the transport engine's
// observation file <project>.OBS (concentration points, time axis of the concentration
// file). Formats and time matching: calibration/cxo_file.h.
//
// Each valid point of the overlay (in list order, as the calculator was made) has an output
// record: the calculated values at the file's times, its observations interpolated to the
// output times, and for the extended head-versus-time layout the values corrected for the
// well the point belongs to (calibration/wel_calc.h). At every output time the point's
// observations interpolated to it (held at the first before it and at the last after it) are
// compared with the value calculated then; a pair whose output time lies outside the point's
// observations is "extrapolated", which the user may hide. An observation after the end of
// the run counts only through the values interpolated to the output times; Notes name it.
// From the pairs come the statistics (mean error, mean absolute error, RMS error) and the
// two export tables. Nothing here draws: the
// calculator of the displays (calibration/cxo_calc.h) makes the graph and map objects.
//
// A point that no cell of the model holds (above the top or below the bottom of its column)
// is left out of everything with its reason in Notes; so is a point whose well head cannot
// be computed left with its calculated heads in corrected mode. The engine writes no
// head-versus-time records for such a point (the calibration package leaves it out).
#pragma once

#include "boundaries/obs_list.h"
#include "calibration/wel_calc.h"
#include "widgets/events.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class MODEL_DOMAIN;
class RESULT_TIMES;
class UI_WINDOW_OBJECT;

// Flags of Output_Time_Flags.
const int CXO_CURRENT_TIME = 0x8000000;
const int CXO_ANY_OUTPUT_TIME = 0x4000000;

// The export requests' record: the file, the unit text of the headings, and for the pairs
// table whether every valid point (1) or the selected ones (0) are written.
struct CXO_EXPORT_RECORD
{
	std::string file_name; // whole, as the file dialog gave it
	char unit_text[40] = {0};
	int all_points = 1;
};

// One valid point's values.
struct OBS_OUTPUT
{
	std::vector<OBSERVATION> uncorrected;  // {time, calculated value}, file order
	std::vector<OBSERVATION> interpolated; // {output time, observed value}, one per output time
	std::vector<OBSERVATION> corrected;    // {time, value corrected at the point's well}
	// The point's observations in list order, as they were interpolated.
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
	PAIR_STEADY = 2          // a steady run: the first observation and the first value
};

// A value the engine files hold as a number, not one of their huge marks of a missing value.
int CXO_Usable(double value);

class CXO_DATA
{
public:
	// asked: the main window (the project path, units, the current output time and the well
	// model); overlay: the points (not owned); times: the result file's output times (owned);
	// extension ".KPL", ".DVT" or ".OBS" (any case).
	CXO_DATA(UI_WINDOW_OBJECT *asked, MODEL_DOMAIN *domain, OBSERVATION_LIST *overlay, RESULT_TIMES *times,
		const char *extension);
	virtual ~CXO_DATA();
	CXO_DATA(const CXO_DATA &) = delete;
	CXO_DATA &operator=(const CXO_DATA &) = delete;

	// ---- reading
	// Reads the result file. 1 when read; 0 when the overlay has no valid point (nothing is
	// opened). A missing file throws GV_EXCEPTION 9 "file %s not found\n", a damaged one
	// GV_EXCEPTION 8 "invalid %s file\n" (Failure then says what was wrong).
	int Retrieve_Data();
	void Interpolate_Observations();
	std::string Failure() const { return failure; }
	std::vector<std::string> Notes() const;

	// ---- pairs and statistics
	// The observed and calculated records of a point at output time k (1-based): its
	// observations interpolated to the output time and the value calculated then (on the
	// line between the file's times when it has none then): PAIR_AT_OUTPUT_TIME. PAIR_NONE
	// when there is none (no output time k, no observation or calculated value).
	int Find_Output_Pair(int k, const OBS_OUTPUT &output, OBSERVATION &observed, OBSERVATION &calculated) const;
	// The pair the statistics, the scatter, the exports and the labels use at output time k:
	// in a steady run of the flow files the first observation and the first calculated
	// value (PAIR_STEADY), else Find_Output_Pair.
	int Point_Pair(int k, const OBS_POINT *point, const OBS_OUTPUT &output, OBSERVATION &observed,
		OBSERVATION &calculated) const;
	// Whether output time k lies before the point's first or after its last observation, so
	// that the observations were held constant to it (the "extrapolated" pairs the user may
	// hide).
	int Extrapolated(int pair, int k, const OBS_OUTPUT &output) const;
	// The value calculated at time t: the record of that time, else the straight line
	// between the records either side (an unusable value on either side is the answer);
	// the first record for a time before it. 0 for a time after the last record.
	static int Calculated_At(const std::vector<OBSERVATION> &values, double t, OBSERVATION &calculated);
	int Output_Time_Flags(double t) const;
	// The layer index of the cell that holds the point (MODEL_DOMAIN::Cell_Of), -1 when none.
	int Point_Layer(const OBS_POINT *point) const;
	// mean error, mean absolute error, RMS error over the chosen points at output time k.
	void Compute_Statistics(int k, double &mean, double &mean_abs, double &rms);
	// 1 when written; 0 when the file could not be written (nothing or part of it is).
	int Export_Pairs(const CXO_EXPORT_RECORD &record);
	int Export_Series(const CXO_EXPORT_RECORD &record);

	// The current output time (1-based) the owner answers for the calculator's file.
	int Current_Output_Time() const;
	// The folder of the open project ("" when none is known).
	std::string Project_Folder() const;
	int File_Kind() const { return file_kind; }
	const char *Extension() const { return extension; }
	int Is_Head_File() const;
	int Is_Drawdown_File() const;
	std::vector<OBS_OUTPUT> &Outputs() { return outputs; }
	// The valid points of the overlay in list order (as many as there are outputs). Kept
	// from one call to the next until the file is read again or the overlay's points change.
	const std::vector<OBS_POINT *> &Valid_Points() const;
	RESULT_TIMES *Times() const { return times.get(); }
	int Simple_Layout() const { return simple_layout; }
	int Steady() const { return steady; }
	int All_Points() const { return all_points; }
	int Show_Extrapolated() const { return show_extrapolated; }

	// Shared by every calculator: the corrected flag (kept while one project is open).
	static int corrected;

	// Step j (1-based) of a period of length L with n steps and multiplier m.
	static double Time_Step_Length(double L, int n, double m, int j);

protected:
	void *Ask(INFO_REQUEST request) const;
	template <class T> T *Ask(REQUEST<T> request) const { return static_cast<T *>(Ask(request.code)); }
	// The project whose "Corrected" choice the shared flag holds; a new project clears it.
	void Follow_Project();
	const std::vector<OBSERVATION> &Calculated(const OBS_OUTPUT &output) const;
	// Whether an observation time lies after the end of the run the point's calculated
	// values cover (never in a steady flow run, which has no time).
	int After_Run(const OBS_OUTPUT &output, double time) const;

	UI_WINDOW_OBJECT *asked;
	MODEL_DOMAIN *domain;
	OBSERVATION_LIST *calib_ovr;
	std::unique_ptr<RESULT_TIMES> times;
	char extension[5] = {0};
	int file_kind = 1;
	int all_points = 1;
	int show_extrapolated = 1;
	int simple_layout = 1;
	int steady = 0;
	std::vector<OBS_OUTPUT> outputs;
	std::string failure;
	// What the run settings' file said when it was read.
	std::vector<std::string> run_notes;

private:
	std::string File_Name() const;
	// The run's stress periods in order, as the time axis takes them (a damaged value of the
	// file is named in Notes); steady set from the run type.
	struct RUN_PERIOD
	{
		double length;
		int steps;
		double multiplier;
	};
	std::vector<RUN_PERIOD> Read_Run_Settings();
	void Read_Time_Series(FILE *file);
	// The records of one time step, at time t, of every point in the file.
	void Read_Time_Step(FILE *file, double t, const std::vector<OBS_POINT *> &points, const WELL_HEAD_MODEL &model,
		std::vector<double> &sums);
	void Read_Obs_File(FILE *file);
	int Read_Obs_Block(FILE *file, const std::vector<OBS_POINT *> &points);
	WELL_HEAD_MODEL Well_Model() const;
	static std::string corrected_project;

	FILE *mfc_data = nullptr;
	// The valid points as last found, and every point of the overlay then with its place (in
	// list order): while the overlay holds the same points at the same places, the valid ones
	// are not searched again.
	struct LISTED_POINT
	{
		const OBS_POINT *point;
		double x, y, z;
		bool operator==(const LISTED_POINT &) const = default;
	};
	mutable std::vector<OBS_POINT *> valid;
	mutable std::vector<LISTED_POINT> listed;
	mutable bool valid_known = false;
};
