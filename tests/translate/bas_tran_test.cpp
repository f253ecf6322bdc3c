/*
 * Checks the basic package file, from its dimensions, bounds and starting heads to its stress
 * periods, by translating small models and comparing lines of the result. Starting heads come from
 * layer entries, an earlier run, point files or grids; fakes stand in for the interpolator, the
 * grid reader and the head file, and record what the writer asks of them. The fixture's lists,
 * settings and previous run are handed over by address, so a test sets them before it runs the
 * writer. Lines are picked by fixed index, so a line added to the file's heading shifts the later
 * expectations.
 */
#include "tranfix.h"

#include "core/units.h"
#include "translate/bas_tran.h"
#include "translate/bcf2tran.h"

#include <cstring>

#include <regex>

namespace {

// Records what the basic package hands the interpolator and answers each cell centre's x.
class FAKE_INTERPOLATOR : public HEAD_INTERPOLATOR
{
public:
	void Set_Nearest(int n) override { nearest = n; }
	void Add_Point(double x, double y, double value) override { points.push_back({x, y, value}); }
	// Only counts the call and keeps the points, so a test over several layers sees the points of
	// all of them in one list.
	void Clear_Points() override { ++cleared; }
	void Build_Sectors(double, double, double, double) override {}
	// Answering x makes each written head tell which cell centre was asked for: columns 100 wide
	// give 50 and 150.
	double Interpolate(double x, double) override { return x; }

	int nearest = 0;
	int cleared = 0;
	std::vector<std::vector<double>> points;
};

// The header promises 2 x 2 nodes but only three values follow, and a file name containing
// "missing" fails to open, so one fake serves both the short grid and the absent one.
class FAKE_GRID : public HEAD_GRID_FILE
{
public:
	int Open(const char *file_name) override { return std::string(file_name).find("missing") == std::string::npos; }
	int Columns() override { return 2; }
	int Rows() override { return 2; }
	double X_Min() override { return 0.0; }
	double X_Max() override { return 10.0; }
	double Y_Min() override { return 0.0; }
	double Y_Max() override { return 20.0; }
	const double *Next_Value() override
	{
		static const double values[] = {1.0, 2.0, 3.0};
		return next < 3 ? &values[next++] : nullptr;
	}
	// Starting over here lets one object serve several layers; without it the next layer would
	// find no values left.
	void Close() override { next = 0; }
	int next = 0;
};

class FAKE_HEADS : public PREVIOUS_HEADS
{
public:
	int Open(const char *file_name) override { return std::string(file_name) == "run.hds"; }
	// Fills exactly four values, so it suits a layer of 2 x 2 cells. The second is 1.0e30, the
	// mark of a dry cell; the others are 20 plus the position.
	int Get_XY(int output_time, int position, float *values) override
	{
		asked.push_back({output_time, position});
		for (int i = 0; i < 4; ++i)
			values[i] = i == 1 ? 1.0e30f : 20.0f + position;
		return 1;
	}
	std::vector<std::pair<int, int>> asked;
};

// Entries not given are zero. The file shows the first 24 of the 40, three characters each, with
// 22 and 23 in places 12 and 13.
int iunit[40] = {11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 22, 23};

} // namespace

class BasicPackage : public TranslateTest
{
protected:
	void SetUp() override
	{
		TranslateTest::SetUp();
		// The dimension lines expected below end in 4, one more than this value.
		units.time = 3;
	}
	std::unique_ptr<BAS_TRANSLATOR> Writer(MODEL_DOMAIN *model, int run_type, int source,
	                                       std::vector<std::string> *status = nullptr, HEAD_SOURCES sources = {})
	{
		STATUS_LINES lines;
		// The callback keeps the pointer, not a copy, so the vector must outlive the writer.
		// Without a vector the callback stays empty.
		if (status)
			lines = [status](const char *line) { status->push_back(line); };
		return std::unique_ptr<BAS_TRANSLATOR>(new BAS_TRANSLATOR(model, &units, Path("site.BAS"), run_type, &periods,
		                                                          source, &imports, &layer_heads, iunit, &previous, 0,
		                                                          lines, sources));
	}

