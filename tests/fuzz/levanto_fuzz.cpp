// Targets of the LEVANTO import: a seven-file data set in a folder of its own, each target
// putting the fuzzed bytes in place of one file and importing the whole set as the import
// sequence does, with the dialogs' answers given. The infiltration file is read both as an
// unconfined aquifer's and as a leaky one's.
#include "fuzz.h"

#include "import/lv_import.h"
#include "properties/install.h"

#include <cfloat>
#include <filesystem>

namespace {

const char *const FILES[][2] = {{"levanto_grd", ".GRD"}, {"levanto_bdy", ".BDY"}, {"levanto_obs", ".OBS"},
	{"levanto_thk", ".THK"}, {"levanto_prp", ".PRP"}, {"levanto_qar", ".QAR"}, {"levanto_par", ".PAR"}};

// A confined aquifer leaking from above and below.
const char *const LEAKY_THK = "0 0 0 1\n0\n30\n1\n";
const char *const LEAKY_QAR = "1 0 0 0.002\n0 0 300 300 2\n0 0.001\n2\n0 0.004\n";

std::string Set_Folder()
{
	static const std::string folder = [] {
		std::filesystem::create_directories(Fuzz_Folder() + "levanto");
		return Fuzz_Folder() + "levanto/";
	}();
	return folder;
}

void Import_With(const char *target, const uint8_t *data, size_t size, const char *thk = nullptr,
	const char *qar = nullptr)
{
	static const int installed = (Install_Property_Services(), 1);
	(void)installed;
	for (const auto &file : FILES)
	{
		std::string name = "levanto/set" + std::string(file[1]);
		if (std::string(file[0]) == target)
			Fuzz_Write(name, data, size);
		else if (thk && std::string(file[1]) == ".THK")
			Fuzz_Write(name, thk);
		else if (qar && std::string(file[1]) == ".QAR")
			Fuzz_Write(name, qar);
		else
			Fuzz_Write(name, Fuzz_Seed_Text(file[0]));
	}
	const std::string base = Set_Folder() + "set";
	QZ_IMPORT import;
	import.Reset();
	import.kz_factor = 0.1;
	import.default_ss = 1e-4;
	import.default_sy = 0.2;
	import.leaky_both = QZ_TWO_AQUIFERS{{10, 1, 0.1, 1, 5, 2, 0.2, 1}};
	if (!import.Import_Grid(base + ".GRD") || !import.Import_Boundaries(base + ".BDY") ||
	    !import.Import_Observations(base + ".OBS") || !import.Import_Thickness(base + ".THK") ||
	    !import.Import_Properties(base + ".PRP"))
		return;
	import.unconfined_elevation = import.highest_elevation > -DBL_MAX ? import.highest_elevation + 1.0 : 0.0;
	if (!import.Import_Recharge(base + ".QAR") || !import.Write_Observations_And_Wells() ||
	    !import.Import_Particles(base + ".PAR"))
		return;
	import.Write_Project(Set_Folder() + "new.gvf");
}

} // namespace

#define GV_LEVANTO_TARGET(name)                                                                       \
	GV_FUZZ_TARGET(name)                                                                          \
	{                                                                                              \
		Import_With(#name, data, size);                                                        \
		return 0;                                                                                  \
	}

GV_LEVANTO_TARGET(levanto_grd)
GV_LEVANTO_TARGET(levanto_bdy)
GV_LEVANTO_TARGET(levanto_obs)
GV_LEVANTO_TARGET(levanto_thk)
GV_LEVANTO_TARGET(levanto_prp)
GV_LEVANTO_TARGET(levanto_par)

GV_FUZZ_TARGET(levanto_qar)
{
	Import_With("levanto_qar", data, size);
	Import_With("levanto_qar", data, size, LEAKY_THK);
	return 0;
}

// The leaky aquifer's layers from a fuzzed thickness file.
GV_FUZZ_TARGET(levanto_leaky)
{
	Import_With("levanto_thk", data, size, nullptr, LEAKY_QAR);
	return 0;
}
