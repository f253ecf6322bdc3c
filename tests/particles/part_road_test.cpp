// Particles through the real main window: Input -> "P&articles", particles, a line and a
// circle placed with the pointer and their dialogs, the particle file saved and read again
// with the project, picking with Delete and Tracking, and Run -> Translate with MODPATH
// chosen writing the MODPATH main data file.
#include "tranfix.h"
#include "tests/shell/windowsteps.h"
#include "tests/widgets/dialogtest.h"

#include "boundaries/install.h"
#include "graphics/device.h"
#include "graphics/draw_man.h"
#include "grid/install.h"
#include "kit/kit_test.h"
#include "kit/uiw_list.h"
#include "kit/uiw_number.h"
#include "particles/install.h"
#include "particles/mp3opt.h"
#include "particles/part_mod.h"
#include "particles/part_win.h"
#include "particles/reltime.h"
#include "properties/install.h"
#include "shell/mainwin.h"
#include "shell/startup.h"
#include "translate/install.h"
#include "translate/mp_run.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"
#include "widgets/optgroup.h"

#include <cmath>
#include <cstdlib>

namespace fs = std::filesystem;

class ParticleRoad : public TranslateTest
{
protected:
	void SetUp() override
	{
		TranslateTest::SetUp();
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		folder = fs::weakly_canonical(folder);
		for (const auto &entry : fs::directory_iterator(GV_TEST_DATA "/runsite"))
			fs::copy_file(entry.path(), folder / entry.path().filename());
		home = fs::current_path();
		fs::current_path(folder);
		Install_Property_Services();
		Install_Boundary_Services();
		Install_Grid_Services();
		Install_Translate_Services();
		Install_Particle_Services();
		app.reset(new KIT_TEST_APPLICATION);
		app->Set_Dispatcher([this](const UI_EVENT &event) { return Main_Dispatch(app->windowManager, event); });
		app->Set_Responder([this](UIW_WINDOW *) { app->eventManager->Put(UI_EVENT(DLG_OK)); });
	}
	void TearDown() override
	{
		Close_Window();
		app.reset();
		Set_Module_Maker(KIND_PART, nullptr);
		MODPATH_Services() = MODPATH_SERVICES();
		if (!home.empty())
			fs::current_path(home);
		exit_code = 0;
		TranslateTest::TearDown();
	}
	// The main window on the project, as `gvdr site.gvf` opens it.
	void Open_Window()
	{
		arguments_text = {std::string(GV_BIN_DIR) + "/gvdr", Path("site.gvf")};
		arguments = {arguments_text[0].data(), arguments_text[1].data(), nullptr};
		window = new MAIN_WINDOW(0, 0, 80, 20, 2, arguments.data());
		app->windowManager->Add(window);
		app->Drain();
	}
	void Close_Window()
	{
		if (!app || !window)
			return;
		app->windowManager->Subtract(window);
		delete window;
		window = nullptr;
		app->Drain();
	}
	void Enter_Particles()
	{
		Choose_Menu(app.get(), window->Menu_Bar(), {"&Input"});
		Choose_Menu(app.get(), window->Menu_Bar(), {"P&articles"});
		// The grid module, modified by the navigation, asks whether to save.
		if (std::string(Front()->ClassName()) == "SAVE_FILE_WINDOW")
			Press("SAVE_FILE_WINDOW", "&Yes");
		ASSERT_EQ(window->Current_Mode(), 14) << Front()->ClassName() << " " << window->Current_Mode();
		module = dynamic_cast<PARTICLE_EDIT_MODULE *>(window->Slot(KIND_PART));
		ASSERT_NE(module, nullptr);
		module->Zoom_Full();
		window->Redraw();
		app->Drain();
	}
	void Put(EVENT_TYPE type)
	{
		app->eventManager->Put(UI_EVENT(type));
		app->Drain();
	}
	UIW_WINDOW *Front() { return app->windowManager->First(); }
	// The shown window of a class (clicks on the map bring the main window to the front).
	UIW_WINDOW *Dialog(const char *class_name)
	{
		for (UI_WINDOW_OBJECT *object = app->windowManager->First(); object; object = object->Next())
			if (std::string(object->ClassName()) == class_name)
				return static_cast<UIW_WINDOW *>(object);
		return nullptr;
	}
	void Click(UI_WINDOW_OBJECT *object)
	{
		ASSERT_NE(object, nullptr);
		app->Click(object);
		app->Drain();
	}
	void Press(const char *class_name, const char *button)
	{
		UIW_WINDOW *dialog = Dialog(class_name);
		ASSERT_NE(dialog, nullptr) << class_name;
		Click(KIT_TEST_APPLICATION::Find_Text(dialog, button));
	}
	void Tool(int i) { Click(module->Button(i)); }
	// Types the text into a dialog's field and leaves it with the tab key.
	void Type_Into(UI_WINDOW_OBJECT *field, const char *text)
	{
		app->Focus(field);
		app->Drain();
		app->Type(text);
		app->Key(KIT_KEY_TAB);
		app->Drain();
	}
	// A click on the model view at a world point of the view shown.
	void Click_At(double x, double y, int button = 1)
	{
		DEVICE *device = module->Output_Device();
		app->Click(window->Drawing_Manager(), static_cast<int>(std::lround(device->Map_X(x))),
			static_cast<int>(std::lround(device->Map_Y(y))), button);
		app->Drain();
	}
	std::vector<PARTICLE *> Objects()
	{
		std::vector<PARTICLE *> objects;
		for (PARTICLE *object = module->Overlay()->First(); object; object = module->Overlay()->Next())
			objects.push_back(object);
		return objects;
	}
	// The particle file's lines with the coordinates of the clicks rounded to tenths.
	std::vector<std::string> Particle_File()
	{
		std::vector<std::string> lines;
		for (const std::string &line : Lines(Read(Path("site.gva"))))
		{
			if (line.find('.') == std::string::npos)
			{
				lines.push_back(line);
				continue;
			}
			std::istringstream fields(line);
			std::string rounded;
			for (double value; fields >> value;)
				rounded += (rounded.empty() ? "" : " ") + Gv_Format("%.1f", std::round(value * 10.0) / 10.0 + 0.0);
			lines.push_back(rounded);
		}
		return lines;
	}

