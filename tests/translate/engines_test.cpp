// Models written by the package writers, run by real MODFLOW 96 and MODFLOW 88 builds.
#include "enginefix.h"

#include "translate/bas_tran.h"
#include "translate/bcf2tran.h"
#include "translate/ch_tran.h"
#include "translate/drn_tran.h"
#include "translate/evp_tran.h"
#include "translate/ghb_tran.h"
#include "translate/hfb_tran.h"
#include "translate/oc_tran.h"
#include "translate/pcg_tran.h"
#include "translate/rch_tran.h"
#include "translate/rvr_tran.h"
#include "translate/sip_tran.h"
#include "translate/sor_tran.h"
#include "translate/sp_walk.h"
#include "translate/zonetran.h"

#include <regex>

namespace {

struct ENGINE
{
	const char *program;
	int version;
};
const ENGINE engines[] = {{"mf96", 1}, {"mf88", 0}};

// The volumetric budget's last percent discrepancies (cumulative and rate) in a listing.
std::vector<double> Discrepancy(const std::string &listing)
{
	std::vector<double> values;
	std::regex pattern("PERCENT DISCREPANCY =\\s*(\\S+)\\s+PERCENT DISCREPANCY =\\s*(\\S+)");
	for (std::sregex_iterator i(listing.begin(), listing.end(), pattern), end; i != end; ++i)
		values = {std::stod((*i)[1]), std::stod((*i)[2])};
	return values;
}

} // namespace

class RealEngines : public TranslateTest
{
protected:
	// Translates and runs the model on the engine; its head arrays.
	std::vector<HEAD_ARRAY> Run_Model(ENGINE_MODEL &model, const ENGINE &engine, const std::string &name)
	{
		std::string at = Path(name);
		std::filesystem::create_directories(at);
		if (!model.Translate(at, engine.version))
			return {};
		int status = Run_Engines(at + "/site.ini");
		listing = Read(at + "/site.LST");
		std::vector<HEAD_ARRAY> heads = Read_Heads(at + "/site.HDS");
		EXPECT_EQ(status, 0) << Read(at + "/site.runlog");
		EXPECT_FALSE(heads.empty()) << engine.program << " exit " << status << "\n"
		                            << Read(at + "/site.runlog") << listing.substr(0, 4000);
		return heads;
	}
	std::string listing;
};

TEST_F(RealEngines, OneConfinedLayerBetweenTwoHeadsIsLinear)
{
	NEED_ENGINES();
	for (const ENGINE &engine : engines)
		for (int solver : {SOLVER_PCG2, SOLVER_SIP, SOLVER_SOR})
		{
			ENGINE_MODEL model(11, 5, 1, 100.0, 10.0);
			model.conductivity.Add(new K_PROPERTY(1, 5.0, 5.0, 1.0));
			model.settings.solver = solver;
			model.Steady();
			model.Layer_Heads(5.0);
			for (int r = 0; r < 5; ++r)
			{
				Set_Condition(model.Cell(0, 0, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 1, 10.0}});
				Set_Condition(model.Cell(0, 10, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 1, 0.0}});
			}
			std::vector<HEAD_ARRAY> heads =
				Run_Model(model, engine, std::string(engine.program) + "_" + std::to_string(solver));
			HEAD_ARRAY last = Last_Heads(heads, 1);
			ASSERT_EQ(last.values.size(), 55u) << engine.program << " " << solver;
			for (int row = 1; row <= 5; ++row)
				for (int column = 1; column <= 11; ++column)
					EXPECT_NEAR(last.At(column, row), 11.0 - column, 1e-4)
						<< engine.program << " solver " << solver << " column " << column << " row " << row;
		}
}

