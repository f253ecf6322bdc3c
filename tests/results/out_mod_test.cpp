// The results mode's loading, output times, requests and exit on the real main window.
#include "resfix.h"

#include "contour/co_layr.h"
#include "contour/el_lcalc.h"
#include "contour/eqp_layr.h"
#include "contour/watertbl.h"
#include "results/elev_mod.h"
#include "translate/runset.h"
#include "translate/outtime.h"

#include <cstdio>

namespace {

// A sub-module that notes the events it is given, and its entering and leaving as the
// events that call them (with the mode it entered).
class NOTING_MODULE : public MODULE
{
public:
	explicit NOTING_MODULE(UIW_WINDOW *owner) : MODULE(owner) {}
	void Enter(int mode) override
	{
		noted.push_back(INIT_MOD);
		entered = mode;
	}
	void Leave() override { noted.push_back(CLOSE_MOD); }
	int entered = -1;
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		noted.push_back(event.type);
		return event.type;
	}
	std::vector<EVENT_TYPE> noted;
	int Seen(EVENT_TYPE type) const
	{
		int n = 0;
		for (EVENT_TYPE e : noted)
			n += e == type;
		return n;
	}
};

NOTING_MODULE *made[2] = {nullptr, nullptr}; // equip, zbud

MODULE *Make_Equip(UIW_WINDOW *owner)
{
	return made[0] = new NOTING_MODULE(owner);
}

MODULE *Make_Zbud(UIW_WINDOW *owner)
{
	return made[1] = new NOTING_MODULE(owner);
}

TEST_F(ResultsMode, HeadsOfAnotherGridEndInTheMainMenu)
{
	Open_Window();
	Write_Heads({1.0f}, domain->Columns() - 1);
	Write_Drawdowns({1.0f});
	Put(10410);
	EXPECT_TRUE(Modal_Text_Seen(
		"Number of Rows/Columns/Layers in .HDS file does not match model dimensions!\n\r Run MODFLOW first."));
	EXPECT_EQ(Mode(), 0);
	EXPECT_FALSE(Map()->Get_Layer("Water Table Overlay"));
	EXPECT_FALSE(Shown("STATUS_WINDOW"));
}

TEST_F(ResultsMode, ConcentrationsAndRt3dSpecies)
{
	Open_Window();
	Write_Heads({1.0f});
	Write_Drawdowns({1.0f});
	Write_Concentrations("RT3D001.UCN");
	Write_Concentrations("RT3D002.UCN");
	Put(10410);
	ASSERT_EQ(Mode(), 16);
	EXPECT_FALSE(Map()->Get_Layer("Concentration Overlay"));
	POST_PROC_MODULE *results = Results();
	EXPECT_EQ(results->Rt3d_Layers().Count(), 2);
	for (const char *name : {"RT3D 1", "RT3D 2"})
	{
		DRAWING_LAYER *layer = Map()->Get_Layer(name);
		ASSERT_NE(layer, nullptr) << name;
		EXPECT_FALSE(layer->Visible());
	}
	EXPECT_EQ(*Ask(results, RT3D_RET_CONTOUR_INDEX), 1);
	EXPECT_EQ(Ask(results, RT3D_RET_CURRENT_LAYER), static_cast<CONTOUR_LAYER *>(results->Rt3d_Layers().First()));
	*Ask(results, RT3D_RET_CONTOUR_INDEX) = 0;
	EXPECT_EQ(Ask(results, RT3D_RET_CURRENT_LAYER), nullptr);
	EXPECT_TRUE(Modal_Text_Seen("Output: RT3D layer index is out of range"));
	Put(27657); // "RT3D &Concentration"
	EXPECT_EQ(Mode(), 43);
	EXPECT_EQ(*Ask(results, RET_OUTPUT_TIME_INDEX), 1);
	// Next moves the species to the second output time: the time shown, the frame the layer
	// reads and the time the concentration observations are compared at.
	Put(12143); // "Next"
	EXPECT_EQ(results->Rt3d_Time_Index(), 2);
	EXPECT_EQ(*Ask(results, RET_OUTPUT_TIME_INDEX), 2);
	auto *species = dynamic_cast<CNC_CONTOUR_LAYER *>(results->Rt3d_Layers().First());
	ASSERT_NE(species, nullptr);
	EXPECT_EQ(species->Output_Time(), 2);
	EXPECT_EQ(*Ask(results, REQUEST<int>{10175}), 2);
	Put(12143); // no third time
	EXPECT_EQ(results->Rt3d_Time_Index(), 2);
	Put(12144); // "Previous"
	EXPECT_EQ(species->Output_Time(), 1);
	EXPECT_EQ(*Ask(results, REQUEST<int>{10175}), 1);
	Put(10115);
	EXPECT_EQ(Mode(), 0);
	EXPECT_TRUE(Exists(".rt1"));
	EXPECT_TRUE(Exists(".rt2"));
	EXPECT_FALSE(Exists(".gvc"));
	EXPECT_FALSE(Map()->Get_Layer("RT3D 1"));
}

