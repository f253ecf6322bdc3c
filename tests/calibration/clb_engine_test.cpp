// The calibration package on a real MODFLOW-96: a small transient model with three flow
// observation points, one of them a pumping well's, translated as the run module does and
// run through the engine-run controller. The head-versus-time file must hold the heads of
// the head file at the points' cells (and, after each, the heads of every layer of the
// column), the drawdown-versus-time file steps whose running sums are the drawdown file's
// values. Needs GV_ENGINE_DIR.
#include "enginefix.h"

#include "boundaries/well_ovr.h"
#include "cxofix.h"
#include "results/cnt_base.h"
#include "translate/md_data.h"
#include "widgets/events.h"
#include "calibration/calbtran.h"
#include "core/units.h"
#include "tests/boundaries/obsfix.h"
#include "tests/boundaries/wellfix.h"
#include "translate/prjini.h"
#include "translate/sp_walk.h"
#include "translate/tran_drv.h"

namespace {

// One 16-byte record of the head- or drawdown-versus-time file.
struct HVT_RECORD
{
	int32_t column, row, layer;
	float value;
};

std::vector<HVT_RECORD> Read_Records(const std::string &path)
{
	std::string bytes = Read_File(path);
	std::vector<HVT_RECORD> records(bytes.size() / 16);
	for (size_t i = 0; i < records.size(); ++i)
		std::memcpy(&records[i], bytes.data() + 16 * i, 16);
	return records;
}

class CalibrationEngine : public TranslateTest
{
};


// The package's writer as the calibration subsystem installs it, on the list the run asks for.
PACKAGE_TRANSLATOR *Calibration_Writer(const RUN_CONTEXT &c)
{
	return new CALB_TRANSLATOR(c.model, c.Ask(OBSERVATION_LIST::FLOW_REQUEST), c.file);
}

} // namespace

