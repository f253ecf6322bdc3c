/*
 * Runs the dialog that names a file to write in a real temporary folder and checks what comes of a
 * typed name: a path with the type's extension, a refusal that keeps the dialog open, or a
 * question about a file already there. Open sets the dialog up and shows it, Name_And_OK types a
 * name and confirms it, and the recording main window behind shows which events followed. The
 * dialog outlives its own closing, so each test deletes it while the application still exists.
 */
#include "dialogtest.h"
#include "tests/core/tempfolder.h"

#include "widgets/bcontrol.h"
#include "widgets/filechoo.h"
#include "widgets/helpbtn.h"

namespace {

class FileChooserTest : public TempFolderTest
{
protected:
	void SetUp() override
	{
		TempFolderTest::SetUp();
		// The canonical form has no symbolic links left in it, so it can be compared as text with
		// the paths the dialog gives back.
		base = std::filesystem::weakly_canonical(folder).string();
		std::filesystem::create_directories(base + "/models");
		Write(base + "/site.gvf", "x\n");
		// The extension in capitals lets a typed "site2" meet an existing file whose extension
		// differs from the type's in case alone.
		Write(base + "/site2.GVF", "x\n");
		std::filesystem::current_path(base);
		FILE_SELECTION_DIALOG::Last_Folder().clear();
	}
	// Configured as the main window does for "Save &As" (reply 10008) or "&New" (10053).
	FILE_CHOOSER_DIALOG *Open(KIT_TEST_APPLICATION &app, EVENT_TYPE reply)
	{
		FILE_CHOOSER_DIALOG *dialog = new FILE_CHOOSER_DIALOG(nullptr);
		dialog->Set_Title("Save File As");
		dialog->Restore_Directory();
		dialog->Clear_Types();
		dialog->Add_Type("*.gvf");
		dialog->Select_Type("*.gvf");
		dialog->replyEvent = reply;
		dialog->Set_Cancel_Event(-7);
		app.windowManager->Add(dialog);
		app.Drain();
		return dialog;
	}
	void Name_And_OK(KIT_TEST_APPLICATION &app, FILE_CHOOSER_DIALOG *dialog, const char *name)
	{
		dialog->Name_Field()->DataSet(name);
		app.Click(KIT_TEST_APPLICATION::Find_Text(dialog, "&OK"));
		app.Drain();
	}
	std::string base;
};

TEST_F(FileChooserTest, ANewNameTakesTheTypesExtension)
{
	KIT_NEEDS_DISPLAY();
	// Only the last extension gives way, so "two.dots.GVF" keeps its first dot and ends in ".gvf".
	// Case counts in the name itself: "SITE2" is not the existing "site2.GVF", so it is taken with
	// no question asked.
	struct Case
	{
		const char *typed;
		std::string path;
	} cases[] = {
		{"new", "/new.gvf"},
		{"notes.txt", "/notes.gvf"},
		{"two.dots.GVF", "/two.dots.gvf"},
		{"models/deep", "/models/deep.gvf"},
		// Beside "site.gvf" another project, whose name differs in case alone.
		{"Site", "/Site.gvf"},
		{"SITE2", "/SITE2.gvf"},
	};
	for (const Case &c : cases)
	{
		KIT_TEST_APPLICATION app;
		RECORDING_MAIN *main = new RECORDING_MAIN;
		app.windowManager->Add(main);
		FILE_CHOOSER_DIALOG *dialog = Open(app, 10008);
		Name_And_OK(app, dialog, c.typed);
		EXPECT_EQ(main->got, std::vector<EVENT_TYPE>{10008}) << c.typed;
		EXPECT_EQ(dialog->File_Name(), base + c.path) << c.typed;
		EXPECT_FALSE(app.windowManager->Is_Shown(dialog)) << c.typed;
		delete dialog;
	}
}

TEST_F(FileChooserTest, WildcardsAndBareExtensionsKeepItOpen)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	RECORDING_MAIN *main = new RECORDING_MAIN;
	app.windowManager->Add(main);
	FILE_CHOOSER_DIALOG *dialog = Open(app, 10053);
	// None of these names a file: two are patterns, one is an extension alone, one is empty and
	// one ends at a folder. The same dialog takes them in turn, which works only because each
	// refusal leaves it open with the typed text untouched.
	for (const char *typed : {"*.gvf", "si?e", ".gvf", "", "models/"})
	{
		Name_And_OK(app, dialog, typed);
		EXPECT_TRUE(app.windowManager->Is_Shown(dialog)) << typed;
		EXPECT_STREQ(dialog->Name_Field()->DataGet(), typed);
	}
	EXPECT_TRUE(main->got.empty());
	delete app.windowManager->Subtract(dialog);
}

