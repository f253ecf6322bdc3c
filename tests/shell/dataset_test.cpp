/*
 * Tests how the files of a project are listed, deleted and copied by their shared base name. Each
 * test writes small files into a temporary folder, makes the call and mostly compares the whole
 * listing afterwards, so a file wrongly kept shows as well as one wrongly removed. Questions and
 * warnings pass through a DATASET_USER, which is a recorder in most tests and the program's own
 * windows in the last ones. Failures are provoked by running a step in a child process with fewer
 * rights, or under a limit on file size.
 */
#include "core/tracelog.h"
#include "kit/kit_test.h"
#include "shell/dataset.h"
#include "widgets/bcontrol.h"

#include "tests/core/childwait.h"
#include "tests/core/sizelimit.h"
#include "tests/core/tempfolder.h"

#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Gives the same answer to every question and keeps each text it receives, so a test can check
// what was asked and how often.
class RECORDING_USER : public DATASET_USER
{
public:
	explicit RECORDING_USER(int ignore_ = 1) : ignore(ignore_) {}
	int Ignore_Undeletable(const std::string &file) override
	{
		undeletable.push_back(file);
		return ignore;
	}
	void Warn(const char *message) override { warnings.push_back(message); }
	// 1 goes on with the next file, 0 stops the deletion.
	int ignore;
	std::vector<std::string> undeletable, warnings;
};

class Dataset : public TempFolderTest
{
protected:
	// Takes the names of subfolders too but does not go into them. The set makes the order in
	// which the system lists the folder irrelevant.
	std::set<std::string> Files(const fs::path &where) const
	{
		std::set<std::string> names;
		for (const auto &entry : fs::directory_iterator(where))
			names.insert(entry.path().filename().string());
		return names;
	}
	// Runs the step as a user who may read the test's folders but not change them; answers
	// the step's exit code.
	template <class F> int As_Other_User(F step)
	{
		// Rights once given up cannot be taken back, so the step runs in a child. What it changes
		// in memory is lost with it, failed expectations included, and only the exit code comes
		// back, so a step must pack its findings into a number from 0 to 255.
		pid_t pid = fork();
		if (pid == 0)
		{
			// The group has to change first, because after setuid the process may no longer change
			// it. 99 marks a failed switch, and no step here returns it.
			if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
				_exit(99);
			// _exit ends the child at once, without exit handlers or a second flush of output
			// buffered before the fork, and keeps it from running on into the rest of the test.
			_exit(step());
		}
		return child_wait::Exit_Code(child_wait::Wait(pid, "a step as another user"));
	}
};

TEST_F(Dataset, ProjectExtensionsAreTheProgramsOwn)
{
	for (const char *extension :
		{".GVF", "gvf", ".gcs", ".GVS", ".hds", ".Ucn", ".ini", ".BAS", ".ch", ".OC", ".ZOT", ".gbh", ".saving"})
		EXPECT_EQ(Is_Project_Extension(extension), 1) << extension;
	// An empty extension and a lone dot are accepted as input and count as not the program's.
	for (const char *extension : {".asc", ".Grd", ".txt", ".dxf", ".ps", ".map", ".ext", ".bmp", ".evt", ".new~", "", "."})
		EXPECT_EQ(Is_Project_Extension(extension), 0) << extension;
}

TEST_F(Dataset, FilesOfADataSetShareItsBaseNameExactlyAndTheirExtensionsInAnyCase)
{
	// The lock of a copy that holds the project and the mark of its run are none of its files;
	// "Site" and "SITE" beside "site" are projects of their own.
	for (const char *name : {"site.gvf", "site.GVG", "site.old.txt", "site", "sitex.gvf", "site2.gvf", "other.gvf",
			 "site.lock", "site.LOCK", "site.running", "Site.gvf", "Site.GVG", "SITE.GVR"})
		Write(Path(name), "x");
	// The folder's name fits the pattern, but only files may be listed.
	fs::create_directories(Path("site.dir"));
	// The expected order is by byte value, capitals first: "site.GVG" comes before "site.gvf".
	EXPECT_EQ(Dataset_Files(Path("site.gvf")), (std::vector<std::string>{"site.GVG", "site.gvf", "site.old.txt"}));
	// The extension passed in only marks where the base name ends. No site.GVF exists, yet the
	// answer is the same; without an extension, as in "site" below, the list is empty.
	EXPECT_EQ(Dataset_Files(Path("site.GVF")), (std::vector<std::string>{"site.GVG", "site.gvf", "site.old.txt"}));
	EXPECT_EQ(Dataset_Files(Path("Site.gvf")), (std::vector<std::string>{"Site.GVG", "Site.gvf"}));
	EXPECT_EQ(Dataset_Files(Path("SITE.GVF")), std::vector<std::string>{"SITE.GVR"});
	EXPECT_EQ(Dataset_Files(Path("site")), std::vector<std::string>{});
	EXPECT_EQ(Dataset_Files(Path("none/site.gvf")), std::vector<std::string>{});
}

