#include "kit/ui_app.h"

#include "core/workstep.h"
#include "kit/ui_native.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

// Long work of any kind keeps the windows painted.
class KIT_WORK_WATCH : public WORK_WATCH
{
public:
	void Going_On() override { Kit_Keep_Painted(); }
	void Writing(const std::string &) override {}
};

KIT_WORK_WATCH kit_watch;

} // namespace

UI_APPLICATION::UI_APPLICATION(int argc_, char **argv_) : argc(argc_), argv(argv_)
{
	display = new UI_DISPLAY;
	eventManager = new UI_EVENT_MANAGER(display, UI_EVENT_MANAGER::QUEUE_SIZE);
	eventManager->Add(new UID_KEYBOARD);
	eventManager->Add(new UID_MOUSE);
	windowManager = new UI_WINDOW_MANAGER(display, eventManager);
	UI_WINDOW_OBJECT::display = display;
	UI_WINDOW_OBJECT::eventManager = eventManager;
	UI_WINDOW_OBJECT::windowManager = windowManager;
	Native_Install_Adapter(eventManager, windowManager);
	if (Native_Open_Display())
		Native_Screen_Size(display->columns, display->lines);
	outerWatch = Gv_Set_Work_Watch(&kit_watch);
}

UI_APPLICATION::~UI_APPLICATION()
{
	Gv_Set_Work_Watch(outerWatch);
	delete windowManager;
	UI_WINDOW_OBJECT::windowManager = nullptr;
	Native_Install_Adapter(nullptr, nullptr);
	delete eventManager;
	UI_WINDOW_OBJECT::eventManager = nullptr;
	delete display;
	UI_WINDOW_OBJECT::display = nullptr;
	Native_Flush();
}

static void (*displayLostAct)() = nullptr;

// FLTK's end of a program whose display is lost ("X I/O error"), with the program's last
// act before it.
static void Display_Lost(const char *format, ...)
{
	va_list words;
	va_start(words, format);
	std::vfprintf(stderr, format, words);
	va_end(words);
	std::fputc('\n', stderr);
	if (displayLostAct)
		displayLostAct();
	std::exit(1);
}

void Kit_On_Display_Lost(void (*last_act)())
{
	displayLostAct = last_act;
	Fl::fatal = Display_Lost;
}

int Kit_Entry(int argc, char **argv, UI_PROGRAM_MAIN program)
{
	// A window program without a display would wait for ever for input that cannot come.
	if (!Native_Open_Display())
	{
		std::fprintf(stderr, "%s: no X display to open (DISPLAY is not set)\n",
			argc > 0 && argv && argv[0] ? argv[0] : "program");
		return 1;
	}
	UI_APPLICATION *application = new UI_APPLICATION(argc, argv);
	int result = program ? program(application) : 0;
	delete application;
	return result;
}
