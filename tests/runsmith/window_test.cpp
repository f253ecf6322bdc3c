// The main window of runsmith: opening data sets, the pages and panels a user sees, browsing
// output times, the pick lists, the Options dialog and the exports.
#include "tests/runsmith/rswindow.h"

#include "runsmith/mf_exprt.h"

#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Round_Button.H>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using runsmith_test::Result_File;

namespace {

// Adds nothing to the shared fixture but a suite name of its own; the form, the recorded dialogs
// and helpers such as Open and Press come from the base class.
class Window : public runsmith_test::RunsmithWindow
{
};

// A file of `size` bytes.
void Sized_File(const std::string &path, size_t size)
{
	// The stream is a temporary, so it is flushed and closed at the end of this statement and the
	// file has its full size before the caller goes on.
	std::ofstream(path, std::ios::binary) << std::string(size, 'x');
}

} // namespace

TEST_F(Window, StartsWithNothingToRunOrExport)
{
	Start();
	EXPECT_STREQ(form->label(), "Runsmith Run/Export");
	EXPECT_EQ(form->PgcExportRun->value(), form->TabRun);
	// visible_r() also asks the parents, so this holds only while the page around the panel is the
	// one showing; visible() below reads the widget's own flag alone.
	EXPECT_TRUE(form->PnlNothingToRun->visible_r());
	EXPECT_STREQ(form->PnlNothingToRun->label(), "Nothing to run yet!");
	EXPECT_FALSE(form->PnlRun->visible());
	EXPECT_FALSE(form->PnlExport->visible());
	EXPECT_STREQ(form->PnlNothingToExport->label(), "Nothing to export yet!");
	EXPECT_EQ(Status(), (std::vector<std::string>{"", "", "", ""}));
	// The solver page of the public engines comes first.
	EXPECT_EQ(form->PgcSolvers->value(), form->TabPCG);
	EXPECT_STREQ(form->SpdOpen->tooltip(), "Open");
	EXPECT_STREQ(form->FrmCreateGVGFromBCF->label(), "Create grid file from .BCF");
	EXPECT_FALSE(form->FrmCreateGVGFromBCF->shown());

	// The solver fields refuse what breaks their number form; two PCG fields have no filter
	// that runs.
	form->SIP_Max_Iter->value("200x");
	// Setting a value from code runs no callback in FLTK, so the filter gets its turn only with
	// Press. It takes out what breaks the number and keeps the rest: "200x" becomes "200", and
	// "0.01." loses its second point but not its first.
	Press(form->SIP_Max_Iter);
	EXPECT_STREQ(form->SIP_Max_Iter->value(), "200");
	form->Head_Change->value("0.01.");
	Press(form->Head_Change);
	EXPECT_STREQ(form->Head_Change->value(), "0.01");
	form->DampingFactor->value("1x");
	Press(form->DampingFactor);
	EXPECT_STREQ(form->DampingFactor->value(), "1x");

	// The Export command with nothing loaded says so.
	Pick("&File/&Export");
	// The whole list is compared, so this also shows that none of the steps above raised a
	// message.
	EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Nothing to export yet!"});
	Pick("&Help/&About...");
	EXPECT_EQ(dialogs.shown, std::vector<std::string>{"About"});
	EXPECT_STREQ(form->AboutBox->ProductName->label(), "Runsmith engine suite");
	EXPECT_STREQ(form->AboutBox->Version->label(), "Version: 1.0");
	EXPECT_FALSE(form->AboutBox->shown());
}

