// A folder for the tests that start the fake engine-run controller (fakecordo.h): "bin"
// with the controller in it and "my project" to run it in.
#pragma once

#include "fakecordo.h"
#include "tests/core/childwait.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

namespace fs = std::filesystem;

class FAKE_CONTROLLER_FOLDER : public testing::Test
{
protected:
	void SetUp() override
	{
		folder = fs::temp_directory_path() / ("gv_ctl_" + std::to_string(getpid()) + "_" +
			testing::UnitTest::GetInstance()->current_test_info()->name());
		fs::remove_all(folder);
		fs::create_directories(folder / "bin");
		fs::create_directories(folder / "my project");
		controller = (folder / "bin" / "cordo").string();
		fs::create_symlink(fake_cordo::Test_Program(), controller);
		project = (folder / "my project").string();
	}
	void TearDown() override { fs::remove_all(folder); }

	std::string Record() const
	{
		std::ifstream file(folder / "my project" / "cordo.record");
		std::stringstream text;
		text << file.rdbuf();
		return text.str();
	}
	static int Exit_Status(pid_t pid) { return child_wait::Wait(pid, "the fake engine-run controller"); }

	fs::path folder;
	std::string controller, project;
};
