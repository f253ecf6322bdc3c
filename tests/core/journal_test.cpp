// A save's journal is a file of a project folder that may come from anywhere: it acts on its
// own project's files alone, and one that names anything else, or is no whole journal, is
// put aside with nothing changed.
#include "core/journal.h"
#include "core/safefile.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// What a folder holds: each name, with its bytes, or where it links to.
std::map<std::string, std::string> Photograph(const fs::path &where)
{
	std::map<std::string, std::string> seen;
	for (const fs::directory_entry &entry : fs::recursive_directory_iterator(where))
	{
		const std::string name = fs::relative(entry.path(), where).string();
		if (entry.is_symlink())
			seen[name] = "-> " + fs::read_symlink(entry.path()).string();
		else if (entry.is_regular_file())
		{
			std::ifstream in(entry.path(), std::ios::binary);
			seen[name] = std::string(std::istreambuf_iterator<char>(in), {});
		}
		else
			seen[name] = "(folder)";
	}
	return seen;
}

class Journal : public ProjectFolderTest
{
protected:
	void SetUp() override
	{
		ProjectFolderTest::SetUp();
		fs::create_directories(folder / "temp");
		setenv("GVTEMP", (folder / "temp/").c_str(), 1);
		// Another project's folder beside this one, which no journal of this one may touch.
		Write((canary / "thesis.gvf").string(), "another project\n");
		Write((canary / "thesis.gvf.new~abcdef").string(), "its new text\n");
		Write((canary / "thesis.doc").string(), "the user's thesis\n");
		// This project, with a new text a journal may name, and one of its files a link.
		for (const char *name : {"site.gvf", "site.gvg", "site.gvp", "other.gvg"})
			Write(In(name), std::string("old ") + name + "\n");
		Write(In("site.gvg.new~abcdef"), "new grid\n");
		Write(In("other.gvg.new~abcdef"), "another project's new grid\n");
		fs::create_directory_symlink(canary, work / "linked");
		fs::create_symlink(canary / "thesis.doc", work / "site.gvb");
	}
	void TearDown() override
	{
		gv_save_step = nullptr;
		gv_sync = ::fsync;
		gv_rename_at = ::renameat2;
		ProjectFolderTest::TearDown();
	}
	std::string Place() const { return In("site.saving"); }
};

// One hostile journal: how it is laid down, and what the program says it found.
struct HOSTILE
{
	const char *name;
	std::function<void()> lay;
	std::string found;
};

