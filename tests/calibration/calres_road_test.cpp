// Calibration results as a user reaches them through the real main window: a run project with
// three flow and three concentration observation points, observed at two times, and the
// engines' files of the run written by the test in their layouts (heads, drawdowns and the
// head- and drawdown-versus-time files of MODFLOW; the concentrations, RT3D species and the
// observation file of the transport engine). "&Output", then the heads view's "Select",
// "Calc. vs. Obs." and "Head vs. Time", the calibration view with its residual labels, and
// the concentration, concentration calibration and RT3D views.
#include "tests/results/resfix.h"

#include "calibration/calb_pst.h"
#include "calibration/calbtime.h"
#include "calibration/calcxobs.h"
#include "calibration/clr_layr.h"
#include "calibration/clr_lbl.h"
#include "calibration/install.h"
#include "calibration/inv_obs.h"
#include "graphics/labelobj.h"
#include "graphics/prn_win.h"
#include "graphics/scrndev.h"
#include "graphics/strkfont.h"
#include "contour/cn_layr.h"
#include "results/ccalbpst.h"
#include "results/out_files.h"
#include "results/eqp_mod.h"
#include "results/rt3d_pst.h"
#include "results/sel_obs.h"
#include "shell/drawinst.h"
#include "shell/mainevnt.h"
#include "shell/menus.h"
#include "tests/graphics/prnfix.h"
#include "tests/shell/windowsteps.h"
#include "translate/packages.h"
#include "translate/runset.h"
#include "widgets/popchoice.h"

#include <cmath>

