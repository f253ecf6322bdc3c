// The real main window under a window manager, with an edit of each input mode as a user
// makes it and the site's files around it: what the roads of the ways out share.
#pragma once

#include "transroad.h"

#include "annotate/install.h"
#include "boundaries/bc_win.h"
#include "grid/grid_edi.h"
#include "properties/kprp_dlg.h"
#include "particles/install.h"
#include "properties/rchr_win.h"
#include "properties/schdwin.h"
#include "core/projlock.h"
#include "shell/dataset.h"
#include "shell/mainevnt.h"
#include "shell/prop_mod.h"
#include "translate/install.h"
#include "widgets/bcontrol.h"
#include "widgets/time_row.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {

namespace fs = std::filesystem;

class WaysOutRoad : public TransportBoundaryRoad
{
protected:
	void SetUp() override
	{
		TransportBoundaryRoad::SetUp();
		if (IsSkipped())
			return;
		Install_Particle_Services();
		Install_Annotation_Services();
		std::string why = Start_Window_Manager(manager);
		if (!why.empty())
			GTEST_SKIP() << why;
		// Every step waits for the manager's focus and stacking it needs where it waits.
		KIT_TEST_WINDOW_MANAGER::Judge_On_First_Run();
	}
	void TearDown() override
	{
		TransportBoundaryRoad::TearDown();
		for (int kind : {KIND_PART, KIND_ANT})
			Set_Module_Maker(kind, nullptr);
		manager.reset();
	}

	// The files of the saved site, as they are now.
	std::map<std::string, std::string> Site_Files()
	{
		std::map<std::string, std::string> files;
		for (const auto &entry : fs::directory_iterator(folder))
		{
			std::string name = entry.path().filename().string();
			if (name.rfind("site.", 0) == 0 && name != "site.lock")
				files[name] = Read(entry.path().string());
		}
		return files;
	}
	void Put_Back(const std::map<std::string, std::string> &files)
	{
		for (const auto &entry : fs::directory_iterator(folder))
			if (entry.path().filename().string().rfind("site.", 0) == 0)
				fs::remove(entry.path());
		for (const auto &[name, text] : files)
			Write(Path(name.c_str()), text);
	}

	// The window manager's close of the main window (its close box, Alt+F4).
	void Window_Manager_Close()
	{
		KIT_TEST_APPLICATION::Say_Close_Asked(window);
		app->Drain();
	}
	// The program's loop has ended (it ends at the first exit, whichever Drain took it).
	bool Ended() const { return app->Exits() > 0; }
	// Into a mode of the input menus; a question of the grid left is answered No.
	void Enter(EVENT_TYPE item, int mode)
	{
		Put(10400); // "&Input"
		if (item != GRID_MODE)
			Put(item);
		if (Shown("SAVE_FILE_WINDOW"))
			Press_In("SAVE_FILE_WINDOW", "&No");
		ASSERT_EQ(window->Current_Mode(), mode);
	}
	UIW_WINDOW *Shown(const char *class_name)
	{
		for (UIW_WINDOW *shown : app->Windows())
			if (std::string(shown->ClassName()) == class_name)
				return shown;
		return nullptr;
	}
	// What the question asked again after a failed save says, whole, while it is up: why the
	// save failed, then the question on a line of its own ("" when it is not up).
	std::string Asked_Again()
	{
		UIW_WINDOW *question = Shown("NOT_SAVED_WINDOW");
		return question ? static_cast<QUESTION_WINDOW *>(question)->Message() : std::string();
	}
	// A button of a window shown (a click on the map brings the main window to the front).
	void Press_Shown(const char *class_name, const char *button)
	{
		UIW_WINDOW *shown = Shown(class_name);
		ASSERT_NE(shown, nullptr) << class_name;
		app->Click(KIT_TEST_APPLICATION::Find_Text(shown, button));
		app->Drain();
	}
	// The module working in the mode (the edit module of a group's mode).
	GRID_NAV_MODULE *Mode_Module()
	{
		MODULE *module = window->Mode_Module(window->Current_Mode());
		if (auto *group = dynamic_cast<GROUP_MODULE *>(module))
			module = group->Edit_Module(window->Current_Mode());
		return dynamic_cast<GRID_NAV_MODULE *>(module);
	}

