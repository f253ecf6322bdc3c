#include "import/mfmpstct.h"

#include "core/gvassert.h"
#include "core/gvexcept.h"
#include "core/numfmt.h"
#include "core/safefile.h"
#include "core/tracelog.h"
#include "grid/cube_elv.h"
#include "import/fsm_evp.h"
#include "import/fsm_ghb.h"
#include "import/fsm_rch.h"
#include "import/fsm_slv.h"
#include "import/fsm_wal.h"
#include "import/fsm_wel.h"
#include "import/impwrite.h"
#include "import/mfstart.h"
#include "translate/rundata.h"
#include "translate/runset.h"
#include "translate/sp_calc.h"
#include "translate/tran_bas.h"
#include "platform/files.h"
#include "shell/projfile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

// The extension of each package slot's file in a MODFLOW-88 data set.
const char *Slot_Extension(int slot)
{
	switch (slot)
	{
	case BCF_SLOT:
		return ".bcf";
	case WEL_SLOT:
		return ".wel";
	case DRN_SLOT:
		return ".drn";
	case RIV_SLOT:
		return ".riv";
	case EVT_SLOT:
		return ".evp";
	case GHB_SLOT:
		return ".ghb";
	case RCH_SLOT:
		return ".rch";
	case HFB_SLOT:
		return ".HFB";
	case CHD_SLOT:
		return ".ch";
	case SIP_SLOT:
		return ".sip";
	case SOR_SLOT:
		return ".sor";
	case PCG_SLOT:
		return ".pcg";
	default:
		return nullptr;
	}
}

// The MODFLOW layers of a per-layer count that are not 0, as "1, 3 and 4".
std::string Layers_Of(const std::vector<int> &counts)
{
	std::vector<int> layers;
	for (size_t L = 0; L < counts.size(); ++L)
		if (counts[L])
			layers.push_back(static_cast<int>(L) + 1);
	return Number_List(layers);
}

// Settings as a file gives them back: written by `write`, read again by `read`.
template <class SETTINGS, class WRITE, class READ>
SETTINGS Through_File(const SETTINGS &settings, WRITE write, READ read)
{
	SETTINGS back = settings;
	if (FILE *file = std::tmpfile())
	{
		write(settings, file);
		std::rewind(file);
		read(back, file);
		std::fclose(file);
	}
	return back;
}

// A solver's settings as the run settings file gives them back.
template <class SETTINGS> SETTINGS Kept(const SETTINGS &settings)
{
	return Through_File(
		settings, [](const SETTINGS &s, FILE *file) { s.Write_Run_Settings(file); },
		[](SETTINGS &s, FILE *file) { s.Read_Run_Settings(file); });
}

// "HCLOSE 1e-07 as 0" for each value the file does not give back, where the engine would
// use another value for it.
struct SOLVER_VALUE
{
	const char *name;
	double read, kept;
};
std::string Changed_Values(std::initializer_list<SOLVER_VALUE> values, int modflow96)
{
	// What the engines take for the values they read: an ACCL of 0 is 1 to SIP and SOR, a
	// DAMP of 0 or less is 1 to MODFLOW-96's PCG2, and MODFLOW-88's PCG2 reads no DAMP. The
	// project runs MODFLOW-96.
	auto used = [](const char *name, double value, int version96) {
		if (!std::strcmp(name, "ACCL") && value == 0.0)
			return 1.0;
		if (!std::strcmp(name, "DAMP") && (!version96 || value <= 0.0))
			return 1.0;
		return value;
	};
	std::string text;
	for (const SOLVER_VALUE &v : values)
		if (used(v.name, v.read, modflow96) != used(v.name, v.kept, 1))
			text += Gv_Format("%s%s %s as %s", text.empty() ? "" : ", ", v.name, Gv_Exact_Text(v.read).c_str(),
			                  Gv_Exact_Text(v.kept).c_str());
	return text;
}

} // namespace

MODFLOW_IMPORT::MODFLOW_IMPORT()
{
	stress_periods.owns = 1;
}

MODFLOW_IMPORT::~MODFLOW_IMPORT()
{
	Release();
	stress_periods.Clear();
}

void MODFLOW_IMPORT::Prepare(FSM &reader, int slot, int free)
{
	reader.Set_Free_Format(free ? free_format : 0);
	reader.Array_Files().Set_Name_File(names);
	reader.Array_Files().Set_Own_Unit(iunit[slot]);
}

