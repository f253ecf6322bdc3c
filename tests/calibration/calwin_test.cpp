// The calculated-versus-observed and value-versus-time windows over an owner window that
// answers what the main window answers them, on a calculator of pairs made by the test: the
// ranges of their axes, identifying a marker by a click, all or selected points, the
// corrected heads, the range dialogs, the marker menu and an export that cannot be written.
#include "cxofix.h"
#include "recdev.h"

#include "calibration/calbtime.h"
#include "calibration/calcxobs.h"
#include "core/numfmt.h"
#include "graphics/axes_dlg.h"
#include "graphics/strkfont.h"
#include "kit/kit_test.h"
#include "shell/startup.h"
#include "tests/shell/windowsteps.h"
#include "widgets/filechoo.h"
#include "widgets/popchoice.h"

#include <algorithm>
#include <climits>

namespace {

class OWNER_WINDOW : public UIW_WINDOW
{
public:
	explicit OWNER_WINDOW(CXO_OWNER &answers_) : UIW_WINDOW(0, 0, 60, 10), answers(answers_) {}
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override
	{
		void *answer = answers.Information(request, data, objectID);
		return answer ? answer : UIW_WINDOW::Information(request, data, objectID);
	}
	CXO_OWNER &answers;
};

class GraphWindows : public CxoTest
{
protected:
	void SetUp() override
	{
		CxoTest::SetUp();
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		FILE_SELECTION_DIALOG::Last_Folder().clear();
		app = new KIT_TEST_APPLICATION;
		app->Set_Dispatcher([this](const UI_EVENT &event) { return Main_Dispatch(app->windowManager, event); });
		window = new OWNER_WINDOW(owner);
		app->windowManager->Add(window);
		files = new FILE_CHOOSER_DIALOG(window);
		app->Drain();
	}
	void TearDown() override
	{
		if (app)
		{
			for (UIW_WINDOW *shown : app->Windows())
				if (shown != files)
					app->windowManager->Close(shown);
			if (app->windowManager->Is_Shown(files))
				app->windowManager->Subtract(files);
			delete files;
			delete app;
		}
		CxoTest::TearDown();
	}
	// Points with one observation each at time 10, their calculated values in the file.
	void Pairs(const std::vector<std::pair<double, double>> &pairs)
	{
		std::vector<float> values;
		int n = 0;
		for (auto &pair : pairs)
		{
			++n;
			Point(Gv_Format("P%d", n).c_str(), 50 + 100 * (n % 3), 50, 15, {{10, pair.first}});
			values.push_back(static_cast<float>(pair.second));
		}
		Run_Settings({{10, 1, 1.0}});
		Write(Path("site.KPL"), Records(values));
		calculator = Calculator(".KPL", {10});
		ASSERT_EQ(calculator->Retrieve_Data(), 1);
		calculator->Interpolate_Observations();
	}
	CALC_X_OBS_WINDOW *Scatter(int kind = 1)
	{
		auto *scatter = new CALC_X_OBS_WINDOW(window, nullptr, calculator.get(), files, kind);
		app->windowManager->Add(scatter);
		app->Drain();
		return scatter;
	}
	std::vector<CALC_X_OBS_MARKER *> Markers(XY_GENERIC_WINDOW *graph)
	{
		std::vector<CALC_X_OBS_MARKER *> markers;
		for (GRAPHIC_OBJECT *object = graph->Objects().First(); object; object = graph->Objects().Next())
			if (auto *marker = dynamic_cast<CALC_X_OBS_MARKER *>(object))
				markers.push_back(marker);
		return markers;
	}
	UIW_WINDOW *Front() { return app->windowManager->First(); }

	KIT_TEST_APPLICATION *app = nullptr;
	OWNER_WINDOW *window = nullptr;
	FILE_CHOOSER_DIALOG *files = nullptr;
	std::unique_ptr<CXO_CALCULATOR> calculator;
};

} // namespace

