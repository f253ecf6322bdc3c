// The wells mode on the real main window and map: its buttons, adding, deleting, editing,
// moving and copying wells with the mouse, the warnings outside the plan view, and the well
// and observation files it saves and loads.
#include "navtest.h"
#include "welltest.h"
#include "wellfix.h"

#include "boundaries/install.h"
#include "boundaries/pump_grf.h"
#include "boundaries/well_edt.h"
#include "boundaries/well_mod.h"
#include "kit/ui_msg.h"
#include "kit/uiw_list.h"
#include "core/cell.h"
#include "core/gridsvc.h"
#include "shell/mainevnt.h"

#include <algorithm>

namespace
{

// The flow observations, as the calibration mode would answer them.
class OBSERVATION_MODULE : public MODULE
{
public:
	explicit OBSERVATION_MODULE(UIW_WINDOW *owner_) : MODULE(owner_) {}
	// Answers the request for the flow observations and passes the others on to MODULE. The cast
	// to OBSERVATION_LIST comes before the pointer turns into void *, because whoever receives it
	// can only cast back to the type it had at that moment.
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override
	{
		return request == OBSERVATION_LIST::FLOW_REQUEST ? static_cast<OBSERVATION_LIST *>(&observations) : MODULE::Information(request, data, objectID);
	}
	// Held by value, so a list pointer given out by Information is good for as long as the module
	// lives.
	MEMORY_OBSERVATIONS observations;
};

MODULE *Make_Observations(UIW_WINDOW *owner)
{
	return new OBSERVATION_MODULE(owner);
}

using Texts = std::vector<std::string>;

// Four columns and rows of 10 and two layers of 10, in plan, with the project at
// <folder>/site.gvf.
class WellModeTest : public NavTest
{
protected:
	// These hooks are kept outside the fixture and would outlast it, so they are cleared before
	// the base class takes the application down; otherwise the next test could call into this
	// one's setup.
	void TearDown() override
	{
		Set_Well_Counter(nullptr);
		WELL_OVERLAY::Set_Settings_Maker(nullptr);
		Grid_Edit_Services().update_well_cells = nullptr;
		NavTest::TearDown();
	}
	// Builds the main window over a 40 by 40 grid, enters the wells mode and leaves the map drawn
	// at full zoom. Tests call it first, because window, domain and wells are set here. With
	// observations not 0, a calibration module that answers with flow observations is made too.
	void Open_Wells(int observations = 0)
	{
		window = new MAIN_WINDOW(0, 0, 80, 20, 1, arguments);
		domain = new MODEL_DOMAIN(4, 4, 2, 0.0, 0.0, 0.0, 10.0, 10.0, 10.0);
		window->Set_Model_Domain(domain);
		window->Set_Project_Path(Path("site.gvf").c_str());
		window->Drawing_Manager()->Set_Device(window->Screen_Device());
		app->windowManager->Add(window);
		app->Drain();
		// The services, recorders and makers have to be in place before Create_Modules, which
		// fills the window's slots from them.
		Install_Boundary_Services();
		Install_Recorders({KIND_MT3D});
		if (observations)
			Set_Module_Maker(KIND_CALB, Make_Observations);
		window->Create_Modules();
		Recorder(window->Slot(KIND_MT3D))->answers = RET_TRANSPORT_MODULE;
		// The cast gives null for an empty slot or another kind of module, which the assertion
		// below reports.
		wells = dynamic_cast<WELL_EDIT_MODULE *>(window->Slot(KIND_WELL));
		module = wells;
		ASSERT_NE(wells, nullptr);
		Put_Mode(SWITCH_MODE, 2);
		app->Drain();
		// Clicks are given in model coordinates, so the map needs its scale before a test clicks
		// on it.
		module->Zoom_Full();
		Redraw();
		// Drops what the setup itself sent, so a test that counts events counts its own.
		events.clear();
	}
	MEMORY_OBSERVATIONS &Observations()
	{
		// The cast is unchecked: the slot holds an OBSERVATION_MODULE only after Open_Wells(1).
		return static_cast<OBSERVATION_MODULE *>(window->Slot(KIND_CALB))->observations;
	}
	WELL_OVERLAY *Overlay() { return wells->Overlay(); }
	// Chooses a tool with its button's event, then clicks at (x, y).
	void Tool_Click(EVENT_TYPE tool, double x, double y)
	{
		// The tool stays chosen after the click, so a later Click_At alone goes on with it.
		Send(tool);
		Click_At(x, y);
	}
	// The manager's first window is the one in front: the main window itself when no edit or graph
	// window is open.
	UIW_WINDOW *Front() { return app->windowManager->First(); }

