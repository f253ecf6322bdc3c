// What the zone-budget edit module shows: "Assign Zone", which chooses the zone the painting
// tools assign and makes new zones, "Zone Database", which lists the zones with their
// colours, "Default Zone Budget Values", which makes the first zone, and the "Zone Budget
// Overlay" layer that colours the cells by zone.
//
// Zone numbers equal list positions: zone k is the k-th entry. "Assign Zone" works on a
// copy of the module's list; only "&OK" hands it over.
#pragma once

#include "graphics/celllayr.h"
#include "properties/walkwin.h"
#include "results/zbud_file.h"
#include "shell/module.h"
#include "widgets/tablewin.h"
#include "widgets/unitswin.h"

#include <functional>

class FILL_BUTTON;
class HELP_BUTTON;
class INTEGER_FIELD;

// The base of the zone windows: the working copy, the current zone, the number field, the
// swatch and the buttons they share.
class ZONE_PROPERTY_WINDOW : public MODULE_POPUP_WINDOW, public PROPERTY_WINDOW_EVENTS
{
public:
	enum { ZONE_CHOSEN = PROPERTY_CHOSEN };

	// The list must hold a zone and the number must be one of them (assertions); a larger
	// number is taken down to the last zone.
	ZONE_PROPERTY_WINDOW(int left, int top, WOF_FLAGS flags, MODULE *module, ZONE_LIST *old_list, int number);
	~ZONE_PROPERTY_WINDOW() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	EVENT_TYPE DrawItem(const UI_EVENT &event, EVENT_TYPE ccode) override;
	const char *ClassName() const override { return "ZONE_PROPERTY_WINDOW"; }

	virtual void Show_Current() = 0;

	int Current() const { return current; }
	int Working_Count() const { return new_list.Count(); }
	INTEGER_FIELD *Number_Field() const { return number_field; }
	FILL_BUTTON *Swatch() const { return swatch; }
	HELP_BUTTON *OK_Button() const { return ok_button; }

protected:
	void Update_Swatch();
	// The number field shows the current zone, then Show_Current.
	void Refresh();
	// A typed number other than the current one: that zone, or the warning.
	void Number_Typed(int typed);
	UI_WINDOW_OBJECT *Owner_Window() const;

	ZONE_LIST *old_list;
	ZONE_LIST new_list;
	int current = 1;
	INTEGER_FIELD *number_field = nullptr;
	HELP_BUTTON *ok_button = nullptr;
	FILL_BUTTON *swatch = nullptr;
};

// "Assign Zone": the zone to paint; "New" (or typing the next number) makes one more.
class ASSIGN_ZONE_WINDOW : public ZONE_PROPERTY_WINDOW
{
public:
	ASSIGN_ZONE_WINDOW(int left, int top, WOF_FLAGS flags, MODULE *module, ZONE_LIST *zones, int number, int unused = 0);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "ASSIGN_ZONE_WINDOW"; }
	// Tells the module the zone shown (18005), then the swatch.
	void Show_Current() override;
	HELP_BUTTON *New_Button() const { return new_button; }

private:
	void New_Zone();
	HELP_BUTTON *new_button = nullptr;
};

// "Default Zone Budget Values": "&OK" makes zone 1.
class DEFAULT_ZONE_BUDGET_WINDOW : public BASE_DIALOG
{
public:
	DEFAULT_ZONE_BUDGET_WINDOW(void *unused, ZONE_LIST *zones);
	const char *ClassName() const override { return "DEFAULT_ZONE_BUDGET_WINDOW"; }
	// What OK does once it has made zone 1 (the module marks its work unsaved); a window
	// closed without it has changed nothing.
	void On_Taken(std::function<void()> then) { taken = std::move(then); }

private:
	void Store() override;
	ZONE_LIST *zones;
	std::function<void()> taken;
};

// One zone of "Zone Database": its number and its colours.
class ZONE_DATABASE_ROW : public TABLE_ROW
{
public:
	explicit ZONE_DATABASE_ROW(ZONE_RECORD *record);
	const char *ClassName() const override { return "ZONE_DATABASE_ROW"; }
	ZONE_RECORD *Record() const { return record; }
	FILL_BUTTON *Swatch() const { return swatch; }

private:
	ZONE_RECORD *record;
	FILL_BUTTON *swatch;
};

// "Zone Database": shows the zones; changes nothing.
class ZONE_DATABASE_WINDOW : public MODULE_POPUP_WINDOW
{
public:
	ZONE_DATABASE_WINDOW(int column, int row, ZONE_LIST *zones, MODULE *module);
	const char *ClassName() const override { return "ZONE_DATABASE_WINDOW"; }
	TABLE_WINDOW *Table() const { return table; }

private:
	TABLE_WINDOW *table;
};

// "Zone Budget Overlay": every active cell of zone 2 or more in its zone's colours (zone 1
// is the default zone and stays plain), or the borders between zones.
class ZONE_BUDGET_LAYER : public ZONE_LAYER
{
public:
	ZONE_BUDGET_LAYER() : ZONE_LAYER("Zone Budget Overlay", "Zone Budget Layer Settings") {}
	// The cell's zone-budget zone; the borders drawn as outlines lie between different ones.
	int Zone(const CELL *cell) const override;

protected:
	void Paint_Zones() override;
};
