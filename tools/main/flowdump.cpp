// flowdump <cbm filename> <output filename> [values per line] (tools/flowdump.h).
#include "tools/flowdump.h"

int main(int argc, char **argv)
{
	return Flowdump_Main(argc, argv);
}
