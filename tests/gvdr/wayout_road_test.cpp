// Every way out of a mode, a project or the program asks before work that is not on disk is
// dropped, through the real main window under a window manager: the window manager's close
// in each input mode with an edit made there, e&Xit, Open, New and a recent project with work
// left, and a New given up at each of its windows. The question is the module's own, with
// Yes, No and Cancel: Cancel keeps the program, the mode, the open dialog and the edit; Yes
// saves and goes on only once the save succeeded; No goes on without saving.
#include "wayout.h"

namespace {

// The window manager's close in each input mode after an edit: the question is the mode's
// own; Cancel keeps the program, the mode, the dialog open and the edit; Yes saves the edit
// and ends the program; No ends it with the files as they were.
TEST_F(WaysOutRoad, TheWindowManagersCloseAsksInEveryInputModeAndEachAnswerDoesWhatItSays)
{
	For_Each_Mode_Edit([this](const MODE_EDIT &c, const std::map<std::string, std::string> &saved) {
		const std::map<std::string, std::string> before = Site_Files();

		std::vector<std::string> asked = Answering(DLG_CANCEL, [this] { Window_Manager_Close(); });
		ASSERT_EQ(asked.size(), 1u) << ::testing::PrintToString(asked);
		EXPECT_NE(asked[0].find(std::string("SAVE_FILE_WINDOW: Save File|") + c.question + "|&Yes|&No|Cancel|"),
			std::string::npos)
			<< asked[0];
		EXPECT_FALSE(Ended());
		EXPECT_TRUE(app->windowManager->Is_Shown(window));
		EXPECT_EQ(window->Current_Mode(), c.mode);
		EXPECT_TRUE(c.edited(*this));
		if (c.open_dialog)
		{
			EXPECT_NE(Shown(c.open_dialog), nullptr);
		}
		EXPECT_EQ(Site_Files(), before);

		asked = Answering(DLG_YES, [this] { Window_Manager_Close(); });
		EXPECT_EQ(asked.size(), 1u) << ::testing::PrintToString(asked);
		EXPECT_TRUE(Ended());
		EXPECT_NE(Site_Files()[c.file], before.count(c.file) ? before.at(c.file) : std::string());
		Close();

		// Made again and closed with No: the files stay as they were.
		Edit_In_Mode(c, saved);
		asked = Answering(DLG_NO, [this] { Window_Manager_Close(); });
		EXPECT_EQ(asked.size(), 1u) << ::testing::PrintToString(asked);
		EXPECT_TRUE(Ended());
		Expect_Files_As(saved);
		Close();
	});
}

// Leaving a mode asks the same question: Cancel keeps the mode and the edit, Yes goes on only
// once the save succeeded (a grid file nobody may write keeps the program in the mode, the
// work unsaved, and the question is asked again), No leaves the files as they were.
TEST_F(WaysOutRoad, LeavingAModeAsksAndGoesOnOnlyAfterASaveThatSucceeded)
{
	Make_Saved_Site();
	const std::map<std::string, std::string> saved = Site_Files();
	Start(Path("site.gvf"));
	Enter(GRID_MODE, 1);
	Press("Edit Columns");
	Click_Map(Grid(), 5, 5);
	ASSERT_EQ(window->Model_Domain()->Columns(), 5);

	Choose_Menu(app, window->Menu_Bar(), {"&File", "&Main Menu"});
	ASSERT_NE(Shown("SAVE_FILE_WINDOW"), nullptr);
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(Shown("SAVE_FILE_WINDOW"), "Save grid data before exiting?"), nullptr);
	Press_In("SAVE_FILE_WINDOW", "Cancel");
	EXPECT_EQ(window->Current_Mode(), 1);
	EXPECT_EQ(window->Model_Domain()->Columns(), 5);
	EXPECT_TRUE(Grid()->Unsaved());
	// Escape is Cancel too, on the way to another mode.
	Put(10071); // "&Wells"
	ASSERT_NE(Shown("SAVE_FILE_WINDOW"), nullptr);
	app->Key(KIT_KEY_ESCAPE, 0, nullptr, Shown("SAVE_FILE_WINDOW"));
	app->Drain();
	EXPECT_EQ(Shown("SAVE_FILE_WINDOW"), nullptr);
	EXPECT_EQ(window->Current_Mode(), 1);
	EXPECT_EQ(Site_Files(), saved);