namespace {

// Observation points: name, x, y, z, then {time, value} pairs.
struct POINT_TEXT
{
	const char *name;
	double x, y, z;
	std::vector<std::pair<double, double>> seen;
};

std::string Observation_File(const std::vector<POINT_TEXT> &points)
{
	std::string text = Gv_Format("%i\n", static_cast<int>(points.size()));
	for (const POINT_TEXT &p : points)
	{
		text += Gv_Format("%s,\n%f %f %f\n%i\n", p.name, p.x, p.y, p.z, static_cast<int>(p.seen.size()));
		for (const auto &o : p.seen)
			text += Gv_Format("%f %f\n", o.first, o.second);
	}
	return text;
}

std::string Records(const std::vector<float> &values)
{
	std::string bytes;
	for (float v : values)
	{
		int32_t ints[3] = {1, 1, 1};
		bytes.append(reinterpret_cast<const char *>(ints), 12);
		bytes.append(reinterpret_cast<const char *>(&v), 4);
	}
	return bytes;
}

class CalibrationResults : public ResultsMode
{
protected:
	void SetUp() override
	{
		ResultsMode::SetUp();
		if (IsSkipped())
			return;
		Install_Calibration_Services();
		Install_Print_Devices();
		STROKE_FONT::Set_Program_Folder(GV_BIN_DIR);
		FILE_SELECTION_DIALOG::Last_Folder().clear();
		// Flow points A and B in the top layer, C in the bottom one, where the engine has no
		// head (1e30); the residuals of A and B are +1 and -3 at both times.
		Write(Path("site.gvo"), Observation_File({{"A", 5, 5, 9, {{1, 10.0}, {2, 9.5}}},
									{"B", 15, 5, 9, {{1, 12.0}, {2, 11.0}}}, {"C", 15, 15, 3, {{1, 5.0}, {2, 5.0}}}}));
		Write(Path("site.KPL"), Records({11.0f, 9.0f, 1e30f, 10.5f, 8.0f, 1e30f}));
		Write(Path("site.DVT"), Records({0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.0f}));
		RUN_SETTINGS settings;
		STRESS_PERIOD *period = new STRESS_PERIOD;
		period->Set_Start(0.0);
		period->Set_Stop(2.0);
		period->Set_Time_Steps(2);
		period->Set_Multiplier(1.0);
		settings.stress_periods.Add(period);
		settings.run_type = TRANSIENT_RUN;
		ASSERT_EQ(settings.Save(Path("site.GVR")), 1);
		// Concentration points in the top layer; the transport engine's file names their
		// cells (K from the top, I from the north) and gives 2, 4, 6 then 3, 5, 7.
		Write(Path("site.gvt"), Observation_File({{"M1", 5, 5, 9, {{1, 1.0}, {2, 4.0}}},
									{"M2", 15, 5, 9, {{1, 4.0}, {2, 4.0}}}, {"M3", 15, 15, 9, {{1, 6.0}}}}));
		Write(Path("site.OBS"), "  STEP   TOTAL TIME             LOCATION OF OBSERVATION POINTS (K,I,J)\n"
								"                      1   2   1     1   2   2     1   1   2 \n"
								"     1  1.00000E+00  2.00000E+00  4.00000E+00  6.00000E+00 \n"
								"     2  2.00000E+00  3.00000E+00  5.00000E+00  7.00000E+00 \n");
	}
	void TearDown() override
	{
		ResultsMode::TearDown();
		STROKE_FONT::Set_Program_Folder("");
		Set_Module_Maker(KIND_CALB, nullptr);
		Set_Module_Maker(KIND_CCALB, nullptr);
		Set_Package_Maker(PACKAGE_FOR_MODFLOW, ".CLB", nullptr);
		Set_Invalid_Obs_Window_Maker(nullptr);
		Set_Output_Device_Maker(DEVICE_WINDOWS_PRINTER, nullptr);
		Set_Printer_Check(nullptr);
		Set_Device_Reader(DEVICE_WINDOWS_PRINTER, nullptr);
	}
	// The results of the run, in the heads view.
	void Enter()
	{
		Open_Window(GV_BIN_DIR); // the program folder with its fonts
		Write_Heads({1.0f, 2.0f});
		Write_Drawdowns({1.0f, 2.0f});
		Write_Concentrations("site.UCN");
		Enter_Results();
		ASSERT_EQ(Mode(), 16);
	}
	UIW_WINDOW *Front() { return app->windowManager->First(); }
	void Press_Button(const char *text)
	{
		UI_WINDOW_OBJECT *object = KIT_TEST_APPLICATION::Find_Text(window, text);
		ASSERT_NE(object, nullptr) << text;
		EXPECT_FALSE(object->woFlags & WOF_NON_SELECTABLE) << text;
		app->Click(object);
		app->Drain();
	}
	void Press_In(const char *text)
	{
		Press_Text(app, Front(), text);
	}
	void Click_World(double x, double y, int button = 1)
	{
		SCREEN_DEVICE *device = window->Screen_Device();
		app->Click(Map(), static_cast<int>(std::lround(device->Map_X(x))),
			static_cast<int>(std::lround(device->Map_Y(y))), button);
		app->Drain();
	}
	void Move_World(double x, double y)
	{
		SCREEN_DEVICE *device = window->Screen_Device();
		app->Move(Map(), static_cast<int>(std::lround(device->Map_X(x))),
			static_cast<int>(std::lround(device->Map_Y(y))));
		app->Drain();
	}
	OBSERVATION_LIST *Flow_Points() { return Flow_Observations(window); }
	std::vector<std::string> Selected(OBSERVATION_LIST *list)
	{
		std::vector<std::string> names;
		for (OBS_POINT *p = list->First(); p; p = list->Next())
			if (p->selected)
				names.push_back(p->Name());
		return names;
	}
	// "Select", then the way of picking, as the user chooses them.
	void Choose_Pick(const char *how)
	{
		Press_Button("Select");
		ASSERT_STREQ(Front()->ClassName(), "SELECT_TOOLBAR");
		Press_In(how);
		EXPECT_STRNE(Front()->ClassName(), "SELECT_TOOLBAR");
	}
	// The texts of the labels a residual layer shows.
	std::vector<std::string> Labels(const char *layer_name)
	{
		std::vector<std::string> texts;
		auto *layer = dynamic_cast<CALIBRATE_LAYER *>(Map()->Get_Layer(layer_name));
		if (!layer)
			return texts;
		for (GRAPHIC_OBJECT *object = layer->Objects()->First(); object; object = layer->Objects()->Next())
			if (auto *label = dynamic_cast<CALC_OBS_LABEL *>(object))
				texts.push_back(std::string(label->Name_Text()) + "|" + label->Calculated_Text() + "|" +
								label->Observed_Text());
		return texts;
	}

	NO_CUPS no_cups;
};

} // namespace