int MODFLOW_IMPORT::Read_Basic(const std::string &bas_path, MODEL_UNITS &units_, std::string &error,
                               const std::string &name_file)
{
	Release();
	solver = 0;
	model = std::make_unique<IMPORT_MODEL_DOMAIN>();
	wells.Set_Domain(model.get());
	try
	{
		fsm_bas = std::make_unique<BAS_FSM>(bas_path.c_str(), model.get());
	}
	catch (const GV_EXCEPTION &exception)
	{
		error = exception.Message();
		Release();
		return 0;
	}
	NAME_FILE chosen;
	if (!name_file.empty() && chosen.Read(name_file))
		fsm_bas->Use_Name_File(chosen);
	if (!fsm_bas->Run())
	{
		error = fsm_bas->Error_Report();
		Release();
		return 0;
	}
	Copy_Iunit();
	fsm_bas->Get_Time_Unit(&units_);
	itmuni = fsm_bas->ITMUNI;
	Copy_Stress_Periods();
	names = fsm_bas->Name_File();
	free_format = fsm_bas->Free_Format();
	read_set = FLOW_DATA_SET();
	read_set.Keep_Basic(*fsm_bas);
	report = fsm_bas->Field_Notes();
	periods_reported = 0;
	fsm_bas.reset();
	Report_Unread_Packages();
	return 1;
}

void MODFLOW_IMPORT::Report_Unread_Packages()
{
	auto unread = [this](const std::string &type, const std::string &where) {
		if (type == "OC")
			report.push_back("Output control (" + where + "): the project's own is used.");
		else if (type == "DE4")
			report.push_back("DE4 solver (" + where + "): the project uses PCG2.");
		else
			report.push_back((type.empty() ? std::string("Package") : type + " package") + " (" + where +
			                 "): not read.");
	};
	if (names.Found())
	{
		for (const NAME_FILE_ENTRY &entry : names.Entries())
		{
			const std::string &type = entry.type;
			if (type == "LIST" || type == "BAS" || type == "DATA" || type == "DATA(BINARY)")
				continue;
			int slot = -1;
			for (int s = 0; s < IUNIT_SLOTS && slot < 0; ++s)
				if (type == Package_Type(s))
					slot = s;
			if (slot >= 0 && Slot_Extension(slot))
				continue;
			unread(type, entry.name);
		}
		return;
	}
	for (int slot = 0; slot < IUNIT_SLOTS; ++slot)
		if (iunit[slot] > 0 && !Slot_Extension(slot))
			unread(Package_Type(slot), Gv_Format("IUNIT slot %d, unit %d", slot + 1, iunit[slot]));
}

std::string MODFLOW_IMPORT::Package_File(int slot, const std::string &bas_path) const
{
	if (names.Found() && slot >= 0 && slot < IUNIT_SLOTS && iunit[slot] > 0)
		if (const NAME_FILE_ENTRY *entry = names.Entry(iunit[slot]))
			return entry->path;
	const char *extension = Slot_Extension(slot);
	if (!extension)
		return "";
	std::string file = Project_Companion(bas_path, extension);
	if (slot == EVT_SLOT && Gv_Find_File(file).empty())
		file = Project_Companion(bas_path, ".evt");
	return file;
}

std::vector<std::string> MODFLOW_IMPORT::Data_Set_Files(const std::string &bas_path) const
{
	std::vector<std::string> lines;
	if (names.Found())
	{
		lines.push_back("the name file " + names.Path() + ", which names");
		for (const NAME_FILE_ENTRY &entry : names.Entries())
			lines.push_back(Gv_Format("  %s %d %s", entry.type.c_str(), entry.unit, entry.path.c_str()));
		return lines;
	}
	lines.push_back("the basic package file " + bas_path + ", without a name file; the package files named after it");
	for (int slot = 0; slot < IUNIT_SLOTS; ++slot)
		if (iunit[slot] > 0 && Slot_Extension(slot))
		{
			const std::string file = Package_File(slot, bas_path), found = Gv_Find_File(file);
			lines.push_back(Gv_Format("  %s %s", Package_Type(slot), (found.empty() ? file : found).c_str()));
		}
	return lines;
}

