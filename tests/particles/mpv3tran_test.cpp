// The MODPATH main data file: exact bytes of a flat-layered steady model and of a model with
// uneven layers in a transient run.
#include "tranfix.h"

#include "particles/mpv3tran.h"

// Checks the text the MODPATH main data writer makes of small models, byte for byte or by the
// fields that matter. Each test builds a domain, fills the fixture's layer types and stress
// periods, and then calls Write, which hands those lists and the shared porosity zones to the
// writer by address and returns its text. The lists must therefore be filled before Write, and
// they keep their entries until cleared.
class MainDataFile : public TranslateTest
{
protected:
	void SetUp() override
	{
		TranslateTest::SetUp();
		storage.Add(new STORAGE_PROPERTY(1, 1e-4, 0.2, 0.25, 0.3));
		storage.Add(new STORAGE_PROPERTY(2, 1e-4, 0.2, 0.1, 0.3));
	}
	std::string Write(MODEL_DOMAIN *model, int steady)
	{
		MEMORY_TO_MODPATH_V3 writer(steady, &periods, model, Path("site.MPT"), &storage, units, &layer_types);
		return Run(writer);
	}
	PROPERTY_LIST storage;
	LAYER_TYPE_LIST layer_types;
	STRESS_PERIOD_LIST periods;
	int units[40] = {};
};

TEST_F(MainDataFile, FlatLayersOfASteadyRun)
{
	auto model = Domain(3, 2, 2, 100.0, 50.0, 10.0);
	layer_types.Add(new LAYER_TYPE_ENTRY{1, 1});
	layer_types.Add(new LAYER_TYPE_ENTRY{3, 2});
	Add_Periods(periods, {0, 1}, 1, 1.0);
	// Layer and row indices count from the bottom, while the file runs from the top: layer 1, row
	// 0 becomes the -1 in the second line of the first array, and cell (0, 2, 1) the 0 ending the
	// first line of the second.
	Set_Condition(model->Cell(1, 0, 0), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 1, 1}});
	model->Cell(0, 2, 1)->Set_Active(0);
	// An inactive constant head is inactive.
	Set_Condition(model->Cell(0, 2, 1), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 1, 1}});
	EXPECT_EQ(Write(model.get(), 1),
		"         3         2         2         0         1         0         0 1e+030 -1e+030         0\n"
		"\n"
		" 1 3\n"
		"         0 1.00e+002(10G11.4)                    0 cell column delta\n"
		"         0 5.00e+001(10G11.4)                    0 cell row delta\n"
		"         0 1.00e+001(10G11.4)                    0 cell layer delta\n"
		"       10.\n"
		"       100         1(40I2)                       2\n"
		" 1 1 1\n"
		"-1 1 1\n"
		"       100         1(40I2)                       2\n"
		" 1 1 0\n"
		" 1 1 1\n"
		"         02.500e-001(10G11.4)                    0 porosity layer - 1\n"
		"         02.500e-001(10G11.4)                    0 porosity layer - 2\n"
		"         1         1         1         1\n");
}

