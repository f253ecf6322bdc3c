#include "core/safefile.h"
#include "sizelimit.h"
#include "procwait.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <fcntl.h>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/file.h>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path &path)
{
	std::ifstream in(path);
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}

TEST(SafeFile, ReplacesOnlyOnCommit)
{
	fs::path folder = fs::temp_directory_path() / ("gv_safefile_test_" + std::to_string(getpid()));
	fs::remove_all(folder);
	fs::create_directories(folder);
	fs::path target = folder / "a.txt";
	std::ofstream(target) << "old\n";
	{
		SAFE_FILE abandoned(target.string());
		ASSERT_NE(abandoned.File(), nullptr);
		std::fputs("half", abandoned.File());
	}
	EXPECT_EQ(Contents(target), "old\n");
	{
		SAFE_FILE saved(target.string());
		std::fputs("new\n", saved.File());
		EXPECT_EQ(saved.Commit(), 1);
	}
	EXPECT_EQ(Contents(target), "new\n");
	EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

	SAFE_FILE nowhere((folder / "missing" / "b.txt").string());
	EXPECT_EQ(nowhere.File(), nullptr);
	EXPECT_EQ(nowhere.Commit(), 0);
	EXPECT_EQ(nowhere.Refusal(), "No such file or directory.");
}

TEST(SafeFile, AProjectFileKeepsItsGroupAndModeAndItsLinks)
{
	fs::path folder = fs::temp_directory_path() / ("gv_safefile_kept_" + std::to_string(getpid()));
	fs::remove_all(folder);
	fs::create_directories(folder);
	fs::path grouped = folder / "site.gvf", linked = folder / "site.gvw", target = folder / "shared.gvp",
	         link = folder / "site.gvp";
	for (const fs::path &path : {grouped, linked, target})
		std::ofstream(path) << "old\n";
	// Mode 640 and a group other than the process's (for a superuser any; else one it is in).
	gid_t other = getegid();
	if (geteuid() == 0)
		other = getegid() == 1 ? 2 : 1;
	ASSERT_EQ(chown(grouped.c_str(), static_cast<uid_t>(-1), other), 0);
	ASSERT_EQ(chmod(grouped.c_str(), 0640), 0);
	fs::create_hard_link(linked, folder / "second.gvw");
	fs::create_symlink(target, link);
	for (const fs::path &path : {grouped, linked, link})
	{
		SAFE_FILE out(path.string());
		ASSERT_NE(out.File(), nullptr) << path;
		std::fputs("new\n", out.File());
		EXPECT_EQ(out.Commit(), 1) << path;
	}
	struct stat kept;
	ASSERT_EQ(stat(grouped.c_str(), &kept), 0);
	EXPECT_EQ(kept.st_gid, other);
	EXPECT_EQ(kept.st_mode & 07777, 0640u);
	EXPECT_EQ(Contents(grouped), "new\n");
	EXPECT_EQ(Contents(folder / "second.gvw"), "new\n");
	EXPECT_TRUE(fs::is_symlink(link));
	EXPECT_EQ(Contents(target), "new\n");

	// A hard-linked file is written where it stands, but only once its text is whole: a
	// failure while the text is written leaves it as it was ...
	{
		SAFE_FILE out(linked.string());
		ASSERT_NE(out.File(), nullptr);
		int committed = With_File_Size_Limit(2, [&] {
			std::fputs("longer than two\n", out.File());
			return out.Commit();
		});
		EXPECT_EQ(committed, 0);
		EXPECT_EQ(out.Refusal(), "File too large; the file is kept as it was.");
	}
	EXPECT_EQ(Contents(folder / "second.gvw"), "new\n");
	// ... and one while it is copied in says the file is cut short.
	{
		SAFE_FILE out(linked.string());
		ASSERT_NE(out.File(), nullptr);
		std::fputs("longer than two\n", out.File());
		auto saved = gv_in_place_write;
		gv_in_place_write = [](int fd, const void *text, size_t) -> ssize_t {
			if (write(fd, text, 2) != 2)
				return -1;
			gv_in_place_write = [](int, const void *, size_t) -> ssize_t {
				errno = ENOSPC;
				return -1;
			};
			return 2;
		};
		EXPECT_EQ(out.Commit(), 0);
		gv_in_place_write = saved;
		EXPECT_EQ(out.Refusal(), "No space left on device; the file is written where it stands (a file with other names) "
		                         "and is left cut short.");
	}
	EXPECT_EQ(Contents(folder / "second.gvw"), "lo");
	EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 5);
	fs::remove_all(folder);
}