TEST_F(CalibrationResults, TheHeadsViewPicksPointsAndShowsTheirScatterStatisticsAndTimeGraph)
{
	Enter();
	auto *heads = dynamic_cast<EQP_POST_MODULE *>(Results()->Sub_Module(16));
	ASSERT_NE(heads, nullptr);
	for (MENU_BUTTON *button : {heads->Select_Button(), heads->Versus_Time_Button(), heads->Calc_Button()})
		EXPECT_FALSE(button->woFlags & WOF_NON_SELECTABLE) << button->DataGet();

	Choose_Pick("Single");
	Click_World(5, 5);
	Click_World(15, 5);
	EXPECT_EQ(Selected(Flow_Points()), (std::vector<std::string>{"A", "B"}));
	Click_World(15, 5); // a second click takes the mark off again
	EXPECT_EQ(Selected(Flow_Points()), (std::vector<std::string>{"A"}));
	Click_World(15, 5);

	Press_Button("Calc. vs. Obs.");
	auto *scatter = dynamic_cast<CALC_X_OBS_WINDOW *>(Front());
	ASSERT_NE(scatter, nullptr);
	EXPECT_STREQ(scatter->Title_Text(), "Calculated versus observed heads");
	EXPECT_DOUBLE_EQ(scatter->Mean_Error(), -1.0);
	EXPECT_DOUBLE_EQ(scatter->Mean_Absolute_Error(), 2.0);
	EXPECT_DOUBLE_EQ(scatter->RMS_Error(), std::sqrt(5.0));
	EXPECT_NEAR(scatter->Statistic_Field(2)->Get_Value(), std::sqrt(5.0), 1e-9);
	std::vector<std::string> shown = KIT_TEST_APPLICATION::Texts(scatter);
	for (const char *text : {"Mean error:", "Mean abs. err:", " RMS error:", "Period: 1", "Step: 1"})
		EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << text;
	// Two markers, both inside the one range of both axes.
	int markers = 0;
	for (GRAPHIC_OBJECT *object = scatter->Objects().First(); object; object = scatter->Objects().Next())
		markers += dynamic_cast<CALC_X_OBS_MARKER *>(object) != nullptr;
	EXPECT_EQ(markers, 2);
	EXPECT_EQ(scatter->Extent(), (WORLD_REGION{9, 9, 12, 12}));

	// A click on a marker names its point.
	int px = 0, py = 0;
	scatter->Device_Point(12.0, 9.0, px, py);
	app->Click(scatter, px - scatter->trueRegion.left, py - scatter->trueRegion.top);
	app->Drain();
	EXPECT_NE(std::string(scatter->Line(1)).find("Obs. Id: B  X ="), std::string::npos) << scatter->Line(1);
	EXPECT_NE(std::string(scatter->Line(2)).find("Calculated:        9   Observed:      12"), std::string::npos)
		<< scatter->Line(2);

	// Both tables: the pairs of every point at the time shown (C's unusable value kept),
	// then B's series.
	Press_Text(app, scatter, "&Export");
	Choose_File(app, Path("pairs.asc"));
	const std::string pairs = "              Observation Name        Obs heads[m]       Calc heads[m]                Time\n"
							  "                             A   1.0000000000e+001   1.1000000000e+001   1.0000000000e+000\n"
							  "                             B   1.2000000000e+001   9.0000000000e+000   1.0000000000e+000\n"
							  "                             C   5.0000000000e+000   1.0000000000e+030   1.0000000000e+000\n";
	EXPECT_EQ(Read(Path("pairs.asc")), pairs);
	// Into a path of more than 200 bytes, in folders with blanks: the file under its whole name.
	const std::string exports = Path("Calibration exports of the site 2024") + "/" + std::string(90, 'e') + " pairs";
	std::filesystem::create_directories(exports);
	const std::string long_name = exports + "/heads at the first output time, every point.asc";
	ASSERT_GT(long_name.size(), 200u);
	Press_Text(app, scatter, "&Export");
	Choose_File(app, long_name);
	EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{});
	EXPECT_EQ(Read(long_name), pairs);
	Press_Text(app, scatter, "&Close");
	EXPECT_EQ(Front(), window);

	Press_Button("Head vs. Time");
	auto *graph = dynamic_cast<CALIBTIME_WINDOW *>(Front());
	ASSERT_NE(graph, nullptr);
	EXPECT_STREQ(graph->Title_Text(), "Head Vs. Time");
	EXPECT_STREQ(graph->Label(), "Head[m]");
	// The calculated values get markers from the right button's menu.
	app->Click(graph, graph->draw_rectangle[0] + 20 - graph->trueRegion.left,
		graph->draw_rectangle[1] + 20 - graph->trueRegion.top, 3);
	app->Drain();
	ASSERT_NE(graph->Marker_Menu(), nullptr);
	Press_Text(app, static_cast<UIW_WINDOW *>(static_cast<UI_WINDOW_OBJECT *>(graph->Marker_Menu())),
		"Plot all time steps");
	EXPECT_EQ(graph->Calculator()->Marker_Mode(), CXO_MARK_EVERY);
	std::vector<double> observed, calculated;
	int lines = 0;
	for (GRAPHIC_OBJECT *object = graph->Objects().First(); object; object = graph->Objects().Next())
		if (auto *marker = dynamic_cast<XY_SERIES *>(object))
		{
			if ((marker->flags & 0x12000001) == 0x12000001)
				calculated.push_back(marker->y);
			else if (marker->flags == 0x10000001)
				observed.push_back(marker->y);
		}
		else if (dynamic_cast<POLYLINE_OBJECT *>(object))
			++lines;
	EXPECT_EQ(observed, (std::vector<double>{10.0, 9.5, 12.0, 11.0}));
	EXPECT_EQ(calculated, (std::vector<double>{11.0, 10.5, 9.0, 8.0}));
	EXPECT_GE(lines, 2);
	EXPECT_EQ(graph->Calculator()->Legend_Entries().size(), 2u);

	// Printed into a PDF file the user names.
	Press_Text(app, graph, "&Print");
	auto *print = dynamic_cast<PRINT_WINDOW *>(Front());
	ASSERT_NE(print, nullptr);
	app->Click(print->Print_Button()); // "Print" is the title's text too
	app->Drain();
	Choose_File(app, Path("graph"));
	std::string pdf = Read(Path("graph.pdf"));
	EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
	Press_Text(app, graph, "&Close");
}

