// How the controller judges an engine's run: the engines' stop messages, MODFLOW's last
// time step, and the files the run had to write. One table, a test per engine.
#include "engines/engout.h"

#include "core/engdat.h"
#include "core/numfmt.h"
#include "tests/core/textfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A listing of MODFLOW-96 up to its first stress period's start.
const std::string HEAD = " LISTING FILE: site.lst\n"
						 "   1 STRESS PERIOD(S) IN SIMULATION\n"
						 "1\n"
						 "                            STRESS PERIOD NO.   1, LENGTH =   1.000000    \n"
						 "                              NUMBER OF TIME STEPS =     1\n";
const std::string SAVED = " HEAD WILL BE SAVED ON UNIT  50 AT END OF TIME STEP  1, STRESS PERIOD  1\n";
const std::string BUDGET = "1\n  VOLUMETRIC BUDGET FOR ENTIRE MODEL AT END OF TIME STEP  1 IN STRESS PERIOD  1\n";
const std::string NOT_CONVERGED = "           ****FAILED TO CONVERGE IN TIME STEP  1 OF STRESS PERIOD  1****\n";
const char *const NAME_FILE = "LIST   6 site.lst\nBAS    1 site.bas\nDATA(BINARY)  50 site.hds\n";
const char *const NOTHING = nullptr; // a file the run does not write

struct RUN
{
	const char *what;
	std::string listing;    // what the run writes into its listing (NOTHING: it leaves it)
	const char *heads;      // what it writes into the head file
	std::string output;     // on its standard output and error
	int exit_zero;
	std::string failure;
	std::vector<std::string> warnings;
};

class EngineOutcome : public testing::Test
{
protected:
	void SetUp() override
	{
		folder = (fs::temp_directory_path() / ("gv_engout_" + std::to_string(getpid()))).string() + "/";
		fs::remove_all(folder);
		fs::create_directories(folder);
	}
	void TearDown() override { fs::remove_all(folder); }

	// An earlier run's listing and heads are there; the run writes what `run` says.
	void Judge(int kind, const std::string &input, const std::string &stdin_file, const std::string &listing,
		const RUN &run)
	{
		Write_Text(folder + listing, "an earlier run's listing\n");
		Write_Text(folder + "site.hds", "earlier heads");
		ENGINE_OUTCOME outcome(folder, kind, input, stdin_file);
		outcome.Before();
		if (!run.listing.empty())
			Write_Text(folder + listing, run.listing);
		if (run.heads)
			Write_Text(folder + "site.hds", run.heads);
		outcome.After(run.output, run.exit_zero);
		EXPECT_EQ(outcome.Failure(), run.failure) << run.what;
		EXPECT_EQ(outcome.Warnings(), run.warnings) << run.what;
	}

	// MODFLOW-96 from its batch file: an earlier run's listing, heads and batch report are
	// there; the run writes its listing, and the heads and report given.
	ENGINE_OUTCOME Judge_MODFLOW(const std::string &listing, const std::string &heads, const char *report = nullptr)
	{
		Write_Text(folder + "modflow.bf", "modflow.in\n");
		Write_Text(folder + "modflow.in", NAME_FILE);
		Write_Text(folder + "site.lst", "an earlier run's listing\n");
		Write_Text(folder + "site.hds", "earlier heads");
		Write_Text(folder + "modbatch.rpt", "an earlier run's report\n");
		ENGINE_OUTCOME outcome(folder, ENGINE_TABLE::MODFLOW, "modflow.in", "");
		outcome.Before();
		Write_Text(folder + "site.lst", listing);
		if (!heads.empty())
			Write_Text(folder + "site.hds", heads);
		if (report)
			Write_Text(folder + "modbatch.rpt", report);
		outcome.After("", 1);
		return outcome;
	}

	std::string folder;
};