	MODEL_UNITS units;
	STRESS_PERIOD_LIST periods;
	IMPORT_FILE_LIST imports;
	LAYER_HEAD_LIST layer_heads;
	PREVIOUS_RUN previous;
};

TEST_F(BasicPackage, WritesDimensionsBoundsHeadsAndPeriods)
{
	auto model = Domain(3, 2, 2);
	// Upper layer, first column, lower row: the cell becomes -1 in the second bound row of layer
	// 1. Its starting head is 7.5, that of its first period, and overrides the layer's 12.5; the
	// later 9.0 is not used.
	Set_Condition(model->Cell(1, 0, 0), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 100, 7.5}, {100, 250, 9.0}});
	model->Cell(1, 2, 1)->Set_Active(0);
	// Only layer 1 has an entry; layer 2, without one, starts at 0.
	layer_heads.Add(new LAYER_HEAD_ENTRY{1, 12.5});
	Add_Periods(periods, {0, 100}, 10, 1.2);
	Add_Periods(periods, {100, 250}, 5, 1.0);
	std::string text = Run(*Writer(model.get(), TRANSIENT_RUN, HEADS_BY_LAYER));
	std::vector<std::string> lines = Lines(text);
	ASSERT_EQ(lines.size(), 18u) << text;
	EXPECT_EQ(lines[0], "MODFLOW basic package written by Gravelon");
	// The time differs from run to run, so only the shape of this line is checked: file name,
	// weekday, month, day padded with a blank, clock and year.
	EXPECT_TRUE(std::regex_match(lines[1], std::regex("site\\.BAS [A-Z][a-z]{2} [A-Z][a-z]{2} [ \\d]\\d \\d\\d:\\d\\d:\\d\\d \\d{4}")))
		<< lines[1];
	// The first line reads layers, rows, columns, periods and time unit. Bound and head rows run
	// from the engine's row 1 down, so the inactive cell of row index 1 comes first. A period is
	// written as its length: 100 to 250 gives 1.5e2.
	const std::vector<std::string> rest = {
		"         2         2         3         2         4",
		" 11  0  0  0  0  0  0  0  0  0  0 22 23  0  0  0  0  0  0  0  0  0  0  0",
		"         0         1",
		"         1         1(40I2)                       2 Bnd for Layer 1",
		" 1 1 0",
		"-1 1 1",
		"         1         1(40I2)                       2 Bnd for Layer 2",
		" 1 1 1",
		" 1 1 1",
		"     1.e30",
		"         1        1. (10G12.5)                   0 Starting Head for Layer 1",
		"      1.25e1      1.25e1      1.25e1",
		"         7.5      1.25e1      1.25e1",
		"         0        0. (10G12.5)                   0 Starting Head for Layer 2",
		"      1.e2        10       1.2",
		"     1.5e2         5        1.",
	};
	EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()), rest);
}

TEST_F(BasicPackage, ASteadyRunHasOnePeriodOfOneStep)
{
	auto model = Domain(1, 1, 1);
	// Three periods are defined, yet the steady file counts one and gives it length 1, one step
	// and multiplier 1.
	Add_Periods(periods, {0, 10, 20, 30});
	std::vector<std::string> lines = Lines(Run(*Writer(model.get(), STEADY_STATE_RUN, HEADS_BY_LAYER)));
	EXPECT_EQ(lines[2], "         1         1         1         1         4");
	EXPECT_EQ(lines.back(), "        1.         1        1.");
}

TEST_F(BasicPackage, WideLayersBreakTheirBoundRowsAfterForty)
{
	auto model = Domain(45, 1, 1);
	std::vector<std::string> lines = Lines(Run(*Writer(model.get(), STEADY_STATE_RUN, HEADS_BY_LAYER)));
	std::string forty;
	for (int i = 0; i < 40; ++i)
		forty += " 1";
	EXPECT_EQ(lines[6], forty);
	EXPECT_EQ(lines[7], " 1 1 1 1 1");
}