	std::unique_ptr<KIT_TEST_APPLICATION> app;
	MAIN_WINDOW *window = nullptr;
	PARTICLE_EDIT_MODULE *module = nullptr;
	std::vector<std::string> arguments_text;
	std::vector<char *> arguments;
	fs::path home;
};

TEST_F(ParticleRoad, ParticlesALineAndACircleArePlacedSavedAndReadBack)
{
	Open_Window();
	ASSERT_NO_FATAL_FAILURE(Enter_Particles());
	EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(), "Particle edit module");
	for (const char *tool : {"Add Particle", "Add Line", "Add Circle", "Delete", "Tracking", "Copy", "Release time"})
		EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(window, tool), nullptr) << tool;
	DRAWING_LAYER *layer = window->Drawing_Manager()->Get_Layer("Particle Overlay");
	ASSERT_EQ(layer, module->Overlay());
	EXPECT_TRUE(layer->Visible());

	// Two particles, made backward in the dialog, then a third backward one; OK keeps them.
	Tool(0);
	ASSERT_NE(Dialog("SINGLE_PARTICLE_WINDOW"), nullptr);
	Click_At(5.0, 5.0);
	Click_At(15.0, 15.0);
	Click_At(25.0, 5.0); // beside the grid: nothing
	ASSERT_EQ(Objects().size(), 2u);
	EXPECT_EQ(Objects()[0]->Colour(), 2);
	Press("SINGLE_PARTICLE_WINDOW", "Backward");
	EXPECT_EQ(Objects()[0]->Get_Direction(), 0);
	EXPECT_EQ(Objects()[1]->Colour(), 4);
	Click_At(5.0, 15.0);
	Press("SINGLE_PARTICLE_WINDOW", "&OK");
	EXPECT_EQ(Dialog("SINGLE_PARTICLE_WINDOW"), nullptr);
	ASSERT_EQ(Objects().size(), 3u);
	EXPECT_EQ(Objects()[2]->Get_Direction(), 0);
	EXPECT_EQ(Objects()[2]->Z(), 9.0); // the middle of the top layer, 6 to 12
	EXPECT_EQ(module->Tool(), 0);

	// Particles added and cancelled go again.
	Tool(0);
	Click_At(15.0, 5.0);
	EXPECT_EQ(Objects().size(), 4u);
	Press("SINGLE_PARTICLE_WINDOW", "&Cancel");
	EXPECT_EQ(Objects().size(), 3u);

	// A line: a first click beside the grid waits on; two clicks make it, with 10 particles
	// until the dialog says 3.
	Tool(1);
	Click_At(25.0, 5.0);
	EXPECT_EQ(module->Tool_State(), PARTICLE_EDIT_MODULE::LINE_FIRST);
	Click_At(2.0, 5.0);
	EXPECT_EQ(module->Tool_State(), PARTICLE_EDIT_MODULE::LINE_SECOND);
	Click_At(18.0, 5.0);
	ASSERT_NE(Dialog("LINE_PARTICLE_WINDOW"), nullptr);
	ASSERT_EQ(Objects().size(), 4u);
	EXPECT_EQ(Objects()[3]->Get_Count(), 10);
	// While the dialog is open, clicks add nothing.
	Click_At(5.0, 15.0);
	Click_At(15.0, 15.0);
	EXPECT_EQ(Objects().size(), 4u);
	// A count out of 2..100 stays in its field as typed, marked, the line keeping its count;
	// OK says why in the field's words and keeps the dialog. The count typed over it is taken.
	ERROR_BOX errors;
	auto *line_dialog = static_cast<LINE_PARTICLE_WINDOW *>(Dialog("LINE_PARTICLE_WINDOW"));
	for (const std::string typed : {"1", "250"})
	{
		Type_Into(line_dialog->Count_Field(), typed.c_str());
		EXPECT_EQ(line_dialog->Count_Field()->DataGet(), typed);
		EXPECT_TRUE(line_dialog->Count_Field()->Refused());
		EXPECT_EQ(Objects()[3]->Get_Count(), 10);
		const size_t said = app->Modal_Texts().size();
		Press("LINE_PARTICLE_WINDOW", "&OK");
		EXPECT_EQ(Dialog("LINE_PARTICLE_WINDOW"), line_dialog);
		ASSERT_EQ(app->Modal_Texts().size(), said + 1) << typed;
		EXPECT_NE(app->Modal_Texts().back().find("The value " + typed + " is out of range. Valid range: 2..100"),
		          std::string::npos)
			<< app->Modal_Texts().back();
		EXPECT_EQ(line_dialog->Count_Field()->DataGet(), typed);
	}
	Type_Into(line_dialog->Count_Field(), "3");
	EXPECT_EQ(Objects()[3]->Get_Count(), 3);
	EXPECT_FALSE(line_dialog->Count_Field()->Refused());
	Press("LINE_PARTICLE_WINDOW", "&OK");
	EXPECT_EQ(Dialog("LINE_PARTICLE_WINDOW"), nullptr);

	// A circle round the first cell's middle through a point 3 to its right: backward, 10
	// particles.
	Tool(2);
	Click_At(5.0, 5.0);
	Click_At(8.0, 5.0);
	ASSERT_NE(Dialog("CIRCLE_PARTICLE_WINDOW"), nullptr);
	ASSERT_EQ(Objects().size(), 5u);
	auto *circle = dynamic_cast<PARTICLE_CIRCLE *>(Objects()[4]);
	ASSERT_NE(circle, nullptr);
	EXPECT_NEAR(circle->Radius(), 3.0, 0.1);
	EXPECT_EQ(circle->Get_Direction(), 0);
	EXPECT_EQ(circle->Get_Count(), 10);
	// A radius that is not positive stays as typed, marked, the circle keeping its radius: 0,
	// which the field's range text holds, is refused with the reason at once; OK refuses
	// either. The radius typed over it is taken.
	auto *circle_dialog = static_cast<CIRCLE_PARTICLE_WINDOW *>(Dialog("CIRCLE_PARTICLE_WINDOW"));
	const double drawn = circle->Radius();
	const struct
	{
		std::string typed, said;
	} refused[] = {{"-4", "The value -4 is out of range. Valid range: 0..1e+7"},
		{"0", "Value should be greater than 0 and at most 1e+7."}};
	for (const auto &c : refused)
	{
		const size_t said = app->Modal_Texts().size();
		Type_Into(circle_dialog->Radius_Field(), c.typed.c_str());
		EXPECT_EQ(circle_dialog->Radius_Field()->DataGet(), c.typed);
		EXPECT_TRUE(circle_dialog->Radius_Field()->Refused()) << c.typed;
		EXPECT_EQ(circle->Radius(), drawn);
		Press("CIRCLE_PARTICLE_WINDOW", "&OK");
		EXPECT_EQ(Dialog("CIRCLE_PARTICLE_WINDOW"), circle_dialog);
		ASSERT_GT(app->Modal_Texts().size(), said) << c.typed;
		EXPECT_NE(app->Modal_Texts().back().find(c.said), std::string::npos) << app->Modal_Texts().back();
		EXPECT_EQ(circle_dialog->Radius_Field()->DataGet(), c.typed);
	}
	Type_Into(circle_dialog->Radius_Field(), "3");
	EXPECT_EQ(circle->Radius(), 3.0);
	Press("CIRCLE_PARTICLE_WINDOW", "&OK");
	EXPECT_EQ(Dialog("CIRCLE_PARTICLE_WINDOW"), nullptr);

	Choose_Menu(app.get(), window->Menu_Bar(), {"&File", "&Save"});
	const std::vector<std::string> saved = {"0", "1", "0", "5.0 5.0 9.0 0.0", "0", "1", "0", "15.0 15.0 9.0 0.0", "0",
		"1", "0", "5.0 15.0 9.0 0.0", "1", "3", "1", "2.0 5.0 9.0 0.0", "18.0 5.0 9.0 0.0", "2", "10", "0",
		"5.0 5.0 9.0 0.0", "3", "0"};
	EXPECT_EQ(Particle_File(), saved);
	EXPECT_EQ(module->Is_Modified(), 0);

	// The project opened again reads them back.
	std::string text = Read(Path("site.gva"));
	Close_Window();
	Open_Window();
	ASSERT_NO_FATAL_FAILURE(Enter_Particles());
	EXPECT_EQ(Objects().size(), 5u);
	Choose_Menu(app.get(), window->Menu_Bar(), {"&File", "&Save"});
	EXPECT_EQ(Read(Path("site.gva")), text);
}

