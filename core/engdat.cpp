/*
 * Holds the builds of the engine list in one vector per kind and answers which build serves an
 * engine. Read refills all the vectors from the file, and Append joins the builds of a second
 * table behind them. Build_For turns an engine name into a kind through Kind_Of, then narrows that
 * kind's builds by what their display names hold. The constant tables at the top drive these
 * lookups, so the name tests and the ini sections stay in step.
 */
#include "core/engdat.h"

#include "core/textline.h"
#include "core/utf8.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// More builds than anyone installs: a count beyond it is a damaged file.
const int MOST_BUILDS = 1000;
// The longest line the program keeps of the file.
const size_t LONGEST_LINE = 254;

// Indexed by KIND, so the order here must follow the enum. Read puts these words into its errors.
const char *const KIND_NAMES[ENGINE_TABLE::KINDS] = {"MODFLOW", "MODPATH", "Zone Budget", "transport"};

// The flow engines of the engine-run ini and the kind of build each runs; the transport
// engines are named by their MT3D version's section (below).
struct ENGINE_NAME
{
	const char *engine;
	int kind;
};
const ENGINE_NAME ENGINES[] = {{"ModFlow", ENGINE_TABLE::MODFLOW},
                               {"ModPath(F)", ENGINE_TABLE::MODPATH},
                               {"ModPath(B)", ENGINE_TABLE::MODPATH},
                               {"ZoneBudget", ENGINE_TABLE::ZONE_BUDGET}};

// The MT3D versions: what a build's display name holds, tested in this order, and the
// engine-run ini's section of the version.
struct MT3D_VERSION
{
	const char *in_name;
	int version;
	const char *section;
};
// The first match wins: a name holding both "MT3D96" and "1.1" is version 3, not 1.
const MT3D_VERSION MT3D_VERSIONS[] = {
	{"MT3D96", 3, "MT3D96"}, {"1.86", 2, "MT3D186"}, {"1.5", 4, "MT3D150"}, {"1.1", 1, "MT3D110"}};

int Is_Transport_Engine(const std::string &engine)
{
	for (const MT3D_VERSION &version : MT3D_VERSIONS)
		if (engine == version.section)
			return 1;
	return 0;
}

int Read_Entry_Line(FILE *file, std::string &line)
{
	if (!Gv_Read_Line(file, line))
		return 0;
	line = Gv_Cut_UTF8(line, LONGEST_LINE);
	return 1;
}

std::string Trimmed(const std::string &text)
{
	// Leading blanks stay. A text of blanks alone finds no last character and becomes empty.
	size_t end = text.find_last_not_of(" \t");
	return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

} // namespace

std::string ENGINE_TABLE::Read(const std::string &path)
{
	// Cleared before the file is opened, so a failed open leaves no builds of an earlier Read.
	for (std::vector<ENTRY> &kind : entries)
		kind.clear();
	FILE *file = std::fopen(path.c_str(), "r");
	opened = file != nullptr;
	if (!file)
		return "the engine list " + path + " cannot be read";
	std::string error;
	// The break in the build loop leaves only that loop; the test of error here ends the outer
	// one.
	for (int kind = 0; kind < KINDS && error.empty(); ++kind)
	{
		std::string line;
		if (!Read_Entry_Line(file, line))
		{
			error = "the engine list " + path + " has no " + KIND_NAMES[kind] + " block";
			break;
		}
		// A count that is not a number counts no builds.
		long count = std::atol(line.c_str());
		if (count > MOST_BUILDS)
		{
			error = "the " + std::string(KIND_NAMES[kind]) + " block of the engine list " + path + " counts " +
				std::to_string(count) + " builds";
			break;
		}
		// A count of zero or less reads no build lines, and the next line is then the count of the
		// next block.
		for (long i = 0; i < count; ++i)
		{
			ENTRY entry;
			if (!Read_Entry_Line(file, entry.name) || !Read_Entry_Line(file, entry.program))
			{
				error = "the engine list " + path + " ends inside its " + KIND_NAMES[kind] + " block";
				break;
			}
			entry.program = Trimmed(entry.program);
			entries[kind].push_back(entry);
		}
	}
	std::fclose(file);
	// Blocks read before the failure already hold builds, so they are emptied too.
	if (!error.empty())
		for (std::vector<ENTRY> &kind : entries)
			kind.clear();
	return error;
}

