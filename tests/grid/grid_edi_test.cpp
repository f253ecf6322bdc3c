// The grid edit module on the real main window: its buttons, entering and leaving the mode,
// the grid and marks files, and the events of its windows.
#include "gridtest.h"
#include "tests/shell/windowsteps.h"
#include "tests/widgets/dialogtest.h"

#include "grid/gridline.h"
#include "grid/nflolayr.h"
#include "widgets/helpbtn.h"

#include <algorithm>

namespace {

// Drives the grid edit module through numbered events and checks what it leaves in its buttons,
// its windows, the model and the files on disk. Each test calls Open_Grid first, since the other
// steps need the module and its domain in place. Send goes by way of the main window, while
// grid->Event hands an event straight to the module and gives back its answer, which tells a
// handled event from one let go. Messages gather in Modal_Texts over a whole test, so their counts
// include earlier ones. Tests that need windows of another subsystem put factories into
// Grid_Edit_Windows() before the event that opens them.
class GridModuleTest : public GridEditTest
{
protected:
	int Pressed(MENU_BUTTON *button) const { return button->Tool_State() < 0; }
	std::vector<std::string> Button_Texts() const
	{
		std::vector<std::string> texts;
		for (int i = 0; i < 6; ++i)
			texts.push_back(grid->Button(i)->DataGet());
		return texts;
	}
};

TEST_F(GridModuleTest, EnteringShowsTheSixButtonsTheNoFlowLayerAndDefaultFixedLines)
{
	Open_Grid(20, 10, 2);
	const EVENT_TYPE values[6] = {30110, 30109, 30003, 30004, 30104, 30105};
	const UI_HELP_CONTEXT helps[6] = {NO_HELP_CONTEXT, NO_HELP_CONTEXT, 11210, 11211, NO_HELP_CONTEXT, NO_HELP_CONTEXT};
	EXPECT_EQ(Button_Texts(), (std::vector<std::string>{"Edit Columns", "Edit Rows", "Inactive Cells", "Import Surface",
								  " &X smoothing", " &Y smoothing"}));
	// The button's index ties the two tables together: button 2, "Inactive Cells", must post 30003
	// and carry help context 11210.
	for (int i = 0; i < 6; ++i)
	{
		SCOPED_TRACE(i);
		EXPECT_EQ(grid->Button(i)->parent, window);
		EXPECT_EQ(grid->Button(i)->value, values[i]);
		EXPECT_EQ(grid->Button(i)->helpContext, helps[i]);
		EXPECT_EQ(grid->Button(i)->woFlags & WOF_NON_SELECTABLE, 0u);
	}
	EXPECT_EQ(window->helpContext, 30);
	NO_FLOW_LAYER *layer = grid->No_Flow_Layer();
	ASSERT_NE(layer, nullptr);
	EXPECT_EQ(Map()->Get_Layer("No Flow Cell Overlay"), layer);
	EXPECT_EQ(layer->Layer_Type(), 50);
	EXPECT_TRUE(layer->Visible());
	// Without a marks file each direction holds its first and last grid line.
	const FIXED_LINE_LIST &columns = grid->Fixed_Lines(GRID_EDIT_MODULE::COLUMNS);
	ASSERT_EQ(columns.Count(), 2);
	EXPECT_EQ(columns.entries[1].first_line, 20);
	EXPECT_EQ(columns.coordinates[1], 200.0);
	EXPECT_EQ(grid->Fixed_Lines(GRID_EDIT_MODULE::ROWS).entries[1].first_line, 10);

	Send(CLOSE_MOD);
	// The button objects outlive the closing and can still be asked for; only their parent is
	// cleared. The fixed lines, in contrast, are emptied.
	for (int i = 0; i < 6; ++i)
		EXPECT_EQ(grid->Button(i)->parent, nullptr);
	EXPECT_EQ(grid->Fixed_Lines(GRID_EDIT_MODULE::COLUMNS).Count(), 0);
}

TEST_F(GridModuleTest, TheEditButtonsFollowTheViewAndTheSmoothingButtonsWorkInPlanOnly)
{
	Open_Grid(5, 4, 3);
	EXPECT_STREQ(window->Status_Bar()->Saved_Hint(), "Grid edit module");
	Send(30109); // "Edit Rows": its line window stays open through the view changes
	GRID_LINES_WINDOW *lines = grid->Line_Window(1);
	ASSERT_NE(lines, nullptr);
	struct
	{
		uint8_t view;
		const char *first, *second;
		bool smoothing;
	} cases[] = {{By_Column, "Edit Rows", "Edit Layers", false}, {By_Row, "Edit Columns", "Edit Layers", false},
		{By_Layer, "Edit Columns", "Edit Rows", true}};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.first);
		// Setting the mode changes only the domain. Event 18006 follows it, and the button texts
		// are read after both.
		domain->Set_View_Mode(c.view);
		Send(18006);
		EXPECT_STREQ(grid->Button(0)->DataGet(), c.first);
		EXPECT_STREQ(grid->Button(1)->DataGet(), c.second);
		// The flag bit is set when a button cannot be chosen, so a clear bit has to match
		// smoothing, which is true for By_Layer alone.
		for (int i : {GRID_EDIT_MODULE::X_SMOOTHING_BUTTON, GRID_EDIT_MODULE::Y_SMOOTHING_BUTTON})
			EXPECT_EQ((grid->Button(i)->woFlags & WOF_NON_SELECTABLE) == 0, c.smoothing);
		EXPECT_TRUE(app->windowManager->Is_Shown(lines));
	}
	Send(CLOSE_MOD);
	EXPECT_STREQ(window->Status_Bar()->Saved_Hint(), "");
}

