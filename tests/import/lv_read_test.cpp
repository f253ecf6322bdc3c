// The seven LEVANTO readers: the rules they share (blank-separated tokens that a tab does not
// split, values kept from the previous record, empty lines, surplus values, counted blocks,
// property tables), each file's layout and the end-of-file texts with their state numbers.
#include "import/lv_read.h"

#include "importtest.h"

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
};

TEST_F(LevantoReaders, GridFileGivesItsLocationsWellsAndUnits)
{
	ASSERT_EQ(Run(grid, "3 2 2 1\n100.0 0 200.0 0\n0\n10\n\n30\n0 comment\n5.5\n"
	                    "12.5 7.5 -250.0 North well\n1 2 3\n"),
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
	// The blank after the rate belongs to the name.
	EXPECT_EQ(first.name, " North well");
	// A line that ends after the rate keeps the previous well's name.
	EXPECT_EQ(grid->Well_List()[1].name, " North well");
	EXPECT_EQ(grid->Well_List()[1].rate, 3.0);
}

TEST_F(LevantoReaders, WellNamesAreElevenCharactersCountedFromTheRate)
{
	struct CASE
	{
		const char *line;
		const char *name;
	} cases[] = {
		{"1 2 3 ABCDEFGHIJKLM\n", " ABCDEFGHIJ"}, // a 13-character name: the blank and ten
		{"1 2 3 \n", " "},                        // a trailing blank: a name of one blank
		{"1 2 3  two blanks\n", "  two blank"},
	};
	for (const CASE &c : cases)
	{
		ASSERT_EQ(Run(grid, std::string("2 2 1 0\n0 0 0 0\n0\n1\n0\n1\n") + c.line), "") << c.line;
		ASSERT_EQ(grid->Well_List().size(), 1u);
		EXPECT_EQ(grid->Well_List()[0].name, c.name) << c.line;
	}
}

TEST_F(LevantoReaders, ATabJoinsTwoValuesIntoOneToken)
{
	// "10<tab>20" is one token read as 10; 30 and 4 follow; the unit finds the line used up.
	std::string text = "10\t20 30 4\n0 0 0 0\n";
	for (int i = 0; i < 40; ++i)
		text += std::to_string(i) + "\n";
	for (int i = 0; i < 4; ++i)
		text += "1 1 1 W\n";
	ASSERT_EQ(Run(grid, text), "");
	EXPECT_EQ(grid->Nx(), 10);
	EXPECT_EQ(grid->Ny(), 30);
	EXPECT_EQ(grid->Nw(), 4);
	EXPECT_EQ(grid->Unit_System(), 0);
}

TEST_F(LevantoReaders, NoXLocationsReadsTheYLocationsNext)
{
	ASSERT_EQ(Run(grid, "0 2 0 0\n0 0 0 0\n7\n8\n"), "");
	EXPECT_EQ(grid->Ylocs()[0], 7.0);
	EXPECT_EQ(grid->Ylocs()[1], 8.0);
}

TEST_F(LevantoReaders, AGridOfMoreNodesThanTheReaderHoldsIsRefused)
{
	EXPECT_EQ(Run(grid, "161 2 0 0\n0 0 0 0\n"),
	          "The grid file gives 161 x-locations and 2 y-locations; a LEVANTO grid has at most 160 of each (state: 5)");
	EXPECT_EQ(Run(grid, "2 500 0 0\n0 0 0 0\n"),
	          "The grid file gives 2 x-locations and 500 y-locations; a LEVANTO grid has at most 160 of each (state: 5)");
}

TEST_F(LevantoReaders, EachFileEndingEarlyNamesTheStateThatWantedTheValue)
{
	const std::string grid_text = "2 2 1 0\n0 0 0 0\n0\n1\n0\n1\n";
	EXPECT_EQ(Run(grid, grid_text), "EOF encountered reading PAS_DOUBLE (state: 20)");
	EXPECT_EQ(Run(grid, ""), "EOF encountered reading PAS_INT (state: 1)");
	EXPECT_EQ(Run(grid, "2 2 0 0\n0 0 0 0\n0\n"), "EOF encountered reading PAS_DOUBLE (state: 12)");

	std::unique_ptr<FSM_QZ_BDY> bdy;
	EXPECT_EQ(Run(bdy, "0 0\n0 0 2\n1 2 3 4 5 6\n"), "EOF encountered reading PAS_DOUBLE (state: 35)");
	EXPECT_EQ(Run(bdy, "1 0\n"), "EOF encountered reading PAS_DOUBLE (state: 6)");
	EXPECT_EQ(Run(bdy, "0 0\n"), "EOF encountered reading PAS_INT (state: 13)");
	std::unique_ptr<FSM_QZ_THK> thk;
	EXPECT_EQ(Run(thk, "0 0 0 0\n0\n20\n3\n5\n"), "EOF encountered reading PAS_DOUBLE (state: 23)");
	std::unique_ptr<FSM_QZ_PRP> prp;
	EXPECT_EQ(Run(prp, "0 0\n"), "EOF encountered reading PAS_DOUBLE (state: 13)");
	std::unique_ptr<FSM_QZ_QAR_UCF> qar;
	EXPECT_EQ(Run(qar, "0 0 0 0\n1 2\n"), "EOF encountered reading PAS_INT (state: 18)");
	std::unique_ptr<FSM_QZ_PAR> par;
	// Two wells need two rings.
	EXPECT_EQ(Run(par, "0 0 0\n3 10\n", 2), "EOF encountered reading PAS_INT (state: 19)");
	std::unique_ptr<FMS_QZ_OBS> obs;
	EXPECT_EQ(Run(obs, "1 0\n"), "EOF encountered reading STRING (state: 7)");
}

TEST_F(LevantoReaders, ThicknessFileGivesTypesBoxesAndItsTable)
{
	std::unique_ptr<FSM_QZ_THK> thk;
	ASSERT_EQ(Run(thk, "2 1 9 2\n7\n0 0 10 10 2\n\n5 5 20 20 1 extra\n20\n3\n35\n40\n99\n"), "");
	EXPECT_EQ(thk->Aquifer_Type(), 1);
	EXPECT_EQ(thk->Leakage_Type(), 2);
	EXPECT_EQ(thk->Default_Thickness(), 20.0);
	ASSERT_EQ(thk->Qz_Thk_Box_List().size(), 2u);
	EXPECT_EQ(thk->Qz_Thk_Box_List()[0].x2, 10.0);
	EXPECT_EQ(thk->Qz_Thk_Box_List()[0].id, 2);
	EXPECT_EQ(thk->Qz_Thk_Box_List()[1].id, 1);
	EXPECT_EQ(thk->Qz_Thk_List(), (std::vector<double>{35, 40}));
	// Only the default: no entry lines.
	ASSERT_EQ(Run(thk, "0 0 0 0\n0\n20\n1\n"), "");
	EXPECT_TRUE(thk->Qz_Thk_List().empty());
}

TEST_F(LevantoReaders, BoundaryFileGivesBoxesHeadsFluxesAndRivers)
{
	std::unique_ptr<FSM_QZ_BDY> bdy;
	ASSERT_EQ(Run(bdy, "1 0\n0 0 100 100 1\n2 1 2\n5 5 12.5 3\n15 5 20\n25 5 0.5 1\n"
	                   "35 5 15 10 200 4\n45 5 16 11 \n"),
	          "");
	ASSERT_EQ(bdy->Bdy_List().size(), 1u);
	ASSERT_EQ(bdy->CH_List().size(), 2u);
	EXPECT_EQ(bdy->CH_List()[0].value, 12.5);
	EXPECT_EQ(bdy->CH_List()[0].code, 3);
	// A line that ends after the head keeps the previous code.
	EXPECT_EQ(bdy->CH_List()[1].code, 3);
	ASSERT_EQ(bdy->Flux_List().size(), 1u);
	EXPECT_EQ(bdy->Flux_List()[0].value, 0.5);
	ASSERT_EQ(bdy->River_List().size(), 2u);
	EXPECT_EQ(bdy->River_List()[0].conductance, 200.0);
	EXPECT_EQ(bdy->River_List()[0].code, 4);
	// A line that ends in a blank after the bottom: the conductance reads as 0, the code is kept.
	EXPECT_EQ(bdy->River_List()[1].bottom, 11.0);
	EXPECT_EQ(bdy->River_List()[1].conductance, 0.0);
	EXPECT_EQ(bdy->River_List()[1].code, 4);
	// No boundaries: the file may end after the counts.
	ASSERT_EQ(Run(bdy, "0 0\n0 0 0\n"), "");
	EXPECT_TRUE(bdy->CH_List().empty() && bdy->River_List().empty());
}

TEST_F(LevantoReaders, PropertyAndInfiltrationTables)
{
	std::unique_ptr<FSM_QZ_PRP> prp;
	ASSERT_EQ(Run(prp, "1 0\n0 0 10 10 2\n10 9 0.3\n3\n10 9 0.25\n5 9 0.3\n"), "");
	EXPECT_EQ(prp->Default_Conductivity(), 10.0);
	EXPECT_EQ(prp->Default_Second(), 9.0);
	EXPECT_EQ(prp->Default_Porosity(), 0.3);
	ASSERT_EQ(prp->Qz_Prp_List().size(), 2u);
	EXPECT_EQ(prp->Qz_Prp_List()[0].porosity, 0.25);
	EXPECT_EQ(prp->Qz_Prp_List()[1].conductivity, 5.0);
	ASSERT_EQ(prp->Qz_Prp_Box_List().size(), 1u);

	// Values after N on its line are ignored; entry 2 comes from the next line.
	std::unique_ptr<FSM_QZ_QAR_LEAKY> leaky;
	ASSERT_EQ(Run(leaky, "1 0 7.5 0.002\n0 0 10 10 2\n0.1 0.001\n2 8 9\n0.2 0.004\n"), "");
	EXPECT_EQ(leaky->Header_First(), 7.5);
	EXPECT_EQ(leaky->Lower_Leakance(), 0.002);
	EXPECT_EQ(leaky->Default_Second(), 0.001);
	ASSERT_EQ(leaky->Qz_Qar_Leaky_List().size(), 1u);
	EXPECT_EQ(leaky->Qz_Qar_Leaky_List()[0].second, 0.004);
	EXPECT_EQ(leaky->Qz_Qar_Leaky_Box_List()[0].id, 2);
	std::unique_ptr<FSM_QZ_QAR_UCF> ucf;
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

TEST_F(LevantoReaders, ObservationNamesKeepTheirBlanks)
{
	std::unique_ptr<FMS_QZ_OBS> obs;
	ASSERT_EQ(Run(obs, "3 0\n  Well A  \n1 2 3\n\nA name longer than twenty\n4 5 6\nlast\n7 8\n"), "");
	ASSERT_EQ(obs->Qz_Obs_List().size(), 3u);
	EXPECT_EQ(obs->Qz_Obs_List()[0].name, "  Well A  ");
	EXPECT_EQ(obs->Qz_Obs_List()[0].head, 3.0);
	// An empty line where a name is due is skipped; a long name is cut to 20.
	EXPECT_EQ(obs->Qz_Obs_List()[1].name, "A name longer than t");
	EXPECT_EQ(obs->Qz_Obs_List()[1].x, 4.0);
	// A value line that ends after x and y keeps the previous head.
	EXPECT_EQ(obs->Qz_Obs_List()[2].head, 6.0);
	EXPECT_EQ(obs->Count(), 3);
	ASSERT_EQ(Run(obs, "-1 0\n"), "");
	EXPECT_TRUE(obs->Qz_Obs_List().empty());
}

} // namespace
