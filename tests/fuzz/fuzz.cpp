/*
 * Holds the table of targets that static initialisers fill through Gv_Fuzz_Register, and the
 * helpers that turn raw input bytes into streams or files. The file helpers build their paths on
 * Fuzz_Folder, whose first call creates the process's folder and sets GVTEMP. Names passed to them
 * are relative to it, and a subfolder in a name must exist before the write.
 */
#include "fuzz.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

std::vector<GV_FUZZ_TARGET> &Registry()
{
	// A local static is built on first call, so targets can register from other files'
	// initialisers in whatever order those run.
	static std::vector<GV_FUZZ_TARGET> targets;
	return targets;
}

void Remove_Folder()
{
	std::error_code ignored;
	std::filesystem::remove_all(Fuzz_Folder(), ignored);
}

} // namespace

const std::vector<GV_FUZZ_TARGET> &Gv_Fuzz_Targets()
{
	std::vector<GV_FUZZ_TARGET> &targets = Registry();
	// Sorts the registry itself, so a pointer got earlier from Gv_Fuzz_Find may show another
	// target afterwards.
	std::sort(targets.begin(), targets.end(),
		[](const GV_FUZZ_TARGET &a, const GV_FUZZ_TARGET &b) { return std::string(a.name) < b.name; });
	return targets;
}

const GV_FUZZ_TARGET *Gv_Fuzz_Find(const std::string &name)
{
	for (const GV_FUZZ_TARGET &target : Registry())
		if (name == target.name)
			return &target;
	return nullptr;
}

int Gv_Fuzz_Register(const char *name, GV_FUZZ_ENTRY entry)
{
	// The model's cell tables ask for huge pages; a target makes and drops a model on every
	// input, and waiting for the kernel to gather huge pages each time would make it crawl.
	static const int small_pages = prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0);
	(void)small_pages;
	Registry().push_back({name, entry});
	return 1;
}

// The stream reads straight from the member copy in bytes, which must therefore stay unchanged
// until the destructor has closed the file.
FUZZ_STREAM::FUZZ_STREAM(const uint8_t *data, size_t size) : bytes(reinterpret_cast<const char *>(data), size)
{
	// fmemopen refuses an empty buffer; an empty file reads as at its end at once.
	file = bytes.empty() ? std::fopen("/dev/null", "rb") : fmemopen(bytes.data(), bytes.size(), "rb");
	if (!file)
		std::abort();
}

FUZZ_STREAM::~FUZZ_STREAM()
{
	std::fclose(file);
}

const std::string &Fuzz_Folder()
{
	// Never destroyed: the folder is removed at exit, after the statics are gone.
	static const std::string *folder = [] {
		// The process id in the name keeps targets running in parallel processes out of each
		// other's files.
		std::filesystem::path path =
			std::filesystem::temp_directory_path() / ("gv_fuzz_" + std::to_string(getpid()));
		std::filesystem::remove_all(path);
		std::filesystem::create_directories(path);
		setenv("GVTEMP", path.c_str(), 1);
		std::atexit(Remove_Folder);
		return new std::string(path.string() + "/");
	}();
	return *folder;
}

std::string Fuzz_Write(const std::string &name, const uint8_t *data, size_t size)
{
	std::string path = Fuzz_Folder() + name;
	std::ofstream file(path, std::ios::binary | std::ios::trunc);
	file.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
	return path;
}

std::string Fuzz_Write(const std::string &name, const std::string &text)
{
	return Fuzz_Write(name, reinterpret_cast<const uint8_t *>(text.data()), text.size());
}

void Fuzz_Remove(const std::string &name)
{
	std::remove((Fuzz_Folder() + name).c_str());
}

FILE *Fuzz_Sink()
{
	static FILE *sink = std::fopen("/dev/null", "w");
	return sink;
}

const std::string &Fuzz_Program_Folder()
{
	static const std::string folder = [] {
		std::string path = Fuzz_Folder() + "program/";
		// Creates program/ as well as none, which the write of ENGINE.DAT below needs.
		std::filesystem::create_directories(path + "none");
		Fuzz_Write("program/ENGINE.DAT",
			"2\nMODFLOW 96\nmf96\nMODFLOW 88\nmf88\n1\nMODPATH 3\nmpath3\n1\nZone Budget\nzonebdgt\n"
			"4\nMT3D96\nmt3d-run\nMT3D 1.86\nmt3d-run\nMT3D 1.5\nmt3d-run\nMT3D 1.1\nmt3d-run\n");
		return path;
	}();
	return folder;
}

std::string Fuzz_Ini_And_Batch(const std::string &subfolder, const uint8_t *data, size_t size)
{
	static const std::string MARK = "\n@run.bat\n";
	const std::string text(reinterpret_cast<const char *>(data), size);
	const size_t split = text.find(MARK);
	std::filesystem::create_directories(Fuzz_Folder() + subfolder);
	const std::string ini = Fuzz_Write(subfolder + "/site.ini", text.substr(0, split));
	// Otherwise a batch written for an earlier input would be paired with this ini.
	Fuzz_Remove(subfolder + "/run.bat");
	if (split != std::string::npos)
		Fuzz_Write(subfolder + "/run.bat", text.substr(split + MARK.size()));
	return ini;
}

std::string Fuzz_Seed_Folder(const std::string &target)
{
	return std::string(GV_FUZZ_SEEDS) + "/" + target;
}

std::string Fuzz_Seed_Text(const std::string &target)
{
	static std::map<std::string, std::string> cache;
	auto found = cache.find(target);
	if (found != cache.end())
		return found->second;
	// The entry is made before the search, so a target without seeds is remembered as empty text.
	std::string &text = cache[target];
	std::vector<std::filesystem::path> files;
	std::error_code error;
	for (const auto &entry : std::filesystem::directory_iterator(Fuzz_Seed_Folder(target), error))
		if (entry.is_regular_file())
			files.push_back(entry.path());
	if (files.empty())
		return text;
	// Directory order is unspecified; sorting makes the chosen seed the same on each run.
	std::sort(files.begin(), files.end());
	std::ifstream file(files.front(), std::ios::binary);
	std::stringstream bytes;
	bytes << file.rdbuf();
	text = bytes.str();
	return text;
}