int MODFLOW_IMPORT::Read_Layers(const std::string &bcf_path, std::string &error)
{
	first_pass.reset();
	if (!model)
	{
		error = "No basic package has been read.";
		return 0;
	}
	try
	{
		first_pass = std::make_unique<BCF_FSM>(bcf_path.c_str(), model.get());
	}
	catch (const GV_EXCEPTION &exception)
	{
		error = exception.Message();
		return 0;
	}
	Prepare(*first_pass, BCF_SLOT);
	first_pass->sink = read_set.Sink();
	if (!first_pass->Run())
	{
		error = first_pass->Error_Report();
		first_pass.reset();
		return 0;
	}
	read_set.Keep_Flow(*first_pass);
	// The second pass reads the same fields: its notes would be these again.
	const std::vector<std::string> fields = first_pass->Field_Notes();
	report.insert(report.end(), fields.begin(), fields.end());
	dry_start = first_pass->dry_start;
	elevations = first_pass->Elevations();
	known = first_pass->Known_Flags();
	// The surfaces the file leaves open, proposed: the elevations dialog shows them, and
	// an import without the dialog takes them.
	Propose_Elevations(known, elevations);
	// The run settings and the walls need these even when the second pass does not run.
	layer_types = first_pass->Layer_Types();
	anisotropy = first_pass->anisotropy;
	steady = first_pass->ISS != 0;
	// The factor and interval of a data set that wets cells (the reader took the factor in
	// its range); the engine takes an interval of 0 or less as 1. Without wetting they are
	// not the data set's, and the project keeps its own.
	const REWETTING_SETTINGS project;
	wetting_factor = first_pass->IWDFLG ? first_pass->WETFCT : project.wetting_factor;
	wetting_interval = first_pass->IWDFLG ? std::max(first_pass->IWETIT, 1) : project.wetting_interval;
	// Without a cell that can wet, the engine wets none either way.
	wetting_active = first_pass->IWDFLG != 0 && first_pass->wetting_read;
	rewet_option = first_pass->IHDWET;
	// The project's flow package averages transmissivities between cells harmonically.
	std::vector<int> averaged;
	for (int averaging : first_pass->Averaging())
		averaged.push_back(averaging != 0);
	std::string other_means = Layers_Of(averaged);
	if (!other_means.empty())
		report.push_back("Interblock averaging of layer " + other_means +
		                 " (the tens digit of LAYCON): the project uses the harmonic mean.");
	if (wetting_active)
	{
		wetting_threshold = first_pass->wetting_threshold;
		wet_from_sides = first_pass->wet_from_sides;
		Report_Wetting_Loss(*first_pass);
	}
	// A steady project runs one steady state: the first period's, with no boundary of a
	// later one mixed into it.
	if (steady && stress_periods.Count() > 1)
	{
		report.push_back(Gv_Format("The data set's %d steady stress periods: the project holds one steady state, "
		                           "that of stress period 1; the later periods are not imported.",
		                           stress_periods.Count()));
		while (stress_periods.Count() > 1 && stress_periods.Go_To(stress_periods.Count()))
			stress_periods.Remove();
	}
	return 1;
}

void MODFLOW_IMPORT::Set_Layer_Elevations(const std::vector<double> *model_order)
{
	if (model)
	{
		if (model_order)
			model->Set_Layer_Elevations(*model_order);
		else if (!elevations.empty())
			model->Set_Layer_Elevations(std::vector<double>(elevations.rbegin(), elevations.rend()));
		// The packages that follow place wells by their cells: the grid stands where the
		// project will have it.
		model->Move_Origin(x_base, y_base);
	}
	first_pass.reset();
}

int MODFLOW_IMPORT::Read_Conductivities(const std::string &bcf_path, const MODEL_UNITS &units_,
                                        int significant_digits, std::string &error)
{
	fsm_bcf.reset();
	if (!model)
	{
		error = "No basic package has been read.";
		return 0;
	}
	units = units_;
	try
	{
		fsm_bcf = std::make_unique<BCF_FSM>(bcf_path.c_str(), model.get(), &units);
	}
	catch (const GV_EXCEPTION &exception)
	{
		error = exception.Message();
		return 0;
	}
	Prepare(*fsm_bcf, BCF_SLOT);
	fsm_bcf->Set_Significant_Digits(significant_digits);
	if (!fsm_bcf->Run())
	{
		error = fsm_bcf->Error_Report();
		fsm_bcf.reset();
		return 0;
	}
	Copy_Layer_Properties();
	Copy_Layer_Types();
	for (size_t L = 0; L < fsm_bcf->no_thickness.size(); ++L)
		if (fsm_bcf->no_thickness[L])
			report.push_back(Gv_Format("Transmissivity of %d cells of layer %d: the cells have no thickness, so the "
			                           "project cannot give it back.",
			                           fsm_bcf->no_thickness[L], static_cast<int>(L) + 1));
	for (size_t L = 0; L < fsm_bcf->leakance_lost.size(); ++L)
		if (fsm_bcf->leakance_lost[L])
			report.push_back(Gv_Format("VCONT of %d cells between layers %d and %d: no positive Kz gives it back; "
			                           "these cells keep Kz = Kx / 10.",
			                           fsm_bcf->leakance_lost[L], static_cast<int>(L) + 1, static_cast<int>(L) + 2));
	model->Move_Origin(x_base, y_base);
	fsm_bcf.reset();
	return 1;
}

template <class READER, class MAKE, class THEN>
int MODFLOW_IMPORT::Read_With(int slot, int free, MAKE make, THEN then, std::string &error)
{
	if (!model)
	{
		error = "No basic package has been read.";
		return 0;
	}
	std::unique_ptr<READER> reader;
	try
	{
		reader.reset(make());
	}
	catch (const GV_EXCEPTION &exception)
	{
		error = exception.Message();
		return 0;
	}
	Prepare(*reader, slot, free);
	if (!reader->Run())
	{
		error = reader->Error_Report();
		return 0;
	}
	const std::vector<std::string> fields = reader->Field_Notes();
	report.insert(report.end(), fields.begin(), fields.end());
	then(*reader);
	return 1;
}

