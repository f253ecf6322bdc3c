/*
 * Runs a dialog for picking a file, with the folder scan, mount reading and wildcard match its
 * lists need. Scan reads the open folder into `scanned`, from which the directory and file lists
 * are built; the drive list is read anew from the mounts. List items send their text straight to
 * the dialog, whose Event changes folder, drive, type or name and refills what depends on it. The
 * folder browsed is also the process's working folder, shared by the whole program, so OK and
 * Cancel return to the start folder before posting their events.
 */
#include "widgets/filesel.h"

#include "core/dirlist.h"
#include "core/hugemem.h"
#include "core/pathlimit.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_icon.h"
#include "kit/uiw_list.h"
#include "kit/uiw_prompt.h"
#include "widgets/bcontrol.h"
#include "widgets/fexists.h"
#include "widgets/helpbtn.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <new>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

const char *const FILE_SELECTION_DIALOG::NO_FILE_MESSAGE = "File does not exist - please re-enter filename";

// ---------------------------------------------------------------- scanning

std::vector<SCAN_ENTRY> Scan_Folder(const std::string &folder, int *error)
{
	// Names beginning with a dot are left out, and the rest keep the order of the listing. `error`
	// gets 0 or an errno value.
	std::vector<SCAN_ENTRY> entries;
	int failed = 0;
	// A job of its own: memory refused while the folder is listed is said, not the program's end.
	{
		GV_MEMORY_JOB job;
		// O_PATH gives a handle that only names the folder, so opening it needs no read
		// permission; an empty name means the working folder.
		const int at = open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
		std::vector<GV_FOLDER_ENTRY> listed;
		failed = at < 0 ? errno : Gv_List_Folder(at, listed);
		// Copying the names can run out of memory too; that becomes ENOMEM, so the caller sees one
		// kind of failure.
		try
		{
			for (const GV_FOLDER_ENTRY &entry : listed)
				if (entry.name[0] != '.')
					entries.push_back(
						{Gv_Listed_Folder(at, entry) ? (int)SCAN_ENTRY::FOLDER : (int)SCAN_ENTRY::FILE, entry.name, ""});
		}
		catch (const std::bad_alloc &)
		{
			failed = ENOMEM;
		}
		if (at >= 0)
			close(at);
	}
	// A failed scan answers no entries rather than some of them; the swap also gives the memory
	// back, which clear() need not do.
	if (failed)
		std::vector<SCAN_ENTRY>().swap(entries);
	if (error)
		*error = failed;
	return entries;
}

// Mount tables write blanks and the like as \ooo.
static std::string Unescape_Mount(const std::string &text)
{
	std::string out;
	for (size_t i = 0; i < text.size(); ++i)
	{
		// A full escape is a backslash and three digits: "\040" is octal 40, or 32, a blank. A
		// shorter tail is copied as it stands.
		if (text[i] == '\\' && i + 3 < text.size() + 0 && std::isdigit((unsigned char)text[i + 1]) &&
			std::isdigit((unsigned char)text[i + 2]) && std::isdigit((unsigned char)text[i + 3]))
		{
			out += (char)std::strtol(text.substr(i + 1, 3).c_str(), nullptr, 8);
			i += 3;
		}
		else
			out += text[i];
	}
	return out;
}

static int Starts_Folder(const std::string &path, const std::string &folder)
{
	// The match must end at a folder boundary: "/media/usb" lies in "/media", "/mediaplayer" does
	// not. A folder ending in '/', such as the root, has its boundary already. `folder` must not
	// be empty, as its last character is read.
	return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
		(folder.back() == '/' || path[folder.size()] == '/'));
}

