// Opening data sets: the batch file and its name file, head and drawdown files, projects;
// and browsing the output times.
#include "runsmith/dataset.h"

#include "tests/runsmith/rsfix.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <sys/stat.h>

using runsmith_test::NAME_FILE;
using runsmith_test::Result_File;

namespace {

// Fixture with one data set that a test may load several times. Each later opening therefore also
// checks that nothing of the one before is left over.
class DataSet : public runsmith_test::DataSetTest
{
protected:
	// Opens a file of the kind and answers the messages it gave.
	std::vector<std::string> Open(const std::string &name, int kind)
	{
		std::vector<std::string> messages;
		// The callback refers to the local vector, so it is good only until Open returns. A test
		// that calls Load by itself must set its own callback first.
		data.message = [&messages](const std::string &text) { messages.push_back(text); };
		data.FileName = Path(name.c_str());
		// The kind goes in as a request and comes out as the result: a refused file leaves NOTHING
		// here. It has to be set again before every Load.
		data.kind = kind;
		// Load may throw instead of giving a message. The messages gathered so far are then lost,
		// and the test has to catch the exception round Open.
		data.Load();
		return messages;
	}
	RS_DATA_SET data;
};

} // namespace

TEST_F(DataSet, ABatchFileListsTheHeadsAndDrawdownsOfUnits50And51)
{
	Write_Batch_Data_Set();
	EXPECT_TRUE(Open("modflow.bf", RS_DATA_SET::BATCH_FILE).empty());
	EXPECT_EQ(data.kind, RS_DATA_SET::BATCH_FILE);
	EXPECT_EQ(data.Items(), (std::vector<std::string>{"Heads", "Drawdown"}));
	// With both results present the heads are the current ones, until Make_Current chooses by the
	// name shown in Items.
	EXPECT_EQ(data.Current(), data.Heads());
	EXPECT_EQ(data.DataFolder, Folder());
	EXPECT_EQ(data.DataName, "site.bas");
	EXPECT_TRUE(data.Can_Run());
	EXPECT_TRUE(data.Can_Export());
	// Framed heads and plain drawdowns read alike.
	EXPECT_EQ(data.Heads()->Layers(), 2);
	EXPECT_EQ(data.Drawdown()->Columns(), 4);
	EXPECT_EQ(data.Drawdown()->Times(), 3);
	data.Make_Current("Drawdown");
	EXPECT_EQ(data.Current(), data.Drawdown());
	EXPECT_THROW(data.Make_Current("Concentration"), std::runtime_error);
}

TEST_F(DataSet, TheNameFileDecidesWhatIsListed)
{
	// Expected where the first line does not begin with LIST in capitals followed by a space or a
	// comma: lower case, a tab after the word and an empty first line all give it. A name file
	// with no lines at all is accepted and lists nothing.
	const std::string refused = "ValidModflowIn: FIRST ENTRY IN NAME FILE MUST BE \"LIST\".";
	struct CASE
	{
		const char *name_file;
		int kind;
		std::vector<std::string> items;
		std::vector<std::string> messages;
		const char *data_name;
	} cases[] = {
		{"list 6 site.lst\nDATA(BINARY) 50 site.hds\n", RS_DATA_SET::NOTHING, {}, {refused}, "modflow.in"},
		{"LIST\t6 site.lst\nDATA(BINARY) 50 site.hds\n", RS_DATA_SET::NOTHING, {}, {refused}, "modflow.in"},
		{"\nDATA(BINARY) 50 site.hds\n", RS_DATA_SET::NOTHING, {}, {refused}, "modflow.in"},
		{"", RS_DATA_SET::BATCH_FILE, {}, {}, "modflow.in"},
		{"LIST 6 site.lst\nBAS 1 model.bas\nDATA(BINARY) 51 site.ddn\n", RS_DATA_SET::BATCH_FILE, {"Drawdown"}, {},
			"model.bas"},
		{"LIST 6 site.lst\nBAS 1 site.bas\n", RS_DATA_SET::BATCH_FILE, {}, {}, "site.bas"},
		{"LIST,6,site.lst\r\nDATA(BINARY),,50,site.hds\r\n", RS_DATA_SET::BATCH_FILE, {"Heads"}, {}, "modflow.in"},
		// A missing or unreadable result file is left out; other units are no results.
		{"LIST 6 site.lst\nDATA(BINARY) 50 none.hds\nDATA(BINARY) 51 site.lst\nDATA(BINARY) 30 site.ddn\n",
			RS_DATA_SET::BATCH_FILE, {}, {}, "modflow.in"},
		// A BAS line without its file and a DATA(BINARY) line without its name are passed over.
		{"LIST 6 site.lst\nBAS 1\nDATA(BINARY) 50\nDATA(BINARY) 51 SITE.DDN\n", RS_DATA_SET::BATCH_FILE, {"Drawdown"}, {},
			"modflow.in"},
	};
	// The rows run on the same data set, so their order adds to the check: a row without items
	// that follows one with Drawdown fails if the old item stays.
	for (const CASE &c : cases)
	{
		Write_Batch_Data_Set(c.name_file);
		// Gives the row that names site.lst as unit 51 a file that exists but holds no result
		// arrays, as against none.hds in the same row.
		Write(Path("site.lst"), "no results here");
		EXPECT_EQ(Open("modflow.bf", RS_DATA_SET::BATCH_FILE), c.messages) << c.name_file;
		EXPECT_EQ(data.kind, c.kind) << c.name_file;
		EXPECT_EQ(data.Items(), c.items) << c.name_file;
		EXPECT_EQ(data.Can_Export(), !c.items.empty()) << c.name_file;
		// Running needs only an accepted name file, exporting needs a result: the row with just
		// LIST and BAS can run but has nothing to export.
		EXPECT_EQ(data.Can_Run(), c.kind == RS_DATA_SET::BATCH_FILE) << c.name_file;
		if (c.kind)
		{
			// The name shown is that of the BAS file; without a complete BAS line it stays that of
			// the name file.
			EXPECT_EQ(data.DataName, c.data_name) << c.name_file;
		}
	}
}

