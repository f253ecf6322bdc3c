// A dialog's Cancel changes nothing, so leaving the mode afterwards asks nothing: each input
// mode's dialogs opened on a saved site, cancelled, and the mode left through the main menu.
// The same dialogs' OK hands over what they hold: that is work to save, and asked about.
#include "fullroad.h"

#include "properties/kprp_dlg.h"
#include "properties/proptbl.h"
#include "properties/schdwin.h"
#include "transport/zonedb.h"
#include "widgets/time_row.h"

#include <functional>
#include <regex>

namespace {

class CancelRoad : public FullRoad
{
protected:
	UIW_WINDOW *Shown(const char *class_name)
	{
		for (UIW_WINDOW *shown : app->Windows())
			if (std::string(shown->ClassName()) == class_name)
				return shown;
		return nullptr;
	}
	GRID_NAV_MODULE *Mode_Module()
	{
		MODULE *module = window->Mode_Module(window->Current_Mode());
		if (auto *group = dynamic_cast<GROUP_MODULE *>(module))
			module = group->Edit_Module(window->Current_Mode());
		return dynamic_cast<GRID_NAV_MODULE *>(module);
	}
	// Leaves the mode by the menu item: the save question is asked when there is work to save
	// (and given the answer), and the main menu follows without a warning.
	void Leave(EVENT_TYPE item, bool asks, const char *answer = "&No")
	{
		Put(item);
		EXPECT_EQ(Shown("SAVE_FILE_WINDOW") != nullptr, asks);
		if (Shown("SAVE_FILE_WINDOW"))
			Press_In("SAVE_FILE_WINDOW", answer);
		EXPECT_EQ(window->Current_Mode(), 0);
		EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{});
	}
	// "&Input", then a menu item.
	void Enter_Item(EVENT_TYPE item)
	{
		Put(10400);
		Put(item);
	}
	// Into a mode of the input menus, with nothing asked on the way.
	void Enter(EVENT_TYPE item, int mode)
	{
		Put(10400); // "&Input"
		Put(item);
		ASSERT_EQ(Shown("SAVE_FILE_WINDOW"), nullptr) << item;
		ASSERT_EQ(window->Current_Mode(), mode);
	}
	// A site of 3 by 3 cells of 10 m in two layers with its first conductivity, storage,
	// recharge and evapotranspiration properties, a river cell, a particle, an observation
	// point and an annotation, saved.
	void Make_Saved_Site()
	{
		Start();
		Make_Model("site", {3, 0, 30, 3, 0, 30, 2, 0, 20});
		Put(10400);
		Put(10092);
		ASSERT_STREQ(Front()->ClassName(), "DEFAULT_PROPERTY_VALUES_WINDOW");
		auto *defaults = static_cast<DEFAULT_PROPERTY_VALUES_WINDOW *>(Front());
		for (int field : {DEFAULT_PROPERTY_VALUES_WINDOW::KX, DEFAULT_PROPERTY_VALUES_WINDOW::KZ,
				 DEFAULT_PROPERTY_VALUES_WINDOW::SS, DEFAULT_PROPERTY_VALUES_WINDOW::SY,
				 DEFAULT_PROPERTY_VALUES_WINDOW::EFFECTIVE})
			Type_Into(defaults->Field(field), 0.1);
		Press_In("DEFAULT_PROPERTY_VALUES_WINDOW", "&OK");
		Take_All_Warnings(app);
		Put(10206); // "&Save"
		for (auto [item, name] : {std::pair<EVENT_TYPE, const char *>{10605, "DEFAULT_RECHARGE_WINDOW"},
				 {10606, "DEFAULT_ET_WINDOW"}})
		{
			Put(item);
			ASSERT_STREQ(Front()->ClassName(), name);
			auto *schedule = static_cast<DEFAULT_SCHEDULE_WINDOW *>(Front());
			auto *row = dynamic_cast<TIME_ROW *>(schedule->Table()->First());
			ASSERT_NE(row, nullptr);
			Type_Into(row->Stop_Field(), 365);
			for (int i = 0; i < row->Value_Count(); ++i)
				Type_Into(row->Value_Field(i), i == 0 ? 1e-3 : 2.0);
			Press_In(name, "&OK");
			Put(10206);
		}
		Close();
		Write(Path("site.gva"), "0\n1\n1\n15.0 15.0 15.0 0.0\n");
		Write(Path("site.gvn"), "4\n2.0 2.0 8.0 6.0 \n1 0 1 0 0 2\n");
		Start(Path("site.gvf"));
		Take_All_Warnings(app);
		MODEL_DOMAIN *domain = window->Model_Domain();
		CELL_BC &river = domain->Cell(domain->Current_Layer(), 0, 0)->bc;
		river.type = BC_RIVER;
		river.Set_BC_Type(BC_RIVER);
		river.River_List()->Add(new RIVER_PERIOD(0.0, 365.0, 10.0, 8.0, 50.0));
		Put(10400);
		Put(10206); // the river, with the other input
		Put(10116);
	}
	// The middle of a cell of the layer in view.
	static std::function<void(CancelRoad &)> Press_Then_Cell(const char *button, int column, int row)
	{
		return [button, column, row](CancelRoad &t) {
			t.Press(button);
			MODEL_DOMAIN *domain = t.window->Model_Domain();
			CELL_BOX box = domain->Cell_Box(domain->Cell(domain->Current_Layer(), column, row));
			t.Click_Map(t.Mode_Module(), box.x + box.dx / 2, box.y + box.dy / 2);
		};
	}

