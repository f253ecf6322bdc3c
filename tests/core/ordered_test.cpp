#include "core/ordered.h"

#include <gtest/gtest.h>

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
