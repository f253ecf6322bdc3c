// The save on the way out of an input mode fails (its files read-only, its folder removed, its
// project file a symbolic link to a file of another folder): the question asked again offers
// Save As, which writes the whole project with the edit in a folder of the user's and goes on
// out of the mode; No, which does what the question says it does: it drops only the edit made
// in the mode (what the project held before the mode was entered stays, also in a later Save
// As), or, where nothing can take the edit back (the grid's, its folder gone), keeps it
// unsaved; and Cancel, which stays in the mode with the edit. Every input mode of the main
// window that edits the model.
#include "failsave.h"

#include "tests/results/resfix.h"
#include "contour/cn_inst.h"
#include "kit/kit_xin.h"
#include "kit/uiw_list.h"
#include "results/install.h"
#include "widgets/filechoo.h"

namespace {

class FailedSaveRoads : public FailedSaveRoad
{
protected:
	// The edit, the failed save and the answer, and what the answer leaves.
	void Answer_After_Failed_Save(
		const MODE_CASE &c, const FAILURE &failure, EVENT_TYPE answer, const std::map<std::string, std::string> &site)
	{
		ASSERT_NO_FATAL_FAILURE(Edit_Then_Fail(c, failure, site));
		std::vector<std::string> asked;
		ASSERT_NO_FATAL_FAILURE(Leave_Answering(answer, asked));
		// The question says what No does: the edit goes, or it stays (the folder gone with the
		// files that would take it back).
		const bool says_kept = said.find(", go on with the edits kept in the model, unsaved (No), ") != std::string::npos;
		EXPECT_NE(says_kept,
			said.find(", go on without the edits made since the mode was entered (No), ") != std::string::npos)
			<< said;
		EXPECT_EQ(says_kept, c.Kept_On_No(failure)) << said;
		// No box is left once the question is answered.
		EXPECT_EQ(warned, std::vector<std::string>{});
		if (answer == NOT_SAVED_WINDOW::SAVE_AS)
		{
			// The whole project with the edit, and the way out goes on.
			ASSERT_NO_FATAL_FAILURE(Choose_Copy_And_Reopen());
			EXPECT_TRUE(c.had(*this));
			EXPECT_TRUE(c.edited(*this));
		}
		else
		{
			// What No did is what the question said: out of the mode, the edit gone or kept
			// unsaved.
			EXPECT_EQ(window->Current_Mode(), 0) << ::testing::PrintToString(asked) << ::testing::PrintToString(warned);
			EXPECT_TRUE(c.had(*this));
			EXPECT_EQ(c.edited(*this), says_kept);
			MODULE *module = c.kind < 0 ? window->Mode_Module(c.mode) : window->Slot(c.kind);
			ASSERT_NE(module, nullptr);
			EXPECT_EQ(module->Unsaved() != 0, says_kept);
			// A later Save As holds what was there before, and the edit only where it was kept.
			Choose_Menu(app, window->Menu_Bar(), {"&File", "Save &As"});
			ASSERT_NO_FATAL_FAILURE(Choose_Copy_And_Reopen());
			EXPECT_TRUE(c.had(*this));
			EXPECT_EQ(c.edited(*this), says_kept);
		}
	}
	void Every_Mode_And_Answer(size_t failure_index)
	{
		Make_Site_In_Its_Folder();
		const std::map<std::string, std::string> site = Files_In(Path("proj"));
		const FAILURE failure = Failures().at(failure_index);
		for (const MODE_CASE &c : Cases())
			for (EVENT_TYPE answer : {NOT_SAVED_WINDOW::SAVE_AS, NOT_SAVED_WINDOW::LEAVE})
			{
				if (!c.Fails(failure))
					continue;
				SCOPED_TRACE(std::string(c.name) + ", " + failure.name + ", " +
					(answer == NOT_SAVED_WINDOW::LEAVE ? "No" : "Save As"));
				Answer_After_Failed_Save(c, failure, answer, site);
				failure.after(*this);
				End_Letting_Go();
			}
	}
	void Cancel_After_Failed_Save(const MODE_CASE &c, const FAILURE &failure, const std::map<std::string, std::string> &site)
	{
		ASSERT_NO_FATAL_FAILURE(Edit_Then_Fail(c, failure, site));
		std::vector<std::string> asked;
		ASSERT_NO_FATAL_FAILURE(Leave_Answering(NOT_SAVED_WINDOW::CANCEL, asked));
		EXPECT_EQ(warned, std::vector<std::string>{});
		EXPECT_EQ(window->Current_Mode(), c.mode);
		EXPECT_TRUE(c.had(*this));
		EXPECT_TRUE(c.edited(*this));
		MODULE *module = c.kind < 0 ? window->Mode_Module(c.mode) : window->Slot(c.kind);
		ASSERT_NE(module, nullptr);
		EXPECT_NE(module->Unsaved(), 0);
	}
};

// Each failure in a test of its own: the suite runs them side by side.
TEST_F(FailedSaveRoads, ReadOnlyFilesSaveAsKeepsTheEditAndNoDropsOnlyTheEdit)
{
	Every_Mode_And_Answer(0);
}

TEST_F(FailedSaveRoads, FolderRemovedSaveAsKeepsTheEditAndNoDropsOnlyTheEdit)
{
	Every_Mode_And_Answer(1);
}

TEST_F(FailedSaveRoads, ProjectFileLinkedOutSaveAsKeepsTheEditAndNoDropsOnlyTheEdit)
{
	Every_Mode_And_Answer(2);
}

// Save As on the way out of each input mode into a path longer than 200 bytes: the whole
// project with the edit is written there, every file the same Save As writes into a short
// path, and it opens again without a word.
TEST_F(FailedSaveRoads, FolderRemovedSaveAsIntoALongPathWritesTheWholeProjectWithTheEdit)
{
	Make_Site_In_Its_Folder();
	const std::map<std::string, std::string> site = Files_In(Path("proj"));
	const FAILURE failure = Failures().at(1);
	// The names of the files in a folder, but the lock of the copy open there.
	auto names_in = [this](const std::string &folder) {
		std::vector<std::string> names;
		for (const auto &[name, text] : Files_In(folder))
			if (name != "copy.lock")
				names.push_back(name);
		return names;
	};
	for (const MODE_CASE &c : Cases())
	{
		SCOPED_TRACE(c.name);
		std::vector<std::string> whole_set;
		for (bool long_path : {false, true})
		{
			SCOPED_TRACE(long_path ? "long path" : "short path");
			ASSERT_NO_FATAL_FAILURE(Edit_Then_Fail(c, failure, site));
			std::vector<std::string> asked;
			ASSERT_NO_FATAL_FAILURE(Leave_Answering(NOT_SAVED_WINDOW::SAVE_AS, asked));
			const std::string copy = long_path ? Long_Copy_Path() : Path("kept/copy.gvf");
			ASSERT_NO_FATAL_FAILURE(Choose_Copy_And_Reopen(copy));
			EXPECT_TRUE(c.had(*this));
			EXPECT_TRUE(c.edited(*this));
			const std::vector<std::string> written = names_in(copy.substr(0, copy.rfind('/')));
			if (long_path)
				EXPECT_EQ(written, whole_set);
			whole_set = written;
			End_Letting_Go();
		}
	}
}

// Grid mode's No reads every module's files again: work another module holds unsaved (a
// conductivity zone changed) goes with the grid's edit, and the question says so.
TEST_F(FailedSaveRoads, AGridNoSaysTheOtherWorkNotSavedGoesToo)
{
	Make_Site_In_Its_Folder();
	const std::map<std::string, std::string> site = Files_In(Path("proj"));
	MODE_CASE grid = Case_Named("grid");
	grid.before = [this](FailedSaveRoad &) { Leave_Work(); };
	ASSERT_NO_FATAL_FAILURE(Edit_Then_Fail(grid, Failures().at(0), site));
	std::vector<std::string> asked;
	ASSERT_NO_FATAL_FAILURE(Leave_Answering(NOT_SAVED_WINDOW::LEAVE, asked));
	EXPECT_NE(said.find(", go on without the edits made since the mode was entered and the other work not saved (No), "),
		std::string::npos)
		<< said;
	EXPECT_EQ(warned, std::vector<std::string>{});
	EXPECT_EQ(window->Current_Mode(), 0);
	EXPECT_FALSE(grid.edited(*this));
	EXPECT_FALSE(Work_Left());
	EXPECT_EQ(window->Model_Domain()->Cell(1, 2, 1)->k_zone, 3);
	Failures().at(0).after(*this);
	End_Letting_Go();
}

// Cancel after the failed save stays in the mode with the edit, still unsaved.
TEST_F(FailedSaveRoads, CancelStaysInTheModeWithTheEdit)
{
	Make_Site_In_Its_Folder();
	const std::map<std::string, std::string> site = Files_In(Path("proj"));
	const std::vector<FAILURE> failures = Failures();
	int turn = 0;
	for (const MODE_CASE &c : Cases())
	{
		while (!c.Fails(failures[turn % failures.size()]))
			++turn;
		const FAILURE &failure = failures[turn++ % failures.size()];
		SCOPED_TRACE(std::string(c.name) + ", " + failure.name);
		Cancel_After_Failed_Save(c, failure, site);
		failure.after(*this);
		End_Letting_Go();
	}
}

} // namespace

