/*
 * Turns text lines into property records and records back into text lines. The plain records parse
 * one line in their constructor and keep a flag for failure, while a schedule property reads its
 * header lines first and then builds one period after another from the same file. Both rest on one
 * number parser that refuses a line as soon as a field is missing or malformed. The table readers
 * at the end wrap this up as a new record or null, and the lookup functions give typed access to a
 * list of mixed records.
 */
#include "properties/propdef.h"

#include "core/numfmt.h"
#include "core/textio.h"
#include "core/textline.h"

#include <climits>
#include <cmath>

namespace {

// The number, then `count` reals, from the start of a line. 1 when every one was there.
int Parse_Numbers(const char *line, int32_t &number, double *const values[], int count)
{
	// The scan is checked once, after the last field. The values are stored as they are scanned,
	// so after a refusal they can no longer be relied on, while number is set only on success.
	// With a count of 3, the line "7 1.5 2.5" is refused for its missing third value.
	NUMBER_SCAN scan(line);
	long n = scan.Integer();
	// "5O.0" is no number, not 5: the record is refused.
	scan.Whole_Words();
	for (int i = 0; i < count; ++i)
		*values[i] = scan.Real();
	// A long can be wider than 32 bits, so the range is checked before the cast that would cut it.
	if (scan.Failed() || n < INT32_MIN || n > INT32_MAX)
		return 0;
	number = static_cast<int32_t>(n);
	return 1;
}

// One line of the file parsed as above; 0 at the end of the file or for a short line.
int Read_Numbers(FILE *file, int32_t &number, double *const values[], int count)
{
	std::string line;
	if (!Gv_Read_Line(file, line))
		return 0;
	return Parse_Numbers(line.c_str(), number, values, count);
}

} // namespace

// ---------------------------------------------------------------- plain records

int K_PROPERTY::Read_Line(FILE *file, double *values[], int count)
{
	read_failed = !Read_Numbers(file, number, values, count);
	return !read_failed;
}

K_PROPERTY::K_PROPERTY(FILE *file)
{
	// The order of the pointers is the order of the columns in the line, and Write must list the
	// members in the same order.
	double *values[] = {&kx, &ky, &kz};
	Read_Line(file, values, 3);
}

int K_PROPERTY::Is_Valid() const
{
	return kx >= 0.0 && ky >= 0.0 && kz >= 0.0;
}

int K_PROPERTY::Write(FILE *file) const
{
	return Gv_Fprintf(file, "%d %s\t\n", number, Gv_Exact_Words({kx, ky, kz}).c_str()) >= 0;
}

STORAGE_PROPERTY::STORAGE_PROPERTY(FILE *file)
{
	std::string line;
	double *values[] = {&kx, &ky, &kz};
	read_failed = !Gv_Read_Line(file, line) || !Parse_Numbers(line.c_str(), number, values, 3);
	if (read_failed)
		return;
	// Older lines end after the effective porosity: the total porosity is taken to equal it.
	NUMBER_SCAN scan(line.c_str());
	// A second scan of the same line steps over the number and the three values already stored, to
	// reach the optional fourth value.
	scan.Whole_Words().Integer();
	for (int i = 0; i < 3; ++i)
		scan.Real();
	double total = scan.Real();
	// A total porosity that is there but no number is damage, not an older line.
	read_failed = scan.Failed() && !scan.Refused_Word().empty();
	// The line "4 1e-5 0.2 0.15" gives a total of 0.15, and so does the same line with a 0 at its
	// end; with 0.3 at its end the total is 0.3.
	total_porosity = scan.Failed() || total == 0.0 ? kz : total;
}

int STORAGE_PROPERTY::Is_Valid() const
{
	return kx >= 0.0 && ky >= 0.0 && kz >= 0.0 && total_porosity > 0.0;
}

int STORAGE_PROPERTY::Write(FILE *file) const
{
	return Gv_Fprintf(file, "%d %s \n", number, Gv_Exact_Words({kx, ky, kz, total_porosity}).c_str()) >= 0;
}

SINGLE_VALUE_PROPERTY::SINGLE_VALUE_PROPERTY(FILE *file)
{
	double *values[] = {&value};
	read_failed = !Read_Numbers(file, number, values, 1);
}

int SINGLE_VALUE_PROPERTY::Write(FILE *file) const
{
	return Gv_Fprintf(file, "%d %s\n", number, Gv_Exact_Text(value).c_str()) >= 0;
}

CHEMICAL_REACTION_PROPERTY::CHEMICAL_REACTION_PROPERTY(FILE *file)
{
	double *values[] = {&first_sorption, &second_sorption, &bulk_density, &dissolved_decay, &sorbed_decay};
	read_failed = !Read_Numbers(file, number, values, 5);
}

