// DXF site maps: the subset of DXF read, the .map records and the .ext extents written,
// and drawings that are refused, cut short or damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "dxftext.h"
#include "graphics/dxfmap.h"
#include "mapbytes.h"

namespace
{
// A DXF drawing from its lines.
std::string Lines(std::initializer_list<const char *> lines, const char *end = "\n")
{
	// The ending follows the last line as well, so the results of several calls can be joined
	// directly.
	std::string text;
	for (const char *line : lines)
		text += std::string(line) + end;
	return text;
}

// An ENTITIES section around the given lines, and the end of the file.
std::string Entities(const std::string &body)
{
	return Lines({"0", "SECTION", "2", "ENTITIES"}) + body + Lines({"0", "ENDSEC", "0", "EOF"});
}

std::string Layer_Table(std::initializer_list<std::pair<const char *, const char *>> layers)
{
	// The count in group 70 stays 2 however many layers are passed. Tests that pass a single layer
	// convert all the same, so the reader must not wait for a second one.
	std::string text = Lines({"0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LAYER", "70", "2"});
	for (const auto &layer : layers)
		text += Lines({"0", "LAYER", "2", layer.first, "70", "0", "62", layer.second, "6", "CONTINUOUS"});
	return text + Lines({"0", "ENDTAB", "0", "ENDSEC"});
}

// The line gives no z, no colour, and a layer that no table describes. Its record therefore has z
// = -1 at both ends and colour 0.
const std::string MINIMAL = Lines({"0", "SECTION", "2", "ENTITIES", "0", "LINE", "8", "ROADS", "10", "1.0", "20",
	"2.0", "11", "3.0", "21", "4.0", "0", "ENDSEC", "0", "EOF"});
const std::string MINIMAL_MAP = MAP_BYTES().I(0).I(0).R(1).R(2).R(-1).R(3).R(4).R(-1).bytes;

// Convert handles a drawing from text to result, and the tests then read what was left in the
// folder. map_name keeps the name answered by the last call, which matters for drawings not called
// site.dxf, since Map and Ext read only the site files.
class DxfMap : public DxfFolder
{
protected:
	// Converts a drawing written under the name; answers the result.
	int Convert(const std::string &text, const char *name = "site.dxf")
	{
		Write(Path(name), text);
		// A map written in the same clock tick as its drawing would carry the drawing's
		// time and be kept: the drawings of these tests are older.
		auto hour_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
		// The time is set after the write, because writing the file sets it to the present again.
		std::filesystem::last_write_time(Path(name), hour_ago);
		return Convert_DXF_Map(Path(name).c_str(), map_name);
	}
	std::string Map() { return Read(Path("site.map")); }
	std::string Ext() { return Read(Path("site.ext")); }
	std::string map_name;
};
} // namespace

TEST(DxfLines, OnlyTheExactKeywordsAreRecognised)
{
	struct CASE
	{
		const char *line;
		int code;
	} cases[] = {
		{"0", DXF_G0},
		{"  0", DXF_G0},
		{"\t 62", DXF_G62},
		{"LINE", DXF_LINE_WORD},
		{" \tSECTION", DXF_SECTION},
		{"line", DXF_UNRECOGNISED},
		{"LINE ", DXF_UNRECOGNISED},
		{"00", DXF_UNRECOGNISED},
		{"3DFACE", DXF_UNRECOGNISED},
		{"$EXTMAX", DXF_EXTMAX},
		{"POINT", DXF_POINT_WORD},
		{"", DXF_UNRECOGNISED},
	};
	// Blanks and tabs before a word are skipped, but a blank after it, lower case or an extra zero
	// makes it unrecognised. 3DFACE is unknown to the reader although the writer has a record for
	// it.
	for (const CASE &c : cases)
		EXPECT_EQ(DXF_Line_Code(c.line), c.code) << '"' << c.line << '"';
}

TEST_F(DxfMap, AMinimalDrawingGivesOneLineRecordAndItsExtents)
{
	EXPECT_EQ(Convert(MINIMAL), 1);
	EXPECT_EQ(map_name, Path("site.map"));
	EXPECT_EQ(Map(), MINIMAL_MAP);
	// The extents are smallest x, largest x, smallest y, largest y, one to a line. The line from
	// (1, 2) to (3, 4) therefore gives 1, 3, 2, 4 and not its two points in turn.
	EXPECT_EQ(Ext(), "1.000000\n3.000000\n2.000000\n4.000000\n");
	EXPECT_EQ(DXF_Map_Error(), "");
	// The map is not left behind under its working name once the conversion is done.
	EXPECT_FALSE(Exists(Path("site.map.new~")));
}

TEST_F(DxfMap, LinesEndedTheWindowsWayReadTheSame)
{
	// The carriage return has to come off each line before the words are compared, since a word
	// with anything after it is not recognised. The padded group codes are read in the same pass.
	std::string text = Lines({"  0", "SECTION", "  2", "ENTITIES", "  0", "LINE", "  8", "ROADS", " 10", "1.0",
							   " 20", "2.0", " 11", "3.0", " 21", "4.0", "  0", "ENDSEC", "  0", "EOF"},
		"\r\n");
	EXPECT_EQ(Convert(text), 1);
	EXPECT_EQ(Map(), MINIMAL_MAP);
}

