// The save on the way out of an input mode fails (its files read-only, its folder removed, its
// project file a symbolic link to a file of another folder): the question asked again offers
// Save As, which writes the whole project with the edit in a folder of the user's and goes on
// out of the mode; No, which drops only the edit made in the mode: what the project held
// before the mode was entered stays, also in a later Save As; and Cancel, which stays in the
// mode with the edit. Every input mode of the main window that edits the model.
#include "failsave.h"

namespace {

class FailedSaveRoads : public FailedSaveRoad
{
protected:
	// The edit, the failed save and the answer, and what the answer leaves.
	void Answer_After_Failed_Save(
		const MODE_CASE &c, const FAILURE &failure, EVENT_TYPE answer, const std::map<std::string, std::string> &site)
	{
		ASSERT_NO_FATAL_FAILURE(Edit_Then_Fail(c, failure, site));
		std::vector<std::string> asked;
		ASSERT_NO_FATAL_FAILURE(Leave_Answering(answer, asked));
		if (answer == NOT_SAVED_WINDOW::SAVE_AS)
		{
			// The whole project with the edit, and the way out goes on.
			ASSERT_NO_FATAL_FAILURE(Choose_Copy_And_Reopen());
			EXPECT_TRUE(c.had(*this));
			EXPECT_TRUE(c.edited(*this));
		}
		else
		{
			EXPECT_EQ(window->Current_Mode(), 0) << ::testing::PrintToString(asked) << ::testing::PrintToString(warned);
			EXPECT_TRUE(c.had(*this));
			EXPECT_EQ(c.edited(*this), c.Kept_On_No(failure));
			// A later Save As holds what was there before, without the edit.
			Choose_Menu(app, window->Menu_Bar(), {"&File", "Save &As"});
			ASSERT_NO_FATAL_FAILURE(Choose_Copy_And_Reopen());
			EXPECT_TRUE(c.had(*this));
			EXPECT_EQ(c.edited(*this), c.Kept_On_No(failure));
		}
	}
	void Every_Mode_And_Answer(size_t failure_index)
	{
		Make_Site_In_Its_Folder();
		const std::map<std::string, std::string> site = Files_In(Path("proj"));
		const FAILURE failure = Failures().at(failure_index);
		for (const MODE_CASE &c : Cases())
			for (EVENT_TYPE answer : {NOT_SAVED_WINDOW::SAVE_AS, NOT_SAVED_WINDOW::LEAVE})
			{
				if (!c.Fails(failure))
					continue;
				SCOPED_TRACE(std::string(c.name) + ", " + failure.name + ", " +
					(answer == NOT_SAVED_WINDOW::LEAVE ? "No" : "Save As"));
				Answer_After_Failed_Save(c, failure, answer, site);
				failure.after(*this);
				End_Letting_Go();
			}
	}
	void Cancel_After_Failed_Save(const MODE_CASE &c, const FAILURE &failure, const std::map<std::string, std::string> &site)
	{
		ASSERT_NO_FATAL_FAILURE(Edit_Then_Fail(c, failure, site));
		std::vector<std::string> asked;
		ASSERT_NO_FATAL_FAILURE(Leave_Answering(NOT_SAVED_WINDOW::CANCEL, asked));
		EXPECT_EQ(window->Current_Mode(), c.mode);
		EXPECT_TRUE(c.had(*this));
		EXPECT_TRUE(c.edited(*this));
		MODULE *module = window->Mode_Module(c.mode);
		ASSERT_NE(module, nullptr);
		EXPECT_NE(module->Unsaved(), 0);
	}
};

// Each failure in a test of its own: the suite runs them side by side.
TEST_F(FailedSaveRoads, ReadOnlyFilesSaveAsKeepsTheEditAndNoDropsOnlyTheEdit)
{
	Every_Mode_And_Answer(0);
}

TEST_F(FailedSaveRoads, FolderRemovedSaveAsKeepsTheEditAndNoDropsOnlyTheEdit)
{
	Every_Mode_And_Answer(1);
}

TEST_F(FailedSaveRoads, ProjectFileLinkedOutSaveAsKeepsTheEditAndNoDropsOnlyTheEdit)
{
	Every_Mode_And_Answer(2);
}

// Cancel after the failed save stays in the mode with the edit, still unsaved.
TEST_F(FailedSaveRoads, CancelStaysInTheModeWithTheEdit)
{
	Make_Site_In_Its_Folder();
	const std::map<std::string, std::string> site = Files_In(Path("proj"));
	const std::vector<FAILURE> failures = Failures();
	int turn = 0;
	for (const MODE_CASE &c : Cases())
	{
		while (!c.Fails(failures[turn % failures.size()]))
			++turn;
		const FAILURE &failure = failures[turn++ % failures.size()];
		SCOPED_TRACE(std::string(c.name) + ", " + failure.name);
		Cancel_After_Failed_Save(c, failure, site);
		failure.after(*this);
		End_Letting_Go();
	}
}

} // namespace
