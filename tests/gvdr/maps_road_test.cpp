// Site maps in the program: a drawing imported with the "DXF" tool button of a mode shows
// on the map at once.
#include "roadtest.h"

#include "graphics/draw_man.h"
#include "platform/gdi.h"

#include <algorithm>

namespace {

class MapsRoad : public RoadTest
{
protected:
	std::vector<GDI_COLOR> Picture()
	{
		std::vector<GDI_COLOR> pixels;
		GDI_BITMAP *bitmap = window->Drawing_Manager()->Offscreen_Bitmap();
		for (int y = 0; bitmap && y < bitmap->Height(); ++y)
			for (int x = 0; x < bitmap->Width(); ++x)
				pixels.push_back(bitmap->Pixel(x, y));
		return pixels;
	}
};

const char *const SITE_DXF = "0\nSECTION\n2\nENTITIES\n"
							 "0\nLINE\n8\nROADS\n62\n1\n10\n1.0\n20\n1.0\n30\n0.0\n11\n19.0\n21\n19.0\n31\n0.0\n"
							 "0\nLINE\n8\nROADS\n62\n1\n10\n1.0\n20\n19.0\n30\n0.0\n11\n19.0\n21\n1.0\n31\n0.0\n"
							 "0\nENDSEC\n0\nEOF\n";

TEST_F(MapsRoad, ADrawingImportedWithTheDxfButtonShowsAtOnce)
{
	Start();
	Make_Model("maps", {4, 0, 20, 4, 0, 20, 1, 0, 10});
	Write(Path("site.dxf"), SITE_DXF);
	Put(10400); // "&Input"
	app->Drain();
	std::vector<GDI_COLOR> before = Picture();
	ASSERT_FALSE(before.empty());
	Press("DXF");
	Choose_File(app, Path("site.dxf"));
	EXPECT_TRUE(Take_Warnings(app).empty());
	std::vector<std::string> names;
	LAYER_LIST *layers = window->Drawing_Manager()->Layers();
	for (DRAWING_LAYER *layer = layers->First(); layer; layer = layers->Next())
		names.push_back(layer->Layer_Name());
	ASSERT_NE(std::find(names.begin(), names.end(), "site"), names.end()) << testing::PrintToString(names);
	std::vector<GDI_COLOR> at_once = Picture();
	EXPECT_NE(at_once, before);
	// What a change of mode draws is what was drawn at once.
	Put(12150); // the main menu
	Put(10400); // "&Input"
	EXPECT_EQ(Picture(), at_once);
}

} // namespace
