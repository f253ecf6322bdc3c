// The exporter: matrices and XY(Z) value tables of layers, columns and rows, in one file or
// one file per slice, with exact bytes.
#include "runsmith/mf_exprt.h"

#include "tests/core/sizelimit.h"
#include "tests/runsmith/rsfix.h"
#include "translate/md_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <sys/stat.h>

using runsmith_test::Result_File;

namespace {

class Exporter : public runsmith_test::DataSetTest
{
protected:
	// Heads of one output time of a grid of ncol x nrow x nlay; values t 1000 + k 100 + r 10 + c
	// (layer k, row r, column c from 0).
	void Load(int ncol, int nrow, int nlay)
	{
		Write(Path("site.hds"), Result_File({{1, 1, 10.0f}}, ncol, nrow, nlay));
		data.reset(new MF_DATA(Path("site.hds").c_str(), 65536));
		ASSERT_TRUE(data->Valid());
		settings.Allocate_Grid(ncol, nrow, nlay);
	}
	// Exports the slices into one file and answers it.
	std::string Export(const std::vector<int> &slices)
	{
		MF_EXPORTER exporter(data.get(), &settings);
		for (int n : slices)
			exporter.Add_Slice(n);
		exporter.Set_File_Name(Path("out.txt"));
		exporter.Export();
		return Read(Path("out.txt"));
	}
	std::unique_ptr<MF_DATA> data;
	EXPORT_SETTINGS settings;
};

} // namespace

TEST_F(Exporter, AMatrixBreaksItsRowsAtTheValuesPerLine)
{
	Load(12, 2, 1);
	EXPECT_EQ(Export({1}), "Layer:1\n"
						   " 1.0000E+03 1.0010E+03 1.0020E+03 1.0030E+03 1.0040E+03 1.0050E+03 1.0060E+03 1.0070E+03"
						   " 1.0080E+03 1.0090E+03\n"
						   " 1.0100E+03 1.0110E+03\n"
						   " 1.0100E+03 1.0110E+03 1.0120E+03 1.0130E+03 1.0140E+03 1.0150E+03 1.0160E+03 1.0170E+03"
						   " 1.0180E+03 1.0190E+03\n"
						   " 1.0200E+03 1.0210E+03\n");

	Load(7, 1, 1);
	settings.Values_Per_Line = 3;
	settings.Number_Format = "10.6f";
	EXPECT_EQ(Export({1}), "Layer:1\n1000.0000001001.0000001002.000000\n1003.0000001004.0000001005.000000\n1006.000000\n");
}

TEST_F(Exporter, ColumnsAndRowsAreMatricesOfTheirLayers)
{
	Load(3, 2, 2);
	settings.Export_By = EXPORT_SETTINGS::BY_COLUMNS;
	settings.Number_Format = "11.4G";
	EXPECT_EQ(Export({2}), "Col:2\n       1001       1011\n       1101       1111\n");
	settings.Export_By = EXPORT_SETTINGS::BY_ROWS;
	EXPECT_EQ(Export({2, 2}), "Row:2\n       1010       1011       1012\n       1110       1111       1112\n"
							  "Row:2\n       1010       1011       1012\n       1110       1111       1112\n");
}

TEST_F(Exporter, MultipleFilesFollowTheSelectedOrderAndTakeEachSliceOnce)
{
	Load(2, 1, 3);
	settings.Single_File = false;
	MF_EXPORTER exporter(data.get(), &settings);
	for (int n : {3, 1, 3})
		exporter.Add_Slice(n);
	exporter.Set_File_Name(Path("out.txt"));
	exporter.Export();
	EXPECT_EQ(exporter.Written(), (std::vector<std::string>{Path("outL3.txt"), Path("outL1.txt")}));
	EXPECT_EQ(Read(Path("outL3.txt")), "Layer:3\n 1.2000E+03 1.2010E+03\n");
	EXPECT_EQ(Read(Path("outL1.txt")), "Layer:1\n 1.0000E+03 1.0010E+03\n");
	// A name without an extension, in a folder with a dot in its name.
	std::filesystem::create_directory(Path("run.2"));
	MF_EXPORTER columns(data.get(), &settings);
	settings.Export_By = EXPORT_SETTINGS::BY_COLUMNS;
	columns.Set_File_Name(Path("run.2/heads"));
	EXPECT_EQ(columns.Slice_File_Name(2), Path("run.2/headsC2.txt"));

	// Nothing selected: one empty file, or none at all.
	MF_EXPORTER nothing(data.get(), &settings);
	nothing.Set_File_Name(Path("none.txt"));
	nothing.Export();
	EXPECT_TRUE(nothing.Written().empty());
	settings.Single_File = true;
	nothing.Export();
	EXPECT_EQ(Read(Path("none.txt")), "");
}