TEST_F(DxfMap, ADrawingWithoutEntitiesOrExtentsWritesTheStartValues)
{
	EXPECT_EQ(Convert(Entities("")), 1);
	EXPECT_EQ(Map(), "");
	// Each minimum starts at 99999999 and each maximum at -99999999, so the first coordinate met
	// replaces both. With no coordinate they are written as they are.
	EXPECT_EQ(Ext(), "99999999.000000\n-99999999.000000\n99999999.000000\n-99999999.000000\n");
}

TEST_F(DxfMap, HeaderExtentsReplaceTheComputedOnesEachWhenGiven)
{
	// $EXTMIN replaces the two minimums, and its group 30 has no place in the file. The 10 and 20
	// under $LIMMAX use the same codes but belong to another variable, so 7 and 8 must not become
	// the maximums.
	std::string header = Lines({"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1009", "9", "$EXTMIN", "10",
		"-5.5", "20", "-6.5", "30", "0.0", "9", "$LIMMAX", "10", "7.0", "20", "8.0", "0", "ENDSEC"});
	EXPECT_EQ(Convert(header + MINIMAL), 1);
	EXPECT_EQ(Ext(), "-5.500000\n3.000000\n-6.500000\n4.000000\n");
	// With $EXTMAX alone, the minimums stay those computed from the line.
	header = Lines({"0", "SECTION", "2", "HEADER", "9", "$EXTMAX", "10", "100", "20", "200", "0", "ENDSEC"});
	EXPECT_EQ(Convert(header + MINIMAL), 1);
	EXPECT_EQ(Ext(), "1.000000\n100.000000\n2.000000\n200.000000\n");
}

TEST_F(DxfMap, EntitiesWithoutAColourTakeTheirLayersIgnoringCase)
{
	std::string drawing = Layer_Table({{"ROADS", "3"}, {"Rivers", "5"}}) +
		Entities(Lines({"0", "POINT", "8", "roads", "10", "1", "20", "1", "0", "POINT", "8", "RIVERS", "62", "1", "10",
			"2", "20", "2", "0", "POINT", "8", "NOWHERE", "10", "3", "20", "3", "0", "POINT", "10", "4", "20", "4"}));
	EXPECT_EQ(Convert(drawing), 1);
	// In order: "roads" finds ROADS and takes its 3; the second point's own colour 1 goes before
	// the 5 of its layer; an unknown layer gives 0, and so does an entity that names no layer.
	EXPECT_EQ(Map(), MAP_BYTES()
						 .I(6).I(3).R(1).R(1)
						 .I(6).I(1).R(2).R(2)
						 .I(6).I(0).R(3).R(3)
						 .I(6).I(0).R(4).R(4)
						 .bytes);
}

TEST_F(DxfMap, CirclesAndArcsWidenTheExtentsByTheirRadius)
{
	EXPECT_EQ(Convert(Entities(Lines({"0", "CIRCLE", "8", "0", "10", "10", "20", "10", "30", "0", "40", "5"}))), 1);
	EXPECT_EQ(Map(), MAP_BYTES().I(2).I(0).R(10).R(10).R(5).bytes);
	// The centre at 10 with radius 5 reaches from 5 to 15 on both axes.
	EXPECT_EQ(Ext(), "5.000000\n15.000000\n5.000000\n15.000000\n");
	EXPECT_EQ(Convert(Entities(Lines({"0", "ARC", "62", "2", "10", "0", "20", "0", "40", "2", "50", "350", "51", "10",
				  "39", "0.5"}))),
		1);
	EXPECT_EQ(Map(), MAP_BYTES().I(1).I(2).R(0).R(0).R(2).R(350).R(10).bytes);
	// An arc counts as its whole circle. From 350 to 10 degrees it sweeps only a narrow piece at
	// the right, yet the extents go from -2 to 2 on both axes.
	EXPECT_EQ(Ext(), "-2.000000\n2.000000\n-2.000000\n2.000000\n");
}

TEST_F(DxfMap, TextsKeepTheirTextWithoutLeadingBlanks)
{
	EXPECT_EQ(Convert(Entities(Lines({"0", "TEXT", "8", "0", "10", "1", "20", "2", "30", "0", "40", "2.5", "41", "0.8",
				  "50", "90", "72", "1", "1", "   ABC", "7", "STANDARD", "0", "TEXT", "10", "3", "20", "4"}))),
		1);
	std::string map = Map();
	// The three blanks before ABC are dropped, so the stored length is 4 with the terminating zero
	// and the record is 60 bytes. The second text has no group 1; it keeps height and width factor
	// 1, stores length 0 and takes 56.
	EXPECT_EQ(map.size(), 60u + 56u);
	EXPECT_EQ(map, MAP_BYTES()
					   .I(4).I(0).R(1).R(2).I(4).S(std::string("ABC", 4)).R(2.5).R(0.8).I(1).R(90 * 3.141592 / 180)
					   .I(4).I(0).R(3).R(4).I(0).R(1).R(1).I(0).R(0)
					   .bytes);
}

