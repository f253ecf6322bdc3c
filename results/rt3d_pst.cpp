/*
 * Shows one species of an RT3D run at a time. The species index belongs to the owner and is
 * changed here through a pointer; the layer and reader are asked for again after each change,
 * since the owner answers for the species the index names. The species menu is built page by page,
 * and its item codes are turned back into species numbers in Event with the same page. Observation
 * picking, graphs and other events are left to the base.
 */
#include "results/rt3d_pst.h"

#include "contour/co_layr.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/units.h"
#include "core/tracelog.h"
#include "kit/ui_menu.h"
#include "results/out_mod.h"
#include "results/post_mod.h"
#include "results/out_serv.h"
#include "shell/menus.h"
#include "shell/modenum.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbar.h"
#include "widgets/helpbtn.h"
#include "widgets/popchoice.h"

#include <cstdio>

namespace {

const BTF_FLAGS SENDS = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
const WOF_FLAGS TENTHS = WOF_MINICELL | WOF_JUSTIFY_CENTER;
const int BASE_HELP[5] = {16121, 16123, 16124, 16125, 16145};

void Trace(const char *text, int line)
{
	Trace_Log(text, "rt3d_pst", line, 1);
}

} // namespace

RT3D_POST_MODULE::RT3D_POST_MODULE(UIW_WINDOW *owner_)
	: OBSERVED_CONTOUR_MODULE(CONCENTRATION_GRAPHS, owner_, "Concentration - T=%s %s=%i",
		  "Must view by layer to export RT3D concentrations.", "Export RT3D Concentration Layer - ASCII")
{
	Set_Head_View("RT3D Concentration module", BASE_HELP);
	species_button = new MENU_BUTTON(10, 56, 140, "Species...", SENDS, TENTHS, nullptr, SPECIES, 17825);
	export_button = new MENU_BUTTON(10, 62, 140, "Export Layer", SENDS, TENTHS, nullptr, CP_EXPORT_MENU, 16144);
	select_button = new MENU_BUTTON(10, 68, 140, "Select", SENDS, TENTHS, nullptr, OBS_SELECT, 16001);
	versus_time_button =
		new MENU_BUTTON(10, 74, 140, "Conc. vs. Time", SENDS, TENTHS, nullptr, OBS_VERSUS_TIME, 16120);
	calc_button = new MENU_BUTTON(10, 80, 140, "Calc. vs. Obs.", SENDS, TENTHS, nullptr, OBS_CALC_VS_OBS, 16002);
}

RT3D_POST_MODULE::~RT3D_POST_MODULE()
{
	// Only the species button is a field of this class; the other four are kept in inherited
	// fields and are not deleted here.
	Show_Button(species_button, 0);
	delete species_button;
}

int RT3D_POST_MODULE::Species_Count() const
{
	// Asked afresh each time; a missing list and an empty one both count as 0.
	auto *layers = Ask(owner, SPECIES_LAYERS);
	return layers ? layers->Count() : 0;
}

void RT3D_POST_MODULE::Show_Status()
{
	if (!owner)
		return;
	Set_Time_Request(RET_OUTPUT_TIME_INDEX);
	// Without species there is no layer or reader to ask for (the results module would say
	// the index is out of range).
	if (Species_Count() > 0)
	{
		Set_Contour_Layer(Ask(owner, RT3D_RET_CURRENT_LAYER));
		Set_Reader(Ask(owner, RT3D_RET_CURRENT_DATA));
	}
	if (status_bar)
		status_bar->Information(I_SET_TEXT, const_cast<char *>("RT3D Concentration module"));
}

void RT3D_POST_MODULE::Add_Tools()
{
	// Entering the view starts again at species 1 and the first page. The index is written before
	// the base adds its tools, so a layer or reader asked for from then on is that of species 1.
	current = Ask(owner, RT3D_RET_CONTOUR_INDEX);
	if (current)
		*current = 1;
	page = 0;
	CONTOUR_POST_MODULE::Add_Tools();
	for (MENU_BUTTON *button : {species_button, export_button, select_button, versus_time_button, calc_button})
		Show_Button(button, 1);
	if (owner)
		owner->helpContext = OWNER_HELP;
	if (Species_Count() > 0)
	{
		Trace("Turn  current RT3D layer on", __LINE__);
		if (contour_layer)
			contour_layer->Set_Visible(1);
	}
	else
	{
		Trace("rt3d_layer_list is NULL, Initialize failed", __LINE__);
		Report_File_Error("RT3D post: layer list is NULL");
	}
	// Also looks up the overlay and residual layer for picking, and greys "Select" if either is
	// missing.
	Offer_Observations(versus_time_button, calc_button);
}

