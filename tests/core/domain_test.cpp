/*
 * Checks MODEL_DOMAIN from its geometry to its files. The first tests build small grids and ask
 * for lines, cells, slices and snapped points in the plan view and the two vertical sections. The
 * file tests save a domain to text, compare the bytes, load that text or a damaged copy into
 * another domain and save again. A refused load must leave the target as it was, so those tests
 * compare its state before and after. Others limit memory during a load or a save, or check
 * project opening, tracing, module registration and an assertion.
 */
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/safefile.h"

#include "core/textio.h"
#include "core/textline.h"
#include "core/trace.h"
#include "alloclimit.h"
#include "gridfix.h"
#include "textfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>
#include <unistd.h>

namespace {

// The main window's empty domain.
MODEL_DOMAIN *Small()
{
	// Columns, rows and layers come first, then the origin, then the cell sizes: column and row
	// lines lie at 0, 10 and 20, surfaces at 0, 6 and 12. The caller owns the domain, and the
	// tests hold it in a unique_ptr.
	return new MODEL_DOMAIN(2, 2, 2, 0, 0, 0, 10, 10, 6);
}

// Serves both as the text under test and as a snapshot for comparing a domain before and after. It
// carries the lines, the active flags and the surfaces but no zone numbers, so tests that care for
// those check K_Ref and its like separately. A failed save is reported in the calling test without
// stopping it.
std::string Grid_Text(MODEL_DOMAIN &domain)
{
	return Written([&](FILE *f) { EXPECT_EQ(domain.Save(f, SECTION_GRID), 1); });
}

// Copies the points into plain vectors, which can be compared and printed by the test library. It
// moves the list's cursor to its end.
std::vector<std::vector<double>> Points(DLLIST<POINT_3D> &list)
{
	std::vector<std::vector<double>> out;
	for (POINT_3D *p = list.First(); p; p = list.Next())
		out.push_back({p->x, p->y, p->z});
	return out;
}

TEST(ModelDomain, UniformGrid)
{
	std::unique_ptr<MODEL_DOMAIN> d(Small());
	double lines[3];
	d->Column_Lines(lines);
	EXPECT_EQ(std::vector<double>(lines, lines + 3), (std::vector<double>{0, 10, 20}));
	d->Row_Lines(lines);
	EXPECT_EQ(std::vector<double>(lines, lines + 3), (std::vector<double>{0, 10, 20}));
	d->Base_Elevations(lines);
	EXPECT_EQ(std::vector<double>(lines, lines + 3), (std::vector<double>{0, 6, 12}));
	// Index 499 is the last of the largest grid allowed, 500 by 500, far outside this one of 2 by
	// 2.
	d->Surface_Elevations(499, 499, lines); // the surfaces are filled wholly
	EXPECT_EQ(std::vector<double>(lines, lines + 3), (std::vector<double>{0, 6, 12}));
	// A new domain starts at its top layer, index 1 of 0 and 1, but at the first row and column.
	EXPECT_EQ(d->Current_Layer(), 1);
	EXPECT_EQ(d->Current_Row(), 0);
	EXPECT_EQ(d->Current_Column(), 0);
	EXPECT_EQ(d->Columns() * d->Rows() * d->Layers(), 8);
	for (int k = 0; k < 2; ++k)
		for (int c = 0; c < 2; ++c)
			for (int r = 0; r < 2; ++r)
			{
				CELL *cell = d->Cell(k, c, r);
				ASSERT_NE(cell, nullptr);
				EXPECT_EQ(cell->Layer(), k);
				EXPECT_EQ(cell->Column(), c);
				EXPECT_EQ(cell->Row(), r);
			}
	// Indexes outside the grid answer nullptr here, whereas Cell_Box_At ends the program for them,
	// as the last test of the file shows.
	EXPECT_EQ(d->Cell(2, 0, 0), nullptr);
	EXPECT_EQ(d->Cell(0, 2, 0), nullptr);
	EXPECT_EQ(d->Cell(0, 0, -1), nullptr);
	double low, high;
	d->X_Range(low, high);
	EXPECT_EQ(high, 20.0);
	d->Current_Layer_Z_Range(low, high);
	EXPECT_EQ(low, 6.0);
	EXPECT_EQ(high, 12.0);
	// Cells are named by layer, column, row. Layer 1, column 1, row 0 starts at x 10, y 0 and
	// elevation 6; layer 0, column 0, row 1, asked for below, starts at x 0, y 10 and elevation 0.
	CELL_BOX box = d->Cell_Box(d->Cell(1, 1, 0));
	EXPECT_EQ(std::vector<double>({box.x, box.y, box.z, box.dx, box.dy, box.dz}),
	          (std::vector<double>{10, 0, 6, 10, 10, 6}));
	box = d->Cell_Box_At(0, 0, 1);
	EXPECT_EQ(std::vector<double>({box.x, box.y, box.z, box.dx, box.dy, box.dz}),
	          (std::vector<double>{0, 10, 0, 10, 10, 6}));
}

TEST(ModelDomain, LookupsByPoint)
{
	std::unique_ptr<MODEL_DOMAIN> d(Small());
	struct Case
	{
		double at;
		int index;
		double low, high;
	} cases[] = {{5, 0, 0, 10}, {10, 0, 0, 10}, {20, 1, 10, 20}, {0, 0, 0, 10}, {-1, -1, 0, 0}, {20.5, -1, 0, 0}};
	// A point on a shared line belongs to the lower column: 10 gives column 0 with bounds 0 to 10.
	// Both outer lines still count as inside, so 0 gives column 0 and 20 gives column 1, while -1
	// and 20.5 give -1. Rows follow the same rule.
	for (const Case &c : cases)
	{
		double low = 0, high = 0;
		EXPECT_EQ(d->Find_Column(c.at, &low, &high), c.index) << c.at;
		EXPECT_EQ(low, c.low);
		EXPECT_EQ(high, c.high);
		EXPECT_EQ(d->Find_Row(c.at), c.index) << c.at;
	}
	EXPECT_EQ(d->Find_Cell(5, 15, 3), d->Cell(0, 0, 1));
	EXPECT_EQ(d->Find_Cell(5, 15, 6), d->Cell(0, 0, 1)); // a shared surface belongs to the lower layer
	EXPECT_EQ(d->Find_Cell(15, 5, 12), d->Cell(1, 1, 0));
	EXPECT_EQ(d->Find_Cell(15, 5, 12.5), nullptr);
	EXPECT_EQ(d->Find_Cell(25, 5, 3), nullptr);
}

TEST(ModelDomain, ViewPointsInEachView)
{
	std::unique_ptr<MODEL_DOMAIN> d(Small());
	// Raises the top from 12 to 15 in column 1, row 1 only. The sections below can then tell
	// whether a lookup uses the elevations of the cell it is in or one height for the whole layer.
	d->Set_Surface_Elevation(2, 1, 1, 15.0);
	d->Set_Current_Layer(0);
	EXPECT_EQ(d->View_Point_Inside(20, 20), 1);
	EXPECT_EQ(d->View_Point_Inside(20.1, 20), 0);
	EXPECT_EQ(d->Cell_At_View_Point(10, 10), d->Cell(0, 0, 0));
	EXPECT_EQ(d->Cell_At_View_Point(15, 12), d->Cell(0, 1, 1));
	// The plan view has no vertical bounds to give: the answer is -1, here with no place passed
	// for them.
	EXPECT_EQ(d->View_Point_Cell_Bounds(15, 12, nullptr, nullptr), -1);

	d->Set_View_Mode(By_Row);
	d->Set_Current_Row(1);
	EXPECT_EQ(d->View_Point_Inside(15, 14), 1);  // the top rises to 15 at column 1
	EXPECT_EQ(d->View_Point_Inside(5, 14), 0);
	EXPECT_EQ(d->Cell_At_View_Point(15, 6), d->Cell(0, 1, 1));
	EXPECT_EQ(d->Cell_At_View_Point(15, 14), d->Cell(1, 1, 1));
	double bottom = 0, top = 0;
	// In a section the first coordinate runs along the slice and the second is an elevation. The
	// answer is the layer: elevation 14 lies between 6 and the raised 15, so it is 1. At x 5 the
	// top is still 12, so elevation 13 below answers -1.
	EXPECT_EQ(d->View_Point_Cell_Bounds(15, 14, &bottom, &top), 1);
	EXPECT_EQ(bottom, 6.0);
	EXPECT_EQ(top, 15.0);
	EXPECT_EQ(d->View_Point_Cell_Bounds(-5, 3, &bottom, &top), 0); // outside: taken at column 0
	EXPECT_EQ(d->View_Point_Cell_Bounds(5, 13, &bottom, &top), -1);

	d->Set_View_Mode(By_Column);
	// Here the first coordinate runs along the rows: 12 is row 1, whose top is 15, so elevation 13
	// finds a cell. 5 is row 0 with its top at 12, so the same elevation finds none.
	d->Set_Current_Column(1);
	EXPECT_EQ(d->Cell_At_View_Point(10, 6), d->Cell(0, 1, 0));
	EXPECT_EQ(d->Cell_At_View_Point(12, 13), d->Cell(1, 1, 1));
	EXPECT_EQ(d->Cell_At_View_Point(5, 13), nullptr);
	// A mode that is none of the three views has no inside and no cells.
	d->Set_View_Mode(7);
	EXPECT_EQ(d->View_Point_Inside(5, 5), 0);
	EXPECT_EQ(d->View_Cell_Count(), 0);
}

TEST(ModelDomain, SlicesStepAndWrap)
{
	MODEL_DOMAIN d(3, 4, 2, 0, 0, 0, 1, 1, 1);
	struct Step
	{
		uint8_t mode;
		int start, after_next, after_previous, count;
	} steps[] = {
		{By_Layer, 0, 1, 0, 12},  // from layer 0 to the top layer
		{By_Row, 0, 3, 0, 6},
		{By_Column, 2, 0, 2, 8},
	};
	// All three indexes get the same start, and only the one of the current view is read back.
	// Rows step downwards on Next_Slice, so row 0 wraps to row 3, while columns step upwards, so
	// column 2 wraps to 0. The counts are those of one slice: 3 x 4 in a layer, 3 x 2 in a row, 4
	// x 2 in a column.
	for (const Step &s : steps)
	{
		d.Set_View_Mode(s.mode);
		d.Set_Current_Layer(s.start);
		d.Set_Current_Row(s.start);
		d.Set_Current_Column(s.start);
		d.Next_Slice();
		int now = s.mode == By_Layer ? d.Current_Layer() : s.mode == By_Row ? d.Current_Row() : d.Current_Column();
		EXPECT_EQ(now, s.after_next) << int(s.mode);
		d.Previous_Slice();
		now = s.mode == By_Layer ? d.Current_Layer() : s.mode == By_Row ? d.Current_Row() : d.Current_Column();
		EXPECT_EQ(now, s.after_previous) << int(s.mode);
		EXPECT_EQ(d.View_Cell_Count(), s.count);
	}
	d.Set_View_Mode(By_Layer);
	d.Set_Current_Layer(1);
	d.Previous_Slice(); // from the top layer to layer 0
	EXPECT_EQ(d.Current_Layer(), 0);
	// Each of these four indexes lies just outside the grid and is ignored. The row and column
	// stay at the 2 of the last step above, and the layer at the 0 that Previous_Slice left.
	d.Set_Current_Row(4);
	d.Set_Current_Row(-1);
	d.Set_Current_Column(3);
	d.Set_Current_Layer(2);
	EXPECT_EQ(d.Current_Row(), 2);
	EXPECT_EQ(d.Current_Column(), 2);
	EXPECT_EQ(d.Current_Layer(), 0);

	DLLIST<CELL> cells;
	// The cells belong to the domain; an owning list would delete them at the first Clear below.
	cells.owns = 0;
	d.Set_View_Mode(By_Row);
	// Row 2 is taken layer by layer with the columns inside, so after the three cells of layer 0
	// the fourth is the first cell of layer 1.
	d.Slice_Cells(cells, 2);
	ASSERT_EQ(cells.Count(), 6);
	EXPECT_EQ(cells.Go_To(1), d.Cell(0, 0, 2));
	EXPECT_EQ(cells.Go_To(4), d.Cell(1, 0, 2));
	cells.Clear();
	d.Set_View_Mode(By_Layer);
	d.Slice_Cells(cells);
	ASSERT_EQ(cells.Count(), 12);
	EXPECT_EQ(cells.Go_To(2), d.Cell(0, 0, 1)); // columns outer, rows inner
	cells.Clear();
	// There is no layer 5, so nothing is added to the list.
	d.Slice_Cells(cells, 5);
	EXPECT_EQ(cells.Count(), 0);
}

TEST(ModelDomain, Snapping)
{
	std::unique_ptr<MODEL_DOMAIN> d(Small());
	struct Case
	{
		double x, tolerance, result;
		int snapped;
	} cases[] = {
		{10, 0, 10, 1}, {4, 0, 0, 0}, {6, 0, 10, 0}, {5, 0, 10, 0}, // equal distance: the upper line
		{-3, 0, 0, 0},  {-3, 3, 0, 1}, {26, 5, 20, 0}, {12, 2, 10, 1},
	};
	// The nearest line comes back even when it is too far away, so a caller must ask Snapped()
	// whether the point was within the tolerance. The tolerance itself is included: 12 with a
	// tolerance of 2 snaps to 10, but 26 with 5 gives 20 and counts as not snapped.
	for (const Case &c : cases)
	{
		d->Set_Snap_Tolerance(c.tolerance);
		EXPECT_EQ(d->Snap_X(c.x), c.result) << c.x;
		EXPECT_EQ(d->Snapped(), c.snapped) << c.x;
		EXPECT_EQ(d->Snap_Y(c.x), c.result) << c.x;
	}
	d->Set_Snap_Tolerance(0.5);
	EXPECT_EQ(d->Snap_Z(5, 5.8), 5.8); // plan view: nothing
	d->Set_View_Mode(By_Row);
	// The surfaces are at 0, 6 and 12. 5.8 is 0.2 from 6 and within the tolerance of 0.5. 8.0 also
	// gives 6, but at a distance of 2, so it does not count as snapped.
	EXPECT_EQ(d->Snap_Z(5, 5.8), 6.0);
	EXPECT_EQ(d->Snapped(), 1);
	EXPECT_EQ(d->Snap_Z(5, 8.0), 6.0);
	EXPECT_EQ(d->Snapped(), 0);
	EXPECT_EQ(d->Snap_Z(-50, 11.0), 12.0); // no column: column 0
}

TEST(ModelDomain, LinesOfTheView)
{
	std::unique_ptr<MODEL_DOMAIN> d(Small());
	// Surface 1 now steps from 6 in column 0 to 8 in column 1, along row 0, which is the current
	// row of the section below.
	d->Set_Surface_Elevation(1, 1, 0, 8.0);
	DLLIST<POINT_3D> line;
	d->Horizontal_Line(line, 1);
	EXPECT_EQ(Points(line), (std::vector<std::vector<double>>{{0, 10, 0}, {20, 10, 0}}));
	line.Clear();
	d->Vertical_Line(line, 2);
	EXPECT_EQ(Points(line), (std::vector<std::vector<double>>{{20, 0, 0}, {20, 20, 0}}));
	line.Clear();
	d->Horizontal_Strip(line, 0);
	EXPECT_EQ(Points(line), (std::vector<std::vector<double>>{{0, 10, 0}, {20, 10, 0}, {20, 0, 0}, {0, 0, 0}}));

	d->Set_View_Mode(By_Row);
	line.Clear();
	d->Horizontal_Line(line, 1);
	// A surface is drawn as steps, with two points for each column: flat at 6 from x 0 to 10, then
	// straight up to 8 and flat to 20.
	EXPECT_EQ(Points(line), (std::vector<std::vector<double>>{{0, 0, 6}, {10, 0, 6}, {10, 0, 8}, {20, 0, 8}}));
	line.Clear();
	d->Vertical_Line(line, 1); // taken at the column to its left
	EXPECT_EQ(Points(line), (std::vector<std::vector<double>>{{10, 0, 0}, {10, 0, 12}}));
	line.Clear();
	d->Vertical_Strip(line, 0);
	EXPECT_EQ(Points(line),
	          (std::vector<std::vector<double>>{{0, 0, 0}, {0, 0, 12}, {10, 0, 12}, {10, 0, 0}}));
	line.Clear();
	d->Horizontal_Strip(line, 0);
	// The outline of layer 0 goes right along its upper surface and back left along its lower one.
	// The point at x 10 comes twice on the way back because the lower surface also gives two
	// points for each column, even where it is flat.
	EXPECT_EQ(Points(line), (std::vector<std::vector<double>>{
	                            {0, 0, 6}, {10, 0, 6}, {10, 0, 8}, {20, 0, 8}, {20, 0, 0}, {10, 0, 0}, {10, 0, 0}, {0, 0, 0}}));
	double low, high;
	// The section's range now reaches the highest top along the row, 14. The plan view's range
	// further down is that of layer 0 alone, up to the 8 set above.
	d->Set_Surface_Elevation(2, 1, 0, 14.0);
	d->View_Vertical_Range(low, high);
	EXPECT_EQ(low, 0.0);
	EXPECT_EQ(high, 14.0);
	d->Set_View_Mode(By_Layer);
	d->Set_Current_Layer(0);
	d->View_Vertical_Range(low, high);
	EXPECT_EQ(low, 0.0);
	EXPECT_EQ(high, 8.0);
}

TEST(ModelDomain, ZoneColours)
{
	struct Case
	{
		int zone, first, second;
	} cases[] = {{1, 15, 15}, {2, 1, 1}, {14, 13, 13}, {-1, 13, 15}, {0, 1, 15}, {15, 1, 15}, {16, 2, 15}, {-16, 0, 15}, {44, 15, 15}};
	for (const Case &c : cases)
	{
		// Starts at a value that no case expects, so a colour left unset is noticed. In the cases,
		// zones 1, 2, 14 and 44 give the same colour twice, while the others pair a first colour
		// with 15.
		int first = -9, second = -9;
		MODEL_DOMAIN::Zone_Colours(c.zone, first, second);
		EXPECT_EQ(first, c.first) << c.zone;
		EXPECT_EQ(second, c.second) << c.zone;
	}
}

TEST(ModelDomain, GridFileBytes)
{
	MODEL_DOMAIN d(2, 1, 1, 0, 0, 0, 10, 5, 6);
	d.Cell(0, 1, 0)->Set_Active(0);
	d.Set_Surface_Elevation(1, 1, 0, 6.25);
	std::string text = Grid_Text(d);
	// The order is: each count followed by its lines, the elevations of column 0, row 0, the
	// flags, the three counts again, then the surfaces with one line for each column. The raised
	// 6.25 therefore appears only in the last block, and the header still says 6.
	EXPECT_EQ(text, "2\n0\n10\n20\n1\n0\n5\n1\n0\n6\n\n"
	                "1 0 \n\n"
	                "\n2\n1\n1\n\n"
	                "0.00000000e+000 \n0.00000000e+000 \n6.00000000e+000 \n6.25000000e+000 \n");
	MODEL_DOMAIN back(2, 2, 2, 0, 0, 0, 10, 10, 6);
	back.Set_View_Mode(By_Row);
	// Column 1 would still exist in the grid read below, yet Load goes back to column 0 and the
	// top layer. The view mode set just before is kept.
	back.Set_Current_Column(1);
	FILE_PTR file = Text_File(text);
	ASSERT_EQ(back.Load(file.get(), SECTION_GRID), 1) << back.Error_Text();
	EXPECT_EQ(back.Rows(), 1);
	EXPECT_EQ(back.Cell(0, 1, 0)->Active(), 0);
	EXPECT_EQ(back.Surface_Elevation(1, 1, 0), 6.25f);
	EXPECT_EQ(back.Current_Column(), 0);
	EXPECT_EQ(back.Current_Layer(), 0);
	EXPECT_EQ(back.Show_By(), By_Row);
	EXPECT_EQ(Grid_Text(back), text);
}

// The grid file of d as the C library's formatting writes it: each elevation "%.8e" with
// its exponent widened to three digits, at least ten wide.
std::string Library_Grid_Text(MODEL_DOMAIN &d)
{
	// Builds the expected text from the domain's values, without its writer, so the two can be
	// compared byte for byte.
	const int NC = d.Columns(), NR = d.Rows(), NL = d.Layers();
	std::string want;
	auto line = [&](double value) { want += Gv_Exact_Text(value) + '\n'; };
	want += std::to_string(NC) + "\n";
	for (double x : Column_Lines(d))
		line(x);
	want += std::to_string(NR) + "\n";
	for (double y : Row_Lines(d))
		line(y);
	want += std::to_string(NL) + "\n";
	for (int k = 0; k <= NL; ++k)
		line(d.Surface_Elevation(k, 0, 0));
	want += "\n";
	for (int k = 0; k < NL; ++k)
	{
		// Flag lines run from the last row down to the first, while the surface values further
		// down run from the first row up.
		for (int r = NR - 1; r >= 0; --r)
		{
			for (int c = 0; c < NC; ++c)
				want += d.Cell(k, c, r)->Active() ? "1 " : "0 ";
			want += "\n";
		}
		want += "\n";
	}
	want += "\n" + std::to_string(NC) + "\n" + std::to_string(NR) + "\n" + std::to_string(NL) + "\n\n";
	for (int k = 0; k <= NL; ++k)
		for (int c = 0; c < NC; ++c)
		{
			for (int r = 0; r < NR; ++r)
			{
				char text[64];
				std::snprintf(text, sizeof text, "%.8e", static_cast<double>(d.Surface_Elevation(k, c, r)));
				std::string number = Gv_Widen_Exponent(text);
				// Only a text such as "inf" is short enough to be padded, with seven blanks; a
				// finite number already has at least 15 characters.
				want += std::string(number.size() < 10 ? 10 - number.size() : 0, ' ') + number + " ";
				// The line ends after every tenth value, and the column adds a line end of its
				// own. A row count that is a multiple of ten thus leaves an empty line: 20 values
				// make two full lines and an empty one.
				if ((r + 1) % 10 == 0)
					want += "\n";
			}
			want += "\n";
		}
	return want;
}

void Expect_Same_Text(const std::string &got, const std::string &want)
{
	// Equal sizes come first, because the loop below indexes both texts with one counter. The
	// texts are then compared as a bool, so a difference does not print megabytes; the loop shows
	// the 80 bytes around the first one instead.
	ASSERT_EQ(got.size(), want.size());
	EXPECT_TRUE(got == want);
	for (size_t i = 0; i < got.size(); ++i)
		if (got[i] != want[i])
		{
			ADD_FAILURE() << "first difference at byte " << i << ": " << got.substr(i > 40 ? i - 40 : 0, 80);
			break;
		}
}

TEST(ModelDomain, LargeGridFileBytesAreThoseOfTheLibrarysFormatting)
{
	// Large enough for the surfaces to be formatted on several threads; elevations of every
	// kind (flat runs, negatives, tiny, huge, halves that round to even), each written as the
	// C library's "%.8e" with its exponent widened to three digits.
	const int NC = 230, NR = 301, NL = 3;
	MODEL_DOMAIN d(NC, NR, NL, 0, 0, 0, 10, 5, 6);
	unsigned long long seed = 99;
	for (int k = 0; k <= NL; ++k)
		for (int c = 0; c < NC; ++c)
			for (int r = 0; r < NR; ++r)
			{
				// A fixed start and unsigned arithmetic that wraps around give the same elevations
				// on each run, so a failure can be repeated.
				seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
				// The upper 53 bits divided by 2 to the 53rd give a fraction from 0 up to 1. Less
				// 0.3, about three in ten values are negative. The power of ten runs from -25 to
				// 24, which stays within single precision.
				double value = (static_cast<double>(seed >> 11) / 9007199254740992.0 - 0.3) *
				               std::pow(10.0, static_cast<int>((seed >> 3) % 50) - 25);
				if (c % 7 == 0)
					value = 100.0 * k; // a flat stretch
				if (r % 13 == 0)
					value = 1.00005 + k; // halves after rounding to float
				d.Set_Surface_Elevation(k, c, r, value);
			}
	for (int c = 0; c < NC; c += 3)
		d.Cell(1, c, c % NR)->Set_Active(0);
	Expect_Same_Text(Grid_Text(d), Library_Grid_Text(d));
}

// Elevations at the edges of the short road the writer takes for the magnitudes of real
// models (1e-3 to 8e6) and beyond it, exact halves of the ninth digit that round to even
// either way, and single-precision values of every bit pattern, each as the C library
// writes it.
TEST(ModelDomain, GridFileElevationsOfEveryBitPatternAreThoseOfTheLibrarysFormatting)
{
	const float edges[] = {2097151.875f, 2097150.625f, -2097151.875f, 1048575.9375f, 8388607.5f, 8388608.0f,
	                       8388609.0f, 9999999.0f, 0.0009765625f, 0.00097656244f, 0.001f, 0.00099999993f,
	                       0.0019531249f, 1.0f, 10.0f, 9.9999990f, 99999.99f, 123456.79f, 0.0f, -0.0f,
	                       1e-40f, -1.4e-45f, 3.4028235e38f, -1e30f, 1e-30f, INFINITY, -INFINITY};
	const int NC = 7, NR = 1000, NL = 1;
	MODEL_DOMAIN d(NC, NR, NL, 0, 0, 0, 10, 5, 6);
	uint32_t seed = 12345;
	int at = 0;
	for (int k = 0; k <= NL; ++k)
		for (int c = 0; c < NC; ++c)
			for (int r = 0; r < NR; ++r, ++at)
			{
				float value;
				// The chosen edge values fill the first rows of column 0 on the lowest surface;
				// generated values take all the places after them.
				if (at < static_cast<int>(std::size(edges)))
					value = edges[at];
				else
				{
					// Every exponent, the magnitudes of real models most often.
					seed = seed * 1664525u + 1013904223u;
					// Two values in three keep their sign and fraction bits but get an exponent
					// field from 115 to 151, which means magnitudes from 2 to the -12th up to just
					// below 2 to the 25th. The third keeps all its bits and may be tiny, huge or
					// infinite.
					uint32_t bits = seed;
					if (at % 3 != 0)
						bits = (bits & 0x807FFFFFu) | static_cast<uint32_t>(115 + (seed >> 8) % 37) << 23;
					std::memcpy(&value, &bits, sizeof value);
					// An exponent of all ones with a nonzero fraction is a NaN. 1.5 takes its
					// place, so the comparison covers finite values and infinities only.
					if (std::isnan(value))
						value = 1.5f;
				}
				d.Set_Surface_Elevation(k, c, r, value);
			}
	Expect_Same_Text(Grid_Text(d), Library_Grid_Text(d));
}

// Each elevation comes back as the single-precision value the grid holds, from the file
// written now and from the four decimals older files hold.
TEST(ModelDomain, ElevationsReadBackAsStored)
{
	const double values[] = {4565.625, 4e-7, 1e-12, 0.1, 1.0 / 3.0, 123456.789, 2.5e-5, 1.4142135623730951};
	const int NR = 8;
	MODEL_DOMAIN d(1, NR, 1, 0, 0, 0, 10, 5, 6);
	for (int r = 0; r < NR; ++r)
	{
		// The bottom is the negative of the top, so it lies below it in each row and Load has no
		// reason to bring it down, which would change the value under test.
		d.Set_Surface_Elevation(0, 0, r, -values[r]);
		d.Set_Surface_Elevation(1, 0, r, values[r]);
	}
	const std::string text = Grid_Text(d);
	MODEL_DOMAIN back(2, 2, 2, 0, 0, 0, 10, 10, 6);
	FILE_PTR file = Text_File(text);
	ASSERT_EQ(back.Load(file.get(), SECTION_GRID), 1) << back.Error_Text();
	for (int r = 0; r < NR; ++r)
	{
		SCOPED_TRACE(values[r]);
		EXPECT_EQ(back.Surface_Elevation(1, 0, r), static_cast<float>(values[r]));
		EXPECT_EQ(back.Surface_Elevation(0, 0, r), static_cast<float>(-values[r]));
	}
	const std::string now = "1.41421354e+000", old = "    1.4142e+000";
	std::string older = text;
	ASSERT_NE(older.find(now), std::string::npos) << text;
	// The last match is the top surface in row 7; the same digits stand earlier, after a minus
	// sign, in the bottom surface. Both texts are 15 characters wide, so nothing else moves.
	older.replace(older.rfind(now), now.size(), old);
	FILE_PTR old_file = Text_File(older);
	ASSERT_EQ(back.Load(old_file.get(), SECTION_GRID), 1) << back.Error_Text();
	EXPECT_EQ(back.Surface_Elevation(1, 0, 7), 1.4142f);
}

TEST(ModelDomain, GridFileRoundTripKeepsEveryRow)
{
	// Three columns of 20 rows: enough rows for each surface column to need more than one line.
	MODEL_DOMAIN d(3, 20, 2, 100.5, -20, -50, 2.5, 7.25, 12.5);
	// The added part is at most 0.123456 x 3 x 20, about 7.4, while the surfaces are 25 apart.
	// They do not cross, so no elevation is corrected on loading.
	for (int k = 0; k <= 2; ++k)
		for (int c = 0; c < 3; ++c)
			for (int r = 0; r < 20; ++r)
				d.Set_Surface_Elevation(k, c, r, -50 + 25 * k + 0.123456 * (c + 1) * (r + 1));
	for (int r = 0; r < 20; r += 3)
		d.Cell(1, r % 3, r)->Set_Active(0);
	std::string text = Grid_Text(d);
	// Each surface column of 20 values: two full lines and an empty line.
	size_t block = text.find("\n\n3\n20\n2\n\n");
	ASSERT_NE(block, std::string::npos);
	// The block that was searched for is 10 characters long, so the lines start at the first
	// surface value. Three surfaces of three columns make the nine groups checked below.
	std::istringstream lines(text.substr(block + 10));
	std::string line;
	for (int column = 0; column < 3 * 3; ++column)
	{
		for (int full = 0; full < 2; ++full)
		{
			ASSERT_TRUE(std::getline(lines, line));
			EXPECT_EQ(std::count(line.begin(), line.end(), 'e'), 10) << line;
			EXPECT_EQ(line.back(), ' ');
		}
		ASSERT_TRUE(std::getline(lines, line));
		EXPECT_EQ(line, "");
	}
	EXPECT_FALSE(std::getline(lines, line));

	// With no file to open, this domain has no grid at all, so Load has to make every part of it.
	MODEL_DOMAIN back("no such project");
	FILE_PTR file = Text_File(text);
	ASSERT_EQ(back.Load(file.get(), SECTION_GRID), 1) << back.Error_Text();
	// The surfaces come back to the precision of the file; saved again, they stay.
	std::string again = Grid_Text(back);
	MODEL_DOMAIN third(1, 1, 1, 0, 0, 0, 1, 1, 1);
	FILE_PTR second = Text_File(again);
	ASSERT_EQ(third.Load(second.get(), SECTION_GRID), 1) << third.Error_Text();
	EXPECT_EQ(Grid_Text(third), again);
	EXPECT_EQ(again.substr(again.find("\n\n1 1 1")), text.substr(text.find("\n\n1 1 1")));
	for (int k = 0; k <= 2; ++k)
		for (int c = 0; c < 3; ++c)
			for (int r = 0; r < 20; ++r)
				EXPECT_NEAR(back.Surface_Elevation(k, c, r), d.Surface_Elevation(k, c, r),
				            5e-5 * std::fabs(d.Surface_Elevation(k, c, r)));
	for (int r = 0; r < 20; ++r)
		for (int c = 0; c < 3; ++c)
			EXPECT_EQ(back.Cell(1, c, r)->Active(), d.Cell(1, c, r)->Active());
	double lines_x[4];
	back.Column_Lines(lines_x);
	EXPECT_EQ(lines_x[3], 108.0);
}

TEST(ModelDomain, AGridReadOverOneOfItsSizeMakesEveryCellAnewAndStopsAfterIt)
{
	MODEL_DOMAIN d(3, 25, 2, 0, 0, 0, 10, 10, 6);
	d.Cell(1, 2, 3)->Set_Active(0);
	d.Set_Surface_Elevation(1, 2, 24, 4.5f);
	const std::string text = Grid_Text(d);
	// The file goes on after the grid: whatever follows is left to be read.
	FILE_PTR file = Text_File(text + "next section\n");
	// The same counts as the file's but other cell sizes: the layers could be used again, yet
	// nothing of the old contents may remain.
	MODEL_DOMAIN back(3, 25, 2, 0, 0, 0, 1, 1, 1);
	CELL *cell = back.Cell(0, 1, 1);
	// These marks are not part of the grid file. After the load each cell must equal a fresh one
	// in them, which shows that it was made anew and did not just have its flag changed.
	cell->Set_K_Ref(77);
	cell->bc.type = 1;
	cell->bc.Set_BC_Type(1);
	back.Cell(1, 2, 3)->Set_Z_Ref(5);
	ASSERT_EQ(back.Load(file.get(), SECTION_GRID), 1) << back.Error_Text();
	EXPECT_EQ(Grid_Text(back), text);
	const CELL fresh;
	for (int k = 0; k < 2; ++k)
		for (int c = 0; c < 3; ++c)
			for (int r = 0; r < 25; ++r)
			{
				const CELL *got = back.Cell(k, c, r);
				EXPECT_EQ(got->K_Ref(), fresh.K_Ref());
				EXPECT_EQ(got->Z_Ref(), fresh.Z_Ref());
				EXPECT_EQ(got->bc.type, fresh.bc.type);
				EXPECT_EQ(got->bc.Period_List(), nullptr);
				EXPECT_EQ(got->Active(), k == 1 && c == 2 && r == 3 ? 0 : 1);
				// Packs the three indexes into one number: column 2, row 24, layer 1 gives 2241.
				// With fewer than 100 rows and 10 layers, no two cells share a number.
				EXPECT_EQ(got->Column() * 1000 + got->Row() * 10 + got->Layer(), c * 1000 + r * 10 + k);
			}
	EXPECT_EQ(back.Surface_Elevation(1, 2, 24), 4.5f);
	std::string line;
	// Reads on from the same FILE: whatever Load read ahead must have been given back, or this
	// line would be lost.
	ASSERT_TRUE(Gv_Read_Line(file.get(), line));
	EXPECT_EQ(line, "next section");
	// The spare cells went back to their pool as before: a column deleted frees them.
	for (int k = 0; k < 2; ++k)
	{
		back.Get_Layer(k)->Delete_Column(1);
		back.Get_Layer(k)->Delete_Row(1);
		EXPECT_EQ(back.Get_Layer(k)->Columns(), 2);
	}
}

TEST(ModelDomain, BottomAboveTopIsBroughtDown)
{
	MODEL_DOMAIN d(2, 2, 3, 0, 0, 0, 10, 10, 10);
	d.Set_Surface_Elevation(2, 1, 0, 35.0); // layer 2: bottom 5 above its top of 30
	d.Set_Surface_Elevation(1, 1, 0, 30.0); // above the corrected bottom of layer 2
	d.Set_Surface_Elevation(0, 0, 1, 10.0); // zero thickness stays
	FILE_PTR file = Text_File(Grid_Text(d));
	MODEL_DOMAIN back(1, 1, 1, 0, 0, 0, 1, 1, 1);
	ASSERT_EQ(back.Load(file.get(), SECTION_GRID), 1) << back.Error_Text();
	// Surfaces are corrected from the top down, each to 1 below the one above it. Surface 2 at 35
	// lies above 30 and becomes 29; surface 1 at 30 then lies above 29 and becomes 28. Surface 0
	// is already lower and stays at 0.
	EXPECT_EQ(back.Surface_Elevation(2, 1, 0), 29.0f);
	EXPECT_EQ(back.Surface_Elevation(1, 1, 0), 28.0f);
	EXPECT_EQ(back.Surface_Elevation(0, 1, 0), 0.0f);
	EXPECT_EQ(back.Surface_Elevation(0, 0, 1), 10.0f);
	EXPECT_EQ(back.Surface_Elevation(3, 1, 0), 30.0f);
}

TEST(ModelDomain, OlderAndForeignSurfaceBlocks)
{
	MODEL_DOMAIN d(2, 1, 1, 0, 0, 0, 10, 5, 6);
	d.Set_Surface_Elevation(1, 1, 0, 9.0);
	std::string text = Grid_Text(d);
	// The pattern is 6 characters long, so this is the offset just behind the empty line that ends
	// the layer section.
	size_t layers_end = text.find("1 1 \n\n") + 6;
	struct Case
	{
		std::string text;
		float top;
	} cases[] = {
		{text.substr(0, layers_end), 6.0f},                        // ends after the layer sections
		{text.substr(0, layers_end - 1), 6.0f},                    // ... without the last empty line
		{text.substr(0, layers_end) + "\n3\n1\n1\n\n1 1 1\n", 6.0f}, // counts of another grid
		{text, 9.0f},
	};
	// Without a surfaces' block of its own size, the grid takes the header's elevations and is
	// flat, with its top at 6 in both columns. Only the complete text brings the 9 of column 1. A
	// block for another grid is passed over and is no error.
	for (const Case &c : cases)
	{
		MODEL_DOMAIN back(1, 1, 1, 0, 0, 0, 1, 1, 1);
		FILE_PTR file = Text_File(c.text);
		ASSERT_EQ(back.Load(file.get(), SECTION_GRID), 1) << back.Error_Text();
		EXPECT_EQ(back.Surface_Elevation(1, 1, 0), c.top);
		EXPECT_EQ(back.Surface_Elevation(1, 0, 0), 6.0f);
	}
}

// The text with its first `from` replaced.
std::string Replaced(std::string text, const std::string &from, const std::string &to)
{
	// A pattern that is not found fails the test at once by name; the text then comes back
	// unchanged and the remaining cases still run.
	size_t at = text.find(from);
	EXPECT_NE(at, std::string::npos) << from;
	return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(ModelDomain, BadGridFilesLeaveTheDomainAlone)
{
	MODEL_DOMAIN good(2, 1, 1, 0, 0, 0, 10, 5, 6);
	std::string text = Grid_Text(good);
	struct Case
	{
		std::string text;
		const char *error;
	} cases[] = {
		{"501\n", "Grid file: the number of columns (501) must be 1 to 500."},
		{"2\n0\n10\n20\n0\n", "Grid file: the number of rows (0) must be 1 to 500."},
		{"2\n0\n10\n20\n1\n0\n5\n61\n", "Grid file: the number of layers (61) must be 1 to 60."},
		{"", "Grid file: the number of columns is missing."},
		{"two\n", "Grid file: the number of columns is not a number (line 1 holds \"two\")."},
		{"2\n0\n10\n", "Grid file: column line 2 is missing."},
		{"2\n0\n10\n20\n1\n0\nfive\n", "Grid file: row line 1 is not a number (line 7 holds \"five\")."},
		{"2\n0\n10\n20\n1\n0\n5\n1\n0\n", "Grid file: the elevation of surface 1 is missing."},
		// Numbers that are not finite never reach the engines' input.
		{"2\n0\nnan\n20\n", "Grid file: column line 1 is not a number (line 3 holds \"nan\")."},
		{"2\n0\n10\n20\n1\n0\ninf\n", "Grid file: row line 1 is not a number (line 7 holds \"inf\")."},
		{"2\n0\n10\n20\n1\n0\n5\n1\n1e400\n", "Grid file: the elevation of surface 0 is not a number (line 9 holds \"1e400\")."},
		// A number is its whole word: a letter inside it is no number, never its leading digits.
		{"2\n5O.000000\n10\n20\n", "Grid file: column line 0 is not a number (line 2 holds \"5O.000000\")."},
		{"2\n0\n1x.2\n20\n", "Grid file: column line 1 is not a number (line 3 holds \"1x.2\")."},
		{"2\n0\n10\n20\n1\n0\n2.5e\n", "Grid file: row line 1 is not a number (line 7 holds \"2.5e\")."},
		{"2\n0\n10\n20\n1\n1.2.3\n", "Grid file: row line 0 is not a number (line 6 holds \"1.2.3\")."},
		{"2x\n", "Grid file: the number of columns is not a number (line 1 holds \"2x\")."},
		{"2\n0\n10\n20\n1\n0\n5\n1\n0\n6\n\n1 \n", "Grid file: Row line 1 of the GRID section of layer section 1 holds 1 of 2 flags (line 12)."},
		{text.substr(0, text.size() - 18), "Grid file: the elevations of surface 1, column 1 end after 0 of 1 values (the file ends after line 21)."},
		// A flag is a whole word, 0 or 1: never a cell made active or inactive by its first
		// character.
		{Replaced(text, "\n1 1 \n", "\n1 x \n"), "Grid file: flag 2 of row line 1 of the GRID section of layer section 1 is neither 0 nor 1 (line 12 holds \"x\")."},
		{Replaced(text, "\n1 1 \n", "\n7 1 \n"), "Grid file: flag 1 of row line 1 of the GRID section of layer section 1 is neither 0 nor 1 (line 12 holds \"7\")."},
		{Replaced(text, "\n1 1 \n", "\n0O 1 \n"), "Grid file: flag 1 of row line 1 of the GRID section of layer section 1 is neither 0 nor 1 (line 12 holds \"0O\")."},
		{Replaced(text, "\n1 1 \n", "\n1 1O \n"), "Grid file: flag 2 of row line 1 of the GRID section of layer section 1 is neither 0 nor 1 (line 12 holds \"1O\")."},
		// A count of the surfaces that is no number is damage, not another grid's block.
		{Replaced(text, "\n\n2\n1\n1\n\n", "\n\n2x\n1\n1\n\n"), "Grid file: a count of the surfaces' block is not a number (line 15 holds \"2x\")."},
		{Replaced(text, "6.00000000e+000", "6.0O000000e+000"), "Grid file: the elevations of surface 1, column 0 end after 0 of 1 values (line 21 holds \"6.0O000000e+000\")."},
	};
	for (const Case &c : cases)
	{
		// Its size differs from that of the texts, so a grid replaced even in part would change
		// the snapshot. The zone number 77 and the current layer 0, which is not the starting one,
		// are marks that the snapshot does not carry.
		MODEL_DOMAIN d(3, 4, 2, 1, 1, 1, 1, 1, 1);
		d.Cell(1, 2, 3)->Set_K_Ref(77);
		d.Set_Current_Layer(0);
		std::string before = Grid_Text(d);
		FILE_PTR file = Text_File(c.text);
		EXPECT_EQ(d.Load(file.get(), SECTION_GRID), 0) << c.text;
		EXPECT_EQ(d.Error_Text(), c.error);
		EXPECT_EQ(Grid_Text(d), before);
		EXPECT_EQ(d.Cell(1, 2, 3)->K_Ref(), 77);
		EXPECT_EQ(d.Current_Layer(), 0);
	}
}

// Where the line `lines` lines after offset `from` starts.
size_t Line_Start(const std::string &text, size_t from, size_t lines)
{
	// The text must hold that many line ends behind the offset: after the last one, find gives
	// npos and adding 1 wraps round to 0. With 0 lines the offset comes back unchanged.
	for (; lines > 0; --lines)
		from = text.find('\n', from) + 1;
	return from;
}

TEST(ModelDomain, AGridFileOfManyBlocksIsReadWhereverItsBlocksEnd)
{
	// A file of several megabytes: its lines fall across the ends of the blocks it is read
	// in, and its faults lie far into it.
	const int NC = 300, NR = 300, NL = 3;
	// 300 x 300 values on four surfaces, with 16 bytes or more for each, pass the 4 MB asked for
	// below.
	MODEL_DOMAIN d(NC, NR, NL, 0, 0, 0, 10, 5, 6);
	// The part taken away is at most 0.25 x 22 = 5.5, less than the 6 between two surfaces. No
	// bottom rises above its top, so loading corrects nothing and the saved text can be compared
	// whole.
	for (int k = 0; k <= NL; ++k)
		for (int c = 0; c < NC; ++c)
			for (int r = 0; r < NR; ++r)
				d.Set_Surface_Elevation(k, c, r, 6.0 * k - 0.25 * ((c * 31 + r * 17) % 23));
	for (int k = 0; k < NL; ++k)
		for (int c = 0; c < NC; ++c)
			d.Cell(k, c, (c * 7 + k) % NR)->Set_Active(0);
	const std::string text = Grid_Text(d);
	ASSERT_GT(text.size(), size_t(4) << 20);
	{
		// As a user opens it, and with "\r\n" line ends; the file is left after the grid.
		std::string crlf;
		for (char c : text)
			crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
		// The cast gives both pointers one type, which a braced list in a range for needs: text is
		// const and crlf is not.
		for (const std::string *file_text : {&text, static_cast<const std::string *>(&crlf)})
		{
			std::unique_ptr<MODEL_DOMAIN> back(Small());
			FILE_PTR file = Text_File(*file_text + "next section\n");
			ASSERT_EQ(back->Load(file.get(), SECTION_GRID), 1) << back->Error_Text();
			// Whichever line ends were read, the grid is saved with plain "\n", so both files must
			// give the first text back.
			EXPECT_TRUE(Grid_Text(*back) == text);
			std::string line;
			ASSERT_TRUE(Gv_Read_Line(file.get(), line));
			EXPECT_EQ(line, "next section");
		}
	}
	// The layer sections follow the header's lines; the surfaces, the counts' block. Each
	// layer section is an empty line and its row lines, each column of a surface 30 lines
	// and an empty one.
	const size_t layers = Line_Start(text, 0, 1 + (NC + 1) + 1 + (NR + 1) + 1 + (NL + 1));
	// The pattern is 13 characters long, so this is the offset of the first surface value.
	const size_t surfaces = text.find("\n\n300\n300\n3\n\n") + 13;
	auto layer_row = [&](int k, int row_line) { return Line_Start(text, layers, static_cast<size_t>(k) * (NR + 1) + 1 + row_line); };
	auto column_line = [&](int column, int line) { return Line_Start(text, surfaces, static_cast<size_t>(column) * 31 + line); };
	std::string short_flags = text;
	// The row line holds 300 flags of two characters each, 600 in all. They are replaced up to but
	// not including the line end, so the lines below keep their numbers.
	short_flags.replace(layer_row(2, 249), static_cast<size_t>(2 * NC), "1 0");
	std::string bad_value = text;
	bad_value[column_line(3 * NC + 100, 5) + 3 * 11 + 1] = 'x';
	// The word the letter fell in.
	const size_t bad_at = column_line(3 * NC + 100, 5) + 3 * 11 + 1;
	// The message quotes the whole word and not just the part up to the letter, so the word is cut
	// out at the blanks on both sides.
	const size_t word_start = bad_value.find_last_of(' ', bad_at) + 1;
	const std::string bad_word = bad_value.substr(word_start, bad_value.find(' ', bad_at) - word_start);
	struct Case
	{
		std::string text;
		std::string error;
	} cases[] = {
		{text.substr(0, layer_row(2, 99)), "Grid file: The GRID section of layer section 3 ends after 99 of 300 row lines."},
		{text.substr(0, layer_row(2, -1)), "Grid file: The GRID section of layer section 3 is missing."},
		{short_flags, "Grid file: Row line 250 of the GRID section of layer section 3 holds 2 of 300 flags (line 1462)."},
		{text.substr(0, column_line(2 * NC + 100, 17)), "Grid file: the elevations of surface 2, column 100 end after 170 of 300 values (the file ends after line 23235)."},
		// The empty line that ends a column is not needed.
		{text.substr(0, column_line(2 * NC + 100, 30)), "Grid file: the elevations of surface 2, column 101 end after 0 of 300 values (the file ends after line 23248)."},
		{bad_value, "Grid file: the elevations of surface 3, column 100 end after 53 of 300 values (line 32524 holds \"" + bad_word + "\")."},
	};
	for (const Case &c : cases)
	{
		std::unique_ptr<MODEL_DOMAIN> back(Small());
		const std::string before = Grid_Text(*back);
		FILE_PTR file = Text_File(c.text);
		EXPECT_EQ(back->Load(file.get(), SECTION_GRID), 0);
		EXPECT_EQ(back->Error_Text(), c.error);
		EXPECT_EQ(Grid_Text(*back), before);
	}
}

TEST(ModelDomain, ElevationsOfEveryFormAreReadAsTheNumberScannerReadsThem)
{
	// The top surface of one column holds elevations in the file's own form and in others
	// (exponents out of the quick range, fewer or more digits, blanks and tabs, capitals, text
	// after a number or among its decimals, a line that ends inside one); each is what NUMBER_SCAN makes of its line, or the load fails where it fails.
	const std::vector<std::string> lines = {
		"1.2345e+002 -1.2345e-003 9.9999e+022 1.0000e+030 1.0000e-030 0.0000e+000 -0.0000e+000 1.5 25 2.5e1 ",
		"1.00005e+000\t3.0000e+000  4.0000E+000 5.0000e+00 6.0000e+0000 7.0000e-022 -8.7654e+021 1.0000e-026 2e5 3.0000e+000",
		" 1.0000e+000x 2.0000e+000",
		"1.0000e+000 2.0000e+000.5 3.0000e+000",
		"1.0000e+000 -",
		"1.23456789e+002 -1.2345678e+002 1.234567891e+002 9.99999999e+022 1.00000000e-030 1.23456789E+002 "
		"1.23456789e+02 -5.00000000e-001 4.19430375e+006 1.00000005e-003",
		"1.23456789e+002 1.2345x789e+002 3.0000e+000",
		"1.23456789e+002 1.23456789",
	};
	// Each round pairs the well-formed first line with one other line, so a failure belongs to
	// that other line alone. Together they are the 20 rows of the one column.
	for (size_t last = 2; last <= lines.size(); ++last)
	{
		const int NR = 20;
		std::string text = "1\n0\n10\n" + std::to_string(NR) + "\n";
		for (int r = 0; r <= NR; ++r)
			text += std::to_string(r) + "\n";
		// The bottom surface lies at -1e35, far below each elevation tried, so none is changed by
		// the correction of bottoms above their tops.
		text += "1\n-1e35\n0\n\n";
		for (int r = 0; r < NR; ++r)
			text += "1 \n";
		text += "\n\n1\n" + std::to_string(NR) + "\n1\n\n";
		for (int line = 0; line < 2; ++line)
			text += std::string("-1.0000e+035 -1.0000e+035 -1.0000e+035 -1.0000e+035 -1.0000e+035 ") +
			        "-1.0000e+035 -1.0000e+035 -1.0000e+035 -1.0000e+035 -1.0000e+035\n";
		text += "\n";
		// The first line, and the one tried after it.
		const std::string second = lines[last - 1];
		text += lines[0] + "\n" + second + "\n\n";
		std::vector<float> want;
		int converted = 0;
		bool failed = false;
		for (const std::string *line : {&lines[0], &second})
		{
			// Each line is scanned by itself for ten values, so a line that holds fewer counts as
			// a failure and is not filled up from the next. The first failure ends the reading,
			// and converted then holds the number of values the message must name.
			NUMBER_SCAN scan(line->c_str());
			for (int r = 0; r < 10 && !failed; ++r)
			{
				double value = scan.Real();
				failed = scan.Failed();
				if (!failed)
					want.push_back(static_cast<float>(value)), ++converted;
			}
		}
		std::unique_ptr<MODEL_DOMAIN> back(Small());
		FILE_PTR file = Text_File(text);
		const int loaded = back->Load(file.get(), SECTION_GRID);
		if (failed)
		{
			EXPECT_EQ(loaded, 0) << second;
			// Named with the line, and the word that is no number (or the line's end).
			EXPECT_EQ(back->Error_Text().rfind(
				Gv_Format("Grid file: the elevations of surface 1, column 0 end after %d of %d values (line 60 ", converted, NR), 0), 0u)
				<< back->Error_Text();
			continue;
		}
		ASSERT_EQ(loaded, 1) << back->Error_Text();
		for (int r = 0; r < NR; ++r)
			EXPECT_EQ(back->Surface_Elevation(1, 0, r), want[static_cast<size_t>(r)]) << r << " " << second;
	}
}

TEST(ModelDomain, AGridLoadThatRunsOutOfMemoryLeavesTheOpenModelAsItWas)
{
	// A grid file of 200 x 200 cells in 4 layers, read over an open model of another size
	// (its layers are made apart) and over one of its size (its cells are made anew in
	// place). Memory runs out after 0, 1, 2 ... of the grid's blocks (at the flags read
	// aside, then at each layer made), and after 0, 1, 2 ... and then ever more of all
	// allocations, on whichever thread asks, until there is enough.
	MODEL_DOMAIN grid(200, 200, 4, 0, 0, 0, 10, 10, 6);
	// One inactive cell makes the saved grid differ from a plain one, so the final load can be
	// seen to have read the flags.
	grid.Cell(2, 7, 9)->Set_Active(0);
	const std::string text = Grid_Text(grid);
	for (int blocks_only : {1, 0})
		for (int same_size : {0, 1})
		{
			int ran_out = 0;
			// Block limits rise one at a time. Allocation limits do so up to 40 and then grow by a
			// quarter, 40, 50, 62, 77, so early failures are all tried without thousands of
			// rounds. The loop ends at the first load that succeeds.
			for (long admitted = 0;; admitted = blocks_only || admitted < 40 ? admitted + 1 : admitted * 5 / 4)
			{
				ASSERT_LT(admitted, 10000000) << "never enough memory";
				// The first size is that of the file, 200 x 200 x 4, and the other is 3 x 4 x 2.
				// Both hold the cell marked on the next line.
				MODEL_DOMAIN d(same_size ? 200 : 3, same_size ? 200 : 4, same_size ? 4 : 2, 1, 1, 1, 1, 1, 1);
				d.Cell(1, 2, 3)->Set_K_Ref(77);
				d.Set_Current_Layer(0);
				const std::string before = Grid_Text(d);
				FILE_PTR file = Text_File(text);
				int loaded = 0;
				{
					// The limit lives only in this inner block, around the load: the comparisons
					// after it allocate too and must not run short.
					alloc_limit::LIMIT limit(admitted, blocks_only);
					loaded = d.Load(file.get(), SECTION_GRID);
				}
				if (loaded)
				{
					EXPECT_EQ(Grid_Text(d), text);
					EXPECT_EQ(d.Cell(2, 7, 9)->Active(), 0);
					break;
				}
				// Counted so that the check at the end can prove that the limit really stopped
				// some loads; a limit without effect would let the first round succeed.
				++ran_out;
				EXPECT_EQ(d.Error_Text(), "There is not enough memory to read it; the model is kept as it was.");
				EXPECT_EQ(Grid_Text(d), before) << admitted << (blocks_only ? " blocks" : " allocations");
				EXPECT_EQ(d.Cell(1, 2, 3)->K_Ref(), 77);
				EXPECT_EQ(d.Current_Layer(), 0);
			}
			// Another size runs out half-way too: after some of its new layers were made.
			EXPECT_GE(ran_out, blocks_only && !same_size ? 3 : 1) << (blocks_only ? "blocks" : "allocations");
		}
}

TEST(ModelDomain, AGridSaveThatFailsOnAnyThreadKeepsTheOldFile)
{
	// A grid whose text is made on several threads and written on this one. Memory runs out
	// after 0, 1, 2 ... allocations (then ever more), on a helper or on this thread: the
	// save fails and says why, the program goes on, and the file is the earlier one.
	MODEL_DOMAIN d(300, 300, 2, 0, 0, 0, 10, 10, 6);
	for (int c = 0; c < 300; ++c)
		d.Set_Surface_Elevation(1, c, c % 300, static_cast<float>(3.0 + c * 0.01));
	const std::string text = Grid_Text(d);
	const std::filesystem::path folder =
		std::filesystem::temp_directory_path() / ("gv_grid_save_" + std::to_string(getpid()));
	std::filesystem::remove_all(folder);
	std::filesystem::create_directories(folder);
	const std::string path = (folder / "site.gvg").string();
	// The earlier contents are one short line, which cannot be taken for a grid, so a file
	// overwritten even in part is noticed.
	std::ofstream(path) << "the grid of an earlier save\n";
	int failed = 0;
	for (long admitted = 0;; admitted = admitted < 40 ? admitted + 1 : admitted * 5 / 4)
	{
		ASSERT_LT(admitted, 10000000) << "never enough memory";
		int saved = 0;
		{
			SAFE_FILE out(path);
			ASSERT_NE(out.File(), nullptr);
			{
				// The output file is opened before the limit begins and committed after it ends,
				// so the failures counted here come from Save itself.
				alloc_limit::LIMIT limit(admitted);
				saved = d.Save(out.File(), SECTION_GRID);
			}
			// Commit runs only after a complete save. Otherwise the object goes out of scope
			// uncommitted and the file at path keeps its earlier contents.
			saved = saved && out.Commit();
		}
		if (saved)
		{
			EXPECT_TRUE(File_Text(path) == text);
			break;
		}
		++failed;
		EXPECT_EQ(d.Error_Text(), "It cannot be written: there is not enough memory.") << admitted;
		EXPECT_EQ(File_Text(path), "the grid of an earlier save\n") << admitted;
		// The folder holds a single entry, the old file: a failed save leaves no half-written file
		// beside it.
		EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
	}
	EXPECT_GE(failed, 10);
	std::filesystem::remove_all(folder);
}

TEST(ModelDomain, OpensTheProjectGridFile)
{
	namespace fs = std::filesystem;
	// The process number keeps the folders of two test runs at the same time apart.
	fs::path folder = fs::temp_directory_path() / ("gv_domain_project_" + std::to_string(getpid()));
	fs::create_directories(folder);
	std::string base = (folder / "site").string();
	MODEL_DOMAIN d(4, 3, 2, 0, 0, 0, 5, 5, 5);
	{
		FILE *f = std::fopen((base + ".gvg").c_str(), "w");
		ASSERT_NE(f, nullptr);
		EXPECT_EQ(d.Save(f, SECTION_GRID), 1);
		std::fclose(f);
	}
	// The constructor takes the path without its ending and opens the ".gvg" file beside it. The
	// grid starts at its top layer, as a newly made one does.
	MODEL_DOMAIN opened(base.c_str());
	EXPECT_EQ(opened.Columns(), 4);
	EXPECT_EQ(opened.Rows(), 3);
	EXPECT_EQ(opened.Layers(), 2);
	EXPECT_EQ(opened.Current_Layer(), 1);

	// A missing file gives a domain with no layers. Its current layer is -1, and the lookups
	// answer nullptr, so callers can still ask it.
	MODEL_DOMAIN missing((folder / "none").string().c_str());
	EXPECT_EQ(missing.Layers(), 0);
	EXPECT_EQ(missing.Current_Layer(), -1);
	EXPECT_EQ(missing.Cell(0, 0, 0), nullptr);
	EXPECT_EQ(missing.Find_Cell(0, 0, 0), nullptr);

	{
		std::ofstream bad(base + ".gvg");
		bad << "600\n";
	}
	// A constructor has no result to return, so the refusal shows only in the empty grid and in
	// Error_Text.
	MODEL_DOMAIN refused(base.c_str());
	EXPECT_EQ(refused.Layers(), 0);
	EXPECT_EQ(refused.Error_Text(), "Grid file: the number of columns (600) must be 1 to 500.");
	fs::remove_all(folder);
}

TEST(ModelDomain, SavingReportsAFileThatRefusesIt)
{
	MODEL_DOMAIN empty("no such project");
	// Each count of 0 is still followed by one line, as n columns have n + 1 lines; then come the
	// empty lines and the second set of counts.
	EXPECT_EQ(Grid_Text(empty), "0\n0\n0\n0\n0\n0\n\n\n0\n0\n0\n\n");
	std::unique_ptr<MODEL_DOMAIN> d(Small());
	// Gives the boundary section a record to write.
	d->Cell(0, 0, 0)->bc.Set_Wall(new WALL_RECORD(0, 0, 1, 1, 1));
	for (int section : {SECTION_GRID, SECTION_K_PROP, SECTION_BND, SECTION_ZBUD})
	{
		// This device accepts the opening and refuses the data. A small text can wait in the
		// stream's buffer, so the refusal may show only when it is flushed, yet Save has to answer
		// 0 before the file is closed.
		FILE *full = std::fopen("/dev/full", "w");
		if (!full)
			GTEST_SKIP() << "no /dev/full";
		EXPECT_EQ(d->Save(full, section), 0) << Section_Name(section);
		std::fclose(full);
	}
}

TEST(ModelDomain, ZoneSectionsRoundTripAndFailAsAWhole)
{
	MODEL_DOMAIN d(3, 2, 2, 0, 0, 0, 1, 1, 1);
	for (int k = 0; k < 2; ++k)
		for (int c = 0; c < 3; ++c)
			for (int r = 0; r < 2; ++r)
				d.Cell(k, c, r)->Set_S_Ref(100 * k + 10 * c + r);
	// Each zone number tells its place: 121 is layer 1, column 2, row 1. The text shows that the
	// last row is written first and that an empty line follows each layer.
	std::string text = Written([&](FILE *f) {
		std::fputs("\n", f); // the caller's line before the first layer
		EXPECT_EQ(d.Save(f, SECTION_S_PROP), 1);
	});
	EXPECT_EQ(text, "\n1 11 21 \n0 10 20 \n\n101 111 121 \n100 110 120 \n\n");
	MODEL_DOMAIN back(3, 2, 2, 0, 0, 0, 1, 1, 1);
	FILE_PTR file = Text_File(text);
	ASSERT_EQ(back.Load(file.get(), SECTION_S_PROP), 1);
	EXPECT_EQ(back.Cell(1, 2, 1)->S_Ref(), 121);

	// A bad second layer leaves the first one unread too.
	MODEL_DOMAIN untouched(3, 2, 2, 0, 0, 0, 1, 1, 1);
	FILE_PTR bad = Text_File("\n1 11 21 \n0 10 20 \n\n101 111 \n");
	EXPECT_EQ(untouched.Load(bad.get(), SECTION_S_PROP), 0);
	EXPECT_EQ(untouched.Error_Text(), "Row line 1 of the S_PROP section of layer section 2 holds 2 of 3 zone numbers.");
	// The first layer of the text holds 11 for this cell; the 1 of a new cell shows that nothing
	// was stored before the whole section had been read.
	EXPECT_EQ(untouched.Cell(0, 1, 1)->S_Ref(), 1);
}

std::string Boundary_Text(MODEL_DOMAIN &d)
{
	return Written([&](FILE *f) { EXPECT_EQ(d.Save(f, SECTION_BND), 1); });
}

// The boundary file reader reads the header before the domain reads the records.
int Load_Boundaries(MODEL_DOMAIN &d, const std::string &text)
{
	// Skips the three counts and the empty line, so that Load starts at the first record. The
	// header is not checked here.
	FILE_PTR file = Text_File(text);
	std::string line;
	for (int i = 0; i < 4; ++i)
		Gv_Read_Line(file.get(), line);
	return d.Load(file.get(), SECTION_BND);
}

TEST(ModelDomain, BoundarySectionRoundTrip)
{
	MODEL_DOMAIN d(2, 2, 2, 0, 0, 0, 10, 10, 6);
	CELL *river = d.Cell(1, 0, 1);
	river->bc.type = BC_RIVER;
	river->bc.code = -3;
	river->bc.Set_BC_Type(BC_RIVER);
	river->bc.River_List()->Add(new RIVER_PERIOD(0, 100, 9.5, 8, 250));
	river->bc.River_List()->Add(new RIVER_PERIOD(100, 200, 9.75, 8, 250));
	// This cell has a condition and a wall, which become two records: its river periods first,
	// then a record of type 4 for the wall.
	river->bc.Set_Wall(new WALL_RECORD(0, 0, WALL_PREVIOUS_ROW, 0.1, 1e-3));
	CELL *head = d.Cell(0, 1, 0);
	head->bc.type = BC_CONSTANT_HEAD;
	head->bc.Set_BC_Type(BC_CONSTANT_HEAD);
	d.Cell(0, 0, 0)->bc.Set_Wall(new WALL_RECORD(0, 0, WALL_NEXT_COLUMN, 1, 2));
	std::string text = Boundary_Text(d);
	// A record is the layer, column and row, then the type, each on its own line. A condition goes
	// on with its code, the number of periods and one line for each; a wall has a single line with
	// its side and two values. The constant head has no periods and ends with a 0.
	EXPECT_EQ(text, "2\n2\n2\n\n"
	                "0\n0\n0\n4\n2 1 2\n" // rows from the last
	                "0\n1\n0\n0\n1\n0\n"
	                "1\n0\n1\n1\n-3\n2\n"
	                "0 100 9.5 8 250\n"
	                "100 200 9.75 8 250\n"
	                "1\n0\n1\n4\n3 0.1 0.001\n");
	MODEL_DOMAIN back(2, 2, 2, 0, 0, 0, 10, 10, 6);
	// Empty lines after the last record are accepted and make no record.
	ASSERT_EQ(Load_Boundaries(back, text + "\n\n"), 1) << back.Error_Text();
	EXPECT_EQ(Boundary_Text(back), text);
	EXPECT_EQ(back.Cell(1, 0, 1)->bc.code, -3);
	EXPECT_EQ(back.Cell(1, 0, 1)->bc.River_List()->Go_To(2)->Stage(), 9.75);
}

TEST(ModelDomain, BadBoundaryRecordsChangeNoCell)
{
	const std::string header = "2\n2\n2\n\n";
	// A complete drain record for layer 0, column 1, row 0 with one period. Each faulty text below
	// begins with it, so a Load that stored records as it read them would change that cell before
	// meeting the fault.
	const std::string good = "0\n1\n0\n3\n1\n1\n0 1 2 3\n";
	struct Case
	{
		std::string records;
		const char *error;
	} cases[] = {
		{good + "0\n2\n0\n3\n1\n0\n", "BND record (layer 0, column 2, row 0) names no cell of the model."},
		{good + "2\n0\n0\n3\n1\n0\n", "BND record (layer 2, column 0, row 0) names no cell of the model."},
		{good + "0\n0\n-1\n4\n1 1 1\n", "BND record (layer 0, column 0, row -1) names no cell of the model."},
		{good + "1\n1\n1\n7\n1\n0\n", "BND record (layer 1, column 1, row 1): the condition type 7 is unknown."},
		{good + "1\n1\n1\n1\n1\n2\n0 1 2 3 4\n", "BND record (layer 1, column 1, row 1): the file ends inside its periods."},
		{good + "1\n1\n1\n", "BND record (layer 1, column 1, row 1) ends before its type line."},
		{good + "1\n1\n", "BND record (layer 1) ends before its row number."},
		{good + "1\n1\n1\n4\n", "BND record (layer 1, column 1, row 1) ends before its wall line."},
		{good + "garbage\n", "BND section: the line \"garbage\" is not a layer number."},
		{good + "1\n1\n1\n1\n1\n1\n0 1 5O.0 3 4\n",
		 "BND record (layer 1, column 1, row 1): a period holds \"5O.0\", which is not a number."},
		{good + "1\n1\n1\n0\n1\n1\n0 1x.2 3\n",
		 "BND record (layer 1, column 1, row 1): a period holds \"1x.2\", which is not a number."},
		{good + "1\n1\n1\n2\n1\n1\n0 1 2.5e 3\n",
		 "BND record (layer 1, column 1, row 1): a period holds \"2.5e\", which is not a number."},
		{good + "1\n1\n1\n3\n1\n1\n0 1 1.2.3 3\n",
		 "BND record (layer 1, column 1, row 1): a period holds \"1.2.3\", which is not a number."},
		{good + "1\n1\n1\n4\n2 abc 1\n",
		 "BND record (layer 1, column 1, row 1): its wall line holds \"abc\", which is not a number."},
		// A letter inside a number of the record's head is no number either.
		{good + "1x\n1\n1\n3\n1\n1\n0 1 2 3\n", "BND section: the line \"1x\" is not a layer number."},
		{good + "1\n1O\n1\n3\n1\n1\n0 1 2 3\n", "BND record (layer 1): its column number is \"1O\", which is not a number."},
		{good + "1\n1\n1.2.3\n3\n1\n1\n0 1 2 3\n", "BND record (layer 1): its row number is \"1.2.3\", which is not a number."},
		{good + "1\n1\n1\n3x\n1\n1\n0 1 2 3\n", "BND record (layer 1, column 1, row 1): the type line is not a number."},
		{good + "1\n1\n1\n3\n1x\n1\n0 1 2 3\n",
		 "BND record (layer 1, column 1, row 1): the code line \"1x\" is not a number."},
	};
	for (const Case &c : cases)
	{
		MODEL_DOMAIN d(2, 2, 2, 0, 0, 0, 10, 10, 6);
		EXPECT_EQ(Load_Boundaries(d, header + c.records), 0) << c.records;
		EXPECT_EQ(d.Error_Text(), c.error);
		EXPECT_EQ(d.Cell(0, 1, 0)->bc.type, BC_NONE);
	}
	MODEL_DOMAIN d(2, 2, 2, 0, 0, 0, 10, 10, 6);
	// The same record without a fault behind it is accepted, so the failures above come from what
	// followed it.
	ASSERT_EQ(Load_Boundaries(d, header + good), 1);
	EXPECT_EQ(d.Cell(0, 1, 0)->bc.Drain_List()->First()->Conductance(), 3.0);
}

TEST(ModelDomain, TracesBoundaryRecordsWhenTracing)
{
	// Static, because a lambda passed as a plain function pointer cannot capture a local variable.
	// It is cleared first, since it keeps its contents when the test is repeated in one process.
	static std::vector<std::string> lines;
	lines.clear();
	Set_Trace_Writer([](const char *message, const char *, int, int, int) { lines.push_back(message); });
	MODEL_DOMAIN d(2, 2, 2, 0, 0, 0, 10, 10, 6);
	Load_Boundaries(d, "2\n2\n2\n\n1\n0\n1\n4\n3 1 1\n");
	// Taken away before the lines are compared, so later tests add nothing to them.
	Set_Trace_Writer(nullptr);
	std::vector<std::string> want = {"LOAD_BND:", "layer:1 column:0 row:1 type:4", "LOAD_BND done"};
	EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3), want);
}

