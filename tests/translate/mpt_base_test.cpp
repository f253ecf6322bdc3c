/*
 * Checks the single items of the MODPATH main data file, comparing their text column by column. A
 * test gives the fixture's Write a model and a list of steps; these run inside the writer's
 * Translate, and the resulting text comes back. Each item is a pair of calls, a Read_ that takes
 * its values from the model and a Write_ that prints them, in that order. The last test instead
 * reads the arrays back as the engine would and compares numbers.
 */
#include "engread.h"
#include "tranfix.h"

#include "translate/mpt_base.h"

namespace {

// The main data file's writer stands on the items; here a test runs the ones asked for.
class ITEMS : public MEMORY_TO_MODPATH
{
public:
	using MEMORY_TO_MODPATH::MEMORY_TO_MODPATH;
	// Stands in for the full sequence of items. A result of 1 means success, also when no steps
	// are set.
	int Translate() override
	{
		if (!output)
			return Not_Open();
		return steps ? steps(*this) : 1;
	}
	std::function<int(ITEMS &)> steps;
};

} // namespace

class ModpathItems : public TranslateTest
{
protected:
	void SetUp() override
	{
		TranslateTest::SetUp();
		// The fourth value is the porosity the items write: 0.25 for zone 1, to which the cells of
		// a fresh model refer, and 0.1 for zone 2.
		storage.Add(new STORAGE_PROPERTY(1, 1e-4, 0.2, 0.25, 0.3));
		storage.Add(new STORAGE_PROPERTY(2, 1e-4, 0.2, 0.1, 0.3));
		storage.Add(new STORAGE_PROPERTY(3, 1e-4, 0.2, 0.0, 0.3));
	}
	// Builds a new writer on each call, so nothing read for an earlier text is carried over, while
	// changes made to the model, zones or layer types in between take effect.
	std::string Write(MODEL_DOMAIN *model, std::function<int(ITEMS &)> steps)
	{
		ITEMS writer(model, Path("site.MPT"), &storage, unit_table, &layer_types);
		writer.steps = std::move(steps);
		return Run(writer);
	}
	PROPERTY_LIST storage;
	LAYER_TYPE_LIST layer_types;
	// The numbers differ from one another so that the order in which the writer picks them shows;
	// entries not listed are zero.
	int unit_table[40] = {11, 12, 13, 14, 15, 0, 17, 18};
};

TEST_F(ModpathItems, CountsUnitsAndLayerTypes)
{
	auto model = Domain(3, 2, 2);
	layer_types.Add(new LAYER_TYPE_ENTRY{1, 1});
	layer_types.Add(new LAYER_TYPE_ENTRY{3, 2});
	EXPECT_EQ(Write(model.get(), [](ITEMS &w) {
		          w.Read_Layer_Count() && w.Read_Row_Count() && w.Read_Column_Count() && w.Read_Spare() &&
		              w.Read_Uniform_Flag() && w.Read_Units() && w.Read_Layer_Types() && w.Read_Top_Elevation();
		          w.Write_Layer_Count(), w.Write_Row_Count(), w.Write_Column_Count(), w.Write_Spare(),
		              w.Write_Uniform_Flag(), w.New_Line();
		          // The units come out as table entries 7, 1, 4, 3, 2 and 6, followed by 50 and
		          // 52, which are not in the table.
		          w.Write_Units(), w.New_Line();
		          w.Write_Layer_Types(), w.New_Line();
		          return w.Write_Top_Elevation();
	          }),
	          "         2         2         3         0         1\n"
	          "   18   12   15   14   13   17   50   52\n"
	          " 1 3\n"
	          "       10.");
}

TEST_F(ModpathItems, WidthsAreAConstantWhenUniform)
{
	auto model = Domain(12, 2, 2, 100.0, 50.0);
	// Raises the surface between the layers from 10 to 12.5 in one cell. The top layer there
	// becomes 20 - 12.5 = 7.5 thick and the bottom one 12.5, written from the top down.
	model->Set_Surface_Elevation(1, 0, 0, 12.5f);
	EXPECT_EQ(Write(model.get(), [](ITEMS &w) {
		          w.Read_Row_Deltas(), w.Read_Column_Deltas(), w.Read_Layer_Deltas();
		          w.Write_Row_Deltas(), w.New_Line();
		          w.Write_Column_Deltas(), w.New_Line();
		          return w.Write_Layer_Deltas();
	          }),
	          "         0 5.00e+001(10G11.4)                    0 cell row delta\n"
	          "         0 1.00e+002(10G11.4)                    0 cell column delta\n"
	          "       100 1.00e+000(10G11.4)                    0 cell layer delta\n"
	          "7.5000e+0001.2500e+001");
	// A width the constant's three digits would not carry keeps the digits of its 4-byte real.
	std::vector<double> third = {100.0 / 3.0};
	EXPECT_EQ(Write(model.get(), [&](ITEMS &w) {
		          w.Write_Widths(third, "cell row delta");
		          return 1;
	          }),
	          "         0 33.333333(10G11.4)                    0 cell row delta");
	// One of more digits than the constant's columns hold: the widths follow, in fields that
	// hold them.
	std::vector<double> fine = {1.23456789e-3, 1.23456789e-3};
	// Without its leading zero the width still takes 12 characters, and the constant has 10
	// columns. So equal widths are listed after all, in fields of 13.
	EXPECT_EQ(Write(model.get(), [&](ITEMS &w) {
		          w.Write_Widths(fine, "cell row delta");
		          return 1;
	          }),
	          "       100 1.00e+000(8G13.4)                     0 cell row delta\n"
	          " .00123456789 .00123456789");
}

