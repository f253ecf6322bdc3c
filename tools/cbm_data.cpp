#include "tools/cbm_data.h"

#include "translate/md_data.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// A frame is a 32-bit length: a value block beyond it has no frame of its own, and the
// engine writes none larger in either layout. A layer is read whole into memory, so a header
// that claims more (a sparse file read as zeros past its header) is refused before it is read.
const int64_t LARGEST_RECORD = INT32_MAX;

} // namespace

void CBM_HEADER::Decode(const unsigned char *from)
{
	std::memcpy(bytes, from, sizeof bytes);
	step = Md_Int(from);
	time = Md_Float(from + 4);
	std::memcpy(text, from + 8, sizeof text);
	ncol = Md_Int(from + 24);
	nrow = Md_Int(from + 28);
	nlay = Md_Int(from + 32);
}

CBM_DATA::CBM_DATA(const char *file_name, int cache_limit_) : name(file_name ? file_name : ""), cache_limit(cache_limit_)
{
	// The file's own frame test knows result arrays, not these records: only whether it
	// opened counts here.
	if (file.Open(name.c_str()) == MD_FILE::NOT_OPENED || !file.Is_Open())
		return;
	size = file.Size();
	unsigned char frame[44];
	marked = Read(0, frame, sizeof frame) && Md_Int(frame) == CBM_HEADER_BYTES && Md_Int(frame + 40) == CBM_HEADER_BYTES;
	Index();
	if (!index.Count())
	{
		file.Close();
		return;
	}
	index.First();
}

CBM_DATA::~CBM_DATA()
{
}

int CBM_DATA::Read(int64_t at, void *buffer, size_t n) const
{
	return file.Read(at, buffer, n);
}

std::string CBM_DATA::Fault(int64_t offset, const CBM_HEADER &header) const
{
	char text[300];
	// A time of the transport run is an ordinary real number: where a MODFLOW budget file
	// keeps its stress period, the small whole number reads as a subnormal real.
	if (!std::isfinite(header.time) || std::fpclassify(header.time) == FP_SUBNORMAL)
	{
		std::snprintf(text, sizeof text,
			"its time field holds %g (the bits of the whole number %d), which no transport run gives: this is not a "
			"cell-by-cell mass file of the transport engine (a MODFLOW budget file keeps its stress period there)",
			static_cast<double>(header.time), Md_Int(header.bytes + 4));
		return text;
	}
	if (header.ncol < 1 || header.nrow < 1 || header.nlay < 1)
	{
		std::snprintf(text, sizeof text, "its header gives %d columns, %d rows and %d layers", header.ncol, header.nrow,
			header.nlay);
		return text;
	}
	// Counted one factor at a time, so that counts far past the file's size cannot overflow.
	int64_t most = size / 4;
	int64_t plane = static_cast<int64_t>(header.ncol) * header.nrow;
	if (plane > most || header.nlay > most / plane || offset + Record_Bytes(header.Cells()) > size)
	{
		std::snprintf(text, sizeof text, "its %d x %d x %d values end past the end of the file", header.ncol,
			header.nrow, header.nlay);
		return text;
	}
	int64_t cells = header.Cells();
	if (4 * cells > LARGEST_RECORD)
	{
		std::snprintf(text, sizeof text,
			"its %d x %d x %d values (%lld bytes) are more than a record of the transport engine holds (at most %lld "
			"bytes)", header.ncol, header.nrow, header.nlay, static_cast<long long>(4 * cells),
			static_cast<long long>(LARGEST_RECORD));
		return text;
	}
	if (marked)
	{
		unsigned char frame[4] = {};
		const int64_t frames[][2] = {{offset, CBM_HEADER_BYTES}, {offset + 4 + CBM_HEADER_BYTES, CBM_HEADER_BYTES},
			{offset + 8 + CBM_HEADER_BYTES, 4 * cells}, {offset + 12 + CBM_HEADER_BYTES + 4 * cells, 4 * cells}};
		for (const auto &expected : frames)
			if (!Read(expected[0], frame, 4) || Md_Int(frame) != expected[1])
			{
				std::snprintf(text, sizeof text, "record frame %d where %lld was expected", Md_Int(frame),
					static_cast<long long>(expected[1]));
				return text;
			}
	}
	return std::string();
}

void CBM_DATA::Index()
{
	int64_t offset = 0;
	unsigned char bytes[CBM_HEADER_BYTES];
	// A tail too short for a header is no record.
	while (offset + (marked ? 8 : 0) + CBM_HEADER_BYTES <= size &&
		Read(offset + (marked ? 4 : 0), bytes, sizeof bytes))
	{
		ENTRY *entry = new ENTRY;
		entry->header.Decode(bytes);
		entry->offset = offset;
		std::string fault = Fault(offset, entry->header);
		if (!fault.empty())
		{
			std::fprintf(stderr, "Record %d of %s at byte %lld is not read: %s\n", index.Count() + 1, name.c_str(),
				static_cast<long long>(offset), fault.c_str());
			delete entry;
			cut_short = 1;
			return;
		}
		offset += Record_Bytes(entry->header.Cells());
		index.Add(entry);
	}
	// A tail after the last whole record is a record cut inside its header (or a file padded
	// past its records): it is named, and the file counts as cut short.
	if (offset < size)
	{
		std::fprintf(stderr, "Record %d of %s at byte %lld is not read: the file ends %lld bytes into its %d-byte header\n",
			index.Count() + 1, name.c_str(), static_cast<long long>(offset), static_cast<long long>(size - offset),
			(marked ? 8 : 0) + CBM_HEADER_BYTES);
		cut_short = 1;
	}
}

const CBM_HEADER *CBM_DATA::Header(int record)
{
	if (record == -1)
		record = current_record;
	ENTRY *entry = index.Go_To(record);
	return entry ? &entry->header : nullptr;
}

