#include "core/ordered.h"
#include "core/scratch.h"
#include "threadrefuse.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <set>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Piece i: its number and a run of letters whose length varies, so that texts of
// earlier pieces come back both larger and smaller than the next one needs.
void Piece(int i, PIECE_TEXT &text)
{
	std::string made = std::to_string(i) + ":" + std::string(static_cast<size_t>((i * 7919) % 3000), 'a' + i % 26) + ";";
	text.insert(text.end(), made.begin(), made.end());
}

// Pieces 0 to count - 1, one after the other.
std::string Pieces(int count)
{
	std::string all;
	for (int i = 0; i < count; ++i)
	{
		PIECE_TEXT text;
		Piece(i, text);
		all.append(text.begin(), text.end());
	}
	return all;
}

} // namespace

TEST(MadeInOrder, PiecesAreUsedInOrderWhateverTheThreads)
{
	for (int threads : {1, 2, 4, 9})
		for (int count : {1, 2, 7, 300})
		{
			std::string got;
			int next = 0;
			bool empty = true;
			Make_In_Order(
				count, threads,
				[&empty](int i, PIECE_TEXT &text) {
					if (!text.empty())
						empty = false; // a text comes to make empty, even one used before
					Piece(i, text);
				},
				[&](int i, PIECE_TEXT &text) {
					EXPECT_EQ(i, next++);
					got.append(text.begin(), text.end());
				});
			EXPECT_TRUE(empty) << threads << " threads, " << count << " pieces";
			EXPECT_EQ(next, count);
			EXPECT_TRUE(got == Pieces(count)) << threads << " threads, " << count << " pieces";
		}
	Make_In_Order(0, 4, [](int, PIECE_TEXT &) { FAIL(); }, [](int, PIECE_TEXT &) { FAIL(); });
}

TEST(MadeInOrder, ThreadsTheSystemRefusesLeaveTheirPiecesToTheOthers)
{
	// None of the workers asked for, or one: the pieces are made all the same, in order.
	for (long granted : {0L, 1L})
	{
		std::string got;
		int next = 0;
		{
			thread_refusal::REFUSING refusing(granted);
			Make_In_Order(300, 4, Piece, [&](int i, PIECE_TEXT &text) {
				EXPECT_EQ(i, next++);
				got.append(text.begin(), text.end());
			});
		}
		EXPECT_EQ(next, 300) << granted;
		EXPECT_TRUE(got == Pieces(300)) << granted;
	}
}

TEST(EachPiece, EveryPieceRunsOnceWhateverTheThreadsAndPiecesMayShareWorkOut)
{
	for (int threads : {1, 2, 4, 9})
		for (int count : {0, 1, 2, 7, 300})
		{
			std::vector<std::atomic<int>> runs(static_cast<size_t>(count));
			For_Each_Piece(count, threads, [&](int i) {
				++runs[static_cast<size_t>(i)];
				// A piece that shares its own work out, on the threads kept for the outer one.
				std::atomic<int> inner{0};
				For_Each_Piece(5, threads, [&](int) { ++inner; });
				EXPECT_EQ(inner.load(), 5);
			});
			for (int i = 0; i < count; ++i)
				EXPECT_EQ(runs[static_cast<size_t>(i)].load(), 1)
					<< threads << " threads, piece " << i << " of " << count;
		}
}

TEST(EachPiece, AFailingPieceIsThrownToTheCallerAndTheThreadsGoOn)
{
	for (int threads : {1, 4})
	{
		std::atomic<int> runs{0};
		EXPECT_THROW(For_Each_Piece(100, threads,
		                            [&](int i) {
			                            ++runs;
			                            if (i == 3)
				                            throw std::runtime_error("piece 3");
		                            }),
		             std::runtime_error);
		EXPECT_GE(runs.load(), 1);
		std::atomic<int> after{0};
		For_Each_Piece(100, threads, [&](int) { ++after; });
		EXPECT_EQ(after.load(), 100) << threads;
	}
}

// Each thread keeps scratch of its own from piece to piece, the helpers of ordered work as
// the caller; a thread that ends frees its own (the sanitized build finds it otherwise).
TEST(EachPiece, EachThreadKeepsItsOwnScratchFromPieceToPiece)
{
	std::mutex lock;
	std::map<std::thread::id, std::vector<int> *> seen;
	bool shared = false;
	for (int round = 0; round < 3; ++round)
		For_Each_Piece(64, 4, [&](int) {
			std::vector<int> &mine = GV_THREAD_SCRATCH<std::vector<int>>::Mine();
			mine.push_back(1);
			std::lock_guard<std::mutex> hold(lock);
			auto [at, made] = seen.emplace(std::this_thread::get_id(), &mine);
			shared = shared || (!made && at->second != &mine);
		});
	EXPECT_FALSE(shared);
	std::set<std::vector<int> *> distinct;
	for (const auto &[thread, scratch] : seen)
		distinct.insert(scratch);
	EXPECT_EQ(distinct.size(), seen.size());
	// A thread that ends gives its scratch back.
	struct COUNTED
	{
		static int &Alive()
		{
			static int alive = 0;
			return alive;
		}
		COUNTED() { ++Alive(); }
		~COUNTED() { --Alive(); }
	};
	std::thread([] {
		GV_THREAD_SCRATCH<std::vector<int>>::Mine().assign(1000, 7);
		GV_THREAD_SCRATCH<COUNTED>::Mine();
	}).join();
	EXPECT_EQ(COUNTED::Alive(), 0);
}

TEST(MadeInOrder, AThrowOnAWorkerOrOnTheCallerEndsTheCallThereAndIsThrownHere)
{
	// The maker throws only on a helper thread, only on the calling thread, or the user
	// throws: the call ends with the first exception, no piece after it is used, every
	// helper is joined (nothing ends the program), and the next call works.
	enum
	{
		ON_A_WORKER,
		ON_THE_CALLER,
		IN_USE
	};
	const std::thread::id caller = std::this_thread::get_id();
	for (int where : {ON_A_WORKER, ON_THE_CALLER, IN_USE})
		for (int threads : {1, 4})
		{
			if (where == ON_A_WORKER && threads == 1)
				continue;
			std::atomic<int> thrown{0};
			int used = 0;
			try
			{
				Make_In_Order(
					400, threads,
					[&](int i, PIECE_TEXT &text) {
						// The thread that is to throw does; any other waits until it has.
						if (where != IN_USE)
						{
							const bool on_caller = std::this_thread::get_id() == caller;
							if ((where == ON_THE_CALLER) == on_caller)
							{
								if (thrown++ == 0)
									throw std::runtime_error("piece " + std::to_string(i));
							}
							else
								while (thrown.load() == 0)
									std::this_thread::yield();
						}
						Piece(i, text);
					},
					[&](int i, PIECE_TEXT &) {
						if (where == IN_USE && i == 30)
							throw std::runtime_error("using 30");
						++used;
					});
				ADD_FAILURE() << "nothing thrown, " << where << ", " << threads << " threads";
			}
			catch (const std::runtime_error &e)
			{
				std::string what = e.what();
				EXPECT_EQ(what.rfind(where == IN_USE ? "using 30" : "piece ", 0), 0u) << what;
			}
			EXPECT_LT(used, 400) << where << ", " << threads << " threads";
			int after = 0;
			Make_In_Order(50, threads, Piece, [&](int i, PIECE_TEXT &) { EXPECT_EQ(i, after++); });
			EXPECT_EQ(after, 50);
		}
}
