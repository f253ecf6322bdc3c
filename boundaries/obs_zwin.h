// OBS_Z_WINDOW: the base of the dialogs that place something along the model's cell column
// under a plan point (a well's screens, an observation point's elevation). It shows that
// column at the window's left: the layers with their boundary elevations (or depths below
// the column's top), the inactive layers greyed, the ground above and a hatch below, and
// maps the pointer over the column to an elevation.
//
// The column is a strip 15 pixels wide and 300 high, 90 pixels from the window's left edge
// and 50 from its top; its world runs across from the point's y - 0.5 to y + 0.5 and up from
// the column's bottom to its top elevation. A derived window draws through Draw_Picture,
// which calls Draw with its own mark.
#pragma once

#include "graphics/scrndev.h"
#include "widgets/basedlg.h"

#include <vector>

class CYCLE_BUTTON;
class MODEL_DOMAIN;
class MODEL_UNITS;
class NAMED_POINT;

class OBS_Z_WINDOW : public BASE_DIALOG
{
public:
	enum
	{
		WIDTH = 85,
		HEIGHT = 19,
		STRIP_LEFT = 90,
		STRIP_TOP = 50,
		STRIP_WIDTH = 15,
		STRIP_HEIGHT = 300,
		REDRAW = 10004,
		DISPLAY_CHOICE = 10077,
		END_PICK = 10118,
		HELP = 1009
	};
	// An elevation marked on the column's sides: above it the sides are black, below grey.
	struct Z_MARK
	{
		int marked = 0;
		double level = 0.0;
	};

	// The column under the point's (x, y); a point outside the grid takes the nearest column.
	OBS_Z_WINDOW(int left, int top, NAMED_POINT *point, MODEL_UNITS *units, MODEL_DOMAIN *domain,
		EVENT_TYPE cancel_event, UI_HELP_CONTEXT help_context);
	~OBS_Z_WINDOW() override;
	// Cancel closes the window and posts the cancel event; 10004 draws the picture again;
	// 10077 switches between elevations and depths when the display button's choice
	// ("Elevation" first, then "Depth To") disagrees with the display.
	EVENT_TYPE Event(const UI_EVENT &event) override;
	void Redisplay_Children() override;
	const char *ClassName() const override { return "OBS_Z_WINDOW"; }

	// The column's picture, with the sides marked at an elevation when the mark is given
	// (the well editor), else black.
	void Draw(const Z_MARK *mark);

	int Elevation_Display() const { return elevation_display; }
	const std::vector<double> &Levels() const { return levels; }
	const std::vector<int> &Active_Layers() const { return active; }
	double Column_Bottom() const { return levels.front(); }
	double Column_Top() const { return levels.back(); }
	SCREEN_DEVICE &Picture() { return picture; }
	// The strip in the window's pixels: left, top, right, bottom.
	UI_REGION Strip() const;
	// An elevation as shown (elevation or depth below the column's top), and back.
	double Shown(double elevation) const { return elevation_display ? elevation : Column_Top() - elevation; }
	double Elevation_Of(double shown) const { return elevation_display ? shown : Column_Top() - shown; }

protected:
	// The derived window's drawing: the column with its mark, then what it adds.
	virtual void Draw_Picture() = 0;
	// Binds the picture device to the window and sets its regions to the strip.
	void Prepare_Picture();
	// Where the cancel event goes (null: the front window that takes it), and what it
	// carries (not to be freed: the receiver only compares it).
	void Set_Cancel_Target(UIW_WINDOW *target, void *data = nullptr)
	{
		cancel_target = target;
		cancel_data = data;
	}

	SCREEN_DEVICE picture;
	MODEL_UNITS *units;
	int elevation_display = 1;
	std::vector<double> levels; // levels[k] the bottom of layer k, levels[NL] the column's top
	std::vector<int> active;
	int layer_count = 0;
	EVENT_TYPE cancel_event;
	int vertical_offset = 0;
	CYCLE_BUTTON *display_button = nullptr; // the derived window's "Elevation" / "Depth To"
	UIW_WINDOW *cancel_target = nullptr;
	void *cancel_data = nullptr;

private:
	void Draw_Inactive(int left, int right);
	void Draw_Sides(const Z_MARK *mark);
	void Draw_Boundaries(int left, int right);
	void Draw_Bottom(int left, int right);
	void Draw_Labels();
	void Draw_Legend();
	int Device_Y(double elevation);
};
