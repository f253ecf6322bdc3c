/*
 * Turns a MODFLOW array, from its control record to its values, into a filled matrix. The builders
 * at the end lay out the states of an array block; its first state has ARRAY_CONTROL::Read decide
 * whether the array is a constant and, if not, which text or binary source holds the values.
 * Values are then read in statements: Begin_Statement, a run of Next calls or a bulk read, and
 * End_Statement. ARRAY_FILES holds the name file's units open between arrays, so a later array
 * continues where the earlier one stopped.
 */
#include "import/fsm_mat.h"

#include "import/arrtext.h"

#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/ordered.h"
#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <type_traits>

namespace {

const char *const MODULE_NAME = "fsm_mat";
const uint32_t HEADER_BYTES = 44; // KSTP, KPER, PERTIM, TOTIM, TEXT*16, NCOL, NROW, ILAY

// Built byte by byte, so the result does not depend on the byte order of the machine running it.
uint32_t Little_Endian_32(const unsigned char *b)
{
	return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
	       static_cast<uint32_t>(b[3]) << 24;
}

// 4-byte little-endian integers or reals.
void Convert(const std::vector<unsigned char> &raw, int integer, std::vector<double> &values)
{
	values.resize(raw.size() / 4);
	for (size_t i = 0; i < values.size(); ++i)
	{
		// Integers go through int32_t to recover their sign: four FF bytes become -1, not
		// 4294967295. Reals have their bits copied with memcpy, which avoids reading the integer
		// through a float pointer. A double holds either kind exactly.
		uint32_t v = Little_Endian_32(&raw[i * 4]);
		if (integer)
			values[i] = static_cast<int32_t>(v);
		else
		{
			float f;
			std::memcpy(&f, &v, 4);
			values[i] = f;
		}
	}
}

std::string Upper(std::string text)
{
	// toupper is undefined for negative values, which a plain char above 127 may have, hence the
	// cast to unsigned char.
	for (char &c : text)
		c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
	return text;
}

std::string Trimmed(const std::string &text)
{
	size_t first = text.find_first_not_of(" \t");
	if (first == std::string::npos)
		return "";
	size_t last = text.find_last_not_of(" \t");
	return text.substr(first, last - first + 1);
}

std::string Open_Failure(const std::string &path)
{
	// A failed open that leaves errno at 0 is reported as a missing file. Callers clear errno
	// before opening, so an older error is not shown here.
	return Gv_Format("Error opening MODFLOW import file [%s]: %s", path.c_str(), std::strerror(errno ? errno : ENOENT));
}

} // namespace

template <class T> void Fill_Values(T *values, size_t count, T value)
{
	// A piece a huge block (MATRIX_ROOM), on several threads when there are several: the
	// first touch of a huge page faults it whole, so threads sharing one would wait on one
	// another.
	const size_t each = HUGE_BLOCK / sizeof(T), pieces = (count + each - 1) / each;
	const int threads = pieces > 1 ? Work_Threads() : 1;
	For_Each_Piece(static_cast<int>(pieces), threads, [&](int piece) {
		// The last piece stops at count. With 100 values a piece and a count of 250, rounding up
		// gives 3 pieces and the last fills 200 to 249. A count of 0 gives no pieces.
		const size_t first = static_cast<size_t>(piece) * each;
		std::fill(values + first, values + std::min(count, first + each), value);
	});
}

// The template's body is in this file, so other files can link only to the types instantiated
// here.
template void Fill_Values<int>(int *, size_t, int);
template void Fill_Values<double>(double *, size_t, double);

// ---------------------------------------------------------------- binary array files

BINARY_ARRAY_FILE::~BINARY_ARRAY_FILE()
{
	if (file)
		std::fclose(file);
}

int BINARY_ARRAY_FILE::Open(const std::string &path_)
{
	path = path_;
	errno = 0;
	file = Gv_Open_File(path, "rb");
	return file != nullptr;
}

int BINARY_ARRAY_FILE::Read_Bytes(void *into, size_t n)
{
	return std::fread(into, 1, n, file) == n;
}

int BINARY_ARRAY_FILE::Skip(long n)
{
	// fseek may succeed past the end of the file, so a skip alone does not prove the bytes exist;
	// the read that follows it does.
	return std::fseek(file, n, SEEK_CUR) == 0;
}

