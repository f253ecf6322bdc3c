#include "shell/projsave.h"

#include "core/journal.h"
#include "core/leftsave.h"
#include "core/tracelog.h"
#include "core/utf8.h"

#include <algorithm>
#include <exception>
#include <filesystem>

namespace {
PROJECT_SAVE *open_save = nullptr;

void Trace_Save(const std::string &text, int line)
{
	Trace_Log(text.c_str(), "projsave", line);
}

} // namespace

PROJECT_SAVE::PROJECT_SAVE(const std::string &project_path)
	: work("Saving the project " + std::filesystem::path(project_path).filename().string()), project(project_path),
	  set(Gv_Save_Journal(project_path), Gv_Spare_Save_Journal(project_path)),
	  marks(MODULE::Modified_Marks()), outer(open_save)
{
	open_save = this;
}

PROJECT_SAVE::~PROJECT_SAVE()
{
	open_save = outer;
	if (!committed)
		MODULE::Put_Back_Marks(marks);
	// Words the save's own box did not take the place of; none while memory runs out (the
	// save's end says so), nor when it was refused files changed on disk: its question about
	// them speaks for the save, which Overwrite does again whole (a file written then is not
	// to be told as not written).
	if (failure_told || std::uncaught_exceptions() || Refused_As_Changed())
		return;
	try
	{
		for (const std::function<void()> &show : held)
			show();
	}
	catch (...)
	{
	}
}

PROJECT_SAVE *PROJECT_SAVE::Outermost()
{
	PROJECT_SAVE *save = open_save;
	while (save && save->outer)
		save = save->outer;
	return save;
}

void Tell_Not_Written(const std::function<void()> &show)
{
	if (PROJECT_SAVE *save = PROJECT_SAVE::Outermost())
	{
		save->held.push_back(show);
		++save->answers;
	}
	else
		show();
}

int Saved_In_This_Save(const void *what)
{
	PROJECT_SAVE *save = PROJECT_SAVE::Outermost();
	if (!save)
		return 0;
	if (std::find(save->saved.begin(), save->saved.end(), what) != save->saved.end())
	{
		++save->answers;
		return 1;
	}
	save->saved.push_back(what);
	return 0;
}

size_t Answers_In_This_Save()
{
	PROJECT_SAVE *save = PROJECT_SAVE::Outermost();
	return save ? save->answers + save->set.Joined() : 0;
}

int PROJECT_SAVE::Commit()
{
	committed = set.Commit();
	if (!committed)
		MODULE::Put_Back_Marks(marks);
	return committed;
}

std::string PROJECT_SAVE::Failure_Text() const
{
	failure_told = 1;
	std::string text = Gv_Excerpt("The project " + project, 200) + " was not saved: " + set.Failure();
	if (text.back() != '.')
		text += '.';
	// Files already new, cut short or gone are named in the failure itself, with what the next
	// open does; that none changed is said only when none did.
	if (set.Outcome().Unchanged())
		text += " No file of the project was changed.";
	return text + " The work is still marked unsaved.";
}

std::string PROJECT_SAVE::Failure() const
{
	failure_told = 1;
	return set.Failure();
}

int PROJECT_SAVE::Refused_As_Changed() const
{
	return set.Outcome().changed_on_disk;
}

int Finish_Interrupted_Save(const std::string &project_path, std::string &told)
{
	told.clear();
	JOURNAL_OUTCOME done = Gv_Finish_Interrupted_Save(project_path);
	if (!done.swept.empty())
		Trace_Save(Gv_Swept_Text(done.swept), __LINE__);
	const std::string project = Gv_Excerpt("The project " + project_path, 200);
	switch (done.state)
	{
	case JOURNAL_OUTCOME::FINISHED:
		told = project + " was being saved when the program ended: the save has been finished, and the project is "
						 "opened as it was saved.";
		return 1;
	case JOURNAL_OUTCOME::UNDONE:
		told = project + " was being saved when the program ended: the save has been undone, and the project is "
						 "opened as it was before.";
		return 1;
	case JOURNAL_OUTCOME::REFUSED:
		// One message: what was found, that nothing was changed, and where the journal is.
		told = project + " has a save journal, " + Gv_Excerpt(done.journal, 200) +
			", that this program does not act on: " + done.why + ". Nothing was changed" +
			(done.kept.empty() ? std::string() : "; the journal is kept as " + Gv_Excerpt(done.kept, 200)) +
			", and the project is opened as its files are.";
		return 1;
	case JOURNAL_OUTCOME::FAILED:
		// A journal put aside is acted on no more: the next open opens the files as they are.
		told = project + " was being saved when the program ended, and the save cannot be finished: " + done.why + "." +
			Gv_Listed(" The files already new: ", done.changed) + Gv_Listed(" The files left cut short: ", done.cut) +
			" The project is not opened; its files are kept as they are" +
			(done.kept.empty() ? std::string(".")
							   : ", and the save's journal is kept as " + Gv_Excerpt(done.kept, 200) +
					 ": the next open opens the files as they are.");
		return 0;
	default:
		return 1;
	}
}

void Set_Project_Journal(const std::string &project_path)
{
	if (project_path.empty())
		FILE_SET::Set_Default_Journal("", "");
	else
		FILE_SET::Set_Default_Journal(Gv_Save_Journal(project_path), Gv_Spare_Save_Journal(project_path));
}

