// Targets of the companion programs' readers: the transport engine's cell-by-cell mass file
// as the console tools index and slice it, the KPL lister's record loop, and runsmith's
// grid file and its data sets opened through a MODFLOW batch file and its name file.
#include "fuzz.h"

#include "runsmith/dataset.h"
#include "runsmith/gridfile.h"
#include "tools/cbm_data.h"
#include "tools/kpl.h"

#include <fcntl.h>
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