TEST_F(GridModuleTest, SavingWritesTheGridAndTheMarksAndLoadingReadsThemBack)
{
	Open_Grid(4, 3, 2);
	Fix_Line(grid->Fixed_Lines(GRID_EDIT_MODULE::COLUMNS), domain, 0, 20.0);
	// Set by hand so that the zero after the save shows that saving cleared it.
	grid->Set_Modified(1);
	Send(SAVE_DATA);
	EXPECT_EQ(grid->Is_Modified(), 0);
	EXPECT_EQ(Read(Path("test.mrk")), "\tData to mark the grid.\n\n\t\tX direction\n\n The mark number: 3\n\n"
									  "  N Line Step Coordinate \n  0    0    0 0\n  1    2    0 20\n  2    4    0 40\n"
									  "\n\t\tY direction\n\n The mark number: 2\n\n  N Line Step Coordinate \n"
									  "  0    0    0 0\n  1    3    0 30\n");
	// The name is given without an extension, and a fresh domain is read from disk, so the check
	// does not lean on the model still in memory.
	MODEL_DOMAIN saved(Path("test").c_str());
	EXPECT_EQ(saved.Columns(), 4);
	EXPECT_EQ(saved.Layers(), 2);

	// Another grid in the file: the view stays on the slice that held the old current cell.
	// (The property and boundary files saved for the old grid would be refused and said so.)
	std::filesystem::remove(Path("test.gvp"));
	std::filesystem::remove(Path("test.gvb"));
	// Six columns, two rows and three layers, with cells 10 by 15 by 5. Only the row height
	// differs from the open grid's cells, so the row is the index that has to move.
	MODEL_DOMAIN other(6, 2, 3, 0.0, 0.0, 0.0, 10.0, 15.0, 5.0);
	FILE *file = std::fopen(Path("test.gvg").c_str(), "w");
	other.Save(file, SECTION_GRID);
	// Closed before LOAD_DATA, or the text could still sit in the stream's buffer when the module
	// reads the file.
	std::fclose(file);
	domain->Set_Current_Column(3); // x 30..40
	domain->Set_Current_Row(2);    // y 20..30
	domain->Set_Current_Layer(1);  // z 5..10
	// Emptied so that the count of 3 after loading can only come from the marks file: lines left
	// in memory are ruled out, and the defaults would give 2.
	grid->Fixed_Lines(GRID_EDIT_MODULE::COLUMNS).Free();
	Send(LOAD_DATA);
	EXPECT_EQ(domain->Columns(), 6);
	EXPECT_EQ(domain->Rows(), 2);
	EXPECT_EQ(domain->Current_Column(), 3);
	// The old row 2 spanned y 20 to 30. Rows 15 high put that in row 1, which spans 15 to 30; an
	// unchanged index of 2 would be past the last row.
	EXPECT_EQ(domain->Current_Row(), 1);
	EXPECT_EQ(domain->Current_Layer(), 1);
	EXPECT_EQ(grid->Fixed_Lines(GRID_EDIT_MODULE::COLUMNS).Count(), 3);
	EXPECT_EQ(grid->Is_Modified(), 0);
	EXPECT_EQ(std::count(events.begin(), events.end(), 10269), 1);
}

