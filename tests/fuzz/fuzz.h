// Fuzz targets: one per reader of outside input, all of one shape. A target takes any
// bytes as the file its reader reads and must neither crash, hang, assert nor leak on them.
// The CTest replay (replay_test.cpp) runs every target on its seeds and on a fixed set of
// mutations of them; scripts/fuzz.sh builds them with libFuzzer and the sanitizers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef int (*GV_FUZZ_ENTRY)(const uint8_t *data, size_t size);

struct GV_FUZZ_TARGET
{
	const char *name;
	GV_FUZZ_ENTRY entry;
};

// Every registered target, by name.
const std::vector<GV_FUZZ_TARGET> &Gv_Fuzz_Targets();
const GV_FUZZ_TARGET *Gv_Fuzz_Find(const std::string &name);
int Gv_Fuzz_Register(const char *name, GV_FUZZ_ENTRY entry);

// Defines the entry function Gv_Fuzz_<name> and registers it under <name>.
#define GV_FUZZ_TARGET(name)                                                                          \
	int Gv_Fuzz_##name(const uint8_t *data, size_t size);                                            \
	static const int gv_fuzz_registered_##name = Gv_Fuzz_Register(#name, Gv_Fuzz_##name);            \
	int Gv_Fuzz_##name(const uint8_t *data, size_t size)

// The bytes as a stream open for reading, for readers that take an open file.
class FUZZ_STREAM
{
public:
	FUZZ_STREAM(const uint8_t *data, size_t size);
	~FUZZ_STREAM();
	FUZZ_STREAM(const FUZZ_STREAM &) = delete;
	FUZZ_STREAM &operator=(const FUZZ_STREAM &) = delete;
	FILE *File() const { return file; }

private:
	std::string bytes;
	FILE *file = nullptr;
};

// The process's own temporary folder (made at first use, removed at exit), ending in '/'.
// GVTEMP names it, so that files the program keeps there stay inside it.
const std::string &Fuzz_Folder();
// Writes the bytes as the named file of that folder; answers its path.
std::string Fuzz_Write(const std::string &name, const uint8_t *data, size_t size);
std::string Fuzz_Write(const std::string &name, const std::string &text);
// Removes a file of the folder if it is there.
void Fuzz_Remove(const std::string &name);
// Where targets write what they read back, to run the writers on it too (/dev/null).
FILE *Fuzz_Sink();

// A program folder of the fuzz folder whose engine list engine.dat names the engines it does
// not hold; its subfolder "none" (ending in '/' as the folder does) holds none either.
const std::string &Fuzz_Program_Folder();

// Writes the bytes as <subfolder>/site.ini of the fuzz folder and what follows a line
// "@run.bat" in them as the run batch run.bat beside it (removed when no such line is
// there); answers the ini's path.
std::string Fuzz_Ini_And_Batch(const std::string &subfolder, const uint8_t *data, size_t size);

// Where the seeds of a target lie (tests/fuzz/seeds/<target>), and the first file there,
// for targets that read a whole set of files of which the fuzzed one is a part.
std::string Fuzz_Seed_Folder(const std::string &target);
std::string Fuzz_Seed_Text(const std::string &target);

// An object kept from one input to the next, since making a model for every input would
// take most of the time: a reader that refuses a file must leave the model as it was, so
// only after an input that was read (Changed) is a fresh one made.
template <class T> class FUZZ_KEPT
{
public:
	template <class... ARGS> explicit FUZZ_KEPT(ARGS... args) : make([=] { return new T(args...); }) {}
	T &Get()
	{
		if (!object)
			object.reset(make());
		return *object;
	}
	void Changed() { object.reset(); }

private:
	std::function<T *()> make;
	std::unique_ptr<T> object;
};
