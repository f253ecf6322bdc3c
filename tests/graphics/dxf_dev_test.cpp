// The DXF output device: the file a drawing pass writes, the entities each primitive
// becomes, the zoom that the file ignores and a pass that cannot write its file.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "dxftext.h"
#include "graphics/draw_man.h"
#include "graphics/dxf_dev.h"
#include "graphics/strkfont.h"
#include "kit/ui_dsp.h"
#include "mapfix.h"

namespace
{
const std::string HEADER_TO_ENTITIES = Groups({{0, "SECTION"}, {2, "HEADER"}, {9, "$EXTMIN"}, {10, "0.000000"},
	{20, "0.000000"}, {9, "$EXTMAX"}, {10, "100.000000"}, {20, "100.000000"}, {0, "ENDSEC"}, {0, "SECTION"},
	{2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {70, "1"}, {0, "LAYER"}, {2, "0"}, {70, "0"}, {62, "2"},
	{6, "CONTINUOUS"}, {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}});
const std::string FILE_END = Groups({{0, "ENDSEC"}, {0, "EOF"}});

// A device on a world of 0..100 that maps one world unit onto one device unit.
class DxfDevice : public DxfFolder
{
protected:
	// The device keeps working on this view through the pointer given to its constructor, so the
	// view has to outlive it; TearDown deletes the device while the view still exists.
	WORLD_VIEW view;
	DXF_DEVICE *device = nullptr;

	void SetUp() override
	{
		DxfFolder::SetUp();
		device = new DXF_DEVICE(&view);
		device->Set_World_Min(0.0, 0.0);
		device->Set_World_Max(100.0, 100.0);
		device->Reset_View();
		device->Set_Device_Region(0, 0, 100, 100);
		device->Set_Draw_Region(0, 0, 100, 100);
		device->Set_Output_File(Path("out.dxf").c_str());
	}
	void TearDown() override
	{
		// One test deletes the device itself and sets the pointer to null; deleting null does
		// nothing, so this line serves both cases.
		delete device;
		DxfFolder::TearDown();
	}
	// The entities a drawing writes, between the start of the ENTITIES section and the end.
	std::string Entities(const std::function<void()> &draw)
	{
		// The file is read only after End_Draw, because until then the drawing is not yet under
		// its final name.
		device->Begin_Draw(nullptr);
		draw();
		device->End_Draw();
		std::string text = Read(Path("out.dxf"));
		const std::string start = Groups({{0, "SECTION"}, {2, "ENTITIES"}});
		size_t at = text.find(start);
		// The size check comes first: without it a short file would make the subtractions below
		// wrap round, as sizes are unsigned. A wrong frame returns the whole text, so the failing
		// comparison prints the file.
		if (at == std::string::npos || text.size() < at + start.size() + FILE_END.size() ||
			text.compare(text.size() - FILE_END.size(), FILE_END.size(), FILE_END) != 0)
			return "unexpected frame:\n" + text;
		at += start.size();
		return text.substr(at, text.size() - at - FILE_END.size());
	}
};

std::string Line_Groups(const char *layer, const char *colour, const char *x1, const char *y1, const char *x2,
	const char *y2)
{
	// Both z values are zero, since drawings are flat. The order of the groups matters because the
	// results are compared as text.
	return Groups({{0, "LINE"}, {8, layer}, {62, colour}, {10, x1}, {20, y1}, {30, "0.000000"}, {11, x2}, {21, y2},
		{31, "0.000000"}});
}
} // namespace

TEST_F(DxfDevice, IsAFileDeviceOfTypeTen)
{
	EXPECT_EQ(device->Type(), DEVICE_DXF);
	EXPECT_EQ(device->Is_Type(DEVICE_DXF), 1);
	EXPECT_EQ(device->Is_Type(DEVICE_PRINTER), 0);
	EXPECT_STREQ(device->Device_Name(), "DXF Format on FILE:");
	EXPECT_EQ(device->Prints_To_File(), 1);
	EXPECT_EQ(device->Setup(), 0);
	EXPECT_EQ(device->Pixels_Per_Unit_X(), 1.0);
	EXPECT_EQ(device->Pixels_Per_Unit_Y(), 1.0);
	double wx, wy;
	// File coordinates are world coordinates, so the conversion returns its input, even for a
	// point outside the world such as y = -3.
	device->Device_To_World(12.5, -3.0, &wx, &wy);
	EXPECT_EQ(wx, 12.5);
	// The one byte is 0x0A, which is 10, the device type.
	EXPECT_EQ(wy, -3.0);
	// The settings file keeps only the device's type.
	EXPECT_EQ(Written([&](FILE *f) { device->Save_Settings(f); }), std::string(1, '\x0A'));
}

TEST_F(DxfDevice, APassWithoutLayersWritesTheWholeFile)
{
	// Without a manager there are no layer names, so the line lies on layer "0". Its display
	// colour 15 is written as DXF colour 7.
	device->Begin_Draw(nullptr);
	device->Line(0.0, 1.0, 100.0, 2.0, 15, 1, 0);
	device->End_Draw();
	// A flush after the pass must leave the finished file as it is.
	device->Flush();
	EXPECT_EQ(Read(Path("out.dxf")),
		HEADER_TO_ENTITIES +
			Line_Groups("0", "7", "0.000000", "1.000000", "100.000000", "2.000000") + FILE_END);
	EXPECT_EQ(device->Aborted(), 0);
	EXPECT_EQ(device->Failure(), "");
	// The drawing is written under this temporary name first; a completed pass leaves none behind.
	EXPECT_FALSE(Exists(Path("out.dxf.new~")));
}

TEST_F(DxfDevice, DisplayColoursBecomeDxfColours)
{
	// The index is the display colour. For example 4 becomes 1 (red) and 14 becomes 2 (yellow);
	// colours without a counterpart become 256, which in DXF means the colour of the layer.
	const int expected[16] = {256, 5, 3, 4, 1, 6, 256, 256, 8, 256, 256, 256, 256, 256, 2, 7};
	for (int colour = 0; colour < 16; ++colour)
		EXPECT_EQ(Display_To_DXF_Colour(colour), expected[colour]) << colour;
	EXPECT_EQ(Display_To_DXF_Colour(-1), 256);
	EXPECT_EQ(Display_To_DXF_Colour(16), 256);
}

TEST_F(DxfDevice, RectanglesBecomeFacesOrSolidsWithTheirCornersInOrder)
{
	// A face lists its corners round the edge: (10,20), (10,40), (30,40), (30,20).
	std::string corners_face = Groups({{10, "10.000000"}, {20, "20.000000"}, {30, "0.000000"}, {11, "10.000000"},
		{21, "40.000000"}, {31, "0.000000"}, {12, "30.000000"}, {22, "40.000000"}, {32, "0.000000"},
		{13, "30.000000"}, {23, "20.000000"}, {33, "0.000000"}});
	// A solid lists the last two corners the other way round: (10,20), (10,40), (30,20), (30,40).
	// DXF joins the corners of a solid crosswise, so the order used for a face would give a bow
	// tie instead of a rectangle.
	std::string corners_solid = Groups({{10, "10.000000"}, {20, "20.000000"}, {30, "0.000000"}, {11, "10.000000"},
		{21, "40.000000"}, {31, "0.000000"}, {12, "30.000000"}, {22, "20.000000"}, {32, "0.000000"},
		{13, "30.000000"}, {23, "40.000000"}, {33, "0.000000"}});
	// The argument before the last selects filling: 0 gives a 3DFACE, 1 gives a SOLID. Only the
	// face ends with group 70, whose 0 leaves all its edges visible.
	EXPECT_EQ(Entities([&] { device->Rectangle(10, 20, 30, 40, 4, 1, 0, 0); }),
		Groups({{0, "3DFACE"}, {8, "0"}, {62, "1"}}) + corners_face + Groups({{70, "0"}}));
	EXPECT_EQ(Entities([&] { device->Rectangle(10, 20, 30, 40, 2, 1, 1, 0); }),
		Groups({{0, "SOLID"}, {8, "0"}, {62, "3"}}) + corners_solid);
	// A pattern draws in the mean of its two colours.
	UI_PALETTE palette{9, 1, 4}; // display colour 2
	// The mean of 1 and 4 is 2.5, cut to display colour 2, which is DXF colour 3.
	EXPECT_EQ(Entities([&] { device->Pattern_Rectangle(10, 20, 30, 40, &palette, 1, 1, 0); }),
		Groups({{0, "SOLID"}, {8, "0"}, {62, "3"}}) + corners_solid);
}

TEST_F(DxfDevice, PolygonsAreOpenLinesFromPointToPoint)
{
	// Five points make four lines. The square closes only because its first point is repeated at
	// the end; the device adds no closing line.
	const double square[] = {0, 0, 10, 0, 10, 10, 0, 10, 0, 0};
	std::string text = Entities([&] { device->Polygon(5, square, 6, 1, 0); });
	EXPECT_EQ(text, Line_Groups("0", "256", "0.000000", "0.000000", "10.000000", "0.000000") +
						Line_Groups("0", "256", "10.000000", "0.000000", "10.000000", "10.000000") +
						Line_Groups("0", "256", "10.000000", "10.000000", "0.000000", "10.000000") +
						Line_Groups("0", "256", "0.000000", "10.000000", "0.000000", "0.000000"));
	// Fewer than two points give no line, and with a count of zero the point array may be null.
	EXPECT_EQ(Entities([&] {
		device->Polygon(1, square, 6, 1, 0);
		device->Polygon(0, nullptr, 6, 1, 0);
	}),
		"");
	UI_PALETTE palette{9, 14, 14};
	EXPECT_EQ(Entities([&] { device->Pattern_Polygon(2, square, &palette, 1, 0); }),
		Line_Groups("0", "2", "0.000000", "0.000000", "10.000000", "0.000000"));
}

TEST_F(DxfDevice, CirclesAreArcsWhoseRadiusIsNotStretched)
{
	// The centre's y is stretched from 5 to 50, but the radius stays 3, so the circle remains a
	// circle.
	device->Set_Y_Factor(10.0);
	EXPECT_EQ(Entities([&] { device->Ellipse(50, 5, 0, 360, 3, 1, 0, 0); }),
		Groups({{0, "ARC"}, {8, "0"}, {62, "5"}, {10, "50.000000"}, {20, "50.000000"}, {30, "0.000000"},
			{40, "3.000000"}, {50, "0.000000"}, {51, "360.000000"}}));
}

TEST_F(DxfDevice, AVerticalExaggerationStretchesEntitiesButNotTheExtents)
{
	// The region is square and the aspect is kept, so 1000 units of height also show 1000 units of
	// width. Centred on x = 50 that runs from 50 - 500 = -450 to 550. The y extents are written
	// without the stretch, as 0 and 100, while the line's y values 1 and 2 become 10 and 20.
	device->Set_Y_Factor(10.0);
	device->Begin_Draw(nullptr);
	device->Line(0.0, 1.0, 100.0, 2.0, 0, 1, 0);
	device->End_Draw();
	std::string text = Read(Path("out.dxf"));
	// The world, 100 by 1000 units after the stretch, fills the region's height.
	EXPECT_NE(text.find(Groups({{9, "$EXTMIN"}, {10, "-450.000000"}, {20, "0.000000"}, {9, "$EXTMAX"},
				  {10, "550.000000"}, {20, "100.000000"}})),
		std::string::npos)
		<< text;
	EXPECT_NE(text.find(Line_Groups("0", "256", "0.000000", "10.000000", "100.000000", "20.000000")),
		std::string::npos);
}

TEST_F(DxfDevice, DevicePointsGoBackToTheWorldOfTheWholeView)
{
	// The screen shows a zoom; the file shows the world, and the zoom comes back after.
	device->Set_View_Min(40.0, 40.0);
	device->Set_View_Max(60.0, 60.0);
	std::string text = Entities([&] {
		// These checks run inside the pass, where the zoom must already have given way to the
		// whole world.
		EXPECT_EQ(device->View_Min_X(), 0.0);
		EXPECT_EQ(device->View_Max_Y(), 100.0);
		// Device y runs downwards, so (10, 90) is world (10, 10) in the whole view. Under the
		// zoom, with five device units to a world unit, the same point would wrongly become (42,
		// 42).
		device->I_Line(10, 90, 30, 70, 14, 1, 0);
		device->I_Rectangle(10, 90, 30, 70, 14, 1, 0, 0);
	});
	// Only the start of the text is compared, because the rectangle's face follows the line.
	EXPECT_EQ(text.substr(0, Line_Groups("0", "2", "10.000000", "10.000000", "30.000000", "30.000000").size()),
		Line_Groups("0", "2", "10.000000", "10.000000", "30.000000", "30.000000"));
	EXPECT_NE(text.find(Groups({{0, "3DFACE"}, {8, "0"}, {62, "2"}, {10, "10.000000"}, {20, "10.000000"}})),
		std::string::npos);
	EXPECT_EQ(device->View_Min_X(), 40.0);
	EXPECT_EQ(device->View_Min_Y(), 40.0);
	EXPECT_EQ(device->View_Max_X(), 60.0);
	EXPECT_EQ(device->View_Max_Y(), 60.0);

	// The zoom is in force again here, so this is a second pass that has to set it aside. Three
	// points give two lines, as the device polygon is not closed either.
	const int points[] = {10, 90, 30, 90, 30, 70};
	EXPECT_EQ(Entities([&] { device->I_Polygon(3, points, 3, 0, 0); }),
		Line_Groups("0", "4", "10.000000", "10.000000", "30.000000", "10.000000") +
			Line_Groups("0", "4", "30.000000", "10.000000", "30.000000", "30.000000"));
}

TEST_F(DxfDevice, DeviceCirclesTakeTheLargerRadiusOfTheTwoAxes)
{
	// Two device units across are one world unit, two down are two.
	device->Set_Keep_Aspect(0);
	device->Set_Draw_Region(0, 0, 200, 100);
	// The centre's x is 100 / 2 = 50. The radius of 2 device units is 1 world unit across and 2
	// down, and the larger one is written.
	std::string text = Entities([&] { device->I_Circle(100, 50, 0.0, 360.0, 2, 1, 0, 0); });
	EXPECT_EQ(text, Groups({{0, "ARC"}, {8, "0"}, {62, "5"}, {10, "50.000000"}, {20, "50.000000"},
						{30, "0.000000"}, {40, "2.000000"}, {50, "0.000000"}, {51, "360.000000"}}));
	// A region without any extent offers no scale to divide by; the radius must then come out as
	// zero.
	device->Set_Draw_Region(0, 0, 0, 0);
	text = Entities([&] { device->I_Circle(0, 0, 0.0, 360.0, 2, 1, 0, 0); });
	EXPECT_NE(text.find(Groups({{40, "0.000000"}})), std::string::npos) << text;
}

TEST_F(DxfDevice, TextArrivesAsStrokeLines)
{
	std::string text = Entities([&] { device->Text(20, 50, "IT", 4, 0, -1, 0, 1); });
	ASSERT_FALSE(text.empty());
	std::istringstream lines(text);
	std::string code, value;
	int entities = 0;
	// Groups are pairs of lines, a code padded to three characters and its value, hence the two
	// blanks before the 0.
	while (std::getline(lines, code) && std::getline(lines, value))
		if (code == "  0")
		{
			EXPECT_EQ(value, "LINE");
			++entities;
		}
	EXPECT_GT(entities, 2);
	// Every character is as wide as an "I".
	STROKE_FONT &font = Stroke_Font();
	// The font is shared and measures the character selected last, so the "I" has to be selected
	// before its width is read.
	font.Select_Char('I');
	EXPECT_EQ(device->Text_Width("IIII"), Round_Int(font.Char_Width() * device->Width_Factor() * 4.0));
	EXPECT_EQ(device->Text_Width("MMMM"), device->Text_Width("IIII"));
	EXPECT_EQ(device->Text_Width(""), 0);
	// Characters, not the bytes that encode them: "Üß€Ö" is four.
	EXPECT_EQ(device->Text_Width("\xC3\x9C\xC3\x9F\xE2\x82\xAC\xC3\x96"), device->Text_Width("IIII"));
	// What callers lay text out with is the strokes' own width: every stroke of "MMMM" lies
	// within it, wider than four "I".
	double drawn = device->Drawn_Text_Width("MMMM");
	EXPECT_GT(drawn, device->Text_Width("MMMM"));
	// The bytes are read back from the file to compare the strokes with the announced width.
	std::istringstream wide(Entities([&] { device->Text(20, 50, "MMMM", 4, 0, -1, 0, 1); }));
	int xs = 0;
	while (std::getline(wide, code) && std::getline(wide, value))
		if (code == " 10" || code == " 11")
		{
			++xs;
			// The file holds world x, while the drawn width is in device units, so x is mapped
			// before comparing. The text starts at 20, and one unit of slack on both sides allows
			// for rounding.
			double x = device->Map_X(std::stod(value));
			EXPECT_GE(x, 19.0) << value;
			EXPECT_LE(x, 20.0 + drawn + 1.0) << value;
		}
	// Each line gives two x values; this count keeps the test from passing on a drawing with
	// hardly any strokes.
	EXPECT_GT(xs, 8);
}

TEST_F(DxfDevice, AFileThatCannotBeCreatedAbortsThePassAndKeepsTheZoom)
{
	device->Set_View_Min(40.0, 40.0);
	device->Set_View_Max(60.0, 60.0);
	// A complete pass saves the zoom of 40..60 and restores it. The view then moves to 20..30, so
	// a stale restore in the failing pass below would be visible.
	device->Begin_Draw(nullptr);
	device->End_Draw();
	device->Set_View_Min(20.0, 20.0);
	device->Set_View_Max(30.0, 30.0);

	device->Set_Output_File(Path("missing/out.dxf").c_str());
	device->Begin_Draw(nullptr);
	EXPECT_EQ(device->Aborted(), 1);
	// Drawing and ending after a failed start must be harmless, since a caller may carry on
	// without asking Aborted first.
	device->Line(0, 0, 1, 1, 0, 1, 0);
	device->End_Draw();
	EXPECT_FALSE(Exists(Path("missing")));
	EXPECT_EQ(device->Failure(), "Unable to create the DXF file " + Path("missing/out.dxf"));
	// The view saved by the earlier pass does not come back.
	EXPECT_EQ(device->View_Min_X(), 20.0);
	EXPECT_EQ(device->View_Max_Y(), 30.0);
	device->Flush();

	// The next pass starts afresh.
	device->Set_Output_File(Path("out.dxf").c_str());
	// Begin_Draw clears the abort left by the pass before; otherwise one bad path would block the
	// device for good.
	device->Begin_Draw(nullptr);
	EXPECT_EQ(device->Aborted(), 0);
	device->End_Draw();
	EXPECT_EQ(device->Failure(), "");
	EXPECT_TRUE(Exists(Path("out.dxf")));
}

TEST_F(DxfDevice, AnEarlierFileStaysUntilThePassIsComplete)
{
	Write(Path("out.dxf"), "earlier drawing");
	device->Begin_Draw(nullptr);
	device->Line(0, 0, 1, 1, 0, 1, 0);
	// Nothing reaches the final name while the pass is still running.
	EXPECT_EQ(Read(Path("out.dxf")), "earlier drawing");
	device->End_Draw();
	EXPECT_EQ(Read(Path("out.dxf")).substr(0, 7), "  0\nSEC");
	// A device given up in the middle of a pass leaves the file it would replace.
	Write(Path("out.dxf"), "earlier drawing");
	device->Begin_Draw(nullptr);
	device->Line(0, 0, 1, 1, 0, 1, 0);
	delete device;
	// TearDown deletes the pointer again, so it must not keep the old address.
	device = nullptr;
	EXPECT_EQ(Read(Path("out.dxf")), "earlier drawing");
	// The destructor also removes the unfinished temporary file.
	EXPECT_FALSE(Exists(Path("out.dxf.new~")));
}

// ---------------------------------------------------------------- through the drawing manager

namespace
{
// Layer names and the entities that lie on them, from a DXF file.
struct DXF_CONTENT
{
	// Stays -1 when the file has no layer table, which differs from a table that announces no
	// layers.
	int layer_count = -1;
	std::vector<std::pair<std::string, std::string>> layers;   // name, colour
	std::vector<std::pair<std::string, std::string>> entities; // kind, layer
};

DXF_CONTENT Content(const std::string &text)
{
	DXF_CONTENT content;
	std::istringstream lines(text);
	std::vector<std::pair<int, std::string>> groups;
	std::string code, value;
	// The codes are padded with blanks, which stoi skips.
	while (std::getline(lines, code) && std::getline(lines, value))
		groups.push_back({std::stoi(code), value});
	for (size_t i = 0; i < groups.size(); ++i)
	{
		// The number of layers is the group 70 right after the table's name. A layer entry also
		// has a group 70, but there the group before it holds the layer's own name.
		if (groups[i].first == 70 && i > 0 && groups[i - 1].second == "LAYER" && groups[i - 1].first == 2)
			content.layer_count = std::stoi(groups[i].second);
		// A layer entry is 0 LAYER, 2 name, 70 flags, 62 colour, so the name is one group on and
		// the colour three.
		if (groups[i].first == 0 && groups[i].second == "LAYER")
			content.layers.push_back({groups[i + 1].second, groups[i + 3].second});
		// An entity's layer, group 8, comes directly after its kind.
		if (groups[i].first == 0 && (groups[i].second == "LINE" || groups[i].second == "ARC"))
			content.entities.push_back({groups[i].second, groups[i + 1].second});
	}
	return content;
}

class DxfThroughManager : public DxfFolder
{
protected:
	UI_DISPLAY display;
	UI_DISPLAY *saved_display = nullptr;
	DRAWING_MANAGER *manager = nullptr;
	WORLD_VIEW view;

