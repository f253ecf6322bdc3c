#include "tranfix.h"

#include "core/ini.h"
#include "translate/runset.h"

#include <cmath>
#include <cstdlib>

namespace {

std::string Print_Options_Line(std::vector<int> first)
{
	std::string line;
	for (int i = 0; i < 40; ++i)
		line += std::to_string(i < static_cast<int>(first.size()) ? first[static_cast<size_t>(i)] : -1) + " ";
	return line;
}

// A steady run of a two-layer model as a new project saves it: its solver is PCG2, which
// the public MODFLOW builds read.
const std::string NEW_PROJECT = "1\n0 1 1 1\n"
                                "12101\n12098\n12092\n"
                                "2\n1\n12\n2\n12\n"
                                "0\n"
                                "--- PCG SECTION ---\n25 10 1 0.01 0.01\n1 2 10 1 0\n"
                                "--- SIP SECTION ---\n200 5 1 0.01 1 0.01 10\n"
                                "--- SOR SECTION ---\n50 1 0.01 10\n"
                                "12121\n0\n"
                                "--- LT SECTION ---\n2\n1\n3\n2\n3\n"
                                "1 0.1 1 0 0 0 0\n"
                                "1\n1 1 1 0 0 1 0 1 1\n"
                                "\n0\n"
                                "2\n1\n1\n"
                                "Print Options\n" +
                                Print_Options_Line({-1, -1, -1, -1, 0, 0}) +
                                "\nModel Flags\n0 0 0 0\n"
                                "--- KTR PCGS SECTION ---\n50 25 0.01 0.001 1\n0 1\n"
                                "0\n"
                                "--- Init Conc Import ---\n16\n0\n0\n";

class RunSettings : public TranslateTest
{
protected:
	// Reads the text as the run settings file of the model.
	void Read(const std::string &text, MODEL_DOMAIN *model, const INI_FILE *ini = nullptr)
	{
		Write(Path("site.GVR"), text);
		warnings.clear();
		settings.Reset_Print_Options();
		ASSERT_EQ(settings.Load(Path("site.GVR"), ini, &warnings), 1);
		settings.Fit_Grid(model);
	}
	std::string Saved()
	{
		EXPECT_EQ(settings.Save(Path("out.GVR")), 1);
		return Read_File(Path("out.GVR"));
	}

