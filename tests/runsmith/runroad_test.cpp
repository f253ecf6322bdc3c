// The " Run" page: the engine-run controller started on the opened data set, its report
// read back through the event loop, and the data set read afresh. With GV_ENGINE_DIR the
// real engines run; otherwise a stand-in answers to MODFLOW's name.
#include "platform/engfind.h"
#include "tests/runsmith/rswindow.h"

#include "platform/runwatch.h"
#include "tests/core/childwait.h"

#include <FL/Fl_Check_Button.H>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// One layer of two rows of three cells between constant heads of 10 and 0, two stress
// periods of two steps; heads and drawdowns saved at every step.
const char *const ROAD_MODEL[][2] = {
	{"modflow.bf", "modflow.in\n"},
	{"modflow.in", "LIST   6 site.lst\nBAS    1 site.bas\nBCF   11 site.bcf\nOC    22 site.oc\nSIP   19 site.sip\n"
				   "DATA(BINARY)  50 site.hds\nDATA(BINARY)  51 site.ddn\n"},
	{"site.bas", "Two stress periods for runsmith\nOne layer, two rows of three cells, transient\n"
				 "         1         2         3         2         4\nFREE\n0 1\nINTERNAL 1 (FREE) 0\n-1 1 -1\n-1 1 -1\n"
				 "999.99\nINTERNAL 1.0 (FREE) 0\n10.0 8.0 0.0\n10.0 8.0 0.0\n10.0 2 1.0\n10.0 2 1.0\n"},
	{"site.bcf", "0 0 -1E30 0 1.0 1 0\n0\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\nCONSTANT 0.001\nCONSTANT 10.0\n"},
	{"site.oc", "0 0 50 51\n0 1 1 0\n0 0 1 1\n-1 1 1 0\n-1 1 1 0\n-1 1 1 0\n"},
	{"site.sip", "50 5\n1.0 0.0001 0 0.001 1\n"},
};

class RunRoad : public runsmith_test::RunsmithWindow
{
protected:
	void SetUp() override
	{
		RunsmithWindow::SetUp();
		if (IsSkipped())
			return;
		for (const auto &file : ROAD_MODEL)
			Write(Path(file[0]), file[1]);
		// Heads of another grid, from an earlier run: they go once the run has written its own.
		Write(Path("site.hds"), runsmith_test::Result_File({{1, 1, 1.0f}}, 4, 3, 2));
	}
	// A program folder of the engine list and the template, with the programs named.
	std::string Program_Folder(const std::vector<std::string> &programs)
	{
		std::string program = Path("program") + "/";
		fs::create_directories(program);
		for (const char *file : {"ENGINE.DAT", "gvdr.ini"})
			fs::copy_file(std::string(GV_BIN_DIR) + "/" + file, program + file, fs::copy_options::overwrite_existing);
		for (const std::string &name : programs)
			fs::create_symlink(name == "cordo" ? GV_BIN_DIR "/cordo" : GV_STANDIN, program + name);
		return program;
	}
	// Launch Engines, then the events until the controller has reported (a run of the real
	// engines takes a second or two).
	void Run_Engines()
	{
		Press(form->BtnRun);
		auto start = std::chrono::steady_clock::now();
		while (form->Runs_Pending() && std::chrono::steady_clock::now() - start < std::chrono::seconds(120))
			Fl::wait(1.0);
		ASSERT_EQ(form->Runs_Pending(), 0) << "no report from the engine-run controller";
	}
};

} // namespace

