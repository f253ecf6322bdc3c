#include "calibration/clr_lbl.h"

#include "boundaries/obs_list.h"
#include "core/numfmt.h"
#include "core/utf8.h"
#include "graphics/device.h"
#include "kit/ui_env.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The white box: pattern 1, white on white.
UI_PALETTE White()
{
	UI_PALETTE palette;
	palette.fillPattern = PTN_SOLID_FILL;
	palette.colorForeground = WHITE;
	palette.colorBackground = WHITE;
	return palette;
}

void Copy_Text(char *target, const std::string &text)
{
	std::snprintf(target, CALC_OBS_LABEL::TEXT_SIZE + 1, "%s", text.c_str());
}

} // namespace

std::string CALC_OBS_LABEL::Value_Text(const char *lead, double value, double low, double high)
{
	double magnitude = std::fabs(value);
	if (value != 0.0 && (magnitude < low || magnitude > high))
		return Gv_Format("%s%2.2E", lead, value);
	return Gv_Format("%s%2.2f", lead, value);
}

CALC_OBS_LABEL::CALC_OBS_LABEL(double calculated, double observed, const OBS_POINT *point, const double *region_)
	: x(point ? point->x : 0.0), y(point ? point->y : 0.0), z(point ? point->z : 0.0), region(region_)
{
	id = KIND;
	Copy_Text(calculated_text, Value_Text("Calc: ", calculated, 0.001, 9999.99));
	Copy_Text(observed_text, Value_Text(" Obs: ", observed, 0.01, 999.99));
	// A point's name holds at most 20 bytes, so never more than the label's 20 characters.
	name_text = point ? point->Name() : "";
	// Centred by characters, as they are drawn, not by the bytes of their encoding.
	int w = static_cast<int>(std::max(std::strlen(calculated_text), std::strlen(observed_text)));
	int n = static_cast<int>(Gv_Characters(name_text));
	if (n < w - 1)
		name_text.insert(0, static_cast<size_t>((w - n) / 2), ' ');
	UI_PALETTE white = White();
	Set_Fill(&white);
	Set_Colour(text_colour);
	Set_Width(2);
	for (POINT_3D &corner : corners)
		corner = POINT_3D(x, y, z);
	flags = GRAPHIC_SHOWN;
}

void CALC_OBS_LABEL::Layout()
{
	dx = dy = 0.0;
	if (!device)
		return;
	int x0 = static_cast<int>(device->Map_X(x)), y0 = static_cast<int>(device->Map_Y(y));
	// Every line is written one "H" in from the left edge: the name keeps the same margin on
	// the right as the values, so that a name wider than they are stays inside the box.
	// Widths as the device draws them: a printer writes larger than the view lays out.
	int margins = static_cast<int>(std::ceil(device->Drawn_Text_Width("HH")));
	double values = std::max(device->Drawn_Text_Width(calculated_text), device->Drawn_Text_Width(observed_text));
	int W = static_cast<int>(std::ceil(std::max(device->Drawn_Text_Width(name_text.c_str()), values))) + margins;
	int H = 7 * device->Text_Height("H");
	const int at[5][2] = {{x0, y0}, {x0 + W, y0}, {x0 + W, y0 + H}, {x0, y0 + H}, {x0, y0}};
	// Through the view, in whose units the box is laid out (a printer's own mapping is the
	// page's).
	for (int i = 0; i < 5; ++i)
	{
		double wx = 0.0, wy = 0.0;
		device->W_View()->Device_To_World(at[i][0], at[i][1], &wx, &wy);
		corners[i] = POINT_3D(wx, wy, z);
	}
	corners[0] = corners[4] = POINT_3D(x, y, z);
	if (!region)
		return;
	if (corners[1].x > region[2])
		dx = -(corners[1].x - corners[0].x);
	if (corners[2].y < region[1])
		dy = corners[1].y - corners[2].y;
	for (POINT_3D &corner : corners)
	{
		corner.x += dx;
		corner.y += dy;
	}
}

void CALC_OBS_LABEL::Draw()
{
	if (!device)
		return;
	device->Set_Text_Height(6.0f);
	device->Set_Text_Width(6.0f);
	Layout();
	double xy[10];
	for (int i = 0; i < 5; ++i)
	{
		xy[2 * i] = corners[i].x;
		xy[2 * i + 1] = corners[i].y;
	}
	device->Polygon(5, xy, WHITE, 1, 0);
	for (int i = 0; i < 4; ++i)
		device->Line(corners[i].x, corners[i].y, corners[i + 1].x, corners[i + 1].y, Colour(), Width(), 0);
	int h = device->Text_Height("H");
	int column = static_cast<int>(device->Map_X(corners[0].x) + device->Drawn_Text_Width("H"));
	int row = static_cast<int>(device->Map_Y(corners[0].y));
	device->Set_Text_Angle(0.0f);
	const char *lines[3] = {name_text.c_str(), calculated_text, observed_text};
	for (int i = 0; i < 3; ++i)
		device->Text(column, row + 2 * (i + 1) * h, lines[i], text_colour, 0, -1, 0, 1);
}
