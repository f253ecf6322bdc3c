// The pathline view through the real main window: a run project with the engine's forward
// pathline file, "&Pathlines" in the results mode, the two display buttons, hiding a
// pathline with a click near its start, the options window and a refused file.
#include "resfix.h"

#include "kit/uiw_button.h"
#include "particles/install.h"
#include "particles/pl_install.h"
#include "particles/pl_layr.h"
#include "particles/pl_lcalc.h"
#include "particles/pl_mod.h"
#include "particles/pl_opts.h"
#include "results/c_inspct.h"
#include "tests/shell/windowsteps.h"
#include "translate/mp_run.h"
#include "widgets/c_pick.h"
#include "widgets/listedit.h"

#include <cmath>

namespace {

const GDI_COLOR IN_PLANE = 0x008000; // colour 2, level travel in direction highlight

class PathlineRoad : public ResultsMode
{
protected:
	void SetUp() override
	{
		ResultsMode::SetUp();
		if (IsSkipped())
			return;
		Install_Pathline_Services();
	}
	// The run's heads and the pathline file, then "&Output" and "&Pathlines".
	void Enter_Pathlines(const std::string &pathlines)
	{
		Open_Window();
		Write_Heads({1.0f});
		Write_Drawdowns({1.0f});
		std::ofstream(folder / "site.mpf") << pathlines;
		Enter_Results();
		ASSERT_EQ(Mode(), 16) << testing::PrintToString(modal_texts);
		Put(12128); // "&Pathlines"
		ASSERT_EQ(Mode(), 19);
		view = dynamic_cast<PATH_POST_MODULE *>(Results()->Sub_Module(19));
		ASSERT_NE(view, nullptr);
		layer = view->Layer();
		ASSERT_NE(layer, nullptr);
	}
	void Redraw()
	{
		window->Redraw();
		app->Drain();
	}
	UIW_WINDOW *Find_Window(const char *class_name)
	{
		for (UI_WINDOW_OBJECT *object = app->windowManager->First(); object; object = object->Next())
			if (std::string(object->ClassName()) == class_name)
				return static_cast<UIW_WINDOW *>(object);
		return nullptr;
	}
	int Shown_Groups()
	{
		int n = 0;
		for (GRAPHIC_OBJECT *object = layer->Objects()->First(); object; object = layer->Objects()->Next())
			n += (object->flags & GRAPHIC_SHOWN) != 0;
		return n;
	}
	// The messages of the open wrapped warnings (lines joined), which close.
	std::vector<std::string> Take_Wrapped_Warnings() { return ::Take_Wrapped_Warnings(app); }
	std::string Fixture()
	{
		std::ifstream in(GV_TEST_DATA "/pathlines/site.mpf");
		std::stringstream text;
		text << in.rdbuf();
		return text.str();
	}

	PATH_POST_MODULE *view = nullptr;
	PATHLINE_LAYER *layer = nullptr;
};

TEST_F(PathlineRoad, PathlinesShowToggleAndTakeTheirOptions)
{
	Enter_Pathlines(Fixture());
	if (HasFatalFailure())
		return;
	EXPECT_TRUE(layer->Visible());
	EXPECT_STREQ(layer->Layer_Name(), "Pathline Overlay");
	EXPECT_EQ(layer->Layer_Type(), 91);
	// Entering the view draws the pathlines, the level one in the in-plane colour: black,
	// which is no colour of a shading; here green, which nothing else on the map is drawn in.
	EXPECT_EQ(layer->Objects()->Count(), 2);
	EXPECT_EQ(layer->Calculator()->Settings()->colour3, PL_COLOUR_3);
	layer->Calculator()->Settings()->colour3 = 2;
	Redraw();
	// Two particles: two pathlines, both shown, the level one in colour 2.
	ASSERT_EQ(layer->Objects()->Count(), 2);
	EXPECT_EQ(Shown_Groups(), 2);
	int level = Pixels(IN_PLANE);
	EXPECT_GT(level, 20);
	PL_LCALC *calc = layer->Calculator();
	// The default time marks come from the times read: 0 to 90.
	EXPECT_DOUBLE_EQ(calc->Settings()->spacing, 5.0);
	EXPECT_DOUBLE_EQ(calc->Settings()->end, 95.0);
	EXPECT_EQ(calc->Settings()->flags & (PL_PROJECTIONS | PL_SEGMENTS), PL_PROJECTIONS);

	// "Segments": only what lies in the slice shown (the top layer) is drawn.
	app->Click(view->Button(1));
	app->Drain();
	EXPECT_EQ(calc->Settings()->flags & (PL_PROJECTIONS | PL_SEGMENTS), PL_SEGMENTS);
	EXPECT_LT(view->Button(1)->Tool_State(), 0);
	EXPECT_GT(view->Button(0)->Tool_State(), 0);
	// The level pathline lies in the top layer: nothing of it in the bottom one.
	int top = domain->Current_Layer();
	domain->Set_Current_Layer(0);
	Redraw();
	EXPECT_EQ(Pixels(IN_PLANE), 0);
	domain->Set_Current_Layer(top);
	Redraw();
	EXPECT_EQ(Pixels(IN_PLANE), level);
	int redraws = Count(REDRAW_VIEW);
	Put(PM_SEGMENTS); // already so: the text again, no redraw
	EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(), "View pathlines' segments");
	EXPECT_EQ(Count(REDRAW_VIEW), redraws);
	app->Click(view->Button(0));
	app->Drain();
	EXPECT_EQ(calc->Settings()->flags & (PL_PROJECTIONS | PL_SEGMENTS), PL_PROJECTIONS);

