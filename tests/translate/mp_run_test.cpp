#include "tranfix.h"

#include "boundaries/well_ovr.h"
#include "translate/mp_run.h"
#include "translate/prjini.h"
#include "translate/tran_drv.h"

namespace {

// Start objects of a test: each a direction and its particles (x, y, z, release time).
class STAND_IN_PARTICLES : public PARTICLE_STARTS
{
public:
	struct OBJECT
	{
		int direction;
		std::vector<std::vector<double>> particles;
	};
	int Objects() override { return static_cast<int>(objects.size()); }
	int Direction(int object) override { return objects[static_cast<size_t>(object)].direction; }
	int Count(int object) override { return static_cast<int>(objects[static_cast<size_t>(object)].particles.size()); }
	void Position(int object, int i, double &x, double &y, double &z) override
	{
		const std::vector<double> &p = objects[static_cast<size_t>(object)].particles[static_cast<size_t>(i - 1)];
		x = p[0];
		y = p[1];
		z = p[2];
	}
	double Release_Time(int object, int i) override
	{
		return objects[static_cast<size_t>(object)].particles[static_cast<size_t>(i - 1)][3];
	}
	std::vector<OBJECT> objects;
};

class ModpathRun : public TranslateTest
{
protected:
	void SetUp() override
	{
		TranslateTest::SetUp();
		model = Domain(3, 4, 2); // 300 x 400, layers 0-10 and 10-20
		Write(Path("engine.dat"), "1\nMODFLOW 96\nmf96\n1\nMODPATH 3\nmpath3\n0\n0\n");
		ASSERT_EQ(driver.Read_Engines(Path("")), 1);
		data.domain = model.get();
		data.project_path = Path("site.gvf");
		data.program_folder = Engine_Folder("gv", {"mf96", "mpath3"});
		data.engine_choice = choice;
		data.particles = &particles;
		data.modpath = &modpath;
		settings.run_type = STEADY_STATE_RUN;
		driver.calc_iunit(settings, data);
	}
	int Create()
	{
		PROJECT_INI_FILE ini(Path("site.ini"), 1, Path(""));
		ini.Add_Engine("ModFlow");
		MODPATH_RUN run(driver, settings, data, &ini);
		int done = run.Create_MODPATH_Run();
		notes = run.Notes();
		left_out = run.Left_Out();
		ini.Save();
		return done;
	}