int MODFLOW_IMPORT::Read_Package(int slot, const std::string &path, const MODEL_UNITS &units_,
                                 int significant_digits, std::string &error)
{
	if (slot == BCF_SLOT)
		return Read_Conductivities(path, units_, significant_digits, error);
	units = units_;
	const char *file = path.c_str();
	IMPORT_MODEL_DOMAIN *m = model.get();
	auto nothing = [](FSM &) {};
	// What each stress package gives the engine is kept for the check of the translation.
	auto Watched = [this](auto *reader, auto... type) {
		read_set.Watch(*reader, type...);
		return reader;
	};
	// The records a list package names outside the grid.
	auto outside = [this](const LIST_FSM &reader, const char *type) {
		const std::string line = reader.Outside_Report(type);
		if (!line.empty())
			report.push_back(line);
	};
	// What the cells could not hold of a head-dependent or constant-head package.
	auto conditions = [this, outside](const char *type) {
		return [this, type, outside](BOUNDARY_FSM &reader) {
			outside(reader, type);
			if (reader.retyped)
				report.push_back(Gv_Format("%s package: %d of its records name a cell of another condition, and a "
				                           "cell holds one: the %s record is kept.",
				                           type, reader.retyped, type));
			if (reader.repeated)
				report.push_back(Gv_Format("%s package: %d records name a cell again in one stress period: the cell "
				                           "keeps the first.",
				                           type, reader.repeated));
			if (reader.changing)
				report.push_back(Gv_Format("%s package: %d heads change within their stress period: the project keeps "
				                           "the head at the start.",
				                           type, reader.changing));
		};
	};
	switch (slot)
	{
	case WEL_SLOT:
		return Read_With<WEL_FSM>(
			slot, 1, [&] { return Watched(new WEL_FSM(file, m, &stress_periods, &units), "WEL"); },
			[this, outside](WEL_FSM &reader) {
				outside(reader, "WEL");
				Note_Wells_Without_Share(reader);
				reader.Give_Wells(wells);
				report.insert(report.end(), reader.shared_cells.begin(), reader.shared_cells.end());
			},
			error);
	case DRN_SLOT:
		return Read_With<DRN_FSM>(
			slot, 1, [&] { return Watched(new DRN_FSM(file, m, &stress_periods), "DRN"); }, conditions("DRN"), error);
	case RIV_SLOT:
		return Read_With<RVR_FSM>(
			slot, 1, [&] { return Watched(new RVR_FSM(file, m, &stress_periods), "RIV"); }, conditions("RIV"), error);
	case EVT_SLOT:
		return Read_With<EVP_FSM>(
			slot, 1, [&] { return Watched(new EVP_FSM(file, m, &evapotranspiration, &units, &stress_periods)); },
			nothing,
			error);
	case GHB_SLOT:
		return Read_With<GHB_FSM>(
			slot, 1, [&] { return Watched(new GHB_FSM(file, m, &stress_periods), "GHB"); }, conditions("GHB"), error);
	case RCH_SLOT:
		return Read_With<RCH_FSM>(
			slot, 1, [&] { return Watched(new RCH_FSM(file, m, &recharge, &units, &stress_periods)); },
			[this](RCH_FSM &reader) {
				recharge_option = reader.NRCHOP == 3 ? RECHARGE_HIGHEST_ACTIVE : RECHARGE_TOP_LAYER;
			},
			error);
	case HFB_SLOT:
		// Its engine reads it in fixed columns whatever the basic package says.
		return Read_With<WAL_FSM>(
			slot, 0, [&] { return new WAL_FSM(file, m, &layer_types, &units); },
			[outside](WAL_FSM &reader) { outside(reader, "HFB"); }, error);
	case CHD_SLOT:
		return Read_With<CH_FSM>(
			slot, 0, [&] { return new CH_FSM(file, m, &stress_periods); },
			[this, conditions](CH_FSM &reader) {
				conditions("CHD")(reader);
				Note_Specified_Heads();
			},
			error);
	case SIP_SLOT:
	case SOR_SLOT:
	case PCG_SLOT:
	{
		int code = slot == SIP_SLOT ? SOLVER_SIP : slot == SOR_SLOT ? SOLVER_SOR : SOLVER_PCG2;
		// PCG2 is read in fixed columns whatever the basic package says.
		return Read_With<SOLVER_FSM>(
			slot, slot != PCG_SLOT, [&] { return new SOLVER_FSM(file, code); },
			[this](SOLVER_FSM &reader) {
				solver = reader.solver;
				sip = reader.sip;
				sor = reader.sor;
				pcg = reader.pcg;
				Report_Solver_Loss();
			},
			error);
	}
	default:
		error = Gv_Format("Package slot %d is not one the import reads.", slot);
		return 0;
	}
}

