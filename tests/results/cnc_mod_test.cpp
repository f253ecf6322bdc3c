// The concentration view through the real main window: "MT3D &Concentration" contours the
// run's concentrations, steps its output times, exports the shown layer, refuses the export
// of a row view and carries the concentration file along when the project is saved as another.
#include "resfix.h"

#include "results/cnc_mod.h"
#include "widgets/popchoice.h"
#include "tests/shell/windowsteps.h"

#include <cstring>

namespace {

const GDI_COLOR CONCENTRATION_LINE = 0x800000; // colour 4

class ConcentrationView : public ResultsMode
{
protected:
	std::string Caption() { return window->Status_Bar()->Hint_Field()->DataGet(); }
	std::string Bytes(const std::string &name)
	{
		std::ifstream in(Path(name.c_str()), std::ios::binary);
		std::stringstream text;
		text << in.rdbuf();
		return text.str();
	}
};

TEST_F(ConcentrationView, ContoursStepExportAndRefuseARowView)
{
	Open_Window();
	Write_Heads({1.0f});
	Write_Drawdowns({1.0f});
	Write_Concentrations("site.UCN");
	Put(10410); // "&Output"
	ASSERT_EQ(Mode(), 16);
	int before = Pixels(CONCENTRATION_LINE);

	Choose_Menu(app, window->Menu_Bar(), {"&Contours", "MT3D &Concentration"});
	ASSERT_EQ(Mode(), 23);
	auto *view = dynamic_cast<CNC_POST_MODULE *>(Results()->Sub_Module(23));
	ASSERT_NE(view, nullptr);
	DRAWING_LAYER *layer = Map()->Get_Layer("Concentration Overlay");
	ASSERT_NE(layer, nullptr);
	EXPECT_TRUE(layer->Visible());
	EXPECT_GT(Pixels(CONCENTRATION_LINE), before);
	EXPECT_EQ(Caption(), "Concentration module Time :1.00000 (day) Stress period : 1 Time step : 1");
	// The graphs and the picking need the observations of a calibration: none here.
	for (MENU_BUTTON *button : {view->Select_Button(), view->Versus_Time_Button(), view->Calc_Button()})
		EXPECT_TRUE(button->woFlags & WOF_NON_SELECTABLE);
	EXPECT_FALSE(view->Export_Button()->woFlags & WOF_NON_SELECTABLE);
	EXPECT_EQ(view->Versus_Time_Button()->helpContext, 16120);
	EXPECT_EQ(view->Export_Button()->helpContext, 16144);

	app->Click(view->Next_Time_Button());
	app->Drain();
	EXPECT_EQ(Results()->Conc_Time_Index(), 2);
	EXPECT_EQ(Caption(), "Concentration module Time :2.00000 (day) Stress period : 1 Time step : 2");
	app->Click(view->Previous_Time_Button());
	app->Drain();
	EXPECT_EQ(Caption(), "Concentration module Time :1.00000 (day) Stress period : 1 Time step : 1");
	app->Click(view->Next_Time_Button());
	app->Drain();
	Put(CP_TITLE);
	EXPECT_STREQ(view->Title(), "Concentration - T=2.00000 Layer=1");

	// Only a layer view is exported.
	domain->Set_View_Mode(By_Row);
	app->Click(view->Export_Button());
	app->Drain();
	ASSERT_NE(view->Export_Menu(), nullptr);
	app->Click(KIT_TEST_APPLICATION::Find_Text(view->Export_Menu(), "All cells"));
	app->Drain();
	EXPECT_EQ(Take_Warnings(app), (std::vector<std::string>{"Must view by layer to export MT3D concentrations."}));
	EXPECT_FALSE(Shown("FILE_CHOOSER_DIALOG"));
	EXPECT_FALSE(std::filesystem::exists(Path("conc.asc")));

	domain->Set_View_Mode(By_Layer);
	app->Click(view->Export_Button());
	app->Drain();
	app->Click(KIT_TEST_APPLICATION::Find_Text(view->Export_Menu(), "All cells"));
	app->Drain();
	ASSERT_TRUE(Shown("FILE_CHOOSER_DIALOG"));
	std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(static_cast<UIW_WINDOW *>(app->windowManager->First()));
	EXPECT_NE(std::find(texts.begin(), texts.end(), "Export MT3D Concentration Layer - ASCII"), texts.end());
	Choose_File(app, Path("conc.asc"));
	// The second time's values (column + row + 2) at the cell centres, the top row first.
	ASSERT_EQ(domain->Columns(), 2);
	ASSERT_EQ(domain->Rows(), 2);
	std::string expected;
	for (const char *line : {"5 15 2", "15 15 3", "5 5 3", "15 5 4"})
	{
		double x, y, v;
		ASSERT_EQ(std::sscanf(line, "%lf %lf %lf", &x, &y, &v), 3);
		char text[64];
		std::snprintf(text, sizeof text, "%15.7g %15.7g %15.7g\n", x, y, v);
		expected += text;
	}
	EXPECT_EQ(Bytes("conc.asc"), expected);

	// Back to the heads: the view's buttons and caption go.
	Put(12125); // "Head &Equipotentials"
	EXPECT_EQ(Mode(), 16);
	EXPECT_EQ(Caption().rfind("Output Time :", 0), 0u) << Caption();
	EXPECT_EQ(app->Unanswered(), 0);
}

TEST_F(ConcentrationView, SavingUnderANewNameCarriesTheConcentrationFile)
{
	Open_Window();
	Write_Heads({1.0f});
	Write_Drawdowns({1.0f});
	Write_Concentrations("site.UCN");
	Put(10410);
	auto *view = dynamic_cast<CNC_POST_MODULE *>(Results()->Sub_Module(23));
	ASSERT_NE(view, nullptr);
	SAVE_AS_RECORD record{Path("site.gvf"), Path("other.gvf")};
	UI_EVENT event(SAVE_DATA_AS);
	event.data = &record;
	view->Event(event);
	EXPECT_EQ(Bytes("other.UCN"), Bytes("site.UCN"));
	EXPECT_FALSE(Bytes("other.UCN").empty());
}

} // namespace