	// A save that fails asks again, saying why, Save As besides; Cancel stays. Its mode
	// changed by another program, the file has changed on disk: the save asks first, and each
	// time it is written over.
	fs::permissions(Path("site.gvg"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
	std::vector<std::string> asked_again;
	std::string said;
	Answer_By_Class(asked_again, [this, &said](const std::string &kind) {
		if (kind == "NOT_SAVED_WINDOW")
			said = Asked_Again();
		return kind == "CHANGED_FILES_WINDOW" ? CHANGED_FILES_WINDOW::OVERWRITE
			: kind == "NOT_SAVED_WINDOW"      ? NOT_SAVED_WINDOW::CANCEL
											  : DLG_OK;
	});
	Choose_Menu(app, window->Menu_Bar(), {"&File", "&Main Menu"});
	Press_In("SAVE_FILE_WINDOW", "&Yes");
	EXPECT_EQ(window->Current_Mode(), 1);
	EXPECT_TRUE(Grid()->Unsaved());
	EXPECT_EQ(Read(Path("site.gvg")), saved.at("site.gvg"));
	// The save's own word, in the question, names the file and why, and that nothing of the
	// project changed; no box of its own says it besides.
	EXPECT_EQ(Take_Warning_Texts(app, false), std::vector<std::string>{});
	EXPECT_NE(said.find(Path("site.gvg") + ": it is read-only"), std::string::npos) << said;
	EXPECT_NE(said.find("No file of the project was changed"), std::string::npos) << said;
	EXPECT_NE(said.find(".\nSave grid data before exiting? It could not be saved here."), std::string::npos) << said;
	std::erase_if(asked_again, [](const std::string &asked) { return asked.find("NOT_SAVED_WINDOW: ") != 0; });
	ASSERT_EQ(asked_again.size(), 1u);
	EXPECT_EQ(asked_again[0].find("NOT_SAVED_WINDOW: Save File|"), 0u) << asked_again[0];
	EXPECT_NE(asked_again[0].find("|&Yes|Save &As|&No|Cancel|"), std::string::npos) << asked_again[0];
	EXPECT_EQ(Shown("SAVE_FILE_WINDOW"), nullptr);

	// Once it can be saved, Yes saves and leaves.
	fs::permissions(Path("site.gvg"), fs::perms::owner_write, fs::perm_options::add);
	Choose_Menu(app, window->Menu_Bar(), {"&File", "&Main Menu"});
	Press_Shown("SAVE_FILE_WINDOW", "&Yes");
	EXPECT_EQ(window->Current_Mode(), 0);
	EXPECT_NE(Read(Path("site.gvg")), saved.at("site.gvg"));
	// The mode's windows went with it.
	for (UIW_WINDOW *shown : app->Windows())
		EXPECT_EQ(shown, window) << shown->ClassName();
}

// A No on the way out of a mode lets its edit go: the mode's data is read back from disk, so
// the mode entered again shows the files as they are, and neither leaving it again nor e&Xit
// finds anything to ask about; the files stay as they were.
TEST_F(WaysOutRoad, ANoOnTheWayOutOfAModeTakesItsDataBackFromDisk)
{
	For_Each_Mode_Edit([this](const MODE_EDIT &c, const std::map<std::string, std::string> &saved) {
		Choose_Menu(app, window->Menu_Bar(), {"&File", "&Main Menu"});
		UIW_WINDOW *question = Shown("SAVE_FILE_WINDOW");
		ASSERT_NE(question, nullptr);
		EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(question, c.question), nullptr);
		Press_In("SAVE_FILE_WINDOW", "&No");
		ASSERT_EQ(window->Current_Mode(), 0);

		Enter(c.item, c.mode);
		EXPECT_FALSE(c.edited(*this));
		std::vector<std::string> asked =
			Answering(DLG_CANCEL, [this] { Choose_Menu(app, window->Menu_Bar(), {"&File", "&Main Menu"}); });
		EXPECT_TRUE(asked.empty()) << ::testing::PrintToString(asked);
		EXPECT_EQ(Shown("SAVE_FILE_WINDOW"), nullptr);
		ASSERT_EQ(window->Current_Mode(), 0);
		asked = Answering(DLG_CANCEL, [this] { Choose_Menu(app, window->Menu_Bar(), {"&File", "e&Xit"}); });
		EXPECT_TRUE(asked.empty()) << ::testing::PrintToString(asked);
		EXPECT_TRUE(Ended());
		Close();
		Expect_Files_As(saved);
	});
}

// e&Xit, Open, New and a recent project with work left in the main menu: the module's
// question; Cancel keeps the project open as it was, Yes saves and goes on, No goes on and
// leaves the files as they were.
TEST_F(WaysOutRoad, ExitOpenNewAndARecentProjectAskAboutTheWorkLeft)
{
	Make_Two_Projects();
	const std::map<std::string, std::string> saved = Site_Files();
	const struct
	{
		const char *name;
		std::function<void()> go;
		std::function<bool()> gone; // the way out was taken
	} ROADS[] = {
		{"e&Xit", [this] { Choose_Menu(app, window->Menu_Bar(), {"&File", "e&Xit"}); }, [this] { return Ended(); }},
		{"&Open...",
			[this] {
				Choose_Menu(app, window->Menu_Bar(), {"&File", "&Open..."});
				Choose_File(app, Path("other.gvf"));
			},
			[this] { return std::string(window->Project_Path()) == Path("other.gvf"); }},
		{"&New", [this] { New_Model("fresh"); },
			[this] { return std::string(window->Project_Path()).find("fresh") != std::string::npos; }},
		{"a recent project",
			[this] {
				for (int slot = 1; slot <= RECENT_FILE_COUNT; ++slot)
					if (const char *entry = window->Recent_Files().Entry(slot))
						if (Path("other.gvf") == entry)
							Put(RECENT_FIRST + slot - 1);
			},
			[this] { return std::string(window->Project_Path()) == Path("other.gvf"); }},
	};
	for (const auto &road : ROADS)
		for (EVENT_TYPE answer : {DLG_CANCEL, DLG_YES, DLG_NO})
		{
			SCOPED_TRACE(std::string(road.name) + " answered " + std::to_string(answer));
			Put_Back(saved);
			for (const char *name : {"fresh.gvf", "fresh.GCS", "fresh.GVS", "fresh.gvg", "fresh.gvp", "fresh.gvb"})
				fs::remove(Path(name));
			Start(Path("site.gvf"));
			Leave_Work();
			const std::string title = window->Title_Text();
			std::vector<std::string> asked = Answering(answer, road.go);
			ASSERT_EQ(asked.size(), 1u) << ::testing::PrintToString(asked);
			EXPECT_NE(asked[0].find("Save property data before exiting?|&Yes|&No|Cancel|"), std::string::npos)
				<< asked[0];
			if (answer == DLG_CANCEL)
			{
				EXPECT_FALSE(road.gone());
				EXPECT_FALSE(Ended());
				EXPECT_STREQ(window->Project_Path(), Path("site.gvf").c_str());
				EXPECT_EQ(window->Title_Text(), title);
				EXPECT_TRUE(Work_Left());
				EXPECT_EQ(Site_Files(), saved);
				for (UIW_WINDOW *shown : app->Windows())
					if (shown != window)
						app->windowManager->Close(shown);
			}
			else
			{
				EXPECT_TRUE(road.gone());
				EXPECT_EQ(Site_Files()["site.gvp"] != saved.at("site.gvp"), answer == DLG_YES);
				// The project now open is this copy's; the site is free again.
				if (!Ended())
				{
					LOCK_HOLDER holder;
					EXPECT_TRUE(PROJECT_LOCK::Read_Holder(PROJECT_LOCK::Lock_Path(window->Project_Path()), holder));
					EXPECT_EQ(holder.process, getpid());
					EXPECT_FALSE(fs::exists(Path("site.lock")));
				}
			}
			Close();
		}
}

// File > New given up at any of its windows leaves the open project as it was: its title,
// its mode, its units, its map and the work not on disk; nothing is asked on the way.
// The status bar says what is under way: a menu item's hint (what choosing it would do) goes as
// its menu closes, the command chosen or given up. File > Open given up at its file dialog,
// the exit question does not stand over "Open existing data set".
TEST_F(WaysOutRoad, AMenuItemsHintGoesFromTheStatusBarOnceItsMenuCloses)
{
	Make_Two_Projects();
	Start(Path("site.gvf"));
	Leave_Work();
	auto status = [this] { return std::string(window->Status_Bar()->Hint_Field()->DataGet()); };
	const std::string before = status();
	ASSERT_NE(before, "Open existing data set");
	Choose_Menu(app, window->Menu_Bar(), {"&File"});
	auto *file = static_cast<UIW_POP_UP_ITEM *>(KIT_TEST_APPLICATION::Find_Text(window->Menu_Bar(), "&File"));
	UI_WINDOW_OBJECT *open = KIT_TEST_APPLICATION::Find_Text(file->Menu(), "&Open...");
	ASSERT_NE(open, nullptr);
	app->Move(open);
	app->Drain();
	EXPECT_EQ(status(), "Open existing data set");
	app->Click(open);
	app->Drain();
	const std::string dialog = Front()->ClassName();
	ASSERT_EQ(dialog.find("FILE_"), 0u) << dialog;
	Press_In(dialog.c_str(), "&Cancel");
	EXPECT_EQ(status(), before);
	// What the bar says while the exit question is up; Cancel stays.
	std::string under_question = "(not asked)";
	app->Set_Responder([&](UIW_WINDOW *question) {
		under_question = status();
		UI_EVENT given(DLG_CANCEL);
		given.Set_Target(question);
		app->eventManager->Put(given);
	});
	Window_Manager_Close();
	app->Answer_Modal(DLG_OK);
	EXPECT_EQ(under_question, before);
	EXPECT_FALSE(Ended());
	Close();
}

TEST_F(WaysOutRoad, ANewGivenUpAtAnyOfItsWindowsLeavesTheOpenProjectAsItWas)
{
	Make_Saved_Site();
	Write(Path("map.dxf"), "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nROADS\n62\n1\n10\n1.0\n20\n1.0\n30\n0.0\n11\n19.0\n21\n"
						   "19.0\n31\n0.0\n0\nENDSEC\n0\nEOF\n");
	const std::map<std::string, std::string> saved = Site_Files();
	Start(Path("site.gvf"));
	Leave_Work();
	const std::string title = window->Title_Text();
	const MODEL_UNITS units = *Ask(window, RET_MODEL_UNITS);
	MODEL_DOMAIN *domain = window->Model_Domain();
	auto to_units = [this] {
		Put(23000); // File > "&New"
		Choose_File(app, "fresh");
	};
	auto to_map_question = [&] {
		to_units();
		// Other units are chosen for the new project.
		UIW_WINDOW *choice = Front();
		ASSERT_STREQ(choice->ClassName(), "UNIT_SELECTION_WINDOW");
		Press_In("UNIT_SELECTION_WINDOW", "&OK");
		if (std::string(Front()->ClassName()) == "MT3D_UNITS_WINDOW")
			Press_In("MT3D_UNITS_WINDOW", "&OK");
	};
	const struct
	{
		const char *name;
		std::function<void()> give_up;
	} WINDOWS[] = {
		{"the file", [&] { Press_In("FILE_CHOOSER_DIALOG", "&Cancel"); }},
		{"the units",
			[&] {
				to_units();
				Press_In("UNIT_SELECTION_WINDOW", "&Cancel");
			}},
		{"the transport units",
			[&] {
				to_units();
				Press_In("UNIT_SELECTION_WINDOW", "&OK");
				Press_In("MT3D_UNITS_WINDOW", "&Cancel");
			}},
		{"the map question",
			[&] {
				to_map_question();
				KIT_TEST_APPLICATION::Say_Close_Asked(Front());
				app->Drain();
			}},
		{"the map",
			[&] {
				to_map_question();
				Press_In("USE_MAP_COORDINATES_WINDOW", "&Yes");
				Choose_File(app, Path("map.dxf"));
				Press_In("MESH_DIMENSIONS_WINDOW", "&Cancel");
			}},
		{"the mesh",
			[&] {
				to_map_question();
				Press_In("USE_MAP_COORDINATES_WINDOW", "&No");
				Press_In("MESH_DIMENSIONS_WINDOW", "&Cancel");
			}},
	};
	for (const auto &given_up : WINDOWS)
	{
		SCOPED_TRACE(given_up.name);
		if (std::string(given_up.name) == "the file")
		{
			Put(23000);
			given_up.give_up();
		}
		else
			given_up.give_up();
		EXPECT_EQ(app->Windows(), std::vector<UIW_WINDOW *>{window});
		EXPECT_TRUE(app->Modal_Texts().empty()) << ::testing::PrintToString(app->Modal_Texts());
		EXPECT_EQ(window->Model_Domain(), domain);
		EXPECT_EQ(window->Title_Text(), title);
		EXPECT_EQ(window->Current_Mode(), 0);
		EXPECT_TRUE(Work_Left());
		const MODEL_UNITS *now = Ask(window, RET_MODEL_UNITS);
		EXPECT_EQ((std::vector<int>{now->length, now->time, now->pumping_rate, now->conductivity, now->recharge,
					  now->mass, now->concentration}),
			(std::vector<int>{units.length, units.time, units.pumping_rate, units.conductivity, units.recharge,
				units.mass, units.concentration}));
		EXPECT_EQ(window->Drawing_Manager()->Get_Layer("map"), nullptr);
		EXPECT_FALSE(fs::exists(Path("fresh.gvf")));
		EXPECT_EQ(Site_Files(), saved);
	}
	// The project goes on as it was: its work is still asked about as the program ends.
	std::vector<std::string> asked = Answering(DLG_NO, [this] { Window_Manager_Close(); });
	EXPECT_EQ(asked.size(), 1u);
	EXPECT_TRUE(Ended());
}

// A file changed on disk by another program between reading and saving is not written over
// in silence: the save asks, naming it, and each answer does what it says.
TEST_F(WaysOutRoad, AFileChangedOnDiskIsNotWrittenOverWithoutTheUsersWord)
{
	Make_Saved_Site();
	const std::map<std::string, std::string> saved = Site_Files();
	// Another program's grid: the same model with a longer first layer name line at its end.
	const std::string theirs = saved.at("site.gvg") + "\n";
	const struct
	{
		const char *name;
		EVENT_TYPE answer;
	} ANSWERS[] = {{"Cancel", CHANGED_FILES_WINDOW::CANCEL}, {"Overwrite", CHANGED_FILES_WINDOW::OVERWRITE},
		{"Keep", CHANGED_FILES_WINDOW::KEEP}, {"Save As", CHANGED_FILES_WINDOW::SAVE_AS}};
	for (const auto &c : ANSWERS)
	{
		SCOPED_TRACE(c.name);
		Put_Back(saved);
		for (const char *name : {"copy.gvf", "copy.GCS", "copy.GVS", "copy.gvg", "copy.gvp", "copy.gvb", "copy.mrk"})
			fs::remove(Path(name));
		Start(Path("site.gvf"));
		Enter(GRID_MODE, 1);
		Press("Edit Columns");
		Click_Map(Grid(), 5, 5);
		ASSERT_EQ(window->Model_Domain()->Columns(), 5);
		Write(Path("site.gvg"), theirs);

		std::vector<std::string> asked = Answering(
			c.answer, [this] { Choose_Menu(app, window->Menu_Bar(), {"&File", "&Save"}); }, "CHANGED_FILES_WINDOW");
		ASSERT_FALSE(asked.empty());
		EXPECT_EQ(asked[0].find("CHANGED_FILES_WINDOW: Files Changed on Disk|"), 0u) << asked[0];
		EXPECT_NE(asked[0].find(Path("site.gvg")), std::string::npos) << asked[0];
		EXPECT_EQ(asked[0].find(Path("site.gvp")), std::string::npos) << asked[0];
		switch (c.answer)
		{
		case CHANGED_FILES_WINDOW::CANCEL:
			// Nothing is written over, nothing read again: the edit waits, unsaved.
			EXPECT_EQ(Read(Path("site.gvg")), theirs);
			EXPECT_EQ(window->Model_Domain()->Columns(), 5);
			EXPECT_TRUE(Grid()->Unsaved());
			break;
		case CHANGED_FILES_WINDOW::OVERWRITE:
			// Asked once; the grid of five columns is on disk.
			EXPECT_EQ(asked.size(), 1u) << ::testing::PrintToString(asked);
			EXPECT_NE(Read(Path("site.gvg")), theirs);
			EXPECT_EQ(Read(Path("site.gvg")).substr(0, 2), "5\n");
			EXPECT_FALSE(Grid()->Unsaved());
			break;
		case CHANGED_FILES_WINDOW::KEEP:
			// Their file stays and is read: the grid has its four columns again.
			EXPECT_EQ(Read(Path("site.gvg")), theirs);
			EXPECT_EQ(window->Model_Domain()->Columns(), 4);
			EXPECT_FALSE(Grid()->Unsaved());
			break;
		default:
		{
			// Save As opens; the project goes on under the new name in its mode, and their
			// file stays.
			ASSERT_STREQ(Front()->ClassName(), "FILE_CHOOSER_DIALOG");
			Choose_File(app, "copy");
			EXPECT_EQ(Read(Path("site.gvg")), theirs);
			EXPECT_STREQ(window->Project_Path(), Path("copy.gvf").c_str());
			EXPECT_NE(std::string(window->Title_Text()).find(Path("copy.gvf")), std::string::npos);
			EXPECT_EQ(window->Current_Mode(), 1);
			EXPECT_EQ(Read(Path("copy.gvg")).substr(0, 2), "5\n");
			LOCK_HOLDER holder;
			ASSERT_TRUE(PROJECT_LOCK::Read_Holder(Path("copy.lock"), holder));
			EXPECT_EQ(holder.process, getpid());
			EXPECT_FALSE(fs::exists(Path("site.lock")));
			break;
		}
		}
		std::vector<std::string> left = Answering(DLG_NO, [this] { Window_Manager_Close(); });
		Close();
	}
}

// A project another copy holds is opened read-only, or not at all: nothing of it is written
// (a save, a Yes on leaving a mode, a run say so), and Save As takes it under a name of this
// copy's own. New and Save As do not take a name another copy holds.
TEST_F(WaysOutRoad, AnotherCopysProjectOpensReadOnlyOrNotAtAll)
{
	Make_Two_Projects();
	const std::map<std::string, std::string> saved = Site_Files();
	PROJECT_LOCK other_copy; // another copy of the program, as far as the lock can tell
	ASSERT_EQ(other_copy.Take(Path("site.gvf")), PROJECT_LOCK::TAKEN);
	const std::string notice = Path("site.gvf") + " is open in another copy of Gravelon (process " +
		std::to_string(getpid()) + " on " + PROJECT_LOCK::Host_Name() + " since ";

	// Not at all: no project is open.
	Start();
	std::vector<std::string> asked =
		Answering(DLG_NO, [this] { Put(RECENT_FIRST + 1); }, "ZAF_MESSAGE_WINDOW"); // the site, second in the list
	ASSERT_EQ(asked.size(), 1u);
	std::replace(asked[0].begin(), asked[0].end(), '|', ' ');
	EXPECT_NE(asked[0].find(notice), std::string::npos) << asked[0];
	EXPECT_EQ(window->Model_Domain(), nullptr);
	EXPECT_STREQ(window->Project_Path(), "");
	EXPECT_STREQ(window->Title_Text(), "Gravelon");

	// Read-only: it says so in its title, and nothing of it is written.
	asked = Answering(
		DLG_YES,
		[this] {
			Choose_Menu(app, window->Menu_Bar(), {"&File", "&Open..."});
			Choose_File(app, Path("site.gvf"));
		},
		"ZAF_MESSAGE_WINDOW");
	ASSERT_EQ(asked.size(), 1u);
	ASSERT_NE(window->Model_Domain(), nullptr);
	EXPECT_EQ(std::string(window->Title_Text()), "Gravelon - [ " + Path("site.gvf") + " ] (read-only)");
	Enter(GRID_MODE, 1);
	Press("Edit Columns");
	Click_Map(Grid(), 5, 5);
	Choose_Menu(app, window->Menu_Bar(), {"&File", "&Save"});
	const std::string refused = Path("site.gvf") +
		" is open read-only (another copy of Gravelon holds it): nothing of it is written by saving. Save As saves the "
		"model under another name.";
	EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{refused});
	// Asked again, saying so first, with Save As: No leaves the mode.
	std::string said_again;
	asked.clear();
	Answer_By_Class(asked, [this, &said_again](const std::string &kind) -> EVENT_TYPE {
		if (kind != "NOT_SAVED_WINDOW")
			return DLG_OK;
		said_again = Asked_Again();
		return NOT_SAVED_WINDOW::LEAVE;
	});
	Choose_Menu(app, window->Menu_Bar(), {"&File", "&Main Menu"});
	Press_In("SAVE_FILE_WINDOW", "&Yes");
	app->Answer_Modal(DLG_OK);
	EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{});
	ASSERT_EQ(asked.size(), 1u) << ::testing::PrintToString(asked);
	EXPECT_EQ(said_again.find(refused + "\nSave grid data before exiting?"), 0u) << said_again;
	EXPECT_NE(asked[0].find("|Save &As|&No|Cancel|"), std::string::npos) << asked[0];
	ASSERT_EQ(window->Current_Mode(), 0);
	Put(10420); // "&Run"
	EXPECT_EQ(Take_All_Warnings(app),
		std::vector<std::string>{Path("site.gvf") + " is open read-only (another copy of Gravelon holds it): nothing "
											  "of it is written by translating or running it. Save As saves the "
											  "model under another name."});
	EXPECT_EQ(window->Current_Mode(), 0);
	EXPECT_EQ(Site_Files(), saved);

	// New and Save As do not take a name another copy holds, nor delete its files.
	PROJECT_LOCK third_copy;
	ASSERT_EQ(third_copy.Take(Path("other.gvf")), PROJECT_LOCK::TAKEN);
	const std::string other_grid = Read(Path("other.gvg"));
	const std::string held_other = Path("other.gvf") + " is open in another copy of Gravelon (process ";
	for (EVENT_TYPE item : {NEW_ITEM, SAVE_AS_ITEM})
	{
		SCOPED_TRACE(item);
		Put(item);
		Choose_File(app, Path("other.gvf"));
		Press_In("FILE_EXISTS_DIALOG", "&Yes");
		std::vector<std::string> said = Take_All_Warnings(app);
		ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
		EXPECT_EQ(said[0].find(held_other), 0u) << said[0];
		for (UIW_WINDOW *shown : app->Windows())
			EXPECT_EQ(shown, window) << shown->ClassName();
		EXPECT_STREQ(window->Project_Path(), Path("site.gvf").c_str());
		EXPECT_EQ(Read(Path("other.gvg")), other_grid);
	}

	// Save As under a free name: the project is this copy's, and no longer read-only.
	Put(SAVE_AS_ITEM);
	Choose_File(app, Path("mine.gvf"));
	ASSERT_STREQ(window->Project_Path(), Path("mine.gvf").c_str());
	EXPECT_EQ(std::string(window->Title_Text()), "Gravelon - [ " + Path("mine.gvf") + " ]");
	LOCK_HOLDER holder;
	ASSERT_TRUE(PROJECT_LOCK::Read_Holder(Path("mine.lock"), holder));
	EXPECT_EQ(holder.process, getpid());
	Enter(GRID_MODE, 1);
	Choose_Menu(app, window->Menu_Bar(), {"&File", "&Save"});
	EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{});
	EXPECT_EQ(Site_Files(), saved);
}