TEST_F(ResultsMode, ASkippedSpeciesKeepsTheSettingsFileOfItsOwnNumber)
{
	Open_Window();
	Write_Heads({1.0f});
	Write_Drawdowns({1.0f});
	Write_Concentrations("site.UCN");
	Write_Concentrations("RT3D001.UCN", domain->Columns() - 1);
	Write_Concentrations("RT3D002.UCN");
	Put(10410);
	ASSERT_EQ(Mode(), 16);
	EXPECT_TRUE(Modal_Text_Seen(
		"Number of Rows/Columns/Layers in .UCN file does not match model dimensions!\n\r RT3D output disabled."));
	DRAWING_LAYER *concentrations = Map()->Get_Layer("Concentration Overlay");
	ASSERT_NE(concentrations, nullptr);
	EXPECT_FALSE(concentrations->Visible());
	EXPECT_FALSE(Map()->Get_Layer("RT3D 1"));
	EXPECT_TRUE(Map()->Get_Layer("RT3D 2"));
	Put(10115);
	EXPECT_TRUE(Exists(".gvc"));
	EXPECT_TRUE(Exists(".rt2"));
	EXPECT_FALSE(Exists(".rt1"));
}

TEST_F(ResultsMode, RunSettingsGiveLayerTypesAndFactors)
{
	Open_Window();
	POST_PROC_MODULE *results = Results();
	ASSERT_NE(results, nullptr);
	results->Get_GVR_Data();
	EXPECT_EQ(results->Run_Type(), 12098);
	EXPECT_EQ(results->Layer_Types().Count(), 0);
	EXPECT_TRUE(results->Layer_Anisotropy().empty());

	RUN_SETTINGS settings;
	settings.run_type = 12099;
	settings.layer_types.Add(new LAYER_TYPE_ENTRY{0, 1});
	settings.layer_types.Add(new LAYER_TYPE_ENTRY{1, 3});
	settings.trpy = {2.0, 3.0, 4.0};
	std::string path = Path("site.GVR");
	FILE *file = std::fopen(path.c_str(), "w");
	ASSERT_TRUE(file);
	settings.Write(file);
	std::fclose(file);
	// The file ends after the second factor.
	std::ifstream in(path);
	std::stringstream text;
	text << in.rdbuf();
	std::string content = text.str();
	size_t at = content.find("\n3\n2\n3\n");
	ASSERT_NE(at, std::string::npos);
	std::ofstream(path, std::ios::trunc) << content.substr(0, at + 6);

	results->Get_GVR_Data();
	EXPECT_TRUE(Modal_Text_Seen("Invalid layer type 1 in layer 2 was reset to default 3 type"));
	EXPECT_EQ(results->Run_Type(), 12099);
	std::vector<std::pair<int, int>> records;
	for (LAYER_TYPE_ENTRY *entry = results->Layer_Types().First(); entry; entry = results->Layer_Types().Next())
		records.push_back({entry->type, entry->layer});
	EXPECT_EQ(records, (std::vector<std::pair<int, int>>{{0, 1}, {3, 2}}));
	EXPECT_EQ(results->Layer_Anisotropy(), (std::vector<double>{2.0, 3.0, 1.0}));

	// A damaged count of layer types makes no records (and no endless reading).
	at = content.find("--- LT SECTION ---\n2\n");
	ASSERT_NE(at, std::string::npos);
	content.replace(at, 21, "--- LT SECTION ---\n999999999\n");
	std::ofstream(path, std::ios::trunc) << content;
	results->Get_GVR_Data();
	EXPECT_EQ(results->Layer_Types().Count(), 0);
}

