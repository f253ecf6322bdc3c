// The Welcome and About windows: the blinking icon on the program's one timer, the timer
// leaving with the window, and the centred build line.
#include "tests/core/tempfolder.h"
#include "tests/widgets/dialogtest.h"

#include "kit/ui_res.h"
#include "kit/uiw_icon.h"
#include "platform/gdi.h"
#include "shell/mainevnt.h"
#include "shell/mainwin.h"
#include "shell/splash.h"

#include <string>

namespace
{
// The program's resource store, for the icon's pictures.
struct STORE
{
	UI_RESOURCE_STORE store{(std::string(GV_BIN_DIR) + "/DIR_WIN.DAT").c_str()};
	STORE() { UI_WINDOW_OBJECT::defaultStorage = &store; }
	~STORE() { UI_WINDOW_OBJECT::defaultStorage = nullptr; }
};

// Walks the event manager's devices and adds one for each timer, so that tests can tell a timer
// removed from one merely switched off.
int Timers(UI_EVENT_MANAGER *events)
{
	int count = 0;
	for (UI_DEVICE *device = events->First(); device; device = device->Next())
		count += device->type == E_TIMER;
	return count;
}
} // namespace

TEST(Welcome, EveryNinthTickShowsTheSecondPicture)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	STORE store;
	ASSERT_EQ(store.store.Pictures("KTR_ICON"), 2);
	WELCOME_WINDOW *welcome = new WELCOME_WINDOW;
	app.windowManager->Add(welcome);
	app.Drain();
	UID_TIMER *timer = welcome->Timer();
	ASSERT_NE(timer, nullptr);
	EXPECT_EQ(app.eventManager->Get_Device(E_TIMER), timer);
	EXPECT_EQ(timer->state, D_ON);
	EXPECT_EQ(timer->Interval(), 150u);
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(welcome), (std::vector<std::string>{"Welcome", "&OK"}));
	// The test ticks by hand; the real ticks would come at their own pace. On a busy machine
	// one may have come before the timer was turned off: the blinks count on from it.
	timer->Event(UI_EVENT(D_OFF));
	app.Drain();
	// The counter runs from 0 to 8 and the second picture shows when it comes round to 0. Starting
	// from 0 the B's fall on ticks 9, 18 and 27; starting from 4, on ticks 5, 14 and 23.
	const int before = welcome->Counter();
	ASSERT_GE(before, 0);
	ASSERT_LT(before, 9);
	std::string expected;
	for (int tick = 1; tick <= 27; ++tick)
		expected += (before + tick) % 9 == 0 ? 'B' : '.';
	UIW_ICON *icon = welcome->Icon();
	// A spot where the two pictures differ tells them apart on the screen.
	const GDI_BITMAP *pictures[2] = {store.store.Picture("KTR_ICON", 0), store.store.Picture("KTR_ICON", 1)};
	// A negative x means not found yet; it stops both loops at the first differing pixel. The mask
	// compares the three colour bytes and leaves out the top one.
	int x = -1, y = -1;
	for (int row = 0; row < pictures[0]->Height() && x < 0; ++row)
		for (int column = 0; column < pictures[0]->Width() && x < 0; ++column)
			if ((pictures[0]->Pixel(column, row) & 0xFFFFFF) != (pictures[1]->Pixel(column, row) & 0xFFFFFF))
				x = column, y = row;
	// With identical pictures the pixel check below would prove nothing.
	ASSERT_GE(x, 0);
	std::string shown;
	for (int tick = 1; tick <= 27; ++tick)
	{
		app.eventManager->Put(UI_EVENT(E_TIMER));
		app.Drain();
		shown += icon->Picture() == 1 ? 'B' : '.';
		// What the window shows is the picture chosen.
		EXPECT_EQ(app.Pixel(icon, x, y) & 0xFFFFFF, pictures[icon->Picture()]->Pixel(x, y) & 0xFFFFFF) << tick;
	}
	EXPECT_EQ(shown, expected);
	// 27 ticks are three whole rounds of nine, so the counter is back where it began.
	EXPECT_EQ(welcome->Counter(), before);
}

