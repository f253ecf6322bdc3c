// The basic transport file: its records for a small model, the width, boundary and output
// records' edge cases, the stress periods cut at the simulation time and the starting
// concentrations from each source.
#include "tests/translate/resultfile.h"
#include "tests/translate/engread.h"
#include "tests/translate/tranfix.h"

#include "core/ini.h"
#include "core/unitconv.h"
#include "core/units.h"
#include "translate/engine.h"
#include "translate/headsrc.h"
#include "translate/mt3dset.h"
#include "transport/bt_tran.h"

namespace {

// Observation points of a test: name and position.
class STAND_IN_OBSERVATIONS : public TRANSPORT_OBSERVATIONS
{
public:
	struct POINT
	{
		const char *name;
		double x, y, z;
	};
	int Count() override { return static_cast<int>(points.size()); }
	// Points are numbered from 1 to Count(), so i = 1 reads points[0]; i must stay in that range.
	void Get(int i, std::string &name, double &x, double &y, double &z) override
	{
		const POINT &p = points[static_cast<size_t>(i - 1)];
		name = p.name;
		x = p.x;
		y = p.y;
		z = p.z;
	}
	std::vector<POINT> points;
};

// Holds everything the basic transport writer takes as its inputs, so that a test changes a member
// and translates again. Text gives the whole file, Tail cuts it at the output-control record and
// Periods cuts it again at the first stress period. Each of these makes a new writer and runs a
// full translation, which also stores results in settings and ini.
class BasicTransport : public TranslateTest
{
protected:
	void SetUp() override
	{
		TranslateTest::SetUp();
		units.mass = 0;
		units.concentration = 1; // mg/L: 1 is 1e-3 kg/m3
		// Three columns of 10, two rows of 20 and two layers of 5: the model spans 30 by 40 and
		// its top lies at 10.
		model = Domain(3, 2, 2, 10.0, 20.0, 5.0);
		storage.Add(new STORAGE_PROPERTY(1, 1e-5, 0.2, 0.25, 0.3));
		layer_types.Add(new LAYER_TYPE_ENTRY{0, 1});
		layer_types.Add(new LAYER_TYPE_ENTRY{3, 2});
		Add_Periods(periods, {0, 100}, 1, 1.0);
		// The simulation time equals the end of the only period, so nothing is cut unless a test
		// changes one of the two.
		settings._perlen = 100.0;
		ini.reset(new INI_FILE(Path("site.ini").c_str()));
	}
	// The model and ini pointers are taken at the moment of the call. A test that replaces the
	// model, or sets starting or observations, has to do so before it asks for a writer.
	MT3D_BT_TRANSLATOR Writer(int steady = 0, int version = 3)
	{
		return MT3D_BT_TRANSLATOR(steady, observations, model.get(), Path("site.BT3"), &layer_types, &settings, &periods,
			&storage, &initial, &constant, &units, starting, ini.get(), version);
	}
	std::string Text(int steady = 0, int version = 3)
	{
		MT3D_BT_TRANSLATOR writer = Writer(steady, version);
		return Run(writer);
	}
	// The lines from the output-control record on.
	std::vector<std::string> Tail(int steady = 0, int version = 3)
	{
		std::vector<std::string> lines = Lines(Text(steady, version));
		size_t at = 0;
		// The inactive-cell concentration, -1.e30, is what marks the record. Without a match the
		// result is empty, which Periods cannot take since it skips five lines.
		while (at < lines.size() && lines[at].find("e30") == std::string::npos)
			++at;
		return std::vector<std::string>(lines.begin() + static_cast<long>(at), lines.end());
	}
	// The lines after the observation records: the periods.
	std::vector<std::string> Periods(int steady = 0, int version = 3)
	{
		std::vector<std::string> tail = Tail(steady, version);
		// The five lines skipped are the -1.e30 record, the print flags, the count of output
		// times, the observation counts and the mass-balance record. This holds only while no
		// output times and no observation points are listed, as either would add lines before the
		// periods.
		return std::vector<std::string>(tail.begin() + 5, tail.end());
	}
	// Makes properties with index 0 and 1, both at the same concentration, so that a cell given
	// Set_Cncn_Ref(1) is held at it. The value is in the units of the fixture, mg/L unless a test
	// changes them.
	void Constant_Properties(double concentration)
	{
		for (int index : {0, 1})
		{
			CONST_CONC_PROPERTY *property = new CONST_CONC_PROPERTY;
			property->index = index;
			property->Add(new CONST_CONC_PERIOD(index, concentration, 0.0, -1.0));
			constant.Add(property);
		}
	}