TEST_F(ResultsMode, OutputTimesMoveTheirFamilies)
{
	Open_Window();
	Write_Heads({1.0f, 2.0f, 3.0f});
	Write_Drawdowns({1.0f, 1.5f, 3.0f});
	Put(10410);
	ASSERT_EQ(Mode(), 16);
	POST_PROC_MODULE *results = Results();
	EXPECT_EQ(results->Ddn_Time_Map(), (std::vector<int>{1, 0, 3}));

	// A head time without drawdowns: the flow layers move, the drawdowns say there are none.
	int redraws = Count(REDRAW_VIEW);
	Put(OUTPUT_TIME_CHOSEN, new int(2));
	EXPECT_EQ(results->Head_Time_Index(), 2);
	EXPECT_EQ(results->Eqp_Contour()->Output_Time(), 2);
	EXPECT_EQ(results->Water_Table()->Output_Time(), 2);
	EXPECT_EQ(results->Ddn_Contour()->data_present, 0);
	EXPECT_EQ(results->Ddn_Time_Index(), 1);
	EXPECT_EQ(Count(REDRAW_VIEW), redraws + 1);
	// The same time again changes nothing.
	Put(OUTPUT_TIME_CHOSEN, new int(2));
	EXPECT_EQ(Count(REDRAW_VIEW), redraws + 1);

	// Heads to drawdowns stays in the results mode.
	events.clear();
	Put(12127); // "&Drawdown"
	EXPECT_EQ(Mode(), 18);
	std::vector<EVENT_TYPE> order;
	for (EVENT_TYPE e : events)
		if (e == CLOSE_MOD || e == SET_MODE || e == INIT_MOD)
			order.push_back(e);
	EXPECT_EQ(order, (std::vector<EVENT_TYPE>{CLOSE_MOD, SET_MODE, INIT_MOD}));
	// The heads showed 2, which the drawdown file does not hold: the drawdowns open on the
	// last time they hold before it, and show it; the heads stay.
	EXPECT_EQ(*Ask(results, RET_OUTPUT_TIME_INDEX), 2);
	EXPECT_EQ(results->Ddn_Contour()->Output_Time(), 2);
	EXPECT_EQ(results->Ddn_Contour()->data_present, 1);
	EXPECT_EQ(results->Head_Time_Index(), 2);

	// A drawdown time a head time has: the heads follow.
	Put(OUTPUT_TIME_CHOSEN, new int(1));
	EXPECT_EQ(results->Ddn_Time_Index(), 1);
	EXPECT_EQ(results->Head_Time_Index(), 1);
	// One no head time has: only the drawdowns move, and they show it.
	redraws = Count(REDRAW_VIEW);
	Put(OUTPUT_TIME_CHOSEN, new int(2));
	EXPECT_EQ(results->Ddn_Time_Index(), 2);
	EXPECT_EQ(results->Ddn_Contour()->Output_Time(), 2);
	EXPECT_EQ(results->Ddn_Contour()->data_present, 1);
	EXPECT_EQ(results->Head_Time_Index(), 1);
	EXPECT_EQ(Count(REDRAW_VIEW), redraws + 1);
	// The view's time is the drawdowns', and the heads have none of it.
	ASSERT_NE(Ask(results, RET_SHOWN_FLOW_TIME), nullptr);
	EXPECT_EQ(*Ask(results, RET_SHOWN_FLOW_TIME), 1.5);
	EXPECT_EQ(Ask(results, RET_HEAD_CALCULATOR), nullptr);
	// The heads entered at 1.5 open on the last time they hold before it.
	Put(12125);
	EXPECT_EQ(Mode(), 16);
	EXPECT_EQ(*Ask(results, RET_OUTPUT_TIME_INDEX), 1);
	EXPECT_EQ(*Ask(results, RET_SHOWN_FLOW_TIME), 1.0);
	EXPECT_NE(Ask(results, RET_HEAD_CALCULATOR), nullptr);
	Put(12127);
	EXPECT_EQ(*Ask(results, RET_OUTPUT_TIME_INDEX), 1);
	// The third drawdown time, which the third head time has: the heads follow.
	Put(OUTPUT_TIME_CHOSEN, new int(3));
	EXPECT_EQ(results->Ddn_Time_Index(), 3);
	EXPECT_EQ(results->Head_Time_Index(), 3);
	EXPECT_EQ(results->Eqp_Contour()->Output_Time(), 3);
	EXPECT_EQ(results->Ddn_Contour()->data_present, 1);
	Put(10115);
	EXPECT_EQ(Mode(), 0);
}

