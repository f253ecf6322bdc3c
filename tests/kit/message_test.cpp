/*
 * Checks message boxes, error reports, the help window and the wrapping of long texts and paths.
 * Control does not return until the box is answered, so a test must arrange the answer beforehand:
 * an event on the queue, Answer_Modal, or a responder that is handed the box while it waits. A
 * wait that nobody answers is closed and counted in Unanswered, which keeps a forgotten answer
 * from passing unnoticed. The help tests read topics from a file written for each test, and the
 * wrapping tests compare widths measured with the display's own text functions.
 */
#include "kit/kit_test.h"
#include "kit/ui_hlp.h"
#include "kit/ui_msg.h"
#include "kit/uiw_button.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_icon.h"

#include <FL/Fl_Widget.H>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

class MessageTest : public ::testing::Test
{
protected:
	KIT_TEST_APPLICATION *app = nullptr;
	void SetUp() override
	{
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		app = new KIT_TEST_APPLICATION;
	}
	void TearDown() override
	{
		delete app;
	}
};

TEST_F(MessageTest, AnswersArriveAsEventsPostedBeforeTheWaitOrFromTheResponder)
{
	struct
	{
		ZAF_MESSAGE_FLAGS buttons;
		EVENT_TYPE posted;
		EVENT_TYPE answer;
	} cases[] = {
		{ZAF_MSG_YES | ZAF_MSG_NO, DLG_YES, DLG_YES},
		{ZAF_MSG_YES | ZAF_MSG_NO, DLG_NO, DLG_NO},
		{ZAF_MSG_YES | ZAF_MSG_NO | ZAF_MSG_CANCEL, DLG_CANCEL, DLG_CANCEL},
		{ZAF_MSG_OK, DLG_OK, DLG_OK},
		{ZAF_MSG_OK | ZAF_MSG_CANCEL, S_CLOSE, DLG_CANCEL}, // closed otherwise: cancel
		{ZAF_MSG_OK, S_CLOSE, DLG_OK},                      // the only button was OK
	};
	for (const auto &c : cases)
	{
		ZAF_MESSAGE_WINDOW message("Confirmation request", "EXCLAMATION", c.buttons, ZAF_MSG_NO, "%s",
			"This line is marked as a reference one.");
		// Put before Control is called, so the answer is already queued when the wait begins.
		app->eventManager->Put(UI_EVENT(c.posted));
		EXPECT_EQ(message.Control(), c.answer) << c.buttons << " " << c.posted;
		EXPECT_FALSE(app->windowManager->Is_Shown(&message));
	}
	EXPECT_EQ(app->Unanswered(), 0);

	// An answer of a button the window lacks is not taken.
	ZAF_MESSAGE_WINDOW question("Fixed line warning", "EXCLAMATION", ZAF_MSG_OK | ZAF_MSG_CANCEL, ZAF_MSG_CANCEL,
		"This interval contains fixed lines");
	app->eventManager->Put(UI_EVENT(DLG_YES));
	// DLG_YES is on the queue first but the box has no such button, so the wait goes on until this
	// answer. A box closed unanswered would also return DLG_CANCEL; the zero from Unanswered is
	// what tells the two apart.
	app->Answer_Modal(DLG_CANCEL);
	EXPECT_EQ(question.Control(), DLG_CANCEL);
	EXPECT_EQ(app->Unanswered(), 0);
}

