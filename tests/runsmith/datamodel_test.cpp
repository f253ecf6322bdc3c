// What runsmith takes from the MODFLOW data set it opens besides the results: the grid's
// extent for a uniform export grid, the solver with its parameters on the " Run" page, and
// after a run the engine-run ini of the project with every section the run did not change.
#include "tests/runsmith/rswindow.h"

#include "runsmith/rsmodel.h"
#include "translate/runrec.h"

#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Round_Button.H>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A 20 x 20 grid of 100 m cells, one layer from 0 to 50 (its type 3 gives both), steady,
// solved by PCG2 with 25 outer and 10 inner iterations and criteria 1e-4 and 1e-3.
const char *const MODEL[][2] = {
	{"modflow.bf", "modflow.in\n"},
	{"modflow.in", "LIST   6 site.lst\nBAS    1 site.bas\nBCF   11 site.bcf\nOC    22 site.oc\nPCG   23 site.pcg\n"
				   "DATA(BINARY)  50 site.hds\n"},
	{"site.bas", "A square for runsmith\nTwenty by twenty cells of 100 m\n"
				 "         1        20        20         1         4\nFREE\n0 1\nCONSTANT 1\n999.99\nCONSTANT 10.0\n"
				 "1.0 1 1.0\n"},
	{"site.bcf", "1 0 -1E30 0 1.0 1 0\n3\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\nCONSTANT 10.0\nCONSTANT 0.0\n"
				 "CONSTANT 50.0\n"},
	{"site.oc", "0 0 50 51\n0 1 1 0\n0 0 1 0\n"},
	{"site.pcg", "        25        10         1\n    0.0001     0.001       1.0         0        10         1       1.0\n"},
};

// The project's engine-run ini as the main program leaves it: its own versions and the
// sections of all four solvers.
const char PROJECT_INI[] = "[General]\n;General Information here\n\n"
						   "[Versions]\nGVDr=2.61\nMT3D=MT3D96\nModFlow=MODFLOW 96\n\n"
						   "[Input]\n;Input related information here\n\n"
						   "[Output]\n;Output related information here\n\n"
						   "[Run]\n;Run related information here\nengine1=ModFlow\n\n"
						   "[ModFlow]\ninput=modflow.in\nsolver1=SIP\nsolver2=SOR\nsolver3=PCG\nsolver4=KTR PCGS\n"
						   "Solver=12101\nengine1=MT3D96\n\n"
						   "[SIP]\nMax Iterations=77\nNparams=5\nSolver Accelerator=1.000000\n"
						   "Head Change Convergence=0.005000\nCalc Seed Flag=1\nCalc Seed=0.010000\nOutput Interval=10\n\n"
						   "[SOR]\nMax Iterations=66\nSolver Accelerator=1.200000\nHead Change Convergence=0.010000\n"
						   "Output Interval=10\n\n"
						   "[PCG]\nMax Outer Iterations=25\nMax Inner Iterations=10\nPrecondtion Method=1\n"
						   "Head Change Convergence=0.000100\nResidual Convergence=0.001000\n\n"
						   "[KTR PCGS]\nFactorization Level=1\nMax Outer Iterations=50\n\n"
						   "[MT3D96]\ninput=mt3d.in\n\n";

// The text of a section of an ini file, from its header to the next one.
std::string Section(const std::string &ini, const std::string &name)
{
	size_t start = ini.find("[" + name + "]\n");
	if (start == std::string::npos)
		return "";
	size_t end = ini.find("\n[", start + 1);
	return ini.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
}

class DataModel : public runsmith_test::RunsmithWindow
{
protected:
	void SetUp() override
	{
		RunsmithWindow::SetUp();
		if (IsSkipped())
			return;
		for (const auto &file : MODEL)
			Write(Path(file[0]), file[1]);
		Write(Path("site.hds"), runsmith_test::Result_File({{1, 1, 1.0f}}, 20, 20, 1));
	}
};

} // namespace

TEST_F(DataModel, AUniformExportGridCoversTheDataSetsGrid)
{
	std::string why;
	RS_EXTENT extent = Rs_Grid_Extent(Rs_Name_File(Path("modflow.bf")), &why);
	ASSERT_TRUE(extent.known) << why;
	EXPECT_EQ(extent.x_max, 2000.0);
	EXPECT_EQ(extent.y_max, 2000.0);
	ASSERT_TRUE(extent.z_known);
	EXPECT_EQ(extent.z_min, 0.0);
	EXPECT_EQ(extent.z_max, 50.0);

	Start();
	Open(Path("modflow.bf"), 1);
	EXPECT_EQ(Status(), (std::vector<std::string>{"Layers:1", "Columns:20", "Rows:20", ""}));
	dialogs.responder = [this](Fl_Window *) {
		TDlgAdvOpt &options = *form->DlgAdvOpt;
		EXPECT_STREQ(options.EdtXmax->value(), "2000");
		EXPECT_STREQ(options.EdtYmax->value(), "2000");
		EXPECT_STREQ(options.EdtZmax->value(), "50");
		options.PgcOptions->value(options.TabXYValue);
		options.PgcOptions->do_callback();
		options.CbxExportZ->value(1);
		options.CbxXYVFormat->value(6); // 10.6f
		options.OKBtn->do_callback();
	};
	Press(form->BtnOptions);
	Add_Picks(0, {1});
	dialogs.saves.push_back(Path("heads.xyz"));
	Pick("&File/&Export");
	std::vector<std::string> lines;
	std::istringstream xyz(Read(Path("heads.xyz")));
	for (std::string line; std::getline(xyz, line);)
		lines.push_back(line);
	ASSERT_EQ(lines.size(), 400u);
	// Column 1 from the northern row: its centre 50 m east, 1950 m north, 25 m up.
	EXPECT_EQ(lines[0].substr(0, 34), " 50.000000 1950.000000  25.000000 ");
	EXPECT_EQ(lines[19].substr(0, 33), " 50.000000  50.000000  25.000000 ");
	EXPECT_EQ(lines[399].substr(0, 34), "1950.000000  50.000000  25.000000 ");
}