void MODFLOW_IMPORT::Note_Wells_Without_Share(const WEL_FSM &reader)
{
	// The translation shares a well's rate by the thickness and horizontal conductivity of
	// the cell its screen crosses: a cell of neither gets no share, where the engine pumps
	// the record's rate.
	const std::vector<K_PROPERTY *> zones = Zone_Table<K_PROPERTY>(&conductivity);
	int count = 0;
	std::string named;
	for (const auto &[place, well] : reader.well_of_cell)
	{
		const CELL *cell = reader.Record_Cell(place[0], place[1], place[2]);
		if (!cell || !cell->Active())
			continue;
		const K_PROPERTY *k = Zone_Record(zones, cell->K_Ref());
		if (model->Cell_Box(cell).dz > 0.0 && k && k->kx > 0.0)
			continue;
		if (++count <= 5)
			named += Gv_Format("%s%s at layer %d, row %d, column %d", named.empty() ? "" : "; ", well->Name(), place[0],
			                   place[1], place[2]);
	}
	if (count)
		report.push_back(Gv_Format("WEL package: %s in a cell without thickness or horizontal conductivity, to "
		                           "which the project's translation gives no rate where the engine pumps the data "
		                           "set's: %s%s.",
		                           Gv_Count(count, "well lies", "wells lie").c_str(), named.c_str(),
		                           count > 5 ? Gv_Format(" and %d more", count - 5).c_str() : ""));
}

void MODFLOW_IMPORT::Note_Specified_Heads()
{
	// The engine holds the package's cells of the first stress period as constant heads at
	// their heads from its start.
	const int NL = model->Layers(), NR = model->Rows();
	for (int k = 0; k < NL; ++k)
		for (int c = 0; c < model->Columns(); ++c)
			for (int r = 0; r < NR; ++r)
			{
				CELL *cell = model->Cell(k, c, r);
				CH_LIST *list = cell && cell->bc.type == BC_CONSTANT_HEAD ? cell->bc.CH_List() : nullptr;
				const size_t L = static_cast<size_t>(NL - 1 - k),
				             at = static_cast<size_t>(c) * static_cast<size_t>(NR) + static_cast<size_t>(NR - 1 - r);
				if (!list || !list->First() || list->First()->Start() > 0.0 || L >= read_set.ibound.size() ||
				    at >= read_set.ibound[L].size() || read_set.ibound[L][at] <= 0)
					continue;
				read_set.ibound[L][at] = -1;
				if (L < read_set.heads.size() && at < read_set.heads[L].size())
					read_set.heads[L][at] = list->First()->Head();
			}
}

void MODFLOW_IMPORT::Report_Solver_Loss()
{
	std::string changed;
	if (solver == SOLVER_SIP)
	{
		SIP_SETTINGS kept = Kept(sip);
		changed = Changed_Values({{"ACCL", sip.ACCL, kept.ACCL}, {"HCLOSE", sip.HCLOSE, kept.HCLOSE},
		                          {"WSEED", sip.WSEED, kept.WSEED}},
		                         names.Found());
	}
	else if (solver == SOLVER_SOR)
	{
		SOR_SETTINGS kept = Kept(sor);
		changed = Changed_Values({{"ACCL", sor.ACCL, kept.ACCL}, {"HCLOSE", sor.HCLOSE, kept.HCLOSE}}, names.Found());
	}
	else if (solver == SOLVER_PCG2)
	{
		PCG2_SETTINGS kept = Kept(pcg);
		// The run settings file has no place for DAMP: a new project's 1.
		changed = Changed_Values({{"HCLOSE", pcg.HCLOSE, kept.HCLOSE}, {"RCLOSE", pcg.RCLOSE, kept.RCLOSE},
		                          {"RELAX", pcg.RELAX, kept.RELAX}, {"DAMP", pcg.DAMP, PCG2_SETTINGS().DAMP}},
		                         names.Found());
	}
	if (!changed.empty())
		report.push_back(Gv_Format("%s solver: the run settings keep %s.", Solver_Name(solver), changed.c_str()));
}

namespace {

// The stress periods the project derives from the import's schedules.
void Derive_Periods(IMPORT_MODEL_DOMAIN *model, WELL_OVERLAY &wells, PROPERTY_LIST &recharge,
                    PROPERTY_LIST &evapotranspiration, int steady, DLLIST<STRESS_PERIOD> &data_set,
                    STRESS_PERIOD_LIST &derived)
{
	STRESS_SOURCES sources;
	sources.domain = model;
	sources.wells = &wells;
	sources.recharge = &recharge;
	sources.evapotranspiration = &evapotranspiration;
	// The run keeps the data set's steps and multipliers where the periods stand.
	std::vector<STRESS_PERIOD> imported;
	for (STRESS_PERIOD *period = data_set.First(); period; period = data_set.Next())
		imported.push_back(*period);
	sources.imported = &imported;
	STRESS_PERIOD_CALCULATION calculation(sources);
	STRESS_PERIOD_LIST transport;
	double simulation_time = 0.0;
	calculation.Calculate_Stress_Periods(steady ? STEADY_STATE_RUN : TRANSIENT_RUN, derived, transport,
	                                     simulation_time);
}

int Same_Periods(STRESS_PERIOD_LIST &derived, DLLIST<STRESS_PERIOD> &data_set)
{
	int same = derived.Count() == data_set.Count();
	for (STRESS_PERIOD *a = derived.First(), *b = data_set.First(); same && a && b;
	     a = derived.Next(), b = data_set.Next())
		same = a->Start() == b->Start() && a->Stop() == b->Stop() && a->Time_Steps() == b->Time_Steps() &&
		       a->Multiplier() == b->Multiplier();
	return same;
}

} // namespace

