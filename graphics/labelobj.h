// Text labels of contour lines and axes: drawn centred on a world point at an angle that
// never turns the text upside down, with a background box unless transparent, and
// picked, dragged and dropped with the pointer.
#pragma once

#include <cstdint>

#include "graphics/polyprim.h"

const int LABEL_TEXT_LENGTH = 40;

struct LABEL_CORNER
{
	int32_t x;
	int32_t y;
};

// The label's 128-byte record.
struct LABEL_RECORD
{
	char text[LABEL_TEXT_LENGTH]; // zero-terminated within the field
	double angle;                 // radians, counter-clockwise from the view's horizontal
	double x, y;                  // centre, world coordinates
	LABEL_CORNER box[5];          // device units; the fifth repeats the first
	int32_t reserved1[2];
	int32_t colour;
	int32_t transparent; // nonzero: no background box
	int32_t reserved2[2];
};
static_assert(sizeof(LABEL_RECORD) == 128, "a label record is 128 bytes");

// Flag bits of a label (bit 0, GRAPHIC_SHOWN, draws it in its colour).
const int LABEL_MOVING = 0x20000000; // selected for moving: the box is outlined
const int LABEL_XOR = 0x40000000;    // drawn in exclusive-or while it moves

// Events of a label; the pointer position (device units) is the event's position.
enum
{
	LABEL_PICK = 14008,
	LABEL_DRAG = 14103,
	LABEL_DROP = 14104,
	LABEL_SELECT = 14106,
	LABEL_CANCEL = 14107
};

class LABEL_OBJECT : public PRIMITIVE
{
public:
	LABEL_OBJECT(LABEL_RECORD *record, int owns);
	// Copies the other label's record into a block of its own.
	LABEL_OBJECT(const LABEL_OBJECT &label, int owns);
	~LABEL_OBJECT() override;

	void Draw() override;
	int Event(const UI_EVENT &event) override;
	virtual void Draw_Label(int visible);

	void Set_Colour(int colour) { record->colour = colour; }
	// The box corners for the object's device, from the record's angle and centre.
	void Compute_Box();
	// Whether the device point lies in the box.
	int Inside_Box(double x, double y) const;

	LABEL_RECORD *record;
	int owns;
};
