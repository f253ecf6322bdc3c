// The program's one top-level window. It owns what outlives a model mode: the title, the
// hint bar, the menu bar, the output devices, the model domain, the project's units and
// paths, and the thirteen model modules, of which the current mode picks the one that hears
// the events the window does not handle itself. Modules reach the shared objects through
// the window's Information.
#pragma once

#include "core/dllist.h"
#include "core/projlock.h"
#include "core/units.h"
#include "graphics/device.h"
#include "graphics/draw_man.h"
#include "graphics/scrndev.h"
#include "graphics/worldvw.h"
#include "kit/ui_geo.h"
#include "kit/ui_menu.h"
#include "kit/ui_watch.h"
#include "platform/runwatch.h"
#include "kit/uiw_frame.h"
#include "shell/menus.h"
#include "shell/modenum.h"
#include "shell/module.h"
#include "shell/recent.h"
#include "widgets/filechoo.h"
#include "widgets/filesel.h"
#include "widgets/helpbar.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class MAIN_IMPORT;
class MODEL_DOMAIN;
class PROJECT_FILE;
struct imp_struc;

// The size of the next new model.
struct NEW_DOMAIN_SIZE
{
	int rows = 20;
	int columns = 20;
	int layers = 1;
	double x_min = 0.0, x_max = 0.0;
	double y_min = 0.0, y_max = 0.0;
	double z_min = 0.0, z_max = 0.0;
};

// Reads the extents a DXF map's conversion left (".ext": x min, x max, y min and y max, a
// line each: its first word, all of it) into the size of the next model. A line that is
// missing, whose first word is no number ("1x0", "none"), or whose number is not finite,
// leaves its value as it was. Answers how many values were taken.
int Read_Map_Extents(FILE *file, NEW_DOMAIN_SIZE &size);

// Reads one output device's record (after its type byte) from the device settings file;
// null when it cannot. The drawing subsystem installs one per device type it has.
typedef DEVICE *(*DEVICE_READER)(FILE *file, WORLD_VIEW *view);
void Set_Device_Reader(int type, DEVICE_READER reader);

// Makes the "Labels" layer for the main window; installed by the contouring subsystem.
typedef DRAWING_LAYER *(*LABELS_LAYER_MAKER)(UIW_WINDOW *owner);
void Set_Labels_Layer_Maker(LABELS_LAYER_MAKER maker);

const int MODULE_SLOTS = 13;

class MAIN_WINDOW : public UIW_WINDOW
{
public:
	// Position and size in cells, and the command line.
	MAIN_WINDOW(int left, int top, int width, int height, int argc, char **argv);
	~MAIN_WINDOW() override;

	EVENT_TYPE Event(const UI_EVENT &event) override;
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;
	const char *ClassName() const override { return "MAIN_WINDOW"; }

	// Menu sets.
	void Build_Main_Menu();
	void Build_Input_Menu();
	void Build_Run_Menu();
	void Build_Results_Menu();
	// Greys the results menu's MT3D or RT3D concentration item, whose output did not load
	// (nothing while the menu is not built).
	void Disable_MT3D_Output();
	void Disable_RT3D_Output();
	void Build_Transport_Input_Menu();
	void Build_Transport_Run_Menu();
	void Build_Menu_Set(int set);

	// Modules and modes.
	void Create_Modules();
	void Destroy_Modules();
	// The module of a mode; null for mode 0 and for a mode without a module (an unknown
	// mode is also reported on standard output).
	MODULE *Mode_Module(int mode);
	// Gives the event to every module there is, in slot order; `given`, when there is one,
	// is told each module's kind once the module has taken the event.
	void Brodcast_Event(const UI_EVENT &event, const std::function<void(int kind)> &given = nullptr);

	// Draws the model's current slice again through the drawing manager.
	void Redraw();
	// Draws the view once more through the current output device (printing).
	void Print_Redraw();
	// Takes every layer out of the drawing manager; those it owns are deleted.
	void Delete_Layers();

	// The device settings file GVDRDEVW.CFG in the GVTEMP folder.
	void Read_Device_Settings();
	void Write_Device_Settings();

