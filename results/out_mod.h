// POST_PROC_MODULE: the main window's module for every result mode (12, 16 to 29, 40, 43).
// Entering mode 12 loads the run's heads, drawdowns and concentrations behind a Status
// window and builds the result layers that every result view shares; it hands them out
// through Information, keeps the output time of each result family, passes the events it
// does not handle to the sub-module of the current mode, and on "&Main Menu" saves each
// result layer's settings beside the project and takes everything down again.
#pragma once

#include "core/dllist.h"
#include "shell/gridnav.h"
#include "shell/modenum.h"
#include "translate/bcf2tran.h"
#include "translate/md_data.h"
#include "translate/runrec.h"
#include "results/out_files.h"
#include "results/requests.h"
#include "widgets/events.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CONTOUR_LAYER;
class DDN_CONTOUR_LAYER;
class DRAWING_LAYER;
class DRY_CELLS_LAYER;
class EQP_CONTOUR_LAYER;
class CNC_CONTOUR_LAYER;
class OBSERVATION_CALCULATOR;
class OBSERVATION_LIST;
class PROJECTOR;
class STATUS_WINDOW;
class WATER_TABLE;
class WATER_TABLE_LAYER;
template <class READER> class MD_SLICE_SOURCE;
template <class READER> class RESULT_CONTOUR_LAYER;

// Events and requests of the results mode.
enum
{
	OUT_LOAD = 10139,            // the Status window's continuation: load the results
	OUT_HEAD_EQUIPOTENTIALS = 12125
};

class POST_PROC_MODULE : public GRID_NAV_MODULE
{
public:
	enum { MODES = MODE_RT3D_VIEW + 1 };

	explicit POST_PROC_MODULE(UIW_WINDOW *owner);
	~POST_PROC_MODULE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;

	// The results menu (mode 12) is set up here; a view's mode is entered and left by its
	// sub-module, or by the navigator for a view without one.
	void Enter(int mode) override;
	void Leave() override;
	// The work of the results and of its views' own modules (the borrowed ones are asked
	// for as modules of their own); the question of the view whose work it is, the current
	// one's first.
	int Unsaved() const override;
	const char *Save_Question() const override;
	// The results' annotation is the borrowed module's, which keeps its annotations as the mode
	// is entered and puts them back on a No.
	int Entry_State_Held() const override;
	// In a view of its own a No clears the marks and keeps the views' settings; the borrowed
	// annotation and elevation modules are read back with it.
	int No_Reads_Back() const override;
	std::vector<MODULE *> Read_Back_With() const override;
	// Mode 12: borrows the elevation (mode 41) and annotation (mode 31) modules.
	void Initialize();
	void DeInitialize();
	// The steps of a visit: the load (the Status window's continuation) and the exit.
	void Init_Output_Data();
	void DeInit_Output_Data();
	// The run settings as far as the results need them; missing parts keep their defaults.
	void Get_GVR_Data();
	// The readers and layers of the RT3D species files; the number of species loaded.
	int Create_RT3D_Layers();
	// The project path cut at its last '.', then the extension.
	std::string Make_File_Name(const char *extension) const;
	// Why the concentration files are not the last run's: the run failed before its
	// transport engine did its work (shell/runend.h); "" when they are.
	std::string Failed_Transport_Run() const;

	// The sub-module of a mode (the borrowed ones for 25 and 40), or null.
	MODULE *Sub_Module(int mode) const;
	// Whether the main window's current mode is this module's (a results mode), not one that
	// tells it events with every other module.
	int Holds_The_Mode() const;
	int Result_Mode() const { return result_mode; }
	int Head_Time_Index() const { return head_time_index; }
	int Ddn_Time_Index() const { return ddn_time_index; }
	int Conc_Time_Index() const { return conc_time_index; }
	int Rt3d_Time_Index() const { return rt3d_time_index; }
	// For each head output time the drawdown output time of the same time, 0 for none.
	std::vector<int> Ddn_Time_Map() const;
	// The run's output times: those of its head and drawdown files.
	const RUN_OUTPUT_TIMES &Output_Times() const { return output_times; }
	// The time the flow views show: the one last shown by the heads or the drawdowns.
	double Shown_Time() const { return shown_time; }
	int Run_Type() const { return run_type; }
	LAYER_TYPE_LIST &Layer_Types() { return layer_types; }
	const std::vector<double> &Layer_Anisotropy() const { return layer_anisotropy; }
	MF_DATA *Head_Data() const { return head_data.get(); }
	MF_DATA *Drawdown_Data() const { return drawdown_data.get(); }
	MT_DATA *Conc_Data() const { return conc_data.get(); }
	EQP_CONTOUR_LAYER *Eqp_Contour() const { return _eqp_contour; }
	DDN_CONTOUR_LAYER *Ddn_Contour() const { return _ddn_contour; }
	CNC_CONTOUR_LAYER *Cnc_Contour() const { return _cnc_contour; }
	WATER_TABLE *Water_Table() const { return _w_table.get(); }
	DLLIST<MT_DATA> &Rt3d_Data() { return rt3d_data_list; }
	DLLIST<CNC_CONTOUR_LAYER> &Rt3d_Layers() { return rt3d_layer_list; }
	STATUS_WINDOW *Status() const { return status_window; }

private:
	EVENT_TYPE Forward(const UI_EVENT &event);
	EVENT_TYPE Switch_Mode(const UI_EVENT &event);
	void New_Output_Time(const UI_EVENT &event);
	void Calculators_Follow();
	void Move_Flow_Family(int t, int read_heads_now);
	// The drawdowns at their output time t, the heads with them where the head file holds it.
	void Move_Drawdowns(int t);
	// A view entered opens on the time shown when its file holds it, else on the time its
	// file holds at or before it.
	void Open_On_Shown_Time(int mode);
	// The head output time a visit opens on: the first the output control asked to be saved
	// (a run with MODPATH saves every time step besides), else the first.
	int Opening_Head_Time() const;
	void Read_Data();
	void For_Each_Sub_Module(const int *modes, int count, void (*action)(MODULE *module, const UI_EVENT &event),
		const UI_EVENT &event);

