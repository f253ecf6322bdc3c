// A project folder received from elsewhere (an archive, a shared drive, a copy made after a
// crash), opened through the program's own windows: what its save journal, its lock file, its
// run settings and its site maps say is acted on only as far as it is the project's own and
// whole; nothing outside the folder changes, and the user is told in one message what was found.
#include "fullroad.h"

#include "core/journal.h"
#include "core/projlock.h"
#include "graphics/draw_man.h"
#include "graphics/dxf_layr.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {

namespace fs = std::filesystem;

// What a folder holds: each name with its bytes, or where it links to, or that it is a folder.
std::map<std::string, std::string> Photograph(const fs::path &where)
{
	std::map<std::string, std::string> seen;
	for (const fs::directory_entry &entry : fs::directory_iterator(where))
	{
		std::ifstream in(entry.path(), std::ios::binary);
		seen[entry.path().filename().string()] = entry.is_symlink() ? "-> " + fs::read_symlink(entry.path()).string()
			: entry.is_directory()                                   ? std::string("(folder)")
																	 : std::string(std::istreambuf_iterator<char>(in), {});
	}
	return seen;
}

class ReceivedRoad : public FullRoad
{
protected:
	void SetUp() override
	{
		FullRoad::SetUp();
		if (IsSkipped())
			return;
		received = folder / "received models";
		canary = folder / "thesis";
		fs::create_directories(received);
		fs::create_directories(canary);
		for (const fs::directory_entry &entry : fs::directory_iterator(std::string(GV_TEST_DATA) + "/runsite"))
			fs::copy_file(entry.path(), received / entry.path().filename());
		Write((canary / "thesis.gvf").string(), "another project\n");
		Write((canary / "thesis.gvf.new~abcdef").string(), "its new text\n");
		Write((canary / "thesis.doc").string(), "the user's thesis\n");
	}
	std::string In(const char *name) const { return (received / name).string(); }
	// What the user was told: the boxes that waited for an answer, then the warnings (closed).
	std::vector<std::string> Told()
	{
		std::vector<std::string> texts = app->Modal_Texts();
		for (const std::string &warning : Take_All_Warnings(app))
			texts.push_back(warning);
		for (std::string &text : texts)
		{
			std::replace(text.begin(), text.end(), '\n', ' ');
			text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
		}
		return texts;
	}
	// The project open read-only, as its title says, and its save refused for the reason given.
	void Expect_Read_Only(const std::string &because)
	{
		ASSERT_NE(window->Model_Domain(), nullptr);
		EXPECT_EQ(std::string(window->Title_Text()), "Gravelon - [ " + In("site.gvf") + " ] (read-only)");
		Put(10400); // "&Input"
		Put(10206); // "&Save"
		EXPECT_EQ(Take_All_Warnings(app),
			std::vector<std::string>{In("site.gvf") + " is open read-only (" + because +
				"): nothing of it is written by saving. Save As saves the model under another name."});
	}
	static std::string Unbroken(std::string text)
	{
		text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
		return text;
	}
	fs::path received, canary;
};

// A save journal that came with the folder, naming files of another folder to be renamed
// and removed: the program touches nothing, keeps the journal aside, says so in one message
// and opens the project as its files are.
TEST_F(ReceivedRoad, AJournalNamingFilesOutsideItsFolderChangesNothingAndIsSaidOnce)
{
	const std::string journal = Journal_Text({{JOURNAL_ENTRY::RENAME, "../thesis/thesis.gvf.new~abcdef", "../thesis/thesis.gvf"},
		{JOURNAL_ENTRY::REMOVE, "", (canary / "thesis.doc").string()}});
	Write(In("site.saving"), journal);
	const std::map<std::string, std::string> outside = Photograph(canary), project = Photograph(received);

	Start(In("site.gvf"));
	ASSERT_NE(window->Model_Domain(), nullptr);
	EXPECT_EQ(Told(),
		std::vector<std::string>{Unbroken("The project " + In("site.gvf") + " has a save journal, " + In("site.saving") +
			", that this program does not act on: it names \"../thesis/thesis.gvf\", which is outside the project's "
			"folder. Nothing was changed; the journal is kept as " +
			In("site.saving.kept") + ", and the project is opened as its files are.")});
	EXPECT_EQ(Photograph(canary), outside);
	std::map<std::string, std::string> kept = project;
	kept.erase("site.saving");
	kept["site.saving.kept"] = journal;
	kept.erase("site.lock");
	std::map<std::string, std::string> now = Photograph(received);
	now.erase("site.lock");
	EXPECT_EQ(now, kept);
	Close();
	EXPECT_EQ(Photograph(canary), outside);

	// Opened again, the journal put aside is no journal: the project opens without a word.
	Start(In("site.gvf"));
	EXPECT_EQ(Told(), std::vector<std::string>{});
	Close();
}

