// Boundary conditions made the way a user makes them, through the real main window: Input,
// Boundaries, Rivers, "Assign Single" on two cells, a schedule typed into the River data
// window, OK and Save; the boundary file holds both cells, and the project opened again
// passes the model's boundary check.
#include "roadfix.h"

#include "boundaries/bc_cond.h"
#include "boundaries/wall_mod.h"
#include "boundaries/wall_win.h"
#include "core/cell.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/units.h"
#include "graphics/device.h"
#include "kit/uiw_prompt.h"
#include "properties/copywin.h"
#include "platform/gdi.h"
#include "shell/bnd_mod.h"
#include "widgets/helpbtn.h"

namespace
{

class BoundaryRoad : public MainRoad
{
protected:
	BC_CONDITION_MODULE *Condition_Module(int mode)
	{
		BOUNDARY_MODULE *group = dynamic_cast<BOUNDARY_MODULE *>(window->Slot(KIND_BND));
		return group ? dynamic_cast<BC_CONDITION_MODULE *>(group->Edit_Module(mode)) : nullptr;
	}
	void Enter_Mode(const char *item, int mode)
	{
		// From another boundary mode the mode's own menu leads there.
		if (window->Current_Mode() < 4 || window->Current_Mode() > 8)
		{
			Choose({"&Input"});
			ASSERT_EQ(window->Current_Mode(), 1);
		}
		Choose({"&Boundaries", item});
		ASSERT_EQ(window->Current_Mode(), mode);
	}
	// The data window or prompt in front.
	template <class WINDOW> WINDOW *Front(const char *class_name)
	{
		UI_WINDOW_OBJECT *first = app->windowManager->First();
		EXPECT_STREQ(first->ClassName(), class_name);
		return dynamic_cast<WINDOW *>(first);
	}
	void Press(UI_WINDOW_OBJECT *window, const char *text)
	{
		app->Click(KIT_TEST_APPLICATION::Find_Text(window, text));
		app->Drain();
	}
	void Tool(BC_EDIT_MODULE *module, EVENT_TYPE tool)
	{
		app->Click(module->Button(tool));
		app->Drain();
	}
	CELL *Cell(int layer, int column, int row) { return window->Model_Domain()->Cell(layer, column, row); }
	// Gives a model cell a condition of the type with the periods.
	void Give(CELL *cell, int type, const BC_SCHEDULE &schedule, int code = 1)
	{
		cell->bc.type = static_cast<uint8_t>(type);
		cell->bc.Set_BC_Type(type);
		cell->bc.code = static_cast<int16_t>(code);
		Write_Schedule(cell->bc, schedule);
	}
	// The rows of a schedule window as periods.
	static BC_SCHEDULE Rows(BC_SCHEDULE_WINDOW *data)
	{
		BC_SCHEDULE rows;
		for (UI_WINDOW_OBJECT *object = data->Table()->First(); object; object = object->Next())
			if (TIME_ROW *row = dynamic_cast<TIME_ROW *>(object))
			{
				BC_PERIOD_VALUES p;
				p.start = row->Start();
				p.stop = row->Stop();
				for (int i = 0; i < row->Value_Count() && i < BC_MAX_VALUES; ++i)
					p.value[i] = row->Value_Field(i)->Get_Value();
				rows.push_back(p);
			}
		return rows;
	}
	// A line from the centre of the first to the centre of the last cell of a row of the
	// top layer, finished.
	void Draw_Line(CELL_EDIT_MODULE *module, int row)
	{
		MODEL_DOMAIN *domain = window->Model_Domain();
		for (int column : {0, 1})
		{
			CELL_BOX box = domain->Cell_Box(Cell(1, column, row));
			module->Points().Add(new POINT_2D(box.x + box.dx / 2, box.y + box.dy / 2));
		}
		module->Event(UI_EVENT(CELL_EDIT_MODULE::LINE_ENDED));
		app->Drain();
	}
	// The centre of a cell of the layer shown.
	void Click_Cell(BC_CONDITION_MODULE *module, int column, int row)
	{
		MODEL_DOMAIN *domain = window->Model_Domain();
		CELL_BOX box = domain->Cell_Box(domain->Cell(domain->Current_Layer(), column, row));
		Click_Map(box.x + box.dx / 2, box.y + box.dy / 2, module);
	}
};

TEST_F(BoundaryRoad, RiversAssignedInTheRiverModeAreSavedAndLetTheModelRun)
{
	Open_Window();
	Choose({"&Run"});
	EXPECT_EQ(Take_Warnings(app), Texts{"Must define at least 1 boundary condition"});

	Enter_Mode("&Rivers", 5);
	BC_CONDITION_MODULE *rivers = Condition_Module(5);
	ASSERT_NE(rivers, nullptr);
	EXPECT_EQ(rivers->BC_Type(), BC_RIVER);
	app->Click(rivers->Button(BC_EDIT_MODULE::ASSIGN_SINGLE));
	app->Drain();
	ASSERT_STREQ(app->windowManager->First()->ClassName(), "RIVER_DATA_WINDOW");
	BC_SCHEDULE_WINDOW *data = static_cast<BC_SCHEDULE_WINDOW *>(app->windowManager->First());

	Click_Cell(rivers, 0, 0);
	Click_Cell(rivers, 1, 0);
	ASSERT_EQ(rivers->Cells().Count(), 2);
	EXPECT_FALSE(rivers->Is_Modified()); // picked, not yet given a river

	// One period typed, ended with Enter in its conductance.
	TIME_ROW *first = static_cast<TIME_ROW *>(data->Table()->First());
	app->Focus(first->Stop_Field());
	Type("365");
	Key(KIT_KEY_TAB);
	Type("10");
	Key(KIT_KEY_TAB);
	Type("8");
	Key(KIT_KEY_TAB);
	Type("50");
	Key(KIT_KEY_ENTER);
	app->Click(KIT_TEST_APPLICATION::Find_Text(data, "&OK"));
	app->Drain();
	EXPECT_EQ(Take_Warnings(app), Texts{});

	MODEL_DOMAIN *domain = window->Model_Domain();
	const int top = domain->Current_Layer();
	for (int column : {0, 1})
	{
		CELL *cell = domain->Cell(top, column, 0);
		ASSERT_EQ(cell->bc.type, BC_RIVER) << column;
		ASSERT_EQ(cell->bc.Period_Count(), 1);
		RIVER_PERIOD *p = cell->bc.River_List()->First();
		EXPECT_EQ(p->Start(), 0.0);
		EXPECT_EQ(p->Stop(), 365.0);
		EXPECT_EQ(p->Stage(), 10.0);
		EXPECT_EQ(p->Bottom(), 8.0);
		EXPECT_EQ(p->Conductance(), 50.0);
	}
	EXPECT_TRUE(rivers->Is_Modified());

	Choose({"&File", "&Save"});
	EXPECT_FALSE(rivers->Is_Modified());
	const std::string period = "0 365 10 8 50\n";
	// The grid's sizes, then one record a river cell: layer, column, row, type, code, the
	// period count and the period.
	ASSERT_EQ(top, 1);
	EXPECT_EQ(Read(Path("site.gvb")), "2\n2\n2\n\n1\n0\n0\n1\n1\n1\n" + period + "1\n1\n0\n1\n1\n1\n" + period);

	// Opened again, the rivers are there and the model passes the boundary check.
	Close_Window();
	Open_Window();
	domain = window->Model_Domain();
	EXPECT_EQ(domain->Cell(top, 0, 0)->bc.type, BC_RIVER);
	EXPECT_EQ(domain->Cell(top, 1, 0)->bc.type, BC_RIVER);
	Choose({"&Run"});
	EXPECT_EQ(Take_Warnings(app), Texts{"Must define at least 1 conductivity property"});
}

BC_PERIOD_VALUES Period(double start, double stop, double a, double b = 0.0, double c = 0.0)
{
	BC_PERIOD_VALUES p;
	p.start = start, p.stop = stop;
	p.value[0] = a, p.value[1] = b, p.value[2] = c;
	return p;
}

void Expect_Periods(const BC_SCHEDULE &got, const BC_SCHEDULE &expected, int values)
{
	ASSERT_EQ(got.size(), expected.size());
	for (size_t i = 0; i < got.size(); ++i)
	{
		EXPECT_EQ(got[i].start, expected[i].start) << i;
		EXPECT_EQ(got[i].stop, expected[i].stop) << i;
		for (int v = 0; v < values; ++v)
			EXPECT_EQ(got[i].value[v], expected[i].value[v]) << i << " " << v;
	}
}

TEST_F(BoundaryRoad, EachToolButtonShowsItsOwnModesHint)
{
	Open_Window();
	using E = BC_EDIT_MODULE;
	struct Case { const char *item; int mode; std::vector<std::pair<EVENT_TYPE, const char *>> hints; };
	const std::vector<Case> cases = {
		{"&Constant Head", 4, {{E::ASSIGN_SINGLE, "Assign individual constant head nodes"},
			{E::ASSIGN_WINDOW, "Assign constant head to cells inside specified window"},
			{E::ERASE_POLY, "All constant head nodes inside specified polygon will be ERASED. Right mouse button closes polygon"},
			{E::COPY_SINGLE, "Copy individual constant head nodes"}}},
		{"&Rivers", 5, {{E::ASSIGN_LINE, "Assign river nodes along specified line"},
			{E::ASSIGN_WINDOW, "Assign river nodes on specified window"},
			{E::COPY_SINGLE, "Copy individual river nodes"}}},
		{"&G.H.B", 6, {{E::ASSIGN_POLYGON, "Assign general head boundaries to cells inside specified polygon. Right mouse button closes polygon"},
			{E::ASSIGN_WINDOW, "Assign general head boundaries to cells inside specified window"},
			{E::EDIT_SINGLE, "Edit a single general head boundary node"}}},
		{"&Drain", 7, {{E::ASSIGN_WINDOW, "Assign drain to cells in specified window"},
			{E::EDIT_SINGLE, "Edit a single drain node"},
			{E::COPY_LAYER, "Copy drain nodes from this layer into specified layers"}}},
		{"&Wall", 8, {{E::ASSIGN_LINE, "Assign wall nodes along specified line"},
			{E::ERASE_SINGLE, "Erase individual wall nodes"},
			{E::COPY_LAYER, "Copy wall nodes from this layer into specified layers"},
			{E::COPY_SINGLE, "Copy individual wall nodes"}}},
	};
	BOUNDARY_MODULE *group = dynamic_cast<BOUNDARY_MODULE *>(window->Slot(KIND_BND));
	ASSERT_NE(group, nullptr);
	for (const Case &c : cases)
	{
		Enter_Mode(c.item, c.mode);
		BC_EDIT_MODULE *module = dynamic_cast<BC_EDIT_MODULE *>(group->Edit_Module(c.mode));
		ASSERT_NE(module, nullptr) << c.item;
		for (const auto &[tool, hint] : c.hints)
		{
			ASSERT_NE(module->Button(tool), nullptr) << c.item << " " << tool;
			app->Move(module->Button(tool));
			app->Drain();
			EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(), hint) << c.item << " " << tool;
		}
	}
}

