/*
 * Plots the rate schedules of chosen wells and keeps the plot, the legend and the name list in
 * step. A click on a name posts SELECTED to the window, whose Name_Chosen adds or removes one
 * series and one legend line and then redisplays both. Three sequences run in parallel:
 * selected[i], legend[i] and series i of the graph belong to the same well, and i is also its
 * colour number. A change to one of them must be made to the others at the same index. Positions
 * of wells and of removed series count from 1, while these arrays count from 0.
 */
#include "boundaries/pump_grf.h"

#include "boundaries/well_ovr.h"
#include "core/numfmt.h"
#include "core/units.h"
#include "graphics/scrndev.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_list.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const int AXES = 0, TEXTS = 1;

const char *Time_Title(int unit)
{
	// Indexed by the time unit number, so the order of the strings matters. A number outside 0..4,
	// such as the -1 passed when there are no model units, gives an empty suffix.
	static const char *const titles[] = {" (seconds)", " (minutes)", " (hours)", " (days)", " (years)"};
	return unit >= 0 && unit < 5 ? titles[unit] : "";
}

const char *Rate_Title(int unit)
{
	static const char *const titles[] = {" (m^3/day)", " (ft^3/day)", " (GPM)", " (GPD)"};
	return unit >= 0 && unit < 4 ? titles[unit] : "";
}

int Round(double v)
{
	return static_cast<int>(std::lround(v));
}

} // namespace

// ---------------------------------------------------------------- graph

PUMPING_GRAPH::PUMPING_GRAPH() : UI_WINDOW_OBJECT(0, 0, 1, 1)
{
	// Owner-draw status makes the library call DrawItem to paint the object.
	woStatus |= WOS_OWNERDRAW;
}

void PUMPING_GRAPH::Remove_Series(int position)
{
	// Position 1 erases all[0]. The later series move down one place, and so take the colour
	// numbers below their old ones.
	if (position >= 1 && position <= static_cast<int>(all.size()))
		all.erase(all.begin() + (position - 1));
}

void PUMPING_GRAPH::Extents(double &xmin, double &xmax, double &ymin, double &ymax) const
{
	// Starting from 0 keeps the zero line in the plot: rates of -500 and -200 give a y range of
	// -500 to 0, not -500 to -200.
	xmin = xmax = ymin = ymax = 0.0;
	for (const auto &series : all)
		for (const GRAPH_POINT &p : series)
		{
			xmin = std::min(xmin, p.x);
			xmax = std::max(xmax, p.x);
			ymin = std::min(ymin, p.y);
			ymax = std::max(ymax, p.y);
		}
}

EVENT_TYPE PUMPING_GRAPH::Event(const UI_EVENT &event)
{
	// The place is worked out in pixels from the parent's client width before the base class
	// handles the event. A client width of 640 gives a middle of 320 and a graph from 342 to 622.
	if ((event.type == S_CREATE || event.type == S_SIZE || event.type == S_CHANGED) && parent &&
		parent->Inherited(ID_WINDOW))
	{
		// The right part of the dialog, whatever its size.
		int middle = static_cast<UIW_WINDOW *>(parent)->clientRegion.Width() / 2;
		UI_REGION region;
		region.left = middle + 22;
		region.right = middle + 302;
		region.top = 3;
		region.bottom = 238;
		Set_Pixel_Region(region);
	}
	return UI_WINDOW_OBJECT::Event(event);
}

