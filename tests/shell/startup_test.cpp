#include "core/bulkarr.h"
#include "core/hugemem.h"
#include "core/ordered.h"
#include "core/tracelog.h"
#include "kit/kit_test.h"
#include "shell/startup.h"
#include "widgets/helpsys.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

static const char *const NINE[] = {"ENGINE.DAT", "DIR_WIN.DAT", "EURO.BIN", "TRIP.BIN", "BOLD.BIN", "LITT.BIN",
	"SCRI.BIN", "SIMP.BIN", "GOTH.BIN"};

// A program folder and a current folder of the test's making, the log folder, and the
// resource store the kit needs.
class StartUp : public ::testing::Test
{
protected:
	fs::path root, program, current, temp, home;
	fs::path saved;
	std::string saved_home;
	void SetUp() override
	{
		saved = fs::current_path();
		// No process number in the name: a death test runs this again in a child process.
		root = fs::temp_directory_path() / (std::string("gv_startup_") +
			::testing::UnitTest::GetInstance()->current_test_info()->name());
		fs::remove_all(root);
		program = root / "program";
		current = root / "current";
		temp = root / "temp";
		home = root / "home";
		for (const fs::path &folder : {program, current, temp, home})
			fs::create_directories(folder);
		if (const char *value = std::getenv("HOME"))
			saved_home = value;
		setenv("HOME", home.c_str(), 1);
		fs::current_path(current);
		unsetenv("GVLOG");
		setenv("GVTEMP", temp.c_str(), 1);
	}
	void TearDown() override
	{
		fs::current_path(saved);
		if (saved_home.empty())
			unsetenv("HOME");
		else
			setenv("HOME", saved_home.c_str(), 1);
		unsetenv("GVTEMP");
		unsetenv("GVLOG");
		std::set_new_handler(nullptr);
		fs::permissions(current, fs::perms::owner_all);
		fs::remove_all(root);
	}
	// Every file in the folder, but those left out; DIR_WIN.DAT is a real store.
	void Fill(const fs::path &folder, std::initializer_list<const char *> without = {})
	{
		for (const char *name : NINE)
		{
			bool skip = false;
			for (const char *left : without)
				skip = skip || std::string(left) == name;
			if (skip)
				continue;
			if (std::string(name) == "DIR_WIN.DAT")
				fs::copy_file(fs::path(GV_BIN_DIR) / "DIR_WIN.DAT", folder / name, fs::copy_options::overwrite_existing);
			else
				std::ofstream(folder / name) << "x";
		}
	}
	static std::string Read(const fs::path &path)
	{
		std::ifstream file(path, std::ios::binary);
		std::stringstream text;
		text << file.rdbuf();
		return text.str();
	}
	// Runs Main with the program started from the program folder. The exit event waits on
	// the queue, so that the loop ends once start-up is done; error boxes get OK.
	struct RUN
	{
		int result = -1;
		std::vector<std::string> boxes;
		std::string firstWindow;
		UI_REGION region;
		int windows = 0;
	};
	RUN Run_Main(EVENT_TYPE waiting = L_EXIT)
	{
		RUN run;
		std::string self = (program / "gvdr").string();
		char *argv[] = {(char *)self.c_str(), nullptr};
		KIT_TEST_APPLICATION app(1, argv);
		app.Answer_Modal(DLG_OK);
		app.eventManager->Put(UI_EVENT(waiting));
		run.result = Main(&app);
		run.boxes = app.Modal_Texts();
		run.windows = app.windowManager->Count();
		if (UIW_WINDOW *first = app.windowManager->First())
		{
			run.firstWindow = first->Title_Text();
			run.region = first->relative;
		}
		EXPECT_EQ(app.Unanswered(), 0);
		return run;
	}
};

TEST_F(StartUp, AllFilesBesideTheProgramOpenThePlainWindowOf640By480Pixels)
{
	if (!KIT_TEST_APPLICATION::Display_Available())
		GTEST_SKIP() << "no X display";
	Fill(program);
	exit_code = 0;
	RUN run = Run_Main();
	EXPECT_EQ(run.result, 0);
	EXPECT_TRUE(run.boxes.empty());
	EXPECT_EQ(run.windows, 1);
	EXPECT_EQ(run.firstWindow, "Gravelon");
	EXPECT_EQ(run.region.left, 0);
	EXPECT_EQ(run.region.top, 0);
	EXPECT_EQ(run.region.Width(), 640);
	EXPECT_EQ(run.region.Height(), 480);
	// The kit's shared objects are Main's and went with it.
	EXPECT_EQ(UI_WINDOW_OBJECT::errorSystem, nullptr);
	EXPECT_EQ(UI_WINDOW_OBJECT::helpSystem, nullptr);
	EXPECT_EQ(UI_WINDOW_OBJECT::defaultStorage, nullptr);
}