// The radius a new circle's dialog offers is the one the circle keeps, in digits the field
// shows whole (a field scrolled to the end of a long number showed only its last digits, a
// value the user never set); the dialog after a cancelled one opens with the same defaults.
TEST_F(ParticleRoad, ACircleDialogOffersTheCirclesRadiusWhole)
{
	Open_Window();
	ASSERT_NO_FATAL_FAILURE(Enter_Particles());
	for (const char *answer : {"&Cancel", "&OK"})
	{
		Tool(2);
		Click_At(5.0, 5.0);
		Click_At(11.3, 7.7);
		auto *dialog = static_cast<CIRCLE_PARTICLE_WINDOW *>(Dialog("CIRCLE_PARTICLE_WINDOW"));
		ASSERT_NE(dialog, nullptr) << answer;
		auto *circle = dynamic_cast<PARTICLE_CIRCLE *>(module->Current_Object());
		ASSERT_NE(circle, nullptr);
		std::string shown = dialog->Radius_Field()->DataGet();
		EXPECT_LE(shown.size(), 10u) << shown;
		EXPECT_EQ(shown, Gv_Format("%.6g", circle->Radius()));
		EXPECT_NEAR(circle->Radius(), std::hypot(6.3, 2.7), 0.2);
		EXPECT_EQ(dialog->Radius_Field()->Get_Value(), circle->Radius());
		EXPECT_STREQ(dialog->Count_Field()->DataGet(), "10");
		EXPECT_EQ(circle->Get_Count(), 10);
		EXPECT_EQ(circle->Get_Direction(), PARTICLE::BACKWARD);
		Press("CIRCLE_PARTICLE_WINDOW", answer);
	}
	ASSERT_EQ(Objects().size(), 1u);
	Choose_Menu(app.get(), window->Menu_Bar(), {"&File", "&Save"});
	std::vector<std::string> lines = Lines(Read(Path("site.gva")));
	ASSERT_EQ(lines.size(), 6u);
	EXPECT_EQ(lines[4], Gv_Exact_Text(static_cast<PARTICLE_CIRCLE *>(Objects()[0])->Radius()));
}

