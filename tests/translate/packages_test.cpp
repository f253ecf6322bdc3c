// The package table: the files a translation writes are those its name file lists, by
// type and unit, and those the engine opens and reads; the makers higher folders install.
#include "enginefix.h"
#include "translate/packages.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// A transient model of 6 x 5 cells in two layers with every condition a MODFLOW package
// of this folder writes: constant heads, a river, a general head, a drain, a wall, a well,
// recharge and evapotranspiration.
void Every_Condition(ENGINE_MODEL &model)
{
	model.conductivity.Add(new K_PROPERTY(1, 10.0, 10.0, 1.0));
	model.recharge.Add(new RECHARGE_PROPERTY);
	static_cast<RECHARGE_PROPERTY *>(model.recharge.First())->Add(new RECHARGE_PERIOD(1, 0.0005, 0, 20));
	model.evapotranspiration.Add(new ET_PROPERTY);
	static_cast<ET_PROPERTY *>(model.evapotranspiration.First())->Add(new ET_PERIOD(1, 0.001, 4.0, 0, 20));
	Add_Periods(model.periods, {0, 10, 20}, 2, 1.0);
	model.Layer_Heads(15.0);
	for (int k = 0; k < 2; ++k)
		for (int r = 0; r < 5; ++r)
			Set_Condition(model.Cell(k, 0, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 10, 16.0}, {10, 20, 15.5}});
	Set_Condition(model.Cell(0, 3, 2), BC_RIVER, std::vector<RIVER_PERIOD>{{0, 20, 14.0, 12.0, 50.0}});
	Set_Condition(model.Cell(1, 5, 0), BC_GENERAL_HEAD, std::vector<GHB_PERIOD>{{0, 20, 13.0, 20.0}});
	Set_Condition(model.Cell(0, 4, 4), BC_DRAIN, std::vector<DRAIN_PERIOD>{{0, 20, 12.5, 30.0}});
	model.Cell(0, 2, 1)->bc.Set_Wall(new WALL_RECORD(-1, -1, WALL_NEXT_COLUMN, 0.5, 0.001));
	WELL *well = new WELL;
	well->Set_Name("PW1");
	well->x = 250.0;
	well->y = 150.0;
	well->Add_Screen(0.0, 20.0);
	well->schedule.Add(new PUMPING_PERIOD(0, 20, -50.0));
	model.wells.Add_Well(well);
}

// The name file's lines by file: type and unit.
std::map<std::string, std::pair<std::string, int>> Listed(const std::string &name_file)
{
	std::map<std::string, std::pair<std::string, int>> listed;
	for (const std::string &line : Lines(name_file))
	{
		std::istringstream words(line);
		std::string type, file;
		int unit = 0;
		if (words >> type >> unit >> file)
			listed[file] = {type, unit};
	}
	return listed;
}

class PackageFiles : public TranslateTest
{
};

