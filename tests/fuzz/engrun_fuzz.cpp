// Targets of the engine run's outside files: the run batch the controller runs, the whole
// plan it makes of an engine-run ini and a run batch, what the controller reads to judge an
// engine's run (name files, listings, the answers on standard input, the engine's own
// output) and the transport run's settings read back.
#include "fuzz.h"

#include "core/engdat.h"
#include "core/units.h"
#include "engines/engout.h"
#include "engines/runbat.h"
#include "engines/runctl.h"
#include "translate/mt3dset.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

GV_FUZZ_TARGET(run_batch)
{
	std::vector<BATCH_LINE> lines;
	std::string text(reinterpret_cast<const char *>(data), size);
	if (Read_Run_Batch(text, lines).empty())
		for (const BATCH_LINE &line : lines)
		{
			Bad_File_Name(line.name);
			Bad_Engine_Name(line.name);
			Result_File(line.new_name);
		}
	return 0;
}

namespace {

// An environment variable set for a while, as it was again after.
class SET_FOR_A_WHILE
{
public:
	SET_FOR_A_WHILE(const char *name_, const std::string &value) : name(name_)
	{
		const char *now = std::getenv(name);
		had = now != nullptr;
		if (had)
			before = now;
		setenv(name, value.c_str(), 1);
	}
	~SET_FOR_A_WHILE()
	{
		if (had)
			setenv(name, before.c_str(), 1);
		else
			unsetenv(name);
	}
	SET_FOR_A_WHILE(const SET_FOR_A_WHILE &) = delete;
	SET_FOR_A_WHILE &operator=(const SET_FOR_A_WHILE &) = delete;

private:
	const char *name;
	bool had = false;
	std::string before;
};

} // namespace

// The controller's whole plan of an engine-run ini and, after a line "@run.bat", the run
// batch beside it: sections, engine order, versions, notes, inputs and the pairing of the
// batch's engines with the ini's. No folder it searches holds an engine, so the plan ends
// at the first engine and nothing runs.
GV_FUZZ_TARGET(cordo_plan)
{
	const std::string &program = Fuzz_Program_Folder();
	const std::string ini = Fuzz_Ini_And_Batch("plan", data, size);
	SET_FOR_A_WHILE engine_dir("GV_ENGINE_DIR", program + "none");
	SET_FOR_A_WHILE path("PATH", program + "none");
	RUN_CONTROLLER controller(program);
	controller.Run(ini);
	return 0;
}

// The first byte picks the engine and the file the rest of the bytes stand for; the other
// files are those of a whole run.
GV_FUZZ_TARGET(engine_outcome)
{
	if (size == 0)
		return 0;
	enum
	{
		NAME_FILE,
		BATCH_FILE,
		LISTING,
		STANDARD_INPUT,
		OUTPUT,
		ROLES
	};
	static const int KINDS[] = {ENGINE_TABLE::MODFLOW, ENGINE_TABLE::MODPATH, ENGINE_TABLE::ZONE_BUDGET,
		ENGINE_TABLE::TRANSPORT};
	const int kind = KINDS[(data[0] >> 4) % 4];
	const int role = data[0] % ROLES;
	const std::string bytes(reinterpret_cast<const char *>(data + 1), size - 1);
	Fuzz_Write("modflow.bf", role == BATCH_FILE ? bytes : std::string("modflow.in\n"));
	Fuzz_Write("modflow.in", role == NAME_FILE ? bytes : std::string("LIST 6 site.lst\nDATA(BINARY) 50 site.hds\n"));
	Fuzz_Write("answers.in", role == STANDARD_INPUT ? bytes : std::string("site.lst\nsite.bgt\n"));
	Fuzz_Remove("site.lst");
	ENGINE_OUTCOME outcome(Fuzz_Folder(), kind, "modflow.in", "answers.in");
	outcome.Before();
	Fuzz_Write("site.lst", role == LISTING ? bytes
	                                       : std::string("   1 STRESS PERIOD(S) IN SIMULATION\n STRESS PERIOD NO.   1\n"
	                                                     " NUMBER OF TIME STEPS =     1\n HEAD WILL BE SAVED ON UNIT  50\n"
	                                                     " VOLUMETRIC BUDGET FOR ENTIRE MODEL AT END OF TIME STEP  1 IN "
	                                                     "STRESS PERIOD  1\n"));
	for (int exit_zero : {1, 0})
		outcome.After(role == OUTPUT ? bytes : std::string(), exit_zero);
	return 0;
}

GV_FUZZ_TARGET(mt3d_settings)
{
	FUZZ_STREAM in(data, size);
	MT3D_BASIC_SETTINGS basic;
	ADVECTION_SETTINGS advection;
	SOURCE_SINK_SETTINGS sources;
	std::string why;
	basic.Read(in.File(), &why);
	std::rewind(in.File());
	advection.Read(in.File(), &why);
	std::rewind(in.File());
	sources.Read(in.File(), &why);
	MODEL_UNITS units;
	basic.Write(Fuzz_Sink(), units);
	advection.Write(Fuzz_Sink());
	sources.Write(Fuzz_Sink());
	return 0;
}
