#include "engines/engout.h"

#include "core/dirlist.h"
#include "core/engdat.h"
#include "core/numfmt.h"
#include "core/textline.h"
#include "engines/engfiles.h"
#include "engines/mflost.h"
#include "engines/mfprog.h"
#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a line means when it holds the text.
enum ROLE
{
	STOP,    // the engine stopped: the run failed, whatever its exit status
	WARNING, // the run went on; the user is told
	REASON   // names why an engine failed, when its exit status already says that it did
};

const int ANY_ENGINE = -1;

struct OUTCOME_RULE
{
	int kind;
	const char *text;
	ROLE role;
};

// The engines' stop messages, as each writes them (upper case is theirs).
const OUTCOME_RULE RULES[] = {
	// gfortran's run-time errors (a file that ends early, one that cannot be opened)
	{ANY_ENGINE, "Fortran runtime error", STOP},
	// MODFLOW-96 and -88: a name file type it does not know, bad input, too little room;
	// they write the message into the listing and stop with status 0. (The listing also
	// echoes the model's title: the texts are the engines' whole phrases.)
	{ENGINE_TABLE::MODFLOW, "ILLEGAL FILE TYPE", STOP},
	{ENGINE_TABLE::MODFLOW, "SIMULATION ABORT", STOP}, // "CONSTANT-HEAD CELL WENT DRY -- SIMULATION ABORTED"
	{ENGINE_TABLE::MODFLOW, "ABORTING", STOP},
	{ENGINE_TABLE::MODFLOW, "ERROR READING", STOP},
	{ENGINE_TABLE::MODFLOW, "ERROR CONVERTING", STOP},
	{ENGINE_TABLE::MODFLOW, "ERROR DETECTED", STOP},
	{ENGINE_TABLE::MODFLOW, "MUST BE DIMENSIONED LARGER", STOP},
	{ENGINE_TABLE::MODFLOW, "FAILED TO CONVERGE", WARNING},
	{ENGINE_TABLE::MODFLOW, "LKMT5 WARNING", WARNING},
	// MODPATH 3 ends most of its stop messages with "STOP" or "RUN STOPPED"; those about
	// its files end with ':' and the file or line on the next line. It stops with status 0,
	// some of them said in its summary alone.
	{ENGINE_TABLE::MODPATH, ". STOP", STOP},
	{ENGINE_TABLE::MODPATH, "RUN STOPPED", STOP},
	{ENGINE_TABLE::MODPATH, "DOES NOT EXIST", STOP},
	{ENGINE_TABLE::MODPATH, "ALREADY EXISTS", STOP},
	{ENGINE_TABLE::MODPATH, "ERROR IN", STOP},
	{ENGINE_TABLE::MODPATH, "ERROR OPENING", STOP},
	{ENGINE_TABLE::MODPATH, "ERROR READING", STOP},
	{ENGINE_TABLE::MODPATH, "IS RESERVED", STOP},
	// ZONEBDGT
	{ENGINE_TABLE::ZONE_BUDGET, "FILE WAS EMPTY", STOP},
	{ENGINE_TABLE::ZONE_BUDGET, "MISMATCH BETWEEN DIMENSIONS", STOP},
	{ENGINE_TABLE::ZONE_BUDGET, "NEGATIVE ZONE", STOP},
	{ENGINE_TABLE::ZONE_BUDGET, "TOO SMALL", STOP},
	{ENGINE_TABLE::ZONE_BUDGET, "INVALID LOCAT", STOP},
	{ENGINE_TABLE::ZONE_BUDGET, "EXCEEDS THE PROGRAM MAXIMUM", STOP},
	{ENGINE_TABLE::ZONE_BUDGET, "Invalid choice", STOP},
	// MT3D-USGS behind mt3d-run
	{ENGINE_TABLE::TRANSPORT, "STOP.", STOP},
	{ENGINE_TABLE::TRANSPORT, "STOPPING", STOP},
	{ENGINE_TABLE::TRANSPORT, "ERROR:", STOP},
	{ENGINE_TABLE::TRANSPORT, "ERROR READING", STOP},
	{ENGINE_TABLE::TRANSPORT, "ERROR IN", STOP},
	{ENGINE_TABLE::TRANSPORT, "NOT AVAILABLE", STOP},
	// "NUMBER OF TRANSPORT STEPS EXCEEDS SPECIFIED MAXIMUM (MXSTRN) =", in the listing only
	{ENGINE_TABLE::TRANSPORT, "EXCEEDS SPECIFIED MAXIMUM", STOP},
	{ENGINE_TABLE::TRANSPORT, "mt3d-run:", REASON},
	// A program that cannot start behind the one the controller started (a wrapper's engine,
	// a script's interpreter): the system's words as the wrapper, its shell or its
	// language passes them on ("FileNotFoundError: [Errno 2] No such file or directory: ...",
	// "sh: 1: exec: mt3dusgs: not found").
	{ANY_ENGINE, "No such file or directory", REASON},
	{ANY_ENGINE, "Permission denied", REASON},
	{ANY_ENGINE, "Exec format error", REASON},
	{ANY_ENGINE, "not found", REASON},
	{ANY_ENGINE, "cannot execute", REASON},
};