TEST_F(ParticleRoad, DeleteAndTrackingPickTheParticlesClicked)
{
	Write(Path("site.gva"), "0\n1\n1\n5.0 5.0 9.0 0.0\n0\n1\n0\n15.0 15.0 9.0 0.0\n0\n1\n1\n15.0 5.0 9.0 0.0\n");
	Open_Window();
	ASSERT_NO_FATAL_FAILURE(Enter_Particles());
	ASSERT_EQ(Objects().size(), 3u);
	PARTICLE *first = Objects()[0], *second = Objects()[1], *third = Objects()[2];

	// Tracking: a left click makes forward, a right one backward, at once.
	Tool(4);
	EXPECT_EQ(app->windowManager->Count(), 1);
	Click_At(15.0, 15.0);
	EXPECT_EQ(second->Get_Direction(), 1);
	Click_At(5.0, 5.0, 3);
	EXPECT_EQ(first->Get_Direction(), 0);
	EXPECT_EQ(first->Colour(), 4);

	// Delete: picked once however often clicked, a right click gives one back, OK deletes.
	Tool(3);
	ASSERT_NE(Dialog("DELETE_PARTICLE_WINDOW"), nullptr);
	Click_At(5.0, 5.0);
	Click_At(5.0, 5.0);
	Click_At(15.0, 5.0);
	EXPECT_EQ(module->Selection().Count(), 2);
	EXPECT_EQ(first->Colour(), 1);
	Click_At(15.0, 5.0, 3);
	EXPECT_EQ(module->Selection().Count(), 1);
	EXPECT_EQ(third->Colour(), 2);
	Press("DELETE_PARTICLE_WINDOW", "&OK");
	EXPECT_EQ(Objects(), (std::vector<PARTICLE *>{second, third}));
	EXPECT_EQ(module->Selection().Count(), 0);
}