namespace {

// The other ways out, the wells mode's edit made: another mode chosen from the menu, the
// window's close, and File > Open, a recent project of the File menu and File > New (the main
// menu's: the mode is left first, its edit saved, and the save made to fail after).
class FailedSaveWaysOut : public FailedSaveRoad
{
protected:
	struct ROAD
	{
		const char *name;
		std::function<void(FailedSaveWaysOut &)> go; // the way out taken, the save made to fail
		std::function<bool(FailedSaveWaysOut &)> gone; // the way out went on
		bool left_mode_first = false; // the mode's edit saved before the save is made to fail
		bool out_of_project = true;   // the project file is written on the way
	};
	static std::vector<ROAD> Roads()
	{
		return {
			{"another mode",
				[](FailedSaveWaysOut &t) {
					Choose_Menu(t.app, t.window->Menu_Bar(), {"&Properties", "&Conductivity"});
					t.Press_Shown("SAVE_FILE_WINDOW", "&Yes");
				},
				[](FailedSaveWaysOut &t) { return t.window->Current_Mode() == MODE_CONDUCTIVITY; }, false, false},
			{"the window's close", [](FailedSaveWaysOut &t) { t.Window_Manager_Close(); },
				[](FailedSaveWaysOut &t) { return t.Ended(); }},
			{"File > Open",
				[](FailedSaveWaysOut &t) {
					Choose_Menu(t.app, t.window->Menu_Bar(), {"&File", "&Open..."});
					Choose_File(t.app, t.Path("other.gvf"));
				},
				[](FailedSaveWaysOut &t) { return std::string(t.window->Project_Path()) == t.Path("other.gvf"); },
				true},
			{"a recent project",
				[](FailedSaveWaysOut &t) {
					for (int slot = 1; slot <= RECENT_FILE_COUNT; ++slot)
						if (t.Path("other.gvf") == t.window->Recent_Files().Entry(slot))
							t.Put(RECENT_FIRST + slot - 1);
				},
				[](FailedSaveWaysOut &t) { return std::string(t.window->Project_Path()) == t.Path("other.gvf"); },
				true},
			{"File > New", [](FailedSaveWaysOut &t) { t.New_Model("fresh"); },
				[](FailedSaveWaysOut &t) {
					return std::string(t.window->Project_Path()).find("fresh.gvf") != std::string::npos;
				},
				true},
		};
	}
	// The site in its folder, a second project beside it (opened once: it is in the recent
	// list), and the wells mode entered with a well saved there before and a second one added
	// now.
	void Edit_Wells(const MODE_CASE &wells, const std::map<std::string, std::string> &site, const FAILURE &failure)
	{
		for (const char *folder : {"proj", "kept"})
		{
			fs::remove_all(Path(folder));
			fs::create_directories(Path(folder));
		}
		for (const auto &[name, text] : site)
		{
			Write(Path(("proj/" + name).c_str()), text);
			Write(Path(("other" + name.substr(4)).c_str()), text);
		}
		for (const auto &entry : fs::directory_iterator(Path("")))
			if (entry.path().filename().string().rfind("fresh.", 0) == 0)
				fs::remove(entry.path());
		Start(Path("other.gvf"));
		Close();
		if (failure.prepare)
			failure.prepare(*this);
		Start(Path("proj/site.gvf"));
		ASSERT_NO_FATAL_FAILURE(wells.before(*this));
		ASSERT_NO_FATAL_FAILURE(Enter(wells.item, wells.mode));
		ASSERT_NO_FATAL_FAILURE(wells.edit(*this));
		ASSERT_TRUE(wells.edited(*this));
	}

