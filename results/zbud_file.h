// The project's zone-budget file (the project path with the last letter of its extension
// replaced by "z"): the grid's layer, column and row counts, the zone list, an empty line and
// the "ZBUD" section of every layer (each cell's zone-budget zone). No window: the edit
// module reads and writes it through these.
#pragma once

#include "core/dllist.h"
#include "properties/propdef.h"

#include <cstdio>
#include <string>

class MODEL_DOMAIN;

// A zone of the zone database: its number, "%d\n" in the file.
typedef ZONE_PROPERTY ZONE_RECORD;
typedef DLLIST<ZONE_RECORD> ZONE_LIST;

// The most zones the windows let a user define.
const int MOST_ZONES = 260000;

enum ZONE_FILE_RESULT
{
	ZONE_FILE_READ = 1,
	ZONE_FILE_MISSING = 0,
	ZONE_FILE_REFUSED = -1
};

// Reads the file into the zone list and the cells' zones. The counts and every zone are
// checked before anything changes: a file that does not fit the model's grid, or is damaged,
// leaves the list and the cells as they were and says why.
int Read_Zone_File(const std::string &path, MODEL_DOMAIN *domain, ZONE_LIST &zones, std::string &why);

// Writes the file whole or not at all (the old one stays when a write fails); 1 when written,
// else 0 with the file's reason in `why` when one is known.
int Write_Zone_File(const std::string &path, MODEL_DOMAIN *domain, ZONE_LIST &zones, std::string *why = nullptr);

// The same text on an open stream (read from where it stands); as the file's.
int Read_Zone_Text(FILE *file, MODEL_DOMAIN *domain, ZONE_LIST &zones, std::string &why);
int Write_Zone_Text(FILE *file, MODEL_DOMAIN *domain, ZONE_LIST &zones);