	int Current_Mode() const { return current_mode; }
	int Menu_Set() const { return menu_set; }
	// The menu set built when the next mode is entered (any mode).
	void Set_Menu_Set(int set) { Expect_Menu_Set(set, MODE_ANY); }
	// The menu set a menu item asks for, built when its mode is entered. A click on an item
	// of another mode before then drops it: that click belongs to the menus shown.
	void Expect_Menu_Set(int set, int mode)
	{
		menu_set = set;
		menu_set_mode = mode;
	}
	MODULE *Slot(int kind) const { return kind >= 0 && kind < MODULE_SLOTS ? slots[kind] : nullptr; }
	UIW_PULL_DOWN_MENU *Menu_Bar() const { return menu_bar; }
	DRAWING_MANAGER *Drawing_Manager() const { return drawing_manager; }
	RECENT_FILES &Recent_Files() { return recent_files; }
	FILE_SELECTION_DIALOG *File_Dialog() const { return file_dialog; }
	SCREEN_DEVICE *Screen_Device() { return &screen_device; }
	HELP_BAR *Status_Bar() const { return status_bar; }
	UIW_POP_UP_ITEM *Export_Item() const { return export_item; }
	UIW_POP_UP_ITEM *Export_Kind_Item(int i) const { return i >= 0 && i < 4 ? export_items[i] : nullptr; }
	MODEL_DOMAIN *Model_Domain() const { return model_domain; }
	// Takes over the domain (the old one is deleted).
	void Set_Model_Domain(MODEL_DOMAIN *domain);
	const char *Project_Path() const { return project_path.c_str(); }
	// Held whole: answers 1.
	int Set_Project_Path(const char *path);
	const UI_PALETTE &Colour_Scheme() const { return palette; }
	DLLIST<DEVICE> &Devices() { return devices; }
	DEVICE *Current_Output_Device() const { return current_device; }
	void Set_Current_Output_Device(DEVICE *device) { current_device = device; }

	// The project file (mwproj.cpp). Write_GVF writes the project in memory to the project
	// file path, which then names the project shown; it answers 0, after telling the user
	// (or with the file and the reason in `failure`, telling nobody), when the file could not
	// be written (the file on disk stays as it was). Nothing is written of a read-only or a
	// held project. Read_GVF reads the project file named by the project path and shows its
	// site maps.
	int Write_GVF(int tell_user = 1, std::string *failure = nullptr);
	void Read_GVF();
	// What Write_GVF writes: the project in memory as its file's record.
	PROJECT_FILE Project_Record();
	// A new project's first save: the project file, then the modules made and their files,
	// all as one save; 0 when it failed, `failure` saying which file and why and what became
	// of the files (nobody told yet).
	int First_Save(std::string &failure);
	const char *Project_File_Path() const { return project_file_path.c_str(); }

	// Site maps (mwmaps.cpp). Add_BitMap shows the bitmap that the ini file names in its
	// section "BitMaps", key "Name1", as the drawing manager's bitmap layer; a missing file,
	// section, key or bitmap adds nothing. Load_DXF_Map has the drawing converted into its
	// map and extent files; mode 1 also adds the map as a layer of the plan view, mode
	// NEW_PROJECT_MAP keeps that layer for the new project "&New" is making (the open project
	// does not show it); in every case the extents found beside the drawing go into the
	// new-model size record.
	enum { NEW_PROJECT_MAP = 2 };
	void Add_BitMap(const char *ini_path);
	void Load_DXF_Map(const char *dxf_path, int mode);
	FILE_CHOOSER_DIALOG *File_Chooser() const { return file_chooser; }
	// The engine run started last, and the watch that waits for its report.
	ENGINE_RUN_WATCH &Engine_Run() { return engine_run; }
	// 1 while the engines of a run of the open project run (mainevnt.cpp): the project file
	// then says that the run is not followed to its end, should the program end first.
	int Project_Run_Going();
	// 1 when the model may be run: it has a boundary condition or a well, a conductivity and
	// a storage property; else 0 after saying what is missing (mainevnt.cpp).
	int Check_Model_Complete();

	// Steps the commands share (mainevnt.cpp): a file dialog shown for a command; the open
	// project's way out before a new project is made as `target` ("&New", an import): 1 when
	// the user went on at its questions (with `asked`, Leaving_Project_Asked was answered
	// before), its project file is written and the target's lock is this copy's, in `lock`.
	// The open project stays open, as it is, until the new one is whole (PROJECT_ASIDE); 0,
	// nothing changed, when it was given up, the target is another copy's or the project file
	// could not be written. A Save As answered on the way goes on with `way_out` once it has
	// written the project (see Leaving_Project_Asked).
	void Show_File_Dialog(FILE_SELECTION_DIALOG *dialog, const char *title, const char *pattern, EVENT_TYPE ok,
		EVENT_TYPE cancel);
	int Ready_To_Leave_For(const std::string &target, PROJECT_LOCK &lock, int asked = 0, EVENT_TYPE way_out = 0);

