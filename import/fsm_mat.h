// Arrays of the MODFLOW package files: the array control record in every form the
// engines read (fixed columns, CONSTANT, INTERNAL, EXTERNAL, OPEN/CLOSE), the values under
// a FORTRAN format, list-directed "(FREE)" or binary, the states that allocate, read,
// scale and free matrices and vectors, the counted loop, and the builders that append the
// whole block of one array to a machine.
#pragma once

#include "core/bulkarr.h"
#include "core/gvassert.h"
#include "core/hugemem.h"
#include "core/valrange.h"
#include "import/fortfmt.h"
#include "import/fsm.h"
#include "import/namefile.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// Sets every value, on several threads when they are many.
template <class T> void Fill_Values(T *values, size_t count, T value);

// The room of a matrix's values, not zeroed: a large one is a huge block (hugemem.h), so
// that its memory is neither faulted in four kilobytes at a time nor missed in the address
// cache row by row (a row's values lie a column apart), and one of a huge block is kept for
// the next matrix, which a reader asks for array after array. At most half the room of a
// huge block is left unused.
struct MATRIX_BLOCKS
{
	static bool Huge(size_t bytes) { return bytes >= HUGE_BLOCK / 2; }
	static void *Take(size_t bytes) { return Huge_Block_Alloc(bytes, false); }
	static void Give(void *block, size_t bytes)
	{
		if (bytes <= HUGE_BLOCK)
			Huge_Block_Return(block);
		else
			Huge_Block_Free(block);
	}
};
template <class T> using MATRIX_ROOM = HUGE_ROOM<T, MATRIX_BLOCKS>;

// A table of values [column][row] in one block; allocation fills it with `fill`, on several
// threads, so that its memory is first touched there (the storage is not zeroed first).
template <class T> class MATRIX
{
public:
	MATRIX(int columns_, int rows_, T fill)
		: columns(columns_), rows(rows_), data(static_cast<size_t>(columns_) * static_cast<size_t>(rows_))
	{
		Fill_Values(data.data(), data.size(), fill);
	}
	T *operator[](int column) { return data.data() + static_cast<size_t>(column) * static_cast<size_t>(rows); }
	const T *operator[](int column) const
	{
		return data.data() + static_cast<size_t>(column) * static_cast<size_t>(rows);
	}
	int Columns() const { return columns; }
	int Rows() const { return rows; }
	using VALUES = std::vector<T, MATRIX_ROOM<T>>;
	VALUES &Values() { return data; }
	const VALUES &Values() const { return data; }

private:
	int columns;
	int rows;
	VALUES data;
};

typedef MATRIX<double> REAL_MATRIX;
typedef MATRIX<int> INT_MATRIX;

// An engine's binary array file: per array a 44-byte header record (time step, stress
// period, two times, a 16-character text, columns, rows, layer) and a record of 4-byte
// values, each record with or without the 4-byte length markers that FORTRAN sequential
// unformatted files carry.
class BINARY_ARRAY_FILE
{
public:
	~BINARY_ARRAY_FILE();
	int Open(const std::string &path);
	const std::string &Path() const { return path; }
	// The next array of `count` values (4-byte integers or reals) into values; 0 with the
	// reason when the file ends first or its records do not fit.
	int Read_Array(size_t count, int integer, std::vector<double> &values, std::string &error);

private:
	int Read_Bytes(void *into, size_t n);
	int Skip(long n);
	FILE *file = nullptr;
	std::string path;
	int markers = -1; // unknown until the first record
};

// The files a machine's arrays come from besides its own: the units of the name file,
// opened when an array first names them and read on from there, as the engine's units are.
class ARRAY_FILES
{
public:
	explicit ARRAY_FILES(const std::string &package_path);
	~ARRAY_FILES();

	// The data set's units and the unit the package file itself is on (0: not known).
	void Set_Name_File(const NAME_FILE &names_) { names = names_; }
	const NAME_FILE &Names() const { return names; }
	void Set_Own_Unit(int unit) { own_unit = unit; }
	int Own_Unit() const { return own_unit; }
	// Where OPEN/CLOSE names are found: the name file's folder, else the package's.
	std::string Folder() const;

	LINE_READER *Text_Unit(int unit, std::string &error);
	BINARY_ARRAY_FILE *Binary_Unit(int unit, std::string &error);

private:
	std::string package_path;
	NAME_FILE names;
	int own_unit = 0;
	std::map<int, std::unique_ptr<LINE_READER>> texts;
	std::map<int, std::unique_ptr<BINARY_ARRAY_FILE>> binaries;
};