// Reads the array at the file's current position and leaves the position after it, so calls in
// turn read arrays in turn. Answers 0 with `error` set when there is no file or the array does not
// fit what the file holds. Whether records are framed is found out on the first call and kept in
// `markers` for the later ones.
int BINARY_ARRAY_FILE::Read_Array(size_t count, int integer, std::vector<double> &values, std::string &error)
{
	const char *const ended = "the binary array file %s ends before its array";
	if (!file)
	{
		error = "no binary array file";
		return 0;
	}
	unsigned char word[4];
	if (markers < 0)
	{
		// A FORTRAN sequential file frames its 44-byte header record with its length.
		long start = std::ftell(file);
		// Unframed is assumed unless the length 44 stands both before and after 44 bytes; testing
		// both ends keeps a header that merely begins with that number from passing.
		markers = 0;
		if (Read_Bytes(word, 4) && Little_Endian_32(word) == HEADER_BYTES && Skip(HEADER_BYTES) &&
		    Read_Bytes(word, 4) && Little_Endian_32(word) == HEADER_BYTES)
			markers = 1;
		// The probe consumed the header, so go back to where it began. The seek also clears an
		// end-of-file state left by a short read.
		std::fseek(file, start, SEEK_SET);
	}
	size_t bytes = count * 4;
	if (markers)
	{
		// Steps over the framed header: its leading length, its bytes and its trailing length. The
		// last read leaves the data record's own length in `word`.
		if (!Read_Bytes(word, 4) || !Skip(static_cast<long>(Little_Endian_32(word))) || !Read_Bytes(word, 4) ||
		    !Read_Bytes(word, 4))
		{
			error = Gv_Format(ended, path.c_str());
			return 0;
		}
		uint32_t length = Little_Endian_32(word);
		// A record longer than the array is accepted. For 25 values 100 bytes are needed; with a
		// length of 120, the other 20 are skipped and the trailing length is read, which leaves
		// the file at the next header.
		if (length < bytes)
		{
			error = Gv_Format("the binary array record of %s holds %u values, not %zu", path.c_str(), length / 4, count);
			return 0;
		}
		std::vector<unsigned char> raw(bytes);
		if (!Read_Bytes(raw.data(), bytes) || !Skip(static_cast<long>(length - bytes)) || !Read_Bytes(word, 4))
		{
			error = Gv_Format(ended, path.c_str());
			return 0;
		}
		Convert(raw, integer, values);
		return 1;
	}
	std::vector<unsigned char> raw(bytes);
	if (!Skip(HEADER_BYTES) || !Read_Bytes(raw.data(), bytes))
	{
		error = Gv_Format(ended, path.c_str());
		return 0;
	}
	Convert(raw, integer, values);
	return 1;
}

// ---------------------------------------------------------------- the other files

ARRAY_FILES::ARRAY_FILES(const std::string &package_path_) : package_path(package_path_) {}

ARRAY_FILES::~ARRAY_FILES() {}

std::string ARRAY_FILES::Folder() const
{
	// Names in OPEN/CLOSE records are resolved against this folder: the name file's when one was
	// found, otherwise the package's.
	return names.Found() ? names.Folder() : Gv_Folder_Of(package_path);
}

namespace {

// The source of a unit of the name file, opened on first use.
template <class SOURCE>
SOURCE *Unit_Source(std::map<int, std::unique_ptr<SOURCE>> &open, const NAME_FILE &names, int unit,
                    std::string &error)
{
	// An open unit is handed back as it stands, with its position, so several arrays can follow
	// one another in one file.
	auto found = open.find(unit);
	if (found != open.end())
		return found->second.get();
	const NAME_FILE_ENTRY *entry = names.Entry(unit);
	if (!entry)
	{
		error = Gv_Format("Unit %d is not in the name file", unit);
		return nullptr;
	}
	auto source = std::make_unique<SOURCE>();
	errno = 0;
	if (!source->Open(entry->path))
	{
		error = Open_Failure(entry->path);
		return nullptr;
	}
	SOURCE *result = source.get();
	// Stored only after a successful open, so a unit that failed leaves no entry and a later
	// request tries it again.
	open[unit] = std::move(source);
	return result;
}

} // namespace

LINE_READER *ARRAY_FILES::Text_Unit(int unit, std::string &error)
{
	return Unit_Source(texts, names, unit, error);
}

BINARY_ARRAY_FILE *ARRAY_FILES::Binary_Unit(int unit, std::string &error)
{
	return Unit_Source(binaries, names, unit, error);
}

// ---------------------------------------------------------------- the control record

ARRAY_CONTROL::ARRAY_CONTROL() {}

ARRAY_CONTROL::~ARRAY_CONTROL() {}

void ARRAY_CONTROL::Clear()
{
	// Resetting own_text and own_binary closes the previous array's OPEN/CLOSE file. The plain
	// pointers are cleared with them, since they may point into those objects. The type, count,
	// range and `takes` are not touched here; Read sets them afterwards.
	LOCAT = 0;
	ICONST = 0;
	CNSTNT = 0.0;
	FMTIN.clear();
	IPRN = 0;
	constant = 1;
	source = FORMATTED;
	text = nullptr;
	own_text.reset();
	binary = nullptr;
	own_binary.reset();
	format_ok = 0;
	values.clear();
	next_value = 0;
	loaded = 0;
}

