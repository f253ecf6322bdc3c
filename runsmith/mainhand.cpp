// The main window's opening of data sets, the Export page's browsing and pick lists, and
// the Export command.
#include "runsmith/mainform.h"

#include "platform/files.h"
#include "runsmith/mf_exprt.h"
#include "runsmith/rsdialog.h"

#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Multi_Browser.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Tabs.H>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>

namespace {

// Label and pattern pairs in the order that KIND_OF_FILTER is indexed by, counted from 1. An entry
// added or moved here needs the same change there and in the range test of FileOpen.
const char OPEN_FILTER[] = "Modflow batch file (modflow.bf)|modflow.bf|MODFLOW heads (*.hds)|*.hds|"
						   "MODFLOW DrawDowns (*.ddn)|*.ddn|Gravelon project (*.gvf)|*.gvf";
const char SAVE_FILTER[] = "Text files (*.txt;*.asc)|*.txt;*.asc|All Files (*.*)|*.*";
// The data set's kind from the filter entry active when the open dialog closed.
const int KIND_OF_FILTER[] = {RS_DATA_SET::NOTHING, RS_DATA_SET::BATCH_FILE, RS_DATA_SET::HEADS_FILE,
	RS_DATA_SET::DRAWDOWN_FILE, RS_DATA_SET::PROJECT_FILE};
// Indexed like Export_By: 0 layers, 1 columns, 2 rows. The trailing blank belongs to the prefix,
// so that what follows it is the bare number.
const char *const ITEM_PREFIXES[] = {"Layer ", "Column ", "Row "};
// Below this size a file is no transport engine.
const long SMALLEST_ENGINE = 100000;

} // namespace

// A file of exactly 100000 bytes is still refused. The empty path is ruled out first, so stat is
// asked only about a file that was found.
bool TExportAppForm::Mt3dEngineAvailable(const std::string &name) const
{
	std::string found = Gv_Find_File(program_folder, name);
	struct stat info;
	return !found.empty() && Gv_File_Readable(program_folder, name) && stat(found.c_str(), &info) == 0 &&
		info.st_size > SMALLEST_ENGINE;
}

void TExportAppForm::About()
{
	Rs_Dialogs().Show_Modal(AboutBox.get());
}

void TExportAppForm::FileOpen()
{
	int filter = 0;
	std::string path = Rs_Dialogs().Open_File("Open", OPEN_FILTER, &filter);
	if (path.empty())
		return;
	// Runs only once a path is chosen, so a cancelled dialog leaves the open data set as it was.
	CloseDataSet();
	DlgAdvOpt->Set_Settings(&settings);
	CbxFile_To_Export->clear();
	data_set.FileName = path;
	// The range test keeps the index inside KIND_OF_FILTER: filter 3 gives DRAWDOWN_FILE, while 0
	// or 5 gives NOTHING.
	data_set.kind = filter >= 1 && filter <= 4 ? KIND_OF_FILTER[filter] : RS_DATA_SET::NOTHING;
	settings.Reset();
	DlgAdvOpt->Empty_Grid_Lists();
	LoadDataSet();
	// Must follow both steps above: Reset would put the default extents back over those of the
	// model, and the line arrays get their sizes in LoadDataSet.
	Take_Data_Set_Model();
}

void TExportAppForm::Take_Data_Set_Model()
{
	if (data_set.kind != RS_DATA_SET::BATCH_FILE && data_set.kind != RS_DATA_SET::PROJECT_FILE)
		return;
	// A uniform export grid covers the data set's grid.
	RS_EXTENT extent = Rs_Grid_Extent(data_set.NameFile);
	// With no known extent the values from Reset stay, 0 to 1000 across and 0 to 100 in height.
	// The height has its own test because the plan extent may be known without it.
	if (extent.known)
	{
		settings.X_Min = extent.x_min;
		settings.X_Max = extent.x_max;
		settings.Y_Min = extent.y_min;
		settings.Y_Max = extent.y_max;
		if (extent.z_known)
		{
			settings.Z_Min = extent.z_min;
			settings.Z_Max = extent.z_max;
		}
		// The arrays are empty when loading gave no current data file, and then there is no cell
		// count to space lines by.
		if (!settings.X_Lines.empty())
			settings.Compute_Uniform_Lines();
	}
	Show_Solvers(Rs_Read_Solvers(data_set.NameFile, Engine_Run_Ini_Path(data_set.DataFolder, data_set.DataName)));
}

