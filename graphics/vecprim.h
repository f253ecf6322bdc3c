// Velocity vector sets: arrows drawn from each vector's foot, coloured by whether the
// flow leaves the view plane upward, downward or stays in it; the editable set lets
// single vectors be added and deleted.
#pragma once

#include "graphics/polyprim.h"

// A vector's foot P in view coordinates and its components: vx and vy in the view
// plane, vz across it.
class VELOCITY_VECTOR : public POINT_3D
{
public:
	VELOCITY_VECTOR() {}
	VELOCITY_VECTOR(double x_, double y_, double z_, double vx_, double vy_, double vz_)
		: POINT_3D(x_, y_, z_), vx(vx_), vy(vy_), vz(vz_)
	{
	}
	double vx = 0.0;
	double vy = 0.0;
	double vz = 0.0;
};

// Events of the editable set. Each carries a PLANE_POINT made with new, which the set
// frees when it takes the event.
enum
{
	VECTOR_ADDED = 14005, // draw the vector just appended to the list
	VECTOR_DELETE = 14006 // delete the vector whose foot is nearest the point
};

// Display modes.
enum
{
	VECTOR_SCALED = 1,   // the vector times the scale
	VECTOR_FULL = 2,     // full length along its projection, times the scale
	VECTOR_DIRECTION = 3 // direction only, at the arrow length
};

class VECTOR_SET : public PRIMITIVE
{
public:
	// The list stays the caller's (the velocity calculator owns it).
	VECTOR_SET(DLLIST<VELOCITY_VECTOR> *vectors, int colour_up, int colour_down, int colour_level, int mode,
		double scale);

	// Every vector in list order, coloured by the sign of vz.
	void Draw() override;
	// For kinds 104 and 105: the GO_SET_* codes; answers null.
	void *Message(int code, void *data, int kind) override;

	// The arrow in the colour, or erased (colour 15) when draw is 0.
	void Draw_Vector(const VELOCITY_VECTOR &vector, int colour, int draw);

	int colour_up;
	int colour_down;
	int colour_level;
	int mode;
	double scale;
	double arrow_length = 0.0;
	DLLIST<VELOCITY_VECTOR> *vectors;
	double norm = 0.0; // normalising magnitude, used only when > 0
	double display_length = 0.0;

protected:
	VECTOR_SET(int kind, DLLIST<VELOCITY_VECTOR> *vectors, int colour_up, int colour_down, int colour_level,
		int mode, double scale);
	int Colour_Of(const VELOCITY_VECTOR &vector) const;
};

class VECTOR_EDIT_SET : public VECTOR_SET
{
public:
	VECTOR_EDIT_SET(DLLIST<VELOCITY_VECTOR> *vectors, int colour_up, int colour_down, int colour_level, int mode,
		double scale);

	// VECTOR_ADDED and VECTOR_DELETE; every other event -2.
	int Event(const UI_EVENT &event) override;

	void Draw_One(const VELOCITY_VECTOR &vector, int draw);
	// The vector whose foot is nearest (x, y); the first of equally near ones; null for an
	// empty list.
	VELOCITY_VECTOR *Nearest_Vector(double x, double y);
	// Erases the nearest vector and removes it from the list (the list's ownership says
	// whether the vector is deleted too).
	void Delete_Nearest(double x, double y);
};
