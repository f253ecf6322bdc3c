// "Inspect Cell" through the real main window in the contoured result views that do not
// show the heads: the button opens the "Cell Inspector", which follows the pointer over
// the map and lists the cell under it with the head of the results loaded.
#include "resfix.h"

#include "core/cell.h"
#include "core/numfmt.h"
#include "results/c_inspct.h"
#include "results/cnt_base.h"

#include <algorithm>

namespace {

class InspectRoad : public ResultsMode
{
protected:
	int Shows_Text(const char *class_name, const std::string &text)
	{
		for (UI_WINDOW_OBJECT *object = app->windowManager->First(); object; object = object->Next())
			if (std::string(object->ClassName()) == class_name)
			{
				std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(static_cast<UIW_WINDOW *>(object));
				return std::find(texts.begin(), texts.end(), text) != texts.end();
			}
		return 0;
	}
};

TEST_F(InspectRoad, InspectCellOpensTheCellInspectorInTheViewsBesideTheHeads)
{
	struct VIEW
	{
		const char *name;
		EVENT_TYPE item; // the "&Contours" item
		int mode;
	};
	for (const VIEW &v : {VIEW{"E&levation", 29459, MODE_ELEVATION_VIEW}, VIEW{"&Water Table", 29464, MODE_WATER_TABLE_VIEW},
			 VIEW{"Head &Difference", 29463, MODE_HEAD_DIFFERENCE_VIEW}})
	{
		SCOPED_TRACE(v.name);
		if (!window)
			Open_Window();
		Write_Heads({1.0f, 2.0f});
		Write_Drawdowns({1.0f, 2.0f});
		Put(10410); // "&Output"
		ASSERT_EQ(Mode(), MODE_HEAD_VIEW); // the head contours first
		Put(v.item);
		ASSERT_EQ(Mode(), v.mode);
		MODULE *shown = v.mode == MODE_ELEVATION_VIEW ? window->Mode_Module(MODE_ELEVATION) : Results()->Sub_Module(v.mode);
		auto *view = dynamic_cast<CONTOUR_POST_MODULE *>(shown);
		ASSERT_NE(view, nullptr);
		ASSERT_NE(view->Inspect_Button()->parent, nullptr); // shown

		app->Click(view->Inspect_Button());
		app->Drain();
		ASSERT_NE(view->Inspector(), nullptr);
		EXPECT_TRUE(Shows_Text("CELL_INSPECTOR", "Cell Inspector"));
		EXPECT_TRUE(Shows_Text("CELL_INSPECTOR", "Head"));
		// A second click keeps the one inspector.
		app->Click(view->Inspect_Button());
		app->Drain();
		int inspectors = 0;
		for (UI_WINDOW_OBJECT *object = app->windowManager->First(); object; object = object->Next())
			inspectors += std::string(object->ClassName()) == "CELL_INSPECTOR";
		EXPECT_EQ(inspectors, 1);

		Point_At_Map(0.5, 0.5);
		CELL *cell = view->Inspector()->Last_Cell();
		ASSERT_NE(cell, nullptr);
		const std::string head = Gv_Format("Head = %g", static_cast<double>(Head(1, 0, 0, cell->Column())));
		EXPECT_STREQ(view->Inspector()->Line(CELL_INSPECTOR::LAYER_LINE), "Layer = 1");
		EXPECT_STREQ(view->Inspector()->Line(CELL_INSPECTOR::COLUMN_LINE),
			Gv_Format("Column = %i", cell->Column() + 1).c_str());
		EXPECT_EQ(view->Inspector()->Line(CELL_INSPECTOR::HEAD_LINE), head);
		EXPECT_STREQ(view->Inspector()->Line(CELL_INSPECTOR::CONC_LINE), "Conc = NA");
		EXPECT_TRUE(Shows_Text("CELL_INSPECTOR", head));
		// The cell's zone values, Ky by the results' anisotropy where the run has it.
		EXPECT_EQ(std::string(view->Inspector()->Line(CELL_INSPECTOR::KX_LINE)).rfind("Kx [", 0), 0u);
		EXPECT_EQ(std::string(view->Inspector()->Line(CELL_INSPECTOR::KY_LINE)).rfind("Ky [", 0), 0u);
		// Another cell: its lines follow the pointer.
		Point_At_Map(0.95, 0.5);
		CELL *other = view->Inspector()->Last_Cell();
		ASSERT_NE(other, nullptr);
		EXPECT_NE(other->Column(), cell->Column());
		EXPECT_EQ(view->Inspector()->Line(CELL_INSPECTOR::HEAD_LINE),
			Gv_Format("Head = %g", static_cast<double>(Head(1, 0, 0, other->Column()))));

		// The inspector goes with the results.
		Put(10115); // "&Main Menu"
		EXPECT_EQ(Mode(), 0);
		EXPECT_FALSE(Shown("CELL_INSPECTOR"));
		EXPECT_EQ(app->Unanswered(), 0);
	}
}

// The inspector's head is the head of the time shown: Next in a view beside the heads moves
// it too.
TEST_F(InspectRoad, TheInspectedHeadFollowsTheOutputTime)
{
	Open_Window();
	Write_Heads({1.0f, 2.0f});
	Write_Drawdowns({1.0f, 2.0f});
	Put(10410); // "&Output"
	Put(29464); // "&Contours" > "&Water Table"
	ASSERT_EQ(Mode(), MODE_WATER_TABLE_VIEW);
	auto *view = dynamic_cast<CONTOUR_POST_MODULE *>(Results()->Sub_Module(MODE_WATER_TABLE_VIEW));
	ASSERT_NE(view, nullptr);
	app->Click(view->Inspect_Button());
	app->Drain();
	ASSERT_NE(view->Inspector(), nullptr);
	Put(CP_NEXT);
	Point_At_Map(0.5, 0.5);
	CELL *cell = view->Inspector()->Last_Cell();
	ASSERT_NE(cell, nullptr);
	EXPECT_EQ(view->Inspector()->Line(CELL_INSPECTOR::HEAD_LINE),
		Gv_Format("Head = %g", static_cast<double>(Head(2, 0, 0, cell->Column()))));
	Put(10115); // "&Main Menu"
}

// The inspector's head is the head of the layer shown: a step to another layer in the
// elevation view gives that layer's heads.
TEST_F(InspectRoad, TheInspectedHeadIsOfTheLayerShown)
{
	Open_Window();
	ASSERT_GE(domain->Layers(), 2);
	auto head = [](int, int k, int, int c) { return static_cast<float>(100 * (k + 1) + c); };
	Write_Marked_Result(folder / "site.HDS", domain->Columns(), domain->Rows(), domain->Layers(), {1.0f}, head);
	Write_Drawdowns({1.0f});
	Put(10410); // "&Output"
	Put(29459); // "&Contours" > "E&levation"
	ASSERT_EQ(Mode(), MODE_ELEVATION_VIEW);
	auto *view = dynamic_cast<CONTOUR_POST_MODULE *>(window->Mode_Module(MODE_ELEVATION));
	ASSERT_NE(view, nullptr);
	app->Click(view->Inspect_Button());
	app->Drain();
	ASSERT_NE(view->Inspector(), nullptr);
	ASSERT_EQ(domain->Current_Layer(), domain->Layers() - 1);
	Put(10062); // the navigator's "Previous": the second layer from the top
	ASSERT_EQ(domain->Current_Layer(), domain->Layers() - 2);
	Point_At_Map(0.5, 0.5);
	CELL *cell = view->Inspector()->Last_Cell();
	ASSERT_NE(cell, nullptr);
	EXPECT_STREQ(view->Inspector()->Line(CELL_INSPECTOR::LAYER_LINE), "Layer = 2");
	EXPECT_EQ(view->Inspector()->Line(CELL_INSPECTOR::HEAD_LINE),
		Gv_Format("Head = %g", static_cast<double>(head(1, 1, 0, cell->Column()))));
	Put(10115); // "&Main Menu"
}

// In the drawdown view the inspector's head is the head of the drawdowns' time: a time at
// which the output control saved drawdowns but no heads has none, and says so. The lines
// follow each time shown while the pointer waits over one cell (the user presses "Next").
TEST_F(InspectRoad, TheDrawdownViewsHeadIsOfTheTimeItShows)
{
	Open_Window();
	Write_Heads({1.0f, 2.0f, 3.0f});
	Write_Drawdowns({1.0f, 1.5f, 3.0f});
	Put(10410); // "&Output"
	Put(12127); // "&Drawdown"
	ASSERT_EQ(Mode(), MODE_DRAWDOWN_VIEW);
	auto *view = dynamic_cast<CONTOUR_POST_MODULE *>(Results()->Sub_Module(MODE_DRAWDOWN_VIEW));
	ASSERT_NE(view, nullptr);
	app->Click(view->Inspect_Button());
	app->Drain();
	ASSERT_NE(view->Inspector(), nullptr);
	Point_At_Map(0.25, 0.5);
	CELL *cell = view->Inspector()->Last_Cell();
	ASSERT_NE(cell, nullptr);
	const struct
	{
		int drawdown_index; // 1.0, 1.5 (no heads), 3.0
		int head_time;      // 0: none
	} shown[] = {{1, 1}, {2, 0}, {3, 3}};
	for (const auto &step : shown)
	{
		SCOPED_TRACE(step.drawdown_index);
		if (step.drawdown_index > 1)
			Put(CP_NEXT);
		ASSERT_EQ(Results()->Ddn_Time_Index(), step.drawdown_index);
		EXPECT_EQ(view->Inspector()->Last_Cell(), cell);
		const std::string head = step.head_time
			? Gv_Format("Head = %g", static_cast<double>(Head(step.head_time, 0, 0, cell->Column())))
			: std::string("Head = NA");
		EXPECT_EQ(view->Inspector()->Line(CELL_INSPECTOR::HEAD_LINE), head);
		EXPECT_TRUE(Shows_Text("CELL_INSPECTOR", head));
	}
	Put(10115); // "&Main Menu"
}

} // namespace
