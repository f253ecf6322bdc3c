// What a LEVANTO import places in the aquifer's layer (observation points, wells of the
// grid file and of the fluxes, particles) and the writing of the new project's files.
#include "import/lv_import.h"

#include "boundaries/obs_list.h"
#include "core/cell.h"
#include "core/numfmt.h"
#include "core/safefile.h"
#include "core/valrange.h"
#include "import/impwrite.h"
#include "platform/files.h"
#include "shell/projfile.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Each well, whether from the grid file or from a flux, gets one period with a constant rate
// between these two times. OBSERVATION_TIME is a separate number: when STOP_TIME changes, it must
// change too.
const double START_TIME = 0.0;
const double STOP_TIME = 1000.0;
// Every imported observation is dated at the end of the imported periods.
const double OBSERVATION_TIME = 1000.0;

// A name in a file whose records end a name at its first comma cannot hold one.
std::string Without_Commas(std::string name)
{
	// One character replaces another, so the length stays the same: "P1,deep" becomes "P1;deep".
	std::replace(name.begin(), name.end(), ',', ';');
	return name;
}

} // namespace

// Only collects the records. They are placed later by Write_Observations_And_Wells, because the
// aquifer's layer number depends on the layers that Import_Recharge may add. Records are appended
// to obs_list, so Release or Reset has to come between two imports.
int QZ_IMPORT::Import_Observations(const std::string &file)
{
	if (!imp_gvdr)
		return Fail("No grid file has been read", file, 0);
	auto reader = Run_Reader<FMS_QZ_OBS>(file, [](const char *path) { return new FMS_QZ_OBS(path); });
	// Run_Reader has already set the error message, and the lists are still as they were.
	if (!reader)
		return 0;
	imp_gvdr->Set_View_Mode(By_Layer);
	imp_gvdr->Set_Current_Layer(Mod_Layer());
	num_observations = reader->Count();
	obs_file = file;
	for (const QZ_OBS &observation : reader->Qz_Obs_List())
	{
		obs_list.push_back(observation);
		// A head counts towards the highest elevation, above which Check_Data_Set puts the top of
		// an unconfined aquifer.
		Raise_Highest(observation.head);
	}
	return 1;
}