TEST_F(StartUp, TheProgramEndsWithItsExitCodeWhenTheExitComesOrTheLastWindowCloses)
{
	if (!KIT_TEST_APPLICATION::Display_Available())
		GTEST_SKIP() << "no X display";
	Fill(program);
	exit_code = 1;
	EXPECT_EQ(Run_Main(L_EXIT).result, 1);
	RUN closed = Run_Main(S_CLOSE); // the window closes: no window is left
	EXPECT_EQ(closed.result, 1);
	EXPECT_EQ(closed.windows, 0);
	exit_code = 0;
}

TEST_F(StartUp, MissingFilesAreNamedFromTheCurrentFolderOnceOneIsMissingBesideTheProgram)
{
	struct
	{
		const char *what;
		std::initializer_list<const char *> programLacks;
		std::initializer_list<const char *> currentLacks;
		bool currentEmpty;
		const char *missing;
	} cases[] = {
		{"all beside the program", {}, {}, true, nullptr},
		{"GOTH.BIN only in the current folder", {"GOTH.BIN"}, {}, false, nullptr},
		{"TRIP.BIN lacking beside, SCRI.BIN in the current folder", {"TRIP.BIN"}, {"SCRI.BIN"}, false, "SCRI.BIN"},
		{"TRIP.BIN lacking in both", {"TRIP.BIN"}, {"TRIP.BIN", "SCRI.BIN"}, false, "TRIP.BIN"},
		{"one lacking beside, the current folder empty", {"LITT.BIN"}, {}, true, "ENGINE.DAT"},
		{"the first one missing everywhere", {"ENGINE.DAT"}, {"ENGINE.DAT"}, false, "ENGINE.DAT"},
	};
	for (const auto &c : cases)
	{
		fs::remove_all(program);
		fs::remove_all(current);
		fs::create_directories(program);
		fs::create_directories(current);
		Fill(program, c.programLacks);
		if (!c.currentEmpty)
			Fill(current, c.currentLacks);
		const char *missing = Missing_Required_File(program.string() + "/", current.string() + "/");
		if (c.missing)
		{
			ASSERT_NE(missing, nullptr) << c.what;
			EXPECT_STREQ(missing, c.missing) << c.what;
		}
		else
			EXPECT_EQ(missing, nullptr) << c.what;
	}
	// Names are found in any letter case.
	fs::remove_all(program);
	fs::create_directories(program);
	for (const char *name : NINE)
	{
		std::string lower = name;
		for (char &ch : lower)
			ch = (char)std::tolower((unsigned char)ch);
		std::ofstream(program / lower) << "x";
	}
	EXPECT_EQ(Missing_Required_File(program.string() + "/", current.string() + "/"), nullptr);
}

TEST_F(StartUp, AMissingFileIsReportedAndNoWindowIsOpened)
{
	if (!KIT_TEST_APPLICATION::Display_Available())
		GTEST_SKIP() << "no X display";
	Fill(program, {"SCRI.BIN"});
	Fill(current, {"TRIP.BIN"});
	RUN run = Run_Main();
	EXPECT_EQ(run.result, 0);
	ASSERT_EQ(run.boxes.size(), 1u);
	EXPECT_EQ(run.boxes[0], "Error\nMissing TRIP.BIN file for execution -- contact tech support.\nOK");
	EXPECT_EQ(run.windows, 0);
}

TEST_F(StartUp, WithoutGvtempAFolderThatTakesNoFileAsksForGvtempFirst)
{
	if (!KIT_TEST_APPLICATION::Display_Available())
		GTEST_SKIP() << "no X display";
	Fill(program, {"GOTH.BIN"}); // a file is missing too: only the GVTEMP message shows
	unsetenv("GVTEMP");
	// The folder taken in GVTEMP's place cannot be made (even by a superuser: a file of
	// that name stands there).
	std::ofstream(home / ".gravelon") << "not a folder";
	RUN run = Run_Main();
	EXPECT_EQ(run.result, 0);
	ASSERT_EQ(run.boxes.size(), 1u);
	EXPECT_EQ(run.boxes[0], "Error\nGVTEMP must be set for Network Operation\nOK");
	EXPECT_EQ(run.windows, 0);
	EXPECT_EQ(Check_Temp_Folder(), 1);
	setenv("GVTEMP", temp.c_str(), 1);
	EXPECT_EQ(Check_Temp_Folder(), 0);
}

