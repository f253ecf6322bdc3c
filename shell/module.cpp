/*
 * Holds what modules share: a registry of those alive, the state a module had when its mode was
 * entered, events posted to the owner window, and the reporting of file errors. A mode number
 * becomes a module through Mode_Kind, then the installed maker, and a mode without a maker is
 * refused before anything is queued. Mode changes travel as queued events, so the caller runs on
 * before they take effect. Windows opened by modules are remembered with their serials, because a
 * bare pointer could outlive its window or match a new one at the same address.
 */
#include "shell/module.h"

#include "core/cube_def.h"
#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/safefile.h"
#include "kit/ui_hlp.h"
#include "kit/ui_menu.h"
#include "shell/modenum.h"
#include "shell/projfile.h"
#include "widgets/events.h"
#include "widgets/helpsys.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// Every module alive, in the order made.
std::vector<MODULE *> &Live_Modules()
{
	// Built on the first call, so a module made during static initialization of another source
	// file still finds the list ready.
	static std::vector<MODULE *> modules;
	return modules;
}

} // namespace

MODULE::MODULE(UIW_WINDOW *owner_)
	: owner(owner_), windowManager(UI_WINDOW_OBJECT::windowManager), eventManager(UI_WINDOW_OBJECT::eventManager),
	  helpSystem(UI_WINDOW_OBJECT::helpSystem), colourTable(owner_ ? &owner_->palette : nullptr),
	  display(UI_WINDOW_OBJECT::display)
{
	Live_Modules().push_back(this);
}

MODULE::~MODULE()
{
	std::erase(Live_Modules(), this);
}

// Records each module's own flag, not Unsaved(), which a group may answer for the modules it
// stands for.
MODULE::MODIFIED_MARKS MODULE::Modified_Marks()
{
	MODIFIED_MARKS marks;
	marks.reserve(Live_Modules().size());
	for (MODULE *module : Live_Modules())
		marks.emplace_back(module, module->modified);
	return marks;
}

// The pointers in the marks may belong to modules since deleted, so they are only compared until
// the live list confirms them.
void MODULE::Put_Back_Marks(const MODIFIED_MARKS &marks)
{
	// Only modules still alive: a module made or gone meanwhile keeps what it has.
	const std::vector<MODULE *> &live = Live_Modules();
	for (const auto &[module, flag] : marks)
		if (std::find(live.begin(), live.end(), module) != live.end())
			module->modified = flag;
}

// The mark comes from Unsaved(), so work pending before the mode was entered is still known as
// unsaved after the data is put back.
void MODULE::Keep_Entry_State()
{
	entry_unsaved = Unsaved();
	entry_state.Keep([this](FILE *file) { return Write_Own(file); });
}

// Nothing is read unless a state is held, and the entry mark is set only after Read_Own has
// succeeded.
int MODULE::Entry_State_Back()
{
	if (!entry_state.Held() || !entry_state.Read([this](FILE *file) { return Read_Own(file); }))
		return 0;
	Set_Modified(entry_unsaved);
	return 1;
}

int MODULE::Set_Tool(int)
{
	return 1;
}

EVENT_TYPE MODULE::Event(const UI_EVENT &)
{
	return S_UNKNOWN;
}

void *MODULE::Information(INFO_REQUEST request, void *, int)
{
	return request == RET_OWNER_WINDOW ? owner : nullptr;
}

void MODULE::Set_Name(const char *text)
{
	// strncpy writes no terminator when the text fills the count, so the last byte is set by hand:
	// of an 80-character text the first 69 stay and index 69 gets the zero. Null gives an empty
	// name.
	std::strncpy(name, text ? text : "", MODULE_NAME_LENGTH - 1);
	name[MODULE_NAME_LENGTH - 1] = '\0';
}

// Null entries are skipped, so a list with empty places can be passed as it is.
int Any_Unsaved(const std::vector<MODULE *> &modules)
{
	for (MODULE *module : modules)
		if (module && module->Unsaved())
			return 1;
	return 0;
}

