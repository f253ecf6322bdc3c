// The names of a project's own files: the base as the file system compares names, the
// extensions and the engines' fixed names in any case.
#include "core/projnames.h"

#include <gtest/gtest.h>

#include <string>

TEST(ProjectNames, AProjectsOwnNamesAreItsBaseExactlyAndAnExtensionOfItsInAnyCase)
{
	const struct
	{
		const char *name;
		const char *base;
		int own;
	} cases[] = {
		{"site.gvf", "site", 1},
		{"site.GVF", "site", 1},
		{"site.Gvg", "site", 1},
		{"site.HDS", "site", 1},
		{"site.start.hds", "site", 1},
		{"site.START.HDS", "site", 1},
		// the settings of the results mode's species
		{"site.rt1", "site", 1},
		{"site.RT9", "site", 1},
		{"site.r10", "site", 1},
		{"site.R99", "site", 1},
		{"site.100", "site", 1},
		{"site.999", "site", 1},
		{"site.rt", "site", 0},
		{"site.r05", "site", 0},
		{"site.099", "site", 0},
		{"site.1000", "site", 0},
		// another project, whose base differs in case alone
		{"Site.gvf", "site", 0},
		{"SITE.GVR", "site", 0},
		{"site.GVR", "Site", 0},
		{"Site.GVR", "Site", 1},
		// the engines' fixed names are every project's, in any case
		{"modflow.in", "site", 1},
		{"MODFLOW.IN", "Site", 1},
		{"run.bat", "site", 1},
		// none of the project's: its lock, its journal, files of the user's, of other names
		{"site.lock", "site", 0},
		{"site.saving", "site", 0},
		{"site.txt", "site", 0},
		{"site.x.gvg", "site", 0},
		{"sitex.gvg", "site", 0},
		{"site.", "site", 0},
		{"site", "site", 0},
		{"../site.gvg", "site", 0},
		{"sub/site.gvg", "site", 0},
		{"site.gvg", "", 0},
	};
	for (const auto &c : cases)
		EXPECT_EQ(Gv_Own_Project_Name(c.name, c.base), c.own) << c.name << " of " << c.base;
	for (const char *extension : {".rt1", "R42", ".512"})
	{
		EXPECT_EQ(Gv_Is_Model_Extension(extension), 1) << extension;
		EXPECT_EQ(Gv_Is_Project_Extension(extension), 1) << extension;
	}
	for (const char *extension : {".rt", ".r1", ".1", ".rtx", ".r1x", ".50", ".lock"})
		EXPECT_EQ(Gv_Is_Project_Extension(extension), 0) << extension;
}
