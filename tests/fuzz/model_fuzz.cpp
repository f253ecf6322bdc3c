// Targets of the project's files as the program reads them: the project file and the
// recent-files list, the property, boundary, well, marks, grid-line and annotation files,
// the surfaces imported from Surfer grids and x,y,z files, and a DXF map's extents.
#include "fuzz.h"

#include <cmath>
#include <cstdlib>

#include "boundaries/well_ovr.h"
#include "core/cube_def.h"
#include "core/projinfo.h"
#include "graphics/annotobj.h"
#include "grid/fixlines.h"
#include "grid/gridline.h"
#include "grid/surfgrid.h"
#include "grid/surfimp.h"
#include "properties/install.h"
#include "shell/bnd_mod.h"
#include "shell/mainwin.h"
#include "shell/prop_mod.h"
#include "shell/projfile.h"
#include "shell/recent.h"
#include "tests/shell/projowner.h"

namespace {

FILE *Sink()
{
	static FILE *sink = std::fopen("/dev/null", "w");
	return sink;
}

// A project of two columns, two rows and one layer whose files are the fuzzed ones.
struct FUZZ_PROJECT
{
	FUZZ_PROJECT() : domain(model.Get())
	{
		static const int installed = (Install_Property_Services(), 1);
		(void)installed;
		owner.domain = &domain;
		owner.path = Fuzz_Folder() + "site.gvf";
	}
	static FUZZ_KEPT<MODEL_DOMAIN> model;
	MODEL_DOMAIN &domain;
	PROJECT_OWNER owner;
};
FUZZ_KEPT<MODEL_DOMAIN> FUZZ_PROJECT::model(2, 2, 1, 0.0, 0.0, 0.0, 10.0, 10.0, 5.0);

// The model the well, annotation and surface targets work on.
FUZZ_KEPT<MODEL_DOMAIN> three_by_three(3, 3, 2, 0.0, 0.0, 0.0, 100.0, 100.0, 10.0);

} // namespace

GV_FUZZ_TARGET(project)
{
	std::string path = Fuzz_Write("site.gvf", data, size);
	PROJECT_INFO saved = Project_Info();
	PROJECT_FILE file;
	std::string problem;
	if (file.Read(path, &problem))
		for (const DXF_MAP_ENTRY &map : file.maps)
			PROJECT_FILE::Map_Attributes(map);
	Project_Info() = saved;
	return 0;
}

GV_FUZZ_TARGET(recent)
{
	Fuzz_Write("lastfile.txt", data, size);
	RECENT_FILES recent;
	recent.Read();
	recent.Add("/nowhere/site.gvf");
	for (int n = 1; n <= RECENT_FILES::COUNT; ++n)
		recent.Entry(n);
	return 0;
}

GV_FUZZ_TARGET(ascii_table)
{
	std::string path = Fuzz_Write("table.dat", data, size);
	ASCII_TABLE_READER reader(3, path.c_str());
	while (double *row = reader.Read_Row())
		delete[] row;
	return 0;
}

GV_FUZZ_TARGET(property_file)
{
	Fuzz_Write("site.gvp", data, size);
	FUZZ_PROJECT project;
	PROPERTY_MODULE group(&project.owner);
	PROPERTY_LIST *const tables[PROPERTY_TABLES] = {group.Table(K_TABLE), group.Table(S_TABLE),
		group.Table(R_TABLE), group.Table(E_TABLE)};
	if (group.Read_Property_File())
	{
		Write_Property_Tables(Sink(), &project.domain, tables);
		FUZZ_PROJECT::model.Changed();
	}
	return 0;
}

GV_FUZZ_TARGET(boundary_file)
{
	Fuzz_Write("site.gvb", data, size);
	FUZZ_PROJECT project;
	BOUNDARY_MODULE boundaries(&project.owner);
	if (boundaries.Read_Boundary_File())
	{
		project.domain.Save(Sink(), SECTION_BND);
		FUZZ_PROJECT::model.Changed();
	}
	return 0;
}

GV_FUZZ_TARGET(marks)
{
	FUZZ_STREAM in(data, size);
	FIXED_LINE_LIST columns, rows;
	std::string error;
	if (Read_Marks(in.File(), columns, rows, error))
		Write_Marks(Sink(), columns, rows);
	return 0;
}

GV_FUZZ_TARGET(grid_lines)
{
	FUZZ_STREAM in(data, size);
	std::string error;
	Read_Grid_Line_Values(in.File(), "lines.txt", error);
	return 0;
}

GV_FUZZ_TARGET(well)
{
	FUZZ_STREAM in(data, size);
	WELL_OVERLAY overlay;
	overlay.Set_Domain(&three_by_three.Get());
	if (overlay.Read_Wells(in.File()))
	{
		overlay.Write_Wells(Sink());
		delete overlay.Collect_Well_Cells(nullptr);
	}
	return 0;
}

GV_FUZZ_TARGET(annotations)
{
	FUZZ_STREAM in(data, size);
	ANNOTATION_LAYER layer;
	layer.Set_Domain(&three_by_three.Get());
	layer.Read(in.File());
	for (ANNOTATION_OBJECT *annotation = layer.Annotations().First(); annotation; annotation = layer.Annotations().Next())
		layer.Shown(annotation);
	layer.Write(Sink());
	return 0;
}

GV_FUZZ_TARGET(surfer_grid)
{
	std::string path = Fuzz_Write("surface.grd", data, size);
	SURFER_GRID grid;
	if (grid.Open(path.c_str()))
		while (grid.Next_Value())
		{
		}
	return 0;
}

namespace {

// Samples read by the import, then a surface estimated from them on a small model.
void Import_Surface(long read, SURFACE_IMPORT &import)
{
	if (read <= 0)
		return;
	MODEL_DOMAIN &domain = three_by_three.Get();
	int changed = import.Interpolate_Surface(domain, IMPORT_GROUND_SURFACE, 1, 1.0, 5);
	changed |= import.Interpolate_Surface(domain, IMPORT_LAYER_BOTTOM, 2, 1.0, 3);
	if (changed)
		three_by_three.Changed();
}

} // namespace

GV_FUZZ_TARGET(surface_import)
{
	std::string path = Fuzz_Write("surface.grd", data, size);
	SURFACE_IMPORT import;
	Import_Surface(import.Read_Grid_Points(path.c_str()), import);
	return 0;
}

GV_FUZZ_TARGET(xyz)
{
	std::string path = Fuzz_Write("points.xyz", data, size);
	SURFACE_IMPORT import;
	Import_Surface(import.Read_XYZ_Points(path.c_str()), import);
	return 0;
}

GV_FUZZ_TARGET(map_extents)
{
	FUZZ_STREAM in(data, size);
	NEW_DOMAIN_SIZE size_read;
	Read_Map_Extents(in.File(), size_read);
	// What a new model is placed with must be a place.
	for (double value : {size_read.x_min, size_read.x_max, size_read.y_min, size_read.y_max})
		if (!std::isfinite(value))
			std::abort();
	return 0;
}
