// CONTOUR_POST_MODULE: the base of the result modules that show one contoured result grid
// (heads, drawdowns, concentrations, the derived contours and the elevations). It brings
// the output-time buttons ("Options", "Time", "Previous", "Next", "Inspect Cell"), the
// contour and label editing of its contour layer, the export of the layer's grid and the
// caption of the output time shown. The results module owns it and answers its requests;
// a derived module fills the reader, the request that asks the output time shown and the
// contour layer in its Show_Status. RESULT_VIEW_MODULE, its base and POST_MODULE's, holds
// what every result view shares: the output-time buttons, the reader and the time shown.
#pragma once

#include "results/c_inspct.h"
#include "results/requests.h"
#include "shell/celledit.h"
#include "translate/md_data.h"
#include "widgets/events.h"
#include "widgets/mwevents.h"

#include <memory>
#include <string>

class CONTOUR_LAYER;
class DRAWING_LAYER;
class MENU_BUTTON;
class POPUP_CHOICE_MENU;
class MODEL_UNITS;

// What the module reads of its result file: the output times (t 1-based).
class RESULT_TIMES
{
public:
	virtual ~RESULT_TIMES() {}
	virtual int Times() = 0;
	virtual float Time(int t) = 0;
	virtual int Stress_Period(int t) = 0;
	virtual int Time_Step(int t) = 0;
};

template <class READER> class READER_TIMES : public RESULT_TIMES
{
public:
	explicit READER_TIMES(READER *reader_) : reader(reader_) {}
	int Times() override { return reader->Times(); }
	float Time(int t) override { return reader->Time(t); }
	int Stress_Period(int t) override { return reader->Stress_Period(t); }
	int Time_Step(int t) override { return reader->Time_Step(t); }
	READER *reader;
};

// Events of the contour result modules.
enum
{
	CP_OPTIONS = 12002,
	CP_TITLE = 12141,
	CP_TIME = 12142,
	CP_NEXT = 12143,
	CP_PREVIOUS = 12144,
	CP_INSPECT_CELL = 23500,
	CP_EXPORT_MENU = 14869,
	CP_EXPORT_ACTIVE = 14867,
	CP_EXPORT_ALL = 14868,
	CP_EXPORT_CHOSEN = 29456, // data: a new int, 1 active cells only, 2 all cells
	CP_EXPORT_FILE_ACTIVE = 29457,
	CP_EXPORT_FILE_ALL = 14866,
	CP_DELETE_CUSTOM = 14101,
	CP_MOVE_LABEL = 14105
};

// RESULT_VIEW_MODULE: what every result view shares, contoured or not: the output-time
// buttons ("Options", "Time", "Previous", "Next") on the owner, the reader of the output
// times, the output time shown as the owner answers it, the Select Output Time windows it
// opened, and the events of those buttons.
class RESULT_VIEW_MODULE : public CELL_EDIT_MODULE
{
public:
	explicit RESULT_VIEW_MODULE(UIW_WINDOW *owner);
	~RESULT_VIEW_MODULE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;

	// Shows the status, adds Options, Time, Next and Previous to the owner and restores the
	// menus (10067).
	virtual void Add_Tools();
	// Takes the buttons off the owner.
	virtual void Remove_Tools();
	// "Output Time :... Stress period : n Time step : m" in the hint bar.
	virtual void Time_Caption() = 0;
	// Derived modules fetch their reader, output time and layer here.
	virtual void Show_Status() {}
	virtual void Update_Title() {}

	// The reader of the module's result file (not owned); null forgets it.
	void Set_Reader(MF_DATA *reader);
	void Set_Reader(MT_DATA *reader);
	RESULT_TIMES *Reader() const { return reader.get(); }
	// The request that asks the owner the output time shown (10118, 10174, 14873); 0: none.
	void Set_Time_Request(REQUEST<int> request) { time_request = request; }
	// The output time shown (1-based) as the owner answers it now; 0 without an answer.
	int Output_Time() const;

	MENU_BUTTON *Options_Button() const { return options_button; }
	MENU_BUTTON *Time_Button() const { return time_button; }
	MENU_BUTTON *Next_Time_Button() const { return next_time_button; }
	MENU_BUTTON *Previous_Time_Button() const { return previous_time_button; }

protected:
	// Entering adds the view's tools and asks for a refresh; leaving takes them away.
	void Enter(int mode) override;
	void Leave() override;
	// The layer whose settings "Options" opens (none: nothing opens).
	virtual DRAWING_LAYER *Options_Layer() const = 0;
	// "Select Output Time" on the reader's times (none without a reader).
	void Open_Time_Dialog();
	// Adds or removes one button.
	void Show_Button(MENU_BUTTON *button, int show);

