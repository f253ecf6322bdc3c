/*
 * Records an exception's origin and message when it is thrown, and writes them out when the
 * catcher calls Report. LOGEXCP is read anew at each report and selects the log file, standard
 * error, both or neither. The ini variant lets the base class write its record, then adds lines
 * that put the error number into words.
 */
#include "core/gvexcept.h"

#include "core/gvassert.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// The record's lines; the time takes two lines, as ctime ends its text with a line feed.
void Write_Record(FILE *out, const char *file, int line, int number, const std::string &message,
                  const char *catch_message)
{
	std::time_t now = std::time(nullptr);
	char when[64] = "";
	if (!ctime_r(&now, when))
		std::snprintf(when, sizeof when, "?\n");
	std::fputs("---------\n", out);
	std::fprintf(out, " %s file: %s line: %i exception # %i\n", when, file, line, number);
	if (!message.empty())
		std::fprintf(out, " throw message: %s\n", message.c_str());
	if (catch_message)
		std::fprintf(out, " catch message: %s\n", catch_message);
}

void Write_Ini_Lines(FILE *out, int number, const char *catch_message)
{
	if (catch_message)
		std::fprintf(out, "catch message: %s\n", catch_message);
	if (number == 1)
		std::fputs("Section not found\n", out);
	else if (number == 2)
		std::fputs("Key not found\n", out);
	else
		std::fputs("Unknown exception!!!\n", out);
}

} // namespace

GV_EXCEPTION::GV_EXCEPTION(int number_, const char *file_, int line_, const char *message_)
	: line(line_), file(file_ ? file_ : ""), message(message_ ? message_ : ""), number(number_)
{
}

int GV_EXCEPTION::Log_Mask()
{
	const char *value = std::getenv("LOGEXCP");
	if (!value)
		return 0;
	// strtol reports overflow only through errno, so an earlier error must be cleared first. Text
	// without leading digits gives 0, which turns logging off.
	errno = 0;
	long mask = std::strtol(value, nullptr, 10);
	if (errno || mask < INT_MIN || mask > INT_MAX)
		return 0;
	return static_cast<int>(mask);
}

std::string GV_EXCEPTION::Log_Path()
{
	return Gv_Temp_File("_gvlog_.xcp");
}

void GV_EXCEPTION::Report(const char *catch_message) const
{
	int mask = Log_Mask();
	// A log that cannot be opened is passed over, and the standard error copy is still written.
	FILE *log = (mask & 1) ? std::fopen(Log_Path().c_str(), "a") : nullptr;
	if (log)
	{
		Write_Record(log, file.c_str(), line, number, message, catch_message);
		std::fclose(log);
	}
	if (mask & 2)
		Write_Record(stderr, file.c_str(), line, number, message, catch_message);
}

void INI_EXCEPTION::Report(const char *catch_message) const
{
	int mask = Log_Mask();
	// The base gets no catch message, since Write_Ini_Lines prints it and it would otherwise
	// appear twice. This call also closes the log before it is reopened below, so the ini lines
	// land after the record.
	GV_EXCEPTION::Report(nullptr);
	FILE *log = (mask & 1) ? std::fopen(Log_Path().c_str(), "a") : nullptr;
	if (log)
	{
		Write_Ini_Lines(log, number, catch_message);
		std::fclose(log);
	}
	if (mask & 2)
		Write_Ini_Lines(stderr, number, catch_message);
}
