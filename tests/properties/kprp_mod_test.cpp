// The conductivity and storage modes on the real main window: their tools, texts and
// layers, the windows they open, the default values of a model without properties, zone
// copies and the copy distribution.
#include "propnav.h"
#include "propfix.h"
#include "proptest.h"

#include "core/cell.h"
#include "core/units.h"
#include "properties/copywin.h"
#include "properties/install.h"
#include "properties/kprp_dlg.h"
#include "properties/kprp_mod.h"
#include "properties/kprp_win.h"
#include "properties/propdef.h"
#include "properties/proptbl.h"
#include "properties/zonelayr.h"
#include "shell/prop_mod.h"
#include "widgets/helpbar.h"

#include <algorithm>
#include <map>

namespace {

// Runs the conductivity mode (3) and the storage mode (13) on a whole main window with a small
// model, so that a tool event passes through the property group before a window opens or a cell
// changes. Open_Mode builds it all and must come first in a test: it sets group, which owns the
// way to the two tables, editor, and the inherited module pointer. The tests then send events,
// look at the front window and read zone numbers from the cells, where conductivity and storage
// numbers are separate. The CopyDistribution test calls the copying function directly, without a
// window.
class ZoneModuleTest : public PropertyNavTest
{
protected:
	// A main window with a model of 4 columns, 3 rows and 2 layers of 10 by 10 by 5 and the
	// property group; `fill` properties in each list before the mode is entered.
	void Open_Mode(int mode, int fill = 2)
	{
		window = new MAIN_WINDOW(0, 0, 80, 20, 1, arguments);
		domain = new MODEL_DOMAIN(4, 3, 2, 0.0, 0.0, 0.0, 10.0, 10.0, 5.0);
		window->Set_Model_Domain(domain);
		window->Drawing_Manager()->Set_Device(window->Screen_Device());
		// The labels checked later, such as Kx [m/d]:, depend on this unit.
		Ask(window, RET_MODEL_UNITS)->conductivity = 3; // m/d
		app->windowManager->Add(window);
		app->Drain();
		window->Create_Modules();
		group = dynamic_cast<PROPERTY_MODULE *>(window->Slot(KIND_PROP));
		// An ASSERT in a helper ends only the helper; the calling test carries on, so the first
		// failure reported is the one to look at.
		ASSERT_NE(group, nullptr);
		// The lists are filled before the switch because a mode entered without properties opens
		// the default values dialog, which would then stand in front of the main window.
		for (int i = 1; i <= fill; ++i)
		{
			Table(K_TABLE)->Add(new K_PROPERTY(i, i, i, 0.1 * i));
			Table(S_TABLE)->Add(new STORAGE_PROPERTY(i, 1e-5, 0.2, 0.25, 0.3));
		}
		// The switch is queued and takes effect in Drain, so the module is fetched only after it.
		Put_Mode(SWITCH_MODE, mode);
		app->Drain();
		editor = dynamic_cast<ZONE_EDIT_MODULE *>(group->Edit_Module(mode));
		ASSERT_NE(editor, nullptr);
		module = editor;
		module->Zoom_Full();
		Redraw();
		// Drops what start-up and the mode switch posted, so that a test counts only its own
		// events.
		events.clear();
	}
	PROPERTY_LIST *Table(int table) { return group->Table(table); }
	PROPERTY_MODULE *group = nullptr;
	ZONE_EDIT_MODULE *editor = nullptr;
};

TEST_F(ZoneModuleTest, TheConductivityModeHasSevenToolsItsTextsAndItsLayer)
{
	Open_Mode(3);
	EXPECT_EQ(Tools(), (std::vector<std::string>{"Assign Single", "Assign Polygon", "Assign Window", "Edit Single",
						   "Edit Property", "Database", "Copy Layer"}));
	EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(), "Conductivity edit module");
	EXPECT_EQ(window->helpContext, 40);
	EXPECT_STREQ(editor->Save_Question(), "Save property data before exiting?");
	EXPECT_EQ(editor->Current_Property(), 1);
	DRAWING_LAYER *layer = Map()->Get_Layer("Conductivity Overlay");
	ASSERT_NE(layer, nullptr);
	EXPECT_EQ(layer, editor->Layer());
	EXPECT_EQ(layer->Visible(), 1);
	EXPECT_EQ(editor->Layer()->Model_Domain(), domain);
	// No window opens while both lists hold properties.
	EXPECT_EQ(Front(), window);
	// The zones show on the map: zone 3 (colour 2) in the top layer.
	domain->Cell(1, 1, 1)->Set_K_Ref(3);
	Redraw();
	// Point 15, 15 lies in column 1, row 1, since cells are 10 wide and indexes start at 0. The
	// table holds only properties 1 and 2, so the colour comes from the zone number alone.
	EXPECT_EQ(Map()->Offscreen_Bitmap()->Pixel(Device_X(15), Device_Y(15)), Gdi_Standard_Color(2));
}