TEST_F(RealEngines, AWellPumpingAConfinedAquiferFollowsThiem)
{
	NEED_ENGINES();
	// A well pumping Q from the middle of a square confined aquifer (T = 100) held at 10 on
	// its edges: between r1 and r2 along a row the head rises by Q / (2 pi T) ln(r2 / r1).
	const int N = 101, centre = 50;
	const double Q = 500.0, T = 100.0;
	for (const ENGINE &engine : engines)
	{
		ENGINE_MODEL model(N, N, 1, 10.0, 10.0);
		model.conductivity.Add(new K_PROPERTY(1, 10.0, 10.0, 1.0));
		model.Steady();
		model.Layer_Heads(10.0);
		for (int i = 0; i < N; ++i)
			for (CELL *cell : {model.Cell(0, i, 0), model.Cell(0, i, N - 1), model.Cell(0, 0, i), model.Cell(0, N - 1, i)})
				if (cell->bc.type != BC_CONSTANT_HEAD)
					Set_Condition(cell, BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 1, 10.0}});
		WELL *well = new WELL;
		well->Set_Name("PW1");
		well->x = well->y = (centre + 0.5) * 10.0;
		well->Add_Screen(0.0, 10.0);
		well->schedule.Add(new PUMPING_PERIOD(0, 1, -Q));
		model.wells.Add_Well(well);
		HEAD_ARRAY h = Last_Heads(Run_Model(model, engine, engine.program), 1);
		ASSERT_EQ(h.values.size(), static_cast<size_t>(N * N)) << engine.program;
		EXPECT_NE(Read(Path(engine.program) + "/modflow.in").find("site.WEL"), std::string::npos);
		int c = centre + 1, r = N - centre; // the engines' column and row of the well
		for (auto [r1, r2] : {std::pair<int, int>{5, 20}, {3, 12}})
		{
			double thiem = Q / (2 * M_PI * T) * std::log(double(r2) / r1);
			double rise = h.At(c + r2, r) - h.At(c + r1, r);
			EXPECT_NEAR(rise, thiem, 0.01 * thiem) << engine.program << " r1 " << r1 << " r2 " << r2;
		}
	}
}

TEST_F(RealEngines, ThreeLayersWithEveryHeadDependentBoundaryBalanceTheirBudget)
{
	NEED_ENGINES();
	for (const ENGINE &engine : engines)
	{
		std::vector<float> with_wall;
		for (bool walls : {true, false})
		{
			// 20 x 20 cells of 100 m in three layers of 10 m; the top one unconfined.
			ENGINE_MODEL model(20, 20, 3, 100.0, 10.0);
			model.layer_types.Go_To(1)->type = 1;
			model.conductivity.Add(new K_PROPERTY(1, 10.0, 10.0, 1.0));
			model.recharge.Add(new RECHARGE_PROPERTY);
			static_cast<RECHARGE_PROPERTY *>(model.recharge.First())->Add(new RECHARGE_PERIOD(1, 0.0005, 0, 200));
			model.evapotranspiration.Add(new ET_PROPERTY);
			static_cast<ET_PROPERTY *>(model.evapotranspiration.First())->Add(new ET_PERIOD(1, 0.001, 4.0, 0, 200));
			Add_Periods(model.periods, {0, 100, 200}, 5, 1.2);
			model.Layer_Heads(27.0);
			model.pcg.HCLOSE = 1e-5;
			model.pcg.RCLOSE = 1e-3;
			for (int k = 0; k < 3; ++k)
				for (int r = 0; r < 20; ++r)
					Set_Condition(model.Cell(k, 0, r), BC_CONSTANT_HEAD,
					              std::vector<CH_PERIOD>{{0, 100, 27.0}, {100, 200, 26.0}});
			for (int r = 0; r < 20; ++r)
			{
				Set_Condition(model.Cell(2, 12, r), BC_RIVER, std::vector<RIVER_PERIOD>{{0, 200, 25.0, 23.0, 500.0}});
				Set_Condition(model.Cell(0, 19, r), BC_GENERAL_HEAD, std::vector<GHB_PERIOD>{{0, 200, 22.0, 200.0}});
				if (walls)
					model.Cell(2, 6, r)->bc.Set_Wall(new WALL_RECORD(-1, -1, WALL_NEXT_COLUMN, 0.5, 0.001));
			}
			for (int c = 15; c < 18; ++c)
				Set_Condition(model.Cell(2, c, 10), BC_DRAIN, std::vector<DRAIN_PERIOD>{{0, 200, 24.0, 100.0}});
			std::vector<HEAD_ARRAY> heads =
				Run_Model(model, engine, std::string(engine.program) + (walls ? "_wall" : "_open"));
			ASSERT_EQ(heads.size() % 3, 0u);
			ASSERT_FALSE(heads.empty());
			for (const char *term : {"CONSTANT HEAD", "RIVER LEAKAGE", "DRAINS", "HEAD DEP BOUNDS", "RECHARGE",
			                         "ET =", "STORAGE"})
				EXPECT_NE(listing.find(term), std::string::npos) << engine.program << " " << term;
			std::vector<double> discrepancy = Discrepancy(listing);
			ASSERT_EQ(discrepancy.size(), 2u) << engine.program;
			EXPECT_LT(std::fabs(discrepancy[0]), 0.1) << engine.program;
			EXPECT_LT(std::fabs(discrepancy[1]), 0.1) << engine.program;
			HEAD_ARRAY top = Last_Heads(heads, 1);
			EXPECT_EQ(top.period, 2);
			if (walls)
				with_wall = top.values;
			else
			{
				double largest = 0.0;
				for (size_t i = 0; i < top.values.size(); ++i)
					largest = std::max(largest, double(std::fabs(top.values[i] - with_wall[i])));
				EXPECT_GT(largest, 0.01) << engine.program << ": the wall changes no head";
			}
		}
	}
}