TEST_F(EngineOutcome, MODFLOW96)
{
	const RUN runs[] = {
		{"a whole run", HEAD + SAVED + BUDGET, "new heads, longer", "", 1, "", {}},
		{"a title that says ERROR is no stop message", " ERROR ANALYSIS OF THE SITE\n" + HEAD + SAVED + BUDGET,
			"new heads, longer", "", 1, "", {}},
		{"bad input", HEAD + " ERROR READING ARRAY CONTROL RECORD FOR BOTTOM:\n", NOTHING, "", 1,
			"ERROR READING ARRAY CONTROL RECORD FOR BOTTOM:", {}},
		{"a file type it does not know", " OPENING site.bas\n FILE TYPE:BAS   UNIT   1\n ILLEGAL FILE TYPE IN NAME FILE: KTR\n",
			NOTHING, "", 1, "ILLEGAL FILE TYPE IN NAME FILE: KTR", {}},
		{"no convergence at the last step", HEAD + NOT_CONVERGED + SAVED + BUDGET, "new heads, longer", "", 1, "", {}},
		{"no convergence before the last step: the engine stopped there",
			"   2 STRESS PERIOD(S) IN SIMULATION\n STRESS PERIOD NO.   1, LENGTH = 1.0\n NUMBER OF TIME STEPS =     1\n" +
				NOT_CONVERGED + SAVED + BUDGET,
			"new heads, longer", "", 1, "did not converge in time step 1 of stress period 1 and stopped there", {}},
		{"a constant head that went dry",
			HEAD + " CONSTANT-HEAD CELL WENT DRY -- SIMULATION ABORTED\n LAYER= 1   ROW=  1   COLUMN=  5\n", NOTHING, "",
			1, "CONSTANT-HEAD CELL WENT DRY -- SIMULATION ABORTED", {}},
		{"a listing that stops without a word", HEAD + " SIP solution\n", NOTHING, "", 1,
			"its listing site.lst ends before the last time step: SIP solution", {}},
		{"heads said saved but not written", HEAD + SAVED + BUDGET, NOTHING, "", 1, "did not write site.hds", {}},
		{"heads saved empty", HEAD + SAVED + BUDGET, "", "", 1, "did not write site.hds", {}},
		{"no listing written", "", NOTHING, "", 1, "did not write its listing site.lst", {}},
		{"a run-time error names its file",
			HEAD, NOTHING, "At line 25 of file bas5.f (unit = 1, file = 'site.bas')\nFortran runtime error: End of file\n",
			0, "At line 25 of file bas5.f (unit = 1, file = 'site.bas'): Fortran runtime error: End of file", {}},
		{"a failing exit status without a word", HEAD, NOTHING, "Segmentation fault\n", 0, "", {}},
		{"the link package's notes", HEAD + " LKMT5 WARNING: THE FLOWS OF PACKAGE STR ARE NOT WRITTEN TO THE LINK FILE\n" + BUDGET,
			NOTHING, "", 1, "", {"LKMT5 WARNING: THE FLOWS OF PACKAGE STR ARE NOT WRITTEN TO THE LINK FILE"}},
		{"cells made no-flow and cells gone dry are counted",
			HEAD + " NODE (LAYER,ROW,COL)   1   1   1 ELIMINATED BECAUSE ALL CONDUCTANCES TO NODE ARE 0\n"
			       " NODE (LAYER,ROW,COL)   1   1   2 ELIMINATED BECAUSE ALL CONDUCTANCES TO NODE ARE 0\n"
			       " CELL CONVERSIONS FOR ITER.=  2  LAYER=  1  STEP=  1  PERIOD=  1   (ROW,COL)\n"
			       "    DRY(  2,  3)   DRY(  2,  4)\n" +
				SAVED + BUDGET,
			"new heads, longer", "", 1, "", {"no-flow cells: 2 (all their conductances are 0); dry cells: 2"}},
		{"a failed run says nothing of the cells",
			HEAD + " NODE (LAYER,ROW,COL)   1   1   1 ELIMINATED BECAUSE ALL CONDUCTANCES TO NODE ARE 0\n", NOTHING,
			"", 1, "its listing site.lst ends before the last time step: NODE (LAYER,ROW,COL)   1   1   1 ELIMINATED "
			       "BECAUSE ALL CONDUCTANCES TO NODE ARE 0", {}},
	};
	Write_Text(folder + "modflow.bf", "modflow.in\n");
	Write_Text(folder + "modflow.in", NAME_FILE);
	for (const RUN &run : runs)
		Judge(ENGINE_TABLE::MODFLOW, "modflow.in", "", "site.lst", run);
}

