/*
 * Runs the block-centred flow writer on small models and compares its text, or its reason for
 * refusing, with literal lines and values. The fixture owns the zones, layer types, anisotropy
 * factors and rewetting settings; a test alters these, then has Writer() build a translator on
 * their addresses and hands it to Run or Refusal. Cell() takes layer, column and row, with layer 0
 * at the bottom and row 0 at the engine's last row, whereas the file counts layers from the top:
 * Cell(1, c, r) of a two-layer model belongs to "Layer - 0".
 */
#include "engread.h"
#include "tranfix.h"

#include "core/units.h"
#include "translate/bcf2tran.h"

class BlockCentredFlow : public TranslateTest
{
protected:
	void SetUp() override
	{
		TranslateTest::SetUp();
		units.conductivity = 3; // m/d on a model of metres and days: values as they stand
		k_zones.Add(new K_PROPERTY(1, 2.0, 2.0, 1.0));
		k_zones.Add(new K_PROPERTY(2, 10.0, 5.0, 3.0));
		s_zones.Add(new STORAGE_PROPERTY(1, 1e-4, 0.2, 0.25, 0.3));
	}
	// Appends to the layer types but replaces the factors, so a second call within a test needs
	// layer_types.Clear() first. The first type belongs to the top layer: {1, 0} makes engine
	// layer 1 type 1 and layer 2 type 0.
	void Types(std::vector<int> types)
	{
		for (size_t i = 0; i < types.size(); ++i)
			layer_types.Add(new LAYER_TYPE_ENTRY{types[i], static_cast<int>(i) + 1});
		trpy.assign(types.size(), 1.0);
	}
	std::unique_ptr<BCF2_TRANSLATOR> Writer(MODEL_DOMAIN *model, int run_type, int print_code = 0)
	{
		// trpy goes in as a bare pointer, which resizing the vector can leave dangling, so tests
		// build a new writer after changing it. In Run(*Writer(...)) the temporary lives to the
		// end of the full expression, hence through the run.
		return std::unique_ptr<BCF2_TRANSLATOR>(new BCF2_TRANSLATOR(model, Path("site.BCF"), run_type, &k_zones,
		                                                            &s_zones, &layer_types, &rewetting, &units, 0,
		                                                            trpy.data(), print_code, 0));
	}
	// The labels of the array blocks, in file order.
	static std::vector<std::string> Labels(const std::string &text)
	{
		std::vector<std::string> labels;
		// Two fields of ten characters come first, so the blank before the format sits at 20 and
		// the label starts at 51. The anisotropy and width headers have no blank there, the format
		// itself starting at 20, and are therefore passed over.
		for (const std::string &line : Lines(text))
			if (line.find(" (10G11.4)") == 20)
				labels.push_back(line.substr(51));
		return labels;
	}

	MODEL_UNITS units;
	PROPERTY_LIST k_zones, s_zones;
	LAYER_TYPE_LIST layer_types;
	REWETTING_SETTINGS rewetting;
	std::vector<double> trpy;
};

TEST_F(BlockCentredFlow, WritesATransientModelLayerByLayer)
{
	auto model = Domain(2, 1, 2, 100.0, 50.0, 10.0);
	Types({1, 0});
	// The upper layer is type 1 with its bottom at 10: its storage is the specific yield 0.2 and
	// its conductivity 2. The lower is type 0, so thickness enters: 1e-4 x 10 = 1e-3 and 2 x 10 =
	// 20. Vcont, 1/(5/1 + 5/1) = 0.1, is written for the upper layer of the pair and not for the
	// lowest.
	std::vector<std::string> expected = {
		"         0         0-1.00e+030         0 1.00e+000         1         0         0",
		" 1 0",
		"        11 1.00e+000(10G11.4)                    0 Anisotropy factor(s)",
		"         1.         1.",
		"         0 1.00e+002(10G11.4)                    0 cell column delta",
		"         0 5.00e+001(10G11.4)                    0 cell row delta",
		"         0     2.e-1 (10G11.4)                   0 storage 1 Layer - 0",
		"         0        2. (10G11.4)                   0 X-Conductivity Layer - 0",
		"         0      1.e1 (10G11.4)                   0 Aquifer Bottom - 0",
		"         0     1.e-1 (10G11.4)                   0 Vcont Layer - 0",
		"         0     1.e-3 (10G11.4)                   0 storage 1 Layer - 1",
		"         0      2.e1 (10G11.4)                   0 X-Transmisivity Layer - 1",
	};
	EXPECT_EQ(Lines(Run(*Writer(model.get(), TRANSIENT_RUN))), expected);
}

