// Running real MODFLOW builds on models the run module's translation writes: the head
// arrays read back from their binary file.
#pragma once

#include "tranfix.h"

#include "platform/runwatch.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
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

// Runs the program folder's engine-run controller on the ini as gvdr does, and waits for
// it; its report, or -1 when it could not be started.
inline int Run_Engines(const std::string &ini)
{
	ENGINE_RUN_WATCH run;
	std::string why;
	std::string folder = ini.substr(0, ini.rfind('/'));
	if (!run.Start(std::string(GV_BIN_DIR) + "/cordo", ini, folder, &why))
	{
		ADD_FAILURE() << "cordo: " << why;
		return -1;
	}
	while (run.Poll() == ENGINE_RUN_WATCH::RUN_PENDING)
	{
		pollfd report{run.Descriptor(), POLLIN, 0};
		poll(&report, 1, 1000);
	}
	waitpid(run.Process(), nullptr, 0);
	return run.Poll();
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
