// Files saved as one: they take their places together or not at all, and a program killed
// at any step of putting them in place leaves a journal from which the next open makes the
// old set or the new one whole, and says which.
#include "core/filelane.h"
#include "core/journal.h"
#include "core/leftsave.h"
#include "core/projlock.h"
#include "core/safefile.h"
#include "core/tracelog.h"

#include "childwait.h"
#include "failwatch.h"
#include "sizelimit.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <poll.h>
#include <set>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const uid_t OTHER_USER = 65534;

class FileSet : public TempFolderTest
{
protected:
	void TearDown() override
	{
		gv_save_step = nullptr;
		gv_in_place_write = ::write;
		gv_sync = ::fsync;
		if (fs::exists(folder / "work"))
			chmod((folder / "work").c_str(), 0755);
		TempFolderTest::TearDown();
	}
	std::string In(const std::string &name) const { return (folder / "work" / name).string(); }
	std::string Journal() const { return In("site.saving"); }
	// The files of the folder whose names hold `mark`.
	std::vector<std::string> Named(const fs::path &where, const char *mark) const
	{
		std::vector<std::string> found;
		if (fs::exists(where))
			for (const fs::directory_entry &entry : fs::directory_iterator(where))
				if (entry.path().filename().string().find(mark) != std::string::npos)
					found.push_back(entry.path().filename().string());
		return found;
	}
	// Writes each file through SAFE_FILE in a set journalled as the project "site".
	static std::string Save_Set(const std::map<std::string, std::string> &texts, const std::string &journal)
	{
		FILE_SET set(journal);
		for (const auto &[path, text] : texts)
		{
			SAFE_FILE out(path);
			if (!out.File())
				return path + ": " + out.Refusal();
			std::fputs(text.c_str(), out.File());
			if (!out.Commit())
				return path + ": " + out.Refusal();
		}
		return set.Commit() ? "" : set.Failure();
	}
	// Runs `work` in a child process (as another user when one is named: only a superuser
	// can switch); what it answers.
	std::string In_Child(uid_t user, const std::function<std::string()> &work)
	{
		int ends[2];
		if (pipe(ends) != 0)
			return "no pipe";
		pid_t child = fork();
		if (child == 0)
		{
			close(ends[0]);
			std::string said = !user || (setgid(user) == 0 && setuid(user) == 0) ? work() : "no switch";
			ssize_t sent = write(ends[1], said.data(), said.size());
			_exit(sent == static_cast<ssize_t>(said.size()) ? 0 : 1);
		}
		close(ends[1]);
		std::string said = child_wait::Read_All(ends[0]);
		EXPECT_EQ(child_wait::Exit_Code(child_wait::Wait(child, "the child's work", 60)), 0);
		return said;
	}
	// The files of the projects "site" and "Site" (one of each kind), old, alone in the work
	// folder.
	const std::vector<std::string> KINDS = {"gvf", "gvg", "gvp", "GVR"};
	void Lay_Out_Two_Projects()
	{
		fs::remove_all(folder / "work");
		fs::create_directories(folder / "work");
		for (const char *base : {"site", "Site"})
			for (const std::string &kind : KINDS)
				Write(In(base + ("." + kind)), "old " + (base + ("." + kind)) + "\n");
	}
	// What the work folder holds, by name.
	std::map<std::string, std::string> Work_Texts() const
	{
		std::map<std::string, std::string> found;
		for (const fs::directory_entry &entry : fs::directory_iterator(folder / "work"))
			found[entry.path().filename().string()] = Read(entry.path().string());
		return found;
	}
	typedef void (*STEPS)(const char *, const std::string &);
	// A save of one file of each kind under `base`, a set journalled as that project's (under
	// its lock, as a Save As takes it, when `locked`); each text "<lead><file name>\n" and
	// `filler`.
	std::string Save_Kinds(STEPS steps, const std::string &base, const std::string &lead, const std::string &filler,
		bool locked)
	{
		gv_save_step = steps;
		PROJECT_LOCK lock;
		if (locked && lock.Take(In(base + ".gvf")) != PROJECT_LOCK::TAKEN)
			return "not locked";
		FILE_SET set(In(base + ".saving"));
		for (const std::string &kind : KINDS)
		{
			SAFE_FILE out(In(base + "." + kind));
			std::fputs((lead + base + "." + kind + "\n" + filler).c_str(), out.File());
			out.Commit();
		}
		return set.Commit() ? std::string("saved") : set.Failure();
	}
	// How many steps the save takes, run here to its end.
	static size_t Steps_Of(const std::function<std::string(STEPS)> &save)
	{
		static size_t total;
		total = 0;
		EXPECT_EQ(save([](const char *, const std::string &) { ++total; }), "saved");
		gv_save_step = nullptr;
		return total;
	}
	// Runs `save` in a child (as `user` when one is named) that stops at its step number `stop`
	// and is killed there, `meanwhile` done while it waits: whether it stopped and was killed
	// (within a limit).
	bool Killed_At(uid_t user, size_t stop, const std::function<std::string(STEPS)> &save,
		const std::function<void()> &meanwhile = {})
	{
		int ends[2];
		if (pipe(ends) != 0)
			return false;
		pid_t child = fork();
		if (child == 0)
		{
			close(ends[0]);
			if (user && (setgid(user) != 0 || setuid(user) != 0))
				_exit(3);
			static int write_end = ends[1];
			static size_t stop_at = stop, count = 0;
			save([](const char *, const std::string &) {
				if (count++ == stop_at)
				{
					if (write(write_end, "x", 1) != 1)
						_exit(5);
					pause();
				}
			});
			_exit(6);
		}
		close(ends[1]);
		pollfd stopped{ends[0], POLLIN, 0};
		char mark = 0;
		const bool waiting = poll(&stopped, 1, 60000) == 1 && read(ends[0], &mark, 1) == 1;
		close(ends[0]);
		if (waiting && meanwhile)
			meanwhile();
		kill(child, SIGKILL);
		const int status = child_wait::Wait(child, "the killed save", 60);
		return waiting && status != -1 && WIFSIGNALED(status);
	}
};

