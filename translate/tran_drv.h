// The translation of a model into the input files of the engines chosen: which MODFLOW
// packages are written (the unit table), the package writers in the order of the package
// table, the MODFLOW name files, the engines' entries in the engine-run ini and the run
// batch run.bat. It needs no window: the run module hands it the model's data and the run
// settings, shows its progress lines in the Status window and its refusal in a Warning.
#pragma once

#include "translate/bas_tran.h"
#include "translate/engine.h"
#include "translate/packages.h"
#include "translate/rundata.h"
#include "translate/runset.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PACKAGE_STEPS;
class PROJECT_INI_FILE;

// A name as the run batch writes it: in double quotes (a quote inside doubled) when it holds
// a blank or one of & | < > ^ % " ( ), else as it is.
std::string Batch_Name(const std::string &name);

class TRANSLATION_DRIVER
{
public:
	// The reason of a failure has its room from the start (see Translate_Model).
	TRANSLATION_DRIVER() { error_text.reserve(256); }

	// The engine list of the current folder, else of the program folder (ending with
	// '/'). 0 when neither can be read.
	int Read_Engines(const std::string &program_folder);
	ENGINE_LIST &Engines() { return *engines; }
	int Engines_Read() const { return engines_read; }
	// The program line of an engine kind for the project's choice; "" when none.
	std::string Program(int kind, int *choice);
	// The run batch's line that runs the engine of a kind: its program as the engine-run
	// controller will find it (its full path), or its bare name while no folder has it.
	std::string Program_Line(int kind, const RUN_DATA &data);

	// Why the engines chosen cannot be translated for (engine.dat missing, a version it
	// does not know, no program); "" when they can.
	std::string Check_Engines(const RUN_SETTINGS &settings, int *choice);

	// Fills the unit table from the run settings and the model.
	void calc_iunit(RUN_SETTINGS &settings, RUN_DATA &data);
	const int *Unit_Table() const { return iunit; }

	// The whole translation. The engine-run ini is the one being rebuilt; `status` takes
	// the progress lines. 1 when it ran to its end; 0 when a step failed, with the reason
	// in Error_Text (nothing after that step is written; run.bat stays as it was). A step
	// that throws (no memory left, a thread the system refuses) fails the same way, its
	// file left as it was.
	int Translate_Model(RUN_SETTINGS &settings, RUN_DATA &data, PROJECT_INI_FILE *ini, STATUS_LINES status);
	const std::string &Error_Text() const { return error_text; }
	// 1, budget terms saved; -1 printed only; 0 neither.
	int Budget_Flag() const { return budget_flag; }
	// What the last translation changed of what the user chose, in the system's words.
	const std::vector<std::string> &Notes() const { return notes; }

	// modflow.bf (MODFLOW 96) and modflow.in in the project folder; queues the MODFLOW
	// program line. 0 with Error_Text when a file cannot be written.
	int Create_MODFLOW_In(RUN_SETTINGS &settings, const RUN_DATA &data, int modpath);
	// mt3d.in, the transport engine's files in its order, and <project>.MT3, the units of the
	// flow-transport link file MODFLOW writes. 0 with Error_Text when one cannot be written.
	int Create_MT3D_In(RUN_SETTINGS &settings, const RUN_DATA &data);
	// run.bat beside the project: "rem <project>", then the queued lines. 0 with Error_Text
	// when it cannot be written.
	int Enqueue_Runs(const RUN_DATA &data);
	void Queue(const std::string &line) { run_queue.push_back(line); }
	const std::vector<std::string> &Run_Queue() const { return run_queue; }

	// The engines read a line of a name or response file to 80 characters.
	static constexpr size_t ENGINE_LINE_LENGTH = 80;
	// Why an engine chosen cannot read the project's file names in its name or response file
	// (a blank where it reads words, a line longer than it reads), naming the file and what
	// to change; "" when each can. The files name the project's files without their folder.
	static std::string Unreadable_Names(const RUN_SETTINGS &settings, const std::string &project_path);

	// The project's folder with its '/', and its file name with another extension.
	static std::string Project_Folder(const std::string &project_path);
	static std::string Project_File_Name(const std::string &project_path, const char *extension);

private:
	int Translate_Steps(RUN_SETTINGS &settings, RUN_DATA &data, PROJECT_INI_FILE *ini, STATUS_LINES status);
	// Why the run's times cannot be written (no stress period, fewer output-control records
	// than MODFLOW reads), naming the menu road to the run type; "" when they can.
	static std::string Untimed(RUN_SETTINGS &settings, const std::string &run_type_road);

	int Fail(const std::string &text)
	{
		error_text = text;
		return 0;
	}
	// What the writers are made from, for this translation.
	RUN_CONTEXT Context(RUN_SETTINGS &settings, RUN_DATA &data, STATUS_LINES status) const;
	// One package: its writer made and run through the translation's steps (start line, the
	// writer's life, end line once its file is written). 0 after the writer or a file before
	// it failed, or when its maker is missing; 1 also when the model gives the package
	// nothing to write.
	int Step(const PACKAGE_ROW &row, RUN_CONTEXT &context, PACKAGE_STEPS &steps);
	int Write_File(const std::string &path, const std::string &text);
	// The MODFLOW packages the unit table names, then the basic package (and the MODPATH
	// main data file); with `modpath_alone` only those MODPATH reads.
	int Modflow_Steps(RUN_SETTINGS &settings, RUN_DATA &data, STATUS_LINES &status, int modpath_alone);
	// The MODPATH run files, batch lines and engine-run ini entries (written in mp_run.cpp,
	// beside the run files).
	int MODPATH_Step(RUN_SETTINGS &settings, RUN_DATA &data, PROJECT_INI_FILE *ini, STATUS_LINES &status);
	// The zone file, zonebud.in and the Zone Budget program line, queued after MODFLOW.
	int Zone_Budget_Step(RUN_SETTINGS &settings, RUN_DATA &data, PROJECT_INI_FILE *ini, STATUS_LINES &status);
	// The transport packages in the engine's order, the engine queued in the engine-run ini
	// after MODFLOW, and its program line and result-file lines queued for the run batch.
	int MT3D_Steps(RUN_SETTINGS &settings, RUN_DATA &data, PROJECT_INI_FILE *ini, STATUS_LINES &status);
	std::string Base(const RUN_DATA &data) const;
	// Says when the output control of this translation saves every time step for MODPATH
	// where the user's records do not ask it, and when a translation without MODPATH goes
	// back to the records after one that did.
	void Say_Every_Step_Saving(RUN_SETTINGS &settings);
	// The same for the flow-transport link file, which MODFLOW writes for MT3D where Save
	// .FLO file is off.
	void Say_Flow_Link(const RUN_SETTINGS &settings);

	std::unique_ptr<ENGINE_LIST> engines{new ENGINE_LIST};
	int engines_read = 0;
	int iunit[PACKAGE_SLOTS] = {};
	int budget_flag = 0;
	int modflow_version = 1;
	std::vector<std::string> run_queue;
	std::string error_text;
	std::vector<std::string> notes;
	// The last translation's output control saved every step for MODPATH alone.
	int every_step_for_modpath = 0;
	// The last translation's MODFLOW wrote the link file for MT3D alone.
	int flow_link_for_mt3d = 0;
};
