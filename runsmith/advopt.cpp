/*
 * Shows the export options, reads grid files for them and stores the answers in the settings.
 * FormShow fills the widgets from the settings, so Set_Settings has to come before it. A grid file
 * is read into the settings as soon as it is opened or picked from a list, whereas the typed
 * fields are stored when OK accepts them. Three members carry the state between the handlers:
 * grid_read (a read was tried), ok_result (how it went) and grid_file_name (which file).
 */
#include "runsmith/advopt.h"

#include "runsmith/gridfile.h"
#include "runsmith/rsbind.h"
#include "runsmith/rsdialog.h"
#include "translate/md_data.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Tabs.H>

namespace {

const char GRID_FILTER[] = "Gravelon grid file (*.gvg)|*.gvg|All files (*.*)|*.*";
const char NO_GRID_FILE[] = "Grid file should be specified to export data as XY(Z)Value for nonuniform or deformed grid";

// The entries stand in the order of NUMBER_FORMATS, because OK uses the list's index to pick from
// that table.
Fl_Choice *Format_List(int x, int y)
{
	Fl_Choice *list = new Fl_Choice(x, y, 100, 24, "Format");
	for (const char *format : NUMBER_FORMATS)
		list->add(format);
	list->value(0);
	return list;
}

Fl_Input *Field(int x, int y, int w, const char *label, const char *text)
{
	Fl_Input *field = new Fl_Input(x, y, w, 24, label);
	field->value(text);
	return field;
}

// A menu label shows a path as it is: its '/', '\' and '&' are not menu syntax.
std::string Menu_Text(const std::string &path)
{
	std::string text;
	for (char c : path)
	{
		// In an FLTK menu label '/' starts a submenu, '\' escapes the next character and '&' marks
		// a shortcut. The path /tmp/a&b is therefore added as \/tmp\/a&&b and is shown as it was.
		if (c == '/' || c == '\\')
			text += '\\';
		else if (c == '&')
			text += '&';
		text += c;
	}
	return text;
}

} // namespace