std::vector<SCAN_ENTRY> Scan_Drives(const char *mountTable)
{
	std::vector<SCAN_ENTRY> drives;
	auto known = [&drives](const std::string &root) {
		for (const SCAN_ENTRY &drive : drives)
			if (drive.name == root)
				return 1;
		return 0;
	};
	// The root always comes first, so the list is never empty even when no mount table can be
	// read.
	drives.push_back({SCAN_ENTRY::FIXED_DRIVE, "/", ""});
	const char *home = std::getenv("HOME");
	std::error_code error;
	if (home && *home && fs::is_directory(home, error))
	{
		std::string root = fs::path(home).lexically_normal().string();
		// lexically_normal keeps a trailing slash; without it the name compares equal to the same
		// folder in the mount table and is not listed twice.
		while (root.size() > 1 && root.back() == '/')
			root.pop_back();
		if (!known(root))
			drives.push_back({SCAN_ENTRY::FIXED_DRIVE, root, ""});
	}
	std::ifstream table(mountTable ? mountTable : "");
	std::string line;
	static const char *const network[] = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "afs", "9p"};
	static const char *const skipped[] = {"iso9660", "udf"}; // CD-ROMs
	static const char *const system[] = {"/boot", "/proc", "/sys", "/dev", "/run", "/snap", "/var", "/tmp", "/usr",
		"/etc", "/opt", "/srv"};
	while (std::getline(table, line))
	{
		// Only the first three words of a line count: device, mount point and file system type. A
		// line with fewer is passed over.
		std::istringstream words(line);
		std::string device, point, type;
		if (!(words >> device >> point >> type))
			continue;
		point = Unescape_Mount(point);
		// The first entry for a mount point wins; later ones on the same point, and the root and
		// home already listed, are dropped.
		if (point.empty() || point[0] != '/' || known(point))
			continue;
		int isNetwork = 0;
		for (const char *kind : network)
			isNetwork |= type == kind;
		int isSkipped = 0;
		for (const char *kind : skipped)
			isSkipped |= type == kind;
		// A local mount must come from a device under /dev/, which drops virtual file systems such
		// as proc; a network mount has no such device and is let through by its type.
		if (isSkipped || (!isNetwork && device.compare(0, 5, "/dev/") != 0))
			continue;
		int removable = Starts_Folder(point, "/media") || Starts_Folder(point, "/run/media");
		int isSystem = 0;
		for (const char *folder : system)
			isSystem |= Starts_Folder(point, folder);
		// "/run/media/u/stick" lies under "/run", a system folder, and is listed only because it
		// also counts as removable. Network mounts are listed wherever they are.
		if (isSystem && !removable && !isNetwork)
			continue;
		if (isNetwork)
			drives.push_back({SCAN_ENTRY::NETWORK_DRIVE, point, Unescape_Mount(device)});
		else
			drives.push_back({removable ? (int)SCAN_ENTRY::REMOVABLE_DRIVE : (int)SCAN_ENTRY::FIXED_DRIVE, point, ""});
	}
	return drives;
}

int File_Pattern_Match(const char *pattern, const char *name)
{
	// Iterative wildcard match with one back-tracking point for the last '*'.
	const char *p = pattern, *n = name, *star = nullptr, *resume = nullptr;
	while (*n)
	{
		if (*p == '*')
		{
			// The star first stands for nothing; `resume` remembers where its text begins, so it
			// can be stretched later.
			star = p++;
			resume = n;
		}
		else if (*p == '?' || (*p && std::tolower((unsigned char)*p) == std::tolower((unsigned char)*n)))
		{
			++p;
			++n;
		}
		else if (star)
		{
			// On a mismatch the last star takes one more character and the rest of the pattern is
			// tried again. With "*.txt" and "a.txt.txt", the first ".txt" uses up the pattern too
			// early, so the star grows until it covers "a.txt".
			p = star + 1;
			n = ++resume;
		}
		else
			return 0;
	}
	// Stars left at the end match nothing, so "a*" accepts "a".
	while (*p == '*')
		++p;
	return *p == '\0';
}