	WELL_EDIT_MODULE *wells = nullptr;
};

} // namespace

TEST_F(WellModeTest, EnteringShowsTheSixButtonsAndTheWellsAndLeavingTakesThemAway)
{
	Open_Wells();
	// The order is that of the button numbers, so 0 is Add Well, 4 is Move Well and 5 is Copy
	// Well.
	const char *texts[] = {"Add Well", "Delete Well", "Edit Well", "Graph", "Move Well", "Copy Well"};
	for (int i = 0; i < 6; ++i)
	{
		ASSERT_NE(wells->Button(i), nullptr);
		EXPECT_STREQ(wells->Button(i)->DataGet(), texts[i]);
		EXPECT_EQ(wells->Button(i)->parent, window) << texts[i];
	}
	EXPECT_EQ(wells->Button(5)->helpContext, 11320u);
	EXPECT_EQ(window->helpContext, 32u);
	EXPECT_TRUE(Overlay()->Visible());
	EXPECT_EQ(Map()->Get_Layer("Pumping Well Overlay"), Overlay());
	EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(), "Well edit module");
	// A tool's button stays pressed until another tool is chosen; choosing one changes no
	// well.
	EXPECT_FALSE(wells->Is_Modified());
	Send(WELL_EDIT_MODULE::ADD_WELL);
	// Tool_State is below 0 for a pressed button and above 0 for a released one.
	EXPECT_LT(wells->Button(0)->Tool_State(), 0);
	EXPECT_FALSE(wells->Is_Modified());
	Send(WELL_EDIT_MODULE::MOVE_WELL);
	EXPECT_GT(wells->Button(0)->Tool_State(), 0);
	EXPECT_LT(wells->Button(4)->Tool_State(), 0);
	EXPECT_EQ(wells->Tool(), WELL_EDIT_MODULE::MOVE_PICK);
	Send(TOOL_ENDS);
	EXPECT_GT(wells->Button(4)->Tool_State(), 0);
	// Leaving takes the buttons out of the window but does not destroy them, so they can still be
	// asked for their parent.
	Send(CLOSE_MOD);
	for (int i = 0; i < 6; ++i)
		EXPECT_EQ(wells->Button(i)->parent, nullptr) << texts[i];

	// The grid edits reach the wells' cells through any module of the window.
	Overlay()->Add_Well(Make_Well("W1", 15.0, 15.0, {{2, 18}}));
	// The caller owns the list it gets. The screen from 2 to 18 crosses both layers, 0 to 10 and
	// 10 to 20, so the well has two cells. The module passed is the transport recorder, not the
	// wells' own.
	std::unique_ptr<DLLIST<CELL>> cells(Grid_Edit_Services().update_well_cells(window->Slot(KIND_MT3D)));
	ASSERT_NE(cells, nullptr);
	EXPECT_EQ(cells->Count(), 2);
	EXPECT_EQ(window->Information(RET_WELL_OVERLAY, nullptr), Overlay());
	EXPECT_EQ(Grid_Edit_Services().update_well_cells(nullptr), nullptr);
}

