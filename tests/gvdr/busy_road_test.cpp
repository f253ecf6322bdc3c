// Long work on the largest grids keeps the main window alive, through the real main window
// with every service gvdr installs: while File > New makes a model of 500 x 500 cells and
// 20 layers, and while it is saved, another program on the screen covers part of the main
// window and takes its window away again and again, and the main window is painted again
// within half a second each time, and again while constant heads are given to every cell of
// a layer; the "Status" window shows, drawn, what the work is at; the close box and a click
// on the menu bar made meanwhile (during the New and during the heads' assignment) are not
// acted on when the work ends, and the hint bar says so.
#include "fullroad.h"

#include "boundaries/bc_win.h"
#include "shell/grp_mod.h"
#include "widgets/helpbar.h"
#include "widgets/longwork.h"
#include "widgets/time_row.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "tests/kit/xclose.h"

#include <atomic>
#include <chrono>
#include <dlfcn.h>
#include <mutex>
#include <set>
#include <thread>

namespace {

// How soon the main window is painted again. The sanitizers make the program several times
// slower: under them it must be painted while the work goes on, within two seconds.
#if defined(__SANITIZE_ADDRESS__)
const double PAINTED_WITHIN = 2.0;
#else
const double PAINTED_WITHIN = 0.5;
#endif

// The X test library's calls another client clicks with, found when first asked for.
struct FAKE_POINTER
{
	typedef int (*MOTION)(Display *, int, int, int, unsigned long);
	typedef int (*BUTTON)(Display *, unsigned int, int, unsigned long);
	MOTION motion = nullptr;
	BUTTON button = nullptr;
	FAKE_POINTER()
	{
		if (void *library = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL))
		{
			motion = reinterpret_cast<MOTION>(dlsym(library, "XTestFakeMotionEvent"));
			button = reinterpret_cast<BUTTON>(dlsym(library, "XTestFakeButtonEvent"));
		}
	}
};

// Another program on the test's display, on a thread and a connection of its own, while the
// program works: every few tenths of a second it lays a window over part of the main window
// and takes it away, and waits (at most three seconds) until the program has painted that part
// again; it looks for the "Status" window and whether it shows text; and once, when asked
// and while that window shows, it clicks the close box and the menu bar.
class BYSTANDER
{
public:
	struct PLACE
	{
		int x = 0, y = 0, width = 0, height = 0;
	};
	BYSTANDER(unsigned long main_window, PLACE covered, PLACE menu_bar)
		: main(main_window), covered(covered), menu_bar(menu_bar), thread([this] { Run(); })
	{
	}
	~BYSTANDER() { Stop(); }
	void Stop()
	{
		stop = true;
		if (thread.joinable())
			thread.join();
	}
	// Once more, while the next step works.
	void Interrupt()
	{
		std::lock_guard<std::mutex> hold(lock);
		interrupted = false;
		interrupt = true;
	}
	// The work ended: an answer still awaited counts no more.
	void Work_Ended() { working = false; }
	void Work_Began()
	{
		std::lock_guard<std::mutex> hold(lock);
		working = true;
		status_drawn = false;
	}

