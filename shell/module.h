// The base of the model modules: plain objects (not windows) that the main window enters
// and leaves by calling Enter and Leave, feeds with events and asks for information, and the
// table of makers through which the model subsystems put their modules into the main
// window's slots.
#pragma once

#include "core/memfile.h"
#include "kit/ui_win.h"
#include "widgets/basedlg.h"
#include "widgets/statuswin.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class MODEL_DOMAIN;
class SAFE_FILE;

const int MODULE_NAME_LENGTH = 70;

// The data of SAVE_DATA_AS: the old project path, then the new one, whole.
struct SAVE_AS_RECORD
{
	std::string old_path;
	std::string new_path;
};

// A module runs its long jobs from a Status window, which hands it the continuation event.
class MODULE : public STATUS_OWNER
{
public:
	explicit MODULE(UIW_WINDOW *owner);
	virtual int Set_Tool(int tool);
	~MODULE() override;
	// S_UNKNOWN when the module did nothing with the event, otherwise a code of its choice
	// (as a rule the event's own). Entering and leaving a mode are not events: see Enter.
	EVENT_TYPE Event(const UI_EVENT &event) override;
	// What the module does as a mode of its own is entered and left; nothing here. The main
	// window calls them when its INIT_MOD and CLOSE_MOD come off the queue (a module asks for
	// a mode change by posting those with SET_MODE to the main window, Post_Mode_Change); the
	// property, boundary and transport groups and the results module hand them on to the
	// module of the mode. The mode comes by value. A module adds its steps by overriding
	// them and calls its base's at the point its steps need the base's widgets shown (or
	// gone); one that passes over a base's Enter or Leave says why.
	virtual void Enter(int) {}
	virtual void Leave() {}
	// RET_OWNER_WINDOW gives the owner; everything else null.
	virtual void *Information(INFO_REQUEST request, void *data, int objectID = 0);

	MODULE(const MODULE &) = delete;
	MODULE &operator=(const MODULE &) = delete;

	int Is_Modified() const { return modified; }
	void Set_Modified(int flag) { modified = flag; }
	// Whether the module holds work that is not on disk: its own, or that of the modules it
	// stands for. Every way out of the module's mode or of its project asks first.
	virtual int Unsaved() const { return modified; }
	// The question that asks whether to save it, in the module's own words.
	virtual const char *Save_Question() const { return "Save data before exiting?"; }
	// Whether each module of the program holds work not on disk, and putting those marks
	// back: a save that failed leaves the work marked unsaved, whatever the modules cleared.
	typedef std::vector<std::pair<MODULE *, int>> MODIFIED_MARKS;
	static MODIFIED_MARKS Modified_Marks();
	static void Put_Back_Marks(const MODIFIED_MARKS &marks);
	const char *Name() const { return name; }
	// Keeps at most MODULE_NAME_LENGTH - 1 characters.
	void Set_Name(const char *text);

	// Copies the project's file of this extension (".HDS", at most four characters with the
	// dot) from the record's old project path to its new one; 1 when copied.
	int Copy_Project_File(const SAVE_AS_RECORD *record, const char *extension);

	// Whether the module holds its data as its mode was entered (see Keep_Entry_State); a
	// module whose mode borrows another's asks the one it borrows.
	virtual int Entry_State_Held() const { return entry_state.Held(); }
	// What a No to its question does in its mode (the LOAD_DATA it is then told): 1 when the
	// work of the mode is read back from the project's files, 0 when only its marks are
	// cleared and the work stays as it is (the results views' settings).
	virtual int No_Reads_Back() const { return 1; }
	// The other modules whose work that No reads back with it (those a mode borrows).
	virtual std::vector<MODULE *> Read_Back_With() const { return {}; }
	// The user said No to its work on this way out, and the work stays (its files could not
	// be read again): the way out goes on without asking once more.
	void Leave_Answered() { leave_answered = 1; }

protected:
	// The module's data as its mode was entered, kept in the format of its own file (written
	// by Write_Own, read back by Read_Own; a module without a file of its own keeps none): a No
	// on the way out of the mode drops only the edits made since, also when the file can no
	// longer be read (its folder is gone). Kept as the mode is entered, dropped as it is left.
	virtual int Write_Own(FILE *) { return 0; }
	virtual int Read_Own(FILE *) { return 0; }
	void Keep_Entry_State();
	void Drop_Entry_State() { entry_state.Drop(); }
	// Puts the state at entry back, with its mark of work not on disk: 1 when it did; 0 when
	// none is held (outside the mode, or memory did not suffice to keep it), and the data stays.
	int Entry_State_Back();

