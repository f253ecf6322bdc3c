// The general-head, river, drain and constant-head readers: the cells' condition types and
// periods by stress period, the count rule, and the failures of short files.
#include "import/fsm_ghb.h"

#include "importtest.h"

#include <functional>
#include <sstream>

namespace {

class Boundaries : public PackageTest
{
protected:
	// Runs a reader of the family on the text; "" or its error text.
	template <class READER> std::string Run(const std::string &text, int free_format = 0)
	{
		READER reader(Write("model.bnd", text).c_str(), &model, &periods);
		reader.Set_Free_Format(free_format);
		return reader.Run() ? "" : reader.Get_Error_Message();
	}
	// The condition of a cell: its type and periods, "start-stop:values" each.
	std::string Condition(CELL *cell)
	{
		std::ostringstream text;
		text << int(cell->bc.type);
		auto times = [&](const TIME_INTERVAL &p) { text << " " << p.Start() << "-" << p.Stop() << ":"; };
		if (GHB_LIST *list = cell->bc.GHB_List())
			for (GHB_PERIOD *p = list->First(); p; p = list->Next())
				times(*p), text << p->Head() << "," << p->Conductance();
		if (RIVER_LIST *list = cell->bc.River_List())
			for (RIVER_PERIOD *p = list->First(); p; p = list->Next())
				times(*p), text << p->Stage() << "," << p->Conductance() << "," << p->Bottom();
		if (DRAIN_LIST *list = cell->bc.Drain_List())
			for (DRAIN_PERIOD *p = list->First(); p; p = list->Next())
				times(*p), text << p->Elevation() << "," << p->Conductance();
		if (CH_LIST *list = cell->bc.CH_List())
			for (CH_PERIOD *p = list->First(); p; p = list->Next())
				times(*p), text << p->Head();
		return text.str();
	}
	const std::string header = Fields({"5", "0"});
};

TEST_F(Boundaries, EachPackageGivesItsConditionAPeriodPerStressPeriod)
{
	struct CASE
	{
		const char *name;
		std::function<std::string(const std::string &)> run;
		std::string record; // layer 1, row 2, column 3 and the values
		std::string type;   // the cell's condition type
		std::string values; // what each of its periods holds
	} cases[] = {
		{"GHB", [this](const std::string &s) { return Run<GHB_FSM>(s); },
		 Fields({"1", "2", "3", "10.0", "5.0"}), "2", "10,5"},
		{"river: stage, conductance, bottom", [this](const std::string &s) { return Run<RVR_FSM>(s); },
		 Fields({"1", "2", "3", "100.0", "20.0", "95.0"}), "1", "100,20,95"},
		{"drain", [this](const std::string &s) { return Run<DRN_FSM>(s); },
		 Fields({"1", "2", "3", "8.5", "3.0"}), "3", "8.5,3"},
		{"constant head: the start head only", [this](const std::string &s) { return Run<CH_FSM>(s); },
		 Fields({"1", "2", "3", "12.0", "11.0"}), "0", "12"},
	};
	for (const CASE &c : cases)
	{
		SCOPED_TRACE(c.name);
		// A negative count applies period 1's records again; 0 applies none.
		Model(2, 3, 4, 3);
		ASSERT_EQ(c.run(header + Fields({"1"}) + c.record + Fields({"-1"}) + Fields({"0"})), "");
		EXPECT_EQ(Condition(At(1, 2, 3)), c.type + " 0-10:" + c.values + " 10-20:" + c.values);
		EXPECT_EQ(Condition(At(2, 2, 3)), "255");
		EXPECT_EQ(Condition(At(1, 3, 3)), "255");
		// With 0 in period 2 the cell keeps period 1 only.
		Model(2, 3, 4, 3);
		ASSERT_EQ(c.run(header + Fields({"1"}) + c.record + Fields({"0"})), "");
		EXPECT_EQ(Condition(At(1, 2, 3)), c.type + " 0-10:" + c.values);
	}
}

TEST_F(Boundaries, ALaterPackageRetypesACellAndExtraPeriodsChangeNothing)
{
	Model(1, 3, 4, 1);
	ASSERT_EQ(Run<DRN_FSM>(header + Fields({"1"}) + Fields({"1", "2", "3", "8.5", "3.0"})), "");
	// Period 2 lies beyond the data set's one period.
	ASSERT_EQ(Run<GHB_FSM>(header + Fields({"1"}) + Fields({"1", "2", "3", "10.0", "5.0"}) + Fields({"1"}) +
	                       Fields({"1", "3", "3", "7.0", "1.0"})),
	          "");
	EXPECT_EQ(Condition(At(1, 2, 3)), "2 0-10:10,5");
	EXPECT_EQ(Condition(At(1, 3, 3)), "255");
	// Twice in one period: two periods of the same times. Records outside the grid and
	// short lines (missing fields read 0) are passed over.
	Model(1, 3, 4, 1);
	ASSERT_EQ(Run<GHB_FSM>(header + Fields({"4"}) + Fields({"1", "2", "3", "10.0", "5.0"}) +
	                       Fields({"1", "2", "3", "11.0", "6.0"}) + Fields({"2", "2", "3", "1.0", "1.0"}) +
	                       Fields({"1", "2"})),
	          "");
	EXPECT_EQ(Condition(At(1, 2, 3)), "2 0-10:10,5 0-10:11,6");
}

TEST_F(Boundaries, AShortFileFailsWithThePackagesTextAndKeepsTheEarlierPeriods)
{
	Model(1, 3, 4, 2);
	std::string period1 = Fields({"1"}) + Fields({"1", "2", "3", "10.0", "5.0"});
	std::string three_promised = Fields({"3"}) + Fields({"1", "1", "1", "1.0", "1.0"}) +
	                             Fields({"1", "1", "2", "1.0", "1.0"});
	EXPECT_EQ(Run<GHB_FSM>(header + period1 + three_promised), "Error reading .GHB file: "
	          "the file ends before the records its count promises");
	EXPECT_EQ(Condition(At(1, 2, 3)), "2 0-10:10,5");
	EXPECT_EQ(Condition(At(1, 1, 1)), "255");
	Model(1, 3, 4, 2);
	EXPECT_EQ(Run<RVR_FSM>(header + Fields({"2"}) + Fields({"1", "1", "1", "1.0", "1.0", "0.5"})),
	          "Error reading .RVR file: the file ends before the records its count promises");
	EXPECT_EQ(Run<DRN_FSM>(header + Fields({"2"})), "The file ends where a number is expected");
	EXPECT_EQ(Run<CH_FSM>(header + Fields({"2"}) + Fields({"1", "1", "1", "1.0"})),
	          "Error reading .CH file: the file ends before the records its count promises");
	// A header and nothing more is a package with no records.
	EXPECT_EQ(Run<GHB_FSM>(header), "");
	EXPECT_EQ(Run<GHB_FSM>(""), "The file ends where a number is expected");
}

TEST_F(Boundaries, UnderFreeFormatTheFieldsAreTheWordsOfEachLine)
{
	Model(1, 3, 4, 2);
	// Options after the header and values after the record's own, as MODFLOW-96 allows.
	ASSERT_EQ(Run<RVR_FSM>("5 0 CBCALLOCATE\n1\n1,2,3 100.0 20.0 95.0 7.0\n-1\n", 1), "");
	EXPECT_EQ(Condition(At(1, 2, 3)), "1 0-10:100,20,95 10-20:100,20,95");
	// A record line short of its values reads 0 for them; it takes no value of the next.
	Model(1, 3, 4, 1);
	ASSERT_EQ(Run<GHB_FSM>("5 0\n2\n1 2 3 10.0\n1 1 1 4.0 2.0\n", 1), "");
	EXPECT_EQ(Condition(At(1, 2, 3)), "2 0-10:10,0");
	EXPECT_EQ(Condition(At(1, 1, 1)), "2 0-10:4,2");
}

} // namespace