// What an engine writes of its own accord, beside what its files name: the transport
// engine's results under its own names (MT3D96's mt3d.*, MT3D-USGS's MT3Dnnn.*, MT3D.CNF and
// its dry-cell file) and the name, solver and link files its wrapper writes for it;
// MODFLOW-88's links fort.<unit> (its wrapper removes them when it ends, a killed one does not).
bool Own_Output(int kind, const std::string &name)
{
	std::string upper = name;
	for (char &c : upper)
		c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
	auto digits = [&](size_t from, size_t count) {
		if (upper.size() < from + count)
			return false;
		for (size_t i = from; i < from + count; ++i)
			if (!std::isdigit(static_cast<unsigned char>(upper[i])))
				return false;
		return true;
	};
	if (kind == ENGINE_TABLE::TRANSPORT)
	{
		for (const char *fixed : {"MT3D.UCN", "MT3D.MAS", "MT3D.OBS", "MT3D.CNF", "MT3D.CBM", "MT3D.NAM", "MT3D.GCG",
				 "MT3D.FTL", "C2DRY.UCN", "MT3D_AD_METHANE.UCN"})
			if (upper == fixed)
				return true;
		if (upper.compare(0, 4, "MT3D") == 0 && digits(4, 3))
		{
			const std::string rest = upper.substr(7);
			return rest == ".UCN" || rest == "S.UCN" || rest == ".MAS" || rest == ".OBS";
		}
	}
	if (kind == ENGINE_TABLE::MODFLOW)
		return upper.compare(0, 5, "FORT.") == 0 && upper.size() > 5 && digits(5, upper.size() - 5);
	return false;
}

// The names, in order, as a list: "a, b and c".
std::string Names_Of(const std::vector<std::string> &names)
{
	std::string text;
	for (size_t i = 0; i < names.size(); ++i)
		text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
	return text;
}

// The warnings of a run are few; an engine repeating one is told once.
const size_t MOST_WARNINGS = 10;

// What MODFLOW-96 writes into its batch report when the run of a name file went to its end.
const char *const NORMAL_END = "Normal termination of simulation.";

// "time step <k>", or what the listing's stars say of it.
std::string Step_Text(int step)
{
	return step > 0 ? "time step " + std::to_string(step) : std::string("a time step after 999");
}

// The last line of a whole MODPATH summary.
const char *const PARTICLES_SUMMARY = "PARTICLES ACCOUNTED FOR OUT OF A TOTAL OF";

std::string Trimmed(const std::string &text)
{
	size_t begin = text.find_first_not_of(" \t\r");
	if (begin == std::string::npos)
		return std::string();
	size_t end = text.find_last_not_of(" \t\r");
	return text.substr(begin, end + 1 - begin);
}

// A listing line without the FORTRAN carriage control ("0" or "1" in column 1 before a
// blank), trimmed.
std::string Listing_Text(const std::string &line)
{
	if (line.size() >= 2 && (line[0] == '0' || line[0] == '1') && line[1] == ' ')
		return Trimmed(line.substr(1));
	return Trimmed(line);
}

// The integer at the start of text (after blanks) when there is one that an int holds;
// `end` is put after it.
bool Integer_At(const char *text, int &value, const char **end = nullptr)
{
	char *after = nullptr;
	errno = 0;
	long number = std::strtol(text, &after, 10);
	if (end)
		*end = after;
	if (after == text || errno == ERANGE || number < -INT_MAX || number > INT_MAX)
		return false;
	value = static_cast<int>(number);
	return true;
}

// The number after `label` in the line, or `otherwise`.
int Number_After(const std::string &line, const char *label, int otherwise = 0)
{
	size_t at = line.find(label);
	if (at == std::string::npos)
		return otherwise;
	int value = 0;
	return Integer_At(line.c_str() + at + std::strlen(label), value) ? value : otherwise;
}

