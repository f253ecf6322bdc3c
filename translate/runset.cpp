#include "translate/runset.h"

#include "core/cube_def.h"
#include "core/ini.h"
#include "core/numfmt.h"
#include "core/ordered.h"
#include "core/safefile.h"
#include "core/textio.h"
#include "core/textline.h"
#include "core/trace.h"
#include "translate/bas_tran.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {

const char *const LT_MARKER = "--- LT SECTION ---";
const char *const PRINT_MARKER = "Print Options";
const char *const FLAGS_MARKER = "Model Flags";
const char *const CONC_MARKER = "--- Init Conc Import ---";

// The file's lines in order; a line past the end reads as missing.
class LINES_IN
{
public:
	LINES_IN(FILE *file_, std::vector<std::string> *warnings_) : file(file_), warnings(warnings_) {}
	int Next(std::string &line) { return Gv_Read_Line(file, line); }
	// Whether the file has no more lines: a count read from the file never makes more
	// entries than the lines that are there (a count of two billion would never end).
	int At_End()
	{
		int c = std::fgetc(file);
		if (c == EOF)
			return 1;
		std::ungetc(c, file);
		return 0;
	}
	// The next line's first word as an integer, 0 when missing. A word that is not a whole
	// number, all of it, is named in the warnings and gives 0, never its leading digits.
	int Int(const char *what)
	{
		std::string line;
		return Next(line) ? First_Integer(line, what) : 0;
	}
	int First_Integer(const std::string &line, const char *what)
	{
		std::vector<std::string> words = Line_Words(line);
		long value = 0;
		if (!words.empty() && Whole_Integer(words[0], value))
			return static_cast<int>(value);
		// An empty line is a number cut away: the writer never leaves one blank.
		Warn(what, words.empty() ? std::string() : words[0], "0");
		return 0;
	}
	void Warn(const std::string &what, const std::string &word, const std::string &used)
	{
		if (warnings)
			warnings->push_back(Gv_Format("The run settings' %s \"%.40s\" (line %ld) is not a number; %s is used",
				what.c_str(), word.c_str(), Gv_Line_Read(file), used.c_str()));
	}
	// The next line as a real: its first word, all of it. A word that is not a number is
	// named in the warnings and gives the fallback, never its leading digits.
	double Real(const char *what, double fallback)
	{
		std::string line;
		if (!Next(line))
			return fallback;
		std::vector<std::string> words = Line_Words(line);
		double value = fallback;
		if (!words.empty() && Whole_Real(words[0], value))
			return value;
		Warn(what, line, Gv_Format("%g", fallback));
		return fallback;
	}
	FILE *file;
	std::vector<std::string> *warnings;
};

// Integers of a line one after the other, each parse starting where the one before ended;
// a parse that finds no digits gives 0.
class LINE_INTEGERS
{
public:
	explicit LINE_INTEGERS(const std::string &line_) : line(line_), at(line.c_str()) {}
	int Remaining() const
	{
		for (const char *p = at; *p; ++p)
			if (*p != ' ' && *p != '\t')
				return 1;
		return 0;
	}
	long Next()
	{
		char *end = nullptr;
		long value = std::strtol(at, &end, 10);
		if (end == at)
		{
			// Nothing to convert here: skip the word so that the next parse moves on.
			while (*at == ' ' || *at == '\t')
				++at;
			while (*at && *at != ' ' && *at != '\t')
				++at;
			return 0;
		}
		at = end;
		return value;
	}

private:
	std::string line;
	const char *at;
};

void Read_Import_List(LINES_IN &in, IMPORT_FILE_LIST &list)
{
	list.Clear();
	int count = in.Int("import file count");
	for (int i = 0; i < count && !in.At_End(); ++i)
	{
		std::unique_ptr<IMPORT_FILE_ENTRY> entry(new IMPORT_FILE_ENTRY);
		std::string line;
		if (in.Next(line))
		{
			// Whole words: "3x" is no layer 3.
			const std::vector<std::string> words = Line_Words(line);
			long value = 0;
			if (!words.empty() && !Whole_Integer(words[0], value))
				in.Warn("import file layer", words[0], std::to_string(entry->layer));
			else if (!words.empty())
			{
				entry->layer = static_cast<int>(value);
				if (words.size() > 1 && Whole_Integer(words[1], value))
					entry->nearest = static_cast<int>(value);
				else if (words.size() > 1)
					in.Warn("import file interpolation choice", words[1], std::to_string(entry->nearest));
			}
		}
		if (in.Next(line))
			entry->file_name = line;
		list.Add(entry.release());
	}
}