TEST_F(BoundaryRoad, DataWindowsRefuseIncompleteAndBrokenSchedulesAndImportTables)
{
	Open_Window();
	MODEL_UNITS *units = Ask(window, RET_MODEL_UNITS);
	ASSERT_NE(units, nullptr);
	units->length = 1; // feet
	units->time = 3;   // days
	Enter_Mode("&Rivers", 5);
	BC_CONDITION_MODULE *rivers = Condition_Module(5);
	Tool(rivers, BC_EDIT_MODULE::ASSIGN_SINGLE);
	BC_SCHEDULE_WINDOW *data = Front<BC_SCHEDULE_WINDOW>("RIVER_DATA_WINDOW");
	ASSERT_NE(data, nullptr);
	EXPECT_EQ(data->Headings(), (std::vector<std::string>{"Time [day]", "Time [day]", "Elevation [ft]",
									"Elevation [ft]", "[ft\xB2/day]"}));
	EXPECT_EQ(KIT_TEST_APPLICATION::Overlapping_Prompts(data), std::vector<std::string>{});
	ASSERT_NE(data->Layer_Box(), nullptr);
	EXPECT_TRUE(data->Layer_Box()->woStatus & WOS_SELECTED); // rivers start with the option on
	// A new schedule: one row from 0, the rest blank; OK refuses it and the window stays.
	Expect_Periods(Rows(data), {Period(0, 0, 0, 0, 0)}, 3);
	Press(data, "&OK");
	EXPECT_EQ(Take_Warnings(app), Texts{"Time schedule incomplete."});
	EXPECT_EQ(app->windowManager->First(), data);

	// An import passes over blank lines.
	Write(Path("river.txt"), "0 10 1 2 3\n10,20,4,5,6\n\n20 30 7 8 9\n");
	data->Import(Path("river.txt").c_str());
	const BC_SCHEDULE imported = {Period(0, 10, 1, 2, 3), Period(10, 20, 4, 5, 6),
		Period(20, 30, 7, 8, 9)};
	Expect_Periods(Rows(data), imported, 3);
	// A file that cannot be read whole changes nothing and says why, with its line and
	// column: a value the column's fields refuse, and a period where the order breaks.
	struct BAD_FILE
	{
		const char *name;
		const char *text;
		const char *warning;
	} bad_files[] = {
		{"word.txt", "0 10 1 2 3\n10 20 4 x 6\n",
		 "Line 2 of word.txt: \"x\" is not a number (River Bottom Elevation). Nothing was imported."},
		{"letters.txt", "0 10 1 2 3\n10 20 4 5 1x0.0\n",
		 "Line 2 of letters.txt: \"1x0.0\" is not a number (Conductance). Nothing was imported."},
		{"gap.txt", "0 10 1 2 3\n15 20 4 5 6\n",
		 "Line 2 of gap.txt: the start 15 is not where the period before it stops, 10 (Start). Nothing was imported."},
		{"backwards.txt", "0 10 1 2 3\n10 5 4 5 6\n",
		 "Line 2 of backwards.txt: the stop 5 does not lie after the start 10 (Stop). Nothing was imported."},
		{"negative.txt", "0 10 1 2 -3\n",
		 "Line 1 of negative.txt: \"-3\" is out of range: a conductance is 0 to 1e35 (Conductance). Nothing was "
		 "imported."},
		{"stage.txt", "0 10 2e7 2 3\n",
		 "Line 1 of stage.txt: \"2e7\" is out of range: a head, stage or elevation is -1e+7 to 1e+7 (River Stage "
		 "Elevation). Nothing was imported."},
		{"late.txt", "0 2e12 1 2 3\n",
		 "Line 1 of late.txt: \"2e12\" is out of range: a time of a schedule is 0 to 1e12 (Stop). Nothing was "
		 "imported."},
		{"short.txt", "0 10 1 2 3\n10 20 4 5\n20 30 1 2 3\n",
		 "Line 2 of short.txt: 4 values where each line needs 5. Nothing was imported."},
		{"empty.txt", "\n\n", "The file holds no rows. Nothing was imported."},
		{"missing.txt", nullptr, "missing.txt cannot be opened: No such file or directory. Nothing was imported."},
	};
	for (const BAD_FILE &bad : bad_files)
	{
		if (bad.text)
			Write(Path(bad.name), bad.text);
		data->Import(Path(bad.name).c_str());
		EXPECT_EQ(Take_Warnings(app), Texts{bad.warning});
		Expect_Periods(Rows(data), imported, 3);
	}
	Press(data, "&Cancel");
	EXPECT_EQ(app->windowManager->First(), window);
	EXPECT_EQ(rivers->Tool(), 0);

	// The constant-head table's first column is not used: each period starts where the one
	// before stops.
	Enter_Mode("&Constant Head", 4);
	BC_CONDITION_MODULE *heads = Condition_Module(4);
	Tool(heads, BC_EDIT_MODULE::ASSIGN_SINGLE);
	data = Front<BC_SCHEDULE_WINDOW>("CH_DATA_WINDOW");
	ASSERT_NE(data, nullptr);
	EXPECT_FALSE(data->Layer_Box()->woStatus & WOS_SELECTED); // constant heads start with it off
	Write(Path("heads.txt"), "0 10 5\n99 20 6\n");
	data->Import(Path("heads.txt").c_str());
	Expect_Periods(Rows(data), {Period(0, 10, 5), Period(10, 20, 6)}, 1);
	Press(data, "&Cancel");

	// The general head has no layer option.
	Enter_Mode("&G.H.B", 6);
	BC_CONDITION_MODULE *ghb = Condition_Module(6);
	Tool(ghb, BC_EDIT_MODULE::ASSIGN_SINGLE);
	data = Front<BC_SCHEDULE_WINDOW>("GHB_DATA_WINDOW");
	ASSERT_NE(data, nullptr);
	EXPECT_EQ(data->Layer_Box(), nullptr);
	Press(data, "&Cancel");
}

