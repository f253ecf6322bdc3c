// The seven LEVANTO readers: the rules they share (blank-separated tokens, each value its
// whole token, empty lines, surplus values, counted blocks, property tables), each file's
// layout, and the faults that name their line, file, what was found and the field.
#include "import/lv_read.h"

#include "importtest.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

class LevantoReaders : public ImportTest
{
protected:
	// Runs the reader on the text; "" on success, else the machine's text.
	template <class READER, class... MORE> std::string Run(std::unique_ptr<READER> &reader, const std::string &text,
		MORE... more)
	{
		reader = std::make_unique<READER>(Write("set.dat", text).c_str(), more...);
		return reader->Run() ? "" : reader->Get_Error_Message();
	}
	std::unique_ptr<FMS_QZ_GRD> grid;
	std::unique_ptr<FSM_QZ_PRP> prp;
	std::unique_ptr<FSM_QZ_BDY> bdy;
	std::unique_ptr<FSM_QZ_THK> thk;
	std::unique_ptr<FSM_QZ_QAR_UCF> ucf;
	std::unique_ptr<FSM_QZ_QAR_LEAKY> leaky;
};

TEST_F(LevantoReaders, GridFileGivesItsLocationsWellsAndUnits)
{
	ASSERT_EQ(Run(grid, "3 2 2 1\n100.0 0 200.0 0\n0\n10\n\n30\n0 comment\n5.5\n"
	                    "12.5 7.5 -250.0 North well\n1 2 3e2 W2 \n"),
	          "");
	EXPECT_EQ(grid->Nx(), 3);
	EXPECT_EQ(grid->Ny(), 2);
	EXPECT_EQ(grid->Nw(), 2);
	EXPECT_EQ(grid->Unit_System(), 1);
	EXPECT_EQ(grid->Xmin(), 100.0);
	EXPECT_EQ(grid->Ymin(), 200.0);
	EXPECT_EQ(std::vector<double>(grid->Xlocs(), grid->Xlocs() + 3), (std::vector<double>{0, 10, 30}));
	EXPECT_EQ(std::vector<double>(grid->Ylocs(), grid->Ylocs() + 2), (std::vector<double>{0, 5.5}));
	ASSERT_EQ(grid->Well_List().size(), 2u);
	const QZ_WELL &first = grid->Well_List()[0];
	EXPECT_EQ(first.x, 12.5);
	EXPECT_EQ(first.y, 7.5);
	EXPECT_EQ(first.rate, -250.0);
	EXPECT_EQ(first.name, "North well");
	EXPECT_EQ(first.line, 9);
	EXPECT_EQ(grid->Well_List()[1].name, "W2");
	EXPECT_EQ(grid->Well_List()[1].rate, 300.0);
}

TEST_F(LevantoReaders, WellNamesAreElevenCharactersAfterTheRateTrimmed)
{
	struct CASE
	{
		const char *line;
		const char *name;
	} cases[] = {
		{"1 2 3 ABCDEFGHIJKLM\n", "ABCDEFGHIJK"},
		{"1 2 3  two blanks\n", "two blanks"},
		{"1 2 3 A B  \n", "A B"},
		// Eleven bytes: a character that would end past them is left out whole.
		{"1 2 3 Brunnen-XY\xC3\xBChle\n", "Brunnen-XY"},
		{"1 2 3 Brunnen-\xC3\x96l\n", "Brunnen-\xC3\x96l"},
	};
	for (const CASE &c : cases)
	{
		ASSERT_EQ(Run(grid, std::string("2 2 1 0\n0 0 0 0\n0\n1\n0\n1\n") + c.line), "") << c.line;
		ASSERT_EQ(grid->Well_List().size(), 1u);
		EXPECT_EQ(grid->Well_List()[0].name, c.name) << c.line;
	}
}

TEST_F(LevantoReaders, AGridOfMoreNodesThanTheReaderHoldsIsRefused)
{
	EXPECT_EQ(Run(grid, "161 2 0 0\n0 0 0 0\n"), "Line 1 of set.dat: the grid has 161 x-locations and 2 y-locations; "
	                                             "a LEVANTO grid has at most 160 of each (Nx, Ny)");
	EXPECT_EQ(Run(grid, "0 2 0 0\n0 0 0 0\n7\n8\n"), "");
	EXPECT_EQ(grid->Ylocs()[1], 8.0);
}

