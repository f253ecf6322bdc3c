// What keeps the user's work: the questions asked before a way out of the project or the
// program drops work that is not on disk, the project's lock (one copy edits a project at a
// time; a second one may open it read-only), and the files a save would write that another
// program changed on disk since they were read.
#include "core/filestamp.h"
#include "core/ordered.h"
#include "core/numfmt.h"
#include "core/safefile.h"
#include "core/tracelog.h"
#include "core/utf8.h"
#include "kit/ui_msg.h"
#include "shell/dataset.h"
#include "shell/mainevnt.h"
#include "shell/mainwin.h"
#include "shell/projfile.h"
#include "shell/projsave.h"
#include "shell/runend.h"
#include "platform/files.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/mwevents.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <sys/stat.h>

namespace {

// Why a project is open read-only: another copy holds it, or its lock cannot be taken.
const char *const HELD_BY_ANOTHER = "another copy of Gravelon holds it";
const char *const LOCK_REFUSED = "its lock cannot be taken";
const char *const NO_LOCKS = "its folder cannot be locked";
// Why the open project is read-only, as its question said (the files are held for it), and
// why the project being opened is, until it is.
std::string read_only_because = HELD_BY_ANOTHER;
std::string opening_because = HELD_BY_ANOTHER;

void Trace(const std::string &message, int line)
{
	Trace_Log(message.c_str(), "mwguard", line);
}

// A box of its own for the message, when there is a screen to show it on.
void Warn(const std::string &message)
{
	if (UI_WINDOW_OBJECT::windowManager)
		UI_WINDOW_OBJECT::windowManager->Add(Fitting_Warning_Window(5, 5, message.c_str()));
}

std::string Folder_Gone_Text(const std::string &folder)
{
	return "The project's folder " + Gv_Excerpt(folder, 200) + " no longer exists (or was moved).";
}

} // namespace

// ---------------------------------------------------------------- work not on disk

int MAIN_WINDOW::Settle_Unsaved_Work()
{
	std::vector<MODULE *> let_go;
	auto waiting = [&](MODULE *module) {
		return module && module->Unsaved() && std::find(let_go.begin(), let_go.end(), module) == let_go.end();
	};
	for (;;)
	{
		MODULE *module = Mode_Module(current_mode);
		if (!waiting(module))
		{
			module = nullptr;
			for (MODULE *slot : slots)
				if (waiting(slot))
				{
					module = slot;
					break;
				}
		}
		if (!module)
			return 1;
		SAVE_FILE_WINDOW question(30, 5, module->Save_Question());
		EVENT_TYPE answer = question.Ask();
		if (answer == DLG_NO)
		{
			let_go.push_back(module);
			continue;
		}
		if (answer != DLG_YES)
			return 0;
		// A save that failed (it said why) asks again, with Save As besides.
		while (!Save_Work_Of(module))
		{
			answer = Ask_After_Failed_Save(module, NO_LEAVES_PROJECT);
			if (answer == NOT_SAVED_WINDOW::LEAVE)
			{
				let_go.push_back(module);
				break;
			}
			if (answer != NOT_SAVED_WINDOW::TRY_AGAIN)
				return Way_Out_Answered(answer);
		}
	}
}

MAIN_WINDOW::NO_OUTCOME MAIN_WINDOW::Mode_No_Outcome()
{
	const int reads_every_module = current_mode == MODE_MAIN_MENU || current_mode == MODE_GRID;
	MODULE *module = Mode_Module(current_mode);
	if (!Project_Folder_Gone().empty() && (reads_every_module || !module || !module->Entry_State_Held()))
		return NO_KEEPS_EDITS;
	// The LOAD_DATA of the No reaches these besides the mode's own work.
	std::vector<MODULE *> read_back;
	if (reads_every_module)
		read_back.assign(std::begin(slots), std::end(slots));
	else if (module)
		read_back = module->Read_Back_With();
	int drops_other = 0;
	for (MODULE *other : read_back)
		if (other && other != module && other->Unsaved())
			drops_other = 1;
	if (module && !module->No_Reads_Back())
		return drops_other ? NO_KEEPS_SETTINGS_DROPS_OTHER : NO_KEEPS_SETTINGS;
	return drops_other ? NO_DROPS_UNSAVED_WORK : NO_DROPS_MODE_EDITS;
}

