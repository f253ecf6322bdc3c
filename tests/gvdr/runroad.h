// Road tests of the run section: the services gvdr installs for the run, the results and
// the boundaries, and a program folder that holds the engine-run controller, the engine list
// and the ini template, the first build of each engine kind chosen.
#pragma once

#include "roadtest.h"

#include "boundaries/install.h"
#include "contour/cn_inst.h"
#include "core/cell.h"
#include "properties/kprp_dlg.h"
#include "properties/rchr_win.h"
#include "results/install.h"
#include "shell/mainevnt.h"
#include "translate/install.h"
#include "widgets/time_row.h"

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
	// File > New: 5 by 5 cells of 100 m in one layer 20 m thick, the defaults of the
	// conductivity asked for, constant heads of 15 and 5 on the west and east edges for the
	// whole run, and the default recharge 0.00075 m/d; saved.
	void Make_New_Site()
	{
		Start();
		Make_Model("site", {5, 0, 500, 5, 0, 500, 1, 0, 20});
		MODEL_DOMAIN *domain = window->Model_Domain();
		ASSERT_NE(domain, nullptr);
		for (int r = 0; r < 5; ++r)
			for (auto [column, head] : {std::pair<int, double>{0, 15.0}, {4, 5.0}})
			{
				CELL_BC &bc = domain->Cell(0, column, r)->bc;
				bc.type = BC_CONSTANT_HEAD;
				bc.Set_BC_Type(BC_CONSTANT_HEAD);
				bc.CH_List()->Add(new CH_PERIOD(0.0, 1.0, head));
			}
		Choose_Menu(app, window->Menu_Bar(), {"&Input"});
		Choose_Menu(app, window->Menu_Bar(), {"&Properties", "&Conductivity"});
		ASSERT_STREQ(Front()->ClassName(), "DEFAULT_PROPERTY_VALUES_WINDOW");
		auto *defaults = static_cast<DEFAULT_PROPERTY_VALUES_WINDOW *>(Front());
		const double values[] = {1e-4, 0, 1e-5, 1e-5, 0.2, 0.25};
		for (int i : {0, 2, 3, 4, 5})
			Type_Into(defaults->Field(i), values[i]);
		Press_In("DEFAULT_PROPERTY_VALUES_WINDOW", "&OK");
		Take_All_Warnings(app);
		Choose_Menu(app, window->Menu_Bar(), {"&Boundaries", "Rec&harge"});
		if (std::string(Front()->ClassName()) == "SAVE_FILE_WINDOW")
			Press_In("SAVE_FILE_WINDOW", "&Yes");
		ASSERT_STREQ(Front()->ClassName(), "DEFAULT_RECHARGE_WINDOW");
		auto *recharge = static_cast<DEFAULT_RECHARGE_WINDOW *>(Front());
		auto *row = dynamic_cast<TIME_ROW *>(recharge->Table()->First());
		ASSERT_NE(row, nullptr);
		Type_Into(row->Stop_Field(), 1.0);
		Type_Into(row->Value_Field(0), 0.00075);
		Press_In("DEFAULT_RECHARGE_WINDOW", "&OK");
		ASSERT_EQ(Front(), window);
		Put(10206); // "&Save"
		// The constant heads are saved from their own mode.
		Choose_Menu(app, window->Menu_Bar(), {"&Boundaries", "&Constant Head"});
		if (std::string(Front()->ClassName()) == "SAVE_FILE_WINDOW")
			Press_In("SAVE_FILE_WINDOW", "&Yes");
		Put(10206); // "&Save"
	}
};
