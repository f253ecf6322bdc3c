// The calculated-versus-observed calculator on engine files written by the test: the step
// lengths, the layouts and sizes of the head-versus-time file, drawdown sums, the transport
// engine's observation file, the interpolation of observations to the output times, the
// statistics and both export tables, the thinning of long series, and what it does with a
// point that no cell holds.
#include "cxofix.h"

#include "calibration/cxo_file.h"
#include "core/gvexcept.h"
#include "core/numfmt.h"
#include "graphics/polyprim.h"

#include <cmath>

const char *const OBS_TEST_HEADER = " STEP   TOTAL TIME             LOCATION OF OBSERVATION POINTS (K,I,J)";

namespace {

using Values = std::vector<double>;

Values Of(const std::vector<OBSERVATION> &list)
{
	Values values;
	for (const OBSERVATION &o : list)
		values.push_back(o.value);
	return values;
}

Values Times_Of(const std::vector<OBSERVATION> &list)
{
	Values values;
	for (const OBSERVATION &o : list)
		values.push_back(o.time);
	return values;
}

// The message and number a reading throws, or "" and 0.
std::pair<std::string, int> Thrown(CXO_CALCULATOR &calculator)
{
	try
	{
		calculator.Retrieve_Data();
	}
	catch (const GV_EXCEPTION &error)
	{
		return {error.Message(), error.Number()};
	}
	return {"", 0};
}

} // namespace

TEST(CxoSteps, ThePeriodsStepLengthsFollowTheirMultiplier)
{
	const struct
	{
		double length;
		int steps;
		double multiplier;
		Values expected;
	} cases[] = {
		{10.0, 3, 2.0, {10.0 / 7, 20.0 / 7, 40.0 / 7}},
		{10.0, 3, 1.0, {10.0 / 3, 10.0 / 3, 10.0 / 3}},
		{10.0, 1, 2.0, {10.0}},
	};
	for (const auto &c : cases)
		for (int j = 1; j <= c.steps; ++j)
			EXPECT_NEAR(CXO_CALCULATOR::Time_Step_Length(c.length, c.steps, c.multiplier, j),
				c.expected[static_cast<size_t>(j - 1)], 1e-12)
				<< c.length << " " << c.steps << " " << c.multiplier << " step " << j;
}

TEST_F(CxoTest, TheHeadFileIsReadInItsSimpleOrExtendedLayoutAndRefusedByAnyOtherSize)
{
	// Four layers; two points; periods of 2, 1 and 3 steps.
	domain.reset(new MODEL_DOMAIN(3, 2, 4, 0.0, 0.0, 0.0, 100.0, 100.0, 10.0));
	points.reset(new OBSERVATION_LIST(domain.get(), OBSERVATION_LIST::FLOW));
	owner.domain = domain.get();
	Point("A", 50, 50, 35);
	Point("B", 250, 150, 5);
	Run_Settings({{10, 2, 1.0}, {10, 1, 1.0}, {30, 3, 1.0}});
	std::vector<float> simple;
	for (int i = 0; i < 12; ++i)
		simple.push_back(static_cast<float>(i));
	Write(Path("site.KPL"), Records(simple));
	ASSERT_EQ(Read(Path("site.KPL")).size(), 192u);
	auto calculator = Calculator(".KPL", {5, 10, 20});
	EXPECT_EQ(calculator->Retrieve_Data(), 1);
	EXPECT_EQ(calculator->Simple_Layout(), 1);
	EXPECT_EQ(Of(calculator->Outputs()[0].uncorrected), (Values{0, 2, 4, 6, 8, 10}));
	EXPECT_EQ(Of(calculator->Outputs()[1].uncorrected), (Values{1, 3, 5, 7, 9, 11}));
	EXPECT_EQ(Times_Of(calculator->Outputs()[1].uncorrected), (Values{5, 10, 20, 30, 40, 50}));
	EXPECT_TRUE(calculator->Outputs()[0].corrected.empty());

	// Each record followed by the heads of the point's column, top layer first.
	std::string extended;
	for (int i = 0; i < 12; ++i)
	{
		extended += Records({static_cast<float>(i)}, 2, 7, 3);
		extended += Records({40.0f + i, 30.0f + i, 20.0f + i, 10.0f + i}, 2, 7, 9);
	}
	Write(Path("site.KPL"), extended);
	ASSERT_EQ(extended.size(), 960u);
	calculator = Calculator(".KPL", {5, 10, 20});
	EXPECT_EQ(calculator->Retrieve_Data(), 1);
	EXPECT_EQ(calculator->Simple_Layout(), 0);
	EXPECT_EQ(Of(calculator->Outputs()[1].uncorrected), (Values{1, 3, 5, 7, 9, 11}));
	// Without a well the corrected heads are the calculated ones.
	EXPECT_EQ(Of(calculator->Outputs()[1].corrected), (Values{1, 3, 5, 7, 9, 11}));

	Write(Path("site.KPL"), extended.substr(0, 200));
	calculator = Calculator(".KPL", {5, 10, 20});
	auto [message, number] = Thrown(*calculator);
	EXPECT_EQ(number, 8);
	EXPECT_EQ(message, "invalid " + Path("site.KPL") + " file\n");
	EXPECT_EQ(calculator->Failure(), ".kpl file has invalid size: 200");
}

