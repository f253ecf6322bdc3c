/*
 * Turns a project's settings and model into input files for MODFLOW, MODPATH, Zone Budget and
 * MT3D, and into run.bat, which holds the commands that run them. Translate_Model guards
 * Translate_Steps, which first refuses settings no engine could use, then has package files
 * written through Step and the engines' name and answer files through Write_File. calc_iunit fills
 * the iunit table and must run before Modflow_Steps, which picks its packages from it. The steps
 * share error_text for the reason of a failure, notes for remarks to the user, and run_queue for
 * the command lines. A step answers 0 on failure, which ends the translation.
 */
#include "translate/tran_drv.h"

#include "boundaries/well_ovr.h"
#include "core/cell.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/ordered.h"
#include "core/safefile.h"
#include "core/trace.h"
#include "platform/engfind.h"
#include "platform/files.h"
#include "translate/pkgsteps.h"
#include "translate/prjini.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

// Indexed by engine kind, in the same order as the flags array of Check_Engines.
const char *const KIND_NAMES[4] = {"MODFLOW", "MODPATH", "Zone Budget", "transport"};

void Trace(const std::string &text)
{
	CORE_TRACE(text.c_str(), "tran_drv", 1);
}

std::string Upper(std::string text)
{
	// toupper is undefined for negative values other than EOF, so a char above 127 must pass
	// through unsigned char first.
	for (char &c : text)
		c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
	return text;
}

} // namespace

// Quotes a name for a batch line when it is empty or holds a character the command shell would
// take as its own. An inner quote is doubled: a name a"b becomes "a""b", while site.ucn stays as
// it is.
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

// The folder keeps its closing slash, so a file name can be appended directly: "work/site.GVR"
// gives "work/". A path without a slash gives an empty string, which leaves names relative to the
// current folder.
std::string TRANSLATION_DRIVER::Project_Folder(const std::string &project_path)
{
	size_t slash = project_path.rfind('/');
	return slash == std::string::npos ? std::string() : project_path.substr(0, slash + 1);
}

// The file name without its folder, under another extension: "work/site.GVR" with ".BAS" gives
// "site.BAS", and with "" gives "site". The name files carry this form because the engines run in
// the project's folder.
std::string TRANSLATION_DRIVER::Project_File_Name(const std::string &project_path, const char *extension)
{
	std::string name = project_path.substr(Project_Folder(project_path).size());
	return Replace_Extension(name, extension);
}

// Unlike Project_File_Name this keeps the folder, so Base plus an extension is a path the
// translator itself can open.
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

// An empty answer stands for no engine list, no choices or a kind outside 0 to 3; Check_Engines
// turns it into a message for the engines that are to run.
std::string TRANSLATION_DRIVER::Program(int kind, int *choice)
{
	if (!engines_read || !choice || kind < 0 || kind > 3)
		return std::string();
	return engines->Program(kind, choice[kind]);
}

// A program that is not found is queued by its bare name, which leaves it to the command shell to
// look for it when run.bat runs.
std::string TRANSLATION_DRIVER::Program_Line(int kind, const RUN_DATA &data)
{
	std::string name = ENGINE_TABLE::Program_Name(Program(kind, data.engine_choice));
	std::string found = Gv_Find_Engine(data.program_folder, name);
	return Batch_Name(found.empty() ? name : found);
}

