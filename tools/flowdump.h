// flowdump: the cell-by-cell mass file (.CBM) of the transport engine as text, record by
// record and layer by layer, each layer a header line and its values row by row.
//
//   flowdump <cbm filename> <output filename> [values per line]
//
// The input is read only when it is a file: a named pipe, a device or a folder is refused at
// once. The output is written whole beside the old one, which it replaces only when complete:
// an input of which a record cannot be exported (cut short, or of other sizes than the
// first) leaves no output, and an old one as it was.
//
// Exit codes: 0 done; 1 a wrong command line (fewer than two file names, more than three
// arguments, or values per line that are not a whole number of 1 or more); 2 an input that
// is no file, cannot be opened or holds no whole record of the transport engine (a MODFLOW
// budget file is refused: the reason goes to the standard error stream), or records that
// could not be exported (each named on the error stream, and no output put in place); 3 an empty
// input; 4 a missing input; 5 an output that cannot be created or written (a full disk, a
// file-size limit, a pipe or a folder in its place, a symbolic link to a file outside its
// folder: the reason goes to the standard error stream, and an old output stays as it was);
// 6 an output that would be the input.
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
