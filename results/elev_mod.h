// ELEVATION_MODULE: contours of the model geometry, the top, the bottom or the thickness
// of the current layer, one at a time through a cycling button. The shell makes it as the
// module of mode 41 and the results mode borrows it for mode 40; its three overlays stay
// in the drawing manager for the life of the project and keep their settings in ".gbt",
// ".gbb" and ".gbh" beside the project.
#pragma once

#include "contour/cn_layr.h"
#include "results/cnt_base.h"

class CYCLE_BUTTON;
class MODEL_DOMAIN;

// One elevation overlay; the surface follows from its name.
class ELEVATION_CONTOUR_LAYER : public CONTOUR_LAYER
{
public:
	ELEVATION_CONTOUR_LAYER(UI_WINDOW_OBJECT *owner, MODEL_DOMAIN *domain, const char *name, int type,
		int deletable, int switchable, int hidden);
	// The contour options, lengths in the model's length unit.
	UI_WINDOW_OBJECT *Edit_Settings() override;
	// The export of the grid (14052) goes to the calculator.
	EVENT_TYPE Object_Event(const UI_EVENT &event) override;
};

// The overlays: name, choice on the cycle button, settings file, colour when none is read.
struct ELEVATION_OVERLAY
{
	const char *name;
	int choice;
	const char *extension;
	int colour;
};
extern const ELEVATION_OVERLAY ELEVATION_OVERLAYS[3]; // top, bottom, thickness

class ELEVATION_MODULE : public CONTOUR_POST_MODULE
{
public:
	enum { CYCLE_EVENT = 29461 };

	explicit ELEVATION_MODULE(UIW_WINDOW *owner);
	int Set_Tool(int tool) override;
	~ELEVATION_MODULE() override;
	// LOAD_DATA reads every overlay's settings back from its file: work let go is not kept
	// on the map (nor written when the view is left).
	EVENT_TYPE Event(const UI_EVENT &event) override;
	// Options, the cycle button and Inspect Cell; the overlay of the choice shows.
	void Add_Tools() override;
	// The buttons, the heads' reader and the inspector go; every overlay writes its settings file.
	void Remove_Tools() override;
	// The output time only while the results have heads.
	void Time_Caption() override;
	// The cell inspector's anisotropy factors come from the results module: this module is
	// one the main window itself asks, so the main window is not asked back.
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;

	CYCLE_BUTTON *Cycle_Button() const { return cycle_button; }
	DRAWING_LAYER *Current_Layer() const { return current_layer; }
	int Current_Tool() const { return current_tool; }

private:
	std::string Settings_File(const char *extension) const;
	// Reads the overlay's settings from its file beside the project (the defaults without
	// one); what the file held that was refused is told when `tell` (once, as the module is
	// made, not again each time they are read back).
	void Restore_Overlay(CONTOUR_LAYER *layer, const ELEVATION_OVERLAY &overlay, int tell);
	DRAWING_LAYER *Overlay(int choice) const;

	int current_tool = 0;
	CYCLE_BUTTON *cycle_button = nullptr;
	DRAWING_LAYER *current_layer = nullptr;
};