TEST_F(MainDataFile, UnevenLayersOfATransientRun)
{
	auto model = Domain(2, 1, 2, 100.0, 100.0, 10.0);
	layer_types.Add(new LAYER_TYPE_ENTRY{3, 1});
	layer_types.Add(new LAYER_TYPE_ENTRY{0, 2});
	Add_Periods(periods, {5, 15}, 5, 1.2);
	Add_Periods(periods, {15, 35}, 1, 1.0);
	// Raising one corner of the uppermost surface from 20 to 25 makes only that array vary: it is
	// written value by value, while the surfaces at 10 and 0 stay single constants.
	model->Set_Surface_Elevation(2, 1, 0, 25.0f);
	// Zone 2 has porosity 0.1 beside 0.25 in zone 1, so the lower layer is written as multiplier
	// 0.25 with factors 1 and 0.4.
	model->Cell(0, 1, 0)->Set_S_Ref(2);
	EXPECT_EQ(Write(model.get(), 0),
		"         2         1         2         0         0         2         0 1e+030 -1e+030         0\n"
		"\n"
		" 3 0\n"
		"         0 1.00e+002(10G11.4)                    0 cell column delta\n"
		"         0 1.00e+002(10G11.4)                    0 cell row delta\n"
		"       100        1. (10G12.5)                   0 Top Elevation of Layer 1\n"
		"        2.e1       2.5e1\n"
		"         0      1.e1 (10G12.5)                   0 Bot Elevation of Layer 1\n"
		"         0      1.e1 (10G12.5)                   0 Top Elevation of Layer 2\n"
		"         0        0. (10G12.5)                   0 Bot Elevation of Layer 2\n"
		"       100         1(40I2)                       2\n"
		" 1 1\n"
		"       100         1(40I2)                       2\n"
		" 1 1\n"
		"         02.500e-001(10G11.4)                    0 porosity layer - 1\n"
		"       1002.500e-001(10G11.4)                    0 porosity layer - 2\n"
		"1.0000e+0004.0000e-001\n"
		"        5.\n"
		"       10.          5        1.2\n"
		"       20.          1         1.\n"
		"         1         1         2         1\n");
}

// The start and each period's length and multiplier keep every digit their fields hold:
// within a ten-millionth of the run's, where five digits once stood.
TEST_F(MainDataFile, StressPeriodTimesKeepTheDigitsTheirFieldsHold)
{
	auto model = Domain(2, 1, 2, 100.0, 100.0, 10.0);
	layer_types.Add(new LAYER_TYPE_ENTRY{0, 1});
	layer_types.Add(new LAYER_TYPE_ENTRY{0, 2});
	const double values[] = {4565.625, 4e-7, 1e-12, 0.1, 1.0 / 3.0, 123456.789, 2.5e-5, 1.4142135623730951};
	for (double v : values)
	{
		SCOPED_TRACE(v);
		// The fixture's list would otherwise keep the previous value's period, and the start would
		// no longer be third from the end.
		periods.Clear();
		// The period runs from v to 3v, so the length read back must be 2v; its tolerance doubles
		// with it.
		Add_Periods(periods, {v, 3.0 * v}, 4, v);
		std::vector<std::string> lines;
		std::istringstream text(Write(model.get(), 0));
		for (std::string line; std::getline(text, line);)
			lines.push_back(line);
		// The indices below count back from an unsigned size, which would wrap on a shorter text.
		ASSERT_GE(lines.size(), 3u);
		double start = 0.0, length = 0.0, multiplier = 0.0;
		int steps = 0;
		std::istringstream(lines[lines.size() - 3]) >> start;
		std::istringstream(lines[lines.size() - 2]) >> length >> steps >> multiplier;
		EXPECT_NEAR(start, v, 1e-7 * v) << lines[lines.size() - 3];
		EXPECT_NEAR(length, 2.0 * v, 2e-7 * v) << lines[lines.size() - 2];
		EXPECT_EQ(steps, 4);
		EXPECT_NEAR(multiplier, v, 1e-7 * v) << lines[lines.size() - 2];
	}
}

TEST_F(MainDataFile, LayersOfEvenThicknessThatRiseAreNotFlat)
{
	auto model = Domain(2, 1, 1, 100.0, 100.0, 10.0);
	layer_types.Add(new LAYER_TYPE_ENTRY{0, 1});
	Add_Periods(periods, {0, 1}, 1, 1.0);
	// Bottom and top both rise by 5 in the second column, so the thickness stays 10 in each and
	// only the elevations tell that the layer is not flat.
	model->Set_Surface_Elevation(0, 1, 0, 5.0f);
	model->Set_Surface_Elevation(1, 1, 0, 15.0f);
	std::vector<std::string> lines = Lines(Write(model.get(), 1));
	ASSERT_GE(lines.size(), 6u);
	// The fifth ten-character field is 1 for flat layers and 0 otherwise.
	EXPECT_EQ(lines[0].substr(40, 10), "         0");
	// In a flat model the layer delta stands on this line.
	EXPECT_EQ(lines[5], "       100        1. (10G12.5)                   0 Top Elevation of Layer 1");
}