	// One question after the failed save, and each box alone on the screen as it came (`boxes`,
	// those up as each of `asked` came).
	static void Expect_One_Question(
		const std::vector<std::string> &asked, const std::vector<std::vector<std::string>> &boxes)
	{
		EXPECT_EQ(std::count_if(asked.begin(), asked.end(),
					  [](const std::string &question) { return question.find("NOT_SAVED_WINDOW: ") == 0; }),
			1)
			<< ::testing::PrintToString(asked);
		for (size_t i = 0; i < asked.size() && i < boxes.size(); ++i)
			EXPECT_EQ(boxes[i], std::vector<std::string>{asked[i].substr(0, asked[i].find(':'))});
	}
	// What the way out left in kept/, the program ended: after Save As the whole project with
	// the wells mode's edit, which opens again without a word; after No nothing.
	void Expect_Kept(const MODE_CASE &wells, bool save_as)
	{
		if (!save_as)
		{
			EXPECT_EQ(Files_In(Path("kept")), (std::map<std::string, std::string>{}));
			return;
		}
		for (const char *model_file : {"copy.gvf", "copy.gvg", "copy.gvp", "copy.gvb", "copy.gvw"})
			EXPECT_TRUE(fs::exists(Path(("kept/" + std::string(model_file)).c_str()))) << model_file;
		Start(Path("kept/copy.gvf"));
		EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{});
		EXPECT_TRUE(wells.had(*this));
		EXPECT_TRUE(wells.edited(*this));
		End_Letting_Go();
	}

