// The package table: the MODFLOW slots the name file lists, what MODPATH reads, and the
// makers higher folders install.
#include "translate/packages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(PackageTable, EachSlotHasItsTypeExtensionAndUnit)
{
	struct
	{
		int slot;
		const char *type, *extension;
		int unit;
		int modpath;
	} cases[] = {
		{0, "BCF ", ".BCF", 11, MODPATH_NOT_READ},  {1, "WEL ", ".WEL", 12, MODPATH_READS},
		{2, "DRN ", ".DRN", 13, MODPATH_READS},     {3, "RIV ", ".RIV", 14, MODPATH_READS},
		{4, "EVT ", ".EVP", 15, MODPATH_READS},     {6, "GHB ", ".GHB", 17, MODPATH_READS},
		{7, "RCH ", ".RCH", 18, MODPATH_READS},     {8, "SIP ", ".SIP", 19, MODPATH_NOT_READ},
		{10, "SOR ", ".SOR", 21, MODPATH_NOT_READ}, {11, "OC  ", ".OC", 22, MODPATH_NOT_READ},
		{12, "PCG ", ".PCG", 23, MODPATH_NOT_READ}, {14, "MT3 ", ".MT3", 25, MODPATH_NOT_READ},
		{15, "HFB ", ".HFB", 26, MODPATH_NOT_READ}, {17, "STR ", ".STR", 28, MODPATH_NOT_READ},
		{19, "CHD ", ".CH", 30, MODPATH_READS_UNIT}, {20, "KTR ", ".KTR", 31, MODPATH_NOT_READ},
		{21, "CLB ", ".CLB", 32, MODPATH_NOT_READ},
	};
	std::set<int> listed;
	for (auto &c : cases)
	{
		const PACKAGE_ROW *row = Slot_Row(c.slot);
		ASSERT_NE(row, nullptr) << c.slot;
		EXPECT_STREQ(row->type, c.type);
		EXPECT_STREQ(row->extension, c.extension);
		EXPECT_EQ(row->unit, c.unit) << c.type;
		EXPECT_EQ(row->modpath, c.modpath) << c.type;
		EXPECT_NE(row->needed, nullptr) << c.type;
		listed.insert(c.slot);
	}
	// The slots this system never chooses have no row.
	for (int slot = 0; slot < PACKAGE_SLOTS; ++slot)
	{
		if (listed.count(slot))
			continue;
		EXPECT_EQ(Slot_Row(slot), nullptr) << slot;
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
