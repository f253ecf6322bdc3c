// The result views of the quantities derived from the heads: net recharge (mode 26), head
// difference (27), head flux (28) and water-table contours (29). Each shows the results
// module's contour layer of its quantity with the output-time buttons of the contour views
// and exports the shown layer to an ASCII table. The four differ only in the texts, help
// topics and export rules of their table row.
#pragma once

#include "results/cnt_base.h"

class MENU_BUTTON;

// What tells the four views apart.
struct DERIVED_VIEW_KIND
{
	const char *status_text;
	const char *layer_name;
	REQUEST<CONTOUR_LAYER> layer_request; // the results module's answer: the view's contour layer
	int owner_help;
	int base_help[5];           // Options, Time, Next, Previous, Inspect Cell
	int export_help;
	EVENT_TYPE export_event;    // the Export Layer button's event
	int active_only;            // 1: the button exports active cells at once, no choice
	int top_layer_only;         // 1: exported only from the top model layer
	const char *refusal;
	const char *export_title;
};

extern const DERIVED_VIEW_KIND NET_RECHARGE_VIEW, HEAD_DIFFERENCE_VIEW, HEAD_FLUX_VIEW, WATER_TABLE_CONTOUR_VIEW;

// Event of the net-recharge view's Export Layer button.
const EVENT_TYPE NR_EXPORT_LAYER = 10177;

class DERIVED_POST_MODULE : public CONTOUR_POST_MODULE
{
public:
	DERIVED_POST_MODULE(UIW_WINDOW *owner, const DERIVED_VIEW_KIND &kind);
	~DERIVED_POST_MODULE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	// The cell inspector's anisotropy factors come from the owner.
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;
	// The contour buttons and Export Layer; the view's help topic; its layer shows.
	void Add_Tools() override;
	// Export Layer goes, then the contour buttons; the layer stays as it is.
	void Remove_Tools() override;
	// The output time, the layer and the head file from the results module; the status text.
	void Show_Status() override;
	void Update_Title() override {}

	const DERIVED_VIEW_KIND &Kind() const { return kind; }
	MENU_BUTTON *Export_Button() const { return export_button; }
	// Whether the current view may be exported; the refusal shows when not.
	int Export_Allowed();

protected:
	// choice 1 active cells only, 2 all cells; anything else: nothing.
	void Open_Export_Dialog(int choice) override;

	const DERIVED_VIEW_KIND &kind;
	MENU_BUTTON *export_button = nullptr;
};

class NET_RECHARGE_POST_MODULE : public DERIVED_POST_MODULE
{
public:
	explicit NET_RECHARGE_POST_MODULE(UIW_WINDOW *owner) : DERIVED_POST_MODULE(owner, NET_RECHARGE_VIEW) {}
};

class HEAD_GRADIENT_POST_MODULE : public DERIVED_POST_MODULE
{
public:
	explicit HEAD_GRADIENT_POST_MODULE(UIW_WINDOW *owner) : DERIVED_POST_MODULE(owner, HEAD_DIFFERENCE_VIEW) {}
};

class HEAD_FLUX_POST_MODULE : public DERIVED_POST_MODULE
{
public:
	explicit HEAD_FLUX_POST_MODULE(UIW_WINDOW *owner) : DERIVED_POST_MODULE(owner, HEAD_FLUX_VIEW) {}
};

class WATER_TABLE_CONTOUR_POST_MODULE : public DERIVED_POST_MODULE
{
public:
	explicit WATER_TABLE_CONTOUR_POST_MODULE(UIW_WINDOW *owner)
		: DERIVED_POST_MODULE(owner, WATER_TABLE_CONTOUR_VIEW)
	{
	}
};

// The four views (modes 26 to 29) and their layers, made by the results module.
void Install_Derived_Contours();
