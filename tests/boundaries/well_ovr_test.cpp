// The well overlay as the well list: the cells a well's screens meet, the fitting to the
// grid, the wells of a cell, and finding, adding and removing wells on the map.
#include <gtest/gtest.h>

#include <memory>

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/gridsvc.h"
#include "recdev.h"
#include "wellfix.h"

namespace
{
// Two columns and rows of 100, layers [0, 10] (layer 0) and [10, 20] (layer 1). The device
// shows the world 0..880 one to one, so the pick distance is 881 / 88 = 10.
class WellCells : public ::testing::Test
{
protected:
	MODEL_DOMAIN domain{2, 2, 2, 0.0, 0.0, 0.0, 100.0, 100.0, 10.0};
	WORLD_VIEW view;
	RECORDING_DEVICE device{&view};
	WELL_OVERLAY overlay;

	void SetUp() override
	{
		overlay.Set_Domain(&domain);
		device.Set_World_Min(0.0, 0.0);
		device.Set_World_Max(880.0, 880.0);
		device.Reset_View();
		device.Set_Draw_Region(0, 0, 880, 880);
	}
	WELL *Add(WELL *well)
	{
		overlay.Add_Well(well);
		return well;
	}
	// The cells as "layer:column:row" texts.
	static std::vector<std::string> Cells(DLLIST<CELL> *list)
	{
		std::vector<std::string> out;
		for (CELL *c = list->First(); c; c = list->Next())
			out.push_back(std::to_string(c->Layer()) + ":" + std::to_string(c->Column()) + ":" + std::to_string(c->Row()));
		return out;
	}
	std::vector<std::string> Cells_Of(WELL *well)
	{
		std::unique_ptr<DLLIST<CELL>> list(overlay.Get_Well_Cells(well, nullptr));
		EXPECT_EQ(list->owns, 0);
		return Cells(list.get());
	}
};

using Texts = std::vector<std::string>;
} // namespace

TEST_F(WellCells, IsThePumpingWellOverlay)
{
	EXPECT_STREQ(overlay.Layer_Name(), "Pumping Well Overlay");
	EXPECT_EQ(overlay.Layer_Type(), 55);
	EXPECT_EQ(overlay.Switchable(), 1);
	EXPECT_EQ(overlay.Deletable(), 0);
	EXPECT_EQ(overlay.highlight_cells, 1);
	EXPECT_EQ(overlay.label_wells, 0);
}

TEST_F(WellCells, AScreenMeetsTheCellsItReaches)
{
	struct CASE
	{
		double bottom, top;
		int meets;
		double from, to;
	} cases[] = {
		{-5, 25, 1, 10, 20},  // spans the cell
		{12, 30, 1, 12, 20},  // its lower end inside
		{0, 15, 1, 10, 15},   // its upper end inside
		{12, 18, 1, 12, 18},  // wholly inside
		{0, 10, 1, 10, 10},   // touches the bottom face: length 0
		{20, 30, 1, 20, 20},  // touches the top face
		{0, 9.5, 0, -1, -1},  // below
		{21, 30, 0, -1, -1},  // above
	};
	CELL *upper = domain.Cell(1, 0, 0);
	for (const CASE &c : cases)
	{
		double from = -1, to = -1;
		EXPECT_EQ(overlay.Screen_Length_In_Cell(WELL_SCREEN{c.bottom, c.top}, upper, from, to), c.meets != 0)
			<< c.bottom << " " << c.top;
		EXPECT_EQ(from, c.from) << c.bottom << " " << c.top;
		EXPECT_EQ(to, c.to) << c.bottom << " " << c.top;
	}
	double from = -1, to = -1;
	EXPECT_FALSE(overlay.Screen_Length_In_Cell(WELL_SCREEN{0, 20}, nullptr, from, to));
}

