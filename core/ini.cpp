/*
 * Reads settings text into sections of pairs, answers lookups from memory and writes the result
 * back. Load turns each line into a section, a pair or a warning; a lookup goes from a section's
 * name to its first matching pair, whose text becomes a number only when asked for. A value that
 * fails conversion is reported through pointers to the warning and damage lists of the INI_FILE
 * that loaded it, so that object must outlive such reads. Damage from earlier reads goes to
 * Keep_Damaged after the setters have run and before Save.
 */
#include "core/ini.h"

#include "core/gvexcept.h"
#include "core/numfmt.h"
#include "core/regfile.h"
#include "core/safefile.h"
#include "core/textline.h"
#include "core/trace.h"

#include "core/textio.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

std::string Text_Of(const char *text)
{
	// Building a std::string from a null pointer is undefined, so null becomes empty text here
	// before it is stored.
	return text ? text : "";
}

// A "[name]" line: its first non-blank character is '[', or it holds no '=' and a '['
// before its first ']'; the name is the text between the two, anything around them is
// ignored.
bool Ini_Section_Name(const std::string &line, std::string &name)
{
	size_t open = line.find('['), close = line.find(']');
	// Refusing a ']' that stands before the '[' also keeps the substr length below from wrapping
	// round.
	if (open == std::string::npos || close == std::string::npos || close < open)
		return false;
	// "path=[x]" stays a pair, while "[a=b]" is a section because its '[' comes first.
	if (open != line.find_first_not_of(" \t") && line.find('=') != std::string::npos)
		return false;
	name = line.substr(open + 1, close - open - 1);
	return true;
}

const long MOST_WARNINGS = 20;

} // namespace

PAIR::PAIR(const char *key_, const char *value_) : key(Text_Of(key_)), value(Text_Of(value_))
{
}

int PAIR::Read(FILE *file)
{
	std::string line;
	if (!Gv_Read_Line(file, line))
		return 0;
	return Parse(line);
}

int PAIR::Parse(const std::string &line)
{
	// Tested before the search for '=', so ";a=1" stays one comment instead of becoming a pair
	// with the key ";a".
	if (!line.empty() && line[0] == ';')
	{
		key.assign(1, ';');
		value = line;
		return 1;
	}
	// The first '=' splits the line and nothing is trimmed: "a = b=c" gives the key "a " and the
	// value " b=c", and a lookup of "a" does not match it.
	size_t equals = line.find('=');
	if (equals == std::string::npos)
		return 0;
	key = line.substr(0, equals);
	value = line.substr(equals + 1);
	return 1;
}

void PAIR::Set_Value(const char *text)
{
	value = Text_Of(text);
}

void PAIR::Write(FILE *file) const
{
	// A comment's value already holds its semicolon, so the key is not printed.
	if (key == ";")
		std::fprintf(file, "%s\n", value.c_str());
	else
		std::fprintf(file, "%s=%s\n", key.c_str(), value.c_str());
}

SECTION::SECTION(const char *name_) : name(Text_Of(name_))
{
}

// Compares keys exactly, case and blanks included; of duplicate keys the first in file order wins.
const PAIR *SECTION::Find(const char *key) const
{
	if (!key)
		return nullptr;
	for (LINK_BASE *link = head; link; link = link->next)
		if (std::strcmp(Pair_Of(link)->Key(), key) == 0)
			return Pair_Of(link);
	return nullptr;
}

// The pointer leads into the pair's own string, so setting that pair's value makes it invalid.
const char *SECTION::Find_Pair(const char *key) const
{
	const PAIR *pair = Find(key);
	return pair ? pair->Value() : nullptr;
}

// Reports a value that could not be used. The warning is added on each refusal, the damage entry
// once for a section and key, so repeated reads do not make Keep_Damaged handle the same value
// twice.
void SECTION::Refuse(const PAIR *pair, const std::string &fallback) const
{
	if (!warnings)
		return;
	std::string at = (where.empty() ? std::string("the settings") : where) +
		(pair->Line() > 0 ? " line " + std::to_string(pair->Line()) : std::string());
	warnings->push_back(at + ": the value \"" + Gv_Shown_Line(pair->Value(), 40) + "\" of " + pair->Key() + " in [" +
		name + "] is not a number; " + fallback + " is used.");
	CORE_TRACE(warnings->back().c_str(), "ini", 1);
	if (!damage)
		return;
	for (const INI_DAMAGE &known : *damage)
		if (known.section == name && known.key == pair->Key())
			return;
	// The damage keeps the value's full text, not the shortened one shown in the warning, because
	// Keep_Damaged may write it back.
	damage->push_back(INI_DAMAGE{name, pair->Key(), pair->Value(), fallback, pair->Line(), warnings->back()});
}