	// "Toggle", "Single", then a click at the start of the first pathline hides it.
	app->Click(view->Button(2));
	app->Drain();
	UIW_WINDOW *toolbar = Find_Window("PATHLINE_SELECT_TOOLBAR");
	ASSERT_NE(toolbar, nullptr);
	app->Click(KIT_TEST_APPLICATION::Find_Text(toolbar, "Single"));
	app->Drain();
	EXPECT_EQ(view->Selection_State(), PATH_POST_MODULE::SINGLE_PICK);
	SCREEN_DEVICE *device = window->Screen_Device();
	app->Click(Map(), static_cast<int>(device->Map_X(1.0)), static_cast<int>(device->Map_Y(12.0)));
	app->Drain();
	EXPECT_EQ(calc->Forward().First()->flags & PATHLINE_SHOWN, 0);
	Redraw();
	EXPECT_EQ(Shown_Groups(), 1);
	EXPECT_LT(Pixels(IN_PLANE), level);
	// The right button ends the picks.
	app->Click(Map(), static_cast<int>(device->Map_X(15.0)), static_cast<int>(device->Map_Y(5.0)), 3);
	app->Drain();
	EXPECT_EQ(view->Selection_State(), 0);

	// A box around its start shows it again; Escape ends nothing that is not a pick.
	Put(PM_BOX);
	EXPECT_EQ(view->Selection_State(), CELL_EDIT_MODULE::WINDOW_FIRST_CORNER);
	for (PLANE_POINT corner : {PLANE_POINT{0.5, 11.0}, PLANE_POINT{3.0, 14.0}})
	{
		app->Click(Map(), static_cast<int>(device->Map_X(corner.x)), static_cast<int>(device->Map_Y(corner.y)));
		app->Drain();
	}
	EXPECT_EQ(calc->Forward().First()->flags & PATHLINE_SHOWN, PATHLINE_SHOWN);
	Redraw();
	EXPECT_EQ(Shown_Groups(), 2);
	EXPECT_EQ(Pixels(IN_PLANE), level);

	// The options: "Segments highlight" with another colour for "In plane".
	Put(CP_OPTIONS);
	auto *options = dynamic_cast<PATHLINE_OPTIONS_WINDOW *>(Find_Window("PATHLINE_OPTIONS_WINDOW"));
	ASSERT_NE(options, nullptr);
	app->Click(options->Segments());
	app->Drain();
	EXPECT_STREQ(options->Colour_Label(0)->DataGet(), "Above  ");
	options->Colour(2)->Set_Color(4);
	app->Click(KIT_TEST_APPLICATION::Find_Text(options, "&OK"));
	app->Drain();
	EXPECT_EQ(Find_Window("PATHLINE_OPTIONS_WINDOW"), nullptr);
	EXPECT_EQ(calc->Settings()->colour3, 4);
	EXPECT_EQ(calc->Settings()->flags & (PL_DIRECTION_HIGHLIGHT | PL_SEGMENTS_HIGHLIGHT), PL_SEGMENTS_HIGHLIGHT);
	EXPECT_EQ(Pixels(IN_PLANE), 0);

	// "Inspect" opens the cell inspector.
	app->Click(view->Button(3));
	app->Drain();
	EXPECT_NE(view->Inspector(), nullptr);

