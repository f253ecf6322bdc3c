// The observation points without a window: their place in the grid (location flags and the
// limits they cross), which of them are valid, the walks, and the observation-point file
// with its damaged forms.
#include "boundaries/obs_list.h"
#include "obsfix.h"
#include "core/cell.h"
#include "core/cube_def.h"
#include "tests/core/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

using Texts = std::vector<std::string>;

// Three columns of 100 (x 0..300), two rows of 100 (y 0..200), two layers of 10 (z 0..20).
class ObservationList : public TempFolderTest
{
protected:
	MODEL_DOMAIN domain{3, 2, 2, 0.0, 0.0, 0.0, 100.0, 100.0, 10.0};
	OBSERVATION_LIST flow{&domain, OBSERVATION_LIST::FLOW};
	OBSERVATION_LIST conc{&domain, OBSERVATION_LIST::CONCENTRATION};

	OBS_POINT *Point(OBSERVATION_LIST &list, const char *name, double x, double y, double z)
	{
		return Add_Point(list, name, x, y, z);
	}
	Texts Names(OBSERVATION_LIST &list, int valid_only)
	{
		Texts names;
		for (OBS_POINT *p = list.First(valid_only); p; p = list.Next(valid_only))
			names.push_back(p->name);
		return names;
	}
	std::string Written(OBSERVATION_LIST &list)
	{
		std::string path = Path("out.gvo");
		FILE *file = std::fopen(path.c_str(), "w");
		EXPECT_EQ(list.Write(file), 1);
		std::fclose(file);
		return Read(path);
	}
	int Read_Text(OBSERVATION_LIST &list, const std::string &text)
	{
		std::string path = Path("in.gvo");
		Write(path, text);
		FILE *file = std::fopen(path.c_str(), "r");
		int read = list.Read(file);
		std::fclose(file);
		return read;
	}
};

} // namespace

TEST_F(ObservationList, LocatingSetsAFlagForEachLimitCrossed)
{
	const struct
	{
		double x, y, z;
		int flags;
	} cases[] = {
		{150, 100, 5, 0},
		{0, 0, 0, 0},     // on the first lines and the bottom: inside
		{300, 200, 20, 0}, // on the last lines and the top
		{301, 100, 5, OBS_ABOVE_X_MAX},
		{-1, 100, 5, OBS_BELOW_X_MIN},
		{150, 201, 5, OBS_ABOVE_Y_MAX},
		{150, -1, 5, OBS_BELOW_Y_MIN},
		{150, 100, 21, OBS_ABOVE_Z_MAX},
		{150, 100, -1, OBS_BELOW_Z_MIN},
		{-5, -5, 50, OBS_BELOW_X_MIN | OBS_BELOW_Y_MIN}, // no column: the vertical flags are not looked at
	};
	for (const auto &c : cases)
	{
		OBS_POINT *point = Point(flow, "P", c.x, c.y, c.z);
		EXPECT_EQ(point->location_errors, c.flags) << c.x << " " << c.y << " " << c.z;
		double x = -1.0, y = -1.0, z = -1.0;
		EXPECT_EQ(point->Check_Location(&domain, x, y, z), c.flags != 0);
	}
}

