/*
 * Saves and loads project records and compares the resulting text, fields and error messages with
 * fixed expectations. Most tests start from a record of known values whose info pointer leads to
 * the fixture's own project texts, so reading a file changes both the record and those texts.
 * Write produces the project file together with two emptied companions, and Read takes such a file
 * back while tolerating short or odd ones. Refused files, failed writes, permissions and links are
 * covered as well, and the last test checks how paths are split without touching the disk.
 */
#include "core/projinfo.h"
#include "shell/projfile.h"

#include "tests/core/sizelimit.h"
#include "tests/core/tempfolder.h"

namespace {

namespace fs = std::filesystem;

class ProjectFile : public TempFolderTest
{
protected:
	void SetUp() override
	{
		TempFolderTest::SetUp();
		info.Set_Project("Site 4");
		info.Set_Description("Pumping test");
		info.Set_Modeller("R. Hale");
	}
	// A record of fixed values, independent of the program's.
	PROJECT_FILE Record()
	{
		// The constructor copies the program's current settings, so the fields set here keep a
		// changed global from altering the expected text. Units, model_run and run_left are left
		// as constructed, and PLAIN_FILE relies on them too.
		PROJECT_FILE record;
		// The record borrows the fixture's info, so a Read through it overwrites the texts set in
		// SetUp.
		record.info = &info;
		record.exaggeration = 1.0;
		record.kept = 5;
		for (int &engine : record.engines)
			engine = 1;
		return record;
	}
	PROJECT_INFO info;
};

// The exact text for Record(): five lines of units, the exaggeration, no site maps before the end
// marker, a blank line, the three info texts, then the kept number, the run state and the engines.
// The exaggeration 1.0 is written as "1", and the engine line ends in a blank; both matter because
// the comparison is byte for byte.
const char *const PLAIN_FILE =
	"0\n3\n0\n1\n1 -1 -1\n"
	"1\n"
	"-- END OF DXF --\n"
	"\nSite 4\nPumping test\nR. Hale\n"
	"--\n5\nMODEL NOT RUN\n1 1 1 1 1 1 \n";

TEST_F(ProjectFile, WritesTheFileAndEmptiesItsCompanions)
{
	// Old content in the companions lets the test tell a file that was emptied from one that was
	// left alone.
	Write(Path("site.GCS"), "old");
	Write(Path("site.GVS"), "old");
	PROJECT_FILE record = Record();
	std::string error;
	ASSERT_EQ(record.Write(Path("site.gvf"), &error), 1) << error;
	EXPECT_EQ(Read(Path("site.gvf")), PLAIN_FILE);
	EXPECT_EQ(Read(Path("site.GCS")), "");
	EXPECT_EQ(Read(Path("site.GVS")), "");
	// Nothing else is left beside them.
	int files = 0;
	// A temporary file left by the save would make the count 4.
	for (const auto &entry : fs::directory_iterator(folder))
		files += entry.is_regular_file();
	EXPECT_EQ(files, 3);
}

TEST_F(ProjectFile, WritesEverySiteMapAndTheRest)
{
	PROJECT_FILE record = Record();
	record.units.length = 1;
	record.units.mass = 0;
	record.units.concentration = 1;
	record.exaggeration = 2.5;
	// The last map has view 7, which is none of 0, 1 and 2. Its view is written as nothing, giving
	// " 1 -1", while its name and the other two attributes are kept.
	record.maps = {{"/data/base.map", 0, 1, -1}, {"/data/road.map", 1, 0, 4}, {"/data/x.map", 2, 1, 12}, {"odd.map", 7, 1, -1}};
	record.kept = 9;
	record.model_run = 1;
	int engines[ENGINE_KINDS] = {2, 1, 3, 1, 4, 6};
	std::copy(engines, engines + ENGINE_KINDS, record.engines);
	ASSERT_EQ(record.Write(Path("site.gvf")), 1);
	EXPECT_EQ(Read(Path("site.gvf")),
		"1\n3\n0\n1\n1 0 1\n"
		"2.5\n"
		"/data/base.map\n0 1 -1\n"
		"/data/road.map\n1 0 4\n"
		"/data/x.map\n2 1 12\n"
		"odd.map\n 1 -1\n"
		"-- END OF DXF --\n"
		"\nSite 4\nPumping test\nR. Hale\n"
		"--\n9\nMODEL RUN\n2 1 3 1 4 6 \n");
}

TEST_F(ProjectFile, ARunLeftBehindIsALineAfterTheEnginesThatOlderFilesLack)
{
	PROJECT_FILE record = Record();
	record.model_run = 1;
	record.run_left = 1;
	ASSERT_EQ(record.Write(Path("site.gvf")), 1);
	std::string text = Read(Path("site.gvf"));
	const std::string end = "--\n5\nMODEL RUN\n1 1 1 1 1 1 \nLAST RUN NOT FOLLOWED\n";
	ASSERT_GE(text.size(), end.size());
	// Comparing just the tail proves that the extra line comes last, after the engines, whatever
	// precedes it.
	EXPECT_EQ(text.substr(text.size() - end.size()), end) << text;
	PROJECT_INFO other;
	PROJECT_FILE back;
	back.info = &other;
	ASSERT_EQ(back.Read(Path("site.gvf")), 1);
	EXPECT_EQ(back.run_left, 1);
	// A file without the line (every file written before it, or after a followed run).
	record.run_left = 0;
	ASSERT_EQ(record.Write(Path("site.gvf")), 1);
	EXPECT_EQ(Read(Path("site.gvf")).find("NOT FOLLOWED"), std::string::npos);
	// Set to 1 first, so the 0 below can come only from Read resetting the flag when the line is
	// absent.
	back.run_left = 1;
	ASSERT_EQ(back.Read(Path("site.gvf")), 1);
	EXPECT_EQ(back.run_left, 0);
}

TEST_F(ProjectFile, ReadsBackWhatItWrote)
{
	PROJECT_FILE record = Record();
	record.units.time = 4;
	// 12.25 has an exact binary form and a short decimal one, so plain equality holds after the
	// trip through text.
	record.exaggeration = 12.25;
	record.maps = {{"/data/base.map", 1, 0, 3}, {"/data/road.map", 0, 1, -1}};
	record.kept = 3;
	record.model_run = 1;
	record.engines[3] = 2;
	ASSERT_EQ(record.Write(Path("site.gvf")), 1);

	// A second, separate info object ensures that the texts checked below came from the file and
	// not from the fixture.
	PROJECT_INFO other;
	PROJECT_FILE back;
	back.info = &other;
	std::string problem;
	ASSERT_EQ(back.Read(Path("site.gvf"), &problem), 1);
	EXPECT_EQ(problem, "");
	EXPECT_EQ(back.units.time, 4);
	EXPECT_EQ(back.exaggeration, 12.25);
	ASSERT_EQ(back.maps.size(), 2u);
	EXPECT_EQ(back.maps[0].file_name, "/data/base.map");
	EXPECT_EQ(back.maps[0].view, 1);
	EXPECT_EQ(back.maps[0].on, 0);
	EXPECT_EQ(back.maps[0].colour, 3);
	EXPECT_EQ(back.maps[1].file_name, "/data/road.map");
	EXPECT_STREQ(other.Project(), "Site 4");
	EXPECT_STREQ(other.Modeller(), "R. Hale");
	EXPECT_EQ(back.kept, 3);
	EXPECT_EQ(back.model_run, 1);
	EXPECT_EQ(std::vector<int>(back.engines, back.engines + ENGINE_KINDS), (std::vector<int>{1, 1, 1, 2, 1, 1}));

	// Written again, the files are the same bytes.
	std::string first = Read(Path("site.gvf"));
	// A second save from the loaded record also covers fields that are not compared one by one
	// above, since a value lost in reading would change the text.
	ASSERT_EQ(back.Write(Path("site.gvf")), 1);
	EXPECT_EQ(Read(Path("site.gvf")), first);
}

TEST_F(ProjectFile, SiteMapAttributeLines)
{
	// A missing or unusable view becomes 0, a missing on becomes 1 and a missing colour becomes
	// -1. A leading blank means that the view was left out: " 0 5" gives view 0, on 0, colour 5.
	// In "7 1 3" just the view is replaced, and the 1 and 3 still count.
	struct Case
	{
		std::string line;
		int view, on, colour;
	} cases[] = {
		{"0 1 -1", 0, 1, -1},
		{"2", 2, 1, -1},
		{"1 0", 1, 0, -1},
		{"2 1 14", 2, 1, 14},
		// Written for a view that is none of the three.
		{" 1 -1", 0, 1, -1},
		{" 0 5", 0, 0, 5},
		{"7 1 3", 0, 1, 3},
		{"", 0, 1, -1},
		{"x", 0, 1, -1},
	};
	for (const Case &c : cases)
	{
		// The nines are not among the expected values, so a field that the parser leaves untouched
		// fails the check.
		DXF_MAP_ENTRY map{"m", 9, 9, 9};
		PROJECT_FILE::Read_Map_Attributes(c.line, &map);
		EXPECT_EQ(map.view, c.view) << c.line;
		EXPECT_EQ(map.on, c.on) << c.line;
		EXPECT_EQ(map.colour, c.colour) << c.line;
	}
}

TEST_F(ProjectFile, ReadsShortAndOddFiles)
{
	// Engine numbers below 1 and missing ones become 1, each in its own position: "2 0 3" gives 2
	// 1 3 1 1 1. The run state must match in upper case, so "model run" counts as not run. The
	// replace lengths 12 and 13 are the lengths of the engine text and of "MODEL NOT RUN".
	struct Case
	{
		const char *name;
		std::string text;
		unsigned char model_run;
		std::vector<int> engines;
		int kept;
		size_t maps;
	} cases[] = {
		{"ends after the end marker", "0\n3\n0\n1\n1 -1 -1\n1.0\n-- END OF DXF --\n", 0, {1, 1, 1, 1, 1, 1}, 7, 0},
		{"engines 2 0 3", std::string(PLAIN_FILE).replace(std::string(PLAIN_FILE).find("1 1 1 1 1 1 "), 12, "2 0 3"), 0,
			{2, 1, 3, 1, 1, 1}, 5, 0},
		{"negative engine", std::string(PLAIN_FILE).replace(std::string(PLAIN_FILE).find("1 1 1 1 1 1 "), 12, "-4 2"), 0,
			{1, 2, 1, 1, 1, 1}, 5, 0},
		{"windows line ends",
			"0\r\n3\r\n0\r\n1\r\n1 -1 -1\r\n1.0\r\nm.map\r\n2\r\n-- END OF DXF --\r\n\r\nP\r\nD\r\nM\r\n--\r\n4\r\nMODEL RUN\r\n3 3\r\n",
			1, {3, 3, 1, 1, 1, 1}, 4, 1},
		{"no end marker", "0\n3\n0\n1\n1 -1 -1\n1.0\nm.map\n0 1 -1\n", 0, {1, 1, 1, 1, 1, 1}, 7, 1},
		{"model run in lower case", std::string(PLAIN_FILE).replace(std::string(PLAIN_FILE).find("MODEL NOT RUN"), 13, "model run"), 0,
			{1, 1, 1, 1, 1, 1}, 5, 0},
	};
	for (const Case &c : cases)
	{
		Write(Path("site.gvf"), c.text);
		PROJECT_FILE record = Record();
		// These starting values differ from the defaults and show what a short file does to each
		// field: kept stays 7 when its line is missing, but the run state falls to 0 and the
		// engines to 1.
		record.kept = 7;
		record.model_run = 1;
		record.engines[0] = 4;
		std::string problem;
		ASSERT_EQ(record.Read(Path("site.gvf"), &problem), 1) << c.name;
		EXPECT_EQ(problem, "") << c.name;
		EXPECT_EQ(record.model_run, c.model_run) << c.name;
		EXPECT_EQ(std::vector<int>(record.engines, record.engines + ENGINE_KINDS), c.engines) << c.name;
		EXPECT_EQ(record.kept, c.kept) << c.name;
		EXPECT_EQ(record.maps.size(), c.maps) << c.name;
	}
}

TEST_F(ProjectFile, AValueThatCannotBeUsedIsNamedAndTheRestIsRead)
{
	// Read still returns 1 here; the trouble is reported only through the problem text. An unknown
	// unit leaves the length the record had, while a bad exaggeration is replaced by 1.0. The map,
	// the run state and the engine that follow must still arrive.
	struct Case
	{
		const char *name;
		std::string text, problem;
		int length;
		double exaggeration;
	} cases[] = {
		{"unknown unit", "7\n3\n0\n1\n1 -1 -1\n2.0\nm.map\n1 1 -1\n-- END OF DXF --\n\nP\nD\nM\n--\n5\nMODEL RUN\n2\n",
			"Units: Unknown length unit 7 in the model units", 1, 2.0},
		{"zero exaggeration", "0\n3\n0\n1\n1 -1 -1\n0.0\nm.map\n1 1 -1\n-- END OF DXF --\n\nP\nD\nM\n--\n5\nMODEL RUN\n2\n",
			"Line 6: Vertical exaggeration \"0.0\" is not a number from 0.001 to 10000; 1.0 is used", 0, 1.0},
		{"word for exaggeration", "0\n3\n0\n1\n1 -1 -1\nbig\nm.map\n1 1 -1\n-- END OF DXF --\n\nP\nD\nM\n--\n5\nMODEL RUN\n2\n",
			"Line 6: Vertical exaggeration \"big\" is not a number from 0.001 to 10000; 1.0 is used", 0, 1.0},
	};
	for (const Case &c : cases)
	{
		Write(Path("site.gvf"), c.text);
		PROJECT_FILE record = Record();
		// The files with a valid length unit hold 0, so a 1 afterwards shows that the unknown unit
		// 7 did not replace the old value.
		record.units.length = 1;
		std::string problem;
		ASSERT_EQ(record.Read(Path("site.gvf"), &problem), 1) << c.name;
		EXPECT_EQ(problem, c.problem) << c.name;
		EXPECT_EQ(record.units.length, c.length) << c.name;
		EXPECT_EQ(record.exaggeration, c.exaggeration) << c.name;
		ASSERT_EQ(record.maps.size(), 1u) << c.name;
		EXPECT_EQ(record.maps[0].view, 1) << c.name;
		EXPECT_STREQ(info.Project(), "P") << c.name;
		EXPECT_EQ(record.model_run, 1) << c.name;
		EXPECT_EQ(record.engines[0], 2) << c.name;
	}
}

TEST_F(ProjectFile, AFileThatCannotBeOpenedChangesNothing)
{
	PROJECT_FILE record = Record();
	// None of these values equals what Read falls back to for a short file, so a reset made before
	// the file is opened would be noticed.
	record.exaggeration = 3.0;
	record.model_run = 1;
	record.engines[2] = 2;
	record.maps = {{"m.map", 0, 1, -1}};
	EXPECT_EQ(record.Read(Path("missing.gvf")), 0);
	EXPECT_EQ(record.Read(""), 0);
	EXPECT_EQ(record.exaggeration, 3.0);
	EXPECT_EQ(record.model_run, 1);
	EXPECT_EQ(record.engines[2], 2);
	EXPECT_EQ(record.maps.size(), 1u);
	EXPECT_STREQ(info.Project(), "Site 4");
}

// Files that are no project files are not read at all, so that nothing is ever written over
// them with defaults.
TEST_F(ProjectFile, AFileThatIsNoProjectIsNotRead)
{
	// A number that is no known unit is merely reported in the test above, but a word in place of
	// a unit, or a file that ends within the unit lines, refuses the whole file. The bytes case
	// passes its length of 14 because it contains zeros, at which a plain C string would end.
	struct Case
	{
		const char *name;
		std::string text;
	} cases[] = {
		{"empty", ""},
		{"random bytes", std::string("\x7f\x45\x4c\x46\x02\x01\x00\x00\x9c\xff\n\x01\x02\n", 14)},
		{"another program's text", "# notes\nwell depth 30\nscreen 10\nend\nmore\n"},
		{"cut in the units", "0\n3\n0\n"},
		{"a word for a unit", "0\nthree\n0\n1\n1 -1 -1\n1.0\n"},
	};
	for (const Case &c : cases)
	{
		Write(Path("site.gvf"), c.text);
		PROJECT_FILE record = Record();
		// Must survive the refusal, as must the project name: Read may not store anything before
		// it has accepted the file.
		record.exaggeration = 3.0;
		std::string problem;
		EXPECT_EQ(record.Read(Path("site.gvf"), &problem), 0) << c.name;
		EXPECT_EQ(problem, "This is not a Gravelon project file") << c.name;
		EXPECT_EQ(record.exaggeration, 3.0) << c.name;
		EXPECT_STREQ(info.Project(), "Site 4") << c.name;
	}
}

TEST_F(ProjectFile, TakesTheProgramsValues)
{
	// The globals have to be set before the record is constructed, because that is when they are
	// copied.
	vertical_exaggeration = 4.0;
	kept_number = 6;
	engine_selections[1] = 3;
	PROJECT_FILE record;
	EXPECT_EQ(record.exaggeration, 4.0);
	EXPECT_EQ(record.kept, 6);
	EXPECT_EQ(record.engines[1], 3);
	EXPECT_EQ(record.info, &Project_Info());
	// Globals outlive the test, so they are set again for the tests that follow. The checks above
	// are EXPECT and not ASSERT, so a mismatch does not skip these lines.
	vertical_exaggeration = 1.0;
	kept_number = 5;
	engine_selections[1] = 1;
}

// A write that fails half way (here: the file size limit) leaves the old project file as it
// was and says so.
TEST_F(ProjectFile, AFailedWriteKeepsTheOldFile)
{
	Write(Path("site.gvf"), "old project\n");
	PROJECT_FILE record = Record();
	// Fifty names of 100 characters make over 5000 bytes, far beyond the limit of 100, so the
	// write breaks off with part of the text out.
	record.maps.assign(50, DXF_MAP_ENTRY{std::string(100, 'm'), 0, 1, -1});

	std::string error;
	int written = With_File_Size_Limit(100, [&] { return record.Write(Path("site.gvf"), &error); });

	EXPECT_EQ(written, 0);
	EXPECT_EQ(error, Path("site.gvf") + ": File too large; the file is kept as it was.");
	EXPECT_EQ(Read(Path("site.gvf")), "old project\n");
	// The new text goes to this temporary name first, and a failed save has to remove it.
	EXPECT_FALSE(fs::exists(Path("site.gvf.new~")));
}

TEST_F(ProjectFile, AFolderThatCannotTakeTheFileIsReported)
{
	PROJECT_FILE record = Record();
	std::string error;
	EXPECT_EQ(record.Write(Path("gone/site.gvf"), &error), 0);
	EXPECT_EQ(error, Path("gone/site.gvf") + ": No such file or directory.");
	EXPECT_EQ(record.Write("", &error), 0);
	EXPECT_EQ(error, "The project has no file name");
	// A companion that cannot be made fails the save too.
	fs::create_directories(Path("site.GCS"));
	// A folder now occupies the companion's name, so it cannot be emptied as a file, and the error
	// names the companion instead of the project file.
	EXPECT_EQ(record.Write(Path("site.gvf"), &error), 0);
	EXPECT_EQ(error, Path("site.GCS") + ": it is not a file");
}

TEST_F(ProjectFile, TheProjectFileKeepsItsPermissions)
{
	Write(Path("site.gvf"), "old");
	// Group write is included because a usual umask removes it from newly created files; it
	// survives only if the save carries the old permissions over.
	fs::permissions(Path("site.gvf"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
		fs::perms::group_write);
	PROJECT_FILE record = Record();
	ASSERT_EQ(record.Write(Path("site.gvf")), 1);
	EXPECT_EQ(fs::status(Path("site.gvf")).permissions(),
		fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write);
	EXPECT_EQ(Read(Path("site.gvf")), PLAIN_FILE);
}

TEST_F(ProjectFile, ALinkedProjectFileStaysALink)
{
	Write(Path("real.gvf"), "old");
	fs::create_symlink(Path("real.gvf"), Path("site.gvf"));
	PROJECT_FILE record = Record();
	ASSERT_EQ(record.Write(Path("site.gvf")), 1);
	// Renaming a new file onto the link itself would replace the link and leave real.gvf with its
	// old text.
	EXPECT_TRUE(fs::is_symlink(Path("site.gvf")));
	EXPECT_EQ(Read(Path("real.gvf")), PLAIN_FILE);
}

// Only the last dot of the file name starts the extension: "/p/site.v2.GVF" splits into
// "/p/site.v2" and ".GVF". A dot in a folder name does not count, and a path without an extension
// gets the companion's ending appended.
TEST(ProjectPaths, BaseExtensionAndCompanions)
{
	struct Case
	{
		std::string path, base, extension, companion;
	} cases[] = {
		{"/p/site.gvf", "/p/site", ".gvf", "/p/site.GCS"},
		{"/p/site.v2.GVF", "/p/site.v2", ".GVF", "/p/site.v2.GCS"},
		{"/p/my.folder/site", "/p/my.folder/site", "", "/p/my.folder/site.GCS"},
		{"site.", "site", ".", "site.GCS"},
		{"", "", "", ".GCS"},
	};
	for (const Case &c : cases)
	{
		EXPECT_EQ(Project_Base(c.path), c.base) << c.path;
		EXPECT_EQ(Project_Extension(c.path), c.extension) << c.path;
		EXPECT_EQ(Project_Companion(c.path, ".GCS"), c.companion) << c.path;
	}
}

} // namespace