TEST_F(BoundaryRoad, EditShowsTheCellsPeriodsCopyAndEraseKeepWalls)
{
	Open_Window();
	const int top = window->Model_Domain()->Current_Layer();
	CELL *edited = Cell(top, 0, 0);
	const BC_SCHEDULE three = {Period(0, 10, 5, 1, 10), Period(10, 20, 6, 2, 20), Period(20, 30, 7, 3, 30)};
	Give(edited, BC_DRAIN, three, 4);
	edited->bc.Set_Wall(new WALL_RECORD(0, 0, 3, 0.5, 1e-5));
	Enter_Mode("&Drain", 7);
	BC_CONDITION_MODULE *drains = Condition_Module(7);
	drains->Set_Assign_To_Layer(0);

	// Edit: the three periods in Start order; OK without changes writes them back.
	Tool(drains, BC_EDIT_MODULE::EDIT_SINGLE);
	Click_Cell(drains, 0, 0);
	BC_SCHEDULE_WINDOW *data = Front<BC_SCHEDULE_WINDOW>("DRAIN_DATA_WINDOW");
	ASSERT_NE(data, nullptr);
	EXPECT_EQ(data->Code_Field()->Get_Value(), 4);
	Expect_Periods(Rows(data), three, 2);
	Press(data, "&OK");
	EXPECT_EQ(Take_Warnings(app), Texts{});
	Expect_Periods(Read_Schedule(edited->bc), three, 2);
	EXPECT_EQ(edited->bc.code, 4);
	EXPECT_EQ(drains->Tool(), BC_EDIT_MODULE::EDIT_SINGLE); // ready for the next cell

	// Copy Single: the first click picks the source, the next ones the targets; OK copies
	// type, code and periods, and a target keeps its own wall.
	CELL *target = Cell(top, 1, 1);
	target->bc.Set_Wall(new WALL_RECORD(0, 0, 2, 1.0, 2.0));
	Tool(drains, BC_EDIT_MODULE::COPY_SINGLE);
	Click_Cell(drains, 0, 0);
	data = Front<BC_SCHEDULE_WINDOW>("DRAIN_DATA_WINDOW");
	ASSERT_NE(data, nullptr);
	Click_Cell(drains, 0, 0); // the source again: nothing
	Click_Cell(drains, 1, 1);
	EXPECT_EQ(drains->Cells().Count(), 1);
	Press(data, "&OK");
	EXPECT_EQ(target->bc.type, BC_DRAIN);
	EXPECT_EQ(target->bc.code, 4);
	Expect_Periods(Read_Schedule(target->bc), three, 2);
	ASSERT_NE(target->bc.Wall(), nullptr);
	EXPECT_EQ(target->bc.Wall()->Side(), 2);

	// Erase Single keeps the wall; Cancel of a second erase leaves the condition.
	Tool(drains, BC_EDIT_MODULE::ERASE_SINGLE);
	UI_WINDOW_OBJECT *prompt = Front<ERASE_CELLS_PROMPT>("ERASE_CELLS_PROMPT");
	EXPECT_STREQ(static_cast<ERASE_CELLS_PROMPT *>(prompt)->Message(), "Click on Drain cells to be erased");
	Click_Cell(drains, 0, 0);
	Press(prompt, "&OK");
	EXPECT_EQ(edited->bc.type, BC_NONE);
	EXPECT_EQ(edited->bc.Period_Count(), 0);
	ASSERT_NE(edited->bc.Wall(), nullptr);
	EXPECT_EQ(edited->bc.Wall()->Side(), 3);
	Tool(drains, BC_EDIT_MODULE::ERASE_SINGLE);
	Click_Cell(drains, 1, 1);
	Press(app->windowManager->First(), "&Cancel");
	EXPECT_EQ(target->bc.type, BC_DRAIN);
}

