// gvdr started as a user starts it, under a limit on its memory (ulimit -v), driven by keys
// through the X server: an Open of a project too large for the memory left, and a New too
// large for it, each end saying so, and the project that was open stays open, this copy's,
// its title shown, the program going on.
#include "keysinto.h"
#include "roadtest.h"

#include "core/projlock.h"
#include "kit/kit_xin.h"
#include "shell/dataset.h"
#include "tests/core/childwait.h"

#include <csignal>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// File > Open... or File > New, and what is typed into each window as it shows.
struct ROAD
{
	const char *name;
	const char *chooser;
	std::vector<std::pair<std::string, std::string>> windows;
};

// File > New of a model of 500 by 500 cells and 60 layers (units as offered, no map).
const ROAD HUGE_NEW = {"New", "Create New File",
	{{"Create New File", "huge\r"}, {"Unit selection", "\r"}, {"MT3D Units Window", "\r"},
		{"Use Map Coordinates", "n"}, {"Mesh Dimensions", "500\t0\t5000\t500\t0\t5000\t60\t0\t600\r"}}};

class LimitProgram : public RoadTest
{
protected:
	void SetUp() override
	{
		RoadTest::SetUp();
		if (IsSkipped())
			return;
		if (!Kit_X_Input_Available())
			GTEST_SKIP() << "no X test extension to type with";
#if defined(__SANITIZE_ADDRESS__)
		// The sanitizer's shadow memory is address space too: a limit on it measures the
		// sanitizer, not the program. The memory road tests refuse memory from within instead.
		GTEST_SKIP() << "a limit on address space is not the program's under the address sanitizer";
#endif
	}
	void TearDown() override
	{
		if (gvdr > 0)
		{
			kill(gvdr, SIGKILL);
			child_wait::Wait(gvdr, "gvdr", 30);
		}
		unsetenv("GVTEMP");
		unsetenv("GVLOG");
		RoadTest::TearDown();
	}
	// gvdr on the site, its log in the folder's "temp" (under `limit` kilobytes when one is
	// given); its main window's title once shown.
	std::string Start_Program(long limit)
	{
		fs::create_directories(Path("temp"));
		setenv("GVTEMP", (Path("temp") + "/").c_str(), 1);
		setenv("GVLOG", "1", 1);
		const std::string program = std::string(GV_BIN_DIR) + "/gvdr";
		std::vector<std::string> arguments = {program, Path("site.gvf")};
		if (limit > 0)
			arguments = {"/bin/sh", "-c", "ulimit -v " + std::to_string(limit) + " && exec \"$0\" \"$@\"", program,
				Path("site.gvf")};
		gvdr = child_wait::Start(arguments, folder.string(), "/dev/null", Path("temp/output.txt"));
		const std::string title = "Gravelon - [ " + Path("site.gvf") + " ]";
		child_wait::Poll_For(120, [&] { return Shown(title); });
		return Shown(title) ? title : std::string();
	}
	static bool Shown(const std::string &title)
	{
		std::vector<std::string> titles = KIT_TEST_APPLICATION::Display_Window_Titles();
		return std::find(titles.begin(), titles.end(), title) != titles.end();
	}
	std::string Log() { return Read(Path("temp/gvdr.log")); }
	// A figure of the program's memory (VmPeak, VmSize, VmRSS), in kilobytes.
	long Memory(const std::string &field = "VmPeak:")
	{
		std::ifstream status("/proc/" + std::to_string(gvdr) + "/status");
		for (std::string line; std::getline(status, line);)
			if (line.rfind(field, 0) == 0)
				return std::atol(line.c_str() + field.size());
		return 0;
	}
	// The program started as above, under the memory it takes with the site open and
	// `more` kilobytes; its main window's title.
	std::string Start_Limited(long more)
	{
		if (Start_Program(0).empty())
			return "";
		const long limit = Memory() + more;
		kill(gvdr, SIGKILL);
		child_wait::Wait(gvdr, "gvdr", 30);
		gvdr = -1;
		return Start_Program(limit);
	}
	void Walk(const std::string &title, const ROAD &road)
	{
		ASSERT_TRUE(Keys_Into(
			title,
			[&] {
				Kit_X_Key('f', KIT_STATE_ALT);
				Kit_X_Key(road.name[0] == 'O' ? 'o' : 'n');
			},
			[&] { return Shown(road.chooser); }, gvdr));
		for (size_t i = 0; i < road.windows.size(); ++i)
		{
			const std::string &window = road.windows[i].first;
			const std::string next = i + 1 < road.windows.size() ? road.windows[i + 1].first : std::string();
			ASSERT_TRUE(Keys_Into(
				window, [&] { Kit_X_Type(road.windows[i].second.c_str()); },
				[&] { return !Shown(window) && (next.empty() || Shown(next)); }, gvdr))
				<< window << "; shown: " << ::testing::PrintToString(KIT_TEST_APPLICATION::Display_Window_Titles())
				<< "; the log's end: " << Log().substr(Log().size() > 1500 ? Log().size() - 1500 : 0);
		}
	}
	// A project of half a million cells, which takes some 70 MB when it is open, beside the
	// saved site.
	void Make_Large()
	{
		Make_Saved_Site();
		Start();
		Make_Model("large", {250, 0, 2500, 250, 0, 2500, 8, 0, 80});
		ASSERT_STREQ(window->Project_Path(), Path("large.gvf").c_str());
		Close();
	}
	bool Running() { return gvdr > 0 && waitpid(gvdr, nullptr, WNOHANG) == 0; }

