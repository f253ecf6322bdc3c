// The annotation mode on the real main window: its tools, drawing, moving, editing and
// erasing annotations with the mouse, and the annotation file on saving and loading.
#include "navtest.h"

#include "annotate/annot_mod.h"
#include "annotate/install.h"
#include "graphics/annotobj.h"
#include "graphics/annotwin.h"
#include "graphics/ovlctrl.h"
#include "tests/shell/windowsteps.h"
#include "widgets/helpbtn.h"

#include <filesystem>
#include <string>

namespace {

MODULE *Make_Annotations(UIW_WINDOW *owner)
{
	return new ANNOTATION_MODULE(owner);
}

// Four columns, three rows and three layers of 10 by 10 by 5, in mode 31.
class AnnotationMode : public NavTest
{
protected:
	void Enter()
	{
		module_kind = KIND_ANT;
		module_mode = 31;
		Open(Make_Annotations, 4, 3, 3);
		annotations = dynamic_cast<ANNOTATION_MODULE *>(module);
		ASSERT_NE(annotations, nullptr);
	}
	ANNOTATION_LAYER *Layer() const { return annotations->Layer(); }
	int Count() const { return annotations->Layer()->Annotations().Count(); }
	ANNOTATION_OBJECT *First() const { return annotations->Layer()->Annotations().First(); }
	int Pressed(int tool) const { return annotations->Button_Of(tool)->Tool_State() < 0; }
	double Pixel_Size() const { return 1.0 / Device()->Pixels_Per_Unit_X(); }
	// A line the user drew on the current layer, from exact points.
	ANNOTATION_LINE *Line(double x1, double y1, double x2, double y2, unsigned char colour = 0)
	{
		ANNOTATION_LINE *line = new ANNOTATION_LINE(x1, y1);
		line->Set_Second(x2, y2);
		line->Set_Colour(colour);
		line->Set_Slice(Layer()->Current_Slice());
		Layer()->Add(line);
		Redraw();
		return line;
	}
	UIW_WINDOW *Front() const { return app->windowManager->First(); }
	std::string Hint() const { return window->Status_Bar()->Hint_Field()->DataGet(); }

	ANNOTATION_MODULE *annotations = nullptr;
};

} // namespace

TEST_F(AnnotationMode, EnteringShowsTheNineToolsAndLeavingTakesThemDown)
{
	Enter();
	EXPECT_EQ(Map()->Get_Layer("Annotation Overlay"), Layer());
	EXPECT_EQ(Layer()->Domain(), domain);
	EXPECT_EQ(window->helpContext, 37);
	EXPECT_EQ(Hint(), "Annotate model domain");
	EXPECT_STREQ(module->Save_Question(), "Save annotations before exiting?");
	const char *texts[9] = {"Add Arrow", "Add Rectangle", "Add Circle", "Add Text", "Add Line", "Edit Single",
		"Move Single", "Erase Single", "Erase Box"};
	const EVENT_TYPE tools[9] = {24000, 24001, 24002, 24005, 24004, 10110, 24003, 10611, 10613};
	const UI_HELP_CONTEXT helps[9] = {15500, 15501, 15502, 15504, 15503, 15508, 15505, 15506, 15509};
	for (int i = 0; i < 9; ++i)
	{
		SCOPED_TRACE(texts[i]);
		MENU_BUTTON *button = annotations->Button(i);
		EXPECT_EQ(button->parent, window);
		EXPECT_STREQ(button->DataGet(), texts[i]);
		EXPECT_EQ(button->value, tools[i]);
		EXPECT_EQ(button->helpContext, helps[i]);
		if (i > 0)
		{
			EXPECT_GT(button->trueRegion.top, annotations->Button(i - 1)->trueRegion.top);
		}
	}
	Send(CLOSE_MOD);
	EXPECT_EQ(annotations->Button(0)->parent, nullptr);
	EXPECT_EQ(annotations->Button(8)->parent, nullptr);
	EXPECT_EQ(Hint(), "");
}

