// The main window's steps for the engines: starting a run, its report, stopping it, and
// the run's results (Output); one run at a time, owned by the program that started it.
#include "core/tracelog.h"
#include "core/utf8.h"
#include "platform/runwatch.h"
#include "shell/mainevnt.h"
#include "shell/mainwin.h"
#include "shell/mwsteps.h"
#include "shell/runend.h"
#include "widgets/events.h"
#include "widgets/mwevents.h"
#include "kit/ui_msg.h"
#include "platform/spawn.h"

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char *const MUST_RUN = "Must run modflow first";
const char *const NOT_A_SOLUTION = ": its heads are not a solution";
const char *const ENGINES_RUNNING = "The engines are still running: the results can be shown when the run is complete";
const char *const ENGINES_STILL_RUNNING =
	"The engines are still running. Stop the run and exit? Yes stops it (its log says so); No exits and leaves it "
	"running (its results are shown once it has ended and Output is chosen); Cancel stays.";

// The lines of the run's log shown.
const int LOG_LINES_SHOWN = 12;

// The boxes about a run going are marked so: they close when it ends.
const char *const RUN_BOX = "RUN BOX";

void Trace(const std::string &message, int line)
{
	Trace_Log(message.c_str(), "mwrun", line);
}

} // namespace

void MAIN_EVENTS::Run_Engines()
{
	Trace("<<GVEVENT>> Run numeric engines", __LINE__);
	// One run at a time: the one going is shown or stopped first.
	if (w.engine_run.Descriptor() >= 0 || Left_Run_Going())
	{
		Run_Going_Asked();
		return;
	}
	if (w.Refuse_Read_Only("translating or running it"))
		return;
	// The run goes by the project file as it is written now; one another program changed is
	// asked about first, and the run waits for the answer.
	if (!w.Write_GVF_Checked())
		return;
	Show_Status("Running numeric engines, please wait...");
	std::string error;
	w.engine_run_watch.Stop();
	if (!Start_Engine_Run(program_folder, w.project_path, w.engine_run, &error))
	{
		std::string message = "Unable to start the engine-run controller: " + error;
		Trace(message, __LINE__);
		// No engine runs: the status bar no longer says they do.
		Show_Status(message);
		// A run of another project in the folder keeps this one from starting: the box that
		// says so closes when that run ends.
		std::string going_ini;
		if (pid_t going = Gv_Folder_Run_Going(Engine_Run_Ini(Full_Project_Path(w.project_path)), &going_ini))
			Run_Going_Box(message, going, going_ini);
		else
			Warn(message.c_str());
		return;
	}
	w.engine_run_project = Full_Project_Path(w.project_path);
	w.run_left = 0;
	// The controller's report arrives through the event loop; the windows stay usable.
	UI_EVENT report(ENGINE_RUN_REPORT);
	report.Set_Target(&w);
	w.engine_run_watch.Start(w.engine_run.Descriptor(), w.eventManager, report);
}

void MAIN_EVENTS::Engine_Run_Report(int tell)
{
	int code = w.engine_run.Poll();
	if (code == ENGINE_RUN_WATCH::RUN_PENDING)
	{
		UI_EVENT report(ENGINE_RUN_REPORT);
		report.Set_Target(&w);
		w.engine_run_watch.Start(w.engine_run.Descriptor(), w.eventManager, report);
		return;
	}
	std::string ini = Engine_Run_Ini(w.engine_run_project);
	std::string outcome = ENGINE_RUN_WATCH::Outcome(code, ini);
	Trace("<<GVEVENT>> " + outcome, __LINE__);
	int same_project = w.engine_run_project == Full_Project_Path(w.project_path);
	// Followed to its end after all: a project file written meanwhile said otherwise. The
	// report arrives whatever window is open: no question can be asked about a project
	// file changed on disk, which is left as it is (the next exit, open or run asks).
	if (same_project)
		w.run_left = 0;
	const char *const RUN_OUTCOME = "the run's outcome";
	if (w.exit_question)
	{
		// The question whether to exit during the run is asked again, with its outcome.
		w.run_ended_while_asked = 1;
		w.exit_question->Event(UI_EVENT(DLG_CANCEL));
	}
	// What was said of the run going is no longer so: its outcome is said below.
	Close_Run_Boxes();
	if (code != 0 && code != ENGINE_RUN_WATCH::RUN_NOT_CONVERGED)
	{
		// What the engines left is not the result of this run (the controller removed what the
		// failed engine made): Output waits for one that is, unless only an engine after
		// MODFLOW failed.
		if (same_project && !Flow_Results_Kept(Read_Run_Log_End(ini), program_folder))
			w.model_run = 0;
		if (same_project)
			w.Write_GVF_Unasked(RUN_OUTCOME);
		Show_Status(outcome);
		if (tell)
			Warn(outcome.c_str());
		return;
	}
	if (same_project)
		w.Write_GVF_Unasked(RUN_OUTCOME);
	if (!tell)
		return;
	std::vector<std::string> warnings = Gv_Run_Warnings(ini);
	std::string lost;
	int none_computed = same_project && All_Cells_Lost(warnings, Active_Cells(w.model_domain), lost);
	// With no head computed, what the checks of the results would say follows from that and
	// would name the wrong cause.
	if (same_project && !none_computed)
		for (const std::string &warning : Run_End_Warnings(&w, w.engine_run_project))
			warnings.push_back(warning);
	if (none_computed)
	{
		// Nothing was computed: the run is no success, whatever the engine's status.
		std::string said = "Engine run ended with a warning: " + lost;
		Trace("<<GVEVENT>> " + said, __LINE__);
		Show_Status(said.substr(0, said.find(" (")));
		Warn(said.c_str());
	}
	else if (code == ENGINE_RUN_WATCH::RUN_NOT_CONVERGED)
	{
		// The engines ran to their end, but the heads are no solution: never "complete".
		Show_Status(outcome);
		Warn((outcome + NOT_A_SOLUTION).c_str());
	}
	else
		Show_Status(warnings.empty() ? outcome : outcome + ", with warnings");
	for (const std::string &warning : warnings)
	{
		Trace("<<GVEVENT>> RUN WARNING: " + warning, __LINE__);
		Warn(warning.c_str());
	}
}

