// The "Cell Inspector" window the result modules open with "Inspect Cell": while it is open
// it follows the pointer over the map and lists, for the cell under it, its layer, column
// and row, the head and concentration there, its boundary condition and its conductivity,
// storage, recharge and evapotranspiration values with their units.
//
// What it asks for, and of whom: the module that opened it answers (or else its owner
// window, the main window) 10001 the model domain, 10003 the units, 10000 the screen device,
// 10112 to 10115 the four property lists and 10155 the horizontal anisotropy factors (one
// per layer, top layer first; none: each zone's own Ky). The owner window (10138 of the
// module) answers 10161 the head calculator of the time shown (none: "Head = NA"), 10165 the
// concentration calculator (none: "Conc = NA"), and 10186 the flow output time shown (else
// 10174 the current output-time index and 10119 the head reader), whose time picks the
// recharge and evapotranspiration period (none without them).
#pragma once

#include "shell/module.h"
#include "results/requests.h"
#include "shell/prop_mod.h"
#include "widgets/events.h"

#include <array>

class CELL;
class CN_BCALC;
class DEVICE;
class HELP_BUTTON;
class MODEL_DOMAIN;
class MODEL_UNITS;
class UIW_VT_LIST;
class MF_DATA;

class CELL_INSPECTOR : public MODULE_POPUP_WINDOW
{
public:
	enum LINE
	{
		LAYER_LINE,
		COLUMN_LINE,
		ROW_LINE,
		HEAD_LINE,
		CONC_LINE,
		BOUNDARY_LINE,
		KX_LINE,
		KY_LINE,
		KZ_LINE,
		SS_LINE,
		SY_LINE,
		POROSITY_LINE,
		RECHARGE_LINE,
		ET_LINE,
		EXTINCTION_LINE,
		LINES
	};
	// The caller adds the window to the window manager.
	explicit CELL_INSPECTOR(MODULE *module);
	~CELL_INSPECTOR() override;
	// Pointer events outside the window: the cell under the pointer is shown. Everything
	// else as the module pop-up.
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "CELL_INSPECTOR"; }

	// The report of a cell; nothing for none or for the cell shown last.
	void Show_Cell(CELL *cell);
	// The view shows another time (or slice): the cell shown last is reported again as the
	// view now gives it, while it lies in the slice shown.
	void Report_Again();
	// The cell under a point of the map (device pixels) shown; 1 when there was one.
	int Pointer_At(double x, double y);

	const char *Line(int line) const;
	HELP_BUTTON *Line_Object(int line) const { return lines[line]; }
	UIW_VT_LIST *List() const { return list; } // the list the lines show in
	CELL *Last_Cell() const { return last_cell; }

private:
	void *Ask(INFO_REQUEST request) const;
	template <class T> T *Ask(REQUEST<T> request) const { return static_cast<T *>(Ask(request.code)); }
	void Set_Line(int line, const std::string &text);
	void Report(CELL *cell);

	MODEL_DOMAIN *domain = nullptr;
	PROPERTY_LIST *recharge_list = nullptr;
	PROPERTY_LIST *et_list = nullptr;
	PROPERTY_LIST *conductivity_list = nullptr;
	PROPERTY_LIST *storage_list = nullptr;
	MODEL_UNITS *units = nullptr;
	DEVICE *screen = nullptr;
	UIW_VT_LIST *list = nullptr;
	std::array<HELP_BUTTON *, LINES> lines{};
	CELL *last_cell = nullptr;
};

// The inspector a result module opened with its "Inspect Cell" button: one at a time,
// following the pointer over the map, and closed with the module's view. The user may close
// it first; the window manager then deletes it and the link forgets it.
class CELL_INSPECTOR_LINK
{
public:
	CELL_INSPECTOR_LINK() = default;
	~CELL_INSPECTOR_LINK() { Close(); }
	CELL_INSPECTOR_LINK(const CELL_INSPECTOR_LINK &) = delete;
	CELL_INSPECTOR_LINK &operator=(const CELL_INSPECTOR_LINK &) = delete;

	// Opens an inspector for the module unless one is open; nothing without a window manager.
	void Open(MODULE *module);
	// The open inspector, or null once it has closed.
	CELL_INSPECTOR *Window() const;
	void Close();
	// A pointer position on the map (device pixels) for the open inspector.
	void Follow(double x, double y) const;

private:
	CELL_INSPECTOR *inspector = nullptr;
	unsigned long serial = 0;
};