TEST_F(BlockCentredFlow, LayerTypesChooseTheArrays)
{
	// A single layer has none below it, so no Vcont label appears. Type 2 gets no Wetdry array
	// even with wetting active, while types 1 and 3 do.
	struct
	{
		int type;
		int run_type;
		int wetting;
		std::vector<std::string> labels;
	} cases[] = {
		{0, STEADY_STATE_RUN, 0, {"X-Transmisivity Layer - 0"}},
		{1, STEADY_STATE_RUN, 1, {"X-Conductivity Layer - 0", "Aquifer Bottom - 0", "Wetdry Layer - 0"}},
		{2, TRANSIENT_RUN, 1,
		 {"storage 1 Layer - 0", "X-Transmisivity Layer - 0", "storage 2 Layer - 0", "Aquifer Top - 0"}},
		{3, STEADY_STATE_RUN, 1,
		 {"X-Conductivity Layer - 0", "Aquifer Bottom - 0", "Aquifer Top - 0", "Wetdry Layer - 0"}},
	};
	for (auto &c : cases)
	{
		layer_types.Clear();
		Types({c.type});
		rewetting.wetting_active = c.wetting;
		auto model = Domain(2, 2, 1);
		EXPECT_EQ(Labels(Run(*Writer(model.get(), c.run_type))), c.labels) << c.type;
	}
}

TEST_F(BlockCentredFlow, CellValuesComeFromTheZonesAndTheGeometry)
{
	// Column 1 of each layer is in conductivity zone 2; the lower layer is inactive there.
	auto model = Domain(2, 1, 2, 100.0, 100.0, 10.0);
	Types({2, 3});
	rewetting.wetting_active = 1;
	model->Cell(0, 1, 0)->Set_K_Ref(2);
	model->Cell(1, 1, 0)->Set_K_Ref(2);
	model->Cell(0, 1, 0)->Set_Active(0);
	std::vector<std::string> lines = Lines(Run(*Writer(model.get(), TRANSIENT_RUN)));
	// Layer 1 (type 2): Ss x 10, T = Kx x 10, leakance 1/(5/1 + 5/1) and 1/(5/3 + 5/3).
	EXPECT_EQ(lines[6], "         0     1.e-3 (10G11.4)                   0 storage 1 Layer - 0");
	EXPECT_EQ(lines[8], "       2.e1       1.e2");
	EXPECT_EQ(lines[10], "      1.e-1      3.e-1");
	EXPECT_EQ(lines[11], "         0     2.e-1 (10G11.4)                   0 storage 2 Layer - 0");
	EXPECT_EQ(lines[12], "         0      2.e1 (10G11.4)                   0 Aquifer Top - 0");
	// Layer 2 (type 3): K, bottom, top and wetting, -0.1 where active, 0 where not.
	EXPECT_EQ(lines[15], "         2.       1.e1");
	EXPECT_EQ(lines.back(), "     -1.e-1         0.");
}

TEST_F(BlockCentredFlow, LeakanceOfTwoStackedCells)
{
	auto model = Domain(1, 1, 2, 100.0, 100.0, 10.0);
	Types({0, 0});
	model->Cell(0, 0, 0)->Set_K_Ref(2); // Kz 3 below Kz 1: 1 / (5/1 + 5/3)
	std::vector<std::string> lines = Lines(Run(*Writer(model.get(), STEADY_STATE_RUN)));
	// 1 / (5 + 1.667) = 0.15. With one cell per layer the transmissivity takes one line, which
	// leaves Vcont at index 7.
	EXPECT_EQ(lines[7], "         0    1.5e-1 (10G11.4)                   0 Vcont Layer - 0");
}