TEST_F(MessageTest, TheWindowShowsTitleIconLinesAndButtonsAndItsButtonsAnswer)
{
	ZAF_MESSAGE_WINDOW message("Wrong lines' coordinates", "EXCLAMATION", ZAF_MSG_YES | ZAF_MSG_NO, ZAF_MSG_YES,
		"%d%s", 3, " lines were not inserted\r\n   because they coincide with an existing one");
	EXPECT_STREQ(message.Message(),
		"3 lines were not inserted\r\n   because they coincide with an existing one");
	std::vector<std::string> seen;
	// The responder runs inside Control, while the box is shown, and fills seen by reference. A
	// failed ASSERT in it leaves only the lambda, not the test.
	app->Set_Responder([&](UIW_WINDOW *window) {
		seen = KIT_TEST_APPLICATION::Texts(window);
		// The user presses "No".
		UI_WINDOW_OBJECT *no = KIT_TEST_APPLICATION::Find_Text(window, "&No");
		ASSERT_NE(no, nullptr);
		app->Click(no);
	});
	EXPECT_EQ(message.Control(), DLG_NO);
	// The text's line break splits it into two separate texts, and the blanks that begin the
	// second line are kept.
	EXPECT_EQ(seen, (std::vector<std::string>{"Wrong lines' coordinates", "3 lines were not inserted",
		"   because they coincide with an existing one", "&Yes", "&No"}));
	EXPECT_EQ(message.Button_Count(), 2);
	EXPECT_EQ(app->Unanswered(), 0);
	EXPECT_EQ(app->Modal_Texts().size(), 1u);
}

TEST_F(MessageTest, AModalWaitNobodyAnswersIsClosedAndCounted)
{
	ZAF_MESSAGE_WINDOW message("Prohibited move", "EXCLAMATION", ZAF_MSG_OK, ZAF_MSG_OK,
		"This line is marked as a fixed one");
	EXPECT_EQ(message.Control(), DLG_OK);
	// DLG_OK is also what a pressed button would give, so only the count shows that nobody
	// answered.
	EXPECT_EQ(app->Unanswered(), 1);
}

TEST_F(MessageTest, InputForOtherWindowsIsDroppedWhileTheWaitRuns)
{
	// Static because a lambda passed as a plain function pointer cannot capture locals. A static
	// keeps its value between runs of the test, hence the reset.
	static int presses;
	presses = 0;
	UIW_WINDOW *other = new UIW_WINDOW(0, 0, 30, 6);
	UIW_BUTTON *button = new UIW_BUTTON(2, 2, 10, "Press", BTF_NO_TOGGLE, WOF_NO_FLAGS,
		[](UI_WINDOW_OBJECT *, UI_EVENT &, EVENT_TYPE ccode) {
			++presses;
			return ccode;
		});
	other->Add(button);
	app->windowManager->Add(other);
	app->Drain();
	ZAF_MESSAGE_WINDOW message("Warning", "WARN", ZAF_MSG_OK, ZAF_MSG_OK, "Simulation time must be > 0");
	// The box is answered as the user answers it, by input after the click on the other
	// window: input is handled in its order (an answer the program posts would come first).
	app->Set_Responder([&](UIW_WINDOW *box) {
		app->Click(button); // another window: no effect while the box waits
		app->Click(KIT_TEST_APPLICATION::Find_Text(box, "OK"));
	});
	EXPECT_EQ(message.Control(), DLG_OK);
	EXPECT_EQ(presses, 0);
	app->Click(button);
	app->Drain();
	// One and not two: the click made during the wait was dropped for good, not kept for later.
	EXPECT_EQ(presses, 1);
}

TEST_F(MessageTest, AnExitDuringTheWaitEndsItAndReachesTheOuterLoop)
{
	ZAF_MESSAGE_WINDOW message("Warning", "WARN", ZAF_MSG_OK | ZAF_MSG_CANCEL, ZAF_MSG_OK, "Exit now?");
	UIW_WINDOW *main = new UIW_WINDOW(0, 0, 30, 6);
	app->windowManager->Add(main);
	app->eventManager->Put(UI_EVENT(L_EXIT));
	// The box is answered as cancelled although OK was given as its default button.
	EXPECT_EQ(message.Control(), DLG_CANCEL);
	UI_EVENT next;
	// The exit event is back on the queue after ending the wait, so the outer loop can still act
	// on it.
	ASSERT_EQ(app->eventManager->Get(next, Q_NO_BLOCK), 0);
	EXPECT_EQ(next.type, L_EXIT);
}

