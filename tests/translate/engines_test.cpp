// Models written by the package writers, run by real MODFLOW 96 and MODFLOW 88 builds.
#include "enginefix.h"

#include "core/units.h"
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

#include <regex>

namespace {

// A model and everything the run module hands the writers.
struct ENGINE_MODEL
{
	ENGINE_MODEL(int NC, int NR, int NL, double dx, double dz)
		: domain(new MODEL_DOMAIN(NC, NR, NL, 0.0, 0.0, 0.0, dx, dx, dz))
	{
		units.length = 0;
		units.time = 3;
		units.conductivity = 3; // m/d
		units.recharge = 2;     // m/d
		for (int i = 0; i < NL; ++i)
			layer_types.Add(new LAYER_TYPE_ENTRY{0, i + 1});
		trpy.assign(static_cast<size_t>(NL), 1.0);
		storage.Add(new STORAGE_PROPERTY(1, 1e-5, 0.2, 0.25, 0.3));
		pcg.HCLOSE = 1e-6;
		pcg.RCLOSE = 1e-6;
		pcg.MXITER = 100;
		pcg.ITER1 = 50;
		sip.HCLOSE = 1e-6;
		sip.MXITER = 2000;
		sor.HCLOSE = 1e-6;
		sor.MXITER = 5000;
		sor.ACCL = 1.8;
	}

	// Writes the packages the model has, then the name files; 0 after a writer's failure.
	int Translate(const std::string &folder, int version)
	{
		int iunit[40] = {};
		iunit[0] = 11;
		iunit[11] = 22;
		iunit[solver == SOLVER_PCG2 ? 12 : solver == SOLVER_SIP ? 8 : 10] = 1;
		iunit[7] = recharge.Count() ? 1 : 0;
		iunit[4] = evapotranspiration.Count() ? 1 : 0;
		for (int k = 0; k < domain->Layers(); ++k)
			for (int c = 0; c < domain->Columns(); ++c)
				for (int r = 0; r < domain->Rows(); ++r)
				{
					CELL *cell = domain->Cell(k, c, r);
					if (!cell->Active())
						continue;
					if (cell->bc.Wall() && walls)
						iunit[15] = 1;
					int type = cell->bc.type;
					if (type == BC_CONSTANT_HEAD && run_type == TRANSIENT_RUN)
						iunit[19] = 1;
					else if (type == BC_RIVER)
						iunit[3] = 1;
					else if (type == BC_GENERAL_HEAD)
						iunit[6] = 1;
					else if (type == BC_DRAIN)
						iunit[2] = 1;
				}
		for (int i = 0; i < 22; ++i)
			if (iunit[i])
				iunit[i] = 11 + i;
		std::string base = folder + "/site";
		MODEL_DOMAIN *m = domain.get();
		Sync_Output_Control(periods, records);
		if (iunit[19] && !Write(new CHD_TRANSLATOR(m, base + ".CH", run_type, &periods)))
			return 0;
		if (iunit[2] && !Write(new DRN_TRANSLATOR(m, base + ".DRN", run_type, &periods, 0, 0)))
			return 0;
		if (iunit[3] && !Write(new RIV_TRANSLATOR(m, base + ".RIV", run_type, &periods, 0, 0)))
			return 0;
		if (!Write(new OC_TRANSLATOR(base + ".OC", run_type, &records, 0, 0, 0)))
			return 0;
		PACKAGE_TRANSLATOR *solver_writer = solver == SOLVER_PCG2 ? (PACKAGE_TRANSLATOR *)new PCG2_TRANSLATOR(pcg, base + ".PCG")
		                                    : solver == SOLVER_SIP ? (PACKAGE_TRANSLATOR *)new SIP_TRANSLATOR(sip, base + ".SIP")
		                                                           : new SOR_TRANSLATOR(sor, base + ".SOR");
		if (!Write(solver_writer))
			return 0;
		if (iunit[7] && !Write(new RCH_TRANSLATOR(m, base + ".RCH", run_type, &periods, RECHARGE_TOP_LAYER, &recharge,
		                                          &units, 0, 0, 0)))
			return 0;
		if (iunit[4] && !Write(new EVT_TRANSLATOR(m, base + ".EVP", run_type, &periods, &evapotranspiration, &units, 0,
		                                          0, 0)))
			return 0;
		if (iunit[6] && !Write(new GHB_TRANSLATOR(m, base + ".GHB", run_type, &periods, 0, 0)))
			return 0;
		if (iunit[15] && !Write(new HFB_TRANSLATOR(m, base + ".HFB", &layer_types, &units)))
			return 0;
		if (!Write(new BCF2_TRANSLATOR(m, base + ".BCF", run_type, &conductivity, &storage, &layer_types, &rewetting,
		                               &units, 0, trpy.data(), 0, 0)))
			return 0;
		if (!Write(new BAS_TRANSLATOR(m, &units, base + ".BAS", run_type, &periods, HEADS_BY_LAYER, nullptr,
		                              &layer_heads, iunit, nullptr, -1, STATUS_LINES(), HEAD_SOURCES(), version)))
			return 0;
		Write_Name_Files(folder, "site", iunit, version, 0);
		return 1;
	}

