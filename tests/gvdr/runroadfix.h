// The run section road of the run tests: a project that runs its engines, with the
// environment its programs see set and put back around each test.
#pragma once

#include "runroad.h"

#include "tests/boundaries/wellfix.h"
#include "tests/translate/engread.h"

#include "tests/contour/panelseen.h"

#include "boundaries/bc_cond.h"
#include "boundaries/bc_win.h"
#include "boundaries/install.h"
#include "boundaries/wall_win.h"
#include "contour/cn_inst.h"
#include "core/unitconv.h"
#include "graphics/draw_man.h"
#include "graphics/pathprim.h"
#include "grid/cube_elv.h"
#include "properties/kprp_dlg.h"
#include "results/c_inspct.h"
#include "results/cnt_base.h"
#include "results/install.h"
#include "results/post_mod.h"
#include "results/eqp_mod.h"
#include "results/out_mod.h"
#include "results/requests.h"
#include "shell/bnd_mod.h"
#include "shell/celledit.h"
#include "shell/mainevnt.h"
#include "shell/projfile.h"
#include "shell/dataset.h"
#include "shell/projsave.h"
#include "widgets/bcontrol.h"
#include "core/journal.h"
#include "kit/uiw_list.h"
#include "particles/install.h"
#include "particles/pl_install.h"
#include "particles/pl_layr.h"
#include "particles/pl_lcalc.h"
#include "particles/pl_moved.h"
#include "particles/reltime.h"
#include "widgets/optgroup.h"
#include "shell/runend.h"
#include "shell/startup.h"
#include "platform/runwatch.h"
#include "translate/engwin.h"
#include "translate/md_data.h"
#include "translate/mp_run.h"
#include "translate/install.h"
#include "translate/runwin.h"
#include "widgets/events.h"
#include "widgets/time_row.h"
#include "kit/kit_xin.h"
#include "tests/core/childwait.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <map>
#include <poll.h>
#include <set>
#include <unistd.h>
#include <signal.h>
#include <sstream>

// One fixture for the test programs' every unit that holds its tests: a named namespace.
namespace run_road
{

namespace fs = std::filesystem;

class RunRoad : public RunSectionRoad
{
protected:
	void SetUp() override
	{
		RunSectionRoad::SetUp();
		if (IsSkipped())
			return;
		fs::create_directories(Path("temp"));
		Set_Env("GVTEMP", Path("temp"));
	}
	void TearDown() override
	{
		End_Runs_Left();
		RunSectionRoad::TearDown();
		for (auto it = saved_env.rbegin(); it != saved_env.rend(); ++it)
			if (it->second.first)
				setenv(it->first.c_str(), it->second.second.c_str(), 1);
			else
				unsetenv(it->first.c_str());
	}
	void Set_Env(const std::string &name, const std::string &value)
	{
		const char *old = std::getenv(name.c_str());
		saved_env.emplace_back(name, std::make_pair(old != nullptr, std::string(old ? old : "")));
		setenv(name.c_str(), value.c_str(), 1);
	}
	void Unset_Env(const std::string &name)
	{
		Set_Env(name, "");
		unsetenv(name.c_str());
	}
	std::string Status_Bar() { return window->Status_Bar()->Hint_Field()->DataGet(); }
	// The status bar's hint with the pointer over a button of the main window.
	std::string Hint_Over(UI_WINDOW_OBJECT *button)
	{
		if (!button)
			return "no button";
		app->Move(button);
		app->Drain();
		return Status_Bar();
	}
	// The module of a results view.
	MODULE *Results_View(int mode)
	{
		auto *results = dynamic_cast<POST_PROC_MODULE *>(window->Slot(KIND_OUT));
		return results ? results->Sub_Module(mode) : nullptr;
	}
	// The texts of the warning windows shown, wrapped or not, front first; they are closed.
	std::vector<std::string> Warnings() { return Take_All_Warnings(app); }
	// A test that failed half way may leave a run going (a controller detached on purpose, an
	// engine stand-in waiting for "go" for ever): every process group with a process started
	// from this test's folder is ended with the test, never this program's own.
	void End_Runs_Left()
	{
		const std::string ours = folder.string() + "/";
		std::set<pid_t> groups;
		For_Each_Process([&](pid_t process, const fs::path &entry) {
			pid_t group = getpgid(process);
			if (Read((entry / "cmdline").string()).find(ours) != std::string::npos && group > 0 && group != getpgrp())
				groups.insert(group);
		});
		for (pid_t group : groups)
			kill(-group, SIGKILL);
	}
	// Each process's number and its folder under /proc.
	static void For_Each_Process(const std::function<void(pid_t, const fs::path &)> &each)
	{
		std::error_code ignored;
		for (const auto &entry : fs::directory_iterator("/proc", ignored))
		{
			std::string name = entry.path().filename().string();
			if (name.find_first_not_of("0123456789") == std::string::npos)
				each(static_cast<pid_t>(std::stol(name)), entry.path());
		}
	}
	// The processes of a run's process group that have not ended (zombies not counted).
	int Run_Processes(pid_t group) const
	{
		int count = 0;
		For_Each_Process([&](pid_t process, const fs::path &) {
			std::istringstream fields(child_wait::Stat_Fields(process));
			char state = 0;
			long parent = 0, process_group = 0;
			fields >> state >> parent >> process_group;
			count += fields && process_group == group && state != 'Z' && state != 'X';
		});
		return count;
	}
	// The SIP data set imported as "new" through File > Import > MODFLOW, with nothing said.
	void Import_SIP_Data_Set();

