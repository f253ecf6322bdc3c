#include "contour/cn_lcalc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "cnfix.h"
#include "tests/core/sizelimit.h"
#include "core/cube_def.h"
#include "graphics/drawlayr.h"
#include "kit/ui_evt.h"

namespace {

std::string Read_All(const std::string &path)
{
	std::ifstream in(path);
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}

class GridCalculator : public ::testing::Test
{
protected:
	// 3 columns of 10 from x = 100, 2 rows of 20 from y = 0, 2 layers of 5 from z = 0.
	MODEL_DOMAIN domain{3, 2, 2, 100, 0, 0, 10, 20, 5};
	DRAWING_LAYER layer;
	OWNER_LINK view{&layer};
	// Value = 100 * (layer from the top) + 10 * (engine row) + column, at time t plus 1000 (t - 1).
	MEMORY_SOURCE source{3, 2, 2, 2, [](int t, int l, int r, int c) { return 1000.0f * (t - 1) + 100 * l + 10 * r + c; }};
	RECORD_SERVICES services;

	std::unique_ptr<CN_LCALC> Calculator(int view_byte)
	{
		layer.Set_Layer_View(static_cast<unsigned char>(view_byte));
		return std::make_unique<CN_LCALC>(nullptr, &domain, &layer, &view, &source);
	}
};

TEST_F(GridCalculator, NodeGridsOfTheThreeViews)
{
	domain.Set_Current_Layer(1); // the top layer: reader index 0
	auto plan = Calculator(0);
	EXPECT_EQ(plan->Size_X(), 5);
	EXPECT_EQ(plan->Size_Y(), 4);
	EXPECT_EQ(plan->Size_Z(), 4);
	std::vector<double> xs, ys;
	for (int i = 0; i < 5; ++i)
		xs.push_back(plan->Node_X(i, 0));
	EXPECT_EQ(xs, (std::vector<double>{100, 105, 115, 125, 130}));
	for (int j = 0; j < 4; ++j)
		ys.push_back(plan->Node_Y(1, j));
	EXPECT_EQ(ys, (std::vector<double>{40, 30, 10, 0})); // the top row first
	// Node row 1 holds the reader's first row; the border repeats the nearest cell.
	EXPECT_EQ(plan->Value(1, 1), 0);
	EXPECT_EQ(plan->Value(3, 2), 12);
	EXPECT_EQ(plan->Value(0, 0), plan->Value(1, 1));
	EXPECT_EQ(plan->Value(4, 3), plan->Value(3, 2));
	EXPECT_EQ(plan->Node_Z(1, 1, -1), 10); // the top of the top layer
	EXPECT_EQ(plan->Node_Z(1, 1, 0), 7.5);
	EXPECT_EQ(plan->Node_Z(1, 1, 5), 0); // below the last layer: the bottom

	// By row (the model's row 0 is the reader's last row): layers down, columns across.
	domain.Set_Current_Row(0);
	domain.Set_Surface_Elevation(1, 2, 0, 8); // column 2's layers meet at 8, not 5
	auto row = Calculator(1);
	EXPECT_EQ(row->Size_X(), 5);
	EXPECT_EQ(row->Size_Y(), 4);
	EXPECT_EQ(row->Size_Z(), 4);
	EXPECT_EQ(row->Value(1, 1), 10);
	EXPECT_EQ(row->Value(3, 2), 112);
	EXPECT_EQ(row->Node_Y(1, 0), 10);   // top of the top layer
	EXPECT_EQ(row->Node_Y(1, 1), 7.5);  // centre of the top layer
	EXPECT_EQ(row->Node_Y(3, 1), 9);    // column 2: its top layer is 2 thick
	EXPECT_EQ(row->Node_Y(3, 2), 4);
	EXPECT_EQ(row->Node_Y(3, 3), 0);    // bottom of the bottom layer

	// By column: the axis runs from the highest row to row 0.
	domain.Set_Current_Column(2);
	auto column = Calculator(2);
	EXPECT_EQ(column->Size_X(), 4);
	EXPECT_EQ(column->Size_Z(), 5);
	xs.clear();
	for (int i = 0; i < 4; ++i)
		xs.push_back(column->Node_X(i, 0));
	EXPECT_EQ(xs, (std::vector<double>{40, 30, 10, 0}));
	EXPECT_EQ(column->Value(1, 1), 2);
	EXPECT_EQ(column->Value(2, 2), 112);

	// One column: the left line, the cell centre and the right line.
	MODEL_DOMAIN narrow(1, 2, 1, 0, 0, 0, 8, 1, 1);
	MEMORY_SOURCE one(1, 2, 1, 1, [](int, int, int r, int) { return static_cast<float>(r); });
	layer.Set_Layer_View(0);
	CN_LCALC calc(nullptr, &narrow, &layer, &view, &one);
	EXPECT_EQ(calc.Size_X(), 3);
	EXPECT_EQ(calc.Node_X(0, 0), 0);
	EXPECT_EQ(calc.Node_X(1, 0), 4);
	EXPECT_EQ(calc.Node_X(2, 0), 8);

	// A plan of one layer holds more values than a section of it.
	MODEL_DOMAIN square(4, 4, 1, 0, 0, 0, 1, 1, 1);
	MEMORY_SOURCE sixteen(4, 4, 1, 1, [](int, int, int r, int c) { return static_cast<float>(4 * r + c); });
	CN_LCALC plan16(nullptr, &square, &layer, &view, &sixteen);
	EXPECT_EQ(plan16.Value(4, 4), 15);
}

TEST_F(GridCalculator, LevelsResetFromTheData)
{
	struct Case
	{
		std::vector<float> cells; // six cells, reader order
		double min, max, delta;
	} cases[] = {
		{{0, 12, 97, 50, 3, 4}, 0, 100, 10},
		// Only no data: the range 0 .. 0 cannot be rounded, the interval is 1.
		{{1e30f, 1e30f, -1e30f, 1e30f, 1e30f, 1e30f}, 0, 0, 1},
		// Below -1e29 is no minimum, above 1e28 no maximum.
		{{-2e29f, 2e28f, 5, 5, 5, 5}, 5, 5, 1},
		{{-2e29f, 2e28f, 5, 5, 5, 7}, 5, 7, 0.2},
	};
	for (const Case &c : cases)
	{
		for (int k = 0; k < 6; ++k)
			source.At(1, 0, k / 3, k % 3) = c.cells[k];
		domain.Set_Current_Layer(1);
		auto calc = Calculator(0);
		EXPECT_DOUBLE_EQ(calc->Settings()->Min(), c.min) << c.cells[0];
		EXPECT_DOUBLE_EQ(calc->Settings()->Max(), c.max) << c.cells[0];
		EXPECT_DOUBLE_EQ(calc->Settings()->Delta(), c.delta) << c.cells[0];
	}
}

TEST_F(GridCalculator, SettingsLoadAndLevels)
{
	domain.Set_Current_Layer(1);
	auto calc = Calculator(0);
	calc->Settings()->auto_reset = 0;
	calc->Settings()->Set_Min(3);
	calc->Settings()->Set_Max(4);
	FILE *f = std::tmpfile();
	calc->Save(f);
	std::rewind(f);
	auto other = Calculator(0);
	EXPECT_EQ(other->Load(f), 1);
	EXPECT_EQ(other->Settings()->Min(), 3); // kept: no automatic reset
	std::fclose(f);

	// A file without settings: the defaults, then levels from the data.
	f = std::tmpfile();
	EXPECT_EQ(other->Load(f), 0);
	std::fclose(f);
	EXPECT_EQ(other->Settings()->Max(), 12);
	EXPECT_EQ(other->Load(nullptr), 0);

	// Another output time is read at the next Read_Data; a missing one leaves no data.
	source.time = 2;
	other->Read_Data();
	EXPECT_EQ(other->Value(1, 1), 1000);
	source.time = 3;
	other->Read_Data();
	EXPECT_EQ(other->Value(1, 1), 1.0e30f);
}

TEST_F(GridCalculator, AFileOfAnotherGridGivesNoData)
{
	MEMORY_SOURCE wrong(4, 2, 2, 1, [](int, int, int, int) { return 1.0f; });
	CN_LCALC calc(nullptr, &domain, &layer, &view, &wrong);
	EXPECT_EQ(calc.Value(1, 1), 1.0e30f);
	EXPECT_EQ(calc.Trace_Level(1.0), nullptr);
}

// A reader that fails after writing part of the slice leaves every cell without data, in
// the plan (read straight into the cells) and in a section.
TEST_F(GridCalculator, AReadThatFailsPartWayGivesNoData)
{
	class FAILING : public MEMORY_SOURCE
	{
	public:
		FAILING() : MEMORY_SOURCE(3, 2, 2, 1, [](int, int, int, int) { return 5.0f; }) {}
		float *Get_XY(float *buffer, int, int) override
		{
			buffer[0] = buffer[1] = 7.0f;
			return nullptr;
		}
		float *Get_XZ(float *buffer, int, int) override
		{
			buffer[0] = buffer[1] = 7.0f;
			return nullptr;
		}
	} failing;
	for (int shown : {0, 1})
	{
		layer.Set_Layer_View(static_cast<unsigned char>(shown));
		CN_LCALC calc(nullptr, &domain, &layer, &view, &failing);
		ASSERT_FALSE(calc.Grid().empty()) << shown;
		for (float value : calc.Grid())
			EXPECT_EQ(value, 1.0e30f) << shown;
	}
}

TEST_F(GridCalculator, ExportsTheNodeGrid)
{
	domain.Set_Current_Layer(0);
	source.At(1, 1, 0, 1) = 1.0e30f; // no data in the bottom layer
	auto calc = Calculator(0);
	std::string path = (std::filesystem::temp_directory_path() / ("cn_export_" + std::to_string(getpid()) + ".txt")).string();
	services.export_name = path;

	calc->Event_Filter(UI_EVENT(CN_EXPORT_GRID)); // no data pointer: mode 0, every layer
	std::string all = Read_All(path);
	EXPECT_EQ(all.substr(0, 128), "            105              30             2.5             100\n"
								  "            115              30             2.5          1e+030\n");
	EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 12);
	EXPECT_NE(all.find("            105              30             7.5               0\n"), std::string::npos); // the top layer last
	EXPECT_EQ(domain.Current_Layer(), 0);