TEST_F(Journal, AJournalNamingAnythingButItsProjectsOwnFilesTouchesNothingAndIsPutAside)
{
	const std::string outside = canary.string();
	auto text = [](const std::vector<JOURNAL_ENTRY> &entries) { return Journal_Text(entries); };
	auto own = std::vector<JOURNAL_ENTRY>{{JOURNAL_ENTRY::RENAME, "site.gvg.new~abcdef", "site.gvg"}};
	std::string whole = text(own);
	std::string wrong_check = whole;
	wrong_check[wrong_check.size() - 2] = wrong_check[wrong_check.size() - 2] == '0' ? '1' : '0';
	const std::vector<HOSTILE> CASES = {
		{"absolute names",
			[&] {
				Write(Place(), text({{JOURNAL_ENTRY::RENAME, outside + "/thesis.gvf.new~abcdef", outside + "/thesis.gvf"},
									   {JOURNAL_ENTRY::REMOVE, "", outside + "/thesis.doc"}}));
			},
			"it names \"" + outside + "/thesis.gvf\", which is outside the project's folder"},
		{"names up a folder",
			[&] {
				Write(Place(), text({{JOURNAL_ENTRY::RENAME, "../canary/thesis.gvf.new~abcdef", "../canary/thesis.gvf"},
									   {JOURNAL_ENTRY::REMOVE, "", "../canary/thesis.doc"}}));
			},
			"it names \"../canary/thesis.gvf\", which is outside the project's folder"},
		{"names through a linked folder",
			[&] {
				Write(Place(), text({{JOURNAL_ENTRY::REMOVE, "", "linked/thesis.doc"}}));
			},
			"it names \"linked/thesis.doc\", which is outside the project's folder"},
		{"names another project's file",
			[&] {
				Write(Place(), text({{JOURNAL_ENTRY::RENAME, "other.gvg.new~abcdef", "other.gvg"}}));
			},
			"it names \"other.gvg\", which is none of the project's own files"},
		{"names a file of no project",
			[&] { Write(Place(), text({own[0], {JOURNAL_ENTRY::REMOVE, "", "thesis.doc"}})); },
			"it names \"thesis.doc\", which is none of the project's own files"},
		{"removes the project file",
			[&] { Write(Place(), text({own[0], {JOURNAL_ENTRY::REMOVE, "", "site.gvf"}})); },
			"it names the project file \"site.gvf\" to go"},
		{"renames a file of its own over the new text",
			[&] { Write(Place(), text({{JOURNAL_ENTRY::RENAME, "site.gvp", "site.gvg"}})); },
			"it names \"site.gvp\" as the new text of \"site.gvg\", and that is no name this program gives one"},
		{"copies through a link",
			[&] {
				Write(In("site.gvb.new~abcdef"), "written through the link\n");
				Write(Place(), text({{JOURNAL_ENTRY::COPY, "site.gvb.new~abcdef", "site.gvb"}}));
			},
			"\"site.gvb\" is a symbolic link"},
		{"copies into another name of a file elsewhere",
			[&] {
				fs::create_hard_link(canary / "thesis.doc", work / "site.gvw");
				Write(In("site.gvw.new~abcdef"), "written into the thesis\n");
				Write(Place(), text({{JOURNAL_ENTRY::COPY, "site.gvw.new~abcdef", "site.gvw"}}));
			},
			"\"site.gvw\" has other names outside the project's folder (hard links)"},
		{"renames a link into the project",
			[&] {
				fs::create_symlink(canary / "thesis.doc", work / "site.gvp.new~abcdef");
				Write(Place(), text({{JOURNAL_ENTRY::RENAME, "site.gvp.new~abcdef", "site.gvp"}}));
			},
			"\"site.gvp.new~abcdef\" is a symbolic link"},
		{"renames another name of a file elsewhere into the project",
			[&] {
				fs::create_hard_link(canary / "thesis.doc", work / "site.gvp.new~hard01");
				Write(Place(), text({{JOURNAL_ENTRY::RENAME, "site.gvp.new~hard01", "site.gvp"}}));
			},
			"\"site.gvp.new~hard01\" has other names (hard links)"},
		{"names a file beside as one a plain file links to",
			[&] {
				Write(In("notes.txt"), "the user's notes\n");
				Write(In("notes.txt.new~abcdef"), "written over the notes\n");
				Write(Place(), text({{JOURNAL_ENTRY::RENAME, "notes.txt.new~abcdef", "site.gvp"}}));
			},
			"\"site.gvp\" is no symbolic link to \"notes.txt\" beside it"},
		{"names a file beside of the name a link's file elsewhere has",
			[&] {
				Write(In("thesis.doc"), "a file of the same name\n");
				Write(In("thesis.doc.new~abcdef"), "written over it\n");
				Write(Place(), text({{JOURNAL_ENTRY::COPY, "thesis.doc.new~abcdef", "site.gvb"}}));
			},
			"\"site.gvb\" is no symbolic link to \"thesis.doc\" beside it"},
		{"names the project's lock as a link's file",
			[&] {
				Write(In("site.lock"), "the lock\n");
				fs::create_symlink("site.lock", work / "site.gvw");
				Write(In("site.lock.new~abcdef"), "written over the lock\n");
				Write(Place(), text({{JOURNAL_ENTRY::RENAME, "site.lock.new~abcdef", "site.gvw"}}));
			},
			"it names \"site.lock.new~abcdef\" as the new text of \"site.gvw\", and that is no name this program "
			"gives one"},
		{"a folder where a file goes",
			[&] {
				fs::create_directory(work / "site.gvw");
				Write(Place(), text({own[0], {JOURNAL_ENTRY::REMOVE, "", "site.gvw"}}));
			},
			"\"site.gvw\" is not a file"},
		{"cut short naming another folder",
			[&] {
				std::string cut = text({{JOURNAL_ENTRY::REMOVE, "", outside + "/thesis.doc"}});
				Write(Place(), cut.substr(0, cut.rfind("end")));
			},
			"it names \"" + outside + "/thesis.doc\", which is outside the project's folder"},
		{"damaged within", [&] { Write(Place(), Journal_Heading() + "X 3:abc\n" + whole.substr(24)); },
			"it is not a whole journal: line 2 is no journal line"},
		{"a wrong check", [&] { Write(Place(), wrong_check); },
			"it is not a whole journal: its end line (line 3) does not count or check the lines before it"},
		{"more after its end", [&] { Write(Place(), whole + "D 10:thesis.doc\n"); },
			"it is not a whole journal: there is more after its end line"},
		{"larger than any journal",
			[&] {
				Write(Place(), whole + std::string((size_t(16) << 20) - whole.size() + 1, '\n'));
			},
			"it is larger than any save's journal (16777217 bytes)"},
		{"a link to another file",
			[&] { fs::create_symlink(canary / "thesis.doc", Place()); }, "it is a symbolic link"},
		{"a pipe", [&] { ASSERT_EQ(mkfifo(Place().c_str(), 0600), 0); }, "it is not a file"},
		{"a folder", [&] { fs::create_directory(Place()); }, "it is not a file"},
	};
	for (const HOSTILE &test : CASES)
	{
		SCOPED_TRACE(test.name);
		TearDown();
		SetUp();
		test.lay();
		const std::map<std::string, std::string> before = Photograph(canary), project = Photograph(work);
		JOURNAL_OUTCOME done = Gv_Finish_Interrupted_Save(In("site.gvf"));
		EXPECT_EQ(done.state, JOURNAL_OUTCOME::REFUSED);
		EXPECT_EQ(done.why, test.found);
		EXPECT_EQ(done.journal, Place());
		EXPECT_EQ(done.kept, Place() + ".kept");
		EXPECT_EQ(Photograph(canary), before);
		// Nothing of the project changed; the journal is kept as it was under its new name.
		std::map<std::string, std::string> expected;
		for (const auto &[name, bytes] : project)
			expected[name.rfind("site.saving", 0) == 0 ? "site.saving.kept" + name.substr(11) : name] = bytes;
		EXPECT_EQ(Photograph(work), expected);
		EXPECT_FALSE(fs::exists(fs::symlink_status(Place())));
		EXPECT_TRUE(fs::exists(fs::symlink_status(Place() + ".kept")));
	}
}