const char *Unsaved_Question(const MODULE *current, const std::vector<MODULE *> &modules)
{
	if (current && current->Unsaved())
		return current->Save_Question();
	// Reached also when the current module is clean: the question then comes from the first other
	// module with unsaved work, in list order.
	for (MODULE *module : modules)
		if (module && module->Unsaved())
			return module->Save_Question();
	return current ? current->Save_Question() : "Save data before exiting?";
}

void Post_To(UI_WINDOW_OBJECT *target, EVENT_TYPE type)
{
	if (!UI_WINDOW_OBJECT::eventManager)
		return;
	UI_EVENT event(type);
	event.Set_Target(target);
	UI_WINDOW_OBJECT::eventManager->Put(event);
}

void Post_Number_To(UI_WINDOW_OBJECT *target, EVENT_TYPE type, int number)
{
	if (!UI_WINDOW_OBJECT::eventManager)
		return;
	UI_EVENT event(type);
	event.data = new int(number);
	event.Set_Target(target);
	// A nonzero result means the queue did not take the event, so no receiver will free the
	// number. Once it is taken, the int belongs to the receiver.
	if (UI_WINDOW_OBJECT::eventManager->Put(event) != 0)
		delete static_cast<int *>(event.data);
}

UI_EVENT Mode_Event(EVENT_TYPE type, int mode)
{
	return UI_EVENT(type, mode);
}

void Post_Mode_To(UI_WINDOW_OBJECT *target, EVENT_TYPE type, int mode)
{
	if (!UI_WINDOW_OBJECT::eventManager)
		return;
	// Nothing to free if the queue refuses this one, unlike Post_Number_To, as the mode sits in
	// the event itself.
	UI_EVENT event = Mode_Event(type, mode);
	event.Set_Target(target);
	UI_WINDOW_OBJECT::eventManager->Put(event);
}

void MODULE::Post(EVENT_TYPE type)
{
	Post_To(owner, type);
}

void MODULE::Post_Mode(EVENT_TYPE type, int mode)
{
	Post_Mode_To(owner, type, mode);
}

void MODULE::Post_Mode_Change(int mode)
{
	// A mode nobody can work in would leave the program without menus: stay.
	if (!Mode_Available(mode))
	{
		Unavailable_Mode_Notice(mode);
		return;
	}
	// The order matters: CLOSE_MOD must reach the owner while the old mode is still set, and
	// INIT_MOD after the new one is. The availability test comes first because a queued CLOSE_MOD
	// is not taken back.
	Post(CLOSE_MOD);
	Post_Mode(SET_MODE, mode);
	Post(INIT_MOD);
}

// Without a module the event's own type is returned rather than S_UNKNOWN, so the caller sees the
// switch as handled.
EVENT_TYPE MODULE::Pass_Switch(MODULE *module, const UI_EVENT &event)
{
	return module ? module->Event(event) : event.type;
}

MODEL_DOMAIN *MODULE::Owner_Domain() const
{
	return Ask(owner, RET_MODEL_DOMAIN);
}

std::string MODULE::Project_File(char last) const
{
	const char *path = Ask(owner, RET_PROJECT_PATH);
	return Project_File_Name(path ? path : "", last);
}

int MODULE::Copy_Project_File(const SAVE_AS_RECORD *record, const char *extension)
{
	// Checked before the record, so the extension must be a valid string even when the record is
	// null.
	GV_ASSERT(std::strlen(extension) <= 4);
	if (!record)
		return 0;
	std::string from = Project_Companion(record->old_path, extension);
	std::string to = Project_Companion(record->new_path, extension);
	return Copy_File(from.c_str(), to.c_str());
}

int Copy_File(const char *source, const char *target)
{
	return source && target && Gv_Copy_File(source, target) == GV_COPIED;
}

void Report_File_Error(const char *message)
{
	if (UI_WINDOW_OBJECT::errorSystem && message && *message)
		UI_WINDOW_OBJECT::errorSystem->Report_Error(UI_WINDOW_OBJECT::windowManager, 1, message);
}

