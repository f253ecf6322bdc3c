// The pathline view's "Toggle" tool window: a choice closes it and comes back as an event.
#include "tests/widgets/dialogtest.h"

#include "particles/pl_mod.h"

namespace {

TEST(PathlineToolbar, ChoiceClosesThenComesBackAsAnEvent)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	PATHLINE_SELECT_TOOLBAR *toolbar = new PATHLINE_SELECT_TOOLBAR;
	app.windowManager->Add(toolbar);
	app.Drain();
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(toolbar), (std::vector<std::string>{"Toggle", "Single", "Box", "Polygon"}));
	// Called directly, without a drain, so both events stay queued and their order can be checked:
	// the close goes ahead of the choice.
	EXPECT_EQ(toolbar->Event(UI_EVENT(PM_BOX)), PM_BOX);
	EXPECT_EQ(Queued_Types(app.eventManager), (std::vector<EVENT_TYPE>{S_CLOSE, PM_BOX}));
	// Clears the two events above; otherwise the emptiness check after event 10000, which is none
	// of the choices, would fail.
	app.eventManager->Flush();
	toolbar->Event(UI_EVENT(10000));
	EXPECT_TRUE(Queued_Types(app.eventManager).empty());
	RECORDING_MAIN *main = new RECORDING_MAIN;
	app.windowManager->Add(main);
	app.windowManager->Add(toolbar);
	app.Drain();
	// Here the drain delivers what the click queued: the main window receives only the choice, and
	// the toolbar is no longer shown.
	app.Click(KIT_TEST_APPLICATION::Find_Text(toolbar, "Polygon"));
	app.Drain();
	EXPECT_EQ(main->got, std::vector<EVENT_TYPE>{PM_POLYGON});
	EXPECT_FALSE(app.windowManager->Is_Shown(toolbar));
}

} // namespace
