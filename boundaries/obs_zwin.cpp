/*
 * Samples the cell column under a plan point once, in the constructor, and draws it as a strip
 * with layers, labels and a direction arrow whenever the window is repainted. All drawing works
 * from the copied levels and active flags, so a grid changed later does not show in an open
 * window. Events and repaints lead to the derived window's Draw_Picture, which calls Draw; Draw
 * first sets the scale through Prepare_Picture, and every helper then turns elevations into pixels
 * with Device_Y. The helpers paint over one another, so their order in Draw matters.
 */
#include "boundaries/obs_zwin.h"

#include "boundaries/well.h"
#include "core/cell.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "widgets/helpbtn.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Colour numbers for Solid. INACTIVE also colours the sides below a mark, and MARK the dashed
// layer boundaries.
const int GROUND = 6, INACTIVE = 7, MARK = 9, BOTTOM = 8, BACKGROUND = 15, BLACK_LINE = 0;
const int REACH_LEFT = 15, REACH_RIGHT = 31; // how far the lines reach beyond the column

UI_PALETTE Solid(int colour)
{
	return UI_PALETTE{PTN_SOLID_FILL, colour, colour};
}

// The index of the grid line interval that holds v, or the nearest one outside the grid.
int Nearest(int found, double v, double first, int count)
{
	// A negative found means that no interval holds v. With 10 columns from 0 to 100, v = -3 gives
	// 0 and v = 120 gives 9; a grid without intervals gives 0, never -1.
	if (found >= 0 || count <= 0)
		return found < 0 ? 0 : found;
	return v < first ? 0 : count - 1;
}

} // namespace

OBS_Z_WINDOW::OBS_Z_WINDOW(int left, int top, NAMED_POINT *point, MODEL_UNITS *units_, MODEL_DOMAIN *domain,
	EVENT_TYPE cancel_event_, UI_HELP_CONTEXT help_context)
	: BASE_DIALOG(left, top, WIDTH, HEIGHT, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT, help_context),
	  units(units_), cancel_event(cancel_event_)
{
	// At least one layer is assumed, so levels has two entries or more and front() and back() are
	// valid even without a domain.
	layer_count = domain ? std::max(1, domain->Layers()) : 1;
	levels.assign(layer_count + 1, 0.0);
	active.assign(layer_count, 0);
	double px = point ? point->x : 0.0, py = point ? point->y : 0.0;
	if (domain)
	{
		double low = 0.0, high = 0.0;
		domain->X_Range(low, high);
		int column = Nearest(domain->Find_Column(px), px, low, domain->Columns());
		domain->Y_Range(low, high);
		int row = Nearest(domain->Find_Row(py), py, low, domain->Rows());
		// Each layer writes its bottom and its top; the layer above then overwrites that top with
		// its own bottom. Bottoms 0 and 10 with heights 10 and 5 give levels 0, 10, 15. A layer
		// without a cell stays inactive.
		for (int k = 0; k < domain->Layers(); ++k)
			if (CELL *cell = domain->Cell(k, column, row))
			{
				active[k] = cell->Active() != 0;
				CELL_BOX box = domain->Cell_Box(cell);
				levels[k] = box.z;
				levels[k + 1] = box.z + box.dz;
			}
	}
	picture.Set_World_Min(py - 0.5, levels.front());
	// A column without height still maps: it is drawn one unit high.
	picture.Set_World_Max(py + 0.5, levels.back() > levels.front() ? levels.back() : levels.front() + 1.0);
}

OBS_Z_WINDOW::~OBS_Z_WINDOW()
{
}

UI_REGION OBS_Z_WINDOW::Strip() const
{
	// Worked out from trueRegion at each call, so the strip follows the window when it moves.
	UI_REGION strip;
	strip.left = trueRegion.left + STRIP_LEFT;
	strip.top = trueRegion.top + STRIP_TOP + vertical_offset;
	strip.right = strip.left + STRIP_WIDTH;
	strip.bottom = strip.top + STRIP_HEIGHT;
	return strip;
}

void OBS_Z_WINDOW::Prepare_Picture()
{
	// Must run before Device_Y is used. Compute_Scale comes last because it works from the regions
	// set above it, and the aspect is left free so that a world one unit wide and of any height
	// fills the 15 by 300 strip.
	UI_REGION strip = Strip();
	picture.Set_Screen_ID(screenID);
	// Lines and labels reach beyond the column: the clip is the whole window.
	picture.Set_Clip_Region(trueRegion.left, trueRegion.top, trueRegion.right, trueRegion.bottom);
	picture.Set_Device_Region(strip.left, strip.top, strip.right, strip.bottom);
	picture.Set_Draw_Region(strip.left, strip.top, strip.right, strip.bottom);
	picture.Reset_View();
	picture.Set_Keep_Aspect(0);
	picture.Compute_Scale();
}

int OBS_Z_WINDOW::Device_Y(double elevation)
{
	// Screen rows grow downwards, so a higher elevation gives a smaller result. In a column from 0
	// to 100, elevation 25 lies about 225 pixels below the strip's top.
	return static_cast<int>(std::lround(picture.Map_Y(elevation)));
}

