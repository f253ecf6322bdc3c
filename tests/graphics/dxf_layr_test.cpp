// The DXF map layer: each kind of .map record drawn on the device, colours, the view a
// map belongs to, texts sized to the view, and damaged or missing maps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dxftext.h"
#include "graphics/drawprog.h"
#include "graphics/dxf_layr.h"
#include "graphics/dxfmap.h"
#include "graphics/strkfont.h"
#include "mapbytes.h"
#include "recdev.h"

namespace
{
// Texts are logged whole, with the size the layer gave them.
class TEXT_RECORDER : public RECORDING_DEVICE
{
public:
	using RECORDING_DEVICE::RECORDING_DEVICE;
	void Text(int x, int y, const char *text, int c, int angle, int background, unsigned char x_or,
		unsigned char width) override
	{
		// The font is shared with the code under test, so the selected character is remembered and
		// restored round the measurement of the blank. The log then shows the height and blank
		// width that result from the layer's size factors.
		STROKE_FONT &font = Stroke_Font();
		int selected = font.Current_Index();
		font.Select_Char(' ');
		double blank = font.Char_Width();
		font.Select_Position(selected);
		Log(Gv_Format("Text %d %d '%s' c%d a%d b%d x%d w%d h%g s%g", x, y, text, c, angle, background, x_or, width,
			Height_Factor() * font.Height(), Width_Factor() * blank));
	}
};

struct PROGRESS_SPY : DRAW_PROGRESS
{
	// A total of -1 shows that Start was not called, which a map of zero bytes could not be told
	// from otherwise.
	long long total = -1, steps = 0;
	void Start(int count) override { total = count; }
	void Step(int n) override { steps += n; }
};

MAP_BYTES Line_Record(int colour, double x1, double y1, double x2, double y2)
{
	// A record starts with its kind and colour. The two z values are -1 so that a reader taking
	// them for x or y would show up in the log.
	return MAP_BYTES().I(0).I(colour).R(x1).R(y1).R(-1).R(x2).R(y2).R(-1);
}

class MapLayer : public DxfFolder
{
protected:
	WORLD_VIEW view;
	// Declared after the view, whose address it takes, and therefore destroyed before it.
	TEXT_RECORDER device{&view};

	void SetUp() override
	{
		DxfFolder::SetUp();
		// One world unit is one device unit; device y runs down from 100.
		device.Set_World_Min(0.0, 0.0);
		device.Set_World_Max(100.0, 100.0);
		device.Reset_View();
		device.Set_Draw_Region(0, 0, 100, 100);
	}
	// What the layer draws from the map file; records held in memory draw the same.
	std::vector<std::string> Draw(const std::string &bytes, int fixed = -1)
	{
		// No file is written under this name, so what is drawn can come only from the records in
		// memory.
		DXF_MAP_LAYER held(Path("held.map").c_str());
		held.Hold_Records(std::make_shared<const std::string>(bytes));
		std::vector<std::string> from_memory = Draw(held, fixed);
		Write(Path("site.map"), bytes);
		DXF_MAP_LAYER layer(Path("site.map").c_str());
		// Both ways of reading must give the same calls. The list is cleared for each drawing, so
		// the calls returned are those of the file.
		EXPECT_EQ(Draw(layer, fixed), from_memory);
		return device.calls;
	}
	std::vector<std::string> Draw(DXF_MAP_LAYER &layer, int fixed)
	{
		layer.Set_Fixed_Colour(fixed);
		layer.Set_Device(&device);
		device.calls.clear();
		layer.Draw_Layer(1);
		return device.calls;
	}
};
} // namespace

TEST(DxfColours, DxfColoursBecomeDisplayColours)
{
	// The index is the DXF colour: 1 becomes 4 and 5 becomes 1. Numbers beyond the table, negative
	// ones and 256 included, become 0.
	const int expected[11] = {0, 4, 14, 2, 3, 1, 5, 15, 8, 4, 0};
	for (int colour = 0; colour <= 10; ++colour)
		EXPECT_EQ(DXF_To_Display_Colour(colour), expected[colour]) << colour;
	for (int colour : {-7, 255, 256, 100000})
		EXPECT_EQ(DXF_To_Display_Colour(colour), 0) << colour;
}

