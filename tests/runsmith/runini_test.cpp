// The engine-run ini runsmith writes, the engine check before a run, and the input filters
// of the solver fields.
#include "platform/engfind.h"
#include "runsmith/runini.h"
#include "runsmith/validate.h"

#include "tests/runsmith/rsfix.h"

#include <FL/Fl_Input.H>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// The closing slash is part of the value, since file names such as ENGINE.DAT are appended to it
// directly.
const std::string PROGRAM_FOLDER = std::string(GV_BIN_DIR) + "/";

// The opening sections, with [Versions] as a default launch leaves it.
std::string Opening(const std::string &mt3d = "MT3D150")
{
	// Each section ends with an empty line, so whole expected files can be built by joining such
	// pieces. Only the MT3D line varies: it carries the transport engine chosen, MT3D150 when none
	// is.
	return "[General]\n;General Information here\n\n[Versions]\nGVDr=2.50\nMT3D=" + mt3d +
		"\nModFlow=MODFLOW 96\n\n[Input]\n;Input related information here\n\n"
		"[Output]\n;Output related information here\n\n";
}

// No empty line closes this piece: the Solver line, and the engines listed under MODFLOW, still
// belong to the section and are added by each test.
const std::string MODFLOW_SECTION = "[ModFlow]\ninput=modflow.in\nsolver1=SIP\nsolver2=SOR\nsolver3=PCG\n"
									"solver4=KTR PCGS\n";
// The parameters of a solver page, written with the solver chosen.
const std::string PCG_SECTION = "[PCG]\nMax Outer Iterations=25\nMax Inner Iterations=10\nPrecondtion Method=1\n"
								"Head Change Convergence=0.01\nResidual Convergence=0.01\nRelaxation Parameter=1\n"
								"Estimate Upper Bound=2\nPrintout Interval=10\nSolver Printing=1\nMultiple Cholesky=0\n"
								"Damping Factor=1\n\n";
// The page is chosen as "KTR", but its section bears the name listed as solver4.
const std::string KTR_SECTION = "[KTR PCGS]\nFactorization Level=1\nMax Outer Iterations=50\nMax Inner Iterations=25\n"
								"Damping Factor=1\nHead Change Convergence=0.01\nResidual Convergence=0.001\n"
								"Relative Residual Criterion=0\n\n";
const std::string MODFLOW_TEMPLATE = "[ModFlow Initialize]\n;Steps before MODFLOW runs\n\n"
									 "[ModFlow DeInitialize]\n;Steps after MODFLOW has run\n\n";

class RunIni : public runsmith_test::DataSetTest
{
protected:
	// The ini is not removed first, so a second call in one test merges into what the first one
	// left. A failed write is reported and the file is read all the same.
	std::string Written(const RUN_CHOICES &choices)
	{
		EXPECT_EQ(Write_Engine_Run_Ini(Path("site.ini"), PROGRAM_FOLDER, choices), "");
		return Read(Path("site.ini"));
	}
};

} // namespace

TEST_F(RunIni, TheDefaultLaunchRunsMODFLOWWithThePCGSolver)
{
	// No ini exists yet, so this comparison covers the whole file and fixes the order of its
	// sections.
	EXPECT_EQ(Written(RUN_CHOICES()), Opening() + "[Run]\n;Run related information here\nengine1=ModFlow\n\n" +
										  MODFLOW_SECTION + "Solver=12101\n\n" + MODFLOW_TEMPLATE + PCG_SECTION);
	// What an earlier file held stays, but for the engines the run lists itself.
	Write(Path("site.ini"), "[BitMaps]\nmap=site.bmp\n\n[Run]\nengine1=ZoneBudget\n\n[Model Domain]\nx=1\n");
	// [Run] keeps its place between the two foreign sections while its engine1 changes from
	// ZoneBudget to ModFlow. Sections the old file lacked follow after its last one.
	EXPECT_EQ(Written(RUN_CHOICES()), "[BitMaps]\nmap=site.bmp\n\n[Run]\n;Run related information here\nengine1=ModFlow\n\n"
	                                  "[Model Domain]\nx=1\n\n" +
										  Opening() + MODFLOW_SECTION + "Solver=12101\n\n" + MODFLOW_TEMPLATE + PCG_SECTION);
}

