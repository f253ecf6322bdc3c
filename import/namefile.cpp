/*
 * Parses a name file into entries of type, unit, name and resolved path, and searches a folder for
 * the name files whose BAS entry is a given basic package file. The search parses each candidate
 * into a temporary object, and Find_For then reads the first match again into its own. The lookups
 * work on the entries the last read kept, and find nothing after a failed one.
 */
#include "import/namefile.h"

#include "core/dirlist.h"
#include "core/textline.h"
#include "import/fortfmt.h"
#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <new>
#include <strings.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The engine's file types in the order of its package unit table.
const char *const PACKAGE_TYPES[] = {"BCF", "WEL", "DRN", "RIV", "EVT", "TLK", "GHB", "RCH", "SIP", "DE4", "SOR",
                                     "OC",  "PCG", "GFD", "",    "HFB", "RES", "STR", "IBS", "CHD", "FHB"};

// A name file is a few lines; anything larger in the folder is some other file.
const std::uintmax_t LARGEST_NAME_FILE = 1 << 20;
// How many files of a folder are looked at for the name file.
const int MOST_CANDIDATES = 2000;

std::string Upper(std::string text)
{
	// toupper is undefined for negative values, so bytes above 127 pass through unsigned char
	// first.
	for (char &c : text)
		c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
	return text;
}

// Compares the files on disk, not their spelling, so "a/../b.bas" and "b.bas" match where both
// lead to one file. A path that does not exist matches nothing.
bool Same_File(const std::string &a, const std::string &b)
{
	std::error_code error;
	return !a.empty() && !b.empty() && fs::equivalent(a, b, error) && !error;
}

} // namespace

const char *Package_Type(int slot)
{
	const int types = static_cast<int>(sizeof PACKAGE_TYPES / sizeof PACKAGE_TYPES[0]);
	// Slot 14 holds "" in the table, and slots 21 to 23 lie past its end: both give "".
	return slot >= 0 && slot < types ? PACKAGE_TYPES[slot] : "";
}

std::string NAME_FILE::Resolve(const std::string &folder, const std::string &name)
{
	std::string clean = name;
	std::replace(clean.begin(), clean.end(), '\\', '/');
	bool drive = clean.size() >= 2 && std::isalpha(static_cast<unsigned char>(clean[0])) && clean[1] == ':';
	// "C:\run\a.bas" becomes "C:/run/a.bas" and then "a.bas"; with a drive letter only this last
	// part is looked for, in the folder.
	std::string bare = clean.substr(clean.find_last_of('/') == std::string::npos ? 0 : clean.find_last_of('/') + 1);
	if (!drive)
	{
		std::string full = !clean.empty() && clean[0] == '/' ? clean : folder + clean;
		std::string found = Gv_Find_File(full);
		if (!found.empty())
			return found;
	}
	std::string found = Gv_Find_File(folder + bare);
	if (!found.empty())
		return found;
	// Nothing was found, yet a path still comes back, so a caller cannot tell from it that the
	// file is missing.
	return drive ? folder + bare : (!clean.empty() && clean[0] == '/' ? clean : folder + clean);
}

int NAME_FILE::Read(const std::string &file_path)
{
	path.clear();
	entries.clear();
	FILE *file = Gv_Open_File(file_path, "r");
	if (!file)
		return 0;
	std::string folder = Gv_Folder_Of(file_path);
	// Entries gather here and reach the member only once the whole file has parsed, so a bad line
	// leaves the object empty.
	std::vector<NAME_FILE_ENTRY> read;
	std::string line;
	int good = 1;
	while (good && Gv_Read_Line(file, line))
	{
		size_t column = 0;
		std::string type, unit, name;
		// Skipped before the LIST check, so blank lines and comments may stand above the first
		// entry.
		if (!Next_Word(line, column, type) || type[0] == '#')
			continue;
		NAME_FILE_ENTRY entry;
		entry.type = Upper(type);
		// An empty list means this is the first entry; other text files of the folder mostly end
		// here.
		if (read.empty() && entry.type != "LIST")
			good = 0;
		else if (!Next_Word(line, column, unit) ||
		         !Fortran_Integer(unit.c_str(), static_cast<int>(unit.size()), FIELD_STRICT, entry.unit) ||
		         !Next_Word(line, column, name))
			good = 0;
		else
		{
			entry.name = name;
			entry.path = Resolve(folder, name);
			entry.binary = entry.type == "DATA(BINARY)";
			read.push_back(entry);
		}
	}
	std::fclose(file);
	if (!good || read.empty())
		return 0;
	path = file_path;
	entries = std::move(read);
	return 1;
}

