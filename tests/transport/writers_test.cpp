// The dispersion and chemical reaction package files: their records in the engine's order,
// constant records for uniform layers, the layer order of the per-layer values, and the
// reaction arrays of MT3D96 from the cells' zones.
#include "tests/translate/engread.h"
#include "tests/translate/tranfix.h"

#include "core/chemset.h"
#include "core/dispset.h"
#include "core/units.h"
#include "transport/chr_tran.h"
#include "transport/dsp_tran.h"
#include "transport/trn_file.h"

namespace {

// Builds the expected text of a package file record by record and compares it with what a
// translator writes for a small grid. Constant, Array and Vector take their cell values through
// the translator's own number formatting, so these comparisons check the order, labels and choice
// of records, while the read-back test checks the digits. Cell() takes layer, column and row, with
// layer 0 at the bottom, yet the file starts with the top layer. The dispersion settings are also
// indexed from the bottom layer, but the chemistry settings from the top, so only the former come
// out reversed.
const char *const FORMAT = " (10G11.4)          ";

// A leading 0 means that no value lines follow: the real in the header holds for the whole layer.
std::string Constant(double value, const char *label, int print = 0)
{
	// FORMAT is padded to 20 characters, so after two fields of 10 the print number ends in column
	// 50. Changing its length shifts the fields behind it.
	return Gv_Format("%10i", 0) + PACKAGE_TRANSLATOR::Exact_Real_Text(10, value, 3) + FORMAT +
	       Gv_Format("%10i %s\n", print, label);
}

// A 2 by 2 array, rows from the last; values[c][r].
std::string Array(double v00, double v10, double v01, double v11, const char *label, int print = 0)
{
	// Width 11 with 4 digits has to agree with the G11.4 in FORMAT, which also allows at most ten
	// values a line.
	auto real = [](double v) { return PACKAGE_TRANSLATOR::Real_Text(11, v, 4); };
	return Gv_Format("%10i", 100) + PACKAGE_TRANSLATOR::Exact_Real_Text(10, 1.0, 3) + FORMAT +
	       Gv_Format("%10i %s\n", print, label) + real(v01) + real(v11) + "\n" + real(v00) + real(v10) + "\n";
}

std::string Vector(std::vector<double> values, const char *label)
{
	// The leading 100 announces values after the header, here one per layer on a single line,
	// given in file order with the top layer first.
	std::string text = Gv_Format("%10i%10.2e%s%10i %s\n", 100, 1.0, FORMAT, 0, label);
	for (double v : values)
		text += PACKAGE_TRANSLATOR::Real_Text(11, v, 4);
	return text + "\n";
}

TEST_F(TranslateTest, DispersionFileHoldsEachLayerFromTheTopThenThePerLayerValues)
{
	auto domain = Domain(2, 2, 3);
	PROPERTY_LIST zones;
	zones.Add(new DISPERSIVITY_PROPERTY(1, 10.0));
	zones.Add(new DISPERSIVITY_PROPERTY(2, 2.5));
	// Layer 2 is the top one, so this 2.5 belongs to the first array, as the second value of its
	// last line.
	domain->Cell(2, 1, 0)->Set_Disp_Ref(2);
	domain->Cell(0, 0, 1)->Set_Disp_Ref(9); // no such zone
	zones.Add(new DISPERSIVITY_PROPERTY(3, -1.0)); // its value not set
	domain->Cell(1, 1, 0)->Set_Disp_Ref(3);
	DISPERSION_SETTINGS settings;
	const double horizontal[3] = {0.1, 0.2, 0.3}; // bottom layer first
	for (int k = 0; k < 3; ++k)
	{
		settings.horizontal_ratio[k] = horizontal[k];
		settings.diffusion[k] = 1e-9;
	}
	MODEL_UNITS units;
	MT3D_DSP_TRANSLATOR writer(domain.get(), Path("site.DP3"), &zones, &units, &settings);
	// Each layer has one odd cell, so none collapses to a constant record. Zone 3, unset at -1,
	// gives the 0 in the middle layer, and the missing zone 9 gives the 0 in the bottom one:
	// neither stops the translation. The ratios 0.1, 0.2, 0.3 come out as 0.3, 0.2, 0.1.
	EXPECT_EQ(Run(writer), Array(10.0, 2.5, 10.0, 10.0, "long. dispersivity") +
	                           Array(10.0, 0.0, 10.0, 10.0, "long. dispersivity") +
	                           Array(10.0, 10.0, 0.0, 10.0, "long. dispersivity") +
	                           Vector({0.3, 0.2, 0.1}, "Horiz. Dispersivity") + Vector({0, 0, 0}, "Vert. dispersivity") +
	                           Vector({1e-9, 1e-9, 1e-9}, "Molecular Diffusion"));
}

TEST_F(TranslateTest, DispersivitiesOfEveryDigitAreReadBackAsTheFourByteRealsNearestThem)
{
	// Each column a zone of a dispersivity of seven to nine digits and more, and per-layer
	// ratios and diffusion of such digits: what the engine reads of each is the 4-byte real
	// nearest to the model's value.
	const std::vector<double> &values = Digits_Values();
	auto domain = Domain(5, 2, 2);
	PROPERTY_LIST zones;
	for (int c = 0; c < 5; ++c)
	{
		// The sign is dropped because a negative dispersivity can stand for a value not set, which
		// would be written as 0.
		zones.Add(new DISPERSIVITY_PROPERTY(1 + c, std::fabs(values[static_cast<size_t>(c)])));
		for (int r = 0; r < 2; ++r)
			for (int k = 0; k < 2; ++k)
				domain->Cell(k, c, r)->Set_Disp_Ref(1 + c);
	}
	DISPERSION_SETTINGS settings;
	settings.horizontal_ratio[0] = 0.123456789;
	settings.horizontal_ratio[1] = 1.0 / 3.0;
	settings.vertical_ratio[0] = 0.0123456789;
	settings.vertical_ratio[1] = 0.0987654321;
	settings.diffusion[0] = 1.23456789e-9;
	settings.diffusion[1] = 8.64e-5 / 7.0;
	MODEL_UNITS units;
	MT3D_DSP_TRANSLATOR writer(domain.get(), Path("site.DP3"), &zones, &units, &settings);
	const std::string text = Run(writer);
	// The per-layer values from the top layer, the last of the settings.
	Expect_Read_Back(text, {{"long. dispersivity", 2, 5, In_File(5, 2, [&](int c, int) { return std::fabs(values[static_cast<size_t>(c)]); })},
	                        {"Horiz. Dispersivity", 1, 2, {1.0 / 3.0, 0.123456789}},
	                        {"Vert. dispersivity", 1, 2, {0.0987654321, 0.0123456789}},
	                        {"Molecular Diffusion", 1, 2, {8.64e-5 / 7.0, 1.23456789e-9}}});
}

// The tables keep a pointer to the units, so units is declared before them and destroyed after
// them. settings points into the tables and is valid only as long as they are.
class ReactionFile : public TranslateTest
{
protected:
	void SetUp() override
	{
		TranslateTest::SetUp();
		domain = Domain(2, 2, 2);
		tables.reset(new TRANSPORT_TABLES(&units));
		data = tables->Data(domain.get());
		settings = &tables->chemistry;
	}
	// Makes a new writer on each call, so a test can change the settings and ask again. Version 3
	// selects the MT3D96 layout by cell; the tests use 2 and 4 for the layout by layer.
	std::string Text(int version)
	{
		MT3D_CHR_TRANSLATOR writer(domain.get(), Path("site.RC3"), settings, &tables->chemical, &units, version);
		return Run(writer);
	}

