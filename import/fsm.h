// The table-driven reader of the import's foreign files. A reader is a machine (FSM) whose
// states each read one field of the current line, branch, loop, allocate or store, and
// name the state to run next; a package reader derives from FSM, adds the states that
// describe its file in its constructor, and its caller runs it once and then takes the
// values the states stored, or the machine's error text.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class ARRAY_FILES;
struct VALUE_RANGE;

// Room for text that is read into it before it is looked at: growing it writes no zeros
// first (a reader of a small file must not pay for clearing a whole chunk).
template <class T> struct UNCLEARED_ALLOCATOR : std::allocator<T>
{
	template <class U> struct rebind
	{
		using other = UNCLEARED_ALLOCATOR<U>;
	};
	UNCLEARED_ALLOCATOR() = default;
	template <class U> UNCLEARED_ALLOCATOR(const UNCLEARED_ALLOCATOR<U> &) {}
	template <class U> void construct(U *place) { ::new (static_cast<void *>(place)) U; }
	template <class U, class... A> void construct(U *place, A &&...values)
	{
		::new (static_cast<void *>(place)) U(std::forward<A>(values)...);
	}
};

// The lines of one text file as the states read them. The current line stays "pending"
// until a state drops it; the states read fields from its current position onwards.
class LINE_READER
{
public:
	LINE_READER();
	~LINE_READER();
	LINE_READER(const LINE_READER &) = delete;
	LINE_READER &operator=(const LINE_READER &) = delete;

	// Reads from the file (closed here when `owns` is set); no line pending, not at the end.
	void Bind(FILE *file, const std::string &name, int owns = 0);
	// Opens a file of its own for reading; 0 when it cannot be opened.
	int Open(const std::string &path);
	// Reads lines until one of at least `minimum` characters; a line longer than 4095
	// characters comes in pieces of 4095. 0 at the end of the file.
	int Read_Line(int minimum);
	// The same for a whole record, however long: array data and control records, whose
	// values must not be cut.
	int Read_Record(int minimum);
	// Reads a line (minimum 1) when none is pending; answers the end-of-file flag.
	int At_EOF();

	int Pending() const { return pending; }
	void Drop();
	const char *Text() const { return line.c_str(); }
	int Length() const { return static_cast<int>(line.size()); }
	const std::string &Name() const { return name; }

	// List-directed input: the next value of the statement, reading further records as
	// needed. A null value (",,", "r*") and the values after a '/' leave their item as
	// it was; the statement ends when its record is dropped.
	enum ITEM
	{
		ITEM_VALUE,
		ITEM_NULL,
		ITEM_END,
		ITEM_EOF
	};
	ITEM Next_Item(const char *&token, int &length);

	// Read_Record cuts a longer line into records of this many characters.
	static constexpr size_t RECORD_LIMIT = size_t(1) << 26;

	// The text ahead of the reader, in memory, for an array read whole: at least `bytes` of
	// it from the reader's place on, fewer when the file ends first (`ended` is then set).
	// No record may be pending. Valid until the reader reads again.
	const char *Look_Ahead(size_t bytes, size_t &length, int &ended);
	// Reads the next `records` records, which the first `bytes` of the text ahead hold
	// (their line ends included), as Read_Record and Drop each would.
	void Pass(size_t bytes, long records);
	// Starts reading that many more bytes of the file into memory on a thread of its own,
	// while the text ahead is worked on; the reader takes them in when it next needs text.
	// Answers the text ahead, which may have moved.
	const char *Read_Ahead(size_t bytes);

	int position = 0; // column of the next field while a line is pending
	int eof = 0;
	long lines = 0; // read attempts, the one that met the end included

private:
	int Read(size_t limit, int minimum);
	int Get(size_t limit);
	int Fill();
	// Joins the reading ahead; its bytes join the chunk.
	void Finish_Ahead();
	// Room in the chunk for that many more bytes after its text.
	void Make_Room(size_t bytes);

