/*
 * Builds small binary head and concentration files in a temporary folder and checks what the
 * readers index, slice, cache and refuse. A case makes RECORDs, turns them into bytes with or
 * without record markers, writes them to the fixture's path and opens a reader on it. The reader
 * indexes the file during construction, so a later rewrite of the file tests reads against an old
 * index. Slices are compared with Value(time, layer, row, column), where the time counts from 1
 * and the rest from 0. Faults are checked by their exact text on standard error and by the output
 * times kept.
 */
#include "translate/md_data.h"

#include "resultfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace result_file;

namespace {

// Every reader case runs over both layouts: plain records, and records framed by markers.
class MdDataLayouts : public testing::TestWithParam<bool>
{
protected:
	void SetUp() override
	{
		// A parameterised test's name has the form "Test/Plain". The slash has to go, or the name
		// would make two nested folders and TearDown would remove the inner one and leave the
		// outer behind.
		std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
		for (char &c : test)
			if (c == '/')
				c = '_';
		folder = fs::temp_directory_path() / ("gv_md_data_" + std::to_string(getpid()) + "_" + test);
		// A process that died earlier may have left a folder under the same process id; its files
		// must not reach this test.
		fs::remove_all(folder);
		fs::create_directories(folder);
		path = (folder / "site.hds").string();
	}
	void TearDown() override { fs::remove_all(folder); }

	bool Marked() const { return GetParam(); }
	// Bytes of one whole record. For 4 x 3 cells that is 44 + 12 * 4 = 92 plain, and 108 with the
	// four 4-byte markers around header and values.
	int64_t Size(int ncol = 4, int nrow = 3) const { return Record_Size(ncol, nrow, Marked()); }
	// The shift is added to the values and leaves the headers alone, so a shifted file still fits
	// an index made before it.
	void Write_File(const std::vector<RECORD> &records, float shift = 0.0f)
	{
		Write(path, File_Bytes(records, Marked(), shift));
	}
	// A reader of the file, its progress lines kept.
	std::unique_ptr<MF_DATA> Open(int budget = 65536)
	{
		// The lines kept are those of the latest Open, so a test that opens two readers must check
		// the first one's lines before the second.
		lines.clear();
		return std::make_unique<MF_DATA>(path.c_str(), budget, [this](const char *text) { lines.push_back(text); });
	}

