#include "import/arrtext.h"

#include "core/valrange.h"

#include "core/ordered.h"
#include "import/fortfmt.h"
#include "import/fsm.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>
#include <type_traits>
#include <vector>

namespace {

// Line feeds are counted in blocks of this many bytes, on several threads; a block's count
// tells a thread where the lines of its rows begin.
constexpr size_t BLOCK = size_t(1) << 16;
// A field past the end of its record reads as blanks: it is padded in a copy of this size
// at most (a wider one is left to the value-by-value reading).
constexpr int PAD_ROOM = 256;
// At most this much of the file is read ahead of an array.
constexpr size_t MOST_AHEAD = size_t(64) << 20;

// The work of a step: how many threads, and how many units (rows, blocks) a piece.
struct SHARE
{
	int threads = 1;
	int pieces = 1;
	size_t each = 0;
	size_t units = 0;
};

// Units of work over `bytes` of text: on one thread when the text is small.
SHARE Share(size_t units, size_t bytes)
{
	const ARRAY_READING &reading = Array_Reading();
	SHARE share;
	share.units = units;
	share.each = std::max<size_t>(units, 1);
	if (units == 0 || bytes < reading.threads_from)
		return share;
	share.threads = reading.threads > 0 ? reading.threads : Work_Threads();
	size_t pieces = reading.bytes_each > 0 ? bytes / reading.bytes_each : static_cast<size_t>(share.threads) * 8;
	pieces = std::clamp<size_t>(pieces, 1, units);
	share.each = (units + pieces - 1) / pieces;
	share.pieces = static_cast<int>((units + share.each - 1) / share.each);
	return share;
}

// Runs work(piece, first, last) over the pieces; false when any piece failed or threw
// (the value-by-value reading then meets the same trouble and reports it).
template <class WORK> bool Run_Pieces(const SHARE &share, WORK work)
{
	std::atomic<int> failed{0};
	For_Each_Piece(share.pieces, share.threads, [&](int piece) {
		const size_t first = static_cast<size_t>(piece) * share.each;
		const size_t last = std::min(share.units, first + share.each);
		try
		{
			if (!failed.load(std::memory_order_relaxed) && !work(piece, first, last))
				failed = 1;
		}
		catch (...)
		{
			failed = 1;
		}
	});
	return failed.load() == 0;
}

// Line feeds in [p, p + n): sixteen bytes at a time, each feed adding 1 to its lane, the
// lanes summed before any can pass 255.
size_t Count_Feeds(const char *p, size_t n)
{
	typedef unsigned char LANES __attribute__((vector_size(16)));
	const LANES feed = {'\n', '\n', '\n', '\n', '\n', '\n', '\n', '\n', '\n', '\n', '\n', '\n', '\n', '\n', '\n', '\n'};
	size_t count = 0, i = 0;
	while (i + 16 <= n)
	{
		LANES sum = {};
		for (int k = 0; k < 255 && i + 16 <= n; ++k, i += 16)
		{
			LANES bytes;
			std::memcpy(&bytes, p + i, 16);
			sum -= reinterpret_cast<LANES>(bytes == feed);
		}
		for (int lane = 0; lane < 16; ++lane)
			count += sum[lane];
	}
	for (; i < n; ++i)
		count += p[i] == '\n';
	return count;
}

// One record of the text: its characters (a carriage return before the feed is not one of
// them) and where the next begins; false past the end of the text, or for a record longer
// than Read_Record takes whole.
struct RECORD
{
	const char *text;
	size_t length;
};

bool Record_At(const char *text, size_t size, size_t &at, RECORD &record)
{
	if (at >= size)
		return false;
	const char *start = text + at;
	const char *feed = static_cast<const char *>(std::memchr(start, '\n', size - at));
	size_t length = feed ? static_cast<size_t>(feed - start) : size - at;
	if (length >= LINE_READER::RECORD_LIMIT)
		return false;
	at += length + (feed ? 1 : 0);
	// The last record of a file without a final feed keeps its carriage return.
	if (feed && length > 0 && start[length - 1] == '\r')
		--length;
	record = {start, length};
	return true;
}

// The text ahead of the reader that holds a number of records, with the feeds of each
// block counted, so that a thread finds the start of any record by itself.
class AHEAD
{
public:
	explicit AHEAD(LINE_READER &reader_) : reader(reader_) {}

