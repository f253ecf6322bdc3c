// The advection and the source and sink mixing files: the records each advection scheme
// writes, and the sources of a stress period by engine version.
#include "tests/translate/tranfix.h"

#include "boundaries/well_ovr.h"
#include "core/units.h"
#include "translate/mt3dset.h"
#include "transport/adv_tran.h"
#include "transport/ssm_tran.h"

namespace {

class AdvectionFile : public TranslateTest
{
protected:
	std::string Text()
	{
		MT3D_ADV_TRANSLATOR writer(nullptr, Path("site.AD3"), &settings);
		return Run(writer);
	}
	ADVECTION_SETTINGS settings;
};

TEST_F(AdvectionFile, EachSchemeWritesTheRecordsItUses)
{
	EXPECT_EQ(Text(), "         0    7.5e-1    100000\n");
	struct
	{
		int mixelm, pattern, nplane;
		const char *text;
	} cases[] = {
		{1, 0, 2,
			"         1    7.5e-1    100000\n"
			"         1     5.e-1\n"
			"     1.e-5         0         0        16         2        30        1.\n"},
		// MMOC: a fixed pattern without planes has one.
		{2, 3, 0,
			"         2    7.5e-1    100000\n"
			"         1     5.e-1\n"
			"         1         1        16\n"},
		{2, 0, 3,
			"         2    7.5e-1    100000\n"
			"         1     5.e-1\n"
			"         1         0        16\n"},
		{3, 4, 2,
			"         3    7.5e-1    100000\n"
			"         1     5.e-1\n"
			"     1.e-5         2         0        16         2        30        1.\n"
			"         1         2        16\n"
			"     1.e-3\n"},
		{7, 0, 0, "         7    7.5e-1    100000\n"},
	};
	for (auto &c : cases)
	{
		settings.mixelm = c.mixelm;
		settings.pattern = c.pattern;
		settings.nplane = c.nplane;
		settings.nlsink = 9; // not what is written
		EXPECT_EQ(Text(), c.text) << c.mixelm;
	}
}

class SourceSinkFile : public TranslateTest
{
protected:
	void SetUp() override
	{
		TranslateTest::SetUp();
		units.mass = 0;
		units.concentration = 1;
		model = Domain(3, 2, 2, 100.0, 100.0, 10.0);
		wells.Set_Domain(model.get());
		Add_Periods(periods, {0, 10, 20}, 1, 1.0);
	}
	std::string Text(int version = 3)
	{
		MT3D_SSM_TRANSLATOR writer(model.get(), Path("site.SS3"), &wells, &settings, &recharge, &evapotranspiration,
			TRANSIENT_RUN, &periods, &units, &constant, version);
		return Run(writer);
	}
	// The file and the notes of a translation with the simulation time set.
	std::string Text_And_Notes(double simulation_time, std::vector<std::string> &notes, int version = 3,
		int run_type = TRANSIENT_RUN)
	{
		MT3D_SSM_TRANSLATOR writer(model.get(), Path("site.SS3"), &wells, &settings, &recharge, &evapotranspiration,
			run_type, &periods, &units, &constant, version);
		writer.Set_Simulation_Time(simulation_time);
		std::vector<std::string> translation;
		writer.Notes_Into(&translation);
		std::string text = Run(writer);
		notes = writer.Notes();
		EXPECT_EQ(translation, notes);
		return text;
	}
	void Source(CELL *cell, std::vector<SOURCE_CONC_PERIOD> schedule)
	{
		delete cell->mt3d_bnd.point_source_list;
		cell->mt3d_bnd.point_source_list = new SOURCE_CONC_LIST;
		for (const SOURCE_CONC_PERIOD &period : schedule)
			cell->mt3d_bnd.point_source_list->Add(new SOURCE_CONC_PERIOD(period));
	}