TEST_F(BoundaryRoad, CopyLayerTakesOnlyTheCodeAskedFor)
{
	Open_Window();
	Give(Cell(1, 0, 0), BC_GENERAL_HEAD, {Period(0, 10, 5, 1)}, 5);
	Give(Cell(1, 1, 0), BC_GENERAL_HEAD, {Period(0, 10, 6, 1)}, 3);
	Give(Cell(0, 1, 0), BC_RIVER, {Period(0, 10, 6, 1, 1)}, 9); // its partner copies nothing
	Enter_Mode("&G.H.B", 6);
	BC_CONDITION_MODULE *ghb = Condition_Module(6);
	Tool(ghb, BC_EDIT_MODULE::COPY_LAYER);
	ASSERT_STREQ(app->windowManager->First()->ClassName(), "COPY_WINDOW");
	app->windowManager->First()->Event(UI_EVENT(S_CLOSE));
	app->Drain();
	COPY_REQUEST *request = new COPY_REQUEST;
	request->source = 1;
	request->only = 5;
	request->targets.Add(new int(0));
	UI_EVENT copy(COPY_APPLY);
	copy.data = request;
	ghb->Event(copy);
	EXPECT_EQ(Cell(0, 0, 0)->bc.type, BC_GENERAL_HEAD);
	EXPECT_EQ(Cell(0, 0, 0)->bc.code, 5);
	EXPECT_EQ(Cell(0, 1, 0)->bc.type, BC_RIVER);
}