	// Holds at least `records` records; false when the file ends first.
	bool Hold(size_t records)
	{
		// As many records as long as the first, and a little.
		size_t want = BLOCK;
		text = reader.Look_Ahead(want, size, ended);
		const char *feed = static_cast<const char *>(std::memchr(text, '\n', size));
		if (feed)
		{
			const double line = static_cast<double>(feed - text + 1);
			want = std::max(want, static_cast<size_t>(line * static_cast<double>(records) * 1.02) + BLOCK);
		}
		for (;;)
		{
			text = reader.Look_Ahead(want, size, ended);
			// The blocks wanted that are whole, and the last part of one once the file has
			// ended (the text may hold more, read ahead).
			const size_t counted = std::min(size, want);
			const size_t first = counts.size(), last = ended ? (size + BLOCK - 1) / BLOCK : counted / BLOCK;
			if (last > first)
			{
				counts.resize(last);
				const size_t bytes = std::min(size, last * BLOCK) - first * BLOCK;
				Run_Pieces(Share(last - first, bytes), [&](int, size_t from, size_t to) {
					for (size_t b = first + from; b < first + to; ++b)
						counts[b] = Count_Feeds(text + b * BLOCK, std::min(size, (b + 1) * BLOCK) - b * BLOCK);
					return true;
				});
				before.resize(last + 1);
				for (size_t b = first; b < last; ++b)
					before[b + 1] = before[b] + counts[b];
			}
			size_t held = before.back();
			// The end of the file ends a last record that has no feed.
			if (ended && size > 0 && text[size - 1] != '\n')
				++held;
			if (held >= records)
			{
				// The next array is likely as long: it is read while this one is parsed.
				const size_t end = records <= before.back() ? Start(records) : size;
				const size_t next = end + end + end / 8 + 2 * BLOCK;
				if (size < next)
					text = reader.Read_Ahead(std::min(next - size, MOST_AHEAD));
				return true;
			}
			if (ended)
				return false;
			// The records so far say how long the rest are.
			const size_t bytes = std::min(size, last * BLOCK);
			const double each = static_cast<double>(bytes) / static_cast<double>(std::max<size_t>(held, 1));
			want = std::max(bytes + BLOCK, static_cast<size_t>(each * static_cast<double>(records) * 1.05) + BLOCK);
		}
	}

	// Where record n begins: after the n-th feed (there must be one).
	size_t Start(size_t n) const
	{
		if (n == 0)
			return 0;
		const size_t b = static_cast<size_t>(std::lower_bound(before.begin(), before.end(), n) - before.begin()) - 1;
		size_t at = b * BLOCK;
		for (size_t k = before[b]; k < n; ++k)
			at = static_cast<size_t>(static_cast<const char *>(std::memchr(text + at, '\n', size - at)) - text) + 1;
		return at;
	}

