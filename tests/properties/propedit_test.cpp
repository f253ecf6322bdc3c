// The property edit module base on the real main window and map: its tools and buttons,
// the assignment road from a selection to zone numbers, the Edit Cell tool, copying zones
// between slices, the transport marking tools and the copy distribution.
#include "propnav.h"

#include "core/cell.h"
#include "core/units.h"
#include "kit/uiw_list.h"
#include "graphics/celllayr.h"
#include "properties/copyprmt.h"
#include "properties/copywin.h"
#include "properties/editcell.h"
#include "properties/install.h"
#include "properties/propdef.h"
#include "properties/propedit.h"
#include "properties/walkwin.h"
#include "shell/prop_mod.h"

#include <algorithm>
#include <string>

namespace {

// A window a module opens, named by its title.
class NAMED_WINDOW : public BASE_DIALOG
{
public:
	explicit NAMED_WINDOW(const char *title) : BASE_DIALOG(40, 2, 20, 4)
	{
		*this + new UIW_BORDER + new UIW_TITLE(title);
	}
	const char *ClassName() const override { return "NAMED_WINDOW"; }
};

// A module that paints conductivity zones, as the conductivity module does, and notes
// what the base asks of it.
class ZONE_MODULE : public PROPERTY_EDIT_MODULE
{
public:
	explicit ZONE_MODULE(UIW_WINDOW *owner_) : PROPERTY_EDIT_MODULE(owner_)
	{
		// The layer gets its domain before it is registered, and it is registered only when there
		// is a drawing manager. cell_layer then refers to the same object, so the paint methods
		// below draw on the overlay the map shows.
		CELL_LAYER *layer = new CELL_LAYER;
		layer->Set_Layer_Name("Zone Test Overlay");
		layer->Set_Model_Domain(domain);
		if (drawing_manager)
			drawing_manager->Add(layer, 1);
		cell_layer = layer;
	}
	void Derived_Init() override
	{
		log.push_back("init");
		Status_Text("Zone test module");
		cell_layer->Set_Visible(1);
	}
	void Paint_Current_Cell() override
	{
		// The cell is painted in its stored zone, not in the chosen property. That is how a cell
		// taken out of the selection, or one whose edit window has closed, gets its own colours
		// back.
		if (!picked_cell)
			return;
		log.push_back("paint current " + Where(picked_cell));
		int first, second;
		MODEL_DOMAIN::Zone_Colours(picked_cell->K_Ref(), first, second);
		Paint_Cell(cell_layer, picked_cell, first, second, 9);
	}
	void Copy_Zones(DLLIST<CELL> *source, DLLIST<CELL> *target, int filter) override
	{
		// Cells are paired by their position in the two lists, and the walk ends with the shorter
		// list. With a filter of 2 a target changes only where its source cell has zone 2; with 0
		// or less every pair is copied.
		CELL *to = target->First();
		for (CELL *from = source->First(); from && to; from = source->Next(), to = target->Next())
			if (filter <= 0 || filter == from->K_Ref())
				to->Set_K_Ref(filter > 0 ? filter : from->K_Ref());
	}
	void Paint_Cells(DLLIST<CELL> *list, int zone) override
	{
		// The log line keeps the zone as it was passed, so a test can tell a preview in property 3
		// ("paint 2 cells 3") from a restore ("paint 6 cells -1").
		log.push_back("paint " + std::to_string(list->Count()) + " cells " + std::to_string(zone));
		for (CELL *cell = list->First(); cell; cell = list->Next())
		{
			// Zone -1 asks for the colours each cell has by its own number. Other values are shown
			// without being stored in the cell, so a preview can be undone just by painting again.
			int first, second;
			MODEL_DOMAIN::Zone_Colours(zone == -1 ? cell->K_Ref() : zone, first, second);
			Paint_Cell(cell_layer, cell, first, second, 9);
		}
	}
	void Assign_Zone() override
	{
		// This takes its number from current_property and its targets from Cells(), so the base
		// has to set the one and must not yet have emptied the other when it calls here.
		for (CELL *cell = Cells().First(); cell; cell = Cells().Next())
			cell->Set_K_Ref(current_property);
	}
	UIW_WINDOW *Edit_Property_Dialog(int, int, WOF_FLAGS) override { return Named("Edit Property"); }
	UIW_WINDOW *Assign_Property_Dialog(int, int, WOF_FLAGS) override { return Named("Assign Property"); }
	UIW_WINDOW *Database_Dialog() override { return Named("Property Database"); }
	UIW_WINDOW *Copy_Dialog(int left, int top, int view, int count, int current) override
	{
		// The arguments are logged in the order view, slice count, current slice, for example
		// "copy dialog 1 20 4" for row 4 of 20.
		log.push_back("copy dialog " + std::to_string(view) + " " + std::to_string(count) + " " +
			std::to_string(current));
		// The property count passed on is 0 when the module has no conductivity list.
		return new COPY_WINDOW(left, top, view, count, current, conductivity_list ? conductivity_list->Count() : 0,
			COPY_WINDOW::PROPERTIES);
	}
	UIW_WINDOW *Copy_Distribution_Warning() override { return Named("Storage properties exist!"); }
	void Copy_Distribution() override { log.push_back("distribute"); }
	int Properties_Exist() override { return properties_exist; }