TEST_F(Journal, AJournalPutAsideKeepsAnyNameAlreadyTakenAndAJournalInTheTemporaryFolderIsHeldToo)
{
	const std::string hostile = Journal_Text({{JOURNAL_ENTRY::REMOVE, "", "../canary/thesis.doc"}});
	Write(Place() + ".kept", "kept before\n");
	Write(Place(), hostile);
	JOURNAL_OUTCOME done = Gv_Finish_Interrupted_Save(In("site.gvf"));
	EXPECT_EQ(done.kept, Place() + ".kept-2");
	EXPECT_EQ(Read(Place() + ".kept"), "kept before\n");
	EXPECT_EQ(Read(Place() + ".kept-2"), hostile);

	// The journal a save keeps in the temporary folder acts on the project's folder alone.
	const std::string spare = Gv_Spare_Save_Journal(In("site.gvf"));
	ASSERT_EQ(spare.find((folder / "temp").string()), 0u);
	Write(spare, hostile);
	done = Gv_Finish_Interrupted_Save(In("site.gvf"));
	EXPECT_EQ(done.state, JOURNAL_OUTCOME::REFUSED);
	EXPECT_EQ(done.journal, spare);
	EXPECT_EQ(done.kept, spare + ".kept");
	EXPECT_EQ(Read(canary / "thesis.doc"), "the user's thesis\n");
	// Its files are the project's, whatever folder it is kept in: a text of its own folder is
	// copied into the project's file.
	Write((folder / "temp" / "site.gvg.new~abc123").string(), "the whole grid\n");
	Write(spare, Journal_Text({{JOURNAL_ENTRY::COPY, "site.gvg.new~abc123", "site.gvg"}}));
	done = Gv_Finish_Interrupted_Save(In("site.gvf"));
	EXPECT_EQ(done.state, JOURNAL_OUTCOME::FINISHED) << done.why;
	EXPECT_EQ(Read(In("site.gvg")), "the whole grid\n");
	EXPECT_FALSE(fs::exists(spare));
}

TEST_F(Journal, ANewFileOfTheProjectsOwnThatNoWholeJournalNamesIsRemovedOnTheNextOpen)
{
	const std::vector<std::string> LEFT = {"site.gvp.new~left01", "site.GVR.new~left02", "modflow.in.new~left03"},
								   OTHERS = {"other.gvg.new~left04", "notes.txt.new~left05", ".new~left06"};
	for (const std::string &name : LEFT)
		Write(In(name), "a part");
	for (const std::string &name : OTHERS)
		Write(In(name), "not this project's");
	// An open that puts a journal aside touches nothing at all.
	Write(Place(), Journal_Text({{JOURNAL_ENTRY::REMOVE, "", "../canary/thesis.doc"}}));
	EXPECT_EQ(Gv_Finish_Interrupted_Save(In("site.gvf")).state, JOURNAL_OUTCOME::REFUSED);
	for (const std::string &name : LEFT)
		EXPECT_TRUE(fs::exists(In(name))) << name;
	// The next finds no journal, and removes the project's own new files a save left.
	EXPECT_EQ(Gv_Finish_Interrupted_Save(In("site.gvf")).state, JOURNAL_OUTCOME::NONE);
	for (const std::string &name : LEFT)
		EXPECT_FALSE(fs::exists(In(name))) << name;
	for (const std::string &name : OTHERS)
		EXPECT_TRUE(fs::exists(In(name))) << name;
	EXPECT_FALSE(fs::exists(In("site.gvg.new~abcdef")));
}

