/*
 * Runs writers one by one while a shared lane writes their files, and holds status lines back
 * until the files before them are done. Run queues lines through Say and files through packages;
 * Show_Ready moves the written counter over finished files and releases the lines that waited for
 * them. Any failure ends in Stop_At, after which Run, Settle and Stop return 0 at once.
 */
#include "translate/pkgsteps.h"

#include "core/numfmt.h"
#include "core/safefile.h"
#include "core/trace.h"
#include "translate/tran_bas.h"

PACKAGE_STEPS::PACKAGE_STEPS(STATUS_LINES status_) : status(std::move(status_)), lane(std::make_shared<FILE_LANE>())
{
}

PACKAGE_STEPS::~PACKAGE_STEPS()
{
}

STATUS_LINES PACKAGE_STEPS::Status()
{
	// The running writer is not in packages yet, so its lines wait for the package before it: with
	// two packages stored, after is 1. The function holds this object's address and must not
	// outlive it.
	return [this](const char *line) { Say(line, static_cast<int>(packages.size()) - 1, true, false); };
}

void PACKAGE_STEPS::Say(const std::string &text, int after, bool shown, bool traced)
{
	lines.push_back(LINE{text, after, shown, traced});
	Show_Ready(false);
}

int PACKAGE_STEPS::Show_Ready(bool wait)
{
	const int count = static_cast<int>(packages.size());
	int failed = -1;
	for (;;)
	{
		size_t ready = 0;
		// With written 0, a line with after -1 is shown at once, while after 0 waits until written
		// is 1.
		while (ready < lines.size() && lines[ready].after < written)
		{
			const LINE &line = lines[ready++];
			if (line.traced)
				CORE_TRACE(line.text.c_str(), "tran_drv", 1);
			if (line.shown && status)
				status(line.text.c_str());
		}
		lines.erase(lines.begin(), lines.begin() + static_cast<long>(ready));
		if (written >= count || failed >= 0)
			return failed;
		const PACKAGE &package = packages[static_cast<size_t>(written)];
		FILE_LANE::STATE state = FILE_LANE::WRITTEN;
		if (package.file)
			state = wait ? lane->Wait(package.file) : lane->State(package.file);
		if (state == FILE_LANE::PENDING)
			return -1;
		// A failed file does not advance written, so lines that wait for it stay hidden.
		if (state == FILE_LANE::WRITTEN)
			++written;
		else
			failed = written;
	}
}

int PACKAGE_STEPS::Stop_At(int package, const std::string &reason, const void *tag, const char *trace)
{
	int failed = Show_Ready(true);
	// An earlier file's failure takes precedence over the reason passed in, even if it only shows
	// up during this wait.
	if (failed >= 0 && failed < package)
	{
		const PACKAGE &written_badly = packages[static_cast<size_t>(failed)];
		error_text = Gv_With_Reason(
			Gv_Format("File %s cannot be written, translation aborted", written_badly.file_name.c_str()),
			lane->Failure(written_badly.file));
		failed_tag = written_badly.tag;
	}
	else
	{
		error_text = reason;
		failed_tag = tag;
		if (trace)
			CORE_TRACE(trace, "tran_drv", 1);
	}
	// Nothing of the packages after it is said.
	lines.clear();
	stopped = true;
	return 0;
}

int PACKAGE_STEPS::Run(PACKAGE_TRANSLATOR &writer, const char *start, const char *end, const void *tag)
{
	if (stopped)
		return 0;
	const int index = static_cast<int>(packages.size());
	// A file before it that could not be written stops the translation before it starts.
	if (Show_Ready(false) >= 0)
		return Stop_At(index, std::string(), nullptr, nullptr);
	if (start)
		Say(start, index - 1, true, true);
	writer.Share_Lane(lane);
	if (!writer.Open())
		return Stop_At(index, writer.Error_Text(), tag, nullptr);
	int translated = writer.Translate();
	const LANE_FILE *file = writer.Lane_File();
	// A writer that gave up leaves its file as it was, however much of the text it made.
	if (translated)
		writer.Close_Later();
	else
		writer.Abandon();
	// Stored even when Translate failed. Its index then equals the one given to Stop_At, so the
	// writer's own error is reported.
	packages.push_back(PACKAGE{file, writer.File_Name(), tag});
	if (!translated)
		return Stop_At(index, writer.Error_Text(), tag, nullptr);
	if (end)
		Say(end, index, true, true);
	return 1;
}

int PACKAGE_STEPS::Settle()
{
	if (stopped)
		return 0;
	// The empty reason is never used: a failed index is below packages.size(), so Stop_At builds
	// the text from that file.
	if (Show_Ready(true) >= 0)
		return Stop_At(static_cast<int>(packages.size()), std::string(), nullptr, nullptr);
	return 1;
}

int PACKAGE_STEPS::Stop(const std::string &reason, const char *trace)
{
	if (stopped)
		return 0;
	return Stop_At(static_cast<int>(packages.size()), reason, nullptr, trace);
}

int PACKAGE_STEPS::Finish()
{
	return Settle();
}