TEST_F(WellModeTest, AddWellAddsInsideTheGridAndItsWindowsCancelTakesItAway)
{
	Open_Wells();
	// The grid ends at x = 40, so a click at 45 adds nothing and leaves nothing to save.
	Tool_Click(WELL_EDIT_MODULE::ADD_WELL, 45.0, 20.0);
	EXPECT_EQ(Overlay()->Count(), 0);
	EXPECT_FALSE(wells->Is_Modified());
	Click_At(15.0, 25.0);
	ASSERT_EQ(Overlay()->Count(), 1);
	EXPECT_TRUE(wells->Is_Modified());
	WELL *well = Overlay()->First_Well();
	EXPECT_EQ(wells->Current_Well(), well);
	// A click falls on a whole pixel, so the place is compared with a tolerance.
	EXPECT_NEAR(well->x, 15.0, 0.2);
	EXPECT_NEAR(well->y, 25.0, 0.2);
	ASSERT_STREQ(Front()->ClassName(), "WELL_EDIT_WINDOW");
	EXPECT_EQ(static_cast<WELL_EDIT_WINDOW *>(Front())->Well(), well);
	// Cancel on a well just added removes the well and clears the mark; on a well that was there
	// before, it leaves the well alone.
	app->Click(KIT_TEST_APPLICATION::Find_Text(Front(), "&Cancel"));
	app->Drain();
	EXPECT_EQ(Overlay()->Count(), 0);
	EXPECT_EQ(wells->Current_Well(), nullptr);
	EXPECT_FALSE(wells->Is_Modified()); // nothing is left to save
}

// Only what changes a well asks to be saved: an edit cancelled leaves the wells as saved,
// an edit confirmed, a move and a delete do not.
TEST_F(WellModeTest, OnlyAChangedWellIsToBeSaved)
{
	Open_Wells();
	Overlay()->Add_Well(Make_Well("W1", 15.0, 15.0, {{2, 18}}, {{0, 10, -100}}));
	// The mark is cleared before each step, so finding it set afterwards is that step's doing.
	wells->Set_Modified(0);
	Tool_Click(WELL_EDIT_MODULE::EDIT_WELL, 15.0, 15.0);
	ASSERT_STREQ(Front()->ClassName(), "WELL_EDIT_WINDOW");
	app->Click(KIT_TEST_APPLICATION::Find_Text(Front(), "&Cancel"));
	app->Drain();
	EXPECT_EQ(Front(), window);
	EXPECT_FALSE(wells->Is_Modified());
	Tool_Click(WELL_EDIT_MODULE::EDIT_WELL, 15.0, 15.0);
	ASSERT_STREQ(Front()->ClassName(), "WELL_EDIT_WINDOW");
	// OK counts as a change even though no value was edited in the window.
	app->Click(KIT_TEST_APPLICATION::Find_Text(Front(), "&OK"));
	app->Drain();
	EXPECT_EQ(Take_All_Warnings(app), Texts{});
	EXPECT_EQ(Front(), window);
	EXPECT_TRUE(wells->Is_Modified());
	wells->Set_Modified(0);
	// The first click of a move just picks the well; the mark comes with the second, which puts it
	// down.
	Tool_Click(WELL_EDIT_MODULE::MOVE_WELL, 15.0, 15.0);
	EXPECT_FALSE(wells->Is_Modified());
	Click_At(25.0, 25.0);
	EXPECT_TRUE(wells->Is_Modified());
	wells->Set_Modified(0);
	Tool_Click(WELL_EDIT_MODULE::DELETE_WELL, 25.0, 25.0);
	EXPECT_EQ(Overlay()->Count(), 0);
	EXPECT_TRUE(wells->Is_Modified());
}

