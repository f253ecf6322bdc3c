#include "translate/tran_drv.h"

#include "boundaries/well_ovr.h"
#include "core/cell.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/safefile.h"
#include "core/trace.h"
#include "platform/engfind.h"
#include "platform/files.h"
#include "translate/bcf2tran.h"
#include "translate/ch_tran.h"
#include "translate/drn_tran.h"
#include "translate/evp_tran.h"
#include "translate/ghb_tran.h"
#include "translate/hfb_tran.h"
#include "translate/ktr_tran.h"
#include "translate/mp_run.h"
#include "translate/oc_tran.h"
#include "translate/pcg_tran.h"
#include "translate/prjini.h"
#include "translate/rch_tran.h"
#include "translate/rvr_tran.h"
#include "translate/sip_tran.h"
#include "translate/sor_tran.h"
#include "translate/str_tran.h"
#include "translate/wel_tran.h"
#include "translate/zonetran.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

const PACKAGE_SLOT SLOTS[IUNIT_SLOTS] = {
	{"BCF ", ".BCF", 11}, {"WEL ", ".WEL", 12}, {"DRN ", ".DRN", 13}, {"RIV ", ".RIV", 14}, {"EVT ", ".EVP", 15},
	{"TLK ", ".TLK", 16}, {"GHB ", ".GHB", 17}, {"RCH ", ".RCH", 18}, {"SIP ", ".SIP", 19}, {"DE4 ", ".DE4", 20},
	{"SOR ", ".SOR", 21}, {"OC  ", ".OC", 22},  {"PCG ", ".PCG", 23}, {"GFD ", ".GFD", 24}, {"MT3 ", ".MT3", 25},
	{"HFB ", ".HFB", 26}, {"RES ", ".RES", 27}, {"STR ", ".STR", 28}, {"IBS ", ".IBS", 29}, {"CHD ", ".CH", 30},
	{"KTR ", ".KTR", 31}, {"CLB ", ".CLB", 32}, {"    ", ".", 0},     {"    ", ".", 0},     {"    ", ".", 0},
	{"    ", ".", 0},     {"    ", ".", 0},     {"    ", ".", 0},     {"    ", ".", 0},     {"    ", ".", 0},
	{"    ", ".", 0},     {"    ", ".", 0},     {"    ", ".", 0},     {"    ", ".", 0},     {"    ", ".", 0},
	{"    ", ".", 0},     {"    ", ".", 0},     {"    ", ".", 0},     {"    ", ".", 0},     {"    ", ".", 0},
};

const char *const KIND_NAMES[4] = {"MODFLOW", "MODPATH", "Zone Budget", "transport"};

void Trace(const std::string &text)
{
	CORE_TRACE(text.c_str(), "tran_drv", 1);
}

} // namespace

const PACKAGE_SLOT &Package_Slot(int slot)
{
	return SLOTS[slot >= 0 && slot < IUNIT_SLOTS ? slot : IUNIT_SLOTS - 1];
}

std::string Batch_Name(const std::string &name)
{
	if (name.find_first_of(" \t&|<>^%\"()") == std::string::npos && !name.empty())
		return name;
	std::string quoted = "\"";
	for (char c : name)
	{
		if (c == '"')
			quoted += '"';
		quoted += c;
	}
	return quoted + "\"";
}

std::string TRANSLATION_DRIVER::Project_Folder(const std::string &project_path)
{
	size_t slash = project_path.rfind('/');
	return slash == std::string::npos ? std::string() : project_path.substr(0, slash + 1);
}

std::string TRANSLATION_DRIVER::Project_File_Name(const std::string &project_path, const char *extension)
{
	std::string name = project_path.substr(Project_Folder(project_path).size());
	return Replace_Extension(name, extension);
}

std::string TRANSLATION_DRIVER::Base(const RUN_DATA &data) const
{
	return Replace_Extension(data.project_path, "");
}

// ---------------------------------------------------------------- engines