TEST_F(FileSet, FilesTakeTheirPlacesTogetherOnlyWhenAllAreWhole)
{
	fs::create_directories(folder / "work");
	const std::vector<std::string> names = {In("site.gvf"), In("site.gvg"), In("site.gvp")};
	for (const std::string &name : names)
		Write(name, "old\n");
	auto all = [&](const std::string &text) {
		std::map<std::string, std::string> texts;
		for (const std::string &name : names)
			texts[name] = text + " " + fs::path(name).filename().string() + "\n";
		return texts;
	};
	auto holds = [&](const std::map<std::string, std::string> &texts) {
		for (const auto &[path, text] : texts)
			if (Read(path) != text)
				return false;
		return true;
	};

	// Committed: all new; nothing left beside them.
	ASSERT_EQ(Save_Set(all("new"), Journal()), "");
	EXPECT_TRUE(holds(all("new")));
	EXPECT_TRUE(Named(folder / "work", ".new~").empty());
	EXPECT_FALSE(fs::exists(Journal()));

	// The third file's text is larger than the disk allows: none changes, and the failure
	// names the file and the system's reason.
	std::map<std::string, std::string> larger = all("third");
	larger[names[2]] = std::string(4000, 'p');
	std::string said = With_File_Size_Limit(1000, [&] { return Save_Set(larger, Journal()); });
	EXPECT_TRUE(holds(all("new"))) << said;
	EXPECT_EQ(said.find(names[2] + ": File too large"), 0u) << said;
	EXPECT_TRUE(Named(folder / "work", ".new~").empty());

	// A file of the set whose writer gave up (never committed) keeps the others as they were.
	{
		FILE_SET set(Journal());
		auto first = std::make_unique<SAFE_FILE>(names[0]);
		SAFE_FILE second(names[1]);
		std::fputs("given up\n", first->File());
		std::fputs("whole\n", second.File());
		EXPECT_EQ(second.Commit(), 1); // it joins the set
		EXPECT_EQ(Read(names[1]), "new site.gvg\n");
		first.reset();
		EXPECT_EQ(set.Commit(), 0);
		EXPECT_EQ(set.Failed_File(), names[0]);
	}
	EXPECT_TRUE(holds(all("new")));

	// A set within another is part of it; a file written twice takes the later text.
	{
		FILE_SET outer(Journal());
		{
			FILE_SET inner;
			SAFE_FILE out(names[0]);
			std::fputs("first text\n", out.File());
			EXPECT_EQ(out.Commit(), 1);
			EXPECT_EQ(inner.Commit(), 1);
		}
		EXPECT_EQ(Read(names[0]), "new site.gvf\n");
		SAFE_FILE again(names[0]);
		std::fputs("later text\n", again.File());
		EXPECT_EQ(again.Commit(), 1);
		EXPECT_EQ(outer.Commit(), 1);
	}
	EXPECT_EQ(Read(names[0]), "later text\n");
	EXPECT_TRUE(Named(folder / "work", ".new~").empty());

	// Not committed: every file as it was, no new file left.
	{
		FILE_SET set(Journal());
		SAFE_FILE out(names[1]);
		std::fputs("dropped\n", out.File());
		EXPECT_EQ(out.Commit(), 1);
	}
	EXPECT_EQ(Read(names[1]), "new site.gvg\n");
	EXPECT_TRUE(Named(folder / "work", ".new~").empty());
	EXPECT_FALSE(fs::exists(Journal()));
}

// The watch of long work steps at every step of a set put in place, and waits on threads for
// each file's sync: a watch that fails at every call (no memory for its window) changes
// nothing of the save.
TEST_F(FileSet, AWatchThatFailsAtEveryStepLeavesTheSetWhole)
{
	fs::create_directories(folder / "work");
	std::map<std::string, std::string> texts;
	for (const char *name : {"site.gvf", "site.gvg", "site.gvp", "site.gvb"})
	{
		Write(In(name), "old\n");
		texts[In(name)] = "new " + std::string(name) + "\n";
	}
	// A file with a second name is written in place: its text is copied in.
	fs::create_hard_link(In("site.gvb"), folder / "site.gvb.other");
	FAILING_WATCH watch;
	ASSERT_EQ(Save_Set(texts, Journal()), "");
	EXPECT_GT(watch.steps, 4);
	for (const auto &[path, text] : texts)
		EXPECT_EQ(Read(path), text) << path;
	EXPECT_EQ(Read((folder / "site.gvb.other").string()), texts[In("site.gvb")]);
	EXPECT_FALSE(fs::exists(Journal()));
	EXPECT_TRUE(Named(folder / "work", ".new~").empty());
	EXPECT_EQ(FILE_SET::Left_Unfinished(), 0);
}

// A set unwound at each step of its commit (an exception from anywhere: memory refused, a
// callback): before its journal is whole every file is old and nothing is left; once it is
// whole, the journal and the new texts stay, the set says so, and the next open makes the set
// whole. Judged as a whole: every file old or every file new, never a mix.
TEST_F(FileSet, ASetUnwoundAtAnyStepLeavesTheOldSetOrAJournalThatFinishesTheNew)
{
	fs::create_directories(folder / "work");
	const std::vector<std::string> names = {"site.gvf", "site.gvg", "site.gvp", "site.gvb"};
	std::map<std::string, std::string> old_texts, new_texts;
	for (const std::string &name : names)
	{
		old_texts[In(name)] = "old " + name + "\n";
		new_texts[In(name)] = "new " + name + "\n";
	}
	auto holds = [&](const std::map<std::string, std::string> &texts) {
		for (const auto &[path, text] : texts)
			if (!fs::exists(path) || Read(path) != text)
				return false;
		return true;
	};
	auto lay_out = [&] {
		for (const auto &[path, text] : old_texts)
			Write(path, text);
		fs::remove(In("other.gvb"));
		// One file written in place (its second name in the folder), so that its copy is among
		// the steps.
		fs::create_hard_link(In("site.gvb"), In("other.gvb"));
	};
	static std::vector<std::string> *seen;
	std::vector<std::string> steps;
	seen = &steps;
	lay_out();
	gv_save_step = [](const char *step, const std::string &) { seen->push_back(step); };
	ASSERT_EQ(Save_Set(new_texts, Journal()), "");
	gv_save_step = nullptr;
	ASSERT_TRUE(holds(new_texts));
	ASSERT_GT(steps.size(), 8u);
	const size_t whole_at = static_cast<size_t>(
		std::find(steps.begin(), steps.end(), std::string("journal synced")) - steps.begin());
	ASSERT_LT(whole_at, steps.size());

	static size_t throw_at, count;
	for (size_t at = 0; at < steps.size(); ++at)
	{
		SCOPED_TRACE("unwound at step " + std::to_string(at) + ", " + steps[at]);
		lay_out();
		throw_at = at;
		count = 0;
		gv_save_step = [](const char *, const std::string &) {
			if (count++ == throw_at)
				throw std::runtime_error("unwound");
		};
		bool thrown = false;
		try
		{
			Save_Set(new_texts, Journal());
		}
		catch (const std::runtime_error &)
		{
			thrown = true;
		}
		gv_save_step = nullptr;
		ASSERT_TRUE(thrown);
		const bool kept = fs::exists(Journal());
		EXPECT_EQ(FILE_SET::Left_Unfinished(), kept ? 1 : 0);
		if (at < whole_at)
		{
			// Nothing changed, nothing left.
			EXPECT_FALSE(kept);
			EXPECT_TRUE(holds(old_texts));
			EXPECT_TRUE(Named(folder / "work", ".new~").empty());
			continue;
		}
		// Unwound once the journal was whole: it stays unless the save had ended.
		EXPECT_TRUE(kept || holds(new_texts));
		const JOURNAL_OUTCOME done = Gv_Finish_Interrupted_Save(In("site.gvf"));
		EXPECT_EQ(done.state, kept ? JOURNAL_OUTCOME::FINISHED : JOURNAL_OUTCOME::NONE) << done.why;
		EXPECT_TRUE(holds(new_texts));
		EXPECT_EQ(Read(In("other.gvb")), new_texts[In("site.gvb")]);
		EXPECT_FALSE(fs::exists(Journal()));
		EXPECT_TRUE(Named(folder / "work", ".new~").empty());
	}
}