TEST_F(GridModuleTest, ASaveWhileTheListsAreFreedLeavesTheMarksFileAlone)
{
	Open_Grid(4, 3, 1);
	Send(CLOSE_MOD);
	// The third number of a mark is its Step value. Only the middle mark has 1 there, which tells
	// it apart from its neighbours once it is read back.
	const std::string marks = "\tData to mark the grid.\n\n\t\tX direction\n\n The mark number: 3\n\n"
							  "  N Line Step Coordinate \n  0    0    0 0\n  1    1    1 10\n  2    4    0 40\n"
							  "\n\t\tY direction\n\n The mark number: 0\n\n";
	Write(Path("test.mrk"), marks);
	// The lists are empty after CLOSE_MOD, so writing them out now would replace the three marks
	// with none.
	Send(SAVE_DATA);
	EXPECT_EQ(Read(Path("test.mrk")), marks);
	Reenter();
	const FIXED_LINE_LIST &columns = grid->Fixed_Lines(GRID_EDIT_MODULE::COLUMNS);
	ASSERT_EQ(columns.Count(), 3);
	EXPECT_EQ(columns.entries[0].selected, 0);
	EXPECT_EQ(columns.entries[1].selected, 1);
	// The rows had none and get the default.
	EXPECT_EQ(grid->Fixed_Lines(GRID_EDIT_MODULE::ROWS).Count(), 2);
}

TEST_F(GridModuleTest, AFailedSaveIsReportedAndLeavesTheModuleModified)
{
	Open_Grid(4, 3, 1);
	// The folder "missing" does not exist, so neither the grid nor the marks file can be created,
	// and each failure gets its own message.
	window->Set_Project_Path(Path("missing/test.gvf").c_str());
	grid->Set_Modified(1);
	// Given to the module directly, so that the main window's own handling of Save plays no part.
	grid->Event(UI_EVENT(SAVE_DATA));
	app->Drain();
	EXPECT_EQ(grid->Is_Modified(), 1);
	std::vector<std::string> texts = app->Modal_Texts();
	ASSERT_EQ(texts.size(), 2u);
	// The error box breaks long texts into lines.
	for (std::string &text : texts)
		std::replace(text.begin(), text.end(), '\n', ' ');
	EXPECT_NE(texts[0].find("The grid could not be saved in " + Path("missing/test.gvg")), std::string::npos);
	EXPECT_NE(texts[1].find("The grid marks could not be saved in " + Path("missing/test.mrk")), std::string::npos);
}

TEST_F(GridModuleTest, AGridFileThatCannotBeReadIsReportedAndNeverWrittenOver)
{
	Open_Grid(4, 3, 1);
	const std::string damaged = "many\n";
	Write(Path("test.gvg"), damaged);
	Send(LOAD_DATA);
	// The failed load must leave the model in memory as it was, with its 4 columns.
	EXPECT_EQ(domain->Columns(), 4);
	std::vector<std::string> texts = app->Modal_Texts();
	ASSERT_EQ(texts.size(), 1u);
	std::replace(texts[0].begin(), texts[0].end(), '\n', ' ');
	EXPECT_NE(texts[0].find(Path("test.gvg") + ": Grid file: the number of"), std::string::npos) << texts[0];
	EXPECT_NE(texts[0].find("Until the grid file is whole again no file of the project is written over; Save As "
							"writes the model under another name."),
		std::string::npos)
		<< texts[0];
	grid->Set_Modified(1);
	// The main window's Save says at once that nothing is saved; the module refuses too.
	Send(SAVE_DATA);
	std::vector<std::string> warnings = Take_Warnings(app);
	ASSERT_EQ(warnings.size(), 1u);
	// A position of 0 means that the warning begins with this text, not just that it contains it.
	EXPECT_EQ(warnings[0].find("Nothing was saved. " + Path("test.gvg") + ": Grid file:"), 0u) << warnings[0];
	grid->Event(UI_EVENT(SAVE_DATA));
	app->Drain();
	EXPECT_EQ(Read(Path("test.gvg")), damaged);
	EXPECT_FALSE(std::filesystem::exists(Path("test.mrk")));
	EXPECT_EQ(grid->Is_Modified(), 1);
	// The count runs over the whole test, so the report of the failed load is still one of the
	// two.
	EXPECT_EQ(app->Modal_Texts().size(), 2u);
	// Saved under another name, the model is written there.
	window->Set_Project_Path(Path("other.gvf").c_str());
	Send(SAVE_DATA);
	// The refusal belongs to the damaged file and not to the model: with a new project path the
	// same model is saved and the modified mark is cleared.
	EXPECT_EQ(MODEL_DOMAIN(Path("other").c_str()).Columns(), 4);
	EXPECT_EQ(grid->Is_Modified(), 0);
}