TEST_F(GraphWindows, BothAxesOfTheScatterShareTheRangeOfEveryPair)
{
	const struct
	{
		std::vector<std::pair<double, double>> pairs;
		WORLD_REGION extent;
	} cases[] = {
		{{{5, 5}}, {-5, -5, 15, 15}},
		{{{12, 10}, {30, 20}}, {10, 10, 30, 30}},
		{{}, {0, 0, 100, 100}},
	};
	for (const auto &c : cases)
	{
		points->Clear();
		if (c.pairs.empty())
		{
			calculator = Calculator(".KPL", {10});
		}
		else
			Pairs(c.pairs);
		CALC_X_OBS_WINDOW *scatter = Scatter();
		EXPECT_EQ(scatter->Extent(), c.extent) << c.pairs.size();
		EXPECT_LE(scatter->world_region.x_min, c.extent.x_min);
		EXPECT_GE(scatter->world_region.x_max, c.extent.x_max);
		EXPECT_EQ(scatter->world_region.x_min, scatter->world_region.y_min);
		app->windowManager->Close(scatter);
		app->Drain();
	}
}

TEST_F(GraphWindows, AClickWithinThreeUnitsOfAMarkerNamesItsPoint)
{
	Pairs({{12, 10}, {30, 20}});
	CALC_X_OBS_WINDOW *scatter = Scatter();
	int px = 0, py = 0;
	scatter->Device_Point(30, 20, px, py);
	const struct
	{
		int dx;
		bool named;
	} cases[] = {{3, true}, {4, false}, {-3, true}};
	for (const auto &c : cases)
	{
		app->Click(scatter, px + c.dx - scatter->trueRegion.left, py - scatter->trueRegion.top);
		app->Drain();
		if (c.named)
		{
			// Centred in 64 characters.
			EXPECT_EQ(std::string(scatter->Line(1)), "      Obs. Id: P2  X =      250 Y =       50 Z =       15") << c.dx;
			EXPECT_EQ(std::string(scatter->Line(2)), "            Calculated:       20   Observed:      30") << c.dx;
		}
		else
		{
			EXPECT_STREQ(scatter->Line(1), "") << c.dx;
			EXPECT_STREQ(scatter->Line(2), "") << c.dx;
		}
	}
	// The marker clicked again once the points changed.
	auto identified = [&] {
		scatter->Redisplay();
		app->Drain();
		app->Click(scatter, px - scatter->trueRegion.left, py - scatter->trueRegion.top);
		app->Drain();
		return std::string(scatter->Line(1));
	};
	// A well's point is named as the well's.
	points->Find("P2")->Set_Well_Name("W2");
	EXPECT_EQ(identified(), "      Well Id: P2  X =      250 Y =       50 Z =       15");
	// A name of the whole 20 bytes leaves every value of the line whole.
	points->Find("P2")->Set_Name("Brunnen-Muessig-1234");
	EXPECT_EQ(identified(), "Well Id: Brunnen-Muessig-1234  X =      250 Y =       50 Z =       15");
}

TEST_F(GraphWindows, TheSelectedViewHidesUnselectedMarkersButKeepsTheirRange)
{
	Pairs({{12, 10}, {30, 20}});
	CALC_X_OBS_WINDOW *scatter = Scatter();
	Press_Text(app, scatter, "&All");
	EXPECT_EQ(scatter->Show_All(), 0);
	EXPECT_EQ(calculator->All_Points(), 0);
	// Nothing selected: every marker hidden, the range still theirs; the statistics over none.
	scatter->Event(UI_EVENT(S_REDISPLAY));
	app->Drain();
	for (CALC_X_OBS_MARKER *marker : Markers(scatter))
		EXPECT_EQ(marker->visibility & 3, 0);
	EXPECT_EQ(scatter->Extent(), (WORLD_REGION{10, 10, 30, 30}));
	EXPECT_EQ(scatter->Mean_Error(), 0.0);

	// Heads have the well effects; toggled twice they are uncorrected again.
	ASSERT_NE(scatter->Corrected_Button(), nullptr);
	Press_Text(app, scatter, "Uncorrected");
	EXPECT_EQ(CXO_CALCULATOR::corrected, 1);
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(scatter, "Corrected"), nullptr);
	Press_Text(app, scatter, "Corrected");
	EXPECT_EQ(CXO_CALCULATOR::corrected, 0);
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(scatter, "Uncorrected"), nullptr);

	// The range dialog: one range for both axes.
	Press_Text(app, scatter, "&Set range");
	ASSERT_STREQ(Front()->ClassName(), "CALC_OBS_AXES_WINDOW");
	EXPECT_STREQ(Front()->Title_Text(), "Set head range");
}

