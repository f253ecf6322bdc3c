// The run module's choice of where the starting heads and concentrations come from: the
// source dialog, the shared file dialog for per-layer files or a previous run's result file,
// the checks of that file and the choice of its output time.
#include "translate/modf_mod.h"

#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/tracelog.h"
#include "core/units.h"
#include "translate/headsrc.h"
#include "translate/laywin.h"
#include "translate/outtime.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/filesel.h"

namespace {

// Order matters: Prepare_File_Dialog selects the first pattern, so "*.asc" is the one in force
// when the dialog opens.
const char *const ASCII_TYPES[] = {"*.asc", "*.txt", "*.xyz"};

// A result file read whole that does not hold the grid's cells, said as its first header
// would be.
template <class READER> std::string Reader_Fault(READER &reader, const MODEL_DOMAIN &domain, const char *kind)
{
	// Validity comes first, so the dimensions of a file that could not be read are not compared.
	if (!reader.Valid())
		return "Invalid import file";
	if (reader.Columns() != domain.Columns())
		return Gv_Format("Different number of columns in %s file", kind);
	if (reader.Rows() != domain.Rows())
		return Gv_Format("Different number of rows in %s file", kind);
	if (reader.Layers() != domain.Layers())
		return Gv_Format("Different number of layers in %s file", kind);
	return std::string();
}

} // namespace

void MODFLOW_TRANSLATOR_MODULE::Open_Initial_Source(int target)
{
	// The import events that follow do not say what they are for. They read this member: 1 for
	// heads, 2 for concentrations.
	import_target = target;
	if (target == 1)
	{
		// The dialog takes heads as its own codes, so the setting is translated:
		// HEADS_PREVIOUS_RUN becomes 8, and any option not named here becomes 1. The concentration
		// option below is passed as it stands.
		int current = settings.head_option == HEADS_ASCII_FILES    ? 4
		              : settings.head_option == HEADS_SURFER_GRIDS ? 2
		              : settings.head_option == HEADS_PREVIOUS_RUN ? 8
		                                                           : 1;
		Open(new INITIAL_TYPE_WINDOW(1, 108, 15, current));
	}
	else
		Open(new INITIAL_TYPE_WINDOW(2, 17822, 30, settings.conc_option));
}

void MODFLOW_TRANSLATOR_MODULE::Heads_By_Layer()
{
	settings.head_option = HEADS_BY_LAYER;
	// Filled only when empty, so heads entered earlier survive a second visit. Three layers give
	// entries 1, 2 and 3, each with head 0.0; without a grid the list stays empty.
	if (!settings.layer_heads.Count() && domain)
		for (int layer = 1; layer <= domain->Layers(); ++layer)
			settings.layer_heads.Add(new LAYER_HEAD_ENTRY{layer, 0.0});
	Open(new INITIAL_HEAD_LAYER_WINDOW(&settings.layer_heads));
}

// Returns 1 when the dialog was put up and 0 when it was not. The types must hold at least one
// pattern, since the first is selected without a check.
int MODFLOW_TRANSLATOR_MODULE::Prepare_File_Dialog(const char *title, const std::vector<const char *> &types,
                                                   EVENT_TYPE reply, EVENT_TYPE cancel, const std::string &former)
{
	// One dialog serves several imports. While it is shown, a second request is turned down, or it
	// would change the title and reply event under the first.
	if (!file_dialog || !windowManager || windowManager->Is_Shown(file_dialog))
		return 0;
	file_dialog->Set_Title(title);
	file_dialog->Restore_Directory();
	file_dialog->Clear_Types();
	for (const char *type : types)
		file_dialog->Add_Type(type);
	file_dialog->Select_Type(types.front());
	// A file chosen before: its folder and name are offered again.
	size_t slash = former.find_last_of('/');
	// An empty former name has no slash, so no folder or name is offered.
	if (slash != std::string::npos)
	{
		// A slash at position 0 is the root itself: "/run.hds" gives folder "/" and name
		// "run.hds", where the plain cut would give an empty folder. "/data/run.hds" gives "/data"
		// and "run.hds".
		std::string folder = slash ? former.substr(0, slash) : std::string("/");
		std::string name = former.substr(slash + 1);
		UI_EVENT to_folder(FILE_SELECTION_DIALOG::FOLDER_CHOSEN);
		to_folder.data = const_cast<char *>(folder.c_str());
		file_dialog->Event(to_folder);
		UI_EVENT to_file(FILE_SELECTION_DIALOG::FILE_CHOSEN);
		to_file.data = const_cast<char *>(name.c_str());
		file_dialog->Event(to_file);
	}
	// Both events are set on each use, or the answer would go to the import that used the dialog
	// before.
	file_dialog->replyEvent = reply;
	file_dialog->Set_Cancel_Event(cancel);
	windowManager->Add(file_dialog);
	return 1;
}

