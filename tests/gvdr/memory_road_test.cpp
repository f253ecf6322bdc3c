// Memory that runs out while a project is opened or saved, under the program's own memory
// handler: the open or save ends saying so, the program goes on with no project half read,
// and the project is whole: every file old or every file new, or a save's journal that the
// next open finishes. The watch of long work pumps the windows and shows its Status window at
// every step here, so that its own allocations are refused too, each of them in turn.
#include "roadtest.h"

#include "core/filestamp.h"
#include "core/journal.h"
#include "core/ordered.h"
#include "core/projlock.h"
#include "shell/dataset.h"
#include "tests/core/alloclimit.h"
#include "widgets/helpsys.h"
#include "widgets/longwork.h"
#include "widgets/mwevents.h"
#include "graphics/draw_man.h"
#include "grid/grid_edi.h"
#include "import/basept.h"
#include "particles/install.h"
#include "particles/part_obj.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

namespace {

const long PLENTY = 1L << 40;
// The points of the open refused after the first allocations.
const long STEPS = 40;
int refused_in_job = 0;

// The program's handler for the one allocation refused: a large block that is not there,
// while the small ones after it are. A refusal outside a job (the menu's, the queue's) is
// not this test's: it is granted, as the program would end there.
void Refuse_Once()
{
	alloc_limit::left = PLENTY;
	if (!Gv_In_Memory_Job())
		return;
	++refused_in_job;
	Out_Of_Memory();
}

class MemoryRoad : public RoadTest
{
protected:
	void SetUp() override
	{
		RoadTest::SetUp();
		UI_WINDOW_OBJECT::errorSystem = &errors;
		// Every step of long work pumps the windows and shows the Status window: the watch
		// allocates wherever the work steps it, whatever the machine's speed.
		Kit_Set_Work_Pace(0, 0);
		LONG_WORK::Set_Show_After(0);
	}
	void TearDown() override
	{
		std::set_new_handler(nullptr);
		Kit_Set_Work_Pace(250, 100);
		LONG_WORK::Set_Show_After(LONG_WORK::SHOW_AFTER);
		RoadTest::TearDown();
		UI_WINDOW_OBJECT::errorSystem = nullptr;
	}
	// Every file of the project's data set, by name.
	std::map<std::string, std::string> Files(const char *project = "site.gvf")
	{
		std::map<std::string, std::string> files;
		for (const std::string &name : Dataset_Files(Path(project)))
			files[name] = Read(Path(name.c_str()));
		return files;
	}
	// The event put with the allocation after `granted` more refused (none with PLENTY);
	// answers how many allocations it took.
	long Put_Refusing(EVENT_TYPE type, long granted)
	{
		return Refusing(granted, [&] { Put(type); });
	}
	// What the user does in `step`, with the allocation after `granted` more refused.
	long Refusing(long granted, const std::function<void()> &step)
	{
		std::set_new_handler(Refuse_Once);
		long used = 0;
		{
			alloc_limit::LEAKS_OF_CUT_MAKING unchecked;
			alloc_limit::LIMIT limit(granted);
			step();
			used = granted - alloc_limit::left;
		}
		watch_points = alloc_limit::Watch_Points();
		std::set_new_handler(nullptr);
		return used;
	}
	// The project opened from the recent list so.
	long Open_Refusing(long granted)
	{
		Start();
		return Put_Refusing(RECENT_FIRST, granted);
	}
	// The first allocations, then a spread through all `needed`, then those of the watch of
	// long work in the last run with memory enough (`watch_points`: the roads of a New, an
	// open, an import and a save all step it), a spread of them when many.
	std::vector<long> Refusals(long needed, long steps = STEPS)
	{
		std::vector<long> refusals = {0, 1, 2, 3, 5, 8};
		for (long granted = 13; granted < needed; granted += std::max(1L, needed / steps))
			refusals.push_back(granted);
		const size_t watched = watch_points.size(), most = static_cast<size_t>(steps);
		for (size_t i = 0; i < std::min(watched, most); ++i)
			refusals.push_back(watch_points[watched <= most ? i : i * watched / most]);
		std::sort(refusals.begin(), refusals.end());
		refusals.erase(std::unique(refusals.begin(), refusals.end()), refusals.end());
		return refusals;
	}
	// What the next open makes of the project's files as they are now: they are copied to a
	// folder of their own, whose journal (if any) is finished or undone there. The files by name.
	std::map<std::string, std::string> Next_Open(const char *project = "site.gvf")
	{
		const std::filesystem::path judged = folder / "judged";
		std::filesystem::remove_all(judged);
		std::filesystem::create_directories(judged);
		for (const std::string &name : Dataset_Files(Path(project)))
			std::filesystem::copy_file(Path(name.c_str()), judged / name);
		const JOURNAL_OUTCOME done = Gv_Finish_Interrupted_Save((judged / project).string());
		EXPECT_TRUE(done.state == JOURNAL_OUTCOME::NONE || done.state == JOURNAL_OUTCOME::FINISHED ||
			done.state == JOURNAL_OUTCOME::UNDONE)
			<< done.why;
		std::map<std::string, std::string> files;
		for (const std::filesystem::directory_entry &entry : std::filesystem::directory_iterator(judged))
			files[entry.path().filename().string()] = Read(entry.path().string());
		std::filesystem::remove_all(judged);
		return files;
	}
	// A save's leftovers a test puts away before it writes the files back as they were.
	void Drop_Save_Leftovers(const char *base = "site")
	{
		for (const std::filesystem::directory_entry &entry : std::filesystem::directory_iterator(folder))
		{
			const std::string name = entry.path().filename().string();
			if (name.rfind(std::string(base) + ".", 0) == 0 &&
				(name.find(".new~") != std::string::npos || name == std::string(base) + ".saving"))
				std::filesystem::remove(entry.path());
		}
	}
	std::vector<long> watch_points;
	// What the file dialog said of a folder it could not list, on the way.
	std::vector<std::string> listing_told;
	// The warning texts shown since `boxes` modal boxes, the lines of each joined.
	std::vector<std::string> Told(size_t boxes)
	{
		std::vector<std::string> texts = app->Modal_Texts();
		texts.erase(texts.begin(), texts.begin() + static_cast<long>(boxes));
		for (const std::string &warning : Take_Warnings(app))
			texts.push_back(warning);
		for (const std::string &warning : Take_Warning_Texts(app, true))
			texts.push_back(warning);
		for (std::string &text : texts)
			std::replace(text.begin(), text.end(), '\n', ' ');
		return texts;
	}
	// The name chosen in the front file dialog with the allocation after `granted` more
	// refused; answers how many allocations it took.
	long Choose_Refusing(const std::string &name, long granted)
	{
		return Refusing(granted, [&] { Choose_File(app, name); });
	}
	// The front window's button pressed so.
	long Click_Refusing(const char *button, long granted)
	{
		return Refusing(granted, [&] {
			app->Click(KIT_TEST_APPLICATION::Find_Text(Front(), button));
			app->Drain();
		});
	}
	void No_Temporary_Files(const std::string &told)
	{
		for (const std::filesystem::directory_entry &entry : std::filesystem::directory_iterator(folder))
			EXPECT_EQ(entry.path().string().find(".new~"), std::string::npos) << told << " " << entry.path();
	}
	ERROR_SYSTEM errors;
};

TEST_F(MemoryRoad, AnOpenThatRunsOutOfMemoryEndsAloneAndWritesNoFileOver)
{
	Make_Saved_Site();
	const std::map<std::string, std::string> before = Files();
	ASSERT_TRUE(before.count("site.gvg") && before.count("site.gvp") && before.count("site.gvb"));
	const long needed = Open_Refusing(PLENTY);
	ASSERT_NE(window->Model_Domain(), nullptr);
	Close();
	ASSERT_GT(needed, 100);
	EXPECT_FALSE(watch_points.empty());

	int ended = 0;
	refused_in_job = 0;
	for (long granted : Refusals(needed))
	{
		const int refused_before = refused_in_job;
		Open_Refusing(granted);
		if (refused_in_job == refused_before)
		{
			Close();
			continue;
		}
		const std::string told = "after " + std::to_string(granted) + " of " + std::to_string(needed);
		std::vector<std::string> warnings = Take_Warnings(app);
		if (!window->Model_Domain())
		{
			// The open ended: it says why, naming the project, and nothing of it is left.
			++ended;
			ASSERT_EQ(warnings.size(), 1u) << told;
			EXPECT_EQ(warnings[0], "Project file " + Path("site.gvf") +
					": there is not enough memory to open it; the project is not open and its files are kept as "
					"they were.")
				<< told;
			EXPECT_STREQ(window->Title_Text(), "Gravelon") << told;
			EXPECT_STREQ(window->Project_Path(), "") << told;
			EXPECT_EQ(Files(), before) << told;
		}
		// Saved (there is nothing to save, or a reader of its own held the files it could
		// not read whole), then the program ends.
		Put(10206);
		Take_Warnings(app);
		Close();
		std::map<std::string, std::string> after = Files();
		std::map<std::string, std::string> expected = before;
		// A project that stayed open writes its project file as it ends.
		after.erase("site.gvf");
		expected.erase("site.gvf");
		EXPECT_EQ(after, expected) << told;
		for (const std::filesystem::directory_entry &entry : std::filesystem::directory_iterator(folder))
			EXPECT_EQ(entry.path().string().find(".new~"), std::string::npos) << told << " " << entry.path();
	}
	EXPECT_GE(ended, 4);

	// With memory enough, the same project opens whole.
	Start();
	Put(RECENT_FIRST);
	ASSERT_NE(window->Model_Domain(), nullptr);
	EXPECT_NE(std::string(window->Title_Text()).find(Path("site.gvf")), std::string::npos) << window->Title_Text();
	EXPECT_EQ(window->Model_Domain()->Cell(1, 2, 1)->k_zone, 3);
	EXPECT_EQ(window->Model_Domain()->Cell(0, 1, 1)->bc.type, BC_DRAIN);
}

TEST_F(MemoryRoad, ASaveThatRunsOutOfMemoryKeepsTheProjectWholeAndTheModelOpen)
{
	Make_Saved_Site();
	const std::map<std::string, std::string> before = Files();
	// The project opened, changed, and saved whole once: the files a save makes of it.
	Start(Path("site.gvf"));
	ASSERT_NE(window->Model_Domain(), nullptr);
	Put(10400); // "&Input"
	window->Model_Domain()->Cell(1, 2, 1)->k_zone = 2;
	const long needed = Put_Refusing(10206, PLENTY);
	const std::map<std::string, std::string> after = Files();
	ASSERT_NE(after, before);
	ASSERT_GT(needed, 10);
	EXPECT_FALSE(watch_points.empty());

	int ended = 0, unfinished = 0, skipped = 0;
	refused_in_job = 0;
	for (long granted : Refusals(needed))
	{
		// Put back as the program itself last had them: no question of files changed on disk.
		Drop_Save_Leftovers();
		for (const auto &[name, text] : Files())
			if (!before.count(name))
				std::filesystem::remove(Path(name.c_str()));
		std::vector<std::string> put_back;
		for (const auto &[name, text] : before)
		{
			Write(Path(name.c_str()), text);
			put_back.push_back(Path(name.c_str()));
		}
		Gv_Project_Stamps().Accept(put_back);
		window->Slot(KIND_GRID)->Set_Modified(1);
		const int refused_before = refused_in_job;
		const size_t boxes = app->Modal_Texts().size();
		Put_Refusing(10206, granted);
		const std::string told = "after " + std::to_string(granted) + " of " + std::to_string(needed);
		std::vector<std::string> warnings = Take_Warnings(app);
		if (refused_in_job == refused_before)
			continue;
		std::vector<std::string> texts = app->Modal_Texts();
		texts.erase(texts.begin(), texts.begin() + static_cast<long>(boxes));
		texts.insert(texts.end(), warnings.begin(), warnings.end());
		for (std::string &text : texts)
			std::replace(text.begin(), text.end(), '\n', ' ');
		ASSERT_NE(window->Model_Domain(), nullptr) << told;
		EXPECT_EQ(window->Model_Domain()->Cell(1, 2, 1)->k_zone, 2) << told;
		if (texts.empty())
		{
			// Refused to the watch of long work, which skipped what it could not do: the save
			// is whole and told as any.
			++skipped;
			EXPECT_EQ(Files(), after) << told;
			EXPECT_FALSE(window->Slot(KIND_GRID)->Unsaved()) << told;
			continue;
		}
		// The save ended, saying so (a file's own writer, or the project file's, names its
		// file), and the model is still open with its work unsaved.
		EXPECT_TRUE(window->Slot(KIND_GRID)->Unsaved()) << told << " " << ::testing::PrintToString(texts);
		const std::string mine = "The project " + Path("site.gvf") + " was not saved whole: there is not enough memory. ";
		const bool whole_each = std::count(texts.begin(), texts.end(),
			mine + "Each of its files is whole, the one before or the new one; the model is still open, to be saved "
				   "again.");
		const bool some_new = std::count(texts.begin(), texts.end(),
			mine + "Some of its files are already new; saving again or opening the project again finishes the save. "
				   "The model is still open, to be saved again.");
		ended += whole_each || some_new;
		// Judged as a whole, as the next open finds it: every file old, or every file new.
		const std::map<std::string, std::string> next = Next_Open();
		EXPECT_TRUE(next == before || next == after) << told << " " << ::testing::PrintToString(texts);
		const bool journal_kept = std::filesystem::exists(Path("site.saving"));
		if (journal_kept)
		{
			// Some files are new: never told as a save that left each file as it was.
			++unfinished;
			EXPECT_FALSE(whole_each) << told;
			EXPECT_EQ(next, after) << told;
		}
		else
			No_Temporary_Files(told);
	}
	EXPECT_GE(ended, 4);
	EXPECT_GE(skipped + ended, 8);
	// With memory enough, the same save is whole, and finishes any journal left first.
	Put(10206);
	EXPECT_TRUE(Take_Warnings(app).empty());
	EXPECT_EQ(Files(), after);
}

TEST_F(MemoryRoad, ASaveAsThatRunsOutOfMemoryLeavesTheProjectOpenUnderItsOldName)
{
	Make_Saved_Site();
	auto drop_copy = [this] {
		for (const std::string &name : Dataset_Files(Path("copy.gvf")))
			std::filesystem::remove(Path(name.c_str()));
	};
	// With memory enough the copy is made and opened; the old project's files are as a
	// save leaves them.
	Start(Path("site.gvf"));
	Put(10208); // "Save &As"
	const long needed = Choose_Refusing("copy.gvf", PLENTY);
	ASSERT_STREQ(window->Project_Path(), Path("copy.gvf").c_str());
	ASSERT_NE(window->Model_Domain(), nullptr);
	const std::map<std::string, std::string> copy = Files("copy.gvf");
	Close();
	const std::map<std::string, std::string> before = Files();
	ASSERT_TRUE(before.count("site.gvg") && before.count("site.gvb"));
	ASSERT_GT(needed, 100);
	EXPECT_FALSE(watch_points.empty());

	int ended = 0;
	refused_in_job = 0;
	for (long granted : Refusals(needed))
	{
		drop_copy();
		Start(Path("site.gvf"));
		ASSERT_NE(window->Model_Domain(), nullptr);
		const size_t boxes = app->Modal_Texts().size();
		const std::vector<std::string> menu = KIT_TEST_APPLICATION::Texts(window->Menu_Bar());
		Put(10208);
		const int refused_before = refused_in_job;
		Choose_Refusing("copy.gvf", granted);
		const std::string told = "after " + std::to_string(granted) + " of " + std::to_string(needed);
		std::vector<std::string> texts = Told(boxes);
		if (refused_in_job != refused_before)
		{
			// What the new name holds is said as it is: nothing, or the project whole.
			const std::string mine = "The project " + Path("site.gvf") + " was not saved as " + Path("copy.gvf") +
				": there is not enough memory. The project is still open under its old name, and none of its files "
				"was changed; ";
			const int nothing = std::count(texts.begin(), texts.end(), mine + "nothing was written under the new name.");
			const int whole =
				std::count(texts.begin(), texts.end(), mine + "the project under the new name was written whole.");
			const int in_part = std::count(texts.begin(), texts.end(),
				mine + "the project under the new name was written in part; opening it finishes its save.");
			if (nothing)
				EXPECT_TRUE(Dataset_Files(Path("copy.gvf")).empty()) << told;
			// The new name's journal was whole: its next open makes the copy whole.
			if (in_part)
				EXPECT_EQ(Next_Open("copy.gvf"), copy) << told;
			EXPECT_EQ(in_part > 0, std::filesystem::exists(Path("copy.saving"))) << told;
			if (nothing || whole || in_part)
			{
				// The Save As ended: the project is the old one, open and written where it was.
				++ended;
				ASSERT_NE(window->Model_Domain(), nullptr) << told;
				EXPECT_STREQ(window->Project_Path(), Path("site.gvf").c_str()) << told;
				EXPECT_EQ(std::string(window->Title_Text()), "Gravelon - [ " + Path("site.gvf") + " ]") << told;
				EXPECT_EQ(window->Model_Domain()->Cell(1, 2, 1)->k_zone, 3) << told;
				EXPECT_EQ(KIT_TEST_APPLICATION::Texts(window->Menu_Bar()), menu) << told;
			}
		}
		// Whatever ended, no file of the old project changed, even as the program ends.
		EXPECT_EQ(Files(), before) << told;
		Close();
		EXPECT_EQ(Files(), before) << told;
		// New texts stay only beside a whole journal, for the next open of the copy.
		if (std::filesystem::exists(Path("copy.saving")))
			Drop_Save_Leftovers("copy");
		No_Temporary_Files(told);
	}
	EXPECT_GE(ended, 4);
}

TEST_F(MemoryRoad, ANewThatRunsOutOfMemoryLeavesNoProjectOpen)
{
	Start();
	auto make = [this](long granted) {
		MESH_DIMENSIONS_WINDOW *dialog = Open_Mesh_Dimensions("fresh");
		if (!dialog)
			return 0L;
		int i = 0;
		for (double value : {4.0, 0.0, 40.0, 3.0, 0.0, 30.0, 2.0, 0.0, 10.0})
		{
			UI_WINDOW_OBJECT *field = dialog->Count_Field(i);
			Type_Into(field ? field : dialog->Extent_Field(i), value);
			++i;
		}
		return Click_Refusing("&OK", granted);
	};
	const long needed = make(PLENTY);
	ASSERT_NE(window->Model_Domain(), nullptr);
	ASSERT_GT(needed, 100);
	EXPECT_FALSE(watch_points.empty());
	const std::map<std::string, std::string> fresh_files = Files("fresh.gvf");
	Close();
	const std::vector<std::string> recent_before = [this] {
		Start();
		std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(window->Menu_Bar());
		Close();
		return texts;
	}();

	int ended = 0;
	refused_in_job = 0;
	for (long granted : Refusals(needed))
	{
		for (const std::string &name : Dataset_Files(Path("fresh.gvf")))
			std::filesystem::remove(Path(name.c_str()));
		Start();
		const size_t boxes = app->Modal_Texts().size();
		const int refused_before = refused_in_job;
		make(granted);
		const std::string told = "after " + std::to_string(granted) + " of " + std::to_string(needed);
		std::vector<std::string> texts = Told(boxes);
		if (refused_in_job != refused_before)
		{
			// Nothing is under its name unless its first save was whole.
			const std::string fresh = "The new project " + Path("fresh.gvf");
			const int nothing = std::count(texts.begin(), texts.end(),
									fresh + " was not made: there is not enough memory for its model. Nothing was written.") +
				std::count(texts.begin(), texts.end(),
					fresh + " was not made: there is not enough memory. Nothing was written under its name. No project "
							"is open.");
			const int whole = std::count(texts.begin(), texts.end(),
				fresh + " could not be opened: there is not enough memory. Its files were written whole. No project is "
						"open.");
			// Its first save stopped once its journal was whole: the next open finishes it.
			const int in_part = std::count(texts.begin(), texts.end(),
				fresh + " was not made: there is not enough memory. Its files were written in part; opening it "
						"finishes its save. No project is open.");
			// A file of its first save refused memory: that save changed nothing.
			const int refused = !in_part && texts.size() == 1 && texts[0].rfind(fresh + " was not made: ", 0) == 0 &&
				texts[0].find("there is not enough memory") != std::string::npos &&
				texts[0].ends_with(" No project is open.");
			if (nothing || refused)
				EXPECT_TRUE(Dataset_Files(Path("fresh.gvf")).empty()) << told;
			EXPECT_EQ(in_part > 0, std::filesystem::exists(Path("fresh.saving"))) << told;
			if (in_part)
			{
				std::map<std::string, std::string> next = Next_Open("fresh.gvf"), expected = fresh_files;
				// The project file is written again as the program that made it ends.
				next.erase("fresh.gvf");
				expected.erase("fresh.gvf");
				EXPECT_EQ(next, expected) << told;
				Drop_Save_Leftovers("fresh");
			}
			if (nothing || whole || refused || in_part)
			{
				// As after a cancelled New: no project, no title, nothing in the map.
				++ended;
				EXPECT_EQ(window->Model_Domain(), nullptr) << told;
				EXPECT_STREQ(window->Project_Path(), "") << told;
				EXPECT_STREQ(window->Title_Text(), "Gravelon") << told;
				EXPECT_EQ(window->Drawing_Manager()->Layers()->First(), nullptr) << told;
				EXPECT_EQ(KIT_TEST_APPLICATION::Texts(window->Menu_Bar()), recent_before) << told;
				// The menu's roads still hold: Input asks for a project first.
				Put(10400);
				EXPECT_EQ(Take_Warnings(app), std::vector<std::string>{"Must open or create a file first"}) << told;
			}
		}
		Close();
		No_Temporary_Files(told);
	}
	EXPECT_GE(ended, 4);
	// With memory enough, the New is made whole.
	for (const std::string &name : Dataset_Files(Path("fresh.gvf")))
		std::filesystem::remove(Path(name.c_str()));
	Start();
	make(PLENTY);
	ASSERT_NE(window->Model_Domain(), nullptr);
	EXPECT_STREQ(window->Project_Path(), Path("fresh.gvf").c_str());
}

// A New too large for the memory: its model is made first, while the open project stays
// open, and refused there (the program's memory policy refuses every large block). The open
// project keeps its title, its mode and its unsaved work, nothing is asked and nothing is
// written. With memory enough the New asks about that work, and goes on.
TEST_F(MemoryRoad, ANewTooLargeForTheMemoryKeepsTheOpenProjectAndItsUnsavedWork)
{
	Make_Saved_Site();
	const std::map<std::string, std::string> before = Files();
	Start(Path("site.gvf"));
	MODEL_DOMAIN *domain = window->Model_Domain();
	ASSERT_NE(domain, nullptr);
	Leave_Grid_Work();
	const std::string title = window->Title_Text();
	const std::vector<std::string> menu = KIT_TEST_APPLICATION::Texts(window->Menu_Bar());
	const size_t boxes = app->Modal_Texts().size();
	{
		alloc_limit::LIMIT no_large_blocks(0, true);
		Make_Model("fresh", {500, 0, 5000, 500, 0, 5000, 60, 0, 600});
	}
	EXPECT_EQ(Told(boxes), std::vector<std::string>{"The new project " + Path("fresh.gvf") +
								" was not made: there is not enough memory for its model. Nothing was written. The "
								"open project stays as it was."});
	Expect_Still_Open(domain, Path("site.gvf"), title);
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(window->Menu_Bar()), menu);
	EXPECT_EQ(Files(), before);
	EXPECT_EQ(Dataset_Files(Path("fresh.gvf")), std::vector<std::string>{});