	// File > New: a model of 5 by 5 cells in one layer 20 m thick, 100 m wide, the units as
	// offered; a conductivity (Kx, Kz) and a storage zone; constant heads of 15 in the first
	// column and 5 in the last, given cell by cell in the Constant Head mode, one schedule
	// row up to each stop time; saved. What the defaults window said of a K of 0 is kept.
	void Make_Site(double kx = 1e-4, double kz = 1e-5, std::vector<double> stops = {1})
	{
		Start();
		Make_Model("site", {5, 0, 500, 5, 0, 500, 1, 0, 20});
		Choose_Menu(app, window->Menu_Bar(), {"&Input"});
		// The new model's conductivity and storage: the default values asked for.
		// The new grid, unchanged, is not asked about.
		Choose_Menu(app, window->Menu_Bar(), {"&Properties", "&Conductivity"});
		ASSERT_STREQ(Front()->ClassName(), "DEFAULT_PROPERTY_VALUES_WINDOW");
		auto *defaults = static_cast<DEFAULT_PROPERTY_VALUES_WINDOW *>(Front());
		const double values[] = {kx, 0, kz, 1e-5, 0.2, 0.25};
		for (int i : {0, 2, 3, 4, 5})
			Type_Into(defaults->Field(i), values[i]);
		Press_In("DEFAULT_PROPERTY_VALUES_WINDOW", "&OK");
		std::vector<std::string> said = Warnings();
		zero_k_note = said.empty() ? "" : said.front();
		ASSERT_EQ(Front(), window);
		Choose_Menu(app, window->Menu_Bar(), {"&Boundaries", "&Constant Head"});
		if (std::string(Front()->ClassName()) == "SAVE_FILE_WINDOW")
			Press_In("SAVE_FILE_WINDOW", "&Yes");
		ASSERT_EQ(window->Current_Mode(), 4);
		BOUNDARY_MODULE *group = dynamic_cast<BOUNDARY_MODULE *>(window->Slot(KIND_BND));
		ASSERT_NE(group, nullptr);
		auto *heads = dynamic_cast<BC_CONDITION_MODULE *>(group->Edit_Module(4));
		ASSERT_NE(heads, nullptr);
		for (auto [column, head] : {std::pair<int, const char *>{0, "15"}, {4, "5"}})
		{
			app->Click(heads->Button(BC_EDIT_MODULE::ASSIGN_SINGLE));
			app->Drain();
			ASSERT_STREQ(Front()->ClassName(), "CH_DATA_WINDOW");
			auto *data = static_cast<BC_SCHEDULE_WINDOW *>(Front());
			MODEL_DOMAIN *domain = window->Model_Domain();
			for (int row = 0; row < 5; ++row)
			{
				CELL_BOX box = domain->Cell_Box(domain->Cell(domain->Current_Layer(), column, row));
				Click_Map(heads, box.x + box.dx / 2, box.y + box.dy / 2);
			}
			TIME_ROW *row = static_cast<TIME_ROW *>(data->Table()->First());
			for (double stop : stops)
			{
				// Enter on a complete last row opens the next one.
				ASSERT_NE(row, nullptr);
				app->Focus(row->Stop_Field());
				app->Type(Gv_Format("%g", stop).c_str());
				app->Key(KIT_KEY_TAB);
				app->Type(head);
				app->Key(KIT_KEY_ENTER);
				app->Drain();
				row = static_cast<TIME_ROW *>(data->Table()->Last());
			}
			app->Click(KIT_TEST_APPLICATION::Find_Text(data, "&OK"));
			app->Drain();
			EXPECT_EQ(Warnings(), std::vector<std::string>{});
		}
		Put(10206); // "&Save"
	}
	// Run: steady state (asked on the project's first entry into the run section); R&un with
	// the engines ticked (MODFLOW ticked when none is).
	void Run_Steady()
	{
		Put(10420); // "&Run"
		if (std::string(Front()->ClassName()) == "RUN_TYPE_DIALOG")
		{
			Press_In("RUN_TYPE_DIALOG", "Steady State");
			Press_In("RUN_TYPE_DIALOG", "&OK");
		}
		Run_Again();
	}
	void Run_Again()
	{
		Put(12118); // "R&un"
		ASSERT_STREQ(Front()->ClassName(), "SELECT_MODEL_WINDOW");
		if (!static_cast<SELECT_MODEL_WINDOW *>(Front())->Get_Selection())
			Press_In("SELECT_MODEL_WINDOW", "Run MODFLOW");
		Press_In("SELECT_MODEL_WINDOW", "&OK");
	}