TEST_F(EngineOutcome, MODFLOW88)
{
	// A file list without types, the listing first; carriage control in column 1.
	const RUN runs[] = {
		{"a whole run",
			"   1 STRESS PERIOD(S) IN SIMULATION\n1                                                   STRESS PERIOD NO.   1, "
			"LENGTH =   1.000000\n                                                    NUMBER OF TIME STEPS =     1\n"
			"0HEAD WILL BE SAVED ON UNIT 50 AT END OF TIME STEP  1, STRESS PERIOD  1\n"
			"0                             VOLUMETRIC BUDGET FOR ENTIRE MODEL AT END OF TIME STEP  1 IN STRESS PERIOD  1\n",
			"new heads, longer", "", 1, "", {}},
		{"no convergence", HEAD + "0          ****FAILED TO CONVERGE IN TIME STEP  1 OF STRESS PERIOD  1****\n" + BUDGET,
			NOTHING, "", 1, "", {}},
		{"heads not written", HEAD + "0HEAD WILL BE SAVED ON UNIT 50 AT END OF TIME STEP  1, STRESS PERIOD  1\n" + BUDGET,
			NOTHING, "", 1, "did not write site.hds", {}},
	};
	Write_Text(folder + "modflow.in", "   6 site.lst\n   1 site.bas\n  -50 site.hds\n");
	for (const RUN &run : runs)
		Judge(ENGINE_TABLE::MODFLOW, "modflow.in", "", "site.lst", run);
}

// A step that failed to converge is named by the run's end, whether MODFLOW stopped there
// or it was the last; a run that converged names none.
TEST_F(EngineOutcome, TheStepThatFailedToConvergeIsNamed)
{
	const std::string two_periods = "   2 STRESS PERIOD(S) IN SIMULATION\n STRESS PERIOD NO.   1\n NUMBER OF TIME STEPS =     "
	                                "4\n STRESS PERIOD NO.   2\n NUMBER OF TIME STEPS =    12\n";
	const std::string end = " VOLUMETRIC BUDGET FOR ENTIRE MODEL AT END OF TIME STEP 12 IN STRESS PERIOD  2\n";
	struct
	{
		const char *what;
		std::string listing, where;
		int stopped;
	} cases[] = {
		{"at the last step", two_periods + "  ****FAILED TO CONVERGE IN TIME STEP 12 OF STRESS PERIOD  2****\n" + end,
			"time step 12 of stress period 2", 0},
		{"before the last: it stopped there", two_periods + "  ****FAILED TO CONVERGE IN TIME STEP  3 OF STRESS PERIOD  1****\n"
			" VOLUMETRIC BUDGET FOR ENTIRE MODEL AT END OF TIME STEP  3 IN STRESS PERIOD  1\n", "time step 3 of stress period 1", 1},
		{"converged", two_periods + end, "", 0},
	};
	Write_Text(folder + "modflow.bf", "modflow.in\n");
	Write_Text(folder + "modflow.in", NAME_FILE);
	for (const auto &c : cases)
	{
		Write_Text(folder + "site.lst", "an earlier run's listing\n");
		ENGINE_OUTCOME outcome(folder, ENGINE_TABLE::MODFLOW, "modflow.in", "");
		outcome.Before();
		Write_Text(folder + "site.lst", c.listing);
		outcome.After("", 1);
		EXPECT_EQ(outcome.Not_Converged(), c.where) << c.what;
		EXPECT_EQ(outcome.Stopped_Unconverged(), c.stopped) << c.what;
		EXPECT_EQ(outcome.Warnings(), std::vector<std::string>{}) << c.what;
	}
}

