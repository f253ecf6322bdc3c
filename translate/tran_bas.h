// The base of every engine-input writer: the output file, integers and the compact real
// form the engines' formatted input reads, and the MODFLOW array blocks with their
// control records.
#pragma once

#include "core/filelane.h"
#include "core/ordered.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CELL;
class MODEL_DOMAIN;
class TIME_INTERVAL;

// The life of a writer: created with its data, Open, Translate, Close, deleted. Open,
// Translate and Close answer 1, or 0 with the reason in Error_Text; the caller stops the
// translation on 0.
//
// The text goes to the file through a file lane (core/filelane.h): Translate gathers the
// data on the caller's thread, while the number text of big arrays is made on the lane's
// helper threads and written in order on its writer thread. Close waits for the file.
class PACKAGE_TRANSLATOR
{
public:
	PACKAGE_TRANSLATOR() : exceptions(std::uncaught_exceptions()) {}
	virtual int Translate() = 0;
	// A file still open is closed and written as it stands (its failure is not reported:
	// call Close), unless an exception ends the writer: the file then stays as it was.
	virtual ~PACKAGE_TRANSLATOR();
	PACKAGE_TRANSLATOR(const PACKAGE_TRANSLATOR &) = delete;
	PACKAGE_TRANSLATOR &operator=(const PACKAGE_TRANSLATOR &) = delete;

	// The file is written under the path as given: the name files list the project's
	// files as the project spells them, and Linux file names keep their case.
	void Set_File_Name(const std::string &path) { file_name = path; }
	const std::string &File_Name() const { return file_name; }

	// Opens the file, created when missing (its old text is replaced when its turn in the
	// lane comes); 0 when it cannot be opened.
	int Open();
	// Waits until the file is written; 0 when it could not be written whole.
	int Close();
	// The writers of one translation share a lane, which writes their files one after
	// another in the order they are opened (before Open).
	void Share_Lane(std::shared_ptr<FILE_LANE> shared) { lane = std::move(shared); }
	// Hands the rest of the text to the lane without waiting; the owner of the shared lane
	// waits for the file (Lane_File).
	void Close_Later();
	// The text is not whole (the writer gave up): the file stays as it was, and the lane
	// writes none of the files after it.
	void Abandon();
	// The file in the lane while it is open or handed over; null before Open.
	const LANE_FILE *Lane_File() const { return lane_file; }
	const std::string &Error_Text() const { return error_text; }

	void New_Line();
	// The value right-aligned in width characters.
	void Write_Int(int value, int width);
	// The value right-aligned in exactly width characters in the shortest exponent form.
	void Write_Real(int width, double value, int decimals);
	// A two-dimensional real array, array[column][row], with its control record; a uniform
	// array is its control record alone, unless its constant needs more digits than the
	// record's ten columns hold. Rows are written from the last index to row 0. Each value is
	// written as Put_Array_Field writes it; `width` and `per_line` are those of a field that
	// holds every value whole, and are widened (Widen_Field) where one does not.
	void Write_Matrix(double **array, int per_line, const char *format, int width, int decimals, const char *label,
	                  int columns, int rows, int unit, int print_code);
	// The same of an array held [column][row] in one block of columns * rows numbers,
	// which the writer keeps until its text is made (no copy is taken; its numbers are
	// changed).
	void Write_Matrix(std::shared_ptr<LANE_NUMBERS> block, int per_line, const char *format, int width,
	                  int decimals, const char *label, int columns, int rows, int unit, int print_code);
	// A block for that: recycled from the arrays written before, its numbers not set.
	std::shared_ptr<LANE_NUMBERS> Array_Block(size_t count);
	// A one-dimensional real array, always value by value, in a field chosen as Write_Matrix's.
	void Write_Vector(double *values, int per_line, const char *format, int width, int decimals, const char *label,
	                  int count, int unit, int print_code);

	// Write_Real's text: "%<width>.<decimals>e" with the trailing zeros of the mantissa, the
	// exponent's plus sign and leading zeros taken away; fewer decimals while it does not
	// fit. A blank always leads.
	static std::string Real_Text(int width, double value, int decimals);
	// The same text put at `field`, which has room for 128 characters, all of which may be
	// used; its length.
	static int Real_Field(char *field, int width, double value, int decimals);
	// Real_Text when its text reads back as the value, else the most digits the width holds.
	static std::string Exact_Real_Text(int width, double value, int decimals);

protected:
	// The array values of Write_Matrix in Put_Engine_Field's text where that holds them (the
	// writers of arrays that may hold an imported data set's values to the engine's
	// precision); else in Put_Compact_Field's.
	bool engine_exact = false;
	// Records the reason and answers 0, for `return Fail(...)`.
	int Fail(const std::string &text);
	// Fail with the reason a file that is not open has.
	int Not_Open();
	void Put(const std::string &text);
	void Put(const char *text);
	// "column C, row R, layer L" of a cell, in the engines' numbering.
	std::string Cell_Text(const CELL *cell) const;
	// The budget unit of a package: 54 when its budget terms are saved (always for the
	// MODPATH versions), -54 when printed only, 0 for neither.
	static int Budget_Unit(int modpath, int cell_by_cell);

private:
	// Room for that many more bytes of text gathered, handing what is gathered to the lane
	// when it has not the room.
	void Make_Room(size_t bytes);
	// Adds the characters to the text gathered.
	void Append(const char *text, size_t length);
	// Hands the text gathered so far to the lane.
	void Hand_Text();
	// The control record of a uniform array whose constant its ten columns hold; false (and
	// nothing written) for any other array.
	bool Uniform_Control(const double *const *array, int per_line, const char *format, int width, int decimals,
	                     const char *label, int columns, int rows, int print_code);
	// The engine numbers of the array (Array_Numbers) are in `numbers`: its control record in
	// the field they need, then its values.
	void Write_Numbers(std::shared_ptr<LANE_NUMBERS> numbers, int longest, int per_line, const char *format, int width,
	                   int decimals, const char *label, int columns, int rows, int unit, int print_code);
	// The text of a large array made in bands on the lane's helper threads.
	void Write_Bands(std::shared_ptr<LANE_NUMBERS> numbers, int per_line, int width, int columns, int rows);