double SECTION::Real_Of(const PAIR *pair, double fallback) const
{
	// "inf" and "nan" are words the C conversion reads whole: the callers' own checks
	// refuse them with their own words.
	std::vector<std::string> words = Line_Words(pair->Value());
	if (words.size() == 1)
	{
		char *end = nullptr;
		double value = std::strtod(words[0].c_str(), &end);
		// The conversion must use up the whole word: "12abc" stops at 'a' and is refused.
		if (end != words[0].c_str() && *end == 0)
			return value;
	}
	// Named as Set_Double writes it: a save that keeps the value keeps the damaged text.
	Refuse(pair, Gv_Exact_Text(fallback));
	return fallback;
}

int SECTION::Int_Of(const PAIR *pair, int fallback) const
{
	// An integer beyond the range of an int takes its nearest end, as it always did.
	double value = 0.0;
	// A whole number written as a real passes, so "3.0" gives 3, while "3.5" is refused. The range
	// is checked before the cast, which is undefined for a double outside an int.
	if (Only_Real(pair->Value(), value) && value == std::floor(value))
		return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
	Refuse(pair, std::to_string(fallback));
	return fallback;
}

const char *SECTION::Get_String(const char *key, const char *default_text) const
{
	const char *value = Find_Pair(key);
	return value ? value : default_text;
}

double SECTION::Get_Double(const char *key) const
{
	const PAIR *pair = Find(key);
	if (!pair)
		throw INI_EXCEPTION(2, "ini", __LINE__, key);
	return Real_Of(pair, 0.0);
}

int SECTION::Get_Int(const char *key) const
{
	const PAIR *pair = Find(key);
	if (!pair)
		throw INI_EXCEPTION(2, "ini", __LINE__, key);
	return Int_Of(pair, 0);
}

double SECTION::Get_Double_Or(const char *key, double default_value) const
{
	const PAIR *pair = Find(key);
	return pair ? Real_Of(pair, default_value) : default_value;
}

int SECTION::Get_Int_Or(const char *key, int default_value) const
{
	const PAIR *pair = Find(key);
	return pair ? Int_Of(pair, default_value) : default_value;
}

void SECTION::Set_Value(const char *key, const char *text)
{
	if (!key)
		return;
	for (LINK_BASE *link = head; link; link = link->next)
		if (std::strcmp(Pair_Of(link)->Key(), key) == 0)
			Pair_Of(link)->Set_Value(text);
}

void SECTION::Set_Double(const char *key, double value)
{
	Set_Value(key, Gv_Exact_Text(value).c_str());
}

void SECTION::Write(FILE *file) const
{
	std::fprintf(file, "[%s]\n", name.c_str());
	for (LINK_BASE *link = head; link; link = link->next)
		Pair_Of(link)->Write(file);
	std::fputs("\n", file);
}

INI_FILE::INI_FILE(const char *file_name_) : file_name(Text_Of(file_name_)), has_name(file_name_ != nullptr)
{
	if (!file_name_)
		return;
	std::string why;
	FILE *file = Gv_Open_Outside(file_name, GV_FILE_KIND{"a settings file", GV_INI_MOST}, why);
	if (!file)
	{
		// A file that is not there is an empty one; anything else in its place is said.
		if (errno != ENOENT)
		{
			// A non-empty text here is what later makes Save refuse to write.
			unread = file_name + " " + why;
			unread_why = "it " + why + "; the file is kept as it was.";
		}
		return;
	}
	Load(file);
	std::fclose(file);
}

INI_FILE::INI_FILE(FILE *file) : INI_FILE(file, std::string())
{
}

INI_FILE::INI_FILE(FILE *file, const std::string &shown) : shown_name(shown)
{
	if (file)
		Load(file);
}

std::string INI_FILE::Where() const
{
	return has_name ? file_name : shown_name.empty() ? std::string("the settings") : shown_name;
}