	void SetUp() override
	{
		DxfFolder::SetUp();
		// The display pointer is static and shared by all window objects, so it is put back after
		// the test.
		saved_display = UI_WINDOW_OBJECT::display;
		UI_WINDOW_OBJECT::display = &display;
		manager = new DRAWING_MANAGER;
		manager->trueRegion = UI_REGION{0, 0, 199, 99};
	}
	void TearDown() override
	{
		delete manager;
		UI_WINDOW_OBJECT::display = saved_display;
		DxfFolder::TearDown();
	}
	SPY_LAYER *Add(const char *name, int type, double y)
	{
		SPY_LAYER *layer = new SPY_LAYER(name, type);
		// The line's height is captured by value because the action runs later, during the redraw,
		// when the parameter is gone.
		layer->action = [y](SPY_LAYER &self) { self.Device()->Line(0.0, y, 10.0, y, 1, 1, 0); };
		manager->Add(layer, 1);
		return layer;
	}
};
} // namespace

TEST_F(DxfThroughManager, EveryLayerBecomesADxfLayerAndItsEntitiesLieOnIt)
{
	Add("Grid Overlay", 10, 1.0);
	Add("Wall/HFB Overlay", 20, 2.0);
	Add("Labels", 30, 3.0);
	Add("Switched off", 40, 4.0)->Set_Visible(0);
	DXF_DEVICE device(&view);
	device.Set_Output_File(Path("map.dxf").c_str());
	manager->Set_Device(&device);
	manager->Event(UI_EVENT(REDRAW_VIEW));
	DXF_CONTENT content = Content(Read(Path("map.dxf")));
	EXPECT_EQ(content.layer_count, 4);
	// A blank and a slash both become underscores. Colours count up from 2 in the order of the
	// layers, and the invisible layer keeps its place with colour 5.
	EXPECT_EQ(content.layers, (std::vector<std::pair<std::string, std::string>>{{"Grid_Overlay", "2"},
								  {"Wall_HFB_Overlay", "3"}, {"Labels", "4"}, {"Switched_off", "5"}}));
	// The invisible layer is in the table but has no entities.
	EXPECT_EQ(content.entities, (std::vector<std::pair<std::string, std::string>>{
									{"LINE", "Grid_Overlay"}, {"LINE", "Wall_HFB_Overlay"}, {"LINE", "Labels"}}));
}

TEST_F(DxfThroughManager, APassThatCannotStartDrawsNoLayer)
{
	SPY_LAYER *layer = Add("Grid Overlay", 10, 1.0);
	DXF_DEVICE device(&view);
	device.Set_Output_File(Path("missing/map.dxf").c_str());
	manager->Set_Device(&device);
	manager->Event(UI_EVENT(REDRAW_VIEW));
	// The manager must notice the aborted device before it calls the first layer.
	EXPECT_EQ(layer->draws, 0);
	EXPECT_EQ(device.Aborted(), 1);
	EXPECT_FALSE(Exists(Path("missing")));
}