TEST_F(StartUp, WithoutGvtempNothingIsWrittenInTheCurrentFolder)
{
	if (!KIT_TEST_APPLICATION::Display_Available())
		GTEST_SKIP() << "no X display";
	Fill(program);
	unsetenv("GVTEMP");
	// The log and the lists go to .gravelon in the home folder, as the start script has it.
	fs::create_directories(home / ".gravelon");
	std::ofstream(home / ".gravelon" / "gvdr.log") << "the last run's lines\n";
	RUN run = Run_Main();
	EXPECT_EQ(run.windows, 1);
	EXPECT_TRUE(fs::is_empty(current));
	EXPECT_EQ(Read(home / ".gravelon" / "gvdr.log"), "");
	// The folder is made when missing; the test file that proves it takes files goes again.
	fs::remove_all(home / ".gravelon");
	EXPECT_EQ(Check_Temp_Folder(), 0);
	EXPECT_TRUE(fs::is_directory(home / ".gravelon"));
	EXPECT_TRUE(fs::is_empty(home / ".gravelon"));
	EXPECT_TRUE(fs::is_empty(current));
}

TEST_F(StartUp, TheLogIsEmptiedAtEveryStartAndGvlogSwitchesTracingOn)
{
	if (!KIT_TEST_APPLICATION::Display_Available())
		GTEST_SKIP() << "no X display";
	Fill(program);
	std::ofstream(temp / "gvdr.log") << "the last run's lines\n";
	Run_Main();
	EXPECT_EQ(Read(temp / "gvdr.log"), "");
	EXPECT_EQ(gv_trace_flag, 0);
	Trace_Log("not written", "gvmain", 1);
	EXPECT_EQ(Read(temp / "gvdr.log"), "");

	setenv("GVLOG", "", 1); // set, even empty, is on
	Run_Main();
	EXPECT_EQ(gv_trace_flag, 1);
	Trace_Log("Started", "gvmain", 7);
	// The main window traces its shut-down before this line; the last run's lines are gone.
	std::string log = Read(temp / "gvdr.log");
	const std::string started = "time:0 File:gvmain Line:7 Message:Started\n";
	ASSERT_GE(log.size(), started.size());
	EXPECT_EQ(log.substr(log.size() - started.size()), started);
	EXPECT_EQ(log.find("the last run's lines"), std::string::npos);
	Trace_Log_Switch(0);
}

TEST_F(StartUp, WithoutItsResourceStoreTheProgramEndsAtOnce)
{
	if (!KIT_TEST_APPLICATION::Display_Available())
		GTEST_SKIP() << "no X display";
	Fill(program, {"DIR_WIN.DAT"});
	std::ofstream(program / "DIR_WIN.DAT") << "not a store";
	RUN run = Run_Main();
	EXPECT_EQ(run.result, 0);
	EXPECT_TRUE(run.boxes.empty());
	EXPECT_EQ(run.windows, 0);
}

// The address and thread sanitizers' allocators refuse a huge allocation before the new handler.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
const bool UNDER_SANITIZER_ALLOCATOR = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
const bool UNDER_SANITIZER_ALLOCATOR = true;
#else
const bool UNDER_SANITIZER_ALLOCATOR = false;
#endif
#else
const bool UNDER_SANITIZER_ALLOCATOR = false;
#endif