	RUN_SETTINGS settings;
	std::vector<std::string> warnings;
};

TEST_F(RunSettings, ANewProjectGetsADefaultForEveryLayer)
{
	auto model = Domain(2, 2, 2, 10, 10, 6); // tops at 12
	settings.Fit_Grid(model.get());
	Add_Periods(settings.stress_periods, {0, 1}, 1, 1.0);
	settings.output_control.Add(new OC_RECORD(1, 1, 1, 0, 0, 1, 0, 1, 1));
	EXPECT_EQ(Saved(), NEW_PROJECT);
	EXPECT_EQ(settings.print_options[4], 0);
	EXPECT_EQ(settings.print_options[6], -1);
}

TEST_F(RunSettings, WhatIsSavedReadsBackTheSame)
{
	auto model = Domain(2, 2, 2, 10, 10, 6);
	Read(NEW_PROJECT, model.get());
	settings.solver = SOLVER_PCG2;
	settings.run_type = TRANSIENT_RUN;
	settings.pcg.RELAX = 0.97;
	settings.trpy[1] = 2.5;
	settings.Set_Model_Bits(RUN_MODFLOW_BIT | RUN_ZONE_BUDGET_BIT);
	settings.grid_head_files.Add(new IMPORT_FILE_ENTRY{1, 7, "heads one.grd"});
	settings.grid_head_files.Add(new IMPORT_FILE_ENTRY{2, 9, "heads two.grd"});
	settings.ch_bin = PREVIOUS_RUN{"old run.hds", 3};
	settings.conc_file_held = 1;
	settings.conc_file = "old.ucn";
	settings.conc_time_step = 4;
	std::string once = Saved();
	Read(once, model.get());
	EXPECT_EQ(Saved(), once);
	EXPECT_EQ(settings.engine_set, 5);
	EXPECT_EQ(settings.grid_head_files.Go_To(2)->file_name, "heads two.grd");
	EXPECT_EQ(settings.grid_head_files.Go_To(2)->nearest, 9);
}

TEST_F(RunSettings, OddLinesReadAsTheirDefaults)
{
	auto model = Domain(2, 2, 2, 10, 10, 6);
	std::string text = NEW_PROJECT;
	// Flags 1 0 0 1: MODFLOW and MT3D. Save .FLO file is the user's and stays off: a
	// translation with MT3D links the flow itself.
	text.replace(text.find("Model Flags\n0 0 0 0"), 19, "Model Flags\n1 0 0 1");
	// A layer numbered wrongly, a recharge option and a source that do not exist, seven
	// print options.
	text.replace(text.find("2\n1\n3\n2\n3\n"), 10, "2\n1\n1\n5\n2\n");
	text.replace(text.find("12121\n"), 6, "777\n");
	text.replace(text.find("Import ---\n16"), 13, "Import ---\n12");
	text.replace(text.find("Print Options\n") + 14, 118, "1 2 3 4 5 6 7");
	text.replace(text.find("--- LT SECTION ---\n"), 19, ""); // the marker is optional
	Read(text, model.get());
	EXPECT_EQ(settings.engine_set, 9);
	EXPECT_EQ(settings.flow_link, 0);
	// Each replaced value is said: an option that does not exist is damage, not a choice.
	ASSERT_EQ(warnings.size(), 3u);
	EXPECT_NE(warnings[0].find("the recharge option 777 is none of 12120 and 12121; 12121"), std::string::npos)
		<< warnings[0];
	EXPECT_EQ(warnings[1], "Invalid layer type 2 in layer 2 was reset to default 3 type");
	EXPECT_NE(warnings[2].find("the initial concentration option 12 is none of the four sources"), std::string::npos)
		<< warnings[2];
	EXPECT_EQ(settings.layer_types.Go_To(1)->type, 1);
	EXPECT_EQ(settings.layer_types.Go_To(2)->type, 3);
	EXPECT_EQ(settings.recharge_option, RECHARGE_HIGHEST_ACTIVE);
	EXPECT_EQ(settings.conc_option, CONCENTRATIONS_SPECIFIED);
	EXPECT_EQ(settings.print_options[6], 7);
	EXPECT_EQ(settings.print_options[7], 0);
	EXPECT_EQ(settings.print_options[39], 0);
}

TEST_F(RunSettings, ANumberThatIsNoneIsNamedNotReadAsItsDigits)
{
	auto model = Domain(2, 2, 2, 10, 10, 6);
	struct CASE
	{
		const char *from, *to;
		int line;
		const char *word, *what, *used;
	} cases[] = {
		{"2\n1\n12\n2\n12\n", "2\n1\n1x2.0\n2\n12\n", 8, "1x2.0", "the starting head of layer 1", "0"},
		{"2\n1\n12\n2\n12\n", "2\n1\n12\n2\nabc\n", 10, "abc", "the starting head of layer 2", "0"},
		{"2\n1\n1\n", "2\n0.5x\n1\n", 33, "0.5x", "the anisotropy factor of layer 1", "1"},
		{"2\n1\n1\n", "2\n1\n1.2.3\n", 34, "1.2.3", "the anisotropy factor of layer 2", "1"},
		// The records of several numbers: a period, the solvers (each line its own), the
		// rewetting.
		{"1\n0 1 1 1\n", "1\n0 5O.0 1 1\n", 2, "5O.0", "stress period 1", "0"},
		{"25 10 1 0.01 0.01\n", "25 10 1 2.5e 0.01\n", 13, "2.5e", "the PCG solver settings", "0"},
		{"1 2 10 1 0\n", "1 2 1O 1 0\n", 14, "1O", "the PCG solver settings", "0"},
		{"1 0.1 1 0 0 0 0\n", "1 1x.2 1 0 0 0 0\n", 27, "1x.2", "the rewetting settings", "0"},
		{"1\n1 1 1 0 0 1 0 1 1\n", "1\n1 1 1 0 0 1x 0 1 1\n", 29, "1x", "output control record 1", "0"},
		{"Model Flags\n0 0 0 0", "Model Flags\n0 0 1O 0", 38, "1O", "the model flags", "0"},
		// The lines of one whole number.
		{"12101\n", "121O1\n", 3, "121O1", "the solver", "12101"},
		{"12098\n", "12O98\n", 4, "12O98", "the run type", "0"},
		{"50 25 0.01 0.001 1\n", "50 25 abc 0.001 1\n", 40, "abc", "the KTR solver settings", "0"},
	};
	for (const CASE &c : cases)
	{
		std::string text = NEW_PROJECT;
		text.replace(text.find(c.from), std::string(c.from).size(), c.to);
		Read(text, model.get());
		const std::string said = Path("site.GVR") + " line " + std::to_string(c.line) + ": the value \"" + c.word +
		                         "\" of " + c.what + " is not a number; " + c.used + " is used.";
		EXPECT_EQ(warnings, std::vector<std::string>{said}) << c.to;
		EXPECT_EQ(settings.Damage(), std::vector<std::string>{said}) << c.to;
		// A save made without a change keeps the damaged value as the file had it (the name
		// of a previous run's concentrations is held, empty, once the file is read).
		EXPECT_EQ(Saved(), text + "\n1\n") << c.to;
	}
	EXPECT_EQ(settings.trpy, (std::vector<double>{1.0, 1.0}));
}

// A count that is not the number of the entries after it is named with its file, line and
// value: the entries that are there are read, the records after them are read as they are
// (never a section's line as a value), and a save without a change keeps the file as it was.
TEST_F(RunSettings, ACountThatDisagreesWithItsEntriesIsNamedAndTheRestIsReadAsItStands)
{
	auto model = Domain(2, 2, 2, 10, 10, 6);
	Read(NEW_PROJECT, model.get());
	std::vector<std::string> clean;
	for (int record = 0; record < RUN_SETTINGS::RECORDS; ++record)
		clean.push_back(settings.Record_Text(record));
	const struct
	{
		const char *from, *to;
		int record, line;
		std::string said;
	} cases[] = {
		{"1\n0 1 1 1\n", "30\n0 1 1 1\n", RUN_SETTINGS::R_PERIODS, 1,
			"the stress period count is \"30\", and 1 stress period follows; it is read."},
		{"1\n0 1 1 1\n", "0\n0 1 1 1\n", RUN_SETTINGS::R_PERIODS, 1,
			"the stress period count is \"0\", and 1 stress period follows; it is read."},
		{"1\n0 1 1 1\n", "-2\n0 1 1 1\n", RUN_SETTINGS::R_PERIODS, 1,
			"the stress period count is \"-2\", and 1 stress period follows; it is read."},
		{"1\n0 1 1 1\n", "1x\n0 1 1 1\n", RUN_SETTINGS::R_PERIODS, 1,
			"the stress period count is \"1x\", and 1 stress period follows; it is read."},
		{"1\n0 1 1 1\n", "1\n0 1 1 1\n1 2 1 1\n2 3 1 1\n", RUN_SETTINGS::R_PERIODS, 1,
			"the stress period count is \"1\", and 3 stress periods follow; the 3 are read."},
		{"2\n1\n12\n2\n12\n", "5\n1\n12\n2\n12\n", RUN_SETTINGS::R_LAYER_HEADS, 6,
			"the layer head count is \"5\", and 2 layer heads follow; the 2 are read."},
		{"12\n0\n--- PCG", "12\n3\n--- PCG", RUN_SETTINGS::R_GRID_HEAD_FILES, 11,
			"the import file count is \"3\", and no import file follows; none is read."},
		{"--- LT SECTION ---\n2\n", "--- LT SECTION ---\n9\n", RUN_SETTINGS::R_LAYER_TYPES, 22,
			"the layer type count is \"9\", and 2 layer types follow; the 2 are read."},
		{"1\n1 1 1 0 0 1 0 1 1\n", "40\n1 1 1 0 0 1 0 1 1\n", RUN_SETTINGS::R_OUTPUT_CONTROL, 28,
			"the output control count is \"40\", and 1 output control record follows; it is read."},
		{"2\n1\n1\nPrint", "2\n1\nPrint", RUN_SETTINGS::R_ANISOTROPY, 32,
			"the anisotropy factor count is \"2\", and 1 anisotropy factor follows; the layers without one have 1."},
		{"--- LT SECTION ---\n2\n", "--- LT SECTION ---\n2x\n", RUN_SETTINGS::R_LAYER_TYPES, 22,
			"the layer type count is \"2x\", and 2 layer types follow; the 2 are read."},
		{"0\n--- Init", "2\n--- Init", RUN_SETTINGS::R_ASCII_HEAD_FILES, 42,
			"the import file count is \"2\", and no import file follows; none is read."},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.to);
		std::string text = NEW_PROJECT;
		text.replace(text.find(c.from), std::string(c.from).size(), c.to);
		Read(text, model.get());
		const std::string said = Path("site.GVR") + " line " + std::to_string(c.line) + ": " + c.said;
		EXPECT_EQ(warnings, std::vector<std::string>{said});
		EXPECT_EQ(settings.Damage(), std::vector<std::string>{said});
		// Three periods follow the count of one: they are the file's, and the only change.
		const bool more = std::string(c.to).find("2 3 1 1") != std::string::npos;
		for (int record = 0; record < RUN_SETTINGS::RECORDS; ++record)
			if (!more || record != RUN_SETTINGS::R_PERIODS)
				EXPECT_EQ(settings.Record_Text(record), clean[static_cast<size_t>(record)]) << record;
		// Saved again and again without a change, the file stays as it was.
		for (int save = 0; save < 3; ++save)
		{
			const std::string saved = Saved();
			EXPECT_EQ(saved, text + "\n1\n") << save;
			Read(saved, model.get());
			text = saved.substr(0, saved.size() - 3);
		}
		// The values used taken, the count written is theirs.
		settings.Take_Values_Used();
		if (more)
			EXPECT_EQ(Saved().rfind("3\n0 1 1 1\n1 2 1 1\n2 3 1 1\n12101\n", 0), 0u);
		else
			EXPECT_EQ(Saved(), NEW_PROJECT + "\n1\n");
	}
	// More layer types than a model has: none is taken (the grid's are used), and the entries
	// are passed over, not read as the records after them.
	std::string text = NEW_PROJECT;
	text.replace(text.find("--- LT SECTION ---\n2\n"), 21, "--- LT SECTION ---\n999\n");
	Read(text, model.get());
	EXPECT_EQ(warnings, std::vector<std::string>{Path("site.GVR") + " line 22: the layer type count 999 is not 0 to " +
											  std::to_string(MAX_LAYERS) + "; no layer type is read."});
	for (int record = RUN_SETTINGS::R_REWETTING; record < RUN_SETTINGS::RECORDS; ++record)
		EXPECT_EQ(settings.Record_Text(record), clean[static_cast<size_t>(record)]) << record;
}

