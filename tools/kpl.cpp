#include "tools/kpl.h"

#include "translate/md_data.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

const char USAGE[] = "usage: KPL <filename>\n";
const int RECORD_BYTES = 16;
const int FRAMED_BYTES = RECORD_BYTES + 8;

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

} // namespace

int Kpl_Main(int argc, char **argv)
{
	if (argc < 2)
	{
		std::printf("not enough params\n");
		std::printf("%s", USAGE);
		return 0;
	}
	if (std::strcmp(argv[1], "--help") == 0)
	{
		std::printf("%s", USAGE);
		return 0;
	}
	FILE *file = std::fopen(argv[1], "rb");
	if (!file)
	{
		std::printf("file %s not found\n", argv[1]);
		std::printf("%s", USAGE);
		return 0;
	}
	bool framed = Framed(file);
	unsigned char record[FRAMED_BYTES];
	size_t wanted = framed ? FRAMED_BYTES : RECORD_BYTES;
	const unsigned char *fields = record + (framed ? 4 : 0);
	// Every failed read ends the listing: at the end of the file a tail shorter than a
	// record is left out; any other failure is said.
	while (std::fread(record, 1, wanted, file) == wanted)
	{
		std::printf("%4i %4i %4i %20.5e\n", Md_Int(fields), Md_Int(fields + 4), Md_Int(fields + 8),
			static_cast<double>(Md_Float(fields + 12)));
	}
	int failed = std::ferror(file);
	int error = errno;
	std::fclose(file);
	if (failed)
	{
		std::fflush(stdout);
		std::fprintf(stderr, "KPL: error reading %s: %s\n", argv[1], std::strerror(error));
		return 1;
	}
	return 0;
}