// Every state a project can be in can be left, and its work kept: a held project (a flag of
// its grid damaged), a read-only copy, a project with an edit whose files are read-only, its
// folder removed, its folder moved (to a name with a blank); by File > e&Xit and by the close
// box, each question answered No or Cancel, and the removed folder's Save As to another
// folder. The program ends, stays, or writes the whole project there, as answered, with no
// box between; nothing of the held or read-only project changes.
TEST_F(WaysOutRoad, EveryStateOfAProjectCanBeLeftOrItsWorkKept)
{
	Make_Site_In_Its_Folder();
	const std::map<std::string, std::string> saved = Files_In(Path("proj"));
	std::string damaged_grid = saved.at("site.gvg");
	const size_t flags = damaged_grid.find("\n1 1 1 1 \n");
	ASSERT_NE(flags, std::string::npos) << damaged_grid;
	damaged_grid[flags + 1] = 'x';
	const auto read_only = [this] {
		for (const auto &entry : fs::directory_iterator(Path("proj")))
			fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
	};
	const std::string removed_said = "The project's folder " + Path("proj") +
		" no longer exists (or was moved). Nothing of the project can be saved there. Save it in another folder "
		"(Save As), or leave it without saving (No)?";
	const struct
	{
		const char *name;
		std::function<void()> before_open;
		std::function<void()> after_open;
		const char *question;    // the class of the question on the way out; none: it just ends
		std::string said;        // the question's words (blanks aside)
		std::function<void()> after_cancel; // put right before the program is left at last
	} STATES[] = {
		{"held", [&] { Write(Path("proj/site.gvg"), damaged_grid); }, nullptr, nullptr, "", nullptr},
		{"read-only copy", read_only, nullptr, nullptr, "", nullptr},
		{"read-only copy with an edit", read_only,
			[this] {
				window->Model_Domain()->Cell(1, 2, 1)->k_zone = 2;
				window->Slot(KIND_GRID)->Set_Modified(1);
			},
			"SAVE_FILE_WINDOW", "Save grid data before exiting?", nullptr},
		{"folder removed", nullptr, [this] { fs::remove_all(Path("proj")); }, "NOT_SAVED_WINDOW", removed_said,
			nullptr},
		{"folder moved", nullptr, [this] { fs::rename(Path("proj"), Path("proj moved")); }, "NOT_SAVED_WINDOW",
			removed_said, [this] { fs::rename(Path("proj moved"), Path("proj")); }},
	};
	const struct
	{
		const char *name;
		std::function<void()> leave;
	} WAYS[] = {
		{"e&Xit", [this] { Choose_Menu(app, window->Menu_Bar(), {"&File", "e&Xit"}); }},
		{"close box", [this] { Window_Manager_Close(); }},
	};
	const auto unbroken = [](std::string text) {
		std::erase(text, '|');
		std::erase(text, ' ');
		return text;
	};
	for (const auto &state : STATES)
		for (const auto &way : WAYS)
			for (EVENT_TYPE answer : {DLG_CANCEL, DLG_NO})
			{
				SCOPED_TRACE(std::string(state.name) + ", " + way.name + ", " + (answer == DLG_NO ? "No" : "Cancel"));
				fs::remove_all(Path("proj"));
				fs::remove_all(Path("proj moved"));
				fs::create_directories(Path("proj"));
				for (const auto &[name, text] : saved)
					Write(Path(("proj/" + name).c_str()), text);
				if (state.before_open)
					state.before_open();
				const std::map<std::string, std::string> before = Files_In(Path("proj"));
				Start(Path("proj/site.gvf"));
				ASSERT_NE(window->Model_Domain(), nullptr);
				Take_All_Warnings(app); // what opening the held project said
				if (state.after_open)
					state.after_open();
				const EVENT_TYPE given = std::string(state.question ? state.question : "") == "NOT_SAVED_WINDOW"
					? (answer == DLG_NO ? NOT_SAVED_WINDOW::LEAVE : NOT_SAVED_WINDOW::CANCEL)
					: answer;
				std::vector<std::string> asked =
					Answering(given, way.leave, state.question ? state.question : "SAVE_FILE_WINDOW");
				const bool ended = Ended();
				// The question (if any), and no box besides it.
				EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{});
				if (!state.question)
				{
					EXPECT_TRUE(asked.empty()) << ::testing::PrintToString(asked);
					EXPECT_TRUE(ended);
				}
				else
				{
					ASSERT_EQ(asked.size(), 1u) << ::testing::PrintToString(asked);
					EXPECT_EQ(asked[0].find(std::string(state.question) + ": "), 0u) << asked[0];
					EXPECT_NE(unbroken(asked[0]).find(unbroken(state.said)), std::string::npos) << asked[0];
					EXPECT_EQ(ended, answer == DLG_NO);
				}
				if (!ended)
				{
					// Stayed: the project as it was, which is left once its folder is back.
					EXPECT_TRUE(app->windowManager->Is_Shown(window));
					EXPECT_STREQ(window->Project_Path(), Path("proj/site.gvf").c_str());
					if (state.after_cancel)
						state.after_cancel();
					asked = state.after_cancel ? Answering(DLG_NO, way.leave)
											   : Answering(given == DLG_CANCEL ? DLG_NO : NOT_SAVED_WINDOW::LEAVE,
													 way.leave, state.question);
					EXPECT_TRUE(Ended()) << ::testing::PrintToString(asked);
				}
				Close();
				if (state.after_cancel && fs::exists(Path("proj moved")))
					state.after_cancel();
				// Nothing written: the files as they were, or no folder at all.
				if (std::string(state.name) == "folder removed")
					EXPECT_FALSE(fs::exists(Path("proj")));
				else
					EXPECT_EQ(Files_In(Path("proj")), before);
			}

	// The removed folder's Save As: the whole project from memory, in a folder of the user's,
	// and then the program ends.
	fs::remove_all(Path("proj"));
	fs::create_directories(Path("proj"));
	for (const auto &[name, text] : saved)
		Write(Path(("proj/" + name).c_str()), text);
	fs::create_directories(Path("kept"));
	Start(Path("proj/site.gvf"));
	fs::remove_all(Path("proj"));
	std::vector<std::string> asked =
		Answering(NOT_SAVED_WINDOW::SAVE_AS, [this] { Window_Manager_Close(); }, "NOT_SAVED_WINDOW");
	ASSERT_EQ(asked.size(), 1u) << ::testing::PrintToString(asked);
	EXPECT_FALSE(Ended());
	ASSERT_STREQ(Front()->ClassName(), "FILE_CHOOSER_DIALOG");
	Choose_File(app, Path("kept/copy.gvf"));
	std::vector<std::string> told = Take_All_Warnings(app);
	ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
	EXPECT_EQ(told[0].find("The project " + Path("proj/site.gvf") + " was saved as " + Path("kept/copy.gvf") +
				  " from memory: its folder " + Path("proj") + " no longer exists (or was moved)."),
		0u)
		<< told[0];
	EXPECT_STREQ(window->Project_Path(), Path("kept/copy.gvf").c_str());
	EXPECT_TRUE(Ended());
	EXPECT_FALSE(fs::exists(Path("proj")));
	// Every file of the model, as a save writes it.
	const std::map<std::string, std::string> kept = Files_In(Path("kept"));
	for (const auto &[name, text] : saved)
	{
		const std::string copy = "copy" + name.substr(4);
		ASSERT_TRUE(kept.count(copy)) << copy;
		EXPECT_EQ(kept.at(copy), text) << copy;
	}
	Close();
}

