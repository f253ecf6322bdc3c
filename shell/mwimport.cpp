// The main window's import sequences: a MODFLOW or LEVANTO data set becomes a new project
// through a chain of events, each step one event of the main window, each dialog ending its
// step by posting the next one, while the Status window shows how far the import got.
#include "core/filestamp.h"
#include "core/hugemem.h"
#include "core/numfmt.h"
#include "core/ordered.h"
#include "core/projinfo.h"
#include "core/safefile.h"
#include "core/textline.h"
#include "core/tracelog.h"
#include "core/utf8.h"
#include "kit/ui_msg.h"
#include "platform/files.h"
#include "shell/import.h"
#include "shell/mainevnt.h"
#include "shell/mainwin.h"
#include "shell/mwaside.h"
#include "shell/mwsteps.h"
#include "shell/projfile.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/sigdig.h"
#include "widgets/statuswin.h"
#include "widgets/unitswin.h"

#include <cstring>
#include <memory>
#include <sstream>
#include <strings.h>

namespace {

MODFLOW_IMPORT_SERVICES *modflow_services = nullptr;
LEVANTO_IMPORT_SERVICES *levanto_services = nullptr;

const int IMPORT_TRACE_LEVEL = 16;

enum
{
	// MODFLOW
	IMPORT_MODFLOW = 23005,
	CHOOSE_BAS = 23006,
	BAS_CHOSEN = 23023,
	TARGET_CHOSEN = 23024,
	UNITS_CHOSEN = 23014,
	BASE_POINT_DXF_CHOSEN = 23016,
	ASK_BASE_POINT = 23015,
	BASE_POINT_SET = 23007,
	ELEVATIONS_SET = 29613,
	ASK_K_DATABASE = 23009,
	STORAGE_DEFINITION = 23010,
	MODFLOW_IMPORT_COMPLETE = 23013,
	IMPORT_MODFLOW_FERROR = 23017,
	IMPORT_MODFLOW_READ_ERROR = 29475,
	IMPORT_MODFLOW_FILES_MISSING = 29612,
	// LEVANTO
	IMPORT_LEVANTO = 26000,
	GET_LEVANTO_FILENAME = 26010,
	GET_QZ_GVDR_IMPORT_NAME = 26020,
	IMPORT_QZ_GRID = 26040,
	IMPORT_QZ_BDY = 26041,
	IMPORT_QZ_PRP = 26042,
	IMPORT_QZ_DONE = 26044,
	IMPORT_QZ_ABORT = 26045,
	GET_QZ_K_PROP = 26050,
	GET_DEF_S_PROP = 26051,
	GET_DEF_K_PROP = 26055,
	GET_QZ_S_PROP = 26060,
	IMPORT_QZ_QAR = 26075,
	QZ_GET_AQ_PROP = 26080,
	IMPORT_LEVANTO_FSM_ERROR = 29477,
	IMPORT_LEVANTO_FERROR = 29478
};

const EVENT_TYPE IMPORT_STEPS[] = {IMPORT_MODFLOW, CHOOSE_BAS, BAS_CHOSEN, TARGET_CHOSEN, UNITS_CHOSEN,
	BASE_POINT_DXF_CHOSEN, ASK_BASE_POINT, BASE_POINT_SET, ELEVATIONS_SET, SIGNIFICANT_DIGITS_DIALOG::CONTINUE_IMPORT, ASK_K_DATABASE,
	STORAGE_DEFINITION, MODFLOW_IMPORT_COMPLETE, SIGNIFICANT_DIGITS_DIALOG::CANCEL_IMPORT, IMPORT_MODFLOW_FERROR,
	IMPORT_MODFLOW_READ_ERROR, IMPORT_MODFLOW_FILES_MISSING, IMPORT_LEVANTO, GET_LEVANTO_FILENAME,
	GET_QZ_GVDR_IMPORT_NAME, IMPORT_QZ_GRID, IMPORT_QZ_BDY, IMPORT_QZ_PRP, IMPORT_QZ_DONE, IMPORT_QZ_ABORT,
	GET_QZ_K_PROP, GET_DEF_S_PROP, GET_DEF_K_PROP, GET_QZ_S_PROP, IMPORT_QZ_QAR, QZ_GET_AQ_PROP,
	IMPORT_LEVANTO_FSM_ERROR, IMPORT_LEVANTO_FERROR};

// The MODFLOW packages the import reads, in slot order, with their progress lines. The
// solvers are run settings, not model: a solver file that is missing or cannot be read is
// said in a line, and the project keeps its default solver.
struct PACKAGE
{
	int slot;
	const char *importing; // none for the BCF package, whose first reading had its line
	const char *complete;
	int run_setting = 0;
};

const int BCF_SLOT = 0;
const int EVAPOTRANSPIRATION_SLOT = 4;
const int DE4_SLOT = 9;
const int CONSTANT_HEAD_SLOT = 19;

const PACKAGE PACKAGES[] = {
	{BCF_SLOT, nullptr, "BCF package complete."},
	{1, "Importing well data...", "Well data complete."},
	{2, "Importing drain data...", "Drain data complete."},
	{3, "Importing river data...", "River data complete."},
	{EVAPOTRANSPIRATION_SLOT, "Importing evapotranspiration data...", "Evapotranspiration complete."},
	{6, "Importing GHB data...", "GHB data complete."},
	{7, "Importing recharge data...", "Recharge data complete."},
	{8, "Importing SIP solver data...", "SIP solver data complete.", 1},
	{10, "Importing SOR solver data...", "SOR solver data complete.", 1},
	{12, "Importing PCG2 solver data...", "PCG2 solver data complete.", 1},
	{15, "Importing wall data...", "Wall data complete."},
	{CONSTANT_HEAD_SLOT, "Importing constant head data...", "Constant head data complete."},
};

const char *const READ_ERROR = "Error!  \"%s\"  [file %s]";
const char *const FILE_NOT_FOUND = "File %s not found!";

void Trace(const std::string &message, int line)
{
	Trace_Log(message.c_str(), "mwimport", line, IMPORT_TRACE_LEVEL);
}

// The units an import proposes for a data set: the time unit it states (set from ITMUNI as
// its basic file is read), the conductivity and recharge units of its length per that time
// where the lists hold them, and pumping in the length unit, as the units dialog makes it.
// A MODFLOW-96 data set states no length unit: the one last chosen stays.
MODEL_UNITS Proposed_Units(MODEL_UNITS units)
{
	// The conductivity and recharge units that are a length unit per a time unit (-1: none).
	static const struct
	{
		int length, time;
		int conductivity, recharge;
	} RATES[] = {
		{0, 0, 1, -1}, // m/s
		{0, 3, 3, 2},  // m/d
		{1, 0, 4, 4},  // ft/s
		{1, 3, 2, 3},  // ft/d
	};
	for (const auto &rate : RATES)
		if (rate.length == units.length && rate.time == units.time)
		{
			units.conductivity = rate.conductivity;
			if (rate.recharge >= 0)
				units.recharge = rate.recharge;
		}
	if (units.length == 0 || units.length == 1)
		units.pumping_rate = units.length;
	return units;
}

// The lines of the units dialog that say which units the data set states.
std::vector<std::string> Stated_Units(int itmuni)
{
	static const char *const TIMES[] = {"seconds", "minutes", "hours", "days", "years"};
	std::vector<std::string> lines;
	if (itmuni >= 1 && itmuni <= 5)
		lines.push_back(Gv_Format("Units stated by the data set: %s (ITMUNI %d).", TIMES[itmuni - 1], itmuni));
	else
		lines.push_back("No time unit stated by the data set: days are taken.");
	lines.push_back("The data set states no length unit.");
	return lines;
}

bool Same_Units(const MODEL_UNITS &a, const MODEL_UNITS &b)
{
	return a.length == b.length && a.time == b.time && a.pumping_rate == b.pumping_rate &&
		a.conductivity == b.conductivity && a.recharge == b.recharge;
}

// The file a name stands for in a data set from a case-insensitive file system; "" when there
// is none.
std::string Existing(const std::string &name)
{
	return Gv_Find_File(name);
}

} // namespace

