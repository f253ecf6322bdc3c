// KPL run from the program folder on head-versus-time files the tests write in the layout
// the calibration package gives them: 16-byte records of column, row, layer and value.
#include "tests/core/tempfolder.h"
#include "tests/tools/toolrun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tool_test::Framed;
using tool_test::Put_Float;
using tool_test::Put_Int;
using tool_test::RUN;

namespace {

const char USAGE[] = "usage: KPL <filename>\n";

std::string Kpl_Record(int column, int row, int layer, float value)
{
	std::string bytes;
	Put_Int(bytes, column);
	Put_Int(bytes, row);
	Put_Int(bytes, layer);
	Put_Float(bytes, value);
	return bytes;
}

class Kpl : public TempFolderTest
{
protected:
	RUN Run(const std::vector<std::string> &arguments) { return tool_test::Run("KPL", arguments, folder.string()); }
};

} // namespace

TEST_F(Kpl, ListsOneLinePerRecordAndDropsAShortTail)
{
	Write(Path("empty.kpl"), "");
	Write(Path("one.kpl"), Kpl_Record(1, 2, 3, 12.5f) + "\x01\x02\x03\x04");
	// Two points over two time steps, the second with integers wider than four digits.
	Write(Path("site.KPL"), Kpl_Record(3, 2, 1, 9.75f) + Kpl_Record(12345, 7, 2, -0.003f) + Kpl_Record(3, 2, 1, 9.5f) +
								Kpl_Record(12345, 7, 2, 1e30f));
	Write(Path("site.DVT"), Kpl_Record(1, 1, 1, 0.5f));
	const std::string listing = "   3    2    1          9.75000e+00\n"
								"12345    7    2         -3.00000e-03\n"
								"   3    2    1          9.50000e+00\n"
								"12345    7    2          1.00000e+30\n";
	struct CASE
	{
		std::vector<std::string> arguments;
		std::string output;
	} cases[] = {
		{{}, "not enough params\n" + std::string(USAGE)},
		{{"--help"}, USAGE},
		{{"none.kpl"}, "file none.kpl not found\n" + std::string(USAGE)},
		{{"empty.kpl"}, ""},
		{{"one.kpl"}, "   1    2    3          1.25000e+01\n"},
		{{"site.KPL"}, listing},
		{{"site.DVT", "site.KPL"}, "   1    1    1          5.00000e-01\n"},
	};
	for (const CASE &c : cases)
	{
		RUN run = Run(c.arguments);
		EXPECT_EQ(run.status, 0) << (c.arguments.empty() ? "" : c.arguments[0]);
		EXPECT_EQ(run.output, c.output) << (c.arguments.empty() ? "" : c.arguments[0]);
	}

	// The same records with the frames of a gfortran sequential file list alike.
	Write(Path("framed.KPL"), Framed(Kpl_Record(3, 2, 1, 9.75f)) + Framed(Kpl_Record(12345, 7, 2, -0.003f)) +
								  Framed(Kpl_Record(3, 2, 1, 9.5f)) + Framed(Kpl_Record(12345, 7, 2, 1e30f)));
	EXPECT_EQ(Run({"framed.KPL"}).output, listing);
	// Plain records whose first 24 bytes look framed stay plain when the rest does not.
	Write(Path("plain.KPL"), Kpl_Record(16, 1, 1, 2.0f) + Kpl_Record(1, 16, 1, 3.0f) + Kpl_Record(5, 5, 5, 4.0f));
	EXPECT_EQ(Run({"plain.KPL"}).output, "  16    1    1          2.00000e+00\n"
										 "   1   16    1          3.00000e+00\n"
										 "   5    5    5          4.00000e+00\n");
}

TEST_F(Kpl, AReadErrorEndsTheListing)
{
	// A folder opens but cannot be read: the end of the file never comes.
	std::filesystem::create_directory(Path("site.KPL"));
	RUN run = Run({"site.KPL"});
	EXPECT_EQ(run.status, 1);
	EXPECT_EQ(run.output, "");
	EXPECT_NE(run.errors.find("KPL: error reading site.KPL"), std::string::npos) << run.errors;
}