	std::shared_ptr<FILE_LANE> lane;
	const int exceptions; // those under way when the writer was made
	const LANE_FILE *lane_file = nullptr; // the last file opened, for the lane's owner
	LANE_TEXT gathered;                    // text not yet handed to the lane

protected:
	LANE_FILE *output = nullptr; // the file being written; null when none is open
	std::string file_name;
	MODEL_DOMAIN *model = nullptr;
	int steady_state = 0;
	std::string error_text;
};

// A value as Put_Compact_Field writes it with as many decimals as the width holds (at
// least `decimals`, at most the eight a 4-byte real has, into which the engines read their
// input): the engine reads it as near to the value as its field allows, and a value of few
// digits keeps its short text. The length; the whole room at `field` (NUMBER_TEXT_ROOM)
// may be used.
int Put_Engine_Field(char *field, int width, double value, int decimals);
// A value in a field of fixed width that an engine reads into a 4-byte real (a list's, a
// record's): Put_Engine_Field's text where it holds the value (Engine_Text), else the value's
// own digits where the width holds them ("  4565.625"), else Gv_Field_Text's, the most digits
// it holds. A blank leads the text, as a reader that splits the record into words (MODPATH's)
// needs; with `whole_width`, for a field that every reader of its file reads by its columns,
// the text may fill the field ("-1028.8065"), so that a computed value keeps one digit more.
std::string Engine_Field_Text(int width, double value, int decimals, bool whole_width = false);

// The text of a value in an array of fields `width` wide as Write_Matrix writes it: the
// Engine_Number of Put_Engine_Field's text (engine_exact) or Put_Compact_Field's, right-aligned
// in the width, or in its own length when that is more; the length. The whole room at `field`
// (NUMBER_TEXT_ROOM) may be used.
int Put_Array_Field(char *field, int width, double value, int decimals, bool engine_exact);
// The field of an array whose longest number (its leading blank included) is `longest`
// characters, written in fields of `width`, `per_line` to a line, where every number fits: as
// wide as that number where it is wider, and then as many to a line as such a line held (one
// at least), so that no line grows.
void Widen_Field(int longest, int &width, int &per_line);
// The constant of an array's control record in its ten columns (a leading blank among them):
// `today`, the text the writer has for it, where that holds the value (Engine_Text), else the
// value's own digits where they fit; false where they do not, and the array is then to be
// written value by value.
bool Engine_Constant(double value, const std::string &today, std::string &constant);
// The values of a one-dimensional array written value by value, each the Engine_Text of
// `today`'s text of it, right-aligned in the field Widen_Field makes of `width` and
// `per_line`, which take its width and count to a line; a line end after every per_line-th
// value but the last.
std::string Engine_Vector_Text(const std::vector<double> &values, int &width, int &per_line,
                               const std::function<std::string(double)> &today);

// "(%i%s%i.%i)" with a leading blank when asked, padded with blanks to 20 characters: the
// FMTIN of an array control record.
std::string Array_Format(int per_line, const char *letter, int width, int decimals, int leading_blank);

// A schedule period covers a stress period when it starts at or before it and stops at or
// after it, compared exactly. A period whose stop is unset (-1.0) runs to the end of the
// model and covers every stress period from its start.
int Period_Covers(const TIME_INTERVAL &period, const TIME_INTERVAL &stress_period);

// Reads one line into the buffer and cuts it at its line end; the buffer is unchanged at
// the end of the file.
char *Get_Line(char *buffer, int size, FILE *file);
// The name cut at its last '.' (if any) with the extension, which carries its own dot.
std::string Replace_Extension(const std::string &name, const char *extension);

// f(c, r) for every place of a layer, its columns shared out on several threads: for work
// in which each place's value is its own.
template <class F> void Each_Cell(int columns, int rows, F f)
{
	const int pieces = std::min(columns, 32);
	const int each = pieces > 0 ? (columns + pieces - 1) / pieces : 0;
	For_Each_Piece(pieces, Text_Threads(), [&](int piece) {
		for (int c = piece * each; c < std::min(columns, (piece + 1) * each); ++c)
			for (int r = 0; r < rows; ++r)
				f(c, r);
	});
}

// 1 when every element equals element [0][0] exactly (also for empty arrays).
int Is_Uniform_Matrix(const double *const *array, int outer, int inner);
int Is_Uniform_Vector(const double *values, int count);

// The records of a property list by zone number (entry n is zone n; entry 0 is empty), each
// null when it is not of the kind asked for. The list's cursor ends past its end.
template <class T, class LIST> std::vector<T *> Zone_Table(LIST *list)
{
	std::vector<T *> table(1, nullptr);
	if (list)
		for (auto *item = list->First(); item; item = list->Next())
			table.push_back(dynamic_cast<T *>(item));
	return table;
}
template <class T> T *Zone_Record(const std::vector<T *> &table, int zone)
{
	return zone > 0 && zone < static_cast<int>(table.size()) ? table[static_cast<size_t>(zone)] : nullptr;
}
