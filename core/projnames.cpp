#include "core/projnames.h"

#include <cctype>
#include <strings.h>

namespace {

const std::vector<const char *> MODEL_EXTENSIONS = {
	// the project file, its companions and the model's own files
	"GVF", "GCS", "GVS", "GVG", "GVW", "GVO", "GVT", "GVP", "GVB", "GVA", "GVR", "INI", "GVN", "MRK", "GOR", "GOI",
	"GOO", "GVE", "GVH", "GVQ", "GVD", "GVC", "GVI", "GVU", "GVV", "RT0", "GBB", "GBT", "GBH", "GVZ",
	// transport data and engine settings
	"MTH", "MTV", "MTS", "MTN", "MTI", "MTT", "MDS", "MTD", "MCH", "MCP", "MBT", "MAD", "MSS", "MPS"};
const std::vector<const char *> ENGINE_EXTENSIONS = {
	// engine input written by the translation
	"BAS", "BCF", "RCH", "EVP", "WEL", "DRN", "RIV", "GHB", "CH", "HFB", "PCG", "SIP", "SOR", "KTR", "OC", "STR",
	"CLB", "DE4", "GFD", "IBS", "RES", "TLK", "MT3", "BT3", "AD3", "DP3", "SS3", "RC3", "MPT", "ZBI",
	// engine results named after the project
	"HDS", "DDN", "LST", "BGT", "FLO", "CBF", "OT", "UCN", "OBS", "CBM", "CNF", "MAS", "MPF", "MPB", "ZOT", "KPL",
	"DVT",
};
// Written beside the project by the import of a data set: the starting heads of every cell.
const char START_HEADS[] = "start.hds";
// The engines' files the translation writes in the project's folder under names of their own.
const char *const FIXED_NAMES[] = {"modflow.in", "modflow.bf", "run.bat", "modpath.in", "zonebud.in", "mt3d.in",
	"forward.in", "backward.in", "forward.pth", "backward.pth", "strtdate.dat"};

std::string Bare(const std::string &extension)
{
	return !extension.empty() && extension[0] == '.' ? extension.substr(1) : extension;
}

int Listed(const std::vector<const char *> &list, const std::string &extension)
{
	for (const char *known : list)
		if (strcasecmp(extension.c_str(), known) == 0)
			return 1;
	return 0;
}

// The settings of a species of the results mode (results/out_files.h): "rt1" to "rt9",
// "r10" to "r99", "100" to "999".
int Species_Settings(const std::string &extension)
{
	auto digit = [&](size_t i, char lowest) { return extension[i] >= lowest && extension[i] <= '9'; };
	if (extension.size() != 3)
		return 0;
	const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(extension[0])));
	const char second = static_cast<char>(std::tolower(static_cast<unsigned char>(extension[1])));
	if (first == 'r' && second == 't')
		return digit(2, '1');
	if (first == 'r')
		return digit(1, '1') && digit(2, '0');
	return digit(0, '1') && digit(1, '0') && digit(2, '0');
}

} // namespace

const char GV_JOURNAL_EXTENSION[] = "SAVING";

const std::vector<const char *> &Gv_Model_Extensions()
{
	return MODEL_EXTENSIONS;
}

const std::vector<const char *> &Gv_Engine_Extensions()
{
	return ENGINE_EXTENSIONS;
}

int Gv_Is_Model_Extension(const std::string &extension)
{
	const std::string bare = Bare(extension);
	return Listed(MODEL_EXTENSIONS, bare) || Species_Settings(bare);
}

int Gv_Is_Project_Extension(const std::string &extension)
{
	const std::string bare = Bare(extension);
	return Listed(ENGINE_EXTENSIONS, bare) || Gv_Is_Model_Extension(bare) ||
		strcasecmp(bare.c_str(), GV_JOURNAL_EXTENSION) == 0;
}

int Gv_Fixed_Engine_Name(const std::string &name)
{
	for (const char *fixed : FIXED_NAMES)
		if (strcasecmp(name.c_str(), fixed) == 0)
			return 1;
	return 0;
}

int Gv_Own_Project_Name(const std::string &name, const std::string &base)
{
	if (name.empty() || name.find('/') != std::string::npos || name.find('\0') != std::string::npos)
		return 0;
	if (Gv_Fixed_Engine_Name(name))
		return 1;
	if (base.empty() || name.size() < base.size() + 2 || name[base.size()] != '.' ||
		name.compare(0, base.size(), base) != 0)
		return 0;
	const std::string extension = name.substr(base.size() + 1);
	return Listed(ENGINE_EXTENSIONS, extension) || Gv_Is_Model_Extension(extension) ||
		strcasecmp(extension.c_str(), START_HEADS) == 0;
}
