// Grid-line coordinate files: reading and writing them, and the line window's import and
// export of column and row lines through its file dialogs.
#include "gridtest.h"

#include "grid/gridline.h"
#include "widgets/filechoo.h"
#include "widgets/helpbtn.h"

#include <cstdio>

namespace {

// Checks the reading of coordinate files at two levels: text parsed straight from memory, and
// whole imports and exports through a line window. Values_Of feeds Read_Grid_Line_Values without
// touching the disk. The window tests open a grid, fetch its column or row window by event, and
// compare the grid's lines and the gathered messages after each import. An import has to pass the
// parser and then the range check before any line goes in, while coinciding lines are only
// counted.
std::vector<double> Values_Of(const std::string &text, std::string &error)
{
	FILE *file = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
	std::vector<double> values = Read_Grid_Line_Values(file, "lines.txt", error);
	// fmemopen may refuse a buffer of length zero and give null, as it can for the empty case.
	// That case still expects no values and no error, and a null stream must not be closed.
	if (file)
		std::fclose(file);
	return values;
}

TEST(GridLineFile, EveryLineIsANumberOrTheFileGivesNone)
{
	struct
	{
		const char *text;
		std::vector<double> values;
		const char *error;
	} cases[] = {
		{"50\n150\n\n25\n", {50, 150, 25}, ""},
		{"  -5\n\t+3.5\r\n.25\n1e2 metres\n", {-5, 3.5, 0.25, 100}, ""},
		{"", {}, ""},
		{"7", {7}, ""},
		{"50\n150\n\nxyz\n25\n", {}, "Line 4 of lines.txt: \"xyz\" is not a number. No line was inserted."},
		{"x1\n2\n", {}, "Line 1 of lines.txt: \"x1\" is not a number. No line was inserted."},
		{"10\n1x0\n", {}, "Line 2 of lines.txt: \"1x0\" is not a number. No line was inserted."},
		{"10\n1.2.3\n", {}, "Line 2 of lines.txt: \"1.2.3\" is not a number. No line was inserted."},
		{"10\nnan\n", {}, "Line 2 of lines.txt: \"nan\" is not a number. No line was inserted."},
	};
	for (const auto &c : cases)
	{
		// Made anew for each case, so a message from the case before cannot pass for this one's.
		std::string error;
		EXPECT_EQ(Values_Of(c.text, error), c.values) << c.text;
		EXPECT_EQ(error, c.error) << c.text;
	}
}

class GridLineFileTest : public GridEditTest
{
protected:
	GRID_LINES_WINDOW *Lines(EVENT_TYPE button)
	{
		Send(button);
		// Index 1 is the window of the rows and 2 that of the columns; any button other than 30109
		// is taken as the columns' one.
		return grid->Line_Window(button == 30109 ? 1 : 2);
	}
	// Sets the file name itself and so goes round the file dialog. The queue is drained so that
	// the caller sees the finished grid and its messages.
	void Import(GRID_LINES_WINDOW *lines, const std::string &text)
	{
		Write(Path("lines.txt"), text);
		lines->Set_File_Name(Path("lines.txt").c_str());
		lines->Import_Grid_Lines();
		app->Drain();
	}
};

TEST_F(GridLineFileTest, ExportWritesEveryLineAndImportingItBackAddsNothing)
{
	Open_Grid(10, 4, 1);
	GRID_LINES_WINDOW *columns = Lines(30110);
	// Through the export dialog, as the user chooses a file.
	app->Click(KIT_TEST_APPLICATION::Find_Text(columns, "&Export to file"));
	app->Drain();
	FILE_CHOOSER_DIALOG *chooser = columns->Export_Dialog();
	ASSERT_TRUE(chooser && app->windowManager->Is_Shown(chooser));
	EXPECT_STREQ(chooser->Title_Text(), "Export grid lines' coordinates");
	EXPECT_EQ(grid->Tool(), GRID_NAV_MODULE::NO_TOOL);
	// The name is typed without an extension, and the file is then looked for as columns.txt, so
	// the export has to add it.
	chooser->Name_Field()->DataSet(Path("columns").c_str());
	app->Click(KIT_TEST_APPLICATION::Find_Text(chooser, "&OK"));
	app->Drain();
	EXPECT_EQ(Read(Path("columns.txt")), "0\n10\n20\n30\n40\n50\n60\n70\n80\n90\n100\n");

	// Ten columns have 11 lines, and each of them meets itself in the grid, hence 11 refused and
	// none inserted.
	Import(columns, Read(Path("columns.txt")));
	EXPECT_EQ(Columns(), Uniform(10, 10.0));
	ASSERT_EQ(app->Modal_Texts().size(), 1u);
	EXPECT_EQ(app->Modal_Texts()[0], "Wrong lines' coordinates\n11 lines were not inserted\n"
									 "   because they coincide with an existing one\n"
									 "   or are outside of the computational domain\n0 lines were inserted successfully\nOK");

	// A file that cannot be made is reported.
	columns->Set_File_Name(Path("missing/columns.txt").c_str());
	columns->Export_Grid_Lines();
	app->Drain();
	UIW_WINDOW *warning = app->windowManager->First();
	ASSERT_STREQ(warning->ClassName(), "WARNING_WINDOW");
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(warning)[1], "Unable to write " + Path("missing/columns.txt"));
}