// A save writes a file of the project's that is a symbolic link only where its journal can
// name it, beside the link: a kill leaves it old or new with the others. One that links into
// a folder below is not written, and the save names it.
TEST_F(Journal, AProjectFileThatIsALinkIsSavedOnlyWhereItsJournalNamesIt)
{
	fs::create_directories(work / "sub");
	struct LINK_CASE
	{
		const char *what;
		std::string link_to;
		std::string lies; // the file the link names
		bool saved;
	};
	const LINK_CASE CASES[] = {
		{"a file beside it", "shared.gvp", "shared.gvp", true},
		{"a file beside it by its full path", In("shared.gvp"), "shared.gvp", true},
		{"a file in a folder below", "sub/shared.gvp", "sub/shared.gvp", false},
		{"a file in a folder below by its full path", In("sub/shared.gvp"), "sub/shared.gvp", false},
	};
	static std::string journal, journalled;
	journal = Place();
	for (const LINK_CASE &c : CASES)
	{
		SCOPED_TRACE(c.what);
		fs::remove(In("site.gvp"));
		fs::create_symlink(c.link_to, In("site.gvp"));
		for (const char *name : {"site.gvg", "shared.gvp", "sub/shared.gvp"})
			Write(In(name), std::string("old ") + name + "\n");
		// The journal as the save made it whole.
		journalled.clear();
		gv_save_step = [](const char *step, const std::string &) {
			if (std::string(step) == "journal synced")
			{
				std::ifstream in(journal, std::ios::binary);
				journalled.assign(std::istreambuf_iterator<char>(in), {});
			}
		};
		std::string said;
		{
			FILE_SET set(Place());
			for (const char *name : {"site.gvg", "site.gvp"})
			{
				SAFE_FILE out(In(name));
				ASSERT_NE(out.File(), nullptr) << out.Refusal();
				std::fputs((std::string("new ") + name + "\n").c_str(), out.File());
				EXPECT_EQ(out.Commit(), 1);
			}
			said = set.Commit() ? std::string() : set.Failure();
		}
		gv_save_step = nullptr;
		EXPECT_TRUE(fs::is_symlink(In("site.gvp")));
		EXPECT_FALSE(fs::exists(Place()));
		if (c.saved)
		{
			EXPECT_EQ(said, "");
			EXPECT_EQ(Read(In("site.gvg")), "new site.gvg\n");
			EXPECT_EQ(Read(In(c.lies)), "new site.gvp\n");
			// Named by the link, its new text by the name of the file it links to.
			std::vector<JOURNAL_ENTRY> entries;
			ASSERT_EQ(Read_Journal_Text(journalled, entries), 1) << journalled;
			ASSERT_EQ(entries.size(), 2u) << journalled;
			EXPECT_EQ(entries[1].file, "site.gvp");
			EXPECT_EQ(entries[1].text.rfind("shared.gvp.new~", 0), 0u) << entries[1].text;
		}
		else
		{
			EXPECT_EQ(said, In("site.gvp") + ": it is a symbolic link to " + fs::canonical(work / c.lies).string() +
					", outside its folder; it is left as it is.");
			EXPECT_EQ(Read(In("site.gvg")), "old site.gvg\n");
			EXPECT_EQ(Read(In(c.lies)), "old " + c.lies + "\n");
			EXPECT_TRUE(journalled.empty());
		}
		for (const fs::directory_entry &entry : fs::recursive_directory_iterator(work))
			EXPECT_EQ(entry.path().string().find("shared.gvp.new~"), std::string::npos) << entry.path();
	}

	// A journal whose save was cut short puts the link's text in place of the file it names.
	fs::remove(In("site.gvp"));
	fs::create_symlink("shared.gvp", In("site.gvp"));
	Write(In("shared.gvp.new~abc123"), "the whole new text\n");
	Write(In("site.gvg.new~abcdef"), "new grid\n");
	Write(Place(), Journal_Text({{JOURNAL_ENTRY::RENAME, "site.gvg.new~abcdef", "site.gvg"},
					   {JOURNAL_ENTRY::RENAME, "shared.gvp.new~abc123", "site.gvp"}}));
	JOURNAL_OUTCOME done = Gv_Finish_Interrupted_Save(In("site.gvf"));
	EXPECT_EQ(done.state, JOURNAL_OUTCOME::FINISHED) << done.why;
	EXPECT_EQ(Read(In("site.gvg")), "new grid\n");
	EXPECT_EQ(Read(In("shared.gvp")), "the whole new text\n");
	EXPECT_TRUE(fs::is_symlink(In("site.gvp")));
	EXPECT_FALSE(fs::exists(In("shared.gvp.new~abc123")));
}

