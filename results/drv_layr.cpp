/*
 * Sets up four contour layers on the flow results, each pairing the shared result layer with its
 * own calculator. A constructor hands the calculator the owner, the model domain, the layer and
 * its link, and the address of the layer's source, then marks the layer modified. Edit_Settings
 * builds the options window with a unit text taken from the owner's model units at that moment.
 */
#include "results/drv_layr.h"

#include "contour/cn_opts.h"
#include "contour/hf_lcalc.h"
#include "contour/hg_lcalc.h"
#include "contour/nr_lcalc.h"
#include "contour/wc_lcalc.h"
#include "core/numfmt.h"
#include "core/units.h"

#include <string>

namespace {

// The result is never null: missing units or a missing name give an empty text, which the options
// windows can show as it stands.
const char *Length_Unit(UI_WINDOW_OBJECT *owner)
{
	const MODEL_UNITS *units = Owner_Units(owner);
	const char *name = units ? units->Length_Name() : nullptr;
	return name ? name : "";
}

} // namespace

// Each part falls back to an empty text on its own, so with no units at all the result is just
// "/".
std::string Head_Flux_Unit(const MODEL_UNITS *units)
{
	const char *length = units ? units->Length_Name() : nullptr;
	const char *time = units ? units->Time_Name(3) : nullptr;
	return Gv_Format("%s/%s", length ? length : "", time ? time : "");
}

NRCH_CONTOUR_LAYER::NRCH_CONTOUR_LAYER(UI_WINDOW_OBJECT *owner_, MODEL_DOMAIN *domain, MF_DATA *reader_,
	const char *name, int type_, int deletable_, int switchable_, int hidden_)
	: RESULT_CONTOUR_LAYER<MF_DATA>(owner_, reader_, name, type_, deletable_, switchable_, hidden_)
{
	Set_Calculator(new NR_LCALC(owner, domain, this, Link(), &source));
	Set_Modified(1);
}

UI_WINDOW_OBJECT *NRCH_CONTOUR_LAYER::Edit_Settings()
{
	const MODEL_UNITS *units = Owner_Units(owner);
	const char *name = units ? units->Recharge_Name() : nullptr;
	return Contour_Options(this, name ? name : "");
}

HGRD_CONTOUR_LAYER::HGRD_CONTOUR_LAYER(UI_WINDOW_OBJECT *owner_, MODEL_DOMAIN *domain, MF_DATA *reader_,
	const char *name, int type_, int deletable_, int switchable_, int hidden_)
	: RESULT_CONTOUR_LAYER<MF_DATA>(owner_, reader_, name, type_, deletable_, switchable_, hidden_)
{
	Set_Calculator(new HG_LCALC(owner, domain, this, Link(), &source));
	Set_Modified(1);
}

UI_WINDOW_OBJECT *HGRD_CONTOUR_LAYER::Edit_Settings()
{
	CN_LCALC *calc = Calculator();
	// This dialog is built directly on the calculator and its holder, so without a calculator
	// there is no window; the caller must accept null.
	if (!calc)
		return nullptr;
	return new HEAD_GRADIENT_OPTIONS_DIALOG(calc, calc->Holder(), Layer_Name(), Length_Unit(owner));
}

HFLUX_CONTOUR_LAYER::HFLUX_CONTOUR_LAYER(UI_WINDOW_OBJECT *owner_, MODEL_DOMAIN *domain, MF_DATA *reader_,
	const char *name, int type_, int deletable_, int switchable_, int hidden_)
	: RESULT_CONTOUR_LAYER<MF_DATA>(owner_, reader_, name, type_, deletable_, switchable_, hidden_)
{
	Set_Calculator(new HF_LCALC(owner, domain, this, Link(), &source));
	Set_Modified(1);
}

UI_WINDOW_OBJECT *HFLUX_CONTOUR_LAYER::Edit_Settings()
{
	// The unit string is a temporary that lives until this call returns, so its pointer must not
	// be kept beyond it.
	return Contour_Options(this, Head_Flux_Unit(Owner_Units(owner)).c_str());
}

WTBL_CONTOUR_LAYER::WTBL_CONTOUR_LAYER(UI_WINDOW_OBJECT *owner_, MODEL_DOMAIN *domain, MF_DATA *reader_,
	const char *name, int type_, int deletable_, int switchable_, int hidden_)
	: RESULT_CONTOUR_LAYER<MF_DATA>(owner_, reader_, name, type_, deletable_, switchable_, hidden_)
{
	Set_Calculator(new WC_LCALC(owner, domain, this, Link(), &source));
	Set_Modified(1);
}

UI_WINDOW_OBJECT *WTBL_CONTOUR_LAYER::Edit_Settings()
{
	return Contour_Options(this, Length_Unit(owner));
}