	FILE *file = nullptr;
	int owns = 0;
	std::string name;
	std::vector<char, UNCLEARED_ALLOCATOR<char>> chunk;
	size_t chunk_pos = 0;
	size_t chunk_len = 0;
	std::thread ahead; // reading ahead into the chunk after its text
	size_t ahead_read = 0;
	std::string line;
	int pending = 0;
	// list-directed state of the statement in progress
	int repeat_left = 0;
	int repeat_null = 0;
	std::string repeat_token;
	int after_value = 0;
	int slash = 0;
};

// One item of list-directed input in text[position, n) of a record, as the engines split
// them: blanks, tabs and carriage returns separate; a comma after a value separates and a
// comma with no value before it is a null; '/' ends the statement; "r*value" is the value r
// times and "r*" r nulls. after_value carries over from record to record of a statement.
enum LIST_ITEM
{
	LIST_VALUE,
	LIST_NULL,
	LIST_SLASH,
	LIST_NONE // the record holds no more
};
// The token of a value and its repeat count (1, or r of "r*"; starred marks that form).
LIST_ITEM Scan_List_Item(const char *text, int n, int &position, int &after_value, const char *&token, int &length,
                         int &repeat, int &starred);

// What the file ends before, in words: "a number" for "INT" and "DOUBLE", "a line" for
// "STRING", else as given.
const char *End_Of_File_Item(const char *what);

// The line reader the states of the running machine share (the machine binds its own).
void Set_Line_Source(LINE_READER *reader);
LINE_READER *Line_Source();
int Read_Line(int minimum);
int At_EOF();

class FSM_STATE;

class FSM
{
public:
	// Opens the file for reading; a file that cannot be opened raises GV_EXCEPTION 20
	// with "Error opening MODFLOW import file [%s]: %s".
	explicit FSM(const char *path);
	virtual ~FSM();
	FSM(const FSM &) = delete;
	FSM &operator=(const FSM &) = delete;

	// Takes the state over; its position in the list (from 1) is what next_state names.
	void Add_State(FSM_STATE *state);
	// Runs the states from the first: 1 when a state ends the run, 0 when one failed, its
	// text then being the error text.
	virtual int Run();

	const char *Get_Error_Message() const { return error_text.c_str(); }
	// The failure as the user reads it: the file, the line, the array or record read there
	// (when the reader names it) and the message, "wet1.bcf, line 12, WETDRY of layer 1:
	// "1x55" is not a number".
	std::string Error_Report() const;
	// The line a failure is reported at when it is not the line last read (a check of
	// values read lines before); 0 for the line last read.
	long failure_line = 0;
	// The array or record a state of the machine reads, named as the data set's manual
	// names it ("IBOUND of layer 2"); "" where the reader names none.
	virtual std::string Item(int state_number) const
	{
		(void)state_number;
		return "";
	}
	// The range the value a state of the machine reads is taken in, as the program's windows
	// take it (core/valrange.h): a value outside it fails the run with the file, the line and
	// the item. Null where any number is taken.
	virtual const VALUE_RANGE *Range(int state_number) const
	{
		(void)state_number;
		return nullptr;
	}
	// Whether the value at (column, row) of the array a state reads is one the import takes,
	// and so is checked against the range: a starting head of an inactive cell is not.
	virtual bool Takes(int state_number, int column, int row) const
	{
		(void)state_number;
		(void)column;
		(void)row;
		return true;
	}
	const char *Set_Error_Message(const std::string &text)
	{
		error_text = text;
		return error_text.c_str();
	}
	int State_Count() const { return static_cast<int>(states.size()); }
	FSM_STATE *State(int position) const { return states.at(position - 1).get(); }
	LINE_READER &Reader() { return reader; }
	const std::string &Path() const { return path; }

	// MODFLOW-96's FREE option: the scalar records are read list-directed.
	void Set_Free_Format(int on) { free_format = on; }
	int Free_Format() const { return free_format; }
	// The other files an array control record may name (created on first use).
	ARRAY_FILES &Array_Files();

