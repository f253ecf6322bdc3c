#include "engines/engfiles.h"

#include "core/engdat.h"
#include "core/textline.h"
#include "platform/files.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const char *const MODPATH_RESPONSE_FILE = "mpath.rsp";
const char *const MODFLOW_BATCH_FILE = "modflow.bf";
const char *const MODFLOW_BATCH_REPORT = "modbatch.rpt";

namespace {

const char *const MODFLOW_NAME_FILE = "modflow.in";
const char *const MODPATH_NAME_FILE = "modpath.in";
const char *const MODPATH_SUMMARY = "summary.pth";
// What a line of fixed width holds in the engines that read into 80 characters.
const size_t ENGINE_LINE = 80;

// The file types MODPATH opens; it passes over a line of any other.
const char *const MODPATH_TYPES[] = {"RCH", "WEL", "EVT", "RIV", "DRN", "GHB", "BUDGET", "HEAD(BINARY)", "STR", "MAIN",
	"HEAD", "CBF", "LOCATIONS", "TIME", "ENDPOINT", "PATHLINE", "TIME-SERIES", "DATA", "LIST"};

std::string Without_End_Blanks(std::string text)
{
	while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
		text.pop_back();
	return text;
}

std::string Without_Blanks(const std::string &text)
{
	size_t begin = text.find_first_not_of(" \t\r");
	return begin == std::string::npos ? std::string() : Without_End_Blanks(text.substr(begin));
}

std::string Upper(std::string text)
{
	for (char &c : text)
		c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
	return text;
}

// The words of a name-file line as the engines take them apart: blanks, tabs and commas
// separate words, and a word in single quotes ends only at the next quote.
std::vector<std::string> Words(const std::string &line)
{
	std::vector<std::string> words;
	size_t i = 0;
	while (i < line.size())
	{
		char c = line[i];
		if (c == ' ' || c == '\t' || c == ',')
		{
			++i;
			continue;
		}
		if (c == '\'')
		{
			size_t end = line.find('\'', i + 1);
			if (end == std::string::npos)
				end = line.size();
			words.push_back(line.substr(i + 1, end - i - 1));
			i = end + 1;
			continue;
		}
		size_t end = line.find_first_of(" \t,", i);
		if (end == std::string::npos)
			end = line.size();
		words.push_back(line.substr(i, end - i));
		i = end;
	}
	return words;
}

// Whether a word is written as an integer: a sign at most, then digits only.
int Integer_Word(const std::string &word)
{
	size_t start = word.size() > 1 && (word[0] == '+' || word[0] == '-') ? 1 : 0;
	return start < word.size() && word.find_first_not_of("0123456789", start) == std::string::npos;
}

// Reads a unit number whole: "" and the unit, or why it is not one.
std::string Read_Unit(const std::string &word, int &unit)
{
	if (!Integer_Word(word))
		return "its unit number cannot be read";
	size_t digits = word.find_first_not_of("+-");
	digits = word.find_first_not_of('0', digits);
	// Past ten digits no number fits; the engines read their units as 4-byte integers.
	long long magnitude = 0;
	if (digits != std::string::npos)
	{
		if (word.size() - digits > 10)
			return "its unit number " + word + " is out of range (at most " + std::to_string(INT_MAX) + ")";
		magnitude = std::stoll(word.substr(digits));
	}
	if (magnitude > INT_MAX)
		return "its unit number " + word + " is out of range (at most " + std::to_string(INT_MAX) + ")";
	unit = static_cast<int>(word[0] == '-' ? -magnitude : magnitude);
	return std::string();
}

// How a name file takes the sign of a unit.
enum UNIT_SIGN
{
	POSITIVE,       // MODFLOW-96: a unit below 1 is a package that is not there
	NEGATIVE_BINARY // MODFLOW-88's file list, MODPATH: a negative unit marks a binary file
};

// Why the engine cannot open a file on the unit, "" when it can. `batch`: MODFLOW-96 runs
// the name file from its batch file, and keeps units 97 to 99 for itself.
std::string Unit_Out_Of_Range(int unit, UNIT_SIGN sign, int batch)
{
	if (sign == POSITIVE && unit < 1)
		return "its unit number " + std::to_string(unit) + " is out of range (at least 1)";
	if (unit == 0)
		return "its unit number 0 is out of range (at least 1, negative for a binary file)";
	const char *own = !batch ? nullptr : unit == 99 ? "the name file" : unit == 98 ? "its batch file modflow.bf" :
		unit == 97 ? "its batch report" : nullptr;
	if (own)
		return "its unit number " + std::to_string(unit) + " is MODFLOW's own, for " + own;
	return std::string();
}

} // namespace