	// MODFLOW of the engines folder (GV_ENGINE_DIR) runs until the test writes "go", then
	// runs `then` (nothing: it ends without a listing).
	void Engine_Waiting_For_Go(const std::string &then = "")
	{
		Set_Env("GV_ENGINE_DIR", Path("engines"));
		fs::create_directories(Path("engines"));
		Write(Path("engines/mf96"),
			"#!/bin/sh\nwhile [ ! -f '" + Path("go") + "' ]; do sleep 0.05; done\n" + then);
		fs::permissions(Path("engines/mf96"), fs::perms::owner_all);
	}
	// The site run steady on MODFLOW waiting for "go" (or on the engine `engine` when given);
	// answers the run's process group, 0 when no run started.
	pid_t Run_Site_Waiting(const std::string &engine = "")
	{
		Engine_Waiting_For_Go();
		if (!engine.empty())
			Write(Path("engines/mf96"), engine);
		Make_Site();
		if (HasFatalFailure())
			return 0;
		Run_Steady();
		return window->Engine_Run().Descriptor() >= 0 ? window->Engine_Run().Process() : 0;
	}
	// The program ends during the run of `group`, leaving it going (No to the question).
	void Exit_Leaving_The_Run(pid_t group)
	{
		app->Answer_Modal(DLG_NO);
		Close_Box(app, window);
		Close();
		ASSERT_GT(Run_Processes(group), 0);
	}
	// Lets the engines go and waits for the end of the run's log, without the program.
	void Let_The_Run_End()
	{
		Write(Path("go"), "");
		child_wait::Poll_For(child_wait::ENGINE_SECONDS,
			[&] { return Read(Path("site.runlog")).find("RUN ") != std::string::npos; });
	}

	// The site run steady on MODFLOW (the engines built), which starts once the test lets it
	// ("go"); the test is skipped without an engine build.
	void Run_Site_On_MODFLOW()
	{
		const char *real = std::getenv("GV_ENGINE_DIR");
		if (!real || !*real)
			GTEST_SKIP() << "GV_ENGINE_DIR is not set: no MODFLOW to run";
		Engine_Waiting_For_Go("exec '" + std::string(real) + "/mf96'\n");
		Make_Site();
		ASSERT_FALSE(HasFatalFailure());
		Run_Steady();
		ASSERT_GE(window->Engine_Run().Descriptor(), 0);
	}
	// The program left by an exit while MODFLOW (the engines built) runs, its run ended
	// without the program; the test is skipped without an engine build.
	void Exit_During_A_Run_That_Completes()
	{
		Run_Site_On_MODFLOW();
		if (IsSkipped() || HasFatalFailure())
			return;
		app->Answer_Modal(DLG_NO); // the run goes on without the program
		Close_Box(app, window);
		Close();
		Let_The_Run_End();
		ASSERT_NE(Read(Path("site.runlog")).find("RUN COMPLETE"), std::string::npos) << Read(Path("site.runlog"));
	}

	std::vector<std::pair<std::string, std::pair<bool, std::string>>> saved_env;
	std::string zero_k_note;
};

} // namespace run_road

using run_road::RunRoad;
