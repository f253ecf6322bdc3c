// The engine-run controller: runs the engines an engine-run ini lists, in the ini's folder,
// and writes what it did into `<project>.runlog` beside it.
//
// With a run batch "run.bat" in that folder it runs the batch (engines/runbat.h), whose
// engine lines must pair one to one, in order, with the engines of the ini: the engines of
// [Run] under their keys engine1, engine2 ..., in the order the keys stand in the file (as
// the translation writes them), each followed by the engines its own section lists the same
// way. Without one it runs those engines with the builds engine.dat of the
// program folder names for them.
//
// An engine is found as every program finds it (platform/engfind.h): in the program folder,
// then in the folder GV_ENGINE_DIR names, then in the build's engine-bin beside the program
// folder, then in the folders of PATH (only full paths: never the project folder); one not
// found is named with every place searched. It runs with no
// argument but its own path, its output going to the log, and reads on its standard input
// the file that key "stdin" of the ini's "<engine> Initialize" section names (nothing
// otherwise). No shell takes part.
//
// Everything is checked before anything runs. Each engine's run is judged by what it left
// (engines/engout.h), once nothing it started runs on, not only by its exit status: an
// engine that failed ends the run with "RUN FAILED: <engine>: <the engine's own line>", and
// what it made in the folder is removed first, but its listing (each said in the log; a file
// of the user's or an earlier run's is never removed, and named where the engine wrote over
// it). The warnings of an engine that did its
// work are logged as "RUN WARNING: <engine>: <line>" and the run goes on. What the
// translation said of an engine's input (keys note1, note2 ... of the engine's section of
// the ini: a source left out) is logged the same way, as "RUN WARNING: <the ini's engine
// name>: <note>", once that engine has done its work. The log ends with "RUN COMPLETE" or
// "RUN FAILED: <reason>", and the first failure ends the run.
//
// What the controller doubts in its input is a RUN WARNING too, said before anything runs:
// every line of the ini it passed over; a section or a key that stands twice (the first
// counts, for sections and keys alike, and the warning names it). An engine key that
// would not count runs nothing (RUN_REFUSED), named: a key that looks like an engine key
// but is none (engineX, engine0, engine01, one of ten digits or more), an engine key that
// stands twice in its section, and one in a section that stands twice. The engine it names
// would not run, and a run without it is no complete run of the settings.
// An ini cut short or damaged runs nothing (RUN_REFUSED): one that ends inside a line, an
// engine listed without its section or without input= there, an input that is neither the
// one a translation writes for the engine nor a file of the folder. Cut short, it may list
// fewer engines than were translated.
// A run with warnings ends "RUN COMPLETE" like any other complete run, the line its callers
// read; they tell the user "Engine run complete, with warnings" and each warning.
// An input, a batch or a file of a batch line that is a named pipe, a folder or a device
// is named for what it is.
//
// No engine is left to wait on a file: every file an engine's name file or its answers name
// is checked as the engine would open it (engines/engfiles.h). Before anything runs, what
// stands under each name (a named pipe, a folder, a device), each line the engine could not
// read (a unit number that is no number or out of the engine's range; a line longer than
// the engine reads), a file to read that is missing and that no step before the engine
// makes (an earlier engine's output, a file the batch renames to it), and a file to write
// that the engine cannot make refuse the run: "RUN FAILED: <file> line <n> \"<line>\":
// <why>", or for a missing standard input "RUN FAILED: <input>, the input of <engine>, is
// not in the project folder". A file the run needs that is empty is refused alike: a file
// an engine reads, its standard input, a name file or a batch file; and so is MODFLOW-96's
// batch file modflow.bf when it is missing and no standard input answers MODFLOW-96's
// question for its name file. Just before an engine starts, its files are checked whole
// again, as the engines before it left them; else "RUN FAILED: <engine>: <file> line <n>
// \"<line>\": <why>", and the engine does not start.
#pragma once

#include "core/engdat.h"
#include "engines/runbat.h"

#include <csignal>
#include <set>
#include <string>
#include <sys/types.h>
#include <vector>

class INI_FILE;

class RUN_CONTROLLER
{
public:
	enum
	{
		RUN_COMPLETE = 0,
		RUN_FAILED = 1,  // an engine or a step failed, an engine or the engine list is missing
		RUN_REFUSED = 2, // the ini or the batch is not one the controller runs; nothing ran
		// every engine ran to its end, but MODFLOW failed to converge in a time step: its heads
		// are not a solution. The log ends "RUN DID NOT CONVERGE: <engine>: time step <k> of
		// stress period <p>" (as it does, with RUN_FAILED, when MODFLOW stopped at that step).
		RUN_NOT_CONVERGED = 3
	};

