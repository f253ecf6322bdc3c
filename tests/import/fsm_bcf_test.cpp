// The block-centred-flow reader: which arrays each layer type reads, the widths, the
// elevation table and the conductivity zones of the second pass.
#include "import/fsm_bcf.h"

#include "core/numfmt.h"
#include "core/unitconv.h"
#include "core/units.h"
#include "import/leakance.h"
#include "translate/bcf2tran.h"
#include "importtest.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>

namespace {

// ISS IBCFCB HDRY IWDFLG WETFCT IWETIT IHDWET, then LAYCON.
std::string Head(int iss, const std::string &laycon, int iwdflg = 0)
{
	char line[96];
	std::snprintf(line, sizeof line, "%10d%10d%10s%10d%10s%10d%10d\n", iss, 0, "-999.", iwdflg, "1.0", 1, 0);
	return std::string(line) + laycon + "\n";
}

// TRPY, DELR and DELC as constants.
std::string Widths(const char *delr = "100.0", const char *delc = "50.0")
{
	return Control(0, "1.0") + Control(0, delr) + Control(0, delc);
}

// Units whose conductivity conversion changes nothing: metres, days, m/d.
MODEL_UNITS Metres_Per_Day()
{
	MODEL_UNITS units;
	units.length = 0;
	units.time = 3;
	units.conductivity = 3;
	return units;
}

std::string Zones(DLLIST<K_PROPERTY> &list)
{
	std::ostringstream text;
	for (K_PROPERTY *k = list.First(); k; k = list.Next())
		text << k->number << ":" << k->kx << "," << k->ky << "," << k->kz << " ";
	return text.str();
}

// The conductivity zones of a model layer, northern row first.
std::string Layer_Zones(IMPORT_MODEL_DOMAIN &model, int layer)
{
	std::ostringstream text;
	for (int r = model.Rows() - 1; r >= 0; --r)
		for (int c = 0; c < model.Columns(); ++c)
			text << model.Cell(layer, c, r)->K_Ref() << (c + 1 == model.Columns() ? "\n" : " ");
	return text.str();
}

// The leakances of Kz = Kx / 10 between two rows of cells 1 thick, in (4F20.16).
std::string Leakances(std::vector<double> upper, std::vector<double> lower)
{
	std::string line;
	for (size_t i = 0; i < upper.size(); ++i)
		line += Gv_Format("%20.16f", 1.0 / (0.5 / (upper[i] / 10) + 0.5 / (lower[i] / 10)));
	return line + "\n";
}

class Blockflow : public ImportTest
{
protected:
	// Sizes the model and runs the first pass; then the surfaces are set flat at the
	// model-order elevations given, and the second pass runs.
	int Two_Passes(const std::string &text, int layers, int rows, int columns, const std::vector<double> &elevations,
	               int digits = 6)
	{
		model.Resize(layers, rows, columns);
		std::string path = Write("model.bcf", text);
		first = std::make_unique<BCF_FSM>(path.c_str(), &model);
		if (!first->Run())
		{
			error = first->Get_Error_Message();
			return 0;
		}
		if (!elevations.empty())
			model.Set_Layer_Elevations(elevations);
		second = std::make_unique<BCF_FSM>(path.c_str(), &model, &units);
		second->Set_Significant_Digits(digits);
		if (!second->Run())
		{
			error = second->Get_Error_Message();
			return 0;
		}
		return 1;
	}
	IMPORT_MODEL_DOMAIN model;
	MODEL_UNITS units = Metres_Per_Day();
	std::unique_ptr<BCF_FSM> first, second;
	std::string error;
};

TEST_F(Blockflow, EachLayerTypeReadsItsArraysInTheEnginesOrder)
{
	// Type 0 above type 3: _tran and _vcont, then _hy, _bot and _top; transient runs read
	// _sf1 for both and _sf2 for the second. Every array has its own value, so a misread
	// order shows in the zones and surfaces.
	const std::string steady = Head(1, " 0 3") + Widths() + Control(0, "100.0") + Control(0, "0.1") + Control(0, "5.0") +
	                           Control(0, "10.0") + Control(0, "20.0");
	const std::string transient = Head(0, " 0 3") + Widths() + Control(0, "0.001") + Control(0, "100.0") +
	                              Control(0, "0.1") + Control(0, "0.002") + Control(0, "5.0") + Control(0, "10.0") +
	                              Control(0, "0.3") + Control(0, "20.0");
	for (const std::string &text : {steady, transient})
	{
		ASSERT_EQ(Two_Passes(text, 2, 2, 3, {10, 20, 60}), 1) << error;
		EXPECT_EQ(first->Elevations(), (std::vector<double>{0, 20, 10}));
		EXPECT_EQ(first->Known_Flags(), (std::vector<int>{1, 0, 0}));
		EXPECT_EQ(first->Model_Order_Elevations(), (std::vector<double>{10, 20, 0}));
		// Layer 1: 100 / (60 - 20); layer 2: 5. Kz gives back the leakance 0.1 between the
		// layers, 40 and 10 thick, with one fraction of Kx in both.
		EXPECT_EQ(Zones(second->Conductivities()), "1:2.5,2.5,2.25 2:5,5,4.5 ");
		EXPECT_NEAR(Writer_Leakance(40, 2.25, 10, 4.5), 0.1, 1e-12);
		EXPECT_EQ(Layer_Zones(model, 1), "1 1 1\n1 1 1\n");
		EXPECT_EQ(Layer_Zones(model, 0), "2 2 2\n2 2 2\n");
		EXPECT_EQ(model.Surface_Elevation(0, 2, 1), 10.0f);
		EXPECT_EQ(model.Surface_Elevation(1, 2, 1), 20.0f);
		EXPECT_EQ(model.Surface_Elevation(2, 2, 1), 60.0f);
		EXPECT_EQ(second->Layer_Types(), (std::vector<int>{0, 3}));
	}
}

TEST_F(Blockflow, ConstantWidthsAndWidthsRead)
{
	ASSERT_EQ(Two_Passes(Head(1, " 0") + Control(0, "1.0") + Control(0, "100.0") +
	                         Control(1, "2.0", "(2F5.0)") + "   10   20\n   30\n" + Control(0, "1.0"),
	                     1, 3, 5, {0, 1}),
	          1)
		<< error;
	std::vector<double> x(6), y(4);
	model.Column_Lines(x.data());
	model.Row_Lines(y.data());
	EXPECT_EQ(x, (std::vector<double>{0, 100, 200, 300, 400, 500}));
	EXPECT_EQ(y, (std::vector<double>{0, 60, 100, 120}));
}

TEST_F(Blockflow, ZonesRoundToTheSignificantDigitsInTheOrderFirstMet)
{
	// 1234.5 and 1230.0 are 1230 to three digits; 1250 is a zone of its own.
	ASSERT_EQ(Two_Passes(Head(1, " 0") + Widths() + Control(1, "1.0", "(3F8.1)") + "  1234.5  1230.0  1250.0\n", 1, 1,
	                     3, {0, 1}, 3),
	          1)
		<< error;
	EXPECT_EQ(Zones(second->Conductivities()), "1:1230,1230,123 2:1250,1250,125 ");
	EXPECT_EQ(Layer_Zones(model, 0), "1 1 2\n");

	// Zones run over the layers: a value first met in the second layer after four in the
	// first is zone 5; the third layer's cells reuse zone 2. (The leakances are those of
	// Kz = Kx / 10 over layers 1 thick, which come back.)
	ASSERT_EQ(Two_Passes(Head(1, " 0 0 0") + Widths() + Control(1, "1.0", "(4F4.0)") + "   1   2   3   4\n" +
	                         Control(1, "1.0", "(4F20.16)") + Leakances({1, 2, 3, 4}, {5, 1, 1, 1}) +
	                         Control(1, "1.0", "(4F4.0)") + "   5   1   1   1\n" + Control(1, "1.0", "(4F20.16)") +
	                         Leakances({5, 1, 1, 1}, {2, 2, 2, 2}) + Control(0, "2.0"),
	                     3, 1, 4, {0, 1, 2, 3}),
	          1)
		<< error;
	EXPECT_EQ(Layer_Zones(model, 2), "1 2 3 4\n");
	EXPECT_EQ(Layer_Zones(model, 1), "5 1 1 1\n");
	EXPECT_EQ(Layer_Zones(model, 0), "2 2 2 2\n");
	EXPECT_EQ(second->Conductivities().Count(), 5);
}

TEST_F(Blockflow, ZonesOfAWideModelAreNumberedInTheOrderFirstMetAcrossItsColumns)
{
	// The widest model, so that its columns are worked in many pieces: values recur far
	// apart along a row, in the other row and in the other layer, and some appear first late.
	const int columns = MAX_COLUMNS, rows = 2;
	auto array = [&](int layer) {
		std::string text = Control(1, "1.0", "(10F6.0)");
		for (int r = 0; r < rows; ++r)
			for (int c = 0; c < columns; ++c)
			{
				const int value = layer == 0 ? (c * 7 + r * 3) % 13 + 1 : (c > columns - 100 ? 40 + c % 3 : (c * 5) % 17 + 1);
				text += Gv_Format("%6d.", value).substr(1) + ((c + 1) % 10 == 0 || c + 1 == columns ? "\n" : "");
			}
		return text;
	};
	ASSERT_EQ(Two_Passes(Head(1, " 0 0") + Widths() + array(0) + Control(0, "0.05") + array(1), 2, rows, columns,
	                     {0, 1, 2}),
	          1)
		<< error;
	std::vector<const K_PROPERTY *> records;
	for (K_PROPERTY *k = second->Conductivities().First(); k; k = second->Conductivities().Next())
		records.push_back(k);
	ASSERT_GT(records.size(), 20u) << Zones(second->Conductivities());
	for (size_t i = 0; i < records.size(); ++i)
	{
		EXPECT_EQ(records[i]->number, static_cast<int>(i) + 1);
		for (size_t j = 0; j < i; ++j)
			EXPECT_FALSE(records[i]->kx == records[j]->kx && records[i]->kz == records[j]->kz) << i << " " << j;
	}
	// The file's first layer, then the columns, then the file's rows (north first).
	int next = 1;
	for (int layer = 1; layer >= 0; --layer)
		for (int c = 0; c < columns; ++c)
			for (int r = rows - 1; r >= 0; --r)
			{
				const int zone = model.Cell(layer, c, r)->K_Ref();
				ASSERT_GE(zone, 1);
				ASSERT_LE(zone, next) << "layer " << layer << ", column " << c << ", row " << r;
				if (zone == next)
					++next;
			}
	EXPECT_EQ(next, static_cast<int>(records.size()) + 1);
}

TEST_F(Blockflow, BottomArraysMakeTheTableMeansAndTheCellBottoms)
{
	// One type-1 layer: _hy and _bot; the mean of 10, 10, 10, 20 is 12.5.
	ASSERT_EQ(Two_Passes(Head(1, " 1") + Widths() + Control(0, "3.0") + Control(1, "1.0", "(2F5.0)") +
	                         "   10   10\n   10   20\n",
	                     1, 2, 2, {}),
	          1)
		<< error;
	EXPECT_EQ(first->Elevations(), (std::vector<double>{0, 12.5}));
	EXPECT_EQ(first->Known_Flags(), (std::vector<int>{1, 0}));
	// The file's second row, second column is the southern row's eastern cell.
	EXPECT_EQ(model.Surface_Elevation(0, 1, 0), 20.0f);
	EXPECT_EQ(model.Surface_Elevation(0, 0, 0), 10.0f);
	EXPECT_EQ(model.Surface_Elevation(0, 1, 1), 10.0f);
	EXPECT_EQ(Zones(second->Conductivities()), "1:3,3,0.3 ");
}

TEST_F(Blockflow, TheUnitsDigitOfLaconIsTheLayerType)
{
	// 13: averaging 10, type 3; 30 is the engines' old code for averaging 20, type 0.
	ASSERT_EQ(Two_Passes(Head(1, "3013") + Widths() + Control(0, "100.0") + Control(0, "0.1") + Control(0, "5.0") +
	                         Control(0, "10.0") + Control(0, "20.0"),
	                     2, 1, 1, {10, 20, 30}),
	          1)
		<< error;
	EXPECT_EQ(second->Layer_Types(), (std::vector<int>{0, 3}));
	EXPECT_EQ(second->Averaging(), (std::vector<int>{20, 10}));
	// One fraction of Kx in both layers, 10 thick, gives back the leakance 0.1.
	EXPECT_EQ(Zones(second->Conductivities()), "1:10,10,1.5 2:5,5,0.75 ");

	// Forty layer types a line: the 41st comes from the next line.
	std::string laycon;
	for (int k = 0; k < 40; ++k)
		laycon += " 0";
	std::string text = Head(1, laycon + "\n13") + Widths();
	std::vector<double> flat;
	for (int k = 0; k <= 41; ++k)
		flat.push_back(k);
	// Leakances of Kz = Kx / 10 over layers 1 thick: 1 / (5 / 7 + 5 / 7), and 1 / (5 / 7 + 5 / 9)
	// above the last.
	for (int k = 0; k < 40; ++k)
		text += Control(0, "7.0") + Control(0, k < 39 ? "0.7" : "0.7875");
	text += Control(0, "9.0") + Control(0, "0.0") + Control(0, "1.0");
	ASSERT_EQ(Two_Passes(text, 41, 1, 1, flat), 1) << error;
	EXPECT_EQ(second->Layer_Types()[40], 3);
	EXPECT_EQ(Zones(second->Conductivities()), "1:7,7,0.7 2:9,9,0.9 ");
}

TEST_F(Blockflow, Failures)
{
	struct CASE
	{
		const char *name;
		std::string text;
		const char *error;
	};
	const CASE cases[] = {
		{"layer type 4", Head(1, " 4") + Widths(), "LAYCON 4 of layer 1: the layer type must be 0 to 3 and the averaging "
		                                           "0 to 3"},
		{"averaging 40", Head(1, "40") + Widths(), "LAYCON 40 of layer 1: the layer type must be 0 to 3 and the averaging "
		                                           "0 to 3"},
		{"no layer arrays", Head(1, " 0") + Widths(), "The file ends where a number is expected"},
		{"no widths", Head(1, " 0"), "The file ends where a number is expected"},
		{"empty", "", "The file ends where a number is expected"},
	};
	for (const CASE &c : cases)
	{
		EXPECT_EQ(Two_Passes(c.text, 1, 1, 1, {0, 1}), 0) << c.name;
		EXPECT_EQ(error, c.error) << c.name;
	}
}

TEST_F(Blockflow, ATransmissivityCellWithoutThicknessKeepsTheValueAsKxAndIsCounted)
{
	ASSERT_EQ(Two_Passes(Head(1, " 0") + Widths() + Control(1, "1.0", "(2F5.0)") + "    4    8\n", 1, 1, 2, {5, 5}), 1)
		<< error;
	EXPECT_EQ(Layer_Zones(model, 0), "1 2\n");
	EXPECT_EQ(Zones(second->Conductivities()), "1:4,4,0.4 2:8,8,0.8 ");
	EXPECT_EQ(second->no_thickness, std::vector<int>{2});
}

TEST_F(Blockflow, InactiveCellsThatAWettingArrayLetTheEngineWetStartDry)
{
	// An unconfined layer over a confined one, 2 rows by 3 columns, wetting. The upper layer
	// is inactive but for the first cell of the second row; WETDRY 2 2 -2 over 0 2 0.
	const std::string text = Head(1, " 1 0", 1) + Widths() + Control(0, "5.0") + Control(0, "10.0") +
	                         Control(0, "0.001") + Control(1, "1.0", "(3F5.0)") + "    2    2   -2\n    0    2    0\n" +
	                         Control(0, "100.0");
	model.Resize(2, 2, 3);
	for (int c = 0; c < 3; ++c)
		for (int r = 0; r < 2; ++r)
			model.Cell(1, c, r)->Set_Active(c == 0 && r == 0);
	std::map<std::string, std::vector<double>> arrays;
	first = std::make_unique<BCF_FSM>(Write("model.bcf", text).c_str(), &model);
	first->sink = [&](const char *name, int layer, const REAL_MATRIX &values) {
		arrays[name + std::to_string(layer)].assign(values.Values().begin(), values.Values().end());
	};
	ASSERT_EQ(first->Run(), 1) << first->Get_Error_Message();
	// The cells of the first row and the middle one of the second are dry cells the engine
	// may wet: active, marked to start dry; the last of the second row stays inactive.
	std::string active;
	for (int r = 1; r >= 0; --r)
		for (int c = 0; c < 3; ++c)
			active += model.Cell(1, c, r)->Active() ? "1" : "0";
	EXPECT_EQ(active, "111110");
	EXPECT_EQ(first->dry_start, (std::vector<std::vector<char>>{{1, 0, 1, 1, 1, 0}, {}}));
	EXPECT_EQ(first->Dry_Start_Count(), 4);
	// The threshold and sign most cells have; the active cells that differ, named.
	EXPECT_EQ(first->wetting_read, 1);
	EXPECT_EQ(first->wetting_threshold, 2.0);
	EXPECT_EQ(first->wet_from_sides, 1);
	EXPECT_EQ(first->wetting_differs, 2);
	ASSERT_EQ(first->differing.size(), 2u);
	EXPECT_EQ(first->differing[0].row, 2);
	EXPECT_EQ(first->differing[0].column, 1);
	EXPECT_EQ(first->differing[0].wetdry, 0.0);
	EXPECT_EQ(first->differing[1].row, 1);
	EXPECT_EQ(first->differing[1].column, 3);
	EXPECT_EQ(first->differing[1].wetdry, -2.0);
	// Every layer array went to the sink as read; the widths were kept.
	EXPECT_EQ(arrays["_hy0"], std::vector<double>(6, 5.0));
	EXPECT_EQ(arrays["_wetdry0"], (std::vector<double>{2, 0, 2, 2, -2, 0}));
	EXPECT_EQ(arrays["_tran1"], std::vector<double>(6, 100.0));
	EXPECT_EQ(arrays.size(), 5u);
	EXPECT_EQ(first->delr_read, std::vector<double>(3, 100.0));
	EXPECT_EQ(first->delc_read, std::vector<double>(2, 50.0));

	// The second pass joins the cells that start dry to the layer below: Kz gives back the
	// leakance there too.
	model.Set_Layer_Elevations({0, 10, 30});
	second = std::make_unique<BCF_FSM>(Path("model.bcf").c_str(), &model, &units);
	ASSERT_EQ(second->Run(), 1) << second->Get_Error_Message();
	EXPECT_EQ(second->leakance_lost, (std::vector<int>{0, 0}));
	DLLIST<K_PROPERTY> &zones = second->Conductivities();
	K_PROPERTY *upper = zones.Go_To(model.Cell(1, 2, 1)->K_Ref()), *lower = zones.Go_To(model.Cell(0, 2, 1)->K_Ref());
	ASSERT_TRUE(upper && lower);
	EXPECT_NEAR(Writer_Leakance(20, upper->kz, 10, lower->kz), 0.001, 1e-6 * 0.001);
}

TEST_F(Blockflow, AWettingArrayOfZerosWetsNoCell)
{
	model.Resize(1, 1, 2);
	model.Cell(0, 1, 0)->Set_Active(0);
	first = std::make_unique<BCF_FSM>(
		Write("model.bcf", Head(1, " 1", 1) + Widths() + Control(0, "5.0") + Control(0, "10.0") + Control(0, "0.0"))
			.c_str(),
		&model);
	ASSERT_EQ(first->Run(), 1) << first->Get_Error_Message();
	EXPECT_EQ(first->wetting_read, 0);
	EXPECT_FALSE(model.Cell(0, 1, 0)->Active());
	EXPECT_EQ(first->Dry_Start_Count(), 0);
}

// FNV-1a over the bits of what an import made.
struct BITS_HASH
{
	uint64_t value = 0xcbf29ce484222325ULL;
	template <class T> void Add(const T &item)
	{
		unsigned char bytes[sizeof(T)];
		std::memcpy(bytes, &item, sizeof(T));
		for (unsigned char b : bytes)
			value = (value ^ b) * 0x100000001b3ULL;
	}
};

TEST_F(Blockflow, ZonesOfLeakancesNotFromTheRuleKeepTheirBits)
{
	// A transient model of every layer type whose leakances follow no one fraction of Kx, so
	// that every column's Kz comes from the search for the least spread: the zones' values
	// and every cell's zones are pinned bit for bit, their Kz with the digits that give the
	// translation the data set's leakances to write, their Ss and Sy with those that give it
	// its storage to write, every digit as the data set has it.
	const int layers = 5, rows = 12, columns = 15;
	uint64_t seed = 12345;
	auto next = [&seed] {
		seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
		return static_cast<double>(seed >> 11) * 0x1p-53;
	};
	auto array = [&](const char *format, const char *field, int per_line, const std::function<double()> &value) {
		std::string text = Control(1, "1.0", format);
		for (int r = 0; r < rows; ++r)
			for (int c = 0; c < columns; ++c)
				text += Gv_Format(field, value()) + ((c + 1) % per_line == 0 || c + 1 == columns ? "\n" : "");
		return text;
	};
	const int types[layers] = {3, 1, 0, 2, 3};
	std::vector<double> vconts; // as read, layer by layer, each row by row
	// The half resistance of each cell that the leakances between them follow: of Kz
	// anywhere from a thousandth to the whole of Kx.
	std::vector<double> half;
	for (int i = 0; i < layers * rows * columns; ++i)
		half.push_back(std::pow(10.0, 1.0 + 3.0 * next()));
	auto half_of = [&](int k, size_t i) { return half[static_cast<size_t>(k * rows * columns) + i]; };
	std::string text = Head(0, " 3 1 0 2 3") + Widths();
	for (int k = 0; k < layers; ++k)
	{
		const int type = types[k];
		const double top = 100.0 - 20.0 * k;
		text += array("(10F10.5)", "%10.5f", 10, [&] { return 0.001 + 0.2 * next(); });
		// Conductivities of a few values (their Kz all differ), transmissivities of many.
		if (type == 0 || type == 2)
			text += array("(10F10.3)", "%10.3f", 10, [&] { return 5.0 + 500.0 * next(); });
		else
			text += array("(10F10.3)", "%10.3f", 10, [&] { return 0.5 + static_cast<int>(next() * 7) * 3.25; });
		if (type == 1 || type == 3)
			text += array("(10F10.3)", "%10.3f", 10, [&] { return top - 20.0 + 4.0 * next(); });
		size_t cell = 0;
		if (k + 1 < layers)
			text += array("(8F14.10)", "%14.10f", 8, [&] {
				const size_t i = cell++;
				const double vcont = next() < 0.02 ? 0.0 : 1.0 / (half_of(k, i) + half_of(k + 1, i));
				vconts.push_back(std::strtod(Gv_Format("%14.10f", vcont).c_str(), nullptr));
				return vcont;
			});
		if (type == 2 || type == 3)
		{
			text += array("(10F10.5)", "%10.5f", 10, [&] { return 0.05 + 0.2 * next(); });
			text += array("(10F10.3)", "%10.3f", 10, [&] { return top - 4.0 * next(); });
		}
	}
	ASSERT_EQ(Two_Passes(text, layers, rows, columns, {0, 20, 40, 60, 80, 100}), 1) << error;
	BITS_HASH k_hash, s_hash, cells;
	for (K_PROPERTY *k = second->Conductivities().First(); k; k = second->Conductivities().Next())
	{
		k_hash.Add(k->number);
		k_hash.Add(k->kx);
		k_hash.Add(k->ky);
		k_hash.Add(k->kz);
	}
	for (STORAGE_PROPERTY *s = second->Storages().First(); s; s = second->Storages().Next())
	{
		s_hash.Add(s->number);
		s_hash.Add(s->Ss());
		s_hash.Add(s->Sy());
	}
	for (int L = 0; L < layers; ++L)
		for (int c = 0; c < columns; ++c)
			for (int r = 0; r < rows; ++r)
			{
				cells.Add(model.Cell(L, c, r)->K_Ref());
				cells.Add(model.Cell(L, c, r)->S_Ref());
			}
	EXPECT_EQ(second->Conductivities().Count(), 897);
	EXPECT_EQ(second->Storages().Count(), 900);
	EXPECT_EQ(second->leakance_lost, (std::vector<int>{0, 2, 1, 0, 0}));
	EXPECT_EQ(second->no_thickness, (std::vector<int>{0, 0, 0, 0, 0}));
	// Every leakance the data set gives is written as it is from the Kz kept, but those no
	// positive Kz gives back, and those that are the inverse of no double (the writer's
	// leakance is one over the cells' resistance): these the engine reads as the data set's
	// 4-byte real, to whose digits the translation writes them.
	UNIT_CONVERTER converter(&units);
	auto an_inverse = [](double vcont) {
		double low = 1.0 / vcont, high = low;
		for (int i = 0; i < 16; ++i, low = std::nextafter(low, 0.0), high = std::nextafter(high, HUGE_VAL))
			if (1.0 / low == vcont || 1.0 / high == vcont)
				return true;
		return false;
	};
	int differ = 0, no_inverse = 0;
	for (int k = 0; k + 1 < layers; ++k)
		for (int r = 0; r < rows; ++r)
			for (int c = 0; c < columns; ++c)
			{
				CELL *upper = model.Cell(layers - 1 - k, c, rows - 1 - r), *lower = model.Cell(layers - 2 - k, c, rows - 1 - r);
				auto kz = [&](CELL *cell) {
					return converter.Conductivity_To_Internal(second->Conductivities().Go_To(cell->K_Ref())->kz);
				};
				const double written =
					Writer_Leakance(model.Cell_Box(upper).dz, kz(upper), model.Cell_Box(lower).dz, kz(lower));
				const double vcont = vconts[static_cast<size_t>((k * rows + r) * columns + c)];
				if (BCF2_TRANSLATOR::Written_Value(written) == vcont)
					continue;
				if (vcont > 0.0 && !an_inverse(vcont))
				{
					++no_inverse;
					EXPECT_EQ(static_cast<float>(written), static_cast<float>(vcont));
					continue;
				}
				++differ;
			}
	EXPECT_EQ(differ, 3);
	EXPECT_EQ(no_inverse, 13);
	EXPECT_EQ(k_hash.value, 2629144695558762948u);
	EXPECT_EQ(s_hash.value, 7978230994718256672u);
	EXPECT_EQ(cells.value, 9910881947168230102u);
}

} // namespace