TEST_F(AnnotationMode, AToolStaysPressedUntilAnotherIsChosenAndOnlyADrawingIsWorkToSave)
{
	Enter();
	const int tools[] = {24000, 24001, 24002, 24005, 24004, 10110, 24003, 10611, 10613};
	int previous = 0;
	for (int tool : tools)
	{
		app->Click(annotations->Button_Of(tool));
		app->Drain();
		EXPECT_EQ(module->Tool(), tool);
		EXPECT_TRUE(Pressed(tool)) << tool;
		if (previous)
		{
			EXPECT_FALSE(Pressed(previous)) << previous;
		}
		previous = tool;
	}
	// The same tool again starts afresh and stays pressed.
	Send(10613);
	EXPECT_TRUE(Pressed(10613));
	// Nothing drawn: nothing to save, and nothing is asked.
	EXPECT_FALSE(module->Is_Modified());
	Put_Mode(SWITCH_MODE, 0);
	app->Drain();
	EXPECT_EQ(Front(), window);
	EXPECT_EQ(window->Current_Mode(), 0);
	EXPECT_FALSE(Pressed(10613));

	// A rectangle drawn is work to save: the module asks before it goes.
	Enter();
	Send(ANNOTATION_MODULE::ADD_RECTANGLE);
	Click_At(5.0, 5.0);
	Move_To(25.0, 15.0);
	Click_At(25.0, 15.0);
	EXPECT_TRUE(module->Is_Modified());
	Put_Mode(SWITCH_MODE, 0);
	app->Drain();
	EXPECT_NE(Front(), window);
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(Front(), "Save annotations before exiting?"), nullptr);
	app->Click(KIT_TEST_APPLICATION::Find_Text(Front(), "&No"));
	app->Drain();
	EXPECT_EQ(window->Current_Mode(), 0);
}

TEST_F(AnnotationMode, ARectangleIsAPressAMoveAndAPress)
{
	Enter();
	Send(ANNOTATION_MODULE::ADD_RECTANGLE);
	// Outside the drawing area nothing starts.
	Move_Off_Draw_Region();
	app->Click(Map(), 2, 2);
	app->Drain();
	EXPECT_EQ(annotations->Pending(), nullptr);

	Click_At(5.0, 5.0);
	ASSERT_NE(annotations->Pending(), nullptr);
	EXPECT_TRUE(annotations->Pending()->Rubber_Band());
	EXPECT_EQ(annotations->Pending()->Colour(), 13);
	Move_To(25.0, 15.0);
	Click_At(25.0, 15.0);
	EXPECT_EQ(annotations->Pending(), nullptr);
	ASSERT_EQ(Count(), 1);
	ANNOTATION_OBJECT *rectangle = First();
	EXPECT_EQ(rectangle->Kind(), ANNOTATION_RECTANGLE_KIND);
	EXPECT_EQ(rectangle->Flags(), ANNOTATION_FILLED);
	EXPECT_EQ(rectangle->Colour(), 0);
	EXPECT_EQ(rectangle->Slice(), 1);
	EXPECT_EQ(rectangle->Orientation(), 0);
	EXPECT_NEAR(rectangle->X1(), 5.0, Pixel_Size());
	EXPECT_NEAR(rectangle->Y1(), 5.0, Pixel_Size());
	EXPECT_NEAR(rectangle->X2(), 25.0, Pixel_Size());
	EXPECT_NEAR(rectangle->Y2(), 15.0, Pixel_Size());
	// Filled in black on the map.
	EXPECT_EQ(Map()->Offscreen_Bitmap()->Pixel(Device_X(15.0), Device_Y(10.0)), 0x000000u);

	// Another tool chosen while the next one is dragged: nothing is added.
	Click_At(5.0, 20.0);
	Move_To(30.0, 28.0);
	ASSERT_NE(annotations->Pending(), nullptr);
	Send(ANNOTATION_MODULE::ADD_CIRCLE);
	EXPECT_EQ(annotations->Pending(), nullptr);
	EXPECT_EQ(Count(), 1);
}

