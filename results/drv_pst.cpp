/*
 * One class serves four views of quantities derived from the heads. A constant row per view
 * supplies its texts, help topics, layer request and export rules, and the code branches on that
 * row, not on the subclass. Show_Status fetches the contour layer and the head reader from the
 * owner, and Add_Tools makes the layer visible. A press of Export Layer goes through Event to
 * Open_Export_Dialog, which asks Export_Allowed before a file dialog opens.
 * Install_Derived_Contours hands the makers of layers and views to the results services.
 */
#include "results/drv_pst.h"

#include "contour/cn_layr.h"
#include "core/cube_def.h"
#include "graphics/draw_man.h"
#include "results/c_inspct.h"
#include "results/drv_layr.h"
#include "results/out_serv.h"
#include "shell/modenum.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"
#include "widgets/popchoice.h"

// This row has an export event of its own, and its active_only of 1 makes the button skip the
// choice menu. The other three rows send CP_EXPORT_MENU.
const DERIVED_VIEW_KIND NET_RECHARGE_VIEW = {"Net recharge module", "Net Recharge Overlay", RET_NR_CONTOUR, 16150,
	{16151, 16153, 16154, 16155, 16157}, 16156, NR_EXPORT_LAYER, 1, 0, "Must view by layer to export net recharge.",
	"Export Net Recharge Layer - ASCII"};
const DERIVED_VIEW_KIND HEAD_DIFFERENCE_VIEW = {"Head difference contour module", "Head Difference Overlay", RET_HG_CONTOUR,
	16170, {16171, 16173, 16174, 16175, 16177}, 16176, CP_EXPORT_MENU, 0, 0,
	"Must view by layer to export head difference.", "Export Head Difference Layer - ASCII"};
const DERIVED_VIEW_KIND HEAD_FLUX_VIEW = {"Head flux contour module", "Head Flux Overlay", RET_HF_CONTOUR, 16180,
	{16181, 16183, 16184, 16185, 16187}, 16186, CP_EXPORT_MENU, 0, 0, "Must view by layer to export head flux.",
	"Export Head Flux Layer - ASCII"};
// The only row with top_layer_only set, so its refusal text names the layer as well.
const DERIVED_VIEW_KIND WATER_TABLE_CONTOUR_VIEW = {"Water table contour module", "Water Table Contour Overlay", RET_WTBL_CONTOUR,
	16160, {16161, 16163, 16164, 16165, 16167}, 16166, CP_EXPORT_MENU, 0, 1,
	"Must view by first layer to export water table contours.", "Export Water Table Contour Layer - ASCII"};

// The row is kept by reference and must outlive the module; the four subclasses pass
// namespace-scope constants.
DERIVED_POST_MODULE::DERIVED_POST_MODULE(UIW_WINDOW *owner_, const DERIVED_VIEW_KIND &kind_)
	: CONTOUR_POST_MODULE(owner_), kind(kind_)
{
	Set_Head_View(kind.status_text, kind.base_help);
	export_button = new MENU_BUTTON(10, 56, 140, "Export Layer", BTF_NO_TOGGLE | BTF_SEND_MESSAGE,
		WOF_MINICELL | WOF_JUSTIFY_CENTER, nullptr, kind.export_event, kind.export_help);
}

DERIVED_POST_MODULE::~DERIVED_POST_MODULE()
{
	// Taken off the owner first: the owner would otherwise delete it with itself.
	Show_Button(export_button, 0);
	delete export_button;
}

void *DERIVED_POST_MODULE::Information(INFO_REQUEST request, void *data, int objectID)
{
	if (request == RET_ANISOTROPY)
		return owner ? owner->Information(request, data, objectID) : nullptr;
	return CONTOUR_POST_MODULE::Information(request, data, objectID);
}

void DERIVED_POST_MODULE::Show_Status()
{
	if (!owner)
		return;
	// The quantities have no result file of their own, so the times and the reader are those of
	// the heads.
	Set_Time_Request(RET_OUTPUT_TIME_INDEX);
	Set_Contour_Layer(Ask(owner, kind.layer_request));
	Set_Reader(Ask(owner, RET_HEAD_DATA));
	if (status_bar)
		status_bar->Information(I_SET_TEXT, const_cast<char *>(kind.status_text));
}