TEST_F(FileSet, ARenameThatFailsSaysWhichFilesAreNewAndTheNextOpenFinishesTheSave)
{
	fs::create_directories(folder / "work");
	for (const char *name : {"site.gvf", "site.gvg", "site.gvp"})
		Write(In(name), "old\n");
	std::string said;
	{
		FILE_SET set(Journal());
		for (const char *name : {"site.gvf", "site.gvg", "site.gvp"})
		{
			SAFE_FILE out(In(name));
			std::fputs("new\n", out.File());
			ASSERT_EQ(out.Commit(), 1);
		}
		// Meanwhile a folder has taken the last file's place: its rename fails.
		fs::remove(In("site.gvp"));
		fs::create_directories(In("site.gvp") + "/inside");
		EXPECT_EQ(set.Commit(), 0);
		said = set.Failure();
	}
	EXPECT_EQ(said.find(In("site.gvp") + ": Is a directory"), 0u) << said;
	EXPECT_NE(said.find("The files already new: " + In("site.gvf") + ", " + In("site.gvg") + "."), std::string::npos)
		<< said;
	EXPECT_NE(said.find("Opening the project again finishes the save."), std::string::npos) << said;
	EXPECT_TRUE(fs::exists(Journal()));
	// Its place free again, the next open puts the last file in place.
	fs::remove_all(In("site.gvp"));
	EXPECT_EQ(Gv_Finish_Interrupted_Save(In("site.gvf")).state, JOURNAL_OUTCOME::FINISHED);
	for (const char *name : {"site.gvf", "site.gvg", "site.gvp"})
		EXPECT_EQ(Read(In(name)), "new\n") << name;
	EXPECT_FALSE(fs::exists(Journal()));
	EXPECT_TRUE(Named(folder / "work", ".new~").empty());
}

// A file written in place (it has a second name) whose copy fails part-way, the disk full
// after a few bytes: the set says what each file holds, as it holds it, byte for byte: the
// file cut short, the files already new, and whether the next open finishes the save (only
// where a journal names the file's whole text). It never says that no file was changed.
TEST_F(FileSet, ACopyInPlaceThatFailsPartWaySaysWhatEachFileHolds)
{
	struct ROW
	{
		size_t room;    // bytes the disk takes before it is full
		bool journalled;
	};
	for (const ROW &row : {ROW{2, true}, ROW{0, true}, ROW{2, false}})
	{
		SCOPED_TRACE("room " + std::to_string(row.room) + (row.journalled ? ", journalled" : ", no journal"));
		fs::remove_all(folder / "work");
		fs::create_directories(folder / "work");
		const std::vector<std::string> names = {"site.gvf", "site.gvg", "site.gvp"};
		std::map<std::string, std::string> old_texts, new_texts;
		for (const std::string &name : names)
		{
			old_texts[In(name)] = "old " + name + "\n";
			new_texts[In(name)] = "new " + name + "\n";
			Write(In(name), old_texts[In(name)]);
		}
		fs::create_hard_link(In("site.gvg"), In("grid.bak"));
		FILE_SET_OUTCOME outcome;
		std::string said;
		{
			DISK_FULL_AFTER full(row.room);
			FILE_SET set(row.journalled ? Journal() : std::string());
			for (const std::string &name : names)
			{
				SAFE_FILE out(In(name));
				ASSERT_NE(out.File(), nullptr) << name;
				std::fputs(new_texts[In(name)].c_str(), out.File());
				ASSERT_EQ(out.Commit(), 1) << name;
			}
			EXPECT_EQ(set.Commit(), 0);
			outcome = set.Outcome();
			said = set.Failure();
		}
		// What the outcome says of each file is what the file holds.
		EXPECT_EQ(outcome.cut, std::vector<std::string>{In("site.gvg")});
		EXPECT_EQ(outcome.changed, (std::vector<std::string>{In("site.gvf"), In("site.gvp")}));
		EXPECT_FALSE(outcome.Unchanged());
		for (const std::string &name : names)
		{
			const std::string path = In(name), holds = Read(path);
			const bool cut = std::count(outcome.cut.begin(), outcome.cut.end(), path) != 0;
			const bool changed = std::count(outcome.changed.begin(), outcome.changed.end(), path) != 0;
			EXPECT_EQ(holds, cut ? new_texts[path].substr(0, row.room) : changed ? new_texts[path] : old_texts[path])
				<< name;
		}
		EXPECT_EQ(Read(In("grid.bak")), Read(In("site.gvg")));
		// And so do the words.
		EXPECT_EQ(said.find(In("site.gvg") +
					  ": No space left on device; the file is written where it stands (a file with other names) and is "
					  "left cut short."),
			0u)
			<< said;
		EXPECT_NE(said.find("The files already new: " + In("site.gvf") + ", " + In("site.gvp") + "."), std::string::npos)
			<< said;
		EXPECT_EQ(said.find("Opening the project again finishes the save.") != std::string::npos, row.journalled) << said;
		EXPECT_EQ(said.find("o file"), std::string::npos) << said;
		EXPECT_EQ(outcome.journal, row.journalled ? Journal() : std::string());
		if (!row.journalled)
			continue;
		// The next open copies the whole text in: the file and its other name are new.
		EXPECT_EQ(Gv_Finish_Interrupted_Save(In("site.gvf")).state, JOURNAL_OUTCOME::FINISHED);
		for (const std::string &name : names)
			EXPECT_EQ(Read(In(name)), new_texts[In(name)]) << name;
		EXPECT_EQ(Read(In("grid.bak")), new_texts[In("site.gvg")]);
	}
}