// What a journal acts on is checked as it is opened, not by its name beforehand: a name that
// becomes another file between the look at the journal and the act (at the step between
// them, so the race is certain) is not acted on, and the open says so. A new text that became
// another file leaves the journal put aside, so that no later open puts it in place; a file
// in the way leaves the journal where it is, for the next open to try again.
TEST_F(Journal, ANameChangedBetweenTheCheckAndTheActIsNotActedOn)
{
	struct RACE
	{
		const char *what;
		JOURNAL_ENTRY entry;
		std::function<void()> lay;  // before the open
		std::function<void()> swap; // between the check and the act
		std::string why;
		bool put_aside;
	};
	auto thesis_as = [&](const std::string &name, bool hard) {
		return [this, name, hard] {
			fs::remove(In(name));
			if (hard)
				fs::create_hard_link(canary / "thesis.doc", In(name));
			else
				fs::create_symlink(canary / "thesis.doc", In(name));
		};
	};
	const JOURNAL_ENTRY copy{JOURNAL_ENTRY::COPY, "site.gvw.new~abcdef", "site.gvw"};
	const JOURNAL_ENTRY rename{JOURNAL_ENTRY::RENAME, "site.gvg.new~abcdef", "site.gvg"};
	const std::string outside_names = ": it has other names outside the project's folder (hard links); it is left as it is";
	const RACE CASES[] = {
		{"a file to copy into becomes another name of a file elsewhere", copy, nullptr, thesis_as("site.gvw", true),
			In("site.gvw") + outside_names, false},
		{"a file to copy into becomes a link elsewhere", copy, nullptr, thesis_as("site.gvw", false),
			In("site.gvw") + ": it is a symbolic link", false},
		// The folder was listed for the file's own two names, and found the file elsewhere with
		// two names in it then: one of those goes, and the other is renamed over the file.
		{"a file elsewhere, listed with two names in the folder, loses one and the other takes the file's place", copy,
			[&] {
				fs::create_hard_link(In("site.gvw"), In("second.gvw"));
				fs::create_hard_link(canary / "thesis.doc", In("notes.txt"));
				fs::create_hard_link(canary / "thesis.doc", In("notes.bak"));
			},
			[&] {
				fs::remove(In("notes.txt"));
				fs::rename(In("notes.bak"), In("site.gvw"));
			},
			In("site.gvw") + outside_names, false},
		{"a new text becomes another name of a file elsewhere", rename, nullptr,
			thesis_as("site.gvg.new~abcdef", true),
			In("site.gvg") + ": its new text \"site.gvg.new~abcdef\" has other names (hard links)", true},
		{"a new text becomes a link elsewhere", rename, nullptr, thesis_as("site.gvg.new~abcdef", false),
			In("site.gvg") + ": its new text \"site.gvg.new~abcdef\": it is a symbolic link", true},
	};
	static std::function<void()> swap;
	for (const RACE &c : CASES)
	{
		SCOPED_TRACE(c.what);
		TearDown();
		SetUp();
		Write(In("site.gvw"), "old site.gvw\n");
		Write(In("site.gvw.new~abcdef"), "new weights\n");
		if (c.lay)
			c.lay();
		Write(Place(), Journal_Text({c.entry}));
		swap = c.swap;
		gv_save_step = [](const char *step, const std::string &) {
			if (std::string(step) == "journal checked")
				swap();
		};
		const std::map<std::string, std::string> outside = Photograph(canary);
		JOURNAL_OUTCOME done = Gv_Finish_Interrupted_Save(In("site.gvf"));
		gv_save_step = nullptr;
		EXPECT_EQ(done.state, JOURNAL_OUTCOME::FAILED);
		EXPECT_EQ(done.why, c.why);
		EXPECT_EQ(Photograph(canary), outside);
		// The project's grid is still its own file, of one name.
		EXPECT_EQ(Read(In("site.gvg")), "old site.gvg\n");
		EXPECT_EQ(fs::hard_link_count(In("site.gvg")), 1u);
		EXPECT_EQ(fs::exists(Place()), !c.put_aside);
		EXPECT_EQ(done.kept, c.put_aside ? Place() + ".kept" : std::string());
		EXPECT_EQ(fs::exists(Place() + ".kept"), c.put_aside);
	}
}