	struct CANCELLED
	{
		const char *name;
		EVENT_TYPE item;
		int mode;
		std::function<void(CancelRoad &)> open;
		const char *dialog;
		const char *button; // "&Cancel", or "&OK"
	};
	// The S Property Database of the storage mode, in front.
	S_PROPERTY_DATABASE_POPUP *Open_Database()
	{
		Put(10400); // "&Input"
		Put(10093); // "&Storage"
		Press("Database");
		return dynamic_cast<S_PROPERTY_DATABASE_POPUP *>(Shown("S_PROPERTY_DATABASE_POPUP"));
	}
	static std::function<void(CancelRoad &)> Press_Then_Click(const char *button, double x = -1, double y = -1)
	{
		return [button, x, y](CancelRoad &t) {
			t.Press(button);
			if (x >= 0)
				t.Click_Map(t.Mode_Module(), x, y);
		};
	}
};

// Each dialog cancelled, then the mode left: nothing is asked. Some given their OK instead:
// the mode asks before it goes.
TEST_F(CancelRoad, ADialogsCancelLeavesNothingToSaveItsOKDoes)
{
	Make_Saved_Site();
	ASSERT_FALSE(HasFatalFailure());
	const CANCELLED cases[] = {
		{"assign conductivity", 10092, MODE_CONDUCTIVITY, Press_Then_Click("Assign Single"), "ASSIGN_K_PROPERTY_WINDOW",
			"&Cancel"},
		{"edit conductivity", 10092, MODE_CONDUCTIVITY, Press_Then_Click("Edit Property"), "EDIT_K_PROPERTY_WINDOW",
			"&Cancel"},
		{"conductivity database", 10092, MODE_CONDUCTIVITY, Press_Then_Click("Database"), "K_PROPERTY_DATABASE_POPUP",
			"&Cancel"},
		{"copy conductivity", 10092, MODE_CONDUCTIVITY, Press_Then_Click("Copy Layer"), "COPY_WINDOW", "&Cancel"},
		{"edit a cell's conductivity", 10092, MODE_CONDUCTIVITY, Press_Then_Click("Edit Single", 15, 15),
			"EDIT_CELL_WINDOW", "&Cancel"},
		{"assign recharge", 10605, MODE_RECHARGE, Press_Then_Click("Assign Single"), "ASSIGN_RECHARGE_WINDOW",
			"&Cancel"},
		{"edit recharge", 10605, MODE_RECHARGE, Press_Then_Click("Edit Property"), "EDIT_RECHARGE_WINDOW", "&Cancel"},
		{"edit a river", 10601, MODE_RIVERS, Press_Then_Cell("Edit Single", 0, 0), "RIVER_DATA_WINDOW", "&Cancel"},
		{"add a particle", 10608, MODE_PARTICLES, Press_Then_Click("Add Particle", 5, 5), "SINGLE_PARTICLE_WINDOW",
			"&Cancel"},
		{"delete particles", 10608, MODE_PARTICLES, Press_Then_Click("Delete", 15, 15), "DELETE_PARTICLE_WINDOW",
			"&Cancel"},
		{"add an observation", 10500, MODE_CALIBRATE, Press_Then_Click("Add Obs.", 5, 25), "OBS_POINT_WINDOW",
			"&Cancel"},
		{"add a text", 10501, MODE_ANNOTATE, Press_Then_Click("Add Text", 20, 20), "ANNOTATION_TEXT_WINDOW", "&Cancel"},
		{"edit an annotation", 10501, MODE_ANNOTATE, Press_Then_Click("Edit Single", 2, 2),
			"ANNOTATION_SETTINGS_WINDOW", "&Cancel"},
		{"edit conductivity", 10092, MODE_CONDUCTIVITY, Press_Then_Click("Edit Property"), "EDIT_K_PROPERTY_WINDOW",
			"&OK"},
		{"conductivity database", 10092, MODE_CONDUCTIVITY, Press_Then_Click("Database"), "K_PROPERTY_DATABASE_POPUP",
			"&OK"},
		{"edit a cell's conductivity", 10092, MODE_CONDUCTIVITY, Press_Then_Click("Edit Single", 15, 15),
			"EDIT_CELL_WINDOW", "&OK"},
		{"edit recharge", 10605, MODE_RECHARGE, Press_Then_Click("Edit Property"), "EDIT_RECHARGE_WINDOW", "&OK"},
		{"edit a river", 10601, MODE_RIVERS, Press_Then_Cell("Edit Single", 0, 0), "RIVER_DATA_WINDOW", "&OK"},
		{"edit an annotation", 10501, MODE_ANNOTATE, Press_Then_Click("Edit Single", 2, 2),
			"ANNOTATION_SETTINGS_WINDOW", "&OK"},
	};
	for (const CANCELLED &c : cases)
	{
		const bool ok = std::string(c.button) == "&OK";
		SCOPED_TRACE(std::string(c.name) + " " + c.button);
		Enter(c.item, c.mode);
		c.open(*this);
		ASSERT_NE(Shown(c.dialog), nullptr) << Front()->ClassName();
		app->Click(KIT_TEST_APPLICATION::Find_Text(Shown(c.dialog), c.button));
		app->Drain();
		EXPECT_EQ(Shown(c.dialog), nullptr);
		EXPECT_EQ(Mode_Module()->Unsaved() != 0, ok);
		Leave(10116, ok); // "&Main Menu"
	}
}