TEST_F(BoundaryRoad, TheLayerOptionPlacesConditionsByTheirSchedule)
{
	Open_Window();
	MODEL_DOMAIN *domain = window->Model_Domain();
	const int top = domain->Current_Layer();
	ASSERT_EQ(top, 1);
	CELL_BOX upper = domain->Cell_Box(Cell(1, 0, 0)), lower = domain->Cell_Box(Cell(0, 0, 0));
	const double above_top = upper.z + upper.dz + 10, in_lower = lower.z + lower.dz / 2;
	const double in_upper = upper.z + upper.dz / 2;

	// A constant head below the top layer, with the box on, lands in the lower layer; with
	// it off, in the clicked cell.
	Enter_Mode("&Constant Head", 4);
	BC_CONDITION_MODULE *heads = Condition_Module(4);
	for (int option : {1, 0})
	{
		Tool(heads, BC_EDIT_MODULE::ASSIGN_SINGLE);
		BC_SCHEDULE_WINDOW *data = Front<BC_SCHEDULE_WINDOW>("CH_DATA_WINDOW");
		ASSERT_NE(data, nullptr);
		if (((data->Layer_Box()->woStatus & WOS_SELECTED) != 0) != (option != 0))
			Press(data, "Assign to appropriate layer");
		Write(Path("head.txt"), Gv_Format("0 10 %g\n", in_lower));
		data->Import(Path("head.txt").c_str());
		Click_Cell(heads, option, 0);
		Press(data, "&OK");
		EXPECT_EQ(heads->Assign_To_Layer(), option);
		EXPECT_EQ(Cell(option ? 0 : 1, option, 0)->bc.type, BC_CONSTANT_HEAD) << option;
		EXPECT_EQ(Cell(option ? 1 : 0, option, 0)->bc.type, BC_NONE) << option;
	}

	// A river is placed by its bottom on assignment and by its stage on edit.
	Enter_Mode("&Rivers", 5);
	BC_CONDITION_MODULE *rivers = Condition_Module(5);
	ASSERT_EQ(rivers->Assign_To_Layer(), 1);
	Tool(rivers, BC_EDIT_MODULE::ASSIGN_SINGLE);
	BC_SCHEDULE_WINDOW *data = Front<BC_SCHEDULE_WINDOW>("RIVER_DATA_WINDOW");
	ASSERT_NE(data, nullptr);
	Write(Path("river.txt"), Gv_Format("0 10 %g %g 50\n", above_top, in_lower));
	data->Import(Path("river.txt").c_str());
	Click_Cell(rivers, 0, 1);
	Press(data, "&OK");
	CELL *placed = Cell(0, 0, 1);
	ASSERT_EQ(placed->bc.type, BC_RIVER);
	placed->mt3d_bnd.point_source_list = new SOURCE_CONC_LIST;
	// Edit shows the lower layer: the stage above the top moves the river up, out of it.
	domain->Set_Current_Layer(0);
	Tool(rivers, BC_EDIT_MODULE::EDIT_SINGLE);
	Click_Cell(rivers, 0, 1);
	data = Front<BC_SCHEDULE_WINDOW>("RIVER_DATA_WINDOW");
	ASSERT_NE(data, nullptr);
	Press(data, "&OK");
	EXPECT_EQ(Cell(1, 0, 1)->bc.type, BC_RIVER);
	EXPECT_EQ(placed->bc.type, BC_NONE);

	// An edit that keeps its cell keeps the cell's point-source schedule.
	domain->Set_Current_Layer(1);
	CELL *stays = Cell(1, 0, 1);
	stays->mt3d_bnd.point_source_list = new SOURCE_CONC_LIST;
	Write_Schedule(stays->bc, {Period(0, 10, in_upper, in_lower, 50)});
	Tool(rivers, BC_EDIT_MODULE::EDIT_SINGLE);
	Click_Cell(rivers, 0, 1);
	data = Front<BC_SCHEDULE_WINDOW>("RIVER_DATA_WINDOW");
	ASSERT_NE(data, nullptr);
	Press(data, "&OK");
	EXPECT_EQ(stays->bc.type, BC_RIVER);
	EXPECT_NE(stays->mt3d_bnd.point_source_list, nullptr);

	// A general head never moves.
	Enter_Mode("&G.H.B", 6);
	BC_CONDITION_MODULE *ghb = Condition_Module(6);
	Tool(ghb, BC_EDIT_MODULE::ASSIGN_SINGLE);
	data = Front<BC_SCHEDULE_WINDOW>("GHB_DATA_WINDOW");
	ASSERT_NE(data, nullptr);
	Write(Path("ghb.txt"), Gv_Format("0 10 %g 5\n", in_lower));
	data->Import(Path("ghb.txt").c_str());
	Click_Cell(ghb, 1, 1);
	Press(data, "&OK");
	EXPECT_EQ(Cell(1, 1, 1)->bc.type, BC_GENERAL_HEAD);
}