TEST_F(Exporter, ValueTablesGiveCellCentresOfAUniformGrid)
{
	Load(10, 2, 2);
	settings.Export_Type = EXPORT_SETTINGS::XY_VALUE;
	settings.Number_Format = "10.6f";
	std::string layer = Export({1});
	// Column 1's X is 50, column 10's 950; row 1 is the northern row, Y 750.
	EXPECT_EQ(layer.substr(0, 68), " 50.000000 750.000000 1000.000000\n 50.000000 250.000000 1010.000000\n");
	EXPECT_NE(layer.find("950.000000 250.000000 1019.000000\n"), std::string::npos);
	EXPECT_EQ(std::count(layer.begin(), layer.end(), '\n'), 20);

	// Columns: Y, Z and the value; with Z: X of the column as well. Layer 1 is the top,
	// between 50 and 100.
	settings.Export_By = EXPORT_SETTINGS::BY_COLUMNS;
	settings.Number_Format = "11.4G";
	EXPECT_EQ(Export({3}), "        750          75        1002\n        750          25        1102\n"
						   "        250          75        1012\n        250          25        1112\n");
	settings.Export_Type = EXPORT_SETTINGS::XYZ_VALUE;
	EXPECT_EQ(Export({3}).substr(0, 48), "        250         750          75        1002\n");
	settings.Export_By = EXPORT_SETTINGS::BY_ROWS;
	EXPECT_EQ(Export({2}).substr(0, 96), "         50         250          75        1010\n"
										 "         50         250          25        1110\n");

	// 3 and 4 write nothing; any other form is refused.
	settings.Export_Type = 3;
	EXPECT_EQ(Export({2}), "");
	settings.Export_Type = 7;
	EXPECT_THROW(Export({2}), std::runtime_error);
}

TEST_F(Exporter, CutoffsLeaveOutTheValuesAtOrBeyondThem)
{
	Load(3, 1, 1);
	settings.Export_Type = EXPORT_SETTINGS::XY_VALUE;
	settings.Number_Format = "11.4G";
	settings.Use_Min_Cutoff = true;
	settings.Min_Cutoff = 1000;
	settings.Use_Max_Cutoff = true;
	settings.Max_Cutoff = 1002;
	EXPECT_EQ(Export({1}), "        500         500        1001\n");
	// The matrix has no cutoffs.
	settings.Export_Type = EXPORT_SETTINGS::MATRIX;
	EXPECT_EQ(Export({1}), "Layer:1\n       1000       1001       1002\n");
}

TEST_F(Exporter, ADeformedGridGivesEachCellItsOwnElevations)
{
	Load(2, 2, 1);
	settings.Export_Type = EXPORT_SETTINGS::XYZ_VALUE;
	settings.Number_Format = "11.4G";
	settings.Grid_Type = EXPORT_SETTINGS::DEFORMED;
	settings.X_Lines = {0, 10, 30};
	settings.Y_Lines = {0, 4, 6};
	settings.Z_Surfaces = {0, 10};
	settings.Deformed_Z.Allocate(2, 2, 2);
	for (int c = 0; c < 2; ++c)
		for (int r = 0; r < 2; ++r)
		{
			settings.Deformed_Z.At(0, c, r) = 10 * c + r;
			settings.Deformed_Z.At(1, c, r) = 100 + 10 * c + r;
		}
	settings.Grid_Read = true;
	// Column 2, the northern row: between 11 and 111.
	EXPECT_EQ(Export({1}), "          5           5          51        1000\n"
						   "          5           2          50        1010\n"
						   "         20           5          61        1001\n"
						   "         20           2          60        1011\n");
}

TEST_F(Exporter, SettingsThatCannotGiveTheFilesAreRefusedBeforeAnyIsWritten)
{
	Load(2, 2, 1);
	struct CASE
	{
		const char *what;
		void (*change)(EXPORT_SETTINGS &);
		const char *message;
	} cases[] = {
		{"a format of the user's own", [](EXPORT_SETTINGS &s) { s.Number_Format = "s%n"; },
			"MF_EXPORTER: the number format \"s%n\" is not one of the formats offered in Options"},
		{"a listed format with more", [](EXPORT_SETTINGS &s) { s.Number_Format = "11.4E%s"; },
			"MF_EXPORTER: the number format \"11.4E%s\" is not one of the formats offered in Options"},
		{"no values on a line", [](EXPORT_SETTINGS &s) { s.Values_Per_Line = 0; },
			"MF_EXPORTER: values per line must be 1 or more"},
		{"a nonuniform grid without its file",
			[](EXPORT_SETTINGS &s) {
				s.Export_Type = EXPORT_SETTINGS::XY_VALUE;
				s.Grid_Type = EXPORT_SETTINGS::NONUNIFORM;
			},
			"Grid file should be specified to export data as XY(Z)Value for nonuniform or deformed grid"},
		{"a deformed grid without its elevations",
			[](EXPORT_SETTINGS &s) {
				s.Export_Type = EXPORT_SETTINGS::XYZ_VALUE;
				s.Grid_Type = EXPORT_SETTINGS::DEFORMED;
				s.Grid_Read = true;
			},
			"MF_EXPORTER: the elevations of the deformed grid are missing; open its grid file in Options"},
		{"the grid of another data file",
			[](EXPORT_SETTINGS &s) {
				s.Export_Type = EXPORT_SETTINGS::XY_VALUE;
				s.Grid_Type = EXPORT_SETTINGS::NONUNIFORM;
				s.Grid_Read = true;
				s.X_Lines.assign(8, 0.0);
			},
			"MF_EXPORTER: the grid does not match the data file; choose the grid again in Options"},
	};
	for (const CASE &c : cases)
	{
		EXPORT_SETTINGS fresh;
		settings = fresh;
		settings.Allocate_Grid(2, 2, 1);
		c.change(settings);
		std::filesystem::remove(Path("out.txt"));
		try
		{
			Export({1});
			ADD_FAILURE() << c.what << ": exported";
		}
		catch (const std::runtime_error &error)
		{
			EXPECT_STREQ(error.what(), c.message) << c.what;
		}
		EXPECT_FALSE(std::filesystem::exists(Path("out.txt"))) << c.what;
	}
}

