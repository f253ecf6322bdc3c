#include "core/ini.h"

#include "core/gvexcept.h"
#include "core/safefile.h"
#include "core/textline.h"
#include "core/trace.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

std::string Text_Of(const char *text)
{
	return text ? text : "";
}

int Int_Of(const char *text)
{
	long value = std::strtol(text, nullptr, 10);
	if (value > INT_MAX)
		return INT_MAX;
	if (value < INT_MIN)
		return INT_MIN;
	return static_cast<int>(value);
}

// A "[name]" line: its first non-blank character is '[', or it holds no '=' and a '['
// before its first ']'; the name is the text between the two, anything around them is
// ignored.
bool Ini_Section_Name(const std::string &line, std::string &name)
{
	size_t open = line.find('['), close = line.find(']');
	if (open == std::string::npos || close == std::string::npos || close < open)
		return false;
	if (open != line.find_first_not_of(" \t") && line.find('=') != std::string::npos)
		return false;
	name = line.substr(open + 1, close - open - 1);
	return true;
}

const long MOST_WARNINGS = 20;

std::string Number_Text(const char *format, double value)
{
	char text[64];
	std::snprintf(text, sizeof text, format, value);
	return text;
}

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
	if (!line.empty() && line[0] == ';')
	{
		key.assign(1, ';');
		value = line;
		return 1;
	}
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
	if (key == ";")
		std::fprintf(file, "%s\n", value.c_str());
	else
		std::fprintf(file, "%s=%s\n", key.c_str(), value.c_str());
}

SECTION::SECTION(const char *name_) : name(Text_Of(name_))
{
}

const char *SECTION::Find_Pair(const char *key) const
{
	if (!key)
		return nullptr;
	for (LINK_BASE *link = head; link; link = link->next)
		if (std::strcmp(Pair_Of(link)->Key(), key) == 0)
			return Pair_Of(link)->Value();
	return nullptr;
}

const char *SECTION::Get_String(const char *key, const char *default_text) const
{
	const char *value = Find_Pair(key);
	return value ? value : default_text;
}

double SECTION::Get_Double(const char *key) const
{
	const char *value = Find_Pair(key);
	if (!value)
		throw INI_EXCEPTION(2, "ini", __LINE__, key);
	return std::strtod(value, nullptr);
}

int SECTION::Get_Int(const char *key) const
{
	const char *value = Find_Pair(key);
	if (!value)
		throw INI_EXCEPTION(2, "ini", __LINE__, key);
	return Int_Of(value);
}

double SECTION::Get_Double_Or(const char *key, double default_value) const
{
	const char *value = Find_Pair(key);
	return value ? std::strtod(value, nullptr) : default_value;
}

int SECTION::Get_Int_Or(const char *key, int default_value) const
{
	const char *value = Find_Pair(key);
	return value ? Int_Of(value) : default_value;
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
	Set_Value(key, Number_Text("%g", value).c_str());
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
	FILE *file = file_name_ ? std::fopen(file_name_, "r") : nullptr;
	if (!file)
		return;
	Load(file);
	std::fclose(file);
}

INI_FILE::INI_FILE(FILE *file)
{
	if (file)
		Load(file);
}

std::string INI_FILE::Where() const
{
	return has_name ? file_name : std::string("the settings");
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
		if (Ini_Section_Name(line, name))
		{
			section = new SECTION(name.c_str());
			Add(section);
			read = 1;
			continue;
		}
		if (line.find_first_not_of(" \t") == std::string::npos)
			continue;
		PAIR pair;
		const int parsed = pair.Parse(line);
		if (parsed && section)
		{
			section->Add(new PAIR(pair.Key(), pair.Value()));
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
	std::string text = Text_Of(value);
	SECTION *first = Find_Section(section);
	if (!first)
	{
		first = new SECTION(section);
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
	for (LINK_BASE *link = head; link; link = link->next)
		if (std::strcmp(Item_Of(link)->Name(), section) == 0)
			Item_Of(link)->Set_Value(key, text.c_str());
	return 1;
}

int INI_FILE::Set_Double(const char *section, const char *key, double value)
{
	return Set_String(section, key, Number_Text("%g", value).c_str());
}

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
	// A failed save keeps the old file whole.
	SAFE_FILE out(file_name);
	if (!out.File())
		return 0;
	Write(out.File());
	return out.Commit();
}
