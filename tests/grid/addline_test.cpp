// The add-line and add-layer dialogs: what they insert for each option, and the range and
// limit messages that keep them open with nothing changed.
#include "gridtest.h"

#include "core/cell.h"
#include "widgets/bcontrol.h"
#include "grid/addline.h"
#include "widgets/helpbtn.h"

namespace {

class AddLineTest : public GridEditTest
{
protected:
	ADD_GRID_LINE_DIALOG *Dialog(int horizontal, double x, double y)
	{
		MODEL_UNITS *units = Ask(window, RET_MODEL_UNITS);
		ADD_GRID_LINE_DIALOG *dialog = horizontal
			? static_cast<ADD_GRID_LINE_DIALOG *>(new ADD_HORIZONTAL_LINE_DIALOG(domain, x, y, units))
			: new ADD_VERTICAL_LINE_DIALOG(domain, x, y, units);
		app->windowManager->Add(dialog);
		app->Drain();
		return dialog;
	}
	void Press(ADD_GRID_LINE_DIALOG *dialog, const char *text)
	{
		app->Click(KIT_TEST_APPLICATION::Find_Text(dialog, text));
		app->Drain();
	}
	int Shown(UIW_WINDOW *dialog) const { return app->windowManager->Is_Shown(dialog); }
	// The message of the warning window in front, "" when none is.
	std::string Warning() const
	{
		WARNING_WINDOW *warning = dynamic_cast<WARNING_WINDOW *>(app->windowManager->First());
		if (!warning)
			return "";
		std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(warning);
		std::string message = texts.size() > 1 ? texts[1] : "";
		app->windowManager->Close(warning);
		return message;
	}
	std::vector<float> Surfaces(int c, int r) const
	{
		std::vector<float> levels;
		for (int k = 0; k <= domain->Layers(); ++k)
			levels.push_back(domain->Surface_Elevation(k, c, r));
		return levels;
	}
};

TEST_F(AddLineTest, AVerticalLineOfTheColumnViewIsARowLineInsideTheYExtent)
{
	Open_Grid(4, 8, 2);
	domain->Set_View_Mode(By_Column);
	ADD_GRID_LINE_DIALOG *dialog = Dialog(0, 33.0, 4.0);
	EXPECT_STREQ(dialog->Title_Text(), "Add Vertical Line");
	EXPECT_EQ(dialog->helpContext, 163);
	EXPECT_EQ(dialog->Position_Field()->Get_Value(), 33.0);
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(dialog, "[m]"), nullptr);
	dialog->Position_Field()->Set_Value(90.0);
	Press(dialog, "&OK");
	EXPECT_EQ(Warning(), "Please enter numbers in the range 0..80");
	EXPECT_TRUE(Shown(dialog));
	EXPECT_EQ(domain->Rows(), 8);
	dialog->Position_Field()->Set_Value(33.0);
	Press(dialog, "&OK");
	EXPECT_FALSE(Shown(dialog));
	EXPECT_EQ(Rows(), (std::vector<double>{0, 10, 20, 30, 33, 40, 50, 60, 70, 80}));
}

TEST_F(AddLineTest, EvenlySpacedLinesIncludeBothEndsAndSkipExistingLines)
{
	Open_Grid(4, 2, 1);
	ADD_GRID_LINE_DIALOG *dialog = Dialog(0, 12.0, 5.0);
	Press(dialog, "Evenly spaced grid lines from: ");
	EXPECT_EQ(dialog->Option(), 1);
	EXPECT_NE(dialog->Position_Field()->woFlags & WOF_NON_SELECTABLE, 0u);
	EXPECT_EQ(dialog->From_Field()->woFlags & WOF_NON_SELECTABLE, 0u);
	dialog->From_Field()->Set_Value(10.0);
	dialog->To_Field()->Set_Value(0.0);
	dialog->Interval_Field()->Set_Value(2.5);
	// A step of 0 or less adds nothing; a tiny one counts only up to the limit, then refuses.
	struct
	{
		double step;
		const char *warning;
	} refused[] = {{0.0, ""}, {-2.5, ""}, {1e-9, "Maximum number of columns (500) exceeded. No columns added."}};
	for (const auto &c : refused)
	{
		dialog->Interval_Field()->Set_Value(c.step);
		Press(dialog, "&OK");
		EXPECT_EQ(Warning(), c.warning) << c.step;
		EXPECT_TRUE(Shown(dialog));
		EXPECT_EQ(domain->Columns(), 4);
	}
	dialog->Interval_Field()->Set_Value(2.5);
	Press(dialog, "&OK");
	EXPECT_FALSE(Shown(dialog));
	EXPECT_EQ(Columns(), (std::vector<double>{0, 2.5, 5, 7.5, 10, 20, 30, 40}));
}

