// Settings files of sections and key=value pairs, held whole in memory. Reading a value
// never touches the disk; only Save writes the file back.
#pragma once

#include "core/dllist.h"

#include <cstdio>
#include <string>

// One key=value line; a comment line is a pair whose key is ";" and whose value is the line.
class PAIR
{
public:
	PAIR(const char *key = "", const char *value = "");
	virtual ~PAIR() {}

	// Reads one line; answers 1 when it held a pair or a comment, 0 at the end of the file or
	// on any other line (which is consumed).
	int Read(FILE *file);
	void Set_Value(const char *text);
	void Write(FILE *file) const;

	const char *Key() const { return key.c_str(); }
	const char *Value() const { return value.c_str(); }

private:
	std::string key;
	std::string value;
};

// A named list of pairs in file order. Lookups do not move the list's cursor.
class SECTION : public DLLIST<PAIR>
{
public:
	explicit SECTION(const char *name = "");

	// Reads a "[name]" line and the pairs after it, up to and including the first line that
	// is neither a pair nor a comment. Answers 0 when no section header was read.
	int Read(FILE *file);

	const char *Name() const { return name.c_str(); }
	// Value of the first pair with the key, or null.
	const char *Find_Pair(const char *key) const;
	const char *Get_String(const char *key, const char *default_text) const;
	// A missing key throws INI_EXCEPTION 2 with the key as its message.
	double Get_Double(const char *key) const;
	int Get_Int(const char *key) const;
	double Get_Double_Or(const char *key, double default_value) const;
	int Get_Int_Or(const char *key, int default_value) const;
	// Sets every pair with the key; adds none when it is missing.
	void Set_Value(const char *key, const char *text);
	void Set_Double(const char *key, double value);
	void Write(FILE *file) const;

private:
	PAIR *Pair_Of(LINK_BASE *link) const { return Item_Of(link); }

	std::string name;
};

class INI_FILE : public DLLIST<SECTION>
{
public:
	// Loads the file; one that cannot be opened gives an empty INI_FILE.
	explicit INI_FILE(const char *file_name);
	// Reads an open file from its start; such an INI_FILE has no name and Save writes nothing.
	explicit INI_FILE(FILE *file);

	// Rewinds and appends the sections read; answers 1 when any section was read.
	int Load(FILE *file);

	SECTION *Find_Section(const char *name) const;
	// The section, or INI_EXCEPTION 1 with the name as its message when there is none.
	SECTION *Get_Section(const char *name) const;
	const char *Find_Value(const char *section, const char *key) const;
	// Answers 1 when the content changed, 0 when the key already held exactly that value.
	// A missing key is appended to the first section of the name, a missing section to the file.
	int Set_String(const char *section, const char *key, const char *value);
	int Set_Double(const char *section, const char *key, double value);
	int Set_Int(const char *section, const char *key, int value);

	void Write(FILE *file) const;
	// Writes the file back under its name; answers 1 when it was written whole.
	int Save();
	const char *File_Name() const { return has_name ? file_name.c_str() : nullptr; }

private:
	std::string file_name;
	int has_name = 0;
};