EVENT_TYPE PUMPING_GRAPH::DrawItem(const UI_EVENT &, EVENT_TYPE)
{
	if (!display || !created)
		return 1;
	UI_PALETTE fill{PTN_SOLID_FILL, parent ? parent->palette.colorBackground : LIGHTGRAY,
		parent ? parent->palette.colorBackground : LIGHTGRAY};
	const UI_REGION &r = trueRegion;
	display->VirtualGet(screenID, r);
	display->Rectangle(screenID, r, &fill, 0, 1);
	SCREEN_DEVICE device;
	device.Set_Screen_ID(screenID);
	device.Set_Device_Region(r.left, r.top, r.right, r.bottom);
	device.Set_Clip_Region(r.left, r.top, r.right, r.bottom);
	// The margins hold the texts that Draw_On places outside the plot: the y title and y numbers
	// at the left, the title above, the x numbers and x title below. Moving a text further out
	// needs a wider margin here.
	device.Set_Draw_Region(r.left + 30, r.top + 15, r.right - 3, r.bottom - 26);
	Draw_On(&device);
	display->Rectangle(screenID, r, &fill, 1, 0);
	display->VirtualPut(screenID);
	return 1;
}

void PUMPING_GRAPH::Draw_On(DEVICE *device)
{
	double xmin, xmax, ymin, ymax;
	Extents(xmin, xmax, ymin, ymax);
	// With nothing to show, or only points on an axis, the empty range is one unit wide.
	if (xmax <= xmin)
		xmax = xmin + 1.0;
	if (ymax <= ymin)
		ymax = ymin + 1.0;
	device->Set_World_Min(xmin, ymin);
	device->Set_World_Max(xmax, ymax);
	device->Reset_View();
	// Time and rate have unrelated units, so the two directions are scaled independently.
	device->Set_Keep_Aspect(0);
	device->Compute_Scale();
	// Counts empty series too. A well without pumping periods still has a legend line, and
	// skipping its number would give the wells after it colours that differ from their swatches.
	int colour = 0;
	for (const auto &series : all)
	{
		if (!series.empty())
		{
			// The pen starts at the left edge at the height of the first rate, because a point
			// holds the end of its period and the first rate must be drawn from the edge up to
			// that end.
			GRAPH_POINT pen = {device->View_Min_X(), series.front().y};
			for (const GRAPH_POINT &p : series)
			{
				if (step)
				{
					// A rise or drop at the end of the last period, then a level run to the end of
					// this one. Points (10, 100) and (30, 50) give a run at 100 from 0 to 10, a
					// drop at 10 and a run at 50 from 10 to 30.
					device->Line(pen.x, pen.y, pen.x, p.y, colour, 1, 0);
					device->Line(pen.x, p.y, p.x, p.y, colour, 1, 0);
				}
				else
				{
					device->Line(pen.x, pen.y, p.x, p.y, colour, 1, 0);
					device->I_Circle(Round(device->Map_X(p.x)), Round(device->Map_Y(p.y)), 0.0, 360.0, 2, colour, 0, 0);
				}
				pen = p;
			}
		}
		++colour;
	}
	// From here on the coordinates are device pixels with y growing downwards, not time and rate.
	const int *r = device->Draw_Region();
	int left = r[0], top = r[1], right = r[2], bottom = r[3];
	device->I_Line(left, bottom, right, bottom, AXES, 1, 0);
	// The closing point repeats the first, so four points make a triangle.
	const int x_head[] = {right, bottom, right - 4, bottom - 4, right - 4, bottom + 4, right, bottom};
	device->I_Polygon(4, x_head, AXES, 1, 0);
	device->I_Line(left, bottom, left, top, AXES, 1, 0);
	const int y_head[] = {left, top, left - 4, top + 4, left + 4, top + 4, left, top};
	device->I_Polygon(4, y_head, AXES, 1, 0);
	// Height of the dashed line and of the middle number: a top of 18 and a bottom of 212 give 212
	// - 97 = 115.
	int middle = bottom - (bottom - top + 1) / 2;
	for (int x = left; x < right; x += 10)
		device->I_Line(x, middle, std::min(x + 5, right), middle, AXES, 1, 0);

	device->Set_Clipping(0);
	device->Set_Text_Height(6.0f);
	device->Set_Text_Width(6.0f);
	auto text = [device](int x, int y, const std::string &s, int angle) {
		device->Text(x, y, s.c_str(), TEXTS, angle, -1, 0, 1);
	};
	text((left + right) / 2 - device->Text_Width(title.c_str()) / 2, top - 4, title, 0);
	text((left + right) / 2 - device->Text_Width(x_title.c_str()) / 2, bottom + 24, x_title, 0);
	// Text turned by 90 degrees runs upwards, so it starts half its width below the middle to be
	// centred.
	text(left - 22, (top + bottom) / 2 + device->Text_Width(y_title.c_str()) / 2, y_title, 90);
	device->Set_Clipping(1);
	// The numbers are rounded to whole units. A y range of 0 to 500 is labelled 0, 250 and 500.
	std::string low_x = Gv_Format("%1.0f", device->View_Min_X()), high_x = Gv_Format("%1.0f", device->View_Max_X());
	std::string low_y = Gv_Format("%1.0f", device->View_Min_Y()), high_y = Gv_Format("%1.0f", device->View_Max_Y());
	std::string mid_y = Gv_Format("%1.0f", (device->View_Min_Y() + device->View_Max_Y()) / 2.0);
	text(left, bottom + 13, low_x, 0);
	text(right - 4 - device->Text_Width(high_x.c_str()), bottom + 13, high_x, 0);
	text(left - 4, bottom, low_y, 90);
	text(left - 4, top + device->Text_Width(high_y.c_str()), high_y, 90);
	text(left - 4, middle + device->Text_Width(mid_y.c_str()) / 2, mid_y, 90);
}

