// The boundary and property view through the real main window, entered from the results
// menu. Its menus switch the overlays, "Inspect Cell" opens the inspector and the main
// menu's export items write the cells' properties.
#include "resfix.h"

#include "core/numfmt.h"
#include "graphics/celllayr.h"
#include "graphics/scrndev.h"
#include "kit/ui_menu.h"
#include "results/bnd_post.h"
#include "results/c_inspct.h"
#include "shell/menus.h"
#include "widgets/hinttab.h"
#include "tests/core/sizelimit.h"
#include "tests/shell/windowsteps.h"

namespace {

class BoundaryView : public ResultsMode
{
protected:
	BND_POST_MODULE *Enter_View(const std::function<void()> &before_output = nullptr)
	{
		Open_Window();
		if (before_output)
			before_output();
		Write_Heads({1.0f, 2.0f});
		Write_Drawdowns({1.0f, 2.0f});
		Put(10410); // "&Output"
		EXPECT_EQ(Mode(), 16);
		Choose_Menu(app, window->Menu_Bar(), {"&Boundaries/Properties"});
		EXPECT_EQ(Mode(), 20);
		return dynamic_cast<BND_POST_MODULE *>(Results()->Sub_Module(20));
	}
	// Opens a menu with its button and answers the items' texts.
	std::vector<std::string> Menu_Texts(BND_POST_MODULE *view, MENU_BUTTON *button)
	{
		app->Click(button);
		app->Drain();
		EXPECT_TRUE(view->Menu() && view->Menu()->Is_Open());
		return view->Menu() ? KIT_TEST_APPLICATION::Texts(view->Menu()) : std::vector<std::string>{};
	}
	void Choose(BND_POST_MODULE *view, const char *text)
	{
		UI_WINDOW_OBJECT *item = KIT_TEST_APPLICATION::Find_Text(view->Menu(), text);
		ASSERT_NE(item, nullptr) << text;
		app->Click(item);
		app->Drain();
	}
	// "&File" > "&Export ASCII" > the kind, then the file in the export dialog.
	void Export(const char *kind, const std::string &file)
	{
		Choose_Menu(app, window->Menu_Bar(), {"&File", "&Export ASCII", kind});
		auto *dialog = Ask(window, RET_FILE_CHOOSER);
		ASSERT_NE(dialog, nullptr);
		ASSERT_EQ(dialog->replyEvent, 14052) << "the export item asks for its file";
		Choose_File(app, file);
	}
	std::vector<std::string> Lines(const std::string &file)
	{
		std::vector<std::string> lines;
		std::ifstream in(file);
		for (std::string line; std::getline(in, line);)
			lines.push_back(line);
		return lines;
	}
};

TEST_F(BoundaryView, MenusSwitchTheOverlaysWithTheirTexts)
{
	// The user draws the conductivity zones as borders, the storage zones painted.
	auto zones = [this](const char *name) { return dynamic_cast<ZONE_LAYER *>(Map()->Get_Layer(name)); };
	BND_POST_MODULE *view = Enter_View([&] {
		ASSERT_TRUE(zones("Conductivity Overlay") && zones("Storage Overlay"));
		zones("Conductivity Overlay")->Set_Outlines(1);
	});
	ASSERT_NE(view, nullptr);
	EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(), "Boundary and Property module");
	EXPECT_EQ(window->helpContext, BND_POST_MODULE::HELP_CONTEXT);
	DRAWING_LAYER *rivers = Map()->Get_Layer("River Overlay");
	DRAWING_LAYER *drains = Map()->Get_Layer("Drain Overlay");
	DRAWING_LAYER *conductivity = Map()->Get_Layer("Conductivity Overlay");
	ASSERT_TRUE(rivers && drains && conductivity);
	rivers->Set_Visible(0);
	drains->Set_Visible(0);

	// "Rivers" twice: shown, then hidden again, each time redrawn.
	for (int shown : {1, 0})
	{
		std::vector<std::string> texts = Menu_Texts(view, view->Boundaries_Button());
		ASSERT_EQ(texts.size(), 5u);
		EXPECT_EQ(texts[1], shown ? "Rivers:  Off" : "Rivers:   On");
		EXPECT_EQ(texts[3], "Drain:   Off");
		int redraws = Count(REDRAW_VIEW);
		Choose(view, texts[1].c_str());
		EXPECT_EQ(rivers->Visible(), shown);
		EXPECT_EQ(Count(REDRAW_VIEW), redraws + 1);
		EXPECT_FALSE(view->Menu()->Is_Open());
	}

	// The property overlays, which in the results show their zone borders only.
	EXPECT_TRUE(zones("Conductivity Overlay")->Outlines());
	EXPECT_TRUE(zones("Storage Overlay")->Outlines());
	int was = conductivity->Visible();
	std::vector<std::string> texts = Menu_Texts(view, view->Properties_Button());
	ASSERT_EQ(texts.size(), 4u);
	EXPECT_EQ(texts[0], was ? "Conduct:  On" : "Conduct: Off");
	Choose(view, texts[0].c_str());
	EXPECT_EQ(conductivity->Visible(), !was);

