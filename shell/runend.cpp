/*
 * Reads how a project's run log ends into a RUN_LOG_END, then uses that to tell which kind of
 * engine failed and to word the failure for the user. The kind is looked up in engine.dat, read
 * afresh at each call. Results_Not_Of_Last_Run and Run_Renamed_To also search the log from its
 * start for single lines. The rest judges what a run left: lost cells against the active count,
 * and a shared list of installed checks, run in the order they were added.
 */
#include "shell/runend.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/engdat.h"
#include "core/lostcell.h"
#include "core/numfmt.h"
#include "core/textline.h"
#include "platform/files.h"
#include "platform/runwatch.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

const char *const RUN_NOT_FOLLOWED = "The last run was not followed to its end";

namespace {

const char COMPLETE_LINE[] = "RUN COMPLETE";
const char FAILED_TAG[] = "RUN FAILED: ";

// Made at the first call, so a check can be added while other files' static objects are still
// being set up.
std::vector<RUN_END_CHECK> &Checks()
{
	static std::vector<RUN_END_CHECK> checks;
	return checks;
}

// The program a failure names first: "<program>: <line>", or "<program> ended with ..." /
// "<program> was stopped by signal ..." as the controller words an exit status.
std::string Engine_Of(const std::string &reason)
{
	// The colon counts only when no space comes before it: "mt3d: no input" names mt3d, "cannot
	// open file: x" names nothing.
	size_t colon = reason.find(": ");
	if (colon != std::string::npos && colon > 0 && reason.find(' ') > colon)
		return reason.substr(0, colon);
	for (const char *words : {" ended with exit status", " was stopped by signal", " ended abnormally"})
	{
		size_t at = reason.find(words);
		if (at != std::string::npos && at > 0 && reason.find(' ') == at)
			return reason.substr(0, at);
	}
	return std::string();
}

} // namespace

RUN_LOG_END Read_Run_Log_End(const std::string &ini)
{
	RUN_LOG_END end;
	std::string log = Gv_Run_Log_Path(ini);
	if (Gv_Find_File(log).empty())
		return end;
	std::string last = Gv_Last_Line(log);
	// The complete line must match whole, while the two tags are only beginnings; sizeof counts
	// the closing null, hence the 1 taken off.
	if (last == COMPLETE_LINE)
		end.state = RUN_LOG_END::COMPLETE;
	else if (last.compare(0, sizeof FAILED_TAG - 1, FAILED_TAG) == 0)
	{
		end.state = RUN_LOG_END::FAILED;
		end.reason = last.substr(sizeof FAILED_TAG - 1);
		end.engine = Engine_Of(end.reason);
	}
	else if (last.compare(0, std::strlen(GV_NOT_CONVERGED_TAG), GV_NOT_CONVERGED_TAG) == 0)
	{
		end.state = RUN_LOG_END::NOT_CONVERGED;
		std::string detail = last.substr(std::strlen(GV_NOT_CONVERGED_TAG));
		end.engine = Engine_Of(detail);
		end.reason = Gv_Not_Converged_Text(detail);
	}
	else
	{
		end.state = RUN_LOG_END::UNFINISHED;
		end.reason = last;
	}
	return end;
}

int Failed_Engine_Kind(const RUN_LOG_END &end, const std::string &program_folder)
{
	if (end.state != RUN_LOG_END::FAILED || end.engine.empty())
		return -1;
	std::string list = Gv_Find_File(program_folder, "engine.dat");
	ENGINE_TABLE table;
	if (list.empty() || !table.Read(list).empty())
		return -1;
	// A name also listed as MODFLOW cannot be told apart, so it is not taken for a later engine
	// and the flow results do not count as kept.
	if (table.Has_Program(ENGINE_TABLE::MODFLOW, end.engine))
		return -1;
	for (int kind : {ENGINE_TABLE::TRANSPORT, ENGINE_TABLE::MODPATH, ENGINE_TABLE::ZONE_BUDGET})
		if (table.Has_Program(kind, end.engine))
			return kind;
	return -1;
}

int Flow_Results_Kept(const RUN_LOG_END &end, const std::string &program_folder)
{
	return Failed_Engine_Kind(end, program_folder) >= 0;
}

std::string Failed_Run_Words(const RUN_LOG_END &end, const std::string &program_folder)
{
	const char *run = nullptr;
	switch (Failed_Engine_Kind(end, program_folder))
	{
	case ENGINE_TABLE::MODPATH:
		run = "particle tracking";
		break;
	case ENGINE_TABLE::ZONE_BUDGET:
		run = "zone budget";
		break;
	case ENGINE_TABLE::TRANSPORT:
		run = "transport";
		break;
	default:
		break;
	}
	return run ? Gv_Format("the %s run failed: %s", run, end.reason.c_str()) : "the last run failed: " + end.reason;
}

std::string Full_Stop(const std::string &text)
{
	return !text.empty() && text.back() == '.' ? text : text + '.';
}

