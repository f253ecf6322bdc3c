// Arrays of a text file read whole: the records an array takes are found in memory ahead of
// the line reader, and its rows (one READ statement each) are parsed at once, on several
// threads when the array is large. The values are those the value-by-value reading of the
// same records gives. Whatever is not as a plain array has it (a field that is not a
// number, a field the engine reads otherwise than its text is written, a file that ends
// early, a format that reads the wrong kind) makes the whole read give up having read
// nothing, so that the value-by-value reading meets it and names it as it always has, the
// first in the file first. The next array's text is read from the file on a thread of its
// own while one is parsed.
#pragma once

#include <cstddef>
#include <functional>

class FORTRAN_FORMAT;
class LINE_READER;
struct VALUE_RANGE;

// How arrays are read; the tests compare the ways.
struct ARRAY_READING
{
	int whole = 1;                         // 0: every array value by value
	size_t threads_from = size_t(1) << 18; // bytes of an array's text from which it is parsed on several threads
	int threads = 0;                       // 0: every processor (Work_Threads)
	size_t bytes_each = 0;                 // bytes of text a piece of the work at least; 0: by the threads
};
ARRAY_READING &Array_Reading();

// `rows` rows of `columns` values from the reader's next record (none pending), each row
// one READ statement under the format (records per row as the format walks them) or, with
// no format, list-directed; into values[column * rows + row]. 1 when read: the reader is
// then past the last record of the last row, as the value-by-value reading leaves it. 0
// when not: the reader has not moved; values may have been written. With a range, a value
// that, times `factor`, lies outside it is not as a plain array has it either, where `takes`
// (column, row) holds (or where none is given).
template <class T>
int Read_Array_Text(LINE_READER &text, const FORTRAN_FORMAT *format, int rows, int columns, T *values,
                    const VALUE_RANGE *range = nullptr, double factor = 1.0,
                    const std::function<bool(int, int)> &takes = nullptr);