	UI_EVENT event(CN_EXPORT_GRID);
	event.data = new int(1); // active cells of the current layer
	EXPECT_EQ(calc->Event_Filter(event), CN_EXPORT_GRID);
	EXPECT_EQ(Read_All(path), "            105              30             100\n"
							  "            125              30             102\n"
							  "            105              10             110\n"
							  "            115              10             111\n"
							  "            125              10             112\n");
	EXPECT_EQ(services.busy, (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0, 1, 0}));

	// A file that cannot be written is said so.
	services.export_name = "/nonexistent-folder/grid.txt";
	calc->Event_Filter(UI_EVENT(CN_EXPORT_GRID));
	ASSERT_EQ(services.warnings.size(), 1u);
	EXPECT_EQ(services.warnings[0], "File /nonexistent-folder/grid.txt cannot be opened: No such file or directory.");
	EXPECT_EQ(calc->Event_Filter(UI_EVENT(10004)), -2);

	// A disk that fills midway: said so, and the file there before is still whole.
	services.export_name = path;
	std::ofstream(path) << "the export before\n";
	With_File_Size_Limit(100, [&] {
		calc->Event_Filter(UI_EVENT(CN_EXPORT_GRID));
		return 0;
	});
	ASSERT_EQ(services.warnings.size(), 2u);
	EXPECT_EQ(services.warnings[1], "File " + path + " could not be written: File too large; the file is kept as it was.");
	EXPECT_EQ(Read_All(path), "the export before\n");
	std::filesystem::remove(path);
}

