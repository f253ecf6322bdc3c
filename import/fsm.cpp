#include "import/fsm.h"

#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/ordered.h"
#include "import/fortfmt.h"
#include "platform/files.h"
#include "core/gvexcept.h"
#include "core/textio.h"
#include "core/valrange.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <new>
#include <sys/stat.h>
#include <system_error>
#include <type_traits>

namespace {

const size_t PIECE = 4095;
const size_t CHUNK = size_t(1) << 20;

LINE_READER *current_reader = nullptr;

// A chunk's size for the rest of the file: a whole chunk, or room for all of a smaller
// file (most data-set files are), so that a reader of a small file does not take a megabyte.
size_t Chunk_For(FILE *file)
{
	const size_t least = size_t(1) << 16;
	struct stat about;
	long at = std::ftell(file);
	if (at < 0 || fstat(fileno(file), &about) != 0 || !S_ISREG(about.st_mode) || about.st_size < at)
		return CHUNK;
	size_t rest = static_cast<size_t>(about.st_size - at) + 1;
	return std::min(CHUNK, std::max(least, (rest + least - 1) / least * least));
}

inline bool Is_Separator(char c)
{
	return c == ' ' || c == '\t' || c == ',' || c == '/' || c == '\r';
}

} // namespace

// ---------------------------------------------------------------- the line reader

LINE_READER::LINE_READER() {}

LINE_READER::~LINE_READER()
{
	Finish_Ahead();
	if (owns && file)
		std::fclose(file);
	if (current_reader == this)
		current_reader = nullptr;
}

void LINE_READER::Bind(FILE *file_, const std::string &name_, int owns_)
{
	Finish_Ahead();
	if (owns && file && file != file_)
		std::fclose(file);
	file = file_;
	owns = owns_;
	name = name_;
	chunk_pos = chunk_len = 0;
	eof = 0;
	Drop();
}

int LINE_READER::Open(const std::string &path)
{
	FILE *opened = Gv_Open_File(path, "r");
	if (!opened)
		return 0;
	Bind(opened, path, 1);
	return 1;
}

int LINE_READER::Fill()
{
	// What was read ahead comes first.
	Finish_Ahead();
	if (chunk_pos < chunk_len)
		return 1;
	if (!file)
		return 0;
	if (chunk.size() < CHUNK)
	{
		size_t want = Chunk_For(file);
		if (chunk.size() < want)
			chunk.resize(want);
	}
	chunk_len = std::fread(chunk.data(), 1, chunk.size(), file);
	chunk_pos = 0;
	return chunk_len > 0;
}

// The next line, or a piece of `limit` characters of it, without its line feed (and
// without the carriage return of "\r\n"); 0 when the file has no more characters.
int LINE_READER::Get(size_t limit)
{
	line.clear();
	bool any = false;
	for (;;)
	{
		if (chunk_pos == chunk_len && !Fill())
			return any;
		any = true;
		const char *start = chunk.data() + chunk_pos;
		size_t take = std::min(chunk_len - chunk_pos, limit - line.size());
		const char *feed = static_cast<const char *>(std::memchr(start, '\n', take));
		if (feed)
		{
			line.append(start, static_cast<size_t>(feed - start));
			chunk_pos += static_cast<size_t>(feed - start) + 1;
			if (!line.empty() && line.back() == '\r')
				line.pop_back();
			return 1;
		}
		line.append(start, take);
		chunk_pos += take;
		if (line.size() >= limit)
			return 1;
	}
}

int LINE_READER::Read(size_t limit, int minimum)
{
	if (eof)
		return 0;
	for (;;)
	{
		++lines;
		if (!Get(limit))
		{
			eof = 1;
			Drop();
			return 0;
		}
		if (static_cast<int>(line.size()) >= minimum)
			break;
	}
	pending = 1;
	position = 0;
	return 1;
}

int LINE_READER::Read_Line(int minimum)
{
	Drop();
	return Read(PIECE, minimum);
}

