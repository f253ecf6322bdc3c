// The harness for window tests: a kit application for one test that runs the event loop
// until the queue is empty, stands in for the user (real FLTK input through the same
// adapter the X server's input takes), answers modal waits and reads back what windows
// show. Window tests skip themselves when no X display is available (the test command
// runs them under Xvfb). Nothing here sleeps but for a window manager, another program:
// Drain runs until no event is left, the X server has drawn everything and the manager has
// mapped what was shown.
#pragma once

#include "kit/ui_app.h"

#include <functional>
#include <string>
#include <thread>
#include <vector>

typedef uint32_t GDI_COLOR;

// Keys and key states for Key(), so that tests need no FLTK header: letters and digits are
// their characters ('a', '1'); function key n is KIT_KEY_F + n.
enum
{
	KIT_KEY_BACKSPACE = 0xff08,
	KIT_KEY_TAB = 0xff09,
	KIT_KEY_ENTER = 0xff0d,
	KIT_KEY_ESCAPE = 0xff1b,
	KIT_KEY_HOME = 0xff50,
	KIT_KEY_LEFT = 0xff51,
	KIT_KEY_UP = 0xff52,
	KIT_KEY_RIGHT = 0xff53,
	KIT_KEY_DOWN = 0xff54,
	KIT_KEY_PAGE_UP = 0xff55,
	KIT_KEY_PAGE_DOWN = 0xff56,
	KIT_KEY_END = 0xff57,
	KIT_KEY_INSERT = 0xff63,
	KIT_KEY_KEYPAD = 0xff80, // keypad key c is KIT_KEY_KEYPAD + c
	KIT_KEY_F = 0xffbd,
	KIT_KEY_DELETE = 0xffff,
	KIT_STATE_SHIFT = 0x00010000,
	KIT_STATE_CTRL = 0x00040000,
	KIT_STATE_ALT = 0x00080000
};

class KIT_TEST_APPLICATION : public UI_APPLICATION
{
public:
	KIT_TEST_APPLICATION();
	KIT_TEST_APPLICATION(int argc, char **argv); // a command line of the test's choice
	~KIT_TEST_APPLICATION() override; // takes every window down and deletes it

	static int Display_Available();

	// Handles queued events (through the dispatcher) until none is left and the screen is
	// up to date; answers how many were handled. Stops after `limit` events. Under the small
	// window manager a test starts, it ends once the manager has handled all it was given and
	// the program what it answered (its late focus or raise is the step's, not the next one's).
	int Drain(int limit = 100000);
	// Waits, bounded, for a window manager to map the windows shown: 1 when it waited.
	static int Manager_Settling();
	// Each event Drain takes goes to this; by default the window manager. The program's
	// own loop can take its place.
	void Set_Dispatcher(std::function<EVENT_TYPE(const UI_EVENT &)> dispatcher);
	// The answer to the last event handled: events handled after an exit (what the X server
	// still sent) come after it, so whether the program ended is read from Answers or Exits.
	EVENT_TYPE Last_Answer() const { return lastAnswer; }
	// The answers the last Drain got, in order, its wait for a window manager included
	// (cleared by each Drain).
	const std::vector<EVENT_TYPE> &Answers() const { return answers; }
	// How many events were answered L_EXIT since the application began. The program's own
	// loop ends at the first: whether a step of several Drains ended it is read here.
	int Exits() const { return exits; }

	// Modal waits: every modal window that shows is handed to the responder, which puts
	// its answer on the queue (or reads the window first). A modal wait that finds no
	// answer would wait for ever; the harness closes it instead and counts it.
	void Set_Responder(std::function<void(UIW_WINDOW *window)> responder);
	// A responder that always answers this, as the user does: behind the input waiting.
	void Answer_Modal(EVENT_TYPE answer);
	int Unanswered() const { return unanswered; }
	std::vector<std::string> Modal_Texts() const { return modalTexts; } // texts of each modal window seen

