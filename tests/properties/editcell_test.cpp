// The Edit Cell window: what it shows for a cell, stepping and typing property numbers,
// the warning for a property that does not exist, and what OK and Cancel leave behind.
#include "proptest.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/units.h"
#include "properties/editcell.h"
#include "properties/propdef.h"
#include "properties/walkwin.h"
#include "shell/module.h"
#include "widgets/helpbtn.h"

#include <algorithm>

namespace {

// The module behind the window: it notes the events the window gives it.
class NOTING_MODULE : public MODULE
{
public:
	using MODULE::MODULE;
	// Notes the type and stops the event there, without calling MODULE's own handling. What the
	// module hears is in heard; what reaches the main window is in main->got.
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		heard.push_back(event.type);
		return event.type;
	}
	std::vector<EVENT_TYPE> heard;
};

class EditCellTest : public testing::Test
{
protected:
	void SetUp() override
	{
		// A skip leaves SetUp at once and the test body is not run, but TearDown still is. The
		// application is therefore created further down and not as a plain member.
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		// Every value is a multiple of the property's number, so the values shown tell which
		// property they came from.
		for (int i = 1; i <= 5; ++i)
			conductivities.Add(new K_PROPERTY(i, 10.0 * i, 20.0 * i, 0.5 * i));
		for (int i = 1; i <= 4; ++i)
			storages.Add(new STORAGE_PROPERTY(i, 1e-5 * i, 0.1 * i, 0.05 * i, 0.06 * i));
		units.conductivity = 3; // m/d
		units.length = 0;
		app = std::make_unique<KIT_TEST_APPLICATION>();
		main = new RECORDING_WINDOW;
		app->windowManager->Add(main);
		module = std::make_unique<NOTING_MODULE>(main);
		app->Drain();
	}
	void TearDown() override
	{
		// The pointer is null when SetUp skipped for want of a display.
		if (app)
		{
			EXPECT_EQ(app->Unanswered(), 0);
		}
		// The window was given pointers to the module, the cell and the lists. As a later member
		// the module would be destroyed before the application, so the application is ended here
		// first.
		app.reset();
	}
	// The zone numbers go into the cell before the window is built on it. A second call opens a
	// new window and makes it the one the helpers work on.
	EDIT_CELL_WINDOW *Open(int k_zone, int s_zone)
	{
		cell.Set_K_Ref(k_zone);
		cell.Set_S_Ref(s_zone);
		window = new EDIT_CELL_WINDOW(10, 50, &conductivities, &storages, &units, &cell, module.get());
		app->windowManager->Add(window);
		app->Drain();
		return window;
	}
	// The arrows in their order: conductivity previous and next, storage previous and next.
	UI_WINDOW_OBJECT *Arrow(int n)
	{
		// The class name is tested first, so n counts down on arrow buttons only. Returns null
		// when there are fewer than n + 1 of them.
		for (UI_WINDOW_OBJECT *child = window->First(); child; child = child->Next())
			if (std::string(child->ClassName()) == "ARROW_BUTTON" && n-- == 0)
				return child;
		return nullptr;
	}
	void Click(UI_WINDOW_OBJECT *object)
	{
		app->Click(object);
		app->Drain();
	}
	// Fields 0 to 2 are Kx, Ky and Kz; 3 to 6 are Ss, Sy and the effective and total porosity.
	std::vector<std::string> Shown_Values()
	{
		std::vector<std::string> shown;
		for (int i = 0; i < 7; ++i)
			shown.push_back(window->Value_Field(i)->DataGet());
		return shown;
	}
	PROPERTY_LIST conductivities;
	PROPERTY_LIST storages;
	MODEL_UNITS units;
	CELL cell;
	std::unique_ptr<KIT_TEST_APPLICATION> app;
	RECORDING_WINDOW *main = nullptr;
	std::unique_ptr<NOTING_MODULE> module;
	EDIT_CELL_WINDOW *window = nullptr;
};

TEST_F(EditCellTest, OpensOnTheCellsPropertiesWithTheirValuesAndUnits)
{
	Open(3, 1);
	EXPECT_EQ(window->K_Field()->Get_Value(), 3);
	EXPECT_EQ(window->S_Field()->Get_Value(), 1);
	EXPECT_EQ(Shown_Values(), (std::vector<std::string>{"30", "60", "1.5", "1e-05", "0.1", "0.05", "0.06"}));
	// Opening also moves the lists' own current positions to the cell's two numbers.
	EXPECT_EQ(conductivities.Position(), 3);
	EXPECT_EQ(storages.Position(), 1);
	auto texts = KIT_TEST_APPLICATION::Texts(window);
	EXPECT_EQ(texts[0], "Edit Cell");
	for (const char *text : {"K Property", "S Property", "Kx", "Ky", "Kz", ":", "[m/d]", "Ss", "[1/m]", "Sy",
			 "Eff. Por.", "Tot. Por.", " [ - ]", "&OK", "&Cancel", "&Help"})
		EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
	EXPECT_EQ(window->helpContext, 38);
	// The swatches carry the two numbers' zone colours.
	FILL_RECORD k_fill, s_fill;
	window->K_Swatch()->Information(FILL_BUTTON::GET_FILL, &k_fill);
	window->S_Swatch()->Information(FILL_BUTTON::GET_FILL, &s_fill);
	// Number 3 is shown in colour 2 and number 1 in colour 15, both with fill style 9.
	EXPECT_EQ(std::vector<int>({k_fill.style, k_fill.color1, k_fill.color2}), std::vector<int>({9, 2, 2}));
	EXPECT_EQ(std::vector<int>({s_fill.style, s_fill.color1, s_fill.color2}), std::vector<int>({9, 15, 15}));
	// Shown, the window has the module mark the cell.
	EXPECT_NE(std::find(module->heard.begin(), module->heard.end(), PROPERTY_WINDOW_EVENTS::MARK_EDIT_CELL),
		module->heard.end());
}