std::vector<std::string> NAME_FILE::Find_All_For(const std::string &bas_path)
{
	std::string folder = Gv_Folder_Of(bas_path);
	std::vector<std::string> names, others;
	// Listed by the system's own calls: the standard library's listing cannot say that memory
	// ran out (it ends the program), and an import may run out of memory anywhere.
	const int at = open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
	// Closes the folder on each way out, the throw below included. The pointer is to a local and
	// is never null, so the deleter itself must test for a failed open.
	const std::unique_ptr<const int, void (*)(const int *)> held(&at, [](const int *fd) {
		if (*fd >= 0)
			close(*fd);
	});
	std::vector<GV_FOLDER_ENTRY> listed;
	// Memory refused while listing ends the import, as anywhere else in it.
	if (at >= 0 && Gv_List_Folder(at, listed, MOST_CANDIDATES) == ENOMEM)
		throw std::bad_alloc();
	for (const GV_FOLDER_ENTRY &entry : listed)
	{
		const std::string &name = entry.name;
		struct stat info;
		// Flag 0 follows symbolic links, so a link to a regular file counts.
		if (fstatat(at, name.c_str(), &info, 0) != 0 || !S_ISREG(info.st_mode) ||
			static_cast<std::uintmax_t>(info.st_size) > LARGEST_NAME_FILE)
			continue;
		std::string candidate = folder + name;
		if (Same_File(candidate, bas_path))
			continue;
		const size_t dot = name.find_last_of('.');
		// A name that only starts with a dot, such as ".nam", has no extension and goes with the
		// others.
		const std::string extension = dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
		(strcasecmp(extension.c_str(), ".nam") == 0 ? names : others).push_back(candidate);
	}
	// Sorted apart and then joined, so the first match does not depend on the order the folder is
	// listed in.
	std::sort(names.begin(), names.end());
	std::sort(others.begin(), others.end());
	names.insert(names.end(), others.begin(), others.end());
	std::vector<std::string> listing;
	for (const std::string &candidate : names)
	{
		NAME_FILE file;
		if (file.Read(candidate) && file.Lists_As_BAS(bas_path))
			listing.push_back(candidate);
	}
	return listing;
}

int NAME_FILE::Find_For(const std::string &bas_path)
{
	path.clear();
	entries.clear();
	const std::vector<std::string> listing = Find_All_For(bas_path);
	return !listing.empty() && Read(listing.front());
}

int NAME_FILE::Lists_As_BAS(const std::string &bas_path) const
{
	for (const NAME_FILE_ENTRY &entry : entries)
		if (entry.type == "BAS" && Same_File(entry.path, bas_path))
			return 1;
	return 0;
}

std::string NAME_FILE::BAS_Path() const
{
	for (const NAME_FILE_ENTRY &entry : entries)
		if (entry.type == "BAS")
			return entry.path;
	return "";
}

std::string NAME_FILE::Folder() const
{
	return Gv_Folder_Of(path);
}

const NAME_FILE_ENTRY *NAME_FILE::Entry(int unit) const
{
	// The first entry wins where a unit is listed twice.
	for (const NAME_FILE_ENTRY &entry : entries)
		if (entry.unit == unit)
			return &entry;
	return nullptr;
}

int NAME_FILE::Unit_Of_Type(const char *type) const
{
	for (const NAME_FILE_ENTRY &entry : entries)
		if (entry.type == type)
			return entry.unit;
	return 0;
}

void NAME_FILE::Package_Units(int iunit[IUNIT_SLOTS]) const
{
	for (int slot = 0; slot < IUNIT_SLOTS; ++slot)
		iunit[slot] = 0;
	const int types = static_cast<int>(sizeof PACKAGE_TYPES / sizeof PACKAGE_TYPES[0]);
	// Here the last entry of a type wins, while Unit_Of_Type returns the first. Types outside the
	// table, such as LIST or BAS, fill no slot.
	for (const NAME_FILE_ENTRY &entry : entries)
		for (int slot = 0; slot < types && slot < IUNIT_SLOTS; ++slot)
			if (PACKAGE_TYPES[slot][0] && entry.type == PACKAGE_TYPES[slot])
				iunit[slot] = entry.unit;
}