TEST_F(GraphWindows, ConcentrationsHaveNoWellEffectsAndAnExportThatFailsSaysSo)
{
	Pairs({{12, 10}});
	CALC_X_OBS_WINDOW *scatter = Scatter(2);
	EXPECT_STREQ(scatter->Title_Text(), "Calculated versus observed concentrations");
	EXPECT_EQ(scatter->Corrected_Button(), nullptr);
	EXPECT_EQ(KIT_TEST_APPLICATION::Find_Text(scatter, "Uncorrected"), nullptr);
	Press_Text(app, scatter, "&Set range");
	EXPECT_STREQ(Front()->Title_Text(), "Set head range");
	app->windowManager->Close(Front());
	app->Drain();

	// A folder where the table should go cannot be written.
	std::filesystem::create_directory(folder / "pairs.asc");
	Press_Text(app, scatter, "&Export");
	ASSERT_EQ(Front(), files);
	EXPECT_STREQ(files->Title_Text(), "Export Concentration to ASCII file");
	Choose_File(app, Path("pairs.asc"));
	EXPECT_EQ(Take_Warnings(app), (std::vector<std::string>{"The file " + Path("pairs.asc") + " could not be written."}));
}

TEST_F(GraphWindows, TheTimeGraphStartsAtTimeZeroAndMarksFromItsMenu)
{
	// One observation at time 5 (value 2), no calculated value: time 0 to 15, values -8 to 12.
	Point("ONE", 50, 50, 15, {{5, 2}})->selected = 1;
	calculator = Calculator(".KPL", {5});
	auto *graph = new CALIBTIME_WINDOW(window, nullptr, calculator.get(), "Head Vs. Time", "Head[m]", files);
	app->windowManager->Add(graph);
	app->Drain();
	EXPECT_EQ(graph->Extent(), (WORLD_REGION{0, -8, 15, 12}));
	ASSERT_NE(graph->Corrected_Button(), nullptr);
	EXPECT_EQ(graph->Calculator()->Legend_Entries().size(), 1u);

	// The right button opens the marker menu outside the plot too.
	app->Click(graph, 5, 5, 3);
	app->Drain();
	ASSERT_NE(graph->Marker_Menu(), nullptr);
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(graph->Marker_Menu()),
		(std::vector<std::string>{"Plot all time steps", "Plot available time steps", "Plot current step only",
			"Do not plot time steps"}));
	Press_Text(app, static_cast<UIW_WINDOW *>(static_cast<UI_WINDOW_OBJECT *>(graph->Marker_Menu())),
		"Plot current step only");
	EXPECT_EQ(calculator->Marker_Mode(), CXO_MARK_CURRENT);
	// The map's residual labels read the shared calculator again at a change of time: the
	// graph keeps the markers chosen in it.
	calculator->Read_Data();
	graph->Redisplay();
	app->Drain();
	EXPECT_EQ(calculator->Marker_Mode(), CXO_MARK_CURRENT);

	Press_Text(app, graph, "&Set axes");
	ASSERT_STREQ(Front()->ClassName(), "DEFINE_AXES_WINDOW");
	std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(Front());
	for (const char *label : {"  time min:", "  time max:", "  head min:", "  head max:"})
		EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
	app->windowManager->Close(Front());
	app->Drain();
	app->windowManager->Close(graph);
	app->Drain();
	// Closed, the window leaves the calculator drawing into no graph.
	EXPECT_EQ(CXO_CALCULATOR::fit_all, 1);

	auto *drawdowns = new CALIBTIME_WINDOW(window, nullptr, calculator.get(), "Drawdown Vs. Time", "Drawdown[m]", files);
	app->windowManager->Add(drawdowns);
	app->Drain();
	EXPECT_EQ(drawdowns->Corrected_Button(), nullptr);
	Press_Text(app, drawdowns, "&Set axes");
	texts = KIT_TEST_APPLICATION::Texts(Front());
	EXPECT_NE(std::find(texts.begin(), texts.end(), "drawdn min:"), texts.end());
}

