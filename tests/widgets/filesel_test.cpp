/*
 * Checks the dialog that picks an existing file, from the name matching and path joining beneath
 * it to the events it sends when confirmed or cancelled. Its tests work in a real temporary
 * folder, because browsing changes the current folder of the whole process and confirming or
 * cancelling must put it back. Open prepares a new or reused dialog and shows it; the event log
 * then gives the order of what the loop hands out, and the main window what got past the dialog.
 * The drive scan is tested apart, on a mount table written for it.
 */
#include "dialogtest.h"
#include "tests/core/tempfolder.h"

#include "kit/ui_res.h"
#include "kit/uiw_button.h"
#include "kit/uiw_list.h"
#include "widgets/filesel.h"
#include "widgets/helpbtn.h"


#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace
{
// Used where the order of a list is not part of what is tested, as with the files; the folders are
// compared in the order shown.
std::vector<std::string> Sorted(std::vector<std::string> texts)
{
	std::sort(texts.begin(), texts.end());
	return texts;
}

// Gives the first item with exactly this text, or null when there is none. The callers hand the
// result straight to Choose, so the names they ask for must be in the list.
UI_WINDOW_OBJECT *Item_Named(UIW_ITEM_LIST *list, const char *text)
{
	for (UI_WINDOW_OBJECT *item = list->First(); item; item = item->Next())
		if (std::string(UIW_ITEM_LIST::Item_Text(item)) == text)
			return item;
	return nullptr;
}
} // namespace