TEST_F(RealEngines, ZoneBudgetReadsTheZoneFileAndBalancesTheZonesOfARun)
{
	NEED_ENGINES();
	// Two layers of four columns by three rows between heads 10 and 0: T = 50 in each
	// layer, so 50 x 10/300 x 100 = 166.7 crosses each of the six row-layer strips.
	ENGINE_MODEL model(4, 3, 2, 100.0, 10.0);
	model.conductivity.Add(new K_PROPERTY(1, 5.0, 5.0, 1.0));
	model.Steady();
	model.Layer_Heads(5.0);
	for (int k = 0; k < 2; ++k)
		for (int r = 0; r < 3; ++r)
		{
			Set_Condition(model.Cell(k, 0, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 1, 10.0}});
			Set_Condition(model.Cell(k, 3, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 1, 0.0}});
			// The west half zone 2, the east half zone 3.
			for (int c = 0; c < 4; ++c)
				model.Cell(k, c, r)->Set_Z_Ref(c < 2 ? 2 : 3);
		}
	// The translation writes the zone file and zonebud.in, and the controller runs Zone
	// Budget after MODFLOW.
	model.settings.run_zone_budget = 1;
	model.settings.engine_set |= RUN_ZONE_BUDGET_BIT;
	std::vector<HEAD_ARRAY> heads = Run_Model(model, engines[0], "zones");
	ASSERT_FALSE(heads.empty());
	std::string at = Path("zones");
	std::string report = Read(at + "/site.ZOT");
	ASSERT_FALSE(report.empty()) << Read(at + "/site.runlog");
	EXPECT_EQ(report.find("MISMATCH"), std::string::npos);
	// Zone 2 hands zone 3 everything that enters at the west constant heads: 6 x 166.7.
	std::smatch flow;
	ASSERT_TRUE(std::regex_search(report, flow, std::regex("Zone\\s+2 to\\s+3 =\\s*([0-9.Ee+-]+)"))) << report;
	EXPECT_NEAR(std::stod(flow[1]), 1000.0, 0.1);
}

TEST_F(RealEngines, StartingHeadsOfEveryDigitAreReadAsTheFourByteRealsNearestThem)
{
	NEED_ENGINES();
	// Heads of seven to nine digits, none of which the starting heads' field of twelve held
	// whole, and some of more digits: every cell held at its head, so that the heads the
	// engine saves are the starting heads as it read them.
	const double values[] = {12.3456789, 1234.56789, 0.00123456789, -45.6789012, 98765.4321, 100.0 / 3.0,
	                         123456.789, 7.65432101e-5, -0.000987654321, static_cast<float>(352.18765)};
	const int N = static_cast<int>(std::size(values));
	for (const ENGINE &engine : engines)
	{
		ENGINE_MODEL model(N, 2, 1, 100.0, 10.0);
		model.conductivity.Add(new K_PROPERTY(1, 5.0, 5.0, 1.0));
		model.Steady();
		model.Layer_Heads(5.0);
		for (int c = 0; c < N; ++c)
		{
			Set_Condition(model.Cell(0, c, 0), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 1, values[c]}});
			Set_Condition(model.Cell(0, c, 1), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 1, -values[c]}});
		}
		std::vector<HEAD_ARRAY> heads = Run_Model(model, engine, std::string("digits_") + engine.program);
		HEAD_ARRAY last = Last_Heads(heads, 1);
		ASSERT_EQ(last.values.size(), 2u * N) << engine.program;
		// The engines' row 1 is the model's last row.
		for (int c = 0; c < N; ++c)
		{
			EXPECT_EQ(last.At(c + 1, 2), static_cast<float>(values[c])) << engine.program << " " << values[c];
			EXPECT_EQ(last.At(c + 1, 1), static_cast<float>(-values[c])) << engine.program << " " << -values[c];
		}
	}
	// The field was widened for them.
	EXPECT_EQ(Read(Path("digits_mf96") + "/site.BAS").find("(10G12.5)"), std::string::npos);
}
