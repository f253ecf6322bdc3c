// The conductivity and storage record windows: where they start, stepping, typed numbers,
// new properties in the assign window, the value checks and what OK and Cancel hand back.
#include "recwin.h"

#include "properties/kprp_win.h"
#include "properties/propfld.h"
#include "properties/strg_win.h"
#include "widgets/bcontrol.h"

namespace {

// Tests the windows that step through property records, first conductivities, then storage. A
// window works on its own copy of the records: Position, Working_Count and the fields show that
// copy, and the records in list change only when OK hands it over. So a test opens a window, types
// or clicks, closes it, and compares the list with what errors, module->heard and main->heard
// gathered. The assign form reports the chosen number or a cancel to the main window, while the
// edit form only changes records. The ZeroK test checks the note functions without a window.
class KWindowTest : public PropertyWindowTest
{
protected:
	void Fill(int count)
	{
		// Each value is a multiple of the number, so a field shows which record it came from: 30,
		// 60 and 1.5 can only be property 3.
		for (int i = 1; i <= count; ++i)
			list.Add(new K_PROPERTY(i, 10.0 * i, 20.0 * i, 0.5 * i));
	}
	ASSIGN_K_PROPERTY_WINDOW *Assign(int number)
	{
		auto *window = new ASSIGN_K_PROPERTY_WINDOW(50, 50, 257, 62, WOF_NO_FLAGS, module.get(), &list, number,
			nullptr);
		// The conductivity windows get their title, labels and help number from the caller; the
		// storage windows further down are built without this call and bring their own.
		window->Add_Texts("Assign K Property", {"Kx [m/d]:", "Ky [m/d]:", "Kz [m/d]:"}, 42);
		return Show(window);
	}
	EDIT_K_PROPERTY_WINDOW *Edit(int number)
	{
		auto *window = new EDIT_K_PROPERTY_WINDOW(50, 50, 257, 62, WOF_NO_FLAGS, module.get(), &list, number,
			nullptr);
		window->Add_Texts("Edit K Property", {"Kx [m/d]:", "Ky [m/d]:", "Kz [m/d]:"}, 41);
		return Show(window);
	}
	std::vector<std::string> Values(K_PROPERTY_WINDOW *window)
	{
		std::vector<std::string> values;
		for (int i = 0; i < window->Value_Count(); ++i)
			values.push_back(Text(window->Value_Field(i)));
		return values;
	}
	// The arrows: 0 previous, 1 next.
	static UI_WINDOW_OBJECT *Arrow(UIW_WINDOW *window, int n)
	{
		// The count goes down only at arrow buttons, because && does not reach n-- for other
		// children. With n = 1 the first arrow lowers it to 0 and the second is returned; with too
		// few arrows the result is null.
		for (UI_WINDOW_OBJECT *child = window->First(); child; child = child->Next())
			if (std::string(child->ClassName()) == "ARROW_BUTTON" && n-- == 0)
				return child;
		return nullptr;
	}
	static int Read_Only(REAL_FIELD *field) { return (field->woFlags & WOF_NON_SELECTABLE) != 0; }
	// Types a property number and leaves the field.
	void Type_Number(K_PROPERTY_WINDOW *window, const char *number)
	{
		// A number is judged when its field is left, so the focus needs somewhere to go. The
		// values of an existing property are read-only in the assign form and cannot take it, so
		// New does instead. The casts give both branches one type.
		Enter(window->Number_Field(), number, window->Value_Field(0)->woFlags & WOF_NON_SELECTABLE
				? (UI_WINDOW_OBJECT *)KIT_TEST_APPLICATION::Find_Text(window, "New")
				: (UI_WINDOW_OBJECT *)window->Value_Field(0));
	}
	PROPERTY_LIST list;
};

TEST_F(KWindowTest, StartsOnTheGivenPropertyOrTheLast)
{
	Fill(4);
	// Numbers from 1 to 4 are taken as they are; 0, -3 and 5 have no record and all lead to the
	// last one, 4.
	const struct
	{
		int number, start;
	} cases[] = {{2, 2}, {0, 4}, {-3, 4}, {5, 4}, {4, 4}};
	for (auto c : cases)
	{
		K_PROPERTY_WINDOW *window = Assign(c.number);
		EXPECT_EQ(window->Position(), c.start) << c.number;
		EXPECT_EQ(window->Number_Field()->Get_Value(), c.start) << c.number;
		// The window also moves the position of the list itself, which callers can read after it
		// has closed.
		EXPECT_EQ(list.Position(), c.start) << c.number;
		delete app->windowManager->Subtract(window);
	}
	K_PROPERTY_WINDOW *window = Edit(3);
	EXPECT_EQ(Values(window), (std::vector<std::string>{"30", "60", "1.5"}));
	auto texts = KIT_TEST_APPLICATION::Texts(window);
	for (const char *text : {"Edit K Property", "Property #", "Kx [m/d]:", "Ky [m/d]:", "Kz [m/d]:", "&OK", "&Cancel",
			 "&Help"})
		EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
	EXPECT_EQ(window->helpContext, 41);
	// Moved to the screen's left edge.
	EXPECT_EQ(window->relative.left, 0);
}

TEST_F(KWindowTest, AnEmptyListShowsANewBlankPropertyOne)
{
	K_PROPERTY_WINDOW *window = Assign(1);
	// The list is empty, so this property 1 exists only in the window.
	EXPECT_EQ(window->Position(), 1);
	EXPECT_EQ(Values(window), (std::vector<std::string>{"", "", ""}));
	EXPECT_FALSE(Read_Only(window->Value_Field(0)));
	// Left unfinished, nothing goes into the list.
	Press(window, "&Cancel");
	EXPECT_EQ(list.Count(), 0);
	K_PROPERTY_WINDOW *edit = Edit(1);
	// OK on a property that was never filled in drops it instead of storing a blank record.
	Press(edit, "&OK");
	EXPECT_EQ(list.Count(), 0);
	// Filled in, it does.
	edit = Edit(1);
	// Ky is not typed: it takes 1e-4 from Kx, so the record below holds that value twice.
	Enter(edit->Value_Field(0), "1e-4", edit->Value_Field(2));
	Enter(edit->Value_Field(2), "1e-5", edit->Number_Field());
	Press(edit, "&OK");
	EXPECT_EQ(Lines(list), "1 1e-004 1e-004 1e-005\t\n");
}

TEST_F(KWindowTest, ExistingPropertiesAreShownReadOnlyAndTheModuleHearsEachOne)
{
	Fill(3);
	ASSIGN_K_PROPERTY_WINDOW *window = Assign(2);
	for (int i = 0; i < 3; ++i)
		EXPECT_TRUE(Read_Only(window->Value_Field(i)));
	// What the module heard while the window opened on 2 is not part of this check.
	module->heard.clear();
	Click(KIT_TEST_APPLICATION::Find_Text(window, "New")); // on 2: goes to the end and adds 4
	EXPECT_EQ(window->Position(), 4);
	// The jump from 2 to the new property 4 is reported once, with the number reached; property 3
	// on the way is not mentioned.
	EXPECT_EQ(module->heard, std::vector<std::string>{"18005 4"});
	for (int i = 0; i < 3; ++i)
		EXPECT_FALSE(Read_Only(window->Value_Field(i)));
	// The swatch shows the property's zone colours.
	FILL_RECORD fill;
	window->Swatch()->Information(FILL_BUTTON::GET_FILL, &fill);
	// Property 4 has colour 3, one less than its number, just as zone 3 has colour 2 on the map.
	EXPECT_EQ(std::vector<int>({fill.style, fill.color1, fill.color2}), std::vector<int>({9, 3, 3}));
}

TEST_F(KWindowTest, NewAddsOnlyAfterACompleteLastProperty)
{
	Fill(3);
	ASSIGN_K_PROPERTY_WINDOW *window = Assign(3);
	// The window stands on the last of three complete properties, so New can add the fourth at
	// once.
	Click(window->New_Button());
	EXPECT_EQ(window->Working_Count(), 4);
	EXPECT_EQ(Values(window), (std::vector<std::string>{"", "", ""}));
	// Kz still blank: New does nothing.
	Enter(window->Value_Field(0), "2", window->Value_Field(2));
	EXPECT_EQ(Text(window->Value_Field(1)), "2"); // Ky follows Kx
	Click(window->New_Button());
	EXPECT_EQ(window->Working_Count(), 4);
	EXPECT_EQ(window->Position(), 4);
	// Kz was the only value still open. With it the fourth property is complete, and the next New
	// may add a fifth.
	Enter(window->Value_Field(2), "0.2", window->Number_Field());
	Click(window->New_Button());
	EXPECT_EQ(window->Working_Count(), 5);
	EXPECT_EQ(window->Position(), 5);
	// The list itself is untouched while the window is open.
	EXPECT_EQ(list.Count(), 3);
}

TEST_F(KWindowTest, TypedNumbersMoveOrWarn)
{
	Fill(4);
	ASSIGN_K_PROPERTY_WINDOW *window = Assign(1);
	Type_Number(window, "3");
	EXPECT_EQ(window->Position(), 3);
	EXPECT_EQ(Values(window)[0], "30");
	// One past a valid last property creates it.
	Type_Number(window, "5");
	EXPECT_EQ(window->Position(), 5);
	EXPECT_EQ(window->Working_Count(), 5);
	// One past an unfinished last property does not exist.
	Type_Number(window, "6");
	ASSERT_STREQ(Front()->ClassName(), "WARNING_WINDOW");
	auto texts = KIT_TEST_APPLICATION::Texts(Front());
	EXPECT_NE(std::find(texts.begin(), texts.end(), "Property 6 does not exist."), texts.end());
	// The refused 6 does not stay in the field; it goes back to the property still on show.
	EXPECT_EQ(window->Number_Field()->Get_Value(), 5);
	EXPECT_EQ(window->Working_Count(), 5);
	Press(Front(), "&OK");
	delete app->windowManager->Subtract(window);

	// A fourth property without values (as a file may hold one) is not followed by a fifth.
	K_Property_At(&list, 4)->kz = -1.0;
	window = Assign(1);
	Type_Number(window, "5");
	ASSERT_STREQ(Front()->ClassName(), "WARNING_WINDOW");
	auto warning = KIT_TEST_APPLICATION::Texts(Front());
	EXPECT_NE(std::find(warning.begin(), warning.end(), "Property 5 does not exist."), warning.end());
	// A refused number moves nothing: the window stays on 1 and does not go to the last property
	// instead.
	EXPECT_EQ(window->Position(), 1);
	EXPECT_EQ(window->Working_Count(), 4);
	Press(Front(), "&OK");
}

TEST_F(KWindowTest, OkDropsTheUnfinishedPropertyAndAppliesTheNumberShown)
{
	Fill(4);
	ASSIGN_K_PROPERTY_WINDOW *window = Assign(4);
	Click(window->New_Button()); // property 5, left blank
	// On the unfinished property OK is ignored.
	Press(window, "&OK");
	EXPECT_TRUE(Shown(window));
	// Moving away from the blank property 5 is what lets OK through; the blank record is then
	// dropped, and the list keeps its four.
	Type_Number(window, "2");
	Press(window, "&OK");
	EXPECT_FALSE(Shown(window));
	EXPECT_EQ(list.Count(), 4);
	EXPECT_EQ(list.Position(), 2);
	// The event carries the number on show when OK was pressed, 2, not the 4 the window was opened
	// with.
	EXPECT_EQ(main->heard, std::vector<std::string>{"10103 2"});
}

TEST_F(KWindowTest, CancelLeavesTheListAsItWasAndTellsTheModuleInTheAssignForm)
{
	Fill(3);
	std::string before = Lines(list);
	K_PROPERTY_WINDOW *window = Edit(1);
	// Three rounds over three properties write 7 into each Kx. The arrow leads from 1 to 2 and 3,
	// and the last click changes nothing, as there is no next property.
	for (int i = 0; i < 3; ++i)
	{
		Enter(window->Value_Field(0), "7", window->Value_Field(2));
		Click(Arrow(window, 1));
	}
	EXPECT_EQ(window->Position(), 3);
	Press(window, "&Cancel");
	EXPECT_EQ(Lines(list), before);
	// Cancel throws away the values but not the place: the list stands on 3, where the window was
	// left.
	EXPECT_EQ(list.Position(), 3);
	EXPECT_TRUE(main->heard.empty());

	ASSIGN_K_PROPERTY_WINDOW *assign = Assign(2);
	Press(assign, "&Cancel");
	// The assign form has to say that it was cancelled, while the edit form above posted nothing.
	EXPECT_EQ(main->heard, std::vector<std::string>{"10106"});
}

TEST_F(KWindowTest, EditOkHandsTheEditsOverAndKyFollowsKx)
{
	Fill(2);
	K_PROPERTY_WINDOW *window = Edit(1);
	Enter(window->Value_Field(0), "1e-4", window->Value_Field(2));
	EXPECT_EQ(Text(window->Value_Field(1)), "0.0001");
	// Ky can still be changed on its own.
	Enter(window->Value_Field(1), "3e-4", window->Value_Field(2));
	Click(Arrow(window, 1));
	Enter(window->Value_Field(2), "9", window->Value_Field(0));
	// Only property 2 is on show now, but OK stores the changes made to both records.
	Press(window, "&OK");
	EXPECT_EQ(Lines(list), "1 1e-004 3e-004 0.5\t\n"
						   "2 20 40 9\t\n");
	EXPECT_EQ(list.Position(), 2);
	EXPECT_TRUE(main->heard.empty());
}

TEST_F(KWindowTest, ValuesOutsideTheRangeAreRefusedWithTheirNumber)
{
	Fill(1);
	K_PROPERTY_WINDOW *window = Edit(1);
	Enter(window->Value_Field(0), "-1", window->Value_Field(2));
	// The message repeats the refused value and the limits; 0 itself is valid.
	EXPECT_EQ(errors->messages, std::vector<std::string>{"The value -1 is out of range. Valid range: 0..1e+25"});
	EXPECT_TRUE(static_cast<UIW_STRING *>(window->Value_Field(0))->Is_Focused());
	// Left again, it is refused again; OK takes nothing meanwhile.
	app->Focus(window->Value_Field(2));
	app->Drain();
	// One message came from leaving the field after typing, the second from trying to leave it
	// again, so the refusal holds as long as the value stands.
	EXPECT_EQ(errors->messages.size(), 2u);
	Press(window, "&OK");
	EXPECT_TRUE(Shown(window));
	EXPECT_DOUBLE_EQ(K_Property_At(&list, 1)->kx, 10.0);
}

TEST_F(KWindowTest, AKOfZeroIsTakenAndOnlyANewOneIsSaid)
{
	Fill(2);
	K_PROPERTY_WINDOW *window = Edit(2);
	Enter(window->Value_Field(2), "0", window->Value_Field(0));
	Press(window, "&OK");
	EXPECT_FALSE(Shown(window));
	EXPECT_DOUBLE_EQ(K_Property_At(&list, 2)->kz, 0.0);
	UIW_WINDOW *said = app->windowManager->First();
	ASSERT_NE(said, nullptr);
	ASSERT_STREQ(said->ClassName(), "WRAPPED_WARNING_WINDOW");
	delete app->windowManager->Subtract(said);
	// The same K of 0 taken again is not said again.
	window = Edit(1);
	Press(window, "&OK");
	UIW_WINDOW *front = app->windowManager->First();
	// An empty manager or some other front window is fine; only the note must be absent. The null
	// test has to come first, as it protects the call of ClassName.
	EXPECT_TRUE(!front || std::string(front->ClassName()) != "WRAPPED_WARNING_WINDOW");
}

TEST(ZeroK, TheNoteNamesTheKsOfZeroAndWhatTheRunMakesOfThem)
{
	// The cases cover all three values at 0, only Kx and Ky, only Kz, and none. The last one,
	// 1e-30, shows that the test is for exactly 0 and not for a very small K.
	const struct
	{
		double kx, ky, kz;
		const char *note;
	} cases[] = {
		{0, 0, 0, "Property 3 has Kx = Ky = Kz = 0: its cells pass no water, and MODFLOW makes them no-flow cells."},
		{0, 0, 1e-5, "Property 3 has Kx = Ky = 0: no water passes that way, and a cell left with no conductance "
		             "becomes a no-flow cell in the run."},
		{1, 1, 0, "Property 3 has Kz = 0: no water passes that way, and a cell left with no conductance becomes a "
		          "no-flow cell in the run."},
		{1, 1, 1e-30, ""},
	};
	for (const auto &c : cases)
		EXPECT_EQ(Zero_K_Note(K_PROPERTY(3, c.kx, c.ky, c.kz)), c.note) << c.kx << " " << c.ky << " " << c.kz;
	// Storage records are no conductivities, and a K of 0 already there is not new.
	STORAGE_PROPERTY storage(1, 0.0, 0.0, 0.0, 0.0);
	K_PROPERTY zero(1, 0, 0, 0), other(1, 0, 0, 0);
	// The first list holds the records to look at and the second those that were there before.
	// zero and other are separate objects with equal contents, so an old zero is recognised by
	// what the record holds and not by its address.
	EXPECT_TRUE(New_Zero_K_Notes({&storage}, {}).empty());
	EXPECT_TRUE(New_Zero_K_Notes({&zero}, {&other}).empty());
	EXPECT_EQ(New_Zero_K_Notes({&zero}, {}).size(), 1u);
}

// ---------------------------------------------------------------- storage

class SWindowTest : public PropertyWindowTest
{
protected:
	void SetUp() override
	{
		PropertyWindowTest::SetUp();
		// Two complete records with the total porosity above the effective one, 0.06 over 0.05 and
		// 0.12 over 0.1, so a window opened on them has nothing to refuse until a test spoils a
		// value.
		for (int i = 1; i <= 2; ++i)
			list.Add(new STORAGE_PROPERTY(i, 1e-5 * i, 0.1 * i, 0.05 * i, 0.06 * i));
	}
	PROPERTY_LIST list;
};

TEST_F(SWindowTest, TheFourValuesWithTheirLabels)
{
	auto *window = Show(new EDIT_S_PROPERTY_WINDOW(50, 50, WOF_NO_FLAGS, module.get(), &list, 2,
		Fraction_Field_Check));
	std::vector<std::string> values;
	for (int i = 0; i < 4; ++i)
		values.push_back(Text(window->Value_Field(i)));
	// The fields show 2e-05 with a two-digit exponent, unlike the three-digit form of the written
	// records.
	EXPECT_EQ(values, (std::vector<std::string>{"2e-05", "0.2", "0.1", "0.12"}));
	auto texts = KIT_TEST_APPLICATION::Texts(window);
	for (const char *text : {"Edit S Property", "Property #", "Ss [1/m]:", "Sy [ - ]:", "Eff.Por [ - ]:",
			 "Tot.Por [ - ]:"})
		EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
	EXPECT_EQ(window->helpContext, 46);
}

TEST_F(SWindowTest, PorositiesOutOfOrderAreRefusedAndABlankTotalTakesTheEffective)
{
	auto *window = Show(new EDIT_S_PROPERTY_WINDOW(50, 50, WOF_NO_FLAGS, module.get(), &list, 1,
		Fraction_Field_Check));
	// Both numbers are valid fractions, so neither field objects; the order of the two is compared
	// when OK is pressed, and 0.25 under 0.3 is refused.
	Enter(window->Value_Field(2), "0.3", window->Value_Field(3));
	Enter(window->Value_Field(3), "0.25", window->Value_Field(0));
	Press(window, "&OK");
	EXPECT_EQ(errors->messages, std::vector<std::string>{"Total porosity should be >= effective porosity"});
	EXPECT_TRUE(Shown(window));
	// Emptied, the total porosity takes the effective one.
	app->Focus(window->Value_Field(3));
	app->Drain();
	// The key has to empty the field completely: 0.2, left after losing one digit, would be
	// refused again.
	app->Key(KIT_KEY_BACKSPACE);
	app->Focus(window->Value_Field(0));
	app->Drain();
	Press(window, "&OK");
	EXPECT_FALSE(Shown(window));
	EXPECT_DOUBLE_EQ(Storage_Property_At(&list, 1)->Effective_Porosity(), 0.3);
	// The old total of 0.06 does not come back; the blank is filled with the 0.3 typed as the
	// effective porosity.
	EXPECT_DOUBLE_EQ(Storage_Property_At(&list, 1)->Total_Porosity(), 0.3);
}

// OK stores every property the window walks through: one shown out of its range, as a file
// gave it, is refused as its field refuses it, shown with the focus in the field, and no
// property changes until it is mended.
TEST_F(SWindowTest, EditOkRefusesAPropertyOutOfRangeWhereverItStands)
{
	// Set on the record itself, past the check in the field, as a value read from a file would
	// arrive.
	Storage_Property_At(&list, 2)->Set_Effective_Porosity(-0.25);
	auto *window = Show(new EDIT_S_PROPERTY_WINDOW(50, 50, WOF_NO_FLAGS, module.get(), &list, 1,
		Fraction_Field_Check));
	// The window opens on property 1, which is in order, so the refusal below can come only from
	// OK going through the other records as well.
	EXPECT_EQ(window->Position(), 1);
	Press(window, "&OK");
	EXPECT_EQ(errors->messages, std::vector<std::string>{"Value should be greater than 0 and less than 1."});
	EXPECT_TRUE(Shown(window));
	EXPECT_EQ(window->Position(), 2);
	EXPECT_EQ(Text(window->Value_Field(2)), "-0.25");
	EXPECT_TRUE(static_cast<UIW_STRING *>(window->Value_Field(2))->Is_Focused());
	EXPECT_DOUBLE_EQ(Storage_Property_At(&list, 2)->Effective_Porosity(), -0.25);
	// Mending this one value is enough; the second OK finds both records in order and closes the
	// window.
	Enter(window->Value_Field(2), "0.1", window->Value_Field(0));
	Press(window, "&OK");
	EXPECT_FALSE(Shown(window));
	EXPECT_DOUBLE_EQ(Storage_Property_At(&list, 2)->Effective_Porosity(), 0.1);
}

TEST_F(SWindowTest, SsTakesAnyValueUpTo1e25AndTheOthersOnlyFractions)
{
	auto *window = Show(new ASSIGN_S_PROPERTY_WINDOW(50, 50, WOF_NO_FLAGS, module.get(), &list, 2,
		Fraction_Field_Check));
	// Existing records are read-only in the assign form, so the values are typed into a new
	// property 3.
	Click(window->New_Button());
	ASSERT_EQ(window->Position(), 3);
	Enter(window->Value_Field(0), "5", window->Value_Field(1));
	Enter(window->Value_Field(1), "1.2", window->Value_Field(2));
	// The refused field keeps the focus until its value is mended.
	EXPECT_TRUE(static_cast<UIW_STRING *>(window->Value_Field(1))->Is_Focused());
	Enter(window->Value_Field(1), "0.2", window->Value_Field(2));
	Enter(window->Value_Field(0), "2e25", window->Value_Field(2));
	// The 5 typed for Ss left no message, since only the upper limit of 1e+25 binds there. Sy is
	// refused with the text for fractions, Ss with the text that names its range.
	EXPECT_EQ(errors->messages, (std::vector<std::string>{"Value should be greater than 0 and less than 1.",
									"The value 2e+25 is out of range. Valid range: 0..1e+25"}));
	EXPECT_EQ(window->helpContext, 47);
}

TEST_F(SWindowTest, AssignOkAddsTheNewStorageProperty)
{
	auto *window = Show(new ASSIGN_S_PROPERTY_WINDOW(50, 50, WOF_NO_FLAGS, module.get(), &list, 2,
		Fraction_Field_Check));
	Click(window->New_Button());
	Enter(window->Value_Field(0), "1e-4", window->Value_Field(1));
	Enter(window->Value_Field(1), "0.2", window->Value_Field(2));
	// The total porosity is left blank, so the written record below ends with 0.25 twice.
	Enter(window->Value_Field(2), "0.25", window->Number_Field());
	Press(window, "&OK");
	EXPECT_FALSE(Shown(window));
	EXPECT_EQ(list.Count(), 3);
	EXPECT_EQ(Written([&](FILE *f) { Storage_Property_At(&list, 3)->Write(f); }),
		"3 1e-004 0.2 0.25 0.25 \n");
	// The number of the property just added goes out with the event, so the zone to assign is the
	// new one.
	EXPECT_EQ(main->heard, std::vector<std::string>{"10103 3"});
}

} // namespace