int CHEMICAL_REACTION_PROPERTY::Write(FILE *file) const
{
	return Gv_Fprintf(file, "%d %s \n", number,
			   Gv_Exact_Words({first_sorption, second_sorption, bulk_density, dissolved_decay, sorbed_decay}).c_str()) >= 0;
}

ZONE_PROPERTY::ZONE_PROPERTY(FILE *file)
{
	// With a count of 0 the loop over the values does not run, so the null array is not touched.
	read_failed = !Read_Numbers(file, number, nullptr, 0);
}

int ZONE_PROPERTY::Write(FILE *file) const
{
	return std::fprintf(file, "%d\n", number) >= 0;
}

// ---------------------------------------------------------------- periods

VALUE_PERIOD::VALUE_PERIOD(FILE *file) : TIME_INTERVAL(0.0, 0.0)
{
	std::string line;
	read_failed = !Gv_Read_Line(file, line) || !Parse(line.c_str());
}

int VALUE_PERIOD::Parse(const char *line)
{
	double *values[] = {&value, &start, &stop};
	return Parse_Numbers(line, number, values, 3);
}

int VALUE_PERIOD::Parse_Single(const char *line)
{
	double *values[] = {&value};
	// The single-line form holds no times, so both are set here: the period starts at 0.0, and
	// -1.0 stands for a stop that is not set.
	start = 0.0;
	stop = -1.0;
	return Parse_Numbers(line, number, values, 1);
}

int VALUE_PERIOD::Write(FILE *file) const
{
	return Gv_Fprintf(file, "%d %s\n", number, Gv_Exact_Words({value, start, stop}).c_str()) >= 0;
}

ET_PERIOD::ET_PERIOD(FILE *file) : TIME_INTERVAL(0.0, 0.0)
{
	std::string line;
	read_failed = !Gv_Read_Line(file, line) || !Parse(line.c_str());
}

int ET_PERIOD::Parse(const char *line)
{
	double *values[] = {&rate, &depth, &start, &stop};
	return Parse_Numbers(line, number, values, 4);
}

int ET_PERIOD::Parse_Single(const char *line)
{
	double *values[] = {&rate, &depth};
	start = 0.0;
	stop = -1.0;
	return Parse_Numbers(line, number, values, 2);
}

int ET_PERIOD::Write(FILE *file) const
{
	return Gv_Fprintf(file, "%d %s\n", number, Gv_Exact_Words({rate, depth, start, stop}).c_str()) >= 0;
}

// ---------------------------------------------------------------- schedule properties

template <class PERIOD>
SCHEDULE_PROPERTY<PERIOD>::SCHEDULE_PROPERTY(const SCHEDULE_PROPERTY &other)
	: DLLIST<PERIOD>(), PROPERTY_DEFINITION(other), _multiplier(other._multiplier), index(other.index)
{
	// Walking the links directly leaves the cursor of the const source where it is. Each period is
	// duplicated, so the two properties share none.
	for (LINK_BASE *link = other.head; link; link = link->next)
		this->Add(new PERIOD(*other.Item_Of(link)));
}

template <class PERIOD> int SCHEDULE_PROPERTY<PERIOD>::Read(FILE *file, std::string *why)
{
	auto fail = [why](const char *text) {
		if (why)
			*why = text;
		return 0;
	};
	std::string line;
	if (!Gv_Read_Line(file, line))
		return fail("the file ends before the property.");
	// The word decides the format: "3 1.0 Index" opens the form with several lines, while "3
	// 0.002" is a whole property by itself.
	if (line.find("Index") == std::string::npos)
	{
		// The single-line form of older files.
		PERIOD *period = new PERIOD;
		if (!period->Parse_Single(line.c_str()))
		{
			delete period;
			return fail("a property line lacks a number.");
		}
		// The index is worked out in a wider type, because taking 1 from the smallest 32-bit
		// number would overflow before the range check. A constant concentration line numbered 1
		// gets index 0, a recharge line numbered 1 keeps index 1.
		long long single = PERIOD::Single_Index(period->number);
		if (single < INT_MIN || single > INT_MAX)
		{
			delete period;
			return fail("a property line's number is out of range.");
		}
		index = static_cast<int>(single);
		_multiplier = 1.0;
		this->Add(period);
		return 1;
	}
	NUMBER_SCAN scan(line.c_str());
	long number = scan.Whole_Words().Integer();
	double multiplier = scan.Real();
	if (scan.Failed() || number < INT_MIN || number > INT_MAX)
		return fail("a property's Index line lacks its number or multiplier.");
	index = static_cast<int>(number);
	_multiplier = multiplier;
	if (!Gv_Read_Line(file, line))
		return fail("the file ends before a property's period count.");
	if (line.find(PERIOD::Entries_Marker()) == std::string::npos)
		return fail("a property's period count lacks its entries marker.");
	// A count of 0 is accepted and gives a property without periods.
	NUMBER_SCAN count_scan(line.c_str());
	long count = count_scan.Whole_Words().Integer();
	if (count_scan.Failed() || count < 0)
		return fail("a property's period count is not a count.");
	for (long i = 0; i < count; ++i)
	{
		PERIOD *period = new PERIOD(file);
		if (period->Read_Failed())
		{
			delete period;
			return fail("a property's period line is missing or lacks a number.");
		}
		// Stored rates are scaled once, here; in memory the multiplier is always 1.
		if (_multiplier != 1.0)
			period->Scale(_multiplier);
		this->Add(period);
	}
	// The periods now hold scaled rates, so the multiplier goes back to 1 to keep a later Write
	// and Read from scaling them again: 0.5 under a multiplier of 2 is held as 1.0 and written as
	// 1.0 under 1.
	_multiplier = 1.0;
	return 1;
}

