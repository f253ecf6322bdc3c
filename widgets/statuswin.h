// STATUS_WINDOW: the "Status" window of long jobs (imports, translations, result loading):
// three lines of progress, the last three lines added staying visible. It also starts the
// job: once the window manager has shown it, it hands its owner the continuation event, so
// the job runs with the window already on the screen.
#pragma once

#include "widgets/basedlg.h"

#include <string>

class UIW_PROMPT;

// Who runs a job from a Status window: the model modules (shell/module.h) are such owners.
class STATUS_OWNER
{
public:
	virtual ~STATUS_OWNER() {}
	virtual EVENT_TYPE Event(const UI_EVENT &event) = 0;
};

class STATUS_WINDOW : public BASE_DIALOG
{
public:
	enum { LINES = 3, PADDING = 64 };
	// The reply the window puts on the queue once it has been shown.
	enum { SHOWN = 18050 };

	// Owner form: the owner's Event receives the continuation event once, after the window
	// has been shown (no owner or continuation 0: nothing is sent). 40 by 4 cells, centred
	// on the screen; the creator adds it to the window manager, and later takes it out and
	// deletes it. `parent` is the window the job belongs to.
	STATUS_WINDOW(UIW_WINDOW *parent, STATUS_OWNER *owner, EVENT_TYPE continuation);
	// Target form: every program event (code 10000 or above) that reaches the window goes
	// to the target's Event instead; nothing is sent when the window shows.
	STATUS_WINDOW(UIW_WINDOW *parent, UI_WINDOW_OBJECT *target);
	~STATUS_WINDOW() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "STATUS_WINDOW"; }

	// Shows the text, followed by 64 blanks, on the next line; once the three lines are
	// full the lines move up and the text goes on the last one. A null text is a fault of
	// the caller (assertion).
	void Add_Line(const char *text);
	// Shows the text in place of the last line shown (on the first line when none is).
	void Replace_Last_Line(const char *text);
	// Runs the event loop until the window's reply to being shown has been taken. Program
	// events taken meanwhile go back to the end of the queue untouched, so that each still
	// reaches its receiver once, after the wait. Nothing to wait for (the window not shown,
	// its reply already handled) returns at once.
	void Wait();
	// Takes the window off the screen when it shows, deletes it and clears the pointer; the
	// way every creator ends its job's window (a null pointer is nothing to do).
	static void Remove(STATUS_WINDOW *&status);

	// The text a line shows (0 the first), without the blanks that follow it.
	std::string Line(int index) const;
	int Lines_Used() const { return used; }
	STATUS_OWNER *Owner() const { return owner; }
	EVENT_TYPE Continuation() const { return continuation; }
	UI_WINDOW_OBJECT *Target() const { return target; }

private:
	void Build();
	int Reply_Queued() const; // the reply to being shown waits on the queue
	STATUS_OWNER *owner = nullptr;
	EVENT_TYPE continuation = 0;
	UI_WINDOW_OBJECT *target = nullptr;
	UIW_PROMPT *lines[LINES] = {};
	int used = 0;
	int continued = 0;     // the owner has had its continuation event
};
