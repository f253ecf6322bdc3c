// Which cell holds a point: the grid model's Cell_Of, and the three that must agree with it
// because the calibration package and the pairing of the engine's records rely on it (the
// package writer, the observation list's flags and valid points, the calculator's layer).
#include "tests/calibration/cxofix.h"

#include "calibration/calbtran.h"
#include "core/cell.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// 2 x 2 columns of 10 x 10 (X and Y lines 0, 10, 20), two layers: bottom 0, middle 6, top 12.3
// (stored in single precision as 12.300000190734863).
std::unique_ptr<MODEL_DOMAIN> Cell_Of_Model()
{
	auto domain = std::make_unique<MODEL_DOMAIN>(2, 2, 2, 0.0, 0.0, 0.0, 10.0, 10.0, 6.0);
	for (int c = 0; c < 2; ++c)
		for (int r = 0; r < 2; ++r)
			domain->Set_Surface_Elevation(2, c, r, 12.3);
	return domain;
}

struct PLACE_CASE
{
	const char *what;
	double x, y, z;
	int layer, column, row;
};

TEST(CellOf, FacesCornersTopBottomAndTheDomainEdgeAgreeEverywhere)
{
	std::unique_ptr<MODEL_DOMAIN> domain = Cell_Of_Model();
	const double top = static_cast<double>(12.3f);
	const double up = std::nextafter(top, 100.0), down = std::nextafter(0.0, -1.0);
	const PLACE_CASE cases[] = {
		{"inside", 5, 5, 3, 0, 0, 0},
		{"on a column face", 10, 5, 3, 0, 0, 0},
		{"on a row face", 15, 10, 3, 0, 1, 0},
		{"on a layer face", 15, 15, 6, 0, 1, 1},
		{"on the corner of four columns and two layers", 10, 10, 6, 0, 0, 0},
		{"on the origin corner", 0, 0, 0, 0, 0, 0},
		{"on the far top corner", 20, 20, top, 1, 1, 1},
		{"on the top as typed", 15, 5, 12.3, 1, 1, 0},
		{"just above the stored top (within single-precision rounding)", 15, 5, up, -1, 1, 0},
		{"just above the top", 15, 5, 12.31, -1, 1, 0},
		{"just below the bottom", 5, 15, down, -1, 0, 1},
		{"just inside the right edge", 19.999999, 5, 3, 0, 1, 0},
		{"just outside the right edge", 20.000001, 5, 3, -1, -1, 0},
		{"just outside the left edge", -1e-9, 5, 3, -1, -1, 0},
		{"just outside the lower edge", 5, -1e-9, 3, -1, 0, -1},
		{"just outside the upper edge", 5, 20.000001, 3, -1, 0, -1},
	};
	OBSERVATION_LIST list(domain.get(), OBSERVATION_LIST::FLOW);
	CXO_OWNER owner;
	owner.domain = domain.get();
	CXO_CALCULATOR calculator(&owner, domain.get(), &list, nullptr, new TEST_TIMES({1.0f}), ".KPL");
	for (const PLACE_CASE &c : cases)
	{
		SCOPED_TRACE(c.what);
		CELL_PLACE place = domain->Cell_Of(c.x, c.y, c.z);
		EXPECT_EQ(place.layer, c.layer);
		EXPECT_EQ(place.column, c.column);
		EXPECT_EQ(place.row, c.row);
		bool held = c.layer >= 0 && c.column >= 0 && c.row >= 0;
		EXPECT_EQ(place.Inside(), held);
		EXPECT_EQ(domain->Find_Cell(c.x, c.y, c.z), held ? domain->Cell(c.layer, c.column, c.row) : nullptr);

		OBS_POINT point;
		point.x = c.x;
		point.y = c.y;
		point.z = c.z;
		list.Locate(&point);
		// The list flags exactly the points that no cell holds.
		EXPECT_EQ(point.Location_Errors() != 0, !held) << int(point.Location_Errors());
		EXPECT_EQ(list.Is_Active(&point), held || place.In_Plan());

		int layer = -1, column = -1, row = -1;
		EXPECT_EQ(CALB_TRANSLATOR::Locate_Cell(domain.get(), &point, layer, column, row), held ? 1 : 0);
		if (held)
		{
			EXPECT_EQ(layer, c.layer);
			EXPECT_EQ(column, c.column);
			EXPECT_EQ(row, c.row);
		}
		EXPECT_EQ(calculator.Point_Layer(&point), c.layer);
	}
}

} // namespace
