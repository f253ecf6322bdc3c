// Dispersivity in the program: "&Dispersion" of the transport input enters the dispersivity
// mode, which asks for the default dispersivity of an empty zone list, gives a zone to the
// cells of a window, and opens the "Dispersivity Package" dialog from "Dispersivity Options".
// A layer inserted in the grid mode carries the per-layer settings of the layer it was split
// from, and the dialog shows them so.
#include "transroad.h"

#include "core/dispset.h"
#include "grid/addline.h"
#include "grid/grid_edi.h"
#include "properties/propdef.h"
#include "tests/core/textfile.h"
#include "transport/dspr_mod.h"
#include "transport/dspropt.h"
#include "transport/layertab.h"
#include "transport/zonedb.h"
#include "transport/zonewin.h"
#include "widgets/helpsys.h"
#include "widgets/hinttab.h"

#include <algorithm>

namespace {

class DispersivityRoad : public TransportRoad
{
protected:
	// The dialogs' refusals are told in the program's error box, as gvdr's start makes it.
	void SetUp() override
	{
		TransportRoad::SetUp();
		UI_WINDOW_OBJECT::errorSystem = &errors;
	}
	void TearDown() override
	{
		TransportRoad::TearDown();
		UI_WINDOW_OBJECT::errorSystem = nullptr;
	}
	// What the error box said, its line breaks taken out.
	std::vector<std::string> Said()
	{
		std::vector<std::string> texts = app->Modal_Texts();
		for (std::string &text : texts)
			std::replace(text.begin(), text.end(), '\n', ' ');
		return texts;
	}
	ERROR_SYSTEM errors;
	DISPERSIVITY_EDIT_MODULE *Dispersivity()
	{
		return Edit_Module<DISPERSIVITY_EDIT_MODULE>(34);
	}
	void Enter_Dispersivity()
	{
		Put(14122); // "&MT3D" of the flow input menus
		Put(31000); // "&Dispersion"
		ASSERT_EQ(window->Current_Mode(), 34);
		ASSERT_NE(Dispersivity(), nullptr);
	}
	std::vector<int> Zones(int layer)
	{
		std::vector<int> zones;
		for (int r = 0; r < 2; ++r)
			for (int c = 0; c < 3; ++c)
				zones.push_back(Cell_At(layer, c, r)->Disp_Ref());
		return zones;
	}
	std::vector<double> Ratios(int layers)
	{
		const double *ratios = Transport()->Dispersion().horizontal_ratio;
		return std::vector<double>(ratios, ratios + layers);
	}
};

// A dispersivity mistyped is not said on the way: the ratios typed after it reach their
// fields, and OK says what is wrong with the keys back in the dispersivity.
TEST_F(DispersivityRoad, TheRatiosTypedPastAMistypedDispersivityReachTheirFields)
{
	Engine("MT3D96");
	Start();
	Make_Model("keys", {3, 0, 300, 2, 0, 200, 2, 0, 20});
	Enter_Dispersivity();
	ASSERT_STREQ(Front()->ClassName(), "DEFAULT_DISPERSIVITY_WINDOW");
	DEFAULT_DISPERSIVITY_WINDOW *defaults = static_cast<DEFAULT_DISPERSIVITY_WINDOW *>(Front());
	const size_t before = Said().size();
	app->Focus(defaults->Field(0));
	app->Drain();
	app->Type("1x0");
	app->Key(KIT_KEY_TAB);
	app->Type("0.1");
	app->Key(KIT_KEY_TAB);
	app->Type("0.01");
	app->Drain();
	EXPECT_EQ(Said().size(), before);
	EXPECT_STREQ(defaults->Field(0)->DataGet(), "1x0");
	EXPECT_STREQ(defaults->Field(1)->DataGet(), "0.1");
	EXPECT_STREQ(defaults->Field(2)->DataGet(), "0.01");

	Press_In("DEFAULT_DISPERSIVITY_WINDOW", "&OK");
	ASSERT_STREQ(Front()->ClassName(), "DEFAULT_DISPERSIVITY_WINDOW");
	EXPECT_EQ(Transport()->Dispersivity_Zones().Count(), 0);
	std::vector<std::string> said = Said();
	ASSERT_EQ(said.size(), before + 1);
	EXPECT_NE(said.back().find("\"1x0\" is not a valid number."), std::string::npos) << said.back();
	EXPECT_EQ(KIT_TEST_APPLICATION::Focus_Holder(), defaults->Field(0));

	// Mended, OK takes the three.
	app->Type("10");
	app->Drain();
	Press_In("DEFAULT_DISPERSIVITY_WINDOW", "&OK");
	PROPERTY_LIST &zones = Transport()->Dispersivity_Zones();
	ASSERT_EQ(zones.Count(), 1);
	EXPECT_EQ(static_cast<SINGLE_VALUE_PROPERTY *>(zones.First())->value, 10.0);
	EXPECT_EQ(Ratios(2), (std::vector<double>{0.1, 0.1}));
	EXPECT_EQ(Transport()->Dispersion().vertical_ratio[0], 0.01);
	EXPECT_EQ(Said().size(), before + 1);
}

TEST_F(DispersivityRoad, AZoneByWindowThePackageDialogAndALayerInsertedInTheGrid)
{
	Engine("MT3D96");
	Start();
	Make_Model("dsp", {3, 0, 300, 2, 0, 200, 2, 0, 20});
	Enter_Dispersivity();
	DISPERSIVITY_EDIT_MODULE *dispersivity = Dispersivity();
	EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(), "Dispersivity edit module");
	for (const char *offered : {"Assign Single", "Assign Polygon", "Assign Window", "Edit Single", "Edit Property",
			 "Copy Layer", "Database", "Dispersivity Options"})
		EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(window, offered), nullptr) << offered;
	EXPECT_EQ(KIT_TEST_APPLICATION::Find_Text(window, "Copy Distrib"), nullptr);
	EXPECT_STREQ(Find_Hint(HINT_TABLE, dispersivity->Assign_Single_Button()->helpContext)->hint,
		"Assign dispersivity to a single cell");
	DRAWING_LAYER *overlay = window->Drawing_Manager()->Get_Layer("Dispersivity Overlay");
	ASSERT_NE(overlay, nullptr);
	EXPECT_EQ(overlay->Visible(), 1);

	// An empty zone list asks for its default: zone 1 and the ratios of every layer.
	ASSERT_STREQ(Front()->ClassName(), "DEFAULT_DISPERSIVITY_WINDOW");
	DEFAULT_DISPERSIVITY_WINDOW *defaults = static_cast<DEFAULT_DISPERSIVITY_WINDOW *>(Front());
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(defaults, "Longitudinal Dispersivity [m]"), nullptr);
	Type_Into(defaults->Field(1), 0.1);
	const size_t modal_before = Said().size();
	Press_In("DEFAULT_DISPERSIVITY_WINDOW", "&OK"); // no dispersivity: not taken
	ASSERT_STREQ(Front()->ClassName(), "DEFAULT_DISPERSIVITY_WINDOW");
	Type_Into(defaults->Field(0), 10.0);
	// A blank ratio is refused with a word, not taken as 0.
	Press_In("DEFAULT_DISPERSIVITY_WINDOW", "&OK");
	ASSERT_STREQ(Front()->ClassName(), "DEFAULT_DISPERSIVITY_WINDOW");
	EXPECT_EQ(Transport()->Dispersivity_Zones().Count(), 0);
	std::vector<std::string> said = Said();
	ASSERT_EQ(said.size(), modal_before + 2);
	EXPECT_NE(said[modal_before].find("The longitudinal dispersivity is empty: type a number"), std::string::npos)
		<< said[modal_before];
	EXPECT_NE(said[modal_before + 1].find("The vertical to longitudinal ratio is empty: type a number"),
		std::string::npos)
		<< said[modal_before + 1];
	Type_Into(defaults->Field(2), 0.0);
	Press_In("DEFAULT_DISPERSIVITY_WINDOW", "&OK");
	PROPERTY_LIST &zones = Transport()->Dispersivity_Zones();
	ASSERT_EQ(zones.Count(), 1);
	EXPECT_EQ(static_cast<SINGLE_VALUE_PROPERTY *>(zones.First())->value, 10.0);
	EXPECT_EQ(Ratios(3), (std::vector<double>{0.1, 0.1, 0.1}));
	EXPECT_EQ(Transport()->Dispersion().vertical_ratio[0], 0.0);
	// The dialog wrote the settings file at once.
	EXPECT_EQ(Read(Path("dsp.mds")), Written([&](FILE *file) { Transport()->Dispersion().Write(file); }));

	// Zone 2 over the top layer's right columns.
	window->Model_Domain()->Set_Current_Layer(1);
	Press("Assign Window");
	Click_Map(dispersivity, 110, 10);
	Click_Map(dispersivity, 290, 190);
	ASSERT_STREQ(Front()->ClassName(), "ASSIGN_DISPERSIVITY_WINDOW");
	ZONE_VALUE_WINDOW *assign = static_cast<ZONE_VALUE_WINDOW *>(Front());
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(assign, "L. Dispersivity [m]"), nullptr);
	// A blank new zone is not assigned, and the window stays.
	Press_In("ASSIGN_DISPERSIVITY_WINDOW", "New");
	ASSERT_EQ(assign->Position(), 2);
	Press_In("ASSIGN_DISPERSIVITY_WINDOW", "&OK");
	ASSERT_STREQ(Front()->ClassName(), "ASSIGN_DISPERSIVITY_WINDOW");
	EXPECT_EQ(Zones(1), (std::vector<int>{1, 1, 1, 1, 1, 1}));
	Type_Into(assign->Value_Field(), 2.5);
	Press_In("ASSIGN_DISPERSIVITY_WINDOW", "&OK");
	EXPECT_EQ(Zones(1), (std::vector<int>{1, 2, 2, 1, 2, 2}));
	EXPECT_EQ(Zones(0), (std::vector<int>{1, 1, 1, 1, 1, 1}));
	ASSERT_EQ(zones.Count(), 2);
	EXPECT_EQ(static_cast<SINGLE_VALUE_PROPERTY *>(zones.Go_To(2))->value, 2.5);
	EXPECT_NE(Cell_Pixels(dispersivity, 1, 0), Cell_Pixels(dispersivity, 0, 0));

	// "Dispersivity Options": the first row is the top layer.
	Press("Dispersivity Options");
	ASSERT_STREQ(Front()->ClassName(), "DISPERSION_OPTIONS_WINDOW");
	DISPERSION_OPTIONS_WINDOW *options = static_cast<DISPERSION_OPTIONS_WINDOW *>(Front());
	EXPECT_NE(KIT_TEST_APPLICATION::Find_Text(options, "coefficient [m\xC2\xB2/day]"), nullptr);
	ASSERT_EQ(options->Column(0)->Rows(), 2);
	Type_Into(options->Column(0)->Field(0), 0.3);
	Press_In("DISPERSION_OPTIONS_WINDOW", "&OK");
	EXPECT_EQ(Ratios(2), (std::vector<double>{0.1, 0.3}));

	// A layer inserted in the grid mode, splitting the bottom layer at 5.
	Put(12150);
	Press_In("SAVE_FILE_WINDOW", "&Yes");
	Put(10400); // "&Input"
	GRID_EDIT_MODULE *grid = dynamic_cast<GRID_EDIT_MODULE *>(window->Slot(KIND_GRID));
	ASSERT_NE(grid, nullptr);
	Press("View Row");
	Click_Map(grid, 150.0, 50.0);
	ASSERT_EQ(window->Model_Domain()->View_Mode(), By_Row);
	Press("Edit Layers");
	Click_Map(grid, 150.0, 5.0, 3);
	ASSERT_STREQ(Front()->ClassName(), "ADD_HORIZONTAL_LINE_DIALOG");
	Press_In("ADD_HORIZONTAL_LINE_DIALOG", "&OK");
	Press_In("GRID_LINES_WINDOW", "&Close");
	ASSERT_EQ(window->Model_Domain()->Layers(), 3);
	EXPECT_EQ(Ratios(3), (std::vector<double>{0.1, 0.1, 0.3}));
	Put(12150);
	Press_In("SAVE_FILE_WINDOW", "&Yes");

	// Back in the dispersivity mode the dialog shows three layers, the top one first.
	Enter_Dispersivity();
	EXPECT_NE(std::string(Front()->ClassName()), "DEFAULT_DISPERSIVITY_WINDOW");
	Press("Dispersivity Options");
	ASSERT_STREQ(Front()->ClassName(), "DISPERSION_OPTIONS_WINDOW");
	options = static_cast<DISPERSION_OPTIONS_WINDOW *>(Front());
	ASSERT_EQ(options->Column(0)->Rows(), 3);
	EXPECT_EQ(options->Column(0)->Values({}), (std::vector<double>{0.3, 0.1, 0.1}));
	Press_In("DISPERSION_OPTIONS_WINDOW", "&Cancel");
	EXPECT_TRUE(Take_Warnings(app).empty());
}

} // namespace
