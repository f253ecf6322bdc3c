#include "runsmith/runini.h"

#include "core/engdat.h"
#include "core/safefile.h"
#include "engines/runbat.h"
#include "engines/runctl.h"
#include "platform/engfind.h"
#include "platform/files.h"
#include "translate/prjini.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const char MODFLOW[] = "ModFlow";

// The engine-run ini as runsmith writes it: the file as it is, its versions kept (runsmith's
// own where it names none).
class RUNSMITH_INI_FILE : public PROJECT_INI_FILE
{
public:
	RUNSMITH_INI_FILE(const std::string &path, const std::string &program_folder)
		: PROJECT_INI_FILE(path, 0, program_folder)
	{
		INI_FILE before(path.c_str());
		const char *version = before.Find_Value("Versions", "GVDr");
		Set_String("Versions", "GVDr", version ? version : "2.50");
	}
};

// The engines listed in a section go, and any key that looks like one: the run lists its own.
void Drop_Engines(INI_FILE &ini, const char *name)
{
	SECTION *section = ini.Find_Section(name);
	if (!section)
		return;
	for (int i = section->Count(); i >= 1; --i)
		if (!std::strncmp(section->Go_To(i)->Key(), "engine", 6))
			section->Remove();
}

// Sets the keys of a solver's section that the settings change: a key whose number is the
// settings' keeps its text.
template <class SETTINGS> void Set_Changed(INI_FILE &ini, const char *name, const SETTINGS &settings)
{
	INI_FILE wanted(static_cast<FILE *>(nullptr));
	settings.Write_Ini(&wanted);
	const SECTION *section = wanted.Find_Section(name);
	if (!section)
		return;
	for (int i = 1; i <= section->Count(); ++i)
	{
		const PAIR *pair = const_cast<SECTION *>(section)->Go_To(i);
		const char *now = ini.Find_Value(name, pair->Key());
		if (now)
		{
			char *end = nullptr;
			double held = std::strtod(now, &end);
			if (end != now && held == std::strtod(pair->Value(), nullptr))
				continue;
		}
		ini.Set_String(name, pair->Key(), pair->Value());
	}
}

// The engines of a section's engine keys, in order, as the controller reads them.
std::vector<std::string> Listed_Engines(INI_FILE &ini, const char *section)
{
	std::vector<std::string> engines;
	if (SECTION *found = ini.Find_Section(section))
		for (PAIR *pair = found->First(); pair; pair = found->Next())
			if (Engine_Key(pair->Key()))
				engines.push_back(pair->Value());
	return engines;
}

} // namespace

int Solver_Id(const std::string &page)
{
	if (page == "PCG")
		return PCG_SOLVER;
	if (page == "SIP")
		return SIP_SOLVER;
	if (page == "SOR")
		return SOR_SOLVER;
	if (page == "KTR")
		return KTR_SOLVER;
	return 0;
}

std::string Engine_Run_Ini_Path(const std::string &data_folder, const std::string &data_name)
{
	size_t dot = data_name.rfind('.');
	return data_folder + (dot == std::string::npos ? data_name : data_name.substr(0, dot)) + ".ini";
}

std::string Write_Engine_Run_Ini(const std::string &ini_path, const std::string &program_folder, const RUN_CHOICES &choices)
{
	int solver = Solver_Id(choices.solver_page);
	if (!solver)
		return "Invalid page selection!";
	RUNSMITH_INI_FILE ini(ini_path, program_folder);
	Drop_Engines(ini, "Run");
	Drop_Engines(ini, MODFLOW);
	ini.Write_Engine_Section(MODFLOW);
	ini.Set_Int(MODFLOW, "Solver", solver);
	switch (solver)
	{
	case PCG_SOLVER:
		Set_Changed(ini, "PCG", choices.solvers.pcg);
		break;
	case SIP_SOLVER:
		Set_Changed(ini, "SIP", choices.solvers.sip);
		break;
	case SOR_SOLVER:
		Set_Changed(ini, "SOR", choices.solvers.sor);
		break;
	default:
		Set_Changed(ini, "KTR PCGS", choices.solvers.ktr);
	}
	if (choices.modflow)
		ini.Add_Engine(MODFLOW);
	if (choices.modpath_forward)
		ini.Add_Child_Engine(MODFLOW, "ModPath(F)");
	if (choices.modpath_backward)
		ini.Add_Child_Engine(MODFLOW, "ModPath(B)");
	if (choices.zone_budget)
		ini.Add_Child_Engine(MODFLOW, "ZoneBudget");
	// The transport engine of the project stays unless the run chooses one.
	if (choices.mt3d && !choices.mt3d_engine.empty())
	{
		ini.Add_Child_Engine(MODFLOW, choices.mt3d_engine.c_str());
		ini.Set_String("Versions", "MT3D", choices.mt3d_engine.c_str());
	}
	else if (!choices.mt3d && !ini.Find_Value("Versions", "MT3D"))
		ini.Set_String("Versions", "MT3D", "MT3D150");
	if (!ini.Find_Value("Versions", MODFLOW))
		ini.Set_String("Versions", MODFLOW, "MODFLOW 96");
	if (!ini.Save())
		return Gv_With_Reason("The engine-run ini " + ini_path + " cannot be written", ini.Save_Refusal());
	return std::string();
}

std::string Missing_Engine(const std::string &program_folder, const std::string &ini_path)
{
	INI_FILE ini(ini_path.c_str());
	std::vector<std::string> engines;
	for (const std::string &engine : Listed_Engines(ini, "Run"))
	{
		engines.push_back(engine);
		for (const std::string &child : Listed_Engines(ini, engine.c_str()))
			engines.push_back(child);
	}
	// The program names to look for, each with the engine it runs.
	std::vector<std::pair<std::string, std::string>> programs;
	std::string batch = Gv_Find_File(Gv_Folder_Of(ini_path), "run.bat");
	if (!batch.empty())
	{
		std::string text;
		std::vector<BATCH_LINE> lines;
		// A batch the controller refuses is for the controller to report.
		if (!Read_Run_Batch_File(batch, text).empty() || !Read_Run_Batch(text, lines).empty())
			return std::string();
		size_t next = 0;
		for (const BATCH_LINE &line : lines)
			if (line.kind == BATCH_LINE::ENGINE)
				programs.push_back({line.name, next < engines.size() ? engines[next++] : line.name});
	}
	else
	{
		std::string list = Gv_Find_File(program_folder, "engine.dat");
		ENGINE_TABLE table;
		std::string bad = list.empty() ? "engine.dat is not in the program folder " + program_folder : table.Read(list);
		if (!bad.empty())
			return "The engines cannot be looked up: " + bad;
		const char *version = ini.Find_Value("Versions", MODFLOW);
		for (const std::string &engine : engines)
		{
			const ENGINE_TABLE::ENTRY *build = table.Build_For(engine, version ? version : "");
			if (!build)
				return "engine.dat names no build for " + engine;
			programs.push_back({ENGINE_TABLE::Program_Name(build->program), engine});
		}
	}
	for (const auto &[program, engine] : programs)
	{
		const ENGINE_FOUND found = Gv_Locate_Engine(program_folder, program);
		if (found.path.empty())
			return Gv_Engine_Missing_For_Run(program, found, engine);
	}
	return std::string();
}