	// An edit in an input mode as a user makes it, how it shows in the model, the dialog it
	// leaves open (if any), the module's question and the file its save writes.
	struct MODE_EDIT
	{
		const char *name;
		EVENT_TYPE item;
		int mode;
		std::function<void(WaysOutRoad &)> edit;
		std::function<bool(WaysOutRoad &)> edited;
		const char *open_dialog;
		const char *question;
		const char *file;
	};
	static std::vector<MODE_EDIT> Mode_Edits()
	{
		return {
			{"grid", GRID_MODE, 1,
				[](WaysOutRoad &t) {
					t.Press("Edit Columns");
					t.Click_Map(t.Grid(), 5, 5);
				},
				[](WaysOutRoad &t) { return t.window->Model_Domain()->Columns() == 5; }, nullptr,
				"Save grid data before exiting?", "site.gvg"},
			{"wells", 10071, 2,
				[](WaysOutRoad &t) {
					t.Press("Add Well");
					t.Click_Map(t.Mode_Module(), 15.0, 15.0);
				},
				[](WaysOutRoad &t) {
					void *wells = Ask(t.window, RET_WELL_OVERLAY);
					return wells && static_cast<WELL_OVERLAY *>(wells)->Count() == 1;
				},
				"WELL_EDIT_WINDOW", "Save well data before exiting?", "site.gvw"},
			{"conductivity", 10092, 3, [](WaysOutRoad &t) { t.Give_Property_Defaults(); },
				[](WaysOutRoad &t) { return Table_Count(t.window, RET_K_PROPERTIES) == 1; }, nullptr,
				"Save property data before exiting?", "site.gvp"},
			{"storage", 10093, 13, [](WaysOutRoad &t) { t.Give_Property_Defaults(); },
				[](WaysOutRoad &t) { return Table_Count(t.window, RET_S_PROPERTIES) == 1; }, nullptr,
				"Save property data before exiting?", "site.gvp"},
			{"recharge", 10605, 10, [](WaysOutRoad &t) { t.Give_Schedule_Defaults("DEFAULT_RECHARGE_WINDOW"); },
				[](WaysOutRoad &t) { return Table_Count(t.window, RET_R_PROPERTIES) == 1; }, nullptr,
				"Save property data before exiting?", "site.gvp"},
			{"evapotranspiration", 10606, 11, [](WaysOutRoad &t) { t.Give_Schedule_Defaults("DEFAULT_ET_WINDOW"); },
				[](WaysOutRoad &t) { return Table_Count(t.window, RET_E_PROPERTIES) == 1; }, nullptr,
				"Save property data before exiting?", "site.gvp"},
			{"rivers", 10601, 5,
				[](WaysOutRoad &t) {
					t.Press("Assign Single");
					ASSERT_STREQ(t.Front()->ClassName(), "RIVER_DATA_WINDOW");
					auto *data = static_cast<BC_SCHEDULE_WINDOW *>(t.Front());
					t.Click_Cell(t.Mode_Module(), 0, 0);
					auto *row = static_cast<TIME_ROW *>(data->Table()->First());
					t.app->Focus(row->Stop_Field());
					t.app->Drain();
					for (const char *value : {"365", "10", "8"})
					{
						t.app->Type(value);
						t.app->Key(KIT_KEY_TAB);
					}
					t.app->Type("50");
					t.app->Key(KIT_KEY_ENTER);
					t.app->Drain();
					t.Press_Shown("RIVER_DATA_WINDOW", "&OK");
				},
				[](WaysOutRoad &t) {
					MODEL_DOMAIN *domain = t.window->Model_Domain();
					return domain->Cell(domain->Current_Layer(), 0, 0)->bc.type == BC_RIVER;
				},
				nullptr, "Save boundary data before exiting?", "site.gvb"},
			{"particles", 10608, 14,
				[](WaysOutRoad &t) {
					t.Press("Add Particle");
					t.Click_Map(t.Mode_Module(), 15.0, 15.0);
					t.Press_Shown("SINGLE_PARTICLE_WINDOW", "&OK");
				},
				[](WaysOutRoad &t) { return t.Mode_Module()->Unsaved() != 0; },
				nullptr, "Save PARTICLE data before exiting?", "site.gva"},
			{"annotate", 10501, 31,
				[](WaysOutRoad &t) {
					t.Press("Add Rectangle");
					t.Click_Map(t.Mode_Module(), 2.0, 2.0);
					t.Click_Map(t.Mode_Module(), 8.0, 6.0);
				},
				[](WaysOutRoad &t) { return t.Mode_Module()->Unsaved() != 0; }, nullptr,
				"Save annotations before exiting?", "site.gvn"},
		};
	}
	// The saved site opened again, with the edit of a mode made in it.
	void Edit_In_Mode(const MODE_EDIT &c, const std::map<std::string, std::string> &saved)
	{
		Put_Back(saved);
		Start(Path("site.gvf"));
		Enter(c.item, c.mode);
		c.edit(*this);
	}
	// Each mode's edit made in the saved site opened again, then what `go` does with it.
	void For_Each_Mode_Edit(
		const std::function<void(const MODE_EDIT &, const std::map<std::string, std::string> &)> &go)
	{
		Make_Saved_Site();
		const std::map<std::string, std::string> saved = Site_Files();
		for (const MODE_EDIT &c : Mode_Edits())
		{
			SCOPED_TRACE(c.name);
			Edit_In_Mode(c, saved);
			ASSERT_TRUE(c.edited(*this));
			go(c, saved);
		}
	}
	// The files of the site are as saved (the project file is written as the program ends, as always).
	void Expect_Files_As(std::map<std::string, std::string> expected)
	{
		std::map<std::string, std::string> after = Site_Files();
		after.erase("site.gvf");
		expected.erase("site.gvf");
		EXPECT_EQ(after, expected);
	}
	// The first property of the model, as Default Property Values asks for it.
	void Give_Property_Defaults()
	{
		ASSERT_STREQ(Front()->ClassName(), "DEFAULT_PROPERTY_VALUES_WINDOW");
		auto *defaults = static_cast<DEFAULT_PROPERTY_VALUES_WINDOW *>(Front());
		const struct
		{
			int field;
			double value;
		} VALUES[] = {{DEFAULT_PROPERTY_VALUES_WINDOW::KX, 1e-4}, {DEFAULT_PROPERTY_VALUES_WINDOW::KZ, 1e-5},
			{DEFAULT_PROPERTY_VALUES_WINDOW::SS, 1e-5}, {DEFAULT_PROPERTY_VALUES_WINDOW::SY, 0.2},
			{DEFAULT_PROPERTY_VALUES_WINDOW::EFFECTIVE, 0.25}};
		for (const auto &value : VALUES)
			Type_Into(defaults->Field(value.field), value.value);
		Press_In("DEFAULT_PROPERTY_VALUES_WINDOW", "&OK");
	}
	// A first schedule of a year, as the default recharge or evapotranspiration window asks.
	void Give_Schedule_Defaults(const char *class_name)
	{
		ASSERT_STREQ(Front()->ClassName(), class_name);
		auto *defaults = static_cast<DEFAULT_SCHEDULE_WINDOW *>(Front());
		auto *row = dynamic_cast<TIME_ROW *>(defaults->Table()->First());
		ASSERT_NE(row, nullptr);
		Type_Into(row->Stop_Field(), 365);
		for (int i = 0; i < row->Value_Count(); ++i)
			Type_Into(row->Value_Field(i), i == 0 ? 1e-3 : 2.0);
		Press_In(class_name, "&OK");
	}
	template <class REQUEST_TYPE> static int Table_Count(MAIN_WINDOW *window, const REQUEST_TYPE &request)
	{
		PROPERTY_LIST *table = Ask(window, request);
		return table ? table->Count() : -1;
	}
	// Work left in the main menu, not on disk: a conductivity zone changed and the property
	// modules marked (as a mode whose save failed would leave them).
	void Leave_Work()
	{
		window->Model_Domain()->Cell(1, 2, 1)->k_zone = 2;
		auto *group = dynamic_cast<PROPERTY_MODULE *>(window->Slot(KIND_PROP));
		ASSERT_NE(group, nullptr);
		group->Edit_Module(MODE_CONDUCTIVITY)->Set_Modified(1);
	}
	bool Work_Left() const
	{
		return window->Model_Domain() && window->Model_Domain()->Cell(1, 2, 1)->k_zone == 2 &&
			window->Slot(KIND_PROP)->Unsaved();
	}
	// The saved site and a second project beside it ("other"), both in the recent list, the
	// site opened last.
	void Make_Two_Projects()
	{
		Make_Saved_Site();
		for (const auto &[name, text] : Site_Files())
			Write(Path(("other" + name.substr(4)).c_str()), text);
		Start(Path("other.gvf"));
		Close();
	}
	// File > New up to the mesh, which takes a model of 3 by 3 cells and one layer.
	void New_Model(const char *name)
	{
		MESH_DIMENSIONS_WINDOW *mesh = Open_Mesh_Dimensions(name);
		ASSERT_NE(mesh, nullptr);
		const double values[MESH_DIMENSIONS_WINDOW::FIELDS] = {3, 0, 30, 3, 0, 30, 1, 0, 10};
		for (int i = 0; i < MESH_DIMENSIONS_WINDOW::FIELDS; ++i)
		{
			UI_WINDOW_OBJECT *field = mesh->Count_Field(i);
			Type_Into(field ? field : mesh->Extent_Field(i), values[i]);
		}
		Press_In("MESH_DIMENSIONS_WINDOW", "&OK");
	}
	// The boxes shown from now on answered by their class, each noted in `asked` as its class
	// and its texts, the texts ended by "|".
	void Answer_By_Class(std::vector<std::string> &asked, const std::function<EVENT_TYPE(const std::string &)> &answer)
	{
		app->Set_Responder([this, &asked, answer](UIW_WINDOW *question) {
			const std::string kind = question->ClassName();
			std::string texts;
			for (const std::string &text : KIT_TEST_APPLICATION::Texts(question))
				texts += text + "|";
			asked.push_back(kind + ": " + texts);
			UI_EVENT given(answer(kind));
			given.Set_Target(question);
			app->eventManager->Put(given);
		});
	}
	GRID_NAV_MODULE *Grid() { return dynamic_cast<GRID_NAV_MODULE *>(window->Slot(KIND_GRID)); }

	// The files of a folder (its projects' locks aside), as they are now; none when it is gone.
	std::map<std::string, std::string> Files_In(const std::string &dir)
	{
		std::map<std::string, std::string> files;
		std::error_code gone;
		for (const auto &entry : fs::directory_iterator(dir, gone))
			if (entry.is_regular_file() && entry.path().extension() != ".lock")
				files[entry.path().filename().string()] = Read(entry.path().string());
		return files;
	}
	// The saved site, moved into a folder of its own ("proj").
	void Make_Site_In_Its_Folder()
	{
		Make_Saved_Site();
		fs::create_directories(Path("proj"));
		for (const auto &[name, text] : Site_Files())
		{
			fs::remove(Path(name.c_str()));
			Write(Path(("proj/" + name).c_str()), text);
		}
	}

	std::unique_ptr<KIT_TEST_WINDOW_MANAGER> manager;
};

} // namespace