// A new file a save left beside the project is removed on the next open (the log says so);
// another project's, and the user's, stay.
TEST_F(ReceivedRoad, ANewFileASaveLeftIsRemovedOnTheNextOpen)
{
	Write(In("site.gvg.new~left01"), "a part of a grid");
	Write(In("thesis.gvg.new~left02"), "another project's");
	Start(In("site.gvf"));
	ASSERT_NE(window->Model_Domain(), nullptr);
	EXPECT_EQ(Told(), std::vector<std::string>{});
	EXPECT_FALSE(fs::exists(In("site.gvg.new~left01")));
	EXPECT_TRUE(fs::exists(In("thesis.gvg.new~left02")));
	Close();
}

// A lock file that is a link to a file of another folder: the open names it and asks; the
// project opens read-only, nothing is written through the link, and its saves are refused.
TEST_F(ReceivedRoad, ALockFileThatIsALinkIsNamedAndTheProjectOpensReadOnlyOrNotAtAll)
{
	fs::create_symlink(canary / "thesis.doc", In("site.lock"));
	const std::map<std::string, std::string> outside = Photograph(canary);
	const std::string notice = In("site.gvf") + " cannot be locked: in the place of its lock file " + In("site.lock") +
		" there is a symbolic link; it is left as it is.";
	for (EVENT_TYPE answer : {DLG_NO, DLG_YES})
	{
		SCOPED_TRACE(answer);
		Start();
		app->Answer_Modal(answer);
		Choose_Menu(app, window->Menu_Bar(), {"&File", "&Open..."});
		Choose_File(app, In("site.gvf"));
		app->Answer_Modal(DLG_OK);
		std::vector<std::string> asked = app->Modal_Texts();
		ASSERT_EQ(asked.size(), 1u) << ::testing::PrintToString(asked);
		std::replace(asked[0].begin(), asked[0].end(), '\n', ' ');
		EXPECT_EQ(Unbroken(asked[0]), Unbroken("Open" + notice + " Open it read-only? Nothing of it is saved here; Save As "
															 "saves it under another name.&Yes&No"));
		if (answer == DLG_NO)
			EXPECT_EQ(window->Model_Domain(), nullptr);
		else
			Expect_Read_Only("its lock cannot be taken");
		EXPECT_EQ(Photograph(canary), outside);
		EXPECT_TRUE(fs::is_symlink(In("site.lock")));
		Close();
		EXPECT_EQ(Photograph(canary), outside);
	}
}

