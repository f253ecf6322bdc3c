#include "core/tracelog.h"

#include "core/gvassert.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int gv_trace_flag = 0;

namespace {

std::string trace_path;
std::chrono::steady_clock::time_point clock_origin = std::chrono::steady_clock::now();

} // namespace

void Trace_Log_Initialize()
{
	Trace_Log_Switch(std::getenv("GVLOG") != nullptr);
}

void Trace_Log_Switch(int tracing, const char *log_path)
{
	trace_path = log_path ? log_path : Gv_Temp_File("gvdr.log");
	clock_origin = std::chrono::steady_clock::now();
	gv_trace_flag = tracing ? 1 : 0;
}

void Trace_Log(const char *message, const char *module, int line, int, int)
{
	if (!gv_trace_flag)
		return;
	// Hundredths of a second since start-up, divided by 100.
	auto elapsed = std::chrono::steady_clock::now() - clock_origin;
	unsigned long centiseconds =
		static_cast<unsigned long>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() / 10);
	unsigned long time = centiseconds / 100;
	// Opened and closed for each line, so that the log is complete when the program dies.
	FILE *log = std::fopen(trace_path.c_str(), "a");
	if (!log)
		return;
	if (!module)
		module = "";
	if (message)
		std::fprintf(log, "time:%lu File:%s Line:%i Message:%s\n", time, module, line, message);
	else
		std::fprintf(log, "time:%lu File:%s Line:%i\n", time, module, line);
	std::fclose(log);
}
