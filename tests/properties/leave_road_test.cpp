// Conductivity windows a user can leave and trust, through the real main window: Default
// Property Values takes a corrected Kx after a refused one and can be left with Esc, and
// single cells given a new property keep it through a save and reopening, while cells picked
// and then cancelled show and keep their own property.
#include "roadfix.h"

#include "core/cell.h"
#include "kit/ui_hlp.h"
#include "properties/install.h"
#include "properties/kprp_dlg.h"
#include "properties/kprp_mod.h"
#include "properties/kprp_win.h"
#include "shell/prop_mod.h"

#include <algorithm>
#include <functional>

namespace {

class LeaveRoadTest : public ProjectRoadTest
{
protected:
	void SetUp() override
	{
		ProjectRoadTest::SetUp();
		if (IsSkipped())
			return;
		UI_WINDOW_OBJECT::errorSystem = &errors;
		app->Answer_Modal(DLG_OK);
	}
	void TearDown() override
	{
		UI_WINDOW_OBJECT::errorSystem = nullptr;
		ProjectRoadTest::TearDown();
	}
	void Enter_Conductivity_Mode()
	{
		Choose({"&Input"});
		Choose({"&Properties", "&Conductivity"});
		ASSERT_EQ(window->Current_Mode(), 3);
		auto *group = dynamic_cast<PROPERTY_MODULE *>(window->Slot(KIND_PROP));
		ASSERT_NE(group, nullptr);
		editor = dynamic_cast<ZONE_EDIT_MODULE *>(group->Edit_Module(3));
		ASSERT_NE(editor, nullptr);
		module = editor;
		module->Zoom_Full();
		Redraw();
	}
	// Types into a field and leaves it with the tab key.
	void Type(UI_WINDOW_OBJECT *field, const char *text)
	{
		app->Focus(field);
		app->Drain();
		app->Type(text);
		app->Key(KIT_KEY_TAB);
		app->Drain();
	}
	void Give_Defaults(DEFAULT_PROPERTY_VALUES_WINDOW *defaults)
	{
		const char *values[] = {"1e-4", nullptr, "1e-5", "1e-5", "0.2", "0.25"};
		for (int i = 0; i < 6; ++i)
			if (values[i])
				Type(defaults->Field(i), values[i]);
		Press(KIT_TEST_APPLICATION::Find_Text(defaults, "&OK"));
	}
	// The new property's Kx and Kz, then OK.
	void Give_New_Property(ASSIGN_K_PROPERTY_WINDOW *assign)
	{
		Type(assign->Value_Field(0), "3e-4");
		Type(assign->Value_Field(2), "3e-5");
		Press(KIT_TEST_APPLICATION::Find_Text(assign, "&OK"));
		ASSERT_EQ(Front(), window);
	}
	GDI_COLOR Cell_Colour(double x, double y) { return app->Pixel(Map(), Device_X(x), Device_Y(y)); }

