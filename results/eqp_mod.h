// EQP_POST_MODULE and DDN_POST_MODULE: the head (mode 16) and drawdown (mode 18) views of
// the results. Each is a contour result module on the results module's reader, output time
// and contour layer, with the observation buttons, the export of the shown layer to an ASCII
// file and the cell inspector. The results module owns the readers, layers and output-time
// indices; these modules only borrow them.
#pragma once

#include "results/c_inspct.h"
#include "results/cnt_base.h"
#include "results/sel_obs.h"

#include <memory>

class POPUP_CHOICE_MENU;

// What tells the head view from the drawdown view.
struct RESULT_VIEW_KIND
{
	const char *module_name;      // the status text
	const char *title_format;     // "%s=%i" follows the time
	const char *versus_time;      // label of the value-versus-time button
	int has_calc_vs_obs;          // heads only
	REQUEST<int> time_request;
	REQUEST<CONTOUR_LAYER> layer_request;
	RESULT_READER_REQUEST reader;
	int base_help[5];             // Options, Time, Next, Previous, Inspect Cell
	int owner_help;
	const char *shown_overlay, *hidden_overlay;
	const char *result_extension; // the result file copied when the project is saved as another
	const char *refusal;          // the export of a row or column view
	const char *export_title;
	int versus_time_help, export_help;
	// The observation graphs and the kind of points picked.
	const OBSERVATION_GRAPHS *graphs;
	int transport_reader;         // 1: the reader is the transport engine's (concentrations)
	// 1: the shown overlay is this view's alone and goes when the view is left. The drawdowns
	// are of the drawdown view's own time: under another view they would show a time that view
	// does not.
	int overlay_of_view_only;
};

// OBSERVED_CONTOUR_MODULE: the contour views that pick observation points for their graphs
// and export the shown layer (heads, drawdowns, concentrations, RT3D species). It holds the
// select, value-versus-time, calc-vs-obs and export buttons the view makes (deleting them with
// itself), ends a pick before another tool, opens the export choices, refuses the export of a
// row or column view, and writes the drawing title.
class OBSERVED_CONTOUR_MODULE : public OBSERVATION_VIEW<CONTOUR_POST_MODULE>
{
public:
	enum { TITLE_SIZE = 35 };

	// `title_format` takes the time, then the slice's word and number; `refusal` is said of
	// an export off a layer view; `export_title` is the export file dialog's title.
	OBSERVED_CONTOUR_MODULE(const OBSERVATION_GRAPHS &graphs, UIW_WINDOW *owner, const char *title_format,
		const char *refusal, const char *export_title);
	~OBSERVED_CONTOUR_MODULE() override;
	// Another tool ends a pick of observation points first.
	int Set_Tool(int tool) override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	void Update_Title() override;

	const char *Title() const { return title; }
	MENU_BUTTON *Select_Button() const { return select_button; }
	MENU_BUTTON *Versus_Time_Button() const { return versus_time_button; }
	MENU_BUTTON *Calc_Button() const { return calc_button; }
	MENU_BUTTON *Export_Button() const { return export_button; }

protected:
	void Open_Export_Dialog(int choice) override;

	MENU_BUTTON *versus_time_button = nullptr;
	MENU_BUTTON *calc_button = nullptr;
	MENU_BUTTON *export_button = nullptr;
	char title[TITLE_SIZE] = "";

private:
	const char *title_format;
	const char *refusal;
	const char *export_title;
};

class HEAD_RESULT_MODULE : public OBSERVED_CONTOUR_MODULE
{
public:
	enum
	{
		STEADY_STATE = 12098
	};

	HEAD_RESULT_MODULE(UIW_WINDOW *owner, const RESULT_VIEW_KIND &kind);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	// The inspector's requests (head calculator, output time, head reader, anisotropy ...)
	// go to the owner.
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;
	void Add_Tools() override;
	void Remove_Tools() override;
	void Show_Status() override;

protected:
	// The module's result file copied from the old project's name to the new one.
	void Copy_Result_File(const UI_EVENT &event);

	const RESULT_VIEW_KIND &kind;
};

extern const RESULT_VIEW_KIND HEAD_VIEW, DRAWDOWN_VIEW, CONCENTRATION_VIEW;

class EQP_POST_MODULE : public HEAD_RESULT_MODULE
{
public:
	explicit EQP_POST_MODULE(UIW_WINDOW *owner) : HEAD_RESULT_MODULE(owner, HEAD_VIEW) {}
};

class DDN_POST_MODULE : public HEAD_RESULT_MODULE
{
public:
	explicit DDN_POST_MODULE(UIW_WINDOW *owner) : HEAD_RESULT_MODULE(owner, DRAWDOWN_VIEW) {}
	// While the drawdown file holds no record for the time shown, the head file's time
	// with "No DDN data available".
	void Time_Caption() override;
	void Remove_Tools() override;
};