TEST_F(ParticleRoad, CopyPutsThePickedParticlesIntoTheLayersChosen)
{
	Write(Path("site.gva"), "0\n1\n1\n5.0 5.0 9.0 2.5\n2\n4\n1\n15.0 15.0 9.0 0.0\n2.0\n1\n");
	Open_Window();
	ASSERT_NO_FATAL_FAILURE(Enter_Particles());
	Tool(5);
	auto *dialog = dynamic_cast<COPY_PARTICLE_WINDOW *>(Dialog("COPY_PARTICLE_WINDOW"));
	ASSERT_NE(dialog, nullptr);
	// The top layer is shown: the list offers the other one.
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(dialog->Slice_List()), (std::vector<std::string>{"Layer 2"}));
	Click_At(5.0, 5.0);
	// A circle placed in a row section cannot be picked in plan.
	Click_At(17.0, 15.0);
	EXPECT_EQ(module->Selection().Count(), 1);
	UIW_VT_LIST *list = dialog->Slice_List();
	app->Click(list, 10, list->Item_Top(0) + list->Item_Height(0) / 2);
	app->Drain();
	Press("COPY_PARTICLE_WINDOW", "&OK");
	std::vector<PARTICLE *> objects = Objects();
	ASSERT_EQ(objects.size(), 3u);
	EXPECT_EQ(objects[2]->Kind(), PARTICLE::SINGLE);
	EXPECT_EQ(objects[2]->X(), 5.0);
	EXPECT_EQ(objects[2]->Z(), 3.0); // the middle of the bottom layer, 0 to 6
	EXPECT_EQ(objects[2]->Release_Time(), 2.5);
	EXPECT_EQ(objects[0]->Colour(), 2);
}

TEST_F(ParticleRoad, ADamagedParticleFileIsKeptAsideAndSaidSo)
{
	Write(Path("site.gva"), "0\n1\n5\n5.0 5.0 9.0 0.0\n");
	Open_Window();
	EXPECT_EQ(Take_Warnings(app.get()),
		(std::vector<std::string>{"The particle file " + Path("site.gva") +
			" was not read: line 3: the direction 5 is neither 1 (forward) nor 0 (backward). Saving keeps it as " +
			Path("site.gva") + ".bak."}));
	ASSERT_NO_FATAL_FAILURE(Enter_Particles());
	EXPECT_TRUE(Objects().empty());
	Choose_Menu(app.get(), window->Menu_Bar(), {"&File", "&Save"});
	EXPECT_EQ(Read(Path("site.gva.bak")), "0\n1\n5\n5.0 5.0 9.0 0.0\n");
	EXPECT_EQ(Read(Path("site.gva")), "");
}

