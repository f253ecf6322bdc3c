// Paths longer than the system takes, through the real main window: a Save As into a path the
// system would not take for the project file or for the files kept beside it, and an Open of
// one, are refused with the reason, naming the path, before anything is written; the project
// stays open under its own name.
#include "roadtest.h"

#include <set>

namespace {

class LongPathRoad : public RoadTest
{
protected:
	// An absolute path of exactly `bytes` bytes below the test's folder, ending in "/copy.gvf".
	std::string Path_Of(size_t bytes)
	{
		std::string path = Path("long");
		while (path.size() + 1 + 9 < bytes)
			path += "/" + std::string(std::min<size_t>(200, bytes - 9 - path.size() - 1), 'p');
		return path + "/copy.gvf";
	}
	std::set<std::string> Names()
	{
		std::set<std::string> names;
		for (const auto &entry : std::filesystem::directory_iterator(folder))
			names.insert(entry.path().filename().string());
		return names;
	}
};

TEST_F(LongPathRoad, ASaveAsOrAnOpenOfAPathTooLongIsRefusedWithTheReasonAndWritesNothing)
{
	Make_Saved_Site();
	Start(Path("site.gvf"));
	const std::set<std::string> before = Names();
	const struct
	{
		std::vector<const char *> item;
		size_t bytes;
		const char *said; // the warning's start and, after the path, its end
		const char *end;
		bool dialog_stays;
	} cases[] = {
		// The project file would fit, "copy.saving.kept" and the like would not.
		{{"&File", "Save &As"}, 4085, "Nothing was saved: the path /",
			" is 4,085 bytes long; the system takes a path of at most 4,095 bytes, and the program adds up to 16 bytes "
			"to the names of the files it keeps beside it.",
			false},
		{{"&File", "Save &As"}, 4100, "Nothing was written: the path /",
			" is 4,100 bytes long; the system takes a path of at most 4,095 bytes.", true},
		{{"&File", "&Open..."}, 4100, "No file was opened: the path /",
			" is 4,100 bytes long; the system takes a path of at most 4,095 bytes.", true},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(std::string(c.item.back()) + " " + std::to_string(c.bytes));
		Choose_Menu(app, window->Menu_Bar(), c.item);
		UIW_WINDOW *dialog = Front();
		Choose_File(app, Path_Of(c.bytes));
		const std::vector<std::string> said = Take_All_Warnings(app);
		ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
		EXPECT_EQ(said[0].rfind(c.said, 0), 0u) << said[0];
		EXPECT_NE(said[0].find(c.end), std::string::npos) << said[0];
		if (c.dialog_stays)
		{
			ASSERT_EQ(Front(), dialog);
			Press_In(dialog->ClassName(), "&Cancel");
		}
		EXPECT_EQ(Front(), window);
		EXPECT_STREQ(window->Project_Path(), Path("site.gvf").c_str());
		EXPECT_EQ(Names(), before);
	}
}

} // namespace
