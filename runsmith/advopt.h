// TDlgAdvOpt, "Options" of the Export page: the export form (a matrix, or XY(Z) value
// tables), the number format, values per line, the cutoffs, and the grid whose cell centres
// give the coordinates: uniform from its extents, or nonuniform or deformed from a grid file
// of the main program, read and checked against the loaded data file.
#pragma once

#include "runsmith/rs_sett.h"

#include <FL/Fl_Double_Window.H>

#include <string>
#include <vector>

class Fl_Button;
class Fl_Check_Button;
class Fl_Choice;
class Fl_Group;
class Fl_Input;
class Fl_Round_Button;
class Fl_Tabs;
class MF_DATA;

class TDlgAdvOpt : public Fl_Double_Window
{
public:
	enum { RESULT_NONE, RESULT_OK, RESULT_CANCEL };

	TDlgAdvOpt();

	// Handed over by the main window before each showing and at each File Open.
	void Set_Settings(EXPORT_SETTINGS *settings_) { settings = settings_; }
	void Set_Data(MF_DATA *data_) { data = data_; }
	// At each File Open.
	void Empty_Grid_Lists();
	// FormShow, then the dialog modally; answers how it closed.
	int Show_Dialog();

	void FormShow();
	void RgrGridClick();
	void PgcOptionsChange();
	void BtnNonUniformOpenClick() { Open_Grid_File(EXPORT_SETTINGS::NONUNIFORM); }
	void BtnDeformedOpenClick() { Open_Grid_File(EXPORT_SETTINGS::DEFORMED); }
	void CbxNonUniformGrigChange() { Grid_List_Change(EXPORT_SETTINGS::NONUNIFORM); }
	void CbxDeformedGridChange() { Grid_List_Change(EXPORT_SETTINGS::DEFORMED); }
	void OKBtnClick();
	void CancelBtnClick();

	// The grid item chosen (0 uniform, 1 nonuniform, 2 deformed).
	int Chosen_Grid() const;
	// The paths of a grid list, in list order.
	const std::vector<std::string> &Grid_Files(int grid) const { return grid_files[grid == EXPORT_SETTINGS::DEFORMED]; }

	Fl_Tabs *PgcOptions;
	Fl_Group *TabMatrix, *TabXYValue;
	Fl_Choice *CbxFormat, *CbxXYVFormat;
	Fl_Input *EdtValuesPerLine;
	Fl_Check_Button *ChbMin, *ChbMax, *CbxExportZ;
	Fl_Input *EdtMin, *EdtMax;
	Fl_Round_Button *RgrGrid[3]; // "Uniform", "Nonuniform", "Deformed"
	Fl_Group *GridPanels[3];
	Fl_Input *EdtXmin, *EdtXmax, *EdtYmin, *EdtYmax, *EdtZmin, *EdtZmax;
	Fl_Choice *CbxNonUniformGrig, *CbxDeformedGrid;
	Fl_Button *BtnNonUniformOpen, *BtnDeformedOpen, *OKBtn, *CancelBtn;

	int ok_result = RESULT_NONE; // with which "OK" closes the dialog
	int modal_result = RESULT_NONE;
	bool grid_read = false;
	std::string grid_file_name;

private:
	void Reset_Grid_State();
	void Read_Grid_File();
	void Open_Grid_File(int grid);
	void Grid_List_Change(int grid);
	Fl_Choice *Grid_List(int grid) const { return grid == EXPORT_SETTINGS::DEFORMED ? CbxDeformedGrid : CbxNonUniformGrig; }
	std::string Selected_Grid_File(int grid) const;
	void Close_With(int result);

	EXPORT_SETTINGS *settings = nullptr;
	MF_DATA *data = nullptr;
	std::vector<std::string> grid_files[2]; // nonuniform, deformed
};
