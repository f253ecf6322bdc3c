#include "engread.h"
#include "tranfix.h"

#include "core/gvassert.h"
#include "core/numtext.h"
#include "tests/core/sizelimit.h"

#include <cfloat>
#include <cmath>
#include <functional>

namespace {

// A writer whose Translate is whatever the test hands it.
class TEST_WRITER : public PACKAGE_TRANSLATOR
{
public:
	TEST_WRITER(const std::string &path, std::function<void(TEST_WRITER &)> body_) : body(std::move(body_))
	{
		Set_File_Name(path);
	}
	int Translate() override
	{
		if (!output)
			return Not_Open();
		body(*this);
		return 1;
	}
	std::function<void(TEST_WRITER &)> body;
	using PACKAGE_TRANSLATOR::engine_exact;
};

struct REAL_CASE
{
	int width;
	double value;
	int decimals;
	const char *text;
};

} // namespace

TEST(WriteReal, GivesTheShortestExponentFormThatFits)
{
	const REAL_CASE cases[] = {
		{10, 1.0, 3, "        1."},       {10, 0.0, 3, "        0."},      {11, 0.1, 4, "      1.e-1"},
		{11, 1234.5, 4, "   1.2345e3"},     {11, -0.00123, 4, "   -1.23e-3"}, {11, 1e100, 4, "     1.e100"},
		{11, 3.14159, 4, "     3.1416"},    {10, -1.2345e-123, 3, " -1.2e-123"}, {10, 1.0e30, 3, "     1.e30"},
		{10, 100.0, 7, "      1.e2"},       {12, 12.5, 5, "      1.25e1"},  {10, -0.0, 3, "       -0."},
	};
	for (const REAL_CASE &c : cases)
		EXPECT_EQ(PACKAGE_TRANSLATOR::Real_Text(c.width, c.value, c.decimals), c.text)
			<< c.width << " " << c.value << " " << c.decimals;
}

TEST(WriteReal, KeepsEveryDigitOnlyWhereTheShortFormLosesSome)
{
	// 1.0 reads back from "1." and keeps its form; 12.34567 would become 12.35.
	EXPECT_EQ(PACKAGE_TRANSLATOR::Exact_Real_Text(10, 1.0, 3), "        1.");
	EXPECT_EQ(PACKAGE_TRANSLATOR::Exact_Real_Text(10, 0.25, 3), "    2.5e-1");
	EXPECT_EQ(PACKAGE_TRANSLATOR::Exact_Real_Text(10, 12.34567, 3), " 1.23457e1");
	EXPECT_EQ(PACKAGE_TRANSLATOR::Exact_Real_Text(11, 100.0 / 3.0, 4), " 3.333333e1");
}

TEST(EngineField, CarriesAsManyDigitsAsTheEnginesFourByteRealNeedsAndTheWidthHolds)
{
	const REAL_CASE cases[] = {
		// What the short form reads back as the value's 4-byte real keeps that form.
		{11, 0.1, 4, "      1.e-1"},
		{11, 0.001, 4, "      1.e-3"},
		{11, 1234.5, 4, "   1.2345e3"},
		{11, 0.0010000000001, 4, "      1.e-3"},
		{12, 12.5, 5, "      1.25e1"},
		// Further digits as the 4-byte real needs them, as many as fit.
		{11, 12.345678, 4, " 1.234568e1"},
		{12, 128.12346, 5, " 1.2812346e2"},
		{11, 1.234567e-4, 4, " 1.23457e-4"},
		{11, 1.0 / 3.0, 4, " 3.33333e-1"},
		{16, 1.0 / 3.0, 4, "   3.33333333e-1"},
		{12, 1.1, 5, "         1.1"},
		{12, -0.3, 5, "      -3.e-1"},
		{11, 9.99999996, 4, " 9.99999996"},
		{11, -0.00123456, 4, " -1.2346e-3"},
		{11, 0.0010000005, 4, "      1.e-3"},
	};
	for (const REAL_CASE &c : cases)
	{
		char field[NUMBER_TEXT_ROOM];
		EXPECT_EQ(std::string(field, static_cast<size_t>(Put_Engine_Field(field, c.width, c.value, c.decimals))),
		          c.text)
			<< c.width << " " << c.value << " " << c.decimals;
	}
	// Wide enough, every value reads back as its own 4-byte real or, where it lies near the
	// middle between two, as one of them.
	uint64_t state = 7;
	for (int i = 0; i < 20000; ++i)
	{
		state = state * 6364136223846793005ULL + 1442695040888963407ULL;
		const double value = std::ldexp(static_cast<double>(state >> 11) / 9007199254740992.0 - 0.5,
		                                static_cast<int>(state % 80) - 40);
		char field[NUMBER_TEXT_ROOM];
		const int length = Put_Engine_Field(field, 16, value, 4);
		EXPECT_LE(length, 16);
		const float back = static_cast<float>(std::strtod(std::string(field, static_cast<size_t>(length)).c_str(), nullptr));
		const float own = static_cast<float>(value);
		EXPECT_TRUE(back == own || back == std::nextafter(own, back))
			<< std::string(field, static_cast<size_t>(length)) << " " << value;
	}
}

