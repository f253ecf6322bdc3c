// Watching an engine run from the program that started it. The engine-run controller is
// started detached with the write end of a pipe as its second argument; when the run is
// over it writes "1057 <exit code>\n" on it and closes it. Exit codes: 0 the run is
// complete, 1 it failed, 2 it was refused before anything ran, 3 it ran to its end but
// MODFLOW did not converge. Its log `<project>.runlog` beside the engine-run ini ends with
// "RUN COMPLETE", "RUN FAILED: <reason>" or "RUN DID NOT CONVERGE: <engine>: time step <k>
// of stress period <p>" (with "; it stopped there" when MODFLOW stopped at that step: the
// run failed); the warnings of engines that did their work are its lines
// "RUN WARNING: <engine>: <line>".
#pragma once

#include <string>
#include <vector>
#include <sys/types.h>

class ENGINE_RUN_WATCH
{
public:
	enum
	{
		RUN_PENDING = -1, // no report yet
		RUN_LOST = -2,    // the controller ended without a report
		RUN_NOT_CONVERGED = 3 // the controller's code of a run whose MODFLOW did not converge
	};

	ENGINE_RUN_WATCH() {}
	~ENGINE_RUN_WATCH(); // stops watching; the controller runs on
	ENGINE_RUN_WATCH(const ENGINE_RUN_WATCH &) = delete;
	ENGINE_RUN_WATCH &operator=(const ENGINE_RUN_WATCH &) = delete;

	// Starts `controller` on the engine-run ini `ini` in `folder` (see Gv_Start_Detached)
	// with a report pipe, and marks the run (its mark, below) until no process of it is
	// left. Answers 1 when it runs; 0 with the reason in `error` (Gv_Run_Going_Text when
	// another run of the ini is going).
	int Start(const std::string &controller, const std::string &ini, const std::string &folder,
		std::string *error = nullptr);

	// The end of the pipe to watch for input (it never blocks), -1 when not started. When the
	// pipe fails while the controller runs on, a descriptor of the controller that becomes
	// readable as it ends takes its place.
	int Descriptor() const { return descriptor; }
	pid_t Process() const { return process; }

	// Takes what the controller has written so far: RUN_PENDING until the report is whole,
	// then its exit code. A pipe that fails (ends, cannot be read, or brings other text)
	// while the controller runs leaves the run followed to the controller's end, whose exit
	// code is the report's. RUN_LOST when neither tells: then what is left of the run's
	// process group is killed, and its log ends "RUN FAILED: the engine-run controller ended
	// without reporting (<why>)". Once decided, the answer stays and the pipe is closed.
	int Poll();

	// Stops the run: the controller and every engine it started (its process group, its own
	// since it was started in a session of its own) are asked to end, and whatever is left
	// of them after `grace_ms` milliseconds is killed. The controller ends its log with a
	// failure that says the run was stopped (GV_RUN_STOPPED); when it was killed first, that
	// line is added to the log of the engine-run ini `ini` here. Answers the run's exit code
	// as Poll does (decided from then on); RUN_PENDING when no run was going.
	int Stop(const std::string &ini, int grace_ms = 5000);

	// What the user is told of an ended run: "Engine run complete" for exit code 0,
	// "Engine run did not converge: <engine>, time step <k> of stress period <p>" for a run
	// whose log ends so, else the last line of the run's log, or a line of our own when
	// there is none.
	static std::string Outcome(int exit_code, const std::string &ini);

private:
	// Waits (briefly) for the ended controller, so that no zombie stays behind. Answers 1
	// with its wait status in `status` when it was collected here.
	int Reap(int *status = nullptr);
	// Whether a process of the run's group is left (the controller once reaped).
	int Group_Left() const;
	// The run's mark goes once no process of it is left.
	void Unmark();
	// Followed to its end without its pipe: the controller's exit code is its report's.
	int Follow_Process();
	// The pipe failed (`why`). A controller `followed` to its end (wait status `status`
	// when it `ended`) reports by its exit code; else the run is lost and what is left of it
	// ends.
	int Lost(std::string why, int ended, int status, int followed);
	int descriptor = -1;
	int following = 0; // the descriptor is the controller's process descriptor
	std::string lost_why;
	std::string run_ini;
	int stopping = 0;
	pid_t process = 0;
	int result = RUN_PENDING;
	std::string received;
};

// Why a stopped run failed: the end of its log's "RUN FAILED: " line.
extern const char *const GV_RUN_STOPPED;

// What a run going keeps from happening (Gv_Run_Going_Text).
enum GV_RUN_KEEPS
{
	GV_KEEPS_NEW_RUN,     // a new run of the folder starting
	GV_KEEPS_ENGINE_FILES // the engines' files of the folder being written
};
// Why a run of `ini` cannot start, or the engines' files of its folder cannot be written
// (`keeps`): the run of `its_ini` (Gv_Folder_Run_Going) is going, by the process group
// `group`. "a run of <ini> is going (process group <group>): a new run can start once it has
// ended" ("its engines read the engines' files, which stay as they are until it has ended");
// for another project's run, "a run of another project in the folder, <its ini>, is going
// (process group <group>): the engines' files are the same for both, and a new run can start
// once it has ended" ("and stay as they are until it has ended").
std::string Gv_Run_Going_Text(const std::string &ini, pid_t group, const std::string &its_ini,
	GV_RUN_KEEPS keeps = GV_KEEPS_NEW_RUN);

