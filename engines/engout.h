// How an engine's run went, judged by the controller once the engine has ended. An exit
// status of 0 says little: the engines stop on bad input with status 0 after writing why
// into their listing. So the controller reads
//   - the engines' stop messages (one table, by engine kind) in the engine's listing and
//     in what it wrote on its standard output and error;
//   - for MODFLOW, whether the listing reaches the budget of the last time step of the last
//     stress period ("STRESS PERIOD(S) IN SIMULATION", "NUMBER OF TIME STEPS =",
//     "VOLUMETRIC BUDGET FOR ENTIRE MODEL AT END OF TIME STEP k IN STRESS PERIOD p"), read
//     in its order (engines/mfprog.h). Where the listing prints the step or the count of
//     periods as stars (1000 or more), the end is shown by what else the run wrote: the
//     batch report's "Normal termination of simulation." for the name file, a head or
//     drawdown file whose last record is the last step, or a budget at every step of the
//     last period. A batch report of this run that names the name file without its normal
//     end fails the run. The last record of each binary head and drawdown file is the last
//     save the listing announced for its unit, and the file holds as many saves as the
//     listing announced, whatever its steps, and every save as many records as the layers
//     the listing's output control saves (engines/mfprog.h): a file that ends inside a
//     record, or earlier, even at a record's end, was not written whole;
//   - for MODPATH, whether its listing (its summary, "summary.pth") reaches the summary of
//     the particles ("PARTICLES ACCOUNTED FOR OUT OF A TOTAL OF"): MODPATH stops on a
//     missing file with status 0, its words in the summary alone, and writes no pathline;
//   - whether the listing, and the head and drawdown files the listing says were saved,
//     were written by this run (a file left from an earlier run is not a result of this one).
// A convergence failure is no failure of the engine, but its heads are not a solution: it
// is told apart (Not_Converged). MODFLOW stops after the step that failed to converge, so
// one before the last time step also ends the run. The notes of the flow-transport link
// package and the cells MODFLOW made no-flow or dry (core/lostcell.h) are warnings: the run
// is complete, the user is told.
//
// The listing is, for MODFLOW, the LIST file of the name files that modflow.bf lists (else
// of the ini's input file, "modflow.in"; a MODFLOW-88 file list names it on its first line);
// for MODPATH, the LIST file of the name file its response file answers with, else
// "summary.pth"; for Zone Budget and the transport engine, the first line of the file read
// on standard input (engines/engfiles.h reads them all). A stop message that ends with ':'
// is quoted with the line after it, which says what it is about.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

class ENGINE_OUTCOME
{
public:
	// `folder` is the run's folder (ending with '/'); `kind` the engine kind of the engine
	// list (ENGINE_TABLE); `input` the input file of the engine's section of the engine-run
	// ini, `stdin_file` the file the engine reads on standard input ("" for none).
	ENGINE_OUTCOME(const std::string &folder, int kind, const std::string &input, const std::string &stdin_file);

	// Takes note of the engine's files as they are before it runs.
	void Before();
	// Judges the ended run by what it wrote on its standard output and error and whether
	// its exit status was 0.
	void After(const std::string &output, int exit_status_zero);

	// The engine's own line that says why its run failed (or what the controller found
	// missing); "" when the run did its work. With a failing exit status it is "" unless the
	// engine said why: a stop message, or a last line of its output that names why its
	// status failed; the caller names the status or the signal then. A program that could
	// not start behind the engine's program (a wrapper's engine, a script's interpreter) is
	// named by that line. The transport engine writes some of its stops into its listing
	// alone: where its wrapper's last line says the engine stopped early and no stop message
	// says why, the last words of its listing do.
	const std::string &Failure() const { return failure; }
	// The engine's lines of a run that went on.
	const std::vector<std::string> &Warnings() const { return warnings; }
	// "time step <k> of stress period <p>" of the first step that failed to converge ("a time
	// step after 999 of stress period <p>" where the listing prints it as stars), "" when
	// every step converged.
	const std::string &Not_Converged() const { return not_converged; }
	// Whether the engine stopped at that step, before the end of its run.
	int Stopped_Unconverged() const { return stopped_unconverged; }

	// The listings the engine writes, as found by Before.
	const std::vector<std::string> &Listings() const { return listings; }

	// After a run that failed or was stopped: what the engine made in the run's folder is
	// removed, a file its files name for it to write or one it writes of its own accord
	// (the transport engine's results under its own names and its wrapper's files,
	// MODFLOW-88's links), that was not there when Before took note; only its listing is
	// kept, which says how the run ended. A file of those names that was there before is
	// never removed: where the engine wrote over it, it is named; where the folder could not
	// be listed, before the run or after it, nothing is removed and that is said. Answers the
	// lines that say so, for the run's log ("" none).
	std::vector<std::string> Clear_After_Failure(const std::string &engine);

private:
	struct STAMP
	{
		int exists = 0;
		long long size = 0;
		long long modified = 0; // nanoseconds
	};
	STAMP Stamp(const std::string &name) const;
	int Written(const std::string &name) const;
	void Scan(const std::string &line, const std::string &previous);
	void Judge_MODFLOW_Listing(const std::string &listing);
	// Whether MODFLOW-96's batch report of this run says that the name file ended normally:
	// 1 it does, 0 it names the name file without the normal end, -1 there is no report of
	// this run or it does not name the name file.
	int Normal_End(const std::string &name_file) const;
	// The count of cells MODFLOW made no-flow or dry (engines/mflost.h), as a warning.
	void Warn_Lost_Cells(const std::string &warning);

	std::string folder;
	int kind;
	std::string input;
	std::string stdin_file;

	std::vector<std::string> listings;
	std::map<int, std::string> unit_files; // MODFLOW: the files of the name files by unit
	std::map<int, int> unit_binary;         // MODFLOW: whether the file of the unit is binary
	std::map<std::string, std::string> batch_name_files; // MODFLOW-96: the name file of each listing
	std::map<std::string, STAMP> before;
	std::set<std::string> present;  // the names of the run's folder before the run
	int present_unknown = 0;        // the folder could not be listed before the run: the reason
	std::set<std::string> outputs;  // the files of the folder the engine's files name for it to write

	std::string stop_line;   // the first stop message met
	int stop_open = 0;       // it ends with ':' and waits for the line after it
	std::string reason_line; // the last line that names why an engine failed with its status
	int reason_met = 0;      // the line scanned last was such a line
	std::string convergence; // the first convergence failure met
	std::string not_converged;
	int stopped_unconverged = 0;
	std::string failure;
	std::vector<std::string> warnings;
};