TEST_F(MessageTest, ErrorSystemBeepsAndShowsOneOkBoxOnlyWithAWindowManagerAndAMessage)
{
	UI_ERROR_SYSTEM errors;
	// The counter is shared by all error systems and may already be above zero, so only
	// differences are compared.
	unsigned long beeps = UI_ERROR_SYSTEM::beepCount;
	EXPECT_EQ(errors.Report_Error(nullptr, 0, "GVTEMP must be set for Network Operation"), 0);
	EXPECT_EQ(errors.Report_Error(app->windowManager, 0, nullptr), 0);
	EXPECT_EQ(UI_ERROR_SYSTEM::beepCount, beeps + 2);
	EXPECT_TRUE(app->Modal_Texts().empty());

	// Must come before the report, which does not return until its box is answered.
	app->Answer_Modal(DLG_OK);
	EXPECT_EQ(errors.ReportError(app->windowManager, 0, "Missing %s file for execution -- contact tech support.",
				  "GOTH.BIN"),
		DLG_OK);
	ASSERT_EQ(app->Modal_Texts().size(), 1u);
	EXPECT_EQ(app->Modal_Texts()[0], "Error\nMissing GOTH.BIN file for execution -- contact tech support.\nOK");
	EXPECT_EQ(UI_ERROR_SYSTEM::beepCount, beeps + 3);
	EXPECT_EQ(app->Unanswered(), 0);
}

class HelpFile : public ::testing::Test
{
protected:
	fs::path file;
	void SetUp() override
	{
		// The process ID in the name keeps test programs running at the same time from overwriting
		// each other's file.
		file = fs::temp_directory_path() / ("gv_help_" + std::to_string(getpid()) + ".HLP");
		// The stream closes when SetUp returns, so the text is complete on disk before a test
		// opens it.
		std::ofstream out(file);
		out << "; help topics of a test\r\n"
			   "text before any topic is a comment\n"
			   "@10013 Main menu\n"
			   "The main menu opens projects.\n"
			   "; a comment inside a topic\n"
			   "\n"
			   "It also starts the engines.\n"
			   "\n"
			   "@61 Constant head\r\n"
			   "Cells whose head is fixed.\r\n"
			   "@x7 not a topic\n"
			   "dropped\n"
			   "@70000 out of range\n"
			   "dropped too\n"
			   "@179\n"
			   "Units without a title.\n"
			   "@180 Units\n"
			   "Choose the units of length and recharge of the\n"
			   "model.\n"
			   "Transport has its own.\n";
	}
	void TearDown() override
	{
		fs::remove(file);
	}
};

TEST_F(HelpFile, TopicsByContextNumberWithTheirTitlesAndTexts)
{
	// Letter case of the name does not matter.
	std::string lower = file.string();
	lower.replace(lower.size() - 4, 4, ".hlp");
	UI_HELP_SYSTEM help(lower.c_str());
	EXPECT_EQ(help.Error(), 0);
	// The headings 10013, 61, 179 and 180 count. "@x7" and "@70000" start no topic, and the lines
	// under them are not added to the topic before.
	EXPECT_EQ(help.Topic_Count(), 4);
	EXPECT_STREQ(help.Topic_Title(10013), "Main menu");
	// The comment line vanishes, the blank line between the sentences stays as a paragraph break,
	// and the blank line before the next heading is cut off.
	EXPECT_STREQ(help.Topic_Text(10013), "The main menu opens projects.\n\nIt also starts the engines.");
	EXPECT_STREQ(help.Topic_Title(61), "Constant head");
	EXPECT_STREQ(help.Topic_Text(61), "Cells whose head is fixed.");
	EXPECT_STREQ(help.Topic_Title(179), "");
	EXPECT_STREQ(help.Topic_Text(179), "Units without a title.");
	// An unknown number gives null, whereas topic 179, which merely lacks a title, gives an empty
	// string.
	EXPECT_EQ(help.Topic_Text(7), nullptr);
	// Lines broken in the middle of a sentence run on; the window wraps them.
	EXPECT_STREQ(help.Topic_Text(180), "Choose the units of length and recharge of the model.\nTransport has its own.");

	UI_HELP_SYSTEM missing("/nonexistent/gvdr.hlp");
	EXPECT_EQ(missing.Error(), 1);
	EXPECT_EQ(missing.Topic_Count(), 0);
}

