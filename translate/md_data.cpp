/*
 * Turns the raw bytes of result files into header fields and decides whether each record can be
 * trusted before its values are used. MD_FILE::Open settles the framing once, and later reads go
 * through positioned reads on the handle it keeps. A caller walking the records decodes a header,
 * asks MD_INDEX::Fault about it, and calls Accept only when the answer is empty, since Fault
 * judges each record against what Accept stored from the earlier ones. The Md_ message functions
 * report on standard error why a walk stopped.
 */
#include "translate/md_data.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Built byte by byte, so the result does not depend on the host's byte order: 2C 00 00 00 gives
// 44. The bytes are widened to unsigned first because shifting a high byte into a signed int's
// sign bit is not portable.
int32_t Md_Int(const unsigned char *bytes)
{
	uint32_t value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
		static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
	return static_cast<int32_t>(value);
}

float Md_Float(const unsigned char *bytes)
{
	int32_t bits = Md_Int(bytes);
	float value;
	// Copies the bit pattern; a cast would convert the integer's numeric value instead.
	std::memcpy(&value, &bits, sizeof value);
	return value;
}

void ARRAY_HEADER::Decode_Array(const unsigned char *bytes)
{
	// Copies all 16 characters without adding a terminator, so text must not be handled as a C
	// string.
	std::memcpy(text, bytes + 16, sizeof text);
	ncol = Md_Int(bytes + 32);
	nrow = Md_Int(bytes + 36);
	ilay = Md_Int(bytes + 40);
}

void MODFLOW_HEADER::Decode(const unsigned char *bytes)
{
	kstp = Md_Int(bytes);
	kper = Md_Int(bytes + 4);
	pertim = Md_Float(bytes + 8);
	totim = Md_Float(bytes + 12);
	Decode_Array(bytes);
}

// The extra leading counter moves the step and period four bytes later than in a head record; with
// a single time the prefix is still 16 bytes, so Decode_Array serves both.
void MT3D_HEADER::Decode(const unsigned char *bytes)
{
	ntrans = Md_Int(bytes);
	kstp = Md_Int(bytes + 4);
	kper = Md_Int(bytes + 8);
	time = Md_Float(bytes + 12);
	Decode_Array(bytes);
}