void MODFLOW_TRANSLATOR_MODULE::Import_From_Files(int surfer)
{
	if (import_target != 1 && import_target != 2)
	{
		Warn("Not a valid initial type.");
		return;
	}
	int heads = import_target == 1;
	// The option changes before a file is chosen. The cancel event passed below undoes that:
	// RUN_HEADS_BY_LAYER and RUN_SPECIFIED_CONCS each set their own option again.
	if (heads)
		settings.head_option = surfer ? HEADS_SURFER_GRIDS : HEADS_ASCII_FILES;
	else
		settings.conc_option = surfer ? CONCENTRATIONS_SURFER_GRIDS : CONCENTRATIONS_ASCII_FILES;
	std::string title = std::string(heads ? "Import Heads from " : "Import Concentrations from ") +
	                    (surfer ? "Surfer file" : "ASCII file");
	std::vector<const char *> types =
		surfer ? std::vector<const char *>{"*.grd"} : std::vector<const char *>(std::begin(ASCII_TYPES), std::end(ASCII_TYPES));
	Prepare_File_Dialog(title.c_str(), types, surfer ? RUN_SURFER_CHOSEN : RUN_ASCII_CHOSEN,
	                    heads ? RUN_HEADS_BY_LAYER : RUN_SPECIFIED_CONCS, std::string());
}

void MODFLOW_TRANSLATOR_MODULE::Import_Previous_Run()
{
	if (import_target == 1)
	{
		settings.head_option = HEADS_PREVIOUS_RUN;
		Prepare_File_Dialog("Import head from MODFLOW run", {"*.hds"}, RUN_PREVIOUS_HEADS_CHOSEN, RUN_HEADS_BY_LAYER,
		                    settings.ch_bin.file_name);
	}
	else if (import_target == 2)
	{
		// The concentration option changes only if the dialog was put up. A former file is offered
		// only once one is held.
		if (Prepare_File_Dialog("Import concentration from MT3D run", {"*.ucn"}, RUN_PREVIOUS_CONCS_CHOSEN,
		                        RUN_SPECIFIED_CONCS, settings.conc_file_held ? settings.conc_file : std::string()))
			settings.conc_option = CONCENTRATIONS_PREVIOUS_RUN;
	}
	else
		Warn("Not a valid initial type.");
}

void MODFLOW_TRANSLATOR_MODULE::Import_List_Chosen(EVENT_TYPE list_event)
{
	if (import_target != 1 && import_target != 2)
	{
		Warn("Not a valid initial type.");
		return;
	}
	int heads = import_target == 1;
	// Emptying the list makes Import_Files_Names take the newly chosen file; a list that still
	// matched the layer count would be shown with its old files.
	if (list_event == RUN_ASCII_LIST)
		(heads ? settings.ascii_head_files : settings.ascii_conc_files).Clear();
	else
		(heads ? settings.grid_head_files : settings.grid_conc_files).Clear();
	Post(list_event);
}

