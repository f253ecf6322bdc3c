// Numbers as the engines' FORTRAN input reads them: fields, formats walked value by
// value, and the items of list-directed input.
#include "import/fortfmt.h"
#include "import/fsm.h"

#include "importtest.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct REAL_CASE
{
	const char *field;
	int digits;
	int scale;
	double value;
};

TEST(FortranField, RealFieldsReadAsTheEnginesReadThem)
{
	const REAL_CASE cases[] = {
		{"   1.0D+03", 0, 0, 1000.0},   // D is an exponent letter
		{"    1.5E+3", 0, 0, 1500.0},
		{"   1.5e-02", 0, 0, 0.015},
		{"    2.5+02", 0, 0, 250.0},    // a signed exponent needs no letter
		{"     12345", 3, 0, 12.345},   // F10.3 without a point: three decimals
		{"    123E+2", 1, 0, 1230.0},   // implied decimals apply with an exponent too
		{"    12.345", 1, 0, 12.345},   // a written point wins
		{"    1.2345", 0, 1, 0.12345},  // 1P: without an exponent the value is divided
		{"  1.2345E1", 0, 1, 12.345},   // ... with one it is not
		{"  1 2 . 5 ", 0, 0, 12.5},     // blanks are ignored
		{"          ", 2, 0, 0.0},      // a blank field is 0
		{"    -0.125", 0, 0, -0.125},
		{"1.0Q-1    ", 0, 0, 0.1},
	};
	for (const REAL_CASE &c : cases)
	{
		double value = -99.0;
		ASSERT_TRUE(Fortran_Real(c.field, 10, c.digits, c.scale, FIELD_STRICT, value)) << c.field;
		EXPECT_DOUBLE_EQ(value, c.value) << c.field;
	}
	// The conversion is the correctly rounded one.
	double value = 0;
	ASSERT_TRUE(Fortran_Real("0.1", 3, 0, 0, FIELD_STRICT, value));
	EXPECT_EQ(value, 0.1);
	ASSERT_TRUE(Fortran_Real("123456789012345678901234567890E-10", 34, 0, 0, FIELD_STRICT, value));
	EXPECT_EQ(value, 12345678901234567890.1234567890);
}

TEST(FortranField, ArrayFieldsReadToTheCorrectlyRoundedValue)
{
	// The fields array files hold ("%10.3f", "%15.7f", integers under F10.3 with implied
	// decimals, a scale factor), each read to the value the C library reads from the same
	// digits with the power of ten written out.
	unsigned long long seed = 4242;
	for (int i = 0; i < 100000; ++i)
	{
		seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
		double magnitude = std::pow(10.0, static_cast<int>((seed >> 5) % 12) - 4);
		double v = (seed & 1 ? -1 : 1) * static_cast<double>(seed >> 11) / 9007199254740992.0 * magnitude;
		char field[64];
		int digits = 0, scale = 0, width = 10;
		std::string exact;
		switch (i % 4)
		{
		case 0:
			std::snprintf(field, sizeof field, "%10.3f", v);
			exact = field;
			break;
		case 1:
			width = 15;
			std::snprintf(field, sizeof field, "%15.7f", v);
			exact = field;
			break;
		case 2: // no point: the last three digits are the decimals
			std::snprintf(field, sizeof field, "%10lld", static_cast<long long>(v * 10.0) % 1000000000LL);
			digits = 3;
			exact = std::string(field) + "e-3";
			break;
		default: // 2P: the value is divided by a hundred
			std::snprintf(field, sizeof field, "%10.4f", std::fmod(v, 1e5));
			scale = 2;
			exact = std::string(field) + "e-2";
			break;
		}
		if (static_cast<int>(std::strlen(field)) != width)
			continue;
		// Blanks lead; the written power follows the digits directly.
		exact.erase(0, exact.find_first_not_of(' '));
		double value = 0.0;
		ASSERT_TRUE(Fortran_Real(field, width, digits, scale, FIELD_STRICT, value)) << field;
		ASSERT_EQ(value, std::strtod(exact.c_str(), nullptr)) << field << " " << digits << " " << scale;
	}
}

