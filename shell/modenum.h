// The modes of the main window: each names the work the window is doing and picks the module
// that hears the window's events. The numbers are the ones the menus, the project's
// companion files and the engines' result views have always used; a mode travels as its
// number (in SWITCH_MODE and RET_CURRENT_MODE), so each is fixed here.
#pragma once

enum GV_MODE
{
	MODE_ANY = -1, // no mode in particular: whichever is entered next
	MODE_MAIN_MENU = 0,
	MODE_GRID = 1,
	MODE_WELLS = 2,
	MODE_CONDUCTIVITY = 3,
	MODE_CONSTANT_HEAD = 4,
	MODE_RIVERS = 5,
	MODE_GHB = 6,
	MODE_DRAINS = 7,
	MODE_WALLS = 8,
	MODE_LAST_BOUNDARY = 9, // a boundary mode without an edit module
	MODE_RECHARGE = 10,
	MODE_EVAPOTRANSPIRATION = 11,
	MODE_RESULTS = 12, // the results menu, before a view is picked
	MODE_STORAGE = 13,
	MODE_PARTICLES = 14,
	MODE_RUN = 15,
	MODE_HEAD_VIEW = 16,
	MODE_VELOCITY_VIEW = 17,
	MODE_DRAWDOWN_VIEW = 18,
	MODE_PATHLINE_VIEW = 19,
	MODE_BOUNDARY_VIEW = 20,
	MODE_ZONE_BUDGET_VIEW = 21,
	MODE_CALIBRATION_VIEW = 22,
	MODE_CONCENTRATION_VIEW = 23,
	MODE_CONC_CALIBRATION_VIEW = 24,
	MODE_RESULT_ANNOTATION = 25,
	MODE_NET_RECHARGE_VIEW = 26,
	MODE_HEAD_DIFFERENCE_VIEW = 27,
	MODE_HEAD_FLUX_VIEW = 28,
	MODE_WATER_TABLE_VIEW = 29,
	MODE_CALIBRATE = 30,
	MODE_ANNOTATE = 31,
	MODE_ZONE_BUDGET = 32,
	MODE_CONC_CALIBRATE = 33,
	MODE_DISPERSION = 34,
	MODE_TRANSPORT = 35, // the transport input menu, on the initial concentrations
	MODE_RECHARGE_CONC = 36,
	MODE_EVAPOTRANSPIRATION_CONC = 37,
	MODE_POINT_SOURCE = 38,
	MODE_CONSTANT_CONC = 39,
	MODE_ELEVATION_VIEW = 40,
	MODE_ELEVATION = 41,
	MODE_CHEMICAL_REACTION = 42,
	MODE_RT3D_VIEW = 43
};

// The four property modes (the property group's).
inline bool Is_Property_Mode(int mode)
{
	return mode == MODE_CONDUCTIVITY || mode == MODE_RECHARGE || mode == MODE_EVAPOTRANSPIRATION ||
		mode == MODE_STORAGE;
}

// The boundary group's modes; the first five have an edit module each.
inline bool Is_Boundary_Mode(int mode)
{
	return mode >= MODE_CONSTANT_HEAD && mode <= MODE_LAST_BOUNDARY;
}

// The results views (every results mode but the results menu).
inline bool Is_Result_View_Mode(int mode)
{
	return (mode >= MODE_HEAD_VIEW && mode <= MODE_WATER_TABLE_VIEW) || mode == MODE_ELEVATION_VIEW ||
		mode == MODE_RT3D_VIEW;
}

// The modes the results module serves: the results menu and its views.
inline bool Is_Results_Mode(int mode)
{
	return mode == MODE_RESULTS || Is_Result_View_Mode(mode);
}

// The modes of the transport module.
inline bool Is_Transport_Mode(int mode)
{
	return (mode >= MODE_DISPERSION && mode <= MODE_CONSTANT_CONC) || mode == MODE_CHEMICAL_REACTION;
}
