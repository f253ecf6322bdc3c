// The project file's site maps and the drawing manager's map layers.
#include "graphics/draw_man.h"
#include "kit/ui_dsp.h"
#include "shell/projfile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A map layer that carries its own path and colour, so the tests need no real drawing. Its type is
// what gets it listed as a site map.
class MAP_LAYER : public DRAWING_LAYER
{
public:
	MAP_LAYER(const std::string &file_, int *deleted_ = nullptr) : file(file_), deleted(deleted_)
	{
		type = DXF_MAP_LAYER_TYPE;
		// The layer name is the file name without folder and ending: "/d/road.map" becomes "road".
		// Without a slash, rfind gives npos, and adding 1 wraps to 0, which keeps the whole text.
		std::string name = file.substr(file.rfind('/') + 1);
		Set_Layer_Name(name.substr(0, name.rfind('.')).c_str());
	}
	// Counts deletions through the pointer, so the counter must outlive the layer.
	~MAP_LAYER() override
	{
		if (deleted)
			++*deleted;
	}
	std::string file;
	int colour = -1;
	int *deleted;
};

// Leaves the type as the base class set it, so this layer must not appear among the project's
// maps.
class OTHER_LAYER : public DRAWING_LAYER
{
public:
	explicit OTHER_LAYER(const char *name) { Set_Layer_Name(name); }
};

// Site maps whose drawings convert unless listed as broken.
class FAKE_MAPS : public DXF_MAP_SERVICES
{
public:
	// The request is recorded before the broken check, so failed conversions are in drawings too.
	// "/d/base.dxf" yields a layer for "/d/base.map", which the caller then owns.
	DRAWING_LAYER *Make_Map_Layer(const char *dxf_path, DEVICE *) override
	{
		drawings.push_back(dxf_path);
		std::string path = dxf_path;
		if (broken.count(path))
			return nullptr;
		return new MAP_LAYER(path.substr(0, path.rfind('.')) + ".map", &deleted);
	}
	// The casts here and below are unchecked, so these services may be handed map layers only.
	std::string File_Name(DRAWING_LAYER *layer) override { return static_cast<MAP_LAYER *>(layer)->file; }
	int Fixed_Colour(DRAWING_LAYER *layer) override { return static_cast<MAP_LAYER *>(layer)->colour; }
	void Set_Fixed_Colour(DRAWING_LAYER *layer, int colour) override { static_cast<MAP_LAYER *>(layer)->colour = colour; }
	std::set<std::string> broken;
	std::vector<std::string> drawings;
	int deleted = 0;
};

class ProjectMaps : public testing::Test
{
protected:
	void SetUp() override
	{
		saved_display = UI_WINDOW_OBJECT::display;
		UI_WINDOW_OBJECT::display = &display;
		manager = new DRAWING_MANAGER;
		Set_DXF_Map_Services(&maps);
	}
	void TearDown() override
	{
		delete manager;
		Set_DXF_Map_Services(nullptr);
		// Maps that could not be shown are remembered outside the manager; an empty list clears
		// them before the next test.
		Show_Project_Maps(nullptr, {}, nullptr);
		UI_WINDOW_OBJECT::display = saved_display;
	}
	// One text per layer with name, type, view and visibility, such as "road 110 2 0".
	std::vector<std::string> Shown()
	{
		std::vector<std::string> shown;
		LAYER_LIST *layers = manager->Layers();
		for (DRAWING_LAYER *layer = layers->First(); layer; layer = layers->Next())
			shown.push_back(std::string(layer->Layer_Name()) + " " + std::to_string(layer->Layer_Type()) + " " +
				std::to_string(layer->Layer_View()) + " " + std::to_string(layer->Visible()));
		return shown;
	}
	static std::vector<std::string> Lines(const std::vector<DXF_MAP_ENTRY> &entries)
	{
		std::vector<std::string> lines;
		for (const DXF_MAP_ENTRY &e : entries)
			lines.push_back(e.file_name + " / " + PROJECT_FILE::Map_Attributes(e));
		return lines;
	}
	UI_DISPLAY display;
	UI_DISPLAY *saved_display = nullptr;
	DRAWING_MANAGER *manager = nullptr;
	FAKE_MAPS maps;
};

