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

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {

const char *const LT_MARKER = "--- LT SECTION ---";
const char *const PRINT_MARKER = "Print Options";
const char *const FLAGS_MARKER = "Model Flags";
const char *const CONC_MARKER = "--- Init Conc Import ---";

// What is said of a solver number (as `what` shows it) that names none of the solvers.
std::string Unknown_Solver(const std::string &what)
{
	return Gv_Format("the solver %s is none of PCG2 (%d), SIP (%d), SOR (%d) and KTR (%d); %d (%s) is used.",
		what.c_str(), SOLVER_PCG2, SOLVER_SIP, SOLVER_SOR, SOLVER_KTR, DEFAULT_SOLVER, Solver_Name(DEFAULT_SOLVER));
}

// The file's lines in order; a line past the end reads as missing. What it cannot take as a
// number is said, naming the file and the line, and kept as damage of the record read.
class LINES_IN
{
public:
	LINES_IN(FILE *file_, std::vector<std::string> *warnings_, std::vector<RUN_DAMAGE> &damage_,
	         const std::string &shown_)
		: file(file_), warnings(warnings_), damage(damage_), shown(shown_.empty() ? "the run settings" : shown_)
	{
	}
	int Next(std::string &line) { return Gv_Read_Line(file, line); }
	// The next line's first word as an integer, 0 when missing. A word that is not a whole
	// number, all of it, is named in the warnings and gives 0, never its leading digits.
	int Int(const char *what) { return Int_Or(what, 0); }
	// The same with the value a damaged or missing number gives way to.
	int Int_Or(const char *what, int fallback)
	{
		std::string line;
		return Next(line) ? First_Integer(line, what, fallback) : fallback;
	}
	int First_Integer(const std::string &line, const char *what, int fallback = 0)
	{
		std::vector<std::string> words = Line_Words(line);
		long value = 0;
		if (!words.empty() && Whole_Integer(words[0], value))
			return static_cast<int>(value);
		// An empty line is a number cut away: the writer never leaves one blank.
		Warn(what, words.empty() ? std::string() : words[0], std::to_string(fallback));
		return fallback;
	}
	// A count as its line gives it: its value (0 when it is none), its word and its line
	// (0 when the file ended before it).
	struct COUNT
	{
		long value = 0; // the integer the word is (0 when it is none)
		std::string word;
		long line = 0;
		int number = 0; // the word is a count: a whole integer, not below 0
		// How many entries to read at most: a count that is no count does not say, and
		// those that follow are read.
		long Most() const { return number ? value : LONG_MAX; }
	};
	COUNT Count()
	{
		COUNT count;
		std::string text;
		if (!Next(text))
			return count;
		count.line = Gv_Line_Read(file);
		const std::vector<std::string> words = Line_Words(text);
		count.word = words.empty() ? std::string() : words[0];
		if (words.empty() || !Whole_Integer(words[0], count.value))
			count.value = 0;
		count.number = !words.empty() && Whole_Integer(words[0], count.value) && count.value >= 0;
		return count;
	}
	// Whether the next lines (left to be read) are an entry of the shape given: for each line,
	// how many words it has at least and at most, all of them numbers but one at most (a
	// damaged value). A count is believed only as far as its entries are there: the line of
	// another record is never read as one.
	int Entry_Follows(std::initializer_list<std::pair<size_t, size_t>> shape)
	{
		const long at = std::ftell(file);
		int follows = at >= 0;
		std::string line;
		for (const auto &[least, most] : shape)
		{
			if (!follows || !Next(line))
			{
				follows = 0;
				break;
			}
			const std::vector<std::string> words = Line_Words(line);
			size_t numbers = 0;
			for (const std::string &word : words)
			{
				double value = 0;
				numbers += Whole_Real(word, value) ? 1 : 0;
			}
			follows = words.size() >= least && words.size() <= most && numbers + 1 >= words.size();
		}
		if (at >= 0)
			std::fseek(file, at, SEEK_SET);
		return follows;
	}
	// Names a count that is not the number of the entries that follow it (`read` of them,
	// which are what is used); a count whose line the file does not hold is none.
	// `used`, when given, says what is used in place of the usual "the N are read".
	void Agree(const COUNT &count, int read, const char *what, const char *entry, const char *entries,
		const char *used = nullptr)
	{
		if (!count.line || (count.number && count.value == read))
			return;
		const std::string shown = Gv_Shown_Line(count.word, 40);
		const std::string follow = read == 0 ? Gv_Format("no %s follows", entry)
			: read == 1                      ? Gv_Format("1 %s follows", entry)
											 : Gv_Format("%d %s follow", read, entries);
		const std::string read_text = used ? used
			: read == 0                    ? "none is read"
			: read == 1                    ? "it is read"
										   : Gv_Format("the %d are read", read);
		Say(Gv_Format("the %s is \"%s\", and %s; %s.", what, shown.c_str(), follow.c_str(), read_text.c_str()), count.line);
	}
	// Whether a count's word is a whole integer (below 0 too).
	static int Whole_Count(const COUNT &count)
	{
		long value = 0;
		return Whole_Integer(count.word, value);
	}
	// Of the line read last, unless another is named.
	void Warn(const std::string &what, const std::string &word, const std::string &used, long line = 0)
	{
		Say(Gv_Format("the value \"%.40s\" of %s is not a number; %s is used.", word.c_str(), what.c_str(),
		              used.c_str()),
		    line);
	}
	void Say(const std::string &what, long line = 0)
	{
		Say_Whole(Gv_Format("%s line %ld: %s", shown.c_str(), line ? line : Gv_Line_Read(file), what.c_str()));
	}
	// A text that names its own file and place.
	void Say_Whole(const std::string &text)
	{
		RUN_DAMAGE entry;
		entry.record = record;
		entry.text = text;
		if (warnings)
			warnings->push_back(entry.text);
		damage.push_back(std::move(entry));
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
		Warn(what, line, Gv_Exact_Text(fallback));
		return fallback;
	}
	FILE *file;
	std::vector<std::string> *warnings;
	std::vector<RUN_DAMAGE> &damage;
	std::string shown;
	int record = 0; // the record being read
};

// Integers of a line one after the other, each a word of its own. A word that is not a
// whole number, all of it, gives 0 (never its leading digits) and the first such is kept.
class LINE_INTEGERS
{
public:
	explicit LINE_INTEGERS(const std::string &line) : words(Line_Words(line)) {}
	int Remaining() const { return next < words.size(); }
	long Next()
	{
		long value = 0;
		const std::string &word = words[next++];
		if (!Whole_Integer(word, value) && refused.empty())
			refused = word;
		return value;
	}
	std::string refused;

private:
	std::vector<std::string> words;
	size_t next = 0;
};

void Read_Import_List(LINES_IN &in, IMPORT_FILE_LIST &list)
{
	list.Clear();
	const LINES_IN::COUNT count = in.Count();
	int i = 0;
	for (; i < count.Most() && in.Entry_Follows({{1, 2}}); ++i)
	{
		std::unique_ptr<IMPORT_FILE_ENTRY> entry(new IMPORT_FILE_ENTRY);
		std::string line;
		if (in.Next(line))
		{
			// Whole words: "3x" is no layer 3.
			const std::vector<std::string> words = Line_Words(line);
			long value = 0;
			if (!words.empty() && !Whole_Integer(words[0], value))
				in.Warn("the layer of an import file", words[0], std::to_string(entry->layer));
			else if (!words.empty())
			{
				entry->layer = static_cast<int>(value);
				if (words.size() > 1 && Whole_Integer(words[1], value))
					entry->nearest = static_cast<int>(value);
				else if (words.size() > 1)
					in.Warn("the interpolation choice of an import file", words[1],
					        std::to_string(entry->nearest));
			}
		}
		if (in.Next(line))
			entry->file_name = line;
		list.Add(entry.release());
	}
	in.Agree(count, i, "import file count", "import file", "import files");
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

void RUN_SETTINGS::Read(FILE *file, const INI_FILE *ini, std::vector<std::string> *warnings, const std::string &shown)
{
	damage.clear();
	kept.clear();
	LINES_IN in(file, warnings, damage, shown);
	// Where each record begins in the file, for the text of a damaged one.
	long starts[RECORDS + 1];
	auto begin = [&](int record) {
		in.record = record;
		starts[record] = std::ftell(file);
	};
	// A record's word that is no number gives 0, never its leading digits, and is named.
	std::string refused;
	long refused_line = 0;
	auto warn = [&](const std::string &what) {
		if (!refused.empty())
			in.Warn(what, refused, "0", refused_line);
		refused.clear();
		refused_line = 0;
	};
	run_modflow = run_modpath = run_zone_budget = 0;
	engine_set = 0;

	begin(R_PERIODS);
	stress_periods.Clear();
	// Periods have a shape of their own: those that follow are read whatever the count says,
	// and a count that says otherwise is named.
	LINES_IN::COUNT count = in.Count();
	int i = 0;
	for (; in.Entry_Follows({{4, 4}}); ++i)
	{
		std::unique_ptr<STRESS_PERIOD> period(new STRESS_PERIOD);
		period->Read(file, &refused);
		// The numbers after a word that is none read as 0: its line is said once.
		const int damaged = !refused.empty();
		warn(Gv_Format("stress period %d", i + 1));
		// Nothing is made of a count no run takes: each step would get its output control.
		if (period->Time_Steps() < 1 || period->Time_Steps() > MOST_TIME_STEPS)
		{
			if (!damaged)
				in.Say(Gv_Format("stress period %d has %d time steps, and a period has 1 to %d; 1 is used.", i + 1,
				                 period->Time_Steps(), MOST_TIME_STEPS));
			period->Set_Time_Steps(1);
		}
		CORE_TRACE(Gv_Format("Num_Steps%i", period->Time_Steps()).c_str(), "runset", 1);
		stress_periods.Add(period.release());
	}
	in.Agree(count, i, "stress period count", "stress period", "stress periods");
	begin(R_SOLVER);
	{
		// The engine-run ini's solver stands before the file's: what is used is said after it.
		// A number that names no solver would translate a data set without one: the default
		// takes its place, and so it does where the number is damaged or missing.
		std::string line, word;
		long value = 0, line_number = 0;
		solver = DEFAULT_SOLVER;
		if (in.Next(line))
		{
			std::vector<std::string> words = Line_Words(line);
			if (!words.empty() && Whole_Integer(words[0], value) && *Solver_Name(static_cast<int>(value)))
				solver = static_cast<int>(value);
			else if (!words.empty() && Whole_Integer(words[0], value))
				in.Say(Unknown_Solver(std::to_string(value)));
			else
			{
				word = words.empty() ? std::string() : words[0];
				line_number = Gv_Line_Read(file);
			}
		}
		if (ini)
			if (const SECTION *section = ini->Find_Section("ModFlow"))
			{
				int chosen = section->Get_Int_Or("Solver", solver);
				if (*Solver_Name(chosen))
					solver = chosen;
				else
					in.Say_Whole(Gv_Format("%s: %s", ini->File_Name() ? ini->File_Name() : "the engine-run ini",
						Unknown_Solver("Solver=" + std::to_string(chosen) + " of [ModFlow]").c_str()));
			}
		if (line_number)
			in.Warn("the solver", word, std::to_string(solver), line_number);
	}
	begin(R_RUN_TYPE);
	run_type = in.Int("the run type");
	begin(R_HEAD_OPTION);
	head_option = in.Int_Or("the starting head option", HEADS_BY_LAYER);
	if (head_option != HEADS_BY_LAYER && head_option != HEADS_ASCII_FILES && head_option != HEADS_SURFER_GRIDS &&
		head_option != HEADS_PREVIOUS_RUN)
	{
		// Another number would start every cell at 0: it is damage, said as it is replaced.
		in.Say(Gv_Format("the starting head option %d is none of %d (by layer), %d (ASCII files), %d (Surfer grids) "
		                 "and %d (a previous run); %d (by layer) is used.",
			head_option, HEADS_BY_LAYER, HEADS_ASCII_FILES, HEADS_SURFER_GRIDS, HEADS_PREVIOUS_RUN, HEADS_BY_LAYER));
		head_option = HEADS_BY_LAYER;
	}

	begin(R_LAYER_HEADS);
	layer_heads.Clear();
	count = in.Count();
	for (i = 0; i < count.Most() && in.Entry_Follows({{1, 1}, {1, 1}}); ++i)
	{
		std::unique_ptr<LAYER_HEAD_ENTRY> entry(new LAYER_HEAD_ENTRY);
		entry->layer = in.Int("the layer of a starting head");
		entry->head = in.Real(Gv_Format("the starting head of layer %d", entry->layer).c_str(), 0.0);
		layer_heads.Add(entry.release());
	}
	in.Agree(count, i, "layer head count", "layer head", "layer heads");
	begin(R_GRID_HEAD_FILES);
	Read_Import_List(in, grid_head_files);

	begin(R_PCG);
	pcg.Read_Run_Settings(file, &refused, &refused_line);
	warn("the PCG solver settings");
	begin(R_SIP);
	sip.Read_Run_Settings(file, &refused, &refused_line);
	warn("the SIP solver settings");
	begin(R_SOR);
	sor.Read_Run_Settings(file, &refused, &refused_line);
	warn("the SOR solver settings");
	if (ini)
	{
		pcg.Read_Ini(ini);
		sip.Read_Ini(ini);
		sor.Read_Ini(ini);
	}

	begin(R_RECHARGE);
	recharge_option = in.Int_Or("the recharge option", RECHARGE_HIGHEST_ACTIVE);
	if (recharge_option != RECHARGE_TOP_LAYER && recharge_option != RECHARGE_HIGHEST_ACTIVE)
	{
		// Only the two options exist: another number is damage, said as it is replaced.
		in.Say(Gv_Format("the recharge option %d is none of %d and %d; %d (the highest active cell) is used.",
			recharge_option, RECHARGE_TOP_LAYER, RECHARGE_HIGHEST_ACTIVE, RECHARGE_HIGHEST_ACTIVE));
		recharge_option = RECHARGE_HIGHEST_ACTIVE;
	}
	begin(R_RESERVED);
	reserved = in.Int("the reserved value");

	begin(R_LAYER_TYPES);
	// The marker line is optional: without it, the count's line comes first.
	std::string line;
	const long marker = std::ftell(file);
	if (in.Next(line) && line.find(LT_MARKER) == std::string::npos && marker >= 0)
		std::fseek(file, marker, SEEK_SET);
	count = in.Count();
	layer_types.Clear();
	// More layers than a model can have is a damaged count: nothing is made of the entries,
	// which are passed over all the same.
	const bool beyond = in.Whole_Count(count) && (count.value < 0 || count.value > MAX_LAYERS);
	for (i = 1; i <= (beyond ? LONG_MAX : count.Most()) && in.Entry_Follows({{1, 1}, {1, 1}}); ++i)
	{
		int layer = in.Int("the layer of a layer type");
		int type = in.Int("a layer type");
		std::unique_ptr<LAYER_TYPE_ENTRY> entry(new LAYER_TYPE_ENTRY{type, layer});
		if (layer != i)
		{
			if (warnings)
				warnings->push_back(
					Gv_Format("Invalid layer type %d in layer %d was reset to default 3 type", type, i));
			entry->type = 3;
			entry->layer = i;
		}
		if (!beyond)
			layer_types.Add(entry.release());
	}
	if (beyond)
		in.Say(Gv_Format("the layer type count %ld is not 0 to %d; no layer type is read.", count.value, MAX_LAYERS),
			count.line);
	else
		in.Agree(count, i - 1, "layer type count", "layer type", "layer types");

	begin(R_REWETTING);
	rewetting.Read(file, &refused);
	warn("the rewetting settings");
	begin(R_OUTPUT_CONTROL);
	output_control.Clear();
	// As the periods: each record a line of nine numbers.
	count = in.Count();
	for (i = 0; in.Entry_Follows({{9, 9}}); ++i)
	{
		std::unique_ptr<OC_RECORD> record(new OC_RECORD);
		record->Read(file, &refused);
		warn(Gv_Format("output control record %d", i + 1));
		output_control.Add(record.release());
	}
	in.Agree(count, i, "output control count", "output control record", "output control records");

	begin(R_PREVIOUS_RUN);
	if (in.Next(line))
	{
		ch_bin.file_name = line;
		if (in.Next(line))
			ch_bin.output_time = in.First_Integer(line, "the head file's output time");
	}

	begin(R_ANISOTROPY);
	trpy.clear();
	{
		// A count of 1 to a model's most layers gives that many factors, 1 where the file
		// has none; the factors that follow any other count are passed over.
		count = in.Count();
		const bool held = count.number && count.value >= 1 && count.value <= MAX_LAYERS;
		std::vector<double> factors;
		for (i = 0; i < (held ? count.value : LONG_MAX) && in.Entry_Follows({{1, 1}}); ++i)
			factors.push_back(in.Real(Gv_Format("the anisotropy factor of layer %d", i + 1).c_str(), 1.0));
		if (held)
		{
			trpy.assign(static_cast<size_t>(count.value), 1.0);
			std::copy(factors.begin(), factors.end(), trpy.begin());
		}
		in.Agree(count, i, "anisotropy factor count", "anisotropy factor", "anisotropy factors",
			held ? "the layers without one have 1" : "none is kept");
	}

	begin(R_PRINT_OPTIONS);
	if (in.Next(line) && line == PRINT_MARKER && in.Next(line))
	{
		LINE_INTEGERS values(line);
		for (int i = 0; i < PRINT_OPTIONS; ++i)
			print_options[i] = values.Remaining() ? static_cast<int>(values.Next()) : 0;
		if (!values.refused.empty())
			in.Warn("the print options", values.refused, "0");
	}

	begin(R_MODEL_FLAGS);
	if (in.Next(line) && line == FLAGS_MARKER && in.Next(line))
	{
		LINE_INTEGERS values(line);
		int flags[4] = {0, 0, 0, 0};
		for (int i = 0; i < 4 && values.Remaining(); ++i)
			flags[i] = static_cast<int>(values.Next());
		if (!values.refused.empty())
			in.Warn("the model flags", values.refused, "0");
		run_modflow = flags[0] != 0;
		run_modpath = flags[1] != 0;
		run_zone_budget = flags[2] != 0;
		run_mt3d = flags[3] != 0;
		engine_set = Model_Bits();
	}

	begin(R_KTR);
	ktr.Read_Run_Settings(file, &refused, &refused_line);
	warn("the KTR solver settings");
	if (ini)
		ktr.Read_Ini(ini);
	begin(R_ASCII_HEAD_FILES);
	Read_Import_List(in, ascii_head_files);

	begin(R_CONCENTRATIONS);
	if (in.Next(line) && line == CONC_MARKER)
	{
		conc_option = in.Int_Or("the initial concentration option", CONCENTRATIONS_SPECIFIED);
		// Only the four sources exist; anything else takes the specified concentrations.
		if (conc_option != CONCENTRATIONS_SURFER_GRIDS && conc_option != CONCENTRATIONS_ASCII_FILES &&
			conc_option != CONCENTRATIONS_PREVIOUS_RUN && conc_option != CONCENTRATIONS_SPECIFIED)
		{
			in.Say(Gv_Format("the initial concentration option %d is none of the four sources; the specified "
			                 "concentrations are used.",
				conc_option));
			conc_option = CONCENTRATIONS_SPECIFIED;
		}
		Read_Import_List(in, grid_conc_files);
		Read_Import_List(in, ascii_conc_files);
		conc_file_held = 1;
		conc_time_step = 1;
		if (in.Next(line))
		{
			conc_file = line;
			if (in.Next(line))
				conc_time_step = in.First_Integer(line, "the concentration time step");
			if (conc_time_step == 0)
				conc_time_step = 1;
		}
		else
			conc_file.clear();
	}
	starts[RECORDS] = std::ftell(file);

	// The engine-run ini's solver values that were no numbers, with the record they belong to.
	if (ini)
	{
		static const struct
		{
			const char *section;
			int record;
		} SOLVER_SECTIONS[] = {{"ModFlow", R_SOLVER}, {"PCG", R_PCG}, {"SIP", R_SIP}, {"SOR", R_SOR}, {"KTR PCGS", R_KTR}};
		for (const INI_DAMAGE &bad : ini->Damage())
			for (const auto &known : SOLVER_SECTIONS)
				if (bad.section == known.section && (bad.section != "ModFlow" || bad.key == "Solver"))
					damage.push_back(RUN_DAMAGE{known.record, bad.text, bad});
	}
	// A damaged record keeps the text the file gave it.
	for (const RUN_DAMAGE &entry : damage)
	{
		if (!entry.ini.section.empty() ||
		    std::any_of(kept.begin(), kept.end(), [&](const KEPT &k) { return k.record == entry.record; }))
			continue;
		long from = starts[entry.record], to = starts[entry.record + 1];
		std::string original(static_cast<size_t>(to > from ? to - from : 0), '\0');
		if (from < 0 || std::fseek(file, from, SEEK_SET) != 0 ||
		    std::fread(&original[0], 1, original.size(), file) != original.size())
			continue;
		if (!original.empty() && original.back() != '\n')
			original += '\n';
		kept.push_back(KEPT{entry.record, original, Record_Text(entry.record)});
	}
	std::fseek(file, starts[RECORDS], SEEK_SET);
}

void RUN_SETTINGS::Write_Record(FILE *file, int record) const
{
	RUN_SETTINGS &self = const_cast<RUN_SETTINGS &>(*this); // the lists' cursors move
	switch (record)
	{
	case R_PERIODS:
		std::fprintf(file, "%i\n", self.stress_periods.Count());
		for (STRESS_PERIOD *period = self.stress_periods.First(); period; period = self.stress_periods.Next())
			period->Write(file);
		break;
	case R_SOLVER:
		std::fprintf(file, "%i\n", solver);
		break;
	case R_RUN_TYPE:
		std::fprintf(file, "%i\n", run_type);
		break;
	case R_HEAD_OPTION:
		std::fprintf(file, "%i\n", head_option);
		break;
	case R_LAYER_HEADS:
		std::fprintf(file, "%i\n", self.layer_heads.Count());
		for (LAYER_HEAD_ENTRY *entry = self.layer_heads.First(); entry; entry = self.layer_heads.Next())
			std::fprintf(file, "%i\n%s\n", entry->layer, Gv_Exact_Text(entry->head).c_str());
		break;
	case R_GRID_HEAD_FILES:
		Write_Import_List(file, self.grid_head_files);
		break;
	case R_PCG:
		pcg.Write_Run_Settings(file);
		break;
	case R_SIP:
		sip.Write_Run_Settings(file);
		break;
	case R_SOR:
		sor.Write_Run_Settings(file);
		break;
	case R_RECHARGE:
		std::fprintf(file, "%i\n", recharge_option);
		break;
	case R_RESERVED:
		std::fprintf(file, "%i\n", reserved);
		break;
	case R_LAYER_TYPES:
		std::fprintf(file, "%s\n", LT_MARKER);
		std::fprintf(file, "%i\n", self.layer_types.Count());
		for (LAYER_TYPE_ENTRY *entry = self.layer_types.First(); entry; entry = self.layer_types.Next())
			std::fprintf(file, "%i\n%i\n", entry->layer, entry->type);
		break;
	case R_REWETTING:
		rewetting.Write(file);
		break;
	case R_OUTPUT_CONTROL:
		std::fprintf(file, "%i\n", self.output_control.Count());
		for (OC_RECORD *entry = self.output_control.First(); entry; entry = self.output_control.Next())
			entry->Write(file);
		break;
	case R_PREVIOUS_RUN:
		std::fprintf(file, "%s\n%i\n", ch_bin.file_name.c_str(), ch_bin.output_time);
		break;
	case R_ANISOTROPY:
		std::fprintf(file, "%i\n", static_cast<int>(trpy.size()));
		for (double factor : trpy)
			std::fprintf(file, "%s\n", Gv_Exact_Text(factor).c_str());
		break;
	case R_PRINT_OPTIONS:
		std::fprintf(file, "%s\n", PRINT_MARKER);
		for (int option : print_options)
			std::fprintf(file, "%i ", option);
		std::fprintf(file, "\n");
		break;
	case R_MODEL_FLAGS:
		std::fprintf(file, "%s\n", FLAGS_MARKER);
		std::fprintf(file, "%i %i %i %i\n", run_modflow, run_modpath, run_zone_budget, run_mt3d);
		break;
	case R_KTR:
		ktr.Write_Run_Settings(file);
		break;
	case R_ASCII_HEAD_FILES:
		Write_Import_List(file, self.ascii_head_files);
		break;
	case R_CONCENTRATIONS:
		std::fprintf(file, "%s\n", CONC_MARKER);
		std::fprintf(file, "%lu\n", static_cast<unsigned long>(conc_option));
		Write_Import_List(file, self.grid_conc_files);
		Write_Import_List(file, self.ascii_conc_files);
		if (conc_file_held)
			std::fprintf(file, "%s\n%ld\n", conc_file.c_str(), conc_time_step);
		break;
	default:
		break;
	}
}

std::string RUN_SETTINGS::Record_Text(int record) const
{
	char *buffer = nullptr;
	size_t size = 0;
	FILE *text = open_memstream(&buffer, &size);
	if (!text)
		throw std::bad_alloc();
	Write_Record(text, record);
	int failed = std::fclose(text) != 0;
	std::string made = buffer && !failed ? std::string(buffer, size) : std::string();
	std::free(buffer);
	if (failed)
		throw std::bad_alloc();
	return made;
}

int RUN_SETTINGS::Write(FILE *file) const
{
	for (int record = 0; record < RECORDS; ++record)
	{
		auto held = std::find_if(kept.begin(), kept.end(), [&](const KEPT &k) { return k.record == record; });
		// A damaged record the user has not changed is written as the file had it.
		if (held != kept.end() && Record_Text(record) == held->as_read)
			std::fputs(held->original.c_str(), file);
		else
			Write_Record(file, record);
	}
	return !std::ferror(file);
}

int RUN_SETTINGS::Standing(const RUN_DAMAGE &entry) const
{
	if (!entry.ini.section.empty())
	{
		INI_FILE now(static_cast<FILE *>(nullptr));
		Write_Solver_Ini(&now);
		const char *value = now.Find_Value(entry.ini.section.c_str(), entry.ini.key.c_str());
		return value && entry.ini.used == value;
	}
	for (const KEPT &k : kept)
		if (k.record == entry.record)
			return Record_Text(k.record) == k.as_read;
	return 0;
}

std::vector<std::string> RUN_SETTINGS::Damage(int record) const
{
	std::vector<std::string> texts;
	for (const RUN_DAMAGE &entry : damage)
		if ((record < 0 || entry.record == record) && Standing(entry))
			texts.push_back(entry.text);
	return texts;
}

void RUN_SETTINGS::Take_Values_Used()
{
	damage.clear();
	kept.clear();
}

void RUN_SETTINGS::Write_Solver_Ini(INI_FILE *ini) const
{
	ini->Set_Int("ModFlow", "Solver", solver);
	pcg.Write_Ini(ini);
	sip.Write_Ini(ini);
	sor.Write_Ini(ini);
	ktr.Write_Ini(ini);
}

void RUN_SETTINGS::Keep_Damaged_Ini(INI_FILE *ini)
{
	std::vector<INI_DAMAGE> standing;
	for (const RUN_DAMAGE &entry : damage)
		if (!entry.ini.section.empty())
			standing.push_back(entry.ini);
	ini->Keep_Damaged(standing);
	// A value the user changed is theirs: its damage is no longer said.
	auto changed = [&](const RUN_DAMAGE &entry) {
		return !entry.ini.section.empty() &&
		       std::none_of(standing.begin(), standing.end(), [&](const INI_DAMAGE &k) {
			       return k.section == entry.ini.section && k.key == entry.ini.key;
		       });
	};
	damage.erase(std::remove_if(damage.begin(), damage.end(), changed), damage.end());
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
		Read(file, ini, warnings, path);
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
	const size_t room = path.size() + std::strlen(BEFORE) + std::strlen(AFTER) + std::strlen(GV_NO_MEMORY_UNFINISHED);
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
				error->append(BEFORE).append(path).append(AFTER).append(Gv_No_Memory_Reason());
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
