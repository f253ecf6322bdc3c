// The Import Surface dialog of grid mode: its options, the file dialog it sets up, a file
// that is not there, and an import that gives the model its new surface and has the view
// refreshed.
#include "gridtest.h"
#include "tests/shell/windowsteps.h"

#include "grid/imp_surf.h"
#include "kit/uiw_button.h"
#include "kit/uiw_list.h"
#include "kit/uiw_string.h"
#include "widgets/helpbtn.h"
#include "widgets/optgroup.h"

#include <algorithm>

namespace {

class ImportSurfaceTest : public GridEditTest
{
protected:
	// Takes the window manager's first window as the dialog, so nothing may open above it in
	// between. EXPECT_NE only records a failed cast; the null pointer is still returned.
	IMPORT_SURFACE_WINDOW *Open_Dialog()
	{
		Send(30004); // "Import Surface"
		IMPORT_SURFACE_WINDOW *dialog = dynamic_cast<IMPORT_SURFACE_WINDOW *>(app->windowManager->First());
		EXPECT_NE(dialog, nullptr);
		return dialog;
	}
	// ASSERT_NE leaves this helper but not the calling test: a missing button is recorded as a
	// failure and the test goes on without the click. Draining afterwards lets the click take
	// effect before the caller checks anything.
	void Press(UIW_WINDOW *window, const char *text)
	{
		UI_WINDOW_OBJECT *object = KIT_TEST_APPLICATION::Find_Text(window, text);
		ASSERT_NE(object, nullptr) << text;
		app->Click(object);
		app->Drain();
	}
	// Elevations of surface s, column by column with the rows inside, so the 4 by 3 grid of these
	// tests gives 12 values. Surface 0 is the underside of the model; with two layers, surface 2
	// is its top.
	std::vector<float> Surface(int s) const
	{
		std::vector<float> values;
		for (int c = 0; c < domain->Columns(); ++c)
			for (int r = 0; r < domain->Rows(); ++r)
				values.push_back(domain->Surface_Elevation(s, c, r));
		return values;
	}
};

TEST_F(ImportSurfaceTest, TheOptionsChooseTheSurfaceAndTheFileTypes)
{
	Open_Grid(4, 3, 2, 5.0, 5.0, 10.0);
	IMPORT_SURFACE_WINDOW *dialog = Open_Dialog();
	EXPECT_STREQ(dialog->Title_Text(), "Import Surface");
	EXPECT_EQ(KIT_TEST_APPLICATION::Over_Group_Titles(dialog), std::vector<std::string>{});
	// The layer number counts only for the bottom elevation option, so its field stays locked
	// until that option is pressed and locks again with the ground surface.
	EXPECT_NE(dialog->Layer_Field()->woFlags & WOF_NON_SELECTABLE, 0u);
	Press(dialog, "Import bottom elevation of:");
	EXPECT_EQ(dialog->Layer_Field()->woFlags & WOF_NON_SELECTABLE, 0u);
	EXPECT_EQ(dialog->Settings().surface_option, IMPORT_LAYER_BOTTOM);
	Press(dialog, "Import ground surface");
	EXPECT_NE(dialog->Layer_Field()->woFlags & WOF_NON_SELECTABLE, 0u);
	SURFACE_IMPORT_SETTINGS settings = dialog->Settings();
	EXPECT_EQ(settings.import_option, IMPORT_FROM_XYZ);
	EXPECT_EQ(settings.minimum_thickness, 1.0);
	EXPECT_EQ(settings.nearest, 5);
	EXPECT_EQ(settings.layer, 1);

	struct
	{
		const char *option;
		std::vector<std::string> types;
	} cases[] = {{"From ASCII (x,y,z)", {"*.asc", "*.txt", "*.xyz"}}, {"From Surfer .grd", {"*.grd"}}};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.option);
		Press(dialog, c.option);
		Press(dialog, "Choose Filename");
		FILE_SELECTION_DIALOG *files = dynamic_cast<FILE_SELECTION_DIALOG *>(app->windowManager->First());
		ASSERT_NE(files, nullptr);
		EXPECT_STREQ(files->Title_Text(), "Import Surface");
		std::vector<std::string> shown;
		// Item gives null past the last entry, which ends the loop.
		for (int i = 0; files->Type_List()->Item(i); ++i)
			shown.push_back(UIW_ITEM_LIST::Item_Text(files->Type_List()->Item(i)));
		EXPECT_EQ(shown, c.types);
		EXPECT_EQ(files->replyEvent, 15002);
		EXPECT_EQ(files->Cancel_Event(), -7);
		Write(Path("points.asc"), "0 0 1\n");
		std::filesystem::current_path(folder);
		// The whole path goes in here, and the same text must come back in the import dialog's own
		// field.
		files->Name_Field()->DataSet(Path("points.asc").c_str());
		Press(files, "&OK");
		EXPECT_STREQ(dialog->File_Field()->DataGet(), Path("points.asc").c_str());
	}
}