TEST_F(Window, TheMT3DMenuOffersTheTransportEnginesPresent)
{
	std::string program = Path("program") + "/";
	fs::create_directories(program);
	// The program folder is still empty here, so no transport engine is found and all four items
	// are inactive, yet MT3D 1.50 stays the checked one.
	Start(program);
	for (int item = 0; item < 4; ++item)
		EXPECT_FALSE(form->MT3DItems(item)->active()) << item;
	EXPECT_EQ(form->Checked_MT3D(), "MT3D 1.50");
	// The first window goes before the engine files are written; the second Start then looks at
	// the folder afresh.
	form.reset();

	// The sizes pin the limit from both sides: a file of 100001 bytes counts as an engine, one of
	// exactly 100000 does not. So mt3d96 and mt3d150 enable items 3 and 1, while mt3d186 enables
	// nothing.
	Sized_File(program + "mt3d96", 100001);
	Sized_File(program + "mt3d150", 200000);
	Sized_File(program + "mt3d186", 100000);
	Start(program);
	EXPECT_TRUE(form->MT3DItems(3)->active());
	EXPECT_TRUE(form->MT3DItems(1)->active());
	EXPECT_FALSE(form->MT3DItems(2)->active());
	EXPECT_FALSE(form->MT3DItems(0)->active());
	// With both engines present MT3D 96 is preferred to the 1.50 that is checked when there are
	// none. Picking 1.50 must then clear item 3, as the items exclude one another.
	EXPECT_EQ(form->Checked_MT3D(), "MT3D 96");
	Pick("&Select/MT3D 1.50");
	EXPECT_EQ(form->Checked_MT3D(), "MT3D 1.50");
	EXPECT_FALSE(form->MT3DItems(3)->value());
}

TEST_F(Window, ABatchFileListsItsResultsAndTheirOutputTimes)
{
	Write_Batch_Data_Set();
	Start();
	Open(Path("modflow.bf"), 1);
	// The order of these pairs fixes the number given to Open, counted from 1: 1 is the batch
	// file, 2 the heads, 3 the drawdowns and 4 the project. Inserting a filter before the last
	// shifts the numbers used throughout the tests.
	EXPECT_EQ(dialogs.filters[0], "Modflow batch file (modflow.bf)|modflow.bf|MODFLOW heads (*.hds)|*.hds|"
								  "MODFLOW DrawDowns (*.ddn)|*.ddn|Gravelon project (*.gvf)|*.gvf");
	EXPECT_TRUE(dialogs.errors.empty());
	// The title names the basic package of the data set, not the batch file that was opened.
	EXPECT_STREQ(form->label(), "Runsmith Run/Export[site.bas]");
	EXPECT_TRUE(form->PnlRun->visible());
	EXPECT_FALSE(form->PnlNothingToRun->visible());
	EXPECT_TRUE(form->PnlExport->visible());
	EXPECT_EQ(form->CbxFile_To_Export->size(), 3); // two items and the menu's end
	EXPECT_STREQ(form->CbxFile_To_Export->menu()[0].label(), "Heads");
	EXPECT_STREQ(form->CbxFile_To_Export->menu()[1].label(), "Drawdown");
	EXPECT_EQ(Shown_Item(form->CbxFile_To_Export), "Heads");
	EXPECT_EQ(Lines_Of(form->AllLists[0]), (std::vector<std::string>{"Layer 1", "Layer 2"}));
	EXPECT_EQ(Lines_Of(form->AllLists[1]), (std::vector<std::string>{"Column 1", "Column 2", "Column 3", "Column 4"}));
	EXPECT_EQ(Lines_Of(form->AllLists[2]), (std::vector<std::string>{"Row 1", "Row 2", "Row 3"}));

	// The status bar names the export form only on the Export page.
	EXPECT_EQ(Status(), (std::vector<std::string>{"Layers:2", "Columns:4", "Rows:3", ""}));
	Show_Page(form->PgcExportRun, form->TabExport);
	EXPECT_EQ(Status(), (std::vector<std::string>{"Layers:2", "Columns:4", "Rows:3", "Export as: Matrix"}));

	// Reads period, step and time from the fields at every call, so one lambda serves after each
	// button press.
	auto shown_time = [this] {
		return std::vector<std::string>{form->StressPeriod->value(), form->TimeStep->value(), form->EdTime->value()};
	};
	EXPECT_EQ(shown_time(), (std::vector<std::string>{"1", "1", "10"}));
	EXPECT_FALSE(form->EdTime->active());
	Press(form->StepUp);
	EXPECT_EQ(shown_time(), (std::vector<std::string>{"1", "2", "20"}));
	Press(form->PeriodUp);
	EXPECT_EQ(shown_time(), (std::vector<std::string>{"2", "1", "35.5"}));
	// The heads have their output times at 1/1, 1/2 and 2/1 (period/step). A press past the last
	// one changes nothing, and going down from 2/1 lands on the later step 1/2, not on the first
	// step of period 1. The second StepDown below likewise stops at 1/1.
	Press(form->PeriodUp);
	EXPECT_EQ(shown_time(), (std::vector<std::string>{"2", "1", "35.5"}));
	Press(form->PeriodDown);
	EXPECT_EQ(shown_time(), (std::vector<std::string>{"1", "2", "20"}));
	Press(form->StepDown);
	Press(form->StepDown);
	EXPECT_EQ(shown_time(), (std::vector<std::string>{"1", "1", "10"}));

	// Each reader keeps its own output time.
	Press(form->StepUp);
	// The heads are left at step 2, so the drawdowns showing step 1, and the heads step 2 again on
	// return, prove that the positions are not shared.
	form->CbxFile_To_Export->value(1);
	Press(form->CbxFile_To_Export);
	EXPECT_EQ(shown_time(), (std::vector<std::string>{"1", "1", "10"}));
	form->CbxFile_To_Export->value(0);
	Press(form->CbxFile_To_Export);
	EXPECT_EQ(shown_time(), (std::vector<std::string>{"1", "2", "20"}));
}

