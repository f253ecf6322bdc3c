#include "shell/mainevnt.h"

#include "core/cube_def.h"
#include "core/filestamp.h"
#include "core/hugemem.h"
#include "core/leftsave.h"
#include "core/numfmt.h"
#include "core/pathlimit.h"
#include "core/ordered.h"
#include "core/projinfo.h"
#include "core/textline.h"
#include "core/tracelog.h"
#include "core/utf8.h"
#include "graphics/grid_layr.h"
#include "graphics/prn_win.h"
#include "kit/ui_msg.h"
#include "platform/files.h"
#include "platform/runwatch.h"
#include "platform/spawn.h"
#include "shell/dataset.h"
#include "shell/import.h"
#include "shell/mainwin.h"
#include "shell/mwaside.h"
#include "shell/mwsteps.h"
#include "shell/modenum.h"
#include "shell/projfile.h"
#include "shell/projsave.h"
#include "shell/prop_mod.h"
#include "shell/runend.h"
#include "shell/startup.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpsys.h"
#include "widgets/longwork.h"
#include "widgets/mwevents.h"
#include "widgets/unitswin.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

// ---------------------------------------------------------------- the main window's events

namespace {

const UI_HELP_CONTEXT GENERAL_HELP_TOPIC = 10013; // the main menu's topic

DISPATCH_WINDOW_MAKER window_makers[DISPATCH_WINDOWS] = {};
PROJECT_NAME_CHECK project_name_check = nullptr;
DOMAIN_LAYER_MAKER property_number_layer_maker = nullptr;

// Windows hidden with the minimised main window, front first.
std::vector<UIW_WINDOW *> hidden_windows;

// The main window's own start (its other events are in widgets/mwevents.h).
const EVENT_TYPE FIRST_EVENT = S_CREATE;

void Trace(const std::string &message, int line)
{
	Trace_Log(message.c_str(), "mainevnt", line);
}

} // namespace

const char *const MUST_OPEN = "Must open or create a file first";

void Set_Dispatch_Window_Maker(int window, DISPATCH_WINDOW_MAKER maker)
{
	if (window >= 0 && window < DISPATCH_WINDOWS)
		window_makers[window] = maker;
}

void Set_Property_Number_Layer_Maker(DOMAIN_LAYER_MAKER maker)
{
	property_number_layer_maker = maker;
}

void Set_Project_Name_Check(PROJECT_NAME_CHECK check)
{
	project_name_check = check;
}

std::string Project_Name_Refusal(const std::string &project_path)
{
	// A path the system would not take for every file of the project is refused first.
	std::string refused = Gv_Project_Path_Refusal(project_path);
	if (!refused.empty())
		return refused + ".";
	return project_name_check ? project_name_check(project_path) : std::string();
}

void MAIN_EVENTS::Tell(const std::string &message)
{
	Trace(message, __LINE__);
	Warn(message.c_str());
}

int MAIN_EVENTS::Open_Window(int kind, EVENT_TYPE continuation)
{
	DISPATCH_WINDOW_MAKER maker = window_makers[kind];
	UIW_WINDOW *window = maker ? maker(&w, continuation) : nullptr;
	if (!window)
		return 0;
	if (w.windowManager)
		w.windowManager->Add(window);
	return 1;
}


void MAIN_WINDOW::Open_Window_Of(int kind, EVENT_TYPE continuation)
{
	MAIN_EVENTS(*this).Open_Window_Of(kind, continuation);
}

void MAIN_WINDOW::Show_File_Dialog(FILE_SELECTION_DIALOG *dialog, const char *title, const char *pattern,
	EVENT_TYPE ok, EVENT_TYPE cancel)
{
	MAIN_EVENTS(*this).Show_File_Dialog(dialog, title, pattern, ok, cancel);
}

int MAIN_WINDOW::Ready_To_Leave_For(const std::string &target, PROJECT_LOCK &lock, int asked, EVENT_TYPE way_out)
{
	return MAIN_EVENTS(*this).Ready_To_Leave_For(target, lock, asked, way_out);
}

int MAIN_WINDOW::Save_Mode_Work()
{
	return MAIN_EVENTS(*this).Save(UI_EVENT(SAVE_DATA));
}