TEST_F(CxoTest, ReadingFailsByNameWithTheFieldTheFileEndsIn)
{
	Point("A", 50, 50, 15);
	Run_Settings({{10, 2, 1.0}});
	auto calculator = Calculator(".KPL", {5, 10});
	auto [missing, nine] = Thrown(*calculator);
	EXPECT_EQ(nine, 9);
	EXPECT_EQ(missing, "file " + Path("site.KPL") + " not found\n");

	// The drawdown file is not sized: it ends inside its second record's layer.
	Write(Path("site.DVT"), Records({0.5f}) + Records({0.25f}).substr(0, 9));
	calculator = Calculator(".DVT", {5, 10});
	EXPECT_EQ(Thrown(*calculator).second, 8);
	EXPECT_EQ(calculator->Failure(), "invalid .DVT file: no layer value");

	// Layer records whose row or layer changes within a column are refused.
	std::string bytes = Records({1.0f}) + Records({3.0f}, 1, 1, 1) + Records({2.0f}, 1, 2, 1);
	Write(Path("site.KPL"), bytes + bytes);
	calculator = Calculator(".KPL", {5, 10});
	EXPECT_EQ(Thrown(*calculator).second, 8);
	EXPECT_EQ(calculator->Failure(), "invalid .kpl file: no head value");
}

TEST_F(CxoTest, DrawdownStepsAddUpToTheDrawdownAtEachStepsEnd)
{
	Point("A", 50, 50, 15);
	Run_Settings({{10, 3, 1.0}});
	Write(Path("site.DVT"), Records({0.5f, 0.25f, 0.25f}));
	auto calculator = Calculator(".DVT", {10});
	ASSERT_EQ(calculator->Retrieve_Data(), 1);
	EXPECT_EQ(Of(calculator->Outputs()[0].uncorrected), (Values{0.5, 0.75, 1.0}));
	EXPECT_EQ(Times_Of(calculator->Outputs()[0].uncorrected), (Values{10.0 / 3, 20.0 / 3, 10.0}));
}

// The time axis comes from the run settings as they are read: a value that is no number is
// named in the notes with its file and line, and a count of steps no run takes is not made.
TEST_F(CxoTest, ADamagedRunSettingIsNamedInTheNotes)
{
	Point("A", 50, 50, 15);
	Run_Settings({{10, 3, 1.0}});
	std::string gvr = Read(Path("site.gvr"));
	gvr.replace(gvr.find("0 10 3 1\n"), 9, "0 10 2000000000 1\n");
	Write(Path("site.gvr"), gvr);
	Write(Path("site.DVT"), Records({0.5f}));
	auto calculator = Calculator(".DVT", {10});
	ASSERT_EQ(calculator->Retrieve_Data(), 1);
	EXPECT_EQ(calculator->Notes(), std::vector<std::string>{Path("site.gvr") + " line 2: stress period 1 has 2000000000 "
	                                                        "time steps, and a period has 1 to 5000; 1 is used."});
	EXPECT_EQ(Times_Of(calculator->Outputs()[0].uncorrected), (Values{10.0}));
}

TEST_F(CxoTest, ObservationsAreInterpolatedToEveryOutputTime)
{
	Point("A", 50, 50, 15, {{10, 5}, {20, 7}});
	Point("NONE", 150, 50, 15);
	// Out of time order: used in list order, never interpolated back in time.
	Point("LATE", 250, 50, 15, {{20, 1}, {10, 3}});
	auto calculator = Calculator(".KPL", {5, 10, 15, 20, 25});
	calculator->Interpolate_Observations();
	EXPECT_EQ(Of(calculator->Outputs()[0].interpolated), (Values{5, 5, 6, 7, 7}));
	EXPECT_EQ(Times_Of(calculator->Outputs()[0].interpolated), (Values{5, 10, 15, 20, 25}));
	EXPECT_TRUE(calculator->Outputs()[1].interpolated.empty());
	EXPECT_EQ(Of(calculator->Outputs()[2].interpolated), (Values{1, 1, 1, 1, 3}));
}

