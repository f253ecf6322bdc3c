// KPL: lists a head-versus-time file (.KPL, also .DVT) on the standard output, one line
// "%4i %4i %4i %20.5e" per 16-byte record: three integers and a value, little-endian, in
// file order. Files with the gfortran record frames (16 before and after every record) are
// listed the same way.
//
//   KPL <filename>      (arguments after the first are not read)
//
// The file carries no times. The calibration package beside it (<name>.CLB, whose first
// line gives the number of points and, in its fourth field, 1 for the simple layout) tells
// how many records one time step holds: one a point, or in the extended layout of a .KPL
// file one a point and one a layer after it. Each time step's records then follow a line
// "time: %g period: %i step: %i": the end of that step by the run's stress periods in the
// run settings beside the file (<name>.GVR), else by the head file beside it (<name>.HDS)
// when that holds every step; else a line "time step %i". Without the calibration package
// the records are listed alone, and the standard error stream says why.
//
// Every record is checked before any is listed: its three numbers must name a cell (1 to
// 1000000 each) and a framed file's frames must hold 16; bytes of another kind are refused
// whole, with the record and the reason. The file is read in pieces of under a mebibyte,
// once to check the records and once to list them: a file whose first record is none is
// refused having read its first piece, and no file is held in memory whatever its size.
//
// Only a file is read: a named pipe, a device or a folder named, or a file larger than any
// head-versus-time file (a gibibyte), is refused at once. The files beside it are read so too.
//
// Exit codes: 0 listed; 1 no file named; 2 a damaged file: a record that is none, a tail
// shorter than a record (the torn record is named after the whole ones are listed), a failed
// read, or a calibration package beside the file that does not fit it or cannot be read (the
// records are listed ungrouped); also a name that is no file, a file too large or one that
// may not be read; 3 an empty file; 4 a missing file; 5 the listing could not be written
// whole (a full disk under a redirection). The faults of codes 2 and 3 go to the
// standard error stream.
#pragma once

enum
{
	KPL_DONE = 0,
	KPL_USAGE = 1,
	KPL_DAMAGED = 2,
	KPL_EMPTY = 3,
	KPL_MISSING = 4,
	KPL_NOT_WRITTEN = 5
};

int Kpl_Main(int argc, char **argv);