int MAIN_WINDOW::Project_Run_Going()
{
	return engine_run.Descriptor() >= 0 && !project_path.empty() && engine_run_project == Full_Project_Path(project_path);
}

int MAIN_EVENTS::Exit_During_Run()
{
	w.run_ended_while_asked = 0;
	EVENT_TYPE answer = 0;
	{
		ZAF_MESSAGE_WINDOW question("Exit", "EXCLAMATION", ZAF_MSG_YES | ZAF_MSG_NO | ZAF_MSG_CANCEL, ZAF_MSG_CANCEL,
			"%s", ENGINES_STILL_RUNNING);
		w.exit_question = &question;
		answer = question.Control();
		w.exit_question = nullptr;
	}
	if (w.run_ended_while_asked)
	{
		w.run_ended_while_asked = 0;
		std::string outcome = ENGINE_RUN_WATCH::Outcome(w.engine_run.Poll(), Engine_Run_Ini(w.engine_run_project));
		ZAF_MESSAGE_WINDOW again("Exit", "Q_MARK", ZAF_MSG_YES | ZAF_MSG_NO, ZAF_MSG_NO,
			"The engine run has ended: %s. Exit?", outcome.c_str());
		return again.Control() == DLG_YES ? EXIT_LEAVING_RUN : STAY;
	}
	// No: the run goes on without the program, and the project file says so (Write_GVF).
	return answer == DLG_YES ? EXIT_STOPPING_RUN : answer == DLG_NO ? EXIT_LEAVING_RUN : STAY;
}

void MAIN_EVENTS::Stop_Engine_Run(int tell)
{
	if (w.engine_run.Descriptor() < 0)
		return;
	Trace("<<GVEVENT>> Stop the engine run of " + w.engine_run_project, __LINE__);
	w.engine_run_watch.Stop();
	{
		WAIT_CURSOR waiting(w.eventManager);
		w.engine_run.Stop(Engine_Run_Ini(w.engine_run_project));
	}
	Engine_Run_Report(tell);
}

int MAIN_EVENTS::Left_Run_Going()
{
	return Has_Project() && Gv_Run_Going(Engine_Run_Ini(Full_Project_Path(w.project_path))) != 0;
}

void MAIN_EVENTS::Stop_Left_Run()
{
	const std::string project = Full_Project_Path(w.project_path);
	const std::string ini = Engine_Run_Ini(project);
	Trace("<<GVEVENT>> Stop the engine run left going of " + project, __LINE__);
	int ended = 0;
	{
		WAIT_CURSOR waiting(w.eventManager);
		ended = Gv_Stop_Going_Run(ini);
	}
	// As a stopped run of this copy's: what the engines left is not this model's result,
	// unless only an engine after MODFLOW was stopped.
	RUN_LOG_END last = Read_Run_Log_End(ini);
	Close_Run_Boxes();
	if (!Flow_Results_Kept(last, program_folder))
		w.model_run = 0;
	w.run_left = 0;
	w.Write_GVF_Unasked("the run's outcome");
	std::string outcome = ended ? ENGINE_RUN_WATCH::Outcome(1, ini)
								: "The run could not be stopped: a process of it is still there.";
	Show_Status(outcome);
	Warn(outcome.c_str());
}

