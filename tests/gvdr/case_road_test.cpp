// Two projects whose names differ in case alone, "site" and "Site", in one folder of a file
// system that tells them apart: each is a project of its own through the program's windows.
// A Save As over either, or of either to a third name, a save of either cut short at any step
// with the other opened first, and a Save As cut short that the next open or Save As in the
// folder finishes or removes: nothing one does touches a byte of the other's files.
#include "fullroad.h"

#include "tests/translate/tranfix.h"

#include "core/journal.h"
#include "properties/propdef.h"
#include "widgets/mwevents.h"

#include <functional>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;

typedef std::map<std::string, std::string> FILES;

// The project file and its companions, written again as the program ends.
const char *const REWRITTEN[] = {".gvf", ".GCS", ".GVS"};

class CaseRoad : public FullRoad
{
protected:
	void TearDown() override
	{
		gv_save_step = nullptr;
		FullRoad::TearDown();
	}
	// The files of the folder under the base name `base` ("<base>." and more, byte for byte),
	// by name, but a lock (the copy's of the program that holds it).
	FILES Of(const std::string &base) const
	{
		FILES files;
		for (const fs::directory_entry &entry : fs::directory_iterator(folder))
		{
			const std::string name = entry.path().filename().string();
			if (name.rfind(base + ".", 0) == 0 && entry.is_regular_file() && !entry.is_symlink() &&
				name.compare(name.size() - 5, 5, ".lock") != 0)
				files[name] = Read(entry.path().string());
		}
		return files;
	}
	FILES Of_All() const
	{
		FILES all;
		for (const char *base : {"site", "Site", "other", "copy", "third", "made"})
			all.merge(Of(base));
		return all;
	}
	// The folder's projects as they were: every file of theirs written back, no other left.
	void Put_Back(const FILES &files)
	{
		for (const auto &[name, text] : Of_All())
			fs::remove(folder / name);
		for (const char *base : {"site", "Site", "other", "copy", "third", "made"})
			fs::remove(folder / (std::string(base) + ".lock"));
		for (const auto &[name, text] : files)
			Write(Path(name.c_str()), text);
	}
	static FILES Without_Rewritten(FILES files, const std::string &base)
	{
		for (const char *extension : REWRITTEN)
			files.erase(base + extension);
		return files;
	}
	// Those of the files under the base name `base`.
	static FILES Of(const FILES &files, const std::string &base)
	{
		FILES of;
		for (const auto &[name, text] : files)
			if (name.rfind(base + ".", 0) == 0)
				of[name] = text;
		return of;
	}
	static FILES Renamed(const FILES &files, const std::string &from, const std::string &to)
	{
		FILES renamed;
		for (const auto &[name, text] : files)
			renamed[to + name.substr(from.size())] = text;
		return renamed;
	}
	// A saved project of the mesh (columns, rows: two layers of 10) that runs: conductivity
	// zones, a storage zone and constant heads along its first column; then the program ends.
	void Make_Saved(const char *name, int columns, int rows)
	{
		Start();
		Make_Model(name, {static_cast<double>(columns), 0, 10.0 * columns, static_cast<double>(rows), 0, 10.0 * rows,
							 2, 0, 10});
		ASSERT_NE(window->Model_Domain(), nullptr) << name;
		EXPECT_STREQ(window->Project_Path(), Path((std::string(name) + ".gvf").c_str()).c_str());
		Ask<PROPERTY_LIST>(window, RET_K_PROPERTIES)->Add(new K_PROPERTY(1, 10.0, 10.0, 1.0));
		Ask<PROPERTY_LIST>(window, RET_K_PROPERTIES)->Add(new K_PROPERTY(3, 1.0, 1.0, 0.1));
		PROPERTY_LIST *storage = Ask<PROPERTY_LIST>(window, RET_S_PROPERTIES);
		storage->Clear();
		storage->Add(new STORAGE_PROPERTY(1, 1e-5, 0.2, 0.25, 0.25));
		window->Model_Domain()->Cell(1, 1, 1)->k_zone = 3;
		for (int r = 0; r < rows; ++r)
			Set_Condition(window->Model_Domain()->Cell(1, 0, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 100, 11.0}});
		Put(10400); // "&Input"
		Put(10206); // "&Save"
		Put(12150); // the main menu
		EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{}) << name;
		Close();
	}
	// "site" and "Site" (Site with its run settings, results and a file of the user's), and
	// "other", saved in the folder: the files of each. Site is made under another name and
	// renamed, as a folder from elsewhere brings it.
	FILES Make_Projects()
	{
		Make_Saved("site", 4, 3);
		Make_Saved("other", 3, 2);
		Make_Saved("made", 6, 5);
		Start(Path("made.gvf"));
		Enter_Run_And_Back("Steady State");
		Close();
		for (const auto &[name, text] : Of("made"))
			fs::rename(folder / name, folder / ("Site" + name.substr(4)));
		Write(Path("Site.HDS"), "Site's heads\n");
		Write(Path("Site.txt"), "notes on Site\n");
		return Of_All();
	}
	// File > Save As of the project open to `target`, a project there written over.
	void Save_As(const std::string &target)
	{
		Put(SAVE_AS_ITEM);
		Choose_File(app, Path((target + ".gvf").c_str()));
		if (std::string(Front()->ClassName()) == "FILE_EXISTS_DIALOG")
			Press_In("FILE_EXISTS_DIALOG", "&Yes");
	}
	// The columns of the project's model, opened; -1 when it did not open.
	int Columns_Of(const std::string &base)
	{
		Start(Path((base + ".gvf").c_str()));
		const int columns = window->Model_Domain() ? window->Model_Domain()->Columns() : -1;
		Take_All_Warnings(app);
		Close();
		return columns;
	}
};