// An Open, a New, an import or a Save As that fails or is refused (a project file that
// cannot be read, a project another copy holds and not opened, a name the engines cannot
// take, a file of the new project that cannot be written, a data set refused once the work
// was let go) leaves the open project open: its title, its mode and its work not on disk as
// they were (the work let go at the question stays, still unsaved, and is asked about again
// on the way out), nothing written. (Given up at one of its windows: a New above, an import
// in SurfaceRoad.)
TEST_F(WaysOutRoad, AnOpenNewOrSaveAsThatFailsLeavesTheOpenProjectAsItWas)
{
	Install_Translate_Services();
	Make_Two_Projects();
	Write(Path("broken.gvf"), "not a project\n");
	// In the place of a grid file of the new projects, a folder.
	fs::create_directories(Path("fresh.gvg"));
	fs::create_directories(Path("new.gvg"));
	PROJECT_LOCK other_copy; // another copy of the program, as far as the lock can tell
	ASSERT_EQ(other_copy.Take(Path("other.gvf")), PROJECT_LOCK::TAKEN);
	const std::map<std::string, std::string> saved = Site_Files();
	const std::string blank = Path("my site.gvf");
	const std::string refused = "the project's file name \"my site\" holds a blank, and MODFLOW reads the names of "
								"modflow.in up to the first blank. Save the project under a name without blanks (File > "
								"Save As); its folder may keep them.";
	// File > Open of a file, the questions answered No (the work, opening it read-only).
	auto open = [this](const char *name) {
		return [this, name] {
			app->Set_Responder([this](UIW_WINDOW *question) {
				const bool no = std::string(question->ClassName()) == "SAVE_FILE_WINDOW" ||
					std::string(question->Title_Text()) == "Open";
				UI_EVENT given(no ? DLG_NO : DLG_OK);
				given.Set_Target(question);
				app->eventManager->Put(given);
			});
			Choose_Menu(app, window->Menu_Bar(), {"&File", "&Open..."});
			Choose_File(app, Path(name));
		};
	};
	// The MODFLOW import into "new" up to the significant digits, `meanwhile` after its check.
	auto import = [this](const std::function<void()> &meanwhile) {
		Start_MODFLOW_Import(Path("model.bas").c_str(), Path("new").c_str(), meanwhile);
		if (Front() && std::string(Front()->ClassName()) == "IMPORT_ELEVATIONS_WINDOW")
			Press_In("IMPORT_ELEVATIONS_WINDOW", "&OK");
	};
	const struct
	{
		const char *name;
		std::function<void()> go;
		std::string said; // how the one message told starts; "" when nothing is told
	} CASES[] = {
		{"Open of a file that is no project", open("broken.gvf"), "Project file " + Path("broken.gvf") + ": "},
		{"Open of a project another copy holds, not opened", open("other.gvf"), ""},
		{"New under a name the engines cannot take",
			[&] {
				Put(NEW_ITEM);
				Choose_File(app, blank);
			},
			"The new project was not made: " + refused},
		{"Save As under a name the engines cannot take",
			[&] {
				Put(SAVE_AS_ITEM);
				Choose_File(app, blank);
			},
			"Nothing was saved: " + refused},
		{"New whose grid file cannot be written", [this] { New_Model("fresh"); },
			"The new project " + Path("fresh.gvf") + " was not made: " + Path("fresh.gvg") + ": it is not a file"},
		{"MODFLOW import whose grid file cannot be written",
			[&] {
				import(nullptr);
				Press_In("SIGNIFICANT_DIGITS_DIALOG", "&OK");
			},
			"Error!  \"The grid file " + Path("new.gvg") + " cannot be written: it is not a file\"  [file " +
				Path("new.gvf") + "] The open project stays as it was."},
		{"MODFLOW import whose data set is refused after its check",
			[&] { import([this] { Write(Path("model.bcf"), "damaged\n"); }); }, "Error!  \"model.bcf, line 1, "},
	};
	for (const auto &c : CASES)
	{
		SCOPED_TRACE(c.name);
		Write_Two_Layer_Data_Set();
		Start(Path("site.gvf"));
		Leave_Work();
		const std::string title = window->Title_Text();
		MODEL_DOMAIN *domain = window->Model_Domain();
		std::vector<std::string> asked = Answering(DLG_NO, c.go);
		std::vector<std::string> told = Take_All_Warnings(app);
		if (c.said.empty())
			EXPECT_EQ(told, std::vector<std::string>{});
		else
		{
			ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
			EXPECT_EQ(told[0].find(c.said), 0u) << told[0];
		}
		for (UIW_WINDOW *shown : app->Windows())
			EXPECT_EQ(shown, window) << shown->ClassName();
		EXPECT_EQ(window->Model_Domain(), domain);
		EXPECT_STREQ(window->Project_Path(), Path("site.gvf").c_str());
		EXPECT_EQ(window->Title_Text(), title);
		EXPECT_EQ(window->Current_Mode(), 0);
		EXPECT_TRUE(Work_Left());
		EXPECT_EQ(Site_Files(), saved);
		EXPECT_FALSE(fs::exists(blank));
		for (const char *made : {"fresh.gvf", "new.gvf"})
		{
			EXPECT_EQ(Dataset_Files(Path(made)), std::vector<std::string>{});
			EXPECT_FALSE(fs::exists(PROJECT_LOCK::Lock_Path(Path(made))));
		}
		// The project is still this copy's, and its work is asked about on the way out.
		LOCK_HOLDER holder;
		EXPECT_TRUE(PROJECT_LOCK::Read_Holder(Path("site.lock"), holder));
		EXPECT_EQ(holder.process, getpid());
		asked = Answering(DLG_NO, [this] { Window_Manager_Close(); });
		EXPECT_EQ(asked.size(), 1u) << ::testing::PrintToString(asked);
		EXPECT_TRUE(Ended());
		Close();
	}
	Set_Module_Maker(KIND_RUN, nullptr);
	Set_Dispatch_Window_Maker(NUMERIC_ENGINES_MAKER, nullptr);
	Set_Project_Name_Check(nullptr);
}

