// The transport files of a project: their exact text, a round trip of all ten, the grid
// checks, the chemical reaction zones per engine, and damaged files that change nothing.
#include "tests/translate/tranfix.h"

#include "core/chemset.h"
#include "core/dispset.h"
#include "core/units.h"
#include "transport/trn_file.h"

namespace {

// domain holds the grid, tables the property lists and settings, and data is the view of both that
// the transport functions take. Tests fill the tables and cells, write or save, then read into the
// same or a fresh set.
class TransportFiles : public TranslateTest
{
protected:
	void SetUp() override
	{
		TranslateTest::SetUp();
		Fresh(2, 2, 3);
	}
	// Replaces the grid and the tables together and then takes data again, because the old data
	// refers to objects just deleted. A CELL pointer taken before the call is dead as well and
	// must be looked up again.
	void Fresh(int NC, int NR, int NL)
	{
		domain = Domain(NC, NR, NL);
		tables.reset(new TRANSPORT_TABLES(&units));
		data = tables->Data(domain.get());
	}
	std::string Text(int kind)
	{
		return Written([&](FILE *file) { EXPECT_EQ(Write_Transport_File(file, data, kind), 1); });
	}
	// Returns the reader's result code; why, when given, gets the reason for a damaged file. The
	// text is read into the current tables and cells, so what earlier reads left stays.
	int Read_Text(int kind, const std::string &text, std::string *why = nullptr)
	{
		FILE_PTR file = Text_File(text);
		return Read_Transport_File(file.get(), data, kind, why);
	}
	std::string Project() const { return Path("site.gvf"); }

