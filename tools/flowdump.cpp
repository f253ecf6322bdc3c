#include "tools/flowdump.h"

#include "tools/cbm_data.h"

#include "core/regfile.h"
#include "core/safefile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <strings.h>
#include <sys/stat.h>

namespace {

const char USAGE[] = "Usage: flowdump <cbm filename> <output filename> [values per line]";
const int CACHE_LIMIT = 65536;
const int DEFAULT_VALUES_PER_LINE = 10;

// Values per line from the command line: a whole decimal number of 1 or more, else 0.
int Values_Per_Line(const char *text)
{
	char *end = nullptr;
	errno = 0;
	long value = std::strtol(text, &end, 10);
	if (errno || end == text || *end || value < 1 || value > 1000000)
		return 0;
	return static_cast<int>(value);
}

// Whether writing the output would truncate the input: the two names, or the two files.
bool Same_File(const char *input, const char *output)
{
	if (strcasecmp(input, output) == 0)
		return true;
	struct stat in, out;
	return stat(input, &in) == 0 && stat(output, &out) == 0 && in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}

// One layer: its header line, then each row's values, `per_line` to a line, every row
// ending its own line. Answers 0 when the reader could not deliver it (it said why).
int Write_Layer(CBM_DATA &data, FILE *out, int record, int layer, int per_line, float *buffer)
{
	if (!data.Get_XY(buffer, layer - 1, record))
		return 0;
	const CBM_HEADER *header = data.Header(record);
	std::fprintf(out, "%.16s  Time:%g Layer:%i\n", header->text, static_cast<double>(header->time), layer);
	for (int row = 0; row < header->nrow; ++row)
	{
		const float *values = buffer + static_cast<int64_t>(row) * header->ncol;
		for (int column = 0, on_line = 0; column < header->ncol; ++column)
		{
			std::fprintf(out, "%10.4e ", static_cast<double>(values[column]));
			if (++on_line == per_line && column + 1 < header->ncol)
			{
				std::fputc('\n', out);
				on_line = 0;
			}
		}
		std::fputc('\n', out);
	}
	return 1;
}

} // namespace

int Flowdump_Main(int argc, char **argv)
{
	if (argc == 2 && std::strcmp(argv[1], "--help") == 0)
	{
		std::printf("%s\n", USAGE);
		return FLOWDUMP_DONE;
	}
	if (argc < 3 || argc > 4)
	{
		std::printf("%s", USAGE);
		return FLOWDUMP_USAGE;
	}
	int per_line = argc == 4 ? Values_Per_Line(argv[3]) : DEFAULT_VALUES_PER_LINE;
	if (!per_line)
	{
		std::printf("Error: values per line must be a whole number of 1 or more, not \"%s\".\n%s", argv[3], USAGE);
		return FLOWDUMP_USAGE;
	}
	const char *input = argv[1];
	const char *output = argv[2];
	if (Same_File(input, output))
	{
		std::printf("Error: input and output files are the same.");
		return FLOWDUMP_SAME_FILE;
	}
	std::printf("Export binary .cbm file to ASCII format\n");
	std::printf(" Input file: %s\n", input);
	std::printf("Output file: %s\n", output);
	struct stat info = {};
	int found = stat(input, &info) == 0;
	if (!found && errno == ENOENT)
	{
		std::printf("File %s not found, abort...\n", input);
		return FLOWDUMP_MISSING;
	}
	// A pipe would hold the export until someone wrote into it, a device never end.
	std::string there = found ? Gv_Entry_Kind(info.st_mode) : std::string();
	if (!there.empty())
	{
		std::printf("Bad File %s, abort...\n", input);
		std::fprintf(stderr, "%s is %s, not a file\n", input, there.c_str());
		return FLOWDUMP_BAD_FILE;
	}
	if (found && info.st_size == 0)
	{
		std::printf("File size is 0! Abort...\n");
		return FLOWDUMP_EMPTY;
	}
	std::unique_ptr<CBM_DATA> data(new CBM_DATA(input, CACHE_LIMIT));
	if (!data->Valid())
	{
		std::printf("Bad File %s, abort...\n", input);
		return FLOWDUMP_BAD_FILE;
	}
	// Written whole beside the old output, which it replaces only when complete: a full disk,
	// a file-size limit or a record that cannot be exported leaves the old output as it was.
	struct stat old_output;
	const int had_output = stat(output, &old_output) == 0;
	SAFE_FILE safe(output);
	FILE *out = safe.File();
	if (!out)
	{
		std::printf("Cannot open output file %s, abort...\n", output);
		std::fprintf(stderr, "%s\n", Gv_With_Reason(output, safe.Refusal()).c_str());
		return FLOWDUMP_NO_OUTPUT;
	}
	// Every record is written with the sizes of the first; one of other sizes is left out
	// rather than read into a buffer made for the first.
	const CBM_HEADER first = *data->Header(1);
	std::unique_ptr<float[]> buffer(new float[static_cast<int64_t>(first.ncol) * first.nrow]);
	int whole = !data->Cut_Short();
	for (int record = 1; record <= data->Records(); ++record)
	{
		const CBM_HEADER *header = data->Header(record);
		if (header->ncol != first.ncol || header->nrow != first.nrow || header->nlay != first.nlay)
		{
			std::fprintf(stderr, "Record %d has %d columns, %d rows and %d layers where record 1 has %d, %d and %d: it is not exported\n",
				record, header->ncol, header->nrow, header->nlay, first.ncol, first.nrow, first.nlay);
			whole = 0;
			continue;
		}
		std::printf("Exporting %.16s time: %g layers:", header->text, static_cast<double>(header->time));
		std::fflush(stdout);
		for (int layer = 1; layer <= first.nlay; ++layer)
		{
			std::printf(" %i", layer);
			std::fflush(stdout);
			whole &= Write_Layer(*data, out, record, layer, per_line, buffer.get());
		}
		std::printf(" done!\n");
	}
	data.reset();
	if (!whole)
	{
		// A part of the input is no export of it: the new text is thrown away.
		std::fprintf(stderr, "Not every record of %s could be exported (see above): %s is not written%s\n", input, output,
			had_output ? ", and the old one is kept as it was" : "");
		return FLOWDUMP_BAD_FILE;
	}
	if (!safe.Commit())
	{
		std::printf("Cannot write output file %s, abort...\n", output);
		std::fprintf(stderr, "%s\n", Gv_With_Reason(output, safe.Refusal()).c_str());
		return FLOWDUMP_NO_OUTPUT;
	}
	return FLOWDUMP_DONE;
}
