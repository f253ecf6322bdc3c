/*
 * Draws the outline of the model domain for the slice in view, with a labelled scale along its
 * lower and left edges. Draw_Layer picks the slice and the lower left corner by view, and collects
 * two opposite edges of the grid into one point list. The scales are drawn first, then the closed
 * polygon. Nice_Step chooses the label spacing for both scales.
 */
#include "properties/domlayr.h"

#include "core/cube_def.h"
#include "core/geometry.h"
#include "core/numfmt.h"
#include "graphics/device.h"
#include "kit/ui_env.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A scale shows at most this many middle labels; a range too small for its magnitude
// cannot loop forever.
const int MAX_TICKS = 100;

// Appends one grid line as h, v pairs. Reversed, the pairs are taken from the end but each keeps
// its order: 1,2,3,4 becomes 3,4,1,2. The second edge is added this way so that the outline runs
// round the domain instead of crossing itself.
void Append_Line(const MODEL_DOMAIN &domain, int index, std::vector<double> &points, int reversed, int by_column)
{
	DLLIST<POINT_3D> line;
	domain.Horizontal_Line(line, index);
	std::vector<double> pairs;
	for (POINT_3D *p = line.First(); p; p = line.Next())
	{
		double h = by_column ? p->y : p->x;
		double v = domain.View_Mode() == By_Layer ? p->y : p->z;
		pairs.push_back(h);
		pairs.push_back(v);
	}
	if (reversed)
		for (size_t i = pairs.size(); i >= 2; i -= 2)
		{
			points.push_back(pairs[i - 2]);
			points.push_back(pairs[i - 1]);
		}
	else
		points.insert(points.end(), pairs.begin(), pairs.end());
}

} // namespace

// Finds a step that cuts the range into at most 8 intervals, and the first multiple of it strictly
// above low. For 3 to 40 the range is 37 and base 1; the step grows to 5, giving 7.4 intervals,
// and first is 5.
int Nice_Step(double low, double high, double &step, double &first)
{
	double range = high - low;
	// Written as a negation so that NaN is refused too. On 0, step and first are left unset.
	if (!(range > 0.0) || !std::isfinite(range))
		return 0;
	int e = static_cast<int>(std::floor(std::log10(range)));
	for (int pass = 0; pass < 8; ++pass)
	{
		// The range is 10 to 100 times base, so the smallest fitting multiple leaves at least 5
		// intervals and the first pass normally settles it.
		double base = std::pow(10.0, e - 1);
		step = base;
		while (range / step > 8.0)
			step += base;
		double intervals = range / step;
		if (intervals < 2.0)
			--e;
		if (intervals <= 8.0 && intervals >= 2.0)
			break;
	}
	first = std::floor(low / step) * step + step;
	return 1;
}

// 12.34 reads "12.3" on a scale shorter than 10 and "12" on a longer one.
std::string Scale_Label(double value, double length)
{
	return Gv_Format(length < 10.0 ? "%1.1f" : "%1.0f", value);
}

DOMAIN_LAYER::DOMAIN_LAYER()
{
	Set_Layer_Name("Domain Overlay");
	type = 1;
	layer_view = 0;
	hidden = 1;
	switchable = 0;
	visible = 1;
}

void DOMAIN_LAYER::Draw_Layer(int)
{
	if (!domain || !device)
		return;
	int colour = device->Type() == DEVICE_SCREEN ? 15 : 0;
	int nc = domain->Columns(), nr = domain->Rows(), nl = domain->Layers();
	if (nc < 1 || nr < 1 || nl < 1)
		return;
	double left = 0.0, bottom = 0.0;
	std::vector<double> outline;
	switch (show_by)
	{
	case 0:
	{
		// The clamp needs nl to be at least 1, which the check above ensures.
		int layer = std::clamp(domain->Current_Layer(), 0, nl - 1);
		CELL_BOX first = domain->Cell_Box_At(layer, 0, 0);
		left = first.x;
		bottom = first.y;
		Append_Line(*domain, nr, outline, 0, 0);
		Append_Line(*domain, 0, outline, 1, 0);
		break;
	}
	case 1:
	{
		int row = std::clamp(domain->Current_Row(), 0, nr - 1);
		left = domain->Cell_Box_At(0, 0, row).x;
		bottom = domain->Cell_Box_At(0, 0, row).z;
		// Cell bottoms can differ along the row, so the lowest one places the horizontal scale.
		for (int c = 1; c < nc; ++c)
			bottom = std::min(bottom, domain->Cell_Box_At(0, c, row).z);
		Append_Line(*domain, nl, outline, 0, 0);
		Append_Line(*domain, 0, outline, 1, 0);
		break;
	}
	case 2:
	{
		int column = std::clamp(domain->Current_Column(), 0, nc - 1);
		left = domain->Cell_Box_At(0, column, 0).y;
		bottom = domain->Cell_Box_At(0, column, 0).z;
		for (int r = 1; r < nr; ++r)
			bottom = std::min(bottom, domain->Cell_Box_At(0, column, r).z);
		Append_Line(*domain, nl, outline, 0, 1);
		Append_Line(*domain, 0, outline, 1, 1);
		break;
	}
	default:
		return;
	}
	Draw_Scales(left, bottom, colour);
	if (outline.size() < 4)
		return;
	// Repeats the first point to close the outline: four corners become five points.
	outline.push_back(outline[0]);
	outline.push_back(outline[1]);
	// Filled in the background with the outline in the drawing colour: white on the screen,
	// a black outline on paper.
	UI_PALETTE palette;
	palette.fillPattern = PTN_EMPTY_FILL;
	palette.colorForeground = colour;
	palette.colorBackground = 15;
	device->Pattern_Polygon(static_cast<int>(outline.size() / 2), outline.data(), &palette, 1, 0);
}