// Must run after Import_Recharge, when the stack of layers is complete and Mod_Layer gives the
// final number. A record outside the grid is noted and skipped; the answer is 0 only when there is
// no grid.
int QZ_IMPORT::Write_Observations_And_Wells()
{
	if (!imp_gvdr)
		return Fail("No grid file has been read", "", 0);
	const int layer = Mod_Layer();
	imp_gvdr->Set_View_Mode(By_Layer);
	imp_gvdr->Set_Current_Layer(layer);
	// The points, and the wells below, are cleared first, so that a second call does not place
	// them twice.
	obs_points.clear();
	for (const QZ_OBS &observation : obs_list)
	{
		CELL *cell = Cell_Under_Or_Note(layer, "observation point \"" + observation.name + "\"", observation.x,
		                                observation.y, obs_file, observation.line);
		if (!cell)
			continue;
		CELL_BOX box = imp_gvdr->Cell_Box(cell);
		QZ_OBS_POINT point;
		point.name = Without_Commas(observation.name);
		if (point.name != observation.name)
			Note(Gv_Format("The observation point \"%s\" is named \"%s\": a name holds no comma (file %s, line %d).",
			               observation.name.c_str(), point.name.c_str(), obs_file.c_str(), observation.line));
		point.x = observation.x;
		point.y = observation.y;
		// Half the cell's height above its bottom: a cell from 10 with a height of 20 gives 20.
		point.z = box.z + box.dz * 0.5;
		point.time = OBSERVATION_TIME;
		point.head = observation.head;
		obs_points.push_back(point);
	}

	wells.Clear_Wells();
	wells.Set_Domain(imp_gvdr.get());
	const int NL = imp_gvdr->Layers();
	for (const QZ_WELL &record : well_list)
	{
		CELL *cell = Cell_Under_Or_Note(layer, "well \"" + record.name + "\"", record.x, record.y, grid_file, record.line);
		if (!cell)
			continue;
		WELL *well = new WELL;
		well->Set_Name(Without_Commas(record.name).c_str());
		well->x = record.x;
		well->y = record.y;
		well->schedule.Add(new PUMPING_PERIOD(START_TIME, STOP_TIME, record.rate));
		CELL_BOX box = imp_gvdr->Cell_Box(cell);
		// The screen covers the aquifer's layer only, while the well itself runs through the whole
		// model, from surface 0 at the bottom to surface NL at the top. With five layers the
		// screen lies in layer 2 and the well spans surfaces 0 to 5.
		well->Add_Screen(box.z, box.z + box.dz);
		well->bottom = imp_gvdr->Surface_Elevation(0, cell->Column(), cell->Row());
		well->top = imp_gvdr->Surface_Elevation(NL, cell->Column(), cell->Row());
		wells.Add_Well(well);
	}
	int k = 0;
	for (const QZ_BDY_POINT &flux : flux_list)
	{
		// Counted before the record can be skipped, so the number in the name is the record's
		// place in the boundary file: when the second flux is left out, the third is still "Flux -
		// 3".
		++k;
		CELL *cell = Cell_Under_Or_Note(layer, "flux", flux.x, flux.y, boundary_file, flux.line);
		if (!cell)
			continue;
		// The flux enters through the faces that border no active cell.
		const int c = cell->Column(), r = cell->Row();
		// Answers 1 when the neighbour is beyond the grid or inactive, else 0. The indices are
		// checked before Cell is asked for the neighbour.
		auto open = [&](int column, int row) {
			CELL *next = column >= 0 && column < imp_gvdr->Columns() && row >= 0 && row < imp_gvdr->Rows()
				? imp_gvdr->Cell(layer, column, row)
				: nullptr;
			return !next || !next->Active() ? 1 : 0;
		};
		// Faces towards the neighbouring rows are dx wide, those towards the neighbouring columns
		// dy wide, so the two kinds are counted apart.
		const int n_row = open(c, r - 1) + open(c, r + 1), n_col = open(c + 1, r) + open(c - 1, r);
		CELL_BOX box = imp_gvdr->Cell_Box(cell);
		// For a corner cell with dx 100, dy 50 and dz 10, one open face of each kind gives 1000 +
		// 500 = 1500; a flux of 0.002 then becomes a well rate of 3.
		const double area = n_row * box.dx * box.dz + n_col * box.dy * box.dz;
		// A flux enters the model across its edge: inside it has no face to cross.
		if (!(area > 0.0))
		{
			Note(Gv_Format("The flux at (%g, %g) lies in a cell with no face on the edge of the model and was left out "
			               "(file %s, line %d).",
			               flux.x, flux.y, boundary_file.c_str(), flux.line));
			continue;
		}
		WELL *well = new WELL;
		well->Set_Name(Gv_Format("Flux - %i", k).c_str());
		well->x = flux.x;
		well->y = flux.y;
		well->schedule.Add(new PUMPING_PERIOD(START_TIME, STOP_TIME, flux.value * area));
		well->Add_Screen(box.z, box.z + box.dz);
		// Unlike a well of the grid file, a flux well reaches no further than its own cell.
		well->bottom = box.z;
		well->top = box.z + box.dz;
		wells.Add_Well(well);
	}
	return 1;
}

