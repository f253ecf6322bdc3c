/*
 * Shows a fixed line of text in an FLTK box and keeps the box wide enough for it. The width is
 * estimated from the display's text measure, first in cells by the constructors, later in the
 * region's current unit when DataSet changes the text. Native_Create builds the box from the
 * stored text and flags, then Native_Update colours it from the palette.
 */
#include "kit/uiw_prompt.h"

#include "kit/ui_native.h"
#include "platform/gdi.h"

#include <FL/Fl_Box.H>

#include <algorithm>

// Room for the text as the window system's font draws it, which runs a little wider.
static int Text_Pixels(const char *text)
{
	// A measured width of 100 gives 100 * 115 / 100 + 8 = 123 pixels.
	return UI_DISPLAY().TextWidth(text) * 115 / 100 + 8;
}

// Rounds up, so a partly filled cell counts whole, and answers at least 1 even for an empty text.
// A minicell is a tenth of a cell, hence the factor 10 before dividing.
static int Text_Cells(const char *text, WOF_FLAGS woFlags)
{
	int pixels = Text_Pixels(text);
	int cell = UI_DISPLAY::CELL_WIDTH;
	if (woFlags & WOF_MINICELL)
		return std::max(1, (pixels * 10 + cell - 1) / cell);
	return std::max(1, (pixels + cell - 1) / cell);
}

// A prompt shows "&x" as an underlined x, as buttons do.
class KIT_PROMPT : public Fl_Box
{
public:
	KIT_PROMPT(int x, int y, int w, int h) : Fl_Box(x, y, w, h) { set_flag(SHORTCUT_LABEL); }
};

UIW_PROMPT::UIW_PROMPT(int left, int top, const char *text_, WOF_FLAGS woFlags_)
	: UIW_PROMPT(left, top, Text_Cells(text_ ? text_ : "", woFlags_), text_, woFlags_)
{
}

// A prompt read from its left edge is never narrower than its text: it would be cut off.
static int Left_Aligned(WOF_FLAGS woFlags)
{
	return !(woFlags & (WOF_JUSTIFY_CENTER | WOF_JUSTIFY_RIGHT));
}

UIW_PROMPT::UIW_PROMPT(int left, int top, int width, const char *text_, WOF_FLAGS woFlags_)
	: UI_WINDOW_OBJECT(left, top,
		  Left_Aligned(woFlags_) ? std::max(width, Text_Cells(text_ ? text_ : "", woFlags_)) : width,
		  (woFlags_ & WOF_MINICELL) ? 10 : 1, woFlags_),
	  text(text_ ? text_ : "")
{
	windowID[0] = ID_PROMPT;
}

void UIW_PROMPT::Fit_Text()
{
	if (!Left_Aligned(woFlags))
		return;
	// The region is in cells until it is converted and in pixels afterwards, so the wanted width
	// must be measured in the same unit.
	int wanted = Converted() ? Text_Pixels(text.c_str()) : Text_Cells(text.c_str(), woFlags);
	if (relative.Width() >= wanted)
		return;
	// The right edge is inclusive: left 10 and 50 wanted give right 59.
	relative.right = relative.left + wanted - 1;
	if (created)
	{
		Compute_Region();
		UI_WINDOW_OBJECT::Native_Update();
	}
}

void UIW_PROMPT::DataSet(const char *text_)
{
	text = text_ ? text_ : "";
	Fit_Text();
	if (widget)
	{
		widget->copy_label(Native_Label(text.c_str()).c_str());
		// A box without a frame does not erase its background, so the parent must redraw or the
		// old text would show through.
		if (widget->parent())
			widget->parent()->redraw();
	}
}

void UIW_PROMPT::Native_Create()
{
	UI_REGION region = Window_Region();
	Fl_Box *box = new KIT_PROMPT(region.left, region.top, region.Width(), region.Height());
	box->copy_label(Native_Label(text.c_str()).c_str());
	box->labelsize(UI_DISPLAY::FONT_HEIGHT);
	box->align(FL_ALIGN_INSIDE | FL_ALIGN_CLIP |
		((woFlags & WOF_JUSTIFY_CENTER) ? FL_ALIGN_CENTER : (woFlags & WOF_JUSTIFY_RIGHT) ? FL_ALIGN_RIGHT : FL_ALIGN_LEFT));
	box->box((woFlags & WOF_BORDER) ? FL_DOWN_BOX : FL_NO_BOX);
	Set_Widget(box);
	Native_Update();
}

void UIW_PROMPT::Native_Update()
{
	UI_WINDOW_OBJECT::Native_Update();
	if (!widget)
		return;
	// The text takes the palette's foreground colour number.
	GDI_COLOR colour = Gdi_Standard_Color(palette.colorForeground);
	// Red is in the high byte: 0xFF8000 gives 255, 128, 0.
	Fl_Color shown = fl_rgb_color((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
	if (widget->labelcolor() != shown)
	{
		widget->labelcolor(shown);
		if (widget->parent())
			widget->parent()->redraw();
	}
}

void *UIW_PROMPT::Information(INFO_REQUEST request, void *data, int objectID)
{
	return Kit_Text_Information(this, request, data, objectID);
}
