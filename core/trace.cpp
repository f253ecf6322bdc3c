/*
 * Passes trace lines to one writer shared by the whole program; with none installed they are
 * dropped.
 */
#include "core/trace.h"

namespace {
TRACE_WRITER trace_writer = nullptr;
}

void Set_Trace_Writer(TRACE_WRITER writer)
{
	trace_writer = writer;
}

int Tracing_On()
{
	return trace_writer != nullptr;
}

void Core_Trace(const char *message, const char *module, int line, int level)
{
	if (trace_writer)
		trace_writer(message, module, line, level, -1);
}