std::vector<std::string> Boundaries_Left_Out(const std::string &project_file)
{
	// The report's lines of the packages that hold boundary conditions.
	static const char *const BOUNDARY_PACKAGES[] = {"WEL", "DRN", "RIV", "GHB", "CHD", "STR", "FHB", "RES"};
	std::vector<std::string> lines;
	FILE *file = project_file.empty() ? nullptr : Gv_Open_File(Project_Companion(project_file, ".import.txt"), "r");
	if (!file)
		return lines;
	std::string line;
	while (Gv_Read_Line(file, line))
		for (const char *type : BOUNDARY_PACKAGES)
			if (line.rfind(std::string(type) + " package", 0) == 0 &&
			    (line.find(": not read.") != std::string::npos || line.find("not imported") != std::string::npos))
				lines.push_back(line);
	std::fclose(file);
	return lines;
}

namespace {
std::vector<IMPORT_PROJECT_FILE> &Project_Files_Of_Import()
{
	static std::vector<IMPORT_PROJECT_FILE> files;
	return files;
}
} // namespace

void Set_Import_Project_Files(const std::vector<IMPORT_PROJECT_FILE> &files)
{
	Project_Files_Of_Import() = files;
}

std::vector<IMPORT_PROJECT_FILE> Take_Import_Project_Files()
{
	std::vector<IMPORT_PROJECT_FILE> files;
	files.swap(Project_Files_Of_Import());
	return files;
}

void Set_MODFLOW_Import_Services(MODFLOW_IMPORT_SERVICES *services)
{
	modflow_services = services;
}

MODFLOW_IMPORT_SERVICES *MODFLOW_Import_Services()
{
	return modflow_services;
}

void Set_LEVANTO_Import_Services(LEVANTO_IMPORT_SERVICES *services)
{
	levanto_services = services;
}

LEVANTO_IMPORT_SERVICES *LEVANTO_Import_Services()
{
	return levanto_services;
}

// The import records of the main window and the steps that work on them.
class MAIN_IMPORT
{
public:
	explicit MAIN_IMPORT(MAIN_WINDOW &window) : w(window) {}
	~MAIN_IMPORT() { Close_Status(); }

	EVENT_TYPE Step(const UI_EVENT &event);
	void Release();

	imp_struc modflow;
	// The units an import asks for; the open project keeps its own until it is closed.
	MODEL_UNITS units;
	std::string levanto_base;   // the LEVANTO file chosen
	std::string levanto_target; // the project it becomes
	std::string levanto_file;   // the LEVANTO file being read
	STATUS_WINDOW *status = nullptr;
	// What the MODFLOW sequence itself could not take (solver files), for the import report.
	std::vector<std::string> modflow_notes;
	// The units the data set was checked with, which the units dialog proposes, and what
	// the check found with them (checked_units 0: no check was made).
	MODEL_UNITS proposed;
	std::vector<std::string> checked;
	int checked_units = 0;
	int modflow_running = 0;
	int levanto_running = 0;
	// The import read whole, whose new project waits for the Save As that the open project's
	// way out offered: the import's last step comes again once the Save As has written the
	// open project. Another import started meanwhile lets it go.
	int waiting = 0;

private:
	MAIN_WINDOW &w;

	// MODFLOW steps.
	void Ask_Units();
	void Ask_Base_Point_From_DXF();
	void Ask_Base_Point();
	void Start_MODFLOW();
	void Read_Packages();
	void Ask_K_Database();
	void Complete_MODFLOW();
	void Cancel_MODFLOW();
	void MODFLOW_File_Error();
	// The import report kept beside the new project, and the text of its box: what the new
	// project does not hold of the data set ("", no box, when it holds all of it).
	std::string Keep_MODFLOW_Report(const std::string &project);
	void Show_MODFLOW_Report(const std::string &text);
	// The file a package is read from, as the import's services name it.
	std::string Package_File(int slot) { return modflow_services->Package_File(modflow, slot); }
	int Package_In_Use(int slot) const;
	std::string Missing_Packages();
	void Show_Missing(const std::string &missing);
	// Reads every file of the data set, before anything is asked, with the units it states:
	// 0 after saying what stops the import, or when the user stops it at what the project
	// would not hold of it.
	int Check_MODFLOW();
	// The units chosen: where they are others than those checked, the data set is checked
	// again with them, and what that finds otherwise is asked again; 0 when the user stops.
	int Check_Units_Chosen();
	// Every file of the data set read as the import reads it, with `package_units` (with
	// `propose`, the units proposed for it once its basic file is read), then released: what
	// the project would not hold of it into `losses`; 0 after saying what stops the import.
	int Read_For_Check(MODEL_UNITS &package_units, int propose, std::vector<std::string> &losses);
	std::string Data_Set_Name() const { return modflow.name_file.empty() ? modflow.bas_name : modflow.name_file; }
	// Reads the packages in use after the flow package's layers, in slot order: 1 when all
	// are read; 0 when one cannot be (`error` its text), -1 when a package's file is
	// missing; modflow.file_name then names the file. With `shown`, the Status window and the
	// trace follow the reading. What the project cannot take goes to modflow_notes.
	int Read_Each_Package(MODEL_UNITS &package_units, int shown, std::string &error);
	// With more than one name file naming the BAS file chosen, the user chooses one of
	// them (in the file dialog again); 0 when the import is to go on with the data set as
	// chosen.
	int Ask_Name_File();
	// LEVANTO steps.
	void Start_LEVANTO();
	void Read_LEVANTO(EVENT_TYPE step);
	void Ask_Aquifer();
	void Complete_LEVANTO();
	void Abort_LEVANTO();
	// Reads one LEVANTO file with the reading given; 0 after posting the abort and the error.
	template <class READ> int Read_LEVANTO_File(const char *extension, const char *importing, const char *complete,
		READ read);