// One array control record and the reading of the array it introduces. The same record
// serves every array of a reader in turn.
class ARRAY_CONTROL
{
public:
	ARRAY_CONTROL();
	~ARRAY_CONTROL();
	ARRAY_CONTROL(const ARRAY_CONTROL &) = delete;
	ARRAY_CONTROL &operator=(const ARRAY_CONTROL &) = delete;

	// Reads the record from the machine's file for an array of `count` values, as the
	// engine reads a two-dimensional array (U2DREL, U2DINT) or, with one_dimensional,
	// a one-dimensional one (U1DREL). `state` names the failures.
	void Read(FSM_STATE &state, int integer, int one_dimensional, size_t count);
	// Values of the machine's own file under a fixed format, or list-directed when the
	// machine reads free format (the layer types).
	void Set_Record_Format(FSM_STATE &state, const char *format);
	// Forgets the record.
	void Clear();

	// One READ statement: it starts on a new record and ends with the record of its last
	// value.
	void Begin_Statement(FSM_STATE &state);
	// The next value of the statement; a null list-directed item keeps `value`.
	void Next(FSM_STATE &state, int &value);
	void Next(FSM_STATE &state, double &value);
	void End_Statement();
	// The values of a statement begun under a format of one data descriptor (its fields
	// one after the other, a new record after each `repeat` of them) read as Next reads
	// them, into value(i) for i = 0 to n - 1, with Next's failures; 0, and nothing read,
	// for any other format or source.
	int Read_Plain(FSM_STATE &state, int n, const std::function<double &(int)> &value);
	// All `rows` statements of `columns` values of a text array at once (import/arrtext.h),
	// the first begun, into values[column * rows + row]; 0, and nothing read, where that
	// cannot be (the values may then have been written).
	template <class T> int Read_Whole(int rows, int columns, T *values);

	// Whether the array is scaled by a factor: always for a constant array, and for read
	// values unless the factor is 0 (the engines then keep the values as read).
	int Scales(double factor) const { return constant || factor != 0.0; }

	int LOCAT = 0;
	int ICONST = 0;
	double CNSTNT = 0.0;
	std::string FMTIN;
	int IPRN = 0;
	int constant = 1; // no values follow the record
	// The range the array's values are taken in, scaled (FSM::Range of the state that reads
	// the record): a value outside it fails the run where it is read. Null: any number.
	const VALUE_RANGE *range = nullptr;
	// Whether the value at (column, row) is one the import takes (FSM::Takes of that state);
	// the place of the value being read, when its reader tells it (Read_At).
	std::function<bool(int, int)> takes;
	void Read_At(const int *column, const int *row)
	{
		place_column = column;
		place_row = row;
	}
	// The array's columns and rows (a vector: its count of columns, one row), told before its
	// record is read.
	void Set_Size(int columns, int rows)
	{
		size_columns = columns;
		size_rows = rows;
	}

private:
	enum SOURCE
	{
		FORMATTED,
		LIST_DIRECTED,
		BINARY
	};
	LINE_READER *Text_Source(FSM_STATE &state, int unit, int named, int external);
	void Need_Record(FSM_STATE &state);
	[[noreturn]] void Raise_EOF(FSM_STATE &state);
	[[noreturn]] void Raise_Bad_Number(FSM_STATE &state, const char *token, int length);
	// A value read, scaled as the array is, in the array's range; `token` is its text.
	void Check_Range(FSM_STATE &state, double value, const char *token, int length);
	const FORTRAN_FORMAT::NODE *Next_Field(FSM_STATE &state, const char *&field, int &column);
	// Notes a field at `column` of the current record that the engine reads as `value`
	// otherwise than its text is written.
	template <class T>
	void Check_Field(FSM_STATE &state, int column, const FORTRAN_FORMAT::NODE &node, int scale, int blank_zero,
	                 T value);
	template <class T> void Next_Value(FSM_STATE &state, T &value);

	// Whether any value of the array is one the import takes.
	bool Takes_Any() const;
	const int *place_column = nullptr;
	const int *place_row = nullptr;
	int size_columns = 0, size_rows = 0;
	SOURCE source = FORMATTED;
	int integer = 0;
	size_t count = 0;
	LINE_READER *text = nullptr;
	std::unique_ptr<LINE_READER> own_text; // OPEN/CLOSE
	BINARY_ARRAY_FILE *binary = nullptr;
	std::unique_ptr<BINARY_ARRAY_FILE> own_binary;
	FORTRAN_FORMAT format;
	int format_ok = 0;
	FORMAT_WALK walk;
	std::string pad; // a field that runs past the end of its record
	std::vector<double> values; // a binary array, read whole
	size_t next_value = 0;
	int loaded = 0;
};

