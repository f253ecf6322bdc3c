// The model's chosen unit of each kind of quantity, their display names and the record's
// text form in the project file.
#pragma once

#include <cstdio>
#include <string>

class MODEL_UNITS
{
public:
	MODEL_UNITS();

	// Five lines: length, time, pumping rate, conductivity, then "recharge mass concentration".
	void Write(FILE *file) const;

	// Reads the record written by Write (or by older versions without mass and concentration).
	// Answers 1 when read; 0 when the record is incomplete or names a unit the program does not
	// know: the record is then left as it was and Read_Error says why.
	int Read(FILE *file);
	const char *Read_Error() const { return read_error.c_str(); }

	// 1 when every index lies in its list (mass and concentration may also be -1, not chosen);
	// otherwise 0, with the reason in error when one is given.
	int Is_Valid(std::string *error = nullptr) const;

	// Unit names; unit -1 names the record's own choice. No text for an index outside the list.
	const char *Length_Name(int unit = -1) const;
	const char *Pumping_Rate_Name(int unit = -1) const;
	const char *Conductivity_Name(int unit = -1) const;
	const char *Recharge_Name(int unit = -1) const;
	const char *Mass_Name(int unit = -1) const;
	// Name of the record's time unit no longer than the caller can print: 2 or 3 characters,
	// any other number (callers pass -1) for the full name.
	const char *Time_Name(int longest) const;
	// long_form 1: "micrograms/liter", "milligrams/liter"; anything else the short form.
	const char *Concentration_Name(long long_form) const;

	// Pieces of derived unit labels: "/", superscript two and three (Windows-1252 bytes).
	static const char *Fixed_Name_1() { return "/"; }
	static const char *Fixed_Name_2() { return "\xB2"; }
	static const char *Fixed_Name_3() { return "\xB3"; }

	int length;        // 0 metre, 1 foot
	int time;          // 0 second, 1 minute, 2 hour, 3 day, 4 year
	int pumping_rate;  // 0 m3/d, 1 ft3/d, 2 US gal/min, 3 US gal/d
	int conductivity;  // 0 cm/s, 1 m/s, 2 ft/d, 3 m/d, 4 ft/s
	int recharge;      // 0 in/yr, 1 mm/yr, 2 m/d, 3 ft/d, 4 ft/s
	int mass;          // 0 kilogram, 1 pound, -1 not chosen yet
	int concentration; // 0 micrograms per litre, 1 milligrams per litre, -1 not chosen yet

private:
	std::string read_error;
};