TEST_F(ZoneModuleTest, TheStorageModeHasEightToolsEndingWithCopyDistrib)
{
	Open_Mode(13);
	// Copy Layer stands before Database here, the other way round than in the conductivity mode.
	EXPECT_EQ(Tools(), (std::vector<std::string>{"Assign Single", "Assign Polygon", "Assign Window", "Edit Single",
						   "Edit Property", "Copy Layer", "Database", "Copy Distrib"}));
	EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(), "Storage edit module");
	EXPECT_EQ(window->helpContext, 45);
	EXPECT_EQ(Map()->Get_Layer("Storage Overlay"), editor->Layer());
	EXPECT_EQ(editor->Layer()->Visible(), 1);
}

TEST_F(ZoneModuleTest, AModelWithoutPropertiesAsksForTheDefaultValues)
{
	for (int mode : {3, 13})
	{
		// No properties in either list: both modes open the same dialog, which asks for
		// conductivity and storage values together.
		Open_Mode(mode, 0);
		ASSERT_STREQ(Front()->ClassName(), "DEFAULT_PROPERTY_VALUES_WINDOW") << mode;
		// Asking changes nothing; the values taken are the work to save.
		EXPECT_EQ(editor->Is_Modified(), 0);
		Close_Front();
		// Open_Mode makes a new main window on each pass, so the old one is taken out and deleted
		// first. After the last pass the pointer stays null instead of pointing to a deleted
		// window.
		app->windowManager->Subtract(window);
		delete window;
		window = nullptr;
	}
}

TEST_F(ZoneModuleTest, TheWindowsOfTheConductivityMode)
{
	Open_Mode(3, 3);
	// A null title is not compared. COPY_WINDOW serves both modes, and its help number tells which
	// one opened it: 44 here, 49 in the storage mode.
	const struct
	{
		EVENT_TYPE tool;
		const char *class_name;
		const char *title;
		UI_HELP_CONTEXT help;
	} cases[] = {
		{PROPERTY_EDIT_MODULE::EDIT_PROPERTY, "EDIT_K_PROPERTY_WINDOW", "Edit K Property", 41},
		{PROPERTY_EDIT_MODULE::ASSIGN_SINGLE, "ASSIGN_K_PROPERTY_WINDOW", "Assign K Property", 42},
		{PROPERTY_EDIT_MODULE::DATABASE, "K_PROPERTY_DATABASE_POPUP", "K Property Database", 43},
		{PROPERTY_EDIT_MODULE::COPY_LAYER, "COPY_WINDOW", nullptr, 44},
	};
	for (const auto &c : cases)
	{
		Send(c.tool);
		ASSERT_STREQ(Front()->ClassName(), c.class_name);
		if (c.title)
		{
			EXPECT_STREQ(Front()->Title_Text(), c.title);
		}
		EXPECT_EQ(Front()->helpContext, c.help) << c.class_name;
		if (c.tool == PROPERTY_EDIT_MODULE::EDIT_PROPERTY)
		{
			auto texts = KIT_TEST_APPLICATION::Texts(Front());
			for (const char *head : {"Kx [m/d]:", "Ky [m/d]:", "Kz [m/d]:", "Property #"})
				EXPECT_NE(std::find(texts.begin(), texts.end(), head), texts.end()) << head;
		}
		Close_Front();
		// The module is told that the popup has gone before the next tool is sent.
		Send(POPUP_CANCELLED);
	}
}