// A rename acts on names: a new text swapped for another file after it was checked and before
// it is put in place is taken back out of the file's place, and the old file back in: both
// are kept, whether or not the file system can be asked to rename only where nothing stands,
// and the journal is put aside, so that the next open puts neither in place. Nothing swapped,
// both ways put the text in place and leave nothing beside it.
TEST_F(Journal, ANewTextSwappedAsItIsPutInPlaceGoesBackAndTheOldFileStays)
{
	struct ROW
	{
		const char *what;
		bool asks_free;     // the file system can be asked to rename only where nothing stands
		const char *swap;   // "" nothing, "hard" another name of the thesis, "other" a file of one name
		bool old_there;     // the file stands before its text takes its place
	};
	const ROW ROWS[] = {
		{"nothing swapped", true, "", true},
		{"nothing swapped, where nothing stands not asked", false, "", true},
		{"swapped for another name of a file elsewhere", true, "hard", true},
		{"swapped for another file", true, "other", true},
		{"swapped for another name of a file elsewhere, where nothing stands not asked", false, "hard", true},
		{"swapped for another file, where nothing stands not asked", false, "other", true},
		{"no file there, swapped for another file", true, "other", false},
	};
	static const ROW *row;
	static std::string text, thesis;
	for (const ROW &r : ROWS)
	{
		SCOPED_TRACE(r.what);
		TearDown();
		SetUp();
		row = &r;
		text = In("site.gvg.new~abcdef");
		thesis = (canary / "thesis.doc").string();
		if (!r.old_there)
			fs::remove(In("site.gvg"));
		Write(Place(), Journal_Text({{JOURNAL_ENTRY::RENAME, "site.gvg.new~abcdef", "site.gvg"}}));
		gv_rename_at = [](int from_at, const char *from, int to_at, const char *to, unsigned flags) {
			if (!row->asks_free && (flags & RENAME_NOREPLACE))
			{
				errno = EINVAL;
				return -1;
			}
			return ::renameat2(from_at, from, to_at, to, flags);
		};
		gv_save_step = [](const char *step, const std::string &) {
			if (std::string(step) != "text checked" || !*row->swap)
				return;
			fs::remove(text);
			if (std::string(row->swap) == "hard")
				fs::create_hard_link(thesis, text);
			else
				std::ofstream(text) << "someone's file\n";
		};
		const std::map<std::string, std::string> outside = Photograph(canary);
		JOURNAL_OUTCOME done = Gv_Finish_Interrupted_Save(In("site.gvf"));
		gv_save_step = nullptr;
		EXPECT_EQ(Photograph(canary), outside);
		if (!*r.swap)
		{
			EXPECT_EQ(done.state, JOURNAL_OUTCOME::FINISHED) << done.why;
			EXPECT_EQ(Read(In("site.gvg")), "new grid\n");
			EXPECT_FALSE(fs::exists(text));
			for (const fs::directory_entry &entry : fs::directory_iterator(work))
				EXPECT_EQ(entry.path().filename().string().find("site.gvg.new~"), std::string::npos)
					<< entry.path();
			continue;
		}
		EXPECT_EQ(done.state, JOURNAL_OUTCOME::FAILED);
		EXPECT_EQ(done.why, In("site.gvg") +
				": its new text \"site.gvg.new~abcdef\" became another file as it was put in place; both are kept as "
				"they were");
		auto both_kept = [&] {
			EXPECT_EQ(fs::exists(In("site.gvg")), r.old_there);
			if (r.old_there)
			{
				EXPECT_EQ(Read(In("site.gvg")), "old site.gvg\n");
				EXPECT_EQ(fs::hard_link_count(In("site.gvg")), 1u);
			}
			if (std::string(r.swap) == "hard")
				EXPECT_TRUE(fs::equivalent(text, thesis));
			else
				EXPECT_EQ(Read(text), "someone's file\n");
		};
		both_kept();
		EXPECT_FALSE(fs::exists(Place()));
		EXPECT_EQ(done.kept, Place() + ".kept");
		// The next open finds no journal to act on: the file that failed its check is not put
		// in place, nor swept away.
		EXPECT_EQ(Gv_Finish_Interrupted_Save(In("site.gvf")).state, JOURNAL_OUTCOME::NONE);
		both_kept();
		EXPECT_EQ(Photograph(canary), outside);
	}
}