TDlgAdvOpt::TDlgAdvOpt() : Fl_Double_Window(460, 340, "Options")
{
	// FLTK puts a new widget into the group that is open at that moment. The order of the
	// constructors and end() calls below thus decides which tab or frame holds a widget; moving a
	// line across an end() moves its widget.
	PgcOptions = new Fl_Tabs(10, 10, 440, 280);
	TabMatrix = new Fl_Group(10, 35, 440, 255, "Export as matrix");
	CbxFormat = Format_List(150, 60);
	// The starting texts here and in the cutoff and extent fields are replaced from the settings
	// in FormShow.
	EdtValuesPerLine = Field(150, 95, 100, "Values per line", "10");
	TabMatrix->end();
	TabXYValue = new Fl_Group(10, 35, 440, 255, "Export as XY(Z)Value");
	Fl_Group *cutoffs = new Fl_Group(20, 55, 420, 65, "Export cutoffs");
	cutoffs->box(FL_ENGRAVED_BOX);
	cutoffs->align(FL_ALIGN_TOP_LEFT);
	ChbMin = new Fl_Check_Button(26, 62, 250, 24, "Export only values greater than");
	EdtMin = Field(282, 62, 148, nullptr, "-1e29");
	ChbMax = new Fl_Check_Button(26, 90, 250, 24, "Export only values less than");
	EdtMax = Field(282, 90, 148, nullptr, "1e29");
	cutoffs->end();
	CbxXYVFormat = Format_List(80, 128);
	CbxExportZ = new Fl_Check_Button(270, 128, 150, 24, "Export Z values");
	Fl_Group *grid = new Fl_Group(20, 175, 125, 105, "Grid");
	grid->box(FL_ENGRAVED_BOX);
	grid->align(FL_ALIGN_TOP_LEFT);
	const char *const grids[] = {"Uniform", "Nonuniform", "Deformed"};
	for (int i = 0; i < 3; ++i)
	{
		// FLTK radio buttons switch off the others in the same group, so these three have a frame
		// to themselves. Their index is the grid type stored in the settings.
		RgrGrid[i] = new Fl_Round_Button(26, 182 + 30 * i, 116, 24, grids[i]);
		RgrGrid[i]->type(FL_RADIO_BUTTON);
		Rs_Bind<&TDlgAdvOpt::RgrGridClick>(RgrGrid[i], this);
	}
	grid->end();
	// The three panels lie on the same spot and RgrGridClick shows one of them; a panel's index is
	// its grid type.
	GridPanels[0] = new Fl_Group(150, 175, 290, 105);
	EdtXmin = Field(200, 180, 80, "Xmin", "0");
	EdtXmax = Field(340, 180, 90, "Xmax", "1000");
	EdtYmin = Field(200, 214, 80, "Ymin", "0");
	EdtYmax = Field(340, 214, 90, "Ymax", "1000");
	EdtZmin = Field(200, 248, 80, "Zmin", "0");
	EdtZmax = Field(340, 248, 90, "Zmax", "100");
	GridPanels[0]->end();
	// Panel 1 (nonuniform) fills entry 0 of these tables and panel 2 (deformed) entry 1. They hold
	// the addresses of the members, so the loop sets the members themselves.
	Fl_Choice **lists[] = {&CbxNonUniformGrig, &CbxDeformedGrid};
	Fl_Button **buttons[] = {&BtnNonUniformOpen, &BtnDeformedOpen};
	for (int i = 1; i <= 2; ++i)
	{
		GridPanels[i] = new Fl_Group(150, 175, 290, 105);
		*lists[i - 1] = new Fl_Choice(160, 200, 270, 24, "Grid File:");
		(*lists[i - 1])->align(FL_ALIGN_TOP_LEFT);
		*buttons[i - 1] = new Fl_Button(160, 240, 130, 26, "Open Grid File");
		GridPanels[i]->end();
		GridPanels[i]->hide();
	}
	// The lists and buttons exist only after the loop, so they are bound here.
	Rs_Bind<&TDlgAdvOpt::CbxNonUniformGrigChange>(CbxNonUniformGrig, this);
	Rs_Bind<&TDlgAdvOpt::CbxDeformedGridChange>(CbxDeformedGrid, this);
	Rs_Bind<&TDlgAdvOpt::BtnNonUniformOpenClick>(BtnNonUniformOpen, this);
	Rs_Bind<&TDlgAdvOpt::BtnDeformedOpenClick>(BtnDeformedOpen, this);
	TabXYValue->end();
	PgcOptions->end();
	Rs_Bind<&TDlgAdvOpt::PgcOptionsChange>(PgcOptions, this);
	OKBtn = new Fl_Return_Button(260, 302, 90, 28, "OK");
	CancelBtn = new Fl_Button(360, 302, 90, 28, "Cancel");
	Rs_Bind<&TDlgAdvOpt::OKBtnClick>(OKBtn, this);
	Rs_Bind<&TDlgAdvOpt::CancelBtnClick>(CancelBtn, this);
	// Closing the window is Cancel.
	Rs_Bind<&TDlgAdvOpt::CancelBtnClick>(this, this);
	end();
	// FormCreate: "Uniform" chosen and its panel forward.
	RgrGrid[0]->setonly();
	// setonly() does not run the button's callback, so the panel is switched by hand.
	RgrGridClick();
}

int TDlgAdvOpt::Chosen_Grid() const
{
	for (int i = 0; i < 3; ++i)
		if (RgrGrid[i]->value())
			return i;
	// With no button set, the grid counts as uniform.
	return EXPORT_SETTINGS::UNIFORM;
}

void TDlgAdvOpt::Empty_Grid_Lists()
{
	for (int grid : {EXPORT_SETTINGS::NONUNIFORM, EXPORT_SETTINGS::DEFORMED})
	{
		// A menu entry and its path share one index, so the two lists are emptied together.
		Grid_List(grid)->clear();
		grid_files[grid == EXPORT_SETTINGS::DEFORMED].clear();
	}
}

int TDlgAdvOpt::Show_Dialog()
{
	FormShow();
	// Close_With sets this while the dialog is up; if it ends in any other way, the answer stays
	// RESULT_NONE.
	modal_result = RESULT_NONE;
	Rs_Dialogs().Show_Modal(this);
	return modal_result;
}

