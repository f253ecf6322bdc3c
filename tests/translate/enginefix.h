// Running real MODFLOW builds on models written by the package writers: the name files
// the run module writes (until it exists), the engines started by argument vector in the
// model's folder, and the head arrays read back from their binary file.
#pragma once

#include "tranfix.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Skips the test when no engines are at hand.
#define NEED_ENGINES()                                                                                                 \
	do                                                                                                                 \
	{                                                                                                                  \
		if (!std::getenv("GV_ENGINE_DIR") || !*std::getenv("GV_ENGINE_DIR"))                                           \
			GTEST_SKIP() << "GV_ENGINE_DIR is not set: the real-engine tests need a folder with mf96 and mf88";        \
	} while (0)

// The slots of the package table: file type, extension, unit.
struct PACKAGE_SLOT
{
	const char *type;
	const char *extension;
};

inline const PACKAGE_SLOT &Package_Slot(int i)
{
	static const PACKAGE_SLOT slots[22] = {
		{"BCF ", ".BCF"}, {"WEL ", ".WEL"}, {"DRN ", ".DRN"}, {"RIV ", ".RIV"}, {"EVT ", ".EVP"}, {"TLK ", ".TLK"},
		{"GHB ", ".GHB"}, {"RCH ", ".RCH"}, {"SIP ", ".SIP"}, {"DE4 ", ".DE4"}, {"SOR ", ".SOR"}, {"OC  ", ".OC"},
		{"PCG ", ".PCG"}, {"GFD ", ".GFD"}, {"MT3 ", ".MT3"}, {"HFB ", ".HFB"}, {"RES ", ".RES"}, {"STR ", ".STR"},
		{"IBS ", ".IBS"}, {"CHD ", ".CH"},  {"KTR ", ".KTR"}, {"CLB ", ".CLB"},
	};
	return slots[i];
}

// modflow.bf (MODFLOW 96) and modflow.in in the folder, for the project `name` and the
// unit table (slot i holds 11 + i when the package is written). Version 1 is MODFLOW 96.
inline void Write_Name_Files(const std::string &folder, const std::string &name, const int *iunit, int version,
                             int budget)
{
	if (version == 1)
		std::ofstream(folder + "/modflow.bf") << "modflow.in";
	std::string text;
	auto line = [&](const char *type, int unit, const std::string &file) {
		text += version == 1 ? Gv_Format("%s%4i %s\n", type, unit, file.c_str())
		                     : Gv_Format("%4i %s\n", unit, file.c_str());
	};
	text += version == 1 ? Gv_Format("LIST %4i %s\n", 6, (name + ".LST").c_str())
	                     : Gv_Format("%4i %s\n", 6, (name + ".LST").c_str());
	line("BAS", 1, name + ".BAS");
	for (int i = 0; i < 22; ++i)
		if (iunit[i])
			line(Package_Slot(i).type, 11 + i, name + Package_Slot(i).extension);
	int binary = version == 1 ? 1 : -1;
	line("DATA(BINARY)", 50 * binary, name + ".HDS");
	line("DATA(BINARY)", 51 * binary, name + ".DDN");
	if (budget)
		line("DATA(BINARY)", 54 * binary, name + ".BGT");
	std::ofstream(folder + "/modflow.in") << text;
}

// Runs the engine program of GV_ENGINE_DIR in the folder, its output to engine.out; the
// exit status.
inline int Run_Engine(const std::string &folder, const std::string &program)
{
	std::string path = std::string(std::getenv("GV_ENGINE_DIR")) + "/" + program;
	pid_t pid = fork();
	if (pid == 0)
	{
		if (chdir(folder.c_str()) != 0)
			_exit(126);
		int in = open("/dev/null", O_RDONLY);
		int out = open("engine.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
		dup2(in, 0);
		dup2(out, 1);
		dup2(out, 2);
		char *argv[] = {const_cast<char *>(path.c_str()), nullptr};
		execv(path.c_str(), argv);
		_exit(127);
	}
	int status = 0;
	waitpid(pid, &status, 0);
	return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// One array of a binary head file.
struct HEAD_ARRAY
{
	int step = 0, period = 0, layer = 0, columns = 0, rows = 0;
	std::string text;
	std::vector<float> values; // row by row, the engines' row 1 first
	float At(int column, int row) const { return values[static_cast<size_t>(row - 1) * columns + column - 1]; }
};

// The arrays of a head file written by a gfortran build (records framed by their lengths).
inline std::vector<HEAD_ARRAY> Read_Heads(const std::string &path)
{
	std::vector<HEAD_ARRAY> arrays;
	std::string bytes = Read_File(path);
	size_t at = 0;
	auto record = [&](std::string &payload) {
		if (at + 4 > bytes.size())
			return false;
		int32_t length;
		std::memcpy(&length, bytes.data() + at, 4);
		if (length < 0 || at + 8 + static_cast<size_t>(length) > bytes.size())
			return false;
		payload = bytes.substr(at + 4, static_cast<size_t>(length));
		at += 8 + static_cast<size_t>(length);
		return true;
	};
	std::string header, data;
	while (record(header) && header.size() == 44 && record(data))
	{
		HEAD_ARRAY array;
		int32_t ints[3];
		std::memcpy(&array.step, header.data(), 4);
		std::memcpy(&array.period, header.data() + 4, 4);
		array.text = header.substr(16, 16);
		std::memcpy(ints, header.data() + 32, 12);
		array.columns = ints[0];
		array.rows = ints[1];
		array.layer = ints[2];
		if (data.size() != static_cast<size_t>(array.columns) * array.rows * 4)
			break;
		array.values.resize(static_cast<size_t>(array.columns) * array.rows);
		std::memcpy(array.values.data(), data.data(), data.size());
		arrays.push_back(array);
	}
	return arrays;
}

// The last array of a layer in the head file, empty when there is none.
inline HEAD_ARRAY Last_Heads(const std::vector<HEAD_ARRAY> &arrays, int layer)
{
	HEAD_ARRAY last;
	for (const HEAD_ARRAY &array : arrays)
		if (array.layer == layer)
			last = array;
	return last;
}
