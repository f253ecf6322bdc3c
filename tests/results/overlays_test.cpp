// The dry-cell and water-table overlays: rectangles over the dry cells of a plan or a
// section, the water-level lines and unsaturated ground of sections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cnfix.h"
#include "core/trace.h"
#include "graphics/polyprim.h"
#include "results/wt_layr.h"

namespace {

const float DRY = -1.0e30f;

std::vector<std::string> traced;

void Keep_Trace(const char *message, const char *module, int, int, int)
{
	if (std::string(module) == "dc_layr")
		traced.push_back(message ? message : "");
}

// Four columns of 10 by three rows of 10, two layers of 10; heads of the top layer by
// (engine row, column), the bottom layer wet throughout.
class Overlays : public ::testing::Test
{
protected:
	MODEL_DOMAIN domain{4, 3, 2, 0, 0, 0, 10, 10, 10};
	std::vector<std::vector<float>> top;
	std::unique_ptr<MEMORY_SOURCE> heads;
	std::unique_ptr<WATER_TABLE> table;

	void Heads(const std::vector<std::vector<float>> &top_layer)
	{
		top = top_layer;
		heads = std::make_unique<MEMORY_SOURCE>(4, 3, 2, 1,
			[this](int, int l, int r, int c) { return l == 0 ? top[r][c] : 5.0f; });
		table = std::make_unique<WATER_TABLE>(&domain, heads.get());
	}
	void View(DRAWING_LAYER &layer, unsigned char view)
	{
		domain.Set_View_Mode(view);
		layer.Set_Show_By(view);
		table->Read_Data();
	}
	// Each polygon's corners in view coordinates (x, y pairs without the closing repeat).
	template <class LAYER> std::vector<std::vector<double>> Polygons(LAYER &layer)
	{
		std::vector<std::vector<double>> found;
		DLLIST<GRAPHIC_OBJECT> *set = layer.Objects();
		for (GRAPHIC_OBJECT *o = set->First(); o; o = set->Next())
		{
			if (o->id != KIND_FILLED_POLYGON)
				continue;
			auto *polygon = static_cast<FILLED_POLYGON *>(o);
			std::vector<double> corners;
			for (int i = 0; i < polygon->Count(); ++i)
			{
				corners.push_back(polygon->Points()[i].x);
				corners.push_back(polygon->Points()[i].y);
			}
			found.push_back(corners);
		}
		return found;
	}
};

TEST_F(Overlays, DryCellsOfAPlanJoinAlongTheirRow)
{
	// Engine row 0 is the model's last row (y 20..30).
	Heads({{DRY, DRY, 15, DRY}, {15, DRY, DRY, 15}, {15, 15, 15, 15}});
	DRY_CELLS_LAYER layer(table.get(), "Dry Cell Overlay", 100, 1, 1, 0);
	domain.Set_Current_Layer(1);
	View(layer, 0);
	traced.clear();
	Set_Trace_Writer(Keep_Trace);
	layer.Output_Time_Changed();
	Set_Trace_Writer(nullptr);
	EXPECT_EQ(traced, (std::vector<std::string>{"Create_DC_List", "Create_DC_List done", "Create 5 dry cell polygons",
						  "Done!"}));
	// A run ends at the last column, and where the right neighbour holds a head.
	EXPECT_EQ(Polygons(layer), (std::vector<std::vector<double>>{{0, 20, 20, 20, 20, 30, 0, 30},
								   {30, 20, 40, 20, 40, 30, 30, 30}, {10, 10, 30, 10, 30, 20, 10, 20}}));
	auto *first = static_cast<FILLED_POLYGON *>(layer.Objects()->First());
	EXPECT_EQ(first->Colour(), 6);
	EXPECT_EQ(first->Fill()->colorForeground, 6);
	EXPECT_EQ(first->Fill()->fillPattern, 1);
	EXPECT_EQ(layer.Layer_View(), 0);
}

TEST_F(Overlays, DryCellsOfASectionStandAlone)
{
	Heads({{DRY, DRY, 15, DRY}, {15, 15, 15, 15}, {15, 15, 15, 15}});
	DRY_CELLS_LAYER layer(table.get(), "Dry Cell Overlay", 100, 1, 1, 0);
	domain.Set_Current_Row(2);
	View(layer, 1);
	layer.Output_Time_Changed();
	EXPECT_EQ(Polygons(layer), (std::vector<std::vector<double>>{{0, 10, 10, 10, 10, 20, 0, 20},
								   {10, 10, 20, 10, 20, 20, 10, 20}, {30, 10, 40, 10, 40, 20, 30, 20}}));
	// No dry cells: no polygons, the count traced 0.
	Heads({{15, 15, 15, 15}, {15, 15, 15, 15}, {15, 15, 15, 15}});
	DRY_CELLS_LAYER wet(table.get(), "Dry Cell Overlay", 100, 1, 1, 0);
	View(wet, 1);
	traced.clear();
	Set_Trace_Writer(Keep_Trace);
	wet.Output_Time_Changed();
	Set_Trace_Writer(nullptr);
	EXPECT_EQ(wet.Objects()->Count(), 0);
	EXPECT_EQ(traced.size(), 4u);
	EXPECT_EQ(traced[2], "Create 0 dry cell polygons");
}

TEST_F(Overlays, TheWaterTableShowsInSectionsOnly)
{
	Heads({{15, 12, 15, 15}, {15, 15, 15, 15}, {15, 15, 15, 15}});
	WATER_TABLE_LAYER layer(table.get(), "Water Table Overlay", 98, 1, 1, 0);
	View(layer, 0);
	EXPECT_EQ(layer.Calculator()->Has_Data(), 0);
	layer.Output_Time_Changed();
	EXPECT_EQ(layer.Objects()->Count(), 0);

	domain.Set_Current_Row(2);
	View(layer, 1);
	EXPECT_EQ(layer.Calculator()->Has_Data(), 1);
	layer.Output_Time_Changed();
	int polygons = 0, lines = 0;
	DLLIST<GRAPHIC_OBJECT> *set = layer.Objects();
	for (GRAPHIC_OBJECT *o = set->First(); o; o = set->Next())
	{
		if (o->id == KIND_FILLED_POLYGON)
		{
			++polygons;
			auto *polygon = static_cast<FILLED_POLYGON *>(o);
			EXPECT_EQ(polygon->Count(), 6);
			EXPECT_EQ(polygon->Colour(), 1);
			EXPECT_EQ(polygon->Fill()->colorForeground, 3);
			EXPECT_EQ(polygon->Fill()->fillPattern, 9);
		}
		else if (o->id == KIND_POLYLINE)
		{
			++lines;
			auto *line = static_cast<POLYLINE_OBJECT *>(o);
			EXPECT_EQ(line->colour, 1);
			EXPECT_EQ(line->width, 3);
			// Points in the section's plane: x along the row, the water level up.
			for (POINT_3D *p = line->First(); p; p = line->Next())
			{
				EXPECT_GE(p->x, 0.0);
				EXPECT_LE(p->x, 40.0);
				EXPECT_GE(p->y, 12.0);
				EXPECT_LE(p->y, 15.0);
			}
		}
	}
	EXPECT_EQ(lines, 1);
	EXPECT_GT(polygons, 0);
}

} // namespace