// ---------------------------------------------------------------- legend

GRAPH_LEGEND_PROMPT::GRAPH_LEGEND_PROMPT(int left, int top, int colour) : LABEL_PROMPT(left, top, ""), swatch(colour)
{
}

void GRAPH_LEGEND_PROMPT::Native_Paint()
{
	if (!display || !created)
		return;
	// A line without a well shows no swatch.
	int colour = DataGet()[0] ? swatch : (parent ? parent->palette.colorBackground : LIGHTGRAY);
	// An empty line is painted in the background colour rather than skipped, which covers the
	// swatch left by a well that was removed.
	UI_PALETTE fill{PTN_SOLID_FILL, colour, colour};
	display->Rectangle(screenID, trueRegion.left - 10, trueRegion.top, trueRegion.left - 5, trueRegion.bottom, &fill, 1,
		1);
}

// ---------------------------------------------------------------- window

PUMPING_GRAPH_WINDOW::PUMPING_GRAPH_WINDOW(WELL_OVERLAY *wells_, MODEL_UNITS *units)
	: BASE_DIALOG(0, 0, 90, 14, WOF_NO_FLAGS, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT), wells(wells_)
{
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Pumping schedules");
	names = new UIW_VT_LIST(1, 2, 24, 8, nullptr, WNF_SELECT_MULTIPLE, WOF_BORDER);
	// The position becomes the value of the name's button, and Name_Chosen later uses it both to
	// find the button and to look up the well.
	int position = 1;
	for (WELL *well = wells ? wells->First_Well() : nullptr; well; well = wells->Next_Well(), ++position)
		names->Add(new HELP_BUTTON(0, 0, 21, well->name, BTF_NO_3D, WOF_NO_FLAGS, Select_Callback, position));
	graph = new PUMPING_GRAPH;
	graph->Set_Title("Pumping rate Vs. Time");
	graph->Set_X_Title((std::string("Time") + Time_Title(units ? units->time : -1)).c_str());
	graph->Set_Y_Title((std::string("Pumping rate") + Rate_Title(units ? units->pumping_rate : -1)).c_str());
	step_button = new HELP_BUTTON(57, 10, 14, "Step Graph", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER,
		nullptr, STEP_GRAPH);
	line_button = new HELP_BUTTON(71, 10, 14, "Line Graph", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER,
		nullptr, LINE_GRAPH);
	// Matches the graph's initial step mode.
	step_button->Press();
	*this + new LABEL_PROMPT(20, 10, "Well names") + new LABEL_PROMPT(260, 10, "Selected wells") + names + graph +
		step_button + line_button;
	for (int i = 0; i < MOST; ++i)
	{
		// Line i gets colour i, the number Draw_On gives to series i.
		legend[i] = new GRAPH_LEGEND_PROMPT(270, 20 + 7 * i, i);
		*this + legend[i];
	}
	*this + new HELP_BUTTON(20, 11, 10, "&OK", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, S_CLOSE) +
		new HELP_BUTTON(57, 11, 10, "&Help", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, 1009);
	if (windowManager)
		windowManager->Center(this);
}