// MODFLOW prints a time step or a count of periods past its field as stars. Such a counter
// is read from its order, and whether the run reached its end from what else it wrote: the
// batch report's normal end, the last record of the heads, a budget at every step.
TEST_F(EngineOutcome, ACounterPrintedAsStarsIsReadFromItsOrder)
{
	// A head record of one cell: framed as gfortran writes it, or plain.
	auto record = [](int step, int period, bool framed = true, int layer = 1) {
		auto integer = [](int32_t value) { return std::string(reinterpret_cast<const char *>(&value), 4); };
		std::string header = integer(step) + integer(period) + std::string(8, '\0') + "            HEAD" + integer(1) +
			integer(1) + integer(layer);
		std::string values(4, '\0');
		if (!framed)
			return header + values;
		return integer(44) + header + integer(44) + integer(4) + values + integer(4);
	};
	auto listing = [](const std::string &periods, const std::vector<std::string> &steps, const std::string &body) {
		std::string text = " LISTING FILE: site.lst\n " + periods + " STRESS PERIOD(S) IN SIMULATION\n";
		for (size_t i = 0; i + 1 < steps.size(); ++i)
			text += " STRESS PERIOD NO." + Gv_Format("%4zu", i + 1) + ", LENGTH =   1.000000\n NUMBER OF TIME STEPS =" +
				steps[i] + "\n VOLUMETRIC BUDGET FOR ENTIRE MODEL AT END OF TIME STEP" + Gv_Format("%3s", steps[i].c_str() + 3) +
				" IN STRESS PERIOD" + (i + 1 > 999 ? std::string("***") : Gv_Format("%3zu", i + 1)) + "\n";
		return text + " STRESS PERIOD NO." + Gv_Format("%4zu", steps.size()) + ", LENGTH =   1.000000\n NUMBER OF TIME STEPS =" +
			steps.back() + "\n" + body;
	};
	const std::string saved_stars = " HEAD WILL BE SAVED ON UNIT  50 AT END OF TIME STEP***, STRESS PERIOD  1\n";
	const std::string budget_stars = "  VOLUMETRIC BUDGET FOR ENTIRE MODEL AT END OF TIME STEP*** IN STRESS PERIOD  1\n";
	const std::string steady = listing("  1", {"  1500"}, saved_stars + budget_stars);
	// Heads saved at every step, and the saves of steps 1 to `steps`, `layers` records each.
	std::string saved_every_step;
	for (int step = 1; step <= 1500; ++step)
		saved_every_step += step > 999 ? saved_stars : Gv_Format(" HEAD WILL BE SAVED ON UNIT  50 AT END OF TIME STEP%3d, "
																 "STRESS PERIOD  1\n", step);
	const std::string every_save = listing("  1", {"  1500"}, saved_every_step + budget_stars);
	auto saves = [&](int steps, int layers = 1) {
		std::string text;
		for (int step = 1; step <= steps; ++step)
			for (int layer = 1; layer <= layers; ++layer)
				text += record(step, 1, true, layer);
		return text;
	};
	std::string every_step;
	for (int step = 1; step <= 1500; ++step)
		every_step += step > 999 ? budget_stars : Gv_Format("  VOLUMETRIC BUDGET FOR ENTIRE MODEL AT END OF TIME STEP%3d IN "
														   "STRESS PERIOD  1\n", step);
	std::vector<std::string> thousand(1000, "     1");
	const std::string thousand_periods = listing("***", thousand, " VOLUMETRIC BUDGET FOR ENTIRE MODEL AT END OF TIME "
																	"STEP  1 IN STRESS PERIOD***\n");
	const std::string report = "  USGS MODFLOW MODEL BATCH-MODE REPORT\n\n modflow.in" + std::string(70, ' ') + "\n";
	const std::string normal_end = report + "  Normal termination of simulation.\n";
	struct
	{
		const char *what;
		std::string listing, heads;
		const char *report; // the batch report the run writes, NOTHING for none
		std::string failure, not_converged;
	} cases[] = {
		{"1500 steps, heads saved at the last", steady, record(1500, 1), NOTHING, "", ""},
		{"the same without record frames", steady, record(1500, 1, false), NOTHING, "", ""},
		{"heads saved earlier, the batch report's normal end", steady, record(1200, 1), normal_end.c_str(), "", ""},
		{"a budget at every step", listing("  1", {"  1500"}, every_step), "", NOTHING, "", ""},
		{"heads saved earlier and nothing else", steady, record(1200, 1), NOTHING,
			"its listing site.lst prints the time steps after 999 of stress period 1 as ***, and nothing it wrote shows "
			"that it reached the last, time step 1500",
			""},
		{"a report without the normal end", steady, record(1500, 1), report.c_str(),
			"did not end normally: its batch report modbatch.rpt does not say \"Normal termination of simulation.\" for "
			"modflow.in",
			""},
		{"heads that end before the last save", steady, record(998, 1), normal_end.c_str(),
			"site.hds ends at time step 998 of stress period 1, before the last that the listing says was saved, a time "
			"step after 999 of stress period 1",
			""},
		{"heads cut inside a record", steady, record(1500, 1) + record(1500, 1).substr(0, 20), normal_end.c_str(),
			"site.hds ends inside a record", ""},
		// Saved at every step, the file holds as many saves as the listing announces; one cut
		// at a record's end after step 999 is found short by its count.
		{"heads of every step", every_save, saves(1500), normal_end.c_str(), "", ""},
		{"heads of every step, two layers each", every_save, saves(1500, 2), normal_end.c_str(), "", ""},
		{"heads 500 saves short, cut at a record's end", every_save, saves(1000), normal_end.c_str(),
			"site.hds holds 1000 of the 1500 saves that the listing site.lst announces for it: the last 500, after time "
			"step 1000 of stress period 1, are missing",
			""},
		{"heads one save short", every_save, saves(1499), normal_end.c_str(),
			"site.hds holds 1499 of the 1500 saves that the listing site.lst announces for it: the last save, after time "
			"step 1499 of stress period 1, is missing",
			""},
		{"1000 periods and the normal end", thousand_periods, "", normal_end.c_str(), "", ""},
		{"1000 periods and no report", thousand_periods, "", NOTHING,
			"its listing site.lst prints the count of stress periods as ***, and nothing it wrote shows that it reached "
			"the last (it reached stress period 1000)",
			""},
		{"a step after 999 that failed to converge",
			listing("  2", {"  1500"}, "") + "  ****FAILED TO CONVERGE IN TIME STEP*** OF STRESS PERIOD  1****\n" + budget_stars,
			"", NOTHING, "did not converge in a time step after 999 of stress period 1 and stopped there",
			"a time step after 999 of stress period 1"},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.what);
		ENGINE_OUTCOME outcome = Judge_MODFLOW(c.listing, c.heads, c.report);
		EXPECT_EQ(outcome.Failure(), c.failure);
		EXPECT_EQ(outcome.Not_Converged(), c.not_converged);
	}
}