TEST_F(GridLineFileTest, ImportAddsTheNewValuesInsideTheGridAndRefusesAFileWithText)
{
	Open_Grid(2, 4, 1, 100.0, 10.0);
	GRID_LINES_WINDOW *columns = Lines(30110);
	// A file with a line that is no number inserts nothing and names the line.
	Import(columns, "50\n150\n\nxyz\n25\n");
	EXPECT_EQ(Columns(), (std::vector<double>{0, 100, 200}));
	ASSERT_EQ(app->Modal_Texts().size(), 1u);
	EXPECT_EQ(app->Modal_Texts()[0], "Warning\nLine 4 of lines.txt: \"xyz\" is not a number. No line was inserted.\nOK");
	Import(columns, "50\n150\n\n");
	EXPECT_EQ(Columns(), (std::vector<double>{0, 50, 100, 150, 200}));
	// The count stays at 1: an import in which every line went in reports nothing.
	EXPECT_EQ(app->Modal_Texts().size(), 1u);
	// The rows of a "Rows " window: a coordinate beyond the grid is refused as the window
	// that adds a line refuses it, with its line, and nothing is inserted; one on a line of
	// the grid, its edges too, is counted.
	GRID_LINES_WINDOW *rows = Lines(30109);
	Import(rows, "35\n0\n40\n-3 below\n");
	EXPECT_EQ(Rows(), (std::vector<double>{0, 10, 20, 30, 40}));
	ASSERT_EQ(app->Modal_Texts().size(), 2u);
	EXPECT_EQ(app->Modal_Texts()[1], "Warning\nLine 4 of lines.txt: \"-3\" is out of range: a row line's y-coordinate "
	                                 "is 0 to 40. No line was inserted.\nOK");
	Import(rows, "35\n0\n40\n");
	EXPECT_EQ(Rows(), (std::vector<double>{0, 10, 20, 30, 35, 40}));
	ASSERT_EQ(app->Modal_Texts().size(), 3u);
	EXPECT_NE(app->Modal_Texts()[2].find("2 lines were not inserted"), std::string::npos);
	EXPECT_NE(app->Modal_Texts()[2].find("1 lines were inserted successfully"), std::string::npos);
	Import(columns, "100\n200.5\n");
	EXPECT_EQ(Columns(), (std::vector<double>{0, 50, 100, 150, 200}));
	ASSERT_EQ(app->Modal_Texts().size(), 4u);
	EXPECT_EQ(app->Modal_Texts()[3], "Warning\nLine 2 of lines.txt: \"200.5\" is out of range: a column line's "
	                                 "x-coordinate is 0 to 200. No line was inserted.\nOK");
	// A file that does not open is let go.
	rows->Set_File_Name(Path("none.txt").c_str());
	rows->Import_Grid_Lines();
	// The number of messages is unchanged, so the missing file causes no report.
	EXPECT_EQ(app->Modal_Texts().size(), 4u);
}

TEST_F(GridLineFileTest, ImportStopsAtTheLineLimitKeepingWhatItAdded)
{
	Open_Grid(498, 2, 1, 1.0, 1.0);
	GRID_LINES_WINDOW *columns = Lines(30110);
	// The limit is on columns, not lines: 0.5 and 1.5 raise 498 columns to 500, and 2.5 would pass
	// it. The two lines already added stay, and a single message shows that the import ends there
	// instead of complaining about 3.5 as well.
	Import(columns, "0.5\n1.5\n2.5\n3.5\n");
	EXPECT_EQ(domain->Columns(), 500);
	ASSERT_EQ(app->Modal_Texts().size(), 1u);
	EXPECT_EQ(app->Modal_Texts()[0], "Warning\nYou must not insert more than 500 columns !\nOK");
}

TEST_F(GridLineFileTest, TheImportDialogHandsTheChosenFileToTheWindow)
{
	Open_Grid(2, 2, 1, 100.0, 10.0);
	Write(Path("more.txt"), "25\n75\n");
	std::filesystem::current_path(folder); // the dialog starts in the current folder
	GRID_LINES_WINDOW *columns = Lines(30110);
	app->Click(KIT_TEST_APPLICATION::Find_Text(columns, "&Import from file"));
	app->Drain();
	FILE_SELECTION_DIALOG *dialog = columns->Import_Dialog();
	ASSERT_TRUE(dialog && app->windowManager->Is_Shown(dialog));
	EXPECT_STREQ(dialog->Title_Text(), "Import grid lines' coordinates");
	dialog->Name_Field()->DataSet("more.txt");
	app->Click(KIT_TEST_APPLICATION::Find_Text(dialog, "&OK"));
	app->Drain();
	// Only the bare name was typed, but the window receives the full path, made with the folder
	// the dialog started in.
	EXPECT_EQ(columns->File_Name(), Path("more.txt"));
	EXPECT_EQ(Columns(), (std::vector<double>{0, 25, 75, 100, 200}));
}

} // namespace