TEST_F(DataSet, FaultsThatEndAnOpeningLeaveNothingLoaded)
{
	// A unit that is no integer ends the opening with the conversion error.
	Write_Batch_Data_Set("LIST 6 site.lst\nDATA(BINARY) 50 site.hds\nDATA(BINARY) 5l site.ddn\n");
	try
	{
		Open("modflow.bf", RS_DATA_SET::BATCH_FILE);
		// Without this line a Load that throws nothing would pass the test unnoticed.
		ADD_FAILURE() << "no error";
	}
	catch (const std::runtime_error &error)
	{
		EXPECT_STREQ(error.what(), "'5l' is not a valid integer value");
	}
	// The heads of unit 50 stand before the faulty line, so these checks show that results already
	// met are dropped as well.
	EXPECT_EQ(data.kind, RS_DATA_SET::NOTHING);
	EXPECT_EQ(data.Current(), nullptr);
	EXPECT_TRUE(data.Items().empty());
	EXPECT_FALSE(data.Can_Run());

	try
	{
		Open("none.bf", RS_DATA_SET::BATCH_FILE);
		ADD_FAILURE() << "no error";
	}
	catch (const std::runtime_error &error)
	{
		EXPECT_STREQ(error.what(), "ReadModflowBatchFile(): file cannot be open");
	}
	EXPECT_EQ(data.kind, RS_DATA_SET::NOTHING);

	Write(Path("modflow.bf"), "missing.in\n");
	// A missing batch file throws, but a missing name file is told through the message callback
	// and Load returns. The name in the batch file is looked up in the batch file's own folder.
	EXPECT_EQ(Open("modflow.bf", RS_DATA_SET::BATCH_FILE),
		std::vector<std::string>{"ValidModflowIn: " + Folder() + "missing.in cannot be open"});
	EXPECT_EQ(data.kind, RS_DATA_SET::NOTHING);
	// An empty first line names the folder itself, which is no name file.
	Write(Path("modflow.bf"), "\n");
	EXPECT_EQ(Open("modflow.bf", RS_DATA_SET::BATCH_FILE),
		std::vector<std::string>{"ValidModflowIn: " + Folder() + " cannot be open: it is a folder, not a file"});
}