TEST(ModelDomain, RegisteredModulesAreNotOwned)
{
	int first = 0, second = 0;
	// Two integers stand where modules would be: only their addresses are compared. A domain that
	// deleted or wrote to a module would touch these variables, which the last check expects to be
	// still 0.
	MODULE *a = reinterpret_cast<MODULE *>(&first);
	MODULE *b = reinterpret_cast<MODULE *>(&second);
	{
		std::unique_ptr<MODEL_DOMAIN> d(Small());
		d->Register_Module(a);
		d->Register_Module(b);
		EXPECT_EQ(d->Registered_Modules().Count(), 2);
		EXPECT_EQ(d->Registered_Modules().First()->module, a);
		// Removes the one module named, and the other moves up to the front of the list.
		d->Unregister_Module(a);
		EXPECT_EQ(d->Registered_Modules().First()->module, b);
	}
	// Destroying the domain touched neither module.
	EXPECT_EQ(first + second, 0);
}

TEST(ModelDomainDeathTest, CellBoxAtOutsideTheGridEndsTheProgram)
{
	std::unique_ptr<MODEL_DOMAIN> d(Small());
	// The call runs in a child process, which must end with exit code 127. Column 2 is one past
	// the last of a grid with columns 0 and 1.
	std::string line = Assertion_Line("gv_domain_death", [&] {
		EXPECT_EXIT(d->Cell_Box_At(0, 2, 0), testing::ExitedWithCode(127), "");
	});
	// Only the beginning is compared, the condition and the source file's name, so the test does
	// not depend on what follows them.
	EXPECT_EQ(line.rfind("x >= 0 && x < Columns() cube_def.cpp ", 0), 0u) << line;
}

} // namespace