TEST_F(DataModel, TheRunPageShowsTheDataSetsSolverAndTheRunWritesWhatItShows)
{
	Write(Path("site.ini"), PROJECT_INI);
	// The stand-in answers to MODFLOW's name.
	fs::create_directories(Path("engines"));
	fs::create_symlink(GV_STANDIN, Path("engines/mf96"));
	runsmith_test::SCOPED_VARIABLE engine_dir("GV_ENGINE_DIR", Path("engines"));
	Start();
	Open(Path("modflow.bf"), 1);
	EXPECT_EQ(form->PgcSolvers->value(), form->TabPCG);
	EXPECT_STREQ(form->Max_Outer_Iter->value(), "25");
	EXPECT_STREQ(form->Max_Inner_Iter->value(), "10");
	EXPECT_EQ(std::strtod(form->Head_Change->value(), nullptr), 1e-4);
	EXPECT_EQ(std::strtod(form->Residual->value(), nullptr), 1e-3);
	// The SIP and SOR pages show the project's values.
	EXPECT_STREQ(form->SIP_Max_Iter->value(), "77");
	EXPECT_STREQ(form->SOR_Max_Iter->value(), "66");

	// The user asks for more outer iterations; a wrong character is refused.
	form->Max_Outer_Iter->value("30x");
	form->Max_Outer_Iter->do_callback();
	EXPECT_STREQ(form->Max_Outer_Iter->value(), "25");
	form->Max_Outer_Iter->value("30");
	form->Max_Outer_Iter->do_callback();
	Press(form->BtnRun);
	auto start = std::chrono::steady_clock::now();
	while (form->Runs_Pending() && std::chrono::steady_clock::now() - start < std::chrono::seconds(60))
		Fl::wait(1.0);
	ASSERT_EQ(form->Runs_Pending(), 0);
	EXPECT_EQ(dialogs.messages, std::vector<std::string>{});

	// The package the engine reads holds what the page shows.
	EXPECT_EQ(Read(Path("site.pcg")).substr(0, 31), "        30        10         1\n");
	RS_SOLVERS read = Rs_Read_Solvers(Path("modflow.in"), "");
	EXPECT_EQ(read.solver, SOLVER_PCG2);
	EXPECT_EQ(read.pcg.MXITER, 30);
	EXPECT_EQ(read.pcg.ITER1, 10);
	EXPECT_EQ(read.pcg.HCLOSE, 1e-4);
	EXPECT_EQ(read.pcg.RCLOSE, 1e-3);
	// The ini keeps what the run did not change, byte for byte.
	const std::string ini = Read(Path("site.ini"));
	for (const char *kept : {"SIP", "SOR", "KTR PCGS", "MT3D96", "General", "Versions"})
		EXPECT_EQ(Section(ini, kept), Section(PROJECT_INI, kept)) << kept;
	EXPECT_EQ(Section(ini, "PCG"), "[PCG]\nMax Outer Iterations=30\nMax Inner Iterations=10\nPrecondtion Method=1\n"
									"Head Change Convergence=0.000100\nResidual Convergence=0.001000\n"
									"Relaxation Parameter=1\nEstimate Upper Bound=0\nPrintout Interval=10\n"
									"Solver Printing=1\nMultiple Cholesky=0\nDamping Factor=1\n\n")
		<< ini;
	EXPECT_NE(Section(ini, "Run").find("engine1=ModFlow\n"), std::string::npos) << ini;
	// MT3D is not chosen: MODFLOW runs alone.
	EXPECT_EQ(Section(ini, "ModFlow").find("engine1"), std::string::npos) << ini;

	// A criterion left unfinished is no number: nothing is written or started.
	form->Head_Change->value("1.5e");
	form->Head_Change->do_callback();
	Press(form->BtnRun);
	EXPECT_EQ(dialogs.errors, std::vector<std::string>{"'1.5e' is not a valid floating point value"});
	EXPECT_EQ(form->Runs_Pending(), 0);
	EXPECT_EQ(Read(Path("site.ini")), ini);
}

TEST_F(DataModel, AnotherSolverTakesThePlaceOfTheListedOne)
{
	RS_SOLVERS values;
	values.sor.MXITER = 120;
	EXPECT_EQ(Rs_Write_Solver(Path("modflow.in"), values, SOLVER_SOR), "");
	EXPECT_EQ(Read(Path("modflow.in")), "LIST   6 site.lst\nBAS    1 site.bas\nBCF   11 site.bcf\nOC    22 site.oc\n"
										"SOR   23 modflow.sor\nDATA(BINARY)  50 site.hds\n");
	RS_SOLVERS read = Rs_Read_Solvers(Path("modflow.in"), "");
	EXPECT_EQ(read.solver, SOLVER_SOR);
	EXPECT_EQ(read.sor.MXITER, 120);
	EXPECT_EQ(Rs_Write_Solver(Path("modflow.in"), values, SOLVER_KTR),
	          "The MODFLOW of this data set reads no KTR solver: choose the PCG, SIP or SOR page.");
}
