// The package writers of one translation run in their table order through one file lane:
// each writer gathers its data on this thread while the files of the packages before it
// are still being formatted and written, each whole before the next is touched.
//
// What the user is told stays that of writing one file after another: a package's start
// line (and any line its writer says) is shown once every file before it is written, its
// end line once its own file is; the first package in table order that fails is the one
// reported, and nothing after it is said, written or left half-written.
#pragma once

#include "core/filelane.h"
#include "translate/bas_tran.h"

#include <memory>
#include <string>
#include <vector>

class PACKAGE_TRANSLATOR;

class PACKAGE_STEPS
{
public:
	// `status` takes the lines shown; it may be empty.
	explicit PACKAGE_STEPS(STATUS_LINES status);
	// Waits for the files still being written (call Finish to hear of a failure).
	~PACKAGE_STEPS();
	PACKAGE_STEPS(const PACKAGE_STEPS &) = delete;
	PACKAGE_STEPS &operator=(const PACKAGE_STEPS &) = delete;

	// The status lines for the writers: shown in their place among the packages' lines.
	STATUS_LINES Status();

	// One writer's life: its start line, Open, Translate, its file handed to the lane, and
	// its end line once the file is written. `tag` is handed back by Failed_Tag. 0 when the
	// translation stops here (Error_Text says why).
	int Run(PACKAGE_TRANSLATOR &writer, const char *start, const char *end, const void *tag = nullptr);
	// Waits until every file so far is written; 0 when one failed.
	int Settle();
	// Stops the translation here for `reason`, unless a package before failed (its
	// reason then); `trace` goes to the trace log in its place. Always 0.
	int Stop(const std::string &reason, const char *trace = nullptr);
	// Waits for every file; 0 when one failed.
	int Finish();

	const std::string &Error_Text() const { return error_text; }
	// The tag of the package reported as failed; null when none.
	const void *Failed_Tag() const { return failed_tag; }

private:
	struct LINE
	{
		std::string text;
		int after;       // shown once the files up to this package are written (-1: at once)
		bool shown;      // on the Status window
		bool traced;     // in the trace log
	};
	struct PACKAGE
	{
		const LANE_FILE *file; // null: the writer wrote no file
		std::string file_name;
		const void *tag;
	};

	void Say(const std::string &text, int after, bool shown, bool traced);
	// Shows the lines whose files are written; answers the package whose file failed, or -1.
	int Show_Ready(bool wait);
	// Stops at the package (or before, when an earlier one failed) with `reason`.
	int Stop_At(int package, const std::string &reason, const void *tag, const char *trace);

	STATUS_LINES status;
	std::shared_ptr<FILE_LANE> lane;
	std::vector<PACKAGE> packages;
	std::vector<LINE> lines; // not yet shown, in order
	int written = 0;         // the packages from the first whose files are written
	int current = -1;        // the package whose writer runs; its lines wait for the ones before
	bool stopped = false;
	std::string error_text;
	const void *failed_tag = nullptr;
};
