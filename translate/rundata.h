// RUN_DATA: what a translation reads of the rest of the program, handed in by the run module.
#pragma once

#include "shell/prop_mod.h"
#include "translate/bas_tran.h"

#include <functional>
#include <string>

class MODEL_DOMAIN;
class MODEL_UNITS;
class PARTICLE_STARTS;
class WELL_OVERLAY;
struct MODPATH_RUN_SETTINGS;

// What a translation reads of the rest of the program.
struct RUN_DATA
{
	MODEL_DOMAIN *domain = nullptr;
	const MODEL_UNITS *units = nullptr;
	PROPERTY_LIST *conductivity = nullptr;
	PROPERTY_LIST *storage = nullptr;
	PROPERTY_LIST *recharge = nullptr;
	PROPERTY_LIST *evapotranspiration = nullptr;
	WELL_OVERLAY *wells = nullptr;
	int observation_points = 0; // of the flow observation overlay, valid or not
	PARTICLE_STARTS *particles = nullptr;
	MODPATH_RUN_SETTINGS *modpath = nullptr;
	std::string project_path;   // the project file
	std::string program_folder; // the engines are looked for there first (platform/engfind.h)
	int *engine_choice = nullptr; // the six 1-based engine choices of the project
	HEAD_SOURCES head_sources;
	// The run module's transport stress periods: the MT3D packages' periods of a steady
	// run with MT3D96 or MT3D 1.5. Null: the stress periods.
	STRESS_PERIOD_LIST *transport_periods = nullptr;
	// The shared objects of the rest of the program by request code (the transport
	// module's tables ...); may be empty.
	std::function<void *(int request)> ask;
	// The menu road to the run type from the menus shown, as the texts name it.
	std::string run_type_road = "Basic > Run Type";
};