	UIW_WINDOW *owner;
	int modified = 0;
	char name[MODULE_NAME_LENGTH] = {0};
	UI_WINDOW_MANAGER *windowManager;
	UI_EVENT_MANAGER *eventManager;
	UI_HELP_SYSTEM *helpSystem;
	const UI_PALETTE *colourTable; // the owner's colours when the module was made
	UI_DISPLAY *display;
	MEMORY_FILE entry_state;
	int entry_unsaved = 0;
	int leave_answered = 0;

	// Puts an event for the owner at the end of the kit's queue; Post_Mode gives it the mode
	// (see Mode_Event).
	void Post(EVENT_TYPE type);
	void Post_Mode(EVENT_TYPE type, int mode);
	// From one mode to another: posts CLOSE_MOD, SET_MODE and INIT_MOD to the owner, which
	// calls Leave of the module shown, sets the mode and calls Enter of the mode's module.
	void Post_Mode_Change(int mode);
	// Hands a SWITCH_MODE on to the module (nothing when there is none).
	static EVENT_TYPE Pass_Switch(MODULE *module, const UI_EVENT &event);

	MODEL_DOMAIN *Owner_Domain() const;
	// A companion file of the project: its path with the last character replaced.
	std::string Project_File(char last) const;
};

// Of modules that stand for others (a group and its edit modules): whether any holds work
// that is not on disk, and the question of the one whose work it is, `current` first (else
// `current`'s own, or the plain one without it).
int Any_Unsaved(const std::vector<MODULE *> &modules);
const char *Unsaved_Question(const MODULE *current, const std::vector<MODULE *> &modules);

// Puts an event for a window at the end of the kit's queue; Post_Number_To gives it a new int
// holding the number (freed again when the queue is full), Post_Mode_To the mode by value.
void Post_To(UI_WINDOW_OBJECT *target, EVENT_TYPE type);
void Post_Number_To(UI_WINDOW_OBJECT *target, EVENT_TYPE type, int number);
void Post_Mode_To(UI_WINDOW_OBJECT *target, EVENT_TYPE type, int mode);

// SWITCH_MODE and SET_MODE carry their mode by value in the event itself (its raw code, which
// no other use of these events reads), so neither sender nor taker allocates or frees it.
UI_EVENT Mode_Event(EVENT_TYPE type, int mode);
inline int Event_Mode(const UI_EVENT &event)
{
	return event.rawCode;
}

// Copies a file block by block; 1 when the whole file was copied. A copy that fails midway
// leaves no target behind, and a file is never copied onto itself.
int Copy_File(const char *source, const char *target);

// Shows why a project file could not be read in the kit's error box (nothing without an
// error system or a message).
void Report_File_Error(const char *message);

// A project file of the named kind ("property") that its reader refused for the reason
// given: it is marked unread (kept as .bak when first written over, see SAFE_FILE), and the
// text tells the user so.
std::string Unread_File_Text(const char *kind, const std::string &path, const std::string &why);
// Of a file its reader refused: 1 when the project holds it, as it does every file while the
// project's grid file cannot be read. The file was then made for the grid that file holds, not
// for the one the model has: it is kept as it is and not told (the grid's own box said that
// no file of the project is written over).
int Held_Unread(const std::string &path);
// Why a file's layer, column and row counts do not fit the model.
std::string Other_Grid_Text(const long counts[3], const MODEL_DOMAIN *domain);
// The text of a project file of the named kind that `out` could not write, with its reason.
std::string Not_Written_Text(const char *kind, const std::string &path, const SAFE_FILE &out);
// A module's words about a file of the project it could not write (`show` shows them).
// Within a project save (PROJECT_SAVE, projsave.cpp) they wait for its end: its one failure
// box names every file and its reason, so they are not shown when that box is; otherwise
// (the save was refused for a file changed on disk, or it was whole) they are shown as it
// ends. A module that saves outside a project save has them shown at once.
void Tell_Not_Written(const std::function<void()> &show);
// Whether `what` (a module, a list that keeps a file) saved its files in the project save
// open now already (1), else notes that it does now (0; always 0 outside a project save):
// what two modules save (the wells save the transport files that hold their concentrations,
// and the flow observations that the flow calibration saves too) is written once in one save.
int Saved_In_This_Save(const void *what);
// Writes a project file of the named kind through SAFE_FILE; a file that could not be
// written is reported, unless it is held (the user was told so when the project was opened).
int Write_Project_File(const char *kind, const std::string &path, const std::function<int(FILE *)> &write);

