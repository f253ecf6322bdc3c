// The project's property file as the property group writes and reads it with the
// subsystem's record readers installed: exact bytes, a round trip, and the files it
// leaves alone or refuses.
#include "propfix.h"
#include "tests/shell/projowner.h"

#include "core/cube_def.h"
#include "properties/install.h"
#include "properties/propdef.h"
#include "shell/prop_mod.h"
#include "widgets/events.h"

namespace {

// These tests drive PROPERTY_MODULE through its SAVE_DATA and LOAD_DATA events or
// Read_Property_File and compare the resulting file, tables, cell zones and error text. The module
// finds both its grid and its file through the shared owner: a test sets owner.domain before it
// builds a group, and owner.path names site.gvf while the records go to site.gvp beside it.
// FILE_TEXT is the common reference, as the exact output for the records of Fill and as the good
// input which the later tests damage or shorten at one place.
typedef PROJECT_OWNER TEST_OWNER;

class PropertyFileTest : public PropertyFolderTest
{
protected:
	void SetUp() override
	{
		PropertyFolderTest::SetUp();
		// The base SetUp comes first because Path needs the fresh folder. The services must be in
		// place before a group reads a file, since the table readers come from them.
		Install_Property_Services();
		owner.path = Path("site.gvf");
	}
	void TearDown() override
	{
		// The readers are kept per table number outside the fixture, so they would stay installed
		// for later tests unless each one is taken out here.
		for (int table = 0; table < PROPERTY_TABLES; ++table)
			Set_Property_Reader(table, nullptr);
		PropertyFolderTest::TearDown();
	}
	// Two conductivity properties, one storage, a recharge schedule of two periods and
	// a single evapotranspiration period.
	static void Fill(PROPERTY_MODULE &group)
	{
		// The tables receive records made with new, and nothing here deletes them. The values are
		// chosen to show up distinctly in FILE_TEXT, such as 0.05 for the second kz.
		group.Table(K_TABLE)->Add(new K_PROPERTY(1, 10.0, 10.0, 1.0));
		group.Table(K_TABLE)->Add(new K_PROPERTY(2, 0.5, 0.5, 0.05));
		group.Table(S_TABLE)->Add(new STORAGE_PROPERTY(1, 1e-5, 0.2, 0.25, 0.3));
		RECHARGE_PROPERTY *recharge = new RECHARGE_PROPERTY;
		recharge->Set_Number(1);
		recharge->Add(new RECHARGE_PERIOD(1, 1e-3, 0.0, 100.0));
		// Each period repeats the number of its property, 1, which is the first value on its line
		// in the file. This one starts at 100, where the one before it ends.
		recharge->Add(new RECHARGE_PERIOD(1, 2e-3, 100.0, 365.0));
		group.Table(R_TABLE)->Add(recharge);
		ET_PROPERTY *et = new ET_PROPERTY;
		et->Set_Number(1);
		et->Add(new ET_PERIOD(1, 4e-3, 2.0, 0.0, -1.0));
		group.Table(E_TABLE)->Add(et);
	}
	TEST_OWNER owner;
};

// The head gives layers, columns and rows. Each table then has its record count, its records, a
// blank line and the zone numbers of the grid. Schedules put an index line and an entries line
// before their periods. The 2 opening the second line of the first grid is Cell(0, 0, 0), so the
// rows are written in descending order. Exponents have three digits, as in 1e-005.
const char *const FILE_TEXT = "1\n2\n2\n"
							  "2\n"
							  "1 10 10 1\t\n"
							  "2 0.5 0.5 0.05\t\n"
							  "\n"
							  "1 1 \n2 1 \n\n"
							  "1\n"
							  "1 1e-005 0.2 0.25 0.3 \n"
							  "\n"
							  "1 1 \n1 1 \n\n"
							  "1\n"
							  "1 1 Index\n2 rchr entries\n"
							  "1 0.001 0 100\n"
							  "1 0.002 100 365\n"
							  "\n"
							  "1 1 \n1 1 \n\n"
							  "1\n"
							  "1 1 Index\n1 evap entries\n"
							  "1 0.004 2 0 -1\n"
							  "\n"
							  "1 1 \n1 1 \n\n";

TEST_F(PropertyFileTest, TheFileHoldsEveryTableInItsOwnLinesAndReadsBackWhole)
{
	MODEL_DOMAIN domain(2, 2, 1, 0, 0, 0, 10, 10, 5);
	owner.domain = &domain;
	// A single cell differs from zone 1, so the expected text also fixes where a cell lands in the
	// zone lines.
	domain.Cell(0, 0, 0)->k_zone = 2;
	{
		PROPERTY_MODULE group(&owner);
		Fill(group);
		group.Event(UI_EVENT(SAVE_DATA));
	}
	EXPECT_EQ(Read_All(Path("site.gvp")), FILE_TEXT);

	MODEL_DOMAIN fresh(2, 2, 1, 0, 0, 0, 10, 10, 5);
	owner.domain = &fresh;
	PROPERTY_MODULE group(&owner);
	// Property 9 is not in the file. The count of 2 below, not 3, shows that loading replaces the
	// table and does not add to it.
	group.Table(K_TABLE)->Add(new K_PROPERTY(9, 1, 1, 1));
	group.Event(UI_EVENT(LOAD_DATA));
	EXPECT_EQ(group.Error_Text(), "");
	// The fresh domain was never given this zone, so the 2 can only have come from the file.
	EXPECT_EQ(fresh.Cell(0, 0, 0)->k_zone, 2);
	ASSERT_EQ(group.Table(K_TABLE)->Count(), 2);
	EXPECT_DOUBLE_EQ(K_Property_At(group.Table(K_TABLE), 2)->kz, 0.05);
	EXPECT_DOUBLE_EQ(Storage_Property_At(group.Table(S_TABLE), 1)->Total_Porosity(), 0.3);
	RECHARGE_PROPERTY *recharge = Recharge_Property_At(group.Table(R_TABLE), 1);
	ASSERT_NE(recharge, nullptr);
	EXPECT_EQ(recharge->Count(), 2);
	EXPECT_DOUBLE_EQ(recharge->Period(2)->Start(), 100.0);
	ET_PROPERTY *et = ET_Property_At(group.Table(E_TABLE), 1);
	ASSERT_NE(et, nullptr);
	EXPECT_DOUBLE_EQ(et->Period(1)->depth, 2.0);
	// The wrong kind at a position is no record of that kind.
	EXPECT_EQ(Storage_Property_At(group.Table(K_TABLE), 1), nullptr);
	// Positions count from 1 and the table holds two records, so 3 lies past the end and gives
	// null.
	EXPECT_EQ(K_Property_At(group.Table(K_TABLE), 3), nullptr);

	// Written again, byte for byte the same.
	group.Event(UI_EVENT(SAVE_DATA));
	EXPECT_EQ(Read_All(Path("site.gvp")), FILE_TEXT);
}

// The grid sizes are compared before anything is taken over, so both the table contents and the
// cell zones of the running model survive a mismatch.
TEST_F(PropertyFileTest, AFileOfAnotherGridIsNamedAndChangesNothing)
{
	// Written for 3 layers; the model has gained a fourth since.
	MODEL_DOMAIN old_grid(2, 2, 3, 0, 0, 0, 10, 10, 5);
	owner.domain = &old_grid;
	{
		PROPERTY_MODULE group(&owner);
		Fill(group);
		group.Event(UI_EVENT(SAVE_DATA));
	}
	MODEL_DOMAIN domain(2, 2, 4, 0, 0, 0, 10, 10, 5);
	domain.Cell(0, 0, 0)->k_zone = 5;
	owner.domain = &domain;
	PROPERTY_MODULE group(&owner);
	// The number 5 occurs neither in the file's records nor in its zones, so a partial load would
	// show in the checks below.
	group.Table(K_TABLE)->Add(new K_PROPERTY(5, 1, 1, 1));
	EXPECT_EQ(group.Read_Property_File(), 0);
	EXPECT_EQ(group.Error_Text(), "The property file " + Path("site.gvp") +
			" cannot be read: it was made for 3 layers, 2 columns and 2 rows; the model has 4, 2 and 2. Saving keeps "
			"it as " + Path("site.gvp") + ".bak.");
	EXPECT_EQ(group.Table(K_TABLE)->Count(), 1);
	EXPECT_EQ(group.Table(R_TABLE)->Count(), 0);
	EXPECT_EQ(domain.Cell(0, 0, 0)->k_zone, 5);
}

// One group serves all cases, so each refusal must leave it as it was for the next. In the
// recharge cases the conductivity and storage parts are still readable, yet the conductivity table
// stays the same: nothing is taken over until the whole file has been read.
TEST_F(PropertyFileTest, ADamagedScheduleRefusesTheWholeFile)
{
	MODEL_DOMAIN domain(2, 2, 1, 0, 0, 0, 10, 10, 5);
	domain.Cell(0, 1, 1)->k_zone = 4;
	owner.domain = &domain;
	PROPERTY_MODULE group(&owner);
	group.Table(K_TABLE)->Add(new K_PROPERTY(4, 1, 1, 1));
	struct
	{
		const char *what;
		std::string from, to;
		const char *error;
	} cases[] = {
		{"no entries marker", "2 rchr entries", "2 periods", "entry 1 of the recharge table is not readable."},
		{"a period too few", "1 evap entries", "2 evap entries", "entry 1 of the evapotranspiration table"},
		{"a short conductivity line", "2 0.5 0.5 0.05", "2 0.5",
			"entry 2 of the conductivity table is not readable."},
		{"a letter inside a conductivity", "2 0.5 0.5 0.05", "2 0.5 5O.0 0.05",
			"entry 2 of the conductivity table is not readable."},
		{"a cut exponent in a recharge rate", "1 0.002 100 365", "1 2.5e 100 365",
			"entry 1 of the recharge table"},
		{"a storage count beyond its lines", "\n1\n1 1e-005", "\n3\n1 1e-005",
			"entry 2 of the storage table"},
	};
	for (auto &c : cases)
	{
		// Every case starts from the intact text, so damages do not add up. For the storage case
		// the count becomes 3 over a single line, and the blank line after it fails as entry 2.
		std::string text = FILE_TEXT;
		size_t at = text.find(c.from);
		// A pattern that no longer matches FILE_TEXT must stop the test here, because replace
		// throws for a position of npos.
		ASSERT_NE(at, std::string::npos) << c.what;
		text.replace(at, c.from.size(), c.to);
		Write_All(Path("site.gvp"), text);
		EXPECT_EQ(group.Read_Property_File(), 0) << c.what;
		EXPECT_NE(group.Error_Text().find(c.error), std::string::npos) << c.what << ": " << group.Error_Text();
		// This has to be an ASSERT, as the next line dereferences the record at position 1.
		ASSERT_EQ(group.Table(K_TABLE)->Count(), 1) << c.what;
		EXPECT_EQ(K_Property_At(group.Table(K_TABLE), 1)->number, 4) << c.what;
		EXPECT_EQ(domain.Cell(0, 1, 1)->k_zone, 4) << c.what;
	}
}

} // namespace

