// Targets of the model core's readers: the grid, zone and boundary sections of the model,
// a layer's section, condition records, settings files, delimited tables, the units,
// stress periods, title-block records and a save's journal.
#include "fuzz.h"

#include "core/cellbc.h"
#include "core/cube_def.h"
#include "core/ini.h"
#include "core/journal.h"
#include "core/projinfo.h"
#include "core/tblread.h"
#include "core/textio.h"
#include "core/textline.h"
#include "core/timeint.h"
#include "core/units.h"

#include <filesystem>

namespace {

// Where the targets write what they read back, to run the writers on it too.
FILE *Sink()
{
	static FILE *sink = std::fopen("/dev/null", "w");
	return sink;
}

} // namespace

GV_FUZZ_TARGET(grid)
{
	FUZZ_STREAM in(data, size);
	static FUZZ_KEPT<MODEL_DOMAIN> model(2, 2, 1, 0.0, 0.0, 0.0, 10.0, 10.0, 5.0);
	MODEL_DOMAIN &domain = model.Get();
	if (domain.Load(in.File(), SECTION_GRID))
	{
		domain.Save(Sink(), SECTION_GRID);
		double low, high;
		domain.X_Range(low, high);
		domain.Find_Cell(low, high, 0.0);
		model.Changed();
	}
	return 0;
}

GV_FUZZ_TARGET(zones)
{
	FUZZ_STREAM in(data, size);
	static FUZZ_KEPT<MODEL_DOMAIN> model(3, 2, 2, 0.0, 0.0, 0.0, 10.0, 10.0, 5.0);
	MODEL_DOMAIN &domain = model.Get();
	if (domain.Load(in.File(), SECTION_K_PROP))
	{
		domain.Save(Sink(), SECTION_K_PROP);
		model.Changed();
	}
	return 0;
}

GV_FUZZ_TARGET(boundaries)
{
	FUZZ_STREAM in(data, size);
	static FUZZ_KEPT<MODEL_DOMAIN> model(2, 2, 2, 0.0, 0.0, 0.0, 10.0, 10.0, 5.0);
	MODEL_DOMAIN &domain = model.Get();
	// The boundary file's header (its three counts and an empty line) is its reader's.
	std::string line;
	for (int i = 0; i < 4; ++i)
		Gv_Read_Line(in.File(), line);
	if (domain.Load(in.File(), SECTION_BND))
	{
		domain.Save(Sink(), SECTION_BND);
		model.Changed();
	}
	return 0;
}

GV_FUZZ_TARGET(layer)
{
	FUZZ_STREAM in(data, size);
	static FUZZ_KEPT<LAYER> kept(3, 2, 0);
	LAYER &layer = kept.Get();
	std::string error;
	if (layer.Load(in.File(), SECTION_S_PROP, &error))
	{
		layer.Save(Sink(), SECTION_S_PROP);
		kept.Changed();
	}
	return 0;
}

GV_FUZZ_TARGET(cellbc)
{
	FUZZ_STREAM in(data, size);
	std::string line;
	// Records as the boundary section holds them: type line, code line, periods.
	for (int record = 0; record < 64 && Gv_Read_Line(in.File(), line); ++record)
	{
		CELL_BC bc;
		bc.type = static_cast<uint8_t>(Leading_Integer(line.c_str()));
		bc.Set_BC_Type(bc.type);
		if (!Gv_Read_Line(in.File(), line))
			break;
		bc.code = static_cast<int16_t>(Leading_Integer(line.c_str()));
		if (!bc.Load_BC(in.File()))
			break;
		bc.Save_BC(Sink());
		CELL_BC copy(bc);
	}
	return 0;
}

GV_FUZZ_TARGET(ini)
{
	FUZZ_STREAM in(data, size);
	INI_FILE ini(in.File());
	for (SECTION *section = ini.First(); section; section = ini.Next())
	{
		section->Get_Double_Or("Length", 0.0);
		section->Get_Int_Or("Count", 0);
	}
	ini.Find_Value("Engines", "MODFLOW");
	ini.Set_String("Fuzz", "Key", "Value");
	ini.Write(Sink());
	return 0;
}

GV_FUZZ_TARGET(table)
{
	std::string path = Fuzz_Write("table.txt", data, size);
	TABLE_FILE_READER reader(path.c_str());
	if (!reader.Is_Open())
		return 0;
	int columns = reader.Read_Header();
	for (int lines = 0; lines < 4 && reader.Read_Line(); ++lines)
		for (int n = 0; n <= columns + 1; ++n)
		{
			reader.Field_Text_At(n);
			reader.Field_Long_At(n);
			reader.Field_Double_At(n);
		}
	for (int groups = 0; groups < 64; ++groups)
	{
		DLLIST<STRING_BUFFER> *group = reader.Read_Group_By_Long("x");
		if (!group)
			break;
		delete reader.Select_By_Double("y", 1.0, group, 1);
		delete reader.Select_By_Text("name", "a", group, 0);
		delete group;
	}
	return 0;
}

GV_FUZZ_TARGET(units)
{
	FUZZ_STREAM in(data, size);
	MODEL_UNITS units;
	if (units.Read(in.File()))
	{
		units.Write(Sink());
		units.Length_Name();
		units.Time_Name(-1);
		units.Concentration_Name(1);
	}
	return 0;
}

GV_FUZZ_TARGET(timeint)
{
	FUZZ_STREAM in(data, size);
	STRESS_PERIOD period;
	for (int n = 0; n < 4096 && period.Read(in.File()); ++n)
		period.Write(Sink());
	return 0;
}

GV_FUZZ_TARGET(projinfo)
{
	FUZZ_STREAM in(data, size);
	PROJECT_INFO info;
	info.Read_Project_Info(in.File());
	info.Write_Project_Info(Sink());
	return 0;
}

// A save's journal found beside a project: read, its names weighed, and finished, undone or
// put aside in a folder of its own, whose project files are laid anew for every input.
GV_FUZZ_TARGET(journal)
{
	std::vector<JOURNAL_ENTRY> entries;
	std::string fault;
	if (Read_Journal_Text(std::string(reinterpret_cast<const char *>(data), size), entries, &fault) != JOURNAL_DAMAGED)
		Journal_Entries_Fault(entries, "site");
	const std::string folder = Fuzz_Folder() + "journal/";
	std::error_code ignored;
	std::filesystem::remove_all(folder, ignored);
	std::filesystem::create_directories(folder, ignored);
	for (const char *name : {"site.gvf", "site.gvg", "site.gvg.new~abc123", "site.gvp", "site.DDN"})
		Fuzz_Write(std::string("journal/") + name, std::string("old ") + name + "\n");
	const std::string journal = Fuzz_Write("journal/site.saving", data, size);
	Gv_Finish_Journal(journal, journal);
	return 0;
}