	pid_t gvdr = -1;
};

TEST_F(LimitProgram, AnOpenOrANewTooLargeForTheMemoryLeftKeepsTheOpenProject)
{
	ASSERT_NO_FATAL_FAILURE(Make_Large());
	const std::string large = Path("large.gvf");

	// What the program takes with the site open, and 40 MB more: the limit.
	const std::string title = Start_Limited(40 * 1024);
	ASSERT_FALSE(title.empty()) << Read(Path("temp/output.txt"));

	// File > Open... of the large project (the dialog opens on the program's folder), and
	// File > New of a model of 500 by 500 cells and 60 layers (units as offered, no map), in
	// the same program one after the other.
	const struct
	{
		ROAD road;
		const char *target;
		std::string said;
	} ROADS[] = {
		{{"Open", "Open Gravelon file", {{"Open Gravelon file", "large.gvf\r"}}}, "large.gvf",
			"Project file " + large +
				": there is not enough memory to open it; the project is not open and its files are kept as they were. "
				"The open project stays as it was."},
		{HUGE_NEW, "huge.gvf",
			"The new project " + Path("huge.gvf") +
				" was not made: there is not enough memory for its model. Nothing was written. The open project stays "
				"as it was."},
	};
	for (const auto &road : ROADS)
	{
		SCOPED_TRACE(road.road.name);
		ASSERT_NO_FATAL_FAILURE(Walk(title, road.road));
		child_wait::Poll_For(120, [&] { return Log().find(road.said) != std::string::npos && Shown("Warning"); });
		EXPECT_NE(Log().find(road.said), std::string::npos) << Log().substr(Log().size() > 3000 ? Log().size() - 3000 : 0);
		EXPECT_TRUE(Keys_Into("Warning", [] { Kit_X_Key(KIT_KEY_ENTER); }, [] { return !Shown("Warning"); }, gvdr));

		// The site stays open, this copy's; nothing is left of the other project.
		EXPECT_TRUE(Running()) << Read(Path("temp/output.txt"));
		EXPECT_TRUE(Shown(title));
		LOCK_HOLDER holder;
		EXPECT_TRUE(PROJECT_LOCK::Read_Holder(PROJECT_LOCK::Lock_Path(Path("site.gvf")), holder));
		EXPECT_EQ(holder.process, gvdr);
		EXPECT_FALSE(fs::exists(PROJECT_LOCK::Lock_Path(Path(road.target))));
	}
	EXPECT_EQ(Dataset_Files(Path("huge.gvf")), std::vector<std::string>{});
	EXPECT_EQ(Log().find("Insufficient memory to continue"), std::string::npos);
}

// The memory a New too large for the memory left took is given back: the program holds what
// it held before (within a few megabytes), and a project that fits then opens.
TEST_F(LimitProgram, MemoryRefusedToANewIsGivenBack)
{
	ASSERT_NO_FATAL_FAILURE(Make_Large());
	// The large project fits in 200 MB more than the site takes; a model of 500 by 500 cells
	// and 60 layers does not.
	const std::string title = Start_Limited(200 * 1024);
	ASSERT_FALSE(title.empty()) << Read(Path("temp/output.txt"));
	const long size = Memory("VmSize:"), resident = Memory("VmRSS:");
	ASSERT_NO_FATAL_FAILURE(Walk(title, HUGE_NEW));
	child_wait::Poll_For(120, [&] { return Shown("Warning"); });
	EXPECT_NE(Log().find("huge.gvf was not made: there is not enough memory for its model."), std::string::npos);
	EXPECT_TRUE(Keys_Into("Warning", [] { Kit_X_Key(KIT_KEY_ENTER); }, [] { return !Shown("Warning"); }, gvdr));
	EXPECT_LT(Memory("VmSize:") - size, 8 * 1024) << size;
	EXPECT_LT(Memory("VmRSS:") - resident, 8 * 1024) << resident;

	ASSERT_NO_FATAL_FAILURE(Walk(title, {"Open", "Open Gravelon file", {{"Open Gravelon file", "large.gvf\r"}}}));
	const std::string opened = "Gravelon - [ " + Path("large.gvf") + " ]";
	child_wait::Poll_For(120, [&] { return Shown(opened) || Shown("Warning"); });
	EXPECT_TRUE(Shown(opened)) << Log().substr(Log().size() > 3000 ? Log().size() - 3000 : 0);
	EXPECT_FALSE(Shown("Warning"));
	EXPECT_TRUE(Running()) << Read(Path("temp/output.txt"));
}

} // namespace