TEST_F(AnnotationMode, ATextIsTypedAndThenFittedIntoItsBox)
{
	Enter();
	Send(ANNOTATION_MODULE::ADD_TEXT);
	Click_At(5.0, 5.0);
	ASSERT_STREQ(Front()->ClassName(), "ANNOTATION_TEXT_WINDOW");
	app->Click(KIT_TEST_APPLICATION::Find_Text(Front(), "&Cancel"));
	app->Drain();
	EXPECT_EQ(annotations->Pending(), nullptr);
	EXPECT_EQ(Count(), 0);
	EXPECT_EQ(module->Tool(), 0);

	Send(ANNOTATION_MODULE::ADD_TEXT);
	Click_At(5.0, 5.0);
	auto *enter = dynamic_cast<ANNOTATION_TEXT_WINDOW *>(Front());
	ASSERT_NE(enter, nullptr);
	enter->Text_Field()->DataSet("Well field");
	app->Click(KIT_TEST_APPLICATION::Find_Text(enter, "&OK"));
	app->Drain();
	Move_To(30.0, 10.0);
	Click_At(30.0, 10.0);
	ASSERT_EQ(Count(), 1);
	EXPECT_STREQ(static_cast<ANNOTATION_TEXT *>(First())->Text(), "Well field");
	EXPECT_NEAR(First()->X2(), 30.0, Pixel_Size());
	// The tool goes on: the next press starts another text.
	Click_At(5.0, 20.0);
	ASSERT_STREQ(Front()->ClassName(), "ANNOTATION_TEXT_WINDOW");
	// Leaving the tool drops it, and its window goes with it.
	Send(ANNOTATION_MODULE::ADD_LINE);
	EXPECT_EQ(Front(), window);
	EXPECT_EQ(Count(), 1);
}

TEST_F(AnnotationMode, AMovedAnnotationKeepsItsColourAndAnAbandonedMoveItsPlace)
{
	Enter();
	ANNOTATION_LINE *line = Line(12.345, 15.5, 32.125, 15.5, 4);
	Send(ANNOTATION_MODULE::MOVE_SINGLE);
	Click_At(22.0, 15.5);
	ASSERT_EQ(annotations->Pending(), line);
	EXPECT_EQ(line->Colour(), 13);
	Move_To(22.0, 25.0);
	EXPECT_NE(line->Y1(), 15.5);
	// Another tool: the line goes back exactly where it was.
	Send(ANNOTATION_MODULE::EDIT_SINGLE);
	EXPECT_EQ(line->X1(), 12.345);
	EXPECT_EQ(line->Y1(), 15.5);
	EXPECT_EQ(line->X2(), 32.125);
	EXPECT_EQ(line->Colour(), 4);
	EXPECT_FALSE(line->Rubber_Band());

	Send(ANNOTATION_MODULE::MOVE_SINGLE);
	Click_At(22.0, 15.5);
	Move_To(20.0, 25.0);
	Click_At(20.0, 25.0);
	EXPECT_EQ(annotations->Pending(), nullptr);
	EXPECT_NEAR(line->X1(), 20.0, Pixel_Size());
	EXPECT_NEAR(line->Y1(), 25.0, Pixel_Size());
	EXPECT_NEAR(line->X2() - line->X1(), 32.125 - 12.345, 1e-9);
	EXPECT_EQ(line->Colour(), 4);
	EXPECT_FALSE(line->Rubber_Band());
	// A press on nothing moves nothing.
	Click_At(5.0, 5.0);
	EXPECT_EQ(annotations->Pending(), nullptr);
}