void DERIVED_POST_MODULE::Add_Tools()
{
	CONTOUR_POST_MODULE::Add_Tools();
	Show_Button(export_button, 1);
	if (owner)
		owner->helpContext = kind.owner_help;
	// The layer is found by name and was made hidden, so it has to be switched on here; a missing
	// one is passed over.
	if (drawing_manager)
		if (DRAWING_LAYER *layer = drawing_manager->Get_Layer(kind.layer_name))
			layer->Set_Visible(1);
}

void DERIVED_POST_MODULE::Remove_Tools()
{
	Show_Button(export_button, 0);
	CONTOUR_POST_MODULE::Remove_Tools();
}

int DERIVED_POST_MODULE::Export_Allowed()
{
	// Layers count from 0 with the top one last: with 3 layers, a top_layer_only row passes at
	// index 2 and is refused at 0 and 1. The other rows pass on any layer, but no row passes in a
	// row or column view or without a domain.
	int allowed = domain && domain->View_Mode() == By_Layer &&
				  (!kind.top_layer_only || domain->Current_Layer() == domain->Layers() - 1);
	if (!allowed && windowManager)
		windowManager->Add(new WARNING_WINDOW(5, 5, kind.refusal));
	return allowed;
}

void DERIVED_POST_MODULE::Open_Export_Dialog(int choice)
{
	// The choice is tested first, so a menu left without 1 or 2 does not raise the refusal window.
	if ((choice == 1 || choice == 2) && Export_Allowed())
		Open_Export_File(choice, kind.export_title);
}

EVENT_TYPE DERIVED_POST_MODULE::Event(const UI_EVENT &event)
{
	// The event to match is read from the row, so it cannot be a case label; it is caught before
	// the base sees it.
	if (event.type == kind.export_event)
	{
		Set_Tool(NO_TOOL);
		// Net recharge exports the active cells without asking.
		if (kind.active_only)
			Open_Export_Dialog(1);
		else
			Open_Export_Menu(export_button);
		return event.type;
	}
	return CONTOUR_POST_MODULE::Event(event);
}

// ---------------------------------------------------------------- makers

namespace {

// A constructor has no address to store, so each layer class gets a plain function with the one
// signature the service slots take.
template <class LAYER>
RESULT_CONTOUR_LAYER<MF_DATA> *Make_Layer(UIW_WINDOW *owner, MODEL_DOMAIN *domain, MF_DATA *heads, const char *name,
	int type, int deletable, int switchable, int hidden)
{
	return new LAYER(owner, domain, heads, name, type, deletable, switchable, hidden);
}

template <class MODULE_CLASS> MODULE *Make_View(UIW_WINDOW *owner)
{
	return new MODULE_CLASS(owner);
}

} // namespace

void Install_Derived_Contours()
{
	// Only function pointers are stored here; no layer or view exists until its maker is called.
	RESULT_SERVICES &services = Result_Services();
	services.net_recharge = Make_Layer<NRCH_CONTOUR_LAYER>;
	services.head_difference = Make_Layer<HGRD_CONTOUR_LAYER>;
	services.head_flux = Make_Layer<HFLUX_CONTOUR_LAYER>;
	services.water_table_contour = Make_Layer<WTBL_CONTOUR_LAYER>;
	Set_Result_Module_Maker(MODE_NET_RECHARGE_VIEW, Make_View<NET_RECHARGE_POST_MODULE>);
	Set_Result_Module_Maker(MODE_HEAD_DIFFERENCE_VIEW, Make_View<HEAD_GRADIENT_POST_MODULE>);
	Set_Result_Module_Maker(MODE_HEAD_FLUX_VIEW, Make_View<HEAD_FLUX_POST_MODULE>);
	Set_Result_Module_Maker(MODE_WATER_TABLE_VIEW, Make_View<WATER_TABLE_CONTOUR_POST_MODULE>);
}
