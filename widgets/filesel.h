// FILE_SELECTION_DIALOG: the program's dialog for choosing an existing file: a file name
// field, the files of the current folder that match the chosen type, the folder tree of
// the current path with its subfolders, the list of roots to browse ("drives": the file
// system root, the home folder and mounted volumes), and OK, Cancel and Help.
//
// The dialog changes the process's current folder while the user browses; OK, Cancel and
// the destructor change back to the folder that was current when it was created. The
// folder of the last confirmed file is remembered for the next use (Restore_Directory).
// Each time the dialog is shown its lists are read anew (Open_In its folder): a dialog kept
// between uses shows the folders and files made since, and nothing chosen before.
// Callers: Set_Title, Restore_Directory, Clear_Types, Add_Type per pattern, Select_Type,
// set replyEvent, Set_Cancel_Event, add to the window manager; on the reply event read
// the path with File_Name.
#pragma once

#include "widgets/basedlg.h"

#include <string>
#include <vector>

class HELP_STRING;
class UIW_VT_LIST;
class UIW_COMBO_BOX;
class UIW_TITLE;

// One entry of a folder or root scan.
struct SCAN_ENTRY
{
	enum { FOLDER = 8192, FILE = 16384, FIXED_DRIVE = 4097, REMOVABLE_DRIVE = 4098, NETWORK_DRIVE = 4100 };
	int kind;
	std::string name;       // entry name, or the root's path
	std::string connection; // what a network root is connected to
};

// The entries of a folder in the order the file system gives them (hidden names, those
// starting with '.', left out; a link to a folder is a folder). A folder that cannot be listed
// gives none, and `error` the system's reason: ENOMEM when memory was refused while it was
// listed (a job of its own: the program goes on).
std::vector<SCAN_ENTRY> Scan_Folder(const std::string &folder, int *error = nullptr);
// The roots to browse: "/", the home folder, then the mounted volumes of `mountTable`
// (lines of /proc/mounts); CD-ROMs and the system's own mounts are left out.
std::vector<SCAN_ENTRY> Scan_Drives(const char *mountTable = "/proc/mounts");
// "*" matches any run of characters, "?" one character; letters match without regard to
// case (names come from file systems of either kind); "*.*" needs a '.'.
int File_Pattern_Match(const char *pattern, const char *name);
// Folder order: letters without regard to case, a name before the longer names it starts.
int Folder_Name_Compare(const std::string &a, const std::string &b);
// folder + name with one '/' between them.
std::string Join_File_Path(const std::string &folder, const std::string &name);
// The text a drive item shows: the root, and for a network root two blanks and its connection.
std::string Drive_Item_Text(const SCAN_ENTRY &drive);

class FILE_SELECTION_DIALOG : public BASE_DIALOG
{
public:
	static constexpr UI_HELP_CONTEXT FILE_HELP_TOPIC = 17900; // what "&Help" shows
	enum
	{
		DRIVE_CHOSEN = 10004,
		FOLDER_CHOSEN = 10005,
		FILE_CHOSEN = 10006,
		TYPE_CHOSEN = 10007,
		SCAN_FAILED = 10011 // a listing failed before the dialog was shown: it is told now
	};

	EVENT_TYPE replyEvent = 0; // posted when a file is confirmed; the caller sets it

	explicit FILE_SELECTION_DIALOG(UIW_WINDOW *owner);
	~FILE_SELECTION_DIALOG() override;

	void Set_Title(const char *text);
	void Clear_Types();
	void Add_Type(const char *pattern);
	void Select_Type(const char *pattern);
	void Set_Cancel_Event(EVENT_TYPE code) { cancelEvent = code; }
	EVENT_TYPE Cancel_Event() const { return cancelEvent; }
	void Restore_Directory();
	// Shows `folder` for this use, or the nearest folder above it that is there (a project's
	// folder moved or removed), its lists read anew (a dialog not shown reads them as it shows).
	void Open_In(const std::string &folder);
	// The confirmed path, whole.
	const std::string &File_Name() const { return chosenPath; }

	const std::string &Current_Folder() const { return currentFolder; }
	const std::string &Start_Folder() const { return startFolder; }
	static std::string &Last_Folder(); // shared by every file dialog while the program runs

	HELP_STRING *Name_Field() const { return nameField; }
	UIW_VT_LIST *File_List() const { return fileList; }
	UIW_VT_LIST *Folder_List() const { return folderList; }
	UIW_COMBO_BOX *Type_List() const { return typeList; }
	UIW_COMBO_BOX *Drive_List() const { return driveList; }
	HELP_STRING *Folder_Label() const { return folderLabel; }

	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "FILE_SELECTION_DIALOG"; }

	static const char *const NO_FILE_MESSAGE;

protected:
	// Back to the start folder (after OK or Cancel) when the user browsed elsewhere.
	void Return_To_Start();
	// Makes a folder current (absolute, or relative to the current folder): 1 on success.
	int Enter_Folder(const std::string &path);
	// Lists the current folder for the lists; a failure is told once the dialog is shown.
	void Scan();
	void Tell_Scan_Failure();
	void Fill_Drive_List();
	void Fill_Directory_List();
	void Fill_File_List();
	void Refresh_All();
	// Makes the folder current, or the nearest folder above it that is there.
	void Enter_Nearest(const std::string &folder);
	std::string Pattern() const;

	UIW_WINDOW *owner;
	EVENT_TYPE cancelEvent = -7;
	std::string startFolder;
	std::string startDrive;
	std::string currentFolder;
	std::string currentDrive;
	std::string chosenPath;
	std::vector<SCAN_ENTRY> scanned; // the current folder's entries, as last listed
	std::string untold;              // why the folder could not be listed, still to be told
	UIW_TITLE *title = nullptr;
	HELP_STRING *nameField = nullptr;
	HELP_STRING *folderLabel = nullptr;
	UIW_VT_LIST *fileList = nullptr;
	UIW_VT_LIST *folderList = nullptr;
	UIW_COMBO_BOX *typeList = nullptr;
	UIW_COMBO_BOX *driveList = nullptr;
};

// Readies the shared file dialog for importing a text table ("*.txt" or "*.asc", "*.txt"
// chosen, in the folder of the last file): its title, and the events it posts when a file
// is confirmed or the choice cancelled.
void Prepare_Table_Import(FILE_SELECTION_DIALOG *dialog, const char *title, EVENT_TYPE reply, EVENT_TYPE cancel);
