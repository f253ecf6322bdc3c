/*
 * Checks how a popup menu hands on the chosen item. A code that an item carries makes the menu
 * queue its own closing; the choice then follows as a separate event to the main window, or goes
 * straight to a target if one is set.
 */
#include "dialogtest.h"

#include "widgets/popchoice.h"

#include <algorithm>
#include <memory>

TEST(PopupChoiceMenu, AChosenItemClosesTheMenuAndIsHandedOnAfterTheClosing)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	RECORDING_MAIN *main = new RECORDING_MAIN;
	app.windowManager->Add(main);
	app.Drain();
	// Created before the menu opens, so that it records both the closing and the choice.
	EVENT_LOG log(app);
	std::unique_ptr<POPUP_CHOICE_MENU> menu(new POPUP_CHOICE_MENU);
	menu->Add_Choice("Active only", 14867);
	menu->Add_Choice("All cells", 14868);
	menu->Open(40, 40);
	app.Drain();
	ASSERT_TRUE(menu->Is_Open());
	EXPECT_EQ(std::string(menu->ClassName()), "UIW_POP_UP_MENU");

	app.Click(KIT_TEST_APPLICATION::Find_Text(menu.get(), "All cells"));
	app.Drain();
	EXPECT_FALSE(menu->Is_Open());
	EXPECT_EQ(main->got, (std::vector<EVENT_TYPE>{14868}));
	// The closing comes first, then the choice as an event of its own.
	auto closing = std::find(log.types.begin(), log.types.end(), S_CLOSE_TEMPORARY);
	auto choice = std::find(log.types.begin(), log.types.end(), 14868);
	ASSERT_NE(closing, log.types.end());
	ASSERT_NE(choice, log.types.end());
	EXPECT_LT(closing, choice);
}

TEST(PopupChoiceMenu, TheFirstItemOfACodeCountsAndATargetTakesTheChoiceAtOnce)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	RECORDING_MAIN *main = new RECORDING_MAIN;
	app.windowManager->Add(main);
	app.Drain();
	// Not added to the window manager, so the choice reaches it through Set_Target.
	RECORDING_MAIN target;
	POPUP_CHOICE_MENU menu;
	menu.Add_Choice("Add contour(s)", 14099);
	menu.Add_Choice("Add again", 14099);
	menu.Set_Target(&target);
	EXPECT_EQ(menu.Event(UI_EVENT(14099)), 14099);
	EXPECT_EQ(target.got, (std::vector<EVENT_TYPE>{14099}));
	// The closing alone is queued, as the target already has the choice, and has it once although
	// two items carry 14099.
	EXPECT_EQ(Queued_Types(app.eventManager), (std::vector<EVENT_TYPE>{S_CLOSE_TEMPORARY}));
	// A code no item carries is the kit menu's: nothing is handed on.
	menu.Event(UI_EVENT(14100));
	EXPECT_EQ(target.got.size(), 1u);
	app.Drain();
	EXPECT_TRUE(main->got.empty());
}
