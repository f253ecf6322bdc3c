// The base of every contour display layer (heads, drawdowns, concentrations and the other
// result contours): it owns a contour calculator and recomputes only when drawn while
// marked modified, paints the layer's colour shading under the lines, prints a colour
// legend on paper, and turns the contour and label editing events of the result modules
// into calls on its calculator and on the Labels layer.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "contour/cn_shade.h"
#include "contour/lb_layr.h"

class DRAWING_MANAGER;
class UI_WINDOW_OBJECT;


// The contour colours the editing paints with.
const int CN_NEW_CONTOUR_COLOUR = 5;
const int CN_ERASE_COLOUR = 15;

class CONTOUR_LAYER : public CONTOUR_CALC_LAYER
{
public:
	// owner: the main window (answers the drawing manager, 10005, and the Labels layer,
	// 10124). The derived layer makes the calculator.
	CONTOUR_LAYER(UI_WINDOW_OBJECT *owner, const char *name, int type, int deletable, int switchable, int hidden);
	~CONTOUR_LAYER() override;

	void Draw_Layer(int flag) override;
	int Covers_Area() const override;
	EVENT_TYPE Object_Event(const UI_EVENT &event) override;
	virtual int Save(FILE *file);
	virtual int Load(FILE *file);
	// Loads the layer's settings file at `path`; without one, or when the file held no
	// settings, the line colour is `colour`. Answers what the file held that was refused
	// (file, line and the word found) and what was used instead.
	std::vector<std::string> Restore(const std::string &path, int colour);
	// The colour legend below the map on paper; only Draw_Layer calls it.
	void Draw_Legend();

	CONTOUR_SHADING *Shading() const { return shading.get(); }
	// Takes the shading over (null: none); a former one is deleted.
	void Set_Shading(CONTOUR_SHADING *shading_);
	UI_WINDOW_OBJECT *Owner() const { return owner; }

	// The drawing manager all contour layers share.
	static DRAWING_MANAGER *drawing_manager;

protected:
	LABELS_LAYER *Labels_Layer();
	// Whether the line is one of this layer's contour lines.
	int Has_Line(const POLYLINE_OBJECT *line);

	UI_WINDOW_OBJECT *owner;
	std::unique_ptr<CONTOUR_SHADING> shading;
};
