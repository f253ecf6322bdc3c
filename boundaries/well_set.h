// The "Well Overlay Settings" window the overlay control shows for the well overlay: its
// two settings, "Highlight Well Cells" and "Label Pumping Wells", as check boxes that OK
// writes back.
#pragma once

#include "widgets/basedlg.h"

class UIW_BUTTON;

class WELL_OVERLAY_SETTINGS_WINDOW : public BASE_DIALOG
{
public:
		// The two settings are the overlay's; each is 1 (on) or 0.
	WELL_OVERLAY_SETTINGS_WINDOW(int *highlight_cells, int *label_wells);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "WELL_OVERLAY_SETTINGS_WINDOW"; }

	UIW_BUTTON *Highlight_Box() const { return boxes[0]; }
	UIW_BUTTON *Label_Box() const { return boxes[1]; }

private:
	int *settings[2];
	UIW_BUTTON *boxes[2];
};
