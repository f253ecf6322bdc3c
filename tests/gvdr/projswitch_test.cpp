// Switching projects in the running program: the map shows the project just opened, and
// nothing chosen for a new project that was abandoned goes into the next one.
#include "roadtest.h"

namespace {

class ProjectSwitch : public RoadTest
{
protected:
	// What the screen shows along the map's middle row.
	std::vector<GDI_COLOR> Middle_Row()
	{
		UI_WINDOW_OBJECT *map = window->Drawing_Manager();
		UI_REGION region = map->Window_Region();
		std::vector<GDI_COLOR> row;
		for (int x = 0; x < region.Width(); ++x)
			row.push_back(app->Screen_Pixel(map, x, region.Height() / 2));
		return row;
	}
	// A project of two columns, made, closed, and opened from the command line.
	std::vector<GDI_COLOR> Project_A()
	{
		Start();
		Make_Model("a", {2, 0, 100, 2, 0, 100, 1, 0, 10});
		Close();
		Start(Path("a.gvf"));
		return Middle_Row();
	}
};

TEST_F(ProjectSwitch, NewAndOpenShowTheirOwnModel)
{
	std::vector<GDI_COLOR> a = Project_A();
	std::vector<GDI_COLOR> before = Middle_Row();
	Make_Model("b", {3, 0, 300, 3, 0, 100, 1, 0, 10});
	EXPECT_NE(Middle_Row(), before);
	Put(10207); // File > "&Open..."
	Choose_File(app, Path("a.gvf"));
	ASSERT_EQ(window->Model_Domain()->Columns(), 2);
	EXPECT_EQ(Middle_Row(), a);
	EXPECT_TRUE(Take_Warnings(app).empty());
}

TEST_F(ProjectSwitch, ASiteMapOfAnAbandonedNewStaysOutOfTheNextProject)
{
	Project_A();
	std::string project = Read(Path("a.gvf"));
	Write(Path("site.dxf"), "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n11\n100.0\n21\n100.0\n0\nENDSEC\n0\nEOF\n");
	Put(23000); // File > "&New", then abandoned at the mesh
	Choose_File(app, "c");
	Press_In("UNIT_SELECTION_WINDOW", "&OK");
	Press_In("USE_MAP_COORDINATES_WINDOW", "&Yes");
	Choose_File(app, Path("site.dxf"));
	Press_In("MESH_DIMENSIONS_WINDOW", "&Cancel");
	// The project stays open, without the map.
	ASSERT_NE(window->Model_Domain(), nullptr);
	EXPECT_EQ(window->Drawing_Manager()->Get_Layer("site"), nullptr);
	Put(10207);
	Choose_File(app, Path("a.gvf"));
	ASSERT_NE(window->Model_Domain(), nullptr);
	Close();
	EXPECT_EQ(Read(Path("a.gvf")), project);
}

} // namespace