int CBM_DATA::Step(int record)
{
	const CBM_HEADER *header = Header(record);
	return header ? header->step : 0;
}

float CBM_DATA::Time(int record)
{
	const CBM_HEADER *header = Header(record);
	return header ? header->time : 0.0f;
}

int CBM_DATA::Columns()
{
	const CBM_HEADER *header = Valid() ? Header(1) : nullptr;
	return header ? header->ncol : 0;
}

int CBM_DATA::Rows()
{
	const CBM_HEADER *header = Valid() ? Header(1) : nullptr;
	return header ? header->nrow : 0;
}

int CBM_DATA::Layers()
{
	const CBM_HEADER *header = Valid() ? Header(1) : nullptr;
	return header ? header->nlay : 0;
}

int64_t CBM_DATA::Record_Offset(int record)
{
	ENTRY *entry = index.Go_To(record);
	if (!entry)
	{
		std::fprintf(stderr, "Invalid time step #: %d. Maximum in this simulation %d\n", record, Records());
		return -1;
	}
	return entry->offset;
}

int CBM_DATA::Next_Step_Record(int record)
{
	for (int next = record + 1; next <= Records(); ++next)
		if (Step(next) > Step(next - 1))
			return next;
	return 0;
}

CBM_DATA::ENTRY *CBM_DATA::Checked(int record, int at, SLICE slice)
{
	if (record > Records() || record < 1)
	{
		std::fprintf(stderr, "Invalid time step #: %d. Maximum in this simulation %d\n", record, Records());
		return nullptr;
	}
	ENTRY *entry = index.Go_To(record);
	const CBM_HEADER &header = entry->header;
	static const char *const what[] = {"layer", "row", "col"};
	static const char *const counted[] = {"layers", "rows", "cols"};
	int limit = slice == XY ? header.nlay : (slice == XZ ? header.nrow : header.ncol);
	if (at < 0 || at > limit - 1)
	{
		std::fprintf(stderr, "Invalid %s #: %d. Number of %s is %d\n", what[slice], at, counted[slice], limit);
		return nullptr;
	}
	unsigned char bytes[CBM_HEADER_BYTES];
	if (!Read(Header_At(*entry), bytes, sizeof bytes) || std::memcmp(bytes, header.bytes, sizeof bytes) != 0)
	{
		static const char *const faults[] = {"read_XY header error layer # %d time step # %d\n",
			"read_XZ header error row # %d time step # %d\n", "read_YZ header error column # %d time step # %d\n"};
		std::fprintf(stderr, faults[slice], at, record);
		return nullptr;
	}
	return entry;
}

int CBM_DATA::Read_Values(int64_t at, float *buffer, int64_t count) const
{
	std::unique_ptr<unsigned char[]> bytes(new unsigned char[4 * count]);
	if (!Read(at, bytes.get(), static_cast<size_t>(4 * count)))
		return 0;
	for (int64_t i = 0; i < count; ++i)
		buffer[i] = Md_Float(bytes.get() + 4 * i);
	return 1;
}

float *CBM_DATA::Get_XY(float *buffer, int layer, int record)
{
	ENTRY *entry = buffer ? Checked(record, layer, XY) : nullptr;
	if (!entry)
		return nullptr;
	int64_t cells = static_cast<int64_t>(entry->header.ncol) * entry->header.nrow;
	if (!Read_Values(Values_At(*entry) + 4 * cells * layer, buffer, cells))
	{
		std::fprintf(stderr, "read_XY error layer # %d\n", layer);
		return nullptr;
	}
	return buffer;
}

float *CBM_DATA::Get_XZ(float *buffer, int row, int record)
{
	ENTRY *entry = buffer ? Checked(record, row, XZ) : nullptr;
	if (!entry)
		return nullptr;
	const CBM_HEADER &header = entry->header;
	int64_t ncol = header.ncol;
	for (int layer = 0; layer < header.nlay; ++layer)
		if (!Read_Values(Values_At(*entry) + 4 * ncol * (static_cast<int64_t>(layer) * header.nrow + row),
				buffer + ncol * layer, ncol))
		{
			std::fprintf(stderr, "read_XZ error row #%d\n", row);
			return nullptr;
		}
	return buffer;
}

float *CBM_DATA::Get_YZ(float *buffer, int column, int record)
{
	ENTRY *entry = buffer ? Checked(record, column, YZ) : nullptr;
	if (!entry)
		return nullptr;
	const CBM_HEADER &header = entry->header;
	int64_t count = static_cast<int64_t>(header.nrow) * header.nlay;
	for (COLUMN_SLICE *slice = cache.First(); slice; slice = cache.Next())
		if (slice->record == record && slice->column == column)
		{
			std::memcpy(buffer, slice->values.get(), sizeof(float) * static_cast<size_t>(count));
			return buffer;
		}
	int64_t ncol = header.ncol;
	for (int64_t cell = 0; cell < count; ++cell)
		if (!Read_Values(Values_At(*entry) + 4 * (cell * ncol + column), buffer + cell, 1))
		{
			std::fprintf(stderr, "read_YZ error column #%d\n", column);
			return nullptr;
		}
	// Oldest slices make room first; the newest is kept even when it alone is over the limit.
	while (cache.Count() && cached + count > cache_limit)
	{
		cached -= cache.First()->count;
		cache.Remove();
	}
	COLUMN_SLICE *slice = new COLUMN_SLICE;
	slice->values.reset(new float[count]);
	std::memcpy(slice->values.get(), buffer, sizeof(float) * static_cast<size_t>(count));
	slice->count = count;
	slice->record = record;
	slice->column = column;
	cache.Add(slice);
	cached += count;
	return buffer;
}