// Has a side effect besides the text: the path is marked so that the next save keeps the old file.
// The reason gets a full stop only when it lacks one: "bad header" becomes "bad header.", while an
// empty reason stays empty.
std::string Unread_File_Text(const char *kind, const std::string &path, const std::string &why)
{
	Gv_Keep_Unread(path);
	std::string reason = why.empty() || why.back() == '.' ? why : why + ".";
	return Gv_Format("The %s file %s cannot be read: %s Saving keeps it as %s.bak.", kind, path.c_str(), reason.c_str(),
		path.c_str());
}

// A result of 0 leaves the path unmarked.
int Held_Unread(const std::string &path)
{
	if (Gv_Held_Reason(path).empty())
		return 0;
	Gv_Keep_Unread(path);
	return 1;
}

// The counts come in the order layers, columns, rows, and the domain must not be null.
std::string Other_Grid_Text(const long counts[3], const MODEL_DOMAIN *domain)
{
	return Gv_Format("it was made for %ld layers, %ld columns and %ld rows; the model has %d, %d and %d.", counts[0],
		counts[1], counts[2], domain->Layers(), domain->Columns(), domain->Rows());
}

std::string Not_Written_Text(const char *kind, const std::string &path, const SAFE_FILE &out)
{
	std::string text = Gv_Format("The %s file %s could not be written.", kind, path.c_str());
	return out.Refusal().empty() ? text : text + " " + out.Refusal();
}

int Write_Project_File(const char *kind, const std::string &path, const std::function<int(FILE *)> &write)
{
	SAFE_FILE out(path);
	// Each step runs only if the one before it succeeded, so a writer that returns 0 is never
	// committed.
	if (out.File() && write(out.File()) && out.Commit())
		return 1;
	if (Gv_Held_Reason(path).empty())
	{
		const std::string text = Not_Written_Text(kind, path, out);
		// The text is captured by value, since within a project save it may be shown after this
		// function and its SAFE_FILE are gone.
		Tell_Not_Written([text] { Report_File_Error(text.c_str()); });
	}
	return 0;
}

int Mode_Kind(int mode)
{
	static const struct
	{
		int mode, kind;
	} EDIT_KINDS[] = {{MODE_GRID, KIND_GRID}, {MODE_WELLS, KIND_WELL}, {MODE_CONDUCTIVITY, KIND_CONDUCTIVITY},
		{MODE_STORAGE, KIND_STORAGE}, {MODE_RECHARGE, KIND_RECHARGE}, {MODE_EVAPOTRANSPIRATION, KIND_ET},
		{MODE_CONSTANT_HEAD, KIND_CONSTANT_HEAD}, {MODE_RIVERS, KIND_RIVER}, {MODE_GHB, KIND_GHB},
		{MODE_DRAINS, KIND_DRAIN}, {MODE_WALLS, KIND_WALL}, {MODE_LAST_BOUNDARY, KIND_BND},
		{MODE_PARTICLES, KIND_PART}, {MODE_RUN, KIND_RUN}, {MODE_CALIBRATE, KIND_CALB}, {MODE_ANNOTATE, KIND_ANT},
		{MODE_ZONE_BUDGET, KIND_ZBUD}, {MODE_CONC_CALIBRATE, KIND_CCALB}, {MODE_ELEVATION, KIND_ELV}};
	// The table is searched before the two group tests, so a mode listed in it gets its own kind
	// whatever those tests would say.
	for (const auto &entry : EDIT_KINDS)
		if (entry.mode == mode)
			return entry.kind;
	if (Is_Results_Mode(mode))
		return KIND_OUT;
	if (Is_Transport_Mode(mode))
		return KIND_MT3D;
	return -1;
}

int Mode_Available(int mode)
{
	if (mode == MODE_MAIN_MENU)
		return 1;
	int kind = Mode_Kind(mode);
	return kind >= 0 && Module_Maker(kind) ? 1 : 0;
}

// While no notice is installed, a refused mode change passes silently.
static void (*unavailable_notice)(int mode) = nullptr;

void Set_Unavailable_Mode_Notice(void (*notice)(int mode))
{
	unavailable_notice = notice;
}

void Unavailable_Mode_Notice(int mode)
{
	if (unavailable_notice)
		unavailable_notice(mode);
}