	// Back to the heads: the buttons go; back to the input: the zone overlays as they were.
	Put(12125); // "Head &Equipotentials"
	EXPECT_EQ(Mode(), 16);
	EXPECT_EQ(view->Boundaries_Button()->parent, nullptr);
	Put(10115); // "&Main Menu"
	EXPECT_TRUE(zones("Conductivity Overlay")->Outlines());
	EXPECT_FALSE(zones("Storage Overlay")->Outlines());
}

TEST_F(BoundaryView, ExportItemsWriteTheCellsAndAFileThatCannotBeOpenedIsReported)
{
	BND_POST_MODULE *view = Enter_View();
	ASSERT_NE(view, nullptr);
	Export("&Conductivity", Path("k.asc"));
	std::vector<std::string> lines = Lines(Path("k.asc"));
	ASSERT_EQ(static_cast<int>(lines.size()), domain->Columns() * domain->Rows() * domain->Layers());
	// The top layer's last row first, from its first column.
	CELL_BOX first = domain->Cell_Box_At(domain->Layers() - 1, 0, domain->Rows() - 1);
	EXPECT_EQ(lines[0].substr(0, 48), Gv_Format("%15.7g %15.7g %15.7g ", first.x + first.dx / 2,
										  first.y + first.dy / 2, first.z + first.dz / 2));
	EXPECT_EQ(lines[0].substr(48), "1 5 5 0.5\t");

	// The project has no recharge zones: an empty file.
	Export("&Recharge", Path("r.asc"));
	EXPECT_TRUE(std::filesystem::exists(Path("r.asc")));
	EXPECT_TRUE(Lines(Path("r.asc")).empty());

	Export("&Storage", Path("no such folder/s.asc"));
	EXPECT_EQ(Take_Warnings(app),
		(std::vector<std::string>{"File " + Path("no such folder/s.asc") + " cannot be opened: No such file or directory."}));

	// A disk that fills midway: said so, and no cut-short file is left.
	With_File_Size_Limit(100, [&] {
		Export("&Conductivity", Path("k2.asc"));
		return 0;
	});
	EXPECT_EQ(Take_Warnings(app),
	          (std::vector<std::string>{"File " + Path("k2.asc") + " could not be written: File too large."}));
	EXPECT_FALSE(std::filesystem::exists(Path("k2.asc")));
}

TEST_F(BoundaryView, TheResultsMenuHasItsItemWithItsOwnHintAndLeadsBack)
{
	ASSERT_NE(Enter_View(), nullptr);
	UIW_POP_UP_ITEM *item = Find_Menu_Item(window->Menu_Bar(), BOUNDARY_PROPERTY_VIEW_ITEM);
	ASSERT_NE(item, nullptr);
	EXPECT_STREQ(item->DataGet(), "&Boundaries/Properties");
	const HINT_ROW *hint = Find_Hint(HINT_TABLE, item->HelpContext());
	ASSERT_NE(hint, nullptr);
	EXPECT_STREQ(hint->hint, "Show the boundary conditions and properties over the results");
	// The other views are one choice away.
	Choose_Menu(app, window->Menu_Bar(), {"&Velocities"});
	EXPECT_EQ(Mode(), 17);
	Choose_Menu(app, window->Menu_Bar(), {"&Boundaries/Properties"});
	EXPECT_EQ(Mode(), 20);
	Choose_Menu(app, window->Menu_Bar(), {"&Contours", "Head &Equipotentials"});
	EXPECT_EQ(Mode(), 16);
}

TEST_F(BoundaryView, InspectCellOpensTheInspectorThatFollowsThePointer)
{
	BND_POST_MODULE *view = Enter_View();
	ASSERT_NE(view, nullptr);
	app->Click(view->Inspect_Button());
	app->Drain();
	CELL_INSPECTOR *inspector = view->Inspector();
	ASSERT_NE(inspector, nullptr);
	double x0, x1, y0, y1;
	domain->X_Range(x0, x1);
	domain->Y_Range(y0, y1);
	SCREEN_DEVICE *device = window->Screen_Device();
	app->Move(Map(), static_cast<int>(device->Map_X(x0 + 1)), static_cast<int>(device->Map_Y(y1 - 1)));
	app->Drain();
	EXPECT_STREQ(inspector->Line(CELL_INSPECTOR::LAYER_LINE), "Layer = 1");
	EXPECT_STREQ(inspector->Line(CELL_INSPECTOR::COLUMN_LINE), "Column = 1");
	EXPECT_STREQ(inspector->Line(CELL_INSPECTOR::ROW_LINE), "Row = 1");
	// Leaving the view takes the inspector down with it.
	Put(12125);
	EXPECT_EQ(view->Inspector(), nullptr);
	EXPECT_FALSE(Shown("CELL_INSPECTOR"));
}

} // namespace
