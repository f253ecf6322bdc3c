// MD_DATA: the one reader of the engines' binary result files: heads and drawdowns
// (MF_DATA) and concentrations (MT_DATA). It indexes the output times once, without reading
// the values, and then serves one layer, one row across the layers or one column across the
// layers of any output time.
//
// Each record is a 44-byte header followed by NCOL x NROW 4-byte reals, row after row, one
// record per layer, the layers of an output time in order 1, 2, ... The engines built with
// gfortran frame each header and each value block with 4-byte length markers; the first
// record decides which of the two layouts a file has, and both read alike.
//
// Diagnostics go to the standard error stream only; callers see a missing slice (or 0 from
// a value accessor) and say so in their own words.
#pragma once

#include "core/dllist.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

// Receives the progress lines of indexing: the Status window's Add_Line, or nothing.
typedef std::function<void(const char *text)> MD_REPORT;

enum { MD_HEADER_BYTES = 44 };

// Little-endian fields of the files.
int32_t Md_Int(const unsigned char *bytes);
float Md_Float(const unsigned char *bytes);

// What every record header ends with: the array's name and size, and its layer.
struct ARRAY_HEADER
{
	char text[16] = {}; // name of the array, not interpreted
	int32_t ncol = 0;
	int32_t nrow = 0;
	int32_t ilay = 0;

	// Bytes 16 to 43 of the header.
	void Decode_Array(const unsigned char *bytes);
};

// The header of a head or drawdown record.
struct MODFLOW_HEADER : ARRAY_HEADER
{
	int32_t kstp = 0;    // time step within the stress period
	int32_t kper = 0;    // stress period
	float pertim = 0.0f; // time within the stress period
	float totim = 0.0f;  // total elapsed time

	void Decode(const unsigned char *bytes);
	int Stress_Period() const { return kper; }
	int Time_Step() const { return kstp; }
	float Time() const { return totim; }
};

// The header of a concentration record.
struct MT3D_HEADER : ARRAY_HEADER
{
	int32_t ntrans = 0; // transport step
	int32_t kstp = 0;
	int32_t kper = 0;
	float time = 0.0f; // total elapsed time

	void Decode(const unsigned char *bytes);
	int Stress_Period() const { return kper; }
	int Time_Step() const { return kstp; }
	float Time() const { return time; }
};

// One output time of a result file.
template <class HEADER> class FILE_STRUCTURE
{
public:
	HEADER header;                           // of the time's first record
	unsigned char bytes[MD_HEADER_BYTES] = {}; // that header as the file holds it
	int64_t offset = 0;                      // where the time's first record begins
	int32_t layers = 0;                      // its records (layers 1 to layers)
};

// One column across the layers of an output time, kept because reading it costs one read
// per cell.
template <class T> class YZ_Slice
{
public:
	YZ_Slice(const T *values_, int count_, int time_, int column_)
		: values(new T[count_]), count(count_), time(time_), column(column_)
	{
		std::memcpy(values.get(), values_, sizeof(T) * static_cast<size_t>(count));
	}
	std::unique_ptr<T[]> values;
	int count;  // layers x NROW
	int time;   // 1-based output time
	int column; // 0-based column
};

// The open result file and where its layout puts headers and values.
class MD_FILE
{
public:
	enum OPENED { NOT_OPENED, OPENED_PLAIN, OPENED_MARKED, EIGHT_BYTE_VALUES };

	MD_FILE() {}
	~MD_FILE() { Close(); }
	MD_FILE(const MD_FILE &) = delete;
	MD_FILE &operator=(const MD_FILE &) = delete;

	// Opens the file and decides its layout from the first record. Only the two opened
	// answers leave the file open; a file of 8-byte values is closed again.
	OPENED Open(const char *name);
	void Close();
	int Is_Open() const { return handle >= 0; }
	int Marked() const { return marked; }
	int64_t Size() const { return size; }

