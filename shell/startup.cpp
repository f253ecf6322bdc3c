#include "shell/startup.h"

#include "core/gvassert.h"
#include "core/hugemem.h"
#include "core/ordered.h"
#include "core/projlock.h"
#include "core/tracelog.h"
#include "core/utf8.h"
#include "kit/ui_res.h"
#include "kit/uiw_frame.h"
#include "platform/files.h"
#include "shell/mainwin.h"
#include "widgets/helpbar.h"
#include "widgets/helpsys.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <unistd.h>

int exit_code = 0;

const char *const REQUIRED_FILES[9] = {"ENGINE.DAT", "DIR_WIN.DAT", "EURO.BIN", "TRIP.BIN", "BOLD.BIN", "LITT.BIN",
	"SCRI.BIN", "SIMP.BIN", "GOTH.BIN"};

// The log's path, kept where the memory handler can reach it without allocating: room for
// any path the system takes. A longer one is not kept at all (cut, it would name another file).
static char logPath[PATH_MAX];

static void Keep_Log_Path(const std::string &path)
{
	logPath[0] = '\0';
	if (path.size() < sizeof logPath)
		std::memcpy(logPath, path.c_str(), path.size() + 1);
}

void Out_Of_Memory()
{
	// The blocks kept for reuse go back to the system first; the allocation is then tried again.
	if (Gv_Free_Kept_Blocks())
		return;
	// Inside a job the job ends, saying so, and the program goes on.
	if (Gv_In_Memory_Job())
	{
		Gv_Job_Refused();
		throw std::bad_alloc();
	}
	static const char line[] = "Insufficient memory to continue\n";
	// Nothing here may allocate: the handler would be called again, without end.
	if (!logPath[0])
		if (const char *temp = std::getenv("GVTEMP"))
			if (std::snprintf(logPath, sizeof(logPath), "%s/gvdr.log", temp) >= (int)sizeof(logPath))
				logPath[0] = '\0';
	int log = logPath[0] ? open(logPath, O_WRONLY | O_APPEND | O_CREAT, 0644) : -1;
	if (log >= 0)
	{
		ssize_t written = write(log, line, sizeof(line) - 1);
		(void)written;
		close(log);
	}
	std::_Exit(254);
}

int Check_Temp_Folder()
{
	if (std::getenv("GVTEMP"))
		return 0;
	// The folder taken in GVTEMP's place is tried with a file of its own, which goes again.
	std::string folder = Gv_Temp_Folder();
	if (folder.empty())
		return 1;
	std::string probe = folder + "foo.filXXXXXX";
	int fd = mkstemp(probe.data());
	if (fd < 0)
		return 1;
	close(fd);
	unlink(probe.c_str());
	return 0;
}

std::string Temp_Folder_Write_Fault()
{
	const std::string folder = Gv_Temp_Folder();
	if (folder.empty())
		return "";
	std::string probe = folder + "foo.filXXXXXX";
	int fd = mkstemp(probe.data());
	if (fd < 0)
		return "";
	// Bytes, not only a name: a limit on the size of files or a full disk takes names.
	static const char bytes[] = "Gravelon\n";
	errno = 0;
	ssize_t written = write(fd, bytes, sizeof(bytes) - 1);
	const int fault = written == static_cast<ssize_t>(sizeof(bytes) - 1) ? 0 : errno ? errno : ENOSPC;
	const int closed = close(fd);
	const int close_fault = closed != 0 ? errno : 0;
	unlink(probe.c_str());
	const int why = fault ? fault : close_fault;
	if (!why)
		return "";
	const std::string reason = why == EFBIG ? "a limit on the size of files (ulimit -f) lets nothing be written"
		: why == ENOSPC || why == EDQUOT	? "the disk is full"
											: std::strerror(why);
	return "Gravelon cannot write its files in " + Gv_Excerpt(folder, 200) + ": " + reason +
		". It ends; start it where its files can be written.";
}

const char *Missing_Required_File(const std::string &programFolder, const std::string &currentFolder)
{
	for (const char *name : REQUIRED_FILES)
		if (!Gv_File_Readable(programFolder, name))
		{
			// One is missing beside the program: all nine must then be in the current folder.
			for (const char *again : REQUIRED_FILES)
				if (!Gv_File_Readable(currentFolder, again))
					return again;
			return nullptr;
		}
	return nullptr;
}

// ---------------------------------------------------------------- the program's own events

static UI_POSITION lastPosition = {INT_MIN, INT_MIN};
static RAW_CODE lastRawCode = 0;

