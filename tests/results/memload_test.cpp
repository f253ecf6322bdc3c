// Memory that runs out while "&Output" loads a run's results, under the program's own memory
// handler: the load ends saying so (not blaming a file), the main menu comes back and the
// program goes on.
#include "resfix.h"

#include "core/ordered.h"
#include "shell/startup.h"
#include "tests/core/alloclimit.h"

#include <algorithm>

namespace {

const long LOAD_PLENTY = 1L << 40;
int load_refusals = 0;

// The one allocation refused inside a job; one outside (the menu's, the queue's) is granted,
// as the program would end there.
void Refuse_One_In_Load()
{
	alloc_limit::left = LOAD_PLENTY;
	if (!Gv_In_Memory_Job())
		return;
	++load_refusals;
	Out_Of_Memory();
}

class MemoryLoad : public ResultsMode
{
protected:
	void TearDown() override
	{
		std::set_new_handler(nullptr);
		ResultsMode::TearDown();
	}
	// "&Output" with the allocation after `granted` more refused; answers how many it took.
	long Output_Refusing(long granted)
	{
		std::set_new_handler(Refuse_One_In_Load);
		long used = 0;
		{
			alloc_limit::LEAKS_OF_CUT_MAKING unchecked;
			alloc_limit::LIMIT limit(granted);
			Put(10410); // "&Output"
			used = granted - alloc_limit::left;
		}
		std::set_new_handler(nullptr);
		return used;
	}
	int Seen_Containing(const std::string &part) const
	{
		return static_cast<int>(std::count_if(modal_texts.begin(), modal_texts.end(),
			[&part](const std::string &text) { return text.find(part) != std::string::npos; }));
	}
};

TEST_F(MemoryLoad, AResultsLoadThatRunsOutOfMemorySaysSoAndTheMainMenuComesBack)
{
	Open_Window();
	Write_Heads({1.0f, 2.0f});
	Write_Drawdowns({1.0f, 2.0f});
	const long needed = Output_Refusing(LOAD_PLENTY);
	ASSERT_EQ(Mode(), 16);
	ASSERT_NE(Map()->Get_Layer("Equipotential Overlay"), nullptr);
	Put(10115); // "&Main Menu"
	ASSERT_EQ(Mode(), 0);
	ASSERT_GT(needed, 100);
	const std::string mine = "The results were not loaded: there is not enough memory.";

	int ended = 0;
	std::vector<long> refusals = {0, 1, 2, 3, 5, 8};
	for (long granted = 13; granted < needed; granted += std::max(1L, needed / 40))
		refusals.push_back(granted);
	for (long granted : refusals)
	{
		const int refused_before = load_refusals;
		const int told_before = Seen_Containing(mine);
		const int blamed_before = Seen_Containing("invalid or not found");
		Output_Refusing(granted);
		const std::string told = "after " + std::to_string(granted) + " of " + std::to_string(needed);
		if (load_refusals != refused_before)
		{
			// A memory failure is never told as a file's.
			EXPECT_EQ(Seen_Containing("invalid or not found"), blamed_before) << told;
			if (Seen_Containing(mine) > told_before)
			{
				++ended;
				EXPECT_EQ(Mode(), 0) << told;
				EXPECT_FALSE(Shown("STATUS_WINDOW")) << told;
				ASSERT_NE(Map()->Get_Layer("Grid Overlay"), nullptr) << told;
				EXPECT_TRUE(Map()->Get_Layer("Grid Overlay")->Visible()) << told;
				EXPECT_EQ(Map()->Get_Layer("Equipotential Overlay"), nullptr) << told;
			}
		}
		if (Mode() != 0)
			Put(10115);
		ASSERT_EQ(Mode(), 0) << told;
	}
	EXPECT_GE(ended, 4);
	// With memory enough, the results show again.
	Put(10410);
	EXPECT_EQ(Mode(), 16);
	EXPECT_NE(Map()->Get_Layer("Equipotential Overlay"), nullptr);
}

} // namespace