	std::unique_ptr<MODEL_DOMAIN> model;
	STAND_IN_PARTICLES particles;
	MODPATH_RUN_SETTINGS modpath;
	RUN_SETTINGS settings;
	RUN_DATA data;
	int choice[6] = {1, 1, 1, 1, 1, 1};
	TRANSLATION_DRIVER driver;
	std::vector<std::string> notes;
	std::vector<std::string> left_out;
};

TEST_F(ModpathRun, TwoForwardObjectsRunForwardOnly)
{
	// The centre of the top-layer cell of the first column and the last row, and a point
	// off the grid.
	particles.objects = {{1, {{50, 350, 15, 12.5}}}, {1, {{50, 150, 2, 0}, {900, 50, 5, 0}}}};
	// An earlier run's backward pathlines would be shown as this run's.
	for (const char *old : {"site.mpb", "site.MPB", "site.mpf"})
		Write(Path(old), "1\n");
	ASSERT_EQ(Create(), 1);
	for (const char *old : {"site.mpb", "site.MPB", "site.mpf"})
		EXPECT_FALSE(std::filesystem::exists(Path(old))) << old;
	EXPECT_EQ(Read(Path("forward.in")),
	          "         1          1          1     0.500      0.500      0.500          0          0          0     12.500\n"
	          "         1          3          2     0.500      0.500      0.200          0          0          0      0.000\n");
	EXPECT_FALSE(std::filesystem::exists(Path("backward.in")));
	EXPECT_TRUE(std::filesystem::exists(Path("backward.pth")));
	EXPECT_EQ(driver.Run_Queue(),
	          (std::vector<std::string>{":forward", "if exist mpath.rsp del mpath.rsp", "ren forward.pth mpath.rsp",
	                                    Path("gv/mpath3"), "if exist site.mpf del site.mpf",
	                                    "if exist pathline ren pathline site.mpf"}));
	std::string ini = Read(Path("site.ini"));
	EXPECT_NE(ini.find("[ModFlow]\ninput=modflow.in\nsolver1=SIP\nsolver2=SOR\nsolver3=PCG\nsolver4=KTR PCGS\n"
	                   "engine1=ModPath(F)\n"),
	          std::string::npos)
		<< ini;
	EXPECT_EQ(ini.find("ModPath(B)"), std::string::npos);
	EXPECT_TRUE(notes.empty());
}

TEST_F(ModpathRun, TheNameFileListsThePackagesWritten)
{
	ASSERT_EQ(Create(), 1);
	// The names stand alone, as MODPATH finds them in the project folder it runs in: its
	// path never reaches MODPATH's reader, which reads words of a line of 80 characters.
	std::string base = "site";
	EXPECT_EQ(Read(Path("modpath.in")), "MAIN          100 " + base + ".MPT\n" +
	                                        "BUDGET        -50 " + base + ".BGT\n" +
	                                        "HEAD(BINARY)  -52 " + base + ".HDS\n");
	settings.run_type = TRANSIENT_RUN;
	Set_Condition(model->Cell(0, 0, 0), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 1, 5}});
	Set_Condition(model->Cell(0, 1, 0), BC_RIVER, std::vector<RIVER_PERIOD>{{0, 1, 5, 4, 1}});
	driver.calc_iunit(settings, data);
	ASSERT_EQ(Create(), 1);
	EXPECT_EQ(Lines(Read(Path("modpath.in"))), (std::vector<std::string>{"MAIN          100 " + base + ".MPT",
	                                                                      "RIV            14 " + base + ".RIV",
	                                                                      "  30 " + base + ".CH",
	                                                                      "BUDGET        -50 " + base + ".BGT",
	                                                                      "HEAD(BINARY)  -52 " + base + ".HDS"}));
}

TEST_F(ModpathRun, TheResponseFilesAnswerMODPATHsQuestions)
{
	modpath.output_mode = 2;
	modpath.forward_from = 1;
	modpath.backward_from = 3;
	ASSERT_EQ(Create(), 1);
	EXPECT_EQ(Read(Path("forward.pth")), "@[MODPATH Version 3.00 (V3, Release 1, 9-94)] BATCH SILENT\n"
	                                     "@RESPONSE:\nmodpath.in\n"
	                                     "@RESPONSE:\nn\n"
	                                     "@RESPONSE:\n           2\n"
	                                     "@RESPONSE:\nn\n"
	                                     "@RESPONSE:\n           1\n"
	                                     "@RESPONSE:\nforward.in\n"
	                                     "@RESPONSE:\n           1\n"
	                                     "@RESPONSE:\n           3\n"
	                                     "@RESPONSE:\n       0.0500000\n"
	                                     "@RESPONSE:\nn\n@RESPONSE:\nn\n@RESPONSE:\nn\n@RESPONSE:\nn\n");
	// A transient run answers the reference time and the budget file; weak sinks 0 nothing.
	settings.run_type = TRANSIENT_RUN;
	modpath.time = 36.5;
	modpath.tc_factor = 1;
	modpath.budget_file = "site.cbf";
	modpath.weak_sink_option = 0;
	ASSERT_EQ(Create(), 1);
	EXPECT_EQ(Read(Path("backward.pth")), "@[MODPATH Version 3.00 (V3, Release 1, 9-94)] BATCH SILENT\n"
	                                      "@RESPONSE:\nmodpath.in\n"
	                                      "@RESPONSE:\n2\n@RESPONSE:\n36.5 1\n"
	                                      "@RESPONSE:\nn\n"
	                                      "@RESPONSE:\n1\n@RESPONSE:\nsite.cbf\n"
	                                      "@RESPONSE:\n           2\n"
	                                      "@RESPONSE:\nn\n"
	                                      "@RESPONSE:\n           3\n"
	                                      "@RESPONSE:\nbackward.in\n"
	                                      "@RESPONSE:\n           2\n"
	                                      "@RESPONSE:\nn\n@RESPONSE:\nn\n@RESPONSE:\nn\n@RESPONSE:\nn\n");
}