TEST_F(ParticleRoad, TranslatingWithMODPATHWritesTheMainDataFileAndTheStarts)
{
	Write(Path("site.gva"), "0\n1\n1\n5.0 5.0 9.0 0.0\n");
	Open_Window();
	Put(10420); // "&Run"
	Press("RUN_TYPE_DIALOG", "Steady State");
	Press("RUN_TYPE_DIALOG", "&OK");
	Put(10161); // "&Translate"
	Press("SELECT_MODEL_WINDOW", "Translate MODFLOW");
	Press("SELECT_MODEL_WINDOW", "Translate MODPATH");
	Press("SELECT_MODEL_WINDOW", "&OK");
	EXPECT_TRUE(Take_Warnings(app.get()).empty());
	std::vector<std::string> lines = Lines(Read(Path("site.MPT")));
	ASSERT_GE(lines.size(), 4u);
	EXPECT_EQ(lines[0],
		"         2         2         2         0         1         0         0 1e+030 -1e+030         0");
	EXPECT_EQ(lines[1], "");
	EXPECT_EQ(lines[3], "         0 1.00e+001(10G11.4)                    0 cell column delta");
	// The answers ask MODPATH for pathlines.
	EXPECT_NE(Read(Path("forward.pth")).find("@RESPONSE:\nn\n@RESPONSE:\n           2\n@RESPONSE:\nn\n"),
		std::string::npos)
		<< Read(Path("forward.pth"));
	EXPECT_EQ(Read(Path("forward.in")),
		"         1          2          1     0.500      0.500      0.500          0          0          0      0.000\n");
}

TEST_F(ParticleRoad, TheDischargeOptionsAreKeptInTheMODPATHSettingsFile)
{
	// 5.7 percent shows as 5.
	Write(Path("site.mps"), "[General]\n\n[Sinks]\nHow=3\nDischarge percent=0.057\n\n");
	Open_Window();
	Put(10420); // "&Run"
	Press("RUN_TYPE_DIALOG", "Steady State");
	Press("RUN_TYPE_DIALOG", "&OK");
	Choose_Menu(app.get(), window->Menu_Bar(), {"&Pathlines", "&Discharge Options"});
	auto *dialog = dynamic_cast<DISCHARGE_OPTIONS_WINDOW *>(Dialog("DISCHARGE_OPTIONS_WINDOW"));
	ASSERT_NE(dialog, nullptr);
	EXPECT_EQ(dialog->Group()->Get_Selection(), 3);
	EXPECT_EQ(dialog->Percent_Field()->Get_Value(), 5);
	EXPECT_FALSE(dialog->Percent_Field()->woFlags & WOF_NON_SELECTABLE);
	// The second option: no percentage.
	UI_WINDOW_OBJECT *second = nullptr;
	int buttons = 0;
	for (UI_WINDOW_OBJECT *child = dialog->Group()->First(); child; child = child->Next())
		if (std::string(child->ClassName()) == "HELP_BUTTON" && ++buttons == 2)
			second = child;
	Click(second);
	EXPECT_EQ(dialog->Group()->Get_Selection(), 2);
	EXPECT_TRUE(dialog->Percent_Field()->woFlags & WOF_NON_SELECTABLE);
	Press("DISCHARGE_OPTIONS_WINDOW", "&OK");
	EXPECT_EQ(Dialog("DISCHARGE_OPTIONS_WINDOW"), nullptr);

	// Leaving the run section writes the settings file.
	Choose_Menu(app.get(), window->Menu_Bar(), {"&File", "&Main Menu"});
	std::string settings = Read(Path("site.mps"));
	EXPECT_NE(settings.find("[Sinks]\nHow=2\nDischarge percent=0.05\n"), std::string::npos) << settings;
	EXPECT_NE(settings.find("[Flow terms]\nFile type=1\nName=site.cbf\n"), std::string::npos) << settings;
	EXPECT_NE(settings.find("Forward name=forward.in\n"), std::string::npos) << settings;

	// Entered again, the run reads it back.
	Put(10420);
	if (Dialog("RUN_TYPE_DIALOG"))
		Press("RUN_TYPE_DIALOG", "&OK");
	Choose_Menu(app.get(), window->Menu_Bar(), {"&Pathlines", "&Discharge Options"});
	dialog = dynamic_cast<DISCHARGE_OPTIONS_WINDOW *>(Dialog("DISCHARGE_OPTIONS_WINDOW"));
	ASSERT_NE(dialog, nullptr);
	EXPECT_EQ(dialog->Group()->Get_Selection(), 2);
	Press("DISCHARGE_OPTIONS_WINDOW", "&Cancel");
}

