// The MODFLOW-96 name file: one "type unit name" line per file of a data set, the listing
// file first. The import finds the one beside a basic package file that lists that file,
// takes the package unit numbers from it, and the files of units that arrays name.
#pragma once

#include <string>
#include <vector>

const int IUNIT_SLOTS = 24;

// The engine's file type of a package unit slot ("BCF" for slot 0 ... "FHB" for slot 20);
// "" for a slot no package of the engine takes.
const char *Package_Type(int slot);

struct NAME_FILE_ENTRY
{
	std::string type; // upper case: "BAS", "BCF", "DATA(BINARY)" ...
	int unit = 0;
	std::string name; // as written
	std::string path; // the file it names
	int binary = 0;   // DATA(BINARY)
};

class NAME_FILE
{
public:
	// Reads a name file; 0, with nothing kept, when the file is not one (its first entry
	// must be LIST, each entry a type, a unit number and a name).
	int Read(const std::string &path);
	// Looks through the files in the folder of a basic package file for the name file
	// that lists it as its BAS file; 0 when there is none. Of several, the first of
	// Find_All_For is read.
	int Find_For(const std::string &bas_path);
	// Every name file in the folder of a basic package file that lists it as its BAS file:
	// ".nam" files first, each group in name order. Each is a data set of its own.
	static std::vector<std::string> Find_All_For(const std::string &bas_path);
	// Whether its BAS entry is that file.
	int Lists_As_BAS(const std::string &bas_path) const;
	// The file of its BAS entry, "" when it has none.
	std::string BAS_Path() const;

	int Found() const { return !path.empty(); }
	const std::string &Path() const { return path; }
	// The folder the names are relative to, ending with '/' ("" for the current one).
	std::string Folder() const;
	const std::vector<NAME_FILE_ENTRY> &Entries() const { return entries; }
	// The entry of a unit, null when the file does not list it.
	const NAME_FILE_ENTRY *Entry(int unit) const;
	// The unit of the entry of a type ("BAS"), 0 when there is none.
	int Unit_Of_Type(const char *type) const;
	// The package unit numbers as the engine assigns them by file type (BCF slot 0, WEL 1
	// ... CHD 19); 0 in a slot no entry fills.
	void Package_Units(int iunit[IUNIT_SLOTS]) const;

	// A file that a data set names, found from its folder: '\' separators become '/',
	// a drive letter or a path that does not lead anywhere falls back to the bare name in
	// the folder, and names are matched without regard to case.
	static std::string Resolve(const std::string &folder, const std::string &name);

private:
	std::string path;
	std::vector<NAME_FILE_ENTRY> entries;
};
