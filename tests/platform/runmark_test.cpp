// A run's mark holds a project's runs while a process of its group lives, and only then; a
// program run to its end ends with the one that waits for it.
#include "core/holder.h"
#include "platform/runwatch.h"
#include "platform/spawn.h"

#include "tests/core/childwait.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class RunMark : public testing::Test
{
protected:
	void SetUp() override
	{
		folder = fs::temp_directory_path() / ("gv_runmark_" + std::to_string(getpid()));
		fs::remove_all(folder);
		fs::create_directories(folder);
		ini = (folder / "site.ini").string();
	}
	void TearDown() override
	{
		for (pid_t group : groups)
			if (kill(-group, SIGKILL) == 0)
				child_wait::Wait(group, "a test's process group");
		fs::remove_all(folder);
	}
	// A process leading a group of its own, waiting to be ended.
	pid_t Group()
	{
		groups.push_back(child_wait::Waiting_Group());
		return groups.back();
	}
	std::string Read(const std::string &path) const
	{
		std::ifstream file(path);
		std::stringstream text;
		text << file.rdbuf();
		return text.str();
	}
	void Write(const std::string &path, const std::string &text) const { std::ofstream(path) << text; }

	fs::path folder;
	std::string ini;
	std::vector<pid_t> groups;
};

TEST_F(RunMark, HoldsTheRunsOfItsIniWhileItsGroupLivesAndOnlyThen)
{
	EXPECT_EQ(Gv_Run_Mark_Path(ini), (folder / "site.running").string());
	const pid_t first = Group(), second = Group();
	ASSERT_EQ(Gv_Mark_Run(ini, first), 1);
	EXPECT_EQ(Gv_Run_Going(ini), first);
	pid_t other = 0;
	std::string named;
	EXPECT_EQ(Gv_Mark_Run(ini, second, 0, &other, &named), 0);
	EXPECT_EQ(other, first);
	EXPECT_EQ(named, ini);
	// Its maker's mark is replaced by the group it started.
	ASSERT_EQ(Gv_Mark_Run(ini, second, first), 1);
	EXPECT_EQ(Gv_Run_Going(ini), second);

	// Marks not to be trusted: another host's, one whose group number now names a process
	// started at another time, one of a number no process can have, one of no group, and
	// text that is no mark.
	const std::string mark = Read(Gv_Run_Mark_Path(ini));
	const std::string group_line = "group " + std::to_string(second) + "\n";
	ASSERT_NE(mark.find(group_line), std::string::npos) << mark;
	const std::string started = mark.substr(mark.find("started "));
	const std::string host = mark.substr(0, mark.find("group "));
	for (const std::string &stale : {"host elsewhere.example\n" + group_line + started,
			 mark.substr(0, mark.find("started ")) + "started 1\n", host + "group 1099511627776\n" + started,
			 host + "group " + std::to_string((1LL << 32) + second) + "\n" + started, std::string("not a mark\n"),
			 std::string()})
	{
		Write(Gv_Run_Mark_Path(ini), stale);
		EXPECT_EQ(Gv_Run_Going(ini), 0) << stale;
	}
	Write(Gv_Run_Mark_Path(ini), mark);
	kill(second, SIGKILL);
	child_wait::Wait(second, "the marked group");
	EXPECT_EQ(Gv_Run_Going(ini), 0);
	// A stale mark is replaced.
	EXPECT_EQ(Gv_Mark_Run(ini, first), 1);
	EXPECT_EQ(Gv_Run_Going(ini), first);
	Gv_Unmark_Run(ini, second);
	EXPECT_TRUE(fs::exists(Gv_Run_Mark_Path(ini)));
	Gv_Unmark_Run(ini, first);
	EXPECT_FALSE(fs::exists(Gv_Run_Mark_Path(ini)));
}

