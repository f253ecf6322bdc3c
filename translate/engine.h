// The engine list of the modelling program: the builds of the MODFLOW, MODPATH, Zone Budget
// and transport engines that engine.dat offers (read by core/engdat.h), and which MODFLOW
// and MT3D version the project's choice means.
#pragma once

#include "core/engdat.h"

#include <string>

// Engine kinds: blocks of engine.dat and positions of the choice record.
enum
{
	ENGINE_MODFLOW = ENGINE_TABLE::MODFLOW,
	ENGINE_MODPATH = ENGINE_TABLE::MODPATH,
	ENGINE_ZONE_BUDGET = ENGINE_TABLE::ZONE_BUDGET,
	ENGINE_TRANSPORT = ENGINE_TABLE::TRANSPORT
};

class ENGINE_LIST
{
public:
	ENGINE_LIST() {}
	virtual ~ENGINE_LIST() {}

	// Appends the four blocks of the file; 0 when the file cannot be opened. A file that
	// is not a whole engine list adds nothing, and Damage says why.
	int Read(const std::string &file_name);
	// "engine.dat" of the working folder, else the one in the program's folder; 0 when
	// neither can be read.
	int Read_Project_List(const std::string &program_folder);
	// Why the file last read is not a whole engine list, as a sentence ("The engine list
	// ... ends inside its MODPATH block"); "" when it is.
	const std::string &Damage() const { return damage; }

	// The choice record holds the 1-based entry chosen of each kind (MODFLOW, MODPATH,
	// Zone Budget, transport, then two kept only). A choice outside its list is corrected
	// in place, and the answer is for the entry it was corrected to.
	// 1 MODFLOW 96, 0 MODFLOW 88, -1 neither (or no entries).
	int MODFLOW_Version(int *choice);
	// 3 MT3D96, 2 MT3D 1.86, 4 MT3D 1.5, 1 MT3D 1.1, -1 none of them (or no entries).
	int MT3D_Version(int *choice);

	int Count(int kind) const { return static_cast<int>(table.Entries(kind).size()); }
	// The entry's display name and program, "" outside the list.
	std::string Name(int kind, int position) const;
	std::string Program(int kind, int position) const;

private:
	ENGINE_TABLE table;
	std::string damage;
};
