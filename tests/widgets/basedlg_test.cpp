// The OK and Cancel tails every dialog shares: OK stores the values once, closes the dialog and
// only then tells its event; a refused OK keeps the dialog and its values; Cancel closes and
// tells without storing.
#include "dialogtest.h"

#include "widgets/basedlg.h"
#include "widgets/helpbtn.h"
#include "widgets/tablewin.h"
#include "kit/uiw_group.h"
#include "kit/uiw_number.h"

#include <algorithm>

namespace
{
const EVENT_TYPE BASEDLG_TEST_DONE = 12901, BASEDLG_TEST_CANCELLED = 12902;

// A dialog with OK and Cancel whose Store counts; OK is refused while `refuse` is set.
class COUNTING_DIALOG : public BASE_DIALOG
{
public:
	COUNTING_DIALOG(int *stores_, const bool *refuse_, EVENT_TYPE then_)
		: BASE_DIALOG(5, 5, 30, 6, WOF_BORDER), stores(stores_), refuse(refuse_), then(then_)
	{
		*this + new UIW_BORDER + new UIW_TITLE("Counting") +
			new HELP_BUTTON(2, 2, 10, "&OK", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, OK_EVENT) +
			new HELP_BUTTON(14, 2, 10, "&Cancel", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr,
				CANCEL_EVENT);
	}
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		switch (event.type)
		{
		case OK_EVENT:
			if (!*refuse)
				Store_And_Close(then);
			return event.type;
		case CANCEL_EVENT:
			Close_And_Post(BASEDLG_TEST_CANCELLED);
			return event.type;
		default:
			return BASE_DIALOG::Event(event);
		}
	}

protected:
	void Store() override { ++*stores; }

private:
	int *stores;
	const bool *refuse;
	EVENT_TYPE then;
};

class DialogTails : public testing::Test
{
protected:
	void SetUp() override
	{
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		app = new KIT_TEST_APPLICATION;
		main = new RECORDING_MAIN;
		app->windowManager->Add(main);
		app->Drain();
	}
	void TearDown() override
	{
		delete log;
		delete app;
	}
	void Open(EVENT_TYPE then)
	{
		dialog = new COUNTING_DIALOG(&stores, &refuse, then);
		app->windowManager->Add(dialog);
		app->Drain();
		log = new EVENT_LOG(*app);
	}
	void Press(const char *button)
	{
		Press_Text(*app, dialog, button);
	}
	bool Shown() const { return app->windowManager->Is_Shown(dialog); }

	KIT_TEST_APPLICATION *app = nullptr;
	RECORDING_MAIN *main = nullptr;
	COUNTING_DIALOG *dialog = nullptr;
	EVENT_LOG *log = nullptr;
	int stores = 0;
	bool refuse = false;
};
} // namespace

TEST_F(DialogTails, OkStoresOnceClosesAndThenTellsItsEvent)
{
	Open(BASEDLG_TEST_DONE);
	Press("&OK");
	EXPECT_EQ(stores, 1);
	EXPECT_FALSE(Shown());
	EXPECT_EQ(main->got, std::vector<EVENT_TYPE>{BASEDLG_TEST_DONE});
	auto close = std::find(log->types.begin(), log->types.end(), S_CLOSE);
	auto done = std::find(log->types.begin(), log->types.end(), BASEDLG_TEST_DONE);
	ASSERT_NE(close, log->types.end());
	EXPECT_LT(close, done);
}

TEST_F(DialogTails, OkWithoutAnEventOnlyStoresAndCloses)
{
	Open(0);
	Press("&OK");
	EXPECT_EQ(stores, 1);
	EXPECT_FALSE(Shown());
	EXPECT_EQ(main->got, std::vector<EVENT_TYPE>{});
}

TEST_F(DialogTails, ARefusedOkKeepsTheDialogAndStoresNothing)
{
	refuse = true;
	Open(BASEDLG_TEST_DONE);
	Press("&OK");
	EXPECT_EQ(stores, 0);
	EXPECT_TRUE(Shown());
	EXPECT_EQ(main->got, std::vector<EVENT_TYPE>{});
	refuse = false;
	Press("&OK");
	EXPECT_EQ(stores, 1);
	EXPECT_FALSE(Shown());
}

TEST_F(DialogTails, CancelClosesAndTellsWithoutStoring)
{
	Open(BASEDLG_TEST_DONE);
	Press("&Cancel");
	EXPECT_EQ(stores, 0);
	EXPECT_FALSE(Shown());
	EXPECT_EQ(main->got, std::vector<EVENT_TYPE>{BASEDLG_TEST_CANCELLED});
}

namespace
{
// A dialog that leaves OK and Cancel to the base: it only checks, stores and names what
// each posts. Its buttons sit in the window, in a group, or are missing.
enum BUTTONS_AT { IN_WINDOW, IN_GROUP, NO_BUTTONS };

class DEFAULT_TAILS_DIALOG : public BASE_DIALOG
{
public:
	DEFAULT_TAILS_DIALOG(BUTTONS_AT at, int *stores_, const bool *refuse_)
		: BASE_DIALOG(5, 5, 30, 8, WOF_BORDER), stores(stores_), refuse(refuse_)
	{
		*this + new UIW_BORDER + new UIW_TITLE("Defaults");
		if (at == NO_BUTTONS)
			return;
		UIW_WINDOW *holder = this;
		if (at == IN_GROUP)
			Add(holder = new UIW_GROUP(1, 1, 27, 4, "Buttons"));
		*holder + new HELP_BUTTON(1, 1, 10, "&OK", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, OK_EVENT) +
			new HELP_BUTTON(13, 1, 10, "&Cancel", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr,
				CANCEL_EVENT);
	}

protected:
	bool Check() override { return !*refuse; }
	void Store() override { ++*stores; }
	EVENT_TYPE OK_Then() const override { return BASEDLG_TEST_DONE; }
	EVENT_TYPE Cancel_Then() const override { return BASEDLG_TEST_CANCELLED; }

private:
	int *stores;
	const bool *refuse;
};
} // namespace

