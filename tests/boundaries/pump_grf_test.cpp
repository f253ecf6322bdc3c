// The pumping schedule graph: choosing and dropping wells with the legend following, its
// titles, and what it draws as steps and as lines; and the well overlay's settings window.
#include "recdev.h"
#include "welltest.h"
#include "wellfix.h"

#include "boundaries/install.h"
#include "boundaries/pump_grf.h"
#include "boundaries/well_set.h"
#include "core/gridsvc.h"
#include "core/units.h"
#include "kit/uiw_list.h"
#include "shell/mainevnt.h"

#include <algorithm>

namespace
{

using Texts = std::vector<std::string>;

// Fixture for the graph window over an overlay of numbered wells. The tests choose names in the
// list and then compare the legend, the series and the well numbers the window reports.
class PumpingGraphTest : public testing::Test
{
protected:
	void SetUp() override
	{
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		app = new KIT_TEST_APPLICATION;
	}
	// After a skipped SetUp app is still null, and deleting null does nothing. Otherwise the
	// application goes before the overlay and the units, which are members and are destroyed only
	// after TearDown.
	void TearDown() override { delete app; }
	void Open(int count)
	{
		// Rates grow with the well's number, so a series can be told by its first rate: W3 pumps
		// -300 up to 10 and -150 up to 20.
		for (int i = 1; i <= count; ++i)
			overlay.Add_Well(Make_Well(("W" + std::to_string(i)).c_str(), 10.0 * i, 5.0, {},
				{{0, 10, -100.0 * i}, {10, 20, -50.0 * i}}));
		window = new PUMPING_GRAPH_WINDOW(&overlay, &units);
		app->windowManager->Add(window);
		app->Drain();
	}
	// Chooses the name at a 1-based position in the list, as a click on it does.
	void Choose(int position)
	{
		window->Name_List()->Choose(window->Name_List()->Item(position - 1));
		app->Drain();
	}
	// Returns all MOST places, so an unused place appears as an empty text and has to be in the
	// expected list.
	Texts Legend()
	{
		Texts shown;
		for (int i = 0; i < PUMPING_GRAPH_WINDOW::MOST; ++i)
			shown.push_back(window->Legend(i));
		return shown;
	}
	// The first rate of each series, in order.
	std::vector<double> First_Rates()
	{
		std::vector<double> rates;
		// An empty series counts as 0.0, because front() must not be called on an empty vector.
		for (auto &series : window->Graph()->Series())
			rates.push_back(series.empty() ? 0.0 : series.front().y);
		return rates;
	}

	KIT_TEST_APPLICATION *app = nullptr;
	WELL_OVERLAY overlay;
	MODEL_UNITS units;
	PUMPING_GRAPH_WINDOW *window = nullptr;
};

} // namespace

TEST_F(PumpingGraphTest, ANinthWellAddsNothingAndDroppingOneMovesTheLaterOnesUp)
{
	Open(9);
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(window->Name_List()),
		(Texts{"W1", "W2", "W3", "W4", "W5", "W6", "W7", "W8", "W9"}));
	for (int p = 1; p <= 9; ++p)
		Choose(p);
	// Last is the zero-based place of the last series, so eight series give 7. The ninth well
	// stays chosen in the list but has no place.
	EXPECT_EQ(window->Last(), 7);
	EXPECT_EQ(window->Graph()->Series().size(), 8u);
	EXPECT_EQ(Legend(), (Texts{"W1", "W2", "W3", "W4", "W5", "W6", "W7", "W8"}));
	Choose(9); // dropping the well without a series changes nothing
	EXPECT_EQ(window->Graph()->Series().size(), 8u);
	// Choosing a name a second time drops it. W2 held place 1, so W3 to W8 each move up one and
	// the last place becomes empty.
	Choose(2);
	EXPECT_EQ(Legend(), (Texts{"W1", "W3", "W4", "W5", "W6", "W7", "W8", ""}));
	EXPECT_EQ(First_Rates(), (std::vector<double>{-100, -300, -400, -500, -600, -700, -800}));
	// Shown takes a zero-based place and gives the 1-based number of the well there, or -1 for a
	// place without one.
	EXPECT_EQ(window->Shown(1), 3);
	EXPECT_EQ(window->Shown(7), -1);
	// Each series is one point per period: its stop and its rate.
	ASSERT_EQ(window->Graph()->Series()[0].size(), 2u);
	EXPECT_EQ(window->Graph()->Series()[0][1].x, 20.0);
	EXPECT_EQ(window->Graph()->Series()[0][1].y, -50.0);
}

