// The files an engine opens, as the files it reads first name them: MODFLOW's batch file
// modflow.bf and its name files (or the name file the engine-run ini names, "modflow.in"),
// MODPATH's response file mpath.rsp and the name file it answers with, and the answers
// Zone Budget and the transport engine read on their standard input. The one reader of
// those lines for the controller: its checks before an engine starts and its judging of
// the run (engines/engout.h) read them alike.
//
// A line is read as its engine reads it. Name files: words separated by blanks or commas, a
// word in single quotes taken whole; "TYPE UNIT NAME" (MODFLOW-96, MODPATH) or "UNIT NAME"
// (a MODFLOW-88 file list: line 1 the listing, line 2 the basic file); '#' (MODFLOW) or '@'
// (MODPATH) starts a comment. A unit number is read whole: one that is no number is
// refused as unreadable, one past what the engines' integers hold (2147483647) as out of
// range, and so is one the engine cannot open a file on: below 1 in a MODFLOW-96 name file
// (MODFLOW takes a package on unit 0 or below for one that is not there and runs without
// it), 0 in a MODFLOW-88 file list or a MODPATH name file (where a negative unit marks a
// binary file), and in a name file of MODFLOW-96's batch file the units it keeps for itself:
// 99 the name file, 98 the batch file, 97 its report (a file opened on one takes its place,
// and the report would be written into it). An answer is its whole line. Where the engine reads a line into 80 characters
// (MODFLOW-96 and MODPATH name files, MODPATH's and Zone Budget's file answers) a line
// that says more is refused: the engine would open another file than the line names.
//
// What each file is to its engine:
//   MODFLOW   LIST written; DATA and DATA(BINARY) read or written; any other type read
//             (a MODFLOW-88 list: line 1 written, line 2 read, the others either)
//   MODPATH   the name file answered first read; its LIST (else "summary.pth") written;
//             ENDPOINT, PATHLINE, TIME-SERIES written; CBF either; the other types it
//             knows read; lines of types it skips are not opened. Its other answers are
//             numbers, words and names whose role depends on earlier ones: what stands
//             under such a name is checked, a missing one is left to the engine
//   Zone Budget   answer 1 the listing, written; 2 the budget file and 4 the zone file
//             (when not blank), read
//   transport answer 1 the listing, written; every other one but a last "N" or "Y" read
//
// A file that names others holds at most ENGINE_LIST_MOST bytes: a few dozen lines each.
//
// A file read must be a plain file the engine may read; a file written a plain file it may
// write or a name its folder lets it make. A named pipe, a folder, a device or a socket
// is none of them: an engine would wait on a pipe without end. Nor is a symbolic link in the
// place of a file the engine writes (or may write): it would write into whatever file the
// link names.
#pragma once

// Gv_Not_A_Plain_File: what stands under a name that is no file.
#include "core/regfile.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

// The most bytes of a file that names an engine's files (a batch file, a name file, answers).
constexpr long long ENGINE_LIST_MOST = 1 << 20;

// The response file MODPATH reads in its working folder.
extern const char *const MODPATH_RESPONSE_FILE;
// The batch file MODFLOW-96 runs the name files of, and the report it writes of them.
extern const char *const MODFLOW_BATCH_FILE;
extern const char *const MODFLOW_BATCH_REPORT;

struct ENGINE_FILE
{
	enum USE
	{
		READ,
		WRITE,
		EITHER,
		PRESENT // an answer that may name a file: only what stands under the name is checked
	};
	std::string list; // the file that names it, as written ("modflow.in")
	long line = 0;    // its line there, from 1
	std::string text; // that line
	std::string name; // the file as the engine opens it, in the run's folder unless whole
	USE use = READ;
	int unit = 0;     // its unit in a name file, 0 for an answer
	int listing = 0;  // the engine's listing
	int binary = 0;   // MODFLOW: a binary file (DATA(BINARY), or a negative unit of a MODFLOW-88 list)
};

