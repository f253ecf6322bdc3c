// The steps of the main window's commands (MAIN_EVENTS): dispatch, opening, saving, a new
// project, printing and the way out in mainevnt.cpp, the engines' runs and their results in
// mwrun.cpp. A step object lives for one event and works on the window's own data.
#pragma once

#include "shell/mainwin.h"
#include "shell/runend.h"
#include "widgets/bcontrol.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>

// A dialog's continuation that only closes it.
const EVENT_TYPE ONLY_CLOSE = -7;
// What a command that needs a project says without one.
extern const char *const MUST_OPEN;

class PROJECT_ASIDE;

class MAIN_EVENTS
{
public:
	explicit MAIN_EVENTS(MAIN_WINDOW &window_) : w(window_) {}

	EVENT_TYPE Raw_Message(const UI_EVENT &event);
	EVENT_TYPE First_Event(const UI_EVENT &event);
	void Open_Item();
	void Open_Chosen();
	// Another project opened in place of the open one (File > Open, a recent project, and
	// again once a Save As its way out asked for has written the open one): the open
	// project's questions first, then OPTION_OPEN for `chosen`.
	void Open_Other(std::string chosen);
	void Option_Open();
	int Project_Readable(std::string &problem);
	int Interrupted_Save_Finished(std::string &told);
	// No project is open: the one asked for could not be, and the user is told why.
	void Not_Opened(const std::string &message);
	void Open_Project();
	// Reads the project the project path names into the window in place of the project
	// `aside` holds: 1 when it is whole in memory, the one set aside gone and the one read
	// holding `lock` (read-only when asked); 0 when memory ran out, the one set aside back as
	// it was and nothing of the other left (nobody told yet).
	int Read_In_Place(PROJECT_ASIDE &aside, PROJECT_LOCK &lock, int read_only);
	// Runs `make` as a memory job: 1 when it answered 1 and no memory was refused to it, not
	// even memory it went on without.
	int Made_Whole(const std::function<int()> &make);
	void Recent_Project(EVENT_TYPE item);
	// A save of the project: 1 when every file of the save is on disk, 0 otherwise, after
	// the user was told the file and the reason and every module's work is left marked
	// unsaved. A save asked for by the save question posts its follow-up only when it is 1,
	// and asks the question again when it is 0.
	int Save(const UI_EVENT &event);
	int Save_Once();
	void Save_As_Item(EVENT_TYPE follow_up);
	void Save_As_Chosen();
	void Tell_Saved_As(const std::string &old_path, const std::string &new_path);
	void Keeping_Recent_Files(
		const std::function<void()> &work, const std::function<void(const RECENT_FILES *)> &dropped);
	void Save_As_Without_Memory(const std::string &old_path, const std::string &chosen, int written, const int *modified);
	void Clean_Up();
	void New_Step(EVENT_TYPE step);
	void Print_Step(EVENT_TYPE step);
	void Run_Engines();
	// The run's end, as its report tells it (`tell`: on the screen too).
	void Engine_Run_Report(int tell = 1);
	// Asks whether to exit while the engines run (asked again with the run's outcome when
	// the run ends meanwhile): STAY, EXIT_LEAVING_RUN or EXIT_STOPPING_RUN.
	enum { STAY, EXIT_LEAVING_RUN, EXIT_STOPPING_RUN };
	int Exit_During_Run();
	// The run going is stopped: its controller and engines end, and it ends as a failed run
	// whose log says it was stopped (`tell`: the user is told so).
	void Stop_Engine_Run(int tell);
	// Run chosen while a run is going (this copy's, or one of the open project left going by
	// an earlier copy or another program): it says so, and shows the run or stops it.
	void Run_Going_Asked();
	// Whether a run of the open project that this copy did not start is going.
	int Left_Run_Going();
	// The boxes about the run going (the question Run asks, what its Show said, Output's
	// word that the engines are running) close when it ends; answers 1 when one was open.
	int Close_Run_Boxes();
	// A run left going that a box is about has ended: the boxes close, and the run's outcome
	// is told in their place.
	void Left_Run_Ended();
	// Watches the end of the run of the engine-run ini `ini` (its process group `group`),
	// which a box of the open project `project` is about.
	void Watch_Left_Run(pid_t group, const std::string &project, const std::string &ini);
	// A box that says the text; about the run `while_going`, it closes when the run ends.
	void Run_Box(const std::string &text, int while_going);
	// A box that says what the run going of the engine-run ini `ini` (its process group
	// `group`) keeps from happening: it closes when that run ends, whoever started it.
	void Run_Going_Box(const std::string &text, pid_t group, const std::string &ini);
	// Stops it, as Stop_Engine_Run does this copy's, and tells the user.
	void Stop_Left_Run();
	// The program ends when every question on the way was answered to go on: whether to
	// leave the engines' run, then the work that is not on disk.
	void Exit_Asked();
	EVENT_TYPE Key(const UI_EVENT &event);
	void Input_Item();
	void Output_Item();
	// What Output says first of the last run, as its log ends, and whether it goes on to the
	// results (asked when the program ended during the run and its engines finished).
	int Last_Run_Shown(const RUN_LOG_END &last);
	void Run_Item();
	void Open_Window_Of(int kind, EVENT_TYPE continuation = ONLY_CLOSE) { Open_Window(kind, continuation); }
	int Ready_To_Leave_For(const std::string &target, PROJECT_LOCK &lock, int asked = 0, EVENT_TYPE way_out = 0);
	void Pass_To(MODULE *module, const UI_EVENT &event)
	{
		if (module)
			module->Event(event);
	}

