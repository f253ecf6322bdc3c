// The transport engine's source and sink mixing input (".SS3"): which flow packages hold
// sources and sinks, their maximum number, and per stress period the recharge and
// evapotranspiration concentrations of the top layer and the point sources of the cells:
// wells, drains, rivers, general and constant heads, and, for MT3D96 and MT3D 1.5, the
// constant-concentration cells.
//
// A schedule takes part in a transport stress period only when one of its periods covers the
// whole of it (from its start to its stop, or to the simulation time where the run ends within
// it). Nothing is left out unsaid: a schedule that covers only part of a period, and a point
// source that nothing feeds, is named in a note, and so is a run whose point sources all stay
// out.
#pragma once

#include "shell/prop_mod.h"
#include "translate/runrec.h"
#include "translate/tran_bas.h"

#include <string>
#include <vector>

class CELL;
class CONST_CONC_PROPERTY;
class MODEL_UNITS;
class SOURCE_SINK_SETTINGS;
class WELL_OVERLAY;

class MT3D_SSM_TRANSLATOR : public PACKAGE_TRANSLATOR
{
public:
	// `run_type` 12098 is a steady run. `mt3d_version`: 3 MT3D96, 4 MT3D 1.5 take the
	// constant-concentration cells; 2 MT3D 1.86 and 1 MT3D 1.1 do not.
	MT3D_SSM_TRANSLATOR(MODEL_DOMAIN *model, const std::string &file_name, WELL_OVERLAY *wells,
		SOURCE_SINK_SETTINGS *settings, PROPERTY_LIST *recharge, PROPERTY_LIST *evapotranspiration, int run_type,
		STRESS_PERIOD_LIST *stress_periods, const MODEL_UNITS *units, PROPERTY_LIST *constant, int mt3d_version);
	int Translate() override;

	// The source type of a cell: 1 constant head, 2 well, 3 drain, 4 river, 5 general head; -1
	// for a constant-concentration cell of the versions that take them.
	int Source_Type(const CELL *cell) const;

	// The run's simulation time: the periods are judged as the basic transport file cuts
	// them, and only those it writes are spoken of. Without it every period is taken whole.
	void Set_Simulation_Time(double T) { simulation_time = T; }
	// What was left out of the file, in the system's words.
	const std::vector<std::string> &Notes() const { return notes; }
	// The notes go to this list as well (the translation's).
	void Notes_Into(std::vector<std::string> *into) { notes_into = into; }

	// At most this many sources left out are named one by one; one more note counts the rest.
	enum { NAMED_NOTES = 5 };

private:
	int Constant_Cells() const { return mt3d_version == 3 || mt3d_version == 4; }
	const CONST_CONC_PROPERTY *Constant_Property(const CELL *cell) const;
	void Count_Sources();
	// Whether the cell is a source in the current stress period, and its concentration.
	int Is_Source_In_Period(const CELL *cell, const TIME_INTERVAL &sp) const;
	double Concentration(const CELL *cell, const TIME_INTERVAL &sp) const;
	template <class LIST> void Write_Areal(LIST *(*schedule)(CELL *), const TIME_INTERVAL &span, const char *label,
		int period, const char *what, int spoken);
	// The period of a schedule that overlaps the span without covering it, when none covers
	// it; null otherwise.
	template <class LIST> const TIME_INTERVAL *Part_Only(LIST *list, const TIME_INTERVAL &span) const;
	// "<what> covers a-b <unit> of period p (s-e <unit>): not applied".
	std::string Part_Text(const std::string &what, const TIME_INTERVAL &part, int period, const TIME_INTERVAL &span) const;
	// The source a cell's schedule brings: "the point source of the well at column ...".
	std::string Source_Text(const CELL *cell) const;
	void Left_Out(const std::string &text);
	void Note(const std::string &text);

	WELL_OVERLAY *wells;
	SOURCE_SINK_SETTINGS *settings;
	PROPERTY_LIST *recharge;
	PROPERTY_LIST *evapotranspiration;
	STRESS_PERIOD_LIST *stress_periods;
	const MODEL_UNITS *units;
	PROPERTY_LIST *constant;
	int mt3d_version;
	double simulation_time = -1.0;
	int left_out = 0; // sources left out of a period they overlap, named or counted
	std::vector<std::string> notes;
	std::vector<std::string> *notes_into = nullptr;
};
