// DXF site maps: the conversion of a user's DXF drawing into the two files the map layer
// works from, written beside the drawing: <base>.map, the drawing's lines, arcs, circles,
// texts, solids and points as binary records in the order they occur, and <base>.ext,
// the drawing's extents as four text lines (min x, max x, min y, max y).
//
// Only the subset of DXF the maps need is read: the header's extents, the LAYER table
// (for the colours of entities that give none) and the entities LINE, CIRCLE, ARC, POINT,
// TEXT, SOLID and POLYLINE (as lines); other sections, tables and entities are passed
// over. A drawing is accepted only when its "EOF" marker is reached.
//
// A drawing may lie in any folder (a project names its drawings by any path), so the files
// beside it are written only where they are this program's own: where nothing stands, or
// where a .map and .ext stand that read back as a conversion's (whole map records, four
// extents), each a plain file of the user with no other name. Anything else there (a link,
// another user's file, a file of another kind) stays as it is: the drawing is converted into
// memory instead (DXF_Map_Held), and so it is when the files cannot be written. The new
// files are made whole beside the old ones and renamed over them only then, so a failed
// conversion, or a failed write, leaves whatever stood there as it was; nothing is removed.
#pragma once

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "core/dllist.h"
#include "graphics/dxfent.h"

// Converts the drawing, or keeps the map files of an earlier conversion when they are the
// program's own and the .map carries the drawing's own modification time. Answers 1 when
// the map is ready, on disk as <base>.map (left in map_name) or held in memory
// (DXF_Map_Held); 0 when the name is no .dxf (map_name is the drawing's name then) or the
// drawing could not be read (DXF_Map_Error says why).
int Convert_DXF_Map(const char *dxf_name, std::string &map_name);
// What the last conversion left out (DXF_MAP_CONVERTER::Left_Out).
std::string DXF_Map_Left_Out();
// Why the last conversion failed; "" after one that succeeded.
const std::string &DXF_Map_Error();

// A conversion kept in memory, since its files could not be written beside the drawing.
struct DXF_HELD_MAP
{
	std::shared_ptr<const std::string> records; // the .map's bytes
	std::string extents;                        // the .ext's text; "" for a drawing without entities
	std::string why;                            // which file, and why: "<path> is a symbolic link; ..."
};
// The map of the last conversion when it is held in memory; null when it was written or kept
// on disk, or the conversion failed.
const DXF_HELD_MAP *DXF_Map_Held();

// 1 when the open file reads back as map records (each whole, of a kind the layer knows, the
// last ending the file), and as the four extents lines of a conversion.
int DXF_Map_Reads_Back(FILE *file);
int DXF_Extents_Read_Back(FILE *file);

// The codes of the lines the reader recognises: the line, after its leading blanks and
// tabs, equals one of these exactly.
enum DXF_LINE_CODE
{
	DXF_UNRECOGNISED = -1,
	DXF_G0,
	DXF_G1,
	DXF_G2,
	DXF_G6,
	DXF_G8,
	DXF_G9,
	DXF_G10,
	DXF_G11,
	DXF_G12,
	DXF_G13,
	DXF_G20,
	DXF_G21,
	DXF_G22,
	DXF_G23,
	DXF_G30,
	DXF_G31,
	DXF_G32,
	DXF_G33,
	DXF_G40,
	DXF_G41,
	DXF_G50,
	DXF_G51,
	DXF_G62,
	DXF_G66,
	DXF_G70,
	DXF_G72,
	DXF_SECTION,
	DXF_ENDSEC,
	DXF_EOF,
	DXF_HEADER,
	DXF_TABLES,
	DXF_BLOCKS,
	DXF_ENTITIES,
	DXF_EXTMIN,
	DXF_EXTMAX,
	DXF_LINE_WORD,
	DXF_INSERT,
	DXF_CIRCLE_WORD,
	DXF_ARC_WORD,
	DXF_TEXT_WORD,
	DXF_LAYER_WORD,
	DXF_TABLE,
	DXF_ENDTAB,
	DXF_POLYLINE,
	DXF_VERTEX_WORD,
	DXF_SEQEND,
	DXF_SOLID_WORD,
	DXF_POINT_WORD,
	DXF_RECOGNISED_LINES
};

