// POST_MODULE: the base of the result modules that show no contoured grid of their own
// (velocities, pathlines, calibration, zone budget): the output-time buttons ("Options",
// "Time", "Previous", "Next"), the caption of the output time shown and a drawing title.
// The results module owns the reader and the output-time index; the module borrows the reader
// and asks the index each time it needs it.
#pragma once

#include "results/cnt_base.h"

class DRAWING_LAYER;

// The slice the domain shows, as result titles name it: "Layer", "Row" or "Column" and its
// number counted as the user counts (layers and rows from the top and south, columns from 1).
int Shown_Slice(const MODEL_DOMAIN *domain, const char *&word);

class POST_MODULE : public CELL_EDIT_MODULE
{
public:
	enum { TITLE_SIZE = 35 };

	POST_MODULE(UIW_WINDOW *owner, const char *name);
	~POST_MODULE() override;
	// 1 when the tool is already current.
	int Set_Tool(int tool) override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	// Every request goes to the owner.
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;

	// Status, then Options, Time, Next, Previous on the owner; the menus restored.
	virtual void Add_Tools();
	virtual void Remove_Tools();
	// Nothing without a reader.
	virtual void Time_Caption();
	// The output time from now on asked by 10118, the reader (10119) and the module name in
	// the status bar.
	virtual void Show_Status();
	// "%.5s - T=%s %s=%i": the name's first five characters, the time, the slice.
	virtual void Update_Title();

	const char *Title() const { return title; }
	double Slice_Position() const { return slice_position; }
	RESULT_TIMES *Reader() const { return reader.get(); }
	// The output time shown (1-based) as the owner answers it now; 0 before Show_Status.
	int Output_Time() const { return Asked_Output_Time(owner, time_request); }
	MENU_BUTTON *Options_Button() const { return options_button; }
	MENU_BUTTON *Time_Button() const { return time_button; }
	MENU_BUTTON *Next_Time_Button() const { return next_time_button; }
	MENU_BUTTON *Previous_Time_Button() const { return previous_time_button; }

protected:
	// A view with tools of its own: entering it adds them and asks for a refresh, leaving
	// it takes them away.
	void Enter(int mode) override;
	void Leave() override;

	double slice_position = 0.0;
	char title[TITLE_SIZE] = "";
	std::unique_ptr<RESULT_TIMES> reader;
	REQUEST<int> time_request{0};
	MENU_BUTTON *time_button = nullptr;
	MENU_BUTTON *next_time_button = nullptr;
	MENU_BUTTON *previous_time_button = nullptr;
	MENU_BUTTON *options_button = nullptr;
	DRAWING_LAYER *layer = nullptr;
	MODULE_WINDOWS windows;
};
