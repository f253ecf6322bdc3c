/*
 * Reads and writes the zone list and the cells' zones as text, either by path or on a stream
 * already open. The path functions only open and finish the file; the text functions hold the
 * format, so both routes share one layout. Writing has to keep the order that reading expects:
 * layers, columns, rows, zone count, zones, then the domain's own section. Reading gathers the
 * zones aside and replaces the caller's list last.
 */
#include "results/zbud_file.h"

#include "core/cube_def.h"
#include "core/layr_def.h"
#include "core/numfmt.h"
#include "core/safefile.h"
#include "core/textio.h"
#include "core/textline.h"

#include <memory>
#include <vector>

namespace {

struct CLOSER
{
	void operator()(FILE *file) const { std::fclose(file); }
};

// One count line; 0 when the line is missing or holds no integer in range.
int Read_Count(FILE *file, long low, long high, long &value)
{
	std::string line;
	if (!Gv_Read_Line(file, line))
		return 0;
	NUMBER_SCAN scan(line.c_str());
	value = scan.Whole_Words().Integer();
	// `value` is set even when the result is 0, so a caller may use it only after a nonzero
	// return.
	return !scan.Failed() && value >= low && value <= high;
}

} // namespace

int Read_Zone_File(const std::string &path, MODEL_DOMAIN *domain, ZONE_LIST &zones, std::string &why)
{
	why.clear();
	std::unique_ptr<FILE, CLOSER> file(std::fopen(path.c_str(), "r"));
	// `why` stays empty here, which sets a file that cannot be opened apart from one that is
	// refused with a reason.
	if (!file)
		return ZONE_FILE_MISSING;
	return Read_Zone_Text(file.get(), domain, zones, why);
}

int Read_Zone_Text(FILE *file, MODEL_DOMAIN *domain, ZONE_LIST &zones, std::string &why)
{
	why.clear();
	if (!domain)
	{
		why = "There is no model grid to read the zones into.";
		return ZONE_FILE_REFUSED;
	}
	static const char *const names[3] = {"layers", "columns", "rows"};
	const long expected[3] = {domain->Layers(), domain->Columns(), domain->Rows()};
	long counts[3] = {0, 0, 0};
	for (int i = 0; i < 3; ++i)
		if (!Read_Count(file, 0, 100000, counts[i]))
		{
			why = Gv_Format("The number of %s is missing or not a number.", names[i]);
			return ZONE_FILE_REFUSED;
		}
	if (counts[0] != expected[0] || counts[1] != expected[1] || counts[2] != expected[2])
	{
		why = Gv_Format("It was written for %ld layers, %ld columns and %ld rows; the model has %ld, %ld and %ld.",
			counts[0], counts[1], counts[2], expected[0], expected[1], expected[2]);
		return ZONE_FILE_REFUSED;
	}
	long count = 0;
	if (!Read_Count(file, 0, MOST_ZONES, count))
	{
		why = Gv_Format("The number of zones is missing or not from 0 to %d.", MOST_ZONES);
		return ZONE_FILE_REFUSED;
	}
	// The records are owned here until the end, so an early return frees them: with a count of 3
	// and a bad second record, the first is freed and the message says "Zone 2 of 3".
	std::vector<std::unique_ptr<ZONE_RECORD>> read;
	for (long i = 0; i < count; ++i)
	{
		std::unique_ptr<ZONE_RECORD> zone(new ZONE_RECORD(file));
		if (zone->Read_Failed())
		{
			why = Gv_Format("Zone %ld of %ld is missing or not a number.", i + 1, count);
			return ZONE_FILE_REFUSED;
		}
		read.push_back(std::move(zone));
	}
	// The cells change only when every layer's section was read.
	if (!domain->Load(file, SECTION_ZBUD))
	{
		why = domain->Error_Text();
		return ZONE_FILE_REFUSED;
	}
	// Nothing after the load can refuse, so list and cells change together. A count of 0 is valid
	// and leaves the list empty.
	zones.Clear();
	for (auto &zone : read)
		zones.Add(zone.release());
	return ZONE_FILE_READ;
}

int Write_Zone_File(const std::string &path, MODEL_DOMAIN *domain, ZONE_LIST &zones, std::string *why)
{
	if (!domain)
		return 0;
	SAFE_FILE out(path);
	FILE *file = out.File();
	// The order matters: Commit is reached only when the whole text was written without an error.
	if (file && Write_Zone_Text(file, domain, zones) && out.Commit())
		return 1;
	if (why)
		*why = out.Refusal();
	return 0;
}

int Write_Zone_Text(FILE *file, MODEL_DOMAIN *domain, ZONE_LIST &zones)
{
	if (!domain)
		return 0;
	std::fprintf(file, "%d\n%d\n%d\n", domain->Layers(), domain->Columns(), domain->Rows());
	std::fprintf(file, "%d\n", zones.Count());
	for (ZONE_RECORD *zone = zones.First(); zone; zone = zones.Next())
		zone->Write(file);
	std::fputc('\n', file);
	// The prints above go unchecked one by one; the stream's error flag, asked last, reports a
	// failure in any of them.
	return domain->Save(file, SECTION_ZBUD) && !std::ferror(file);
}