EVENT_TYPE MAIN_WINDOW::Event(const UI_EVENT &event)
{
	MAIN_EVENTS steps(*this);
	EVENT_TYPE type = event.type;
	if (type == E_MSWINDOWS)
		return steps.Raw_Message(event);
	// While a file dialog asks for the main window, the menus and buttons do not act (a
	// choice would take the dialog over, or leave its OK nothing to do): the dialog comes
	// forward instead.
	if (event.Is_Choice() && windowManager)
		for (FILE_SELECTION_DIALOG *asking : {file_dialog, static_cast<FILE_SELECTION_DIALOG *>(file_chooser)})
			if (asking && windowManager->Is_Shown(asking))
			{
				windowManager->Add(asking);
				return type;
			}
	switch (type)
	{
	case FIRST_EVENT:
		return steps.First_Event(event);
	case REDRAW_VIEW:
	{
		EVENT_TYPE cursor = MOUSE_WAIT(eventManager);
		Redraw();
		MOUSE_PREVIOUS_STATE(eventManager, cursor);
		return type;
	}
	case OPTION_OPEN:
		steps.Option_Open();
		return type;
	case L_HELP:
	{
		// "&General Help", or the help key where nothing has a topic of its own: the main
		// menu's topic.
		EVENT_TYPE ccode = UIW_WINDOW::Event(event);
		if (ccode == S_UNKNOWN && helpSystem)
			helpSystem->DisplayHelp(windowManager, GENERAL_HELP_TOPIC);
		return type;
	}
	case SAVE_DATA_AS:
		steps.Save_As_Chosen();
		return type;
	case OPEN_CHOSEN:
		steps.Open_Chosen();
		return type;
	case OPEN_OTHER_PROJECT:
		steps.Open_Other(other_project);
		return type;
	case SORT_LAYERS:
		drawing_manager->order_flag = 0;
		drawing_manager->Sort_Layers();
		return type;
	case WELCOME:
		steps.Open_Window_Of(WELCOME_WINDOW_MAKER);
		return type;
	case ABOUT:
		steps.Open_Window_Of(ABOUT_WINDOW_MAKER);
		return type;
	case NEW_ITEM:
	case NEW_UNITS:
	case NEW_MT3D_UNITS:
	case NEW_ASK_MAP:
	case NEW_CHOOSE_DXF:
	case NEW_DXF_CHOSEN:
	case NEW_MESH:
	case NEW_CREATE:
		steps.New_Step(type);
		return type;
	case SAVE_DATA:
		steps.Save(event);
		return type;
	case EXIT_ITEM:
		steps.Exit_Asked();
		return type;
	case OPEN_ITEM:
		steps.Open_Item();
		return type;
	case SAVE_AS_ITEM:
		steps.Save_As_Item(Save_Follow_Up(event));
		return type;
	case PRINT_TO_FILE_CHOSEN:
	case PRINT_ITEM:
	case PRINT_GO:
	case PRINT_DXF:
	case PRINT_TO_DXF_ITEM:
		steps.Print_Step(type);
		return type;
	case INPUT_ITEM:
		steps.Input_Item();
		return type;
	case OUTPUT_ITEM:
		steps.Output_Item();
		return type;
	case RUN_ITEM:
		steps.Run_Item();
		return type;
	case NUMERIC_ENGINES_ITEM:
		steps.Open_Window_Of(NUMERIC_ENGINES_MAKER);
		return type;
	case READ_DATA:
		steps.Pass_To(Is_Results_Mode(current_mode) ? slots[KIND_OUT] : slots[KIND_ELV], event);
		return type;
	case EXPORT:
	{
		UI_EVENT kind = event;
		if (export_kind >= EXPORT_EVAPOTRANSPIRATION && export_kind <= EXPORT_CONDUCTIVITY)
			kind.type = export_kind;
		// A kind serves one export: a later export of another view is its own.
		export_kind = 0;
		steps.Pass_To(slots[KIND_OUT], kind);
		return type;
	}
	case TRANSPORT_INPUT:
		Expect_Menu_Set(MENU_SET_TRANSPORT_INPUT, MODE_TRANSPORT);
		Post(TO_TRANSPORT_MODE);
		return type;
	case FLOW_INPUT:
		Expect_Menu_Set(MENU_SET_FLOW_INPUT, MODE_GRID);
		Post(GRID_MODE);
		return type;
	case MT3D_RUN_MENU:
		Build_Transport_Run_Menu();
		if (model_units.mass == -1 || model_units.concentration == -1)
			steps.Open_Window_Of(MT3D_UNITS_MAKER, ONLY_CLOSE);
		Expect_Menu_Set(MENU_SET_NONE, MODE_ANY);
		return type;
	case FLOW_RUN_MENU:
		Build_Run_Menu();
		Expect_Menu_Set(MENU_SET_NONE, MODE_ANY);
		return type;
	case KEY_EVENT:
		return steps.Key(event);
	case CLEAN_UP:
		steps.Clean_Up();
		return type;
	case RUN_ENGINES:
		steps.Run_Engines();
		return type;
	case ENGINE_RUN_REPORT:
		steps.Engine_Run_Report();
		return type;
	case LEFT_RUN_ENDED:
		steps.Left_Run_Ended();
		return type;
	default:
		break;
	}
	if (type >= EXPORT_EVAPOTRANSPIRATION && type <= EXPORT_CONDUCTIVITY)
	{
		// The chosen kind goes with the file asked for now; the dialog's OK sends the export.
		static const char *const titles[] = {"Export Evapotranspiration - ASCII", "Export Storage - ASCII",
			"Export Recharge - ASCII", "Export Conductivity - ASCII"};
		export_kind = type;
		steps.Show_File_Dialog(file_chooser, titles[type - EXPORT_EVAPOTRANSPIRATION], "*.asc", EXPORT, ONLY_CLOSE);
		return type;
	}
	if (type >= RECENT_FIRST && type <= RECENT_LAST)
	{
		steps.Recent_Project(type);
		return type;
	}
	if (Is_Import_Step(type))
		return Import_Step(event);
	return Mode_Event(event);
}

// ---------------------------------------------------------------- raw messages

EVENT_TYPE MAIN_EVENTS::Raw_Message(const UI_EVENT &event)
{
	UI_WINDOW_MANAGER *manager = w.windowManager;
	// The program's other top-level windows.
	std::vector<UIW_WINDOW *> others;
	if (manager)
		for (UI_WINDOW_OBJECT *object = manager->First(); object; object = object->Next())
			if (object != &w && object->Inherited(ID_WINDOW) && object->screenID != w.screenID)
				others.push_back(static_cast<UIW_WINDOW *>(object));
	unsigned message = event.message.message;
	uintptr_t wParam = static_cast<uintptr_t>(event.message.wParam);
	switch (message)
	{
	case WM_CLOSE:
		// The window's close box (and the window manager's close) ends the program as
		// "e&Xit" does, with the same questions.
		if (event.Target() == &w)
		{
			Exit_Asked();
			return event.type;
		}
		return w.UIW_WINDOW::Event(event);
	case WM_DESTROY:
		// The windows hidden while the main window was minimized go with the others.
		others.insert(others.end(), hidden_windows.begin(), hidden_windows.end());
		hidden_windows.clear();
		for (UIW_WINDOW *other : others)
		{
			manager->Add(other);
			manager->Event(UI_EVENT(S_CLOSE));
		}
		return w.UIW_WINDOW::Event(event);
	case WM_SIZE:
	{
		if (wParam != SIZE_MINIMIZED && wParam != SIZE_RESTORED)
			return w.UIW_WINDOW::Event(event);
		EVENT_TYPE answer = w.UIW_WINDOW::Event(event);
		if (wParam == SIZE_MINIMIZED)
		{
			// A modal wait keeps its window.
			for (UIW_WINDOW *other : others)
				if (other != manager->Modal_Window())
				{
					w.windows_hidden = 1;
					hidden_windows.push_back(manager->Subtract(other));
				}
		}
		else
		{
			// Back in their order: the front one last.
			for (auto other = hidden_windows.rbegin(); other != hidden_windows.rend(); ++other)
				manager->Add(*other);
			hidden_windows.clear();
		}
		return answer;
	}
	case WM_ACTIVATE:
	{
		unsigned state = static_cast<unsigned>(wParam & 0xFFFF);
		if (state == WA_INACTIVE)
			return w.UIW_WINDOW::Event(event);
		if (state > WA_CLICKACTIVE)
			return event.type;
		if (w.windows_hidden)
		{
			w.windows_hidden = 0;
			return event.type;
		}
		return w.UIW_WINDOW::Event(event);
	}
	default:
		return w.UIW_WINDOW::Event(event);
	}
}