TEST(DxfMapLayerName, IsTheMapFilesNameWithoutFolderAndExtension)
{
	struct CASE
	{
		const char *file;
		const char *name;
	} cases[] = {{"/home/site/roads.map", "roads"}, {"roads.v2.map", "roads.v2"}, {"/maps.old/roads", "roads"},
		{"plain", "plain"}};
	// Only the last extension goes, so "roads.v2.map" keeps ".v2", and a dot in a folder's name
	// does not count. The name comes from the path alone; the file need not exist.
	for (const CASE &c : cases)
	{
		DXF_MAP_LAYER layer(c.file);
		EXPECT_STREQ(layer.Layer_Name(), c.name);
		EXPECT_STREQ(layer.File_Name(), c.file);
		EXPECT_EQ(layer.Layer_Type(), 110);
		EXPECT_EQ(layer.Deletable(), 1);
		EXPECT_EQ(layer.Switchable(), 1);
		EXPECT_EQ(layer.Fixed_Colour(), -1);
	}
}

TEST_F(MapLayer, DrawsEachKindOfRecord)
{
	MAP_BYTES map = Line_Record(1, 1, 2, 3, 4);
	// The end angle lies below the start, so 360 is added: 350 to 10 is drawn as 350 to 370.
	map.I(1).I(2).R(5).R(6).R(2).R(350).R(10);                 // an arc across north
	map.I(1).I(7).R(0).R(0).R(1).R(30).R(30);                  // equal angles: the whole circle
	map.I(2).I(256).R(10).R(10).R(5);                          // a circle by layer
	map.I(3).I(9);                                             // a face: four lines
	for (double c : {0.0, 0.0, 0.0, 10.0, 0.0, 0.0, 10.0, 10.0, 0.0, 0.0, 10.0, 0.0})
		map.R(c);
	// The corners are stored crosswise, as DXF does for solids. The layer swaps the last two and
	// repeats the first, which gives a closed outline that does not cross itself.
	map.I(5).I(3);                                             // a solid: its outline
	for (double c : {0.0, 0.0, 0.0, 10.0, 0.0, 0.0, 0.0, 10.0, 0.0, 10.0, 10.0, 0.0})
		map.R(c);
	// A point is a circle of 2 device units whatever the scale; its y is 100 - 30 = 70.
	map.I(6).I(5).R(20).R(30);                                 // a point
	map.I(9).I(1);                                             // an unknown kind: only its head
	// This line is drawn only if the reader skipped exactly the head of the unknown record.
	map.S(Line_Record(0, 7, 7, 8, 8).bytes);
	EXPECT_EQ(Draw(map.bytes), (std::vector<std::string>{"Line 1 2 3 4 c4 w1 x0", "Ellipse 5 6 350 370 2 c14 f0 x0",
								   "Ellipse 0 0 30 390 1 c15 f0 x0", "Ellipse 10 10 0 360 5 c0 f0 x0",
								   "Line 0 0 10 0 c4 w1 x0", "Line 10 0 10 10 c4 w1 x0", "Line 10 10 0 10 c4 w1 x0",
								   "Line 0 10 0 0 c4 w1 x0", "Polygon 0,0 10,0 10,10 0,10 0,0 c2 f1 x0",
								   "I_Circle 20 70 0 360 2 c1 f0 x0", "Line 7 7 8 8 c0 w1 x0"}));
}

TEST_F(MapLayer, TextsAreSizedToTheViewAndTurnedByTheirRotation)
{
	// 50 device units across 100 world units: half a unit each way.
	device.Set_Draw_Region(0, 0, 49, 49);
	MAP_BYTES map;
	// The length 4 counts the closing zero byte. A height of 10 world units at half a device unit
	// each is drawn 5 high, and the rotation, stored in radians, has to come back as 90 whole
	// degrees.
	map.I(4).I(6).R(10).R(20).I(4).S(std::string("ABC", 4)).R(10).R(0.5).I(1).R(90 * 3.141592 / 180);
	std::vector<std::string> calls = Draw(map.bytes);
	ASSERT_EQ(calls.size(), 1u);
	EXPECT_EQ(calls[0], Gv_Format("Text %d %d 'ABC' c5 a90 b-1 x0 w1 h5 s3", Round_Int(device.Map_X(10)),
							Round_Int(device.Map_Y(20))));
}

