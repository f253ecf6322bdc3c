// Property records: the numbered zone definitions that cells refer to by their zone numbers,
// each with the text line it has in the project's property file and the transport files.
// Values are in the model's own units and are never converted here; a negative value marks
// a value not set yet (records made empty hold -1.0).
//
// Every record is read from one text line: the number first, then its values, each number
// converted where the previous one stopped; text after the last value is ignored. A line
// that ends before its last value, or a file that ends before the line, is a damaged file:
// the record is not read (Read_Failed), so that a reader can refuse the whole file.
#pragma once

#include "core/dllist.h"
#include "core/timeint.h"
#include "shell/prop_mod.h"

#include <cstdint>
#include <cstdio>
#include <string>

// ---------------------------------------------------------------- plain records

// Conductivity: "%d %e %e %e\t\n".
class K_PROPERTY : public PROPERTY_DEFINITION
{
public:
	K_PROPERTY() {}
	K_PROPERTY(int number_, double kx_, double ky_, double kz_) : number(number_), kx(kx_), ky(ky_), kz(kz_) {}
	explicit K_PROPERTY(FILE *file);
	~K_PROPERTY() override {}

	// Kx, Ky and Kz are all set (not negative).
	virtual int Is_Valid() const;
	// Answers 1 when the file took the line.
	virtual int Write(FILE *file) const;
	void Save(FILE *file) const override { Write(file); }
	int Read_Failed() const { return read_failed; }

	int Number() const { return number; }
	void Set_Number(int value) { number = value; }

	int32_t number = -1;
	double kx = -1.0;
	double ky = -1.0;
	double kz = -1.0;

protected:
	// Reads a line and parses `values` reals after the number into kx, ky, kz (and past).
	int Read_Line(FILE *file, double *values[], int count);
	int read_failed = 0;
};

// Storage: Ss, Sy, effective porosity, total porosity, written "%d %e %e %e %e \n". The
// first three sit in the conductivity record's three values. A line without the total
// porosity (or with 0 for it) gives a total porosity equal to the effective one.
class STORAGE_PROPERTY : public K_PROPERTY
{
public:
	STORAGE_PROPERTY() {}
	explicit STORAGE_PROPERTY(int number_) : K_PROPERTY(number_, -1.0, -1.0, -1.0) {}
	STORAGE_PROPERTY(int number_, double ss, double sy, double effective, double total)
		: K_PROPERTY(number_, ss, sy, effective), total_porosity(total)
	{
	}
	explicit STORAGE_PROPERTY(FILE *file);

	// Ss, Sy and the effective porosity not negative, the total porosity above 0.
	int Is_Valid() const override;
	int Write(FILE *file) const override;

	double Ss() const { return kx; }
	double Sy() const { return ky; }
	double Effective_Porosity() const { return kz; }
	double Total_Porosity() const { return total_porosity; }
	void Set_Ss(double value) { kx = value; }
	void Set_Sy(double value) { ky = value; }
	void Set_Effective_Porosity(double value) { kz = value; }
	void Set_Total_Porosity(double value) { total_porosity = value; }

	double total_porosity = -1.0;
};

// A property of one value, "%d %e\n"; set when the value is not negative.
class SINGLE_VALUE_PROPERTY : public PROPERTY_DEFINITION
{
public:
	SINGLE_VALUE_PROPERTY() {}
	SINGLE_VALUE_PROPERTY(int number_, double value_) : number(number_), value(value_) {}
	explicit SINGLE_VALUE_PROPERTY(FILE *file);
	virtual int Is_Valid() const { return value >= 0.0; }
	virtual int Write(FILE *file) const;
	void Save(FILE *file) const override { Write(file); }
	int Read_Failed() const { return read_failed; }

	int32_t number = -1;
	double value = -1.0;

private:
	int read_failed = 0;
};

// Longitudinal dispersivity.
class DISPERSIVITY_PROPERTY : public SINGLE_VALUE_PROPERTY
{
public:
	using SINGLE_VALUE_PROPERTY::SINGLE_VALUE_PROPERTY;
};