// A save holds one record a layer that the output control saves, as the listing echoes the
// flags: a file whose saves are all there but a save short of a layer, even cut at a
// record's end, was not written whole.
TEST_F(EngineOutcome, EverySaveHoldsTheLayersItsListingAnnounces)
{
	// A record of one cell, plain, of time step `step` and layer `layer`.
	auto record = [](int step, int layer, const char *text = "            HEAD") {
		auto integer = [](int32_t value) { return std::string(reinterpret_cast<const char *>(&value), 4); };
		return integer(step) + integer(1) + std::string(8, '\0') + text + integer(1) + integer(1) + integer(layer) +
			std::string(4, '\0');
	};
	auto saves = [&](const std::vector<std::vector<int>> &layers_of_each) {
		std::string bytes;
		for (size_t step = 0; step < layers_of_each.size(); ++step)
			for (int layer : layers_of_each[step])
				bytes += record(static_cast<int>(step + 1), layer);
		return bytes;
	};
	auto listing = [](const std::string &output_control, const std::string &layers = "   3") {
		std::string text = " LISTING FILE: site.lst\n" + layers + " LAYERS         1 ROWS         1 COLUMNS\n"
			"   1 STRESS PERIOD(S) IN SIMULATION\n STRESS PERIOD NO.   1, LENGTH =   2.000000\n"
			" NUMBER OF TIME STEPS =     2\n";
		for (int step = 1; step <= 2; ++step)
			text += (step == 1 ? output_control : std::string(" REUSING PREVIOUS VALUES OF IOFLG\n")) +
				Gv_Format(" HEAD WILL BE SAVED ON UNIT  50 AT END OF TIME STEP  %d, STRESS PERIOD  1\n", step) +
				Gv_Format(" VOLUMETRIC BUDGET FOR ENTIRE MODEL AT END OF TIME STEP  %d IN STRESS PERIOD  1\n", step);
		return text;
	};
	const std::string all_same = " OUTPUT FLAGS FOR ALL LAYERS ARE THE SAME:\n   HEAD    DRAWDOWN  HEAD  DRAWDOWN\n"
								 " PRINTOUT  PRINTOUT  SAVE    SAVE\n ----------------------------------\n"
								 "     0         0       1       0\n";
	const std::string each_layer = " OUTPUT FLAGS FOR EACH LAYER:\n          HEAD    DRAWDOWN  HEAD  DRAWDOWN\n"
								   " LAYER  PRINTOUT  PRINTOUT  SAVE    SAVE\n -----------------------------------------\n"
								   "    1       0         0       1       0\n    2       0         0       0       0\n"
								   "    3       0         0       1       0\n";
	// The words' output control, at the first step; the flags stay for the second.
	const std::string words = " OUTPUT CONTROL FOR STRESS PERIOD  1   TIME STEP  1\n    SAVE HEAD FOR LAYERS:   1  2\n";
	const struct
	{
		const char *what;
		std::string listing, heads, failure;
	} cases[] = {
		{"three layers saved at each step", listing(all_same), saves({{1, 2, 3}, {1, 2, 3}}), ""},
		{"the last save a layer short, cut at a record's end", listing(all_same), saves({{1, 2, 3}, {1, 2}}),
			"site.hds holds 2 of the 3 layers that the listing site.lst announces for its last save, time step 2 of "
			"stress period 1: one is missing"},
		{"the last save two layers short", listing(all_same), saves({{1, 2, 3}, {1}}),
			"site.hds holds 1 of the 3 layers that the listing site.lst announces for its last save, time step 2 of "
			"stress period 1: 2 are missing"},
		{"an earlier save a layer short", listing(all_same), saves({{1, 3}, {1, 2, 3}}),
			"site.hds holds 5 of the 6 records (one a layer saved) that the listing site.lst announces for it: a save "
			"before the last lacks layers"},
		{"layers 1 and 3 of a table of each layer", listing(each_layer), saves({{1, 3}, {1, 3}}), ""},
		{"the same table, its last save a layer short", listing(each_layer), saves({{1, 3}, {1}}),
			"site.hds holds 1 of the 2 layers that the listing site.lst announces for its last save, time step 2 of "
			"stress period 1: one is missing"},
		{"layers named in words", listing(words), saves({{1, 2}, {1, 2}}), ""},
		{"layers named in words, the last save a layer short", listing(words), saves({{1, 2}, {1}}),
			"site.hds holds 1 of the 2 layers that the listing site.lst announces for its last save, time step 2 of "
			"stress period 1: one is missing"},
		// A listing that does not say how many layers a save holds judges the saves alone.
		{"no count of layers", listing(all_same, ""), saves({{1, 2, 3}, {1}}), ""},
		{"the flags not echoed", listing(""), saves({{1, 2, 3}, {1}}), ""},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.what);
		EXPECT_EQ(Judge_MODFLOW(c.listing, c.heads).Failure(), c.failure);
	}
}

