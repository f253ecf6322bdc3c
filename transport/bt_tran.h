// The transport engine's basic transport input (".BT3"): headings, grid, units, package
// switches, layer types, cell widths, top and thicknesses, porosities, the boundary array,
// starting concentrations, output control, observation points and the transport stress
// periods with their time steps. The same records serve every MT3D version; the versions
// differ only in the steady-state time stepping and in the engine-run ini section that
// takes the simulation time.
#pragma once

#include "shell/prop_mod.h"
#include "translate/runrec.h"
#include "translate/tran_bas.h"

#include <memory>
#include <string>
#include <vector>

class HEAD_GRID_FILE;
class HEAD_INTERPOLATOR;
class INI_FILE;
class MODEL_UNITS;
class MT3D_BASIC_SETTINGS;

// Where the starting concentrations come from.
enum
{
	STARTING_FROM_ZONES = 0,
	STARTING_FROM_SURFER_GRIDS = 1,
	STARTING_FROM_ASCII_FILES = 2,
	STARTING_FROM_PREVIOUS_RUN = 3
};

// The concentration observation points the file lists: those inside the grid's columns and
// rows and not in an inactive or transport-inactive cell.
class TRANSPORT_OBSERVATIONS
{
public:
	virtual ~TRANSPORT_OBSERVATIONS() {}
	virtual int Count() = 0;
	// Point i (1-based among those counted).
	virtual void Get(int i, std::string &name, double &x, double &y, double &z) = 0;
};

// An observation point that lies above the top or below the bottom of the model: its name,
// position, the elevation of the surface it lies beyond and its place (1-based) among the
// points the file lists.
struct INVALID_OBSERVATION
{
	std::string name;
	double x, y, z;
	double edge;
	int index;
};

// What the starting concentrations are read from.
struct STARTING_CONCENTRATIONS
{
	int source = STARTING_FROM_ZONES;
	// Surfer grids or x, y, value files: one per layer, the top layer first.
	const IMPORT_FILE_LIST *files = nullptr;
	std::string previous_run; // the concentration file of an earlier run
	int output_time = 1;      // its 1-based output time
	HEAD_INTERPOLATOR *interpolator = nullptr;
	HEAD_GRID_FILE *grid = nullptr;
};

// The model time each transport stress period of the basic transport file runs over: the
// periods of the list up to the first that reaches the simulation time T, that one cut at T.
// With `simple` (a steady flow run for MT3D 1.1 or 1.86, whose every period is T long) the
// periods follow one another from 0, each T long. The writers judge a schedule against these.
std::vector<TIME_INTERVAL> Transport_Period_Spans(STRESS_PERIOD_LIST *periods, double T, int simple);

// The steady flow rule of MT3D 1.1 and 1.86 (mt3d_version 1 and 2): one step of the whole
// simulation time per period.
inline int Simple_Steady_Rule(int steady, int mt3d_version)
{
	return steady && mt3d_version != 3 && mt3d_version != 4;
}

class MT3D_BT_TRANSLATOR : public PACKAGE_TRANSLATOR
{
public:
	~MT3D_BT_TRANSLATOR() override;
	// The settings take the grid counts and CINACT of the translation. `ini` takes the
	// simulation time in the section of `mt3d_version` (3 MT3D96, 2 1.86, 4 1.5, 1 1.1).
	MT3D_BT_TRANSLATOR(int steady, TRANSPORT_OBSERVATIONS *observations, MODEL_DOMAIN *model,
		const std::string &file_name, LAYER_TYPE_LIST *layer_types, MT3D_BASIC_SETTINGS *settings,
		STRESS_PERIOD_LIST *stress_periods, PROPERTY_LIST *storage, PROPERTY_LIST *initial, PROPERTY_LIST *constant,
		const MODEL_UNITS *units, const STARTING_CONCENTRATIONS &starting, INI_FILE *ini, int mt3d_version);

	// 1 when written; 0 with Error_Text when a record cannot be (the file is then left
	// incomplete) or when observation points lie above or below the model (the file is
	// whole; Invalid_Observations lists them).
	int Translate() override;

	const std::vector<INVALID_OBSERVATION> &Invalid_Observations() const { return invalid; }
	// What the translation changed of what the user chose (a starting-concentration file
	// that could not be read), in the system's words.
	const std::vector<std::string> &Notes() const { return notes; }
	// The notes go to this list as well (the translation's).
	void Notes_Into(std::vector<std::string> *into) { notes_into = into; }
	// The writer keeps and deletes the interpolation and the grid reader of the starting
	// concentrations.
	void Own_Sources(HEAD_INTERPOLATOR *interpolator, HEAD_GRID_FILE *grid);
	// The sum of the periods' lengths written.
	double Simulation_Time() const { return simulation_time; }

	// The starting concentration of a cell of model layer k (0 the bottom), before the
	// sources that read files: its initial-concentration zone's value, or the first scheduled
	// concentration of its constant-concentration property, in mass per model volume.
	double Zone_Concentration(const CELL *cell) const;
	// The total porosity of the cell's storage zone, 0.0 when it has none set.
	double Porosity(const CELL *cell) const;

private:
	struct PERIOD_VALUES
	{
		double perlen = 0.0;
		int nstp = 1;
		double tsmult = 1.0;
		int cut = 0;
	};

	void Write_Heading(const std::string &text);
	void Write_Widths(const std::vector<double> &widths, const char *label);
	void Write_Layer_Array(int k, const char *label, int number, double (MT3D_BT_TRANSLATOR::*value)(const CELL *) const);
	void Write_Boundary(int k);
	int Write_Starting_Concentrations(int k);
	void Write_Output_Control();
	int Write_Observations();
	int Period_Count() const;
	PERIOD_VALUES Period(const STRESS_PERIOD &sp) const;
	// The step lengths of a period cut at the simulation time (or of one whose multiplier the
	// engine takes as a request for them); 0 when the remaining length is none.
	int Write_Step_Lengths(const STRESS_PERIOD &sp, const PERIOD_VALUES &values);
	int Write_Periods();
	void Note(const std::string &text);
	double Top(const CELL *cell) const;
	// The elevation of the top of the model at (x, y) when z lies above it, else of its bottom.
	double Column_Edge(double x, double y, double z) const;
	double Thickness(const CELL *cell) const;
	// The constant-concentration property a cell refers to, null when none.
	const class CONST_CONC_PROPERTY *Constant_Property(const CELL *cell) const;

	TRANSPORT_OBSERVATIONS *observations;
	LAYER_TYPE_LIST *layer_types;
	MT3D_BASIC_SETTINGS *settings;
	STRESS_PERIOD_LIST *stress_periods;
	PROPERTY_LIST *storage;
	PROPERTY_LIST *initial;
	PROPERTY_LIST *constant;
	// While Translate runs: the porosity and starting concentration of each zone (zone n at
	// n), found once rather than by a walk of the lists for every cell.
	std::vector<double> zone_porosity, zone_concentration;
	const MODEL_UNITS *units;
	STARTING_CONCENTRATIONS starting;
	INI_FILE *ini;
	int mt3d_version;
	double simulation_time = 0.0;
	std::vector<INVALID_OBSERVATION> invalid;
	std::vector<std::string> notes;
	std::vector<std::string> *notes_into = nullptr;
	std::unique_ptr<HEAD_INTERPOLATOR> own_interpolator;
	std::unique_ptr<HEAD_GRID_FILE> own_grid;
};