	UI_ERROR_SYSTEM errors;
	ZONE_EDIT_MODULE *editor = nullptr;
};

TEST_F(LeaveRoadTest, DefaultPropertyValuesTakesACorrectedKxAndEscLeavesWithoutValues)
{
	// Esc leaves the question with nothing added.
	Open_Project();
	Enter_Conductivity_Mode();
	auto *defaults = dynamic_cast<DEFAULT_PROPERTY_VALUES_WINDOW *>(Front());
	ASSERT_NE(defaults, nullptr);
	EXPECT_EQ(KIT_TEST_APPLICATION::Transient_For(defaults), window);
	// Wide enough for the window manager to show the whole title beside its buttons.
	EXPECT_GE(defaults->trueRegion.Width(), UI_WINDOW_OBJECT::display->TextWidth(defaults->Title_Text()) + 60);
	PROPERTY_LIST *conductivities = Ask(window, RET_K_PROPERTIES);
	ASSERT_NE(conductivities, nullptr);
	app->Focus(defaults->Field(DEFAULT_PROPERTY_VALUES_WINDOW::KX));
	app->Type("3");
	app->Key(KIT_KEY_ESCAPE);
	app->Drain();
	EXPECT_FALSE(app->windowManager->Is_Shown(defaults));
	EXPECT_EQ(conductivities->Count(), 0);
	EXPECT_TRUE(app->Modal_Texts().empty());

	// A model without properties asks again when it is opened again.
	Open_Project();
	Enter_Conductivity_Mode();
	defaults = dynamic_cast<DEFAULT_PROPERTY_VALUES_WINDOW *>(Front());
	ASSERT_NE(defaults, nullptr);
	// Kx -5 is refused once, the text stays, and OK says so again rather than doing nothing.
	Type(defaults->Field(DEFAULT_PROPERTY_VALUES_WINDOW::KX), "-5");
	ASSERT_EQ(app->Modal_Texts().size(), 1u);
	EXPECT_NE(app->Modal_Texts()[0].find("The value -5 is out of range. Valid range: 0..1e+25"), std::string::npos)
		<< app->Modal_Texts()[0];
	EXPECT_STREQ(defaults->Field(DEFAULT_PROPERTY_VALUES_WINDOW::KX)->DataGet(), "-5");
	EXPECT_EQ(KIT_TEST_APPLICATION::Focus_Holder(), defaults->Field(DEFAULT_PROPERTY_VALUES_WINDOW::KX));
	Press(KIT_TEST_APPLICATION::Find_Text(defaults, "&OK"));
	EXPECT_EQ(app->Modal_Texts().size(), 2u);
	ASSERT_EQ(Front(), defaults);

	// Corrected, the values are taken.
	Give_Defaults(defaults);
	ASSERT_EQ(Front(), window);
	conductivities = Ask(window, RET_K_PROPERTIES);
	ASSERT_EQ(conductivities->Count(), 1);
	EXPECT_EQ(app->Modal_Texts().size(), 2u);
}

TEST_F(LeaveRoadTest, SingleCellsKeepTheirNewPropertyThroughSaveAndReopenAndCancelledOnesTheirOwn)
{
	Open_Project();
	Enter_Conductivity_Mode();
	auto *defaults = dynamic_cast<DEFAULT_PROPERTY_VALUES_WINDOW *>(Front());
	ASSERT_NE(defaults, nullptr);
	Give_Defaults(defaults);
	ASSERT_EQ(Front(), window);
	GDI_COLOR own = Cell_Colour(15, 15);

	// Two cells picked one by one and cancelled: they show their own property again.
	Press(editor->Assign_Single_Button());
	Click_At(5, 5);
	Click_At(15, 5);
	Click_At(15, 15, 3);
	auto *assign = dynamic_cast<ASSIGN_K_PROPERTY_WINDOW *>(Front());
	ASSERT_NE(assign, nullptr);
	Press(assign->New_Button());
	Press(KIT_TEST_APPLICATION::Find_Text(assign, "&Cancel"));
	ASSERT_EQ(Front(), window);
	EXPECT_EQ(Cell_Colour(5, 5), own);
	EXPECT_EQ(Cell_Colour(15, 5), own);

	// Three single cells given a new property 2 keep it.
	Press(editor->Assign_Single_Button());
	for (auto at : {std::pair<double, double>{5, 5}, {15, 5}, {5, 15}})
		Click_At(at.first, at.second);
	Click_At(15, 15, 3);
	assign = dynamic_cast<ASSIGN_K_PROPERTY_WINDOW *>(Front());
	ASSERT_NE(assign, nullptr);
	Press(assign->New_Button());
	ASSERT_EQ(assign->Position(), 2);
	Give_New_Property(assign);
	GDI_COLOR second = Cell_Colour(5, 5);
	EXPECT_NE(second, own);
	EXPECT_EQ(Cell_Colour(15, 15), own);
	Choose({"&File", "&Save"});

	Open_Project();
	int top = domain->Layers() - 1;
	// The right click that opened the window fell on a cell left as it was.
	EXPECT_EQ(domain->Cell(top, 0, 0)->K_Ref(), 2);
	EXPECT_EQ(domain->Cell(top, 1, 0)->K_Ref(), 2);
	EXPECT_EQ(domain->Cell(top, 0, 1)->K_Ref(), 2);
	EXPECT_EQ(domain->Cell(top, 1, 1)->K_Ref(), 1);
	Enter_Conductivity_Mode();
	ASSERT_EQ(Front(), window);
	EXPECT_EQ(Cell_Colour(5, 5), second);
	EXPECT_EQ(Cell_Colour(15, 15), own);
}

// Cells picked in the colours of a new property, then Assign K Property left without OK:
// by its Cancel, by Esc and by its close box. Each time the cells show and keep their own
// property again and the tool is released; what the map showed is what is saved.
TEST_F(LeaveRoadTest, PickedCellsOfAWindowLeftWithoutOKShowTheirOwnPropertyAgain)
{
	Open_Project();
	Enter_Conductivity_Mode();
	auto *defaults = dynamic_cast<DEFAULT_PROPERTY_VALUES_WINDOW *>(Front());
	ASSERT_NE(defaults, nullptr);
	Give_Defaults(defaults);
	GDI_COLOR own = Cell_Colour(15, 15);
	int top = domain->Layers() - 1;

	struct
	{
		const char *road;
		std::function<void(UIW_WINDOW *)> leave;
	} roads[] = {{"Cancel", [this](UIW_WINDOW *assign) { Press(KIT_TEST_APPLICATION::Find_Text(assign, "&Cancel")); }},
		{"Esc",
			[this](UIW_WINDOW *assign) {
				app->Key(KIT_KEY_ESCAPE, 0, nullptr, assign);
				app->Drain();
			}},
		{"the close box", [this](UIW_WINDOW *assign) { Close_Box(app, assign); }}};
	for (auto &road : roads)
	{
		Press(editor->Assign_Single_Button());
		auto *assign = dynamic_cast<ASSIGN_K_PROPERTY_WINDOW *>(Front());
		ASSERT_NE(assign, nullptr) << road.road;
		Press(assign->New_Button());
		Click_At(5, 5);
		Click_At(15, 5);
		GDI_COLOR picked = Cell_Colour(5, 5);
		ASSERT_NE(picked, own) << road.road;
		EXPECT_EQ(Cell_Colour(15, 5), picked) << road.road;
		road.leave(assign);
		EXPECT_EQ(app->Find_Window("Assign K Property"), nullptr) << road.road;
		EXPECT_EQ(editor->Tool(), 0) << road.road;
		// On the screen as in the map's picture.
		std::vector<GDI_COLOR> shown = app->Drawn_Pixels(Map());
		int width = Map()->trueRegion.Width();
		for (auto at : {std::pair<double, double>{5, 5}, {15, 5}})
		{
			EXPECT_EQ(Cell_Colour(at.first, at.second), own) << road.road;
			EXPECT_EQ(shown.at(Device_Y(at.second) * width + Device_X(at.first)), own) << road.road;
		}
		EXPECT_EQ(domain->Cell(top, 0, 0)->K_Ref(), 1) << road.road;
		EXPECT_EQ(domain->Cell(top, 1, 0)->K_Ref(), 1) << road.road;
	}
	Choose({"&File", "&Save"});
	Open_Project();
	EXPECT_EQ(domain->Cell(top, 0, 0)->K_Ref(), 1);
	EXPECT_EQ(domain->Cell(top, 1, 0)->K_Ref(), 1);
}

// A right click on a picked cell takes it out of the selection (its own colours again) and
// opens nothing; OK gives the property to the cells still picked, on the map and in the
// saved model alike.
TEST_F(LeaveRoadTest, ARightClickOnAPickedCellLeavesItOutOfTheAssignment)
{
	Open_Project();
	Enter_Conductivity_Mode();
	auto *defaults = dynamic_cast<DEFAULT_PROPERTY_VALUES_WINDOW *>(Front());
	ASSERT_NE(defaults, nullptr);
	Give_Defaults(defaults);
	GDI_COLOR own = Cell_Colour(15, 15);

	Press(editor->Assign_Single_Button());
	auto *assign = dynamic_cast<ASSIGN_K_PROPERTY_WINDOW *>(Front());
	ASSERT_NE(assign, nullptr);
	Press(assign->New_Button());
	for (auto at : {std::pair<double, double>{5, 5}, {15, 5}, {5, 15}})
		Click_At(at.first, at.second);
	GDI_COLOR picked = Cell_Colour(15, 5);
	ASSERT_NE(picked, own);
	size_t windows = app->Windows().size();
	Click_At(15, 5, 3);
	EXPECT_EQ(Cell_Colour(15, 5), own);
	EXPECT_EQ(Cell_Colour(5, 5), picked);
	EXPECT_EQ(app->Windows().size(), windows);
	EXPECT_EQ(app->Find_Window("Assign K Property"), assign);
	Give_New_Property(assign);
	GDI_COLOR second = Cell_Colour(5, 5);
	EXPECT_NE(second, own);
	EXPECT_EQ(Cell_Colour(5, 15), second);
	EXPECT_EQ(Cell_Colour(15, 5), own);
	int top = domain->Layers() - 1;
	EXPECT_EQ(domain->Cell(top, 1, 0)->K_Ref(), 1);
	Choose({"&File", "&Save"});

	Open_Project();
	EXPECT_EQ(domain->Cell(top, 0, 0)->K_Ref(), 2);
	EXPECT_EQ(domain->Cell(top, 0, 1)->K_Ref(), 2);
	EXPECT_EQ(domain->Cell(top, 1, 0)->K_Ref(), 1);
	Enter_Conductivity_Mode();
	EXPECT_EQ(Cell_Colour(5, 5), second);
	EXPECT_EQ(Cell_Colour(15, 5), own);
}

} // namespace

