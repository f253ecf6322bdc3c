// Compiled into every test program that can start a window manager: a test case that
// started one (KIT_TEST_WINDOW_MANAGER) records the property "window_manager" in its
// result, which the program's XML report (GTEST_OUTPUT) holds. Such a case waits on another
// program, whose late focus or stacking a busy machine slows: CI runs it once more when it
// fails (scripts/rerun.py), and only such a case. A case whose waits wait for the manager
// at the wait itself (KIT_TEST_WINDOW_MANAGER::Judge_On_First_Run) carries no mark.
#include "kit/kit_test.h"

#include <gtest/gtest.h>

namespace {

class WINDOW_MANAGER_CASES : public testing::EmptyTestEventListener
{
	void OnTestStart(const testing::TestInfo &) override
	{
		before = KIT_TEST_WINDOW_MANAGER::Started();
		judged = KIT_TEST_WINDOW_MANAGER::Judged_On_First_Run();
	}
	// The case is still the current one here: the property goes into its result. A case
	// whose waits wait for the manager at the wait itself is judged on its first run.
	void OnTestEnd(const testing::TestInfo &) override
	{
		if (KIT_TEST_WINDOW_MANAGER::Started() != before && KIT_TEST_WINDOW_MANAGER::Judged_On_First_Run() == judged)
			testing::Test::RecordProperty("window_manager", "started");
	}
	int before = 0, judged = 0;
};

[[maybe_unused]] const int window_manager_cases_installed =
	(testing::UnitTest::GetInstance()->listeners().Append(new WINDOW_MANAGER_CASES), 1);

} // namespace