// A listing line that says something: words, not the transport engine's closing banner
// ("----- ", "| M T |") or a row of numbers.
int Meaningful(const std::string &line)
{
	if (line.find("| M T |") != std::string::npos || line.find("| 3 D |") != std::string::npos)
		return 0;
	int letters = 0;
	for (char c : line)
		letters += std::isalpha(static_cast<unsigned char>(c)) != 0;
	return letters >= 2;
}

} // namespace

ENGINE_OUTCOME::ENGINE_OUTCOME(const std::string &folder_, int kind_, const std::string &input_,
	const std::string &stdin_file_)
	: folder(folder_), kind(kind_), input(input_), stdin_file(stdin_file_)
{
}

ENGINE_OUTCOME::STAMP ENGINE_OUTCOME::Stamp(const std::string &name) const
{
	STAMP stamp;
	struct stat info;
	std::string path = !name.empty() && name[0] == '/' ? name : folder + name;
	if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
	{
		stamp.exists = 1;
		stamp.size = info.st_size;
		stamp.modified = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
	}
	return stamp;
}

int ENGINE_OUTCOME::Written(const std::string &name) const
{
	STAMP now = Stamp(name);
	if (!now.exists)
		return 0;
	auto was = before.find(name);
	if (was == before.end() || !was->second.exists)
		return 1;
	return now.size != was->second.size || now.modified != was->second.modified;
}

void ENGINE_OUTCOME::Before()
{
	unit_files.clear();
	unit_binary.clear();
	batch_name_files.clear();
	before.clear();
	ENGINE_FILES files(folder, kind, input, kind == ENGINE_TABLE::MODPATH ? MODPATH_RESPONSE_FILE : stdin_file, 0);
	// What cannot be read was refused before the engine started; the rest is judged.
	files.Read();
	std::set<std::string> name_files; // that modflow.bf lists
	for (const ENGINE_FILE &file : files.Files())
	{
		if (file.unit)
		{
			int unit = file.unit < 0 ? -file.unit : file.unit;
			unit_files[unit] = file.name;
			unit_binary[unit] = file.binary;
		}
		if (kind == ENGINE_TABLE::MODFLOW && file.list == MODFLOW_BATCH_FILE && file.line)
			name_files.insert(file.name);
		if (file.listing && name_files.count(file.list))
			batch_name_files[file.name] = file.list;
	}
	listings = files.Listings();
	for (const auto &[unit, name] : unit_files)
		before[name] = Stamp(name);
	for (const std::string &name : listings)
		before[name] = Stamp(name);
	if (!batch_name_files.empty())
		before[MODFLOW_BATCH_REPORT] = Stamp(MODFLOW_BATCH_REPORT);
	// What a failed run may leave: the files of the folder it writes, and what stood there.
	outputs.clear();
	present.clear();
	for (const ENGINE_FILE &file : files.Files())
		if (file.use != ENGINE_FILE::READ && !file.name.empty() && file.name.find('/') == std::string::npos)
			outputs.insert(file.name);
	std::vector<GV_FOLDER_ENTRY> listed;
	present_unknown = Gv_List_Folder(folder, listed);
	for (const GV_FOLDER_ENTRY &entry : listed)
		present.insert(entry.name);
	for (const std::string &name : present)
		if (outputs.count(name) || Own_Output(kind, name))
			before[name] = Stamp(name);
}

std::vector<std::string> ENGINE_OUTCOME::Clear_After_Failure(const std::string &engine)
{
	std::vector<std::string> removed, kept, written_over, not_removed;
	const std::string failed = "The failed run of " + engine;
	// What stood in the folder before the run is never removed: unknown, nothing is.
	std::vector<GV_FOLDER_ENTRY> listed;
	const int unlisted = present_unknown ? present_unknown : Gv_List_Folder(folder, listed);
	if (unlisted)
		return {failed + " may have left files it made: the folder " + folder + " could not be listed " +
			(present_unknown ? "before the run" : "after it") + " (" + std::strerror(unlisted) + "), and nothing is removed"};
	std::set<std::string> now;
	for (const GV_FOLDER_ENTRY &entry : listed)
		now.insert(entry.name);
	for (const std::string &name : now)
	{
		if (!outputs.count(name) && !Own_Output(kind, name))
			continue;
		const int listing = std::find(listings.begin(), listings.end(), name) != listings.end();
		if (present.count(name))
		{
			// The user's, or an earlier run's: it stays, and is named where this run wrote it.
			if (Written(name))
				(listing ? kept : written_over).push_back(name);
		}
		else if (listing)
			kept.push_back(name);
		else if (unlink((folder + name).c_str()) == 0)
			removed.push_back(name);
		else
			not_removed.push_back(name + " (" + std::strerror(errno) + ")");
	}
	std::vector<std::string> lines;
	if (!removed.empty())
		lines.push_back(failed + " made " + Names_Of(removed) + ": removed");
	if (!not_removed.empty())
		lines.push_back(failed + " made " + Names_Of(not_removed) + ", which could not be removed");
	if (!written_over.empty())
		lines.push_back(failed + " wrote over " + Names_Of(written_over) + ", there before it: left as it wrote " +
			(written_over.size() == 1 ? "it" : "them"));
	if (!kept.empty())
		lines.push_back(failed + " wrote its listing " + Names_Of(kept) + ", kept: it says how the run ended");
	return lines;
}