// Reads one control record in fixed or free form and brings both to the same fields: LOCAT, the
// constant, FMTIN and IPRN. LOCAT and FMTIN then decide between a constant and values, and between
// text and binary. On return a constant array has no source; any other has `text` or `binary` set.
void ARRAY_CONTROL::Read(FSM_STATE &state, int integer_, int one_dimensional, size_t count_)
{
	LINE_READER &in = state.machine->Reader();
	// The engines read the record as it comes, an empty line too.
	if (!in.Pending() && !in.Read_Record(0))
		state.Raise_EOF(21, "INT");
	// The record may start part of the way along the line. The min keeps the pointer inside the
	// text when the position is past its end.
	std::string record(in.Text() + std::min(in.position, in.Length()));
	Clear();
	integer = integer_;
	count = count_;
	range = state.machine->Range(state.number);
	FSM *machine = state.machine;
	const int number = state.number;
	// The machine pointer and the state number are captured by value because `takes` is called
	// after this function has returned.
	takes = [machine, number](int column, int row) { return machine->Takes(number, column, row); };
	place_column = place_row = nullptr;
	std::string constant_text; // the constant as the record writes it
	auto bad = [&]() {
		state.Raise(26, Gv_Format("Bad array control record \"%s\"", Trimmed(record.substr(0, 80)).c_str()),
		            MODULE_NAME);
	};

	size_t column = 0;
	std::string word;
	// The first word chooses the form. Anything but the four keywords is taken as fixed columns,
	// so a misspelled keyword ends in the bad record error when its LOCAT field is read.
	Next_Word(record, column, word);
	std::string key = Upper(word);
	enum
	{
		FIXED,
		CONSTANT_WORD,
		INTERNAL_WORD,
		EXTERNAL_WORD,
		OPEN_CLOSE_WORD
	} form = FIXED;
	std::string file_name;
	if (key == "CONSTANT")
		form = CONSTANT_WORD;
	else if (key == "INTERNAL")
		form = INTERNAL_WORD;
	else if (key == "EXTERNAL")
		form = EXTERNAL_WORD;
	else if (key == "OPEN/CLOSE")
		form = OPEN_CLOSE_WORD;

	if (form == FIXED)
	{
		// LOCAT I10, the constant I10 or F10.0, FMTIN A20, IPRN I10; a short record reads
		// as padded with blanks.
		std::string fields = record.substr(0, 50);
		fields.resize(50, ' ');
		if (!Fortran_Integer(fields.c_str(), 10, FIELD_STRICT, LOCAT))
			bad();
		if (integer ? !Fortran_Integer(fields.c_str() + 10, 10, FIELD_STRICT, ICONST)
		            : !Fortran_Real(fields.c_str() + 10, 10, 0, 0, FIELD_STRICT, CNSTNT))
			bad();
		FMTIN = fields.substr(20, 20);
		constant_text = fields.substr(10, 10);
		// The result is ignored: an unreadable print code does not fail the array.
		Fortran_Integer(fields.c_str() + 40, 10, FIELD_LENIENT, IPRN);
		auto check = [&](int at, double value, bool whole) {
			std::string written;
			// Offsets in `record` count from where it was cut, so that start is added back: for a
			// record cut at column 5 the constant's field begins at column 15.
			const int column = std::min(in.position, in.Length()) + at;
			// A blank field has no written value to compare with what was read.
			if (Blank_From(in.Text(), in.Length(), column))
				return;
			if (!Field_Read_As_Written(in.Text(), in.Length(), column, 10, 0, 0, 0, value, whole, &written))
				state.machine->Note_Field(state, in, column, 10, whole ? "(I10)" : "(F10.0)", value, whole, written);
		};
		check(0, LOCAT, true);
		check(10, integer ? ICONST : CNSTNT, integer);
	}
	else
	{
		// The keyword forms are given a LOCAT with the meaning it has in the fixed form, so the
		// tests for constant and binary below need not know the form.
		int own = state.machine->Array_Files().Own_Unit();
		switch (form)
		{
		case CONSTANT_WORD:
			LOCAT = 0;
			break;
		case INTERNAL_WORD:
			// INTERNAL must look like a positive unit so that it is not taken for a constant; 1
			// serves when the package's own unit is not known.
			LOCAT = own > 0 ? own : 1;
			break;
		case EXTERNAL_WORD:
			Next_Word(record, column, word);
			if (!Fortran_Integer(word.c_str(), static_cast<int>(word.size()), FIELD_STRICT, LOCAT))
				bad();
			break;
		default:
			Next_Word(record, column, file_name);
			// This number only has to be positive. The file is opened by its name, and the
			// OPEN/CLOSE branch does not look the unit up.
			LOCAT = 99;
			break;
		}
		// The constant follows the location in every keyword form. "INTERNAL 1.0 (FREE) 3" gives
		// CNSTNT 1.0, FMTIN "(FREE)" and IPRN 3 when reals are read.
		Next_Word(record, column, word);
		const int n = static_cast<int>(word.size());
		if (integer ? !Fortran_Integer(word.c_str(), n, FIELD_STRICT, ICONST)
		            : !Fortran_Real(word.c_str(), n, 0, 0, FIELD_STRICT, CNSTNT))
			bad();
		constant_text = word;
		// Constants carry no format or print code, so the rest of such a record is not read.
		if (one_dimensional ? LOCAT > 0 : LOCAT != 0)
		{
			Next_Word(record, column, word);
			FMTIN = Upper(word);
			Next_Word(record, column, word);
			Fortran_Integer(word.c_str(), static_cast<int>(word.size()), FIELD_LENIENT, IPRN);
		}
	}

	std::string format_word = Upper(Trimmed(FMTIN));
	int is_binary = !one_dimensional && (LOCAT < 0 || format_word == "(BINARY)");
	// A negative LOCAT depends on the array's shape: -30 makes a two-dimensional array binary on
	// unit 30, but makes a one-dimensional one a constant.
	constant = one_dimensional ? LOCAT <= 0 : LOCAT == 0;
	// A constant array is its constant, in the array's range where the import takes a value.
	if (constant && range && !range->Holds(integer ? ICONST : CNSTNT) && Takes_Any())
		state.Raise(30, "The array's constant " + range->Refusal(Trimmed(constant_text)), MODULE_NAME);
	if (constant)
		return;
	if (one_dimensional && format_word == "(BINARY)")
		state.Raise(26, Gv_Format("A one-dimensional array cannot be read in binary"),
		            MODULE_NAME);

	ARRAY_FILES &files = state.machine->Array_Files();
	const int unit = std::abs(LOCAT);
	std::string error;
	if (form == OPEN_CLOSE_WORD)
	{
		// A file opened here belongs to this array alone and is closed by the next Clear, unlike
		// the units that ARRAY_FILES keeps open.
		std::string path = NAME_FILE::Resolve(files.Folder(), file_name);
		errno = 0;
		if (is_binary)
		{
			own_binary = std::make_unique<BINARY_ARRAY_FILE>();
			if (!own_binary->Open(path))
				state.Raise(20, Open_Failure(path), MODULE_NAME);
			binary = own_binary.get();
		}
		else
		{
			own_text = std::make_unique<LINE_READER>();
			if (!own_text->Open(path))
				state.Raise(20, Open_Failure(path), MODULE_NAME);
			text = own_text.get();
		}
	}
	else if (form == INTERNAL_WORD)
	{
		if (is_binary)
			state.Raise(26, Gv_Format("An INTERNAL array cannot be binary"), MODULE_NAME);
		text = &in;
	}
	else
	{
		// A unit of the name file other than the package's own is that file; any other
		// unit is the package file itself, as the array follows the record there.
		int named = unit != files.Own_Unit() && files.Names().Entry(unit) != nullptr;
		if (form == EXTERNAL_WORD && !named && unit != files.Own_Unit())
			state.Raise(20, Gv_Format("Unit %d of an EXTERNAL array is not in the name file", unit),
			            MODULE_NAME);
		if (named)
		{
			if (is_binary)
				binary = files.Binary_Unit(unit, error);
			else
				text = files.Text_Unit(unit, error);
			if (!binary && !text)
				state.Raise(20, error, MODULE_NAME);
		}
		else if (is_binary)
			state.Raise(20, Gv_Format("No name file names unit %d of a binary array", unit),
			            MODULE_NAME);
		else
			text = &in;
	}
	// Any other text is kept as a FORTRAN format and parsed by the first Begin_Statement, so a bad
	// format is reported there.
	source = is_binary ? BINARY : format_word == "(FREE)" ? LIST_DIRECTED : FORMATTED;
}

