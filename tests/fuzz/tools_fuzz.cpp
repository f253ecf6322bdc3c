// Targets of the companion programs' readers: the transport engine's cell-by-cell mass file
// as the console tools index and slice it and as flowdump exports it, the KPL lister's
// record loop and the calibration package it groups the records by, and runsmith's grid
// file, its data sets opened through a MODFLOW batch file and its name file, the engine-run
// ini it writes and pairs with the run batch, and the name file it reads the grid and the
// solver back from.
#include "fuzz.h"

#include "runsmith/dataset.h"
#include "runsmith/gridfile.h"
#include "runsmith/rsmodel.h"
#include "runsmith/runini.h"
#include "tools/cbm_data.h"
#include "tools/flowdump.h"
#include "tools/kpl.h"

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {

// Standard output goes nowhere while a lister prints every record it reads.
class QUIET_OUTPUT
{
public:
	QUIET_OUTPUT()
	{
		std::fflush(stdout);
		saved = dup(1);
		int null = open("/dev/null", O_WRONLY);
		if (null >= 0)
		{
			dup2(null, 1);
			close(null);
		}
	}
	~QUIET_OUTPUT()
	{
		std::fflush(stdout);
		if (saved >= 0)
		{
			dup2(saved, 1);
			close(saved);
		}
	}
	QUIET_OUTPUT(const QUIET_OUTPUT &) = delete;
	QUIET_OUTPUT &operator=(const QUIET_OUTPUT &) = delete;

private:
	int saved = -1;
};

// The counts of the grid the runsmith seeds describe: two columns, rows and layers.
const int GRID_COUNTS = 2;

} // namespace

GV_FUZZ_TARGET(cbm_file)
{
	std::string path = Fuzz_Write("site.cbm", data, size);
	CBM_DATA cbm(path.c_str(), 64);
	if (!cbm.Valid())
		return 0;
	cbm.Columns();
	cbm.Rows();
	cbm.Layers();
	for (int record = 1; record <= cbm.Records() && record <= 8; ++record)
	{
		cbm.Step(record);
		cbm.Time(record);
		cbm.Record_Offset(record);
		cbm.Next_Step_Record(record);
		const CBM_HEADER *header = cbm.Header(record);
		// The index holds only records whose values fit the file, so their buffers are small.
		if (!header || header->Cells() > static_cast<int64_t>(size))
			continue;
		const int columns = header->ncol, rows = header->nrow, layers = header->nlay;
		std::vector<float> plane(static_cast<size_t>(columns) * rows), across(static_cast<size_t>(columns) * layers),
			down(static_cast<size_t>(rows) * layers);
		for (int layer : {0, layers - 1, layers})
			cbm.Get_XY(plane.data(), layer, record);
		for (int row : {0, rows - 1})
			cbm.Get_XZ(across.data(), row, record);
		// Twice: the second comes from the cache.
		for (int column : {0, columns - 1, 0})
			cbm.Get_YZ(down.data(), column, record);
	}
	return 0;
}

GV_FUZZ_TARGET(kpl_file)
{
	std::string path = Fuzz_Write("site.kpl", data, size);
	char program[] = "KPL";
	std::vector<char> name(path.begin(), path.end());
	name.push_back('\0');
	char *argv[] = {program, name.data(), nullptr};
	QUIET_OUTPUT quiet;
	Kpl_Main(2, argv);
	return 0;
}

namespace {

void Put_Int(std::string &bytes, int32_t value)
{
	for (int i = 0; i < 4; ++i)
		bytes.push_back(static_cast<char>(static_cast<uint32_t>(value) >> (8 * i) & 0xFF));
}

// Runs a console tool's main function on its arguments, its listing going nowhere.
template <class MAIN> void Run_Tool(MAIN tool, std::vector<std::string> arguments)
{
	std::vector<char *> argv;
	for (std::string &argument : arguments)
		argv.push_back(argument.data());
	argv.push_back(nullptr);
	QUIET_OUTPUT quiet;
	tool(static_cast<int>(arguments.size()), argv.data());
}

} // namespace

GV_FUZZ_TARGET(kpl_calibration)
{
	// Two points of a two-layer model over two steps in the extended layout: each point's
	// record and one of each layer of its cell.
	static const bool written = [] {
		std::string kpl;
		for (int step = 1; step <= 2; ++step)
			for (int point = 1; point <= 2; ++point)
				for (int record = 0; record < 3; ++record)
				{
					Put_Int(kpl, point);
					Put_Int(kpl, 4);
					Put_Int(kpl, 2);
					float value = static_cast<float>(10 * step + record);
					int32_t bits;
					std::memcpy(&bits, &value, sizeof bits);
					Put_Int(kpl, bits);
				}
		Fuzz_Write("beside.kpl", kpl);
		return true;
	}();
	(void)written;
	Fuzz_Write("beside.CLB", data, size);
	Run_Tool(Kpl_Main, {"KPL", Fuzz_Folder() + "beside.kpl"});
	return 0;
}

