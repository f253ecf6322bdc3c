#include "shell/mainevnt.h"

#include "platform/runwatch.h"
#include "tests/core/childwait.h"
#include "tests/core/tempfolder.h"
#include "tests/platform/fakecordo.h"

#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class CommandLine : public TempFolderTest
{
protected:
	std::string Project(std::vector<std::string> arguments)
	{
		std::vector<char *> argv;
		for (std::string &argument : arguments)
			argv.push_back(argument.data());
		argv.push_back(nullptr);
		return Command_Line_Project(static_cast<int>(arguments.size()), argv.data());
	}
};

TEST_F(CommandLine, OpensOnlyAnExistingProjectFile)
{
	for (const char *name : {"site.gvf", "CAPS.GVF", "notes.txt", "data.asc", ".gvf", "x.gvf.bak", "two.dots.Gvf"})
		Write(Path(name), "x");
	fs::create_directories(Path("folder.gvf"));
	fs::create_directories(Path("sub"));
	fs::current_path(folder);
	struct Case
	{
		std::vector<std::string> arguments;
		std::string project;
	} cases[] = {
		{{"gvdr", Path("site.gvf")}, Path("site.gvf")},
		{{"gvdr", Path("CAPS.GVF")}, Path("CAPS.GVF")},
		{{"gvdr", "two.dots.Gvf"}, Path("two.dots.Gvf")},
		// A name without a folder is the current folder's.
		{{"gvdr", "site.gvf"}, Path("site.gvf")},
		{{"gvdr", "./sub/../site.gvf"}, Path("site.gvf")},
		// Existing files that are no project files are never taken: they would be
		// written over at the end of the run.
		{{"gvdr", Path("notes.txt"), Path("data.asc"), Path("x.gvf.bak")}, ""},
		{{"gvdr", ".gvf"}, ""},
		{{"gvdr", Path(".gvf")}, ""},
		{{"gvdr", ".GVF"}, ""},
		{{"gvdr", "site"}, ""},
		{{"gvdr", Path("folder.gvf")}, ""},
		{{"gvdr", Path("missing.gvf")}, ""},
		{{"gvdr", Path("notes.txt"), Path("missing.gvf"), Path("CAPS.GVF"), Path("site.gvf")}, Path("CAPS.GVF")},
		// The program's own name is not an argument.
		{{Path("site.gvf")}, ""},
		{{}, ""},
	};
	for (const Case &c : cases)
	{
		std::string shown;
		for (const std::string &a : c.arguments)
			shown += a + " ";
		EXPECT_EQ(Project(c.arguments), c.project) << shown;
	}
}

TEST(ProjectNames, SameDatasetAndEngineRunIni)
{
	// The base as the file system compares names: "SITE" beside "site" is another project.
	EXPECT_EQ(Same_Dataset("/p/site.gvf", "/p/site.GVF"), 1);
	EXPECT_EQ(Same_Dataset("/p/site.gvf", "/p/SITE.GVF"), 0);
	EXPECT_EQ(Same_Dataset("/p/site.gvf", "/p/Site.gvf"), 0);
	EXPECT_EQ(Same_Dataset("/p/site.gvf", "/p/site.old"), 1);
	EXPECT_EQ(Same_Dataset("/p/site.gvf", "/q/site.gvf"), 0);
	EXPECT_EQ(Same_Dataset("/p/site.gvf", "/p/site2.gvf"), 0);
	EXPECT_EQ(Engine_Run_Ini("/p/my.folder/site.GVF"), "/p/my.folder/site.ini");
	EXPECT_EQ(Engine_Run_Ini("/p/site"), "/p/site.ini");
}

class EngineRun : public TempFolderTest
{
protected:
	void SetUp() override
	{
		TempFolderTest::SetUp();
		fs::create_directories(Path("bin"));
		fs::create_directories(Path("my project"));
		fs::create_symlink(fake_cordo::Test_Program(), Path("bin/cordo"));
	}
	std::string Record() { return Read(Path("my project/cordo.record")); }
	// The controller's report descriptor: its third argument as recorded.
	int Report_Descriptor()
	{
		std::istringstream lines(Record());
		std::string line;
		for (int i = 0; i < 4 && std::getline(lines, line); ++i)
		{
		}
		return std::atoi(line.c_str());
	}
	// Waits for the controller started last (the test program's only child).
	void Wait_For_Controller()
	{
		EXPECT_EQ(child_wait::Wait_Any("engine-run controller"), 0);
	}
};

TEST_F(EngineRun, StartsTheControllerOnTheIniInTheProjectFolder)
{
	ASSERT_EQ(fake_cordo::fake_controller, 0);
	Write(Path("my project/site 1.ini"), "[ModFlow]\n");
	struct Case
	{
		std::string program_folder;
	} cases[] = {{Path("bin")}, {Path("bin") + "/"}};
	for (const Case &c : cases)
	{
		std::string error;
		ENGINE_RUN_WATCH watch;
		ASSERT_EQ(Start_Engine_Run(c.program_folder, Path("my project/site 1.GVF"), watch, &error), 1) << error;
		Wait_For_Controller();
		// The third argument is the descriptor the controller reports its end on.
		std::string report = std::to_string(Report_Descriptor());
		EXPECT_EQ(Record(), "arguments 3\n" + Path("bin/cordo") + "\n" + Path("my project/site 1.ini") + "\n" + report +
			"\nfolder " + Path("my project") + "\nnice 19\nidle 1\nown session 1\ndescriptors 0 1 2 " + report +
			" \nini [ModFlow]\n");
		EXPECT_EQ(watch.Poll(), ENGINE_RUN_WATCH::RUN_LOST); // the stand-in reports nothing
	}
}

TEST_F(EngineRun, AProjectNamedWithoutAFolderRunsInTheCurrentOne)
{
	fs::current_path(Path("my project"));
	ENGINE_RUN_WATCH watch;
	ASSERT_EQ(Start_Engine_Run(Path("bin"), "site.gvf", watch), 1);
	Wait_For_Controller();
	EXPECT_NE(Record().find(Path("my project/site.ini") + "\n" + std::to_string(Report_Descriptor()) + "\nfolder " +
				  Path("my project") + "\n"),
		std::string::npos);
}

TEST_F(EngineRun, AMissingControllerIsReported)
{
	std::string error;
	ENGINE_RUN_WATCH watch;
	EXPECT_EQ(Start_Engine_Run(Path("my project"), Path("my project/site.gvf"), watch, &error), 0);
	EXPECT_EQ(error, "No such file or directory");
}

} // namespace