void MODFLOW_IMPORT::Keep_Simulated_Time()
{
	if (steady || !model || stress_periods.Count() < 2)
		return;
	STRESS_PERIOD_LIST derived;
	Derive_Periods(model.get(), wells, recharge, evapotranspiration, steady, stress_periods, derived);
	if (Same_Periods(derived, stress_periods))
		return;
	// A constant head of the basic package holds for the whole run. One such cell holds
	// its head in one period per stress period of the data set, so that the project runs
	// the data set's periods; the others in one period to the end.
	STRESS_PERIOD *first = stress_periods.First();
	const double first_stop = first->Stop();
	const double end = stress_periods.Go_To(stress_periods.Count())->Stop();
	int split = 0;
	for (int k = 0; k < model->Layers(); ++k)
		for (int c = 0; c < model->Columns(); ++c)
			for (int r = 0; r < model->Rows(); ++r)
			{
				CELL *cell = model->Cell(k, c, r);
				CH_LIST *list = cell && cell->bc.type == BC_CONSTANT_HEAD ? cell->bc.CH_List() : nullptr;
				if (!list || list->Count() != 1 || list->First()->Start() != 0.0 || list->First()->Stop() != first_stop)
					continue;
				if (split)
				{
					list->First()->Set_Stop(end);
					continue;
				}
				split = 1;
				const double head = list->First()->Head();
				STRESS_PERIOD *period = stress_periods.First();
				for (period = stress_periods.Next(); period; period = stress_periods.Next())
					list->Add(new CH_PERIOD(period->Start(), period->Stop(), head));
			}
}

void MODFLOW_IMPORT::Report_Periods()
{
	if (periods_reported || !model)
		return;
	periods_reported = 1;
	Keep_Simulated_Time();
	Report_Stress_Period_Loss();
}

void MODFLOW_IMPORT::Report_Stress_Period_Loss()
{
	if (!model || !stress_periods.Count())
		return;
	STRESS_PERIOD_LIST derived;
	Derive_Periods(model.get(), wells, recharge, evapotranspiration, steady, stress_periods, derived);
	auto length = [](const STRESS_PERIOD *period) {
		// A steady run's one period without times runs 1 time unit.
		return period->Stop() > period->Start() ? period->Stop() - period->Start() : 1.0;
	};
	double before = 0.0, after = 0.0;
	for (STRESS_PERIOD *period = stress_periods.First(); period; period = stress_periods.Next())
		before += length(period);
	for (STRESS_PERIOD *period = derived.First(); period; period = derived.Next())
		after += length(period);
	if (steady)
	{
		// A steady data set's heads do not depend on its period's length; its time does.
		if (std::fabs(before - after) > 1e-9 * before)
			report.push_back(Gv_Format("Stress period 1: PERLEN %.8g in the data set, %.8g in the project (its steady "
			                           "run's one period); the simulated time is %.8g before and %.8g after.",
			                           before, after, before, after));
		return;
	}
	if (Same_Periods(derived, stress_periods))
		return;
	const int n = std::max(derived.Count(), stress_periods.Count());
	for (int i = 1; i <= n; ++i)
	{
		STRESS_PERIOD *a = i <= stress_periods.Count() ? stress_periods.Go_To(i) : nullptr;
		STRESS_PERIOD *b = i <= derived.Count() ? derived.Go_To(i) : nullptr;
		auto text = [&](const STRESS_PERIOD *p) {
			return p ? Gv_Format("PERLEN %.8g, NSTP %d, TSMULT %.8g (%.8g to %.8g)", length(p), p->Time_Steps(),
			                     p->Multiplier(), p->Start(), p->Stop())
			         : std::string("none");
		};
		if (a && b && a->Start() == b->Start() && a->Stop() == b->Stop() && a->Time_Steps() == b->Time_Steps() &&
		    a->Multiplier() == b->Multiplier())
			continue;
		report.push_back(Gv_Format("Stress period %d: %s in the data set, %s in the project.", i, text(a).c_str(),
		                           text(b).c_str()));
	}
	report.push_back(Gv_Format("Stress periods: the project derives %d from the times of its wells, conditions and "
	                           "zones, where the data set has %d; the simulated time is %.8g before and %.8g after.",
	                           derived.Count(), stress_periods.Count(), before, after));
}

void MODFLOW_IMPORT::Check_Before_Asking()
{
	if (!model)
		return;
	SCRATCH_FOLDER scratch;
	std::string error = "no folder can be made for it in " + Gv_Temp_Folder() + ".";
	if (scratch.Path().empty() || !Write_Project(scratch.Path() + "/check.gvf", error))
		report.push_back("The imported project cannot be checked against the data set: " + error);
}