	fs::path folder;
	std::string path;
	std::vector<std::string> lines;
};

// The name becomes the test's suffix, which SetUp also puts into the folder name; the two layouts
// therefore work in different folders.
std::string Layout_Name(const testing::TestParamInfo<bool> &info) { return info.param ? "Markers" : "Plain"; }

INSTANTIATE_TEST_SUITE_P(BothLayouts, MdDataLayouts, testing::Bool(), Layout_Name);

// The ILAY of each record in file order. A return to 1 starts the next output time, so this is two
// times of three layers.
const std::vector<int> TWO_TIMES = {1, 2, 3, 1, 2, 3};

// A slice read, the standard-error text it gives and whether it fails.
struct READ_CASE
{
	// Kept as a callable so that the read happens inside Expect_Reads, while standard error is
	// being captured.
	std::function<float *()> read;
	const char *message;
	bool fails = true;
};

// Runs the reads in the order given, each under its own capture. The text must match exactly, so
// an empty message demands silence.
void Expect_Reads(const std::vector<READ_CASE> &cases)
{
	for (const READ_CASE &c : cases)
	{
		testing::internal::CaptureStderr();
		float *got = c.read();
		EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
		EXPECT_EQ(got == nullptr, c.fails) << c.message;
	}
}

TEST_P(MdDataLayouts, IndexesEachOutputTimeWithItsOffsetLayersAndHeader)
{
	Write_File(Records(TWO_TIMES));
	auto data = Open();
	EXPECT_TRUE(data->Valid());
	EXPECT_EQ(data->Times(), 2);
	EXPECT_EQ(data->Layers(), 3);
	EXPECT_EQ(data->Columns(), 4);
	EXPECT_EQ(data->Rows(), 3);
	auto &times = data->Time_List();
	ASSERT_EQ(times.Count(), 2);
	EXPECT_EQ(times.Go_To(1)->offset, 0);
	// Offsets count from the start of the file to the time's first record: 3 * 92 = 276 bytes
	// plain, 3 * 108 = 324 with markers.
	EXPECT_EQ(times.Go_To(2)->offset, 3 * Size());
	EXPECT_EQ(times.Go_To(1)->layers, 3);
	EXPECT_EQ(times.Go_To(2)->layers, 3);
	// The label fills its 16 bytes without a terminating zero, so the length must be given.
	EXPECT_EQ(std::string(times.Go_To(2)->header.text, 16), "            HEAD");
	EXPECT_EQ(lines, (std::vector<std::string>{"Reading output time 1", "Reading output time 2", "Success!"}));

	// A copy of an output-time record stands on its own.
	FILE_STRUCTURE<MODFLOW_HEADER> copy = *times.Go_To(2);
	EXPECT_EQ(copy.header.kper, 12);
	EXPECT_EQ(copy.offset, 3 * Size());

	EXPECT_EQ(data->Stress_Period(1), 11);
	EXPECT_EQ(data->Stress_Period(2), 12);
	EXPECT_EQ(data->Time_Step(2), 2);
	EXPECT_FLOAT_EQ(data->Time(2), 200.0f);
	// The reader keeps no current output time: -1 is no output time either.
	for (int t : {0, 3, -2, -1})
	{
		// Output times run from 1 to 2 here; a time outside that range answers zero from all three
		// getters.
		EXPECT_EQ(data->Stress_Period(t), 0) << t;
		EXPECT_EQ(data->Time_Step(t), 0) << t;
		EXPECT_EQ(data->Time(t), 0.0f) << t;
	}

	// One record: one output time of one layer.
	Write_File(Records({1}));
	auto single = Open();
	EXPECT_EQ(single->Times(), 1);
	EXPECT_EQ(single->Layers(), 1);
	EXPECT_EQ(lines, (std::vector<std::string>{"Reading output time 1", "Success!"}));
}

// A buffer of exactly the slice's size, with a guard value after it.
struct GUARDED
{
	// One element more than asked for: a slice that writes past its size overwrites the last -7.
	explicit GUARDED(size_t n) : values(n + 1, -7.0f), size(n) {}
	float *Data() { return values.data(); }
	bool Guard_Intact() const { return values[size] == -7.0f; }
	std::vector<float> values;
	size_t size;
};

TEST_P(MdDataLayouts, SlicesHoldTheWrittenValuesInTheirOrder)
{
	Write_File(Records(TWO_TIMES));
	auto data = Open();

	GUARDED plane(12);
	// A successful read returns the caller's own buffer. Layer 1 here is the record with ILAY 2,
	// as slices count layers from 0.
	ASSERT_EQ(data->Get_XY(plane.Data(), 1, 2), plane.Data());
	for (int r = 0; r < 3; ++r)
		for (int c = 0; c < 4; ++c)
			EXPECT_EQ(plane.values[r * 4 + c], Value(2, 1, r, c)) << r << "," << c;
	EXPECT_TRUE(plane.Guard_Intact());

	GUARDED row(12);
	// Row 2 across the layers: the first layer's four columns come first, then the next layer's,
	// so values[k * 4 + c].
	ASSERT_EQ(data->Get_XZ(row.Data(), 2, 1), row.Data());
	for (int k = 0; k < 3; ++k)
		for (int c = 0; c < 4; ++c)
			EXPECT_EQ(row.values[k * 4 + c], Value(1, k, 2, c)) << k << "," << c;
	EXPECT_TRUE(row.Guard_Intact());

	GUARDED column(9);
	// Column 3 across the layers, three rows to a layer, so values[k * 3 + r]. It must be gathered
	// from single values spaced a row apart in the file.
	ASSERT_EQ(data->Get_YZ(column.Data(), 3, 2), column.Data());
	for (int k = 0; k < 3; ++k)
		for (int r = 0; r < 3; ++r)
			EXPECT_EQ(column.values[k * 3 + r], Value(2, k, r, 3)) << k << "," << r;
	EXPECT_TRUE(column.Guard_Intact());
}

TEST_P(MdDataLayouts, IndicesOutOfRangeAreRefusedOnStandardError)
{
	Write_File(Records(TWO_TIMES));
	auto data = Open();
	// Larger than any slice of this model and filled with zeros, so the check at the end can show
	// that a refused read left the buffer alone.
	std::vector<float> buffer(64, 0.0f);
	float *b = buffer.data();
	// Slice indices count from 0, so 3 is already too large for three layers or rows, and 4 for
	// four columns. A time above the last is reported, while time 0 or -1 gives a null pointer
	// without text.
	Expect_Reads({
		{[&] { return data->Get_XY(b, 0, 3); }, "Invalid time step #: 3. Maximum in this simulation 2\n"},
		{[&] { return data->Get_XZ(b, 0, 3); }, "Invalid time step #: 3. Maximum in this simulation 2\n"},
		{[&] { return data->Get_YZ(b, 0, 3); }, "Invalid time step #: 3. Maximum in this simulation 2\n"},
		{[&] { return data->Get_XY(b, 0, 0); }, ""},
		{[&] { return data->Get_YZ(b, 0, -1); }, ""},
		{[&] { return data->Get_XY(b, 3, 1); }, "Invalid layer #: 3. Number of layers is 3\n"},
		{[&] { return data->Get_XY(b, -1, 1); }, "Invalid layer #: -1. Number of layers is 3\n"},
		{[&] { return data->Get_XZ(b, 3, 2); }, "Invalid row #: 3. Number of rows is 3\n"},
		{[&] { return data->Get_XZ(b, -1, 2); }, "Invalid row #: -1. Number of rows is 3\n"},
		{[&] { return data->Get_YZ(b, 4, 1); }, "Invalid col #: 4. Number of cols is 4\n"},
		{[&] { return data->Get_YZ(b, -2, 1); }, "Invalid col #: -2. Number of cols is 4\n"},
		{[&] { return data->Get_XY(b, -5, 2); }, "Invalid layer #: -5. Number of layers is 3\n"},
	});
	EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](float v) { return v == 0.0f; }));
}

