/*
 * Runs the head, drawdown and concentration views, each described by one constant row. Events pass
 * down a chain: HEAD_RESULT_MODULE takes SAVE_DATA_AS, OBSERVED_CONTOUR_MODULE offers the rest to
 * the observation code and then takes the export events, and the contour base gets what is left.
 * Show_Status borrows the time request, layer and reader from the owner, while Add_Tools and
 * Remove_Tools switch the buttons and overlays. The drawdown view adds a caption for times at
 * which it has no data.
 */
#include "results/eqp_mod.h"

#include "contour/cn_layr.h"
#include "contour/eqp_layr.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/units.h"
#include "graphics/draw_man.h"
#include "results/c_inspct.h"
#include "results/post_mod.h"
#include "shell/menus.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/filesel.h"
#include "widgets/helpbar.h"
#include "widgets/helpbtn.h"
#include "widgets/popchoice.h"

#include <cstdio>
#include <string>

// Each row fills one of the two reader requests, flow first and transport second, and
// transport_reader must agree with it. Heads and drawdowns fill the first with the flag at 0,
// concentrations the second with the flag at 1; a row that disagreed would send the owner an empty
// request.
const RESULT_VIEW_KIND HEAD_VIEW = {"Equipotential module", "Head - T=%s %s=%i", "Head vs. Time", 1,
	RET_OUTPUT_TIME_INDEX, RET_EQP_CONTOUR, {RET_HEAD_DATA, {}}, {17501, 17503, 17504, 17505, 17506}, 119,
	"Equipotential Overlay", "Drawdown Overlay", ".HDS", "Must view by layer to export heads.",
	"Export Head Layer - ASCII", 16004, 17507, &HEAD_GRAPHS, 0, 0};
// The head and drawdown rows name each other's overlay as the one to hide, so entering either view
// turns the other's contours off. The 0 after the versus-time label means that no calc-vs-obs
// button is made.
const RESULT_VIEW_KIND DRAWDOWN_VIEW = {"Drawdown module", "DDn. - T=%s %s=%i", "DrwDn vs. Time", 0, RET_DDN_TIME_INDEX,
	RET_DDN_CONTOUR, {RET_DRAWDOWN_DATA, {}}, {17601, 17603, 17604, 17605, 17606}, 121, "Drawdown Overlay",
	"Equipotential Overlay", ".DDN", "Must view by layer to export heads.", "Export Head Layer - ASCII", 16004, 17507,
	&DRAWDOWN_GRAPHS, 0, 1};
const RESULT_VIEW_KIND CONCENTRATION_VIEW = {"Concentration module", "Concentration - T=%s %s=%i", "Conc. vs. Time", 1,
	RET_OUTPUT_TIME_INDEX, RET_CNC_CONTOUR, {{}, RET_CONC_DATA}, {16121, 16123, 16124, 16125, 16145}, 132, "Concentration Overlay", nullptr,
	".UCN", "Must view by layer to export MT3D concentrations.", "Export MT3D Concentration Layer - ASCII", 16120,
	16144, &CONCENTRATION_GRAPHS, 1, 0};

namespace {

const BTF_FLAGS SENDS = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
const WOF_FLAGS TENTHS = WOF_MINICELL | WOF_JUSTIFY_CENTER;

} // namespace

// ---------------------------------------------------------------- observed contour views

OBSERVED_CONTOUR_MODULE::OBSERVED_CONTOUR_MODULE(const OBSERVATION_GRAPHS &graphs_, UIW_WINDOW *owner_,
	const char *title_format_, const char *refusal_, const char *export_title_)
	: OBSERVATION_VIEW<CONTOUR_POST_MODULE>(graphs_, owner_), title_format(title_format_), refusal(refusal_),
	  export_title(export_title_)
{
}

OBSERVED_CONTOUR_MODULE::~OBSERVED_CONTOUR_MODULE()
{
	// A null entry is a button the view did not make, such as the calc-vs-obs button of the
	// drawdowns.
	for (MENU_BUTTON *button : {select_button, versus_time_button, calc_button, export_button})
		if (button)
		{
			Show_Button(button, 0);
			delete button;
		}
}

int OBSERVED_CONTOUR_MODULE::Set_Tool(int tool_)
{
	// Noted before anything changes the tool, because the code below still has to know whether a
	// pick was under way.
	int picking = tool == OBS_PICK_TOOL;
	int answer = CONTOUR_POST_MODULE::Set_Tool(tool_);
	if (picking)
		End_Pick();
	selection_state = NO_SELECTION;
	tool = tool_;
	// Ending a pick answers 1 whatever the base returned; otherwise the base's answer stands.
	return picking ? 1 : answer;
}