TEST_F(RunRoad, TheEnginesRunThroughTheControllerAndTheResultsAreReadAfresh)
{
	// The real engines when there are any; else the stand-in under MODFLOW's name.
	const char *engines = std::getenv("GV_ENGINE_DIR");
	bool real = engines && *engines;
	std::unique_ptr<runsmith_test::SCOPED_VARIABLE> engine_dir;
	if (!real)
	{
		fs::create_directories(Path("engines"));
		fs::create_symlink(GV_STANDIN, Path("engines/mf96"));
		engine_dir.reset(new runsmith_test::SCOPED_VARIABLE("GV_ENGINE_DIR", Path("engines")));
	}
	Start();
	Open(Path("modflow.bf"), 1);
	EXPECT_EQ(Status(), (std::vector<std::string>{"Layers:2", "Columns:4", "Rows:3", ""}));
	EXPECT_TRUE(form->PnlRun->visible());
	Run_Engines();
	EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0];
	EXPECT_EQ(Gv_Last_Line(Path("site.runlog")), "RUN COMPLETE");
	// The ini of the data set, named after its basic package, as the controller read it.
	std::string ini = Read(Path("site.ini"));
	EXPECT_NE(ini.find("[Versions]\nGVDr=2.50\nMT3D=MT3D150\nModFlow=MODFLOW 96\n"), std::string::npos) << ini;
	EXPECT_NE(ini.find("[Run]\n;Run related information here\nengine1=ModFlow\n"), std::string::npos) << ini;
	// The data set's own solver, SIP, with the parameters of its package.
	EXPECT_NE(ini.find("Solver=12102\n"), std::string::npos) << ini;
	EXPECT_EQ(Read(Path("site.sip")), "        50         5\n        1.     1.e-4         0     1.e-3         1\n");
	if (!real)
	{
		// The stand-in's heads are no result file: there is nothing to export any more.
		EXPECT_TRUE(form->PnlNothingToExport->visible());
		EXPECT_EQ(Status(), (std::vector<std::string>{"", "", "", ""}));
		return;
	}
	EXPECT_NE(Read(Path("site.runlog")).find("running " + std::string(engines) + "/mf96"), std::string::npos)
		<< Read(Path("site.runlog"));
	EXPECT_TRUE(form->PnlExport->visible());
	EXPECT_STREQ(form->CbxFile_To_Export->menu()[0].label(), "Heads");
	EXPECT_STREQ(form->CbxFile_To_Export->menu()[1].label(), "Drawdown");
	EXPECT_EQ(Status(), (std::vector<std::string>{"Layers:1", "Columns:3", "Rows:2", ""}));
	Press(form->PeriodUp);
	EXPECT_STREQ(form->StressPeriod->value(), "2");
	EXPECT_STREQ(form->EdTime->value(), "15");
	// Layer 1 of the heads at that time: the constant heads at both ends.
	Add_Picks(0, {1});
	dialogs.saves.push_back(Path("heads.txt"));
	Pick("&File/&Export");
	std::string heads = Read(Path("heads.txt"));
	ASSERT_EQ(heads.size(), 8u + 2 * (3 * 11 + 1)) << heads;
	EXPECT_EQ(heads.substr(0, 19), "Layer:1\n 1.0000E+01");
	EXPECT_EQ(heads.substr(heads.size() - 12), " 0.0000E+00\n");
}

// A steady period of 1500 time steps, which MODFLOW's listing numbers with stars from the
// thousandth on: the run is complete and its heads of the last step are offered for export.
TEST_F(RunRoad, AStressPeriodOfThousandsOfTimeStepsRunsToItsEnd)
{
	const char *engines = std::getenv("GV_ENGINE_DIR");
	if (!engines || !*engines)
		GTEST_SKIP() << "GV_ENGINE_DIR is not set: the real engines are not run";
	Write(Path("site.bas"), "A long steady period\nOne layer, two rows of three cells, steady\n"
							"         1         2         3         1         4\nFREE\n0 1\nINTERNAL 1 (FREE) 0\n-1 1 -1\n"
							"-1 1 -1\n999.99\nINTERNAL 1.0 (FREE) 0\n10.0 8.0 0.0\n10.0 8.0 0.0\n1.0 1500 1.0\n");
	Write(Path("site.bcf"), "1 0 -1E30 0 1.0 1 0\n0\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\nCONSTANT 10.0\n");
	// Heads and drawdowns saved at the last step only.
	std::string control = "0 0 50 51\n";
	for (int step = 1; step < 1500; ++step)
		control += "-1 0 0 0\n";
	Write(Path("site.oc"), control + "0 1 1 0\n0 0 1 1\n");
	Start();
	Open(Path("modflow.bf"), 1);
	Run_Engines();
	EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0];
	EXPECT_EQ(Gv_Last_Line(Path("site.runlog")), "RUN COMPLETE") << Read(Path("site.runlog"));
	EXPECT_NE(Read(Path("site.lst")).find("AT END OF TIME STEP*** IN STRESS PERIOD  1"), std::string::npos);
	EXPECT_TRUE(form->PnlExport->visible());
	EXPECT_STREQ(form->StressPeriod->value(), "1");
	EXPECT_STREQ(form->TimeStep->value(), "1500");
}