TEST_P(MdDataLayouts, ColumnSlicesComeFromTheCacheWithinItsBudget)
{
	std::vector<RECORD> records = Records(TWO_TIMES);
	Write_File(records);
	auto data = Open();
	std::vector<float> column(9), plane(12);
	ASSERT_NE(data->Get_YZ(column.data(), 1, 2), nullptr);
	// Element 4 of the cached slice is layer 1, row 1, as 4 = 1 * 3 + 1.
	EXPECT_EQ(data->Find_YZ_Slice(2, 1)[4], Value(2, 1, 1, 1));
	// The cache is keyed by time and column together: column 1 was read at time 2, not at time 1.
	EXPECT_EQ(data->Find_YZ_Slice(1, 1), nullptr);

	// The file's values change: the cached column stays as it was read, the rest is new.
	Write_File(records, 0.5f);
	ASSERT_NE(data->Get_YZ(column.data(), 1, 2), nullptr);
	EXPECT_EQ(column[4], Value(2, 1, 1, 1));
	// A layer slice takes its values from the file even though column 1 of this time is cached.
	// Element 5 is row 1, column 1, the same cell as column[4] above.
	ASSERT_NE(data->Get_XY(plane.data(), 1, 2), nullptr);
	EXPECT_EQ(plane[5], Value(2, 1, 1, 1) + 0.5f);
	ASSERT_NE(data->Get_YZ(column.data(), 2, 2), nullptr);
	EXPECT_EQ(column[4], Value(2, 1, 1, 2) + 0.5f);

	// A budget of two slices (2 x 9 values of 4 bytes): the oldest goes first.
	Write_File(records);
	// Each slice takes 9 * 4 = 36 bytes, so the third column read pushes out column 0.
	auto bounded = Open(72);
	for (int c : {0, 1, 2})
		ASSERT_NE(bounded->Get_YZ(column.data(), c, 1), nullptr);
	EXPECT_EQ(bounded->Find_YZ_Slice(1, 0), nullptr);
	EXPECT_NE(bounded->Find_YZ_Slice(1, 1), nullptr);
	Write_File(records, 0.5f);
	// The file now holds shifted values, so an unshifted one proves that column 2 came from the
	// cache, and a shifted column 0 below proves a fresh read. Bringing column 0 back pushes out
	// column 1, the older of the two kept.
	ASSERT_NE(bounded->Get_YZ(column.data(), 2, 1), nullptr);
	EXPECT_EQ(column[0], Value(1, 0, 0, 2));
	ASSERT_NE(bounded->Get_YZ(column.data(), 0, 1), nullptr);
	EXPECT_EQ(column[0], Value(1, 0, 0, 0) + 0.5f);
	EXPECT_EQ(bounded->Find_YZ_Slice(1, 1), nullptr);

	// A budget smaller than one slice still keeps the newest.
	auto tiny = Open(4);
	// One slice of 36 bytes already exceeds the 4 allowed. The newest stays all the same, and the
	// next read replaces it.
	ASSERT_NE(tiny->Get_YZ(column.data(), 3, 2), nullptr);
	ASSERT_NE(tiny->Get_YZ(column.data(), 2, 2), nullptr);
	EXPECT_EQ(tiny->Find_YZ_Slice(2, 3), nullptr);
	EXPECT_NE(tiny->Find_YZ_Slice(2, 2), nullptr);
}