	MODEL_UNITS units;
	std::unique_ptr<MODEL_DOMAIN> model;
	WELL_OVERLAY wells;
	SOURCE_SINK_SETTINGS settings;
	PROPERTY_LIST recharge, evapotranspiration, constant;
	STRESS_PERIOD_LIST periods;
};

TEST_F(SourceSinkFile, AnEmptyModelHasNoSources)
{
	EXPECT_EQ(Text(), " F F F F F F FWEL,FDRN,FRCH,FEVT,FRIV,FGHB\n"
	                  "         0 Max source/Sink\n"
	                  "         0\n"
	                  "         0\n");
	EXPECT_EQ(settings._mxss, 0);
}

TEST_F(SourceSinkFile, SourcesOfEveryKindPeriodByPeriod)
{
	// A well screened in the bottom cell at column 2, row 1 (the engine's row 2).
	WELL *well = new WELL;
	well->x = 150;
	well->y = 50;
	well->Add_Screen(1, 5);
	well->schedule.Add(new PUMPING_PERIOD(0, 20, 100));
	wells.Add_Well(well);
	Source(model->Cell(0, 1, 0), {{0, 10, 2.0}});
	// A drain cell that is not transport-active counts only towards the maximum.
	Set_Condition(model->Cell(1, 2, 1), BC_DRAIN, std::vector<DRAIN_PERIOD>{{0, 20, 9, 10}});
	model->Cell(1, 2, 1)->Set_Transport_Active(0);
	// A river with a point source in the second period only.
	Set_Condition(model->Cell(1, 0, 0), BC_RIVER, std::vector<RIVER_PERIOD>{{0, 20, 9, 8, 10}});
	Source(model->Cell(1, 0, 0), {{10, 20, 3.0}});
	// A point source without a well or condition: left out.
	Source(model->Cell(1, 2, 0), {{0, 20, 9.0}});
	// Recharge concentrations on the top layer (none where transport is off).
	RECHARGE_PROPERTY *rate = new RECHARGE_PROPERTY;
	rate->Add(new RECHARGE_PERIOD(1, 0.001, 0, 20));
	recharge.Add(rate);
	for (int c = 0; c < 3; ++c)
		for (int r = 0; r < 2; ++r)
		{
			CELL *cell = model->Cell(1, c, r);
			cell->mt3d_bnd.rch_conc_list = new RCH_CONC_LIST;
			cell->mt3d_bnd.rch_conc_list->Add(new RCH_CONC_PERIOD(0, 10, 1.0));
			cell->mt3d_bnd.rch_conc_list->Add(new RCH_CONC_PERIOD(10, 20, c == 0 ? 4.0 : 1.0));
		}
	// A constant-concentration cell with a constant head.
	for (int index : {0, 1})
	{
		CONST_CONC_PROPERTY *property = new CONST_CONC_PROPERTY;
		property->index = index;
		property->Add(new CONST_CONC_PERIOD(index, 50.0, 0.0, -1.0));
		constant.Add(property);
	}
	Set_Condition(model->Cell(1, 1, 1), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 20, 15.0}});
	model->Cell(1, 1, 1)->Set_Cncn_Ref(1);
	EXPECT_EQ(Text(), " T F T F T F FWEL,FDRN,FRCH,FEVT,FRIV,FGHB\n"
	                  "         5 Max source/Sink\n"
	                  "         1\n"
	                  "       100        1. (10G11.4)                   1 Recharge Conc - period 1\n"
	                  "      1.e-3      1.e-3         0.\n"
	                  "      1.e-3      1.e-3      1.e-3\n"
	                  "         2\n"
	                  "         2         2         2     2.e-3         2\n"
	                  "         1         1         2     5.e-2        -1\n"
	                  "         1\n"
	                  "       100        1. (10G11.4)                   1 Recharge Conc - period 2\n"
	                  "      4.e-3      1.e-3         0.\n"
	                  "      4.e-3      1.e-3      1.e-3\n"
	                  "         2\n"
	                  "         1         2         1     3.e-3         4\n"
	                  "         1         1         2     5.e-2        -1\n");
	EXPECT_EQ(settings._fwel, 1);
	EXPECT_EQ(settings._fdrn, 0);
	EXPECT_EQ(settings._mxss, 5);
	// MT3D 1.86 holds no constant concentrations: the cell is no source.
	std::vector<std::string> lines = Lines(Text(2));
	EXPECT_EQ(lines[1], "         4 Max source/Sink");
	EXPECT_EQ(lines[6], "         1");
	EXPECT_EQ(lines[7], "         2         2         2     2.e-3         2");
}

// A schedule is written for a transport stress period it covers whole, as the engine runs the
// period (the last one cut at the simulation time, one period of the whole time for a steady
// run of MT3D 1.86); a schedule that covers only part of a period, or that nothing feeds, is
// said, and so is a run none of whose point sources is applied.
TEST_F(SourceSinkFile, SourcesLeftOutAreSaid)
{
	Set_Condition(model->Cell(1, 0, 0), BC_RIVER, std::vector<RIVER_PERIOD>{{0, 20, 9, 8, 10}});
	const char *river = "The point source of the river at column 1, row 2, layer 1";
	std::vector<std::string> notes;

	Source(model->Cell(1, 0, 0), {{0, 5, 3.0}});
	std::vector<std::string> lines = Lines(Text_And_Notes(20, notes));
	EXPECT_EQ(lines[2], "         0");
	EXPECT_EQ(lines[3], "         0");
	EXPECT_EQ(notes, (std::vector<std::string>{std::string(river) + " covers 0-5 day of period 1 (0-10 day): not applied",
						 "The model's only point source is not applied in this run: its schedule covers no whole "
						 "transport stress period"}));

	// The run ends at 15: the second period runs from 10 to 15, which the schedule covers.
	Source(model->Cell(1, 0, 0), {{10, 15, 3.0}});
	lines = Lines(Text_And_Notes(15, notes));
	EXPECT_EQ(lines[3], "         1");
	EXPECT_EQ(lines[4], "         1         2         1     3.e-3         4");
	EXPECT_TRUE(notes.empty()) << notes.front();
	// The periods after the simulation time are written but not spoken of.
	Source(model->Cell(1, 0, 0), {{0, 10, 3.0}, {12, 14, 3.0}});
	Text_And_Notes(10, notes);
	EXPECT_TRUE(notes.empty()) << notes.front();

	// A steady run of MT3D 1.86 runs its one period for the whole simulation time.
	periods.Clear();
	Add_Periods(periods, {0, 1}, 1, 1.0);
	Source(model->Cell(1, 0, 0), {{0, 40000, 3.0}});
	lines = Lines(Text_And_Notes(40000, notes, 2, STEADY_STATE_RUN));
	EXPECT_EQ(lines[2], "         1");
	EXPECT_TRUE(notes.empty()) << notes.front();
	Source(model->Cell(1, 0, 0), {{0, 10000, 3.0}});
	lines = Lines(Text_And_Notes(40000, notes, 2, STEADY_STATE_RUN));
	EXPECT_EQ(lines[2], "         0");
	ASSERT_EQ(notes.size(), 2u);
	EXPECT_EQ(notes[0], std::string(river) + " covers 0-10000 day of period 1 (0-40000 day): not applied");
}

