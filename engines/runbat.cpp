/*
 * Turns the text of a run batch into a list of typed lines, and refuses the whole text at the
 * first line outside the accepted forms. Read_Run_Batch cuts the text at line ends and gives each
 * piece to Read_Line, which passes over remarks, labels and blank lines and sends the rest to the
 * check for its keyword. The checks fill in the line's kind and names. Throughout, an empty string
 * means accepted and other text is the reason for refusal. Nothing is run, renamed or deleted
 * here: the caller acts on the finished list.
 */
#include "engines/runbat.h"

#include "core/engdat.h"
#include "core/regfile.h"
#include "core/textline.h"
#include "engines/engfiles.h"

#include <cctype>
#include <strings.h>

namespace {

// Written without the dot, as Extension gives them. An entry added here may be deleted as well as
// be the target of a rename.
const char *const RESULT_EXTENSIONS[] = {"ucn", "mas", "obs", "cnf", "cbm", "mpf", "mpb"};
// MODPATH's own output names, renamed to the project's result files.
const char *const MODPATH_OUTPUT[] = {"pathline", "endpoint"};
// MODPATH's batch-response files, renamed to its response file before it runs.
const char *const RESPONSE_EXTENSION = "pth";
// A run batch is a few dozen lines; a larger file is not one.
const GV_FILE_KIND RUN_BATCH_KIND = {"a run batch", 1 << 20};

int Same_Text(const std::string &a, const char *b)
{
	return strcasecmp(a.c_str(), b) == 0;
}

// "a.b.UCN" gives "UCN"; a name with no dot, or ending in one, gives "", which matches no entry of
// the lists.
std::string Extension(const std::string &name)
{
	size_t dot = name.find_last_of('.');
	return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

int Blank(char c)
{
	return c == ' ' || c == '\t';
}

// A word of a line and whether it was quoted (a quoted word is never a keyword).
struct WORD
{
	std::string text;
	int quoted = 0;
};

// Splits a line into words at blanks; a word in double quotes keeps its blanks and takes
// two quotes for one. Answers "" or why the line cannot be split.
std::string Split(const std::string &line, std::vector<WORD> &words)
{
	size_t i = 0;
	for (;;)
	{
		while (i < line.size() && Blank(line[i]))
			++i;
		if (i == line.size())
			return std::string();
		WORD word;
		if (line[i] == '"')
		{
			word.quoted = 1;
			for (++i;; ++i)
			{
				if (i == line.size())
					return "a quote is not closed";
				if (line[i] == '"')
				{
					// The first quote of a pair adds one quote and the second is stepped over, so
					// "a""b" in quotes reads as a"b.
					if (i + 1 < line.size() && line[i + 1] == '"')
					{
						word.text += '"';
						++i;
						continue;
					}
					++i;
					break;
				}
				word.text += line[i];
			}
			// A closing quote must end the word: "a"b is refused, not joined into ab.
			if (i < line.size() && !Blank(line[i]))
				return "a quote inside a name";
		}
		else
		{
			for (; i < line.size() && !Blank(line[i]); ++i)
			{
				if (line[i] == '"')
					return "a quote inside a name";
				word.text += line[i];
			}
		}
		words.push_back(word);
	}
}

int Keyword(const WORD &word, const char *keyword)
{
	return !word.quoted && Same_Text(word.text, keyword);
}

// The reason a file the batch names may not take part, or "".
std::string Check_Name(const std::string &name)
{
	std::string bad = Bad_File_Name(name);
	return bad.empty() ? bad : "\"" + Gv_Shown_Line(name) + "\" " + bad;
}

// Wider than Result_File: these names may be the source of a rename, but the extra ones may be
// neither deleted nor renamed to.
int Engine_Output(const std::string &name)
{
	if (Result_File(name) || Same_Text(Extension(name), RESPONSE_EXTENSION))
		return 1;
	for (const char *output : MODPATH_OUTPUT)
		if (Same_Text(name, output))
			return 1;
	return 0;
}

std::string Check_Delete(const std::vector<WORD> &words, BATCH_LINE &line)
{
	// The words are if, exist, A, del, A, and both names must agree to the letter, case included.
	if (words.size() != 5 || words[4].text != words[2].text)
		return "only \"if exist A del A\" deletes a file";
	line.kind = BATCH_LINE::DELETE;
	line.name = words[2].text;
	// Result_File looks only at the extension, so ../x.ucn would pass it; this check is what keeps
	// the name inside the folder.
	std::string bad = Check_Name(line.name);
	if (!bad.empty())
		return bad;
	if (!Result_File(line.name))
		return "only result files may be deleted";
	return std::string();
}

// `at` is the place of the word ren: 0 when it stands alone, 3 after "if exist A". In the second
// form six words are needed, with A at 4 and B at 5.
std::string Check_Rename(const std::vector<WORD> &words, size_t at, BATCH_LINE &line)
{
	if (words.size() != at + 3)
		return "ren takes a file and its new name";
	if (at > 0 && words[at + 1].text != words[2].text)
		return "the file tested is not the file renamed";
	line.kind = BATCH_LINE::RENAME;
	line.name = words[at + 1].text;
	line.new_name = words[at + 2].text;
	line.if_exists = at > 0;
	for (const std::string &name : {line.name, line.new_name})
	{
		std::string bad = Check_Name(name);
		if (!bad.empty())
			return bad;
	}
	if (!Engine_Output(line.name))
		return "only engine output may be renamed";
	if (!Result_File(line.new_name))
		return "a file may only be renamed to a result file";
	return std::string();
}

// Takes the whole line, not its words, and keeps only the program name: the folder written in the
// batch is dropped.
std::string Check_Engine(const std::string &text, BATCH_LINE &line)
{
	std::string path = text;
	if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
		path = path.substr(1, path.size() - 2);
	line.kind = BATCH_LINE::ENGINE;
	line.name = ENGINE_TABLE::Program_Name(path);
	return Bad_Engine_Name(line.name);
}

// Reads one line; answers "" or why it is refused.
std::string Read_Line(const std::string &raw, BATCH_LINE &line)
{
	size_t begin = 0, end = raw.size();
	while (begin < end && Blank(raw[begin]))
		++begin;
	while (end > begin && Blank(raw[end - 1]))
		--end;
	std::string text = raw.substr(begin, end - begin);
	line.kind = BATCH_LINE::SKIP;
	if (text.empty() || text[0] == ':')
		return std::string();
	// The blank after rem matters: "remark.exe" is not a remark and goes on to be read as an
	// engine. Remarks leave before Split, so an open quote in one does no harm.
	if (text.size() >= 3 && Same_Text(text.substr(0, 3), "rem") && (text.size() == 3 || Blank(text[3])))
		return std::string();

	std::vector<WORD> words;
	std::string bad = Split(text, words);
	if (!bad.empty())
		return bad;
	// The text is not blank here, so Split has given at least one word.
	if (Keyword(words[0], "if"))
	{
		if (words.size() < 4 || !Keyword(words[1], "exist"))
			return "only \"if exist\" tests are run";
		if (Keyword(words[3], "del"))
			return Check_Delete(words, line);
		if (Keyword(words[3], "ren"))
			return Check_Rename(words, 3, line);
		return "only del and ren follow \"if exist\"";
	}
	if (Keyword(words[0], "ren"))
		return Check_Rename(words, 0, line);
	if (Keyword(words[0], "del"))
		return "only \"if exist A del A\" deletes a file";
	return Check_Engine(text, line);
}

} // namespace

std::string Read_Run_Batch(const std::string &text, std::vector<BATCH_LINE> &lines)
{
	lines.clear();
	size_t start = 0;
	// A line end at the end of the text adds no empty line, and an empty text is accepted with no
	// lines.
	for (int number = 1; start < text.size(); ++number)
	{
		size_t end = text.find('\n', start);
		if (end == std::string::npos)
			end = text.size();
		BATCH_LINE line;
		line.number = number;
		line.text = text.substr(start, end - start);
		if (!line.text.empty() && line.text.back() == '\r')
			line.text.pop_back();
		// Read_Line reads line.text by reference while it fills the same line, so it and its
		// checks must not change that field.
		std::string bad = Read_Line(line.text, line);
		if (!bad.empty())
		{
			// The lines already accepted go too, so a refused batch leaves nothing to run.
			lines.clear();
			return "run.bat line " + std::to_string(number) + " \"" + Gv_Shown_Line(line.text) + "\": " + bad;
		}
		lines.push_back(line);
		start = end + 1;
	}
	return std::string();
}

std::string Bad_File_Name(const std::string &name)
{
	if (name.empty())
		return "is no file name";
	if (name == "." || name == "..")
		return "names a folder";
	// Taken as unsigned: where char is signed, bytes from 0x80 up would be negative and refused as
	// control characters.
	for (unsigned char c : name)
	{
		if (c == '/' || c == '\\' || c == ':')
			return "has a folder part";
		if (c == '*' || c == '?')
			return "is a wildcard";
		if (c < 0x20 || c == 0x7f)
			return "holds a control character";
	}
	return std::string();
}

int Result_File(const std::string &name)
{
	if (Same_Text(name, MODPATH_RESPONSE_FILE))
		return 1;
	std::string extension = Extension(name);
	for (const char *result : RESULT_EXTENSIONS)
		if (Same_Text(extension, result))
			return 1;
	return 0;
}

std::string Bad_Engine_Name(const std::string &name)
{
	if (name.empty() || name == "." || name == "..")
		return "names no engine";
	// isalnum needs an unsigned value. A blank is refused as well, so a name followed by arguments
	// does not pass as a program name.
	for (unsigned char c : name)
		if (!std::isalnum(c) && c != '.' && c != '_' && c != '+' && c != '-')
			return "\"" + Gv_Shown_Line(name) + "\" is not an engine's program name";
	return std::string();
}

std::string Read_Run_Batch_File(const std::string &path, std::string &text)
{
	std::string why = Gv_Read_Outside(path, RUN_BATCH_KIND, text);
	if (!why.empty())
		return why;
	// Text has no byte 0; the other control bytes a line may hold are refused line by line.
	size_t zero = text.find('\0');
	if (zero != std::string::npos)
		return "is not text (byte " + std::to_string(zero + 1) + " is 0)";
	return std::string();
}