// Ring i of the particle file belongs to well i of the grid file, so the two lists must have the
// same length before any ring is used. The first line of the particle file counts only the free
// points; the number of rings has to come from the grid file.
int QZ_IMPORT::Import_Particles(const std::string &file)
{
	if (!imp_gvdr)
		return Fail("No grid file has been read", file, 0);
	const int rings = std::max(0, num_wells);
	if (rings != static_cast<int>(well_list.size()))
		return Fail(Gv_Format("The grid file announces %d wells and gives %d", num_wells,
		                      static_cast<int>(well_list.size())),
		            grid_file, 1);
	auto reader = Run_Reader<FSM_QZ_PAR>(file, [rings](const char *path) { return new FSM_QZ_PAR(path, rings); });
	if (!reader)
		return 0;
	const std::vector<QZ_PAR_RING> &ring_list = reader->Qz_Par_Ring_List();
	// The loop over the rings below indexes well_list with the same i, which this check keeps in
	// range.
	if (ring_list.size() != well_list.size())
		return Fail(Gv_Format("The particle file gives %d rings for the %d wells of the grid file",
		                      static_cast<int>(ring_list.size()), static_cast<int>(well_list.size())),
		            file, 0);
	const int layer = Mod_Layer();
	imp_gvdr->Set_View_Mode(By_Layer);
	imp_gvdr->Set_Current_Layer(layer);
	// A new overlay replaces the one of an earlier call, with all its particles.
	particles = std::make_unique<PARTICLE_OVERLAY>();
	auto centre = [&](CELL *cell) {
		CELL_BOX box = imp_gvdr->Cell_Box(cell);
		return box.z + box.dz * 0.5;
	};
	for (const QZ_PAR_FREE &free : reader->Qz_Par_Free_List())
	{
		CELL *cell = Cell_Under_Or_Note(layer, "particle", free.x, free.y, file, free.line);
		if (!cell)
			continue;
		PARTICLE *particle = new PARTICLE;
		particle->Set_X(free.x);
		particle->Set_Y(free.y);
		particle->Set_Z(centre(cell));
		// The direction comes from the block the point stood in, not from its line: 1 for the
		// first block, 0 for the second.
		particle->Set_Direction(free.direction);
		particles->Add(particle);
	}
	for (size_t i = 0; i < ring_list.size(); ++i)
	{
		const QZ_PAR_RING &ring = ring_list[i];
		const QZ_WELL &well = well_list[i];
		// A well without particles still has its ring line, which keeps the indices in step. Its
		// radius is not checked.
		if (ring.count == 0)
			continue;
		// A ring is a circle of particles as its window takes one; its radius is the
		// distance from the well, whichever its sign.
		const VALUE_RANGE &count = Value_Range(RING_PARTICLES_RANGE), &radius = Value_Range(RING_RADIUS_RANGE);
		if (!count.Holds(ring.count))
			return Fail(Gv_Format("The ring of well %d: %s", static_cast<int>(i) + 1,
			                      count.Refusal(std::to_string(ring.count)).c_str()),
			            file, ring.line);
		// The size is checked without the sign, but the refusal quotes the value as read: -5 is
		// tested as 5 and shown as -5.
		if (!radius.Holds(std::fabs(ring.radius)))
			return Fail(Gv_Format("The ring of well %d: %s", static_cast<int>(i) + 1,
			                      radius.Refusal(Gv_Exact_Text(ring.radius)).c_str()),
			            file, ring.line);
		// Cell_Under_Or_Note is not used here, because this note names the well whose ring is left
		// out.
		CELL *cell = Cell_Under(layer, well.x, well.y);
		if (!cell)
		{
			Note(Gv_Format("The particle ring of the well \"%s\" outside the grid was left out (file %s, line %d).",
			               well.name.c_str(), file.c_str(), ring.line));
			continue;
		}
		PARTICLE_CIRCLE *circle = new PARTICLE_CIRCLE;
		circle->Set_X(well.x);
		circle->Set_Y(well.y);
		circle->Set_Z(centre(cell));
		circle->Set_Direction(PARTICLE::BACKWARD);
		circle->Set_Radius(std::fabs(ring.radius));
		circle->Set_Count(ring.count);
		particles->Add(circle);
	}
	return 1;
}

// ---------------------------------------------------------------- the check before the import

int QZ_IMPORT::Check_Data_Set(const std::string &chosen, std::string &file)
{
	// The steps run in full on this throwaway import, so a fault found halfway leaves the model
	// and lists of this one untouched.
	QZ_IMPORT scratch;
	scratch.kz_factor = kz_factor;
	scratch.default_ss = default_ss;
	scratch.default_sy = default_sy;
	scratch.leaky_upper = leaky_upper;
	scratch.leaky_both = leaky_both;
	scratch.units = units;
	// Each file in the order the import reads it; only the observations may be missing.
	struct STEP
	{
		const char *extension;
		int optional;
		std::function<int(const std::string &)> read;
	};
	// The order matters: the grid makes the model the later steps work on, and the thickness file
	// tells the aquifer and leakage types before the .QAR file is read. Particles come last, as
	// they need the wells and the final layers.
	const STEP steps[] = {
		{".GRD", 0, [&](const std::string &path) { return scratch.Import_Grid(path); }},
		{".BDY", 0, [&](const std::string &path) { return scratch.Import_Boundaries(path); }},
		{".OBS", 1, [&](const std::string &path) { return scratch.Import_Observations(path); }},
		{".THK", 0, [&](const std::string &path) { return scratch.Import_Thickness(path); }},
		{".PRP", 0, [&](const std::string &path) { return scratch.Import_Properties(path); }},
		{".QAR", 0,
			[&](const std::string &path) {
				// Takes the place of the dialog's answer, which is not known yet: with a highest
				// value of 42.5 the elevation is 43.5.
				scratch.unconfined_elevation = scratch.highest_elevation + 1.0;
				return scratch.Import_Recharge(path) && scratch.Write_Observations_And_Wells();
			}},
		{".PAR", 0, [&](const std::string &path) { return scratch.Import_Particles(path); }},
	};
	// Cleared at the start, so a check that fails leaves no notes of an earlier one.
	notes.clear();
	for (const STEP &step : steps)
	{
		// Set before the search, so that on -1 it names the file that was looked for.
		file = Project_Companion(chosen, step.extension);
		std::string found = Gv_Find_File(file);
		if (found.empty())
		{
			if (step.optional)
				continue;
			return -1;
		}
		file = found;
		if (!step.read(found))
		{
			// The text must be copied, as the scratch import ends with this function.
			error_message = scratch.error_message;
			return 0;
		}
	}
	// After success no file is at fault, so the last one read is not left in the caller's string.
	file.clear();
	// What the import will leave out, until the import itself starts.
	notes = scratch.notes;
	return 1;
}

