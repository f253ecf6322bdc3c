// Overlay Control: the order files beside the project, and the window on the drawing
// manager's layers as a user drives it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "graphics/draw_man.h"
#include "graphics/ovlctrl.h"
#include "kit/kit_test.h"
#include "winrec.h"
#include "kit/uiw_list.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

namespace
{
namespace fs = std::filesystem;

// Checks how overlay layers are numbered, how that order is kept in a file beside the project, and
// how the Overlay Control window changes it. OverlayOrder builds a temporary project folder and a
// manager with four layers, on which the reading and writing functions are called directly.
// OverlayWindow puts a running application around the same set-up and works the window through its
// list and buttons, letting the event queue run empty after each action. Results are read from
// three places: the manager's layers, the texts in the window and the bytes of the order file.
class LAYER : public DRAWING_LAYER
{
public:
	// By default a layer can be switched but not deleted. The counter, if given, goes up when the
	// layer is destroyed, which tells a real deletion from a mere removal from the list.
	LAYER(const char *name, int type_, int switchable_ = 1, int deletable_ = 0, int *deleted_ = nullptr)
		: deleted(deleted_)
	{
		Set_Layer_Name(name);
		type = type_;
		switchable = switchable_;
		deletable = deletable_;
	}
	~LAYER() override
	{
		if (deleted)
			++*deleted;
	}
	int *deleted;
};

// The main window as Overlay Control asks it: the project's path.
class OWNER : public UIW_WINDOW
{
public:
	OWNER() : UIW_WINDOW(0, 0, 10, 10) {}
	void *Information(INFO_REQUEST request, void *data, int objectID) override
	{
		if (request == RET_PROJECT_PATH)
			return path.data();
		// The pointer returned above leads into the string itself and holds only until path is
		// next changed. All other requests go to the base class.
		return UIW_WINDOW::Information(request, data, objectID);
	}
	std::string path;
};

class OverlayOrder : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The process number and the test's name keep tests that run side by side out of each
		// other's files.
		folder = fs::temp_directory_path() / ("gv_overlay_" + std::to_string(getpid())) /
			testing::UnitTest::GetInstance()->current_test_info()->name();
		fs::remove_all(folder);
		fs::create_directories(folder);
		saved_display = UI_WINDOW_OBJECT::display;
		// Window objects share one static display. A plain one stands in when there is none; under
		// OverlayWindow the application has already set its own.
		if (!UI_WINDOW_OBJECT::display)
			UI_WINDOW_OBJECT::display = &display;
		owner = new OWNER;
		owner->path = (folder / "Site.GVF").string();
		manager = new DRAWING_MANAGER;
		*owner + manager;
		// The domain overlay lies under everything and is never listed.
		DRAWING_LAYER *domain = new LAYER("Domain Overlay", 1, 0);
		domain->Set_Hidden(1);
		manager->Add(domain, 1);
		// The layers are added out of order on purpose. The manager lists them by rising type, so
		// Annotation (100) and Well (150) come before Grid (200), and the tests call this the list
		// order.
		manager->Add(new LAYER("Grid Overlay", 200), 1);
		manager->Add(new LAYER("Annotation Overlay", 100), 1);
		manager->Add(new LAYER("Well Overlay", 150), 1);
	}
	void TearDown() override
	{
		// OverlayWindow has already deleted the owner and set the pointer to null by this point,
		// and deleting null does nothing.
		delete owner; // with the manager and its layers
		owner = nullptr;
		UI_WINDOW_OBJECT::display = saved_display;
		// The folder is empty when the set-up was skipped for want of a display, since the
		// tear-down runs even then.
		if (!folder.empty())
			fs::remove_all(folder);
	}
	std::string Order_File(const char *extension = ".goi") const { return (folder / "Site").string() + extension; }
	std::string Read(const std::string &path) const
	{
		// Binary mode lets the tests compare line ends exactly. A file that is not there reads as
		// an empty string.
		std::ifstream file(path, std::ios::binary);
		std::stringstream text;
		text << file.rdbuf();
		return text.str();
	}
	// The stream is a temporary, so the file is written and closed by the end of the statement and
	// can be read straight away.
	void Write(const std::string &path, const std::string &text) const { std::ofstream(path, std::ios::binary) << text; }
	std::vector<std::string> Orders()
	{
		std::vector<std::string> orders;
		// First and Next share one position kept in the list, so nothing inside the loop may walk
		// the same list. The result shows both things at once: the sequence is the manager's, the
		// number is the layer's order.
		for (DRAWING_LAYER *layer = manager->Layers()->First(); layer; layer = manager->Layers()->Next())
			orders.push_back(std::to_string(layer->order) + " " + layer->Layer_Name());
		return orders;
	}

	fs::path folder;
	UI_DISPLAY display;
	UI_DISPLAY *saved_display = nullptr;
	OWNER *owner = nullptr;
	DRAWING_MANAGER *manager = nullptr;
};

