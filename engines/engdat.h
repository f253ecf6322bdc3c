// The engine list engine.dat of the program folder as the controller reads it: four blocks,
// MODFLOW, MODPATH, Zone Budget and transport, each a count line and then two lines per
// build, its display name and its program.
#pragma once

#include <string>
#include <vector>

class ENGINE_TABLE
{
public:
	enum KIND
	{
		MODFLOW,
		MODPATH,
		ZONE_BUDGET,
		TRANSPORT,
		KINDS
	};
	struct ENTRY
	{
		std::string name;
		std::string program;
	};

	// Reads the file; answers "" or why it cannot be used (the table is then empty).
	std::string Read(const std::string &path);

	const std::vector<ENTRY> &Entries(int kind) const { return entries[kind]; }
	// 1 when a build of the kind has the program of that name (the part after its last \ or /).
	int Has_Program(int kind, const std::string &program_name) const;
	// The build an engine of the engine-run ini runs when no run batch names it: for
	// "ModFlow" the first whose name holds `modflow_version` ("MODFLOW 96"), for a
	// transport engine the first of its version, otherwise the first of the kind. Null
	// when there is none.
	const ENTRY *Build_For(const std::string &engine, const std::string &modflow_version) const;

	// The kind of an engine name of the engine-run ini ("ModFlow", "ModPath(F)",
	// "ModPath(B)", "ZoneBudget", "MT3D96", "MT3D186", "MT3D150", "MT3D110"); -1 for others.
	static int Kind_Of(const std::string &engine);
	static const char *Kind_Name(int kind);
	// The program's name: the part of a program line after its last \ or /.
	static std::string Program_Name(const std::string &program);

private:
	std::vector<ENTRY> entries[KINDS];
};