TEST_F(ObservationList, ThePlanLimitComesBeforeAVerticalFlagOfAnEarlierPlace)
{
	// Above the top, then moved east of the grid: the vertical flag stays, without a value.
	OBS_POINT *point = Point(flow, "OUT", 150, 100, 25);
	EXPECT_EQ(point->location_errors, OBS_ABOVE_Z_MAX);
	double x = -1.0, y = -1.0, z = -1.0;
	EXPECT_TRUE(point->Check_Location(&domain, x, y, z));
	EXPECT_EQ(z, 20.0);
	point->x = 301.0;
	flow.Locate(point);
	EXPECT_EQ(point->location_errors, OBS_ABOVE_X_MAX | OBS_ABOVE_Z_MAX);
	x = y = z = -1.0;
	EXPECT_TRUE(point->Check_Location(&domain, x, y, z));
	EXPECT_EQ(x, 300.0);
	EXPECT_EQ(y, -1.0);
	EXPECT_EQ(z, -1.0);
	INVALID_OBS record(point, x, y, z);
	EXPECT_EQ(record.Error_Lines(), (Texts{"Above X domain max (300.00)", "Above Z domain"}));
	EXPECT_EQ(record.name, "OUT");

	point->x = -2.5;
	point->y = 250.0;
	point->z = -3.0;
	flow.Locate(point);
	x = y = z = -1.0;
	point->Check_Location(&domain, x, y, z);
	EXPECT_EQ(INVALID_OBS(point, x, y, z).Error_Lines(),
		(Texts{"Below X domain min (0.00)", "Above Y domain max (200.00)", "Above Z domain"}));
	point->x = 150.0;
	point->y = 50.0;
	flow.Locate(point);
	x = y = z = -1.0;
	point->Check_Location(&domain, x, y, z);
	EXPECT_EQ(INVALID_OBS(point, x, y, z).Error_Lines(), (Texts{"Below Z domain min (0.00)"}));
}

TEST_F(ObservationList, ValidWalksPassOverInactiveAndOutsidePoints)
{
	domain.Cell(0, 0, 0)->Set_Active(0);            // under A
	domain.Cell(1, 2, 1)->Set_Transport_Active(0);  // under D's layer
	Point(flow, "A", 50, 50, 5);
	Point(flow, "B", 150, 50, 25); // above the top: valid, but flagged
	Point(flow, "C", 400, 50, 5);  // east of the grid
	Point(flow, "D", 250, 150, 15);
	EXPECT_EQ(Names(flow, 0), (Texts{"A", "B", "C", "D"}));
	EXPECT_EQ(Names(flow, 1), (Texts{"B", "D"}));
	EXPECT_EQ(flow.Count(), 4);
	EXPECT_EQ(flow.Count(1), 2);
	EXPECT_STREQ(flow.Get(2, 1)->name, "D");
	EXPECT_EQ(flow.Get(3, 1), nullptr);
	EXPECT_STREQ(flow.Get(3)->name, "C");
	EXPECT_EQ(flow.Get(0), nullptr);
	EXPECT_EQ(flow.Get(5), nullptr);
	// Counting the valid points leaves the cursor where it was.
	flow.Get(3);
	flow.Count(1);
	EXPECT_STREQ(flow.Current()->name, "C");

	// The same place is not valid for transport where the cell takes no part in it.
	Point(conc, "D", 250, 150, 15);
	Point(conc, "E", 250, 150, 5);
	EXPECT_EQ(Names(conc, 1), (Texts{"E"}));
}

TEST_F(ObservationList, NamesFindTheFirstOfTwoAndRemoveIt)
{
	OBS_POINT *first = Point(flow, "TWIN", 10, 10, 1);
	OBS_POINT *second = Point(flow, "TWIN", 20, 20, 1);
	OBS_POINT *lower = Point(flow, "twin", 30, 30, 1);
	EXPECT_EQ(flow.Find("TWIN"), first);
	EXPECT_EQ(flow.Find("Twin"), nullptr);
	EXPECT_EQ(flow.Count_Named("TWIN"), 2);
	EXPECT_EQ(flow.Count_Named("TWINTWINTWINTWINTWINTWIN"), 0);
	flow.Remove("TWIN");
	EXPECT_EQ(flow.Find("TWIN"), second);
	flow.Remove("NONE");
	EXPECT_EQ(flow.Count(), 2);
	OBS_POINT stranger;
	EXPECT_EQ(flow.Delete(&stranger), 0);
	EXPECT_EQ(flow.Holds(second), 1);
	EXPECT_EQ(flow.Delete(second), 1);
	EXPECT_EQ(flow.Holds(second), 0);

	// The well editor has the point at a place located again (its Z may be new).
	lower->z = 50.0;
	flow.Move_Point(30, 30);
	EXPECT_EQ(lower->location_errors, OBS_ABOVE_Z_MAX);
}