	// Standing in for the user. Positions are pixels inside the object's region (-1: its
	// middle). They go through FLTK, so native widgets react as to the real thing. `state`
	// adds keys held during the click (KIT_STATE_SHIFT ...). Each is the user's input while
	// the program waits for it, as if the input before it had been taken; made while the
	// program is busy (in a modal wait's responder, with events queued) it waits its turn
	// as the X server's input does.
	void Click(UI_WINDOW_OBJECT *object, int x = -1, int y = -1, int button = 1, int state = 0);
	void Press(UI_WINDOW_OBJECT *object, int x = -1, int y = -1, int button = 1, int state = 0);
	void Release(UI_WINDOW_OBJECT *object, int x = -1, int y = -1, int button = 1, int state = 0);
	void Move(UI_WINDOW_OBJECT *object, int x = -1, int y = -1, int buttons = 0);
	// A key (KIT_KEY_* or a character, with KIT_STATE_* bits) to the window with the
	// focus (or `window`), with the text it types.
	void Key(int fltkKey, int state = 0, const char *text = nullptr, UIW_WINDOW *window = nullptr);
	// One key a character, as a keyboard types them: a UTF-8 character is one key's text.
	void Type(const char *text, UIW_WINDOW *window = nullptr);
	void Focus(UI_WINDOW_OBJECT *object); // gives the object's widget the keyboard focus
	// Standing in for a window manager: the X server says the keys came to the window
	// (a focus event as a window manager's choice makes). Seen at the next Drain, or at
	// Native_Sync, which queues what the X server sent without handling the queue.
	static void Say_Keys_Came(UIW_WINDOW *window);
	// Standing in for a window manager whose close (its close box, Alt+F4) the user chose:
	// the X server brings the window the request to close (WM_DELETE_WINDOW), seen at the
	// next Drain.
	static void Say_Close_Asked(UIW_WINDOW *window);
	// The titles of the windows every program shows on the display (other programs' too),
	// as the X server has them.
	static std::vector<std::string> Display_Window_Titles();

	// Reading back.
	// A pixel of the bitmap the object is drawn in, at x, y of its region.
	GDI_COLOR Pixel(UI_WINDOW_OBJECT *object, int x, int y);
	// A pixel as the X server shows it, at x, y of the object's region.
	GDI_COLOR Screen_Pixel(UI_WINDOW_OBJECT *object, int x, int y);
	// The pixels of the object's region, rows top first, as its window shows them after
	// drawing what it has pending (what was damaged, not the whole window: a widget that
	// draws only part of itself shows so). With `whole` the window is drawn whole first.
	std::vector<GDI_COLOR> Drawn_Pixels(UI_WINDOW_OBJECT *object, int whole = 0);
	std::vector<UIW_WINDOW *> Windows() const; // front to back
	UIW_WINDOW *Find_Window(const char *title) const;
	int Menu_Holds_Pointer() const; // an open menu has the pointer
	// Every text the window shows (title, prompts, buttons, fields, items), in order.
	static std::vector<std::string> Texts(UI_WINDOW_OBJECT *window);
	// The texts of the objects that cover part of the title of a group they are in.
	static std::vector<std::string> Over_Group_Titles(UI_WINDOW_OBJECT *window);
	// Pairs "first / second" of prompts whose texts are drawn over each other.
	static std::vector<std::string> Overlapping_Prompts(UI_WINDOW_OBJECT *window);
	// Pairs "first / second" of prompts side by side on one line with less than `gap`
	// pixels between their drawn texts.
	static std::vector<std::string> Touching_Prompts(UI_WINDOW_OBJECT *window, int gap);
	// The texts of prompts too narrow for them (cut off where they end).
	static std::vector<std::string> Clipped_Prompts(UI_WINDOW_OBJECT *window);
	// The texts of the window's prompts that the screen shows: drawn whole inside the window
	// as the X server has sized it (a window manager may have had its say), in ink that
	// stands out from the ground. A prompt the window is too small for is missing.
	static std::vector<std::string> Drawn_Texts(UIW_WINDOW *window);
	// What of a window the screen does not show, as the X server places it: "window" when it
	// does not lie wholly inside the screen, and the text of each prompt or button not drawn
	// whole inside the window. Empty when a user sees all of it.
	static std::vector<std::string> Unseen_Parts(UIW_WINDOW *window);
	// The window's X window, for another connection to the X server (0 when not shown).
	static unsigned long X_Window(UIW_WINDOW *window);
	// Paints of a window as another client of the X server sees them come: from now on each
	// paint of the window that reaches the server is counted (null: none is). Any thread may
	// read the count, and wait for it to pass a number, at most `seconds`: 1 when it did.
	static void Count_Paints(UIW_WINDOW *window);
	static unsigned long Paints();
	static int Await_Paints(unsigned long after, double seconds);
	// The kit windows from bottom to top as the X server stacks them.
	static std::vector<UIW_WINDOW *> Stacking();
	// The window that a window is transient for, as its X property names it (or null).
	static UIW_WINDOW *Transient_For(UIW_WINDOW *window);
	// The lines a list shows on the screen, top first.
	static std::vector<std::string> Shown_Lines(UI_WINDOW_OBJECT *list);
	// The object whose widget has the keyboard focus (a window when it has it itself).
	static UI_WINDOW_OBJECT *Focus_Holder();
	static UI_WINDOW_OBJECT *Find_Text(UI_WINDOW_OBJECT *window, const char *text);

private:
	void Set_Up();
	int Handle_Queued(int limit); // the events queued and those the X server sends meanwhile
	int Manager_Answered();
	void Fake_Mouse(UI_WINDOW_OBJECT *object, int fltkEvent, int x, int y, int button, int state);
	std::function<EVENT_TYPE(const UI_EVENT &)> dispatcher;
	std::function<void(UIW_WINDOW *)> responder;
	EVENT_TYPE lastAnswer = 0;
	std::vector<EVENT_TYPE> answers;
	int exits = 0;
	int unanswered = 0;
	std::vector<std::string> modalTexts;
	static char *arguments[2];
};

