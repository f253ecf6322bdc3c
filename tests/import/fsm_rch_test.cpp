// The recharge and evapotranspiration readers: the zones of the first period, their
// splitting by later periods, the reuse of a period and the options refused.
#include "import/fsm_evp.h"
#include "import/fsm_rch.h"

#include "importtest.h"
#include "properties/propdef.h"

#include <sstream>

namespace {

class Areal : public PackageTest
{
protected:
	// A 2 x 2 array, rows in file order.
	static std::string Array(const char *a, const char *b, const char *c, const char *d)
	{
		return Control(18, "1.0", "(2F10.0)") + Fields({a, b}) + Fields({c, d});
	}
	std::string Run_Recharge(const std::string &text, int free_format = 0)
	{
		RCH_FSM reader(Write("model.rch", text).c_str(), &model, &list, &units, &periods);
		reader.Set_Free_Format(free_format);
		return reader.Run() ? "" : reader.Get_Error_Message();
	}
	std::string Run_ET(const std::string &text)
	{
		EVP_FSM reader(Write("model.evt", text).c_str(), &model, &list, &units, &periods);
		return reader.Run() ? "" : reader.Get_Error_Message();
	}
	// The top layer's zones, row 1 first.
	std::string Cells(int recharge)
	{
		std::ostringstream text;
		for (int row = 1; row <= model.Rows(); ++row)
			for (int column = 1; column <= model.Columns(); ++column)
			{
				CELL *cell = At(1, row, column);
				text << (recharge ? cell->R_Ref() : cell->E_Ref()) << (column == model.Columns() ? "|" : " ");
			}
		return text.str();
	}
	// Each zone: its number, then its periods "number:value@start-stop".
	std::string Zones()
	{
		std::ostringstream text;
		for (PROPERTY_DEFINITION *d = list.First(); d; d = list.Next())
		{
			if (RECHARGE_PROPERTY *r = dynamic_cast<RECHARGE_PROPERTY *>(d))
			{
				text << r->Number() << "[";
				for (RECHARGE_PERIOD *p = r->First(); p; p = r->Next())
					text << " " << p->number << ":" << p->Rate() << "@" << p->Start() << "-" << p->Stop();
			}
			if (ET_PROPERTY *e = dynamic_cast<ET_PROPERTY *>(d))
			{
				text << e->Number() << "[";
				for (ET_PERIOD *p = e->First(); p; p = e->Next())
					text << " " << p->number << ":" << p->rate << "/" << p->depth << "@" << p->Start() << "-"
					     << p->Stop();
			}
			text << " ] ";
		}
		return text.str();
	}
	PROPERTY_LIST list;
	const std::string header = Fields({"1", "0"});
};

TEST_F(Areal, RechargeZonesAreTheCellsOfEqualRatesAndLaterPeriodsSplitThem)
{
	Model(1, 2, 2, 3);
	// (column 1, row 1) 0.001, (1, 2) 0.002, (2, 1) and (2, 2) 0.001; then (2, 2) 0.003;
	// then the second period's rates again.
	ASSERT_EQ(Run_Recharge(header + Fields({"1"}) + Array("0.001", "0.001", "0.002", "0.001") + Fields({"1"}) +
	                       Array("0.001", "0.001", "0.002", "0.003") + Fields({"-1"})),
	          "");
	EXPECT_EQ(Cells(1), "1 1|2 3|");
	EXPECT_EQ(Zones(), "1[ 1:0.001@0-10 1:0.001@10-20 1:0.001@20-30 ] "
	                   "2[ 2:0.002@0-10 2:0.002@10-20 2:0.002@20-30 ] "
	                   "3[ 1:0.001@0-10 3:0.003@10-20 3:0.003@20-30 ] ");
}

TEST_F(Areal, RechargeValuesAreComparedExactlyAndShortFilesKeepWhatWasRead)
{
	Model(1, 2, 2, 1);
	ASSERT_EQ(Run_Recharge(header + Fields({"1"}) + Array("0.1", "0.1", "0.1", "0.1000001")), "");
	EXPECT_EQ(Cells(1), "1 1|1 2|");
	// A file that ends after its first line makes no zones.
	list.Clear();
	ASSERT_EQ(Run_Recharge(header), "");
	EXPECT_EQ(list.Count(), 0);
	// An array cut short: the run fails, the zones of the periods before stay.
	Model(1, 2, 2, 2);
	EXPECT_EQ(Run_Recharge(header + Fields({"0"}) + Control(0, "0.5") + Fields({"1"}) + Control(18, "1.0", "(2F10.0)") +
	                       "1 1\n"),
	          "The file ends where a number is expected");
	EXPECT_EQ(Zones(), "1[ 1:0.5@0-10 ] ");
	// Periods beyond the data set's add periods that keep the times 0.
	list.Clear();
	Model(1, 2, 2, 1);
	ASSERT_EQ(Run_Recharge(header + Fields({"0"}) + Control(0, "0.5") + Fields({"0"}) + Control(0, "0.25")), "");
	EXPECT_EQ(Zones(), "1[ 1:0.5@0-10 1:0.25@0-0 ] ");
}

TEST_F(Areal, OptionsAndReusesWithoutAnEarlierPeriodAreRefused)
{
	Model(1, 2, 2, 2);
	EXPECT_EQ(Run_Recharge(Fields({"2", "0"}) + Fields({"0", "0"}) + Control(0, "0.5")), "NRCHOP = 2 not supported");
	EXPECT_EQ(Run_Recharge(header + Fields({"-1"})),
	          "INRECH = -1 in the first stress period: there is no recharge to reuse");
	EXPECT_EQ(Run_ET(Fields({"2", "0"}) + Fields({"0", "0", "0", "0"})), "NEVTOP = 2 not supported");
	EXPECT_EQ(Run_ET(Fields({"1", "0"}) + Fields({"0", "-1", "0"}) + Control(0, "10.") + Control(0, "2.")),
	          "INEVTR = -1 in the first stress period: there is no array to reuse");
	EXPECT_EQ(list.Count(), 0);
}

TEST_F(Areal, EvapotranspirationZonesArePairsOfRateAndDepth)
{
	Model(1, 2, 2, 2);
	// Period 1: the surface differs everywhere, the rates are equal, the depths differ in
	// row 2; period 2 keeps the surface and the rates and changes one depth.
	std::string period1 = Fields({"0", "0", "0"}) + Array("10", "20", "30", "40") + Control(0, "0.004") +
	                      Array("2.0", "2.0", "3.0", "3.0");
	std::string period2 = Fields({"-1", "-1", "0"}) + Array("2.0", "2.5", "3.0", "3.0");
	ASSERT_EQ(Run_ET(Fields({"1", "0"}) + period1 + period2), "");
	EXPECT_EQ(Cells(0), "1 3|2 2|");
	EXPECT_EQ(Zones(), "1[ 1:0.004/2@0-10 1:0.004/2@10-20 ] 2[ 2:0.004/3@0-10 2:0.004/3@10-20 ] "
	                   "3[ 1:0.004/2@0-10 3:0.004/2.5@10-20 ] ");
}

TEST_F(Areal, AFreeFormatRechargeFileReadsItsFlagsLineByLine)
{
	// MODFLOW-96 with FREE: INRECH alone on its line, the array list-directed.
	Model(1, 2, 2, 2);
	ASSERT_EQ(Run_Recharge("1 0\n1\nINTERNAL 1.0 (FREE) 0\n0.001 0.001\n0.002 0.001\n-1\n", 1), "");
	EXPECT_EQ(Cells(1), "1 1|2 1|");
	EXPECT_EQ(Zones(), "1[ 1:0.001@0-10 1:0.001@10-20 ] 2[ 2:0.002@0-10 2:0.002@10-20 ] ");
}

} // namespace
