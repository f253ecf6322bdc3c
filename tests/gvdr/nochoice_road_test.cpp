// A selection that chooses no cell, through the real main window in every mode that takes
// cells by window, polygon or line: a narrow window dragged down a column between the points a
// cell is taken by (its centre and the points halfway to its corners), a polygon as narrow, a
// line closed at its first point. The program says that no cell is chosen, opens no window of
// values and changes nothing of the project; the same selection over the centres is taken.
#include "transroad.h"

#include "boundaries/bc_data.h"
#include "boundaries/bc_win.h"
#include "grid/grid_edi.h"
#include "kit/ui_menu.h"
#include "results/zbud_mod.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace {

enum class DRAWN
{
	WINDOW,
	POLYGON,
	LINE
};

struct MODE_ROW
{
	const char *name;
	std::vector<EVENT_TYPE> items; // from the main menu into the mode
	int mode;
	const char *tool; // its button; the grid's come from its Inactive Cells menu
	DRAWN drawn;
	const char *told;
	// What the same selection over the centres opens; none: the grid marks the cells at once.
	const char *opened;
	// A window of the tool that stands all along (an erase prompt).
	const char *prompt = nullptr;
	// Drawn over the centres: cells are there, but none the tool takes.
	bool over_centres = false;
};

class NoChoiceRoad : public TransportBoundaryRoad
{
protected:
	void SetUp() override
	{
		TransportBoundaryRoad::SetUp();
		if (IsSkipped())
			return;
		Install_Zone_Budget_Services();
	}
	void TearDown() override
	{
		TransportBoundaryRoad::TearDown();
		Set_Module_Maker(KIND_ZBUD, nullptr);
		manager.reset();
	}
	std::unique_ptr<KIT_TEST_WINDOW_MANAGER> manager; // for the test that runs under one
	// The module that takes the map's clicks in the mode.
	CELL_EDIT_MODULE *Mode_Module()
	{
		const int mode = window->Current_Mode();
		MODULE *module = window->Mode_Module(mode);
		if (Is_Transport_Mode(mode))
			module = Transport()->Edit_Module(mode);
		else if (auto *group = dynamic_cast<GROUP_MODULE *>(module))
			module = group->Edit_Module(mode);
		return dynamic_cast<CELL_EDIT_MODULE *>(module);
	}
	GRID_NAV_MODULE *Map_Module()
	{
		if (window->Current_Mode() == MODE_GRID)
			return dynamic_cast<GRID_NAV_MODULE *>(window->Slot(KIND_GRID));
		return Mode_Module();
	}
	// From the main menu (the work of the mode before saved) into the row's mode; the first
	// values a mode asks for on its first entry are not given.
	void Enter(const MODE_ROW &row)
	{
		Put(12150);
		if (std::string(Front()->ClassName()) == "SAVE_FILE_WINDOW")
			Press_In("SAVE_FILE_WINDOW", "&Yes");
		for (EVENT_TYPE item : row.items)
			Put(item);
		for (const char *asked : {"DEFAULT_PROPERTY_VALUES_WINDOW", "DEFAULT_RECHARGE_WINDOW", "DEFAULT_ET_WINDOW"})
			if (std::string(Front()->ClassName()) == asked)
				Press_In(asked, "&Cancel");
		ASSERT_EQ(window->Current_Mode(), row.mode);
		ASSERT_EQ(Front(), window);
	}
	void Choose_Tool(const MODE_ROW &row)
	{
		if (row.mode != MODE_GRID)
		{
			Press(row.tool);
			return;
		}
		Press("Inactive Cells");
		auto *grid = dynamic_cast<GRID_EDIT_MODULE *>(window->Slot(KIND_GRID));
		ASSERT_NE(grid, nullptr);
		ASSERT_NE(grid->Inactive_Menu(), nullptr);
		app->Click(KIT_TEST_APPLICATION::Find_Text(grid->Inactive_Menu(), row.tool));
		app->Drain();
	}
	// The selection drawn down a column of 50 (column 1: its centres at x 75, the points
	// halfway to its corners at 62.5 and 87.5): a window 6 wide from above the grid to past
	// the bottom of the map's drawing, a polygon as wide inside it, between the points or over the centres;
	// a line is a right click alone, or runs down the centres.
	void Draw(DRAWN drawn, bool over_centres, int column = 1)
	{
		GRID_NAV_MODULE *module = Map_Module();
		ASSERT_NE(module, nullptr);
		const double x = 50.0 * column + (over_centres ? 22.0 : 16.0);
		switch (drawn)
		{
		case DRAWN::WINDOW:
		{
			// Pressed inside the drawing, between its top and the grid's.
			DEVICE *device = module->Output_Device();
			const int top = static_cast<int>(std::lround((device->Draw_Region()[1] + device->Map_Y(150.0)) / 2));
			ASSERT_LT(top, std::lround(device->Map_Y(150.0)));
			Drag_Map(module, static_cast<int>(std::lround(device->Map_X(x))), top, x + 6.0, -10.0);
			break;
		}
		case DRAWN::POLYGON:
			for (auto [h, v] : {std::pair<double, double>{x, 149}, {x + 6, 149}, {x + 6, 1}, {x, 1}})
				Click_Map(module, h, v);
			Click_Map(module, x, 1, 3);
			break;
		case DRAWN::LINE:
			if (over_centres)
				Click_Map(module, x + 3, 25);
			Click_Map(module, x + 3, over_centres ? 125 : 75, 3);
			break;
		}
	}
	// The project's files as a save leaves them.
	std::map<std::string, std::string> Saved()
	{
		Put(SAVE_DATA);
		std::map<std::string, std::string> files;
		for (const auto &entry : std::filesystem::directory_iterator(folder))
			if (entry.is_regular_file() && entry.path().extension() != ".lock")
				files[entry.path().filename().string()] = Read(entry.path().string());
		return files;
	}
	typedef std::set<std::pair<int, int>> PLACES; // column, row in the layer shown
	// The cells of the layer shown whose look, or whose value `of` reads, differs from before.
	PLACES Changed(const std::map<std::pair<int, int>, std::vector<GDI_COLOR>> &looks)
	{
		PLACES changed;
		for (const auto &[place, look] : looks)
			if (Cell_Pixels(Mode_Module(), place.first, place.second) != look)
				changed.insert(place);
		return changed;
	}
	std::map<std::pair<int, int>, std::vector<GDI_COLOR>> Looks()
	{
		std::map<std::pair<int, int>, std::vector<GDI_COLOR>> looks;
		MODEL_DOMAIN *domain = window->Model_Domain();
		for (int c = 0; c < domain->Columns(); ++c)
			for (int r = 0; r < domain->Rows(); ++r)
				looks[{c, r}] = Cell_Pixels(Mode_Module(), c, r);
		return looks;
	}
	std::map<std::pair<int, int>, double> Values(const std::function<double(const CELL *)> &of)
	{
		std::map<std::pair<int, int>, double> values;
		MODEL_DOMAIN *domain = window->Model_Domain();
		for (int c = 0; c < domain->Columns(); ++c)
			for (int r = 0; r < domain->Rows(); ++r)
				values[{c, r}] = of(domain->Cell(domain->Current_Layer(), c, r));
		return values;
	}
	// A head of 38 (along a line, from 38 to 40) for the first year, given to the front data
	// window.
	void Give_Heads()
	{
		auto *data = dynamic_cast<BC_SCHEDULE_WINDOW *>(Front());
		ASSERT_NE(data, nullptr);
		const bool line = std::string(data->ClassName()) == "CH_LINE_DATA_WINDOW";
		Write(Path("heads.txt"), line ? "0 365 38 40\n" : "0 365 38\n");
		data->Import(Path("heads.txt").c_str());
		app->Drain();
	}
	// What is in front of the main window, by class, front first.
	std::vector<std::string> In_Front()
	{
		std::vector<std::string> shown;
		for (UIW_WINDOW *open : app->Windows())
			if (open != window)
				shown.push_back(open->ClassName());
		return shown;
	}
};