TEST_F(Window, PickListsKeepWhatIsAddedInOrder)
{
	Write_Batch_Data_Set();
	Start();
	Open(Path("modflow.bf"), 1);
	// The first index picks the list (0 layers, 1 columns, 2 rows); the numbers are browser lines,
	// counted from 1. Layer 2 is added twice on purpose: duplicates are kept, and the order is
	// that of picking, not of the layers.
	Add_Picks(0, {2});
	Add_Picks(0, {2});
	Add_Picks(0, {1});
	EXPECT_EQ(Lines_Of(form->SelectedLists[0]), (std::vector<std::string>{"Layer 2", "Layer 2", "Layer 1"}));
	form->SelectedLists[0]->select(1);
	form->SelectedLists[0]->select(3);
	Press(form->PickButtons[0][2]);
	EXPECT_EQ(Lines_Of(form->SelectedLists[0]), (std::vector<std::string>{"Layer 2"}));
	Press(form->PickButtons[0][3]);
	EXPECT_TRUE(Lines_Of(form->SelectedLists[0]).empty());
	// Button 1 adds the whole list with nothing selected; button 2 above removed the selected
	// lines and button 3 emptied the list.
	Press(form->PickButtons[2][1]);
	EXPECT_EQ(Lines_Of(form->SelectedLists[2]), (std::vector<std::string>{"Row 1", "Row 2", "Row 3"}));

	Show_Page(form->PgcExportBy, form->ExportByPages[2]);
	EXPECT_EQ(form->Settings().Export_By, EXPORT_SETTINGS::BY_ROWS);
	// Another data set starts with empty choices.
	Open(Path("modflow.bf"), 1);
	// Opening the same file again counts as another data set, so the three rows picked above are
	// gone.
	EXPECT_TRUE(Lines_Of(form->SelectedLists[2]).empty());
}