void Reset_Mouse_Events()
{
	lastPosition.column = INT_MIN;
	lastPosition.line = INT_MIN;
	lastRawCode = 0;
}

void Send_Mouse_Event(UI_WINDOW_MANAGER *windowManager, const UI_EVENT &event)
{
	if (event.type != E_MSWINDOWS)
		return;
	unsigned message = event.message.message;
	if (message != WM_MOUSEMOVE && message != WM_LBUTTONDOWN && message != WM_LBUTTONUP && message != WM_RBUTTONDOWN &&
		message != WM_RBUTTONUP && message != WM_MBUTTONDOWN && message != WM_MBUTTONUP)
		return;
	UI_EVENT mouse = event;
	mouse.type = E_MOUSE;
	// Positions are signed: a captured pointer can be left of or above the window.
	mouse.position.column = (int16_t)(event.message.lParam & 0xFFFF) + 3;
	mouse.position.line = (int16_t)((event.message.lParam >> 16) & 0xFFFF) + 3;
	uintptr_t keys = event.message.wParam;
	RAW_CODE raw = 0;
	if (keys & MK_CONTROL)
		raw |= 4;
	if (keys & MK_SHIFT)
		raw |= 2;
	const struct
	{
		int down;
		RAW_CODE value, change;
	} buttons[] = {{(keys & MK_LBUTTON) || message == WM_LBUTTONDOWN, M_LEFT, M_LEFT_CHANGE},
		{(keys & MK_RBUTTON) || message == WM_RBUTTONDOWN, M_RIGHT, M_RIGHT_CHANGE},
		{(keys & MK_MBUTTON) || message == WM_MBUTTONDOWN, M_MIDDLE, M_MIDDLE_CHANGE}};
	for (const auto &button : buttons)
	{
		if (button.down)
		{
			raw |= button.value;
			if (!(lastRawCode & button.value))
				raw |= button.change;
		}
		else if (lastRawCode & button.value)
			raw |= button.change;
	}
	if (mouse.position.column == lastPosition.column && mouse.position.line == lastPosition.line && raw == lastRawCode)
		return;
	lastPosition = mouse.position;
	lastRawCode = raw;
	mouse.rawCode = raw;
	windowManager->Event(mouse);
}

void Send_Key_Event(UI_WINDOW_MANAGER *windowManager, const UI_EVENT &event)
{
	if (event.type != E_MSWINDOWS)
		return;
	unsigned message = event.message.message;
	if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN && message != WM_CHAR && message != WM_SYSCHAR)
		return;
	// The key goes to the windows as a program event, from the front window back.
	UI_EVENT key(KEY_EVENT, event.key.value);
	key.key = event.key;
	key.message = event.message;
	int extended = (event.message.lParam >> 24) & 1;
	if ((event.key.value == 46 || event.key.value == 32813) && !extended)
		return;
	windowManager->Event(key);
}

static int Is_F10(const UI_EVENT &event)
{
	unsigned message = event.message.message;
	return event.type == E_MSWINDOWS &&
		(message == WM_KEYDOWN || message == WM_CHAR || message == WM_SYSKEYDOWN || message == WM_SYSCHAR) &&
		event.key.value == VK_F10 && ((event.message.lParam >> 16) & 0xFF) == 68;
}

EVENT_TYPE Main_Dispatch(UI_WINDOW_MANAGER *windowManager, const UI_EVENT &event)
{
	if (event.InputType() == E_MOUSE && event.type == E_MSWINDOWS)
		Send_Mouse_Event(windowManager, event);
	else
		Send_Key_Event(windowManager, event);
	// F10 would open the window system's menu: it ends here.
	if (Is_F10(event))
		return S_UNKNOWN;
	return windowManager->Event(event);
}

// ---------------------------------------------------------------- start-up

UIW_WINDOW *Create_Main_Window(int left, int top, int width, int height, int argc, char **argv)
{
	return new MAIN_WINDOW(left, top, width, height, argc, argv);
}

// A signal that ends the program (SIGTERM, SIGHUP, SIGINT) ends it whatever window, box or
// work is open: the lock files it holds go (their locks end with the process anyway, but a
// file left on a file system without locks would hold the project against other computers),
// and it ends by that signal, as it would without this handler.
static void End_On_Signal(int number)
{
	PROJECT_LOCK::Release_All_Now();
	// The handler was reset as it was entered (SA_RESETHAND) and the signal is not blocked.
	raise(number);
}