TEST_F(GridModuleTest, ADamagedMarksFileIsReportedAndTheDefaultsTakeItsPlace)
{
	Open_Grid(4, 3, 1);
	Write(Path("test.mrk"), "\tData to mark the grid.\n\n\t\tX direction\n\n The mark number: 9999\n");
	Reenter();
	ASSERT_EQ(app->Modal_Texts().size(), 1u);
	EXPECT_NE(app->Modal_Texts()[0].find("The grid marks file cannot be read: line 5 gives 9999 marks"),
		std::string::npos);
	// Two marks are the default first and last line, so nothing of the damaged count of 9999 was
	// used.
	EXPECT_EQ(grid->Fixed_Lines(GRID_EDIT_MODULE::COLUMNS).Count(), 2);
}

// Stand-ins for the smoothing and Import Surface windows of the grid design subsystem.
class RECORDING_WINDOW : public UIW_WINDOW
{
public:
	explicit RECORDING_WINDOW(const char *title_) : UIW_WINDOW(40, 2, 20, 5), title(title_) {}
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		// Types from 10000 up are recorded and answered with 77, a value by which a test knows
		// that the answer came from this window. Lower types go to the base class, so the window
		// still opens, shows and closes like others.
		if (event.type >= 10000)
		{
			got.push_back(event.type);
			return 77;
		}
		return UIW_WINDOW::Event(event);
	}
	std::string title;
	std::vector<EVENT_TYPE> got;
};

RECORDING_WINDOW *last_window = nullptr;

TEST_F(GridModuleTest, TheSmoothingWindowHandsOverToTheFixingToolsAndBack)
{
	Grid_Edit_Windows().smoothing_window = [](const char *title, GRID_EDITOR *) -> UIW_WINDOW * {
		return last_window = new RECORDING_WINDOW(title);
	};
	Open_Grid(10, 6, 1);
	Send(30105);
	RECORDING_WINDOW *smoothing = last_window;
	ASSERT_NE(smoothing, nullptr);
	EXPECT_EQ(smoothing->title, "Y grid smoothing");
	EXPECT_TRUE(app->windowManager->Is_Shown(smoothing));

	Send(30129); // "Fix Grid Elements"
	// The smoothing window is only taken off the screen here. The same object must come back when
	// the fixing tools close.
	EXPECT_FALSE(app->windowManager->Is_Shown(smoothing));
	FIXED_LINES_WINDOW *fixing = dynamic_cast<FIXED_LINES_WINDOW *>(app->windowManager->First());
	ASSERT_NE(fixing, nullptr);
	EXPECT_STREQ(fixing->Title_Text(), "Rows ");
	// "Release interval" is the tool at first.
	EXPECT_EQ(grid->Tool(), GRID_EDIT_MODULE::RELEASE_INTERVAL_ROWS);
	// A negative Tool_State is a pressed button and a positive one a released button.
	EXPECT_LT(fixing->Tool_Button(3)->Tool_State(), 0);
	EXPECT_EQ(grid->Shown_Fixed_Lines(), GROUPS_ROWS);
	EXPECT_EQ(grid->Grid_Overlay()->Group_Mode(), GROUPS_ROWS);

	app->Click(KIT_TEST_APPLICATION::Find_Text(fixing, "Fix single"));
	app->Drain();
	EXPECT_EQ(grid->Tool(), GRID_EDIT_MODULE::FIX_SINGLE_ROWS);
	EXPECT_GT(fixing->Tool_Button(3)->Tool_State(), 0);
	// The click at y 31 is 1 away from the row line at 30. That line joins the default ones at 0
	// and 60, which makes three.
	Click_At(5.0, 31.0);
	EXPECT_EQ(grid->Fixed_Lines(GRID_EDIT_MODULE::ROWS).Count(), 3);

	app->Click(KIT_TEST_APPLICATION::Find_Text(fixing, "&Close"));
	app->Drain();
	EXPECT_TRUE(app->windowManager->Is_Shown(smoothing));
	// The whole list is compared, so the window must get 30135 once and no other recorded event,
	// neither while hidden nor on its return.
	EXPECT_EQ(smoothing->got, (std::vector<EVENT_TYPE>{30135}));
	EXPECT_EQ(grid->Tool(), GRID_NAV_MODULE::NO_TOOL);
}