TEST_F(RunRoad, AFailedRunIsReportedAndTheDataSetReadAgain)
{
	fs::create_directories(Path("engines"));
	fs::create_symlink(GV_STANDIN, Path("engines/mf96"));
	runsmith_test::SCOPED_VARIABLE engine_dir("GV_ENGINE_DIR", Path("engines"));
	runsmith_test::SCOPED_VARIABLE exit("GV_STANDIN_EXIT", "mf96=3");
	Start();
	Open(Path("modflow.bf"), 1);
	Run_Engines();
	EXPECT_EQ(dialogs.messages, std::vector<std::string>{"RUN FAILED: mf96 ended with exit status 3"});
	EXPECT_EQ(Status(), (std::vector<std::string>{"Layers:2", "Columns:4", "Rows:3", ""}));
}

// A run of the data set going keeps Launch Engines from starting another: the box that says
// so stands while the program goes on, and closes as that run ends, the outcome said in its
// place; a run of this window's and one another program started alike.
TEST_F(RunRoad, TheBoxAboutARunGoingClosesWhenTheRunEnds)
{
	// MODFLOW's stand-in waits until the test lets it go on.
	fs::create_directories(Path("engines"));
	Write(Path("engines/mf96"), "#!/bin/bash\nwhile [ ! -f '" + Path("go") + "' ]; do sleep 0.05; done\nexec -a mf96 '" +
		GV_STANDIN + "'\n");
	fs::permissions(Path("engines/mf96"), fs::perms::owner_all);
	runsmith_test::SCOPED_VARIABLE engine_dir("GV_ENGINE_DIR", Path("engines"));
	const std::string ini = Path("site.ini");
	Start();
	Open(Path("modflow.bf"), 1);
	auto events_until = [](const std::function<bool()> &done) {
		auto start = std::chrono::steady_clock::now();
		while (!done() &&
			std::chrono::steady_clock::now() - start < std::chrono::duration<double>(child_wait::ENGINE_SECONDS))
			Fl::wait(0.1);
		return done();
	};
	// What the user sees when Launch Engines is pressed during the run of `group`.
	auto box_shown = [&](pid_t group) {
		Press(form->BtnRun);
		TRunBox *box = form->Run_Box();
		ASSERT_NE(box, nullptr) << ::testing::PrintToString(dialogs.messages);
		EXPECT_TRUE(box->visible());
		EXPECT_EQ(Fl::modal(), box);
		EXPECT_EQ(box->Text(), "Unable to start the engine-run controller: a run of " + ini + " is going (process group " +
			std::to_string(group) + "): a new run can start once it has ended");
		EXPECT_EQ(box->Message->label(), box->Text());
		EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0];
	};

	// This window's run.
	Press(form->BtnRun);
	ASSERT_EQ(form->Runs_Pending(), 1);
	ASSERT_NO_FATAL_FAILURE(box_shown(Gv_Run_Going(ini)));
	Write(Path("go"), "");
	EXPECT_TRUE(events_until([&] { return form->Runs_Pending() == 0; }));
	EXPECT_EQ(form->Run_Box(), nullptr);
	EXPECT_EQ(Fl::modal(), nullptr);
	EXPECT_EQ(dialogs.messages, std::vector<std::string>{"The run of the engines has ended: Engine run complete"});

	// Another program's, its controller started as the main program starts it.
	dialogs.messages.clear();
	fs::remove(Path("go"));
	ENGINE_RUN_WATCH other;
	std::string error;
	ASSERT_TRUE(other.Start(GV_BIN_DIR "/cordo", ini, Path(""), &error)) << error;
	ASSERT_NO_FATAL_FAILURE(box_shown(other.Process()));
	Write(Path("go"), "");
	EXPECT_TRUE(events_until([&] { return form->Run_Box() == nullptr; }));
	EXPECT_EQ(Fl::modal(), nullptr);
	EXPECT_EQ(dialogs.messages, std::vector<std::string>{"The run of the engines has ended: Engine run complete"});
	EXPECT_TRUE(events_until([&] { return other.Poll() != ENGINE_RUN_WATCH::RUN_PENDING; }));
	EXPECT_EQ(other.Poll(), 0);

	// One started by hand, which marks its run itself: Launch writes nothing of the data set
	// (its ini, its solver package, its name file), byte for byte.
	dialogs.messages.clear();
	fs::remove(Path("go"));
	auto files = [&] {
		std::map<std::string, std::string> texts;
		for (const auto &entry : fs::directory_iterator(Path("")))
			if (entry.is_regular_file() && entry.path().filename() != "site.runlog")
				texts[entry.path().filename().string()] = Read(entry.path().string());
		return texts;
	};
	const pid_t by_hand = child_wait::Start({GV_BIN_DIR "/cordo", ini}, Path(""), "/dev/null", "/dev/null");
	ASSERT_GT(by_hand, 0);
	EXPECT_TRUE(events_until([&] { return Gv_Run_Going(ini) == by_hand; }));
	const std::map<std::string, std::string> before = files();
	form->SIP_Max_Iter->value("77");
	ASSERT_NO_FATAL_FAILURE(box_shown(by_hand));
	EXPECT_EQ(files(), before);
	Write(Path("go"), "");
	EXPECT_TRUE(events_until([&] { return form->Run_Box() == nullptr; }));
	EXPECT_EQ(dialogs.messages, std::vector<std::string>{"The run of the engines has ended: Engine run complete"});
	EXPECT_EQ(child_wait::Exit_Code(child_wait::Wait(by_hand, "the controller started by hand")), 0);
}