TEST_P(MdDataLayouts, AFileChangedAfterIndexingFailsTheReadsItNoLongerFits)
{
	std::vector<RECORD> records = Records(TWO_TIMES);
	Write_File(records);
	auto data = Open();
	std::vector<float> buffer(12);

	std::vector<RECORD> edited = records;
	// The first record's KSTP no longer equals the one indexed for time 1. The sizes are
	// unchanged, so time 2 still starts at its old offset and reads well.
	edited[0].kstp = 9;
	Write_File(edited);
	Expect_Reads({
		{[&] { return data->Get_XY(buffer.data(), 0, 1); }, "read_XY header error layer # 0 time step # 1\n"},
		{[&] { return data->Get_XZ(buffer.data(), 1, 1); }, "read_XZ header error row # 1 time step # 1\n"},
		{[&] { return data->Get_YZ(buffer.data(), 3, 1); }, "read_YZ header error column # 3 time step # 1\n"},
		{[&] { return data->Get_XY(buffer.data(), 2, 2); }, "", false},
	});

	// The file cut inside the last array: its reads come short.
	std::string bytes = File_Bytes(records, Marked());
	// Twelve bytes off the end take the last three values of the plain file, or the closing marker
	// and the last two values of the framed one. Either way row 2, column 3 of the last layer is
	// lost, while row 0 is still whole.
	Write(path, bytes.substr(0, bytes.size() - 12));
	Expect_Reads({
		{[&] { return data->Get_XY(buffer.data(), 2, 2); }, "read_XY error layer # 2\n"},
		{[&] { return data->Get_XZ(buffer.data(), 2, 2); }, "read_XZ error row #2\n"},
		{[&] { return data->Get_YZ(buffer.data(), 3, 2); }, "read_YZ error column #3\n"},
		{[&] { return data->Get_XZ(buffer.data(), 0, 2); }, "", false},
	});
	// A failed column read is not cached.
	EXPECT_EQ(data->Find_YZ_Slice(2, 3), nullptr);
}

