// The user's own drawings on the model view: lines, arrows, circles, rectangles and texts,
// each tied to one view orientation and to one layer, row or column (or to all of them), the
// "Annotation Overlay" layer that owns and draws them, and the project's annotation file
// (<project>.gvn), a sequence of records of three lines (four for a text):
//
//     kind                                   "%i\n"
//     first x, first y, second x, second y   "%f %f %f %f \n"
//     slice, orientation, width, angle,      "%i %i %i %i %i %i\n"
//       colour, flags
//     the text (texts only)                  "%s\n"
#pragma once

#include "core/dllist.h"
#include "graphics/drawlayr.h"

#include <cstdio>

class DEVICE;
class MODEL_DOMAIN;
class UIW_WINDOW;

// Annotation kinds.
enum
{
	ANNOTATION_LINE_KIND = 1,
	ANNOTATION_ARROW_KIND = 2,
	ANNOTATION_CIRCLE_KIND = 3,
	ANNOTATION_RECTANGLE_KIND = 4,
	ANNOTATION_TEXT_KIND = 5
};

// Bits of an annotation's flags.
enum
{
	ANNOTATION_RUBBER_BAND = 0x01, // drawn in exclusive-or while it follows the mouse
	ANNOTATION_FILLED = 0x02,
	ANNOTATION_ALL_SLICES = 0x04 // shown on every slice of its orientation
};

// The longest annotation text.
const int ANNOTATION_TEXT_LENGTH = 49;

// Every annotation draws on one device, and hit tests use one tolerance in device units:
// the display's width in pixels / 160 (4 before the first call and without a display).
void Set_Annotation_Device(DEVICE *device);
DEVICE *Annotation_Device();
int Annotation_Tolerance();

// Whether device point p lies within t of the segment a-b; a segment whose ends coincide
// is never hit.
int Hit_Segment(double ax, double ay, double bx, double by, double px, double py, int t);

class ANNOTATION_OBJECT
{
public:
	virtual void Write(FILE *file);
	// Both the first point and the turned second point lie in the box (edges included).
	virtual int Inside_Box(double min_x, double min_y, double max_x, double max_y);
	// A new settings window on the annotation (made with the window, in annotwin.cpp); the
	// caller adds it to the window manager.
	virtual UIW_WINDOW *Edit_Settings() = 0;
	virtual void Draw() = 0;
	virtual ~ANNOTATION_OBJECT() {}
	// Whether the device point hits the annotation's picture.
	virtual int Hit(int x, int y) = 0;

	ANNOTATION_OBJECT(const ANNOTATION_OBJECT &) = delete;
	ANNOTATION_OBJECT &operator=(const ANNOTATION_OBJECT &) = delete;

	// Moves the annotation whole so that its first point lies on (x, y), drawing it before
	// and after (in rubber-band mode that erases and shows it).
	void Move_To(double x, double y);
	// Takes the second point to (x, y) when that moves it by a device unit or more.
	void Drag_To(double x, double y);
	// A point turned about the first point by the annotation's angle.
	double Rotate_X(double x, double y) const;
	double Rotate_Y(double x, double y) const;

	// Whether the restoring constructor found the whole record in the file.
	int Complete() const { return complete; }

	unsigned char Flags() const { return flags; }
	void Set_Flags(unsigned char value) { flags = value; }
	unsigned char Kind() const { return kind; }
	unsigned char Colour() const { return colour; }
	void Set_Colour(unsigned char value) { colour = value; }
	int Slice() const { return slice; }
	void Set_Slice(int value) { slice = value; }
	double X1() const { return x1; }
	double Y1() const { return y1; }
	double X2() const { return x2; }
	double Y2() const { return y2; }
	void Set_First(double x, double y)
	{
		x1 = x;
		y1 = y;
	}
	void Set_Second(double x, double y)
	{
		x2 = x;
		y2 = y;
	}
	int Angle() const { return angle; }
	void Set_Angle(int value) { angle = value; }
	signed char Orientation() const { return orientation; }
	void Set_Orientation(signed char value) { orientation = value; }
	unsigned char Line_Width() const { return line_width; }
	void Set_Line_Width(unsigned char value) { line_width = value; }
	int Rubber_Band() const { return flags & ANNOTATION_RUBBER_BAND; }
	void Set_Rubber_Band(int on);
	int Filled() const { return (flags & ANNOTATION_FILLED) != 0; }
	void Set_Filled(int on);
	int All_Slices() const { return (flags & ANNOTATION_ALL_SLICES) != 0; }
	void Set_All_Slices(int on);

protected:
	// A new annotation of the kind at its first point.
	ANNOTATION_OBJECT(unsigned char kind, double x, double y);
	// An annotation of the kind read from its record's lines after the kind line.
	ANNOTATION_OBJECT(unsigned char kind, FILE *file);
	// Lines 2 and 3 of a record; 0 when the file ended first or a line lacks its numbers.
	int Read(FILE *file);
	// The four corners of a rectangle or text box in device units.
	void Device_Corners(double *x, double *y) const;
	int Box_Hit(double px, double py) const;
	void Draw_Outline(const double *corners_x, const double *corners_y);