void MAIN_EVENTS::Run_Going_Asked()
{
	// This copy's run, or one an earlier copy or another program left going.
	const int own = w.engine_run.Descriptor() >= 0;
	const std::string project = own ? w.engine_run_project : Full_Project_Path(w.project_path);
	const std::string ini = Engine_Run_Ini(project);
	QUESTION_WINDOW question("Run",
		"A run of the engines is in progress (" + Gv_Excerpt(project, 200) +
			"). Show it, or stop it? A new run can start once it has ended.",
		{{"&Show", 8, SHOW_RUN}, {"S&top", 8, STOP_RUN}, {"Cancel", 8, KEEP_RUN}});
	// Its end closes the question: this copy's run reports it, a left one is watched.
	if (!own && (w.left_run_process < 0 || w.left_run_project != project || w.left_run_ini != ini))
		Watch_Left_Run(Gv_Run_Going(ini), project, ini);
	w.run_question = &question;
	w.run_question_ended = 0;
	EVENT_TYPE answer = question.Ask();
	w.run_question = nullptr;
	if (w.run_question_ended)
	{
		// The run ended while it was asked: its end was told in the question's place.
		w.run_question_ended = 0;
		return;
	}
	switch (answer)
	{
	case SHOW_RUN:
	{
		// Its log so far: what the controller and the engines said last, under what the log's
		// end says of the run (its report may not have come yet).
		const RUN_LOG_END end = Read_Run_Log_End(ini);
		const int going = end.state == RUN_LOG_END::UNFINISHED || end.state == RUN_LOG_END::NONE;
		std::string shown = going ? "The engines are running. The end of the run's log " + Gv_Run_Log_Path(ini) + ":"
								  : "The run of the engines has ended. The end of its log " + Gv_Run_Log_Path(ini) + ":";
		for (const std::string &line : Gv_Last_Lines(Gv_Run_Log_Path(ini), LOG_LINES_SHOWN))
			shown += "\n" + Gv_Excerpt(line, 200);
		Run_Box(shown, going);
		return;
	}
	case STOP_RUN:
		if (own)
			Stop_Engine_Run(1);
		else if (Left_Run_Going())
			Stop_Left_Run();
		return;
	default:
		return;
	}
}

void MAIN_EVENTS::Run_Box(const std::string &text, int while_going)
{
	if (!w.windowManager)
		return;
	WARNING_WINDOW *box = new WARNING_WINDOW(5, 5, text.c_str());
	if (while_going)
		box->StringID(RUN_BOX);
	w.windowManager->Add(box);
}

void MAIN_EVENTS::Run_Going_Box(const std::string &text, pid_t group, const std::string &ini)
{
	// This copy's run reports its end; another's is watched.
	const int own = w.engine_run.Descriptor() >= 0 && w.engine_run.Process() == group;
	if (!own)
		Watch_Left_Run(group, Full_Project_Path(w.project_path), ini);
	Run_Box(text, own || w.left_run_process >= 0);
}

int MAIN_WINDOW::Refuse_Run_Going(const char *refused)
{
	if (project_path.empty())
		return 0;
	const std::string ini = Engine_Run_Ini(Full_Project_Path(project_path));
	std::string going_ini;
	const pid_t going = Gv_Folder_Run_Going(ini, &going_ini);
	if (!going)
		return 0;
	const std::string message =
		std::string(refused) + ": " + Gv_Run_Going_Text(ini, going, going_ini, GV_KEEPS_ENGINE_FILES);
	Trace(message, __LINE__);
	MAIN_EVENTS(*this).Run_Going_Box(message, going, going_ini);
	return 1;
}

int MAIN_EVENTS::Close_Run_Boxes()
{
	int open = 0;
	if (w.run_question)
	{
		w.run_question_ended = 1;
		w.run_question->Event(UI_EVENT(KEEP_RUN));
		open = 1;
	}
	if (!w.windowManager)
		return open;
	std::vector<UIW_WINDOW *> boxes;
	for (UI_WINDOW_OBJECT *object = w.windowManager->First(); object; object = object->Next())
		if (std::strcmp(object->StringID(), RUN_BOX) == 0)
			boxes.push_back(static_cast<UIW_WINDOW *>(object));
	for (UIW_WINDOW *box : boxes)
		w.windowManager->Close(box);
	return open || !boxes.empty();
}

