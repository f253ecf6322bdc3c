/*
 * Turns a head or drawdown file, a batch file or a project into at most two readers, heads and
 * drawdown, one of which is current. A batch file leads to a name file, whose DATA(BINARY) lines
 * name the result files; a project's results are looked for beside it by extension. List_Readers
 * has to follow any change of the readers, because `current` is a bare pointer into one of them.
 * Heads and drawdown each keep a time of their own, and the stepping methods move the one that
 * belongs to `current`.
 */
#include "runsmith/dataset.h"

#include "core/regfile.h"
#include "core/safefile.h"
#include "engines/engfiles.h"
#include "platform/files.h"
#include "runsmith/rsmodel.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

const char HEADS[] = "Heads";
const char DRAWDOWN[] = "Drawdown";
// The unit number on a DATA(BINARY) line tells which result file it names; lines with other units
// are passed over.
const int HEAD_UNIT = 50;
const int DRAWDOWN_UNIT = 51;

// One line without its line end; false at the end of the file.
bool Read_Line(FILE *file, std::string &line)
{
	line.clear();
	int c;
	while ((c = std::fgetc(file)) != EOF && c != '\n')
		line.push_back(static_cast<char>(c));
	// A last line without a line end still counts: "ab" at the end of the file is returned once,
	// and the next call answers false.
	if (c == EOF && line.empty())
		return false;
	if (!line.empty() && line.back() == '\r')
		line.pop_back();
	return true;
}

// Names written on Windows separate folders with '\'.
std::string Local_Path(std::string name)
{
	for (char &c : name)
		if (c == '\\')
			c = '/';
	return name;
}

std::string File_Part(const std::string &path)
{
	return path.substr(Gv_Folder_Of(path).size());
}

// The unit of a DATA(BINARY) line as an integer, or the conversion error the user sees.
int Unit_Number(const std::string &token)
{
	char *end = nullptr;
	// strtol reports overflow through errno and does not clear it on success, so an old value has
	// to go first. The range is tested as well because a long can be wider than an int. A token
	// such as "50x" fails because `end` stops at the x.
	errno = 0;
	long unit = std::strtol(token.c_str(), &end, 10);
	if (token.empty() || errno || *end || unit < INT32_MIN || unit > INT32_MAX)
		throw std::runtime_error("'" + token + "' is not a valid integer value");
	return static_cast<int>(unit);
}

// Closes the file on every way out, also when Unit_Number throws in the middle of a name file. The
// pointer must not be null.
struct FILE_CLOSER
{
	FILE *file;
	~FILE_CLOSER() { std::fclose(file); }
};

// Opens a batch or name file (`kind`: what a refusal calls it) as found (its name in any
// case), read only as a file of the size such files have: null with `why` "it is a named
// pipe (FIFO), not a file" and the like, "" for a file that is not there.
FILE *Open_List(const std::string &path, const char *kind, std::string &why)
{
	std::string found = Gv_Find_File(path);
	std::string refused;
	FILE *file = Gv_Open_Outside(found.empty() ? path : found, GV_FILE_KIND{kind, ENGINE_LIST_MOST}, refused);
	// errno is looked at right after the open, before another call can change it.
	why = file || errno == ENOENT ? std::string() : "it " + refused;
	return file;
}

} // namespace

std::vector<std::string> Name_File_Tokens(const std::string &line)
{
	std::vector<std::string> tokens;
	size_t start = 0;
	// A run of blanks and commas counts as one separator, so no token is empty: "DATA(BINARY)  50,
	// a.hds" gives three.
	while ((start = line.find_first_not_of(" ,", start)) != std::string::npos)
	{
		size_t end = line.find_first_of(" ,", start);
		tokens.push_back(line.substr(start, end == std::string::npos ? end : end - start));
		start = end;
	}
	return tokens;
}

