// A small MODFLOW-88 data set and its MODFLOW-96 twin, written with every free form of
// array the engine reads: both engines read them as the same model.
#pragma once

#include "importtest.h"

// Holds one model of 2 layers, 3 rows and 4 columns as input text in two dialects, so a test can
// load both and expect equal results. The 88 texts depend on column positions, while the 96 texts
// separate values by blanks or commas and take some arrays from other files. Write_Twin_Arrays
// must put those files in place before the twin is read. A value changed in one dialect must be
// changed in the other too.
const char *const BAS_88 = "Import test\n"
                           "two layers\n"
                           "         2         3         4         2         4\n"
                           " 11  0  0  0  0  0  0  0 13  0  0 22\n"
                           "         0         0\n"
                           "         5         1(4I2)               1\n"
                           " 1 1 0 1\n"
                           "-1 1 1 1\n"
                           " 1 1 1 1\n"
                           "         0        -1\n"
                           "    -999.0\n"
                           "         5       1.0(4F6.1)                    1\n"
                           "  30.0  30.0  30.0  30.0\n"
                           "  25.0  30.0  30.0  30.0\n"
                           "  30.0  30.0  30.0  30.0\n"
                           "         0      35.0\n"
                           "       100         1       1.0\n"
                           "       200         4       1.5\n";

// An array record that starts with 0 gives one value for the whole array; one that starts with 11
// is followed by rows in the format it names. With 4F5.0 each value takes five characters, so "
// 100  100  200  200" gives the four column widths, and a shifted blank would change the numbers.
const char *const BCF_88 = "         1         0     -999.         0       1.0         1         0\n"
                           " 1 0\n"
                           "         0       1.0\n"
                           "        11       1.0(4F5.0)                    3\n"
                           "  100  100  200  200\n"
                           "         0      50.0\n"
                           "        11       1.0(4F6.1)                    3\n"
                           "  10.0  20.0  30.0  40.0\n"
                           "   1.5   2.5   3.5   4.5\n"
                           "  10.0  10.0  10.0  10.0\n"
                           "         0      20.0\n"
                           "         0      0.01\n"
                           "         0     300.0\n";

// There is no row of unit numbers as in BAS_88, because the name file assigns them. A row may run
// over several lines: "1 1" and "0 1 ignored" together make 1 1 0 1, and reading stops at the
// fourth value. A repeat count stands for equal values, so "25 3*30" is 25 30 30 30.
const char *const BAS_96 = "Import test\n"
                           "two layers\n"
                           "2 3 4 2 4\n"
                           "CHTOCH FREE\n"
                           "0 0\n"
                           "INTERNAL 1 (FREE) 1\n"
                           "1 1\n"
                           "0 1 ignored\n"
                           "-1 1 1 1\n"
                           "1 1 1 1\n"
                           "CONSTANT -1\n"
                           "-999.0\n"
                           "INTERNAL 1.0 (FREE) 1\n"
                           "30 30 30 30\n"
                           "25 3*30\n"
                           "4*30\n"
                           "CONSTANT 35.0\n"
                           "100 1 1.0\n"
                           "200 4 1.5\n";

// The arrays keep the order of BCF_88, since nothing in the text names them. Unit 40 must match
// the binary file's unit in TWIN_NAME_FILE.
const char *const BCF_96 = "1 0 -999. 0 1.0 1 0\n"
                           "1 0\n"
                           "CONSTANT 1.0\n"
                           "INTERNAL 1.0 (FREE) 3\n"
                           "100,100,2*200\n"
                           "CONSTANT 50\n"
                           "OPEN/CLOSE hy1.txt 1.0 (1P4E10.2) 3\n"
                           "EXTERNAL 40 1.0 (BINARY) 3\n"
                           "CONSTANT 0.01\n"
                           "CONSTANT 300\n";

// The twin's name file: its packages, the binary array it reads and the heads it writes.
const char *const TWIN_NAME_FILE = "LIST 6 twin.lst\nBAS 1 twin.bas\nBCF 11 twin.bcf\nOC 22 twin.oc\n"
                                   "DATA(BINARY) 40 bot.bin\nSIP 13 twin.sip\nDATA(BINARY) 30 twin.hds\n";

// The twin's OPEN/CLOSE array and binary array.
inline void Write_Twin_Arrays(ImportTest &test, const std::string &folder = "")
{
	// The folder is joined as it stands, so one that is not empty must end in a separator. Each
	// value fills ten characters, as the format in BCF_96 asks. The exponents matter: under 1P,
	// Fortran reads 1.00E+01 as 10 but would read a plain 10.00 as 1.
	test.Write(folder + "hy1.txt", "  1.00E+01  2.00E+01  3.00E+01  4.00E+01\n  1.50E+00  2.50E+00  3.50E+00  4.50E+00\n"
	                      "  1.00E+01  1.00E+01  1.00E+01  1.00E+01\n");
	// Twelve values for 4 columns by 3 rows, all 20, equal the constant 20.0 in BCF_88.
	test.Write(folder + "bot.bin", ImportTest::Binary_Array(std::vector<float>(12, 20.0f), 4, 3, true));
}