	// `program_folder` holds the controller and engine.dat.
	explicit RUN_CONTROLLER(const std::string &program_folder);

	// Runs what the engine-run ini asks; answers one of the codes above.
	int Run(const std::string &ini_path);

	// Ends the run that Run left by an exception (memory refused, ...): no later step
	// runs, the engine that ran has ended, and the log ends "RUN FAILED: the engine-run
	// controller failed: <what>". Answers RUN_FAILED.
	int Failed_Within(const std::string &what);

	// The log's last line once Run has answered.
	const std::string &Last_Line() const { return last_line; }
	// The RUN WARNING lines of the log.
	int Warnings() const { return warnings; }
	// 1 when the last line is in no run log: the log could not be written at all, or the run
	// was refused for a run going (Marking), whose log stays as it is.
	int Unlogged() const { return unlogged; }

	// The controller marks its run beside the ini as the run of its own process group, which
	// it leads (platform/runwatch.h), before its log is touched, and removes the mark as it
	// ends; the mark its `starter` made for it (the program that started it, which marked the
	// run first) is taken as its own. A run of the ini going, or of another project of the
	// ini's folder (whose engines read the same files), refuses this one (RUN_REFUSED, nothing
	// run, no log written): "RUN FAILED: " and Gv_Run_Going_Text, naming that run.
	void Marking(pid_t starter_)
	{
		marking = 1;
		starter = starter_;
	}
	~RUN_CONTROLLER();

	// Asked by the controller's signal handler (it only sets a flag): the engine running ends
	// with the signal its process group received, no later step runs, and the log ends
	// "RUN FAILED: [<engine>: ]" GV_RUN_STOPPED.
	static void Stop_Asked() { stop_asked = 1; }

	// The controller's process adopts what its engines leave running (Gv_Adopt_Orphans):
	// once an engine has ended, every other child of the process is ended before the run
	// goes on, but `spare` (its guard, 0 for none).
	void Adopting(pid_t spare)
	{
		adopting = 1;
		guard = spare;
	}

private:
	// One thing to do, in order.
	struct STEP
	{
		BATCH_LINE line;   // what to do; an engine step of the engine list has kind ENGINE
		std::string engine; // ENGINE: the ini's engine name
		std::string path;   // ENGINE: the program found
		std::string input;  // ENGINE: the file read on standard input, "" for none
		std::string engine_input; // ENGINE: the input file its section of the ini names
		std::vector<std::string> notes; // ENGINE: the translation's notes on its input
		size_t line_limit = 0; // ENGINE: the characters of a line it reads (engines/engfiles.h)
		int batch_needed = 0;  // ENGINE: MODFLOW-96 with no standard input runs from its batch file alone
	};

	int Plan(const std::string &ini_path, std::vector<STEP> &steps);
	int Engine_Order(INI_FILE &ini, std::vector<std::string> &order);
	// Why the engine could not use the files its name or response files name, "" when it
	// can; with `present_only`, only what stands under their names now. With `made`, before
	// the run: the files the steps before it make are checked for what stands under their
	// names alone, the others whole, and the engine's own outputs are added to `made`.
	std::string Engine_Files(const STEP &step, int present_only, std::set<std::string> *made = nullptr);
	// Why the file the engine reads on its standard input cannot give it its answers: it is
	// not in the folder, or it is empty ("" when it can, or when something that is no file
	// stands there, which Engine_Files names).
	std::string Input_Missing(const STEP &step) const;
	int Perform(const STEP &step);
	int Delete(const BATCH_LINE &line);
	int Rename(const BATCH_LINE &line);
	int Run_Engine(const STEP &step);

	// What the log received from `start` on: the output of the engine that ran.
	std::string Output_Since(off_t start);
	// Answers 1 when the line was written whole.
	int Log(const std::string &text);
	// Ends the run with `code`, the reason as the log's last line.
	int Fail(int code, const std::string &reason);

	std::string program_folder;
	std::string folder; // of the ini, ending with '/'
	int log = -1;
	std::string last_line;
	int warnings = 0;
	int unlogged = 0;
	int marking = 0;
	pid_t starter = 0;
	std::string marked_ini; // the ini whose run the controller marked
	pid_t marked_group = 0;
	std::string not_converged; // "<engine>: time step <k> of stress period <p>", the first
	int adopting = 0;
	pid_t guard = 0;
	static inline volatile std::sig_atomic_t stop_asked = 0;
};
