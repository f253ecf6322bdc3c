// A run whose particles did not move is told at its end: the pathline files of the project,
// read as the pathline view reads them, with no pathline of more than one position.
#include "particles/pl_moved.h"

#include "core/cube_def.h"
#include "kit/ui_win.h"
#include "widgets/events.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// The main window as the check asks it: for the model domain.
class DOMAIN_OWNER : public UIW_WINDOW
{
public:
	explicit DOMAIN_OWNER(MODEL_DOMAIN *domain_) : UIW_WINDOW(0, 0, 10, 10), domain(domain_) {}
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override
	{
		return request == RET_MODEL_DOMAIN ? domain : UIW_WINDOW::Information(request, data, objectID);
	}

private:
	MODEL_DOMAIN *domain;
};

const char *const HEADER = "@ [ MODPATH 3.00 (V3, Release 1, 9-94) (TREF=   0.000000E+00 ) ]\n";
// A particle's record: id, x, y, local z, z, time, J, I, K.
std::string Record(int id, double x, double time)
{
	char line[160];
	std::snprintf(line, sizeof line, "%7d %12.5E  2.50000E+01  5.00000E-01  5.00000E+00 %12.5E    1    1    1\n", id, x,
		time);
	return line;
}

TEST(PathlinesNotMoved, ADirectionWhoseParticlesAllStayedIsToldOthersAreNot)
{
	std::filesystem::path folder = std::filesystem::temp_directory_path() / ("gv_pl_moved_" + std::to_string(getpid()));
	std::filesystem::remove_all(folder);
	std::filesystem::create_directories(folder);
	MODEL_DOMAIN domain(3, 3, 1, 0, 0, 0, 30, 30, 10);
	DOMAIN_OWNER owner(&domain);
	std::string project = (folder / "site.gvf").string();

	// No pathline file: nothing to tell.
	EXPECT_TRUE(Pathlines_Not_Moved(&owner, project).empty());

	// Backward: two particles that stayed where they were released (one record each, or a
	// second at the same time); forward: one that moved.
	std::ofstream(folder / "site.mpb") << HEADER << Record(1, 5.0, 0.0) << Record(2, 15.0, 0.0) << Record(2, 15.0, 0.0);
	std::ofstream(folder / "site.mpf") << HEADER << Record(1, 5.0, 0.0) << Record(1, 9.0, 12.5);
	EXPECT_EQ(Pathlines_Not_Moved(&owner, project),
		std::vector<std::string>{"MODPATH: none of the 2 backward particles moved; the reference time (Pathlines > "
								 "Reference time) sets when they are tracked from"});

	// A file the view refuses is told there, not here; without a model nothing is read.
	std::ofstream(folder / "site.mpb") << HEADER << "1 not a record\n";
	EXPECT_TRUE(Pathlines_Not_Moved(&owner, project).empty());
	EXPECT_TRUE(Pathlines_Not_Moved(nullptr, project).empty());
	std::filesystem::remove_all(folder);
}

} // namespace