TEST_F(ImportSurfaceTest, AMissingFileIsReportedAndTheDialogStays)
{
	Open_Grid(4, 3, 2, 5.0, 5.0, 10.0);
	IMPORT_SURFACE_WINDOW *dialog = Open_Dialog();
	// Both failed imports below are compared with this one copy of the top surface.
	std::vector<float> before = Surface(2);
	dialog->File_Field()->DataSet(Path("nothing.xyz").c_str());
	Press(dialog, "&OK");
	// Taking the warnings also removes them, so the count of one further down belongs to the
	// second file alone.
	EXPECT_EQ(Take_Wrapped_Warnings(app), (std::vector<std::string>{"Import file " + Path("nothing.xyz") + " is not found"}));
	EXPECT_TRUE(app->windowManager->Is_Shown(dialog));
	EXPECT_EQ(dialog->Status(), nullptr);
	EXPECT_EQ(Surface(2), before);
	// A table without a sample: the reason, and still nothing changed.
	Write(Path("titles.xyz"), "x y z\n");
	// The dialog is still open after the refusal, so it can be given another file without being
	// opened again.
	dialog->File_Field()->DataSet(Path("titles.xyz").c_str());
	Press(dialog, "&OK");
	std::vector<std::string> warnings = Take_Wrapped_Warnings(app);
	ASSERT_EQ(warnings.size(), 1u);
	// Only the file's path is looked for, which leaves the wording of the reason free.
	EXPECT_NE(warnings[0].find(Path("titles.xyz")), std::string::npos) << warnings[0];
	EXPECT_TRUE(app->windowManager->Is_Shown(dialog));
	EXPECT_EQ(Surface(2), before);
	// Nothing to ask about on leaving.
	EXPECT_EQ(grid->Is_Modified(), 0);
}

TEST_F(ImportSurfaceTest, AnImportGivesTheModelItsSurfaceAndHasTheViewRefreshed)
{
	Open_Grid(4, 3, 2, 5.0, 5.0, 10.0);
	// Samples at the four corners of the 20 by 15 model and one near its middle. All have the
	// value 5, so any weighted average of them is 5 too and the expected surface does not depend
	// on the weights.
	Write(Path("level.xyz"), "0 0 5\n20 0 5\n0 15 5\n20 15 5\n10 7 5\n");
	IMPORT_SURFACE_WINDOW *dialog = Open_Dialog();
	dialog->File_Field()->DataSet(Path("level.xyz").c_str());
	Press(dialog, "Import bottom elevation of:");
	// The underside of layer 2 is surface 0, which starts at 0 and must become 5. Surface 1 stays
	// at 10, as the 5 units left between them exceed the default minimum thickness of 1.0.
	dialog->Layer_Field()->Set_Value(2); // the bottom layer, counted from the top
	events.clear();
	Press(dialog, "&OK");
	EXPECT_EQ(Take_Warnings(app), std::vector<std::string>());
	EXPECT_FALSE(app->windowManager->Is_Shown(dialog));
	EXPECT_EQ(Surface(0), std::vector<float>(12, 5.0f));
	EXPECT_EQ(Surface(1), std::vector<float>(12, 10.0f));
	// The Status window handed its continuation to the module once it showed; the import
	// then closed the dialog and had the view refreshed.
	std::vector<EVENT_TYPE> order;
	// Keeps just the four kinds of event under test, since others may come between them.
	for (EVENT_TYPE type : events)
		if (type == S_CLOSE || type == 18006 || type == 14011 || type == 10004)
			order.push_back(type);
	// Later repeats are cut off. The min keeps resize from padding a short list with zeros.
	order.resize(std::min<size_t>(order.size(), 4));
	EXPECT_EQ(order, (std::vector<EVENT_TYPE>{S_CLOSE, 18006, 14011, 10004}));
	EXPECT_EQ(grid->Is_Modified(), 1);
}

} // namespace
