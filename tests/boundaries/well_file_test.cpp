// The well file: exact lines written, what a read makes of them, and the files a read refuses
// whole, leaving the wells as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "core/cube_def.h"
#include "core/utf8.h"
#include "wellfix.h"

namespace
{
// Three columns and rows of 100, two layers of 10: the grid stands from 0 to 20.
class WellFile : public ::testing::Test
{
protected:
	// The grid covers x and y from 0 to 300, so a well at (100, 200) is inside and one at x = -50
	// is not. The domain is declared before the overlay that points to it, so the overlay is
	// destroyed first.
	MODEL_DOMAIN domain{3, 3, 2, 0.0, 0.0, 0.0, 100.0, 100.0, 10.0};
	WELL_OVERLAY overlay;
	void SetUp() override { overlay.Set_Domain(&domain); }

	// Joins the wells in list order as "name,observation name;", so a well W1 without an
	// observation name gives "W1,;" and an empty overlay gives an empty string.
	std::string Names()
	{
		std::string names;
		for (WELL *w = overlay.First_Well(); w; w = overlay.Next_Well())
			names += std::string(w->name) + "," + w->obs_name + ";";
		return names;
	}
};

// Line by line: well count, active flag, name line, x, y, bottom, top with radius, screen count,
// period count. Both counts are 0, so nothing follows them.
const char *const W1_BARE = "1\n1\nW1,\n100\n200\n0\n20 0\n0\n0\n";
// The same well with one screen (bottom 5, top 15) and one period (0 to 100 at rate -500). A
// list's values stand one to a line, directly after its count.
const char *const W1_FULL = "1\n1\nW1,\n100\n200\n0\n20 0\n"
                            "1\n5\n15\n1\n0\n100\n-500\n";
} // namespace

TEST_F(WellFile, WritesEveryValueOnItsLine)
{
	EXPECT_EQ(Written(overlay), "0\n");
	overlay.Add_Well(Make_Well("W1", 100, 200));
	EXPECT_EQ(Written(overlay), W1_BARE);
	// The overlay hands out the stored well itself, so a screen and a period added through this
	// pointer show up in the next text written.
	WELL *w1 = overlay.First_Well();
	w1->screens.Add(new WELL_SCREEN{5, 15});
	w1->schedule.Add(new PUMPING_PERIOD(0, 100, -500));
	EXPECT_EQ(Written(overlay), W1_FULL);

	WELL *w2 = Make_Well("Second well", 250.5, 50, {{2, 3}, {12.25, 30}}, {{0, 10, -1.5}, {10, 20, 0}});
	w2->active = 0;
	w2->Set_Obs_Name("OBS 2");
	w2->radius = 0.125;
	overlay.Add_Well(w2);
	// W1_FULL + 1 skips the leading "1", so the "2" put in front becomes the well count and the
	// first well's lines are reused unchanged. The second screen was given as 12.25 to 30 but is
	// written as 12.25 to 20, because the grid's top is 20.
	EXPECT_EQ(Written(overlay), std::string("2") + (W1_FULL + 1) +
	                                "0\nSecond well,OBS 2\n250.5\n50\n0\n20 0.125\n"
	                                "2\n2\n3\n12.25\n20\n"
	                                "2\n0\n10\n-1.5\n10\n20\n0\n");
}

TEST_F(WellFile, ReadsBackWhatWasWritten)
{
	overlay.Add_Well(Make_Well("W1", 100, 200, {{5, 15}}, {{0, 100, -500}}));
	WELL *w2 = Make_Well("W2", 250.5, 50, {{2, 3}}, {});
	w2->active = 0;
	w2->Set_Obs_Name("OBS 2");
	w2->radius = 0.125;
	overlay.Add_Well(w2);
	std::string text = Written(overlay);

	WELL_OVERLAY again;
	again.Set_Domain(&domain);
	// A well that the text does not hold, there to show that a read replaces the wells and does
	// not add to them.
	again.Add_Well(Make_Well("GONE", 1, 1));
	ASSERT_EQ(Read_Text(again, text), 1) << again.Error_Text();
	EXPECT_EQ(again.Count(), 2);
	EXPECT_EQ(again.Find_Well("GONE"), nullptr);
	// Writing the wells again compares every value in the file at once, screens and periods
	// included; the checks below look at W2's fields directly.
	EXPECT_EQ(Written(again), text);
	WELL *read = again.Find_Well("W2");
	ASSERT_NE(read, nullptr);
	EXPECT_STREQ(read->obs_name, "OBS 2");
	EXPECT_EQ(read->active, 0);
	EXPECT_EQ(read->radius, 0.125);
}

