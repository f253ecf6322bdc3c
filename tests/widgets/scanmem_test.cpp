// A folder listed for the file dialog while memory runs out: the listing is a job of its own
// (core/hugemem.h), so the refusal is said, and the program goes on; the standard library's
// listing ended the program there. A folder that cannot be listed for any other reason is said
// the same way.
#include "dialogtest.h"
#include "tests/core/alloclimit.h"
#include "tests/core/tempfolder.h"

#include "core/hugemem.h"
#include "widgets/filesel.h"

#include <cerrno>
#include <filesystem>
#include <map>
#include <new>

namespace {

namespace fs = std::filesystem;

const long PLENTY = 1L << 40;
bool refused_outside_job = false;

// The program's memory handler, in short: inside a job a refusal ends the job; outside any it
// would end the program (here it is granted, and noted).
void Program_Handler()
{
	if (Gv_In_Memory_Job())
		throw std::bad_alloc();
	refused_outside_job = true;
	alloc_limit::left = PLENTY;
}

class FolderScan : public TempFolderTest
{
protected:
	void SetUp() override
	{
		TempFolderTest::SetUp();
		base = fs::weakly_canonical(folder).string();
		// Names longer than a string holds in itself: each takes memory of its own.
		for (int i = 0; i < 30; ++i)
			Write(base + "/a data set of the valley, version " + std::to_string(i) + ".gvf", "x\n");
		for (const char *sub : {"alpha", "the older models of the valley"})
			fs::create_directories(base + "/" + sub);
		Write(base + "/the older models of the valley/the valley in 1990.gvf", "x\n");
		fs::create_directory_symlink(base + "/alpha", base + "/a link to the alpha models");
		fs::current_path(base);
		FILE_SELECTION_DIALOG::Last_Folder().clear();
		refused_outside_job = false;
	}
	void TearDown() override
	{
		std::set_new_handler(nullptr);
		TempFolderTest::TearDown();
	}
	std::string base;
};

// Memory runs out at every point of the listing in turn: the folder is listed whole, or the
// listing says there is not enough memory and gives nothing; no refusal reaches the program.
TEST_F(FolderScan, MemoryRefusedAnywhereInAListingIsSaidAndTheProgramGoesOn)
{
	std::set_new_handler(Program_Handler);
	int refused = 0;
	for (long admitted = 0;; ++admitted)
	{
		ASSERT_LT(admitted, 100000) << "never enough memory";
		int error = -1;
		std::vector<SCAN_ENTRY> entries;
		{
			alloc_limit::LIMIT limit(admitted);
			entries = Scan_Folder(base, &error);
		}
		if (error == 0)
		{
			std::map<std::string, int> kinds;
			for (const SCAN_ENTRY &entry : entries)
				kinds[entry.name] = entry.kind;
			EXPECT_EQ(kinds.size(), 33u);
			EXPECT_EQ(kinds["alpha"], SCAN_ENTRY::FOLDER);
			EXPECT_EQ(kinds["a link to the alpha models"], SCAN_ENTRY::FOLDER);
			EXPECT_EQ(kinds["a data set of the valley, version 29.gvf"], SCAN_ENTRY::FILE);
			break;
		}
		++refused;
		EXPECT_EQ(error, ENOMEM) << admitted;
		EXPECT_TRUE(entries.empty()) << admitted;
	}
	EXPECT_FALSE(refused_outside_job);
	// Each name took memory of its own, and each was refused in turn.
	EXPECT_GT(refused, 33);
}

// In the dialog: a folder chosen whose listing runs out of memory, or one removed once it was
// entered, is said in a warning in front of the dialog, its lists empty; the dialog stays, and
// lists the folder once it can.
TEST_F(FolderScan, AFolderTheDialogCannotListIsSaidAndTheDialogStays)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	FILE_SELECTION_DIALOG *dialog = new FILE_SELECTION_DIALOG(nullptr);
	dialog->Set_Title("Open Project");
	dialog->Clear_Types();
	dialog->Add_Type("*.gvf");
	app.windowManager->Add(dialog);
	app.Drain();
	ASSERT_EQ(Items(dialog->File_List()).size(), 30u);
	auto choose = [&](const std::string &folder_name) {
		UI_EVENT chosen(FILE_SELECTION_DIALOG::FOLDER_CHOSEN);
		chosen.data = (void *)folder_name.c_str();
		dialog->Event(chosen);
		app.Drain();
	};
	auto warned = [&](const std::string &said) {
		UIW_WINDOW *warning = app.Find_Window("Warning");
		ASSERT_NE(warning, nullptr);
		EXPECT_EQ(KIT_TEST_APPLICATION::Texts(warning), (std::vector<std::string>{"Warning", said, "&OK"}));
		EXPECT_EQ(app.windowManager->First(), warning);
		EXPECT_TRUE(app.windowManager->Is_Shown(dialog));
		app.Click(KIT_TEST_APPLICATION::Find_Text(warning, "&OK"));
		app.Drain();
		EXPECT_EQ(app.Find_Window("Warning"), nullptr);
	};
	{
		std::set_new_handler(Program_Handler);
		alloc_limit::LIMIT jobs_refused(0, false, true);
		choose(base + "/the older models of the valley");
	}
	std::set_new_handler(nullptr);
	EXPECT_FALSE(refused_outside_job);
	warned("The folder " + base + "/the older models of the valley cannot be listed: there is not enough memory.");
	EXPECT_EQ(Items(dialog->File_List()), std::vector<std::string>{});

	// Listed once memory is there: back in the first folder, its files are listed again.
	choose(base);
	EXPECT_EQ(app.Find_Window("Warning"), nullptr);
	EXPECT_EQ(Items(dialog->File_List()).size(), 30u);

	// A folder removed once it was entered cannot be listed either.
	choose(base + "/alpha");
	EXPECT_EQ(app.Find_Window("Warning"), nullptr);
	fs::remove(base + "/a link to the alpha models");
	fs::remove(base + "/alpha");
	dialog->Select_Type("*.gvf");
	app.Drain();
	warned("The folder " + base + "/alpha cannot be listed: No such file or directory.");
	delete app.windowManager->Subtract(dialog);
}

} // namespace