int TRANSLATION_DRIVER::Read_Engines(const std::string &program_folder)
{
	engines.reset(new ENGINE_LIST);
	engines_read = engines->Read_Project_List(program_folder);
	Trace(engines_read ? "Read_Exec_Names complete" : "Read_Exec_Names: engine.dat not found");
	return engines_read;
}

std::string TRANSLATION_DRIVER::Program(int kind, int *choice)
{
	if (!engines_read || !choice || kind < 0 || kind > 3)
		return std::string();
	return engines->Program(kind, choice[kind]);
}

std::string TRANSLATION_DRIVER::Program_Line(int kind, const RUN_DATA &data)
{
	std::string name = ENGINE_TABLE::Program_Name(Program(kind, data.engine_choice));
	std::string found = Gv_Find_Engine(data.program_folder, name);
	return Batch_Name(found.empty() ? name : found);
}

std::string TRANSLATION_DRIVER::Check_Engines(const RUN_SETTINGS &settings, int *choice)
{
	if (!engines_read)
		return "File \"engine.dat\" not found!";
	if (!engines->Damage().empty())
		return engines->Damage();
	if (settings.run_modflow || settings.run_modpath)
	{
		modflow_version = engines->MODFLOW_Version(choice);
		if (modflow_version < 0)
		{
			if (!engines->Count(ENGINE_MODFLOW))
				return "engine.dat lists no MODFLOW engine";
			return Gv_Format("The MODFLOW engine \"%s\" (entry %d of engine.dat) is neither MODFLOW 96 nor MODFLOW 88",
			                 engines->Name(ENGINE_MODFLOW, choice[ENGINE_MODFLOW]).c_str(), choice[ENGINE_MODFLOW]);
		}
	}
	if (settings.run_mt3d && !MT3D_Section(engines->MT3D_Version(choice)))
		return Gv_Format("The transport engine \"%s\" (entry %d of engine.dat) is not an MT3D version this "
		                 "program writes for",
		                 engines->Name(ENGINE_TRANSPORT, choice[ENGINE_TRANSPORT]).c_str(), choice[ENGINE_TRANSPORT]);
	const int flags[4] = {settings.run_modflow, settings.run_modpath, settings.run_zone_budget, settings.run_mt3d};
	for (int kind = 0; kind < 4; ++kind)
		if (flags[kind] && Program(kind, choice).empty())
			return Gv_Format("engine.dat names no program for the %s engine chosen", KIND_NAMES[kind]);
	return std::string();
}

// ---------------------------------------------------------------- the unit table

void TRANSLATION_DRIVER::calc_iunit(const RUN_SETTINGS &settings, const RUN_DATA &data)
{
	Trace("calc_iunit()");
	for (int &unit : iunit)
		unit = 0;
	iunit[IUNIT_BCF] = 11;
	iunit[IUNIT_OC] = 22;
	switch (settings.solver)
	{
	case SOLVER_PCG2:
		iunit[IUNIT_PCG] = 23;
		break;
	case SOLVER_SIP:
		iunit[IUNIT_SIP] = 19;
		break;
	case SOLVER_SOR:
		iunit[IUNIT_SOR] = 21;
		break;
	case SOLVER_KTR:
		iunit[IUNIT_KTR] = 31;
		break;
	default:
		break;
	}
	// A well's cells are found in the overlay's grid; one that has none yet takes the model's.
	if (data.wells && !data.wells->Domain())
		data.wells->Set_Domain(data.domain);
	if (data.wells)
		for (WELL *well = data.wells->First_Well(); well; well = data.wells->Next_Well())
		{
			if (!well->Active())
				continue;
			DLLIST<CELL> *cells = data.wells->Get_Well_Cells(well, nullptr);
			int has_cells = cells && cells->Count();
			delete cells;
			if (has_cells)
			{
				iunit[IUNIT_WEL] = 12;
				break;
			}
		}
	if (data.recharge && data.recharge->Count())
		iunit[IUNIT_RCH] = 18;
	if (data.evapotranspiration && data.evapotranspiration->Count())
		iunit[IUNIT_EVT] = 15;
	if (MODEL_DOMAIN *model = data.domain)
		for (int k = 0; k < model->Layers(); ++k)
			for (int c = 0; c < model->Columns(); ++c)
				for (int r = 0; r < model->Rows(); ++r)
				{
					CELL *cell = model->Cell(k, c, r);
					if (!cell || !cell->Active())
						continue;
					if (cell->bc.Wall())
						iunit[IUNIT_HFB] = 26;
					switch (cell->bc.type)
					{
					case BC_CONSTANT_HEAD:
						if (settings.run_type == TRANSIENT_RUN)
							iunit[IUNIT_CHD] = 30;
						break;
					case BC_RIVER:
						iunit[IUNIT_RIV] = 14;
						break;
					case BC_GENERAL_HEAD:
						iunit[IUNIT_GHB] = 17;
						break;
					case BC_DRAIN:
						iunit[IUNIT_DRN] = 13;
						break;
					default:
						break;
					}
				}
	if (data.observation_points > 0)
		iunit[IUNIT_CLB] = 32;
	iunit[IUNIT_MT3] = settings.flow_link ? 75 : 0;
	if (FILE *stream = std::fopen((Base(data) + ".STR").c_str(), "r"))
	{
		std::fclose(stream);
		iunit[IUNIT_STR] = 28;
	}
	Trace("calc_iunit() complete");
}