TEST_F(DxfMap, SolidsTakeTheirThirdCornerForAMissingFourth)
{
	// The reader looks at each line by itself: 39 and its value pass one by one.
	EXPECT_EQ(Convert(Entities(Lines({"0", "SOLID", "10", "0", "20", "0", "11", "4", "21", "0", "12", "0", "22", "3",
				  "39", "2", "0", "SOLID", "10", "0", "20", "0", "11", "1", "21", "0", "12", "0", "22", "1", "13", "1",
				  "23", "1", "62", "4"}))),
		1);
	// The first solid has no groups 13 and 23, so its third corner (0, 3) is written twice. The
	// second gives its colour after its corners and still has 4 at the head of the record, so a
	// record can go out only when its entity is complete. A z that is not given is 0 here, where a
	// LINE keeps -1.
	EXPECT_EQ(Map(), MAP_BYTES()
						 .I(5).I(0).R(0).R(0).R(0).R(4).R(0).R(0).R(0).R(3).R(0).R(0).R(3).R(0)
						 .I(5).I(4).R(0).R(0).R(0).R(1).R(0).R(0).R(0).R(1).R(0).R(1).R(1).R(0)
						 .bytes);
	EXPECT_EQ(Ext(), "0.000000\n4.000000\n0.000000\n3.000000\n");
}

TEST_F(DxfMap, PolylinesBecomeLinesByTheirFlags)
{
	// Four vertices make 3 lines when open and 4 when closed. The flags are bits: 1 closes the
	// polyline, also within 129 = 128 + 1. 8 alone is drawn open, but 9 = 8 + 1 gives no lines,
	// and neither do 16, 17 or -1, which has all bits set.
	struct CASE
	{
		const char *flags;
		int lines;
	} cases[] = {{"0", 3}, {"8", 3}, {"1", 4}, {"129", 4}, {"9", 0}, {"16", 0}, {"17", 0}, {"-1", 0}};
	for (const CASE &c : cases)
	{
		std::string body = Lines({"0", "POLYLINE", "8", "PARCEL", "66", "1", "70", c.flags});
		const char *xs[] = {"0", "10", "10", "0"};
		const char *ys[] = {"0", "0", "10", "10"};
		for (int i = 0; i < 4; ++i)
			body += Lines({"0", "VERTEX", "8", "OTHER", "62", "3", "10", xs[i], "20", ys[i], "30", "1"});
		body += Lines({"0", "SEQEND", "8", "PARCEL"});
		ASSERT_EQ(Convert(Layer_Table({{"PARCEL", "6"}}) + Entities(body)), 1) << c.flags;
		EXPECT_EQ(Map().size(), 56u * c.lines) << c.flags;
		// The vertices widen the extents even for the flags that give no lines.
		EXPECT_EQ(Ext(), "0.000000\n10.000000\n0.000000\n10.000000\n") << c.flags;
	}
	// Each segment runs from a vertex back to the one before; a closed polyline ends with
	// the segment from its last vertex to its first.
	EXPECT_EQ(Convert(Entities(Lines({"0", "POLYLINE", "62", "2", "70", "1", "0", "VERTEX", "10", "0", "20", "0", "0",
				  "VERTEX", "10", "5", "20", "6", "30", "7", "0", "SEQEND"}))),
		1);
	// With two vertices the closing segment runs from the second to the first, just like the
	// ordinary one, so the same record appears twice. Both take the colour 2 of the polyline, and
	// the first vertex has z = 0 because it gives none.
	EXPECT_EQ(Map(), MAP_BYTES()
						 .I(0).I(2).R(5).R(6).R(7).R(0).R(0).R(0)
						 .I(0).I(2).R(5).R(6).R(7).R(0).R(0).R(0)
						 .bytes);
}

TEST_F(DxfMap, SplineFramePointsAreLeftOut)
{
	std::string body = Lines({"0", "POLYLINE", "70", "4"});
	const char *flags[] = {"16", "8", "16", "8"};
	// The points lie at x = 0, 1, 2, 3, and those at 0 and 2 are frame points. The segments 1 to 0
	// and 3 to 2 start at ordinary points and are written; 2 to 1 is dropped. The temporary string
	// behind c_str() lives until the whole statement ends, so the pointer is good while Lines
	// reads it.
	for (int i = 0; i < 4; ++i)
		body += Lines({"0", "VERTEX", "10", std::to_string(i).c_str(), "20", "0", "70", flags[i]});
	body += Lines({"0", "SEQEND"});
	EXPECT_EQ(Convert(Entities(body)), 1);
	// A segment that starts at a frame control point is left out.
	EXPECT_EQ(Map(), MAP_BYTES().I(0).I(0).R(1).R(0).R(0).R(0).R(0).R(0).I(0).I(0).R(3).R(0).R(0).R(2).R(0).R(0).bytes);
}

TEST_F(DxfMap, EntitiesAMapDoesNotShowWriteNoRecord)
{
	// The LINE inside BLOCKS is an entity word in the wrong section, so its 99 must reach neither
	// the map nor the extents.
	std::string blocks = Lines({"0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "0", "LINE", "10", "99.0", "0", "ENDBLK",
		"0", "ENDSEC"});
	// The coordinates 5, 7 and 8 follow entity names that are not read. They must not be added to
	// the entity before, carried into the LINE at the end, or counted in the extents, which stay
	// those of that line alone.
	std::string body = Lines({"0", "3DFACE", "10", "5.0", "20", "5.0", "0", "LWPOLYLINE", "90", "2", "10", "5.0", "20",
		"5.0", "0", "INSERT", "2", "BLOCK", "10", "5.0", "20", "5.0", "0", "line", "10", "7.0", "0", "LINE ", "10",
		"8.0", "0", "LINE", "8", "ROADS", "10", "1.0", "20", "2.0", "11", "3.0", "21", "4.0"});
	EXPECT_EQ(Convert(blocks + Entities(body)), 1);
	EXPECT_EQ(Map(), MINIMAL_MAP);
	EXPECT_EQ(Ext(), "1.000000\n3.000000\n2.000000\n4.000000\n");
}

