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
// "time: %g period: %i step: %i" with the time, stress period and time step of the head
// file beside it (<name>.HDS), when that file holds as many output times as the listing
// has steps; else a line "time step %i". Without the calibration package the records are
// listed alone, and the standard error stream says why.
//
// Exit codes: 0 listed; 1 no file named; 2 a damaged file: a tail shorter than a record
// (the torn record is named after the whole ones are listed) or a failed read; 3 an empty
// file; 4 a missing file. The faults of codes 2 and 3 go to the standard error stream.
#pragma once

enum
{
	KPL_DONE = 0,
	KPL_USAGE = 1,
	KPL_DAMAGED = 2,
	KPL_EMPTY = 3,
	KPL_MISSING = 4
};

int Kpl_Main(int argc, char **argv);
