// LONG_WORK: a piece of long work of the main window (a New, an open, a save, a property or
// boundary given to many cells), from its construction to its destruction. While it lives it
// is the program's watch of long work (core/workstep.h): the windows are kept painted, and
// once the work has run for half a second the "Status" window shows what it is at: the line
// it was made with and the files it writes. Keys and clicks made meanwhile are dropped (see
// Kit_Keep_Painted), and the user is told so there and in the hint bar (widgets/helpbar.h). A long work begun
// inside another is part of it: its lines go to the same window.
#pragma once

#include "core/workstep.h"

#include <string>
#include <vector>

class STATUS_WINDOW;

class LONG_WORK : public WORK_WATCH
{
public:
	explicit LONG_WORK(const std::string &what);
	~LONG_WORK() override;
	LONG_WORK(const LONG_WORK &) = delete;
	LONG_WORK &operator=(const LONG_WORK &) = delete;

	void Going_On() override;
	void Writing(const std::string &path) override;
	void Note(const std::string &line) override;
	// The line of progress takes the place of the one before it.
	void Progress(const std::string &line) override;
	// A line of progress, shown once the window is up (the last three are).
	void Line(const std::string &text);

	// The long work that runs now (the outermost one), null when none does.
	static LONG_WORK *Current();
	// Its Status window, null while none shows.
	STATUS_WINDOW *Window() const { return status; }

	// How long work runs before its window shows; tests may show it at once.
	static constexpr double SHOW_AFTER = 0.5;
	static void Set_Show_After(double seconds);

private:
	void Show();
	LONG_WORK *outer;
	WORK_WATCH *before;
	std::vector<std::string> lines;
	bool progress_last = false; // the last line is one of progress
	STATUS_WINDOW *status = nullptr;
};

// The lines of long work that gives many cells a value at once, that chooses them, and
// that copies a slice's cells to others.
extern const char *const ASSIGNING_CELLS_LINE;
extern const char *const CHOOSING_CELLS_LINE;
extern const char *const COPYING_CELLS_LINE;
