/*
 * Checks a project record of four text lines, of which the first stays empty and the others hold
 * project, description and modeller. Text enters through the setters or is read from a file, and
 * both ways keep at most 79 bytes a line without splitting a UTF-8 character. The tests look at
 * the result through the getters and through the text written back. All but the last use a record
 * of their own; the last uses the one the program shares.
 */
#include "core/projinfo.h"

#include "../core/textfile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Repeated(const std::string &text, int count)
{
	std::string out;
	for (int i = 0; i < count; ++i)
		out += text;
	return out;
}

TEST(ProjectInfo, StartsEmptyWithTitleBlockOnAndToday)
{
	PROJECT_INFO info;
	for (int i = 0; i < PROJECT_INFO_LINES; ++i)
		EXPECT_STREQ(info.Line(i), "");
	EXPECT_EQ(info.title_block, 1);
	EXPECT_EQ(info.colour_legend, 0);
	EXPECT_TRUE(info.date.ok());
	// An empty record still writes its four line ends, so a reader that counts lines stays in
	// step.
	EXPECT_EQ(Written([&](FILE *f) { info.Write_Project_Info(f); }), "\n\n\n\n");
}

TEST(ProjectInfo, WritesFourLinesTheFirstEmpty)
{
	PROJECT_INFO info;
	info.Set_Project("Site 4");
	info.Set_Description("Pumping test, June");
	info.Set_Modeller("R. Hale");
	EXPECT_EQ(Written([&](FILE *f) { info.Write_Project_Info(f); }), "\nSite 4\nPumping test, June\nR. Hale\n");
}

TEST(ProjectInfo, ReadsLinesWhateverTheirLength)
{
	struct Case
	{
		// What must still be unread in the file after the four lines are taken.
		std::string text, project, description, modeller, rest;
	} cases[] = {
		{"ignored\nA\nB\nC\n--\n", "A", "B", "C", "--\n"},
		// A long project line keeps 79 characters; the next line is still the description.
		{"\n" + std::string(200, 'p') + "\nB\nC\nrest\n", std::string(79, 'p'), "B", "C", "rest\n"},
		{"\n" + std::string(300, 'p') + "\n" + std::string(80, 'd') + "\nC\n", std::string(79, 'p'), std::string(79, 'd'), "C", ""},
		{"\r\nA\r\nB\r\nC\r\nrest", "A", "B", "C", "rest"},
		// 79 bytes hold 39 two-byte characters: the fortieth is left out whole.
		{"\n" + Repeated("\xC3\xA4", 45) + "\nB\nC\n", Repeated("\xC3\xA4", 39), "B", "C", ""},
		// The file ends early: the missing lines are empty.
		{"\nA\n", "A", "", "", ""},
		{"", "", "", "", ""},
	};
	for (const Case &c : cases)
	{
		PROJECT_INFO info;
		// Old values go in first, so a line missing from the file must clear its field, not leave
		// it alone.
		info.Set_Project("old");
		info.Set_Description("old");
		info.Set_Modeller("old");
		FILE_PTR file = Text_File(c.text);
		info.Read_Project_Info(file.get());
		EXPECT_EQ(info.Project(), c.project) << c.text;
		EXPECT_EQ(info.Description(), c.description) << c.text;
		EXPECT_EQ(info.Modeller(), c.modeller) << c.text;
		EXPECT_STREQ(info.Line(0), "");
		// Shows that an overlong line is consumed to its end and nothing past the fourth line is.
		EXPECT_EQ(Rest_Of(file.get()), c.rest) << c.text;
	}
}

TEST(ProjectInfo, SettersKeepOneLineOf79Characters)
{
	PROJECT_INFO info;
	info.Set_Project(std::string(100, 'x').c_str());
	info.Set_Description("two\nlines");
	info.Set_Modeller(nullptr);
	EXPECT_EQ(info.Project(), std::string(79, 'x'));
	EXPECT_STREQ(info.Description(), "two");
	EXPECT_STREQ(info.Modeller(), "");
	EXPECT_EQ(Written([&](FILE *f) { info.Write_Project_Info(f); }), "\n" + std::string(79, 'x') + "\ntwo\n\n");
	// A character that would end past the 79th byte is left out whole, never cut.
	info.Set_Project((std::string(77, 'x') + "\xE2\x82\xAC").c_str());
	// 77 bytes and the three of the euro sign make 80, one too many, so only the 77 remain.
	EXPECT_EQ(info.Project(), std::string(77, 'x'));
	info.Set_Description((std::string(78, 'x') + "\xC3\xA4").c_str());
	EXPECT_EQ(info.Description(), std::string(78, 'x'));
}

TEST(ProjectInfo, TheProgramsRecordIsOne)
{
	Project_Info().Set_Project("shared");
	FILE_PTR file = Text_File("\nP\nD\nM\n");
	Read_Project_Info(file.get());
	EXPECT_EQ(&Project_Info(), &Project_Info());
	EXPECT_EQ(Written([](FILE *f) { Write_Project_Info(f); }), "\nP\nD\nM\n");
	// The shared record outlives this test; without clearing, later tests in the same process
	// would find P, D and M in it.
	Project_Info().Clear();
}

} // namespace