// ---------------------------------------------------------------- opening

EVENT_TYPE MAIN_EVENTS::First_Event(const UI_EVENT &event)
{
	EVENT_TYPE answer = w.UIW_WINDOW::Event(event);
	if (!w.first_event)
		return answer;
	w.first_event = 0;
	std::string project = Command_Line_Project(w.argc, w.argv);
	if (!project.empty())
	{
		w.project_path = project;
		w.project_file_path = project;
		w.Post(OPTION_OPEN);
	}
	else
	{
		// A project the user named that is not there is said, not passed over.
		std::string missing = Command_Line_Missing_Project(w.argc, w.argv);
		if (!missing.empty() && w.windowManager)
			w.windowManager->Add(new WARNING_WINDOW(5, 5, Gv_Format("File %s not found!", missing.c_str()).c_str()));
		w.Post(WELCOME);
	}
	return answer;
}

void MAIN_EVENTS::Open_Item()
{
	if (w.windowManager && w.windowManager->Is_Shown(w.file_dialog))
		return;
	Show_File_Dialog(w.file_dialog, "Open Gravelon file", "*.gvf", OPEN_CHOSEN, ONLY_CLOSE);
}

void MAIN_EVENTS::Open_Chosen()
{
	if (w.file_dialog)
		Open_Other(w.file_dialog->File_Name());
}

void MAIN_EVENTS::Recent_Project(EVENT_TYPE item)
{
	Open_Other(w.recent_files.Entry(item - RECENT_FIRST + 1));
}

void MAIN_EVENTS::Open_Other(std::string chosen)
{
	// Projects are opened from the main menu only: elsewhere a module holds the project.
	if (chosen.empty() || w.current_mode != MODE_MAIN_MENU)
		return;
	// Kept apart from the file dialog and the recent list, which a Save As on the way changes.
	w.other_project = chosen;
	// The open project's work that is not on disk is asked about first: given up, the
	// project stays open as it is.
	if (!w.Leaving_Project_Asked(OPEN_OTHER_PROJECT))
		return;
	w.project_file_path = w.project_path;
	w.project_path = chosen;
	if (w.project_file_path.empty())
		w.project_file_path = chosen;
	w.Post(OPTION_OPEN);
}

// The open model in the map: the grid and property-number overlays and the plan view.
void MAIN_EVENTS::Show_Model()
{
	MODEL_DOMAIN *domain = w.model_domain;
	GRID_LAYER *grid = new GRID_LAYER;
	grid->Set_Domain(domain);
	if (!w.drawing_manager->Add(grid, 1))
		delete grid;
	domain->Set_View_Mode(By_Layer);
	w.drawing_manager->Set_Show_By(By_Layer);
	if (property_number_layer_maker)
		if (DRAWING_LAYER *numbers = property_number_layer_maker(domain))
			if (!w.drawing_manager->Add(numbers, 1))
				delete numbers;
	double x_low = 0.0, x_high = 0.0, y_low = 0.0, y_high = 0.0;
	domain->X_Range(x_low, x_high);
	domain->Y_Range(y_low, y_high);
	w.screen_device.Set_Y_Factor(1.0);
	w.screen_device.Set_World_Min(x_low, y_low);
	w.screen_device.Set_World_Max(x_high, y_high);
	w.screen_device.Reset_View();
	w.screen_device.Compute_Scale();
	w.drawing_manager->Set_Device(&w.screen_device);
}

// A project file that cannot be read is not opened: a project made of defaults would later
// be written over it. `problem` then says why.
int MAIN_EVENTS::Project_Readable(std::string &problem)
{
	// Read aside: the program's project information is still the open project's.
	PROJECT_INFO aside;
	PROJECT_FILE record;
	record.info = &aside;
	std::string why;
	if (record.Read(w.project_path, &why))
		return 1;
	problem = Gv_Excerpt(std::string("Project file ") + w.project_path, 200) + ": " + why;
	return 0;
}

void MAIN_EVENTS::Not_Opened(const std::string &message)
{
	w.project_path.clear();
	w.project_file_path.clear();
	Set_Title("Gravelon");
	w.Redraw();
	Redisplay();
	Tell(message);
}

// A save that a kill cut short is finished (or undone) before the project is read, and the
// user is told which (`told`, "" when there was none); one that cannot be finished keeps the
// project from being opened, as one whose file cannot be read, `told` saying why.
int MAIN_EVENTS::Interrupted_Save_Finished(std::string &told)
{
	return Finish_Interrupted_Save(w.project_path, told);
}

void MAIN_EVENTS::Not_Opened()
{
	// Leaving it was given up: it is written as the program ends, as any open project.
	w.leave_unwritten = 0;
	if (w.model_domain)
		w.project_path = w.project_file_path;
	else
	{
		w.project_path.clear();
		w.project_file_path.clear();
	}
}

