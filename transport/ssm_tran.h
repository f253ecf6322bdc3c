// The transport engine's source and sink mixing input (".SS3"): which flow packages hold
// sources and sinks, their maximum number, and per stress period the recharge and
// evapotranspiration concentrations of the top layer and the point sources of the cells:
// wells, drains, rivers, general and constant heads, and, for MT3D96 and MT3D 1.5, the
// constant-concentration cells.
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

private:
	int Constant_Cells() const { return mt3d_version == 3 || mt3d_version == 4; }
	const CONST_CONC_PROPERTY *Constant_Property(const CELL *cell) const;
	void Count_Sources();
	// Whether the cell is a source in the current stress period, and its concentration.
	int Is_Source_In_Period(const CELL *cell, const STRESS_PERIOD &sp) const;
	double Concentration(const CELL *cell, const STRESS_PERIOD &sp) const;
	template <class LIST> void Write_Areal(LIST *(*schedule)(CELL *), const STRESS_PERIOD &sp, const char *label,
		int period);

	WELL_OVERLAY *wells;
	SOURCE_SINK_SETTINGS *settings;
	PROPERTY_LIST *recharge;
	PROPERTY_LIST *evapotranspiration;
	STRESS_PERIOD_LIST *stress_periods;
	const MODEL_UNITS *units;
	PROPERTY_LIST *constant;
	int mt3d_version;
};