	// Ways out (mwguard.cpp). Asks about every module's work that is not on disk, the current
	// mode's module first, one "Save File" question each in its own words: Yes saves it as
	// its mode's Save does and goes on only once it is on disk (a save that failed asks
	// again); No leaves it (it goes with the project, and stays when a later question is
	// given up); Cancel gives the way out up. 1 to go on.
	int Settle_Unsaved_Work();
	// The folder of the open project when it is no longer there (removed, moved, its drive
	// gone); "" while it is, and when no project is open.
	std::string Project_Folder_Gone() const;
	// The questions that open every way out of the project (the program ended, another
	// project opened or made): a folder that is gone is said first, with Save As (the way out
	// waits for it), No (the project is left without saving, and nothing more is asked of it)
	// and Cancel; then its work not on disk (Settle_Unsaved_Work). 1 to go on. With
	// `way_out`, the event that takes the way out, a Save As answered here goes on along it
	// once it has written the project.
	int Leaving_Project_Asked(EVENT_TYPE way_out = 0);
	// The project file written as the project is left (after Leaving_Project_Asked): nothing
	// is written of a held or read-only project, of one the user chose to leave unsaved, or
	// when the file already holds what would be written. One that cannot be written asks
	// with the reason first: Yes tries again, Save As, No leaves it unwritten, Cancel stays;
	// one changed on disk asks Overwrite, Save As, No or Cancel. 1 to go on.
	int Write_GVF_Leaving(EVENT_TYPE way_out = 0);
	// Whether the user chose to leave the open project without saving: its project file is
	// then not written as the window goes.
	int Leaving_Unsaved() const { return leave_unwritten; }
	// The lock of a project about to be opened, taken into `lock`: 1 to open it, with
	// `read_only` 1 when the user chose to open another copy's project read-only; 0 when
	// it is not to be opened. A project whose folder cannot be locked is asked about too:
	// read-only, or going on alone. The lock this window holds stays as it is.
	int Lock_For_Opening(const std::string &path, PROJECT_LOCK &lock, int &read_only);
	// The project being opened (the project path) is another copy's when `read_only`, for the
	// reason its question gave: nothing of it is written from the first, while it is read.
	void Open_Read_Only(int read_only);
	// The lock of a name the open project's work is to be written under (New, Save As, an
	// import): 1 when it is this copy's now (into `lock`), else 0 after saying who holds it.
	// A folder that cannot be locked is said (not for a `probe`, which only asks whether
	// another copy holds the name before the work's windows), and this copy goes on alone.
	int Lock_For_Writing(const std::string &path, PROJECT_LOCK &lock, int probe = 0);
	// The project opened (or none, after a failed open): it holds `lock` from now on (the
	// one held before is released), read-only when asked, and its files are stamped.
	void Hold_Project(PROJECT_LOCK &lock, int read_only);
	// 1 while the open project is another copy's: nothing of it is written, its files are
	// held (Hold_Read_Only_Files, again after its modules were made).
	int Read_Only() const { return !read_only_project.empty(); }
	void Hold_Read_Only_Files();
	// Says that nothing of the read-only project is written by `what`, and answers 1; 0 (and
	// nothing said) when the project may be written.
	int Refuse_Read_Only(const char *what);
	// Says that a run going in the open project's folder (this project's or another's: their
	// engines read files of the same names) keeps the engines' files as they are, in a box
	// that closes when that run ends, "<refused>: " and what the run going is, and answers 1;
	// 0 (and nothing said) when none is going. Asked before anything writes them (mwrun.cpp).
	int Refuse_Run_Going(const char *refused);
	// Does a save (`save` answers whether it succeeded) with its writes checked: a file
	// another program changed on disk is not written over. When one was refused, the save
	// did not succeed, and the user is asked what becomes of the files: written over (the
	// save is done once more), kept and read again (the work of `only`, or of the current
	// mode as LOAD_DATA goes, read again), or the project saved under another name (Save As
	// is opened).
	int Save_Checked(const std::function<int()> &save, MODULE *only);
	// The project file written as every save is (Write_GVF through Save_Checked): on exit,
	// before another project is opened or made, and before a run. 1 when it is on disk (or
	// nothing of a read-only project is to be written); 0 when it was not, the user told or
	// asked, and what waited for it is not to go on.
	int Write_GVF_Checked();
	// The project file written where no question can be asked (a run's report arrives
	// whatever window is open): one another program changed on disk is not written over,
	// and the user is told that `what` is not in it yet. 1 when it is on disk.
	int Write_GVF_Unasked(const char *what);
	int Changed_Files_Answered(const std::vector<std::string> &refused, int &saved, MODULE *only);
	// The project's files are stamped as they are now (after the project was read).
	void Stamp_Project_Files();
	// The title of the open project.
	std::string Project_Title() const;