TEST(EngineField, AFixedFieldKeepsWhatHeldItsValueElseTheDigitsItHolds)
{
	// The fields of the lists and records (wells, drains, heads, rivers, barriers, transport
	// sources), ten columns that an engine reads into a 4-byte real.
	struct
	{
		double value;
		int decimals;
		const char *text;
	} cases[] = {
		{-500.0, 4, "     -5.e2"},          // as it always was
		{0.05000000000000000277, 4, "     5.e-2"}, // a product: its text held its 4-byte real
		{-1234.5678, 4, " -1234.568"},          // once -1.2346e3
		{12.3456789, 7, " 12.345679"},          // its 4-byte real's, the field full
		{98765.4321, 4, " 98765.432"},
		{1.23456789e-7, 7, " 1.2346e-7"},       // the most the field holds
		{100.0 / 3.0, 4, " 33.333333"},
	};
	for (auto &c : cases)
		EXPECT_EQ(Engine_Field_Text(10, c.value, c.decimals), c.text) << c.value;
	// A field read by its columns alone gives up its blank for one more digit, and only then.
	struct
	{
		double value;
		const char *text;
	} whole[] = {
		{-1234.5678, "-1234.5678"},
		{-1234.5678 * 1000.0 / 1200.0, "-1028.8065"},
		{1.23456789e-7, "1.23457e-7"},
		{-500.0, "     -5.e2"},
		{100.0 / 3.0, " 33.333333"},
		{-100.0 / 3.0, "-33.333333"},
	};
	for (auto &c : whole)
		EXPECT_EQ(Engine_Field_Text(10, c.value, 4, true), c.text) << c.value;
	// The engine reads no value further from it than from the field as it was written, and
	// where ten columns hold the digits its 4-byte real needs, reads that real.
	for (double value : Digits_Values())
	{
		const std::string text = Engine_Field_Text(10, value, 4);
		ASSERT_EQ(text.size(), 10u) << value;
		float read, before;
		ASSERT_TRUE(Engine_Real(text, 0, read)) << text;
		ASSERT_TRUE(Engine_Real(PACKAGE_TRANSLATOR::Real_Text(10, value, 4), 0, before));
		EXPECT_LE(std::fabs(read - value), std::fabs(before - value)) << value << " as " << text;
		if (std::fabs(value) >= 1.0 && std::fabs(value) < 1e6)
			EXPECT_EQ(read, static_cast<float>(value)) << value << " as " << text;
	}
}

TEST(EngineField, TakesTheDecimalsThePowerOfTenOfItsFirstDigitLeavesRoom)
{
	// The power of ten as the engine writers have always reckoned it: the binary exponent's
	// estimate, one up when the value reaches the next power as std::pow makes it.
	auto power_of = [](double value) {
		const double magnitude = std::fabs(value);
		if (!(magnitude > 0.0))
			return 0;
		const int estimate = ((std::ilogb(magnitude) < -1022 ? -1023 : std::ilogb(magnitude)) * 78913) >> 18;
		return magnitude >= std::pow(10.0, estimate + 1) ? estimate + 1 : estimate;
	};
	auto expected = [&](int width, double value, int decimals) {
		const int power = power_of(value);
		const int length = power == 0 ? 0 : 1 + (power < 0) + (std::abs(power) >= 100 ? 3 : std::abs(power) >= 10 ? 2 : 1);
		const int room = width - 3 - (value < 0.0) - length;
		char field[NUMBER_TEXT_ROOM];
		return std::string(field, static_cast<size_t>(Put_Compact_Field(field, width, value,
		                                                                  std::max(decimals, std::min(8, room)))));
	};
	// Every power of ten a double reaches, its neighbours and values of many digits just past
	// it and just below the next, where the power changes; the smallest and largest values.
	std::vector<double> values = {0.0, -0.0, 5e-324, 1e-310, DBL_MIN, DBL_MAX, -DBL_MAX, 9.5, 99.5, 0.95};
	for (int k = -330; k <= 308; ++k)
	{
		const double power = std::pow(10.0, k);
		for (double v : {power, std::nextafter(power, 0.0), std::nextafter(power, HUGE_VAL), 1.2345678901 * power,
		                 -9.87654321 * power})
			if (std::isfinite(v)) // past the largest double the products are infinite: no number
				values.push_back(v);
	}
	for (double value : values)
		for (int width : {11, 12, 16})
		{
			char field[NUMBER_TEXT_ROOM];
			ASSERT_EQ(std::string(field, static_cast<size_t>(Put_Engine_Field(field, width, value, 4))),
			          expected(width, value, 4))
				<< width << " " << value;
		}
}