// Each fault of a value names its line, the file, what was found and the field: a token
// that is not a number, a line that ends before its record, a file that ends early.
TEST_F(LevantoReaders, EveryFaultOfAValueNamesLineFileTokenAndField)
{
	struct CASE
	{
		const char *text;
		const char *error;
	} grid_cases[] = {
		{"2 2 1 0\n0 0 0 0\n0\n1x0\n0\n1\n1 1 1 W\n", "Line 4 of set.dat: \"1x0\" is not a number (x-location)"},
		{"2 2 1 0\n0 0 0 0\n0\n1\n0\n1\n1 2x.1 1 W\n", "Line 7 of set.dat: \"2x.1\" is not a number (well y)"},
		{"2 2 1 0\n0 0 0 0\n0\n1\n0\n1\n1 1 1.2.3 W\n", "Line 7 of set.dat: \"1.2.3\" is not a number (well rate)"},
		{"2 2 1 0\n0 0 0 0\n0\n1\n0\n1\n1 1 1 \n", "Line 7 of set.dat: \"1 1 1 \" ends before this value (well name)"},
		{"2 2 1 0\n0 0 0 0\n0\n1\n0\n1\n1 1 1\n", "Line 7 of set.dat: \"1 1 1\" ends before this value (well name)"},
		{"2 2.5 1 0\n", "Line 1 of set.dat: \"2.5\" is not a whole number (Ny)"},
		{"2 2 abc 0\n", "Line 1 of set.dat: \"abc\" is not a number (Nw)"},
		{"2 2 1 99999999999\n", "Line 1 of set.dat: \"99999999999\" is too large a number (unit system)"},
		{"2 2 1 0\n0 0 1e999 0\n", "Line 2 of set.dat: \"1e999\" is too large a number (Ymin)"},
		{"10\t20 30 4\n", "Line 1 of set.dat: \"10\\t20\" is not a number (Nx)"},
		{"2 2 1 0\n0 0 0 0\n0\n1\n0\n1\n", "set.dat ends after line 6, before this value (well x)"},
		{"2 2 0 0\n0 0 0 0\n0\n\n", "set.dat ends after line 4, before this value (x-location)"},
		{"", "set.dat is empty: it ends before this value (Nx)"},
		{"2 2 0 0\n0 0 nan 0\n", "Line 2 of set.dat: \"nan\" is not a number (Ymin)"},
		{"2 2 0 0\n0 0 0 .\n", "Line 2 of set.dat: \".\" is not a number (fourth value of line 2)"},
		{"2 2 0 0\n0 0 0 1e\n", "Line 2 of set.dat: \"1e\" is not a number (fourth value of line 2)"},
	};
	for (const CASE &c : grid_cases)
		EXPECT_EQ(Run(grid, c.text), c.error) << c.text;

	EXPECT_EQ(Run(bdy, "0 0\n1 0 0\n1550 50\n"), "Line 3 of set.dat: \"1550 50\" ends before this value (head)");
	EXPECT_EQ(Run(bdy, "0 0\n0 0 2\n1 2 3 4 5 6\n"), "set.dat ends after line 3, before this value (x)");
	EXPECT_EQ(Run(bdy, "1 0\n"), "set.dat ends after line 1, before this value (x1)");
	EXPECT_EQ(Run(bdy, "0 0\n"), "set.dat ends after line 1, before this value (NCH)");
	EXPECT_EQ(Run(thk, "0 0 0 0\n0\n20\n3\n5\n"), "set.dat ends after line 5, before this value (thickness)");
	EXPECT_EQ(Run(prp, "0 0\n1x0.0 0 0.3\n1\n"), "Line 2 of set.dat: \"1x0.0\" is not a number (Kx)");
	std::unique_ptr<FSM_QZ_QAR_UCF> qar;
	EXPECT_EQ(Run(qar, "0 0 0 0\n1 2\n"), "set.dat ends after line 2, before this value (N)");
	EXPECT_EQ(Run(qar, "0 0 0 0\n0.001\n1\n"), "Line 2 of set.dat: \"0.001\" ends before this value (evapotranspiration)");
	EXPECT_EQ(Run(leaky, "0 0 0 0\n0.001 O.5\n1\n"), "Line 2 of set.dat: \"O.5\" is not a number (leakance)");
	std::unique_ptr<FSM_QZ_PAR> par;
	// Two wells need two rings.
	EXPECT_EQ(Run(par, "0 0 0\n3 10\n", 2), "set.dat ends after line 2, before this value (particle count)");
	EXPECT_EQ(Run(par, "1 0 0\n5\n", 0), "Line 2 of set.dat: \"5\" ends before this value (y)");
	std::unique_ptr<FMS_QZ_OBS> obs;
	EXPECT_EQ(Run(obs, "1 0\n"), "set.dat ends after line 1, before this value (name)");
	EXPECT_EQ(Run(obs, "1 0\n   \n1 2 3\n"), "Line 2 of set.dat: \"   \" ends before this value (name)");
	EXPECT_EQ(Run(obs, "2 0\nA\n1 2 3\nB\n7 8\n"), "Line 5 of set.dat: \"7 8\" ends before this value (head)");
}

