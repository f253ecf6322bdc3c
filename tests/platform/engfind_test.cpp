// Finding the engines: the program folder, then GV_ENGINE_DIR, then the build's engine-bin
// beside the program folder, then the full paths of PATH;
// only executable files, and only names without a folder.
#include "platform/engfind.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class EngineLookup : public testing::Test
{
protected:
	void SetUp() override
	{
		root = fs::temp_directory_path() / ("gv_engfind_" + std::to_string(getpid()));
		fs::remove_all(root);
		for (const char *folder : {"bin", "engines", "engine-bin", "path"})
			fs::create_directories(root / folder);
		for (const char *variable : {"GV_ENGINE_DIR", "PATH"})
			saved.emplace_back(variable, std::getenv(variable) ? std::getenv(variable) : "");
	}
	void TearDown() override
	{
		for (const auto &[variable, value] : saved)
			setenv(variable.c_str(), value.c_str(), 1);
		fs::remove_all(root);
	}
	std::string Folder(const char *name) const { return (root / name).string(); }
	void Program(const char *folder, const char *name, fs::perms perms = fs::perms::owner_all)
	{
		std::ofstream(root / folder / name) << "#!/bin/sh\n";
		fs::permissions(root / folder / name, perms);
	}

	fs::path root;
	std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(EngineLookup, TheProgramFolderThenTheEngineFolderThenTheBuildsThenPath)
{
	setenv("GV_ENGINE_DIR", Folder("engines").c_str(), 1);
	setenv("PATH", ("relative/path::" + Folder("path")).c_str(), 1);
	Program("bin", "mf96");
	Program("engines", "mf96");
	Program("engines", "mpath3");
	Program("path", "mpath3");
	Program("engine-bin", "mpath3");
	Program("engine-bin", "zonebdgt");
	Program("path", "zonebdgt");
	Program("path", "mf2k");
	Program("bin", "mf88", fs::perms::owner_read | fs::perms::owner_write); // not executable
	fs::create_directories(root / "engines" / "mt3d-run");                  // a folder
	struct
	{
		const char *name;
		std::string path;
		int place;
	} cases[] = {
		{"mf96", Folder("bin") + "/mf96", ENGINE_IN_PROGRAM_FOLDER},
		{"mpath3", Folder("engines") + "/mpath3", ENGINE_IN_ENGINE_DIR},
		{"zonebdgt", Folder("engine-bin") + "/zonebdgt", ENGINE_IN_BUILD},
		{"mf2k", Folder("path") + "/mf2k", ENGINE_ON_PATH},
		{"mf88", "", ENGINE_NOT_FOUND},
		{"mt3d-run", "", ENGINE_NOT_FOUND},
		{"../bin/mf96", "", ENGINE_NOT_FOUND},
		{"..", "", ENGINE_NOT_FOUND},
		{"", "", ENGINE_NOT_FOUND},
	};
	for (const auto &c : cases)
	{
		ENGINE_FOUND found = Gv_Locate_Engine(Folder("bin"), c.name);
		EXPECT_EQ(found.path, c.path) << c.name;
		EXPECT_EQ(found.place, c.place) << c.name;
	}
	EXPECT_STREQ(Gv_Engine_Place_Name(ENGINE_IN_ENGINE_DIR), "GV_ENGINE_DIR");
	EXPECT_EQ(Gv_Engine_Not_Found(Folder("bin"), "mf88"), "Engine mf88 not found in the program folder " +
		Folder("bin") + "/, in GV_ENGINE_DIR (" + Folder("engines") + "), in " + Folder("engine-bin") + "/ or on the PATH.");
	unsetenv("GV_ENGINE_DIR");
	EXPECT_EQ(Gv_Engine_Not_Found(Folder("bin") + "/", "mf88"), "Engine mf88 not found in the program folder " +
		Folder("bin") + "/, in GV_ENGINE_DIR (not set), in " + Folder("engine-bin") + "/ or on the PATH.");
}

} // namespace