TEST_F(CalibrationResults, TheCalibrationViewLabelsTheResidualsOfThePickedPointsOnTheMap)
{
	Enter();
	Choose_Menu(app, window->Menu_Bar(), {"Cali&brate", "&Heads"});
	ASSERT_EQ(Mode(), 22);
	auto *view = dynamic_cast<CALIB_POST_MODULE *>(Results()->Sub_Module(22));
	ASSERT_NE(view, nullptr);
	EXPECT_EQ(view->Tool(), OBS_PICK_TOOL);
	EXPECT_EQ(view->Selection_State(), OBS_SINGLE_STATE);
	EXPECT_EQ(view->Selector().Mode(), OBS_SINGLE_STATE);
	for (int i = 0; i < CALIBRATION_POST_MODULE::BUTTONS; ++i)
		EXPECT_FALSE(view->Button(i)->woFlags & WOF_NON_SELECTABLE) << i;
	DRAWING_LAYER *residuals = Map()->Get_Layer("CalibResid Overlay");
	ASSERT_NE(residuals, nullptr);
	EXPECT_TRUE(residuals->Visible());
	EXPECT_TRUE(Map()->Get_Layer("Flow Calibration Overlay")->Visible());

	// A click picks a point at once; the map then shows its label.
	Click_World(5, 5);
	Click_World(15, 5);
	EXPECT_EQ(Selected(Flow_Points()), (std::vector<std::string>{"A", "B"}));
	EXPECT_EQ(Labels("CalibResid Overlay"),
		(std::vector<std::string>{"     A|Calc: 11.00| Obs: 10.00", "     B|Calc: 9.00| Obs: 12.00"}));

	// The next output time moves the labels on.
	app->Click(view->Next_Time_Button());
	app->Drain();
	EXPECT_EQ(Results()->Head_Time_Index(), 2);
	EXPECT_EQ(Labels("CalibResid Overlay"),
		(std::vector<std::string>{"     A|Calc: 10.50| Obs: 9.50", "     B|Calc: 8.00| Obs: 11.00"}));

	// A box around B takes its mark off again.
	Choose_Pick("Box");
	Click_World(12, 2);
	Click_World(18, 8);
	EXPECT_EQ(Selected(Flow_Points()), (std::vector<std::string>{"A"}));
	EXPECT_EQ(Labels("CalibResid Overlay"), (std::vector<std::string>{"     A|Calc: 10.50| Obs: 9.50"}));

	// A polygon around B marks it again: three corners, the last with the right button.
	Choose_Pick("Polygon");
	Click_World(12, 2);
	Move_World(18, 2);
	Click_World(18, 2);
	Move_World(18, 8);
	Click_World(18, 8);
	Move_World(12, 8);
	Click_World(12, 8, 3);
	EXPECT_EQ(Selected(Flow_Points()), (std::vector<std::string>{"A", "B"}));
	// Escape ends the picking: clicks pick nothing then.
	app->Key(KIT_KEY_ESCAPE);
	app->Drain();
	EXPECT_EQ(view->Selector().Mode(), 0);
	Click_World(5, 5);
	EXPECT_EQ(Selected(Flow_Points()), (std::vector<std::string>{"A", "B"}));

	// Its graphs are those of the heads view.
	Press_Button("Calc. vs. Obs.");
	auto *scatter = dynamic_cast<CALC_X_OBS_WINDOW *>(Front());
	ASSERT_NE(scatter, nullptr);
	EXPECT_DOUBLE_EQ(scatter->Mean_Error(), -1.0);
	Press_Text(app, scatter, "&Close");
	Press_Button("Head vs. Time");
	ASSERT_NE(dynamic_cast<CALIBTIME_WINDOW *>(Front()), nullptr);
	Press_Text(app, Front(), "&Close");

	// Saved under another name, the project takes the run's head- and drawdown-versus-time
	// files along.
	SAVE_AS_RECORD record{Path("site.gvf"), Path("copy.gvf")};
	UI_EVENT save(SAVE_DATA_AS);
	save.data = &record;
	view->Event(save);
	EXPECT_EQ(Read(Path("copy.KPL")), Read(Path("site.KPL")));
	EXPECT_EQ(Read(Path("copy.DVT")), Read(Path("site.DVT")));

	// Leaving the results takes the layers down and forgets the marks.
	Put(10115); // "&Main Menu"
	EXPECT_EQ(Map()->Get_Layer("CalibResid Overlay"), nullptr);
	EXPECT_TRUE(Selected(Flow_Points()).empty());
}

