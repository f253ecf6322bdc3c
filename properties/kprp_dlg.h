// The small dialogs of the conductivity and storage properties: "Default Property Values"
// (the values of conductivity and storage property 1 of a model without properties), the
// import's "Default S Properties" / "Default Porosity" (the storage values a MODFLOW data set
// lacks), and "Copy Distribution Warning!" before the storage properties are replaced.
#pragma once

#include "properties/kprp_win.h"
#include "widgets/bcontrol.h"

#include <functional>
#include <utility>

class MODEL_UNITS;
class REAL_FIELD;

const char *const POROSITY_ORDER_MESSAGE = "Total porosity should be >= effective porosity";
// What "Default Property Values" adds when OK finds a value missing.
const char *const DEFAULTS_CANCEL_NOTE = "Cancel leaves without properties; they are asked for again next time.";

// Blank total porosity takes the effective porosity; 0 (with the message above in the kit's
// error box) when the effective porosity is then greater than the total.
int Porosities_In_Order(REAL_FIELD *effective, REAL_FIELD *total);

// A dialog that tells its caller by events how it ended: OK (10000) closes it and posts the
// caller's OK event once Accept has taken the values; Cancel (10001) closes it and posts the
// cancel event.
class REPLY_DIALOG : public BASE_DIALOG
{
public:
	const char *ClassName() const override { return "REPLY_DIALOG"; }

protected:
	REPLY_DIALOG(int width, int height, WOF_FLAGS flags, EVENT_TYPE ok, EVENT_TYPE cancel);
	// 0 keeps the dialog open.
	virtual int Accept() = 0;
	bool Check() override { return Accept() != 0; }
	EVENT_TYPE OK_Then() const override { return ok_event; }
	EVENT_TYPE Cancel_Then() const override { return cancel_event; }

	EVENT_TYPE ok_event;
	EVENT_TYPE cancel_event;
};

class DEFAULT_PROPERTY_VALUES_WINDOW : public BASE_DIALOG, public KY_FOLLOWS_KX
{
public:
	enum { KX, KY, KZ, SS, SY, EFFECTIVE, TOTAL, FIELDS };

	DEFAULT_PROPERTY_VALUES_WINDOW(MODEL_UNITS *units, PROPERTY_LIST *conductivities, PROPERTY_LIST *storages);
	// OK with every value but the total porosity answered adds property 1 to each list that
	// is still empty, closes the window and asks for the view to be drawn again; a K of 0 is
	// taken and said what it means. OK with a value missing names it; Cancel (and Esc) close
	// the window without properties.
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "DEFAULT_PROPERTY_VALUES_WINDOW"; }
	// What OK does once it has added the values (the module marks its work unsaved); a window
	// left without them has changed nothing.
	void On_Taken(std::function<void()> then) { taken = std::move(then); }

	REAL_FIELD *Field(int i) const { return i >= 0 && i < FIELDS ? fields[i] : nullptr; }
	REAL_FIELD *Kx_Field() const override { return fields[KX]; }
	REAL_FIELD *Ky_Field() const override { return fields[KY]; }

private:
	void OK();
	PROPERTY_LIST *conductivities;
	PROPERTY_LIST *storages;
	REAL_FIELD *fields[FIELDS] = {};
	std::function<void()> taken;
};

// With an empty storage list the import asks for the four storage values of a property 1;
// with storage properties it asks for the two porosities, which every property then takes.
// OK closes and posts the caller's OK event, Cancel its cancel event.
class DEFAULT_STORAGE_WINDOW : public REPLY_DIALOG
{
public:
	DEFAULT_STORAGE_WINDOW(EVENT_TYPE ok, EVENT_TYPE cancel, PROPERTY_LIST *storages, MODEL_UNITS *units);
	const char *ClassName() const override { return "DEFAULT_STORAGE_WINDOW"; }

	int Porosity_Only() const { return porosity_only; }
	// Ss, Sy, effective and total porosity; the first two are null in the porosity form.
	REAL_FIELD *Field(int i) const { return i >= 0 && i < 4 ? fields[i] : nullptr; }

private:
	int Accept() override;
	PROPERTY_LIST *storages;
	int porosity_only;
	REAL_FIELD *fields[4] = {};
};

// "Continue" closes the window and posts 16002 (to the target, when one is given); "Cancel"
// only closes it. The caller adds its message lines.
class COPY_DISTRIBUTION_WARNING : public LAYOUT_DIALOG
{
public:
	enum { DISTRIBUTE = 16002 };
	explicit COPY_DISTRIBUTION_WARNING(UI_WINDOW_OBJECT *target = nullptr);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "COPY_DISTRIBUTION_WARNING"; }

private:
	UI_WINDOW_OBJECT *target;
};