	MODEL_UNITS units;
	std::unique_ptr<MODEL_DOMAIN> model;
	PROPERTY_LIST storage, initial, constant;
	LAYER_TYPE_LIST layer_types;
	STRESS_PERIOD_LIST periods;
	MT3D_BASIC_SETTINGS settings;
	STARTING_CONCENTRATIONS starting;
	// Null stands for a run without observation points. A test that sets it keeps the object alive
	// until its translation is done.
	TRANSPORT_OBSERVATIONS *observations = nullptr;
	std::unique_ptr<INI_FILE> ini;
};

TEST_F(BasicTransport, ASmallModelWritesEveryRecord)
{
	model->Insert_Column(5.0); // widths 5, 5, 10, 10
	initial.Add(new INIT_CONC_PROPERTY(1, 10.0));
	initial.Add(new INIT_CONC_PROPERTY(2, 0.0));
	Constant_Properties(40.0);
	// Domain row 1 is the engine's row 1, so this cell becomes the -1 that opens the icbund array
	// of layer 1. Its 40 mg/L, or 4.e-2, replaces the 1.e-2 of zone 1 in the starting
	// concentrations.
	model->Cell(1, 0, 1)->Set_Cncn_Ref(1);        // held at 40 mg/L
	model->Cell(1, 3, 0)->Set_Transport_Active(0); // takes no part in transport
	model->Cell(0, 2, 1)->Set_Init_Ref(2);
	// An inactive cell gets icbund 0, as one without transport does, yet both still show the
	// starting concentration of their zone.
	model->Cell(0, 1, 0)->Set_Active(0);
	periods.Clear();
	// The second period is 265 long with 10 steps growing by 1.2, so its first step is 265 x 0.2 /
	// (1.2^10 - 1) = 10.208531. Seven steps reach 131.85 and the eighth would pass 150, so it is
	// shortened to 18.147599. The multiplier is written as -1.2 because step lengths follow.
	Add_Periods(periods, {0, 100, 365});
	settings._perlen = 250.0;
	settings._nprs = 3;
	settings._timprs = {50.0, 100.0, 250.0};
	EXPECT_EQ(Text(),
		"MT3D dataset                                                                    \n"
		"Translated by Gravelon                                                          \n"
		"         2         2         4         2\n"
		"day m   Kg  \n"
		"T F T F F F F F F F \n"
		" 0 3\n"
		"       100 1.00e+000(10G11.4)                   -1 cell column delta\n"
		"         5.         5.       1.e1       1.e1\n"
		"         0 2.00e+001(10G11.4)                   -1 cell row delta\n"
		"         0      1.e1 (10G11.4)                   1 Htop/Water table elevation\n"
		"         0        5. (10G11.4)                   1 Layer Thickness(DZ) - Layer 1\n"
		"         0        5. (10G11.4)                   1 Layer Thickness(DZ) - Layer 2\n"
		"         0     3.e-1 (10G11.4)                   1 Total Porosity (PRSITY) - Layer 1\n"
		"         0     3.e-1 (10G11.4)                   1 Total Porosity (PRSITY) - Layer 2\n"
		"         1         1(40I2)                      -1 icbund for Layer 1\n"
		"-1 1 1 1\n"
		" 1 1 1 0\n"
		"         1         1(40I2)                      -1 icbund for Layer 2\n"
		" 1 1 1 1\n"
		" 1 0 1 1\n"
		"       100        1. (10G11.4)                   1 Starting Conc. (SCONC) - Layer 1\n"
		"      4.e-2      1.e-2      1.e-2      1.e-2\n"
		"      1.e-2      1.e-2      1.e-2      1.e-2\n"
		"       100        1. (10G11.4)                   1 Starting Conc. (SCONC) - Layer 2\n"
		"      1.e-2      1.e-2         0.      1.e-2\n"
		"      1.e-2      1.e-2      1.e-2      1.e-2\n"
		"    -1.e30       .05\n"
		"         0         0         0         0         T         F\n"
		"         3\n"
		"       50.      100.      250.\n"
		"         0         1\n"
		"T                  1\n"
		// The second period is cut at 250: eight of its steps, the last one what remains.
		"      100.        10       1.2\n"
		"        0.      1000\n"
		"      150.         8      -1.2\n"
		" 10.208531 12.250237 14.700284 17.640341 21.168409 25.402091 30.482509 18.147599\n"
		"        0.      1000\n");
	// The time recorded is where the run stops, 250, and not the end of the period list, 365.
	EXPECT_STREQ(ini->Find_Value("MT3D96", "Simulation time"), "250");
	// The translation stores in settings what it wrote; the column count is 4 because it includes
	// the inserted column.
	EXPECT_EQ(settings._cinact, -1.0e30);
	EXPECT_EQ(settings._ncol, 4);
}

TEST_F(BasicTransport, WidthsKeepTheirDigitsAndManyLayersBreakTheLayerTypes)
{
	struct
	{
		double width;
		const char *record, *values;
	} cases[] = {
		{10.0, "         0 1.00e+001(10G11.4)                   -1 cell column delta", nullptr},
		// "%10.2e" would write 1.23e+001: the width is written with every digit.
		{12.3456, "         0 1.23456e1(10G11.4)                   -1 cell column delta", nullptr},
		// Ten columns do not hold its digits: it is written as a width of its own.
		{0.001234567, "       100 1.00e+000(10G11.4)                   -1 cell column delta", " .001234567"},
	};
	for (auto &c : cases)
	{
		model = Domain(1, 2, 2, c.width, 20.0, 5.0);
		std::vector<std::string> lines = Lines(Text());
		// Six lines come before the column widths: two titles, the sizes, the units, the package
		// flags and the layer types. The index holds only while the layer types fit on one line.
		EXPECT_EQ(lines[6], c.record);
		// A width that fits its field stands in the record itself and has no line of values after
		// it.
		if (c.values)
			EXPECT_EQ(lines[7], c.values);
	}
	layer_types.Clear();
	// Forty types of two characters fill the 80 columns of a line. Layer 41 has type 41 % 4 = 1,
	// which goes alone to the next line. The model still has two layers: the record follows the
	// list of types.
	for (int layer = 1; layer <= 41; ++layer)
		layer_types.Add(new LAYER_TYPE_ENTRY{layer % 4, layer});
	std::vector<std::string> lines = Lines(Text());
	EXPECT_EQ(lines[5].size(), 80u);
	EXPECT_EQ(lines[6], " 1");
}

// A count of 0 or less is written as it stands, with no times after it even when some are held. A
// positive count is lowered to the number of times held, and the times go eight to a line.
TEST_F(BasicTransport, OutputTimesAreListedOnlyForAPositiveCount)
{
	struct
	{
		int nprs;
		int times;
		std::vector<std::string> lines;
	} cases[] = {
		{0, 2, {"         0", "         0         1"}},
		{-5, 2, {"        -5", "         0         1"}},
		{8, 8, {"         8", "        1.        2.        3.        4.        5.        6.        7.        8.",
					"         0         1"}},
		{9, 9, {"         9", "        1.        2.        3.        4.        5.        6.        7.        8.",
					"        9.", "         0         1"}},
		// The times held are the times written.
		{4, 2, {"         2", "        1.        2.", "         0         1"}},
	};
	for (auto &c : cases)
	{
		settings._nprs = c.nprs;
		settings._timprs.clear();
		for (int t = 1; t <= c.times; ++t)
			settings._timprs.push_back(t);
		std::vector<std::string> tail = Tail();
		// Skips the -1.e30 record and the print flags. The comparison runs through the observation
		// counts, which shows that no further line of times was written.
		EXPECT_EQ(std::vector<std::string>(tail.begin() + 2, tail.begin() + 2 + static_cast<long>(c.lines.size())),
			c.lines)
			<< c.nprs;
	}
}

// A period that would start at or after the simulation time is dropped, and one that crosses it is
// shortened. With 4 equal steps over 100 and a time of 50, steps of 25 leave 2. The steady run of
// MT3D 1.86 differs: each of its periods gets the whole time in one step.
TEST_F(BasicTransport, PeriodsAreCutAtTheSimulationTime)
{
	struct
	{
		const char *what;
		std::vector<double> times;
		int steps;
		double multiplier;
		double T;
		int steady, version;
		std::vector<std::string> lines;
		// The sum of the period lengths written, which can differ from T: two steady periods of
		// 1000 give 2000, and a list that ends at 10 gives 10 for a T of 50.
		const char *simulation_time;
	} cases[] = {
		{"T at the end of the second period", {0, 100, 200, 300}, 5, 1.0, 200, 0, 3,
			{"      100.         5        1.", "        0.      1000", "      100.         5        1.",
				"        0.      1000"},
			"200"},
		{"a cut period of one step", {0, 100}, 1, 1.0, 40, 0, 3,
			{"       40.         1       -1.", "       40.", "        0.      1000"}, "40"},
		{"steady with MT3D 1.86", {0, 1, 2}, 3, 1.5, 1000, 1, 2,
			{"     1000.         1       1.5", "        0.      1000", "     1000.         1       1.5",
				"        0.      1000"},
			"2000"},
		{"steady with MT3D96: cut without step lengths", {0, 100}, 4, 1.0, 50, 1, 3,
			{"       50.         2        1.", "        0.      1000"}, "50"},
		{"T beyond the last period", {0, 10}, 2, 1.0, 50, 0, 4,
			{"       10.         2        1.", "        0.      1000"}, "10"},
		// The engine reads step lengths for a multiplier of 0: they are written.
		{"a multiplier of 0 in a cut period", {0, 100}, 4, 0.0, 50, 0, 3,
			{"       50.         2        0.", "       25.       25.", "        0.      1000"}, "50"},
	};
	for (auto &c : cases)
	{
		// Add_Periods appends, so the period of SetUp or of the case before has to go first.
		periods.Clear();
		Add_Periods(periods, c.times, c.steps, c.multiplier);
		settings._perlen = c.T;
		EXPECT_EQ(Periods(c.steady, c.version), c.lines) << c.what;
		// Read after Periods, since it is the translation that sets the value, in a section chosen
		// by the engine version.
		EXPECT_STREQ(ini->Find_Value(MT3D_Section(c.version), "Simulation time"), c.simulation_time) << c.what;
	}
	// Nothing to simulate.
	settings._perlen = 0.0;
	MT3D_BT_TRANSLATOR writer = Writer();
	EXPECT_EQ(Refusal(writer), "MT3D basic translation: Simulation time must be > 0");
}

TEST_F(BasicTransport, StartingConcentrationsFromZonesHoldConstantCellsAtTheirSchedule)
{
	initial.Add(new INIT_CONC_PROPERTY(1, 2.0));
	initial.Add(new INIT_CONC_PROPERTY(2, -1.0)); // not set
	Constant_Properties(5.0);
	// Domain row 0 is the engine's row 2, so the cells changed here show in lines[21]. Both a
	// reference without a zone and a zone with a negative concentration come out as 0.
	model->Cell(1, 0, 0)->Set_Init_Ref(3); // beyond the zones
	model->Cell(1, 1, 0)->Set_Init_Ref(2);
	// A constant-concentration cell starts at its concentration, with or without a zone.
	model->Cell(1, 2, 0)->Set_Init_Ref(3);
	model->Cell(1, 2, 0)->Set_Cncn_Ref(1);
	units.mass = 1;   // pounds
	units.length = 1; // feet
	std::vector<std::string> lines = Lines(Text());
	// 2 mg/L in pounds per cubic foot: 2e-3 x 2.205 x 0.02832; 5 mg/L the held cell, with the
	// digits their 4-byte reals need, in a field that holds them.
	EXPECT_EQ(lines[19], "       100        1. (9G12.4)                    1 Starting Conc. (SCONC) - Layer 1");
	// No cell of this row was changed, so it holds the 2 mg/L of zone 1 throughout.
	EXPECT_EQ(lines[20], " 1.248912e-4 1.248912e-4 1.248912e-4");
	EXPECT_EQ(lines[21], "          0.          0.  3.12228e-4");
}

TEST_F(BasicTransport, StartingConcentrationsFromFilesAndAnEarlierRun)
{
	// x, y, value lines: a short line and one without a value add nothing.
	Write(Path("top.xyz"), "5 10 3.0\n1 2\n15 10 3.0\n25 30 3.0\n1 2 \n");
	Write(Path("bottom.xyz"), "5 10 4.0\n25 30 4.0\n");
	IMPORT_FILE_LIST files;
	files.Add(new IMPORT_FILE_ENTRY{1, 2, Path("top.xyz")});
	files.Add(new IMPORT_FILE_ENTRY{2, 2, Path("bottom.xyz")});
	starting.source = STARTING_FROM_ASCII_FILES;
	starting.files = &files;
	{
		MT3D_BT_TRANSLATOR writer = Writer();
		// The writer is given a new pair of sources each time one is made; the test does not
		// delete them.
		writer.Own_Sources(new IDW_HEADS, new SURFER_HEADS);
		std::vector<std::string> lines = Lines(Run(writer));
		// Points of equal value interpolate to that value everywhere, so 3.0 mg/L gives 3.e-3 in
		// each cell. The index stays at 20 because the icbund arrays before it are written row by
		// row even where they are uniform.
		EXPECT_EQ(lines[20], "      3.e-3      3.e-3      3.e-3");
		EXPECT_EQ(lines[21], "      3.e-3      3.e-3      3.e-3");
		EXPECT_EQ(lines[22], "         0     4.e-3 (10G11.4)                   1 Starting Conc. (SCONC) - Layer 2");
	}
	// A file that cannot be read: the layer starts at 0.0 and the translation says so.
	files.Go_To(2)->file_name = Path("missing.xyz");
	{
		MT3D_BT_TRANSLATOR writer = Writer();
		writer.Own_Sources(new IDW_HEADS, new SURFER_HEADS);
		std::vector<std::string> lines = Lines(Run(writer));
		EXPECT_EQ(lines[22], "         0        0. (10G11.4)                   1 Starting Conc. (SCONC) - Layer 2");
		// A missing file is only noted and the file is still written; a bad value, as in the next
		// block, refuses the translation.
		EXPECT_EQ(writer.Notes(), (std::vector<std::string>{"The starting concentration file " + Path("missing.xyz") +
									   " of layer 2 cannot be read: the layer starts at 0.0"}));
	}
	// A concentration the zones would not take stops the translation with its line.
	Write(Path("bottom.xyz"), "5 10 4.0\n25 30 -4.0\n");
	files.Go_To(2)->file_name = Path("bottom.xyz");
	{
		MT3D_BT_TRANSLATOR writer = Writer();
		writer.Own_Sources(new IDW_HEADS, new SURFER_HEADS);
		EXPECT_EQ(Refusal(writer), "The starting concentrations of layer 2 cannot be interpolated: Line 2 of " +
		                               Path("bottom.xyz") + ": \"-4.0\" is out of range: a dispersivity or concentration "
		                               "is 0 to 1e+10 (concentration).");
	}
	// An earlier run's concentrations, copied as they are (a negative one as 0).
	std::vector<result_file::RECORD> records = result_file::Records({1, 2}, 3, 2);
	std::string bytes = result_file::File_Bytes(records, false);
	float negative = -1e30f;
	// The first value of the first record comes after 44 bytes of header. Overwriting it puts a
	// negative concentration into a file that is otherwise well formed.
	std::memcpy(&bytes[44], &negative, 4); // top layer, engine row 1, column 1
	result_file::Write(Path("old.ucn"), bytes);
	// Starts from a new object so that the list of files set above does not stay behind.
	starting = STARTING_CONCENTRATIONS();
	starting.source = STARTING_FROM_PREVIOUS_RUN;
	starting.previous_run = Path("old.ucn");
	std::vector<std::string> lines = Lines(Text());
	// The numbers are not converted from mg/L: 1001 stays 1.001e3. They step by 1 per column, 10
	// per row and 100 per layer, so a row or layer out of order would show.
	EXPECT_EQ(lines[20], "         0.    1.001e3    1.002e3");
	EXPECT_EQ(lines[21], "     1.01e3    1.011e3    1.012e3");
	EXPECT_EQ(lines[24], "     1.11e3    1.111e3    1.112e3");
	starting.previous_run = Path("none.ucn");
	MT3D_BT_TRANSLATOR writer = Writer();
	lines = Lines(Run(writer));
	EXPECT_EQ(lines[19], "         0        0. (10G11.4)                   1 Starting Conc. (SCONC) - Layer 1");
	// One note for each of the two layers, as both were to come from the same file.
	ASSERT_EQ(writer.Notes().size(), 2u);
	EXPECT_EQ(writer.Notes()[0], "The concentrations of layer 1 cannot be read from " + Path("none.ucn") +
									 ": the layer starts at 0.0");
}

TEST_F(BasicTransport, ObservationPointsAboveTheModelAreListedAndRefused)
{
	STAND_IN_OBSERVATIONS points;
	// The first point falls in layer 2, row 1, column 2: z = 2 is in the lower layer, y = 30 in
	// the northern row and x = 15 in the second column. The second lies above the top at 10.
	points.points = {{"Well A", 15.0, 30.0, 2.0}, {"High", 25.0, 10.0, 12.5}};
	observations = &points;
	MT3D_BT_TRANSLATOR writer = Writer();
	EXPECT_EQ(Refusal(writer), "Observation points lie above or below the model:\nHigh at 25, 10, 12.5");
	// The file can be read after the refusal: the records are written first, with -1 in place of
	// the cell of a point that has none.
	std::vector<std::string> tail = Lines(Read(Path("site.BT3")));
	auto at = std::find(tail.begin(), tail.end(), "         2         1");
	ASSERT_NE(at, tail.end());
	EXPECT_EQ(at[1], "         2         1         2");
	EXPECT_EQ(at[2], "        -1        -1        -1");
	ASSERT_EQ(writer.Invalid_Observations().size(), 1u);
	// The edge is the model surface the point lies beyond, here the top. The count of observations
	// still includes this point.
	EXPECT_EQ(writer.Invalid_Observations()[0].edge, 10.0);
	EXPECT_EQ(settings._nobs, 2);
}

// One cell refers to zone 2, which has no record, and zone 1 has its porosity set to -1.0. Both
// come out as 0, so the layer is uniform and takes a single record.
TEST_F(BasicTransport, PorosityOfAZoneWithoutARecordIsNone)
{
	model->Cell(1, 0, 0)->Set_S_Ref(2);
	static_cast<STORAGE_PROPERTY *>(storage.First())->Set_Total_Porosity(-1.0);
	std::vector<std::string> lines = Lines(Text());
	EXPECT_EQ(lines[11], "         0        0. (10G11.4)                   1 Total Porosity (PRSITY) - Layer 1");
}

} // namespace