TEST_F(HelpFile, DisplayHelpShowsTheTopicInTheHelpWindow)
{
	if (!KIT_TEST_APPLICATION::Display_Available())
		GTEST_SKIP() << "no X display";
	KIT_TEST_APPLICATION app;
	// Declared after app, so it is destroyed first, while the window manager still exists.
	UI_HELP_SYSTEM help(file.c_str());
	help.DisplayHelp(app.windowManager, 61);
	app.Drain();
	UIW_WINDOW *window = help.Help_Window();
	ASSERT_TRUE(app.windowManager->Is_Shown(window));
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(window),
		(std::vector<std::string>{"Help - Constant head", "Cells whose head is fixed.", "&Close"}));
	// An unknown topic reuses the same window with a bare title and a standard text, and its
	// number is still recorded as the one shown.
	help.DisplayHelp(app.windowManager, 4242);
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(window),
		(std::vector<std::string>{"Help", UI_HELP_SYSTEM::NO_TOPIC_TEXT, "&Close"}));
	EXPECT_EQ(help.Shown_Topic(), 4242);
	// "Close" takes it down; the help system keeps it for the next topic.
	app.Click(KIT_TEST_APPLICATION::Find_Text(window, "&Close"));
	app.Drain();
	EXPECT_FALSE(app.windowManager->Is_Shown(window));
	help.DisplayHelp(app.windowManager, 10013);
	EXPECT_TRUE(app.windowManager->Is_Shown(window));

	// The help key of an object with a help context opens its topic.
	UIW_WINDOW *dialog = new UIW_WINDOW(0, 0, 20, 5, WOF_NO_FLAGS, WOAF_NO_FLAGS, 61);
	app.windowManager->Add(dialog);
	UI_WINDOW_OBJECT::helpSystem = &help;
	app.Key(KIT_KEY_F + 1, 0, "", dialog);
	app.Drain();
	// This static pointer would outlast the local help system, so it is cleared before the
	// function ends.
	UI_WINDOW_OBJECT::helpSystem = nullptr;
	EXPECT_EQ(help.Shown_Topic(), 61);
}

// A message quoting a damaged file: bytes that are not UTF-8, an '@' the toolkit would read as
// a symbol, and a line far wider than the screen.
TEST_F(MessageTest, TextFromFilesIsShownLiterallyWrappedAndWithinTheScreen)
{
	// The second hex escape ends at the '@', which is not a hex digit, so "C0" stays ordinary
	// text.
	std::string line = "Bad line: \xFF\xFE@C0 ";
	for (int i = 0; i < 60; ++i)
		line += "word" + std::to_string(i) + " ";
	ZAF_MESSAGE_WINDOW message("Warning", "WARN", ZAF_MSG_OK, ZAF_MSG_OK, "%s", line.c_str());
	int widthPixels = message.relative.Width();
	EXPECT_LE(widthPixels, app->display->columns);
	std::vector<std::string> lines;
	app->Set_Responder([&](UIW_WINDOW *window) {
		for (UI_WINDOW_OBJECT *object = window->First(); object; object = object->Next())
			if (object->Native_Widget() && std::string(object->ClassName()) == "UIW_PROMPT")
				lines.push_back(object->Native_Widget()->label());
		app->eventManager->Put(UI_EVENT(DLG_OK));
	});
	EXPECT_EQ(message.Control(), DLG_OK);
	ASSERT_GT(lines.size(), 2u);
	// Each of the two invalid bytes becomes U+FFFD, three bytes in UTF-8, and the '@' is doubled
	// because FLTK takes a single one in a label as the start of a symbol.
	EXPECT_EQ(lines[0].rfind("Bad line: \xEF\xBF\xBD\xEF\xBF\xBD@@C0", 0), 0u) << lines[0];
	for (const std::string &shown : lines)
		EXPECT_LE(UI_DISPLAY().TextWidth(shown.c_str()), Kit_Message_Width() + 8) << shown;
	// The last word is on the last line, so wrapping lost nothing at the end.
	EXPECT_NE(lines.back().find("word59"), std::string::npos);
}