TEST(FortranField, PlainFieldsOfEveryShapeReadAsCharacterByCharacter)
{
	// Numbers that end a field of 8 to 16 characters are read eight bytes at once: a sign
	// or blanks before them, a point anywhere or none, and what is not such a field.
	struct PLAIN
	{
		const char *field;
		int digits;
		bool plain;
		double value;
	};
	const PLAIN cases[] = {
		{"   123.456", 0, true, 123.456},
		{"  1234.567", 0, true, 1234.567},
		{"1234567.89", 0, true, 1234567.89},  // more than eight characters
		{"  -123.456", 0, true, -123.456},
		{"  +0.00001", 0, true, 0.00001},
		{" -12345678", 0, true, -12345678.0},
		{"    123456", 2, true, 1234.56},     // no point: implied decimals
		{"        5.", 0, true, 5.0},
		{"        .5", 0, true, 0.5},
		{"      -.25", 0, true, -0.25},
		{"12.5    ", 0, true, 12.5},           // left in the field
		{"        -.", 0, false, 0},
		{"     1..25", 0, false, 0},
		{"    1 2.25", 0, false, 0},           // a blank inside
		{"\t   12.25", 0, true, 12.25},        // a tab before
		{"    1.5e+2", 0, false, 0},           // an exponent is not plain
		{"  00000000.5", 0, true, 0.5},
		{"-9007199254.740992", 0, true, -9007199254.740992},
	};
	for (const PLAIN &c : cases)
	{
		double value = 7.0, full = 7.0;
		const int width = static_cast<int>(std::strlen(c.field));
		EXPECT_EQ(Fortran_Plain_Real(c.field, width, c.digits, 0, value), c.plain) << c.field;
		if (c.plain)
		{
			EXPECT_EQ(value, c.value) << c.field;
			ASSERT_TRUE(Fortran_Real(c.field, width, c.digits, 0, FIELD_STRICT, full)) << c.field;
			EXPECT_EQ(full, c.value) << c.field;
		}
	}
}

// A field is read as written when its text is one number of the value MODFLOW reads, wholly
// inside it (not a blank field, nor one with blanks inside its text); the quick answer for plain fields never says so where the whole question does
// not.
TEST(FortranField, AFieldIsReadAsWrittenWhenItsTextIsTheOneNumberMODFLOWReads)
{
	struct CASE
	{
		const char *record;
		int column, width, digits;
		bool as_written;
		const char *written;
	};
	const CASE cases[] = {
		{"   52.00   51.00", 0, 8, 2, true, ""},
		{"52 51 51 50 49 48 48 46", 0, 8, 2, false, "52 51 51"},      // free-form under a fixed format
		{"52 51 51 50 49 48 48 46", 8, 8, 2, false, "50 49 48"},      // and across the field's edge
		{"    5200   51.00", 0, 8, 2, false, "5200"},                 // implied decimals
		{"    5200   51.00", 0, 8, 0, true, ""},                      // none under F8.0
		{"       0   51.00", 0, 8, 2, true, ""},                      // 0 is 0 either way
		{"  -12345678.5", 0, 8, 2, false, "-12345678.5"},             // wider than its field
		{"-1234.50-1234.50", 8, 8, 2, true, ""},                      // packed: no other reading
		{"        ", 0, 8, 2, false, ""},                             // blank: MODFLOW reads 0
		{"  1.5 E2", 0, 8, 2, false, ""},                             // MODFLOW skips the blank inside
		{"   1.5", 0, 8, 2, true, ""},                                // past the record's end
		{"  1.5E3 ", 0, 8, 2, true, ""},
		{"    15E2", 0, 8, 2, false, "15E2"},                         // implied decimals with an exponent
		{"   1,2.5", 0, 8, 2, false, "1 2.5"},                        // a comma parts numbers
	};
	for (const CASE &c : cases)
	{
		const int length = static_cast<int>(std::strlen(c.record));
		std::string field(c.record + std::min(c.column, length),
		                  static_cast<size_t>(std::max(0, std::min(c.width, length - c.column))));
		field.resize(static_cast<size_t>(c.width), ' ');
		double value = 0.0;
		if (!Fortran_Real(field.c_str(), c.width, c.digits, 0, FIELD_STRICT, value))
			value = 12.0; // a field MODFLOW does not read: its words decide
		std::string written = "?";
		EXPECT_EQ(Field_Read_As_Written(c.record, length, c.column, c.width, c.digits, 0, 0, value, false, &written),
		          c.as_written)
			<< c.record << " at " << c.column;
		if (!c.as_written)
			EXPECT_EQ(written, c.written) << c.record << " at " << c.column;
	}
	// Records of numbers, blanks and commas cut into fields anywhere: the quick answer
	// against the whole question.
	const char *const pieces[] = {" ", "   ", "12", "3.5", "-7", "+.25", "1234567", ".", "0", ",", "9.", "E2"};
	unsigned long long seed = 77;
	auto next = [&seed](unsigned n) {
		seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
		return static_cast<int>((seed >> 33) % n);
	};
	int plain = 0, quick = 0;
	for (int i = 0; i < 100000; ++i)
	{
		std::string record;
		while (record.size() < 40)
			record += pieces[next(sizeof pieces / sizeof pieces[0])];
		const int length = 16 + next(25), column = next(12), width = 1 + next(16), digits = next(3);
		if (column + width > length)
			continue;
		double value = 0.0;
		if (!Fortran_Plain_Real(record.c_str() + column, width, digits, 0, value))
			continue;
		++plain;
		if (!Plain_Field_As_Written(record.c_str(), length, column, width, digits))
			continue;
		++quick;
		EXPECT_TRUE(Field_Text_As_Written(record.c_str(), length, column, width, value, false))
			<< record.substr(0, static_cast<size_t>(length)) << " at " << column << ", " << width;
	}
	EXPECT_GT(quick, 500);
	EXPECT_GT(plain - quick, 500);
}

