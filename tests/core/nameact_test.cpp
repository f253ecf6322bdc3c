// Acts on files by their names, checked at the moment they act: a save's rename of its new
// text, the sweep of texts a killed program left, and the release of a project's lock. Each
// race is made certain by standing in for the rename at the very moment it acts, when another
// program swaps the name for another file: a file of one name, or another name of a file
// outside the project's folder. Nothing outside the project's files is written or removed,
// and the swapped-in file is never taken for the project's.
#include "core/journal.h"
#include "core/nameact.h"
#include "core/projlock.h"
#include "core/safefile.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// How another program swaps a name: "" not at all, "other" for a file of one name, "hard"
// for another name of the thesis outside the project's folder.
struct SWAP
{
	static std::string kind;
	static fs::path thesis;
	static std::string from; // the name taken away (with the folder it was found in)
	static int swaps;
	// Swaps `name` of the folder open as `at` as the kind says.
	static void Now(int at, const char *name)
	{
		++swaps;
		char path[64];
		std::snprintf(path, sizeof path, "/proc/self/fd/%d", at);
		from = (fs::read_symlink(path) / name).string();
		unlinkat(at, name, 0);
		if (kind == "hard")
			fs::create_hard_link(thesis, from);
		else
			std::ofstream(from) << "someone's file\n";
	}
};
std::string SWAP::kind, SWAP::from;
fs::path SWAP::thesis;
int SWAP::swaps = 0;

// Whether `name` is "<stem>" with a tail of new-text letters ("site.gvg.new~abc123").
bool Of_Kind(const std::string &name, const std::string &stem)
{
	return name.size() == stem.size() + 6 && name.compare(0, stem.size(), stem) == 0;
}

class NamesActedOn : public ProjectFolderTest
{
protected:
	void SetUp() override
	{
		ProjectFolderTest::SetUp();
		Write((canary / "thesis.doc").string(), "the user's thesis\n");
		for (const char *name : {"site.gvf", "site.gvg", "site.gvp"})
			Write(In(name), std::string("old ") + name + "\n");
		SWAP::thesis = canary / "thesis.doc";
		SWAP::swaps = 0;
		SWAP::from.clear();
	}
	void TearDown() override
	{
		gv_rename_at = ::renameat2;
		gv_link_at = ::linkat;
		ProjectFolderTest::TearDown();
	}
	// The names in the project's folder.
	std::set<std::string> Names() const
	{
		std::set<std::string> names;
		for (const fs::directory_entry &entry : fs::directory_iterator(work))
			names.insert(entry.path().filename().string());
		return names;
	}
	// The thesis as the other program left it: its text, and its names (its own and the one
	// swapped in under the project's folder, when a hard link was).
	void Expect_Thesis_Whole(size_t names)
	{
		EXPECT_EQ(Read((canary / "thesis.doc").string()), "the user's thesis\n");
		EXPECT_EQ(fs::hard_link_count(canary / "thesis.doc"), names);
	}
};

