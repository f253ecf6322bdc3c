// A damaged setting, as a user meets one after editing a project's files by hand: a word that
// is no number in a record of the run settings, in a solver section of the engine-run ini or
// in the grid file. Each is named on the screen with its file and line when the project's run
// section is entered (or the project opened), again by the options window that shows it, and a
// save leaves it as the file had it; a translation uses the values put in its place only when
// the user says so.
#include "runroad.h"

#include "tests/translate/tranfix.h"

#include "core/textio.h"
#include "translate/modf_mod.h"
#include "translate/runwin.h"
#include "widgets/helpsys.h"

#include <algorithm>

namespace {

namespace fs = std::filesystem;

class DamageRoad : public RunSectionRoad
{
protected:
	// Files that cannot be read are told in the program's error box, as gvdr's start makes it.
	void SetUp() override
	{
		RunSectionRoad::SetUp();
		UI_WINDOW_OBJECT::errorSystem = &errors;
	}
	void TearDown() override
	{
		RunSectionRoad::TearDown();
		UI_WINDOW_OBJECT::errorSystem = nullptr;
	}
	// The new site, transient: entered once, its run type answered, left (the run settings
	// and the engine-run ini are saved); the program ends.
	void Make_Site_With_Settings()
	{
		Make_New_Site();
		if (HasFatalFailure())
			return;
		Put(10420); // "&Run"
		Press_In("RUN_TYPE_DIALOG", "Transient");
		Press_In("RUN_TYPE_DIALOG", "&OK");
		Choose_Menu(app, window->Menu_Bar(), {"&File", "&Main Menu"});
		Close();
		gvr = Read(Path("site.GVR"));
		ini = Read(Path("site.ini"));
		grid = Read(Path("site.gvg"));
	}
	// The texts of every warning shown, joined; they are closed.
	std::string Said()
	{
		std::string said;
		for (const std::string &text : Take_All_Warnings(app))
			said += text + "\n";
		return said;
	}
	// The line of a file's text that follows the first line `marker` by `after` lines (1 the
	// first).
	static int Line_After(const std::string &text, const std::string &marker, int after)
	{
		std::vector<std::string> lines = Lines(text);
		auto found = std::find(lines.begin(), lines.end(), marker);
		EXPECT_NE(found, lines.end()) << marker;
		return static_cast<int>(found - lines.begin()) + 1 + after;
	}
	// The text with word `word` of line `line` (1 the first) replaced by `bad`, or the whole
	// line for word -1.
	static std::string Damaged(const std::string &text, int line, int word, const std::string &bad)
	{
		std::vector<std::string> lines = Lines(text);
		std::vector<std::string> words = Line_Words(lines[static_cast<size_t>(line - 1)]);
		if (word < 0)
			words = {bad};
		else
			words[static_cast<size_t>(word)] = bad;
		std::string joined;
		for (const std::string &w : words)
			joined += (joined.empty() ? "" : " ") + w;
		lines[static_cast<size_t>(line - 1)] = joined;
		std::string out;
		for (const std::string &l : lines)
			out += l + "\n";
		return out;
	}

	// Run > Translate of MODFLOW, the question of a damaged setting answered so.
	void Translate_MODFLOW(EVENT_TYPE answer)
	{
		app->Answer_Modal(answer);
		Choose_Menu(app, window->Menu_Bar(), {"&Translate"});
		ASSERT_STREQ(Front()->ClassName(), "SELECT_MODEL_WINDOW");
		if (!(static_cast<SELECT_MODEL_WINDOW *>(Front())->Get_Selection() & RUN_MODFLOW_BIT))
			Press_In("SELECT_MODEL_WINDOW", "Translate MODFLOW");
		Press_In("SELECT_MODEL_WINDOW", "&OK");
	}