TEST(FileNames, PatternsJoinsAndFolderOrder)
{
	// The pattern has to cover the whole name, so "*.gvf" refuses "data.gvf.bak", and case is
	// ignored. The dot in "*.*" is a real one, which "noext" lacks. A "?" takes exactly one
	// character: "da?a.*" fits "data.txt" but not "dta.txt", and "?" does not fit an empty name.
	struct CASE
	{
		const char *pattern, *name;
		int match;
	} cases[] = {{"*.*", "data.gvf", 1}, {"*.*", "noext", 0}, {"*.gvf", "data.gvf", 1}, {"*.gvf", "DATA.GVF", 1},
		{"*.gvf", "data.gvf.bak", 0}, {"da?a.*", "data.txt", 1}, {"da?a.*", "dta.txt", 0}, {"*", "anything", 1},
		{"*a*b", "xxaxxb", 1}, {"*a*b", "xxaxxbc", 0}, {"", "", 1}, {"?", "", 0}};
	for (const CASE &c : cases)
		EXPECT_EQ(File_Pattern_Match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
	EXPECT_EQ(Join_File_Path("/", "data.gvf"), "/data.gvf");
	EXPECT_EQ(Join_File_Path("/home/u/models", "data.gvf"), "/home/u/models/data.gvf");
	EXPECT_EQ(Join_File_Path("/home/u/models/", "data.gvf"), "/home/u/models/data.gvf");
	// A name that is already absolute wins over the folder.
	EXPECT_EQ(Join_File_Path("/home/u/models", "/srv/site/data.gvf"), "/srv/site/data.gvf");
	EXPECT_LT(Folder_Name_Compare("alpha", "beta"), 0);
	EXPECT_LT(Folder_Name_Compare("Alpha", "beta"), 0);
	EXPECT_LT(Folder_Name_Compare("ab", "abc"), 0);
	EXPECT_EQ(Folder_Name_Compare("ABC", "abc"), 0);
}

class FileSelectionTest : public TempFolderTest
{
protected:
	void SetUp() override
	{
		TempFolderTest::SetUp();
		base = std::filesystem::weakly_canonical(folder).string();
		// The folders are made out of order and with one capital: sorting by character codes would
		// put "Gamma" before "alpha", while ignoring case puts it between "beta" and "models".
		for (const char *sub : {"beta", "alpha", "Gamma", "models"})
			std::filesystem::create_directories(base + "/" + sub);
		// The same "data.gvf" lies in the base and in "models", so only the full path tells which
		// of them was confirmed.
		for (const char *file : {"data.gvf", "other.txt", "noext", "models/data.gvf"})
			Write(base + "/" + file, "x\n");
		std::filesystem::current_path(base);
		FILE_SELECTION_DIALOG::Last_Folder().clear();
	}
	// Configures the dialog as the program's callers do and shows it.
	FILE_SELECTION_DIALOG *Open(KIT_TEST_APPLICATION &app, FILE_SELECTION_DIALOG *dialog = nullptr)
	{
		// A caller may pass a dialog that was closed before, to see what it remembers from its
		// last use.
		if (!dialog)
			dialog = new FILE_SELECTION_DIALOG(nullptr);
		dialog->Set_Title("Open Project");
		dialog->Restore_Directory();
		dialog->Clear_Types();
		dialog->Add_Type("*.gvf");
		dialog->Add_Type("*.*");
		dialog->Select_Type("*.gvf");
		dialog->replyEvent = 12345;
		// This is also the value the dialog goes back to after a cancel; with it, cancelling sends
		// nothing to the main window.
		dialog->Set_Cancel_Event(-7);
		app.windowManager->Add(dialog);
		app.Drain();
		return dialog;
	}
	std::string base;
};

TEST_F(FileSelectionTest, ListsFilesOfTheTypeAndSortedFolders)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	FILE_SELECTION_DIALOG *dialog = Open(app);
	EXPECT_EQ(dialog->Title_Text(), std::string("Open Project"));
	EXPECT_EQ(Items(dialog->File_List()), std::vector<std::string>{"data.gvf"});
	EXPECT_STREQ(dialog->Name_Field()->DataGet(), "*.gvf");
	EXPECT_EQ(Items(dialog->Type_List()), (std::vector<std::string>{"*.gvf", "*.*"}));
	dialog->Type_List()->Choose(Item_Named(dialog->Type_List(), "*.*"));
	app.Drain();
	EXPECT_EQ(Sorted(Items(dialog->File_List())), (std::vector<std::string>{"data.gvf", "other.txt"}));
	EXPECT_STREQ(dialog->Name_Field()->DataGet(), "*.*");
	// The list holds the path from "/" down to the current folder and then that folder's
	// subfolders. With the four made in SetUp last, the current folder is fifth from the end: in
	// "/tmp/x" there are seven items and "x" has index 2.
	std::vector<std::string> folders = Items(dialog->Folder_List());
	std::vector<std::string> subfolders(folders.end() - 4, folders.end());
	EXPECT_EQ(subfolders, (std::vector<std::string>{"alpha", "beta", "Gamma", "models"}));
	EXPECT_EQ(folders[0], "/");
	EXPECT_EQ(folders[folders.size() - 5], folder.filename().string());
	EXPECT_EQ(dialog->Folder_List()->Current(), dialog->Folder_List()->Item((int)folders.size() - 5));
	EXPECT_STREQ(dialog->Folder_Label()->DataGet(), base.c_str());
	// Path parts show an open folder, subfolders a closed one, drives a drive: pictures of
	// the program's resource store.
	UI_RESOURCE_STORE store((std::string(GV_BIN_DIR) + "/DIR_WIN.DAT").c_str());
	// A picture the store does not hold adds " (missing)" to its name, so one comparison checks
	// both the name and that the picture exists.
	auto picture = [&store](UI_WINDOW_OBJECT *item) {
		const char *name = ((UIW_BUTTON *)item)->Bitmap_Name();
		return std::string(name) + (store.Picture(name) ? "" : " (missing)");
	};
	EXPECT_EQ(picture(dialog->Folder_List()->First()), "OPEN_FOLDER");
	EXPECT_EQ(picture(dialog->Folder_List()->Last()), "FOLDER");
	EXPECT_EQ(picture(dialog->Drive_List()->First()), "DRIVE");
	// The root the folder lies on is the current drive.
	ASSERT_NE(dialog->Drive_List()->Current(), nullptr);
	// The drive's text must be a beginning of the folder's path, whichever volume the temporary
	// folder is on.
	std::string drive = UIW_ITEM_LIST::Item_Text(dialog->Drive_List()->Current());
	EXPECT_EQ(base.compare(0, drive.size(), drive), 0) << drive;
	delete app.windowManager->Subtract(dialog);
}

