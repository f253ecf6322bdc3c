// The menu sets as the bar holds them once filled: items, events, hints and how each posts.
#include "shell/menus.h"
#include "widgets/bcontrol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "text" for a bar item, "  text" for a sub-item, "    text" below that; "-" a separator.
std::vector<std::string> Outline(UIW_WINDOW *menu, int depth = 0)
{
	std::vector<std::string> lines;
	// A null menu gives an empty list, so the recursive call can pass on whatever Menu() returns
	// without a test of its own.
	for (UI_WINDOW_OBJECT *object = menu ? menu->First() : nullptr; object; object = object->Next())
	{
		UIW_POP_UP_ITEM *item = static_cast<UIW_POP_UP_ITEM *>(object);
		// Two blanks for each level below the menu passed in, not below the bar. When Sub_Items
		// passes the menu of "&File", "&Import" gets none and "&MODFLOW" inside it gets two.
		std::string indent(2 * depth, ' ');
		// Separator() is asked first, so the text of a separator does not matter to the outline.
		lines.push_back(indent + (item->Separator() ? "-" : item->DataGet()));
		// The lines of a sub-menu go in straight after their parent, before its next sibling, so
		// one flat list shows both order and nesting.
		for (const std::string &line : Outline(item->Menu(), depth + 1))
			lines.push_back(line);
	}
	return lines;
}

// Reads the bar level only. The cast is unchecked, so whatever hangs directly on the bar has to be
// a UIW_POP_UP_ITEM.
std::vector<std::string> Top_Items(UIW_PULL_DOWN_MENU *bar)
{
	std::vector<std::string> items;
	for (UI_WINDOW_OBJECT *object = bar->First(); object; object = object->Next())
		items.push_back(static_cast<UIW_POP_UP_ITEM *>(object)->DataGet());
	return items;
}

// Finds the first bar item whose text equals top, ampersand included, and outlines its menu from
// depth 0. With no match the list is empty, which a test sees as a failed comparison.
std::vector<std::string> Sub_Items(UIW_PULL_DOWN_MENU *bar, const char *top)
{
	// Wrapping the text in std::string makes == compare characters. Two plain char pointers would
	// compare addresses.
	for (UI_WINDOW_OBJECT *object = bar->First(); object; object = object->Next())
		if (std::string(static_cast<UIW_POP_UP_ITEM *>(object)->DataGet()) == top)
			return Outline(static_cast<UIW_POP_UP_ITEM *>(object)->Menu());
	return {};
}

} // namespace

TEST(MenuSets, TheMainMenuListsTheRecentFilesByShownNumberWithTheirSlotsEvents)
{
	UIW_PULL_DOWN_MENU bar;
	// Slots 0 and 2 are filled, 1 and 3 empty. The shown number counts filled slots only, while
	// the event is 30013 plus the slot, so slot 2 reads "&2" but posts 30015, and 30014 and 30016
	// find nothing.
	const char *recent[RECENT_FILE_COUNT] = {"/p/one.gvf", "", "/p/three.gvf", ""};
	Fill_Menu_Bar(&bar, MENU_SET_MAIN, recent);
	EXPECT_EQ(Top_Items(&bar), (std::vector<std::string>{"&File", "&Input", "&Run", "&Output", "&Setup", "&Help"}));
	EXPECT_EQ(Sub_Items(&bar, "&File"),
		(std::vector<std::string>{"&Open...", "&New", "Save &As", "&Import", "  &MODFLOW", "  &Levanto", "-", "&Print",
			"-", "Print to &DXF file", "-", "e&Xit", "-", "&1  /p/one.gvf", "&2  /p/three.gvf"}));
	UIW_POP_UP_ITEM *first = Find_Menu_Item(&bar, 30013);
	UIW_POP_UP_ITEM *second = Find_Menu_Item(&bar, 30015);
	ASSERT_NE(first, nullptr);
	ASSERT_NE(second, nullptr);
	EXPECT_STREQ(first->DataGet(), "&1  /p/one.gvf");
	EXPECT_STREQ(second->DataGet(), "&2  /p/three.gvf");
	EXPECT_EQ(Find_Menu_Item(&bar, 30014), nullptr);
	EXPECT_EQ(Find_Menu_Item(&bar, 30016), nullptr);

	// Without recent files the menu ends with e&Xit.
	const char *none[RECENT_FILE_COUNT] = {"", "", "", ""};
	// Filling the same bar again must drop the recent files of the first fill, and the separator
	// that stood before them as well, or e&Xit would not come last.
	Fill_Menu_Bar(&bar, MENU_SET_MAIN, none);
	EXPECT_EQ(Sub_Items(&bar, "&File").back(), "e&Xit");
}