// The default values of an empty zone list are taken by the dialog's OK alone: closed with
// Escape or the close box it makes no zone and leaves nothing to save, and leaving the mode
// asks nothing; it comes again on the next visit. Its OK makes zone 1, asked about on leaving.
TEST_F(CancelRoad, ADefaultZoneDialogLeftWithoutItsOKLeavesNothingToSave)
{
	Engine("MT3D96");
	Start();
	Make_Model("zones", {2, 0, 20, 2, 0, 20, 2, 0, 20});
	Put(10400);
	Put(10206); // "&Save"
	Close();
	// A zone budget file without zones.
	Write(Path("zones.gvz"), "2\n2\n2\n0\n\n1 1 \n1 1 \n\n1 1 \n1 1 \n\n");
	Start(Path("zones.gvf"));
	Take_All_Warnings(app);
	ASSERT_EQ(window->Current_Mode(), 0);
	auto close_box = [this] {
		KIT_TEST_APPLICATION::Say_Close_Asked(Front());
		app->Drain();
	};
	auto escape = [this] {
		app->Key(KIT_KEY_ESCAPE, 0, nullptr, Front());
		app->Drain();
	};
	struct DEFAULTS
	{
		const char *dialog;
		std::function<void()> enter;
		std::function<void()> fill; // the values OK takes
		EVENT_TYPE leave;
	};
	const DEFAULTS dialogs[] = {
		{"DEFAULT_INITIAL_CONCENTRATION_WINDOW", [&] { Enter_Item(TRANSPORT_INPUT); },
			[&] { Type_Into(static_cast<DEFAULT_INITIAL_CONCENTRATION_WINDOW *>(Front())->Field(), 5.0); }, 12150},
		{"DEFAULT_DISPERSIVITY_WINDOW",
			[&] {
				Enter_Item(TRANSPORT_INPUT);
				// The initial concentrations, already taken, ask nothing on the way.
				ASSERT_EQ(Shown("DEFAULT_INITIAL_CONCENTRATION_WINDOW"), nullptr);
				Put(31000); // "&Dispersion"
			},
			[&] {
				for (int i = 0; i < 3; ++i)
					Type_Into(static_cast<DEFAULT_DISPERSIVITY_WINDOW *>(Front())->Field(i), i == 0 ? 10.0 : 0.1);
			},
			12150},
		{"DEFAULT_ZONE_BUDGET_WINDOW", [&] { Enter_Item(10502); }, [] {}, 10116}, // "&ZBud"
	};
	for (const DEFAULTS &d : dialogs)
		for (const char *way : {"Escape", "close box", "&OK"})
		{
			const bool ok = std::string(way) == "&OK";
			SCOPED_TRACE(std::string(d.dialog) + " " + way);
			d.enter();
			ASSERT_NE(Shown(d.dialog), nullptr) << Front()->ClassName();
			ASSERT_EQ(Front(), Shown(d.dialog));
			if (ok)
			{
				d.fill();
				Press_In(d.dialog, "&OK");
			}
			else if (std::string(way) == "Escape")
				escape();
			else
				close_box();
			EXPECT_EQ(Shown(d.dialog), nullptr);
			MODULE *module = window->Mode_Module(window->Current_Mode());
			ASSERT_NE(module, nullptr);
			EXPECT_EQ(module->Unsaved() != 0, ok);
			Leave(d.leave, ok, "&Yes"); // the zone made is kept for the dialogs that follow
		}
}

