/*
 * Turns drawing entities held in memory into DXF text or into binary map records. On the text
 * side, an entity writes its groups through the Write_Group overloads, which choose the value's
 * format from the group code. On the map side, an entity writes kind and colour and then its own
 * values through Put_Map_Int and Put_Map_Real, which Map_Int and Map_Real reverse. Map records
 * carry no field names or separators, so a reader depends on the exact order and size of what is
 * written here.
 */
#include "graphics/dxfent.h"

#include "core/utf8.h"

#include <cstring>

// ---------------------------------------------------------------- groups

// Codes below 10 carry text, 10 to 59 reals, 60 and above integers.
static int Is_Real_Code(int code)
{
	return code >= 10 && code <= 59;
}

void Write_Group(FILE *file, int code, const char *value)
{
	// A null value still writes an empty line, so codes and values stay paired.
	std::fprintf(file, "%3d\n%s\n", code, value ? value : "");
}

void Write_Group(FILE *file, int code, double value)
{
	// A real given with a code of 60 or above loses its fraction: 7.9 is written as 7. It must fit
	// an int.
	if (Is_Real_Code(code) || code < 10)
		std::fprintf(file, "%3d\n%f\n", code, value);
	else
		std::fprintf(file, "%3d\n%d\n", code, static_cast<int>(value));
}

void Write_Group(FILE *file, int code, int value)
{
	if (Is_Real_Code(code))
		std::fprintf(file, "%3d\n%f\n", code, static_cast<double>(value));
	else
		std::fprintf(file, "%3d\n%d\n", code, value);
}

void Begin_Section(FILE *file, const char *name)
{
	Write_Group(file, 0, "SECTION");
	Write_Group(file, 2, name);
}

void End_Section(FILE *file)
{
	Write_Group(file, 0, "ENDSEC");
}

void Write_EOF(FILE *file)
{
	Write_Group(file, 0, "EOF");
}

void Begin_Table(FILE *file, const char *name)
{
	Write_Group(file, 0, "TABLE");
	Write_Group(file, 2, name);
}

void Begin_Layer_Table(FILE *file, int count)
{
	Begin_Table(file, "LAYER");
	Write_Group(file, 70, count);
}

void End_Table(FILE *file)
{
	Write_Group(file, 0, "ENDTAB");
}

// ---------------------------------------------------------------- map numbers

void Put_Map_Int(FILE *file, int32_t value)
{
	uint32_t u = static_cast<uint32_t>(value);
	unsigned char bytes[4];
	// Shifting an unsigned copy gives the same bytes on any host, negative values included: 258
	// becomes 02 01 00 00.
	for (int i = 0; i < 4; ++i)
		bytes[i] = static_cast<unsigned char>(u >> (8 * i));
	std::fwrite(bytes, 1, sizeof bytes, file);
}

void Put_Map_Real(FILE *file, double value)
{
	uint64_t u;
	// Copies the bit pattern, not the number, so the value comes back exactly.
	std::memcpy(&u, &value, sizeof u);
	unsigned char bytes[8];
	for (int i = 0; i < 8; ++i)
		bytes[i] = static_cast<unsigned char>(u >> (8 * i));
	std::fwrite(bytes, 1, sizeof bytes, file);
}

int32_t Map_Int(const unsigned char *bytes)
{
	uint32_t u = 0;
	// Starts at the highest byte, the last one stored: 02 01 00 00 gives 258 again.
	for (int i = 3; i >= 0; --i)
		u = (u << 8) | bytes[i];
	return static_cast<int32_t>(u);
}

double Map_Real(const unsigned char *bytes)
{
	uint64_t u = 0;
	for (int i = 7; i >= 0; --i)
		u = (u << 8) | bytes[i];
	double value;
	std::memcpy(&value, &u, sizeof value);
	return value;
}

// ---------------------------------------------------------------- names

static void Copy_Name(char *field, const char *text)
{
	Gv_Copy_Cut(field, DXF_NAME_LENGTH + 1, text);
}