// A run left going when its program ended leaves its mark; once the run has ended the next
// look at it from an open of the project removes it. A run still going keeps it, and so do
// another host's mark and a file that is no mark.
TEST_F(RunMark, AMarkWhoseRunHasEndedGoesAtTheNextOpenAndOnlyThen)
{
	const pid_t group = Group();
	ASSERT_EQ(Gv_Mark_Run(ini, group), 1);
	EXPECT_EQ(Gv_Remove_Ended_Run_Mark(ini), 0);
	EXPECT_TRUE(fs::exists(Gv_Run_Mark_Path(ini)));
	const std::string mark = Read(Gv_Run_Mark_Path(ini));
	kill(group, SIGKILL);
	child_wait::Wait(group, "the marked group");
	EXPECT_EQ(Gv_Remove_Ended_Run_Mark(ini), 1);
	EXPECT_FALSE(fs::exists(Gv_Run_Mark_Path(ini)));
	// The same mark of a number another process has now (this one, started at another time).
	const std::string host = mark.substr(0, mark.find("group "));
	Write(Gv_Run_Mark_Path(ini), host + "group " + std::to_string(getpid()) + "\nstarted 1\n");
	EXPECT_EQ(Gv_Remove_Ended_Run_Mark(ini), 1);
	EXPECT_FALSE(fs::exists(Gv_Run_Mark_Path(ini)));
	for (const std::string &kept : {std::string("host elsewhere.example\ngroup 12\nstarted 5\n"), std::string("not a mark\n")})
	{
		Write(Gv_Run_Mark_Path(ini), kept);
		EXPECT_EQ(Gv_Remove_Ended_Run_Mark(ini), 0) << kept;
		EXPECT_EQ(Read(Gv_Run_Mark_Path(ini)), kept);
	}
}

TEST_F(RunMark, AnotherProjectsRunGoingInTheFolderHoldsItToo)
{
	// The engines' files have the same names for every project of a folder.
	const std::string other_ini = (folder / "other.ini").string();
	const pid_t first = Group(), second = Group();
	ASSERT_EQ(Gv_Mark_Run(other_ini, first), 1);
	pid_t other = 0;
	std::string named;
	EXPECT_EQ(Gv_Mark_Run(ini, second, 0, &other, &named), 0);
	EXPECT_EQ(other, first);
	EXPECT_EQ(named, other_ini);
	EXPECT_EQ(Gv_Run_Going(ini), 0);
	// What keeps the run of `ini` from starting, and whose log tells how it ended.
	std::string going_ini;
	EXPECT_EQ(Gv_Folder_Run_Going(ini, &going_ini), first);
	EXPECT_EQ(going_ini, other_ini);
	kill(first, SIGKILL);
	child_wait::Wait(first, "the other project's group");
	EXPECT_EQ(Gv_Folder_Run_Going(ini), 0);
	for (const auto &[log, told] : std::vector<std::pair<std::string, std::string>>{
			 {"running mf96\nRUN COMPLETE\n", "Engine run complete"},
			 {"running mf96\nRUN FAILED: mf96 was stopped by signal 9 (Killed)\n", "RUN FAILED: mf96 was stopped by signal 9 (Killed)"}})
	{
		Write((folder / "other.runlog").string(), log);
		EXPECT_EQ(Gv_Run_Ended_Text(going_ini), "The run of the engines has ended: " + told);
	}
	EXPECT_EQ(Gv_Mark_Run(ini, second), 1);
	EXPECT_EQ(Gv_Run_Going(ini), second);
	EXPECT_EQ(Gv_Folder_Run_Going(ini, &going_ini), second);
	EXPECT_EQ(going_ini, ini);
}

// The controller finds the mark the program that started it made for its run: that mark is
// the run's own, and the folder's runs were judged as it was made. A mark of the group itself
// stands. A starter that has ended marks nothing: the runs of the folder are judged again.
TEST_F(RunMark, TheMarkOfItsStarterIsTheRunsOwn)
{
	const std::string other_ini = (folder / "other.ini").string();
	const pid_t elsewhere = Group(), starter = Group(), run = Group();
	ASSERT_EQ(Gv_Mark_Run(other_ini, elsewhere), 1);
	const std::string elsewhere_mark = Read(Gv_Run_Mark_Path(other_ini));
	const std::string host = elsewhere_mark.substr(0, elsewhere_mark.find("group "));
	auto mark_of = [&](pid_t group, unsigned long long started) {
		return host + "group " + std::to_string(group) + "\nstarted " + std::to_string(started) + "\n";
	};
	// Made before the other project's run started.
	const std::string starters = mark_of(starter, Gv_Process_Start(starter));
	Write(Gv_Run_Mark_Path(ini), starters);
	pid_t other = 0;
	std::string named;
	EXPECT_EQ(Gv_Mark_Run(ini, run, starter, &other, &named), 1);
	EXPECT_EQ(Gv_Run_Going(ini), run);
	EXPECT_EQ(Gv_Mark_Run(ini, run, starter, &other, &named), 1);
	EXPECT_EQ(Gv_Run_Going(ini), run);

	// The same starter's mark, of a start time not its own (its number given again).
	for (const std::string &stale : {mark_of(starter, Gv_Process_Start(starter) + 1), std::string("not a mark\n")})
	{
		Write(Gv_Run_Mark_Path(ini), stale);
		other = 0;
		named.clear();
		EXPECT_EQ(Gv_Mark_Run(ini, run, starter, &other, &named), 0) << stale;
		EXPECT_EQ(other, elsewhere) << stale;
		EXPECT_EQ(named, other_ini) << stale;
		EXPECT_EQ(Read(Gv_Run_Mark_Path(ini)), stale);
	}
	Write(Gv_Run_Mark_Path(ini), starters);
	kill(starter, SIGKILL);
	child_wait::Wait(starter, "the starter");
	EXPECT_EQ(Gv_Mark_Run(ini, run, starter, &other, &named), 0);
	EXPECT_EQ(other, elsewhere);
	EXPECT_EQ(Gv_Run_Going(ini), 0);
}