	// Shared.
	int Open_Status();
	void Close_Status();
	void Line(const char *text) { if (status) status->Add_Line(text); }
	void Line_And_Trace(const char *text, int line)
	{
		Line(text);
		Trace(std::string("<<GVEVENT>> ") + text, line);
	}
	void Post(EVENT_TYPE type) { Post_To(&w, type); }
	void Post_Text(EVENT_TYPE type, const std::string &text);
	void Warn(const std::string &message)
	{
		if (w.windowManager)
			w.windowManager->Add(new WARNING_WINDOW(5, 5, message.c_str()));
	}
	void Redisplay() { w.UIW_WINDOW::Event(UI_EVENT(S_REDISPLAY)); }
	// Opens a dialog of the import; without one the import goes on as if it had been confirmed.
	void Open_Or_Go_On(UIW_WINDOW *window, EVENT_TYPE ok)
	{
		if (window && w.windowManager)
			w.windowManager->Add(window);
		else
			Post(ok);
	}
	// Has the import write its project (`write`, the services' Write_Project) with the
	// project file of `project` among its files: one set, so that a kill leaves the new
	// project whole or nothing of it. What `write` answers.
	int Write_Target(const std::string &project, std::string &error, const std::function<int()> &write);
	// The project the import wrote becomes the open one in place of the one `aside` holds,
	// holding `lock`: 1 when it is open; 0 after saying that memory ran out, the project
	// set aside open again as it was.
	int Open_Target(const std::string &project, PROJECT_ASIDE &aside, PROJECT_LOCK &lock);
	// The import complete: the open project left for `project` (its project file written, no
	// question asked again of its work) and set aside, and the new project written by `write`
	// (the services' Write_Project, `error` its reason when it fails) with its project file.
	// The aside when it was written; null after saying what stopped it, the open project as it
	// was, or with the import `waiting` for the Save As the open project's way out offered: it
	// goes on with `way_out`, its last step, once the Save As has written the open project.
	std::unique_ptr<PROJECT_ASIDE> Write_In_Place_Of_Open(const std::string &project, PROJECT_LOCK &lock,
		const std::string &target_name, std::string &error, const std::function<int()> &write, EVENT_TYPE way_out);
	// What the project would not hold of the data set, said before anything is asked: 1
	// when the user goes on without it (or there is nothing to say).
	int Go_On_Without(const char *title, const std::string &data_set, const std::vector<std::string> &losses);
	// An import that made no project lets its target go.
	void Drop_Target();
	// An import that waits for a Save As given up since is let go as another one starts.
	void Let_Waiting_Go()
	{
		if (waiting)
			Release();
	}
	// Before an import reads anything: the questions of the open project's way out, and the
	// target no other copy's. 1 to go on; the open project stays open until the import is
	// complete, and as it was when it is given up. A Save As answered there starts the
	// import again with `way_out`, its first step, once it has written the open project.
	int Ready_To_Import(const std::string &target, EVENT_TYPE way_out);
};

void MAIN_IMPORT::Post_Text(EVENT_TYPE type, const std::string &text)
{
	if (!w.eventManager)
		return;
	UI_EVENT event(type);
	event.data = new std::string(text);
	event.Set_Target(&w);
	if (w.eventManager->Put(event) != 0)
		delete static_cast<std::string *>(event.data);
}

int MAIN_IMPORT::Open_Status()
{
	Close_Status();
	// The main window goes on taking the import's events while the Status window is in front.
	status = new STATUS_WINDOW(&w, &w);
	// The window belongs to the import: closing it by hand only takes it off the screen.
	status->woAdvancedFlags |= WOAF_NO_DESTROY;
	if (w.windowManager)
		w.windowManager->Add(status);
	return 1;
}

void MAIN_IMPORT::Close_Status()
{
	STATUS_WINDOW::Remove(status);
}

void MAIN_IMPORT::Drop_Target()
{
	// A project still open stays so, and is written as it goes again.
	w.leave_unwritten = 0;
	// The import's target was held for it while no project is open.
	if (!w.project_path.empty())
		return;
	PROJECT_LOCK none;
	w.Hold_Project(none, 0);
}

int MAIN_IMPORT::Ready_To_Import(const std::string &target, EVENT_TYPE way_out)
{
	// A name the engines cannot take is refused before anything is read, in the run's words.
	std::string refused = Project_Name_Refusal(target);
	if (!refused.empty())
	{
		Warn("Nothing was imported: " + refused);
		return 0;
	}
	if (!w.Leaving_Project_Asked(way_out))
		return 0;
	PROJECT_LOCK probe;
	if (w.Lock_For_Writing(target, probe, 1))
		return 1;
	w.leave_unwritten = 0;
	return 0;
}

void MAIN_IMPORT::Release()
{
	waiting = 0;
	Close_Status();
	if (modflow_running && modflow_services)
		modflow_services->Release(modflow);
	if (levanto_running && levanto_services)
		levanto_services->Release();
	modflow_running = levanto_running = 0;
}

int MAIN_IMPORT::Write_Target(const std::string &project, std::string &error, const std::function<int()> &write)
{
	vertical_exaggeration = 1.0;
	Project_Info().Clear();
	w.model_run = 0;
	kept_number = 5;
	auto record = std::make_shared<PROJECT_FILE>(w.Project_Record());
	auto empty = [](FILE *) { return 1; };
	Set_Import_Project_Files({{project, [record](FILE *file) {
								   record->Write_Text(file);
								   return 1;
							   }},
		{Project_Companion(project, ".GCS"), empty}, {Project_Companion(project, ".GVS"), empty}});
	int written = 0;
	try
	{
		written = write();
	}
	catch (...)
	{
		Set_Import_Project_Files({});
		throw;
	}
	// Services that wrote their files otherwise leave the project file to be written now.
	if (!Take_Import_Project_Files().empty() && written)
		written = record->Write(project, &error);
	return written;
}

std::unique_ptr<PROJECT_ASIDE> MAIN_IMPORT::Write_In_Place_Of_Open(const std::string &project, PROJECT_LOCK &lock,
	const std::string &target_name, std::string &error, const std::function<int()> &write, EVENT_TYPE way_out)
{
	error.clear();
	waiting = 0;
	if (!w.Ready_To_Leave_For(project, lock, 1, way_out))
	{
		// The Save As comes alone, and the import goes on once it has written the project.
		if (w.save_as_offered)
		{
			waiting = 1;
			return nullptr;
		}
		Warn(Gv_Excerpt("The import into " + project, 200) + " was not finished: nothing was written, and the open "
															  "project stays open.");
		return nullptr;
	}
	// Until the new project is written and read whole, the open one stays, set aside.
	auto aside = std::make_unique<PROJECT_ASIDE>(w, w.model_domain ? w.project_path : "");
	w.model_units = units;
	int written = 0;
	const FILE_STAMP before = Gv_File_Stamp(project);
	try
	{
		GV_MEMORY_JOB job;
		written = Write_Target(project, error, write);
	}
	catch (const std::bad_alloc &)
	{
		// The files take their places as one set, the project file among them: memory that
		// ran out after they did (checking them against the data set) leaves them whole.
		written = Gv_File_Stamp(project) != before;
		if (!written)
			error = "The imported project cannot be written: there is not enough memory.";
	}
	if (written)
		return aside;
	aside->Put_Back();
	// What the import's model took goes with it.
	Gv_Give_Back_Memory();
	if (!error.empty())
		Warn(Gv_Format(READ_ERROR, error.c_str(), target_name.c_str()) +
			(aside->Holds_Project() ? " The open project stays as it was." : ""));
	return nullptr;
}

int MAIN_IMPORT::Open_Target(const std::string &project, PROJECT_ASIDE &aside, PROJECT_LOCK &lock)
{
	w.project_path = project;
	w.project_file_path = project;
	w.first_event = 0;
	if (MAIN_EVENTS(w).Read_In_Place(aside, lock, 0))
		return 1;
	Warn(Gv_Excerpt("The imported project " + project, 200) +
		" was written whole, but there is not enough memory to open it." +
		(aside.Holds_Project() ? " The open project stays as it was." : " No project is open."));
	Drop_Target();
	return 0;
}

// ---------------------------------------------------------------- MODFLOW

void MAIN_IMPORT::Ask_Units()
{
	units = checked_units ? proposed : w.model_units;
	if (w.windowManager)
		w.windowManager->Add(new IMPORT_UNITS_WINDOW(&w, &units, UNITS_CHOSEN,
			checked_units ? Stated_Units(modflow.itmuni) : std::vector<std::string>()));
}