	MODEL_UNITS units;
	std::unique_ptr<MODEL_DOMAIN> domain;
	std::unique_ptr<TRANSPORT_TABLES> tables;
	CHEMICAL_REACTION_SETTINGS *settings = nullptr;
	TRANSPORT_DATA data;
};

TEST_F(ReactionFile, OtherVersionsTakeThePerLayerValuesTopLayerFirst)
{
	settings->sorption_type = 1;
	settings->Update_Reaction_Flag();
	settings->bulk_density[0] = 1700.0;
	settings->bulk_density[1] = 1600.0;
	EXPECT_EQ(Text(2), "         1         0         0\n" + Vector({1700, 1600}, "Dry Bulk Density") +
	                       Vector({0, 0}, "First Sorption Constant") + Vector({0, 0}, "Second Sorption Constant"));
	// With sorption off, the density and sorption constant records disappear, and decay brings in
	// the two rate records instead. Index 1 is the bottom layer, so its 0.01 is written second.
	settings->sorption_type = 0;
	settings->decay = 1;
	settings->dissolved_rate[1] = 0.01;
	EXPECT_EQ(Text(4), "         0         1         0\n" + Vector({0, 0.01}, "First Order Disolved") +
	                       Vector({0, 0}, "First Order Sorbed"));
}

TEST_F(ReactionFile, MT3D96TakesEachCellsZoneAndNothingFromCellsOutsideTransport)
{
	settings->sorption_type = 3;
	settings->decay = 1;
	settings->Update_Reaction_Flag();
	settings->bulk_density[1] = 1500.0; // the bottom layer's zone 2
	// Makes the zones from the layer settings, so the density has to be set before this call.
	// Zones 1 and 2 go to the two layers, which leaves 3 as the next number.
	Build_Layer_Chemistry(data);
	tables->chemical.Add(new CHEMICAL_REACTION_PROPERTY(3, 0.5, 0.25, 1800.0, 0.1, 0.2));
	domain->Cell(1, 0, 0)->Set_Chrc_Ref(3);
	domain->Cell(0, 1, 1)->Set_Transport_Active(0);
	domain->Cell(0, 0, 1)->Set_Active(0);
	// Zone 3 shows only in the first cell of the top layer. The two excluded bottom cells give 0
	// even for density, where their zone has 1500. The other bottom arrays are 0 throughout and so
	// shrink to constant records.
	std::string expected = "         3         1         2\n" + Array(1800.0, 1700.0, 1700.0, 1700.0, "Dry Bulk Density", 1) +
	                       Array(1500.0, 1500.0, 0.0, 0.0, "Dry Bulk Density", 1) +
	                       Array(0.5, 0.0, 0.0, 0.0, "First Sorption Constant", 1) +
	                       Constant(0.0, "First Sorption Constant", 1) +
	                       Array(0.25, 0.0, 0.0, 0.0, "Second Sorption Constant", 1) +
	                       Constant(0.0, "Second Sorption Constant", 1) +
	                       Array(0.1, 0.0, 0.0, 0.0, "First Order Disolved", 1) +
	                       Constant(0.0, "First Order Disolved", 1) + Array(0.2, 0.0, 0.0, 0.0, "First Order Sorbed", 1) +
	                       Constant(0.0, "First Order Sorbed", 1);
	EXPECT_EQ(Text(3), expected);

	// A cell of a zone the table does not hold stops the translation with its place.
	domain->Cell(0, 1, 0)->Set_Chrc_Ref(7);
	MT3D_CHR_TRANSLATOR writer(domain.get(), Path("bad.RC3"), settings, &tables->chemical, &units, 3);
	// The message counts from 1, with rows from the last and layers from the top: in this 2 by 2
	// by 2 grid, layer 0, column 1, row 0 becomes column 2, row 2, layer 2.
	EXPECT_EQ(Refusal(writer), "The chemical reaction file cannot be written: the cell at column 2, row 2, layer 2 "
	                           "refers to chemical reaction zone 7, which does not exist.");
}

} // namespace