// A folder received from someone may hold a link to any file: only one naming a file of the
// link's own folder is written through, however the folder itself is reached.
TEST(SafeFile, ALinkIsWrittenThroughOnlyToAFileOfItsOwnFolder)
{
	const fs::path top = fs::temp_directory_path() / ("gv_safefile_links_" + std::to_string(getpid()));
	const fs::path project = top / "project", canary = top / "canary", reached = top / "reached";
	fs::remove_all(top);
	fs::create_directories(project);
	fs::create_directories(canary);
	fs::create_directory_symlink(project, reached);
	fs::create_symlink(canary / "thesis.doc", project / "hop.gvg");
	fs::create_directories(project / "sub");
	fs::create_directory_symlink(canary, project / "out");
	const std::string thesis = "the user's thesis\n";
	auto outside = [&](const char *name) {
		return "it is a symbolic link to " + (fs::canonical(canary) / name).string() +
			", outside its folder; it is left as it is.";
	};
	struct CASE
	{
		const char *what;
		std::string link_to;
		std::string written; // the file of the project that takes the text; "" when refused
		std::string refusal;
	} cases[] = {
		{"a file elsewhere", (canary / "thesis.doc").string(), "", outside("thesis.doc")},
		{"a file up a folder", "../canary/thesis.doc", "", outside("thesis.doc")},
		{"a missing file elsewhere", (canary / "new.doc").string(), "", outside("new.doc")},
		{"a link beside it to a file elsewhere", "hop.gvg", "", outside("thesis.doc")},
		{"a file in a folder that links elsewhere", "out/thesis.doc", "", outside("thesis.doc")},
		{"a file beside it", "shared.gvg", "shared.gvg", ""},
		{"a file in a folder below it", "sub/inner.gvg", "sub/inner.gvg", ""},
		{"a missing file beside it", (project / "made.gvg").string(), "made.gvg", ""},
	};
	for (const CASE &c : cases)
		for (const fs::path &folder : {project, reached})
		{
			SCOPED_TRACE(std::string(c.what) + " through " + folder.string());
			std::ofstream(canary / "thesis.doc") << thesis;
			std::ofstream(project / "shared.gvg") << "old\n";
			std::ofstream(project / "sub" / "inner.gvg") << "old\n";
			fs::remove(project / "made.gvg");
			fs::remove(project / "site.gvg");
			fs::create_symlink(c.link_to, project / "site.gvg");
			{
				SAFE_FILE out((folder / "site.gvg").string());
				if (out.File())
					std::fputs("new\n", out.File());
				EXPECT_EQ(out.Commit(), c.refusal.empty());
				EXPECT_EQ(out.Refusal(), c.refusal);
			}
			if (!c.written.empty())
				EXPECT_EQ(Contents(project / c.written), "new\n");
			EXPECT_EQ(fs::read_symlink(project / "site.gvg"), c.link_to);
			EXPECT_EQ(Contents(canary / "thesis.doc"), thesis);
			EXPECT_EQ(std::distance(fs::directory_iterator(canary), fs::directory_iterator()), 1);
		}
	fs::remove_all(top);
}

TEST(SafeFile, AFullDiskLeavesTheOldFileAndIsSaid)
{
	fs::path folder = fs::temp_directory_path() / ("gv_safefile_full_" + std::to_string(getpid()));
	fs::remove_all(folder);
	fs::create_directories(folder);
	fs::path target = folder / "a.txt";
	std::ofstream(target) << "old\n";
	{
		SAFE_FILE saved(target.string());
		ASSERT_NE(saved.File(), nullptr);
		int committed = With_File_Size_Limit(16, [&] {
			std::fputs(std::string(100, 'x').c_str(), saved.File());
			return saved.Commit();
		});
		EXPECT_EQ(committed, 0);
		EXPECT_EQ(saved.Refusal(), "File too large; the file is kept as it was.");
	}
	EXPECT_EQ(Contents(target), "old\n");
	EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
	fs::remove_all(folder);
}

