/*
 * Turns an x, y, z table or a grid file into the elevations of one model surface. Import checks
 * the settings, has one of the two readers load the samples into interpolator, and passes on to
 * Interpolate_Surface, which estimates a value at the centre of each column of cells. Set_Ground
 * or Set_Bottom then writes it and moves surfaces where a layer would become thinner than the
 * minimum. The readers also set source, which later error texts name, so a reader has to run
 * before the interpolation. Refuse keeps the reason for a refusal in error_text.
 */
#include "grid/surfimp.h"

#include "core/valrange.h"

#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/textline.h"
#include "core/valrange.h"
#include "grid/surfgrid.h"

#include <cmath>
#include <filesystem>

namespace {

bool Separator(char c)
{
	return c == ' ' || c == '\t' || c == ',';
}

// The three numbers a line begins with (after leading blanks), separated by blanks or tabs
// with at most one comma among them; whatever follows the third is ignored. False when
// the line does not begin so (a title, a line of two numbers).
bool Three_Numbers(const std::string &line, double value[3])
{
	// "3, 4 ,5 well" gives 3, 4 and 5: each word ends at a separator, and the blanks on both sides
	// of one comma are skipped. On false, value may already be partly filled.
	const char *p = line.data(), *end = p + line.size();
	while (p < end && (*p == ' ' || *p == '\t'))
		++p;
	for (int k = 0; k < 3; ++k)
	{
		if (k > 0)
		{
			if (p == end)
				return false;
			while (p < end && (*p == ' ' || *p == '\t'))
				++p;
			if (p < end && *p == ',')
				++p;
			while (p < end && (*p == ' ' || *p == '\t'))
				++p;
		}
		const char *q = p;
		while (q < end && !Separator(*q))
			++q;
		if (!Whole_Number(p, q, value[k]))
			return false;
		p = q;
	}
	return true;
}

} // namespace

const std::vector<std::string> &Import_File_Types(int import_option)
{
	// The lists are static because the caller receives a reference. An option other than the grid
	// one gets the table patterns.
	static const std::vector<std::string> table = {"*.asc", "*.txt", "*.xyz"};
	static const std::vector<std::string> grid = {"*.grd"};
	return import_option == IMPORT_FROM_GRID ? grid : table;
}

int SURFACE_IMPORT::Refuse(const std::string &why)
{
	// The 0 also serves the two readers, where it stands for no samples loaded.
	error_text = why;
	return 0;
}

int SURFACE_IMPORT::Import(MODEL_DOMAIN &domain, const SURFACE_IMPORT_SETTINGS &settings, const STATUS &status)
{
	error_text.clear();
	// With an error code the check reports a failure instead of throwing. A folder counts as not
	// found as well.
	std::error_code failure;
	if (settings.file_name.empty() || !std::filesystem::is_regular_file(settings.file_name, failure))
	{
		// The path looked for is named: a name typed relative to another folder shows where it led.
		error_text = settings.file_name.empty() ? std::string("Import file is not found")
												: "Import file " + settings.file_name + " is not found";
		return IMPORT_NOT_FOUND;
	}
	const int NL = domain.Layers();
	if (domain.Columns() < 1 || domain.Rows() < 1 || NL < 1)
		return Refuse("The model has no cells to take a surface.");
	if (settings.import_option != IMPORT_FROM_XYZ && settings.import_option != IMPORT_FROM_GRID)
		return Refuse("Choose whether the file is an ASCII (x,y,z) table or a Surfer grid.");
	if (settings.surface_option != IMPORT_GROUND_SURFACE && settings.surface_option != IMPORT_LAYER_BOTTOM)
		return Refuse("Choose the ground surface or the bottom of a layer.");
	// The layer matters only for a layer bottom; for the ground surface it is not looked at.
	if (settings.surface_option == IMPORT_LAYER_BOTTOM && (settings.layer < 1 || settings.layer > NL))
		return Refuse(Gv_Format("The layer must lie between 1 and %d.", NL));
	// A NaN would slip through the comparison with 0, so finiteness is tested separately.
	if (!std::isfinite(settings.minimum_thickness) || settings.minimum_thickness < 0.0)
		return Refuse("The minimum layer thickness must be 0 or more.");
	if (settings.nearest < 1)
		return Refuse("The number of nearest sample points must be 1 or more.");

	if (status)
		status("Starting Interpolation");
	const char *path = settings.file_name.c_str();
	long samples = settings.import_option == IMPORT_FROM_XYZ ? Read_XYZ_Points(path) : Read_Grid_Points(path);
	if (samples == 0)
		return IMPORT_REFUSED;
	if (!Interpolate_Surface(domain, settings.surface_option, settings.layer, settings.minimum_thickness,
			settings.nearest, status))
		return IMPORT_REFUSED;
	return IMPORT_DONE;
}

