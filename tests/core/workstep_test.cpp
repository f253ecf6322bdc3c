// The watch of long work is stepped inside work that must not fail: whatever the watch does
// (it throws, memory is refused to it), the step returns and the work goes on, and a wait on
// a helper thread joins that thread on every way out.
#include "core/hugemem.h"
#include "core/workstep.h"
#include "failwatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <new>
#include <stdexcept>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

TEST(WorkStep, AWatchThatFailsNeverStopsTheWorkItWatches)
{
	FAILING_WATCH watch;
	EXPECT_NO_THROW({
		Gv_Work_Step();
		Gv_Work_Writing("/m/site.gvg");
		Gv_Work_Note("Input is ignored while the work runs");
	});
	EXPECT_EQ(watch.steps, 1);
	// A wait on a thread: the watch fails at every step while the call blocks, and the call's
	// answer and error number still come back, its thread joined.
	errno = 0;
	const int answer = Gv_Work_Wait([] {
		std::this_thread::sleep_for(std::chrono::milliseconds(300));
		errno = ENOSPC;
		return -1;
	});
	EXPECT_EQ(answer, -1);
	EXPECT_EQ(errno, ENOSPC);
	EXPECT_GT(watch.steps, 1);
	// A call that throws on its thread is a failed call, not an ended program.
	EXPECT_EQ(Gv_Work_Wait([]() -> int { throw std::runtime_error("gone"); }), -1);
}

TEST(WorkStep, MemoryRefusedToTheWatchIsNotCountedAgainstTheJob)
{
	// As the program's memory handler does inside a job: the refusal is counted, then thrown.
	class REFUSED_WATCH : public WORK_WATCH
	{
	public:
		REFUSED_WATCH() : before(Gv_Set_Work_Watch(this)) {}
		~REFUSED_WATCH() override { Gv_Set_Work_Watch(before); }
		void Going_On() override
		{
			Gv_Job_Refused();
			throw std::bad_alloc();
		}
		void Writing(const std::string &) override {}

	private:
		WORK_WATCH *before;
	} watch;
	GV_MEMORY_JOB job;
	const unsigned long refused = Gv_Job_Refusals();
	Gv_Work_Step();
	EXPECT_EQ(Gv_Job_Refusals(), refused);
	// Outside the watch a refusal still counts.
	Gv_Job_Refused();
	EXPECT_EQ(Gv_Job_Refusals(), refused + 1);
}

TEST(WorkStep, OnlyTheThreadThatInstalledTheWatchStepsIt)
{
	FAILING_WATCH watch;
	std::vector<std::thread> lanes;
	for (int i = 0; i < 4; ++i)
		lanes.emplace_back([] {
			for (int step = 0; step < 1000; ++step)
			{
				Gv_Work_Step();
				Gv_Work_Writing("lane");
			}
			EXPECT_FALSE(Gv_Work_Watched());
		});
	for (int step = 0; step < 10; ++step)
		Gv_Work_Step();
	for (std::thread &lane : lanes)
		lane.join();
	EXPECT_EQ(watch.steps, 10);
	EXPECT_TRUE(Gv_Work_Watched());
}

} // namespace
