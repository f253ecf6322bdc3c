// The checks of the files chosen as sources of starting values, the source dialog's options
// and the files of Brelcon's starting date, without a display.
#include "resultfile.h"
#include "tranfix.h"

#include "core/numfmt.h"
#include "translate/headsrc.h"
#include "translate/laywin.h"
#include "translate/runwin.h"

namespace {

class InitialSources : public TranslateTest
{
protected:
	// A text Surfer grid of 2 x 2 nodes over the extent given.
	std::string Grid(const char *name, double x0, double x1, double y0, double y1)
	{
		// The header gives the node counts, then the x, y and z ranges. Seventeen digits bring
		// each bound back as the same double, so that a grid placed exactly on the limit is not
		// moved off it by the text.
		Write(Path(name), Gv_Format("DSAA\n2 2\n%.17g %.17g\n%.17g %.17g\n1 4\n1 2\n3 4\n", x0, x1, y0, y1));
		return Path(name);
	}
};

TEST_F(InitialSources, AGridMustLieWithinATenthOfTheDomainOfEachEdge)
{
	// A tenth is therefore 10 in x and 5 in y. Each edge is judged by itself, inwards as well as
	// outwards: a top edge at 44.999 is 5.001 short of 50 and is refused.
	auto model = Domain(2, 2, 2, 50.0, 25.0); // x 0..100, y 0..50
	struct CASE
	{
		double x0, x1, y0, y1;
		bool accepted;
	} cases[] = {
		{0, 100, 0, 50, true},
		{-10, 110, -5, 55, true},  // exactly a tenth out on every side
		{10, 90, 5, 45, true},     // exactly a tenth in
		{-10.001, 100, 0, 50, false},
		{0, 110.001, 0, 50, false},
		{0, 100, -5.001, 50, false},
		{0, 100, 0, 44.999, false},
	};
	for (const CASE &c : cases)
		EXPECT_EQ(Grid_Extent_Fault(c.x0, c.x1, c.y0, c.y1, *model),
		          c.accepted ? "" : "Grid not within 10% of domain extents")
			<< c.x0 << " " << c.x1 << " " << c.y0 << " " << c.y1;
	// Through the file.
	EXPECT_EQ(Import_File_Fault(1, Grid("edge.grd", -10, 100, 0, 50), *model), "");
	// The west edge is 10.5 out where 10 is allowed. The file itself is sound, so the fault is the
	// extent's and not the format's.
	EXPECT_EQ(Import_File_Fault(1, Grid("out.grd", -10.5, 100, 0, 50), *model), "Grid not within 10% of domain extents");
	Write(Path("text.grd"), "x y z\n1 2 3\n");
	EXPECT_EQ(Import_File_Fault(1, Path("text.grd"), *model), "Not a valid SURFER .GRD File");
	// The first argument picks the check: the text refused as a grid under 1 passes as an ASCII
	// file under 0.
	EXPECT_EQ(Import_File_Fault(0, Path("text.grd"), *model), "");
	EXPECT_EQ(Import_File_Fault(0, Path("missing.xyz"), *model), "Not a valid ASCII File");
	// A folder exists, so a test of existence alone would let it through.
	EXPECT_EQ(Import_File_Fault(0, folder.string(), *model), "Not a valid ASCII File"); // a folder
}

TEST_F(InitialSources, APreviousRunsFirstHeaderMustFitTheGrid)
{
	auto model = Domain(4, 3, 2);
	using namespace result_file;
	// The grid is 4 columns by 3 rows by 2 layers, and each file but the last two departs from it
	// in one respect at most. Layer 3 in the first header is refused, but layer 1 alone is
	// accepted. Thirty bytes end inside the 44-byte header of a head file, so there is nothing
	// whole to compare.
	struct CASE
	{
		const char *name;
		std::string bytes;
		std::string fault;
	} cases[] = {
		{"plain.hds", File_Bytes(Records({1, 2}), false), ""},
		{"marked.hds", File_Bytes(Records({1, 2}), true), ""},
		{"columns.hds", File_Bytes(Records({1, 2}, 5, 3), false), "Different number of columns in .HDS file"},
		{"rows.hds", File_Bytes(Records({1, 2}, 4, 2), true), "Different number of rows in .HDS file"},
		{"layer.hds", File_Bytes(Records({3}), false), "Different number of layers in .HDS file"},
		{"one.ucn", File_Bytes(Records({1}), false), ""}, // the layer count decides later
		{"short.hds", File_Bytes(Records({1}), false).substr(0, 30), "Invalid import file"},
		{"empty.hds", "", "Invalid import file"},
	};
	for (const CASE &c : cases)
	{
		Write(Path(c.name), c.bytes);
		EXPECT_EQ(Previous_Run_Fault(Path(c.name), *model, ".HDS"), c.fault) << c.name;
	}
	EXPECT_EQ(Previous_Run_Fault(Path("none.hds"), *model, ".HDS"), "Unable to open " + Path("none.hds") + " for reading");
	// The loop left columns.hds on disk. The extension passed in only words the message; the
	// file's own name does not matter.
	EXPECT_EQ(Previous_Run_Fault(Path("columns.hds"), *model, ".UCN"), "Different number of columns in .UCN file");
}

TEST(InitialSourceOptions, AreThoseOfTheBitsWithTheFirstPreselectedBitMarked)
{
	// Joins each choice's text and code into one string, so that a single comparison covers the
	// wording, the codes and their order.
	auto texts = [](int kind, int bits) {
		std::vector<std::string> shown;
		for (const CHOICE_DIALOG::CHOICE &choice : INITIAL_SOURCE_WINDOW::Choices(kind, bits))
			shown.push_back(Gv_Format("%s=%d", choice.text, static_cast<int>(choice.code)));
		return shown;
	};
	EXPECT_EQ(texts(1, 15), (std::vector<std::string>{"Constant By Layer=12092", "Import From Surfer .grd File=12093",
	                                                  "Import From ASCII File=12086", "Previous Gravelon Run=12094"}));
	// 30 is 2 + 4 + 8 + 16. The choice of bit 16 is listed first although its bit is the highest,
	// and bit 8 keeps the code 12094 but has another text than for kind 1.
	EXPECT_EQ(texts(2, 30),
	          (std::vector<std::string>{"Use Specified Concentrations=29470", "Import From Surfer .grd File=12093",
	                                    "Import From ASCII File=12086", "Previous MT3D Run=12094"}));
	// Kind 3 offers nothing, even with all five bits set.
	EXPECT_TRUE(texts(3, 31).empty());
	struct CASE
	{
		// When several bits are preselected, neither the bits' order nor the list's decides: 4
		// wins over 2, though the grid is listed before the ASCII file, while 1 wins over 4 and 2
		// over 8. No bits, or a kind without choices, give 0.
		int kind, bits, preselection;
		EVENT_TYPE code;
	} cases[] = {
		{1, 15, 8, 12094}, {1, 15, 4 | 2, 12086}, {1, 15, 1 | 4, 12092}, {2, 30, 16, 29470},
		{2, 30, 2 | 8, 12093}, {1, 15, 0, 0},      {3, 15, 1, 0},
	};
	for (const CASE &c : cases)
		EXPECT_EQ(INITIAL_SOURCE_WINDOW::Preselected(c.kind, c.bits, c.preselection), c.code)
			<< c.kind << " " << c.preselection;
}

TEST_F(InitialSources, BrelconsStartDateGoesIntoItsTwoFiles)
{
	// The run folder must exist first, as Write reports a missing folder and does not create it.
	std::filesystem::create_directories(Path("run"));
	EXPECT_EQ(MODEL_START_TIME_WINDOW::Write(Path("site.gvf"), 1998, 3, 1, Path("run")), "");
	EXPECT_EQ(Read(Path("run/strtdate.dat")), "1998,3,1,0,0\n");
	// This file goes beside the project file, not into the run folder, and holds the project's
	// name without folder or extension.
	EXPECT_EQ(Read(Path("brelcon.ini")), "site\n");
	// Unsound paths are said, not asserted.
	EXPECT_EQ(MODEL_START_TIME_WINDOW::Write(Path("site"), 1998, 3, 1, Path("run")),
	          "The project name " + Path("site") + " has no extension");
	EXPECT_EQ(MODEL_START_TIME_WINDOW::Write(Path("site.gvf"), 1998, 3, 1, Path("none")),
	          "File " + Path("none/strtdate.dat") + " cannot be written: No such file or directory.");
	// Here the run folder exists and the project's does not, so the fault names the other file.
	EXPECT_EQ(MODEL_START_TIME_WINDOW::Write(Path("gone/site.gvf"), 1998, 3, 1, Path("run")),
	          "File " + Path("gone/brelcon.ini") + " cannot be written: No such file or directory.");
	// 2000 is a leap year, being divisible by 400, and 1900 is not. Leading zeros may be left out,
	// but a character after the day makes the date invalid.
	struct CASE
	{
		const char *text;
		int valid;
	} dates[] = {{"1998-03-01", 1}, {"2000-02-29", 1}, {"1900-02-29", 0}, {"1998-13-01", 0},
	             {"1998-04-31", 0}, {"1998-3-1", 1},   {"1998-03-01x", 0}, {"", 0}};
	for (const CASE &c : dates)
	{
		int y, m, d;
		EXPECT_EQ(MODEL_START_TIME_WINDOW::Parse_Date(c.text, y, m, d), c.valid) << c.text;
	}
}

} // namespace