// Initial concentration.
class INIT_CONC_PROPERTY : public SINGLE_VALUE_PROPERTY
{
public:
	using SINGLE_VALUE_PROPERTY::SINGLE_VALUE_PROPERTY;
};

// Chemical reaction: the two sorption constants, the bulk density of the medium and the
// decay rates of the dissolved and the sorbed phase, "%d %e %e %e %e %e \n".
class CHEMICAL_REACTION_PROPERTY : public PROPERTY_DEFINITION
{
public:
	CHEMICAL_REACTION_PROPERTY() {}
	CHEMICAL_REACTION_PROPERTY(int number_, double first, double second, double density, double dissolved,
		double sorbed)
		: number(number_), first_sorption(first), second_sorption(second), bulk_density(density),
		  dissolved_decay(dissolved), sorbed_decay(sorbed)
	{
	}
	explicit CHEMICAL_REACTION_PROPERTY(FILE *file);
	// The first sorption constant is set.
	virtual int Is_Valid() const { return first_sorption >= 0.0; }
	virtual int Write(FILE *file) const;
	void Save(FILE *file) const override { Write(file); }
	int Read_Failed() const { return read_failed; }

	int32_t number = -1;
	double first_sorption = -1.0;
	double second_sorption = -1.0;
	double bulk_density = -1.0;
	double dissolved_decay = -1.0;
	double sorbed_decay = -1.0;

private:
	int read_failed = 0;
};

// A zone-budget zone: its number only, "%d\n"; zones are numbered from 1.
class ZONE_PROPERTY : public PROPERTY_DEFINITION
{
public:
	ZONE_PROPERTY() {}
	explicit ZONE_PROPERTY(int number_) : number(number_) {}
	explicit ZONE_PROPERTY(FILE *file);
	virtual int Is_Valid() const { return number > 0; }
	virtual int Write(FILE *file) const;
	void Save(FILE *file) const override { Write(file); }
	int Read_Failed() const { return read_failed; }

	int32_t number = -1;

private:
	int read_failed = 0;
};

// ---------------------------------------------------------------- schedule periods

// Each period repeats its property's number. A period made empty has number -1, every
// value -1.0 and start and stop 0.0.

// A period of one value, a rate or a concentration: "%d %e %f %f\n" (number, value,
// start, stop).
class VALUE_PERIOD : public TIME_INTERVAL
{
public:
	VALUE_PERIOD() : TIME_INTERVAL(0.0, 0.0) {}
	VALUE_PERIOD(int number_, double value_, double start_, double stop_)
		: TIME_INTERVAL(start_, stop_), number(number_), value(value_)
	{
	}
	explicit VALUE_PERIOD(FILE *file);
	virtual int Is_Valid() const { return value >= 0.0; }
	int Write(FILE *file) const;
	int Read_Failed() const { return read_failed; }

	// The line of a period; 1 when every field was there.
	int Parse(const char *line);
	// The one-line form of older files: number and value only (start 0.0, stop unset).
	int Parse_Single(const char *line);
	void Scale(double multiplier) { value *= multiplier; }

	int32_t number = -1;
	double value = -1.0;

private:
	int read_failed = 0;
};

class RECHARGE_PERIOD : public VALUE_PERIOD
{
public:
	using VALUE_PERIOD::VALUE_PERIOD;
	double Rate() const { return value; }
	void Set_Rate(double rate) { value = rate; }
	static const char *Entries_Marker() { return "rchr entries"; }
	static long long Single_Index(int number_) { return number_; }
};

// Evapotranspiration rate and extinction depth: "%d %e %e %f %f\n" (number, rate, depth,
// start, stop). A multiplier scales the rate only.
class ET_PERIOD : public TIME_INTERVAL
{
public:
	ET_PERIOD() : TIME_INTERVAL(0.0, 0.0) {}
	ET_PERIOD(int number_, double rate_, double depth_, double start_, double stop_)
		: TIME_INTERVAL(start_, stop_), number(number_), rate(rate_), depth(depth_)
	{
	}
	explicit ET_PERIOD(FILE *file);
	virtual int Is_Valid() const { return rate >= 0.0 && depth >= 0.0; }
	int Write(FILE *file) const;
	int Read_Failed() const { return read_failed; }