// A new project has not been run, whatever the project open before it had: its project file
// says neither that its model was run nor that a run of it was left.
TEST_F(WaysOutRoad, ANewProjectIsNotRunWhateverTheProjectBeforeIt)
{
	Make_Saved_Site();
	PROJECT_FILE record;
	ASSERT_TRUE(record.Read(Path("site.gvf")));
	record.model_run = 1;
	record.run_left = 1;
	ASSERT_TRUE(record.Write(Path("site.gvf")));
	Start(Path("site.gvf"));
	New_Model("fresh");
	ASSERT_STREQ(window->Project_Path(), Path("fresh.gvf").c_str());
	Close();
	PROJECT_FILE made;
	ASSERT_TRUE(made.Read(Path("fresh.gvf")));
	EXPECT_EQ(made.model_run, 0);
	EXPECT_EQ(made.run_left, 0);
}

// A save refused a file another program changed, and done again by Overwrite: the file is
// written, and nothing says it was not (the refused attempt's words go with it).
TEST_F(WaysOutRoad, AnOverwriteSaysNothingOfAFileItWrote)
{
	Make_Saved_Site();
	Start(Path("site.gvf"));
	Enter(10071, 2);
	Press("Add Well");
	Click_Map(Mode_Module(), 15.0, 15.0);
	Choose_Menu(app, window->Menu_Bar(), {"&File", "&Save"});
	ASSERT_TRUE(fs::exists(Path("site.gvw")));
	Take_All_Warnings(app);
	// Another well here, and another program's line at the end of the file there.
	Press("Add Well");
	Click_Map(Mode_Module(), 25.0, 15.0);
	const std::string theirs = Read(Path("site.gvw")) + "\n";
	Write(Path("site.gvw"), theirs);
	std::vector<std::string> asked = Answering(CHANGED_FILES_WINDOW::OVERWRITE,
		[this] { Choose_Menu(app, window->Menu_Bar(), {"&File", "&Save"}); }, "CHANGED_FILES_WINDOW");
	ASSERT_EQ(asked.size(), 1u) << ::testing::PrintToString(asked);
	EXPECT_NE(asked[0].find(Path("site.gvw")), std::string::npos) << asked[0];
	EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{});
	EXPECT_NE(Read(Path("site.gvw")), theirs);
	EXPECT_FALSE(Mode_Module()->Unsaved());
	Answering(DLG_NO, [this] { Window_Manager_Close(); });
	Close();
}