TEST_F(BlockCentredFlow, UnevenWidthsAreListedAndKeepTheirDigits)
{
	// Twelve columns a third of a hundred wide, as the grid lines give them; one row as wide.
	Types({0});
	auto model = Domain(12, 1, 1, 100.0 / 3.0, 100.0 / 3.0);
	std::vector<std::string> lines = Lines(Run(*Writer(model.get(), STEADY_STATE_RUN, -1)));
	EXPECT_EQ(lines[2], "        11 1.00e+000(10G11.4)                   -1 Anisotropy factor(s)");
	EXPECT_EQ(lines[4], "        11 1.00e+000(10G11.4)                   -1 cell column delta");
	// Each with the digits that give its 4-byte real.
	std::string ten;
	for (int i = 0; i < 10; ++i)
		ten += "  33.333333";
	// The format holds ten values of eleven characters to a line, so twelve columns run over to a
	// second line with the last two.
	EXPECT_EQ(lines[5], ten);
	EXPECT_EQ(lines[6], "  33.333333  33.333333");
	// A constant too.
	EXPECT_EQ(lines[7], "         0 33.333333(10G11.4)                   -1 cell row delta");
}

TEST_F(BlockCentredFlow, RefusesWhatTheEngineCannotReadNamingWhere)
{
	// Each fault is undone before the next is set, so that a refusal can be traced to one cause.
	auto model = Domain(2, 2, 2);
	Types({0, 0});
	rewetting.anisotropy_mode = 1;
	EXPECT_EQ(Refusal(*Writer(model.get(), STEADY_STATE_RUN)),
	          "Anisotropy as specified by the conductivity zones cannot be read by MODFLOW's block-centred flow "
	          "package: choose anisotropy by layer");
	rewetting.anisotropy_mode = 0;
	trpy[1] = 0.0;
	EXPECT_EQ(Refusal(*Writer(model.get(), STEADY_STATE_RUN)),
	          "The anisotropy factor 0 of layer 2 lies outside 1e-20 to 1e10");
	trpy[1] = 1.0;
	// Upper layer, second column, row index 0 of two: the message names these as layer 1, column
	// 2, row 2. The storage zone is checked even though a steady run writes no storage.
	model->Cell(1, 1, 0)->Set_S_Ref(4);
	EXPECT_EQ(Refusal(*Writer(model.get(), STEADY_STATE_RUN)),
	          "The cell at column 2, row 2, layer 1 refers to storage zone 4, which is not defined");
	model->Cell(1, 1, 0)->Set_S_Ref(1);
	model->Set_Surface_Elevation(1, 0, 1, 12.0f); // above the top of the lower layer's cell
	// The lower cell now reaches from 15 up to 12, a thickness of -3. Surface k is the bottom of
	// layer k, and row index 1 of two is the engine's row 1.
	model->Set_Surface_Elevation(0, 0, 1, 15.0f);
	EXPECT_EQ(Refusal(*Writer(model.get(), STEADY_STATE_RUN)),
	          "The cell at column 1, row 1, layer 2 has a negative thickness");
	layer_types.Clear();
	Types({0});
	// Keeps the factors at two, so that the layer types alone fall short. The negative thickness
	// is still in the model, so this check must come before that of the geometry.
	trpy.push_back(1.0);
	EXPECT_EQ(Refusal(*Writer(model.get(), STEADY_STATE_RUN)), "The layer types do not cover all 2 layers");
}