// A damaged value is not written over without the user's word: a save keeps the record as
// the file had it until the record is changed (then the user's values are written) or the
// values used are taken.
TEST_F(RunSettings, ADamagedRecordIsKeptUntilTheUserChangesItOrTakesTheValuesUsed)
{
	auto model = Domain(2, 2, 2, 10, 10, 6);
	std::string text = NEW_PROJECT;
	text.replace(text.find("1\n0 1 1 1\n"), 10, "1\n0 1.0O0000 1 1\n");
	text.replace(text.find("12101\n"), 6, "121O8\n");
	Read(text, model.get());
	ASSERT_EQ(settings.Damage().size(), 2u);
	EXPECT_EQ(settings.Damage(RUN_SETTINGS::R_SOLVER).size(), 1u);
	EXPECT_EQ(settings.Damage(RUN_SETTINGS::R_LAYER_TYPES).size(), 0u);
	// Another record changed: the damaged ones stay as they were.
	settings.layer_types.First()->type = 1;
	std::string saved = Saved();
	EXPECT_NE(saved.find("1\n0 1.0O0000 1 1\n121O8\n"), std::string::npos) << saved;
	EXPECT_NE(saved.find("--- LT SECTION ---\n2\n1\n1\n"), std::string::npos) << saved;
	// The solver chosen again: its value is the user's; the period stays damaged.
	settings.solver = SOLVER_SIP;
	saved = Saved();
	EXPECT_NE(saved.find("1\n0 1.0O0000 1 1\n12102\n"), std::string::npos) << saved;
	EXPECT_EQ(settings.Damage().size(), 1u);
	// The values used taken: the period's 0 is written.
	settings.Take_Values_Used();
	EXPECT_TRUE(settings.Damage().empty());
	saved = Saved();
	EXPECT_EQ(saved.rfind("1\n0 0 1 0\n12102\n", 0), 0u) << saved;
}

