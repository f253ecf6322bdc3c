// Memory that runs out while a project is opened, under the program's own memory handler:
// the open ends saying so, the program goes on with no project half read, and no file of the
// project is written over.
#include "roadtest.h"

#include "core/ordered.h"
#include "shell/dataset.h"
#include "tests/core/alloclimit.h"
#include "widgets/helpsys.h"
#include "widgets/mwevents.h"

#include <algorithm>
#include <map>

namespace {

const long PLENTY = 1L << 40;
// The points of the open refused after the first allocations.
const long STEPS = 40;
int refused_in_job = 0;

// The program's handler for the one allocation refused: a large block that is not there,
// while the small ones after it are. A refusal outside a job (the menu's, the queue's) is
// not this test's: it is granted, as the program would end there.
void Refuse_Once()
{
	alloc_limit::left = PLENTY;
	if (!Gv_In_Memory_Job())
		return;
	++refused_in_job;
	Out_Of_Memory();
}

class MemoryOpen : public RoadTest
{
protected:
	void SetUp() override
	{
		RoadTest::SetUp();
		UI_WINDOW_OBJECT::errorSystem = &errors;
	}
	void TearDown() override
	{
		std::set_new_handler(nullptr);
		RoadTest::TearDown();
		UI_WINDOW_OBJECT::errorSystem = nullptr;
	}
	// Every file of the project's data set, by name.
	std::map<std::string, std::string> Files()
	{
		std::map<std::string, std::string> files;
		for (const std::string &name : Dataset_Files(Path("site.gvf")))
			files[name] = Read(Path(name.c_str()));
		return files;
	}
	// The project opened from the recent list with the allocation after `granted` more
	// refused (none with PLENTY); answers how many allocations the open took.
	long Open_Refusing(long granted)
	{
		Start();
		std::set_new_handler(Refuse_Once);
		long used = 0;
		{
			alloc_limit::LIMIT limit(granted);
			Put(RECENT_FIRST);
			used = granted - alloc_limit::left;
		}
		std::set_new_handler(nullptr);
		return used;
	}
	ERROR_SYSTEM errors;
};

TEST_F(MemoryOpen, AnOpenThatRunsOutOfMemoryEndsAloneAndWritesNoFileOver)
{
	Make_Saved_Site();
	const std::map<std::string, std::string> before = Files();
	ASSERT_TRUE(before.count("site.gvg") && before.count("site.gvp") && before.count("site.gvb"));
	const long needed = Open_Refusing(PLENTY);
	ASSERT_NE(window->Model_Domain(), nullptr);
	Close();
	ASSERT_GT(needed, 100);

	int ended = 0;
	refused_in_job = 0;
	// The first allocations, then a spread through the whole open.
	std::vector<long> refusals = {0, 1, 2, 3, 5, 8};
	for (long granted = 13; granted < needed; granted += std::max(1L, needed / STEPS))
		refusals.push_back(granted);
	for (long granted : refusals)
	{
		const int refused_before = refused_in_job;
		Open_Refusing(granted);
		if (refused_in_job == refused_before)
		{
			Close();
			continue;
		}
		const std::string told = "after " + std::to_string(granted) + " of " + std::to_string(needed);
		std::vector<std::string> warnings = Take_Warnings(app);
		if (!window->Model_Domain())
		{
			// The open ended: it says why, naming the project, and nothing of it is left.
			++ended;
			ASSERT_EQ(warnings.size(), 1u) << told;
			EXPECT_EQ(warnings[0], "Project file " + Path("site.gvf") +
					": there is not enough memory to open it; the project is not open and its files are kept as "
					"they were.")
				<< told;
			EXPECT_STREQ(window->Title_Text(), "Gravelon") << told;
			EXPECT_STREQ(window->Project_Path(), "") << told;
			EXPECT_EQ(Files(), before) << told;
		}
		// Saved (there is nothing to save, or a reader of its own held the files it could
		// not read whole), then the program ends.
		Put(10206);
		Take_Warnings(app);
		Close();
		std::map<std::string, std::string> after = Files();
		std::map<std::string, std::string> expected = before;
		// A project that stayed open writes its project file as it ends.
		after.erase("site.gvf");
		expected.erase("site.gvf");
		EXPECT_EQ(after, expected) << told;
		for (const std::filesystem::directory_entry &entry : std::filesystem::directory_iterator(folder))
			EXPECT_EQ(entry.path().string().find(".new~"), std::string::npos) << told << " " << entry.path();
	}
	EXPECT_GE(ended, 4);

	// With memory enough, the same project opens whole.
	Start();
	Put(RECENT_FIRST);
	ASSERT_NE(window->Model_Domain(), nullptr);
	EXPECT_NE(std::string(window->Title_Text()).find(Path("site.gvf")), std::string::npos) << window->Title_Text();
	EXPECT_EQ(window->Model_Domain()->Cell(1, 2, 1)->k_zone, 3);
	EXPECT_EQ(window->Model_Domain()->Cell(0, 1, 1)->bc.type, BC_DRAIN);
}

} // namespace