TEST_F(PackageFiles, EachPackageWrittenIsListedWithItsUnitAndReadByTheEngine)
{
	// One translation for each solver: every package the model needs is written, listed in
	// the name file by its type and unit, and (with the real engines) opened and read by
	// MODFLOW 96 in a run that ends with the budget of its last step.
	const bool engines = std::getenv("GV_ENGINE_DIR") && *std::getenv("GV_ENGINE_DIR");
	struct Case
	{
		int solver;
		const char *solver_file;
		bool engine_reads; // the public MODFLOW 96 builds have no KTR solver
	} cases[] = {{SOLVER_PCG2, ".PCG", true}, {SOLVER_SIP, ".SIP", true}, {SOLVER_SOR, ".SOR", true},
	             {SOLVER_KTR, ".KTR", false}};
	for (const Case &c : cases)
	{
		ENGINE_MODEL model(6, 5, 2, 100.0, 10.0);
		Every_Condition(model);
		model.settings.solver = c.solver;
		const std::string at = Path(c.solver_file + 1);
		std::filesystem::create_directories(at);
		ASSERT_EQ(model.Translate(at, 1), 1) << c.solver_file;
		std::set<std::string> wanted = {".CH", ".WEL", ".DRN", ".RIV", ".OC", ".RCH", ".EVP", ".GHB", ".HFB", ".BCF",
		                                ".BAS", c.solver_file};
		std::map<std::string, std::pair<std::string, int>> listed = Listed(Read(at + "/modflow.in"));
		std::string listing;
		if (engines && c.engine_reads)
		{
			EXPECT_EQ(Run_Engines(at + "/site.ini"), 0) << Read(at + "/site.runlog");
			listing = Read(at + "/site.LST");
			EXPECT_NE(listing.find("VOLUMETRIC BUDGET FOR ENTIRE MODEL AT END OF TIME STEP  2 IN STRESS PERIOD  2"),
			          std::string::npos)
				<< c.solver_file << "\n"
				<< listing.substr(0, 3000);
		}
		int count = 0;
		const PACKAGE_ROW *rows = Package_Rows(count);
		std::set<std::string> written;
		for (int i = 0; i < count; ++i)
		{
			const PACKAGE_ROW &row = rows[i];
			if (row.engine != PACKAGE_FOR_MODFLOW)
				continue;
			const std::string file = std::string("site") + row.extension;
			if (!std::filesystem::exists(at + "/" + file))
			{
				EXPECT_EQ(listed.count(file), 0u) << file << " is listed but not written";
				continue;
			}
			written.insert(row.extension);
			std::string type = row.type;
			type.erase(type.find_last_not_of(' ') + 1);
			ASSERT_EQ(listed.count(file), 1u) << file << " is not in the name file";
			EXPECT_EQ(listed[file].first, type) << file;
			EXPECT_EQ(listed[file].second, row.unit) << file;
			if (!listing.empty())
			{
				// The engine says which file it opens for which package and unit.
				std::regex opened("OPENING " + file + "\\s*\\n\\s*FILE TYPE:" + type + "\\s+UNIT\\s+" +
				                  std::to_string(row.unit) + "\\b");
				EXPECT_TRUE(std::regex_search(listing, opened)) << file << " is not read by MODFLOW 96";
			}
		}
		EXPECT_EQ(written, wanted) << c.solver_file;
	}
}

TEST(PackageTable, HigherFoldersInstallTheirMakersByExtension)
{
	PACKAGE_MAKER maker = [](const RUN_CONTEXT &) -> PACKAGE_TRANSLATOR * { return nullptr; };
	const PACKAGE_ROW *row = Package_Row(PACKAGE_FOR_MODFLOW, ".clb");
	ASSERT_NE(row, nullptr);
	PACKAGE_MAKER before = Set_Package_Maker(PACKAGE_FOR_MODFLOW, ".CLB", maker);
	EXPECT_EQ(row->maker, maker);
	EXPECT_EQ(Set_Package_Maker(PACKAGE_FOR_MODFLOW, ".CLB", before), maker);
	EXPECT_EQ(row->maker, before);
	// An extension the table does not know, or one of another engine, is refused.
	EXPECT_EQ(Set_Package_Maker(PACKAGE_FOR_MODFLOW, ".XYZ", maker), nullptr);
	EXPECT_EQ(Set_Package_Maker(PACKAGE_FOR_MODFLOW, ".BT3", maker), nullptr);
	EXPECT_EQ(Package_Row(PACKAGE_FOR_MT3D, ".BT3")->slot, -1);
	// The transport packages follow the basic transport switches of mt3d.in.
	int switches[4] = {};
	for (const char *extension : {".AD3", ".DP3", ".SS3", ".RC3"})
		switches[Package_Row(PACKAGE_FOR_MT3D, extension)->slot] = 1;
	EXPECT_EQ(switches[0] + switches[1] + switches[2] + switches[3], 4);
}

} // namespace
