// KPL: lists a head-versus-time file (.KPL, also .DVT) on the standard output, one line
// "%4i %4i %4i %20.5e" per 16-byte record: three integers and a value, little-endian, in
// file order. Files with the gfortran record frames (16 before and after every record) are
// listed the same way. A tail shorter than a record is not listed.
//
//   KPL <filename>      (arguments after the first are not read)
//
// Exit code 0, also after the usage line for a missing argument or a missing file; 1 when
// reading the file fails (the listing ends there, with a message).
#pragma once

int Kpl_Main(int argc, char **argv);