TEST_F(SourceSinkFile, ManySourcesLeftOutAreCountedAndAnUnfedOneIsSaid)
{
	model = Domain(4, 2, 1);
	wells.Set_Domain(model.get());
	for (int c = 0; c < 4; ++c)
		for (int r = 0; r < 2; ++r)
		{
			Set_Condition(model->Cell(0, c, r), BC_DRAIN, std::vector<DRAIN_PERIOD>{{0, 20, 9, 10}});
			Source(model->Cell(0, c, r), {{0, 5, 1.0}});
		}
	// No condition and no well: nothing brings its water.
	model->Cell(0, 3, 1)->bc.type = BC_NONE;
	model->Cell(0, 3, 1)->bc.Set_BC_Type(BC_NONE);
	std::vector<std::string> notes;
	Text_And_Notes(20, notes);
	ASSERT_EQ(notes.size(), MT3D_SSM_TRANSLATOR::NAMED_NOTES + 2u);
	EXPECT_EQ(notes[0], "The point source of the drain at column 1, row 2, layer 1 covers 0-5 day of period 1 (0-10 day): "
						"not applied");
	EXPECT_EQ(notes[MT3D_SSM_TRANSLATOR::NAMED_NOTES],
		"3 more schedules cover only part of a transport stress period, or have nothing to bring their water: not "
		"applied");
	EXPECT_EQ(notes.back(), "None of the 7 point sources of the model is applied in this run: no schedule covers a "
							"whole transport stress period");
	// The one nothing feeds is said once, whatever the periods.
	for (int c = 0; c < 4; ++c)
		for (int r = 0; r < 2; ++r)
			if (c != 3 || r != 1)
				Source(model->Cell(0, c, r), {{0, 20, 1.0}});
	Text_And_Notes(20, notes);
	EXPECT_EQ(notes, (std::vector<std::string>{"The point source of the cell at column 4, row 1, layer 1 has no well or "
											   "boundary condition to bring its water: not applied"}));

	// Recharge concentrations of part of a period: said once for all the cells alike.
	RECHARGE_PROPERTY *rate = new RECHARGE_PROPERTY;
	rate->Add(new RECHARGE_PERIOD(1, 0.001, 0, 20));
	recharge.Add(rate);
	for (int c = 0; c < 4; ++c)
		for (int r = 0; r < 2; ++r)
		{
			CELL *cell = model->Cell(0, c, r);
			cell->mt3d_bnd.rch_conc_list = new RCH_CONC_LIST;
			cell->mt3d_bnd.rch_conc_list->Add(new RCH_CONC_PERIOD(0, 15, 2.0));
		}
	Text_And_Notes(20, notes);
	ASSERT_EQ(notes.size(), 2u);
	EXPECT_EQ(notes[1], "The recharge concentration of the cell at column 1, row 1, layer 1 covers 0-15 day of period 2 "
						"(10-20 day): not applied (nor in 7 more cells)");
}

TEST_F(SourceSinkFile, CellsAreNumberedAsTheEngineCountsThem)
{
	model = Domain(5, 10, 3);
	Set_Condition(model->Cell(2, 0, 9), BC_GENERAL_HEAD, std::vector<GHB_PERIOD>{{0, 20, 9, 10}});
	Source(model->Cell(2, 0, 9), {{0, 20, 1.0}});
	Set_Condition(model->Cell(0, 4, 0), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 20, 9}});
	Source(model->Cell(0, 4, 0), {{0, 20, 1.0}});
	std::vector<std::string> lines = Lines(Text());
	EXPECT_EQ(lines[3], "         3        10         5     1.e-3         1");
	EXPECT_EQ(lines[4], "         1         1         1     1.e-3         5");
}

} // namespace