// A folder moved away and back unchanged: nothing of it is taken for changed on disk. A save
// while it is away says so and writes nothing; once it is back, a save asks nothing.
TEST_F(WaysOutRoad, AFolderMovedBackUnchangedIsNotTakenForChanged)
{
	Make_Site_In_Its_Folder();
	const std::map<std::string, std::string> saved = Files_In(Path("proj"));
	Start(Path("proj/site.gvf"));
	Enter(GRID_MODE, 1);
	Press("Edit Columns");
	Click_Map(Grid(), 5, 5);
	ASSERT_EQ(window->Model_Domain()->Columns(), 5);
	fs::rename(Path("proj"), Path("proj moved"));
	std::vector<std::string> asked =
		Answering(CHANGED_FILES_WINDOW::OVERWRITE, [this] { Choose_Menu(app, window->Menu_Bar(), {"&File", "&Save"}); },
			"CHANGED_FILES_WINDOW");
	EXPECT_EQ(asked, std::vector<std::string>{});
	EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{"The project's folder " + Path("proj") +
										  " no longer exists (or was moved). Nothing was saved; Save As saves the "
										  "project in another folder."});
	EXPECT_TRUE(Grid()->Unsaved());
	fs::rename(Path("proj moved"), Path("proj"));
	EXPECT_EQ(Files_In(Path("proj")), saved);
	asked = Answering(CHANGED_FILES_WINDOW::OVERWRITE, [this] { Choose_Menu(app, window->Menu_Bar(), {"&File", "&Save"}); },
		"CHANGED_FILES_WINDOW");
	EXPECT_EQ(asked, std::vector<std::string>{});
	EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{});
	EXPECT_FALSE(Grid()->Unsaved());
	EXPECT_EQ(Read(Path("proj/site.gvg")).substr(0, 2), "5\n");
	Close();
}