TEST_F(DxfMap, TwoMapsEachGetTheirOwnExtents)
{
	EXPECT_EQ(Convert(Entities(Lines({"0", "POINT", "10", "100", "20", "200"})), "first.dxf"), 1);
	// The extents must start afresh for each drawing: values left from the first would give this
	// one a largest x of 100. The extension is also taken in capitals and replaced by .map.
	EXPECT_EQ(Convert(Entities(Lines({"0", "POINT", "10", "-1", "20", "-2"})), "second.DXF"), 1);
	EXPECT_EQ(map_name, Path("second.map"));
	EXPECT_EQ(Read(Path("first.ext")), "100.000000\n100.000000\n200.000000\n200.000000\n");
	EXPECT_EQ(Read(Path("second.ext")), "-1.000000\n-1.000000\n-2.000000\n-2.000000\n");
}

TEST_F(DxfMap, ADrawingEndingBeforeItsEofMarkerChangesNoFile)
{
	// The last six bytes are the lines "0" and "EOF", so the drawing is cut right after its
	// ENDSEC.
	EXPECT_EQ(Convert(Entities("").substr(0, Entities("").size() - 6)), 0);
	EXPECT_FALSE(Exists(Path("site.map")));
	EXPECT_FALSE(Exists(Path("site.ext")));
	EXPECT_EQ(DXF_Map_Error(), "The DXF file " + Path("site.dxf") + " ends before its EOF marker");
	// The map and extents of an earlier conversion stay whole.
	ASSERT_EQ(Convert(MINIMAL), 1);
	// This drawing has a complete point and ends on a lone "0". The point must not reach the
	// files, so nothing may be replaced until the EOF marker has been read.
	EXPECT_EQ(Convert(Lines({"0", "SECTION", "2", "ENTITIES", "0", "POINT", "10", "7", "20", "7", "0", "ENDSEC", "0"})), 0);
	EXPECT_EQ(Map(), MINIMAL_MAP);
	EXPECT_EQ(Ext(), "1.000000\n3.000000\n2.000000\n4.000000\n");
	// A refused drawing also leaves no map in memory.
	EXPECT_EQ(DXF_Map_Held(), nullptr);
}

TEST_F(DxfMap, ADrawingCutAnywhereIsRefused)
{
	// The lines of a complete drawing, cut after each line but the last.
	std::string full = Layer_Table({{"A", "1"}}) +
		Entities(Lines({"0", "POLYLINE", "70", "1", "0", "VERTEX", "10", "1", "20", "1", "0", "VERTEX", "10", "2", "20",
			"2", "0", "SEQEND", "0", "TEXT", "1", "T", "0", "SOLID", "10", "1"}));
	size_t at = 0;
	int cuts = 0;
	// The last four bytes are the EOF line, so each piece tried ends ahead of it.
	while ((at = full.find('\n', at)) != std::string::npos && at + 1 < full.size() - 4)
	{
		// Moving past the newline keeps it in the piece and lets the next search start on the
		// following line.
		++at;
		EXPECT_EQ(Convert(full.substr(0, at)), 0) << full.substr(0, at);
		EXPECT_FALSE(Exists(Path("site.map")));
		++cuts;
	}
	// The count shows that the loop did run; without it, a search that found nothing would pass.
	EXPECT_GT(cuts, 40);
	// The uncut drawing converts, so the refusals above come from the cuts and not from its
	// contents.
	EXPECT_EQ(Convert(full), 1);
}

TEST_F(DxfMap, OnlyDxfNamesAreTaken)
{
	Write(Path("site.txt"), MINIMAL);
	EXPECT_EQ(Convert_DXF_Map(Path("site.txt").c_str(), map_name), 0);
	// A refused name is answered unchanged, without the .map ending.
	EXPECT_EQ(map_name, Path("site.txt"));
	EXPECT_FALSE(Exists(Path("site.map")));
	EXPECT_EQ(DXF_Map_Error(), Path("site.txt") + " is no DXF file");
	EXPECT_EQ(Convert_DXF_Map("", map_name), 0);
	// A dot in a folder's name is no extension: the drawing's name has none.
	std::filesystem::create_directories(folder / "maps.old");
	// A name without an extension is accepted and gets .map added. Cutting at the last dot of the
	// whole path would have given maps.map instead.
	EXPECT_EQ(Convert(MINIMAL, "maps.old/site"), 1);
	EXPECT_EQ(map_name, Path("maps.old/site.map"));
	EXPECT_EQ(Read(map_name), MINIMAL_MAP);
}

TEST_F(DxfMap, AMissingDrawingLeavesTheEarlierMap)
{
	// The text is no site map, so any write to the file would show in the comparison below.
	Write(Path("site.map"), "earlier map");
	EXPECT_EQ(Convert_DXF_Map(Path("site.dxf").c_str(), map_name), 0);
	EXPECT_EQ(Map(), "earlier map");
	EXPECT_EQ(DXF_Map_Error(), "Unable to open the DXF file " + Path("site.dxf"));
}

