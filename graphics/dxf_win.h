// The windows of the DXF site maps: USE_MAP_COORDINATES_WINDOW, the question with which a
// new project may take its site coordinates from a DXF map, and DXF_SETTINGS_WINDOW, the
// colour choice of a map layer.
#pragma once

#include "widgets/bcontrol.h"
#include "widgets/c_pick.h"
#include "widgets/mwevents.h"

class DXF_MAP_LAYER;
class UIW_BUTTON;

// "Use Map Coordinates": "&Yes" closes it and posts 10900 (the main window asks for the
// DXF file), "&No" closes it and posts 10054 (the mesh dimensions follow without a map).
class USE_MAP_COORDINATES_WINDOW : public LAYOUT_DIALOG
{
public:
	enum { CHOOSE_DXF = NEW_CHOOSE_DXF, MESH_DIMENSIONS = NEW_MESH };
	USE_MAP_COORDINATES_WINDOW(int left, int top);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "USE_MAP_COORDINATES_WINDOW"; }
};

// "DXF Settings": a map layer drawn in the colours of its drawing or in one fixed colour.
// "&Ok" stores the choice in the layer (shown at its next drawing) and closes the window.
class DXF_SETTINGS_WINDOW : public BASE_DIALOG
{
public:
	enum { USE_FIXED = 10259, USE_DRAWINGS = 10260 };
	// The layer must outlive the window.
	explicit DXF_SETTINGS_WINDOW(DXF_MAP_LAYER *layer);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "DXF_SETTINGS_WINDOW"; }

	UIW_BUTTON *Fixed_Button() const { return fixed_button; }
	UIW_BUTTON *Drawings_Button() const { return drawings_button; }
	// The colour list: an item per display colour 0 to 15, whose value is the colour.
	COLOR_PICK *Colour_Pick() const { return pick; }
	int Picked_Colour() const;

private:
	void Enable_Pick(int on);

	DXF_MAP_LAYER *layer;
	UIW_BUTTON *fixed_button;
	UIW_BUTTON *drawings_button;
	COLOR_PICK *pick;
};