TEST_F(WellModeTest, CopyWellPlacesOneCopyAndTheNextClickPicksAnew)
{
	Open_Wells();
	// The source has an observation name and a radius so that the checks below can show the copy
	// gets neither, while its name and screens are carried over.
	WELL *source = Make_Well("W1", 15.0, 15.0, {{2, 8}}, {{0, 10, -5}});
	source->Set_Obs_Name("OB1");
	source->radius = 0.3;
	Overlay()->Add_Well(source);
	Tool_Click(WELL_EDIT_MODULE::COPY_WELL, 15.0, 15.0);
	EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(),
		"Move cursor to new well location, and click to place");
	Click_At(35.0, 35.0);
	// Placing the copy returned the tool to picking, so this click looks for a well at (25, 5),
	// finds none and adds no third one.
	Click_At(25.0, 5.0);
	ASSERT_EQ(Overlay()->Count(), 2);
	// Well_At counts from 1, so 2 is the copy, which was added after its source.
	WELL *copy = Overlay()->Well_At(2);
	EXPECT_STREQ(copy->name, "W1");
	EXPECT_STREQ(copy->obs_name, "");
	EXPECT_EQ(copy->radius, 0.0);
	EXPECT_EQ(Screens(*copy), (Texts{"2-8"}));
	EXPECT_NEAR(copy->x, 35.0, 0.2);
	// The second click found no well to copy.
	EXPECT_EQ(wells->Current_Well(), nullptr);
	EXPECT_EQ(wells->Tool(), WELL_EDIT_MODULE::COPY_PICK);

	// Moving changes the place alone.
	Tool_Click(WELL_EDIT_MODULE::MOVE_WELL, 15.0, 15.0);
	EXPECT_EQ(wells->Tool(), WELL_EDIT_MODULE::MOVE_PLACE);
	Click_At(5.0, 35.0);
	// The pointer to the source is still good after the move, because the well is changed in place
	// and not replaced.
	EXPECT_NEAR(source->x, 5.0, 0.2);
	EXPECT_NEAR(source->y, 35.0, 0.2);
	EXPECT_EQ(wells->Tool(), WELL_EDIT_MODULE::MOVE_PICK);
	EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(), "Click on a well to move it to a new location");
}

TEST_F(WellModeTest, OutsideThePlanViewTheToolsOnlyWarn)
{
	Open_Wells();
	Overlay()->Add_Well(Make_Well("W1", 15.0, 15.0));
	domain->Set_View_Mode(By_Row);
	const struct
	{
		EVENT_TYPE tool;
		const char *warning;
	} tools[] = {{WELL_EDIT_MODULE::ADD_WELL, "Must view by layer to add wells"},
		{WELL_EDIT_MODULE::DELETE_WELL, "Must view by layer to delete wells"},
		{WELL_EDIT_MODULE::EDIT_WELL, "Must view by layer to edit wells"},
		{WELL_EDIT_MODULE::MOVE_WELL, "Must view by layer to move wells"},
		{WELL_EDIT_MODULE::COPY_WELL, "Must view by layer to copy wells"}};
	for (auto &t : tools)
	{
		Send(t.tool);
		// The click is given in pixels at the middle of the map, since plan coordinates do not fit
		// a view by row.
		app->Click(Map(), Map()->trueRegion.Width() / 2, Map()->trueRegion.Height() / 2);
		app->Drain();
		EXPECT_EQ(Take_Warnings(app), Texts{t.warning});
	}
	// The well is neither deleted nor joined by another, so no tool went past its warning.
	EXPECT_EQ(Overlay()->Count(), 1);
}

TEST_F(WellModeTest, SavingWritesTheWellFileLeavesTheObservationFileAndTellsTransport)
{
	Open_Wells();
	// No module answers for the flow observations here, so saving must leave this text exactly as
	// it stands.
	Write(Path("site.gvo"), "3\nkept\n");
	Send(WELL_EDIT_MODULE::ADD_WELL);
	// Earlier entries are dropped so that the log shows what the save alone sent to the recorder.
	module_log.clear();
	Send(SAVE_DATA);
	EXPECT_EQ(Read(Path("site.gvw")), "0\n");
	EXPECT_EQ(Read(Path("site.gvo")), "3\nkept\n");
	EXPECT_EQ(module_log, (Texts{"mt3d 10206"}));
	EXPECT_FALSE(wells->Is_Modified());

	// A well file that cannot be read is named, the wells stay and so does the mark.
	Overlay()->Add_Well(Make_Well("W1", 15.0, 15.0));
	// The count promises two wells but the text ends after the first one's x, so the load must
	// refuse it.
	Write(Path("site.gvw"), "2\n1\nA,\n1\n");
	wells->Set_Modified(1);
	Send(LOAD_DATA);
	Texts warnings = Take_All_Warnings(app);
	ASSERT_EQ(warnings.size(), 1u);
	// A find result of 0 means that the warning begins with this text; the reason that follows is
	// not compared.
	EXPECT_EQ(warnings[0].find("The well file " + Path("site.gvw") + " cannot be read"), 0u) << warnings[0];
	EXPECT_EQ(Overlay()->Count(), 1);
	// The mark was set before the load, and a load that failed must not clear it, or the wells
	// still in memory could be lost unsaved.
	EXPECT_TRUE(wells->Is_Modified());
}