// ---------------------------------------------------------------- files

int TRANSLATION_DRIVER::Write_File(const std::string &path, const std::string &text)
{
	SAFE_FILE file(path);
	if (!file.File())
		return Fail(Gv_Format("File %s cannot be created, translation aborted", path.c_str()));
	std::fputs(text.c_str(), file.File());
	if (!file.Commit())
		return Fail(Gv_Format("File %s cannot be written, translation aborted", path.c_str()));
	return 1;
}

int TRANSLATION_DRIVER::Create_MODFLOW_In(RUN_SETTINGS &settings, const RUN_DATA &data, int modpath)
{
	Trace("Create_MODFLOW_In");
	std::string folder = Project_Folder(data.project_path);
	int version = modflow_version;
	if (version == 1 && !Write_File(folder + "modflow.bf", "modflow.in"))
		return 0;
	std::string text;
	auto name = [&](const char *extension) { return Project_File_Name(data.project_path, extension); };
	auto binary = [&](int unit, const char *extension) {
		text += version == 1 ? Gv_Format("DATA(BINARY)%4i %s\n", unit, name(extension).c_str())
		                     : Gv_Format("%4i %s\n", -unit, name(extension).c_str());
	};
	text += version == 1 ? Gv_Format("LIST %4i %s\n", 6, name(".LST").c_str())
	                     : Gv_Format("%4i %s\n", 6, name(".LST").c_str());
	text += version == 1 ? Gv_Format("BAS%4i %s\n", 1, name(".BAS").c_str())
	                     : Gv_Format("%4i %s\n", 1, name(".BAS").c_str());
	for (int slot = 0; slot < IUNIT_SLOTS; ++slot)
	{
		if (!iunit[slot])
			continue;
		const PACKAGE_SLOT &entry = SLOTS[slot];
		if (version == 1)
			text += Gv_Format("%s%4i %s\n", entry.type, entry.unit, name(entry.extension).c_str());
		else
			text += Gv_Format("%4i %s\n", entry.unit, name(entry.extension).c_str());
		if (slot == IUNIT_MT3)
			text += version == 1 ? Gv_Format("DATA(BINARY)%4i %s\n", 75, name(".FLO").c_str())
			                     : Gv_Format("%4i %s\n", -75, name(".FLO").c_str());
	}
	binary(50, ".HDS");
	binary(51, ".DDN");
	if ((settings.run_type == STEADY_STATE_RUN && modpath == 1) || budget_flag)
		binary(54, ".BGT");
	if (iunit[IUNIT_CLB] > 0)
	{
		binary(52, ".KPL");
		binary(53, ".DVT");
	}
	if (!Write_File(folder + "modflow.in", text))
		return 0;
	Queue(Program_Line(ENGINE_MODFLOW, data));
	Trace("Create_MODFLOW_In complete");
	return 1;
}