TEST_F(Dataset, DeletingKeepsEveryFileTheProjectDoesNotOwn)
{
	// The first twelve names, up to site.123, are to go. Numbered extensions show the finer rule:
	// rt1, R12 and 123 are deleted, while rtx, r05 and 012, without a number or with a leading
	// zero, stay.
	for (const char *name : {"site.gvf", "site.GCS", "site.GVS", "site.gvg", "site.HDS", "site.ini", "site.BAS", "site.gvz",
			 "site.Ucn", "site.rt1", "site.R12", "site.123",
			 "site.asc", "site.Grd", "site.txt", "site.dxf", "site.ps", "site.map", "site.ext", "site.bmp", "site.evt",
			 "site.gvf.new~", "site.rtx", "site.r05", "site.012", "site", "sitex.gvf", "other.gvf", "Site.gvf", "SITE.GVG"})
		Write(Path(name), "x");
	RECORDING_USER user;
	EXPECT_EQ(Delete_Dataset_Files(Path("site.gvf"), user), 1);
	EXPECT_EQ(Files(folder), (std::set<std::string>{"site.asc", "site.Grd", "site.txt", "site.dxf", "site.ps", "site.map",
								 "site.ext", "site.bmp", "site.evt", "site.gvf.new~", "site.rtx", "site.r05", "site.012", "site",
								 "sitex.gvf", "other.gvf", "Site.gvf", "SITE.GVG"}));
	EXPECT_TRUE(user.undeletable.empty());
	EXPECT_TRUE(user.warnings.empty());
}

TEST_F(Dataset, DeletingTracesItsSteps)
{
	Write(Path("site.gvf"), "x");
	Write(Path("site.dxf"), "x");
	setenv("GVLOG", "1", 1);
	// Tracing is on only around the two deletions, so the log holds their messages alone.
	Trace_Log_Switch(1);
	RECORDING_USER user;
	Delete_Dataset_Files(Path("site.gvf"), user);
	Delete_Dataset_Files(Path("site"), user);
	Trace_Log_Switch(0);
	std::string log = Read(Path("gvdr.log"));
	std::vector<std::string> messages;
	std::istringstream lines(log);
	// "Message:" has eight characters, so adding 8 keeps just the text behind it.
	for (std::string line; std::getline(lines, line);)
		messages.push_back(line.substr(line.find("Message:") + 8));
	// The first call logs its start, the skipped drawing and its end; the deleted site.gvf gets no
	// line of its own. The second call has no extension to work from and logs only the end.
	EXPECT_EQ(messages, (std::vector<std::string>{"<<GVEVENT>> Delete_Dataset '" + Path("site.*") + "' ",
							"<<GVEVENT>> Delete_Dataset : Skipped '" + Path("site.dxf") + "'",
							"<<GVEVENT>> Delete_Dataset '" + folder.string() + "/' done.",
							"<<GVEVENT>> Delete_Dataset '" + folder.string() + "/' done."}));
}

TEST_F(Dataset, AFileThatCannotBeDeletedAsksWhetherToGoOn)
{
	struct Case
	{
		// With 1 both files are asked about and the result is 1 although neither could be deleted;
		// with 0 the first question ends it with result 0.
		int ignore;
		int result;
		size_t asked;
	} cases[] = {{1, 1, 2}, {0, 0, 1}};
	for (const Case &c : cases)
	{
		for (const char *name : {"site.gvf", "site.HDS"})
			Write(Path(name), "x");
		int code = As_Other_User([&] {
			RECORDING_USER user(c.ignore);
			int result = Delete_Dataset_Files(Path("site.gvf"), user);
			// Packs both findings into the exit code: going on gives 1 * 10 + 2 = 12, stopping
			// gives 0 * 10 + 1 = 1.
			return result * 10 + static_cast<int>(user.undeletable.size());
		});
		EXPECT_EQ(code, c.result * 10 + static_cast<int>(c.asked)) << c.ignore;
		EXPECT_EQ(Files(folder), (std::set<std::string>{"site.gvf", "site.HDS"})) << c.ignore;
	}
}

