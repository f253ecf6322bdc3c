// The run batch "run.bat" that a translation writes beside the project: the controller
// runs it itself, line by line, and only in the forms the translation writes. Anything
// else, and any name that could reach outside the project folder or delete more than
// engine results, refuses the whole batch before anything runs.
//
//   rem <any text>                    skipped (any keyword case)
//   :<label>                          skipped
//   if exist A del A                  A a result file
//   [if exist A] ren A B              A engine output, B a result file that must not exist
//   <folder>\<engine> or /<engine>    runs the engine named after the last \ or /
//
// Names with blanks are written in double quotes ("my site.ucn"); inside quotes two
// quotes stand for one.
#pragma once

#include <string>
#include <vector>

struct BATCH_LINE
{
	enum KIND
	{
		SKIP,
		DELETE,
		RENAME,
		ENGINE
	};

	KIND kind = SKIP;
	int number = 0;        // 1-based
	std::string text;      // as written, without its line end
	std::string name;      // DELETE, RENAME: the file; ENGINE: the engine's program name
	std::string new_name;  // RENAME
	int if_exists = 0;     // RENAME: nothing happens when the file is missing
};

// Reads the run batch file at `path` whole into `text` (a plain file, not waited on, of at
// most a mebibyte, with no byte 0): "" when it is one, else why not, said after its name
// ("is too large for a run batch (...)").
std::string Read_Run_Batch_File(const std::string &path, std::string &text);

// Reads a run batch's text into `lines`. Answers "" when every line is in one of the
// forms above, else why the batch is refused, naming the first bad line.
std::string Read_Run_Batch(const std::string &text, std::vector<BATCH_LINE> &lines);

// Why `name` is not a plain file name of the project folder (a folder part, "." or "..",
// a wildcard, a control character, nothing at all); "" when it is one.
std::string Bad_File_Name(const std::string &name);

// 1 for the files an engine run may delete or write by renaming: the transport and
// pathline results (.ucn .mas .obs .cnf .cbm .mpf .mpb, any case) and the MODPATH
// response file mpath.rsp.
int Result_File(const std::string &name);

// Why `name` cannot be an engine's program name (only letters, digits and . _ + -, and not
// "." or ".."); "" when it can.
std::string Bad_Engine_Name(const std::string &name);
