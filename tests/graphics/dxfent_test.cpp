// The DXF writer: groups, sections and the entity records as DXF text and as .map records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dxftext.h"
#include "graphics/dxfent.h"
#include "mapbytes.h"

// The group code, not the C++ type of the argument, picks the format: the integer 10 under code 10
// comes out as 10.000000, and 7.0 under code 62 as 7. Codes 59 and 60 stand on either side of the
// change from reals to integers. The code itself is padded on the left to three columns, so 999
// has no blank before it.
TEST(DxfGroups, TheCodeDecidesHowTheValueIsWritten)
{
	struct CASE
	{
		std::function<void(FILE *)> write;
		const char *text;
	} cases[] = {
		{[](FILE *f) { Write_Group(f, 0, "SECTION"); }, "  0\nSECTION\n"},
		{[](FILE *f) { Write_Group(f, 9, "$EXTMIN"); }, "  9\n$EXTMIN\n"},
		{[](FILE *f) { Write_Group(f, 10, 10.0); }, " 10\n10.000000\n"},
		{[](FILE *f) { Write_Group(f, 10, 10); }, " 10\n10.000000\n"},
		{[](FILE *f) { Write_Group(f, 59, -0.5); }, " 59\n-0.500000\n"},
		{[](FILE *f) { Write_Group(f, 60, 3); }, " 60\n3\n"},
		{[](FILE *f) { Write_Group(f, 62, 256); }, " 62\n256\n"},
		{[](FILE *f) { Write_Group(f, 62, 7.0); }, " 62\n7\n"},
		{[](FILE *f) { Write_Group(f, 999, 1); }, "999\n1\n"},
	};
	for (const CASE &c : cases)
		EXPECT_EQ(Written(c.write), c.text);
}

TEST(DxfGroups, SectionsTablesAndTheEnd)
{
	std::string text = Written([](FILE *f) {
		Begin_Section(f, "TABLES");
		Begin_Layer_Table(f, 3);
		End_Table(f);
		End_Section(f);
		Write_EOF(f);
	});
	// Begin_Section and Begin_Layer_Table each write two groups, the keyword under 0 and the name
	// under 2. The table adds the 3 it was given as group 70. The closing calls take no name, so
	// they must follow in the reverse order of the opening ones.
	EXPECT_EQ(text, Groups({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {70, "3"}, {0, "ENDTAB"},
						{0, "ENDSEC"}, {0, "EOF"}}));
}

TEST(DxfEntity, LayerNamesKeepOnlyLettersAndDigits)
{
	struct CASE
	{
		const char *name;
		const char *layer;
	} cases[] = {
		{"Grid Overlay", "Grid_Overlay"},
		{"Wall/HFB Overlay", "Wall_HFB_Overlay"},
		{"Labels", "Labels"},
		{"a_b-c.9", "a_b_c_9"},
		{"Caf\xE9 \x80", "Caf___"},
		{"", ""},
	};
	// A byte that is no letter or digit becomes one underscore, so the name keeps its length. The
	// fifth case ends in three such bytes (E9, a blank, 80) and gives three underscores; bytes
	// above 127 do not count as letters.
	for (const CASE &c : cases)
	{
		DXF_LINE line;
		line.Set_Layer_Name(c.name);
		EXPECT_STREQ(line.layer_name, c.layer) << c.name;
	}
	// Without a text the name it holds is cleaned.
	DXF_ENTITY entity;
	entity.Copy_Layer_Name("two words");
	entity.Set_Layer_Name(nullptr);
	EXPECT_STREQ(entity.layer_name, "two_words");
}

TEST(DxfEntity, ALayerNameLongerThanTheFieldIsCutToIt)
{
	// The 79 characters are more than the field takes. Both ways of setting the name stop after
	// DXF_NAME_LENGTH characters, and strlen finds the terminating zero right behind them, so the
	// array needs one byte more than that.
	std::string name(79, 'N');
	DXF_LAYER entry;
	entry.Set_Layer_Name(name.c_str());
	EXPECT_EQ(std::string(entry.layer_name), std::string(DXF_NAME_LENGTH, 'N'));
	entry.Copy_Layer_Name(name.c_str());
	EXPECT_EQ(std::strlen(entry.layer_name), static_cast<size_t>(DXF_NAME_LENGTH));
	entry.Set_Linetype(std::string(200, 'L').c_str());
	EXPECT_EQ(std::string(entry.linetype), std::string(DXF_NAME_LENGTH, 'L'));
	// A null linetype leaves the cut one in place, as the unchanged length shows.
	entry.Set_Linetype(nullptr);
	EXPECT_EQ(std::strlen(entry.linetype), static_cast<size_t>(DXF_NAME_LENGTH));
}

