// Every fuzz target on its seeds (tests/fuzz/seeds/<target> and the tests' fixtures listed
// in fixtures.txt) and on a fixed number of their mutations: flipped bits, cut ends,
// inserted and deleted bytes, numbers that readers must refuse, very long lines and
// splices of two seeds. The mutations are the same on every run (GV_FUZZ_MUTATIONS sets
// how many per target); a target that crashes, hangs or asserts fails the test.
#ifndef GV_LIBFUZZER

#include "fuzz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string Read_File(const std::filesystem::path &path)
{
	std::ifstream file(path, std::ios::binary);
	std::stringstream bytes;
	bytes << file.rdbuf();
	return bytes.str();
}

// The seeds of a target, in a fixed order.
std::vector<std::string> Seeds(const std::string &target)
{
	std::vector<std::filesystem::path> paths;
	std::error_code error;
	for (const auto &entry : std::filesystem::directory_iterator(Fuzz_Seed_Folder(target), error))
		if (entry.is_regular_file())
			paths.push_back(entry.path());
	std::istringstream fixtures(Read_File(std::string(GV_FUZZ_SEEDS) + "/../fixtures.txt"));
	std::string line;
	while (std::getline(fixtures, line))
	{
		std::istringstream words(line);
		std::string name, fixture;
		if (words >> name >> fixture && name == target)
			paths.push_back(std::filesystem::path(GV_TEST_DATA) / fixture);
	}
	std::sort(paths.begin(), paths.end());
	std::vector<std::string> seeds{""};
	for (const auto &path : paths)
		seeds.push_back(Read_File(path));
	return seeds;
}

// A small deterministic generator (xorshift64*).
class RANDOM
{
public:
	explicit RANDOM(uint64_t seed) : state(seed ? seed : 1) {}
	uint64_t Next()
	{
		state ^= state >> 12;
		state ^= state << 25;
		state ^= state >> 27;
		return state * 2685821657736338717ULL;
	}
	size_t Below(size_t n) { return n ? static_cast<size_t>(Next() % n) : 0; }

private:
	uint64_t state;
};

const char *const NUMBERS[] = {"0", "-1", "1", "2147483647", "2147483648", "-2147483648", "4294967296", "65536",
	"-32769", "1e400", "-1e400", "1e-400", "nan", "-nan", "inf", "-inf", "1e308", "-1e300", "0.0", "1.#INF",
	"99999999999999999999", "0x7fffffff", ""};

const uint32_t WORDS[] = {0, 0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFF, 0x8000, 0x7F800000 /* inf */,
	0x7FC00000 /* nan */, 44, 1000000};

// One change of the bytes.
void Mutate_Once(std::string &bytes, const std::vector<std::string> &seeds, RANDOM &random)
{
	size_t at = random.Below(bytes.size() + 1);
	switch (random.Below(10))
	{
	case 0: // a flipped bit
		if (!bytes.empty())
			bytes[random.Below(bytes.size())] ^= static_cast<char>(1u << random.Below(8));
		break;
	case 1: // cut short
		bytes.resize(at);
		break;
	case 2: // bytes inserted
	{
		static const char some[] = "\0\r\n \t-+.,eE0129\xff\x80";
		for (size_t n = 1 + random.Below(4); n > 0; --n)
			bytes.insert(at, 1, some[random.Below(sizeof some - 1)]);
		break;
	}
	case 3: // bytes deleted
		bytes.erase(at, 1 + random.Below(16));
		break;
	case 4: // a number replaced by one readers must refuse or survive
	{
		size_t first = bytes.find_first_of("-+.0123456789", at);
		if (first == std::string::npos)
			first = at;
		size_t last = bytes.find_first_not_of("-+.0123456789eE", first);
		if (last == std::string::npos)
			last = bytes.size();
		bytes.replace(first, last - first, NUMBERS[random.Below(sizeof NUMBERS / sizeof *NUMBERS)]);
		break;
	}
	case 5: // a binary word overwritten
	{
		uint32_t word = WORDS[random.Below(sizeof WORDS / sizeof *WORDS)];
		if (bytes.size() >= 4)
			std::memcpy(&bytes[random.Below(bytes.size() - 3)], &word, 4);
		break;
	}
	case 6: // a very long line
		bytes.insert(at, std::string(4000 + random.Below(4000), random.Below(2) ? '7' : 'x'));
		break;
	case 7: // the start of this seed and the end of another
	{
		const std::string &other = seeds[random.Below(seeds.size())];
		bytes = bytes.substr(0, at) + other.substr(random.Below(other.size() + 1));
		break;
	}
	case 8: // a stretch repeated
	{
		size_t length = random.Below(64) + 1;
		bytes.insert(at, bytes.substr(at, length));
		break;
	}
	default: // a line dropped
	{
		size_t start = bytes.rfind('\n', at ? at - 1 : 0);
		start = start == std::string::npos ? 0 : start + 1;
		size_t end = bytes.find('\n', at);
		bytes.erase(start, end == std::string::npos ? std::string::npos : end - start + 1);
		break;
	}
	}
}

std::vector<std::string> Target_Names()
{
	std::vector<std::string> names;
	for (const GV_FUZZ_TARGET &target : Gv_Fuzz_Targets())
		names.push_back(target.name);
	return names;
}

class FuzzReplay : public testing::TestWithParam<std::string>
{
};

TEST_P(FuzzReplay, SeedsAndMutationsAreReadWithoutFault)
{
	const GV_FUZZ_TARGET *target = Gv_Fuzz_Find(GetParam());
	ASSERT_NE(target, nullptr);
	std::vector<std::string> seeds = Seeds(GetParam());
	EXPECT_GT(seeds.size(), 1u) << "no seeds in " << Fuzz_Seed_Folder(GetParam());
	for (const std::string &seed : seeds)
		target->entry(reinterpret_cast<const uint8_t *>(seed.data()), seed.size());
	// A MODFLOW target imports a whole data set each time: it gets fewer.
	const char *count = std::getenv("GV_FUZZ_MUTATIONS");
	int mutations = count ? std::atoi(count) : GetParam().rfind("modflow_", 0) == 0 ? 20 : 120;
	uint64_t hash = 1469598103934665603ULL;
	for (char c : GetParam())
		hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
	RANDOM random(hash);
	for (int n = 0; n < mutations; ++n)
	{
		std::string bytes = seeds[seeds.size() > 1 ? 1 + random.Below(seeds.size() - 1) : 0];
		for (size_t changes = 1 + random.Below(3); changes > 0; --changes)
			Mutate_Once(bytes, seeds, random);
		target->entry(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
	}
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(Target_Names()),
	[](const testing::TestParamInfo<std::string> &info) { return info.param; });

} // namespace

#endif