MODULE *Make_Module(int kind, UIW_WINDOW *owner)
{
	MODULE_MAKER maker = Module_Maker(kind);
	return maker ? maker(owner) : nullptr;
}

// ---------------------------------------------------------------- module pop-up

MODULE_POPUP_WINDOW::MODULE_POPUP_WINDOW(int left, int top, int width, int height, WOF_FLAGS woFlags_, MODULE *module_)
	: BASE_DIALOG(left, top, width, height, woFlags_, WOAF_NO_FLAGS, NO_HELP_CONTEXT, nullptr), module(module_),
	  mouse(eventManager ? eventManager->Get_Device(E_MOUSE) : nullptr)
{
}

MODULE_POPUP_WINDOW::~MODULE_POPUP_WINDOW()
{
	// A pop-up deleted without being taken down still gives the main window back.
	if (blocking)
		Block_Owner(0);
}

UIW_WINDOW *MODULE_POPUP_WINDOW::Owner_Window() const
{
	return Ask(module, RET_OWNER_WINDOW);
}

// The whole label must match, in either case: "NEXT" stays usable, "Next layer" does not, nor does
// a button without text.
static int Stays_Usable(UI_WINDOW_OBJECT *button)
{
	// "Next" and "Previous" keep stepping through the model while the pop-up is open.
	const char *text = nullptr;
	button->Information(I_GET_TEXT, &text);
	return text && (strcasecmp(text, "Next") == 0 || strcasecmp(text, "Previous") == 0);
}

static void Set_Selectable(UI_WINDOW_OBJECT *object, int selectable)
{
	WOF_FLAGS flag = WOF_NON_SELECTABLE;
	object->Information(selectable ? I_CLEAR_FLAGS : I_SET_FLAGS, &flag);
	object->Information(I_CHANGED_FLAGS, nullptr);
	object->Event(UI_EVENT(S_REDISPLAY));
}

// Releasing works from the recorded list alone and never asks for the owner, so it also serves the
// destructor. Blocking twice does nothing the second time, which lets S_CREATE and S_CHANGED both
// ask for it.
void MODULE_POPUP_WINDOW::Block_Owner(int block)
{
	if (!block)
	{
		// Only what the pop-up itself made non-selectable is given back.
		for (auto &entry : blocked)
			if (Alive(entry.first, entry.second))
				Set_Selectable(entry.first, 1);
		blocked.clear();
		blocking = 0;
		return;
	}
	UIW_WINDOW *owner = Owner_Window();
	if (!owner || blocking)
		return;
	blocking = 1;
	auto block_one = [this](UI_WINDOW_OBJECT *object) {
		// An object already non-selectable is not recorded. A second pop-up over the first thus
		// records nothing the first has blocked, and closing it leaves that block in place.
		if (!object || (object->woFlags & WOF_NON_SELECTABLE))
			return;
		Set_Selectable(object, 0);
		blocked.push_back({object, object->Serial()});
	};
	block_one(Ask(owner, RET_MENU_BAR));
	for (UI_WINDOW_OBJECT *child = owner->First(); child; child = child->Next())
		if (child->Inherited(ID_BUTTON) && !Stays_Usable(child))
			block_one(child);
}