// ---------------------------------------------------------------- states

typedef std::unique_ptr<REAL_MATRIX> REAL_MATRIX_VAR;
typedef std::unique_ptr<INT_MATRIX> INT_MATRIX_VAR;

// Reads the control record of an array whose size the count variables give.
class READ_ARRAY_CONTROL : public FSM_STATE
{
public:
	READ_ARRAY_CONTROL(int number_, int next_state_, ARRAY_CONTROL *control_, int integer_, int one_dimensional_,
	                   const int *first_count_, const int *second_count_)
		: FSM_STATE(number_, next_state_), control(control_), integer(integer_), one_dimensional(one_dimensional_),
		  first_count(first_count_), second_count(second_count_)
	{
	}
	void Execute() override;
	ARRAY_CONTROL *control;
	int integer;
	int one_dimensional;
	const int *first_count;
	const int *second_count; // null for a vector
};

// Sets a record format for values of the machine's own file ("(40I2)"; list-directed
// when the machine reads free format).
class SET_RECORD_FORMAT : public FSM_STATE
{
public:
	SET_RECORD_FORMAT(int number_, int next_state_, ARRAY_CONTROL *control_, const char *format_)
		: FSM_STATE(number_, next_state_), control(control_), format(format_)
	{
	}
	void Execute() override { control->Set_Record_Format(*this, format.c_str()); }
	ARRAY_CONTROL *control;
	std::string format;
};

// The value reads of READ_INT and READ_DOUBLE by the type of the target, so that one
// state template serves integer and real arrays.
inline void Read_Field(FSM_STATE &state, int width, int &target)
{
	Read_Int_Field(state, width, target);
}
inline void Read_Field(FSM_STATE &state, int width, double &target)
{
	Read_Double_Field(state, width, target);
}

// Allocates a matrix of first-count by second-count elements, all 1.
template <class T> class ALLOC_MAT : public FSM_STATE
{
public:
	ALLOC_MAT(int number_, int next_state_, std::unique_ptr<MATRIX<T>> *matrix_, const int *first_, const int *second_)
		: FSM_STATE(number_, next_state_), matrix(matrix_), first(first_), second(second_)
	{
	}
	void Execute() override { matrix->reset(new MATRIX<T>(*first > 0 ? *first : 0, *second > 0 ? *second : 0, T(1))); }
	std::unique_ptr<MATRIX<T>> *matrix;
	const int *first;
	const int *second;
};
typedef ALLOC_MAT<double> ALLOC_MAT_DOUBLE;
typedef ALLOC_MAT<int> ALLOC_MAT_INT;

// Allocates a vector of count elements, all 1.
template <class T> class ALLOC_VEC : public FSM_STATE
{
public:
	ALLOC_VEC(int number_, int next_state_, std::vector<T> *vector_, const int *count_)
		: FSM_STATE(number_, next_state_), vector(vector_), count(count_)
	{
	}
	void Execute() override { vector->assign(static_cast<size_t>(*count > 0 ? *count : 0), T(1)); }
	std::vector<T> *vector;
	const int *count;
};
typedef ALLOC_VEC<double> ALLOC_VEC_DOUBLE;
typedef ALLOC_VEC<int> ALLOC_VEC_INT;

template <class T> class FREE_MAT : public FSM_STATE
{
public:
	FREE_MAT(int number_, int next_state_, std::unique_ptr<MATRIX<T>> *matrix_)
		: FSM_STATE(number_, next_state_), matrix(matrix_)
	{
	}
	void Execute() override { matrix->reset(); }
	std::unique_ptr<MATRIX<T>> *matrix;
};
typedef FREE_MAT<double> FREE_MAT_DOUBLE;
typedef FREE_MAT<int> FREE_MAT_INT;

// Frees a vector (it is then empty, which is how a vector that does not exist shows).
class FREE_VEC : public FSM_STATE
{
public:
	FREE_VEC(int number_, int next_state_, std::vector<double> *vector_)
		: FSM_STATE(number_, next_state_), vector(vector_)
	{
	}
	void Execute() override { std::vector<double>().swap(*vector); }
	std::vector<double> *vector;
};

class FREE_VEC_AND_CLEAR : public FREE_VEC
{
public:
	using FREE_VEC::FREE_VEC;
};