void MAIN_IMPORT::Ask_Base_Point_From_DXF()
{
	w.new_size.x_min = 0.0;
	w.new_size.y_min = 0.0;
	ZAF_MESSAGE_WINDOW question("Basepoint from DXF", nullptr, ZAF_MSG_YES | ZAF_MSG_NO, ZAF_MSG_YES,
		"Get model origin from a DXF file?");
	if (question.Control() != DLG_YES)
	{
		Post(ASK_BASE_POINT);
		return;
	}
	if (w.windowManager && w.windowManager->Is_Shown(w.file_dialog))
		return;
	w.Show_File_Dialog(w.file_dialog, "Model base point from DXF", "*.dxf", BASE_POINT_DXF_CHOSEN, ASK_BASE_POINT);
}

void MAIN_IMPORT::Ask_Base_Point()
{
	UIW_WINDOW *window = modflow_services->Base_Point_Window(&w.new_size.x_min, &w.new_size.y_min, &units,
		BASE_POINT_SET, ONLY_CLOSE);
	Open_Or_Go_On(window, BASE_POINT_SET);
}

int MAIN_IMPORT::Package_In_Use(int slot) const
{
	if (modflow.iunit[slot] <= 0)
		return 0;
	return slot != CONSTANT_HEAD_SLOT || modflow.chd_option >= 2;
}

std::string MAIN_IMPORT::Missing_Packages()
{
	std::string missing;
	for (const PACKAGE &package : PACKAGES)
	{
		if (!Package_In_Use(package.slot) || package.run_setting)
			continue;
		std::string file = Package_File(package.slot);
		if (!Existing(file).empty())
			continue;
		// Without a name file the evapotranspiration may be either file.
		if (package.slot == EVAPOTRANSPIRATION_SLOT && file == Project_Companion(modflow.bas_name, ".evt"))
			missing += file + " or .EVP\r\n";
		else
			missing += file + "\r\n";
	}
	return missing;
}

void MAIN_IMPORT::Start_MODFLOW()
{
	// One import at a time.
	if (modflow_running || levanto_running)
		return;
	modflow.x_min = w.new_size.x_min;
	modflow.y_min = w.new_size.y_min;
	// The open project's questions come first: given up, nothing is imported.
	if (!Ready_To_Import(Project_File_For(modflow.target_name), BASE_POINT_SET))
		return;
	modflow.file_name = modflow.bas_name;
	modflow_notes.clear();
	Open_Status();
	modflow_running = 1;
	EVENT_TYPE cursor = MOUSE_WAIT(w.eventManager);
	Line_And_Trace("Importing basic package data...", __LINE__);
	std::string error;
	if (!modflow_services->Read_Basic(modflow, units, error))
	{
		Post(SIGNIFICANT_DIGITS_DIALOG::CANCEL_IMPORT);
		Post_Text(IMPORT_MODFLOW_READ_ERROR, error);
		MOUSE_PREVIOUS_STATE(w.eventManager, cursor);
		return;
	}
	Line_And_Trace("Basic package complete.", __LINE__);
	Line_And_Trace("Locating necessary files...", __LINE__);
	std::string missing = Missing_Packages();
	if (!missing.empty())
	{
		MOUSE_PREVIOUS_STATE(w.eventManager, cursor);
		Show_Missing(missing);
		Post(SIGNIFICANT_DIGITS_DIALOG::CANCEL_IMPORT);
		Post(IMPORT_MODFLOW_FILES_MISSING);
		return;
	}
	std::string bcf = Existing(Package_File(BCF_SLOT));
	if (bcf.empty())
	{
		modflow.file_name = Package_File(BCF_SLOT);
		Trace("<<GVEVENT>> .BCF file missing...", __LINE__);
		Post(SIGNIFICANT_DIGITS_DIALOG::CANCEL_IMPORT);
		Post(IMPORT_MODFLOW_FERROR);
		MOUSE_PREVIOUS_STATE(w.eventManager, cursor);
		return;
	}
	modflow.file_name = bcf;
	Line_And_Trace("Importing BCF package data...", __LINE__);
	if (!modflow_services->Read_Layers(modflow, bcf.c_str(), error))
	{
		Post(SIGNIFICANT_DIGITS_DIALOG::CANCEL_IMPORT);
		Post_Text(IMPORT_MODFLOW_READ_ERROR, error);
		MOUSE_PREVIOUS_STATE(w.eventManager, cursor);
		return;
	}
	MOUSE_PREVIOUS_STATE(w.eventManager, cursor);
	Open_Or_Go_On(modflow_services->Elevations_Window(modflow, units.Length_Name(), ELEVATIONS_SET,
					  SIGNIFICANT_DIGITS_DIALOG::CANCEL_IMPORT),
		ELEVATIONS_SET);
}

void MAIN_IMPORT::Show_Missing(const std::string &missing)
{
	ZAF_MESSAGE_WINDOW message("Missing MODFLOW Import Files", nullptr, ZAF_MSG_OK, ZAF_MSG_OK, "%s",
		("The following files necessary for MODFLOW import were not found:\r\n\r\n" + missing +
			"\r\nPlease locate these files and place them in the same directory\r\nas the other files in the "
			"dataset before attempting to import again.\r\nPress OK to abort MODFLOW import.")
			.c_str());
	message.Control();
}

int MAIN_IMPORT::Ask_Name_File()
{
	if (!modflow.name_file.empty())
		return 0;
	const std::vector<std::string> names = modflow_services->Name_Files_For(modflow.bas_name);
	if (names.size() < 2)
		return 0;
	std::string list;
	for (const std::string &name : names)
		list += name + "\r\n";
	ZAF_MESSAGE_WINDOW question("MODFLOW Name Files", nullptr, ZAF_MSG_OK | ZAF_MSG_CANCEL, ZAF_MSG_OK, "%s",
		("More than one name file names " + modflow.bas_name + " as its basic package file:\r\n\r\n" + list +
			"\r\nEach is a data set of its own. Choose the name file of the one to import.")
			.c_str());
	if (question.Control() != DLG_OK)
		return 1;
	w.Show_File_Dialog(w.file_dialog, "Import MODFLOW dataset", "*.nam", BAS_CHOSEN, ONLY_CLOSE);
	if (w.file_dialog)
		w.file_dialog->Add_Type("*.bas");
	return 1;
}

int MAIN_IMPORT::Go_On_Without(const char *title, const std::string &data_set, const std::vector<std::string> &losses)
{
	if (losses.empty())
		return 1;
	std::string text = "The new project will not hold all of the data set of " + data_set + ":\r\n";
	for (const std::string &line : losses)
		text += "\r\n" + line;
	text += "\r\n\r\nImport the data set without what it will not hold?";
	Trace(std::string("<<GVEVENT>> ") + title, __LINE__);
	ZAF_MESSAGE_WINDOW question(title, "WARN", ZAF_MSG_YES | ZAF_MSG_NO, ZAF_MSG_YES, "%s", text.c_str());
	return question.Control() == DLG_YES;
}

int MAIN_IMPORT::Check_MODFLOW()
{
	checked_units = 0;
	if (modflow_running || levanto_running || !modflow_services->Reads_Before_Asking())
		return 1;
	if (Ask_Name_File())
		return 0;
	// Every file of the data set is read here as the import reads it, with the units the
	// import proposes for it; what the base point and the elevations change is read again when
	// they are set, and what other units change when they are chosen.
	MODEL_UNITS scratch = w.model_units;
	std::vector<std::string> losses;
	if (!Read_For_Check(scratch, 1, losses))
		return 0;
	proposed = scratch;
	checked = losses;
	checked_units = 1;
	return Go_On_Without("MODFLOW Data Set Check", Data_Set_Name(), losses);
}