// A count beyond what a run takes is named and nothing is made of it: two billion time
// steps would make an output-control record for each.
TEST_F(RunSettings, ACountOfTimeStepsNoRunTakesIsNamedAndNotUsed)
{
	auto model = Domain(2, 2, 2, 10, 10, 6);
	for (const char *steps : {"2000000000", "0", "-3", "5001"})
	{
		std::string text = NEW_PROJECT;
		text.replace(text.find("1\n0 1 1 1\n"), 10, std::string("1\n0 1 ") + steps + " 1\n");
		Read(text, model.get());
		EXPECT_EQ(warnings, std::vector<std::string>{Path("site.GVR") + " line 2: stress period 1 has " + steps +
		                                             " time steps, and a period has 1 to 5000; 1 is used."});
		EXPECT_EQ(settings.stress_periods.First()->Time_Steps(), 1);
		EXPECT_EQ(Saved(), text + "\n1\n");
	}
}

// The engine-run ini's solver values override the file's; one that is no number is named,
// and a save of the solver sections writes the values over it only once they are changed.
TEST_F(RunSettings, ADamagedSolverOfTheIniIsNamedAndKept)
{
	auto model = Domain(2, 2, 2, 10, 10, 6);
	Write(Path("site.ini"), "[ModFlow]\nSolver=12abc\n\n[PCG]\nMax Outer Iterations=2x5\n\n");
	{
		INI_FILE ini(Path("site.ini").c_str());
		Read(NEW_PROJECT, model.get(), &ini);
		ASSERT_EQ(ini.Warnings().size(), 2u);
		EXPECT_EQ(ini.Warnings()[0],
		          Path("site.ini") + " line 2: the value \"12abc\" of Solver in [ModFlow] is not a number; 12101 is used.");
	}
	EXPECT_EQ(settings.solver, SOLVER_PCG2);
	EXPECT_EQ(settings.pcg.MXITER, 25);
	EXPECT_EQ(settings.Damage(RUN_SETTINGS::R_SOLVER).size(), 1u);
	EXPECT_EQ(settings.Damage(RUN_SETTINGS::R_PCG).size(), 1u);
	auto save_ini = [&] {
		INI_FILE ini(Path("site.ini").c_str());
		settings.Write_Solver_Ini(&ini);
		settings.Keep_Damaged_Ini(&ini);
		EXPECT_EQ(ini.Save(), 1);
		return Read_File(Path("site.ini"));
	};
	std::string ini = save_ini();
	EXPECT_NE(ini.find("Solver=12abc\n"), std::string::npos) << ini;
	EXPECT_NE(ini.find("Max Outer Iterations=2x5\n"), std::string::npos) << ini;
	// The user's own solver and iterations are written.
	settings.solver = SOLVER_SOR;
	settings.pcg.MXITER = 40;
	ini = save_ini();
	EXPECT_NE(ini.find("Solver=12103\n"), std::string::npos) << ini;
	EXPECT_NE(ini.find("Max Outer Iterations=40\n"), std::string::npos) << ini;
	EXPECT_TRUE(settings.Damage().empty());
}