// The code of a line as the reader sees it (leading blanks and tabs skipped).
int DXF_Line_Code(const char *line);

// One conversion at a time; the program keeps one converter.
class DXF_MAP_CONVERTER
{
public:
	DXF_MAP_CONVERTER();
	~DXF_MAP_CONVERTER();
	DXF_MAP_CONVERTER(const DXF_MAP_CONVERTER &) = delete;
	DXF_MAP_CONVERTER &operator=(const DXF_MAP_CONVERTER &) = delete;

	int Convert_DXF_Map(const char *dxf_name, std::string &map_name);
	const std::string &Error() const { return error; }
	// After a conversion that read the drawing: what it held that a site map cannot show,
	// as "3 LWPOLYLINE, 1 SPLINE" (types in alphabetical order); empty when nothing was left
	// out or the conversion kept an earlier map.
	std::string Left_Out() const;
	const DXF_HELD_MAP *Held() const { return held.records ? &held : nullptr; }

private:
	int Parse_DXF_File(FILE *dxf);
	int Read_DXF_Line();
	const char *Text() const { return line.c_str(); }
	double Real_Value();
	int Int_Value();
	void Skip_Until(int code);
	void Skip_Pairs_To_Zero();

	void Read_Section();
	void Read_Header();
	void Read_Header_Point(DXF_HEADER_POINT &point);
	void Read_Tables();
	void Read_Layer_Table();
	void Read_Layer_Entry();
	void Read_Entities();
	void Read_Line();
	void Read_Circle();
	void Read_Arc();
	void Read_Point();
	void Read_Text();
	void Read_Solid();
	void Read_Polyline();
	void Read_Vertex(DXF_VERTEX &vertex);
	// A group whose value is a real field of the entity being read.
	struct GROUP_FIELD
	{
		int code;
		double *value;
	};
	// Reads the groups of an entity up to the "0" that ends it: the fields' codes set their
	// values, 8 and 62 the layer and colour, `other` takes what it knows (answering 1); any
	// other code's value is passed over. 0 when the file ended first.
	int Read_Groups(DXF_ENTITY &entity, std::initializer_list<GROUP_FIELD> fields, int &colour_given,
		const std::function<int(int)> &other = nullptr);
	// Reads the value of a group common to every entity (8 layer, 62 colour); 1 when the
	// code was one of them.
	int Common_Group(int code, DXF_ENTITY &entity, int &colour_given);
	void Finish_Entity(DXF_ENTITY &entity, int colour_given);
	void Write_Record(DXF_ENTITY &entity);
	void Layer_Colour(DXF_ENTITY &entity);
	void Widen(double x, double y);
	void Write_Extents();
	// Puts the records and extents in the files beside the drawing; "" when they are there,
	// else which file could not be written and why (nothing is changed then).
	std::string Put_Files(const std::string &records);

	DLLIST<DXF_LAYER> layers;
	int end_flag = 0;
	std::string line; // the last line read, whole, without its leading blanks
	long line_number = 0;
	double min_x = 0.0, min_y = 0.0, max_x = 0.0, max_y = 0.0;
	DXF_HEADER_POINT ext_min;
	DXF_HEADER_POINT ext_max;
	int vertex_flags = 0;
	FILE *dxf = nullptr;
	FILE *map_file = nullptr; // the records, gathered in memory
	std::string map_name, extents_name;
	std::string extents_text; // written at the end of the entities
	DXF_HELD_MAP held;
	// Entities of types a map does not show, counted by type.
	std::map<std::string, int> left_out;
	// A number that no drawing can hold (infinite, not a number) was read, or text where a
	// number belongs (then kept in bad_number_text).
	long bad_number_line = 0;
	int bad_number_is_text = 0;
	std::string bad_number_text;
	// Notes the first such line: text that is not a number, all of it, or one out of range.
	void Bad_Number(int not_a_number);
	std::string error;
};