	// Positions within a record of `cells` values, from the record's first byte.
	int64_t Header_At() const { return marked ? 4 : 0; }
	int64_t Values_At() const { return marked ? 56 : MD_HEADER_BYTES; }
	int64_t Record_Bytes(int64_t cells) const { return (marked ? 60 : MD_HEADER_BYTES) + 4 * cells; }

	// Reads n bytes at a position: 1 when all of them came.
	int Read(int64_t at, void *buffer, size_t n) const;
	// Reads `count` blocks of `each` bytes, `stride` bytes apart, one after the other into
	// the buffer: 1 when all of them came.
	int Read_Strided(int64_t at, int64_t stride, int64_t count, size_t each, void *buffer) const;

private:
	int handle = -1;
	int64_t size = 0;
	int marked = 0;
};

// What indexing has seen so far, and the test of each record against it. Every output
// time must hold the layers 1, 2, ... in order, as many as the first one, with the first
// one's columns and rows: callers size their buffers from the first output time.
class MD_INDEX
{
public:
	// The fault of the record at `position`, or empty when it fits.
	std::string Fault(const MD_FILE &file, int64_t position, int ncol, int nrow, int ilay) const;
	// Takes in a record that fitted.
	void Accept(int ncol, int nrow, int ilay);
	// Whether the output time read so far is whole when the file ends there, or when a
	// record of layer `next` follows it.
	bool Time_Whole(bool at_end, int next) const
	{
		return first_layers ? previous == first_layers : at_end || next == 1;
	}

	int ncol = 0, nrow = 0; // of the first record
	int previous = 0;       // ILAY of the record before
	int first_layers = 0;   // layers of the first output time, once it is complete
};

// The diagnostics of the reader.
void Md_Bad_Record(const std::string &name, int64_t position, const std::string &fault, int kept);
void Md_Short_Time(const std::string &name, int time, int layers, int expected, int kept);
void Md_Eight_Byte(const std::string &name);

template <class HEADER, class T> class MD_DATA
{
	static_assert(sizeof(T) == 4, "result files hold 4-byte values");

public:
	// Opens and indexes the file. A missing, unreadable or empty file still gives a reader:
	// without a file and without output times, every dimension 0. `cache_budget` bounds the
	// bytes of cached column slices (the newest slice is always kept).
	MD_DATA(const char *name_, int cache_budget_, MD_REPORT status_ = nullptr);
	virtual ~MD_DATA() {}
	MD_DATA(const MD_DATA &) = delete;
	MD_DATA &operator=(const MD_DATA &) = delete;

	// Of output time t (1-based); 0 for any other t. The reader keeps no output time of its
	// own: whoever shows a result owns the time shown and asks for it here.
	virtual int Stress_Period(int t);
	virtual int Time_Step(int t);
	virtual float Time(int t);
	// Of the first output time; 0 without a file.
	virtual int Columns();
	virtual int Rows();
	virtual int Layers();
	virtual int Times() { return time_list.Count(); }

	// Fill the caller's buffer and answer it, or answer null (with a line on standard error
	// when an index or the file fails). Get_XY: the NROW x NCOL values of the layer-th array
	// (0 the first) of time t, row by row. Get_XZ: the NCOL values of the row of each layer,
	// first layer first. Get_YZ: the NROW values of the column of each layer.
	virtual T *Get_XY(T *buffer, int layer, int t);
	virtual T *Get_XZ(T *buffer, int row, int t);
	virtual T *Get_YZ(T *buffer, int column, int t);

	// 1 while the file is open (it held at least one good output time).
	int Valid() const { return file.Is_Open(); }
	DLLIST<FILE_STRUCTURE<HEADER>> &Time_List() { return time_list; }

	// The reads behind the Get_ operations, once their indices passed: 1 done, 0 failed.
	int read_XY(T *buffer, int layer, int t);
	int read_XZ(T *buffer, int row, int t);
	int read_YZ(T *buffer, int column, int t);
	// The cached values of the column at time t, or null.
	const T *Find_YZ_Slice(int t, int column);
	void Report(const char *text)
	{
		if (status)
			status(text);
	}

protected:
	void Index();
	// A header field of time t, 0 without one.
	template <class VALUE, class FIELD> VALUE Of_Time(int t, FIELD field);
	enum SLICE { XY, XZ, YZ };
	// The time, then the slice's index, checked; answers the time's entry, or null after the
	// message.
	FILE_STRUCTURE<HEADER> *Checked(int t, int index, SLICE slice);
	// Time t when its first header still reads as indexed; else null after the message
	// (given the index and t).
	FILE_STRUCTURE<HEADER> *Fitting(int t, const char *message, int index);
	// Where the values of the layer-th array of the time begin.
	int64_t Values_Of(const FILE_STRUCTURE<HEADER> &time, int layer) const
	{
		int64_t cells = static_cast<int64_t>(time.header.ncol) * time.header.nrow;
		return time.offset + layer * file.Record_Bytes(cells) + file.Values_At();
	}
	static void To_Host(T *values, int64_t count);

	std::string name;
	MD_REPORT status;
	MD_FILE file;
	int cache_budget;
	int64_t cached_bytes = 0;
	DLLIST<YZ_Slice<T>> slice_cache; // oldest first
	DLLIST<FILE_STRUCTURE<HEADER>> time_list;
};