// A folder on a drive whose file system takes no locks (a network drive without its lock
// service): the open says the folder cannot be locked and asks. Cancel opens nothing; Yes
// opens it read-only; No goes on alone, and its lock file alone keeps a second copy out. A
// Save As into that folder says the same and goes on alone.
TEST_F(ReceivedRoad, AFolderThatCannotBeLockedIsSaidAndOpensReadOnlyAloneOrNotAtAll)
{
	struct WITHOUT_LOCKS
	{
		int (*saved)(int) = gv_lock_file;
		WITHOUT_LOCKS()
		{
			gv_lock_file = [](int) {
				errno = ENOLCK;
				return -1;
			};
		}
		~WITHOUT_LOCKS() { gv_lock_file = saved; }
	} none;
	const std::string cannot = " cannot be locked: the file system of its folder takes no locks (No locks available).";
	const std::map<std::string, std::string> project = Photograph(received);
	for (EVENT_TYPE answer : {DLG_CANCEL, DLG_YES, DLG_NO})
	{
		SCOPED_TRACE(answer);
		Start();
		app->Answer_Modal(answer);
		Choose_Menu(app, window->Menu_Bar(), {"&File", "&Open..."});
		Choose_File(app, In("site.gvf"));
		std::vector<std::string> asked = app->Modal_Texts();
		ASSERT_EQ(asked.size(), 1u) << ::testing::PrintToString(asked);
		std::replace(asked[0].begin(), asked[0].end(), '\n', ' ');
		EXPECT_EQ(Unbroken(asked[0]),
			Unbroken("Open" + In("site.gvf") + cannot +
				" Open it read-only (Yes), or go on alone (No)? Read-only, nothing of it is saved here; Save As saves it "
				"under another name. Alone, it is saved here: make sure no other copy of Gravelon has it open.&Yes&NoCancel"));
		if (answer == DLG_CANCEL)
		{
			EXPECT_EQ(window->Model_Domain(), nullptr);
			EXPECT_STREQ(window->Title_Text(), "Gravelon");
		}
		else if (answer == DLG_YES)
		{
			Expect_Read_Only("its folder cannot be locked");
			EXPECT_FALSE(fs::exists(In("site.lock")));
		}
		else
		{
			ASSERT_NE(window->Model_Domain(), nullptr);
			EXPECT_EQ(std::string(window->Title_Text()), "Gravelon - [ " + In("site.gvf") + " ]");
			LOCK_HOLDER holder;
			ASSERT_TRUE(PROJECT_LOCK::Read_Holder(In("site.lock"), holder));
			EXPECT_EQ(holder.process, getpid());
			PROJECT_LOCK second_copy; // another copy, as far as the lock can tell
			EXPECT_EQ(second_copy.Take(In("site.gvf"), &holder), PROJECT_LOCK::HELD);
			EXPECT_EQ(holder.process, getpid());
			Put(10400); // "&Input"
			Put(10206); // "&Save"
			EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{});
			Choose_Menu(app, window->Menu_Bar(), {"&File", "&Main Menu"});
			ASSERT_EQ(window->Current_Mode(), 0);
			Put(SAVE_AS_ITEM);
			Choose_File(app, In("copy.gvf"));
			EXPECT_EQ(Take_All_Warnings(app),
				std::vector<std::string>{In("copy.gvf") + cannot +
					" This copy of Gravelon goes on alone with it: make sure no other copy has it open."});
			ASSERT_STREQ(window->Project_Path(), In("copy.gvf").c_str());
			ASSERT_TRUE(PROJECT_LOCK::Read_Holder(In("copy.lock"), holder));
			EXPECT_EQ(holder.process, getpid());
			EXPECT_FALSE(fs::exists(In("site.lock")));
		}
		Close();
		EXPECT_FALSE(fs::exists(In("site.lock")));
		EXPECT_FALSE(fs::exists(In("copy.lock")));
		for (const auto &[name, text] : project)
			EXPECT_TRUE(fs::exists(received / name)) << name;
		for (const fs::directory_entry &entry : fs::directory_iterator(received))
			EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
	}
}

// A project file that is a link to a file of another folder, elsewhere or in a folder below
// the project's (no save's journal can name it there): a save writes nothing through it, nor
// any other file of the project, and the user is told which file and why.
TEST_F(ReceivedRoad, AProjectFileLinkedOutsideItsFolderIsNotWrittenThroughAndIsNamed)
{
	for (const fs::path &lies : {canary, received / "shared"})
	{
		SCOPED_TRACE(lies.string());
		fs::create_directories(lies);
		fs::rename(In("site.gvp"), lies / "site.gvp");
		fs::create_symlink(lies / "site.gvp", In("site.gvp"));
		const std::map<std::string, std::string> outside = Photograph(lies);
		Start(In("site.gvf"));
		ASSERT_NE(window->Model_Domain(), nullptr);
		EXPECT_EQ(Told(), std::vector<std::string>{});
		std::map<std::string, std::string> project = Photograph(received);
		Put(10400); // "&Input"
		Choose_Menu(app, window->Menu_Bar(), {"&File", "&Save"});
		const std::vector<std::string> told = Told();
		const std::string refused = Unbroken("The project " + In("site.gvf") + " was not saved: " + In("site.gvp") +
			": it is a symbolic link to " + fs::canonical(lies / "site.gvp").string() +
			", outside its folder; it is left as it is. No file of the project was changed. The work is still marked "
			"unsaved.");
		EXPECT_EQ(told, std::vector<std::string>{refused});
		EXPECT_EQ(Photograph(lies), outside);
		EXPECT_EQ(Photograph(received), project);
		EXPECT_TRUE(fs::is_symlink(In("site.gvp")));
		Close();
		EXPECT_EQ(Photograph(lies), outside);
		fs::remove(In("site.gvp"));
		fs::rename(lies / "site.gvp", In("site.gvp"));
	}
}

