// The engine list engine.dat: four blocks, MODFLOW, MODPATH, Zone Budget and transport,
// each a count line (a count that is not a number counts no builds) and then two lines per
// build, its display name and its program. Lines keep at most 254 characters. The one
// reader of the file, for the modelling program and the engine-run controller alike, with
// the rules that tell from a build's display name which MODFLOW and which MT3D it is.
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
		std::string program; // trailing blanks cut
	};

	// Reads the file; answers "" or why it cannot be used (the table is then empty).
	std::string Read(const std::string &path);
	// Whether the last Read could open its file at all.
	int Opened() const { return opened; }

	const std::vector<ENTRY> &Entries(int kind) const { return entries[kind]; }
	// Adds the builds of another table after these.
	void Append(const ENGINE_TABLE &other);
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

	// What a MODFLOW build's display name says it is: 1 MODFLOW 96 (the name holds
	// "MODFLOW 96"), 0 MODFLOW 88 ("MODFLOW 88"), -1 neither.
	static int MODFLOW_Version_Of(const std::string &name);
	// What a transport build's display name says it is, tested in this order: "MT3D96" 3,
	// "1.86" 2, "1.5" 4, "1.1" 1, anything else -1.
	static int MT3D_Version_Of(const std::string &name);

private:
	std::vector<ENTRY> entries[KINDS];
	int opened = 0;
};

// The number of an engine-run ini key made of `prefix` and a number from 1 on, written
// without leading zeros, of at most nine digits (engine1, note2 ...); 0 for any other key.
// More digits could pass for another number once read.
long Numbered_Key(const char *key, const char *prefix);
// Whether an engine-run ini key lists an engine (engine1, engine2 ...).
int Engine_Key(const char *key);

// The transport engine's section of the engine-run ini for an MT3D version: "MT3D96",
// "MT3D186", "MT3D150", "MT3D110"; null for any other version.
const char *MT3D_Section(int version);