void ARRAY_CONTROL::Set_Record_Format(FSM_STATE &state, const char *record_format)
{
	Clear();
	// Clear leaves the control as a constant; values do follow here, so that is undone.
	constant = 0;
	text = &state.machine->Reader();
	if (state.machine->Free_Format())
	{
		FMTIN = "(FREE)";
		source = LIST_DIRECTED;
	}
	else
	{
		FMTIN = record_format;
		source = FORMATTED;
	}
}

// Opens one reading of values and must come before Next, Read_Plain or Read_Whole, which rely on
// the loaded array or parsed format it leaves.
void ARRAY_CONTROL::Begin_Statement(FSM_STATE &state)
{
	switch (source)
	{
	case BINARY:
		// The whole binary array is loaded by the first statement. Later statements return at once
		// and next_value runs on, so rows take their values in sequence from the one block.
		if (!loaded)
		{
			std::string error;
			if (!binary->Read_Array(count, integer, values, error))
				state.Raise(integer ? 21 : 23, Gv_Format("Binary array: %s", error.c_str()),
				            MODULE_NAME);
			loaded = 1;
			next_value = 0;
		}
		return;
	case FORMATTED:
		// The format is parsed once for the array and reused by its later statements.
		if (!format_ok)
		{
			std::string why;
			if (Trimmed(FMTIN).empty())
				state.Raise(26, Gv_Format("Number of rows = 0"), MODULE_NAME);
			if (!format.Parse(FMTIN, why))
				state.Raise(26, Gv_Format("Bad array format \"%s\": %s", Trimmed(FMTIN).c_str(), why.c_str()),
				            MODULE_NAME);
			format_ok = 1;
		}
		// Like a FORTRAN READ, a statement starts at the beginning of the format and on a new
		// record; what was left of the previous record is dropped.
		walk.Start(&format);
		text->Drop();
		return;
	case LIST_DIRECTED:
		text->Drop();
		return;
	}
}