TEST_F(BasicPackage, HeadsOfAPreviousRunStartDryCellsInTheirMiddle)
{
	// 2 x 2 cells of 10 to 14: the second value of the file (row 1 of the engines, column 2)
	// is dry and gives the middle of its cell, 12.
	auto model = Domain(2, 2, 1, 100, 100, 4.0, 10.0);
	FAKE_HEADS heads;
	// The second field is the output time to read: the fake is asked for time 3, position 0.
	previous = {"run.hds", 3};
	HEAD_SOURCES sources;
	sources.previous = &heads;
	std::vector<std::string> lines =
		Lines(Run(*Writer(model.get(), STEADY_STATE_RUN, HEADS_PREVIOUS_RUN, nullptr, sources)));
	EXPECT_EQ(heads.asked, (std::vector<std::pair<int, int>>{{3, 0}}));
	EXPECT_EQ(lines[10], "        2.e1       1.2e1");
	EXPECT_EQ(lines[11], "        2.e1        2.e1");
	// A head file that cannot be read stops the translation.
	previous = {"other.hds", 1};
	EXPECT_EQ(Refusal(*Writer(model.get(), STEADY_STATE_RUN, HEADS_PREVIOUS_RUN, nullptr, sources)),
	          "Invalid initial .HDS file");
}

TEST_F(BasicPackage, AsciiPointsSkipShortLinesAndLinesWithoutAValue)
{
	auto model = Domain(2, 1, 1);
	// The first line has too few numbers, the second is taken despite its leading blanks, and the
	// third gives its first three. The last, which ends without a newline, gives no point.
	Write(Path("heads.txt"), "10 20\n  5.5 6.5 7.5\n1 2 3 4\n9 8 7");
	imports.Add(new IMPORT_FILE_ENTRY{1, 6, Path("heads.txt")});
	FAKE_INTERPOLATOR idw;
	HEAD_SOURCES sources;
	sources.interpolator = &idw;
	std::vector<std::string> status;
	std::vector<std::string> lines =
		Lines(Run(*Writer(model.get(), STEADY_STATE_RUN, HEADS_ASCII_FILES, &status, sources)));
	EXPECT_EQ(idw.points, (std::vector<std::vector<double>>{{5.5, 6.5, 7.5}, {1, 2, 3}}));
	EXPECT_EQ(idw.nearest, 6);
	// The interpolator answers the cell centres' x.
	EXPECT_EQ(lines[9], "        5.e1       1.5e2");
	EXPECT_EQ(status, (std::vector<std::string>{"Interpolating Initial Heads For Layer 1 ...",
	                                            "Preparing Memory For Interpolation ...",
	                                            "Interpolating Column 0 For Layer 1",
	                                            "Interpolating Column 1 For Layer 1"}));
}

TEST_F(BasicPackage, AsciiPointsAreReadLineByLineWhateverTheirLengthAndNeverAsText)
{
	auto model = Domain(2, 1, 1);
	// A line with 600 blanks between its y and its head comes whole, not as a point of the
	// head and what follows it; text, numbers beyond a double and ones that are no numbers
	// never become points.
	Write(Path("heads.txt"), "x y head\n1 2" + std::string(600, ' ') + "3 4 5\n1 2 nan\ninf 2 3\n7 8 9" +
		std::string(700, ' ') + "1\n1e999 2 3\n10 20 30\n");
	// The four lines counted as passed over are the text heading and those holding nan, inf and
	// 1e999. The fourth number of a line is ignored, however many blanks come before it.
	imports.Add(new IMPORT_FILE_ENTRY{1, 6, Path("heads.txt")});
	FAKE_INTERPOLATOR idw;
	HEAD_SOURCES sources;
	sources.interpolator = &idw;
	std::vector<std::string> status;
	Run(*Writer(model.get(), STEADY_STATE_RUN, HEADS_ASCII_FILES, &status, sources));
	EXPECT_EQ(idw.points, (std::vector<std::vector<double>>{{1, 2, 3}, {7, 8, 9}, {10, 20, 30}}));
	ASSERT_GE(status.size(), 2u);
	EXPECT_EQ(status[1], "4 lines of " + Path("heads.txt") + " hold no x, y and head: passed over");
}

