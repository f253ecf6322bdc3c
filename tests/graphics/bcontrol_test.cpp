/*
 * Checks the text and pointer helpers behind the message windows: naming of pointer states, word
 * wrapping, the layouts of warning and save boxes, the events their answers give, and the sending
 * of pointer states. The layout tests work on plain layout values, mostly flattened to one string,
 * so no window is opened. The pointer tests run the same wait and restore sequence twice, first on
 * a bare fake that logs states, then on a device registered with an event manager. In both, the
 * state returned by a wait is what the caller hands back to restore the pointer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "fontfix.h"
#include "core/tracelog.h"
#include "kit/ui_msg.h"
#include "widgets/bcontrol.h"

TEST(MouseStateText, NamesEveryStateAndUnknownCodes)
{
	// The code is repeated in brackets even when it has no name. -999 lies just outside the D_
	// codes, which start at -1000, so it checks that the range does not reach one too far.
	const struct
	{
		int code;
		const char *text;
	} cases[] = {
		{-1200, "DM_VIEW [-1200]"},
		{-1201, "DM_EDIT [-1201]"},
		{-1202, "DM_WAIT [-1202]"},
		{-1203, "DM_MOVE [-1203]"},
		{-1204, "DM_HORIZONTAL [-1204]"},
		{-1205, "DM_VERTICAL [-1205]"},
		{-1206, "DM_DIAGONAL_ULLR [-1206]"},
		{-1207, "DM_DIAGONAL_LLUR [-1207]"},
		{-1208, "DM_POSITION [-1208]"},
		{-1209, "DM_CANCEL [-1209]"},
		{-1210, "DM_DRAG_MOVE [-1210]"},
		{-1211, "DM_DRAG_COPY [-1211]"},
		{-1212, "DM_DRAG_MOVE_MULTIPLE [-1212]"},
		{-1213, "DM_DRAG_COPY_MULTIPLE [-1213]"},
		{-1000, "D_OFF [-1000]"},
		{-1001, "D_ON [-1001]"},
		{-1002, "D_HIDE [-1002]"},
		{-1003, "D_ACTIVATE [-1003]"},
		{-1004, "D_DEACTIVATE [-1004]"},
		{-999, "UNKNOWN [-999]"},
		{0, "UNKNOWN [0]"},
	};
	for (const auto &c : cases)
	{
		char text[MOUSE_STATE_TEXT_SIZE];
		Mouse_State_Text(c.code, text, sizeof text);
		EXPECT_STREQ(c.text, text);
	}
}

TEST(MouseStateText, SmallBufferIsCutNotOverrun)
{
	char text[12];
	std::memset(text, 'x', sizeof text);
	// With a size of 8 the text keeps 7 characters, "DM_DRAG", and the terminator goes in text[7].
	// The 'x' at text[8] must survive, which shows that the size passed is the limit and not the
	// real 12 bytes.
	Mouse_State_Text(-1213, text, 8);
	EXPECT_STREQ("DM_DRAG", text);
	EXPECT_EQ('x', text[8]);
}

TEST(WordWrap, LinesHoldWholeWordsWithOneBlankBetween)
{
	// The width decides where to break, but a word is never split: at width 4 "abcdefgh" stays
	// whole on a line of its own, after an empty first line. A line that comes out at exactly the
	// width has no blank at its end ("abc def" at 7), while words on a shorter line keep one ("abc
	// " at 6). Runs of blanks, tabs and newlines count as one blank, and blank input still gives
	// one empty line.
	const struct
	{
		int width;
		const char *text;
		std::vector<std::string> lines;
	} cases[] = {
		{7, "abc def", {"abc def"}},
		{6, "abc def", {"abc ", "def "}},
		{20, "", {""}},
		{20, " \t\n ", {""}},
		{4, "abcdefgh xy", {"", "abcdefgh ", "xy "}},
		{10, "one  two\tthree\nfour", {"one two ", "three four"}},
		{3, "a b c d", {"a b", "c d"}},
		{8, "File cannot be opened", {"File ", "cannot ", "be ", "opened "}},
	};
	for (const auto &c : cases)
	{
		EXPECT_EQ(c.lines, Wrapped_Lines(c.width, c.text)) << c.width << " '" << c.text << "'";
		// The count has to agree with the lines really produced, including the single empty line
		// of a blank text.
		EXPECT_EQ(static_cast<int>(c.lines.size()), Count_Wrapped_Lines(c.width, c.text));
	}
	// A null text counts as one line, just as an empty one does.
	EXPECT_EQ(1, Count_Wrapped_Lines(10, nullptr));
}

TEST(WordWrap, MessageIsCutAtTheWorkBuffer)
{
	// 600 characters: "w0001 w0002 ..." (6 characters a word with its blank).
	std::string text;
	for (int i = 1; i <= 100; ++i)
	{
		char word[8];
		std::snprintf(word, sizeof word, "w%04d ", i);
		text += word;
	}
	// Width 6 takes one five-letter word and its blank, so each line stands for one word. 85 words
	// use 510 characters, and the 511th is the "w" of the next.
	std::vector<std::string> lines = Wrapped_Lines(6, text.c_str());
	// 511 characters keep 85 whole words and the first character of the 86th.
	ASSERT_EQ(86u, lines.size());
	EXPECT_EQ("w0001 ", lines[0]);
	EXPECT_EQ("w0085 ", lines[84]);
	EXPECT_EQ("w ", lines[85]);
}

TEST(Bcontrol, SmallRecordsAndTheSilentDebugStream)
{
	// A new rectangle must start with its sides at zero without being given any values.
	Clear_Rect rect;
	EXPECT_EQ(0, rect.left + rect.top + rect.right + rect.bottom);
	// The count is compared with its value on entry, not with zero, so instances alive elsewhere
	// do not upset the test. The inner block ends the stream's life before the last comparison.
	int before = INSTANCE_COUNTER::Count();
	{
		INSTANCE_COUNTER stream;
		EXPECT_EQ(before + 1, INSTANCE_COUNTER::Count());
		EXPECT_EQ(0, Debug_Printf(&stream, "%s %d", "x", 1));
	}
	EXPECT_EQ(before, INSTANCE_COUNTER::Count());
}

namespace
{
std::string Describe(const MESSAGE_LAYOUT &layout)
{
	std::string s = layout.title + " " + std::to_string(layout.width) + "x" + std::to_string(layout.height);
	for (const MESSAGE_ITEM &item : layout.items)
	{
		// Indexed by the item's kind, so the order of these names must follow the order of the
		// kinds in MESSAGE_ITEM. A kind added there needs a name here, or the index runs past the
		// array.
		const char *kinds[] = {"icon", "prompt", "button", "check box", "text"};
		s += std::string("; ") + kinds[item.kind] + " " + std::to_string(item.column) + "," + std::to_string(item.row);
		if (item.kind == MESSAGE_ITEM::BUTTON)
			s += " w" + std::to_string(item.width) + " " + std::to_string(item.event);
		s += " '" + item.text + "'";
	}
	return s;
}
}

TEST(MessageWindows, LayoutsOfTheFourWindows)
{
	std::string thirty(30, 'x');
	// The expected strings below count one cell a character: 30 for the text plus 10 gives the
	// width of 40. That holds only while the drawn x's need no more than 30 cells, so a font that
	// breaks this stops the test here.
	ASSERT_LE(Kit_Text_Cells(thirty), 30);
	EXPECT_EQ("Warning 40x6; icon 2,1 'WARN'; prompt 8,1 '" + thirty + "'; button 15,3 w8 -11 '&OK'",
		Describe(Warning_Layout(5, 5, thirty.c_str())));
	EXPECT_EQ("Warning 40x6; icon 2,1 'WARN'; prompt 8,1 '" + thirty + "'; button 15,3 w8 10000 '&OK'",
		Describe(Warning_Event_Layout(5, 5, thirty.c_str())));
	EXPECT_EQ("Save File 36x6; icon 2,1 'WARN'; prompt 8,1 'Save data before exiting?'; "
			  "button 0,3 w8 10000 '&Yes'; button 13,3 w8 10001 '&No'; button 26,3 w8 10002 'Cancel'",
		Describe(Save_File_Layout(30, 5, "Save data before exiting?")));
	EXPECT_EQ("Warning 22x7; icon 2,1 'WARN'; prompt 8,1 'Import file '; prompt 8,2 'is not found'; "
			  "button 6,4 w8 -11 '&OK'",
		Describe(Wrapped_Warning_Layout(12, "Import file is not found")));
	EXPECT_EQ("Warning 10x6; icon 2,1 'WARN'; prompt 8,1 ''; button 0,3 w8 -11 '&OK'",
		Describe(Warning_Layout(5, 5, nullptr)));
}

// A message on one line whose characters are drawn wider than a cell each: the box holds
// the drawn text; one of many narrow characters is no wider than the screen less a margin.
TEST(MessageWindows, AOneLineBoxHoldsItsDrawnTextAndFitsTheScreen)
{
	const int screen = UI_WINDOW_OBJECT::display ? UI_WINDOW_OBJECT::display->columns : 1024;
	std::string wide(30, 'm');
	ASSERT_GT(Kit_Text_Cells(wide), 30);
	EXPECT_EQ(Warning_Layout(5, 5, wide.c_str()).width, Kit_Text_Cells(wide) + 10);
	// 20 more characters than the screen has cells: a box sized by counting characters would be
	// wider than the screen, while one sized by the drawn text still fits.
	std::string narrow(screen / UI_DISPLAY::CELL_WIDTH + 20, 'i');
	ASSERT_LE(Kit_Text_Cells(narrow) + 12, screen / UI_DISPLAY::CELL_WIDTH);
	MESSAGE_LAYOUT layout = Warning_Layout(5, 5, narrow.c_str());
	EXPECT_LE(layout.width * UI_DISPLAY::CELL_WIDTH, screen - 2 * UI_DISPLAY::CELL_WIDTH);
	EXPECT_GE(layout.width, Kit_Text_Cells(narrow) + 10);
}

// A warning wrapped to a width of characters breaks a path longer than the width too, after
// its '/'s, so that every line is read inside the box.
TEST(MessageWindows, AWrappedWarningBreaksAPathToItsWidth)
{
	std::string path = "/home/user";
	for (int i = 0; i < 12; ++i)
		path += "/folder" + std::to_string(i);
	std::string message = "The project " + path + "/site.gvf is held by another copy of Gravelon.";
	MESSAGE_LAYOUT layout = Wrapped_Warning_Layout(WARNING_COLUMNS, message.c_str());
	std::string shown;
	for (const MESSAGE_ITEM &item : layout.items)
		if (item.kind == MESSAGE_ITEM::PROMPT)
		{
			// Prompts start at column 8, so that offset is added to the drawn width before
			// comparing it with the box.
			EXPECT_LE(8 + Kit_Text_Cells(item.text), layout.width) << item.text;
			shown += item.text;
		}
	// Wrapping may add or drop blanks at line ends, so both sides are compared without any. What
	// is left must match character for character, which shows that no piece of the path was lost
	// or moved.
	shown.erase(std::remove(shown.begin(), shown.end(), ' '), shown.end());
	message.erase(std::remove(message.begin(), message.end(), ' '), message.end());
	EXPECT_EQ(shown, message);
	EXPECT_EQ(layout.width, WARNING_COLUMNS + 10);
}

// What a box shows of a message: its lines, none wider than the screen lets a message be,
// with no control character; more lines than the screen holds scroll in one text.
TEST(MessageWindows, AMessageFitsTheScreenAndShowsEveryLineWithoutControlCharacters)
{
	std::string list = "The import left out:\r\n";
	for (int i = 1; i <= 3; ++i)
		list += "well " + std::to_string(i) + " outside the grid\r\n";
	std::string words;
	for (int i = 0; i < 80; ++i)
		words += (i ? " word" : "word") + std::to_string(i);
	std::string many;
	for (int i = 0; i < 300; ++i)
		many += "cell " + std::to_string(i) + "\n";
	const int widest = Kit_Message_Width() / UI_DISPLAY::CELL_WIDTH;
	// An empty list of expected lines means the case is checked further down by its place in the
	// table. The bell character is written as a separate literal because "be" would otherwise be
	// read as more hex digits of the escape.
	const struct
	{
		std::string message;
		std::vector<std::string> shown; // the prompts, in order (a text's lines)
	} cases[] = {
		{list, {"The import left out:", "well 1 outside the grid", "well 2 outside the grid", "well 3 outside the grid"}},
		{"a\ttab and a \x07" "bell", {"a tab and a bell"}},
		{words, {}},
		{many, {}},
	};
	for (const auto &c : cases)
	{
		MESSAGE_LAYOUT layout = Warning_Layout(5, 5, c.message.c_str());
		std::vector<std::string> prompts;
		std::string text;
		int rows = 0;
		for (const MESSAGE_ITEM &item : layout.items)
		{
			for (char ch : item.text)
			{
				// A newline is allowed only in a scrolling text, where it separates the lines. In
				// other items it would be a control character like the rest.
				if (item.kind != MESSAGE_ITEM::TEXT || ch != '\n')
				{
					// Without the cast, bytes above 0x7F would be negative where char is signed
					// and would fail the comparison.
					EXPECT_GE(static_cast<unsigned char>(ch), 0x20u) << Describe(layout);
				}
			}
			if (item.kind == MESSAGE_ITEM::PROMPT)
			{
				prompts.push_back(item.text);
				EXPECT_LE(Kit_Text_Cells(item.text), widest) << item.text;
			}
			// For a scrolling text, the event field holds the number of rows shown.
			if (item.kind == MESSAGE_ITEM::TEXT)
				text = item.text, rows = item.event;
		}
		EXPECT_LE(layout.width, widest + 13) << c.message;
		if (!c.shown.empty())
		{
			EXPECT_EQ(prompts, c.shown);
		}
		// The loop variable is a reference into the table, so its address tells which case is
		// running. Moving the entries means changing these indexes too.
		if (&c == &cases[2])
		{
			// Wrapped at blanks: every word is there, in order.
			std::string joined;
			for (const std::string &prompt : prompts)
				joined += (joined.empty() ? "" : " ") + prompt;
			EXPECT_EQ(joined, words);
			EXPECT_GT(prompts.size(), 1u);
		}
		if (&c == &cases[3])
		{
			EXPECT_TRUE(prompts.empty());
			EXPECT_EQ(rows, Kit_Message_Rows());
			EXPECT_EQ(layout.height, rows + 5);
			EXPECT_EQ(text.substr(0, 14), "cell 0\ncell 1\n");
			// The last line has to be in the text although only Kit_Message_Rows() rows show at
			// once.
			EXPECT_NE(text.find("cell 299"), std::string::npos);
		}
		// The answer lies inside the box, below the message.
		const MESSAGE_ITEM &button = layout.items.back();
		// The checks below rely on the button being the last item of the layout.
		ASSERT_EQ(button.kind, MESSAGE_ITEM::BUTTON);
		EXPECT_EQ(button.row, layout.height - 3);
		EXPECT_LE(button.column + button.width, layout.width);
	}
}

TEST(MessageWindows, SaveQuestionsKeepTheirThreeButtonsInside)
{
	// A five-letter question gives the same width of 36 as the longer one above: the three buttons
	// set the least width, the last one ending at 26 + 8 = 34.
	EXPECT_EQ("Save File 36x6; icon 2,1 'WARN'; prompt 8,1 'Save?'; button 0,3 w8 10000 '&Yes'; "
			  "button 13,3 w8 10001 '&No'; button 26,3 w8 10002 'Cancel'",
		Describe(Save_File_Layout(30, 5, "Save?")));
	std::string long_question = "Save " + std::string(60, 'x') + " data before exiting?";
	MESSAGE_LAYOUT layout = Save_File_Layout(30, 5, long_question.c_str());
	int buttons = 0;
	for (const MESSAGE_ITEM &item : layout.items)
		if (item.kind == MESSAGE_ITEM::BUTTON)
		{
			++buttons;
			EXPECT_LE(item.column + item.width, layout.width) << item.text;
		}
	// The count makes sure the loop above really compared three buttons.
	EXPECT_EQ(buttons, 3);
}

TEST(MessageWindows, AnswersPostCloseFirstThenTheirEvents)
{
	// Yes: the save, which carries the follow-up; No: the work read back, then the follow-up;
	// Cancel: nothing but the close.
	EXPECT_EQ((std::vector<int>{-11, 10206}), Save_File_Answer(10000, 10117));
	// The parentheses around the vector keep the macro from splitting its arguments at the commas
	// inside the braces.
	EXPECT_EQ((std::vector<int>{-11, 12004, 10117}), Save_File_Answer(10001, 10117));
	EXPECT_EQ((std::vector<int>{-11}), Save_File_Answer(10002, 10117));
	// A code that is none of the three buttons gives an empty list, without even the close that
	// Cancel gives.
	EXPECT_TRUE(Save_File_Answer(1009, 10117).empty());
	EXPECT_EQ((std::vector<int>{-11, 14149}), Warning_Event_Answer(10000, 14149));
	EXPECT_TRUE(Warning_Event_Answer(10001, 14149).empty());
}

namespace
{
// A mouse that logs the states it is sent.
class FAKE_MOUSE : public POINTER_DEVICE
{
public:
	explicit FAKE_MOUSE(int state_) : state(state_) {}
	int State() const override { return state; }
	void Send_State(int s) override
	{
		sent.push_back(s);
		// The new state is kept so that the next call finds it, which the nested wait depends on.
		state = s;
	}
	int state;
	std::vector<int> sent;
};
}

TEST(PointerStates, WaitAndRestoreSendOnlyChanges)
{
	FAKE_MOUSE mouse(DM_VIEW);
	int saved = Pointer_Wait(&mouse);
	EXPECT_EQ(DM_VIEW, saved);
	// A nested wait finds the wait pointer and sends nothing.
	int inner = Pointer_Wait(&mouse);
	EXPECT_EQ(DM_WAIT, inner);
	// Restoring to the wait state the pointer already has sends nothing, so an inner wait and
	// restore pair leaves the outer one in force.
	Pointer_Previous_State(&mouse, inner);
	EXPECT_EQ((std::vector<int>{DM_WAIT}), mouse.sent);
	Pointer_Previous_State(&mouse, saved);
	EXPECT_EQ((std::vector<int>{DM_WAIT, DM_VIEW}), mouse.sent);
	EXPECT_EQ(DM_VIEW, mouse.state);

	FAKE_MOUSE editing(DM_EDIT);
	EXPECT_EQ(DM_EDIT, Pointer_View(&editing));
	EXPECT_EQ(DM_VIEW, Pointer_View(&editing));
	EXPECT_EQ((std::vector<int>{DM_VIEW}), editing.sent);
}

TEST(PointerStates, WithoutAMouseNothingHappens)
{
	EXPECT_EQ(0, Pointer_Wait(nullptr));
	EXPECT_EQ(0, Pointer_View(nullptr));
	// There is no result to compare: the test passes if the call returns.
	Pointer_Previous_State(nullptr, DM_WAIT);
}

TEST(PointerStates, TraceLinesNameTheStates)
{
	SCRATCH_FOLDER folder;
	std::string log = folder.File("gvdr.log");
	Trace_Log_Switch(1, log.c_str());
	FAKE_MOUSE mouse(DM_VIEW);
	// The four calls cover both outcomes of each helper. A wait that changes the state logs the
	// old and the new one, a nested wait only the old; a restore logs both on one line, and adds
	// the "set" line only when it sends something.
	int saved = Pointer_Wait(&mouse);
	Pointer_Wait(&mouse);
	Pointer_Previous_State(&mouse, saved);
	Pointer_Previous_State(&mouse, saved);
	Trace_Log_Switch(0, log.c_str());

	std::vector<std::string> messages;
	FILE *file = std::fopen(log.c_str(), "r");
	ASSERT_NE(nullptr, file);
	// A line longer than 255 characters would be read in pieces, and a later piece without the
	// marker would stop the test.
	char line[256];
	while (std::fgets(line, sizeof line, file))
	{
		const char *m = std::strstr(line, " Message:");
		ASSERT_NE(nullptr, m);
		// Skips the 9 characters of " Message:"; the newline that fgets keeps is then taken off.
		std::string text(m + 9);
		text.pop_back();
		messages.push_back(text);
	}
	std::fclose(file);
	EXPECT_EQ((std::vector<std::string>{
				  "MOUSE_WAIT::old mouse->state: 'DM_VIEW [-1200]'",
				  "MOUSE_WAIT::new mouse->state: 'DM_WAIT [-1202]'",
				  "MOUSE_WAIT::old mouse->state: 'DM_WAIT [-1202]'",
				  "MOUSE_PREVIOUS_STATE::old mouse->state: 'DM_WAIT [-1202]'  new mouse->state: 'DM_VIEW [-1200]'",
				  "MOUSE_PREVIOUS_STATE::set mouse poiner to 'DM_VIEW [-1200]'",
				  "MOUSE_PREVIOUS_STATE::old mouse->state: 'DM_VIEW [-1200]'  new mouse->state: 'DM_VIEW [-1200]'",
			  }),
		messages);
}

namespace
{
// A kit input device that counts the events it is sent.
class COUNTING_MOUSE : public UI_DEVICE
{
public:
	COUNTING_MOUSE() : UI_DEVICE(E_MOUSE, DM_VIEW) {}
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		sent.push_back(event.type);
		// Passing the event on lets the base class keep the state, so the second wait finds
		// DM_WAIT.
		return UI_DEVICE::Event(event);
	}
	std::vector<EVENT_TYPE> sent;
};
}

TEST(KitPointer, WaitTwiceSendsOnce)
{
	UI_EVENT_MANAGER events;
	events.Add(new UID_KEYBOARD);
	COUNTING_MOUSE *mouse = new COUNTING_MOUSE;
	events.Add(mouse);
	// Drops whatever the manager sent while adding the device, so that only the calls below are
	// counted.
	mouse->sent.clear();
	EXPECT_EQ(mouse, Find_Device(E_MOUSE, &events));
	EXPECT_EQ(DM_VIEW, MOUSE_WAIT(&events));
	EXPECT_EQ(DM_WAIT, MOUSE_WAIT(&events));
	MOUSE_PREVIOUS_STATE(&events, DM_WAIT);
	EXPECT_EQ((std::vector<EVENT_TYPE>{DM_WAIT}), mouse->sent);
	MOUSE_PREVIOUS_STATE(&events, DM_VIEW);
	EXPECT_EQ((std::vector<EVENT_TYPE>{DM_WAIT, DM_VIEW}), mouse->sent);
	EXPECT_EQ(DM_VIEW, MOUSE_VIEW(&events));
	// The pointer already shows the view state, so this call adds no third event.
	EXPECT_EQ(2u, mouse->sent.size());
}

TEST(KitPointer, WithoutAMouseDevice)
{
	UI_EVENT_MANAGER events;
	events.Add(new UID_KEYBOARD);
	EXPECT_EQ(nullptr, Find_Device(E_MOUSE, &events));
	EXPECT_EQ(0, MOUSE_WAIT(&events));
	EXPECT_EQ(0, MOUSE_VIEW(&events));
	MOUSE_PREVIOUS_STATE(&events, DM_WAIT);
	EXPECT_EQ(0, MOUSE_WAIT(nullptr));
}

TEST(PostItemEvent, SelectionPostsTheItemsValue)
{
	UI_EVENT_MANAGER events;
	UI_EVENT_MANAGER *saved = UI_WINDOW_OBJECT::eventManager;
	// The item posts through this shared pointer, which must be put back before the local manager
	// goes out of scope.
	UI_WINDOW_OBJECT::eventManager = &events;
	UI_WINDOW_OBJECT item(0, 0, 10, 1);
	item.value = 10161;
	UI_EVENT event(L_SELECT);
	// The third argument decides, not the event: the event is a selection both times, yet nothing
	// is posted for S_CURRENT. The argument itself comes back as the result.
	EXPECT_EQ(S_CURRENT, Post_Item_Event(&item, event, S_CURRENT));
	EXPECT_EQ(0, events.Count());
	// An event already waiting shows that the item's value is queued behind it, at position 1.
	events.Put(UI_EVENT(5));
	EXPECT_EQ(L_SELECT, Post_Item_Event(&item, event, L_SELECT));
	ASSERT_EQ(2, events.Count());
	UI_EVENT last;
	events.Queued(1, last);
	EXPECT_EQ(10161, last.type);
	UI_WINDOW_OBJECT::eventManager = saved;
}