	// With memory enough: the work is asked about (No), and the new project is made.
	std::vector<std::string> asked;
	app->Set_Responder([&](UIW_WINDOW *question) {
		asked.push_back(question->ClassName());
		UI_EVENT no(DLG_NO);
		no.Set_Target(question);
		app->eventManager->Put(no);
	});
	Make_Model("fresh", {4, 0, 40, 3, 0, 30, 1, 0, 10});
	app->Set_Responder(nullptr);
	EXPECT_EQ(asked, std::vector<std::string>{"SAVE_FILE_WINDOW"});
	EXPECT_STREQ(window->Project_Path(), Path("fresh.gvf").c_str());
	Close();
	std::map<std::string, std::string> after = Files();
	EXPECT_EQ(after.at("site.gvg"), before.at("site.gvg"));
}

// An Open, a New and a MODFLOW import over a project open with an edit not on disk (let go
// at the question, so that it would go with the project), memory refused at one point after
// another of their making: the new project is had whole, or the open one stays open as it was
// (its model with the edit still unsaved, its path, title, mode, menus and particles), one
// message says what happened and that it stays, and no file of it changes; the target holds
// what it held, or the whole new project. The edit is then saved as any.
TEST_F(MemoryRoad, AnOpenNewOrImportThatRunsOutOfMemoryAnywhereKeepsTheOpenProjectAndItsEdit)
{
	Install_Particle_Services();
	Write_Two_Layer_Data_Set();
	Make_Saved_Site();
	for (const auto &[name, text] : Files())
		Write(Path(("other" + name.substr(4)).c_str()), text);
	const std::map<std::string, std::string> site = Files(), other = Files("other.gvf");
	// The questions, kept to be told from the messages: the site's edit let go, the import's
	// K database not looked at, and the site's project file that memory kept from being
	// written kept open (Cancel), the question saying why. The import's end is armed at the K
	// database's question, which it follows.
	std::vector<std::string> asked;
	bool not_written = false;
	std::optional<alloc_limit::LIMIT> armed;
	long arm_at_question = -1;
	auto answer = [&](UIW_WINDOW *question) {
		std::string texts;
		for (const std::string &text : KIT_TEST_APPLICATION::Texts(question))
			texts += (texts.empty() ? "" : " ") + text;
		asked.push_back(texts);
		if (std::string(question->ClassName()) == "NOT_SAVED_WINDOW")
		{
			not_written = true;
			UI_EVENT cancel(NOT_SAVED_WINDOW::CANCEL);
			cancel.Set_Target(question);
			app->eventManager->Put(cancel);
			return;
		}
		const std::string title = question->Title_Text();
		const bool no = std::string(question->ClassName()) == "SAVE_FILE_WINDOW" || title == "Basepoint from DXF" ||
			title == "Edit/View K Property Database?";
		if (title == "Edit/View K Property Database?" && arm_at_question >= 0)
		{
			std::set_new_handler(Refuse_Once);
			armed.emplace(arm_at_question, false, true);
		}
		UI_EVENT given(no ? DLG_NO : title == "MODFLOW Data Set Check" ? DLG_YES : DLG_OK);
		given.Set_Target(question);
		app->eventManager->Put(given);
	};
	const struct
	{
		const char *name;
		const char *target;
		std::function<void()> ready; // up to the step that makes the project
		std::function<void()> make;
		bool at_question;
	} ROADS[] = {
		{"Open", "other.gvf", [] {},
			[this] {
				Choose_Menu(app, window->Menu_Bar(), {"&File", "&Open..."});
				// Memory refused while the dialog lists its folder is said: the user answers
				// and types the name all the same.
				listing_told = Take_Warnings(app);
				Choose_File(app, Path("other.gvf"));
			},
			false},
		{"New", "fresh.gvf",
			[this] {
				MESH_DIMENSIONS_WINDOW *mesh = Open_Mesh_Dimensions("fresh");
				ASSERT_NE(mesh, nullptr);
				int i = 0;
				for (double value : {4.0, 0.0, 40.0, 3.0, 0.0, 30.0, 2.0, 0.0, 10.0})
				{
					UI_WINDOW_OBJECT *field = mesh->Count_Field(i);
					Type_Into(field ? field : mesh->Extent_Field(i), value);
					++i;
				}
			},
			[this] { Press_In("MESH_DIMENSIONS_WINDOW", "&OK"); }, false},
		{"MODFLOW import", "new.gvf",
			[this] {
				Choose_Menu(app, window->Menu_Bar(), {"&File", "&Import", "&MODFLOW"});
				Choose_File(app, Path("model.bas"));
				Choose_File(app, Path("new"));
				Press_In("IMPORT_UNITS_WINDOW", "&OK");
				Press_In("MODEL_BASE_POINT_WINDOW", "&OK");
				ASSERT_STREQ(Front()->ClassName(), "IMPORT_ELEVATIONS_WINDOW");
				auto *elevations = static_cast<IMPORT_ELEVATIONS_WINDOW *>(Front());
				Type_Into(elevations->Row(0)->top_elevation, 30.0);
				Type_Into(elevations->Row(1)->bot_elevation, -5.0);
				Press_In("IMPORT_ELEVATIONS_WINDOW", "&OK");
			},
			[this] { Press_In("SIGNIFICANT_DIGITS_DIALOG", "&OK"); }, true},
	};
	const std::string stays = " The open project stays as it was.";
	for (const auto &road : ROADS)
	{
		SCOPED_TRACE(road.name);
		const std::string target = Path(road.target);
		const bool opening = road.target == std::string("other.gvf");
		// The site open with its edit, and the road taken with the allocation after `granted`
		// refused: its allocations, the site's model, title and menus before.
		MODEL_DOMAIN *domain = nullptr;
		std::string title;
		std::vector<std::string> menu;
		auto take = [&](long granted) {
			if (!opening)
				for (const std::string &name : Dataset_Files(target))
					std::filesystem::remove(Path(name.c_str()));
			for (const auto &[name, text] : site)
				Write(Path(name.c_str()), text);
			Start(Path("site.gvf"));
			domain = window->Model_Domain();
			title = window->Title_Text();
			menu = KIT_TEST_APPLICATION::Texts(window->Menu_Bar());
			app->Set_Responder(answer);
			Leave_Grid_Work();
			arm_at_question = -1;
			asked.clear();
			listing_told.clear();
			not_written = false;
			road.ready();
			long used = 0;
			{
				alloc_limit::LEAKS_OF_CUT_MAKING unchecked;
				if (road.at_question)
					arm_at_question = granted;
				else
				{
					std::set_new_handler(Refuse_Once);
					armed.emplace(granted, false, true);
				}
				road.make();
				used = armed ? granted - alloc_limit::left : 0;
				armed.reset();
			}
			watch_points = alloc_limit::Watch_Points();
			std::set_new_handler(nullptr);
			return used;
		};
		const long needed = take(PLENTY);
		ASSERT_STREQ(window->Project_Path(), target.c_str());
		ASSERT_NE(window->Model_Domain(), nullptr);
		EXPECT_EQ(PARTICLE::model, window->Model_Domain());
		std::map<std::string, std::string> made = Files(road.target);
		// The project file is written again as the program ends.
		made.erase(road.target);
		EXPECT_FALSE(watch_points.empty());
		Close();
		ASSERT_GT(needed, 100);

		int ended = 0, saved = 0;
		refused_in_job = 0;
		for (long granted : Refusals(needed, 16))
		{
			const std::string told = "after " + std::to_string(granted) + " of " + std::to_string(needed);
			const int refused_before = refused_in_job;
			take(granted);
			// The dialog's listing says when memory was refused to it, and only then.
			for (const std::string &said : listing_told)
				EXPECT_TRUE(said.starts_with("The folder ") &&
					said.ends_with(" cannot be listed: there is not enough memory."))
					<< told << " " << said;
			EXPECT_LE(listing_told.size(), 1u) << told;
			if (window->Project_Path() == target)
			{
				// Memory refused where the road could go on without it (the site's project file,
				// already on disk as it was, not written again, or the folder the dialog lists):
				// the new project is open whole.
				ASSERT_NE(window->Model_Domain(), nullptr) << told;
				EXPECT_EQ(PARTICLE::model, window->Model_Domain()) << told;
				if (opening)
					EXPECT_EQ(window->Model_Domain()->Cell(1, 2, 1)->k_zone, 3) << told;
				Close();
				continue;
			}
			ASSERT_NE(refused_in_job, refused_before) << told;
			// One message, beside the questions asked.
			std::vector<std::string> texts = Told(0);
			for (const std::string &question : asked)
				if (auto at = std::find(texts.begin(), texts.end(), question); at != texts.end())
					texts.erase(at);
			ASSERT_EQ(texts.size(), not_written ? 0u : 1u) << told << " " << ::testing::PrintToString(texts);
			EXPECT_TRUE(not_written || texts[0].ends_with(stays)) << told << " " << texts[0];
			++ended;
			Expect_Still_Open(domain, Path("site.gvf"), title);
			EXPECT_EQ(KIT_TEST_APPLICATION::Texts(window->Menu_Bar()), menu) << told;
			EXPECT_EQ(PARTICLE::model, domain) << told;
			EXPECT_EQ(Files(), site) << told;
			if (opening)
				EXPECT_EQ(Files("other.gvf"), other) << told;
			else if (!not_written && texts[0].find("written in part") != std::string::npos)
			{
				// Its first save stopped once its journal was whole: the next open of the new
				// project finishes it, whole.
				std::map<std::string, std::string> next = Next_Open(road.target);
				next.erase(road.target);
				EXPECT_EQ(next, made) << told;
				Drop_Save_Leftovers(std::filesystem::path(road.target).stem().c_str());
			}
			else if (not_written || texts[0].find("written whole") == std::string::npos)
				EXPECT_EQ(Dataset_Files(target), std::vector<std::string>{}) << told << " " << ::testing::PrintToString(texts);
			EXPECT_FALSE(std::filesystem::exists(PROJECT_LOCK::Lock_Path(target))) << told;
			No_Temporary_Files(told);
			// Now and then the edit is saved, as any: the project's files are its own again.
			if (ended % 8 == 1)
			{
				++saved;
				const size_t boxes = app->Modal_Texts().size();
				app->Set_Responder(nullptr);
				Put(10400); // "&Input"
				Put(10206); // "&Save"
				EXPECT_EQ(Told(boxes), std::vector<std::string>{}) << told;
				EXPECT_FALSE(window->Slot(KIND_GRID)->Unsaved()) << told;
				Close();
				Start(Path("site.gvf"));
				ASSERT_NE(window->Model_Domain(), nullptr) << told;
				EXPECT_EQ(window->Model_Domain()->Cell(1, 2, 1)->k_zone, 2) << told;
			}
			Close();
		}
		EXPECT_GE(ended, 6);
		EXPECT_GE(saved, 1);
	}
	Set_Module_Maker(KIND_PART, nullptr);
}