TEST(MenuSets, ItemsPostThroughTheSendFlagOrTheUserFunctionAsEachSetSays)
{
	struct
	{
		int set;
		EVENT_TYPE event;
		UI_HELP_CONTEXT hint;
		BTF_FLAGS flags; // besides BTF_SEND_MESSAGE
		bool sends;
	} cases[] = {
		{MENU_SET_MAIN, 10400, 10006, 0, true},      // "&Input" on the bar
		{MENU_SET_MAIN, 10207, 10001, 0, true},      // "&Open..."
		{MENU_SET_MAIN, EXIT_ITEM, 10005, 0, false}, // "e&Xit"
		{MENU_SET_MAIN, 23005, 0, 0, false},         // "&MODFLOW" under "&Import"
		{MENU_SET_FLOW_INPUT, 10601, 10147, 0, true}, // "&Rivers"
		{MENU_SET_FLOW_INPUT, 10206, 10112, BTF_NO_TOGGLE, false},
		{MENU_SET_FLOW_INPUT, 10250, 10118, BTF_AUTO_SIZE, false},
		{MENU_SET_FLOW_INPUT, 10050, 10167, BTF_AUTO_SIZE, false},
		{MENU_SET_TRANSPORT_INPUT, 14126, 16136, 0, true},
		{MENU_SET_TRANSPORT_INPUT, 10116, 10119, BTF_NO_TOGGLE, false},
		{MENU_SET_FLOW_RUN, 12118, 10545, 0, true},
		{MENU_SET_RESULTS, 14051, 10311, 0, false},
		{MENU_SET_TRANSPORT_RUN, 14135, 16139, 0, true},
	};
	for (auto &c : cases)
	{
		// A new bar for each case, so the item found can only come from the set under test.
		UIW_PULL_DOWN_MENU bar;
		Fill_Menu_Bar(&bar, c.set);
		UIW_POP_UP_ITEM *item = Find_Menu_Item(&bar, c.event);
		// This has to stop the test, since the checks after it read through the pointer.
		ASSERT_NE(item, nullptr) << c.event;
		EXPECT_EQ(item->HelpContext(), c.hint) << c.event;
		EXPECT_EQ((item->btFlags & BTF_SEND_MESSAGE) != 0, c.sends) << c.event;
		// Together with the check before it this demands one way of posting and not both: 10207
		// has the send flag and some other user function or none, 23005 has Post_Item_Event and no
		// send flag.
		EXPECT_EQ(item->userFunction == Post_Item_Event, !c.sends) << c.event;
		// Only the bits named in the row are compared. A row with 0 passes whatever other flags
		// the item has, so it does not claim that they are clear.
		EXPECT_EQ(item->btFlags & c.flags, c.flags) << c.event;
	}
}