TEST(RewettingSettings, OneLineInTheRunSettings)
{
	REWETTING_SETTINGS settings;
	settings.wetting_threshold = 0.5;
	settings.wet_from_sides = 1;
	settings.anisotropy_mode = 1;
	FILE *file = std::tmpfile();
	settings.Write(file);
	// C requires a repositioning between writing a stream and reading it; the second rewind lets
	// Read start from the same line that fgets consumed.
	std::rewind(file);
	char line[128];
	ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);
	EXPECT_STREQ(line, "1 0.5 1 0 1 0 1\n");
	std::rewind(file);
	REWETTING_SETTINGS read;
	read.Read(file);
	EXPECT_EQ(read.wetting_threshold, 0.5);
	EXPECT_EQ(read.wet_from_sides, 1);
	EXPECT_EQ(read.anisotropy_mode, 1);
	std::fclose(file);
}

TEST_F(BlockCentredFlow, ArraysOfEveryDigitAreReadBackAsTheFourByteRealsNearestThem)
{
	// Columns and rows of widths of seven to nine digits and more, an anisotropy factor, and
	// each column's conductivity and specific yield of such digits, in an unconfined layer
	// whose bottom lies at such depths: what the engine reads of each is the 4-byte real
	// nearest to the model's value.
	auto model = Domain(1, 1, 1, 1000.0, 1000.0, 50.0);
	for (double x : {12.3456789, 135.792468, 246.8135791, 1000.0 / 3.0, 654.321})
		model->Insert_Column(x);
	for (double y : {0.123456789, 98.7654321, 500.0 / 7.0})
		model->Insert_Row(y);
	// Taken after the insertions, since the zones, the cells and the array sizes below all follow
	// these counts.
	const int NC = model->Columns(), NR = model->Rows();
	Types({1});
	trpy = {1.23456789};
	const std::vector<double> &values = Digits_Values();
	for (int c = 0; c < NC; ++c)
	{
		// Column c draws its yield from entry c + 1, so the values must number at least NC + 1.
		// The remainder by 0.3 below keeps the yield under 0.3: 0.35 becomes 0.05.
		const double k = std::fabs(values[static_cast<size_t>(c)]) * 1e-3, sy = 0.1 + 1e-3 * std::fabs(values[static_cast<size_t>(c + 1)]);
		// Zones 1 and 2 come from SetUp, as does storage zone 1, so the new numbers start at 3 and
		// 2.
		k_zones.Add(new K_PROPERTY(3 + c, k, k, k));
		s_zones.Add(new STORAGE_PROPERTY(2 + c, 1e-4, std::fmod(sy, 0.3), 0.25, 0.3));
		for (int r = 0; r < NR; ++r)
		{
			model->Cell(0, c, r)->Set_K_Ref(3 + c);
			model->Cell(0, c, r)->Set_S_Ref(2 + c);
			model->Set_Surface_Elevation(0, c, r, -12.3456789 * (c + 1) - 0.987654321 * r);
		}
	}
	const std::string text = Run(*Writer(model.get(), TRANSIENT_RUN));
	std::vector<double> delr, delc;
	Engine_Widths(*model, delr, delc);
	// Each entry gives a label, the rows and columns of the array and its values. The conductivity
	// and yield formulas repeat those used for the zones and must change together with them;
	// storage 1 of this type 1 layer is the specific yield. The bottoms are asked of the model
	// instead of being computed again.
	Expect_Read_Back(
		text,
		{{"cell column delta", 1, NC, delr},
	     {"cell row delta", 1, NR, delc},
	     {"Anisotropy factor(s)", 1, 1, trpy},
	     {"X-Conductivity Layer - 0", NR, NC,
	      In_File(NC, NR, [&](int c, int) { return std::fabs(values[static_cast<size_t>(c)]) * 1e-3; })},
	     {"storage 1 Layer - 0", NR, NC,
	      In_File(NC, NR, [&](int c, int) { return std::fmod(0.1 + 1e-3 * std::fabs(values[static_cast<size_t>(c + 1)]), 0.3); })},
	     {"Aquifer Bottom - 0", NR, NC, In_File(NC, NR, [&](int c, int r) { return model->Cell_Box_At(0, c, r).z; })}});
}