TEST_P(MdDataLayouts, AMissingEmptyOrHeaderlessFileGivesAReaderWithoutOutputTimes)
{
	// The bytes of one good record; its first 43 are one short of a plain header, and shorter
	// still than a framed one.
	std::string bytes = File_Bytes(Records({1}), Marked());
	struct CASE
	{
		const char *what;
		std::function<void()> make;
	} cases[] = {
		{"missing", [&] { fs::remove(path); }},
		{"empty", [&] { Write(path, ""); }},
		{"part of a header", [&] { Write(path, bytes.substr(0, 43)); }},
		{"a folder", [&] {
			 // On Linux a folder can be opened for reading and fails at the first read, so a
			 // successful open does not prove there is a file. This case stands last because the
			 // others write a plain file at the same path.
			 fs::remove(path);
			 fs::create_directory(path);
		 }},
	};
	for (const CASE &c : cases)
	{
		c.make();
		testing::internal::CaptureStderr();
		auto data = Open();
		EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
		EXPECT_FALSE(data->Valid()) << c.what;
		EXPECT_EQ(data->Times(), 0) << c.what;
		EXPECT_EQ(data->Columns(), 0) << c.what;
		EXPECT_EQ(data->Rows(), 0) << c.what;
		EXPECT_EQ(data->Layers(), 0) << c.what;
		EXPECT_EQ(data->Stress_Period(-1), 0) << c.what;
		// Not even "Success!" is reported when nothing was indexed.
		EXPECT_TRUE(lines.empty()) << c.what;
		std::vector<float> buffer(12);
		testing::internal::CaptureStderr();
		EXPECT_EQ(data->Get_XY(buffer.data(), 0, 1), nullptr);
		EXPECT_EQ(testing::internal::GetCapturedStderr(), "Invalid time step #: 1. Maximum in this simulation 0\n");
	}
}