namespace {

// A window of cells picked with Assign Window, then its property window left: the main
// window's menu bar still shows its items, though it lies outside where that window was.
TEST_F(LeaveRoadTest, TheMenuBarStaysDrawnWhenThePropertyWindowOfAssignWindowCloses)
{
	Open_Project();
	Enter_Conductivity_Mode();
	auto *defaults = dynamic_cast<DEFAULT_PROPERTY_VALUES_WINDOW *>(Front());
	ASSERT_NE(defaults, nullptr);
	Give_Defaults(defaults);
	UI_WINDOW_OBJECT *bar = window->Menu_Bar();
	auto inked = [&] {
		std::vector<GDI_COLOR> pixels = app->Drawn_Pixels(bar);
		return std::count(pixels.begin(), pixels.end(), 0x000000u);
	};
	auto shown = inked();
	ASSERT_GT(shown, 0);
	for (const char *leave : {"&Cancel", "&OK"})
	{
		Press(editor->Assign_Window_Button());
		Press_At(5, 5);
		Release_At(15, 15);
		auto *assign = dynamic_cast<ASSIGN_K_PROPERTY_WINDOW *>(Front());
		ASSERT_NE(assign, nullptr) << leave;
		Press(KIT_TEST_APPLICATION::Find_Text(assign, leave));
		ASSERT_EQ(Front(), window) << leave;
		EXPECT_EQ(inked(), shown) << leave;
	}
}

} // namespace
