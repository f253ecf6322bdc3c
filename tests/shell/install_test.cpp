// What the drawing subsystem installs: the DXF device for printing and the settings file,
// the site maps of the project file and the navigator, and the navigator's zoom window.
#include <gtest/gtest.h>

#include <memory>

#include "graphics/dxf_dev.h"
#include "graphics/dxf_layr.h"
#include "shell/drawinst.h"
#include "shell/gridnav.h"
#include "shell/mainevnt.h"
#include "shell/mainwin.h"
#include "shell/projfile.h"
#include "tests/graphics/dxftext.h"

namespace
{
// Each test starts with the services installed and ends with the hooks named in TearDown set back
// to null. Those hooks are reached through free functions, not through the fixture, so a value
// left set would carry over into later tests in the same process.
class Installed : public DxfFolder
{
protected:
	void SetUp() override
	{
		DxfFolder::SetUp();
		Install_Graphics_Services();
	}
	void TearDown() override
	{
		Set_DXF_Map_Services(nullptr);
		Grid_Nav_Services().zoom_window = nullptr;
		Set_Dispatch_Window_Maker(USE_MAP_COORDINATES_MAKER, nullptr);
		Set_Output_Device_Maker(DEVICE_DXF, nullptr);
		Set_Device_Reader(DEVICE_DXF, nullptr);
		DxfFolder::TearDown();
	}
};

// DXF text alternates a group code line with a value line. Codes 10 and 20 carry x and y, so this
// drawing holds a single point at (1, 2).
const char *const DRAWING = "0\nSECTION\n2\nENTITIES\n0\nPOINT\n10\n1\n20\n2\n0\nENDSEC\n0\nEOF\n";
} // namespace

TEST_F(Installed, SiteMapsConvertTheDrawingAndShowItsMap)
{
	DXF_MAP_SERVICES *maps = DXF_Map_Services();
	ASSERT_NE(maps, nullptr);
	Write(Path("site.dxf"), DRAWING);
	WORLD_VIEW view;
	// Declaration order matters: locals are destroyed in reverse, so the layer goes before the
	// device it points to, and the device before its view.
	DXF_DEVICE device(&view);
	std::unique_ptr<DRAWING_LAYER> layer(maps->Make_Map_Layer(Path("site.dxf").c_str(), &device));
	ASSERT_NE(layer, nullptr);
	EXPECT_STREQ(layer->Layer_Name(), "site");
	EXPECT_EQ(layer->Layer_Type(), DXF_MAP_LAYER_TYPE);
	EXPECT_EQ(layer->Device(), &device);
	EXPECT_EQ(maps->File_Name(layer.get()), Path("site.map"));
	// The extent lists x twice, then y twice, because one point at (1, 2) has equal minimum and
	// maximum on both axes.
	EXPECT_EQ(Read(Path("site.ext")), "1.000000\n1.000000\n2.000000\n2.000000\n");
	// -1 means no fixed colour is set; a layer of another kind gives the same answer below.
	EXPECT_EQ(maps->Fixed_Colour(layer.get()), -1);
	maps->Set_Fixed_Colour(layer.get(), 12);
	EXPECT_EQ(maps->Fixed_Colour(layer.get()), 12);
	// Reading the colour from the layer itself shows that the service stores it there.
	EXPECT_EQ(dynamic_cast<DXF_MAP_LAYER *>(layer.get())->Fixed_Colour(), 12);
	// A drawing that does not convert gives no layer.
	Write(Path("broken.dxf"), "0\nSECTION\n");
	EXPECT_EQ(maps->Make_Map_Layer(Path("broken.dxf").c_str(), &device), nullptr);
	EXPECT_EQ(maps->Make_Map_Layer(Path("absent.dxf").c_str(), &device), nullptr);
	// Layers of other kinds have no map.
	DRAWING_LAYER other;
	EXPECT_EQ(maps->File_Name(&other), "");
	EXPECT_EQ(maps->Fixed_Colour(&other), -1);
	// Nothing is checked afterwards: the call only has to return without failing on a layer of
	// another kind.
	maps->Set_Fixed_Colour(&other, 3);
}

TEST_F(Installed, AConversionAloneWritesTheMapFilesWithoutALayer)
{
	Write(Path("site.dxf"), DRAWING);
	EXPECT_EQ(DXF_Map_Services()->Convert_DXF_Map(Path("site.dxf").c_str(), nullptr), 1);
	EXPECT_EQ(Read(Path("site.map")).size(), 24u);
	EXPECT_EQ(Read(Path("site.ext")), "1.000000\n1.000000\n2.000000\n2.000000\n");
	Write(Path("broken.dxf"), "0\nSECTION\n");
	EXPECT_EQ(DXF_Map_Services()->Convert_DXF_Map(Path("broken.dxf").c_str(), nullptr), 0);
	// A failed conversion must leave no map file behind.
	EXPECT_FALSE(Exists(Path("broken.map")));
}

TEST_F(Installed, ADrawingIsFoundWhateverTheCaseOfItsName)
{
	// The project file names the drawing after its map: site.dxf for SITE.DXF.
	Write(Path("SITE.DXF"), DRAWING);
	WORLD_VIEW view;
	DXF_DEVICE device(&view);
	std::unique_ptr<DRAWING_LAYER> layer(DXF_Map_Services()->Make_Map_Layer(Path("site.dxf").c_str(), &device));
	ASSERT_NE(layer, nullptr);
	// The map takes its base name from the file found on disk, SITE.DXF, not from the requested
	// site.dxf.
	EXPECT_EQ(DXF_Map_Services()->File_Name(layer.get()), Path("SITE.map"));
}

TEST_F(Installed, TheNavigatorGetsItsZoomWindow)
{
	ASSERT_NE(Grid_Nav_Services().zoom_window, nullptr);
	PLANE_POINT cursor{0, 0};
	EXPECT_EQ(Grid_Nav_Services().zoom_window(5, 5, cursor, nullptr, nullptr, nullptr, nullptr), nullptr);
}