TEST_F(DxfMap, AMapOfTheDrawingsOwnTimeIsKept)
{
	// The drawing is written directly because Convert would set its time back an hour, and this
	// test needs the time shared with the map.
	Write(Path("site.dxf"), MINIMAL);
	// A point record stands for the earlier map, so it differs from the line record a new
	// conversion gives. It is also a complete record, as the second half needs: only a file that
	// reads as a map may be replaced.
	const std::string kept = MAP_BYTES().I(6).I(1).R(5).R(5).bytes;
	Write(Path("site.map"), kept);
	Write(Path("site.ext"), "5.000000\n5.000000\n5.000000\n5.000000\n");
	auto time = std::filesystem::last_write_time(Path("site.dxf"));
	std::filesystem::last_write_time(Path("site.map"), time);
	EXPECT_EQ(Convert_DXF_Map(Path("site.dxf").c_str(), map_name), 1);
	EXPECT_EQ(Map(), kept);
	EXPECT_EQ(Ext(), "5.000000\n5.000000\n5.000000\n5.000000\n");
	// A map that is kept counts as one on disk, so none is held in memory.
	EXPECT_EQ(DXF_Map_Held(), nullptr);
	// Any other time converts again.
	std::filesystem::last_write_time(Path("site.map"), time - std::chrono::seconds(5));
	EXPECT_EQ(Convert_DXF_Map(Path("site.dxf").c_str(), map_name), 1);
	EXPECT_EQ(Map(), MINIMAL_MAP);
	EXPECT_EQ(Ext(), "1.000000\n3.000000\n2.000000\n4.000000\n");
}

TEST_F(DxfMap, AFolderThatTakesNoNewFilesGetsItsMapInMemory)
{
	if (geteuid() == 0)
		GTEST_SKIP() << "the folder's permissions do not bind the superuser";
	Write(Path("site.dxf"), MINIMAL);
	// Without write permission on the folder no file can be created or renamed in it, though an
	// existing file could still be written in place.
	std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
	int without = Convert_DXF_Map(Path("site.dxf").c_str(), map_name);
	const DXF_HELD_MAP *held = DXF_Map_Held();
	// The permission comes back before the first check, because a failed ASSERT leaves the test at
	// once and the folder could then not be emptied.
	std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
	EXPECT_EQ(without, 1);
	ASSERT_NE(held, nullptr);
	EXPECT_EQ(*held->records, MINIMAL_MAP);
	EXPECT_EQ(held->extents, "1.000000\n3.000000\n2.000000\n4.000000\n");
	EXPECT_EQ(held->why, Path("site.map") + " cannot be written: Permission denied.");
	EXPECT_FALSE(Exists(Path("site.map")));
	// The map of an earlier conversion there is not written where it stands.
	const std::string earlier = MAP_BYTES().I(6).I(1).R(5).R(5).bytes;
	// This file is a valid earlier conversion, so its content is no reason to keep it. It stays
	// because replacing it takes a new file in the folder, and the reason given differs from the
	// one for a missing map.
	Write(Path("site.map"), earlier);
	std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
	int with = Convert_DXF_Map(Path("site.dxf").c_str(), map_name);
	// The held map is asked for again, since the second conversion has a result of its own.
	held = DXF_Map_Held();
	std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
	EXPECT_EQ(with, 1);
	ASSERT_NE(held, nullptr);
	EXPECT_EQ(held->why, Path("site.map") + " cannot be replaced by a new file; it is left as it is.");
	EXPECT_EQ(Map(), earlier);
}

TEST_F(DxfMap, NumbersNoDrawingCanHoldAreRefused)
{
	EXPECT_EQ(Convert(Entities(Lines({"0", "POINT", "10", "1e999", "20", "0"}))), 0);
	EXPECT_FALSE(Exists(Path("site.map")));
	EXPECT_EQ(DXF_Map_Error(), "The DXF file " + Path("site.dxf") + " holds a number out of range in line 8");
	EXPECT_EQ(Convert(Entities(Lines({"0", "CIRCLE", "40", "nan"}))), 0);
	// Ten billion and more does not fit the 32-bit colour of a record, so it is refused rather
	// than wrapped.
	EXPECT_EQ(Convert(Entities(Lines({"0", "POINT", "62", "99999999999"}))), 0);
	EXPECT_EQ(DXF_Map_Error(), "The DXF file " + Path("site.dxf") + " holds a number out of range in line 8");
	// Text where a number belongs is refused with its line, never read as its leading digits.
	struct
	{
		// Under 62 the value must be whole, so 2.5 is refused there although it would do for a
		// coordinate. An empty line is no number either and does not count as 0.
		const char *code, *value;
	} texts[] = {{"10", "east"}, {"20", "12abc"}, {"10", "1x0.0"}, {"20", "1.2.3"}, {"62", "7x"}, {"62", "2.5"}, {"10", ""}};
	for (const auto &t : texts)
	{
		EXPECT_EQ(Convert(Entities(Lines({"0", "POINT", t.code, t.value}))), 0) << t.value;
		EXPECT_FALSE(Exists(Path("site.map")));
		EXPECT_EQ(DXF_Map_Error(), "The DXF file " + Path("site.dxf") + " holds \"" + t.value + "\", which is not a number, in line 8");
	}
	// Blanks around a number are no part of it.
	EXPECT_EQ(Convert(Entities(Lines({"0", "POINT", "10", " 3.5 ", "20", "\t12", "62", " 6"}))), 1);
	EXPECT_EQ(Map(), MAP_BYTES().I(6).I(6).R(3.5).R(12).bytes);
}

