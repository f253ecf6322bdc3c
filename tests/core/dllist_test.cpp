/*
 * Checks the linked list and, with it, the time list and the string buffer. The list tests fill a
 * DLLIST with Tracked objects, move its one cursor by adding, walking and removing, and read the
 * cursor back. Tracked counts its living objects in a shared static, which shows whether a list
 * deleted what it owned. Each test must therefore bring that count back to 0, or the exact counts
 * of later tests in the same process fail.
 */
#include "core/dllist.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Tracked
{
	static int alive;
	int key;
	int tag;
	Tracked(int k, int t = 0) : key(k), tag(t) { ++alive; }
	virtual ~Tracked() { --alive; }
};
int Tracked::alive = 0;

// Compares the keys only, so equal keys answer 0 whatever their tags, and the tags can show
// whether a sort kept their order.
int By_Key(const void *a, const void *b)
{
	return static_cast<const Tracked *>(a)->key - static_cast<const Tracked *>(b)->key;
}

// Walks with the list's own cursor and leaves it off the end; a caller that needs a position must
// set it again, as SortIsStable does with First().
std::vector<int> Keys(DLLIST<Tracked> &list)
{
	std::vector<int> keys;
	for (Tracked *t = list.First(); t; t = list.Next())
		keys.push_back(t->key);
	return keys;
}

TEST(Dllist, CursorFollowsAddAndWalk)
{
	DLLIST<Tracked> list;
	list.Add(new Tracked(1));
	EXPECT_EQ(list.Position(), 1);
	EXPECT_EQ(list.Current()->key, 1);
	list.Add(new Tracked(2));
	list.Add(new Tracked(3));
	EXPECT_EQ(list.Current()->key, 1); // Add to a non-empty list leaves the cursor
	list.Go_Last();
	EXPECT_EQ(list.Next(), nullptr); // off the end ...
	EXPECT_EQ(list.Position(), 3);   // ... keeping its last position
	EXPECT_EQ(list.Current(), nullptr);
	EXPECT_EQ(list.Go_To(2)->key, 2);
	EXPECT_EQ(list.Go_To(4), nullptr);
}

TEST(Dllist, RemoveKeepsCursorOnFollowingLink)
{
	DLLIST<Tracked> list;
	for (int k : {1, 2, 3, 4})
		list.Add(new Tracked(k));
	list.Go_To(2);
	EXPECT_EQ(list.Remove(), 1);
	EXPECT_EQ(list.Position(), 2);
	EXPECT_EQ(list.Current()->key, 3);
	list.Go_Last();
	list.Remove();
	// The last link has no follower, so the cursor falls back to the one before it: key 3,
	// position 2.
	EXPECT_EQ(list.Current()->key, 3);
	EXPECT_EQ(list.Position(), 2);
	list.First();
	list.Remove();
	EXPECT_EQ(list.Current()->key, 3);
	EXPECT_EQ(list.Position(), 1);
	list.Remove();
	EXPECT_EQ(list.Count(), 0);
	EXPECT_EQ(list.Position(), 0);
	EXPECT_EQ(list.Remove(), 1); // no cursor: still 1
	EXPECT_EQ(Tracked::alive, 0);
}

TEST(Dllist, SortIsStable)
{
	DLLIST<Tracked> list;
	list.Set_Compare(By_Key);
	list.Add(new Tracked(3));
	list.Add(new Tracked(1, 1));
	list.Add(new Tracked(2));
	list.Add(new Tracked(1, 2));
	list.Sort();
	EXPECT_EQ(Keys(list), (std::vector<int>{1, 1, 2, 3}));
	list.First();
	EXPECT_EQ(list.Current()->tag, 1);
	EXPECT_EQ(list.Next()->tag, 2);
}

TEST(Dllist, OwnershipIsTakenAtAdd)
{
	{
		DLLIST<Tracked> owning;
		owning.Add(new Tracked(1));
		owning.Add(new Tracked(2));
		EXPECT_EQ(Tracked::alive, 2);
	}
	EXPECT_EQ(Tracked::alive, 0);

	Tracked kept(9);
	{
		DLLIST<Tracked> refs;
		refs.owns = 0;
		refs.Add(&kept);
		// The flag is read when a link is added: the link to kept stays unowned, and Clear deletes
		// only the object with key 5.
		refs.owns = 1;
		refs.Add(new Tracked(5)); // only later links own
		refs.Clear();
		EXPECT_EQ(refs.Count(), 0);
	}
	EXPECT_EQ(Tracked::alive, 1);
}

TEST(Dllist, FastPoolRefusesWhenFull)
{
	DLLIST<Tracked> list;
	list.Use_Fast_Pool(2);
	list.Add(new Tracked(1));
	list.Add(new Tracked(2));
	Tracked *extra = new Tracked(3);
	testing::internal::CaptureStdout();
	list.Add(extra);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "fast pool overflow!\n");
	EXPECT_EQ(list.Count(), 2);
	// The list refused it, so it still belongs to the test.
	delete extra;
	list.Clear();
	EXPECT_EQ(Tracked::alive, 0); // an owning pool list deletes what it drops
	list.Add(new Tracked(4));
	EXPECT_EQ(Keys(list), (std::vector<int>{4}));
}

TEST(TimeList, LimitAndOrder)
{
	TIME_LIST limited;
	limited.limit = 10.0;
	limited.Add_Interval(0.0, 10.0);
	ASSERT_EQ(limited.Count(), 1);
	// The interval's end equals the limit of 10 and is left out.
	EXPECT_EQ(*limited.First(), 0.0);

	TIME_LIST open;
	// The ends are given in reverse and come out in order; adding 5 again makes no second entry.
	open.Add_Interval(5.0, 2.0);
	open.Add(5.0);
	ASSERT_EQ(open.Count(), 2);
	EXPECT_EQ(*open.First(), 2.0);
	EXPECT_EQ(*open.Next(), 5.0);

	// Only a bit-for-bit equal time is the same time.
	TIME_LIST close;
	close.Add(1.0000000001);
	close.Add(1.0);
	close.Add(1.0);
	ASSERT_EQ(close.Count(), 2);
	EXPECT_EQ(*close.First(), 1.0);
}

TEST(StringBuffer, GrowsInsteadOfOverflowing)
{
	STRING_BUFFER buffer;
	EXPECT_STREQ(buffer.Text(), "");
	// 600 characters, then two: the shorter text must replace the longer one wholly.
	std::string long_text(600, 'x');
	buffer.Set(long_text.c_str());
	EXPECT_EQ(buffer.Text(), long_text);
	buffer.Set("ab");
	EXPECT_STREQ(buffer.Text(), "ab");
}

} // namespace