TEST_F(WellModeTest, WithTheFlowObservationsTheirFileGoesAlongAndADeletedWellTakesItsPoint)
{
	Open_Wells(1);
	MEMORY_OBSERVATIONS &observations = Observations();
	observations.Point("OB1", "W1");
	WELL *well = Make_Well("W1", 15.0, 15.0, {{2, 8}, {12, 18}});
	well->Set_Obs_Name("OB1");
	Overlay()->Add_Well(well);
	Send(SAVE_DATA);
	// With the observations present, the same save also writes their file, here one point with its
	// well's name beside it.
	EXPECT_EQ(Read(Path("site.gvo")), "1\nOB1,W1\n0 0 0\n0\n");
	Write(Path("site.gvo"), "2\nP1,\n1 2 3\n0\nP2,\n4 5 6\n0\n");
	Send(LOAD_DATA);
	// Loading replaced the point OB1 by the file's two, while the well came back from its own file
	// and still names OB1.
	ASSERT_EQ(observations.Count(), 2);
	EXPECT_STREQ(observations.Get(2)->name, "P2");
	ASSERT_EQ(Overlay()->Count(), 1);
	EXPECT_STREQ(Overlay()->First_Well()->obs_name, "OB1");

	// The well read back is deleted with its point, when the user says so, and the point
	// sources of its two cells.
	observations.Point("OB1", "W1");
	// A well at (15, 15) is in row and column 1 counted from 0, and its screens 2 to 8 and 12 to
	// 18 lie in the two different layers.
	for (int layer : {0, 1})
		domain->Cell(layer, 1, 1)->mt3d_bnd.point_source_list = new SOURCE_CONC_LIST;
	// A source in a cell the well does not touch, which has to survive the delete.
	domain->Cell(0, 2, 2)->mt3d_bnd.point_source_list = new SOURCE_CONC_LIST;
	std::vector<std::string> asked;
	// The question is modal, so the answer is set up before the click. The responder notes the
	// title and queues No, which deletes the point together with the well.
	app->Set_Responder([&](UIW_WINDOW *question) {
		asked.push_back(question->Title_Text());
		app->eventManager->Put(UI_EVENT(DLG_NO));
	});
	Tool_Click(WELL_EDIT_MODULE::DELETE_WELL, 15.0, 15.0);
	EXPECT_EQ(asked, (std::vector<std::string>{"Delete Well"}));
	EXPECT_EQ(Overlay()->Count(), 0);
	EXPECT_EQ(observations.Find("OB1"), nullptr);
	EXPECT_EQ(domain->Cell(0, 1, 1)->mt3d_bnd.point_source_list, nullptr);
	EXPECT_EQ(domain->Cell(1, 1, 1)->mt3d_bnd.point_source_list, nullptr);
	EXPECT_NE(domain->Cell(0, 2, 2)->mt3d_bnd.point_source_list, nullptr);
}

