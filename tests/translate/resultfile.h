// Binary result files made by the tests: records of a 44-byte header and NCOL x NROW 4-byte
// reals, plain or framed by the record markers of gfortran's unformatted files.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace result_file {

struct RECORD
{
	int time = 1; // the output time its values are made for
	int32_t kstp = 1, kper = 1;
	float pertim = 0.0f, totim = 0.0f;
	int32_t ncol = 4, nrow = 3, ilay = 1;
};

// The value a record of time t holds at layer k (0 the first), row r, column c.
inline float Value(int t, int k, int r, int c) { return static_cast<float>(t * 1000 + k * 100 + r * 10 + c); }

// Records of a ncol x nrow grid whose layers run as listed; ILAY 1 starts a new output time
// t, with KSTP t, KPER t + 10, PERTIM t / 2 and TOTIM 100 t.
inline std::vector<RECORD> Records(const std::vector<int> &ilays, int ncol = 4, int nrow = 3)
{
	std::vector<RECORD> records;
	int time = 0;
	for (int ilay : ilays)
	{
		if (ilay == 1 || !time)
			++time;
		RECORD record;
		record.time = time;
		record.kstp = time;
		record.kper = time + 10;
		record.pertim = 0.5f * static_cast<float>(time);
		record.totim = 100.0f * static_cast<float>(time);
		record.ncol = ncol;
		record.nrow = nrow;
		record.ilay = ilay;
		records.push_back(record);
	}
	return records;
}

inline void Put_Int(std::string &bytes, int32_t value)
{
	uint32_t v = static_cast<uint32_t>(value);
	for (int i = 0; i < 4; ++i)
		bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

inline void Put_Float(std::string &bytes, float value)
{
	int32_t bits;
	std::memcpy(&bits, &value, 4);
	Put_Int(bytes, bits);
}

inline std::string Header(const RECORD &record)
{
	std::string bytes;
	Put_Int(bytes, record.kstp);
	Put_Int(bytes, record.kper);
	Put_Float(bytes, record.pertim);
	Put_Float(bytes, record.totim);
	bytes += "            HEAD";
	Put_Int(bytes, record.ncol);
	Put_Int(bytes, record.nrow);
	Put_Int(bytes, record.ilay);
	return bytes;
}

// Header and values of one record; the values are shifted by `shift` (a file changed after
// it was read).
inline std::string Record_Bytes(const RECORD &record, bool marked, float shift = 0.0f)
{
	std::string values;
	for (int r = 0; r < record.nrow; ++r)
		for (int c = 0; c < record.ncol; ++c)
			Put_Float(values, Value(record.time, record.ilay - 1, r, c) + shift);
	std::string bytes;
	if (marked)
		Put_Int(bytes, 44);
	bytes += Header(record);
	if (marked)
	{
		Put_Int(bytes, 44);
		Put_Int(bytes, static_cast<int32_t>(values.size()));
	}
	bytes += values;
	if (marked)
		Put_Int(bytes, static_cast<int32_t>(values.size()));
	return bytes;
}

inline std::string File_Bytes(const std::vector<RECORD> &records, bool marked, float shift = 0.0f)
{
	std::string bytes;
	for (const RECORD &record : records)
		bytes += Record_Bytes(record, marked, shift);
	return bytes;
}

// Bytes of one record of a ncol x nrow grid.
inline int64_t Record_Size(int ncol, int nrow, bool marked) { return (marked ? 60 : 44) + 4 * ncol * nrow; }

// Writes in place, so that a reader holding the file sees the change.
inline void Write(const std::filesystem::path &path, const std::string &bytes)
{
	std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
	if (!file)
		file.open(path, std::ios::out | std::ios::binary);
	file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
	file.close();
	std::filesystem::resize_file(path, bytes.size());
}

} // namespace result_file