// The files with a prefix at each step of a save, as a kill there would leave them.
struct STEP_PHOTOGRAPHS
{
	static fs::path folder;
	static std::string prefix;
	static std::vector<std::pair<std::string, FILES>> taken;
	static void Take(const char *step, const std::string &path)
	{
		FILES files;
		for (const fs::directory_entry &entry : fs::directory_iterator(folder))
		{
			const std::string name = entry.path().filename().string();
			if (name.rfind(prefix, 0) == 0 && entry.is_regular_file() && name.compare(name.size() - 5, 5, ".lock") != 0)
			{
				std::ifstream in(entry.path(), std::ios::binary);
				files[name] = std::string(std::istreambuf_iterator<char>(in), {});
			}
		}
		taken.emplace_back(std::string(step) + " " + path, files);
	}
	static void Start(const fs::path &where, const std::string &base)
	{
		folder = where;
		prefix = base + ".";
		taken.clear();
		gv_save_step = Take;
	}
};
fs::path STEP_PHOTOGRAPHS::folder;
std::string STEP_PHOTOGRAPHS::prefix;
std::vector<std::pair<std::string, FILES>> STEP_PHOTOGRAPHS::taken;

TEST_F(CaseRoad, ASaveAsOverOrFromEitherLeavesEveryFileOfTheOtherAsItWas)
{
	const FILES start = Make_Projects();
	ASSERT_FALSE(HasFatalFailure());
	ASSERT_TRUE(start.count("Site.GVR"));
	ASSERT_FALSE(start.count("site.GVR"));
	const struct
	{
		const char *source, *target;
		std::vector<const char *> untouched;
		int columns; // of the target's model afterwards
	} cases[] = {
		{"other", "site", {"Site", "other"}, 3},
		{"other", "Site", {"site", "other"}, 3},
		{"Site", "site", {"Site"}, 6},
		{"site", "Site", {"site"}, 4},
		{"site", "copy", {"Site", "site"}, 4},
		{"Site", "copy", {"site", "Site"}, 6},
	};
	for (const auto &c : cases)
	{
		const std::string label = std::string(c.source) + " saved as " + c.target;
		Put_Back(start);
		Start(Path((std::string(c.source) + ".gvf").c_str()));
		Save_As(c.target);
		EXPECT_STREQ(window->Project_Path(), Path((std::string(c.target) + ".gvf").c_str()).c_str()) << label;
		EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{}) << label;
		Close();
		for (const char *other : c.untouched)
			EXPECT_EQ(Of(other), Of(start, other)) << label << ": the files of " << other;
		// The target is the source under its name, its user's files kept; another project's
		// whose name differs in case alone gave it none.
		FILES wanted = Renamed(Of(start, c.source), c.source, c.target);
		for (const auto &[name, text] : Of(start, c.target))
			if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0)
				wanted[name] = text;
		EXPECT_EQ(Without_Rewritten(Of(c.target), c.target), Without_Rewritten(wanted, c.target)) << label;
		for (const char *extension : REWRITTEN)
			EXPECT_TRUE(Of(c.target).count(c.target + std::string(extension))) << label << ": " << extension;
		EXPECT_EQ(Columns_Of(c.target), c.columns) << label;
	}
	// A New under a name that differs in case alone from theirs asks nothing: it is a project
	// of its own.
	Put_Back(start);
	Start();
	Make_Model("SITE", {2, 0, 20, 2, 0, 20, 1, 0, 10});
	EXPECT_STREQ(window->Project_Path(), Path("SITE.gvf").c_str());
	Close();
	for (const char *other : {"site", "Site"})
		EXPECT_EQ(Of(other), Of(start, other)) << other;
}