void ARRAY_CONTROL::End_Statement()
{
	// Binary values have no line to finish.
	if (source != BINARY && text)
		text->Drop();
}

void ARRAY_CONTROL::Raise_EOF(FSM_STATE &state)
{
	// The error code tells the type: 21 for integers, 23 for reals.
	const char *what = integer ? "INT" : "DOUBLE";
	if (text && text != &state.machine->Reader())
		state.Raise(integer ? 21 : 23,
		            Gv_Format("The file %s ends where %s is expected", text->Name().c_str(), End_Of_File_Item(what)),
		            MODULE_NAME);
	state.Raise_EOF(integer ? 21 : 23, what);
}

void ARRAY_CONTROL::Raise_Bad_Number(FSM_STATE &state, const char *token, int length)
{
	// At most 40 characters are shown. A negative length becomes 0 before the cast, which would
	// otherwise turn it into a huge size.
	std::string value = Trimmed(std::string(token, static_cast<size_t>(std::max(0, std::min(length, 40)))));
	// The machine's report names its own file and line: an array of another file names its own.
	if (text && text != &state.machine->Reader())
		state.Raise(26,
		            Gv_Format("\"%s\" is not a number (file %s, line %ld)", value.c_str(), text->Name().c_str(),
		                      text->lines),
		            MODULE_NAME);
	state.Raise(26, Gv_Format("\"%s\" is not a number", value.c_str()), MODULE_NAME);
}

// Whether the import uses a value from at least one place in the array. Read asks this before
// refusing a constant out of range, so the size must have been set first. Without columns the
// answer is true, and the constant is still checked.
bool ARRAY_CONTROL::Takes_Any() const
{
	if (!takes)
		return true;
	for (int c = 0; c < size_columns; ++c)
		for (int r = 0; r < std::max(size_rows, 1); ++r)
			if (takes(c, r))
				return true;
	return size_columns <= 0;
}

void ARRAY_CONTROL::Check_Range(FSM_STATE &state, double value, const char *token, int length)
{
	// The range applies to the value after the array's factor: 5 read with a factor of 0.5 is
	// tested as 2.5.
	const double scaled = Scales(CNSTNT) ? value * CNSTNT : value;
	if (!range || range->Holds(scaled))
		return;
	// An out-of-range value is passed over where the import does not take that place. Without both
	// place pointers the place is unknown, and the value is refused.
	if (takes && place_column && place_row && !takes(*place_column, *place_row))
		return;
	std::string shown = Trimmed(std::string(token, static_cast<size_t>(std::max(0, std::min(length, 40)))));
	// A field with implied decimals or a D exponent is shown as the value it is read as.
	char *end = nullptr;
	// strtod stops at the D of "1.5D3", so 1500 is shown; "12345" read with F5.2 is 123.45, so
	// that is shown. Binary values come with an empty token and are also shown as read.
	if (shown.empty() || std::strtod(shown.c_str(), &end) != value || *end)
		shown = Gv_Exact_Text(value);
	std::string message = Scales(CNSTNT) && CNSTNT != 1.0
		? Gv_Format("\"%s\" times the array's factor %s is %s, out of range: %s is %s", shown.c_str(),
		            Gv_Exact_Text(CNSTNT).c_str(), Gv_Exact_Text(scaled).c_str(), range->what, range->Words().c_str())
		: range->Refusal(shown);
	// The machine's report names its own file and line: an array of another file names its own.
	if (source == BINARY && binary)
		message += Gv_Format(" (binary file %s, value %zu)", binary->Path().c_str(), next_value);
	else if (text && text != &state.machine->Reader())
		message += Gv_Format(" (file %s, line %ld)", text->Name().c_str(), text->lines);
	state.Raise(30, message, MODULE_NAME);
}

template <class T>
void ARRAY_CONTROL::Check_Field(FSM_STATE &state, int column, const FORTRAN_FORMAT::NODE &node, int scale,
                                int blank_zero, T value)
{
	constexpr bool whole = std::is_same_v<T, int>;
	std::string written;
	// A difference is noted with the machine and the value kept; only the range check can refuse
	// it. Integers are compared with no implied decimals.
	if (!Field_Read_As_Written(text->Text(), text->Length(), column, node.width, whole ? 0 : node.digits, scale,
	                           blank_zero, static_cast<double>(value), whole, &written))
		state.machine->Note_Field(state, *text, column, node.width, Trimmed(FMTIN), static_cast<double>(value), whole,
		                          written);
}

void ARRAY_CONTROL::Need_Record(FSM_STATE &state)
{
	// A record still being read is kept, so this can be called before each field and reads a line
	// only when none is pending.
	if (!text->Pending() && !text->Read_Record(0))
		Raise_EOF(state);
}