// A pipe would hold runsmith until someone wrote into it, a device never end, a sparse file
// read as a mebibyte of zeros on one line: each is refused at once, said for what it is, and
// nothing is loaded. Each opening runs in a child, so that one that waits fails the test.
TEST_F(DataSet, WhatIsNoFileOrLargerThanAnyIsRefusedAtOnce)
{
	Write_Batch_Data_Set();
	ASSERT_EQ(mkfifo(Path("pipe.bf").c_str(), 0600), 0);
	ASSERT_EQ(mkfifo(Path("pipe.in").c_str(), 0600), 0);
	ASSERT_EQ(mkfifo(Path("pipe.hds").c_str(), 0600), 0);
	std::filesystem::create_directory(Path("folder.bf"));
	Write(Path("large.bf"), "modflow.in\n");
	// One byte over the limit: 1048576 + 1 = 1048577, the number the message must give. The first
	// line is still a good name, so the size alone causes the refusal.
	std::filesystem::resize_file(Path("large.bf"), (1u << 20) + 1);
	Write(Path("large.in"), NAME_FILE);
	std::filesystem::resize_file(Path("large.in"), (1u << 20) + 1);
	// These two batch files are ordinary; the fault lies one step further, in the name file they
	// point to.
	Write(Path("names pipe.bf"), "pipe.in\n");
	Write(Path("names large.bf"), "large.in\n");
	// The lambda below never adds "thrown: ", so In_Child must put it before the text of an
	// exception that leaves Open. Faults told as messages carry no such prefix and end in "|"
	// instead.
	const std::string batch = "thrown: ReadModflowBatchFile(): file cannot be open: it is ";
	struct CASE
	{
		const char *name;
		int kind;
		std::string said; // the exception, or the messages
	} cases[] = {
		{"pipe.bf", RS_DATA_SET::BATCH_FILE, batch + "a named pipe (FIFO), not a file"},
		{"folder.bf", RS_DATA_SET::BATCH_FILE, batch + "a folder, not a file"},
		{"large.bf", RS_DATA_SET::BATCH_FILE,
			batch + "too large for a batch file (1048577 bytes; a batch file holds at most 1048576)"},
		{"names pipe.bf", RS_DATA_SET::BATCH_FILE,
			"ValidModflowIn: " + Path("pipe.in") + " cannot be open: it is a named pipe (FIFO), not a file|"},
		{"names large.bf", RS_DATA_SET::BATCH_FILE,
			"ValidModflowIn: " + Path("large.in") +
				" cannot be open: it is too large for a name file (1048577 bytes; a name file holds at most 1048576)|"},
		{"pipe.hds", RS_DATA_SET::HEADS_FILE, Path("pipe.hds") + " is a named pipe (FIFO), not a file|"},
		{"folder.bf", RS_DATA_SET::DRAWDOWN_FILE, Path("folder.bf") + " is a folder, not a file|"},
	};
	for (const CASE &c : cases)
	{
		// What the child loads does not reach this process, so every row starts from an unloaded
		// data set. The state must therefore be judged inside the lambda and come back in the
		// string.
		std::string said = runsmith_test::In_Child([&] {
			std::string messages;
			for (const std::string &message : Open(c.name, c.kind))
				messages += message + "|";
			return messages + (data.kind == RS_DATA_SET::NOTHING && !data.Current() ? "" : " (loaded)");
		});
		EXPECT_EQ(said, c.said) << c.name;
	}
}

TEST_F(DataSet, AWriteProtectedNameFileIsReadAndLeftAsItWas)
{
	Write_Batch_Data_Set();
	chmod(Path("modflow.in").c_str(), 0444);
	struct stat before;
	stat(Path("modflow.in").c_str(), &before);
	EXPECT_TRUE(Open("modflow.bf", RS_DATA_SET::BATCH_FILE).empty());
	EXPECT_EQ(data.Items(), (std::vector<std::string>{"Heads", "Drawdown"}));
	struct stat after;
	stat(Path("modflow.in").c_str(), &after);
	EXPECT_EQ(after.st_mode & 0777, 0444u);
	// Equal text alone would not reveal a file rewritten with the same content; the time of change
	// does. It also counts when the tests run as root, whom mode 0444 does not keep from writing.
	EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
	EXPECT_EQ(Read(Path("modflow.in")), NAME_FILE);
}