TEST_F(Dataset, CopyingTakesEveryFileToTheNewName)
{
	fs::create_directories(Path("to"));
	// The pattern runs through all byte values, zeros included, so a copy that treats the data as
	// text or ends early would differ.
	std::string big(40000, '\0');
	for (size_t i = 0; i < big.size(); ++i)
		big[i] = static_cast<char>(i * 7);
	Write(Path("site.gvf"), "project\n");
	Write(Path("site.HDS"), big);
	// Another project's, whose name differs in case alone.
	Write(Path("Site.GVR"), "another project's run settings");
	Write(Path("site.old.txt"), "notes");
	Write(Path("site.dxf"), "source drawing");
	// A file without a project extension is copied when its new name is free, as site.old.txt is,
	// but does not replace one already there. copy.gvf, with a project extension, is replaced.
	Write(Path("to/copy.dxf"), "the user's drawing");
	Write(Path("to/copy.gvf"), "replaced");
	// A save's journal left beside the project names its own files: it stays with them.
	Write(Path("site.saving"), "Gravelon save journal 1\n");
	RECORDING_USER user;
	EXPECT_EQ(Copy_Dataset(Path("site.gvf"), Path("to/copy.gvf"), user), 1);
	EXPECT_TRUE(user.warnings.empty());
	EXPECT_EQ(Files(folder / "to"), (std::set<std::string>{"copy.gvf", "copy.HDS", "copy.old.txt", "copy.dxf"}));
	EXPECT_EQ(Read(Path("to/copy.gvf")), "project\n");
	EXPECT_EQ(Read(Path("to/copy.HDS")), big);
	EXPECT_EQ(Read(Path("to/copy.old.txt")), "notes");
	EXPECT_EQ(Read(Path("to/copy.dxf")), "the user's drawing");
}

TEST_F(Dataset, CopyingInTheSameFolderCopiesOnlyTheSource)
{
	Write(Path("a.gvf"), "a");
	Write(Path("a.HDS"), "h");
	// This name also begins with "a.", so it fits the source's pattern as well. Were the
	// destination taken for a source file, a.b.b.gvf would appear.
	Write(Path("a.b.gvf"), "old a.b");
	RECORDING_USER user;
	EXPECT_EQ(Copy_Dataset(Path("a.gvf"), Path("a.b.gvf"), user), 1);
	EXPECT_EQ(Files(folder), (std::set<std::string>{"a.gvf", "a.HDS", "a.b.gvf", "a.b.HDS"}));
	EXPECT_EQ(Read(Path("a.b.gvf")), "a");
}

TEST_F(Dataset, CopyingStopsAtTheFirstFailureWithAWarning)
{
	struct Case
	{
		const char *name;
		std::string source, destination, warning;
	} cases[] = {
		{"no extension", "site", "to/copy.gvf", "ERROR: A project name needs an extension. Aborting."},
		{"no extension at the destination", "site.gvf", "to/copy", "ERROR: A project name needs an extension. Aborting."},
		// The folder looked for is named.
		{"missing source folder", "gone/site.gvf", "to/copy.gvf", "Source path " + Path("gone") + " does not exist"},
		{"missing destination folder", "site.gvf", "gone/copy.gvf", "Destination path " + Path("gone") + " does not exist"},
		// A folder stands where the second file would go; no file is copied.
		{"destination cannot be made", "site.gvf", "to/copy.gvf",
			"ERROR: Cannot create destination file. Aborting.\n" + Path("to/copy.gvf") + ": it is not a file"},
	};
	for (const Case &c : cases)
	{
		fs::remove_all(Path("to"));
		// Each case starts from a fresh folder holding only this obstacle. site.HDS sorts before
		// site.gvf and its own destination is free, so it would be left behind if destinations
		// were not checked before copying.
		fs::create_directories(Path("to/copy.gvf"));
		Write(Path("site.HDS"), "h");
		Write(Path("site.gvf"), "g");
		RECORDING_USER user;
		EXPECT_EQ(Copy_Dataset(Path(c.source.c_str()), Path(c.destination.c_str()), user), 0) << c.name;
		EXPECT_EQ(user.warnings, std::vector<std::string>{c.warning}) << c.name;
	}
	// Sees only what the last case left, since every case empties the folder first.
	EXPECT_EQ(Files(folder / "to"), (std::set<std::string>{"copy.gvf"}));
}

TEST_F(Dataset, AnUnreadableSourceStopsTheCopy)
{
	fs::create_directories(Path("to"));
	// The other user may write here, so the failure can only come from reading the source.
	fs::permissions(Path("to"), fs::perms::all);
	Write(Path("site.gvf"), "g");
	Write(Path("site.HDS"), "h");
	// Only the owner can read this file now; site.HDS stays as it was written.
	fs::permissions(Path("site.gvf"), fs::perms::owner_read);
	std::string warning;
	int code = As_Other_User([&] {
		RECORDING_USER user;
		int result = Copy_Dataset(Path("site.gvf"), Path("to/copy.gvf"), user);
		// The warnings live in the child's memory, so they are compared there and only the
		// verdict, 0 or 1, is returned.
		return result == 0 && user.warnings == std::vector<std::string>{"ERROR: Cannot copy source file. Aborting.\n" +
														 Path("site.gvf") + ": Permission denied"}
			? 0
			: 1;
	});
	EXPECT_EQ(code, 0);
	EXPECT_TRUE(Files(folder / "to").empty());
}