int TRANSLATION_DRIVER::Enqueue_Runs(const RUN_DATA &data)
{
	Trace("Enqueue_Runs");
	std::string text = "rem " + data.project_path + "\n";
	for (const std::string &line : run_queue)
		text += line + "\n";
	if (!Write_File(Project_Folder(data.project_path) + "run.bat", text))
		return 0;
	Trace("Enqueue_Runs complete");
	return 1;
}

// ---------------------------------------------------------------- the steps

int TRANSLATION_DRIVER::Step(PACKAGE_TRANSLATOR *writer, const char *start, const char *end, STATUS_LINES &status)
{
	std::unique_ptr<PACKAGE_TRANSLATOR> owned(writer);
	Trace(start);
	if (status)
		status(start);
	if (!writer->Open() || !writer->Translate() || !writer->Close())
		return Fail(writer->Error_Text());
	if (status)
		status(end);
	Trace(end);
	return 1;
}

int TRANSLATION_DRIVER::Zone_Budget_Step(const RUN_DATA &data, PROJECT_INI_FILE *ini, STATUS_LINES &status)
{
	if (!data.domain)
		return Fail("Zone Budget cannot be translated without a model grid");
	if (ini)
		ini->Add_Child_Engine("ModFlow", "ZoneBudget");
	if (!Step(new ZONE_TRANSLATOR(data.domain, Base(data) + ".ZBI"), "Translating Zone Budget", "Zone Budget Complete",
	          status))
		return 0;
	// The engine's answers: its listing, MODFLOW's cell-by-cell budget, the title, the zone
	// file, all times.
	auto name = [&](const char *extension) { return Project_File_Name(data.project_path, extension); };
	if (!Write_File(Project_Folder(data.project_path) + "zonebud.in",
	                name(".ZOT") + "\n" + name(".BGT") + "\nZone Budget - BATCH\n" + name(".ZBI") + "\nA\n"))
		return 0;
	Queue(Program_Line(ENGINE_ZONE_BUDGET, data));
	return 1;
}

MT3D_SERVICES &MT3D_Services()
{
	static MT3D_SERVICES services;
	return services;
}

int TRANSLATION_DRIVER::MT3D_Steps(RUN_SETTINGS &settings, RUN_DATA &data, STATUS_LINES &status)
{
	const struct
	{
		MT3D_WRITER MT3D_WRITERS::*writer;
		const char *name, *start, *end;
	} STEPS[] = {
		{&MT3D_WRITERS::basic, "basic transport", "Translating MT3D Basic Transport",
			"MT3D Basic Transport translation complete"},
		{&MT3D_WRITERS::advection, "advection", "Translating MT3D Advection", "MT3D Advection translation complete"},
		{&MT3D_WRITERS::dispersion, "dispersion", "Translating MT3D Dispersivity",
			"MT3D Dispersivity translation complete"},
		{&MT3D_WRITERS::source_sink, "source and sink mixing", "Translating MT3D Source/Sink Mixing",
			"MT3D Source/Sink Mixing translation complete"},
		{&MT3D_WRITERS::reaction, "chemical reaction", "Translating MT3D Chemical Reactions",
			"MT3D Chemical Reactions translation complete"},
	};
	if (!data.domain)
		return Fail("MT3D cannot be translated without a model grid");
	int version = engines_read && data.engine_choice ? engines->MT3D_Version(data.engine_choice) : -1;
	std::string base = Base(data);
	for (const auto &step : STEPS)
	{
		const MT3D_WRITER &maker = data.mt3d.*step.writer;
		if (!maker)
			return Fail(Gv_Format("MT3D cannot be translated: its %s writer is not available", step.name));
		// A package the model gives nothing to is not written.
		if (PACKAGE_TRANSLATOR *writer = maker(settings, data, base, version))
			if (!Step(writer, step.start, step.end, status))
				return 0;
	}
	return 1;
}