// A solver number that names no solver, in the file or in the engine-run ini, or damaged in
// both, would translate a data set without a solver: each is named, the default solver is
// used, and a save keeps the file's line as it was.
TEST_F(RunSettings, ASolverNumberThatNamesNoSolverGivesWayToTheDefault)
{
	auto model = Domain(2, 2, 2, 10, 10, 6);
	const std::string none = " is none of PCG2 (12101), SIP (12102), SOR (12103) and KTR (12108); 12101 (PCG2) is used.";
	const struct
	{
		const char *file_solver, *ini_solver; // nullptr: no ini
		std::vector<std::string> said;        // after the file's path
	} cases[] = {
		{"0", nullptr, {" line 3: the solver 0" + none}},
		{"12109", nullptr, {" line 3: the solver 12109" + none}},
		{"121O8", "12abc", {" line 3: the value \"121O8\" of the solver is not a number; 12101 is used."}},
		{"12102", "99", {"ini: the solver Solver=99 of [ModFlow]" + none}},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.file_solver);
		std::string text = NEW_PROJECT;
		text.replace(text.find("12101\n"), 6, std::string(c.file_solver) + "\n");
		std::vector<std::string> ini_said;
		if (c.ini_solver)
		{
			Write(Path("site.ini"), std::string("[ModFlow]\nSolver=") + c.ini_solver + "\n\n");
			INI_FILE ini(Path("site.ini").c_str());
			Read(text, model.get(), &ini);
			ini_said = ini.Warnings();
		}
		else
			Read(text, model.get());
		EXPECT_EQ(settings.solver, std::string(c.file_solver) == "12102" ? SOLVER_SIP : SOLVER_PCG2);
		std::vector<std::string> said;
		for (const std::string &line : c.said)
			said.push_back((line.rfind("ini:", 0) == 0 ? Path("site.") : Path("site.GVR")) + line);
		EXPECT_EQ(warnings, said);
		if (c.ini_solver && std::string(c.ini_solver) == "12abc")
			EXPECT_EQ(ini_said, std::vector<std::string>{Path("site.ini") + " line 2: the value \"12abc\" of Solver in "
															"[ModFlow] is not a number; 12101 is used."});
		EXPECT_EQ(Lines(Saved())[2], c.file_solver);
	}
}