std::unique_ptr<MF_DATA> RS_DATA_SET::Open_Reader(const std::string &path)
{
	std::unique_ptr<MF_DATA> reader(new MF_DATA(path.c_str(), CACHE_LIMIT));
	// A file that cannot be read as results gives null, which the callers treat like a reader that
	// was never there.
	if (!reader->Valid())
		reader.reset();
	return reader;
}

std::string RS_DATA_SET::Resolve_Data_File_Name(const std::string &name) const
{
	std::string local = Local_Path(name);
	// A relative name is looked up from the data folder: with the folder /p/, "out\a.hds" becomes
	// /p/out/a.hds. If nothing is found, the path is still returned as it would have been.
	std::string found = local[0] == '/' ? Gv_Find_File(local) : Gv_Find_File(DataFolder, local);
	return found.empty() ? (local[0] == '/' ? local : DataFolder + local) : found;
}

void RS_DATA_SET::Close()
{
	heads.reset();
	drawdown.reset();
	// It pointed into one of the readers just destroyed.
	current = nullptr;
	items.clear();
}

void RS_DATA_SET::Load()
{
	Close();
	can_run = can_export = false;
	NameFile.clear();
	try
	{
		switch (kind)
		{
		case HEADS_FILE:
		case DRAWDOWN_FILE:
			(kind == HEADS_FILE ? heads : drawdown) = Open_Reader(FileName);
			DataFolder = Gv_Folder_Of(FileName);
			DataName = File_Part(FileName);
			List_Readers();
			// List_Readers leaves this null when the file gave no valid reader.
			if (!current)
			{
				// The reader takes nothing but a file: what else stands there is said.
				std::string there = Gv_Not_A_Plain_File(FileName);
				if (message && !there.empty())
					message(FileName + " is " + there + ", not a file");
				else if (message)
					message(FileName + " holds no " + (kind == HEADS_FILE ? "head" : "drawdown") +
						" array that can be read");
				kind = NOTHING;
				break;
			}
			can_export = true;
			break;
		case BATCH_FILE:
			Read_Modflow_Batch_File();
			break;
		case PROJECT_FILE:
			DataFolder = Gv_Folder_Of(FileName);
			DataName = File_Part(FileName);
			NameFile = Rs_Name_File(DataFolder + "modflow.bf");
			Read_Project_Results();
			break;
		default:
			kind = NOTHING;
		}
	}
	catch (...)
	{
		// An error can come after a reader was opened, for instance from a bad unit further down
		// the name file. Nothing half loaded is kept, and the caller still gets the error.
		Close();
		kind = NOTHING;
		throw;
	}
	if (kind == BATCH_FILE || kind == PROJECT_FILE)
	{
		// A model can be run before it has any results, but exporting needs a reader. A refused
		// name file has set kind to NOTHING and gets neither.
		can_run = true;
		can_export = current != nullptr;
	}
	// Times count from 1, the lower limit in Step.
	heads_time = drawdown_time = 1;
}

void RS_DATA_SET::Read_Modflow_Batch_File()
{
	std::string why;
	FILE *file = Open_List(FileName, "a batch file", why);
	if (!file)
		throw std::runtime_error(Gv_With_Reason("ReadModflowBatchFile(): file cannot be open", why));
	std::string line;
	{
		// Only the first line is used; the inner block closes the batch file before the name file
		// is opened.
		FILE_CLOSER closer{file};
		Read_Line(file, line);
	}
	size_t end = line.find_last_not_of(" \t");
	// When the line is all blanks, find_last_not_of gives npos and the whole line is erased.
	line.erase(end == std::string::npos ? 0 : end + 1);
	DataFolder = Gv_Folder_Of(FileName);
	std::string name_file = Local_Path(line);
	if (name_file.empty() || name_file[0] != '/')
		name_file = DataFolder + name_file;
	// Until a BAS line names it, the data set is named after its name file.
	DataName = File_Part(name_file);
	if (!Valid_Modflow_In(name_file))
		kind = NOTHING;
	else
		NameFile = Gv_Find_File(name_file);
}