class ENGINE_FILES
{
public:
	// `folder` is the run's folder (ending with '/'); `kind` the engine kind (ENGINE_TABLE);
	// `input` the input file of the engine's section of the engine-run ini; `response` the
	// file the engine reads its answers from: its standard input, or for MODPATH its
	// response file ("" before the run batch has made it: the ini's name file is read
	// then); `line_limit` the characters of a line the engine reads (0: the whole line).
	// With `batch_needed` (MODFLOW-96 without a standard input), MODFLOW runs only from its
	// batch file: without it, the engine would ask for its name file.
	ENGINE_FILES(const std::string &folder, int kind, const std::string &input, const std::string &response,
		size_t line_limit, int batch_needed = 0);

	// The characters of a line an engine of engine.dat reads: 80, but the whole line for
	// the transport engine's answers and a MODFLOW-88 build's file list.
	static size_t Line_Limit(int kind, int modflow_88);

	// Reads the files that name the engine's files, as they are now. Lines it cannot take
	// are left out; the first is answered: "<list> line <n> \"<line>\": <why>" (or why a
	// file that names others cannot be read), "" when there is none.
	std::string Read();
	const std::vector<ENGINE_FILE> &Files() const { return files; }
	// The listings among them.
	std::vector<std::string> Listings() const;

	// Checks the files that name others and every file read: "" when the engine can use
	// each as it would, else why the first cannot be used. With `present_only`, only what
	// stands under each name is checked (an engine before this one may make a missing file);
	// so too for the files named in `made` (that the steps before this engine make).
	// Otherwise a file read that is empty cannot be used either, and neither can a file
	// that names others that is missing, cannot be read or names nothing: each is named,
	// with its role ("modflow.bf, the batch file of MODFLOW-96, is not in the project folder").
	std::string Check(int present_only, const std::set<std::string> *made = nullptr) const;

private:
	// A file that names others, read first, with its role ("the name file of MODFLOW").
	struct LIST_FILE
	{
		enum STATE
		{
			READ,      // it names something
			MISSING,
			UNREADABLE,
			EMPTY      // only blank lines and comments
		};
		std::string name;
		std::string role;
		STATE state = READ;
		std::string why; // UNREADABLE: the system's words
		int named = 0;   // a line of another names it: what stands there is checked as that line's
	};

	// A file read; `line` 0 for one the engine opens of its own accord, `text` its role then.
	void Add(const std::string &list, long line, const std::string &text, const std::string &name,
		ENGINE_FILE::USE use, int listing = 0);
	// `batch`: a name file MODFLOW-96 runs from its batch file modflow.bf. Both answer the
	// lines that say something, -1 when the file could not be opened (errno says why).
	long Read_Name_File(const std::string &name, int batch = 0);
	long Read_Answers(const std::string &name);
	// A file read first: its lines that say something as Read_Name_File or Read_Answers
	// answered them.
	void Listed(const std::string &name, const std::string &role, long lines, int named = 0);
	void Bad_Line(const std::string &list, long line, const std::string &text, const std::string &why);
	// Opens a file that names others (`kind`: what a refusal calls it); a file larger than
	// any of them is the first bad line's place, named.
	FILE *Open_List(const std::string &name, const std::string &path, const char *kind);
	std::string Check_List(const std::string &name) const;

	std::string folder;
	int kind;
	std::string input;
	std::string response;
	size_t line_limit;
	int batch_needed;

	std::vector<LIST_FILE> lists; // the files read first, as the controller knows them
	std::vector<ENGINE_FILE> files;
	std::string first_bad;
};

// Opens a plain file for reading without waiting on a pipe or a device in its place: the
// descriptor, or -1 (errno EINVAL when something else stands there).
int Gv_Open_Plain(const std::string &path);
// The same as a stream; null when it cannot be opened so.
FILE *Gv_Open_Plain_File(const std::string &path);