TEST_F(Window, LayerOneOfTheHeadsIsExportedAsAMatrixAndAsXYZ)
{
	Write_Batch_Data_Set();
	Start();
	Open(Path("modflow.bf"), 1);
	Show_Page(form->PgcExportRun, form->TabExport);
	Add_Picks(0, {1});
	// The answer to the save dialog has to be queued before the export asks for it.
	dialogs.saves.push_back(Path("heads.txt"));
	Pick("&File/&Export");
	EXPECT_EQ(dialogs.filters.back(), "Text files (*.txt;*.asc)|*.txt;*.asc|All Files (*.*)|*.*");
	EXPECT_TRUE(dialogs.errors.empty());
	// The value tells its cell: 1000 plus 10 for each row and 1 for each column after the first,
	// so row 3, column 4 holds 1023. Layer 2 starts at 1100, so a wrong layer or swapped rows and
	// columns would show at once.
	EXPECT_EQ(Read(Path("heads.txt")), "Layer:1\n"
									   " 1.0000E+03 1.0010E+03 1.0020E+03 1.0030E+03\n"
									   " 1.0100E+03 1.0110E+03 1.0120E+03 1.0130E+03\n"
									   " 1.0200E+03 1.0210E+03 1.0220E+03 1.0230E+03\n");
	// An existing file is only replaced on Yes.
	Write(Path("heads.txt"), "keep");
	dialogs.saves.push_back(Path("heads.txt"));
	dialogs.answers.push_back(RS_DIALOGS::NO);
	Press(form->SpdSave);
	EXPECT_EQ(dialogs.confirmations, std::vector<std::string>{"OK to overwrite " + Path("heads.txt")});
	EXPECT_EQ(Read(Path("heads.txt")), "keep");

	// Options: XY(Z) values with Z, on the uniform grid of the extents.
	dialogs.responder = [this](Fl_Window *window) {
		// A failed ASSERT leaves only this lambda, not the test, and the dialog is then not closed
		// from here.
		ASSERT_EQ(window, form->DlgAdvOpt.get());
		TDlgAdvOpt &options = *form->DlgAdvOpt;
		EXPECT_EQ(options.PgcOptions->value(), options.TabMatrix);
		EXPECT_TRUE(options.GridPanels[0]->visible());
		options.PgcOptions->value(options.TabXYValue);
		// Changing the page from code runs no callback, so it is called by hand, as a click on the
		// tab would do.
		options.PgcOptions->do_callback();
		options.CbxExportZ->value(1);
		options.CbxXYVFormat->value(8); // 14.10f
		options.EdtXmax->value("400");
		options.OKBtn->do_callback();
	};
	Press(form->BtnOptions);
	EXPECT_EQ(dialogs.shown.back(), "Options");
	EXPECT_FALSE(form->DlgAdvOpt->shown());
	EXPECT_EQ(Status()[3], "Export as: XYZValue");
	dialogs.saves.push_back(Path("heads.xyz"));
	Pick("&File/&Export");
	std::string xyz = Read(Path("heads.xyz"));
	// Column 1, the northern row of three: X 50, Y 833.3, between the surfaces 50 and 100.
	EXPECT_EQ(xyz.substr(0, 75), " 50.0000000000 833.3333333333  75.0000000000 1000.0000000000\n"
								 " 50.0000000000");
	// One line for each cell of the layer, 4 columns by 3 rows, and no heading. The second line
	// begins with X 50 again, so the rows of a column are written before the next column starts.
	EXPECT_EQ(std::count(xyz.begin(), xyz.end(), '\n'), 12);
	// The far corner, column 4 of row 3: 400 over 4 columns gives cells 100 wide, so its centre is
	// at X 350, and its value is 1023.
	EXPECT_NE(xyz.find("\n350.0000000000 166.6666666667  75.0000000000 1023.0000000000\n"), std::string::npos) << xyz;
}

