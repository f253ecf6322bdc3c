// The engine list: the builds of the MODFLOW, MODPATH, Zone Budget and transport engines
// that engine.dat offers, and which MODFLOW and MT3D version the project's choice means.
#pragma once

#include "core/dllist.h"

#include <string>

// Engine kinds: blocks of engine.dat and positions of the choice record.
enum
{
	ENGINE_MODFLOW = 0,
	ENGINE_MODPATH = 1,
	ENGINE_ZONE_BUDGET = 2,
	ENGINE_TRANSPORT = 3
};

class ENGINE_LIST
{
public:
	ENGINE_LIST() {}
	virtual ~ENGINE_LIST() {}

	// Appends the four blocks of the file (each a count line, then a name line and a
	// program line per entry); 0 when the file cannot be opened.
	int Read(const std::string &file_name);
	// "engine.dat" of the working folder, else the one in the program's folder; 0 when
	// neither can be read.
	int Read_Project_List(const std::string &program_folder);

	// The choice record holds the 1-based entry chosen of each kind (MODFLOW, MODPATH,
	// Zone Budget, transport, then two kept only). A choice outside its list is corrected
	// in place, and the answer is for the entry it was corrected to.
	// 1 MODFLOW 96, 0 MODFLOW 88, -1 neither (or no entries).
	int MODFLOW_Version(int *choice);
	// 3 MT3D96, 2 MT3D 1.86, 4 MT3D 1.5, 1 MT3D 1.1, -1 none of them (or no entries).
	int MT3D_Version(int *choice);

	int Count(int kind) const { return names[kind].Count(); }
	// The entry's display name and program, "" outside the list.
	std::string Name(int kind, int position) { return Text(names[kind], position); }
	std::string Program(int kind, int position) { return Text(programs[kind], position); }

private:
	static std::string Text(DLLIST<std::string> &list, int position);

	DLLIST<std::string> names[4];
	DLLIST<std::string> programs[4];
};

// The transport engine's section of the engine-run ini for an MT3D version: "MT3D96",
// "MT3D186", "MT3D150", "MT3D110"; null for any other version.
const char *MT3D_Section(int version);