TEST_F(MemoryRoad, ASurfaceImportThatRunsOutOfMemoryLeavesTheElevationsAsTheyWere)
{
	Start();
	Make_Model("surface", {4, 0, 20, 3, 0, 20, 2, 0, 20});
	Write(Path("level.xyz"), "x y z\n0 0 5\n20 0 5\n0 20 5\n20 20 5\n10 10 5\n");
	Put(10400); // "&Input"
	ASSERT_NE(dynamic_cast<GRID_EDIT_MODULE *>(window->Slot(KIND_GRID)), nullptr);
	MODEL_DOMAIN *domain = window->Model_Domain();
	// The bottom of layer 2 from the table, asked for in the dialog as a user does.
	auto ask = [this] { Ask_Bottom_Import(Path("level.xyz"), "2"); };
	auto elevations = [domain] {
		std::vector<float> all;
		for (int i = 0; i <= domain->Layers(); ++i)
			for (int c = 0; c < domain->Columns(); ++c)
				for (int r = 0; r < domain->Rows(); ++r)
					all.push_back(domain->Surface_Elevation(i, c, r));
		return all;
	};
	auto import = [this](long granted) { return Click_Refusing("&OK", granted); };
	const std::vector<float> before = elevations();
	ask();
	const long needed = import(PLENTY);
	ASSERT_NE(Front()->ClassName(), std::string("IMPORT_SURFACE_WINDOW"));
	const std::vector<float> after = elevations();
	ASSERT_NE(after, before);
	ASSERT_GT(needed, 20);
	EXPECT_EQ(domain->Surface_Elevation(0, 0, 0), 5.0f);

	const std::string mine = "The surface was not imported: there is not enough memory. The model is as it was.";
	int ended = 0;
	refused_in_job = 0;
	for (long granted : Refusals(needed))
	{
		// The elevations before the import, again, so that any it changed would show.
		size_t at = 0;
		for (int i = 0; i <= domain->Layers(); ++i)
			for (int c = 0; c < domain->Columns(); ++c)
				for (int r = 0; r < domain->Rows(); ++r)
					domain->Set_Surface_Elevation(i, c, r, before[at++]);
		ask();
		const int refused_before = refused_in_job;
		import(granted);
		const std::string told = "after " + std::to_string(granted) + " of " + std::to_string(needed);
		std::vector<std::string> texts = Take_Warning_Texts(app, true);
		if (refused_in_job == refused_before)
			continue;
		if (texts == std::vector<std::string>{mine})
		{
			// The import ended: the model is as it was and the dialog waits for another try.
			++ended;
			EXPECT_EQ(elevations(), before) << told;
			EXPECT_STREQ(Front()->ClassName(), "IMPORT_SURFACE_WINDOW") << told;
		}
		// Whatever ended, the elevations are the old ones or the new ones, never a mix.
		EXPECT_TRUE(elevations() == before || elevations() == after) << told;
	}
	EXPECT_GE(ended, 4);
}