// Each value the import takes is taken in the range the program's windows take it in: a value
// outside it fails the run with its line, the file, the token, the range and the field, and so
// does a location of a grid axis that does not lie beyond the one before it (where a location
// is missing, the next axis's first location breaks the order).
TEST_F(LevantoReaders, ValuesOutOfTheirRangeAreRefusedWithLineAndField)
{
	struct CASE
	{
		const char *reader;
		const char *text;
		const char *error;
	} cases[] = {
		{"PRP", "0 0\n10.0 0.0 -0.25\n1\n",
		 "Line 2 of set.dat: \"-0.25\" is out of range: a specific yield or porosity is greater than 0 and less than 1 "
		 "(porosity)"},
		{"PRP", "0 0\n10.0 0.0 0.25\n2\n5 0 1\n",
		 "Line 4 of set.dat: \"1\" is out of range: a specific yield or porosity is greater than 0 and less than 1 "
		 "(porosity)"},
		{"PRP", "0 0\n-1e-3 0.0 0.25\n1\n", "Line 2 of set.dat: \"-1e-3\" is out of range: a conductivity is 0 to "
		                                   "1e+25 (Kx)"},
		{"PRP", "0 0\n10 0 .2\n2\n2e25 0 .2\n", "Line 4 of set.dat: \"2e25\" is out of range: a conductivity is 0 to "
		                                        "1e+25 (Kx)"},
		{"BDY", "0 0\n1 0 0\n5 5 -2e7 1\n", "Line 3 of set.dat: \"-2e7\" is out of range: a head, stage or elevation "
		                                   "is -1e+7 to 1e+7 (head)"},
		{"BDY", "0 0\n1 0 0\n5 5 20 -3\n", "Line 3 of set.dat: \"-3\" is out of range: a condition code is 0 to 32000 "
		                                  "(code)"},
		{"BDY", "0 0\n0 0 1\n5 5 20 10 -500 1\n", "Line 3 of set.dat: \"-500\" is out of range: a conductance is 0 to "
		                                         "1e35 (conductance)"},
		{"BDY", "0 0\n0 0 1\n5 5 20 1.5e7 500 1\n", "Line 3 of set.dat: \"1.5e7\" is out of range: a head, stage or "
		                                           "elevation is -1e+7 to 1e+7 (bottom)"},
		{"BDY", "0 0\n0 0 1\n5 5 20 10 500 40000\n", "Line 3 of set.dat: \"40000\" is out of range: a condition code "
		                                            "is 0 to 32000 (code)"},
		{"THK", "0 0 0 0\n0\n-20\n1\n", "Line 3 of set.dat: \"-20\" is out of range: a layer thickness is 0.001 to "
		                                "1.0e+15 (default thickness)"},
		{"THK", "0 0 0 0\n0\n20\n2\n0\n", "Line 5 of set.dat: \"0\" is out of range: a layer thickness is 0.001 to "
		                                   "1.0e+15 (thickness)"},
		{"THK", "0 1 0 0\n0\n-20\n2\n2e7\n", "Line 5 of set.dat: \"2e7\" is out of range: an elevation or starting "
		                                      "head is -1.0E07 to 1.0E07 (thickness)"},
		{"UCF", "0 0 0 0\n0.001 -2e7\n1\n", "Line 2 of set.dat: \"-2e7\" is out of range: a recharge or "
		                                   "evapotranspiration rate is -1e+7 to 1e+7 (evapotranspiration)"},
		{"LEAKY", "0 0 0 -0.002\n", "Line 1 of set.dat: \"-0.002\" is out of range: a conductivity is 0 to 1e+25 (lower "
		                            "leakance)"},
		{"LEAKY", "0 0 0 0\n0.001 0.001\n2\n0.1 -4E-3\n", "Line 4 of set.dat: \"-4E-3\" is out of range: a "
		                                                   "conductivity is 0 to 1e+25 (leakance)"},
		// Line 18 of a grid of 16 x-locations removed: the first y-location is taken for the
		// last x-location, where the order breaks.
		{"GRD", "3 2 0 0\n0 0 0 0\n0\n1500\n0\n10\n", "Line 5 of set.dat: \"0\" does not lie beyond the x-location "
		                                              "before it, 1500 (x-location)"},
		{"GRD", "2 2 0 0\n0 0 0 0\n5\n10\n10\n10\n", "Line 6 of set.dat: \"10\" does not lie beyond the y-location "
		                                             "before it, 10 (y-location)"},
	};
	for (const CASE &c : cases)
	{
		std::string reader(c.reader), error;
		if (reader == "PRP")
			error = Run(prp, c.text);
		else if (reader == "BDY")
			error = Run(bdy, c.text);
		else if (reader == "THK")
			error = Run(thk, c.text);
		else if (reader == "UCF")
			error = Run(ucf, c.text);
		else if (reader == "LEAKY")
			error = Run(leaky, c.text);
		else
			error = Run(grid, c.text);
		EXPECT_EQ(error, c.error) << c.reader << ": " << c.text;
	}
	// The ends of each range are taken.
	EXPECT_EQ(Run(prp, "0 0\n0 0 0.999\n2\n1e25 0 1e-9\n"), "");
	EXPECT_EQ(Run(bdy, "0 0\n1 0 1\n5 5 -1e7 0\n5 5 1e7 1e7 1e35 32000\n"), "");
	EXPECT_EQ(Run(thk, "0 0 0 0\n0\n0.001\n2\n1.0e+15\n"), "");
}