// Takes the signals that end the program, whatever it inherited from what started it: one
// started with SIGTERM ignored or blocked would otherwise outlive every request to end.
// Hangups and interrupts ignored at the start stay ignored (nohup, a background job).
static void Take_End_Signals()
{
	struct sigaction ending = {};
	ending.sa_handler = End_On_Signal;
	sigemptyset(&ending.sa_mask);
	ending.sa_flags = SA_RESETHAND | SA_NODEFER;
	sigset_t taken;
	sigemptyset(&taken);
	for (int number : {SIGTERM, SIGHUP, SIGINT})
	{
		struct sigaction before = {};
		if (number != SIGTERM && sigaction(number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
			continue;
		sigaction(number, &ending, nullptr);
		sigaddset(&taken, number);
	}
	sigprocmask(SIG_UNBLOCK, &taken, nullptr);
}

// A data file of the program: beside it, else in the current folder (any letter case).
static std::string Data_File(const std::string &programFolder, const std::string &currentFolder, const char *name)
{
	std::string found = Gv_Find_File(programFolder, name);
	if (found.empty())
		found = Gv_Find_File(currentFolder, name);
	return found.empty() ? std::string(name) : found;
}

int Main(UI_APPLICATION *application)
{
	UI_DISPLAY *display = application->display;
	UI_EVENT_MANAGER *eventManager = application->eventManager;
	UI_WINDOW_MANAGER *windowManager = application->windowManager;
	// However the program ends at once, a signal or its display gone, its lock files go too.
	Take_End_Signals();
	Kit_On_Display_Lost(PROJECT_LOCK::Release_All_Now);

	// The log of the previous run goes.
	std::string log = Gv_Temp_File("gvdr.log");
	if (FILE *file = std::fopen(log.c_str(), "w+"))
		std::fclose(file);
	Keep_Log_Path(log);
	Trace_Log_Switch(std::getenv("GVLOG") != nullptr, log.c_str());
	Set_Hint_Table(HINT_TABLE);

	// argv[0] is the program's own file, absolute, as the program's entry hands it on
	// (gvdr/main.cpp): the data files and the controller are beside it.
	std::string programFolder =
		Gv_Folder_Of(application->argc > 0 && application->argv[0] ? application->argv[0] : "");
	std::string currentFolder = Gv_Current_Folder();
	const char *missing = Missing_Required_File(programFolder, currentFolder);

	std::set_new_handler(Out_Of_Memory);

	UI_RESOURCE_STORE *store =
		new UI_RESOURCE_STORE(Data_File(programFolder, currentFolder, "dir_win.dat").c_str());
	if (store->Error())
	{
		delete store;
		return 0;
	}
	UI_WINDOW_OBJECT::defaultStorage = store;
	UI_WINDOW_OBJECT::errorSystem = new ERROR_SYSTEM;
	UI_WINDOW_OBJECT::helpSystem =
		new HELP_SYSTEM(Data_File(programFolder, currentFolder, "gvdr.hlp").c_str(), windowManager, NO_HELP_CONTEXT);

	// 640 by 480 pixels, in cells.
	int width = 640 / display->cellWidth;
	int height = 480 / display->cellHeight;
	std::string unwritable;
	if (Check_Temp_Folder())
		UI_WINDOW_OBJECT::errorSystem->ReportError(windowManager, 0, "GVTEMP must be set for Network Operation");
	else if (!(unwritable = Temp_Folder_Write_Fault()).empty())
	{
		// Said on the standard error stream too: a box may go unseen on a display far away.
		std::fprintf(stderr, "gvdr: %s\n", unwritable.c_str());
		UI_WINDOW_OBJECT::errorSystem->ReportError(windowManager, 0, "%s", unwritable.c_str());
		exit_code = 1;
	}
	else if (!missing)
		windowManager->Add(Create_Main_Window(0, 0, width, height, application->argc, application->argv));
	else
		UI_WINDOW_OBJECT::errorSystem->ReportError(windowManager, 0,
			"Missing %s file for execution -- contact tech support.", missing);

	Reset_Mouse_Events();
	EVENT_TYPE ccode;
	do
	{
		UI_EVENT event;
		eventManager->Get(event);
		ccode = Main_Dispatch(windowManager, event);
	} while (ccode != L_EXIT && ccode != S_NO_OBJECT);

	delete UI_WINDOW_OBJECT::defaultStorage;
	UI_WINDOW_OBJECT::defaultStorage = nullptr;
	delete UI_WINDOW_OBJECT::errorSystem;
	UI_WINDOW_OBJECT::errorSystem = nullptr;
	delete UI_WINDOW_OBJECT::helpSystem;
	UI_WINDOW_OBJECT::helpSystem = nullptr;
	return exit_code;
}