TEST_F(MemoryRoad, ASiteMapThatRunsOutOfMemoryIsNotAddedAndTheNewGoesOn)
{
	Write(Path("site.dxf"), "0\nSECTION\n2\nENTITIES\n"
							"0\nLINE\n8\nROADS\n62\n1\n10\n1.0\n20\n1.0\n30\n0.0\n11\n19.0\n21\n19.0\n31\n0.0\n"
							"0\nENDSEC\n0\nEOF\n");
	// File > New up to the drawing of the site map, chosen so.
	int made = 0; // each new model has a name of its own
	auto choose_map = [this, &made](long granted) {
		Start();
		Put(23000); // File > "&New"
		Choose_File(app, "fresh" + std::to_string(++made));
		Press_In("UNIT_SELECTION_WINDOW", "&OK");
		if (std::string(Front()->ClassName()) == "MT3D_UNITS_WINDOW")
			Press_In("MT3D_UNITS_WINDOW", "&OK");
		Press_In("USE_MAP_COORDINATES_WINDOW", "&Yes");
		return Choose_Refusing(Path("site.dxf"), granted);
	};
	auto map_shown = [this] {
		LAYER_LIST *layers = window->Drawing_Manager()->Layers();
		for (DRAWING_LAYER *layer = layers->First(); layer; layer = layers->Next())
			if (std::string(layer->Layer_Name()) == "site")
				return true;
		return false;
	};
	// The map waits for the new model, which shows it once it is made.
	auto make_model = [this] {
		auto *mesh = static_cast<MESH_DIMENSIONS_WINDOW *>(Front());
		const double values[MESH_DIMENSIONS_WINDOW::FIELDS] = {4, 0, 20, 4, 0, 20, 1, 0, 10};
		for (int i = 0; i < MESH_DIMENSIONS_WINDOW::FIELDS; ++i)
		{
			app->Focus(mesh->Count_Field(i) ? static_cast<UI_WINDOW_OBJECT *>(mesh->Count_Field(i)) : mesh->Extent_Field(i));
			app->Drain();
			app->Key('a', KIT_STATE_CTRL);
			app->Type(Gv_Format("%g", values[i]).c_str());
			app->Key(KIT_KEY_TAB);
			app->Drain();
		}
		Press_In("MESH_DIMENSIONS_WINDOW", "&OK");
	};
	const long needed = choose_map(PLENTY);
	EXPECT_FALSE(map_shown());
	ASSERT_STREQ(Front()->ClassName(), "MESH_DIMENSIONS_WINDOW");
	make_model();
	ASSERT_NE(window->Model_Domain(), nullptr);
	ASSERT_TRUE(map_shown());
	Close();
	ASSERT_GT(needed, 20);

	const std::string mine = "The site map " + Path("site.dxf") + " was not loaded: there is not enough memory.";
	int ended = 0;
	refused_in_job = 0;
	for (long granted : Refusals(needed))
	{
		const int refused_before = refused_in_job;
		choose_map(granted);
		const std::string told = "after " + std::to_string(granted) + " of " + std::to_string(needed);
		std::vector<std::string> warnings = Take_Warnings(app);
		if (refused_in_job != refused_before && warnings == std::vector<std::string>{mine})
		{
			// The map is not there and the New goes on to the mesh.
			++ended;
			ASSERT_STREQ(Front()->ClassName(), "MESH_DIMENSIONS_WINDOW") << told;
			make_model();
			EXPECT_NE(window->Model_Domain(), nullptr) << told;
			EXPECT_FALSE(map_shown()) << told;
		}
		Close();
	}
	EXPECT_GE(ended, 4);
}

} // namespace