TEST_F(GraphWindows, TheirFieldsAndButtonsLieInsideThemWithoutCoveringOneAnotherOrThePlot)
{
	Pairs({{12, 10}, {30, 20}});
	for (int which = 0; which < 2; ++which)
	{
		XY_GENERIC_WINDOW *graph = which == 0
			? static_cast<XY_GENERIC_WINDOW *>(Scatter())
			: new CALIBTIME_WINDOW(window, nullptr, calculator.get(), "Head Vs. Time", "Head[m]", files);
		if (which == 1)
		{
			app->windowManager->Add(graph);
			app->Drain();
		}
		std::vector<UI_WINDOW_OBJECT *> children;
		for (UI_WINDOW_OBJECT *child = graph->First(); child; child = child->Next())
			children.push_back(child);
		const UI_REGION &client = graph->clientRegion;
		auto overlap = [](const UI_REGION &a, const UI_REGION &b) {
			return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
		};
		UI_REGION plot{graph->draw_rectangle[0], graph->draw_rectangle[1], graph->draw_rectangle[2],
			graph->draw_rectangle[3]};
		auto name_of = [](UI_WINDOW_OBJECT *object) {
			std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(object);
			return texts.empty() ? std::string(object->ClassName()) : texts[0];
		};
		for (size_t i = 0; i < children.size(); ++i)
		{
			const UI_REGION &a = children[i]->trueRegion;
			std::string name = name_of(children[i]);
			EXPECT_TRUE(a.left >= client.left && a.right <= client.right && a.top >= client.top &&
						a.bottom <= client.bottom)
				<< graph->ClassName() << " " << name;
			EXPECT_FALSE(overlap(a, plot)) << graph->ClassName() << " " << name;
			for (size_t j = i + 1; j < children.size(); ++j)
				EXPECT_FALSE(overlap(a, children[j]->trueRegion))
					<< graph->ClassName() << " " << name << " and " << name_of(children[j]);
		}
	}
}

TEST_F(GraphWindows, TheScatterFollowsTheOutputTimeAndKeepsTheWellEffectsChosen)
{
	Point("P1", 50, 50, 15, {{10, 12}, {20, 14}});
	Run_Settings({{10, 1, 1.0}, {10, 1, 1.0}});
	Write(Path("site.KPL"), Records({10.0f, 11.0f}));
	calculator = Calculator(".KPL", {10, 20});
	ASSERT_EQ(calculator->Retrieve_Data(), 1);
	calculator->Interpolate_Observations();
	CALC_X_OBS_WINDOW *scatter = Scatter();
	EXPECT_DOUBLE_EQ(scatter->Mean_Error(), -2.0);
	auto shows = [&](const char *text) {
		std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(scatter);
		return std::find(texts.begin(), texts.end(), text) != texts.end();
	};
	EXPECT_TRUE(shows("Step: 1"));
	// The results moved on: the window with them.
	owner.time_index = 2;
	calculator->Output_Time_Changed();
	app->Drain();
	EXPECT_TRUE(shows("Step: 2"));
	EXPECT_DOUBLE_EQ(scatter->Mean_Error(), -3.0);

	// "Corrected" is still the choice in the window opened next.
	Press_Text(app, scatter, "Uncorrected");
	app->windowManager->Close(scatter);
	app->Drain();
	scatter = Scatter();
	ASSERT_NE(scatter->Corrected_Button(), nullptr);
	EXPECT_STREQ(scatter->Corrected_Button()->DataGet(), "Corrected");
	EXPECT_EQ(CXO_CALCULATOR::corrected, 1);
}

namespace {

// The device extent of each tick label of an axis along it, in the order drawn.
std::vector<std::pair<int, int>> Label_Spans(AXIS *axis)
{
	std::vector<std::pair<int, int>> spans;
	bool horizontal = axis->axis_flags & AXIS_HORIZONTAL;
	for (LABEL_OBJECT *label = axis->Labels().First(); label; label = axis->Labels().Next())
	{
		label->Compute_Box();
		int low = INT_MAX, high = INT_MIN;
		for (int i = 0; i < 4; ++i)
		{
			int v = horizontal ? label->record->box[i].x : label->record->box[i].y;
			low = std::min(low, v);
			high = std::max(high, v);
		}
		spans.push_back({low, high});
	}
	std::sort(spans.begin(), spans.end());
	return spans;
}

} // namespace

