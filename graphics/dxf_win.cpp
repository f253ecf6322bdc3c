/*
 * Holds two dialogs for DXF maps: a question whose answer leads on to the next step, and a
 * settings window that edits the colour choice of one layer. The settings window reads the layer's
 * fixed colour when it is built and writes it back on OK alone, so cancelling changes nothing.
 * Meanwhile the choice lives in the selected state of the two radio buttons, and the colour pick
 * can be used only while the fixed colour is chosen.
 */
#include "graphics/dxf_win.h"

#include <cstdio>

#include "graphics/dxf_layr.h"
#include "kit/uiw_button.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_list.h"
#include "kit/uiw_prompt.h"
#include "widgets/helpbtn.h"

static MESSAGE_LAYOUT Use_Map_Coordinates_Layout(int left, int top)
{
	MESSAGE_LAYOUT layout{"Use Map Coordinates", left, top, 59, 6, {}};
	layout.items.push_back({MESSAGE_ITEM::ICON, 2, 1, 0, "Q_MARK", 0});
	layout.items.push_back({MESSAGE_ITEM::PROMPT, 8, 1, 41, "Retrieve site coordinates from a DXF MAP?", 0});
	layout.items.push_back({MESSAGE_ITEM::BUTTON, 16, 3, 10, "&Yes", USE_MAP_COORDINATES_WINDOW::OK_EVENT});
	layout.items.push_back({MESSAGE_ITEM::BUTTON, 31, 3, 10, "&No", USE_MAP_COORDINATES_WINDOW::CANCEL_EVENT});
	return layout;
}

USE_MAP_COORDINATES_WINDOW::USE_MAP_COORDINATES_WINDOW(int left, int top)
	: LAYOUT_DIALOG(Use_Map_Coordinates_Layout(left, top))
{
}

EVENT_TYPE USE_MAP_COORDINATES_WINDOW::Event(const UI_EVENT &event)
{
	// Both answers list S_CLOSE ahead of the event for the next step: choosing a map after Yes,
	// entering the mesh dimensions after No.
	if (event.type == OK_EVENT)
		return Answer(event, {S_CLOSE, CHOOSE_DXF});
	if (event.type == CANCEL_EVENT)
		return Answer(event, {S_CLOSE, MESH_DIMENSIONS});
	return LAYOUT_DIALOG::Event(event);
}

// ---------------------------------------------------------------- DXF settings

DXF_SETTINGS_WINDOW::DXF_SETTINGS_WINDOW(DXF_MAP_LAYER *layer_)
	: BASE_DIALOG(0, 0, 32, 7, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT), layer(layer_)
{
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("DXF Settings");
	fixed_button = new UIW_BUTTON(1, 0, 28, "Use fixed color", BTF_RADIO_BUTTON | BTF_SEND_MESSAGE, WOF_NO_FLAGS,
		nullptr, USE_FIXED);
	drawings_button = new UIW_BUTTON(1, 1, 28, "Use colors from DXF file", BTF_RADIO_BUTTON | BTF_SEND_MESSAGE,
		WOF_NO_FLAGS, nullptr, USE_DRAWINGS);
	pick = new COLOR_PICK(16, 2, WOF_NO_FLAGS);
	*this + fixed_button + drawings_button + new UIW_PROMPT(3, 2, "Fixed Color:") + pick;
	*this + new HELP_BUTTON(1, 4, 8, "&Ok", BTF_NO_TOGGLE | BTF_SEND_MESSAGE | BTF_DEFAULT_BUTTON, WOF_JUSTIFY_CENTER,
				nullptr, OK_EVENT) +
		new HELP_BUTTON(11, 4, 8, "&Cancel", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, S_CLOSE) +
		new HELP_BUTTON(21, 4, 8, "&Help", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, L_HELP);

	// A missing layer counts as -1, so the window opens with the drawing's own colours selected.
	int fixed = layer ? layer->Fixed_Colour() : -1;
	if (fixed < 0)
	{
		// The flags are set directly, without Enable_Pick, because the window is still being built
		// and has nothing to redraw.
		drawings_button->woStatus |= WOS_SELECTED;
		pick->woFlags |= WOF_NON_SELECTABLE;
	}
	else
	{
		fixed_button->woStatus |= WOS_SELECTED;
		pick->Set_Color(fixed);
	}
	if (windowManager)
		windowManager->Center(this);
}

int DXF_SETTINGS_WINDOW::Picked_Colour() const
{
	return pick->Get_Color();
}

void DXF_SETTINGS_WINDOW::Enable_Pick(int on)
{
	if (on)
		pick->woFlags &= ~WOF_NON_SELECTABLE;
	else
		pick->woFlags |= WOF_NON_SELECTABLE;
	// The flag must already hold its new value here, since the notice and the redraw are both
	// about that value.
	pick->Information(I_CHANGED_FLAGS, nullptr);
	pick->Redisplay();
}

EVENT_TYPE DXF_SETTINGS_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case USE_FIXED:
		// The test skips the notice and the redraw when the pick is already in the wanted state,
		// as when the selected button is pressed again.
		if (pick->woFlags & WOF_NON_SELECTABLE)
			Enable_Pick(1);
		return event.type;
	case USE_DRAWINGS:
		if (!(pick->woFlags & WOF_NON_SELECTABLE))
			Enable_Pick(0);
		return event.type;
	// The picked colour counts only while the fixed button is selected. Picking 4 and then going
	// back to the file's colours stores -1, not 4.
	case OK_EVENT:
		// Shown at the layer's next drawing.
		if (layer)
			layer->Set_Fixed_Colour((fixed_button->woStatus & WOS_SELECTED) ? Picked_Colour() : -1);
		Post_Close();
		return event.type;
	default:
		return BASE_DIALOG::Event(event);
	}
}

// ---------------------------------------------------------------- the layer's Edit_Settings

// Declared with the layer (dxf_layr.h).

UI_WINDOW_OBJECT *DXF_MAP_LAYER::Edit_Settings()
{
	// The window keeps a plain pointer to this layer and uses it on OK, so the layer must stay
	// alive until the window has closed.
	return new DXF_SETTINGS_WINDOW(this);
}