void RT3D_POST_MODULE::Remove_Tools()
{
	if (status_bar)
		status_bar->Information(HINT_SET_SAVED, nullptr);
	for (MENU_BUTTON *button : {species_button, export_button, select_button, versus_time_button, calc_button})
		Show_Button(button, 0);
	CONTOUR_POST_MODULE::Remove_Tools();
}

void RT3D_POST_MODULE::Time_Caption()
{
	const MODEL_UNITS *units =
		Ask(owner, RET_MODEL_UNITS);
	if (!units || !reader || !status_bar)
		return;
	// Without a layer the lead simply ends after "Overlay".
	std::string lead = std::string("RT3D - Overlay ") + (contour_layer ? contour_layer->Layer_Name() : "");
	std::string caption = Output_Time_Caption(reader.get(), Output_Time(), units, lead.c_str());
	status_bar->Information(HINT_SET_SAVED, const_cast<char *>(caption.c_str()));
}

void RT3D_POST_MODULE::Open_Species_Menu()
{
	auto *layers = Ask(owner, SPECIES_LAYERS);
	if (!layers)
		return;
	int count = layers->Count();
	// Pages count from 0: 100 species give 99 / 100 = 0, 101 give 1 and 250 give 2. An empty list
	// is given page 0.
	int last_page = count > 0 ? (count - 1) / PAGE : 0;
	// "More" and "Earlier" move the page without a check, so it is brought back into range here.
	page = std::min(std::max(page, 0), last_page);
	species_menu.reset(new POPUP_CHOICE_MENU);
	if (page > 0)
		species_menu->Add_Choice("Earlier species...", EARLIER_SPECIES);
	int k = 0;
	for (CNC_CONTOUR_LAYER *layer = layers->First(); layer; layer = layers->Next())
	{
		++k;
		// Species count from 1, so page 1 keeps 101 to 200. Skipped species still advance k.
		if (k <= page * PAGE || k > (page + 1) * PAGE)
			continue;
		// Codes restart on each page, which keeps them within the 100 reserved: species 137 on
		// page 1 gets 27658 + 137 - 1 - 100 = 27694.
		UIW_POP_UP_ITEM *item = species_menu->Add_Choice(layer->Layer_Name(), FIRST_SPECIES_ITEM + k - 1 - page * PAGE);
		if (current && k == *current)
		{
			item->mniFlags |= MNIF_CHECK_MARK;
			item->woStatus |= WOS_SELECTED;
		}
	}
	if (page < last_page)
		species_menu->Add_Choice("More species...", MORE_SPECIES);
	species_menu->Open(species_button->trueRegion.left, species_button->trueRegion.bottom);
}

void RT3D_POST_MODULE::Choose_Species(int species)
{
	// A refused choice leaves the index, layer and reader as they were.
	if (!current || species < 1 || species > Species_Count())
	{
		Report_File_Error("RT3D post: layer_index out of range");
		return;
	}
	*current = species;
	// Asked only after the index has changed, or the former species would come back.
	Set_Contour_Layer(Ask(owner, RT3D_RET_CURRENT_LAYER));
	if (contour_layer)
		contour_layer->Set_Visible(1);
	Set_Reader(Ask(owner, RT3D_RET_CURRENT_DATA));
	Post(REDRAW_VIEW);
	Time_Caption();
}

EVENT_TYPE RT3D_POST_MODULE::Event(const UI_EVENT &event)
{
	if (event.type >= FIRST_SPECIES_ITEM && event.type <= LAST_SPECIES_ITEM)
	{
		// Reverses the menu's numbering: 27694 on page 1 gives 36 + 1 + 100 = 137. The page must
		// still be the one the menu was built with.
		Choose_Species(event.type - FIRST_SPECIES_ITEM + 1 + page * PAGE);
		return event.type;
	}
	switch (event.type)
	{
	case SPECIES:
		Set_Tool(NO_TOOL);
		Open_Species_Menu();
		return event.type;
	case MORE_SPECIES:
	case EARLIER_SPECIES:
		page += event.type == MORE_SPECIES ? 1 : -1;
		Open_Species_Menu();
		return event.type;
	// Answered without doing anything, so the base does not see it.
	case SAVE_DATA_AS:
		return event.type;
	default:
		return OBSERVED_CONTOUR_MODULE::Event(event);
	}
}

namespace {

MODULE *Make_RT3D_View(UIW_WINDOW *owner)
{
	return new RT3D_POST_MODULE(owner);
}

} // namespace

void Install_RT3D_View()
{
	// Registers the maker only; a view is built when the maker is called.
	Set_Result_Module_Maker(MODE_RT3D_VIEW, Make_RT3D_View);
}