TEST_F(CxoTest, StatisticsLeaveOutUnusableValuesWhichTheExportKeeps)
{
	Point("P1", 50, 50, 15, {{10, 4}});
	Point("P2", 150, 50, 15, {{10, 8}});
	Point("DRY", 250, 50, 15, {{10, 3}});
	Point("UNSEEN", 250, 150, 15);
	Run_Settings({{10, 1, 1.0}});
	Write(Path("site.KPL"), Records({5.0f, 5.0f, 1e30f, 2.0f}));
	auto calculator = Calculator(".KPL", {10});
	ASSERT_EQ(calculator->Retrieve_Data(), 1);
	calculator->Interpolate_Observations();
	double mean = 0, mean_abs = 0, rms = 0;
	calculator->Compute_Statistics(1, mean, mean_abs, rms);
	EXPECT_DOUBLE_EQ(mean, -1.0);
	EXPECT_DOUBLE_EQ(mean_abs, 2.0);
	EXPECT_DOUBLE_EQ(rms, std::sqrt(5.0));

	CXO_EXPORT_RECORD record;
	record.file_name = Path("pairs.asc");
	std::snprintf(record.unit_text, sizeof record.unit_text, "heads[m]");
	calculator->Export_Pairs(record);
	EXPECT_FALSE(calculator->Export_Failed());
	EXPECT_EQ(Read(Path("pairs.asc")), "              Observation Name        Obs heads[m]       Calc heads[m]                Time\n"
									   "                            P1   4.0000000000e+000   5.0000000000e+000   1.0000000000e+001\n"
									   "                            P2   8.0000000000e+000   5.0000000000e+000   1.0000000000e+001\n"
									   "                           DRY   3.0000000000e+000   1.0000000000e+030   1.0000000000e+001\n");

	// Only the selected ones, and for the series every calculated value of each.
	points->Find("P2")->selected = 1;
	points->Find("UNSEEN")->selected = 1;
	record.all_points = 0;
	calculator->Export_Pairs(record);
	EXPECT_EQ(Read(Path("pairs.asc")), "              Observation Name        Obs heads[m]       Calc heads[m]                Time\n"
									   "                            P2   8.0000000000e+000   5.0000000000e+000   1.0000000000e+001\n");
	record.file_name = Path("series.asc");
	calculator->Export_Series(record);
	EXPECT_EQ(Read(Path("series.asc")), "              Observation Name                Time            heads[m]\n"
										"                            P2   1.0000000000e+001   5.0000000000e+000\n"
										"                        UNSEEN   1.0000000000e+001   2.0000000000e+000\n");

	// With all points off and none selected the statistics are 0 while the scatter shows all.
	for (OBS_POINT *point = points->First(); point; point = points->Next())
		point->selected = 0;
	calculator->Toggle_All();
	calculator->Compute_Statistics(1, mean, mean_abs, rms);
	EXPECT_EQ(mean, 0.0);
	EXPECT_EQ(rms, 0.0);
	DLLIST<GRAPHIC_OBJECT> objects;
	calculator->Set_Objects(&objects);
	calculator->Set_Display_Kind(CXO_SCATTER);
	calculator->Create_Objects();
	EXPECT_EQ(objects.Count(), 2); // P1 and P2; DRY has no usable value, UNSEEN no observation

	// A file that cannot be written says so.
	record.file_name = folder.string();
	EXPECT_FALSE(calculator->Export_Pairs(record));
	EXPECT_TRUE(calculator->Export_Failed());
}

TEST_F(CxoTest, ExtrapolatedPairsAndSteadyRunsFollowTheirRules)
{
	Point("LATE", 50, 50, 15, {{100, 4}, {200, 6}});
	Run_Settings({{100, 1, 1.0}, {100, 1, 1.0}, {100, 1, 1.0}});
	Write(Path("site.KPL"), Records({1.0f, 2.0f, 3.0f}));
	auto calculator = Calculator(".KPL", {100, 200, 300});
	ASSERT_EQ(calculator->Retrieve_Data(), 1);
	calculator->Interpolate_Observations();
	double mean = 0, mean_abs = 0, rms = 0;
	// After its last observation the point's last observation is held and compared with the
	// value calculated at the output time shown (3 at 300), not at the observation's own time.
	calculator->Compute_Statistics(3, mean, mean_abs, rms);
	EXPECT_DOUBLE_EQ(mean, 3.0 - 6.0);
	calculator->Set_Show_Extrapolated(false);
	calculator->Compute_Statistics(3, mean, mean_abs, rms);
	EXPECT_EQ(mean, 0.0);
	calculator->Compute_Statistics(2, mean, mean_abs, rms);
	EXPECT_DOUBLE_EQ(mean, 2.0 - 6.0);

	// A steady run compares the first observation with the first value at any time.
	Run_Settings({{100, 1, 1.0}, {100, 1, 1.0}, {100, 1, 1.0}}, STEADY_STATE_RUN);
	calculator = Calculator(".KPL", {100, 200, 300});
	ASSERT_EQ(calculator->Retrieve_Data(), 1);
	calculator->Interpolate_Observations();
	calculator->Set_Show_Extrapolated(false);
	calculator->Compute_Statistics(3, mean, mean_abs, rms);
	EXPECT_DOUBLE_EQ(mean, 1.0 - 4.0);
}