int MAIN_IMPORT::Check_Units_Chosen()
{
	if (!checked_units)
		return 1;
	// The time unit is the data set's own, as the reading of its basic file sets it.
	units.time = proposed.time;
	if (Same_Units(units, proposed))
		return 1;
	MODEL_UNITS chosen = units;
	std::vector<std::string> losses;
	if (!Read_For_Check(chosen, 0, losses))
		return 0;
	if (losses == checked)
		return 1;
	return Go_On_Without("MODFLOW Data Set Check", Data_Set_Name() + " with the units chosen", losses);
}

int MAIN_IMPORT::Read_For_Check(MODEL_UNITS &scratch, int propose, std::vector<std::string> &losses)
{
	EVENT_TYPE cursor = MOUSE_WAIT(w.eventManager);
	modflow.file_name = modflow.bas_name;
	modflow_notes.clear();
	std::string error, missing, bcf;
	int good = modflow_services->Read_Basic(modflow, scratch, error);
	if (good && propose)
		scratch = Proposed_Units(scratch);
	if (good)
	{
		missing = Missing_Packages();
		bcf = missing.empty() ? Existing(Package_File(BCF_SLOT)) : std::string();
		if (missing.empty() && bcf.empty())
			missing = Package_File(BCF_SLOT) + "\r\n";
		good = missing.empty();
	}
	if (good)
	{
		modflow.file_name = bcf;
		good = modflow_services->Read_Layers(modflow, bcf.c_str(), error);
	}
	if (good)
	{
		modflow_services->Set_Layer_Elevations(modflow);
		const int read = Read_Each_Package(scratch, 0, error);
		if (read < 0)
			missing = modflow.file_name + "\r\n";
		good = read > 0;
	}
	losses = modflow_notes;
	if (good)
	{
		std::vector<std::string> report = modflow_services->Report_Before_Asking(modflow);
		losses.insert(losses.end(), report.begin(), report.end());
	}
	modflow_notes.clear();
	modflow_services->Release(modflow);
	MOUSE_PREVIOUS_STATE(w.eventManager, cursor);
	if (!missing.empty())
		Show_Missing(missing);
	else if (!good)
		Warn(Gv_Format(READ_ERROR, error.c_str(), modflow.file_name.c_str()));
	return good;
}

int MAIN_IMPORT::Read_Each_Package(MODEL_UNITS &package_units, int shown, std::string &error)
{
	auto line = [&](const char *text, int at) {
		if (shown)
			Line_And_Trace(text, at);
	};
	// A solver this program does not write: the project runs with its default.
	if (modflow.iunit[DE4_SLOT] > 0)
		line("The data set's DE4 solver is not one this program writes: the project uses PCG2.", __LINE__);
	for (const PACKAGE &package : PACKAGES)
	{
		// Constant heads of a single stress period are read when their file is there.
		int optional = package.slot == CONSTANT_HEAD_SLOT && !Package_In_Use(package.slot);
		if (!Package_In_Use(package.slot) && !(optional && modflow.iunit[package.slot] > 0))
			continue;
		std::string file = Existing(Package_File(package.slot));
		if (file.empty() && optional)
		{
			modflow_notes.push_back("CHD package (" + Package_File(package.slot) + "): not found, not read.");
			continue;
		}
		if (file.empty() && package.run_setting)
		{
			std::string text = Package_File(package.slot) + " not found: the project keeps the default solver PCG2.";
			line(text.c_str(), __LINE__);
			modflow_notes.push_back(text);
			continue;
		}
		if (file.empty())
		{
			modflow.file_name = Package_File(package.slot);
			return -1;
		}
		modflow.file_name = file;
		if (package.importing)
			line(package.importing, __LINE__);
		int read = modflow_services->Read_Package(modflow, package.slot, file.c_str(), package_units, error);
		if (!read && package.run_setting)
		{
			std::string text = "Error!  \"" + error + "\": the project keeps the default solver PCG2.";
			line(text.c_str(), __LINE__);
			modflow_notes.push_back(Gv_Format(READ_ERROR, error.c_str(), file.c_str()) +
				": the project keeps the default solver PCG2.");
			continue;
		}
		if (!read)
			return 0;
		line(package.complete, __LINE__);
	}
	return 1;
}

void MAIN_IMPORT::Read_Packages()
{
	EVENT_TYPE cursor = MOUSE_WAIT(w.eventManager);
	if (status && w.windowManager)
		w.windowManager->Add(status);
	modflow_services->Set_Layer_Elevations(modflow);
	std::string error;
	const int read = Read_Each_Package(units, 1, error);
	MOUSE_PREVIOUS_STATE(w.eventManager, cursor);
	// After a failure the import is cancelled: no question about what it would have made.
	if (read > 0)
	{
		Post(ASK_K_DATABASE);
		return;
	}
	Post(SIGNIFICANT_DIGITS_DIALOG::CANCEL_IMPORT);
	if (read < 0)
		Post(IMPORT_MODFLOW_FERROR);
	else
		Post_Text(IMPORT_MODFLOW_READ_ERROR, error);
}

void MAIN_IMPORT::Ask_K_Database()
{
	ZAF_MESSAGE_WINDOW question("Edit/View K Property Database?", nullptr, ZAF_MSG_YES | ZAF_MSG_NO | ZAF_MSG_CANCEL,
		ZAF_MSG_NO,
		"Do you wish to edit/view the K property database?\r\n\r\nThere are %i values in the database.\r\nIf "
		"there are more than 5000 values, this procedure will take a long time.",
		modflow_services->K_Count(modflow));
	switch (question.Control())
	{
	case DLG_YES:
	{
		Line_And_Trace("Loading K Property Database...", __LINE__);
		EVENT_TYPE cursor = MOUSE_WAIT(w.eventManager);
		Open_Or_Go_On(modflow_services->K_Database_Window(modflow, &units, STORAGE_DEFINITION,
						  SIGNIFICANT_DIGITS_DIALOG::CANCEL_IMPORT),
			STORAGE_DEFINITION);
		MOUSE_PREVIOUS_STATE(w.eventManager, cursor);
		return;
	}
	case DLG_NO:
		Post(STORAGE_DEFINITION);
		return;
	default:
		Post(SIGNIFICANT_DIGITS_DIALOG::CANCEL_IMPORT);
		return;
	}
}

void MAIN_IMPORT::Complete_MODFLOW()
{
	Close_Status();
	EVENT_TYPE cursor = MOUSE_WAIT(w.eventManager);
	Trace("<<GVEVENT>> MODFLOW IMPORT COMPLETE.", __LINE__);
	Redisplay();
	// The new project's files and its project file, as one set, in place of the open project.
	std::string error;
	const std::string project = Project_File_For(modflow.target_name);
	PROJECT_LOCK lock;
	std::unique_ptr<PROJECT_ASIDE> aside = Write_In_Place_Of_Open(project, lock, modflow.target_name, error,
		[&] { return modflow_services->Write_Project(modflow, error); }, MODFLOW_IMPORT_COMPLETE);
	if (waiting)
	{
		MOUSE_PREVIOUS_STATE(w.eventManager, cursor);
		return;
	}
	std::vector<std::string> report = modflow_services->Report(modflow);
	modflow_notes.insert(modflow_notes.end(), report.begin(), report.end());
	modflow_services->Release(modflow);
	modflow_running = 0;
	MOUSE_PREVIOUS_STATE(w.eventManager, cursor);
	if (!aside)
	{
		modflow_notes.clear();
		Drop_Target();
		return;
	}
	// Kept beside the project whatever becomes of its opening; shown once it is open.
	const std::string shown = Keep_MODFLOW_Report(project);
	if (Open_Target(project, *aside, lock))
		Show_MODFLOW_Report(shown);
}