int Gv_Open_Plain(const std::string &path)
{
	return Gv_Open_Regular(path, O_RDONLY);
}

FILE *Gv_Open_Plain_File(const std::string &path)
{
	int fd = Gv_Open_Plain(path);
	if (fd < 0)
		return nullptr;
	FILE *file = fdopen(fd, "r");
	if (!file)
		close(fd);
	return file;
}

ENGINE_FILES::ENGINE_FILES(const std::string &folder_, int kind_, const std::string &input_,
	const std::string &response_, size_t line_limit_, int batch_needed_)
	: folder(folder_), kind(kind_), input(input_), response(response_), line_limit(line_limit_),
	  batch_needed(batch_needed_)
{
}

void ENGINE_FILES::Listed(const std::string &name, const std::string &role, long lines, int named)
{
	LIST_FILE list{name, role, LIST_FILE::READ, std::string(), named};
	if (lines < 0 && errno == ENOENT)
		list.state = LIST_FILE::MISSING;
	else if (lines < 0 && errno != EINVAL && errno != EFBIG)
	{
		// What stands there when it is no file, and a file too large, are named otherwise.
		list.state = LIST_FILE::UNREADABLE;
		list.why = std::strerror(errno);
	}
	else if (lines == 0)
		list.state = LIST_FILE::EMPTY;
	lists.push_back(list);
}

size_t ENGINE_FILES::Line_Limit(int kind, int modflow_88)
{
	if (kind == ENGINE_TABLE::TRANSPORT || (kind == ENGINE_TABLE::MODFLOW && modflow_88))
		return 0;
	return ENGINE_LINE;
}

void ENGINE_FILES::Add(const std::string &list, long line, const std::string &text, const std::string &name,
	ENGINE_FILE::USE use, int listing)
{
	files.push_back(ENGINE_FILE{list, line, text, name, use, 0, listing});
}

FILE *ENGINE_FILES::Open_List(const std::string &name, const std::string &path, const char *kind)
{
	std::string why;
	FILE *file = Gv_Open_Outside(path, GV_FILE_KIND{kind, ENGINE_LIST_MOST}, why);
	// What stands there when it is no file is for Check to name; a file too large is said here.
	if (!file && errno == EFBIG && first_bad.empty())
		first_bad = name + " " + why;
	return file;
}

void ENGINE_FILES::Bad_Line(const std::string &list, long line, const std::string &text, const std::string &why)
{
	if (first_bad.empty())
		first_bad = list + " line " + std::to_string(line) + " \"" + Gv_Shown_Line(text) + "\": " + why;
}

