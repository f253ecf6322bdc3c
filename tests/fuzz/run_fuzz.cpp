// Targets of the engines' side: heads and concentration files, the run settings file, the
// engine table, and MODFLOW data sets imported package by package.
#include "fuzz.h"

#include "core/cube_def.h"
#include "core/engdat.h"
#include "import/mfmpstct.h"
#include "import/namefile.h"
#include "properties/install.h"
#include "translate/md_data.h"
#include "translate/runset.h"

#include <filesystem>
#include <vector>

namespace {

FILE *Sink()
{
	static FILE *sink = std::fopen("/dev/null", "w");
	return sink;
}

// Every slice of the first output times, into buffers of the file's own sizes (which the
// values must fit into the file, so they stay small).
template <class DATA> void Read_Slices(DATA &data, size_t size)
{
	long columns = data.Columns(), rows = data.Rows(), layers = data.Layers();
	if (columns <= 0 || rows <= 0 || layers <= 0 || columns * rows > static_cast<long>(size) ||
	    columns * layers > static_cast<long>(size) || rows * layers > static_cast<long>(size))
		return;
	std::vector<float> plane(static_cast<size_t>(columns * rows)), across(static_cast<size_t>(columns * layers)),
		down(static_cast<size_t>(rows * layers));
	for (int t = 1; t <= data.Times() && t <= 8; ++t)
	{
		data.Stress_Period(t);
		data.Time_Step(t);
		data.Time(t);
		for (int layer : {0, static_cast<int>(layers) - 1, static_cast<int>(layers)})
			data.Get_XY(plane.data(), layer, t);
		for (int row : {0, static_cast<int>(rows) - 1})
			data.Get_XZ(across.data(), row, t);
		for (int column : {0, static_cast<int>(columns) - 1})
			data.Get_YZ(down.data(), column, t);
	}
}

} // namespace

GV_FUZZ_TARGET(heads)
{
	std::string path = Fuzz_Write("site.hds", data, size);
	MF_DATA heads(path.c_str(), 4096);
	Read_Slices(heads, size);
	return 0;
}

GV_FUZZ_TARGET(concentrations)
{
	std::string path = Fuzz_Write("site.ucn", data, size);
	MT_DATA concentrations(path.c_str(), 4096);
	Read_Slices(concentrations, size);
	return 0;
}

GV_FUZZ_TARGET(run_settings)
{
	FUZZ_STREAM in(data, size);
	RUN_SETTINGS settings;
	std::vector<std::string> warnings;
	settings.Read(in.File(), nullptr, &warnings);
	static FUZZ_KEPT<MODEL_DOMAIN> model(2, 2, 3, 0.0, 0.0, 0.0, 10.0, 10.0, 5.0);
	settings.Fit_Grid(&model.Get());
	settings.Write(Sink());
	return 0;
}

GV_FUZZ_TARGET(engine_table)
{
	std::string path = Fuzz_Write("ENGINE.DAT", data, size);
	ENGINE_TABLE table;
	if (table.Read(path).empty())
		for (const char *version : {"88", "96"})
			table.Build_For("ModFlow", version);
	return 0;
}

GV_FUZZ_TARGET(namefile)
{
	std::string path = Fuzz_Write("site.nam", data, size);
	NAME_FILE names;
	if (names.Read(path))
	{
		names.Folder();
		for (int unit = 0; unit < 100; ++unit)
			names.Entry(unit);
		names.Unit_Of_Type("BAS");
	}
	return 0;
}

namespace {

// A MODFLOW-88 data set of every package the import reads, in a folder of its own: each
// target puts the fuzzed bytes in place of one package file and imports the whole set as
// the import sequence does.
const char *const PACKAGES[][2] = {{"modflow_bas", ".bas"}, {"modflow_bcf", ".bcf"}, {"modflow_wel", ".wel"},
	{"modflow_riv", ".riv"}, {"modflow_drn", ".drn"}, {"modflow_ghb", ".ghb"}, {"modflow_rch", ".rch"},
	{"modflow_evt", ".evt"}, {"modflow_hfb", ".HFB"}};

std::string Set_Folder()
{
	static const std::string folder = [] {
		std::filesystem::create_directories(Fuzz_Folder() + "modflow");
		return Fuzz_Folder() + "modflow/";
	}();
	return folder;
}

void Import_With(const char *target, const uint8_t *data, size_t size)
{
	static const int installed = (Install_Property_Services(), 1);
	(void)installed;
	for (const auto &package : PACKAGES)
		if (std::string(package[0]) == target)
			Fuzz_Write("modflow/model" + std::string(package[1]), data, size);
		else
			Fuzz_Write("modflow/model" + std::string(package[1]), Fuzz_Seed_Text(package[0]));
	std::string bas = Set_Folder() + "model.bas";
	MODFLOW_IMPORT import;
	MODEL_UNITS units;
	std::string error;
	import.x_base = 1000;
	import.y_base = 2000;
	if (!import.Read_Basic(bas, units, error) || !import.Read_Layers(import.Package_File(BCF_SLOT, bas), error))
		return;
	import.Set_Layer_Elevations();
	for (int slot : {BCF_SLOT, WEL_SLOT, DRN_SLOT, RIV_SLOT, EVT_SLOT, GHB_SLOT, RCH_SLOT, HFB_SLOT, CHD_SLOT})
		if (import.iunit[slot] > 0 && !import.Read_Package(slot, import.Package_File(slot, bas), units, 6, error))
			return;
	import.Write_Project(Set_Folder() + "new.gvf", error);
}

} // namespace

#define GV_MODFLOW_TARGET(name)                                                                       \
	GV_FUZZ_TARGET(name)                                                                          \
	{                                                                                              \
		Import_With(#name, data, size);                                                        \
		return 0;                                                                                  \
	}

GV_MODFLOW_TARGET(modflow_bas)
GV_MODFLOW_TARGET(modflow_bcf)
GV_MODFLOW_TARGET(modflow_wel)
GV_MODFLOW_TARGET(modflow_riv)
GV_MODFLOW_TARGET(modflow_drn)
GV_MODFLOW_TARGET(modflow_ghb)
GV_MODFLOW_TARGET(modflow_rch)
GV_MODFLOW_TARGET(modflow_evt)
GV_MODFLOW_TARGET(modflow_hfb)
