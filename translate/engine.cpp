/*
 * Loads engine.dat and answers questions about its entries by kind and 1-based position. Read
 * fills a fresh table and appends it to the member table, which the name, program and version
 * methods consult. Before a successful load the counts are zero and both version methods give -1.
 */
#include "translate/engine.h"

#include "core/trace.h"
#include "platform/files.h"

#include <cctype>

int ENGINE_LIST::Read_Project_List(const std::string &program_folder)
{
	// A damaged file that opens still gives 1, so the program folder's copy is not tried and
	// Damage keeps the reason.
	if (Read("engine.dat"))
		return 1;
	std::string path = Gv_Find_File(program_folder, "engine.dat");
	return Read(path.empty() ? program_folder + "engine.dat" : path);
}

int ENGINE_LIST::Read(const std::string &file_name)
{
	std::string found = Gv_Find_File(file_name);
	ENGINE_TABLE read;
	damage = read.Read(found.empty() ? file_name : found);
	// Said to the user as a sentence of its own.
	if (!damage.empty())
		damage[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(damage[0])));
	if (!read.Opened())
		return 0;
	table.Append(read);
	return 1;
}

std::string ENGINE_LIST::Name(int kind, int position) const
{
	if (kind < 0 || kind >= ENGINE_TABLE::KINDS || position < 1 || position > Count(kind))
		return std::string();
	return table.Entries(kind)[static_cast<size_t>(position - 1)].name;
}

std::string ENGINE_LIST::Program(int kind, int position) const
{
	if (kind < 0 || kind >= ENGINE_TABLE::KINDS || position < 1 || position > Count(kind))
		return std::string();
	return table.Entries(kind)[static_cast<size_t>(position - 1)].program;
}

int ENGINE_LIST::MODFLOW_Version(int *choice)
{
	int count = Count(ENGINE_MODFLOW);
	if (choice[ENGINE_MODFLOW] < 1 || choice[ENGINE_MODFLOW] > count)
		choice[ENGINE_MODFLOW] = 1;
	if (!count)
		return -1;
	std::string name = Name(ENGINE_MODFLOW, choice[ENGINE_MODFLOW]);
	CORE_TRACE(name.c_str(), "engine", 1);
	return ENGINE_TABLE::MODFLOW_Version_Of(name);
}

int ENGINE_LIST::MT3D_Version(int *choice)
{
	int count = Count(ENGINE_TRANSPORT);
	// Unlike MODFLOW_Version, which falls back to entry 1, a choice past the end becomes the last
	// entry: 9 of 4 gives 4.
	if (choice[ENGINE_TRANSPORT] < 1)
		choice[ENGINE_TRANSPORT] = 1;
	else if (choice[ENGINE_TRANSPORT] > count && count > 0)
		choice[ENGINE_TRANSPORT] = count;
	if (!count)
		return -1;
	return ENGINE_TABLE::MT3D_Version_Of(Name(ENGINE_TRANSPORT, choice[ENGINE_TRANSPORT]));
}