TEST_F(TranslateTest, WriteRealRefusesWidthsAndDecimalsBeyondItsFormats)
{
	setenv("GVTEMP", folder.c_str(), 1);
	EXPECT_EXIT(PACKAGE_TRANSLATOR::Real_Text(99, 1.0, 3), testing::ExitedWithCode(127), "");
	EXPECT_EXIT(PACKAGE_TRANSLATOR::Real_Text(10, 1.0, 10), testing::ExitedWithCode(127), "");
	unsetenv("GVTEMP");
	std::string log = Read(Path("gvdr.log"));
	EXPECT_NE(log.find("width < 99"), std::string::npos) << log;
	EXPECT_NE(log.find("dplaces < 10"), std::string::npos) << log;
}

TEST(UniformTests, CompareEveryElementExactly)
{
	double a[] = {5.0, 5.0}, b[] = {5.0, 5.0}, c[] = {0.0, -0.0}, d[] = {5.0, 5.000001};
	double *same[] = {a, b}, *zeros[] = {c, c}, *other[] = {a, d};
	EXPECT_EQ(Is_Uniform_Matrix(same, 2, 2), 1);
	EXPECT_EQ(Is_Uniform_Matrix(zeros, 2, 2), 1);
	EXPECT_EQ(Is_Uniform_Matrix(other, 2, 2), 0);
	EXPECT_EQ(Is_Uniform_Matrix(other, 1, 2), 1); // a 1 x 2 corner of it
	EXPECT_EQ(Is_Uniform_Matrix(other, 0, 0), 1);
	EXPECT_EQ(Is_Uniform_Vector(d, 2), 0);
	EXPECT_EQ(Is_Uniform_Vector(c, 2), 1);
	EXPECT_EQ(Is_Uniform_Vector(d, 0), 1);
}

class ArrayBlocks : public TranslateTest
{
protected:
	// A columns x rows array whose value at [c][r] is given.
	std::string Matrix(int columns, int rows, std::function<double(int, int)> value, int per_line = 10,
	                   int unit = 11, int print = 0)
	{
		std::vector<std::vector<double>> array(static_cast<size_t>(columns), std::vector<double>(rows));
		std::vector<double *> pointers;
		for (int c = 0; c < columns; ++c)
		{
			for (int r = 0; r < rows; ++r)
				array[c][r] = value(c, r);
			pointers.push_back(array[c].data());
		}
		TEST_WRITER writer(Path("matrix"), [&](TEST_WRITER &w) {
			w.Write_Matrix(pointers.data(), per_line, "G", 11, 4, "label", columns, rows, unit, print);
		});
		return Run(writer);
	}
};

TEST_F(ArrayBlocks, AUniformArrayIsItsControlRecordAlone)
{
	EXPECT_EQ(Matrix(3, 2, [](int, int) { return 5.0; }, 15),
	          "         0        5. (15G11.4)                   0 label\n");
	// Its constant keeps every digit.
	EXPECT_EQ(Matrix(3, 2, [](int, int) { return 12.34567; }, 15, 11, -1),
	          "         0  12.34567 (15G11.4)                  -1 label\n");
	// A constant of more digits than ten columns hold: the values follow, in a field that
	// holds them, as many to a line as the line held.
	EXPECT_EQ(Matrix(3, 2, [](int, int) { return 1.23456789e-7; }, 15, 11, -1),
	          "        11        1. (11G14.4)                  -1 label\n"
	          " 1.23456789e-7 1.23456789e-7 1.23456789e-7\n"
	          " 1.23456789e-7 1.23456789e-7 1.23456789e-7\n");
}

TEST_F(ArrayBlocks, AValueOfMoreDigitsThanTheFieldHoldsWidensTheArraysField)
{
	// Four digits fit the field as it was; eight do not, and every value takes the wider
	// field, the values that held keeping their text.
	std::vector<std::string> lines = Lines(Matrix(12, 1, [](int c, int) { return c == 5 ? -1.2345678e-12 : 0.25 * c; }));
	ASSERT_EQ(lines.size(), 3u);
	EXPECT_EQ(lines[0], "        11        1. (7G15.4)                    0 label");
	EXPECT_EQ(lines[1], "             0.         2.5e-1          5.e-1         7.5e-1             1. -1.2345678e-12"
	                    "            1.5");
	// Values the field held keep the file as it was.
	EXPECT_EQ(Lines(Matrix(12, 1, [](int c, int) { return 0.25 * c; }))[0],
	          "        11        1. (10G11.4)                   0 label");
}