void MAIN_WINDOW::Edits_Kept_On_No()
{
	if (MODULE *kept = Mode_Module(current_mode))
		kept->Leave_Answered();
}

EVENT_TYPE MAIN_WINDOW::Ask_After_Failed_Save(MODULE *module, NO_OUTCOME no)
{
	static const char *const NO_SAYS[] = {"leave it without saving (No)",
		"go on without the edits made since the mode was entered (No)",
		"go on without the edits made since the mode was entered and the other work not saved (No)",
		"go on with the edits kept in the model, unsaved (No)",
		"go on with the view's settings kept as they are, unsaved (No)",
		"go on with the view's settings kept as they are, unsaved, and without the other work not saved (No)"};
	const std::string gone = Project_Folder_Gone();
	std::string said = std::string(module->Save_Question()) + " It could not be saved here. " +
		(gone.empty() ? "Try again (Yes), save" : "Save") +
		" the whole project with it in another folder or under another name (Save As), " + NO_SAYS[no] +
		", or stay with it (Cancel)?";
	Trace(said, __LINE__);
	NOT_SAVED_WINDOW question(said, gone.empty());
	return question.Ask();
}

int MAIN_WINDOW::Files_To_Read_Again()
{
	if (Mode_No_Outcome() != NO_KEEPS_EDITS)
		return 1;
	// The No stands: the way out goes on, the work kept unsaved.
	Edits_Kept_On_No();
	const std::string gone = Project_Folder_Gone();
	std::string said = Folder_Gone_Text(gone) +
		" Its files cannot be read again to drop the edits: the model is kept as it is, with them, unsaved. Save As "
		"saves it in another folder.";
	Trace(said, __LINE__);
	Warn(said);
	return 0;
}

int MAIN_WINDOW::Save_Work_Of(MODULE *module)
{
	if (module == Mode_Module(current_mode))
		return Save_Mode_Work();
	// Work left in a module outside its mode is saved by the module alone.
	if (Refuse_Read_Only("saving"))
		return 0;
	int saved = Save_Checked(
		[&] {
			try
			{
				GV_MEMORY_JOB job;
				// Its files take their places together, or none does.
				PROJECT_SAVE save(project_path);
				module->Event(UI_EVENT(SAVE_DATA));
				if (save.Commit())
					return 1;
				if (!save.Refused_As_Changed())
					Warn(save.Failure_Text());
				return 0;
			}
			catch (const std::bad_alloc &)
			{
				std::string message = Gv_Excerpt(std::string("The project ") + project_path, 200) +
					" was not saved whole: there is not enough memory. The model is still open, to be saved again.";
				Trace(message, __LINE__);
				Warn(message);
				return 0;
			}
		},
		module);
	return saved && !module->Unsaved();
}

std::string MAIN_WINDOW::Project_Folder_Gone() const
{
	if (project_path.empty() || !model_domain)
		return std::string();
	std::string folder = Gv_Folder_Of(project_path);
	// Shown as the folder's own name, without the separator that ends it.
	if (folder.size() > 1 && folder.back() == '/')
		folder.pop_back();
	if (folder.empty())
		return std::string();
	struct stat info;
	if (stat(folder.c_str(), &info) == 0)
		return S_ISDIR(info.st_mode) ? std::string() : folder;
	// A folder that cannot be looked into for another reason (its permissions) is still there.
	return errno == ENOENT || errno == ENOTDIR ? folder : std::string();
}

