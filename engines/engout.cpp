#include "engines/engout.h"

#include "core/engdat.h"
#include "core/numfmt.h"
#include "core/textline.h"
#include "engines/engfiles.h"
#include "engines/mflost.h"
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
};

// The warnings of a run are few; an engine repeating one is told once.
const size_t MOST_WARNINGS = 10;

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
	before.clear();
	ENGINE_FILES files(folder, kind, input, kind == ENGINE_TABLE::MODPATH ? MODPATH_RESPONSE_FILE : stdin_file, 0);
	// What cannot be read was refused before the engine started; the rest is judged.
	files.Read();
	for (const ENGINE_FILE &file : files.Files())
		if (file.unit)
			unit_files[file.unit < 0 ? -file.unit : file.unit] = file.name;
	listings = files.Listings();
	for (const auto &[unit, name] : unit_files)
		before[name] = Stamp(name);
	for (const std::string &name : listings)
		before[name] = Stamp(name);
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
			if (reason_line.empty())
				reason_line = text;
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
	int periods = 0, period = 0;
	std::map<int, int> steps;
	std::set<std::pair<int, int>> budgets; // of {step, period}
	std::vector<int> saved;
	std::string raw, line, previous, last;
	MODFLOW_LOST_CELLS lost;
	while (Gv_Read_Line(file, raw))
	{
		line = Listing_Text(raw);
		if (line.empty())
			continue;
		Scan(line, previous);
		lost.Line(line);
		previous = last = line;
		if (line.find("STRESS PERIOD(S) IN SIMULATION") != std::string::npos)
			Integer_At(line.c_str(), periods);
		else if (line.find("STRESS PERIOD NO.") != std::string::npos)
			period = Number_After(line, "STRESS PERIOD NO.");
		else if (line.find("NUMBER OF TIME STEPS =") != std::string::npos)
			steps[period] = Number_After(line, "NUMBER OF TIME STEPS =");
		else if (line.find("VOLUMETRIC BUDGET FOR ENTIRE MODEL AT END OF") != std::string::npos)
			budgets.insert({Number_After(line, "TIME STEP", -1), Number_After(line, "IN STRESS PERIOD", -1)});
		else if (line.find("HEAD WILL BE SAVED ON UNIT") != std::string::npos ||
			line.find("DRAWDOWN WILL BE SAVED ON UNIT") != std::string::npos)
		{
			int unit = Number_After(line, "SAVED ON UNIT");
			if (std::find(saved.begin(), saved.end(), unit) == saved.end())
				saved.push_back(unit);
		}
	}
	std::fclose(file);
	if (!failure.empty())
		return;
	auto last_steps = steps.find(periods);
	int reached_end = periods > 0 && last_steps != steps.end() && budgets.count({last_steps->second, periods});
	if (!reached_end)
	{
		if (!convergence.empty())
		{
			failure = "did not converge in " + not_converged + " and stopped there";
			stopped_unconverged = 1;
		}
		else
			failure = "its listing " + listing + " ends before the last time step: " + last;
		return;
	}
	for (int unit : saved)
	{
		auto named = unit_files.find(unit);
		if (named == unit_files.end())
			continue;
		if (!Written(named->second) || !Stamp(named->second).size)
		{
			failure = "did not write " + named->second;
			return;
		}
	}
	Warn_Lost_Cells(lost.Warning());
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
	std::string previous;
	for (size_t start = 0; start < output.size();)
	{
		size_t end = output.find('\n', start);
		if (end == std::string::npos)
			end = output.size();
		std::string line = Trimmed(output.substr(start, end - start));
		if (!line.empty())
		{
			Scan(line, previous);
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
		failure = !stop_line.empty() ? stop_line : !last_words.empty() ? last_words : reason_line;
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