MD_FILE::OPENED MD_FILE::Open(const char *name)
{
	Close();
	// Not blocking: a pipe named as a result file must not hang the reader.
	handle = open(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
	if (handle < 0)
		return NOT_OPENED;
	struct stat info;
	// Opening a directory or a pipe for reading can succeed, so the type is checked on the open
	// handle; size is meaningful only for a regular file.
	if (fstat(handle, &info) != 0 || !S_ISREG(info.st_mode))
	{
		Close();
		return NOT_OPENED;
	}
	size = info.st_size;
	// A framed file starts with the header's length, 44, before and after the header, then
	// the length of the values. A double-precision engine frames a 52-byte header (its two
	// times are 8 bytes each) or 8 bytes a value.
	unsigned char first[60];
	marked = 0;
	if (Read(0, first, 56) && Md_Int(first) == MD_HEADER_BYTES && Md_Int(first + 48) == MD_HEADER_BYTES)
	{
		// NCOL and NROW lie at 32 and 36 in the header, four bytes further here because of the
		// leading marker. With 10 x 20 cells, a values marker of 1600 means 8-byte reals, while
		// 800 is the 4-byte layout.
		int64_t cells = static_cast<int64_t>(Md_Int(first + 36)) * Md_Int(first + 40);
		// A marker is a 32-bit length: a size beyond it is no 8-byte layout (nor any other).
		if (cells > 0 && cells <= INT32_MAX / 8 && Md_Int(first + 52) == 8 * cells)
		{
			Close();
			return EIGHT_BYTE_VALUES;
		}
		marked = 1;
		return OPENED_MARKED;
	}
	// The closing marker of a 52-byte header lies at 4 + 52 = 56, hence the 60 bytes read.
	if (Read(0, first, 60) && Md_Int(first) == 52 && Md_Int(first + 56) == 52)
	{
		Close();
		return EIGHT_BYTE_VALUES;
	}
	// An empty or unrecognised file also ends here; Fault judges its records later.
	return OPENED_PLAIN;
}

void MD_FILE::Close()
{
	if (handle >= 0)
		close(handle);
	handle = -1;
	size = 0;
	marked = 0;
}

int MD_FILE::Read(int64_t at, void *buffer, size_t n) const
{
	if (handle < 0 || at < 0)
		return 0;
	char *to = static_cast<char *>(buffer);
	while (n > 0)
	{
		// pread may deliver fewer bytes than asked, so the loop continues from where it stopped.
		// End of file before n bytes counts as failure, and the buffer may then be partly filled.
		ssize_t got = pread(handle, to, n, static_cast<off_t>(at));
		if (got < 0 && errno == EINTR)
			continue;
		if (got <= 0)
			return 0;
		to += got;
		at += got;
		n -= static_cast<size_t>(got);
	}
	return 1;
}

int MD_FILE::Read_Strided(int64_t at, int64_t stride, int64_t count, size_t each, void *buffer) const
{
	char *to = static_cast<char *>(buffer);
	for (int64_t i = 0; i < count; ++i, at += stride, to += each)
		if (!Read(at, to, each))
			return 0;
	return 1;
}

std::string MD_INDEX::Fault(const MD_FILE &file, int64_t position, int ncol, int nrow, int ilay) const
{
	char text[160];
	unsigned char frame[56]; // header marker, header, its closing marker, values marker
	if (file.Marked())
	{
		if (!file.Read(position, frame, sizeof frame))
			return "its values end past the end of the file";
		for (int at : {0, 48})
			if (Md_Int(frame + at) != MD_HEADER_BYTES)
			{
				std::snprintf(text, sizeof text, "record marker %d where 44 was expected", Md_Int(frame + at));
				return text;
			}
	}
	if (ncol <= 0 || nrow <= 0)
	{
		std::snprintf(text, sizeof text, ncol <= 0 ? "NCOL %d is not positive" : "NROW %d is not positive",
			ncol <= 0 ? ncol : nrow);
		return text;
	}
	// The stored ncol is 0 until the first Accept, so the first record sets the size instead of
	// being compared.
	if (this->ncol && (ncol != this->ncol || nrow != this->nrow))
	{
		bool columns = ncol != this->ncol;
		std::snprintf(text, sizeof text, "%s %d differs from the first output time's %d",
			columns ? "NCOL" : "NROW", columns ? ncol : nrow, columns ? this->ncol : this->nrow);
		return text;
	}
	bool fits;
	// Layer 1 may only start a time when the previous one is whole. If the first time had 3
	// layers, then after layer 2 only 3 fits, and after layer 3 only 1. While the first time is
	// still being read, both 1 and the next layer fit.
	if (previous == 0 || ilay == 1)
		fits = ilay == 1 && Time_Whole(false, 1);
	else
		fits = ilay == previous + 1 && (!first_layers || ilay <= first_layers);
	if (!fits)
	{
		if (previous == 0 || (first_layers && previous == first_layers))
			std::snprintf(text, sizeof text, "ILAY %d where 1 was expected", ilay);
		else if (first_layers)
			std::snprintf(text, sizeof text, "ILAY %d where %d was expected", ilay, previous + 1);
		else
			std::snprintf(text, sizeof text, "ILAY %d where 1 or %d was expected", ilay, previous + 1);
		return text;
	}
	// Sizes are tested against the file before they are multiplied.
	int64_t cells = static_cast<int64_t>(ncol) * nrow;
	// Record_Bytes(0) is the overhead alone, 44 or 60 bytes. Dividing the room by 4 avoids
	// overflow in 4 * cells when the header holds huge dimensions.
	int64_t room = file.Size() - position - file.Record_Bytes(0);
	if (room < 0 || cells > room / 4)
		return "its values end past the end of the file";
	if (file.Marked())
	{
		int64_t values = 4 * cells;
		unsigned char closing[4];
		if (!file.Read(position + 56 + values, closing, sizeof closing))
			return "its values end past the end of the file";
		for (const unsigned char *marker : {frame + 52, closing + 0})
			if (Md_Int(marker) != values)
			{
				std::snprintf(text, sizeof text, "record marker %d where %lld was expected", Md_Int(marker),
					static_cast<long long>(values));
				return text;
			}
	}
	return "";
}

void MD_INDEX::Accept(int ncol_, int nrow_, int ilay)
{
	if (!ncol)
	{
		ncol = ncol_;
		nrow = nrow_;
	}
	// Must run before previous is overwritten: for layers 1, 2, 3, 1 the second 1 fixes
	// first_layers at 3.
	if (ilay == 1 && previous && !first_layers)
		first_layers = previous;
	previous = ilay;
}

void Md_Bad_Record(const std::string &name, int64_t position, const std::string &fault, int kept)
{
	std::fprintf(stderr, "%s: bad record at byte %lld: %s. Output times kept: %d\n", name.c_str(),
		static_cast<long long>(position), fault.c_str(), kept);
}

void Md_Short_Time(const std::string &name, int time, int layers, int expected, int kept)
{
	std::fprintf(stderr, "%s: output time %d ends after %d of its %d layers. Output times kept: %d\n",
		name.c_str(), time, layers, expected, kept);
}

void Md_Eight_Byte(const std::string &name)
{
	std::fprintf(stderr,
		"%s: the values are 8-byte reals (a double-precision engine build); only 4-byte reals can be read\n",
		name.c_str());
}
