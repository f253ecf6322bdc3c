// The failed save on the way out of an input mode: each mode's edit, made on a site whose
// save then fails in one of the ways a user meets (shared by the failed-save roads).
#pragma once

#include "wayout.h"

#include "boundaries/obs_list.h"
#include "boundaries/wall_win.h"
#include "calibration/calb_edt.h"
#include "calibration/install.h"
#include "graphics/annotobj.h"
#include "annotate/annot_mod.h"
#include "translate/packages.h"
#include "transport/zonedb.h"
#include "results/zbud_mod.h"

namespace {

class FailedSaveRoad : public WaysOutRoad
{
protected:
	void SetUp() override
	{
		WaysOutRoad::SetUp();
		if (IsSkipped())
			return;
		Install_Translate_Services();
		Install_Calibration_Services();
		Install_Zone_Budget_Services();
	}
	void TearDown() override
	{
		WaysOutRoad::TearDown();
		for (int kind : {KIND_RUN, KIND_CALB, KIND_CCALB, KIND_ZBUD})
			Set_Module_Maker(kind, nullptr);
		Set_Package_Maker(PACKAGE_FOR_MODFLOW, ".CLB", nullptr);
		Set_Invalid_Obs_Window_Maker(nullptr);
	}

	// A way the save fails: what is done to the site's files after the edit, and what is
	// checked once the program is done with them.
	struct FAILURE
	{
		const char *name;
		std::function<void(FailedSaveRoad &)> prepare; // before the project is opened
		std::function<void(FailedSaveRoad &)> fail;
		std::function<void(FailedSaveRoad &)> after;
		bool folder_gone;
		// Only a save that writes the project file fails: the other modes write their own
		// files beside the link.
		bool project_file_only = false;
	};
	static std::vector<FAILURE> Failures()
	{
		return {
			{"read-only files", nullptr,
				[](FailedSaveRoad &t) {
					for (const auto &entry : fs::directory_iterator(t.Path("proj")))
						fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
				},
				[](FailedSaveRoad &) {}, false},
			{"folder removed", nullptr, [](FailedSaveRoad &t) { fs::remove_all(t.Path("proj")); }, [](FailedSaveRoad &) {}, true},
			// The project file a link to a file of another folder, which is made read-only.
			{"project file linked out of its folder",
				[](FailedSaveRoad &t) {
					fs::create_directories(t.Path("elsewhere"));
					fs::rename(t.Path("proj/site.gvf"), t.Path("elsewhere/site.gvf"));
					fs::create_symlink("../elsewhere/site.gvf", t.Path("proj/site.gvf"));
					t.elsewhere = t.Read(t.Path("elsewhere/site.gvf"));
				},
				[](FailedSaveRoad &t) {
					fs::permissions(t.Path("elsewhere/site.gvf"),
						fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
				},
				[](FailedSaveRoad &t) {
					// Nothing was written through the link into the other folder.
					EXPECT_EQ(t.Files_In(t.Path("elsewhere")), (std::map<std::string, std::string>{{"site.gvf", t.elsewhere}}));
					fs::remove_all(t.Path("elsewhere"));
				},
				false, true},
		};
	}

	// An edit in an input mode, with what the project holds before the mode is entered.
	struct MODE_CASE
	{
		const char *name;
		EVENT_TYPE item;
		int mode;
		std::function<void(FailedSaveRoad &)> before; // what the project holds before the mode
		std::function<void(FailedSaveRoad &)> edit;
		std::function<bool(FailedSaveRoad &)> had;    // what was there before the mode is there
		std::function<bool(FailedSaveRoad &)> edited; // the edit is there
		// The grid's edits reach every module's data: with the folder gone nothing can take
		// them back, and the question offers No as keeping the model as it is.
		bool kept_with_folder_gone = false;
		bool writes_project_file = false;
		std::function<void(FailedSaveRoad &)> enter; // into the mode, when not by the input menus
		int kind = -1; // the module that holds the edit, when the mode's borrows it
		bool Kept_On_No(const FAILURE &failure) const { return kept_with_folder_gone && failure.folder_gone; }
		bool Fails(const FAILURE &failure) const { return writes_project_file || !failure.project_file_only; }
	};

	// The model's cells that `is` holds for (the grid's edits move them).
	int Cells_Where(const std::function<bool(CELL *)> &is)
	{
		MODEL_DOMAIN *domain = window->Model_Domain();
		int count = 0;
		for (int layer = 0; layer < domain->Layers(); ++layer)
			for (int column = 0; column < domain->Columns(); ++column)
				for (int row = 0; row < domain->Rows(); ++row)
					count += is(domain->Cell(layer, column, row));
		return count;
	}
	int Wells()
	{
		void *wells = Ask(window, RET_WELL_OVERLAY);
		return wells ? static_cast<WELL_OVERLAY *>(wells)->Count() : -1;
	}
	int Particles()
	{
		PARTICLE_OVERLAY *particles = Ask(window, RET_PARTICLE_OVERLAY);
		return particles ? particles->Count() : -1;
	}
	int Annotations()
	{
		auto *module = dynamic_cast<ANNOTATION_MODULE *>(window->Slot(KIND_ANT));
		return module && module->Layer() ? module->Layer()->Annotations().Count() : -1;
	}
	int Observations()
	{
		OBSERVATION_LIST *points = Flow_Observations(window);
		return points ? points->Count() : -1;
	}
	// A condition of the boundary mode's data window given to the cell (0, 0) of the layer in
	// view: a schedule of a year, its values typed in its row.
	void Assign_Condition(const char *data_window)
	{
		Press("Assign Single");
		ASSERT_STREQ(Front()->ClassName(), data_window);
		auto *data = static_cast<BC_SCHEDULE_WINDOW *>(Front());
		Click_Cell(Mode_Module(), 0, 0);
		auto *row = static_cast<TIME_ROW *>(data->Table()->First());
		app->Focus(row->Stop_Field());
		app->Drain();
		app->Type("365");
		const char *values[] = {"10", "8", "50"};
		for (int i = 0; i < row->Value_Count() && i < 3; ++i)
		{
			app->Key(KIT_KEY_TAB);
			app->Type(values[i]);
		}
		app->Key(KIT_KEY_ENTER);
		app->Drain();
		Press_Shown(data_window, "&OK");
	}
	void Assign_Wall()
	{
		Press("Assign Single");
		ASSERT_STREQ(Front()->ClassName(), "WALL_DATA_WINDOW");
		auto *data = static_cast<WALL_DATA_WINDOW *>(Front());
		Click_Cell(Mode_Module(), 0, 0);
		Type_Into(data->Thickness_Field(), 0.5);
		Type_Into(data->Conductivity_Field(), 1e-5);
		Press_Shown("WALL_DATA_WINDOW", "&OK");
	}
	int Condition_At_Corner()
	{
		MODEL_DOMAIN *domain = window->Model_Domain();
		return domain->Cell(domain->Current_Layer(), 0, 0)->bc.type;
	}
	void Add_Observation(double x)
	{
		Press("Add Obs.");
		Click_Map(Mode_Module(), x, 15.0);
		ASSERT_STREQ(Front()->ClassName(), "OBS_POINT_WINDOW");
		auto *dialog = static_cast<OBS_POINT_WINDOW *>(Front());
		dialog->Name_Field()->DataSet(x < 20 ? "MW1" : "MW2");
		Press_In("OBS_POINT_WINDOW", "&OK");
	}
	// An edit made in an earlier visit to the mode and saved.
	static std::function<void(FailedSaveRoad &)> Saved_Visit(
		EVENT_TYPE item, int mode, std::function<void(FailedSaveRoad &)> edit)
	{
		return [item, mode, edit](FailedSaveRoad &t) {
			t.Enter(item, mode);
			edit(t);
			Choose_Menu(t.app, t.window->Menu_Bar(), {"&File", "&Main Menu"});
			t.Press_Shown("SAVE_FILE_WINDOW", "&Yes");
			ASSERT_EQ(t.window->Current_Mode(), 0);
		};
	}
	// A mode whose objects are counted: one saved in an earlier visit, a second added now.
	static MODE_CASE Counted(const char *name, EVENT_TYPE item, int mode,
		std::function<void(FailedSaveRoad &, double)> add, std::function<int(FailedSaveRoad &)> count)
	{
		return {name, item, mode, Saved_Visit(item, mode, [add](FailedSaveRoad &t) { add(t, 15.0); }),
			[add](FailedSaveRoad &t) { add(t, 25.0); }, [count](FailedSaveRoad &t) { return count(t) >= 1; },
			[count](FailedSaveRoad &t) { return count(t) == 2; }};
	}
	// A property mode: the saved site's conductivity zone, and the mode's first property now.
	static MODE_CASE Property(const char *name, EVENT_TYPE item, int mode, std::function<void(FailedSaveRoad &)> give,
		REQUEST<PROPERTY_LIST> table)
	{
		return {name, item, mode, nullptr, give,
			[](FailedSaveRoad &t) { return t.window->Model_Domain()->Cell(1, 2, 1)->k_zone == 3; },
			[table](FailedSaveRoad &t) { return Table_Count(t.window, table) == 1; }};
	}
	// A boundary mode: the saved site's drain, and the mode's condition assigned now.
	static MODE_CASE Boundary(const char *name, EVENT_TYPE item, int mode, std::function<void(FailedSaveRoad &)> assign,
		std::function<bool(FailedSaveRoad &)> edited)
	{
		return {name, item, mode, nullptr, assign,
			[](FailedSaveRoad &t) { return t.window->Model_Domain()->Cell(0, 1, 1)->bc.type == BC_DRAIN; }, edited};
	}
	static std::vector<MODE_CASE> Cases()
	{
		auto condition = [](int type) {
			return std::function<bool(FailedSaveRoad &)>([type](FailedSaveRoad &t) { return t.Condition_At_Corner() == type; });
		};
		auto assign = [](const char *data_window) {
			return [data_window](FailedSaveRoad &t) { t.Assign_Condition(data_window); };
		};
		auto schedule = [](const char *defaults) {
			return [defaults](FailedSaveRoad &t) { t.Give_Schedule_Defaults(defaults); };
		};
		auto property_defaults = [](FailedSaveRoad &t) { t.Give_Property_Defaults(); };
		MODE_CASE grid{"grid", GRID_MODE, MODE_GRID, nullptr,
			[](FailedSaveRoad &t) {
				t.Press("Edit Columns");
				t.Click_Map(t.Grid(), 5, 5);
			},
			[](FailedSaveRoad &t) { return t.Cells_Where([](CELL *cell) { return cell->k_zone == 3; }) == 1; },
			[](FailedSaveRoad &t) { return t.window->Model_Domain()->Columns() == 5; }};
		grid.kept_with_folder_gone = true;
		grid.writes_project_file = true;
		return {
			grid,
			Counted("wells", 10071, MODE_WELLS,
				[](FailedSaveRoad &t, double x) {
					t.Press("Add Well");
					t.Click_Map(t.Mode_Module(), x, 15.0);
				},
				[](FailedSaveRoad &t) { return t.Wells(); }),
			Property("conductivity", 10092, MODE_CONDUCTIVITY, property_defaults, RET_K_PROPERTIES),
			Property("storage", 10093, MODE_STORAGE, property_defaults, RET_S_PROPERTIES),
			Property("recharge", 10605, MODE_RECHARGE, schedule("DEFAULT_RECHARGE_WINDOW"), RET_R_PROPERTIES),
			Property("evapotranspiration", 10606, MODE_EVAPOTRANSPIRATION, schedule("DEFAULT_ET_WINDOW"),
				RET_E_PROPERTIES),
			Boundary("constant heads", 10600, MODE_CONSTANT_HEAD, assign("CH_DATA_WINDOW"), condition(BC_CONSTANT_HEAD)),
			Boundary("rivers", 10601, MODE_RIVERS, assign("RIVER_DATA_WINDOW"), condition(BC_RIVER)),
			Boundary("general heads", 10602, MODE_GHB, assign("GHB_DATA_WINDOW"), condition(BC_GENERAL_HEAD)),
			Boundary("drains", 10603, MODE_DRAINS, assign("DRAIN_DATA_WINDOW"), condition(BC_DRAIN)),
			Boundary("walls", 10607, MODE_WALLS, [](FailedSaveRoad &t) { t.Assign_Wall(); },
				[](FailedSaveRoad &t) {
					MODEL_DOMAIN *domain = t.window->Model_Domain();
					return domain->Cell(domain->Current_Layer(), 0, 0)->bc.Wall() != nullptr;
				}),
			Counted("particles", 10608, MODE_PARTICLES,
				[](FailedSaveRoad &t, double x) {
					t.Press("Add Particle");
					t.Click_Map(t.Mode_Module(), x, 15.0);
					t.Press_Shown("SINGLE_PARTICLE_WINDOW", "&OK");
				},
				[](FailedSaveRoad &t) { return t.Particles(); }),
			Counted("observations", 10500, MODE_CALIBRATE,
				[](FailedSaveRoad &t, double x) { t.Add_Observation(x); }, [](FailedSaveRoad &t) { return t.Observations(); }),
			// A zone of its own painted on a cell, with a polygon round it.
			Counted("zone budget", 10502, MODE_ZONE_BUDGET,
				[](FailedSaveRoad &t, double x) {
					t.Press("Assign Polygon");
					for (auto [dx, y] : {std::pair<double, double>{-4, 1}, {4, 1}, {4, 9}, {-4, 9}})
						t.Click_Map(t.Mode_Module(), x + dx, y);
					t.Click_Map(t.Mode_Module(), x - 4, 9, 3);
					ASSERT_STREQ(t.Front()->ClassName(), "ASSIGN_ZONE_WINDOW");
					t.Press_In("ASSIGN_ZONE_WINDOW", "New");
					t.Press_In("ASSIGN_ZONE_WINDOW", "&OK");
				},
				[](FailedSaveRoad &t) { return t.Cells_Where([](CELL *cell) { return cell->Z_Ref() >= 2; }); }),
			// The transport modes share their module: its initial concentrations given first.
			Boundary("transport", TRANSPORT_INPUT, MODE_TRANSPORT,
				[](FailedSaveRoad &t) {
					if (t.Shown("MT3D_UNITS_WINDOW"))
						t.Press_Shown("MT3D_UNITS_WINDOW", "&OK");
					ASSERT_STREQ(t.Front()->ClassName(), "DEFAULT_INITIAL_CONCENTRATION_WINDOW");
					t.Type_Into(static_cast<DEFAULT_INITIAL_CONCENTRATION_WINDOW *>(t.Front())->Field(), 5.0);
					t.Press_In("DEFAULT_INITIAL_CONCENTRATION_WINDOW", "&OK");
				},
				[](FailedSaveRoad &t) { return Table_Count(t.window, RET_INITIAL_ZONES) == 1; }),
			Counted("annotations", 10501, MODE_ANNOTATE,
				[](FailedSaveRoad &t, double x) {
					t.Press("Add Rectangle");
					t.Click_Map(t.Mode_Module(), x - 10, 2.0);
					t.Click_Map(t.Mode_Module(), x - 5, 6.0);
				},
				[](FailedSaveRoad &t) { return t.Annotations(); }),
		};
	}

	static MODE_CASE Case_Named(const char *name)
	{
		for (const MODE_CASE &c : Cases())
			if (std::string(c.name) == name)
				return c;
		ADD_FAILURE() << "no mode case " << name;
		return {};
	}

	// The site in its folder again (and none kept), opened, the mode's edit made, and its save
	// made to fail.
	void Edit_Then_Fail(const MODE_CASE &c, const FAILURE &failure, const std::map<std::string, std::string> &site)
	{
		for (const char *folder : {"proj", "kept"})
		{
			fs::remove_all(Path(folder));
			fs::create_directories(Path(folder));
		}
		for (const auto &[name, text] : site)
			Write(Path(("proj/" + name).c_str()), text);
		if (failure.prepare)
			failure.prepare(*this);
		Start(Path("proj/site.gvf"));
		if (c.before)
		{
			ASSERT_NO_FATAL_FAILURE(c.before(*this));
		}
		if (c.enter)
		{
			ASSERT_NO_FATAL_FAILURE(c.enter(*this));
		}
		else
		{
			ASSERT_NO_FATAL_FAILURE(Enter(c.item, c.mode));
		}
		ASSERT_NO_FATAL_FAILURE(c.edit(*this));
		ASSERT_TRUE(c.edited(*this));
		failure.fail(*this);
	}
	// The boxes up (the windows that hold the keys until they are answered), front first.
	std::vector<std::string> Boxes_Up()
	{
		std::vector<std::string> up;
		for (UIW_WINDOW *shown : app->Windows())
			if (shown->woAdvancedFlags & WOAF_MODAL)
				up.push_back(shown->ClassName());
		return up;
	}
	// File > Main Menu, Yes: the save fails (files made read-only are changed on disk: written
	// over); the question comes back with Save As, says why first, alone on the screen, and is
	// given `answer`. `said` is what it says, whole.
	void Leave_Answering(EVENT_TYPE answer, std::vector<std::string> &asked)
	{
		std::vector<std::string> boxes;
		said.clear();
		Answer_By_Class(asked, [this, answer, &boxes](const std::string &kind) {
			if (kind != "NOT_SAVED_WINDOW")
				return kind == "CHANGED_FILES_WINDOW" ? CHANGED_FILES_WINDOW::OVERWRITE : DLG_OK;
			boxes = Boxes_Up();
			said = Asked_Again();
			return answer;
		});
		Choose_Menu(app, window->Menu_Bar(), {"&File", "&Main Menu"});
		// The question asked again after the failed save names the work the user was asked of.
		std::string question;
		if (UIW_WINDOW *first = Shown("SAVE_FILE_WINDOW"))
			for (const std::string &text : KIT_TEST_APPLICATION::Texts(first))
				if (!text.empty() && text.back() == '?')
					question = text;
		ASSERT_FALSE(question.empty());
		Press_Shown("SAVE_FILE_WINDOW", "&Yes");
		ASSERT_FALSE(asked.empty()) << Front()->ClassName();
		EXPECT_EQ(asked.back().find("NOT_SAVED_WINDOW: Save File|"), 0u) << asked.back();
		EXPECT_NE(asked.back().find("|Save &As|&No|Cancel|"), std::string::npos) << asked.back();
		// One box: the failure, whole, then the question on a line of its own.
		EXPECT_EQ(boxes, std::vector<std::string>{"NOT_SAVED_WINDOW"});
		const size_t asks = said.find("\n" + question + " It could not be saved here.");
		ASSERT_NE(asks, std::string::npos) << said;
		const std::string why = said.substr(0, asks);
		EXPECT_EQ(why.find("The project"), 0u) << why;
		EXPECT_NE(why.find(Path("proj")), std::string::npos) << why;
		warned = Take_All_Warnings(app);
	}
	// File > Save As into kept/copy.gvf (or `copy`, a copy.gvf in a folder made for it), then
	// the copy opened again: every file of the model.
	void Choose_Copy_And_Reopen(const std::string &copy = "")
	{
		const std::string target = copy.empty() ? Path("kept/copy.gvf") : copy;
		ASSERT_STREQ(Front()->ClassName(), "FILE_CHOOSER_DIALOG");
		Choose_File(app, target);
		Reopen_Copy(target);
	}
	// The Save As into `target` (kept/copy.gvf when "") confirmed: the copy opened again, every
	// file of the model.
	void Reopen_Copy(const std::string &copy = "")
	{
		const std::string target = copy.empty() ? Path("kept/copy.gvf") : copy;
		Take_All_Warnings(app);
		ASSERT_STREQ(window->Project_Path(), target.c_str());
		std::vector<std::string> asked = Answering(DLG_NO, [this] { Window_Manager_Close(); });
		EXPECT_TRUE(asked.empty()) << ::testing::PrintToString(asked);
		Close();
		const std::string folder = target.substr(0, target.rfind('/') + 1);
		for (const char *model_file : {"copy.gvf", "copy.gvg", "copy.gvp", "copy.gvb"})
			EXPECT_TRUE(fs::exists(folder + model_file)) << model_file;
		Start(target);
		EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{});
	}
	// A copy.gvf in folders below kept/ whose path is longer than 200 bytes, with blanks and
	// letters beyond ASCII in it; the folders are made.
	std::string Long_Copy_Path()
	{
		const std::string folder = Path("kept") + "/Projekte M\xC3\xBC\xC3\x9Fig 2024 with a long name 0123456789" +
			"/second level of nested project folders 0123456789/third level of nested project folders 0123456789";
		fs::create_directories(folder);
		const std::string copy = folder + "/copy.gvf";
		EXPECT_GT(copy.size(), 200u);
		return copy;
	}

	// The program ended by its window's close, the work let go (a project file made read-only
	// is changed on disk: it is left as it is).
	void End_Letting_Go()
	{
		std::vector<std::string> asked;
		Answer_By_Class(asked, [](const std::string &kind) {
			return kind == "NOT_SAVED_WINDOW" ? NOT_SAVED_WINDOW::LEAVE
				: kind == "CHANGED_FILES_WINDOW" ? CHANGED_FILES_WINDOW::LEAVE
				: kind == "SAVE_FILE_WINDOW"     ? DLG_NO
												 : DLG_OK;
		});
		Window_Manager_Close();
		EXPECT_TRUE(Ended()) << ::testing::PrintToString(asked);
		Close(); // the project file, written as the program ends, may fail too: it says so
	}

	std::vector<std::string> warned; // what the failed save and the answer said
	std::string said; // what the question asked again after the failed save said, whole
	std::string elsewhere; // the text of the file the project file links to
};

} // namespace