TEST_F(ArrayBlocks, RowsComeFromTheHighestIndexEachOnItsOwnLines)
{
	std::vector<std::string> lines =
		Lines(Matrix(25, 2, [](int c, int r) { return r * 100.0 + c; }, 10));
	ASSERT_EQ(lines.size(), 7u);
	EXPECT_EQ(lines[0], "        11        1. (10G11.4)                   0 label");
	EXPECT_EQ(lines[1], "       1.e2     1.01e2     1.02e2     1.03e2     1.04e2     1.05e2     1.06e2     1.07e2     1.08e2     1.09e2");
	EXPECT_EQ(lines[3], "      1.2e2     1.21e2     1.22e2     1.23e2     1.24e2");
	EXPECT_EQ(lines[4], "         0.         1.         2.         3.         4.         5.         6.         7.         8.         9.");
	// Twenty columns: exactly two lines a row, no empty line.
	EXPECT_EQ(Lines(Matrix(20, 2, [](int c, int r) { return r + c; }, 10)).size(), 5u);
}

// An array written one value at a time: each value's Engine_Text of the compact field the
// writers had for it, in the field the longest needs; its control record and value lines.
std::string Array_One_By_One(int columns, int rows, const std::function<double(int, int)> &value, int per_line,
                             int width, int decimals)
{
	const int width_asked = width;
	int longest = 0;
	for (int c = 0; c < columns; ++c)
		for (int r = 0; r < rows; ++r)
			longest = std::max(longest, static_cast<int>(Engine_Text(value(c, r), PACKAGE_TRANSLATOR::Real_Text(
			                                                                          width_asked, value(c, r), decimals))
			                                                 .size()));
	Widen_Field(longest, width, per_line);
	std::string text = Gv_Format("%10i", 11) + "        1." + Array_Format(per_line, "G", width, decimals, 1) +
	                   Gv_Format("%10i label\n", 0);
	for (int r = rows - 1; r >= 0; --r)
	{
		for (int c = 0; c < columns; ++c)
		{
			std::string field = Engine_Text(value(c, r), PACKAGE_TRANSLATOR::Real_Text(width_asked, value(c, r), decimals));
			text += std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(field.size()))), ' ') + field;
			if ((c + 1) % per_line == 0)
				text += '\n';
		}
		if (columns % per_line != 0)
			text += '\n';
	}
	return text;
}

TEST_F(ArrayBlocks, LargeArraysMadeInBandsOnOtherThreadsHoldTheTextOfTheirValuesOneByOne)
{
	// Just below and at the size made on the helper threads, bands that do not divide the
	// rows, lines that do not divide the columns; runs of equal values (zones) across the
	// bands beside values of their own, from the caller's columns and from a block.
	// Some arrays with values of more digits than the field holds (widened), some of values
	// of few.
	struct CASE
	{
		int columns, rows, per_line, width, decimals;
		bool widened;
	} cases[] = {{255, 257, 10, 11, 4, false}, {256, 256, 10, 11, 4, true}, {500, 300, 15, 11, 4, false},
	             {37, 4001, 10, 12, 5, true}, {4000, 23, 10, 12, 5, false}};
	for (const CASE &k : cases)
	{
		auto value = [&k](int c, int r) {
			int zone = (c / 7 + r / 5) % 11;
			if (zone % 3 == 0)
				return 0.25 * zone;
			if (k.widened)
				return zone == 1 ? -1.2345678e-12 * (c + 1) : std::sin(0.01 * c) * 1e3 + r * 1e-3 - 20.0;
			return std::round(std::sin(0.01 * c) * 1e3) / 8 + r;
		};
		std::string want = Array_One_By_One(k.columns, k.rows, value, k.per_line, k.width, k.decimals);
		std::vector<std::vector<double>> array(static_cast<size_t>(k.columns), std::vector<double>(k.rows));
		std::vector<double *> pointers;
		for (int c = 0; c < k.columns; ++c)
		{
			for (int r = 0; r < k.rows; ++r)
				array[c][r] = value(c, r);
			pointers.push_back(array[c].data());
		}
		TEST_WRITER from_columns(Path("columns"), [&](TEST_WRITER &w) {
			w.Write_Matrix(pointers.data(), k.per_line, "G", k.width, k.decimals, "label", k.columns, k.rows, 11, 0);
			// The caller's array may change at once: the text already taken is the old one's.
			array[0][0] = -1.0;
		});
		EXPECT_TRUE(Run(from_columns) == want) << k.columns << " x " << k.rows;
		array[0][0] = value(0, 0);
		TEST_WRITER from_block(Path("block"), [&](TEST_WRITER &w) {
			std::shared_ptr<LANE_NUMBERS> block = w.Array_Block(static_cast<size_t>(k.columns) * k.rows);
			for (int c = 0; c < k.columns; ++c)
				std::copy(array[c].begin(), array[c].end(), block->begin() + static_cast<long>(c) * k.rows);
			w.Write_Matrix(block, k.per_line, "G", k.width, k.decimals, "label", k.columns, k.rows, 11, 0);
		});
		EXPECT_TRUE(Run(from_block) == want) << k.columns << " x " << k.rows;
		EXPECT_EQ(want.find(Gv_Format("G%d.", k.width)) == std::string::npos, k.widened) << want.substr(0, 80);
	}
}

