// A program folder of a test's own. The programs look for the engines in the folder
// `engine-bin` beside their own folder too, where a build with the engines built has them:
// a test that means the engines it sets up runs the programs from a folder of its own,
// beside which stands nothing of the build's.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace own_bin {

// Makes `folder` a program folder: the build's programs named, each a file of its own there
// (a program takes its folder from its own file, which a symbolic link would leave in the
// build's folder), and links to the data files the programs read beside them. Answers the
// folder with a final '/'.
inline std::string Program_Folder(const std::filesystem::path &folder, const std::vector<std::string> &programs = {})
{
	namespace fs = std::filesystem;
	fs::create_directories(folder);
	for (const fs::directory_entry &entry : fs::directory_iterator(GV_BIN_DIR))
	{
		const fs::path name = entry.path().filename();
		if (std::find(programs.begin(), programs.end(), name.string()) != programs.end())
		{
			// A second name of the same file where the file system makes one, else a copy.
			std::error_code linked;
			fs::create_hard_link(entry.path(), folder / name, linked);
			if (linked)
				fs::copy_file(entry.path(), folder / name, fs::copy_options::overwrite_existing);
		}
		else if (entry.is_regular_file() && (entry.status().permissions() & fs::perms::owner_exec) == fs::perms::none)
			fs::create_symlink(entry.path(), folder / name);
	}
	for (const std::string &program : programs)
		EXPECT_TRUE(fs::exists(folder / program)) << program << " is not in " << GV_BIN_DIR;
	return folder.string() + "/";
}

} // namespace own_bin