TEST_F(StartUp, OutOfMemoryIsLoggedAndEndsWith254)
{
	if (UNDER_SANITIZER_ALLOCATOR)
		GTEST_SKIP() << "the sanitizer's allocator refuses the allocation before the new handler";
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// Every way the program takes memory goes through one policy: the grid's huge blocks
	// and the bulk arrays as any allocation.
	const std::pair<const char *, void (*)()> ways[] = {
		{"new", [] {
			 volatile size_t huge = SIZE_MAX / 4;
			 char *lost = new char[huge];
			 lost[0] = 1;
		 }},
		{"huge block", [] {
			 volatile size_t huge = SIZE_MAX / 4;
			 Huge_Block_Free(Huge_Block_Alloc(huge));
		 }},
		{"bulk array", [] {
			 BULK_ARRAY<char> small, large;
			 volatile size_t huge = SIZE_MAX / 4;
			 small.resize(16);
			 large.resize(huge);
		 }},
		{"plain block", [] {
			 volatile size_t huge = SIZE_MAX / 4;
			 std::free(Plain_Block_Alloc(huge));
		 }},
	};
	for (const auto &[name, take] : ways)
	{
		fs::remove(temp / "gvdr.log");
		EXPECT_EXIT(
			{
				std::set_new_handler(Out_Of_Memory);
				take();
			},
			::testing::ExitedWithCode(254), "")
			<< name;
		EXPECT_EQ(Read(temp / "gvdr.log"), "Insufficient memory to continue\n") << name;
		// Inside a job the job ends, and the program goes on.
		std::set_new_handler(Out_Of_Memory);
		bool ended = false;
		try
		{
			GV_MEMORY_JOB job;
			take();
		}
		catch (const std::bad_alloc &)
		{
			ended = true;
		}
		std::set_new_handler(nullptr);
		EXPECT_TRUE(ended) << name;
	}
}

// ---------------------------------------------------------------- the loop's own events

class RECORDER : public UIW_WINDOW
{
public:
	std::vector<UI_EVENT> heard;
	RECORDER() : UIW_WINDOW(0, 0, 20, 5) {}
	EVENT_TYPE Event(const UI_EVENT &event) override
	{
		heard.push_back(event);
		return UIW_WINDOW::Event(event);
	}
	std::vector<RAW_CODE> Mouse() const
	{
		std::vector<RAW_CODE> codes;
		for (const UI_EVENT &event : heard)
			if (event.type == E_MOUSE)
				codes.push_back(event.rawCode);
		return codes;
	}
	std::vector<RAW_CODE> Keys() const
	{
		std::vector<RAW_CODE> codes;
		for (const UI_EVENT &event : heard)
			if (event.type == KEY_EVENT)
				codes.push_back(event.rawCode);
		return codes;
	}
	int Raw(unsigned message) const
	{
		int count = 0;
		for (const UI_EVENT &event : heard)
			count += event.type == E_MSWINDOWS && event.message.message == message;
		return count;
	}
};

class MainLoop : public ::testing::Test
{
protected:
	UI_DISPLAY display;
	UI_EVENT_MANAGER events{&display};
	UI_WINDOW_MANAGER windows{&display, &events};
	RECORDER *window = nullptr;
	void SetUp() override
	{
		UI_WINDOW_OBJECT::display = &display;
		UI_WINDOW_OBJECT::eventManager = &events;
		window = new RECORDER;
		// Shown without an X display: the window manager holds it all the same.
		windows.Add(window);
		window->heard.clear();
		Reset_Mouse_Events();
	}
	void TearDown() override
	{
		UI_WINDOW_OBJECT::display = nullptr;
		UI_WINDOW_OBJECT::eventManager = nullptr;
	}
	UI_EVENT Raw(unsigned message, uintptr_t wParam, int x, int y)
	{
		UI_EVENT event(E_MSWINDOWS);
		event.message.message = message;
		event.message.wParam = wParam;
		event.message.lParam = ((intptr_t)(uint16_t)y << 16) | (uint16_t)x;
		event.Set_Target(window);
		return event;
	}
	UI_EVENT Key(unsigned message, int value, int scan, int extended)
	{
		UI_EVENT event(E_MSWINDOWS);
		event.message.message = message;
		event.message.wParam = value;
		event.message.lParam = 1 | (scan << 16) | (extended << 24);
		event.key.value = value;
		event.Set_Target(window);
		return event;
	}
};

