// The cell edit base: its cell lists, and its selection machine driven by the mouse on
// the real map: single cells, polygons, windows and lines with their rubber bands.
#include "navtest.h"

#include "core/cell.h"
#include "shell/celledit.h"
#include "widgets/helpsys.h"

#include <string>

namespace {

// What a derived module got with each finished selection.
struct SELECTION
{
	EVENT_TYPE type;
	std::vector<PLANE_POINT> points;
	int column = -1, row = -1, layer = -1; // the picked cell
};

// An edit module that takes each selection as a derived module does: it reads it and
// empties the point list before the base hears the event.
class SELECTING_MODULE : public CELL_EDIT_MODULE
{
public:
	using CELL_EDIT_MODULE::CELL_EDIT_MODULE;
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		if (event.type >= POLYGON_CLOSED && event.type <= LINE_ENDED)
		{
			SELECTION got;
			got.type = event.type;
			for (POINT_2D *p = Points().First(); p; p = Points().Next())
				got.points.push_back(PLANE_POINT{p->x, p->y});
			if (CELL *cell = Picked_Cell())
			{
				got.column = cell->Column();
				got.row = cell->Row();
				got.layer = cell->Layer();
			}
			selections.push_back(got);
			Points().Clear();
		}
		return CELL_EDIT_MODULE::Event(event);
	}
	std::vector<SELECTION> selections;
};

MODULE *Make_Selecting(UIW_WINDOW *owner)
{
	return new SELECTING_MODULE(owner);
}

class CellEditTest : public NavTest
{
protected:
	void Open_Model(int state)
	{
		Open(Make_Selecting, 6, 8, 3); // 60 by 80: room beside it on the map
		editor = dynamic_cast<SELECTING_MODULE *>(module);
		ASSERT_NE(editor, nullptr);
		editor->Set_Tool(20);
		editor->Set_Selection_State(state);
	}
	// Each selection's points, rounded to the world unit the clicks aimed at.
	std::vector<std::vector<int>> Rounded(const SELECTION &got) const
	{
		std::vector<std::vector<int>> points;
		for (const PLANE_POINT &p : got.points)
			points.push_back({static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))});
		return points;
	}
	SELECTING_MODULE *editor = nullptr;
};

// ---------------------------------------------------------------- cell lists

TEST(CellEditLists, CellsAreMatchedByTheirIndexes)
{
	CELL_EDIT_MODULE module(nullptr);
	CELL a, b, c, d;
	a.Set_Position(1, 2, 0);
	b.Set_Position(1, 2, 1);
	c.Set_Position(3, 3, 0);
	d.Set_Position(1, 2, 1); // b's place, another record
	DLLIST<CELL> list;
	list.owns = 0;
	EXPECT_EQ(module.Find_Cell(&a, &list), 0);
	EXPECT_EQ(module.Remove_Cell(&a, &list), 0);
	EXPECT_EQ(module.Add_Cell(&a, &list), 1);
	EXPECT_EQ(module.Add_Cell(&b, &list), 1);
	EXPECT_EQ(module.Add_Cell(&c, &list), 1);
	EXPECT_EQ(module.Add_Cell(&d, &list), 0); // b is there
	EXPECT_EQ(list.Count(), 3);
	EXPECT_EQ(module.Find_Cell(&d, &list), 1);

	// Column and row decide; the first of the two layers goes.
	EXPECT_EQ(module.Remove_Cell(&d, &list), 1);
	EXPECT_EQ(list.First(), &b);
	EXPECT_EQ(module.Find_Cell(&a, &list), 0);
	EXPECT_EQ(module.Find_Cell(&b, &list), 1);

	DLLIST<CELL> more;
	more.owns = 0;
	module.Add_Cells(&more, &list);
	module.Add_Cells(&more, &list);
	EXPECT_EQ(more.Count(), 4);
	module.Clear_Cells(&more);
	module.Clear_Cells(&list);
	EXPECT_EQ(more.Count(), 0);
	EXPECT_EQ(list.Count(), 0);
	EXPECT_EQ(b.Row(), 2); // the cells stay
}

