// What the DXF tests share: the text a writer puts on a stream, a fresh folder per test,
// files written and read whole.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>

// Everything the function writes on a stream, byte for byte.
inline std::string Written(const std::function<void(FILE *)> &write)
{
	FILE *file = std::tmpfile();
	write(file);
	std::fflush(file);
	std::string text;
	std::rewind(file);
	int c;
	while ((c = std::fgetc(file)) != EOF)
		text += static_cast<char>(c);
	std::fclose(file);
	return text;
}

// DXF text from code/value pairs: Groups({{"0", "LINE"}, {"8", "0"}}).
inline std::string Groups(std::initializer_list<std::pair<int, std::string>> groups)
{
	std::string text;
	char code[16];
	for (const auto &g : groups)
	{
		std::snprintf(code, sizeof code, "%3d\n", g.first);
		text += code;
		text += g.second + "\n";
	}
	return text;
}

class DxfFolder : public ::testing::Test
{
protected:
	void SetUp() override
	{
		folder = std::filesystem::temp_directory_path() / ("gv_dxf_test_" + std::to_string(getpid())) /
			::testing::UnitTest::GetInstance()->current_test_info()->name();
		std::filesystem::remove_all(folder);
		std::filesystem::create_directories(folder);
	}
	void TearDown() override { std::filesystem::remove_all(folder); }
	std::string Path(const std::string &name) const { return (folder / name).string(); }
	static std::string Read(const std::string &path)
	{
		std::ifstream file(path, std::ios::binary);
		std::stringstream text;
		text << file.rdbuf();
		return text.str();
	}
	static void Write(const std::string &path, const std::string &text)
	{
		std::ofstream(path, std::ios::binary) << text;
	}
	static bool Exists(const std::string &path) { return std::filesystem::exists(path); }
	std::filesystem::path folder;
};