TEST_F(LevantoReaders, ThicknessFileGivesTypesBoxesAndItsTable)
{
	ASSERT_EQ(Run(thk, "2 1 9 2\n7\n0 0 10 10 2\n\n5 5 20 20 1 extra\n20\n3\n35\n40\n99\n"), "");
	EXPECT_EQ(thk->Aquifer_Type(), 1);
	EXPECT_EQ(thk->Leakage_Type(), 2);
	EXPECT_EQ(thk->Default_Thickness(), 20.0);
	ASSERT_EQ(thk->Qz_Thk_Box_List().size(), 2u);
	EXPECT_EQ(thk->Qz_Thk_Box_List()[0].x2, 10.0);
	EXPECT_EQ(thk->Qz_Thk_Box_List()[0].id, 2);
	EXPECT_EQ(thk->Qz_Thk_Box_List()[1].id, 1);
	EXPECT_EQ(thk->Qz_Thk_Box_List()[1].line, 5);
	EXPECT_EQ(thk->Qz_Thk_List(), (std::vector<double>{35, 40}));
	// Only the default: no entry lines.
	ASSERT_EQ(Run(thk, "0 0 0 0\n0\n20\n1\n"), "");
	EXPECT_TRUE(thk->Qz_Thk_List().empty());
}

// Every value is the double the C library reads from its token, bit for bit, whatever the
// form: a sign, no digit before or after the point, an exponent, many digits, the ends of
// the doubles' range (a value too small for a double is read as the C library reads it).
TEST_F(LevantoReaders, ValuesAreTheDoublesTheirTokensName)
{
	const char *tokens[] = {"+1.5", "-0.0", ".5", "5.", "1e3", "2.5E-3", "0.1", "123456789012345678901234567890",
		"0.30000000000000004", "2.2250738585072011e-308", "4.9e-324", "1e-400", "1.7976931348623157e308",
		"9007199254740993", "-12.5e+2"};
	for (const char *token : tokens)
	{
		ASSERT_EQ(Run(grid, std::string("1 1 0 0\n") + token + " 0 0 0\n0\n0\n"), "") << token;
		const double want = std::strtod(token, nullptr), got = grid->Xmin();
		EXPECT_EQ(std::memcmp(&want, &got, sizeof want), 0) << token << " read as " << got;
	}
}