class MF_DATA : public MD_DATA<MODFLOW_HEADER, float>
{
public:
	using MD_DATA<MODFLOW_HEADER, float>::MD_DATA;
};

class MT_DATA : public MD_DATA<MT3D_HEADER, float>
{
public:
	using MD_DATA<MT3D_HEADER, float>::MD_DATA;
};

template <class HEADER, class T>
MD_DATA<HEADER, T>::MD_DATA(const char *name_, int cache_budget_, MD_REPORT status_)
	: name(name_ ? name_ : ""), status(std::move(status_)), cache_budget(cache_budget_)
{
	switch (file.Open(name.c_str()))
	{
	case MD_FILE::NOT_OPENED:
		return;
	case MD_FILE::EIGHT_BYTE_VALUES:
		Md_Eight_Byte(name);
		return;
	default:
		Index();
	}
}

template <class HEADER, class T> void MD_DATA<HEADER, T>::Index()
{
	MD_INDEX index;
	int64_t position = 0;
	unsigned char bytes[MD_HEADER_BYTES];
	int next = 0; // ILAY of a bad record that ends the walk
	std::string fault;
	// The end of the file, or a tail too short for a header, ends the walk.
	while (file.Read(position + file.Header_At(), bytes, sizeof bytes))
	{
		HEADER header;
		header.Decode(bytes);
		fault = index.Fault(file, position, header.ncol, header.nrow, header.ilay);
		if (!fault.empty())
		{
			next = header.ilay;
			break;
		}
		if (header.ilay == 1)
		{
			if (time_list.Count())
			{
				time_list.Go_Last();
				time_list.Current()->layers = index.previous;
			}
			FILE_STRUCTURE<HEADER> *time = new FILE_STRUCTURE<HEADER>;
			time->header = header;
			std::memcpy(time->bytes, bytes, sizeof bytes);
			time->offset = position;
			time_list.Add(time);
			char line[48];
			std::snprintf(line, sizeof line, "Reading output time %i", time_list.Count());
			Report(line);
		}
		index.Accept(header.ncol, header.nrow, header.ilay);
		position += file.Record_Bytes(static_cast<int64_t>(header.ncol) * header.nrow);
	}
	bool whole = fault.empty();
	if (time_list.Count())
	{
		// An output time cut short goes; those before it stay.
		time_list.Go_Last();
		if (index.Time_Whole(fault.empty(), next))
			time_list.Current()->layers = index.previous;
		else
		{
			time_list.Remove();
			if (whole)
				Md_Short_Time(name, time_list.Count() + 1, index.previous, index.first_layers, time_list.Count());
			whole = false;
		}
	}
	if (!fault.empty())
		Md_Bad_Record(name, position, fault, time_list.Count());
	if (!time_list.Count())
	{
		file.Close();
		return;
	}
	time_list.Go_Last();
	if (whole)
		Report("Success!");
}