// The same with the window shown.
class OverlayWindow : public OverlayOrder
{
protected:
	void SetUp() override
	{
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		// The application comes before the base set-up, so that its display is the one the manager
		// and layers are created on.
		app = Recording_Application(seen);
		OverlayOrder::SetUp();
	}
	void TearDown() override
	{
		// The manager goes while the display it drew on is still there.
		delete owner;
		owner = nullptr;
		app.reset();
		OverlayOrder::TearDown();
	}
	OVERLAY_CONTROL_WINDOW *Open(OVERLAY_ORDER_KIND kind = OVERLAY_ORDER_INPUT)
	{
		window = new OVERLAY_CONTROL_WINDOW(manager, kind);
		app->windowManager->Add(window);
		app->Drain();
		// Forgets the events of opening, so whatever a test later finds in seen was caused by its
		// own actions.
		seen.clear();
		return window;
	}
	void Click(const char *text)
	{
		// Buttons are found by their present text, so the order button has to be clicked as
		// 'Default' or 'User Defined', whichever it shows. A failed assertion here ends only this
		// helper, and the test goes on.
		UI_WINDOW_OBJECT *button = KIT_TEST_APPLICATION::Find_Text(window, text);
		ASSERT_NE(button, nullptr) << text;
		app->Click(button);
		app->Drain();
	}
	// Picks the item of a layer, as a click on it does (twice: a double click).
	void Pick(const std::string &name, int twice = 0)
	{
		// The first two characters of an item are the mark for on or off, '* ' or two spaces, and
		// are cut off before comparing.
		for (UI_WINDOW_OBJECT *item = window->List()->First(); item; item = item->Next())
			if (std::string(static_cast<HELP_BUTTON *>(item)->DataGet()).substr(2) == name)
			{
				// Goes straight to the list and not through a mouse click, so it also works while
				// a message window holds the input.
				window->List()->Choose(item, twice);
				app->Drain();
				return;
			}
		ADD_FAILURE() << name;
	}
	std::vector<std::string> Warnings()
	{
		std::vector<std::string> texts;
		for (UIW_WINDOW *shown : app->Windows())
			if (std::string(shown->ClassName()) == "WARNING_WINDOW")
				texts.push_back(KIT_TEST_APPLICATION::Texts(shown)[1]);
		return texts;
	}

	std::vector<EVENT_TYPE> seen; // before the application, whose loop notes into it
	std::unique_ptr<KIT_TEST_APPLICATION> app;
	OVERLAY_CONTROL_WINDOW *window = nullptr;
};
} // namespace

TEST_F(OverlayOrder, EachGroupOfModesHasItsFileBesideTheProject)
{
	const struct
	{
		OVERLAY_ORDER_KIND kind;
		const char *extension, *title;
	} cases[] = {{OVERLAY_ORDER_INPUT, ".goi", "Input Overlay Ordering File"},
		{OVERLAY_ORDER_RUN, ".gor", "Run Overlay Ordering File"},
		{OVERLAY_ORDER_OUTPUT, ".goo", "Output Overlay Ordering File"}};
	for (const auto &c : cases)
	{
		EXPECT_STREQ(Overlay_Order_Extension(c.kind), c.extension) << c.kind;
		EXPECT_STREQ(Overlay_Order_Title(c.kind), c.title) << c.kind;
	}
	// The project's own folder and name, their case kept.
	EXPECT_EQ(Overlay_Order_File("/Data/Wells.2024/Site.GVF", OVERLAY_ORDER_INPUT), "/Data/Wells.2024/Site.goi");
	EXPECT_EQ(Overlay_Order_File("/Data/Wells.2024/Site", OVERLAY_ORDER_RUN), "/Data/Wells.2024/Site.gor");
	// Without a project path there is no file name either, not a bare extension.
	EXPECT_EQ(Overlay_Order_File("", OVERLAY_ORDER_OUTPUT), "");
}