TEST_F(BoundaryRoad, ALineGivesItsFirstCellTheStartValuesAndItsLastTheEndValues)
{
	Open_Window();
	Enter_Mode("&G.H.B", 6);
	BC_CONDITION_MODULE *ghb = Condition_Module(6);
	Cell(1, 1, 0)->bc.Set_Wall(new WALL_RECORD(0, 0, 4, 1.0, 2.0));
	Tool(ghb, BC_EDIT_MODULE::ASSIGN_LINE);
	ASSERT_EQ(ghb->Selection_State(), CELL_EDIT_MODULE::POLYLINE);
	Draw_Line(ghb, 0);
	BC_SCHEDULE_WINDOW *data = Front<BC_SCHEDULE_WINDOW>("GHB_LINE_DATA_WINDOW");
	ASSERT_NE(data, nullptr);
	EXPECT_EQ(ghb->Cells().Count(), 2);
	EXPECT_EQ(KIT_TEST_APPLICATION::Overlapping_Prompts(data), std::vector<std::string>{});
	// A line's cells are offered code 1, as a single cell's are.
	EXPECT_EQ(data->Code_Field()->Get_Value(), 1);
	Write(Path("line.txt"), "0 10 1 3 100 300\n");
	data->Import(Path("line.txt").c_str());
	Press(data, "&OK");
	EXPECT_EQ(Take_Warnings(app), Texts{});
	Expect_Periods(Read_Schedule(Cell(1, 0, 0)->bc), {Period(0, 10, 1, 100)}, 2);
	Expect_Periods(Read_Schedule(Cell(1, 1, 0)->bc), {Period(0, 10, 3, 300)}, 2);
	EXPECT_EQ(Cell(1, 1, 0)->bc.code, 1);
	ASSERT_NE(Cell(1, 1, 0)->bc.Wall(), nullptr); // the line leaves walls alone
	// The tool stays ready for the next line.
	EXPECT_EQ(ghb->Tool(), BC_EDIT_MODULE::ASSIGN_LINE);
	EXPECT_EQ(ghb->Selection_State(), CELL_EDIT_MODULE::POLYLINE);
}

} // namespace