	// The run module's driving of one writer.
	static int Write(PACKAGE_TRANSLATOR *writer)
	{
		std::unique_ptr<PACKAGE_TRANSLATOR> owned(writer);
		int done = writer->Open() && writer->Translate() && writer->Close();
		EXPECT_EQ(done, 1) << writer->Error_Text();
		return done;
	}

	void Steady()
	{
		run_type = STEADY_STATE_RUN;
		Add_Periods(periods, {0, 1}, 1, 1.0);
	}
	void Layer_Heads(double head)
	{
		for (int i = 1; i <= domain->Layers(); ++i)
			layer_heads.Add(new LAYER_HEAD_ENTRY{i, head});
	}
	CELL *Cell(int k, int c, int r) { return domain->Cell(k, c, r); }

	std::unique_ptr<MODEL_DOMAIN> domain;
	MODEL_UNITS units;
	PROPERTY_LIST conductivity, storage, recharge, evapotranspiration;
	LAYER_TYPE_LIST layer_types;
	std::vector<double> trpy;
	REWETTING_SETTINGS rewetting;
	STRESS_PERIOD_LIST periods;
	OC_RECORD_LIST records;
	LAYER_HEAD_LIST layer_heads;
	PCG2_SETTINGS pcg;
	SIP_SETTINGS sip;
	SOR_SETTINGS sor;
	int run_type = TRANSIENT_RUN;
	int solver = SOLVER_PCG2;
	bool walls = true;
};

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
		int status = Run_Engine(at, engine.program);
		listing = Read(at + "/site.LST");
		std::vector<HEAD_ARRAY> heads = Read_Heads(at + "/site.HDS");
		EXPECT_FALSE(heads.empty()) << engine.program << " exit " << status << "\n"
		                            << Read(at + "/engine.out") << listing.substr(0, 4000);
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
			model.solver = solver;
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

TEST_F(RealEngines, FlowToADrawnDownCellFollowsThiem)
{
	NEED_ENGINES();
	// A cell held 10 below the edges of a square confined aquifer (T = 100) takes the
	// discharge Q of its four faces; between r1 and r2 along a row the head rises by
	// Q / (2 pi T) ln(r2 / r1).
	const int N = 101, centre = 50;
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
		Set_Condition(model.Cell(0, centre, centre), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 1, 0.0}});
		HEAD_ARRAY h = Last_Heads(Run_Model(model, engine, engine.program), 1);
		ASSERT_EQ(h.values.size(), static_cast<size_t>(N * N)) << engine.program;
		const double T = 100.0;
		int c = centre + 1, r = N - centre; // the engines' column and row of the centre
		double Q = T * (h.At(c - 1, r) + h.At(c + 1, r) + h.At(c, r - 1) + h.At(c, r + 1) - 4 * h.At(c, r));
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
			model.walls = walls;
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