template <class PERIOD> int SCHEDULE_PROPERTY<PERIOD>::Write(FILE *file) const
{
	int written = std::fprintf(file, "%i %s Index\n", index, Gv_Exact_Text(_multiplier).c_str()) >= 0;
	// The results are combined with &=, so a failed line does not stop the later ones but still
	// makes the answer 0.
	written &= std::fprintf(file, "%i %s\n", this->Count(), PERIOD::Entries_Marker()) >= 0;
	for (LINK_BASE *link = this->head; link; link = link->next)
		written &= this->Item_Of(link)->Write(file);
	return written;
}

// The member bodies of the template are defined in this source file, so other sources can link
// only against the kinds instantiated here. A new kind of period needs its own line.
template class SCHEDULE_PROPERTY<RECHARGE_PERIOD>;
template class SCHEDULE_PROPERTY<ET_PERIOD>;
template class SCHEDULE_PROPERTY<CONST_CONC_PERIOD>;

// ---------------------------------------------------------------- table readers

namespace {

// A constructor has no return value, so the failure is read from the record's flag; a refused
// record is deleted here and does not reach the caller.
template <class RECORD> PROPERTY_DEFINITION *Read_Record(FILE *file)
{
	RECORD *record = new RECORD(file);
	if (record->Read_Failed())
	{
		delete record;
		return nullptr;
	}
	return record;
}

// The reason for a refusal is not asked for, so callers learn only that the property could not be
// read.
template <class PROPERTY> PROPERTY_DEFINITION *Read_Schedule(FILE *file)
{
	PROPERTY *property = new PROPERTY;
	if (!property->Read(file))
	{
		delete property;
		return nullptr;
	}
	return property;
}

} // namespace

PROPERTY_DEFINITION *Read_K_Property(FILE *file)
{
	return Read_Record<K_PROPERTY>(file);
}

PROPERTY_DEFINITION *Read_Storage_Property(FILE *file)
{
	return Read_Record<STORAGE_PROPERTY>(file);
}

PROPERTY_DEFINITION *Read_Recharge_Property(FILE *file)
{
	return Read_Schedule<RECHARGE_PROPERTY>(file);
}

PROPERTY_DEFINITION *Read_ET_Property(FILE *file)
{
	return Read_Schedule<ET_PROPERTY>(file);
}

K_PROPERTY *K_Property_At(PROPERTY_LIST *list, int position)
{
	// A storage property derives from K_PROPERTY, so the cast also succeeds for one; a recharge or
	// evapotranspiration property gives null, as does an empty position.
	return list ? dynamic_cast<K_PROPERTY *>(list->Go_To(position)) : nullptr;
}

STORAGE_PROPERTY *Storage_Property_At(PROPERTY_LIST *list, int position)
{
	return list ? dynamic_cast<STORAGE_PROPERTY *>(list->Go_To(position)) : nullptr;
}

RECHARGE_PROPERTY *Recharge_Property_At(PROPERTY_LIST *list, int position)
{
	return list ? dynamic_cast<RECHARGE_PROPERTY *>(list->Go_To(position)) : nullptr;
}

ET_PROPERTY *ET_Property_At(PROPERTY_LIST *list, int position)
{
	return list ? dynamic_cast<ET_PROPERTY *>(list->Go_To(position)) : nullptr;
}
