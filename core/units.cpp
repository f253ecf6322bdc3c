/*
 * Keeps the model's unit choices as indices, names them, checks them and moves them to and from
 * the project file. Each index is a position in a UNIT_LIST, which both Is_Valid and the name
 * methods consult, so a list sets the accepted range as well as the text. Read fills a copy, has
 * Is_Valid check it, and replaces the record only when everything passed.
 */
#include "core/units.h"

#include "core/numfmt.h"
#include "core/textio.h"
#include "core/textline.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct UNIT_LIST
{
	const char *quantity; // as named in error texts
	int lowest;           // -1 where "not chosen" is allowed
	// The position in this list is what Write stores, and for the rates also what UNIT_CONVERTER
	// picks its rows by, so reordering the names would change the meaning of saved records.
	std::vector<const char *> names;
};

// Names are Windows-1252 bytes: 0xB3 superscript three, 0xB5 micro.
const UNIT_LIST length_units = {"length", 0, {"m", "ft"}};
const UNIT_LIST time_units = {"time", 0, {"sec", "min", "hour", "day", "year"}};
// The slash ends the hex escape; a digit or a letter from a to f right after B3 would be read as
// part of it.
const UNIT_LIST pumping_units = {"pumping rate", 0, {"m\xB3/d", "ft\xB3/d", "GPM", "GPD"}};
const UNIT_LIST conductivity_units = {"conductivity", 0, {"cm/s", "m/s", "ft/d", "m/d", "ft/s"}};
const UNIT_LIST recharge_units = {"recharge", 0, {"in/yr", "mm/yr", "m/d", "ft/d", "ft/s"}};
const UNIT_LIST mass_units = {"mass", -1, {"Kg", "lb"}};
const UNIT_LIST concentration_units = {"concentration", -1, {"\xB5g/L", "mg/L"}};
const char *const concentration_long_names[] = {"micrograms/liter", "milligrams/liter"};

// Short time names by the longest length a caller can print.
const char *const time_names_2[] = {"s", "min", "hr", "dy", "yr"};
const char *const time_names_3[] = {"sec", "min", "hr", "day", "yr"};

const char *Name_Of(const UNIT_LIST &list, int unit)
{
	if (unit < 0 || unit >= static_cast<int>(list.names.size()))
		return nullptr;
	return list.names[static_cast<size_t>(unit)];
}

} // namespace

MODEL_UNITS::MODEL_UNITS()
	: length(0), time(3), pumping_rate(0), conductivity(1), recharge(1), mass(-1), concentration(-1)
{
}

void MODEL_UNITS::Write(FILE *file) const
{
	std::fprintf(file, "%i\n", length);
	std::fprintf(file, "%i\n", time);
	std::fprintf(file, "%i\n", pumping_rate);
	std::fprintf(file, "%i\n", conductivity);
	std::fprintf(file, "%i %i %i\n", recharge, mass, concentration);
}

int MODEL_UNITS::Read(FILE *file)
{
	MODEL_UNITS read = *this;
	std::string line;
	int *first_four[] = {&read.length, &read.time, &read.pumping_rate, &read.conductivity};
	const char *const names[] = {"length", "time", "pumping rate", "conductivity", "recharge", "mass",
		"concentration"};
	// A unit is a whole number, all of it: "1x" or a word is no unit (a word read as 0 would
	// be a valid unit, and change the model's without a word).
	auto whole = [&](const std::string &word, int index, int &unit) {
		long value = 0;
		if (Whole_Integer(word, value))
		{
			unit = static_cast<int>(value);
			return 1;
		}
		// Set on the record itself, not on the copy, so that the reason is still there after a
		// failed read.
		read_error = Gv_Format("The %s unit \"%.40s\" is not a number", names[index], word.c_str());
		return 0;
	};
	for (int i = 0; i < 4; ++i)
	{
		if (!Gv_Read_Line(file, line))
		{
			read_error = "The units record ends too early";
			return 0;
		}
		std::vector<std::string> words = Line_Words(line);
		if (!whole(words.empty() ? std::string() : words[0], i, *first_four[i]))
			return 0;
	}
	// Older records end after the conductivity, or hold the recharge unit alone.
	if (Gv_Read_Line(file, line))
	{
		std::vector<std::string> words = Line_Words(line);
		if (!words.empty())
		{
			// Reset first, so that a line holding only "3" gives recharge 3 with mass and
			// concentration not chosen, instead of the values the record had before. A blank line
			// leaves all three as they were.
			read.mass = read.concentration = -1;
			int *last_three[] = {&read.recharge, &read.mass, &read.concentration};
			for (size_t i = 0; i < words.size() && i < 3; ++i)
				if (!whole(words[i], 4 + static_cast<int>(i), *last_three[i]))
					return 0;
		}
	}
	std::string error;
	if (!read.Is_Valid(&error))
	{
		read_error = error;
		return 0;
	}
	// The copy began with the record's old error text, which the assignment would otherwise bring
	// back after a good read.
	read.read_error.clear();
	*this = read;
	return 1;
}

int MODEL_UNITS::Is_Valid(std::string *error) const
{
	struct
	{
		const UNIT_LIST *list;
		int unit;
	} checks[] = {
		{&length_units, length},
		{&time_units, time},
		{&pumping_units, pumping_rate},
		{&conductivity_units, conductivity},
		{&recharge_units, recharge},
		{&mass_units, mass},
		{&concentration_units, concentration},
	};
	// The first bad index ends the check. Mass -1 passes because its lowest is -1, while length -1
	// fails; mass 2 fails because only 0 and 1 have names.
	for (const auto &check : checks)
		if (check.unit < check.list->lowest || check.unit >= static_cast<int>(check.list->names.size()))
		{
			if (error)
				*error = "Unknown " + std::string(check.list->quantity) + " unit " + std::to_string(check.unit) +
				         " in the model units";
			return 0;
		}
	return 1;
}

const char *MODEL_UNITS::Length_Name(int unit) const
{
	return Name_Of(length_units, unit == -1 ? length : unit);
}

const char *MODEL_UNITS::Pumping_Rate_Name(int unit) const
{
	return Name_Of(pumping_units, unit == -1 ? pumping_rate : unit);
}

const char *MODEL_UNITS::Conductivity_Name(int unit) const
{
	return Name_Of(conductivity_units, unit == -1 ? conductivity : unit);
}

const char *MODEL_UNITS::Recharge_Name(int unit) const
{
	return Name_Of(recharge_units, unit == -1 ? recharge : unit);
}

const char *MODEL_UNITS::Mass_Name(int unit) const
{
	// When the record's own mass is itself -1, the answer is null.
	return Name_Of(mass_units, unit == -1 ? mass : unit);
}

const char *MODEL_UNITS::Time_Name(int longest) const
{
	// Guards the short name arrays too, which are indexed below without a check of their own.
	if (!Name_Of(time_units, time))
		return nullptr;
	if (longest == 2)
		return time_names_2[time];
	if (longest == 3)
		return time_names_3[time];
	return Name_Of(time_units, time);
}

const char *MODEL_UNITS::Concentration_Name(long long_form) const
{
	const char *name = Name_Of(concentration_units, concentration);
	if (name && long_form == 1)
		return concentration_long_names[concentration];
	return name;
}
