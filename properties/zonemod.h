// What every module that paints one zone number of the cells shares, whatever its tool set:
// the zone field it writes (Zone, Set_Zone, supplied by the module), its display layer, and
// the four zone operations of the property edit module base built on them. BASE is the
// property edit module base the module stands on (PROPERTY_EDIT_MODULE, or the areal one).
#pragma once

#include "core/cell.h"
#include "core/cube_def.h"
#include "core/gvassert.h"
#include "graphics/celllayr.h"
#include "graphics/draw_man.h"
#include "properties/copywin.h"

template <class BASE> class ZONE_MODULE_OF : public BASE
{
public:
	~ZONE_MODULE_OF() override { delete own_layer; }

	virtual int Zone(const CELL *cell) const = 0;
	virtual void Set_Zone(CELL *cell, int zone) const = 0;

	void Paint_Current_Cell() override
	{
		if (!this->picked_cell)
			return;
		int first = 0, second = 0;
		MODEL_DOMAIN::Zone_Colours(Zone(this->picked_cell), first, second);
		Paint_Cell(this->cell_layer, this->picked_cell, first, second, 9);
	}
	void Copy_Zones(DLLIST<CELL> *source, DLLIST<CELL> *target, int filter) override
	{
		CELL *to = target->First();
		for (CELL *from = source->First(); from && to; from = source->Next(), to = target->Next())
		{
			int zone = Zone(from);
			if (filter <= 0 || filter == zone)
				Set_Zone(to, filter > 0 ? filter : zone);
		}
	}
	void Paint_Cells(DLLIST<CELL> *list, int zone) override
	{
		for (CELL *cell = list->First(); cell; cell = list->Next())
		{
			int first = 0, second = 0;
			MODEL_DOMAIN::Zone_Colours(zone == -1 ? Zone(cell) : zone, first, second);
			Paint_Cell(this->cell_layer, cell, first, second, 9);
		}
	}
	void Assign_Zone() override
	{
		for (CELL *cell = this->cells.First(); cell; cell = this->cells.Next())
			Set_Zone(cell, this->current_property);
	}

	ZONE_LAYER *Layer() const { return layer; }

protected:
	// The layer goes to the drawing manager, which owns it from then on; a layer of the
	// same name already there is used instead.
	ZONE_MODULE_OF(UIW_WINDOW *owner_, ZONE_LAYER *layer_) : BASE(owner_)
	{
		layer_->Set_Model_Domain(this->domain);
		DRAWING_MANAGER *manager = this->drawing_manager;
		if (!manager)
			own_layer = layer_;
		else if (!manager->Add(layer_, 1))
		{
			// A layer of that name is there already: it shows this module's zones from now on.
			ZONE_LAYER *present = dynamic_cast<ZONE_LAYER *>(manager->Get_Layer(layer_->Layer_Name()));
			if (present)
			{
				present->Set_Model_Domain(this->domain);
				delete layer_;
				layer_ = present;
			}
			else
				own_layer = layer_;
		}
		layer = layer_;
		this->cell_layer = layer_;
	}
	// The module's texts, its layer shown and its help context.
	void Show_Module(const char *status, UI_HELP_CONTEXT help)
	{
		this->Set_Save_Question("Save property data before exiting?");
		this->Status_Text(status);
		if (this->drawing_manager)
			if (DRAWING_LAYER *shown = this->drawing_manager->Get_Layer(layer->Layer_Name()))
				shown->Set_Visible(1);
		if (this->owner)
			this->owner->helpContext = help;
	}
	// The module's Copy Window with its own list's count as the highest single number.
	UIW_WINDOW *Zone_Copy_Dialog(int left, int top, int view, int count, int current, PROPERTY_LIST *list,
		UI_HELP_CONTEXT help)
	{
		COPY_WINDOW *window =
			new COPY_WINDOW(left, top, view, count, current, list ? list->Count() : 0, COPY_WINDOW::PROPERTIES);
		window->helpContext = help;
		return window;
	}

	ZONE_LAYER *layer = nullptr;
	ZONE_LAYER *own_layer = nullptr; // kept when no drawing manager took it
};
