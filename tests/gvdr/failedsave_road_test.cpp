// The save on the way out of an input mode fails (its files read-only, its folder removed):
// the question asked again offers Save As, which writes the whole project with the edit in a
// folder of the user's and goes on out of the mode; and No, which drops only the edit made
// in the mode: what the project held before the mode was entered stays, also in a later
// Save As.
#include "wayout.h"

namespace {

class FailedSaveRoad : public WaysOutRoad
{
protected:
	struct MODE_CASE
	{
		const char *name;
		EVENT_TYPE item;
		int mode;
		std::function<void(FailedSaveRoad &)> before; // what the project holds before the mode
		std::function<void(FailedSaveRoad &)> edit;
		std::function<bool(FailedSaveRoad &)> had;    // what was there before the mode is there
		std::function<bool(FailedSaveRoad &)> edited; // the edit is there
	};
	int Wells()
	{
		void *wells = Ask(window, RET_WELL_OVERLAY);
		return wells ? static_cast<WELL_OVERLAY *>(wells)->Count() : -1;
	}
	void Add_Well(double x)
	{
		Press("Add Well");
		Click_Map(Mode_Module(), x, 15.0);
	}
	static std::vector<MODE_CASE> Cases()
	{
		return {
			// A well saved in an earlier visit to the mode, a second one added now.
			{"wells", 10071, 2,
				[](FailedSaveRoad &t) {
					t.Enter(10071, 2);
					t.Add_Well(15.0);
					Choose_Menu(t.app, t.window->Menu_Bar(), {"&File", "&Main Menu"});
					t.Press_Shown("SAVE_FILE_WINDOW", "&Yes");
					ASSERT_EQ(t.window->Current_Mode(), 0);
				},
				[](FailedSaveRoad &t) { t.Add_Well(25.0); }, [](FailedSaveRoad &t) { return t.Wells() >= 1; },
				[](FailedSaveRoad &t) { return t.Wells() == 2; }},
			// The saved site's conductivity zone, and a first conductivity given now.
			{"conductivity", 10092, 3, nullptr, [](FailedSaveRoad &t) { t.Give_Property_Defaults(); },
				[](FailedSaveRoad &t) { return t.window->Model_Domain()->Cell(1, 2, 1)->k_zone == 3; },
				[](FailedSaveRoad &t) { return Table_Count(t.window, RET_K_PROPERTIES) == 1; }},
			// The saved site's drain, and a river assigned now.
			{"rivers", 10601, 5, nullptr,
				[](FailedSaveRoad &t) {
					for (const MODE_EDIT &e : Mode_Edits())
						if (std::string(e.name) == "rivers")
						{
							WaysOutRoad &base = t;
							e.edit(base);
						}
				},
				[](FailedSaveRoad &t) { return t.window->Model_Domain()->Cell(0, 1, 1)->bc.type == BC_DRAIN; },
				[](FailedSaveRoad &t) {
					MODEL_DOMAIN *domain = t.window->Model_Domain();
					return domain->Cell(domain->Current_Layer(), 0, 0)->bc.type == BC_RIVER;
				}},
		};
	}
	// File > Save As into kept/copy.gvf, then the copy opened again.
	void Choose_Copy_And_Reopen()
	{
		ASSERT_STREQ(Front()->ClassName(), "FILE_CHOOSER_DIALOG");
		Choose_File(app, Path("kept/copy.gvf"));
		Take_All_Warnings(app);
		ASSERT_STREQ(window->Project_Path(), Path("kept/copy.gvf").c_str());
		std::vector<std::string> asked = Answering(DLG_NO, [this] { Window_Manager_Close(); });
		EXPECT_TRUE(asked.empty()) << ::testing::PrintToString(asked);
		Close();
		Start(Path("kept/copy.gvf"));
		EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{});
	}
};

TEST_F(FailedSaveRoad, SaveAsKeepsTheEditAndNoDropsOnlyTheEdit)
{
	const struct
	{
		const char *name;
		std::function<void()> fail;
	} FAILURES[] = {
		{"read-only files",
			[this] {
				for (const auto &entry : fs::directory_iterator(Path("proj")))
					fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
			}},
		{"folder removed", [this] { fs::remove_all(Path("proj")); }},
	};
	Make_Site_In_Its_Folder();
	const std::map<std::string, std::string> site = Files_In(Path("proj"));
	for (const MODE_CASE &c : Cases())
		for (const auto &failure : FAILURES)
			for (EVENT_TYPE answer : {NOT_SAVED_WINDOW::SAVE_AS, NOT_SAVED_WINDOW::LEAVE})
			{
				SCOPED_TRACE(std::string(c.name) + ", " + failure.name + ", " +
					(answer == NOT_SAVED_WINDOW::LEAVE ? "No" : "Save As"));
				for (const char *folder : {"proj", "kept"})
				{
					fs::remove_all(Path(folder));
					fs::create_directories(Path(folder));
				}
				for (const auto &[name, text] : site)
					Write(Path(("proj/" + name).c_str()), text);
				Start(Path("proj/site.gvf"));
				if (c.before)
					c.before(*this);
				Enter(c.item, c.mode);
				c.edit(*this);
				ASSERT_TRUE(c.edited(*this));
				failure.fail();

				// Yes fails and says why (files made read-only are changed on disk: written over);
				// the question comes back with Save As.
				std::vector<std::string> asked;
				Answer_By_Class(asked, [answer](const std::string &kind) {
					return kind == "NOT_SAVED_WINDOW" ? answer
						: kind == "CHANGED_FILES_WINDOW" ? CHANGED_FILES_WINDOW::OVERWRITE
														 : DLG_OK;
				});
				Choose_Menu(app, window->Menu_Bar(), {"&File", "&Main Menu"});
				Press_Shown("SAVE_FILE_WINDOW", "&Yes");
				ASSERT_FALSE(asked.empty());
				EXPECT_EQ(asked.back().find("NOT_SAVED_WINDOW: Save File|"), 0u) << asked.back();
				EXPECT_NE(asked.back().find("|Save &As|&No|Cancel|"), std::string::npos) << asked.back();
				Take_All_Warnings(app);
				if (answer == NOT_SAVED_WINDOW::SAVE_AS)
				{
					// The whole project with the edit, and the way out goes on.
					ASSERT_NO_FATAL_FAILURE(Choose_Copy_And_Reopen());
					for (const char *model_file : {"copy.gvf", "copy.gvg", "copy.gvp", "copy.gvb"})
						EXPECT_TRUE(fs::exists(Path(("kept/" + std::string(model_file)).c_str()))) << model_file;
					EXPECT_TRUE(c.had(*this));
					EXPECT_TRUE(c.edited(*this));
				}
				else
				{
					EXPECT_EQ(window->Current_Mode(), 0);
					EXPECT_TRUE(c.had(*this));
					EXPECT_FALSE(c.edited(*this));
					// A later Save As holds what was there before, without the edit.
					Choose_Menu(app, window->Menu_Bar(), {"&File", "Save &As"});
					ASSERT_NO_FATAL_FAILURE(Choose_Copy_And_Reopen());
					EXPECT_TRUE(c.had(*this));
					EXPECT_FALSE(c.edited(*this));
				}
				Answering(DLG_NO, [this] { Window_Manager_Close(); });
				Close();
			}
}

} // namespace