// A save that first finishes an earlier save cut short, and cannot (its folder's sync fails
// once the files are in place), says which files that finish changed: they hold the earlier
// save's texts, and the save never says that no file was changed.
TEST_F(FileSet, ASaveThatCannotFinishAnEarlierOneSaysWhichFilesThatChanged)
{
	fs::create_directories(folder / "work");
	for (const char *name : {"site.gvf", "site.gvg", "site.gvp"})
		Write(In(name), std::string("old ") + name + "\n");
	for (const char *name : {"site.gvg", "site.gvp"})
		Write(In(std::string(name) + ".new~abcdef"), std::string("earlier ") + name + "\n");
	Write(Journal(), Journal_Text({{JOURNAL_ENTRY::RENAME, "site.gvg.new~abcdef", "site.gvg"},
						 {JOURNAL_ENTRY::RENAME, "site.gvp.new~abcdef", "site.gvp"}}));
	FILE_SET_OUTCOME outcome;
	std::string said;
	{
		gv_sync = [](int) {
			errno = EIO;
			return -1;
		};
		FILE_SET set(Journal());
		gv_sync = ::fsync;
		SAFE_FILE out(In("site.gvf"));
		std::fputs("new site.gvf\n", out.File());
		out.Commit();
		EXPECT_EQ(set.Commit(), 0);
		outcome = set.Outcome();
		said = set.Failure();
	}
	EXPECT_EQ(outcome.changed, (std::vector<std::string>{In("site.gvg"), In("site.gvp")}));
	EXPECT_FALSE(outcome.Unchanged());
	for (const char *name : {"site.gvg", "site.gvp"})
		EXPECT_EQ(Read(In(name)), std::string("earlier ") + name + "\n") << name;
	EXPECT_EQ(Read(In("site.gvf")), "old site.gvf\n");
	EXPECT_EQ(said.find(Journal() + ": an earlier save that was cut short could not be finished: "), 0u) << said;
	EXPECT_NE(said.find("The files already new: " + In("site.gvg") + ", " + In("site.gvp") + "."), std::string::npos)
		<< said;
}

TEST_F(FileSet, TheFilesOfALaneTakeTheirPlacesWithTheSet)
{
	fs::create_directories(folder / "work");
	for (const char *name : {"site.BAS", "site.BCF", "modflow.in"})
		Write(In(name), "earlier\n");
	auto translate = [&](bool fail_second) {
		FILE_SET set(Journal());
		{
			FILE_LANE lane;
			for (const char *name : {"site.BAS", "site.BCF"})
			{
				LANE_FILE *file = lane.Open(In(name));
				std::string text = std::string("this ") + name + "\n";
				if (fail_second && std::string(name) == "site.BCF")
					lane.Add(
						file, [](LANE_TEXT &) { throw std::runtime_error("no room for the array"); }, 10);
				else
					lane.Add(file, LANE_TEXT(text.begin(), text.end()));
				lane.Close(file);
				lane.Wait(file);
			}
		}
		SAFE_FILE names(In("modflow.in"));
		std::fputs("this modflow.in\n", names.File());
		names.Commit();
		// Until the commit the engines read the earlier translation whole.
		EXPECT_EQ(Read(In("site.BAS")), "earlier\n");
		return set.Commit() ? std::string() : set.Failure();
	};
	EXPECT_EQ(translate(true), In("site.BCF") + ": no room for the array");
	for (const char *name : {"site.BAS", "site.BCF", "modflow.in"})
		EXPECT_EQ(Read(In(name)), "earlier\n") << name;
	EXPECT_EQ(translate(false), "");
	for (const char *name : {"site.BAS", "site.BCF", "modflow.in"})
		EXPECT_EQ(Read(In(name)), std::string("this ") + name + "\n") << name;
}

// How a set's files stand: a plain file, one of several names (written where it stands), one
// named by a symbolic link to a file of another name beside it, and a folder that takes no new
// file (its files written where they stand, the journal in the program's temporary folder).
enum LAYOUT
{
	PLAIN_FOLDER,
	READ_ONLY_FOLDER
};