bool RS_DATA_SET::Valid_Modflow_In(const std::string &name_file)
{
	const std::string prefix = "ValidModflowIn: ";
	// Reading is all it needs: a write-protected name file is as good as any.
	std::string why;
	FILE *file = Open_List(name_file, "a name file", why);
	if (!file)
	{
		if (message)
			message(Gv_With_Reason(prefix + name_file + " cannot be open", why));
		return false;
	}
	FILE_CLOSER closer{file};
	std::string line;
	if (!Read_Line(file, line))
		return true;
	std::vector<std::string> tokens = Name_File_Tokens(line);
	if (tokens.empty() || tokens[0] != "LIST")
	{
		if (message)
			message(prefix + "FIRST ENTRY IN NAME FILE MUST BE \"LIST\".");
		return false;
	}
	while (Read_Line(file, line))
	{
		tokens = Name_File_Tokens(line);
		// The third token is the file name, so shorter lines have nothing to offer.
		if (tokens.size() < 3)
			continue;
		if (tokens[0] == "BAS")
			DataName = File_Part(Local_Path(tokens[2]));
		else if (tokens[0] == "DATA(BINARY)")
		{
			int unit = Unit_Number(tokens[1]);
			if (unit == HEAD_UNIT)
				heads = Open_Reader(Resolve_Data_File_Name(tokens[2]));
			else if (unit == DRAWDOWN_UNIT)
				drawdown = Open_Reader(Resolve_Data_File_Name(tokens[2]));
		}
	}
	List_Readers();
	return true;
}

void RS_DATA_SET::Read_Project_Results()
{
	// Only the last extension is cut: "a.b.c" gives the base "a.b", and then a.b.HDS and a.b.DDN
	// are looked for. A file that is not found leaves its reader null.
	size_t dot = DataName.rfind('.');
	std::string base = DataFolder + (dot == std::string::npos ? DataName : DataName.substr(0, dot));
	for (auto [extension, reader] : {std::pair{".HDS", &heads}, std::pair{".DDN", &drawdown}})
	{
		std::string found = Gv_Find_File(base + extension);
		if (!found.empty())
			*reader = Open_Reader(found);
	}
	List_Readers();
}

void RS_DATA_SET::List_Readers()
{
	items.clear();
	current = nullptr;
	if (heads)
	{
		items.push_back(HEADS);
		// Heads win when both are there; drawdown becomes current only without them.
		current = heads.get();
	}
	if (drawdown)
	{
		items.push_back(DRAWDOWN);
		if (!current)
			current = drawdown.get();
	}
}

void RS_DATA_SET::Make_Current(const std::string &item)
{
	if (item == HEADS && heads)
		current = heads.get();
	else if (item == DRAWDOWN && drawdown)
		current = drawdown.get();
	else
		throw std::runtime_error("TExportAppForm::CbxFile_To_ExportChange: bad itemName");
}

// Moves the time of the current reader by one, or answers false at either end and leaves it as it
// was. `current` must not be null, which the callers check.
bool RS_DATA_SET::Step(int direction)
{
	int &t = current == drawdown.get() ? drawdown_time : heads_time;
	if (direction > 0 ? t >= current->Times() : t <= 1)
		return false;
	t += direction;
	return true;
}

void RS_DATA_SET::Step_Next()
{
	if (current)
		Step(+1);
}

void RS_DATA_SET::Step_Previous()
{
	if (current)
		Step(-1);
}

void RS_DATA_SET::Period_Next()
{
	if (!current)
		return;
	int start = current->Stress_Period(Current_Time());
	// If times 1 to 4 lie in periods 1, 1, 2, 2, going on from time 1 stops at time 3, the first
	// of the next period. In the last period it runs to the last time.
	while (Step(+1) && current->Stress_Period(Current_Time()) == start)
		;
}

void RS_DATA_SET::Period_Previous()
{
	if (!current)
		return;
	int start = current->Stress_Period(Current_Time());
	// With the same four times, going back from time 4 stops at time 2, the last time of the
	// earlier period and not its first.
	while (Step(-1) && current->Stress_Period(Current_Time()) == start)
		;
}