template <class HEADER, class T> template <class VALUE, class FIELD>
VALUE MD_DATA<HEADER, T>::Of_Time(int t, FIELD field)
{
	FILE_STRUCTURE<HEADER> *time = time_list.Go_To(t);
	return time ? field(time->header) : VALUE(0);
}

template <class HEADER, class T> int MD_DATA<HEADER, T>::Stress_Period(int t)
{
	return Of_Time<int>(t, [](const HEADER &header) { return header.Stress_Period(); });
}

template <class HEADER, class T> int MD_DATA<HEADER, T>::Time_Step(int t)
{
	return Of_Time<int>(t, [](const HEADER &header) { return header.Time_Step(); });
}

template <class HEADER, class T> float MD_DATA<HEADER, T>::Time(int t)
{
	return Of_Time<float>(t, [](const HEADER &header) { return header.Time(); });
}

template <class HEADER, class T> int MD_DATA<HEADER, T>::Columns()
{
	FILE_STRUCTURE<HEADER> *time = time_list.First();
	return time ? time->header.ncol : 0;
}

template <class HEADER, class T> int MD_DATA<HEADER, T>::Rows()
{
	FILE_STRUCTURE<HEADER> *time = time_list.First();
	return time ? time->header.nrow : 0;
}

template <class HEADER, class T> int MD_DATA<HEADER, T>::Layers()
{
	FILE_STRUCTURE<HEADER> *time = time_list.First();
	return time ? time->layers : 0;
}

template <class HEADER, class T> FILE_STRUCTURE<HEADER> *MD_DATA<HEADER, T>::Checked(int t, int index, SLICE slice)
{
	if (t > Times())
	{
		std::fprintf(stderr, "Invalid time step #: %d. Maximum in this simulation %d\n", t, Times());
		return nullptr;
	}
	if (t < 1)
		return nullptr;
	FILE_STRUCTURE<HEADER> *time = time_list.Go_To(t);
	static const char *const what[] = {"layer", "row", "col"};
	static const char *const counted[] = {"layers", "rows", "cols"};
	int limit = slice == XY ? time->layers : (slice == XZ ? time->header.nrow : time->header.ncol);
	if (index < 0 || index > limit - 1)
	{
		std::fprintf(stderr, "Invalid %s #: %d. Number of %s is %d\n", what[slice], index, counted[slice], limit);
		return nullptr;
	}
	return time;
}

template <class HEADER, class T> T *MD_DATA<HEADER, T>::Get_XY(T *buffer, int layer, int t)
{
	if (!buffer || !Checked(t, layer, XY))
		return nullptr;
	return read_XY(buffer, layer, t) ? buffer : nullptr;
}

template <class HEADER, class T> T *MD_DATA<HEADER, T>::Get_XZ(T *buffer, int row, int t)
{
	if (!buffer || !Checked(t, row, XZ))
		return nullptr;
	return read_XZ(buffer, row, t) ? buffer : nullptr;
}

template <class HEADER, class T> T *MD_DATA<HEADER, T>::Get_YZ(T *buffer, int column, int t)
{
	FILE_STRUCTURE<HEADER> *time = buffer ? Checked(t, column, YZ) : nullptr;
	if (!time)
		return nullptr;
	if (const T *cached = Find_YZ_Slice(t, column))
	{
		std::memcpy(buffer, cached, sizeof(T) * static_cast<size_t>(time->layers) * time->header.nrow);
		return buffer;
	}
	return read_YZ(buffer, column, t) ? buffer : nullptr;
}