TEST_F(DxfMap, OverlongLinesAreReadWholeAndNamesCutToTheirField)
{
	// The name is longer than the field both in the layer table and in the solid. Both are cut to
	// the same length, so the solid still finds its layer and takes colour 3.
	std::string name(300, 'L');
	std::string drawing = Layer_Table({{name.c_str(), "3"}}) +
		Entities(Lines({"0", "SOLID", "8", name.c_str(), "10", "1", "20", "1"}));
	EXPECT_EQ(Convert(drawing), 1);
	std::string map = Map();
	// The size is asserted before bytes are read at fixed offsets: in a shorter map they would lie
	// beyond the end. The colour is at 4, right after the kind.
	ASSERT_EQ(map.size(), 104u);
	EXPECT_EQ(Map_Int(reinterpret_cast<const unsigned char *>(map.data()) + 4), 3);
	// A long text is read whole (its terminating zero counted), and the line after it is
	// not lost: a text record of 8 + 20 + 601 + 28 bytes, then a line record of 56.
	EXPECT_EQ(Convert(Entities(Lines({"0", "TEXT", "1", std::string(600, 'T').c_str(), "10", "1", "0", "LINE", "10",
				  "1", "20", "2", "11", "3", "21", "4"}))),
		1);
	map = Map();
	ASSERT_EQ(map.size(), 657u + 56u);
	// The length of a text follows 8 bytes of kind and colour and 16 of position, so it is at 24.
	EXPECT_EQ(Map_Int(reinterpret_cast<const unsigned char *>(map.data()) + 24), 601);
}

// Entities of today's CAD tools a site map cannot show are counted by type, so the user can
// be told what was left out; what converts is kept.
TEST_F(DxfMap, EntityTypesLeftOutAreCounted)
{
	std::string drawing = Entities(Lines({"0", "LWPOLYLINE", "8", "0", "90", "2", "10", "1", "20", "1", "0", "SPLINE", "8",
		"0", "0", "LWPOLYLINE", "8", "0", "0", "LINE", "10", "1", "20", "2", "11", "3", "21", "4", "0", "MTEXT", "1", "x"}));
	EXPECT_EQ(Convert(drawing), 1);
	// The drawing has SPLINE ahead of MTEXT, yet the list puts MTEXT first, so it does not follow
	// the order of the drawing.
	EXPECT_EQ(DXF_Map_Left_Out(), "2 LWPOLYLINE, 1 MTEXT, 1 SPLINE");
	EXPECT_EQ(Map().size(), 56u); // the line
	EXPECT_EQ(Convert(Entities(Lines({"0", "LINE", "10", "1", "20", "2", "11", "3", "21", "4"}))), 1);
	// The counts belong to one conversion; the next starts them at nothing.
	EXPECT_EQ(DXF_Map_Left_Out(), "");
}

TEST_F(DxfMap, GarbageIsReadWithoutHarm)
{
	std::string garbage;
	// A fixed seed gives the same garbage in each run, so a failure can be repeated. The
	// arithmetic is unsigned because its overflow wraps, where signed overflow would be undefined.
	unsigned int seed = 12345;
	for (int i = 0; i < 20000; ++i)
	{
		seed = seed * 1103515245u + 12345u;
		// Some pieces have no newline and join the piece after them into a longer line. The zero
		// byte needs the counted constructor, as a plain "\0" would make an empty string. EOF is
		// not among the pieces.
		const std::string pieces[] = {"0\n", "SECTION\n", "2\n", "ENTITIES\n", "POLYLINE\n", "VERTEX\n", "SEQEND\n",
			"10\n", "LINE\n", "TEXT\n", "1\n", "ENDSEC\n", "8\n", "62\n", "\r\n", "\t", "x", std::string(1, '\0'),
			"1e5\n", "SOLID\n", "TABLES\n", "LAYER\n", "HEADER\n", "9\n", "$EXTMIN\n"};
		// The upper bits pick the piece, since the lowest bits of such a generator repeat after a
		// few steps.
		garbage += pieces[(seed >> 16) % (sizeof pieces / sizeof *pieces)];
	}
	// No EOF marker: refused, no map left, and why.
	EXPECT_EQ(Convert(garbage), 0);
	EXPECT_FALSE(Exists(Path("site.map")));
	EXPECT_NE(DXF_Map_Error(), "");
	// With one: converted or refused, never both (a map without an error, or the reverse).
	int converted = Convert(garbage + "\n0\nEOF\n");
	// Either result is accepted, but the answer, the error text and the map on disk must agree.
	EXPECT_EQ(converted == 1, DXF_Map_Error().empty()) << DXF_Map_Error();
	EXPECT_EQ(converted == 1, Exists(Path("site.map")));
}

