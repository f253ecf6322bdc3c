#include "translate/mp_run.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/safefile.h"
#include "core/trace.h"
#include "translate/engine.h"
#include "translate/packages.h"
#include "translate/prjini.h"
#include "translate/runset.h"
#include "translate/tran_drv.h"

#include <cstdio>

namespace {

void Trace(const char *text)
{
	CORE_TRACE(text, "mp_run", 1);
}

const char *const DIRECTION_WORDS[2] = {"forward", "backward"};
const char *const PATHLINE_EXTENSIONS[2] = {".mpf", ".mpb"};
const char *const ENGINES[2] = {"ModPath(F)", "ModPath(B)"};

// A name-file type without its padding blanks.
std::string Trimmed(const char *type)
{
	std::string text = type;
	while (!text.empty() && text.back() == ' ')
		text.pop_back();
	return text;
}

} // namespace

MODPATH_SERVICES &MODPATH_Services()
{
	static MODPATH_SERVICES services;
	return services;
}

int TRANSLATION_DRIVER::MODPATH_Step(RUN_SETTINGS &settings, RUN_DATA &data, PROJECT_INI_FILE *ini,
	STATUS_LINES &status)
{
	MODPATH_RUN run(*this, settings, data, ini);
	if (!run.Create_MODPATH_Run())
		return Fail(run.Error_Text());
	for (const std::string &note : run.Notes())
		if (status)
			status(note.c_str());
	notes.insert(notes.end(), run.Left_Out().begin(), run.Left_Out().end());
	return 1;
}

MODPATH_RUN::MODPATH_RUN(TRANSLATION_DRIVER &driver_, RUN_SETTINGS &settings_, RUN_DATA &data_,
                         PROJECT_INI_FILE *ini_)
	: driver(driver_), settings(settings_), data(data_), ini(ini_)
{
	folder = TRANSLATION_DRIVER::Project_Folder(data.project_path);
	base = Replace_Extension(data.project_path, "");
	name = TRANSLATION_DRIVER::Project_File_Name(data.project_path, "");
}

int MODPATH_RUN::Write(const std::string &path, const std::string &text)
{
	SAFE_FILE file(path);
	if (!file.File())
	{
		error_text = Gv_With_Reason(Gv_Format("File %s cannot be created, translation aborted", path.c_str()), file.Refusal());
		return 0;
	}
	std::fputs(text.c_str(), file.File());
	if (!file.Commit())
	{
		error_text = Gv_With_Reason(Gv_Format("File %s cannot be written, translation aborted", path.c_str()), file.Refusal());
		return 0;
	}
	return 1;
}

int MODPATH_RUN::Create_MODPATH_Run()
{
	Trace("Create_MODPATH_Run");
	if (!Create_MODPATH_In())
		return 0;
	int objects[2] = {0, 0}; // backward, forward
	PARTICLE_STARTS *particles = data.particles;
	if (particles)
		for (int i = 0; i < particles->Objects(); ++i)
			++objects[particles->Direction(i) == 1 ? 1 : 0];
	if (!objects[0] && !objects[1])
	{
		notes.push_back("No particle is set: MODPATH does not run");
		left_out.push_back(notes.back());
	}
	for (int direction = 0; direction < 2; ++direction)
	{
		if (!objects[direction == 0 ? 1 : 0])
			continue;
		int written = Create_MODPATH_Track_File(folder + DIRECTION_WORDS[direction] + ".in", direction);
		if (written < 0)
			return 0;
		if (!written)
		{
			// MODPATH would fail on a missing starting-locations file and end the engine run
			// there, before Zone Budget and MT3D.
			notes.push_back(Gv_Format("No %s particle lies inside the grid: MODPATH does not run %s",
			                          DIRECTION_WORDS[direction], DIRECTION_WORDS[direction]));
			left_out.push_back(notes.back());
			continue;
		}
		if (ini)
			ini->Add_Child_Engine("ModFlow", ENGINES[direction]);
	}
	if (!Create_MODPATH_Path_File(folder + "forward.pth", "forward.in", 1) ||
	    !Create_MODPATH_Path_File(folder + "backward.pth", "backward.in", 2))
		return 0;
	static const MODPATH_RUN_SETTINGS defaults;
	if (objects[0] && settings.run_type != STEADY_STATE_RUN && Backward_From_End(data.modpath ? *data.modpath : defaults))
		notes.push_back(Gv_Format("Backward particles are tracked from the end of the simulation, t = %g; "
		                          "Pathlines > Reference time sets another time",
			Simulation_End()));
	// The pathlines of an earlier run go, under the names this batch writes and under the capitals a
	// data set from elsewhere may hold, so that a direction no longer tracked shows none.
	for (const std::string &old : {base + PATHLINE_EXTENSIONS[0], base + PATHLINE_EXTENSIONS[1], base + ".MPF",
	                               base + ".MPB", folder + "pathline", folder + "endpoint", folder + "summary.pth"})
		std::remove(old.c_str());
	Trace("Create_MODPATH_Run complete");
	return 1;
}

