// Starting another program and leaving it to run on its own: in a session of its own, at
// idle priority, in a working folder of its choice, with the arguments handed over one by
// one (never through a shell) and no descriptor of ours but the standard three and, when
// asked, one more that the program reports back on. And running one to its end the same
// way, with its input and output where we want them.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// Starts `program` (a path, a relative one from the current folder, wherever the program
// runs) with `arguments` after the program's own name, in `folder` (the current folder when
// empty), and does not wait for it. Answers 1 when it runs, with
// its process id in `process`; 0 when it could not be started (a missing program or
// folder), with the reason in `error`. A `kept_descriptor` of 0 or more stays open in the
// program under the same number, even when it is marked close-on-exec here.
int Gv_Start_Detached(const std::string &program, const std::vector<std::string> &arguments,
	const std::string &folder, pid_t *process = nullptr, std::string *error = nullptr, int kept_descriptor = -1);

// Runs `program` (a path, as above) with `arguments` after its own name in `folder` and
// waits for it to end:
// `input` becomes its standard input, `output` its standard output and error, and it gets no
// other descriptor of ours. It is killed when the caller ends before it (the system tells it:
// nothing it runs goes on unfollowed). Answers 1 with its wait status in `status`; 0 when it
// could not be started, with the reason in `error`.
int Gv_Run_Program(const std::string &program, const std::vector<std::string> &arguments, const std::string &folder,
	int input, int output, int *status, std::string *error = nullptr);

// Collects the programs started above that have ended, so that none lingers as a zombie.
// Every start does this first; nobody has to call it.
void Gv_Reap_Detached();

// Makes the calling process the one the system hands the processes of the programs it runs
// to when those programs end before them (a child subreaper), so that Gv_End_Adopted can
// end them. Answers 1 when the system took it.
int Gv_Adopt_Orphans();

// Ends every child of the calling process but `spare` (0: none spared), and what they start
// meanwhile: with Gv_Adopt_Orphans, what the programs it ran left running. Waits until each
// has ended and is collected. Answers how many were ended; -1 (errno set) when the processes
// could not be listed to find them (ENOMEM: memory refused), so that some may run on.
int Gv_End_Adopted(pid_t spare);

// A descriptor of the process `pid` (any process, not only a child) that becomes readable
// once the process has ended, to watch its end without waiting; -1 when there is none (the
// process has ended already, or the system gives none). The caller closes it.
int Gv_Process_Descriptor(pid_t pid);
