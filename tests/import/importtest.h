// The test folder of the shell's tests, with names inside it, and engine binary array files.
#pragma once

#include "tests/core/tempfolder.h"

#include <cstdint>
#include <cstring>
#include <vector>

class ImportTest : public TempFolderTest
{
public:
	std::string Path(const std::string &name) const { return TempFolderTest::Path(name.c_str()); }
	std::string Write(const std::string &name, const std::string &text) const
	{
		TempFolderTest::Write(Path(name), text);
		return Path(name);
	}
	std::string Read(const std::string &name) const { return TempFolderTest::Read(Path(name)); }

	// An engine's binary array file: a header record and a record of 4-byte values, with
	// the FORTRAN record markers or without.
	static void Add_Record(std::string &bytes, const void *data, uint32_t n, bool markers)
	{
		if (markers)
			bytes.append(reinterpret_cast<const char *>(&n), 4);
		bytes.append(static_cast<const char *>(data), n);
		if (markers)
			bytes.append(reinterpret_cast<const char *>(&n), 4);
	}
	static std::string Binary_Array(const std::vector<float> &values, int columns, int rows, bool markers)
	{
		std::string bytes;
		char header[44] = {};
		int32_t step = 1, period = 1, ncol = columns, nrow = rows, layer = 1;
		std::memcpy(header, &step, 4);
		std::memcpy(header + 4, &period, 4);
		std::memcpy(header + 16, "            HEAD", 16);
		std::memcpy(header + 32, &ncol, 4);
		std::memcpy(header + 36, &nrow, 4);
		std::memcpy(header + 40, &layer, 4);
		Add_Record(bytes, header, 44, markers);
		Add_Record(bytes, values.data(), static_cast<uint32_t>(values.size() * 4), markers);
		return bytes;
	}
};