TEST_F(WellCells, AWellHasTheCellsOfItsScreens)
{
	WELL *two = Add(Make_Well("TWO", 150, 50, {{0, 5}, {12, 20}}));
	WELL *edge = Add(Make_Well("EDGE", 150, 50, {{0, 10}}));
	WELL *low = Add(Make_Well("LOW", 50, 150, {{2, 4}}));
	WELL *none = Add(Make_Well("NONE", 150, 50));
	EXPECT_EQ(Cells_Of(two), (Texts{"0:1:0", "1:1:0"}));
	EXPECT_EQ(Cells_Of(edge), (Texts{"0:1:0", "1:1:0"}));
	EXPECT_EQ(overlay.Screened_Length(edge, domain.Cell(1, 1, 0)), 0.0);
	EXPECT_EQ(overlay.Screened_Length(two, domain.Cell(1, 1, 0)), 8.0);
	EXPECT_EQ(overlay.Screened_Length(two, domain.Cell(0, 1, 0)), 5.0);
	EXPECT_EQ(Cells_Of(low), (Texts{"0:0:1"}));
	EXPECT_EQ(Cells_Of(none), Texts{});

	// The screen cursor stays where the caller left it.
	two->screens.Go_To(2);
	EXPECT_TRUE(overlay.Screened_In_Cell(two, domain.Cell(0, 1, 0)));
	EXPECT_EQ(two->screens.Position(), 2);
	EXPECT_FALSE(overlay.Screened_In_Cell(low, domain.Cell(1, 0, 1)));

	std::unique_ptr<DLLIST<CELL>> all(overlay.Collect_Well_Cells(nullptr));
	EXPECT_EQ(Cells(all.get()), (Texts{"0:1:0", "1:1:0", "0:1:0", "1:1:0", "0:0:1"}));

	std::unique_ptr<DLLIST<WELL>> in(overlay.Wells_In_Cell(domain.Cell(1, 1, 0), nullptr));
	EXPECT_EQ(in->owns, 0);
	ASSERT_EQ(in->Count(), 2);
	EXPECT_EQ(in->First(), two);
	EXPECT_EQ(in->Next(), edge);
	DLLIST<WELL> given;
	given.owns = 0;
	EXPECT_EQ(overlay.Wells_In_Cell(domain.Cell(0, 0, 1), &given), &given);
	EXPECT_EQ(given.Count(), 1);
	EXPECT_EQ(given.First(), low);
}

TEST_F(WellCells, AWellOutsideTheGridOrGoneHasNoCells)
{
	WELL *out = Add(Make_Well("OUT", -50, 50, {{0, 20}}));
	out->bottom = -3;
	out->top = 40;
	EXPECT_EQ(Cells_Of(out), Texts{});
	EXPECT_EQ(Cells_Of(nullptr), Texts{});
	EXPECT_FALSE(overlay.Screened_In_Cell(out, nullptr));
	EXPECT_FALSE(overlay.Screened_In_Cell(nullptr, domain.Cell(0, 0, 0)));
	std::unique_ptr<DLLIST<CELL>> all(overlay.Collect_Well_Cells(nullptr));
	EXPECT_EQ(all->Count(), 0);
	for (int k = 0; k < 2; ++k)
	{
		std::unique_ptr<DLLIST<WELL>> in(overlay.Wells_In_Cell(domain.Cell(k, 0, 0), nullptr));
		EXPECT_EQ(in->Count(), 0);
	}
	overlay.Fit_Well(out);
	EXPECT_EQ(out->bottom, -3.0);
	EXPECT_EQ(out->top, 40.0);
	overlay.Fit_Well(nullptr);
	EXPECT_EQ(overlay.Well_At(2), nullptr);
	EXPECT_EQ(overlay.Well_At(0), nullptr);
	EXPECT_EQ(overlay.Well_At(1), out);
}

TEST_F(WellCells, FittingFollowsTheGrid)
{
	WELL *well = Add(Make_Well("W", 150, 150, {{2, 8}, {15, 18}}));
	overlay.Fit_Well(well);
	EXPECT_EQ(well->bottom, 0.0);
	EXPECT_EQ(well->top, 20.0);
	EXPECT_EQ(Screens(*well), (Texts{"2-8", "15-18"}));
	// The top lowered below the upper screen: the screen goes.
	domain.Set_Surface_Elevation(2, 1, 1, 14.0f);
	overlay.Fit_Well(well);
	EXPECT_EQ(well->top, 14.0);
	EXPECT_EQ(Screens(*well), (Texts{"2-8"}));
}