	std::string gvr, ini, grid;
	ERROR_SYSTEM errors;
};

// Each record kind of the run settings and each solver section of the engine-run ini: the
// damage is named with its line on entering the run section and by the window that shows
// it, and the saves made on leaving keep it as it was.
TEST_F(DamageRoad, ADamagedRunSettingIsNamedWhereverItIsReadAndKeptByTheSaves)
{
	Make_Site_With_Settings();
	ASSERT_FALSE(HasFatalFailure());
	const int lt = Line_After(gvr, "--- LT SECTION ---", 0);
	const struct
	{
		const char *file;
		int line, word;
		std::string bad, said;
		std::vector<const char *> window; // the options window that names it again
	} cases[] = {
		{"site.GVR", 2, 3, "1.2x", "the value \"1.2x\" of stress period 1 is not a number; 0 is used.", {"&Basic", "&Time"}},
		{"site.GVR", 2, 2, "2000000000", "stress period 1 has 2000000000 time steps, and a period has 1 to 5000; 1 is used.",
		 {"&Basic", "&Time"}},
		{"site.GVR", 3, 0, "121O1", "the value \"121O1\" of the solver is not a number; 12101 is used.", {"&Solver"}},
		{"site.GVR", 4, 0, "12O97", "the value \"12O97\" of the run type is not a number; 0 is used.", {}},
		{"site.GVR", 5, 0, "12O92", "the value \"12O92\" of the starting head option is not a number; 12092 is used.",
		 {"&Basic", "&Initial Heads"}},
		{"site.GVR", 8, 0, "1x0", "the value \"1x0\" of the starting head of layer 1 is not a number; 0 is used.", {}},
		{"site.GVR", Line_After(gvr, "--- PCG SECTION ---", 1), 3, "0.0l",
		 "the value \"0.0l\" of the PCG solver settings is not a number; 0 is used.", {}},
		{"site.GVR", Line_After(gvr, "--- SIP SECTION ---", 1), 0, "2OO",
		 "the value \"2OO\" of the SIP solver settings is not a number; 0 is used.", {}},
		{"site.GVR", lt + 4, 6, "0x", "the value \"0x\" of the rewetting settings is not a number; 0 is used.",
		 {"B&CF", "&Rewetting"}},
		{"site.GVR", lt + 6, 5, "1x", "the value \"1x\" of output control record 1 is not a number; 0 is used.",
		 {"&OC", "&Output Control"}},
		{"site.GVR", Line_After(gvr, "Print Options", -1), 0, "1x", "the value \"1x\" of the anisotropy factor of layer 1 is not a number; 1 is used.",
		 {"B&CF", "&Anisotropy"}},
		{"site.GVR", Line_After(gvr, "Print Options", 1), 0, "-1x",
		 "the value \"-1x\" of the print options is not a number; 0 is used.", {"&OC", "&List File Opts."}},
		{"site.GVR", Line_After(gvr, "Model Flags", 1), 0, "0x", "the value \"0x\" of the model flags is not a number; 0 is used.",
		 {}},
		{"site.GVR", Line_After(gvr, "--- KTR PCGS SECTION ---", 1), 2, "abc",
		 "the value \"abc\" of the KTR solver settings is not a number; 0 is used.", {}},
		{"site.ini", Line_After(ini, "Solver=12101", 0), -1, "Solver=12abc",
		 "the value \"12abc\" of Solver in [ModFlow] is not a number; 12101 is used.", {"&Solver"}},
		{"site.ini", Line_After(ini, "[PCG]", 1), -1, "Max Outer Iterations=2x5",
		 "the value \"2x5\" of Max Outer Iterations in [PCG] is not a number; 25 is used.", {}},
		{"site.ini", Line_After(ini, "[SIP]", 1), -1, "Max Iterations=2O0",
		 "the value \"2O0\" of Max Iterations in [SIP] is not a number; 200 is used.", {}},
		{"site.ini", Line_After(ini, "[SOR]", 1), -1, "Max Iterations=5O",
		 "the value \"5O\" of Max Iterations in [SOR] is not a number; 50 is used.", {}},
		{"site.ini", Line_After(ini, "[KTR PCGS]", 1), -1, "Factorization Level=l",
		 "the value \"l\" of Factorization Level in [KTR PCGS] is not a number; 1 is used.", {}},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(std::string(c.file) + " line " + std::to_string(c.line) + ": " + c.bad);
		const bool settings = std::string(c.file) == "site.GVR";
		const std::string damaged = Damaged(settings ? gvr : ini, c.line, c.word, c.bad);
		Write(Path("site.GVR"), settings ? damaged : gvr);
		Write(Path("site.ini"), settings ? ini : damaged);
		const std::string named = Path(c.file) + " line " + std::to_string(c.line) + ": " + c.said;

		Start(Path("site.gvf"));
		Put(10420); // "&Run"
		ASSERT_EQ(window->Current_Mode(), 15) << Said();
		if (std::string(Front()->ClassName()) == "RUN_TYPE_DIALOG")
			Close_Box(app, Front());
		const std::string said = Said();
		EXPECT_NE(said.find(named), std::string::npos) << named << "\n" << said;
		if (!c.window.empty())
		{
			Choose_Menu(app, window->Menu_Bar(), c.window);
			UIW_WINDOW *options = nullptr;
			for (UIW_WINDOW *shown : app->Windows())
				if (std::string(shown->ClassName()).find("WARNING") == std::string::npos && shown != window)
					options = shown;
			EXPECT_NE(Said().find(named), std::string::npos) << named;
			if (options)
				app->windowManager->Close(options);
			app->Drain();
		}
		// Leaving the section saves the run settings and the ini: the damaged text stays.
		Choose_Menu(app, window->Menu_Bar(), {"&File", "&Main Menu"});
		Close();
		std::vector<std::string> kept = Lines(Read(Path(c.file)));
		ASSERT_GE(kept.size(), static_cast<size_t>(c.line));
		EXPECT_EQ(kept[static_cast<size_t>(c.line - 1)], Lines(damaged)[static_cast<size_t>(c.line - 1)]);
	}
}

// Translating with a damaged setting asks first: No translates nothing and keeps the file,
// Yes takes the value used, which the translation and the saves then write.
TEST_F(DamageRoad, ATranslationWithADamagedSettingAsksForTheUsersWord)
{
	Make_Site_With_Settings();
	ASSERT_FALSE(HasFatalFailure());
	const int line = Line_After(ini, "Solver=12101", 0);
	Write(Path("site.ini"), Damaged(ini, line, -1, "Solver=12abc"));
	const std::string named = Path("site.ini") + " line " + std::to_string(line) +
	                          ": the value \"12abc\" of Solver in [ModFlow] is not a number; 12101 is used.";
	Start(Path("site.gvf"));
	Put(10420); // "&Run"
	Said();
	for (EVENT_TYPE answer : {DLG_NO, DLG_YES})
	{
		Translate_MODFLOW(answer);
		ASSERT_FALSE(HasFatalFailure());
		std::vector<std::string> asked = app->Modal_Texts();
		ASSERT_FALSE(asked.empty());
		// The question breaks its text into lines.
		std::replace(asked.back().begin(), asked.back().end(), '\n', ' ');
		EXPECT_NE(asked.back().find(named), std::string::npos) << asked.back();
		EXPECT_NE(asked.back().find("Translate with the values used?"), std::string::npos) << asked.back();
		if (answer == DLG_NO)
		{
			EXPECT_EQ(window->Status_Bar()->Hint_Field()->DataGet(), std::string("Nothing was translated"));
			EXPECT_FALSE(fs::exists(Path("modflow.in")));
			EXPECT_NE(Read(Path("site.ini")).find("Solver=12abc\n"), std::string::npos);
		}
		else
		{
			EXPECT_TRUE(fs::exists(Path("modflow.in")));
			EXPECT_NE(Read(Path("site.ini")).find("Solver=12101\n"), std::string::npos) << Read(Path("site.ini"));
		}
		Said();
	}
	// Taken, the value is no longer damage: no question and no word on the next entry.
	Choose_Menu(app, window->Menu_Bar(), {"&File", "&Main Menu"});
	Put(10420);
	EXPECT_EQ(Said().find("12abc"), std::string::npos);
	Choose_Menu(app, window->Menu_Bar(), {"&File", "&Main Menu"});
	Close();
	EXPECT_NE(Read(Path("site.ini")).find("Solver=12101\n"), std::string::npos);
}

// The solver damaged in the run settings and in the engine-run ini both: the default solver
// is the one used and said, and the data set translated with the user's word has it.
TEST_F(DamageRoad, ASolverDamagedInBothFilesGivesWayToTheDefaultSolver)
{
	Make_Site_With_Settings();
	ASSERT_FALSE(HasFatalFailure());
	const int line = Line_After(ini, "Solver=12101", 0);
	Write(Path("site.ini"), Damaged(ini, line, -1, "Solver=12abc"));
	Write(Path("site.GVR"), Damaged(gvr, 3, 0, "121O8"));
	Start(Path("site.gvf"));
	Put(10420); // "&Run"
	const std::string said = Said();
	EXPECT_NE(said.find(Path("site.GVR") + " line 3: the value \"121O8\" of the solver is not a number; 12101 is used."),
		std::string::npos)
		<< said;
	EXPECT_NE(said.find(Path("site.ini") + " line " + std::to_string(line) +
						": the value \"12abc\" of Solver in [ModFlow] is not a number; 12101 is used."),
		std::string::npos)
		<< said;
	Translate_MODFLOW(DLG_YES);
	ASSERT_FALSE(HasFatalFailure());
	EXPECT_EQ(Said(), "");
	EXPECT_EQ(window->Status_Bar()->Hint_Field()->DataGet(),
		std::string("Translation complete: the engines' input files are written"));
	EXPECT_NE(Read(Path("modflow.in")).find("PCG   23 site.PCG\n"), std::string::npos) << Read(Path("modflow.in"));
	EXPECT_TRUE(fs::exists(Path("site.PCG")));
	EXPECT_NE(Read(Path("site.ini")).find("Solver=12101\n"), std::string::npos);
}

// Each record kind of the grid file: a project whose grid file holds a word that is no number
// (or no flag) says so with the line and the word when it is opened, and its files are not
// written over when the program ends.
TEST_F(DamageRoad, ADamagedGridFileIsNamedWithItsLineAndNotWrittenOver)
{
	Make_Site_With_Settings();
	ASSERT_FALSE(HasFatalFailure());
	const int flags = Line_After(grid, "1 1 1 1 1 ", 0);
	const int counts = Line_After(grid, "1 1 1 1 1 ", 7);
	const struct
	{
		int line, word;
		std::string bad, said;
	} cases[] = {
		{1, 0, "5x", "the number of columns is not a number (line 1 holds \"5x\")"},
		{3, 0, "1OO", "column line 1 is not a number (line 3 holds \"1OO\")"},
		{flags, 1, "x", "flag 2 of row line 1 of the GRID section of layer section 1 is neither 0 nor 1 (line " +
		                    std::to_string(flags) + " holds \"x\")"},
		{flags, 0, "7", "flag 1 of row line 1 of the GRID section of layer section 1 is neither 0 nor 1 (line " +
		                    std::to_string(flags) + " holds \"7\")"},
		{flags + 2, 4, "0O", "flag 5 of row line 3 of the GRID section of layer section 1 is neither 0 nor 1 (line " +
		                         std::to_string(flags + 2) + " holds \"0O\")"},
		{flags + 4, 2, "1O", "flag 3 of row line 5 of the GRID section of layer section 1 is neither 0 nor 1 (line " +
		                         std::to_string(flags + 4) + " holds \"1O\")"},
		{counts, 0, "5x", "a count of the surfaces' block is not a number (line " + std::to_string(counts) +
		                      " holds \"5x\")"},
		{counts + 5, 2, "2.0O000000e+001", "the elevations of surface 0, column 1 end after 3 of 5 values (line " +
		                                       std::to_string(counts + 5) + " holds \"2.0O000000e+001\")"},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE("line " + std::to_string(c.line) + ": " + c.bad);
		const std::string damaged = Damaged(grid, c.line, c.word, c.bad);
		Write(Path("site.gvg"), damaged);
		Start(Path("site.gvf"));
		std::string asked;
		for (std::string text : app->Modal_Texts())
		{
			// The error box breaks long texts into lines.
			std::replace(text.begin(), text.end(), '\n', ' ');
			asked += text + "\n";
		}
		EXPECT_NE(asked.find(Path("site.gvg") + ": Grid file: " + c.said), std::string::npos) << asked;
		Close();
		EXPECT_EQ(Read(Path("site.gvg")), damaged);
	}
}

} // namespace