// The answer to a question on the way out of the project: 1 to go on (No: the project is left
// without saving), 0 to stay (Save As opens for a Save As, and the way out is taken again once
// it has written the project; Cancel).
int MAIN_WINDOW::Way_Out_Answered(EVENT_TYPE answer)
{
	switch (answer)
	{
	case NOT_SAVED_WINDOW::SAVE_AS:
	case CHANGED_FILES_WINDOW::SAVE_AS:
		// The way out is taken again once the Save As has written the project.
		Offer_Save_As(way_out);
		return 0;
	case NOT_SAVED_WINDOW::LEAVE:
	case CHANGED_FILES_WINDOW::LEAVE:
		leave_unwritten = 1;
		return 1;
	default:
		return 0;
	}
}

void MAIN_WINDOW::Offer_Save_As(EVENT_TYPE follow_up)
{
	if (!eventManager)
		return;
	save_as_offered = 1;
	eventManager->Put(UI_EVENT(SAVE_AS_ITEM, follow_up));
}

void MAIN_WINDOW::Go_On(EVENT_TYPE event, int to_window)
{
	if (!event)
		return;
	UI_EVENT step(event);
	if (to_window)
		step.Set_Target(this);
	if (windowManager)
		windowManager->Post_After_Boxes(step);
	else if (eventManager)
		eventManager->Put(step);
}

// Said first whenever the project is left with its folder gone.
int MAIN_WINDOW::Folder_Gone_Asked(const std::string &folder)
{
	std::string said = Folder_Gone_Text(folder) +
		" Nothing of the project can be saved there. Save it in another folder (Save As), or leave it without saving "
		"(No)?";
	Trace(said, __LINE__);
	NOT_SAVED_WINDOW question(said, 0);
	return Way_Out_Answered(question.Ask());
}

int MAIN_WINDOW::Leaving_Project_Asked(EVENT_TYPE then)
{
	leave_unwritten = 0;
	way_out = then;
	std::string gone = Project_Folder_Gone();
	return gone.empty() ? Settle_Unsaved_Work() : Folder_Gone_Asked(gone);
}

int MAIN_WINDOW::Write_GVF_Leaving(EVENT_TYPE then)
{
	way_out = then;
	for (;;)
	{
		if (leave_unwritten)
			return 1;
		std::string gone = Project_Folder_Gone();
		if (!gone.empty())
			return Folder_Gone_Asked(gone);
		CHECKED_WRITES checked;
		checked.Begin();
		std::string failure;
		int written = Write_GVF(0, &failure);
		std::vector<std::string> refused = checked.End();
		if (!refused.empty())
		{
			for (const std::string &file : refused)
				Trace("Changed on disk since it was read, not written over: " + file, __LINE__);
			CHANGED_FILES_WINDOW question(refused, 1);
			EVENT_TYPE answer = question.Ask();
			if (answer != CHANGED_FILES_WINDOW::OVERWRITE)
				return Way_Out_Answered(answer);
			Gv_Project_Stamps().Accept(refused);
			continue;
		}
		if (written)
			return 1;
		std::string said = Full_Stop(failure) +
			" Try again (Yes), save the project under another name (Save As), or leave it without saving (No)?";
		Trace(said, __LINE__);
		NOT_SAVED_WINDOW question(said, 1);
		EVENT_TYPE answer = question.Ask();
		if (answer != NOT_SAVED_WINDOW::TRY_AGAIN)
			return Way_Out_Answered(answer);
	}
}

// ---------------------------------------------------------------- one copy at a time

