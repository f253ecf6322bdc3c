// The watch of long work is stepped inside work that must not fail: whatever the watch does
// (it throws, memory is refused to it), the step returns and the work goes on, and a wait on
// a helper thread joins that thread on every way out. It is told only on the thread that
// installed it, while helper threads do the work: a blocking call and a wait on helpers step
// it on that thread, the lock of a wait let go meanwhile; a save set written through its
// lanes tells it each file, and helper threads never call it, also when the watch is changed
// (a long work begun inside another) while a lane writes. Under ThreadSanitizer (.ci/run)
// these show that the watch's state is shared safely.
#include "core/filelane.h"
#include "core/hugemem.h"
#include "core/journal.h"
#include "core/safefile.h"
#include "core/workstep.h"
#include "failwatch.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A limit that only a hang reaches.
const std::chrono::seconds HANG(60);

TEST(WorkStep, AWatchThatFailsNeverStopsTheWorkItWatches)
{
	FAILING_WATCH watch;
	EXPECT_NO_THROW({
		Gv_Work_Step();
		Gv_Work_Writing("/m/site.gvg");
		Gv_Work_Note("Input is ignored while the work runs");
	});
	EXPECT_EQ(watch.steps, 1);
	// A wait on a thread: the watch fails at every step while the call blocks (until it has
	// been stepped twice more, however busy the machine; a minute only ends a hang), and the
	// call's answer and error number still come back, its thread joined.
	errno = 0;
	const int answer = Gv_Work_Wait([&watch] {
		const auto limit = std::chrono::steady_clock::now() + HANG;
		while (watch.steps < 3 && std::chrono::steady_clock::now() < limit)
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
		errno = ENOSPC;
		return -1;
	});
	EXPECT_EQ(answer, -1);
	EXPECT_EQ(errno, ENOSPC);
	EXPECT_GE(watch.steps, 3);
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

// A watch that keeps what it was told and on which threads; a test's helper may wait until it
// has been stepped a number of times. `lock`, when given, is tried at each step: whether it
// was let go meanwhile.
class RECORDING_WATCH : public WORK_WATCH
{
public:
	explicit RECORDING_WATCH(std::mutex *lock = nullptr) : tried(lock), before(Gv_Set_Work_Watch(this)) {}
	~RECORDING_WATCH() override { Gv_Set_Work_Watch(before); }
	void Going_On() override
	{
		bool free = true;
		if (tried && (free = tried->try_lock()))
			tried->unlock();
		std::lock_guard<std::mutex> hold(lock);
		threads.insert(std::this_thread::get_id());
		++steps;
		lock_held_at_a_step = lock_held_at_a_step || !free;
		stepped.notify_all();
	}
	void Writing(const std::string &path) override
	{
		std::lock_guard<std::mutex> hold(lock);
		threads.insert(std::this_thread::get_id());
		written.push_back(path);
	}
	// Whether it has been stepped `count` times, waiting for it at most HANG.
	bool Await_Steps(int count)
	{
		std::unique_lock<std::mutex> hold(lock);
		return stepped.wait_for(hold, HANG, [&] { return steps >= count; });
	}

	std::mutex lock;
	std::condition_variable stepped;
	std::set<std::thread::id> threads;
	std::vector<std::string> written;
	int steps = 0;
	bool lock_held_at_a_step = false;

private:
	std::mutex *tried;
	WORK_WATCH *before;
};

// A call that blocks runs on a thread of its own while this one steps the watch; its answer
// and its errno come back as it left them. Unwatched, it runs here.
TEST(WorkStep, ABlockingCallStepsTheWatchMeanwhileAndAnswersAsItEnded)
{
	const std::thread::id here = std::this_thread::get_id();
	std::thread::id ran_on;
	{
		RECORDING_WATCH watch;
		errno = 0;
		const int answer = Gv_Work_Wait([&] {
			ran_on = std::this_thread::get_id();
			// Ends only once the watch was stepped meanwhile (or never, at the limit).
			const bool stepped = watch.Await_Steps(2);
			errno = EIO;
			return stepped ? -7 : -1;
		});
		EXPECT_EQ(answer, -7);
		EXPECT_EQ(errno, EIO);
		EXPECT_NE(ran_on, here);
		std::lock_guard<std::mutex> hold(watch.lock);
		EXPECT_EQ(watch.threads, std::set<std::thread::id>{here});
	}
	EXPECT_EQ(Gv_Work_Watch(), nullptr);
	errno = 0;
	EXPECT_EQ(Gv_Work_Wait([&] {
		ran_on = std::this_thread::get_id();
		errno = ENOSPC;
		return 3;
	}),
		3);
	EXPECT_EQ(errno, ENOSPC);
	EXPECT_EQ(ran_on, here);
}

// A sync waits for the disk as long as other programs keep it busy: the sync of a folder, as
// a save's put-in-place makes it, keeps the watch stepped meanwhile, and its failure comes back.
TEST(WorkStep, AFoldersSyncThatWaitsOnTheDiskStepsTheWatch)
{
	static RECORDING_WATCH *watching;
	static int fail_with;
	RECORDING_WATCH watch;
	watching = &watch;
	gv_sync = [](int) {
		// The disk answers once the watch was stepped meanwhile (or never, at the limit).
		const bool stepped = watching->Await_Steps(3);
		errno = stepped ? fail_with : ETIMEDOUT;
		return stepped && !fail_with ? 0 : -1;
	};
	for (int error : {0, EIO})
	{
		fail_with = error;
		EXPECT_EQ(Gv_Sync_Folder(std::string("./site.gvf")), error);
		std::lock_guard<std::mutex> hold(watch.lock);
		EXPECT_EQ(watch.threads, std::set<std::thread::id>{std::this_thread::get_id()});
		watch.steps = 0;
	}
	gv_sync = ::fsync;
}

// A wait on helpers lets its lock go while it steps the watch: the helper that the wait is
// for takes it meanwhile.
TEST(WorkStep, AWaitForHelpersStepsTheWatchWithItsLockLetGo)
{
	std::mutex lock;
	std::condition_variable changed;
	bool ready = false;
	RECORDING_WATCH watch(&lock);
	std::thread helper([&] {
		if (!watch.Await_Steps(2))
			return; // the wait below then fails at its own limit
		std::lock_guard<std::mutex> hold(lock);
		ready = true;
		changed.notify_all();
	});
	{
		std::unique_lock<std::mutex> hold(lock);
		Gv_Work_Wait_For(changed, hold, [&] { return ready; });
		EXPECT_TRUE(hold.owns_lock());
		EXPECT_TRUE(ready);
	}
	helper.join();
	std::lock_guard<std::mutex> hold(watch.lock);
	EXPECT_GE(watch.steps, 2);
	EXPECT_FALSE(watch.lock_held_at_a_step);
	EXPECT_EQ(watch.threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

class WorkStepSave : public TempFolderTest
{
protected:
	// A file of the lane whose text is `pieces` times `line`, each piece made on a helper;
	// null when it cannot be opened (the test failing).
	LANE_FILE *Lane_File(FILE_LANE &lane, const std::string &name, const std::string &line, int pieces)
	{
		LANE_FILE *file = lane.Open(Path(name.c_str()));
		EXPECT_NE(file, nullptr) << lane.Refusal();
		for (int piece = 0; file && piece < pieces; ++piece)
			lane.Add(
				file,
				[line](LANE_TEXT &text) {
					Resize_Text(text, line.size());
					std::copy(line.begin(), line.end(), text.begin());
				},
				line.size());
		if (file)
			lane.Close(file);
		return file;
	}
};

// A save set's files, written through a file lane and its helpers, each told to the watch by
// name on the thread that installed it; none is told from a lane's threads.
TEST_F(WorkStepSave, ASaveSetTellsTheWatchEachFileOnItsOwnThread)
{
	const std::string grid = Path("site.gvg"), zones = Path("site.gvp");
	RECORDING_WATCH watch;
	{
		FILE_SET set(Gv_Save_Journal(Path("site.gvf")));
		for (const std::string &path : {grid, zones})
		{
			SAFE_FILE out(path);
			ASSERT_NE(out.File(), nullptr) << out.Refusal();
			for (int line = 0; line < 20000; ++line)
				std::fprintf(out.File(), "%d %s\n", line, path.c_str());
			ASSERT_TRUE(out.Commit()) << out.Refusal();
		}
		FILE_LANE lane;
		LANE_FILE *file = Lane_File(lane, "site.gvb", "boundaries\n", 8);
		ASSERT_NE(file, nullptr);
		EXPECT_EQ(lane.Wait(file), FILE_LANE::WRITTEN) << lane.Failure(file);
		ASSERT_TRUE(set.Commit()) << set.Failure();
	}
	EXPECT_EQ(Read(grid).substr(0, 2), "0 ");
	EXPECT_EQ(Read(Path("site.gvb")).substr(0, 11), "boundaries\n");
	std::lock_guard<std::mutex> hold(watch.lock);
	EXPECT_EQ(watch.written, (std::vector<std::string>{grid, zones}));
	EXPECT_EQ(watch.threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

// A long work begun inside another installs its own watch and gives the outer one back, again
// and again, while a lane writes (its writer syncs each file, asking whether it is watched):
// the lane's threads never tell either watch, and the files are written whole.
TEST_F(WorkStepSave, AWatchChangedWhileALaneWritesIsNeverToldFromTheLane)
{
	const int FILES = 6;
	RECORDING_WATCH outer;
	FILE_LANE lane;
	std::vector<LANE_FILE *> files;
	for (int f = 0; f < FILES; ++f)
	{
		files.push_back(Lane_File(lane, "part" + std::to_string(f) + ".txt", "file " + std::to_string(f) + "\n", 4));
		ASSERT_NE(files.back(), nullptr);
	}
	std::set<std::thread::id> told; // the threads any watch was told on
	const auto start = std::chrono::steady_clock::now();
	do
	{
		RECORDING_WATCH inner;
		Gv_Work_Step();
		std::lock_guard<std::mutex> hold(inner.lock);
		told.insert(inner.threads.begin(), inner.threads.end());
	} while (lane.State(files.back()) == FILE_LANE::PENDING && std::chrono::steady_clock::now() - start < HANG);
	for (int f = 0; f < FILES; ++f)
	{
		const std::string line = "file " + std::to_string(f) + "\n";
		EXPECT_EQ(lane.Wait(files[static_cast<size_t>(f)]), FILE_LANE::WRITTEN) << lane.Failure(files[static_cast<size_t>(f)]);
		EXPECT_EQ(Read(Path(("part" + std::to_string(f) + ".txt").c_str())), line + line + line + line);
	}
	std::lock_guard<std::mutex> hold(outer.lock);
	told.insert(outer.threads.begin(), outer.threads.end());
	EXPECT_EQ(told, std::set<std::thread::id>{std::this_thread::get_id()});
}

} // namespace
