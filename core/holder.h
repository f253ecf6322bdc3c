// Whether the process a file names as its holder is still there: the project's lock
// (core/projlock.h) and an engine run's mark (platform/runwatch.h) name a process by its
// number and when it started, and both are judged here, alike. The system gives a number
// again to a later process once the first has ended, so a number alone proves nothing: the
// process holding it must have started when the file says. A number no process can have
// (beyond the system's greatest) names none.
#pragma once

// How the process a holder's file names stands.
enum GV_HOLDER_STATE
{
	GV_HOLDER_GONE,  // no process has the number, it has ended (one not yet collected by its
	                 // parent too), or no process can have it
	GV_HOLDER_ALIVE, // the process lives, and started when the file says (or the file does not say)
	GV_HOLDER_OTHER  // a process lives under the number, started at another time: another's
};

// `process` as the file gives it (any number), `started` the start time it gives beside it
// (Gv_Process_Start of the holder when it wrote the file; 0 when the file gives none).
GV_HOLDER_STATE Gv_Holder_State(long long process, unsigned long long started);

// Whether some process may have the number: 1 to the system's greatest process number.
int Gv_Possible_Process(long long process);

// When the process started, in clock ticks after the system's start; 0 when no process has
// the number (or it cannot be read).
unsigned long long Gv_Process_Start(long long process);

// The state letter and process group of a process (from /proc), and its start time: 1 when
// there is such a process, else 0.
int Gv_Process_Status(long long process, char &state, long long &group, unsigned long long &started);