TEST_F(CxoTest, ThePairOfAnOutputTimeIsFoundByRelativeTime)
{
	Point("A", 50, 50, 15, {{0, 1}, {30, 4}});
	Run_Settings({{10, 1, 1.0}, {20, 1, 1.0}});
	Write(Path("site.KPL"), Records({7.0f, 8.0f}));
	auto calculator = Calculator(".KPL", {0, 10, 25, 10.00005f});
	ASSERT_EQ(calculator->Retrieve_Data(), 1);
	calculator->Interpolate_Observations();
	const struct
	{
		int k;
		double observed, calculated;
	} cases[] = {
		{1, 1, 7},          // the start: the first observation and the first value
		{2, 2, 7},
		{3, 3.5, 7.75},     // between the values at 10 and 30, on the line between them
		{4, 2, 7},          // the pair at 10 is this time's too (relative difference 5e-6)
	};
	for (const auto &c : cases)
	{
		OBSERVATION observed, calculated;
		ASSERT_EQ(calculator->Find_Output_Pair(c.k, calculator->Outputs()[0], observed, calculated),
			PAIR_AT_OUTPUT_TIME) << c.k;
		EXPECT_NEAR(observed.value, c.observed, 1e-6) << c.k;
		EXPECT_DOUBLE_EQ(calculated.value, c.calculated) << c.k;
	}
	OBSERVATION observed, calculated;
	EXPECT_EQ(calculator->Find_Output_Pair(5, calculator->Outputs()[0], observed, calculated), PAIR_NONE);
}

TEST_F(CxoTest, AnObservationAfterTheRunShapesOnlyTheInterpolatedValuesAndIsNamed)
{
	OBS_POINT *point = Point("P5", 50, 50, 15, {{100, 5}, {200, 6}, {400, 9}});
	point->selected = 1;
	Point("P6", 150, 50, 15, {{400, 1}});
	Run_Settings({{100, 1, 1.0}, {100, 1, 1.0}, {100, 1, 1.0}});
	Write(Path("site.KPL"), Records({4.5f, 1.0f, 6.5f, 1.0f, 7.0f, 2.0f}));
	auto calculator = Calculator(".KPL", {100, 200, 300});
	ASSERT_EQ(calculator->Retrieve_Data(), 1);
	calculator->Interpolate_Observations();
	const OBS_OUTPUT &output = calculator->Outputs()[0];
	// At 300 the line from 200 to 400 gives 7.5.
	EXPECT_EQ(Of(output.interpolated), (Values{5, 6, 7.5}));
	EXPECT_EQ(point->observations.Count(), 3);
	EXPECT_EQ(calculator->Notes(),
		(std::vector<std::string>{
			"P5: the observation at 400 day lies after the end of the run (300 day); it counts only through the "
			"observations interpolated to the output times",
			"P6: the observation at 400 day lies after the end of the run (300 day); it counts only through the "
			"observations interpolated to the output times"}));
	// P6 is held at its only observation before it: extrapolated, so hidden on request.
	double mean = 0, mean_abs = 0, rms = 0;
	calculator->Compute_Statistics(3, mean, mean_abs, rms);
	EXPECT_DOUBLE_EQ(mean, ((7.0 - 7.5) + (2.0 - 1.0)) / 2);
	calculator->Set_Show_Extrapolated(false);
	calculator->Compute_Statistics(3, mean, mean_abs, rms);
	EXPECT_DOUBLE_EQ(mean, 7.0 - 7.5);
	calculator->Set_Show_Extrapolated(true);

	// The time graph shows it apart, in light grey.
	DLLIST<GRAPHIC_OBJECT> objects;
	calculator->Set_Objects(&objects);
	calculator->Set_Display_Kind(CXO_TIME_SERIES);
	calculator->Create_Objects();
	std::vector<std::pair<double, int>> observed;
	for (GRAPHIC_OBJECT *object = objects.First(); object; object = objects.Next())
		if (auto *marker = dynamic_cast<XY_SERIES *>(object); marker && marker->flags == 0x10000001)
			observed.push_back({marker->x, marker->colour});
	EXPECT_EQ(observed, (std::vector<std::pair<double, int>>{{100, 0}, {200, 0}, {400, 7}}));

	// A steady run has no end in time: nothing is after it.
	Run_Settings({{100, 1, 1.0}}, STEADY_STATE_RUN);
	Write(Path("site.KPL"), Records({4.5f, 1.0f}));
	calculator = Calculator(".KPL", {1});
	ASSERT_EQ(calculator->Retrieve_Data(), 1);
	calculator->Interpolate_Observations();
	EXPECT_TRUE(calculator->Notes().empty());
}

