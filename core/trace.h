// Step tracing from the model core. The program's trace log belongs to the shell, which
// installs its writer here at start-up when tracing is on; until then (and in tools that never install one)
// the calls cost one test and write nothing.
#pragma once

typedef void (*TRACE_WRITER)(const char *message, const char *module, int line, int level, int reserved);

// Installs (or, with null, removes) the writer that trace lines go to.
void Set_Trace_Writer(TRACE_WRITER writer);

// 1 when a writer is installed: callers that format their own diagnostic lines ask first.
int Tracing_On();

// Hands one line to the installed writer; reserved is always -1.
void Core_Trace(const char *message, const char *module, int line, int level);

#define CORE_TRACE(message, module, level) Core_Trace((message), (module), __LINE__, (level))
