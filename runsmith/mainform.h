// TExportAppForm, the main window of runsmith ("Runsmith Run/Export"): it opens one data
// set at a time (a MODFLOW batch file, a head or drawdown file, or a project of the main
// program), and offers two pages: " Run", which writes the engine-run ini and starts the
// engine-run controller on it without waiting, and "Export", which browses the output times
// and writes whole layers, columns or rows of one of them to text files. When the controller
// reports that its run is over, the data set is read afresh.
#pragma once

#include "runsmith/advopt.h"
#include "runsmith/dataset.h"
#include "runsmith/msave.h"
#include "runsmith/rs_sett.h"
#include "runsmith/runini.h"
#include "runsmith/validate.h"
#include "platform/runwatch.h"

#include <FL/Fl_Double_Window.H>

#include <memory>
#include <string>
#include <vector>

class Fl_Box;
class Fl_Widget;
class Fl_Button;
class Fl_Check_Button;
class Fl_Choice;
class Fl_Group;
class Fl_Input;
class Fl_Menu_Bar;
class Fl_Menu_Item;
class Fl_Multi_Browser;
class Fl_Output;
class Fl_Round_Button;
class Fl_Tabs;

class TExportAppForm : public Fl_Double_Window
{
public:
	enum { PAGES = 3 }; // of the pick lists: layers, columns, rows

	// The program folder (ending with '/') holds the engine-run controller, the template
	// gvdr.ini, engine.dat and the transport engines.
	explicit TExportAppForm(const std::string &program_folder);
	~TExportAppForm() override;

	// The menu commands and buttons.
	void FileOpen();
	void FileSave();
	void FileExit() { hide(); }
	void About();
	void MT3D_Click(int item);
	void CbxFile_To_ExportChange();
	void PeriodUpDownClick(bool next);
	void StepUpDownClick(bool next);
	void Btn_Add_Click(int page);
	void Btn_Select_All_All_Click(int page);
	void Btn_Remove_Click(int page);
	void Btn_Select_All_Selected_Click(int page);
	void PgcExportByChange();
	void RgrSingleMultipleClick();
	void PgcExportRunChange() { UpdateStatusBar(); }
	void BtnOptionsClick();
	void BtnRunClick();
	// The controller's report that its run is over: the data set is read again.
	void Reload();

	const RS_DATA_SET &Data_Set() const { return data_set; }
	EXPORT_SETTINGS &Settings() { return settings; }
	bool Can_Run() const { return can_run; }
	bool Can_Export() const { return can_export; }
	// The "&Select" item checked, "" when none: "MT3D 1.10", "MT3D 1.50", "MT3D 1.86", "MT3D 96".
	std::string Checked_MT3D() const;
	// The pick-list page (layers, columns, rows) a list or button belongs to.
	int Page_Of(const Fl_Widget *widget) const;
	// An engine run started and not yet over.
	struct ENGINE_RUN
	{
		TExportAppForm *form;
		std::unique_ptr<ENGINE_RUN_WATCH> watch;
		std::string ini;
	};
	int Runs_Pending() const { return static_cast<int>(runs.size()); }
	// What the controller wrote on the report pipe of the run.
	void Take_Run_Report(ENGINE_RUN *run);
	// The box that says a run going keeps Launch Engines from starting one, while it stands;
	// it closes when that run ends, the outcome said in its place.
	TRunBox *Run_Box() const { return run_box && run_box->shown() ? run_box.get() : nullptr; }
	// Closes it; answers 1 when it stood.
	int Close_Run_Box();
	// The run it is about has ended: the process of its controller, watched, is gone.
	void Run_Box_Ended();

