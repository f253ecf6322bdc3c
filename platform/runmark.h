// The mark of a project's engine run: `<project>.running` beside its engine-run ini, made as
// the run starts, says which process group runs it (the controller's, a group of its own),
// on which host, and when the group's first process started. While a process of that group
// lives, the project's run is going, whichever copy of a program started it and whether or
// not that copy is still there: no second run of the project starts. A mark whose group has
// ended, whose group number now belongs to a process started later, or that names another
// host (whose processes cannot be asked) is not trusted: it is stale, and the next run
// replaces it.
//
// The mark is written whole under a name of its own and put in place by a link, which fails
// when another run put its mark there first; it is read without following a link.
#pragma once

#include <string>
#include <sys/types.h>

// `<project>.running` of an engine-run ini.
std::string Gv_Run_Mark_Path(const std::string &ini);

// The process group of the run of `ini` that is going, 0 when none is.
pid_t Gv_Run_Going(const std::string &ini);

// Marks a run of `ini` as going by the process group `group` (its first process `group`,
// which is alive now). A stale mark is replaced; a mark of our own (`replacing`, the group
// we marked before) is replaced too. Answers 1 when marked; 0 when another run is going
// (its group in `other`) or the mark cannot be written (errno says why).
int Gv_Mark_Run(const std::string &ini, pid_t group, pid_t replacing = 0, pid_t *other = nullptr);

// Removes the mark of `ini` when it names `group` (our run, now over).
void Gv_Unmark_Run(const std::string &ini, pid_t group);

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