void OBSERVED_CONTOUR_MODULE::Update_Title()
{
	// Without a reader or a domain the earlier title is left as it was.
	if (!reader || !domain)
		return;
	const char *word = nullptr;
	// Shown_Slice also sets the word through its second argument. It needs its own statement,
	// since the order in which the arguments of one call are evaluated is not fixed and the title
	// could otherwise take the word while still null.
	int number = Shown_Slice(domain, word);
	// Bounded: a long time (a long run counted in seconds) is cut, never written past the field.
	std::snprintf(title, sizeof title, title_format, Output_Time_Text(reader->Time(Output_Time())).c_str(), word,
		number);
}

void OBSERVED_CONTOUR_MODULE::Open_Export_Dialog(int choice)
{
	// Tested before the view, so that a menu left without a choice does not bring up the refusal.
	if (choice != 1 && choice != 2)
		return;
	// A missing domain is refused just like a row or column view.
	if (!domain || domain->View_Mode() != By_Layer)
	{
		if (windowManager)
			windowManager->Add(new WARNING_WINDOW(5, 5, refusal));
		return;
	}
	Open_Export_File(choice, export_title);
}

EVENT_TYPE OBSERVED_CONTOUR_MODULE::Event(const UI_EVENT &event)
{
	// An answer of -3 means the event was not one for the observation code; any other answer is
	// final and goes straight back to the caller.
	EVENT_TYPE picked = Observation_Event(event);
	if (picked != -3)
		return picked;
	switch (event.type)
	{
	case CP_EXPORT_MENU:
	case EXPORT_ASCII_ITEM: // "&Export ASCII" of the results menu: as the view's own button
		// Going through Set_Tool also ends a running pick of observation points before the menu
		// opens.
		Set_Tool(NO_TOOL);
		Open_Export_Menu(export_button);
		return event.type;
	default:
		return CONTOUR_POST_MODULE::Event(event);
	}
}

// ---------------------------------------------------------------- heads, drawdowns, concentrations

HEAD_RESULT_MODULE::HEAD_RESULT_MODULE(UIW_WINDOW *owner_, const RESULT_VIEW_KIND &kind_)
	: OBSERVED_CONTOUR_MODULE(*kind_.graphs, owner_, kind_.title_format, kind_.refusal, kind_.export_title),
	  kind(kind_)
{
	Set_Head_View(kind.module_name, kind.base_help);
	// Each further button sits 6 units lower, so the column closes up when one is left out. With
	// the calc-vs-obs button the rows are 56, 62, 68 and 74; without it Export Layer moves up to
	// 68.
	int top = 56;
	select_button = new MENU_BUTTON(10, top, 140, "Select", SENDS, TENTHS, nullptr, OBS_SELECT, 16001);
	versus_time_button = new MENU_BUTTON(10, top += 6, 140, kind.versus_time, SENDS, TENTHS, nullptr, OBS_VERSUS_TIME, kind.versus_time_help);
	if (kind.has_calc_vs_obs)
		calc_button = new MENU_BUTTON(10, top += 6, 140, "Calc. vs. Obs.", SENDS, TENTHS, nullptr, OBS_CALC_VS_OBS, 16002);
	export_button = new MENU_BUTTON(10, top += 6, 140, "Export Layer", SENDS, TENTHS, nullptr, CP_EXPORT_MENU, kind.export_help);
}

void *HEAD_RESULT_MODULE::Information(INFO_REQUEST request, void *data, int objectID)
{
	switch (request)
	{
	case RET_HEAD_CALCULATOR:
	case RET_CONC_CALCULATOR:
	case RET_HEAD_TIME_INDEX:
	case RET_HEAD_DATA:
	case RET_ANISOTROPY:
		return owner ? owner->Information(request, data, objectID) : nullptr;
	default:
		return CONTOUR_POST_MODULE::Information(request, data, objectID);
	}
}

void HEAD_RESULT_MODULE::Show_Status()
{
	if (!owner)
		return;
	// The request comes from the row because the drawdown view keeps a time index of its own,
	// apart from the one the heads and concentrations use.
	Set_Time_Request(kind.time_request);
	Set_Contour_Layer(Ask(owner, kind.layer_request));
	if (kind.transport_reader)
		Set_Reader(Ask(owner, kind.reader.transport));
	else
		Set_Reader(Ask(owner, kind.reader.flow));
	if (status_bar)
		status_bar->Information(I_SET_TEXT, const_cast<char *>(kind.module_name));
}