	unsigned char flags = 0;
	unsigned char kind;
	unsigned char colour = 0;
	int slice = 1;
	double x1 = 0.0, y1 = 0.0;
	double x2 = 0.0, y2 = 0.0;
	int angle = 0;
	signed char orientation = 0;
	unsigned char line_width = 1;
	int complete = 1;
};

class ANNOTATION_LINE : public ANNOTATION_OBJECT
{
public:
	ANNOTATION_LINE(double x, double y) : ANNOTATION_OBJECT(ANNOTATION_LINE_KIND, x, y) {}
	explicit ANNOTATION_LINE(FILE *file) : ANNOTATION_OBJECT(ANNOTATION_LINE_KIND, file) {}
	UIW_WINDOW *Edit_Settings() override;
	void Draw() override;
	int Hit(int x, int y) override;
};

class ANNOTATION_ARROW : public ANNOTATION_OBJECT
{
public:
	ANNOTATION_ARROW(double x, double y);
	explicit ANNOTATION_ARROW(FILE *file) : ANNOTATION_OBJECT(ANNOTATION_ARROW_KIND, file) {}
	UIW_WINDOW *Edit_Settings() override;
	void Draw() override;
	int Hit(int x, int y) override;
	// The corners of the head's base, B1 and B2, in world units.
	void Head_Base(double *b1x, double *b1y, double *b2x, double *b2y) const;
};

class ANNOTATION_CIRCLE : public ANNOTATION_OBJECT
{
public:
	ANNOTATION_CIRCLE(double x, double y) : ANNOTATION_OBJECT(ANNOTATION_CIRCLE_KIND, x, y) {}
	explicit ANNOTATION_CIRCLE(FILE *file) : ANNOTATION_OBJECT(ANNOTATION_CIRCLE_KIND, file) {}
	int Inside_Box(double min_x, double min_y, double max_x, double max_y) override;
	UIW_WINDOW *Edit_Settings() override;
	void Draw() override;
	int Hit(int x, int y) override;
	// The radius in device units: the distance of the two points mapped.
	double Device_Radius() const;
};

class ANNOTATION_RECTANGLE : public ANNOTATION_OBJECT
{
public:
	ANNOTATION_RECTANGLE(double x, double y);
	explicit ANNOTATION_RECTANGLE(FILE *file) : ANNOTATION_OBJECT(ANNOTATION_RECTANGLE_KIND, file) {}
	UIW_WINDOW *Edit_Settings() override;
	void Draw() override;
	int Hit(int x, int y) override;
};

class ANNOTATION_TEXT : public ANNOTATION_OBJECT
{
public:
	ANNOTATION_TEXT(double x, double y) : ANNOTATION_OBJECT(ANNOTATION_TEXT_KIND, x, y) {}
	explicit ANNOTATION_TEXT(FILE *file);
	void Write(FILE *file) override;
	UIW_WINDOW *Edit_Settings() override;
	void Draw() override;
	int Hit(int x, int y) override;

	const char *Text() const { return text; }
	// Keeps at most 49 characters of the text's first line.
	void Set_Text(const char *value);

private:
	char text[ANNOTATION_TEXT_LENGTH + 1] = {0};
};

// The next annotation of the file, or none: none at the end of the file, for a kind line
// that names no kind (the line is skipped) and for a record cut short by the end of the file.
ANNOTATION_OBJECT *Make_Annotation(FILE *file, int *at_end = nullptr);

// "Annotation Overlay": the annotations in drawing order, of which those of the view's
// orientation and slice (or of all its slices) are shown.
class ANNOTATION_LAYER : public DRAWING_LAYER
{
public:
	enum { TYPE = 100 };
	ANNOTATION_LAYER();
	~ANNOTATION_LAYER() override;
	void Draw_Layer(int flag) override;

	void Set_Domain(MODEL_DOMAIN *domain_) { domain = domain_; }
	MODEL_DOMAIN *Domain() const { return domain; }
	DLLIST<ANNOTATION_OBJECT> &Annotations() { return annotations; }

	// The slice shown, numbered as annotations are: plan views count layers from 1 at the
	// top, row sections rows from 1 at the last, column sections columns from 1 at the first.
	int Current_Slice() const;
	int Shown(const ANNOTATION_OBJECT *annotation) const;

	// Takes the annotation over: it gets the view's orientation, a rectangle or text its
	// corners in order, and it goes last.
	void Add(ANNOTATION_OBJECT *annotation);
	// The shown annotation hit at a device point, latest first; the list's cursor stays on it.
	ANNOTATION_OBJECT *Find(int x, int y);
	// Deletes the annotation Find left the cursor on.
	void Remove_Current();
	// Paints over and deletes every shown annotation inside the box's two points.
	void Erase_In_Box(ANNOTATION_OBJECT *box);
	// Every annotation whose slice still exists, in list order.
	void Write(FILE *file);
	// Replaces the annotations by those of the file (none without a file).
	void Read(FILE *file);

private:
	DLLIST<ANNOTATION_OBJECT> annotations;
	MODEL_DOMAIN *domain = nullptr;
};