TEST_F(ParticleRoad, ReleaseTimeGivesEveryForwardParticleOneTimeAndSavesIt)
{
	// Two forward particles released at 30 and a backward one, whose time stays 0.
	Write(Path("site.gva"), "0\n1\n1\n5.0 5.0 9.0 30.0\n0\n1\n1\n15.0 15.0 9.0 30.0\n0\n1\n0\n15.0 5.0 9.0 30.0\n");
	Open_Window();
	ASSERT_NO_FATAL_FAILURE(Enter_Particles());
	Tool(6);
	auto *dialog = dynamic_cast<PARTICLE_RELEASE_WINDOW *>(Dialog("PARTICLE_RELEASE_WINDOW"));
	ASSERT_NE(dialog, nullptr);
	EXPECT_EQ(Dialog("WARNING_WINDOW"), nullptr);
	EXPECT_EQ(dialog->Options()->Get_Selection(), 1);
	EXPECT_EQ(dialog->Release_Field()->Get_Value(), 30.0);
	EXPECT_STREQ(dialog->Hint()->DataGet(), "");
	EXPECT_EQ(module->Tool(), PARTICLE_RELEASE_WINDOW::RELEASE_ALL);

	Type_Into(dialog->Release_Field(), "45");
	Press("PARTICLE_RELEASE_WINDOW", "&OK");
	EXPECT_EQ(Dialog("PARTICLE_RELEASE_WINDOW"), nullptr);
	EXPECT_EQ(window->Current_Mode(), 14);
	std::vector<PARTICLE *> objects = Objects();
	ASSERT_EQ(objects.size(), 3u);
	EXPECT_EQ(objects[0]->Release_Time(), 45.0);
	EXPECT_EQ(objects[1]->Release_Time(), 45.0);
	EXPECT_EQ(objects[2]->Release_Time(), 0.0);
	EXPECT_EQ(Particle_File(), (std::vector<std::string>{"0", "1", "1", "5 5 9 45", "0", "1", "1",
								   "15 15 9 45", "0", "1", "0", "15 5 9 0"}));
}

TEST_F(ParticleRoad, ReleaseTimeAssignsATimeToTheParticlesPicked)
{
	Write(Path("site.gva"), "0\n1\n1\n5.0 5.0 9.0 30.0\n0\n1\n1\n15.0 15.0 9.0 10.0\n0\n1\n0\n15.0 5.0 9.0 0.0\n");
	Open_Window();
	ASSERT_NO_FATAL_FAILURE(Enter_Particles());
	Tool(6);
	auto *dialog = dynamic_cast<PARTICLE_RELEASE_WINDOW *>(Dialog("PARTICLE_RELEASE_WINDOW"));
	ASSERT_NE(dialog, nullptr);
	EXPECT_EQ(dialog->Options()->Get_Selection(), 2);
	EXPECT_STREQ(dialog->Hint()->DataGet(), " Click on particle(s) to select");
	EXPECT_EQ(module->Tool(), PARTICLE_RELEASE_WINDOW::RELEASE_PICKED);

	// A picked particle shows its time; a backward one cannot be picked.
	Click_At(15.0, 15.0);
	EXPECT_EQ(dialog->Release_Field()->Get_Value(), 10.0);
	Click_At(15.0, 5.0);
	Click_At(5.0, 5.0);
	EXPECT_EQ(module->Selection().Count(), 2);
	EXPECT_EQ(dialog->Release_Field()->Get_Value(), 30.0);
	Type_Into(dialog->Release_Field(), "45");
	Press("PARTICLE_RELEASE_WINDOW", "&Assign");
	ASSERT_NE(Dialog("PARTICLE_RELEASE_WINDOW"), nullptr);
	std::vector<PARTICLE *> objects = Objects();
	EXPECT_EQ(objects[0]->Release_Time(), 45.0);
	EXPECT_EQ(objects[1]->Release_Time(), 45.0);
	EXPECT_EQ(objects[2]->Release_Time(), 0.0);

	// The unit button shows the time in the next unit, and back round to the model's.
	int model_unit = dialog->Model_Unit();
	for (int i = 0; i < MP3_OPTION_WINDOW::TIME_UNITS; ++i)
		Click(dialog->Unit_Button());
	EXPECT_EQ(dialog->Display_Unit(), model_unit);
	EXPECT_NEAR(dialog->Release_Field()->Get_Value(), 45.0, 1e-6);

	Press("PARTICLE_RELEASE_WINDOW", "&Cancel");
	EXPECT_EQ(Dialog("PARTICLE_RELEASE_WINDOW"), nullptr);
	EXPECT_EQ(window->Current_Mode(), 14);
	EXPECT_EQ(objects[0]->Release_Time(), 45.0);
	// The times assigned before the cancel are still to be saved.
	EXPECT_EQ(module->Is_Modified(), 1);
}

