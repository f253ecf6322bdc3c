/*
 * Lets the user paint conductivity and storage zone numbers onto cells and edit the property
 * records those numbers refer to. A shared base class checks the tool buttons and offers default
 * values on RE_INIT_DONE, and the two modules supply what differs: which cell reference is read
 * and written, and which windows open. The window makers pass the module, its list and
 * current_property on, so the windows start on the property being painted. Copying a distribution
 * belongs to storage, which tests for a source record before the tool starts and again when the
 * copy runs.
 */
#include "properties/kprp_mod.h"

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/units.h"
#include "graphics/draw_man.h"
#include "properties/copywin.h"
#include "properties/kprp_dlg.h"
#include "properties/kprp_win.h"
#include "properties/propdef.h"
#include "properties/propfld.h"
#include "properties/proptbl.h"
#include "properties/strg_win.h"
#include "properties/zonelayr.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

#include <utility>

const char *const NO_STORAGE_TO_COPY = "No storage property holds the values to copy.";

int Copy_Storage_Distribution(MODEL_DOMAIN *domain, PROPERTY_LIST *conductivities, PROPERTY_LIST *storages)
{
	// Both refusals come before Clear, so a result of 0 leaves the storage list and the cells as
	// they were.
	STORAGE_PROPERTY *first = storages ? Storage_Property_At(storages, 1) : nullptr;
	if (!first || !conductivities)
		return 0;
	// Copied by value because first points into the list that the next line empties.
	const STORAGE_PROPERTY values = *first;
	storages->Clear();
	// Conductivity properties 1, 2 and 3 with a first storage property of Ss 1e-5 give storage
	// properties 1, 2 and 3, each with Ss 1e-5. An empty conductivity list leaves the storage list
	// empty and still counts as done.
	for (PROPERTY_DEFINITION *entry = conductivities->First(); entry; entry = conductivities->Next())
		if (K_PROPERTY *k = dynamic_cast<K_PROPERTY *>(entry))
			storages->Add(new STORAGE_PROPERTY(k->number, values.Ss(), values.Sy(), values.Effective_Porosity(),
				values.Total_Porosity()));
	// Without a domain there are no cells to renumber; the rebuilt list alone is a success.
	if (!domain)
		return 1;
	for (int layer = 0; layer < domain->Layers(); ++layer)
		if (LAYER *cells = domain->Get_Layer(layer))
			for (int column = 0; column < domain->Columns(); ++column)
				for (int row = 0; row < domain->Rows(); ++row)
				{
					CELL *cell = cells->Cell(column, row);
					// The number can be taken over unchanged because the rebuilt storage records
					// carry the conductivity numbers: a cell in conductivity zone 2 finds its
					// values in storage property 2.
					if (cell && cell->Active())
						cell->Set_S_Ref(cell->K_Ref());
				}
	return 1;
}

// ---------------------------------------------------------------- the shared part

ZONE_EDIT_MODULE::ZONE_EDIT_MODULE(UIW_WINDOW *owner_, ZONE_LAYER *layer_) : ZONE_MODULE_OF(owner_, layer_)
{
	// copy_distrib is left out here because the conductivity module removes it; the storage module
	// asserts it for itself.
	for (MENU_BUTTON *button :
		{assign_single, assign_poly, assign_window, edit_single, edit_property, copy_layer, database})
		GV_ASSERT(button != NULL);
}

EVENT_TYPE ZONE_EDIT_MODULE::Event(const UI_EVENT &event)
{
	// RE_INIT_DONE stops here and does not reach the base. A null list is not treated as an empty
	// one, so it opens no window by itself.
	if (event.type != RE_INIT_DONE)
		return PROPERTY_EDIT_MODULE::Event(event);
	// A model without properties gets property 1 of each list first. Only the values taken
	// are work to save: the window left without them changed nothing.
	if ((conductivity_list && conductivity_list->Count() == 0) || (storage_list && storage_list->Count() == 0))
	{
		// The window gets both lists even when just one of them is empty.
		auto *defaults = new DEFAULT_PROPERTY_VALUES_WINDOW(model_units, conductivity_list, storage_list);
		// The callback captures the module by pointer, so it may run only while the module exists.
		defaults->On_Taken([this] { Set_Modified(1); });
		Open(defaults);
	}
	return event.type;
}