std::string Kept_Results_Text(const RUN_LOG_END &end, const std::string &program_folder)
{
	std::string words = Full_Stop(Failed_Run_Words(end, program_folder));
	// Both wordings begin with "the", and Full_Stop returns at least ".", so the first letter
	// exists and can be overwritten as a capital.
	words[0] = 'T';
	return words + " The flow results are shown.";
}

std::string Results_Not_Of_Last_Run(const std::string &ini, int kind, const std::string &program_folder)
{
	RUN_LOG_END end = Read_Run_Log_End(ini);
	if (end.state != RUN_LOG_END::FAILED)
		return std::string();
	std::string list = Gv_Find_File(program_folder, "engine.dat");
	ENGINE_TABLE table;
	// Without a readable engine list the log stays closed, nothing can be shown to have ended, and
	// the failure words are returned.
	FILE *log = list.empty() || !table.Read(list).empty() ? nullptr : Gv_Open_Run_Log(Gv_Find_File(Gv_Run_Log_Path(ini)));
	// The controller's line of an engine that ended (engines/runctl.h), of one that is not
	// the engine that failed.
	const std::string ended = " ended with exit status 0";
	std::string line;
	int done = 0;
	while (log && !done && Gv_Read_Line(log, line))
		if (line.size() > ended.size() && line.compare(line.size() - ended.size(), ended.size(), ended) == 0)
		{
			std::string program = line.substr(0, line.size() - ended.size());
			// Suppose the failed engine is mt3d: "modpath ended with exit status 0" settles it for
			// a kind modpath is listed under, but an earlier good end of mt3d itself does not.
			done = program != end.engine && table.Has_Program(kind, program);
		}
	if (log)
		std::fclose(log);
	return done ? std::string() : Failed_Run_Words(end, program_folder);
}

int Run_Renamed_To(const std::string &ini, const std::string &name)
{
	FILE *log = Gv_Open_Run_Log(Gv_Find_File(Gv_Run_Log_Path(ini)));
	if (!log)
		return 0;
	// The controller's own line for a rename of the run batch (engines/runctl.h). The name's
	// base is the project's, compared exactly: another project's file differing in case alone
	// is not this one's; its extension may be written in either case.
	size_t dot = name.rfind('.');
	const std::string end = " to " + name.substr(0, dot);
	const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
	std::string line;
	int renamed = 0;
	// For "site.hds" a line ending in " to site.HDS" matches and one ending in " to Site.hds" does
	// not. The size test comes before the subtractions because sizes are unsigned and would wrap
	// on a short line.
	while (!renamed && Gv_Read_Line(log, line))
		renamed = line.compare(0, 8, "renamed ") == 0 && line.size() > end.size() + extension.size() &&
			line.compare(line.size() - extension.size() - end.size(), end.size(), end) == 0 &&
			strcasecmp(line.c_str() + line.size() - extension.size(), extension.c_str()) == 0;
	std::fclose(log);
	return renamed;
}

int Active_Cells(MODEL_DOMAIN *domain)
{
	int active = 0;
	if (domain)
		for (int layer = 0; layer < domain->Layers(); ++layer)
			for (int column = 0; column < domain->Columns(); ++column)
				for (int row = 0; row < domain->Rows(); ++row)
					if (CELL *cell = domain->Cell(layer, column, row))
						active += cell->Active() != 0;
	return active;
}

int All_Cells_Lost(const std::vector<std::string> &warnings, int active, std::string &text)
{
	for (const std::string &warning : warnings)
	{
		int no_flow = 0, dry = 0;
		// Each warning is judged alone, not added to the others: with 120 active cells, 100
		// no-flow and 20 dry in one warning suffice. A model without active cells is ruled out
		// first, as 0 + 0 >= 0 would hold.
		if (active > 0 && Read_Lost_Cells(warning, no_flow, dry) && no_flow + dry >= active)
		{
			text = Gv_Format("every active cell went no-flow or dry (%i no-flow, %i dry): the run computed no "
			                 "head",
				no_flow, dry);
			return 1;
		}
	}
	return 0;
}

void Add_Run_End_Check(RUN_END_CHECK check)
{
	// Null is refused because Run_End_Warnings calls each entry untested; a repeated entry would
	// report its warnings twice.
	if (check && std::find(Checks().begin(), Checks().end(), check) == Checks().end())
		Checks().push_back(check);
}

void Remove_Run_End_Check(RUN_END_CHECK check)
{
	Checks().erase(std::remove(Checks().begin(), Checks().end(), check), Checks().end());
}

std::vector<std::string> Run_End_Warnings(UIW_WINDOW *main_window, const std::string &project_path)
{
	std::vector<std::string> warnings;
	// A check must not add or remove checks while it runs, as that would change the list under
	// this loop.
	for (RUN_END_CHECK check : Checks())
		for (const std::string &warning : check(main_window, project_path))
			if (!warning.empty())
				warnings.push_back(warning);
	return warnings;
}