TEST_F(CellEditTest, ViewCellsAreTheCurrentSlice)
{
	Open_Model(CELL_EDIT_MODULE::NO_SELECTION);
	struct
	{
		uint8_t view;
		int count;
	} cases[] = {{By_Layer, 48}, {By_Row, 18}, {By_Column, 24}};
	for (const auto &c : cases)
	{
		domain->Set_View_Mode(c.view);
		editor->Clear_Cells(&editor->Cells());
		editor->Add_View_Cells(&editor->Cells());
		EXPECT_EQ(editor->Cells().Count(), c.count);
	}
	EXPECT_EQ(editor->Cells().First(), domain->Cell(0, 0, 0));
}

// ---------------------------------------------------------------- selections

TEST_F(CellEditTest, DraggingPicksEveryCellUnderThePointer)
{
	Open_Model(CELL_EDIT_MODULE::SINGLE_CELL);
	Press_At(15.0, 15.0);
	Move_To(25.0, 15.0, 1);
	Move_To(35.0, 25.0, 1);
	Release_At(35.0, 25.0);
	Move_To(45.0, 25.0);
	ASSERT_EQ(editor->selections.size(), 3u);
	const int expected[3][2] = {{1, 1}, {2, 1}, {3, 2}};
	for (int i = 0; i < 3; ++i)
	{
		EXPECT_EQ(editor->selections[i].type, CELL_EDIT_MODULE::CELL_PICKED_LEFT);
		EXPECT_EQ(editor->selections[i].column, expected[i][0]);
		EXPECT_EQ(editor->selections[i].row, expected[i][1]);
		EXPECT_EQ(editor->selections[i].layer, 2);
	}
	// The right button picks for the other event; off the model nothing is picked.
	Click_At(55.0, 15.0, 3);
	ASSERT_EQ(editor->selections.size(), 4u);
	EXPECT_EQ(editor->selections[3].type, CELL_EDIT_MODULE::CELL_PICKED_RIGHT);
	ASSERT_LT(Device_X(70.0), Device()->Draw_Region()[2]);
	Click_At(70.0, 15.0);
	EXPECT_EQ(editor->selections.size(), 4u);
}

TEST_F(CellEditTest, PolygonCloseErasesItsOutline)
{
	Open_Model(CELL_EDIT_MODULE::POLYGON);
	std::vector<GDI_COLOR> before = Map_Picture();
	// A right click without vertices is a polygon of one point.
	Click_At(50.0, 40.0, 3);
	ASSERT_EQ(editor->selections.size(), 1u);
	EXPECT_EQ(editor->selections[0].type, CELL_EDIT_MODULE::POLYGON_CLOSED);
	EXPECT_EQ(Rounded(editor->selections[0]), (std::vector<std::vector<int>>{{50, 40}}));

	Click_At(10.0, 10.0);
	Click_At(70.0, 10.0); // off the model: no vertex
	Move_To(50.0, 10.0);
	Click_At(50.0, 10.0);
	Move_To(50.0, 60.0);
	EXPECT_EQ(editor->Points().Count(), 2);
	EXPECT_NE(Map_Picture(), before);
	Click_At(50.0, 60.0, 3);
	ASSERT_EQ(editor->selections.size(), 2u);
	EXPECT_EQ(Rounded(editor->selections[1]), (std::vector<std::vector<int>>{{10, 10}, {50, 10}, {50, 60}}));
	// Nothing of the outline stays, and the band no longer follows the pointer.
	Move_To(30.0, 50.0);
	EXPECT_EQ(Map_Picture(), before);
	EXPECT_EQ(editor->Selection_State(), CELL_EDIT_MODULE::POLYGON);

	// The next polygon starts from its first click.
	Click_At(20.0, 20.0);
	Move_To(40.0, 20.0);
	Move_To(40.0, 30.0);
	Click_At(40.0, 30.0);
	Click_At(20.0, 30.0, 3);
	EXPECT_EQ(Rounded(editor->selections[2]), (std::vector<std::vector<int>>{{20, 20}, {40, 30}, {20, 30}}));
	Move_To(30.0, 50.0);
	EXPECT_EQ(Map_Picture(), before);
}