TEST(DxfEntity, RecordsStartWithTheirInitialValues)
{
	DXF_LINE line;
	// The kind is the first number of a map record, so these values belong to the file format: 0
	// for a line, 4 for a text, 6 for a point. The layer entry and the vertex hold -1 instead.
	EXPECT_EQ(line.kind, 0);
	EXPECT_STREQ(line.layer_name, "0");
	EXPECT_EQ(line.colour, 0);
	EXPECT_EQ(line.x1, -1.0);
	EXPECT_EQ(line.z2, -1.0);
	DXF_TEXT text;
	EXPECT_EQ(text.kind, 4);
	EXPECT_EQ(text.height, 1.0);
	EXPECT_EQ(text.width_factor, 1.0);
	EXPECT_EQ(text.Length(), 0);
	EXPECT_EQ(text.Text(), nullptr);
	DXF_LAYER layer;
	EXPECT_EQ(layer.kind, -1);
	EXPECT_EQ(layer.flags, 1);
	EXPECT_STREQ(layer.linetype, "CONTINUOUS");
	DXF_HEADER_POINT point("$EXTMAX");
	EXPECT_EQ(point.given, 0);
	EXPECT_EQ(point.x, -1.0);
	EXPECT_STREQ(point.variable_name, "$EXTMAX");
	EXPECT_EQ(DXF_VERTEX().kind, -1);
	EXPECT_EQ(DXF_POINT().kind, 6);
}

TEST(DxfEntity, ATextKeepsOnlyItsLastTextAndCountsItsTerminator)
{
	DXF_TEXT text;
	text.Set_Text("first text");
	text.Set_Text("ABC");
	EXPECT_STREQ(text.Text(), "ABC");
	EXPECT_EQ(text.Length(), 4);
	// The copy must hold its own text. With a shared buffer, the next Set_Text on the original
	// would change or free what the copy points to.
	DXF_TEXT copy = text;
	text.Set_Text("changed");
	EXPECT_STREQ(copy.Text(), "ABC");
	// An empty text still counts its terminating zero and has length 1; only a null text has
	// length 0.
	text.Set_Text("");
	EXPECT_EQ(text.Length(), 1);
	text.Set_Text(nullptr);
	EXPECT_EQ(text.Length(), 0);
}

TEST(DxfEntity, EachKindWritesItsGroups)
{
	DXF_LINE line;
	line.Set_Layer_Name("Grid Overlay");
	line.colour = 7;
	line.x1 = 1, line.y1 = 2, line.z1 = 0, line.x2 = 3, line.y2 = 4.25, line.z2 = 0;
	EXPECT_EQ(Written([&](FILE *f) { line.Write_DXF(f); }),
		Groups({{0, "LINE"}, {8, "Grid_Overlay"}, {62, "7"}, {10, "1.000000"}, {20, "2.000000"}, {30, "0.000000"},
			{11, "3.000000"}, {21, "4.250000"}, {31, "0.000000"}}));

	DXF_ARC arc;
	arc.x = 5, arc.y = 6, arc.z = 0, arc.radius = 2, arc.start_angle = 0, arc.end_angle = 360;
	EXPECT_EQ(Written([&](FILE *f) { arc.Write_DXF(f); }),
		Groups({{0, "ARC"}, {8, "0"}, {62, "0"}, {10, "5.000000"}, {20, "6.000000"}, {30, "0.000000"},
			{40, "2.000000"}, {50, "0.000000"}, {51, "360.000000"}}));

	DXF_3DFACE face;
	DXF_SOLID solid;
	// Each coordinate gets a number of its own, so a swapped corner or axis shows in the text.
	// Corner 2 has y = 2 * 10 + 1 = 21, which must appear under group 22.
	for (int i = 0; i < 4; ++i)
		for (int j = 0; j < 3; ++j)
			face.corner[i][j] = solid.corner[i][j] = i * 10 + j;
	std::string corners = Groups({{10, "0.000000"}, {20, "1.000000"}, {30, "2.000000"}, {11, "10.000000"},
		{21, "11.000000"}, {31, "12.000000"}, {12, "20.000000"}, {22, "21.000000"}, {32, "22.000000"},
		{13, "30.000000"}, {23, "31.000000"}, {33, "32.000000"}});
	// A face ends with a group 70 after its corners; a solid with the same corners does not.
	EXPECT_EQ(Written([&](FILE *f) { face.Write_DXF(f); }),
		Groups({{0, "3DFACE"}, {8, "0"}, {62, "0"}}) + corners + Groups({{70, "0"}}));
	EXPECT_EQ(Written([&](FILE *f) { solid.Write_DXF(f); }), Groups({{0, "SOLID"}, {8, "0"}, {62, "0"}}) + corners);

	DXF_LAYER layer;
	layer.Set_Layer_Name("Labels");
	layer.flags = 0;
	layer.colour = 4;
	// A layer entry gives its name under group 2, where an entity gives its layer under 8.
	EXPECT_EQ(Written([&](FILE *f) { layer.Write_DXF(f); }),
		Groups({{0, "LAYER"}, {2, "Labels"}, {70, "0"}, {62, "4"}, {6, "CONTINUOUS"}}));

	// The kinds without a form of their own write only their layer and colour.
	DXF_CIRCLE circle;
	circle.colour = 3;
	EXPECT_EQ(Written([&](FILE *f) { circle.Write_DXF(f); }), Groups({{8, "0"}, {62, "3"}}));
	DXF_TEXT text;
	text.Set_Text("T");
	EXPECT_EQ(Written([&](FILE *f) { text.Write_DXF(f); }), Groups({{8, "0"}, {62, "0"}}));

	DXF_HEADER_POINT point("$EXTMIN");
	point.x = -82.5;
	point.y = 3;
	EXPECT_EQ(Written([&](FILE *f) { point.Write_DXF(f); }),
		Groups({{9, "$EXTMIN"}, {10, "-82.500000"}, {20, "3.000000"}}));
}