// An ini that is no file, or larger than any, is neither read nor written over: what it holds
// was never taken in. Each write runs in a child, so that one that waits fails the test.
TEST_F(RunIni, AnIniThatCannotBeReadIsNotWrittenOver)
{
	// Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
	// here does.
	ASSERT_EQ(mkfifo(Path("pipe.ini").c_str(), 0600), 0);
	const std::string text = "[BitMaps]\nmap=site.bmp\n";
	Write(Path("large.ini"), text);
	// Growing the file fills it with zero bytes after the text. Its size becomes 16777216 + 1, the
	// smallest that exceeds the limit.
	fs::resize_file(Path("large.ini"), (16u << 20) + 1);
	struct CASE
	{
		const char *name;
		std::string message;
	} cases[] = {
		{"pipe.ini", "it is a named pipe (FIFO), not a file; the file is kept as it was."},
		{"large.ini", "it is too large for a settings file (16777217 bytes; a settings file holds at most 16777216); the "
			"file is kept as it was."},
	};
	for (const CASE &c : cases)
		EXPECT_EQ(runsmith_test::In_Child([&] { return Write_Engine_Run_Ini(Path(c.name), PROGRAM_FOLDER, RUN_CHOICES()); }),
			"The engine-run ini " + Path(c.name) + " cannot be written: " + c.message);
	// Replacing the pipe by a regular file would also count as writing over it, so the type is
	// checked and not just the message.
	EXPECT_EQ(fs::status(Path("pipe.ini")).type(), fs::file_type::fifo);
	EXPECT_EQ(fs::file_size(Path("large.ini")), (16u << 20) + 1);
	// An unchanged size would not reveal bytes overwritten in place, so the start of the text is
	// compared too.
	EXPECT_EQ(Read(Path("large.ini")).substr(0, text.size()), text);
}

TEST_F(RunIni, TheEnginesChosenAreListedUnderMODFLOWOrInTheRunSection)
{
	RUN_CHOICES without_modflow;
	without_modflow.modflow = false;
	without_modflow.modpath_forward = true;
	without_modflow.solver_page = "KTR";
	// With MODFLOW off, ModPath(F) moves up to engine1 of [Run]. The [ModFlow] section and the
	// chosen solver's parameters are written nevertheless.
	EXPECT_EQ(Written(without_modflow), Opening() + "[Run]\n;Run related information here\nengine1=ModPath(F)\n\n" +
											MODFLOW_SECTION + "Solver=12108\n\n" + MODFLOW_TEMPLATE + KTR_SECTION +
											"[ModPath(F)]\ninput=modpath.in\n\n"
											"[ModPath(F) Initialize]\n;Steps before forward particle tracking\n\n"
											"[ModPath(F) DeInitialize]\n;Steps after forward particle tracking\n\n");

	// With MODFLOW on, the other engines are numbered from 1 inside [ModFlow], after its Solver
	// line.
	RUN_CHOICES many;
	many.modpath_forward = true;
	many.zone_budget = true;
	many.mt3d = true;
	many.mt3d_engine = "MT3D96";
	many.solver_page = "SIP";
	std::string ini = Written(many);
	// Sections of the previous write are still in the file, so only parts are compared from here
	// on. The opening was written with MT3D150 before and must now name MT3D96 in the same place.
	EXPECT_EQ(ini.substr(0, Opening("MT3D96").size()), Opening("MT3D96"));
	EXPECT_NE(ini.find(MODFLOW_SECTION + "Solver=12102\nengine1=ModPath(F)\nengine2=ZoneBudget\nengine3=MT3D96\n\n"),
		std::string::npos)
		<< ini;
	EXPECT_NE(ini.find("[MT3D96]\ninput=mt3d.in\n\n[MT3D96 Initialize]\n;Steps before MT3D96 runs\nstdin=mt3d.in\n\n"),
		std::string::npos)
		<< ini;

	// MT3D chosen with no version checked names no transport engine (in a data set that
	// names none either).
	fs::remove(Path("site.ini"));
	RUN_CHOICES unversioned;
	unversioned.mt3d = true;
	unversioned.mt3d_engine.clear();
	ini = Written(unversioned);
	// Even the MT3D line of [Versions] must be absent, which is why the ini that named MT3D96 had
	// to be removed first.
	EXPECT_EQ(ini.find("MT3D"), std::string::npos) << ini;
}