// A path is taken whole up to what the system takes; a longer one, or one with a name longer
// than the system takes, keeps the dialog open and a warning says why, naming it.
TEST_F(FileChooserTest, APathIsTakenWholeUpToWhatTheSystemTakesAndRefusedPastItWithTheReason)
{
	KIT_NEEDS_DISPLAY();
	// An absolute name of `bytes` bytes once the type's ".gvf" is added, of names of 200 bytes.
	auto typed_of = [](size_t bytes) {
		std::string path;
		// Each round adds a slash and up to 200 letters, and the last one fills what remains. For
		// 4,095 bytes the goal is 4,091 without the extension: twenty full rounds give 4,020, then
		// a slash and 70 letters make up the other 71.
		while (path.size() + 4 < bytes)
			path += "/" + std::string(std::min<size_t>(200, bytes - 4 - path.size() - 1), 'd');
		return path;
	};
	const struct
	{
		std::string typed;
		const char *said; // "" when taken
	} cases[] = {
		{typed_of(4095), ""},
		{typed_of(4096), " is 4,096 bytes long; the system takes a path of at most 4,095 bytes."},
		{"/home/" + std::string(252, 'n'), " is 256 bytes long; the system takes a name of at most 255 bytes."},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.typed.size());
		KIT_TEST_APPLICATION app;
		RECORDING_MAIN *main = new RECORDING_MAIN;
		app.windowManager->Add(main);
		FILE_CHOOSER_DIALOG *dialog = Open(app, 10008);
		Name_And_OK(app, dialog, c.typed.c_str());
		UIW_WINDOW *warning = app.Find_Window("Warning");
		if (!*c.said)
		{
			EXPECT_EQ(warning, nullptr);
			EXPECT_EQ(main->got, std::vector<EVENT_TYPE>{10008});
			// The typed path is absolute, so the current folder is not put before it; only the
			// extension is added.
			EXPECT_EQ(dialog->File_Name(), c.typed + ".gvf");
			delete dialog;
			continue;
		}
		ASSERT_NE(warning, nullptr);
		const std::string text = static_cast<LAYOUT_DIALOG *>(warning)->Warning();
		EXPECT_EQ(text.rfind("Nothing was written: the ", 0), 0u) << text;
		EXPECT_NE(text.find(c.said), std::string::npos) << text;
		EXPECT_TRUE(app.windowManager->Is_Shown(dialog));
		EXPECT_TRUE(main->got.empty());
		delete app.windowManager->Subtract(dialog);
	}
}

TEST_F(FileChooserTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysYes)
{
	KIT_NEEDS_DISPLAY();
	// The reply decides what a Yes sends: 10008 comes after a CLEAN_UP, 10053 comes alone. The
	// question is asked about the finished name, so "site.txt" asks too, since it becomes the
	// existing "site.gvf". An empty list stands for No, after which the dialog must still be up.
	struct Case
	{
		EVENT_TYPE reply;
		const char *typed;
		const char *answer;
		std::vector<EVENT_TYPE> got;
	} cases[] = {
		{10008, "site", "&Yes", {CLEAN_UP, 10008}},
		{10008, "site2", "&Yes", {CLEAN_UP, 10008}}, // its extension found in another case
		{10053, "site.txt", "&Yes", {10053}},
		{10008, "site", "&No", {}},
	};
	for (const Case &c : cases)
	{
		KIT_TEST_APPLICATION app;
		RECORDING_MAIN *main = new RECORDING_MAIN;
		app.windowManager->Add(main);
		FILE_CHOOSER_DIALOG *dialog = Open(app, c.reply);
		Name_And_OK(app, dialog, c.typed);
		UIW_WINDOW *question = app.windowManager->First();
		ASSERT_STREQ(question->ClassName(), "FILE_EXISTS_DIALOG") << c.typed;
		EXPECT_TRUE(app.windowManager->Is_Shown(dialog));
		app.Click(KIT_TEST_APPLICATION::Find_Text(question, c.answer));
		app.Drain();
		EXPECT_EQ(main->got, c.got) << c.typed << " " << c.answer;
		EXPECT_EQ(app.windowManager->Is_Shown(dialog), c.got.empty() ? 1 : 0) << c.typed << " " << c.answer;
		delete app.windowManager->Subtract(dialog);
	}
}

} // namespace