	static std::string Where(const CELL *cell)
	{
		// Layer, column, row, all as zero-based indices: "2,3,4" is column 3, row 4 of the top
		// layer in a model of three.
		return std::to_string(cell->Layer()) + "," + std::to_string(cell->Column()) + "," +
			std::to_string(cell->Row());
	}
	UIW_WINDOW *Named(const char *title)
	{
		// The request is logged before the window exists, so the log shows the order in which the
		// base asked for dialogs and painted cells.
		log.push_back(std::string("open ") + title);
		return new NAMED_WINDOW(title);
	}
	std::vector<std::string> log;
	// Set by a test to choose the path of Copy Distrib: 0 lets it run at once, 1 makes the base
	// show the warning first.
	int properties_exist = 0;
};

MODULE *Make_Zone_Module(UIW_WINDOW *owner)
{
	return new ZONE_MODULE(owner);
}

class PropertyEditTest : public PropertyNavTest
{
protected:
	// Six columns and eight rows of 10 by 10 in three layers; the top layer in view.
	void Open_Module()
	{
		Open(Make_Zone_Module, 6, 8, 3);
		editor = dynamic_cast<ZONE_MODULE *>(module);
		ASSERT_NE(editor, nullptr);
		// Properties 1 to 6, each with its number as its values, so that the zone numbers used in
		// the tests stand for existing properties.
		for (int i = 1; i <= 6; ++i)
			Conductivities()->Add(new K_PROPERTY(i, i, i, i));
		// Opening the module has already logged its init. Clearing the log lets the tests compare
		// the whole of it with what they caused themselves.
		editor->log.clear();
	}
	PROPERTY_LIST *Conductivities() const
	{
		return Ask(window, RET_K_PROPERTIES);
	}
	// The centre of cell (column, row) on the map.
	void Click_Cell(int column, int row, int button = 1)
	{
		// Cells are 10 wide and high, so cell (1, 2) is clicked at (15, 25). Button 3 is the right
		// button.
		Click_At(column * 10 + 5, row * 10 + 5, button);
	}
	GDI_COLOR Cell_Pixel(int column, int row) const
	{
		// The pixel comes from the map's offscreen bitmap, at the same centre that Click_Cell
		// uses.
		return Map()->Offscreen_Bitmap()->Pixel(Device_X(column * 10 + 5), Device_Y(row * 10 + 5));
	}
	UIW_WINDOW *Front() const { return app->windowManager->First(); }
	std::vector<std::string> Log_Matching(const char *start) const
	{
		std::vector<std::string> found;
		// A reverse search limited to position 0 can match only at the start of the line, so this
		// is a prefix test.
		for (const std::string &line : editor->log)
			if (line.rfind(start, 0) == 0)
				found.push_back(line);
		return found;
	}
	void Close_Front()
	{
		// Subtract only takes the window out of the manager; deleting it is up to the caller. The
		// drain lets events that were still queued run before the test goes on.
		delete app->windowManager->Subtract(Front());
		app->Drain();
	}
	// The same object as module, kept with its own type so that tests can reach the log and
	// properties_exist.
	ZONE_MODULE *editor = nullptr;
};

// ---------------------------------------------------------------- tools and buttons

TEST_F(PropertyEditTest, EnteringAddsTheEightToolsInOrderAndLeavingTakesThemAway)
{
	Open_Module();
	std::vector<std::string> side;
	// The tools are picked out of the window's children by class and place: one cell width from
	// the left edge and at least 3.2 cell heights down. The order of the children is part of the
	// check. The class name is tested first, so the cast is applied to buttons only.
	for (UI_WINDOW_OBJECT *child = window->First(); child; child = child->Next())
		if (std::string(child->ClassName()) == "MENU_BUTTON" && child->relative.left == app->display->cellWidth &&
			child->relative.top >= 32 * app->display->cellHeight / 10)
			side.push_back(static_cast<UIW_BUTTON *>(child)->DataGet());
	EXPECT_EQ(side, (std::vector<std::string>{"Assign Single", "Assign Polygon", "Assign Window", "Edit Single",
						"Edit Property", "Copy Layer", "Database", "Copy Distrib"}));
	EXPECT_EQ(editor->Current_Property(), 1);
	EXPECT_EQ(editor->Conductivity_List(), Conductivities());
	EXPECT_EQ(editor->Storage_List(), window->Information(RET_S_PROPERTIES, nullptr));
	EXPECT_EQ(editor->Information(RET_MODEL_UNITS, nullptr), window->Information(RET_MODEL_UNITS, nullptr));
	EXPECT_NE(editor->Model_Units(), nullptr);

	// Once the module is closed its buttons have no parent left, so the window neither shows nor
	// owns them.
	Send(CLOSE_MOD);
	for (MENU_BUTTON *button : {editor->Assign_Single_Button(), editor->Copy_Distribution_Button()})
		EXPECT_EQ(button->parent, nullptr);
}

TEST_F(PropertyEditTest, OutlineToolsShowTheirButtonPressedUntilTheToolEnds)
{
	Open_Module();
	Send(PROPERTY_EDIT_MODULE::ASSIGN_POLYGON);
	EXPECT_EQ(editor->Tool(), PROPERTY_EDIT_MODULE::ASSIGN_POLYGON);
	EXPECT_EQ(editor->Selection_State(), CELL_EDIT_MODULE::POLYGON);
	// A negative tool state means pressed and a positive one released.
	EXPECT_LT(editor->Assign_Polygon_Button()->Tool_State(), 0);
	// Choosing a tool changes nothing.
	EXPECT_EQ(editor->Is_Modified(), 0);
	// One tool replaces the other without a TOOL_ENDS in between, so the change itself has to
	// release the polygon button.
	Send(PROPERTY_EDIT_MODULE::ASSIGN_WINDOW);
	EXPECT_GT(editor->Assign_Polygon_Button()->Tool_State(), 0);
	EXPECT_LT(editor->Assign_Window_Button()->Tool_State(), 0);
	EXPECT_EQ(editor->Selection_State(), CELL_EDIT_MODULE::WINDOW_FIRST_CORNER);
	Send(TOOL_ENDS);
	EXPECT_EQ(editor->Tool(), 0);
	EXPECT_GT(editor->Assign_Window_Button()->Tool_State(), 0);
	// Asking for no tool when none is active still returns 1.
	EXPECT_EQ(editor->Set_Tool(0), 1);
}

TEST_F(PropertyEditTest, ChangingToolsMidPolygonLeavesNoOutlineBehind)
{
	Open_Module();
	Send(PROPERTY_EDIT_MODULE::ASSIGN_POLYGON);
	// Taken after the tool has started and before the first corner, so that the outline is the
	// only thing that can differ.
	std::vector<GDI_COLOR> before = Map_Picture();
	Click_At(5, 5);
	Click_At(35, 5);
	Click_At(35, 45);
	EXPECT_NE(Map_Picture(), before);
	Send(PROPERTY_EDIT_MODULE::ASSIGN_WINDOW);
	EXPECT_EQ(editor->Points().Count(), 0);
	// Compared as a plain condition, so a failure does not print the contents of two pixel
	// vectors.
	EXPECT_TRUE(Map_Picture() == before);
}

// ---------------------------------------------------------------- the assignment road

TEST_F(PropertyEditTest, AssignSinglePicksEachCellOnceAndApplyWritesTheLastChoice)
{
	Open_Module();
	Send(PROPERTY_EDIT_MODULE::ASSIGN_SINGLE);
	// Choosing the tool opens the window at once, before any cell is picked; the polygon tool
	// opens it only when the polygon is closed.
	EXPECT_EQ(editor->log, std::vector<std::string>{"open Assign Property"});
	EXPECT_EQ(editor->Is_Modified(), 0);
	// The assign window is in front; the map still takes the clicks.
	Close_Front();
	// The second click on the same cell must not add it again: three clicks leave two cells.
	Click_Cell(1, 2);
	Click_Cell(1, 2);
	Click_Cell(3, 4);
	EXPECT_EQ(editor->Cells().Count(), 2);
	// Painted in the colours of property 1 until another is chosen: 15 and 15, a cleared cell.
	EXPECT_EQ(Cell_Pixel(1, 2), Gdi_Standard_Color(15));

	// Both events are queued before either is handled. They are painted in the order they came, so
	// the cells end in the colour of 5. The numbers are allocated here and handed over with the
	// event; the test does not free them.
	Put(PROPERTY_WINDOW_EVENTS::PROPERTY_CHOSEN, new int(3));
	Put(PROPERTY_WINDOW_EVENTS::PROPERTY_CHOSEN, new int(5));
	app->Drain();
	EXPECT_EQ(Log_Matching("paint 2 cells"), (std::vector<std::string>{"paint 2 cells 3", "paint 2 cells 5"}));
	EXPECT_EQ(Cell_Pixel(1, 2), Gdi_Standard_Color(4)); // zone 5's colour
	// A right click takes a cell out and shows it in its own colours again.
	Click_Cell(3, 4, 3);
	EXPECT_EQ(editor->Cells().Count(), 1);
	EXPECT_EQ(Log_Matching("paint current"), std::vector<std::string>{"paint current 2,3,4"});

	// Cells picked and properties chosen are no change yet; the apply is.
	EXPECT_EQ(editor->Is_Modified(), 0);
	// The number in the event decides what is stored. Cell (1, 2) becomes 5, while (3, 4), which
	// was taken out by the right click, keeps 1. The apply then empties the selection and ends the
	// tool.
	Put(POPUP_APPLY, new int(5));
	app->Drain();
	EXPECT_EQ(editor->Is_Modified(), 1);
	EXPECT_EQ(domain->Cell(2, 1, 2)->K_Ref(), 5);
	EXPECT_EQ(domain->Cell(2, 3, 4)->K_Ref(), 1);
	EXPECT_EQ(editor->Current_Property(), 5);
	EXPECT_EQ(editor->Cells().Count(), 0);
	EXPECT_EQ(editor->Tool(), 0);
	EXPECT_EQ(editor->Selection_State(), CELL_EDIT_MODULE::NO_SELECTION);
}

TEST_F(PropertyEditTest, APolygonClosedBehindAnotherWindowSelectsWithoutOpeningTheAssignWindow)
{
	Open_Module();
	// The same polygon is drawn twice, first with the main window in front and then with another
	// window over it. The first round has to clean up fully, or its cells would be counted in the
	// second.
	for (int owner_in_front : {1, 0})
	{
		editor->log.clear();
		Send(PROPERTY_EDIT_MODULE::ASSIGN_POLYGON);
		UIW_WINDOW *other = nullptr;
		for (auto corner : {std::pair<int, int>{1, 1}, {29, 1}, {29, 19}, {1, 19}})
			Click_At(corner.first, corner.second);
		if (!owner_in_front)
		{
			// Added only after the four corners are set, so that just the closing click happens
			// with the main window behind.
			other = new NAMED_WINDOW("Other");
			app->windowManager->Add(other);
			app->Drain();
		}
		Click_At(1, 19, 3); // the right button closes it
		// The cells whose centres lie inside: columns 0-2 of rows 0-1.
		EXPECT_EQ(editor->Cells().Count(), 6) << owner_in_front;
		EXPECT_EQ(editor->Points().Count(), 0);
		EXPECT_EQ(Log_Matching("open"),
			owner_in_front ? std::vector<std::string>{"open Assign Property"} : std::vector<std::string>{})
			<< owner_in_front;
		if (owner_in_front)
			Close_Front();
		else
			delete app->windowManager->Subtract(other);
		app->Drain();
		// The cells chosen show at once in the current property's colours, whether the window
		// opens or not; Cancel restores their own colours and ends the tool, leaving nothing
		// to save.
		Send(POPUP_CANCELLED);
		EXPECT_EQ(editor->Is_Modified(), 0);
		// The first entry is the preview when the polygon closes, the second the restore on
		// Cancel. Both must cover the same six cells, so the selection may be emptied only after
		// the restore.
		EXPECT_EQ(Log_Matching("paint 6"), (std::vector<std::string>{"paint 6 cells 1", "paint 6 cells -1"}));
		EXPECT_EQ(editor->Cells().Count(), 0);
		EXPECT_EQ(editor->Tool(), 0);
		EXPECT_GT(editor->Assign_Polygon_Button()->Tool_State(), 0);
	}
}

TEST_F(PropertyEditTest, AnApplyWithoutItsNumberChangesNothing)
{
	Open_Module();
	Send(PROPERTY_EDIT_MODULE::ASSIGN_SINGLE);
	Close_Front();
	Click_Cell(0, 0);
	// Send carries no data, so the event has no number to assign. Nothing is written, and the tool
	// and the picked cell stay, so the user can still apply or cancel.
	Send(POPUP_APPLY);
	EXPECT_EQ(domain->Cell(2, 0, 0)->K_Ref(), 1);
	EXPECT_EQ(editor->Tool(), PROPERTY_EDIT_MODULE::ASSIGN_SINGLE);
	EXPECT_EQ(editor->Cells().Count(), 1);
	Send(PROPERTY_WINDOW_EVENTS::PROPERTY_CHOSEN);
	EXPECT_TRUE(Log_Matching("paint 1 cells").empty());
}

// ---------------------------------------------------------------- Edit Single

TEST_F(PropertyEditTest, EditSingleOpensOneEditCellWindowForThePickedCell)
{
	Open_Module();
	// A zone other than the usual 1 shows that the window reads the number from the picked cell.
	domain->Cell(2, 4, 6)->Set_K_Ref(3);
	Send(PROPERTY_EDIT_MODULE::EDIT_SINGLE);
	EXPECT_LT(editor->Edit_Single_Button()->Tool_State(), 0);
	Click_Cell(4, 6);
	EDIT_CELL_WINDOW *edit = dynamic_cast<EDIT_CELL_WINDOW *>(Front());
	ASSERT_NE(edit, nullptr);
	EXPECT_EQ(edit->K_Number(), 3);
	EXPECT_EQ(editor->Edit_Cell(), domain->Cell(2, 4, 6));
	// Shown, the window had the cell marked.
	EXPECT_EQ(Cell_Pixel(4, 6), Gdi_Standard_Color(0));
	// No second window while one is open.
	Click_Cell(1, 1);
	// The count includes the main window. The click on (1, 1) is ignored altogether: it neither
	// opens a window nor moves the edit to another cell.
	EXPECT_EQ(app->windowManager->Count(), 2);
	EXPECT_EQ(editor->Edit_Cell(), domain->Cell(2, 4, 6));

	app->Click(KIT_TEST_APPLICATION::Find_Text(edit, "&OK"));
	app->Drain();
	EXPECT_EQ(app->windowManager->Count(), 1);
	// Closing the window repaints the cell in its own colours, which removes the mark checked
	// above.
	EXPECT_EQ(Log_Matching("paint current"), std::vector<std::string>{"paint current 2,4,6"});
	// Leaving Edit Single forgets the cell.
	Send(PROPERTY_EDIT_MODULE::DATABASE);
	EXPECT_EQ(editor->Edit_Cell(), nullptr);
	EXPECT_GT(editor->Edit_Single_Button()->Tool_State(), 0);
	EXPECT_EQ(Log_Matching("open"), std::vector<std::string>{"open Property Database"});
}

// ---------------------------------------------------------------- copying zones

TEST_F(PropertyEditTest, CopyLayerOffersTheViewsSlicesAndFollowsTheView)
{
	// Twenty rows, six columns and three layers: the three counts differ, so the 20 in the
	// dialog's arguments can only be the number of rows.
	Open(Make_Zone_Module, 6, 20, 3);
	editor = dynamic_cast<ZONE_MODULE *>(module);
	ASSERT_NE(editor, nullptr);
	domain->Set_View_Mode(By_Row);
	domain->Set_Current_Row(4);
	Send(REFRESH_VIEW);
	// The button's text follows the view as soon as the view is refreshed, without choosing the
	// tool again.
	EXPECT_STREQ(editor->Copy_Layer_Button()->DataGet(), "Copy Row");
	Send(PROPERTY_EDIT_MODULE::COPY_LAYER);
	EXPECT_EQ(Log_Matching("copy dialog"), std::vector<std::string>{"copy dialog 1 20 4"});
	COPY_WINDOW *copy = dynamic_cast<COPY_WINDOW *>(Front());
	ASSERT_NE(copy, nullptr);
	// One less than the twenty rows, because a row is not offered as a target for itself.
	EXPECT_EQ(copy->Slice_List()->Count(), 19);
	Close_Front();
	domain->Set_View_Mode(By_Column);
	Send(REFRESH_VIEW);
	EXPECT_STREQ(editor->Copy_Layer_Button()->DataGet(), "Copy Column");
}

TEST_F(PropertyEditTest, AZoneCopyWithAFilterChangesOnlyThatZone)
{
	Open_Module();
	// Layer 1 (the top, index 2): zone 2 in column 0, zone 4 in column 1.
	for (int r = 0; r < 8; ++r)
	{
		domain->Cell(2, 0, r)->Set_K_Ref(2);
		domain->Cell(2, 1, r)->Set_K_Ref(4);
	}
	struct
	{
		// With filter 2, column 0 takes the 2 and column 1 keeps the 1 it was reset to, since its
		// source zone is 4. With -1 both columns are copied, giving 2 and 4.
		int filter;
		int column0, column1;
	} cases[] = {{2, 2, 1}, {-1, 2, 4}};
	for (auto &c : cases)
	{
		// Both lower layers go back to zone 1 before a case, so what the previous copy left there
		// cannot pass for the result of this one.
		for (int k = 0; k < 2; ++k)
			for (int col = 0; col < 2; ++col)
				for (int r = 0; r < 8; ++r)
					domain->Cell(k, col, r)->Set_K_Ref(1);
		COPY_REQUEST *request = new COPY_REQUEST;
		// Source and targets are layer indices counted from the bottom: 2 is the top layer, 1 and
		// 0 are the two below it. The request is handed over with the event and not freed here.
		request->source = 2;
		request->only = c.filter;
		request->targets.Add(new int(1));
		request->targets.Add(new int(0));
		Put(COPY_APPLY, request);
		app->Drain();
		for (int k = 0; k < 2; ++k)
		{
			EXPECT_EQ(domain->Cell(k, 0, 5)->K_Ref(), c.column0) << c.filter << " layer " << k;
			EXPECT_EQ(domain->Cell(k, 1, 5)->K_Ref(), c.column1) << c.filter << " layer " << k;
		}
	}
}

// ---------------------------------------------------------------- transport marking

TEST_F(PropertyEditTest, TheMarkingToolsComeFromTheirPopUp)
{
	Open_Module();
	Send(PROPERTY_EDIT_MODULE::MARKING_TOOLS);
	UIW_WINDOW *tools = Front();
	ASSERT_STREQ(tools->ClassName(), "MARKING_TOOLS_WINDOW");
	std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(tools);
	for (const char *text : {"Copy Polygon", "Copy Single", "Mark Single", "Mark Poly. Inactive", "Mark Poly. Active"})
		EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
	// Forgets the events that led to the pop-up, so that the comparison below covers only what its
	// button sets off.
	events.clear();
	app->Click(KIT_TEST_APPLICATION::Find_Text(tools, "Mark Single"));
	app->Drain();
	EXPECT_EQ(app->windowManager->Count(), 1);
	// The order matters: the TOOL_ENDS that follows the first MARK_SINGLE would leave no tool
	// active, and the second MARK_SINGLE is what puts it in force again.
	EXPECT_EQ(Events_Between(10000, 40000),
		(std::vector<EVENT_TYPE>{PROPERTY_EDIT_MODULE::MARK_SINGLE, TOOL_ENDS,
			PROPERTY_EDIT_MODULE::MARK_SINGLE}));
	EXPECT_EQ(editor->Tool(), PROPERTY_EDIT_MODULE::MARK_SINGLE);
	// The left button makes a cell inactive for transport and the right button makes it active
	// again. Both write to the cell at once, without an apply.
	Click_Cell(2, 3);
	EXPECT_EQ(domain->Cell(2, 2, 3)->Transport_Active(), 0);
	EXPECT_EQ(Cell_Pixel(2, 3), Gdi_Standard_Color(2));
	Click_Cell(2, 3, 3);
	EXPECT_EQ(domain->Cell(2, 2, 3)->Transport_Active(), 1);
}

TEST_F(PropertyEditTest, MarkPolygonSetsTheTransportFlagOfTheCellsInside)
{
	Open_Module();
	// Inactive comes first because the cells start out active; in the other order the active pass
	// would change nothing and prove nothing.
	for (EVENT_TYPE tool : {PROPERTY_EDIT_MODULE::MARK_POLYGON_INACTIVE, PROPERTY_EDIT_MODULE::MARK_POLYGON_ACTIVE})
	{
		Send(tool);
		// Three corners by left clicks and (1, 19) by the closing right click make a square from 1
		// to 19. It holds the centres 5 and 15 in both directions, that is columns 0-1 of rows
		// 0-1; cell (3, 3) at (35, 35) lies outside.
		for (auto corner : {std::pair<int, int>{1, 1}, {19, 1}, {19, 19}})
			Click_At(corner.first, corner.second);
		Click_At(1, 19, 3);
		int expected = tool == PROPERTY_EDIT_MODULE::MARK_POLYGON_ACTIVE;
		for (int c = 0; c < 2; ++c)
			for (int r = 0; r < 2; ++r)
				EXPECT_EQ(domain->Cell(2, c, r)->Transport_Active(), expected) << tool;
		EXPECT_EQ(domain->Cell(2, 3, 3)->Transport_Active(), 1);
		// Marking is finished when the polygon closes, so no selection is left waiting for a
		// window.
		EXPECT_EQ(editor->Cells().Count(), 0);
	}
}

TEST_F(PropertyEditTest, CopySingleCopiesTheFlagsIntoTheChosenLayers)
{
	Open_Module();
	// The top layer gets one inactive cell, and (2, 2) stays active, so both values of the flag
	// are copied below.
	domain->Cell(2, 1, 1)->Set_Transport_Active(0);
	Send(PROPERTY_EDIT_MODULE::COPY_SINGLE);
	COPY_PROMPT *prompt = dynamic_cast<COPY_PROMPT *>(Front());
	ASSERT_NE(prompt, nullptr);
	std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(prompt);
	EXPECT_NE(std::find(texts.begin(), texts.end(), "Click on the cells"), texts.end());
	EXPECT_NE(std::find(texts.begin(), texts.end(), "you want copied"), texts.end());
	EXPECT_EQ(prompt->Slice_List()->Count(), 2); // layers 2 and 3
	Click_Cell(1, 1);
	Click_Cell(2, 2);
	EXPECT_EQ(editor->Cells().Count(), 2);
	// Layer 3 (index 0) only.
	UIW_VT_LIST *list = prompt->Slice_List();
	// The middle of the second item. The list leaves out the current layer and starts with layer
	// 2, so item 1 is layer 3, which has index 0.
	app->Click(list, 10, list->Item_Top(1) + list->Item_Height(1) / 2);
	app->Drain();
	app->Click(KIT_TEST_APPLICATION::Find_Text(prompt, "&OK"));
	app->Drain();
	EXPECT_EQ(domain->Cell(0, 1, 1)->Transport_Active(), 0);
	EXPECT_EQ(domain->Cell(0, 2, 2)->Transport_Active(), 1);
	// Layer 2 was not chosen, so its cell keeps its flag although the source is inactive.
	EXPECT_EQ(domain->Cell(1, 1, 1)->Transport_Active(), 1);
	EXPECT_EQ(editor->Tool(), 0);
	EXPECT_EQ(editor->Cells().Count(), 0);
	EXPECT_EQ(app->windowManager->Count(), 1);
}

TEST_F(PropertyEditTest, CopyPolygonCollectsTheCellsInsideAndCopiesTheirFlags)
{
	Open_Module();
	domain->Cell(2, 0, 0)->Set_Transport_Active(0);
	Send(PROPERTY_EDIT_MODULE::COPY_POLYGON);
	COPY_PROMPT *prompt = dynamic_cast<COPY_PROMPT *>(Front());
	ASSERT_NE(prompt, nullptr);
	std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(prompt);
	EXPECT_NE(std::find(texts.begin(), texts.end(), "Define regions"), texts.end());
	EXPECT_EQ(editor->Selection_State(), CELL_EDIT_MODULE::POLYGON);
	// The corners span 1 to 19 across and 1 to 9 down, so only the centres (5, 5) and (15, 5) are
	// inside: two cells of row 0. They are collected in Copy_Cells(), not in Cells().
	for (auto corner : {std::pair<int, int>{1, 1}, {19, 1}, {19, 9}})
		Click_At(corner.first, corner.second);
	Click_At(1, 9, 3);
	EXPECT_EQ(editor->Copy_Cells().Count(), 2);
	EXPECT_EQ(Cell_Pixel(1, 0), Gdi_Standard_Color(0));
	// POPUP_APPLY carries different data for different tools: a list of target layers here, a
	// single property number for the assign tools. Whoever sends it has to match the active tool.
	DLLIST<int> *targets = new DLLIST<int>;
	targets->Add(new int(1));
	Put(POPUP_APPLY, targets);
	app->Drain();
	EXPECT_EQ(domain->Cell(1, 0, 0)->Transport_Active(), 0);
	EXPECT_EQ(domain->Cell(1, 1, 0)->Transport_Active(), 1);
	EXPECT_EQ(domain->Cell(0, 0, 0)->Transport_Active(), 1);
	EXPECT_EQ(editor->Copy_Cells().Count(), 0);
	EXPECT_EQ(editor->Tool(), 0);
	// The copied cells show as they are again: the inactive one outlined in 2 and 4.
	EXPECT_EQ(Cell_Pixel(0, 0), Gdi_Standard_Color(2));
	// The apply was sent directly and not through the prompt's OK button, so the prompt is still
	// open and the test removes it itself.
	delete app->windowManager->Subtract(prompt);
}

TEST_F(PropertyEditTest, TheModulesWindowsGoWithTheModule)
{
	Open_Module();
	Send(PROPERTY_EDIT_MODULE::EDIT_SINGLE);
	Click_Cell(2, 2);
	ASSERT_EQ(app->windowManager->Count(), 2);
	// The project closes (the main window with its modules) while the window is open.
	delete app->windowManager->Subtract(window);
	// The window has just been deleted, so the fixture's pointer must not be left pointing at it.
	window = nullptr;
	// Only the main window was deleted by hand; the count of 0 shows that the Edit Cell window
	// went with its module.
	EXPECT_EQ(app->windowManager->Count(), 0);
}

TEST_F(PropertyEditTest, AssignLineTakesTheCellsAlongTheLine)
{
	Open_Module();
	Send(PROPERTY_EDIT_MODULE::ASSIGN_LINE);
	EXPECT_EQ(editor->Selection_State(), CELL_EDIT_MODULE::POLYLINE);
	Click_At(5, 15);
	// The right click sets the end point and finishes the line. It runs at height 15 from 5 to 45,
	// through columns 0 to 4 of row 1, which makes five cells.
	Click_At(45, 15, 3);
	EXPECT_EQ(Log_Matching("open"), std::vector<std::string>{"open Assign Property"});
	EXPECT_EQ(editor->Cells().Count(), 5);
	// The line mode stays on after a line is finished, unlike after the apply of the other assign
	// tool, where the selection state is checked to be off.
	EXPECT_EQ(editor->Selection_State(), CELL_EDIT_MODULE::POLYLINE);
	Put(POPUP_APPLY, new int(4));
	app->Drain();
	for (int c = 0; c < 6; ++c)
		EXPECT_EQ(domain->Cell(2, c, 1)->K_Ref(), c <= 4 ? 4 : 1) << c;
}

// ---------------------------------------------------------------- copy distribution

TEST_F(PropertyEditTest, CopyDistribRunsAtOnceOrAsksFirst)
{
	Open_Module();
	events.clear();
	Send(PROPERTY_EDIT_MODULE::COPY_DISTRIBUTION);
	EXPECT_EQ(editor->log, std::vector<std::string>{"distribute"});
	EXPECT_EQ(Events_Between(10004, 10004), std::vector<EVENT_TYPE>{10004});
	editor->log.clear();
	// The same command now opens the warning and does not distribute. It is the separate
	// DISTRIBUTE event that does the work, without asking again.
	editor->properties_exist = 1;
	Send(PROPERTY_EDIT_MODULE::COPY_DISTRIBUTION);
	EXPECT_EQ(editor->log, std::vector<std::string>{"open Storage properties exist!"});
	Send(PROPERTY_EDIT_MODULE::DISTRIBUTE);
	EXPECT_EQ(editor->log, (std::vector<std::string>{"open Storage properties exist!", "distribute"}));
}

} // namespace