TEST_F(DataSet, AProjectHasItsHeadsAndDrawdownsBesideIt)
{
	Write(Path("site.gvf"), "project\n");
	Write(Path("site.HDS"), Result_File({{1, 1, 1.0f}}, 3, 2, 1));
	Write(Path("site.DDN"), Result_File({{1, 1, 1.0f}}, 3, 2, 1));
	EXPECT_TRUE(Open("site.gvf", RS_DATA_SET::PROJECT_FILE).empty());
	EXPECT_EQ(data.kind, RS_DATA_SET::PROJECT_FILE);
	EXPECT_EQ(data.DataName, "site.gvf");
	EXPECT_EQ(data.Items(), (std::vector<std::string>{"Heads", "Drawdown"}));
	EXPECT_TRUE(data.Can_Run());

	// Written by an engine on this platform, in lower case.
	std::filesystem::remove(Path("site.HDS"));
	// With the capital names gone, only the lower-case drawdown file written next can be found;
	// Heads must vanish from the list.
	std::filesystem::remove(Path("site.DDN"));
	Write(Path("site.ddn"), Result_File({{1, 1, 1.0f}}, 3, 2, 1));
	EXPECT_TRUE(Open("site.gvf", RS_DATA_SET::PROJECT_FILE).empty());
	EXPECT_EQ(data.Items(), std::vector<std::string>{"Drawdown"});

	std::filesystem::remove(Path("site.ddn"));
	EXPECT_TRUE(Open("site.gvf", RS_DATA_SET::PROJECT_FILE).empty());
	// A project without any results can still be run, as the run is what makes them.
	EXPECT_TRUE(data.Can_Run());
	EXPECT_FALSE(data.Can_Export());
}

TEST_F(DataSet, AResultFileIsTakenAsTheKindItWasOpenedAs)
{
	Write_Batch_Data_Set();
	// The two files are opened with their kinds swapped: the kind asked for decides the item's
	// name, not the extension.
	EXPECT_TRUE(Open("site.ddn", RS_DATA_SET::HEADS_FILE).empty());
	EXPECT_EQ(data.Items(), std::vector<std::string>{"Heads"});
	EXPECT_EQ(data.DataName, "site.ddn");
	// A result file alone brings no model to run.
	EXPECT_FALSE(data.Can_Run());
	EXPECT_TRUE(data.Can_Export());
	EXPECT_TRUE(Open("site.hds", RS_DATA_SET::DRAWDOWN_FILE).empty());
	EXPECT_EQ(data.Items(), std::vector<std::string>{"Drawdown"});

	EXPECT_EQ(Open("modflow.in", RS_DATA_SET::HEADS_FILE),
		std::vector<std::string>{Path("modflow.in") + " holds no head array that can be read"});
	EXPECT_EQ(data.kind, RS_DATA_SET::NOTHING);
	EXPECT_FALSE(data.Can_Export());
}

TEST_F(DataSet, OutputTimesAreBrowsedByStepAndByStressPeriod)
{
	// Stress periods 1, 2 and 4 of two steps each; period 3 has no output.
	Write(Path("site.hds"),
		Result_File({{1, 1, 1}, {1, 2, 2}, {2, 1, 3}, {2, 2, 4}, {4, 1, 7}, {4, 2, 8.5f}}, 2, 2, 1));
	Open("site.hds", RS_DATA_SET::HEADS_FILE);
	MF_DATA *heads = data.Current();
	ASSERT_NE(heads, nullptr);
	EXPECT_EQ(data.Current_Time(), 1);
	// Times count from 1: 1 and 2 belong to period 1, 3 and 4 to period 2, 5 and 6 to period 4.
	// Period_Next goes to the first time of the next period with output, so 3 leads to 5, and in
	// the last period to its last time, 6. Period_Previous goes to the last time of the period
	// before, so 6 leads to 4 and 3 to 2; in the first period it goes to 1.
	struct MOVE
	{
		void (RS_DATA_SET::*move)();
		int time;
	} moves[] = {{&RS_DATA_SET::Step_Previous, 1}, {&RS_DATA_SET::Period_Previous, 1}, {&RS_DATA_SET::Step_Next, 2},
		{&RS_DATA_SET::Period_Next, 3}, {&RS_DATA_SET::Period_Next, 5}, {&RS_DATA_SET::Period_Next, 6},
		{&RS_DATA_SET::Period_Next, 6}, {&RS_DATA_SET::Step_Next, 6}, {&RS_DATA_SET::Period_Previous, 4},
		{&RS_DATA_SET::Step_Previous, 3}, {&RS_DATA_SET::Period_Previous, 2}, {&RS_DATA_SET::Period_Previous, 1}};
	int number = 0;
	// Each move starts where the one before ended, so a row put in or taken out changes the times
	// expected after it.
	for (const MOVE &move : moves)
	{
		(data.*move.move)();
		EXPECT_EQ(data.Current_Time(), move.time) << "move " << ++number;
	}
}