void ENGINE_OUTCOME::Scan(const std::string &line, const std::string &previous)
{
	if (stop_open)
	{
		stop_line += " " + line;
		stop_open = 0;
		return;
	}
	for (const OUTCOME_RULE &rule : RULES)
	{
		if ((rule.kind != ANY_ENGINE && rule.kind != kind) || line.find(rule.text) == std::string::npos)
			continue;
		std::string text = line;
		// gfortran says where before it says what.
		if (previous.compare(0, 8, "At line ") == 0)
			text = previous + ": " + line;
		switch (rule.role)
		{
		case STOP:
			if (stop_line.empty())
			{
				stop_line = text;
				stop_open = text.back() == ':';
			}
			break;
		case REASON:
			// A wrapper says what it passed over before what ended it.
			reason_line = text;
			reason_met = 1;
			break;
		case WARNING:
			// A convergence failure is said as the run's end, not as one more warning.
			if (line.find("FAILED TO CONVERGE") != std::string::npos)
			{
				if (convergence.empty())
				{
					convergence = text;
					not_converged = Gv_Format("time step %i of stress period %i", Number_After(line, "TIME STEP"),
						Number_After(line, "STRESS PERIOD"));
				}
				break;
			}
			if (warnings.size() < MOST_WARNINGS && std::find(warnings.begin(), warnings.end(), text) == warnings.end())
				warnings.push_back(text);
			break;
		}
		return;
	}
}