// Indexing stops at the first record that does not fit, keeping the whole output times
// before it.
TEST_P(MdDataLayouts, IndexingStopsAtTheFirstBadRecord)
{
	// The expected fault positions are counted in whole records, which lets one table serve both
	// layouts.
	const int64_t R = Size();
	struct CASE
	{
		const char *what;
		std::vector<RECORD> records;
		std::function<void(std::string &)> cut; // changes the bytes, when set
		int times;
		std::string fault; // empty: no message
		int64_t at;
	};
	// Good records for the given layers, with one of them altered by the callback.
	auto with = [](std::vector<int> ilays, int index, std::function<void(RECORD &)> change) {
		std::vector<RECORD> records = Records(ilays);
		change(records[index]);
		return records;
	};
	// The first output time sets the layer count. While it is still open, the next ILAY may be 1
	// or the following layer, hence "1 or 3" after {1, 2}; once it is closed with three layers, a
	// second time must bring 1, 2, 3 and nothing else. A fault inside a time drops that whole
	// time, so a bad record 4 or 5 leaves one time.
	std::vector<CASE> cases = {
		{"a first KSTP of 44 is no marker", with(TWO_TIMES, 0, [](RECORD &r) { r.kstp = 44; }), nullptr, 2, "", 0},
		{"no columns", with(TWO_TIMES, 3, [](RECORD &r) { r.ncol = 0; }), nullptr, 1, "NCOL 0 is not positive", 3 * R},
		{"negative rows inside a time", with(TWO_TIMES, 4, [](RECORD &r) { r.nrow = -3; }), nullptr, 1,
			"NROW -3 is not positive", 4 * R},
		{"other columns", with(TWO_TIMES, 3, [](RECORD &r) { r.ncol = 5; }), nullptr, 1,
			"NCOL 5 differs from the first output time's 4", 3 * R},
		{"other rows", with(TWO_TIMES, 5, [](RECORD &r) { r.nrow = 2; }), nullptr, 1,
			"NROW 2 differs from the first output time's 3", 5 * R},
		{"a layer skipped", Records({1, 2, 3, 1, 3}), nullptr, 1, "ILAY 3 where 2 was expected", 4 * R},
		{"more layers than the first time", Records({1, 2, 3, 1, 2, 3, 4}), nullptr, 2,
			"ILAY 4 where 1 was expected", 6 * R},
		{"a first layer other than 1", Records({2, 3}), nullptr, 0, "ILAY 2 where 1 was expected", 0},
		{"a first time left with a gap", Records({1, 2, 4}), nullptr, 0, "ILAY 4 where 1 or 3 was expected", 2 * R},
		{"a time cut short before the next", Records({1, 2, 3, 1, 2, 1, 2, 3}), nullptr, 1,
			"ILAY 1 where 3 was expected", 5 * R},
		{"sizes beyond the file", Records({1}),
			[this](std::string &b) {
				// NCOL and NROW lie next to each other, at byte 32 or after a marker at 36. Their
				// product times 4 is close to 2^64, beyond a signed 64-bit integer, so the size
				// check has to hold without wrapping round.
				std::string huge;
				Put_Int(huge, 2147483647);
				Put_Int(huge, 2147483647);
				b.replace(Marked() ? 36 : 32, 8, huge);
			},
			0, "its values end past the end of the file", 0},
		{"the last record cut short", Records(TWO_TIMES), [](std::string &b) { b.resize(b.size() - 10); }, 1,
			"its values end past the end of the file", 5 * R},
	};
	for (CASE &c : cases)
	{
		std::string bytes = File_Bytes(c.records, Marked());
		if (c.cut)
			c.cut(bytes);
		Write(path, bytes);
		testing::internal::CaptureStderr();
		auto data = Open();
		// The path and the byte of the bad record's start make up the message, even when the fault
		// lies further inside the record.
		std::string expected = c.fault.empty() ? "" :
			path + ": bad record at byte " + std::to_string(c.at) + ": " + c.fault + ". Output times kept: " +
				std::to_string(c.times) + "\n";
		EXPECT_EQ(testing::internal::GetCapturedStderr(), expected) << c.what;
		EXPECT_EQ(data->Times(), c.times) << c.what;
		EXPECT_EQ(data->Valid(), c.times > 0) << c.what;
		EXPECT_EQ(!lines.empty() && lines.back() == "Success!", c.fault.empty()) << c.what;
		if (c.times)
		{
			EXPECT_EQ(data->Layers(), 3) << c.what;
			// The last entry must be a whole time; a partly indexed one left in the list would
			// show fewer than three layers here.
			data->Time_List().Go_Last();
			EXPECT_EQ(data->Time_List().Current()->layers, 3) << c.what;
			std::vector<float> plane(12);
			ASSERT_NE(data->Get_XY(plane.data(), 2, c.times), nullptr) << c.what;
			EXPECT_EQ(plane[11], Value(c.times, 2, 2, 3)) << c.what;
		}
	}

	// The file ends where a time is not yet whole: that time goes.
	Write_File(Records({1, 2, 3, 1, 2}));
	// No record is bad here, so the message names the time instead of a byte. Its progress line
	// was already given when it began, and "Success!" does not follow.
	testing::internal::CaptureStderr();
	auto data = Open();
	EXPECT_EQ(testing::internal::GetCapturedStderr(),
		path + ": output time 2 ends after 2 of its 3 layers. Output times kept: 1\n");
	EXPECT_EQ(data->Times(), 1);
	EXPECT_EQ(lines, (std::vector<std::string>{"Reading output time 1", "Reading output time 2"}));
}

// Faults only the framed layout can have.
class MdDataMarkers : public MdDataLayouts
{
};
// The cases written for MdDataLayouts belong to that suite and are not run again here.
INSTANTIATE_TEST_SUITE_P(Framed, MdDataMarkers, testing::Values(true), Layout_Name);

