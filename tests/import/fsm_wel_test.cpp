// The well reader: a well for each pumping cell, its screen and schedule, the count rule,
// and the well file they become.
#include "import/fsm_wel.h"

#include "importtest.h"

#include <sstream>

namespace {

class Wells : public PackageTest
{
protected:
	std::string Run(const std::string &text)
	{
		reader = std::make_unique<WEL_FSM>(Write("model.wel", text).c_str(), &model, &periods, &units);
		return reader->Run() ? "" : reader->Get_Error_Message();
	}
	// Each well: name, place, bottom and top, screens, then the schedule.
	std::string Describe()
	{
		std::ostringstream text;
		for (WELL *w = reader->wells.First(); w; w = reader->wells.Next())
		{
			text << w->Name() << " (" << w->x << "," << w->y << ") " << w->bottom << "-" << w->top << " screens";
			for (WELL_SCREEN *s = w->screens.First(); s; s = w->screens.Next())
				text << " " << s->bottom << "-" << s->top;
			text << " rates";
			for (PUMPING_PERIOD *p = w->schedule.First(); p; p = w->schedule.Next())
				text << " " << p->Start() << "-" << p->Stop() << ":" << p->Rate();
			text << "\n";
		}
		return text.str();
	}
	const std::string header = Fields({"5", "0"});
	std::unique_ptr<WEL_FSM> reader;
};

TEST_F(Wells, EachPumpingCellIsAWellOfItsOwnScreenedInItsLayer)
{
	Model(3, 3, 4, 1);
	model.Move_Origin(1000, 2000);
	// Two layers of one column and row, and two records of one cell, whose sum the engine
	// pumps there.
	ASSERT_EQ(Run(header + Fields({"4"}) + Fields({"1", "2", "3", "-150."}) + Fields({"2", "2", "3", "20."}) +
	              Fields({"2", "2", "3", "-5."}) + Fields({"3", "1", "1", "-7."})),
	          "");
	// Column 3 is 200-300 east of the origin; row 2 of 3 lies 50-100 north of it.
	EXPECT_EQ(Describe(), "Well-1 (1250,2075) 0-30 screens 20-30 rates 0-10:-150\n"
	                      "Well-2 (1250,2075) 0-30 screens 10-20 rates 0-10:15\n"
	                      "Well-3 (1050,2125) 0-30 screens 0-10 rates 0-10:-7\n");
	EXPECT_EQ(reader->shared_cells,
	          std::vector<std::string>{"WEL package: 2 records of stress period 1 name layer 2, row 2, column 3; the "
	                                   "project holds them as one well of that cell pumping their sum, as the engine "
	                                   "pumps it."});
}

TEST_F(Wells, EachWellHasAPeriodPerStressPeriodAndTheCountRuleApplies)
{
	Model(1, 3, 4, 3);
	// Period 1: a well at column 1; period 2: it again, and one at column 2 (met second);
	// period 3: period 2's records again.
	ASSERT_EQ(Run(header + Fields({"1"}) + Fields({"1", "1", "1", "-10."}) + Fields({"2"}) +
	              Fields({"1", "1", "2", "-20."}) + Fields({"1", "1", "1", "-30."}) + Fields({"-1"})),
	          "");
	EXPECT_EQ(Describe(), "Well-1 (50,125) 0-10 screens 0-10 rates 0-10:-10 10-20:-30 20-30:-30\n"
	                      "Well-2 (150,125) 0-10 screens 0-10 rates 0-10:0 10-20:-20 20-30:-20\n");
	// Only in period 2 of 3; 0 records in period 3; row 0, column 0 and layer 2 of one are
	// passed over.
	Model(1, 3, 4, 3);
	ASSERT_EQ(Run(header + Fields({"0"}) + Fields({"4"}) + Fields({"1", "3", "4", "5."}) +
	              Fields({"1", "0", "4", "5."}) + Fields({"1", "3", "0", "5."}) + Fields({"2", "3", "4", "5."}) +
	              Fields({"0"})),
	          "");
	EXPECT_EQ(Describe(), "Well-1 (350,25) 0-10 screens 0-10 rates 0-10:0 10-20:5 20-30:0\n");
}

TEST_F(Wells, AFileShortOfItsPromisedRecordsFails)
{
	Model(1, 3, 4, 1);
	EXPECT_EQ(Run(header + Fields({"3"}) + Fields({"1", "1", "1", "-1."}) + Fields({"1", "1", "2", "-1."})),
	          "Error reading .WEL file: the file ends before the records its count promises");
	EXPECT_EQ(Run(header + Fields({"3"})), "The file ends where a number is expected");
	EXPECT_EQ(Run(header), "");
	EXPECT_EQ(reader->wells.Count(), 0);
}

TEST_F(Wells, TheWellsBecomeAWellFile)
{
	Model(1, 3, 4, 1);
	ASSERT_EQ(Run(header + Fields({"1"}) + Fields({"1", "1", "1", "-10."})), "");
	std::string error;
	ASSERT_EQ(reader->Save_Wells(Path("new.gvw").c_str(), error), 1) << error;
	std::string file = Read("new.gvw");
	EXPECT_EQ(file.substr(0, 2), "1\n");
	EXPECT_NE(file.find("Well-1"), std::string::npos);
	// A well file that cannot be written says so, and nothing is left half written.
	Model(1, 3, 4, 1);
	ASSERT_EQ(Run(header + Fields({"1"}) + Fields({"1", "1", "1", "-10."})), "");
	EXPECT_EQ(reader->Save_Wells(Path("no/such/folder/new.gvw").c_str(), error), 0);
	EXPECT_EQ(error, "The well file " + Path("no/such/folder/new.gvw") + " cannot be written: No such file or directory.");
}

} // namespace