TEST_F(RunIni, SolverPagesAndIniNames)
{
	EXPECT_EQ(Solver_Id("PCG"), 12101);
	EXPECT_EQ(Solver_Id("SIP"), 12102);
	EXPECT_EQ(Solver_Id("SOR"), 12103);
	EXPECT_EQ(Solver_Id("KTR"), 12108);
	// Zero stands for an unknown page. The write below then refuses it without creating a file.
	EXPECT_EQ(Solver_Id("GMG"), 0);
	RUN_CHOICES choices;
	choices.solver_page = "GMG";
	EXPECT_EQ(Write_Engine_Run_Ini(Path("site.ini"), PROGRAM_FOLDER, choices), "Invalid page selection!");
	EXPECT_FALSE(fs::exists(Path("site.ini")));
	EXPECT_EQ(Write_Engine_Run_Ini(Path("none/site.ini"), PROGRAM_FOLDER, RUN_CHOICES()),
		"The engine-run ini " + Path("none/site.ini") + " cannot be written: No such file or directory.");

	EXPECT_EQ(Engine_Run_Ini_Path("/runs/", "site.gvf"), "/runs/site.ini");
	EXPECT_EQ(Engine_Run_Ini_Path("/runs/", "model.bas"), "/runs/model.ini");
	// A name without an extension gets .ini added, where the others have theirs replaced.
	EXPECT_EQ(Engine_Run_Ini_Path("/runs/", "modflow"), "/runs/modflow.ini");
}

// The steps build on one another: the engines are supplied one at a time, then a run batch takes
// over from the ini, and last the engine table is removed.
TEST_F(RunIni, AnEngineTheControllerWouldNotFindIsNamedBeforeAnythingRuns)
{
	std::string program = Path("program") + "/", engines = Path("engines") + "/";
	fs::create_directories(program);
	fs::create_directories(engines);
	fs::copy_file(PROGRAM_FOLDER + "ENGINE.DAT", program + "ENGINE.DAT");
	runsmith_test::SCOPED_VARIABLE engine_dir("GV_ENGINE_DIR", engines);
	// With PATH leading nowhere and a program folder of its own, engines installed on the machine
	// cannot satisfy the search there.
	runsmith_test::SCOPED_VARIABLE path("PATH", "/nonexistent");
	RUN_CHOICES choices;
	choices.zone_budget = true;
	ASSERT_EQ(Write_Engine_Run_Ini(Path("site.ini"), PROGRAM_FOLDER, choices), "");
	// ModFlow and ZoneBudget are both missing, but only the first in run order is named.
	EXPECT_EQ(Missing_Engine(program, Path("site.ini")),
		"Engine mf96 not found in the program folder " + program + ", in GV_ENGINE_DIR (" + engines +
			"), in " + Gv_Built_Engine_Folder(program) + "/ or on the PATH. The run needs it for ModFlow and is not started: see the section \"Engines\" of "
			"the README for building the engines.");
	Write(engines + "mf96", "#!/bin/sh\n");
	chmod((engines + "mf96").c_str(), 0755);
	EXPECT_EQ(Missing_Engine(program, Path("site.ini")),
		"Engine zonebdgt not found in the program folder " + program + ", in GV_ENGINE_DIR (" + engines +
			"), in " + Gv_Built_Engine_Folder(program) + "/ or on the PATH. The run needs it for ZoneBudget and is not started: see the section \"Engines\" of "
			"the README for building the engines.");
	// The copy keeps the executable mode of mf96. One engine now lies in GV_ENGINE_DIR and the
	// other in the program folder, so both places are exercised.
	fs::copy_file(engines + "mf96", program + "zonebdgt");
	EXPECT_EQ(Missing_Engine(program, Path("site.ini")), "");
	// A key that is no engine key names no engine to look for, as the controller passes it over.
	std::string ini = Read(Path("site.ini"));
	// The insertion below relies on this match; the 6 added there is the length of "[Run]" and its
	// line end.
	ASSERT_NE(ini.find("[Run]\n"), std::string::npos) << ini;
	// 4294967346 is 2^32 + 50 and would become 50 if cut to 32 bits; 0 lies below the first
	// number, 1. The test supplies no MT3D96 program, so taking either key would bring a message.
	Write(Path("site.ini"), ini.insert(ini.find("[Run]\n") + 6, "engine4294967346=MT3D96\nengine0=MT3D96\n"));
	EXPECT_EQ(Missing_Engine(program, Path("site.ini")), "");

	// A run batch names the engines itself.
	Write(Path("run.bat"), "rem site\r\nC:\\gv\\mf88\r\nC:\\gv\\zonebdgt\r\n");
	// The ini still leads to mf96, which is present, so naming mf88 shows that the batch decided.
	// Its folder and the carriage return are not part of the engine's name.
	EXPECT_EQ(Missing_Engine(program, Path("site.ini")),
		"Engine mf88 not found in the program folder " + program + ", in GV_ENGINE_DIR (" + engines +
			"), in " + Gv_Built_Engine_Folder(program) + "/ or on the PATH. The run needs it for ModFlow and is not started: see the section \"Engines\" of "
			"the README for building the engines.");
	// One larger than any run batch is not read: the controller refuses it in its own words.
	Write(Path("run.bat"), "rem site\r\nC:\\gv\\mf88\r\nrem " + std::string(1 << 20, 'x') + "\r\n");
	// The mf88 line is still in the batch and would be reported if it were read.
	EXPECT_EQ(Missing_Engine(program, Path("site.ini")), "");
	fs::remove(Path("run.bat"));

	fs::remove(program + "ENGINE.DAT");
	EXPECT_EQ(Missing_Engine(program, Path("site.ini")),
		"The engines cannot be looked up: engine.dat is not in the program folder " + program);
}