TEST_P(MdDataMarkers, WrongMarkersAndEightByteValuesAreRefused)
{
	const int64_t R = Size();
	struct CASE
	{
		const char *what;
		std::function<void(std::string &)> change;
		int times;
		std::string message;
	};
	// Overwrites four bytes in place, so the file's length and the other records' positions stay
	// as they were.
	auto at = [](int64_t where, int32_t value) {
		return [where, value](std::string &b) {
			std::string v;
			Put_Int(v, value);
			b.replace(static_cast<size_t>(where), 4, v);
		};
	};
	std::string eight = path + ": the values are 8-byte reals (a double-precision engine build); only 4-byte reals can "
								"be read\n";
	// Offsets inside a framed record: opening marker 0, header 4 to 47, its closing marker 48,
	// values marker 52, values from 56, last marker at R - 4. Twelve 4-byte values give a marker
	// of 48; 96 would be twelve of 8 bytes.
	std::vector<CASE> cases = {
		{"a header marker", at(3 * R, 45), 1,
			path + ": bad record at byte " + std::to_string(3 * R) +
				": record marker 45 where 44 was expected. Output times kept: 1\n"},
		{"a header's closing marker", at(4 * R + 48, 0), 1,
			path + ": bad record at byte " + std::to_string(4 * R) +
				": record marker 0 where 44 was expected. Output times kept: 1\n"},
		{"a values marker", at(5 * R + 52, 7), 1,
			path + ": bad record at byte " + std::to_string(5 * R) +
				": record marker 7 where 48 was expected. Output times kept: 1\n"},
		{"a values' closing marker", at(2 * R - 4, 49), 0,
			path + ": bad record at byte " + std::to_string(R) +
				": record marker 49 where 48 was expected. Output times kept: 0\n"},
		{"8-byte values", at(52, 96), 0, eight},
		{"a first header of more cells than a marker can count", [](std::string &b) {
			 // 2^30 columns by 2^30 rows make 2^62 bytes of values, far more than a 4-byte marker
			 // can hold. The fault must be the file's end, not a marker that happens to match a
			 // truncated size.
			 std::string v;
			 Put_Int(v, 0x40000000);
			 b.replace(36, 4, v);
			 b.replace(40, 4, v);
		 },
			0, path + ": bad record at byte 0: its values end past the end of the file. Output times kept: 0\n"},
		{"a 52-byte header", [](std::string &b) {
			 // Two 8-byte times in place of 4-byte ones make the header 44 + 8 = 52 bytes, and its
			 // closing marker moves to byte 4 + 52 = 56.
			 std::string v;
			 Put_Int(v, 52);
			 b.replace(0, 4, v);
			 b.replace(56, 4, v);
		 },
			0, eight},
	};
	for (CASE &c : cases)
	{
		std::string bytes = File_Bytes(Records(TWO_TIMES), true);
		c.change(bytes);
		Write(path, bytes);
		testing::internal::CaptureStderr();
		auto data = Open();
		EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message) << c.what;
		EXPECT_EQ(data->Times(), c.times) << c.what;
		EXPECT_EQ(data->Valid(), c.times > 0) << c.what;
	}
}

TEST_P(MdDataLayouts, ConcentrationFilesTakeTheirStepsFromTheirOwnHeader)
{
	// NTRANS, KSTP, KPER, TIME: the same 44 bytes read otherwise.
	std::vector<RECORD> records = Records({1, 2});
	for (RECORD &r : records)
	{
		r.kstp = 5;                                   // NTRANS
		r.kper = 2;                                   // KSTP
		// The field is a float, but its four bytes must hold the integer 3. Assigning 3.0f would
		// store other bits, which read back as 1077936128.
		r.pertim = std::bit_cast<float>(int32_t{3}); // KPER
		r.totim = 7.5f;                               // TIME
	}
	Write_File(records);
	MT_DATA data(path.c_str(), 65536, nullptr);
	EXPECT_EQ(data.Times(), 1);
	EXPECT_EQ(data.Layers(), 2);
	EXPECT_EQ(data.Time_Step(1), 2);
	EXPECT_EQ(data.Stress_Period(1), 3);
	EXPECT_FLOAT_EQ(data.Time(1), 7.5f);
	EXPECT_EQ(data.Time_List().First()->header.ntrans, 5);
	std::vector<float> plane(12);
	ASSERT_NE(data.Get_XY(plane.data(), 1, 1), nullptr);
	// Element 7 is row 1, column 3, as 7 = 1 * 4 + 3: the values follow the header just as in a
	// head file.
	EXPECT_EQ(plane[7], Value(1, 1, 1, 3));
}

} // namespace
