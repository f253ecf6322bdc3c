// Memory that runs out while a project is opened or saved, under the program's own memory
// handler: the open or save ends saying so, the program goes on with no project half read,
// and every file of the project is whole.
#include "roadtest.h"

#include "core/filestamp.h"

#include "core/ordered.h"
#include "shell/dataset.h"
#include "tests/core/alloclimit.h"
#include "widgets/helpsys.h"
#include "widgets/mwevents.h"
#include "graphics/draw_man.h"
#include "grid/grid_edi.h"

#include <algorithm>
#include <functional>
#include <map>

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
	}
	void TearDown() override
	{
		std::set_new_handler(nullptr);
		RoadTest::TearDown();
		UI_WINDOW_OBJECT::errorSystem = nullptr;
	}
	// Every file of the project's data set, by name.
	std::map<std::string, std::string> Files()
	{
		std::map<std::string, std::string> files;
		for (const std::string &name : Dataset_Files(Path("site.gvf")))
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
		std::set_new_handler(nullptr);
		return used;
	}
	// The project opened from the recent list so.
	long Open_Refusing(long granted)
	{
		Start();
		return Put_Refusing(RECENT_FIRST, granted);
	}
	// The first allocations, then a spread through all `needed`.
	static std::vector<long> Refusals(long needed)
	{
		std::vector<long> refusals = {0, 1, 2, 3, 5, 8};
		for (long granted = 13; granted < needed; granted += std::max(1L, needed / STEPS))
			refusals.push_back(granted);
		return refusals;
	}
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

TEST_F(MemoryRoad, ASaveThatRunsOutOfMemoryKeepsEveryFileWholeAndTheModelOpen)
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

	int ended = 0;
	refused_in_job = 0;
	for (long granted : Refusals(needed))
	{
		// Put back as the program itself last had them: no question of files changed on disk.
		std::vector<std::string> put_back;
		for (const auto &[name, text] : before)
		{
			Write(Path(name.c_str()), text);
			put_back.push_back(Path(name.c_str()));
		}
		Gv_Project_Stamps().Accept(put_back);
		const int refused_before = refused_in_job;
		const size_t boxes = app->Modal_Texts().size();
		Put_Refusing(10206, granted);
		const std::string told = "after " + std::to_string(granted) + " of " + std::to_string(needed);
		std::vector<std::string> warnings = Take_Warnings(app);
		if (refused_in_job == refused_before)
			continue;
		// The save ended, saying so (a file's own writer, or the project file's, names its
		// file); no file is cut or mixed, and the model is still open.
		std::vector<std::string> texts = app->Modal_Texts();
		texts.erase(texts.begin(), texts.begin() + static_cast<long>(boxes));
		texts.insert(texts.end(), warnings.begin(), warnings.end());
		ASSERT_FALSE(texts.empty()) << told;
		for (std::string &text : texts)
			std::replace(text.begin(), text.end(), '\n', ' ');
		const std::string mine = "The project " + Path("site.gvf") +
			" was not saved whole: there is not enough memory. Each of its files is whole, the one before or the new "
			"one; the model is still open, to be saved again.";
		ended += std::count(texts.begin(), texts.end(), mine) > 0;
		for (const auto &[name, text] : Files())
			EXPECT_TRUE((before.count(name) && text == before.at(name)) || (after.count(name) && text == after.at(name)))
				<< told << " " << name;
		for (const std::filesystem::directory_entry &entry : std::filesystem::directory_iterator(folder))
			EXPECT_EQ(entry.path().string().find(".new~"), std::string::npos) << told << " " << entry.path();
		ASSERT_NE(window->Model_Domain(), nullptr) << told;
		EXPECT_EQ(window->Model_Domain()->Cell(1, 2, 1)->k_zone, 2) << told;
	}
	EXPECT_GE(ended, 4);
	// With memory enough, the same save is whole.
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
	Close();
	const std::map<std::string, std::string> before = Files();
	ASSERT_TRUE(before.count("site.gvg") && before.count("site.gvb"));
	ASSERT_GT(needed, 100);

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
			if (nothing)
				EXPECT_TRUE(Dataset_Files(Path("copy.gvf")).empty()) << told;
			if (nothing || whole)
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
					fresh + " was not made: there is not enough memory. Nothing was written under its name; no project "
							"is open.");
			const int whole = std::count(texts.begin(), texts.end(),
				fresh + " could not be opened: there is not enough memory. Its files were written whole; no project is "
						"open.");
			if (nothing)
				EXPECT_TRUE(Dataset_Files(Path("fresh.gvf")).empty()) << told;
			if (nothing || whole)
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