TEST_F(WellFile, AReadWellStandsOnTheGrid)
{
	// The file's bottom and top give way to the grid's, and the screens are clipped to it; a
	// screen given top first is turned round.
	std::string text = "2\n1\nIN,\n150\n150\n3\n99 0.5\n3\n40\n5\n25\n30\n-3\n-1\n0\n"
	                   "1\nOUT,\n-50\n150\n3\n99\n1\n5\n40\n0\n";
	ASSERT_EQ(Read_Text(overlay, text), 1) << overlay.Error_Text();
	WELL *in = overlay.Find_Well("IN");
	EXPECT_EQ(in->bottom, 0.0);
	EXPECT_EQ(in->top, 20.0);
	EXPECT_EQ(in->radius, 0.5);
	// Three screens go in and one is left: 40 to 5 is turned to 5 to 40 and clipped to 5 to 20,
	// while 25 to 30 lies above the grid and -3 to -1 below it, so both are dropped.
	EXPECT_EQ(Screens(*in), (std::vector<std::string>{"5-20"}));
	// Outside the grid nothing is known of the ground: the file's values stay.
	WELL *out = overlay.Find_Well("OUT");
	// At x = -50 the well is off the grid, so bottom 3 and top 99 stay as read, and the screen 5
	// to 40 below is not clipped at 20.
	EXPECT_EQ(out->bottom, 3.0);
	EXPECT_EQ(out->top, 99.0);
	EXPECT_EQ(out->radius, 0.0); // a top line without a radius
	EXPECT_EQ(Screens(*out), (std::vector<std::string>{"5-40"}));
}

TEST_F(WellFile, NameLinesAndLineEndings)
{
	// Empty pieces between commas are skipped and a third name is ignored, so ",,W 1,,OBS,extra"
	// gives "W 1" and "OBS". Both names are cut at 20 bytes: the 26 letters end at T.
	struct CASE
	{
		const char *line;
		const char *names;
	} cases[] = {
		{"W1,", "W1,;"},
		{"W1,OBS", "W1,OBS;"},
		{",,W 1,,OBS,extra", "W 1,OBS;"},
		{",", ",;"},
		{"ABCDEFGHIJKLMNOPQRSTUVWXYZ,OBSERVATION-POINT-NUMBER-1", "ABCDEFGHIJKLMNOPQRST,OBSERVATION-POINT-NU;"},
		{"W1,\r", "W1,;"},
	};
	for (const CASE &c : cases)
	{
		// The count line ends in \r\n in every case, so a carriage return has to be accepted
		// before a number's line end as well as after a name.
		std::string text = std::string("1\r\n1\n") + c.line + "\n1\n1\n0\n20\n0\n0\n";
		ASSERT_EQ(Read_Text(overlay, text), 1) << c.line << ": " << overlay.Error_Text();
		EXPECT_EQ(Names(), c.names) << c.line;
	}
}

TEST_F(WellFile, CountsOfNoneReadNoWells)
{
	overlay.Add_Well(Make_Well("OLD", 1, 1));
	// A negative count reads as no wells and is not an error, and blank lines after the last well
	// do not count as further wells.
	for (const char *text : {"0\n", "-3\n", "0\n\n  \n"})
	{
		ASSERT_EQ(Read_Text(overlay, text), 1) << text;
		EXPECT_EQ(overlay.Count(), 0);
	}
}

