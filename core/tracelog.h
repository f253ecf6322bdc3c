// The program-wide step log: with tracing on, each call appends one line to gvdr.log, so
// that the log shows how far the program got before it failed.
#pragma once

// 1 while tracing is on. Set once at start-up; other code reads it directly to decide
// whether to write diagnostics of its own.
extern int gv_trace_flag;

// Start-up's switch: tracing on when GVLOG is set (to any value, an empty one too), the
// log gvdr.log in the GVTEMP folder (Gv_Temp_Folder: never the current folder), and the
// clock's origin now. The log is not truncated here.
void Trace_Log_Initialize();

// The same with the choice made by the caller; a null path means gvdr.log in the GVTEMP folder.
void Trace_Log_Switch(int tracing, const char *log_path = nullptr);

// Appends "time:%lu File:%s Line:%i Message:%s\n" (whole seconds since start-up), or the line
// without " Message:" for a null message. level and reserved are the callers' categories and
// change nothing. A log that cannot be opened drops the line.
void Trace_Log(const char *message, const char *module, int line, int level = 0, int reserved = -1);