// An open killed at any step of its finish of a whole journal (at the step, so that nothing
// after it is done) leaves the next open the new set, whole: the files renamed in, the text
// copied in (into a file with a second name in the folder), the file the set has none of gone,
// and nothing of the finish left beside them.
TEST_F(Journal, AnOpenKilledAtAnyStepOfItsFinishLeavesTheNextOpenTheNewSet)
{
	const std::vector<JOURNAL_ENTRY> entries = {{JOURNAL_ENTRY::RENAME, "site.gvg.new~abcdef", "site.gvg"},
		{JOURNAL_ENTRY::RENAME, "site.gvw.new~abcdef", "site.gvw"},
		{JOURNAL_ENTRY::COPY, "site.gvb.new~abcdef", "site.gvb"}, {JOURNAL_ENTRY::REMOVE, "", "site.gvp"}};
	auto lay_out = [&] {
		for (const fs::directory_entry &entry : fs::directory_iterator(work))
			if (entry.path().filename().string().rfind("site.", 0) == 0)
				fs::remove(entry.path());
		for (const char *name : {"site.gvf", "site.gvg", "site.gvw", "site.gvp"})
			Write(In(name), std::string("old ") + name + "\n");
		Write(In("site.gvb.new~abcdef"), "new site.gvb\n");
		fs::remove(In("grid.other"));
		Write(In("site.gvb"), "old site.gvb\n");
		fs::create_hard_link(In("site.gvb"), In("grid.other"));
		for (const char *name : {"site.gvg", "site.gvw"})
			Write(In(std::string(name) + ".new~abcdef"), std::string("new ") + name + "\n");
		Write(Place(), Journal_Text(entries));
	};
	auto is_new = [&](const std::string &label) {
		for (const char *name : {"site.gvg", "site.gvw", "site.gvb"})
			EXPECT_EQ(Read(In(name)), std::string("new ") + name + "\n") << label << ": " << name;
		EXPECT_EQ(Read(In("grid.other")), "new site.gvb\n") << label;
		EXPECT_FALSE(fs::exists(In("site.gvp"))) << label;
		EXPECT_FALSE(fs::exists(Place())) << label;
		for (const fs::directory_entry &entry : fs::directory_iterator(work))
			EXPECT_FALSE(entry.path().filename().string().rfind("site.", 0) == 0 &&
				entry.path().filename().string().find(".new~") != std::string::npos)
				<< label << ": " << entry.path();
	};
	static size_t steps, kill_at;
	lay_out();
	steps = 0;
	gv_save_step = [](const char *, const std::string &) { ++steps; };
	EXPECT_EQ(Gv_Finish_Interrupted_Save(In("site.gvf")).state, JOURNAL_OUTCOME::FINISHED);
	gv_save_step = nullptr;
	is_new("whole");
	const size_t total = steps;
	ASSERT_GE(total, 6u);
	for (kill_at = 0; kill_at < total; ++kill_at)
	{
		const std::string label = "killed at step " + std::to_string(kill_at);
		lay_out();
		steps = 0;
		gv_save_step = [](const char *, const std::string &) {
			if (steps++ == kill_at)
				throw std::runtime_error("killed");
		};
		EXPECT_THROW(Gv_Finish_Interrupted_Save(In("site.gvf")), std::runtime_error) << label;
		gv_save_step = nullptr;
		const JOURNAL_OUTCOME next = Gv_Finish_Interrupted_Save(In("site.gvf"));
		EXPECT_NE(next.state, JOURNAL_OUTCOME::FAILED) << label << ": " << next.why;
		EXPECT_NE(next.state, JOURNAL_OUTCOME::REFUSED) << label << ": " << next.why;
		// The old files a finish moved aside go with the open after it.
		Gv_Finish_Interrupted_Save(In("site.gvf"));
		is_new(label);
	}
}

// Fails the sync of its turn (counted from 0) with an input/output error; -1: none, counting.
struct SYNC_FAULT
{
	static int calls, fail_at;
	static int Sync(int fd)
	{
		if (calls++ == fail_at)
		{
			errno = EIO;
			return -1;
		}
		return ::fsync(fd);
	}
};
int SYNC_FAULT::calls = 0;
int SYNC_FAULT::fail_at = -1;