TEST(SafeFile, AReadOnlyFileIsRefusedAndLeftFilesAreSwept)
{
	fs::path folder = fs::temp_directory_path() / ("gv_safefile_rules_" + std::to_string(getpid()));
	fs::remove_all(folder);
	fs::create_directories(folder);
	fs::path target = folder / "site.gvo";
	std::ofstream(target) << "old\n";
	// One rule whoever the program runs as: a file nobody may write stays as it is.
	ASSERT_EQ(chmod(target.c_str(), 0444), 0);
	{
		SAFE_FILE out(target.string());
		EXPECT_EQ(out.File(), nullptr);
		EXPECT_EQ(out.Commit(), 0);
		EXPECT_EQ(out.Refusal(), "it is read-only; the file is kept as it was.");
	}
	EXPECT_EQ(Contents(target), "old\n");
	ASSERT_EQ(chmod(target.c_str(), 0644), 0);

	// New files a killed program left beside it go with the next save; one another save
	// still holds, and other names, stay.
	for (const char *name : {"site.gvo.new~abc123", "site.gvo.new~zz9zz9", "site.gvo.new~held00", "site.gvo.new~ab",
	                         "other.gvo.new~abc123"})
		std::ofstream(folder / name) << "half";
	int held = open((folder / "site.gvo.new~held00").c_str(), O_RDONLY);
	ASSERT_GE(held, 0);
	ASSERT_EQ(flock(held, LOCK_EX), 0);
	{
		SAFE_FILE out(target.string());
		ASSERT_NE(out.File(), nullptr);
		std::fputs("new\n", out.File());
		EXPECT_EQ(out.Commit(), 1);
	}
	close(held);
	std::set<std::string> names;
	for (const fs::directory_entry &entry : fs::directory_iterator(folder))
		names.insert(entry.path().filename().string());
	EXPECT_EQ(names, (std::set<std::string>{"site.gvo", "site.gvo.new~held00", "site.gvo.new~ab", "other.gvo.new~abc123"}));
	EXPECT_EQ(Contents(target), "new\n");
	fs::remove_all(folder);
}

TEST(SafeFile, HeldFilesAreNotWrittenAndUnreadOnesAreKeptAsBak)
{
	fs::path folder = fs::temp_directory_path() / ("gv_safefile_guard_" + std::to_string(getpid()));
	fs::remove_all(folder);
	fs::create_directories(folder);
	fs::path held = folder / "site.gvp", unread = folder / "site.gvb";
	std::ofstream(held) << "zones\n";
	std::ofstream(unread) << "conditions\n";

	// Held: no new file, and why; another spelling of the same path is the same file.
	Gv_Hold_Files({held.string()}, "The grid file is missing.");
	EXPECT_EQ(Gv_Held_Reason((folder / "." / "site.gvp").string()), "The grid file is missing.");
	{
		SAFE_FILE out(held.string());
		EXPECT_EQ(out.File(), nullptr);
		EXPECT_EQ(out.Refusal(), "The grid file is missing.");
		EXPECT_EQ(out.Commit(), 0);
	}
	EXPECT_EQ(Contents(held), "zones\n");

	// Unread: kept as .bak when its place is first written, then written over as any file.
	Gv_Keep_Unread(unread.string());
	for (const char *text : {"first\n", "second\n"})
	{
		SAFE_FILE out(unread.string());
		ASSERT_NE(out.File(), nullptr);
		std::fputs(text, out.File());
		EXPECT_EQ(out.Commit(), 1);
	}
	EXPECT_EQ(Contents(unread), "second\n");
	EXPECT_EQ(Contents(unread.string() + ".bak"), "conditions\n");

	// Forgotten with the project: written again.
	Gv_Forget_Guarded_Files();
	EXPECT_EQ(Gv_Held_Reason(held.string()), "");
	{
		SAFE_FILE out(held.string());
		std::fputs("new\n", out.File());
		EXPECT_EQ(out.Commit(), 1);
	}
	EXPECT_EQ(Contents(held), "new\n");

	// A file without a name is no file in the current folder; a folder is none to replace.
	SAFE_FILE nameless("");
	EXPECT_EQ(nameless.File(), nullptr);
	SAFE_FILE a_folder(folder.string());
	EXPECT_EQ(a_folder.File(), nullptr);
	EXPECT_EQ(a_folder.Refusal(), "it is not a file");
	fs::remove_all(folder);
}

