// Constant heads given by window as a user gives them: File > New with three layers,
// Boundaries > Constant Head, "Assign Window" dragged down the first column and then the
// last, the default code each time and the schedule typed into the data window; Save keeps
// both columns' cells, each with its head.
#include "transroad.h"

#include "boundaries/bc_cond.h"
#include "boundaries/bc_win.h"
#include "shell/bnd_mod.h"
#include "widgets/time_row.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

class ConstantHeadWindows : public TransportBoundaryRoad
{
protected:
	// A drag with the left button, the pointer moving on the way.
	void Drag(GRID_NAV_MODULE *module, double x1, double y1, double x2, double y2)
	{
		DEVICE *device = module->Output_Device();
		auto px = [&](double x) { return static_cast<int>(std::lround(device->Map_X(x))); };
		auto py = [&](double y) { return static_cast<int>(std::lround(device->Map_Y(y))); };
		app->Press(window->Drawing_Manager(), px(x1), py(y1));
		app->Drain();
		for (int step = 1; step <= 4; ++step)
		{
			app->Move(window->Drawing_Manager(), px(x1 + (x2 - x1) * step / 4), py(y1 + (y2 - y1) * step / 4), 1);
			app->Drain();
		}
		app->Release(window->Drawing_Manager(), px(x2), py(y2));
		app->Drain();
	}
	// The records of the boundary file: (layer, column, row, type, code, head of the first period).
	struct RECORD
	{
		int layer, column, row, type, code;
		double head;
		bool operator==(const RECORD &o) const
		{
			return layer == o.layer && column == o.column && row == o.row && type == o.type && code == o.code &&
				head == o.head;
		}
	};
	std::vector<RECORD> Records(const std::string &text)
	{
		std::istringstream in(text);
		int nl = 0, nc = 0, nr = 0;
		in >> nl >> nc >> nr;
		std::vector<RECORD> records;
		RECORD r{};
		int periods = 0;
		double start = 0.0, stop = 0.0;
		while (in >> r.layer >> r.column >> r.row >> r.type >> r.code >> periods)
		{
			r.head = 0.0;
			for (int p = 0; p < periods; ++p)
				in >> start >> stop >> (p == 0 ? r.head : start);
			records.push_back(r);
		}
		return records;
	}
};

TEST_F(ConstantHeadWindows, TwoWindowsUnderTheDefaultCodeKeepBothColumns)
{
	Engine("MT3D96");
	Start();
	Make_Model("site", {15, 0, 1500, 10, 0, 1000, 3, 0, 40});
	Put(10400); // "&Input"
	Choose_Menu(app, window->Menu_Bar(), {"&Boundaries", "&Constant Head"});
	if (std::string(Front()->ClassName()) == "SAVE_FILE_WINDOW")
		Press_In("SAVE_FILE_WINDOW", "&Yes");
	ASSERT_EQ(window->Current_Mode(), 4);
	BOUNDARY_MODULE *group = dynamic_cast<BOUNDARY_MODULE *>(window->Slot(KIND_BND));
	ASSERT_NE(group, nullptr);
	auto *heads = dynamic_cast<BC_CONDITION_MODULE *>(group->Edit_Module(4));
	ASSERT_NE(heads, nullptr);
	const int top = window->Model_Domain()->Current_Layer();
	ASSERT_EQ(top, 2);
	const struct
	{
		int column;
		const char *head;
	} windows[] = {{0, "38"}, {14, "30"}};
	for (const auto &w : windows)
	{
		Press("Assign Window");
		// From above the grid's first row to below its last, across the column.
		Drag(heads, 100.0 * w.column + 20.0, 1030.0, 100.0 * w.column + 80.0, -30.0);
		ASSERT_STREQ(Front()->ClassName(), "CH_DATA_WINDOW");
		auto *data = static_cast<BC_SCHEDULE_WINDOW *>(Front());
		EXPECT_EQ(data->Code_Field()->Get_Value(), 1);
		TIME_ROW *first = static_cast<TIME_ROW *>(data->Table()->First());
		app->Click(first->Stop_Field());
		app->Type("1000");
		app->Key(KIT_KEY_TAB);
		app->Type(w.head);
		app->Key(KIT_KEY_ENTER);
		app->Drain();
		Press_In("CH_DATA_WINDOW", "&OK");
		ASSERT_EQ(Front(), window);
	}
	Put(10206); // "&Save"
	std::vector<RECORD> expected;
	for (int row = 9; row >= 0; --row)
		for (const auto &w : windows)
			expected.push_back({top, w.column, row, BC_CONSTANT_HEAD, 1, std::atof(w.head)});
	EXPECT_EQ(Records(Read(Path("site.gvb"))), expected);
}

} // namespace
