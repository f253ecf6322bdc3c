// The dialogs of this part of the drawing code: the zoom window, the map-coordinates
// question and the DXF settings of a map layer; what they show, write back and post.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/units.h"
#include "graphics/dxf_layr.h"
#include "graphics/dxf_win.h"
#include "graphics/zoom_win.h"
#include "kit/kit_test.h"
#include "kit/uiw_button.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_list.h"
#include "tests/widgets/dialogtest.h"
#include "widgets/helpbtn.h"

namespace
{
// The window behind the dialogs: records the program events that reach it.
class OWNER : public UIW_WINDOW
{
public:
	// Types in order of arrival. The tests compare the whole list, so an unexpected extra event
	// fails them too.
	std::vector<EVENT_TYPE> got;
	OWNER() : UIW_WINDOW(0, 0, 80, 20)
	{
		Add(new UIW_BORDER);
		Add(new UIW_TITLE("Owner"));
	}
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		// Events from 10000 to 39999, except 18008, are noted and end here; the rest go to the
		// base class, so the owner still behaves as a window.
		if (event.type >= 10000 && event.type < 40000 && event.type != 18008)
		{
			got.push_back(event.type);
			return event.type;
		}
		return UIW_WINDOW::Event(event);
	}
};

// Top, bottom, left, right: the same order as the values of a ZOOM_RECORD, so both can be compared
// as one sequence.
std::vector<double> Fields(ZOOM_WINDOW *window)
{
	return {window->Top_Field()->Get_Value(), window->Bottom_Field()->Get_Value(), window->Left_Field()->Get_Value(),
		window->Right_Field()->Get_Value()};
}
} // namespace

TEST(ZoomWindow, OpensOnTheCurrentBoxWhenNoPreviousZoomWasKept)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	app.windowManager->Add(new OWNER);
	MODEL_UNITS units;
	// The corners come in no fixed order: here x1 is the right side and y1 the bottom, so the
	// window has to sort each pair itself.
	double x1 = 500, y1 = 40, x2 = 100, y2 = 80;
	// A default record stands for no kept zoom; the window then fills it from the current box.
	ZOOM_RECORD previous;
	ZOOM_WINDOW *window = new ZOOM_WINDOW(5, 5, &x1, &y1, &x2, &y2, &units, &previous);
	app.windowManager->Add(window);
	app.Drain();
	EXPECT_EQ(previous.top, 80.0);
	EXPECT_EQ(previous.bottom, 40.0);
	EXPECT_EQ(previous.left, 100.0);
	EXPECT_EQ(previous.right, 500.0);
	EXPECT_EQ(Fields(window), (std::vector<double>{80, 40, 100, 500}));
	std::string unit = std::string("[") + units.Length_Name(-1) + "]";
	std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(window);
	for (const char *text : {"Zoom Window", "Edit/View The Zoom Boundaries.", "Top:", "Left:", "Right:", "Bottom:",
			 "Current Zoom", "Previous Zoom (of current view)", "&OK", "&Cancel"})
		EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
	// One unit text for each of the four boundary fields.
	EXPECT_EQ(std::count(texts.begin(), texts.end(), unit), 4);
}

TEST(ZoomWindow, OkWritesTheFieldsBackByTheirSideAndPostsTheZoom)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	OWNER *owner = new OWNER;
	app.windowManager->Add(owner);
	MODEL_UNITS units;
	double x1 = 500, y1 = 90, x2 = 100, y2 = 10;
	// Differs from the box on all four sides, so the fields show which of the two they opened on.
	ZOOM_RECORD previous{70, 30, 200, 300};
	ZOOM_WINDOW *window = new ZOOM_WINDOW(5, 5, &x1, &y1, &x2, &y2, &units, &previous);
	app.windowManager->Add(window);
	app.Drain();
	// The fields open on the previous zoom, which the window never changes.
	EXPECT_EQ(Fields(window), (std::vector<double>{70, 30, 200, 300}));
	// Only Left and Top are edited. Right and Bottom still hold the previous zoom, so OK puts 300
	// and 30 into the box in place of 500 and 10.
	window->Left_Field()->Set_Value(150);
	window->Top_Field()->Set_Value(60);
	// Started only now, so that the events of opening the window stay out of the list.
	EVENT_LOG log(app);
	app.Click(KIT_TEST_APPLICATION::Find_Text(window, "&OK"));
	app.Drain();
	EXPECT_EQ(x2, 150.0); // the smaller x takes Left
	EXPECT_EQ(x1, 300.0);
	EXPECT_EQ(y1, 60.0); // the larger y takes Top
	EXPECT_EQ(y2, 30.0);
	EXPECT_EQ(previous.top, 70.0);
	EXPECT_EQ(previous.left, 200.0);
	// The button's event comes first, then the close, then the zoom. Of these only 31012 gets
	// through to the owner.
	EXPECT_EQ(log.types, (std::vector<EVENT_TYPE>{10000, S_CLOSE, 31012}));
	EXPECT_EQ(owner->got, std::vector<EVENT_TYPE>{31012});
	EXPECT_FALSE(app.windowManager->Is_Shown(window));
}

