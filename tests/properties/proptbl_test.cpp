// The property tables: the module databases with their heads, shrinking and restoring, and
// what OK stores; the import dialogs with Ky following Kx and the events they post.
#include "recwin.h"

#include "properties/install.h"
#include "properties/proptbl.h"
#include "widgets/bcontrol.h"

namespace {

// The tests open property windows over two record lists, type into their fields, press buttons and
// compare the lists as text. Edits live in the window's fields until OK writes them to the
// records, so most checks set a list's text before a button against its text after it. Two kinds
// of window share the table: the module's popups, which can shrink and restore, and the import
// dialogs, which post one of two given event numbers that main->heard collects. Each test starts
// with three records in either list.
class TableTest : public PropertyWindowTest
{
protected:
	void SetUp() override
	{
		PropertyWindowTest::SetUp();
		for (int i = 1; i <= 3; ++i)
		{
			// Record 2, for example, holds 20, 40 and 1. Kx and Ky differ in every record, so a
			// window that wrongly ties them would show it.
			conductivities.Add(new K_PROPERTY(i, 10.0 * i, 20.0 * i, 0.5 * i));
			// The factors keep the values of all three records between 0 and 1; record 3 has 0.3,
			// 0.15 and 0.18. OK would otherwise refuse untouched rows.
			storages.Add(new STORAGE_PROPERTY(i, 1e-5 * i, 0.1 * i, 0.05 * i, 0.06 * i));
		}
	}
	// Rows count from 1 like the records, fields from 0: for conductivities 0 is Kx, 1 is Ky and 2
	// is Kz.
	REAL_FIELD *Field(PROPERTY_TABLE *table, int row, int i) { return table->Row(row)->Field(i); }
	// A text must match as a whole, ampersand included, so "Shrink" is not found inside a longer
	// caption.
	static int Has(UIW_WINDOW *window, const char *text)
	{
		auto texts = KIT_TEST_APPLICATION::Texts(window);
		return std::find(texts.begin(), texts.end(), text) != texts.end();
	}
	PROPERTY_LIST conductivities;
	PROPERTY_LIST storages;
};

TEST_F(TableTest, TheModulesKDatabaseStoresEveryRowOnOkAndAnEmptiedFieldAsZero)
{
	auto *window = Show(new K_PROPERTY_DATABASE_POPUP(module.get(), &conductivities));
	EXPECT_STREQ(window->Title_Text(), "K Property Database");
	for (const char *head : {"Kx [m/d]", "Ky [m/d]", "Kz [m/d]", "1", "2", "3", "Shrink", "&OK", "&Cancel", "&Help"})
		EXPECT_TRUE(Has(window, head)) << head;
	EXPECT_EQ(window->helpContext, 43);
	PROPERTY_TABLE *table = window->Table();
	// Kx, Ky and Kz are independent, each limited by the kit.
	for (int i = 0; i < 3; ++i)
		EXPECT_STREQ(Field(table, 2, i)->Range(), "0..1e+25");
	Enter(Field(table, 2, 0), "5", Field(table, 2, 2));
	// Ky keeps its 40 after Kx became 5; in the import dialog it would follow.
	EXPECT_EQ(Text(Field(table, 2, 1)), "40");
	app->Focus(Field(table, 3, 1));
	app->Drain();
	// One backspace right after the focus arrives clears the whole 60, not just its last digit,
	// which would leave 6. The empty field is stored as 0, seen in the third line below.
	app->Key(KIT_KEY_BACKSPACE);
	// Moving the focus away makes the field take up its emptied text before OK is pressed.
	app->Focus(Field(table, 1, 0));
	app->Drain();
	EXPECT_EQ(Lines(conductivities).substr(0, 5), "1 10 "); // nothing stored yet
	Press(window, "&OK");
	EXPECT_FALSE(Shown(window));
	EXPECT_EQ(Lines(conductivities), "1 10 20 0.5\t\n"
									 "2 5 40 1\t\n"
									 "3 30 0 1.5\t\n");
}

TEST_F(TableTest, ShrinkShowsOnlyNumbersAndColoursAndRestoreKeepsTheEdits)
{
	auto *window = Show(new K_PROPERTY_DATABASE_POPUP(module.get(), &conductivities));
	PROPERTY_TABLE *table = window->Table();
	Enter(Field(table, 1, 2), "0.75", Field(table, 1, 0));
	// Both widths are taken before shrinking, as the checks below measure window and table against
	// them: each loses 30 cells and the window gets its width back on Restore.
	int width = window->relative.Width(), table_width = table->relative.Width();
	Press(window, "Shrink");
	EXPECT_TRUE(window->Shrunk());
	EXPECT_STREQ(window->Title_Text(), "K Properties");
	for (const char *gone : {"Kx [m/d]", "Shrink", "&OK", "&Cancel", "&Help"})
		EXPECT_FALSE(Has(window, gone)) << gone;
	EXPECT_TRUE(Has(window, "Restore"));
	EXPECT_EQ(window->relative.left, 0);
	EXPECT_EQ(window->relative.Width(), width - 30 * app->display->cellWidth);
	EXPECT_EQ(table->relative.Width(), table_width - 30 * app->display->cellWidth);
	// Shrinking takes the field out of its parent but does not delete it. That is how the typed
	// 0.75 survives until Restore puts the field back and OK stores it.
	EXPECT_EQ(Field(table, 1, 0)->parent, nullptr);
	EXPECT_TRUE(table->Row(1)->Collapsed());

	Press(window, "Restore");
	EXPECT_FALSE(window->Shrunk());
	EXPECT_STREQ(window->Title_Text(), "K Property Database");
	EXPECT_TRUE(Has(window, "Kx [m/d]"));
	EXPECT_FALSE(Has(window, "Restore"));
	EXPECT_EQ(window->relative.Width(), width);
	EXPECT_EQ(window->relative.left, 0);
	EXPECT_EQ(Text(Field(table, 1, 2)), "0.75");
	Press(window, "&OK");
	EXPECT_DOUBLE_EQ(K_Property_At(&conductivities, 1)->kz, 0.75);
}

TEST_F(TableTest, CancelStoresNothing)
{
	auto *window = Show(new K_PROPERTY_DATABASE_POPUP(module.get(), &conductivities));
	std::string before = Lines(conductivities);
	// Leaving the field completes the edit, so Cancel is tested against an accepted 99 and not
	// against a half-typed value.
	Enter(Field(window->Table(), 1, 0), "99", Field(window->Table(), 1, 2));
	Press(window, "&Cancel");
	EXPECT_FALSE(Shown(window));
	EXPECT_EQ(Lines(conductivities), before);
}

TEST_F(TableTest, TheImportKDialogTiesKyToKxAndPostsItsEvents)
{
	// The two numbers are the events for OK and Cancel, in that order.
	UIW_WINDOW *window = Show(Make_K_Database_Window(&conductivities, &units, 23010, 23012));
	PROPERTY_TABLE *table = static_cast<K_PROPERTY_DATABASE_WINDOW *>(window)->Table();
	EXPECT_STREQ(window->Title_Text(), "K Property Database");
	EXPECT_TRUE(Has(window, "Kz [m/d]"));
	EXPECT_TRUE(Field(table, 1, 1)->woFlags & WOF_NON_SELECTABLE);
	Enter(Field(table, 1, 0), "2e-5", Field(table, 1, 2));
	// The copy reaches Ky when Kx is left. The field shows 2e-05, while the record text further
	// down has the three-digit form 2e-005.
	EXPECT_EQ(Text(Field(table, 1, 1)), "2e-05");
	// The cursor goes from Kx straight to Kz.
	EXPECT_EQ(table->Row(1)->Move(L_NEXT, 1).offset, 2);
	// Move counts fields from 1, unlike Field. Kx is 1 and Kz is 3, so steps of 2 and -2 pass over
	// Ky, which cannot be selected.
	EXPECT_EQ(table->Row(1)->Move(L_PREVIOUS, 3).offset, -2);
	Enter(Field(table, 2, 0), "-2", Field(table, 2, 2));
	EXPECT_EQ(errors->messages, std::vector<std::string>{"The value -2 is out of range. Valid range: 0..1e+25"});
	// The refused -2 has to be replaced by a valid value first, because OK does not store while a
	// field holds one it refuses.
	Enter(Field(table, 2, 0), "15", Field(table, 2, 2));
	Press(window, "&OK");
	EXPECT_EQ(main->heard, std::vector<std::string>{"23010"});
	// The first 22 characters are the whole first record and the 2 that begins the next one.
	EXPECT_EQ(Lines(conductivities).substr(0, 22), "1 2e-005 2e-005 0.5\t\n2");
	EXPECT_DOUBLE_EQ(K_Property_At(&conductivities, 2)->ky, 15.0);

	// Other numbers than before show that the events come from the arguments. The list in
	// main->heard was not cleared, so the earlier 23010 is still in front.
	window = Show(Make_K_Database_Window(&conductivities, &units, 26060, 26045));
	Press(window, "&Cancel");
	EXPECT_EQ(main->heard, (std::vector<std::string>{"23010", "26045"}));
}

TEST_F(TableTest, TheModulesSDatabaseKeepsItsHeadsThroughTwoShrinksAndTakesOnlyFractions)
{
	auto *window = Show(new S_PROPERTY_DATABASE_POPUP(module.get(), &storages));
	EXPECT_STREQ(window->Title_Text(), "S Property Database");
	EXPECT_EQ(window->helpContext, 48);
	std::vector<int> places;
	// The positions are noted before the first shrink, to be compared after the last restore.
	for (LABEL_PROMPT *head : window->Heads())
		places.push_back(head->relative.left);
	for (const char *head : {"Ss [1/m]", "Sy [ - ]", "Eff.Por[-]", "Tot.Por[-]"})
		EXPECT_TRUE(Has(window, head)) << head;
	// The second round shows that restored heads can be taken out and put back again, not merely
	// once.
	for (int round = 0; round < 2; ++round)
	{
		Press(window, "Shrink");
		EXPECT_STREQ(window->Title_Text(), "S Properties");
		EXPECT_FALSE(Has(window, "Ss [1/m]"));
		Press(window, "Restore");
	}
	EXPECT_STREQ(window->Title_Text(), "S Property Database");
	std::vector<int> after;
	for (LABEL_PROMPT *head : window->Heads())
	{
		after.push_back(head->relative.left);
		// A head that is in the list but was not attached to the window again would have the right
		// position and still not be shown.
		EXPECT_EQ(head->parent, window);
	}
	EXPECT_EQ(after, places);
	// Ss too is a fraction here.
	Enter(Field(window->Table(), 1, 0), "2", Field(window->Table(), 1, 1));
	// The import dialog treats the same value differently: its Ss field has the range 0..1e+25.
	EXPECT_EQ(errors->messages, std::vector<std::string>{"Value should be greater than 0 and less than 1."});
}

TEST_F(TableTest, TheImportSDialogCancelPostsItsEventAndKeepsTheRecords)
{
	UIW_WINDOW *window = Show(Make_S_Database_Window(&storages, &units, 26080, 26045));
	PROPERTY_TABLE *table = static_cast<S_PROPERTY_DATABASE_WINDOW *>(window)->Table();
	EXPECT_STREQ(window->Title_Text(), "S Property Database");
	for (const char *head : {"Ss [1/m]", "Sy [ - ]", "Eff.Por[-]", "Tot.Por[-]"})
		EXPECT_TRUE(Has(window, head)) << head;
	EXPECT_STREQ(Field(table, 1, 0)->Range(), "0..1e+25");
	std::string before = Lines(storages);
	// A value of 3 is within this field's range, so it is Cancel and not a refusal that keeps it
	// out of the records.
	Enter(Field(table, 1, 0), "3", Field(table, 1, 1));
	Press(window, "&Cancel");
	EXPECT_EQ(main->heard, std::vector<std::string>{"26045"});
	EXPECT_EQ(Lines(storages), before);

	window = Show(Make_S_Database_Window(&storages, &units, 26080, 26045));
	// The table belongs to the window just opened; the pointer from the cancelled one must not be
	// used again.
	table = static_cast<S_PROPERTY_DATABASE_WINDOW *>(window)->Table();
	Enter(Field(table, 2, 3), "0.5", Field(table, 2, 0));
	Press(window, "&OK");
	EXPECT_EQ(main->heard, (std::vector<std::string>{"26045", "26080"}));
	// Field 3 is the total porosity, which was 0.12 in record 2.
	EXPECT_DOUBLE_EQ(Storage_Property_At(&storages, 2)->Total_Porosity(), 0.5);
}

// What a table shows is what its OK stores: a value its field refuses is refused by OK too,
// typed or only shown (a record out of range, as a file gave it), in the field's own words;
// the window stays and no record changes. Each table and each kind of its values.
TEST_F(TableTest, OkRefusesAShownValueItsFieldRefuses)
{
	// Each case puts one bad value straight into a record, past the field checks, and names the
	// message expected from OK. A specific yield of exactly 1.0 is among them because the bounds
	// of a fraction are excluded.
	struct CASE
	{
		const char *what;
		int row, field;
		double value;
		const char *message;
	} cases[] = {
		{"the import's S database: a porosity", 2, 2, -0.25, "Value should be greater than 0 and less than 1."},
		{"the import's S database: a specific yield", 1, 1, 1.0, "Value should be greater than 0 and less than 1."},
		{"the import's S database: a specific storage", 3, 0, -1e-5,
			"The value -1e-05 is out of range. Valid range: 0..1e+25"},
		{"the module's S database: a porosity", 2, 3, 5.0, "Value should be greater than 0 and less than 1."},
		{"the import's K database: a conductivity", 3, 2, -0.5,
			"The value -0.5 is out of range. Valid range: 0..1e+25"},
		{"the module's K database: a conductivity", 1, 0, 2e25,
			"The value 2e+25 is out of range. Valid range: 0..1e+25"},
	};
	for (const CASE &c : cases)
	{
		SCOPED_TRACE(c.what);
		// The wording of a case steers the test: "S database" selects the storages and "module's"
		// the popup. A description without these words gets the conductivities or an import
		// dialog.
		const std::string kind(c.what);
		const bool storage = kind.find("S database") != std::string::npos;
		const bool module_window = kind.find("module's") != std::string::npos;
		PROPERTY_LIST &list = storage ? storages : conductivities;
		// Storage records are handled through a K_PROPERTY pointer here, so one variable serves
		// both lists and Record_Value picks the value by field number.
		K_PROPERTY *record = storage ? Storage_Property_At(&storages, c.row) : K_Property_At(&conductivities, c.row);
		ASSERT_NE(record, nullptr);
		*Record_Value(record, c.field) = c.value;
		// Taken after the bad value is in place, so equality later means that OK neither stored
		// nor corrected anything.
		const std::string before = Lines(list);
		UIW_WINDOW *window = nullptr;
		if (module_window)
			window = Show(storage ? static_cast<UIW_WINDOW *>(new S_PROPERTY_DATABASE_POPUP(module.get(), &storages))
			                      : new K_PROPERTY_DATABASE_POPUP(module.get(), &conductivities));
		else
			window = Show(storage ? Make_S_Database_Window(&storages, &units, 26080, 26045)
			                      : Make_K_Database_Window(&conductivities, &units, 26080, 26045));
		errors->messages.clear();
		main->heard.clear();
		Press(window, "&OK");
		EXPECT_EQ(errors->messages, std::vector<std::string>{c.message});
		EXPECT_TRUE(Shown(window));
		// A refused OK must not post its event either, or the import would go on with the bad
		// record.
		EXPECT_EQ(main->heard, std::vector<std::string>{});
		EXPECT_EQ(Lines(list), before);
		// Cancel closes the window that OK left open. The line after it puts a valid value back,
		// 0.1 or 1, so that the next case again has a single value to refuse and a single message.
		Press(window, "&Cancel");
		*Record_Value(record, c.field) = storage ? 0.1 : 1.0;
	}
}

} // namespace
