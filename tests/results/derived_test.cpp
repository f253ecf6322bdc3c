// The views of the quantities derived from the heads (net recharge, head difference, head
// flux, water-table contours) through the real main window: the "&Contours" items reach
// them, their layers show and draw, export refusals and exports, and their settings files.
#include "resfix.h"

#include "contour/cn_opts.h"
#include "contour/cn_sett.h"
#include "contour/hg_lcalc.h"
#include "core/cellbc.h"
#include "core/units.h"
#include "properties/propdef.h"
#include "results/c_inspct.h"
#include "results/drv_layr.h"
#include "results/drv_pst.h"
#include "widgets/filesel.h"
#include "widgets/popchoice.h"
#include "tests/shell/windowsteps.h"

#include <algorithm>

namespace {

class DerivedViews : public ResultsMode
{
protected:
	// Recharge 3 and evapotranspiration 2 with an extinction depth of 4 on zone 1 of every
	// cell, so the net recharge follows the depth of the heads below the surface.
	void Add_Recharge()
	{
		auto *recharge = Ask(window, RET_R_PROPERTIES);
		auto *et = Ask(window, RET_E_PROPERTIES);
		ASSERT_TRUE(recharge && et);
		auto *r = new RECHARGE_PROPERTY;
		r->Add(new RECHARGE_PERIOD(1, 3.0, 0.0, 100.0));
		recharge->Add(r);
		auto *e = new ET_PROPERTY;
		e->Add(new ET_PERIOD(1, 2.0, 4.0, 0.0, 100.0));
		et->Add(e);
	}
	UIW_WINDOW *Front(const char *class_name)
	{
		for (UI_WINDOW_OBJECT *object = app->windowManager->First(); object; object = object->Next())
			if (std::string(object->ClassName()) == class_name)
				return static_cast<UIW_WINDOW *>(object);
		return nullptr;
	}
	int Has_Text(UIW_WINDOW *shown, const std::string &text)
	{
		std::vector<std::string> texts = shown ? KIT_TEST_APPLICATION::Texts(shown) : std::vector<std::string>{};
		return std::find(texts.begin(), texts.end(), text) != texts.end();
	}
	// The values (third column) of an exported table, sorted.
	std::vector<double> Exported(const char *name)
	{
		std::vector<double> values;
		std::ifstream in(Path(name));
		for (double x, y, v; in >> x >> y >> v;)
			values.push_back(v);
		std::sort(values.begin(), values.end());
		return values;
	}
	template <class MODULE_CLASS> MODULE_CLASS *View(int mode)
	{
		return dynamic_cast<MODULE_CLASS *>(Results()->Sub_Module(mode));
	}
};

TEST_F(DerivedViews, NetRechargeDrawsAndExportsOnlyByLayer)
{
	Open_Window();
	Write_Heads({1.0f, 2.0f});
	Write_Drawdowns({1.0f, 2.0f});
	Add_Recharge();
	Put(10410); // "&Output"
	ASSERT_EQ(Mode(), 16);
	DRAWING_LAYER *overlay = Map()->Get_Layer("Net Recharge Overlay");
	ASSERT_NE(overlay, nullptr);
	EXPECT_FALSE(overlay->Visible());

	Choose_Menu(app, window->Menu_Bar(), {"&Contours", "&Net Recharge"});
	ASSERT_EQ(Mode(), 26);
	auto *view = View<NET_RECHARGE_POST_MODULE>(26);
	ASSERT_NE(view, nullptr);
	EXPECT_EQ(view->Contour_Layer(), overlay);
	EXPECT_TRUE(overlay->Visible());
	EXPECT_EQ(window->helpContext, 16150);
	EXPECT_EQ(view->Export_Button()->helpContext, 16156);
	// Heads 0.61 and 2.41 below the surface of 12: 3 - 2 * 3.39/4 and 3 - 2 * 1.59/4.
	auto *layer = dynamic_cast<NRCH_CONTOUR_LAYER *>(overlay);
	ASSERT_NE(layer, nullptr);
	EXPECT_GT(layer->Objects()->Count(), 0);
	EXPECT_EQ(layer->Calculator()->Contour_Color(), 10);

	domain->Set_View_Mode(By_Column);
	app->Click(view->Export_Button());
	app->Drain();
	EXPECT_EQ(Take_Warnings(app), (std::vector<std::string>{"Must view by layer to export net recharge."}));
	EXPECT_FALSE(Shown("FILE_CHOOSER_DIALOG"));
	domain->Set_View_Mode(By_Layer);
	app->Click(view->Export_Button());
	app->Drain();
	EXPECT_EQ(view->Export_Menu(), nullptr); // no choice: the active cells
	ASSERT_TRUE(Has_Text(Front("FILE_CHOOSER_DIALOG"), "Export Net Recharge Layer - ASCII"));
	Choose_File(app, Path("recharge.asc"));
	// Inactive and constant-head cells have none.
	std::vector<double> expected;
	for (int c = 0; c < domain->Columns(); ++c)
		for (int r = 0; r < domain->Rows(); ++r)
		{
			const CELL *cell = domain->Cell(domain->Layers() - 1, c, r);
			expected.push_back(!cell->Active() || cell->bc.type == BC_CONSTANT_HEAD ? 0.0 : (c == 0 ? 1.305 : 2.205));
		}
	std::sort(expected.begin(), expected.end());
	std::vector<double> values = Exported("recharge.asc");
	ASSERT_EQ(values.size(), expected.size());
	for (size_t k = 0; k < values.size(); ++k)
		EXPECT_NEAR(values[k], expected[k], 1e-5) << k;

	// Next moves the whole flow family, this layer too.
	Put(CP_NEXT);
	EXPECT_EQ(layer->Output_Time(), 2);
	// "Inspect Cell" opens the cell inspector, which goes with the view.
	app->Click(view->Inspect_Button());
	app->Drain();
	ASSERT_NE(view->Inspector(), nullptr);
	Point_At_Map(0.5, 0.5);
	EXPECT_STREQ(view->Inspector()->Line(CELL_INSPECTOR::RECHARGE_LINE), "Recharge [mm/yr]: 3.000000");
	Put(10115); // "&Main Menu"
	EXPECT_EQ(Mode(), 0);
	EXPECT_FALSE(Shown("CELL_INSPECTOR"));
	EXPECT_FALSE(Map()->Get_Layer("Net Recharge Overlay"));
	EXPECT_EQ(app->Unanswered(), 0);
}

TEST_F(DerivedViews, NetRechargeOfAProjectWithoutRechargeOrEtZonesIsZero)
{
	Open_Window();
	Write_Heads({1.0f, 2.0f});
	Write_Drawdowns({1.0f, 2.0f});
	Put(10410); // "&Output"
	ASSERT_EQ(Mode(), 16);
	Choose_Menu(app, window->Menu_Bar(), {"&Contours", "&Net Recharge"});
	ASSERT_EQ(Mode(), 26);
	auto *layer = dynamic_cast<NRCH_CONTOUR_LAYER *>(Map()->Get_Layer("Net Recharge Overlay"));
	ASSERT_NE(layer, nullptr);
	EXPECT_TRUE(layer->Visible());
	const std::vector<float> &grid = layer->Calculator()->Grid();
	ASSERT_FALSE(grid.empty());
	EXPECT_TRUE(std::all_of(grid.begin(), grid.end(), [](float v) { return v == 0.0f; }));
	Put(CP_NEXT);
	EXPECT_EQ(layer->Output_Time(), 2);
	Put(10115); // "&Main Menu"
	EXPECT_EQ(Mode(), 0);
}

TEST_F(DerivedViews, WaterTableHeadFluxAndHeadDifferenceRoads)
{
	Open_Window();
	Write_Heads({1.0f});
	Write_Drawdowns({1.0f});
	Put(10410);
	ASSERT_EQ(Mode(), 16);

	// Water table contours export only from the top layer.
	Choose_Menu(app, window->Menu_Bar(), {"&Contours", "&Water Table"});
	ASSERT_EQ(Mode(), 29);
	auto *water = View<WATER_TABLE_CONTOUR_POST_MODULE>(29);
	ASSERT_NE(water, nullptr);
	EXPECT_TRUE(Map()->Get_Layer("Water Table Contour Overlay")->Visible());
	domain->Set_Current_Layer(domain->Layers() - 2);
	app->Click(water->Export_Button());
	app->Drain();
	ASSERT_NE(water->Export_Menu(), nullptr);
	app->Click(KIT_TEST_APPLICATION::Find_Text(water->Export_Menu(), "All cells"));
	app->Drain();
	EXPECT_EQ(Take_Warnings(app),
		(std::vector<std::string>{"Must view by first layer to export water table contours."}));
	EXPECT_FALSE(Shown("FILE_CHOOSER_DIALOG"));
	domain->Set_Current_Layer(domain->Layers() - 1);
	Put(CP_EXPORT_ALL);
	auto *chooser = static_cast<FILE_SELECTION_DIALOG *>(Front("FILE_CHOOSER_DIALOG"));
	ASSERT_NE(chooser, nullptr);
	EXPECT_TRUE(Has_Text(chooser, "Export Water Table Contour Layer - ASCII"));
	EXPECT_EQ(chooser->replyEvent, CP_EXPORT_FILE_ALL);
	Choose_File(app, Path("table.asc"));
	EXPECT_EQ(Exported("table.asc").size(), static_cast<size_t>(domain->Columns() * domain->Rows()));

	// "All cells" of the head flux asks for the file with OK 14866.
	Choose_Menu(app, window->Menu_Bar(), {"&Contours", "Head &Flux"});
	ASSERT_EQ(Mode(), 28);
	auto *flux = View<HEAD_FLUX_POST_MODULE>(28);
	ASSERT_NE(flux, nullptr);
	EXPECT_TRUE(Map()->Get_Layer("Head Flux Overlay")->Visible());
	Put(CP_EXPORT_ALL);
	chooser = static_cast<FILE_SELECTION_DIALOG *>(Front("FILE_CHOOSER_DIALOG"));
	ASSERT_NE(chooser, nullptr);
	EXPECT_TRUE(Has_Text(chooser, "Export Head Flux Layer - ASCII"));
	EXPECT_EQ(chooser->replyEvent, CP_EXPORT_FILE_ALL);
	app->Click(KIT_TEST_APPLICATION::Find_Text(chooser, "&Cancel"));
	app->Drain();
	EXPECT_FALSE(Shown("FILE_CHOOSER_DIALOG"));
	// Its options are in length per time.
	app->Click(flux->Options_Button());
	app->Drain();
	UIW_WINDOW *flux_options = Front("CONTOUR_OPTIONS_DIALOG");
	ASSERT_NE(flux_options, nullptr);
	EXPECT_TRUE(Has_Text(flux_options, "m/day"));
	app->windowManager->Subtract(flux_options);
	delete flux_options;

	// The head difference chooses its second layer in its options; leaving the view keeps
	// its layer shown.
	Choose_Menu(app, window->Menu_Bar(), {"&Contours", "Head &Difference"});
	ASSERT_EQ(Mode(), 27);
	auto *difference = View<HEAD_GRADIENT_POST_MODULE>(27);
	ASSERT_NE(difference, nullptr);
	app->Click(difference->Options_Button());
	app->Drain();
	auto *options = dynamic_cast<HEAD_GRADIENT_OPTIONS_DIALOG *>(Front("HEAD_GRADIENT_OPTIONS_DIALOG"));
	ASSERT_NE(options, nullptr);
	const auto *units = Ask(window, RET_MODEL_UNITS);
	ASSERT_NE(units, nullptr);
	EXPECT_TRUE(Has_Text(options, units->Length_Name()));
	options->Second_Layer()->DataSet("2");
	app->Click(KIT_TEST_APPLICATION::Find_Text(options, "&OK"));
	app->Drain();
	auto *calc = dynamic_cast<HG_LCALC *>(difference->Contour_Layer()->Calculator());
	ASSERT_NE(calc, nullptr);
	EXPECT_EQ(calc->Head_Settings()->second_layer, 2);
	Put(12125); // back to the heads
	ASSERT_EQ(Mode(), 16);
	EXPECT_TRUE(Map()->Get_Layer("Head Difference Overlay")->Visible());

	// The settings of each layer are kept beside the project and read at the next visit.
	Put(10115);
	ASSERT_EQ(Mode(), 0);
	for (const char *extension : {".gvh", ".gvi", ".gvu", ".gvq"})
		EXPECT_TRUE(Exists(extension)) << extension;
	Put(10410);
	ASSERT_EQ(Mode(), 16);
	auto *again = dynamic_cast<CONTOUR_LAYER *>(Map()->Get_Layer("Head Difference Overlay"));
	ASSERT_NE(again, nullptr);
	EXPECT_EQ(static_cast<HG_LCALC *>(again->Calculator())->Head_Settings()->second_layer, 2);
	EXPECT_FALSE(again->Visible());
	Put(10115);
	EXPECT_EQ(app->Unanswered(), 0);
}

} // namespace
