// The project file <base>.GVF: the model units, the vertical exaggeration, the DXF site
// maps shown over the model, the title-block lines, whether the engines were run and the
// chosen numeric engines; with its two empty companions <base>.GCS and <base>.GVS.
#pragma once

#include "core/units.h"
#include "graphics/dxf_layr.h"

#include <cstdio>
#include <string>
#include <vector>

class DEVICE;
class DRAWING_LAYER;
class DRAWING_MANAGER;
class PROJECT_INFO;

// Values of the whole program that the project file keeps.
extern double vertical_exaggeration; // of the row and column views, 1.0 at start
extern int kept_number;              // stored and read back only, 5 at start
const int ENGINE_KINDS = 6;          // MODFLOW, MODPATH, Zone Budget, MT3D, two more stored only
extern int engine_selections[ENGINE_KINDS]; // 1-based positions in the engine list, 1 at start

// The line that ends the site maps.
extern const char *const END_OF_DXF;

// One DXF site map as the project file lists it.
struct DXF_MAP_ENTRY
{
	std::string file_name; // the converted map file
	int view = 0;          // 0 by layer, 1 by row, 2 by column; anything else is written as none
	int on = 1;
	int colour = -1;       // -1: the drawing's own colours
};

class PROJECT_FILE
{
public:
	// The program's values: units as a new record has them, the process-wide values above
	// and the program's project information.
	PROJECT_FILE();

	// Writes the file and its empty companions. Each is written beside the old one and they
	// take their places only when all are complete, through the project's journal (or with
	// the project save they are part of, see FILE_SET), so a failed write leaves the old files
	// as they were. 0 when anything could not be written, with the file and the reason in
	// `error` ("<file>: <reason>"), and `changed_on_disk` set when a file was refused because
	// another program changed it since it was read.
	int Write(const std::string &path, std::string *error = nullptr, int *changed_on_disk = nullptr) const;
	// The project file's text (Write writes it, and its companions empty).
	void Write_Text(FILE *file) const;
	// 1 when the file and its companions hold what Write would write: writing them would
	// change nothing.
	int Same_On_Disk(const std::string &path) const;
	// 0 when the file cannot be opened or is no project file (it does not begin with the four
	// whole numbers of a units record and one more line): nothing changes, and
	// `problem` says why. Otherwise 1; a value that cannot be used keeps its place (the units)
	// or its default (the exaggeration), and the first such problem is described in `problem`.
	int Read(const std::string &path, std::string *problem = nullptr);

	// The attribute line of a site map ("0 1 -1"), and the map read back from one.
	static std::string Map_Attributes(const DXF_MAP_ENTRY &map);
	static int Read_Map_Attributes(const std::string &line, DXF_MAP_ENTRY *map);

	MODEL_UNITS units;
	double exaggeration;
	std::vector<DXF_MAP_ENTRY> maps;
	PROJECT_INFO *info;
	int kept;
	unsigned char model_run = 0;
	int engines[ENGINE_KINDS];
	// 1 when the program ended while the engines of the last run were still running: a line
	// "LAST RUN NOT FOLLOWED" after the engine selections (files without it read 0).
	unsigned char run_left = 0;
};

// The path without the extension of its file name ("a.b/site.gvf" gives "a.b/site"; a
// name without '.' is kept whole).
std::string Project_Base(const std::string &path);
// The extension of the path's file name with its dot, "" when it has none.
std::string Project_Extension(const std::string &path);
// The companion of a project file: its base with the extension given.
std::string Project_Companion(const std::string &path, const char *extension);
// A file the modules name after the project file: its path with the last character
// replaced ("site.gvf" and 'b' give "site.gvb").
std::string Project_File_Name(const std::string &path, char last);
// The project file a chosen name stands for: the name itself when it ends in ".gvf" in
// any letter case (the same file where names ignore case), else the name with ".GVF".
std::string Project_File_For(const std::string &chosen);

// What the project file needs of the DXF site maps; the site-map code installs it at start.
class DXF_MAP_SERVICES
{
public:
	virtual ~DXF_MAP_SERVICES() {}
	// Converts the drawing (again) and makes a map layer on the result; null when the
	// drawing cannot be converted.
	virtual DRAWING_LAYER *Make_Map_Layer(const char *dxf_path, DEVICE *device) = 0;
	// Converts the drawing into its map file (the drawing's path with ".map" in place of its
	// extension) and its extent file (".ext"), or into memory where those may not be written
	// (graphics/dxfmap.h); 0 when it cannot be converted. By default a map layer is made and
	// dropped again.
	virtual int Convert_DXF_Map(const char *dxf_path, DEVICE *device);
	// The text of the drawing's extents as its conversion left them; by default its extent
	// file (Map_Extents_File).
	virtual std::string Map_Extents(const char *dxf_path);
	virtual std::string File_Name(DRAWING_LAYER *layer) = 0;
	virtual int Fixed_Colour(DRAWING_LAYER *layer) = 0;
	virtual void Set_Fixed_Colour(DRAWING_LAYER *layer, int colour) = 0;
};
// The text of the extent file beside a drawing (its path with ".ext" in place of its
// extension); "" when there is no such file. Only a file is read, and only its beginning: a
// pipe or a device there would never end.
std::string Map_Extents_File(const std::string &dxf_path);
void Set_DXF_Map_Services(DXF_MAP_SERVICES *services);
DXF_MAP_SERVICES *DXF_Map_Services();

// The site maps that the project file lists: the drawing manager's map layers, first to
// last. Maps that could not be shown because no site-map code is installed stay listed.
std::vector<DXF_MAP_ENTRY> Project_Maps(DRAWING_MANAGER *manager);
// Shows the maps of a project: each drawing that can still be converted becomes a map layer
// of the drawing manager, in place of a map layer of the same name; a drawing that cannot
// be converted is left out.
void Show_Project_Maps(DRAWING_MANAGER *manager, const std::vector<DXF_MAP_ENTRY> &maps, DEVICE *device);
// The maps listed but not shown, exchanged with those of a project put aside while another
// is read in its place.
void Swap_Unshown_Maps(std::vector<DXF_MAP_ENTRY> &other) noexcept;
// Adds a map layer to the drawing manager (which then owns it) in place of a map layer of
// the same name; under the name of a layer of another kind the new one is deleted, as it
// is without a manager. 1 when it went in.
int Put_Map_Layer(DRAWING_MANAGER *manager, DRAWING_LAYER *layer);