TEST_F(ArrayBlocks, AVectorIsWrittenValueByValueEvenWhenUniform)
{
	std::vector<double> values(12, 2.0);
	TEST_WRITER writer(Path("vector"), [&](TEST_WRITER &w) {
		w.Write_Vector(values.data(), 10, "G", 11, 4, "widths", 12, 15, 0);
	});
	std::vector<std::string> lines = Lines(Run(writer));
	ASSERT_EQ(lines.size(), 3u);
	EXPECT_EQ(lines[0], "        15 1.00e+000 (10G11.4)                   0 widths");
	EXPECT_EQ(lines[2], "         2.         2.");
}

TEST_F(ArrayBlocks, EveryValueIsReadBackAsItsFourByteRealInEveryWritersField)
{
	// The fields the package writers ask for: the basic package's heads, the block-centred
	// flow arrays, recharge and evapotranspiration, the particle tracker's elevations and the
	// transport arrays; the engine's precision or not; from the caller's columns or a block,
	// small or made in bands; each array of values of seven to nine digits and more, and each
	// of them alone as a uniform array.
	struct FIELD
	{
		int per_line, width, decimals;
		bool engine_exact;
	} fields[] = {{10, 12, 5, true}, {10, 11, 4, true}, {15, 11, 4, false}, {10, 11, 4, false}, {10, 12, 5, false}};
	const std::vector<double> &values = Digits_Values();
	for (const FIELD &f : fields)
		for (int columns : {7, 400})
		{
			const int rows = columns == 7 ? 3 : 200; // 80,000 values: made in bands
			std::vector<double> array(static_cast<size_t>(columns) * rows);
			for (size_t i = 0; i < array.size(); ++i)
				array[i] = values[(i * 7 + i / 3) % values.size()] * (i % 5 == 4 ? -1 : 1);
			for (bool from_block : {false, true})
			{
				TEST_WRITER writer(Path("array"), [&](TEST_WRITER &w) {
					w.engine_exact = f.engine_exact;
					if (from_block)
					{
						std::shared_ptr<LANE_NUMBERS> block = w.Array_Block(array.size());
						std::copy(array.begin(), array.end(), block->begin());
						w.Write_Matrix(block, f.per_line, "G", f.width, f.decimals, "label", columns, rows, 11, 0);
						return;
					}
					std::vector<double *> columns_of;
					for (int c = 0; c < columns; ++c)
						columns_of.push_back(array.data() + static_cast<size_t>(c) * rows);
					w.Write_Matrix(columns_of.data(), f.per_line, "G", f.width, f.decimals, "label", columns, rows, 11, 0);
				});
				ENGINE_ARRAY read = Engine_Array(Run(writer), "label", rows, columns);
				ASSERT_EQ(read.error, "") << f.width << " " << columns;
				ASSERT_EQ(read.values,
				          Four_Byte_Reals(In_File(columns, rows, [&](int c, int r) { return array[static_cast<size_t>(c) * rows + r]; })))
					<< f.width << " " << columns << " " << read.fmtin;
			}
		}
	for (const FIELD &f : fields)
		for (double value : values)
		{
			std::vector<double> column(3, value);
			double *columns_of[] = {column.data(), column.data()};
			TEST_WRITER writer(Path("uniform"), [&](TEST_WRITER &w) {
				w.engine_exact = f.engine_exact;
				w.Write_Matrix(columns_of, f.per_line, "G", f.width, f.decimals, "label", 2, 3, 11, 0);
				w.Write_Vector(column.data(), f.per_line, "G", f.width, f.decimals, "vector", 3, 11, 0);
			});
			const std::string text = Run(writer);
			ENGINE_ARRAY read = Engine_Array(text, "label", 3, 2);
			ASSERT_EQ(read.error, "") << value;
			EXPECT_EQ(read.values, std::vector<float>(6, static_cast<float>(value))) << value << " " << text;
			read = Engine_Array(text, "vector", 1, 3);
			ASSERT_EQ(read.error, "") << value;
			EXPECT_EQ(read.values, std::vector<float>(3, static_cast<float>(value))) << value << " " << text;
		}
}

