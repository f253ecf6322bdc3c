// What an engine run left, as the main window tells the user when the run reports its end
// and when "&Output" is chosen later: the end of its log `<project>.runlog`, whether a
// failed run leaves the flow results standing (only an engine that runs after MODFLOW
// failed), whether MODFLOW took every active cell out of the flow, and the checks other
// subsystems install on what a complete run wrote (the particles that did not move).
#pragma once

#include <string>
#include <vector>

class MODEL_DOMAIN;
class UIW_WINDOW;

// The first words of what Output says after the program ended during a run.
extern const char *const RUN_NOT_FOLLOWED;

// How the log of a run ends.
struct RUN_LOG_END
{
	enum STATE
	{
		NONE,       // there is no log: no run was started
		UNFINISHED, // the log has no end line: the run goes on, or was stopped
		COMPLETE,   // "RUN COMPLETE"
		FAILED,     // "RUN FAILED: <reason>"
		NOT_CONVERGED // "RUN DID NOT CONVERGE: <engine>: <where>"
	};
	STATE state = NONE;
	// FAILED: the words after "RUN FAILED: "; NOT_CONVERGED: what the user is told
	// (Gv_Not_Converged_Text); UNFINISHED: the last line
	std::string reason;
	std::string engine; // FAILED: the program whose run failed, "" when the reason names none
};
RUN_LOG_END Read_Run_Log_End(const std::string &ini);

// The engine kind (ENGINE_TABLE) of the program that failed, by the engine list of the
// program folder; -1 when the list does not name it (or names it as MODFLOW too).
int Failed_Engine_Kind(const RUN_LOG_END &end, const std::string &program_folder);
// Whether a failed run leaves the flow results as they were: the engine that failed is one
// that runs after MODFLOW (particle tracking, zone budget, transport), so MODFLOW either
// ran to its end in this run or did not run in it.
int Flow_Results_Kept(const RUN_LOG_END &end, const std::string &program_folder);
// "The transport run failed: <reason>. The flow results are shown." (by the engine's kind).
std::string Kept_Results_Text(const RUN_LOG_END &end, const std::string &program_folder);
// The text as a sentence's end: with one full stop.
std::string Full_Stop(const std::string &text);
// Why a failed run left a result missing: "the particle tracking run failed: <reason>" (the
// zone budget or transport run, by the failed engine's kind), else "the last run failed:
// <reason>".
std::string Failed_Run_Words(const RUN_LOG_END &end, const std::string &program_folder);
// Why the results an engine of the kind (ENGINE_TABLE) left in the project's folder are not
// the last run's: the run failed before such an engine did its work in it (the words of
// Failed_Run_Words); "" when they are, or may be: the run did not fail, or such an engine
// ended in it before another failed.
std::string Results_Not_Of_Last_Run(const std::string &ini, int kind, const std::string &program_folder);
// Whether the last run of the engine-run ini put the file `name` in place: its log says it
// renamed an engine's output to it ("renamed <output> to <name>", the name in any case).
// A result file the run did not put there is an earlier run's.
int Run_Renamed_To(const std::string &ini, const std::string &name);

// The model's active cells.
int Active_Cells(MODEL_DOMAIN *domain);
// Whether the lost-cell warnings of a run (core/lostcell.h) account for every one of
// `active` cells; `text` then says so.
int All_Cells_Lost(const std::vector<std::string> &warnings, int active, std::string &text);

// A check of what a complete run of the project left, installed by a subsystem at start:
// the warnings it finds ("" none).
typedef std::vector<std::string> (*RUN_END_CHECK)(UIW_WINDOW *main_window, const std::string &project_path);
void Add_Run_End_Check(RUN_END_CHECK check);
void Remove_Run_End_Check(RUN_END_CHECK check);
std::vector<std::string> Run_End_Warnings(UIW_WINDOW *main_window, const std::string &project_path);