TEST_F(ModpathItems, BoundaryRowsBreakAfterForty)
{
	// A row of 45 codes at two characters each: 40 fill a line of 80, and 5 go on to the next.
	auto model = Domain(45, 1, 1);
	Set_Condition(model->Cell(0, 0, 0), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 1, 1}});
	model->Cell(0, 1, 0)->Set_Active(0);
	std::vector<std::string> lines = Lines(Write(model.get(), [](ITEMS &w) {
		return w.Read_Boundary(0) && w.Write_Boundary(0);
	}));
	// The control line and two lines of codes. Column 1 is -1 for its constant head, column 2 is 0
	// as inactive, and the others are 1.
	ASSERT_EQ(lines.size(), 3u);
	EXPECT_EQ(lines[0], "       100         1(40I2)                       2");
	EXPECT_EQ(lines[1].substr(0, 8), "-1 0 1 1");
	EXPECT_EQ(lines[1].size(), 80u);
	EXPECT_EQ(lines[2], " 1 1 1 1 1");
}

TEST_F(ModpathItems, TopAndBottomOfTheLayers)
{
	auto model = Domain(2, 1, 2, 100.0, 100.0, 10.0);
	layer_types.Add(new LAYER_TYPE_ENTRY{1, 1});
	layer_types.Add(new LAYER_TYPE_ENTRY{0, 2});
	auto steps = [](ITEMS &w) {
		w.Read_Layer_Types();
		// The elevation arrays must exist before the first layer is read and stay until the last
		// is written; the layer types come before them, as they decide which surfaces are written.
		w.Alloc_Top_Bot();
		// The model counts its layers from the bottom, the file from the top, so model layer 1 is
		// written first as Layer 1.
		for (int layer = 1; layer >= 0; --layer)
			w.Read_Model_Top_Bot(layer), w.Write_Model_Top_Bot(layer);
		w.Dealloc_Top_Bot();
		return 1;
	};
	std::vector<std::string> lines = Lines(Write(model.get(), steps));
	ASSERT_EQ(lines.size(), 3u);
	// Both lines give 10, because the bottom of the upper layer is the top of the lower one.
	EXPECT_EQ(lines[0], "         0      1.e1 (10G11.4)                   0 Bot Elevation of Layer 1");
	EXPECT_EQ(lines[1], "         0      1.e1 (10G11.4)                   0 Top Elevation of Layer 2");
	// A layer of type 1 is written without its top elevation; type 3 needs it, which adds one
	// line.
	layer_types.Go_To(1)->type = 3;
	EXPECT_EQ(Lines(Write(model.get(), steps)).size(), 4u);
}

TEST_F(ModpathItems, PorosityIsScaledByItsLargestValue)
{
	auto model = Domain(2, 1, 1);
	auto porosity = [](ITEMS &w) { return w.Read_Porosity(0) && w.Write_Porosity(0); };
	EXPECT_EQ(Write(model.get(), porosity),
	          "         02.500e-001(10G11.4)                    0 porosity layer - 1\n");
	// The largest porosity, 0.25, becomes the multiplier and the cells hold fractions of it: 1 and
	// 0.1 / 0.25 = 0.4.
	model->Cell(0, 1, 0)->Set_S_Ref(2);
	EXPECT_EQ(Write(model.get(), porosity),
	          "       1002.500e-001(10G11.4)                    0 porosity layer - 1\n"
	          "1.0000e+0004.0000e-001\n");
	model->Cell(0, 0, 0)->Set_S_Ref(3);
	model->Cell(0, 1, 0)->Set_S_Ref(3);
	EXPECT_EQ(Write(model.get(), porosity),
	          "         01.000e+000(10G11.4)                    0 porosity layer - 1\n");
	// Where the engine's product of a fraction and the largest would not give a porosity as
	// it is, the porosities are written themselves.
	storage.Add(new STORAGE_PROPERTY(4, 1e-4, 0.2, 0.3, 0.3));
	storage.Add(new STORAGE_PROPERTY(5, 1e-4, 0.2, 0.123456789, 0.3));
	// With five digits 0.25 / 0.3 is written as 0.83333, and times 0.3 that gives 0.249999. So the
	// multiplier is 1 and the porosities stand as they are.
	model->Cell(0, 0, 0)->Set_S_Ref(4);
	model->Cell(0, 1, 0)->Set_S_Ref(1);
	EXPECT_EQ(Write(model.get(), porosity),
	          "       1001.000e+000(10G11.4)                    0 porosity layer - 1\n"
	          "3.0000e-0012.5000e-001\n");
	// A single porosity of more digits than the constant holds.
	model->Cell(0, 1, 0)->Set_S_Ref(5);
	// Both cells are equal, yet nine digits do not fit the constant, so the array is written out.
	model->Cell(0, 0, 0)->Set_S_Ref(5);
	EXPECT_EQ(Write(model.get(), porosity),
	          "       1001.000e+000(10G11.4)                    0 porosity layer - 1\n"
	          " .123456789 .123456789\n");
	model->Cell(0, 1, 0)->Set_S_Ref(9);
	// Built by hand because Refusal needs the writer itself, not the text it leaves. The message
	// counts columns, rows and layers from 1, so cell column 1 is reported as 2.
	ITEMS writer(model.get(), Path("site.MPT"), &storage, unit_table, &layer_types);
	writer.steps = porosity;
	EXPECT_EQ(Refusal(writer), "The cell at column 2, row 1, layer 1 refers to storage zone 9, which is not defined");
}