	// Each way out taken after the wells mode's edit, the save made to fail: Save As writes
	// the whole project with the edit in a folder of the user's, and the way out goes on; No
	// goes on without it: out of the mode, only the edit made there goes (what was there before
	// stays, also in a later Save As); out of the project, nothing is written. The question
	// after the failed save says what failed, alone on the screen as every box before it, and
	// leaves nothing behind.
	// `unsaved` leaves the work the way out is to save (beside the edit of a mode not left
	// first): with the files there, a way out that would write nothing new fails nothing.
	void Every_Road(const FAILURE &failure, const std::function<void(FailedSaveWaysOut &, const ROAD &)> &unsaved = {})
	{
		Make_Site_In_Its_Folder();
		const std::map<std::string, std::string> site = Files_In(Path("proj"));
		const MODE_CASE wells = Case_Named("wells");
		for (const ROAD &road : Roads())
			for (EVENT_TYPE answer : {NOT_SAVED_WINDOW::SAVE_AS, NOT_SAVED_WINDOW::LEAVE})
			{
				// Only the project file fails: leaving the mode writes none.
				if (failure.project_file_only && !road.out_of_project)
					continue;
				const bool save_as = answer == NOT_SAVED_WINDOW::SAVE_AS;
				SCOPED_TRACE(std::string(road.name) + (save_as ? ", Save As" : ", No"));
				ASSERT_NO_FATAL_FAILURE(Edit_Wells(wells, site, failure));
				if (road.left_mode_first)
				{
					Choose_Menu(app, window->Menu_Bar(), {"&File", "&Main Menu"});
					Press_Shown("SAVE_FILE_WINDOW", "&Yes");
					ASSERT_EQ(window->Current_Mode(), 0);
				}
				if (unsaved)
					unsaved(*this, road);
				failure.fail(*this);
				std::vector<std::string> asked;
				std::vector<std::vector<std::string>> boxes; // up as each question came
				Answer_By_Class(asked, [this, answer, &boxes](const std::string &kind) {
					boxes.push_back(Boxes_Up());
					return kind == "NOT_SAVED_WINDOW" ? answer
						: kind == "CHANGED_FILES_WINDOW" ? CHANGED_FILES_WINDOW::OVERWRITE
						: kind == "SAVE_FILE_WINDOW"     ? DLG_YES
														 : DLG_OK;
				});
				road.go(*this);
				ASSERT_FALSE(asked.empty());
				Expect_One_Question(asked, boxes);
				const size_t questions = asked.size();
				// Nothing left behind; then the Save As's own words.
				warned = Take_All_Warnings(app);
				EXPECT_EQ(warned, std::vector<std::string>{});
				if (save_as)
				{
					ASSERT_STREQ(Front()->ClassName(), "FILE_CHOOSER_DIALOG");
					Choose_File(app, Path("kept/copy.gvf"));
					if (failure.folder_gone)
					{
						// What the Save As did (from memory) is said alone: the way out waits
						// until it is read.
						EXPECT_EQ(Boxes_Up().size(), 1u) << ::testing::PrintToString(Boxes_Up());
						EXPECT_FALSE(road.gone(*this));
					}
					for (const std::string &said : Take_All_Warnings(app))
						warned.push_back(said);
				}
				EXPECT_TRUE(road.gone(*this)) << ::testing::PrintToString(warned);
				EXPECT_EQ(asked.size(), questions) << ::testing::PrintToString(asked);
				if (!road.left_mode_first && !Ended())
				{
					// Out of the mode, No took back only the edit.
					EXPECT_TRUE(wells.had(*this));
					EXPECT_EQ(wells.edited(*this), save_as);
				}
				End_Letting_Go();
				failure.after(*this);
				Expect_Kept(wells, save_as);
			}
	}
};