	LINE_READER &reader;
	const char *text = nullptr;
	size_t size = 0;
	int ended = 0;

private:
	std::vector<size_t> counts;
	std::vector<size_t> before{0}; // feeds before block b
};

// Values as the value-by-value reading converts them.
int Convert(const char *field, int width, int digits, int scale, int blank_zero, int &value)
{
	(void)digits;
	(void)scale;
	return Fortran_Integer(field, width, FIELD_STRICT, value, blank_zero);
}

int Convert(const char *field, int width, int digits, int scale, int blank_zero, double &value)
{
	return (!blank_zero && Fortran_Plain_Real(field, width, digits, scale, value)) ||
	       Fortran_Real(field, width, digits, scale, FIELD_STRICT, value, blank_zero);
}

// ---------------------------------------------------------------- under a format

// Where a row's value is read: its record of the row, its column, and the edit in effect.
struct PLACE
{
	int record;
	int column;
	int width;
	int digits;
	int scale;
	int blank_zero;
};

// A field's value as the value-by-value reading converts it, where the field is read as
// its text is written (Field_Read_As_Written); false for every other field, which that
// reading then meets and names or notes.
bool Field_Value(const char *field, const RECORD &record, const PLACE &place, int &value)
{
	return Fortran_Integer(field, place.width, FIELD_STRICT, value, place.blank_zero) &&
	       Field_Read_As_Written(record.text, static_cast<int>(record.length), place.column, place.width, 0,
	                             place.scale, place.blank_zero, value, true);
}

bool Field_Value(const char *field, const RECORD &record, const PLACE &place, double &value)
{
	const int length = static_cast<int>(record.length);
	// The common field: a plain number, only its edges and point left to look at.
	if (!place.blank_zero && Fortran_Plain_Real(field, place.width, place.digits, place.scale, value))
		return (place.scale == 0 &&
		        Plain_Field_As_Written(record.text, length, place.column, place.width, place.digits)) ||
		       Field_Text_As_Written(record.text, length, place.column, place.width, value, false);
	return Fortran_Real(field, place.width, place.digits, place.scale, FIELD_STRICT, value, place.blank_zero) &&
	       Field_Read_As_Written(record.text, length, place.column, place.width, place.digits, place.scale,
	                             place.blank_zero, value, false);
}

// The places of a row's values as the format walks them (the same in every row); false
// when a descriptor of the wrong kind would read one.
template <class T> bool Row_Places(const FORTRAN_FORMAT &format, int columns, std::vector<PLACE> &places, int &records)
{
	FORMAT_WALK walk;
	walk.Start(&format);
	int record = 0;
	places.clear();
	for (int j = 0; j < columns; ++j)
	{
		int changes = 0;
		const FORTRAN_FORMAT::NODE *node = walk.Next(changes);
		record += changes;
		if (std::is_same_v<T, int> ? node->code == 'F' : node->code == 'I')
			return false;
		places.push_back({record, walk.column, node->width, node->digits, walk.scale, walk.blank_zero});
		walk.column += node->width;
	}
	records = record + 1;
	return true;
}

template <class T, class CHECK>
int Read_Formatted(LINE_READER &reader, const FORTRAN_FORMAT &format, int rows, int columns, T *values, CHECK in_range)
{
	std::vector<PLACE> places;
	int per_row = 0;
	if (!Row_Places<T>(format, columns, places, per_row))
		return 0;
	const size_t R = static_cast<size_t>(per_row), count = static_cast<size_t>(rows) * R;
	AHEAD ahead(reader);
	if (!ahead.Hold(count))
		return 0;
	const size_t stride = static_cast<size_t>(rows);
	std::atomic<size_t> end{0};
	bool read = Run_Pieces(Share(stride, ahead.size), [&](int, size_t first, size_t last) {
		std::vector<RECORD> row(R);
		char pad[PAD_ROOM];
		size_t at = ahead.Start(first * R);
		for (size_t r = first; r < last; ++r)
		{
			for (RECORD &record : row)
				if (!Record_At(ahead.text, ahead.size, at, record))
					return false;
			T *out = values + r;
			for (const PLACE &place : places)
			{
				const RECORD &record = row[static_cast<size_t>(place.record)];
				const char *field = record.text + place.column;
				const size_t column = static_cast<size_t>(place.column), width = static_cast<size_t>(place.width);
				if (column + width > record.length)
				{
					if (place.width > PAD_ROOM)
						return false;
					std::memset(pad, ' ', width);
					if (column < record.length)
						std::memcpy(pad, field, record.length - column);
					field = pad;
				}
				if (!Field_Value(field, record, place, *out))
					return false;
				out += stride;
			}
		}
		if (last == stride)
			end = at;
		return true;
	});
	if (!read || !in_range())
		return 0;
	reader.Pass(end, static_cast<long>(count));
	return 1;
}

// ---------------------------------------------------------------- list-directed

// An item of a record: a value (count times), count nulls, or a token that is not a number.
struct ENTRY
{
	enum KIND : uint8_t
	{
		VALUE,
		NONE,
		BAD
	};
	double value;
	int32_t count;
	KIND kind;
};

// A record's items and what the records about it need to know of it.
struct LINE
{
	size_t first;    // its first item in its piece
	size_t next;     // where the record after it begins
	uint64_t values; // values its items give
	uint32_t items;
	uint8_t comma_first; // the first thing in it is a comma: a separator after a value that
	                     // ended the record before, else a null
	uint8_t blank;       // nothing but blanks
	uint8_t slash;       // a '/' ends the statement in it
	uint8_t after_value; // it ends with a value (no comma after)
};

// The records of a stretch of text, parsed on one thread.
struct PIECE
{
	std::vector<LINE> lines;
	std::vector<ENTRY> entries;
};

template <class T> void Parse_Line(const RECORD &record, LINE &line, std::vector<ENTRY> &entries)
{
	const char *text = record.text;
	const int n = static_cast<int>(record.length);
	line.first = entries.size();
	line.values = 0;
	line.slash = 0;
	int position = 0;
	while (position < n && (text[position] == ' ' || text[position] == '\t' || text[position] == '\r'))
		++position;
	line.blank = position >= n;
	line.comma_first = position < n && text[position] == ',';
	int after_value = 0;
	for (;;)
	{
		const char *token = nullptr;
		int length = 0, repeat = 1, starred = 0;
		LIST_ITEM item = Scan_List_Item(text, n, position, after_value, token, length, repeat, starred);
		if (item == LIST_NONE)
			break;
		if (item == LIST_SLASH)
		{
			line.slash = 1;
			break;
		}
		ENTRY entry{0.0, repeat, ENTRY::NONE};
		if (item == LIST_VALUE)
		{
			T value = 0;
			entry.kind = Convert(token, length, 0, 0, 0, value) ? ENTRY::VALUE : ENTRY::BAD;
			entry.value = static_cast<double>(value);
		}
		entries.push_back(entry);
		line.values += static_cast<uint64_t>(repeat);
	}
	line.items = static_cast<uint32_t>(entries.size() - line.first);
	line.after_value = static_cast<uint8_t>(after_value);
}

// A record among the pieces.
struct AT_LINE
{
	size_t piece;
	size_t line;
};

template <class T, class CHECK> int Read_List(LINE_READER &reader, int rows, int columns, T *values, CHECK in_range)
{
	const uint64_t n = static_cast<uint64_t>(columns);
	std::deque<PIECE> pieces;
	std::vector<AT_LINE> starts; // where each row begins, then where the records after the last do
	starts.reserve(static_cast<size_t>(rows) + 1);
	uint64_t in_row = 0; // values of the open row in its records before
	int after_value = 0;
	bool open = false;
	size_t done = 0, want = BLOCK, records = 0, passed = 0;
	uint64_t seen = 0;
	while (starts.size() <= static_cast<size_t>(rows))
	{
		size_t size = 0;
		int ended = 0;
		const char *text = reader.Look_Ahead(want, size, ended);
		// The whole records not yet parsed.
		size_t usable = size;
		if (!ended)
		{
			while (usable > done && text[usable - 1] != '\n')
				--usable;
		}
		if (usable <= done)
		{
			if (ended)
				return 0;
			want = 2 * size;
			continue;
		}
		// Stretches of whole records, one a piece.
		const SHARE share = Share(std::max<size_t>(1, (usable - done) / BLOCK), usable - done);
		const size_t base = pieces.size();
		pieces.resize(base + static_cast<size_t>(share.pieces));
		auto boundary = [&](size_t unit) {
			if (unit >= share.units)
				return usable;
			size_t at = done + unit * BLOCK;
			const char *feed = static_cast<const char *>(std::memchr(text + at - 1, '\n', usable - (at - 1)));
			return feed ? static_cast<size_t>(feed - text) + 1 : usable;
		};
		if (!Run_Pieces(share, [&](int piece, size_t first, size_t last) {
			    PIECE &own = pieces[base + static_cast<size_t>(piece)];
			    size_t at = first == 0 ? done : boundary(first);
			    const size_t end = boundary(last);
			    RECORD record;
			    while (at < end)
			    {
				    if (!Record_At(text, end, at, record))
					    return false;
				    own.lines.emplace_back();
				    Parse_Line<T>(record, own.lines.back(), own.entries);
				    own.lines.back().next = at;
			    }
			    return true;
		    }))
			return 0;
		done = usable;
		// Where the rows end: at the record of a row's last value or of its '/'.
		for (size_t p = base; p < pieces.size() && starts.size() <= static_cast<size_t>(rows); ++p)
			for (size_t i = 0; i < pieces[p].lines.size() && starts.size() <= static_cast<size_t>(rows); ++i)
			{
				const LINE &line = pieces[p].lines[i];
				++records;
				if (!open)
				{
					starts.push_back({p, i});
					open = true;
					in_row = 0;
					after_value = 0;
				}
				const uint64_t given = line.values - (line.comma_first && after_value ? 1 : 0);
				seen += line.values;
				if (line.slash || in_row + given >= n)
				{
					open = false;
					if (starts.size() == static_cast<size_t>(rows))
					{
						starts.push_back({p, i + 1});
						passed = line.next;
					}
					continue;
				}
				in_row += given;
				if (!line.blank)
					after_value = line.after_value;
			}
		if (starts.size() > static_cast<size_t>(rows))
			break;
		if (ended)
			return 0;
		// Enough further text for what is left, as the records so far hold values.
		const uint64_t left = (static_cast<uint64_t>(rows) - starts.size() + (open ? 1 : 0)) * n - (open ? in_row : 0);
		const double bytes_a_value = static_cast<double>(done) / static_cast<double>(std::max<uint64_t>(seen, 1));
		want = std::max(done + BLOCK, done + static_cast<size_t>(bytes_a_value * static_cast<double>(left) * 1.05));
	}
	// The values into their rows.
	const size_t stride = static_cast<size_t>(rows);
	bool read = Run_Pieces(Share(stride, passed), [&](int, size_t first, size_t last) {
		for (size_t r = first; r < last; ++r)
		{
			uint64_t c = 0;
			int carried = 0;
			for (AT_LINE at = starts[r]; c < n;)
			{
				if (at.line == pieces[at.piece].lines.size())
				{
					++at.piece;
					at.line = 0;
					continue;
				}
				const PIECE &piece = pieces[at.piece];
				const LINE &line = piece.lines[at.line++];
				const ENTRY *entry = piece.entries.data() + line.first, *end = entry + line.items;
				if (line.comma_first && carried)
					++entry;
				for (; entry < end && c < n; ++entry)
				{
					if (entry->kind == ENTRY::BAD)
						return false;
					const uint64_t take = std::min<uint64_t>(static_cast<uint64_t>(entry->count), n - c);
					if (entry->kind == ENTRY::VALUE)
					{
						const T value = static_cast<T>(entry->value);
						for (uint64_t t = 0; t < take; ++t)
							values[(c + t) * stride + r] = value;
					}
					c += take;
				}
				if (line.slash)
					break;
				if (!line.blank)
					carried = line.after_value;
			}
		}
		return true;
	});
	if (!read || !in_range())
		return 0;
	reader.Pass(passed, static_cast<long>(records));
	return 1;
}

} // namespace