	MODEL_UNITS units;
	std::unique_ptr<MODEL_DOMAIN> domain;
	std::unique_ptr<TRANSPORT_TABLES> tables;
	TRANSPORT_DATA data;
};

TEST_F(TransportFiles, FilesAreNamedAfterTheProjectWithTheirOwnLetters)
{
	EXPECT_EQ(Transport_File_Name("/d/site.gvf", TRANSPORT_RCH_CONC), "/d/site.mth");
	EXPECT_EQ(Transport_File_Name("/d/site.gvf", TRANSPORT_CHEM_ZONES), "/d/site.mcp");
	EXPECT_EQ(Transport_File_Name("ab", TRANSPORT_ACTIVE), "");
}

TEST_F(TransportFiles, ZoneScheduleAndActiveFilesHaveTheirExactText)
{
	tables->dispersivity.Add(new DISPERSIVITY_PROPERTY(1, 10.0));
	tables->dispersivity.Add(new DISPERSIVITY_PROPERTY(2, 2.5));
	// Cell takes layer, column and row. Layers are written from index 0 and rows from the last
	// index, so this cell is in the third block, second line, second number. The head of the file
	// is layers, columns, rows and the number of records.
	domain->Cell(2, 1, 0)->Set_Disp_Ref(2);
	EXPECT_EQ(Text(TRANSPORT_DISPERSIVITY), "3\n2\n2\n2\n1 10\n2 2.5\n\n"
	                                        "1 1 \n1 1 \n\n1 1 \n1 1 \n\n1 1 \n1 2 \n\n");
	// Cells without a constant concentration are written as 1.
	domain->Cell(0, 0, 1)->Set_Cncn_Ref(3);
	EXPECT_EQ(Text(TRANSPORT_CONST_CONC), "3\n2\n2\n0\n\n4 1 \n1 1 \n\n1 1 \n1 1 \n\n1 1 \n1 1 \n\n");
	domain->Cell(1, 1, 1)->Set_Transport_Active(0);
	EXPECT_EQ(Text(TRANSPORT_ACTIVE), "3\n2\n2\n\n1 1 \n1 1 \n\n1 0 \n1 1 \n\n1 1 \n1 1 \n\n");
	// Only cells with a schedule, columns before rows, rows from the last; an empty one is "0".
	CELL_TRANSPORT_DATA &source = domain->Cell(1, 0, 1)->mt3d_bnd;
	source.point_source_list = new SOURCE_CONC_LIST;
	source.point_source_list->Add(new SOURCE_CONC_PERIOD(0.0, 10.0, 2.5));
	domain->Cell(2, 1, 0)->mt3d_bnd.point_source_list = new SOURCE_CONC_LIST;
	EXPECT_EQ(Text(TRANSPORT_SOURCE_CONC), "3\n2\n2\n\n1\n0\n1\n1\n"
	                                       "0 10 2.5\n"
	                                       "2\n1\n0\n0\n");
	EXPECT_EQ(Text(TRANSPORT_RCH_CONC), "3\n2\n2\n\n");
}

TEST_F(TransportFiles, AllTenFilesComeBackAsTheyWereSaved)
{
	tables->dispersivity.Add(new DISPERSIVITY_PROPERTY(1, 10.0));
	tables->initial.Add(new INIT_CONC_PROPERTY(1, 0.0));
	tables->initial.Add(new INIT_CONC_PROPERTY(2, 150.0));
	// Property 0, which no cell refers to, then property 1.
	for (int index : {0, 1})
	{
		CONST_CONC_PROPERTY *property = new CONST_CONC_PROPERTY;
		property->index = index;
		property->Add(new CONST_CONC_PERIOD(index, 40.0 * index, 0.0, 100.0));
		tables->constant.Add(property);
	}
	tables->dispersion.vertical_ratio[2] = 0.05;
	tables->chemistry.sorption_type = 1;
	tables->chemistry.first_sorption[0] = 0.25;
	tables->chemistry.Update_Reaction_Flag();
	// Makes one zone for each layer, so the three zones expected after loading come from here. The
	// reader turns down a zone file whose cells refer to a zone it does not define.
	Build_Layer_Chemistry(data);
	CELL *cell = domain->Cell(0, 1, 0);
	cell->Set_Init_Ref(2);
	cell->Set_Cncn_Ref(1);
	cell->Set_Transport_Active(0);
	cell->mt3d_bnd.rch_conc_list = new RCH_CONC_LIST;
	cell->mt3d_bnd.rch_conc_list->Add(new RCH_CONC_PERIOD(0.0, 5.0, 1.5));
	cell->mt3d_bnd.evt_conc_list = new EVT_CONC_LIST;
	cell->mt3d_bnd.evt_conc_list->Add(new EVT_CONC_PERIOD(5.0, 9.0, 0.5));
	EXPECT_TRUE(Save_Transport_Files(Project(), data).empty());

	Fresh(2, 2, 3);
	// Version 3 makes the loader take the chemical zones from their file and not from the layers.
	EXPECT_TRUE(Load_Transport_Files(Project(), data, [] { return 3; }).empty());
	ASSERT_EQ(tables->dispersivity.Count(), 1);
	ASSERT_EQ(tables->initial.Count(), 2);
	EXPECT_EQ(static_cast<INIT_CONC_PROPERTY *>(tables->initial.Go_To(2))->value, 150.0);
	ASSERT_EQ(tables->constant.Count(), 2);
	// Go_To counts places from 1, not property numbers: the second place holds property 1, whose
	// value is 40.0 * 1.
	EXPECT_EQ(static_cast<CONST_CONC_PROPERTY *>(tables->constant.Go_To(2))->First()->value, 40.0);
	EXPECT_EQ(tables->dispersion.vertical_ratio[2], 0.05);
	EXPECT_EQ(tables->chemistry.sorption_type, 1);
	ASSERT_EQ(tables->chemical.Count(), 3);
	EXPECT_EQ(static_cast<CHEMICAL_REACTION_PROPERTY *>(tables->chemical.First())->first_sorption, 0.25);
	cell = domain->Cell(0, 1, 0);
	EXPECT_EQ(cell->Init_Ref(), 2);
	EXPECT_EQ(cell->Cncn_Ref(), 1);
	EXPECT_EQ(cell->Transport_Active(), 0);
	EXPECT_EQ(cell->Chrc_Ref(), 3);
	// Written as 1 and read back as 0: the shift by one in the file is undone.
	EXPECT_EQ(domain->Cell(0, 0, 0)->Cncn_Ref(), 0);
	ASSERT_NE(cell->mt3d_bnd.rch_conc_list, nullptr);
	EXPECT_EQ(cell->mt3d_bnd.rch_conc_list->First()->Get_Value(), 1.5);
	ASSERT_NE(cell->mt3d_bnd.evt_conc_list, nullptr);
	EXPECT_EQ(cell->mt3d_bnd.evt_conc_list->First()->Start(), 5.0);
	EXPECT_EQ(cell->mt3d_bnd.point_source_list, nullptr);
}

// A concentration schedule reads back with every digit of its times and values.
TEST_F(TransportFiles, SchedulesKeepEveryDigit)
{
	// Each period starts where the last one stops. Around 4565.625 neighbouring doubles lie about
	// 9.1e-13 apart, so adding 1e-12 moves the sum by a single step; text with too few digits
	// would merge that period's start and stop.
	const double values[] = {4565.625, 4e-7, 1e-12, 0.1, 1.0 / 3.0, 123456.789, 2.5e-5, 1.4142135623730951};
	Build_Layer_Chemistry(data);
	CELL *cell = domain->Cell(0, 1, 0);
	cell->mt3d_bnd.rch_conc_list = new RCH_CONC_LIST;
	double start = 0.0;
	for (double v : values)
	{
		cell->mt3d_bnd.rch_conc_list->Add(new RCH_CONC_PERIOD(start, start + v, v));
		start += v;
	}
	EXPECT_TRUE(Save_Transport_Files(Project(), data).empty());
	Fresh(2, 2, 3);
	const auto loaded = Load_Transport_Files(Project(), data, [] { return 3; });
	// front() is reached only when the expectation fails, which means the list has an entry.
	EXPECT_TRUE(loaded.empty()) << loaded.front();
	RCH_CONC_LIST *back = domain->Cell(0, 1, 0)->mt3d_bnd.rch_conc_list;
	ASSERT_NE(back, nullptr);
	ASSERT_EQ(back->Count(), 8);
	// Repeats the additions in the same order as when the schedule was made, so the rounding is
	// the same and the times can be compared exactly.
	start = 0.0;
	const RCH_CONC_PERIOD *period = back->First();
	for (double v : values)
	{
		SCOPED_TRACE(v);
		ASSERT_NE(period, nullptr);
		EXPECT_EQ(period->Start(), start);
		EXPECT_EQ(period->Stop(), start + v);
		EXPECT_EQ(period->Get_Value(), v);
		start += v;
		// The list keeps its own place, set by First, so nothing else may walk it during this
		// loop.
		period = back->Next();
	}
}

TEST_F(TransportFiles, ChemicalReactionZonesComeFromTheFileOnlyForMT3D96)
{
	tables->chemistry.bulk_density[0] = 1500.0; // the top layer
	Build_Layer_Chemistry(data);
	// The zone is the layer's number from the top: with three layers, index 2 gives 3 - 2 = 1 and
	// index 0 gives 3 - 0 = 3.
	EXPECT_EQ(domain->Cell(2, 0, 0)->Chrc_Ref(), 1);
	EXPECT_EQ(domain->Cell(0, 1, 1)->Chrc_Ref(), 3);
	EXPECT_EQ(static_cast<CHEMICAL_REACTION_PROPERTY *>(tables->chemical.First())->bulk_density, 1500.0);
	tables->chemical.Add(new CHEMICAL_REACTION_PROPERTY(4, 0.1, 0.0, 1650.0, 0.0, 0.0));
	domain->Cell(1, 1, 1)->Set_Chrc_Ref(4);
	EXPECT_TRUE(Save_Transport_Files(Project(), data).empty());

	for (int version : {3, 2})
	{
		Fresh(2, 2, 3);
		EXPECT_TRUE(Load_Transport_Files(Project(), data, [version] { return version; }).empty());
		// Version 3 takes all four zones and the cell's 4 from the file. Version 2 has the zones
		// built by layer again: three of them, with the cell at layer index 1 in zone 3 - 1 = 2.
		EXPECT_EQ(tables->chemical.Count(), version == 3 ? 4 : 3) << version;
		EXPECT_EQ(domain->Cell(1, 1, 1)->Chrc_Ref(), version == 3 ? 4 : 2) << version;
	}
	// Without files every cell keeps its defaults, and every layer has its zone.
	Fresh(2, 2, 3);
	EXPECT_TRUE(Load_Transport_Files(Path("none.gvf"), data, [] { return 3; }).empty());
	EXPECT_EQ(tables->chemical.Count(), 3);
	EXPECT_EQ(domain->Cell(0, 0, 0)->Disp_Ref(), 1);
	EXPECT_EQ(domain->Cell(0, 0, 0)->mt3d_bnd.rch_conc_list, nullptr);
}

TEST_F(TransportFiles, FilesOfAnotherGridArePassedOver)
{
	// A reference unlike the default 1, and unlike the 1s in the file, so a write by the reader
	// would show.
	domain->Cell(0, 0, 0)->Set_Disp_Ref(5);
	EXPECT_EQ(Read_Text(TRANSPORT_DISPERSIVITY, "3\n2\n3\n0\n\n1 1 \n1 1 \n1 1 \n\n"), TRANSPORT_OTHER_GRID);
	EXPECT_EQ(Read_Text(TRANSPORT_ACTIVE, "4\n2\n2\n\n"), TRANSPORT_OTHER_GRID);
	EXPECT_EQ(domain->Cell(0, 0, 0)->Disp_Ref(), 5);
	// A schedule file is another grid's only when all three counts differ: records of cells
	// outside this grid attach nothing, and their periods are read past.
	EXPECT_EQ(Read_Text(TRANSPORT_RCH_CONC, "3\n5\n5\n\n0\n4\n4\n2\n0 1 7\n1 2 8\n0\n1\n0\n1\n0 9 3\n"), TRANSPORT_READ);
	// The first record, at column 4 and row 4, has two periods that must be consumed to find this
	// one; 3 is the value of the second record's only period.
	EXPECT_EQ(domain->Cell(0, 1, 0)->mt3d_bnd.rch_conc_list->First()->Get_Value(), 3.0);
	EXPECT_EQ(domain->Cell(0, 0, 0)->mt3d_bnd.rch_conc_list, nullptr);
	EXPECT_EQ(Read_Text(TRANSPORT_RCH_CONC, "4\n5\n5\n\n0\n0\n0\n1\n0 1 7\n"), TRANSPORT_OTHER_GRID);
	// An active flag is set by 1 only.
	EXPECT_EQ(Read_Text(TRANSPORT_ACTIVE, "3\n2\n2\n\n2 1 \n1 1 \n\n1 1 \n1 1 \n\n1 1 \n1 1 \n\n"), TRANSPORT_READ);
	// The first number of the first block is layer 0, column 0, last row; its 2 leaves the cell
	// inactive.
	EXPECT_EQ(domain->Cell(0, 0, 1)->Transport_Active(), 0);
}

TEST_F(TransportFiles, DamagedFilesChangeNothingAndSayWhy)
{
	// A whole body for the 3 layers of 2 by 2 cells, so that in the cases using it the fault lies
	// in the head or the records.
	const std::string rows = "1 1 \n1 1 \n\n1 1 \n1 1 \n\n1 1 \n1 1 \n\n";
	const struct
	{
		int kind;
		std::string text, why;
	} cases[] = {
		{TRANSPORT_DISPERSIVITY, "3\n2\n", "its row count is missing."},
		{TRANSPORT_DISPERSIVITY, "3\n2\nx\n", "line 3 holds \"x\", which is not a number (its row count)."},
		{TRANSPORT_DISPERSIVITY, "3\n2\n2\n-1\n\n" + rows, "its record count \"-1\" is not a count."},
		{TRANSPORT_DISPERSIVITY, "3\n2\n2\n2\n1 5.0\n\n" + rows, "record 2 of 2 is not readable."},
		{TRANSPORT_DISPERSIVITY, "3\n2\n2\n1\n1 5.0\n\n1 1 \n1 \n", "row 2 of layer 3 has no value for column 2."},
		{TRANSPORT_DISPERSIVITY, "3\n2\n2\n1\n1 5.0\n\n1 1 \n1 99999 \n", "row 2 of layer 3 holds 99999 for column 2."},
		{TRANSPORT_CONST_CONC, "3\n2\n2\n0\n\n0 1 \n", "row 1 of layer 3 holds 0 for column 1."},
		// References to properties the file does not define never reach the writers.
		{TRANSPORT_CONST_CONC, "3\n2\n2\n1\n0 1.000000 Index\n1 cncn entries\n0 5 0 -1\n\n2 1 \n1 1 \n\n1 1 \n1 1 \n\n"
			"1 1 \n1 1 \n\n",
			"a cell refers to constant concentration property 1, which it does not define."},
		{TRANSPORT_CHEM_ZONES, "3\n2\n2\n1\n1 0 0 1700 0 0 \n\n1 1 \n1 1 \n\n1 2 \n1 1 \n\n1 1 \n1 1 \n\n",
			"a cell refers to chemical reaction zone 2, which it does not define."},
		{TRANSPORT_ACTIVE, "3\n2\n2\n\n1 1 \n1 1 \n\n", "it ends before row 1 of layer 2."},
		{TRANSPORT_SOURCE_CONC, "3\n2\n2\n\n0\n0\n", "schedule 1 ends before its cell's row."},
		{TRANSPORT_SOURCE_CONC, "3\n2\n2\n\n0\n0\n0\n3\n1 2 3\n", "schedule 1 ends after 1 of its 3 periods."},
		{TRANSPORT_SOURCE_CONC, "3\n2\n2\n\n0\n0\n0\n1\n1 2 3\nx\n0\n0\n0\n", "line 10 holds \"x\", which is not a number (the cell of schedule 2)."},
	};
	for (const auto &c : cases)
	{
		tables->dispersivity.Clear();
		tables->dispersivity.Add(new DISPERSIVITY_PROPERTY(1, 7.0));
		std::string why;
		EXPECT_EQ(Read_Text(c.kind, c.text, &why), TRANSPORT_DAMAGED) << c.text;
		EXPECT_EQ(why, c.why) << c.text;
		EXPECT_EQ(tables->dispersivity.Count(), 1);
		EXPECT_EQ(domain->Cell(2, 0, 1)->Disp_Ref(), 1);
		EXPECT_EQ(domain->Cell(2, 0, 1)->Transport_Active(), 1);
		EXPECT_EQ(domain->Cell(0, 0, 0)->mt3d_bnd.point_source_list, nullptr);
	}
	// Loading reports the damaged file by name and goes on with the others.
	Write(Transport_File_Name(Project(), TRANSPORT_ACTIVE), "3\n2\n2\n\n1 1 \n");
	Write(Transport_File_Name(Project(), TRANSPORT_INITIAL_CONC), "3\n2\n2\n1\n1 5.0\n\n" + rows);
	std::vector<std::string> failures = Load_Transport_Files(Project(), data, [] { return 2; });
	const std::string active = Transport_File_Name(Project(), TRANSPORT_ACTIVE);
	EXPECT_EQ(failures, (std::vector<std::string>{"The transport file " + active +
	                                               " cannot be read: it ends before row 2 of layer 3. Saving keeps it as " +
	                                               active + ".bak."}));
	// Initial concentrations are loaded although another file was damaged, and files that do not
	// exist add no failure.
	EXPECT_EQ(tables->initial.Count(), 1);
	// The damaged file is the user's: saving keeps it beside the one written.
	EXPECT_TRUE(Save_Transport_Files(Project(), data).empty());
	EXPECT_EQ(Read(active + ".bak"), "3\n2\n2\n\n1 1 \n");
}

TEST_F(TransportFiles, AFileOfAnotherGridIsNamedAndKeptAtTheNextSave)
{
	const std::string dispersivity = Transport_File_Name(Project(), TRANSPORT_DISPERSIVITY);
	// Sound in itself but with three rows where the grid has two.
	const std::string other = "3\n2\n3\n0\n\n1 1 \n1 1 \n1 1 \n\n";
	Write(dispersivity, other);
	EXPECT_EQ(Load_Transport_Files(Project(), data, [] { return 2; }),
		(std::vector<std::string>{"The transport file " + dispersivity +
			" cannot be read: it was made for another grid. Saving keeps it as " + dispersivity + ".bak."}));
	EXPECT_TRUE(Save_Transport_Files(Project(), data).empty());
	EXPECT_EQ(Read(dispersivity + ".bak"), other);
	EXPECT_NE(Read(dispersivity), other);
}

} // namespace
