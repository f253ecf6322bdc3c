// The conductivity and storage edit modules (modes 3 and 13): they paint conductivity and
// storage zones onto the cells of every layer, through the tools of the property edit
// module base, and open the conductivity or storage windows. Only the storage module offers
// "Copy Distrib", which rebuilds the storage properties and zones from the conductivity
// ones. Either module opens "Default Property Values" when it is entered while one of the
// two lists is empty.
#pragma once

#include "properties/propedit.h"
#include "properties/zonemod.h"

class K_PROPERTY_WINDOW;
class MODEL_DOMAIN;
class ZONE_LAYER;

// The warning of a copy distribution without a storage property.
extern const char *const NO_STORAGE_TO_COPY;

// The copy distribution: every conductivity property becomes a storage property of its
// number with the values of the first storage property (the storage list is rebuilt), and
// every existing active cell takes its conductivity zone as storage zone; inactive cells
// keep theirs. 0, changing nothing, when there is no storage property to copy from.
int Copy_Storage_Distribution(MODEL_DOMAIN *domain, PROPERTY_LIST *conductivities, PROPERTY_LIST *storages);

// What the two modules share: one 32-bit zone of the cells and the display layer showing it.
class ZONE_EDIT_MODULE : public ZONE_MODULE_OF<PROPERTY_EDIT_MODULE>
{
public:
	// RE_INIT_DONE: "Default Property Values" while a list is empty; else the base.
	EVENT_TYPE Event(const UI_EVENT &event) override;

protected:
	ZONE_EDIT_MODULE(UIW_WINDOW *owner, ZONE_LAYER *layer);
};

class CONDUCTIVITY_EDIT_MODULE : public ZONE_EDIT_MODULE
{
public:
	explicit CONDUCTIVITY_EDIT_MODULE(UIW_WINDOW *owner);
	int Zone(const CELL *cell) const override;
	void Set_Zone(CELL *cell, int zone) const override;
	// Its seven tools, the lists, the texts, its layer.
	void Derived_Init() override;
	UIW_WINDOW *Edit_Property_Dialog(int left, int top, WOF_FLAGS flags) override;
	UIW_WINDOW *Assign_Property_Dialog(int left, int top, WOF_FLAGS flags) override;
	UIW_WINDOW *Database_Dialog() override;
	UIW_WINDOW *Copy_Dialog(int left, int top, int view, int count, int current) override;

protected:
	// The navigation base first, then the module's own tools instead of the add-tools step:
	// the module's help context is the last word.
	void Enter(int mode) override;

private:
	// The title, labels (under the conductivity unit) and help of a record window.
	UIW_WINDOW *Dress(K_PROPERTY_WINDOW *window, const char *title, UI_HELP_CONTEXT help);
};

class STORAGE_EDIT_MODULE : public ZONE_EDIT_MODULE
{
public:
	explicit STORAGE_EDIT_MODULE(UIW_WINDOW *owner);
	// "Copy Distrib" without a storage property is refused at once with a warning.
	EVENT_TYPE Event(const UI_EVENT &event) override;
	int Zone(const CELL *cell) const override;
	void Set_Zone(CELL *cell, int zone) const override;
	void Derived_Init() override;
	UIW_WINDOW *Edit_Property_Dialog(int left, int top, WOF_FLAGS flags) override;
	UIW_WINDOW *Assign_Property_Dialog(int left, int top, WOF_FLAGS flags) override;
	UIW_WINDOW *Database_Dialog() override;
	UIW_WINDOW *Copy_Dialog(int left, int top, int view, int count, int current) override;
	// "Storage properties exist!" before the distribution is copied.
	UIW_WINDOW *Copy_Distribution_Warning() override;
	// Copy_Storage_Distribution on the module's lists; refused with a warning without a
	// storage property.
	void Copy_Distribution() override;
	// More than one storage property.
	int Properties_Exist() override;
};

// The makers Install_Property_Services puts into the shell.
MODULE *Make_Conductivity_Module(UIW_WINDOW *owner);
MODULE *Make_Storage_Module(UIW_WINDOW *owner);