TEST_F(OverlayOrder, WithoutAFileTheLayersAreNumberedInListOrder)
{
	Read_Overlay_Order(manager, Order_File());
	EXPECT_EQ(Orders(), (std::vector<std::string>{"1 Domain Overlay", "2 Annotation Overlay", "3 Well Overlay",
							"4 Grid Overlay"}));
}

TEST_F(OverlayOrder, TheFileNumbersTheLayersItNamesAndTheRestFollow)
{
	// An older file named in lower case is found; a layer that is gone is passed over.
	Write((folder / "site.goi").string(),
		"Input Overlay Ordering File\n1 Domain Overlay\n7 Grid Overlay\n2 Old Map\n3 Well Overlay\nno number\n");
	Read_Overlay_Order(manager, Order_File());
	// The largest number read is 7, so Annotation, which the file does not name, gets 8. The gaps
	// between the numbers stay as they were read.
	EXPECT_EQ(Orders(), (std::vector<std::string>{"1 Domain Overlay", "8 Annotation Overlay", "3 Well Overlay",
							"7 Grid Overlay"}));
	// Reading only numbers the layers. They change places when the flag is set and the manager
	// sorts.
	manager->order_flag = 1;
	manager->Sort_Layers();
	EXPECT_EQ(Orders(), (std::vector<std::string>{"1 Domain Overlay", "3 Well Overlay", "7 Grid Overlay",
							"8 Annotation Overlay"}));
}

TEST_F(OverlayOrder, NumbersOutsideTheirRangeArePassedOver)
{
	// The layers the file does not name follow the largest number read: a number at the top
	// of the integers would leave them none (and overflow).
	for (const char *number : {"2147483647", "1000001", "0", "-5", "-2147483648"})
	{
		Write((folder / "site.goi").string(),
			std::string("Input Overlay Ordering File\n1 Grid Overlay\n") + number + " Domain Overlay\n");
		Read_Overlay_Order(manager, Order_File());
		// The line with the bad number counts as if it were absent: Domain is then unnamed and
		// takes 2, the first number after Grid's 1.
		EXPECT_EQ(Orders(), (std::vector<std::string>{"2 Domain Overlay", "3 Annotation Overlay", "4 Well Overlay",
								"1 Grid Overlay"}))
			<< number;
	}
	Write((folder / "site.goi").string(), "Input Overlay Ordering File\n1000000 Domain Overlay\n");
	Read_Overlay_Order(manager, Order_File());
	// 1000000 is the largest number accepted from a file. The limit does not hold for the numbers
	// given out after it, which run on to 1000003.
	EXPECT_EQ(Orders(), (std::vector<std::string>{"1000000 Domain Overlay", "1000001 Annotation Overlay",
							"1000002 Well Overlay", "1000003 Grid Overlay"}));
}

TEST_F(OverlayOrder, TheFileListsTheUsersOrderAndTheManagerKeepsItsOwn)
{
	Write((folder / "site.goi").string(), "Input Overlay Ordering File\n1 Domain Overlay\n2 Grid Overlay\n");
	Read_Overlay_Order(manager, Order_File());
	ASSERT_EQ(Write_Overlay_Order(manager, Order_File(), OVERLAY_ORDER_INPUT), 1);
	// The lines follow the layers' numbers, not the manager's list, where Grid still comes last.
	EXPECT_EQ(Read(Order_File()),
		"Input Overlay Ordering File\n1 Domain Overlay\n2 Grid Overlay\n3 Annotation Overlay\n4 Well Overlay\n");
	EXPECT_EQ(manager->order_flag, 0);
	EXPECT_EQ(Orders(), (std::vector<std::string>{"1 Domain Overlay", "3 Annotation Overlay", "4 Well Overlay",
							"2 Grid Overlay"}));
	// A folder that cannot be written keeps what it holds.
	chmod(folder.c_str(), 0500);
	// For a user such as root the folder stays writable in spite of its mode, and the check is
	// then left out.
	if (access(folder.c_str(), W_OK) != 0)
	{
		EXPECT_EQ(Write_Overlay_Order(manager, Order_File(".goo"), OVERLAY_ORDER_OUTPUT), 0);
		EXPECT_FALSE(fs::exists(Order_File(".goo")));
	}
	// The folder must be writable again before the tear-down can remove what is in it.
	chmod(folder.c_str(), 0700);
}