TEST_F(EngineOutcome, UnitNumbersBeyondAnyUnitAreNotTaken)
{
	// The lowest long and 2^32 + 50 are no units: neither the listing nor unit 50.
	Write_Text(folder + "modflow.in", "-9223372036854775808 wrong.lst\n   6 site.lst\n   1 site.bas\n  -50 site.hds\n"
									  "  4294967346 other.hds\n99999999999999999999 too.lst\n");
	ENGINE_OUTCOME outcome(folder, ENGINE_TABLE::MODFLOW, "modflow.in", "");
	outcome.Before();
	EXPECT_EQ(outcome.Listings(), std::vector<std::string>{"site.lst"});
	Write_Text(folder + "site.lst", HEAD + SAVED + BUDGET);
	Write_Text(folder + "site.hds", "new heads");
	outcome.After("", 1);
	EXPECT_EQ(outcome.Failure(), "");
	Write_Text(folder + "modflow.in", "LIST 6 site.lst\nDATA(BINARY) -9223372036854775808 site.hds\nDATA(BINARY) 4294967346 other.hds\n");
	ENGINE_OUTCOME typed(folder, ENGINE_TABLE::MODFLOW, "modflow.in", "");
	typed.Before();
	Write_Text(folder + "site.lst", HEAD + SAVED + BUDGET + " 99999999999 STRESS PERIOD(S) IN SIMULATION\n");
	typed.After("", 1);
	// Unit 50 is no file of the name file; the period count beyond an int is not taken.
	EXPECT_EQ(typed.Failure(), "");
}