TEST_F(Window, MultipleFilesTakeTheFolderAndPatternOfTheirDialog)
{
	Write_Batch_Data_Set();
	fs::create_directories(Path("out"));
	Start();
	Open(Path("modflow.bf"), 1);
	// setonly() switches the radio buttons without a callback; Settings() follows only once Press
	// has run it.
	form->RgrSingleMultiple[1]->setonly();
	Press(form->RgrSingleMultiple[1]);
	EXPECT_FALSE(form->Settings().Single_File);
	Add_Picks(0, {2});
	Add_Picks(0, {1});
	dialogs.responder = [this](Fl_Window *window) {
		ASSERT_EQ(window, form->DlgMSave.get());
		TDlgMSave &save = *form->DlgMSave;
		// Named after the data set, in its folder.
		EXPECT_STREQ(save.EdtFilePattern->value(), "site.txt");
		EXPECT_EQ(save.Folder() + "/", Folder());
		save.Change_Folder(Path("out"));
		save.EdtFilePattern->value("heads.txt");
		save.OKBtn->do_callback();
	};
	Pick("&File/&Export");
	EXPECT_EQ(dialogs.shown, std::vector<std::string>{"Multiple file save"});
	// The layer goes into the name before the extension: "heads.txt" gives headsL2.txt and
	// headsL1.txt, each starting with its own layer's heading and values.
	EXPECT_EQ(Read(Path("out/headsL2.txt")).substr(0, 19), "Layer:2\n 1.1000E+03");
	EXPECT_EQ(Read(Path("out/headsL1.txt")).substr(0, 19), "Layer:1\n 1.0000E+03");

	// Cancel writes nothing.
	dialogs.responder = [this](Fl_Window *) { form->DlgMSave->CancelBtn->do_callback(); };
	// The folder of the first export is removed, so anything found there afterwards could only
	// come from the cancelled one. The picks are still in place, so there would be something to
	// write.
	fs::remove_all(Path("out"));
	Pick("&File/&Export");
	EXPECT_FALSE(fs::exists(Path("out")));
}

TEST_F(Window, TheOptionsDialogRefusesWhatCannotBeExported)
{
	Write_Batch_Data_Set();
	Start();
	Open(Path("modflow.bf"), 1);
	// The reference is used through several showings and a new data set, so the test relies on the
	// form keeping this one dialog object.
	TDlgAdvOpt &options = *form->DlgAdvOpt;
	// Nonuniform without a grid file: the dialog stays open until the user gives up.
	dialogs.responder = [&](Fl_Window *) {
		options.RgrGrid[1]->setonly();
		options.RgrGrid[1]->do_callback();
		EXPECT_TRUE(options.GridPanels[1]->visible());
		options.OKBtn->do_callback();
		EXPECT_TRUE(options.shown());
		options.CancelBtn->do_callback();
	};
	Press(form->BtnOptions);
	// Values per line below 1 and texts that are no number are refused; nothing is stored.
	dialogs.responder = [&](Fl_Window *) {
		// The nonuniform choice of the cancelled showing was dropped: the dialog opens again with
		// the stored uniform grid.
		EXPECT_TRUE(options.RgrGrid[0]->value());
		options.EdtValuesPerLine->value("0");
		options.OKBtn->do_callback();
		EXPECT_TRUE(options.shown());
		options.EdtValuesPerLine->value("ten");
		// A valid entry beside an invalid one. The cutoff must still be 1e29 below, since OK
		// stores either all the fields or none.
		options.EdtMax->value("5");
		options.OKBtn->do_callback();
		EXPECT_TRUE(options.shown());
		options.CancelBtn->do_callback();
	};
	Press(form->BtnOptions);
	EXPECT_EQ(dialogs.messages, (std::vector<std::string>{"Error opening file ",
									"Grid file should be specified to export data as XY(Z)Value for nonuniform or deformed grid",
									"Values per line must be 1 or more."}));
	// Text that is no number lands among the errors, while the refused 0 is an ordinary message.
	EXPECT_EQ(dialogs.errors, std::vector<std::string>{"'ten' is not a valid integer value"});
	EXPECT_EQ(form->Settings().Values_Per_Line, 10);
	EXPECT_EQ(form->Settings().Max_Cutoff, 1e29);
	EXPECT_EQ(form->Settings().Grid_Type, EXPORT_SETTINGS::UNIFORM);

	// A grid file of other counts is refused and not listed; one that fits is, once.
	runsmith_test::DataSetTest::Write(Path("wide.gvg"), "5\n0\n1\n2\n3\n4\n5\n3\n0\n1\n2\n3\n2\n0\n1\n2\n");
	// Each direction is a cell count followed by one more line position than cells: here 4 columns
	// with lines at 0, 10, 30, 60 and 100, then 3 rows and 2 layers, as in the data set. The file
	// before it has 5 columns.
	runsmith_test::DataSetTest::Write(Path("site.gvg"), "4\n0\n10\n30\n60\n100\n3\n0\n1\n2\n3\n2\n0\n1\n2\n");
	dialogs.messages.clear();
	// One answer for each of the three presses below: the misfit, the fitting file, and the
	// fitting file again, which must neither be listed twice nor raise a message.
	dialogs.opens = {{Path("wide.gvg"), 1}, {Path("site.gvg"), 1}, {Path("site.gvg"), 1}};
	dialogs.responder = [&](Fl_Window *) {
		options.PgcOptions->value(options.TabXYValue);
		options.PgcOptions->do_callback();
		options.RgrGrid[1]->setonly();
		options.RgrGrid[1]->do_callback();
		for (int i = 0; i < 3; ++i)
			options.BtnNonUniformOpen->do_callback();
		EXPECT_EQ(options.Grid_Files(EXPORT_SETTINGS::NONUNIFORM), std::vector<std::string>{Path("site.gvg")});
		options.OKBtn->do_callback();
	};
	Press(form->BtnOptions);
	EXPECT_EQ(dialogs.messages,
		std::vector<std::string>{"Error: number of columns in grid file does not match the number of columns in data file"});
	EXPECT_FALSE(options.shown());
	EXPECT_EQ(form->Settings().Grid_Type, EXPORT_SETTINGS::NONUNIFORM);
	EXPECT_EQ(form->Settings().Export_Type, EXPORT_SETTINGS::XY_VALUE);
	EXPECT_EQ(form->Settings().X_Lines, (std::vector<double>{0, 10, 30, 60, 100}));
	// A new data set forgets the grid files.
	Open(Path("modflow.bf"), 1);
	EXPECT_TRUE(options.Grid_Files(EXPORT_SETTINGS::NONUNIFORM).empty());
	EXPECT_EQ(form->Settings().Export_Type, EXPORT_SETTINGS::MATRIX);
}