namespace
{

class WallRoad : public BoundaryRoad
{
protected:
	WALL_EDIT_MODULE *Walls()
	{
		BOUNDARY_MODULE *group = dynamic_cast<BOUNDARY_MODULE *>(window->Slot(KIND_BND));
		return group ? dynamic_cast<WALL_EDIT_MODULE *>(group->Edit_Module(8)) : nullptr;
	}
	void Click_Wall_Cell(int column, int row)
	{
		MODEL_DOMAIN *domain = window->Model_Domain();
		CELL_BOX box = domain->Cell_Box(domain->Cell(domain->Current_Layer(), column, row));
		Click_Map(box.x + box.dx / 2, box.y + box.dy / 2, Walls());
	}
	void Fill(REAL_FIELD *field, const char *text)
	{
		app->Focus(field);
		Type(text);
		Key(KIT_KEY_TAB);
	}
};

TEST_F(WallRoad, WallsAreAssignedEditedAndErasedApartFromTheConditions)
{
	Open_Window();
	const int top = window->Model_Domain()->Current_Layer();
	CELL *river = Cell(top, 0, 0);
	Give(river, BC_RIVER, {Period(0, 10, 5, 4, 50)}, 2);
	Enter_Mode("&Wall", 8);
	WALL_EDIT_MODULE *walls = Walls();
	ASSERT_NE(walls, nullptr);

	// Blank entries are refused, and so is a wall the barrier writer cannot divide by.
	Tool(walls, BC_EDIT_MODULE::ASSIGN_SINGLE);
	WALL_DATA_WINDOW *data = Front<WALL_DATA_WINDOW>("WALL_DATA_WINDOW");
	ASSERT_NE(data, nullptr);
	EXPECT_EQ(data->Picker()->Side(), 1);
	Click_Wall_Cell(0, 0);
	Press(data, "&OK");
	EXPECT_EQ(Take_Warnings(app), Texts{"Entries incomplete."});
	Fill(data->Thickness_Field(), "0");
	Fill(data->Conductivity_Field(), "1e-5");
	Press(data, "&OK");
	EXPECT_EQ(Take_Warnings(app), Texts{"Invalid wall entries."});
	data->Thickness_Field()->Set_Value(0.5);
	// Four clicks on the picker come back to the face it started with; two more give face 3.
	for (int click = 0; click < 4; ++click)
		app->Click(data->Picker());
	app->Drain();
	EXPECT_EQ(data->Picker()->Side(), 1);
	app->Click(data->Picker());
	app->Click(data->Picker());
	app->Drain();
	data->Code_Field()->Set_Value(7);
	Press(data, "&OK");
	EXPECT_EQ(Take_Warnings(app), Texts{});
	ASSERT_NE(river->bc.Wall(), nullptr);
	EXPECT_EQ(river->bc.Wall()->Side(), 3);
	EXPECT_EQ(river->bc.Wall()->Thickness(), 0.5);
	EXPECT_EQ(river->bc.Wall()->Conductivity(), 1e-5);
	EXPECT_EQ(river->bc.type, BC_RIVER); // the river stays, with the wall's code
	EXPECT_EQ(river->bc.Period_Count(), 1);
	EXPECT_EQ(river->bc.code, 7);

	// Edit shows the wall; OK without changes keeps it.
	Tool(walls, BC_EDIT_MODULE::EDIT_SINGLE);
	Click_Wall_Cell(0, 0);
	data = Front<WALL_DATA_WINDOW>("WALL_DATA_WINDOW");
	ASSERT_NE(data, nullptr);
	EXPECT_EQ(data->Thickness_Field()->Get_Value(), 0.5);
	EXPECT_EQ(data->Conductivity_Field()->Get_Value(), 1e-5);
	EXPECT_EQ(data->Picker()->Side(), 3);
	Press(data, "&OK");
	EXPECT_EQ(river->bc.Wall()->Side(), 3);
	Choose({"&File", "&Save"});
	EXPECT_EQ(Read(Path("site.gvb")), "2\n2\n2\n\n" + Gv_Format("%d\n0\n0\n", top) + "1\n7\n1\n" +
		"0 10 5 4 50\n" +
		Gv_Format("%d\n0\n0\n", top) + "4\n3 0.5 1e-005\n");

	// Erasing the wall leaves the river.
	Tool(walls, BC_EDIT_MODULE::ERASE_SINGLE);
	UI_WINDOW_OBJECT *prompt = Front<ERASE_CELLS_PROMPT>("ERASE_CELLS_PROMPT");
	Click_Wall_Cell(0, 0);
	Press(prompt, "&OK");
	EXPECT_EQ(river->bc.Wall(), nullptr);
	EXPECT_EQ(river->bc.type, BC_RIVER);
	EXPECT_EQ(river->bc.Period_Count(), 1);
}

TEST_F(WallRoad, CopyLayerByCodeAndLinesCarryOnlyWalls)
{
	Open_Window();
	Cell(1, 0, 0)->bc.Set_Wall(new WALL_RECORD(0, 0, 2, 1.0, 1e-3));
	Cell(1, 0, 0)->bc.code = 3;
	Cell(1, 1, 0)->bc.Set_Wall(new WALL_RECORD(0, 0, 2, 1.0, 1e-3));
	Cell(1, 1, 0)->bc.code = 4;
	Give(Cell(0, 0, 0), BC_DRAIN, {Period(0, 10, 1, 2)}, 9);
	Enter_Mode("&Wall", 8);
	WALL_EDIT_MODULE *walls = Walls();
	COPY_REQUEST *request = new COPY_REQUEST;
	request->source = 1;
	request->only = 3;
	request->targets.Add(new int(0));
	UI_EVENT copy(COPY_APPLY);
	copy.data = request;
	walls->Event(copy);
	ASSERT_NE(Cell(0, 0, 0)->bc.Wall(), nullptr);
	EXPECT_EQ(Cell(0, 0, 0)->bc.code, 3);
	EXPECT_EQ(Cell(0, 0, 0)->bc.type, BC_DRAIN); // the target keeps its condition
	EXPECT_EQ(Cell(0, 0, 0)->bc.Period_Count(), 1);
	EXPECT_EQ(Cell(0, 1, 0)->bc.Wall(), nullptr); // code 4 is not copied

	// A line: the end point's face, the start point's code, values by distance.
	Tool(walls, BC_EDIT_MODULE::ASSIGN_LINE);
	Draw_Line(walls, 1);
	WALL_LINE_DATA_WINDOW *line = Front<WALL_LINE_DATA_WINDOW>("WALL_LINE_DATA_WINDOW");
	ASSERT_NE(line, nullptr);
	line->Thickness_Field(0)->Set_Value(1.0);
	line->Conductivity_Field(0)->Set_Value(10.0);
	line->Thickness_Field(1)->Set_Value(3.0);
	line->Conductivity_Field(1)->Set_Value(30.0);
	line->Code_Field()->Set_Value(6);
	// The face is named, and the line's cells show it before OK: the top edge, then after a
	// click the right one.
	CELL_BOX box = window->Model_Domain()->Cell_Box(Cell(1, 0, 1));
	DEVICE *device = walls->Output_Device();
	auto edge_pixel = [&](int right_edge) {
		int x = right_edge ? static_cast<int>(std::lround(device->Map_X(box.x + box.dx))) - 2
						   : static_cast<int>(std::lround(device->Map_X(box.x + box.dx / 2)));
		int y = right_edge ? static_cast<int>(std::lround(device->Map_Y(box.y + box.dy / 2)))
						   : static_cast<int>(std::lround(device->Map_Y(box.y + box.dy))) + 2;
		return app->Pixel(window->Drawing_Manager(), x, y);
	};
	EXPECT_STREQ(line->Picker()->Name_Prompt()->DataGet(), "top edge: between rows");
	// As the window opens, before any click, the line's cells show the band of its first face.
	GDI_COLOR opened_top = edge_pixel(0), opened_right = edge_pixel(1);
	app->Click(line->Picker());
	app->Drain();
	EXPECT_STREQ(line->Picker()->Name_Prompt()->DataGet(), "right edge: between columns");
	GDI_COLOR wall = edge_pixel(1), plain = edge_pixel(0);
	EXPECT_NE(wall, plain);
	EXPECT_EQ(opened_top, wall);
	EXPECT_EQ(opened_right, plain);
	// Round to the top edge again, then to the right one for OK.
	for (int click = 0; click < 3; ++click)
		app->Click(line->Picker());
	app->Drain();
	EXPECT_STREQ(line->Picker()->Name_Prompt()->DataGet(), "top edge: between rows");
	EXPECT_EQ(edge_pixel(0), wall);
	EXPECT_EQ(edge_pixel(1), plain);
	app->Click(line->Picker());
	app->Drain();
	Press(line, "&OK");
	EXPECT_EQ(Take_Warnings(app), Texts{});
	struct
	{
		int column;
		double thickness, conductivity;
	} cases[] = {{0, 1.0, 10.0}, {1, 3.0, 30.0}};
	for (auto &c : cases)
	{
		WALL_RECORD *wall = Cell(1, c.column, 1)->bc.Wall();
		ASSERT_NE(wall, nullptr) << c.column;
		EXPECT_EQ(wall->Side(), 2);
		EXPECT_EQ(wall->Thickness(), c.thickness);
		EXPECT_EQ(wall->Conductivity(), c.conductivity);
		EXPECT_EQ(Cell(1, c.column, 1)->bc.code, 6);
		EXPECT_EQ(Cell(1, c.column, 1)->bc.type, BC_NONE);
	}
}

} // namespace