// ---------------------------------------------------------------- conductivity

CONDUCTIVITY_EDIT_MODULE::CONDUCTIVITY_EDIT_MODULE(UIW_WINDOW *owner_)
	: ZONE_EDIT_MODULE(owner_, new CONDUCTIVITY_LAYER)
{
	Set_Name("Conductivity");
	// Seven tools: no copy distribution, and Database above Copy Layer.
	delete copy_distrib;
	// The null pointer marks the tool as absent; without it the member would still point at the
	// deleted button.
	copy_distrib = nullptr;
	std::swap(copy_layer->relative, database->relative);
}

// Zone and Set_Zone have to name the same reference of the cell, here K_Ref, or a painted zone
// would not be the one read back.
int CONDUCTIVITY_EDIT_MODULE::Zone(const CELL *cell) const
{
	return cell->K_Ref();
}

void CONDUCTIVITY_EDIT_MODULE::Set_Zone(CELL *cell, int zone) const
{
	cell->Set_K_Ref(zone);
}

// Passes over PROPERTY_EDIT_MODULE::Enter on purpose: its tools include copying a
// distribution, which conductivity does not offer; Derived_Init adds the seven it does.
void CONDUCTIVITY_EDIT_MODULE::Enter(int mode)
{
	CELL_EDIT_MODULE::Enter(mode);
	Derived_Init();
}

void CONDUCTIVITY_EDIT_MODULE::Derived_Init()
{
	// Each entry starts painting with property 1, whatever was chosen on an earlier visit.
	current_property = 1;
	for (MENU_BUTTON *button :
		{assign_single, assign_poly, assign_window, edit_single, edit_property, database, copy_layer})
		Send_Tool(button, 1);
	Post(RESTORE_MENUS);
	Fetch_Lists();
	Show_Module("Conductivity edit module", 40);
}

// Hands the same window back, so a maker can create and label it in one expression. The labels
// must follow the order of the value fields, Kx, Ky, Kz. Without model_units the unit is empty and
// a label reads "Kx []:".
UIW_WINDOW *CONDUCTIVITY_EDIT_MODULE::Dress(K_PROPERTY_WINDOW *window, const char *title, UI_HELP_CONTEXT help)
{
	const char *unit = model_units ? model_units->Conductivity_Name(-1) : "";
	window->Add_Texts(title,
		{Gv_Format("Kx [%s]:", unit), Gv_Format("Ky [%s]:", unit), Gv_Format("Kz [%s]:", unit)}, help);
	return window;
}

UIW_WINDOW *CONDUCTIVITY_EDIT_MODULE::Edit_Property_Dialog(int left, int top, WOF_FLAGS flags)
{
	// The null value check selects the layout in which Ky follows a newly typed Kx.
	return Dress(new EDIT_K_PROPERTY_WINDOW(left, top, 257, 62, flags, this, conductivity_list, current_property,
					 nullptr),
		"Edit K Property", 41);
}

UIW_WINDOW *CONDUCTIVITY_EDIT_MODULE::Assign_Property_Dialog(int left, int top, WOF_FLAGS flags)
{
	return Dress(new ASSIGN_K_PROPERTY_WINDOW(left, top, 257, 62, flags, this, conductivity_list, current_property,
					 nullptr),
		"Assign K Property", 42);
}

UIW_WINDOW *CONDUCTIVITY_EDIT_MODULE::Database_Dialog()
{
	return new K_PROPERTY_DATABASE_POPUP(this, conductivity_list);
}

UIW_WINDOW *CONDUCTIVITY_EDIT_MODULE::Copy_Dialog(int left, int top, int view, int count, int current)
{
	return Zone_Copy_Dialog(left, top, view, count, current, conductivity_list, 44);
}

