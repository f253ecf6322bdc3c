// DXF_MAP_LAYER: a converted DXF site map shown as an overlay. It reads its .map file (or
// the records a conversion held in memory, graphics/dxfmap.h) at every drawing and draws
// the records in world coordinates on the layer's device, in the display colours of their
// DXF colours or all in one fixed colour; a map shows only in the view orientation (plan,
// row or column section) it was imported into.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "graphics/drawlayr.h"

// The display colour of a DXF colour number; 0 for colours without one (0 by block,
// 256 by layer, 10 to 255).
int DXF_To_Display_Colour(int colour);

// The layer type of the DXF site maps.
const int DXF_MAP_LAYER_TYPE = 110;

class DXF_MAP_LAYER : public DRAWING_LAYER
{
public:
	// The layer is named after the map file without its folder and extension.
	explicit DXF_MAP_LAYER(const char *map_file_name);
	void Draw_Layer(int flag) override;
	// The layer's "DXF Settings" window (made with it, in dxf_win.cpp); the caller adds it to
	// the window manager.
	UI_WINDOW_OBJECT *Edit_Settings() override;

	// The map file the project lists, also while the records are held in memory.
	const char *File_Name() const { return file_name.c_str(); }
	// The layer draws these records in place of its file's (a conversion that could not be
	// written beside its drawing).
	void Hold_Records(std::shared_ptr<const std::string> records_) { records = std::move(records_); }
	int Holds_Records() const { return records != nullptr; }
	// -1: the drawing's own colours; 0 to 15: every record in that display colour.
	int Fixed_Colour() const { return fixed_colour; }
	// A number outside 0 to 15 (a colour read from a file, say) means the drawing's own.
	void Set_Fixed_Colour(int colour);

	// Bytes of the .map read at a time while drawing.
	static const int READ_BUFFER = 16384;

private:
	std::string file_name;
	std::shared_ptr<const std::string> records;
	int fixed_colour = -1;
};