TEST_F(NoChoiceRoad, ASelectionThatChoosesNoCellSaysSoOpensNothingAndChangesNothing)
{
	const char *between = "The window holds no cell's centre: no cell is chosen";
	const char *polygon_between = "The polygon holds no cell's centre: no cell is chosen";
	const char *one_point = "The line needs two points or more: no cell is chosen";
	const EVENT_TYPE input = 10400, transport = 14122;
	const MODE_ROW rows[] = {
		{"conductivity", {input, 10092}, MODE_CONDUCTIVITY, "Assign Window", DRAWN::WINDOW, between,
			"ASSIGN_K_PROPERTY_WINDOW"},
		{"conductivity by polygon", {input, 10092}, MODE_CONDUCTIVITY, "Assign Polygon", DRAWN::POLYGON,
			polygon_between, "ASSIGN_K_PROPERTY_WINDOW"},
		{"storage", {input, 10093}, MODE_STORAGE, "Assign Window", DRAWN::WINDOW, between, "ASSIGN_S_PROPERTY_WINDOW"},
		{"constant head", {input, 10600}, MODE_CONSTANT_HEAD, "Assign Window", DRAWN::WINDOW, between,
			"CH_DATA_WINDOW"},
		{"constant head by polygon", {input, 10600}, MODE_CONSTANT_HEAD, "Assign Polygon", DRAWN::POLYGON,
			polygon_between, "CH_DATA_WINDOW"},
		{"constant head by line", {input, 10600}, MODE_CONSTANT_HEAD, "Assign Line", DRAWN::LINE, one_point,
			"CH_LINE_DATA_WINDOW"},
		{"constant head erased", {input, 10600}, MODE_CONSTANT_HEAD, "Erase Poly", DRAWN::POLYGON, polygon_between,
			nullptr, "ERASE_CELLS_PROMPT"},
		{"constant head erased where none is", {input, 10600}, MODE_CONSTANT_HEAD, "Erase Poly", DRAWN::POLYGON,
			"The polygon holds no Constant Head cell: no cell is chosen", nullptr, "ERASE_CELLS_PROMPT", true},
		{"walls erased where none stands", {input, 10607}, MODE_WALLS, "Erase Poly", DRAWN::POLYGON,
			"The polygon holds no Wall cell: no cell is chosen", nullptr, "ERASE_CELLS_PROMPT", true},
		{"rivers", {input, 10601}, MODE_RIVERS, "Assign Window", DRAWN::WINDOW, between, "RIVER_DATA_WINDOW"},
		{"general heads", {input, 10602}, MODE_GHB, "Assign Window", DRAWN::WINDOW, between, "GHB_DATA_WINDOW"},
		{"drains", {input, 10603}, MODE_DRAINS, "Assign Window", DRAWN::WINDOW, between, "DRAIN_DATA_WINDOW"},
		{"walls", {input, 10607}, MODE_WALLS, "Assign Line", DRAWN::LINE, one_point, "WALL_LINE_DATA_WINDOW"},
		{"recharge", {input, 10605}, MODE_RECHARGE, "Assign Window", DRAWN::WINDOW, between, "ASSIGN_RECHARGE_WINDOW"},
		{"recharge by line", {input, 10605}, MODE_RECHARGE, "Assign Line", DRAWN::LINE, one_point,
			"ASSIGN_RECHARGE_WINDOW"},
		{"evapotranspiration", {input, 10606}, MODE_EVAPOTRANSPIRATION, "Assign Window", DRAWN::WINDOW, between,
			"ASSIGN_ET_WINDOW"},
		{"zone budget", {input, 10502}, MODE_ZONE_BUDGET, "Assign Window", DRAWN::WINDOW, between,
			"ASSIGN_ZONE_WINDOW"},
		{"initial concentration", {input, transport}, MODE_TRANSPORT, "Assign Window", DRAWN::WINDOW, between,
			"ASSIGN_INITIAL_CONCENTRATION_WINDOW"},
		{"dispersion", {input, transport, 31000}, MODE_DISPERSION, "Assign Window", DRAWN::WINDOW, between,
			"ASSIGN_DISPERSIVITY_WINDOW"},
		{"chemical reaction", {input, transport, 24055}, MODE_CHEMICAL_REACTION, "Assign Window", DRAWN::WINDOW,
			between, "CHEM_PROPERTY_ASSIGN_WINDOW"},
		{"constant concentration", {input, transport, 14123}, MODE_CONSTANT_CONC, "Assign Window", DRAWN::WINDOW,
			between, "ASSIGN_CONC_WINDOW"},
		{"constant concentration erased", {input, transport, 14123}, MODE_CONSTANT_CONC, "Erase Poly",
			DRAWN::POLYGON, polygon_between, nullptr, "ERASE_CELLS_PROMPT"},
		{"recharge concentration", {input, transport, 14124}, MODE_RECHARGE_CONC, "Assign Polygon", DRAWN::POLYGON,
			polygon_between, "RECHARGE_CONC_WINDOW"},
		{"evapotranspiration concentration", {input, transport, 14125}, MODE_EVAPOTRANSPIRATION_CONC,
			"Assign Polygon", DRAWN::POLYGON, polygon_between, "ET_CONC_WINDOW"},
		{"point source", {input, transport, 14126}, MODE_POINT_SOURCE, "Assign Window", DRAWN::WINDOW, between,
			"POINT_CONC_WELL_WINDOW"},
		{"point source erased", {input, transport, 14126}, MODE_POINT_SOURCE, "Erase Polygon", DRAWN::POLYGON,
			polygon_between, nullptr, "ERASE_CELLS_PROMPT"},
		{"point source erased where none is", {input, transport, 14126}, MODE_POINT_SOURCE, "Erase Polygon",
			DRAWN::POLYGON, "The polygon holds no Point Source cell: no cell is chosen", nullptr, "ERASE_CELLS_PROMPT",
			true},
		{"recharge concentration erased where none is", {input, transport, 14124}, MODE_RECHARGE_CONC,
			"Erase Polygon", DRAWN::POLYGON, "The polygon holds no Recharge Concentration cell: no cell is chosen",
			nullptr, "ERASE_CELLS_PROMPT", true},
		// Last: its selection over the centres marks them inactive at once.
		{"grid, Mark Poly. Inactive", {input}, MODE_GRID, "Mark Poly. Inactive", DRAWN::POLYGON, polygon_between,
			nullptr},
	};
	Engine("MT3D96");
	Start();
	// Four columns of 50 by three rows of 50, two layers.
	Make_Model("site", {4, 0, 200, 3, 0, 150, 2, 0, 20});
	// The transport model's lists given, reactions on; a river in column 1 that can take a
	// point source.
	Add_Reactive_Transport(0, 3, 2);
	CELL_BC &river = Cell_At(1, 1, 1)->bc;
	river.type = BC_RIVER;
	river.Set_BC_Type(BC_RIVER);
	Write_Schedule(river, {{0, 10, {1, 0, 1}}});
	for (const MODE_ROW &row : rows)
	{
		SCOPED_TRACE(row.name);
		ASSERT_NO_FATAL_FAILURE(Enter(row));
		const std::map<std::string, std::string> before = Saved();
		ASSERT_NO_FATAL_FAILURE(Choose_Tool(row));
		const std::vector<std::string> prompt =
			row.prompt ? std::vector<std::string>{row.prompt} : std::vector<std::string>{};
		ASSERT_EQ(In_Front(), prompt);
		Draw(row.drawn, row.over_centres);
		EXPECT_EQ(Take_Warnings(app), std::vector<std::string>{row.told});
		EXPECT_EQ(In_Front(), prompt);
		if (row.prompt)
			Press_In(row.prompt, "&OK");
		EXPECT_EQ(Saved(), before);
		if (row.prompt)
			continue;
		// Over the centres the selection is taken.
		ASSERT_NO_FATAL_FAILURE(Choose_Tool(row));
		Draw(row.drawn, true);
		EXPECT_EQ(Take_Warnings(app), std::vector<std::string>{});
		if (!row.opened)
		{
			EXPECT_EQ(Cell_At(1, 1, 0)->Active(), 0);
			continue;
		}
		ASSERT_EQ(In_Front(), std::vector<std::string>{row.opened});
		Press_In(row.opened, "&Cancel");
		EXPECT_EQ(In_Front(), std::vector<std::string>{});
	}
}