int MODFLOW_IMPORT::Write_Project(const std::string &project_file, std::string &error)
{
	if (!model)
	{
		error = "No MODFLOW data set has been read.";
		return 0;
	}
	// Without a name the project's files would be named by their extensions alone.
	if (project_file.empty() || project_file.back() == '/')
	{
		error = "The imported project has no file name.";
		return 0;
	}
	model->Move_Origin(x_base, y_base);
	Report_Periods();
	// The run settings the data set brings, in the run module's own file; the rest keeps a
	// new project's defaults.
	RUN_SETTINGS run;
	for (STRESS_PERIOD *period = stress_periods.First(); period; period = stress_periods.Next())
		run.stress_periods.Add(new STRESS_PERIOD(*period));
	run.run_type = steady ? STEADY_STATE_RUN : TRANSIENT_RUN;
	int NL = model->Layers();
	for (int layer = 1; layer <= NL; ++layer)
	{
		size_t k = static_cast<size_t>(layer - 1);
		run.layer_types.Add(new LAYER_TYPE_ENTRY{k < layer_types.size() ? layer_types[k] : 3, layer});
		run.trpy.push_back(k < anisotropy.size() ? anisotropy[k] : 1.0);
	}
	run.rewetting.wetting_factor = wetting_factor;
	run.rewetting.wetting_interval = wetting_interval;
	run.rewetting.wetting_active = wetting_active;
	run.rewetting.rewet_option = rewet_option;
	run.rewetting.wetting_threshold = wetting_threshold;
	run.rewetting.wet_from_sides = wet_from_sides;
	if (recharge_option)
		run.recharge_option = recharge_option;
	// The starting heads: by layer where every layer starts level, else every cell's own
	// from a head file beside the project, which the run reads as a previous run's heads.
	STARTING_HEADS start = Starting_Heads(*model, read_set, dry_start);
	run.head_option = start.per_cell ? HEADS_PREVIOUS_RUN : HEADS_BY_LAYER;
	for (int layer = 1; layer <= NL; ++layer)
		run.layer_heads.Add(new LAYER_HEAD_ENTRY{layer, start.layer_heads[static_cast<size_t>(layer - 1)]});
	const std::string head_file = Project_Companion(std::filesystem::absolute(project_file).string(), ".start.hds");
	if (start.per_cell)
	{
		run.ch_bin.file_name = head_file;
		run.ch_bin.output_time = 1;
	}
	// A steady data set gives no storage: one zone of defaults, which MODFLOW does not read.
	if (!storage.Count())
		storage.Add(new STORAGE_PROPERTY(1, DEFAULT_SS, DEFAULT_SY, DEFAULT_EFFECTIVE_POROSITY, DEFAULT_TOTAL_POROSITY));
	// The solver the data set ran with; the project runs MODFLOW as the data set did.
	if (solver)
	{
		run.solver = solver;
		run.sip = sip;
		run.sor = sor;
		run.pcg = pcg;
	}
	run.Set_Model_Bits(RUN_MODFLOW_BIT);
	run.engine_set = RUN_MODFLOW_BIT;
	PROPERTY_LIST *const tables[PROPERTY_TABLES] = {&conductivity, &storage, &recharge, &evapotranspiration};

	// Named as the project's own modules open them.
	std::vector<IMPORT_FILE> files = {
		{"grid", Project_Base(project_file) + ".gvg", [&](FILE *file) { return model->Save(file, SECTION_GRID); }},
		{"boundary", Project_File_Name(project_file, 'b'), [&](FILE *file) { return model->Save(file, SECTION_BND); }},
		{"property", Project_File_Name(project_file, 'p'),
			[&](FILE *file) { return Write_Property_Tables(file, model.get(), tables); }},
		{"well", Project_Companion(project_file, ".gvw"), [&](FILE *file) { return wells.Write_Wells(file); }},
		{"run settings", Project_Companion(project_file, ".GVR"), [&](FILE *file) { return run.Write(file); }}};
	if (start.per_cell)
		files.push_back({"starting head", head_file, [&](FILE *file) {
			                 return Write_Head_File(file, start.heads, model->Columns(), model->Rows());
		                 }});
	std::string why;
	const int failed = Write_Import_Files(files, &why);
	if (failed >= 0)
	{
		error = Gv_Format("The %s file %s cannot be written", files[failed].kind, files[failed].name.c_str());
		error = why.empty() ? error + "." : Gv_With_Reason(error, why);
		return 0;
	}
	Report_Rewetting_Loss(run.rewetting);
	Check_Translation(project_file);
	return 1;
}

void MODFLOW_IMPORT::Copy_Iunit()
{
	GV_ASSERT(fsm_bas != NULL);
	fsm_bas->Get_Iunit(iunit);
}

void MODFLOW_IMPORT::Copy_Stress_Periods()
{
	GV_ASSERT(fsm_bas != NULL);
	stress_periods.Clear();
	DLLIST<STRESS_PERIOD> &read = fsm_bas->Stress_Periods();
	for (STRESS_PERIOD *period = read.First(); period; period = read.Next())
		stress_periods.Add(new STRESS_PERIOD(*period));
}

