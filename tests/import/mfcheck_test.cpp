// The check after an import: the data set's flow arrays beside those the project's
// translation writes, compared as the numbers their texts stand for, at every cell.
#include "import/mfcheck.h"

#include "importtest.h"

namespace {

TEST(EnginePrecision, ValuesAreTwoWhereTheEnginesFourByteRealsDiffer)
{
	struct
	{
		double a, b;
		bool differ;
	} cases[] = {
		{1.0, 1.0, false},
		{0.1, static_cast<float>(0.1), false},
		{1.0, 1.0 + 1e-8, false},
		{1.0, 1.0 + 2e-7, true},
		{4e-4, 3.999996e-4, true},
		{0.0, 1e-30, true},
		{0.0, -0.0, false},
		{1e30, -1e30, true},
		{-123.456, -123.45600001, false},
		{-123.456, -123.45601, true},
	};
	for (const auto &c : cases)
	{
		EXPECT_EQ(Engine_Differs(c.a, c.b), c.differ) << c.a << " " << c.b;
		EXPECT_EQ(Engine_Differs(c.b, c.a), c.differ) << c.b << " " << c.a;
	}
}

// Two layers of 2 rows by 3 columns: the upper one unconfined and wetting, the lower one
// confined; in the upper layer the first row is inactive but for its first cell, whose
// WETDRY lets the engine wet it, and the second row active.
FLOW_DATA_SET Two_Layers()
{
	FLOW_DATA_SET set;
	set.NLAY = 2;
	set.NROW = 2;
	set.NCOL = 3;
	// [column * 2 + row]: row 0 is the file's first.
	set.ibound = {{0, 1, 0, 1, 0, 1}, {1, 1, 1, 1, 1, -1}};
	set.heads = {{0, 12, 0, 12, 0, 12}, {11, 11, 11, 11, 11, 10}};
	set.HNOFLO = -999.0;
	set.read = 1;
	set.IWDFLG = 1;
	set.WETFCT = 1.0;
	set.IWETIT = 1;
	set.HDRY = -1e30;
	set.LAYCON = {1, 0};
	set.TRPY = {1.0, 1.0};
	set.DELR = {100.0, 100.0, 100.0};
	set.DELC = {50.0, 50.0};
	set.arrays[{"_sf1", 0}] = std::vector<double>(6, 0.2);
	set.arrays[{"_hy", 0}] = std::vector<double>(6, 5.0);
	set.arrays[{"_bot", 0}] = std::vector<double>(6, 10.0);
	set.arrays[{"_vcont", 0}] = std::vector<double>(6, 0.0035);
	set.arrays[{"_wetdry", 0}] = {2, 2, 0, 2, 0, 2};
	set.arrays[{"_sf1", 1}] = std::vector<double>(6, 4e-4);
	set.arrays[{"_tran", 1}] = std::vector<double>(6, 100.0);
	return set;
}

TEST(FlowCheck, AProjectThatWritesTheDataSetsValuesNamesOnlyTheHeadsOfInactiveCells)
{
	FLOW_DATA_SET data_set = Two_Layers(), project = Two_Layers();
	// The dry cell the engine may wet is an active cell that starts dry in the project; the
	// wetting array is the project's own. The heads it gives inactive cells, which the
	// engine starts from none, are named apart.
	project.ibound[0][0] = 1;
	project.heads[0][0] = 10.0;
	project.arrays[{"_wetdry", 0}] = std::vector<double>(6, 2.0);
	project.heads[0][2] = 33.0;
	const std::string inactive = "Starting heads (STRT) of inactive cells of layer 1: the project writes another "
	                             "value at 2 cells (layer 1, row 1, column 1; layer 1, row 1, column 2); the largest "
	                             "change, at layer 1, row 1, column 1: 0 in the data set, 10 from the project. The "
	                             "engine starts no inactive cell from its head.";
	EXPECT_EQ(Compare_Flow_Data_Sets(data_set, project), std::vector<std::string>{inactive});
	EXPECT_EQ(data_set.Used_Cells(0), (std::vector<char>{1, 1, 0, 1, 0, 1}));
	EXPECT_EQ(data_set.Used_Cells(1), std::vector<char>(6, 1));
}

// Every value the project writes otherwise is named, however near, and so is every cell that
// changes, whether the engine takes it into the flow or not: the leakance under an inactive
// cell, the bottom of an inactive cell, a storage coefficient written with another last digit
// (4e-4 as 3.99999996e-4) and one written with fewer digits than it has. Each line counts the
// cells that change.
TEST(FlowCheck, EveryCellThatChangesIsNamedAndCountedActiveOrNot)
{
	FLOW_DATA_SET data_set = Two_Layers(), project = Two_Layers();
	project.arrays[{"_vcont", 0}][2] = 0.00141; // under the inactive cell of column 2, row 1
	project.arrays[{"_bot", 0}][0] = 9.5;       // inactive
	project.arrays[{"_bot", 0}][4] = 9.5;       // inactive
	project.arrays[{"_bot", 0}][5] = 9.5;       // active
	project.arrays[{"_sf1", 1}][3] = 3.99999996e-4;
	data_set.arrays[{"_tran", 1}][1] = 100.0000000001;
	const std::vector<std::string> lines = Compare_Flow_Data_Sets(data_set, project);
	EXPECT_EQ(lines,
	          (std::vector<std::string>{
			  "Primary storage (SF1) of layer 2: the project writes another value at 1 cell; the largest change, at "
			  "layer 2, row 2, column 2: 0.0004 in the data set, 0.000399999996 from the project.",
			  "Transmissivity (TRAN) of layer 2: the project writes another value at 1 cell; the largest change, at "
			  "layer 2, row 2, column 1: 100.0000000001 in the data set, 100 from the project.",
			  "Bottom (BOT) of layer 1: the project writes another value at 3 cells (layer 1, row 1, column 1; layer "
			  "1, row 1, column 3; layer 1, row 2, column 3); the largest change, at layer 1, row 1, column 1: 10 in "
			  "the data set, 9.5 from the project. The project's layers meet, each layer's bottom the top of the one "
			  "below: the gap the data set leaves between them (a confining bed, whose leakance VCONT keeps its "
			  "flow) is closed by lowering the upper layer's bottom.",
			  "Leakance (VCONT) of layer 1: the project writes another value at 1 cell; the largest change, at layer "
			  "1, row 1, column 2: 0.0035 in the data set, 0.00141 from the project.",
		  }));
}

TEST(FlowCheck, EachKindOfArrayThatChangesIsNamedWithItsLargestChange)
{
	FLOW_DATA_SET data_set = Two_Layers(), project = Two_Layers();
	project.arrays[{"_vcont", 0}] = std::vector<double>(6, 1.9607886);
	project.arrays[{"_tran", 1}][5] = 101.0;
	project.arrays[{"_tran", 1}][1] = 100.5;
	project.ibound[0][2] = 1; // WETDRY 0: not a cell the engine may wet
	project.heads[1][0] = 11.5;
	project.HDRY = 777.77;
	project.DELR[2] = 100.5;
	project.arrays.erase({"_bot", 0});
	EXPECT_EQ(Compare_Flow_Data_Sets(data_set, project),
	          (std::vector<std::string>{
			  "IBOUND of layer 1: the project writes another value at 1 cell; the largest change, at layer 1, row 1, "
			  "column 2: 0 in the data set, 1 from the project.",
			  "Starting heads (STRT) of layer 2: the project writes another value at 1 cell; the largest change, at "
			  "layer 2, row 1, column 1: 11 in the data set, 11.5 from the project.",
			  "Transmissivity (TRAN) of layer 2: the project writes another value at 2 cells (layer 2, row 2, column "
			  "1; layer 2, row 2, column 3); the largest change, at layer 2, row 2, column 3: 100 in the data set, "
			  "101 from the project.",
			  "Bottom (BOT) of layer 1: the project's translation does not write it.",
			  "Leakance (VCONT) of layer 1: the project writes another value at 6 cells (the first: layer 1, row 1, "
			  "column 1; layer 1, row 1, column 2; layer 1, row 1, column 3); the largest change, at layer 1, row 1, "
			  "column 1: 0.0035 in the data set, 1.9607886 from the project.",
			  "Column widths (DELR): the project writes another value for 1 column; the largest change, at column 3: "
			  "100 in the data set, 100.5 from the project.",
			  "HDRY, the head written for cells that go dry: 777.77 from the project where the data set has -1e+30.",
		  }));
}

TEST(FlowCheck, TheMarkersOfCellsWithoutHeadsAndThePeriodsOfARunInTime)
{
	FLOW_DATA_SET data_set = Two_Layers(), project = Two_Layers();
	project.HNOFLO = 1e30;
	project.HDRY = -1e30;
	data_set.HDRY = 777.77;
	data_set.PERLEN = project.PERLEN = {10.0, 86400.5};
	data_set.NSTP = project.NSTP = {1, 4};
	data_set.TSMULT = project.TSMULT = {1.0, 1.2};
	project.PERLEN[1] = 86401.0;
	project.NSTP[1] = 10;
	EXPECT_EQ(Compare_Flow_Data_Sets(data_set, project),
	          (std::vector<std::string>{
			  "HNOFLO and HDRY, the heads written for inactive cells and for cells that go dry: 1e+30 and -1e+30 from "
			  "the project where the data set has -999 and 777.77.",
			  "Stress period lengths (PERLEN): the project writes another value for 1 period; the largest "
			  "change, at period 2: 86400.5 in the data set, 86401 from the project.",
			  "Time steps (NSTP) of period 2: the project runs others.",
		  }));
	// A steady run's periods are its own; one marker alone.
	data_set.ISS = project.ISS = 1;
	data_set.HDRY = -1e30;
	EXPECT_EQ(Compare_Flow_Data_Sets(data_set, project),
	          std::vector<std::string>{
			  "HNOFLO, the head written for inactive cells: 1e+30 from the project where the data set has -999."});
}

// A record of a list package: layer, row, column and its values.
LIST_RECORD Record(int layer, int row, int column, double a, double b = 0.0, double c = 0.0)
{
	LIST_RECORD record;
	record.fields[0] = layer;
	record.fields[1] = row;
	record.fields[2] = column;
	record.values[0] = a;
	record.values[1] = b;
	record.values[2] = c;
	return record;
}

// Stress periods as kept, one after another.
template <class T> std::vector<std::shared_ptr<const std::vector<T>>> Periods(std::initializer_list<std::vector<T>> values)
{
	std::vector<std::shared_ptr<const std::vector<T>>> periods;
	for (const std::vector<T> &period : values)
		periods.push_back(std::make_shared<const std::vector<T>>(period));
	return periods;
}

// Each of the project's stress periods is compared with the data set's period that holds its
// middle, so that a period the project splits in two is compared twice and named once; each
// cell is counted once over the periods. A well's rate is the sum the engine pumps from its
// cell; a drain's records are compared one by one, and a cell given another number of them
// is named so; a record outside the grid is not compared, and a package the project does not
// write gives the engine nothing.
TEST(FlowCheck, TheStressPackagesAreComparedPeriodByPeriodCellByCell)
{
	FLOW_DATA_SET data_set = Two_Layers(), project = Two_Layers();
	data_set.PERLEN = {10.0, 20.0};
	project.PERLEN = {10.0, 5.0, 15.0};
	for (const char *type : {"WEL", "DRN", "GHB", "RCH", "EVT"})
		data_set.packages.insert(type);
	for (const char *type : {"WEL", "DRN", "RCH", "EVT"})
		project.packages.insert(type);
	const std::vector<LIST_RECORD> wells = {Record(1, 1, 1, -10.0), Record(1, 1, 1, -5.0), Record(1, 2, 3, -20.0),
		Record(1, 3, 1, -1.0)};
	data_set.lists["WEL"] = Periods({wells, wells});
	project.lists["WEL"] = Periods<LIST_RECORD>({{Record(1, 1, 1, -15.0), Record(1, 2, 3, -20.0)},
		{Record(1, 1, 1, -15.0), Record(1, 2, 3, -20.0)}, {Record(1, 1, 1, -15.0), Record(1, 2, 3, -19.5)}});
	const std::vector<LIST_RECORD> drains = {Record(1, 1, 2, 9.0, 1.0), Record(1, 1, 2, 8.0, 1.0),
		Record(2, 2, 2, 7.5, 0.123456789)};
	data_set.lists["DRN"] = Periods({drains, drains});
	const std::vector<LIST_RECORD> written = {Record(1, 1, 2, 9.0, 1.0), Record(2, 2, 2, 7.5, 0.1234568)};
	project.lists["DRN"] = Periods({written, written, written});
	data_set.lists["GHB"] = Periods<LIST_RECORD>({{Record(2, 1, 3, 31.0, 10.0)}, {}});
	data_set.period_arrays["RECH"] = Periods<double>({std::vector<double>(6, 0.001), std::vector<double>(6, 0.002)});
	std::vector<double> rounded(6, 0.001);
	rounded[3] = 0.00099999;
	project.period_arrays["RECH"] = Periods<double>({rounded, std::vector<double>(6, 0.002), std::vector<double>(6, 0.002)});
	data_set.period_arrays["SURF"] = Periods<double>({std::vector<double>(6, 30.0), std::vector<double>(6, 30.0)});
	project.period_arrays["SURF"] = Periods<double>({std::vector<double>(6, 25.0), std::vector<double>(6, 25.0),
		std::vector<double>(6, 25.0)});
	data_set.NRCHOP = project.NRCHOP = 1;
	data_set.NEVTOP = 3;
	project.NEVTOP = 1;
	EXPECT_EQ(Compare_Flow_Data_Sets(data_set, project),
	          (std::vector<std::string>{
			  "Well rates (WEL Q) of stress period 2: the project writes another value at 1 cell; the largest change, "
			  "at stress period 2, layer 1, row 2, column 3: -20 in the data set, -19.5 from the project.",
			  "Number of drain records in a cell (DRN) of stress periods 1 and 2: the project writes another value at 1 "
			  "cell; the largest change, at stress period 1, layer 1, row 1, column 2: 2 in the data set, 1 from the "
			  "project.",
			  "Drain conductances (DRN Cond) of stress periods 1 and 2: the project writes another value at 1 cell; "
			  "the largest change, at stress period 1, layer 2, row 2, column 2: 0.123456789 in the data set, "
			  "0.1234568 from the project.",
			  "Number of general-head boundary records in a cell (GHB) of stress period 1: the project writes another "
			  "value at 1 cell; the largest change, at stress period 1, layer 2, row 1, column 3: 1 in the data set, 0 "
			  "from the project.",
			  "Recharge (RECH) of stress period 1: the project writes another value at 1 cell; the largest change, at "
			  "stress period 1, row 2, column 2: 0.001 in the data set, 0.00099999 from the project.",
			  "Evapotranspiration surface (SURF) of stress periods 1 and 2: the project writes another value at 6 "
			  "cells (the first: row 1, column 1; row 1, column 2; row 1, column 3); the largest change, at stress "
			  "period 1, row 1, column 1: 30 in the data set, 25 from the project. The project's evapotranspiration "
			  "surface is the top of its top layer.",
			  "NEVTOP, the cells the evapotranspiration takes from: 1 from the project where the data set has 3.",
		  }));
	// A steady run's one period is the data set's first.
	data_set.ISS = project.ISS = 1;
	project.PERLEN = {1.0};
	const std::vector<std::string> steady = Compare_Flow_Data_Sets(data_set, project);
	ASSERT_FALSE(steady.empty());
	EXPECT_EQ(steady[0].substr(0, 55), "Number of drain records in a cell (DRN) of stress perio");
	EXPECT_NE(steady[0].find(" of stress period 1: "), std::string::npos) << steady[0];
}

TEST(FlowCheck, GridsOfAnotherSizeDoNotCompare)
{
	FLOW_DATA_SET data_set = Two_Layers(), project = Two_Layers();
	project.NCOL = 4;
	ASSERT_EQ(Compare_Flow_Data_Sets(data_set, project).size(), 1u);
	EXPECT_EQ(Compare_Flow_Data_Sets(data_set, project)[0],
	          "The project's translation has 2 layers, 2 rows and 4 columns where the data set has 2, 2 and 3: no "
	          "array of it compares.");
}

TEST(FlowCheck, FilesThatCannotBeReadGiveTheReadersText)
{
	FLOW_DATA_SET set;
	std::string error;
	EXPECT_EQ(Read_Flow_Data_Set("/nonexistent/check.bas", "/nonexistent/check.bcf", set, error), 0);
	EXPECT_EQ(error, "Error opening MODFLOW import file [/nonexistent/check.bas]: No such file or directory");
}

} // namespace