TEST_F(TranslateTest, AFileThatCannotBeCreatedStopsTheTranslationNamingIt)
{
	std::string path = Path("missing/folder/model.BAS");
	TEST_WRITER writer(path, [](TEST_WRITER &w) { w.New_Line(); });
	EXPECT_EQ(writer.Open(), 0);
	EXPECT_EQ(writer.Error_Text(), "File " + path + " cannot be created, translation aborted: No such file or directory.");
	EXPECT_EQ(writer.Translate(), 0);
	EXPECT_EQ(writer.Close(), 1);
}

TEST_F(TranslateTest, LongPathsAndTheirCaseAreKept)
{
	std::string name = Path(std::string(120, 'a') + "/Model.Bas");
	std::filesystem::create_directories(std::filesystem::path(name).parent_path());
	TEST_WRITER writer(name, [](TEST_WRITER &w) { w.Write_Int(7, 3); });
	EXPECT_EQ(Run(writer), "  7");
	EXPECT_EQ(writer.File_Name(), name);
}

TEST_F(TranslateTest, AWriteThatFailsIsReportedByCloseWithItsReason)
{
	// A size limit in place of a full disk: the old file stays whole.
	std::string path = Path("model.BCF");
	Write(path, "the last good one\n");
	TEST_WRITER writer(path, [](TEST_WRITER &w) {
		for (int i = 0; i < 300000; ++i)
			w.Write_Int(i, 10);
	});
	ASSERT_EQ(writer.Open(), 1);
	writer.Translate();
	EXPECT_EQ(With_File_Size_Limit(100000, [&] { return writer.Close(); }), 0);
	EXPECT_EQ(writer.Error_Text(),
	          "File " + path + " cannot be written, translation aborted: File too large; the file is kept as it was.");
	EXPECT_EQ(Read(path), "the last good one\n");

	// A device is no file to replace.
	TEST_WRITER device("/dev/full", [](TEST_WRITER &w) { w.Write_Int(1, 10); });
	EXPECT_EQ(device.Open(), 0);
	EXPECT_EQ(device.Error_Text(), "File /dev/full cannot be created, translation aborted: it is not a file");
}

TEST(FileNames, ReplaceExtensionCutsAtTheLastDot)
{
	EXPECT_EQ(Replace_Extension("/p/site.GVF", ".gvr"), "/p/site.gvr");
	EXPECT_EQ(Replace_Extension("site", ".gvr"), "site.gvr");
	EXPECT_EQ(Replace_Extension("/p.q/site", ".gvr"), "/p.gvr");
}

TEST(FileNames, GetLineCutsTheLineEndAndKeepsTheBufferAtTheEnd)
{
	FILE *file = std::tmpfile();
	std::fputs("first\r\nlast", file);
	std::rewind(file);
	char buffer[64];
	EXPECT_STREQ(Get_Line(buffer, sizeof buffer, file), "first");
	EXPECT_STREQ(Get_Line(buffer, sizeof buffer, file), "last");
	EXPECT_STREQ(Get_Line(buffer, sizeof buffer, file), "last");
	std::fclose(file);
}

TEST(Schedules, APeriodCoversAStressPeriodWithinItOrOpenToTheEnd)
{
	struct
	{
		double start, stop, sp_start, sp_stop;
		int covers;
	} cases[] = {
		{0, 100, 0, 50, 1}, {0, 100, 50, 150, 0}, {0, 100, 100, 200, 0}, {10, 20, 0, 20, 0},
		{0, -1.0, 500, 600, 1}, {100, -1.0, 50, 150, 0},
	};
	for (auto &c : cases)
		EXPECT_EQ(Period_Covers(TIME_INTERVAL(c.start, c.stop), TIME_INTERVAL(c.sp_start, c.sp_stop)), c.covers)
			<< c.start << " " << c.stop << " " << c.sp_start;
}

namespace {

// The form as the C library's "%<width>.<decimals>e" gives it, made compact step by step.
std::string Reference_Form(int width, double value, int decimals)
{
	std::string text;
	do
	{
		char number[64];
		std::snprintf(number, sizeof number, "%.*e", decimals, value);
		std::string mantissa = number, exponent;
		size_t e = mantissa.find('e');
		if (e != std::string::npos)
		{
			exponent = mantissa.substr(e + 1);
			mantissa.resize(e);
		}
		if (mantissa.find('.') != std::string::npos)
			while (mantissa.back() == '0')
				mantissa.pop_back();
		bool negative = !exponent.empty() && exponent[0] == '-';
		size_t first = exponent.find_first_not_of("+-0");
		std::string digits = first == std::string::npos ? "" : exponent.substr(first);
		text = " " + mantissa + (digits.empty() ? "" : (negative ? "e-" : "e") + digits);
		if (static_cast<int>(text.size()) > width)
			--decimals;
	} while (static_cast<int>(text.size()) > width && decimals > 0);
	return std::string(text.size() < static_cast<size_t>(width) ? width - text.size() : 0, ' ') + text;
}

} // namespace