// A starting head option that is none of the four sources would start every cell at 0: it is
// named and the heads by layer are used; a damaged option of a kind is said once, with the
// option that takes its place.
TEST_F(RunSettings, AnOptionThatIsNoneOfItsKindIsSaidOnceAsItIsReplaced)
{
	auto model = Domain(2, 2, 2, 10, 10, 6);
	const std::string heads = "the starting head option ";
	const std::string none = " is none of 12092 (by layer), 12086 (ASCII files), 12093 (Surfer grids) and 12094 (a "
							 "previous run); 12092 (by layer) is used.";
	const struct
	{
		const char *from, *to;
		int line;
		std::string said;
	} cases[] = {
		{"12092\n", "0\n", 5, heads + "0" + none},
		{"12092\n", "12095\n", 5, heads + "12095" + none},
		{"12092\n", "12O92\n", 5, "the value \"12O92\" of the starting head option is not a number; 12092 is used."},
		{"12121\n", "121x1\n", 19, "the value \"121x1\" of the recharge option is not a number; 12121 is used."},
		{"Import ---\n16", "Import ---\n1x6", 44,
			"the value \"1x6\" of the initial concentration option is not a number; 16 is used."},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.to);
		std::string text = NEW_PROJECT;
		text.replace(text.find(c.from), std::string(c.from).size(), c.to);
		Read(text, model.get());
		EXPECT_EQ(warnings, std::vector<std::string>{Path("site.GVR") + " line " + std::to_string(c.line) + ": " + c.said});
		EXPECT_EQ(settings.head_option, HEADS_BY_LAYER);
		EXPECT_EQ(settings.recharge_option, RECHARGE_HIGHEST_ACTIVE);
		EXPECT_EQ(settings.conc_option, CONCENTRATIONS_SPECIFIED);
		// A save made without a change keeps the line as the file had it (a damaged record of
		// the concentrations holds no name of a previous run's).
		EXPECT_EQ(Saved(), text + (c.line == 44 ? "" : "\n1\n"));
	}
}