// Choosing a tool changes nothing: leaving with it chosen asks nothing. What the tool does
// to the data is asked about.
TEST_F(CancelRoad, AToolChosenLeavesNothingToSaveWhatItDoesIsAskedAbout)
{
	Make_Saved_Site();
	ASSERT_FALSE(HasFatalFailure());
	struct TOOL
	{
		const char *name;
		EVENT_TYPE item;
		int mode;
		const char *button;
		double x, y; // a click of the button given, none when below 0
		int mouse_button;
		bool asks;
	};
	const TOOL tools[] = {
		{"Add Line", 10608, MODE_PARTICLES, "Add Line", -1, -1, 1, false},
		{"Add Circle", 10608, MODE_PARTICLES, "Add Circle", -1, -1, 1, false},
		{"Tracking", 10608, MODE_PARTICLES, "Tracking", -1, -1, 1, false},
		{"a particle tracked backward", 10608, MODE_PARTICLES, "Tracking", 15.0, 15.0, 3, true},
		{"Add Obs.", 10500, MODE_CALIBRATE, "Add Obs.", -1, -1, 1, false},
		{"Move Single", 10501, MODE_ANNOTATE, "Move Single", -1, -1, 1, false},
	};
	for (const TOOL &t : tools)
	{
		SCOPED_TRACE(t.name);
		Enter(t.item, t.mode);
		Press(t.button);
		if (t.x >= 0)
			Click_Map(Mode_Module(), t.x, t.y, t.mouse_button);
		EXPECT_EQ(Mode_Module()->Unsaved() != 0, t.asks);
		Leave(10116, t.asks); // "&Main Menu"
	}
}

// A window's OK refuses what its fields refuse, whether the value was typed or only shown: the
// site's storage property given a porosity of -0.25 (as an import once wrote it), the S
// Property Database's OK refuses the porosity in the words its field uses, stays open and
// changes nothing, until the value is mended.
TEST_F(CancelRoad, TheStorageDatabasesOKRefusesAPorosityItsFieldsRefuse)
{
	Make_Saved_Site();
	ASSERT_FALSE(HasFatalFailure());
	Close();
	// The storage record as an import once wrote it: both porosities -0.25.
	const std::string saved = Read(Path("site.gvp"));
	const std::regex record("\n1 0.1 0.1 0.1 0.1 \n");
	ASSERT_TRUE(std::regex_search(saved, record)) << saved;
	const std::string damaged = std::regex_replace(saved, record, "\n1 0.1 0.1 -0.25 -0.25 \n");
	Write(Path("site.gvp"), damaged);

	Start(Path("site.gvf"));
	Take_All_Warnings(app);
	S_PROPERTY_DATABASE_POPUP *database = Open_Database();
	ASSERT_NE(database, nullptr);
	PROPERTY_ROW *row = database->Table()->Row(1);
	ASSERT_NE(row, nullptr);
	EXPECT_STREQ(row->Field(2)->DataGet(), "-0.25");
	const size_t boxes = app->Modal_Texts().size();
	app->Click(KIT_TEST_APPLICATION::Find_Text(database, "&OK"));
	app->Drain();
	// Refused as the field refuses it; the window stays, the property as it was.
	ASSERT_EQ(app->Modal_Texts().size(), boxes + 1);
	EXPECT_EQ(app->Modal_Texts().back(), "Error\nValue should be greater than 0 and less than 1.\nOK");
	EXPECT_EQ(Shown("S_PROPERTY_DATABASE_POPUP"), database);
	app->Click(KIT_TEST_APPLICATION::Find_Text(database, "&Cancel"));
	app->Drain();
	EXPECT_EQ(Shown("S_PROPERTY_DATABASE_POPUP"), nullptr);
	Put(10206); // "&Save"
	EXPECT_EQ(Read(Path("site.gvp")), damaged);

	// Mended, the values are taken.
	database = Open_Database();
	ASSERT_NE(database, nullptr);
	row = database->Table()->Row(1);
	Type_Into(row->Field(2), 0.25);
	Type_Into(row->Field(3), 0.3);
	app->Click(KIT_TEST_APPLICATION::Find_Text(database, "&OK"));
	app->Drain();
	EXPECT_EQ(Shown("S_PROPERTY_DATABASE_POPUP"), nullptr);
	Put(10206);
	EXPECT_TRUE(std::regex_search(Read(Path("site.gvp")), std::regex("\n1 0.1 0.1 0.25 0.3 \n")))
		<< Read(Path("site.gvp"));
	Close();
}

} // namespace