TEST(WriteReal, AgreesWithTheCLibrarysRoundingEverywhere)
{
	// Values of every magnitude, halves that round either way, nines that carry.
	std::vector<double> values = {0.5, 2.5, 1.25, 0.125, 9.99995, 99999.5, 1.00005, 0.15, 0.35, 1e-300, 5e-324,
	                              1.7976931348623157e308, 123456789.0, 2.675, 1.0 / 3.0};
	unsigned long long seed = 12345;
	for (int i = 0; i < 200000; ++i)
	{
		seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
		double mantissa = static_cast<double>(seed >> 11) / 9007199254740992.0;
		int exponent = static_cast<int>((seed >> 3) % 80) - 40;
		double value = (seed & 4 ? -1 : 1) * mantissa * std::pow(10.0, exponent);
		if (i % 3 == 0) // short decimals, ties among them
			value = std::round(value * 1e4) / 1e4;
		values.push_back(value);
	}
	for (double value : values)
		for (int decimals = 1; decimals <= 9; decimals += 2)
			for (int width : {10, 11, 12})
				ASSERT_EQ(PACKAGE_TRANSLATOR::Real_Text(width, value, decimals), Reference_Form(width, value, decimals))
					<< value << " " << width << " " << decimals;
}

namespace {

// FNV-1a, 64 bits: a check of many texts, which tells that none of their bytes changed.
struct TEXT_CHECK
{
	uint64_t sum = 14695981039346656037ULL;
	void Add(const char *text, size_t length)
	{
		for (size_t i = 0; i < length; ++i)
			sum = (sum ^ static_cast<unsigned char>(text[i])) * 1099511628211ULL;
		sum = (sum ^ '|') * 1099511628211ULL;
	}
	void Add(const std::string &text) { Add(text.data(), text.size()); }
};

// The values an array of a family holds, made by exact operations alone (no library function
// whose last bit may differ from one machine to another), the even ones negative.
std::vector<double> Family_Values(int family)
{
	static const double tens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
	                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
	uint64_t seed = 1234567 + static_cast<uint64_t>(family);
	auto next = [&seed] {
		seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
		return seed >> 11;
	};
	// A whole number of `digits` digits over or times a power of ten.
	auto scaled = [&](int digits, int low, int high) {
		uint64_t whole = next() % static_cast<uint64_t>(tens[digits]);
		const int power = low + static_cast<int>(next() % static_cast<uint64_t>(high - low + 1));
		return power < 0 ? static_cast<double>(whole) / tens[-power] : static_cast<double>(whole) * tens[power];
	};
	std::vector<double> values;
	for (int i = 0; i < 1500; ++i)
	{
		double value = 0.0;
		switch (family)
		{
		case 0: // typed values of few digits
			value = scaled(1 + static_cast<int>(next() % 5), -12, 8);
			break;
		case 1: // typed values of seven to nine digits
			value = scaled(7 + static_cast<int>(next() % 3), -22, 14);
			break;
		case 2: // the 4-byte reals of typed values
			value = static_cast<float>(scaled(1 + static_cast<int>(next() % 9), -20, 12));
			break;
		case 3: // surfaces: a level and a part of it, as 4-byte reals
			value = static_cast<float>(10.0 * static_cast<double>(next() % 400) - 1000.0 +
			                           static_cast<double>(next() % 100000) / 99991.0);
			break;
		case 4: // products and quotients of typed values and 4-byte reals, as the derived arrays
		{
			const double a = scaled(1 + static_cast<int>(next() % 4), -6, 2);
			const double b = static_cast<float>(scaled(3 + static_cast<int>(next() % 6), -3, 3));
			value = i % 3 == 0 ? a * b : i % 3 == 1 ? a / (b + 1.0) : 1.0 / (1.0 / (a + 1e-9) + 1.0 / (b + 1e-9));
			break;
		}
		case 5: // decimal halves of one to ten digits and their neighbours, the ties of roundings
		{
			const int digits = 1 + static_cast<int>(next() % 10);
			const double half = (static_cast<double>(next() % static_cast<uint64_t>(tens[digits])) + 0.5) /
			                    tens[static_cast<size_t>(next() % 12)];
			const double around[] = {half, std::nextafter(half, 0.0), std::nextafter(half, HUGE_VAL),
			                         static_cast<float>(half)};
			value = around[i % 4];
			break;
		}
		case 6: // the 4-byte reals about the powers of two, whose neighbours lie closer below
		{
			const float power = std::ldexp(1.0f, static_cast<int>(next() % 254) - 126);
			const float around[] = {power, std::nextafter(power, 0.0f), std::nextafter(power, INFINITY)};
			value = around[i % 3];
			break;
		}
		case 7: // the edges: zeros, subnormals, the largest and smallest of both kinds of real
		{
			const double edges[] = {0.0, 5e-324, 1e-310, DBL_MIN, DBL_MAX, FLT_MIN, FLT_MAX,
			                        std::nextafter(static_cast<double>(FLT_MAX), HUGE_VAL), 3.4028235e38, 1e39,
			                        1e-38, 1e-45, 1.4e-45, 1e-46, 1e300, 1e-300, HUGE_VAL, NAN};
			value = edges[i % (sizeof edges / sizeof edges[0])];
			if (i >= 100)
				value = std::nextafter(value, i % 3 ? 0.0 : HUGE_VAL);
			break;
		}
		default: // bits at random: every exponent
		{
			const uint64_t bits = next() << 11 ^ next();
			std::memcpy(&value, &bits, sizeof value);
			value = std::fabs(value);
			break;
		}
		}
		values.push_back(i % 2 ? value : -value);
	}
	return values;
}

} // namespace

