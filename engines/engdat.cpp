/*
 * Loads the engine list into one vector of builds per kind and answers lookups on it. Read fills
 * the table and must come before Has_Program and Build_For, which search it in file order. The
 * fixed ENGINES table ties each engine name to a kind and, for transport, to a version number that
 * is matched against the one worked out from a build's display name.
 */
#include "engines/engdat.h"

#include "core/textline.h"

#include <cstdio>
#include <cstdlib>

namespace {

// More builds than anyone installs: a count beyond it is a damaged file.
const int MOST_BUILDS = 1000;

// Indexed by ENGINE_TABLE::KIND, so the order must follow that enum.
const char *const KIND_NAMES[ENGINE_TABLE::KINDS] = {"MODFLOW", "MODPATH", "Zone Budget", "transport"};

struct ENGINE_NAME
{
	const char *engine;
	int kind;
	int transport_version; // as the engine list tells the transport builds apart
};
const ENGINE_NAME ENGINES[] = {
	{"ModFlow", ENGINE_TABLE::MODFLOW, 0},
	{"ModPath(F)", ENGINE_TABLE::MODPATH, 0},
	{"ModPath(B)", ENGINE_TABLE::MODPATH, 0},
	{"ZoneBudget", ENGINE_TABLE::ZONE_BUDGET, 0},
	{"MT3D96", ENGINE_TABLE::TRANSPORT, 3},
	{"MT3D186", ENGINE_TABLE::TRANSPORT, 2},
	{"MT3D150", ENGINE_TABLE::TRANSPORT, 4},
	{"MT3D110", ENGINE_TABLE::TRANSPORT, 1},
};

// The match is exact, case included; any other name gives null, which callers must test.
const ENGINE_NAME *Engine_Name(const std::string &engine)
{
	for (const ENGINE_NAME &name : ENGINES)
		if (engine == name.engine)
			return &name;
	return nullptr;
}

// The transport version a build's display name stands for, tested in the engine list's order.
int Transport_Version(const std::string &name)
{
	// The first match wins, so the order matters: a name holding both "MT3D96" and "1.10" gives 3,
	// not 1.
	if (name.find("MT3D96") != std::string::npos)
		return 3;
	if (name.find("1.86") != std::string::npos)
		return 2;
	if (name.find("1.5") != std::string::npos)
		return 4;
	if (name.find("1.1") != std::string::npos)
		return 1;
	// No row of ENGINES has version -1, so Build_For passes over such a build for every transport
	// engine.
	return -1;
}

std::string Trimmed(const std::string &text)
{
	size_t end = text.find_last_not_of(" \t");
	return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

} // namespace

std::string ENGINE_TABLE::Read(const std::string &path)
{
	for (std::vector<ENTRY> &kind : entries)
		kind.clear();
	FILE *file = std::fopen(path.c_str(), "r");
	if (!file)
		return "the engine list " + path + " cannot be read";
	std::string error;
	for (int kind = 0; kind < KINDS && error.empty(); ++kind)
	{
		std::string line;
		if (!Gv_Read_Line(file, line))
		{
			error = "the engine list " + path + " has no " + KIND_NAMES[kind] + " block";
			break;
		}
		// A count that is not a number counts no builds.
		long count = std::atol(line.c_str());
		// Only the upper bound needs a test, as a zero or negative count just skips the loop
		// below.
		if (count > MOST_BUILDS)
		{
			error = "the " + std::string(KIND_NAMES[kind]) + " block of the engine list " + path + " counts " +
				std::to_string(count) + " builds";
			break;
		}
		for (long i = 0; i < count; ++i)
		{
			ENTRY entry;
			if (!Gv_Read_Line(file, entry.name) || !Gv_Read_Line(file, entry.program))
			{
				// The break leaves only the inner loop; the outer one stops because error is no
				// longer empty.
				error = "the engine list " + path + " ends inside its " + KIND_NAMES[kind] + " block";
				break;
			}
			// Trailing blanks would make Has_Program's exact comparison fail.
			entry.program = Trimmed(entry.program);
			entries[kind].push_back(entry);
		}
	}
	std::fclose(file);
	// Blocks read before the failure are dropped too, so a failed read never leaves half a table.
	if (!error.empty())
		for (std::vector<ENTRY> &kind : entries)
			kind.clear();
	return error;
}

int ENGINE_TABLE::Has_Program(int kind, const std::string &program_name) const
{
	if (kind < 0 || kind >= KINDS)
		return 0;
	for (const ENTRY &entry : entries[kind])
		if (Program_Name(entry.program) == program_name)
			return 1;
	return 0;
}

// Skips builds that fail the test for their kind and returns the first one left. An empty
// modflow_version accepts the first MODFLOW build. The pointer leads into entries, so it must not
// be kept across another Read.
const ENGINE_TABLE::ENTRY *ENGINE_TABLE::Build_For(const std::string &engine, const std::string &modflow_version) const
{
	const ENGINE_NAME *name = Engine_Name(engine);
	if (!name)
		return nullptr;
	for (const ENTRY &entry : entries[name->kind])
	{
		if (name->kind == MODFLOW && !modflow_version.empty() && entry.name.find(modflow_version) == std::string::npos)
			continue;
		if (name->kind == TRANSPORT && Transport_Version(entry.name) != name->transport_version)
			continue;
		return &entry;
	}
	return nullptr;
}

int ENGINE_TABLE::Kind_Of(const std::string &engine)
{
	const ENGINE_NAME *name = Engine_Name(engine);
	return name ? name->kind : -1;
}

const char *ENGINE_TABLE::Kind_Name(int kind)
{
	return kind >= 0 && kind < KINDS ? KIND_NAMES[kind] : "";
}

// Either slash separates, whichever comes last: "bin\mf/a.exe" gives "a.exe". Without a separator
// the whole text is the name, and a path ending in one gives "".
std::string ENGINE_TABLE::Program_Name(const std::string &program)
{
	size_t separator = program.find_last_of("\\/");
	return separator == std::string::npos ? program : program.substr(separator + 1);
}