void ENGINE_OUTCOME::Judge_MODFLOW_Listing(const std::string &listing)
{
	FILE *file = Gv_Open_Plain_File(!listing.empty() && listing[0] == '/' ? listing : folder + listing);
	if (!file)
		return;
	MODFLOW_PROGRESS progress;
	std::string raw, line, previous, last;
	MODFLOW_LOST_CELLS lost;
	while (Gv_Read_Line(file, raw))
	{
		line = Listing_Text(raw);
		if (line.empty())
			continue;
		Scan(line, previous);
		lost.Line(line);
		progress.Line(line);
		previous = last = line;
	}
	std::fclose(file);
	// The step that failed to converge as the listing's order tells it: its fields may be stars.
	if (progress.Unconverged_Period())
		not_converged = Step_Text(progress.Unconverged_Step()) + " of stress period " +
			std::to_string(progress.Unconverged_Period());
	if (!failure.empty())
		return;

	// What each binary file holds that the listing says heads or drawdowns were saved in.
	struct SAVED
	{
		std::string name;
		MODFLOW_PROGRESS::SAVE save;
		SAVED_RECORD record;
	};
	std::vector<SAVED> saved;
	for (const auto &[unit, save] : progress.Last_Saves())
	{
		auto named = unit_files.find(unit);
		if (named == unit_files.end())
			continue;
		SAVED entry{named->second, save, SAVED_RECORD()};
		if (unit_binary[unit])
			entry.record = MODFLOW_Saved_Records(!entry.name.empty() && entry.name[0] == '/' ? entry.name : folder + entry.name);
		saved.push_back(entry);
	}

	auto name_file = batch_name_files.find(listing);
	int normal_end = name_file == batch_name_files.end() ? -1 : Normal_End(name_file->second);
	int periods = progress.Periods();
	MODFLOW_PROGRESS::PERIOD end = progress.Period(periods > 0 ? periods : progress.Headings());
	int last_period = periods > 0 ? periods : progress.Headings();
	// A step of the last period printed as stars is the last when something else the run
	// wrote says so.
	auto shown_last = [&]() {
		if (normal_end == 1 || (end.steps > 0 && end.budgets == end.steps))
			return true;
		for (const SAVED &file : saved)
			if (file.record.state == SAVED_RECORD::READ && file.record.period == last_period && end.steps > 0 &&
				file.record.step == end.steps)
				return true;
		return false;
	};
	int reached_end = 0;
	std::string unshown;
	if (periods > 0 && progress.Headings() >= periods && end.last_budget > 0)
		reached_end = end.last_budget == end.steps;
	else if (periods > 0 && progress.Headings() >= periods && end.last_budget == MODFLOW_PROGRESS::STARS &&
		(end.steps == MODFLOW_PROGRESS::STARS || end.steps > 999))
	{
		reached_end = shown_last();
		if (!reached_end)
			unshown = "its listing " + listing + " prints the time steps after 999 of stress period " +
				std::to_string(periods) + " as ***, and nothing it wrote shows that it reached the last, time step " +
				(end.steps > 0 ? std::to_string(end.steps) : std::string("***"));
	}
	else if (periods == MODFLOW_PROGRESS::STARS && progress.Headings() > 999)
	{
		reached_end = normal_end == 1;
		if (!reached_end)
			unshown = "its listing " + listing + " prints the count of stress periods as ***, and nothing it wrote "
				"shows that it reached the last (it reached stress period " + std::to_string(progress.Headings()) + ")";
	}
	if (!reached_end)
	{
		if (!convergence.empty())
		{
			failure = "did not converge in " + not_converged + " and stopped there";
			stopped_unconverged = 1;
		}
		else if (!unshown.empty())
			failure = unshown;
		else
			failure = "its listing " + listing + " ends before the last time step: " + last;
		return;
	}
	// MODFLOW stops after a step that failed to converge, the last one too, before its normal end.
	if (normal_end == 0 && convergence.empty())
	{
		failure = std::string("did not end normally: its batch report ") + MODFLOW_BATCH_REPORT + " does not say \"" +
			NORMAL_END + "\" for " + name_file->second;
		return;
	}
	for (const SAVED &file : saved)
		if (!Written(file.name) || !Stamp(file.name).size)
		{
			failure = "did not write " + file.name;
			return;
		}
	for (const SAVED &file : saved)
	{
		const MODFLOW_PROGRESS::SAVE &save = file.save;
		if (file.record.state == SAVED_RECORD::CUT)
			failure = file.name + " ends inside a record";
		else if (file.record.state == SAVED_RECORD::READ &&
			(file.record.period != save.period ||
				(save.step > 0 ? file.record.step != save.step : file.record.step <= 999)))
			failure = file.name + " ends at time step " + std::to_string(file.record.step) + " of stress period " +
				std::to_string(file.record.period) + ", before the last that the listing says was saved, " +
				Step_Text(save.step) + " of stress period " + std::to_string(save.period);
		// Its last step printed as stars, or a step of another save ending the file as the
		// last should: the count of saves tells what is missing.
		else if (file.record.state == SAVED_RECORD::READ && file.record.saves < save.count)
			failure = file.name + " holds " + std::to_string(file.record.saves) + " of the " +
				std::to_string(save.count) + " saves that the listing " + listing + " announces for it: " +
				(save.count - file.record.saves == 1 ? std::string("the last save")
													 : "the last " + std::to_string(save.count - file.record.saves)) +
				", after time step " + std::to_string(file.record.step) + " of stress period " +
				std::to_string(file.record.period) + (save.count - file.record.saves == 1 ? ", is missing" : ", are missing");
		// Every save whole: as many records as the listing says layers were saved.
		else if (file.record.state == SAVED_RECORD::READ && save.layers > 0 && file.record.last_records < save.layers)
			failure = file.name + " holds " + std::to_string(file.record.last_records) + " of the " +
				std::to_string(save.layers) + " layers that the listing " + listing + " announces for its last save, " +
				Step_Text(save.step) + " of stress period " + std::to_string(save.period) + ": " +
				(save.layers - file.record.last_records == 1 ? std::string("one is missing")
															 : std::to_string(save.layers - file.record.last_records) + " are missing");
		else if (file.record.state == SAVED_RECORD::READ && save.records > 0 && file.record.records < save.records)
			failure = file.name + " holds " + std::to_string(file.record.records) + " of the " +
				std::to_string(save.records) + " records (one a layer saved) that the listing " + listing +
				" announces for it: a save before the last lacks layers";
		if (!failure.empty())
			return;
	}
	Warn_Lost_Cells(lost.Warning());
}