void MAIN_EVENTS::Option_Open()
{
	Trace("OPTION_OPEN Start", __LINE__);
	MOUSE_WAIT(w.eventManager);
	if (w.current_mode != MODE_MAIN_MENU || w.project_path.empty())
	{
		MOUSE_VIEW(w.eventManager);
		return;
	}
	// A project whose files the system would not all take by their paths is not opened:
	// its saves would fail part of the way.
	const std::string too_long = Gv_Project_Path_Refusal(w.project_path);
	if (!too_long.empty())
	{
		const int had_project = w.model_domain != nullptr;
		Not_Opened();
		if (had_project)
			Tell("The project was not opened: " + too_long + ". The open project stays as it was.");
		else
			Not_Opened("The project was not opened: " + too_long + ".");
		MOUSE_VIEW(w.eventManager);
		return;
	}
	// One copy edits a project at a time: another copy's is opened read-only, or not at all.
	PROJECT_LOCK lock;
	int read_only = 0;
	if (!w.Lock_For_Opening(w.project_path, lock, read_only))
	{
		Not_Opened();
		MOUSE_VIEW(w.eventManager);
		return;
	}
	// A Save As from or to a project here that a kill cut short leaves nothing that stays.
	// Finishing a save of many files takes its time: the Status window says what it finishes
	// and how far it has come; it goes before anything is said.
	std::string told;
	int finished = 1;
	{
		LONG_WORK work("Opening the project " + std::filesystem::path(w.project_path).filename().string());
		Gv_Finish_Abandoned_Saves(w.project_path);
		finished = read_only || Interrupted_Save_Finished(told);
	}
	// A project that cannot be opened is said while the open one (if any) stays open.
	if (!finished || !Project_Readable(told))
	{
		if (w.model_domain)
		{
			Not_Opened();
			Tell(Full_Stop(told) + " The open project stays as it was.");
		}
		else
		{
			Not_Opened(told);
			w.Hold_Project(lock, 0);
		}
		MOUSE_VIEW(w.eventManager);
		return;
	}
	// The open project's file is written as it is left; until the other is read whole the
	// open project stays, set aside.
	std::string open_project;
	if (w.model_domain)
	{
		open_project = w.project_file_path;
		Trace("Write_GVF()", __LINE__);
		// Left for another project the user chose, a Save As answered here opens that one once
		// it has written this one.
		const int other = w.project_path == w.other_project && w.project_path != open_project;
		if (!w.Write_GVF_Leaving(other ? OPEN_OTHER_PROJECT : 0))
		{
			// The open project stays open: what it holds has not been saved.
			Not_Opened();
			MOUSE_VIEW(w.eventManager);
			return;
		}
	}
	// What finishing a save cut short by a kill did.
	if (!told.empty())
		Tell(told);
	const std::string path = w.project_path;
	PROJECT_ASIDE aside(w, open_project);
	if (!Read_In_Place(aside, lock, read_only))
		Tell(Gv_Excerpt("Project file " + path, 200) +
			": there is not enough memory to open it; the project is not open and its files are kept as they were." +
			(aside.Holds_Project() ? " The open project stays as it was." : ""));
	MOUSE_VIEW(w.eventManager);
}

int MAIN_EVENTS::Read_In_Place(PROJECT_ASIDE &aside, PROJECT_LOCK &lock, int read_only)
{
	// The project file is the one read from now on: nothing of the project set aside is
	// written under its name.
	w.project_file_path = w.project_path;
	// Memory that runs out while the project is read ends the open alone: the project is
	// not left half read, where a save would write its files over, and the one set aside
	// comes back.
	if (!Made_Whole([&] {
			// Read-only from the first: nothing of it is written while it is read.
			w.Open_Read_Only(read_only);
			Open_Project();
			return 1;
		}))
	{
		aside.Put_Back();
		Gv_Give_Back_Memory();
		return 0;
	}
	w.Hold_Project(lock, read_only);
	aside.Let_Go();
	w.Post(SORT_LAYERS);
	w.Event(UI_EVENT(S_REDISPLAY));
	// The map still holds the picture of the project before.
	w.Post(REDRAW_VIEW);
	return 1;
}

int MAIN_EVENTS::Made_Whole(const std::function<int()> &make)
{
	const unsigned long refused = Gv_Job_Refusals();
	try
	{
		GV_MEMORY_JOB job;
		if (!make())
			return 0;
	}
	catch (const std::bad_alloc &)
	{
		return 0;
	}
	return Gv_Job_Refusals() == refused;
}

void MAIN_EVENTS::Open_Project()
{
	LONG_WORK work("Opening the project " + std::filesystem::path(w.project_path).filename().string());
	// Only a project that opens goes to the front of the recent list.
	w.recent_files.Add(w.project_path.c_str());
	w.Build_Main_Menu();
	Set_Title(w.Project_Title());
	Set_Project_Journal(w.project_path);
	Trace("MODEL_DOMAIN(2, 2, 2, 0, 0, 0, 10, 10, 6)", __LINE__);
	w.Set_Model_Domain(new MODEL_DOMAIN(2, 2, 2, 0, 0, 0, 10, 10, 6));
	Trace("Read_GVF()", __LINE__);
	w.Read_GVF();
	// A run left going when a copy of the program ended, and over since, leaves no mark.
	Gv_Remove_Ended_Run_Mark(Engine_Run_Ini(Full_Project_Path(w.project_path)));
	w.Add_BitMap(Engine_Run_Ini(w.project_path).c_str());
	Show_Model();
	Trace("Create_Modules()", __LINE__);
	w.Create_Modules();
	w.Hold_Read_Only_Files();
	Trace("LOAD_DATA", __LINE__);
	w.Brodcast_Event(UI_EVENT(LOAD_DATA));
	// A grid file that could not be read holds the project: the title says so.
	Set_Title(w.Project_Title());
	// The grid's loading keeps the slice of the grid it replaced: for a project just
	// opened that is the placeholder's, so the views start on the top layer instead.
	if (w.model_domain)
		w.model_domain->Set_Current_Layer(w.model_domain->Layers() - 1);
	Trace("Sort_Layers", __LINE__);
	w.drawing_manager->Sort_Layers();
	w.drawing_manager->Show_Layers(0, LAYER_TYPE_FIXED);
}

// Runs `work` as a memory job. When memory runs out, `dropped` is given the recent list as it
// was before (null when even that could not be kept).
void MAIN_EVENTS::Keeping_Recent_Files(
	const std::function<void()> &work, const std::function<void(const RECENT_FILES *)> &dropped)
{
	RECENT_FILES recent;
	int kept = 0;
	try
	{
		GV_MEMORY_JOB job;
		recent = w.recent_files;
		kept = 1;
		work();
	}
	catch (const std::bad_alloc &)
	{
		dropped(kept ? &recent : nullptr);
	}
}