TEST_F(BasicPackage, AHeadFileOfAnotherSizeIsRefusedBeforeItIsRead)
{
	// Reports 3 columns for a model of 2. Get_XY is given no size for its array, so the sizes have
	// to be compared before it is called; the empty record of requests below shows that they are.
	class SIZED_HEADS : public FAKE_HEADS
	{
	public:
		int Sizes(int *columns, int *rows) override
		{
			*columns = 3;
			*rows = 2;
			return 1;
		}
	} heads;
	auto model = Domain(2, 2, 1);
	previous = {"run.hds", 1};
	HEAD_SOURCES sources;
	sources.previous = &heads;
	EXPECT_EQ(Refusal(*Writer(model.get(), STEADY_STATE_RUN, HEADS_PREVIOUS_RUN, nullptr, sources)),
	          "The initial .HDS file holds 3 columns and 2 rows, the model 2 and 2");
	EXPECT_TRUE(heads.asked.empty());
}

TEST_F(BasicPackage, SurferGridsAreSampledNodeByNodeLayerByLayer)
{
	auto model = Domain(1, 1, 3);
	// Layer 2 names a file that cannot be opened: the writer reports it and goes on to layer 3.
	for (int layer = 1; layer <= 3; ++layer)
		imports.Add(new IMPORT_FILE_ENTRY{layer, 8, Path(layer == 2 ? "missing.grd" : "heads.grd")});
	FAKE_INTERPOLATOR idw;
	FAKE_GRID grid;
	HEAD_SOURCES sources;
	sources.interpolator = &idw;
	sources.grid = &grid;
	std::vector<std::string> status;
	Run(*Writer(model.get(), STEADY_STATE_RUN, HEADS_SURFER_GRIDS, &status, sources));
	// A grid holding fewer values than its header says gives what it holds.
	EXPECT_EQ(idw.points, (std::vector<std::vector<double>>{
	                          {0, 0, 1}, {10, 0, 2}, {0, 20, 3}, {0, 0, 1}, {10, 0, 2}, {0, 20, 3}}));
	std::vector<std::string> layers;
	for (const std::string &line : status)
		if (line.rfind("Interpolating Initial", 0) == 0 || line.find("Not Found") != std::string::npos)
			layers.push_back(line);
	EXPECT_EQ(layers, (std::vector<std::string>{"Interpolating Initial Heads For Layer 1 ....",
	                                            "Interpolating Initial Heads For Layer 2 ....",
	                                            "Initial Heads File Not Found",
	                                            "Interpolating Initial Heads For Layer 3 ...."}));
}

// A head read from a file of starting heads is taken as a layer's starting head is: one
// beyond the elevations (a blanked Surfer node among them) stops the translation, naming
// the file, the line or node and the value, and leaves no samples behind.
TEST_F(BasicPackage, HeadsOfAFileBeyondTheElevationsStopTheTranslation)
{
	class BLANKED_GRID : public FAKE_GRID
	{
	public:
		const double *Next_Value() override
		{
			// The second value belongs to row 1, column 2, the node the refusal names.
			static const double values[] = {1.0, 1.70141e38, 3.0};
			return next < 3 ? &values[next++] : nullptr;
		}
	} grid;
	auto model = Domain(2, 1, 1);
	Write(Path("heads.txt"), "1 2 3\nx y head\n\n4 5 -2e7\n6 7 8\n");
	const struct
	{
		int source;
		const char *file;
		std::string refusal;
	} cases[] = {
		{HEADS_ASCII_FILES, "heads.txt",
		 "Initial heads cannot be interpolated: Line 4 of " + Path("heads.txt") +
			 ": \"-2e7\" is out of range: an elevation or starting head is -1.0E07 to 1.0E07 (head)."},
		{HEADS_SURFER_GRIDS, "heads.grd",
		 "Initial heads cannot be interpolated: The Surfer grid file " + Path("heads.grd") +
			 ", node of row 1, column 2: \"1.70141e+038\" is out of range: an elevation or starting head is -1.0E07 "
			 "to 1.0E07 (head)."},
	};
	for (const auto &c : cases)
	{
		imports.Clear();
		imports.Add(new IMPORT_FILE_ENTRY{1, 6, Path(c.file)});
		FAKE_INTERPOLATOR idw;
		HEAD_SOURCES sources;
		sources.interpolator = &idw;
		sources.grid = &grid;
		EXPECT_EQ(Refusal(*Writer(model.get(), STEADY_STATE_RUN, c.source, nullptr, sources)), c.refusal);
		// The fake only counts clears, so a second one is the sign that the samples were dropped
		// again.
		EXPECT_GE(idw.cleared, 2) << c.file;
	}
}