// A save's rename of its new text over the project's file: a text swapped for another file as
// it is renamed is taken back out of the file's place and the old file stays, on a file
// system with hard links and on one without (where the old file is moved aside instead), for
// a file saved alone and for one of a set, whose journal is then put aside so that no later
// open puts the other file in place. Nothing swapped, the text takes the place and nothing of
// the act is left beside it.
TEST_F(NamesActedOn, ANewTextSwappedAsItIsRenamedGoesBackAndTheOldFileStays)
{
	const struct ROW
	{
		const char *what;
		const char *swap;
		bool no_links; // the file system makes no second names
		bool in_set;
	} ROWS[] = {
		{"nothing swapped", "", false, false},
		{"nothing swapped, no hard links", "", true, false},
		{"nothing swapped, in a set", "", false, true},
		{"swapped for another file", "other", false, false},
		{"swapped for another name of a file elsewhere", "hard", false, false},
		{"swapped for another file, no hard links", "other", true, false},
		{"swapped for another name of a file elsewhere, no hard links", "hard", true, false},
		{"swapped for another file, in a set", "other", false, true},
		{"swapped for another name of a file elsewhere, in a set", "hard", false, true},
	};
	static const ROW *row;
	for (const ROW &r : ROWS)
	{
		SCOPED_TRACE(r.what);
		TearDown();
		SetUp();
		row = &r;
		SWAP::kind = r.swap;
		gv_link_at = [](int from_at, const char *from, int to_at, const char *to, int flags) {
			if (row->no_links)
			{
				errno = EPERM;
				return -1;
			}
			return ::linkat(from_at, from, to_at, to, flags);
		};
		// The grid's new text, as it is renamed into the grid's place.
		gv_rename_at = [](int from_at, const char *from, int to_at, const char *to, unsigned flags) {
			if (*row->swap && !SWAP::swaps && std::string(to) == "site.gvg" && Of_Kind(from, "site.gvg.new~"))
				SWAP::Now(from_at, from);
			return ::renameat2(from_at, from, to_at, to, flags);
		};
		int committed = 0;
		std::string refusal;
		FILE_SET_OUTCOME outcome;
		{
			std::unique_ptr<FILE_SET> set(r.in_set ? new FILE_SET(In("site.saving")) : nullptr);
			for (const char *name : {"site.gvg", "site.gvp"})
			{
				if (!r.in_set && std::string(name) != "site.gvg")
					continue;
				SAFE_FILE out(In(name));
				ASSERT_NE(out.File(), nullptr);
				std::fprintf(out.File(), "new %s\n", name);
				committed = out.Commit();
				refusal = out.Refusal();
			}
			if (set)
			{
				committed = set->Commit();
				refusal = set->Failure();
				outcome = set->Outcome();
			}
		}
		gv_rename_at = ::renameat2;
		gv_link_at = ::linkat;
		if (!*r.swap)
		{
			EXPECT_EQ(committed, 1) << refusal;
			EXPECT_EQ(Read(In("site.gvg")), "new site.gvg\n");
			EXPECT_EQ(Names(), (std::set<std::string>{"site.gvf", "site.gvg", "site.gvp"}));
			Expect_Thesis_Whole(1);
			continue;
		}
		ASSERT_EQ(SWAP::swaps, 1);
		const std::string text = fs::path(SWAP::from).filename().string();
		EXPECT_EQ(committed, 0);
		const std::string said =
			"its new text \"" + text + "\" became another file as it was put in place; both are kept as they were.";
		// The project's grid is its old file, of one name; the other file stands where it was put.
		EXPECT_EQ(Read(In("site.gvg")), "old site.gvg\n");
		EXPECT_EQ(fs::hard_link_count(In("site.gvg")), 1u);
		EXPECT_EQ(Read(In(text)), std::string(r.swap) == "hard" ? "the user's thesis\n" : "someone's file\n");
		Expect_Thesis_Whole(std::string(r.swap) == "hard" ? 2 : 1);
		std::set<std::string> left = {"site.gvf", "site.gvg", "site.gvp", text};
		if (!r.in_set)
		{
			EXPECT_EQ(refusal, said);
			EXPECT_EQ(Names(), left);
			continue;
		}
		// The set's other file is new; its journal is put aside, and says so.
		EXPECT_EQ(refusal, In("site.gvg") + ": " + said + " The files already new: " + In("site.gvp") +
				". The save's journal is kept as " + In("site.saving.kept") +
				": the next open opens the files as they are.");
		EXPECT_EQ(outcome.changed, std::vector<std::string>{In("site.gvp")});
		EXPECT_EQ(outcome.journal, "");
		EXPECT_EQ(Read(In("site.gvp")), "new site.gvp\n");
		left.insert("site.saving.kept");
		EXPECT_EQ(Names(), left);
		// The next open leaves the other file where it stands, never in the grid's place.
		const JOURNAL_OUTCOME next = Gv_Finish_Interrupted_Save(In("site.gvf"));
		EXPECT_EQ(next.state, JOURNAL_OUTCOME::NONE) << next.why;
		EXPECT_EQ(Read(In("site.gvg")), "old site.gvg\n");
		EXPECT_EQ(Names(), left);
		Expect_Thesis_Whole(std::string(r.swap) == "hard" ? 2 : 1);
	}
}