int TRANSLATION_DRIVER::Basic_Step(RUN_SETTINGS &settings, RUN_DATA &data, STATUS_LINES &status)
{
	std::string base = Base(data);
	IMPORT_FILE_LIST *imports =
		settings.head_option == HEADS_SURFER_GRIDS ? &settings.grid_head_files : &settings.ascii_head_files;
	if (!Step(new BAS_TRANSLATOR(data.domain, data.units, base + ".BAS", settings.run_type, &settings.stress_periods,
	                             settings.head_option, imports, &settings.layer_heads, iunit, &settings.ch_bin,
	                             settings.print_options[0], status, data.head_sources, modflow_version),
	          "Translating basic package", "Basic package complete", status))
		return 0;
	if (settings.run_modpath)
	{
		if (!data.modpath || !data.modpath->main_data_writer)
			return Fail("The MODPATH main data file cannot be written: particle tracking is not available");
		if (!Step(data.modpath->main_data_writer(settings.run_type == STEADY_STATE_RUN, &settings.stress_periods,
		                                         data.domain, base + ".MPT", data.storage, iunit, &settings.layer_types),
		          "Translating MODPATH package", "MODPATH package complete", status))
			return 0;
	}
	return 1;
}

int TRANSLATION_DRIVER::Modflow_Steps(RUN_SETTINGS &settings, RUN_DATA &data, STATUS_LINES &status)
{
	MODEL_DOMAIN *m = data.domain;
	std::string base = Base(data);
	int modpath = settings.run_modpath;
	int run_type = settings.run_type;
	STRESS_PERIOD_LIST *periods = &settings.stress_periods;
	const double *trpy = settings.trpy.empty() ? nullptr : settings.trpy.data();
	const double *well_trpy = settings.rewetting.anisotropy_mode == 0 ? trpy : nullptr;
	if (iunit[IUNIT_CHD] &&
	    !Step(new CHD_TRANSLATOR(m, base + ".CH", run_type, periods), "Translating Constant Heads",
	          "Constant Head package complete", status))
		return 0;
	if (iunit[IUNIT_WEL])
	{
		PACKAGE_TRANSLATOR *writer =
			modpath ? new WEL_TRANSLATOR_2(m, data.wells, base + ".WEL", run_type, periods, data.conductivity,
			                               data.units, modpath, budget_flag, well_trpy)
			        : new WEL_TRANSLATOR(m, data.wells, base + ".WEL", run_type, periods, data.conductivity, data.units,
			                             modpath, budget_flag, well_trpy);
		if (!Step(writer, "Translating well package", "Well package complete", status))
			return 0;
	}
	if (iunit[IUNIT_DRN])
	{
		PACKAGE_TRANSLATOR *writer =
			modpath ? new DRN_TRANSLATOR_2(m, base + ".DRN", run_type, periods, modpath, budget_flag)
			        : new DRN_TRANSLATOR(m, base + ".DRN", run_type, periods, modpath, budget_flag);
		if (!Step(writer, "Translating drain package", "Drain package complete", status))
			return 0;
	}
	if (iunit[IUNIT_RIV])
	{
		PACKAGE_TRANSLATOR *writer =
			modpath ? new RIV_TRANSLATOR_2(m, base + ".RIV", run_type, periods, modpath, budget_flag)
			        : new RIV_TRANSLATOR(m, base + ".RIV", run_type, periods, modpath, budget_flag);
		if (!Step(writer, "Translating river package", "River package complete", status))
			return 0;
	}
	if (iunit[IUNIT_OC] &&
	    !Step(new OC_TRANSLATOR(base + ".OC", run_type, &settings.output_control, modpath, settings.print_options[4],
	                            settings.print_options[5]),
	          "Translating output control", "Output control complete", status))
		return 0;
	if (iunit[IUNIT_STR])
	{
		// The stream file is the user's own: its writer writes nothing.
		Trace("Translating stream package");
		STR_TRANSLATOR(m, base + ".STR", run_type, periods, modpath, budget_flag).Translate();
		Trace("Stream package complete");
	}
	switch (settings.solver)
	{
	case SOLVER_PCG2:
		if (iunit[IUNIT_PCG] && !Step(new PCG2_TRANSLATOR(settings.pcg, base + ".PCG"), "Translating PCG2 solver",
		                              "PCG2 solver complete", status))
			return 0;
		break;
	case SOLVER_SIP:
		if (iunit[IUNIT_SIP] &&
		    !Step(new SIP_TRANSLATOR(settings.sip, base + ".SIP"), "Translating SIP solver", "SIP solver complete", status))
			return 0;
		break;
	case SOLVER_SOR:
		if (iunit[IUNIT_SOR] &&
		    !Step(new SOR_TRANSLATOR(settings.sor, base + ".SOR"), "Translating SOR solver", "SOR solver complete", status))
			return 0;
		break;
	case SOLVER_KTR:
		if (iunit[IUNIT_KTR] &&
		    !Step(new KTR_TRANSLATOR(settings.ktr, base + ".KTR"), "Translating KTR solver", "KTR solver complete", status))
			return 0;
		break;
	default:
		break;
	}
	if (iunit[IUNIT_RCH])
	{
		PACKAGE_TRANSLATOR *writer =
			modpath ? new RCH_TRANSLATOR_2(m, base + ".RCH", run_type, periods, settings.recharge_option, data.recharge,
			                               data.units, settings.print_options[2], modpath, budget_flag)
			        : new RCH_TRANSLATOR(m, base + ".RCH", run_type, periods, settings.recharge_option, data.recharge,
			                             data.units, settings.print_options[2], modpath, budget_flag);
		if (!Step(writer, "Translating recharge package", "Recharge complete", status))
			return 0;
	}
	if (iunit[IUNIT_EVT])
	{
		PACKAGE_TRANSLATOR *writer =
			modpath ? new EVT_TRANSLATOR_2(m, base + ".EVP", run_type, periods, data.evapotranspiration, data.units,
			                               modpath, settings.print_options[3], budget_flag)
			        : new EVT_TRANSLATOR(m, base + ".EVP", run_type, periods, data.evapotranspiration, data.units, modpath,
			                             settings.print_options[3], budget_flag);
		if (!Step(writer, "Translating evapotranspiration package", "Evapotranspiration complete", status))
			return 0;
	}
	if (iunit[IUNIT_GHB])
	{
		PACKAGE_TRANSLATOR *writer =
			modpath ? new GHB_TRANSLATOR_2(m, base + ".GHB", run_type, periods, modpath, budget_flag)
			        : new GHB_TRANSLATOR(m, base + ".GHB", run_type, periods, modpath, budget_flag);
		if (!Step(writer, "Translating GHB Package", "GHB complete", status))
			return 0;
	}
	if (iunit[IUNIT_HFB] && !Step(new HFB_TRANSLATOR(m, base + ".HFB", &settings.layer_types, data.units),
	                              "Translating wall package", "Wall complete", status))
		return 0;
	if (iunit[IUNIT_BCF] &&
	    !Step(new BCF2_TRANSLATOR(m, base + ".BCF", run_type, data.conductivity, data.storage, &settings.layer_types,
	                              &settings.rewetting, data.units, modpath, trpy, settings.print_options[1], budget_flag),
	          "Translating BCF2 package", "BCF2 complete", status))
		return 0;
	if (iunit[IUNIT_CLB])
	{
		Trace("ABORT_TRANSLATION");
		return Fail("Flow observations cannot be translated: the observation writer is not available");
	}
	return Basic_Step(settings, data, status);
}

