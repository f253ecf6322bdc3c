// A save's journal is a file of a project folder that may come from anywhere: it acts on its
// own project's files alone, and one that names anything else, or is no whole journal, is
// put aside with nothing changed.
#include "core/journal.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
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

class Journal : public TempFolderTest
{
protected:
	void SetUp() override
	{
		TempFolderTest::SetUp();
		work = folder / "work";
		canary = folder / "canary";
		fs::create_directories(work);
		fs::create_directories(canary);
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
	std::string In(const std::string &name) const { return (work / name).string(); }
	std::string Place() const { return In("site.saving"); }
	fs::path work, canary;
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
		{"renames a link into the project",
			[&] {
				fs::create_symlink(canary / "thesis.doc", work / "site.gvp.new~abcdef");
				Write(Place(), text({{JOURNAL_ENTRY::RENAME, "site.gvp.new~abcdef", "site.gvp"}}));
			},
			"\"site.gvp.new~abcdef\" is a symbolic link"},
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

} // namespace