// A point named with German letters and blanks, as a user types it (kept to its first 20
// bytes): the map's label draws the letters themselves, the name whole, and the time
// graph's legend names it whole.
TEST_F(CalibrationResults, AGermanNameIsDrawnAsTypedOnTheLabelAndInTheLegend)
{
	const char *const name = "Brunnen M\xC3\xBC\xC3\x9Fig-\xC3\x96lw";
	const char *const font_codes = "Brunnen M\xFC\xDFig-\xD6lw"; // the same letters in the fonts' code page
	Write(Path("site.gvo"), Observation_File({{name, 5, 5, 9, {{1, 10.0}, {2, 9.5}}},
								{"B", 15, 5, 9, {{1, 12.0}, {2, 11.0}}}, {"C", 15, 15, 3, {{1, 5.0}, {2, 5.0}}}}));
	Enter();
	Choose_Menu(app, window->Menu_Bar(), {"Cali&brate", "&Heads"});
	ASSERT_EQ(Mode(), 22);
	Click_World(5, 5);
	EXPECT_EQ(Labels("CalibResid Overlay"), (std::vector<std::string>{std::string(name) + "|Calc: 11.00| Obs: 10.00"}));
	auto *layer = dynamic_cast<CALIBRATE_LAYER *>(Map()->Get_Layer("CalibResid Overlay"));
	ASSERT_NE(layer, nullptr);
	auto *label = dynamic_cast<CALC_OBS_LABEL *>(layer->Objects()->First());
	ASSERT_NE(label, nullptr);

	// The band of the name's line inside the box, as the map shows it...
	SCREEN_DEVICE *device = window->Screen_Device();
	device->Set_Text_Height(6.0f);
	device->Set_Text_Width(6.0f);
	int h = device->Text_Height("H");
	int left = static_cast<int>(device->Map_X(std::min(label->Corner(0).x, label->Corner(1).x)));
	int right = static_cast<int>(device->Map_X(std::max(label->Corner(0).x, label->Corner(1).x)));
	int top = static_cast<int>(device->Map_Y(label->Corner(0).y));
	int column = left + device->Text_Width("H"), row = top + 2 * h;
	GDI_BITMAP *bitmap = Map()->Offscreen_Bitmap();
	ASSERT_NE(bitmap, nullptr);
	ASSERT_LT(right + 1, bitmap->Width());
	auto band = [&] {
		std::vector<GDI_COLOR> pixels;
		// From below the box's outline to below the name's descenders, above the next line.
		for (int y = top + 3; y <= row + h / 2; ++y)
			for (int x = left + 3; x < right - 2; ++x)
				pixels.push_back(bitmap->Pixel(x, y));
		return pixels;
	};
	std::vector<GDI_COLOR> shown = band();
	EXPECT_GT(std::count_if(shown.begin(), shown.end(), [](GDI_COLOR c) { return c != 0xFFFFFFu; }), 20);
	// ... is the name's letters drawn one by one by the stroke font at the same place, every
	// stroke of them inside the box.
	device->I_Rectangle(left + 3, top + 3, right - 3, row + h / 2, 15, 1, 1, 0);
	device->Text(column, row, "", label->Text_Colour(), 0, -1, 0, 1);
	for (const char *c = font_codes; *c; ++c)
		device->Draw_Char(static_cast<unsigned char>(*c));
	EXPECT_EQ(band(), shown);
	Map()->Event(UI_EVENT(REDRAW_VIEW));
	app->Drain();

	Press_Button("Head vs. Time");
	auto *graph = dynamic_cast<CALIBTIME_WINDOW *>(Front());
	ASSERT_NE(graph, nullptr);
	ASSERT_EQ(graph->Calculator()->Legend_Entries().size(), 1u);
	EXPECT_STREQ(graph->Calculator()->Legend_Entries()[0].text, (std::string(" - ") + name).c_str());
	int legends = 0;
	for (GRAPHIC_OBJECT *object = graph->Objects().First(); object; object = graph->Objects().Next())
		if (auto *text = dynamic_cast<LABEL_OBJECT *>(object); text && std::string(text->record->text).rfind(" - ", 0) == 0)
		{
			++legends;
			EXPECT_EQ(std::string(text->record->text), std::string(" - ") + name);
			text->Compute_Box();
			for (int i = 0; i < 4; ++i)
				EXPECT_LE(text->record->box[i].x, graph->device_rectangle[2]);
		}
	EXPECT_EQ(legends, 1);
	Press_Text(app, graph, "&Close");
}