int INI_FILE::Load(FILE *file)
{
	std::rewind(file);
	int read = 0;
	SECTION *section = nullptr;
	std::string line, name;
	long passed_over = 0;
	for (long number = 1; Gv_Read_Line(file, line); ++number)
	{
		// Sections are tested first, since Parse would take "[a=b]" for a pair.
		if (Ini_Section_Name(line, name))
		{
			section = new SECTION(name.c_str());
			section->Warn_To(&warnings, &damage, Where());
			Add(section);
			read = 1;
			continue;
		}
		if (line.find_first_not_of(" \t") == std::string::npos)
			continue;
		PAIR pair;
		// Parsed even when no section is open yet, because the warning below words a misplaced
		// pair differently from an unknown line.
		const int parsed = pair.Parse(line);
		if (parsed && section)
		{
			PAIR *kept = new PAIR(pair.Key(), pair.Value());
			kept->Set_Line(number);
			section->Add(kept);
			continue;
		}
		// A file that is not a settings file at all is said in a few lines.
		if (++passed_over > MOST_WARNINGS)
			continue;
		warnings.push_back(Where() + " line " + std::to_string(number) + ": \"" + Gv_Shown_Line(line, 80) + "\" " +
			(parsed ? "stands before the first section" : "is neither a section, a key=value pair nor a comment") +
			"; it is passed over.");
		CORE_TRACE(warnings.back().c_str(), "ini", 1);
	}
	if (passed_over > MOST_WARNINGS)
	{
		// With 25 lines passed over, 20 are named and this one says 5 more.
		warnings.push_back(Where() + ": " + std::to_string(passed_over - MOST_WARNINGS) + " more lines are passed over.");
		CORE_TRACE(warnings.back().c_str(), "ini", 1);
	}
	return read;
}

SECTION *INI_FILE::Find_Section(const char *name) const
{
	if (!name)
		return nullptr;
	for (LINK_BASE *link = head; link; link = link->next)
		if (std::strcmp(Item_Of(link)->Name(), name) == 0)
			return Item_Of(link);
	return nullptr;
}

SECTION *INI_FILE::Get_Section(const char *name) const
{
	SECTION *found = Find_Section(name);
	if (!found)
		throw INI_EXCEPTION(1, "ini", __LINE__, name);
	return found;
}

const char *INI_FILE::Find_Value(const char *section, const char *key) const
{
	SECTION *found = Find_Section(section);
	return found ? found->Find_Pair(key) : nullptr;
}

int INI_FILE::Set_String(const char *section, const char *key, const char *value)
{
	if (!section || !key)
		return 0;
	// Copied first, so a value pointing into one of this file's own pairs stays valid while pairs
	// are rewritten.
	std::string text = Text_Of(value);
	SECTION *first = Find_Section(section);
	if (!first)
	{
		first = new SECTION(section);
		first->Warn_To(&warnings, &damage, Where());
		Add(first);
		first->Add(new PAIR(key, text.c_str()));
		return 1;
	}
	const char *current = first->Find_Pair(key);
	if (!current)
	{
		first->Add(new PAIR(key, text.c_str()));
		return 1;
	}
	if (text == current)
		return 0;
	// Sections may share a name, so the new text goes to the key's pairs in each of them.
	for (LINK_BASE *link = head; link; link = link->next)
		if (std::strcmp(Item_Of(link)->Name(), section) == 0)
			Item_Of(link)->Set_Value(key, text.c_str());
	return 1;
}

// Compares texts, which is why Refuse records the fallback as the setters write it. Say "12abc"
// was read as 5: if the key now holds "5", "12abc" is put back; if it holds "7", or the key is
// gone, the entry is dropped. The index moves on only past entries that stay, as erase shifts the
// next one into place.
void INI_FILE::Keep_Damaged(std::vector<INI_DAMAGE> &kept)
{
	for (size_t i = 0; i < kept.size();)
	{
		const INI_DAMAGE &entry = kept[i];
		const char *now = Find_Value(entry.section.c_str(), entry.key.c_str());
		if (now && entry.used == now)
		{
			Set_String(entry.section.c_str(), entry.key.c_str(), entry.value.c_str());
			++i;
		}
		else if (now && entry.value == now)
			++i; // nothing wrote it: it stands as it was
		else
			kept.erase(kept.begin() + static_cast<long>(i));
	}
}

int INI_FILE::Set_Double(const char *section, const char *key, double value)
{
	return Set_String(section, key, Gv_Exact_Text(value).c_str());
}

// Change is judged on text, not number: over a stored "07", setting 7 writes "7" and answers 1.
int INI_FILE::Set_Int(const char *section, const char *key, int value)
{
	return Set_String(section, key, std::to_string(value).c_str());
}

void INI_FILE::Write(FILE *file) const
{
	for (LINK_BASE *link = head; link; link = link->next)
		Item_Of(link)->Write(file);
}

int INI_FILE::Save()
{
	if (!has_name)
		return 0;
	// Checked before the output is opened, so a file that could not be read is not replaced by the
	// empty contents held here.
	if (!unread.empty())
	{
		save_refusal = unread_why;
		return 0;
	}
	// A failed save keeps the old file whole.
	SAFE_FILE out(file_name);
	int saved = 0;
	if (out.File())
	{
		Write(out.File());
		// Only a successful Commit counts as saved; having written the text is not enough.
		saved = out.Commit();
	}
	save_refusal = saved ? std::string() : out.Refusal();
	return saved;
}