TEST_F(MapLayer, AFixedColourDrawsEveryRecordUntilTheDrawingsColoursComeBack)
{
	MAP_BYTES map = Line_Record(1, 1, 2, 3, 4);
	map.I(4).I(3).R(10).R(20).I(2).S(std::string("T", 2)).R(10).R(1).I(0).R(0);
	map.I(6).I(5).R(20).R(30);
	// The fixed colour is a display colour and is used as it is: 14 stays 14 and does not pass
	// through the DXF table.
	std::vector<std::string> calls = Draw(map.bytes, 14);
	ASSERT_EQ(calls.size(), 3u);
	EXPECT_EQ(calls[0], "Line 1 2 3 4 c14 w1 x0");
	EXPECT_NE(calls[1].find(" c14 "), std::string::npos) << calls[1];
	EXPECT_EQ(calls[2], "I_Circle 20 70 0 360 2 c14 f0 x0");
	calls = Draw(map.bytes, -1);
	EXPECT_EQ(calls[0], "Line 1 2 3 4 c4 w1 x0");
	EXPECT_NE(calls[1].find(" c2 "), std::string::npos) << calls[1];

	DXF_MAP_LAYER layer("site.map");
	// Both ends of the range 0..15 are accepted. Any other number tested below turns the fixed
	// colour off, which reads back as -1.
	for (int colour : {0, 15})
	{
		layer.Set_Fixed_Colour(colour);
		EXPECT_EQ(layer.Fixed_Colour(), colour);
	}
	for (int colour : {-1, 16, -2, 1000})
	{
		layer.Set_Fixed_Colour(colour);
		EXPECT_EQ(layer.Fixed_Colour(), -1) << colour;
	}
}

TEST_F(MapLayer, AMapShowsOnlyInTheViewItWasImportedInto)
{
	Write(Path("site.map"), Line_Record(1, 1, 2, 3, 4).bytes);
	DXF_MAP_LAYER layer(Path("site.map").c_str());
	layer.Set_Device(&device);
	// The map belongs to view 1 while the layer is shown by view 0, so nothing may be drawn until
	// the two agree.
	layer.Set_Layer_View(1);
	layer.Set_Show_By(0);
	layer.Draw_Layer(1);
	EXPECT_TRUE(device.calls.empty());
	layer.Set_Show_By(1);
	layer.Draw_Layer(1);
	EXPECT_EQ(device.calls.size(), 1u);
	// Without a device nothing is drawn either.
	layer.Set_Device(nullptr);
	layer.Draw_Layer(1);
	// The list was not cleared, so the one call is still that of the drawing before.
	EXPECT_EQ(device.calls.size(), 1u);
}

TEST_F(MapLayer, AnEmptyOrMissingMapDrawsNothing)
{
	EXPECT_TRUE(Draw("").empty());
	DXF_MAP_LAYER layer(Path("none.map").c_str());
	layer.Set_Device(&device);
	layer.Draw_Layer(1);
	EXPECT_TRUE(device.calls.empty());
}

TEST_F(MapLayer, DrawingStopsAtARecordCutShortOrDamaged)
{
	struct CASE
	{
		const char *what;
		std::string tail;
		size_t calls;
	} cases[] = {
		{"a line cut short", Line_Record(1, 5, 5, 6, 6).bytes.substr(0, 30), 1},
		{"a head cut short", std::string("\0\0", 2), 1},
		{"a text of negative length", MAP_BYTES().I(4).I(1).R(0).R(0).I(-5).bytes + Line_Record(1, 1, 1, 1, 1).bytes, 1},
		{"a text longer than the file", MAP_BYTES().I(4).I(1).R(0).R(0).I(2000000000).S("abc").bytes, 1},
		{"a text without its size", MAP_BYTES().I(4).I(1).R(0).R(0).I(2).S("A").bytes + std::string(12, '\0'), 1},
	};
	// Each damaged tail follows a good line. One call means that this line was drawn and that
	// reading stopped there; after a bad text length nobody can tell where the next record begins,
	// so even an intact one is not drawn.
	for (const CASE &c : cases)
		EXPECT_EQ(Draw(Line_Record(1, 1, 2, 3, 4).bytes + c.tail).size(), c.calls) << c.what;
}