// A block whose count is far more than its file holds: the file's end is named, nothing more
// is taken; a long block keeps every record in order.
TEST_F(LevantoReaders, ABlockCountBeyondTheFileEndsAtTheFile)
{
	EXPECT_EQ(Run(bdy, "2000000000 0\n0 0 1 1 1\n"), "set.dat ends after line 2, before this value (x1)");
	std::string text = "70000 0\n";
	for (int i = 0; i < 70000; ++i)
		text += std::to_string(i) + " 0 " + std::to_string(i + 1) + " 1 1\n";
	ASSERT_EQ(Run(bdy, text + "0 0 0\n"), "");
	ASSERT_EQ(bdy->Bdy_List().size(), 70000u);
	for (int i : {0, 65535, 65536, 69999})
		EXPECT_EQ(bdy->Bdy_List()[static_cast<size_t>(i)].x1, i);
	EXPECT_EQ(bdy->Bdy_List().back().line, 70001);
}

TEST_F(LevantoReaders, BoundaryFileGivesBoxesHeadsFluxesAndRivers)
{
	ASSERT_EQ(Run(bdy, "1 0\n0 0 100 100 1\n2 1 2\n5 5 12.5 3\n15 5 20 32000\n25 5 0.5 1\n"
	                   "35 5 15 10 200 4\n45 5 16 11 0 +5 comment\n"),
	          "");
	ASSERT_EQ(bdy->Bdy_List().size(), 1u);
	ASSERT_EQ(bdy->CH_List().size(), 2u);
	EXPECT_EQ(bdy->CH_List()[0].value, 12.5);
	EXPECT_EQ(bdy->CH_List()[0].code, 3);
	EXPECT_EQ(bdy->CH_List()[1].code, 32000);
	ASSERT_EQ(bdy->Flux_List().size(), 1u);
	EXPECT_EQ(bdy->Flux_List()[0].value, 0.5);
	ASSERT_EQ(bdy->River_List().size(), 2u);
	EXPECT_EQ(bdy->River_List()[0].conductance, 200.0);
	EXPECT_EQ(bdy->River_List()[0].code, 4);
	EXPECT_EQ(bdy->River_List()[1].bottom, 11.0);
	EXPECT_EQ(bdy->River_List()[1].conductance, 0.0);
	EXPECT_EQ(bdy->River_List()[1].code, 5);
	// No boundaries: the file may end after the counts.
	ASSERT_EQ(Run(bdy, "0 0\n0 0 0\n"), "");
	EXPECT_TRUE(bdy->CH_List().empty() && bdy->River_List().empty());
}