TEST(ZoomWindow, TheChoiceOfBoundariesFillsTheFields)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	app.windowManager->Add(new OWNER);
	double x1 = 10, y1 = 20, x2 = 10, y2 = 20; // equal: the first of each pair is the low side
	ZOOM_RECORD previous{4, 3, 1, 2};
	// The units may be null; the fields can be filled and read without them.
	ZOOM_WINDOW *window = new ZOOM_WINDOW(5, 5, &x1, &y1, &x2, &y2, nullptr, &previous);
	app.windowManager->Add(window);
	app.Drain();
	app.Click(KIT_TEST_APPLICATION::Find_Text(window, "Current Zoom"));
	app.Drain();
	EXPECT_EQ(Fields(window), (std::vector<double>{20, 20, 10, 10}));
	app.Click(KIT_TEST_APPLICATION::Find_Text(window, "Previous Zoom (of current view)"));
	app.Drain();
	EXPECT_EQ(Fields(window), (std::vector<double>{4, 3, 1, 2}));
	window->Top_Field()->Set_Value(-7);
	window->Right_Field()->Set_Value(-8);
	// Handed straight to the window, without a click on the button.
	window->Event(UI_EVENT(ZOOM_WINDOW::OK_EVENT));
	app.Drain();
	// Nothing is checked: the values go back as typed.
	EXPECT_EQ(y2, -7.0);
	// The sides are decided from the old box, not from the typed numbers. Both pairs were equal,
	// so y2 and x2 count as the high side and take Top and Right, even though -7 is now below the
	// Bottom value 3.
	EXPECT_EQ(y1, 3.0);
	EXPECT_EQ(x1, 1.0);
	EXPECT_EQ(x2, -8.0);
}

TEST(ZoomWindow, CancelLeavesTheBoxAndEndsTheZoomTool)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	OWNER *owner = new OWNER;
	app.windowManager->Add(owner);
	double x1 = 1, y1 = 2, x2 = 3, y2 = 4;
	ZOOM_RECORD previous{9, 8, 7, 6};
	ZOOM_WINDOW *window = new ZOOM_WINDOW(5, 5, &x1, &y1, &x2, &y2, nullptr, &previous);
	app.windowManager->Add(window);
	app.Drain();
	// An edit that Cancel must drop: neither this 100 nor the previous zoom in the other fields
	// may get into the box.
	window->Top_Field()->Set_Value(100);
	EVENT_LOG log(app);
	app.Click(KIT_TEST_APPLICATION::Find_Text(window, "&Cancel"));
	app.Drain();
	// The same pattern as for OK, with the button, the close and then one event for the owner, but
	// the last one is 10108 instead of 31012.
	EXPECT_EQ(log.types, (std::vector<EVENT_TYPE>{10106, S_CLOSE, 10108}));
	EXPECT_EQ(owner->got, std::vector<EVENT_TYPE>{10108});
	EXPECT_EQ((std::vector<double>{x1, y1, x2, y2}), (std::vector<double>{1, 2, 3, 4}));
}

TEST(UseMapCoordinates, YesAsksForTheMapAndNoGoesOnWithoutOne)
{
	KIT_NEEDS_DISPLAY();
	struct CASE
	{
		const char *button;
		// The whole sequence after the click; its last entry is the one event the owner must
		// receive.
		std::vector<EVENT_TYPE> posted;
	} cases[] = {{"&Yes", {10000, S_CLOSE, 10900}}, {"&No", {10001, S_CLOSE, 10054}}};
	for (const CASE &c : cases)
	{
		// A new application for each answer, since the click closes the question.
		KIT_TEST_APPLICATION app;
		OWNER *owner = new OWNER;
		app.windowManager->Add(owner);
		USE_MAP_COORDINATES_WINDOW *question = new USE_MAP_COORDINATES_WINDOW(5, 5);
		app.windowManager->Add(question);
		app.Drain();
		std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(question);
		// Sorted so that the check does not depend on the order in which the texts are collected.
		std::sort(texts.begin(), texts.end());
		EXPECT_EQ(texts, (std::vector<std::string>{"&No", "&Yes", "Retrieve site coordinates from a DXF MAP?",
							 "Use Map Coordinates"}));
		EVENT_LOG log(app);
		app.Click(KIT_TEST_APPLICATION::Find_Text(question, c.button));
		app.Drain();
		EXPECT_EQ(log.types, c.posted) << c.button;
		EXPECT_EQ(owner->got, std::vector<EVENT_TYPE>{c.posted.back()});
		// Only the owner is left, so the question has closed itself.
		EXPECT_EQ(app.windowManager->Count(), 1);
	}
}

