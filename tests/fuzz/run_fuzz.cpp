// Targets of the engines' side: heads and concentration files, the run settings file, the
// engine tables of the controller and of the run module, the engine-run log's last line,
// the initial heads of an x,y,z file and of a previous run, and MODFLOW data sets imported
// package by package.
#include "fuzz.h"

#include "core/cube_def.h"
#include "core/engdat.h"
#include "import/mfmpstct.h"
#include "import/namefile.h"
#include "platform/runwatch.h"
#include "properties/install.h"
#include "translate/bas_tran.h"
#include "translate/engine.h"
#include "translate/headsrc.h"
#include "translate/md_data.h"
#include "translate/runset.h"

#include <cmath>
#include <cstdlib>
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

GV_FUZZ_TARGET(engine_list)
{
	std::string path = Fuzz_Write("engine.dat", data, size);
	ENGINE_LIST list;
	if (!list.Read(path))
		return 0;
	for (int first : {0, 1, 2, 1000000})
	{
		int choice[6] = {first, first, first, first, first, first};
		list.MODFLOW_Version(choice);
		list.MT3D_Version(choice);
	}
	for (int kind = 0; kind < 4; ++kind)
		for (int position = 0; position <= list.Count(kind) + 1 && position < 16; ++position)
			list.Name(kind, position), list.Program(kind, position);
	return 0;
}

GV_FUZZ_TARGET(run_log)
{
	Fuzz_Write("site.runlog", data, size);
	std::string ini = Fuzz_Folder() + "site.ini";
	Gv_Last_Line(Gv_Run_Log_Path(ini));
	for (int code : {1, 2, static_cast<int>(ENGINE_RUN_WATCH::RUN_LOST)})
		ENGINE_RUN_WATCH::Outcome(code, ini);
	return 0;
}

namespace {

// Takes the points as the inverse distance does, and holds them to be finite.
class CHECKED_POINTS : public HEAD_INTERPOLATOR
{
public:
	void Set_Nearest(int n) override { idw.Set_Nearest(n); }
	void Add_Point(double x, double y, double value) override
	{
		if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(value))
			std::abort();
		idw.Add_Point(x, y, value);
	}
	void Clear_Points() override { idw.Clear_Points(); }
	void Build_Sectors(double x0, double x1, double y0, double y1) override { idw.Build_Sectors(x0, x1, y0, y1); }
	double Interpolate(double x, double y) override { return idw.Interpolate(x, y); }

private:
	IDW_HEADS idw;
};

// The basic package of a steady model of 3 columns, 2 rows and 2 layers, its starting heads
// from the source given, written into the fuzz folder.
void Translate_Heads(int source, HEAD_SOURCES sources, const std::string &file_name, int output_time)
{
	static FUZZ_KEPT<MODEL_DOMAIN> model(3, 2, 2, 0.0, 0.0, 0.0, 10.0, 10.0, 5.0);
	static const int iunit[40] = {11};
	MODEL_UNITS units;
	STRESS_PERIOD_LIST periods;
	IMPORT_FILE_LIST imports;
	for (int layer = 1; layer <= 2; ++layer)
		imports.Add(new IMPORT_FILE_ENTRY{layer, 4, file_name});
	LAYER_HEAD_LIST layer_heads;
	PREVIOUS_RUN previous{file_name, output_time};
	BAS_TRANSLATOR writer(&model.Get(), &units, Fuzz_Folder() + "site.BAS", STEADY_STATE_RUN, &periods, source,
		&imports, &layer_heads, iunit, &previous, 0, STATUS_LINES(), sources);
	if (writer.Open())
		writer.Translate();
	writer.Close();
}

} // namespace

GV_FUZZ_TARGET(head_points)
{
	CHECKED_POINTS points;
	HEAD_SOURCES sources;
	sources.interpolator = &points;
	Translate_Heads(HEADS_ASCII_FILES, sources, Fuzz_Write("heads.xyz", data, size), 1);
	return 0;
}

GV_FUZZ_TARGET(previous_heads)
{
	RESULT_HEADS heads;
	HEAD_SOURCES sources;
	sources.previous = &heads;
	std::string path = Fuzz_Write("previous.hds", data, size);
	for (int output_time : {1, 2})
		Translate_Heads(HEADS_PREVIOUS_RUN, sources, path, output_time);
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
	{"modflow_evt", ".evt"}, {"modflow_hfb", ".HFB"}, {"modflow_chd", ".ch"}};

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
GV_MODFLOW_TARGET(modflow_chd)
GV_MODFLOW_TARGET(modflow_hfb)