// Finds the next field of the format and the characters it covers. `field` points into the record
// or into `pad`, so it must be used before the next record or field is read. `column` is where the
// field starts, for the checks that follow.
const FORTRAN_FORMAT::NODE *ARRAY_CONTROL::Next_Field(FSM_STATE &state, const char *&field, int &column)
{
	int records = 0;
	const FORTRAN_FORMAT::NODE *node = walk.Next(records);
	// The format may end several records before this field. Each must exist in the file, even when
	// nothing is read from it, so it is fetched before it is dropped.
	for (int i = 0; i < records; ++i)
	{
		Need_Record(state);
		text->Drop();
	}
	Need_Record(state);
	const int length = text->Length();
	const int width = node->width;
	if (walk.column + width <= length)
		field = text->Text() + walk.column;
	else
	{
		// Past the end of a short record the field reads as blanks.
		pad.assign(static_cast<size_t>(width), ' ');
		// With a width of 10 at column 20 of a 24-character record, 4 characters are copied and 6
		// blanks remain.
		if (walk.column < length)
			pad.replace(0, static_cast<size_t>(length - walk.column), text->Text() + walk.column,
			            static_cast<size_t>(length - walk.column));
		field = pad.data();
	}
	column = walk.column;
	walk.column += width;
	return node;
}

namespace {

int Convert_Token(const char *token, int length, int &value)
{
	return Fortran_Integer(token, length, FIELD_STRICT, value);
}

int Convert_Token(const char *token, int length, double &value)
{
	return Fortran_Real(token, length, 0, 0, FIELD_STRICT, value);
}

int Convert_Field(const char *field, const FORTRAN_FORMAT::NODE &node, const FORMAT_WALK &walk, int &value)
{
	return Fortran_Integer(field, node.width, FIELD_STRICT, value, walk.blank_zero);
}

int Convert_Field(const char *field, const FORTRAN_FORMAT::NODE &node, const FORMAT_WALK &walk, double &value)
{
	// The format's decimals, the scale and the blank setting in force at this field all change the
	// value, so they are passed with the characters.
	return Fortran_Real(field, node.width, node.digits, walk.scale, FIELD_STRICT, value, walk.blank_zero);
}

// Integers are read with I or G editing, reals with F, E, D or G.
const char *Kind_Error(const FORTRAN_FORMAT::NODE &node, int)
{
	return node.code == 'F' ? "reals, not integers" : nullptr;
}

// The last parameter has no use but to choose the overload by the type being read. Codes other
// than the one refused are let through.
const char *Kind_Error(const FORTRAN_FORMAT::NODE &node, double)
{
	return node.code == 'I' ? "integers, not reals" : nullptr;
}

} // namespace

// Reads n reals in one go when the format is a single repeated descriptor, such as (10F8.0),
// without walking the format for each value. Answers 0 before reading anything when the source or
// format does not suit, so the caller can still read value by value.
int ARRAY_CONTROL::Read_Plain(FSM_STATE &state, int n, const std::function<double &(int)> &value)
{
	if (source != FORMATTED || !format_ok || format.Nodes().size() != 1)
		return 0;
	const FORTRAN_FORMAT::NODE &node = format.Nodes()[0];
	if (node.kind != FORTRAN_FORMAT::DATA || node.repeat < 1 || Kind_Error(node, 0.0))
		return 0;
	const int width = node.width;
	for (int i = 0; i < n;)
	{
		// The format again from its start: a new record.
		if (i > 0)
		{
			// The record just used is still pending, so this finishes it and the next Need_Record
			// fetches a new one.
			Need_Record(state);
			text->Drop();
		}
		Need_Record(state);
		const int length = text->Length();
		const char *record = text->Text();
		// A record gives at most `repeat` values: 25 values with (10F8.0) take records of 10, 10
		// and 5.
		for (int column = 0, last = std::min(n, i + node.repeat); i < last; ++i, column += width)
		{
			const char *field = record + column;
			if (column + width > length)
			{
				// Past the end of a short record the field reads as blanks.
				pad.assign(static_cast<size_t>(width), ' ');
				if (column < length)
					pad.replace(0, static_cast<size_t>(length - column), record + column,
					            static_cast<size_t>(length - column));
				field = pad.data();
			}
			double &read = value(i);
			if (!Fortran_Real(field, width, node.digits, 0, FIELD_STRICT, read, 0))
				Raise_Bad_Number(state, field, width);
			Check_Field(state, column, node, 0, 0, read);
			Check_Range(state, read, field, width);
		}
	}
	return 1;
}

template <class T> int ARRAY_CONTROL::Read_Whole(int rows, int columns, T *values_out)
{
	// Needs text and, for a formatted source, a format already parsed by Begin_Statement. A 0
	// sends the caller to the slower reading.
	if (!text || source == BINARY || (source == FORMATTED && !format_ok))
		return 0;
	// A value out of range is left to the reading value by value, which names its line.
	return Read_Array_Text(*text, source == FORMATTED ? &format : nullptr, rows, columns, values_out, range,
	                       Scales(CNSTNT) ? CNSTNT : 1.0, takes);
}

template int ARRAY_CONTROL::Read_Whole<int>(int, int, int *);
template int ARRAY_CONTROL::Read_Whole<double>(int, int, double *);