TEST_F(AnnotationMode, EditSingleOpensTheSettingsAndTheErasersRemove)
{
	Enter();
	ANNOTATION_LINE *line = Line(5.0, 5.0, 15.0, 5.0);
	Line(25.0, 25.0, 35.0, 25.0);
	Send(ANNOTATION_MODULE::EDIT_SINGLE);
	Click_At(10.0, 5.0);
	ASSERT_STREQ(Front()->ClassName(), "ANNOTATION_SETTINGS_WINDOW");
	EXPECT_STREQ(Front()->Title_Text(), "Edit Line Settings");
	// Its Cancel leaves nothing to save, its OK does.
	for (const char *button : {"&Cancel", "&OK"})
	{
		if (Front() == window)
			Click_At(10.0, 5.0);
		ASSERT_STREQ(Front()->ClassName(), "ANNOTATION_SETTINGS_WINDOW");
		app->Click(KIT_TEST_APPLICATION::Find_Text(Front(), button));
		app->Drain();
		EXPECT_EQ(Front(), window) << button;
		EXPECT_EQ(module->Is_Modified(), std::string(button) == "&OK") << button;
	}
	Click_At(10.0, 5.0);
	ASSERT_STREQ(Front()->ClassName(), "ANNOTATION_SETTINGS_WINDOW");
	// Erasing it takes its settings window down first.
	Send(ANNOTATION_MODULE::ERASE_SINGLE);
	Click_At(10.0, 5.0);
	EXPECT_EQ(Front(), window);
	ASSERT_EQ(Count(), 1);
	EXPECT_NE(First(), line);
	Click_At(2.0, 2.0); // nothing there
	EXPECT_EQ(Count(), 1);

	Line(5.0, 5.0, 15.0, 5.0);
	Send(ANNOTATION_MODULE::ERASE_BOX);
	Click_At(2.0, 2.0);
	ASSERT_NE(annotations->Pending(), nullptr);
	EXPECT_EQ(annotations->Pending()->Colour(), 3);
	Move_To(20.0, 10.0);
	Click_At(20.0, 10.0);
	EXPECT_EQ(annotations->Pending(), nullptr);
	ASSERT_EQ(Count(), 1);
	EXPECT_EQ(First()->X1(), 25.0);
}

TEST_F(AnnotationMode, TheFileIsWrittenOnSavingAndReadOnLoading)
{
	Enter();
	ASSERT_TRUE(window->Set_Project_Path(Path("Site.gvf").c_str()));
	ANNOTATION_RECTANGLE *rectangle = new ANNOTATION_RECTANGLE(10.0, 20.0);
	rectangle->Set_Second(30.0, 25.0);
	Layer()->Add(rectangle);
	module->Set_Modified(1);
	Send(SAVE_DATA);
	EXPECT_EQ(Read(Path("Site.gvn")), "4\n10.000000 20.000000 30.000000 25.000000 \n1 0 1 0 0 2\n");
	EXPECT_FALSE(module->Is_Modified());

	// A project without its file shows none of the last one's.
	ASSERT_TRUE(window->Set_Project_Path(Path("other.gvf").c_str()));
	Send(LOAD_DATA);
	EXPECT_EQ(Count(), 0);
	// A file from a system where case does not count is found.
	Write(Path("site.gvn"), "1\n1.0 2.0 3.0 4.0 \n1 0 1 0 0 0\n");
	ASSERT_TRUE(window->Set_Project_Path(Path("SITE.GVF").c_str()));
	Send(LOAD_DATA);
	EXPECT_EQ(Count(), 1);

	// A file that cannot be written is reported, and the annotations stay unsaved.
	std::filesystem::create_directories(Path("SITE.gvn"));
	module->Set_Modified(1);
	Send(SAVE_DATA);
	EXPECT_TRUE(module->Is_Modified());
	// The save's one box names the project, the file and the system's reason (the module's
	// own words would say the file again).
	EXPECT_EQ(Take_Warnings(app),
		std::vector<std::string>{"The project " + Path("SITE.GVF") + " was not saved: " + Path("SITE.gvn") +
			": it is not a file. No file of the project was changed. The work is still marked unsaved."});
}

TEST_F(AnnotationMode, LayersOpensOneOverlayControl)
{
	Install_Annotation_Services();
	Enter();
	app->Click(module->Tool_Button(9)); // "Layers"
	app->Drain();
	ASSERT_STREQ(Front()->ClassName(), "OVERLAY_CONTROL_WINDOW");
	UIW_WINDOW *overlays = Front();
	app->Click(module->Tool_Button(9));
	app->Drain();
	int open = 0;
	for (UIW_WINDOW *shown : app->Windows())
		open += std::string(shown->ClassName()) == "OVERLAY_CONTROL_WINDOW";
	EXPECT_EQ(open, 1);
	EXPECT_EQ(Front(), overlays);
	EXPECT_EQ(static_cast<OVERLAY_CONTROL_WINDOW *>(overlays)->Order_Kind(), OVERLAY_ORDER_INPUT);
}