TEST_F(GraphWindows, TheScatterFitsThePairsOfEachTimeShownUntilTheUserSetsARange)
{
	// The second time's pairs lie far outside the first time's range, on a narrow range of
	// long labels measured in the program's own font.
	STROKE_FONT::Set_Program_Folder(GV_BIN_DIR);
	struct FONT_BACK
	{
		~FONT_BACK() { STROKE_FONT::Set_Program_Folder(""); }
	} font_back;
	Point("P1", 50, 50, 15, {{10, 12}, {20, 4000.1}});
	Point("P2", 150, 50, 15, {{10, 11}, {20, 4000.15}});
	Run_Settings({{10, 1, 1.0}, {10, 1, 1.0}});
	Write(Path("site.KPL"), Records({10.0f, 11.5f, 4000.3f, 4000.25f}));
	calculator = Calculator(".KPL", {10, 20});
	ASSERT_EQ(calculator->Retrieve_Data(), 1);
	calculator->Interpolate_Observations();
	CALC_X_OBS_WINDOW *scatter = Scatter();
	auto holds = [&](std::vector<std::pair<double, double>> pairs) {
		const WORLD_REGION &r = scatter->world_region;
		for (auto [x, y] : pairs)
		{
			EXPECT_LT(r.x_min, x);
			EXPECT_GT(r.x_max, x);
			EXPECT_LT(r.y_min, y);
			EXPECT_GT(r.y_max, y);
		}
	};
	holds({{12, 10}, {11, 11.5}});
	EXPECT_LT(scatter->world_region.x_max, 100);
	owner.time_index = 2;
	calculator->Output_Time_Changed();
	app->Drain();
	holds({{4000.1, 4000.3f}, {4000.15, 4000.25f}});
	EXPECT_GT(scatter->world_region.x_min, 1000); // fitted, not the first time's range grown
	// No two tick labels of either axis run into each other.
	for (int i = 0; i < 2; ++i)
	{
		auto *axis = dynamic_cast<AXIS *>(i == 0 ? scatter->Objects().First() : scatter->Objects().Next());
		ASSERT_NE(axis, nullptr);
		std::vector<std::pair<int, int>> spans = Label_Spans(axis);
		ASSERT_GE(spans.size(), 2u);
		for (size_t j = 1; j < spans.size(); ++j)
			EXPECT_LT(spans[j - 1].second, spans[j].first) << i << " " << j;
	}

	// A range the user sets stays through a change of time, until "Reset range".
	Press_Text(app, scatter, "&Set range");
	ASSERT_STREQ(Front()->ClassName(), "CALC_OBS_AXES_WINDOW");
	auto *dialog = static_cast<CALC_OBS_AXES_WINDOW *>(Front());
	dialog->Field(CALC_OBS_AXES_WINDOW::LOW)->DataSet("0");
	dialog->Field(CALC_OBS_AXES_WINDOW::HIGH)->DataSet("5000");
	Press_Text(app, dialog, "&OK");
	EXPECT_EQ(scatter->world_region.x_min, 0.0);
	EXPECT_GE(scatter->world_region.x_max, 5000.0);
	owner.time_index = 1;
	calculator->Output_Time_Changed();
	app->Drain();
	EXPECT_EQ(scatter->world_region.x_min, 0.0);
	EXPECT_GE(scatter->world_region.x_max, 5000.0);
	Press_Text(app, scatter, "&Reset range");
	holds({{12, 10}, {11, 11.5}});
	EXPECT_LT(scatter->world_region.x_max, 100);
}

TEST_F(GraphWindows, TheExportDialogOpensInTheProjectsFolder)
{
	Pairs({{12, 10}});
	// A file was last chosen in another project's folder.
	std::filesystem::create_directories(folder / "other");
	FILE_SELECTION_DIALOG::Last_Folder() = (folder / "other").string();
	CALC_X_OBS_WINDOW *scatter = Scatter();
	Press_Text(app, scatter, "&Export");
	ASSERT_EQ(Front(), files);
	EXPECT_TRUE(std::filesystem::equivalent(files->Current_Folder(), folder)) << files->Current_Folder();
}