	// `folder`: where it opens, in place of the folder of the last file confirmed.
	void Show_File_Dialog(FILE_SELECTION_DIALOG *dialog, const char *title, const char *pattern, EVENT_TYPE ok,
		EVENT_TYPE cancel, const std::string &folder = std::string())
	{
		if (!dialog || !w.windowManager)
			return;
		dialog->Set_Title(title);
		if (folder.empty())
			dialog->Restore_Directory();
		else
			dialog->Open_In(folder);
		dialog->Clear_Types();
		dialog->Add_Type(pattern);
		dialog->Select_Type(pattern);
		dialog->replyEvent = ok;
		dialog->Set_Cancel_Event(cancel);
		w.windowManager->Add(dialog);
	}

private:
	MAIN_WINDOW &w;

	int Has_Project() const { return !w.project_path.empty(); }
	void Warn(const char *message)
	{
		if (w.windowManager)
			w.windowManager->Add(new WARNING_WINDOW(5, 5, message));
	}
	// Warns and keeps the words in the trace log.
	void Tell(const std::string &message);
	// A window of another subsystem, made by the maker it installed: 0 when there is none.
	int Open_Window(int kind, EVENT_TYPE continuation);
	// Opens a window of another subsystem; without it, its continuation follows at once.
	void Open_Or_Go_On(int kind, EVENT_TYPE continuation)
	{
		if (!Open_Window(kind, continuation))
			w.Post(continuation);
	}
	// A window of "&New": it takes the new project's units, not the open project's.
	void Open_For_New(int kind, EVENT_TYPE continuation)
	{
		w.asking_new_units = 1;
		Open_Or_Go_On(kind, continuation);
		w.asking_new_units = 0;
	}
	void Set_Title(const std::string &text)
	{
		if (w.title)
			w.title->DataSet(text.c_str());
	}
	std::string Status_Text() const
	{
		return w.status_bar ? w.status_bar->Hint_Field()->DataGet() : std::string();
	}
	void Show_Status(const std::string &text)
	{
		if (w.status_bar)
			w.status_bar->Hint_Field()->DataSet(text.c_str());
	}
	void Redisplay() { w.UIW_WINDOW::Event(UI_EVENT(S_REDISPLAY)); }
	// A project that was not opened after all: the paths name the open project again (or
	// none when none is open).
	void Not_Opened();
	void Show_Model();
	std::unique_ptr<MODEL_DOMAIN> Make_New_Domain();
	int New_Size_Fits() const;
};