namespace
{
// What a folder holds: each name with its bytes, where it links to, or what else it is.
std::map<std::string, std::string> Photograph(const std::filesystem::path &where)
{
	namespace fs = std::filesystem;
	std::map<std::string, std::string> seen;
	for (const fs::directory_entry &entry : fs::directory_iterator(where))
	{
		// The reference adds the name to the result at once, so an entry of whatever type is
		// listed.
		std::string &what = seen[entry.path().filename().string()];
		// Links come first because the test for a regular file follows them and would record the
		// target's bytes instead. Pipes and folders fall to the last branch unopened; opening a
		// pipe for reading could block.
		if (entry.is_symlink())
			what = "-> " + fs::read_symlink(entry.path()).string();
		else if (entry.is_regular_file())
		{
			std::ifstream in(entry.path(), std::ios::binary);
			// The number of hard links goes in with the bytes, so a file replaced by another of
			// the same content but with other names still shows.
			what = std::string(std::istreambuf_iterator<char>(in), {}) + " (" + std::to_string(entry.hard_link_count()) +
				" names)";
		}
		else
			what = "(no file)";
	}
	return seen;
}
} // namespace

// A drawing may be named from anywhere: its map and extents are written only over files that
// read back as a conversion's, each a plain file of the user with one name. Whatever else
// stands there, and every file elsewhere, stays byte for byte; the map is then held in
// memory and the user can be told why. A drawing that does not convert changes nothing.
TEST_F(DxfMap, WhatStandsBesideADrawingIsReplacedOnlyWhenItIsAConversion)
{
	namespace fs = std::filesystem;
	const std::string EXTENTS = "1.000000\n3.000000\n2.000000\n4.000000\n";
	// An earlier conversion with a record of each kind the converter writes.
	ASSERT_EQ(Convert(Entities(Lines({"0", "ARC", "10", "0", "20", "0", "40", "2", "50", "0", "51", "90", "0", "CIRCLE",
		"10", "5", "20", "5", "40", "1", "0", "TEXT", "10", "1", "20", "1", "1", "ABC", "0", "TEXT", "10", "2", "20", "2",
		"0", "SOLID", "10", "1", "20", "1", "0", "POINT", "10", "3", "20", "3"})), "earlier.dxf"), 1);
	const std::string earlier_map = Read(Path("earlier.map")), earlier_ext = Read(Path("earlier.ext"));
	// The six records take 48 + 32 + 60 + 56 + 104 + 24 = 324 bytes. The case that cuts the map at
	// 100 therefore ends 20 bytes into the first text, after two whole records, and shows that a
	// good beginning is not enough.
	ASSERT_GT(earlier_map.size(), 200u);
	const std::string unrelated = "MAP FILE OF THE LINKER\n.text 0x0000\n";
	// Each case puts files into a drawing's folder and one elsewhere, then names the outcome. The
	// map and its extents are judged as a pair: one bad file keeps both from being written. Either
	// may be absent, but an empty map with no extents beside it is not accepted.
	struct CASE
	{
		const char *what;
		std::function<void(const fs::path &drawings, const fs::path &elsewhere)> stand;
		const char *held; // which file stays and why; "" when the files are written
	} cases[] = {
		{"nothing", [](auto &, auto &) {}, ""},
		{"an earlier conversion", [&](auto &d, auto &) { Write((d / "site.map").string(), earlier_map);
			Write((d / "site.ext").string(), earlier_ext); }, ""},
		{"the extents of one alone", [&](auto &d, auto &) { Write((d / "site.ext").string(), earlier_ext); }, ""},
		{"the map of one alone", [&](auto &d, auto &) { Write((d / "site.map").string(), earlier_map); }, ""},
		{"an unrelated map", [&](auto &d, auto &) { Write((d / "site.map").string(), unrelated); },
			"site.map is not a site map"},
		{"an earlier map beside unrelated extents", [&](auto &d, auto &) { Write((d / "site.map").string(), earlier_map);
			Write((d / "site.ext").string(), "west 1\n"); }, "site.ext does not hold a drawing's extents"},
		{"extents of five lines", [&](auto &d, auto &) { Write((d / "site.ext").string(), earlier_ext + "5\n"); },
			"site.ext does not hold a drawing's extents"},
		{"an empty map alone", [&](auto &d, auto &) { Write((d / "site.map").string(), ""); }, "site.map is not a site map"},
		{"a map cut short", [&](auto &d, auto &) { Write((d / "site.map").string(), earlier_map.substr(0, 100));
			Write((d / "site.ext").string(), earlier_ext); }, "site.map is not a site map"},
		{"a map linked to a file elsewhere", [&](auto &d, auto &e) { Write((e / "notes.txt").string(), unrelated);
			fs::create_symlink(e / "notes.txt", d / "site.map"); }, "site.map is a symbolic link"},
		{"a map linked to a map elsewhere", [&](auto &d, auto &e) { Write((e / "other.map").string(), earlier_map);
			Write((d / "site.ext").string(), earlier_ext); fs::create_symlink(e / "other.map", d / "site.map"); },
			"site.map is a symbolic link"},
		{"a map linked to nothing yet", [&](auto &d, auto &e) { fs::create_symlink(e / "made.map", d / "site.map"); },
			"site.map is a symbolic link"},
		{"extents linked elsewhere", [&](auto &d, auto &e) { Write((e / "plan.ext").string(), earlier_ext);
			fs::create_symlink(e / "plan.ext", d / "site.ext"); }, "site.ext is a symbolic link"},
		{"a map with another name", [&](auto &d, auto &e) { Write((e / "twin.map").string(), earlier_map);
			Write((d / "site.ext").string(), earlier_ext); fs::create_hard_link(e / "twin.map", d / "site.map"); },
			"site.map has other names"},
		{"a folder", [](auto &d, auto &) { fs::create_directory(d / "site.map"); }, "site.map is not a file"},
		{"a pipe", [](auto &d, auto &) { ASSERT_EQ(mkfifo((d / "site.ext").c_str(), 0600), 0); }, "site.ext is not a file"},
	};
	int at = 0;
	for (const CASE &c : cases)
	{
		SCOPED_TRACE(c.what);
		// Each case has its own pair of folders, so nothing is left over from the one before. The
		// number goes up only after the second path is built, which gives both the same parent.
		const fs::path drawings = folder / std::to_string(at) / "drawings", elsewhere = folder / std::to_string(at++) / "elsewhere";
		fs::create_directories(drawings);
		fs::create_directories(elsewhere);
		c.stand(drawings, elsewhere);
		const std::string drawing = (drawings / "site.dxf").string();
		// Older than anything beside it: a map of the drawing's own time would be kept.
		auto Write_Drawing = [&](const std::string &text) {
			Write(drawing, text);
			fs::last_write_time(drawing, fs::file_time_type::clock::now() - std::chrono::hours(1));
		};
		// Without its last four bytes the drawing lacks the EOF line. This failing conversion runs
		// first, on the untouched arrangement, and must leave both folders as they were.
		Write_Drawing(MINIMAL.substr(0, MINIMAL.size() - 4));
		const auto before = Photograph(drawings), other = Photograph(elsewhere);
		EXPECT_EQ(Convert_DXF_Map(drawing.c_str(), map_name), 0);
		EXPECT_EQ(Photograph(drawings), before);
		Write_Drawing(MINIMAL);
		// The picture is taken again because site.dxf itself now has other bytes. It is what the
		// folder must hold afterwards, apart from the files a conversion writes.
		auto converted = Photograph(drawings);
		ASSERT_EQ(Convert_DXF_Map(drawing.c_str(), map_name), 1);
		EXPECT_EQ(map_name, (drawings / "site.map").string());
		// A link must not be followed: its target elsewhere keeps its bytes, and a link to nothing
		// creates no file there.
		EXPECT_EQ(Photograph(elsewhere), other);
		const DXF_HELD_MAP *held = DXF_Map_Held();
		if (*c.held)
		{
			// Neither of the two files is written when one has to stay, so a map never stands
			// beside the extents of another.
			EXPECT_EQ(Photograph(drawings), converted);
			ASSERT_NE(held, nullptr);
			EXPECT_EQ(*held->records, MINIMAL_MAP);
			EXPECT_EQ(held->extents, EXTENTS);
			// The text in the case begins with the file's name, so joining it to the folder gives
			// the full path and the reason together.
			EXPECT_EQ(held->why, (drawings / c.held).string() + "; it is left as it is.");
		}
		else
		{
			EXPECT_EQ(held, nullptr);
			// A map and extents that are written end as plain files with a single name, whether or
			// not one stood there before.
			converted["site.map"] = MINIMAL_MAP + " (1 names)";
			converted["site.ext"] = EXTENTS + " (1 names)";
			EXPECT_EQ(Photograph(drawings), converted);
		}
	}
}

