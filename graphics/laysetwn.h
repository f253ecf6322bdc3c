// The settings windows that layers open: the default one of a layer without settings,
// and the outline switch of the cell layers.
#pragma once

#include <vector>

#include "widgets/bcontrol.h"

// The default settings window of a layer: "Layer Settings", nothing to set.
MESSAGE_LAYOUT Layer_Settings_Layout();

// The settings window of the cell layers: a "Draw as outlines" box over the layer's
// outline flag, under the layer's own title.
MESSAGE_LAYOUT Outline_Settings_Layout(const char *title, int outlines);
// On "&OK" (10000) the flag takes the box's state and the window closes (-11); other
// events change nothing. Answers the events the window posts.
std::vector<int> Outline_Settings_Answer(int event, int checked, int *outlines);

// "Layer Settings": the window of a layer without settings of its own.
class LAYER_SETTINGS_WINDOW : public LAYOUT_DIALOG
{
public:
	LAYER_SETTINGS_WINDOW() : LAYOUT_DIALOG(Layer_Settings_Layout()) {}
	const char *ClassName() const override { return "LAYER_SETTINGS_WINDOW"; }
};

// The outline settings of a cell layer, over the layer's own flag (which must outlive
// the window). Closing it any other way than "&OK" leaves the flag.
class OUTLINE_SETTINGS_WINDOW : public LAYOUT_DIALOG
{
public:
	OUTLINE_SETTINGS_WINDOW(const char *title, int *outlines);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "OUTLINE_SETTINGS_WINDOW"; }

private:
	int *outlines;
};