TEST_F(FileSet, AKillAtEveryStepLeavesTheOldSetOrTheNewAndTheNextOpenSaysWhich)
{
	const bool can_switch = geteuid() == 0;
	if (!can_switch)
		std::cout << "[ SKIPPED  ] the read-only folder: only a superuser can save as another user\n";
	for (LAYOUT layout : {PLAIN_FOLDER, READ_ONLY_FOLDER})
	{
		if (layout == READ_ONLY_FOLDER && !can_switch)
			continue;
		const uid_t user = layout == READ_ONLY_FOLDER ? OTHER_USER : 0;
		std::map<std::string, std::string> old, fresh;
		for (const char *name : {"site.gvf", "site.gvg", "site.gvp", "site.gvb"})
		{
			old[In(name)] = std::string("old ") + name + "\n";
			fresh[In(name)] = std::string("new ") + name + "\n" + std::string(3000, name[6]) + "\n";
		}
		auto lay_out = [&] {
			fs::remove_all(folder / "work");
			fs::remove_all(folder / "real");
			fs::remove_all(folder / "temp");
			for (const char *where : {"work", "real", "temp"})
				fs::create_directories(folder / where);
			for (const auto &[path, text] : old)
				Write(path, text);
			if (layout == PLAIN_FOLDER)
			{
				fs::create_hard_link(In("site.gvb"), In("second.gvb"));
				fs::rename(In("site.gvp"), In("shared.gvp"));
				fs::create_symlink(In("shared.gvp"), In("site.gvp"));
			}
			else
			{
				for (const char *where : {"work", "real", "temp"})
					for (const fs::directory_entry &entry : fs::recursive_directory_iterator(folder / where))
						lchown(entry.path().c_str(), user, user);
				for (const char *where : {"work", "real", "temp"})
					chown((folder / where).c_str(), user, user);
				chmod((folder / "work").c_str(), 0555);
			}
			setenv("GVTEMP", (folder / "temp").c_str(), 1);
		};
		const std::string journal = Journal(), spare = Gv_Spare_Save_Journal(In("site.gvf"));
		// Writes the new files of the set; `steps` is called at each step of its commit.
		auto save = [&](void (*steps)(const char *, const std::string &)) {
			FILE_SET set(journal, spare);
			for (const auto &[path, text] : fresh)
			{
				SAFE_FILE out(path);
				if (!out.File())
					return path + ": " + out.Refusal();
				std::fputs(text.c_str(), out.File());
				out.Commit();
			}
			gv_save_step = steps;
			return set.Commit() ? std::string("saved") : set.Failure();
		};
		// The steps of one save, from a run without a kill.
		std::vector<std::string> told;
		{
			lay_out();
			std::string answer = In_Child(user, [&] {
				static std::string seen;
				std::string result = save([](const char *step, const std::string &path) {
					seen += "\n" + std::string(step) + " " + path;
				});
				return result + seen;
			});
			std::stringstream lines(answer);
			std::string line;
			std::getline(lines, line);
			ASSERT_EQ(line, "saved") << layout;
			while (std::getline(lines, line))
				told.push_back(line);
		}
		// The hard-linked file and the read-only folder's files are copied in place; the
		// others renamed.
		auto count = [&](const char *step) {
			return std::count_if(told.begin(), told.end(), [&](const std::string &s) { return s.find(step) == 0; });
		};
		EXPECT_EQ(count("cut"), layout == PLAIN_FOLDER ? 1 : 4) << layout;
		EXPECT_EQ(count("renamed"), layout == PLAIN_FOLDER ? 3 : 0) << layout;
		EXPECT_EQ(count("journal written"), 1) << layout;
		for (const auto &[path, text] : fresh)
			ASSERT_EQ(Read(path), text) << layout;

		// Killed at each step in turn: the child stops there and waits for its end.
		for (size_t stop = 0; stop < told.size(); ++stop)
		{
			const std::string label = "layout " + std::to_string(layout) + ", killed after \"" + told[stop] + "\"";
			lay_out();
			ASSERT_TRUE(Killed_At(user, stop, save)) << label;

			// The next open, as the same user.
			std::string outcome = In_Child(user, [&] {
				JOURNAL_OUTCOME done = Gv_Finish_Interrupted_Save(In("site.gvf"));
				return std::to_string(done.state) + done.why;
			});
			// The file behind a link, of another name beside it, is in the journal too.
			bool all_old = true, all_new = true;
			for (const auto &[path, text] : old)
			{
				const std::string now = Read(path);
				EXPECT_TRUE(now == text || now == fresh[path]) << label << ": " << path << " holds a part";
				all_old = all_old && now == text;
				all_new = all_new && now == fresh[path];
			}
			EXPECT_TRUE(all_old || all_new) << label << ": a mix";
			// Between the journal written and its removal the next open finishes the save.
			auto first = [&](const char *step) {
				for (size_t i = 0; i < told.size(); ++i)
					if (told[i].find(step) == 0)
						return i;
				return told.size();
			};
			const bool journalled = stop >= first("journal written") && stop < first("journal removed");
			const bool after_end = stop >= first("journal removed");
			// Until the journal is whole the old set stands: the begun journal is undone.
			const std::string expected = std::to_string(journalled ? JOURNAL_OUTCOME::FINISHED
					: after_end                                    ? JOURNAL_OUTCOME::NONE
																   : JOURNAL_OUTCOME::UNDONE);
			EXPECT_EQ(outcome, expected) << label;
			for (const char *where : {"work", "temp"})
				for (const std::string &name : Named(folder / where, ".new~"))
					EXPECT_EQ(name.rfind("shared.gvp.new~", 0), 0u) << label << ": " << name << " in " << where;
			EXPECT_EQ(all_new, journalled || after_end) << label;
			if (layout == PLAIN_FOLDER)
			{
				EXPECT_EQ(Read(In("second.gvb")), Read(In("site.gvb"))) << label;
				EXPECT_TRUE(fs::is_symlink(In("site.gvp"))) << label;
			}
			EXPECT_FALSE(fs::exists(journal)) << label;
			EXPECT_FALSE(fs::exists(spare)) << label;
			// And the project is saved again as any other; the linked file's new text that a
			// kill left goes as it is next replaced.
			EXPECT_EQ(In_Child(user, [&] { return Save_Set(fresh, journal); }), "") << label;
			EXPECT_TRUE(Named(folder / "work", ".new~").empty()) << label;
		}
	}
}