	std::unique_ptr<RESULT_TIMES> reader;
	REQUEST<int> time_request{0};
	MENU_BUTTON *time_button = nullptr;
	MENU_BUTTON *next_time_button = nullptr;
	MENU_BUTTON *previous_time_button = nullptr;
	MENU_BUTTON *options_button = nullptr;
	MODULE_WINDOWS windows; // the Select Output Time windows it opened
};

class CONTOUR_POST_MODULE : public RESULT_VIEW_MODULE
{
public:
	explicit CONTOUR_POST_MODULE(UIW_WINDOW *owner);
	// Clears a pending contour edit, then the cell-edit tool.
	int Set_Tool(int tool) override;
	~CONTOUR_POST_MODULE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	// The model requests (10000, 10001, 10003, 10112 to 10115) go to the owner.
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;

	// Adds Inspect Cell after the view's buttons and clears the edit state and the tool.
	void Add_Tools() override;
	// Takes the buttons off the owner and forgets the reader.
	void Remove_Tools() override;
	void Time_Caption() override;

	void Set_Contour_Layer(CONTOUR_LAYER *layer) { contour_layer = layer; }
	CONTOUR_LAYER *Contour_Layer() const { return contour_layer; }
	int Edit_State() const { return edit_state; }
	// The contour-editing menu of the last right click, or null.
	POPUP_CHOICE_MENU *Edit_Menu() const { return edit_menu.get(); }
	// The export choices last opened, or null.
	POPUP_CHOICE_MENU *Export_Menu() const { return export_menu.get(); }
	// The open cell inspector, or null once it has closed.
	CELL_INSPECTOR *Inspector() const;

	MENU_BUTTON *Inspect_Button() const { return inspect_button; }

protected:
	// The export of the layer's grid (14052 with a new int of the mode) to the contour layer.
	EVENT_TYPE Export_Layer(int mode);
	EVENT_TYPE Pointer_Event(const UI_EVENT &event);
	// "Add contour(s)", "Delete contour(s)", "Delete all custom" and, while the Labels
	// layer shows, the label edits after a separator.
	void Open_Edit_Menu(const UI_EVENT &event);
	void Delete_Custom_Contours();
	DRAWING_LAYER *Options_Layer() const override;
	// The export choices under the button: "All cells" (14868), then "Active only" (14867).
	void Open_Export_Menu(MENU_BUTTON *button);
	// The shared file dialog for the export of the layer: choice 1 active cells only (its OK
	// is 29457), 2 all cells (14866); any other choice opens nothing.
	void Open_Export_File(int choice, const char *title);
	// The cell inspector of this view; it follows the pointer and goes with the view.
	void Open_Inspector();
	void Close_Inspector();
	// A view on the results' heads: its name, the help topics of Options, Time, Next,
	// Previous and Inspect Cell.
	void Set_Head_View(const char *name, const int help[5]);
	// The export chosen (29456): 1 active cells only, 2 all cells. Nothing here; the views
	// that export test their view and open the file dialog.
	virtual void Open_Export_Dialog(int) {}
	int Edit_Pending() const;

	MENU_BUTTON *inspect_button = nullptr;
	CONTOUR_LAYER *contour_layer = nullptr;
	int edit_state = 0;
	std::unique_ptr<POPUP_CHOICE_MENU> edit_menu;
	std::unique_ptr<POPUP_CHOICE_MENU> export_menu;
	CELL_INSPECTOR_LINK inspector;
};

// "Select Output Time": one row per output time of the reader (time, stress period, time
// step); OK posts -11 and 12145 with the chosen 1-based time.
class SELECT_OUTPUT_TIME_DIALOG;
// The options window of a result layer (none without a layer) opened.
void Open_Settings_Window(DRAWING_LAYER *layer);
// Next (+1) and Previous (-1) from the current time (0: none, no step): 12145 with the new
// 1-based time to the owner while it stays within 1..times.
void Step_Output_Time(UIW_WINDOW *owner, int current, int times, int step);
// The owner's answer to a request for an output time (an int it keeps); 0 without one.
int Asked_Output_Time(UI_WINDOW_OBJECT *owner, REQUEST<int> request);
// A time as captions show it: the engines store times as 4-byte reals, so the digits past
// their precision are noise ("100.00004") and are rounded away before "%13.5f".
std::string Output_Time_Text(double time);
// "(day)" and the like of the model's time unit; "" without one.
const char *Output_Time_Unit(const MODEL_UNITS *units);
// "Output Time :%s %s Stress period : %i Time step : %i" of output time t of the reader; a
// view may lead with its own words in place of "Output".
std::string Output_Time_Caption(RESULT_TIMES *reader, int t, const MODEL_UNITS *units, const char *lead = "Output");
UIW_WINDOW *Select_Output_Time_Window(UIW_WINDOW *owner, int selected, RESULT_TIMES *reader,
	const MODEL_UNITS *units);