TEST_F(ModpathItems, ArraysOfEveryDigitAreReadBackAsTheFourByteRealsNearestThem)
{
	// Widths, layer surfaces and porosities of seven to nine digits and more: what the
	// particle tracker reads of each is the 4-byte real nearest to the model's value; the
	// porosities, which the file writes as fractions of their largest, multiplied back.
	auto model = Domain(1, 1, 2, 1000.0, 1000.0, 20.0);
	for (double x : {12.3456789, 135.792468, 1000.0 / 3.0})
		model->Insert_Column(x);
	for (double y : {0.123456789, 500.0 / 7.0})
		model->Insert_Row(y);
	const int NC = model->Columns(), NR = model->Rows();
	layer_types.Add(new LAYER_TYPE_ENTRY{3, 1});
	layer_types.Add(new LAYER_TYPE_ENTRY{0, 2});
	// Indexed by column below, so the model may have at most five columns.
	const double porosities[] = {0.123456789, 0.2345678901, 0.31415927, 0.1, 1.0 / 3.0};
	for (int c = 0; c < NC; ++c)
	{
		// Each column gets a zone of its own, numbered from 4 because SetUp has taken 1 to 3.
		storage.Add(new STORAGE_PROPERTY(4 + c, 1e-4, 0.2, porosities[c], 0.35));
		for (int r = 0; r < NR; ++r)
		{
			model->Cell(1, c, r)->Set_S_Ref(4 + c);
			// Three surfaces bound the two layers. Within a cell they all drop by the same amount,
			// so the layers stay 20 thick while the elevations carry many digits: surface 1 of the
			// first cell lies at 20 - 1.23456789 = 18.76543211.
			for (int k = 0; k <= 2; ++k)
				model->Set_Surface_Elevation(k, c, r, 20.0 * k - 1.23456789 * (c + 1) - 0.0987654321 * r);
		}
	}
	const std::string text = Write(model.get(), [](ITEMS &w) {
		w.Read_Layer_Types();
		w.Read_Row_Deltas(), w.Read_Column_Deltas();
		w.Write_Row_Deltas(), w.New_Line();
		w.Write_Column_Deltas(), w.New_Line();
		w.Alloc_Top_Bot();
		for (int layer = 1; layer >= 0; --layer)
			w.Read_Model_Top_Bot(layer), w.Write_Model_Top_Bot(layer);
		w.Dealloc_Top_Bot();
		// Model layer 1 is the top one, the layer whose cells were given the zones above; in the
		// file it is layer 1 as well.
		return w.Read_Porosity(1) && w.Write_Porosity(1);
	});
	std::vector<double> delr, delc;
	// The engine's delr runs along a row and so holds the column widths; it is matched with "cell
	// column delta" below, and delc with "cell row delta".
	Engine_Widths(*model, delr, delc);
	auto box = [&](int k, int c, int r) { return model->Cell_Box_At(k, c, r); };
	// Each entry names an array by the title in its control line, then its rows, columns and
	// expected values. A layer's top is the bottom of its box plus the thickness.
	Expect_Read_Back(
		text, {{"cell column delta", 1, NC, delr},
	           {"cell row delta", 1, NR, delc},
	           {"Top Elevation of Layer 1", NR, NC, In_File(NC, NR, [&](int c, int r) { return box(1, c, r).z + box(1, c, r).dz; })},
	           {"Bot Elevation of Layer 1", NR, NC, In_File(NC, NR, [&](int c, int r) { return box(1, c, r).z; })},
	           {"Bot Elevation of Layer 2", NR, NC, In_File(NC, NR, [&](int c, int r) { return box(0, c, r).z; })},
	           {"porosity layer - 1", NR, NC, In_File(NC, NR, [&](int c, int) { return porosities[c]; })}});
}