TEST_F(Window, OpeningFaultsLeaveNothingLoaded)
{
	Write_Batch_Data_Set();
	Start();
	Open(Path("modflow.bf"), 1);
	// A failed open does not fall back on the data set loaded before: both pages return to their
	// empty panels.
	Open(Path("gone.bf"), 1);
	EXPECT_EQ(dialogs.errors, std::vector<std::string>{"ReadModflowBatchFile(): file cannot be open"});
	EXPECT_TRUE(form->PnlNothingToRun->visible());
	EXPECT_TRUE(form->PnlNothingToExport->visible());
	EXPECT_EQ(form->CbxFile_To_Export->size(), 0);
	EXPECT_EQ(Status(), (std::vector<std::string>{"", "", "", ""}));

	// A head file: the Export page, nothing to run.
	Open(Path("site.hds"), 2);
	EXPECT_EQ(form->PgcExportRun->value(), form->TabExport);
	EXPECT_TRUE(form->PnlExport->visible());
	EXPECT_TRUE(form->PnlNothingToRun->visible());
	EXPECT_STREQ(form->label(), "Runsmith Run/Export[site.hds]");
	Press(form->BtnRun);
	EXPECT_EQ(dialogs.messages.back(), "Only MODFLOW or Gravelon project can run!");

	// A batch data set without results: the " Run" page.
	Write(Path("modflow.in"), "LIST 6 site.lst\nBAS 1 site.bas\n");
	// The name file now lists no results, so site.hds is not offered although it still lies in the
	// folder, and the window goes back from the Export page to the run page.
	Open(Path("modflow.bf"), 1);
	EXPECT_EQ(form->PgcExportRun->value(), form->TabRun);
	EXPECT_TRUE(form->PnlRun->visible());
	EXPECT_TRUE(form->PnlNothingToExport->visible());
}