int TRANSLATION_DRIVER::MODPATH_Packages(RUN_SETTINGS &settings, RUN_DATA &data, STATUS_LINES &status)
{
	// Without MODFLOW, the packages MODPATH reads are written again.
	calc_iunit(settings, data);
	MODEL_DOMAIN *m = data.domain;
	std::string base = Base(data);
	int run_type = settings.run_type;
	STRESS_PERIOD_LIST *periods = &settings.stress_periods;
	const double *trpy = settings.trpy.empty() ? nullptr : settings.trpy.data();
	const double *well_trpy = settings.rewetting.anisotropy_mode == 0 ? trpy : nullptr;
	if (iunit[IUNIT_WEL] &&
	    !Step(new WEL_TRANSLATOR_2(m, data.wells, base + ".WEL", run_type, periods, data.conductivity, data.units, 1,
	                               budget_flag, well_trpy),
	          "Translating well package", "Well package complete", status))
		return 0;
	if (iunit[IUNIT_DRN] && !Step(new DRN_TRANSLATOR_2(m, base + ".DRN", run_type, periods, 1, budget_flag),
	                              "Translating drain package", "Drain package complete", status))
		return 0;
	if (iunit[IUNIT_RIV] && !Step(new RIV_TRANSLATOR_2(m, base + ".RIV", run_type, periods, 1, budget_flag),
	                              "Translating river package", "River package complete", status))
		return 0;
	if (iunit[IUNIT_RCH] &&
	    !Step(new RCH_TRANSLATOR_2(m, base + ".RCH", run_type, periods, settings.recharge_option, data.recharge,
	                               data.units, settings.print_options[2], 1, budget_flag),
	          "Translating recharge package", "Recharge complete", status))
		return 0;
	if (iunit[IUNIT_EVT] &&
	    !Step(new EVT_TRANSLATOR_2(m, base + ".EVP", run_type, periods, data.evapotranspiration, data.units, 1,
	                               settings.print_options[3], budget_flag),
	          "Translating evapotranspiration package", "Evapotranspiration complete", status))
		return 0;
	if (iunit[IUNIT_GHB] && !Step(new GHB_TRANSLATOR_2(m, base + ".GHB", run_type, periods, 1, budget_flag),
	                              "Translating GHB Package", "GHB complete", status))
		return 0;
	return Basic_Step(settings, data, status);
}