	// The MODFLOW and LEVANTO import sequences (mwimport.cpp): whether an event is one of
	// their steps, and the step. The MODFLOW import record (request 10173).
	static int Is_Import_Step(EVENT_TYPE type);
	EVENT_TYPE Import_Step(const UI_EVENT &event);
	imp_struc *Import_Record();

	static const UI_PALETTE MAIN_MENU_COLOURS;
	static const UI_PALETTE MODULE_MENU_COLOURS;
	static const char *const BANNER;
	static const int BOTTOM_STRIP; // pixels under the map: the hint bar and the tool row

private:
	friend class MAIN_EVENTS; // the event dispatch (mainevnt.cpp)
	// A window of another subsystem that the main window opens (mainevnt.cpp).
	void Open_Window_Of(int kind, EVENT_TYPE continuation);
	// Printing the view, a step of it at a time, and the output device of a kind, made when
	// there is none yet (mwprint.cpp).
	void Print_Step(EVENT_TYPE step);
	DEVICE *Device_Of_Type(unsigned char type);
	// The work of the current mode saved as its "&Save" saves it (mainevnt.cpp), and the
	// work of any module (mwguard.cpp): 1 when it is on disk.
	int Save_Mode_Work();
	int Save_Work_Of(MODULE *module);
	// The answers on the way out of the project (mwguard.cpp).
	int Way_Out_Answered(EVENT_TYPE answer);
	// The Save As a question about the project's save offers, the way out going on with
	// `follow_up` once it has written the project: it opens in the project's folder (or the
	// nearest folder above it that is there), where the user was working.
	void Offer_Save_As(EVENT_TYPE follow_up);
	// The next step of a way out (`event`, aimed at this window with `to_window`), once the
	// boxes up are answered: what its save or Save As said is read before the way out's next
	// window opens.
	void Go_On(EVENT_TYPE event, int to_window = 0);
	int Folder_Gone_Asked(const std::string &folder);
	// What a No does with the work on a way out: out of the project, the work goes with it;
	// out of a mode, its data is read back (from its files, or as the module kept it when the
	// mode was entered): the edits made in the mode go, and in the modes that read every
	// module's files again (the main menu, the grid) every module's work not on disk goes
	// with them, as does the work of the modules a mode reads back with its own; with the
	// project's folder gone and nothing kept (the grid's edits reach every module's data),
	// nothing can be read back and the model stays as it is, unsaved. In the results views
	// the No only clears the marks: the views' settings stay as they are (the modules read
	// back with them lose their work not saved).
	enum NO_OUTCOME
	{
		NO_LEAVES_PROJECT,
		NO_DROPS_MODE_EDITS,
		NO_DROPS_UNSAVED_WORK,
		NO_KEEPS_EDITS,
		NO_KEEPS_SETTINGS,
		NO_KEEPS_SETTINGS_DROPS_OTHER
	};
	NO_OUTCOME Mode_No_Outcome();
	// The No's edits kept unsaved: the way out of the mode goes on without asking again.
	void Edits_Kept_On_No();
	// Asked again when the save of a module's work failed on a way out (it said why): the
	// module's question with "&Yes" (try again; not while the folder is gone), "Save &As" (the
	// whole project with the work, from memory, in a folder of the user's choice), "&No" (in
	// the words of what `no` does) and "Cancel". The NOT_SAVED_WINDOW answer.
	EVENT_TYPE Ask_After_Failed_Save(MODULE *module, NO_OUTCOME no);
	// A No on the way out of a mode reads its data back from the project's files: 1 when
	// they are to be read. Where a No keeps the edits (Mode_No_Outcome), they stay, unsaved,
	// and the user is told.
	int Files_To_Read_Again();
	friend class MAIN_IMPORT; // the import sequences (mwimport.cpp)
	void Release_Imports();
	friend class PROJECT_ASIDE; // the open project set aside while another is made (mwaside.cpp)
	// Deletes the modules in the slots' order of going; the files guarded stay so.
	void Delete_Modules(MODULE *(&modules)[MODULE_SLOTS]);
	// Why the open project is read-only, exchanged with that of a project set aside.
	static void Swap_Read_Only_Reason(std::string &other) noexcept;
	// The mode protocol and the plain mode changes; everything else takes the default route.
	EVENT_TYPE Mode_Event(const UI_EVENT &event);
	void Post(EVENT_TYPE type);
	void Post_Mode(EVENT_TYPE type, int mode);
	EVENT_TYPE Default_Route(const UI_EVENT &event);
	EVENT_TYPE Switch_Mode(const UI_EVENT &event);
	EVENT_TYPE Init_Mode(const UI_EVENT &event);
	void Adjust_Results_Menu(int requested);
	void Drop_Export_Items();
	void Enable_Item(UIW_POP_UP_ITEM *item, int enable);
	void Grey_Mode_Item();
	void *Module_Information(INFO_REQUEST request, void *data, int objectID);