// The start of the last line of the log of a run that did not converge.
extern const char *const GV_NOT_CONVERGED_TAG;
// "Engine run did not converge: <engine>, <where>" of the words after that start.
std::string Gv_Not_Converged_Text(const std::string &detail);

// `<project>.runlog` of an engine-run ini: its path with the extension replaced.
std::string Gv_Run_Log_Path(const std::string &ini);

// A run's log opened where it stands, for reading (or, with `append`, for adding to its end,
// made when missing): never through a symbolic link, nor waiting on a pipe in its place.
// Null (errno EINVAL for what is no plain file) when it cannot be so opened.
FILE *Gv_Open_Run_Log(const std::string &path, int append = 0);

// The warnings of an engine run's log ("<engine>: <line>", in the order logged).
std::vector<std::string> Gv_Run_Warnings(const std::string &ini);

// The last line of a run's log (opened as above) that is not empty, without its line end;
// "" when the log cannot be read or has none.
std::string Gv_Last_Line(const std::string &path);
// Its last `count` lines (fewer when it has fewer), up to that line, in order.
std::vector<std::string> Gv_Last_Lines(const std::string &path, int count);

// The mark of a project's engine run: `<project>.running` beside its engine-run ini, made as
// the run starts, says which process group runs it (the controller's, a group of its own),
// on which host, and when the group's first process started (judged as a lock's holder is,
// core/holder.h). While a process of that group lives, the project's run is going, whichever copy of a program started it and whether or
// not that copy is still there: no second run of the project starts. A mark whose group has
// ended, whose group number now belongs to a process started later, or that names another
// host (whose processes cannot be asked) is not trusted: it is stale, and the next run
// replaces it.
//
// The mark is written whole under a name of its own and put in place by a link, which fails
// when another run put its mark there first; it is read without following a link.
// `<project>.running` of an engine-run ini.
std::string Gv_Run_Mark_Path(const std::string &ini);

// The process group of the run of `ini` that is going, 0 when none is.
pid_t Gv_Run_Going(const std::string &ini);
// The process group of a run going in the folder of `ini`, which keeps a run of `ini` from
// starting: the run of `ini`, else one of another project there (whose engines write the
// same files); 0 when none is. `its_ini` gets the engine-run ini of that run.
pid_t Gv_Folder_Run_Going(const std::string &ini, std::string *its_ini = nullptr);
// What the user is told in place of a box about the run of `ini` once it has ended, when the
// report of its end went to another program: "The run of the engines has ended: " and the
// outcome its log's end says (ENGINE_RUN_WATCH::Outcome).
std::string Gv_Run_Ended_Text(const std::string &ini);

// Marks a run of `ini` as going by the process group `group` (its first process `group`,
// which is alive now). A stale mark is replaced; a mark of our own (`replacing`, the process
// that marked the run before and lives: the program that started the run's controller) is
// replaced too, and one of `group` itself stands as it is. Every other mark is judged with
// the runs of the folder (Gv_Folder_Run_Going). Answers 1 when marked; 0 when another run is
// going (its group in `other`, its engine-run ini in `other_ini`) or the mark cannot be
// written (errno says why).
int Gv_Mark_Run(const std::string &ini, pid_t group, pid_t replacing = 0, pid_t *other = nullptr,
	std::string *other_ini = nullptr);

// Removes the mark of `ini` when it names `group` (our run, now over).
void Gv_Unmark_Run(const std::string &ini, pid_t group);

// Removes the mark of `ini` when it names a run of this host that has ended (a run left
// going when the program that started it ended, and over since): 1 when it did. A project's
// open asks it, so that no mark outlives its run for long.
int Gv_Remove_Ended_Run_Mark(const std::string &ini);

// Whether a process of the process group `group` has not ended (one ended and not yet
// collected by its parent has).
int Gv_Group_Alive(pid_t group);

// Ends every process of the process group `group`: asked first, killed after `grace_ms`
// milliseconds; waits (a bounded while) until none is left. Answers 1 when none is left.
int Gv_End_Run_Group(pid_t group, int grace_ms);

// Stops the run of `ini` that is going, whoever started it (Gv_End_Run_Group), and ends its
// log with a failure saying so (GV_RUN_STOPPED) when its controller could not; its mark goes.
// Answers 1 when no process of it is left.
int Gv_Stop_Going_Run(const std::string &ini, int grace_ms = 5000);

// Ends the log of the run of `ini` with "RUN FAILED: <reason>" unless it already ends with
// the line of a run's end.
void Gv_End_Run_Log(const std::string &ini, const std::string &reason);