TEST_F(BasicTransport, TheSimulationTimeKeepsEveryDigitItsFieldHolds)
{
	periods.Clear();
	Add_Periods(periods, {0, 5000});
	settings._perlen = 4565.625;
	// The only period, 0 to 5000, is cut at the simulation time, so the first ten characters of
	// its record are that time.
	std::vector<std::string> lines = Periods();
	ASSERT_FALSE(lines.empty());
	EXPECT_EQ(lines[0].substr(0, 10), "  4565.625");
	settings._perlen = 1.0 / 3.0;
	lines = Periods();
	ASSERT_FALSE(lines.empty());
	// The zero before the point is left out, which makes room for eight digits after the leading
	// blank.
	EXPECT_EQ(lines[0].substr(0, 10), " .33333333");
}

TEST_F(BasicTransport, ArraysOfEveryDigitAreReadBackAsTheFourByteRealsNearestThem)
{
	// Widths, surfaces, porosities and starting concentrations of seven to nine digits and
	// more, each column a zone of its own: what the engine reads of each is the 4-byte real
	// nearest to the model's value.
	model = Domain(1, 1, 2, 1000.0, 1000.0, 20.0);
	// Three cuts through the one column make four, and the two below make three rows, with widths
	// that have no short decimal form.
	for (double x : {12.3456789, 135.792468, 1000.0 / 3.0})
		model->Insert_Column(x);
	for (double y : {0.123456789, 500.0 / 7.0})
		model->Insert_Row(y);
	const int NC = model->Columns(), NR = model->Rows();
	// Both tables are read by column number and need at least as many entries as there are
	// columns, four here.
	const double porosities[] = {0.123456789, 0.2345678901, 0.31415927, 0.1, 1.0 / 3.0};
	const double concentrations[] = {12.3456789, 1.0 / 7.0, 987.654321, 0.00123456789, 2.5};
	for (int c = 0; c < NC; ++c)
	{
		// Zone 1 already exists in the storage list from SetUp, so these start at 2; the initial
		// list is empty and starts at 1.
		storage.Add(new STORAGE_PROPERTY(2 + c, 1e-5, 0.2, 0.25, porosities[c]));
		initial.Add(new INIT_CONC_PROPERTY(1 + c, concentrations[c]));
		for (int r = 0; r < NR; ++r)
			for (int k = 0; k < 2; ++k)
			{
				model->Cell(k, c, r)->Set_S_Ref(2 + c);
				model->Cell(k, c, r)->Set_Init_Ref(static_cast<int16_t>(1 + c));
				// The surfaces fall with column and row, so the values differ from cell to cell:
				// the top at column 0, row 0 is 40 - 1.23456789 = 38.76543211.
				model->Set_Surface_Elevation(k + 1, c, r, 20.0 * (k + 1) - 1.23456789 * (c + 1) - 0.0987654321 * r);
			}
	}
	const std::string text = Text();
	std::vector<double> delr, delc;
	Engine_Widths(*model, delr, delc);
	// Layer index 1 is the upper of the two, which the file calls Layer 1.
	auto box = [&](int k, int c, int r) { return model->Cell_Box_At(k, c, r); };
	UNIT_CONVERTER convert(&units);
	// Each entry names an array by its title and gives its rows, columns and expected values. The
	// widths count as one row, and concentrations are converted first because the file holds them
	// in internal units.
	Expect_Read_Back(
		text,
		{{"cell column delta", 1, NC, delr},
	     {"cell row delta", 1, NR, delc},
	     {"Htop/Water table elevation", NR, NC, In_File(NC, NR, [&](int c, int r) { return box(1, c, r).z + box(1, c, r).dz; })},
	     {"Layer Thickness(DZ) - Layer 1", NR, NC, In_File(NC, NR, [&](int c, int r) { return box(1, c, r).dz; })},
	     {"Total Porosity (PRSITY) - Layer 2", NR, NC, In_File(NC, NR, [&](int c, int) { return porosities[c]; })},
	     {"Starting Conc. (SCONC) - Layer 1", NR, NC,
	      In_File(NC, NR, [&](int c, int) { return convert.Concentration_To_Internal(concentrations[c]); })}});
}