TEST_F(CellEditTest, EscapeAndAnotherToolDropTheOutline)
{
	Open_Model(CELL_EDIT_MODULE::POLYLINE);
	std::vector<GDI_COLOR> before = Map_Picture();
	Click_At(10.0, 10.0);
	Click_At(40.0, 10.0);
	Move_To(40.0, 50.0);
	app->Key(KIT_KEY_ESCAPE);
	app->Drain();
	EXPECT_EQ(editor->Points().Count(), 0);
	EXPECT_EQ(Map_Picture(), before);
	EXPECT_EQ(editor->Selection_State(), CELL_EDIT_MODULE::POLYLINE);

	Click_At(10.0, 10.0);
	Move_To(30.0, 30.0);
	editor->Set_Tool(21);
	EXPECT_EQ(editor->Selection_State(), CELL_EDIT_MODULE::NO_SELECTION);
	EXPECT_EQ(editor->Points().Count(), 0);
	EXPECT_EQ(Map_Picture(), before);
	EXPECT_TRUE(editor->selections.empty());
}

TEST_F(CellEditTest, LineEndsOnlyInsideTheModel)
{
	Open_Model(CELL_EDIT_MODULE::POLYLINE);
	Click_At(10.0, 30.0);
	Click_At(50.0, 30.0);
	Click_At(70.0, 30.0, 3); // off the model: the line stays open
	EXPECT_TRUE(editor->selections.empty());
	Move_To(50.0, 70.0);
	Click_At(50.0, 70.0, 3);
	ASSERT_EQ(editor->selections.size(), 1u);
	EXPECT_EQ(editor->selections[0].type, CELL_EDIT_MODULE::LINE_ENDED);
	EXPECT_EQ(Rounded(editor->selections[0]), (std::vector<std::vector<int>>{{10, 30}, {50, 30}, {50, 70}}));
}

TEST_F(CellEditTest, WindowCornersComeInOrderWhateverTheClicks)
{
	Open_Model(CELL_EDIT_MODULE::WINDOW_FIRST_CORNER);
	std::vector<GDI_COLOR> before = Map_Picture();
	Click_At(55.0, 20.0);
	EXPECT_EQ(editor->Selection_State(), CELL_EDIT_MODULE::WINDOW_SECOND_CORNER);
	Move_To(40.0, 50.0);
	std::vector<GDI_COLOR> boxed = Map_Picture();
	EXPECT_NE(boxed, before);
	// Out of the view the box goes; back in it is drawn again from the anchor.
	Move_Off_Draw_Region();
	EXPECT_EQ(Map_Picture(), before);
	Move_To(40.0, 50.0);
	EXPECT_EQ(Map_Picture(), boxed);

	Click_At(30.0, 60.0);
	ASSERT_EQ(editor->selections.size(), 1u);
	EXPECT_EQ(editor->selections[0].type, CELL_EDIT_MODULE::WINDOW_DONE);
	EXPECT_EQ(Rounded(editor->selections[0]),
		(std::vector<std::vector<int>>{{30, 20}, {30, 60}, {55, 60}, {55, 20}}));
	EXPECT_EQ(editor->Selection_State(), CELL_EDIT_MODULE::WINDOW_FIRST_CORNER);
	Move_To(20.0, 20.0);
	EXPECT_EQ(Map_Picture(), before);

	// Leaving a pending window for another tool takes its box away.
	Click_At(20.0, 20.0);
	Move_To(50.0, 50.0);
	editor->Set_Tool(21);
	EXPECT_EQ(editor->Selection_State(), CELL_EDIT_MODULE::NO_SELECTION);
	EXPECT_EQ(Map_Picture(), before);
}

} // namespace