PUMPING_GRAPH_WINDOW::~PUMPING_GRAPH_WINDOW()
{
}

const char *PUMPING_GRAPH_WINDOW::Legend(int index) const
{
	return index >= 0 && index < MOST ? legend[index]->DataGet() : "";
}

EVENT_TYPE PUMPING_GRAPH_WINDOW::Select_Callback(UI_WINDOW_OBJECT *object, UI_EVENT &, EVENT_TYPE ccode)
{
	// A static function has no window at hand, so it posts to the root of the clicked name. The
	// event carries just the position; whether the name is now selected is read from the item when
	// the event arrives.
	if (ccode == L_SELECT && object)
		Post_Event(SELECTED, new int(object->value), object->Root());
	return 0;
}

EVENT_TYPE PUMPING_GRAPH_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case SELECTED:
	{
		// Takes over the int allocated by Select_Callback, so it is freed on every path.
		std::unique_ptr<int> position(static_cast<int *>(event.data));
		if (position)
			Name_Chosen(*position);
		return event.type;
	}
	case STEP_GRAPH:
	case LINE_GRAPH:
		// The buttons do not toggle by themselves, so one is pressed and the other released here.
		graph->Set_Step(event.type == STEP_GRAPH);
		if (event.type == STEP_GRAPH)
			step_button->Press(), line_button->Release();
		else
			line_button->Press(), step_button->Release();
		Redraw_Graph();
		return event.type;
	default:
		return BASE_DIALOG::Event(event);
	}
}

void PUMPING_GRAPH_WINDOW::Name_Chosen(int position)
{
	UI_WINDOW_OBJECT *item = nullptr;
	for (UI_WINDOW_OBJECT *object = names->First(); object && !item; object = object->Next())
		if (object->value == position)
			item = object;
	// The item's state decides between adding and removing.
	if (item && (item->woStatus & WOS_SELECTED))
	{
		// A well deleted since the list was made shows nothing.
		WELL *well = wells ? wells->Well_At(position) : nullptr;
		// The index of the last line in use is at most 7. A ninth name is ignored, and deselecting
		// it later finds no entry below and changes nothing.
		if (last >= MOST - 1 || !well)
			return;
		++last;
		selected[last] = position;
		legend[last]->DataSet(well->name);
		std::vector<GRAPH_POINT> series;
		// Each rate is paired with the end of its period, which is what the step drawing expects.
		for (PUMPING_PERIOD *p = well->schedule.First(); p; p = well->schedule.Next())
			series.push_back({p->Stop(), p->Rate()});
		graph->Add_Series(std::move(series));
	}
	else
	{
		int index = -1;
		for (int i = 0; i <= last && index < 0; ++i)
			if (selected[i] == position)
				index = i;
		if (index < 0)
			return;
		graph->Remove_Series(index + 1);
		// Closes the gap the way erasing the series did: with positions 3, 5 and 9 shown, removing
		// 5 leaves 3 and 9, and the freed last line is blanked.
		for (int i = index; i < last; ++i)
		{
			selected[i] = selected[i + 1];
			legend[i]->DataSet(legend[i + 1]->DataGet());
		}
		legend[last]->DataSet("");
		selected[last] = -1;
		--last;
	}
	Redraw_Graph();
}

void PUMPING_GRAPH_WINDOW::Redraw_Graph()
{
	graph->Redisplay();
	for (GRAPH_LEGEND_PROMPT *line : legend)
		line->Redisplay();
}