// The sweep of new texts a killed program left, by the open and by a save of the file: a text
// swapped for another file between the sweep's look and its removal stays, whatever it is;
// nothing swapped, the left text goes and the open names it.
TEST_F(NamesActedOn, ASweepRemovesALeftTextOnlyWhileItIsTheFileItLocked)
{
	const struct ROW
	{
		const char *what;
		const char *swap;
		bool by_open; // else by a save of the file
	} ROWS[] = {
		{"nothing swapped, by the open", "", true},
		{"nothing swapped, by a save", "", false},
		{"swapped for another file, by the open", "other", true},
		{"swapped for another name of a file elsewhere, by the open", "hard", true},
		{"swapped for another file, by a save", "other", false},
		{"swapped for another name of a file elsewhere, by a save", "hard", false},
	};
	for (const ROW &r : ROWS)
	{
		SCOPED_TRACE(r.what);
		TearDown();
		SetUp();
		const std::string left = "site.gvg.new~abcdef";
		Write(In(left), "a text a killed save left\n");
		SWAP::kind = r.swap;
		// The left text, as the sweep moves it to a name of its own to remove it.
		gv_rename_at = [](int from_at, const char *from, int to_at, const char *to, unsigned flags) {
			if (!SWAP::kind.empty() && !SWAP::swaps && std::string(from) == "site.gvg.new~abcdef" &&
				Of_Kind(to, "site.gvg.new~"))
				SWAP::Now(from_at, from);
			return ::renameat2(from_at, from, to_at, to, flags);
		};
		std::vector<std::string> swept;
		if (r.by_open)
			swept = Gv_Finish_Interrupted_Save(In("site.gvf")).swept;
		else
		{
			SAFE_FILE out(In("site.gvg"));
			ASSERT_NE(out.File(), nullptr);
			std::fputs("new site.gvg\n", out.File());
			EXPECT_EQ(out.Commit(), 1) << out.Refusal();
		}
		gv_rename_at = ::renameat2;
		if (!*r.swap)
		{
			if (r.by_open)
			{
				EXPECT_EQ(swept, std::vector<std::string>{In(left)});
			}
			EXPECT_EQ(Names(), (std::set<std::string>{"site.gvf", "site.gvg", "site.gvp"}));
			Expect_Thesis_Whole(1);
			continue;
		}
		EXPECT_EQ(SWAP::swaps, 1);
		EXPECT_EQ(swept, std::vector<std::string>{});
		EXPECT_EQ(Read(In(left)), std::string(r.swap) == "hard" ? "the user's thesis\n" : "someone's file\n");
		EXPECT_EQ(Names(), (std::set<std::string>{"site.gvf", "site.gvg", "site.gvp", left}));
		Expect_Thesis_Whole(std::string(r.swap) == "hard" ? 2 : 1);
	}
}

// A lock file is released by its holder, and by a program that ends at once (a signal, its
// display gone): the lock file goes only while it is the one held; another copy's put in its
// place as it is removed stays.
TEST_F(NamesActedOn, ALockFileGoesOnlyWhileItIsTheOneHeld)
{
	for (const bool at_once : {false, true})
		for (const char *swap : {"", "other"})
		{
			SCOPED_TRACE(std::string(at_once ? "ended at once" : "released") + (*swap ? ", swapped" : ""));
			TearDown();
			SetUp();
			SWAP::kind = swap;
			const std::string lock_file = PROJECT_LOCK::Lock_Path(In("site.gvf"));
			{
				PROJECT_LOCK lock;
				ASSERT_EQ(lock.Take(In("site.gvf")), PROJECT_LOCK::TAKEN);
				ASSERT_TRUE(fs::exists(lock_file));
				// The lock file, as it is moved to a name of its own to be removed.
				gv_rename_at = [](int from_at, const char *from, int to_at, const char *to, unsigned flags) {
					if (!SWAP::kind.empty() && !SWAP::swaps && std::string(from) == "site.lock" &&
						Of_Kind(to, ".site.lock~"))
						SWAP::Now(from_at, from);
					return ::renameat2(from_at, from, to_at, to, flags);
				};
				if (at_once)
					PROJECT_LOCK::Release_All_Now();
				else
					lock.Release();
				EXPECT_EQ(fs::exists(lock_file), *swap != '\0');
				gv_rename_at = ::renameat2;
			}
			if (*swap)
			{
				EXPECT_EQ(Read(lock_file), "someone's file\n");
			}
			EXPECT_EQ(Names(), *swap ? (std::set<std::string>{"site.gvf", "site.gvg", "site.gvp", "site.lock"})
									 : (std::set<std::string>{"site.gvf", "site.gvg", "site.gvp"}));
		}
}

} // namespace
