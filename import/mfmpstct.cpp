#include "import/mfmpstct.h"

#include "core/gvassert.h"
#include "core/gvexcept.h"
#include "core/numfmt.h"
#include "core/safefile.h"
#include "core/tracelog.h"
#include "import/fsm_evp.h"
#include "import/fsm_ghb.h"
#include "import/fsm_rch.h"
#include "import/fsm_slv.h"
#include "import/fsm_wal.h"
#include "import/fsm_wel.h"
#include "translate/runset.h"
#include "platform/files.h"
#include "shell/projfile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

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

int MODFLOW_IMPORT::Read_Basic(const std::string &bas_path, MODEL_UNITS &units_, std::string &error)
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
	if (!fsm_bas->Run())
	{
		error = fsm_bas->Get_Error_Message();
		Release();
		return 0;
	}
	Copy_Iunit();
	fsm_bas->Get_Time_Unit(&units_);
	Copy_Stress_Periods();
	names = fsm_bas->Name_File();
	free_format = fsm_bas->Free_Format();
	fsm_bas.reset();
	return 1;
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
	if (!first_pass->Run())
	{
		error = first_pass->Get_Error_Message();
		first_pass.reset();
		return 0;
	}
	elevations = first_pass->Elevations();
	known = first_pass->Known_Flags();
	// The run settings and the walls need these even when the second pass does not run.
	layer_types = first_pass->Layer_Types();
	anisotropy = first_pass->anisotropy;
	steady = first_pass->ISS != 0;
	wetting_factor = first_pass->WETFCT;
	wetting_interval = first_pass->IWETIT;
	wetting_active = first_pass->IWDFLG != 0;
	rewet_option = first_pass->IHDWET;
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
		error = fsm_bcf->Get_Error_Message();
		fsm_bcf.reset();
		return 0;
	}
	Copy_Layer_Properties();
	Copy_Layer_Types();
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
		error = reader->Get_Error_Message();
		return 0;
	}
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
	switch (slot)
	{
	case WEL_SLOT:
		return Read_With<WEL_FSM>(
			slot, 1, [&] { return new WEL_FSM(file, m, &stress_periods, &units); },
			[this](WEL_FSM &reader) { reader.Give_Wells(wells); }, error);
	case DRN_SLOT:
		return Read_With<DRN_FSM>(slot, 1, [&] { return new DRN_FSM(file, m, &stress_periods); }, nothing, error);
	case RIV_SLOT:
		return Read_With<RVR_FSM>(slot, 1, [&] { return new RVR_FSM(file, m, &stress_periods); }, nothing, error);
	case EVT_SLOT:
		return Read_With<EVP_FSM>(
			slot, 1, [&] { return new EVP_FSM(file, m, &evapotranspiration, &units, &stress_periods); }, nothing,
			error);
	case GHB_SLOT:
		return Read_With<GHB_FSM>(slot, 1, [&] { return new GHB_FSM(file, m, &stress_periods); }, nothing, error);
	case RCH_SLOT:
		return Read_With<RCH_FSM>(
			slot, 1, [&] { return new RCH_FSM(file, m, &recharge, &units, &stress_periods); }, nothing, error);
	case HFB_SLOT:
		// Its engine reads it in fixed columns whatever the basic package says.
		return Read_With<WAL_FSM>(slot, 0, [&] { return new WAL_FSM(file, m, &layer_types, &units); }, nothing,
		                          error);
	case CHD_SLOT:
		return Read_With<CH_FSM>(slot, 0, [&] { return new CH_FSM(file, m, &stress_periods); }, nothing, error);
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
			},
			error);
	}
	default:
		error = Gv_Format("Package slot %d is not one the import reads.", slot);
		return 0;
	}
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
	struct FILE_TO_WRITE
	{
		const char *kind;
		std::string name;
	} files[] = {{"grid", Project_Base(project_file) + ".gvg"},
	             {"boundary", Project_File_Name(project_file, 'b')},
	             {"property", Project_File_Name(project_file, 'p')},
	             {"well", Project_Companion(project_file, ".gvw")},
	             {"run settings", Project_Companion(project_file, ".GVR")}};
	auto cannot = [&](const FILE_TO_WRITE &f) {
		error = Gv_Format("The %s file %s cannot be written.", f.kind, f.name.c_str());
		return 0;
	};
	// Nothing is written over what is not a file.
	for (const FILE_TO_WRITE &f : files)
	{
		std::error_code failure;
		if (std::filesystem::exists(f.name, failure) && !std::filesystem::is_regular_file(f.name, failure))
			return cannot(f);
	}
	std::vector<std::unique_ptr<SAFE_FILE>> out;
	for (const FILE_TO_WRITE &f : files)
	{
		out.push_back(std::make_unique<SAFE_FILE>(f.name));
		FILE *file = out.back()->File();
		int written = 0;
		if (file)
		{
			switch (out.size())
			{
			case 1:
				written = model->Save(file, SECTION_GRID);
				break;
			case 2:
				written = model->Save(file, SECTION_BND);
				break;
			case 3:
				written = Write_Property_Tables(file, model.get(), tables);
				break;
			case 4:
				written = wells.Write_Wells(file);
				break;
			default:
				written = run.Write(file);
				break;
			}
			written = written && std::fflush(file) == 0 && !std::ferror(file);
		}
		if (!written)
			return cannot(f);
	}
	// Every file is complete: they take their places together.
	for (size_t i = 0; i < out.size(); ++i)
		if (!out[i]->Commit())
			return cannot(files[i]);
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
}

void MODFLOW_IMPORT::Copy_Layer_Types()
{
	if (fsm_bcf)
		layer_types = fsm_bcf->Layer_Types();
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
}