TEST_F(PumpingGraphTest, AWellGoneSinceTheListWasMadeShowsNothing)
{
	Open(2);
	// The name list was filled when the window opened and still shows W2, so the choice meets a
	// name whose well no longer exists.
	overlay.Remove_Well(overlay.Well_At(2));
	Choose(2);
	EXPECT_EQ(window->Last(), -1);
	EXPECT_TRUE(window->Graph()->Series().empty());
}

TEST_F(PumpingGraphTest, TitlesFollowTheUnits)
{
	// The last case has codes without a unit name, for which the titles drop the brackets
	// altogether.
	struct
	{
		int time, rate;
		const char *x_title, *y_title;
	} cases[] = {{3, 0, "Time (days)", "Pumping rate (m^3/day)"}, {0, 1, "Time (seconds)", "Pumping rate (ft^3/day)"},
		{4, 2, "Time (years)", "Pumping rate (GPM)"}, {2, 3, "Time (hours)", "Pumping rate (GPD)"},
		{7, 9, "Time", "Pumping rate"}};
	for (auto &c : cases)
	{
		units.time = c.time;
		units.pumping_rate = c.rate;
		// The units are set before each window is made, and the titles are read straight from the
		// new window without showing it.
		PUMPING_GRAPH_WINDOW graph(&overlay, &units);
		EXPECT_EQ(graph.Graph()->Title(), "Pumping rate Vs. Time");
		EXPECT_EQ(graph.Graph()->X_Title(), c.x_title);
		EXPECT_EQ(graph.Graph()->Y_Title(), c.y_title);
	}
}

TEST(PumpingGraph, StepsAndLinesInTheColourOfTheirPlace)
{
	PUMPING_GRAPH graph;
	graph.Add_Series({{10.0, 100.0}, {20.0, 50.0}});
	graph.Add_Series({});
	graph.Add_Series({{20.0, 25.0}});
	double xmin, xmax, ymin, ymax;
	graph.Extents(xmin, xmax, ymin, ymax);
	// Both ranges start at 0, although the smallest stop is 10 and the lowest rate is 25. The
	// upper ends are the largest stop and the largest rate of all the series.
	EXPECT_EQ((std::vector<double>{xmin, xmax, ymin, ymax}), (std::vector<double>{0, 20, 0, 100}));
	WORLD_VIEW view;
	RECORDING_DEVICE device(&view);
	device.Set_Device_Region(0, 0, 233, 235);
	device.Set_Draw_Region(30, 15, 230, 209);
	graph.Draw_On(&device);
	// Picks the recorded calls that begin with the given word. It refers to the device itself, so
	// after a clear it sees only the newer drawing.
	auto lines = [&device](const char *kind) {
		Texts found;
		for (const std::string &call : device.calls)
			if (call.rfind(kind, 0) == 0)
				found.push_back(call);
		return found;
	};
	// Steps: up (or down) from the pen, then across; the empty series draws nothing but keeps
	// its colour.
	EXPECT_EQ(lines("Line "), (Texts{"Line 0 100 0 100 c0 w1 x0", "Line 0 100 10 100 c0 w1 x0",
		"Line 10 100 10 50 c0 w1 x0", "Line 10 50 20 50 c0 w1 x0", "Line 0 25 0 25 c2 w1 x0",
		"Line 0 25 20 25 c2 w1 x0"}));
	// The axes end in arrowheads; the middle line is dashed.
	Texts polygons = lines("I_Polygon");
	ASSERT_EQ(polygons.size(), 2u);
	// The tip lies on the lower right corner of the draw region, 230,209; the other two corners
	// are 4 pixels back and 4 to either side.
	EXPECT_EQ(polygons[0].find("I_Polygon 230,209 226,205 226,213 230,209"), 0u) << polygons[0];
	// Without this the calls of the first drawing would be counted along with those of the second.
	device.calls.clear();
	graph.Set_Step(0);
	graph.Draw_On(&device);
	EXPECT_EQ(lines("Line "), (Texts{"Line 0 100 10 100 c0 w1 x0", "Line 10 100 20 50 c0 w1 x0",
		"Line 0 25 20 25 c2 w1 x0"}));
	// One circle for each point: two in the first series, none in the empty one and one in the
	// third.
	EXPECT_EQ(lines("I_Circle").size(), 3u);
	// Removing the first series leaves the third in the second place.
	graph.Remove_Series(1);
	// Series are numbered from 1 here, and a number past the last one is ignored. The two left are
	// the empty series and the one with a single point.
	graph.Remove_Series(9);
	EXPECT_EQ(graph.Series().size(), 2u);
}