int LINE_READER::Read_Record(int minimum)
{
	// A new record keeps the statement's list-directed state.
	// A record longer than the limit is junk, not data.
	return Read(RECORD_LIMIT, minimum);
}

int LINE_READER::At_EOF()
{
	if (!eof && !pending)
		Read_Line(1);
	return eof;
}

void LINE_READER::Drop()
{
	pending = 0;
	position = 0;
	repeat_left = 0;
	repeat_null = 0;
	after_value = 0;
	slash = 0;
}

LIST_ITEM Scan_List_Item(const char *text, int n, int &position, int &after_value, const char *&token, int &length,
                         int &repeat, int &starred)
{
	repeat = 1;
	starred = 0;
	for (;;)
	{
		while (position < n && (text[position] == ' ' || text[position] == '\t' || text[position] == '\r'))
			++position;
		if (position >= n)
			return LIST_NONE;
		char c = text[position];
		if (c == ',')
		{
			++position;
			if (!after_value)
				return LIST_NULL;
			after_value = 0;
			continue;
		}
		if (c == '/')
			return LIST_SLASH;
		int start = position;
		while (position < n && !Is_Separator(text[position]))
			++position;
		token = text + start;
		length = position - start;
		after_value = 1;
		const char *star = static_cast<const char *>(std::memchr(token, '*', static_cast<size_t>(length)));
		int count = 0;
		if (star && star > token && Fortran_Integer(token, static_cast<int>(star - token), FIELD_STRICT, count) &&
		    count >= 1)
		{
			repeat = count;
			starred = 1;
			length = static_cast<int>(token + length - (star + 1));
			token = star + 1;
			if (length == 0)
				return LIST_NULL;
		}
		return LIST_VALUE;
	}
}

LINE_READER::ITEM LINE_READER::Next_Item(const char *&token, int &length)
{
	if (slash)
		return ITEM_END;
	if (repeat_left > 0)
	{
		--repeat_left;
		if (repeat_null)
			return ITEM_NULL;
		token = repeat_token.data();
		length = static_cast<int>(repeat_token.size());
		return ITEM_VALUE;
	}
	for (;;)
	{
		if (!pending)
		{
			if (eof || !Read_Record(0))
				return ITEM_EOF;
		}
		int repeat = 1, starred = 0;
		switch (Scan_List_Item(line.c_str(), static_cast<int>(line.size()), position, after_value, token, length,
		                       repeat, starred))
		{
		case LIST_NONE:
			// The end of a record separates like a blank; the statement goes on in the next.
			pending = 0;
			continue;
		case LIST_SLASH:
			slash = 1;
			return ITEM_END;
		case LIST_NULL:
			repeat_left = repeat - 1;
			repeat_null = 1;
			return ITEM_NULL;
		case LIST_VALUE:
			if (starred)
			{
				repeat_left = repeat - 1;
				repeat_null = 0;
				repeat_token.assign(token, static_cast<size_t>(length));
				token = repeat_token.data();
			}
			return ITEM_VALUE;
		}
	}
}

const char *LINE_READER::Read_Ahead(size_t bytes)
{
	Finish_Ahead();
	if (!file || bytes == 0)
		return chunk.data() + chunk_pos;
	// Room first: the chunk must not move while the text is read into it.
	Make_Room(bytes);
	char *into = chunk.data() + chunk_len;
	try
	{
		ahead = std::thread([this, into, bytes] { ahead_read = std::fread(into, 1, bytes, file); });
	}
	catch (const std::system_error &)
	{
		// No thread to read ahead on (the system refused one): the text is read now, and
		// joins the chunk as text read ahead does.
		ahead_read = std::fread(into, 1, bytes, file);
	}
	return chunk.data() + chunk_pos;
}