TEST_F(AddLineTest, TheLimitIsTheModelsAndOnlyNewLinesCount)
{
	Open_Grid(500, 2, 1, 1.0, 1.0, 1.0);
	ADD_GRID_LINE_DIALOG *dialog = Dialog(0, 10.5, 1.0);
	Press(dialog, "&OK");
	EXPECT_EQ(Warning(), "Maximum number of columns (500) exceeded. No columns added.");
	EXPECT_EQ(domain->Columns(), 500);
	// A value on an existing line adds nothing and is no reason to refuse.
	dialog->Position_Field()->Set_Value(10.0);
	Press(dialog, "&OK");
	EXPECT_EQ(Warning(), "");
	EXPECT_FALSE(Shown(dialog));
	EXPECT_EQ(domain->Columns(), 500);
	// One fewer, and the line goes in: the dialog never promises what the model refuses.
	domain->Delete_Column(20.0);
	dialog = Dialog(0, 10.5, 1.0);
	Press(dialog, "&OK");
	EXPECT_FALSE(Shown(dialog));
	EXPECT_EQ(domain->Columns(), 500);
}

TEST_F(AddLineTest, LayersAreAddedBySplittingAtAFractionOrAtALevelElevation)
{
	Open_Grid(3, 1, 2, 10.0, 10.0, 10.0);
	domain->Set_View_Mode(By_Row);
	domain->Set_Current_Row(0);
	// The middle column is lower at its top surface.
	domain->Set_Surface_Elevation(2, 1, 0, 14.0);

	ADD_GRID_LINE_DIALOG *dialog = Dialog(1, 15.0, 12.0);
	EXPECT_STREQ(dialog->Title_Text(), "Add Horizontal Layer");
	Press(dialog, "Split current layer into");
	Press(dialog, "&OK");
	ASSERT_EQ(domain->Layers(), 3);
	EXPECT_EQ(Surfaces(1, 0), (std::vector<float>{0, 10, 12, 14}));
	EXPECT_EQ(Surfaces(0, 0), (std::vector<float>{0, 10, 15, 20}));

	dialog = Dialog(1, 15.0, 2.0);
	Press(dialog, "Add layer at");
	dialog->Fraction_Field()->Set_Value(0.25);
	Press(dialog, "&OK");
	ASSERT_EQ(domain->Layers(), 4);
	EXPECT_EQ(Surfaces(1, 0), (std::vector<float>{0, 2.5, 10, 12, 14}));

	// At an existing surface nothing changes.
	dialog = Dialog(1, 15.0, 10.0);
	dialog->Position_Field()->Set_Value(10.0);
	Press(dialog, "&OK");
	EXPECT_FALSE(Shown(dialog));
	EXPECT_EQ(domain->Layers(), 4);

	// A level surface at 5, kept 1 above the layer's bottom and below its top.
	dialog = Dialog(1, 15.0, 5.0);
	dialog->Position_Field()->Set_Value(5.0);
	Press(dialog, "&OK");
	ASSERT_EQ(domain->Layers(), 5);
	EXPECT_EQ(Surfaces(1, 0), (std::vector<float>{0, 2.5, 5, 10, 12, 14}));
	EXPECT_EQ(Surfaces(0, 0), (std::vector<float>{0, 2.5, 5, 10, 15, 20}));
	// Outside the model at the clicked column: the range there.
	dialog = Dialog(1, 15.0, 5.0);
	dialog->Position_Field()->Set_Value(15.0);
	Press(dialog, "&OK");
	EXPECT_EQ(Warning(), "Please enter numbers in the range 0..14");
	EXPECT_TRUE(Shown(dialog));
	Press(dialog, "&Cancel");
	EXPECT_FALSE(Shown(dialog));
}

TEST_F(AddLineTest, ALevelSurfaceKeepsTheMinimumThicknessAndPushesThinLayersDown)
{
	Open_Grid(2, 1, 1, 10.0, 10.0, 10.0);
	domain->Set_View_Mode(By_Row);
	// Column 1 is only 1.5 thick, from 8.5 to 10.
	domain->Set_Surface_Elevation(0, 1, 0, 8.5);
	ADD_GRID_LINE_DIALOG *dialog = Dialog(1, 5.0, 3.0);
	dialog->Position_Field()->Set_Value(3.0);
	dialog->Thickness_Field()->Set_Value(1.0);
	Press(dialog, "&OK");
	ASSERT_EQ(domain->Layers(), 2);
	EXPECT_EQ(Surfaces(0, 0), (std::vector<float>{0, 3, 10}));
	// Too thin for the elevation: 1 below its top, and the bottom goes down to keep 1.
	EXPECT_EQ(Surfaces(1, 0), (std::vector<float>{8, 9, 10}));
}

} // namespace
