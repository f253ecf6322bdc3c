// The observation point import: lines of name, X, Y, Z, time and an optional value; points
// of the same name and place gather their observations, and a line that cannot be read
// stops the import with the lines before it kept.
#include "calibration/obs_imp.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "tests/core/tempfolder.h"

#include <gtest/gtest.h>

namespace
{

using Texts = std::vector<std::string>;

// Two columns and rows of 100, one layer 0..10.
class PointImport : public TempFolderTest
{
protected:
	MODEL_DOMAIN domain{2, 2, 1, 0.0, 0.0, 0.0, 100.0, 100.0, 10.0};
	OBSERVATION_LIST list{&domain, OBSERVATION_LIST::FLOW};
	INVALID_OBS_LIST invalid;

	OBS_IMPORT_RESULT Import(const std::string &text)
	{
		Write(Path("points.txt"), text);
		invalid.Clear();
		return Import_Observation_Points(Path("points.txt"), list, invalid);
	}
	// Each point as "name x y z: t=v ...".
	Texts Points()
	{
		Texts out;
		for (OBS_POINT *p = list.First(); p; p = list.Next())
		{
			std::string text = Gv_Format("%s %g %g %g:", p->name, p->x, p->y, p->z);
			for (OBSERVATION *o = p->observations.First(); o; o = p->observations.Next())
				text += Gv_Format(" %g=%g", o->time, o->value);
			out.push_back(text);
		}
		return out;
	}
};

} // namespace

TEST_F(PointImport, LinesGatherAtThePointOfTheirNameAndPlace)
{
	const std::string text = "MW1 10 20 5 1 7.5\n"
							 "  \t MW1\t10 20 5 2 7.25\r\n"
							 "\n"
							 "MW1 11 20 5 1 6\n"         // another place: another point of that name
							 "MW2 50 50 5 10\n"          // no value: 0
							 "A_VERY_LONG_POINT_NAME_INDEED 1 1 1 3 4\n";
	OBS_IMPORT_RESULT result = Import(text);
	EXPECT_EQ(result.opened, 1);
	EXPECT_EQ(result.error_line, 0);
	EXPECT_EQ(result.observations, 5);
	EXPECT_EQ(result.new_points, 4);
	const Texts points = {"MW1 10 20 5: 1=7.5 2=7.25", "MW1 11 20 5: 1=6", "MW2 50 50 5: 10=0",
		"A_VERY_LONG_POINT_NA 1 1 1: 3=4"};
	EXPECT_EQ(Points(), points);
	// The same file again changes nothing; a known time takes its new value.
	Import(text);
	EXPECT_EQ(Points(), points);
	Import("MW1 10 20 5 2 9\n");
	EXPECT_EQ(Points()[0], "MW1 10 20 5: 1=7.5 2=9");
	EXPECT_TRUE(invalid.Count() == 0);
}

