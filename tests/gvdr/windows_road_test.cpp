// Windows a new user can see, read and leave, through the real main window, with a small
// window manager and without one: a box stays above the dialog that raised it, a tool
// window above the main window after a click in the map, and Mesh Dimensions refuses a
// bad extent or count with one box, keeps it as typed (in red), takes the corrected value,
// keeps the keys typed past a field it refuses and lets either field of a refused pair be
// mended.
#include "roadtest.h"

#include "tests/core/commaloc.h"

#include "boundaries/install.h"
#include "boundaries/well_edt.h"
#include "boundaries/well_ovr.h"
#include "core/gridsvc.h"
#include "grid/vexag.h"
#include "kit/ui_hlp.h"
#include "shell/mainevnt.h"
#include "widgets/helpbtn.h"

#include <algorithm>

namespace {

// Where a window lies in the X stacking order, bottom 0 (-1 when not shown).
int Level(UIW_WINDOW *window)
{
	std::vector<UIW_WINDOW *> order = KIT_TEST_APPLICATION::Stacking();
	auto found = std::find(order.begin(), order.end(), window);
	return found == order.end() ? -1 : static_cast<int>(found - order.begin());
}

// What a modal box saw when it showed: its level above its dialog, whom it is transient
// for, and whose widget had the keys.
struct BOX_SEEN
{
	std::string text;
	int above_opener = 0;
	UIW_WINDOW *transient_for = nullptr;
	std::string keys_in;
};

class WindowsRoad : public RoadTest, public ::testing::WithParamInterface<bool>
{
protected:
	void SetUp() override
	{
		RoadTest::SetUp();
		if (IsSkipped())
			return;
		UI_WINDOW_OBJECT::errorSystem = &errors;
		Install_Boundary_Services();
		if (GetParam())
		{
			if (KIT_TEST_WINDOW_MANAGER::Any_Running())
				GTEST_SKIP() << "another window manager holds the display";
			manager = std::make_unique<KIT_TEST_WINDOW_MANAGER>();
			if (!manager->Running())
				GTEST_SKIP() << "no window manager (evilwm) could be started";
			// Stacking and focus are read once the manager has done what it was given.
			KIT_TEST_WINDOW_MANAGER::Judge_On_First_Run();
		}
	}
	void TearDown() override
	{
		RoadTest::TearDown();
		UI_WINDOW_OBJECT::errorSystem = nullptr;
		manager.reset();
		for (int kind : {KIND_WELL, KIND_CONSTANT_HEAD, KIND_RIVER, KIND_GHB, KIND_DRAIN, KIND_WALL})
			Set_Module_Maker(kind, nullptr);
		Set_Well_Counter(nullptr);
		WELL_OVERLAY::Set_Settings_Maker(nullptr);
		Grid_Edit_Services().update_well_cells = nullptr;
	}
	// A field shows on the screen what a full repaint of its window would show: every part
	// of it repainted, not only what changed last.
	void Expect_Whole(UI_WINDOW_OBJECT *field, const char *step)
	{
		std::vector<GDI_COLOR> drawn = app->Drawn_Pixels(field);
		std::vector<GDI_COLOR> whole = app->Drawn_Pixels(field, 1);
		ASSERT_FALSE(whole.empty()) << step;
		size_t differ = 0;
		for (size_t i = 0; i < whole.size() && i < drawn.size(); ++i)
			differ += drawn[i] != whole[i];
		EXPECT_EQ(differ, 0u) << step << ": " << differ << " of " << whole.size() << " pixels not repainted";
	}
	// The pixels of a field drawn in the red of a refused text.
	int Red_Pixels(UI_WINDOW_OBJECT *field)
	{
		int red = 0;
		for (GDI_COLOR pixel : app->Drawn_Pixels(field, 1))
			red += ((pixel >> 16) & 0xFF) > 0xC0 && ((pixel >> 8) & 0xFF) < 0x40 && (pixel & 0xFF) < 0x40;
		return red;
	}
	// Every box shown is read, then answered with its OK.
	void Watch_Boxes()
	{
		app->Set_Responder([this](UIW_WINDOW *box) {
			BOX_SEEN seen;
			std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(box);
			seen.text = texts.size() > 1 ? texts[1] : "";
			seen.transient_for = KIT_TEST_APPLICATION::Transient_For(box);
			seen.above_opener = seen.transient_for && Level(box) > Level(seen.transient_for);
			UI_WINDOW_OBJECT *holder = KIT_TEST_APPLICATION::Focus_Holder();
			seen.keys_in = holder ? holder->Root()->ClassName() : "";
			boxes.push_back(seen);
			UI_EVENT answer(DLG_OK);
			answer.Set_Target(box);
			app->eventManager->Put(answer);
		});
	}
	std::unique_ptr<KIT_TEST_WINDOW_MANAGER> manager;
	UI_ERROR_SYSTEM errors;
	std::vector<BOX_SEEN> boxes;
};

TEST_P(WindowsRoad, MeshDimensionsRefusesWithOneBoxAboveItAndTakesTheCorrectedValue)
{
	Start();
	Watch_Boxes();
	Put(23000); // File > "&New"
	Choose_File(app, "loop");
	Press_In("UNIT_SELECTION_WINDOW", "&OK");
	Press_In("USE_MAP_COORDINATES_WINDOW", "&No");
	ASSERT_STREQ(Front()->ClassName(), "MESH_DIMENSIONS_WINDOW");
	MESH_DIMENSIONS_WINDOW *dialog = static_cast<MESH_DIMENSIONS_WINDOW *>(Front());
	EXPECT_EQ(KIT_TEST_APPLICATION::Transient_For(dialog), window);
	EXPECT_GT(Level(dialog), Level(window));

	// A count out of range: one box with the reason, and the field keeps what was typed,
	// drawn in red, with the keys; typed over, the value is taken and drawn as any other.
	INTEGER_FIELD *columns = dialog->Count_Field(MESH_DIMENSIONS_WINDOW::COLUMNS);
	Type_Into(columns, 10000);
	ASSERT_EQ(boxes.size(), 1u);
	EXPECT_EQ(boxes[0].text, "10000 is not valid. The number of columns must be between 2 and 500. ");
	EXPECT_EQ(KIT_TEST_APPLICATION::Focus_Holder(), columns);
	app->Key(KIT_KEY_END); // the selection goes: the text shows in its own colour
	app->Drain();
	EXPECT_EQ(columns->Visible_Text(), "10000");
	EXPECT_GT(Red_Pixels(columns), 20);
	app->Key(KIT_KEY_HOME);
	app->Key(KIT_KEY_END, KIT_STATE_SHIFT);
	app->Type("10");
	app->Key(KIT_KEY_TAB);
	app->Drain();
	EXPECT_EQ(boxes.size(), 1u);
	EXPECT_EQ(columns->Get_Value(), 10);
	EXPECT_EQ(Red_Pixels(columns), 0);

	// Minimum X 5, maximum X 0: one box each time, above the dialog and with the keys; the
	// refused text stays with the focus until it is typed over.
	REAL_FIELD *x_max = dialog->Extent_Field(MESH_DIMENSIONS_WINDOW::X_MAX);
	Type_Into(dialog->Extent_Field(MESH_DIMENSIONS_WINDOW::X_MIN), 5);
	Type_Into(x_max, 0);
	ASSERT_EQ(boxes.size(), 2u);
	EXPECT_EQ(boxes[1].text, "Maximum X must be greater than minimum X");
	EXPECT_STREQ(x_max->DataGet(), "0");
	EXPECT_EQ(KIT_TEST_APPLICATION::Focus_Holder(), x_max);
	app->Click(KIT_TEST_APPLICATION::Find_Text(dialog, "&OK"));
	app->Drain();
	ASSERT_EQ(boxes.size(), 3u);
	EXPECT_EQ(boxes[2].text, "Maximum X must be greater than minimum X");
	EXPECT_EQ(Front(), dialog);
	for (const BOX_SEEN &box : boxes)
	{
		EXPECT_EQ(box.transient_for, dialog) << box.text;
		EXPECT_TRUE(box.above_opener) << box.text;
		EXPECT_EQ(box.keys_in, "ZAF_MESSAGE_WINDOW") << box.text;
	}
	app->Focus(x_max);
	app->Type("100");
	app->Key(KIT_KEY_TAB);
	app->Drain();
	EXPECT_EQ(boxes.size(), 3u);
	int i = MESH_DIMENSIONS_WINDOW::ROWS;
	for (double value : {5.0, 0.0, 50.0, 2.0, 0.0, 20.0})
	{
		UI_WINDOW_OBJECT *field = dialog->Count_Field(i);
		Type_Into(field ? field : dialog->Extent_Field(i), value);
		++i;
	}
	Press_In("MESH_DIMENSIONS_WINDOW", "&OK");
	EXPECT_EQ(boxes.size(), 3u);
	MODEL_DOMAIN *domain = window->Model_Domain();
	ASSERT_NE(domain, nullptr);
	EXPECT_EQ(domain->Columns(), 10);
	EXPECT_EQ(domain->Rows(), 5);
	std::vector<double> lines(11);
	domain->Column_Lines(lines.data());
	EXPECT_DOUBLE_EQ(lines.front(), 5.0);
	EXPECT_DOUBLE_EQ(lines.back(), 100.0);

	// A tool window stays above the main window after a click in the map.
	Put(10400); // "&Input": grid mode
	Press("Exag.");
	ASSERT_STREQ(Front()->ClassName(), "VERTICAL_EXAGGERATION_WINDOW");
	UIW_WINDOW *tool = Front();
	EXPECT_GT(Level(tool), Level(window));
	app->Click(window->Drawing_Manager(), 4, 4);
	app->Drain();
	EXPECT_GT(Level(tool), Level(window));
	EXPECT_EQ(KIT_TEST_APPLICATION::Transient_For(tool), window);
	// Clicked into again, Esc leaves it.
	app->Click(static_cast<VERTICAL_EXAGGERATION_WINDOW *>(tool)->Field());
	app->Drain();
	app->Key(KIT_KEY_ESCAPE);
	app->Drain();
	EXPECT_FALSE(app->windowManager->Is_Shown(tool));
}

TEST_P(WindowsRoad, MeshDimensionsKeepsTheKeysTypedOnAndLetsEitherFieldOfARefusedPairBeMended)
{
	Start();
	Watch_Boxes();
	Put(23000); // File > "&New"
	Choose_File(app, "pair");
	Press_In("UNIT_SELECTION_WINDOW", "&OK");
	Press_In("USE_MAP_COORDINATES_WINDOW", "&No");
	ASSERT_STREQ(Front()->ClassName(), "MESH_DIMENSIONS_WINDOW");
	MESH_DIMENSIONS_WINDOW *dialog = static_cast<MESH_DIMENSIONS_WINDOW *>(Front());
	REAL_FIELD *x_min = dialog->Extent_Field(MESH_DIMENSIONS_WINDOW::X_MIN);
	REAL_FIELD *x_max = dialog->Extent_Field(MESH_DIMENSIONS_WINDOW::X_MAX);

	// A minimum that is not a number takes no box on the way: the keys typed on reach the
	// maximum. OK says why, with the keys back in the minimum.
	app->Focus(x_min);
	app->Drain();
	app->Type("1x0");
	app->Key(KIT_KEY_TAB);
	app->Type("0");
	app->Key(KIT_KEY_TAB);
	app->Drain();
	EXPECT_TRUE(boxes.empty());
	EXPECT_STREQ(x_min->DataGet(), "1x0");
	EXPECT_STREQ(x_max->DataGet(), "0");
	app->Click(KIT_TEST_APPLICATION::Find_Text(dialog, "&OK"));
	app->Drain();
	ASSERT_EQ(boxes.size(), 1u);
	EXPECT_EQ(boxes[0].text, "\"1x0\" is not a valid number.");
	EXPECT_EQ(KIT_TEST_APPLICATION::Focus_Holder(), x_min);
	EXPECT_EQ(Front(), dialog);

	// Minimum 5 against maximum 0: said when the maximum is left, and the focus goes on.
	app->Type("5");
	app->Key(KIT_KEY_TAB);
	app->Drain();
	EXPECT_EQ(KIT_TEST_APPLICATION::Focus_Holder(), x_max);
	app->Key(KIT_KEY_TAB);
	app->Drain();
	ASSERT_EQ(boxes.size(), 2u);
	EXPECT_EQ(boxes[1].text, "Maximum X must be greater than minimum X");
	EXPECT_NE(KIT_TEST_APPLICATION::Focus_Holder(), x_max);
	// The user goes back to the minimum and mends the pair there: no box on the way.
	Type_Into(x_min, -10);
	EXPECT_EQ(KIT_TEST_APPLICATION::Focus_Holder(), x_max);
	app->Key(KIT_KEY_TAB);
	app->Drain();
	EXPECT_EQ(boxes.size(), 2u) << boxes.back().text;
	for (const BOX_SEEN &box : boxes)
	{
		EXPECT_EQ(box.transient_for, dialog) << box.text;
		EXPECT_TRUE(box.above_opener) << box.text;
		EXPECT_EQ(box.keys_in, "ZAF_MESSAGE_WINDOW") << box.text;
	}
	for (int i : {MESH_DIMENSIONS_WINDOW::COLUMNS, MESH_DIMENSIONS_WINDOW::ROWS, MESH_DIMENSIONS_WINDOW::LAYERS})
		Type_Into(dialog->Count_Field(i), 4);
	for (int i : {MESH_DIMENSIONS_WINDOW::Y_MIN, MESH_DIMENSIONS_WINDOW::Z_MIN})
		Type_Into(dialog->Extent_Field(i), 0);
	for (int i : {MESH_DIMENSIONS_WINDOW::Y_MAX, MESH_DIMENSIONS_WINDOW::Z_MAX})
		Type_Into(dialog->Extent_Field(i), 40);
	Press_In("MESH_DIMENSIONS_WINDOW", "&OK");
	EXPECT_EQ(boxes.size(), 2u);
	MODEL_DOMAIN *domain = window->Model_Domain();
	ASSERT_NE(domain, nullptr);
	std::vector<double> lines(5);
	domain->Column_Lines(lines.data());
	EXPECT_DOUBLE_EQ(lines.front(), -10.0);
	EXPECT_DOUBLE_EQ(lines.back(), 0.0);
}

TEST_P(WindowsRoad, TheWellEditorShowsTheClickedPositionToAPixelAndRepaintsWhatIsTyped)
{
	Start();
	Make_Model("fields", {7, 0, 997, 3, 0, 311, 1, 0, 10});
	Put(10400); // "&Input"
	Put(10071); // "&Wells"
	if (std::string(Front()->ClassName()) == "SAVE_FILE_WINDOW")
		Press_In("SAVE_FILE_WINDOW", "&Yes");
	GRID_NAV_MODULE *wells = static_cast<GRID_NAV_MODULE *>(window->Slot(KIND_WELL));
	ASSERT_NE(wells, nullptr);
	Press("Add Well");
	Click_Map(wells, 471.23015873015873, 123.4);
	ASSERT_STREQ(Front()->ClassName(), "WELL_EDIT_WINDOW");
	WELL_EDIT_WINDOW *editor = static_cast<WELL_EDIT_WINDOW *>(Front());
	EXPECT_GT(Level(editor), Level(window));

	// A click is as precise as a pixel: the position shows the decimals a pixel tells
	// apart (here well under one), not the digits of the pixel's arithmetic.
	for (HELP_BIGNUM *field : {editor->X_Field(), editor->Y_Field()})
	{
		double position = field->Get_Value();
		std::string shown = Gv_Format("%.10g", position);
		size_t point = shown.find('.');
		EXPECT_LE(point == std::string::npos ? 0u : shown.size() - point - 1, 1u) << shown;
		EXPECT_NEAR(position, field == editor->X_Field() ? 471.23015873015873 : 123.4, 2.0);
		EXPECT_STREQ(field->DataGet(), shown.c_str());
		EXPECT_EQ(field->Visible_Text(), shown);
		// Given the keys, the field still shows where the number begins.
		app->Focus(field);
		app->Drain();
		EXPECT_EQ(field->Visible_Text(), shown);
	}

	// What is typed shows whole, while typing and once the field is left with Tab.
	HELP_STRING *name = editor->Name_Field();
	app->Focus(name);
	app->Drain();
	app->Type("North well");
	app->Drain();
	Expect_Whole(name, "typed");
	EXPECT_EQ(name->Visible_Text(), "North well");
	app->Key(KIT_KEY_TAB);
	app->Drain();
	Expect_Whole(name, "after Tab");
	EXPECT_EQ(name->Visible_Text(), "North well");
	Expect_Whole(editor->X_Field(), "the field tabbed from");

	// A number typed over the position shows as typed, its leading digits first.
	HELP_BIGNUM *x = editor->X_Field();
	app->Focus(x);
	app->Drain();
	app->Type("300.123456789");
	app->Key(KIT_KEY_TAB);
	app->Drain();
	Expect_Whole(x, "number typed");
	EXPECT_EQ(x->Visible_Text(), std::string(x->DataGet()));
	EXPECT_DOUBLE_EQ(x->Get_Value(), 300.123456789);
	Press_In("WELL_EDIT_WINDOW", "&Cancel");
}

// A user whose locale writes numbers with a decimal comma types one: the number is refused
// as before, and the box says which point to type; typed so, it is taken.
TEST_P(WindowsRoad, ADecimalCommaIsRefusedWithThePointToType)
{
	COMMA_LOCALE german;
	if (!german.Missing().empty())
		GTEST_SKIP() << german.Missing();
	Start();
	Watch_Boxes();
	MESH_DIMENSIONS_WINDOW *dialog = Open_Mesh_Dimensions("comma");
	ASSERT_NE(dialog, nullptr);
	REAL_FIELD *x_max = dialog->Extent_Field(MESH_DIMENSIONS_WINDOW::X_MAX);
	// Typed, left, and the values taken with OK: the refusal is said then.
	auto Type_Over = [&](const char *typed) {
		app->Focus(x_max);
		app->Drain();
		app->Key('a', KIT_STATE_CTRL);
		app->Type(typed);
		app->Key(KIT_KEY_TAB);
		app->Drain();
	};
	Type_Over("40,5");
	app->Click(KIT_TEST_APPLICATION::Find_Text(dialog, "&OK"));
	app->Drain();
	ASSERT_EQ(boxes.size(), 1u);
	EXPECT_EQ(boxes[0].text, "\"40,5\" is not a valid number. Numbers take a point as the decimal sign: 40.5");
	EXPECT_EQ(boxes[0].keys_in, "ZAF_MESSAGE_WINDOW");
	EXPECT_EQ(Front(), dialog);
	Type_Over("40.5");
	EXPECT_EQ(boxes.size(), 1u);
	EXPECT_EQ(x_max->Get_Value(), 40.5);
	Press_In("MESH_DIMENSIONS_WINDOW", "&Cancel");
}

// Keyboard only: a value that is no number, the last field left with Tab and OK pressed with
// Return. One box says why (not the same box twice), the keys go back to the field, and the
// value typed over it makes the model.
TEST_P(WindowsRoad, ReturnOnOkSaysARefusedValueOnce)
{
	Start();
	Watch_Boxes();
	MESH_DIMENSIONS_WINDOW *dialog = Open_Mesh_Dimensions("return");
	ASSERT_NE(dialog, nullptr);
	int i = 0;
	for (double value : {5.0, 0.0, 50.0, 2.0, 0.0, 20.0, 2.0, 0.0})
	{
		UI_WINDOW_OBJECT *field = dialog->Count_Field(i);
		Type_Into(field ? field : dialog->Extent_Field(i), value);
		++i;
	}
	REAL_FIELD *z_max = dialog->Extent_Field(MESH_DIMENSIONS_WINDOW::Z_MAX);
	app->Focus(z_max);
	app->Drain();
	app->Type("4x0");
	app->Key(KIT_KEY_TAB);
	app->Drain();
	ASSERT_EQ(KIT_TEST_APPLICATION::Focus_Holder(), KIT_TEST_APPLICATION::Find_Text(dialog, "&OK"));
	EXPECT_TRUE(boxes.empty());
	app->Key(KIT_KEY_ENTER);
	app->Drain();
	ASSERT_EQ(boxes.size(), 1u);
	EXPECT_EQ(boxes[0].text, "\"4x0\" is not a valid number.");
	EXPECT_EQ(Front(), dialog);
	EXPECT_EQ(KIT_TEST_APPLICATION::Focus_Holder(), z_max);
	app->Type("40");
	app->Key(KIT_KEY_ENTER);
	app->Drain();
	EXPECT_EQ(boxes.size(), 1u);
	MODEL_DOMAIN *domain = window->Model_Domain();
	ASSERT_NE(domain, nullptr);
	EXPECT_EQ(domain->Layers(), 2);
}

INSTANTIATE_TEST_SUITE_P(Managers, WindowsRoad, ::testing::Values(false, true),
	[](const ::testing::TestParamInfo<bool> &info) { return info.param ? "UnderAWindowManager" : "Bare"; });

} // namespace

