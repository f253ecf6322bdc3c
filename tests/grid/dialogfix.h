// The fixture of the grid design dialogs that stand alone: a kit application for the test
// with a recording main window behind the dialog, refusals shown in the program's error box
// and answered OK, and the user's steps of typing into a field and pressing a button.
#pragma once

#include "tests/core/tempfolder.h"
#include "tests/widgets/dialogtest.h"

#include "kit/kit_test.h"
#include "widgets/helpsys.h"

class GridDialogTest : public TempFolderTest
{
protected:
	void SetUp() override
	{
		TempFolderTest::SetUp();
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		app = new KIT_TEST_APPLICATION;
		UI_WINDOW_OBJECT::errorSystem = &errors;
		main_window = new RECORDING_MAIN;
		app->windowManager->Add(main_window);
		app->Answer_Modal(DLG_OK);
		app->Drain();
	}
	void TearDown() override
	{
		UI_WINDOW_OBJECT::errorSystem = nullptr;
		delete app;
		TempFolderTest::TearDown();
	}
	// Types a value into a field and leaves it, as the user does.
	void Enter(UI_WINDOW_OBJECT *field, const char *text)
	{
		app->Focus(field);
		app->Drain();
		app->Type(text);
		app->Key(KIT_KEY_TAB);
		app->Drain();
	}
	void Press(UIW_WINDOW *dialog, const char *text)
	{
		app->Click(KIT_TEST_APPLICATION::Find_Text(dialog, text));
		app->Drain();
	}

	KIT_TEST_APPLICATION *app = nullptr;
	ERROR_SYSTEM errors;
	RECORDING_MAIN *main_window = nullptr;
};