TEST_F(MainLoop, MouseEventsOnlyWhenPositionOrButtonsChange)
{
	Main_Dispatch(&windows, Raw(WM_MOUSEMOVE, 0, 10, 20));
	Main_Dispatch(&windows, Raw(WM_MOUSEMOVE, 0, 10, 20));
	EXPECT_EQ(window->Mouse(), (std::vector<RAW_CODE>{0}));
	EXPECT_EQ(window->Raw(WM_MOUSEMOVE), 2); // the raw messages still come
	ASSERT_FALSE(window->heard.empty());
	const UI_EVENT &mouse = window->heard[0];
	EXPECT_EQ(mouse.type, E_MOUSE);
	EXPECT_EQ(mouse.position.column, 13);
	EXPECT_EQ(mouse.position.line, 23);
	EXPECT_EQ(mouse.message.message, (unsigned)WM_MOUSEMOVE);

	// A click and a move with the button held, then the release.
	window->heard.clear();
	Main_Dispatch(&windows, Raw(WM_LBUTTONDOWN, MK_LBUTTON, 10, 20));
	Main_Dispatch(&windows, Raw(WM_MOUSEMOVE, MK_LBUTTON, 11, 20));
	Main_Dispatch(&windows, Raw(WM_LBUTTONUP, 0, 11, 20));
	EXPECT_EQ(window->Mouse(), (std::vector<RAW_CODE>{256 | 4096, 256, 4096}));

	// Keys and the other buttons.
	window->heard.clear();
	Main_Dispatch(&windows, Raw(WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL | MK_SHIFT, 11, 20));
	Main_Dispatch(&windows, Raw(WM_RBUTTONUP, MK_CONTROL | MK_SHIFT, 11, 20));
	Main_Dispatch(&windows, Raw(WM_MBUTTONDOWN, 0, 11, 20)); // the message alone counts as held
	EXPECT_EQ(window->Mouse(), (std::vector<RAW_CODE>{4 | 2 | 512 | 8192, 4 | 2 | 8192, 1024 | 16384}));

	// Double clicks make no mouse event; a position left of the window stays negative.
	window->heard.clear();
	Main_Dispatch(&windows, Raw(WM_LBUTTONDBLCLK, MK_LBUTTON, 11, 20));
	EXPECT_TRUE(window->Mouse().empty());
	EXPECT_EQ(window->Raw(WM_LBUTTONDBLCLK), 1);
	Main_Dispatch(&windows, Raw(WM_MOUSEMOVE, 0, -5, -1));
	ASSERT_EQ(window->heard.size(), 3u);
	EXPECT_EQ(window->heard[1].position.column, -2);
	EXPECT_EQ(window->heard[1].position.line, 2);
}

TEST_F(MainLoop, KeysBecomeKeyEventsAndF10NeverReachesTheWindowManager)
{
	EXPECT_EQ(Main_Dispatch(&windows, Key(WM_KEYDOWN, VK_F10, 68, 0)), S_UNKNOWN);
	EXPECT_EQ(Main_Dispatch(&windows, Key(WM_CHAR, VK_F10, 68, 0)), S_UNKNOWN);
	EXPECT_EQ(window->Keys(), (std::vector<RAW_CODE>{121, 121}));
	EXPECT_EQ(window->Raw(WM_KEYDOWN) + window->Raw(WM_CHAR), 0);

	// 'y' is 121 as a character, with another scan code: it passes.
	window->heard.clear();
	Main_Dispatch(&windows, Key(WM_CHAR, 'y', 21, 0));
	EXPECT_EQ(window->Keys(), (std::vector<RAW_CODE>{121}));
	EXPECT_EQ(window->Raw(WM_CHAR), 1);

	// The delete key only as the extended key; others whatever their bit.
	window->heard.clear();
	Main_Dispatch(&windows, Key(WM_KEYDOWN, 46, 83, 0));
	Main_Dispatch(&windows, Key(WM_KEYDOWN, 46, 83, 1));
	Main_Dispatch(&windows, Key(WM_KEYDOWN, 32813, 82, 0));
	Main_Dispatch(&windows, Key(WM_SYSKEYDOWN, 'X', 45, 0));
	Main_Dispatch(&windows, Key(WM_KEYUP, 'X', 45, 0)); // not a key event
	EXPECT_EQ(window->Keys(), (std::vector<RAW_CODE>{46, 'X'}));
	EXPECT_EQ(window->Raw(WM_KEYDOWN), 3);
}

TEST_F(MainLoop, TheExitEventAndTheLastWindowEndTheLoop)
{
	EXPECT_EQ(Main_Dispatch(&windows, UI_EVENT(L_EXIT)), L_EXIT);
	UI_EVENT close(S_CLOSE);
	EXPECT_EQ(Main_Dispatch(&windows, close), S_NO_OBJECT);
	EXPECT_EQ(Main_Dispatch(&windows, UI_EVENT(10400)), S_NO_OBJECT);
}