TEST_F(Exporter, ASliceTheReaderCannotDeliverEndsTheExportWithAMessage)
{
	Load(2, 2, 1);
	try
	{
		Export({1, 4});
		ADD_FAILURE() << "exported";
	}
	catch (const std::runtime_error &error)
	{
		EXPECT_STREQ(error.what(), "MF_EXPORTER::Read_Slice(): layer 4 of output time 1 cannot be read");
	}
	// An export that stopped half-way leaves no half file; an earlier one of its name stays whole.
	EXPECT_FALSE(std::filesystem::exists(Path("out.txt")));
	Write(Path("out.txt"), "earlier export\n");
	EXPECT_THROW(Export({1, 4}), std::runtime_error);
	EXPECT_EQ(Read(Path("out.txt")), "earlier export\n");
	try
	{
		MF_EXPORTER exporter(data.get(), &settings);
		exporter.Add_Slice(1);
		exporter.Set_File_Name(Path("no/such/folder/out.txt"));
		exporter.Export();
		ADD_FAILURE() << "exported";
	}
	catch (const std::runtime_error &error)
	{
		EXPECT_EQ(std::string(error.what()).rfind("MF_EXPORTER::Initialize: " + Path("no/such/folder/out.txt") + " cannot be written: ", 0), 0u)
			<< error.what();
	}
}

// An export that cannot be written whole leaves the earlier file of its name byte for byte:
// a pipe in its place is refused (never waited on), a link to a file outside its folder is
// left as it is, and a file-size limit met half way (a full disk alike) fails the export.
// Each runs in a child, so that one that waits fails the test.
TEST_F(Exporter, AnExportThatCannotBeWrittenWholeLeavesTheEarlierFile)
{
	Load(300, 300, 1);
	std::string earlier;
	for (int line = 0; earlier.size() < 270000; ++line)
		earlier += "an earlier export, line " + std::to_string(line) + "\n";
	Write(Path("out.txt"), earlier);
	Write(Path("target.txt"), earlier);
	ASSERT_EQ(mkfifo(Path("pipe.txt").c_str(), 0600), 0);
	std::filesystem::create_directory(Path("sub"));
	std::filesystem::create_symlink("../target.txt", Path("sub/link.txt"));
	struct CASE
	{
		const char *name;
		rlim_t file_size; // 0: no limit
		std::string said;
	} cases[] = {
		{"pipe.txt", 0, "MF_EXPORTER::Initialize: " + Path("pipe.txt") + " cannot be written: it is not a file"},
		{"sub/link.txt", 0,
			"MF_EXPORTER::Initialize: " + Path("sub/link.txt") + " cannot be written: it is a symbolic link to " +
				Path("target.txt") + ", outside its folder; it is left as it is."},
		{"out.txt", 65536,
			"MF_EXPORTER::Close: " + Path("out.txt") + " could not be written: File too large; the file is kept as it was."},
	};
	for (const CASE &c : cases)
	{
		std::string said = runsmith_test::In_Child([&] {
			auto step = [&] {
				MF_EXPORTER exporter(data.get(), &settings);
				exporter.Add_Slice(1);
				exporter.Set_File_Name(Path(c.name));
				try
				{
					exporter.Export();
				}
				catch (const std::runtime_error &error)
				{
					return std::string(error.what());
				}
				return std::string("exported");
			};
			return c.file_size ? With_File_Size_Limit(c.file_size, step) : step();
		});
		EXPECT_EQ(said, c.said) << c.name;
	}
	EXPECT_EQ(Read(Path("out.txt")), earlier);
	EXPECT_EQ(Read(Path("target.txt")), earlier);
	EXPECT_TRUE(std::filesystem::is_symlink(Path("sub/link.txt")));
	EXPECT_EQ(std::filesystem::status(Path("pipe.txt")).type(), std::filesystem::file_type::fifo);
}