	// A fixed field that the engine reads otherwise than its text is written
	// (Field_Read_As_Written): the value read is the engine's, and it is noted, once an
	// array or record with its first such field. `text` holds the field's record, which
	// starts at `column`; `format` is the edit it is read under ("(8F8.2)").
	void Note_Field(FSM_STATE &state, const LINE_READER &text, int column, int width, const std::string &format,
	                double value, bool integer, const std::string &written);
	// Forgets the notes of a line of the machine's own file, which is read again otherwise.
	void Forget_Field_Notes(long line);
	// The notes, a line each, in the order met: "model.bas, line 12, the starting heads
	// (STRT) of layer 1: MODFLOW reads the field "52 51 51" at column 1 ...", "...: MODFLOW
	// reads the blank field at column 7 under (10I3) as 0 ...", with the count of the further
	// such fields of the array or record (and where the first of them lie, for blanks).
	std::vector<std::string> Field_Notes() const;

protected:
	std::string path;
	LINE_READER reader;
	std::string error_text;
	long error_line = 0;
	std::string error_item;
	std::vector<std::unique_ptr<FSM_STATE>> states;
	int free_format = 0;
	struct FIELD_NOTE
	{
		std::string file;   // its name, without the folder
		long line;          // from 1
		std::string item;   // the array or record, as Item names it
		std::string format; // the edit
		int column;         // from 1
		std::string field;  // as written
		std::string read;   // the engine's value
		std::string written;
		int kind = 0; // FIELD_KIND
		int more = 0; // further such fields of the same array or record
		std::vector<std::pair<long, int>> next; // the first of them: line, column from 1
	};
	// What a field noted holds: numbers other than the engine reads, nothing at all (the
	// engine reads 0), or text with blanks inside, which the engine skips.
	enum FIELD_KIND
	{
		OTHER_NUMBERS,
		BLANK_FIELD,
		BLANK_INSIDE
	};
	std::vector<FIELD_NOTE> field_notes;
	// Made and freed beside the array files (fsm_mat.cpp), which this file need not know.
	struct ARRAY_FILES_DELETER
	{
		void operator()(ARRAY_FILES *files) const;
	};
	std::unique_ptr<ARRAY_FILES, ARRAY_FILES_DELETER> array_files;
};

class FSM_STATE
{
public:
	FSM_STATE(int number_, int next_state_) : number(number_), next_state(next_state_) {}
	virtual ~FSM_STATE() {}
	// The plain state does nothing and goes on to next_state.
	virtual void Execute() {}

	void Set_Message(const std::string &text) { _message = text; }
	const char *Get_Message() const { return _message.c_str(); }
	// Sets the message and raises GV_EXCEPTION with it.
	[[noreturn]] void Raise(int exception_number, const std::string &text, const char *module = "fsm");
	// "The file ends where <what> is expected" (End_Of_File_Item) with its exception number.
	[[noreturn]] void Raise_EOF(int exception_number, const char *what);

	FSM *machine = nullptr;
	std::string _message;
	int number;
	int next_state;
};

// The reads of READ_INT and READ_DOUBLE for any state of a machine: a fixed field of the
// current line, or the next list-directed item when the machine reads free format. A field
// or item that is not a number, all of it (blanks aside), fails the run with its file and
// line, as the engine would refuse it.
void Read_Int_Field(FSM_STATE &state, int width, int &target);
void Read_Double_Field(FSM_STATE &state, int width, double &target);

// The reads of one line of a list package (a header, a flag line, a record), as the
// engines read such a line whole: a fixed field, or under free format the next word of
// the same line. A line that has no more gives 0; no further line is read for it.
void Read_Record_Int(FSM_STATE &state, int width, int &target);
void Read_Record_Double(FSM_STATE &state, int width, double &target);
// The count that leads a line of a list package: its first ten columns, or under free
// format its first word. A count that is not a whole number fails the state's run.
int Line_Count(FSM_STATE &state, const LINE_READER &line, int free_format);

// Fails the run with its text (exception 30): a setting the reader does not support.
class ERROR_STATE : public FSM_STATE
{
public:
	ERROR_STATE(int number_, int next_state_, const char *message);
	void Execute() override;
};

class BRANCH_EOF : public FSM_STATE
{
public:
	BRANCH_EOF(int number_, int next_state_, int eof_state_)
		: FSM_STATE(number_, next_state_), eof_state(eof_state_), not_eof_state(next_state_)
	{
	}
	void Execute() override;
	int eof_state;
	int not_eof_state;
};