// MODPATH stops with status 0 and says why in its summary, often alone; a run that went to
// its end closes the summary with the particles' count.
TEST_F(EngineOutcome, MODPATH3)
{
	const std::string whole = " NUMBER OF VALID PARTICLES =         1\n TRAVEL TIME SUMMARY FOR ALL PARTICLES:\n"
							  "       1 PARTICLES ACCOUNTED FOR OUT OF A TOTAL OF       1\n";
	const RUN runs[] = {
		{"a whole run", whole, NOTHING, "", 1, "", {}},
		{"a stop message on its output", whole, NOTHING, "  FILE DOES NOT EXIST. STOP.\n", 1, "FILE DOES NOT EXIST. STOP.",
			{}},
		{"a missing file, said in its summary alone", " MODPATH Version 3.00\n FILE DOES NOT EXIST:\n/home/Projekte\n", NOTHING,
			"", 1, "FILE DOES NOT EXIST: /home/Projekte", {}},
		{"a refused line of its name file",
			" ERROR IN NAME & UNIT NUMBER FILE ON LINE:\n BUDGET 90 site.bgt\n UNIT NUMBER  90 IS RESERVED. PICK ANOTHER "
			"NUMBER.\n",
			NOTHING, "", 1, "ERROR IN NAME & UNIT NUMBER FILE ON LINE: BUDGET 90 site.bgt", {}},
		{"no particle to track", " STARTING LOCATIONS HAVE BEEN READ FROM FILE\n NUMBER OF VALID PARTICLES = 0. RUN STOPPED.\n",
			NOTHING, "", 1, "NUMBER OF VALID PARTICLES = 0. RUN STOPPED.", {}},
		{"a summary cut short", " HEADS HAVE BEEN READ\n STARTING LOCATIONS NOW BEING READ FROM FILE...\n", NOTHING, "", 1,
			"its listing summary.pth ends before the summary of the particles: STARTING LOCATIONS NOW BEING READ FROM "
			"FILE...",
			{}},
		{"no summary written", "", NOTHING, "", 1, "did not write its listing summary.pth", {}},
	};
	// The response file answers with the name file, whose first line names no listing.
	Write_Text(folder + "mpath.rsp", "@[MODPATH Version 3.00 (V3, Release 1, 9-94)] BATCH SILENT\n@RESPONSE:\nmodpath.in\n"
									 "@RESPONSE:\nn\n");
	Write_Text(folder + "modpath.in", "MAIN          100 site.MPT\nBUDGET        -50 site.bgt\nHEAD(BINARY)  -52 site.hds\n");
	for (const RUN &run : runs)
		Judge(ENGINE_TABLE::MODPATH, "modpath.in", "", "summary.pth", run);
	// A name file that names its listing.
	Write_Text(folder + "modpath.in", "@ the listing first\nLIST 7 site.mpl\nMAIN 100 site.MPT\n");
	Judge(ENGINE_TABLE::MODPATH, "modpath.in", "", "site.mpl", runs[0]);
	Judge(ENGINE_TABLE::MODPATH, "modpath.in", "", "site.mpl", runs[2]);
}

TEST_F(EngineOutcome, ZoneBudget)
{
	Write_Text(folder + "zonebud.in", "site.zot\nsite.bgt\nZone Budget - BATCH\nsite.zbi\nA\n");
	const RUN runs[] = {
		{"a whole run", "ZONEBUDGET budgets\n", NOTHING, " ZONEBUDGET version 1.00\n", 1, "", {}},
		{"an empty budget file", "", NOTHING, " CELL-BY-CELL FLOW TERM FILE WAS EMPTY\n", 1,
			"CELL-BY-CELL FLOW TERM FILE WAS EMPTY", {}},
		{"no listing", "", NOTHING, " ZONEBUDGET version 1.00\n", 1, "did not write its listing site.zot", {}},
	};
	for (const RUN &run : runs)
		Judge(ENGINE_TABLE::ZONE_BUDGET, "zbudget.in", "zonebud.in", "site.zot", run);
}

