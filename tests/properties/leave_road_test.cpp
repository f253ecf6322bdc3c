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
	PROPERTY_LIST *conductivities = static_cast<PROPERTY_LIST *>(window->Information(RET_K_PROPERTIES, nullptr));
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
	EXPECT_NE(app->Modal_Texts()[0].find("-5.000000 is not in the range"), std::string::npos)
		<< app->Modal_Texts()[0];
	EXPECT_STREQ(defaults->Field(DEFAULT_PROPERTY_VALUES_WINDOW::KX)->DataGet(), "-5");
	EXPECT_EQ(KIT_TEST_APPLICATION::Focus_Holder(), defaults->Field(DEFAULT_PROPERTY_VALUES_WINDOW::KX));
	Press(KIT_TEST_APPLICATION::Find_Text(defaults, "&OK"));
	EXPECT_EQ(app->Modal_Texts().size(), 2u);
	ASSERT_EQ(Front(), defaults);

	// Corrected, the values are taken.
	Give_Defaults(defaults);
	ASSERT_EQ(Front(), window);
	conductivities = static_cast<PROPERTY_LIST *>(window->Information(RET_K_PROPERTIES, nullptr));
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
	Type(assign->Value_Field(0), "3e-4");
	Type(assign->Value_Field(2), "3e-5");
	Press(KIT_TEST_APPLICATION::Find_Text(assign, "&OK"));
	ASSERT_EQ(Front(), window);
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

} // namespace
