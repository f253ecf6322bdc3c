// runsmith: runs the engines on a MODFLOW data set or a project and exports its heads and
// drawdowns (runsmith/mainform.h). It takes no command-line arguments.
#include "platform/files.h"
#include "runsmith/mainform.h"

#include <FL/Fl.H>

#include <csignal>
#include <cstdio>
#include <cstdlib>

int main(int, char **argv)
{
	// A file-size limit fails the write that meets it, which the export or the run reports
	// with the old file kept, rather than ending the program: before anything is written,
	// the message below too.
	std::signal(SIGXFSZ, SIG_IGN);
	// Without a display the toolkit would end the program with a message of its own.
	const char *display = std::getenv("DISPLAY");
	if (!display || !*display)
	{
		std::fprintf(stderr, "runsmith: no X display (DISPLAY is not set); runsmith is a window program\n");
		return 1;
	}
	Fl::get_system_colors();
	TExportAppForm form(Gv_Program_Folder(argv[0]));
	form.show();
	Fl::run();
	return 0;
}