namespace {

// Takes the lock of a project for this window, which holds `held` (a lock of that project
// already held stays where it is): 1 when the project is this copy's now (or no lock can
// be had there: nothing of it can be written either, and its saves say so); -1 when its
// folder cannot be locked (the notice says so; `lock` may hold it by its lock file alone);
// else 0 with the notice that says whose it is.
int Lock_Taken(const PROJECT_LOCK &held, const std::string &path, PROJECT_LOCK &lock, std::string &notice,
	const char **because = nullptr)
{
	if (held.Held() && held.Path() == PROJECT_LOCK::Lock_Path(path))
		return 1;
	LOCK_HOLDER holder;
	std::string why;
	switch (lock.Take(path, &holder, &why))
	{
	case PROJECT_LOCK::TAKEN:
		return 1;
	case PROJECT_LOCK::UNLOCKED:
		Trace("No lock for " + path + ": " + why, __LINE__);
		return 1;
	case PROJECT_LOCK::UNLOCKABLE:
		notice = why;
		Trace(notice, __LINE__);
		if (because)
			*because = NO_LOCKS;
		return -1;
	case PROJECT_LOCK::REFUSED:
		// What stands in the lock's place is named: the project is this copy's only read-only.
		notice = why;
		Trace(notice, __LINE__);
		if (because)
			*because = LOCK_REFUSED;
		return 0;
	default:
		notice = Project_Held_Text(path, holder);
		Trace(notice, __LINE__);
		return 0;
	}
}

} // namespace

int MAIN_WINDOW::Lock_For_Opening(const std::string &path, PROJECT_LOCK &lock, int &read_only)
{
	read_only = 0;
	std::string notice;
	const char *because = HELD_BY_ANOTHER;
	const int taken = Lock_Taken(project_lock, path, lock, notice, &because);
	if (taken > 0)
		return 1;
	if (taken < 0)
	{
		// Another copy may open it meanwhile unseen (one that ended without closing it leaves
		// its lock file behind): the user says whether this one goes on alone.
		ZAF_MESSAGE_WINDOW question("Open", "Q_MARK", ZAF_MSG_YES | ZAF_MSG_NO | ZAF_MSG_CANCEL, ZAF_MSG_CANCEL,
			"%s\nOpen it read-only (Yes), or go on alone (No)? Read-only, nothing of it is saved here; Save As saves it "
			"under another name. Alone, it is saved here: make sure no other copy of Gravelon has it open.",
			notice.c_str());
		const EVENT_TYPE answer = question.Control();
		if (answer == DLG_NO)
			return 1;
		lock.Release();
		if (answer != DLG_YES)
			return 0;
		read_only = 1;
		opening_because = because;
		return 1;
	}
	ZAF_MESSAGE_WINDOW question("Open", "Q_MARK", ZAF_MSG_YES | ZAF_MSG_NO, ZAF_MSG_NO,
		"%s\nOpen it read-only? Nothing of it is saved here; Save As saves it under another name.", notice.c_str());
	if (question.Control() != DLG_YES)
		return 0;
	read_only = 1;
	opening_because = because;
	return 1;
}

void MAIN_WINDOW::Open_Read_Only(int read_only)
{
	read_only_project = read_only ? project_path : "";
	if (read_only)
		read_only_because = opening_because;
}

int MAIN_WINDOW::Lock_For_Writing(const std::string &path, PROJECT_LOCK &lock, int probe)
{
	std::string notice;
	const int taken = Lock_Taken(project_lock, path, lock, notice);
	if (taken < 0 && !probe)
		Warn(notice + " This copy of Gravelon goes on alone with it: make sure no other copy has it open.");
	if (taken)
		return 1;
	Warn(notice);
	return 0;
}

void MAIN_WINDOW::Hold_Project(PROJECT_LOCK &lock, int read_only)
{
	std::string path = project_path;
	if (path.empty())
	{
		lock.Release();
		project_lock.Release();
	}
	else if (lock.Held())
	{
		project_lock.Swap(lock);
		lock.Release();
	}
	else if (read_only || project_lock.Path() != PROJECT_LOCK::Lock_Path(path))
		project_lock.Release();
	read_only_project = read_only && !path.empty() ? path : std::string();
	Hold_Read_Only_Files();
	Stamp_Project_Files();
	if (title && !path.empty())
		title->DataSet(Project_Title().c_str());
}

void MAIN_WINDOW::Hold_Read_Only_Files()
{
	// Every file of another copy's project is held: a write that gets past the questions is
	// refused all the same.
	if (Read_Only())
		Hold_Project_Files(read_only_project, "the project is open read-only: " + read_only_because);
}

