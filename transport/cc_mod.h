// The constant-concentration edit module of the transport model (mode 39): it marks cells
// as constant-concentration cells by giving them the number of a constant-concentration
// property, a time schedule of concentrations. The tools: Assign Single, Assign Line,
// Assign Polygon, Assign Window, Edit Property, Copy Layer, Erase Single and Erase Poly.
// The properties are painted on the "Constant Conc. Overlay".
//
// Cells keep the property number in Cncn_Ref; 0 means none. Property n is the (n + 1)-th
// entry of the list: the first entry is a property 0 that no cell refers to, made when a
// project has none. Property n is painted in the zone colours of n + 1.
//
// The transport module owns the module and the property list (request 30103) and routes the
// events of mode 39 to it; the windows' OK and Cancel reach it as 10103 and 10106.
#pragma once

#include "properties/areal.h"
#include "shell/modenum.h"
#include "translate/mt3dset.h"
#include "transport/zone_mod.h"

// "Constant Conc. Overlay": the transport-active cells with a constant concentration in
// their property's colours, the transport-inactive ones outlined.
class CONSTANT_CONCENTRATION_LAYER : public ZONE_LAYER
{
public:
	CONSTANT_CONCENTRATION_LAYER();
	int Zone(const CELL *cell) const override;

protected:
	void Paint_Zones() override;
};

// Makes the property 0 of an empty list (one period: number 0, start and stop 0.0,
// concentration -1.0); answers 1 when it was made.
int Ensure_Constant_Concentration_Placeholder(PROPERTY_LIST *list);

class CONSTANT_CONCENTRATION_EDIT_MODULE : public TRANSPORT_ZONE_MODULE_OF<AREAL_PROPERTY_EDIT_MODULE>
{
public:
	enum
	{
		OWNER_MODE = MODE_CONSTANT_CONC,
		ERASE_SINGLE = 10611,
		ERASE_POLY = 10612
	};

	explicit CONSTANT_CONCENTRATION_EDIT_MODULE(UIW_WINDOW *owner);
	~CONSTANT_CONCENTRATION_EDIT_MODULE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;

	int Zone(const CELL *cell) const override { return cell->Cncn_Ref(); }
	void Set_Zone(CELL *cell, int zone) const override { cell->Set_Cncn_Ref(static_cast<int16_t>(zone)); }
	// Property n in the colours of n + 1; -1 paints each cell in its own property's colours,
	// -2 the highlight of a cell chosen for erasing.
	void Paint_Current_Cell() override;
	void Paint_Cells(DLLIST<CELL> *list, int zone) override;
	void Derived_Init() override;
	void Remove_Tools() override;
	UIW_WINDOW *Edit_Cell_Dialog(int left, int top) override;
	UIW_WINDOW *Edit_Property_Dialog(int left, int top, WOF_FLAGS flags) override;
	UIW_WINDOW *Assign_Property_Dialog(int left, int top, WOF_FLAGS flags) override;
	// No tool leads to a database of these properties.
	UIW_WINDOW *Database_Dialog() override { return nullptr; }
	UIW_WINDOW *Copy_Dialog(int left, int top, int view, int count, int current) override;

	PROPERTY_LIST *Property_List() const { return property_list; }
	MENU_BUTTON *Erase_Single_Button() const { return erase_single; }
	MENU_BUTTON *Erase_Poly_Button() const { return erase_poly; }

private:
	int Erasing() const { return tool == ERASE_SINGLE || tool == ERASE_POLY; }
	void Start_Erase(int code);
	void Fetch_List();
	EVENT_TYPE Picked(const UI_EVENT &event);
	void Erase_Selected();
	void Drop_Selection();

	PROPERTY_LIST *property_list = nullptr;
	MENU_BUTTON *erase_single = nullptr;
	MENU_BUTTON *erase_poly = nullptr;
};

MODULE *Make_Constant_Concentration_Module(UIW_WINDOW *owner);