// ---------------------------------------------------------------- DXF settings

TEST(DxfSettings, ChoosingAFixedColourDrawsTheMapInItAtTheNextDrawing)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	app.windowManager->Add(new OWNER);
	DXF_MAP_LAYER layer("site.map");
	// Edit_Settings hands back the dialog without showing it; the caller adds it to the window
	// manager.
	UIW_WINDOW *window = dynamic_cast<UIW_WINDOW *>(layer.Edit_Settings());
	DXF_SETTINGS_WINDOW *settings = dynamic_cast<DXF_SETTINGS_WINDOW *>(window);
	ASSERT_NE(settings, nullptr);
	app.windowManager->Add(settings);
	app.Drain();
	std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(settings);
	for (const char *text : {"DXF Settings", "Use fixed color", "Use colors from DXF file", "Fixed Color:", "&Ok",
			 "&Cancel", "&Help"})
		EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
	// The drawing's own colours: the colour cannot be chosen.
	EXPECT_TRUE(settings->Drawings_Button()->woStatus & WOS_SELECTED);
	EXPECT_FALSE(settings->Fixed_Button()->woStatus & WOS_SELECTED);
	EXPECT_TRUE(settings->Colour_Pick()->woFlags & WOF_NON_SELECTABLE);
	// Choosing the fixed colour clears WOF_NON_SELECTABLE on the colour list, so that a colour can
	// be picked.
	app.Click(settings->Fixed_Button());
	app.Drain();
	EXPECT_TRUE(settings->Fixed_Button()->woStatus & WOS_SELECTED);
	EXPECT_FALSE(settings->Colour_Pick()->woFlags & WOF_NON_SELECTABLE);
	// The item's position is also the colour number: item 14 is stored in the layer as 14.
	settings->Colour_Pick()->Set_Current(settings->Colour_Pick()->Item(14));
	EXPECT_EQ(layer.Fixed_Colour(), -1); // nothing is stored before "&Ok"
	app.Click(KIT_TEST_APPLICATION::Find_Text(settings, "&Ok"));
	app.Drain();
	EXPECT_EQ(layer.Fixed_Colour(), 14);
	EXPECT_EQ(app.windowManager->Count(), 1);
}

TEST(DxfSettings, TheDrawingsColoursComeBackAndCancelKeepsTheColour)
{
	KIT_NEEDS_DISPLAY();
	// Both runs start from colour 5 and switch to the drawing's own colours. Ok then stores -1,
	// the value for no fixed colour, while Cancel leaves the 5.
	struct CASE
	{
		const char *button;
		int colour;
	} cases[] = {{"&Ok", -1}, {"&Cancel", 5}};
	for (const CASE &c : cases)
	{
		KIT_TEST_APPLICATION app;
		app.windowManager->Add(new OWNER);
		DXF_MAP_LAYER layer("site.map");
		layer.Set_Fixed_Colour(5);
		// The dialog takes its first state from the layer: with 5 stored, the fixed button is
		// selected, the list stands on 5 and can be used.
		DXF_SETTINGS_WINDOW *settings = new DXF_SETTINGS_WINDOW(&layer);
		app.windowManager->Add(settings);
		app.Drain();
		EXPECT_TRUE(settings->Fixed_Button()->woStatus & WOS_SELECTED);
		EXPECT_EQ(settings->Picked_Colour(), 5);
		EXPECT_FALSE(settings->Colour_Pick()->woFlags & WOF_NON_SELECTABLE);
		app.Click(settings->Drawings_Button());
		app.Drain();
		// The list is locked by the click itself, before either closing button is pressed.
		EXPECT_TRUE(settings->Colour_Pick()->woFlags & WOF_NON_SELECTABLE);
		app.Click(KIT_TEST_APPLICATION::Find_Text(settings, c.button));
		app.Drain();
		EXPECT_EQ(layer.Fixed_Colour(), c.colour) << c.button;
		EXPECT_EQ(app.windowManager->Count(), 1) << c.button;
	}
}