std::string MAIN_IMPORT::Keep_MODFLOW_Report(const std::string &project)
{
	// Kept beside the project, whole, to be read again after the box is closed; an earlier
	// import's report of the same name is replaced. It starts with the data set read.
	const std::string kept = Project_Companion(project, ".import.txt");
	std::string data_set = "MODFLOW data set: " + (modflow.data_set.empty() ? modflow.bas_name : modflow.data_set[0]);
	for (size_t i = 1; i < modflow.data_set.size(); ++i)
		data_set += "\n" + modflow.data_set[i];
	std::string file = data_set + (modflow_notes.empty() ? "\n\nThe new project holds all of it.\n"
	                                                      : "\n\nThe new project does not hold all of it:\n\n");
	for (const std::string &line : modflow_notes)
		file += line + "\n";
	SAFE_FILE out(kept);
	const int saved = out.File() && std::fwrite(file.data(), 1, file.size(), out.File()) == file.size() && out.Commit();
	if (!saved)
		Trace("The import report could not be written: " + Gv_With_Reason(kept, out.Refusal()), __LINE__);
	if (modflow_notes.empty())
		return std::string();
	std::string text = data_set + Gv_Format(saved ? "\n\nThe new project does not hold all of it (the whole report is "
	                                                "kept in %s):\n"
	                                              : "\n\nThe new project does not hold all of it (the report could not "
	                                                "be written to %s):\n",
	                                        kept.c_str());
	for (const std::string &line : modflow_notes)
		text += "\n" + line;
	// The box's lines end as the kit's messages do.
	for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
		text.insert(at, "\r");
	modflow_notes.clear();
	return text;
}

void MAIN_IMPORT::Show_MODFLOW_Report(const std::string &text)
{
	if (text.empty())
		return;
	Trace("<<GVEVENT>> MODFLOW import report", __LINE__);
	ZAF_MESSAGE_WINDOW report("MODFLOW Import Report", "WARN", ZAF_MSG_OK, ZAF_MSG_OK, "%s", text.c_str());
	report.Control();
}

void MAIN_IMPORT::Cancel_MODFLOW()
{
	MOUSE_VIEW(w.eventManager);
	Close_Status();
	Redisplay();
	Trace("<<GVEVENT>> CANCEL_IMPORT_MODFLOW: cleaning up...", __LINE__);
	if (modflow_services)
		modflow_services->Release(modflow);
	modflow_running = 0;
	Drop_Target();
	Trace("<<GVEVENT>> CANCEL_IMPORT_MODFLOW: finished cleaning.", __LINE__);
	MOUSE_VIEW(w.eventManager);
}

void MAIN_IMPORT::MODFLOW_File_Error()
{
	Trace("<<GVEVENT>> IMPORT_MODFLOW_FERROR.", __LINE__);
	MOUSE_VIEW(w.eventManager);
	Redisplay();
	std::string extension = Project_Extension(modflow.file_name);
	if (strcasecmp(extension.c_str(), ".EVT") == 0 || strcasecmp(extension.c_str(), ".EVP") == 0)
	{
		modflow.file_name = Project_Companion(modflow.file_name, ".EVT");
		Warn(Gv_Format("File %s or .EVP not found!", modflow.file_name.c_str()));
	}
	else
		Warn(Gv_Format(FILE_NOT_FOUND, modflow.file_name.c_str()));
}

// ---------------------------------------------------------------- LEVANTO

void MAIN_IMPORT::Start_LEVANTO()
{
	Trace("IMPORT_QZ_GRID:", __LINE__);
	if (modflow_running || levanto_running)
		return;
	// The name chosen; kept when the import starts again after a Save As on the open
	// project's way out, which the file chooser serves too.
	if (levanto_target.empty())
		levanto_target = w.file_chooser ? w.file_chooser->File_Name() : std::string();
	// As for a MODFLOW import: the open project's questions first, and it stays open until the
	// import is complete; the new project's units and files do not reach it.
	if (!Ready_To_Import(Project_File_For(levanto_target), IMPORT_QZ_GRID))
		return;
	units = w.model_units;
	Open_Status();
	levanto_running = 1;
	levanto_services->Reset();
	Read_LEVANTO(IMPORT_QZ_GRID);
}

template <class READ>
int MAIN_IMPORT::Read_LEVANTO_File(const char *extension, const char *importing, const char *complete, READ read)
{
	levanto_file = Project_Companion(levanto_base, extension);
	std::string file = Existing(levanto_file);
	if (importing)
		Line(importing);
	if (file.empty())
	{
		Post(IMPORT_QZ_ABORT);
		Post(IMPORT_LEVANTO_FERROR);
		return 0;
	}
	levanto_file = file;
	std::string error;
	if (!read(file.c_str(), error))
	{
		Post(IMPORT_QZ_ABORT);
		Post_Text(IMPORT_LEVANTO_FSM_ERROR, error);
		return 0;
	}
	if (complete)
		Line(complete);
	return 1;
}

void MAIN_IMPORT::Read_LEVANTO(EVENT_TYPE step)
{
	LEVANTO_IMPORT_SERVICES *qz = levanto_services;
	EVENT_TYPE cursor = MOUSE_WAIT(w.eventManager);
	auto reading = [qz](int (LEVANTO_IMPORT_SERVICES::*read)(const char *, std::string &)) {
		return [qz, read](const char *file, std::string &error) { return (qz->*read)(file, error); };
	};
	const char *target = levanto_target.c_str();
	int done = 0;
	switch (step)
	{
	case IMPORT_QZ_GRID:
		done = Read_LEVANTO_File(
			".GRD", "Importing grid data...", "Grid data complete.", reading(&LEVANTO_IMPORT_SERVICES::Import_Grid));
		if (done)
			Post(IMPORT_QZ_BDY);
		break;
	case IMPORT_QZ_BDY:
		Trace("IMPORT_QZ_BDY:", __LINE__);
		done = Read_LEVANTO_File(".BDY", "Importing boundary data...", "Boundary data complete.",
			reading(&LEVANTO_IMPORT_SERVICES::Import_Boundaries));
		// Observations are read when there are any.
		if (done && !Existing(Project_Companion(levanto_base, ".OBS")).empty())
			done = Read_LEVANTO_File(".OBS", "Importing observation data...", "Observation data complete.",
				reading(&LEVANTO_IMPORT_SERVICES::Import_Observations));
		if (done)
			done = Read_LEVANTO_File(".THK", "Importing thickness/bottom elevation data...",
				"Thickness/bottom elevation data complete.", reading(&LEVANTO_IMPORT_SERVICES::Import_Thickness));
		if (done)
			Post(GET_DEF_K_PROP);
		break;
	case IMPORT_QZ_PRP:
		Trace("IMPORT_QZ_PRP:", __LINE__);
		done = Read_LEVANTO_File(".PRP", "Importing property data...", "Property data complete.",
			reading(&LEVANTO_IMPORT_SERVICES::Import_Properties));
		if (done)
			Post(GET_QZ_K_PROP);
		break;
	case IMPORT_QZ_QAR:
		Trace("IMPORT_QZ_QAR:", __LINE__);
		done = Read_LEVANTO_File(".QAR", "Importing infiltration/leakage data...",
			"Infiltration/leakage data complete.", reading(&LEVANTO_IMPORT_SERVICES::Import_Recharge));
		if (done)
		{
			Line("Locating wells...");
			// What cannot be placed is an observation point of the .OBS file.
			levanto_file = Project_Companion(levanto_base, ".OBS");
			std::string error;
			done = qz->Write_Observations_And_Wells(target, error);
			if (!done)
			{
				Post(IMPORT_QZ_ABORT);
				Post_Text(IMPORT_LEVANTO_FSM_ERROR, error);
			}
			else
				Line("Wells located.");
		}
		if (done)
			done = Read_LEVANTO_File(".PAR", "Importing pathline data...", "Pathline data complete.",
				[qz, target](const char *file, std::string &error) {
					return qz->Import_Particles(file, target, error);
				});
		if (done)
			Post(IMPORT_QZ_DONE);
		break;
	default:
		break;
	}
	MOUSE_PREVIOUS_STATE(w.eventManager, cursor);
}