// A file behind a link is put in place in the folder the link was followed to when its new
// text was made: a folder on the way that is a link elsewhere by the time the file is put in
// place is not followed, and nothing lands where it leads.
TEST(SafeFile, AFolderThatBecomesALinkAfterTheLookIsNotFollowed)
{
	const fs::path top = fs::temp_directory_path() / ("gv_safefile_swapped_" + std::to_string(getpid()));
	const fs::path project = top / "project", canary = top / "canary";
	struct CASE
	{
		const char *what;
		const char *link_to;
	} cases[] = {
		{"a file in a folder below", "sub/inner.gvg"},
		{"a missing file in a folder below", "sub/made.gvg"},
	};
	for (const CASE &c : cases)
	{
		SCOPED_TRACE(c.what);
		fs::remove_all(top);
		fs::create_directories(project / "sub");
		fs::create_directories(canary);
		std::ofstream(project / "sub" / "inner.gvg") << "old\n";
		for (const char *name : {"inner.gvg", "made.gvg"})
			std::ofstream(canary / name) << "the user's\n";
		fs::create_symlink(c.link_to, project / "site.gvg");
		{
			SAFE_FILE out((project / "site.gvg").string());
			ASSERT_NE(out.File(), nullptr) << out.Refusal();
			std::fputs("new\n", out.File());
			// Meanwhile the folder below is moved, and a link elsewhere takes its name.
			fs::rename(project / "sub", project / "moved");
			fs::create_directory_symlink(canary, project / "sub");
			EXPECT_EQ(out.Commit(), 1) << out.Refusal();
		}
		const std::string written = fs::path(c.link_to).filename().string();
		EXPECT_EQ(Contents(project / "moved" / written), "new\n");
		for (const char *name : {"inner.gvg", "made.gvg"})
			EXPECT_EQ(Contents(canary / name), "the user's\n") << name;
		EXPECT_EQ(std::distance(fs::directory_iterator(canary), fs::directory_iterator()), 2);
	}
	fs::remove_all(top);
}

// A file put in place whose folder cannot then be synced is not told as saved: its rename may
// not last a power cut, and the failure says so.
TEST(SafeFile, AFolderThatCannotBeSyncedFailsTheSave)
{
	const fs::path folder = fs::temp_directory_path() / ("gv_safefile_folder_sync_" + std::to_string(getpid()));
	fs::remove_all(folder);
	fs::create_directories(folder);
	const fs::path target = folder / "site.gvg";
	std::ofstream(target) << "old\n";
	gv_sync = [](int fd) {
		struct stat info;
		if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
		{
			errno = EIO;
			return -1;
		}
		return fsync(fd);
	};
	{
		SAFE_FILE out(target.string());
		ASSERT_NE(out.File(), nullptr);
		std::fputs("new\n", out.File());
		EXPECT_EQ(out.Commit(), 0);
		EXPECT_EQ(out.Refusal(), "Input/output error; the file holds its new text, which may not last a power cut.");
	}
	gv_sync = fsync;
	EXPECT_EQ(Contents(target), "new\n");
	EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
	fs::remove_all(folder);
}

// A failed sync of a new text fails its save, said in the system's words, and every old file
// stays as it was, alone or in a set saved together (whose other files are then not put in
// place either); nothing of the save is left beside them.
TEST(SafeFile, AFailedSyncFailsTheSaveAndKeepsTheOldFiles)
{
	const fs::path folder = fs::temp_directory_path() / ("gv_safefile_sync_" + std::to_string(getpid()));
	static int syncs, failing;
	const std::vector<std::string> names = {"site.gvf", "site.gvg", "site.gvp"};
	const struct
	{
		const char *what;
		size_t files;
		bool in_set;
	} CASES[] = {{"a file alone", 1, false}, {"the second file of a set", 3, true}};
	for (const auto &test : CASES)
	{
		SCOPED_TRACE(test.what);
		fs::remove_all(folder);
		fs::create_directories(folder);
		for (const std::string &name : names)
			std::ofstream(folder / name) << "old " << name << "\n";
		syncs = 0;
		failing = test.in_set ? 2 : 1;
		auto saved = gv_text_sync;
		gv_text_sync = [](int fd) {
			if (++syncs != failing)
				return fsync(fd);
			errno = EIO;
			return -1;
		};
		const std::string failed = (folder / names[static_cast<size_t>(failing - 1)]).string();
		{
			std::unique_ptr<FILE_SET> set(test.in_set ? new FILE_SET((folder / "site.saving").string()) : nullptr);
			for (size_t i = 0; i < test.files; ++i)
			{
				const std::string path = (folder / names[i]).string();
				SAFE_FILE out(path);
				ASSERT_NE(out.File(), nullptr);
				std::fputs("new\n", out.File());
				EXPECT_EQ(out.Commit(), path != failed) << path;
				EXPECT_EQ(out.Refusal(), path == failed ? "Input/output error; the file is kept as it was." : "");
			}
			if (set)
			{
				EXPECT_EQ(set->Commit(), 0);
				EXPECT_EQ(set->Failure(), failed + ": Input/output error; the file is kept as it was.");
			}
		}
		gv_text_sync = saved;
		std::set<std::string> left;
		for (const fs::directory_entry &entry : fs::directory_iterator(folder))
		{
			left.insert(entry.path().filename().string());
			EXPECT_EQ(Contents(entry.path()), "old " + entry.path().filename().string() + "\n");
		}
		EXPECT_EQ(left, std::set<std::string>(names.begin(), names.end()));
	}
	fs::remove_all(folder);
}