// Tracked backward from the start of a transient run a particle has nowhere to go: without a
// reference time of the user's, the backward run starts at the end of the last time step of
// the last stress period, and the translation says so; the forward run starts at the start.
TEST_F(ModpathRun, BackwardParticlesOfATransientRunStartAtItsEnd)
{
	particles.objects = {{1, {{50, 350, 15, 0}}}, {0, {{150, 250, 5, 0}}}};
	settings.run_type = TRANSIENT_RUN;
	Add_Periods(settings.stress_periods, {0, 100}, 10);
	Add_Periods(settings.stress_periods, {100, 250}, 5);
	modpath.budget_file = "site.cbf";
	ASSERT_EQ(Create(), 1);
	EXPECT_NE(Read(Path("forward.pth")).find("@RESPONSE:\nmodpath.in\n@RESPONSE:\n2\n@RESPONSE:\n0 1\n"),
		std::string::npos)
		<< Read(Path("forward.pth"));
	EXPECT_NE(Read(Path("backward.pth")).find("@RESPONSE:\nmodpath.in\n@RESPONSE:\n1\n@RESPONSE:\n2 5\n"
	                                          "@RESPONSE:\n1\n@RESPONSE:\nn\n"),
		std::string::npos)
		<< Read(Path("backward.pth"));
	EXPECT_EQ(notes, std::vector<std::string>{"Backward particles are tracked from the end of the simulation, t = 250; "
	                                          "Pathlines > Reference time sets another time"});
	EXPECT_TRUE(left_out.empty());
	// A reference time of the user's holds for both directions.
	modpath.time = 36.5;
	ASSERT_EQ(Create(), 1);
	EXPECT_NE(Read(Path("backward.pth")).find("@RESPONSE:\n2\n@RESPONSE:\n36.5 1\n"), std::string::npos);
	EXPECT_TRUE(notes.empty());
}

TEST_F(ModpathRun, ADirectionWithoutParticlesInTheGridIsNotRun)
{
	particles.objects = {{0, {{900, 50, 5, 0}}}, {1, {{50, 50, 5, 0}}}};
	data.project_path = Path("my site.gvf");
	ASSERT_EQ(Create(), 1);
	EXPECT_FALSE(std::filesystem::exists(Path("backward.in")));
	EXPECT_EQ(notes, (std::vector<std::string>{"No backward particle lies inside the grid: MODPATH does not run backward"}));
	EXPECT_EQ(left_out, notes);
	EXPECT_EQ(Read(Path("site.ini")).find("ModPath(B)"), std::string::npos);
	EXPECT_EQ(driver.Run_Queue().size(), 6u);
	EXPECT_EQ(driver.Run_Queue()[5], "if exist pathline ren pathline \"my site.mpf\"");
	// A file that cannot be written stops the translation with its name.
	std::filesystem::remove(Path("forward.pth"));
	std::filesystem::create_directory(Path("forward.pth"));
	EXPECT_EQ(Create(), 0);
}

// MODPATH asked for without a particle: nothing of it is queued or named in the ini, and
// that it does not run is said.
TEST_F(ModpathRun, WithoutParticlesMODPATHIsLeftOutAndSaysSo)
{
	ASSERT_EQ(Create(), 1);
	EXPECT_EQ(notes, std::vector<std::string>{"No particle is set: MODPATH does not run"});
	EXPECT_EQ(left_out, notes);
	EXPECT_EQ(Read(Path("site.ini")).find("ModPath"), std::string::npos);
	for (const std::string &line : driver.Run_Queue())
		EXPECT_EQ(line.find("mpath"), std::string::npos) << line;
}

} // namespace
