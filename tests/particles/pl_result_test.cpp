// Which pathline files are a result of the project's last run, and why one is missing: one
// table of what the run's log and engine-run ini say and which files stand in the folder.
#include "particles/pl_result.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

TEST(PathlineResult, AFileTheLastRunDidNotLeaveIsNoneAndAMissingOneIsSaidWithItsReason)
{
	std::filesystem::path folder = std::filesystem::temp_directory_path() / ("gv_pl_result_" + std::to_string(getpid()));
	const std::string forward_ini = "[Run]\nengine1=ModFlow\n\n[ModFlow]\ninput=modflow.in\nengine1=ModPath(F)\n\n";
	const std::string both_ini = "[Run]\nengine1=ModFlow\n\n[ModFlow]\nengine1=ModPath(F)\nengine2=ModPath(B)\n";
	const std::string made = "> /e/mpath3\nrunning /e/mpath3\nmpath3 ended with exit status 0\n"
							 "> if exist pathline ren pathline site.mpf\nrenamed pathline to site.mpf\n";
	const std::string lost = "The forward pathlines (site.mpf) are missing: ";
	struct CASE
	{
		const char *what;
		const char *log; // null: no run was started
		std::string ini;
		int file_there;  // the forward pathline file stands in the folder
		int current;
		std::string missing;
	} cases[] = {
		{"no run yet", nullptr, "", 1, 1, ""},
		{"a complete run", "RUN COMPLETE\n", forward_ini, 1, 1, ""},
		{"MODPATH failed: the file is an earlier run's",
			"> /e/mpath3\nrunning /e/mpath3\nmpath3 ended with exit status 0\n"
			"RUN FAILED: mpath3: FILE DOES NOT EXIST: forward.in\n",
			forward_ini, 1, 0, lost + "the particle tracking run failed: mpath3: FILE DOES NOT EXIST: forward.in"},
		{"MODPATH failed and there is no file", "RUN FAILED: mpath3: NUMBER OF VALID PARTICLES = 0. RUN STOPPED.\n",
			forward_ini, 0, 0, lost + "the particle tracking run failed: mpath3: NUMBER OF VALID PARTICLES = 0. RUN STOPPED."},
		{"an engine after MODPATH failed", "RUN FAILED: mt3d-run: mt3d-run: no .FLO file in mt3d.in\n", forward_ini, 1, 0,
			lost + "the transport run failed: mt3d-run: mt3d-run: no .FLO file in mt3d.in"},
		{"an engine after MODPATH failed once MODPATH had put its file in place", "RUN FAILED: mt3d-run: stopped\n",
			forward_ini, 1, 1, ""},
		{"MODFLOW failed", "RUN FAILED: mf96: ILLEGAL FILE TYPE IN NAME FILE: KTR\n", forward_ini, 0, 0,
			lost + "the last run failed: mf96: ILLEGAL FILE TYPE IN NAME FILE: KTR"},
		{"a complete run that wrote none", "RUN COMPLETE\n", forward_ini, 0, 0, lost + "MODPATH wrote none in the last run"},
		{"a run that goes on", "> /e/mpath3\nrunning /e/mpath3\n", forward_ini, 0, 0, lost + "the last run has not finished"},
		{"a direction the run did not track", "RUN COMPLETE\n", "[Run]\nengine1=ModFlow\n", 0, 0, ""},
	};
	for (const CASE &c : cases)
	{
		SCOPED_TRACE(c.what);
		std::filesystem::remove_all(folder);
		std::filesystem::create_directories(folder);
		std::string log = c.log ? std::string("Engine run of ") + (folder / "site.ini").string() + "\n" + c.log : "";
		// The case of the file after MODPATH: its log says it put the file in place.
		if (c.current && c.log && std::string(c.log).rfind("RUN FAILED", 0) == 0)
			log = "Engine run of site.ini\n" + made + c.log;
		if (c.log)
			std::ofstream(folder / "site.runlog") << log;
		if (!c.ini.empty())
			std::ofstream(folder / "site.ini") << c.ini;
		if (c.file_there)
			std::ofstream(folder / "site.mpf") << "@ [ MODPATH 3.00 ]\n";
		PATHLINE_RESULT result = Pathline_Result((folder / "site.gvf").string(), GV_BIN_DIR "/", 1);
		EXPECT_EQ(result.path, (folder / "site.mpf").string());
		EXPECT_EQ(result.current, c.current);
		EXPECT_EQ(result.missing, c.missing);
	}
	// The backward pathlines of a run that tracked both ways, neither written.
	std::ofstream(folder / "site.ini") << both_ini;
	std::ofstream(folder / "site.runlog") << "RUN FAILED: mpath3: FILE DOES NOT EXIST: forward.in\n";
	EXPECT_EQ(Pathline_Result((folder / "site.gvf").string(), GV_BIN_DIR "/", 0).missing,
		"The backward pathlines (site.mpb) are missing: the particle tracking run failed: mpath3: FILE DOES NOT EXIST: "
		"forward.in");
	std::filesystem::remove_all(folder);
}

} // namespace
