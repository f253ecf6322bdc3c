// A MODFLOW-88 data set with every package the import reads: two convertible layers of
// 3 rows by 4 columns, one steady stress period, wells, a river, a drain, a general head,
// recharge, evapotranspiration and a barrier.
#pragma once

#include "importtest.h"

#include <string>

const char *const FULL_BAS = "Full import\n"
                             "two layers, every package\n"
                             "         2         3         4         1         4\n"
                             " 11 12 13 14 15  0 17 18 19  0  0 22  0  0  0 47\n"
                             "         0         0\n"
                             "         0         1\n"
                             "         0         1\n"
                             "    -999.0\n"
                             "         0      30.0\n"
                             "         0      30.0\n"
                             "     100.0         1       1.0\n";

// Layer 1: Kx 10, from 20 to 30; layer 2: Kx 15, from 0 to 20.
const char *const FULL_BCF = "         1         0     -999.         0       1.0         1         0\n"
                             " 3 3\n"
                             "         0       1.0\n"
                             "         0     100.0\n"
                             "         0      50.0\n"
                             "         0      10.0\n"
                             "         0      20.0\n"
                             "         0     0.004\n"
                             "         0      30.0\n"
                             "         0      15.0\n"
                             "         0       0.0\n"
                             "         0      20.0\n";

// Two wells in layers 1 and 2 of one cell.
const char *const FULL_WEL = "         2         0\n"
                             "         2\n"
                             "         1         2         3    -100.0\n"
                             "         2         2         3     -50.0\n";

const char *const FULL_RIV = "         1         0\n"
                             "         1\n"
                             "         1         1         1      28.0     100.0      25.0\n";

const char *const FULL_DRN = "         1         0\n"
                             "         1\n"
                             "         1         3         4      29.0      50.0\n";

const char *const FULL_GHB = "         1         0\n"
                             "         1\n"
                             "         2         3         1      31.0      10.0\n";

const char *const FULL_RCH = "         1         0\n"
                             "         0\n"
                             "         0     0.001\n";

const char *const FULL_EVT = "         1         0\n"
                             "         0         0         0\n"
                             "         0      30.0\n"
                             "         0    0.0005\n"
                             "         0       2.0\n";

// A barrier in layer 1 east of row 2, column 2; none in layer 2.
const char *const FULL_HFB = "         1\n"
                             "         1\n"
                             "         2         2         2         3      0.01\n"
                             "         0\n";

const char *const FULL_SIP = "        50         5\n       1.0    0.0001         0     0.001         1\n";
const char *const FULL_OC = "         0         0        30         0\n         0         1         0         0\n";

// Writes the set as <base>.bas ... in the test's folder; answers the BAS file's path.
inline std::string Write_Full_Set(ImportTest &test, const std::string &base = "model")
{
	const std::pair<const char *, const char *> files[] = {
		{".bas", FULL_BAS}, {".bcf", FULL_BCF}, {".wel", FULL_WEL}, {".riv", FULL_RIV}, {".drn", FULL_DRN},
		{".ghb", FULL_GHB}, {".rch", FULL_RCH}, {".evt", FULL_EVT}, {".HFB", FULL_HFB}, {".sip", FULL_SIP},
		{".oc", FULL_OC}};
	for (const auto &[extension, text] : files)
		test.Write(base + extension, text);
	return test.Path(base + ".bas");
}
