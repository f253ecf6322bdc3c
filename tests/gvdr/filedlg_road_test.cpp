// The file dialogs of the File menu through the real main window: while one is up, the menus
// of the main window do not act (another mode, or another dialog that would take it over),
// and its OK does what it was opened for.
#include "roadtest.h"

#include "shell/modenum.h"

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

} // namespace