// ---------------------------------------------------------------- the project's files

int Write_QZ_Observation_File(FILE *file, MODEL_DOMAIN *domain, const std::vector<QZ_OBS_POINT> &points)
{
	// Written by the flow observation list itself, so that the file is the one the
	// calibration modes read.
	OBSERVATION_LIST list(domain, 1);
	for (const QZ_OBS_POINT &point : points)
	{
		OBS_POINT *obs = new OBS_POINT;
		obs->Set_Name(point.name.c_str());
		obs->x = point.x;
		obs->y = point.y;
		obs->z = point.z;
		obs->Set_Observation(point.time, point.head);
		list.Add(obs);
	}
	// The list's answer is passed on as the outcome of the writer for the observation file.
	return list.Write(file);
}

// Pairs each file name with a function that fills the file, then hands them all to
// Write_Import_Files. The functions use this object and `tables` by reference, so they are good
// only during this call.
int QZ_IMPORT::Write_Project(const std::string &project_file)
{
	if (!imp_gvdr)
		return Fail("No LEVANTO data set has been read", "", 0);
	// A path that ends in a slash names a folder and gives no base for the file names.
	if (project_file.empty() || project_file.back() == '/')
		return Fail("The imported project has no file name", "", 0);
	// The tables are passed by position alone: conductivity, storage, recharge,
	// evapotranspiration.
	PROPERTY_LIST *const tables[PROPERTY_TABLES] = {&k_list, &s_list, &recharge_list, &et_list};
	// Named as the project's own modules open them.
	std::vector<IMPORT_FILE> files = {
		{"grid", Project_Base(project_file) + ".gvg", [&](FILE *file) { return imp_gvdr->Save(file, SECTION_GRID); }},
		{"boundary", Project_File_Name(project_file, 'b'),
			[&](FILE *file) { return imp_gvdr->Save(file, SECTION_BND); }},
		{"property", Project_File_Name(project_file, 'p'),
			[&](FILE *file) { return Write_Property_Tables(file, imp_gvdr.get(), tables); }},
		{"observation", Project_Companion(project_file, ".gvo"),
			[&](FILE *file) { return Write_QZ_Observation_File(file, imp_gvdr.get(), obs_points); }},
		{"well", Project_Companion(project_file, ".gvw"), [&](FILE *file) { return wells.Write_Wells(file); }},
		{"particle", Project_File_Name(project_file, 'a'), [&](FILE *file) {
			 // Without a particle step there is no overlay; nothing is written to the file, and
			 // that still counts as done.
			 if (particles)
				 particles->Write(file);
			 return 1;
		 }}};
	wells.Set_Domain(imp_gvdr.get());
	std::string why;
	// The answer is the index of the file that failed, or negative when all were written: 2 picks
	// the property file for the message.
	const int failed = Write_Import_Files(files, &why);
	if (failed >= 0)
		return Fail(Gv_With_Reason(Gv_Format("The %s file %s cannot be written", files[failed].kind,
		                                     files[failed].name.c_str()), why),
		            "", 0);
	return 1;
}

// Notes and the error message stay as they are, so they can still be read afterwards.
void QZ_IMPORT::Release()
{
	wells.Clear_Wells();
	// The overlay points to the model, so it lets go of it before imp_gvdr is reset below.
	wells.Set_Domain(nullptr);
	particles.reset();
	obs_points.clear();
	imp_gvdr.reset();
	centre_x.clear();
	centre_y.clear();
	recharge_list.Clear();
	et_list.Clear();
	k_list.Clear();
	s_list.Clear();
	well_list.clear();
	flux_list.clear();
	obs_list.clear();
	// Import_Particles compares this count with the size of well_list, so both go back to zero
	// together.
	num_wells = 0;
	num_observations = 0;
}