// Multiplies every element of a matrix or vector by the record's factor; with a control
// record given, read values are kept as they are when the factor is 0, as the engines do.
// A factor of 1 leaves every value as it is.
template <class VALUES, class T> void Scale_Values(VALUES &values, T factor, const ARRAY_CONTROL *control)
{
	if ((control && !control->Scales(static_cast<double>(factor))) || factor == T(1))
		return;
	for (T &v : values)
		v *= factor;
}

template <class T> class MUL_MAT : public FSM_STATE
{
public:
	MUL_MAT(int number_, int next_state_, std::unique_ptr<MATRIX<T>> *matrix_, const T *multiplier_,
	        const ARRAY_CONTROL *control_ = nullptr)
		: FSM_STATE(number_, next_state_), matrix(matrix_), multiplier(multiplier_), control(control_)
	{
	}
	void Execute() override
	{
		if (*matrix)
			Scale_Values((*matrix)->Values(), *multiplier, control);
	}
	std::unique_ptr<MATRIX<T>> *matrix;
	const T *multiplier;
	const ARRAY_CONTROL *control;
};
typedef MUL_MAT<double> MUL_MAT_DOUBLE;
typedef MUL_MAT<int> MUL_MAT_INT;

template <class T> class MUL_VEC : public FSM_STATE
{
public:
	MUL_VEC(int number_, int next_state_, std::vector<T> *vector_, const T *multiplier_,
	        const ARRAY_CONTROL *control_ = nullptr)
		: FSM_STATE(number_, next_state_), vector(vector_), multiplier(multiplier_), control(control_)
	{
	}
	void Execute() override { Scale_Values(*vector, *multiplier, control); }
	std::vector<T> *vector;
	const T *multiplier;
	const ARRAY_CONTROL *control;
};
typedef MUL_VEC<double> MUL_VEC_DOUBLE;
typedef MUL_VEC<int> MUL_VEC_INT;

// The counted loop: the index variable runs from 0 below the count; each run of the body
// is one READ statement of the control record when one is given.
class INDEX_LOOP : public REPEAT_COUNT
{
public:
	INDEX_LOOP(int number_, int next_state_, int body_, int exit_, const int *count_var_, int *index_,
	           ARRAY_CONTROL *control_ = nullptr)
		: REPEAT_COUNT(number_, next_state_, body_, exit_), count_var(count_var_), index(index_), control(control_)
	{
	}
	void Execute() override;
	const int *count_var;
	int *index;
	ARRAY_CONTROL *control;
	int counter = 0;
};

// One value into matrix[first index][second index]: through the control record's
// reading when one is given, else a fixed field of the default width of the current line.
template <class T> class READ_MAT : public FSM_STATE
{
public:
	READ_MAT(int number_, int next_state_, int width_, const int *first_, const int *second_,
	         std::unique_ptr<MATRIX<T>> *matrix_, ARRAY_CONTROL *control_)
		: FSM_STATE(number_, next_state_), width(width_), first(first_), second(second_), matrix(matrix_),
		  control(control_)
	{
	}
	void Execute() override
	{
		MATRIX<T> *m = matrix->get();
		GV_ASSERT(m && *first >= 0 && *first < m->Columns() && *second >= 0 && *second < m->Rows());
		T &cell = (*m)[*first][*second];
		if (control)
		{
			control->Read_At(first, second);
			control->Next(*this, cell);
		}
		else
			Read_Field(*this, width, cell);
	}
	int width;
	const int *first;
	const int *second;
	std::unique_ptr<MATRIX<T>> *matrix;
	ARRAY_CONTROL *control;
};
typedef READ_MAT<double> READ_MAT_DOUBLE;
typedef READ_MAT<int> READ_MAT_INT;