TEST_F(ZoneModuleTest, TheWindowsOfTheStorageMode)
{
	Open_Mode(13, 3);
	const struct
	{
		EVENT_TYPE tool;
		const char *class_name;
		UI_HELP_CONTEXT help;
	} cases[] = {
		{PROPERTY_EDIT_MODULE::EDIT_PROPERTY, "EDIT_S_PROPERTY_WINDOW", 46},
		{PROPERTY_EDIT_MODULE::ASSIGN_SINGLE, "ASSIGN_S_PROPERTY_WINDOW", 47},
		{PROPERTY_EDIT_MODULE::DATABASE, "S_PROPERTY_DATABASE_POPUP", 48},
		{PROPERTY_EDIT_MODULE::COPY_LAYER, "COPY_WINDOW", 49},
	};
	for (const auto &c : cases)
	{
		Send(c.tool);
		ASSERT_STREQ(Front()->ClassName(), c.class_name);
		EXPECT_EQ(Front()->helpContext, c.help) << c.class_name;
		Close_Front();
		Send(POPUP_CANCELLED);
	}
}

TEST_F(ZoneModuleTest, AssignWindowAppliesTheChosenStorageZone)
{
	Open_Mode(13, 3);
	Send(PROPERTY_EDIT_MODULE::ASSIGN_WINDOW);
	Click_At(1, 1);
	// The clicks are opposite corners: from 1 to 19 the window touches columns 0 and 1 and rows 0
	// and 1, so the cell at column 2, row 2 keeps zone 1.
	Click_At(19, 19);
	ASSERT_STREQ(Front()->ClassName(), "ASSIGN_S_PROPERTY_WINDOW");
	// The zone number travels with the event as an int on the heap, which the test hands over and
	// does not free.
	Put(POPUP_APPLY, new int(3));
	app->Drain();
	Close_Front();
	EXPECT_EQ(domain->Cell(1, 0, 0)->S_Ref(), 3);
	EXPECT_EQ(domain->Cell(1, 1, 1)->S_Ref(), 3);
	EXPECT_EQ(domain->Cell(1, 2, 2)->S_Ref(), 1);
	// The conductivity number of the same cell must not move with the storage number.
	EXPECT_EQ(domain->Cell(1, 0, 0)->K_Ref(), 1);
}

TEST_F(ZoneModuleTest, CopyingStorageZonesBetweenLayersKeepsToTheFilter)
{
	Open_Mode(13, 3);
	// The source layer gets zone 2 in column 0 and zone 3 in column 1. Only 2 passes the filter,
	// so column 1 of the target layer keeps its zone 1.
	domain->Cell(1, 0, 0)->Set_S_Ref(2);
	domain->Cell(1, 1, 0)->Set_S_Ref(3);
	COPY_REQUEST *request = new COPY_REQUEST;
	request->source = 1;
	request->only = 2;
	// Layers are numbered from 0 in the request: source 1 is the top layer and target 0 the one
	// below.
	request->targets.Add(new int(0));
	Put(COPY_APPLY, request);
	app->Drain();
	EXPECT_EQ(domain->Cell(0, 0, 0)->S_Ref(), 2);
	EXPECT_EQ(domain->Cell(0, 1, 0)->S_Ref(), 1);
	EXPECT_EQ(domain->Cell(0, 0, 0)->K_Ref(), 1);
}

// ---------------------------------------------------------------- copy distribution

TEST(CopyDistribution, StoragePropertiesAndZonesFollowTheConductivities)
{
	MODEL_DOMAIN domain(3, 2, 2, 0, 0, 0, 10, 10, 5);
	PROPERTY_LIST conductivities, storages;
	// The gap between 2 and 5 shows that storage records take over the conductivity numbers and
	// are not just counted up.
	for (int number : {1, 2, 5})
		conductivities.Add(new K_PROPERTY(number, number, number, number));
	storages.Add(new STORAGE_PROPERTY(1, 1e-5, 0.2, 0.25, 0.3));
	for (int k = 0; k < 2; ++k)
		for (int c = 0; c < 3; ++c)
			for (int r = 0; r < 2; ++r)
			{
				// Columns 0, 1 and 2 get conductivity zones 1, 2 and 5. Storage starts at 9, a
				// number no property has, so a cell left alone can be told from a copied one.
				domain.Cell(k, c, r)->Set_K_Ref(c == 2 ? 5 : c + 1);
				domain.Cell(k, c, r)->Set_S_Ref(9);
			}
	domain.Cell(0, 1, 1)->Set_Active(0);
	ASSERT_EQ(Copy_Storage_Distribution(&domain, &conductivities, &storages), 1);
	std::string lines;
	for (PROPERTY_DEFINITION *entry = storages.First(); entry; entry = storages.Next())
		lines += Written([&](FILE *f) { entry->Save(f); });
	// Records 2 and 5 are new and carry the values of storage property 1, the only one there was
	// to copy from.
	EXPECT_EQ(lines, "1 1e-005 0.2 0.25 0.3 \n"
					 "2 1e-005 0.2 0.25 0.3 \n"
					 "5 1e-005 0.2 0.25 0.3 \n");
	EXPECT_EQ(domain.Cell(1, 2, 0)->S_Ref(), 5);
	EXPECT_EQ(domain.Cell(0, 1, 0)->S_Ref(), 2);
	EXPECT_EQ(domain.Cell(0, 1, 1)->S_Ref(), 9); // inactive: kept

	// Without a storage property there are no values to copy: nothing changes.
	storages.Clear();
	// 7 differs from the 5 that another copy would write, so an unwanted change would show.
	domain.Cell(1, 2, 0)->Set_S_Ref(7);
	EXPECT_EQ(Copy_Storage_Distribution(&domain, &conductivities, &storages), 0);
	EXPECT_EQ(storages.Count(), 0);
	EXPECT_EQ(domain.Cell(1, 2, 0)->S_Ref(), 7);
}