void HEAD_RESULT_MODULE::Add_Tools()
{
	CONTOUR_POST_MODULE::Add_Tools();
	// The graphs need the calculators of the calibration. A steady flow run has no time
	// axis; the transport run on it has its own, the transport engine's times.
	const int *run_type = Ask(owner, RET_RUN_TYPE);
	// A run type the owner does not supply counts as not steady, so only a flow view on a run
	// known to be STEADY_STATE has no time axis. The calc-vs-obs button passed here may be null.
	Offer_Observations(versus_time_button, calc_button,
		kind.transport_reader || !(run_type && *run_type == STEADY_STATE));
	for (MENU_BUTTON *button : {select_button, versus_time_button, calc_button, export_button})
		if (button)
			Show_Button(button, 1);
	if (owner)
		owner->helpContext = kind.owner_help;
	if (drawing_manager)
	{
		// Both overlays are looked up by name, and one that the drawing manager does not have is
		// passed over.
		if (DRAWING_LAYER *shown = drawing_manager->Get_Layer(kind.shown_overlay))
			shown->Set_Visible(1);
		// The concentration row names no overlay to hide, so the name is tested before the lookup.
		if (DRAWING_LAYER *hidden = kind.hidden_overlay ? drawing_manager->Get_Layer(kind.hidden_overlay) : nullptr)
			hidden->Set_Visible(0);
	}
}

void HEAD_RESULT_MODULE::Remove_Tools()
{
	for (MENU_BUTTON *button : {select_button, versus_time_button, calc_button, export_button})
		if (button)
			Show_Button(button, 0);
	// Without this flag the overlay is left visible on the map for the view that follows, as the
	// heads and concentrations are.
	if (kind.overlay_of_view_only && drawing_manager)
		if (DRAWING_LAYER *shown = drawing_manager->Get_Layer(kind.shown_overlay))
			shown->Set_Visible(0);
	CONTOUR_POST_MODULE::Remove_Tools();
}

// The event's data must point to a SAVE_AS_RECORD, so this may be called for SAVE_DATA_AS only.
// The extension comes from the row: the head view copies the ".HDS" file.
void HEAD_RESULT_MODULE::Copy_Result_File(const UI_EVENT &event)
{
	// Sent without the two project paths, it has nothing to copy; a result file that does
	// not open on either side leaves the new project without one.
	Copy_Project_File(static_cast<const SAVE_AS_RECORD *>(event.data), kind.result_extension);
}

EVENT_TYPE HEAD_RESULT_MODULE::Event(const UI_EVENT &event)
{
	// SAVE_DATA_AS is finished in this class and does not reach the observation code or the
	// contour base.
	if (event.type != SAVE_DATA_AS)
		return OBSERVED_CONTOUR_MODULE::Event(event);
	Copy_Result_File(event);
	return event.type;
}

void DDN_POST_MODULE::Time_Caption()
{
	// With no layer, or one of another type, data_present cannot be asked and the ordinary caption
	// is used.
	auto *layer = dynamic_cast<DDN_CONTOUR_LAYER *>(contour_layer);
	if (!layer || layer->data_present)
	{
		CONTOUR_POST_MODULE::Time_Caption();
		return;
	}
	const MODEL_UNITS *units =
		Ask(owner, RET_MODEL_UNITS);
	// The drawdowns have no record to take the time from, so the time, stress period and step in
	// the caption are read from the head file.
	MF_DATA *heads = Ask(owner, RET_HEAD_DATA);
	// If any of the three is missing, the status bar keeps what it showed.
	if (!units || !heads || !status_bar)
		return;
	const int t = Asked_Output_Time(owner, RET_HEAD_TIME_INDEX); // the heads' time shown
	std::string caption = Gv_Format("No DDN data available at Time:%s (%s) Stress period:%i Time step:%i",
		Output_Time_Text(heads->Time(t)).c_str(), units->Time_Name(-1), heads->Stress_Period(t), heads->Time_Step(t));
	status_bar->Information(HINT_SET_SAVED, const_cast<char *>(caption.c_str()));
}

void DDN_POST_MODULE::Remove_Tools()
{
	// Takes back the saved hint, so that the notice about missing drawdowns does not stay on under
	// the next view.
	if (status_bar)
		status_bar->Information(HINT_SET_SAVED, nullptr);
	HEAD_RESULT_MODULE::Remove_Tools();
}