TEST_F(CaseRoad, ASaveCutShortAtAnyStepKeepsItsFilesWhenTheOtherIsOpenedFirst)
{
	const FILES start = Make_Projects();
	ASSERT_FALSE(HasFatalFailure());
	const struct
	{
		const char *saved, *opened_first;
	} cases[] = {{"Site", "site"}, {"site", "Site"}};
	for (const auto &c : cases)
	{
		const std::string saved = c.saved;
		Put_Back(start);
		const FILES old = Of(saved);
		// A zone changed, saved; every step photographed.
		Start(Path((saved + ".gvf").c_str()));
		Put(10400); // "&Input"
		Leave_Grid_Work();
		STEP_PHOTOGRAPHS::Start(folder, saved);
		Put(10206); // "&Save"
		gv_save_step = nullptr;
		Close();
		const FILES fresh = Of(saved);
		ASSERT_NE(Without_Rewritten(fresh, saved), Without_Rewritten(old, saved)) << saved;
		const auto taken = STEP_PHOTOGRAPHS::taken;
		ASSERT_GT(taken.size(), 4u) << saved;
		size_t finished = 0, undone = 0;
		for (const auto &[step, files] : taken)
		{
			const std::string label = saved + " killed after \"" + step + "\", " + c.opened_first + " opened first";
			FILES left = start;
			for (const auto &[name, text] : old)
				left.erase(name);
			left.insert(files.begin(), files.end());
			Put_Back(left);
			// The other opened (and its program ended) first: not a byte of these changes.
			Start(Path((std::string(c.opened_first) + ".gvf").c_str()));
			EXPECT_NE(window->Model_Domain(), nullptr) << label;
			EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{}) << label;
			Close();
			EXPECT_EQ(Of(saved), files) << label;
			// Then the project itself: its old files or its new ones, all of one save.
			Start(Path((saved + ".gvf").c_str()));
			Take_All_Warnings(app);
			Close();
			const FILES now = Without_Rewritten(Of(saved), saved);
			const bool is_new = now == Without_Rewritten(fresh, saved);
			EXPECT_TRUE(is_new || now == Without_Rewritten(old, saved)) << label << ": a mix";
			if (files.count(saved + ".saving"))
				(is_new ? finished : undone)++;
		}
		EXPECT_GT(finished, 0u) << saved;
		EXPECT_GT(undone, 0u) << saved;
	}
}

// A Save As killed at any step leaves nothing that stays: before it has put the new project's
// file in place, the next open of the project it was made from, or the next Save As in the
// folder, finishes it or removes its files; once that file stands, the new name is a project,
// whose own open finishes the save and no other project's open touches. None of them touches
// the project whose name differs in case alone.
TEST_F(CaseRoad, ASaveAsCutShortIsFinishedOrRemovedByTheNextOpenOrSaveAsThere)
{
	const FILES start = Make_Projects();
	ASSERT_FALSE(HasFatalFailure());
	Put_Back(start);
	Start(Path("site.gvf"));
	STEP_PHOTOGRAPHS::Start(folder, "copy");
	Save_As("copy");
	gv_save_step = nullptr;
	Close();
	const FILES whole = Without_Rewritten(Of("copy"), "copy");
	const auto taken = STEP_PHOTOGRAPHS::taken;
	ASSERT_GT(taken.size(), 4u);
	size_t abandoned = 0, finished = 0, undone = 0;
	for (size_t i = 0; i < taken.size(); ++i)
	{
		const auto &[step, files] = taken[i];
		// Every other step in turn: the source opened, or the other project saved as a third.
		const bool by_open = i % 2 == 0;
		const std::string label = "Save As killed after \"" + step + "\", then " +
			(by_open ? std::string("site opened") : std::string("Site saved as third"));
		FILES left = start;
		left.insert(files.begin(), files.end());
		Put_Back(left);
		Start(Path(by_open ? "site.gvf" : "Site.gvf"));
		EXPECT_NE(window->Model_Domain(), nullptr) << label;
		if (!by_open)
			Save_As("third");
		EXPECT_EQ(Take_All_Warnings(app), std::vector<std::string>{}) << label;
		Close();
		const FILES now = Of("copy");
		if (files.count("copy.gvf"))
		{
			// A project of its own now: as it was, until it is opened itself.
			EXPECT_EQ(now, files) << label;
			Start(Path("copy.gvf"));
			Take_All_Warnings(app);
			Close();
			EXPECT_EQ(Without_Rewritten(Of("copy"), "copy"), whole) << label;
		}
		else
		{
			// Finished whole, or gone.
			abandoned += !files.empty();
			if (now.count("copy.gvf"))
			{
				EXPECT_EQ(Without_Rewritten(now, "copy"), whole) << label;
				++finished;
			}
			else
			{
				EXPECT_EQ(now, FILES()) << label;
				undone += !files.empty();
			}
		}
		// The project not opened is as it was, the one opened but for its project file and
		// companions.
		const std::string opened = by_open ? "site" : "Site", other = by_open ? "Site" : "site";
		EXPECT_EQ(Of(other), Of(start, other)) << label;
		EXPECT_EQ(Without_Rewritten(Of(opened), opened), Without_Rewritten(Of(start, opened), opened)) << label;
	}
	// Kills fell where the new name had files but no project file, before its journal was
	// whole and after.
	EXPECT_GT(abandoned, 0u);
	EXPECT_GT(finished, 0u);
	EXPECT_GT(undone, 0u);
}

} // namespace