TEST(WellOverlaySettings, OKWritesBothSettingsAndCancelNone)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	// Has to come before Edit_Settings, which gets its window from the settings maker installed
	// here.
	Install_Boundary_Services();
	WELL_OVERLAY overlay;
	std::unique_ptr<UI_WINDOW_OBJECT> made(overlay.Edit_Settings());
	// The window leaves the unique_ptr because it is handed to the window manager below, and made
	// must not delete it as well at the end of the test.
	WELL_OVERLAY_SETTINGS_WINDOW *settings = dynamic_cast<WELL_OVERLAY_SETTINGS_WINDOW *>(made.release());
	ASSERT_NE(settings, nullptr);
	EXPECT_TRUE(settings->Highlight_Box()->woStatus & WOS_SELECTED);
	EXPECT_FALSE(settings->Label_Box()->woStatus & WOS_SELECTED);
	app.windowManager->Add(settings);
	app.Drain();
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(settings),
		(Texts{"Well Overlay Settings", "Highlight Well Cells", "Label Pumping Wells", "&OK", "&Cancel"}));
	// The boxes start as 1 and 0, and both are flipped, so a Cancel that wrote either setting
	// would be noticed.
	app.Click(settings->Highlight_Box());
	app.Click(settings->Label_Box());
	app.Drain();
	app.Click(KIT_TEST_APPLICATION::Find_Text(settings, "&Cancel"));
	app.Drain();
	EXPECT_EQ(overlay.highlight_cells, 1);
	EXPECT_EQ(overlay.label_wells, 0);
	// A new window starts from the overlay's unchanged settings, so the same two clicks now lead
	// to 0 and 1.
	settings = static_cast<WELL_OVERLAY_SETTINGS_WINDOW *>(overlay.Edit_Settings());
	app.windowManager->Add(settings);
	app.Drain();
	app.Click(settings->Highlight_Box());
	app.Click(settings->Label_Box());
	app.Drain();
	app.Click(KIT_TEST_APPLICATION::Find_Text(settings, "&OK"));
	app.Drain();
	EXPECT_FALSE(app.windowManager->Is_Shown(settings));
	EXPECT_EQ(overlay.highlight_cells, 0);
	EXPECT_EQ(overlay.label_wells, 1);
	// The maker, the counter and the grid service outlive this test, so they are taken out again
	// for the tests that run after it.
	WELL_OVERLAY::Set_Settings_Maker(nullptr);
	Set_Well_Counter(nullptr);
	Grid_Edit_Services().update_well_cells = nullptr;
}
