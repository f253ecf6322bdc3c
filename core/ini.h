// Settings files of sections and key=value pairs, held whole in memory. Reading a value
// never touches the disk; only Save writes the file back.
//
// A file is read whole, line by line: "[name]" opens a section, "key=value" and ";comment"
// lines belong to the section above them, blank lines are passed over wherever they stand.
// Any other line (and a pair or comment before the first section) is passed over too and
// named, with its file and line number, in Warnings: nothing after it is lost.
#pragma once

#include "core/dllist.h"

#include <cstdio>
#include <string>
#include <vector>

// A value of the file that is no number where a number was read: where it stands, its own
// text, and the text of the value used in its place as Set_Int or Set_Double writes it.
struct INI_DAMAGE
{
	std::string section;
	std::string key;
	std::string value;
	std::string used;
	long line = 0;
	std::string text; // what the warnings say of it
};

// One key=value line; a comment line is a pair whose key is ";" and whose value is the line.
class PAIR
{
public:
	PAIR(const char *key = "", const char *value = "");
	virtual ~PAIR() {}

	// Reads one line; answers 1 when it held a pair or a comment, 0 at the end of the file or
	// on any other line (which is consumed).
	int Read(FILE *file);
	// The same of a line already read (without its line end).
	int Parse(const std::string &line);
	void Set_Value(const char *text);
	void Write(FILE *file) const;

	const char *Key() const { return key.c_str(); }
	const char *Value() const { return value.c_str(); }
	// The pair's line in the file it was read from; 0 for a pair made since.
	long Line() const { return line; }
	void Set_Line(long number) { line = number; }

private:
	std::string key;
	std::string value;
	long line = 0;
};

// A named list of pairs in file order. Lookups do not move the list's cursor.
class SECTION : public DLLIST<PAIR>
{
public:
	explicit SECTION(const char *name = "");

	const char *Name() const { return name.c_str(); }
	// Value of the first pair with the key, or null.
	const char *Find_Pair(const char *key) const;
	const char *Get_String(const char *key, const char *default_text) const;
	// A missing key throws INI_EXCEPTION 2 with the key as its message. A value that is not a
	// number, all of it ("12abc"), gives 0 or the default, and a warning naming the file, the
	// line and the key.
	double Get_Double(const char *key) const;
	int Get_Int(const char *key) const;
	double Get_Double_Or(const char *key, double default_value) const;
	int Get_Int_Or(const char *key, int default_value) const;
	// Sets every pair with the key; adds none when it is missing.
	void Set_Value(const char *key, const char *text);
	void Set_Double(const char *key, double value);
	void Write(FILE *file) const;
	// Where the warnings of its values and their damage go, and the file they name.
	void Warn_To(std::vector<std::string> *sink, std::vector<INI_DAMAGE> *damage_sink, const std::string &where_)
	{
		warnings = sink;
		damage = damage_sink;
		where = where_;
	}

private:
	PAIR *Pair_Of(LINK_BASE *link) const { return Item_Of(link); }
	const PAIR *Find(const char *key) const;
	// The value of the pair as a number; the fallback, and a warning, when it is none.
	double Real_Of(const PAIR *pair, double fallback) const;
	int Int_Of(const PAIR *pair, int fallback) const;
	void Refuse(const PAIR *pair, const std::string &fallback) const;

	std::string name;
	std::vector<std::string> *warnings = nullptr;
	std::vector<INI_DAMAGE> *damage = nullptr;
	std::string where;
};

class INI_FILE : public DLLIST<SECTION>
{
public:
	// Loads the file; one that cannot be opened gives an empty INI_FILE. Only a regular file
	// of at most GV_INI_MOST bytes is read (core/regfile.h): a pipe, a folder or a device in
	// its place, or a larger file, is not read, and Unread says why.
	explicit INI_FILE(const char *file_name);
	// Reads an open file from its start; such an INI_FILE has no name and Save writes nothing.
	explicit INI_FILE(FILE *file);
	// The same, its warnings naming the file as `shown` (empty: "the settings").
	INI_FILE(FILE *file, const std::string &shown);

	// Rewinds and appends the sections read; answers 1 when any section was read.
	int Load(FILE *file);

	// The lines the loads passed over and the values read that were no numbers, each as
	// "<file> line <n>: ..." ("the settings line <n>: ..." for a file read without a name);
	// past twenty lines passed over, one line counts the rest.
	const std::vector<std::string> &Warnings() const { return warnings; }
	// The values read that were no numbers, each once, in the order they were read.
	const std::vector<INI_DAMAGE> &Damage() const { return damage; }
	// A save must not write over a damaged value without the user's word: each value of
	// `kept` (damage read from this file earlier) that the writes since left holding the
	// value used in its place gets its own text back; one the writes changed is the user's
	// new value and leaves the list.
	void Keep_Damaged(std::vector<INI_DAMAGE> &kept);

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
	// Why the file under its name was not read: "<file> is a named pipe (FIFO), not a file",
	// "<file> is too large for a settings file (...)"; "" when it was read or is not there.
	const std::string &Unread() const { return unread; }
	// Writes the file back under its name; answers 1 when it was written whole, else
	// Save_Refusal says why (the system's reason). A file that was not read (Unread) is not
	// written over: what it holds was never taken in.
	int Save();
	const std::string &Save_Refusal() const { return save_refusal; }
	const char *File_Name() const { return has_name ? file_name.c_str() : nullptr; }

private:
	std::string Where() const;

	std::string file_name;
	int has_name = 0;
	std::string shown_name;
	std::vector<std::string> warnings;
	std::vector<INI_DAMAGE> damage;
	std::string save_refusal;
	std::string unread, unread_why;
};

// The most bytes a settings file holds: an engine-run ini of many thousand notes is a few
// mebibytes.
constexpr long long GV_INI_MOST = 16LL << 20;