void MODFLOW_TRANSLATOR_MODULE::Previous_Run_Chosen(int heads)
{
	std::string path = file_dialog ? file_dialog->File_Name() : std::string();
	const char *kind = heads ? ".HDS" : ".UCN";
	if (!heads)
	{
		settings.conc_file = path;
		settings.conc_file_held = 1;
		conc_import_code = 3;
		settings.conc_option = CONCENTRATIONS_PREVIOUS_RUN;
	}
	// Having no grid counts as a fault, which also keeps the steps below from using a null domain.
	std::string fault = domain ? Previous_Run_Fault(path, *domain, kind) : std::string("Invalid import file");
	// Then the whole file read: every output time must hold the grid.
	if (fault.empty() && heads)
	{
		// The reader is a member because the output time dialog works from it after this method
		// has returned. Output_Time_Chosen frees it.
		previous_heads.reset(new MF_DATA(path.c_str(), 65536));
		fault = Reader_Fault(*previous_heads, *domain, kind);
	}
	else if (fault.empty())
	{
		previous_concs.reset(new MT_DATA(path.c_str(), 65536));
		fault = Reader_Fault(*previous_concs, *domain, kind);
	}
	if (!fault.empty())
	{
		if (heads)
			previous_heads.reset();
		else
			previous_concs.reset();
		Trace_Log(fault.c_str(), "modf_mod", 0);
		// The window is given RUN_IMPORT_PREVIOUS, the event that offers the file dialog again;
		// import_target still says for which import.
		Open(new WARNING_EVENT_WINDOW(5, 5, fault.c_str(), RUN_IMPORT_PREVIOUS));
		return;
	}
	if (heads)
	{
		// The head file's name replaces the former one only after both checks have passed.
		settings.ch_bin.file_name = path;
		// Without this the times of a file chosen earlier would stay ahead of the new ones.
		import_times.clear();
		auto &times = previous_heads->Time_List();
		for (FILE_STRUCTURE<MODFLOW_HEADER> *time = times.First(); time; time = times.Next())
			import_times.push_back(*time);
		// Tells the next two steps which reader and which setting the chosen time belongs to: 1
		// for heads, 2 for concentrations.
		import_time_kind = 1;
	}
	else
		import_time_kind = 2;
	Post(RUN_CHOOSE_OUTPUT_TIME);
}

void MODFLOW_TRANSLATOR_MODULE::Choose_Output_Time()
{
	const MODEL_UNITS *model_units =
		units ? units : ::Ask(owner, RET_MODEL_UNITS);
	// The reader is tested as well as the kind, because the kind stays set after the reader has
	// been freed. A repeated event then opens nothing.
	if (import_time_kind == 1 && previous_heads)
		Open(new SELECT_OUTPUT_TIME_DIALOG(settings.ch_bin.output_time, *previous_heads, model_units));
	else if (import_time_kind == 2 && previous_concs)
		Open(new SELECT_OUTPUT_TIME_DIALOG(static_cast<int>(settings.conc_time_step), *previous_concs, model_units));
}

void MODFLOW_TRANSLATOR_MODULE::Output_Time_Chosen(const UI_EVENT &event)
{
	// The number arrives on the heap and belongs to this method, so it is copied and deleted
	// before any return.
	int *chosen = static_cast<int *>(event.data);
	int index = chosen ? *chosen : 0;
	delete chosen;
	// Output times count from 1, the lowest Model_Valid accepts. Missing data becomes 0 and leaves
	// both the setting and the reader as they were.
	if (index < 1)
		return;
	if (import_time_kind == 1)
	{
		settings.ch_bin.output_time = index;
		previous_heads.reset();
	}
	else if (import_time_kind == 2)
	{
		settings.conc_time_step = index;
		previous_concs.reset();
	}
}