// ---------------------------------------------------------------- saving

int MAIN_EVENTS::Save(const UI_EVENT &event)
{
	const int saved = Save_Once();
	const EVENT_TYPE follow_up = Save_Follow_Up(event);
	if (!follow_up)
		return saved;
	if (saved)
	{
		w.Go_On(follow_up);
		return 1;
	}
	// Asked on the way out of the mode, a save that failed (it said why) asks again, with
	// Save As besides: No still leaves the edits, Cancel stays.
	MODULE *module = w.Mode_Module(w.current_mode);
	while (module && w.windowManager)
	{
		// What No does is said as it is asked, and done as it was said.
		const MAIN_WINDOW::NO_OUTCOME no = w.Mode_No_Outcome();
		switch (w.Ask_After_Failed_Save(module, no))
		{
		case NOT_SAVED_WINDOW::TRY_AGAIN:
			if (!Save_Once())
				continue;
			w.Go_On(follow_up);
			return 1;
		case NOT_SAVED_WINDOW::SAVE_AS:
			// The way out goes on once the Save As has written the project.
			w.Offer_Save_As(follow_up);
			return 0;
		case NOT_SAVED_WINDOW::LEAVE:
			if (no == MAIN_WINDOW::NO_KEEPS_EDITS)
				w.Edits_Kept_On_No();
			else if (w.eventManager)
				w.eventManager->Put(UI_EVENT(LOAD_DATA));
			// After what reading the work back says, if anything.
			w.Go_On(follow_up);
			return 0;
		default:
			return 0;
		}
	}
	return 0;
}

int MAIN_EVENTS::Save_Once()
{
	if (w.Refuse_Read_Only("saving"))
		return 0;
	std::string held = Dataset_Held(w.project_path);
	if (!held.empty())
	{
		Warn(("Nothing was saved. " + held +
			" Until it is whole again no file of the project is written over; Save As writes the model under "
			"another name.")
				.c_str());
		return 0;
	}
	std::string status = Status_Text();
	Show_Status("Saving Data");
	EVENT_TYPE cursor = MOUSE_WAIT(w.eventManager);
	// What the modules hear is the save alone, without the step that follows it.
	UI_EVENT save_event(SAVE_DATA);
	// Whether the results on disk are the last run's follows the files on disk: a grid-mode
	// save that fails leaves the input the run read.
	const unsigned char run_before = w.model_run;
	// A file another program changed on disk meanwhile is not written over: the user is
	// asked, and may have the save done once more.
	int saved = w.Save_Checked(
		[&] {
			// Memory that runs out ends the save alone: no file changes, and the model stays
			// open to be saved again.
			try
			{
				GV_MEMORY_JOB job;
				// The files of all the modules take their places together, or none does.
				PROJECT_SAVE save(w.project_path);
				if (w.current_mode == MODE_GRID)
				{
					w.Brodcast_Event(save_event);
					w.model_run = 0;
					w.Write_GVF();
				}
				else
					Pass_To(w.Mode_Module(w.current_mode), save_event);
				if (save.Commit())
					return 1;
				w.model_run = run_before;
				if (!save.Refused_As_Changed())
					Tell(save.Failure_Text());
				return 0;
			}
			catch (const std::bad_alloc &)
			{
				// The results are still the input's run. A save stopped once its journal was
				// whole has some files new: the next save or open finishes it.
				w.model_run = run_before;
				Warn((Gv_Excerpt(std::string("The project ") + w.project_path, 200) +
					(!FILE_SET::Left_Unfinished()
							? " was not saved whole: there is not enough memory. Each of its files is whole, the one "
							  "before or the new one; the model is still open, to be saved again."
							: FILE_SET::Left_Changed()
							? " was not saved whole: there is not enough memory. Some of its files are already new; "
							  "saving again or opening the project again finishes the save. The model is still open, to "
							  "be saved again."
							: " was not saved whole: there is not enough memory. None of its files was changed yet; "
							  "saving again or opening the project again finishes the save. The model is still open, to "
							  "be saved again."))
						.c_str());
				return 0;
			}
		},
		nullptr);
	MOUSE_PREVIOUS_STATE(w.eventManager, cursor);
	Show_Status(status);
	// Work a module could not write stays marked unsaved (its module said why).
	MODULE *mode_module = w.Mode_Module(w.current_mode);
	for (MODULE *module : w.slots)
		if (module && (w.current_mode == MODE_GRID || module == mode_module) && module->Unsaved())
			saved = 0;
	return saved;
}

void MAIN_EVENTS::Save_As_Item(EVENT_TYPE follow_up)
{
	w.save_as_follow_up = follow_up;
	const int offered = w.save_as_offered;
	w.save_as_offered = 0;
	Show_File_Dialog(w.file_chooser, "Save File As", "*.gvf", SAVE_DATA_AS, ONLY_CLOSE,
		offered && !w.project_path.empty() ? Gv_Folder_Of(w.project_path) : std::string());
}

