// Drawable objects that layer calculators create, the set a calculated layer draws
// them from, and the projections of model points into the current view.
#pragma once

#include <cstdint>
#include <cstdio>

#include "core/dllist.h"
#include "core/geometry.h"

class DEVICE;
class DRAWING_LAYER;
class UI_EVENT;
struct UI_PALETTE;

// Flag bits of GRAPHIC_OBJECT::flags.
const int GRAPHIC_SHOWN = 0x00000001;
const int GRAPHIC_CLIPPED = 0x10000000;

// The view holder: the object that owns a set of drawables; objects ask it for the
// orientation shown (0 by layer, 1 by row, 2 by column).
class OWNER_LINK
{
public:
	explicit OWNER_LINK(DRAWING_LAYER *owner_ = nullptr) : owner(owner_) {}
	virtual ~OWNER_LINK() {}
	DRAWING_LAYER *owner;
};

class GRAPHIC_OBJECT
{
public:
	GRAPHIC_OBJECT() {}

	// Slots in their fixed order.
	virtual void Print(FILE *file);
	virtual int Load(FILE *file) = 0;
	virtual void Extents(double *left_x, double *right_x, double *top_y, double *bottom_y, double *top_z,
		double *bottom_z) = 0;
	virtual void Set_Owner(OWNER_LINK *link) { owner_link = link; }
	// The codes of Message, which the primitives answer (each only for its own kind). They
	// reach an object only through that call, never as events.
	enum
	{
		GO_GET_DATA = 10134,        // pathline group: answers its attached data
		GO_SET_DATA = 10135,        // pathline group: attaches the data pointer
		GO_SET_MODE = 10144,        // vector sets: int
		GO_SET_COLOUR = 10145,      // polyline group: int; vector sets: three ints down, up, level
		GO_SET_SCALE = 10146,       // vector sets: double
		GO_SET_ARROW_LENGTH = 10147, // vector sets: double
		GO_SET_NORM = 10148         // vector sets: two doubles, display length then norm
	};
	virtual void *Message(int code, void *data, int kind);
	virtual void Draw() = 0;
	virtual int Event(const UI_EVENT &event);
	virtual void Hook(void *argument) = 0;
	virtual ~GRAPHIC_OBJECT() {}

	GRAPHIC_OBJECT(const GRAPHIC_OBJECT &) = delete;
	GRAPHIC_OBJECT &operator=(const GRAPHIC_OBJECT &) = delete;

	OWNER_LINK *Owner() const { return owner_link; }
	DEVICE *Device() const { return device; }
	void Set_Device(DEVICE *device_) { device = device_; }

	int16_t id = 0;
	OWNER_LINK *owner_link = nullptr;
	DEVICE *device = nullptr;
	int flags = 0;
};

// A filled polygon over the set's point list (1-based positions); owns its array.
struct POLYGON_RECORD
{
	POLYGON_RECORD() {}
	~POLYGON_RECORD() { delete[] positions; }
	POLYGON_RECORD(const POLYGON_RECORD &) = delete;
	POLYGON_RECORD &operator=(const POLYGON_RECORD &) = delete;

	int16_t *positions = nullptr;
	int16_t count = 0;
	const UI_PALETTE *palette = nullptr;
};

// A line between two points of the set's point list (1-based positions).
struct LINE_RECORD
{
	int16_t from = 0, to = 0;
	int colour = 0;
	int width = 1;
};

class GRAPHIC_OBJECT_SET
{
public:
	explicit GRAPHIC_OBJECT_SET(DRAWING_LAYER *owner);
	virtual ~GRAPHIC_OBJECT_SET();

	// First answer other than -2 of the objects, in list order; else -2.
	virtual int Event(const UI_EVENT &event);
	virtual void Draw_Object(GRAPHIC_OBJECT *object);
	virtual void Draw_All();
	virtual void Draw_One(GRAPHIC_OBJECT *object);
	// Draws the objects when the owner shows a layer, row or column.
	virtual void Draw();
	virtual int Load(FILE *file);
	virtual int Save(FILE *file);

	GRAPHIC_OBJECT_SET(const GRAPHIC_OBJECT_SET &) = delete;
	GRAPHIC_OBJECT_SET &operator=(const GRAPHIC_OBJECT_SET &) = delete;

	DLLIST<GRAPHIC_OBJECT> *Objects() { return &objects; }
	// Deletes every object and empties the working lists.
	void Clear();
	void Set_Device(DEVICE *device_) { device = device_; }
	DEVICE *Device() const { return device; }
	DRAWING_LAYER *Owner() const { return owner; }
	OWNER_LINK *Link() { return &owner_link; }

	// Bounding box over all objects; left untouched when the set is empty.
	void Extents(double *left_x, double *top_y, double *top_z, double *right_x, double *bottom_y,
		double *bottom_z);
	// Closed outline over the indexed points, filled with the record's palette.
	void Draw_Polygon(const POLYGON_RECORD &record);
	void Draw_Line(const LINE_RECORD &record);

	int reserved = 0;

	// Working lists; polygon and line records index the points by position.
	DLLIST<POLYGON_RECORD> polygons;
	DLLIST<LINE_RECORD> lines;
	DLLIST<POINT_3D> points;
	DLLIST<POINT_3D> extra_points;

protected:
	bool Shows_View() const;

	DLLIST<GRAPHIC_OBJECT> objects;
	DRAWING_LAYER *owner;
	OWNER_LINK owner_link;
	DEVICE *device = nullptr;
};

// Projections of a model point into the holder's view (0 plan, 1 row, 2 column; the
// orientation is 0 when the holder has no layer, and other codes give 0.0).
unsigned char View_Show_By(const OWNER_LINK *holder);
double View_Horizontal(const OWNER_LINK *holder, double x, double y, double z);
double View_Vertical(const OWNER_LINK *holder, double x, double y, double z);
double View_Depth(const OWNER_LINK *holder, double x, double y, double z);
double View_Point_X(const OWNER_LINK *holder, double x, double y, double z);
double View_Point_Y(const OWNER_LINK *holder, double x, double y, double z);
double View_Point_Z(const OWNER_LINK *holder, double x, double y, double z);
// For points the calculators have already projected into view coordinates.
double View_Point_U(const OWNER_LINK *holder, double u, double v);
double View_Point_V(const OWNER_LINK *holder, double u, double v);