TEST_F(FileSelectionTest, ConfirmedFileGivesTheJoinedPathThenCloseRedrawAndReply)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	RECORDING_MAIN *main = new RECORDING_MAIN;
	app.windowManager->Add(main);
	FILE_SELECTION_DIALOG *dialog = Open(app);
	// A file chosen in the list goes into the name field.
	UIW_VT_LIST *files = dialog->File_List();
	// The click lands halfway down the first row, which is the only file listed under "*.gvf".
	app.Click(files, 10, files->Item_Top(0) + files->Item_Height(0) / 2);
	app.Drain();
	EXPECT_STREQ(dialog->Name_Field()->DataGet(), "data.gvf");
	// The log starts after the file was chosen, so it holds nothing but what the OK sets off.
	EVENT_LOG log(app);
	app.Click(KIT_TEST_APPLICATION::Find_Text(dialog, "&OK"));
	app.Drain();
	EXPECT_EQ(dialog->File_Name(), base + "/data.gvf");
	// The OK button's own 10000 is taken by the dialog and does not reach the main window; the
	// close comes before the reply, so the dialog is gone when 12345 is handled.
	EXPECT_EQ(log.types, (std::vector<EVENT_TYPE>{10000, S_CLOSE, 10004, 12345}));
	EXPECT_EQ(main->got, (std::vector<EVENT_TYPE>{10004, 12345}));
	EXPECT_FALSE(app.windowManager->Is_Shown(dialog));
	delete dialog;
}

TEST_F(FileSelectionTest, PatternOrMissingFileWarnsAndTheDialogStays)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	RECORDING_MAIN *main = new RECORDING_MAIN;
	app.windowManager->Add(main);
	FILE_SELECTION_DIALOG *dialog = Open(app);
	// The order matters: the first two are refused and leave the dialog up for the next, while
	// "noext" is accepted and closes it, so it has to be last.
	for (const char *typed : {"*.gvf", "missing.gvf", "noext"})
	{
		dialog->Name_Field()->DataSet(typed);
		app.Click(KIT_TEST_APPLICATION::Find_Text(dialog, "&OK"));
		app.Drain();
		UIW_WINDOW *warning = app.Find_Window("Warning");
		if (std::string(typed) == "noext")
		{
			// A file without '.' exists; it only is not listed under "*.*".
			EXPECT_EQ(warning, nullptr);
			break;
		}
		ASSERT_NE(warning, nullptr) << typed;
		// A name that could be a file is reported with its full path; a pattern gets the general
		// sentence.
		const std::string said = std::string(typed) == "missing.gvf"
			? "File " + Join_File_Path(dialog->Current_Folder(), typed) + " does not exist - please re-enter filename"
			: "File does not exist - please re-enter filename";
		EXPECT_EQ(KIT_TEST_APPLICATION::Texts(warning), (std::vector<std::string>{"Warning", said, "&OK"}));
		// The general sentence is 46 characters long, and the box is ten cells wider than its
		// text.
		if (std::string(typed) == "*.gvf")
			EXPECT_EQ(warning->relative.Width(), (46 + 10) * app.display->cellWidth);
		EXPECT_TRUE(app.windowManager->Is_Shown(dialog));
		app.Click(KIT_TEST_APPLICATION::Find_Text(warning, "&OK"));
		app.Drain();
		EXPECT_TRUE(main->got.empty());
	}
	EXPECT_EQ(main->got, (std::vector<EVENT_TYPE>{10004, 12345}));
	delete dialog;
}

TEST_F(FileSelectionTest, BrowsedFolderIsRememberedAndTheProcessFolderRestored)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	RECORDING_MAIN *main = new RECORDING_MAIN;
	app.windowManager->Add(main);
	FILE_SELECTION_DIALOG *dialog = Open(app);
	UIW_VT_LIST *folders = dialog->Folder_List();
	folders->Choose(Item_Named(folders, "models"), 1);
	app.Drain();
	EXPECT_EQ(dialog->Current_Folder(), base + "/models");
	// Browsing takes the process along, not just the dialog's own lists.
	EXPECT_EQ(std::filesystem::current_path().string(), base + "/models");
	EXPECT_EQ(Items(dialog->File_List()), std::vector<std::string>{"data.gvf"});
	app.Focus(dialog->Name_Field());
	app.Type("data.gvf");
	app.Key(KIT_KEY_ENTER);
	app.Drain();
	EXPECT_EQ(dialog->File_Name(), base + "/models/data.gvf");
	EXPECT_EQ(main->got, (std::vector<EVENT_TYPE>{10004, 12345}));
	// Confirming undoes the move of the process folder but keeps "models" as the last folder, so
	// the two differ from here on.
	EXPECT_EQ(std::filesystem::current_path().string(), base);
	EXPECT_EQ(FILE_SELECTION_DIALOG::Last_Folder(), base + "/models");
	// The next use opens where the file was confirmed; a path part goes back up.
	Open(app, dialog);
	EXPECT_EQ(dialog->Current_Folder(), base + "/models");
	// Inside "models" the item before it in the list is its parent in the path, not a neighbouring
	// folder.
	UI_WINDOW_OBJECT *up = folders->Item(folders->Index(Item_Named(folders, "models")) - 1);
	folders->Choose(up, 1);
	app.Drain();
	EXPECT_EQ(dialog->Current_Folder(), base);
	delete app.windowManager->Subtract(dialog);
	EXPECT_EQ(std::filesystem::current_path().string(), base);
}