void Write_Import_List(FILE *file, IMPORT_FILE_LIST &list)
{
	std::fprintf(file, "%i\n", list.Count());
	for (IMPORT_FILE_ENTRY *entry = list.First(); entry; entry = list.Next())
		std::fprintf(file, "%i %i\n%s\n", entry->layer, entry->nearest, entry->file_name.c_str());
}

} // namespace

RUN_SETTINGS::RUN_SETTINGS()
{
	Reset_Print_Options();
}

void RUN_SETTINGS::Reset_Print_Options()
{
	for (int &option : print_options)
		option = -1;
	print_options[4] = 0;
	print_options[5] = 0;
}

int RUN_SETTINGS::Model_Bits() const
{
	return (run_modflow ? RUN_MODFLOW_BIT : 0) | (run_modpath ? RUN_MODPATH_BIT : 0) |
	       (run_zone_budget ? RUN_ZONE_BUDGET_BIT : 0) | (run_mt3d ? RUN_MT3D_BIT : 0);
}

void RUN_SETTINGS::Set_Model_Bits(int bits)
{
	run_modflow = (bits & RUN_MODFLOW_BIT) != 0;
	run_modpath = (bits & RUN_MODPATH_BIT) != 0;
	run_zone_budget = (bits & RUN_ZONE_BUDGET_BIT) != 0;
	run_mt3d = (bits & RUN_MT3D_BIT) != 0;
}

void RUN_SETTINGS::Read(FILE *file, const INI_FILE *ini, std::vector<std::string> *warnings)
{
	LINES_IN in(file, warnings);
	// A record's word that is no number gives 0, never its leading digits, and is named.
	std::string refused;
	auto warn = [&](const std::string &what) {
		if (!refused.empty())
			in.Warn(what, refused, "0");
		refused.clear();
	};
	run_modflow = run_modpath = run_zone_budget = 0;
	engine_set = 0;

	stress_periods.Clear();
	int count = in.Int("stress period count");
	for (int i = 0; i < count && !in.At_End(); ++i)
	{
		std::unique_ptr<STRESS_PERIOD> period(new STRESS_PERIOD);
		period->Read(file, &refused);
		warn(Gv_Format("stress period %d", i + 1));
		CORE_TRACE(Gv_Format("Num_Steps%i", period->Time_Steps()).c_str(), "runset", 1);
		stress_periods.Add(period.release());
	}
	solver = in.Int("solver");
	if (ini)
		if (const SECTION *section = ini->Find_Section("ModFlow"))
			solver = section->Get_Int_Or("Solver", solver);
	run_type = in.Int("run type");
	head_option = in.Int("starting head option");

	layer_heads.Clear();
	count = in.Int("layer head count");
	for (int i = 0; i < count && !in.At_End(); ++i)
	{
		std::unique_ptr<LAYER_HEAD_ENTRY> entry(new LAYER_HEAD_ENTRY);
		entry->layer = in.Int("layer of a starting head");
		entry->head = in.Real(Gv_Format("starting head of layer %d", entry->layer).c_str(), 0.0);
		layer_heads.Add(entry.release());
	}
	Read_Import_List(in, grid_head_files);

	pcg.Read_Run_Settings(file, &refused);
	warn("PCG solver settings");
	sip.Read_Run_Settings(file, &refused);
	warn("SIP solver settings");
	sor.Read_Run_Settings(file, &refused);
	warn("SOR solver settings");
	if (ini)
	{
		pcg.Read_Ini(ini);
		sip.Read_Ini(ini);
		sor.Read_Ini(ini);
	}

	recharge_option = in.Int("recharge option");
	if (recharge_option != RECHARGE_TOP_LAYER && recharge_option != RECHARGE_HIGHEST_ACTIVE)
		recharge_option = RECHARGE_HIGHEST_ACTIVE;
	reserved = in.Int("reserved value");

	std::string line;
	in.Next(line);
	if (line.find(LT_MARKER) != std::string::npos)
		in.Next(line);
	count = in.First_Integer(line, "layer type count");
	// More layers than a model can have is a damaged count: nothing is made of it.
	if (count < 0 || count > MAX_LAYERS)
		count = 0;
	layer_types.Clear();
	for (int i = 1; i <= count && !in.At_End(); ++i)
	{
		int layer = in.Int("layer of a layer type");
		int type = in.Int("layer type");
		std::unique_ptr<LAYER_TYPE_ENTRY> entry(new LAYER_TYPE_ENTRY{type, layer});
		if (layer != i)
		{
			if (warnings)
				warnings->push_back(
					Gv_Format("Invalid layer type %d in layer %d was reset to default 3 type", type, i));
			entry->type = 3;
			entry->layer = i;
		}
		layer_types.Add(entry.release());
	}

	rewetting.Read(file, &refused);
	warn("rewetting settings");
	output_control.Clear();
	count = in.Int("output control count");
	for (int i = 0; i < count && !in.At_End(); ++i)
	{
		std::unique_ptr<OC_RECORD> record(new OC_RECORD);
		record->Read(file, &refused);
		warn(Gv_Format("output control record %d", i + 1));
		output_control.Add(record.release());
	}

	if (in.Next(line))
	{
		ch_bin.file_name = line;
		if (in.Next(line))
			ch_bin.output_time = in.First_Integer(line, "head file output time");
	}

	trpy.clear();
	if (in.Next(line))
	{
		int factors = in.First_Integer(line, "anisotropy factor count");
		if (factors >= 1 && factors <= MAX_LAYERS)
		{
			trpy.assign(static_cast<size_t>(factors), 1.0);
			for (size_t k = 0; k < trpy.size(); ++k)
				trpy[k] = in.Real(Gv_Format("anisotropy factor of layer %d", static_cast<int>(k) + 1).c_str(), 1.0);
		}
	}

	if (in.Next(line) && line == PRINT_MARKER && in.Next(line))
	{
		LINE_INTEGERS values(line);
		for (int i = 0; i < PRINT_OPTIONS; ++i)
			print_options[i] = values.Remaining() ? static_cast<int>(values.Next()) : 0;
	}

	if (in.Next(line) && line == FLAGS_MARKER && in.Next(line))
	{
		LINE_INTEGERS values(line);
		int flags[4] = {0, 0, 0, 0};
		for (int i = 0; i < 4 && values.Remaining(); ++i)
			flags[i] = static_cast<int>(values.Next());
		run_modflow = flags[0] != 0;
		run_modpath = flags[1] != 0;
		run_zone_budget = flags[2] != 0;
		run_mt3d = flags[3] != 0;
		if (run_mt3d)
			flow_link = 1;
		engine_set = Model_Bits();
	}

	ktr.Read_Run_Settings(file, &refused);
	warn("KTR solver settings");
	if (ini)
		ktr.Read_Ini(ini);
	Read_Import_List(in, ascii_head_files);

	if (in.Next(line) && line == CONC_MARKER)
	{
		conc_option = in.Int("initial concentration option");
		// Only the four sources exist; anything else takes the specified concentrations.
		if (conc_option != CONCENTRATIONS_SURFER_GRIDS && conc_option != CONCENTRATIONS_ASCII_FILES &&
			conc_option != CONCENTRATIONS_PREVIOUS_RUN && conc_option != CONCENTRATIONS_SPECIFIED)
			conc_option = CONCENTRATIONS_SPECIFIED;
		Read_Import_List(in, grid_conc_files);
		Read_Import_List(in, ascii_conc_files);
		conc_file_held = 1;
		conc_time_step = 1;
		if (in.Next(line))
		{
			conc_file = line;
			if (in.Next(line))
				conc_time_step = in.First_Integer(line, "concentration time step");
			if (conc_time_step == 0)
				conc_time_step = 1;
		}
		else
			conc_file.clear();
	}
}