TEST_F(ObservationList, TheFileHoldsEveryPointWithItsWellAndObservations)
{
	domain.Cell(0, 0, 0)->Set_Active(0);
	OBS_POINT *a = Point(flow, "MW-1", 50, 50, 5); // inactive: still written
	a->observations.Add(new OBSERVATION{10.0, 8.25});
	a->observations.Add(new OBSERVATION{5.0, 8.5}); // as entered, not sorted
	OBS_POINT *b = Point(flow, "W1OBS", 150.5, 20, 12.125);
	b->Set_Well_Name("W1");
	const std::string text = "2\n"
							 "MW-1,\n50 50 5\n2\n10 8.25\n5 8.5\n"
							 "W1OBS,W1\n150.5 20 12.125\n0\n";
	EXPECT_EQ(Written(flow), text);

	OBSERVATION_LIST back(&domain, OBSERVATION_LIST::FLOW);
	ASSERT_EQ(Read_Text(back, text), 1);
	EXPECT_EQ(Written(back), text);
	EXPECT_STREQ(back.Get(2)->Well_Name(), "W1");
	EXPECT_EQ(back.Get(1)->selected, 0);
	EXPECT_EQ(back.Refused(), 0);

	// No points: one line; a names line without a comma is all name.
	EXPECT_EQ(Read_Text(back, "0\n"), 1);
	EXPECT_EQ(back.Count(), 0);
	EXPECT_EQ(Written(back), "0\n");
	EXPECT_EQ(Read_Text(back, "1\r\nPLAIN\r\n1 2 3\r\n0\r\n"), 1);
	EXPECT_STREQ(back.First()->name, "PLAIN");
	EXPECT_STREQ(back.First()->well_name, "");
	// A point read is located at once.
	EXPECT_EQ(Read_Text(back, "1\nFAR,\n999 2 3\n0\n"), 1);
	EXPECT_EQ(back.First()->location_errors, OBS_ABOVE_X_MAX);
}

TEST_F(ObservationList, ADamagedPointOrObservationIsLeftOutAloneAndNamed)
{
	const std::string one = "A,\n1 2 3\n1\n0.5 7\n";
	const struct
	{
		std::string text;
		int kept;
		std::string error;
	} cases[] = {
		{"", 0, "line 1 is missing: the file is empty"},
		{"two\n", 0, "line 1 holds \"two\", which is not a number"},
		{"-1\n", 0, "line 1 holds no number of points"},
		{"2\n" + one, 1, "line 6 is missing: the file ends within point 2 of 2"},
		{"2\n" + one + "B,\n1 2\n", 1,
			"line 7 holds no X, Y and Z: point B is left out; line 8 is missing: the file ends within point 2 of 2"},
		{"2\n" + one + "B,\n1 2 3\nmany\n", 1, "line 8 holds \"many\", which is not a number"},
		{"2\n" + one + "B,\n1 2 3\n\n", 1, "line 8 holds no number of observations"},
		{"2\n" + one + "B,\n1 2 3\n2\n1 1\n2\n", 2,
			"line 10 holds no time and value: an observation of point B is left out"},
		{"1\nA,\n1 2 3\n3\n1 1\n", 0, "line 6 is missing: the file ends within point 1 of 1"},
		{"1\nA,\n1 2 nan\n0\n", 0, "line 3 holds \"nan\", which is not a number: point A is left out"},
		// A value is read whole: letters inside it make it no number, not its leading digits.
		{"2\n" + one + "B,\n1 2 3\n2\n1 1\n50.000000 1x.200000\n", 2,
			"line 10 holds \"1x.200000\", which is not a number: an observation of point B is left out"},
		{"2\n" + one + "B,\n1 2 3\n2x\n", 1, "line 8 holds \"2x\", which is not a number"},
		{"1x\n" + one, 0, "line 1 holds \"1x\", which is not a number"},
		{"2\n" + one + "B,\n1 2 3e\n", 1,
			"line 7 holds \"3e\", which is not a number: point B is left out; line 8 is missing: the file ends within "
			"point 2 of 2"},
		// One bad number in the first of six points leaves the other five.
		{"6\nP1,\n5O.0 2 3\n1\n0.5 7\n" + one + one + one + one + one, 5,
			"line 3 holds \"5O.0\", which is not a number: point P1 is left out"},
		{"3\n" + one + "B,\n1.2.3 2 3\n0\n" + one, 2,
			"line 7 holds \"1.2.3\", which is not a number: point B is left out"},
	};
	for (const auto &c : cases)
	{
		Point(flow, "OLD", 1, 1, 1);
		EXPECT_EQ(Read_Text(flow, c.text), 0) << c.text;
		EXPECT_EQ(flow.Count(), c.kept) << c.text;
		EXPECT_EQ(flow.Error_Text(), c.error) << c.text;
		EXPECT_EQ(flow.Refused(), 1);
	}
}

