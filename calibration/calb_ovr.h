// CALIBRATION_OVERLAY: the observation points of one kind (1 flow heads, 2 concentrations)
// as a layer of the drawing manager. It is the OBSERVATION_LIST of its kind (walks, grid
// place, the observation-point file; boundaries/obs_list.h) and adds what needs a device:
// drawing the points over the model view, picking them with the pointer, and the point
// editor. The observation input module of its kind makes it and hands it to the drawing
// manager, which owns it from then on.
//
// A point is drawn as a cross in plan, with a circle half filled in the point colour once it
// holds observations; in a row or column section it is a white bar over the height of its
// cell column with a red mark at its Z. Colours: a selected point, a point with location
// flags, any other point (flow 1, 10, 2; concentration 12, 13, 5).
#pragma once

#include "boundaries/obs_list.h"
#include "graphics/drawlayr.h"

#include <utility>
#include <vector>

class CALIBRATION_OVERLAY : public DRAWING_LAYER, public OBSERVATION_LIST
{
public:
	enum { LAYER_TYPE = 102 };
	enum { PICK = OBS_PICK, PICK_POLYGON = OBS_PICK_POLYGON }; // data: a PLANE_POINT / a POLYGON_REGION
	static const char *const FLOW_NAME;          // "Flow Calibration Overlay"
	static const char *const CONCENTRATION_NAME; // "Transport Calibration Ovly"

	// Kind 1 or 2; another kind is a programming error.
	CALIBRATION_OVERLAY(MODEL_DOMAIN *domain, int kind);
	~CALIBRATION_OVERLAY() override;
	// Every point in list order, in its colour.
	void Draw_Layer(int flag) override;
	// Draws the point (in the colour its flags give) when there is a device, then appends it.
	void Add(OBS_POINT *point) override;
	// The "Edit Observation Point" dialog on the point. The dialogs still open when the
	// overlay goes (the project closes) are taken down with it: they edit its points.
	UIW_WINDOW *Point_Window(int left, int top, OBS_POINT *point, MODEL_UNITS *units, MODEL_DOMAIN *domain,
		EVENT_TYPE cancel, UIW_WINDOW *owner, UIW_WINDOW *cancel_target) override;

	// The overlay behind a list, or null when the list is none.
	static CALIBRATION_OVERLAY *Of(OBSERVATION_LIST *list) { return dynamic_cast<CALIBRATION_OVERLAY *>(list); }

	// Draws one point in a colour (15 erases it); nothing without a device.
	void Draw_Point(OBS_POINT *point, int colour);
	// The colour the point is drawn in now.
	int Point_Colour(const OBS_POINT *point) const;
	int Normal_Colour() const { return normal_colour; }
	int Selected_Colour() const { return selected_colour; }
	int Invalid_Colour() const { return invalid_colour; }

	// Whether (x, y) lies within the pick radius of the point: the device's draw-region width
	// / 165 in pixels. Never without a device.
	bool Is_Near(const OBS_POINT *point, double x, double y) const;
	// The first point in list order near (x, y) (not the nearest); the cursor stays on it.
	OBS_POINT *Find_Near(double x, double y);
	// Erases and deletes the point Find_Near gives; 1 when there was one.
	int Delete_Near(double x, double y);
	// 14071 toggles the selection of every point near the picked position, 14072 of every
	// point inside the polygon; then the points are drawn again. -2 for other events.
	EVENT_TYPE Select_Event(const UI_EVENT &event) override;

private:
	std::vector<std::pair<UIW_WINDOW *, unsigned long>> editors;
	int normal_colour;
	int selected_colour;
	int invalid_colour;
};