void DOMAIN_LAYER::Draw_Scales(double left, double bottom, int colour)
{
	// The ticks and labels lie outside the drawing region, so clipping is off until the end of
	// this method.
	device->Set_Clipping(0);
	device->Set_Text_Height(6.0f);
	device->Set_Text_Width(6.0f);
	double a, c, b, d;
	// a to b is the horizontal extent and c to d the vertical one. Without a positive width
	// neither scale is drawn.
	device->Visible_Window(&a, &c, &b, &d);
	const int *region = device->Draw_Region();
	if (b - a > 0.0)
	{
		auto label = [&](double value, double length) { return Scale_Label(value, length); };
		auto width = [&](const std::string &text) { return device->Text_Width(text.c_str()); };
		// Labels along a scale keep the room of a digit between them.
		const int gap = width("0");

		// Horizontal scale along the lower edge.
		int yb = static_cast<int>(std::min(device->Map_Y(bottom), static_cast<double>(region[3] + 1)));
		auto h_tick = [&](int x) { device->I_Line(x, yb + 1, x, yb + 5, colour, 1, 0); };
		auto h_text = [&](int x, const std::string &text) {
			device->Text(x, yb + 13, text.c_str(), colour, 0, -1, 0, 1);
		};
		// The end labels go first and lie inward from their ticks; the space left between them
		// limits the middle labels.
		std::string text = label(a, b - a);
		int x = static_cast<int>(device->Map_X(a));
		h_tick(x);
		h_text(x, text);
		int limit_left = x + width(text);
		text = label(b, b - a);
		x = static_cast<int>(device->Map_X(b));
		h_tick(x);
		h_text(x - width(text), text);
		int limit_right = x - width(text);
		double step, first;
		if (Nice_Step(a, b, step, first))
			for (int i = 0; i < MAX_TICKS && first + i * step < b; ++i)
			{
				// Computed from the index rather than by repeated adding, so rounding errors do
				// not build up.
				double t = first + i * step;
				text = label(t, b - a);
				x = static_cast<int>(device->Map_X(t));
				int w = width(text);
				// Centred on its tick: x 200 and width 30 cover 185 to 215. With a gap of 6 the
				// label is drawn if limit_left is below 179 and limit_right above 221; otherwise
				// its tick is dropped as well.
				int edge = x - w / 2;
				if (edge > limit_left + gap && edge + w + gap < limit_right)
				{
					h_tick(x);
					h_text(edge, text);
					// The next label starts beyond this one's end, not its start.
					limit_left = edge + w;
				}
			}

		// Vertical scale along the left edge, reading upwards.
		device->Set_Text_Angle(90.0f);
		int xl = static_cast<int>(std::max(device->Map_X(left) - 5.0, region[0] - 5.0)) - 1;
		auto v_tick = [&](int y) { device->I_Line(xl + 1, y, xl + 5, y, colour, 1, 0); };
		auto v_text = [&](int y, const std::string &text) {
			device->Text(xl, y, text.c_str(), colour, 90, -1, 0, 1);
		};
		text = label(c, d - c);
		int y = static_cast<int>(device->Map_Y(c));
		v_tick(y);
		v_text(y, text);
		// Upright text runs towards smaller y, so the label's width is subtracted to find its
		// upper end.
		int limit_up = y - width(text);
		text = label(d, d - c);
		y = static_cast<int>(device->Map_Y(d));
		v_tick(y);
		v_text(y + width(text), text);
		int limit_down = y + width(text);
		if (d - c > 0.0 && Nice_Step(c, d, step, first))
			for (int i = 0; i < MAX_TICKS && first + i * step < d; ++i)
			{
				double t = first + i * step;
				text = label(t, d - c);
				y = static_cast<int>(device->Map_Y(t));
				int w = width(text);
				// The text starts at its lower end: y 100 and width 20 run from 110 up to 90, and
				// 90 becomes the next limit_up.
				int lower = y + w / 2;
				if (lower + gap < limit_up && lower - w > limit_down + gap)
				{
					v_tick(y);
					v_text(lower, text);
					limit_up = lower - w;
				}
			}
		// The angle belongs to the device and would turn later text if left at 90.
		device->Set_Text_Angle(0.0f);
	}
	device->Set_Clipping(1);
}

DRAWING_LAYER *Make_Domain_Layer(MODEL_DOMAIN *domain)
{
	DOMAIN_LAYER *layer = new DOMAIN_LAYER;
	layer->Set_Model_Domain(domain);
	return layer;
}