int RUN_SETTINGS::Write(FILE *file) const
{
	RUN_SETTINGS &self = const_cast<RUN_SETTINGS &>(*this); // the lists' cursors move
	std::fprintf(file, "%i\n", self.stress_periods.Count());
	for (STRESS_PERIOD *period = self.stress_periods.First(); period; period = self.stress_periods.Next())
		period->Write(file);
	std::fprintf(file, "%i\n%i\n%i\n", solver, run_type, head_option);
	std::fprintf(file, "%i\n", self.layer_heads.Count());
	for (LAYER_HEAD_ENTRY *entry = self.layer_heads.First(); entry; entry = self.layer_heads.Next())
		std::fprintf(file, "%i\n%s\n", entry->layer, Gv_Exact_Text(entry->head).c_str());
	Write_Import_List(file, self.grid_head_files);
	pcg.Write_Run_Settings(file);
	sip.Write_Run_Settings(file);
	sor.Write_Run_Settings(file);
	std::fprintf(file, "%i\n%i\n", recharge_option, reserved);
	std::fprintf(file, "%s\n", LT_MARKER);
	std::fprintf(file, "%i\n", self.layer_types.Count());
	for (LAYER_TYPE_ENTRY *entry = self.layer_types.First(); entry; entry = self.layer_types.Next())
		std::fprintf(file, "%i\n%i\n", entry->layer, entry->type);
	rewetting.Write(file);
	std::fprintf(file, "%i\n", self.output_control.Count());
	for (OC_RECORD *record = self.output_control.First(); record; record = self.output_control.Next())
		record->Write(file);
	std::fprintf(file, "%s\n%i\n", ch_bin.file_name.c_str(), ch_bin.output_time);
	std::fprintf(file, "%i\n", static_cast<int>(trpy.size()));
	for (double factor : trpy)
		std::fprintf(file, "%s\n", Gv_Exact_Text(factor).c_str());
	std::fprintf(file, "%s\n", PRINT_MARKER);
	for (int option : print_options)
		std::fprintf(file, "%i ", option);
	std::fprintf(file, "\n%s\n", FLAGS_MARKER);
	std::fprintf(file, "%i %i %i %i\n", run_modflow, run_modpath, run_zone_budget, run_mt3d);
	ktr.Write_Run_Settings(file);
	Write_Import_List(file, self.ascii_head_files);
	std::fprintf(file, "%s\n", CONC_MARKER);
	std::fprintf(file, "%lu\n", static_cast<unsigned long>(conc_option));
	Write_Import_List(file, self.grid_conc_files);
	Write_Import_List(file, self.ascii_conc_files);
	if (conc_file_held)
		std::fprintf(file, "%s\n%ld\n", conc_file.c_str(), conc_time_step);
	return !std::ferror(file);
}