std::string ENGINE_FILES::Read()
{
	lists.clear();
	files.clear();
	first_bad.clear();
	const std::string engine = ENGINE_TABLE::Kind_Name(kind);
	if (kind == ENGINE_TABLE::MODFLOW)
	{
		FILE *batch = Open_List(MODFLOW_BATCH_FILE, folder + MODFLOW_BATCH_FILE, "a batch file");
		const int opened = errno;
		if (!first_bad.empty())
			return first_bad;
		if (!batch && (!batch_needed || opened == EINVAL))
		{
			// Without a batch file MODFLOW-96 asks for its name file; the run's own reads it.
			std::string name = input.empty() ? MODFLOW_NAME_FILE : input;
			lists.push_back({MODFLOW_BATCH_FILE, "", LIST_FILE::READ, "", 0});
			Listed(name, "the name file of " + engine, Read_Name_File(name));
			return first_bad;
		}
		const std::string role = "the batch file of " + engine + (batch_needed ? "-96" : "");
		if (!batch)
		{
			errno = opened;
			Listed(MODFLOW_BATCH_FILE, role, -1);
			return first_bad;
		}
		std::vector<ENGINE_FILE> name_files;
		std::string line;
		long said = 0;
		for (long number = 1; Gv_Read_Line(batch, line); ++number)
		{
			std::string name = Without_Blanks(line);
			if (name.empty())
				continue;
			++said;
			if (line_limit && Without_End_Blanks(line).size() > line_limit)
			{
				Bad_Line(MODFLOW_BATCH_FILE, number, line, "MODFLOW reads the first 80 characters of a line; this one has " +
						std::to_string(Without_End_Blanks(line).size()));
				continue;
			}
			Add(MODFLOW_BATCH_FILE, number, line, name, ENGINE_FILE::READ);
			name_files.push_back(files.back());
		}
		std::fclose(batch);
		Listed(MODFLOW_BATCH_FILE, role, said);
		Add(MODFLOW_BATCH_FILE, 0, "the batch report of MODFLOW", MODFLOW_BATCH_REPORT, ENGINE_FILE::WRITE);
		for (const ENGINE_FILE &name_file : name_files)
			Listed(name_file.name, "the name file of " + engine, Read_Name_File(name_file.name, 1), 1);
	}
	else if (kind == ENGINE_TABLE::MODPATH)
	{
		if (response.empty())
		{
			// Before the run batch makes the response file, which names the name file MODPATH
			// reads: the ini's name file stands for it, what it names checked, itself not
			// missed.
			std::string name = input.empty() ? MODPATH_NAME_FILE : input;
			Listed(name, "", Read_Name_File(name));
		}
		else
			Listed(response, "the response file of " + engine, Read_Answers(response));
	}
	else if (!response.empty())
		Listed(response, "the answers of " + engine, Read_Answers(response));
	return first_bad;
}

long ENGINE_FILES::Read_Answers(const std::string &name)
{
	FILE *file = Open_List(name, folder + name, "a file of answers");
	if (!file)
		return -1;
	auto add = [&](long number, const std::string &text, const std::string &file_name, ENGINE_FILE::USE use,
				   int listing = 0) {
		if (line_limit && use != ENGINE_FILE::PRESENT && file_name.size() > line_limit)
		{
			Bad_Line(name, number, text, std::string(ENGINE_TABLE::Kind_Name(kind)) + " reads a name of at most 80 "
					"characters; this one has " + std::to_string(file_name.size()));
			return;
		}
		Add(name, number, text, file_name, use, listing);
	};
	std::string line;
	int answers = 0;
	long said = 0;
	std::string name_file;
	for (long number = 1; Gv_Read_Line(file, line); ++number)
	{
		said += !Without_Blanks(line).empty() && !(kind == ENGINE_TABLE::MODPATH && line[0] == '@');
		if (kind == ENGINE_TABLE::ZONE_BUDGET)
		{
			// One answer a line, blank ones too; a Fortran name has no trailing blanks.
			++answers;
			std::string answer = Without_End_Blanks(line);
			if (answers == 1)
				add(number, line, answer, ENGINE_FILE::WRITE, 1);
			else if (answers == 2 || (answers == 4 && !Without_Blanks(answer).empty()))
				add(number, line, answer, ENGINE_FILE::READ);
			continue;
		}
		if (kind == ENGINE_TABLE::MODPATH)
		{
			// Lines starting with '@' are prompts and notes; '@' further on ends an answer.
			if (!line.empty() && line[0] == '@')
				continue;
			std::string answer = Without_Blanks(line.substr(0, line.find('@')));
			if (++answers == 1)
			{
				add(number, line, answer, ENGINE_FILE::READ);
				name_file = answer;
			}
			else if (!answer.empty())
				add(number, line, answer, ENGINE_FILE::PRESENT);
			continue;
		}
		// The transport engine's runner takes both slashes and passes over blank lines.
		std::string answer = Without_Blanks(line);
		for (char &c : answer)
			if (c == '\\')
				c = '/';
		if (answer.empty())
			continue;
		if (++answers == 1)
			add(number, line, answer, ENGINE_FILE::WRITE, 1);
		else if (Upper(answer) != "N" && Upper(answer) != "Y")
			add(number, line, answer, ENGINE_FILE::READ);
	}
	std::fclose(file);
	if (!name_file.empty())
		Read_Name_File(name_file);
	return said;
}