TEST_F(CalibrationResults, TheConcentrationViewsPickTheirPointsAndGraphTheirConcentrations)
{
	Enter();
	Put(MT3D_CONCENTRATION_ITEM);
	ASSERT_EQ(Mode(), 23);
	OBSERVATION_LIST *concentrations = Concentration_Observations(window);
	ASSERT_NE(concentrations, nullptr);
	Choose_Pick("Single");
	Click_World(5, 5);
	Click_World(15, 5);
	EXPECT_EQ(Selected(concentrations), (std::vector<std::string>{"M1", "M2"}));
	EXPECT_TRUE(Selected(Flow_Points()).empty());

	Press_Button("Conc. vs. Time");
	auto *graph = dynamic_cast<CALIBTIME_WINDOW *>(Front());
	ASSERT_NE(graph, nullptr);
	EXPECT_STREQ(graph->Title_Text(), "Conc. Vs. Time");
	EXPECT_EQ(graph->Corrected_Button(), nullptr);
	std::vector<double> values;
	for (GRAPHIC_OBJECT *object = graph->Objects().First(); object; object = graph->Objects().Next())
		if (auto *line = dynamic_cast<POLYLINE_OBJECT *>(object))
			for (POINT_3D *p = line->First(); p; p = line->Next())
				values.push_back(p->y);
	// The two selected points' lines, then their legend samples.
	ASSERT_GE(values.size(), 4u);
	EXPECT_EQ(std::vector<double>(values.begin(), values.begin() + 4), (std::vector<double>{2, 3, 4, 5}));
	Press_Text(app, graph, "&Close");

	Press_Button("Calc. vs. Obs.");
	auto *scatter = dynamic_cast<CALC_X_OBS_WINDOW *>(Front());
	ASSERT_NE(scatter, nullptr);
	EXPECT_STREQ(scatter->Title_Text(), "Calculated versus observed concentrations");
	EXPECT_EQ(scatter->Corrected_Button(), nullptr);
	// M1 +1, M2 and M3 0 at the first output time.
	EXPECT_DOUBLE_EQ(scatter->Mean_Error(), 1.0 / 3.0);
	Press_Text(app, scatter, "&Close");

	// The concentration calibration view labels them in the concentrations' colour.
	Choose_Menu(app, window->Menu_Bar(), {"Cali&brate", "&Concentrations"});
	ASSERT_EQ(Mode(), 24);
	EXPECT_TRUE(Map()->Get_Layer("Conc.Resid Overlay")->Visible());
	EXPECT_EQ(Labels("Conc.Resid Overlay"),
		(std::vector<std::string>{"    M1|Calc: 2.00| Obs: 1.00", "    M2|Calc: 4.00| Obs: 4.00"}));
	auto *labels = dynamic_cast<CALIBRATE_LAYER *>(Map()->Get_Layer("Conc.Resid Overlay"));
	auto *first = dynamic_cast<CALC_OBS_LABEL *>(labels->Objects()->First());
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(first->Text_Colour(), 12);
	EXPECT_EQ(first->Colour(), 12);
	Click_World(15, 15); // picked at once
	EXPECT_EQ(Selected(concentrations), (std::vector<std::string>{"M1", "M2", "M3"}));
}

