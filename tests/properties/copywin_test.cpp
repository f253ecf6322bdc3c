// The Copy Window: its slice list by view, the prompt of the source slice, the all and
// only modes, Select All, and the request OK sends.
#include "proptest.h"

#include "kit/uiw_list.h"
#include "properties/copywin.h"
#include "widgets/helpbtn.h"

#include <memory>

namespace {

// Takes the copy request the window posts.
class COPY_OWNER : public RECORDING_WINDOW
{
public:
	// A COPY_APPLY event is kept here and goes no further. Every other event is handed to
	// RECORDING_WINDOW, which is why the cancel test looks at both requests and got.
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		if (event.type == COPY_APPLY)
		{
			// The owner takes over the posted request: reset() deletes any earlier one, and the
			// last is deleted with the owner.
			request.reset(static_cast<COPY_REQUEST *>(event.data));
			++requests;
			return event.type;
		}
		return RECORDING_WINDOW::Event(event);
	}
	// Reads the target indexes in the order the request holds them. It needs a request, so the
	// tests assert that one has arrived before calling it.
	std::vector<int> Targets() const
	{
		std::vector<int> targets;
		for (int *t = request->targets.First(); t; t = request->targets.Next())
			targets.push_back(*t);
		return targets;
	}
	std::unique_ptr<COPY_REQUEST> request;
	int requests = 0;
};

class CopyWindowTest : public testing::Test
{
protected:
	// Opens the window beside a fresh owner, so the request count starts at 0 each time. The
	// source is a zero-based index, not the number shown to the user.
	COPY_WINDOW *Open(int view, int count, int source, int maximum = 9, int kind = COPY_WINDOW::PROPERTIES)
	{
		owner = new COPY_OWNER;
		app.windowManager->Add(owner);
		window = new COPY_WINDOW(8, 1, view, count, source, maximum, kind);
		app.windowManager->Add(window);
		app.Drain();
		return window;
	}
	// Pairs each entry's text with its value. The value is one more than the index sent as a
	// target, so an entry "Layer 1=5" stands for target 4.
	std::vector<std::string> Entries() const
	{
		std::vector<std::string> texts;
		for (UI_WINDOW_OBJECT *entry = window->Slice_List()->First(); entry; entry = entry->Next())
			texts.push_back(UIW_ITEM_LIST::Item_Text(entry) + std::string("=") + std::to_string(entry->value));
		return texts;
	}
	// Clicks the middle of the entry's own height, as a user would, so picking goes through the
	// list's mouse handling. An unknown text fails the test but does not stop it.
	void Pick(const char *text)
	{
		UIW_VT_LIST *list = window->Slice_List();
		for (int i = 0; list->Item(i); ++i)
			if (std::string(UIW_ITEM_LIST::Item_Text(list->Item(i))) == text)
			{
				app.Click(list, 10, list->Item_Top(i) + list->Item_Height(i) / 2);
				app.Drain();
				return;
			}
		ADD_FAILURE() << "no entry " << text;
	}
	// The text must match the present caption, "&" included. A button whose caption changes has to
	// be pressed by its new name.
	void Press(const char *text)
	{
		app.Click(KIT_TEST_APPLICATION::Find_Text(window, text));
		app.Drain();
	}
	KIT_TEST_APPLICATION app;
	COPY_OWNER *owner = nullptr;
	COPY_WINDOW *window = nullptr;
};

TEST_F(CopyWindowTest, LayersAreListedFromTheTopWithoutTheSource)
{
	KIT_NEEDS_DISPLAY();
	// Layers are indexed from the bottom: source 2 of 5 is layer 5 - 2 = 3, so the prompt names
	// layer 3 and the list leaves it out.
	Open(0, 5, 2);
	EXPECT_EQ(Entries(), (std::vector<std::string>{"Layer 1=5", "Layer 2=4", "Layer 4=2", "Layer 5=1"}));
	auto texts = KIT_TEST_APPLICATION::Texts(window);
	EXPECT_EQ(texts[0], "Copy Window");
	EXPECT_NE(std::find(texts.begin(), texts.end(), "Copy from layer 3"), texts.end());
	EXPECT_NE(std::find(texts.begin(), texts.end(), "To"), texts.end());
	Pick("Layer 1");
	Pick("Layer 5");
	Press("&Ok");
	ASSERT_EQ(owner->requests, 1);
	EXPECT_EQ(owner->request->source, 2);
	EXPECT_EQ(owner->request->only, 1);
	// Layer 1 has value 5 and layer 5 has value 1, which gives the indexes 4 and 0.
	EXPECT_EQ(owner->Targets(), (std::vector<int>{4, 0}));
	EXPECT_FALSE(app.windowManager->Is_Shown(window));
}

TEST_F(CopyWindowTest, RowsAndColumnsAreNumberedByTheirOwnRule)
{
	KIT_NEEDS_DISPLAY();
	// Columns count upwards with their index, so source 2 is column 3 and column 4 is target 3.
	// Rows run the other way, like layers: source 0 of 4 is row 4, and row 2 has value 3 and
	// target 2.
	struct
	{
		int view, count, source;
		const char *prompt;
		std::vector<std::string> entries;
		const char *picked;
		int target;
	} cases[] = {
		{2, 6, 2, "Copy from column 3",
			{"Column 1=1", "Column 2=2", "Column 4=4", "Column 5=5", "Column 6=6"}, "Column 4", 3},
		{1, 4, 0, "Copy from row 4", {"Row 1=4", "Row 2=3", "Row 3=2"}, "Row 2", 2},
	};
	for (auto &c : cases)
	{
		Open(c.view, c.count, c.source);
		EXPECT_EQ(Entries(), c.entries) << c.prompt;
		auto texts = KIT_TEST_APPLICATION::Texts(window);
		EXPECT_NE(std::find(texts.begin(), texts.end(), c.prompt), texts.end()) << c.prompt;
		Pick(c.picked);
		Press("&Ok");
		ASSERT_EQ(owner->requests, 1) << c.prompt;
		EXPECT_EQ(owner->Targets(), std::vector<int>{c.target}) << c.prompt;
		// The owner is taken out and deleted with its request, so that the next case starts with a
		// single owner.
		delete app.windowManager->Subtract(owner);
	}
}

