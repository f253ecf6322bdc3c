// KPL <filename> (tools/kpl.h).
#include "tools/kpl.h"

#include <csignal>

int main(int argc, char **argv)
{
	// A file-size limit fails the write that meets it, which the listing's end reports
	// (exit code 5), rather than ending the program in the middle of its listing.
	std::signal(SIGXFSZ, SIG_IGN);
	return Kpl_Main(argc, argv);
}