TEST_F(ArrayBlocks, EveryWritersTextOfEveryKindOfValueKeepsItsBytes)
{
	// The checks of the texts as they are: a faster way of making them makes the same bytes.
	struct FAMILY
	{
		const char *name;
		uint64_t fields, matrices;
	} families[] = {
		{"typed values of few digits", 6902417076620720628ULL, 4178255526228809517ULL},
		{"typed values of seven to nine digits", 10662168135540996715ULL, 11417931899983999099ULL},
		{"4-byte reals of typed values", 1918150161488761309ULL, 9287606711802784116ULL},
		{"surfaces", 13369077817396377354ULL, 2485032296288710573ULL},
		{"products and quotients", 12895247498138526314ULL, 5171531254495340873ULL},
		{"decimal halves and their neighbours", 10858597332489530167ULL, 439977103661822561ULL},
		{"4-byte reals about the powers of two", 13984451544431159047ULL, 15056492613513307515ULL},
		{"the edges", 663946551636541653ULL, 3480568028463716713ULL},
		{"bits at random", 11788201540512624603ULL, 866946710615041464ULL},
	};
	for (int family = 0; family < static_cast<int>(sizeof families / sizeof families[0]); ++family)
	{
		const std::vector<double> values = Family_Values(family);
		TEXT_CHECK fields;
		for (double value : values)
			for (int width : {8, 10, 11, 12, 13, 15})
				for (int decimals = 1; decimals <= 9; ++decimals)
				{
					char field[NUMBER_TEXT_ROOM];
					fields.Add(field, static_cast<size_t>(Put_Array_Field(field, width, value, decimals, false)));
					fields.Add(field, static_cast<size_t>(Put_Array_Field(field, width, value, decimals, true)));
					fields.Add(Engine_Text(value, PACKAGE_TRANSLATOR::Real_Text(width, value, decimals)));
					if (width >= 10)
						fields.Add(Engine_Field_Text(width, value, decimals));
				}
		// Whole arrays in the writers' fields, in zones of equal values, made in bands.
		TEXT_CHECK matrices;
		const int columns = 300, rows = 250;
		for (int field = 0; field < 3; ++field)
		{
			const int width[] = {11, 12, 10}, decimals[] = {4, 5, 3};
			TEST_WRITER writer(Path("array"), [&](TEST_WRITER &w) {
				w.engine_exact = field == 1;
				std::shared_ptr<LANE_NUMBERS> block = w.Array_Block(static_cast<size_t>(columns) * rows);
				for (int c = 0; c < columns; ++c)
					for (int r = 0; r < rows; ++r)
						(*block)[static_cast<size_t>(c) * rows + r] =
							values[static_cast<size_t>((c / 3 + r / 2 * 7 + field) % static_cast<int>(values.size()))];
				w.Write_Matrix(block, 10, "G", width[field], decimals[field], "label", columns, rows, 11, 0);
				double *uniform[] = {&block->at(0), &block->at(0)};
				w.Write_Matrix(uniform, 10, "G", width[field], decimals[field], "uniform", 1, 1, 11, 0);
				w.Write_Vector(block->data(), 15, "G", width[field], decimals[field], "vector", 40, 12, 0);
			});
			matrices.Add(Run(writer));
		}
		EXPECT_EQ(fields.sum, families[family].fields) << families[family].name;
		EXPECT_EQ(matrices.sum, families[family].matrices) << families[family].name;
	}
}
