#include "graphics/labelobj.h"

#include <cmath>
#include <cstring>

#include "graphics/device.h"
#include "kit/ui_evt.h"

namespace
{
const double PI = 3.14159265358979323846;

// Text is never drawn upside down: steep and backward angles turn by half a circle.
double Upright(double a)
{
	if (a < -0.4 * PI || a > 0.6 * PI)
		a += PI;
	return a;
}

int Whole_Degrees(double a)
{
	return Trunc_Int(a * 180.0 / PI);
}

// The record's text, cut at the field's end when a record lacks its terminator.
struct LABEL_TEXT
{
	explicit LABEL_TEXT(const LABEL_RECORD &record)
	{
		std::memcpy(text, record.text, LABEL_TEXT_LENGTH);
		text[LABEL_TEXT_LENGTH] = 0;
	}
	char text[LABEL_TEXT_LENGTH + 1];
};
}

LABEL_OBJECT::LABEL_OBJECT(LABEL_RECORD *record_, int owns_) : PRIMITIVE(KIND_LABEL), record(record_), owns(owns_)
{
}

LABEL_OBJECT::LABEL_OBJECT(const LABEL_OBJECT &label, int owns_)
	: PRIMITIVE(KIND_LABEL), record(new LABEL_RECORD(*label.record)), owns(owns_)
{
}

LABEL_OBJECT::~LABEL_OBJECT()
{
	if (owns)
		delete record;
}

void LABEL_OBJECT::Compute_Box()
{
	if (!device)
		return;
	double a = Upright(record->angle);
	device->Set_Text_Angle(static_cast<float>(Whole_Degrees(a)));
	const double cx = device->Map_X(record->x);
	const double cy = device->Map_Y(record->y);
	LABEL_TEXT label(*record);
	const double h = device->Text_Height("H");
	const double w = device->Text_Width(label.text) + device->Text_Width(".");
	const double s = std::sin(a), c = std::cos(a);
	// Along the text u = (c, -s), across it n = (s, c); device y grows downward.
	double x[4], y[4];
	x[0] = cx - 0.5 * w * c - 0.5 * h * s;
	y[0] = cy + 0.5 * w * s - 0.5 * h * c;
	x[1] = x[0] + w * c;
	y[1] = y[0] - w * s;
	x[2] = x[1] + h * s;
	y[2] = y[1] + h * c;
	x[3] = x[2] - w * c;
	y[3] = y[2] + w * s;
	for (int i = 0; i < 4; ++i)
		record->box[i] = LABEL_CORNER{Trunc_Int(x[i]), Trunc_Int(y[i])};
	record->box[4] = record->box[0];
}

int LABEL_OBJECT::Inside_Box(double x, double y) const
{
	PLANE_POINT corners[4];
	for (int i = 0; i < 4; ++i)
		corners[i] = PLANE_POINT{static_cast<double>(record->box[i].x), static_cast<double>(record->box[i].y)};
	POLYGON_REGION region;
	region.Set_Points(corners, 4);
	return region.Inside(x, y);
}

void LABEL_OBJECT::Draw()
{
	Draw_Label(flags & GRAPHIC_SHOWN);
}

void LABEL_OBJECT::Draw_Label(int visible)
{
	if (!device)
		return;
	const WORLD_VIEW *view = device->W_View();
	double a = std::atan2(std::sin(record->angle) * view->Y_Factor(), std::cos(record->angle) * view->X_Factor());
	a = Upright(a);
	const int degrees = Whole_Degrees(a);
	device->Set_Text_Angle(static_cast<float>(degrees));
	const double cx = device->Map_X(record->x);
	const double cy = device->Map_Y(record->y);
	LABEL_TEXT label(*record);
	const double h = device->Text_Height("H");
	const double t = device->Text_Width(label.text);
	const double s = std::sin(a), c = std::cos(a);
	// The start of the baseline of text centred on the label's centre.
	const double x = cx + 0.5 * h * s - 0.5 * t * c;
	const double y = cy + 0.5 * h * c + 0.5 * t * s;
	const int xor_mode = (flags & LABEL_XOR) ? 1 : 0;
	int box[10];
	for (int i = 0; i < 5; ++i)
	{
		box[2 * i] = record->box[i].x;
		box[2 * i + 1] = record->box[i].y;
	}
	if (!record->transparent && device->Type() != DEVICE_DXF)
		device->I_Polygon(5, box, 15, 1, xor_mode);
	if (flags & LABEL_MOVING)
		device->I_Polygon(5, box, record->colour, 0, xor_mode);
	device->Text(Trunc_Int(x), Trunc_Int(y), label.text, visible ? record->colour : 15, degrees, -1,
		static_cast<unsigned char>(visible ? xor_mode : 0), 1);
}

int LABEL_OBJECT::Event(const UI_EVENT &event)
{
	if (!device)
		return -2;
	const double px = event.position.column;
	const double py = event.position.line;
	switch (event.type)
	{
	case LABEL_PICK:
		if (!Inside_Box(px, py))
			return -2;
		Draw_Label(0);
		return LABEL_PICK;
	case LABEL_SELECT:
		if (!Inside_Box(px, py))
			return -2;
		Draw_Label(0);
		flags |= LABEL_MOVING | LABEL_XOR;
		record->transparent = 1;
		Draw();
		return LABEL_SELECT;
	case LABEL_DRAG:
	case LABEL_DROP:
	{
		// Only the label selected for moving follows the pointer; the others let the
		// event pass on to it.
		if (!(flags & LABEL_MOVING))
			return -2;
		flags |= LABEL_XOR;
		Draw();
		device->W_View()->Device_To_World(px, py, &record->x, &record->y);
		Compute_Box();
		record->transparent = 1;
		if (event.type == LABEL_DRAG)
		{
			Draw();
			return LABEL_DRAG;
		}
		// Dropped: drawn once, normally. A moving image drawn here first would leave its
		// exclusive-or frame behind, since the normal drawing has no frame to take it away.
		flags &= ~(LABEL_MOVING | LABEL_XOR);
		Draw();
		return LABEL_DROP;
	}
	case LABEL_CANCEL:
		if (!(flags & LABEL_MOVING))
			return -2;
		record->transparent = 0;
		flags &= ~(LABEL_MOVING | LABEL_XOR);
		Draw();
		return LABEL_CANCEL;
	default:
		return -2;
	}
}