// What a run going keeps from happening, said of the run it is: this project's, or another's
// of the folder, named.
TEST_F(RunMark, TheRunGoingIsNamedForWhatItKeeps)
{
	const std::string other_ini = (folder / "other.ini").string();
	struct
	{
		std::string its_ini;
		GV_RUN_KEEPS keeps;
		std::string text;
	} rows[] = {
		{ini, GV_KEEPS_NEW_RUN, "a run of " + ini + " is going (process group 77): a new run can start once it has ended"},
		{ini, GV_KEEPS_ENGINE_FILES,
			"a run of " + ini + " is going (process group 77): its engines read the engines' files, which stay as they "
			"are until it has ended"},
		{other_ini, GV_KEEPS_NEW_RUN,
			"a run of another project in the folder, " + other_ini + ", is going (process group 77): the engines' files "
			"are the same for both, and a new run can start once it has ended"},
		{other_ini, GV_KEEPS_ENGINE_FILES,
			"a run of another project in the folder, " + other_ini + ", is going (process group 77): the engines' files "
			"are the same for both, and stay as they are until it has ended"},
	};
	for (const auto &row : rows)
		EXPECT_EQ(Gv_Run_Going_Text(ini, 77, row.its_ini, row.keeps), row.text);
}

TEST_F(RunMark, StoppingARunGoingEndsItsGroupAndItsLog)
{
	const pid_t group = Group();
	Write((folder / "site.runlog").string(), "Engine run of site.ini\nrunning mf96 reading modflow.in\npartial");
	ASSERT_EQ(Gv_Mark_Run(ini, group), 1);
	EXPECT_EQ(Gv_Stop_Going_Run(ini, 100), 1);
	EXPECT_FALSE(Gv_Group_Alive(group));
	EXPECT_EQ(Gv_Last_Line((folder / "site.runlog").string()), "RUN FAILED: the run was stopped before its end");
	EXPECT_FALSE(fs::exists(Gv_Run_Mark_Path(ini)));
	// A log that ended already keeps its end.
	Gv_End_Run_Log(ini, "another reason");
	EXPECT_EQ(Gv_Last_Line((folder / "site.runlog").string()), "RUN FAILED: the run was stopped before its end");
}

// The program a killed caller waited for does not go on without it.
TEST_F(RunMark, AProgramRunToItsEndEndsWithItsCaller)
{
	const std::string pid_file = (folder / "pid").string();
	pid_t caller = fork();
	if (caller == 0)
	{
		int status = 0;
		Gv_Run_Program("/bin/sh", {"-c", "echo $$ > '" + pid_file + ".new' && mv '" + pid_file + ".new' '" + pid_file +
			"' && exec sleep 600"}, folder.string(), 0, 1, &status);
		_exit(0);
	}
	child_wait::Poll_For(child_wait::ENGINE_SECONDS, [&] { return fs::exists(pid_file); });
	ASSERT_TRUE(fs::exists(pid_file));
	const pid_t program = static_cast<pid_t>(std::stol(Read(pid_file)));
	kill(caller, SIGKILL);
	child_wait::Wait(caller, "the caller");
	// Ended, whether or not the system's first process has collected it yet.
	auto ended = [&] {
		std::string stat = Read("/proc/" + std::to_string(program) + "/stat");
		size_t close = stat.rfind(')');
		return close == std::string::npos || stat.compare(close + 1, 3, " Z ") == 0;
	};
	child_wait::Poll_For(child_wait::ENGINE_SECONDS, ended);
	EXPECT_TRUE(ended());
}

} // namespace