void TExportAppForm::LoadDataSet()
{
	data_set.message = [](const std::string &text) { Rs_Dialogs().Message(text); };
	try
	{
		data_set.Load();
	}
	catch (const std::exception &error)
	{
		// A failed load does not return here. The steps below still run, so that lists, buttons
		// and caption show what the data set holds now.
		Rs_Dialogs().Error(error.what());
	}
	for (const std::string &item : data_set.Items())
		CbxFile_To_Export->add(item.c_str());
	if (!data_set.Items().empty())
		CbxFile_To_Export->value(0);
	SetCanRun(data_set.Can_Run());
	SetCanExport(data_set.Can_Export());
	// A lone result file can only be exported, and a model without results can only be run. In
	// other cases the page in view stays.
	if (data_set.kind == RS_DATA_SET::HEADS_FILE || data_set.kind == RS_DATA_SET::DRAWDOWN_FILE)
		Show_Page(TabExport);
	else if (data_set.Can_Run() && !data_set.Can_Export())
		Show_Page(TabRun);
	// Gives each array one line more than there are cells, so 10 columns get 11 column lines, and
	// marks any grid file read earlier as no longer valid.
	if (MF_DATA *current = data_set.Current())
		settings.Allocate_Grid(current->Columns(), current->Rows(), current->Layers());
	UpdateStatusBar();
	FillPickLists();
	ShowOutputTime();
	UpdateCaption();
	redraw();
}

void TExportAppForm::CloseDataSet()
{
	settings.Free_Grid();
	data_set.Close();
	CbxFile_To_Export->clear();
	UpdateStatusBar();
	FillPickLists();
	// Slices picked for the old grid may not exist in the next one.
	for (Fl_Multi_Browser *list : SelectedLists)
		list->clear();
}

void TExportAppForm::CbxFile_To_ExportChange()
{
	// mvalue() is null while nothing is picked; that case and an item without a label both pass an
	// empty name on.
	const Fl_Menu_Item *item = CbxFile_To_Export->mvalue();
	try
	{
		data_set.Make_Current(item && item->label() ? item->label() : "");
	}
	catch (const std::exception &error)
	{
		Rs_Dialogs().Error(error.what());
	}
	ShowOutputTime();
}

void TExportAppForm::PeriodUpDownClick(bool next)
{
	next ? data_set.Period_Next() : data_set.Period_Previous();
	ShowOutputTime();
}

void TExportAppForm::StepUpDownClick(bool next)
{
	next ? data_set.Step_Next() : data_set.Step_Previous();
	ShowOutputTime();
}

// Browser lines count from 1. A line already in the selected list is added again; a repeat is
// dropped later by MF_EXPORTER::Add_Slice, and only for multiple files.
void TExportAppForm::Btn_Add_Click(int page)
{
	Fl_Multi_Browser *all = AllLists[page];
	for (int line = 1; line <= all->size(); ++line)
		if (all->selected(line))
			SelectedLists[page]->add(all->text(line));
	SelectedLists[page]->redraw();
}

void TExportAppForm::Btn_Select_All_All_Click(int page)
{
	Fl_Multi_Browser *all = AllLists[page];
	for (int line = 1; line <= all->size(); ++line)
		SelectedLists[page]->add(all->text(line));
	SelectedLists[page]->redraw();
}

void TExportAppForm::Btn_Remove_Click(int page)
{
	Fl_Multi_Browser *selected = SelectedLists[page];
	for (int line = selected->size(); line >= 1; --line)
		if (selected->selected(line))
			selected->remove(line);
	selected->redraw();
}