TEST_F(RunSettings, AnImportFileLineThatIsNoNumberIsNamed)
{
	auto model = Domain(2, 2, 2, 10, 10, 6);
	Read(NEW_PROJECT, model.get());
	settings.grid_head_files.Add(new IMPORT_FILE_ENTRY{1, 7, "heads one.grd"});
	settings.grid_head_files.Add(new IMPORT_FILE_ENTRY{2, 9, "heads two.grd"});
	std::string text = Saved();
	text.replace(text.find("\n1 7\n"), 5, "\n1x 7\n");
	text.replace(text.find("\n2 9\n"), 5, "\n2 9y\n");
	Read(text, model.get());
	ASSERT_EQ(warnings.size(), 2u);
	EXPECT_NE(warnings[0].find("\"1x\" of the layer of an import file"), std::string::npos) << warnings[0];
	EXPECT_NE(warnings[1].find("\"9y\" of the interpolation choice of an import file"), std::string::npos) << warnings[1];
	EXPECT_EQ(settings.grid_head_files.Go_To(1)->file_name, "heads one.grd");
	EXPECT_EQ(settings.grid_head_files.Go_To(1)->layer, IMPORT_FILE_ENTRY().layer);
	EXPECT_EQ(settings.grid_head_files.Go_To(2)->layer, 2);
	EXPECT_EQ(settings.grid_head_files.Go_To(2)->nearest, IMPORT_FILE_ENTRY().nearest);
}

TEST_F(RunSettings, AProjectKeepsTheSolverItChose)
{
	auto model = Domain(2, 2, 2, 10, 10, 6);
	EXPECT_EQ(RUN_SETTINGS().solver, SOLVER_PCG2);
	std::string text = NEW_PROJECT;
	text.replace(text.find("12101\n"), 6, "12108\n");
	Read(text, model.get());
	EXPECT_EQ(settings.solver, SOLVER_KTR);
	EXPECT_EQ(Lines(Saved())[2], "12108");
}

TEST_F(RunSettings, TheEngineRunIniOverridesTheSolvers)
{
	auto model = Domain(2, 2, 2, 10, 10, 6);
	Write(Path("site.ini"), "[ModFlow]\nSolver=12103\n\n[SOR]\nMax Iterations=77\n\n[KTR PCGS]\nDamping Factor=0.5\n\n");
	INI_FILE ini(Path("site.ini").c_str());
	Read(NEW_PROJECT, model.get(), &ini);
	EXPECT_EQ(settings.solver, SOLVER_SOR);
	EXPECT_EQ(settings.sor.MXITER, 77);
	EXPECT_EQ(settings.sor.IPRSOR, 10); // a key the section lacks takes its default
	EXPECT_EQ(settings.ktr.damping, 0.5);
	EXPECT_EQ(settings.sip.MXITER, 200); // no SIP section: the file's
}