TEST_F(WellCells, TheGridEditorGetsTheCellsOfEveryWell)
{
	Add(Make_Well("A", 50, 50, {{0, 20}}));
	Add(Make_Well("B", 150, 150, {{12, 13}}));
	// What the wells mode installs in the grid editor's services: the overlay's collection.
	GRID_EDIT_SERVICES saved = Grid_Edit_Services();
	static WELL_OVERLAY *reached;
	reached = &overlay;
	Grid_Edit_Services().update_well_cells = [](MODULE *) { return reached->Collect_Well_Cells(nullptr); };
	domain.Register_Module(reinterpret_cast<MODULE *>(&reached));
	domain.Insert_Column(75.0); // the wells' columns move on
	Grid_Edit_Services() = saved;
	domain.Unregister_Module(reinterpret_cast<MODULE *>(&reached));
	EXPECT_EQ(Cells_Of(overlay.Find_Well("A")), (Texts{"0:0:0", "1:0:0"}));
	EXPECT_EQ(Cells_Of(overlay.Find_Well("B")), (Texts{"1:2:1"}));
}

TEST_F(WellCells, NamesAreFoundExactlyAndMustBeUnique)
{
	WELL *w1 = Add(Make_Well("W1", 10, 10));
	WELL *w2 = Add(Make_Well("ABCDEFGHIJKLMNOPQRST", 20, 20));
	EXPECT_EQ(overlay.Find_Well("W1"), w1);
	EXPECT_EQ(overlay.Find_Well("w1"), nullptr);
	EXPECT_EQ(overlay.Find_Well(nullptr), nullptr);
	EXPECT_EQ(overlay.Name_Is_Unique("W1", w1), 1);
	EXPECT_EQ(overlay.Name_Is_Unique("W1", w2), 0);
	EXPECT_EQ(overlay.Name_Is_Unique("W3", w2), 1);
	EXPECT_EQ(overlay.Name_Is_Unique("", w1), 0);
	// Cut to twenty characters it is another well's name.
	EXPECT_EQ(overlay.Name_Is_Unique("ABCDEFGHIJKLMNOPQRSTUV", w1), 0);
}

TEST_F(WellCells, WellsArePickedAddedAndRemovedOnTheMap)
{
	EXPECT_EQ(overlay.Find_Well_At(100, 100), nullptr); // no device yet
	overlay.Set_Device(&device);
	WELL *a = Add(Make_Well("A", 100, 100));
	// Adding draws the plan symbol in the wells' colour: a circle of radius 881 / 160 = 5 and ticks.
	ASSERT_EQ(device.calls.size(), 5u);
	EXPECT_EQ(device.calls[0], "I_Circle 100 780 0 360 5 c5 f0 x0");
	WELL *b = Add(Make_Well("B", 106, 100));
	EXPECT_EQ(overlay.Find_Well_At(103, 100), a); // both near: the first in the list
	EXPECT_EQ(overlay.Find_Well_At(114, 100), b);
	EXPECT_EQ(overlay.Find_Well_At(116, 100), nullptr);

	device.calls.clear();
	overlay.Remove_Well_At(300, 300);
	EXPECT_EQ(overlay.Count(), 2);
	EXPECT_TRUE(device.calls.empty());
	overlay.Remove_Well_At(99, 101);
	EXPECT_EQ(overlay.Count(), 1);
	EXPECT_EQ(overlay.First_Well(), b);
	ASSERT_EQ(device.calls.size(), 5u);
	EXPECT_EQ(device.calls[0], "I_Circle 100 780 0 360 5 c15 f0 x0"); // erased

	WELL stranger;
	overlay.Remove_Well(&stranger);
	overlay.Remove_Well(nullptr);
	overlay.Add_Well(nullptr);
	EXPECT_EQ(overlay.Count(), 1);
}

TEST_F(WellCells, SettingsWindowComesFromTheInstalledMaker)
{
	static int *asked[2];
	WELL_OVERLAY::Set_Settings_Maker([](int *highlight, int *label) -> UI_WINDOW_OBJECT * {
		asked[0] = highlight;
		asked[1] = label;
		return nullptr;
	});
	EXPECT_EQ(overlay.Edit_Settings(), nullptr);
	WELL_OVERLAY::Set_Settings_Maker(nullptr);
	EXPECT_EQ(asked[0], &overlay.highlight_cells);
	EXPECT_EQ(asked[1], &overlay.label_wells);
}
