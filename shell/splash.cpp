/*
 * Builds the welcome and about dialogs and registers a maker for each with the main window's
 * dispatch. The welcome window owns a timer that it also hands to the event manager; each tick
 * comes back through Event and picks the icon's picture, until OK or the destructor stops the
 * timer. The about window keeps no state of its own, and its button sends S_CLOSE.
 */
#include "shell/splash.h"

#include "core/numfmt.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_icon.h"
#include "kit/uiw_prompt.h"
#include "shell/mainevnt.h"
#include "widgets/helpbtn.h"

namespace {

const char *const PROGRAM_ICON = "KTR_ICON";
const WOAF_FLAGS SPLASH_FLAGS = WOAF_NO_SIZE | WOAF_DIALOG_OBJECT;

// The About window centres its build line over this many columns.
const int ABOUT_LINE_COLUMNS = 56;

} // namespace

// ---------------------------------------------------------------- splash window

SPLASH_WINDOW::SPLASH_WINDOW(int width, int height) : BASE_DIALOG(0, 0, width, height, WOF_NO_FLAGS, SPLASH_FLAGS)
{
}

SPLASH_WINDOW::~SPLASH_WINDOW()
{
}

void SPLASH_WINDOW::Build_Splash(const char *title)
{
	*this + new UIW_ICON(1, 1, PROGRAM_ICON, nullptr, ICF_NO_FLAGS, WOF_NON_SELECTABLE) + new UIW_TITLE(title) +
		new UIW_BORDER;
}

// ---------------------------------------------------------------- welcome window

WELCOME_WINDOW::WELCOME_WINDOW() : SPLASH_WINDOW(56, 10)
{
	timer = new UID_TIMER(D_ON, TICK_INTERVAL);
	if (eventManager)
		eventManager->Add(timer);
	icon = new UIW_ICON(240, 35, PROGRAM_ICON, nullptr, ICF_NO_FLAGS, WOF_NON_SELECTABLE | WOF_MINICELL);
	icon->Picture(0);
	*this + icon + new UIW_TITLE("Welcome") + new UIW_BORDER +
		new HELP_BUTTON(210, 75, 100, "&OK", BTF_SEND_MESSAGE | BTF_DOUBLE_CLICK, WOF_MINICELL | WOF_JUSTIFY_CENTER,
			nullptr, OK_EVENT);
	if (windowManager)
		windowManager->Center(this);
}

WELCOME_WINDOW::~WELCOME_WINDOW()
{
	// Closed some other way than by its OK: the blinking ends with the window all the same.
	Stop_Timer();
}

void WELCOME_WINDOW::Stop_Timer()
{
	// OK stops the timer and the destructor calls here again; the null pointer makes that second
	// call do nothing.
	if (!timer)
		return;
	if (timer->eventManager)
		timer->eventManager->Subtract(timer);
	// Deleted only after it has left the event manager, which would otherwise be left with a
	// dangling pointer.
	delete timer;
	timer = nullptr;
}

EVENT_TYPE WELCOME_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case E_TIMER:
		// Counter values 0 to 7 show picture 0; the ninth tick finds 8, shows picture 1 and starts
		// over, so at 150 ms a tick one cycle takes 1.35 seconds.
		if (counter++ < TICKS_PER_BLINK - 1)
			icon->Picture(0);
		else
		{
			icon->Picture(1);
			counter = 0;
		}
		icon->Event(UI_EVENT(S_REDISPLAY));
		return event.type;
	case OK_EVENT:
		Stop_Timer();
		Post_Close();
		return event.type;
	default:
		return SPLASH_WINDOW::Event(event);
	}
}

// ---------------------------------------------------------------- about window

const char *const BUILD_DATE = __DATE__;
// Both are fixed when this source file is compiled, so rebuilding other files alone leaves them
// unchanged.
const char *const BUILD_TIME = __TIME__;

std::string About_Build_Line(const char *date, const char *time)
{
	return Gv_Format("Build Date : %s at %s", date ? date : "", time ? time : "");
}

int About_Build_Column(const std::string &line)
{
	// A line of 36 characters starts at column (56 - 36) / 2 = 10. The size is cast first, as an
	// unsigned difference would wrap for a line longer than 56.
	int column = (ABOUT_LINE_COLUMNS - static_cast<int>(line.size())) / 2;
	return column < 0 ? 0 : column;
}

ABOUT_WINDOW::ABOUT_WINDOW() : SPLASH_WINDOW(58, 14)
{
	Build_Splash("About Gravelon");
	std::string line = About_Build_Line(BUILD_DATE, BUILD_TIME);
	*this + new UIW_PROMPT(About_Build_Column(line), 7, line.c_str()) +
		new HELP_BUTTON(23, 11, 10, "&OK", BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, S_CLOSE);
	if (windowManager)
		windowManager->Center(this);
}

ABOUT_WINDOW::~ABOUT_WINDOW()
{
}

// ---------------------------------------------------------------- the main window's makers

namespace {

UIW_WINDOW *Make_Welcome(MAIN_WINDOW *, EVENT_TYPE)
{
	return new WELCOME_WINDOW;
}

UIW_WINDOW *Make_About(MAIN_WINDOW *, EVENT_TYPE)
{
	return new ABOUT_WINDOW;
}

} // namespace

void Install_Splash_Windows()
{
	Set_Dispatch_Window_Maker(WELCOME_WINDOW_MAKER, Make_Welcome);
	Set_Dispatch_Window_Maker(ABOUT_WINDOW_MAKER, Make_About);
}