void TDlgAdvOpt::FormShow()
{
	// The outcome of an earlier showing does not count, so OK reads the grid again unless a file
	// is read in the meantime.
	grid_read = false;
	ok_result = RESULT_NONE;
	PgcOptions->value(settings->Export_Type == EXPORT_SETTINGS::MATRIX ? TabMatrix : TabXYValue);
	// The value indexes RgrGrid, so a type outside 0 to 2 is taken as uniform.
	int grid = settings->Grid_Type >= 0 && settings->Grid_Type <= 2 ? settings->Grid_Type : 0;
	RgrGrid[grid]->setonly();
	RgrGridClick();
	EdtMin->value(Rs_Real_Text(settings->Min_Cutoff).c_str());
	EdtMax->value(Rs_Real_Text(settings->Max_Cutoff).c_str());
	const std::pair<Fl_Input *, double> extents[] = {{EdtXmin, settings->X_Min}, {EdtXmax, settings->X_Max},
		{EdtYmin, settings->Y_Min}, {EdtYmax, settings->Y_Max}, {EdtZmin, settings->Z_Min}, {EdtZmax, settings->Z_Max}};
	for (const auto &[field, value] : extents)
		field->value(Rs_Real_Text(value).c_str());
	EdtValuesPerLine->value(std::to_string(settings->Values_Per_Line).c_str());
	ChbMin->value(settings->Use_Min_Cutoff);
	ChbMax->value(settings->Use_Max_Cutoff);
}

void TDlgAdvOpt::RgrGridClick()
{
	int chosen = Chosen_Grid();
	for (int i = 0; i < 3; ++i)
		i == chosen ? GridPanels[i]->show() : GridPanels[i]->hide();
}

void TDlgAdvOpt::PgcOptionsChange()
{
	if (PgcOptions->value() == TabMatrix)
		ok_result = RESULT_CANCEL;
}

// The file name is cleared as well, so a caller that wants a file read sets grid_file_name after
// this call, not before.
void TDlgAdvOpt::Reset_Grid_State()
{
	grid_read = false;
	ok_result = RESULT_NONE;
	grid_file_name.clear();
}

void TDlgAdvOpt::Read_Grid_File()
{
	// This says that a read was tried, not that it worked; ok_result tells the outcome. A uniform
	// grid needs no file and counts as success at once.
	grid_read = true;
	ok_result = RESULT_OK;
	int chosen = Chosen_Grid();
	if (chosen == EXPORT_SETTINGS::UNIFORM || !data)
		return;
	// The leading :: calls the free function and not this method. It fills the settings as it
	// reads and answers the fault as text, empty when there is none.
	std::string fault = ::Read_Grid_File(grid_file_name, chosen, data->Columns(), data->Rows(), data->Layers(), *settings);
	if (!fault.empty())
	{
		// What was read before the fault is no grid of this data set.
		settings->Grid_Read = false;
		Rs_Dialogs().Message(fault);
		// grid_read stays true, so OK does not try the same file a second time.
		ok_result = RESULT_NONE;
	}
}

std::string TDlgAdvOpt::Selected_Grid_File(int grid) const
{
	const std::vector<std::string> &files = Grid_Files(grid);
	int at = Grid_List(grid)->value();
	// FLTK answers -1 when no entry is chosen, which gives an empty name here.
	return at >= 0 && at < static_cast<int>(files.size()) ? files[at] : std::string();
}

void TDlgAdvOpt::Open_Grid_File(int grid)
{
	std::string path = Rs_Dialogs().Open_File("Open Grid File", GRID_FILTER, nullptr);
	if (path.empty())
		return;
	// A cancelled file dialog has returned above and leaves the earlier grid as it was.
	Reset_Grid_State();
	grid_file_name = path;
	// The file is read as the type the radio buttons show. The button pressed sits on that type's
	// panel, so this agrees with `grid`.
	Read_Grid_File();
	std::vector<std::string> &files = grid_files[grid == EXPORT_SETTINGS::DEFORMED];
	// A path already in the list is selected, whether or not it could be read this time; a new one
	// is added only after a good read.
	bool listed = false;
	for (size_t i = 0; i < files.size(); ++i)
		if (files[i] == path)
		{
			listed = true;
			Grid_List(grid)->value(static_cast<int>(i));
		}
	if (!listed && ok_result == RESULT_OK)
	{
		// Path and menu entry are added as a pair to keep their indexes equal: the second file
		// gets index 1 in both.
		files.push_back(path);
		Grid_List(grid)->add(Menu_Text(path).c_str());
		Grid_List(grid)->value(static_cast<int>(files.size()) - 1);
	}
}

