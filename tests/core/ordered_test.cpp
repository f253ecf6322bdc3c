#include "core/ordered.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Piece i: its number and a run of letters whose length varies, so that texts of
// earlier pieces come back both larger and smaller than the next one needs.
void Piece(int i, std::vector<char> &text)
{
	std::string made = std::to_string(i) + ":" + std::string(static_cast<size_t>((i * 7919) % 3000), 'a' + i % 26) + ";";
	text.insert(text.end(), made.begin(), made.end());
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
				[&empty](int i, std::vector<char> &text) {
					if (!text.empty())
						empty = false; // a text comes to make empty, even one used before
					Piece(i, text);
				},
				[&](int i, std::vector<char> &text) {
					EXPECT_EQ(i, next++);
					got.append(text.begin(), text.end());
				});
			EXPECT_TRUE(empty) << threads << " threads, " << count << " pieces";
			EXPECT_EQ(next, count);
			std::string want;
			for (int i = 0; i < count; ++i)
			{
				std::vector<char> text;
				Piece(i, text);
				want.append(text.begin(), text.end());
			}
			EXPECT_TRUE(got == want) << threads << " threads, " << count << " pieces";
		}
	Make_In_Order(0, 4, [](int, std::vector<char> &) { FAIL(); }, [](int, std::vector<char> &) { FAIL(); });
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