void MAIN_IMPORT::Ask_Aquifer()
{
	Trace("QZ_GET_AQ_PROP:", __LINE__);
	LEVANTO_IMPORT_SERVICES *qz = levanto_services;
	LEVANTO_WINDOW window;
	switch (qz->Aquifer_Type())
	{
	case 1:
		Trace("case 1:", __LINE__);
		window = QZ_ASK_UCF_ELEVATION;
		break;
	case 0:
		if (qz->Leakage_Kind() == 1 || qz->Leakage_Kind() == 2)
		{
			Trace("case 0.1,2:", __LINE__);
			window = qz->Leaky_Above_Only(Project_Companion(levanto_base, ".QAR").c_str()) ? QZ_ASK_LEAKY_UPPER
																							: QZ_ASK_LEAKY_BOTH;
			break;
		}
		if (qz->Leakage_Kind() == 0)
			Trace("case 0:", __LINE__);
		// No leakage (or settings the import has no dialog for): the recharge follows at once.
		Post(IMPORT_QZ_QAR);
		return;
	default:
		Post(IMPORT_QZ_QAR);
		return;
	}
	Open_Or_Go_On(qz->Window(window, &units, IMPORT_QZ_QAR, IMPORT_QZ_ABORT), IMPORT_QZ_QAR);
}

void MAIN_IMPORT::Complete_LEVANTO()
{
	Trace("IMPORT_QZ_DONE:", __LINE__);
	Close_Status();
	Redisplay();
	EVENT_TYPE cursor = MOUSE_WAIT(w.eventManager);
	Trace("saving grid:", __LINE__);
	std::string error;
	// The project file, written with the import's files, takes the import's units, in place
	// of the open project.
	levanto_services->Copy_Units(units);
	const std::string project = Project_File_For(levanto_target);
	PROJECT_LOCK lock;
	std::unique_ptr<PROJECT_ASIDE> aside = Write_In_Place_Of_Open(project, lock, levanto_target, error,
		[&] { return levanto_services->Write_Project(levanto_target.c_str(), error); }, IMPORT_QZ_DONE);
	if (waiting)
	{
		MOUSE_PREVIOUS_STATE(w.eventManager, cursor);
		return;
	}
	std::string notes = levanto_services->Notes();
	Trace("cleanup:", __LINE__);
	levanto_services->Release();
	levanto_running = 0;
	Trace("cleanup done:", __LINE__);
	if (!aside)
	{
		Drop_Target();
		MOUSE_PREVIOUS_STATE(w.eventManager, cursor);
		return;
	}
	// The project file was written with the import's files.
	Trace("Make_GVDR_Filename:", __LINE__);
	Trace("Write_GVF():", __LINE__);
	Trace("Write_GVF() done:", __LINE__);
	Trace("Put(OPTION_OPEN)", __LINE__);
	// What the data set held and the project does not, the user reads once it is open.
	if (Open_Target(project, *aside, lock) && !notes.empty())
		Warn("The import left out:\r\n" + notes);
	MOUSE_PREVIOUS_STATE(w.eventManager, cursor);
}

void MAIN_IMPORT::Abort_LEVANTO()
{
	Trace("IMPORT_QZ_ABORT:", __LINE__);
	Close_Status();
	Redisplay();
	if (levanto_services)
		levanto_services->Release();
	levanto_running = 0;
	Drop_Target();
	MOUSE_VIEW(w.eventManager);
}

// ---------------------------------------------------------------- the steps