namespace
{

// Two windows of constant heads under the same code, each with its own head: both sets of
// cells stay, each with its schedule, through Save and a reopened project.
TEST_F(BoundaryRoad, WindowsAssignedUnderOneCodeKeepEveryCell)
{
	Open_Window();
	MODEL_DOMAIN *domain = window->Model_Domain();
	const int top = domain->Current_Layer();
	Enter_Mode("&Constant Head", 4);
	BC_CONDITION_MODULE *heads = Condition_Module(4);
	ASSERT_NE(heads, nullptr);
	for (int column : {0, 1})
	{
		Tool(heads, BC_EDIT_MODULE::ASSIGN_WINDOW);
		CELL_BOX first = domain->Cell_Box(Cell(top, column, 0)), last = domain->Cell_Box(Cell(top, column, 1));
		Click_Map(first.x + first.dx * 0.25, first.y + first.dy * 0.25, heads);
		Click_Map(last.x + last.dx * 0.75, last.y + last.dy * 0.75, heads);
		BC_SCHEDULE_WINDOW *data = Front<BC_SCHEDULE_WINDOW>("CH_DATA_WINDOW");
		ASSERT_NE(data, nullptr);
		Write(Path("head.txt"), Gv_Format("0 1000 %d\n", column ? 30 : 38));
		data->Import(Path("head.txt").c_str());
		Press(data, "&OK");
		EXPECT_EQ(Take_Warnings(app), Texts{});
	}
	Choose({"&File", "&Save"});
	Close_Window();
	Open_Window();
	for (int column : {0, 1})
		for (int row : {0, 1})
		{
			CELL *cell = Cell(top, column, row);
			ASSERT_EQ(cell->bc.type, BC_CONSTANT_HEAD) << column << " " << row;
			ASSERT_NE(cell->bc.CH_List(), nullptr);
			ASSERT_NE(cell->bc.CH_List()->First(), nullptr);
			EXPECT_EQ(cell->bc.CH_List()->First()->Head(), column ? 30.0 : 38.0) << column << " " << row;
		}
}

} // namespace
