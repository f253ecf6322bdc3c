// The road tests that need the whole program: every service gvdr installs at start, the
// program folder's files, and the help and error systems; taken down again for the road
// tests that follow in the same program.
#pragma once

#include "transroad.h"

#include "annotate/install.h"
#include "boundaries/obs_list.h"
#include "calibration/install.h"
#include "contour/cn_inst.h"
#include "contour/cn_serv.h"
#include "graphics/prn_win.h"
#include "particles/install.h"
#include "particles/pl_install.h"
#include "results/install.h"
#include "results/out_mod.h"
#include "results/out_serv.h"
#include "results/zbud_mod.h"
#include "shell/splash.h"
#include "translate/install.h"
#include "translate/mp_run.h"
#include "translate/packages.h"
#include "translate/runwin.h"
#include "widgets/helpsys.h"

// Sets up process-wide state for a test and takes it back down, since the makers, service tables
// and help pointers outlive the fixture object. An installer added to the setup needs its matching
// reset in the teardown, or its registration carries over into later tests of the same run.
class FullRoad : public TransportBoundaryRoad
{
protected:
	void SetUp() override
	{
		TransportBoundaryRoad::SetUp();
		// A skip in the base only returns from the base's own function, so it is checked here.
		// GoogleTest still calls TearDown after a skip, so the resets there also run with nothing
		// installed.
		if (IsSkipped())
			return;
		Install_Print_Devices();
		Install_Splash_Windows();
		Install_Print_Window();
		Install_Annotation_Services();
		Install_Contour_Services();
		Install_Translate_Services();
		Install_Result_Services();
		Install_Zone_Budget_Services();
		Install_Pathline_Services();
		Install_Particle_Services();
		Install_Calibration_Services();
		// This overload throws if the link's name is already taken. The links come before the help
		// system, which is given the path of one of them.
		for (const char *name : {"cordo", "ENGINE.DAT", "gvdr.ini", "gvdr.hlp"})
			std::filesystem::create_symlink(std::string(GV_BIN_DIR) + "/" + name, Path(name));
		help.reset(new HELP_SYSTEM(Path("gvdr.hlp").c_str(), nullptr, NO_HELP_CONTEXT));
		UI_WINDOW_OBJECT::helpSystem = help.get();
		UI_WINDOW_OBJECT::errorSystem = &errors;
	}
	void TearDown() override
	{
		TransportBoundaryRoad::TearDown();
		// The fixture and its members are destroyed after TearDown, so these static pointers would
		// dangle if left set.
		UI_WINDOW_OBJECT::helpSystem = nullptr;
		UI_WINDOW_OBJECT::errorSystem = nullptr;
		for (int kind : {KIND_ANT, KIND_RUN, KIND_OUT, KIND_ELV, KIND_ZBUD, KIND_PART, KIND_CALB, KIND_CCALB})
			Set_Module_Maker(kind, nullptr);
		for (int maker : {WELCOME_WINDOW_MAKER, ABOUT_WINDOW_MAKER, PRINT_WINDOW_MAKER, NUMERIC_ENGINES_MAKER})
			Set_Dispatch_Window_Maker(maker, nullptr);
		Set_Output_Device_Maker(DEVICE_WINDOWS_PRINTER, nullptr);
		Set_Printer_Check(nullptr);
		Set_Device_Reader(DEVICE_WINDOWS_PRINTER, nullptr);
		Grid_Nav_Services().overlay_control_window = nullptr;
		Set_Contour_Services(nullptr);
		Set_Labels_Layer_Maker(nullptr);
		// Assigning a fresh value resets the whole table, including fields added later.
		Result_Services() = RESULT_SERVICES();
		for (int mode = 0; mode < POST_PROC_MODULE::MODES; ++mode)
			Set_Result_Module_Maker(mode, nullptr);
		MODPATH_Services() = MODPATH_SERVICES();
		Set_Package_Maker(PACKAGE_FOR_MODPATH, ".MPT", nullptr);
		Set_Package_Maker(PACKAGE_FOR_MODFLOW, ".CLB", nullptr);
		Set_Invalid_Obs_Window_Maker(nullptr);
	}

	std::unique_ptr<HELP_SYSTEM> help;
	ERROR_SYSTEM errors;
};
