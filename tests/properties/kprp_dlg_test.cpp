// The default-value dialogs and the copy-distribution warning: the records they add, the
// porosity order, the lists they leave alone and the events they post.
#include "recwin.h"

#include "properties/install.h"
#include "properties/kprp_dlg.h"

namespace {

// Drives the dialogs that give a model its first property records: a test shows a window, types
// into its fields and presses a button. The outcome is then read from three places: the records in
// the two lists, the messages gathered by errors and the events noted in main->heard. The lists
// belong to the fixture, so the window fills the same objects the test inspects, and each test
// starts with them empty. Enter is given a second field to move to, because a value is checked
// when its field is left.
class DefaultsTest : public PropertyWindowTest
{
protected:
	DEFAULT_PROPERTY_VALUES_WINDOW *Defaults()
	{
		return Show(new DEFAULT_PROPERTY_VALUES_WINDOW(&units, &conductivities, &storages));
	}
	// Types the values (null: left blank) field by field.
	void Fill(DEFAULT_PROPERTY_VALUES_WINDOW *window, std::vector<const char *> values)
	{
		// Ky is skipped even if a value is given, since it takes the value of Kx. The vector is
		// indexed without a size check, so it needs at least FIELDS entries; an entry beyond them
		// is ignored here and left to the caller.
		for (int i = 0; i < DEFAULT_PROPERTY_VALUES_WINDOW::FIELDS; ++i)
			if (values[static_cast<size_t>(i)] && i != DEFAULT_PROPERTY_VALUES_WINDOW::KY)
				Enter(window->Field(i), values[static_cast<size_t>(i)], window->Field(DEFAULT_PROPERTY_VALUES_WINDOW::KX));
	}
	PROPERTY_LIST conductivities;
	PROPERTY_LIST storages;
};

TEST_F(DefaultsTest, PropertyOneOfEachListFromTheDialog)
{
	DEFAULT_PROPERTY_VALUES_WINDOW *window = Defaults();
	EXPECT_STREQ(window->Title_Text(), "Default Property Values");
	auto texts = KIT_TEST_APPLICATION::Texts(window);
	for (const char *text : {"Kx [m/d]:", "Ky [m/d]:", "Kz [m/d]:", "Ss [1/m]:", "Sy [ - ]:", "Eff.Por [ - ]:",
			 "Tot.Por [ - ]:", "&OK", "&Cancel", "&Help"})
		EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
	// Nobody can type into Ky in this dialog; leaving Kx with 1e-4 is what puts 0.0001 there.
	EXPECT_TRUE(window->Field(DEFAULT_PROPERTY_VALUES_WINDOW::KY)->woFlags & WOF_NON_SELECTABLE);
	Enter(window->Field(0), "1e-4", window->Field(2));
	EXPECT_EQ(Text(window->Field(DEFAULT_PROPERTY_VALUES_WINDOW::KY)), "0.0001");
	// The first null keeps the Kx typed above. The last leaves the total porosity blank, so it
	// takes the effective one, which is why 0.25 stands twice in the storage record below.
	Fill(window, {nullptr, nullptr, "1e-5", "1e-5", "0.2", "0.25", nullptr});
	Press(window, "&OK");
	EXPECT_FALSE(Shown(window));
	// Records are written with three-digit exponents, and a conductivity has a tab before the line
	// end, while the field shows the same number as 0.0001.
	EXPECT_EQ(Lines(conductivities), "1 1e-004 1e-004 1e-005\t\n");
	EXPECT_EQ(Lines(storages), "1 1e-005 0.2 0.25 0.25 \n");
	// One OK fills both lists but is heard as a single event.
	EXPECT_EQ(main->heard, std::vector<std::string>{"10004"});
}

TEST_F(DefaultsTest, NothingIsAddedWhileAValueIsMissingOrRefused)
{
	const struct
	{
		const char *what;
		std::vector<const char *> values;
		// Ky and Tot.Por are not named among the missing values, as each can be taken from another
		// field.
		std::vector<std::string> messages;
	} cases[] = {
		{"Sy blank", {"1", nullptr, "1", "1e-5", nullptr, "0.25", "0.3"},
			{std::string("Property 1 needs Sy. ") + DEFAULTS_CANCEL_NOTE}},
		{"all blank", {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
			{std::string("Property 1 needs Kx, Kz, Ss, Sy and Eff.Por. ") + DEFAULTS_CANCEL_NOTE}},
		{"porosities out of order", {"1", nullptr, "1", "1e-5", "0.2", "0.3", "0.2"},
			{"Total porosity should be >= effective porosity"}},
		{"Sy above 1", {"1", nullptr, "1", "1e-5", nullptr, "0.25", "0.3", "1.2"},
			{"Value should be greater than 0 and less than 1."}},
	};
	for (const auto &c : cases)
	{
		// The message list is shared by all cases, so it has to start empty for each one.
		errors->messages.clear();
		DEFAULT_PROPERTY_VALUES_WINDOW *window = Defaults();
		Fill(window, c.values);
		// Only the last case has an eighth value. Fill left Sy blank, and 1.2 goes into it here,
		// so the refusal comes from the field and not from the check for missing values.
		if (c.values.size() > DEFAULT_PROPERTY_VALUES_WINDOW::FIELDS)
			Enter(window->Field(DEFAULT_PROPERTY_VALUES_WINDOW::SY), c.values.back(), window->Field(0));
		Press(window, "&OK");
		EXPECT_TRUE(Shown(window)) << c.what;
		EXPECT_EQ(conductivities.Count() + storages.Count(), 0) << c.what;
		// A refused field keeps the focus and says so again each time it is left.
		std::vector<std::string> said(errors->messages.begin(),
			errors->messages.begin() + std::min(errors->messages.size(), c.messages.size()));
		// The messages are cut to the expected number first, so repeats at the end pass, while a
		// missing or different one fails.
		EXPECT_EQ(said, c.messages) << c.what;
		// The refused window is still open; it is taken out of the manager and deleted so that the
		// next case does not find it.
		delete app->windowManager->Subtract(window);
	}
}

TEST_F(DefaultsTest, AKOfZeroIsTakenAndTheWindowSaysItsCellsBecomeNoFlow)
{
	DEFAULT_PROPERTY_VALUES_WINDOW *window = Defaults();
	// A typed 0 differs from a blank: it passes the check for missing values and is stored.
	Fill(window, {"0", nullptr, "0", "1e-5", "0.2", "0.25", nullptr});
	Press(window, "&OK");
	EXPECT_FALSE(Shown(window));
	EXPECT_EQ(Lines(conductivities), "1 0 0 0\t\n");
	UIW_WINDOW *said = app->windowManager->First();
	ASSERT_NE(said, nullptr);
	EXPECT_STREQ(said->ClassName(), "WRAPPED_WARNING_WINDOW");
	std::string text;
	// The warning spreads its sentence over several wrapped lines. They are trimmed and joined
	// with single spaces, or the search would fail wherever a line ends inside the sentence.
	for (std::string line : KIT_TEST_APPLICATION::Texts(said))
	{
		while (!line.empty() && line.back() == ' ')
			line.pop_back();
		text += line + " ";
	}
	EXPECT_NE(text.find("Property 1 has Kx = Ky = Kz = 0: its cells pass no water, and MODFLOW makes them "
	                    "no-flow cells."),
		std::string::npos)
		<< text;
	delete app->windowManager->Subtract(said);
}

TEST_F(DefaultsTest, CancelLeavesWithoutProperties)
{
	DEFAULT_PROPERTY_VALUES_WINDOW *window = Defaults();
	// OK would name Ss, Sy and Eff.Por as missing here; Cancel checks nothing and posts nothing.
	Fill(window, {"1", nullptr, "1", nullptr, nullptr, nullptr, nullptr});
	Press(window, "&Cancel");
	EXPECT_FALSE(Shown(window));
	EXPECT_EQ(conductivities.Count() + storages.Count(), 0);
	EXPECT_TRUE(errors->messages.empty());
	EXPECT_TRUE(main->heard.empty());
}

TEST_F(DefaultsTest, AListThatHoldsPropertiesKeepsThem)
{
	// The two lists are judged apart: this one holds records, so the typed K values are dropped,
	// while the empty storage list still gets its property 1.
	conductivities.Add(new K_PROPERTY(1, 5, 5, 0.5));
	conductivities.Add(new K_PROPERTY(2, 6, 6, 0.6));
	DEFAULT_PROPERTY_VALUES_WINDOW *window = Defaults();
	Fill(window, {"1", nullptr, "1", "1e-5", "0.2", "0.25", "0.3"});
	Press(window, "&OK");
	EXPECT_FALSE(Shown(window));
	EXPECT_EQ(conductivities.Count(), 2);
	EXPECT_DOUBLE_EQ(K_Property_At(&conductivities, 1)->kx, 5.0);
	EXPECT_EQ(Lines(storages), "1 1e-005 0.2 0.25 0.3 \n");
}

TEST_F(DefaultsTest, TheImportsStorageDialogAddsPropertyOne)
{
	// The two numbers are the events to post, the first for OK and the second for Cancel.
	UIW_WINDOW *window = Show(Make_Default_Storage_Window(&storages, &units, 23013, 23012));
	EXPECT_STREQ(window->Title_Text(), "Default S Properties");
	auto *dialog = static_cast<DEFAULT_STORAGE_WINDOW *>(window);
	auto texts = KIT_TEST_APPLICATION::Texts(window);
	EXPECT_NE(std::find(texts.begin(), texts.end(), "Enter Default Storage Properties"), texts.end());
	EXPECT_NE(std::find(texts.begin(), texts.end(), "Ss [1/m]:"), texts.end());
	Enter(dialog->Field(0), "1e-5", dialog->Field(1));
	Enter(dialog->Field(1), "0.2", dialog->Field(2));
	Enter(dialog->Field(2), "0.3", dialog->Field(3));
	// Each porosity is a valid fraction alone, so both fields accept their values; only OK
	// compares them and finds 0.25 below 0.3.
	Enter(dialog->Field(3), "0.25", dialog->Field(0));
	Press(window, "&OK");
	EXPECT_EQ(errors->messages, std::vector<std::string>{"Total porosity should be >= effective porosity"});
	EXPECT_TRUE(Shown(window));
	// Emptied, the total porosity takes the effective one.
	app->Focus(dialog->Field(3));
	app->Drain();
	// One Backspace must clear the whole text. If it took only the last digit, 0.2 would remain
	// and OK would refuse it against 0.3.
	app->Key(KIT_KEY_BACKSPACE);
	app->Focus(dialog->Field(0));
	app->Drain();
	Press(window, "&OK");
	EXPECT_FALSE(Shown(window));
	EXPECT_EQ(Lines(storages), "1 1e-005 0.2 0.3 0.3 \n");
	EXPECT_EQ(main->heard, std::vector<std::string>{"23013"});
}

TEST_F(DefaultsTest, WithStoragePropertiesTheImportAsksForThePorositiesOfAll)
{
	// Ss differs from record to record, 1e-5 to 5e-5, so the check at the end can tell that only
	// the porosities were overwritten.
	for (int i = 1; i <= 5; ++i)
		storages.Add(new STORAGE_PROPERTY(i, 1e-5 * i, 0.1, 0.0, 0.0));
	UIW_WINDOW *window = Show(Make_Default_Storage_Window(&storages, &units, 23013, 23012));
	auto *dialog = static_cast<DEFAULT_STORAGE_WINDOW *>(window);
	EXPECT_STREQ(window->Title_Text(), "Default Porosity");
	// This form has no Ss field and Field gives null for it, yet the porosities keep their indexes
	// 2 and 3.
	EXPECT_EQ(dialog->Field(0), nullptr);
	Press(window, "&Cancel");
	EXPECT_EQ(main->heard, std::vector<std::string>{"23012"});
	EXPECT_DOUBLE_EQ(Storage_Property_At(&storages, 3)->Total_Porosity(), 0.0);

	window = Show(Make_Default_Storage_Window(&storages, &units, 23013, 23012));
	dialog = static_cast<DEFAULT_STORAGE_WINDOW *>(window);
	// OK with the fields empty says what is missing and keeps the dialog.
	Press(window, "&OK");
	EXPECT_EQ(errors->messages, std::vector<std::string>{"Enter the effective porosity."});
	EXPECT_TRUE(Shown(window));
	Enter(dialog->Field(2), "0.25", dialog->Field(3));
	Enter(dialog->Field(3), "0.3", dialog->Field(2));
	Press(window, "&OK");
	for (int i = 1; i <= 5; ++i)
	{
		STORAGE_PROPERTY *storage = Storage_Property_At(&storages, i);
		EXPECT_EQ(std::vector<double>({storage->Ss(), storage->Sy(), storage->Effective_Porosity(),
					  storage->Total_Porosity()}),
			std::vector<double>({1e-5 * i, 0.1, 0.25, 0.3}));
	}
	// The list was not cleared between the two windows, so it holds the Cancel event and then the
	// OK event.
	EXPECT_EQ(main->heard, (std::vector<std::string>{"23012", "23013"}));
}

TEST_F(DefaultsTest, ContinueGoesAheadOnceAndCancelNever)
{
	auto *warning = Show(new COPY_DISTRIBUTION_WARNING(main));
	EXPECT_STREQ(warning->Title_Text(), "Copy Distribution Warning!");
	Press(warning, "Cancel");
	EXPECT_FALSE(Shown(warning));
	EXPECT_TRUE(main->heard.empty());
	warning = Show(new COPY_DISTRIBUTION_WARNING(main));
	Press(warning, "Continue");
	EXPECT_FALSE(Shown(warning));
	// The warning is given only the window to tell, no model or lists; Continue shows up as this
	// one event, and Cancel left no trace above.
	EXPECT_EQ(main->heard, std::vector<std::string>{"16002"});
}

} // namespace