long SURFACE_IMPORT::Read_XYZ_Points(const char *path)
{
	// A new interpolator drops the samples of an earlier import, which would otherwise mix with
	// these.
	interpolator.reset(new INVERSE_DISTANCE);
	source = path ? path : "";
	FILE *file = std::fopen(source.c_str(), "r");
	if (!file)
		return Refuse("The import file " + source + " cannot be opened.");
	std::string line;
	long number = 0, added = 0;
	std::string refusal;
	while (refusal.empty() && Gv_Read_Line(file, line))
	{
		// Skipped lines are counted too, so the number in a message is the line's place in the
		// file.
		++number;
		double v[3];
		if (!Three_Numbers(line, v))
			continue;
		// The samples become elevations, taken as the elevation fields take them.
		const VALUE_RANGE &elevations = Value_Range(ELEVATION_RANGE);
		// A z that is not finite passes by the range message and is left to Add_Point, whose
		// refusal is worded for such numbers.
		if (std::isfinite(v[2]) && !elevations.Holds(v[2]))
			refusal = Gv_Format("Line %ld of the import file %s: %s (z).", number, source.c_str(),
				elevations.Refusal(Gv_Exact_Text(v[2])).c_str());
		else if (interpolator->Add_Point(v[0], v[1], v[2]))
			++added;
		else
			refusal = Gv_Format("Line %ld of the import file %s holds a number that is not finite.", number,
				source.c_str());
	}
	// A read error also ends the loop, and it has to be asked for before the file is closed.
	if (refusal.empty() && std::ferror(file))
		refusal = "The import file " + source + " cannot be read.";
	std::fclose(file);
	if (refusal.empty() && added == 0)
		refusal = "The import file " + source + " holds no line that begins with three numbers (x, y, z).";
	if (!refusal.empty())
	{
		// Samples added before the refusal are dropped, so a half-read file cannot be interpolated
		// from.
		interpolator.reset(new INVERSE_DISTANCE);
		return Refuse(refusal);
	}
	return added;
}

long SURFACE_IMPORT::Read_Grid_Points(const char *path)
{
	interpolator.reset(new INVERSE_DISTANCE);
	source = path ? path : "";
	SURFER_GRID grid;
	if (!grid.Open(source.c_str()))
		return Refuse(grid.Error_Text());
	const long nx = grid.Columns(), ny = grid.Rows();
	// Open accepts no fewer than 2 nodes a side, so the divisor is at least 1. An x range of 0 to
	// 100 with 5 columns gives 25, with nodes at 0, 25, 50, 75 and 100.
	const double dx = (grid.X_Max() - grid.X_Min()) / static_cast<double>(nx - 1);
	const double dy = (grid.Y_Max() - grid.Y_Min()) / static_cast<double>(ny - 1);
	// Rows outside and columns inside, because Next_Value delivers the values in that order.
	for (long r = 0; r < ny; ++r)
		for (long c = 0; c < nx; ++c)
		{
			const double *v = grid.Next_Value();
			std::string refusal;
			// The loops ask for exactly nx * ny values, so null here means a failed read and not
			// the normal end.
			if (!v)
				refusal = grid.Error_Text();
			else if (std::isfinite(*v) && !Value_Range(ELEVATION_RANGE).Holds(*v))
				refusal = Gv_Format("The Surfer grid file %s, node of row %ld, column %ld: %s.", source.c_str(), r + 1,
					c + 1, Value_Range(ELEVATION_RANGE).Refusal(Gv_Exact_Text(*v)).c_str());
			else if (!interpolator->Add_Point(grid.X_Min() + c * dx, grid.Y_Min() + r * dy, *v))
				refusal = "The Surfer grid file " + source + " places its nodes beyond the range of numbers.";
			if (!refusal.empty())
			{
				interpolator.reset(new INVERSE_DISTANCE);
				return Refuse(refusal);
			}
		}
	return nx * ny;
}