// Names a place in the state table; does nothing.
class DEBUG_STATE : public FSM_STATE
{
public:
	DEBUG_STATE(int number_, int next_state_, const char *label_);
	std::string label;
};

// Base of counted loops: the derived kind decides where the count comes from.
class REPEAT_COUNT : public FSM_STATE
{
public:
	REPEAT_COUNT(int number_, int next_state_, int body_, int exit_)
		: FSM_STATE(number_, exit_), count(0), exit_state(exit_), body_state(body_)
	{
		(void)next_state_;
	}
	int count;
	int exit_state;
	int body_state;
};

// Fixed-width fields of the current line (list-directed items when the machine reads
// free format). An exhausted line gives 0 and reads no further line.
class READ_INT : public FSM_STATE
{
public:
	READ_INT(int number_, int next_state_, int *target_, int width_)
		: FSM_STATE(number_, next_state_), target(target_), width(width_)
	{
	}
	void Execute() override;
	int *target;
	int width;
};

// The fields of one record line (Read_Record_Int, Read_Record_Double).
class READ_RECORD_INT : public READ_INT
{
public:
	using READ_INT::READ_INT;
	void Execute() override;
};

class READ_DOUBLE : public FSM_STATE
{
public:
	READ_DOUBLE(int number_, int next_state_, double *target_, int width_);
	void Execute() override;
	double *target;
	int width;
};

class READ_RECORD_DOUBLE : public READ_DOUBLE
{
public:
	using READ_DOUBLE::READ_DOUBLE;
	void Execute() override;
};

// Blank-separated fields of one line (the space character separates), each a decimal
// number all of it (an integer for READ_PAS_INT); any other word fails the run with its
// file and line.
class READ_PAS_INT : public FSM_STATE
{
public:
	READ_PAS_INT(int number_, int next_state_, int *target_) : FSM_STATE(number_, next_state_), target(target_) {}
	void Execute() override;
	int *target;
};

class READ_PAS_DOUBLE : public FSM_STATE
{
public:
	READ_PAS_DOUBLE(int number_, int next_state_, double *target_);
	void Execute() override;
	double *target;
};

class READ_STRING : public FSM_STATE
{
public:
	READ_STRING(int number_, int next_state_, std::string *target_, int maximum_, int minimum_)
		: FSM_STATE(number_, next_state_), target(target_), maximum(maximum_), minimum(minimum_)
	{
	}
	void Execute() override;
	std::string *target;
	int maximum;
	int minimum;
};

class SKIP_LINE : public FSM_STATE
{
public:
	using FSM_STATE::FSM_STATE;
	void Execute() override;
};

// Conditional branches: to the true state when the variable compares so with the value.
class BRANCH_COMPARE : public FSM_STATE
{
public:
	BRANCH_COMPARE(int number_, int next_state_, int true_state_, const int *variable_, int value_)
		: FSM_STATE(number_, next_state_), value(value_), false_state(next_state_), variable(variable_),
		  true_state(true_state_)
	{
	}
	void Execute() override;
	virtual bool Holds(int x) const = 0;
	int value;
	int false_state;
	const int *variable;
	int true_state;
};

class BRANCH_EQ : public BRANCH_COMPARE
{
public:
	using BRANCH_COMPARE::BRANCH_COMPARE;
	bool Holds(int x) const override { return x == value; }
};

class BRANCH_NE : public BRANCH_COMPARE
{
public:
	using BRANCH_COMPARE::BRANCH_COMPARE;
	bool Holds(int x) const override { return x != value; }
};

class BRANCH_LE : public BRANCH_COMPARE
{
public:
	using BRANCH_COMPARE::BRANCH_COMPARE;
	bool Holds(int x) const override { return x <= value; }
};

class BRANCH_LT : public BRANCH_COMPARE
{
public:
	using BRANCH_COMPARE::BRANCH_COMPARE;
	bool Holds(int x) const override { return x < value; }
};

class SET_ZERO : public FSM_STATE
{
public:
	SET_ZERO(int number_, int next_state_, int *variable_) : FSM_STATE(number_, next_state_), variable(variable_) {}
	void Execute() override { *variable = 0; }
	int *variable;
};