	// Back to the heads, the tools go; the pathlines stay read for the next visit.
	Put(12125);
	EXPECT_EQ(Mode(), 16);
	EXPECT_EQ(view->Inspector(), nullptr);
}

TEST_F(PathlineRoad, ARefusedFileIsToldOnceAndNothingIsDrawn)
{
	Enter_Pathlines("@ [ MODPATH 3.2 ]\n      1  1.0 12.0 0.5 9.0 0.0    1    1    9       1\n");
	if (HasFatalFailure())
		return;
	EXPECT_EQ(Take_Wrapped_Warnings(), (std::vector<std::string>{"Pathline file " + Path("site.mpf") +
											", line 2: the layer K is not a valid number here (9)"}));
	Redraw();
	EXPECT_EQ(layer->Objects()->Count(), 0);
	Put(12125);
	Put(12128);
	EXPECT_EQ(Take_Wrapped_Warnings(), std::vector<std::string>{});
}

} // namespace

namespace {

TEST_F(PathlineRoad, OptionsResetCancelAndOkWithoutChange)
{
	Enter_Pathlines(Fixture());
	if (HasFatalFailure())
		return;
	PATHLINE_SETTINGS *s = layer->Calculator()->Settings();
	s->Clear_Marks();
	for (int k = 0; k < 305; ++k)
		s->Add_Mark(10.0 * k);
	Set_Pathline_Flags(s, PL_SEGMENTS_HIGHLIGHT | PL_TIME_RELATED | PL_CUSTOM_MARKS | PL_START_IN_LAYER);
	s->colour1 = 9;
	const int flags = s->flags;

	// "&Reset" shows the defaults; "&Cancel" keeps the settings as they were.
	Put(CP_OPTIONS);
	auto *options = dynamic_cast<PATHLINE_OPTIONS_WINDOW *>(Find_Window("PATHLINE_OPTIONS_WINDOW"));
	ASSERT_NE(options, nullptr);
	EXPECT_TRUE(PATHLINE_OPTIONS_WINDOW::Is_Selected(options->Time_Related()));
	EXPECT_TRUE(PATHLINE_OPTIONS_WINDOW::Is_Selected(options->Custom()));
	EXPECT_STREQ(options->Colour_Label(1)->DataGet(), "Below  ");
	int rows = 0;
	for (UI_WINDOW_OBJECT *row = options->Marks()->First(); row; row = row->Next())
		++rows;
	EXPECT_EQ(rows, PL_CUSTOM_MARK_ROWS);
	app->Click(KIT_TEST_APPLICATION::Find_Text(options, "&Reset"));
	app->Drain();
	EXPECT_TRUE(PATHLINE_OPTIONS_WINDOW::Is_Selected(options->Steady_State()));
	EXPECT_TRUE(PATHLINE_OPTIONS_WINDOW::Is_Selected(options->Direction()));
	EXPECT_TRUE(PATHLINE_OPTIONS_WINDOW::Is_Selected(options->Show_All()));
	EXPECT_EQ(options->Colour(0)->Get_Color(), PL_COLOUR_1);
	EXPECT_STREQ(options->Colour_Label(1)->DataGet(), "Outward");
	EXPECT_DOUBLE_EQ(options->Spacing()->Get_Value(), s->reset_spacing);
	EXPECT_TRUE(options->Window_End()->woFlags & WOF_NON_SELECTABLE);
	app->Click(KIT_TEST_APPLICATION::Find_Text(options, "&Cancel"));
	app->Drain();
	EXPECT_EQ(Find_Window("PATHLINE_OPTIONS_WINDOW"), nullptr);
	EXPECT_EQ(s->flags, flags);
	EXPECT_EQ(s->colour1, 9);
	EXPECT_EQ(s->Mark_Count(), 305);

	// "&OK" keeps only the marks listed; a second one, without a change, asks for no redraw.
	for (int redraw : {1, 0})
	{
		Put(CP_OPTIONS);
		options = dynamic_cast<PATHLINE_OPTIONS_WINDOW *>(Find_Window("PATHLINE_OPTIONS_WINDOW"));
		ASSERT_NE(options, nullptr);
		int redraws = Count(REDRAW_VIEW);
		app->Click(KIT_TEST_APPLICATION::Find_Text(options, "&OK"));
		app->Drain();
		EXPECT_EQ(s->flags, flags);
		EXPECT_EQ(s->Mark_Count(), PL_CUSTOM_MARK_ROWS);
		EXPECT_EQ(Count(REDRAW_VIEW), redraws + redraw);
	}

	// Without "&Use time marks" OK leaves bit 4 clear, the kind of marks still recorded.
	Put(CP_OPTIONS);
	options = dynamic_cast<PATHLINE_OPTIONS_WINDOW *>(Find_Window("PATHLINE_OPTIONS_WINDOW"));
	ASSERT_NE(options, nullptr);
	app->Click(options->Use_Time_Marks());
	app->Drain();
	EXPECT_TRUE(options->Spacing()->woFlags & WOF_NON_SELECTABLE);
	int redraws = Count(REDRAW_VIEW);
	app->Click(KIT_TEST_APPLICATION::Find_Text(options, "&OK"));
	app->Drain();
	EXPECT_EQ(s->flags & PL_USE_TIME_MARKS, 0);
	EXPECT_EQ(s->flags & PL_CUSTOM_MARKS, PL_CUSTOM_MARKS);
	EXPECT_EQ(Count(REDRAW_VIEW), redraws + 1);
}

} // namespace