TEST_F(ZoneModuleTest, CopyDistribAsksFirstWhenStoragePropertiesExist)
{
	// Two storage properties make the tool ask first; with a single one, as in the next test, it
	// copies at once.
	Open_Mode(13, 2);
	domain->Cell(1, 0, 0)->Set_K_Ref(2);
	Send(PROPERTY_EDIT_MODULE::COPY_DISTRIBUTION);
	ASSERT_STREQ(Front()->ClassName(), "COPY_DISTRIBUTION_WARNING");
	auto texts = KIT_TEST_APPLICATION::Texts(Front());
	for (const char *text : {"Storage properties exist!", "Continuing will reassign storage properties."})
		EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
	app->Click(KIT_TEST_APPLICATION::Find_Text(Front(), "Cancel"));
	app->Drain();
	EXPECT_EQ(Front(), window);
	// Both ends of the range are included, so this looks for one event number only.
	EXPECT_TRUE(Events_Between(16002, 16002).empty());
	EXPECT_EQ(domain->Cell(1, 0, 0)->S_Ref(), 1);

	Send(PROPERTY_EDIT_MODULE::COPY_DISTRIBUTION);
	app->Click(KIT_TEST_APPLICATION::Find_Text(Front(), "Continue"));
	app->Drain();
	EXPECT_EQ(Events_Between(16002, 16002).size(), 1u);
	EXPECT_EQ(domain->Cell(1, 0, 0)->S_Ref(), 2);
	// The copy counts as work to save.
	EXPECT_EQ(editor->Is_Modified(), 1);
}

TEST_F(ZoneModuleTest, CopyDistribWithOneStoragePropertyRunsAtOnceAndWithNoneIsRefused)
{
	Open_Mode(13, 1);
	// Conductivity property 2 has no storage partner yet, so the storage count going from 1 to 2
	// shows that the copy ran.
	Table(K_TABLE)->Add(new K_PROPERTY(2, 2, 2, 0.2));
	domain->Cell(1, 3, 2)->Set_K_Ref(2);
	Send(PROPERTY_EDIT_MODULE::COPY_DISTRIBUTION);
	EXPECT_EQ(Front(), window);
	EXPECT_EQ(Table(S_TABLE)->Count(), 2);
	EXPECT_EQ(domain->Cell(1, 3, 2)->S_Ref(), 2);

	// The list is emptied while the mode is already open, so the tool itself has to notice that
	// there is nothing to copy; it warns and leaves list and zones alone.
	Table(S_TABLE)->Clear();
	domain->Cell(1, 3, 2)->Set_S_Ref(4);
	Send(PROPERTY_EDIT_MODULE::COPY_DISTRIBUTION);
	ASSERT_STREQ(Front()->ClassName(), "WARNING_WINDOW");
	auto texts = KIT_TEST_APPLICATION::Texts(Front());
	EXPECT_NE(std::find(texts.begin(), texts.end(), NO_STORAGE_TO_COPY), texts.end());
	EXPECT_EQ(Table(S_TABLE)->Count(), 0);
	EXPECT_EQ(domain->Cell(1, 3, 2)->S_Ref(), 4);
	Close_Front();
}

} // namespace