// Another user's files beside a drawing are never written, even where the program may.
TEST_F(DxfMap, AnotherUsersConversionStays)
{
	if (geteuid() != 0)
		GTEST_SKIP() << "files of another user are made by the superuser";
	Write(Path("site.dxf"), MINIMAL);
	// The content is a valid conversion, so only the owner is left as a reason to keep it.
	const std::string earlier = MAP_BYTES().I(6).I(1).R(5).R(5).bytes;
	Write(Path("site.map"), earlier);
	// The superuser can write the file whatever its permissions say, so the converter has to
	// compare the owner itself and cannot wait for the system to refuse.
	ASSERT_EQ(chown(Path("site.map").c_str(), 65534, 65534), 0);
	EXPECT_EQ(Convert_DXF_Map(Path("site.dxf").c_str(), map_name), 1);
	ASSERT_NE(DXF_Map_Held(), nullptr);
	EXPECT_EQ(DXF_Map_Held()->why, Path("site.map") + " belongs to another user; it is left as it is.");
	EXPECT_EQ(Map(), earlier);
	// The extents are not written alone, although nothing stands in their place.
	EXPECT_FALSE(Exists(Path("site.ext")));
}

// A pipe named as a drawing would never end: it is refused at once.
TEST_F(DxfMap, ADrawingThatIsNoFileIsRefused)
{
	// Opening a pipe for reading normally waits for a writer, and none comes here. The type has to
	// be found out without such a wait, or the test would hang. Convert is not used, since writing
	// the drawing would open the pipe too.
	ASSERT_EQ(mkfifo(Path("site.dxf").c_str(), 0600), 0);
	EXPECT_EQ(Convert_DXF_Map(Path("site.dxf").c_str(), map_name), 0);
	EXPECT_EQ(DXF_Map_Error(), "The DXF file " + Path("site.dxf") + " is not a file");
	std::filesystem::remove(Path("site.dxf"));
	// A folder can be opened on some systems and fail only when read, so it is tried under the
	// same name as a second thing that is no file.
	std::filesystem::create_directory(Path("site.dxf"));
	EXPECT_EQ(Convert_DXF_Map(Path("site.dxf").c_str(), map_name), 0);
	EXPECT_FALSE(Exists(Path("site.map")));
}