// A folder copied or moved after a save in it was killed: each opens as the old project or
// the new one of its own files, and the copy's open leaves the folder it came from as it was.
TEST_F(FileSet, AFolderCopiedOrMovedAfterAKillFinishesOrUndoesItsOwnFilesOnly)
{
	const std::vector<std::string> names = {"site.gvf", "site.gvg", "site.gvp", "site.gvb"};
	const fs::path work = folder / "work", copy = folder / "copy of work", moved = folder / "moved";
	auto texts = [&](const fs::path &where) {
		std::map<std::string, std::string> found;
		for (const fs::directory_entry &entry : fs::directory_iterator(where))
			found[entry.path().filename().string()] = Read(entry.path().string());
		return found;
	};
	auto holds = [&](const fs::path &where, const char *which) {
		for (const std::string &name : names)
			if (Read((where / name).string()).rfind(which + (" " + name), 0) != 0)
				return false;
		return true;
	};
	// The boundary file has a second name: it is copied in where it stands.
	auto save = [&](STEPS steps) {
		gv_save_step = steps;
		FILE_SET set(Journal(), Gv_Spare_Save_Journal(In("site.gvf")));
		for (const std::string &name : names)
		{
			SAFE_FILE out(In(name));
			std::fputs(("new " + name + "\n" + std::string(2000, 'n')).c_str(), out.File());
			out.Commit();
		}
		return set.Commit() ? std::string("saved") : set.Failure();
	};
	auto lay_out = [&] {
		for (const fs::path &where : {work, copy, moved})
			fs::remove_all(where);
		fs::create_directories(work);
		for (const std::string &name : names)
			Write(In(name), "old " + name + "\n");
		fs::create_hard_link(In("site.gvb"), In("second.gvb"));
	};
	static size_t total;
	total = 0;
	lay_out();
	ASSERT_EQ(save([](const char *, const std::string &) { ++total; }), "saved");
	gv_save_step = nullptr;
	ASSERT_GT(total, 8u);
	size_t finished = 0, undone = 0;
	for (size_t stop = 0; stop < total; ++stop)
	{
		const std::string label = "killed at step " + std::to_string(stop);
		lay_out();
		ASSERT_TRUE(Killed_At(0, stop, save)) << label;
		const std::map<std::string, std::string> left = texts(work);
		fs::copy(work, copy, fs::copy_options::recursive);
		JOURNAL_OUTCOME done = Gv_Finish_Interrupted_Save((copy / "site.gvf").string());
		EXPECT_EQ(texts(work), left) << label << ": the copy's open changed the folder it came from";
		const bool is_new = holds(copy, "new");
		EXPECT_TRUE(is_new || holds(copy, "old")) << label << ": the copy holds a mix";
		EXPECT_FALSE(fs::exists(copy / "site.saving")) << label;
		// Moved, the folder finishes or undoes its save as the copy did.
		fs::rename(work, moved);
		JOURNAL_OUTCOME moved_done = Gv_Finish_Interrupted_Save((moved / "site.gvf").string());
		EXPECT_EQ(moved_done.state, done.state) << label;
		EXPECT_EQ(holds(moved, "new"), is_new) << label;
		EXPECT_EQ(holds(moved, "old"), !is_new) << label;
		EXPECT_EQ(Read((moved / "second.gvb").string()), Read((moved / "site.gvb").string())) << label;
		for (const fs::path &where : {copy, moved})
			for (const auto &[name, text] : texts(where))
				EXPECT_EQ(name.find(".new~"), std::string::npos) << label << ": " << name << " is left";
		finished += done.state == JOURNAL_OUTCOME::FINISHED;
		undone += done.state == JOURNAL_OUTCOME::UNDONE;
	}
	// The kills fell before the journal was whole and after it.
	EXPECT_GT(finished, 0u);
	EXPECT_GT(undone, 0u);
}

TEST_F(FileSet, AJournalCutShortIsUndoneAndOneNamingOtherFilesIsRefused)
{
	fs::create_directories(folder / "work");
	Write(In("site.gvg"), "old grid\n");
	Write(In("site.gvg.new~abc123"), "new grid\n");
	Write(In("site.gvp"), "old properties\n");
	Write(In("site.gvp.new~def456"), "new properties\n");
	const std::string whole = Journal_Text({{JOURNAL_ENTRY::RENAME, "site.gvg.new~abc123", "site.gvg"},
		{JOURNAL_ENTRY::RENAME, "site.gvp.new~def456", "site.gvp"}});
	std::vector<JOURNAL_ENTRY> read;
	ASSERT_EQ(Read_Journal_Text(whole, read), 1);
	ASSERT_EQ(read.size(), 2u);
	EXPECT_EQ(read[1].file, "site.gvp");

	// Cut short anywhere: not whole.
	for (size_t length = 0; length < whole.size(); ++length)
		EXPECT_EQ(Read_Journal_Text(whole.substr(0, length), read), 0) << length;
	Write(Journal(), whole.substr(0, whole.size() - 3));
	JOURNAL_OUTCOME undone = Gv_Finish_Interrupted_Save(In("site.gvf"));
	EXPECT_EQ(undone.state, JOURNAL_OUTCOME::UNDONE);
	EXPECT_EQ(Read(In("site.gvg")), "old grid\n");
	EXPECT_EQ(Read(In("site.gvp")), "old properties\n");
	EXPECT_TRUE(Named(folder / "work", ".new~").empty());
	EXPECT_FALSE(fs::exists(Journal()));

	// A journal naming a file that is no new file of its target touches nothing: it is put
	// aside, and a save of the project goes on without it.
	Write(In("other.txt"), "the user's\n");
	const std::string other = Journal_Text({{JOURNAL_ENTRY::RENAME, "other.txt", "site.gvg"}});
	Write(Journal(), other);
	JOURNAL_OUTCOME refused = Gv_Finish_Interrupted_Save(In("site.gvf"));
	EXPECT_EQ(refused.state, JOURNAL_OUTCOME::REFUSED);
	EXPECT_EQ(refused.why, "it names \"other.txt\" as the new text of \"site.gvg\", and that is no name this program gives one");
	EXPECT_EQ(refused.kept, Journal() + ".kept");
	EXPECT_EQ(Read(In("site.gvg")), "old grid\n");
	EXPECT_EQ(Read(In("other.txt")), "the user's\n");
	EXPECT_FALSE(fs::exists(Journal()));
	EXPECT_EQ(Read(Journal() + ".kept"), other);
	EXPECT_EQ(Save_Set({{In("site.gvg"), "newer\n"}}, Journal()), "");
	EXPECT_EQ(Read(In("site.gvg")), "newer\n");
	// One that appears while the project is open is put aside as the next save begins, and
	// that save says so instead of saving.
	Write(Journal(), other);
	const std::string said = Save_Set({{In("site.gvg"), "newest\n"}}, Journal());
	EXPECT_EQ(said, Journal() + ": it is no journal of this project's saves: " + refused.why +
			"; nothing was changed, and it is kept as " + Journal() + ".kept-2. Saving again saves the project.");
	EXPECT_EQ(Read(In("site.gvg")), "newer\n");
	EXPECT_EQ(Save_Set({{In("site.gvg"), "newest\n"}}, Journal()), "");
}