EVENT_TYPE OBS_Z_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case CANCEL_EVENT:
		Post_Close();
		// A zero or negative cancel event closes the window without telling anyone.
		if (cancel_event > 0)
			Post_Event(cancel_event, cancel_data, cancel_target);
		return event.type;
	case REDRAW:
		if (created)
			Draw_Picture();
		return event.type;
	case DISPLAY_CHOICE:
		if (display_button)
		{
			int elevation = display_button->Choice_Index() == 0;
			if (elevation != elevation_display)
			{
				// The new mode is stored before END_PICK goes through the virtual Event, so a
				// derived window that handles it already gets the new mode from Shown and
				// Elevation_Of.
				elevation_display = elevation;
				Event(UI_EVENT(END_PICK));
			}
		}
		return event.type;
	// Nothing to do at this level; the display switch and the help request send it so that a
	// derived window can end its picking first.
	case END_PICK:
		return event.type;
	case HELP:
		Event(UI_EVENT(END_PICK));
		return BASE_DIALOG::Event(event);
	case S_REDISPLAY_REGION:
	{
		// The window's background is painted again there: the column comes back on it.
		EVENT_TYPE answer = BASE_DIALOG::Event(event);
		if (created)
			Draw_Picture();
		return answer;
	}
	default:
		return BASE_DIALOG::Event(event);
	}
}

void OBS_Z_WINDOW::Redisplay_Children()
{
	BASE_DIALOG::Redisplay_Children();
	Draw_Picture();
}

// ---------------------------------------------------------------- the picture

void OBS_Z_WINDOW::Draw(const Z_MARK *mark)
{
	// The only early return stands before VirtualGet, so each VirtualGet meets its VirtualPut.
	if (!created || !display)
		return;
	display->VirtualGet(screenID, trueRegion);
	Prepare_Picture();
	UI_REGION strip = Strip();
	int left = strip.left - REACH_LEFT, right = strip.right + REACH_RIGHT;
	int top = Device_Y(Column_Top()), bottom = Device_Y(Column_Bottom());
	UI_PALETTE ground = Solid(GROUND), clear = Solid(BACKGROUND), line = Solid(BOTTOM);
	for (int tooth = 0; tooth < 5; ++tooth)
	{
		// The lines reach over 15 + 15 + 31 = 61 pixels, so five teeth of 12 pixels span all but
		// the last one.
		int x = left + 12 * tooth;
		display->Line(screenID, x, top, x + 6, top - 8, &ground);
		display->Line(screenID, x + 6, top - 8, x + 12, top, &ground);
	}
	display->Rectangle(screenID, strip.left, top, strip.right, bottom, &clear, 1, 1);
	Draw_Inactive(left, right);
	Draw_Sides(mark);
	Draw_Boundaries(left, right);
	display->Line(screenID, left, bottom, right, bottom, &line);
	// The top line is drawn in three pieces: ground colour on both sides, background colour over
	// the strip, which leaves the column open at its top.
	display->Line(screenID, left, top, strip.left - 1, top, &ground);
	display->Line(screenID, strip.left, top, strip.right, top, &clear);
	display->Line(screenID, strip.right + 1, top, right, top, &ground);
	Draw_Bottom(left, right);
	Draw_Labels();
	Draw_Legend();
	display->VirtualPut(screenID);
}

void OBS_Z_WINDOW::Draw_Inactive(int left, int right)
{
	// The grey covers the full reach, not just the strip, so it has to be painted before the
	// sides, boundaries and labels.
	UI_PALETTE grey = Solid(INACTIVE);
	for (int k = 0; k < layer_count; ++k)
		if (!active[k])
			display->Rectangle(screenID, left, Device_Y(levels[k + 1]), right, Device_Y(levels[k]), &grey, 1, 1);
}

void OBS_Z_WINDOW::Draw_Sides(const Z_MARK *mark)
{
	UI_REGION strip = Strip();
	int top = Device_Y(Column_Top()), bottom = Device_Y(Column_Bottom());
	// The sides are black down to split and grey below it. No mark puts split at the bottom (all
	// black), an unset mark at the top (all grey), and a set one at its level, held within the
	// column: rows 50 to 350 with the level at 200 give black 50 to 200 and grey 200 to 350.
	int split = mark && mark->marked ? std::clamp(Device_Y(mark->level), top, bottom) : (mark ? top : bottom);
	UI_PALETTE clear = Solid(BACKGROUND), black = Solid(BLACK_LINE), grey = Solid(INACTIVE);
	for (int x : {strip.left - 2, strip.right + 1})
	{
		display->Rectangle(screenID, x, top, x + 1, bottom, &clear, 1, 1);
		// The two tests keep a part of no height from painting a row of its own.
		if (split > top)
			display->Rectangle(screenID, x, top, x + 1, split, &black, 1, 1);
		if (split < bottom)
			display->Rectangle(screenID, x, split, x + 1, bottom, &grey, 1, 1);
	}
}