void MAIN_EVENTS::Watch_Left_Run(pid_t group, const std::string &project, const std::string &ini)
{
	w.left_run_watch.Stop();
	if (w.left_run_process >= 0)
		close(w.left_run_process);
	w.left_run_process = Gv_Process_Descriptor(group);
	w.left_run_project = project;
	w.left_run_ini = ini;
	UI_EVENT ended(LEFT_RUN_ENDED);
	ended.Set_Target(&w);
	if (w.left_run_process >= 0)
		w.left_run_watch.Start(w.left_run_process, w.eventManager, ended);
}

void MAIN_EVENTS::Left_Run_Ended()
{
	w.left_run_watch.Stop();
	if (w.left_run_process >= 0)
		close(w.left_run_process);
	w.left_run_process = -1;
	// Its boxes stand only while the project they were shown over is open.
	if (!Has_Project() || Full_Project_Path(w.project_path) != w.left_run_project || !Close_Run_Boxes())
		return;
	const std::string ended = Gv_Run_Ended_Text(w.left_run_ini);
	Trace("<<GVEVENT>> " + ended, __LINE__);
	Warn(ended.c_str());
}

void MAIN_EVENTS::Output_Item()
{
	if (!Has_Project())
	{
		Warn(MUST_OPEN);
		return;
	}
	// The result files are being written: what they hold now is not this run's.
	if (w.engine_run.Descriptor() >= 0)
	{
		Run_Box(ENGINES_RUNNING, 1);
		return;
	}
	RUN_LOG_END last = Read_Run_Log_End(Engine_Run_Ini(Full_Project_Path(w.project_path)));
	if (!w.model_run)
	{
		Warn(last.state == RUN_LOG_END::FAILED          ? ("The last run failed: " + last.reason).c_str()
			: last.state == RUN_LOG_END::NOT_CONVERGED ? last.reason.c_str()
			                                           : MUST_RUN);
		return;
	}
	if (!Last_Run_Shown(last))
		return;
	if (w.run_left)
	{
		// The results are this model's again; a project file changed on disk is asked about,
		// and Output waits for the answer.
		w.run_left = 0;
		if (!w.Write_GVF_Checked())
			return;
	}
	w.Post(SORT_LAYERS);
	w.Expect_Menu_Set(MENU_SET_RESULTS, MODE_RESULTS);
	w.Post_Mode(SWITCH_MODE, MODE_RESULTS);
	if (!w.slots[KIND_OUT])
		w.slots[KIND_OUT] = Make_Module(KIND_OUT, &w);
}

int MAIN_EVENTS::Last_Run_Shown(const RUN_LOG_END &last)
{
	std::string left = w.run_left ? std::string(RUN_NOT_FOLLOWED) : std::string();
	switch (last.state)
	{
	case RUN_LOG_END::COMPLETE:
		if (w.run_left)
		{
			ZAF_MESSAGE_WINDOW question("Output", "Q_MARK", ZAF_MSG_YES | ZAF_MSG_NO, ZAF_MSG_YES,
				"%s, but its engines finished. Show its results?", RUN_NOT_FOLLOWED);
			return question.Control() == DLG_YES;
		}
		return 1;
	case RUN_LOG_END::NOT_CONVERGED:
		Warn(((left.empty() ? "" : left + ". ") + last.reason + NOT_A_SOLUTION).c_str());
		return 1;
	case RUN_LOG_END::FAILED:
		if (Flow_Results_Kept(last, program_folder))
		{
			Warn(((left.empty() ? "" : left + ". ") + Kept_Results_Text(last, program_folder)).c_str());
			return 1;
		}
		// The run failed before the flow results were made: they are not this model's.
		Warn((left.empty() ? "The last run failed: " + last.reason : left + ", and it failed: " + last.reason)
				 .c_str());
		w.model_run = 0;
		w.run_left = 0;
		w.Write_GVF_Checked();
		return 0;
	case RUN_LOG_END::UNFINISHED:
	{
		// Its engines run on without the program, or were stopped: what they left is no result.
		std::string said = std::string(RUN_NOT_FOLLOWED) + ", and its engines have not finished";
		if (!last.reason.empty())
			said += " (its log ends: " + last.reason + ")";
		Warn(said.c_str());
		return 0;
	}
	default:
		return 1;
	}
}

void MAIN_EVENTS::Run_Item()
{
	if (!Has_Project())
	{
		Warn(MUST_OPEN);
		return;
	}
	if (w.engine_run.Descriptor() >= 0 || Left_Run_Going())
	{
		Run_Going_Asked();
		return;
	}
	// Translating and running write the project's engine files and results.
	if (w.Refuse_Read_Only("translating or running it"))
		return;
	w.Post(SORT_LAYERS);
	if (!w.Check_Model_Complete())
		return;
	w.Expect_Menu_Set(MENU_SET_FLOW_RUN, MODE_RUN);
	w.Post(RUN_MODE);
}