TEST_F(CalibrationResults, TheRT3DViewReachesEverySpeciesFromItsMenuAndExportsTheOneShown)
{
	Open_Window(GV_BIN_DIR);
	for (int n = 1; n <= 102; ++n)
		Write_Concentrations(Species_File_Name(n));
	Write_Heads({1.0f, 2.0f});
	Write_Drawdowns({1.0f, 2.0f});
	Write_Concentrations("site.UCN");
	Enter_Results();
	Put(RT3D_CONCENTRATION_ITEM);
	ASSERT_EQ(Mode(), 43);
	auto *view = dynamic_cast<RT3D_POST_MODULE *>(Results()->Sub_Module(43));
	ASSERT_NE(view, nullptr);
	EXPECT_EQ(view->Species_Count(), 102);
	EXPECT_EQ(view->Species(), 1);

	// A hundred species a page; the rest behind "More species...".
	Press_Button("Species...");
	UIW_POP_UP_MENU *menu = view->Species_Menu();
	ASSERT_NE(menu, nullptr);
	std::vector<std::string> items = KIT_TEST_APPLICATION::Texts(menu);
	EXPECT_EQ(items.size(), 101u);
	EXPECT_EQ(items.front(), "RT3D 1");
	EXPECT_EQ(items.back(), "More species...");
	Press_Text(app, static_cast<UIW_WINDOW *>(static_cast<UI_WINDOW_OBJECT *>(menu)), "More species...");
	menu = view->Species_Menu();
	items = KIT_TEST_APPLICATION::Texts(menu);
	EXPECT_EQ(items, (std::vector<std::string>{"Earlier species...", "RT3D 101", "RT3D 102"}));
	Press_Text(app, static_cast<UIW_WINDOW *>(static_cast<UI_WINDOW_OBJECT *>(menu)), "RT3D 102");
	EXPECT_EQ(view->Species(), 102);
	ASSERT_NE(view->Contour_Layer(), nullptr);
	EXPECT_STREQ(view->Contour_Layer()->Layer_Name(), "RT3D 102");
	EXPECT_TRUE(view->Contour_Layer()->Visible());

	// File > "&Export ASCII": the shown species' layer, all cells.
	Choose_Menu(app, window->Menu_Bar(), {"&File", "&Export ASCII"});
	ASSERT_NE(view->Export_Menu(), nullptr);
	Press_Text(app, static_cast<UIW_WINDOW *>(static_cast<UI_WINDOW_OBJECT *>(view->Export_Menu())), "All cells");
	ASSERT_STREQ(Front()->ClassName(), "FILE_CHOOSER_DIALOG");
	EXPECT_STREQ(Front()->Title_Text(), "Export RT3D Concentration Layer - ASCII");
	Choose_File(app, Path("species.asc"));
	EXPECT_FALSE(Read(Path("species.asc")).empty());

	// Its observation graphs are the concentrations'.
	Press_Button("Calc. vs. Obs.");
	auto *scatter = dynamic_cast<CALC_X_OBS_WINDOW *>(Front());
	ASSERT_NE(scatter, nullptr);
	EXPECT_STREQ(scatter->Title_Text(), "Calculated versus observed concentrations");
	Press_Text(app, scatter, "&Close");
}