TEST_F(PointImport, ALineThatCannotBeReadStopsTheImportThere)
{
	const struct
	{
		const char *bad;
		const char *error;
		const char *word; // the word named as no number; "" when one is missing
	} cases[] = {
		{"NAMEONLY\n", IMPORT_FORMAT_ERROR, ""},
		{"P 1 2 3\n", IMPORT_FORMAT_ERROR, ""},            // no time
		{"P 1 2 x 4 5\n", IMPORT_FORMAT_ERROR, "x"},        // a word for Z
		{"P 1 2 3 4 abc\n", IMPORT_FORMAT_ERROR, "abc"},    // a value that is no number is no 0
		{"P 1 2 3 4 5x\n", IMPORT_FORMAT_ERROR, "5x"},
		{"P 1 2 3 4 1x.2\n", IMPORT_FORMAT_ERROR, "1x.2"},  // not its leading digits
		{"P 1 2 3 1e999 5\n", IMPORT_FORMAT_ERROR, "1e999"}, // beyond a double
		{"P 1 2 3 4 1e999\n", IMPORT_FORMAT_ERROR, "1e999"},
		{"P 1 2 3 4 nan\n", IMPORT_FORMAT_ERROR, "nan"},
		{"P,1,2,3,4,5\n", IMPORT_NAME_ERROR, ""},          // the name would split the file's line
		{"P,Q 1 2 3 4 5\n", IMPORT_NAME_ERROR, ""},
	};
	for (const auto &c : cases)
	{
		list.Clear();
		OBS_IMPORT_RESULT result = Import(std::string("GOOD 1 1 1 0 3\n") + c.bad + "LATER 2 2 2 0 1\n");
		EXPECT_EQ(result.error_line, 2) << c.bad;
		EXPECT_EQ(result.error, c.error) << c.bad;
		EXPECT_EQ(result.word, c.word) << c.bad;
		EXPECT_EQ(Points(), (Texts{"GOOD 1 1 1: 0=3"})) << c.bad;
	}
	EXPECT_EQ(Import_Observation_Points(Path("missing.txt"), list, invalid).opened, 0);

	// The user is told the file, the line and the word.
	list.Clear();
	OBS_IMPORT_RESULT result = Import("GOOD 1 1 1 0 3\nP 1 2 3 4 1x.2\n");
	EXPECT_EQ(Import_Error_Text(result, Path("points.txt")),
		std::string(IMPORT_FORMAT_ERROR) + " Line 2 of " + Path("points.txt") +
			" holds \"1x.2\", which is not a number. The lines before it were imported.");
	result = Import("P 1 2 3\n");
	EXPECT_EQ(Import_Error_Text(result, Path("points.txt")),
		std::string(IMPORT_FORMAT_ERROR) + " Line 1 of " + Path("points.txt") +
			" holds no name, X, Y, Z and time. The lines before it were imported.");
	EXPECT_EQ(Import_Error_Text(Import("GOOD 1 1 1 0 3\n"), Path("points.txt")), "");
	// A time the observation windows refuse stops it there too, named with its range.
	list.Clear();
	result = Import("GOOD 1 1 1 0 3\nP 1 2 3 -1e-3 4\nLATER 2 2 2 0 1\n");
	EXPECT_EQ(Points(), (Texts{"GOOD 1 1 1: 0=3"}));
	EXPECT_EQ(Import_Error_Text(result, Path("points.txt")),
		"\"-1e-3\" is out of range: an observation time is 0 or more (time). Line 2 of " + Path("points.txt") +
			" is where the import stopped. The lines before it were imported.");
}

TEST_F(PointImport, NewPointsOutsideTheModelAreListedAndStillTaken)
{
	Import("IN 50 50 5 1 2\nEAST 250 50 5 1 2\nHIGH 50 50 15 1 2\n");
	EXPECT_EQ(list.Count(), 3);
	ASSERT_EQ(invalid.Count(), 2);
	EXPECT_EQ(invalid.First()->name, "EAST");
	EXPECT_EQ(invalid.First()->Error_Lines(), (Texts{"Above X domain max (200.00)"}));
	EXPECT_EQ(invalid.Next()->Error_Lines(), (Texts{"Above Z domain max (10.00)"}));
	EXPECT_EQ(list.Get(2)->location_errors, OBS_ABOVE_X_MAX);
}

// Names longer than the observation file's 20 bytes are kept cut between characters, and
// the import says so in one line: the first such name, and how many when more than one.
TEST_F(PointImport, NamesLongerThanTheirFieldAreCutBetweenCharactersAndToldInOneLine)
{
	const std::string LONG = "Brunnen-M\xC3\xBC\xC3\x9Fig1234\xC3\x96lweg", KEPT = "Brunnen-M\xC3\xBC\xC3\x9Fig1234";
	// Names that fit, to their last byte, are not told.
	OBS_IMPORT_RESULT result = Import("M\xC3\xBC\xC3\x9Fig-Ost-12345678 1 1 1 3 4\nMW1 10 20 5 1 7.5\n");
	EXPECT_EQ(result.shortened, 0);
	EXPECT_EQ(Import_Shortened_Text(result), "");

	list.Clear();
	result = Import(LONG + " 1 1 1 3 4\n" + LONG + " 1 1 1 4 5\n");
	EXPECT_EQ(result.new_points, 1);
	EXPECT_EQ(result.shortened, 1);
	EXPECT_EQ(Points(), Texts{KEPT + " 1 1 1: 3=4 4=5"});
	EXPECT_EQ(Import_Shortened_Text(result),
		"Observation name \"" + LONG + "\" is longer than 20 bytes; it is kept as \"" + KEPT + "\".");

	list.Clear();
	result = Import(LONG + " 1 1 1 3 4\nA_VERY_LONG_POINT_NAME 2 2 2 3 4\n\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"
						   "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC 3 3 3 3 4\n");
	EXPECT_EQ(result.shortened, 3);
	EXPECT_EQ(Points(), (Texts{KEPT + " 1 1 1: 3=4", "A_VERY_LONG_POINT_NA 2 2 2: 3=4",
							   "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC 3 3 3: 3=4"}));
	EXPECT_EQ(Import_Shortened_Text(result), "3 observation names are longer than 20 bytes and are kept cut to that; the "
											 "first, \"" + LONG + "\", is kept as \"" + KEPT + "\".");
}