TEST_F(DialogTails, TheBaseTakesOkAndCancelOfTheDialogsOwnButtons)
{
	struct CASE
	{
		BUTTONS_AT at;
		const char *press;
		bool refused;
		int stores;
		bool shown;
		EVENT_TYPE told; // 0: nothing
	};
	const CASE cases[] = {
		{IN_WINDOW, "&OK", false, 1, false, BASEDLG_TEST_DONE},
		{IN_WINDOW, "&OK", true, 0, true, 0},
		{IN_WINDOW, "&Cancel", false, 0, false, BASEDLG_TEST_CANCELLED},
		{IN_GROUP, "&OK", false, 1, false, BASEDLG_TEST_DONE},
		{IN_GROUP, "&Cancel", false, 0, false, BASEDLG_TEST_CANCELLED},
	};
	for (const CASE &c : cases)
	{
		SCOPED_TRACE(std::string(c.press) + (c.at == IN_GROUP ? " in a group" : "") + (c.refused ? " refused" : ""));
		stores = 0;
		refuse = c.refused;
		main->got.clear();
		auto *window = new DEFAULT_TAILS_DIALOG(c.at, &stores, &refuse);
		app->windowManager->Add(window);
		app->Drain();
		EVENT_LOG seen(*app);
		Press_Text(*app, window, c.press);
		EXPECT_EQ(stores, c.stores);
		EXPECT_EQ(app->windowManager->Is_Shown(window), c.shown);
		EXPECT_EQ(main->got, c.told ? std::vector<EVENT_TYPE>{c.told} : std::vector<EVENT_TYPE>{});
		if (c.told)
		{
			// Closed first, then told.
			auto close = std::find(seen.types.begin(), seen.types.end(), S_CLOSE);
			auto told = std::find(seen.types.begin(), seen.types.end(), c.told);
			ASSERT_NE(close, seen.types.end());
			EXPECT_LT(close, told);
		}
		if (c.shown)
		{
			app->windowManager->Subtract(window);
			delete window;
		}
	}
}

TEST_F(DialogTails, AWindowWithoutOkOrCancelButtonsLetsTheirEventsPass)
{
	// A tool window in front must not take the OK or Cancel meant for a window behind it.
	auto *window = new DEFAULT_TAILS_DIALOG(NO_BUTTONS, &stores, &refuse);
	app->windowManager->Add(window);
	app->Drain();
	for (EVENT_TYPE type : {BASE_DIALOG::OK_EVENT, BASE_DIALOG::CANCEL_EVENT})
	{
		EXPECT_EQ(window->Event(UI_EVENT(type)), S_UNKNOWN);
		EXPECT_TRUE(Queued_Types(app->eventManager).empty());
	}
	app->eventManager->Put(UI_EVENT(BASE_DIALOG::OK_EVENT));
	app->Drain();
	EXPECT_EQ(stores, 0);
	EXPECT_TRUE(app->windowManager->Is_Shown(window));
	EXPECT_EQ(main->got, std::vector<EVENT_TYPE>{BASE_DIALOG::OK_EVENT});
}

// The keys of a dialog reach it from a field in a row of a table too: Esc leaves it as
// Cancel does, Return and Alt+O take it as OK does.
TEST_F(DialogTails, AFieldInATableRowPassesTheDialogKeysOn)
{
	const struct
	{
		int key, state;
		const char *text;
		EVENT_TYPE told;
		int stored;
	} cases[] = {{KIT_KEY_ESCAPE, 0, nullptr, BASEDLG_TEST_CANCELLED, 0},
		{KIT_KEY_ENTER, 0, nullptr, BASEDLG_TEST_DONE, 1},
		{'o', KIT_STATE_ALT, "o", BASEDLG_TEST_DONE, 1}};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.key);
		main->got.clear();
		stores = 0;
		dialog = new COUNTING_DIALOG(&stores, &refuse, BASEDLG_TEST_DONE);
		TABLE_WINDOW *table = new TABLE_WINDOW(1, 3, 20, 3);
		double value = 1.0;
		UIW_REAL *field = new UIW_REAL(0, 0, 10, &value);
		TABLE_ROW *row = new TABLE_ROW(1, 0, 0, 18, 1);
		row->Add(field);
		table->Add(row);
		dialog->Add(table);
		app->windowManager->Add(dialog);
		app->Drain();
		app->Focus(field);
		app->Drain();
		app->Key(c.key, c.state, c.text);
		app->Drain();
		EXPECT_FALSE(Shown());
		EXPECT_EQ(main->got, std::vector<EVENT_TYPE>{c.told});
		EXPECT_EQ(stores, c.stored);
	}
}
