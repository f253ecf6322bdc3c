// A test case that started a window manager carries the mark CI reruns by
// (tests/kit/wmcases.cpp), and one that started none, or said it is judged on its first
// run, does not. The cases of a suite run in the order they are written: the last reads
// the results of the three before it.
#include "kit/kit_test.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int Marked(const testing::TestInfo &info)
{
	const testing::TestResult *result = info.result();
	for (int i = 0; i < result->test_property_count(); ++i)
		if (std::string(result->GetTestProperty(i).key()) == "window_manager")
			return 1;
	return 0;
}

TEST(WindowManagerCases, StartsOne)
{
	KIT_NEEDS_DISPLAY();
	if (KIT_TEST_WINDOW_MANAGER::Any_Running())
		GTEST_SKIP() << "another window manager holds the display";
	int before = KIT_TEST_WINDOW_MANAGER::Started();
	KIT_TEST_WINDOW_MANAGER manager;
	EXPECT_EQ(KIT_TEST_WINDOW_MANAGER::Started(), before + 1);
}

TEST(WindowManagerCases, StartsOneJudgedOnItsFirstRun)
{
	KIT_NEEDS_DISPLAY();
	if (KIT_TEST_WINDOW_MANAGER::Any_Running())
		GTEST_SKIP() << "another window manager holds the display";
	KIT_TEST_WINDOW_MANAGER manager;
	KIT_TEST_WINDOW_MANAGER::Judge_On_First_Run();
	EXPECT_TRUE(manager.Running());
}

TEST(WindowManagerCases, StartsNone)
{
	EXPECT_FALSE(KIT_TEST_WINDOW_MANAGER::Any_Running());
}

TEST(WindowManagerCases, OnlyTheCaseThatStartedOneUnjudgedIsMarked)
{
	const testing::TestSuite *suite = testing::UnitTest::GetInstance()->current_test_suite();
	int seen = 0;
	for (int i = 0; i < suite->total_test_count(); ++i)
	{
		const testing::TestInfo &info = *suite->GetTestInfo(i);
		if (!info.should_run() || info.result()->Skipped())
			continue;
		const std::string name = info.name();
		if (name != "StartsOne" && name != "StartsOneJudgedOnItsFirstRun" && name != "StartsNone")
			continue;
		EXPECT_EQ(Marked(info), name == "StartsOne") << name;
		++seen;
	}
	if (seen < 3)
		GTEST_SKIP() << "the cases before this one did not both run";
}

} // namespace