TEST_F(PropertyFileTest, AStorageLineWithoutTotalPorosityReadsTheEffectiveOne)
{
	std::string text = FILE_TEXT;
	const std::string full = "1 1e-005 0.2 0.25 0.3 \n";
	// The fifth value, 0.3, is dropped and the line still counts as readable. Total porosity then
	// takes the effective porosity, 0.25. The exponent is also written as 1e-5, so the reader is
	// not bound to the three digits of the writer.
	text.replace(text.find(full), full.size(), "1 1e-5 0.2 0.25\n");
	Write_All(Path("site.gvp"), text);
	MODEL_DOMAIN domain(2, 2, 1, 0, 0, 0, 10, 10, 5);
	owner.domain = &domain;
	PROPERTY_MODULE group(&owner);
	EXPECT_EQ(group.Read_Property_File(), 1);
	EXPECT_EQ(group.Error_Text(), "");
	STORAGE_PROPERTY *storage = Storage_Property_At(group.Table(S_TABLE), 1);
	ASSERT_NE(storage, nullptr);
	EXPECT_DOUBLE_EQ(storage->Ss(), 1e-5);
	EXPECT_DOUBLE_EQ(storage->Total_Porosity(), 0.25);
	EXPECT_EQ(storage->Is_Valid(), 1);
}
