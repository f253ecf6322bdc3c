// The windows that greet the user: the Welcome window of a start without a project, whose
// program icon blinks by the program's only timer, and the About window with the build date.
// Both stand on SPLASH_WINDOW, a plain dialog that carries the program's icon.
#pragma once

#include "widgets/basedlg.h"

#include <string>

class UIW_ICON;
class UID_TIMER;

class SPLASH_WINDOW : public BASE_DIALOG
{
public:
	SPLASH_WINDOW(int width, int height);
	~SPLASH_WINDOW() override;
	const char *ClassName() const override { return "SPLASH_WINDOW"; }

protected:
	// The program's icon at column 1, row 1, the title bar and the border.
	void Build_Splash(const char *title);
};

class WELCOME_WINDOW : public SPLASH_WINDOW
{
public:
	enum
	{
		TICK_INTERVAL = 150, // milliseconds
		TICKS_PER_BLINK = 9  // every ninth tick shows the second picture
	};

	WELCOME_WINDOW();
	~WELCOME_WINDOW() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "WELCOME_WINDOW"; }

	int Counter() const { return counter; }
	UIW_ICON *Icon() const { return icon; }
	UID_TIMER *Timer() const { return timer; }

private:
	void Stop_Timer(); // takes the timer out of the event manager and deletes it
	int counter = 0;
	UIW_ICON *icon = nullptr;
	UID_TIMER *timer = nullptr;
};

class ABOUT_WINDOW : public SPLASH_WINDOW
{
public:
	ABOUT_WINDOW();
	~ABOUT_WINDOW() override;
	const char *ClassName() const override { return "ABOUT_WINDOW"; }
};

// When the program was built: "Oct 27 1997" and "14:05:09".
extern const char *const BUILD_DATE;
extern const char *const BUILD_TIME;

// The About window's build line for a date and time, and the column that centres it in the
// window (never left of the window's edge).
std::string About_Build_Line(const char *date, const char *time);
int About_Build_Column(const std::string &line);

// Makes the main window open these windows on its welcome and about events.
void Install_Splash_Windows();