template <class HEADER, class T>
FILE_STRUCTURE<HEADER> *MD_DATA<HEADER, T>::Fitting(int t, const char *message, int index)
{
	FILE_STRUCTURE<HEADER> *time = time_list.Go_To(t);
	unsigned char bytes[MD_HEADER_BYTES];
	if (time && file.Read(time->offset + file.Header_At(), bytes, sizeof bytes) &&
		std::memcmp(bytes, time->bytes, sizeof bytes) == 0)
		return time;
	std::fprintf(stderr, message, index, t);
	return nullptr;
}

template <class HEADER, class T> void MD_DATA<HEADER, T>::To_Host(T *values, int64_t count)
{
	if constexpr (std::endian::native == std::endian::little)
		return;
	unsigned char *bytes = reinterpret_cast<unsigned char *>(values);
	for (int64_t i = 0; i < count; ++i)
	{
		float value = Md_Float(bytes + 4 * i);
		std::memcpy(bytes + 4 * i, &value, 4);
	}
}

template <class HEADER, class T> int MD_DATA<HEADER, T>::read_XY(T *buffer, int layer, int t)
{
	FILE_STRUCTURE<HEADER> *time = Fitting(t, "read_XY header error layer # %d time step # %d\n", layer);
	if (!time)
		return 0;
	int64_t cells = static_cast<int64_t>(time->header.ncol) * time->header.nrow;
	if (!file.Read(Values_Of(*time, layer), buffer, static_cast<size_t>(4 * cells)))
	{
		std::fprintf(stderr, "read_XY error layer # %d\n", layer);
		return 0;
	}
	To_Host(buffer, cells);
	return 1;
}

template <class HEADER, class T> int MD_DATA<HEADER, T>::read_XZ(T *buffer, int row, int t)
{
	FILE_STRUCTURE<HEADER> *time = Fitting(t, "read_XZ header error row # %d time step # %d\n", row);
	if (!time)
		return 0;
	int64_t ncol = time->header.ncol;
	int64_t cells = ncol * time->header.nrow;
	if (!file.Read_Strided(Values_Of(*time, 0) + 4 * ncol * row, file.Record_Bytes(cells), time->layers,
			static_cast<size_t>(4 * ncol), buffer))
	{
		std::fprintf(stderr, "read_XZ error row #%d\n", row);
		return 0;
	}
	To_Host(buffer, ncol * time->layers);
	return 1;
}

template <class HEADER, class T> int MD_DATA<HEADER, T>::read_YZ(T *buffer, int column, int t)
{
	FILE_STRUCTURE<HEADER> *time = Fitting(t, "read_YZ header error column # %d time step # %d\n", column);
	if (!time)
		return 0;
	int64_t ncol = time->header.ncol;
	int64_t nrow = time->header.nrow;
	for (int layer = 0; layer < time->layers; ++layer)
		if (!file.Read_Strided(Values_Of(*time, layer) + 4 * column, 4 * ncol, nrow, 4, buffer + layer * nrow))
		{
			std::fprintf(stderr, "read_YZ error column #%d\n", column);
			return 0;
		}
	int count = static_cast<int>(nrow * time->layers);
	To_Host(buffer, count);
	// Oldest slices make room first; the newest is kept even when it alone exceeds the budget.
	int64_t bytes = static_cast<int64_t>(sizeof(T)) * count;
	while (slice_cache.Count() && cached_bytes + bytes > cache_budget)
	{
		YZ_Slice<T> *oldest = slice_cache.First();
		cached_bytes -= static_cast<int64_t>(sizeof(T)) * oldest->count;
		slice_cache.Remove();
	}
	slice_cache.Add(new YZ_Slice<T>(buffer, count, t, column));
	cached_bytes += bytes;
	return 1;
}

template <class HEADER, class T> const T *MD_DATA<HEADER, T>::Find_YZ_Slice(int t, int column)
{
	for (YZ_Slice<T> *slice = slice_cache.First(); slice; slice = slice_cache.Next())
		if (slice->time == t && slice->column == column)
			return slice->values.get();
	return nullptr;
}