TEST_F(OverlayWindow, OkWritesTheDrawingOrderOfTheModesFile)
{
	Open(OVERLAY_ORDER_OUTPUT);
	EXPECT_EQ(window->Order_Kind(), OVERLAY_ORDER_OUTPUT);
	EXPECT_EQ(window->Order_File(), Order_File(".goo"));
	EXPECT_EQ(window->Order_Button()->DataGet(), std::string("Default"));
	// In the default order the list is alphabetical and has no places to move to, so the four move
	// buttons are off.
	for (int i = 0; i < 4; ++i)
		EXPECT_TRUE(window->Move_Button(i)->woFlags & WOF_NON_SELECTABLE);
	Click("&OK");
	EXPECT_FALSE(app->windowManager->Is_Shown(window));
	// The domain layer is missing from the window's list but is still written, as number 1.
	EXPECT_EQ(Read(Order_File(".goo")), "Output Overlay Ordering File\n1 Domain Overlay\n2 Annotation Overlay\n"
										"3 Well Overlay\n4 Grid Overlay\n");
	EXPECT_NE(std::find(seen.begin(), seen.end(), 10004), seen.end());
	EXPECT_FALSE(fs::exists(Order_File(".goi")));
}

TEST_F(OverlayWindow, TheDefaultListIsAlphabeticalWhateverTheCaseAndTheSwitch)
{
	manager->Add(new LAYER("blue map", 110), 1);
	manager->Get_Layer("Grid Overlay")->Set_Visible(0);
	Open();
	// Comparing plain character codes would put 'blue map' last, as small letters come after
	// capitals. Grid is switched off and keeps its place; only its mark changes.
	EXPECT_EQ(window->Item_Texts(), (std::vector<std::string>{"* Annotation Overlay", "* blue map", "  Grid Overlay",
										"* Well Overlay"}));
	// The first item is the one selected.
	EXPECT_STREQ(window->Selected_Layer()->Layer_Name(), "Annotation Overlay");
	EXPECT_EQ(window->On_Off_Button()->DataGet(), std::string("ON"));
}

TEST_F(OverlayWindow, ADoubleClickSwitchesOnlyASwitchableLayer)
{
	manager->Add(new LAYER("Fixed Overlay", 60, 0), 1);
	Open();
	Pick("Grid Overlay", 1);
	EXPECT_EQ(manager->Get_Layer("Grid Overlay")->Visible(), 0);
	EXPECT_EQ(window->On_Off_Button()->DataGet(), std::string("OFF"));
	Pick("Grid Overlay", 1);
	EXPECT_EQ(manager->Get_Layer("Grid Overlay")->Visible(), 1);
	Pick("Fixed Overlay", 1);
	EXPECT_EQ(manager->Get_Layer("Fixed Overlay")->Visible(), 1);
	// The button is off for a layer that cannot be switched, so neither way of switching reaches
	// it.
	EXPECT_TRUE(window->On_Off_Button()->woFlags & WOF_NON_SELECTABLE);
	// The on/off button switches the selected layer.
	Pick("Well Overlay");
	app->Click(window->On_Off_Button());
	app->Drain();
	EXPECT_EQ(manager->Get_Layer("Well Overlay")->Visible(), 0);
	EXPECT_EQ(window->Item_Texts().back(), "  Well Overlay");
	// Switching acts at once; Cancel keeps it.
	Click("&Cancel");
	EXPECT_EQ(manager->Get_Layer("Well Overlay")->Visible(), 0);
	EXPECT_FALSE(fs::exists(Order_File()));
}

TEST_F(OverlayWindow, OnlyDeletableLayersAreDeletedAndOnlyOnOk)
{
	int deleted = 0;
	manager->Add(new LAYER("site", 110, 1, 1, &deleted), 1);
	Open();
	Pick("Grid Overlay");
	Click("Delete");
	EXPECT_EQ(Warnings(), std::vector<std::string>{"The Grid Overlay layer cannot be deleted"});
	// Four items are the three listed layers and 'site'; the domain layer is hidden.
	EXPECT_EQ(window->Item_Texts().size(), 4u);
	// The message holds the input until it is answered: a click on the window does nothing.
	Pick("site");
	Click("Delete");
	EXPECT_EQ(window->Item_Texts().size(), 4u);
	UIW_WINDOW *warning = app->windowManager->First();
	ASSERT_STREQ(warning->ClassName(), "WARNING_WINDOW");
	app->Click(KIT_TEST_APPLICATION::Find_Text(warning, "&OK"));
	app->Drain();
	EXPECT_TRUE(Warnings().empty());
	// 'site' is still selected from the Pick made while the message was up, so the click now takes
	// effect.
	Click("Delete");
	EXPECT_EQ(window->Item_Texts(),
		(std::vector<std::string>{"* Annotation Overlay", "* Grid Overlay", "* Well Overlay"}));
	Click("&Cancel");
	// Delete took the layer off the window's list only, so after Cancel the manager still has it
	// and the next opening lists it again.
	EXPECT_NE(manager->Get_Layer("site"), nullptr);
	Open();
	Pick("site");
	Click("Delete");
	Click("&OK");
	EXPECT_EQ(manager->Get_Layer("site"), nullptr);
	// OK destroys the layer, and does so once.
	EXPECT_EQ(deleted, 1);
	EXPECT_EQ(Read(Order_File()), "Input Overlay Ordering File\n1 Domain Overlay\n2 Annotation Overlay\n"
								  "3 Well Overlay\n4 Grid Overlay\n");
}