TEST_F(RunSettings, AFileOfAnotherGridGetsThisGridsDefaults)
{
	// Written for two layers, read for three.
	auto model = Domain(2, 2, 3, 10, 10, 6);
	std::string text = NEW_PROJECT;
	text.replace(text.find("0\n--- PCG"), 1, "2\n1 10\na.grd\n2 10\nb.grd");
	Read(text, model.get());
	EXPECT_EQ(settings.trpy, (std::vector<double>{1.0, 1.0, 1.0}));
	EXPECT_EQ(settings.layer_types.Count(), 3);
	EXPECT_EQ(settings.layer_heads.Count(), 3);
	EXPECT_EQ(settings.layer_heads.Go_To(3)->head, 18.0);
	EXPECT_EQ(settings.grid_head_files.Count(), 0);
	// Without a file the model's defaults are the same.
	RUN_SETTINGS fresh;
	ASSERT_EQ(fresh.Load(Path("none.GVR"), nullptr), 1);
	fresh.Fit_Grid(model.get());
	EXPECT_EQ(fresh.layer_types.Go_To(2)->type, 3);
	EXPECT_EQ(fresh.trpy.size(), 3u);
}

} // namespace

TEST_F(RunSettings, ACountBeyondTheFileEndsWithTheFile)
{
	// Counts of two billion with one entry after each: the file ends long before the count.
	auto model = Domain(2, 2, 2, 10, 10, 6);
	Read("2000000000\n0.000000 1.000000 1 1.000000\n", model.get());
	EXPECT_EQ(settings.stress_periods.Count(), 1);
	std::string text = NEW_PROJECT;
	text.replace(text.find("--- LT SECTION ---\n2\n"), 21, "--- LT SECTION ---\n2000000000\n");
	text = text.substr(0, text.find("1 0.1 1 0 0 0 0\n"));
	Read(text, model.get());
	EXPECT_EQ(settings.layer_types.Count(), 2);
}

// Every kind of number the run settings hold comes back from the file as it was entered;
// in a ten-column engine field, as near as the field holds it.
TEST_F(RunSettings, EveryNumberComesBackWithAllItsDigits)
{
	auto model = Domain(2, 2, 2, 10, 10, 6);
	const double values[] = {4565.625, 4e-7, 1e-12, 0.1, 1.0 / 3.0, 123456.789, 2.5e-5, 1.4142135623730951};
	for (double value : values)
	{
		SCOPED_TRACE(Gv_Exact_Text(value));
		settings.Fit_Grid(model.get());
		settings.stress_periods.Clear();
		Add_Periods(settings.stress_periods, {0, value}, 3, value);
		settings.layer_heads.First()->head = value;
		settings.trpy.assign(2, value);
		settings.rewetting.wetting_threshold = value;
		settings.rewetting.wetting_factor = value;
		settings.ktr.head_criterion = value;
		settings.pcg.HCLOSE = value;
		settings.sip.WSEED = value;
		settings.sor.ACCL = value;
		Read(Saved(), model.get());
		EXPECT_TRUE(warnings.empty());
		EXPECT_EQ(settings.stress_periods.First()->Stop(), value);
		EXPECT_EQ(settings.stress_periods.First()->Multiplier(), value);
		EXPECT_EQ(settings.layer_heads.First()->head, value);
		EXPECT_EQ(settings.trpy, (std::vector<double>{value, value}));
		EXPECT_EQ(settings.rewetting.wetting_threshold, value);
		EXPECT_EQ(settings.rewetting.wetting_factor, value);
		EXPECT_EQ(settings.ktr.head_criterion, value);
		EXPECT_EQ(settings.pcg.HCLOSE, value);
		EXPECT_EQ(settings.sip.WSEED, value);
		EXPECT_EQ(settings.sor.ACCL, value);

		// An engine's field of ten columns: the value whole where it fits, else the digits
		// that fit, never fewer than a single-precision real needs to keep its own value.
		std::string field = Gv_Field_Text(value, 10);
		EXPECT_EQ(field.size(), 10u);
		EXPECT_EQ(field[0], ' ');
		// A point always: read under a format with decimals, "4e-7" would be scaled.
		EXPECT_NE(field.find('.'), std::string::npos) << field;
		double back = std::strtod(field.c_str(), nullptr);
		if (Gv_Exact_Text(value).size() < 10)
			EXPECT_EQ(back, value);
		else
			EXPECT_NEAR(back, value, std::fabs(value) * 1e-7);
	}
}