template <class T> void ARRAY_CONTROL::Next_Value(FSM_STATE &state, T &value)
{
	switch (source)
	{
	case BINARY:
		// Past the loaded values the variable is left unchanged.
		if (next_value < values.size())
		{
			// next_value moves on before the check, so the position in a range message counts from
			// 1.
			value = static_cast<T>(values[next_value++]);
			Check_Range(state, static_cast<double>(value), "", 0);
		}
		return;
	case LIST_DIRECTED:
	{
		const char *token = nullptr;
		int length = 0;
		LINE_READER::ITEM item = text->Next_Item(token, length);
		if (item == LINE_READER::ITEM_EOF)
			Raise_EOF(state);
		// An item that is neither a value nor the end of the file, such as a null item between two
		// commas, leaves the variable as it was, as FORTRAN list-directed input does.
		if (item == LINE_READER::ITEM_VALUE && !Convert_Token(token, length, value))
			Raise_Bad_Number(state, token, length);
		if (item == LINE_READER::ITEM_VALUE)
			Check_Range(state, static_cast<double>(value), token, length);
		return;
	}
	case FORMATTED:
	{
		const char *field = nullptr;
		int column = 0;
		const FORTRAN_FORMAT::NODE *node = Next_Field(state, field, column);
		// Checked before the conversion, because a field's characters might well convert although
		// the format is of the wrong type.
		if (const char *wrong = Kind_Error(*node, T()))
			state.Raise(26,
			            Gv_Format("The format %s reads %s", Trimmed(FMTIN).c_str(), wrong),
			            MODULE_NAME);
		if (!Convert_Field(field, *node, walk, value))
			Raise_Bad_Number(state, field, node->width);
		Check_Field(state, column, *node, walk.scale, walk.blank_zero, value);
		Check_Range(state, static_cast<double>(value), field, node->width);
		return;
	}
	}
}

void ARRAY_CONTROL::Next(FSM_STATE &state, int &value)
{
	Next_Value(state, value);
}

void ARRAY_CONTROL::Next(FSM_STATE &state, double &value)
{
	Next_Value(state, value);
}

// ---------------------------------------------------------------- states

void READ_ARRAY_CONTROL::Execute()
{
	// Negative counts are taken as 0, so the product cannot turn into a huge size.
	size_t n = static_cast<size_t>(std::max(*first_count, 0));
	if (second_count)
		n *= static_cast<size_t>(std::max(*second_count, 0));
	// The size goes in before Read, which consults it through Takes_Any when the array is a
	// constant.
	control->Set_Size(*first_count, second_count ? *second_count : 1);
	control->Read(*this, integer, one_dimensional, n);
}

void READ_VEC_DOUBLE::Execute()
{
	if (!vector || vector->empty())
		Raise(27, Gv_Format("READ_VEC_DOUBLE: _data == NULL"), MODULE_NAME);
	if (!index || *index < 0 || *index >= static_cast<int>(vector->size()))
		Raise(28, Gv_Format("READ_VEC_DOUBLE: _col == NULL"), MODULE_NAME);
	// The element must hold something other than zero before it is read into; a zero there stops
	// the import with code 29.
	if ((*vector)[static_cast<size_t>(*index)] == 0.0)
		Raise(29, Gv_Format("READ_VEC_DOUBLE: (*_data)[*_col] == NULL"), MODULE_NAME);
	READ_VEC<double>::Execute();
}

void INDEX_LOOP::Execute()
{
	// The count is read through its pointer at every pass, so it may be set after the loop is
	// built. With a count of 3 the body sees index 0, 1 and 2; the fourth pass leaves with the
	// index at 3. A count of 0 or less leaves at once, without a statement.
	const int n = *count_var;
	if (counter == 0 && control && n > 0)
		control->Begin_Statement(*this);
	*index = counter;
	if (counter >= n)
	{
		if (control && n > 0)
			control->End_Statement();
		machine->Reader().Drop();
		// Back to 0 so that an outer loop can enter this one again.
		counter = 0;
		next_state = exit_state;
		return;
	}
	next_state = body_state;
	++counter;
}

void INDEX_LOOP_LESS_ONE::Execute()
{
	if (!lowered)
	{
		// This changes the shared variable itself, so other states reading it see the lower count
		// too. The flag is not reset, which keeps a second entry from lowering it again.
		--*writable_count;
		lowered = 1;
	}
	INDEX_LOOP::Execute();
}

// ---------------------------------------------------------------- builders