// A small window manager the test starts on the test's display (evilwm), so that stacking
// and focus are seen as a user under one sees them; it stops when this goes. Running() is 0
// when none could be started (none installed, or another one runs).
class KIT_TEST_WINDOW_MANAGER
{
public:
	KIT_TEST_WINDOW_MANAGER();
	// Another window manager: program runs in the child process (it execs the window manager,
	// or is one). One that has not ended stopSeconds after SIGTERM is killed, and that said.
	KIT_TEST_WINDOW_MANAGER(std::function<void()> program, double stopSeconds);
	~KIT_TEST_WINDOW_MANAGER();
	int Running() const { return pid > 0; }
	static int Any_Running(); // some window manager holds the display
	// How many window managers the process has started: a test that started one waits on
	// another program (tests/kit/wmcases.cpp marks it so for CI).
	static int Started();
	// A test case whose every wait on the window manager waits for the focus or stacking it
	// needs at the wait itself (Drain, Focus, Stacking, Kit_X_Await_Focus: each retries only
	// the wait, and its limit only ends a hang) says so: it is judged on its first run and
	// carries no mark that earns a second one. How many times cases said so, to compare.
	static void Judge_On_First_Run();
	static int Judged_On_First_Run();
	// Stops it as a busy machine does: it handles nothing (maps no window, gives no keys)
	// until resumed.
	void Pause();
	void Resume();
	static int Any_Paused(); // a test stopped one: nothing it would map comes
	// Stops it for seconds, as a busy machine makes it late, and lets it go on by itself.
	void Lag(double seconds);
	// Returns once the running window manager (the small one a test starts) has handled all
	// that the server gave it before now: a crossing of the pointer whose focus it would
	// move late. Nothing to wait for under no manager, a paused one or another kind.
	static void Settle();

private:
	int pid = 0;
	int paused = 0;
	int answers = 0; // it answers the request Settle waits on
	double stopSeconds = 0;
	std::thread lag;
};

// Stops the child process pid: SIGTERM, then SIGKILL when it has not ended within seconds,
// said on the standard error with what it was; the killed process is waited for at most
// KIT_TEST_HANG_SECONDS more. Answers 1 when it ended on SIGTERM.
int Kit_Test_Stop_Process(int pid, const char *what, double seconds);

// The limit of a wait on another program (a window manager, the X server, a program the test
// started): a busy machine's late answers come well within it, only a hang reaches it.
constexpr double KIT_TEST_HANG_SECONDS = 60;
// Asks ready() every few milliseconds until it answers non-zero, at most `seconds`: its last
// answer.
int Kit_Test_Await(double seconds, const std::function<int()> &ready);

// Skips a window test when there is no X display.
#define KIT_NEEDS_DISPLAY()                                                                                            \
	do                                                                                                                 \
	{                                                                                                                  \
		if (!KIT_TEST_APPLICATION::Display_Available())                                                                \
			GTEST_SKIP() << "no X display";                                                                            \
	} while (0)