void MAIN_EVENTS::Save_As_Chosen()
{
	if (!w.file_chooser || w.project_path.empty())
		return;
	// Asked for in a mode (the work there would have been written over files changed on
	// disk, or could not be saved on the way out), the project goes on under the new name in
	// that mode, and on along the way out once it is written.
	int in_mode = w.current_mode != MODE_MAIN_MENU;
	const EVENT_TYPE follow_up = w.save_as_follow_up;
	w.save_as_follow_up = 0;
	EVENT_TYPE cursor = MOUSE_WAIT(w.eventManager);
	std::string status = Status_Text();
	Show_Status("Saving Data");
	// Memory that runs out ends the Save As alone: the project stays open under its old
	// name, and a module that wrote its files under the new one is not marked saved by it.
	std::string chosen;
	std::string old_path;
	// The project the overwrite question gave up, for this Save As alone.
	const std::string replacing = w.replaced_project;
	w.replaced_project.clear();
	int renaming = 0;
	int written = 0;
	// A project whose folder is gone is written whole from memory: nothing is copied from it.
	const std::string gone = w.Project_Folder_Gone();
	int modified[MODULE_SLOTS] = {};
	Keeping_Recent_Files(
		[&] {
			chosen = w.file_chooser->File_Name();
			// The old project's file is not written: another program may have changed it,
			// and the new project takes its record from memory.
			if (chosen.empty())
				return;
			w.project_file_path = w.project_path;
			old_path = w.project_file_path;
			for (int kind = 0; kind < MODULE_SLOTS; ++kind)
				modified[kind] = w.slots[kind] && w.slots[kind]->Is_Modified();
			// Under its own name the project file is written as on exit: one another
			// program changed on disk is asked about.
			if (Same_Dataset(old_path, chosen))
			{
				w.Write_GVF_Checked();
				return;
			}
			// A name the engines cannot take would be refused at the next run: it is refused now,
			// in the run's words.
			std::string refused = Project_Name_Refusal(chosen);
			if (!refused.empty())
			{
				Tell("Nothing was saved: " + refused);
				return;
			}
			renaming = 1;
			w.project_path = chosen;
			// What an earlier Save As into the folder left when it was cut short goes first.
			Gv_Finish_Abandoned_Saves(chosen);
			// Another copy's project is not written over.
			PROJECT_LOCK lock;
			if (!w.Lock_For_Writing(chosen, lock))
			{
				w.project_path = old_path;
				return;
			}
			Show_Status(status);
			// The copies, the files the modules write under the new name and the project
			// file are one save of the new project: whole, or none of them.
			{
				PROJECT_SAVE save(chosen);
				// A copy that fails says so itself.
				if (!gone.empty() || Save_Dataset_As(&w, old_path.c_str(), chosen.c_str()))
				{
					// The engines' results were not copied: the new project has none.
					const unsigned char run_before = w.model_run;
					if (!gone.empty())
						w.model_run = 0;
					Tell_Saved_As(old_path, chosen);
					if (replacing == chosen)
						Replace_Dataset_Files(chosen);
					// The project file from memory, after the copies: it takes the place of
					// the old one's copy in the same save. One the save cannot write fails it.
					w.project_file_path = chosen;
					w.Write_GVF();
					if (!(written = save.Commit()))
					{
						w.model_run = run_before;
						Tell(save.Failure_Text());
					}
					else if (!gone.empty())
						Tell(Gv_Excerpt("The project " + old_path, 200) + " was saved as " + Gv_Excerpt(chosen, 200) +
							" from memory: its folder " + Gv_Excerpt(gone, 200) +
							" no longer exists (or was moved). The model is whole; what was not held in memory (the "
							"engines' results, and the run settings unless the run menu was open) is not in it.");
				}
			}
			if (written)
			{
				w.recent_files.Add(chosen.c_str());
				// What the Save As said (saved from memory) is read before anything else opens.
				if (in_mode)
				{
					w.Hold_Project(lock, 0);
					w.Go_On(follow_up);
					return;
				}
				// The project is opened again under its new name, which this copy holds.
				w.project_lock.Swap(lock);
				lock.Release();
				w.read_only_project.clear();
				Set_Title("Gravelon");
				w.Build_Main_Menu();
				w.Go_On(OPTION_OPEN, 1);
				// Asked for on a way out of the project, which goes on once it is open again.
				w.Go_On(follow_up);
			}
			else
			{
				// The project stays what it was, and is written where it was.
				w.project_path = old_path;
				w.project_file_path = old_path;
			}
		},
		[&](const RECENT_FILES *recent) {
			if (recent)
				w.recent_files = *recent;
			Save_As_Without_Memory(
				renaming ? old_path : std::string(w.project_path), chosen, written, renaming ? modified : nullptr);
		});
	Show_Status(status);
	MOUSE_PREVIOUS_STATE(w.eventManager, cursor);
}

// A Save As that ran out of memory: the project is again the one under the old name, each
// module as saved or not as it was before, and the user is told what the new name holds.
void MAIN_EVENTS::Save_As_Without_Memory(
	const std::string &old_path, const std::string &chosen, int written, const int *modified)
{
	w.project_path = old_path;
	w.project_file_path = old_path;
	if (modified)
		for (int kind = 0; kind < MODULE_SLOTS; ++kind)
			if (w.slots[kind])
				w.slots[kind]->Set_Modified(modified[kind]);
	w.Build_Main_Menu();
	Set_Title(Gv_Format("Gravelon - [ %s ]", w.project_path.c_str()));
	std::string message = Gv_Excerpt("The project " + old_path, 200) + " was not saved as " +
		Gv_Excerpt(chosen, 200) +
		": there is not enough memory. The project is still open under its old name, and none of its files was "
		"changed; " +
		(written ? std::string("the project under the new name was written whole.")
				 : !FILE_SET::Left_Unfinished() ? std::string("nothing was written under the new name.")
				 : FILE_SET::Left_Changed()
				 ? std::string("the project under the new name was written in part; opening it finishes its save.")
				 : std::string("the project under the new name is not in place yet; opening it finishes its save."));
	Trace(message.c_str(), __LINE__);
	Warn(message.c_str());
}

namespace {

// What the module of each slot holds, as the user knows it.
const char *Work_Of(int kind)
{
	switch (kind)
	{
	case KIND_GRID: return "the grid";
	case KIND_WELL: return "the wells";
	case KIND_PROP: return "the properties";
	case KIND_BND: return "the boundaries";
	case KIND_PART: return "the particles";
	case KIND_OUT: return "the results";
	case KIND_RUN: return "the run settings";
	case KIND_CALB: return "the calibration";
	case KIND_CCALB: return "the concentration calibration";
	case KIND_ANT: return "the annotations";
	case KIND_ELV: return "the elevations";
	case KIND_ZBUD: return "the zone budgets";
	case KIND_MT3D: return "the transport model";
	default: return "a part of the model";
	}
}

} // namespace

