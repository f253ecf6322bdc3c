// gvdr started on a project folder received from elsewhere, the way a user starts it: the
// save journal and the lock file that came with the folder change nothing outside it.
#include "tests/core/childwait.h"

#include "core/journal.h"
#include "core/projlock.h"
#include "kit/kit_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Every file under the folder, with its bytes (or where a link leads).
std::map<std::string, std::string> Bytes_Under(const fs::path &where)
{
	std::map<std::string, std::string> seen;
	// The iterator lists links without descending into linked folders. Paths relative to the root
	// are the keys, so comparing two maps shows a file added, removed or renamed as well as one
	// whose bytes changed.
	for (const fs::directory_entry &entry : fs::recursive_directory_iterator(where))
	{
		std::ifstream in(entry.path(), std::ios::binary);
		seen[fs::relative(entry.path(), where).string()] = entry.is_symlink()
			? "-> " + fs::read_symlink(entry.path()).string()
			: std::string(std::istreambuf_iterator<char>(in), {});
	}
	return seen;
}

class ReceivedProgram : public testing::Test
{
protected:
	void SetUp() override
	{
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		// The process id keeps concurrent runs apart; a folder left behind by an earlier process
		// with the same id is cleared first.
		top = fs::temp_directory_path() / ("gv_received_" + std::to_string(getpid()));
		fs::remove_all(top);
		received = top / "received models";
		fs::create_directories(received);
		fs::create_directories(top / "thesis");
		fs::create_directories(top / "temp");
		for (const auto &entry : fs::directory_iterator(std::string(GV_TEST_DATA) + "/runsite"))
			fs::copy_file(entry.path(), received / entry.path().filename());
		// Each file's text holds its own name, so renaming one over another changes the bytes
		// found under the surviving name.
		for (const char *name : {"thesis.gvf", "thesis.gvf.new~abcdef", "thesis.doc"})
			std::ofstream(top / "thesis" / name, std::ios::binary) << "the user's " << name << "\n";
	}
	void TearDown() override
	{
		// The guard matters: pid stays -1 when nothing was started, and kill(-1, SIGKILL) would
		// signal every process the user may signal. The child is waited for before its folder is
		// removed.
		if (pid > 0)
		{
			kill(pid, SIGKILL);
			child_wait::Wait(pid, "gvdr", 30);
		}
		fs::remove_all(top);
	}
	// gvdr on the received project, its log in a temporary folder of its own.
	void Start()
	{
		// The child inherits these variables when it starts; they are unset right after, so later
		// tests in this process do not see them.
		setenv("GVTEMP", (top / "temp/").c_str(), 1);
		setenv("GVLOG", "1", 1);
		pid = child_wait::Start({std::string(GV_BIN_DIR) + "/gvdr", (received / "site.gvf").string()}, top.string(),
			"/dev/null", (top / "temp" / "output.txt").string());
		unsetenv("GVLOG");
		unsetenv("GVTEMP");
	}
	// Gives an empty string while the log does not exist yet, so it can be polled from the moment
	// of the start.
	std::string Log() const
	{
		std::ifstream in(top / "temp" / "gvdr.log", std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(in), {});
	}
	fs::path top, received;
	pid_t pid = -1;
};

TEST_F(ReceivedProgram, AJournalNamingAnotherFoldersFilesChangesNothingThere)
{
	const std::string thesis = (top / "thesis").string();
	// One entry leaves the folder by a relative path, the other by an absolute one. From "received
	// models", "../thesis/thesis.gvf" leads to top/thesis/thesis.gvf; carrying out the rename
	// would leave it reading "the user's thesis.gvf.new~abcdef".
	std::ofstream(received / "site.saving", std::ios::binary)
		<< Journal_Text({{JOURNAL_ENTRY::RENAME, "../thesis/thesis.gvf.new~abcdef", "../thesis/thesis.gvf"},
			   {JOURNAL_ENTRY::REMOVE, "", thesis + "/thesis.doc"}});
	const std::map<std::string, std::string> outside = Bytes_Under(top / "thesis");
	Start();
	ASSERT_GT(pid, 0);
	// Opened, this copy's: the journal said in one message, put aside.
	const std::string said = "has a save journal, " + (received / "site.saving").string();
	LOCK_HOLDER holder;
	// The lock naming this child shows that it went on to open the project, not just that it
	// logged the journal. A timeout is reported by the expectations below.
	child_wait::Poll_For(120, [&] {
		return Log().find(said) != std::string::npos &&
			PROJECT_LOCK::Read_Holder((received / "site.lock").string(), holder) && holder.process == pid;
	});
	EXPECT_NE(Log().find(said), std::string::npos) << Log();
	EXPECT_EQ(holder.process, pid);
	EXPECT_TRUE(fs::exists(received / "site.saving.kept"));
	EXPECT_EQ(Bytes_Under(top / "thesis"), outside);
}

TEST_F(ReceivedProgram, ALockFileLinkedToAnotherFoldersFileIsAskedAboutAndLeftAsItIs)
{
	// Writing through this link would overwrite thesis.doc, which the snapshot would show.
	fs::create_symlink(top / "thesis" / "thesis.doc", received / "site.lock");
	const std::map<std::string, std::string> outside = Bytes_Under(top / "thesis");
	Start();
	ASSERT_GT(pid, 0);
	const std::string said = (received / "site.gvf").string() + " cannot be locked: in the place of its lock file " +
		(received / "site.lock").string() + " there is a symbolic link";
	child_wait::Poll_For(120, [&] {
		std::vector<std::string> titles = KIT_TEST_APPLICATION::Display_Window_Titles();
		return Log().find(said) != std::string::npos && std::find(titles.begin(), titles.end(), "Open") != titles.end();
	});
	EXPECT_NE(Log().find(said), std::string::npos) << Log();
	std::vector<std::string> titles = KIT_TEST_APPLICATION::Display_Window_Titles();
	EXPECT_NE(std::find(titles.begin(), titles.end(), "Open"), titles.end()) << ::testing::PrintToString(titles);
	// is_symlink looks at the link itself, so a regular file put in its place would fail here even
	// with thesis.doc intact.
	EXPECT_TRUE(fs::is_symlink(received / "site.lock"));
	EXPECT_EQ(Bytes_Under(top / "thesis"), outside);
}

} // namespace