TEST_F(LevantoReaders, PropertyAndInfiltrationTables)
{
	ASSERT_EQ(Run(prp, "1 0\n0 0 10 10 2\n10 9 0.3\n3\n10 9 0.25\n5 9 .3\n"), "");
	EXPECT_EQ(prp->Default_Conductivity(), 10.0);
	EXPECT_EQ(prp->Default_Second(), 9.0);
	EXPECT_EQ(prp->Default_Porosity(), 0.3);
	ASSERT_EQ(prp->Qz_Prp_List().size(), 2u);
	EXPECT_EQ(prp->Qz_Prp_List()[0].porosity, 0.25);
	EXPECT_EQ(prp->Qz_Prp_List()[1].conductivity, 5.0);
	EXPECT_EQ(prp->Qz_Prp_List()[1].porosity, 0.3);
	ASSERT_EQ(prp->Qz_Prp_Box_List().size(), 1u);

	// Values after N on its line are ignored; entry 2 comes from the next line.
	ASSERT_EQ(Run(leaky, "1 0 7.5 0.002\n0 0 10 10 2\n0.1 0.001\n2 8 9\n0.2 4E-3\n"), "");
	EXPECT_EQ(leaky->Header_First(), 7.5);
	EXPECT_EQ(leaky->Lower_Leakance(), 0.002);
	EXPECT_EQ(leaky->Default_Second(), 0.001);
	ASSERT_EQ(leaky->Qz_Qar_Leaky_List().size(), 1u);
	EXPECT_EQ(leaky->Qz_Qar_Leaky_List()[0].second, 0.004);
	EXPECT_EQ(leaky->Qz_Qar_Leaky_Box_List()[0].id, 2);
	ASSERT_EQ(Run(ucf, "0 0 0 0\n0.001 0.002\n1\n"), "");
	EXPECT_EQ(ucf->Default_First(), 0.001);
	EXPECT_TRUE(ucf->Qz_Qar_Ucf_List().empty());
}

TEST_F(LevantoReaders, LeakageFromAboveOnlyByTheFirstLine)
{
	struct CASE
	{
		const char *first_line;
		int above_only;
	} cases[] = {{"1 0 5.0 0\n", 1}, {"1 0 5.0 0.0\n", 1}, {"1 0 5.0\n", 1}, {"1 0 5.0 0.002\n", 0},
		{"1\t0\t5.0\t0.002\n", 0}, {"", 1}};
	for (const CASE &c : cases)
		EXPECT_EQ(QZ_Leaky_Above_Only(Write("set.qar", c.first_line).c_str()), c.above_only) << c.first_line;
	// A file that is not there counts as from above only; its reader says what is wrong.
	EXPECT_EQ(QZ_Leaky_Above_Only(Path("none.qar").c_str()), 1);
}

TEST_F(LevantoReaders, ParticleFileGivesForwardBackwardAndRings)
{
	std::unique_ptr<FSM_QZ_PAR> par;
	ASSERT_EQ(Run(par, "2 1 0\n1 2\n3 4\n5 6\n0 0\n8 -50\n", 2), "");
	ASSERT_EQ(par->Qz_Par_Free_List().size(), 3u);
	EXPECT_EQ(par->Qz_Par_Free_List()[0].direction, 1);
	EXPECT_EQ(par->Qz_Par_Free_List()[1].x, 3.0);
	EXPECT_EQ(par->Qz_Par_Free_List()[2].direction, 0);
	ASSERT_EQ(par->Qz_Par_Ring_List().size(), 2u);
	EXPECT_EQ(par->Qz_Par_Ring_List()[1].count, 8);
	EXPECT_EQ(par->Qz_Par_Ring_List()[1].radius, -50.0);
	// Nothing to track and no wells: the first line alone.
	ASSERT_EQ(Run(par, "0 0 0\n", 0), "");
	EXPECT_TRUE(par->Qz_Par_Free_List().empty() && par->Qz_Par_Ring_List().empty());
}

TEST_F(LevantoReaders, ObservationNamesAreTrimmed)
{
	std::unique_ptr<FMS_QZ_OBS> obs;
	ASSERT_EQ(Run(obs, "3 0\n  Well A  \n1 2 3\n\nA name longer than twenty\n4 5 6\nlast\n7 8 9\n"), "");
	ASSERT_EQ(obs->Qz_Obs_List().size(), 3u);
	EXPECT_EQ(obs->Qz_Obs_List()[0].name, "Well A");
	EXPECT_EQ(obs->Qz_Obs_List()[0].head, 3.0);
	// An empty line where a name is due is skipped; a long name is cut to 20.
	EXPECT_EQ(obs->Qz_Obs_List()[1].name, "A name longer than t");
	EXPECT_EQ(obs->Qz_Obs_List()[1].x, 4.0);
	EXPECT_EQ(obs->Qz_Obs_List()[2].head, 9.0);
	EXPECT_EQ(obs->Count(), 3);
	ASSERT_EQ(Run(obs, "-1 0\n"), "");
	EXPECT_TRUE(obs->Qz_Obs_List().empty());
}

} // namespace
