// The head, drawdown and concentration contour layers on binary result files: output
// times, the drawdown layer without data, concentrations without a level-0 line.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "contour/co_layr.h"
#include "contour/eqp_layr.h"
#include "contour/watertbl.h"
#include "layerfix.h"

namespace {

const float NO_DATA = 1.0e30f;

class ResultLayers : public LayerScene
{
protected:
	std::filesystem::path folder;

	void SetUp() override
	{
		LayerScene::SetUp();
		folder = std::filesystem::temp_directory_path() / ("gv_rs_layr_" + std::to_string(getpid()));
		std::filesystem::create_directories(folder);
		// Heads: time t adds 100 t; drawdowns of time 1 only.
		Write_Result_File(folder / "m.hds", 4, 3, 2, 2,
			[](int t, int, int r, int c) { return static_cast<float>(100 * t + 10 * c + r); });
		Write_Result_File(folder / "m.ddn", 4, 3, 2, 1,
			[](int, int, int r, int c) { return static_cast<float>(c + r); }, "        DRAWDOWN");
	}
	void TearDown() override
	{
		std::filesystem::remove_all(folder);
		LayerScene::TearDown();
	}
	std::string File(const char *name) const { return (folder / name).string(); }
	static std::vector<double> Levels(CONTOUR_LAYER &layer)
	{
		std::vector<double> levels;
		DLLIST<GRAPHIC_OBJECT> *set = layer.Objects();
		for (GRAPHIC_OBJECT *o = set->First(); o; o = set->Next())
			levels.push_back(static_cast<POLYLINE_GROUP *>(o)->level);
		return levels;
	}
};

TEST_F(ResultLayers, HeadContoursFollowTheChosenOutputTime)
{
	MF_DATA heads(File("m.hds").c_str(), 1 << 20);
	int shown = 5; // the output time as its owner (the results module) keeps it
	MF_SLICE_SOURCE head_slices(&heads, [&] { return shown; });
	WATER_TABLE table(&domain, &head_slices);
	EQP_CONTOUR_LAYER layer(&owner, &domain, &table, &heads, "Equipotential Overlay", 95, 1, 1, 0);
	// Until it is told whom to ask, a layer shows the first output time.
	EXPECT_EQ(layer.Output_Time(), 1);
	layer.Set_Time_Owner([&] { return shown; });
	EXPECT_EQ(layer.Output_Time(), 5);
	shown = 1;
	table.Read_Data();
	Draw(layer);
	EXPECT_FALSE(layer.Modified());
	std::vector<double> first = Levels(layer);
	ASSERT_FALSE(first.empty());
	EXPECT_LT(first.back(), 200.0);

	shown = 2;
	layer.Output_Time_Changed();
	EXPECT_EQ(layer.Output_Time(), 2);
	EXPECT_TRUE(layer.Modified());
	Draw(layer);
	EXPECT_GE(Levels(layer).front(), 200.0);
	// Choosing the time shown again still recomputes.
	layer.Output_Time_Changed();
	EXPECT_TRUE(layer.Modified());
	// The layer's labels were made through the Labels layer.
	ASSERT_NE(labels->Calculator()->Entry(&layer), nullptr);
}

TEST_F(ResultLayers, DrawdownsWithoutDataHideTheLayerAndItsLabels)
{
	MF_DATA drawdowns(File("m.ddn").c_str(), 1 << 20);
	DDN_CONTOUR_LAYER layer(&owner, &domain, &drawdowns, "Drawdown Overlay", 95, 1, 1, 0);
	EXPECT_EQ(layer.Calculator()->Contour_Color(), 4);
	Draw(layer);
	ASSERT_GT(layer.Objects()->Count(), 0);
	for (const std::string &call : device.calls)
		if (call.rfind("Line", 0) == 0)
		{
			EXPECT_NE(call.find(" c4 "), std::string::npos) << call;
		}
	LABEL_LAYER_ENTRY *entry = labels->Calculator()->Entry(&layer);
	ASSERT_NE(entry, nullptr);
	EXPECT_EQ(entry->shown, 1);

	layer.data_present = 0;
	layer.Output_Time_Changed();
	device.calls.clear();
	Draw(layer);
	EXPECT_TRUE(device.calls.empty());
	EXPECT_EQ(entry->shown, 0);
	EXPECT_TRUE(layer.Modified()); // it recomputes once it has data again
	layer.data_present = 1;
	layer.Output_Time_Changed();
	Draw(layer);
	EXPECT_EQ(entry->shown, 1);
	EXPECT_FALSE(layer.Modified());
}

TEST_F(ResultLayers, ConcentrationsKeepTheirNoDataAndHaveNoZeroLine)
{
	// Concentrations from -2 to 3 across, cells without data in the last column.
	Write_Result_File(folder / "m.ucn", 4, 3, 2, 1, [](int, int, int r, int c) {
		if (c == 3)
			return r == 0 ? NO_DATA : -NO_DATA;
		return static_cast<float>(2.5 * c - 2.0 + 0.1 * r);
	}, "   CONCENTRATION");
	MF_DATA heads(File("m.hds").c_str(), 1 << 20);
	MF_SLICE_SOURCE head_slices(&heads);
	WATER_TABLE table(&domain, &head_slices);
	MT_DATA concentrations(File("m.ucn").c_str(), 1 << 20);
	CNC_CONTOUR_LAYER layer(&owner, &domain, &table, &concentrations, "Concentration Overlay", 95, 1, 1, 0);
	CN_SETTINGS *s = layer.Calculator()->Settings();
	s->auto_reset = 0;
	s->Set_Min(-1);
	s->Set_Max(2);
	s->Set_Delta(1);
	Draw(layer);
	std::vector<double> levels = Levels(layer);
	EXPECT_EQ(levels, (std::vector<double>{-1, 1, 2}));
	std::vector<float> &grid = layer.Calculator()->Grid();
	EXPECT_EQ(std::count(grid.begin(), grid.end(), NO_DATA), 1);
	EXPECT_EQ(std::count(grid.begin(), grid.end(), -NO_DATA), 2);
	// The export of the node grid goes to the calculator: without an export file, nothing.
	UI_EVENT export_grid(CN_EXPORT_GRID);
	export_grid.data = new int(1);
	EXPECT_EQ(layer.Object_Event(export_grid), CN_EXPORT_GRID);
}

TEST_F(ResultLayers, SlicesOfAResultFileAsContouringReadsThem)
{
	MF_DATA heads(File("m.hds").c_str(), 1 << 20);
	MF_SLICE_SOURCE slices(&heads);
	EXPECT_EQ(slices.Columns(), 4);
	EXPECT_EQ(slices.Rows(), 3);
	EXPECT_EQ(slices.Layers(), 2);
	float buffer[12];
	ASSERT_NE(slices.Get_XY(buffer, 1, 2), nullptr);
	EXPECT_EQ(buffer[1 * 4 + 2], 221.0f);
	ASSERT_NE(slices.Get_XZ(buffer, 2, 1), nullptr);
	EXPECT_EQ(buffer[1 * 4 + 3], 132.0f); // second layer, column 3 of engine row 2
	ASSERT_NE(slices.Get_YZ(buffer, 1, 1), nullptr);
	EXPECT_EQ(buffer[0 * 3 + 2], 112.0f);
	EXPECT_EQ(slices.Get_XY(buffer, 2, 1), nullptr); // no third layer
	// The output time shown is its owner's answer; without an owner, the first.
	EXPECT_EQ(slices.Current_Time(), 1);
	int shown = 2;
	MF_SLICE_SOURCE asked(&heads, [&] { return shown; });
	EXPECT_EQ(asked.Current_Time(), 2);
	shown = 1;
	EXPECT_EQ(asked.Current_Time(), 1);
	MD_SLICE_SOURCE<MF_DATA> none(nullptr);
	EXPECT_EQ(none.Columns(), 0);
	EXPECT_EQ(none.Get_XY(buffer, 0, 1), nullptr);
}

} // namespace
