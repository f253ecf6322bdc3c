// A save of the project as one whole: every file the modules and the main window write while
// it lasts joins one set (FILE_SET, core/safefile.h) that takes its place only when all are
// written, through the project's journal. A save that fails changes no file (or, when it
// fails while the files take their places, leaves the journal that the next open finishes)
// and leaves the work of every module marked unsaved, as it was before the save.
#pragma once

#include "core/safefile.h"
#include "shell/module.h"
#include "widgets/longwork.h"

#include <functional>
#include <string>
#include <vector>

class PROJECT_SAVE
{
public:
	// Opens the set for the project file `project_path` and notes which modules hold
	// unsaved work. A save of another project's files (Save As) names that project.
	explicit PROJECT_SAVE(const std::string &project_path);
	// Not committed: no file changes and every module's work is marked as before the save.
	~PROJECT_SAVE();
	PROJECT_SAVE(const PROJECT_SAVE &) = delete;
	PROJECT_SAVE &operator=(const PROJECT_SAVE &) = delete;

	// Puts every file in place: 1 when all are on disk; else 0, the marks put back.
	int Commit();
	// Why the save failed, for the user: the project, the file and the system's reason, and
	// what became of the files.
	std::string Failure_Text() const;
	// The same of a save that made a project, which goes when its save fails: the file and
	// the system's reason, and what became of the files.
	std::string Failure() const;
	// Whether the save failed because a file changed on disk since it was read: the save's
	// own question asks about those files, so the failure needs no words of its own.
	int Refused_As_Changed() const;

private:
	friend void Tell_Not_Written(const std::function<void()> &show);
	// First made and last gone: the Status window shows while the files are written and
	// put in place.
	LONG_WORK work;
	std::string project;
	FILE_SET set;
	MODULE::MODIFIED_MARKS marks;
	int committed = 0;
	PROJECT_SAVE *outer = nullptr;
	// The project save that tells the user: the outermost open; null when none is.
	static PROJECT_SAVE *Outermost();
	// The modules' own words about files they could not write, until the save ends.
	std::vector<std::function<void()>> held;
	friend int Saved_In_This_Save(const void *what);
	friend size_t Answers_In_This_Save();
	std::vector<const void *> saved;
	size_t answers = 0; // what the modules saved already in it, and failures they told
	mutable int failure_told = 0;
};


// How often the modules have answered the project save open now: a file given to its set, a
// file they found saved already in it (Saved_In_This_Save), a failure told (Tell_Not_Written).
// 0 outside a project save. A caller that hands the save to a module tells by it whether the
// module gave it anything.
size_t Answers_In_This_Save();

// Finishes or undoes a save of the project that a kill cut short (core/journal.h) before
// the project is read. 1 when the project may be opened, `told` then holding what was done
// ("" when nothing was left to do, or what was found in a journal this program does not act
// on, which is put aside, nothing changed); 0 when the save could not be finished, `told`
// saying why.
int Finish_Interrupted_Save(const std::string &project_path, std::string &told);

// While a project is open, a file of it written in place on its own is journalled with the
// project's saves; "" for no project.
void Set_Project_Journal(const std::string &project_path);
