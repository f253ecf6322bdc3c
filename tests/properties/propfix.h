// Shared helpers of the property tests: a fresh folder per test and whole-file reads and
// writes, and text files opened on a string.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

class PropertyFolderTest : public testing::Test
{
protected:
	void SetUp() override
	{
		folder = std::filesystem::temp_directory_path() / ("gv_properties_test_" + std::to_string(getpid())) /
		         testing::UnitTest::GetInstance()->current_test_info()->name();
		std::filesystem::remove_all(folder);
		std::filesystem::create_directories(folder);
		setenv("GVTEMP", folder.c_str(), 1);
	}
	void TearDown() override
	{
		unsetenv("GVTEMP");
		std::filesystem::remove_all(folder);
	}
	std::string Path(const char *name) const { return (folder / name).string(); }
	std::filesystem::path folder;
};

inline std::string Read_All(const std::string &path)
{
	std::ifstream file(path, std::ios::binary);
	std::stringstream text;
	text << file.rdbuf();
	return text.str();
}

inline void Write_All(const std::string &path, const std::string &text)
{
	std::ofstream(path, std::ios::binary) << text;
}

// A stream that reads a text (closed by the caller).
inline FILE *Text_File(const std::string &text)
{
	FILE *file = std::tmpfile();
	std::fwrite(text.data(), 1, text.size(), file);
	std::rewind(file);
	return file;
}

// What a writer puts out, as text.
template <class WRITE> std::string Written(WRITE write)
{
	char *buffer = nullptr;
	size_t size = 0;
	FILE *file = open_memstream(&buffer, &size);
	write(file);
	std::fclose(file);
	std::string text(buffer, size);
	std::free(buffer);
	return text;
}