TEST(Welcome, OkTakesTheTimerAwayAndClosesTheWindow)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	RECORDING_MAIN *main = new RECORDING_MAIN;
	app.windowManager->Add(main);
	WELCOME_WINDOW *welcome = new WELCOME_WINDOW;
	app.windowManager->Add(welcome);
	app.Drain();
	// Switched off, the timer can put no ticks among the events logged below, but it stays on the
	// device list until the window goes.
	welcome->Timer()->Event(UI_EVENT(D_OFF));
	EXPECT_EQ(Timers(app.eventManager), 1);
	// Started only now, so that the events of opening the windows are not in the log.
	EVENT_LOG log(app);
	app.Click(KIT_TEST_APPLICATION::Find_Text(welcome, "&OK"));
	app.Drain();
	EXPECT_EQ(log.types, (std::vector<EVENT_TYPE>{10000, S_CLOSE}));
	EXPECT_EQ(Timers(app.eventManager), 0);
	EXPECT_EQ(app.windowManager->Count(), 1);
	// The main window has heard nothing of the button or the close; both stayed with the welcome
	// window.
	EXPECT_TRUE(main->got.empty());
}

TEST(Welcome, ClosingItAnyOtherWayStopsTheTimerToo)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	WELCOME_WINDOW *welcome = new WELCOME_WINDOW;
	app.windowManager->Add(welcome);
	app.Drain();
	UI_EVENT close(S_CLOSE);
	// The close is addressed to the window itself, so this path goes round the OK button.
	close.Set_Target(welcome);
	app.eventManager->Put(close);
	app.Drain();
	EXPECT_EQ(app.windowManager->Count(), 0);
	EXPECT_EQ(Timers(app.eventManager), 0);
}

TEST(About, ShowsTheBuildDateCentredAndOkCloses)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	ABOUT_WINDOW *about = new ABOUT_WINDOW;
	app.windowManager->Add(about);
	app.Drain();
	std::string line = About_Build_Line(BUILD_DATE, BUILD_TIME);
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(about), (std::vector<std::string>{"About Gravelon", line, "&OK"}));
	UI_WINDOW_OBJECT *prompt = KIT_TEST_APPLICATION::Find_Text(about, line.c_str());
	ASSERT_NE(prompt, nullptr);
	// About_Build_Column counts in character cells, while the window's region is in pixels.
	EXPECT_EQ(prompt->relative.left, About_Build_Column(line) * UI_DISPLAY::CELL_WIDTH);
	EXPECT_EQ(prompt->relative.top, 7 * UI_DISPLAY::CELL_HEIGHT);
	app.Click(KIT_TEST_APPLICATION::Find_Text(about, "&OK"));
	app.Drain();
	EXPECT_EQ(app.windowManager->Count(), 0);
}

TEST(About, TheBuildLineIsCentredForAnyLength)
{
	// The columns fit (56 - length) / 2, rounded down and never below 0: 36 characters give 10, 17
	// give 19, and the last line's 64 would give -4 but start at 0. A null line means that only
	// the column is checked.
	struct
	{
		const char *date, *time;
		const char *line;
		int column;
	} cases[] = {
		{"Oct 27 1997", "14:05:09", "Build Date : Oct 27 1997 at 14:05:09", 10},
		{"Oct  7 1997", "09:00:00", "Build Date : Oct  7 1997 at 09:00:00", 10},
		{"", "", "Build Date :  at ", 19},
		{"a very long date text that goes on", "and on and on", nullptr, 0},
	};
	for (auto &c : cases)
	{
		std::string line = About_Build_Line(c.date, c.time);
		if (c.line)
		{
			EXPECT_EQ(line, c.line);
		}
		EXPECT_EQ(About_Build_Column(line), c.column) << line;
	}
}

class SplashMain : public TempFolderTest
{
};

TEST_F(SplashMain, AStartWithoutAProjectWelcomesAndTheHelpMenuShowsAbout)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	// The makers must be in place before the main window starts up, since that is when the welcome
	// window is opened.
	Install_Splash_Windows();
	char program[] = "gvdr";
	char *arguments[] = {program, nullptr};
	// An argument count of 1 is the program name alone, so no project is given.
	MAIN_WINDOW *window = new MAIN_WINDOW(0, 0, 80, 20, 1, arguments);
	app.windowManager->Add(window);
	app.Drain();
	UIW_WINDOW *welcome = app.Find_Window("Welcome");
	ASSERT_NE(welcome, nullptr);
	EXPECT_STREQ(welcome->ClassName(), "WELCOME_WINDOW");
	app.eventManager->Put(UI_EVENT(10050));
	app.Drain();
	UIW_WINDOW *about = app.Find_Window("About Gravelon");
	ASSERT_NE(about, nullptr);
	EXPECT_STREQ(about->ClassName(), "ABOUT_WINDOW");
	// The main window, the welcome window, which is still open, and the about window.
	EXPECT_EQ(app.windowManager->Count(), 3);
	// The makers are global; left installed, they would have main windows in later tests open a
	// welcome window too.
	Set_Dispatch_Window_Maker(WELCOME_WINDOW_MAKER, nullptr);
	Set_Dispatch_Window_Maker(ABOUT_WINDOW_MAKER, nullptr);
}
