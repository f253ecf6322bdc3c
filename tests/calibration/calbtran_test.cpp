// The calibration package: the cell lines of the valid flow points, the count of the lines
// written, and the points refused as lying outside the model.
#include "calibration/calbtran.h"
#include "calibration/inv_obs.h"
#include "core/cell.h"
#include "core/cube_def.h"
#include "tests/boundaries/obsfix.h"
#include "tests/core/tempfolder.h"
#include "translate/tran_drv.h"

#include <gtest/gtest.h>

namespace
{

using Texts = std::vector<std::string>;

class CalibrationPackage : public TempFolderTest
{
protected:
	// Not located: the writer locates every point itself.
	OBS_POINT *Point(OBSERVATION_LIST &list, const char *name, double x, double y, double z)
	{
		return Add_Point(list, name, x, y, z, 0);
	}
	// Writes the package of the list; the file's text.
	std::string Translate(MODEL_DOMAIN &domain, OBSERVATION_LIST &list, int expected = 1)
	{
		CALB_TRANSLATOR writer(&domain, &list, Path("site.CLB"));
		EXPECT_EQ(writer.Open(), 1);
		EXPECT_EQ(writer.Translate(), expected);
		EXPECT_EQ(writer.Close(), 1);
		invalid.clear();
		for (INVALID_OBS *record = writer.Get_Invalid_Observations().First(); record;
			 record = writer.Get_Invalid_Observations().Next())
			invalid.push_back(INVALID_OBS_WINDOW::Row_Texts(*record));
		error = writer.Error_Text();
		return Read(Path("site.CLB"));
	}
	std::vector<Texts> invalid;
	std::string error;
};

} // namespace

TEST_F(CalibrationPackage, ThePointsInActiveCellsAreCountedAndWrittenTopLayerFirst)
{
	// Two columns of 10, twenty rows of 10, three layers of 10 (z 0..30).
	MODEL_DOMAIN domain(2, 20, 3, 0.0, 0.0, 0.0, 10.0, 10.0, 10.0);
	domain.Cell(1, 1, 5)->Set_Active(0);
	OBSERVATION_LIST list(&domain, OBSERVATION_LIST::FLOW);
	Point(list, "TOP", 5, 5, 25);        // column 0, row 0, top layer
	Point(list, "INACTIVE", 15, 55, 15); // left out without a word
	Point(list, "DEEP", 15, 195, 0);     // on the bottom of the model, in the north
	EXPECT_EQ(Translate(domain, list),
		"         2        52        53\n"
		"         1         1        20\n"
		"         3         2         1\n");
	EXPECT_TRUE(invalid.empty());
}

TEST_F(CalibrationPackage, EveryPointIsLocatedAgainAndTheCountIsTheLinesWritten)
{
	MODEL_DOMAIN domain(2, 2, 1, 0.0, 0.0, 0.0, 10.0, 10.0, 10.0);
	OBSERVATION_LIST list(&domain, OBSERVATION_LIST::FLOW);
	Point(list, "A", 5, 5, 5);
	// Its flags are those of a model that was taller: no layer holds its Z any more.
	OBS_POINT *stale = Point(list, "STALE", 15, 5, 12);
	stale->location_errors = 0;
	Point(list, "B", 15, 15, 9);
	EXPECT_EQ(Translate(domain, list, 0),
		"         2        52        53\n"
		"         1         1         2\n"
		"         1         2         1\n");
	ASSERT_EQ(invalid.size(), 1u);
	EXPECT_EQ(invalid[0], (Texts{"STALE", "X:", "15.00", "Y:", "5.00", "Z:", "12.00", "Above Z domain max (10.00)"}));
	EXPECT_EQ(error, "1 flow observation point lies outside the model: translation aborted");
}

TEST_F(CalibrationPackage, PointsOutsideThePlanAreReportedWithTheLineTheyCross)
{
	MODEL_DOMAIN domain(2, 2, 1, 0.0, 0.0, 0.0, 10.0, 10.0, 10.0);
	OBSERVATION_LIST list(&domain, OBSERVATION_LIST::FLOW);
	OBS_POINT *east = Point(list, "EAST", 10, 5, 15);
	list.Locate(east); // above the top
	east->x = 30.0;   // then ten east of the grid
	Point(list, "", -1, 5, 5);
	EXPECT_EQ(Translate(domain, list, 0), "         0        52        53\n");
	ASSERT_EQ(invalid.size(), 2u);
	EXPECT_EQ(invalid[0],
		(Texts{"EAST", "X:", "30.00", "Y:", "5.00", "Z:", "15.00", "Above X domain max (20.00)", "Above Z domain"}));
	EXPECT_EQ(invalid[1], (Texts{"NO ASSOCIATED WELL", "X:", "-1.00", "Y:", "5.00", "Z:", "5.00",
							  "Below X domain min (0.00)"}));
}

TEST_F(CalibrationPackage, AWriterWithoutItsFileOrModelRefuses)
{
	MODEL_DOMAIN domain(1, 1, 1, 0.0, 0.0, 0.0, 10.0, 10.0, 10.0);
	OBSERVATION_LIST list(&domain, OBSERVATION_LIST::FLOW);
	CALB_TRANSLATOR unopened(&domain, &list, Path("x.CLB"));
	EXPECT_EQ(unopened.Translate(), 0);
	CALB_TRANSLATOR no_model(nullptr, &list, Path("y.CLB"));
	ASSERT_EQ(no_model.Open(), 1);
	EXPECT_EQ(no_model.Translate(), 0);
	EXPECT_FALSE(no_model.Error_Text().empty());
}

TEST_F(CalibrationPackage, AnyFlowPointGivesThePackageItsSlotAndTheTimeFilesTheirLines)
{
	MODEL_DOMAIN domain(1, 1, 1, 0.0, 0.0, 0.0, 10.0, 10.0, 10.0);
	RUN_SETTINGS settings;
	settings.run_modflow = 1;
	RUN_DATA data;
	data.domain = &domain;
	data.project_path = Path("site.gvf");
	TRANSLATION_DRIVER driver;
	for (int points : {0, 1})
	{
		data.observation_points = points;
		driver.calc_iunit(settings, data);
		EXPECT_EQ(driver.Unit_Table()[IUNIT_CLB], points ? 32 : 0);
		ASSERT_EQ(driver.Create_MODFLOW_In(settings, data, 0), 1) << driver.Error_Text();
		std::string names = Read(Path("modflow.in"));
		for (const char *line : {"CLB   32 site.CLB\n", "DATA(BINARY)  52 site.KPL\n", "DATA(BINARY)  53 site.DVT\n"})
			EXPECT_EQ(names.find(line) != std::string::npos, points == 1) << line << names;
	}
}