TEST_F(RunRoad, AMissingEngineIsNamedAndNothingIsStarted)
{
	std::string program = Program_Folder({"cordo"});
	fs::create_directories(Path("engines"));
	runsmith_test::SCOPED_VARIABLE engine_dir("GV_ENGINE_DIR", Path("engines"));
	runsmith_test::SCOPED_VARIABLE path("PATH", "/nonexistent");
	Start(program);
	Open(Path("modflow.bf"), 1);
	form->CbxZoneBudget->value(1);
	Press(form->BtnRun);
	EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Engine mf96 not found in the program folder " + program + ", in GV_ENGINE_DIR (" + Path("engines") +
			"), in " + Gv_Built_Engine_Folder(program) + "/ or on the PATH. The run needs it for ModFlow and is not started: see the section \"Engines\" of "
			"the README for building the engines."});
	EXPECT_EQ(form->Runs_Pending(), 0);
	EXPECT_FALSE(fs::exists(Path("site.runlog")));
	EXPECT_NE(Read(Path("site.ini")).find("engine1=ZoneBudget"), std::string::npos);
}

TEST_F(RunRoad, AControllerThatCannotStartIsReported)
{
	// The engines are there; the controller is not.
	std::string program = Program_Folder({"mf96"});
	Start(program);
	Open(Path("modflow.bf"), 1);
	Press(form->BtnRun);
	ASSERT_EQ(dialogs.messages.size(), 1u);
	EXPECT_EQ(dialogs.messages[0].rfind("Unable to start the engine-run controller: ", 0), 0u) << dialogs.messages[0];
	EXPECT_EQ(form->Runs_Pending(), 0);

	// A project runs too, and names its ini after itself.
	Write(Path("site.gvf"), "project\n");
	Open(Path("site.gvf"), 4);
	EXPECT_TRUE(form->PnlRun->visible());
	Press(form->BtnRun);
	EXPECT_TRUE(fs::exists(Path("site.ini")));
	EXPECT_EQ(dialogs.messages.size(), 2u);
}