// ---------------------------------------------------------------- storage

STORAGE_EDIT_MODULE::STORAGE_EDIT_MODULE(UIW_WINDOW *owner_) : ZONE_EDIT_MODULE(owner_, new STORAGE_LAYER)
{
	Set_Name("Storage");
	GV_ASSERT(copy_distrib != NULL);
}

int STORAGE_EDIT_MODULE::Zone(const CELL *cell) const
{
	return cell->S_Ref();
}

void STORAGE_EDIT_MODULE::Set_Zone(CELL *cell, int zone) const
{
	cell->Set_S_Ref(zone);
}

EVENT_TYPE STORAGE_EDIT_MODULE::Event(const UI_EVENT &event)
{
	// Tested before the base sees the event, so the copy tool does not start without a source.
	// Since the base is skipped, the tool and the selection are reset here.
	if ((event.type == COPY_DISTRIBUTION || event.type == DISTRIBUTE) && (!storage_list || !storage_list->Count()))
	{
		Set_Tool(0);
		selection_state = NO_SELECTION;
		Open(new WARNING_WINDOW(5, 5, NO_STORAGE_TO_COPY));
		return event.type;
	}
	return ZONE_EDIT_MODULE::Event(event);
}

// Needs no tool setup, unlike the conductivity version: this module does not override Enter, so
// its tools come from the base.
void STORAGE_EDIT_MODULE::Derived_Init()
{
	Show_Module("Storage edit module", 45);
}

UIW_WINDOW *STORAGE_EDIT_MODULE::Edit_Property_Dialog(int left, int top, WOF_FLAGS flags)
{
	return new EDIT_S_PROPERTY_WINDOW(left, top, flags, this, storage_list, current_property, Fraction_Field_Check);
}

UIW_WINDOW *STORAGE_EDIT_MODULE::Assign_Property_Dialog(int left, int top, WOF_FLAGS flags)
{
	return new ASSIGN_S_PROPERTY_WINDOW(left, top, flags, this, storage_list, current_property, Fraction_Field_Check);
}

UIW_WINDOW *STORAGE_EDIT_MODULE::Database_Dialog()
{
	return new S_PROPERTY_DATABASE_POPUP(this, storage_list);
}

UIW_WINDOW *STORAGE_EDIT_MODULE::Copy_Dialog(int left, int top, int view, int count, int current)
{
	return Zone_Copy_Dialog(left, top, view, count, current, storage_list, 49);
}

UIW_WINDOW *STORAGE_EDIT_MODULE::Copy_Distribution_Warning()
{
	// The second prompt has the smaller top, 0 against 2, so "Storage properties exist!" stands
	// above the sentence added before it.
	COPY_DISTRIBUTION_WARNING *warning = new COPY_DISTRIBUTION_WARNING(owner);
	*warning + new UIW_PROMPT(2, 2, "Continuing will reassign storage properties.") +
		new UIW_PROMPT(10, 0, "Storage properties exist!");
	return warning;
}

void STORAGE_EDIT_MODULE::Copy_Distribution()
{
	// The copy tests the list itself, so the refusal also holds when this is reached without
	// passing through Event.
	if (!Copy_Storage_Distribution(domain, conductivity_list, storage_list))
		Open(new WARNING_WINDOW(5, 5, NO_STORAGE_TO_COPY));
}

int STORAGE_EDIT_MODULE::Properties_Exist()
{
	// One property does not count, because the copy spreads the values of the first and none are
	// lost. With two, the values of the second would go.
	return storage_list && storage_list->Count() > 1;
}

MODULE *Make_Conductivity_Module(UIW_WINDOW *owner)
{
	return new CONDUCTIVITY_EDIT_MODULE(owner);
}

MODULE *Make_Storage_Module(UIW_WINDOW *owner)
{
	return new STORAGE_EDIT_MODULE(owner);
}