TEST(MenuSets, TheTwoInputMenusDifferInTheirFileSeparatorsAndRebuildWithoutCopies)
{
	UIW_PULL_DOWN_MENU bar;
	Fill_Menu_Bar(&bar, MENU_SET_FLOW_INPUT);
	// The second fill is deliberate: if filling added to what is there, each title would show up
	// twice in the lists compared next.
	Fill_Menu_Bar(&bar, MENU_SET_FLOW_INPUT);
	EXPECT_EQ(Top_Items(&bar),
		(std::vector<std::string>{"&File", "&Grid", "&Wells", "&Properties", "&Boundaries", "P&articles", "&Calibrate",
			"A&nnotate", "&ZBud", "&MT3D", "&Help"}));
	EXPECT_EQ(Sub_Items(&bar, "&File"),
		(std::vector<std::string>{"&Save", "-", "&Print", "Print to &DXF file", "-", "&Main Menu"}));
	EXPECT_EQ(Sub_Items(&bar, "&Boundaries"),
		(std::vector<std::string>{"&Constant Head", "&Rivers", "&G.H.B", "&Drain", "&Wall", "Rec&harge",
			"&Evapotranspiration"}));
	// The bar still holds the flow set here, so this also checks that changing sets leaves none of
	// the old titles, such as "&Grid", behind.
	Fill_Menu_Bar(&bar, MENU_SET_TRANSPORT_INPUT);
	EXPECT_EQ(Top_Items(&bar),
		(std::vector<std::string>{"&File", "&Initial Conc.", "&Boundaries", "&Calibrate", "&Dispersion",
			"C&hem. Reaction", "Fl&ow", "&Help"}));
	// Here a separator stands between "&Print" and "Print to &DXF file"; the flow input menu has
	// those two side by side.
	EXPECT_EQ(Sub_Items(&bar, "&File"),
		(std::vector<std::string>{"&Save", "-", "&Print", "-", "Print to &DXF file", "-", "&Main Menu"}));
}

TEST(MenuSets, TheResultsMenuHoldsOneExportItemAndBothConcentrationItems)
{
	UIW_PULL_DOWN_MENU bar;
	Fill_Menu_Bar(&bar, MENU_SET_RESULTS);
	Fill_Menu_Bar(&bar, MENU_SET_RESULTS);
	EXPECT_EQ(Sub_Items(&bar, "&File"),
		(std::vector<std::string>{"&Save", "-", "&Print", "&Export ASCII", "-", "Print to &DXF file", "-",
			"&Main Menu"}));
	EXPECT_EQ(Sub_Items(&bar, "&Contours"),
		(std::vector<std::string>{"Head &Equipotentials", "Head &Difference", "Head &Flux", "&Drawdown", "E&levation",
			"&Net Recharge", "&Water Table", "MT3D &Concentration", "RT3D &Concentration"}));
	// The two concentration items differ only in their prefix, so each event is checked against
	// the full text to show that they are not swapped.
	EXPECT_STREQ(Find_Menu_Item(&bar, EXPORT_ASCII_ITEM)->DataGet(), "&Export ASCII");
	EXPECT_STREQ(Find_Menu_Item(&bar, MT3D_CONCENTRATION_ITEM)->DataGet(), "MT3D &Concentration");
	EXPECT_STREQ(Find_Menu_Item(&bar, RT3D_CONCENTRATION_ITEM)->DataGet(), "RT3D &Concentration");
	// The results "&Main Menu" posts MAIN_MENU itself, the others 10116.
	EXPECT_STREQ(Find_Menu_Item(&bar, 10115)->DataGet(), "&Main Menu");
	Fill_Menu_Bar(&bar, MENU_SET_FLOW_RUN);
	EXPECT_EQ(Top_Items(&bar),
		(std::vector<std::string>{"&File", "&Basic", "&Solver", "&Recharge", "&Layers", "B&CF", "&OC", "&Pathlines",
			"R&un", "&Translate", "&MT3D", "&Help"}));
	Fill_Menu_Bar(&bar, MENU_SET_TRANSPORT_RUN);
	EXPECT_EQ(Top_Items(&bar),
		(std::vector<std::string>{"&File", "&Advection", "&Output/Time steps", "&Initial concs.", "R&un",
			"&Translate", "F&low", "&Help"}));
	// A number without a menu set is answered with null, so a caller has to test the result before
	// walking the entries.
	EXPECT_EQ(Menu_Set_Entries(5), nullptr);
}