void TDlgAdvOpt::Grid_List_Change(int grid)
{
	std::string selected = Selected_Grid_File(grid);
	// Picking the file already in use does not read it again.
	if (selected == grid_file_name)
		return;
	Reset_Grid_State();
	grid_file_name = selected;
	Read_Grid_File();
}

void TDlgAdvOpt::Close_With(int result)
{
	modal_result = result;
	hide();
}

void TDlgAdvOpt::OKBtnClick()
{
	int chosen = Chosen_Grid();
	// No file was read since the dialog was shown, so it is done now. For a uniform grid this only
	// sets ok_result to RESULT_OK.
	if (!grid_read)
	{
		Reset_Grid_State();
		if (settings->Grid_Type == EXPORT_SETTINGS::NONUNIFORM || settings->Grid_Type == EXPORT_SETTINGS::DEFORMED)
			grid_file_name = Selected_Grid_File(settings->Grid_Type);
		Read_Grid_File();
	}
	if (ok_result != RESULT_OK)
	{
		settings->Deformed_Z.Release();
		settings->Grid_Read = false;
		if (chosen != EXPORT_SETTINGS::UNIFORM)
		{
			Rs_Dialogs().Message(NO_GRID_FILE);
			if (ok_result == RESULT_CANCEL)
				Close_With(RESULT_CANCEL);
			return;
		}
		Reset_Grid_State();
		Read_Grid_File();
		settings->Compute_Uniform_Lines();
		Close_With(RESULT_OK);
		return;
	}
	// Every field is checked before anything is stored: a refused OK changes nothing.
	double reals[8];
	// The order is relied on below: results 0 and 1 are the cutoffs, 2 to 7 the extents.
	Fl_Input *const real_fields[8] = {EdtMin, EdtMax, EdtXmin, EdtXmax, EdtYmin, EdtYmax, EdtZmin, EdtZmax};
	for (int i = 0; i < 8; ++i)
		if (!Rs_To_Real(real_fields[i]->value(), &reals[i]))
		{
			Rs_Dialogs().Error(Rs_Real_Error(real_fields[i]->value()));
			return;
		}
	int values_per_line = 0;
	if (!Rs_To_Int(EdtValuesPerLine->value(), &values_per_line))
	{
		Rs_Dialogs().Error(Rs_Int_Error(EdtValuesPerLine->value()));
		return;
	}
	if (values_per_line < 1)
	{
		Rs_Dialogs().Message("Values per line must be 1 or more.");
		return;
	}
	bool matrix = PgcOptions->value() == TabMatrix;
	const Fl_Choice *format = matrix ? CbxFormat : CbxXYVFormat;
	settings->Export_Type = matrix ? EXPORT_SETTINGS::MATRIX
	                               : (CbxExportZ->value() ? EXPORT_SETTINGS::XYZ_VALUE : EXPORT_SETTINGS::XY_VALUE);
	// A list with no entry chosen answers -1 and gets the first format.
	settings->Number_Format = NUMBER_FORMATS[format->value() >= 0 ? format->value() : 0];
	settings->Min_Cutoff = reals[0];
	settings->Use_Min_Cutoff = ChbMin->value();
	settings->Max_Cutoff = reals[1];
	settings->Use_Max_Cutoff = ChbMax->value();
	settings->Values_Per_Line = values_per_line;
	settings->Grid_Type = chosen;
	settings->X_Min = reals[2];
	settings->X_Max = reals[3];
	settings->Y_Min = reals[4];
	settings->Y_Max = reals[5];
	settings->Z_Min = reals[6];
	settings->Z_Max = reals[7];
	settings->Grid_Read = chosen != EXPORT_SETTINGS::UNIFORM;
	// Compute_Uniform_Lines takes no arguments and works from the settings, so the extents have to
	// be stored first.
	if (chosen == EXPORT_SETTINGS::UNIFORM)
		settings->Compute_Uniform_Lines();
	Close_With(RESULT_OK);
}

void TDlgAdvOpt::CancelBtnClick()
{
	Close_With(RESULT_CANCEL);
}