	int Parse(const char *line);
	int Parse_Single(const char *line);
	void Scale(double multiplier) { rate *= multiplier; }
	static const char *Entries_Marker() { return "evap entries"; }
	static long long Single_Index(int number_) { return number_; }

	int32_t number = -1;
	double rate = -1.0;
	double depth = -1.0;

private:
	int read_failed = 0;
};

class CONST_CONC_PERIOD : public VALUE_PERIOD
{
public:
	using VALUE_PERIOD::VALUE_PERIOD;
	double Concentration() const { return value; }
	void Set_Concentration(double concentration) { value = concentration; }
	static const char *Entries_Marker() { return "cncn entries"; }
	// Older files counted these properties from 1.
	static long long Single_Index(int number_) { return (long long)number_ - 1; }
};

// ---------------------------------------------------------------- schedule properties

// A property whose values change over time: its periods in the order they were read or
// added (owned), a multiplier of the rates (1.0 after every read) and the property number
// ("index"). Written as
//     "%i %f Index\n"        number, multiplier
//     "%i rchr entries\n"    period count ("evap entries", "cncn entries")
//     one line per period.
// Older files hold a single line instead: the number and the value(s) of one period that
// starts at 0.0 and has no stop.
template <class PERIOD> class SCHEDULE_PROPERTY : public DLLIST<PERIOD>, public PROPERTY_DEFINITION
{
public:
	SCHEDULE_PROPERTY() {}
	// Copies the number, the multiplier and every period.
	SCHEDULE_PROPERTY(const SCHEDULE_PROPERTY &other);
	SCHEDULE_PROPERTY &operator=(const SCHEDULE_PROPERTY &) = delete;
	~SCHEDULE_PROPERTY() override {}

	// Reads the property at the file's position. Answers 1 when read; 0 for a damaged
	// property (the file ends early, the count line lacks its marker, a line lacks a
	// number), with the reason in why when one is given; the periods read so far stay.
	int Read(FILE *file, std::string *why = nullptr);
	// Answers 1 when the file took every line. The list's cursor does not move.
	int Write(FILE *file) const;
	void Save(FILE *file) const override { Write(file); }

	int Number() const { return index; }
	void Set_Number(int value) { index = value; }
	// The period at a 1-based position, null outside 1..Count; moves the cursor there.
	PERIOD *Period(int position) { return this->Go_To(position); }

	double _multiplier = 1.0;
	int index = -1;
};

class RECHARGE_PROPERTY : public SCHEDULE_PROPERTY<RECHARGE_PERIOD>
{
public:
	RECHARGE_PROPERTY() {}
	RECHARGE_PROPERTY(const RECHARGE_PROPERTY &other) = default;
};

class ET_PROPERTY : public SCHEDULE_PROPERTY<ET_PERIOD>
{
public:
	ET_PROPERTY() {}
	ET_PROPERTY(const ET_PROPERTY &other) = default;
};

class CONST_CONC_PROPERTY : public SCHEDULE_PROPERTY<CONST_CONC_PERIOD>
{
public:
	CONST_CONC_PROPERTY() {}
	CONST_CONC_PROPERTY(const CONST_CONC_PROPERTY &other) = default;
};

// The readers the property group reads its four tables with: a new record, or null when
// the file does not hold a readable one at its position.
PROPERTY_DEFINITION *Read_K_Property(FILE *file);
PROPERTY_DEFINITION *Read_Storage_Property(FILE *file);
PROPERTY_DEFINITION *Read_Recharge_Property(FILE *file);
PROPERTY_DEFINITION *Read_ET_Property(FILE *file);

// The record at a 1-based position of a property table, null when there is none there or
// it is of another kind. The cursor moves there.
K_PROPERTY *K_Property_At(PROPERTY_LIST *list, int position);
STORAGE_PROPERTY *Storage_Property_At(PROPERTY_LIST *list, int position);
RECHARGE_PROPERTY *Recharge_Property_At(PROPERTY_LIST *list, int position);
ET_PROPERTY *ET_Property_At(PROPERTY_LIST *list, int position);