TEST_F(FileSelectionTest, CancelPostsItsEventOnceAndResetsIt)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	RECORDING_MAIN *main = new RECORDING_MAIN;
	app.windowManager->Add(main);
	FILE_SELECTION_DIALOG *dialog = Open(app);
	// This event holds for one cancel only. Browsing into "alpha" first gives the cancel a process
	// folder to restore.
	dialog->Set_Cancel_Event(20001);
	dialog->Folder_List()->Choose(Item_Named(dialog->Folder_List(), "alpha"), 1);
	app.Drain();
	EVENT_LOG log(app);
	app.Click(KIT_TEST_APPLICATION::Find_Text(dialog, "&Cancel"));
	app.Drain();
	EXPECT_EQ(log.types, (std::vector<EVENT_TYPE>{10001, S_CLOSE, 20001}));
	EXPECT_EQ(dialog->Cancel_Event(), -7);
	EXPECT_EQ(std::filesystem::current_path().string(), base);
	// Cancel does not change the folder offered next time.
	EXPECT_EQ(FILE_SELECTION_DIALOG::Last_Folder(), base);
	// Shown again without Open, the dialog still has the -7 from the reset, so Escape closes it
	// and the main window's list does not grow.
	app.windowManager->Add(dialog);
	app.Drain();
	app.Key(KIT_KEY_ESCAPE);
	app.Drain();
	EXPECT_EQ(main->got, std::vector<EVENT_TYPE>{20001});
	delete dialog;
}

TEST(Drives, RootHomeAndMountedVolumes)
{
	// The process number in the name keeps test runs going on at the same time from sharing a
	// table.
	std::string table = testing::TempDir() + "gv_mounts_" + std::to_string(getpid());
	// The stream is a temporary that closes at the end of this statement, so the table is fully
	// written before the scan reads it.
	std::ofstream(table) << "proc /proc proc rw 0 0\n"
						 << "/dev/sda1 / ext4 rw 0 0\n"
						 << "/dev/sdb1 /data ext4 rw 0 0\n"
						 << "/dev/sdc1 /media/u/USB\\040STICK vfat rw 0 0\n"
						 << "/dev/sr0 /media/u/CDROM iso9660 ro 0 0\n"
						 << "server:/export /net/models nfs rw 0 0\n"
						 << "/dev/sda2 /boot ext4 rw 0 0\n"
						 << "tmpfs /run tmpfs rw 0 0\n";
	// With the home folder at "/" no separate entry for it is expected, whoever runs the test. The
	// setting stays for the rest of the process.
	setenv("HOME", "/", 1);
	std::vector<SCAN_ENTRY> drives = Scan_Drives(table.c_str());
	std::vector<std::string> texts;
	std::vector<int> kinds;
	for (const SCAN_ENTRY &drive : drives)
	{
		texts.push_back(Drive_Item_Text(drive));
		kinds.push_back(drive.kind);
	}
	// Four of the eight lines remain: proc, tmpfs, "/boot" and the CD are left out. The table
	// writes a space as \040, which must come back as a space, and the network volume also shows
	// its source.
	EXPECT_EQ(texts, (std::vector<std::string>{"/", "/data", "/media/u/USB STICK", "/net/models  server:/export"}));
	EXPECT_EQ(kinds, (std::vector<int>{4097, 4097, 4098, 4100}));
	std::filesystem::remove(table);
}

// The name field selects its text when the focus comes to it, so the first key replaces the
// pattern; asked to take the focus again while typing, it keeps what was typed.
TEST_F(FileSelectionTest, NameFieldKeepsTypedTextWhenFocusedAgain)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	FILE_SELECTION_DIALOG *dialog = Open(app);
	app.Focus(dialog->Name_Field());
	app.Type("pro");
	app.Drain();
	EXPECT_STREQ(dialog->Name_Field()->DataGet(), "pro");
	app.Focus(dialog->Name_Field());
	// Had the second focus selected the text again, these keys would have replaced "pro" and left
	// "ject.gvf".
	app.Type("ject.gvf");
	app.Drain();
	EXPECT_STREQ(dialog->Name_Field()->DataGet(), "project.gvf");
	delete app.windowManager->Subtract(dialog);
}
