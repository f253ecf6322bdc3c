#include "tools/kpl.h"

#include "platform/files.h"
#include "translate/md_data.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

namespace {

const char USAGE[] = "usage: KPL <filename>\n";
const int RECORD_BYTES = 16;
const int FRAMED_BYTES = RECORD_BYTES + 8;
// The head file is only indexed: no slice is read.
const int HEAD_CACHE = 0;

struct RECORD
{
	int32_t first = 0, second = 0, third = 0;
	float value = 0.0f;
	bool Same_Cell(const RECORD &other) const
	{
		return first == other.first && second == other.second && third == other.third;
	}
};

// Whether the whole file is records of 16 bytes each framed by the length 16: only then
// are the frames taken for frames and not for values.
bool Framed(FILE *file)
{
	struct stat info;
	if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0 ||
		info.st_size % FRAMED_BYTES != 0)
		return false;
	unsigned char record[FRAMED_BYTES];
	bool framed = true;
	while (framed && std::fread(record, 1, sizeof record, file) == sizeof record)
		framed = Md_Int(record) == RECORD_BYTES && Md_Int(record + 4 + RECORD_BYTES) == RECORD_BYTES;
	framed = framed && !std::ferror(file);
	std::clearerr(file);
	std::rewind(file);
	return framed;
}

// The path without the extension of its file name.
std::string Base_Of(const std::string &path)
{
	size_t dot = path.rfind('.');
	size_t slash = path.rfind('/');
	return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path : path.substr(0, dot);
}

bool Drawdown_File(const std::string &path)
{
	size_t dot = path.rfind('.');
	return dot != std::string::npos && strcasecmp(path.c_str() + dot, ".DVT") == 0;
}

// The records of one time step, by the calibration package beside the file: 0 (and the
// reason in `why`) when it cannot tell.
size_t Records_Per_Step(const std::string &path, const std::vector<RECORD> &records, std::string &why)
{
	std::string clb = Gv_Find_File(Base_Of(path) + ".CLB");
	if (clb.empty())
	{
		why = "no calibration package " + Base_Of(path) + ".CLB beside the file tells the records of a time step";
		return 0;
	}
	FILE *file = std::fopen(clb.c_str(), "r");
	char line[512] = {0};
	bool read = file && std::fgets(line, sizeof line, file);
	if (file)
		std::fclose(file);
	// The line's numbers, each its whole token; the first one that is not ends them.
	std::istringstream tokens(read ? line : "");
	std::vector<long> fields;
	for (std::string token; tokens >> token;)
	{
		char *end = nullptr;
		long value = std::strtol(token.c_str(), &end, 10);
		if (*end)
			break;
		fields.push_back(value);
	}
	if (fields.size() < 3 || fields[0] < 1)
	{
		why = "the first line of " + clb + " gives no number of points";
		return 0;
	}
	const long points = fields[0], layout = fields.size() > 3 ? fields[3] : 0;
	if (layout == 1 || Drawdown_File(path))
		return static_cast<size_t>(points);
	// The extended layout: each point's record is followed by one of each layer, of its cell.
	size_t layers = 0;
	while (layers + 1 < records.size() && records[layers + 1].Same_Cell(records[0]))
		++layers;
	return static_cast<size_t>(points) * (layers + 1);
}

} // namespace

int Kpl_Main(int argc, char **argv)
{
	if (argc < 2)
	{
		std::printf("not enough params\n");
		std::printf("%s", USAGE);
		return KPL_USAGE;
	}
	if (std::strcmp(argv[1], "--help") == 0)
	{
		std::printf("%s", USAGE);
		return KPL_DONE;
	}
	const std::string path = argv[1];
	FILE *file = std::fopen(path.c_str(), "rb");
	if (!file)
	{
		std::printf("file %s not found\n", path.c_str());
		std::printf("%s", USAGE);
		return KPL_MISSING;
	}
	bool framed = Framed(file);
	unsigned char bytes[FRAMED_BYTES];
	const size_t wanted = framed ? FRAMED_BYTES : RECORD_BYTES;
	const unsigned char *fields = bytes + (framed ? 4 : 0);
	std::vector<RECORD> records;
	size_t got = 0;
	// Every failed read ends the reading: at the end of the file a tail shorter than a
	// record is named; any other failure is said.
	while ((got = std::fread(bytes, 1, wanted, file)) == wanted)
		records.push_back({Md_Int(fields), Md_Int(fields + 4), Md_Int(fields + 8), Md_Float(fields + 12)});
	const int failed = std::ferror(file);
	const int error = errno;
	std::fclose(file);

	std::string why;
	size_t per_step = records.empty() ? 0 : Records_Per_Step(path, records, why);
	if (per_step && records.size() % per_step)
	{
		why = std::to_string(records.size()) + " records are no whole number of time steps of " +
			std::to_string(per_step);
		per_step = 0;
	}
	// The steps' times as the head file of the same run gives them.
	std::unique_ptr<MF_DATA> heads;
	size_t steps = per_step ? records.size() / per_step : 0;
	if (per_step)
	{
		std::string head_file = Gv_Find_File(Base_Of(path) + ".HDS");
		if (!head_file.empty())
			heads.reset(new MF_DATA(head_file.c_str(), HEAD_CACHE));
		if (!heads || static_cast<size_t>(heads->Times()) != steps)
		{
			why = head_file.empty() ? "no head file " + Base_Of(path) + ".HDS beside the file gives the steps' times"
			                        : head_file + " holds " + std::to_string(heads->Times()) +
					" output times for the " + std::to_string(steps) + " time steps: their times are not shown";
			heads.reset();
		}
	}
	for (size_t i = 0; i < records.size(); ++i)
	{
		if (per_step && i % per_step == 0)
		{
			int step = static_cast<int>(i / per_step) + 1;
			if (heads)
				std::printf("time: %g period: %i step: %i\n", static_cast<double>(heads->Time(step)),
				            heads->Stress_Period(step), heads->Time_Step(step));
			else
				std::printf("time step %i\n", step);
		}
		const RECORD &r = records[i];
		std::printf("%4i %4i %4i %20.5e\n", r.first, r.second, r.third, static_cast<double>(r.value));
	}
	std::fflush(stdout);
	if (failed)
	{
		std::fprintf(stderr, "KPL: error reading %s: %s\n", path.c_str(), std::strerror(error));
		return KPL_DAMAGED;
	}
	if (!why.empty())
		std::fprintf(stderr, "KPL: the records are not grouped by time: %s\n", why.c_str());
	if (got > 0)
	{
		std::fprintf(stderr, "KPL: record %zu of %s is torn: the file ends %zu bytes into its %zu\n",
		             records.size() + 1, path.c_str(), got, wanted);
		return KPL_DAMAGED;
	}
	if (records.empty())
	{
		std::fprintf(stderr, "KPL: %s is empty: it holds no record\n", path.c_str());
		return KPL_EMPTY;
	}
	return KPL_DONE;
}