// The cells a selection shows chosen are the cells its OK changes, for windows, polygons and
// lines that run along cell edges and through the points a cell is taken by: in a boundary
// mode, a property mode and a transport zone mode. The selections are given as the map gives
// them, to the exact coordinate.
TEST_F(NoChoiceRoad, TheCellsShownChosenAreTheCellsTheOKChanges)
{
	struct SELECTION
	{
		const char *name;
		const char *tool;
		EVENT_TYPE finished;
		std::vector<std::pair<double, double>> points;
		PLACES cells;
	};
	const SELECTION selections[] = {
		// On column 1's lines: its centres and the points halfway lie inside.
		{"window on the column's lines", "Assign Window", CELL_EDIT_MODULE::WINDOW_DONE,
			{{50, 0}, {50, 150}, {100, 150}, {100, 0}}, {{1, 0}, {1, 1}, {1, 2}}},
		// From corner to corner of cells: through the centres of (2, 0) and (3, 1) and the
		// points halfway of (2, 0), (3, 0) and (3, 1).
		{"triangle on cell corners", "Assign Polygon", CELL_EDIT_MODULE::POLYGON_CLOSED,
			{{100, 0}, {200, 0}, {200, 100}, {100, 0}}, {{2, 0}, {3, 0}, {3, 1}}},
		// Down the grid's left edge: the first column.
		{"line on the grid's edge", "Assign Line", CELL_EDIT_MODULE::LINE_ENDED, {{0, 10}, {0, 140}},
			{{0, 0}, {0, 1}, {0, 2}}},
	};
	struct MODE
	{
		const char *name;
		std::vector<EVENT_TYPE> items;
		int mode;
		const char *opened; // none: a condition's data window, its schedule given
		std::function<double(const CELL *)> value;
	};
	const MODE modes[] = {
		{"constant head", {10400, 10600}, MODE_CONSTANT_HEAD, nullptr,
			[](const CELL *cell) { return static_cast<double>(cell->bc.type); }},
		{"conductivity", {10400, 10092}, MODE_CONDUCTIVITY, "ASSIGN_K_PROPERTY_WINDOW",
			[](const CELL *cell) { return static_cast<double>(cell->K_Ref()); }},
		{"initial concentration", {10400, 14122}, MODE_TRANSPORT, "ASSIGN_INITIAL_CONCENTRATION_WINDOW",
			[](const CELL *cell) { return static_cast<double>(cell->Init_Ref()); }},
	};
	Engine("MT3D96");
	Start();
	Make_Model("site", {4, 0, 200, 3, 0, 150, 2, 0, 20});
	// Two zones of each kind: the second is given.
	Add_Reactive_Transport(0, 3, 2);
	Transport()->Initial_Zones().Add(new INIT_CONC_PROPERTY(2, 7.0));
	PROPERTY_LIST *conductivities = Ask(window, RET_K_PROPERTIES);
	for (int i = 1; i <= 2; ++i)
		conductivities->Add(new K_PROPERTY(i, 1e-4 * i, 1e-4 * i, 1e-5 * i));
	for (const MODE &mode : modes)
	{
		SCOPED_TRACE(mode.name);
		ASSERT_NO_FATAL_FAILURE(Enter({mode.name, mode.items, mode.mode, nullptr, DRAWN::WINDOW, nullptr, nullptr}));
		for (const SELECTION &selection : selections)
		{
			SCOPED_TRACE(selection.name);
			if (auto *zones = dynamic_cast<PROPERTY_EDIT_MODULE *>(Mode_Module()))
				zones->Set_Current_Property(2);
			if (!KIT_TEST_APPLICATION::Find_Text(window, selection.tool))
				continue; // the mode has no such tool
			const auto looks = Looks();
			const auto values = Values(mode.value);
			Press(selection.tool);
			CELL_EDIT_MODULE *module = Mode_Module();
			for (auto [x, y] : selection.points)
				module->Points().Add(new POINT_2D(x, y));
			Put(selection.finished);
			const PLACES shown = Changed(looks);
			ASSERT_NE(Front(), window);
			if (mode.opened)
				ASSERT_STREQ(Front()->ClassName(), mode.opened);
			else
				ASSERT_NO_FATAL_FAILURE(Give_Heads());
			Press_In(Front()->ClassName(), "&OK");
			ASSERT_EQ(Front(), window);
			PLACES changed;
			for (const auto &[place, value] : Values(mode.value))
				if (value != values.at(place))
					changed.insert(place);
			EXPECT_EQ(shown, selection.cells);
			EXPECT_EQ(changed, selection.cells);
		}
	}
}