TEST_F(ParticleRoad, TheReferenceTimeIsEnteredAsPeriodStepAndRelativeTime)
{
	Open_Window();
	ASSERT_NO_FATAL_FAILURE(Enter_Particles());
	DLLIST<STRESS_PERIOD> periods;
	periods.Add(New_Stress_Period(0.0, 10.0, 1, 1.0));
	periods.Add(New_Stress_Period(10.0, 20.0, 1, 1.0));
	MODPATH_SETTINGS settings;
	settings.reference_time = 5.0;
	settings.tc_factor = 3.0;
	auto *dialog = new REFERENCE_TIME_WINDOW(module, &settings, &periods);
	app->windowManager->Add(dialog);
	app->Drain();
	EXPECT_EQ(dialog->Period_Field()->Get_Value(), 1);
	EXPECT_EQ(dialog->Step_Field()->Get_Value(), 1);
	EXPECT_DOUBLE_EQ(dialog->Relative_Field()->Get_Value(), 0.5);
	EXPECT_DOUBLE_EQ(dialog->Absolute_Field()->Get_Value(), 5.0);
	EXPECT_EQ(dialog->Format()->Get_Selection(), 2); // the form the settings hold
	// Period 2 at three quarters of its step is 17.5; period 3 does not exist.
	Type_Into(dialog->Period_Field(), "2");
	Type_Into(dialog->Relative_Field(), "0.75");
	EXPECT_DOUBLE_EQ(dialog->Absolute_Field()->Get_Value(), 17.5);
	Type_Into(dialog->Period_Field(), "3");
	EXPECT_DOUBLE_EQ(dialog->Absolute_Field()->Get_Value(), 17.5);
	Press("REFERENCE_TIME_WINDOW", "&OK");
	EXPECT_EQ(Dialog("REFERENCE_TIME_WINDOW"), nullptr);
	EXPECT_DOUBLE_EQ(settings.reference_time, 17.5);
	EXPECT_EQ(settings.tc_factor, 1.0);
}

TEST_F(ParticleRoad, TheRunMenuSetsTheReferenceTimeOfATransientRun)
{
	Open_Window();
	Put(10420); // "&Run"
	Press("RUN_TYPE_DIALOG", "Transient");
	Press("RUN_TYPE_DIALOG", "&OK");
	Choose_Menu(app.get(), window->Menu_Bar(), {"&Pathlines", "&Reference time"});
	auto *dialog = dynamic_cast<REFERENCE_TIME_WINDOW *>(Dialog("REFERENCE_TIME_WINDOW"));
	ASSERT_NE(dialog, nullptr);
	Type_Into(dialog->Absolute_Field(), "2.5");
	Press("REFERENCE_TIME_WINDOW", "&OK");
	EXPECT_EQ(Dialog("REFERENCE_TIME_WINDOW"), nullptr);
	// Leaving the run section writes the settings file with the new time.
	Choose_Menu(app.get(), window->Menu_Bar(), {"&File", "&Main Menu"});
	std::string settings = Read(Path("site.mps"));
	EXPECT_NE(settings.find("2.5"), std::string::npos) << settings;
}