int RUN_SETTINGS::Load(const std::string &path, const INI_FILE *ini, std::vector<std::string> *warnings)
{
	FILE *file = std::fopen(path.c_str(), "r");
	if (!file)
	{
		run_modflow = run_modpath = run_zone_budget = 0;
		engine_set = 0;
		return 1;
	}
	// Memory that runs out part-way leaves settings half read: they are marked so that
	// neither they nor a run made of them take the file's place.
	GV_MEMORY_JOB job;
	unread = 0;
	try
	{
		Read(file, ini, warnings);
	}
	catch (const std::bad_alloc &)
	{
		unread = 1;
	}
	std::fclose(file);
	if (!unread)
		return 1;
	try
	{
		if (warnings)
			warnings->push_back(Unread_Text(path));
	}
	catch (const std::bad_alloc &)
	{
	}
	return 0;
}

std::string RUN_SETTINGS::Unread_Text(const std::string &path)
{
	return Gv_Format("The run settings in %s could not be read: there is not enough memory. The file is kept as it "
	                 "was; the run is made when they are read whole.",
	                 path.c_str());
}

int RUN_SETTINGS::Save(const std::string &path, std::string *error) const
{
	// Memory that runs out ends the save alone, the old file kept; the words for it have
	// their room first.
	static const char BEFORE[] = "File ", AFTER[] = " cannot be written: ";
	const size_t room = path.size() + std::strlen(BEFORE) + std::strlen(AFTER) + std::strlen(GV_NO_MEMORY);
	GV_MEMORY_JOB job;
	try
	{
		if (error)
			error->reserve(room);
		if (unread)
		{
			if (error)
				*error = Unread_Text(path);
			return 0;
		}
		SAFE_FILE out(path);
		if (out.File() && Write(out.File()) && out.Commit())
			return 1;
		if (error)
			*error = Gv_With_Reason(Gv_Format("File %s cannot be written", path.c_str()), out.Refusal());
	}
	catch (const std::bad_alloc &)
	{
		if (error)
		{
			error->clear();
			if (error->capacity() >= room)
				error->append(BEFORE).append(path).append(AFTER).append(GV_NO_MEMORY);
		}
	}
	return 0;
}

void RUN_SETTINGS::Fit_Grid(MODEL_DOMAIN *model)
{
	int NL = model ? model->Layers() : 0;
	if (static_cast<int>(trpy.size()) != NL)
		trpy.assign(static_cast<size_t>(NL), 1.0);
	if (layer_heads.Count() != NL)
	{
		layer_heads.Clear();
		double head = -99999.0;
		for (int k = NL - 1; k >= 0; --k)
		{
			double layer_head = BAS_TRANSLATOR::Default_Initial_Head(model, k);
			if (layer_head > head)
				head = layer_head;
		}
		for (int layer = 1; layer <= NL; ++layer)
			layer_heads.Add(new LAYER_HEAD_ENTRY{layer, head});
		grid_head_files.Clear();
		ascii_head_files.Clear();
	}
	if (grid_head_files.Count() != NL)
		grid_head_files.Clear();
	if (ascii_head_files.Count() != NL)
		ascii_head_files.Clear();
	if (layer_types.Count() != NL)
	{
		layer_types.Clear();
		for (int layer = 1; layer <= NL; ++layer)
			layer_types.Add(new LAYER_TYPE_ENTRY{3, layer});
	}
}