TEST(DxfEntity, MapRecordsHoldKindColourAndTheirFields)
{
	DXF_LINE line;
	line.colour = 3;
	line.x1 = 1, line.y1 = 2, line.x2 = 3, line.y2 = 4;
	std::string bytes = Written([&](FILE *f) { line.Write_Map(f); });
	// Two 4-byte integers and six 8-byte reals make 56 bytes. Neither z was set, so both go out as
	// the initial -1.
	EXPECT_EQ(bytes.size(), 56u);
	EXPECT_EQ(bytes, MAP_BYTES().I(0).I(3).R(1).R(2).R(-1).R(3).R(4).R(-1).bytes);

	DXF_ARC arc;
	arc.x = 1, arc.y = 2, arc.z = 9, arc.radius = 3, arc.start_angle = 10, arc.end_angle = 20;
	// The z of 9 does not reach the record: an arc in a map has only x, y, radius and the two
	// angles.
	EXPECT_EQ(Written([&](FILE *f) { arc.Write_Map(f); }), MAP_BYTES().I(1).I(0).R(1).R(2).R(3).R(10).R(20).bytes);

	DXF_CIRCLE circle;
	circle.x = 10, circle.y = 10, circle.radius = 5;
	EXPECT_EQ(Written([&](FILE *f) { circle.Write_Map(f); }), MAP_BYTES().I(2).I(0).R(10).R(10).R(5).bytes);

	DXF_POINT point;
	point.colour = 256;
	point.x = 7, point.y = 8;
	EXPECT_EQ(Written([&](FILE *f) { point.Write_Map(f); }), MAP_BYTES().I(6).I(256).R(7).R(8).bytes);

	DXF_SOLID solid;
	MAP_BYTES expected;
	expected.I(5).I(1);
	// The inner assignment fills the solid and the expected bytes from the same value, corner by
	// corner in x, y, z order.
	for (int i = 0; i < 4; ++i)
		for (int j = 0; j < 3; ++j)
			expected.R(solid.corner[i][j] = i + j / 10.0);
	solid.colour = 1;
	EXPECT_EQ(Written([&](FILE *f) { solid.Write_Map(f); }), expected.bytes);

	DXF_3DFACE face;
	EXPECT_EQ(Written([&](FILE *f) { face.Write_Map(f); }).size(), 104u);
}

TEST(DxfEntity, TextRecordsCarryTheirTextAndTheRotationInRadians)
{
	DXF_TEXT text;
	text.x = 1, text.y = 2;
	text.height = 10, text.width_factor = 0.5, text.justification = 1, text.rotation = 90;
	text.Set_Text("ABC");
	std::string bytes = Written([&](FILE *f) { text.Write_Map(f); });
	// 8 bytes of kind and colour, 16 of position, 4 of length, 4 of text with its zero, 16 of
	// height and width factor, 4 of justification and 8 of rotation make 60. The expected rotation
	// uses 3.141592 because the bytes are compared exactly; a more precise pi would give other
	// bits.
	EXPECT_EQ(bytes.size(), 60u);
	EXPECT_EQ(bytes, MAP_BYTES()
						 .I(4)
						 .I(0)
						 .R(1)
						 .R(2)
						 .I(4)
						 .S(std::string("ABC", 4))
						 .R(10)
						 .R(0.5)
						 .I(1)
						 .R(90 * 3.141592 / 180)
						 .bytes);
	DXF_TEXT empty;
	// Without a text the length is 0 and no text bytes follow it, which leaves 56.
	EXPECT_EQ(Written([&](FILE *f) { empty.Write_Map(f); }).size(), 56u);
}

TEST(DxfEntity, MapNumbersReadBackAsWritten)
{
	// The values are compared for exact equality, so a number must survive bit for bit, at the
	// ends of the 32-bit range too.
	for (double v : {0.0, -1.0, 1e300, -3.25, 99999999.0})
	{
		std::string bytes = Written([&](FILE *f) { Put_Map_Real(f, v); });
		EXPECT_EQ(Map_Real(reinterpret_cast<const unsigned char *>(bytes.data())), v);
	}
	for (int32_t v : {0, 1, -1, 256, INT32_MIN, INT32_MAX})
	{
		std::string bytes = Written([&](FILE *f) { Put_Map_Int(f, v); });
		EXPECT_EQ(Map_Int(reinterpret_cast<const unsigned char *>(bytes.data())), v);
	}
}
