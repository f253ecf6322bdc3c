// flowdump: the cell-by-cell mass file (.CBM) of the transport engine as text, record by
// record and layer by layer, each layer a header line and its values row by row.
//
//   flowdump <cbm filename> <output filename> [values per line]
//
// Exit codes: 0 done; 1 a wrong command line (fewer than two file names, more than three
// arguments, or values per line that are not a whole number of 1 or more); 2 an input that
// cannot be opened or holds no whole record of the transport engine (a MODFLOW budget file
// is refused: the reason goes to the standard error stream), or records that could not be
// exported (each
// named on the error stream, the others exported); 3 an empty input; 4 a missing input;
// 5 an output that cannot be created or written; 6 an output that would be the input.
#pragma once

enum
{
	FLOWDUMP_DONE = 0,
	FLOWDUMP_USAGE = 1,
	FLOWDUMP_BAD_FILE = 2,
	FLOWDUMP_EMPTY = 3,
	FLOWDUMP_MISSING = 4,
	FLOWDUMP_NO_OUTPUT = 5,
	FLOWDUMP_SAME_FILE = 6
};

// The program: its report goes to the standard output, the reader's messages to the
// standard error stream. Answers the exit code.
int Flowdump_Main(int argc, char **argv);