void LINE_READER::Make_Room(size_t bytes)
{
	if (chunk.size() - chunk_len >= bytes)
		return;
	// The text not yet read moves to the front when that makes room enough and it is short
	// beside what was read before it; else it moves to a chunk of room for several times
	// as much, so that it moves seldom.
	const size_t left = chunk_len - chunk_pos;
	if (left + bytes <= chunk.size() && left <= chunk_pos)
	{
		if (left > 0)
			std::memmove(chunk.data(), chunk.data() + chunk_pos, left);
	}
	else
	{
		std::vector<char, UNCLEARED_ALLOCATOR<char>> grown(std::max(4 * (left + bytes), CHUNK));
		if (left > 0)
			std::memcpy(grown.data(), chunk.data() + chunk_pos, left);
		chunk.swap(grown);
	}
	chunk_pos = 0;
	chunk_len = left;
}

void LINE_READER::Finish_Ahead()
{
	if (ahead.joinable())
		ahead.join();
	chunk_len += ahead_read;
	ahead_read = 0;
}

const char *LINE_READER::Look_Ahead(size_t bytes, size_t &length, int &ended)
{
	Finish_Ahead();
	ended = 0;
	while (chunk_len - chunk_pos < bytes)
	{
		// More of the file after the text not yet read, which moves to the front when the
		// chunk has no room after it.
		const size_t left = chunk_len - chunk_pos, more = std::max(bytes - left, CHUNK);
		Make_Room(more);
		size_t n = file ? std::fread(chunk.data() + chunk_len, 1, more, file) : 0;
		chunk_len += n;
		if (n == 0)
		{
			ended = 1;
			break;
		}
	}
	length = chunk_len - chunk_pos;
	return chunk.data() + chunk_pos;
}

void LINE_READER::Pass(size_t bytes, long records)
{
	chunk_pos += bytes;
	lines += records;
	Drop();
}

void Set_Line_Source(LINE_READER *reader)
{
	current_reader = reader;
}

LINE_READER *Line_Source()
{
	return current_reader;
}

int Read_Line(int minimum)
{
	return current_reader ? current_reader->Read_Line(minimum) : 0;
}

int At_EOF()
{
	return current_reader ? current_reader->At_EOF() : 1;
}

// ---------------------------------------------------------------- the machine

FSM::FSM(const char *path_) : path(path_ ? path_ : "")
{
	FILE *file = Gv_Open_File(path, "r");
	int failure = file ? 0 : errno;
	struct stat info;
	if (file && fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode))
	{
		std::fclose(file);
		file = nullptr;
		failure = EISDIR;
	}
	if (!file)
	{
		error_text = Gv_Format("Error opening MODFLOW import file [%s]: %s", path.c_str(),
		                       std::strerror(failure ? failure : ENOENT));
		throw GV_EXCEPTION(20, "fsm", __LINE__, error_text.c_str());
	}
	reader.Bind(file, path, 1);
}

FSM::~FSM()
{
	states.clear();
	array_files.reset();
}

void FSM::Add_State(FSM_STATE *state)
{
	state->machine = this;
	Set_Line_Source(&reader);
	states.emplace_back(state);
}

int FSM::Run()
{
	if (states.empty())
		return 1;
	// Memory that runs out while a file is read ends this reading alone, not the program;
	// the words for it have their room first.
	static const char NO_MEMORY[] = "there is not enough memory to read it";
	GV_MEMORY_JOB job;
	try
	{
		error_text.reserve(sizeof NO_MEMORY);
	}
	catch (const std::bad_alloc &)
	{
		return 0;
	}
	// The machine that runs reads its own file, whichever machine added states last.
	Set_Line_Source(&reader);
	FSM_STATE *state = states.front().get();
	bool first = true;
	try
	{
		for (;;)
		{
			try
			{
				state->Execute();
			}
			catch (const GV_EXCEPTION &exception)
			{
				std::string where = Gv_Format(first ? "%s [ line: %i file: %s ]" : "%s [ line: %i  file: %s ]", "fsm",
				                              static_cast<int>(reader.lines), path.c_str());
				exception.Report(where.c_str());
				error_text = state->_message.empty() ? exception.Message() : state->_message;
				error_line = failure_line > 0 ? failure_line : reader.lines;
				error_item = Item(state->number);
				return 0;
			}
			first = false;
			int next = state->next_state;
			if (next < 1)
			{
				return 1;
			}
			if (next > static_cast<int>(states.size()))
			{
				error_text = Gv_Format("State %d leads to state %d; the reader has %d states", state->number, next,
				                       static_cast<int>(states.size()));
				return 0;
			}
			state = states[static_cast<size_t>(next) - 1].get();
		}
	}
	catch (const std::bad_alloc &)
	{
		error_text.assign(NO_MEMORY);
		error_line = reader.lines;
		try
		{
			error_item = Item(state->number);
		}
		catch (const std::bad_alloc &)
		{
			error_item.clear();
		}
		return 0;
	}
}