TEST_F(CalibrationEngine, TheHeadsAndDrawdownsAtThePointsAreThoseOfTheResultArrays)
{
	NEED_ENGINES();
	// Five columns and four rows of 100, two layers of 10 (z 0..20); heads held at 18 in the
	// western column; a well in column 3, row 2 pumps in the first period only.
	const int NC = 5, NR = 4, NL = 2;
	std::unique_ptr<MODEL_DOMAIN> domain = Domain(NC, NR, NL);
	MODEL_UNITS units;
	units.length = 0;
	units.time = 3;
	units.conductivity = 3;
	units.pumping_rate = 0;
	PROPERTY_LIST conductivity, storage, recharge, evapotranspiration;
	conductivity.Add(new K_PROPERTY(1, 10.0, 10.0, 1.0));
	storage.Add(new STORAGE_PROPERTY(1, 1e-4, 0.2, 0.25, 0.3));
	for (int k = 0; k < NL; ++k)
		for (int r = 0; r < NR; ++r)
			Set_Condition(domain->Cell(k, 0, r), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 30, 18.0}});
	WELL_OVERLAY wells;
	wells.Set_Domain(domain.get());
	WELL *well = Make_Well("W1", 250, 150, {{1, 19}}, {{0, 10, -2000}, {10, 30, 0}});
	well->radius = 0.1;
	wells.Add_Well(well);

	// The points: one in the top layer, the well's in the bottom layer, one in the south-east.
	OBSERVATION_LIST points(domain.get(), OBSERVATION_LIST::FLOW);
	Add_Point(points, "NEAR", 150, 250, 15);
	Add_Point(points, "W1OBS", 250, 150, 5)->Set_Well_Name("W1");
	well->Set_Obs_Name("W1OBS");
	Add_Point(points, "FAR", 450, 50, 2);

	RUN_SETTINGS settings;
	settings.run_modflow = 1;
	settings.engine_set = RUN_MODFLOW_BIT;
	settings.solver = SOLVER_PCG2;
	settings.run_type = TRANSIENT_RUN;
	settings.pcg.HCLOSE = 1e-6;
	settings.pcg.RCLOSE = 1e-6;
	settings.pcg.MXITER = 100;
	settings.pcg.ITER1 = 50;
	for (int i = 0; i < NL; ++i)
	{
		settings.layer_types.Add(new LAYER_TYPE_ENTRY{0, i + 1});
		settings.layer_heads.Add(new LAYER_HEAD_ENTRY{i + 1, 18.0});
	}
	settings.trpy.assign(NL, 1.0);
	Add_Periods(settings.stress_periods, {0, 10}, 3, 1.2);
	Add_Periods(settings.stress_periods, {10, 30}, 2, 1.0);
	Sync_Output_Control(settings.stress_periods, settings.output_control);
	// Heads and drawdowns saved at every step, to compare with every step's records.
	for (OC_RECORD *record = settings.output_control.First(); record; record = settings.output_control.Next())
		record->save_heads = record->save_drawdown = 1;

	int choice[6] = {1, 1, 1, 1, 1, 1};
	TRANSLATION_DRIVER driver;
	ASSERT_TRUE(driver.Read_Engines(std::string(GV_BIN_DIR) + "/"));
	RUN_DATA data;
	data.domain = domain.get();
	data.units = &units;
	data.conductivity = &conductivity;
	data.storage = &storage;
	data.recharge = &recharge;
	data.evapotranspiration = &evapotranspiration;
	data.wells = &wells;
	data.observation_points = points.Count();
	data.ask = [&points](int request) -> void * {
		return request == OBSERVATION_LIST::FLOW_REQUEST ? static_cast<OBSERVATION_LIST *>(&points) : nullptr;
	};
	PACKAGE_MAKER before = Set_Package_Maker(PACKAGE_FOR_MODFLOW, ".CLB", Calibration_Writer);
	data.project_path = Path("site.gvf");
	data.program_folder = GV_BIN_DIR;
	data.engine_choice = choice;
	EXPECT_EQ(driver.Check_Engines(settings, choice), "");
	PROJECT_INI_FILE ini(Path("site.ini"), 1, std::string(GV_BIN_DIR) + "/");
	int translated = driver.Translate_Model(settings, data, &ini, STATUS_LINES());
	Set_Package_Maker(PACKAGE_FOR_MODFLOW, ".CLB", before);
	ASSERT_EQ(translated, 1) << driver.Error_Text();
	ini.Set_String("Versions", "ModFlow", "MODFLOW 96");
	ini.Set_Int("ModFlow", "Solver", settings.solver);
	ASSERT_EQ(ini.Save(), 1);
	EXPECT_EQ(Read(Path("site.CLB")),
		"         3        52        53\n"
		"         1         2         2\n"
		"         2         3         3\n"
		"         2         5         4\n");
	ASSERT_EQ(Run_Engines(Path("site.ini")), 0) << Read(Path("site.runlog"));

	std::vector<HEAD_ARRAY> heads = Read_Heads(Path("site.HDS"));
	std::vector<HEAD_ARRAY> drawdowns = Read_Heads(Path("site.DDN"));
	const size_t steps = 5;
	ASSERT_EQ(heads.size(), steps * NL) << Read(Path("site.LST")).substr(0, 3000);
	ASSERT_EQ(drawdowns.size(), steps * NL);
	std::vector<HVT_RECORD> kpl = Read_Records(Path("site.KPL")), dvt = Read_Records(Path("site.DVT"));
	// Each point's record is followed by one for every layer of its column (top first).
	ASSERT_EQ(kpl.size(), steps * 3 * (NL + 1));
	ASSERT_EQ(dvt.size(), steps * 3);
	const struct
	{
		int layer, row, column; // the engine's numbering
	} cells[3] = {{1, 2, 2}, {2, 3, 3}, {2, 4, 5}};
	double sums[3] = {0.0, 0.0, 0.0}, largest = 0.0, worst = 0.0;
	for (size_t s = 0; s < steps; ++s)
		for (int m = 0; m < 3; ++m)
		{
			SCOPED_TRACE(Gv_Format("step %zu point %d", s + 1, m + 1));
			const auto &c = cells[m];
			const HVT_RECORD *head = &kpl[(s * 3 + m) * (NL + 1)];
			EXPECT_EQ(head->column, c.column);
			EXPECT_EQ(head->row, c.row);
			EXPECT_EQ(head->layer, c.layer);
			EXPECT_EQ(head->value, heads[s * NL + c.layer - 1].At(c.column, c.row));
			for (int L = 1; L <= NL; ++L)
				EXPECT_EQ(head[L].value, heads[s * NL + L - 1].At(c.column, c.row)) << "layer " << L;
			const HVT_RECORD &step = dvt[s * 3 + m];
			EXPECT_EQ(step.column, c.column);
			EXPECT_EQ(step.layer, c.layer);
			sums[m] += step.value;
			float drawdown = drawdowns[s * NL + c.layer - 1].At(c.column, c.row);
			double off = std::fabs(sums[m] - drawdown) / std::max(1.0f, std::fabs(drawdown));
			EXPECT_LT(off, 1e-5) << sums[m] << " " << drawdown;
			worst = std::max(worst, off);
			largest = std::max(largest, static_cast<double>(std::fabs(drawdown)));
		}
	// The well draws the heads down: the figures compared are not all zero.
	EXPECT_GT(largest, 0.01);
	std::printf("KPL/DVT: %zu steps, 3 points, largest drawdown %.4f, worst relative difference of the DVT sums %.1e\n",
		steps, largest, worst);

	// The results read the engine's files as the calibration displays see them: the times of
	// the head file, its heads at the points, and the well's head below them while it pumps.
	ASSERT_EQ(settings.Save(Path("site.gvr")), 1);
	MF_DATA head_file(Path("site.HDS").c_str(), 65536);
	ASSERT_TRUE(head_file.Valid());
	CXO_OWNER owner;
	owner.path = Path("site.gvf");
	owner.units = units;
	owner.domain = domain.get();
	owner.wells = &wells;
	owner.conductivity = &conductivity;
	CXO_CALCULATOR calculator(&owner, domain.get(), &points, nullptr, new READER_TIMES<MF_DATA>(&head_file), ".KPL");
	calculator.Read_Data();
	ASSERT_EQ(calculator.Retrieve_Data(), 1) << calculator.Failure();
	calculator.Interpolate_Observations();
	EXPECT_EQ(calculator.Simple_Layout(), 0);
	EXPECT_TRUE(calculator.Notes().empty());
	for (int m = 0; m < 3; ++m)
	{
		const OBS_OUTPUT &output = calculator.Outputs()[static_cast<size_t>(m)];
		ASSERT_EQ(output.uncorrected.size(), steps);
		for (size_t step = 0; step < steps; ++step)
		{
			EXPECT_NEAR(output.uncorrected[step].time, head_file.Time(static_cast<int>(step) + 1), 1e-4);
			EXPECT_EQ(output.uncorrected[step].value, kpl[(step * 3 + static_cast<size_t>(m)) * (NL + 1)].value);
			EXPECT_TRUE(std::isfinite(output.corrected[step].value));
		}
	}
	const OBS_OUTPUT &well_point = calculator.Outputs()[1];
	EXPECT_LT(well_point.corrected[0].value, well_point.uncorrected[0].value);
	EXPECT_EQ(calculator.Outputs()[0].corrected[0].value, calculator.Outputs()[0].uncorrected[0].value);
}