TEST_F(CxoTest, TheShownPeriodStepAndTimeAreThoseOfTheResultsOutputTime)
{
	Point("A", 50, 50, 15, {{10, 4}});
	auto calculator = Calculator(".KPL", {5.0f, 12.5f, 30.0f});
	const struct
	{
		int index, period, step;
		double time;
	} cases[] = {{1, 1, 1, 5.0}, {2, 1, 2, 12.5}, {3, 1, 3, 30.0}, {0, 0, 0, 0.0}, {4, 0, 0, 0.0}};
	for (const auto &c : cases)
	{
		owner.time_index = c.index;
		EXPECT_EQ(calculator->Shown_Stress_Period(), c.period) << c.index;
		EXPECT_EQ(calculator->Shown_Time_Step(), c.step) << c.index;
		EXPECT_EQ(calculator->Shown_Output_Time(), c.time) << c.index;
	}
}

TEST_F(CxoTest, TheCorrectedChoiceStaysWhileTheProjectIsOpen)
{
	Point("A", 50, 50, 15, {{10, 4}});
	auto calculator = Calculator(".KPL", {10});
	calculator->Set_Corrected(true);
	calculator->Read_Data();
	EXPECT_EQ(CXO_CALCULATOR::corrected, 1);
	auto again = Calculator(".KPL", {10});
	EXPECT_EQ(CXO_CALCULATOR::corrected, 1);
	// Another project starts uncorrected.
	owner.path = Path("other.gvf");
	again->Read_Data();
	EXPECT_EQ(CXO_CALCULATOR::corrected, 0);
}

// A project in folders whose path is long reads its own run's file, under its whole name.
TEST_F(CxoTest, AProjectInALongPathReadsItsOwnHeadFile)
{
	const std::string deep = std::string(100, 'd') + "/Projekt M\xC3\xBC\xC3\x9Fig " + std::string(100, 'e');
	std::filesystem::create_directories(Path(deep.c_str()));
	owner.path = Path((deep + "/site.gvf").c_str());
	Point("A", 50, 50, 15, {{10, 4}});
	Run_Settings({{10, 1, 1.0}});
	std::filesystem::rename(Path("site.gvr"), Path((deep + "/site.gvr").c_str()));
	Write(Path((deep + "/site.KPL").c_str()), Records({7.0f}));
	auto calculator = Calculator(".KPL", {10});
	ASSERT_EQ(calculator->Retrieve_Data(), 1);
	EXPECT_EQ(Of(calculator->Outputs()[0].uncorrected), (Values{7}));
}

TEST_F(CxoTest, TheExportsWriteTheEnginesSinglePrecisionValuesWithoutNoise)
{
	Point("P1", 50, 50, 15, {{10, 18.5}})->selected = 1;
	Run_Settings({{10, 1, 1.0}});
	Write(Path("site.KPL"), Records({18.55f}));
	auto calculator = Calculator(".KPL", {10});
	ASSERT_EQ(calculator->Retrieve_Data(), 1);
	calculator->Interpolate_Observations();
	CXO_EXPORT_RECORD record;
	record.file_name = Path("pairs.asc");
	std::snprintf(record.unit_text, sizeof record.unit_text, "heads[m]");
	calculator->Export_Pairs(record);
	EXPECT_EQ(Read(Path("pairs.asc")), "              Observation Name        Obs heads[m]       Calc heads[m]                Time\n"
									   "                            P1   1.8500000000e+001   1.8550000000e+001   1.0000000000e+001\n");
	calculator->Export_Series(record);
	EXPECT_EQ(Read(Path("pairs.asc")), "              Observation Name                Time            heads[m]\n"
									   "                            P1   1.0000000000e+001   1.8550000000e+001\n");
}

TEST_F(CxoTest, AnOverlayWithoutValidPointsReadsNothing)
{
	Point("OUT", 500, 50, 15);
	auto calculator = Calculator(".KPL", {10});
	EXPECT_EQ(calculator->Retrieve_Data(), 0);
	EXPECT_EQ(Thrown(*calculator).second, 0);
}