// A set that replaces another project's files: those it has none of go only after its own
// are in place, and a journal that names a file to go of no project it saves is refused.
TEST_F(FileSet, TheFilesASetReplacesGoOnlyAfterItsOwnAreInPlace)
{
	fs::create_directories(folder / "work");
	Write(In("site.gvg"), "old grid\n");
	Write(In("site.DDN"), "old drawdowns\n");
	Write(In("site.HDS"), "old heads\n");
	Write(In("site.x.gvg"), "another project's grid\n");
	{
		// Failed: nothing goes.
		FILE_SET set(Journal());
		set.Remove(In("site.DDN"));
		set.Failed(In("site.gvg"), "File too large");
		EXPECT_EQ(set.Commit(), 0);
	}
	EXPECT_EQ(Read(In("site.DDN")), "old drawdowns\n");
	// Photographed at every step: the old files are there until every new one is.
	std::vector<std::pair<std::string, bool>> steps;
	static std::vector<std::pair<std::string, bool>> *seen;
	static std::string grid, drawdowns;
	seen = &steps;
	grid = In("site.gvg");
	drawdowns = In("site.DDN");
	gv_save_step = [](const char *step, const std::string &) {
		std::ifstream in(grid);
		seen->emplace_back(step, fs::exists(drawdowns) && std::string(std::istreambuf_iterator<char>(in), {}) == "old grid\n");
	};
	{
		FILE_SET set(Journal());
		SAFE_FILE out(In("site.gvg"));
		std::fputs("new grid\n", out.File());
		ASSERT_EQ(out.Commit(), 1);
		for (const char *name : {"site.DDN", "site.HDS", "site.gvg"})
			set.Remove(In(name));
		EXPECT_EQ(set.Commit(), 1) << set.Failure();
	}
	gv_save_step = nullptr;
	EXPECT_EQ(Read(In("site.gvg")), "new grid\n");
	EXPECT_FALSE(fs::exists(In("site.DDN")));
	EXPECT_FALSE(fs::exists(In("site.HDS")));
	EXPECT_FALSE(fs::exists(Journal()));
	bool renamed = false;
	for (const auto &[step, old] : steps)
	{
		renamed = renamed || step == std::string("renamed");
		if (!renamed)
			EXPECT_TRUE(old) << step;
		if (step == std::string("removed"))
			EXPECT_TRUE(renamed);
	}

	// A whole journal cut short before its removals finishes them; one that names a file of
	// another project to go touches nothing.
	Write(In("site.DDN"), "old drawdowns\n");
	Write(In("site.gvp.new~abc123"), "new properties\n");
	Write(Journal(), Journal_Text({{JOURNAL_ENTRY::RENAME, "site.gvp.new~abc123", "site.gvp"},
						 {JOURNAL_ENTRY::REMOVE, "", "site.DDN"}}));
	EXPECT_EQ(Gv_Finish_Interrupted_Save(In("site.gvf")).state, JOURNAL_OUTCOME::FINISHED);
	EXPECT_EQ(Read(In("site.gvp")), "new properties\n");
	EXPECT_FALSE(fs::exists(In("site.DDN")));
	Write(In("site.gvp.new~def456"), "newer properties\n");
	Write(Journal(), Journal_Text({{JOURNAL_ENTRY::RENAME, "site.gvp.new~def456", "site.gvp"},
						 {JOURNAL_ENTRY::REMOVE, "", "site.x.gvg"}}));
	JOURNAL_OUTCOME refused = Gv_Finish_Interrupted_Save(In("site.gvf"));
	EXPECT_EQ(refused.state, JOURNAL_OUTCOME::REFUSED);
	EXPECT_EQ(refused.why, "it names \"site.x.gvg\", which is none of the project's own files");
	EXPECT_EQ(Read(In("site.x.gvg")), "another project's grid\n");
	EXPECT_EQ(Read(In("site.gvp")), "new properties\n");
}

TEST_F(FileSet, ANewFileAJournalNamesIsNeverSwept)
{
	fs::create_directories(folder / "work");
	Write(In("site.gvb"), "old\n");
	Write(In("site.gvb.new~kept01"), "the whole new text\n");
	Write(In("site.gvb.new~left01"), "a part");
	Write(In("other.saving"), Journal_Text({{JOURNAL_ENTRY::RENAME, "site.gvb.new~kept01", "site.gvb"}}));
	{
		SAFE_FILE out(In("site.gvb"));
		std::fputs("newer\n", out.File());
		EXPECT_EQ(out.Commit(), 1);
	}
	EXPECT_EQ(Named(folder / "work", ".new~"), std::vector<std::string>{"site.gvb.new~kept01"});
}

// A journal's name left as another name of a file elsewhere (a hard link) is never written
// through: that file keeps its text, and the save goes on with a journal of its own.
TEST_F(FileSet, AJournalNameThatIsAnotherFilesNameIsNotWrittenThrough)
{
	fs::create_directories(folder / "work");
	Write(In("site.gvb"), "old\n");
	Write((folder / "thesis.doc").string(), "the user's thesis\n");
	{
		// Made once the save has looked for a journal left before it, as its journal begins.
		FILE_SET set(Journal());
		fs::create_hard_link(folder / "thesis.doc", Journal());
		SAFE_FILE out(In("site.gvb"));
		std::fputs("new\n", out.File());
		EXPECT_EQ(out.Commit(), 1);
		EXPECT_TRUE(set.Commit()) << set.Failure();
	}
	EXPECT_EQ(Read(In("site.gvb")), "new\n");
	EXPECT_EQ(Read((folder / "thesis.doc").string()), "the user's thesis\n");
	EXPECT_EQ(fs::hard_link_count(folder / "thesis.doc"), 1u);
	EXPECT_FALSE(fs::exists(Journal()));
}

// The engines' files bear one name for every project of the folder: the open of one project
// sweeps a new text of such a file that no journal names, never one another project's whole
// journal puts in place at its own next open.
TEST_F(FileSet, AnOpenLeavesTheNewEngineFilesOfAnotherProjectsCutSave)
{
	fs::create_directories(folder / "work");
	Write(In("site.gvf"), "site\n");
	Write(In("Site.gvf"), "Site\n");
	Write(In("run.bat"), "old batch\n");
	Write(In("run.bat.new~kept01"), "Site's new batch\n");
	Write(In("run.bat.new~left01"), "a part");
	Write(In("Site.saving"), Journal_Text({{JOURNAL_ENTRY::RENAME, "run.bat.new~kept01", "run.bat"}}));
	JOURNAL_OUTCOME site = Gv_Finish_Interrupted_Save(In("site.gvf"));
	EXPECT_EQ(site.state, JOURNAL_OUTCOME::NONE);
	EXPECT_EQ(site.swept, std::vector<std::string>{In("run.bat.new~left01")});
	EXPECT_EQ(Gv_Finish_Interrupted_Save(In("Site.gvf")).state, JOURNAL_OUTCOME::FINISHED);
	EXPECT_EQ(Read(In("run.bat")), "Site's new batch\n");
}