// ---------------------------------------------------------------- states

void FSM_STATE::Raise(int exception_number, const std::string &text, const char *module)
{
	Set_Message(text);
	throw GV_EXCEPTION(exception_number, module, __LINE__, text.c_str());
}

void FSM_STATE::Raise_EOF(int exception_number, const char *what)
{
	Raise(exception_number, Gv_Format("The file ends where %s is expected", End_Of_File_Item(what)));
}

const char *End_Of_File_Item(const char *what)
{
	if (!what || !std::strcmp(what, "INT") || !std::strcmp(what, "DOUBLE") || !std::strcmp(what, "PAS_INT") ||
	    !std::strcmp(what, "PAS_DOUBLE"))
		return "a number";
	if (!std::strcmp(what, "STRING"))
		return "a line";
	return what;
}

namespace {

// A file's name without its folder, as the reports name it.
std::string Bare_Name(const std::string &path)
{
	const size_t slash = path.rfind('/');
	return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

void FSM::Note_Field(FSM_STATE &state, const LINE_READER &text, int column, int width, const std::string &format,
                     double value, bool integer, const std::string &written)
{
	const std::string file = Bare_Name(text.Name());
	const std::string item = Item(state.number);
	const int start = std::min(column, text.Length()), n = std::max(0, std::min(width, text.Length() - start));
	const std::string field(text.Text() + start, static_cast<size_t>(n));
	const int kind = field.find_first_not_of(" \t\r,") == std::string::npos ? BLANK_FIELD
	                 : written.empty()                                     ? BLANK_INSIDE
	                                                                       : OTHER_NUMBERS;
	// The further fields of an array or record are counted with its first of their kind.
	for (auto note = field_notes.rbegin(); note != field_notes.rend(); ++note)
		if (note->file == file && note->item == item && note->format == format && note->kind == kind)
		{
			if (++note->more <= 2)
				note->next.emplace_back(text.lines, column + 1);
			return;
		}
	FIELD_NOTE note;
	note.file = file;
	note.line = text.lines;
	note.item = item;
	note.format = format;
	note.column = column + 1;
	note.field = field;
	note.read = integer ? Gv_Format("%d", static_cast<int>(value)) : Gv_Format("%.15g", value);
	note.written = written;
	note.kind = kind;
	field_notes.push_back(note);
}

void FSM::Forget_Field_Notes(long line)
{
	const std::string file = Bare_Name(reader.Name());
	field_notes.erase(std::remove_if(field_notes.begin(), field_notes.end(),
	                                 [&](const FIELD_NOTE &note) { return note.line == line && note.file == file; }),
	                  field_notes.end());
}

std::vector<std::string> FSM::Field_Notes() const
{
	std::vector<std::string> lines;
	for (const FIELD_NOTE &note : field_notes)
	{
		const std::string where = Gv_Format("%s, line %ld%s%s: ", note.file.c_str(), note.line,
		                                    note.item.empty() ? "" : ", ", note.item.c_str());
		std::string line;
		if (note.kind == BLANK_FIELD)
			line = Gv_Format("MODFLOW reads the blank field at column %d under %s as 0", note.column,
			                 note.format.c_str());
		else if (note.kind == BLANK_INSIDE)
			line = Gv_Format("MODFLOW reads the field \"%s\" at column %d under %s as %s, skipping the blanks inside it",
			                 note.field.c_str(), note.column, note.format.c_str(), note.read.c_str());
		else
			line = Gv_Format("MODFLOW reads the field \"%s\" at column %d under %s as %s, where the text holds the "
			                 "number%s %s",
			                 note.field.c_str(), note.column, note.format.c_str(), note.read.c_str(),
			                 note.written.find(' ') != std::string::npos ? "s" : "", note.written.c_str());
		line = where + line + "; the project takes what MODFLOW reads";
		if (note.more && note.kind == OTHER_NUMBERS)
			line += Gv_Format(", here and in %d more field%s read otherwise than written", note.more,
			                  note.more == 1 ? "" : "s");
		else if (note.more)
		{
			std::string next;
			for (size_t i = 0; i < note.next.size(); ++i)
				next += Gv_Format("%sline %ld, column %d", i == 0 ? "" : " and ", note.next[i].first, note.next[i].second);
			line += Gv_Format(", here and in %d more %s, the next at %s", note.more,
			                  note.kind == BLANK_FIELD ? (note.more == 1 ? "blank field" : "blank fields")
			                                           : (note.more == 1 ? "field with blanks inside"
			                                                             : "fields with blanks inside"),
			                  next.c_str());
		}
		lines.push_back(line + ".");
	}
	return lines;
}

std::string FSM::Error_Report() const
{
	const std::string file = Bare_Name(path);
	std::string where = Gv_Format("%s, line %ld", file.c_str(), error_line);
	if (!error_item.empty())
		where += ", " + error_item;
	return where + ": " + error_text;
}

ERROR_STATE::ERROR_STATE(int number_, int next_state_, const char *message) : FSM_STATE(number_, next_state_)
{
	(void)next_state_;
	next_state = -1;
	_message = message ? message : "";
}

void ERROR_STATE::Execute()
{
	Raise(30, _message);
}

void BRANCH_EOF::Execute()
{
	next_state = not_eof_state;
	if (machine->Reader().At_EOF())
		next_state = eof_state;
}

DEBUG_STATE::DEBUG_STATE(int number_, int next_state_, const char *label_) : FSM_STATE(number_, next_state_)
{
	GV_ASSERT(label_ != NULL);
	GV_ASSERT(std::strlen(label_) < 200);
	label = label_;
}

namespace {

// The field of `width` characters at the current position of a pending line, fewer at
// its end; 0 characters when the line is exhausted.
int Take_Field(LINE_READER &in, int width, const char *&field)
{
	int left = in.Length() - in.position;
	if (left <= 0)
		return 0;
	int n = std::min(width, left);
	field = in.Text() + in.position;
	in.position += n;
	return n;
}

// The next blank-delimited token of the pending line (blanks are the space character
// only); 0 when only blanks remain, which leaves the line exhausted.
int Take_Token(LINE_READER &in, const char *&token)
{
	const char *text = in.Text();
	int n = in.Length();
	while (in.position < n && text[in.position] == ' ')
		++in.position;
	int start = in.position;
	while (in.position < n && text[in.position] != ' ')
		++in.position;
	token = text + start;
	return in.position - start;
}

// Fails the run on a field or item that is not a number, all of it, as the engine would
// refuse it: ""1x0" is not a number" (the machine's report adds the file and line).
[[noreturn]] void Refuse_Number(FSM_STATE &state, const char *token, int n, bool integer)
{
	std::string text(token, static_cast<size_t>(n));
	const size_t first = text.find_first_not_of(' ');
	text = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
	double real = 0.0;
	const bool whole = !integer || !Fortran_Real(token, n, 0, 0, FIELD_STRICT, real);
	state.Raise(30, Gv_Format("\"%.40s\" is not %s", text.c_str(), whole ? "a number" : "a whole number"));
}

void Whole_Field(FSM_STATE &state, const char *token, int n, int &value)
{
	int read = 0;
	if (!Fortran_Integer(token, n, FIELD_STRICT, read))
		Refuse_Number(state, token, n, true);
	value = read;
}

void Whole_Field(FSM_STATE &state, const char *token, int n, double &value)
{
	double read = 0.0;
	if (!Fortran_Real(token, n, 0, 0, FIELD_STRICT, read))
		Refuse_Number(state, token, n, false);
	value = read;
}

// A fixed field of the pending line at `column`, read as `value`: noted when the engine
// reads it otherwise than its text is written (its edit, Iw or Fw.0, has no implied
// decimals).
template <class T> void Check_Fixed_Field(FSM_STATE &state, const LINE_READER &in, int column, int width, T value)
{
	constexpr bool integer = std::is_same_v<T, int>;
	std::string written;
	// A field the record leaves out at its end is customarily so: not noted.
	if (Blank_From(in.Text(), in.Length(), column))
		return;
	if (!Field_Read_As_Written(in.Text(), in.Length(), column, width, 0, 0, 0, static_cast<double>(value), integer,
	                           &written))
		state.machine->Note_Field(state, in, column, width, Gv_Format(integer ? "(I%d)" : "(F%d.0)", width),
		                          static_cast<double>(value), integer, written);
}

// A value read by a state, in the range its machine takes it in (FSM::Range); `token` is
// its text as the file writes it, empty for a blank field (read as 0).
template <class T> void Check_Range(FSM_STATE &state, T value, const std::string &token)
{
	const VALUE_RANGE *range = state.machine->Range(state.number);
	if (!range || range->Holds(static_cast<double>(value)))
		return;
	std::string shown = token;
	shown.erase(0, shown.find_first_not_of(' '));
	shown.erase(shown.find_last_not_of(' ') + 1);
	if (shown.empty())
		state.Raise(30, Gv_Format("a blank field, which MODFLOW reads as 0, is out of range: %s is %s", range->what,
		                          range->Words().c_str()));
	state.Raise(30, range->Refusal(shown));
}

// A field of the current line, reading a line when none is pending: a fixed field (0 when
// the line is used up) or, with `words`, the next word of the line (0 when none is left).
template <class T> T Line_Value(FSM_STATE &state, int width, int eof_number, const char *what, int words)
{
	LINE_READER &in = state.machine->Reader();
	if (!in.Pending())
		in.Read_Line(1);
	if (in.eof)
		state.Raise_EOF(eof_number, what);
	T value = 0;
	if (!words)
	{
		const char *field = nullptr;
		const int column = in.position;
		int n = Take_Field(in, width, field);
		if (n > 0)
		{
			Whole_Field(state, field, n, value);
			Check_Fixed_Field(state, in, column, width, value);
		}
		Check_Range(state, value, std::string(field ? field : "", n > 0 ? static_cast<size_t>(n) : 0));
		return value;
	}
	std::string line(in.Text());
	size_t column = static_cast<size_t>(std::min(in.position, in.Length()));
	std::string word;
	if (Next_Word(line, column, word))
		Whole_Field(state, word.c_str(), static_cast<int>(word.size()), value);
	in.position = static_cast<int>(column);
	Check_Range(state, value, word);
	return value;
}

// A fixed field of the current line (0 when it is used up), or the next list-directed
// item when the machine reads free format (a null item changes nothing).
template <class T> void Read_Value(FSM_STATE &state, int width, T &target, int eof_number, const char *what)
{
	LINE_READER &in = state.machine->Reader();
	if (state.machine->Free_Format())
	{
		const char *token = nullptr;
		int length = 0;
		LINE_READER::ITEM item = in.Next_Item(token, length);
		if (item == LINE_READER::ITEM_EOF)
			state.Raise_EOF(eof_number, what);
		if (item == LINE_READER::ITEM_VALUE)
		{
			Whole_Field(state, token, length, target);
			Check_Range(state, target, std::string(token, static_cast<size_t>(length)));
		}
		return;
	}
	target = Line_Value<T>(state, width, eof_number, what, 0);
}

} // namespace

void Read_Int_Field(FSM_STATE &state, int width, int &target)
{
	Read_Value(state, width, target, 21, "INT");
}

void Read_Double_Field(FSM_STATE &state, int width, double &target)
{
	Read_Value(state, width, target, 23, "DOUBLE");
}

namespace {

// A field of the current line of a list package: fixed, or the next word of the line.
template <class T> void Read_Record_Value(FSM_STATE &state, int width, T &target, int eof_number, const char *what)
{
	target = Line_Value<T>(state, width, eof_number, what, state.machine->Free_Format());
}

} // namespace

void Read_Record_Int(FSM_STATE &state, int width, int &target)
{
	Read_Record_Value(state, width, target, 21, "INT");
}

void Read_Record_Double(FSM_STATE &state, int width, double &target)
{
	Read_Record_Value(state, width, target, 23, "DOUBLE");
}

int Line_Count(FSM_STATE &state, const LINE_READER &line, int free_format)
{
	int count = 0;
	if (free_format)
	{
		std::string word;
		size_t column = 0;
		if (Next_Word(line.Text(), column, word))
			Whole_Field(state, word.c_str(), static_cast<int>(word.size()), count);
	}
	else if (line.Length() > 0)
	{
		Whole_Field(state, line.Text(), std::min(10, line.Length()), count);
		Check_Fixed_Field(state, line, 0, 10, count);
	}
	return count;
}

void READ_INT::Execute()
{
	Read_Int_Field(*this, width, *target);
}

void READ_RECORD_INT::Execute()
{
	Read_Record_Int(*this, width, *target);
}

void READ_RECORD_DOUBLE::Execute()
{
	Read_Record_Double(*this, width, *target);
}

READ_DOUBLE::READ_DOUBLE(int number_, int next_state_, double *target_, int width_)
	: FSM_STATE(number_, next_state_), target(target_), width(width_)
{
	GV_ASSERT(target_ != NULL);
}

void READ_DOUBLE::Execute()
{
	Read_Double_Field(*this, width, *target);
}

namespace {

// A blank-separated token, all of it a decimal number (an integer for the integer reads).
bool Decimal_Token(const char *token, int n, int &value)
{
	long whole = 0;
	if (!Whole_Integer(std::string(token, static_cast<size_t>(n)), whole) ||
	    std::string(token, static_cast<size_t>(n)).find_first_of(".eE") != std::string::npos)
		return false;
	value = static_cast<int>(whole);
	return true;
}

bool Decimal_Token(const char *token, int n, double &value)
{
	return Whole_Real(std::string(token, static_cast<size_t>(n)), value);
}

// The blank-separated read of READ_PAS_INT and READ_PAS_DOUBLE.
template <class T> void Read_Token(FSM_STATE &state, int eof_number, const char *what, T &target)
{
	LINE_READER &in = state.machine->Reader();
	if (!in.Pending())
		in.Read_Line(1);
	if (in.eof)
		state.Raise_EOF(eof_number, what);
	if (in.position >= in.Length())
		return;
	const char *token = nullptr;
	int n = Take_Token(in, token);
	T value = 0;
	if (n > 0 && !Decimal_Token(token, n, value))
		Refuse_Number(state, token, n, std::is_integral_v<T>);
	target = value;
}

} // namespace

void READ_PAS_INT::Execute()
{
	Read_Token(*this, 22, "PAS_INT", *target);
}

READ_PAS_DOUBLE::READ_PAS_DOUBLE(int number_, int next_state_, double *target_)
	: FSM_STATE(number_, next_state_), target(target_)
{
	GV_ASSERT(target_ != NULL);
}

void READ_PAS_DOUBLE::Execute()
{
	Read_Token(*this, 24, "PAS_DOUBLE", *target);
}

void READ_STRING::Execute()
{
	LINE_READER &in = machine->Reader();
	if (!in.Pending())
		in.Read_Line(minimum);
	if (in.eof)
		Raise_EOF(25, "STRING");
	const char *field = nullptr;
	int n = Take_Field(in, maximum, field);
	if (n > 0)
		target->assign(field, static_cast<size_t>(n));
}

void SKIP_LINE::Execute()
{
	machine->Reader().Drop();
}

void BRANCH_COMPARE::Execute()
{
	next_state = Holds(*variable) ? true_state : false_state;
}
