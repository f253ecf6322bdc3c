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
		for (const char *variable : {"GV_ENGINE_DIR", "PATH", "MT3DUSGS", "MF88"})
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

// An engine not found is said with every place the search looked, in its order, as the
// search took them from the environment: a place not set, or passed over, is said so, and
// one that was not searched is not named.
TEST_F(EngineLookup, AnEngineNotFoundNamesEveryPlaceSearched)
{
	const std::string bin = Folder("bin") + "/", built = Folder("engine-bin") + "/";
	struct
	{
		const char *engine_dir; // null: not set
		const char *path;       // null: not set
		std::string program_folder, said;
	} rows[] = {
		{"/opt/engines", "/usr/bin:/bin", Folder("bin"),
			"engine mf88 not found in the program folder " + bin + ", in GV_ENGINE_DIR (/opt/engines), in " + built +
				" or on the PATH"},
		{nullptr, "/usr/bin", Folder("bin"),
			"engine mf88 not found in the program folder " + bin + ", in GV_ENGINE_DIR (not set), in " + built +
				" or on the PATH"},
		{"engines", nullptr, Folder("bin"),
			"engine mf88 not found in the program folder " + bin +
				", in GV_ENGINE_DIR (engines, passed over: not a full path) or in " + built},
		{"", nullptr, "bin", "engine mf88 not found in the program folder bin/ or in GV_ENGINE_DIR (not set)"},
	};
	for (const auto &row : rows)
	{
		SCOPED_TRACE(row.said);
		row.engine_dir ? setenv("GV_ENGINE_DIR", row.engine_dir, 1) : unsetenv("GV_ENGINE_DIR");
		row.path ? setenv("PATH", row.path, 1) : unsetenv("PATH");
		const ENGINE_FOUND found = Gv_Locate_Engine(row.program_folder, "mf88");
		EXPECT_EQ(found.path, "");
		EXPECT_EQ(Gv_Engine_Missing_Text("mf88", found), row.said);
		EXPECT_EQ(Gv_Engine_Missing_For_Run("mf88", found, "MODFLOW"),
			"E" + row.said.substr(1) + ". The run needs it for MODFLOW and is not started: see the section \"Engines\" of "
			"the README for building the engines.");
	}
}

// A wrapper of the shared builds runs a program behind it, from its own folder or from the
// variable that names it: without that program it runs nothing, and it is not found there.
// A program of its own under the same name is found as any.
TEST_F(EngineLookup, AWrapperIsFoundOnlyWithTheProgramBehindIt)
{
	setenv("GV_ENGINE_DIR", Folder("engines").c_str(), 1);
	setenv("PATH", Folder("path").c_str(), 1);
	unsetenv("MT3DUSGS");
	unsetenv("MF88");
	const auto perms = fs::perms::owner_all;
	struct
	{
		const char *what;
		std::vector<std::pair<std::string, const char *>> programs; // folder/name, text
		const char *variable;                                       // MT3DUSGS
		const char *name;
		std::string path, wrapper, missing;
	} cases[] = {
		{"the wrapper alone", {{"engines/mt3d-run", "#!/usr/bin/env python3\n"}}, nullptr, "mt3d-run", "",
			Folder("engines") + "/mt3d-run", Folder("engines") + "/mt3dusgs"},
		{"the wrapper and its engine", {{"engines/mt3d-run", "#!/usr/bin/env python3\n"}, {"engines/mt3dusgs", "\x7f" "ELF"}},
			nullptr, "mt3d-run", Folder("engines") + "/mt3d-run", "", ""},
		{"its engine named by the variable", {{"engines/mt3d-run", "#!/usr/bin/env python3\n"}, {"path/mt3dusgs", "\x7f" "ELF"}},
			"path/mt3dusgs", "mt3d-run", Folder("engines") + "/mt3d-run", "", ""},
		{"the variable naming what is not there",
			{{"engines/mt3d-run", "#!/usr/bin/env python3\n"}, {"engines/mt3dusgs", "\x7f" "ELF"}}, "path/none",
			"mt3d-run", "", Folder("engines") + "/mt3d-run", Folder("path") + "/none"},
		{"a program of its own under the name", {{"engines/mt3d-run", "\x7f" "ELF"}}, nullptr, "mt3d-run",
			Folder("engines") + "/mt3d-run", "", ""},
		// The search goes on past a wrapper that cannot run.
		{"a whole wrapper further on", {{"bin/mt3d-run", "#!/bin/sh\n"}, {"path/mt3d-run", "#!/bin/sh\n"},
			{"path/mt3dusgs", "\x7f" "ELF"}}, nullptr, "mt3d-run", Folder("path") + "/mt3d-run", "", ""},
		{"MODFLOW-88's wrapper without its run script", {{"engines/mf88", "#!/bin/sh\n"}, {"engines/mf88.bin", "\x7f" "ELF"}},
			nullptr, "mf88", "", Folder("engines") + "/mf88", Folder("engines") + "/mf88-run"},
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.what);
		for (const char *folder : {"bin", "engines", "path"})
		{
			fs::remove_all(root / folder);
			fs::create_directories(root / folder);
		}
		for (const auto &[program, text] : c.programs)
		{
			std::ofstream(root / program) << text;
			fs::permissions(root / program, perms);
		}
		if (c.variable)
			setenv("MT3DUSGS", (root / c.variable).c_str(), 1);
		else
			unsetenv("MT3DUSGS");
		ENGINE_FOUND found = Gv_Locate_Engine(Folder("bin"), c.name);
		EXPECT_EQ(found.path, c.path);
		EXPECT_EQ(found.wrapper, c.wrapper);
		EXPECT_EQ(found.missing, c.missing);
		EXPECT_EQ(Gv_Find_Engine(Folder("bin"), c.name), c.path);
	}
	unsetenv("MT3DUSGS");
	// Said where the run is refused and where Numeric Engines lists the engines.
	for (const char *folder : {"bin", "engines", "path"})
	{
		fs::remove_all(root / folder);
		fs::create_directories(root / folder);
	}
	Program("engines", "mt3d-run");
	EXPECT_EQ(Gv_Engine_Not_Found(Folder("bin"), "mt3d-run"), "Engine mt3d-run in GV_ENGINE_DIR (" + Folder("engines") +
		"/mt3d-run) cannot run: the program behind it, " + Folder("engines") + "/mt3dusgs, is not there.");
}

} // namespace