// Two projects whose names differ in case alone, "site" and "Site", in one folder: a save of
// one killed at any step leaves its files as the kill left them through the next open of the
// other, whose sweep takes no new file of a name that is not its own; the killed project's
// own open then makes its old set or its new one whole.
TEST_F(FileSet, ASaveKilledAtAnyStepIsTheKilledProjectsAloneWhenTheOtherIsOpenedFirst)
{
	auto of = [](const std::map<std::string, std::string> &files, const std::string &base) {
		std::map<std::string, std::string> found;
		for (const auto &[name, text] : files)
			if (name.rfind(base + ".", 0) == 0)
				found[name] = text;
		return found;
	};
	for (const std::string saved : {"Site", "site"})
	{
		const std::string other = saved == "Site" ? "site" : "Site";
		auto save = [&](STEPS steps) { return Save_Kinds(steps, saved, "new ", "", false); };
		Lay_Out_Two_Projects();
		const size_t total = Steps_Of(save);
		ASSERT_GT(total, 8u);
		size_t finished = 0, undone = 0;
		for (size_t stop = 0; stop < total; ++stop)
		{
			const std::string label = saved + " killed at step " + std::to_string(stop);
			Lay_Out_Two_Projects();
			ASSERT_TRUE(Killed_At(0, stop, save)) << label;
			const std::map<std::string, std::string> left = Work_Texts();
			JOURNAL_OUTCOME first = Gv_Finish_Interrupted_Save(In(other + ".gvf"));
			EXPECT_EQ(first.state, JOURNAL_OUTCOME::NONE) << label;
			EXPECT_EQ(first.swept, std::vector<std::string>{}) << label;
			EXPECT_EQ(Work_Texts(), left) << label << ": the other's open changed a file";
			JOURNAL_OUTCOME own = Gv_Finish_Interrupted_Save(In(saved + ".gvf"));
			const std::map<std::string, std::string> now = Work_Texts();
			EXPECT_EQ(of(now, other), of(left, other)) << label;
			bool all_old = true, all_new = true;
			for (const std::string &kind : KINDS)
			{
				const std::string name = saved + "." + kind, text = now.count(name) ? now.at(name) : "";
				all_old = all_old && text == "old " + name + "\n";
				all_new = all_new && text == "new " + name + "\n";
			}
			EXPECT_TRUE(all_old || all_new) << label << ": a mix";
			EXPECT_EQ(now.size(), 2 * KINDS.size()) << label << ": files are left";
			finished += own.state == JOURNAL_OUTCOME::FINISHED;
			undone += own.state == JOURNAL_OUTCOME::UNDONE;
		}
		EXPECT_GT(finished, 0u) << saved;
		EXPECT_GT(undone, 0u) << saved;
	}
}

// A Save As (a save making the project "copy", under its lock, beside "site" and "Site")
// killed at any step: until the new project's file stands, the next open or Save As in the
// folder finishes it or undoes it and removes its new files, with one line in the log; while
// the copy that saves still runs, and once the project's file stands, it is left alone. The
// other projects' files, and the new files of Site's own save cut short, stay as they are.
TEST_F(FileSet, ASaveAsKilledBeforeItsProjectFileStandsIsFinishedOrRemovedByTheNextOpenThere)
{
	auto lay_out = [&] {
		Lay_Out_Two_Projects();
		Write(In("Site.gvg.new~abc123"), "Site's own save, cut short");
	};
	auto save = [&](STEPS steps) { return Save_Kinds(steps, "copy", "", std::string(3000, 'c'), true); };
	lay_out();
	const size_t total = Steps_Of(save);
	ASSERT_GT(total, 8u);
	const std::string log = (folder / "gvdr.log").string();
	size_t abandoned = 0, finished = 0, undone = 0;
	for (size_t stop = 0; stop < total; ++stop)
	{
		const std::string label = "killed at step " + std::to_string(stop);
		lay_out();
		// While the copy that saves runs, nothing of its save is touched.
		std::map<std::string, std::string> running, running_after;
		ASSERT_TRUE(Killed_At(0, stop, save, [&] {
			running = Work_Texts();
			Gv_Finish_Abandoned_Saves(In("site.gvf"));
			running_after = Work_Texts();
		})) << label;
		EXPECT_EQ(running_after, running) << label;
		const std::map<std::string, std::string> left = Work_Texts();
		fs::remove(log);
		Trace_Log_Switch(1, log.c_str());
		Gv_Finish_Abandoned_Saves(In("site.gvf"));
		Trace_Log_Switch(0);
		const std::map<std::string, std::string> now = Work_Texts();
		std::map<std::string, std::string> others = now, others_left = left;
		for (auto *files : {&others, &others_left})
			for (auto it = files->begin(); it != files->end();)
				it = it->first.rfind("copy.", 0) == 0 ? files->erase(it) : std::next(it);
		EXPECT_EQ(others, others_left) << label << ": another project's file changed";
		EXPECT_TRUE(now.count("Site.gvg.new~abc123")) << label;
		if (left.count("copy.gvf"))
		{
			EXPECT_EQ(now, left) << label << ": a project of its own now";
			EXPECT_FALSE(fs::exists(log)) << label;
			continue;
		}
		size_t copies = 0;
		for (const auto &[name, text] : now)
			if (name.rfind("copy.", 0) == 0)
			{
				++copies;
				EXPECT_EQ(text.rfind(name + "\n", 0), 0u) << label << ": " << name;
			}
		// The new project whole, or nothing of it; a lock nobody holds any more goes too.
		EXPECT_TRUE(copies == 0 || copies == KINDS.size()) << label << ": " << copies << " files of copy";
		bool any = false;
		for (const auto &[name, text] : left)
			any = any || (name.rfind("copy.", 0) == 0 && name != "copy.lock");
		abandoned += any;
		finished += copies != 0;
		undone += any && copies == 0;
		// One line in the log says what was done.
		const std::string said = Read(log);
		if (any)
		{
			EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << label << ": " << said;
			EXPECT_NE(said.find(In("copy.gvf") + ", whose save was cut short before its project file was in place: "),
				std::string::npos)
				<< label << ": " << said;
		}
	}
	EXPECT_GT(abandoned, 0u);
	EXPECT_GT(finished, 0u);
	EXPECT_GT(undone, 0u);
}

} // namespace