TEST_F(CxoTest, ALongSeriesIsThinnedToAHundredPointsAndGapsWhereTheEngineHadNoValue)
{
	const struct
	{
		int records, window_records, step;
	} cases[] = {{250, 0, 2}, {99, 0, 1}, {301, 0, 3}, {400, 99, 1}, {400, 301, 3}};
	for (const auto &c : cases)
	{
		points.reset(new OBSERVATION_LIST(domain.get(), OBSERVATION_LIST::FLOW));
		Point("A", 50, 50, 15)->selected = 1;
		Run_Settings({{static_cast<double>(c.records), c.records * 1.0, 1.0}});
		std::vector<float> values(static_cast<size_t>(c.records), 2.0f);
		Write(Path("site.KPL"), Records(values));
		auto calculator = Calculator(".KPL", {1});
		ASSERT_EQ(calculator->Retrieve_Data(), 1);
		if (c.window_records)
		{
			double window[4] = {51.0, 0.0, 50.0 + c.window_records, 10.0};
			calculator->Set_Graph_Window(window);
		}
		else
			calculator->Set_Graph_Window(nullptr);
		DLLIST<GRAPHIC_OBJECT> objects;
		calculator->Set_Objects(&objects);
		calculator->Set_Display_Kind(CXO_TIME_SERIES);
		calculator->Create_Objects();
		auto *line = dynamic_cast<POLYLINE_OBJECT *>(objects.First());
		ASSERT_NE(line, nullptr);
		int shown = c.window_records ? c.window_records : c.records;
		// Every step-th record (the one at the current output time, 1, is among them).
		int expected = (shown + c.step - 1) / c.step;
		EXPECT_EQ(line->Count(), expected) << c.records << " " << c.window_records;
	}
	CXO_CALCULATOR::fit_all = 1;

	// A value the engine could not give splits the line.
	points.reset(new OBSERVATION_LIST(domain.get(), OBSERVATION_LIST::FLOW));
	Point("A", 50, 50, 15, {{1, 2}})->selected = 1;
	Run_Settings({{4, 4, 1.0}});
	Write(Path("site.KPL"), Records({1.0f, 1e30f, 2.0f, 3.0f}));
	auto calculator = Calculator(".KPL", {1, 2, 3, 4});
	ASSERT_EQ(calculator->Retrieve_Data(), 1);
	calculator->Set_Marker_Mode(CXO_MARK_CURRENT);
	owner.time_index = 3;
	DLLIST<GRAPHIC_OBJECT> objects;
	calculator->Set_Objects(&objects);
	calculator->Set_Display_Kind(CXO_TIME_SERIES);
	calculator->Create_Objects();
	std::vector<int> lines, markers;
	for (GRAPHIC_OBJECT *object = objects.First(); object; object = objects.Next())
		if (auto *l = dynamic_cast<POLYLINE_OBJECT *>(object))
			lines.push_back(l->Count());
		else if (auto *m = dynamic_cast<XY_SERIES *>(object))
			markers.push_back(static_cast<int>(m->x));
	EXPECT_EQ(lines, (std::vector<int>{1, 2}));
	// The observation, then the one calculated value at the current output time (3).
	EXPECT_EQ(markers, (std::vector<int>{1, 3}));
	ASSERT_EQ(calculator->Legend_Entries().size(), 1u);
	EXPECT_STREQ(calculator->Legend_Entries()[0].text, " - A");
}

namespace {

// The transport engine's observation file for the points: header, triples 16 to a line (and
// the blank line after a full last line), then blocks of values by output time.
std::string Obs_File(const std::vector<std::vector<int>> &triples, const std::vector<std::pair<double, Values>> &blocks)
{
	std::string text = " " + std::string(OBS_TEST_HEADER) + "\n";
	size_t n = triples.size();
	for (size_t i = 0; i < n; i += 16)
	{
		text += std::string(18, ' ');
		for (size_t j = i; j < std::min(n, i + 16); ++j)
			text += Gv_Format(" %4d%4d%4d ", triples[j][0], triples[j][1], triples[j][2]);
		text += "\n";
	}
	if (n % 16 == 0)
		text += std::string(18, ' ') + "\n";
	int step = 0;
	for (const auto &block : blocks)
	{
		text += Gv_Format(" %5d %13.5E ", ++step, block.first);
		for (size_t j = 0; j < block.second.size(); ++j)
		{
			if (j && j % 16 == 0)
				text += "\n" + std::string(21, ' ');
			text += Gv_Format("%13.5E ", block.second[j]);
		}
		text += "\n";
	}
	return text;
}

} // namespace