	std::mutex lock;
	std::vector<double> answers; // seconds, -1 for none within three seconds
	bool status_drawn = false;
	bool interrupted = false;
	std::string failure;

private:
	void Run()
	{
		Display *display = XOpenDisplay(nullptr);
		if (!display)
		{
			std::lock_guard<std::mutex> hold(lock);
			failure = "no connection to the X server";
			return;
		}
		const int screen = DefaultScreen(display);
		const Window root = RootWindow(display, screen);
		XSetWindowAttributes attributes{};
		attributes.override_redirect = True;
		attributes.background_pixel = 0xFF00FF;
		Window cover = XCreateWindow(display, root, 0, 0, static_cast<unsigned>(covered.width),
			static_cast<unsigned>(covered.height), 0, CopyFromParent, InputOutput, CopyFromParent,
			CWOverrideRedirect | CWBackPixel, &attributes);
		while (!stop)
		{
			// The covered part on the screen, now.
			int x = 0, y = 0;
			Window child;
			XTranslateCoordinates(display, main, root, covered.x, covered.y, &x, &y, &child);
			XMoveWindow(display, cover, x, y);
			XMapRaised(display, cover);
			XSync(display, False);
			const unsigned long before = KIT_TEST_APPLICATION::Paints();
			XUnmapWindow(display, cover);
			XSync(display, False);
			const auto uncovered = std::chrono::steady_clock::now();
			const bool counted = working;
			double answer = -1;
			for (unsigned long seen = before; answer < 0;)
			{
				double left = 3.0 - std::chrono::duration<double>(std::chrono::steady_clock::now() - uncovered).count();
				if (left <= 0 || !KIT_TEST_APPLICATION::Await_Paints(seen, left))
					break;
				// The paint reached the X server now; whether it was that of the part is read after.
				const double painted =
					std::chrono::duration<double>(std::chrono::steady_clock::now() - uncovered).count();
				seen = KIT_TEST_APPLICATION::Paints();
				if (!Shows_Cover(display, main, covered))
					answer = painted;
			}
			Window status = Find_Status(display, root);
			std::lock_guard<std::mutex> hold(lock);
			if (counted && working)
				answers.push_back(answer);
			if (status && working && Shows_Text(display, status))
				status_drawn = true;
			// While the Status window shows, the work certainly goes on.
			if (interrupt && !interrupted && working && status)
			{
				Click_Close_And_Menu(display, root);
				interrupted = true;
			}
		}
		XDestroyWindow(display, cover);
		XCloseDisplay(display);
	}
	// Any pixel of the part in the cover's colour.
	static bool Shows_Cover(Display *display, Window window, const PLACE &part)
	{
		XImage *image = XGetImage(display, window, part.x, part.y, static_cast<unsigned>(part.width),
			static_cast<unsigned>(part.height), AllPlanes, ZPixmap);
		if (!image)
			return true;
		bool magenta = false;
		for (int row = 0; row < part.height && !magenta; row += 4)
			for (int column = 0; column < part.width && !magenta; column += 4)
				magenta = (XGetPixel(image, column, row) & 0xFFFFFF) == 0xFF00FF;
		XDestroyImage(image);
		return magenta;
	}
	// The program's "Status" window, mapped; 0 when none is.
	static Window Find_Status(Display *display, Window root)
	{
		Window parent, *children = nullptr;
		unsigned count = 0;
		Window found = 0;
		if (!XQueryTree(display, root, &root, &parent, &children, &count))
			return 0;
		for (unsigned i = 0; i < count && !found; ++i)
		{
			char *name = nullptr;
			XWindowAttributes attributes;
			if (XFetchName(display, children[i], &name) && name && std::string(name) == "Status" &&
				XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
				found = children[i];
			if (name)
				XFree(name);
		}
		if (children)
			XFree(children);
		return found;
	}
	// Ink of more than the ground's colour and the frame's in the window's lines.
	static bool Shows_Text(Display *display, Window window)
	{
		XWindowAttributes attributes;
		if (!XGetWindowAttributes(display, window, &attributes))
			return false;
		XImage *image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
			static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
		if (!image)
			return false;
		std::set<unsigned long> colours;
		for (int row = attributes.height / 3; row < attributes.height - 4; ++row)
			for (int column = 8; column < attributes.width - 8; ++column)
				colours.insert(XGetPixel(image, column, row) & 0xFFFFFF);
		XDestroyImage(image);
		return colours.size() > 3;
	}
	// The window manager's close of the main window, and a click on the menu bar's first menu.
	void Click_Close_And_Menu(Display *display, Window root)
	{
		X_Ask_Close(display, main);
		static FAKE_POINTER fake;
		if (fake.motion && fake.button)
		{
			int x = 0, y = 0;
			Window child;
			XTranslateCoordinates(display, main, root, menu_bar.x + 12, menu_bar.y + menu_bar.height / 2, &x, &y, &child);
			fake.motion(display, DefaultScreen(display), x, y, 0);
			fake.button(display, 1, True, 0);
			fake.button(display, 1, False, 0);
			// And away from the program's windows, as a user leaves a click that did nothing.
			fake.motion(display, DefaultScreen(display), DisplayWidth(display, DefaultScreen(display)) - 1,
				DisplayHeight(display, DefaultScreen(display)) - 1, 0);
		}
		XSync(display, False);
	}

	const unsigned long main;
	const PLACE covered, menu_bar;
	std::atomic<bool> stop{false};
	std::atomic<bool> interrupt{false};
	std::atomic<bool> working{false};
	std::thread thread;
};

class BusyRoad : public FullRoad
{
protected:
	void TearDown() override
	{
		KIT_TEST_APPLICATION::Count_Paints(nullptr);
		FullRoad::TearDown();
	}
	// A step that keeps the program busy, with the bystander acting meanwhile; what it saw.
	void While_Busy(BYSTANDER &bystander, const std::function<void()> &step, bool interrupt)
	{
		bystander.Work_Began();
		if (interrupt)
			bystander.Interrupt();
		step();
		bystander.Work_Ended();
	}
	// What the bystander saw of the step just made: the main window painted again within half a
	// second (PAINTED_WITHIN) each time it was uncovered, and (with `status`) the Status window
	// drawn.
	static void Expect_Alive(BYSTANDER &bystander, bool status)
	{
		std::lock_guard<std::mutex> hold(bystander.lock);
		EXPECT_EQ(bystander.failure, "");
		EXPECT_TRUE(bystander.status_drawn || !status);
		ASSERT_GE(bystander.answers.size(), 3u);
		for (double answer : bystander.answers)
			EXPECT_TRUE(answer >= 0 && answer <= PAINTED_WITHIN) << ::testing::PrintToString(bystander.answers);
		bystander.answers.clear();
	}
	// The close and the click the bystander made were dropped, and the user told so.
	void Expect_Input_Dropped(BYSTANDER &bystander)
	{
		{
			std::lock_guard<std::mutex> hold(bystander.lock);
			EXPECT_TRUE(bystander.interrupted);
		}
		for (UIW_WINDOW *shown : app->Windows())
			EXPECT_EQ(shown, window) << shown->ClassName();
		for (EVENT_TYPE answer : app->Answers())
			EXPECT_NE(answer, L_EXIT);
		EXPECT_STREQ(window->Status_Bar()->Hint_Field()->DataGet(), INPUT_DROPPED_HINT);
		EXPECT_EQ(LONG_WORK::Current(), nullptr);
	}
	static BYSTANDER::PLACE Place_Of(UI_WINDOW_OBJECT *object)
	{
		BYSTANDER::PLACE place;
		place.x = object->trueRegion.left;
		place.y = object->trueRegion.top;
		place.width = object->trueRegion.Width();
		place.height = object->trueRegion.Height();
		return place;
	}
};

TEST_F(BusyRoad, TheMainWindowIsPaintedAndShowsProgressWhileALargeModelIsMadeAndSavedAndInputMeanwhileIsIgnored)
{
	Start();
	if (UIW_WINDOW *welcome = Front(); welcome && std::string(welcome->ClassName()) == "WELCOME_WINDOW")
		app->windowManager->Close(welcome);
	app->Drain();
	MESH_DIMENSIONS_WINDOW *mesh = Open_Mesh_Dimensions("large");
	ASSERT_NE(mesh, nullptr);
	const double values[MESH_DIMENSIONS_WINDOW::FIELDS] = {500, 0, 5000, 500, 0, 5000, 20, 0, 200};
	for (int i = 0; i < MESH_DIMENSIONS_WINDOW::FIELDS; ++i)
	{
		UI_WINDOW_OBJECT *field = mesh->Count_Field(i);
		Type_Into(field ? field : mesh->Extent_Field(i), values[i]);
	}

	// A part of the map, away from where the Status window shows (the middle of the screen).
	BYSTANDER::PLACE map = Place_Of(window->Drawing_Manager());
	BYSTANDER::PLACE covered{map.x + 8, map.y + 8, 60, 60};
	KIT_TEST_APPLICATION::Count_Paints(window);
	BYSTANDER bystander(KIT_TEST_APPLICATION::X_Window(window), covered, Place_Of(window->Menu_Bar()));

	While_Busy(bystander, [&] { Press_In("MESH_DIMENSIONS_WINDOW", "&OK"); }, true);
	ASSERT_NE(window->Model_Domain(), nullptr);
	ASSERT_EQ(window->Model_Domain()->Layers(), 20);
	Expect_Alive(bystander, true);
	Expect_Input_Dropped(bystander);

	Put(10400); // "&Input"
	While_Busy(bystander, [&] { Put(10206); }, false); // "&Save"
	Expect_Alive(bystander, true);
	for (UIW_WINDOW *shown : app->Windows())
		EXPECT_EQ(shown, window) << shown->ClassName();

	// Constant heads given to every cell of the top layer by one window dragged over it.
	Choose_Menu(app, window->Menu_Bar(), {"&Boundaries", "&Constant Head"});
	ASSERT_EQ(window->Current_Mode(), 4);
	GRID_NAV_MODULE *heads = dynamic_cast<GRID_NAV_MODULE *>(window->Mode_Module(4));
	if (auto *group = dynamic_cast<GROUP_MODULE *>(window->Mode_Module(4)))
		heads = dynamic_cast<GRID_NAV_MODULE *>(group->Edit_Module(4));
	ASSERT_NE(heads, nullptr);
	Press("Assign Window");
	While_Busy(bystander, [&] { Drag_Map(heads, 1, 1, 5000.0 + 1.0, -1.0); }, false);
	ASSERT_STREQ(Front()->ClassName(), "CH_DATA_WINDOW");
	auto *data = static_cast<BC_SCHEDULE_WINDOW *>(Front());
	Type_Into(static_cast<TIME_ROW *>(data->Table()->First())->Stop_Field(), 1000);
	Type_Into(static_cast<TIME_ROW *>(data->Table()->First())->Value_Field(0), 30);
	While_Busy(bystander, [&] { Press_In("CH_DATA_WINDOW", "&OK"); }, true);
	bystander.Stop();
	Expect_Alive(bystander, true);
	Expect_Input_Dropped(bystander);
	MODEL_DOMAIN *domain = window->Model_Domain();
	int heads_given = 0;
	for (int c = 0; c < 500; ++c)
		for (int r = 0; r < 500; ++r)
			heads_given += domain->Cell(domain->Current_Layer(), c, r)->bc.type == BC_CONSTANT_HEAD;
	EXPECT_EQ(heads_given, 500 * 500);
}

} // namespace
