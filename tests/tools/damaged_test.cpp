// flowdump and KPL on files cut, padded, of another kind or with counts far past their size:
// each ends with its exit code and names the record and the fault, and lists nothing as
// values that it has not recognised as such.
#include "tests/core/tempfolder.h"
#include "tests/tools/toolrun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tool_test::Cbm_Header;
using tool_test::Cbm_Record;
using tool_test::Framed;
using tool_test::Kpl_Record;
using tool_test::RUN;

namespace {

class DamagedFile : public TempFolderTest
{
};

// Three whole records of 1 x 2 x 1 values (44 bytes each), as the transport engine writes them.
std::string Mass_File()
{
	return Cbm_Record(1, 1.0f, 2, 1, 1) + Cbm_Record(2, 2.0f, 2, 1, 1) + Cbm_Record(3, 3.0f, 2, 1, 1);
}

// Two points over two steps, framed as gfortran writes them.
std::string Framed_Heads()
{
	std::string bytes;
	for (int step = 1; step <= 2; ++step)
		for (int point = 1; point <= 2; ++point)
			bytes += Framed(Kpl_Record(point, 3, 1, static_cast<float>(10 * step + point)));
	return bytes;
}

} // namespace

TEST_F(DamagedFile, EndsWithItsCodeAndNamesTheRecordAndTheFault)
{
	const std::string mass = Mass_File(), heads = Framed_Heads();
	// Two points by a calibration package that counts 2^62 of them.
	const std::string huge_clb = "4611686018427387904        52        53\n";
	struct CASE
	{
		const char *what;
		const char *program;
		std::string bytes;
		std::string clb; // the calibration package beside a KPL file, when there is one
		int status;
		std::string fault; // found in the error stream
		std::string listed; // the standard output past the opening lines (flowdump) or whole (KPL)
	} cases[] = {
		{"cut inside a header", "flowdump", mass.substr(0, 100), "", 2,
			"Record 3 of in.dat at byte 88 is not read: the file ends 12 bytes into its 36-byte header",
			"Exporting CBM MASS STORAGE time: 1 layers: 1 done!\nExporting CBM MASS STORAGE time: 2 layers: 1 done!\n"},
		{"cut inside values", "flowdump", mass.substr(0, 128), "", 2,
			"Record 3 of in.dat at byte 88 is not read: its 2 x 1 x 1 values end past the end of the file",
			"Exporting CBM MASS STORAGE time: 1 layers: 1 done!\nExporting CBM MASS STORAGE time: 2 layers: 1 done!\n"},
		{"padded", "flowdump", mass + std::string(20, '\0'), "", 2,
			"Record 4 of in.dat at byte 132 is not read: the file ends 20 bytes into its 36-byte header",
			"Exporting CBM MASS STORAGE time: 1 layers: 1 done!\nExporting CBM MASS STORAGE time: 2 layers: 1 done!\n"
			"Exporting CBM MASS STORAGE time: 3 layers: 1 done!\n"},
		{"wrong kind", "flowdump", std::string(60, 'x'), "", 2,
			"Record 1 of in.dat at byte 0 is not read: its 2021161080 x 2021161080 x 2021161080 values end past", "Bad File in.dat, abort...\n"},
		{"huge count", "flowdump", Cbm_Header(1, 1.0f, 3000000, 3000000, 3000000) + std::string(40, '\0'), "", 2,
			"Record 1 of in.dat at byte 0 is not read: its 3000000 x 3000000 x 3000000 values end past the end of the file",
			"Bad File in.dat, abort...\n"},

		{"cut inside a header", "KPL", heads.substr(0, 50), "", 2,
			"KPL: record 3 of in.dat is torn: the file ends 2 bytes into its 24",
			"   1    3    1          1.10000e+01\n   2    3    1          1.20000e+01\n"},
		{"cut inside values", "KPL", heads.substr(0, 64), "", 2,
			"KPL: record 3 of in.dat is torn: the file ends 16 bytes into its 24",
			"   1    3    1          1.10000e+01\n   2    3    1          1.20000e+01\n"},
		{"padded", "KPL", heads + std::string(8, '\0'), "", 2,
			"KPL: record 5 of in.dat is torn: the file ends 8 bytes into its 24",
			"   1    3    1          1.10000e+01\n   2    3    1          1.20000e+01\n"
			"   1    3    1          2.10000e+01\n   2    3    1          2.20000e+01\n"},
		// 48 bytes of text fit three plain records.
		{"wrong kind", "KPL", "Heads of the site at four wells, in metres.....\n", "", 2,
			"KPL: record 1 of in.dat is no record of a head-versus-time file: its column, row and layer read", ""},
		// Three framed records whose second has lost its closing frame: nothing is listed.
		{"wrong kind inside", "KPL", heads.substr(0, 24) + heads.substr(24, 20) + std::string(4, '\x07') + heads.substr(48, 24),
			"", 2, "KPL: record 2 of in.dat is not a framed record: its frames hold 16 and 117901063 where 16 was expected", ""},
		{"huge count", "KPL", heads, huge_clb, 2,
			"KPL: the records are not grouped by time: in.CLB gives 4611686018427387904 points, more than the 4 records of the file",
			"   1    3    1          1.10000e+01\n   2    3    1          1.20000e+01\n"
			"   1    3    1          2.10000e+01\n   2    3    1          2.20000e+01\n"},
	};
	const std::string opening = "Export binary .cbm file to ASCII format\n Input file: in.dat\nOutput file: out.txt\n";
	for (const CASE &c : cases)
	{
		const std::string label = std::string(c.program) + ", " + c.what;
		std::filesystem::remove(Path("in.CLB"));
		std::filesystem::remove(Path("out.txt"));
		Write(Path("in.dat"), c.bytes);
		if (!c.clb.empty())
			Write(Path("in.CLB"), c.clb);
		const bool flowdump = std::string(c.program) == "flowdump";
		RUN run = tool_test::Run(c.program, flowdump ? std::vector<std::string>{"in.dat", "out.txt"} : std::vector<std::string>{"in.dat"},
			folder.string());
		EXPECT_EQ(run.status, c.status) << label;
		EXPECT_NE(run.errors.find(c.fault), std::string::npos) << label << ": " << run.errors;
		EXPECT_EQ(run.output, flowdump ? opening + c.listed : c.listed) << label;
	}
}