TEST_F(EngineOutcome, MT3D)
{
	Write_Text(folder + "mt3d.in", "site.ot\nsite.BT3\nsite.FLO\nN\n");
	const RUN runs[] = {
		{"a whole run", " END OF MODEL OUTPUT\n", NOTHING, "", 1, "", {}},
		{"a stop in the listing", " STOP. GCG SOLVER FAILED TO CONVERGE.\n", NOTHING, "", 1,
			"STOP. GCG SOLVER FAILED TO CONVERGE.", {}},
		{"the wrapper says why its status failed", "", NOTHING,
			"mt3d-run: site.BT3 (BTN) listed in mt3d.in but missing\n", 0,
			"mt3d-run: site.BT3 (BTN) listed in mt3d.in but missing", {}},
		{"a stop said in the listing alone",
			" TRANSPORT STEP NO.  1000\n\n NUMBER OF TRANSPORT STEPS EXCEEDS SPECIFIED MAXIMUM (MXSTRN) =      1000\n",
			NOTHING, "mt3d-run: MT3D-USGS stopped before the end; see site.ot\n", 0,
			"NUMBER OF TRANSPORT STEPS EXCEEDS SPECIFIED MAXIMUM (MXSTRN) =      1000", {}},
		{"the listing's last words, its banner and numbers passed over",
			" STRESS PERIOD NO. 001\n RECHARGE BOUNDARY NEEDED IF K IS SET TO 0\n   12.5   3.0\n ----- \n | M T |\n", NOTHING,
			"mt3d-run: MT3D-USGS stopped before the end; see site.ot\n", 0, "RECHARGE BOUNDARY NEEDED IF K IS SET TO 0",
			{}},
		{"an earlier listing is not read", "", NOTHING, "", 1, "", {}},
		// The wrapper's own words before it, its language's after it: the last one says why.
		{"the engine behind the wrapper cannot start", "", NOTHING,
			"mt3d-run: line \"x\" of mt3d.in ignored\nTraceback (most recent call last):\n  File \"mt3d-run\", line 131\n"
			"FileNotFoundError: [Errno 2] No such file or directory: '/opt/mt3dusgs'\n",
			0, "FileNotFoundError: [Errno 2] No such file or directory: '/opt/mt3dusgs'", {}},
		{"its shell cannot start it", "", NOTHING, "/opt/mt3d-run: 3: exec: /opt/mt3dusgs: not found\n", 0,
			"/opt/mt3d-run: 3: exec: /opt/mt3dusgs: not found", {}},
		// Killed behind its wrapper: nothing says why but the status, which the caller names.
		{"killed: the listing's last words are no reason",
			" STRESS PERIOD NO. 001\n 1 CALLS TO GCG PACKAGE FOR TRANSPORT STEP NO.    3\n", NOTHING,
			" MT3D-USGS Version 1.1.0\n Transport Step:    3\n", 0, "", {}},
		{"killed after its wrapper named a file it left out", " STRESS PERIOD NO. 001\n", NOTHING,
			"mt3d-run: site.AD3 listed but missing, left out\n MT3D-USGS Version 1.1.0\n", 0, "", {}},
	};
	for (const RUN &run : runs)
		Judge(ENGINE_TABLE::TRANSPORT, "mt3d.in", "mt3d.in", "site.ot", run);
}

// Runs `step` with no descriptor to be had: every file or folder it opens is refused.
template <class STEP> void Without_Descriptors(STEP step)
{
	struct rlimit before;
	ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
	// The limit is on a descriptor's number: the lowest free one is refused, and all after it.
	const int lowest_free = dup(0);
	ASSERT_GE(lowest_free, 0);
	close(lowest_free);
	struct rlimit none = before;
	none.rlim_cur = static_cast<rlim_t>(lowest_free);
	ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
	step();
	setrlimit(RLIMIT_NOFILE, &before);
}

// A folder that could not be listed before a failed run, or after it, leaves unknown what
// stood there before: the failed run's files are then not removed, the results of an earlier
// run among them, and the log says why.
TEST_F(EngineOutcome, AFolderThatCannotBeListedHasNothingRemovedAfterAFailedRun)
{
	for (const bool before_the_run : {true, false})
	{
		SCOPED_TRACE(before_the_run ? "not listed before the run" : "not listed after it");
		Write_Text(folder + "mt3d.in", "site.ot\nsite.BT3\nsite.FLO\nN\n");
		Write_Text(folder + "MT3D001.UCN", "an earlier run's concentrations");
		ENGINE_OUTCOME outcome(folder, ENGINE_TABLE::TRANSPORT, "mt3d.in", "mt3d.in");
		if (before_the_run)
			Without_Descriptors([&] { outcome.Before(); });
		else
			outcome.Before();
		for (const char *name : {"MT3D001.UCN", "MT3D001.MAS", "MT3D.CNF"})
			Write_Text(folder + name, "written by the failed run");
		std::vector<std::string> said;
		if (before_the_run)
			said = outcome.Clear_After_Failure("mt3d-run");
		else
			Without_Descriptors([&] { said = outcome.Clear_After_Failure("mt3d-run"); });
		EXPECT_EQ(said, std::vector<std::string>{"The failed run of mt3d-run may have left files it made: the folder " +
					 folder + " could not be listed " + (before_the_run ? "before the run" : "after it") +
					 " (Too many open files), and nothing is removed"});
		for (const char *name : {"MT3D001.UCN", "MT3D001.MAS", "MT3D.CNF"})
			EXPECT_TRUE(fs::exists(folder + name)) << name;
	}
}

} // namespace