// A whole row of a matrix under a control record, as the column loop with READ_MAT in it
// reads it (one READ statement: begin, every column's value, end), in one step of the
// machine: arrays hold millions of values. Values are read as `values` (the READ_MAT of
// the block, which the machine no longer steps into) reads them, and its failures name it.
// The first row reads the whole array at once where it can, and the row loop then ends.
template <class T> class READ_MAT_ROW : public FSM_STATE
{
public:
	READ_MAT_ROW(int number_, int next_state_, READ_MAT<T> *values_, const int *columns_, int *column_index_,
	             INDEX_LOOP *rows_ = nullptr)
		: FSM_STATE(number_, next_state_), values(values_), columns(columns_), column_index(column_index_), rows(rows_)
	{
	}
	void Execute() override
	{
		const int n = *columns;
		ARRAY_CONTROL *control = values->control;
		control->Read_At(values->first, values->second);
		if (n > 0)
			control->Begin_Statement(*this);
		if (n > 0 && Read_Whole(n))
			return;
		try
		{
			// Plain fields of reals in one sweep, else value after value.
			auto value = [this](int c) -> T & {
				*column_index = c;
				MATRIX<T> *m = values->matrix->get();
				GV_ASSERT(m && *values->first >= 0 && *values->first < m->Columns() && *values->second >= 0 &&
				          *values->second < m->Rows());
				return (*m)[*values->first][*values->second];
			};
			bool plain = false;
			if constexpr (std::is_same_v<T, double>)
				plain = n > 0 && control->Read_Plain(*values, n, value);
			for (int c = 0; !plain && c < n; ++c)
			{
				*column_index = c;
				values->Execute();
			}
		}
		catch (...)
		{
			_message = values->_message; // the failure is the value read's
			throw;
		}
		*column_index = n > 0 ? n : 0;
		if (n > 0)
			control->End_Statement();
		machine->Reader().Drop();
	}
	READ_MAT<T> *values;
	const int *columns;
	int *column_index;
	INDEX_LOOP *rows; // the loop over the rows, which this state's row is the body of

private:
	bool Read_Whole(int n)
	{
		MATRIX<T> *m = values->matrix->get();
		if (!rows || rows->counter != 1 || !m || values->first != column_index || values->second != rows->index ||
		    m->Columns() != n || m->Rows() != *rows->count_var)
			return false;
		if (!values->control->Read_Whole(m->Rows(), n, m->Values().data()))
		{
			// As allocated, for the reading value by value (a null item keeps its value).
			std::fill(m->Values().begin(), m->Values().end(), T(1));
			return false;
		}
		*column_index = n;
		machine->Reader().Drop();
		rows->counter = m->Rows();
		return true;
	}
};

// One value into vector[index].
template <class T> class READ_VEC : public FSM_STATE
{
public:
	READ_VEC(int number_, int next_state_, int width_, const int *index_, std::vector<T> *vector_,
	         ARRAY_CONTROL *control_)
		: FSM_STATE(number_, next_state_), width(width_), index(index_), vector(vector_), control(control_)
	{
	}
	void Execute() override
	{
		GV_ASSERT(vector && index && *index >= 0 && *index < static_cast<int>(vector->size()));
		T &element = (*vector)[static_cast<size_t>(*index)];
		if (control)
			control->Next(*this, element);
		else
			Read_Field(*this, width, element);
	}
	int width;
	const int *index;
	std::vector<T> *vector;
	ARRAY_CONTROL *control;
};
typedef READ_VEC<int> READ_VEC_INT;

// The real vector read, which first checks that its vector and index are there and that
// the element is not 0 (an allocated element holds 1.0).
class READ_VEC_DOUBLE : public READ_VEC<double>
{
public:
	READ_VEC_DOUBLE(int number_, int next_state_, int width_, const int *_col_, std::vector<double> *_data_,
	                ARRAY_CONTROL *control_)
		: READ_VEC<double>(number_, next_state_, width_, _col_, _data_, control_)
	{
	}
	void Execute() override;
};

// Lowers the count variable by 1 once in the machine's life, then loops as INDEX_LOOP.
class INDEX_LOOP_LESS_ONE : public INDEX_LOOP
{
public:
	INDEX_LOOP_LESS_ONE(int number_, int next_state_, int body_, int exit_, int *count_var_, int *index_,
	                    ARRAY_CONTROL *control_ = nullptr)
		: INDEX_LOOP(number_, next_state_, body_, exit_, count_var_, index_, control_), writable_count(count_var_)
	{
	}
	void Execute() override;
	int *writable_count;
	int lowered = 0;
};

// ---------------------------------------------------------------- builders

// Appends the block of one integer array (control record, values, scaling, the hook that
// stores it, freeing) inside the given loop, numbering its states from next_free, which
// then names the number after the block. The loop and the hook become the machine's.
void Add_Int_Array_States(FSM *machine, INDEX_LOOP *loop, int &next_free, ARRAY_CONTROL *control,
                          INT_MATRIX_VAR *matrix, const int *columns, const int *rows, int *row_index,
                          int *column_index, FSM_STATE *hook);

// The same for a real array; free_flag 1 frees the matrix at the end of the block.
void Add_Real_Array_States(FSM *machine, INDEX_LOOP *loop, int &next_free, ARRAY_CONTROL *control,
                           REAL_MATRIX_VAR *matrix, const int *columns, const int *rows, int *row_index,
                           int *column_index, int free_flag, FSM_STATE *hook);
