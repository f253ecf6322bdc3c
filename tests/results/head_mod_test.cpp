// The head and drawdown views through the real main window: the output-time caption and
// stepping, the export of the shown layer, the cell inspector and the drawdowns entered at
// a head time their file does not hold.
#include "resfix.h"

#include "contour/lb_layr.h"
#include "results/c_inspct.h"
#include "contour/eqp_layr.h"
#include "results/eqp_mod.h"
#include "results/vel_mod.h"
#include "results/vl_layr.h"
#include "widgets/filesel.h"
#include "widgets/popchoice.h"
#include "tests/boundaries/wellfix.h"
#include "tests/shell/windowsteps.h"
#include "translate/outtime.h"

namespace {

class HeadViews : public ResultsMode
{
protected:
	std::string Caption() { return window->Status_Bar()->Hint_Field()->DataGet(); }
	std::vector<std::string> Shown_Texts(const char *class_name)
	{
		for (UI_WINDOW_OBJECT *object = app->windowManager->First(); object; object = object->Next())
			if (std::string(object->ClassName()) == class_name)
				return KIT_TEST_APPLICATION::Texts(static_cast<UIW_WINDOW *>(object));
		return {};
	}
	void Close(const char *class_name)
	{
		for (UI_WINDOW_OBJECT *object = app->windowManager->First(); object; object = object->Next())
			if (std::string(object->ClassName()) == class_name)
			{
				app->windowManager->Subtract(static_cast<UIW_WINDOW *>(object));
				delete object;
				return;
			}
	}
};

TEST_F(HeadViews, HeadCaptionStepsExportsAndInspectsThenDrawdownsOpenOnATimeTheirFileHolds)
{
	Open_Window();
	Write_Heads({1.0f, 12.5f});
	Write_Drawdowns({1.0f});
	Put(10410); // "&Output"
	ASSERT_EQ(Mode(), 16);
	auto *heads = dynamic_cast<EQP_POST_MODULE *>(Results()->Sub_Module(16));
	ASSERT_NE(heads, nullptr);
	EXPECT_EQ(Caption(), "Output Time :1.00000 (day) Stress period : 1 Time step : 1");
	// A steady run without observations: no graph of heads against time.
	EXPECT_TRUE(heads->Versus_Time_Button()->woFlags & WOF_NON_SELECTABLE);

	Put(CP_PREVIOUS); // at the first time: nothing
	EXPECT_EQ(Count(OUTPUT_TIME_CHOSEN), 0);
	app->Click(heads->Next_Time_Button());
	app->Drain();
	EXPECT_EQ(Count(OUTPUT_TIME_CHOSEN), 1);
	EXPECT_EQ(Caption(), "Output Time :12.50000 (day) Stress period : 1 Time step : 2");
	Put(CP_NEXT); // at the last time: nothing
	EXPECT_EQ(Count(OUTPUT_TIME_CHOSEN), 1);
	Put(CP_TITLE);
	EXPECT_STREQ(heads->Title(), "Head - T=12.50000 Layer=1");

	// Only a layer view is exported.
	domain->Set_View_Mode(By_Row);
	Put(CP_EXPORT_ALL);
	EXPECT_EQ(Take_Warnings(app), (std::vector<std::string>{"Must view by layer to export heads."}));
	EXPECT_FALSE(Shown("FILE_CHOOSER_DIALOG"));
	domain->Set_View_Mode(By_Layer);
	app->Click(heads->Export_Button());
	app->Drain();
	ASSERT_NE(heads->Export_Menu(), nullptr);
	app->Click(KIT_TEST_APPLICATION::Find_Text(heads->Export_Menu(), "All cells"));
	app->Drain();
	std::vector<std::string> texts = Shown_Texts("FILE_CHOOSER_DIALOG");
	EXPECT_NE(std::find(texts.begin(), texts.end(), "Export Head Layer - ASCII"), texts.end());
	Choose_File(app, Path("heads.asc"));
	std::ifstream in(Path("heads.asc"));
	int lines = 0;
	for (std::string line; std::getline(in, line);)
		++lines;
	EXPECT_EQ(lines, domain->Columns() * domain->Rows());

	// The right button opens the contour edits; the label edits follow while "Labels" shows.
	double cx0, cx1, cy0, cy1;
	domain->X_Range(cx0, cx1);
	domain->Y_Range(cy0, cy1);
	int mx = static_cast<int>(window->Screen_Device()->Map_X((cx0 + cx1) / 2));
	int my = static_cast<int>(window->Screen_Device()->Map_Y((cy0 + cy1) / 2));
	auto *labels = Ask(window, RET_LABELS_LAYER);
	ASSERT_NE(labels, nullptr);
	for (int shown : {0, 1})
	{
		labels->Set_Visible(shown);
		app->Click(Map(), mx, my, 3);
		app->Drain();
		ASSERT_NE(heads->Edit_Menu(), nullptr);
		std::vector<std::string> items = KIT_TEST_APPLICATION::Texts(heads->Edit_Menu());
		std::vector<std::string> expected = {"Add contour(s)", "Delete contour(s)", "Delete all custom"};
		if (shown)
			expected.insert(expected.end(), {"Add label(s)", "Delete label(s)", "Move label(s)"});
		EXPECT_EQ(items, expected);
		app->Click(KIT_TEST_APPLICATION::Find_Text(heads->Edit_Menu(), "Add contour(s)"));
		app->Drain();
		EXPECT_EQ(heads->Edit_State(), CN_ADD_CONTOUR);
		app->Click(Map(), mx, my, 3); // a pending edit: the right button clears it
		app->Drain();
		EXPECT_EQ(heads->Edit_State(), 0);
	}
	// "Delete label(s)" waits for a click on a label; a click where none is leaves them all.
	labels->Set_Visible(1);
	auto *label_layer = dynamic_cast<LABELS_LAYER *>(labels);
	ASSERT_NE(label_layer, nullptr);
	Put(CO_LABELS_AGAIN);
	int before = label_layer->Objects()->Count();
	app->Click(Map(), mx, my, 3);
	app->Drain();
	app->Click(KIT_TEST_APPLICATION::Find_Text(heads->Edit_Menu(), "Delete label(s)"));
	app->Drain();
	EXPECT_EQ(heads->Edit_State(), LABEL_PICK);
	app->Click(Map(), 2, 2);
	app->Drain();
	EXPECT_EQ(label_layer->Objects()->Count(), before);
	labels->Set_Visible(0);

	app->Click(heads->Inspect_Button());
	app->Drain();
	CELL_INSPECTOR *inspector = heads->Inspector();
	ASSERT_NE(inspector, nullptr);
	Point_At_Map(0.5, 0.5);
	EXPECT_STREQ(inspector->Line(CELL_INSPECTOR::LAYER_LINE), "Layer = 1");
	// A well screened through the constant-head cell under the pointer is named with it.
	EXPECT_STREQ(inspector->Line(CELL_INSPECTOR::BOUNDARY_LINE), "Bnd = C.H.");
	ASSERT_NE(inspector->Last_Cell(), nullptr);
	CELL_BOX box = domain->Cell_Box(inspector->Last_Cell());
	WELL_OVERLAY *wells = Ask(window, RET_WELL_OVERLAY);
	ASSERT_NE(wells, nullptr);
	WELL *well = Make_Well("W1", box.x + box.dx / 2, box.y + box.dy / 2, {{-1e6, 1e6}}, {{0, 1, -10}});
	wells->Add_Well(well);
	wells->Fit_Well(well);
	Point_At_Map(0.1, 0.1);
	Point_At_Map(0.5, 0.5);
	EXPECT_STREQ(inspector->Line(CELL_INSPECTOR::BOUNDARY_LINE), "Bnd = C.H., Well");

	Put(12127); // "&Drawdown"
	EXPECT_EQ(Mode(), 18);
	EXPECT_EQ(heads->Inspector(), nullptr);
	EXPECT_FALSE(Shown("CELL_INSPECTOR"));
	// The heads showed 12.5, which the drawdown file does not hold: the drawdowns show the
	// last time they hold before it, and nothing lies beyond it.
	EXPECT_EQ(Caption(), "Output Time :1.00000 (day) Stress period : 1 Time step : 1");
	EXPECT_EQ(Results()->Ddn_Contour()->data_present, 1);
	Put(CP_NEXT);
	EXPECT_EQ(Caption(), "Output Time :1.00000 (day) Stress period : 1 Time step : 1");
	Put(10115); // "&Main Menu"
	EXPECT_EQ(Mode(), 0);
	EXPECT_EQ(app->Unanswered(), 0);
}

TEST_F(HeadViews, VelocitiesDrawArrowsAndChangeMode)
{
	Open_Window();
	Write_Heads({1.0f, 12.5f});
	Write_Drawdowns({1.0f, 12.5f});
	Put(10410); // "&Output"
	ASSERT_EQ(Mode(), 16);
	std::vector<GDI_COLOR> before;
	GDI_BITMAP *bitmap = Map()->Offscreen_Bitmap();
	for (int y = 0; y < bitmap->Height(); ++y)
		for (int x = 0; x < bitmap->Width(); ++x)
			before.push_back(bitmap->Pixel(x, y));

	Put(12126); // "&Velocities"
	EXPECT_EQ(Mode(), 17);
	auto *velocity = dynamic_cast<VEL_POST_MODULE *>(Results()->Sub_Module(17));
	ASSERT_NE(velocity, nullptr);
	VELOCITY_LAYER *layer = velocity->Layer();
	ASSERT_NE(layer, nullptr);
	EXPECT_EQ(layer, Map()->Get_Layer("Velocity Overlay"));
	EXPECT_TRUE(layer->Visible());
	EXPECT_GT(layer->Calculator()->Regular().Count(), 0);
	bitmap = Map()->Offscreen_Bitmap();
	int changed = 0;
	size_t i = 0;
	for (int y = 0; y < bitmap->Height(); ++y)
		for (int x = 0; x < bitmap->Width(); ++x, ++i)
			changed += i < before.size() && bitmap->Pixel(x, y) != before[i];
	EXPECT_GT(changed, 0);
	EXPECT_EQ(Caption(), "Output Time :1.00000 (day) Stress period : 1 Time step : 1");

	// "Inspect Cell" opens the cell inspector here too.
	EXPECT_FALSE(velocity->Tools().Button(3)->woFlags & WOF_NON_SELECTABLE);
	app->Click(velocity->Tools().Button(1)); // "Direction"
	app->Drain();
	EXPECT_EQ(layer->Calculator()->Settings()->mode, VELOCITY_TOOLS::Mode_Of_Event(VL_DIRECTION_EVENT));
	Put(CP_NEXT);
	EXPECT_EQ(layer->Output_Time(), 2);
	Put(CP_TITLE);
	EXPECT_STREQ(velocity->Title(), "Veloc - T=12.50000 Layer=1");

	Put(10115); // "&Main Menu"
	EXPECT_EQ(Mode(), 0);
	EXPECT_TRUE(Exists(".gvv"));
	EXPECT_EQ(app->Unanswered(), 0);
}

// A long run counted in seconds: the titles are cut to their field, never run past it.
TEST_F(HeadViews, TitlesOfLongTimesAreCutToTheirField)
{
	Open_Window();
	Write_Heads({1.0e12f});
	Write_Drawdowns({1.0e12f});
	Put(10410);
	ASSERT_EQ(Mode(), 16);
	Put(CP_TITLE);
	auto *heads = dynamic_cast<EQP_POST_MODULE *>(Results()->Sub_Module(16));
	ASSERT_NE(heads, nullptr);
	// The 4-byte time's noise is rounded away: the time reads as the run wrote it.
	EXPECT_STREQ(heads->Title(), "Head - T=1000000000000.00000 Layer");
	Put(12126);
	Put(CP_TITLE);
	auto *velocity = dynamic_cast<VEL_POST_MODULE *>(Results()->Sub_Module(17));
	ASSERT_NE(velocity, nullptr);
	EXPECT_STREQ(velocity->Title(), "Veloc - T=1000000000000.00000 Laye");
}

} // namespace