TEST_F(ProjectMaps, EveryMapLayerIsListedInLayerOrder)
{
	// Added ahead of the maps to show that other layers are skipped and do not disturb the order.
	manager->Add(new OTHER_LAYER("Grid Overlay"), 1);
	MAP_LAYER *road = new MAP_LAYER("/d/road.map");
	road->Set_Layer_View(1);
	road->Set_Visible(0);
	road->colour = 4;
	manager->Add(new MAP_LAYER("/d/base.map"), 1);
	manager->Add(road, 1);
	EXPECT_EQ(Lines(Project_Maps(manager)), (std::vector<std::string>{"/d/base.map / 0 1 -1", "/d/road.map / 1 0 4"}));
}

TEST_F(ProjectMaps, MapsComeBackAsTheyWereListed)
{
	// View 7 is shown as 0 and also listed as 0 afterwards, so the odd number does not survive a
	// load.
	Show_Project_Maps(manager, {{"/d/base.map", 0, 1, -1}, {"/d/road.map", 2, 0, 12}, {"/d/odd.map", 7, 1, -1}}, nullptr);
	EXPECT_EQ(maps.drawings, (std::vector<std::string>{"/d/base.dxf", "/d/road.dxf", "/d/odd.dxf"}));
	EXPECT_EQ(Shown(), (std::vector<std::string>{"base 110 0 1", "road 110 2 0", "odd 110 0 1"}));
	EXPECT_EQ(Lines(Project_Maps(manager)),
		(std::vector<std::string>{"/d/base.map / 0 1 -1", "/d/road.map / 2 0 12", "/d/odd.map / 0 1 -1"}));
}

TEST_F(ProjectMaps, ADrawingThatNoLongerConvertsIsNotShownButStaysListed)
{
	maps.broken.insert("/d/road.dxf");
	Show_Project_Maps(manager, {{"/d/base.map", 0, 1, -1}, {"/d/road.map", 2, 0, 5}}, nullptr);
	EXPECT_EQ(Shown(), std::vector<std::string>{"base 110 0 1"});
	// A drawing that is away for now (a folder not mounted) must not vanish from the project.
	EXPECT_EQ(Lines(Project_Maps(manager)), (std::vector<std::string>{"/d/base.map / 0 1 -1", "/d/road.map / 2 0 5"}));
}

TEST_F(ProjectMaps, AMapOfTheSameNameGivesWayUnlessItIsNoMap)
{
	// This layer shares the counter with those the services make, so replaced and refused layers
	// add up in one number.
	manager->Add(new MAP_LAYER("/old/base.map", &maps.deleted), 1);
	OTHER_LAYER *grid = new OTHER_LAYER("grid");
	manager->Add(grid, 1);
	Show_Project_Maps(manager, {{"/d/base.map", 1, 1, -1}, {"/d/grid.map", 0, 1, -1}}, nullptr);
	EXPECT_EQ(Lines(Project_Maps(manager)), std::vector<std::string>{"/d/base.map / 1 1 -1"});
	// Comparing pointers shows that the original layer is still there and not a new one of the
	// same name.
	EXPECT_EQ(manager->Get_Layer("grid"), grid);
	EXPECT_EQ(maps.deleted, 2); // the old base map and the refused grid map
}

TEST_F(ProjectMaps, WithoutSiteMapCodeTheMapsAreKeptForTheNextWrite)
{
	// With no services no layer can be made, yet view, visibility and colour must come back
	// unchanged from the remembered entry.
	Set_DXF_Map_Services(nullptr);
	Show_Project_Maps(manager, {{"/d/base.map", 2, 0, 3}}, nullptr);
	EXPECT_TRUE(Shown().empty());
	EXPECT_EQ(Lines(Project_Maps(manager)), std::vector<std::string>{"/d/base.map / 2 0 3"});
	// The next project's maps replace them.
	Show_Project_Maps(manager, {}, nullptr);
	EXPECT_TRUE(Project_Maps(manager).empty());
}

TEST_F(ProjectMaps, WithoutADrawingManagerNothingIsShown)
{
	Show_Project_Maps(nullptr, {{"/d/base.map", 0, 1, -1}}, nullptr);
	// The drawing was converted before it was clear that no manager could take the layer, so the
	// layer has to be deleted again.
	EXPECT_EQ(maps.deleted, 1);
	EXPECT_TRUE(Project_Maps(nullptr).empty());
}

} // namespace
