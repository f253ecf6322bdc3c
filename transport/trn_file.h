// The transport part of a project on disk: ten text files beside the project file, named
// after it with its last three characters replaced. Three hold the cells' concentration
// schedules, four a zone table with every cell's zone number, one the cells' transport-active
// flags and two the per-layer dispersion and chemical reaction settings. None of it needs a
// window: the transport module hands its tables and the model to these functions.
//
// Reading is all or nothing per file: a file is read and checked whole before the model
// takes any of it, so that a damaged file changes nothing and says why. A file made for
// another grid is passed over.
#pragma once

#include "core/chemset.h"
#include "core/dispset.h"
#include "shell/prop_mod.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class MODEL_DOMAIN;
class MODEL_UNITS;

// The files, in the order they are saved.
enum TRANSPORT_FILE_KIND
{
	TRANSPORT_RCH_CONC,     // ".mth" recharge-concentration schedules
	TRANSPORT_EVT_CONC,     // ".mtv" evapotranspiration-concentration schedules
	TRANSPORT_SOURCE_CONC,  // ".mts" point-source schedules
	TRANSPORT_CONST_CONC,   // ".mtn" constant-concentration properties, each cell's reference + 1
	TRANSPORT_INITIAL_CONC, // ".mti" initial-concentration zones
	TRANSPORT_ACTIVE,       // ".mtt" transport-active flags
	TRANSPORT_DISPERSION,   // ".mds" dispersion settings
	TRANSPORT_DISPERSIVITY, // ".mtd" longitudinal-dispersivity zones
	TRANSPORT_CHEMISTRY,    // ".mch" chemical reaction settings
	TRANSPORT_CHEM_ZONES,   // ".mcp" chemical reaction zones
	TRANSPORT_FILE_KINDS
};

// What the files hold besides the cells; every pointer must be given.
struct TRANSPORT_DATA
{
	MODEL_DOMAIN *domain = nullptr;
	PROPERTY_LIST *dispersivity = nullptr; // DISPERSIVITY_PROPERTY
	PROPERTY_LIST *initial = nullptr;      // INIT_CONC_PROPERTY
	PROPERTY_LIST *constant = nullptr;     // CONST_CONC_PROPERTY
	PROPERTY_LIST *chemical = nullptr;     // CHEMICAL_REACTION_PROPERTY
	DISPERSION_SETTINGS *dispersion = nullptr;
	CHEMICAL_REACTION_SETTINGS *chemistry = nullptr;
};

// The tables and settings of the transport data, owned together: empty tables, zero
// dispersion parameters and no reaction, the bulk density in the units' mass and length.
class TRANSPORT_TABLES
{
public:
	explicit TRANSPORT_TABLES(MODEL_UNITS *units) : chemistry(units) {}
	TRANSPORT_TABLES(const TRANSPORT_TABLES &) = delete;
	TRANSPORT_TABLES &operator=(const TRANSPORT_TABLES &) = delete;

	// These tables with the model's cells.
	TRANSPORT_DATA Data(MODEL_DOMAIN *domain);

	PROPERTY_LIST dispersivity;
	PROPERTY_LIST initial;
	PROPERTY_LIST constant;
	PROPERTY_LIST chemical;
	DISPERSION_SETTINGS dispersion;
	CHEMICAL_REACTION_SETTINGS chemistry;
};

// ".mth" ... ".mcp"; null outside the kinds.
const char *Transport_Extension(int kind);
// The project path with its last three characters replaced by the extension's letters;
// "" for a path too short to hold them.
std::string Transport_File_Name(const std::string &project_path, int kind);

// One file's text on an open stream; 1 when the stream took it all.
int Write_Transport_File(FILE *file, const TRANSPORT_DATA &data, int kind);

enum
{
	TRANSPORT_READ = 1,
	TRANSPORT_OTHER_GRID = -1, // made for another grid: passed over, nothing changed
	TRANSPORT_DAMAGED = 0      // nothing changed; why says what is wrong
};
int Read_Transport_File(FILE *file, TRANSPORT_DATA &data, int kind, std::string *why = nullptr);

// Every layer its own chemical reaction zone, numbered from the top layer (zone 1) down,
// with the settings' per-layer values (element 0 the top layer); each cell of a layer
// refers to its layer's zone.
void Build_Layer_Chemistry(TRANSPORT_DATA &data);

// Writes the ten files; the texts of the files that could not be written (each file is
// replaced only when it was written whole).
std::vector<std::string> Save_Transport_Files(const std::string &project_path, const TRANSPORT_DATA &data);
// Reads the files in their order; the chemical reaction zones are read only when the
// transport engine is MT3D96 (mt3d_version answers 3), else, or when the zone file is
// missing or not of this grid, they are built per layer. Missing files change nothing.
// Answers the texts of the damaged files.
std::vector<std::string> Load_Transport_Files(const std::string &project_path, TRANSPORT_DATA &data,
	const std::function<int()> &mt3d_version);