void OBS_Z_WINDOW::Draw_Boundaries(int left, int right)
{
	UI_PALETTE dashes = Solid(MARK);
	// Inner boundaries only; Draw itself draws the column's top and bottom lines.
	for (int k = 1; k < layer_count; ++k)
	{
		int y = Device_Y(levels[k]);
		for (int x = left; x <= right; x += 5)
			display->Line(screenID, x, y, std::min(x + 2, right), y, &dashes);
	}
	int x = Strip().right + 16;
	for (int k = 0; k < layer_count; ++k)
	{
		int low = Device_Y(levels[k]), high = Device_Y(levels[k + 1]);
		int middle = (low + high) / 2;
		// A layer more than 7 pixels high gets a cross reaching 2 pixels each way from its middle;
		// in a thinner one the cross would crowd the boundaries, so a single dot stands there.
		if (low - high > 7)
		{
			display->Line(screenID, x - 2, middle, x + 2, middle, &dashes);
			display->Line(screenID, x, middle - 2, x, middle + 2, &dashes);
		}
		else
			display->Line(screenID, x, middle, x, middle, &dashes);
	}
}

void OBS_Z_WINDOW::Draw_Bottom(int left, int right)
{
	UI_PALETTE line = Solid(BOTTOM);
	int bottom = Device_Y(Column_Bottom());
	// Slanted strokes 4 pixels apart hang just below the bottom line; the test on x + 7 keeps the
	// last one from passing the right end.
	for (int x = left; x + 7 <= right; x += 4)
		display->Line(screenID, x, bottom + 8, x + 7, bottom + 1, &line);
}

void OBS_Z_WINDOW::Draw_Labels()
{
	UI_REGION strip = Strip();
	int right = strip.left - 18;
	UI_PALETTE text{PTN_SOLID_FILL, BLACK_LINE, palette.colorBackground};
	UI_PALETTE clear = Solid(palette.colorBackground);
	int height = display->TextHeight("0");
	int top = Device_Y(Column_Top()), bottom = Device_Y(Column_Bottom());
	// The labels of the other display go first.
	display->Rectangle(screenID, trueRegion.left + 2, top - height, right, bottom + height, &clear, 1, 1);
	int top_label_bottom = top + height / 2;
	int last_top = bottom + height; // the top of the label placed before
	for (int k = 0; k <= layer_count; ++k)
	{
		int y = Device_Y(levels[k]);
		int label_top = y - height / 2;
		int inner = k > 0 && k < layer_count;
		// The outermost labels are always drawn; an inner one is left out when it would overlap
		// the last label drawn below it or the column's top label. With text 12 high and the
		// bottom at row 350, that label starts at 344: a boundary at 340 would end at 346 and is
		// skipped, one at 335 ends at 341 and is drawn.
		if (inner && (label_top + height > last_top || label_top < top_label_bottom))
			continue;
		// The padding blanks are cut off so that TextWidth measures the digits alone and the
		// labels line up at the right. In the depth display the top label reads 0.00.
		std::string shown = Gv_Format("%13.2f", Shown(levels[k]));
		shown.erase(0, shown.find_first_not_of(' '));
		display->Text(screenID, right - display->TextWidth(shown.c_str()), label_top, shown.c_str(), &text, -1, 1);
		last_top = label_top;
	}
}

void OBS_Z_WINDOW::Draw_Legend()
{
	UI_REGION strip = Strip();
	int x = strip.left - 7;
	int top = Device_Y(Column_Top()), bottom = Device_Y(Column_Bottom());
	int height = display->TextHeight("Z");
	UI_PALETTE background = Solid(BACKGROUND);
	UI_PALETTE black = Solid(BLACK_LINE);
	// Only the arrow of the current display shows; the other one is drawn away.
	struct
	{
		// The shaft runs from `from` to `to`, where the head is. A positive tip_step puts the
		// barbs below that end, so the arrow points up; a negative one makes it point down.
		int from, to, tip_step;
		const char *letter;
		int letter_top;
		int shown;
	} arrows[] = {{bottom, bottom - 20, 3, "Z", bottom - 20 - height, elevation_display},
		{top, top + 20, -3, "D", top + 21, !elevation_display}};
	for (auto &arrow : arrows)
	{
		const UI_PALETTE *colour = arrow.shown ? &black : &background;
		display->Line(screenID, x, arrow.from, x, arrow.to, colour);
		display->Line(screenID, x - 2, arrow.to + arrow.tip_step, x, arrow.to, colour);
		display->Line(screenID, x + 2, arrow.to + arrow.tip_step, x, arrow.to, colour);
		UI_PALETTE letter{PTN_SOLID_FILL, arrow.shown ? BLACK_LINE : palette.colorBackground, palette.colorBackground};
		display->Text(screenID, x - display->TextWidth(arrow.letter) / 2, arrow.letter_top, arrow.letter, &letter, -1,
			0);
	}
}