TEST_F(FailedSaveWaysOut, FolderRemovedSaveAsGoesOnWithTheWholeProjectAndNoDropsOnlyTheEdit)
{
	Every_Road(Failures().at(1));
}

// The wells' work not on disk in the main menu too: saved on the way out of the project.
TEST_F(FailedSaveWaysOut, ReadOnlyFilesSaveAsGoesOnWithTheWholeProjectAndNoDropsOnlyTheEdit)
{
	Every_Road(Failures().at(0), [this](FailedSaveWaysOut &, const ROAD &road) {
		if (road.left_mode_first)
			window->Slot(KIND_WELL)->Set_Modified(1);
	});
}

// The project file has something new to hold (the vertical exaggeration): written as the
// project is left, it fails (File > Open and a recent project write it once the open has
// begun).
TEST_F(FailedSaveWaysOut, ProjectFileLinkedOutSaveAsGoesOnWithTheWholeProjectAndNoLeavesIt)
{
	Every_Road(Failures().at(2), [](FailedSaveWaysOut &, const ROAD &) { vertical_exaggeration = 2.0; });
}

// File > Import > MODFLOW, the wells mode left first with its edit saved: the save fails as the
// import starts (the project's folder removed: asked before the data set is read) or as the
// new project takes the open one's place (the project file linked out, with something new to
// hold: asked once the data set is read). Save As writes the whole project in a folder of the
// user's, and the import goes on from where it was asked to open the new project; No goes on
// without writing. One question, and no box left beside the import's windows.
TEST_F(FailedSaveWaysOut, AnImportGoesOnOnceTheSaveAsItsWayOutOfferedHasWrittenTheProject)
{
	Make_Site_In_Its_Folder();
	const std::map<std::string, std::string> site = Files_In(Path("proj"));
	const MODE_CASE wells = Case_Named("wells");
	const std::vector<FAILURE> failures = Failures();
	const struct
	{
		const FAILURE &failure;
		double exaggeration;             // something new for the project file to hold
		std::vector<std::string> fronts; // the windows in front from the base point on
	} CASES[] = {
		{failures.at(1), 1.0, {"FILE_CHOOSER_DIALOG", "IMPORT_ELEVATIONS_WINDOW", "SIGNIFICANT_DIGITS_DIALOG"}},
		{failures.at(2), 2.0, {"IMPORT_ELEVATIONS_WINDOW", "SIGNIFICANT_DIGITS_DIALOG", "FILE_CHOOSER_DIALOG"}},
	};
	for (const auto &c : CASES)
		for (EVENT_TYPE answer : {NOT_SAVED_WINDOW::SAVE_AS, NOT_SAVED_WINDOW::LEAVE})
		{
			const bool save_as = answer == NOT_SAVED_WINDOW::SAVE_AS;
			SCOPED_TRACE(std::string(c.failure.name) + (save_as ? ", Save As" : ", No"));
			ASSERT_NO_FATAL_FAILURE(Edit_Wells(wells, site, c.failure));
			Choose_Menu(app, window->Menu_Bar(), {"&File", "&Main Menu"});
			Press_Shown("SAVE_FILE_WINDOW", "&Yes");
			ASSERT_EQ(window->Current_Mode(), 0);
			vertical_exaggeration = c.exaggeration;
			c.failure.fail(*this);
			Write_Two_Layer_Data_Set();
			for (const std::string &made : Dataset_Files(Path("new.gvf")))
				fs::remove(made);
			std::vector<std::string> asked;
			std::vector<std::vector<std::string>> boxes; // up as each question came
			app->Set_Responder([&](UIW_WINDOW *question) {
				const std::string kind = question->ClassName(), title = question->Title_Text();
				asked.push_back(kind + ": " + title);
				boxes.push_back(Boxes_Up());
				UI_EVENT given(kind == "NOT_SAVED_WINDOW"                 ? answer
						: kind == "CHANGED_FILES_WINDOW"                  ? CHANGED_FILES_WINDOW::OVERWRITE
						: title == "MODFLOW Data Set Check"               ? DLG_YES
						: title == "Basepoint from DXF" || title == "Edit/View K Property Database?" ? DLG_NO
																		  : DLG_OK);
				given.Set_Target(question);
				app->eventManager->Put(given);
			});
			Choose_Menu(app, window->Menu_Bar(), {"&File", "&Import", "&MODFLOW"});
			Choose_File(app, Path("model.bas"));
			Choose_File(app, Path("new"));
			Press_In("IMPORT_UNITS_WINDOW", "&OK");
			Press_In("MODEL_BASE_POINT_WINDOW", "&OK");
			for (const std::string &front : c.fronts)
			{
				if (front == "FILE_CHOOSER_DIALOG" && !save_as)
					continue;
				// Nothing beside the import's window.
				EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{});
				ASSERT_STREQ(Front()->ClassName(), front.c_str()) << ::testing::PrintToString(asked);
				if (front == "FILE_CHOOSER_DIALOG")
				{
					Choose_File(app, Path("kept/copy.gvf"));
					// The Save As's own words (from memory, where the folder is gone), alone: the
					// import's next window comes once they are read.
					if (c.failure.folder_gone)
					{
						EXPECT_EQ(Boxes_Up().size(), 1u) << ::testing::PrintToString(Boxes_Up());
						EXPECT_EQ(Shown("IMPORT_ELEVATIONS_WINDOW"), nullptr);
					}
					const std::vector<std::string> told = Take_All_Warnings(app);
					ASSERT_EQ(told.size(), c.failure.folder_gone ? 1u : 0u) << ::testing::PrintToString(told);
					if (c.failure.folder_gone)
						EXPECT_EQ(told[0].find("The project " + Path("proj/site.gvf") + " was saved as " +
									  Path("kept/copy.gvf") + " from memory"),
							0u)
							<< told[0];
				}
				else if (front == "IMPORT_ELEVATIONS_WINDOW")
				{
					auto *elevations = static_cast<IMPORT_ELEVATIONS_WINDOW *>(Front());
					Type_Into(elevations->Row(0)->top_elevation, 30.0);
					Type_Into(elevations->Row(1)->bot_elevation, -5.0);
					Press_In("IMPORT_ELEVATIONS_WINDOW", "&OK");
				}
				else
					Press_In(front.c_str(), "&OK");
			}
			app->Answer_Modal(DLG_OK);
			Expect_One_Question(asked, boxes);
			// The imported project is open: the data set's grid.
			EXPECT_STREQ(window->Project_Path(), Path("new.gvf").c_str()) << ::testing::PrintToString(asked);
			ASSERT_NE(window->Model_Domain(), nullptr);
			EXPECT_EQ(window->Model_Domain()->Columns(), 3);
			EXPECT_EQ(window->Model_Domain()->Layers(), 2);
			End_Letting_Go();
			c.failure.after(*this);
			Expect_Kept(wells, save_as);
		}
}

} // namespace