TEST(FortranField, StrictFieldsRefuseWhatIsNoNumberAndLenientOnesStop)
{
	for (const char *bad : {"1.5X", "abc", "1.0E", "1.2.3", "--1", "+"})
	{
		double value = 7.0;
		EXPECT_FALSE(Fortran_Real(bad, static_cast<int>(std::strlen(bad)), 0, 0, FIELD_STRICT, value)) << bad;
	}
	int i = 0;
	EXPECT_FALSE(Fortran_Integer("1.5E+03", 7, FIELD_STRICT, i));
	ASSERT_TRUE(Fortran_Integer("   1.5E+03", 10, FIELD_LENIENT, i));
	EXPECT_EQ(i, 1);
	ASSERT_TRUE(Fortran_Integer("  -3", 4, FIELD_STRICT, i));
	EXPECT_EQ(i, -3);
	ASSERT_TRUE(Fortran_Integer(" 1 0", 4, FIELD_STRICT, i));
	EXPECT_EQ(i, 10);
	ASSERT_TRUE(Fortran_Integer(" 1  ", 4, FIELD_STRICT, i, 1)); // BZ: trailing blanks are zeros
	EXPECT_EQ(i, 100);
	EXPECT_FALSE(Fortran_Integer("99999999999", 11, FIELD_STRICT, i));
	double d = 0;
	ASSERT_TRUE(Fortran_Real("1.5X", 4, 0, 0, FIELD_LENIENT, d));
	EXPECT_EQ(d, 1.5);
}

// The fields a format reads from records: width, decimals, scale factor and the records it
// moves to, as "<record>:<column>:<width>.<digits>P<scale>".
std::vector<std::string> Walk(const char *text, int values)
{
	FORTRAN_FORMAT format;
	std::string error;
	EXPECT_TRUE(format.Parse(text, error)) << text << ": " << error;
	FORMAT_WALK walk;
	walk.Start(&format);
	std::vector<std::string> fields;
	int record = 0;
	for (int i = 0; i < values; ++i)
	{
		int records = 0;
		const FORTRAN_FORMAT::NODE *node = walk.Next(records);
		record += records;
		char line[64];
		std::snprintf(line, sizeof line, "%d:%d:%c%d.%dP%d", record, walk.column, node->code, node->width,
		              node->digits, walk.scale);
		fields.push_back(line);
		walk.column += node->width;
	}
	return fields;
}

TEST(FortranFormat, RepeatCountsGroupsScaleFactorsAndReversion)
{
	EXPECT_EQ(Walk("(3F8.3)", 4), (std::vector<std::string>{"0:0:F8.3P0", "0:8:F8.3P0", "0:16:F8.3P0", "1:0:F8.3P0"}));
	// 1P10E12.4 is ten values of twelve characters a line, not one of ten.
	EXPECT_EQ(Walk("(1P10E12.4)", 11)[10], "1:0:F12.4P1");
	EXPECT_EQ(Walk("(1P10E12.4)", 11)[9], "0:108:F12.4P1");
	// A group with its repeat count; reversion goes back to the last group, repeat and all.
	EXPECT_EQ(Walk("(I3,2(1X,I2))", 6),
	          (std::vector<std::string>{"0:0:I3.0P0", "0:4:I2.0P0", "0:7:I2.0P0", "1:1:I2.0P0", "1:4:I2.0P0",
	                                    "2:1:I2.0P0"}));
	// Blanks, lower case, position and record descriptors.
	EXPECT_EQ(Walk(" ( 5x , 2 g 10.2 / t3 , e9.1e2 ) ", 4),
	          (std::vector<std::string>{"0:5:G10.2P0", "0:15:G10.2P0", "1:2:F9.1P0", "2:5:G10.2P0"}));
}