TEST_F(GridModuleTest, ImportSurfaceEventsReachItsWindowWhileItExists)
{
	Grid_Edit_Windows().import_surface_window = [](FILE_SELECTION_DIALOG *, MODEL_DOMAIN *,
													GRID_EDIT_MODULE *) -> UIW_WINDOW * {
		return last_window = new RECORDING_WINDOW("Import Surface");
	};
	Open_Grid(4, 3, 1);
	// Without the window the event is let go.
	EXPECT_EQ(grid->Event(UI_EVENT(15003)), 15003);
	Send(30004);
	// Opening the window changes nothing of the grid.
	EXPECT_EQ(grid->Is_Modified(), 0);
	ASSERT_TRUE(app->windowManager->Is_Shown(last_window));
	EXPECT_EQ(grid->Event(UI_EVENT(15003)), 77);
	EXPECT_EQ(last_window->got, (std::vector<EVENT_TYPE>{15003}));
	app->windowManager->Close(last_window);
	// Once the window is closed the module answers with the event's own type again instead of 77,
	// so it no longer passes events on to it.
	EXPECT_EQ(grid->Event(UI_EVENT(15003)), 15003);
}

TEST_F(GridModuleTest, AButtonUsedAsAMenuItemPostsCloseEndOfToolAndItsValue)
{
	Open_Grid(4, 3, 1);
	HELP_BUTTON item(0, 0, 10, "Item", BTF_NO_TOGGLE, WOF_NO_FLAGS, Menu_Item_Post_Hook, 10087);
	UI_EVENT event(L_SELECT);
	// Any type but L_SELECT goes through unchanged here, and nothing is queued.
	EXPECT_EQ(Menu_Item_Post_Hook(&item, event, 1003), 1003);
	EXPECT_EQ(Queued_Types(app->eventManager), (std::vector<EVENT_TYPE>{}));
	EXPECT_EQ(Menu_Item_Post_Hook(&item, event, L_SELECT), L_SELECT);
	// The order counts: the item's own value comes last, so what it starts is not ended by the
	// 10108 queued ahead of it.
	EXPECT_EQ(Queued_Types(app->eventManager), (std::vector<EVENT_TYPE>{S_CLOSE, 10108, 10087}));
}

TEST_F(GridModuleTest, ClosingTheProjectTakesTheModulesWindowsDown)
{
	Open_Grid(4, 3, 1);
	Send(30110);
	Send(30129);
	GRID_LINES_WINDOW *lines = grid->Line_Window(2);
	ASSERT_TRUE(lines && app->windowManager->Is_Shown(lines));
	// The main window, the column lines window and the one opened by 30129.
	ASSERT_EQ(app->windowManager->Count(), 3);
	// As a project closes: the layers go first, then the modules.
	window->Delete_Layers();
	window->Destroy_Modules();
	// Closings still waiting in the queue are carried out before the windows are counted.
	app->Drain();
	EXPECT_EQ(app->windowManager->Count(), 1);
}

} // namespace
