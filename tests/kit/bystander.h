// Another program on the test's display, on a thread and a connection of its own to the X
// server, while the program works: again and again it lays a window over part of the
// program's main window, takes it away, and waits until the program has painted that part
// again. For each time it keeps how long the paint took, and whether the "Status" window of
// long work showed both when the part was uncovered and once it was painted again: then the
// paint came while the work went on. It notes whether that window showed text, and once,
// when asked and while that window shows, it clicks the main window's close box and its menu
// bar. The window road test checks what a user sees; bench/long_work.cpp times the paints.
//
// A paint is waited for at most HANG_SECONDS: a busy machine may take seconds, only a
// program that stopped painting takes that long.
#pragma once

#include "kit/kit_test.h"
#include "tests/kit/xclose.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <dlfcn.h>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

class BYSTANDER
{
public:
	static constexpr double HANG_SECONDS = 60.0;
	struct PLACE
	{
		int x = 0, y = 0, width = 0, height = 0;
	};
	// One uncovering of the part while the work went on.
	struct ANSWER
	{
		double seconds = -1;      // from the uncovering to the paint seen; -1: none within HANG_SECONDS
		bool during_work = false; // the Status window showed before and after: painted while working
	};

	// `menu_bar`: where Interrupt clicks (nothing is clicked without it).
	BYSTANDER(unsigned long main_window, PLACE covered, PLACE menu_bar)
		: main(main_window), covered(covered), menu_bar(menu_bar), thread([this] { Run(); })
	{
	}
	~BYSTANDER() { Stop(); }
	BYSTANDER(const BYSTANDER &) = delete;
	BYSTANDER &operator=(const BYSTANDER &) = delete;
	void Stop()
	{
		stop = true;
		if (thread.joinable())
			thread.join();
	}
	// Clicks the close box and the menu bar once more, while the next step works.
	void Interrupt()
	{
		std::lock_guard<std::mutex> hold(lock);
		interrupted = false;
		interrupt = true;
	}
	// A step of work begins: what is seen from now on is its own.
	void Work_Began()
	{
		std::lock_guard<std::mutex> hold(lock);
		working = true;
		status_drawn = false;
	}
	// The work ended: an answer still awaited counts no more.
	void Work_Ended() { working = false; }
	// The paints so far that came while the work went on.
	int During_Work()
	{
		std::lock_guard<std::mutex> hold(lock);
		return static_cast<int>(std::count_if(answers.begin(), answers.end(), [](const ANSWER &answer) { return answer.during_work; }));
	}

	std::mutex lock;
	std::vector<ANSWER> answers;
	bool status_drawn = false;
	bool interrupted = false;
	std::string failure;

private:
	typedef int (*FAKE_MOTION)(Display *, int, int, int, unsigned long);
	typedef int (*FAKE_BUTTON)(Display *, unsigned int, int, unsigned long);

	static double Since(std::chrono::steady_clock::time_point start)
	{
		return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
	}
	void Run()
	{
		Display *display = XOpenDisplay(nullptr);
		if (!display)
		{
			std::lock_guard<std::mutex> hold(lock);
			failure = "no connection to the X server";
			return;
		}
		const Window root = RootWindow(display, DefaultScreen(display));
		XSetWindowAttributes attributes{};
		attributes.override_redirect = True;
		attributes.background_pixel = COVER;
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
			const bool counted = working;
			const bool status_before = Find_Status(display, root) != 0;
			const unsigned long before = KIT_TEST_APPLICATION::Paints();
			XUnmapWindow(display, cover);
			XSync(display, False);
			const auto uncovered = std::chrono::steady_clock::now();
			ANSWER answer;
			for (unsigned long seen = before; answer.seconds < 0 && !stop;)
			{
				// In short waits: a test that stops the bystander while its program paints
				// nothing (between steps) does not wait out the limit.
				const double left = HANG_SECONDS - Since(uncovered);
				if (left <= 0)
					break;
				// A paint wakes the look at once; without one the part is looked at again a
				// quarter second on: a paint is counted when the program has sent it, and a
				// busy server may carry it out only after this look.
				if (KIT_TEST_APPLICATION::Await_Paints(seen, std::min(left, 0.25)))
					seen = KIT_TEST_APPLICATION::Paints();
				if (seen == before)
					continue;
				// Painted again, and shown: a Status window that still shows was not taken
				// down before the paint.
				if (!Shows_Cover(display, main, covered))
				{
					answer.seconds = Since(uncovered);
					answer.during_work = status_before && Find_Status(display, root) != 0;
				}
			}
			Window status = Find_Status(display, root);
			std::lock_guard<std::mutex> hold(lock);
			if (counted && working && !stop)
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
				magenta = (XGetPixel(image, column, row) & 0xFFFFFF) == COVER;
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
	// The window manager's close of the main window, and a click on the menu bar's first menu
	// (through the X test library, found when first asked for).
	void Click_Close_And_Menu(Display *display, Window root)
	{
		X_Ask_Close(display, main);
		static void *library = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
		FAKE_MOTION motion = library ? reinterpret_cast<FAKE_MOTION>(dlsym(library, "XTestFakeMotionEvent")) : nullptr;
		FAKE_BUTTON button = library ? reinterpret_cast<FAKE_BUTTON>(dlsym(library, "XTestFakeButtonEvent")) : nullptr;
		if (motion && button)
		{
			const int screen = DefaultScreen(display);
			int x = 0, y = 0;
			Window child;
			XTranslateCoordinates(display, main, root, menu_bar.x + 12, menu_bar.y + menu_bar.height / 2, &x, &y, &child);
			motion(display, screen, x, y, 0);
			button(display, 1, True, 0);
			button(display, 1, False, 0);
			// And away from the program's windows, as a user leaves a click that did nothing.
			motion(display, screen, DisplayWidth(display, screen) - 1, DisplayHeight(display, screen) - 1, 0);
		}
		XSync(display, False);
	}

	static constexpr unsigned long COVER = 0xFF00FF; // magenta, in no window of the program
	const unsigned long main;
	const PLACE covered, menu_bar;
	std::atomic<bool> stop{false};
	std::atomic<bool> interrupt{false};
	std::atomic<bool> working{false};
	std::thread thread;
};
