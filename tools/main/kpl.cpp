// KPL <filename> (tools/kpl.h).
#include "tools/kpl.h"

int main(int argc, char **argv)
{
	return Kpl_Main(argc, argv);
}
