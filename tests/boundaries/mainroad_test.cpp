// A well made the way a user makes one, through the real main window: Input, Wells, "Add
// Well", a click in the grid, the Well Edit Window filled in from the keyboard and the
// mouse, OK and Save; then the project opened again, "&Run" passing the boundary check and
// the graph listing the well.
#include "roadfix.h"
#include "welltest.h"

#include "boundaries/install.h"
#include "boundaries/pump_grf.h"
#include "boundaries/well_edt.h"
#include "boundaries/well_mod.h"
#include "boundaries/well_ovr.h"
#include "core/gridsvc.h"
#include "core/numfmt.h"
#include "graphics/draw_man.h"
#include "kit/ui_dsp.h"
#include "kit/uiw_list.h"
#include "shell/gridnav.h"
#include "shell/mainevnt.h"
#include "shell/mainwin.h"
#include "shell/startup.h"
#include "tests/core/tempfolder.h"
#include "widgets/events.h"
#include "widgets/pumpsch.h"

#include <cmath>

TEST_F(MainRoad, AWellMadeInTheWellsModeIsSavedReadBackRunAndGraphed)
{
	Open_Window();
	// Without a well (or another condition) the model does not run.
	Choose({"&Run"});
	EXPECT_EQ(Take_Warnings(app), Texts{"Must define at least 1 boundary condition"});

	Enter_Wells();
	WELL_EDIT_MODULE *wells = Wells();
	ASSERT_NE(wells, nullptr);
	app->Click(wells->Button(0)); // "Add Well"
	app->Drain();
	Click_Map(5.0, 15.0);
	ASSERT_STREQ(app->windowManager->First()->ClassName(), "WELL_EDIT_WINDOW");
	WELL_EDIT_WINDOW *editor = static_cast<WELL_EDIT_WINDOW *>(app->windowManager->First());
	EXPECT_STREQ(editor->Title_Text(), "Well Edit Window");

	app->Focus(editor->Name_Field());
	Type("W1");
	// Two periods typed, each ended with Enter in its rate.
	SCHEDULE_ROW *first = static_cast<SCHEDULE_ROW *>(editor->Schedule()->First());
	app->Focus(first->Stop_Field());
	Type("100");
	Key(KIT_KEY_TAB);
	Type("-500");
	Key(KIT_KEY_ENTER);
	ASSERT_EQ(editor->Schedule()->Count(), 2);
	Type("200");
	Key(KIT_KEY_TAB);
	Type("-250");
	Key(KIT_KEY_ENTER);
	EXPECT_EQ(editor->Schedule()->Count(), 3);

	// A screen from 10 down to 2 by two clicks on the column.
	app->Click(KIT_TEST_APPLICATION::Find_Text(editor, "Add Screen"));
	app->Drain();
	Click_Column(editor, 10.0);
	Click_Column(editor, 2.0);
	app->Click(KIT_TEST_APPLICATION::Find_Text(editor, "&OK"));
	app->Drain();
	EXPECT_EQ(Take_Warnings(app), Texts{});
	ASSERT_EQ(wells->Overlay()->Count(), 1);
	WELL *well = wells->Overlay()->First_Well();
	EXPECT_STREQ(well->name, "W1");

	Choose({"&File", "&Save"});
	EXPECT_FALSE(wells->Is_Modified());
	EXPECT_EQ(Read(Path("site.gvw")), "1\n1\nW1,\n" + Gv_Exact_Words({well->x}) + "\n" + Gv_Exact_Words({well->y}) + "\n" +
		"0\n12 0\n1\n2\n10\n2\n0\n100\n-500\n"
		"100\n200\n-250\n");

	// Opened again, the well is there and the model passes the boundary check.
	Close_Window();
	Open_Window();
	ASSERT_NE(Wells(), nullptr);
	ASSERT_EQ(Wells()->Overlay()->Count(), 1);
	EXPECT_STREQ(Wells()->Overlay()->First_Well()->name, "W1");
	Choose({"&Run"});
	EXPECT_EQ(Take_Warnings(app), Texts{"Must define at least 1 conductivity property"});

	Enter_Wells();
	app->Click(Wells()->Button(3)); // "Graph"
	app->Drain();
	ASSERT_STREQ(app->windowManager->First()->ClassName(), "PUMPING_GRAPH_WINDOW");
	PUMPING_GRAPH_WINDOW *graph = static_cast<PUMPING_GRAPH_WINDOW *>(app->windowManager->First());
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(graph->Name_List()), Texts{"W1"});
}

// A new well whose screen the user never touched keeps the one the window shows, the whole
// column; an empty interval is refused; the prompts under "Apply" show whole.
TEST_F(MainRoad, ANewWellKeepsTheScreenItsWindowShows)
{
	Open_Window();
	Enter_Wells();
	WELL_EDIT_MODULE *wells = Wells();
	ASSERT_NE(wells, nullptr);
	app->Click(wells->Button(0)); // "Add Well"
	app->Drain();
	Click_Map(5.0, 15.0);
	ASSERT_STREQ(app->windowManager->First()->ClassName(), "WELL_EDIT_WINDOW");
	WELL_EDIT_WINDOW *editor = static_cast<WELL_EDIT_WINDOW *>(app->windowManager->First());
	app->Focus(editor->Name_Field());
	Type("W1");
	SCHEDULE_ROW *first = static_cast<SCHEDULE_ROW *>(editor->Schedule()->First());
	app->Focus(first->Stop_Field());
	Type("100");
	Key(KIT_KEY_TAB);
	Type("-500");
	Key(KIT_KEY_ENTER);

	// Armed, the message line reads whole, not its first letter.
	app->Click(KIT_TEST_APPLICATION::Find_Text(editor, "Add Screen"));
	app->Drain();
	const char *prompt = "Click on start of interval to screen";
	UI_WINDOW_OBJECT *message = KIT_TEST_APPLICATION::Find_Text(editor, prompt);
	ASSERT_NE(message, nullptr);
	EXPECT_GE(message->trueRegion.Width(), static_cast<int>(std::strlen(prompt)) * UI_DISPLAY::CELL_WIDTH * 3 / 4);
	app->Click(KIT_TEST_APPLICATION::Find_Text(editor, "Reset"));
	app->Drain();

	// An interval of no length is no screen.
	EXPECT_EQ(editor->From_Field()->Get_Value(), 12.0);
	EXPECT_EQ(editor->To_Field()->Get_Value(), 0.0);
	Type_Value(app, editor->From_Field(), 5.0);
	Type_Value(app, editor->To_Field(), 5.0);
	app->Click(KIT_TEST_APPLICATION::Find_Text(editor, "&OK"));
	app->Drain();
	EXPECT_EQ(Take_Warnings(app), Texts{"Must add a well screen"});
	ASSERT_TRUE(app->windowManager->Is_Shown(editor));

	// "Reset" shows the whole column again, as the window opened.
	app->Click(KIT_TEST_APPLICATION::Find_Text(editor, "Reset"));
	app->Drain();
	app->Click(KIT_TEST_APPLICATION::Find_Text(editor, "&OK"));
	app->Drain();
	EXPECT_EQ(Take_Warnings(app), Texts{});
	ASSERT_EQ(wells->Overlay()->Count(), 1);
	WELL *well = wells->Overlay()->First_Well();
	Choose({"&File", "&Save"});
	EXPECT_EQ(Read(Path("site.gvw")), "1\n1\nW1,\n" + Gv_Exact_Words({well->x}) + "\n" + Gv_Exact_Words({well->y}) + "\n" +
		"0\n12 0\n1\n0\n12\n1\n0\n100\n-500\n");
}
