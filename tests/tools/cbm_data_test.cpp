// The cell-by-cell mass file reader: its index and its three slices, in both layouts.
#include "tools/cbm_data.h"

#include "tests/core/tempfolder.h"
#include "tests/tools/toolrun.h"

#include <gtest/gtest.h>

#include <vector>

using tool_test::Framed;
using tool_test::Put_Float;
using tool_test::Put_Int;

namespace {

// Three columns, two rows, two layers; value 100 k + 10 r + c + step (all from 0).
std::string Record(int step, float time, bool framed)
{
	std::string header, values;
	Put_Int(header, step);
	Put_Float(header, time);
	// The label takes exactly 16 bytes, so the plain header is 4 + 4 + 16 + 3 x 4 = 36 bytes.
	header.append("MASS            ", 16);
	for (int count : {3, 2, 2})
		Put_Int(header, count);
	for (int k = 0; k < 2; ++k)
		for (int r = 0; r < 2; ++r)
			for (int c = 0; c < 3; ++c)
				Put_Float(values, static_cast<float>(100 * k + 10 * r + c + step));
	// Header and values get a frame each, 8 bytes more apiece: a record is 36 + 48 = 84 bytes
	// plain, 44 + 56 = 100 framed.
	return framed ? Framed(header) + Framed(values) : header + values;
}

class CbmData : public TempFolderTest
{
};

} // namespace

TEST_F(CbmData, IndexesRecordsAndServesLayerRowAndColumnSlices)
{
	for (bool framed : {false, true})
	{
		// The first two records share step 1, so a record number cannot pass for a step number.
		Write(Path("site.cbm"), Record(1, 0.5f, framed) + Record(1, 1.5f, framed) + Record(4, 3.0f, framed));
		CBM_DATA data(Path("site.cbm").c_str(), 65536);
		ASSERT_TRUE(data.Valid());
		EXPECT_EQ(data.Marked(), framed ? 1 : 0);
		EXPECT_EQ(data.Records(), 3);
		EXPECT_EQ(data.Columns(), 3);
		EXPECT_EQ(data.Rows(), 2);
		EXPECT_EQ(data.Layers(), 2);
		EXPECT_FLOAT_EQ(data.Time(2), 1.5f);
		EXPECT_EQ(data.Step(3), 4);
		// Records count from 1; a number outside 1 to 3 gives step 0.
		EXPECT_EQ(data.Step(4), 0);
		EXPECT_EQ(data.Step(0), 0);
		data.current_record = 3;
		// A record of -1 stands for current_record, here 3.
		EXPECT_EQ(data.Step(-1), 4);
		// Record 3 is the first whose step grew over its predecessor's.
		EXPECT_EQ(data.Next_Step_Record(1), 3);
		// 0 means that no later record has a greater step.
		EXPECT_EQ(data.Next_Step_Record(3), 0);
		EXPECT_EQ(data.Record_Offset(2), framed ? 52 + 48 : 36 + 48);
		EXPECT_EQ(data.Record_Offset(5), -1);

		float layer[6], row[6], column[4];
		ASSERT_NE(data.Get_XY(layer, 1, 3), nullptr);
		// Layers, rows and columns count from 0, records from 1: layer 1 of record 3 (step 4)
		// starts at 100 + 0 + 0 + 4 = 104.
		EXPECT_EQ(std::vector<float>(layer, layer + 6), (std::vector<float>{104, 105, 106, 114, 115, 116}));
		ASSERT_NE(data.Get_XZ(row, 1, 1), nullptr);
		EXPECT_EQ(std::vector<float>(row, row + 6), (std::vector<float>{11, 12, 13, 111, 112, 113}));
		// The same slice is read twice, so state left by the first call must not alter the second.
		for (int twice = 0; twice < 2; ++twice)
		{
			ASSERT_NE(data.Get_YZ(column, 2, 2), nullptr);
			// Rows run fastest, then layers: column 2 at step 1 gives 2 + 1 = 3, then 13, 103 and
			// 113.
			EXPECT_EQ(std::vector<float>(column, column + 4), (std::vector<float>{3, 13, 103, 113}));
		}
		EXPECT_EQ(data.Get_XY(layer, 2, 1), nullptr);
		EXPECT_EQ(data.Get_XZ(row, 2, 1), nullptr);
		EXPECT_EQ(data.Get_YZ(column, -1, 1), nullptr);
		EXPECT_EQ(data.Get_XY(layer, 0, 4), nullptr);
	}
}

TEST_F(CbmData, AHeaderChangedAfterIndexingIsNotRead)
{
	Write(Path("site.cbm"), Record(1, 0.5f, false));
	CBM_DATA data(Path("site.cbm").c_str(), 65536);
	ASSERT_TRUE(data.Valid());
	// The length stays 84 bytes, so the size alone cannot show the change.
	std::string changed = Record(2, 0.5f, false);
	Write(Path("site.cbm"), changed);
	float layer[6];
	EXPECT_EQ(data.Get_XY(layer, 0, 1), nullptr);
}

TEST_F(CbmData, AFileWithoutAWholeRecordIsNotOpen)
{
	// Nothing, a header one byte short, 24 of the 48 value bytes, and a framed record one byte
	// short.
	for (const std::string &text : {std::string(), std::string(35, '\0'), Record(1, 1.0f, false).substr(0, 60),
			 Record(1, 1.0f, true).substr(0, 99)})
	{
		Write(Path("site.cbm"), text);
		CBM_DATA data(Path("site.cbm").c_str(), 65536);
		EXPECT_FALSE(data.Valid()) << text.size() << " bytes";
		EXPECT_EQ(data.Records(), 0);
		EXPECT_EQ(data.Columns(), 0);
	}
	CBM_DATA missing(Path("none.cbm").c_str(), 65536);
	EXPECT_FALSE(missing.Valid());
}
