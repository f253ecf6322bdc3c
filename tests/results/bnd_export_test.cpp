// The property export of the boundary and property view: one line per cell, its centre and
// its zone's values, in the order and with the bytes the file gets.
#include "tests/core/tempfolder.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "properties/propdef.h"
#include "results/bnd_post.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace {

class PropertyExport : public TempFolderTest
{
protected:
	// The text the export writes; the number of lines it answered in lines.
	std::string Export(MODEL_DOMAIN *domain, PROPERTY_LIST *zones, int kind, double t = 0.0)
	{
		std::FILE *file = std::fopen(Path("export.txt").c_str(), "w+");
		EXPECT_NE(file, nullptr);
		lines = Write_Property_Export(file, domain, zones, kind, t);
		std::fclose(file);
		std::ifstream in(Path("export.txt"), std::ios::binary);
		std::stringstream text;
		text << in.rdbuf();
		return text.str();
	}
	int lines = 0;
};

TEST_F(PropertyExport, ConductivityAndStorageWriteEachCellsCentreThenItsZoneRecord)
{
	PROPERTY_LIST conductivity, storage;
	conductivity.Add(new K_PROPERTY(1, 10.0, 10.0, 1.0));
	conductivity.Add(new K_PROPERTY(2, 5.0, 2.5, 0.5));
	storage.Add(new STORAGE_PROPERTY(1, 1e-5, 0.2, 0.25, 0.3));
	const struct
	{
		int columns, rows;
		const char *text;
	} cases[] = {
		// Two columns, one row: column 1 first.
		{2, 1,
			"              5               5             2.5 2 5 2.5 0.5\t\n"
			"             15               5             2.5 1 10 10 1\t\n"},
		// One column, two rows: the last row (largest y) first.
		{1, 2,
			"              5              15             2.5 1 10 10 1\t\n"
			"              5               5             2.5 2 5 2.5 0.5\t\n"},
	};
	for (const auto &c : cases)
	{
		MODEL_DOMAIN domain(c.columns, c.rows, 1, 0.0, 0.0, 0.0, 10.0, 10.0, 5.0);
		domain.Cell(0, 0, 0)->Set_K_Ref(2);
		EXPECT_EQ(Export(&domain, &conductivity, EXPORT_CONDUCTIVITY), c.text) << c.columns;
		EXPECT_EQ(lines, 2);
	}

	// Two layers: the top layer first; a cell whose zone is not in the list writes nothing.
	MODEL_DOMAIN domain(1, 1, 2, 0.0, 0.0, 0.0, 10.0, 10.0, 5.0);
	domain.Cell(1, 0, 0)->Set_S_Ref(3);
	EXPECT_EQ(Export(&domain, &storage, EXPORT_STORAGE),
		"              5               5             2.5 1 1e-005 0.2 0.25 0.3 \n");
	EXPECT_EQ(lines, 1);
}

TEST_F(PropertyExport, RechargeAndEvapotranspirationWriteTheTopLayersPeriodInForceTimesTheMultiplier)
{
	// Two layers, two columns; the second column's zone has no periods.
	MODEL_DOMAIN domain(2, 1, 2, 0.0, 0.0, 0.0, 10.0, 10.0, 5.0);
	PROPERTY_LIST recharge, et;
	auto *zone = new RECHARGE_PROPERTY;
	zone->index = 1;
	zone->_multiplier = 2.0;
	zone->Add(new RECHARGE_PERIOD(1, 0.001, 0.0, 10.0));
	zone->Add(new RECHARGE_PERIOD(1, 0.003, 10.0, 20.0));
	recharge.Add(zone);
	recharge.Add(new RECHARGE_PROPERTY);
	auto *et_zone = new ET_PROPERTY;
	et_zone->_multiplier = 0.5;
	et_zone->Add(new ET_PERIOD(1, 0.004, 2.0, 0.0, 10.0));
	et.Add(et_zone);
	for (int l : {0, 1})
		domain.Cell(l, 1, 0)->Set_R_Ref(2);
	const struct
	{
		int kind;
		double t;
		const char *text;
	} cases[] = {
		{EXPORT_RECHARGE, 15.0, "              5               5             7.5 1 0.006 10 20\n"},
		// After the last period: the last one.
		{EXPORT_RECHARGE, 30.0, "              5               5             7.5 1 0.006 10 20\n"},
		{EXPORT_RECHARGE, 5.0, "              5               5             7.5 1 0.002 0 10\n"},
		// Only the rate takes the multiplier.
		{EXPORT_EVAPOTRANSPIRATION, 5.0,
			"              5               5             7.5 1 0.002 2 0 10\n"
			"             15               5             7.5 1 0.002 2 0 10\n"},
	};
	for (const auto &c : cases)
		EXPECT_EQ(Export(&domain, c.kind == EXPORT_RECHARGE ? &recharge : &et, c.kind, c.t), c.text) << c.t;
	// Nothing to write is an empty file, not a failure.
	PROPERTY_LIST none;
	EXPECT_EQ(Export(&domain, &none, EXPORT_RECHARGE), "");
	EXPECT_EQ(lines, 0);
}

} // namespace