TEST_F(CopyWindowTest, TheAllModeSendsMinusOneWhateverTheFieldHolds)
{
	KIT_NEEDS_DISPLAY();
	Open(0, 3, 0, 8, COPY_WINDOW::ZONES);
	auto texts = KIT_TEST_APPLICATION::Texts(window);
	EXPECT_NE(std::find(texts.begin(), texts.end(), "Copy all zones"), texts.end());
	EXPECT_NE(std::find(texts.begin(), texts.end(), "Copy only zone #"), texts.end());
	// At the start: the only mode, the field holding 1.
	EXPECT_EQ(window->All_Label()->Colour(), 7);
	// Colour 0 marks the label of the mode in force and 7 the other one; the two swap when the box
	// is clicked.
	EXPECT_EQ(window->Only_Label()->Colour(), 0);
	EXPECT_EQ(window->Number_Field()->Get_Value(), 1);
	EXPECT_STREQ(window->Number_Field()->Range(), "1..8");
	// A number other than the starting 1 shows that the -1 sent below comes from the mode and not
	// from the field.
	window->Number_Field()->Set_Value(5);
	app.Click(window->All_Box());
	app.Drain();
	EXPECT_EQ(window->All_Flag(), 1);
	EXPECT_TRUE(window->All_Box()->woStatus & WOS_SELECTED);
	EXPECT_EQ(window->All_Label()->Colour(), 0);
	EXPECT_EQ(window->Only_Label()->Colour(), 7);
	EXPECT_TRUE(window->Number_Field()->woFlags & WOF_NON_SELECTABLE);
	EXPECT_FALSE(window->Number_Field()->woFlags & WOF_BORDER);
	// Nothing picked: an empty target list.
	Press("&Ok");
	ASSERT_EQ(owner->requests, 1);
	// OK sends a request even when no slice is picked, so a receiver has to cope with an empty
	// target list.
	EXPECT_EQ(owner->request->only, -1);
	EXPECT_TRUE(owner->Targets().empty());
}

TEST_F(CopyWindowTest, TheAllBoxTogglesBackAndTheOnlyNumberIsSent)
{
	KIT_NEEDS_DISPLAY();
	// The kind sets the lower end of the range: codes run from 0, where zones run from 1.
	Open(0, 3, 0, 8, COPY_WINDOW::CODES);
	EXPECT_STREQ(window->Number_Field()->Range(), "0..8");
	app.Click(window->All_Box());
	app.Drain();
	app.Click(window->All_Box());
	app.Drain();
	EXPECT_EQ(window->All_Flag(), 0);
	EXPECT_FALSE(window->All_Box()->woStatus & WOS_SELECTED);
	EXPECT_EQ(window->Only_Label()->Colour(), 0);
	EXPECT_FALSE(window->Number_Field()->woFlags & WOF_NON_SELECTABLE);
	// Codes start at 0.
	app.Focus(window->Number_Field());
	app.Type("0");
	Press("&Ok");
	ASSERT_EQ(owner->requests, 1);
	// Here 0 is a real code to copy and must stay distinct from the -1 that means all.
	EXPECT_EQ(owner->request->only, 0);
}

TEST_F(CopyWindowTest, SelectAllAndSelectNone)
{
	KIT_NEEDS_DISPLAY();
	// Source 3 of 4 is layer 1, which leaves layers 2, 3 and 4 with the targets 2, 1 and 0.
	Open(0, 4, 3);
	Press("Select All");
	EXPECT_STREQ(window->Select_Button()->DataGet(), "Select None");
	EXPECT_TRUE(window->Select_Button()->Shown_Down());
	Press("Select None");
	EXPECT_STREQ(window->Select_Button()->DataGet(), "Select All");
	EXPECT_FALSE(window->Select_Button()->Shown_Down());
	Press("Select All");
	Pick("Layer 2"); // one taken out again
	Press("&Ok");
	ASSERT_EQ(owner->requests, 1);
	EXPECT_EQ(owner->request->source, 3);
	EXPECT_EQ(owner->Targets(), (std::vector<int>{1, 0})); // layers 3 and 4
}

TEST_F(CopyWindowTest, CancelPostsNothing)
{
	KIT_NEEDS_DISPLAY();
	Open(0, 3, 1);
	// With a slice picked, only Cancel itself can explain that nothing is posted.
	Pick("Layer 1");
	Press("&Cancel");
	EXPECT_EQ(owner->requests, 0);
	EXPECT_TRUE(owner->got.empty());
	EXPECT_FALSE(app.windowManager->Is_Shown(window));
}

TEST_F(CopyWindowTest, ItSitsAtTheScreensLeftEdge)
{
	KIT_NEEDS_DISPLAY();
	Open(0, 3, 1);
	EXPECT_EQ(window->relative.left, 0);
	// Measured in character cells, so the check holds for whatever cell width the display has.
	EXPECT_EQ(window->relative.Width(), 27 * app.display->cellWidth);
}

} // namespace