int MODPATH_RUN::Create_MODPATH_In()
{
	Trace("Create_MODPATH_In");
	const int *iunit = driver.Unit_Table();
	// The main data file, the packages MODPATH reads in slot order, then MODFLOW's budget and
	// heads.
	struct LINE
	{
		const char *type; // null: the unit alone
		int unit;
		const char *extension;
	};
	std::vector<LINE> lines;
	const PACKAGE_ROW *main = Package_Row(PACKAGE_FOR_MODPATH, ".MPT");
	lines.push_back({main->type, main->unit, main->extension});
	for (int slot = 0; slot < PACKAGE_SLOTS; ++slot)
		if (const PACKAGE_ROW *row = iunit[slot] ? Slot_Row(slot) : nullptr)
			if (row->modpath != MODPATH_NOT_READ)
				lines.push_back({row->modpath == MODPATH_READS ? row->type : nullptr, row->unit, row->extension});
	lines.push_back({"BUDGET", -50, ".BGT"});
	lines.push_back({"HEAD(BINARY)", -52, ".HDS"});
	// MODPATH runs in the project folder and reads a name as a word of at most 80 characters
	// a line: the names alone find the files, whatever the folder is called (the translation
	// refused a file name MODPATH cannot read before it began).
	std::string text;
	for (const LINE &line : lines)
	{
		std::string file = name + line.extension;
		text += line.type ? Gv_Format("%-13s%4i %s\n", Trimmed(line.type).c_str(), line.unit, file.c_str())
		                  : Gv_Format("%4i %s\n", line.unit, file.c_str());
	}
	if (!Write(folder + "modpath.in", text))
		return 0;
	Trace("Create_MODPATH_In complete");
	return 1;
}

int MODPATH_RUN::Create_MODPATH_Track_File(const std::string &path, int direction)
{
	Trace("Create_MODPATH_Track_File");
	PARTICLE_STARTS *particles = data.particles;
	MODEL_DOMAIN *model = data.domain;
	int wanted = direction == 0 ? 1 : 0;
	std::string text;
	int written = 0;
	if (particles && model)
		for (int object = 0; object < particles->Objects(); ++object)
		{
			if (particles->Direction(object) != wanted)
				continue;
			for (int i = 1; i <= particles->Count(object); ++i)
			{
				double x = 0.0, y = 0.0, z = 0.0;
				particles->Position(object, i, x, y, z);
				CELL *cell = model->Find_Cell(x, y, z);
				if (!cell)
					continue;
				CELL_BOX box = model->Cell_Box(cell);
				text += Gv_Format("%10i %10i %10i", cell->Column() + 1, model->Rows() - cell->Row(),
				                  model->Layers() - cell->Layer());
				text += Gv_Format("%10.3f %10.3f %10.3f %10i %10i %10i %10.3f\n", (x - box.x) / box.dx,
				                  (y - box.y) / box.dy, (z - box.z) / box.dz, 0, 0, 0,
				                  particles->Release_Time(object, i));
				++written;
			}
		}
	if (!written)
		return 0;
	if (!Write(path, text))
		return -1;
	const char *word = DIRECTION_WORDS[direction];
	std::string results = Batch_Name(name + PATHLINE_EXTENSIONS[direction]);
	driver.Queue(std::string(":") + word);
	driver.Queue("if exist mpath.rsp del mpath.rsp");
	driver.Queue(std::string("ren ") + word + ".pth mpath.rsp");
	driver.Queue(driver.Program_Line(ENGINE_MODPATH, data));
	driver.Queue("if exist " + results + " del " + results);
	driver.Queue("if exist pathline ren pathline " + results);
	Trace("Create_MODPATH_Track_File complete");
	return written;
}

int MODPATH_RUN::Backward_From_End(const MODPATH_RUN_SETTINGS &mp)
{
	// Tracked backward from the start of the simulation a particle has nowhere to go: without
	// a reference time of the user's the backward particles start at the end.
	return mp.time == 0.0 && settings.stress_periods.Go_To(settings.stress_periods.Count()) != nullptr;
}

double MODPATH_RUN::Simulation_End()
{
	const STRESS_PERIOD *last = settings.stress_periods.Go_To(settings.stress_periods.Count());
	return last ? last->Stop() : 0.0;
}

int MODPATH_RUN::Create_MODPATH_Path_File(const std::string &path, const char *locations, int direction)
{
	Trace("Create_MODPATH_Path_File");
	static const MODPATH_RUN_SETTINGS defaults;
	const MODPATH_RUN_SETTINGS &mp = data.modpath ? *data.modpath : defaults;
	int transient = settings.run_type != STEADY_STATE_RUN;
	std::string text = "@[MODPATH Version 3.00 (V3, Release 1, 9-94)] BATCH SILENT\n";
	auto answer = [&](const std::string &line) { text += "@RESPONSE:\n" + line + "\n"; };
	answer("modpath.in");
	if (transient && direction == 2 && Backward_From_End(mp))
	{
		// The end of the simulation as MODPATH counts it: the end of the last time step of
		// the last stress period (exact, where a time written in digits may lie past it).
		int periods = settings.stress_periods.Count();
		const STRESS_PERIOD *last = settings.stress_periods.Go_To(periods);
		answer("1");
		answer(Gv_Format("%i %i", periods, last->Time_Steps()));
		answer("1");
	}
	else if (transient)
	{
		answer("2");
		answer(Gv_Exact_Words({mp.time, mp.tc_factor}));
	}
	answer("n");
	if (transient)
	{
		answer("1");
		answer(mp.budget_file);
	}
	answer(Gv_Format("%12i", mp.output_mode));
	answer("n");
	answer(Gv_Format("%12i", direction == 1 ? mp.forward_from : mp.backward_from));
	answer(locations);
	answer(Gv_Format("%12i", direction));
	if (mp.weak_sink_option == 1 || mp.weak_sink_option == 2)
		answer(Gv_Format("%12i", mp.weak_sink_option));
	else if (mp.weak_sink_option == 3)
	{
		answer(Gv_Format("%12i", 3));
		answer(Gv_Format("%16.7f", static_cast<double>(mp.discharge_fraction)));
	}
	for (int i = 0; i < 4; ++i)
		answer("n");
	if (!Write(path, text))
		return 0;
	Trace("Create_MODPATH_Path_File complete");
	return 1;
}