// The modules save their files under the new name and copy the result files they read.
// A Save As writes the whole project or fails as a whole: a module holding work not on disk
// that gave the save none of its files fails it.
void MAIN_EVENTS::Tell_Saved_As(const std::string &old_path, const std::string &new_path)
{
	FILE_SET *set = FILE_SET::Open_Set();
	SAVE_AS_RECORD record{old_path, new_path};
	UI_EVENT event(SAVE_DATA_AS);
	event.data = &record;
	int unsaved[MODULE_SLOTS] = {};
	for (int kind = 0; kind < MODULE_SLOTS; ++kind)
		unsaved[kind] = w.slots[kind] && w.slots[kind]->Unsaved();
	size_t before = Answers_In_This_Save();
	std::vector<int> silent;
	w.Brodcast_Event(event, [&](int kind) {
		const size_t now = Answers_In_This_Save();
		if (set && kind >= 0 && kind < MODULE_SLOTS && unsaved[kind] && now == before && !set->Has_Failed())
			silent.push_back(kind);
		before = now;
	});
	for (int kind : silent)
		set->Failed(new_path, "the work on " + std::string(Work_Of(kind)) + ", not yet saved, was not written under this name");
}

// The overwrite question was answered Yes: the old project's files stay until the Save As
// that follows has its own files in place, and then those the new project has none of go
// with the same save.
void MAIN_EVENTS::Clean_Up()
{
	w.replaced_project.clear();
	if (!w.file_chooser)
		return;
	std::string chosen = w.file_chooser->File_Name();
	if (chosen.empty() || Same_Dataset(chosen, w.project_path))
		return;
	w.replaced_project = chosen;
}

// ---------------------------------------------------------------- a new project

int MAIN_EVENTS::Ready_To_Leave_For(const std::string &target, PROJECT_LOCK &lock, int asked, EVENT_TYPE way_out)
{
	if (!asked && !w.Leaving_Project_Asked(way_out))
		return 0;
	if (w.Lock_For_Writing(target, lock) && (!w.model_domain || w.Write_GVF_Leaving(way_out)))
		return 1;
	// The open project stays, and is written as it goes again.
	w.leave_unwritten = 0;
	return 0;
}

int MAIN_EVENTS::New_Size_Fits() const
{
	const NEW_DOMAIN_SIZE &size = w.new_size;
	if (size.columns < 1 || size.columns > MAX_COLUMNS || size.rows < 1 || size.rows > MAX_ROWS || size.layers < 1 ||
		size.layers > MAX_LAYERS)
		return 0;
	double dx = (size.x_max - size.x_min) / size.columns;
	double dy = (size.y_max - size.y_min) / size.rows;
	double dz = (size.z_max - size.z_min) / size.layers;
	for (double cell : {dx, dy, dz})
		if (!(cell > 0.0) || !std::isfinite(cell))
			return 0;
	return 1;
}

// The model of the new-model size record; null when its counts are out of bounds or its
// extents leave no room for a cell.
// What the Status window says while a new model is made.
static std::string Making_Line(const std::string &chosen)
{
	return "Making the new model " + std::filesystem::path(chosen).filename().string();
}

std::unique_ptr<MODEL_DOMAIN> MAIN_EVENTS::Make_New_Domain()
{
	if (!New_Size_Fits())
		return nullptr;
	const NEW_DOMAIN_SIZE &size = w.new_size;
	double dx = (size.x_max - size.x_min) / size.columns;
	double dy = (size.y_max - size.y_min) / size.rows;
	double dz = (size.z_max - size.z_min) / size.layers;
	return std::make_unique<MODEL_DOMAIN>(
		size.columns, size.rows, size.layers, size.x_min, size.y_min, size.z_min, dx, dy, dz);
}