TEST_F(CxoTest, TheTransportObservationFileIsReadSixteenPointsToALine)
{
	points.reset(new OBSERVATION_LIST(domain.get(), OBSERVATION_LIST::CONCENTRATION));
	owner.units.mass = -1;
	owner.units.concentration = -1;
	for (int n : {16, 17})
	{
		points->Clear();
		std::vector<std::vector<int>> triples;
		Values first, second;
		for (int i = 0; i < n; ++i)
		{
			int column = i % 3, row = (i / 3) % 2, layer = i % 2;
			Point(Gv_Format("C%d", i).c_str(), 50 + 100 * column, 50 + 100 * row, 5 + 10 * layer);
			triples.push_back({2 - layer, 2 - row, column + 1});
			first.push_back(i);
			second.push_back(100 + i);
		}
		Write(Path("site.OBS"), Obs_File(triples, {{5.0, first}, {10.0, second}}));
		auto calculator = Calculator(".OBS", {5, 10});
		ASSERT_EQ(calculator->Retrieve_Data(), 1) << n << calculator->Failure();
		ASSERT_EQ(calculator->Outputs().size(), static_cast<size_t>(n));
		EXPECT_EQ(Of(calculator->Outputs()[0].uncorrected), (Values{0, 100})) << n;
		EXPECT_EQ(Of(calculator->Outputs()[static_cast<size_t>(n - 1)].uncorrected), (Values{n - 1.0, 99.0 + n}));
		EXPECT_EQ(Times_Of(calculator->Outputs()[static_cast<size_t>(n - 1)].uncorrected), (Values{5, 10}));

		// A location that is not the point's cell is refused, naming the layer expected.
		triples[3][0] = 7;
		Write(Path("site.OBS"), Obs_File(triples, {{5.0, first}}));
		calculator = Calculator(".OBS", {5, 10});
		EXPECT_EQ(Thrown(*calculator).second, 8);
		EXPECT_EQ(calculator->Failure(), Gv_Format("invalid .OBS layer:%i 7", 2 - 3 % 2));
	}

	// A point above the model keeps its place in the file and is left out, saying why.
	points->Clear();
	Point("IN", 50, 50, 5, {{5, 1.5}});
	Point("ABOVE", 150, 50, 25, {{5, 9}});
	Point("ALSO", 250, 50, 15, {{5, 2}});
	Write(Path("site.OBS"), Obs_File({{2, 2, 1}, {-1, -1, -1}, {1, 2, 3}}, {{5.0, {1.0, 9.0, 3.0}}}));
	auto calculator = Calculator(".OBS", {5});
	ASSERT_EQ(calculator->Retrieve_Data(), 1) << calculator->Failure();
	calculator->Interpolate_Observations();
	EXPECT_EQ(calculator->Notes(),
		std::vector<std::string>{"ABOVE: no cell of the model holds the point (it lies above or below the model); it is "
								 "left out of the calibration results"});
	double mean = 0, mean_abs = 0, rms = 0;
	calculator->Compute_Statistics(1, mean, mean_abs, rms);
	EXPECT_DOUBLE_EQ(mean, ((1.0 - 1.5) + (3.0 - 2.0)) / 2);
	EXPECT_EQ(Of(calculator->Outputs()[2].uncorrected), (Values{3.0}));

	// A header or a location line that is missing.
	Write(Path("site.OBS"), "no header\n");
	calculator = Calculator(".OBS", {5});
	EXPECT_EQ(Thrown(*calculator).second, 8);
	EXPECT_EQ(calculator->Failure(), "invalid .OBS file");
	Write(Path("site.OBS"), " " + std::string(OBS_TEST_HEADER) + "\n");
	calculator = Calculator(".OBS", {5});
	EXPECT_EQ(Thrown(*calculator).second, 8);
	EXPECT_EQ(calculator->Failure(), "invalid .OBS file: insufficient data");
}

TEST_F(CxoTest, OutsideItsObservationsAPointsObservationIsHeldToTheOutputTimeShown)
{
	// One concentration observed at 100; the engine's values every 25 and at 60; the frames
	// at 25, 50, 75 and 100.
	points.reset(new OBSERVATION_LIST(domain.get(), OBSERVATION_LIST::CONCENTRATION));
	owner.units.mass = -1;
	owner.units.concentration = -1;
	Point("C", 50, 50, 5, {{100, 3.0}});
	Write(Path("site.OBS"),
		Obs_File({{2, 2, 1}}, {{25.0, {1.0}}, {50.0, {2.0}}, {60.0, {2.5}}, {75.0, {4.0}}, {100.0, {5.0}}}));
	auto calculator = Calculator(".OBS", {25, 50, 75, 100});
	ASSERT_EQ(calculator->Retrieve_Data(), 1) << calculator->Failure();
	calculator->Interpolate_Observations();
	const double shown[] = {1.0, 2.0, 4.0, 5.0};
	for (int k : {1, 2, 3, 4})
	{
		SCOPED_TRACE(k);
		OBSERVATION observed, calculated;
		int pair = calculator->Find_Output_Pair(k, calculator->Outputs()[0], observed, calculated);
		EXPECT_EQ(pair, PAIR_AT_OUTPUT_TIME);
		EXPECT_EQ(calculator->Extrapolated(pair, k, calculator->Outputs()[0]), k != 4);
		EXPECT_EQ(observed.time, 25.0 * k);
		EXPECT_EQ(observed.value, 3.0);
		EXPECT_EQ(calculated.value, shown[k - 1]);
		double mean = 0, mean_abs = 0, rms = 0;
		calculator->Compute_Statistics(k, mean, mean_abs, rms);
		EXPECT_DOUBLE_EQ(mean, shown[k - 1] - 3.0);
	}

	// Between the engine's times the value is taken on the line between them.
	const struct
	{
		double time, value;
	} between[] = {{55.0, 2.25}, {60.0, 2.5}, {70.0, 2.5 + 1.5 * 10 / 15}, {10.0, 1.0}};
	for (const auto &b : between)
	{
		OBSERVATION calculated;
		ASSERT_TRUE(CXO_CALCULATOR::Calculated_At(calculator->Outputs()[0].uncorrected, b.time, calculated));
		EXPECT_DOUBLE_EQ(calculated.value, b.value) << b.time;
	}
	OBSERVATION calculated;
	EXPECT_FALSE(CXO_CALCULATOR::Calculated_At(calculator->Outputs()[0].uncorrected, 101.0, calculated));
	// An unusable value on either side is what the time gets.
	std::vector<OBSERVATION> dry = {{10, 1.0}, {20, 1e30}};
	ASSERT_TRUE(CXO_CALCULATOR::Calculated_At(dry, 15.0, calculated));
	EXPECT_EQ(calculated.value, 1e30);

	// Hiding the pairs taken outside the observations leaves the frames before it empty.
	calculator->Set_Show_Extrapolated(false);
	double mean = 0, mean_abs = 0, rms = 0;
	calculator->Compute_Statistics(1, mean, mean_abs, rms);
	EXPECT_EQ(mean, 0.0);
	calculator->Compute_Statistics(4, mean, mean_abs, rms);
	EXPECT_DOUBLE_EQ(mean, 2.0);
}