// Answers an empty string when every engine asked for can be used, else the text for the user. It
// also sets modflow_version, which the name file and the package writers depend on.
std::string TRANSLATION_DRIVER::Check_Engines(const RUN_SETTINGS &settings, int *choice)
{
	if (!engines_read)
		return "File \"engine.dat\" not found!";
	if (!engines->Damage().empty())
		return engines->Damage();
	// A MODPATH run needs the version as well: without MODFLOW, Modflow_Steps still writes the
	// MODFLOW packages that MODPATH reads.
	if (settings.run_modflow || settings.run_modpath)
	{
		modflow_version = engines->MODFLOW_Version(choice);
		if (modflow_version < 0)
		{
			// Asked first because an empty list has no entry whose name the second message could
			// give.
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
	// Engines that are not to run may lack a program; the flag is tested first so that they do not
	// stop the translation.
	for (int kind = 0; kind < 4; ++kind)
		if (flags[kind] && Program(kind, choice).empty())
			return Gv_Format("engine.dat names no program for the %s engine chosen", KIND_NAMES[kind]);
	return std::string();
}

// ---------------------------------------------------------------- the unit table

RUN_CONTEXT TRANSLATION_DRIVER::Context(RUN_SETTINGS &settings, RUN_DATA &data, STATUS_LINES status) const
{
	// The context mostly holds pointers into settings, data and this driver, so it must not
	// outlive them. budget_flag and modflow_version are copied as they stand now, and so have to
	// be settled before this call.
	RUN_CONTEXT context(settings, data);
	context.model = data.domain;
	context.units = data.units;
	context.base = Base(data);
	context.run_type = settings.run_type;
	context.periods = &settings.stress_periods;
	context.modpath = settings.run_modpath;
	context.budget = budget_flag;
	// An empty list is passed on as null, so a writer can tell that there are no values by testing
	// the pointer.
	context.trpy = settings.trpy.empty() ? nullptr : settings.trpy.data();
	context.well_trpy = settings.rewetting.anisotropy_mode == 0 ? context.trpy : nullptr;
	context.iunit = iunit;
	context.modflow_version = modflow_version;
	// Without an engine list or the user's choices the version is -1, which matches neither of the
	// versions compared below.
	context.mt3d_version = engines_read && data.engine_choice ? engines->MT3D_Version(data.engine_choice) : -1;
	context.status = status;
	int version = context.mt3d_version;
	// Transport gets periods of its own only in a steady flow run, with version 3 or 4, and when
	// the project has such periods; in every other case it follows the flow model's stress
	// periods.
	context.transport_periods = settings.run_type == STEADY_STATE_RUN && (version == 3 || version == 4) &&
	                                    data.transport_periods
	                                ? data.transport_periods
	                                : &settings.stress_periods;
	// This method is const, yet the writers have to add their remarks to the driver's notes, hence
	// the cast.
	context.notes = const_cast<std::vector<std::string> *>(&notes);
	return context;
}

// Decides which MODFLOW packages the run needs. It surveys wells and cells once, then asks each
// row's needed function with that survey at hand; a slot left at 0 means the package is neither
// written nor listed in the name file.
void TRANSLATION_DRIVER::calc_iunit(RUN_SETTINGS &settings, RUN_DATA &data)
{
	Trace("calc_iunit()");
	for (int &unit : iunit)
		unit = 0;
	MODEL_SURVEY survey;
	// A well's cells are found in the overlay's grid; one that has none yet takes the model's.
	if (data.wells && !data.wells->Domain())
		data.wells->Set_Domain(data.domain);
	// One active well with at least one cell settles the question, so the search ends there. The
	// list of cells belongs to the caller and is deleted on each turn.
	if (data.wells)
		for (WELL *well = data.wells->First_Well(); well && !survey.well_cells; well = data.wells->Next_Well())
		{
			if (!well->Active())
				continue;
			DLLIST<CELL> *cells = data.wells->Get_Well_Cells(well, nullptr);
			survey.well_cells = cells && cells->Count();
			delete cells;
		}
	if (MODEL_DOMAIN *model = data.domain)
	{
		// The layers are looked at on several threads, each noting what it finds apart.
		std::vector<MODEL_SURVEY> found(static_cast<size_t>(std::max(model->Layers(), 0)));
		// Each layer writes to its own element of found, so the threads need no lock; the results
		// are joined after all pieces are done.
		For_Each_Piece(model->Layers(), Text_Threads(), [&](int k) {
			MODEL_SURVEY &layer = found[static_cast<size_t>(k)];
			for (int c = 0; c < model->Columns(); ++c)
				for (int r = 0; r < model->Rows(); ++r)
				{
					CELL *cell = model->Cell(k, c, r);
					if (!cell || !cell->Active())
						continue;
					if (cell->bc.Wall())
						layer.wall = 1;
					// The test also keeps the index inside condition, whose entries are read up to
					// BC_DRAIN; cells of higher types are not recorded here.
					if (cell->bc.type <= BC_DRAIN)
						layer.condition[cell->bc.type] = 1;
				}
		});
		for (const MODEL_SURVEY &layer : found)
		{
			survey.wall |= layer.wall;
			for (int type = 0; type <= BC_DRAIN; ++type)
				survey.condition[type] |= layer.condition[type];
		}
	}
	RUN_CONTEXT context = Context(settings, data, STATUS_LINES());
	// The context points at a local survey, so it is good only until this function returns.
	context.survey = &survey;
	int count = 0;
	const PACKAGE_ROW *rows = Package_Rows(count);
	for (int i = 0; i < count; ++i)
	{
		const PACKAGE_ROW &row = rows[i];
		// Rows with a negative slot have no place in the table and must not index it. The MT3D
		// link slot takes the unit of the flow link file instead of the row's own.
		if (row.engine == PACKAGE_FOR_MODFLOW && row.slot >= 0 && row.needed && row.needed(context))
			iunit[row.slot] = row.slot == IUNIT_MT3 ? LINK_FILE_UNIT : row.unit;
	}
	Trace("calc_iunit() complete");
}

// ---------------------------------------------------------------- files

int TRANSLATION_DRIVER::Write_File(const std::string &path, const std::string &text)
{
	SAFE_FILE file(path);
	if (!file.File())
		return Fail(Gv_With_Reason(Gv_Format("File %s cannot be created, translation aborted", path.c_str()), file.Refusal()));
	std::fputs(text.c_str(), file.File());
	// The text counts as written only once Commit succeeds; a failed fputs is not looked at here.
	if (!file.Commit())
		return Fail(Gv_With_Reason(Gv_Format("File %s cannot be written, translation aborted", path.c_str()), file.Refusal()));
	return 1;
}

// Writes modflow.in, the list of units and files MODFLOW opens, and queues the program. Version 1
// gets lines led by a type word, the other version lines of unit and name alone. The listing and
// the basic package come first, then the packages switched on in iunit, then the binary results.
int TRANSLATION_DRIVER::Create_MODFLOW_In(RUN_SETTINGS &settings, const RUN_DATA &data, int modpath)
{
	Trace("Create_MODFLOW_In");
	std::string folder = Project_Folder(data.project_path);
	int version = modflow_version;
	// For version 1 a further file, modflow.bf, holds the name of the name file.
	if (version == 1 && !Write_File(folder + "modflow.bf", "modflow.in"))
		return 0;
	std::string text;
	auto name = [&](const char *extension) { return Project_File_Name(data.project_path, extension); };
	// Without a type word, a negative unit marks a file as binary. For unit 50 and a project named
	// site, version 1 gets "DATA(BINARY)  50 site.HDS" and the other version " -50 site.HDS".
	auto binary = [&](int unit, const char *extension) {
		text += version == 1 ? Gv_Format("DATA(BINARY)%4i %s\n", unit, name(extension).c_str())
		                     : Gv_Format("%4i %s\n", -unit, name(extension).c_str());
	};
	text += version == 1 ? Gv_Format("LIST %4i %s\n", 6, name(".LST").c_str())
	                     : Gv_Format("%4i %s\n", 6, name(".LST").c_str());
	text += version == 1 ? Gv_Format("BAS%4i %s\n", 1, name(".BAS").c_str())
	                     : Gv_Format("%4i %s\n", 1, name(".BAS").c_str());
	for (int slot = 0; slot < PACKAGE_SLOTS; ++slot)
	{
		const PACKAGE_ROW *entry = iunit[slot] ? Slot_Row(slot) : nullptr;
		if (!entry)
			continue;
		if (version == 1)
			text += Gv_Format("%s%4i %s\n", entry->type, entry->unit, name(entry->extension).c_str());
		else
			text += Gv_Format("%4i %s\n", entry->unit, name(entry->extension).c_str());
		// The link package needs two entries: its own input file, and the binary .FLO file that
		// Create_MT3D_In also names for MT3D.
		if (slot == IUNIT_MT3)
			text += version == 1 ? Gv_Format("DATA(BINARY)%4i %s\n", LINK_FILE_UNIT, name(".FLO").c_str())
			                     : Gv_Format("%4i %s\n", -LINK_FILE_UNIT, name(".FLO").c_str());
	}
	binary(50, ".HDS");
	binary(51, ".DDN");
	// budget_flag is -1 when flow terms are printed without being saved, and that lists the file
	// too.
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

// Writes the queued lines to run.bat in the order they were queued, so it must come after every
// step that queues a program.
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

std::string TRANSLATION_DRIVER::Unreadable_Names(const RUN_SETTINGS &settings, const std::string &project_path)
{
	// The engines run in the project's folder and find every file by the project's file name
	// alone, so the folder's own name never reaches them; the file name must suit the lines
	// that carry it. Each engine's longest line: its entry's head (type and unit) before the
	// name, and the longest extension after it.
	struct READER
	{
		int wanted;
		const char *engine;
		const char *file;
		size_t head;
		int words; // reads the name as a word, up to a blank
	} readers[] = {
		{settings.run_modflow, "MODFLOW", "modflow.in", std::strlen("DATA(BINARY) -50 "), 1},
		{settings.run_modpath, "MODPATH", "modpath.in", std::strlen("HEAD(BINARY)  -52 "), 1},
		{settings.run_zone_budget, "Zone Budget", "zonebud.in", 0, 0},
		{settings.run_mt3d, "MT3D", "mt3d.in", 0, 0},
	};
	const std::string name = Project_File_Name(project_path, "");
	// The extensions used are a dot and three letters at most, so ".LST" stands for the longest.
	// For a project named site this is 8, and with the 17 characters of MODFLOW's head the line is
	// 25 long.
	const size_t longest = name.size() + std::strlen(".LST");
	for (const READER &reader : readers)
	{
		if (!reader.wanted)
			continue;
		if (reader.words && name.find_first_of(" \t") != std::string::npos)
			return Gv_Format("the project's file name \"%s\" holds a blank, and %s reads the names of %s up to "
			                 "the first blank. Save the project under a name without blanks (File > Save As); "
			                 "its folder may keep them.",
			                 name.c_str(), reader.engine, reader.file);
		// The room left for the name is the limit less the head and the 4 characters of the
		// extension.
		if (reader.head + longest > ENGINE_LINE_LENGTH)
			return Gv_Format("the project's file name \"%s\" is %d characters long, and %s reads at most %d "
			                 "characters of a line of %s: the name may have %d. Save the project under a shorter "
			                 "name (File > Save As).",
			                 name.c_str(), static_cast<int>(name.size()), reader.engine,
			                 static_cast<int>(ENGINE_LINE_LENGTH), reader.file,
			                 static_cast<int>(ENGINE_LINE_LENGTH - reader.head - (longest - name.size())));
	}
	return std::string();
}

// Answers why the stress periods or output control cannot serve the run, or an empty string. The
// period check holds for any engine, the output-control check for MODFLOW alone.
std::string TRANSLATION_DRIVER::Untimed(RUN_SETTINGS &settings, const std::string &run_type_road)
{
	if (!settings.run_modflow && !settings.run_modpath && !settings.run_zone_budget && !settings.run_mt3d)
		return std::string();
	if (!settings.stress_periods.Count())
		return "the run has no stress period. A transient run takes its periods from the time schedules of the "
		       "model: give a boundary or a property a time schedule, or choose Steady State under " +
		       run_type_road + ".";
	if (!settings.run_modflow)
		return std::string();
	// MODFLOW reads an output-control record for every time step (a steady run's first only)
	// and stops at the end of a file that has fewer.
	long long steps = 0;
	// Periods of 10 and 5 steps need 15 output-control records in a transient run; a steady run
	// needs 1, whatever the sum.
	for (STRESS_PERIOD *period = settings.stress_periods.First(); period; period = settings.stress_periods.Next())
		steps += period->Time_Steps();
	if (settings.run_type == STEADY_STATE_RUN)
		steps = 1;
	if (settings.output_control.Count() >= steps)
		return std::string();
	return Gv_Format("the output control holds %d records for the %lld time steps of the stress periods. Open Time "
	                 "under Basic and press OK: each step gets its record.",
	                 settings.output_control.Count(), steps);
}

// Writes one package: its maker builds a writer from the context, and steps runs it. Answers 1
// also when there was nothing to write, and 0 with the reason copied from steps to error_text.
int TRANSLATION_DRIVER::Step(const PACKAGE_ROW &row, RUN_CONTEXT &context, PACKAGE_STEPS &steps)
{
	// A row without a maker stops the translation with its own explanation; Modflow_Steps skips
	// rows that have neither maker nor explanation before they get here.
	if (!row.maker)
	{
		steps.Stop(row.unavailable, "ABORT_TRANSLATION");
		return Fail(steps.Error_Text());
	}
	// Some rows ask for the earlier work to be settled before their writer is made, and a failure
	// there ends this step as well.
	if (row.settled && !steps.Settle())
		return Fail(steps.Error_Text());
	// The maker reads the path from the context, so it must be set before the call.
	context.file = context.base + row.extension;
	// A package the model gives nothing to is not written.
	std::unique_ptr<PACKAGE_TRANSLATOR> writer(row.maker(context));
	if (!writer)
		return 1;
	// The row goes along as the tag of this run, which lets MT3D_Steps find out which package
	// failed.
	if (!steps.Run(*writer, row.label, row.done, &row))
		return Fail(steps.Error_Text());
	return 1;
}

int TRANSLATION_DRIVER::Zone_Budget_Step(RUN_SETTINGS &settings, RUN_DATA &data, PROJECT_INI_FILE *ini,
                                         STATUS_LINES &status)
{
	if (!data.domain)
		return Fail("Zone Budget cannot be translated without a model grid");
	if (ini)
		ini->Add_Child_Engine("ModFlow", "ZoneBudget");
	PACKAGE_STEPS steps(status);
	RUN_CONTEXT context = Context(settings, data, steps.Status());
	if (!Step(*Package_Row(PACKAGE_FOR_ZONE_BUDGET, ".ZBI"), context, steps))
		return 0;
	// Finish comes before zonebud.in is written and the program queued, so that neither happens
	// for a package file that failed.
	if (!steps.Finish())
		return Fail(steps.Error_Text());
	// The engine's answers: its listing, MODFLOW's cell-by-cell budget, the title, the zone
	// file, all times.
	auto name = [&](const char *extension) { return Project_File_Name(data.project_path, extension); };
	if (!Write_File(Project_Folder(data.project_path) + "zonebud.in",
	                name(".ZOT") + "\n" + name(".BGT") + "\nZone Budget - BATCH\n" + name(".ZBI") + "\nA\n"))
		return 0;
	Queue(Program_Line(ENGINE_ZONE_BUDGET, data));
	return 1;
}

// Writes the transport packages, passes the remarks made on the way to the project's ini file, and
// queues MT3D with the commands that rename its results.
int TRANSLATION_DRIVER::MT3D_Steps(RUN_SETTINGS &settings, RUN_DATA &data, PROJECT_INI_FILE *ini,
                                   STATUS_LINES &status)
{
	if (!data.domain)
		return Fail("MT3D cannot be translated without a model grid");
	PACKAGE_STEPS steps(status);
	RUN_CONTEXT context = Context(settings, data, steps.Status());
	context.ini = ini;
	const char *section = MT3D_Section(context.mt3d_version);
	if (ini && section)
		ini->Add_Child_Engine("ModFlow", section);
	const int *trnop = settings.mt3d_basic._trnop;
	Trace(Gv_Format("trnop: %i %i %i %i %i %i %i %i %i %i", trnop[0], trnop[1], trnop[2], trnop[3], trnop[4], trnop[5],
	                trnop[6], trnop[7], trnop[8], trnop[9]));
	// Marks where this step's remarks begin, as notes may already hold those of the flow model.
	size_t notes_before = notes.size();
	int count = 0;
	const PACKAGE_ROW *rows = Package_Rows(count);
	auto basic_failed = [&]() {
		// The tag is the row that Step handed over. A negative slot marks a package that has no
		// on/off switch in _trnop, and the trace line is meant for that one.
		const PACKAGE_ROW *failed = static_cast<const PACKAGE_ROW *>(steps.Failed_Tag());
		if (failed && failed->slot < 0)
			Trace("MT3D Basic Transport translation aborted");
		return 0;
	};
	for (int i = 0; i < count; ++i)
		if (rows[i].engine == PACKAGE_FOR_MT3D && !Step(rows[i], context, steps))
			return basic_failed();
	// Finish can still report a failure after every Step has answered 1, so it takes the same way
	// out.
	if (!steps.Finish())
	{
		Fail(steps.Error_Text());
		return basic_failed();
	}
	// What the writers left out is said again when the engine has run (engines/runctl.h).
	if (ini && section)
		for (size_t i = notes_before; i < notes.size(); ++i)
			ini->Set_String(section, Gv_Format("note%d", static_cast<int>(i - notes_before + 1)).c_str(),
			                notes[i].c_str());
	Queue(Program_Line(ENGINE_TRANSPORT, data));
	// The engine's results take the project's name. MT3D96 names them mt3d.*; MT3D-USGS
	// numbers the species' files (MT3D001.UCN, MT3D001.MAS, MT3D001.OBS).
	std::string name = Project_File_Name(data.project_path, "");
	// For a project named site, the first turn queues the deletion of an old site.ucn, then the
	// renaming of mt3d.ucn to site.ucn. The deletion must come first because ren refuses a name
	// that already exists.
	for (const char *extension : {"ucn", "mas", "obs", "cnf", "cbm"})
	{
		std::string result = Batch_Name(name + "." + extension);
		Queue("if exist " + result + " del " + result);
		Queue(Gv_Format("if exist mt3d.%s ren mt3d.%s ", extension, extension) + result);
		// The test looks for the extension inside the list of those that have numbered files, so
		// cnf and cbm get no third line.
		if (std::string("ucn mas obs").find(extension) != std::string::npos)
		{
			std::string species = "MT3D001." + Upper(extension);
			Queue("if exist " + species + " ren " + species + " " + result);
		}
	}
	return 1;
}

// Writes mt3d.in, the file names MT3D asks for, one to a line: the listing, the packages in table
// order, the flow link file and a closing answer. It also writes the .MT3 file.
int TRANSLATION_DRIVER::Create_MT3D_In(RUN_SETTINGS &settings, const RUN_DATA &data)
{
	Trace("Create_MT3D_In");
	auto name = [&](const char *extension) { return Project_File_Name(data.project_path, extension); };
	std::string text = name(".ot") + "\n";
	int count = 0;
	const PACKAGE_ROW *rows = Package_Rows(count);
	for (int i = 0; i < count; ++i)
	{
		const PACKAGE_ROW &row = rows[i];
		// A package without a slot is always named; the others follow the user's _trnop switches.
		if (row.engine == PACKAGE_FOR_MT3D && (row.slot < 0 || settings.mt3d_basic._trnop[row.slot]))
			text += name(row.extension) + "\n";
	}
	text += name(".FLO") + "\nN\n";
	if (!Write_File(Project_Folder(data.project_path) + "mt3d.in", text))
		return 0;
	if (!Write_File(Base(data) + ".MT3", Gv_Format("%10i  .FLO file unit\n%10i  .STR file unit\n", LINK_FILE_UNIT, 17)))
		return 0;
	Trace("Create_MT3D_In complete");
	return 1;
}

// Writes the packages switched on in iunit, and the MODPATH file when MODPATH runs. With
// modpath_alone set, packages in a slot are kept only if MODPATH reads them, since MODFLOW itself
// is not run.
int TRANSLATION_DRIVER::Modflow_Steps(RUN_SETTINGS &settings, RUN_DATA &data, STATUS_LINES &status, int modpath_alone)
{
	PACKAGE_STEPS steps(status);
	RUN_CONTEXT context = Context(settings, data, steps.Status());
	int count = 0;
	const PACKAGE_ROW *rows = Package_Rows(count);
	for (int i = 0; i < count; ++i)
	{
		const PACKAGE_ROW &row = rows[i];
		if (row.engine != PACKAGE_FOR_MODFLOW)
			continue;
		// The basic package has no slot: it is always written.
		if (row.slot >= 0 && (!iunit[row.slot] || (modpath_alone && row.modpath != MODPATH_READS)))
			continue;
		// A listed package with nothing to make is written with the name files.
		if (!row.maker && !row.unavailable)
			continue;
		if (!Step(row, context, steps))
			return 0;
	}
	if (settings.run_modpath && !Step(*Package_Row(PACKAGE_FOR_MODPATH, ".MPT"), context, steps))
		return 0;
	if (!steps.Finish())
		return Fail(steps.Error_Text());
	return 1;
}

// Turns any exception into an answer of 0 with its words in error_text, so callers have one kind
// of failure to handle.
int TRANSLATION_DRIVER::Translate_Model(RUN_SETTINGS &settings, RUN_DATA &data, PROJECT_INI_FILE *ini,
                                        STATUS_LINES status)
{
	// The words of a failure have their room (kept since the driver was made): saying that
	// memory ran out must not need more of it.
	try
	{
		GV_MEMORY_JOB job;
		return Translate_Steps(settings, data, ini, std::move(status));
	}
	catch (...)
	{
		Gv_Say_Failure(error_text, "Translation aborted: ", std::current_exception());
		Trace(error_text);
		return 0;
	}
}

// Adds a remark when a MODPATH run needs more saved than the output control asks for, and another
// when a later run without MODPATH goes back to the user's choice.
void TRANSLATION_DRIVER::Say_Every_Step_Saving(RUN_SETTINGS &settings)
{
	// The records themselves are never changed: they stay the user's choice.
	int asked = 1;
	for (OC_RECORD *record = settings.output_control.First(); record && asked; record = settings.output_control.Next())
	{
		// The loop ends at the first record that lacks heads or flow terms. A steady run is judged
		// by its first record alone, and an empty list counts as asking for everything.
		asked = record->save_heads && (record->save_flow_terms || record->print_flow_terms);
		if (settings.run_type == STEADY_STATE_RUN)
			break;
	}
	int forced = settings.run_modpath && !asked;
	if (forced)
		notes.push_back(MODPATH_EVERY_STEP_NOTE);
	else if (every_step_for_modpath && !settings.run_modpath)
		notes.push_back(OUTPUT_CONTROL_AGAIN_NOTE);
	// Kept for the next translation, and set last because the test above still needs the value of
	// the one before.
	every_step_for_modpath = forced;
}

// Works as Say_Every_Step_Saving does, for the flow link file that MT3D needs. The second remark
// is left out when the user has since asked for the file, as nothing changes back then.
void TRANSLATION_DRIVER::Say_Flow_Link(const RUN_SETTINGS &settings)
{
	// Save .FLO file itself is never changed: it stays the user's choice.
	int forced = settings.run_mt3d && !settings.flow_link;
	if (forced)
		notes.push_back(MT3D_FLOW_LINK_NOTE);
	else if (flow_link_for_mt3d && !settings.run_mt3d && !settings.flow_link)
		notes.push_back(FLOW_LINK_AGAIN_NOTE);
	flow_link_for_mt3d = forced;
}

// The order matters: settings are checked before any file is touched, the flow model is written
// before the engines that use its results, and run.bat comes last.
int TRANSLATION_DRIVER::Translate_Steps(RUN_SETTINGS &settings, RUN_DATA &data, PROJECT_INI_FILE *ini,
                                        STATUS_LINES status)
{
	Trace("Translate_Model");
	error_text.clear();
	notes.clear();
	// Settings read in part would make engine files of a run nobody set up.
	if (settings.unread)
		return Fail("Nothing was translated. " +
		            RUN_SETTINGS::Unread_Text(Project_File_Name(data.project_path, ".GVR")));
	std::string untimed = Untimed(settings, data.run_type_road);
	if (!untimed.empty())
		return Fail("Nothing was translated: " + untimed);
	std::string unnamed = Unreadable_Names(settings, data.project_path);
	if (!unnamed.empty())
		return Fail("Nothing was translated: " + unnamed);
	if (engines_read && data.engine_choice)
	{
		int version = engines->MODFLOW_Version(data.engine_choice);
		// A negative version leaves the earlier value in place instead of overwriting it.
		if (version >= 0)
			modflow_version = version;
	}
	// Settled before calc_iunit and the step functions, because Context copies it. Zone Budget and
	// MODPATH need the flow terms saved, which gives 1. Otherwise the first record that saves or
	// prints them decides: 1 when it saves, -1 when it only prints.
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
			if (!Modflow_Steps(settings, data, status, 0))
				return 0;
			// Said only after the packages were written, so a failed translation leaves the
			// remembered state as it was.
			Say_Every_Step_Saving(settings);
			Say_Flow_Link(settings);
		}
	}
	// Emptied before the first program is queued; otherwise run.bat would repeat the commands of
	// the previous translation.
	run_queue.clear();
	if (settings.run_modflow && !Create_MODFLOW_In(settings, data, settings.run_modpath))
		return 0;
	if (settings.run_modpath)
	{
		std::string folder = Project_Folder(data.project_path);
		// Files left by an earlier run must not pass for this one's. The result is ignored because
		// a missing file is no failure.
		std::remove((folder + "forward.in").c_str());
		std::remove((folder + "backward.in").c_str());
		// Without MODFLOW, the packages MODPATH reads are written again.
		if (!settings.run_modflow && data.domain)
		{
			calc_iunit(settings, data);
			if (!Modflow_Steps(settings, data, status, 1))
				return 0;
		}
		if (!MODPATH_Step(settings, data, ini, status))
			return 0;
	}
	if (settings.run_zone_budget && !Zone_Budget_Step(settings, data, ini, status))
		return 0;
	// Saving the flow link is reason enough to write mt3d.in, even if MT3D itself is not run now.
	if ((settings.flow_link || settings.run_mt3d) && !Create_MT3D_In(settings, data))
		return 0;
	if (settings.run_mt3d && !MT3D_Steps(settings, data, ini, status))
	{
		Trace("ABORT_TRANSLATION");
		return 0;
	}
	// A translation that runs no engine, such as one for the flow link alone, leaves an existing
	// run.bat untouched.
	if ((settings.run_modflow || settings.run_modpath || settings.run_zone_budget || settings.run_mt3d) &&
	    !Enqueue_Runs(data))
		return 0;
	if (status)
		status("Translation complete");
	Trace("Translate model done");
	return 1;
}