TEST(SolverFilters, IntegerAndRealTextsAreCheckedCharacterByCharacter)
{
	// The number is the position, counted from 1, of the first refused character, or 0 for none:
	// "20x" gives 3. Empty text and a lone sign pass, as a user typing a number goes through them.
	const std::pair<const char *, int> integers[] = {{"", 0}, {"-", 0}, {"+12", 0}, {"200", 0}, {"20x", 3},
		{"5-", 2}, {"-5-", 3}, {"1.5", 2}};
	for (const auto &[text, bad] : integers)
		EXPECT_EQ(Int_Check_Text(text), bad) << text;
	// A sign may stand first or right after the exponent letter, so "1e-3-" fails at 5 and "1.-2"
	// at 3. A second point or exponent letter is refused, while an unfinished "e" passes.
	const std::pair<const char *, int> reals[] = {{"", 0}, {"0.01", 0}, {"1.5e-3", 0}, {"-.5E+10", 0}, {"1.", 0},
		{"e", 0}, {"0.01.", 5}, {"1.2a", 4}, {"1e5e", 4}, {"1e-3-", 5}, {"--1", 2}, {"1.-2", 3}, {"1 ", 2}};
	for (const auto &[text, bad] : reals)
		EXPECT_EQ(Real_Check_Text(text), bad) << text;
}

TEST(SolverFilters, ARefusedCharacterPutsTheLastGoodTextBack)
{
	Fl_Input iterations(0, 0, 80, 24), criterion(0, 0, 80, 24);
	iterations.value("200");
	// The filter takes its first good text from the field when it is built, so the field must be
	// filled beforehand.
	TIntValidate integer(&iterations);
	EXPECT_EQ(integer.last_good, "200");
	iterations.value("200x");
	integer.Change();
	EXPECT_STREQ(iterations.value(), "200");
	// The cursor goes just before the refused character: the x is the fourth, so the position is
	// 3.
	EXPECT_EQ(iterations.position(), 3);
	EXPECT_EQ(integer.value, 200);
	iterations.value("-200");
	integer.Change();
	EXPECT_STREQ(iterations.value(), "-200");
	EXPECT_EQ(integer.value, -200);
	iterations.value("5-");
	integer.Change();
	// The whole last accepted text returns, not the typed text less its bad character, which would
	// be "5".
	EXPECT_STREQ(iterations.value(), "-200");
	EXPECT_EQ(iterations.position(), 1);

	criterion.value("0.01");
	TRealValidate real(&criterion);
	criterion.value("1.5e-3");
	real.Change();
	EXPECT_STREQ(criterion.value(), "1.5e-3");
	EXPECT_DOUBLE_EQ(real.value, 0.0015);
	criterion.value("1.5e-3.");
	real.Change();
	EXPECT_STREQ(criterion.value(), "1.5e-3");
	// Deleting is never refused, whatever is left.
	criterion.value("1.5e");
	real.Change();
	EXPECT_STREQ(criterion.value(), "1.5e");
	// The text is allowed to stay but is no complete number, so the value is 0 and not the 1.5 it
	// begins with.
	EXPECT_DOUBLE_EQ(real.value, 0.0);

	// A start that does not convert: the integer filter keeps what does, the real one empties
	// the field.
	Fl_Input odd(0, 0, 80, 24), bad(0, 0, 80, 24);
	odd.value("12ab");
	EXPECT_EQ(TIntValidate(&odd).last_good, "12");
	bad.value("0.0.1");
	TRealValidate emptied(&bad);
	EXPECT_STREQ(bad.value(), "");
}