// A run with MODPATH saves heads at every time step: Output opens on the first time the
// output control asked to be saved, as it does without MODPATH, and the drawdowns with it.
TEST_F(ResultsMode, OutputOpensOnTheFirstTimeTheOutputControlSaves)
{
	Open_Window();
	RUN_SETTINGS settings;
	settings.run_type = 12099;
	for (int step = 1; step <= 3; ++step)
		settings.output_control.Add(new OC_RECORD(0, 1, step, 0, 0, 0, 0, step >= 2, step >= 2));
	FILE *file = std::fopen(Path("site.GVR").c_str(), "w");
	ASSERT_TRUE(file);
	settings.Write(file);
	std::fclose(file);
	Write_Heads({1.0f, 2.0f, 3.0f});
	Write_Drawdowns({2.0f, 3.0f});
	Put(10410);
	ASSERT_EQ(Mode(), 16);
	POST_PROC_MODULE *results = Results();
	EXPECT_EQ(results->Head_Time_Index(), 2);
	EXPECT_DOUBLE_EQ(results->Shown_Time(), 2.0);
	EXPECT_EQ(results->Ddn_Time_Index(), 1);
	EXPECT_EQ(results->Ddn_Contour()->data_present, 1);
	Put(10115);
}

TEST_F(ResultsMode, SubModulesTakeTheirEventsButTheZoneBudgetNeverSaves)
{
	Set_Result_Module_Maker(16, Make_Equip);
	Set_Result_Module_Maker(21, Make_Zbud);
	Open_Window();
	Write_Heads({1.0f});
	Write_Drawdowns({1.0f});
	Put(10410);
	ASSERT_EQ(Mode(), 16);
	ASSERT_TRUE(made[0] && made[1]);
	EXPECT_EQ(made[0]->Seen(INIT_MOD), 1);
	EXPECT_EQ(made[0]->entered, 16);
	Put(SAVE_DATA);
	EXPECT_EQ(made[0]->Seen(SAVE_DATA), 1);
	EXPECT_EQ(made[1]->Seen(SAVE_DATA), 0);
	// Head flux is another family: the heads module decides how to leave.
	Put(29458);
	EXPECT_EQ(made[0]->Seen(SWITCH_MODE), 1);
	EXPECT_EQ(Mode(), 16);
	made[0] = made[1] = nullptr;
}