int SURFACE_IMPORT::Interpolate_Surface(MODEL_DOMAIN &domain, int surface_option, int layer, double m, int nearest,
	const STATUS &status)
{
	const int NC = domain.Columns(), NR = domain.Rows(), NL = domain.Layers();
	if (interpolator->Points() == 0)
		return Refuse("There are no samples to interpolate from " + source + ".");
	const bool ground = surface_option == IMPORT_GROUND_SURFACE;
	// With 5 layers, layer 1 becomes 4 and layer 5 becomes 0.
	const int L = NL - layer; // internal layer, 0 at the bottom
	if (NC < 1 || NR < 1 || NL < 1 || (!ground && (L < 0 || L >= NL)))
		return Refuse("The surface has no place in the model.");

	interpolator->Set_Nearest(nearest);
	double x_first, x_last, y_first, y_last;
	domain.X_Range(x_first, x_last);
	domain.Y_Range(y_first, y_last);
	if (status)
		status("Preparing Memory ...");
	interpolator->Build_Sectors(x_first, x_last, y_first, y_last);

	// Every estimate is made before the first elevation changes, so that a surface that
	// cannot be estimated leaves the model as it was.
	std::vector<double> estimate(static_cast<size_t>(NC) * NR);
	for (int c = 0; c < NC; ++c)
	{
		if (status)
			status(Gv_Format("Interpolating Column %d", c).c_str());
		for (int r = 0; r < NR; ++r)
		{
			// For the ground the top layer supplies the cell; only its horizontal centre is used.
			CELL_BOX box = domain.Cell_Box_At(ground ? NL - 1 : L, c, r);
			double v = interpolator->Interpolate(box.x + box.dx / 2, box.y + box.dy / 2);
			if (!std::isfinite(v))
				return Refuse(Gv_Format("The surface from %s has no finite value at column %d, row %d.",
					source.c_str(), c + 1, r + 1));
			// The rows of a column lie together; the second pass uses the same index, c * NR + r.
			estimate[static_cast<size_t>(c) * NR + r] = v;
		}
	}
	for (int c = 0; c < NC; ++c)
		for (int r = 0; r < NR; ++r)
		{
			double v = estimate[static_cast<size_t>(c) * NR + r];
			if (ground)
				Set_Ground(domain, c, r, v, m);
			else
				Set_Bottom(domain, L, c, r, v, m);
		}
	return 1;
}

void SURFACE_IMPORT::Set_Ground(MODEL_DOMAIN &domain, int c, int r, double v, double m)
{
	const int NL = domain.Layers();
	// Surface NL is the top of the model, and surface i is the bottom of layer i.
	domain.Set_Surface_Elevation(NL, c, r, v);
	// Each layer keeps at least m, lowered from the top down as the surfaces now stand.
	for (int i = NL - 1; i >= 0; --i)
	{
		// The box is read anew each time because the step before may have lowered this layer's
		// top. With m 1, bottoms at 8 and 5 and a new ground of 8.5, the upper bottom drops to
		// 7.5; the next layer is then 2.5 thick and stays.
		CELL_BOX box = domain.Cell_Box_At(i, c, r);
		if (box.dz < m)
			domain.Set_Surface_Elevation(i, c, r, (box.z + box.dz) - m);
	}
}

void SURFACE_IMPORT::Set_Bottom(MODEL_DOMAIN &domain, int L, int c, int r, double v, double m)
{
	CELL_BOX box = domain.Cell_Box_At(L, c, r);
	const double top = box.z + box.dz;
	// The bottom of the layer underneath; the bottom layer has none, and the 0 is then not used.
	double below = 0.0;
	if (L > 0)
		below = domain.Cell_Box_At(L - 1, c, r).z;
	// The top of the layer stays where it is, so the new bottom gives way: with top 10 and m 2, a
	// value of 9 becomes 8.
	if (v >= top - m)
		v = top - m;
	bool push_down = false;
	if (L > 0 && v <= below + m)
	{
		// The layer underneath keeps its thickness too: with its bottom at 4 and m 2, a value of 5
		// is raised to 6.
		if (v < below + m)
			v = below + m;
		// The layer and the one below it together are thinner than 2m.
		if (v > top - m)
		{
			// Both limits cannot hold, so the one at the top wins. With top 7, below 4 and m 2, a
			// value of 6 goes to 5, up to 6 and back to 5, leaving only 1 for the layer
			// underneath.
			v = top - m;
			push_down = true;
		}
	}
	domain.Set_Surface_Elevation(L, c, r, v);
	// Continuing that example, the layer underneath gets its bottom lowered from 4 to 3. The loop
	// runs down to layer 0, so the base of the model may sink as well.
	if (push_down)
		for (int i = L; i >= 0; --i)
		{
			CELL_BOX lower = domain.Cell_Box_At(i, c, r);
			if (lower.dz < m)
				domain.Set_Surface_Elevation(i, c, r, (lower.z + lower.dz) - m);
		}
}
