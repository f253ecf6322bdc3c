// The engines' files of calculated values at the observation points, as the calculated-
// versus-observed calculator (calibration/cxo_calc.h) reads them. Read errors are thrown as
// GV_EXCEPTION 7 (a number missing on a line) or 8 (anything else) with the texts below.
//
// <project>.KPL (head versus time) and <project>.DVT (drawdown versus time), binary, little-
// endian, no header and no record markers. Record of 16 bytes: int32 column, int32 row,
// int32 layer (not interpreted), float32 value. For each time step of the run (the stress
// periods of <project>.gvr in order, each period's steps in order), one record per flow
// observation point of the calibration package (the valid points that a cell holds, in list
// order). The time of a record is the sum of the step lengths up to and including its step.
// A .DVT value is the change of the point's drawdown in the step: its running sum is the
// drawdown. The .KPL file has the simple layout (points x 16 x steps bytes) or the extended
// one, in which every point record is followed by NL records holding the heads of the
// layers of the point's column, the top layer first ((NL + 1) x points x 16 x steps bytes).
//
// <project>.OBS (the transport engine's observation file), text:
//     a header line holding OBS_HEADER;
//     the K, I, J of the points, 16 triples a line (one more, ignored, line when the count is
//     a multiple of 16);
//     blocks, one per transport output time, of as many lines as the triples took: the first
//     starts with the step number and the total time, then up to 16 concentrations a line in
//     point order. A line without any digit (or the end) ends the blocks.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

extern const char *const OBS_HEADER; // "  STEP   TOTAL TIME             LOCATION OF ..."

struct TIME_RECORD
{
	int32_t column = 0, row = 0, layer = 0;
	float value = 0.0f;
};

// One record; the missing field is named: "invalid %s file: no column value\n" ... "no head
// value\n" (%s the extension given).
TIME_RECORD Read_Time_Record(FILE *file, const char *extension);
// The NL layer records that follow a point's record in the extended layout: the heads by
// layer index (0 the bottom layer). Records whose row or layer integer differs from the
// first's are refused ("invalid .kpl file: no head value\n").
std::vector<double> Read_Layer_Heads(FILE *file, int layers);
// The layout of a .KPL file by its size: 1 simple, 0 extended; another size throws
// ".kpl file has invalid size: %i\n". The file is left at its start.
int Check_Time_Series_Size(FILE *file, int points, long long steps, int layers);

// The next line without its line end (lines of up to 254 characters); 0 at the end.
int Read_Obs_Line(FILE *file, std::string &line);
// The next integer or real from `at`, which moves behind it: a whole word (a word that only
// begins like a number is none), a real also in the engine's Fortran forms ("1.5D-03",
// "1.00000-100"); a step number written as stars reads 0. A rest without any digit throws
// GV_EXCEPTION 7 "strtol: buffer ->%s<- has no digits\n" / "strtod: ..."; a word that is no
// number "strtol: ->%s<- is not a whole number\n" / "strtod: ->%s<- is not a number\n".
int Parse_Int(const char *&at);
double Parse_Double(const char *&at);