TEST_F(Dataset, AShortWriteLeavesNoHalfFile)
{
	fs::create_directories(Path("to"));
	// site.gvf itself is not written: its name supplies the base by which site.HDS is found. At
	// 50000 bytes the file passes the limit of 20000 part-way through writing.
	Write(Path("site.HDS"), std::string(50000, 'h'));
	RECORDING_USER user;
	int result = With_File_Size_Limit(20000, [&] { return Copy_Dataset(Path("site.gvf"), Path("to/copy.gvf"), user); });
	EXPECT_EQ(result, 0);
	ASSERT_EQ(user.warnings.size(), 1u);
	EXPECT_EQ(user.warnings[0], "ERROR: Failed to copy file. Aborting.\n" + Path("to/copy.HDS") +
			": File too large.");
	EXPECT_TRUE(Files(folder / "to").empty());
}

// A copy over an earlier project that fails part-way leaves each of its files as it was:
// none is cut, none is new.
TEST_F(Dataset, AFailedCopyOverAnotherProjectLeavesItsFilesAsTheyWere)
{
	fs::create_directories(Path("to"));
	Write(Path("site.gvf"), "new project");
	Write(Path("site.gvg"), "new grid");
	// Only this file exceeds the limit. The two small ones could be written in full, so they would
	// show a copy that replaces files one by one.
	Write(Path("site.HDS"), std::string(50000, 'h'));
	Write(Path("to/copy.gvf"), "old project");
	Write(Path("to/copy.gvg"), "old grid");
	Write(Path("to/copy.HDS"), "old heads");
	RECORDING_USER user;
	int result = With_File_Size_Limit(20000, [&] { return Copy_Dataset(Path("site.gvf"), Path("to/copy.gvf"), user); });
	EXPECT_EQ(result, 0);
	EXPECT_EQ(user.warnings.size(), 1u);
	// The exact listing also rules out temporary files left in the folder.
	EXPECT_EQ(Files(folder / "to"), (std::set<std::string>{"copy.gvf", "copy.gvg", "copy.HDS"}));
	EXPECT_EQ(Read(Path("to/copy.gvf")), "old project");
	EXPECT_EQ(Read(Path("to/copy.gvg")), "old grid");
	EXPECT_EQ(Read(Path("to/copy.HDS")), "old heads");
}

} // namespace

namespace {

TEST_F(Dataset, TheProgramAsksInItsOwnWindows)
{
	KIT_NEEDS_DISPLAY();
	struct Case
	{
		EVENT_TYPE answer;
		int ignore;
	} cases[] = {{DLG_IGNORE, 1}, {DLG_ABORT, 0}};
	for (const Case &c : cases)
	{
		// A new application for each case keeps the first dialog's texts out of the second
		// comparison.
		KIT_TEST_APPLICATION app;
		app.windowManager->Add(new UIW_WINDOW(0, 0, 40, 10));
		// The answer is queued beforehand, because the question below returns only once it has
		// been answered.
		app.eventManager->Put(UI_EVENT(c.answer));
		DATASET_WINDOWS windows;
		EXPECT_EQ(windows.Ignore_Undeletable("/p/site.HDS"), c.ignore);
		EXPECT_EQ(app.Modal_Texts(),
			std::vector<std::string>{"Unable to Delete File\nUnable to delete /p/site.HDS\n&Abort\n&Ignore"});
	}
}

TEST_F(Dataset, AFailedCopyShowsTheWarningWindow)
{
	KIT_NEEDS_DISPLAY();
	KIT_TEST_APPLICATION app;
	app.windowManager->Add(new UIW_WINDOW(0, 0, 40, 10));
	Write(Path("site.gvf"), "x");
	EXPECT_EQ(Save_Dataset_As(nullptr, Path("site.gvf").c_str(), Path("gone/copy.gvf").c_str()), 0);
	app.Drain();
	// The warning is expected in front of the plain window added earlier.
	UIW_WINDOW *warning = app.windowManager->First();
	EXPECT_STREQ(warning->ClassName(), "WARNING_WINDOW");
	EXPECT_EQ(static_cast<LAYOUT_DIALOG *>(warning)->Warning(), "Destination path " + Path("gone") + " does not exist");
	// Deleting works with the warning still open, and the failed copy has left the source in place
	// to be deleted.
	EXPECT_EQ(Delete_Dataset(nullptr, Path("site.gvf").c_str()), 1);
	EXPECT_FALSE(fs::exists(Path("site.gvf")));
}

} // namespace
