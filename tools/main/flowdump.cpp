// flowdump <cbm filename> <output filename> [values per line] (tools/flowdump.h).
#include "tools/flowdump.h"

#include <csignal>

int main(int argc, char **argv)
{
	// A file-size limit fails the write that meets it, and the old output is kept, rather
	// than ending the program in the middle of its output.
	std::signal(SIGXFSZ, SIG_IGN);
	return Flowdump_Main(argc, argv);
}