TEST_F(GridCalculator, ExportInASectionComesBackToTheSection)
{
	domain.Set_View_Mode(1);
	layer.Set_Show_By(1);
	auto calc = Calculator(1);
	std::string path = (std::filesystem::temp_directory_path() / ("cn_export2_" + std::to_string(getpid()) + ".txt")).string();
	services.export_name = path;
	UI_EVENT event(CN_EXPORT_GRID);
	event.data = new int(2);
	calc->Event_Filter(event);
	std::string rows = Read_All(path);
	EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 6); // one layer, all cells
	EXPECT_EQ(domain.View_Mode(), 1);
	EXPECT_EQ(layer.Show_By(), 1);
	EXPECT_EQ(layer.Layer_View(), 1);
	EXPECT_EQ(calc->Size_Y(), 4); // the section's grid again

	// Every layer from a column view, whose third grid axis is not the layers.
	MODEL_DOMAIN tall(3, 4, 2, 0, 0, 0, 1, 1, 1);
	MEMORY_SOURCE values(3, 4, 2, 1, [](int, int l, int r, int c) { return static_cast<float>(100 * l + 10 * r + c); });
	tall.Set_View_Mode(2);
	layer.Set_Layer_View(2);
	CN_LCALC column(nullptr, &tall, &layer, &view, &values);
	EXPECT_EQ(column.Size_Z(), 5);
	calc.reset();
	column.Event_Filter(UI_EVENT(CN_EXPORT_GRID));
	rows = Read_All(path);
	EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 24); // two layers of twelve cells
	// The bottom layer first, each node at its layer's middle elevation.
	EXPECT_EQ(rows.substr(0, 64), "            0.5             3.5             0.5             100\n");
	EXPECT_EQ(rows.substr(12 * 64, 64), "            0.5             3.5             1.5               0\n");
	EXPECT_EQ(tall.View_Mode(), 2);
	std::filesystem::remove(path);
}

