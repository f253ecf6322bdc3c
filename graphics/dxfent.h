// DXF drawings: the writer of group-code/value line pairs with the sections and tables
// around them, and the entity records that hold one drawing entity in memory. The DXF
// output device writes the records as DXF text; the map conversion writes the same
// records into the binary .map file that the map layer draws.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// A layer name or linetype holds this many characters (and a terminator); longer
// names are cut to it.
const int DXF_NAME_LENGTH = 64;

// Entity kinds; the kind is also the record tag of the .map file.
enum
{
	DXF_NO_KIND = -1,
	DXF_KIND_LINE = 0,
	DXF_KIND_ARC = 1,
	DXF_KIND_CIRCLE = 2,
	DXF_KIND_3DFACE = 3,
	DXF_KIND_TEXT = 4,
	DXF_KIND_SOLID = 5,
	DXF_KIND_POINT = 6
};

// One group: the code right-aligned in three characters on its own line, then the
// value by the code's range: up to 9 text, 10 to 59 a real with six decimals, 60 and
// above an integer.
void Write_Group(FILE *file, int code, const char *value);
void Write_Group(FILE *file, int code, double value);
void Write_Group(FILE *file, int code, int value);

void Begin_Section(FILE *file, const char *name);
void End_Section(FILE *file);
void Write_EOF(FILE *file);
void Begin_Table(FILE *file, const char *name);
void Begin_Layer_Table(FILE *file, int count);
void End_Table(FILE *file);

// The .map file's numbers: 32-bit ints and 64-bit reals, little-endian.
void Put_Map_Int(FILE *file, int32_t value);
void Put_Map_Real(FILE *file, double value);
int32_t Map_Int(const unsigned char *bytes);
double Map_Real(const unsigned char *bytes);

class DXF_ENTITY
{
public:
	DXF_ENTITY() {}
	virtual ~DXF_ENTITY() {}
	// Groups 8 (layer) and 62 (colour).
	virtual void Write_DXF(FILE *file);
	// Kind and colour.
	virtual void Write_Map(FILE *file);

	// Copies the text (cut to the field) when one is given, then turns every character
	// that is no ASCII letter or digit into '_'.
	void Set_Layer_Name(const char *text);
	// Copies the name as it stands, cut to the field (a name read from a drawing).
	void Copy_Layer_Name(const char *text);

	char layer_name[DXF_NAME_LENGTH + 1] = "0";
	int colour = 0;
	int kind = DXF_NO_KIND;
};

class DXF_LINE : public DXF_ENTITY
{
public:
	DXF_LINE() { kind = DXF_KIND_LINE; }
	void Write_DXF(FILE *file) override;
	void Write_Map(FILE *file) override;

	double x1 = -1.0, y1 = -1.0, z1 = -1.0;
	double x2 = -1.0, y2 = -1.0, z2 = -1.0;
};

class DXF_ARC : public DXF_ENTITY
{
public:
	DXF_ARC() { kind = DXF_KIND_ARC; }
	void Write_DXF(FILE *file) override;
	void Write_Map(FILE *file) override;

	double x = -1.0, y = -1.0, z = 0.0;
	double radius = -1.0;
	double start_angle = -1.0, end_angle = -1.0; // degrees
};

class DXF_CIRCLE : public DXF_ENTITY
{
public:
	DXF_CIRCLE() { kind = DXF_KIND_CIRCLE; }
	void Write_Map(FILE *file) override;

	double x = -1.0, y = -1.0, z = 0.0;
	double radius = -1.0;
};

// A four-cornered entity: x, y, z of corner 1, then corners 2, 3 and 4.
class DXF_FACE : public DXF_ENTITY
{
public:
	// The entity's name, its layer and colour, then the twelve corner groups.
	void Write_DXF(FILE *file) override;
	// Kind, colour and the twelve corner values.
	void Write_Map(FILE *file) override;

	double corner[4][3] = {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}};

protected:
	explicit DXF_FACE(const char *name_) : name(name_) {}

private:
	const char *name;
};

class DXF_3DFACE : public DXF_FACE
{
public:
	DXF_3DFACE() : DXF_FACE("3DFACE") { kind = DXF_KIND_3DFACE; }
	// Ends with group 70 0: every edge visible.
	void Write_DXF(FILE *file) override;
};

// A filled quadrilateral; its corners run 1, 2, 4, 3 around its outline.
class DXF_SOLID : public DXF_FACE
{
public:
	DXF_SOLID() : DXF_FACE("SOLID") { kind = DXF_KIND_SOLID; }
};

class DXF_TEXT : public DXF_ENTITY
{
public:
	DXF_TEXT() { kind = DXF_KIND_TEXT; }
	// The rotation goes into the map in radians.
	void Write_Map(FILE *file) override;

	// Replaces the text; the length counts the terminator.
	void Set_Text(const char *value);
	const char *Text() const { return length ? text.c_str() : nullptr; }
	int Length() const { return length; }

	double x = -1.0, y = -1.0, z = -1.0;
	double height = 1.0;
	double width_factor = 1.0;
	int justification = 0;
	double rotation = 0.0; // degrees

private:
	int length = 0; // 0 while there is no text
	std::string text;
};

class DXF_POINT : public DXF_ENTITY
{
public:
	DXF_POINT() { kind = DXF_KIND_POINT; }
	void Write_Map(FILE *file) override;

	double x = -1.0, y = -1.0, z = 0.0;
};

// A polyline vertex while the polyline is read; no entity of its own.
class DXF_VERTEX : public DXF_ENTITY
{
public:
	double x = 0.0, y = 0.0, z = 0.0;
};

// One entry of the LAYER table; its colour is the layer's colour.
class DXF_LAYER : public DXF_ENTITY
{
public:
	void Write_DXF(FILE *file) override;
	// Copies the linetype name (cut to the field); nothing without one.
	void Set_Linetype(const char *text);

	int flags = 1;
	char linetype[DXF_NAME_LENGTH + 1] = "CONTINUOUS";
};

// A header variable that holds a 2-D point ("$EXTMIN", "$EXTMAX").
class DXF_HEADER_POINT
{
public:
	explicit DXF_HEADER_POINT(const char *name = "");
	// Groups 9 name, 10 x, 20 y.
	void Write_DXF(FILE *file) const;

	int given = 0;
	double x = -1.0, y = -1.0;
	char variable_name[68] = {0};
};