TEST_F(WellFile, ADamagedFileIsRefusedWhole)
{
	// One complete well without the count line, so a case can put a right, wrong or unreadable
	// count in front of it.
	const std::string well = "1\nW1,\n100\n200\n0\n20 0\n1\n5\n15\n1\n0\n100\n-500\n";
	struct CASE
	{
		std::string text;
		const char *error;
	} cases[] = {
		{"", "the file is empty: its well count is missing."},
		{"wells\n" + well, "line 1, its well count line \"wells\", is not a number."},
		{"2\n" + well, "well 2 of 2: the file ends before its active flag."},
		{"1\n1\n", "well 1 of 1: the file ends before its name line."},
		{"1\n1\nW1,\n100\n", "well 1 of 1: the file ends before its y."},
		{"1\n1\nW1,\nabc\n200\n0\n20 0\n0\n0\n", "well 1 of 1: line 4, its x line \"abc\", is not a number."},
		// A number is read whole: letters in it make it none, not its leading digits.
		{"1\n1\nW1,\n1x.2\n200\n0\n20 0\n0\n0\n", "well 1 of 1: line 4, its x line \"1x.2\", is not a number."},
		{"1x\n" + well, "line 1, its well count line \"1x\", is not a number."},
		{"1\n1\nW1,\n100\n200\n0\n20 0\n0\n2x\n", "well 1 of 1: line 9, its period count line \"2x\", is not a number."},
		{"1\n1\nW1,\n100\n200\n0\n20 0.1y\n0\n0\n", "well 1 of 1: line 7, its top and radius line \"20 0.1y\", is not a number."},
		{"1\n1\nW1,\n100\n200\nnan\n20 0\n0\n0\n", "well 1 of 1: line 6, its bottom line \"nan\", is not a number."},
		{"1\n1\nW1,\n100\n200\n0\n\n0\n0\n", "well 1 of 1: line 7, its top and radius line \"\", is not a number."},
		{"1\n1\nW1,\n100\n200\n0\n20 wide\n0\n0\n", "well 1 of 1: line 7, its top and radius line \"20 wide\", is not a number."},
		{"1\nyes\nW1,\n", "well 1 of 1: line 2, its active flag line \"yes\", is not a number."},
		{"1\n1\nW1,\n100\n200\n0\n20 0\n2\n5\n15\n", "well 1 of 1: the file ends before its screen 2 bottom."},
		{"1\n1\nW1,\n100\n200\n0\n20 0\n1\n5\n15\n1\n0\n100\n", "well 1 of 1: the file ends before its period 1 rate."},
		{"1\n1\nW1,\n100\n200\n0\n20 0\n0\nnone\n", "well 1 of 1: line 9, its period count line \"none\", is not a number."},
		{"1\n" + well + "1\nW2,\n", "it holds more than the 1 well its count names."},
		{"0\n" + well, "it holds more than the 0 wells its count names."},
	};
	overlay.Add_Well(Make_Well("OLD", 150, 150, {{1, 2}}));
	// The same overlay goes through all the cases without being refilled, so a read that changed
	// anything before failing would show against this text.
	const std::string before = Written(overlay);
	for (const CASE &c : cases)
	{
		EXPECT_EQ(Read_Text(overlay, c.text), 0) << c.text;
		EXPECT_EQ(overlay.Error_Text(), c.error) << c.text;
		EXPECT_EQ(Written(overlay), before) << c.text;
	}
}