long ENGINE_FILES::Read_Name_File(const std::string &name, int batch)
{
	FILE *file = Open_List(name, !name.empty() && name[0] == '/' ? name : folder + name, "a name file");
	if (!file)
		return -1;
	const char *engine = ENGINE_TABLE::Kind_Name(kind);
	std::string line;
	long lines = 0;   // lines that are no comment
	long entries = 0; // lines read
	int listed = 0;   // a listing was named
	for (long number = 1; Gv_Read_Line(file, line); ++number)
	{
		std::string text = Without_Blanks(line);
		if (text.empty() || (kind == ENGINE_TABLE::MODFLOW && text[0] == '#') ||
			(kind == ENGINE_TABLE::MODPATH && line[0] == '@'))
			continue;
		++lines;
		if (line_limit && Without_End_Blanks(line).size() > line_limit)
		{
			Bad_Line(name, number, line, std::string(engine) + " reads the first 80 characters of a line; this one has " +
					std::to_string(Without_End_Blanks(line).size()));
			continue;
		}
		std::vector<std::string> words = Words(line);
		if (words.empty())
		{
			Bad_Line(name, number, line, "it names no unit and file");
			continue;
		}
		ENGINE_FILE entry;
		entry.list = name;
		entry.line = number;
		entry.text = line;
		std::string why;
		if (kind == ENGINE_TABLE::MODFLOW && Integer_Word(words[0]))
		{
			// A MODFLOW-88 file list: the listing, the basic file, then the others.
			why = Read_Unit(words[0], entry.unit);
			if (why.empty())
				why = Unit_Out_Of_Range(entry.unit, NEGATIVE_BINARY, batch);
			if (why.empty() && words.size() < 2)
				why = "it names no file";
			if (why.empty())
			{
				// Lines not read are not counted: the controller refuses a run for them anyway.
				++entries;
				entry.name = words[1];
				entry.use = entries == 1 ? ENGINE_FILE::WRITE : entries == 2 ? ENGINE_FILE::READ : ENGINE_FILE::EITHER;
				entry.listing = entries == 1;
				entry.binary = entry.unit < 0;
			}
		}
		else
		{
			std::string type = Upper(words[0]);
			if (kind == ENGINE_TABLE::MODPATH)
			{
				// The first line names the listing, or the summary file is the listing.
				if (lines == 1 && type != "LIST")
				{
					Add(name, 0, "the summary of MODPATH", MODPATH_SUMMARY, ENGINE_FILE::WRITE, 1);
					listed = 1;
				}
				int known = 0;
				for (const char *known_type : MODPATH_TYPES)
					known |= type == known_type;
				if (!known)
					continue;
			}
			why = words.size() < 2 ? "it names no unit and file" : Read_Unit(words[1], entry.unit);
			if (why.empty())
				why = Unit_Out_Of_Range(entry.unit, kind == ENGINE_TABLE::MODPATH ? NEGATIVE_BINARY : POSITIVE, batch);
			if (why.empty() && words.size() < 3)
				why = "it names no file";
			if (why.empty())
			{
				entry.name = words[2];
				if (type == "LIST")
				{
					entry.use = ENGINE_FILE::WRITE;
					entry.listing = !listed;
					listed = 1;
				}
				else if (kind == ENGINE_TABLE::MODFLOW)
				{
					entry.use = type == "DATA" || type == "DATA(BINARY)" ? ENGINE_FILE::EITHER : ENGINE_FILE::READ;
					entry.binary = type == "DATA(BINARY)";
				}
				else if (type == "ENDPOINT" || type == "PATHLINE" || type == "TIME-SERIES")
					entry.use = ENGINE_FILE::WRITE;
				else
					entry.use = type == "CBF" ? ENGINE_FILE::EITHER : ENGINE_FILE::READ;
			}
		}
		if (!why.empty())
		{
			Bad_Line(name, number, line, why);
			continue;
		}
		files.push_back(entry);
	}
	std::fclose(file);
	return lines;
}