TEST_F(OverlayWindow, TheUsersOrderReadsFromTheTopAndMovesStopAtTheEnds)
{
	Open();
	Click("Default");
	EXPECT_EQ(manager->order_flag, 1);
	EXPECT_EQ(window->Order_Button()->DataGet(), std::string("User Defined"));
	EXPECT_FALSE(window->Move_Button(0)->woFlags & WOF_NON_SELECTABLE);
	// Drawn last, shown first.
	const std::vector<std::string> start = {"* Grid Overlay", "* Well Overlay", "* Annotation Overlay"};
	// The drawing order without the hidden domain layer is Annotation, Well, Grid, and the list
	// shows it from the other end.
	EXPECT_EQ(window->Item_Texts(), start);
	const struct
	{
		const char *layer, *button;
	} ends[] = {{"Grid Overlay", "Move to Top"}, {"Grid Overlay", "One Up"}, {"Annotation Overlay", "Move to Bottom"},
		{"Annotation Overlay", "One Down"}};
	for (const auto &c : ends)
	{
		Pick(c.layer);
		Click(c.button);
		// A move past the end leaves the list as it was and keeps the layer selected, so no new
		// pick is needed before the next click.
		EXPECT_EQ(window->Item_Texts(), start) << c.button;
		EXPECT_STREQ(window->Selected_Layer()->Layer_Name(), c.layer) << c.button;
	}
	Pick("Annotation Overlay");
	Click("Move to Top");
	EXPECT_EQ(window->Item_Texts(),
		(std::vector<std::string>{"* Annotation Overlay", "* Grid Overlay", "* Well Overlay"}));
	EXPECT_STREQ(window->Selected_Layer()->Layer_Name(), "Annotation Overlay");
	Click("One Down");
	EXPECT_EQ(window->Item_Texts(),
		(std::vector<std::string>{"* Grid Overlay", "* Annotation Overlay", "* Well Overlay"}));
	Click("One Down");
	EXPECT_EQ(window->Item_Texts(), start);
	EXPECT_STREQ(window->Selected_Layer()->Layer_Name(), "Annotation Overlay");
	// Moves Annotation between Grid and Well, so that 'Move to Bottom' has a real step to make.
	Click("One Up");
	Click("Move to Bottom");
	EXPECT_EQ(window->Item_Texts(), start);
	Click("&OK");
	// The file runs from the bottom of the list to the top: Annotation at the foot is written
	// before Well and Grid.
	EXPECT_EQ(Read(Order_File()), "Input Overlay Ordering File\n1 Domain Overlay\n2 Annotation Overlay\n"
								  "3 Well Overlay\n4 Grid Overlay\n");
	// The next opening finds the user's order again.
	Open();
	// An alphabetical list would begin with Annotation, so this also shows that the window opened
	// in the user's order.
	EXPECT_EQ(window->Item_Texts(), start);
	Click("User Defined");
	EXPECT_EQ(manager->order_flag, 0);
	EXPECT_TRUE(window->Move_Button(2)->woFlags & WOF_NON_SELECTABLE);
}

TEST_F(OverlayWindow, AnOrderFileThatCannotBeWrittenIsReported)
{
	// A folder in the file's place makes the writing fail for root too, which a change of mode
	// would not.
	fs::create_directories(Order_File()); // a folder where the file should be
	Open();
	Click("&OK");
	EXPECT_EQ(Warnings(), std::vector<std::string>{"The overlay order file " + Order_File() + " could not be written."});
}