TEST_F(ResultsMode, ElevationStartsWithItsColoursIgnoresTimesAndKeepsLevelsAcrossVisits)
{
	Open_Window();
	Write_Heads({1.0f, 2.0f});
	Write_Drawdowns({1.0f, 2.0f});
	const struct
	{
		const char *name;
		int colour;
	} colours[] = {{EL_TOP_NAME, 12}, {EL_BOTTOM_NAME, 9}, {EL_THICKNESS_NAME, 2}};
	for (const auto &c : colours)
	{
		auto *layer = dynamic_cast<CONTOUR_LAYER *>(Map()->Get_Layer(c.name));
		ASSERT_NE(layer, nullptr) << c.name;
		EXPECT_EQ(layer->Calculator()->Contour_Color(), c.colour) << c.name;
	}
	Put(10410);
	Put(29459);
	ASSERT_EQ(Mode(), 40);
	POST_PROC_MODULE *results = Results();
	events.clear();
	Put(12143); // "Next"
	EXPECT_EQ(Count(OUTPUT_TIME_CHOSEN), 0);
	EXPECT_EQ(results->Head_Time_Index(), 1);
	Put(12125); // back to the heads
	ASSERT_EQ(Mode(), 16);
	for (const char *extension : {".gbt", ".gbb", ".gbh"})
		EXPECT_TRUE(Exists(extension)) << extension;

	// Levels of the user's own for the heads, kept from one visit to the next.
	CN_SETTINGS *settings = results->Eqp_Contour()->Calculator()->Settings();
	settings->auto_reset = 0;
	settings->Set_Min(1.0);
	settings->Set_Max(9.0);
	settings->Set_Delta(0.25);
	Put(10115);
	ASSERT_EQ(Mode(), 0);
	Put(10410);
	ASSERT_EQ(Mode(), 16);
	settings = results->Eqp_Contour()->Calculator()->Settings();
	EXPECT_EQ(settings->auto_reset, 0);
	EXPECT_DOUBLE_EQ(settings->Delta(), 0.25);
	EXPECT_DOUBLE_EQ(settings->Min(), 1.0);
	EXPECT_DOUBLE_EQ(settings->Max(), 9.0);
}

// Work of the results let go with No while the elevation view is shown: the elevation
// overlays, which stay on the map, show their settings as they are on disk again, and leaving
// the view writes nothing of what was let go.
TEST_F(ResultsMode, ANoToTheResultsQuestionReadsTheElevationSettingsBack)
{
	Open_Window();
	Write_Heads({1.0f, 2.0f});
	Write_Drawdowns({1.0f, 2.0f});
	Put(10410);
	Put(29459);
	ASSERT_EQ(Mode(), 40);
	Put(12125); // to the heads: the elevation settings are kept beside the project
	ASSERT_EQ(Mode(), 16);
	const std::string kept = Read(Path("site.gbt"));
	ASSERT_FALSE(kept.empty());
	Put(29459);
	ASSERT_EQ(Mode(), 40);
	auto *top = dynamic_cast<CONTOUR_LAYER *>(Map()->Get_Layer(EL_TOP_NAME));
	ASSERT_NE(top, nullptr);
	CN_SETTINGS *settings = top->Calculator()->Settings();
	const double delta = settings->Delta();
	const int colour = top->Calculator()->Contour_Color();
	settings->auto_reset = 0;
	settings->Set_Delta(delta * 4 + 1);
	top->Calculator()->Set_Contour_Color(colour == 4 ? 5 : 4);
	Results()->Set_Modified(1);

	Put(10115); // "&Main Menu"
	ASSERT_STREQ(app->windowManager->First()->ClassName(), "SAVE_FILE_WINDOW");
	app->Click(KIT_TEST_APPLICATION::Find_Text(app->windowManager->First(), "&No"));
	app->Drain();
	EXPECT_EQ(Mode(), 0);
	settings = top->Calculator()->Settings();
	EXPECT_DOUBLE_EQ(settings->Delta(), delta);
	EXPECT_EQ(top->Calculator()->Contour_Color(), colour);
	EXPECT_EQ(Read(Path("site.gbt")), kept);
	EXPECT_EQ(app->Unanswered(), 0);
}

} // namespace