TEST(InitialHead, IsTheMeanConstantHeadOfTheLayerElseTheHighestTop)
{
	auto model = Domain(2, 1, 2, 100, 100, 10.0, 5.0);
	// Surface 2 is the top of the upper layer, at 5 + 2 x 10 = 25 before column 2 is raised to 31.
	// The answer for layer 0 is this highest top of the model, not that layer's own top of 15.
	model->Set_Surface_Elevation(2, 1, 0, 31.0f);
	EXPECT_DOUBLE_EQ(BAS_TRANSLATOR::Default_Initial_Head(model.get(), 0), 31.0);
	Set_Condition(model->Cell(0, 0, 0), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 10, 4.0}});
	// The mean takes the first period of each cell, (4 + 7) / 2 = 5.5; the later 100 plays no
	// part.
	Set_Condition(model->Cell(0, 1, 0), BC_CONSTANT_HEAD, std::vector<CH_PERIOD>{{0, 10, 7.0}, {10, 20, 100.0}});
	EXPECT_DOUBLE_EQ(BAS_TRANSLATOR::Default_Initial_Head(model.get(), 0), 5.5);
}

TEST_F(BasicPackage, WithWettingACellThatStartsAtOrBelowItsBottomIsWrittenDry)
{
	// Two layers 10 thick from 0, the upper one convertible; heads from a previous run of
	// 10 (the upper layer's bottom), 9.5 and 12 in the upper layer. The cells at or below
	// their bottom start as the engine holds dry cells: inactive, wettable by their WETDRY.
	auto model = Domain(2, 2, 2);
	class UPPER_HEADS : public PREVIOUS_HEADS
	{
	public:
		int Open(const char *) override { return 1; }
		int Get_XY(int, int position, float *values) override
		{
			// Position 0 is the upper layer here, whereas Cell counts layers from the bottom.
			const float upper[] = {10.0f, 9.5f, 12.0f, 12.0f}, lower[] = {8.0f, 8.0f, 8.0f, 8.0f};
			std::memcpy(values, position == 0 ? upper : lower, sizeof upper);
			return 1;
		}
	} heads;
	previous = {"run.hds", 1};
	HEAD_SOURCES sources;
	sources.previous = &heads;
	LAYER_TYPE_LIST types;
	types.Add(new LAYER_TYPE_ENTRY{3, 1});
	types.Add(new LAYER_TYPE_ENTRY{0, 2});
	REWETTING_SETTINGS rewetting;
	rewetting.wetting_active = 1;
	auto writer = Writer(model.get(), STEADY_STATE_RUN, HEADS_PREVIOUS_RUN, nullptr, sources);
	// The writer is given the address of the settings, so switching wetting off further down
	// changes the next run of this same writer.
	writer->Set_Wetting(&rewetting, &types);
	std::vector<std::string> lines = Lines(Run(*writer));
	ASSERT_GE(lines.size(), 14u);
	// Heads 10 and 9.5 are at or below the bottom of 10 and give 0; an equal head counts as dry.
	// The next row, at 12, stays 1.
	EXPECT_EQ(lines[6], " 0 0");
	EXPECT_EQ(lines[7], " 1 1");
	// The lower layer is confined: its cells below their bottom stay active.
	EXPECT_EQ(lines[9], " 1 1");
	EXPECT_EQ(lines[10], " 1 1");
	// The heads are those of the file.
	EXPECT_EQ(lines[13], "        1.e1         9.5");
	// Without wetting nothing starts dry.
	rewetting.wetting_active = 0;
	lines = Lines(Run(*writer));
	ASSERT_GE(lines.size(), 8u);
	EXPECT_EQ(lines[6], " 1 1");
}