void ENGINE_TABLE::Append(const ENGINE_TABLE &other)
{
	for (int kind = 0; kind < KINDS; ++kind)
		entries[kind].insert(entries[kind].end(), other.entries[kind].begin(), other.entries[kind].end());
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

// The pointer leads into this table's own vector: a later Read or Append may leave it dangling. An
// empty modflow_version accepts the first MODFLOW build.
const ENGINE_TABLE::ENTRY *ENGINE_TABLE::Build_For(const std::string &engine, const std::string &modflow_version) const
{
	int kind = Kind_Of(engine);
	if (kind < 0)
		return nullptr;
	for (const ENTRY &entry : entries[kind])
	{
		if (kind == MODFLOW && !modflow_version.empty() && entry.name.find(modflow_version) == std::string::npos)
			continue;
		if (kind == TRANSPORT)
		{
			// A display name holding "1.5" gives version 4 and so "MT3D150". An unknown version
			// gives null, which must be ruled out before the comparison with a string.
			const char *section = MT3D_Section(MT3D_Version_Of(entry.name));
			if (!section || engine != section)
				continue;
		}
		return &entry;
	}
	return nullptr;
}

int ENGINE_TABLE::Kind_Of(const std::string &engine)
{
	for (const ENGINE_NAME &name : ENGINES)
		if (engine == name.engine)
			return name.kind;
	return Is_Transport_Engine(engine) ? TRANSPORT : -1;
}

const char *ENGINE_TABLE::Kind_Name(int kind)
{
	return kind >= 0 && kind < KINDS ? KIND_NAMES[kind] : "";
}

std::string ENGINE_TABLE::Program_Name(const std::string &program)
{
	size_t separator = program.find_last_of("\\/");
	return separator == std::string::npos ? program : program.substr(separator + 1);
}

// 0 is a real answer here, so callers must compare with -1 and not test for truth.
int ENGINE_TABLE::MODFLOW_Version_Of(const std::string &name)
{
	if (name.find("MODFLOW 96") != std::string::npos)
		return 1;
	if (name.find("MODFLOW 88") != std::string::npos)
		return 0;
	return -1;
}

int ENGINE_TABLE::MT3D_Version_Of(const std::string &name)
{
	for (const MT3D_VERSION &version : MT3D_VERSIONS)
		if (name.find(version.in_name) != std::string::npos)
			return version.version;
	return -1;
}

const char *MT3D_Section(int version)
{
	for (const MT3D_VERSION &known : MT3D_VERSIONS)
		if (known.version == version)
			return known.section;
	return nullptr;
}

// Equal prefixes mean key has at least length characters, so key[length] is at worst the
// terminator, which the digit test refuses. With the prefix "engine", "engine12" gives 12, while
// "engine", "engine01" and "engine1a" give 0. Nine digits reach at most 999999999, which fits a
// 32-bit long.
long Numbered_Key(const char *key, const char *prefix)
{
	const size_t length = prefix ? std::strlen(prefix) : 0;
	if (!key || !prefix || std::strncmp(key, prefix, length) != 0 || key[length] < '1' || key[length] > '9')
		return 0;
	const char *digits = key + length;
	const size_t count = std::strlen(digits);
	if (count > 9 || std::strspn(digits, "0123456789") != count)
		return 0;
	return std::strtol(digits, nullptr, 10);
}

int Engine_Key(const char *key)
{
	return Numbered_Key(key, "engine") != 0;
}