// The modules the shell makes. The slots of the main window come first, in slot order; then
// the edit modules that the property and boundary groups own.
enum MODULE_KIND
{
	KIND_GRID,
	KIND_WELL,
	KIND_PROP,
	KIND_BND,
	KIND_OUT,
	KIND_PART,
	KIND_RUN,
	KIND_CALB,
	KIND_CCALB,
	KIND_ANT,
	KIND_ELV,
	KIND_ZBUD,
	KIND_MT3D,
	KIND_CONDUCTIVITY,
	KIND_STORAGE,
	KIND_RECHARGE,
	KIND_ET,
	KIND_CONSTANT_HEAD,
	KIND_RIVER,
	KIND_GHB,
	KIND_DRAIN,
	KIND_WALL,
	MODULE_KINDS
};

// Makes a module of one kind for its owner window. Each model subsystem installs the maker
// of its modules at start-up; a kind without a maker has no module. The property and
// boundary groups are the shell's own and are made without an installed maker.
typedef MODULE *(*MODULE_MAKER)(UIW_WINDOW *owner);
void Set_Module_Maker(int kind, MODULE_MAKER maker);
MODULE_MAKER Module_Maker(int kind);
// The new module, or null when the kind has no maker.
MODULE *Make_Module(int kind, UIW_WINDOW *owner);
// The kind of module that works in a mode: the edit module of a property or boundary mode,
// else the module of the mode's slot; -1 for no mode.
int Mode_Kind(int mode);
// 1 when a module is installed for the mode (the main menu, mode 0, always is).
int Mode_Available(int mode);
// What a module or the main window does when asked for a mode without a module: the main
// window installs it (the hint bar says so); the mode stays as it is.
void Set_Unavailable_Mode_Notice(void (*notice)(int mode));
void Unavailable_Mode_Notice(int mode);

// The windows a module opened that are still open, so that the module can take them down
// when it goes (they would speak to a module, or show data, that is gone).
class MODULE_WINDOWS
{
public:
	// Shows the window; without a window manager it is deleted. Null is ignored.
	void Open(UI_WINDOW_MANAGER *manager, UIW_WINDOW *window);
	// Takes down and deletes the open windows the test picks (every one without a test).
	void Close(UI_WINDOW_MANAGER *manager, const std::function<bool(UIW_WINDOW *)> &pick = nullptr);
	// Takes one window down when it is still shown (the serial tells it from a new object at
	// the same place).
	static void Close_Window(UIW_WINDOW *window, unsigned long serial);

private:
	void Forget_Closed();
	std::vector<std::pair<UIW_WINDOW *, unsigned long>> opened;
};

// The floating pop-up window of a model module: above the main window while the program is
// in front, it keeps the main window's menu bar and buttons (but "Next" and "Previous") from
// being chosen while it is open.
class MODULE_POPUP_WINDOW : public BASE_DIALOG
{
public:
	MODULE_POPUP_WINDOW(int left, int top, int width, int height, WOF_FLAGS woFlags, MODULE *module);
	~MODULE_POPUP_WINDOW() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "MODULE_POPUP_WINDOW"; }

	MODULE *Module() const { return module; }
	UI_DEVICE *Mouse() const { return mouse; }
	// Hands the module at once an event carrying a new int holding the number (the module
	// frees it); nothing without a module.
	void Tell_Module(EVENT_TYPE type, int number);
	// What the window hands over to the module's data is work to save: marked as it is
	// handed over, never by opening the window nor by its Cancel.
	void Module_Data_Changed();
	// Whether the pop-up keeps itself above other windows (only while its program is in front).
	int Is_Topmost() const { return topmost; }

private:
	UIW_WINDOW *Owner_Window() const;
	void Block_Owner(int block);
	MODULE *module;
	UI_DEVICE *mouse;
	int topmost = 0;
	int blocking = 0;
	std::vector<std::pair<UI_WINDOW_OBJECT *, unsigned long>> blocked; // what it made non-selectable
};