// The first property of an input mode, asked for as the mode is entered, and the window left
// without it (Cancel, Esc, its close box): nothing changed, so neither leaving the mode nor
// the program asks, and the files stay as they were.
TEST_F(WaysOutRoad, ADefaultWindowLeftWithoutItsValuesLeavesNothingToAskAbout)
{
	Make_Saved_Site();
	const std::map<std::string, std::string> saved = Site_Files();
	const std::function<void(UIW_WINDOW *)> cancel = [this](UIW_WINDOW *defaults) {
		app->Click(KIT_TEST_APPLICATION::Find_Text(defaults, "&Cancel"));
		app->Drain();
	};
	const std::function<void(UIW_WINDOW *)> escape = [this](UIW_WINDOW *defaults) {
		app->Key(KIT_KEY_ESCAPE, 0, nullptr, defaults);
		app->Drain();
	};
	const std::function<void(UIW_WINDOW *)> close_box = [this](UIW_WINDOW *defaults) { Close_Box(app, defaults); };
	const struct
	{
		const char *name;
		EVENT_TYPE item;
		int mode;
		const char *defaults;
		std::function<void(UIW_WINDOW *)> leave;
	} cases[] = {
		{"conductivity, Cancel", 10092, 3, "DEFAULT_PROPERTY_VALUES_WINDOW", cancel},
		{"storage, Esc", 10093, 13, "DEFAULT_PROPERTY_VALUES_WINDOW", escape},
		{"recharge, Cancel", 10605, 10, "DEFAULT_RECHARGE_WINDOW", cancel},
		{"recharge, Esc", 10605, 10, "DEFAULT_RECHARGE_WINDOW", escape},
		{"recharge, close box", 10605, 10, "DEFAULT_RECHARGE_WINDOW", close_box},
		{"evapotranspiration, Cancel", 10606, 11, "DEFAULT_ET_WINDOW", cancel},
		{"evapotranspiration, close box", 10606, 11, "DEFAULT_ET_WINDOW", close_box},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.name);
		Start(Path("site.gvf"));
		Enter(c.item, c.mode);
		UIW_WINDOW *defaults = Shown(c.defaults);
		ASSERT_NE(defaults, nullptr);
		c.leave(defaults);
		ASSERT_EQ(Shown(c.defaults), nullptr);
		EXPECT_EQ(window->Current_Mode(), c.mode);
		EXPECT_FALSE(window->Slot(KIND_PROP)->Unsaved());

		std::vector<std::string> asked =
			Answering(DLG_CANCEL, [this] { Choose_Menu(app, window->Menu_Bar(), {"&File", "&Main Menu"}); });
		EXPECT_TRUE(asked.empty()) << ::testing::PrintToString(asked);
		EXPECT_EQ(window->Current_Mode(), 0);
		// Back in the mode it asks again, and the program ends without a question.
		Enter(c.item, c.mode);
		ASSERT_NE(Shown(c.defaults), nullptr);
		c.leave(Shown(c.defaults));
		asked = Answering(DLG_CANCEL, [this] { Window_Manager_Close(); });
		EXPECT_TRUE(asked.empty()) << ::testing::PrintToString(asked);
		EXPECT_TRUE(Ended());
		Close();
		Expect_Files_As(saved);
	}
}