GV_FUZZ_TARGET(flowdump_file)
{
	std::string input = Fuzz_Write("mass.cbm", data, size);
	Run_Tool(Flowdump_Main, {"flowdump", input, Fuzz_Folder() + "mass.txt", "3"});
	Fuzz_Remove("mass.txt");
	return 0;
}

GV_FUZZ_TARGET(runsmith_grid)
{
	std::string path = Fuzz_Write("site.gvg", data, size);
	for (int type : {EXPORT_SETTINGS::NONUNIFORM, EXPORT_SETTINGS::DEFORMED})
	{
		EXPORT_SETTINGS settings;
		settings.Allocate_Grid(GRID_COUNTS, GRID_COUNTS, GRID_COUNTS);
		Read_Grid_File(path, type, GRID_COUNTS, GRID_COUNTS, GRID_COUNTS, settings);
	}
	return 0;
}

namespace {

// Opens the batch file of the fuzz folder as runsmith does and walks what it lists.
void Open_Batch_Data_Set()
{
	RS_DATA_SET data;
	std::vector<std::string> messages;
	data.message = [&messages](const std::string &text) { messages.push_back(text); };
	data.FileName = Fuzz_Folder() + "modflow.bf";
	data.kind = RS_DATA_SET::BATCH_FILE;
	try
	{
		data.Load();
	}
	catch (const std::runtime_error &)
	{
		return; // a fault that ends the opening, said to the user
	}
	for (const std::string &item : data.Items())
	{
		data.Make_Current(item);
		data.Step_Next();
		data.Period_Next();
		data.Period_Previous();
		data.Step_Previous();
	}
}

// The heads file that the name files name: the heads target's plain seed.
void Write_Heads()
{
	static const bool written = [] {
		std::ifstream seed(Fuzz_Seed_Folder("heads") + "/plain.hds", std::ios::binary);
		std::stringstream bytes;
		bytes << seed.rdbuf();
		Fuzz_Write("heads.hds", bytes.str());
		return true;
	}();
	(void)written;
}

} // namespace

GV_FUZZ_TARGET(runsmith_namefile)
{
	Write_Heads();
	Fuzz_Write("modflow.bf", "site.nam\n");
	Fuzz_Write("site.nam", data, size);
	Open_Batch_Data_Set();
	return 0;
}

GV_FUZZ_TARGET(runsmith_batch)
{
	Write_Heads();
	Fuzz_Write("site.nam", "LIST 6 site.lst\nBAS 1 site.bas\nDATA(BINARY) 50 heads.hds\nDATA(BINARY) 51 heads.hds\n");
	Fuzz_Write("modflow.bf", data, size);
	Open_Batch_Data_Set();
	return 0;
}

// The engine-run ini and, after a line "@run.bat", the run batch beside it: runsmith pairs
// the batch's engines with the ini's, writes the ini for a run and pairs them again.
GV_FUZZ_TARGET(runsmith_run_ini)
{
	const std::string ini = Fuzz_Ini_And_Batch("rsrun", data, size);
	const std::string &program = Fuzz_Program_Folder();
	Missing_Engine(program, ini);
	RUN_CHOICES choices;
	choices.zone_budget = true;
	choices.mt3d = true;
	choices.solver_page = "SIP";
	if (Write_Engine_Run_Ini(ini, program, choices).empty())
		Missing_Engine(program, ini);
	return 0;
}

// The name file of a data set, as runsmith reads its grid's extent and its solver back;
// the packages are those of a small transient run.
GV_FUZZ_TARGET(runsmith_solvers)
{
	static const bool written = [] {
		Fuzz_Write("rs.bas", "Two stress periods\nOne layer, two rows of three cells, transient\n"
		                     "         1         2         3         2         4\nFREE\n0 1\nINTERNAL 1 (FREE) 0\n"
		                     "-1 1 -1\n-1 1 -1\n999.99\nINTERNAL 1.0 (FREE) 0\n10.0 8.0 0.0\n10.0 8.0 0.0\n"
		                     "10.0 2 1.0\n10.0 2 1.0\n");
		Fuzz_Write("rs.bcf", "0 0 -1E30 0 1.0 1 0\n0\nCONSTANT 1.0\nCONSTANT 100.0\nCONSTANT 100.0\n"
		                     "CONSTANT 0.001\nCONSTANT 10.0\n");
		Fuzz_Write("rs.sip", "50 5\n1.0 0.0001 0 0.001 1\n");
		Fuzz_Write("rs.ini", "[ModFlow]\nSolver=12102\n\n[SIP]\nMXITER=40\n");
		return true;
	}();
	(void)written;
	const std::string name_file = Fuzz_Write("rs.nam", data, size);
	Rs_Grid_Extent(name_file);
	Rs_Read_Solvers(name_file, Fuzz_Folder() + "rs.ini");
	return 0;
}
