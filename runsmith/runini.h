// The engine run of runsmith: the engine-run ini <data set name>.ini beside the data set,
// written from scratch for the engines and the solver page chosen, the check that every
// engine it lists can be found, and the start of the engine-run controller on it.
#pragma once

#include "runsmith/rsmodel.h"

#include <string>

// What the " Run" page asks, with the values its solver pages show.
struct RUN_CHOICES
{
	bool modflow = true;
	bool modpath_forward = false;
	bool modpath_backward = false;
	bool zone_budget = false;
	bool mt3d = false;
	std::string solver_page = "PCG"; // "PCG", "SIP", "SOR" or "KTR"
	std::string mt3d_engine = "MT3D150"; // of the "&Select" menu; "" when none is checked
	RS_SOLVERS solvers;
};

enum
{
	PCG_SOLVER = 12101,
	SIP_SOLVER = 12102,
	SOR_SOLVER = 12103,
	KTR_SOLVER = 12108
};

// The solver code of a solver page, 0 for any other page.
int Solver_Id(const std::string &page);

// The ini of a data set: its name with the extension replaced by ".ini" (appended when it
// has none), in its folder (ending with '/').
std::string Engine_Run_Ini_Path(const std::string &data_folder, const std::string &data_name);

// Writes the engine-run ini of the choices, with the template gvdr.ini of the program folder:
// the engines listed in [Run] and under [ModFlow], the solver and the parameters of its
// page. Every other section and key of the file stays as it is (the main program's solver
// sections, its versions, its transport entries), and so does a parameter whose value the
// page did not change. Answers "" or the message the user is shown (nothing is then to be
// started).
std::string Write_Engine_Run_Ini(const std::string &ini_path, const std::string &program_folder, const RUN_CHOICES &choices);

// The warning for the first engine of the ini that the controller would not find (the
// places the controller searches are searched, platform/engfind.h), or "" when
// every one is there. The engines are those of the run batch "run.bat" beside the ini when
// there is one, else the builds the program folder's engine.dat names for them.
std::string Missing_Engine(const std::string &program_folder, const std::string &ini_path);