TEST_F(EditCellTest, NextOnBothThenOkWritesTheNewNumbers)
{
	Open(3, 1);
	Click(Arrow(1));
	Click(Arrow(3));
	// The window keeps the stepped numbers itself; the cell gets them when OK is pressed.
	EXPECT_EQ(window->K_Number(), 4);
	EXPECT_EQ(window->S_Number(), 2);
	EXPECT_EQ(Shown_Values()[0], "40");
	EXPECT_EQ(Shown_Values()[4], "0.2");
	Click(KIT_TEST_APPLICATION::Find_Text(window, "&OK"));
	EXPECT_EQ(cell.K_Ref(), 4);
	EXPECT_EQ(cell.S_Ref(), 2);
	// The main window must have got this one event and no other.
	EXPECT_EQ(main->got, std::vector<EVENT_TYPE>{PROPERTY_WINDOW_EVENTS::CELL_EDITED});
	EXPECT_FALSE(app->windowManager->Is_Shown(window));
}

TEST_F(EditCellTest, NoStepBeyondEitherEnd)
{
	Open(5, 1);
	Click(Arrow(1)); // next on the last conductivity property
	Click(Arrow(2)); // previous on storage property 1
	EXPECT_EQ(window->K_Number(), 5);
	EXPECT_EQ(window->S_Number(), 1);
	// Stepping back still works after the refused step, so the end of the list does not block the
	// arrows.
	Click(Arrow(0));
	EXPECT_EQ(window->K_Number(), 4);
}

TEST_F(EditCellTest, ATypedNumberBeyondTheListIsRefusedWithAWarning)
{
	Open(3, 2);
	app->Focus(window->S_Field());
	app->Drain();
	// Only 4 storage properties exist. The typed number is checked when the focus leaves the
	// field, which the move to the other field brings about.
	app->Type("9");
	app->Focus(window->K_Field());
	app->Drain();
	UIW_WINDOW *warning = app->windowManager->First();
	ASSERT_STREQ(warning->ClassName(), "WARNING_EVENT_WINDOW");
	auto texts = KIT_TEST_APPLICATION::Texts(warning);
	EXPECT_NE(std::find(texts.begin(), texts.end(), "Property 9 does not exist."), texts.end());
	// The refused number is replaced by the last accepted one, and the conductivity number is
	// untouched.
	EXPECT_EQ(window->S_Field()->Get_Value(), 2);
	EXPECT_EQ(window->S_Number(), 2);
	EXPECT_EQ(window->K_Number(), 3);
	Click(KIT_TEST_APPLICATION::Find_Text(warning, "&OK"));
	// Closing the warning puts the focus back on the storage field, which is why the next number
	// can be typed without focusing it again.
	EXPECT_TRUE(window->S_Field()->Is_Focused());

	// A number that exists is taken and shown.
	app->Type("4");
	app->Focus(window->K_Field());
	app->Drain();
	EXPECT_EQ(window->S_Number(), 4);
	// The total porosity of property 4 is 0.06 * 4.
	EXPECT_EQ(Shown_Values()[6], "0.24");
	EXPECT_EQ(storages.Position(), 4);
}

TEST_F(EditCellTest, CancelLeavesTheCellButStillTellsTheModule)
{
	Open(3, 1);
	Click(Arrow(1));
	Click(KIT_TEST_APPLICATION::Find_Text(window, "&Cancel"));
	// The window had stepped to 4, but the cell keeps the 3 it was opened with.
	EXPECT_EQ(cell.K_Ref(), 3);
	EXPECT_EQ(main->got, std::vector<EVENT_TYPE>{PROPERTY_WINDOW_EVENTS::CELL_EDITED});
}

TEST_F(EditCellTest, ACellNamingNoPropertyShowsItsNumberAndKeepsIt)
{
	// 0 lies before the first property and 7 beyond the last of 4, so neither names an entry and
	// all seven value fields stay blank.
	Open(0, 7);
	EXPECT_EQ(window->K_Field()->Get_Value(), 0);
	EXPECT_EQ(window->S_Field()->Get_Value(), 7);
	EXPECT_EQ(Shown_Values(), (std::vector<std::string>{"", "", "", "", "", "", ""}));
	Click(KIT_TEST_APPLICATION::Find_Text(window, "&OK"));
	// OK writes the numbers back as they were and does not pull them into the list's range.
	EXPECT_EQ(cell.K_Ref(), 0);
	EXPECT_EQ(cell.S_Ref(), 7);
	// Stepping from such a number lands on the list.
	Open(0, 7);
	Click(Arrow(1));
	Click(Arrow(2));
	// Next from 0 gives the first property, 1. Previous from 7 goes to the last one, 4, and not to
	// 6.
	EXPECT_EQ(window->K_Number(), 1);
	EXPECT_EQ(window->S_Number(), 4);
}

} // namespace
