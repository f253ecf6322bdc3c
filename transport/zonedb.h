// The transport zone lists' other two windows (see zonewin.h for the property windows):
//   the default-value dialogs, shown while a zone list is empty, which make its zone 1 (the
//   dispersivity one also sets every layer's transverse ratios and writes the dispersion
//   settings file);
//   the database window, every zone of the list in one table, its values edited in place.
#pragma once

#include "properties/dbparts.h"
#include "shell/module.h"
#include "shell/prop_mod.h"
#include "widgets/basedlg.h"
#include "widgets/unitswin.h"

#include <functional>
#include <string>
#include <vector>

class DISPERSION_SETTINGS;
class HELP_BUTTON;
class MODEL_UNITS;
class REAL_FIELD;
class SINGLE_VALUE_PROPERTY;
class TABLE_WINDOW;
class UIW_TITLE;
struct ZONE_VALUE_KIND;

// "Default Dispersivity Value": the longitudinal dispersivity of zone 1 and the horizontal
// and vertical transverse ratios of every layer. OK with any of the three blank stays open
// and says which is empty (a ratio is never taken as 0 unasked). OK makes zone 1, sets every
// layer's ratios (diffusion 0) and writes the settings to `settings_path` (nothing is said
// when it cannot be written).
class DEFAULT_DISPERSIVITY_WINDOW : public BASE_DIALOG
{
public:
	DEFAULT_DISPERSIVITY_WINDOW(MODEL_UNITS *units, PROPERTY_LIST *list, const std::string &settings_path,
		DISPERSION_SETTINGS *settings);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "DEFAULT_DISPERSIVITY_WINDOW"; }

	REAL_FIELD *Field(int i) const { return i >= 0 && i < 3 ? fields[i] : nullptr; }
	// What OK does once it has made zone 1 (the module marks its work unsaved); a window
	// left without it has changed nothing.
	void On_Taken(std::function<void()> then) { taken = std::move(then); }

private:
	void OK();

	PROPERTY_LIST *list;
	std::string settings_path;
	DISPERSION_SETTINGS *settings;
	REAL_FIELD *fields[3] = {};
	std::function<void()> taken;
};

// "Default Initial Concentration": the concentration of zone 1. OK with a blank field stays
// open and says so.
class DEFAULT_INITIAL_CONCENTRATION_WINDOW : public BASE_DIALOG
{
public:
	DEFAULT_INITIAL_CONCENTRATION_WINDOW(MODEL_UNITS *units, PROPERTY_LIST *list);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "DEFAULT_INITIAL_CONCENTRATION_WINDOW"; }

	REAL_FIELD *Field() const { return field; }
	// What OK does once it has made zone 1; a window left without it has changed nothing.
	void On_Taken(std::function<void()> then) { taken = std::move(then); }

private:
	PROPERTY_LIST *list;
	REAL_FIELD *field = nullptr;
	std::function<void()> taken;
};

// One zone of the database table: its number, its value (blank while not set) and its
// colours.
class ZONE_VALUE_ROW : public TABLE_ROW
{
public:
	explicit ZONE_VALUE_ROW(SINGLE_VALUE_PROPERTY *zone);
	const char *ClassName() const override { return "ZONE_VALUE_ROW"; }
	// The field's value into the zone; a blank field leaves it.
	void Store();
	// The value field shown (1) or taken out (0) of the row.
	void Show_Value(int shown);
	REAL_FIELD *Field() const { return field; }

private:
	SINGLE_VALUE_PROPERTY *zone;
	REAL_FIELD *field = nullptr;
};

// The database table of a zone list. OK stores every row and closes, Cancel closes.
// "Shrink" (10099) leaves only the table, each row with its number and colours, under the
// shrunk title, and "Restore" brings the rest back.
class ZONE_VALUE_DATABASE_WINDOW : public SHRINKING_DATABASE_WINDOW
{
public:
	ZONE_VALUE_DATABASE_WINDOW(const ZONE_VALUE_KIND &kind, MODULE *module, PROPERTY_LIST *list);
	~ZONE_VALUE_DATABASE_WINDOW() override;
	const char *ClassName() const override { return "ZONE_VALUE_DATABASE_WINDOW"; }

	ZONE_VALUE_ROW *Row(int position) const;
	const char *Title_Text() const override;

private:
	void Store() override;
	// The rows' values out or in, and the window as narrow as its numbers and colours.
	void Shrunk_Changed() override;

	const ZONE_VALUE_KIND &kind;
	int full_width = 0; // pixels, once shrunk
};

class DISPERSIVITY_DATABASE_WINDOW : public ZONE_VALUE_DATABASE_WINDOW
{
public:
	DISPERSIVITY_DATABASE_WINDOW(MODULE *module, PROPERTY_LIST *list);
	const char *ClassName() const override { return "DISPERSIVITY_DATABASE_WINDOW"; }
};

class INITIAL_CONCENTRATION_DATABASE_WINDOW : public ZONE_VALUE_DATABASE_WINDOW
{
public:
	INITIAL_CONCENTRATION_DATABASE_WINDOW(MODULE *module, PROPERTY_LIST *list);
	const char *ClassName() const override { return "INITIAL_CONCENTRATION_DATABASE_WINDOW"; }
};