void MODFLOW_IMPORT::Copy_Layer_Properties()
{
	if (!fsm_bcf)
		return;
	DLLIST<K_PROPERTY> &read = fsm_bcf->Conductivities();
	for (K_PROPERTY *k = read.First(); k; k = read.Next())
		conductivity.Add(new K_PROPERTY(k->number, k->kx, k->ky, k->kz));
	DLLIST<STORAGE_PROPERTY> &stored = fsm_bcf->Storages();
	for (STORAGE_PROPERTY *s = stored.First(); s; s = stored.Next())
		storage.Add(new STORAGE_PROPERTY(*s));
}

void MODFLOW_IMPORT::Copy_Layer_Types()
{
	if (fsm_bcf)
		layer_types = fsm_bcf->Layer_Types();
}

void MODFLOW_IMPORT::Report_Wetting_Loss(const BCF_FSM &reader)
{
	if (!reader.wetting_differs)
		return;
	// The values the cells hold, the most held first named as they were met.
	const size_t NAMED = 10, count = reader.wetdry_held.size();
	std::string held;
	for (size_t i = 0; i < count && i < NAMED; ++i)
		held += Gv_Format("%s%s (%s)", i == 0 ? "" : i + 1 == count ? " and " : ", ",
		                  Gv_Exact_Text(reader.wetdry_held[i].first).c_str(),
		                  Gv_Count(reader.wetdry_held[i].second, "cell", "cells").c_str());
	if (count > NAMED)
		held += Gv_Format(" and %d more values", static_cast<int>(count - NAMED));
	const double taken = wet_from_sides ? wetting_threshold : -wetting_threshold;
	int most = 0, as_often = 0;
	for (const auto &[value, cells] : reader.wetdry_held)
		if (value != 0.0 && cells >= most)
		{
			as_often = cells == most ? as_often + 1 : 1;
			most = cells;
		}
	std::string cells;
	for (const BCF_FSM::WETTING_CELL &cell : reader.differing)
		cells += Gv_Format("%slayer %d, row %d, column %d (%s)", cells.empty() ? "" : "; ", cell.layer, cell.row,
		                   cell.column, Gv_Exact_Text(cell.wetdry).c_str());
	const int more = reader.wetting_differs - static_cast<int>(reader.differing.size());
	if (more > 0)
		cells += Gv_Format(" and %d more", more);
	report.push_back(Gv_Format("WETDRY: the active cells of the wetting layers hold %s; the project gives every one "
	                           "of them %s (held by the most cells that can wet%s), so that %s change%s: %s.",
	                           held.c_str(), Gv_Exact_Text(taken).c_str(), as_often > 1 ? ", the first met of those held as often" : "",
	                           Gv_Count(reader.wetting_differs, "cell", "cells").c_str(),
	                           reader.wetting_differs == 1 ? "s" : "", cells.c_str()));
}

void MODFLOW_IMPORT::Report_Rewetting_Loss(const REWETTING_SETTINGS &settings)
{
	if (!settings.wetting_active)
		return;
	const REWETTING_SETTINGS kept = Through_File(
		settings, [](const REWETTING_SETTINGS &s, FILE *file) { s.Write(file); },
		[](REWETTING_SETTINGS &s, FILE *file) { s.Read(file); });
	// The check of the translation compares WETFCT as the flow package gives it; WETDRY is
	// the project's own there.
	if (Engine_Differs(settings.wetting_threshold, kept.wetting_threshold))
		report.push_back(Gv_Format("Rewetting: the run settings keep the wetting threshold %.8g as %.8g.",
		                           settings.wetting_threshold, kept.wetting_threshold));
}

void MODFLOW_IMPORT::Check_Translation(const std::string &project_file)
{
	if (!model || !read_set.read)
		return;
	RUN_DATA data;
	data.domain = model.get();
	data.units = &units;
	data.conductivity = &conductivity;
	data.storage = &storage;
	data.recharge = &recharge;
	data.evapotranspiration = &evapotranspiration;
	data.wells = &wells;
	std::string reason;
	std::vector<std::string> lines = Check_Project_Translation(project_file, data, read_set, reason);
	if (!reason.empty())
		report.push_back("The imported project cannot be checked against the data set: " + reason);
	report.insert(report.end(), lines.begin(), lines.end());
}

void MODFLOW_IMPORT::Release()
{
	fsm_bas.reset();
	first_pass.reset();
	fsm_bcf.reset();
	wells.Clear_Wells();
	wells.Set_Domain(nullptr);
	model.reset();
	recharge.Clear();
	evapotranspiration.Clear();
	conductivity.Clear();
	storage.Clear();
	layer_types.clear();
	anisotropy.clear();
	elevations.clear();
	known.clear();
	read_set = FLOW_DATA_SET();
	dry_start.clear();
	recharge_option = 0;
}