TEST_F(MapLayer, AnOverlongTextIsCutAndTheNextRecordStillRead)
{
	std::string text(1000, 'W');
	MAP_BYTES map;
	// The length is 1000 characters plus the closing zero. Only 255 are drawn, but all 1001 bytes
	// must be passed over, or the line that follows would be read from the middle of the text.
	map.I(4).I(1).R(10).R(20).I(1001).S(text).S(std::string(1, '\0')).R(1).R(1).I(0).R(0);
	map.S(Line_Record(1, 1, 2, 3, 4).bytes);
	std::vector<std::string> calls = Draw(map.bytes);
	ASSERT_EQ(calls.size(), 2u);
	EXPECT_NE(calls[0].find("'" + std::string(255, 'W') + "'"), std::string::npos);
	EXPECT_EQ(calls[1], "Line 1 2 3 4 c4 w1 x0");
}

TEST_F(MapLayer, ProgressCountsTheBytesOfTheMap)
{
	MAP_BYTES map = Line_Record(1, 1, 2, 3, 4);
	map.I(1).I(2).R(5).R(6).R(2).R(350).R(10);
	map.I(2).I(256).R(10).R(10).R(5);
	map.I(4).I(3).R(10).R(20).I(6).S(std::string("Texts", 6)).R(10).R(1).I(0).R(0);
	map.I(6).I(5).R(20).R(30);
	// The coordinates here do not matter; only the size of the records counts.
	map.I(5).I(3);
	for (int i = 0; i < 12; ++i)
		map.R(i);
	map.I(3).I(3);
	for (int i = 0; i < 12; ++i)
		map.R(i);
	Write(Path("site.map"), map.bytes);
	for (int memory : {0, 1})
	{
		DXF_MAP_LAYER layer(Path(memory ? "held.map" : "site.map").c_str());
		if (memory)
			layer.Hold_Records(std::make_shared<const std::string>(map.bytes));
		PROGRESS_SPY progress;
		// The progress object is reached through a global pointer and the spy lives only in this
		// loop, so the previous one is put back before the spy goes.
		DRAW_PROGRESS *saved = Current_Draw_Progress();
		Set_Draw_Progress(&progress);
		Draw(layer, -1);
		Set_Draw_Progress(saved);
		EXPECT_EQ(progress.total, static_cast<long long>(map.bytes.size())) << memory;
		// The steps must add up to the announced total, with every known kind of record
		// contributing its full size, texts included.
		EXPECT_EQ(progress.steps, static_cast<long long>(map.bytes.size())) << memory;
	}
}

TEST_F(MapLayer, AConvertedDrawingDrawsAsItWasDrawn)
{
	Write(Path("site.dxf"), "0\nSECTION\n2\nENTITIES\n0\nLINE\n62\n5\n10\n1\n20\n2\n11\n3\n21\n4\n0\nCIRCLE\n10\n50\n"
							"20\n50\n40\n10\n0\nPOINT\n10\n20\n20\n30\n0\nENDSEC\n0\nEOF\n");
	std::string map;
	// The conversion returns 1 and puts the name of the map file it made into the string, which
	// the layer then opens.
	ASSERT_EQ(Convert_DXF_Map(Path("site.dxf").c_str(), map), 1);
	DXF_MAP_LAYER layer(map.c_str());
	layer.Set_Device(&device);
	layer.Draw_Layer(1);
	// The line's DXF colour 5 is drawn as 1. The circle and the point name no colour and are drawn
	// in 0.
	EXPECT_EQ(device.calls, (std::vector<std::string>{"Line 1 2 3 4 c1 w1 x0", "Ellipse 50 50 0 360 10 c0 f0 x0",
								"I_Circle 20 70 0 360 2 c0 f0 x0"}));
}