TEST_F(WellFile, SavesAndLoadsTheProjectFile)
{
	// The process id in the folder's name keeps test runs going on at the same time out of each
	// other's files.
	std::filesystem::path folder = std::filesystem::temp_directory_path() / ("gv_wells_file_" + std::to_string(getpid()));
	std::filesystem::create_directories(folder);
	std::string path = (folder / "site.gvw").string();
	// A file left by an earlier run with the same process id would spoil the missing file case
	// below.
	std::filesystem::remove(path);

	// No file: no wells.
	overlay.Add_Well(Make_Well("OLD", 150, 150));
	// A missing file is a successful load of no wells, so OLD goes; a damaged file further down
	// fails and takes nothing away.
	EXPECT_EQ(overlay.Load_File(path.c_str()), 1);
	EXPECT_EQ(overlay.Count(), 0);

	overlay.Add_Well(Make_Well("W1", 100, 200, {{5, 15}}, {{0, 100, -500}}));
	ASSERT_EQ(overlay.Save_File(path.c_str()), 1) << overlay.Error_Text();
	// Reads the file's bytes without the overlay, so a mistake shared by saving and loading could
	// not hide here.
	std::ifstream in(path);
	std::stringstream saved;
	saved << in.rdbuf();
	EXPECT_EQ(saved.str(), W1_FULL);

	WELL_OVERLAY again;
	again.Set_Domain(&domain);
	ASSERT_EQ(again.Load_File(path.c_str()), 1) << again.Error_Text();
	EXPECT_EQ(Written(again), W1_FULL);

	// A damaged file is named and the wells stay.
	std::ofstream(path) << "3\n1\nW1,\n";
	// The unnamed stream above is closed at the end of its statement, so the short text is on disk
	// before this load.
	EXPECT_EQ(again.Load_File(path.c_str()), 0);
	EXPECT_EQ(again.Error_Text(), "The well file " + path + " cannot be read: well 1 of 3: the file ends before its x.");
	EXPECT_EQ(again.Count(), 1);

	// The folder "missing" is never created, so opening the file for writing fails and the
	// system's own reason ends the message.
	std::string nowhere = (folder / "missing" / "site.gvw").string();
	EXPECT_EQ(again.Save_File(nowhere.c_str()), 0);
	EXPECT_EQ(again.Error_Text(), "The well file " + nowhere + " cannot be written: No such file or directory.");
	std::filesystem::remove_all(folder);
}

// A name longer than the file's 20 bytes is kept and written as whole characters: no byte of
// a character the field cannot hold reaches the file, and what is read back is what was kept.
TEST_F(WellFile, ANameLongerThanItsFieldIsWrittenAsWholeCharacters)
{
	struct
	{
		// In the first name the bytes up to "1234" number 19, and the next character needs bytes
		// 20 and 21, so it is left out whole. The second name fills exactly 20 bytes and loses
		// just its last two digits.
		const char *name, *kept;
	} cases[] = {
		{"Brunnen M\xC3\xBC\xC3\x9Fig1234\xC3\x96lweg", "Brunnen M\xC3\xBC\xC3\x9Fig1234"}, // 2 bytes at 20
		{"Po\xC3\xA7o \xE2\x82\xAC 123456789012", "Po\xC3\xA7o \xE2\x82\xAC 1234567890"},    // cut after a digit
		{"1234567890123456789\xE2\x82\xAC", "1234567890123456789"},                 // 3 bytes at 20
		{"12345678901234567\xF0\x9F\x92\xA7", "12345678901234567"},                 // 4 bytes at 18
	};
	for (const auto &c : cases)
	{
		overlay.Clear_Wells();
		WELL *well = Make_Well(c.name, 100, 200);
		// Both names get the same text, so the one expected value checks the cut in both fields.
		well->Set_Obs_Name(c.name);
		overlay.Add_Well(well);
		std::string text = Written(overlay);
		EXPECT_EQ(text, std::string("1\n1\n") + c.kept + "," + c.kept + "\n100\n200\n0\n20 0\n0\n0\n") << c.name;
		// The text must come through the UTF-8 check unchanged; half a character at a cut would
		// make the two differ.
		EXPECT_EQ(Gv_Valid_UTF8(text), text) << c.name;
		WELL_OVERLAY again;
		again.Set_Domain(&domain);
		ASSERT_EQ(Read_Text(again, text), 1) << again.Error_Text();
		ASSERT_NE(again.First_Well(), nullptr);
		EXPECT_STREQ(again.First_Well()->name, c.kept);
		EXPECT_STREQ(again.First_Well()->obs_name, c.kept);
		EXPECT_EQ(Written(again), text);
	}
}