EVENT_TYPE MAIN_IMPORT::Step(const UI_EVENT &event)
{
	EVENT_TYPE type = event.type;
	// A step of an import that is not going on (cancelled meanwhile) does nothing.
	int modflow_step = type == ELEVATIONS_SET || type == SIGNIFICANT_DIGITS_DIALOG::CONTINUE_IMPORT || type == ASK_K_DATABASE ||
		type == STORAGE_DEFINITION || type == MODFLOW_IMPORT_COMPLETE;
	int levanto_step = type == IMPORT_QZ_BDY || type == IMPORT_QZ_PRP || type == IMPORT_QZ_DONE ||
		type == GET_QZ_K_PROP || type == GET_DEF_S_PROP || type == GET_DEF_K_PROP || type == GET_QZ_S_PROP ||
		type == IMPORT_QZ_QAR || type == QZ_GET_AQ_PROP;
	if ((modflow_step && !modflow_running) || (levanto_step && !levanto_running))
		return type;
	// Without the model-import subsystem there is nothing to import with.
	if ((type >= 23005 && type <= 23024) || type == ELEVATIONS_SET || type == IMPORT_MODFLOW_FILES_MISSING)
		if (!modflow_services && type != SIGNIFICANT_DIGITS_DIALOG::CANCEL_IMPORT)
			return type;
	if (type >= IMPORT_LEVANTO && type <= QZ_GET_AQ_PROP && !levanto_services && type != IMPORT_QZ_ABORT)
		return type;
	switch (type)
	{
	// MODFLOW
	case IMPORT_MODFLOW:
		Let_Waiting_Go();
		Post(CHOOSE_BAS);
		break;
	case CHOOSE_BAS:
		if (w.windowManager && w.windowManager->Is_Shown(w.file_dialog))
			break;
		w.Show_File_Dialog(w.file_dialog, "Import MODFLOW dataset", "*.bas", BAS_CHOSEN, ONLY_CLOSE);
		// A MODFLOW-96 data set is found from its name file as well.
		if (w.file_dialog)
		{
			w.file_dialog->Add_Type("*.nam");
			w.file_dialog->Select_Type("*.bas");
		}
		break;
	case BAS_CHOSEN:
		modflow.bas_name = w.file_dialog ? w.file_dialog->File_Name() : std::string();
		modflow.name_file.clear();
		if (strcasecmp(Project_Extension(modflow.bas_name).c_str(), ".nam") == 0)
			modflow.name_file = modflow.bas_name;
		// A data set that cannot be imported is said before the user is asked anything.
		if (!Check_MODFLOW())
			break;
		w.Show_File_Dialog(w.file_chooser, "Gravelon Filename", "*.gvf", TARGET_CHOSEN, ONLY_CLOSE);
		break;
	case TARGET_CHOSEN:
		// Kept apart from the file chooser, which a Save As on the open project's way out serves too.
		modflow.target_name = w.file_chooser ? w.file_chooser->File_Name() : std::string();
		Ask_Units();
		break;
	case UNITS_CHOSEN:
		if (Check_Units_Chosen())
			Ask_Base_Point_From_DXF();
		break;
	case BASE_POINT_DXF_CHOSEN:
	{
		EVENT_TYPE cursor = MOUSE_WAIT(w.eventManager);
		if (w.file_dialog)
			w.Load_DXF_Map(w.file_dialog->File_Name().c_str(), 0);
		MOUSE_PREVIOUS_STATE(w.eventManager, cursor);
		Post(ASK_BASE_POINT);
		break;
	}
	case ASK_BASE_POINT:
		Ask_Base_Point();
		break;
	case BASE_POINT_SET:
		Start_MODFLOW();
		break;
	case ELEVATIONS_SET:
		Trace("<<GVEVENT>> Get number of significant digits to use in K calcs.", __LINE__);
		if (w.windowManager)
			w.windowManager->Add(new SIGNIFICANT_DIGITS_DIALOG(&modflow.significant_digits));
		break;
	case SIGNIFICANT_DIGITS_DIALOG::CONTINUE_IMPORT:
		Read_Packages();
		break;
	case ASK_K_DATABASE:
		Ask_K_Database();
		break;
	case STORAGE_DEFINITION:
	{
		// A steady data set has no storage to define.
		if (!modflow_services->Transient(modflow))
		{
			Post(MODFLOW_IMPORT_COMPLETE);
			break;
		}
		Line_And_Trace("Storage Definition...", __LINE__);
		EVENT_TYPE cursor = MOUSE_WAIT(w.eventManager);
		Open_Or_Go_On(modflow_services->Default_Storage_Window(modflow, &units, MODFLOW_IMPORT_COMPLETE,
						  SIGNIFICANT_DIGITS_DIALOG::CANCEL_IMPORT),
			MODFLOW_IMPORT_COMPLETE);
		MOUSE_PREVIOUS_STATE(w.eventManager, cursor);
		break;
	}
	case MODFLOW_IMPORT_COMPLETE:
		Complete_MODFLOW();
		break;
	case SIGNIFICANT_DIGITS_DIALOG::CANCEL_IMPORT:
		Cancel_MODFLOW();
		break;
	case IMPORT_MODFLOW_FERROR:
		MODFLOW_File_Error();
		break;
	case IMPORT_MODFLOW_READ_ERROR:
	{
		std::string *message = static_cast<std::string *>(event.data);
		Warn(Gv_Format(READ_ERROR, message ? message->c_str() : "", modflow.file_name.c_str()));
		delete message;
		break;
	}
	case IMPORT_MODFLOW_FILES_MISSING:
		Trace("<<GVEVENT>> IMPORT_MODFLOW_FILES_MISSING", __LINE__);
		MOUSE_VIEW(w.eventManager);
		Close_Status();
		Redisplay();
		Trace("<<GVEVENT>> IMPORT_MODFLOW_FILES_MISSING done.", __LINE__);
		break;
	// LEVANTO
	case IMPORT_LEVANTO:
		Let_Waiting_Go();
		Post(GET_LEVANTO_FILENAME);
		break;
	case GET_LEVANTO_FILENAME:
		Trace("GET_LEVANTO_FILENAME:", __LINE__);
		if (w.windowManager && w.windowManager->Is_Shown(w.file_dialog))
			break;
		w.Show_File_Dialog(w.file_dialog, "Import Levanto dataset", "*.bdy", GET_QZ_GVDR_IMPORT_NAME, ONLY_CLOSE);
		break;
	case GET_QZ_GVDR_IMPORT_NAME:
		Trace("GET_QZ_GVDR_IMPORT_NAME:", __LINE__);
		// The project it becomes is chosen anew.
		levanto_target.clear();
		levanto_base = w.file_dialog ? w.file_dialog->File_Name() : std::string();
		// A data set that cannot be imported is said before the user is asked anything.
		if (!modflow_running && !levanto_running)
		{
			std::string error;
			EVENT_TYPE cursor = MOUSE_WAIT(w.eventManager);
			int checked = levanto_services->Check_Data_Set(levanto_base.c_str(), error, levanto_file);
			MOUSE_PREVIOUS_STATE(w.eventManager, cursor);
			if (checked <= 0)
			{
				Warn(checked < 0 ? Gv_Format(FILE_NOT_FOUND, levanto_file.c_str())
				                 : Gv_Format(READ_ERROR, error.c_str(), levanto_file.c_str()));
				break;
			}
			// What the check found the project would leave out, the user reads first.
			std::vector<std::string> losses;
			std::istringstream notes(levanto_services->Notes());
			for (std::string line; std::getline(notes, line);)
				if (!line.empty())
					losses.push_back(line);
			if (!Go_On_Without("Levanto Data Set Check", levanto_base, losses))
				break;
		}
		w.Show_File_Dialog(w.file_chooser, "Gravelon Filename", "*.gvf", IMPORT_QZ_GRID, ONLY_CLOSE);
		break;
	case IMPORT_QZ_GRID:
		Start_LEVANTO();
		break;
	case IMPORT_QZ_BDY:
	case IMPORT_QZ_PRP:
	case IMPORT_QZ_QAR:
		Read_LEVANTO(type);
		break;
	case GET_DEF_K_PROP:
		Trace("GET_DEF_K_PROP:", __LINE__);
		Open_Or_Go_On(levanto_services->Window(QZ_ASK_KZ, &units, GET_DEF_S_PROP, IMPORT_QZ_ABORT),
			GET_DEF_S_PROP);
		break;
	case GET_DEF_S_PROP:
		Trace("GET_DEF_S_PROP:", __LINE__);
		Open_Or_Go_On(levanto_services->Window(QZ_ASK_STORAGE, &units, IMPORT_QZ_PRP, IMPORT_QZ_ABORT),
			IMPORT_QZ_PRP);
		break;
	case GET_QZ_K_PROP:
		Trace("GET_QZ_K_PROP:", __LINE__);
		Open_Or_Go_On(levanto_services->Window(QZ_ASK_K_DATABASE, &units, GET_QZ_S_PROP, IMPORT_QZ_ABORT),
			GET_QZ_S_PROP);
		break;
	case GET_QZ_S_PROP:
		Trace("GET_QZ_S_PROP:", __LINE__);
		Open_Or_Go_On(levanto_services->Window(QZ_ASK_S_DATABASE, &units, QZ_GET_AQ_PROP, IMPORT_QZ_ABORT),
			QZ_GET_AQ_PROP);
		break;
	case QZ_GET_AQ_PROP:
		Ask_Aquifer();
		break;
	case IMPORT_QZ_DONE:
		Complete_LEVANTO();
		break;
	case IMPORT_QZ_ABORT:
		Abort_LEVANTO();
		break;
	case IMPORT_LEVANTO_FSM_ERROR:
	{
		Trace("IMPORT_LEVANTO_FSM_ERROR:", __LINE__);
		std::string *message = static_cast<std::string *>(event.data);
		Warn(Gv_Format(READ_ERROR, message ? message->c_str() : "", levanto_file.c_str()));
		delete message;
		break;
	}
	case IMPORT_LEVANTO_FERROR:
		Trace("IMPORT_LEVANTO_FERROR:", __LINE__);
		Warn(Gv_Format(FILE_NOT_FOUND, levanto_file.c_str()));
		break;
	default:
		return S_UNKNOWN;
	}
	return type;
}

// ---------------------------------------------------------------- the main window's part

int MAIN_WINDOW::Is_Import_Step(EVENT_TYPE type)
{
	for (EVENT_TYPE step : IMPORT_STEPS)
		if (step == type)
			return 1;
	return 0;
}

EVENT_TYPE MAIN_WINDOW::Import_Step(const UI_EVENT &event)
{
	if (!imports)
		imports = new MAIN_IMPORT(*this);
	return imports->Step(event);
}

imp_struc *MAIN_WINDOW::Import_Record()
{
	if (!imports)
		imports = new MAIN_IMPORT(*this);
	return &imports->modflow;
}

void MAIN_WINDOW::Release_Imports()
{
	if (!imports)
		return;
	imports->Release();
	delete imports;
	imports = nullptr;
}