TEST(KitWrap, LinesBreakAtBlanksAndLongWordsBetweenCharacters)
{
	int w = UI_DISPLAY().TextWidth("xxxxxxxxxx");
	int five = UI_DISPLAY().TextWidth("abcde abcde");
	EXPECT_EQ(Kit_Wrap_Text("one\r\ntwo", 1000), (std::vector<std::string>{"one", "two"}));
	// An empty text still yields one empty line, not an empty list.
	EXPECT_EQ(Kit_Wrap_Text("", 1000), (std::vector<std::string>{""}));
	// One pixel too narrow for two words, so each gets its own line and the blank at the break is
	// dropped.
	std::vector<std::string> words = Kit_Wrap_Text("abcde abcde abcde", five - 1);
	EXPECT_EQ(words, (std::vector<std::string>{"abcde", "abcde", "abcde"}));
	// At ten letters to a line, 25 letters make 10 + 10 + 5, three pieces.
	std::vector<std::string> cut = Kit_Wrap_Text(std::string(25, 'x'), w);
	ASSERT_EQ(cut.size(), 3u);
	EXPECT_EQ(cut[0] + cut[1] + cut[2], std::string(25, 'x'));

	// A path longer than a line fills the lines and goes on after a '/'; the words after it
	// wrap at blanks again.
	const std::string path = "The project /home/user/aaaa/bbbb/cccc/dddd/eeee/ffff/gggg/site.gvf was not saved.";
	// The width ends in the middle of a folder's name, so the break has to go back to the last '/'
	// that fits.
	const int line = UI_DISPLAY().TextWidth("The project /home/user/aaa");
	std::vector<std::string> broken = Kit_Wrap_Text(path, line);
	ASSERT_GT(broken.size(), 2u);
	EXPECT_EQ(broken[0], "The project /home/user/");
	std::string joined;
	for (const std::string &piece : broken)
	{
		EXPECT_LE(UI_DISPLAY().TextWidth(piece.c_str()), line) << piece;
		// A piece ending in '/' was broken inside the path and is joined directly; at other breaks
		// a blank was dropped and is put back.
		joined += (joined.empty() || joined.back() == '/' ? "" : " ") + piece;
	}
	EXPECT_EQ(joined, path);
}

// A path longer than a line keeps its first folder and its last parts, its file's name always.
TEST(KitWrap, APathTooLongForALineIsShortenedInItsMiddle)
{
	const std::string path = "/home/user/aaaa/bbbb/cccc/dddd/eeee/site.gvf";
	const int width = UI_DISPLAY().TextWidth("/home/.../dddd/eeee/site.gvf");
	// Each narrower width costs one more part: one pixel less than needed drops "dddd", and when
	// even "/home/.../site.gvf" does not fit, the first folder goes too, leaving the file's name.
	const struct
	{
		int width;
		std::string shown;
	} cases[] = {
		{UI_DISPLAY().TextWidth(path.c_str()), path},
		{width, "/home/.../dddd/eeee/site.gvf"},
		{width - 1, "/home/.../eeee/site.gvf"},
		{UI_DISPLAY().TextWidth("/home/.../site.gvf") - 1, ".../site.gvf"},
	};
	for (const auto &c : cases)
		EXPECT_EQ(Kit_Fit_Path(path, c.width), c.shown) << c.width;
}