int ENGINE_OUTCOME::Normal_End(const std::string &name_file) const
{
	if (!Written(MODFLOW_BATCH_REPORT))
		return -1;
	FILE *file = Gv_Open_Plain_File(folder + MODFLOW_BATCH_REPORT);
	if (!file)
		return -1;
	// The report names each name file as modflow.bf has it, then what became of its run; a
	// name file listed twice counts by its last run.
	int named = 0, ended = 0, in_section = 0;
	std::string line;
	while (Gv_Read_Line(file, line))
	{
		std::string text = Trimmed(line);
		if (text == name_file)
		{
			named = in_section = 1;
			ended = 0;
		}
		else if (text.find(NORMAL_END) != std::string::npos)
		{
			ended |= in_section;
			in_section = 0;
		}
	}
	std::fclose(file);
	return !named ? -1 : ended;
}

void ENGINE_OUTCOME::Warn_Lost_Cells(const std::string &warning)
{
	// Told whatever else was: the count is what says a model of K = 0 has no heads.
	if (!warning.empty() && std::find(warnings.begin(), warnings.end(), warning) == warnings.end())
		warnings.push_back(warning);
}

void ENGINE_OUTCOME::After(const std::string &output, int exit_status_zero)
{
	failure.clear();
	warnings.clear();
	stop_line.clear();
	stop_open = 0;
	reason_line.clear();
	convergence.clear();
	not_converged.clear();
	stopped_unconverged = 0;
	std::string previous, closing_reason;
	for (size_t start = 0; start < output.size();)
	{
		size_t end = output.find('\n', start);
		if (end == std::string::npos)
			end = output.size();
		std::string line = Trimmed(output.substr(start, end - start));
		if (!line.empty())
		{
			reason_met = 0;
			Scan(line, previous);
			// Said last, after whatever the engine behind it said.
			closing_reason = reason_met ? reason_line : std::string();
			previous = line;
		}
		start = end + 1;
	}
	std::vector<std::string> fresh, stale;
	for (const std::string &listing : listings)
		(Written(listing) ? fresh : stale).push_back(listing);
	// The stop messages first, wherever they are; an earlier run's listing is not read.
	// The transport engine writes some of its stops into its listing alone: its last words
	// there say why it stopped when no stop message does. MODPATH's summary ends with the
	// particles' summary when its run went to its end.
	std::string last_words, unfinished;
	for (const std::string &listing : fresh)
		if (kind != ENGINE_TABLE::MODFLOW)
			if (FILE *file = Gv_Open_Plain_File(!listing.empty() && listing[0] == '/' ? listing : folder + listing))
			{
				std::string line;
				previous.clear();
				stop_open = 0;
				int summarised = 0;
				while (Gv_Read_Line(file, line))
					if (!(line = Trimmed(line)).empty())
					{
						Scan(line, previous);
						previous = line;
						if (Meaningful(line))
							last_words = line;
						summarised |= line.find(PARTICLES_SUMMARY) != std::string::npos;
					}
				std::fclose(file);
				if (kind == ENGINE_TABLE::MODPATH && !summarised && unfinished.empty())
					unfinished = "its listing " + listing + " ends before the summary of the particles" +
						(last_words.empty() ? std::string() : ": " + last_words);
			}
	if (kind != ENGINE_TABLE::TRANSPORT)
		last_words.clear();
	if (!exit_status_zero)
	{
		// The engine's own stop message says why. Else the program started said why its status
		// failed in its last line (a wrapper whose engine stopped early: the transport engine's
		// last words in its listing then say why it stopped). Else nothing said so, and the exit
		// status or signal says what happened (the caller names it): the last words of an
		// engine that was killed are only where it was.
		failure = !stop_line.empty()       ? stop_line
			: closing_reason.empty()       ? std::string()
			: !last_words.empty()          ? last_words
										   : closing_reason;
		warnings.clear();
		return;
	}
	if (kind == ENGINE_TABLE::MODFLOW)
		for (const std::string &listing : fresh)
		{
			stop_open = 0;
			Judge_MODFLOW_Listing(listing);
		}
	if (!stop_line.empty())
	{
		failure = stop_line;
		stopped_unconverged = 0;
	}
	else if (failure.empty() && !stale.empty() && kind != ENGINE_TABLE::TRANSPORT)
		failure = "did not write its listing " + stale.front();
	else if (failure.empty())
		failure = unfinished;
	if (!failure.empty())
		warnings.clear();
}