ARRAY_READING &Array_Reading()
{
	static ARRAY_READING reading;
	return reading;
}

template <class T>
int Read_Array_Text(LINE_READER &text, const FORTRAN_FORMAT *format, int rows, int columns, T *values,
                    const VALUE_RANGE *range, double factor, const std::function<bool(int, int)> &takes)
{
	if (!Array_Reading().whole || rows <= 0 || columns <= 0 || text.Pending() || text.eof)
		return 0;
	// The values are in range before the reader moves past them.
	auto in_range = [&] {
		if (!range)
			return true;
		for (int c = 0; c < columns; ++c)
			for (int r = 0; r < rows; ++r)
			{
				const size_t i = static_cast<size_t>(c) * static_cast<size_t>(rows) + static_cast<size_t>(r);
				if (!range->Holds(static_cast<double>(values[i]) * factor) && (!takes || takes(c, r)))
					return false;
			}
		return true;
	};
	int ok = format ? Read_Formatted(text, *format, rows, columns, values, in_range)
	                : Read_List(text, rows, columns, values, in_range);
	return ok;
}

template int Read_Array_Text<int>(LINE_READER &, const FORTRAN_FORMAT *, int, int, int *, const VALUE_RANGE *, double,
                                  const std::function<bool(int, int)> &);
template int Read_Array_Text<double>(LINE_READER &, const FORTRAN_FORMAT *, int, int, double *, const VALUE_RANGE *,
                                     double, const std::function<bool(int, int)> &);
