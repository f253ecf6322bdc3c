// The libFuzzer entry of the targets (built by scripts/fuzz.sh with GV_FUZZ=ON): the
// environment variable GV_FUZZ_TARGET names the target one run fuzzes; "list" prints them.
#ifdef GV_LIBFUZZER

#include "fuzz.h"

#include <cstdlib>
#include <cstring>

namespace {
const GV_FUZZ_TARGET *chosen = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	const char *name = std::getenv("GV_FUZZ_TARGET");
	if (name && std::strcmp(name, "list") == 0)
	{
		for (const GV_FUZZ_TARGET &target : Gv_Fuzz_Targets())
			std::printf("%s\n", target.name);
		std::exit(0);
	}
	chosen = name ? Gv_Fuzz_Find(name) : nullptr;
	if (!chosen)
	{
		std::fprintf(stderr, "GV_FUZZ_TARGET must name a target (GV_FUZZ_TARGET=list lists them).\n");
		std::exit(2);
	}
	Fuzz_Folder();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	return chosen->entry(data, size);
}

#endif