namespace {

class CommandLineRoad : public RoadTest
{
};

TEST_F(CommandLineRoad, AProjectNamedThatIsNotThereIsSaid)
{
	std::string missing = Path("missing.gvf");
	Start(missing);
	EXPECT_EQ(window->Model_Domain(), nullptr);
	std::vector<std::string> warnings = Take_Warnings(app);
	ASSERT_EQ(warnings.size(), 1u);
	EXPECT_EQ(warnings[0], "File " + missing + " not found!");
}

TEST_F(CommandLineRoad, TheCloseBoxEndsTheProgramAsExitDoesWithEveryWindowStillWhole)
{
	Start();
	Make_Model("closing", {4, 0, 40, 3, 0, 30, 1, 0, 10});
	Put(10400); // grid mode, with a tool window open
	Press("Exag.");
	ASSERT_STREQ(Front()->ClassName(), "VERTICAL_EXAGGERATION_WINDOW");
	Close_Box(app, window);
	const std::vector<EVENT_TYPE> &answers = app->Answers();
	EXPECT_NE(std::find(answers.begin(), answers.end(), L_EXIT), answers.end());
	// The loop ends here; the kit takes the windows down afterwards, the main window last.
	EXPECT_TRUE(app->windowManager->Is_Shown(window));
	EXPECT_STREQ(Front()->ClassName(), "VERTICAL_EXAGGERATION_WINDOW");
}

} // namespace