namespace {

// The results' annotation (Output > Annotate), which borrows the annotation module: the
// results module asks on the way out, and its No drops only the annotation added there.
class ResultsFailedSave : public FailedSaveRoads
{
protected:
	void SetUp() override
	{
		FailedSaveRoads::SetUp();
		if (IsSkipped())
			return;
		Install_Contour_Services();
		Install_Result_Services();
	}
	void TearDown() override
	{
		FailedSaveRoads::TearDown();
		Set_Module_Maker(KIND_OUT, nullptr);
		Set_Module_Maker(KIND_ELV, nullptr);
	}
	// The site as a run left it, with its heads and drawdowns; its annotation made and saved in the input
	// mode, a second added in the results'.
	std::map<std::string, std::string> Run_Site(MODE_CASE &c)
	{
		Make_Site_In_Its_Folder();
		std::map<std::string, std::string> site = Files_In(Path("proj"));
		std::string &gvf = site.at("site.gvf");
		const size_t not_run = gvf.find("MODEL NOT RUN");
		EXPECT_NE(not_run, std::string::npos);
		if (not_run != std::string::npos)
			gvf.replace(not_run, 13, "MODEL RUN");
		Write_Marked_Result(Path("site.HDS"), 4, 3, 2, {1.0f},
			[](int, int k, int, int c) { return static_cast<float>(20.0 - k - 0.5 * c); });
		Write_Marked_Result(Path("site.DDN"), 4, 3, 2, {1.0f},
			[](int, int, int r, int c) { return static_cast<float>(c + r); }, "        DRAWDOWN");
		for (const char *result : {"site.HDS", "site.DDN"})
		{
			site[result] = Read(Path(result));
			fs::remove(Path(result));
		}
		for (const MODE_CASE &mode : Cases())
			if (std::string(mode.name) == "annotations")
				c = mode;
		c.name = "results annotation";
		c.item = 10503;
		c.mode = MODE_RESULT_ANNOTATION;
		c.kind = KIND_ANT;
		c.enter = [](FailedSaveRoad &t) { static_cast<ResultsFailedSave &>(t).Enter_Annotation(); };
		return site;
	}
	void Enter_Annotation()
	{
		Put(10410); // "&Output"
		ASSERT_EQ(window->Current_Mode(), MODE_HEAD_VIEW) << ::testing::PrintToString(Take_All_Warnings(app));
		Put(10503); // "&Annotate"
		ASSERT_EQ(window->Current_Mode(), MODE_RESULT_ANNOTATION);
	}
};

// A results view with a module of its own (the heads' contours): a No there only clears the
// marks and keeps the view's settings as they are, and the question says that, with the
// annotations not saved beside it when there are some: they are read back with it.
TEST_F(ResultsFailedSave, AViewsNoSaysItKeepsTheSettingsAndTheOtherWorkItDrops)
{
	MODE_CASE annotation;
	const std::map<std::string, std::string> site = Run_Site(annotation);
	MODE_CASE heads;
	heads.name = "head view";
	heads.mode = MODE_HEAD_VIEW;
	heads.enter = [this](FailedSaveRoad &) {
		Put(10410); // "&Output"
		ASSERT_EQ(window->Current_Mode(), MODE_HEAD_VIEW);
	};
	auto results = [this] { return static_cast<POST_PROC_MODULE *>(window->Mode_Module(MODE_HEAD_VIEW)); };
	// The view's settings changed, as its options window marks them.
	heads.edit = [results](FailedSaveRoad &) { results()->Sub_Module(MODE_HEAD_VIEW)->Set_Modified(1); };
	heads.edited = [results](FailedSaveRoad &) { return results()->Unsaved() != 0; };
	const struct
	{
		bool annotation_unsaved;
		const char *no_says;
	} CASES[] = {
		{false, ", go on with the view's settings kept as they are, unsaved (No), "},
		{true, ", go on with the view's settings kept as they are, unsaved, and without the other work not saved (No), "},
	};
	const FAILURE failure = Failures().at(0);
	for (const auto &c : CASES)
	{
		SCOPED_TRACE(c.annotation_unsaved ? "annotation unsaved" : "the view alone");
		heads.before = [this, &c](FailedSaveRoad &) {
			if (c.annotation_unsaved)
				window->Slot(KIND_ANT)->Set_Modified(1);
		};
		ASSERT_NO_FATAL_FAILURE(Edit_Then_Fail(heads, failure, site));
		std::vector<std::string> asked;
		ASSERT_NO_FATAL_FAILURE(Leave_Answering(NOT_SAVED_WINDOW::LEAVE, asked));
		EXPECT_NE(said.find(c.no_says), std::string::npos) << said;
		EXPECT_EQ(warned, std::vector<std::string>{});
		// Out of the view, nothing left marked to be asked about again.
		EXPECT_EQ(window->Current_Mode(), 0);
		EXPECT_FALSE(results()->Unsaved());
		EXPECT_FALSE(window->Slot(KIND_ANT)->Unsaved());
		failure.after(*this);
		End_Letting_Go();
	}
}

TEST_F(ResultsFailedSave, SaveAsKeepsTheAnnotationNoDropsOnlyItCancelStays)
{
	MODE_CASE c;
	const std::map<std::string, std::string> site = Run_Site(c);
	const std::vector<FAILURE> failures = Failures();
	for (const FAILURE &failure : failures)
		for (EVENT_TYPE answer : {NOT_SAVED_WINDOW::SAVE_AS, NOT_SAVED_WINDOW::LEAVE})
		{
			if (!c.Fails(failure))
				continue;
			SCOPED_TRACE(std::string(failure.name) + (answer == NOT_SAVED_WINDOW::LEAVE ? ", No" : ", Save As"));
			Answer_After_Failed_Save(c, failure, answer, site);
			failure.after(*this);
			End_Letting_Go();
		}
	SCOPED_TRACE("folder removed, Cancel");
	Cancel_After_Failed_Save(c, failures.at(1), site);
	End_Letting_Go();
}

} // namespace