namespace {

const GDI_COLOR BACKWARD_MARKER = 0x800000; // colour 4

// The particle overlay with the pathlines: a backward particle placed at 11 in the top
// layer (6 to 12), which the run gives the engine as 0.833 of its cell. In a convertible
// layer whose water table lies at 9 the engine measures that fraction in the saturated
// thickness and releases the particle at 8.5, where its pathline starts.
class ReleaseRoad : public PathlineRoad
{
protected:
	void SetUp() override
	{
		PathlineRoad::SetUp();
		if (IsSkipped())
			return;
		Install_Particle_Services();
	}
	void TearDown() override
	{
		PathlineRoad::TearDown();
		Set_Module_Maker(KIND_PART, nullptr);
		MODPATH_Services() = MODPATH_SERVICES();
	}
	// The marker's pixels on the vertical stroke through a point of the row section shown.
	int Marker_At(double x, double z)
	{
		SCREEN_DEVICE *device = window->Screen_Device();
		GDI_BITMAP *bitmap = Map()->Offscreen_Bitmap();
		int px = static_cast<int>(std::lround(device->Map_X(x))), py = static_cast<int>(std::lround(device->Map_Y(z)));
		int n = 0;
		for (int dy = -3; dy <= 3; ++dy)
			n += bitmap->Pixel(px, py + dy) == BACKWARD_MARKER;
		return n;
	}
};

TEST_F(ReleaseRoad, AParticleMarkerStandsWhereItsPathlineStartsWhileTheRunIsShown)
{
	std::ofstream(folder / "site.gva") << "0\n1\n0\n5.0 15.0 11.0 0.0\n";
	std::ofstream(folder / "site.mpb") << "@ [ MODPATH 3.2 (TREF=   0.000000E+00 ) ]\n"
		"      1  5.00000E+00  1.50000E+01  8.33000E-01  8.50000E+00  0.00000E+00    1    1    1       1\n"
		"      1  1.50000E+01  1.50000E+01  8.33000E-01  8.50000E+00  5.00000E+01    2    1    1       2\n";
	Enter_Pathlines("");
	if (HasFatalFailure())
		return;
	EXPECT_EQ(Take_Wrapped_Warnings(), std::vector<std::string>{});
	app->Click(view->View_Button(By_Row));
	app->Drain();
	SCREEN_DEVICE *device = window->Screen_Device();
	app->Click(Map(), static_cast<int>(device->Map_X(5.0)), static_cast<int>(device->Map_Y(15.0)));
	app->Drain();
	ASSERT_EQ(domain->Show_By(), By_Row);
	ASSERT_EQ(domain->Current_Row(), 1);
	Redraw();
	// The pathline may cover the marker's middle.
	EXPECT_GE(Marker_At(5.0, 8.5), 6);
	EXPECT_EQ(Marker_At(5.0, 11.0), 0);

	// The particle mode shows it where it was placed.
	Put(12150); // the main menu
	Put(10400); // "&Input"
	Choose_Menu(app, window->Menu_Bar(), {"P&articles"});
	if (Shown("SAVE_FILE_WINDOW"))
		app->Click(KIT_TEST_APPLICATION::Find_Text(app->windowManager->First(), "&Yes")), app->Drain();
	ASSERT_EQ(Mode(), 14);
	ASSERT_EQ(domain->Show_By(), By_Row);
	Redraw();
	EXPECT_EQ(Marker_At(5.0, 11.0), 7);
	EXPECT_EQ(Marker_At(5.0, 8.5), 0);
}

} // namespace