void TExportAppForm::Btn_Select_All_Selected_Click(int page)
{
	SelectedLists[page]->clear();
}

void TExportAppForm::PgcExportByChange()
{
	// The page's index is stored as it is, so ExportByPages must keep the order of BY_LAYERS,
	// BY_COLUMNS and BY_ROWS.
	for (int page = 0; page < PAGES; ++page)
		if (PgcExportBy->value() == ExportByPages[page])
			settings.Export_By = page;
}

void TExportAppForm::RgrSingleMultipleClick()
{
	settings.Single_File = RgrSingleMultiple[0]->value() != 0;
}

void TExportAppForm::BtnOptionsClick()
{
	MF_DATA *current = data_set.Current();
	if (!current)
		return;
	DlgAdvOpt->Set_Settings(&settings);
	DlgAdvOpt->Set_Data(current);
	DlgAdvOpt->Show_Dialog();
	UpdateStatusBar();
}

void TExportAppForm::FileSave()
{
	MF_DATA *current = data_set.Current();
	if (!current)
	{
		Rs_Dialogs().Message("Nothing to export yet!");
		return;
	}
	MF_EXPORTER exporter(current, &settings, data_set.Current_Time());
	// Guards only the two array lookups below; the exporter reads Export_By from the settings
	// itself.
	int by = settings.Export_By >= 0 && settings.Export_By < PAGES ? settings.Export_By : 0;
	Fl_Multi_Browser *selected = SelectedLists[by];
	std::string prefix = ITEM_PREFIXES[by];
	for (int line = 1; line <= selected->size(); ++line)
	{
		std::string item = selected->text(line);
		// For "Layer 12" the prefix is 6 characters long, so the text from position 6, "12", is
		// converted. A text without the prefix is converted from its start, and atoi answers 0
		// where it finds no number.
		exporter.Add_Slice(std::atoi(item.substr(item.compare(0, prefix.size(), prefix) ? 0 : prefix.size()).c_str()));
	}
	try
	{
		settings.Single_File ? FileSaveAs(exporter) : ExportMultiple(exporter);
	}
	catch (const std::exception &error)
	{
		Rs_Dialogs().Error(error.what());
	}
}

void TExportAppForm::FileSaveAs(MF_EXPORTER &exporter)
{
	std::string path = Rs_Dialogs().Save_File("Save As", SAVE_FILTER);
	if (path.empty())
		return;
	struct stat info;
	// Asked before the exporter has a file name, so any answer but yes leaves the disk untouched.
	if (stat(path.c_str(), &info) == 0 && Rs_Dialogs().Confirm("OK to overwrite " + path) != RS_DIALOGS::YES)
		return;
	exporter.Set_File_Name(path);
	exporter.Export();
}

void TExportAppForm::ExportMultiple(MF_EXPORTER &exporter)
{
	const std::string &name = data_set.DataName;
	size_t dot = name.rfind('.');
	// Only the last extension is replaced: "a.b.hds" gives "a.b.txt", and "site" gives "site.txt".
	std::string pattern = (dot == std::string::npos ? name : name.substr(0, dot)) + ".txt";
	DlgMSave->EdtFilePattern->value(pattern.c_str());
	// The folder chosen last time, while it is there.
	std::string folder = DlgMSave->Folder();
	// With an error code passed in, a folder that cannot be looked at counts as not there instead
	// of throwing.
	std::error_code error;
	if (folder.empty() || !std::filesystem::is_directory(folder, error))
		folder = data_set.DataFolder;
	if (DlgMSave->Show_Dialog(folder) != TDlgMSave::RESULT_OK)
		return;
	std::string chosen = DlgMSave->Folder();
	// The root is the one folder that Folder() gives with its '/', so it is emptied here to avoid
	// a doubled one.
	exporter.Set_File_Name((chosen == "/" ? "" : chosen) + "/" + DlgMSave->EdtFilePattern->value());
	exporter.Export();
}