TEST_F(GraphWindows, TheTimeGraphsLegendNamesStayWholeInsideIt)
{
	// A concentration graph (no well effects beside it: the widest plot) of points with long
	// names, in the program's font.
	STROKE_FONT::Set_Program_Folder(GV_BIN_DIR);
	struct FONT_BACK
	{
		~FONT_BACK() { STROKE_FONT::Set_Program_Folder(""); }
	} font_back;
	points.reset(new OBSERVATION_LIST(domain.get(), OBSERVATION_LIST::CONCENTRATION));
	Point("OB26WWWW", 50, 50, 5, {{5, 2}})->selected = 1;
	Point("MMMMMMM", 150, 50, 5, {{5, 3}})->selected = 1;
	// As long as a name may be (20 bytes), with letters beyond ASCII and blanks.
	Point("Brunnen M\xC3\xBC\xC3\x9Fig-\xC3\x96lw", 100, 50, 5, {{5, 4}})->selected = 1;
	calculator = Calculator(".OBS", {5});
	auto *graph = new CALIBTIME_WINDOW(window, nullptr, calculator.get(), "Conc. Vs. Time", "Conc.[mg/L]", files);
	app->windowManager->Add(graph);
	app->Drain();
	std::vector<std::string> names;
	for (GRAPHIC_OBJECT *object = graph->Objects().First(); object; object = graph->Objects().Next())
		if (auto *label = dynamic_cast<LABEL_OBJECT *>(object); label && std::string(label->record->text).rfind(" - ", 0) == 0)
		{
			names.push_back(label->record->text);
			label->Compute_Box();
			for (int i = 0; i < 4; ++i)
				EXPECT_LE(label->record->box[i].x, graph->device_rectangle[2]) << label->record->text;
		}
	// Each name whole, its first word and its letters beyond ASCII too.
	EXPECT_EQ(names, (std::vector<std::string>{" - OB26WWWW", " - MMMMMMM", " - Brunnen M\xC3\xBC\xC3\x9Fig-\xC3\x96lw"}));

	// A printer writes the text larger than the screen it was laid out on (here twice):
	// a name that then no longer fits before the edge of the graph is shortened with "...",
	// never cut off there.
	struct PAPER : RECORDING_DEVICE
	{
		using RECORDING_DEVICE::RECORDING_DEVICE;
		std::vector<std::string> texts;
		// Its strokes are in the view's units, enlarged by its ratio.
		double Drawn_Text_Width(const char *text) override { return Text_Width(text) * Scale_Ratio_X(); }
		void Text(int x, int y, const char *text, int c, int a, int b, unsigned char x_, unsigned char w) override
		{
			texts.push_back(text);
			DEVICE::Text(x, y, text, c, a, b, x_, w);
		}
	} paper(graph->Current_Device()->W_View());
	paper.Set_Scale_Ratio_X(2.0);
	paper.Set_Scale_Ratio_Y(2.0);
	paper.Set_Text_Height(6.0f);
	paper.Set_Text_Width(6.0f);
	for (GRAPHIC_OBJECT *object = graph->Objects().First(); object; object = graph->Objects().Next())
		if (auto *label = dynamic_cast<LABEL_OBJECT *>(object); label && std::string(label->record->text).rfind(" - ", 0) == 0)
		{
			label->Set_Device(&paper);
			label->Draw();
			label->Set_Device(graph->Current_Device());
		}
	// Each text drawn is its name whole, or a head of it and "..." (the German one at least).
	ASSERT_EQ(paper.texts.size(), names.size());
	for (size_t i = 0; i < names.size(); ++i)
		if (paper.texts[i] != names[i])
		{
			ASSERT_GT(paper.texts[i].size(), 3u);
			std::string head = paper.texts[i].substr(0, paper.texts[i].size() - 3);
			EXPECT_EQ(paper.texts[i].substr(head.size()), "...") << paper.texts[i];
			EXPECT_EQ(names[i].rfind(head, 0), 0u) << paper.texts[i];
		}
	EXPECT_NE(paper.texts[2], names[2]);
	int edge = paper.Device_Region()[2], strokes = 0;
	for (const std::string &call : paper.calls)
	{
		int x0, y0, x1, y1;
		if (std::sscanf(call.c_str(), "I_Line %d %d %d %d", &x0, &y0, &x1, &y1) != 4)
			continue;
		++strokes;
		EXPECT_LE(std::max(x0, x1), edge) << call;
	}
	EXPECT_GT(strokes, 0);
}