namespace {

// Adds a state whose number must be the machine's next position.
void Add_Numbered(FSM *machine, FSM_STATE *state)
{
	// States name one another by number, so a state added out of place would send the machine to
	// the wrong one; the assertion stops that while the machine is being built.
	GV_ASSERT(state->number == machine->State_Count() + 1);
	machine->Add_State(state);
}

// The loop around a block, and the number its block starts at.
int Start_Block(FSM *machine, INDEX_LOOP *loop, int k)
{
	if (!loop)
		return k;
	// The loop takes the first number and its block the next; its exit is not known yet and is
	// filled in by End_Block.
	loop->number = k;
	loop->body_state = k + 1;
	Add_Numbered(machine, loop);
	return k + 1;
}

// The control record's states: the record, three places for its fields, its end.
void Add_Control_States(FSM *machine, int m, ARRAY_CONTROL *control, int integer, const int *columns,
                        const int *rows)
{
	Add_Numbered(machine, new READ_ARRAY_CONTROL(m, m + 1, control, integer, 0, columns, rows));
	// This and the next two states read nothing, since Read has already taken the whole record;
	// they hold their numbers so that the block keeps its layout.
	Add_Numbered(machine, new FSM_STATE(m + 1, m + 2)); // the constant
	Add_Numbered(machine, new FSM_STATE(m + 2, m + 3)); // the format
	Add_Numbered(machine, new FSM_STATE(m + 3, m + 4)); // the print code
	Add_Numbered(machine, new SKIP_LINE(m + 4, m + 5));
}

// States m to m+10 of an array block: the control record, the matrix, the values row by
// row when the record says they follow, and the scaling.
template <class T>
void Add_Array_Body(FSM *machine, int m, ARRAY_CONTROL *control, std::unique_ptr<MATRIX<T>> *matrix, const int *columns,
                    const int *rows, int *row_index, int *column_index, int width, const T *multiplier)
{
	Add_Control_States(machine, m, control, std::is_same_v<T, int>, columns, rows);
	Add_Numbered(machine, new ALLOC_MAT<T>(m + 5, m + 6, matrix, columns, rows));
	// A constant array has no values to read and goes straight to m + 10.
	Add_Numbered(machine, new BRANCH_EQ(m + 6, m + 7, m + 10, &control->constant, 1));
	INDEX_LOOP *row_loop = new INDEX_LOOP(m + 7, m + 10, m + 8, m + 10, rows, row_index);
	Add_Numbered(machine, row_loop);
	// The column loop and its value read, m + 8 and m + 9, run as one step a row.
	READ_MAT<T> *values = new READ_MAT<T>(m + 9, m + 8, width, column_index, row_index, matrix, control);
	Add_Numbered(machine, new READ_MAT_ROW<T>(m + 8, m + 7, values, columns, column_index, row_loop));
	Add_Numbered(machine, values);
	Add_Numbered(machine, new MUL_MAT<T>(m + 10, m + 11, matrix, multiplier, control));
}

// The loop leaves to the state after the block.
void End_Block(INDEX_LOOP *loop, int next_free)
{
	if (loop)
		loop->exit_state = loop->next_state = next_free;
}

void Add_Hook(FSM *machine, FSM_STATE *hook, int number, int next)
{
	// Without a hook an empty state takes its number, so the block has the same length either way.
	if (!hook)
		hook = new FSM_STATE(number, next);
	hook->number = number;
	hook->next_state = next;
	Add_Numbered(machine, hook);
}

} // namespace

void Add_Int_Array_States(FSM *machine, INDEX_LOOP *loop, int &next_free, ARRAY_CONTROL *control,
                          INT_MATRIX_VAR *matrix, const int *columns, const int *rows, int *row_index,
                          int *column_index, FSM_STATE *hook)
{
	// With a loop and next_free 5, the loop is state 5, the body 6 to 16, the hook 17 and the
	// freeing state 18, which returns to 5; next_free becomes 19.
	const int k = next_free;
	const int m = Start_Block(machine, loop, k);
	Add_Array_Body(machine, m, control, matrix, columns, rows, row_index, column_index, 2, &control->ICONST);
	Add_Hook(machine, hook, m + 11, m + 12);
	Add_Numbered(machine, new FREE_MAT_INT(m + 12, loop ? k : m + 13, matrix));
	next_free = m + 13;
	End_Block(loop, next_free);
}

void Add_Real_Array_States(FSM *machine, INDEX_LOOP *loop, int &next_free, ARRAY_CONTROL *control,
                           REAL_MATRIX_VAR *matrix, const int *columns, const int *rows, int *row_index,
                           int *column_index, int free_flag, FSM_STATE *hook)
{
	const int k = next_free;
	const int m = Start_Block(machine, loop, k);
	Add_Array_Body(machine, m, control, matrix, columns, rows, row_index, column_index, 0, &control->CNSTNT);
	if (free_flag == 1)
	{
		Add_Hook(machine, hook, m + 11, m + 12);
		Add_Numbered(machine, new FREE_MAT_DOUBLE(m + 12, loop ? k : m + 13, matrix));
		next_free = m + 13;
	}
	else
	{
		// The matrix is kept for later use, so there is no freeing state and the hook itself
		// returns to the loop. Without a loop, starting at 5, the hook is 16 and next_free 17.
		Add_Hook(machine, hook, m + 11, loop ? k : m + 12);
		next_free = m + 12;
	}
	End_Block(loop, next_free);
}

// ---------------------------------------------------------------- the machine's array files

// Declared with the machine (fsm.h); defined here beside the array files it owns.

void FSM::ARRAY_FILES_DELETER::operator()(ARRAY_FILES *files) const
{
	delete files;
}

ARRAY_FILES &FSM::Array_Files()
{
	// Created on first use, with the package's path as the place to resolve names from.
	if (!array_files)
		array_files.reset(new ARRAY_FILES(path));
	return *array_files;
}