// A new text is locked as it is made, so that another program's sweep of left files passes
// it by. One a sweep took first is given up for another name; on a file system that takes no
// locks it goes on unlocked (no sweep can take it there either); a lock refused otherwise
// fails the save, and the old file stays.
TEST(SafeFile, ANewTextIsLockedOrMadeAgainAndALockRefusedFailsTheSave)
{
	const fs::path folder = fs::temp_directory_path() / ("gv_safefile_lock_" + std::to_string(getpid()));
	static int locks;
	static int (*behaviour)(int fd, int operation);
	// The file's name, from the descriptor.
	static auto named = [](int fd) {
		return fs::read_symlink("/proc/self/fd/" + std::to_string(fd)).string();
	};
	const struct
	{
		const char *what;
		int (*first_lock)(int fd, int operation);
		const char *refusal;
	} CASES[] = {
		{"a sweep holds it and removes it",
			[](int fd, int operation) {
				// What another program's sweep does (Gv_Remove_Left_Text), caught between its
				// lock and its removal.
				const std::string path = named(fd);
				int sweep = open(path.c_str(), O_RDONLY);
				if (sweep < 0 || flock(sweep, LOCK_EX | LOCK_NB) != 0)
					return -1;
				int locked = flock(fd, operation);
				int error = errno;
				unlink(path.c_str());
				close(sweep);
				errno = error;
				return locked;
			},
			""},
		{"a sweep removed it before it was locked",
			[](int fd, int operation) {
				unlink(named(fd).c_str());
				return flock(fd, operation);
			},
			""},
		{"the file system takes no locks",
			[](int, int) {
				errno = ENOLCK;
				return -1;
			},
			""},
		{"a lock refused otherwise",
			[](int, int) {
				errno = EBADF;
				return -1;
			},
			"Bad file descriptor; the file is kept as it was."},
	};
	for (const auto &test : CASES)
	{
		SCOPED_TRACE(test.what);
		fs::remove_all(folder);
		fs::create_directories(folder);
		const fs::path target = folder / "site.gvg";
		std::ofstream(target) << "old\n";
		locks = 0;
		behaviour = test.first_lock;
		auto saved = gv_new_text_lock;
		gv_new_text_lock = [](int fd, int operation) { return ++locks == 1 ? behaviour(fd, operation) : flock(fd, operation); };
		{
			SAFE_FILE out(target.string());
			if (out.File())
				std::fputs("new\n", out.File());
			EXPECT_EQ(out.Commit(), *test.refusal == '\0');
			EXPECT_EQ(out.Refusal(), test.refusal);
		}
		gv_new_text_lock = saved;
		EXPECT_EQ(Contents(target), *test.refusal ? "old\n" : "new\n");
		EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
	}
	fs::remove_all(folder);
}

// A copy's source that is no file by the time it is copied (a named pipe made in its place,
// which no program writes) is refused at once, never waited on.
TEST(SafeFile, ACopyOfWhatIsNoFileIsRefusedAtOnce)
{
	const fs::path folder = fs::temp_directory_path() / ("gv_safefile_no_file_" + std::to_string(getpid()));
	fs::remove_all(folder);
	fs::create_directories(folder);
	ASSERT_EQ(mkfifo((folder / "site.HDS").c_str(), 0600), 0);
	pid_t child = fork();
	if (child == 0)
		_exit(Gv_Copy_File((folder / "site.HDS").string(), (folder / "copy.HDS").string()) == GV_NO_SOURCE ? 0 : 1);
	ASSERT_GT(child, 0);
	const int status = child_wait::Ended_Within(child, child_wait::ENGINE_SECONDS);
	if (status == -1)
	{
		kill(child, SIGKILL);
		waitpid(child, nullptr, 0);
	}
	EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "waited on the pipe";
	EXPECT_FALSE(fs::exists(folder / "copy.HDS"));
	fs::remove_all(folder);
}

} // namespace