TEST_F(CalibrationResults, WithoutTheHeadVersusTimeFileItsGraphsAreGreyedAndSayWhy)
{
	std::filesystem::remove(folder / "site.KPL");
	Enter();
	EXPECT_TRUE(Modal_Text_Seen(" .KPL invalid or not found! Run ModFlow first!"));
	auto *heads = dynamic_cast<EQP_POST_MODULE *>(Results()->Sub_Module(16));
	EXPECT_TRUE(heads->Calc_Button()->woFlags & WOF_NON_SELECTABLE);
	EXPECT_TRUE(heads->Versus_Time_Button()->woFlags & WOF_NON_SELECTABLE);
	EXPECT_FALSE(heads->Select_Button()->woFlags & WOF_NON_SELECTABLE);
	// Asked for anyway (its event), the graph opens no window and says why.
	Put(OBS_CALC_VS_OBS);
	EXPECT_EQ(Take_Warnings(app), (std::vector<std::string>{" .KPL invalid or not found! Run ModFlow first!"}));
	EXPECT_EQ(Front(), window);
	// The drawdown graph has its own file: the picked point's drawdowns, observed ones
	// counted from its first observation.
	Put(12127); // "&Drawdown"
	ASSERT_EQ(Mode(), 18);
	auto *drawdowns = dynamic_cast<DDN_POST_MODULE *>(Results()->Sub_Module(18));
	EXPECT_FALSE(drawdowns->Versus_Time_Button()->woFlags & WOF_NON_SELECTABLE);
	Choose_Pick("Single");
	Click_World(15, 5);
	Press_Button("DrwDn vs. Time");
	auto *graph = dynamic_cast<CALIBTIME_WINDOW *>(Front());
	ASSERT_NE(graph, nullptr);
	EXPECT_STREQ(graph->Title_Text(), "Drawdown Vs. Time");
	EXPECT_STREQ(graph->Label(), "Drawdown[m]");
	std::vector<double> observed, calculated;
	for (GRAPHIC_OBJECT *object = graph->Objects().First(); object; object = graph->Objects().Next())
		if (auto *marker = dynamic_cast<XY_SERIES *>(object); marker && marker->flags == 0x10000001)
			observed.push_back(marker->y);
		else if (auto *line = dynamic_cast<POLYLINE_OBJECT *>(object); line && line->flags == 0x10000001)
			for (POINT_3D *p = line->First(); p; p = line->Next())
				calculated.push_back(p->y);
	EXPECT_EQ(observed, (std::vector<double>{0.0, 1.0}));
	EXPECT_EQ(calculated, (std::vector<double>{0.25, 0.75}));

	// Back to the main menu the run's values go, and the graph on them with them.
	Put(10115); // "&Main Menu"
	EXPECT_FALSE(Shown("CALIBTIME_WINDOW"));
}

TEST_F(CalibrationResults, PointsTheResultsCannotUseAreNamedWithWhy)
{
	// A flow point above the model: the engine had no record of it, the results leave it out.
	Write(Path("site.gvo"), Observation_File({{"A", 5, 5, 9, {{1, 10.0}}}, {"HIGH", 15, 15, 30, {{1, 5.0}}}}));
	Write(Path("site.KPL"), Records({11.0f, 10.5f}));
	Enter();
	std::vector<std::string> warnings;
	for (UI_WINDOW_OBJECT *object = app->windowManager->First(); object; object = object->Next())
		if (std::string(object->ClassName()) == "WRAPPED_WARNING_WINDOW")
			for (const std::string &text : KIT_TEST_APPLICATION::Texts(object))
				warnings.push_back(text);
	std::string said;
	for (const std::string &text : warnings)
		said += text + " ";
	EXPECT_NE(said.find("Calibration results: HIGH: no cell of the model holds the point"), std::string::npos) << said;
	// Said once, though both flow files have the point.
	EXPECT_EQ(said.find("HIGH:"), said.rfind("HIGH:")) << said;
	auto *heads = dynamic_cast<EQP_POST_MODULE *>(Results()->Sub_Module(16));
	EXPECT_FALSE(heads->Calc_Button()->woFlags & WOF_NON_SELECTABLE);
}