// A window drawn while the Assign window of the first is open joins the selection, shown at
// once as it will be given; the Assign window is not opened a second time, and its OK gives the
// property to both windows' cells.
TEST_F(NoChoiceRoad, AWindowDrawnWhileTheAssignWindowIsOpenJoinsIt)
{
	// Under a window manager, as a user works: the map's main window takes the focus back
	// from the Assign window when the pointer goes there.
	std::string why = Start_Window_Manager(manager);
	if (!why.empty())
		GTEST_SKIP() << why;
	Start();
	Make_Model("site", {4, 0, 200, 3, 0, 150, 2, 0, 20});
	PROPERTY_LIST *conductivities = Ask(window, RET_K_PROPERTIES);
	for (int i = 1; i <= 2; ++i)
		conductivities->Add(new K_PROPERTY(i, 1e-4 * i, 1e-4 * i, 1e-5 * i));
	ASSERT_NO_FATAL_FAILURE(
		Enter({"conductivity", {10400, 10092}, MODE_CONDUCTIVITY, nullptr, DRAWN::WINDOW, nullptr, nullptr}));
	auto *zones = dynamic_cast<PROPERTY_EDIT_MODULE *>(Mode_Module());
	ASSERT_NE(zones, nullptr);
	zones->Set_Current_Property(2);
	const auto looks = Looks();
	Press("Assign Window");
	for (int column : {1, 3})
	{
		// The pointer on the map: the window manager gives the main window the focus, as a
		// user's press there does. The window's corners are clicked (a drag here would be
		// ended by the moves of the pointer the test makes).
		DEVICE *device = Map_Module()->Output_Device();
		const double x = 50.0 * column + 22;
		app->Move(window->Drawing_Manager(), static_cast<int>(std::lround(device->Map_X(x))),
			static_cast<int>(std::lround(device->Map_Y(149.0))));
		KIT_TEST_WINDOW_MANAGER::Settle();
		ASSERT_TRUE(Kit_Test_Await(KIT_TEST_HANG_SECONDS, [this] {
			app->Drain();
			return (window->woStatus & WOS_CURRENT) != 0;
		}));
		Click_Map(Map_Module(), x, 149);
		Click_Map(Map_Module(), x + 6, 1);
		ASSERT_EQ(Take_Warnings(app), std::vector<std::string>{});
		ASSERT_EQ(In_Front(), std::vector<std::string>{"ASSIGN_K_PROPERTY_WINDOW"});
	}
	const PLACES both = {{1, 0}, {1, 1}, {1, 2}, {3, 0}, {3, 1}, {3, 2}};
	EXPECT_EQ(Changed(looks), both);
	// Its OK, the main window in front.
	std::vector<UIW_WINDOW *> shown = app->Windows();
	auto assign = std::find_if(shown.begin(), shown.end(),
		[](UIW_WINDOW *open) { return std::string(open->ClassName()) == "ASSIGN_K_PROPERTY_WINDOW"; });
	ASSERT_NE(assign, shown.end());
	app->Click(KIT_TEST_APPLICATION::Find_Text(*assign, "&OK"));
	app->Drain();
	EXPECT_EQ(In_Front(), std::vector<std::string>{});
	PLACES given;
	for (const auto &[place, zone] : Values([](const CELL *cell) { return static_cast<double>(cell->K_Ref()); }))
		if (zone == 2)
			given.insert(place);
	EXPECT_EQ(given, both);
}

} // namespace