// A damaged stress-period count of the run settings is named with its file, line and value as
// the run menus open; leaving them, and leaving them again, keeps the file as it was.
TEST_F(ReceivedRoad, ADamagedStressPeriodCountIsNamedAndTheFileIsNotGrownBySaves)
{
	// The run settings as the program keeps them: chosen on the first entry, then saved as
	// read on the next.
	for (int time = 0; time < 2; ++time)
	{
		Start(In("site.gvf"));
		Put(10420); // "&Run": the run type, asked once
		if (std::string(Front()->ClassName()) == "RUN_TYPE_DIALOG")
		{
			Press_In("RUN_TYPE_DIALOG", "Transient");
			Press_In("RUN_TYPE_DIALOG", "&OK");
		}
		Put(12150); // back: the run settings are saved
		EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{});
		Close();
	}
	std::string text = Read(In("site.GVR"));
	const size_t first_end = text.find('\n');
	ASSERT_NE(first_end, std::string::npos) << text;
	const std::string periods = text.substr(0, first_end);
	ASSERT_GE(std::stoi(periods), 1) << text;
	text = "30" + text.substr(first_end);
	Write(In("site.GVR"), text);
	for (int time = 0; time < 3; ++time)
	{
		SCOPED_TRACE(time);
		Start(In("site.gvf"));
		Put(10420);
		EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{In("site.GVR") + " line 1: the stress period count is "
			"\"30\", and " + periods + (periods == "1" ? " stress period follows; it is read." : " stress periods follow; the " + periods + " are read.")});
		Put(12150);
		EXPECT_EQ(Read(In("site.GVR")), text);
		Close();
	}
}

} // namespace

namespace {

// Two crossed lines from (1, 1) to (19, 19).
const char *const CROSS_DXF = "0\nSECTION\n2\nENTITIES\n"
							  "0\nLINE\n8\nROADS\n62\n1\n10\n1.0\n20\n1.0\n30\n0.0\n11\n19.0\n21\n19.0\n31\n0.0\n"
							  "0\nLINE\n8\nROADS\n62\n1\n10\n1.0\n20\n19.0\n30\n0.0\n11\n19.0\n21\n1.0\n31\n0.0\n"
							  "0\nENDSEC\n0\nEOF\n";

// A project file naming drawings of another folder, by a path up and out of the project's
// folder and by a whole path: opening it shows the maps that convert and writes nothing in
// that folder (an unrelated map there, one that is a link, and one whose drawing no longer
// converts all stay byte for byte); one message says why the maps are in memory only. The
// project's own drawing converts beside it as it always did.
TEST_F(ReceivedRoad, DrawingsOfAnotherFolderShowWithoutAFileThereChanging)
{
	const fs::path colleague = canary;
	Write((colleague / "site.dxf").string(), CROSS_DXF);
	Write((colleague / "site.map").string(), "the colleague's own site.map\n");
	Write((colleague / "roads.dxf").string(), CROSS_DXF);
	fs::create_symlink(colleague / "thesis.doc", colleague / "roads.map");
	Write((colleague / "plan.dxf").string(), std::string(CROSS_DXF).substr(0, std::strlen(CROSS_DXF) - 4));
	Write((colleague / "plan.map").string(), "an earlier plan\n");
	Write((colleague / "plan.ext").string(), "0.000000\n1.000000\n0.000000\n1.000000\n");
	Write(In("own.dxf"), CROSS_DXF);
	const std::string names = "../thesis/site.map\n0 1 -1\n" + (colleague / "roads.map").string() + "\n0 1 -1\n" +
		In("own.map") + "\n0 1 -1\n../thesis/plan.map\n0 1 -1\n";
	std::string project = Read(In("site.gvf"));
	project.insert(project.find("-- END OF DXF --\n"), names);
	Write(In("site.gvf"), project);
	// The project's maps are named as the program is started in its folder.
	fs::current_path(received);
	const std::map<std::string, std::string> outside = Photograph(colleague);

	Start(In("site.gvf"));
	ASSERT_NE(window->Model_Domain(), nullptr);
	EXPECT_EQ(Take_Warnings(app),
		std::vector<std::string>{"The site map of ../thesis/site.dxf is kept in memory only: ../thesis/site.map is not a "
								 "site map; it is left as it is.\nThe site map of " +
			(colleague / "roads.dxf").string() + " is kept in memory only: " + (colleague / "roads.map").string() +
			" is a symbolic link; it is left as it is."});
	EXPECT_EQ(Photograph(colleague), outside);
	std::vector<std::string> shown;
	LAYER_LIST *layers = window->Drawing_Manager()->Layers();
	for (DRAWING_LAYER *layer = layers->First(); layer; layer = layers->Next())
		if (auto *map = dynamic_cast<DXF_MAP_LAYER *>(layer))
			shown.push_back(std::string(map->Layer_Name()) + (map->Holds_Records() ? " in memory" : " on disk"));
	EXPECT_EQ(shown, (std::vector<std::string>{"site in memory", "roads in memory", "own on disk"}));
	EXPECT_EQ(Read(In("own.ext")), "1.000000\n19.000000\n1.000000\n19.000000\n");
	Close();
	EXPECT_EQ(Photograph(colleague), outside);
	// The project still names every drawing, the one that did not convert too.
	EXPECT_NE(Read(In("site.gvf")).find(names), std::string::npos);
}

} // namespace