namespace {

// One failed save, one box: the question says why the save failed and asks, alone on the
// screen (no warning beside it, none left after it). Its Save As opens in the project's
// folder, or the folder above it once it is gone, not in the folder the program was started
// from nor in one used before that is gone since, with the keys in its name field: a path
// typed through the X server as the dialog shows arrives whole, and the project is saved
// there. A path in a folder that is not there is refused, and the refusal names that folder.
class FailedSaveOneBox : public FailedSaveRoad
{
protected:
	void SetUp() override
	{
		FailedSaveRoad::SetUp();
		if (IsSkipped())
			return;
		ASSERT_TRUE(Kit_X_Input_Available()) << "the X server's test extension (libXtst6) is needed";
		last_folder = FILE_SELECTION_DIALOG::Last_Folder();
	}
	void TearDown() override
	{
		FILE_SELECTION_DIALOG::Last_Folder() = last_folder;
		FailedSaveRoad::TearDown();
	}
	// The question's Save As: the dialog, in front, alone, with the keys.
	FILE_CHOOSER_DIALOG *Save_As_Asked()
	{
		std::vector<std::string> asked;
		Leave_Answering(NOT_SAVED_WINDOW::SAVE_AS, asked);
		EXPECT_EQ(warned, std::vector<std::string>{});
		if (HasFatalFailure() || std::string(Front()->ClassName()) != "FILE_CHOOSER_DIALOG")
		{
			ADD_FAILURE() << "in front: " << Front()->ClassName();
			return nullptr;
		}
		auto *chooser = static_cast<FILE_CHOOSER_DIALOG *>(Front());
		EXPECT_EQ(Boxes_Up(), std::vector<std::string>{});
		EXPECT_TRUE(Kit_X_Await_Focus(chooser)) << "the keys are not the Save As's";
		EXPECT_EQ(KIT_TEST_APPLICATION::Focus_Holder(), chooser->Name_Field());
		return chooser;
	}
	// Typed on the keyboard through the X server into the dialog, then Enter.
	void Type_Path(FILE_CHOOSER_DIALOG *chooser, const std::string &typed)
	{
		Kit_X_Type(typed.c_str());
		app->Drain();
		EXPECT_EQ(chooser->Name_Field()->DataGet(), typed);
		Kit_X_Key(KIT_KEY_ENTER);
		app->Drain();
	}
	std::string last_folder;
};

TEST_F(FailedSaveOneBox, TheQuestionSaysWhyAloneAndItsSaveAsOpensInTheProjectsFolderAndTakesThePathTyped)
{
	Make_Site_In_Its_Folder();
	const std::map<std::string, std::string> site = Files_In(Path("proj"));
	MODE_CASE grid, wells;
	for (const MODE_CASE &c : Cases())
		if (std::string(c.name) == "grid")
			grid = c;
		else if (std::string(c.name) == "wells")
			wells = c;
	// The program started from a folder of its own; a file dialog last used in a folder that
	// is gone since.
	fs::create_directories(Path("started here"));
	FILE_SELECTION_DIALOG::Last_Folder() = Path("former");
	for (const FAILURE &failure : Failures())
	{
		SCOPED_TRACE(failure.name);
		const MODE_CASE &c = failure.project_file_only ? grid : wells;
		fs::current_path(Path("started here"));
		ASSERT_NO_FATAL_FAILURE(Edit_Then_Fail(c, failure, site));
		FILE_CHOOSER_DIALOG *chooser = Save_As_Asked();
		ASSERT_NE(chooser, nullptr);
		const std::string shown = failure.folder_gone ? folder.string() : Path("proj");
		EXPECT_EQ(chooser->Current_Folder(), shown);
		EXPECT_STREQ(chooser->Folder_Label()->DataGet(), shown.c_str());
		// Its lists are the folder's as it is now: a folder gone is not offered.
		const std::vector<std::string> folders = KIT_TEST_APPLICATION::Texts(chooser->Folder_List());
		EXPECT_EQ(std::count(folders.begin(), folders.end(), "proj"), failure.folder_gone ? 0 : 1)
			<< ::testing::PrintToString(folders);
		if (!failure.folder_gone)
		{
			// Into a folder that is not there: refused, and named; the mode and its edit stay.
			Type_Path(chooser, "nosuch/copy");
			EXPECT_EQ(Take_All_Warnings(app),
				std::vector<std::string>{"Destination path " + Path("proj/nosuch") + " does not exist"});
			EXPECT_EQ(window->Current_Mode(), c.mode);
			EXPECT_TRUE(c.edited(*this));
			chooser = Save_As_Asked();
			ASSERT_NE(chooser, nullptr);
		}
		Type_Path(chooser, Path("kept/copy.gvf"));
		if (failure.folder_gone)
		{
			// What the Save As did (from memory) is said alone, and read before the way out
			// goes on.
			EXPECT_EQ(Boxes_Up().size(), 1u) << ::testing::PrintToString(Boxes_Up());
			EXPECT_EQ(window->Current_Mode(), c.mode);
			const std::vector<std::string> told = Take_All_Warnings(app);
			ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
			EXPECT_NE(told[0].find(" from memory"), std::string::npos) << told[0];
		}
		EXPECT_EQ(window->Current_Mode(), 0);
		ASSERT_NO_FATAL_FAILURE(Reopen_Copy());
		EXPECT_TRUE(c.had(*this));
		EXPECT_TRUE(c.edited(*this));
		failure.after(*this);
		End_Letting_Go();
	}
}

} // namespace
