// CBM_DATA: the reader of the transport engine's cell-by-cell mass file (.CBM). It indexes the
// records once, headers only, and then reads one layer, one row across the layers or one
// column across the layers of any record.
//
// A record is a 36-byte header followed by NCOL x NROW x NLAY 4-byte reals, layer after
// layer, row after row, column after column; all numbers little-endian:
//
//   offset  0  int32     step number
//           4  float32   time
//           8  char[16]  text label, not NUL-terminated
//          24  int32     NCOL
//          28  int32     NROW
//          32  int32     NLAY
//          36  float32[NCOL x NROW x NLAY]
//
// The engines built with gfortran frame the header and the values each with a 4-byte length
// before and after; the first record decides which of the two layouts a file has.
//
// Every header is checked against the file before it is indexed: its time must be an
// ordinary real number (a MODFLOW budget file, whose records have this layout with the
// stress period in place of the time, is refused so), its three counts must be at least 1,
// its values (and frames) must end within the file, and they may not pass the 2^31 - 1 bytes
// a frame counts. The first record that fails ends the index, with a line on the standard
// error stream; the records before it stay readable. A tail too short for a header is a record cut inside its header: it ends
// the index the same way.
// Read and range messages go to the standard error stream too.
#pragma once

#include "core/dllist.h"
#include "translate/md_data.h"

#include <cstdint>
#include <memory>
#include <string>

enum { CBM_HEADER_BYTES = 36 };

struct CBM_HEADER
{
	int32_t step = 0;
	float time = 0.0f;
	char text[16] = {};
	int32_t ncol = 0;
	int32_t nrow = 0;
	int32_t nlay = 0;
	unsigned char bytes[CBM_HEADER_BYTES] = {}; // exactly as read

	void Decode(const unsigned char *from);
	int64_t Cells() const { return static_cast<int64_t>(ncol) * nrow * nlay; }
};

class CBM_DATA
{
public:
	// Opens and indexes the file; `cache_limit` bounds the values of cached column slices
	// (the newest slice is always kept).
	CBM_DATA(const char *file_name, int cache_limit);
	virtual ~CBM_DATA();
	CBM_DATA(const CBM_DATA &) = delete;
	CBM_DATA &operator=(const CBM_DATA &) = delete;

	// Of record `record` (1-based; -1 the current record); 0 for a record outside the index.
	virtual int Step(int record);
	virtual float Time(int record);
	// Of record 1; 0 without an open file.
	virtual int Columns();
	virtual int Rows();
	virtual int Layers();
	virtual int Records() { return index.Count(); }

	// Fill the buffer and answer it, or answer null after a message. Get_XY: the NCOL x NROW
	// values of the layer (from 0) of the record (from 1). Get_XZ: the NCOL values of the row
	// (from 0) of every layer, layer by layer. Get_YZ: the NROW values of the column (from 0)
	// of every layer. The buffer must hold the record's own counts.
	virtual float *Get_XY(float *buffer, int layer, int record);
	virtual float *Get_XZ(float *buffer, int row, int record);
	virtual float *Get_YZ(float *buffer, int column, int record);
	virtual float *Get_Current_XY(float *buffer) { return Get_XY(buffer, current_layer, current_record); }
	virtual float *Get_Current_XZ(float *buffer) { return Get_XZ(buffer, current_row, current_record); }
	virtual float *Get_Current_YZ(float *buffer) { return Get_YZ(buffer, current_column, current_record); }

	// The header of a record (1-based), or null.
	const CBM_HEADER *Header(int record);
	// Where a record's header starts in the file, -1 after the "Invalid time step #: " message.
	int64_t Record_Offset(int record);
	// The first record after `record` whose step number is greater than its predecessor's,
	// 0 when there is none.
	int Next_Step_Record(int record);

	// 1 while the file is open: it held at least one whole record.
	int Valid() const { return file.Is_Open(); }
	// 1 when the file has the gfortran record frames.
	int Marked() const { return marked; }
	// 1 when indexing stopped at a record that does not fit the file (reported then).
	int Cut_Short() const { return cut_short; }

	int current_row = 1;
	int current_column = 1;
	int current_layer = 1;
	int current_record = 1;

private:
	struct ENTRY
	{
		CBM_HEADER header;
		int64_t offset = 0; // of the record's first byte (its frame, when framed)
	};
	struct COLUMN_SLICE
	{
		std::unique_ptr<float[]> values;
		int64_t count = 0;
		int record = 0;
		int column = 0;
	};
	enum SLICE { XY, XZ, YZ };

	void Index();
	// Whether the record at `offset` fits the file; the reason when not.
	std::string Fault(int64_t offset, const CBM_HEADER &header) const;
	int Read(int64_t at, void *buffer, size_t n) const;
	// The record's entry when its index is good and its header still reads as indexed.
	ENTRY *Checked(int record, int index, SLICE slice);
	int64_t Header_At(const ENTRY &entry) const { return entry.offset + (marked ? 4 : 0); }
	int64_t Values_At(const ENTRY &entry) const { return entry.offset + (marked ? 48 : CBM_HEADER_BYTES); }
	int64_t Record_Bytes(int64_t cells) const { return (marked ? 52 : CBM_HEADER_BYTES) + 4 * cells; }
	int Read_Values(int64_t at, float *buffer, int64_t count) const;

	std::string name;
	MD_FILE file;
	int64_t size = 0;
	int marked = 0;
	int cut_short = 0;
	int64_t cache_limit;
	int64_t cached = 0;
	DLLIST<ENTRY> index;
	DLLIST<COLUMN_SLICE> cache; // oldest first
};