EVENT_TYPE MODULE_POPUP_WINDOW::Event(const UI_EVENT &event)
{
	if (event.type == E_MSWINDOWS && event.message.message == WM_ACTIVATE && event.Target() == this)
	{
		EVENT_TYPE ccode = BASE_DIALOG::Event(event);
		// The low word of wParam holds the activation state; on deactivation lParam names the
		// window being activated. The pop-up stays topmost only when that is the main window.
		if ((event.message.wParam & 0xFFFF) == WA_INACTIVE)
		{
			// Above the main window, but not above other programs.
			SCREEN_ID mainWindow = nullptr;
			if (UIW_WINDOW *owner = Owner_Window())
				owner->Information(I_GET_SCREENID, &mainWindow);
			topmost = mainWindow && (SCREEN_ID)event.message.lParam == mainWindow;
		}
		return ccode;
	}
	// The close box leaves as Cancel does, so that the module hears of it (its picked cells
	// shown again in their own colours, its tool released) rather than the window just going.
	if (event.type == E_MSWINDOWS && event.message.message == WM_CLOSE && event.Target() == this)
	{
		Leave();
		return event.type;
	}
	if (event.type == KEY_EVENT && event.rawCode == VK_ESCAPE)
	{
		EVENT_TYPE ccode = BASE_DIALOG::Event(event);
		if (module)
			module->Event(event);
		return ccode;
	}
	if (event.type == S_CREATE || event.type == S_CHANGED)
	{
		EVENT_TYPE ccode = BASE_DIALOG::Event(event);
		Block_Owner(1);
		return ccode;
	}
	if (event.type == S_DEINITIALIZE)
	{
		// Copied before the base handles the event, so the repaint uses the place the pop-up had
		// while it was up.
		UI_REGION covered = relative;
		EVENT_TYPE ccode = BASE_DIALOG::Event(event);
		if (UIW_WINDOW *owner = Owner_Window())
		{
			// What the pop-up covered, in the owner's coordinates and generously up and left
			// for the owner's frame, is painted again.
			covered.left -= owner->relative.left;
			covered.right -= owner->relative.left;
			covered.top -= owner->relative.top;
			covered.bottom -= owner->relative.top;
			UI_WINDOW_OBJECT *menuBar = Ask(owner, RET_MENU_BAR);
			if (menuBar)
				covered.top -= 8 * menuBar->trueRegion.Height();
			// For a pop-up at left 300, top 200, an owner at 100, 50, a menu bar 20 high and cells
			// 16 high, the top goes 150, -10, -29 and the left 200, 188.
			covered.top -= 3 + display->cellHeight;
			covered.left -= 4 * 3;
			UI_EVENT repaint(S_REDISPLAY_REGION);
			repaint.region = covered;
			repaint.Set_Target(owner);
			eventManager->Put(repaint);
		}
		Block_Owner(0);
		return ccode;
	}
	return BASE_DIALOG::Event(event);
}

// ---------------------------------------------------------------- module windows

void MODULE_WINDOWS::Forget_Closed()
{
	std::erase_if(opened, [](const auto &entry) { return !UI_WINDOW_OBJECT::Alive(entry.first, entry.second); });
}

// Takes ownership at the call: without a manager the window is already deleted on return. It is
// recorded before Add, so the list knows it while it is being shown.
void MODULE_WINDOWS::Open(UI_WINDOW_MANAGER *manager, UIW_WINDOW *window)
{
	if (!window)
		return;
	if (!manager)
	{
		delete window;
		return;
	}
	Forget_Closed();
	opened.emplace_back(window, window->Serial());
	manager->Add(window);
}

void MODULE_WINDOWS::Close_Window(UIW_WINDOW *window, unsigned long serial)
{
	UI_WINDOW_MANAGER *manager = UI_WINDOW_OBJECT::windowManager;
	if (window && UI_WINDOW_OBJECT::Alive(window, serial) && manager && manager->Is_Shown(window))
		delete manager->Subtract(window);
}

void MODULE_WINDOWS::Close(UI_WINDOW_MANAGER *manager, const std::function<bool(UIW_WINDOW *)> &pick)
{
	Forget_Closed();
	// Entries are not erased inside the loop, which would upset the iteration. Each is tested for
	// life again because deleting one window may take another with it; the dead ones are dropped
	// afterwards.
	for (auto &entry : opened)
		if (UI_WINDOW_OBJECT::Alive(entry.first, entry.second) && manager && manager->Is_Shown(entry.first) &&
			(!pick || pick(entry.first)))
			delete manager->Subtract(entry.first);
	Forget_Closed();
}

void MODULE_POPUP_WINDOW::Module_Data_Changed()
{
	if (module)
		module->Set_Modified(1);
}

void MODULE_POPUP_WINDOW::Tell_Module(EVENT_TYPE type, int number)
{
	if (!module)
		return;
	UI_EVENT event(type);
	event.data = new int(number);
	// Called directly, not queued, so the module has dealt with the number by the time this
	// returns.
	module->Event(event);
}