void DXF_ENTITY::Set_Layer_Name(const char *text)
{
	// Null keeps the present name, which is still cleaned below.
	if (text)
		Copy_Name(layer_name, text);
	// Other programs take only letters and digits in a layer name.
	for (char *c = layer_name; *c; ++c)
	{
		// Works on bytes, so a two-byte UTF-8 letter becomes two underscores; "Wall-1" becomes
		// "Wall_1".
		unsigned char b = static_cast<unsigned char>(*c);
		if (!((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')))
			*c = '_';
	}
}

void DXF_ENTITY::Copy_Layer_Name(const char *text)
{
	// Unlike Set_Layer_Name, null empties the name.
	Copy_Name(layer_name, text ? text : "");
}

void DXF_LAYER::Set_Linetype(const char *text)
{
	if (text)
		Copy_Name(linetype, text);
}

// ---------------------------------------------------------------- DXF text

void DXF_ENTITY::Write_DXF(FILE *file)
{
	Write_Group(file, 8, layer_name);
	Write_Group(file, 62, colour);
}

void DXF_LINE::Write_DXF(FILE *file)
{
	Write_Group(file, 0, "LINE");
	// Follows group 0, which opens the entity in DXF.
	DXF_ENTITY::Write_DXF(file);
	Write_Group(file, 10, x1);
	Write_Group(file, 20, y1);
	Write_Group(file, 30, z1);
	Write_Group(file, 11, x2);
	Write_Group(file, 21, y2);
	Write_Group(file, 31, z2);
}

void DXF_ARC::Write_DXF(FILE *file)
{
	Write_Group(file, 0, "ARC");
	DXF_ENTITY::Write_DXF(file);
	Write_Group(file, 10, x);
	Write_Group(file, 20, y);
	Write_Group(file, 30, z);
	Write_Group(file, 40, radius);
	Write_Group(file, 50, start_angle);
	Write_Group(file, 51, end_angle);
}

void DXF_FACE::Write_DXF(FILE *file)
{
	Write_Group(file, 0, name);
	DXF_ENTITY::Write_DXF(file);
	for (int i = 0; i < 4; ++i)
	{
		// The corner index is added to the code: the third corner, i = 2, uses 12, 22 and 32.
		Write_Group(file, 10 + i, corner[i][0]);
		Write_Group(file, 20 + i, corner[i][1]);
		Write_Group(file, 30 + i, corner[i][2]);
	}
}

void DXF_3DFACE::Write_DXF(FILE *file)
{
	DXF_FACE::Write_DXF(file);
	// The literal 0 is an int, so the integer overload is taken, not the text one with a null
	// pointer.
	Write_Group(file, 70, 0);
}

void DXF_LAYER::Write_DXF(FILE *file)
{
	Write_Group(file, 0, "LAYER");
	// A table entry carries its name in group 2, not 8, so the base method is not used.
	Write_Group(file, 2, layer_name);
	Write_Group(file, 70, flags);
	Write_Group(file, 62, colour);
	Write_Group(file, 6, linetype);
}

DXF_HEADER_POINT::DXF_HEADER_POINT(const char *name)
{
	// The field starts zeroed and its last byte is never copied to, so a cut name stays
	// terminated.
	std::strncpy(variable_name, name ? name : "", sizeof variable_name - 1);
}

void DXF_HEADER_POINT::Write_DXF(FILE *file) const
{
	Write_Group(file, 9, variable_name);
	Write_Group(file, 10, x);
	Write_Group(file, 20, y);
}

// ---------------------------------------------------------------- map records

void DXF_ENTITY::Write_Map(FILE *file)
{
	// Kind comes first because DXF_Map_Reads_Back uses it to find the record's size.
	Put_Map_Int(file, kind);
	Put_Map_Int(file, colour);
}

void DXF_LINE::Write_Map(FILE *file)
{
	DXF_ENTITY::Write_Map(file);
	// Six reals make the 48 bytes that RECORD_BYTES in dxfmap.cpp lists for a line; change both
	// together.
	for (double v : {x1, y1, z1, x2, y2, z2})
		Put_Map_Real(file, v);
}

void DXF_ARC::Write_Map(FILE *file)
{
	DXF_ENTITY::Write_Map(file);
	// z is left out, which leaves 40 bytes.
	for (double v : {x, y, radius, start_angle, end_angle})
		Put_Map_Real(file, v);
}

void DXF_CIRCLE::Write_Map(FILE *file)
{
	DXF_ENTITY::Write_Map(file);
	for (double v : {x, y, radius})
		Put_Map_Real(file, v);
}

void DXF_FACE::Write_Map(FILE *file)
{
	DXF_ENTITY::Write_Map(file);
	for (const auto &c : corner)
		for (double v : c)
			Put_Map_Real(file, v);
}

void DXF_TEXT::Set_Text(const char *value)
{
	if (!value)
	{
		text.clear();
		length = 0;
		return;
	}
	text = value;
	// "AB" gives 3 and an empty string 1, so only null text has length 0.
	length = static_cast<int>(text.size()) + 1;
}

void DXF_TEXT::Write_Map(FILE *file)
{
	DXF_ENTITY::Write_Map(file);
	Put_Map_Real(file, x);
	Put_Map_Real(file, y);
	Put_Map_Int(file, length);
	// The stored length includes the terminating zero, which DXF_Map_Reads_Back checks. The fields
	// after the text take 28 bytes.
	if (length)
		std::fwrite(text.c_str(), 1, static_cast<size_t>(length), file);
	Put_Map_Real(file, height);
	Put_Map_Real(file, width_factor);
	Put_Map_Int(file, justification);
	// The map has always held this value of pi; the layer reads it back with the full one.
	Put_Map_Real(file, rotation * 3.141592 / 180.0);
}

void DXF_POINT::Write_Map(FILE *file)
{
	DXF_ENTITY::Write_Map(file);
	Put_Map_Real(file, x);
	Put_Map_Real(file, y);
}