	Fl_Menu_Bar *MainMenu;
	// The items "MT3D 1.10", "MT3D 1.50", "MT3D 1.86", "MT3D 96" of "&Select". Looked up each
	// time: the toolkit moves a menu's items when another menu is built.
	Fl_Menu_Item *MT3DItems(int item) const;
	Fl_Button *SpdOpen, *SpdSave, *SpdExit;
	Fl_Box *StatusBar[4];
	Fl_Tabs *PgcExportRun;
	Fl_Group *TabRun, *TabExport;
	// " Run" page
	Fl_Group *PnlRun;
	Fl_Box *PnlNothingToRun;
	Fl_Check_Button *CbxModFlow, *CbxModPath_F, *CbxModPath_B, *CbxZoneBudget, *CbxMT3D;
	Fl_Tabs *PgcSolvers;
	Fl_Group *TabPCG, *TabSIP, *TabSOR, *TabKTR;
	Fl_Input *Max_Outer_Iter, *Max_Inner_Iter, *Head_Change, *Residual, *DampingFactor, *Print_Interval;
	Fl_Input *SIP_Max_Iter, *SIP_Iter_Param, *SIP_Acceleration_Factor, *SIP_Head_Change, *SIP_Print_Interval, *SIP_Seed;
	Fl_Check_Button *SIP_User_Seed;
	Fl_Input *SOR_Max_Iter, *SOR_Acceration, *SOR_Head_Change, *SOR_Print_Interval;
	Fl_Input *KTR_Max_Outer_Iter, *KTR_Max_Inner_Iter, *KTR_Head_Change, *KTR_Residual, *KTR_Damping_Factor,
		*KTR_Rel_Residual;
	Fl_Round_Button *Preconditioning[2], *FactorizationLevel[2];
	Fl_Button *BtnRun;
	// "Export" page
	Fl_Group *PnlExport;
	Fl_Box *PnlNothingToExport;
	Fl_Choice *CbxFile_To_Export;
	Fl_Output *StressPeriod, *TimeStep, *EdTime;
	Fl_Button *PeriodUp, *PeriodDown, *StepUp, *StepDown;
	Fl_Round_Button *RgrSingleMultiple[2]; // "Single file", "Multiple files"
	Fl_Button *BtnOptions;
	Fl_Tabs *PgcExportBy;
	Fl_Group *ExportByPages[PAGES];
	Fl_Multi_Browser *AllLists[PAGES], *SelectedLists[PAGES];
	// "Add -->", "All -->", "Remove <--" and "All <--" of each page.
	Fl_Button *PickButtons[PAGES][4];

	// The other forms of the program, created after it, in this order.
	std::unique_ptr<TAboutBox> AboutBox;
	std::unique_ptr<TDlgMSave> DlgMSave;
	std::unique_ptr<TDlgAdvOpt> DlgAdvOpt;
	std::unique_ptr<TFrmCreateGVGFromBCF> FrmCreateGVGFromBCF;

	std::vector<std::unique_ptr<TIntValidate>> int_validators;
	std::vector<std::unique_ptr<TRealValidate>> real_validators;

private:
	void Build_Menu_And_Tools();
	void Build_Run_Page();
	void Build_Export_Page();
	void CreateValidators();
	void LoadDataSet();
	void CloseDataSet();
	void SetCanRun(bool can);
	void SetCanExport(bool can);
	void UpdateStatusBar();
	void UpdateCaption();
	void ShowOutputTime();
	void FillPickLists();
	bool Mt3dEngineAvailable(const std::string &name) const;
	void FileSaveAs(class MF_EXPORTER &exporter);
	void ExportMultiple(class MF_EXPORTER &exporter);
	// What the " Run" page asks; `fault` gets the conversion error of the first field of the
	// solver page chosen that holds no number.
	RUN_CHOICES Run_Choices(std::string *fault = nullptr) const;
	// The solver pages show the data set's solver (its page in front) and parameters.
	void Show_Solvers(const RS_SOLVERS &values);
	// A data set's grid extent and solver, taken in when it is opened.
	void Take_Data_Set_Model();
	void Show_Page(Fl_Group *page);

	std::string program_folder;
	RS_DATA_SET data_set;
	EXPORT_SETTINGS settings;
	bool can_run = false;
	bool can_export = false;
	std::vector<std::unique_ptr<ENGINE_RUN>> runs;
	// The box about a run going: that run's process group and engine-run ini, and while the
	// run is another program's, a descriptor of its controller that becomes readable as it ends.
	void Show_Run_Box(const std::string &text, pid_t group, const std::string &ini);
	std::unique_ptr<TRunBox> run_box;
	pid_t run_box_group = 0;
	std::string run_box_ini;
	int run_box_process = -1;
	// The data set's solver parameters, of which the pages show and change some.
	RS_SOLVERS data_set_solvers;
	std::string caption;
};