int TRANSLATION_DRIVER::Translate_Model(RUN_SETTINGS &settings, RUN_DATA &data, PROJECT_INI_FILE *ini,
                                        STATUS_LINES status)
{
	Trace("Translate_Model");
	error_text.clear();
	if (engines_read && data.engine_choice)
	{
		int version = engines->MODFLOW_Version(data.engine_choice);
		if (version >= 0)
			modflow_version = version;
	}
	budget_flag = 0;
	if (settings.run_zone_budget || settings.run_modpath)
		budget_flag = 1;
	else
		for (OC_RECORD *record = settings.output_control.First(); record; record = settings.output_control.Next())
			if (record->save_flow_terms || record->print_flow_terms)
			{
				budget_flag = record->save_flow_terms ? 1 : -1;
				break;
			}
	if (ini)
		ini->Write_Engine_Section("ModFlow");
	if (settings.run_modflow)
	{
		if (ini)
			ini->Add_Engine("ModFlow");
		if (data.domain)
		{
			calc_iunit(settings, data);
			if (!Modflow_Steps(settings, data, status))
				return 0;
		}
	}
	run_queue.clear();
	if (settings.run_modflow && !Create_MODFLOW_In(settings, data, settings.run_modpath))
		return 0;
	if (settings.run_modpath)
	{
		std::string folder = Project_Folder(data.project_path);
		std::remove((folder + "forward.in").c_str());
		std::remove((folder + "backward.in").c_str());
		if (!settings.run_modflow && data.domain && !MODPATH_Packages(settings, data, status))
			return 0;
		MODPATH_RUN run(*this, settings, data, ini);
		if (!run.Create_MODPATH_Run())
			return Fail(run.Error_Text());
		for (const std::string &note : run.Notes())
			if (status)
				status(note.c_str());
	}
	if (settings.run_zone_budget && !Zone_Budget_Step(data, ini, status))
		return 0;
	if (settings.run_mt3d && !MT3D_Steps(settings, data, status))
		return 0;
	if ((settings.run_modflow || settings.run_modpath || settings.run_zone_budget || settings.run_mt3d) &&
	    !Enqueue_Runs(data))
		return 0;
	if (status)
		status("Translation complete");
	Trace("Translate model done");
	return 1;
}