std::vector<std::string> ENGINE_FILES::Listings() const
{
	std::vector<std::string> listings;
	for (const ENGINE_FILE &file : files)
		if (file.listing)
			listings.push_back(file.name);
	return listings;
}

std::string ENGINE_FILES::Check_List(const std::string &name) const
{
	std::string kind_there = Gv_Not_A_Plain_File(!name.empty() && name[0] == '/' ? name : folder + name);
	return kind_there.empty() ? std::string() : name + " is " + kind_there + ", not a file";
}

std::string ENGINE_FILES::Check(int present_only_all, const std::set<std::string> *made) const
{
	for (const LIST_FILE &list : lists)
	{
		std::string why = list.named ? std::string() : Check_List(list.name);
		if (!why.empty())
			return why;
	}
	for (const ENGINE_FILE &file : files)
	{
		const std::string where = file.list + " line " + std::to_string(file.line) + " \"" + Gv_Shown_Line(file.text) +
			"\"";
		if (file.name.empty())
			return where + ": it names no file";
		const int present_only = present_only_all || (made && made->count(file.name));
		std::string path = file.name[0] == '/' ? file.name : folder + file.name;
		std::string why;
		struct stat info;
		// An engine writes through a link in an output's place, into whatever file it names:
		// a received folder may hold a link to any file.
		if ((file.use == ENGINE_FILE::WRITE || file.use == ENGINE_FILE::EITHER) && lstat(path.c_str(), &info) == 0 &&
			S_ISLNK(info.st_mode))
			why = "is a symbolic link, which the engine would write through";
		else if (stat(path.c_str(), &info) == 0)
		{
			std::string there = Gv_Entry_Kind(info.st_mode);
			if (!there.empty())
				why = "is " + there + ", not a file";
			else if (!present_only && file.use != ENGINE_FILE::PRESENT)
			{
				int writes = file.use == ENGINE_FILE::WRITE;
				if (access(path.c_str(), writes ? W_OK : R_OK) != 0)
					why = std::string(writes ? "cannot be written (" : "cannot be read (") + std::strerror(errno) + ")";
				// The engine would stop at its end, or read on past it.
				else if (file.use == ENGINE_FILE::READ && info.st_size == 0)
					why = "is empty";
			}
		}
		else if (errno != ENOENT)
			why = "cannot be reached (" + std::string(std::strerror(errno)) + ")";
		else if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
			why = "is a link to no file";
		else if (present_only || file.use == ENGINE_FILE::PRESENT)
			;
		else if (file.use == ENGINE_FILE::READ)
		{
			why = "does not exist";
			// The engine takes the name as written; a file that differs in case is not it.
			std::string like = Gv_Find_File(path);
			if (!like.empty())
				why += " (" + like.substr(Gv_Folder_Of(like).size()) + " differs in case)";
		}
		else
		{
			// The engine makes it: its folder must let it.
			std::string parent = Gv_Folder_Of(path);
			if (parent.empty())
				parent = "./";
			if (stat(parent.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
				why = "cannot be made: the folder " + parent + " does not exist";
			else if (access(parent.c_str(), W_OK | X_OK) != 0)
				why = "cannot be made in " + parent + " (" + std::strerror(errno) + ")";
		}
		if (why.empty())
			continue;
		// A file the engine opens of its own accord is named by its role.
		if (!file.line)
			return file.name + ", " + file.text + ", " + why;
		return where + ": " + file.name + " " + why;
	}
	// The files read first that no line names: what the engine would find there.
	for (const LIST_FILE &list : lists)
	{
		if (present_only_all || (made && made->count(list.name)) || list.role.empty())
			continue;
		switch (list.state)
		{
		case LIST_FILE::MISSING:
			return list.name + ", " + list.role + ", is not in the project folder" +
				(list.name == MODFLOW_BATCH_FILE && batch_needed ? ": without it MODFLOW-96 would ask for its name file"
																 : "");
		case LIST_FILE::UNREADABLE:
			return list.name + ", " + list.role + ", cannot be read (" + list.why + ")";
		case LIST_FILE::EMPTY:
			return list.name + ", " + list.role + ", is empty: it names no file";
		default:
			break;
		}
	}
	return std::string();
}