void MODFLOW_TRANSLATOR_MODULE::Import_Files_Names(int surfer, int kind)
{
	if (kind != 1 && kind != 2)
	{
		Warn("Not a valid initial type.");
		return;
	}
	// A reference, since the window opened below edits the list in the settings themselves.
	IMPORT_FILE_LIST &list = surfer ? (kind == 1 ? settings.grid_head_files : settings.grid_conc_files)
	                                : (kind == 1 ? settings.ascii_head_files : settings.ascii_conc_files);
	int NL = domain ? domain->Layers() : 0;
	// Without a file per layer, every layer takes the file just chosen.
	if (list.Count() != NL || !NL)
	{
		std::string path = file_dialog ? file_dialog->File_Name() : std::string();
		std::string fault = domain ? Import_File_Fault(surfer, path, *domain)
		                           : std::string(surfer ? "Not a valid SURFER .GRD File" : "Not a valid ASCII File");
		if (!fault.empty())
		{
			Warn(fault);
			return;
		}
		// Cleared only after the file has passed, so a refused file leaves the former entries in
		// place. For 3 layers the same path is then entered for layers 1, 2 and 3.
		list.Clear();
		for (int layer = 1; layer <= NL; ++layer)
			list.Add(new IMPORT_FILE_ENTRY{layer, 10, path});
	}
	std::string what = kind == 1 ? "Heads" : "Concentrations";
	std::string title = "Import " + what + (surfer ? " from GRD File" : " from ASCII File");
	std::string prompt = std::string("Change your initial ") + (kind == 1 ? "heads" : "conc.") +
	                     (surfer ? " file" : " files") + " and/or the number of";
	if (surfer)
		Open(new GRID_IMPORT_WINDOW(&list, domain, file_dialog, title.c_str(), prompt.c_str()));
	else
		Open(new ASCII_IMPORT_WINDOW(&list, domain, file_dialog, title.c_str(), prompt.c_str()));
}

void MODFLOW_TRANSLATOR_MODULE::Get_GRD_Import_Files_Names(int kind)
{
	Import_Files_Names(1, kind);
}

void MODFLOW_TRANSLATOR_MODULE::Get_ASCII_Import_Files_Names(int kind)
{
	Trace_Log("Get_ASCII_Import_Files_Names", "modf_mod", 0);
	Import_Files_Names(0, kind);
	Trace_Log("Get_ASCII_Import_Files_Names complete", "modf_mod", 0);
}

// Returns 1 for an event handled here. On 0, Command offers it to the transport events and then to
// the base class.
int MODFLOW_TRANSLATOR_MODULE::Import_Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case RUN_INITIAL_HEADS:
		Open_Initial_Source(1);
		return 1;
	case RUN_INITIAL_CONCS:
		Open_Initial_Source(2);
		return 1;
	// Also the cancel event of the head file dialogs, so backing out of one leads to the heads by
	// layer.
	case RUN_HEADS_BY_LAYER:
		Heads_By_Layer();
		return 1;
	case RUN_SPECIFIED_CONCS:
		conc_import_code = 0;
		settings.conc_option = CONCENTRATIONS_SPECIFIED;
		return 1;
	case RUN_IMPORT_ASCII:
		Import_From_Files(0);
		return 1;
	case RUN_IMPORT_SURFER:
		Import_From_Files(1);
		return 1;
	case RUN_IMPORT_PREVIOUS:
		Import_Previous_Run();
		return 1;
	// A chosen file takes two events: this one empties the list and posts the list event, which
	// fills it and opens its window.
	case RUN_ASCII_CHOSEN:
		Import_List_Chosen(RUN_ASCII_LIST);
		return 1;
	case RUN_SURFER_CHOSEN:
		Import_List_Chosen(RUN_SURFER_LIST);
		return 1;
	case RUN_ASCII_LIST:
		Get_ASCII_Import_Files_Names(import_target);
		return 1;
	case RUN_SURFER_LIST:
		Get_GRD_Import_Files_Names(import_target);
		return 1;
	case RUN_PREVIOUS_HEADS_CHOSEN:
		Previous_Run_Chosen(1);
		return 1;
	case RUN_PREVIOUS_CONCS_CHOSEN:
		Previous_Run_Chosen(0);
		return 1;
	case RUN_CHOOSE_OUTPUT_TIME:
		Choose_Output_Time();
		return 1;
	case OUTPUT_TIME_CHOSEN:
		Output_Time_Chosen(event);
		return 1;
	default:
		return 0;
	}
}