int Folder_Name_Compare(const std::string &a, const std::string &b)
{
	size_t common = std::min(a.size(), b.size());
	for (size_t i = 0; i < common; ++i)
	{
		int x = std::tolower((unsigned char)a[i]), y = std::tolower((unsigned char)b[i]);
		if (x != y)
			return x < y ? -1 : 1;
	}
	// With equal beginnings the shorter name comes first: "data" before "Data2". Names that differ
	// only in case answer 0.
	return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

std::string Join_File_Path(const std::string &folder, const std::string &name)
{
	// A name typed with its whole path stands on its own.
	if (!name.empty() && name[0] == '/')
		return name;
	// The root already ends in a slash: "/" and "a" make "/a", not "//a".
	if (!folder.empty() && folder.back() == '/')
		return folder + name;
	return folder + "/" + name;
}

std::string Drive_Item_Text(const SCAN_ENTRY &drive)
{
	// The two blanks are more than layout: DRIVE_CHOSEN cuts the text at them to get the mount
	// point back.
	if (drive.kind == SCAN_ENTRY::NETWORK_DRIVE)
		return drive.name + "  " + drive.connection;
	return drive.name;
}

// ---------------------------------------------------------------- helpers

static std::string Normal_Folder(const std::string &path)
{
	// Works on the text alone, without looking at the disk: "/a/b/../c/" becomes "/a/c". Folder
	// comparisons in the dialog rely on this one spelling.
	std::string normal = fs::path(path).lexically_normal().string();
	while (normal.size() > 1 && normal.back() == '/')
		normal.pop_back();
	return normal;
}

static std::string Process_Folder()
{
	std::error_code error;
	fs::path current = fs::current_path(error);
	return error ? std::string() : Normal_Folder(current.string());
}

static std::string Drive_Of(const std::string &folder, const std::vector<SCAN_ENTRY> &drives)
{
	// The longest matching drive wins: with "/", "/home/u" and "/home/u/data" listed,
	// "/home/u/data/x" belongs to the last.
	std::string best = "/";
	for (const SCAN_ENTRY &drive : drives)
		if (Starts_Folder(folder, drive.name) && drive.name.size() > best.size())
			best = drive.name;
	return best;
}

// The pointer shows the wait shape while the lists are filled.
class WAIT_POINTER
{
public:
	WAIT_POINTER()
	{
		UI_EVENT_MANAGER *events = UI_WINDOW_OBJECT::eventManager;
		mouse = events ? events->Get_Device(E_MOUSE) : nullptr;
		if (mouse)
		{
			// The shape found is kept for the destructor. If it is already the wait shape, nothing
			// is sent here, and the outer user of it stays in charge.
			old = mouse->state;
			if (old != DM_WAIT)
				events->DeviceState(E_MOUSE, DM_WAIT);
		}
	}
	~WAIT_POINTER()
	{
		if (mouse && mouse->state != old)
			UI_WINDOW_OBJECT::eventManager->DeviceState(E_MOUSE, old);
	}

private:
	UI_DEVICE *mouse = nullptr;
	int old = DM_VIEW;
};

static FILE_SELECTION_DIALOG *Dialog_Of(UI_WINDOW_OBJECT *item)
{
	// Null when the item has no file dialog at its root, so the item functions below do nothing
	// then.
	return item ? dynamic_cast<FILE_SELECTION_DIALOG *>(item->Root()) : nullptr;
}

static EVENT_TYPE Send_To_Dialog(UI_WINDOW_OBJECT *item, EVENT_TYPE type, const std::string &text)
{
	FILE_SELECTION_DIALOG *dialog = Dialog_Of(item);
	if (!dialog)
		return S_UNKNOWN;
	UI_EVENT event(type);
	// The event only borrows the text. That holds because Event is called directly and returns
	// before `text` ends; a queued event would outlive it.
	event.data = (void *)text.c_str();
	return dialog->Event(event);
}

static std::string Item_Text(UI_WINDOW_OBJECT *item)
{
	const char *text = nullptr;
	item->Information(I_GET_TEXT, &text);
	return text ? text : "";
}

static EVENT_TYPE File_Item(UI_WINDOW_OBJECT *item, UI_EVENT &, EVENT_TYPE ccode)
{
	FILE_SELECTION_DIALOG *dialog = Dialog_Of(item);
	if (!dialog)
		return ccode;
	// The name goes into the name field first, since the OK that a double click adds reads it from
	// there.
	Send_To_Dialog(item, FILE_SELECTION_DIALOG::FILE_CHOSEN, Item_Text(item));
	if (ccode == L_DOUBLE_CLICK)
		dialog->Event(UI_EVENT(FILE_SELECTION_DIALOG::OK_EVENT));
	return ccode;
}

static EVENT_TYPE Folder_Item(UI_WINDOW_OBJECT *item, UI_EVENT &, EVENT_TYPE ccode)
{
	FILE_SELECTION_DIALOG *dialog = Dialog_Of(item);
	if (!dialog || ccode != L_DOUBLE_CLICK)
		return ccode;
	// Items below the open folder carry -1 and send their bare name, which the dialog takes as
	// relative to its current folder.
	if (item->value < 0)
		return Send_To_Dialog(item, FILE_SELECTION_DIALOG::FOLDER_CHOSEN, Item_Text(item));
	// A part of the current path: the path from the root down to it.
	std::string path = "/";
	fs::path current(dialog->Current_Folder());
	// `value` is the depth to keep: in "/home/u/data", 2 gives "/home/u" and 0 gives "/".
	int index = 0;
	for (const fs::path &part : current)
	{
		if (part == "/")
			continue;
		if (++index > item->value)
			break;
		path = Join_File_Path(path, part.string());
	}
	return Send_To_Dialog(item, FILE_SELECTION_DIALOG::FOLDER_CHOSEN, path);
}

static EVENT_TYPE Drive_Item(UI_WINDOW_OBJECT *item, UI_EVENT &, EVENT_TYPE ccode)
{
	if (ccode == L_SELECT)
		Send_To_Dialog(item, FILE_SELECTION_DIALOG::DRIVE_CHOSEN, Item_Text(item));
	return ccode;
}

static EVENT_TYPE Type_Item(UI_WINDOW_OBJECT *item, UI_EVENT &, EVENT_TYPE ccode)
{
	if (ccode == L_SELECT)
		Send_To_Dialog(item, FILE_SELECTION_DIALOG::TYPE_CHOSEN, Item_Text(item));
	return ccode;
}

// ---------------------------------------------------------------- dialog

std::string &FILE_SELECTION_DIALOG::Last_Folder()
{
	// One folder shared by all file dialogs of the program; callers assign through the reference.
	static std::string last;
	return last;
}

FILE_SELECTION_DIALOG::FILE_SELECTION_DIALOG(UIW_WINDOW *owner_)
	: BASE_DIALOG(10, 8, 69, 11, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_NO_DESTROY | WOAF_DIALOG_OBJECT, FILE_HELP_TOPIC),
	  owner(owner_)
{
	// The working folder at construction is the one every later close returns to.
	startFolder = currentFolder = Process_Folder();
	startDrive = currentDrive = Drive_Of(startFolder, Scan_Drives());
	if (Last_Folder().empty())
		Last_Folder() = startFolder;

	title = new UIW_TITLE("File Selection");
	nameField = new HELP_STRING(2, 1, 23, "*.*", -1, STF_NO_FLAGS, NO_HELP_CONTEXT, nullptr, WOF_BORDER | WOF_AUTO_CLEAR);
	fileList = new UIW_VT_LIST(2, 2, 23, 5);
	typeList = new UIW_COMBO_BOX(2, 8, 23, 4);
	folderLabel = new HELP_STRING(27, 1, 24, currentFolder.c_str(), -1, STF_NO_FLAGS, NO_HELP_CONTEXT, nullptr,
		WOF_VIEW_ONLY);
	folderList = new UIW_VT_LIST(27, 2, 24, 5);
	driveList = new UIW_COMBO_BOX(27, 8, 24, 4);
	typeList->DataSet("*.*");
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + title + new UIW_PROMPT(2, 0, "File&name:") + nameField +
		fileList + new UIW_PROMPT(2, 7, "List Files of &Type:") + typeList + new UIW_PROMPT(27, 0, "&Directories:") +
		folderLabel + folderList + new UIW_PROMPT(27, 7, "Dri&ves:") + driveList +
		new HELP_BUTTON(53, 2, 13, "&OK", BTF_NO_TOGGLE | BTF_SEND_MESSAGE | BTF_DEFAULT_BUTTON, WOF_JUSTIFY_CENTER,
			nullptr, OK_EVENT) +
		new HELP_BUTTON(53, 3, 13, "&Cancel", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr,
			CANCEL_EVENT) +
		new HELP_BUTTON(53, 4, 13, "&Help", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, L_HELP);
	// Typing goes to the name field when the dialog opens.
	current = nameField;
	WAIT_POINTER wait;
	// The scan must come before the directory and file lists, which only read its result. If it
	// fails, the message waits, as the dialog is not shown yet.
	Scan();
	Fill_Drive_List();
	Fill_Directory_List();
	Fill_File_List();
}

FILE_SELECTION_DIALOG::~FILE_SELECTION_DIALOG()
{
	// The error is taken and dropped, because a destructor must not throw when the start folder is
	// gone.
	std::error_code error;
	fs::current_path(startFolder, error);
}

void FILE_SELECTION_DIALOG::Set_Title(const char *text)
{
	title->DataSet(text);
}

void FILE_SELECTION_DIALOG::Clear_Types()
{
	typeList->Destroy();
}

void FILE_SELECTION_DIALOG::Add_Type(const char *pattern)
{
	UIW_BUTTON *item = new UIW_BUTTON(0, 0, 20, pattern, BTF_NO_3D, WOF_NO_FLAGS, Type_Item);
	typeList->Add(item);
	// Each added type becomes the current one, so the last added stays chosen unless Select_Type
	// follows.
	typeList->Set_Current(item);
	nameField->DataSet(pattern);
	// The name is what the user types first.
	current = nameField;
}

void FILE_SELECTION_DIALOG::Select_Type(const char *pattern)
{
	for (UI_WINDOW_OBJECT *item = typeList->First(); item; item = item->Next())
		if (pattern && Item_Text(item) == pattern)
		{
			typeList->Set_Current(item);
			nameField->DataSet(pattern);
			// Handled as if the user had picked the type, so a shown dialog lists its files again.
			// A pattern not in the list changes nothing.
			UI_EVENT chosen(TYPE_CHOSEN);
			chosen.data = (void *)pattern;
			Event(chosen);
			return;
		}
}

void FILE_SELECTION_DIALOG::Restore_Directory()
{
	// A copy, since the event points into its characters while the folder is being changed. If the
	// folder cannot be entered, the dialog stays where it is.
	std::string last = Last_Folder();
	UI_EVENT chosen(FOLDER_CHOSEN);
	chosen.data = (void *)last.c_str();
	Event(chosen);
}

std::string FILE_SELECTION_DIALOG::Pattern() const
{
	std::string pattern = typeList->DataGet();
	return pattern.empty() ? "*.*" : pattern;
}

void FILE_SELECTION_DIALOG::Fill_Drive_List()
{
	driveList->Destroy();
	// This local hides the window's own `current`, the object that has the keys; it stays null if
	// no listed drive is the current one.
	UI_WINDOW_OBJECT *current = nullptr;
	for (const SCAN_ENTRY &drive : Scan_Drives())
	{
		UIW_BUTTON *item = new UIW_BUTTON(0, 0, 22, Drive_Item_Text(drive).c_str(), BTF_NO_3D, WOF_NO_FLAGS,
			Drive_Item, drive.kind, "DRIVE");
		driveList->Add(item);
		if (drive.name == currentDrive)
			current = item;
	}
	driveList->Set_Current(current);
}

void FILE_SELECTION_DIALOG::Fill_Directory_List()
{
	folderList->Destroy();
	// The path from the root down, one step further in each time.
	std::vector<std::string> parts{"/"};
	for (const fs::path &part : fs::path(currentFolder))
		if (part != "/" && !part.empty())
			parts.push_back(part.string());
	UI_WINDOW_OBJECT *current = nullptr;
	for (size_t i = 0; i < parts.size(); ++i)
	{
		// The step number serves as both indent and value, and Folder_Item counts path parts by
		// that value. For "/home/u" the items are "/" 0, "home" 1 and "u" 2, with subfolders
		// indented by 3.
		current = new UIW_BUTTON((int)i, 0, 22, parts[i].c_str(), BTF_NO_3D, WOF_NO_FLAGS, Folder_Item, (int)i,
			"OPEN_FOLDER");
		folderList->Add(current);
	}
	std::vector<std::string> subfolders;
	for (const SCAN_ENTRY &entry : scanned)
		if (entry.kind == SCAN_ENTRY::FOLDER)
			subfolders.push_back(entry.name);
	// Names equal but for case compare as 0; the stable sort leaves them in scan order.
	std::stable_sort(subfolders.begin(), subfolders.end(),
		[](const std::string &a, const std::string &b) { return Folder_Name_Compare(a, b) < 0; });
	for (const std::string &name : subfolders)
		folderList->Add(new UIW_BUTTON((int)parts.size(), 0, 22, name.c_str(), BTF_NO_3D, WOF_NO_FLAGS, Folder_Item,
			-1, "FOLDER"));
	// The last part of the path, the open folder itself, is made current, not a subfolder.
	folderList->Set_Current(current);
}

void FILE_SELECTION_DIALOG::Fill_File_List()
{
	fileList->Destroy();
	std::string pattern = Pattern();
	// Works from the last scan without touching the disk, so a change of pattern alone needs no
	// new scan to be correct.
	for (const SCAN_ENTRY &entry : scanned)
		if (entry.kind == SCAN_ENTRY::FILE && File_Pattern_Match(pattern.c_str(), entry.name.c_str()))
			fileList->Add(new UIW_BUTTON(0, 0, 22, entry.name.c_str(), BTF_NO_3D, WOF_NO_FLAGS, File_Item));
}

void FILE_SELECTION_DIALOG::Scan()
{
	int error = 0;
	// After a failure this is empty, so the lists show nothing from the folder before.
	scanned = Scan_Folder(currentFolder, &error);
	// What the lists show is said of their last listing alone.
	untold.clear();
	if (!error)
		return;
	untold = "The folder " + currentFolder + " cannot be listed: " +
		(error == ENOMEM ? std::string("there is not enough memory") : std::string(std::strerror(error))) + ".";
	Tell_Scan_Failure();
}

void FILE_SELECTION_DIALOG::Tell_Scan_Failure()
{
	// Told once the dialog is up: a failure of its first listing waits for it to be shown.
	if (untold.empty() || !windowManager || !Is_Shown())
		return;
	// Taken out and cleared before the window is added, so one failure is told once.
	const std::string told = std::move(untold);
	untold.clear();
	windowManager->Add(new WARNING_WINDOW(5, 5, told.c_str()));
}

void FILE_SELECTION_DIALOG::Refresh_All()
{
	WAIT_POINTER wait;
	folderLabel->DataSet(currentFolder.c_str());
	Scan();
	Fill_Directory_List();
	Fill_Drive_List();
	Fill_File_List();
}

int FILE_SELECTION_DIALOG::Enter_Folder(const std::string &path)
{
	// An empty path answers 0; a relative one is taken from the dialog's folder, not from the
	// process's, which other code may have moved.
	if (path.empty())
		return 0;
	fs::path target(path);
	if (target.is_relative())
		target = fs::path(currentFolder) / target;
	std::string folder = Normal_Folder(target.string());
	std::error_code error;
	// Changing the working folder is itself the test of access. On failure the dialog's folder and
	// drive are still untouched.
	fs::current_path(folder, error);
	if (error)
		return 0;
	// Read back from the system, which resolves symbolic links, so this may differ from the path
	// asked for.
	currentFolder = Process_Folder();
	currentDrive = Drive_Of(currentFolder, Scan_Drives());
	return 1;
}

void FILE_SELECTION_DIALOG::Return_To_Start()
{
	// Callers save Last_Folder and build chosenPath beforehand, because currentFolder is
	// overwritten here.
	if (currentFolder == startFolder && currentDrive == startDrive)
		return;
	std::error_code error;
	fs::current_path(startFolder, error);
	currentFolder = startFolder;
	currentDrive = startDrive;
	// Its next showing lists it.
	folderLabel->DataSet(currentFolder.c_str());
}

void FILE_SELECTION_DIALOG::Open_In(const std::string &folder)
{
	Enter_Nearest(folder);
	// A dialog not shown is listed as it shows.
	if (Is_Shown())
		Refresh_All();
	else
		folderLabel->DataSet(currentFolder.c_str());
}

void FILE_SELECTION_DIALOG::Enter_Nearest(const std::string &folder)
{
	std::error_code error;
	fs::path at = fs::absolute(fs::path(Normal_Folder(folder)), error);
	// Climbs until a folder can be entered: if "/a/b/c" and "/a/b" are gone, it ends in "/a".
	while (!error && !at.empty() && !(fs::is_directory(at, error) && Enter_Folder(at.string())))
	{
		// The failed test may have set the error, which would end the climb too early.
		error.clear();
		// The root is its own parent; without this stop the loop would not end there.
		if (at == at.parent_path())
			break;
		at = at.parent_path();
	}
}

EVENT_TYPE FILE_SELECTION_DIALOG::Event(const UI_EVENT &event)
{
	if (Is_Key_Down(event, VK_ESCAPE))
		return Event(UI_EVENT(CANCEL_EVENT));
	// Texts handed in may belong to items that the refills below delete.
	std::string text = event.data && event.type >= DRIVE_CHOSEN && event.type <= TYPE_CHOSEN
		? std::string((const char *)event.data)
		: std::string();
	switch (event.type)
	{
	case S_CREATE:
	{
		// Shown anew (the dialogs are kept between uses): the folder as it is now, its
		// folders and files made since among them, nothing chosen before still chosen.
		if (!Is_Shown())
		{
			// The folder may have been removed while the dialog was hidden, so the nearest one
			// left is entered before listing.
			Enter_Nearest(currentFolder);
			Refresh_All();
		}
		const EVENT_TYPE answer = BASE_DIALOG::Event(event);
		// Posted to this dialog instead of told at once, since Tell_Scan_Failure needs the dialog
		// to be shown.
		if (!untold.empty())
			Post_Event(SCAN_FAILED, nullptr, this);
		return answer;
	}
	case SCAN_FAILED:
		Tell_Scan_Failure();
		return event.type;
	case OK_EVENT:
	{
		std::string name = nameField->DataGet();
		// Set before the checks below, so it changes even when the name is refused and the dialog
		// stays open.
		chosenPath = Join_File_Path(currentFolder, name);
		// A path the system would not take names no file: the reason is said, not "does not exist".
		const std::string too_long = Gv_Path_Refusal(chosenPath);
		if (!name.empty() && !too_long.empty())
		{
			if (windowManager)
				windowManager->Add(new WARNING_WINDOW(5, 5, ("No file was opened: " + too_long + ".").c_str()));
			return event.type;
		}
		if (name.empty() || name.find('*') != std::string::npos || !File_Exists(chosenPath.c_str()))
		{
			// A name typed is said with the folder it was looked for in.
			if (windowManager)
				windowManager->Add(new WARNING_WINDOW(5, 5,
					name.empty() || name.find('*') != std::string::npos
						? NO_FILE_MESSAGE
						: ("File " + chosenPath + " does not exist - please re-enter filename").c_str()));
			return event.type;
		}
		// The folder of every confirmed file is offered next time.
		Last_Folder() = currentFolder;
		// Must follow the line that saves Last_Folder, or the start folder would be remembered
		// instead.
		Return_To_Start();
		Post_Close();
		Post_Event(REDRAW_VIEW);
		// Posted after the close and the redraw request; the receiver finds the full path in
		// chosenPath, which does not depend on the working folder.
		Post_Event(replyEvent);
		return event.type;
	}
	case CANCEL_EVENT:
		Return_To_Start();
		Post_Close();
		Post_Event(cancelEvent);
		// A cancel event serves once, so the next user of this kept dialog does not get the last
		// one's.
		cancelEvent = -7;
		return event.type;
	case DRIVE_CHOSEN:
	{
		if (!event.data)
			return S_UNKNOWN; // the main window's redraw request, not a choice
		// "/mnt/x  host:/share" gives "/mnt/x"; a text without two blanks is taken whole.
		std::string root = text.substr(0, text.find("  "));
		std::string before = currentDrive;
		if (!Enter_Folder(root))
		{
			// The combo box already shows the drive that was refused, so the earlier one is made
			// current again.
			for (UI_WINDOW_OBJECT *item = driveList->First(); item; item = item->Next())
				if (Item_Text(item).substr(0, Item_Text(item).find("  ")) == before)
					driveList->Set_Current(item);
			return event.type;
		}
		Refresh_All();
		return event.type;
	}
	case FOLDER_CHOSEN:
	{
		if (!event.data)
			return S_UNKNOWN;
		fs::path target(text);
		if (target.is_relative())
			target = fs::path(currentFolder) / target;
		// Nothing to do only if the process is there as well; if its working folder has moved, the
		// same folder is entered again.
		if (Normal_Folder(target.string()) == currentFolder && Process_Folder() == currentFolder)
			return event.type;
		if (Enter_Folder(text) && Is_Shown())
			Refresh_All();
		else
			folderLabel->DataSet(currentFolder.c_str());
		return event.type;
	}
	case FILE_CHOSEN:
		if (event.data)
			nameField->DataSet(text.c_str());
		return event.type;
	case TYPE_CHOSEN:
	{
		// A dialog not shown is listed as it shows.
		if (Is_Shown())
		{
			WAIT_POINTER wait;
			Scan();
			Fill_File_List();
		}
		// The pattern replaces whatever name was typed or chosen.
		nameField->DataSet(Pattern().c_str());
		return event.type;
	}
	default:
		return BASE_DIALOG::Event(event);
	}
}

void Prepare_Table_Import(FILE_SELECTION_DIALOG *dialog, const char *title, EVENT_TYPE reply, EVENT_TYPE cancel)
{
	// Without a dialog nothing is prepared and neither event is set.
	if (!dialog)
		return;
	dialog->Set_Title(title);
	dialog->Restore_Directory();
	dialog->Clear_Types();
	dialog->Add_Type("*.txt");
	dialog->Add_Type("*.asc");
	// Needed because "*.asc", added last, would otherwise stay the chosen type.
	dialog->Select_Type("*.txt");
	dialog->replyEvent = reply;
	dialog->Set_Cancel_Event(cancel);
}