// A sync that fails (of a file, the journal or a folder) fails the save, or the open that
// finishes one, and is told: nothing that did not reach the disk is taken as saved, and the
// next open makes the old project or the new one whole.
TEST_F(Journal, AFailedSyncFailsTheSaveOrItsFinishAndIsTold)
{
	const std::vector<std::string> NAMES = {"site.gvg", "site.gvw", "site.gvp"};
	auto lay_out = [&] {
		TearDown();
		SetUp();
		for (const std::string &name : NAMES)
			Write(In(name), "old " + name + "\n");
		// Its other name beside it: written where it stands.
		fs::create_hard_link(In("site.gvw"), In("second.gvw"));
	};
	auto holds = [&](const char *which) {
		for (const std::string &name : NAMES)
			if (Read(In(name)) != which + (" " + name + "\n"))
				return false;
		return Read(In("second.gvw")) == Read(In("site.gvw"));
	};
	auto save = [&] {
		FILE_SET set(Place());
		for (const std::string &name : NAMES)
		{
			SAFE_FILE out(In(name));
			if (out.File())
				std::fputs(("new " + name + "\n").c_str(), out.File());
			out.Commit();
		}
		return set.Commit() ? std::string() : set.Failure();
	};
	// A journal left whole, and one cut short: the next open finishes one, undoes the other.
	auto leave_journal = [&](bool whole) {
		for (const std::string &name : NAMES)
			Write(In(name + ".new~abc123"), "new " + name + "\n");
		const std::string text = Journal_Text({{JOURNAL_ENTRY::RENAME, "site.gvg.new~abc123", "site.gvg"},
			{JOURNAL_ENTRY::COPY, "site.gvw.new~abc123", "site.gvw"},
			{JOURNAL_ENTRY::RENAME, "site.gvp.new~abc123", "site.gvp"}});
		Write(Place(), whole ? text : text.substr(0, text.rfind("end")));
	};
	enum WAY
	{
		SAVE,
		OPEN_WHOLE,
		OPEN_CUT
	};
	// Lays the way out and runs it: what it says.
	auto run = [&](WAY way, int fail_at) {
		lay_out();
		if (way != SAVE)
			leave_journal(way == OPEN_WHOLE);
		gv_sync = SYNC_FAULT::Sync;
		SYNC_FAULT::calls = 0;
		SYNC_FAULT::fail_at = fail_at;
		std::string said;
		if (way == SAVE)
			said = save();
		else
		{
			JOURNAL_OUTCOME done = Gv_Finish_Interrupted_Save(In("site.gvf"));
			EXPECT_EQ(done.state, fail_at >= 0 ? JOURNAL_OUTCOME::FAILED
					: way == OPEN_WHOLE       ? JOURNAL_OUTCOME::FINISHED
											  : JOURNAL_OUTCOME::UNDONE);
			said = done.why;
		}
		SYNC_FAULT::fail_at = -1;
		return said;
	};
	for (WAY way : {SAVE, OPEN_WHOLE, OPEN_CUT})
	{
		// Every sync it makes, then each failing in turn.
		EXPECT_EQ(run(way, -1), "") << way;
		const int syncs = SYNC_FAULT::calls;
		EXPECT_GE(syncs, way == SAVE ? 6 : way == OPEN_WHOLE ? 4 : 2) << way;
		for (int fail_at = 0; fail_at < syncs; ++fail_at)
		{
			const std::string label = "way " + std::to_string(way) + ", sync " + std::to_string(fail_at) + " failing";
			const std::string said = run(way, fail_at);
			EXPECT_NE(said.find("Input/output error"), std::string::npos) << label << ": " << said;
			// The next open, its syncs sound, leaves the project whole, as the failure said.
			JOURNAL_OUTCOME next = Gv_Finish_Interrupted_Save(In("site.gvf"));
			EXPECT_NE(next.state, JOURNAL_OUTCOME::FAILED) << label << ": " << next.why;
			EXPECT_NE(next.state, JOURNAL_OUTCOME::REFUSED) << label << ": " << next.why;
			const bool is_new = holds("new");
			EXPECT_TRUE(is_new || holds("old")) << label << ": a mix";
			if (way == SAVE)
				EXPECT_EQ(is_new, said.find("Opening the project again finishes the save.") != std::string::npos)
					<< label << ": " << said;
			else
				EXPECT_EQ(is_new, way == OPEN_WHOLE) << label;
			EXPECT_FALSE(fs::exists(Place())) << label;
		}
	}
}

} // namespace
