// Road tests of the run section: the services gvdr installs for the run, the results and
// the boundaries, and a program folder that holds the engine-run controller, the engine list
// and the ini template, the first build of each engine kind chosen.
#pragma once

#include "roadtest.h"

#include "boundaries/install.h"
#include "contour/cn_inst.h"
#include "results/install.h"
#include "shell/mainevnt.h"
#include "translate/install.h"

class RunSectionRoad : public RoadTest
{
protected:
	void SetUp() override
	{
		RoadTest::SetUp();
		if (IsSkipped())
			return;
		Install_Boundary_Services();
		Install_Contour_Services();
		Install_Translate_Services();
		Install_Result_Services();
		for (const char *name : {"cordo", "ENGINE.DAT", "gvdr.ini"})
			std::filesystem::create_symlink(std::string(GV_BIN_DIR) + "/" + name, Path(name));
		for (int &engine : engine_selections)
			engine = 1;
	}
	void TearDown() override
	{
		RoadTest::TearDown();
		Set_Module_Maker(KIND_RUN, nullptr);
		Set_Module_Maker(KIND_OUT, nullptr);
		Set_Module_Maker(KIND_ELV, nullptr);
		Set_Dispatch_Window_Maker(NUMERIC_ENGINES_MAKER, nullptr);
	}
};