void MAIN_EVENTS::New_Step(EVENT_TYPE step)
{
	switch (step)
	{
	case NEW_ITEM:
		// The open project stays open, as it is, until the new one is made: a New given up at
		// any of its windows leaves it so. What the windows choose waits beside it.
		if (w.current_mode != MODE_MAIN_MENU)
			return;
		w.new_size = NEW_DOMAIN_SIZE();
		w.new_map.reset();
		w.new_project.clear();
		Show_File_Dialog(w.file_chooser, "Create New File", "*.gvf", NEW_UNITS, ONLY_CLOSE);
		return;
	case NEW_UNITS:
	{
		// A name another copy holds, or one the engines cannot take, is said at once, not
		// after every window of the New.
		const std::string chosen = w.file_chooser ? w.file_chooser->File_Name() : std::string();
		std::string refused = Project_Name_Refusal(Project_File_For(chosen));
		if (!refused.empty())
		{
			Tell("The new project was not made: " + refused);
			return;
		}
		PROJECT_LOCK probe;
		if (!w.Lock_For_Writing(chosen, probe, 1))
			return;
		// Kept apart from the file dialog, which a Save As asked for on the way serves too.
		w.new_project = chosen;
		w.new_units = w.model_units;
		w.new_units.mass = -1;
		w.new_units.concentration = -1;
		if (w.windowManager)
			w.windowManager->Add(new UNIT_SELECTION_WINDOW(&w.new_units, NEW_MT3D_UNITS));
		return;
	}
	case NEW_MT3D_UNITS:
		Redisplay();
		Open_For_New(MT3D_UNITS_MAKER, NEW_ASK_MAP);
		return;
	case NEW_ASK_MAP:
		Open_Or_Go_On(USE_MAP_COORDINATES_MAKER, NEW_MESH);
		return;
	case NEW_CHOOSE_DXF:
		if (!w.file_dialog || (w.windowManager && w.windowManager->Is_Shown(w.file_dialog)))
			return;
		Show_File_Dialog(w.file_dialog, "DXF File Selection", "*.dxf", NEW_DXF_CHOSEN, NEW_MESH);
		return;
	case NEW_DXF_CHOSEN:
	{
		EVENT_TYPE cursor = MOUSE_WAIT(w.eventManager);
		// The map waits for the new project: the open one does not show it.
		w.Load_DXF_Map(w.file_dialog->File_Name().c_str(), MAIN_WINDOW::NEW_PROJECT_MAP);
		MOUSE_PREVIOUS_STATE(w.eventManager, cursor);
		w.Post(NEW_MESH);
		return;
	}
	case NEW_MESH:
		Redisplay();
		Open_For_New(MESH_DIMENSIONS_MAKER, NEW_CREATE);
		return;
	case NEW_CREATE:
	{
		const std::string chosen = w.new_project;
		if (chosen.empty())
			return;
		// A size no model can have is said while the open project is still open.
		if (!New_Size_Fits())
		{
			Warn("Mesh Dimensions: 1 to 500 columns and rows, 1 to 60 layers, each maximum above its minimum");
			return;
		}
		// The model is made first, while the open project is still open: one too large for the
		// memory leaves that project as it was, unsaved work and all, and writes nothing.
		std::unique_ptr<MODEL_DOMAIN> made;
		{
			WAIT_CURSOR waiting(w.eventManager);
			try
			{
				GV_MEMORY_JOB job;
				// Long work of its own, ended before any question or message comes: no Status
				// window stays over them.
				LONG_WORK work(Making_Line(chosen));
				made = Make_New_Domain();
			}
			catch (const std::bad_alloc &)
			{
				made.reset();
				Gv_Give_Back_Memory();
				Tell(Gv_Excerpt("The new project " + chosen, 200) +
					" was not made: there is not enough memory for its model. Nothing was written." +
					(w.model_domain ? " The open project stays as it was." : ""));
				return;
			}
		}
		PROJECT_LOCK lock;
		if (!made || !Ready_To_Leave_For(chosen, lock, 0, NEW_CREATE))
			return;
		EVENT_TYPE cursor = MOUSE_WAIT(w.eventManager);
		// The open project stays, set aside, until the new one is made and written whole: a New
		// that runs out of memory or cannot be written gives it back as it was.
		PROJECT_ASIDE aside(w, w.model_domain ? w.project_path : "");
		int written = 0;
		std::string failure;
		const int whole = Made_Whole([&] {
			// Ended before what memory running out has to say.
			LONG_WORK work(Making_Line(chosen));
			w.model_units = w.new_units;
			if (w.new_map)
				Put_Map_Layer(w.drawing_manager, w.new_map.release());
			w.Set_Model_Domain(made.release());
			w.project_path = chosen;
			w.project_file_path = chosen;
			w.recent_files.Add(chosen.c_str());
			w.Build_Main_Menu();
			Set_Title(Gv_Format("Gravelon - [ %s ]", w.project_path.c_str()));
			vertical_exaggeration = 1.0;
			for (int &engine : engine_selections)
				engine = 1;
			Show_Model();
			Redisplay();
			return written = w.First_Save(failure);
		});
		if (whole)
		{
			w.Hold_Project(lock, 0);
			aside.Let_Go();
			w.Post(REDRAW_VIEW);
		}
		else
		{
			const std::string project = Gv_Excerpt("The new project " + chosen, 200);
			aside.Put_Back();
			Gv_Give_Back_Memory();
			std::string message = !failure.empty() ? project + " was not made: " + Full_Stop(failure)
				: written ? project + " could not be opened: there is not enough memory. Its files were written whole."
				: !FILE_SET::Left_Unfinished()
				? project + " was not made: there is not enough memory. Nothing was written under its name."
				: FILE_SET::Left_Changed()
				? project + " was not made: there is not enough memory. Its files were written in part; opening it "
							"finishes its save."
				: project + " was not made: there is not enough memory. Its files were written, and are not in place "
							"yet; opening it finishes its save.";
			Tell(message + (aside.Holds_Project() ? " The open project stays as it was." : " No project is open."));
		}
		MOUSE_PREVIOUS_STATE(w.eventManager, cursor);
		return;
	}
	default:
		return;
	}
}

// ---------------------------------------------------------------- printing

void MAIN_EVENTS::Print_Step(EVENT_TYPE step)
{
	if ((step == PRINT_ITEM || step == PRINT_DXF || step == PRINT_TO_DXF_ITEM) && !Has_Project())
		Warn(MUST_OPEN);
	else
		w.Print_Step(step);
}

// ---------------------------------------------------------------- the way out

void MAIN_EVENTS::Exit_Asked()
{
	// Closing the window while the engines run asks first: the run is stopped, or goes on
	// without the program, which then never learns how it ended (Output says so later).
	int stop_run = 0;
	if (w.engine_run.Descriptor() >= 0)
	{
		int answer = Exit_During_Run();
		if (answer == STAY)
			return;
		stop_run = answer == EXIT_STOPPING_RUN;
	}
	if (!w.Leaving_Project_Asked(EXIT_ITEM))
		return;
	// Stopped before the project file is written, which then says how the run ended.
	if (stop_run)
		Stop_Engine_Run(0);
	// The project file is written as the main window goes: one another program changed, or
	// one that cannot be written, is asked about now, while the user can answer.
	if (!w.Write_GVF_Leaving(EXIT_ITEM))
		return;
	// The loop ends and the kit takes every window down in order (the project file written
	// as the main window goes), rather than the main window going while its tool windows
	// still draw into it.
	if (w.eventManager)
		w.eventManager->Put(UI_EVENT(L_EXIT));
}

// ---------------------------------------------------------------- menus and keys

EVENT_TYPE MAIN_EVENTS::Key(const UI_EVENT &event)
{
	int key = event.key.value;
	MODULE *module = w.Mode_Module(w.current_mode);
	// The function keys belong to the module of the mode.
	if (key >= 112 && key <= 121)
	{
		Pass_To(module, event);
		return event.type;
	}
	EVENT_TYPE answer = w.UIW_WINDOW::Event(event);
	Pass_To(module, event);
	return answer;
}

void MAIN_EVENTS::Input_Item()
{
	if (!Has_Project())
	{
		Warn(MUST_OPEN);
		return;
	}
	w.Post(SORT_LAYERS);
	w.Expect_Menu_Set(MENU_SET_FLOW_INPUT, MODE_GRID);
	w.Post(GRID_MODE);
}