TEST_F(WellModeTest, DeletingAWellUsedAsAnObservationPointAsksWhatBecomesOfThePoint)
{
	Open_Wells(1);
	MEMORY_OBSERVATIONS &observations = Observations();
	OBS_POINT *point = observations.Point("OB1", "W1");
	point->observations.Add(new OBSERVATION{10, 7.5});
	// Cancel comes first because it leaves the well and the point as they were for Yes. After Yes
	// the kept point has an empty well name, so it no longer hangs on a well.
	const struct
	{
		EVENT_TYPE answer;
		int wells, points;
		const char *well_name; // of the point kept
	} cases[] = {
		{DLG_CANCEL, 1, 1, "W1"}, // nothing goes
		{DLG_YES, 0, 1, ""},      // the point stays, a point of its own, with its observation
	};
	for (const auto &c : cases)
	{
		if (!Overlay()->Count())
			Overlay()->Add_Well(Make_Well("W1", 15.0, 15.0));
		// The well's observation name is what ties it to the point; without it the delete would
		// ask nothing.
		Overlay()->First_Well()->Set_Obs_Name("OB1");
		std::string text;
		app->Set_Responder([&](UIW_WINDOW *question) {
			text = static_cast<ZAF_MESSAGE_WINDOW *>(question)->Message();
			app->eventManager->Put(UI_EVENT(c.answer));
		});
		events.clear();
		Tool_Click(WELL_EDIT_MODULE::DELETE_WELL, 15.0, 15.0);
		EXPECT_EQ(text, "Well W1 is used as the observation point OB1 (1 observation).\n"
						"Keep OB1 as an observation point of its own, with its observations?\n"
						"Yes: keep the point.  No: delete it with the well.  Cancel: keep the well.");
		EXPECT_EQ(Overlay()->Count(), c.wells) << c.answer;
		ASSERT_EQ(observations.Count(), c.points) << c.answer;
		EXPECT_STREQ(observations.First()->well_name, c.well_name) << c.answer;
		EXPECT_EQ(observations.First()->observations.Count(), 1) << c.answer;
		// A deleted well leaves the map drawn again at once.
		EXPECT_EQ(std::count(events.begin(), events.end(), REDRAW_VIEW), c.wells ? 0 : 1) << c.answer;
	}
	// A well that is no point's goes without a question.
	Overlay()->Add_Well(Make_Well("W2", 25.0, 25.0));
	// Were a question asked, Cancel would keep the well and the count would be 1, so a count of 0
	// shows that none was.
	app->Answer_Modal(DLG_CANCEL);
	Tool_Click(WELL_EDIT_MODULE::DELETE_WELL, 25.0, 25.0);
	EXPECT_EQ(Overlay()->Count(), 0);
}

TEST_F(WellModeTest, DeletingAWellClosesItsEditWindowAndEditOpensOne)
{
	Open_Wells();
	Overlay()->Add_Well(Make_Well("W1", 15.0, 15.0));
	Tool_Click(WELL_EDIT_MODULE::EDIT_WELL, 15.0, 15.0);
	ASSERT_STREQ(Front()->ClassName(), "WELL_EDIT_WINDOW");
	// The edit window still refers to the well being deleted, so it has to close along with it and
	// leave the main window in front.
	Tool_Click(WELL_EDIT_MODULE::DELETE_WELL, 15.0, 15.0);
	EXPECT_EQ(Overlay()->Count(), 0);
	EXPECT_EQ(Front(), window);
	// The graph lists the wells there are.
	Overlay()->Add_Well(Make_Well("W2", 25.0, 25.0));
	// The graph opens on its button's event alone, without a click on the map.
	Send(WELL_EDIT_MODULE::GRAPH);
	ASSERT_STREQ(Front()->ClassName(), "PUMPING_GRAPH_WINDOW");
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(static_cast<PUMPING_GRAPH_WINDOW *>(Front())->Name_List()),
		(Texts{"W2"}));
}

namespace {

TEST(ClickPrecision, APositionKeepsTheDecimalsAPixelTellsApart)
{
	const struct
	{
		// The expected values fit rounding to the largest power of ten not above the pixel size,
		// and never coarser than 1. A pixel of 0.05 gives steps of 0.01 and so 471.23; 0.5 gives
		// steps of 0.1 and so 471.2; 250 stops at 1, so 3.7 becomes 4.
		double value, pixel, kept;
	} cases[] = {
		{471.23015873015873, 1.42, 471.0},
		{471.23015873015873, 0.05, 471.23},
		{471.23015873015873, 0.5, 471.2},
		{-12.3456, 0.001, -12.346},
		{471.23015873015873, 0.0, 471.23015873015873}, // no pixel size: kept
		{3.7, 250.0, 4.0},                            // a coarse view: whole units
	};
	// Compared to within a few units in the last place, because a decimal such as 471.23 has no
	// exact binary form.
	for (const auto &c : cases)
		EXPECT_DOUBLE_EQ(Click_Precision(c.value, c.pixel), c.kept) << c.value << " " << c.pixel;
}

} // namespace