TEST_F(ObservationList, ARefusedFileIsKeptAsideAtTheNextSaveAndWarnedOfOnce)
{
	std::string path = Path("site.gvo");
	// Missing: no points.
	EXPECT_EQ(flow.Load_File(path), 1);
	EXPECT_EQ(flow.Count(), 0);

	Write(path, "3\nA,\n1 2 3\n0\nB,\n");
	EXPECT_EQ(flow.Load_File(path), 0);
	EXPECT_EQ(flow.Count(), 1);
	EXPECT_EQ(flow.Error_Text(), "The observation file " + path +
									 " is damaged (line 6 is missing: the file ends within point 2 of 3). The points "
									 "read are kept (1); saving keeps the file as " +
									 path + ".bak.");
	EXPECT_EQ(flow.Take_Report(), 1);
	EXPECT_EQ(flow.Take_Report(), 0);
	// The second reader of the same file does not warn again.
	EXPECT_EQ(flow.Load_File(path), 0);
	EXPECT_EQ(flow.Take_Report(), 0);

	ASSERT_EQ(flow.Save_File(path), 1);
	EXPECT_EQ(Read(path + ".bak"), "3\nA,\n1 2 3\n0\nB,\n");
	EXPECT_EQ(Read(path), "1\nA,\n1 2 3\n0\n");
	// Once saved whole, a save writes over it.
	Point(flow, "C", 5, 5, 5);
	ASSERT_EQ(flow.Save_File(path), 1);
	EXPECT_EQ(Read(path + ".bak"), "3\nA,\n1 2 3\n0\nB,\n");
	EXPECT_EQ(flow.Load_File(path), 1);
	EXPECT_EQ(flow.Count(), 2);

	EXPECT_EQ(flow.Save_File(Path("no/such/folder/site.gvo")), 0);
	EXPECT_EQ(flow.Error_Text(),
	          "The observation file " + Path("no/such/folder/site.gvo") + " cannot be written: No such file or directory.");
}

TEST_F(ObservationList, AnObservationAtAKnownTimeTakesTheNewValue)
{
	OBS_POINT point;
	point.Set_Observation(10, 1);
	point.Set_Observation(5, 2);
	point.Set_Observation(10, 3);
	ASSERT_EQ(point.observations.Count(), 2);
	EXPECT_EQ(point.observations.First()->value, 3.0);
	EXPECT_EQ(point.observations.Next()->time, 5.0);
	// Names and well names are cut to twenty characters.
	point.Set_Name("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
	point.Set_Well_Name("abcdefghijklmnopqrstuvwxyz");
	EXPECT_STREQ(point.name, "ABCDEFGHIJKLMNOPQRST");
	EXPECT_STREQ(point.well_name, "abcdefghijklmnopqrst");
}