TEST(CxoFile, TheNumbersOfTheTransportObservationFileAreReadWhole)
{
	const struct
	{
		const char *text;
		double value;
	} reals[] = {{"  1.50000E-03 ", 1.5e-3}, {"-2.5", -2.5}, {"1.5D-03", 1.5e-3},
		// The engine's Fortran drops the letter of a three-digit exponent.
		{" 1.00000-100", 1e-100}, {"-1.00000+101", -1e101}};
	for (const auto &r : reals)
	{
		const char *at = r.text;
		EXPECT_DOUBLE_EQ(Parse_Double(at), r.value) << r.text;
	}
	for (const char *bad : {"1x.2 3", "1.5.2", "abc 4", "nan"})
	{
		const char *at = bad;
		try
		{
			Parse_Double(at);
			ADD_FAILURE() << bad;
		}
		catch (const GV_EXCEPTION &error)
		{
			EXPECT_EQ(error.Number(), 7) << bad;
		}
	}
	const char *at = "1x.2";
	try
	{
		Parse_Double(at);
	}
	catch (const GV_EXCEPTION &error)
	{
		EXPECT_STREQ(error.Message(), "strtod: ->1x.2<- is not a number\n");
	}
	// Two numbers in a row; a step number too wide for its field.
	at = "    12  3.5";
	EXPECT_EQ(Parse_Int(at), 12);
	EXPECT_EQ(Parse_Double(at), 3.5);
	at = " *****  1.0";
	EXPECT_EQ(Parse_Int(at), 0);
	EXPECT_EQ(Parse_Double(at), 1.0);
	at = " 7x";
	EXPECT_THROW(Parse_Int(at), GV_EXCEPTION);
}

// The values alone, without a display: the valid points are kept between the statistics of
// one reading and follow the overlay when its points change.
TEST_F(CxoTest, TheValuesKeepTheirValidPointsUntilTheOverlayOrTheFileChanges)
{
	OBS_POINT *p1 = Point("P1", 50, 50, 15, {{10, 4}});
	OBS_POINT *p2 = Point("P2", 150, 50, 15, {{10, 8}});
	Run_Settings({{10, 1, 1.0}});
	Write(Path("site.KPL"), Records({5.0f, 5.0f}));
	CXO_DATA values(&owner, domain.get(), points.get(), new TEST_TIMES({10}), ".KPL");
	ASSERT_EQ(values.Retrieve_Data(), 1);
	values.Interpolate_Observations();
	double mean = 0, mean_abs = 0, rms = 0;
	values.Compute_Statistics(1, mean, mean_abs, rms);
	EXPECT_DOUBLE_EQ(mean, -1.0); // (1 - 3) / 2
	EXPECT_DOUBLE_EQ(mean_abs, 2.0);
	EXPECT_EQ(values.Valid_Points(), (std::vector<OBS_POINT *>{p1, p2}));

	// A point taken out, or moved out of the model, is no longer among them.
	points->Delete(p2);
	EXPECT_EQ(values.Valid_Points(), (std::vector<OBS_POINT *>{p1}));
	p1->x = 500;
	EXPECT_EQ(values.Valid_Points(), (std::vector<OBS_POINT *>{}));
	p1->x = 50;
	EXPECT_EQ(values.Valid_Points(), (std::vector<OBS_POINT *>{p1}));
}