	// Loading steps.
	template <class READER> READER *Open_Reader(std::unique_ptr<READER> &reader, const char *extension,
		const char *kind, int report_missing);
	void Restore(CONTOUR_LAYER *layer, const char *extension, int colour);
	template <class LAYER> LAYER *Add_Layer(LAYER *layer);
	void Load_Failed();
	void Make_Calculator(OBSERVATION_CALCULATOR *&calculator, void *overlay, MF_DATA *flow, MT_DATA *concentration,
		const char *extension, const char *warning);
	void Set_Up_Layers(int results);
	// The calibration calculators' notes of the load (points left out or not corrected,
	// what was wrong with a file refused), in one warning.
	void Show_Calibration_Notes();
	void Close_Status();
	// Exit steps.
	void Save_Layer(CONTOUR_LAYER *layer, const std::string &path);
	void Remove_Layer(const char *name, int contour);

	int conc_time_index = 1;
	int head_time_index = 1;
	int ddn_time_index = 1;
	int rt3d_time_index = 1;
	DLLIST<CNC_CONTOUR_LAYER> rt3d_layer_list; // the drawing manager owns the layers
	int rt3d_contour_index = 1;
	RUN_OUTPUT_TIMES output_times;
	double shown_time = 0.0;
	double asked_flow_time = 0.0; // the answer to RET_SHOWN_FLOW_TIME
	// The time steps (stress period, step) whose heads the output control asked to be saved.
	std::set<std::pair<int, int>> asked_head_steps;
	int run_type = 12098;
	STATUS_WINDOW *status_window = nullptr;
	LAYER_TYPE_LIST layer_types;
	REWETTING_SETTINGS rewetting;
	int result_mode = MODE_HEAD_VIEW;          // the mode whose sub-module takes the events
	OBSERVATION_CALCULATOR *_cl_calculator = nullptr;
	OBSERVATION_CALCULATOR *_dn_calculator = nullptr;
	OBSERVATION_CALCULATOR *_co_calculator = nullptr;
	std::unique_ptr<PROJECTOR> _projector;
	MODULE *sub_modules[MODES] = {};           // owned, by mode
	MODULE *elevation = nullptr;               // borrowed (mode 41)
	MODULE *annotate = nullptr;                // borrowed (mode 31)
	std::unique_ptr<MF_DATA> head_data, drawdown_data;
	std::unique_ptr<MT_DATA> conc_data;
	DLLIST<MT_DATA> rt3d_data_list;            // owning, parallel to rt3d_layer_list
	std::vector<int> rt3d_species;             // the species number of each layer
	EQP_CONTOUR_LAYER *_eqp_contour = nullptr;
	DDN_CONTOUR_LAYER *_ddn_contour = nullptr;
	CNC_CONTOUR_LAYER *_cnc_contour = nullptr;
	RESULT_CONTOUR_LAYER<MF_DATA> *_nr_contour = nullptr, *_hg_contour = nullptr, *_hf_contour = nullptr,
								  *_wtbl_contour = nullptr;
	DRAWING_LAYER *_top = nullptr, *_bottom = nullptr, *_thickness = nullptr;
	DRAWING_LAYER *_velocity = nullptr, *_pl_layer = nullptr, *_clr_layer = nullptr, *_cclr_layer = nullptr;
	std::unique_ptr<MD_SLICE_SOURCE<MF_DATA>> head_source;
	std::unique_ptr<WATER_TABLE> _w_table;
	DRY_CELLS_LAYER *dry_cells_layer = nullptr;
	WATER_TABLE_LAYER *water_table_layer = nullptr;
	DRAWING_LAYER *labels_layer = nullptr;
	void *calib_overlay = nullptr;
	std::vector<double> layer_anisotropy;      // empty: none
	std::vector<std::string> calibration_notes;
	// Why the concentrations in the project folder are not this run's (the transport run
	// failed after MODFLOW's); empty when they are.
	std::string transport_failure;
};