int MAIN_WINDOW::Refuse_Read_Only(const char *what)
{
	if (!Read_Only() || !Same_Dataset(project_path, read_only_project))
		return 0;
	std::string message = Gv_Excerpt(read_only_project, 200) +
		" is open read-only (" + read_only_because + "): nothing of it is written by " + what +
		". Save As saves the model under another name.";
	Trace(message, __LINE__);
	Warn(message);
	return 1;
}

void MAIN_WINDOW::Swap_Read_Only_Reason(std::string &other) noexcept
{
	read_only_because.swap(other);
}

std::string MAIN_WINDOW::Project_Title() const
{
	if (Read_Only())
		return Gv_Format("Gravelon - [ %s ] (read-only)", project_path.c_str());
	// A project held while its grid file cannot be read: the map does not show its model.
	if (!project_path.empty() && !Dataset_Held(project_path).empty())
		return Gv_Format("Gravelon - [ %s ] (grid file not read)", project_path.c_str());
	return Gv_Format("Gravelon - [ %s ]", project_path.c_str());
}

// ---------------------------------------------------------------- files changed on disk

void MAIN_WINDOW::Stamp_Project_Files()
{
	if (project_path.empty())
	{
		Gv_Project_Stamps().Clear();
		return;
	}
	Gv_Project_Stamps().Watch(Project_Base(project_path), Model_Files(project_path),
		[](const std::string &path) { return Is_Model_Extension(Project_Extension(path)); });
}

int MAIN_WINDOW::Save_Checked(const std::function<int()> &save, MODULE *only)
{
	// Its files are not "changed on disk", nor is any of them to be written: there is no
	// folder to write them in.
	std::string gone = Project_Folder_Gone();
	if (!gone.empty())
	{
		std::string said = Folder_Gone_Text(gone) + " Nothing was saved; Save As saves the project in another folder.";
		Trace(said, __LINE__);
		Warn(said);
		return 0;
	}
	CHECKED_WRITES checked;
	int saved = 0;
	do
	{
		checked.Begin();
		saved = save();
	} while (Changed_Files_Answered(checked.End(), saved, only));
	return saved;
}

int MAIN_WINDOW::Write_GVF_Checked()
{
	return Save_Checked([this] { return Write_GVF(); }, nullptr);
}

int MAIN_WINDOW::Write_GVF_Unasked(const char *what)
{
	CHECKED_WRITES checked;
	checked.Begin();
	int written = Write_GVF();
	std::vector<std::string> refused = checked.End();
	if (refused.empty())
		return written;
	std::string message = Gv_Excerpt(refused.front(), 200) +
		" was changed on disk by another program since it was read here. It is kept as it is, and " + what +
		" is not written in it; exit, opening another project or the next run asks what becomes of it.";
	Trace(message, __LINE__);
	Warn(message);
	return 0;
}

int MAIN_WINDOW::Changed_Files_Answered(const std::vector<std::string> &refused, int &saved, MODULE *only)
{
	if (refused.empty())
		return 0;
	saved = 0;
	for (const std::string &file : refused)
		Trace("Changed on disk since it was read, not written over: " + file, __LINE__);
	CHANGED_FILES_WINDOW question(refused);
	switch (question.Ask())
	{
	case CHANGED_FILES_WINDOW::OVERWRITE:
		Gv_Project_Stamps().Accept(refused);
		return 1;
	case CHANGED_FILES_WINDOW::KEEP:
		// The work that was to be saved is read again from the files as they are now.
		if (only)
			only->Event(UI_EVENT(LOAD_DATA));
		else
			Event(UI_EVENT(LOAD_DATA));
		Gv_Project_Stamps().Accept(refused);
		Redraw();
		return 0;
	case CHANGED_FILES_WINDOW::SAVE_AS:
		Offer_Save_As(0);
		return 0;
	default:
		return 0;
	}
}