TEST_F(GridCalculator, CreateObjectsReportsAndLabels)
{
	domain.Set_Current_Layer(1);
	auto calc = Calculator(0);
	DLLIST<GRAPHIC_OBJECT> list;
	calc->Set_Objects(&list);
	calc->Set_Status_Window(reinterpret_cast<STATUS_WINDOW *>(1));
	calc->Settings()->Set_Min(5);
	calc->Settings()->Set_Max(6);
	calc->Settings()->Set_Delta(1);
	calc->Create_Objects();
	EXPECT_EQ(services.lines, (std::vector<std::string>{"Calculating, wait, please...", "5 level contour created...",
								  "6 level contour created...", "Creating labels, wait, please...", "Done!"}));
	EXPECT_EQ(list.Count(), 2);
	EXPECT_EQ(services.labelled, std::vector<DRAWING_LAYER *>{&layer});
	EXPECT_EQ(calc->Objects(), &list);
	calc->Set_Status_Window(nullptr);
	calc->Create_Objects();
	EXPECT_EQ(services.lines.size(), 5u);
}

// Every level's lines, point by point, as text.
std::string Built_Lines_Text(DLLIST<GRAPHIC_OBJECT> &objects)
{
	std::string text;
	char buffer[128];
	for (GRAPHIC_OBJECT *o = objects.First(); o; o = objects.Next())
	{
		auto *group = static_cast<POLYLINE_GROUP *>(o);
		std::snprintf(buffer, sizeof buffer, "level %.17g\n", group->level);
		text += buffer;
		for (POLYLINE_OBJECT *line = group->First(); line; line = group->Next())
		{
			text += "line\n";
			for (POINT_3D *p = line->First(); p; p = line->Next())
			{
				std::snprintf(buffer, sizeof buffer, "%.17g %.17g\n", p->x, p->y);
				text += buffer;
			}
		}
	}
	return text;
}

// A build again on the same calculator draws what a new calculator draws after the same
// change: what is kept from one build to the next never hides a change of the cells, the
// levels or the walk.
TEST_F(GridCalculator, ABuildAgainFollowsWhatChanged)
{
	domain.Set_Current_Layer(1); // values 10 * row + column, 0 to 21
	struct Case
	{
		const char *what;
		std::function<void(CN_LCALC &)> change;
		int same; // the lines stay those of the first build
	} cases[] = {
		{"nothing", [](CN_LCALC &) {}, 1},
		{"a cell through the grid", [](CN_LCALC &c) { c.Grid()[1] = 17.0f; }, 0},
		{"a cell of the file, read again",
			[this](CN_LCALC &c) {
				source.At(1, 0, 1, 2) = 2.0f;
				c.Read_Data();
			},
			0},
		{"the levels", [](CN_LCALC &c) { c.Settings()->Set_Min(4.0); }, 0},
		{"the walk", [](CN_LCALC &c) { c.Settings()->resolution = 1; }, 0},
	};
	for (const Case &c : cases)
	{
		source.At(1, 0, 1, 2) = 12.0f;
		auto Levels = [](CN_LCALC &calc) {
			CN_SETTINGS *s = calc.Settings();
			s->auto_reset = 0;
			s->Set_Min(2.5);
			s->Set_Max(20.5);
			s->Set_Delta(3.0);
		};
		DLLIST<GRAPHIC_OBJECT> again, fresh;
		auto calc = Calculator(0);
		Levels(*calc);
		calc->Set_Objects(&again);
		calc->Create_Objects();
		std::string first = Built_Lines_Text(again);
		c.change(*calc);
		calc->Create_Objects();

		auto other = Calculator(0);
		Levels(*other);
		other->Set_Objects(&fresh);
		c.change(*other);
		other->Create_Objects();
		EXPECT_EQ(Built_Lines_Text(again), Built_Lines_Text(fresh)) << c.what;
		EXPECT_EQ(Built_Lines_Text(again) == first, c.same == 1) << c.what;
		EXPECT_FALSE(first.empty()) << c.what;
	}
}

} // namespace