// The project file is written on exit, before another project is opened and before a run
// as every save writes it: one another program changed on disk is not written over without
// the user's word.
TEST_F(WaysOutRoad, AProjectFileChangedOnDiskIsAskedAboutOnExitAndBeforeAnotherIsOpened)
{
	Make_Saved_Site();
	const std::map<std::string, std::string> saved = Site_Files();
	for (const auto &[name, text] : saved)
		Write(Path(("other" + name.substr(4)).c_str()), text);
	// Another program's project file: the same record with a line more at its end.
	const std::string theirs = saved.at("site.gvf") + "\n";
	auto asked_about_it = [this](const std::vector<std::string> &asked) {
		ASSERT_FALSE(asked.empty());
		EXPECT_EQ(asked[0].find("CHANGED_FILES_WINDOW: Files Changed on Disk|"), 0u) << asked[0];
		// A long path is broken across the window's lines.
		std::string unbroken = asked[0];
		unbroken.erase(std::remove(unbroken.begin(), unbroken.end(), '|'), unbroken.end());
		EXPECT_NE(unbroken.find(Path("site.gvf")), std::string::npos) << asked[0];
	};

	// Exit: Cancel keeps the program going and their file as it is; Overwrite writes it.
	Start(Path("site.gvf"));
	Write(Path("site.gvf"), theirs);
	auto exit = [this] { Choose_Menu(app, window->Menu_Bar(), {"&File", "e&Xit"}); };
	asked_about_it(Answering(CHANGED_FILES_WINDOW::CANCEL, exit, "CHANGED_FILES_WINDOW"));
	EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{});
	EXPECT_FALSE(Ended());
	EXPECT_EQ(Read(Path("site.gvf")), theirs);
	asked_about_it(Answering(CHANGED_FILES_WINDOW::OVERWRITE, exit, "CHANGED_FILES_WINDOW"));
	EXPECT_TRUE(Ended());
	Close();
	EXPECT_EQ(Read(Path("site.gvf")), saved.at("site.gvf"));

	// Opening another project: Cancel keeps this one open, and their file as it is.
	auto open_other = [this] {
		Put(10207); // File > "&Open..."
		Choose_File(app, Path("other.gvf"));
	};
	Start(Path("site.gvf"));
	Write(Path("site.gvf"), theirs);
	asked_about_it(Answering(CHANGED_FILES_WINDOW::CANCEL, open_other, "CHANGED_FILES_WINDOW"));
	EXPECT_STREQ(window->Project_Path(), Path("site.gvf").c_str());
	EXPECT_EQ(Read(Path("site.gvf")), theirs);
	Close();

	// No: the other project opens, and their file stays as it is through the other's save and
	// its end; the other's project file is its own.
	Start(Path("site.gvf"));
	Write(Path("site.gvf"), theirs);
	Write(Path("other.gvf"), theirs);
	asked_about_it(Answering(CHANGED_FILES_WINDOW::LEAVE, open_other, "CHANGED_FILES_WINDOW"));
	ASSERT_STREQ(window->Project_Path(), Path("other.gvf").c_str());
	Put(10400); // "&Input"
	Put(10206); // "&Save"
	EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{});
	Close();
	EXPECT_EQ(Read(Path("site.gvf")), theirs);
	EXPECT_EQ(Read(Path("other.gvf")), saved.at("site.gvf"));
}

// A project file another program changed on disk, and the project saved under a new name:
// through File > Save As, and through the Save As that the changed-files window offers on
// exit and at a save in grid mode. The new project is whole, its project file the one in
// memory, and the project goes on under it; the old one's files stay as they are on disk.
TEST_F(WaysOutRoad, SaveAsOfAProjectWhoseFileChangedOnDiskWritesTheNewOneWholeAndLeavesTheOld)
{
	Make_Saved_Site();
	const std::map<std::string, std::string> saved = Site_Files();
	std::map<std::string, std::string> changed = saved;
	changed["site.gvf"] += "\n"; // another program's project file: a line more at its end
	const struct
	{
		const char *name;
		int in_mode;          // a column added in grid mode, saved there by File > Save
		const char *item;     // the menu item that saves
	} ROADS[] = {{"File > Save As", 0, "Save &As"}, {"Save As asked on exit", 0, "e&Xit"},
		{"Save As asked at a save in grid mode", 1, "&Save"}};
	for (const auto &road : ROADS)
	{
		SCOPED_TRACE(road.name);
		Put_Back(saved);
		for (const auto &entry : fs::directory_iterator(folder))
			if (entry.path().filename().string().rfind("copy.", 0) == 0)
				fs::remove(entry.path());
		Start(Path("site.gvf"));
		if (road.in_mode)
		{
			Enter(GRID_MODE, 1);
			Press("Edit Columns");
			Click_Map(Grid(), 5, 5);
			ASSERT_EQ(window->Model_Domain()->Columns(), 5);
		}
		Write(Path("site.gvf"), changed.at("site.gvf"));
		const char *item = road.item;
		std::vector<std::string> asked = Answering(
			CHANGED_FILES_WINDOW::SAVE_AS, [&] { Choose_Menu(app, window->Menu_Bar(), {"&File", item}); },
			"CHANGED_FILES_WINDOW");
		if (std::string(item) != "Save &As")
		{
			ASSERT_FALSE(asked.empty());
			EXPECT_EQ(asked[0].find("CHANGED_FILES_WINDOW: Files Changed on Disk|"), 0u) << asked[0];
			std::string unbroken = asked[0]; // a long path is broken across the window's lines
			unbroken.erase(std::remove(unbroken.begin(), unbroken.end(), '|'), unbroken.end());
			EXPECT_NE(unbroken.find(Path("site.gvf")), std::string::npos) << asked[0];
			EXPECT_FALSE(Ended());
		}
		ASSERT_STREQ(Front()->ClassName(), "FILE_CHOOSER_DIALOG");
		Choose_File(app, Path("copy.gvf"));
		EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{});

		EXPECT_STREQ(window->Project_Path(), Path("copy.gvf").c_str());
		EXPECT_EQ(window->Current_Mode(), road.in_mode);
		EXPECT_EQ(Site_Files(), changed);
		// Every file of the old project under the new name (those of the grid as it is in
		// memory), the project file from memory (not theirs).
		for (const auto &[name, text] : saved)
			if (!road.in_mode || name == "site.gvf")
				EXPECT_EQ(Read(Path(("copy" + name.substr(4)).c_str())), text) << name;
		if (road.in_mode)
			EXPECT_EQ(Read(Path("copy.gvg")).substr(0, 2), "5\n");
		LOCK_HOLDER holder;
		ASSERT_TRUE(PROJECT_LOCK::Read_Holder(Path("copy.lock"), holder));
		EXPECT_EQ(holder.process, getpid());
		// The new project is this copy's own: leaving it asks about no file changed on disk.
		std::vector<std::string> left = Answering(DLG_NO, [this] { Window_Manager_Close(); });
		for (const std::string &box : left)
			EXPECT_EQ(box.find("CHANGED_FILES_WINDOW"), std::string::npos) << box;
		EXPECT_TRUE(Ended());
		Close();
		EXPECT_EQ(Site_Files(), changed);
	}

	// Under the project's own name Save As writes its file as exit does: asked about first.
	Put_Back(saved);
	Start(Path("site.gvf"));
	Write(Path("site.gvf"), changed.at("site.gvf"));
	std::vector<std::string> asked = Answering(
		CHANGED_FILES_WINDOW::CANCEL,
		[this] {
			Choose_Menu(app, window->Menu_Bar(), {"&File", "Save &As"});
			Choose_File(app, Path("site.gvf"));
			Press_In("FILE_EXISTS_DIALOG", "&Yes");
		},
		"CHANGED_FILES_WINDOW");
	ASSERT_EQ(asked.size(), 1u) << ::testing::PrintToString(asked);
	EXPECT_EQ(asked[0].find("CHANGED_FILES_WINDOW: Files Changed on Disk|"), 0u) << asked[0];
	EXPECT_STREQ(window->Project_Path(), Path("site.gvf").c_str());
	EXPECT_EQ(Site_Files(), changed);
	Close();
}

} // namespace