TEST(FortranFormat, FormatsInputCannotUseAreRefused)
{
	for (const char *bad : {"", "10F8.3", "(10F8.3", "(10X)", "(F8.3,(5X))", "(10A4)", "(0F8.3)", "(F.3)", "(FREE)",
	                        "(10L2)"})
	{
		FORTRAN_FORMAT format;
		std::string error;
		EXPECT_FALSE(format.Parse(bad, error)) << bad;
		EXPECT_FALSE(error.empty());
	}
}

TEST(FortranWords, WordsEndAtBlanksOrCommasAndQuotesHoldBlanks)
{
	std::string line = "OPEN/CLOSE  'my data.txt',1.0 , (FREE)  -1";
	size_t column = 0;
	std::vector<std::string> words;
	std::string word;
	while (Next_Word(line, column, word))
		words.push_back(word);
	EXPECT_EQ(words, (std::vector<std::string>{"OPEN/CLOSE", "my data.txt", "1.0", "(FREE)", "-1"}));
}

class ListDirected : public ImportTest
{
protected:
	// The items of one list-directed statement of `wanted` values over the file.
	std::vector<std::string> Items(const std::string &text, int wanted)
	{
		FILE *file = std::fopen(Write("list.txt", text).c_str(), "r");
		LINE_READER in;
		in.Bind(file, "list.txt", 1);
		std::vector<std::string> items;
		for (int i = 0; i < wanted; ++i)
		{
			const char *token = nullptr;
			int length = 0;
			switch (in.Next_Item(token, length))
			{
			case LINE_READER::ITEM_VALUE:
				items.emplace_back(token, static_cast<size_t>(length));
				break;
			case LINE_READER::ITEM_NULL:
				items.push_back("null");
				break;
			case LINE_READER::ITEM_END:
				items.push_back("end");
				break;
			case LINE_READER::ITEM_EOF:
				items.push_back("eof");
				break;
			}
		}
		return items;
	}
};

TEST_F(ListDirected, ValuesSpanRecordsWithRepeatsNullsAndSlash)
{
	EXPECT_EQ(Items("1 2,3\n\n  4\t5\n", 6), (std::vector<std::string>{"1", "2", "3", "4", "5", "eof"}));
	EXPECT_EQ(Items("3*1.5 2*, 7\n", 6), (std::vector<std::string>{"1.5", "1.5", "1.5", "null", "null", "7"}));
	EXPECT_EQ(Items(",5,,6\n", 4), (std::vector<std::string>{"null", "5", "null", "6"}));
	EXPECT_EQ(Items("1 2 / 3\n4\n", 4), (std::vector<std::string>{"1", "2", "end", "end"}));
}

// The reader takes the file a chunk at a time, a chunk sized to a small file and a whole
// megabyte for a large one: records that straddle a chunk's end, a "\r\n" cut between two
// chunks and text added after the file was opened (past the chunk sized for it) all come
// as they stand.
TEST_F(ListDirected, RecordsAcrossTheChunksOfAnyFileComeWhole)
{
	const size_t small = size_t(1) << 16, large = size_t(1) << 20;
	struct CASE
	{
		size_t before;      // characters of the first record
		size_t record;      // characters of the second
		size_t added;       // characters of a record written after the reader took the file
	} cases[] = {{100, 200000, 0}, {large - 1, 10, 0}, {large - 2, 70000, 0}, {large + 5, 3 * large, 0},
		{10, 10, small - 29}, {10, 10, small - 28}, {10, 10, 3 * small}};
	for (const CASE &c : cases)
	{
		std::vector<std::string> records = {std::string(c.before, 'a'), std::string(c.record, 'b'), "end"};
		std::string path = Write("chunks.txt", records[0] + "\r\n" + records[1] + "\r\n" + records[2] + "\n");
		FILE *file = std::fopen(path.c_str(), "r");
		ASSERT_NE(file, nullptr);
		LINE_READER in;
		in.Bind(file, "chunks.txt", 1);
		if (c.added)
		{
			records.push_back(std::string(c.added, 'c'));
			records.push_back("the last");
			std::FILE *more = std::fopen(path.c_str(), "a");
			std::fputs((records[3] + "\r\nthe last").c_str(), more);
			std::fclose(more);
		}
		std::vector<std::string> read;
		while (in.Read_Record(0))
		{
			read.emplace_back(in.Text(), static_cast<size_t>(in.Length()));
			in.Drop();
		}
		// Told by the records' lengths and first characters: the records are too long to print.
		auto shape = [](const std::vector<std::string> &list) {
			std::string text;
			for (const std::string &record : list)
				text += std::to_string(record.size()) + record.substr(0, 1) + " ";
			return text;
		};
		EXPECT_EQ(shape(read), shape(records));
		EXPECT_TRUE(read == records) << shape(records);
	}
}

} // namespace
