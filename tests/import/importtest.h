// The test folder of the shell's tests, with names inside it, and engine binary array files.
#pragma once

#include "tests/core/tempfolder.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

// An array control record in fixed columns: LOCAT, CNSTNT, FMTIN, IPRN.
inline std::string Control(int locat, const char *constant, const char *fmtin = "", int iprn = -1)
{
	char line[96];
	std::snprintf(line, sizeof line, "%10d%10s%-20s%10d\n", locat, constant, fmtin, iprn);
	return line;
}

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

#include "core/dllist.h"
#include "core/timeint.h"
#include "core/units.h"
#include "import/impdom.h"

#include <initializer_list>

// A package read into a small import model: its size, its stress periods and units whose
// conversions leave values as they are (metres, days, m3/d, m/d).
class PackageTest : public ImportTest
{
protected:
	PackageTest()
	{
		units.length = 0;
		units.time = 3;
		units.pumping_rate = 0;
		units.conductivity = 3;
		units.recharge = 2;
	}
	// Columns 100 wide from x 0, rows 50 wide, layers 10 thick from 0, and `count` stress
	// periods of 10 days each.
	void Model(int layers, int rows, int columns, int count = 1)
	{
		ASSERT_EQ(model.Resize(layers, rows, columns), 1);
		model.Set_Column_Widths(std::vector<double>(static_cast<size_t>(columns), 100.0));
		model.Set_Row_Widths(std::vector<double>(static_cast<size_t>(rows), 50.0));
		std::vector<double> surfaces;
		for (int k = 0; k <= layers; ++k)
			surfaces.push_back(10.0 * k);
		model.Set_Layer_Elevations(surfaces);
		periods.Clear();
		for (int i = 0; i < count; ++i)
		{
			STRESS_PERIOD *period = new STRESS_PERIOD;
			period->Set_Start(10.0 * i);
			period->Set_Stop(10.0 * (i + 1));
			periods.Add(period);
		}
	}
	// The cell at a MODFLOW layer, row and column.
	CELL *At(int layer, int row, int column)
	{
		return model.Cell(model.Layers() - layer, column - 1, model.Rows() - row);
	}
	// A line of fixed fields ten wide.
	static std::string Fields(std::initializer_list<const char *> fields)
	{
		std::string line;
		for (const char *field : fields)
		{
			std::string text(field);
			line += std::string(text.size() < 10 ? 10 - text.size() : 0, ' ') + text;
		}
		return line + "\n";
	}

	IMPORT_MODEL_DOMAIN model;
	DLLIST<STRESS_PERIOD> periods;
	MODEL_UNITS units;
};
