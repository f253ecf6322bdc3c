// A fresh folder per test, named by GVTEMP, with the logging variables cleared.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

class TempFolderTest : public testing::Test
{
protected:
	void SetUp() override
	{
		folder = std::filesystem::temp_directory_path() / ("gv_shell_test_" + std::to_string(getpid())) /
		         testing::UnitTest::GetInstance()->current_test_info()->name();
		std::filesystem::remove_all(folder);
		std::filesystem::create_directories(folder);
		setenv("GVTEMP", folder.c_str(), 1);
		unsetenv("LOGEXCP");
		unsetenv("GVLOG");
	}
	void TearDown() override
	{
		unsetenv("GVTEMP");
		unsetenv("LOGEXCP");
		unsetenv("GVLOG");
		std::filesystem::current_path(std::filesystem::temp_directory_path());
		std::filesystem::remove_all(folder);
	}
	std::string Path(const char *name) const { return (folder / name).string(); }
	std::string Read(const std::string &path) const
	{
		std::ifstream file(path, std::ios::binary);
		std::stringstream text;
		text << file.rdbuf();
		return text.str();
	}
	void Write(const std::string &path, const std::string &text) const
	{
		std::ofstream(path, std::ios::binary) << text;
	}
	std::filesystem::path folder;
};

// A project's folder ("work") in the test's folder, and beside it a folder of the user's
// ("canary") that nothing done to the project may touch.
class ProjectFolderTest : public TempFolderTest
{
protected:
	void SetUp() override
	{
		TempFolderTest::SetUp();
		work = folder / "work";
		canary = folder / "canary";
		std::filesystem::create_directories(work);
		std::filesystem::create_directories(canary);
	}
	std::string In(const std::string &name) const { return (work / name).string(); }
	std::filesystem::path work, canary;
};