	int argc;
	char **argv;
	PROJECT_LOCK project_lock;        // the open project's (none when read-only)
	std::string read_only_project;    // the open project when it is another copy's
	std::string replaced_project;     // the project a Save As was told to replace, until it ends
	EVENT_TYPE save_as_follow_up = 0; // the way out of a mode that a Save As asked for there goes on with
	int save_as_offered = 0;          // the Save As coming was offered by a question (Offer_Save_As)
	EVENT_TYPE way_out = 0;           // the way out of the project asked about last (Leaving_Project_Asked)
	std::string new_project;          // the name of the project "&New" makes, once it is taken
	std::string other_project;        // the project File > Open or a recent project opens, once it is chosen
	MODEL_UNITS new_units;            // a new project's units while "&New" asks for them
	int asking_new_units = 0;         // the windows made now take the new project's units
	std::unique_ptr<DRAWING_LAYER> new_map; // a new project's site map until the project is made
	int first_event = 1;
	int windows_hidden = 0;
	HELP_BAR *status_bar = nullptr;
	UIW_PULL_DOWN_MENU *menu_bar = nullptr;
	UIW_TITLE *title = nullptr;
	UI_GEOMETRY_MANAGER *geometry = nullptr;
	MODEL_UNITS model_units;
	NEW_DOMAIN_SIZE new_size;
	WORLD_VIEW world_view;
	SCREEN_DEVICE screen_device{&world_view};
	DLLIST<DEVICE> devices;
	DEVICE *current_device = nullptr;
	MODEL_DOMAIN *model_domain = nullptr;
	std::string project_path;
	std::string project_file_path;
	DRAWING_LAYER *labels_layer = nullptr;
	int menu_set = MENU_SET_NONE;
	int menu_set_mode = MODE_ANY; // the mode whose entry builds menu_set
	int current_mode = MODE_MAIN_MENU;
	MODULE *slots[MODULE_SLOTS] = {nullptr};
	unsigned char model_run = 0;
	UIW_POP_UP_ITEM *export_item = nullptr;
	UIW_POP_UP_ITEM *export_items[4] = {nullptr, nullptr, nullptr, nullptr};
	UIW_POP_UP_ITEM *mt3d_item = nullptr;
	UIW_POP_UP_ITEM *rt3d_item = nullptr;
	UIW_POP_UP_ITEM *mode_item = nullptr; // the item of the mode the window is in, grey
	int export_kind = 0;
	DRAWING_MANAGER *drawing_manager = nullptr;
	RECENT_FILES recent_files;
	FILE_SELECTION_DIALOG *file_dialog = nullptr;
	FILE_CHOOSER_DIALOG *file_chooser = nullptr;
	MAIN_IMPORT *imports = nullptr;
	ENGINE_RUN_WATCH engine_run;
	UI_DESCRIPTOR_WATCH engine_run_watch;
	std::string engine_run_project; // the project file of the run started last
	unsigned char run_left = 0;     // the program ended during the project's last run
	int leave_unwritten = 0;        // the open project is left without saving (Write_GVF_Leaving)
	// The question "Exit anyway?" while it waits for its answer, and whether the run ended
	// meanwhile (the question is then asked again with the run's outcome).
	UIW_WINDOW *exit_question = nullptr;
	int run_ended_while_asked = 0;
	// The question "A run of the engines is in progress" while it waits for its answer, and
	// whether the run ended meanwhile (the question then closes).
	UIW_WINDOW *run_question = nullptr;
	int run_question_ended = 0;
	// A run the open project's earlier copy left going, or one of another project in its
	// folder that keeps its run from starting, watched while a box is about it: a descriptor
	// of its controller's process, readable once the process has ended.
	int left_run_process = -1;
	UI_DESCRIPTOR_WATCH left_run_watch;
	std::string left_run_project; // the project file open when the box was shown
	std::string left_run_ini;     // the engine-run ini of that run
};

// The folder of the program (its own path up to and with its last '/'), set by the main
// window from its program path, argv[0].
extern std::string program_folder;
