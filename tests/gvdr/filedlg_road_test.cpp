// The file dialogs of the File menu through the real main window: while one is up, the menus
// of the main window do not act (another mode, or another dialog that would take it over),
// and its OK does what it was opened for.
#include "roadtest.h"

#include "shell/modenum.h"
#include "kit/uiw_list.h"
#include "widgets/filesel.h"

#include <algorithm>

namespace {

class FileDialogRoad : public RoadTest
{
};

TEST_F(FileDialogRoad, WhileAFileDialogIsUpTheMenusDoNotActAndItsOkDoesItsWork)
{
	Make_Saved_Site();
	Start();
	Make_Model("other", {2, 0, 20, 2, 0, 20, 1, 0, 10});
	Close();
	const struct
	{
		std::vector<const char *> item;
		const char *title;
		const char *chosen;
		std::string opened; // the project open after the OK
	} DIALOGS[] = {
		{{"&File", "&Open..."}, "Open Gravelon file", "other.gvf", Path("other.gvf")},
		{{"&File", "Save &As"}, "Save File As", "copy.gvf", Path("copy.gvf")},
		{{"&File", "&Import", "&MODFLOW"}, "Import MODFLOW dataset", nullptr, Path("site.gvf")},
	};
	for (const auto &dialog : DIALOGS)
	{
		SCOPED_TRACE(dialog.title);
		Start(Path("site.gvf"));
		ASSERT_STREQ(window->Project_Path(), Path("site.gvf").c_str());
		Choose_Menu(app, window->Menu_Bar(), dialog.item);
		UIW_WINDOW *asking = Front();
		ASSERT_EQ(KIT_TEST_APPLICATION::Texts(asking)[0], dialog.title);
		// Input mode, and the import that shares the dialog: neither acts; the dialog stays
		// in front, as it was asked.
		for (const std::vector<const char *> &meddling :
			{std::vector<const char *>{"&Input"}, std::vector<const char *>{"&File", "&Import", "&Levanto"}})
		{
			Choose_Menu(app, window->Menu_Bar(), meddling);
			EXPECT_EQ(Front(), asking);
			EXPECT_EQ(KIT_TEST_APPLICATION::Texts(Front())[0], dialog.title);
			EXPECT_EQ(window->Current_Mode(), MODE_MAIN_MENU);
		}
		if (dialog.chosen)
			Choose_File(app, Path(dialog.chosen));
		else
			Press_In(Front()->ClassName(), "&Cancel");
		EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{});
		EXPECT_EQ(Front(), window);
		EXPECT_STREQ(window->Project_Path(), dialog.opened.c_str());
		Close();
	}
}

// The main window's file dialog is kept between uses: each time it is shown it reads its
// folder anew, so that a folder or file made since is offered and a folder clicked before
// is no longer the one marked, whichever menu item shows it.
TEST_F(FileDialogRoad, TheFileDialogShowsItsFolderAsItIsNowEachTimeItIsShown)
{
	std::filesystem::create_directories(Path("before"));
	Write(Path("before.gvf"), "");
	Start();
	const std::vector<std::vector<const char *>> items = {{"&File", "&Open..."}, {"&File", "&Import", "&MODFLOW"}};
	for (size_t use = 0; use < 2 * items.size(); ++use)
	{
		SCOPED_TRACE(use);
		Choose_Menu(app, window->Menu_Bar(), items[use % items.size()]);
		ASSERT_STREQ(Front()->ClassName(), "FILE_SELECTION_DIALOG");
		auto *dialog = static_cast<FILE_SELECTION_DIALOG *>(Front());
		ASSERT_EQ(dialog, window->File_Dialog());
		ASSERT_EQ(dialog->Current_Folder(), folder.string());
		// Every folder made so far, and the one above them marked, as a user sees the list.
		std::vector<std::string> folders = KIT_TEST_APPLICATION::Texts(dialog->Folder_List());
		for (size_t made = 0; made <= use; ++made)
			EXPECT_EQ(std::count(folders.begin(), folders.end(), "made " + std::to_string(made)), made < use ? 1 : 0)
				<< ::testing::PrintToString(folders);
		UIW_VT_LIST *list = dialog->Folder_List();
		ASSERT_NE(list->Current(), nullptr);
		EXPECT_EQ(UIW_ITEM_LIST::Item_Text(list->Current()), folder.filename().string());
		// A .gvf file made since is offered where the dialog asks for one.
		if (use % items.size() == 0)
		{
			const std::vector<std::string> files = KIT_TEST_APPLICATION::Texts(dialog->File_List());
			EXPECT_EQ(std::count(files.begin(), files.end(), "made " + std::to_string(use) + ".gvf"), use > 0 ? 1 : 0)
				<< ::testing::PrintToString(files);
		}
		// A folder clicked, not entered, then the dialog left.
		const int before = list->Index(KIT_TEST_APPLICATION::Find_Text(list, "before"));
		ASSERT_GE(before, 0);
		app->Click(list, 10, list->Item_Top(before) + list->Item_Height(before) / 2);
		app->Drain();
		ASSERT_EQ(list->Current(), list->Item(before));
		Press_In("FILE_SELECTION_DIALOG", "&Cancel");
		ASSERT_EQ(Front(), window);
		std::filesystem::create_directories(Path(("made " + std::to_string(use)).c_str()));
		Write(Path(("made " + std::to_string(use + 1) + ".gvf").c_str()), "");
	}
}

} // namespace
