/*
 * Turns a drawing pass into a DXF text file. Begin_Draw opens the output, widens the view to the
 * whole world and writes the header, the layer table and the start of the entities section. The
 * primitives then append entities through Write_Entity, and End_Draw puts the view back, ends the
 * file and commits it. The integer primitives convert their points to world coordinates and hand
 * them to the floating-point ones. A failure sets the aborted flag, which stops further entities,
 * and Flush reports the stored message once.
 */
#include "graphics/dxf_dev.h"

#include <cstring>
#include <vector>

#include "core/numfmt.h"
#include "core/safefile.h"
#include "core/utf8.h"
#include "graphics/draw_man.h"
#include "graphics/drawlayr.h"
#include "graphics/dxfent.h"
#include "kit/ui_env.h"
#include "kit/ui_hlp.h"
#include "kit/ui_win.h"
#include "widgets/events.h"


// Reverses DXF_To_Display_Colour for the colours listed: display 4 gives 1, and DXF 1 reads back
// as 4. DXF 9 also reads as display 4, so it comes back as 1.
int Display_To_DXF_Colour(int colour)
{
	switch (colour)
	{
	case 1:
		return 5;
	case 2:
		return 3;
	case 3:
		return 4;
	case 4:
		return 1;
	case 5:
		return 6;
	case 8:
		return 8;
	case 14:
		return 2;
	case 15:
		return 7;
	default:
		return 256;
	}
}

// The colour a pattern draws in: the mean of its two colours.
static int Palette_Colour(const UI_PALETTE *palette)
{
	// Without a palette the result is 0, which has no DXF colour and is written as 256. The
	// division drops a half: 1 and 4 give 2, written as DXF 3.
	if (!palette)
		return 0;
	return (palette->colorForeground + palette->colorBackground) / 2;
}

DXF_DEVICE::DXF_DEVICE(WORLD_VIEW *view) : DEVICE(view)
{
	type = DEVICE_DXF;
	Set_Device_Name("DXF Format on FILE:");
}

DXF_DEVICE::~DXF_DEVICE()
{
	// An unfinished file never replaces the one it was meant for.
	output.reset();
	// The stream is borrowed from output, so the pointer must not outlive it; the two are cleared
	// together wherever a pass ends.
	file = nullptr;
}

int DXF_DEVICE::Save_Settings(FILE *settings)
{
	if (!settings)
		return 0;
	return std::fputc(DEVICE_DXF, settings) == EOF ? 0 : 1;
}

void DXF_DEVICE::Compute_Scale()
{
	// Coordinates go out as world units times the view's factors, with no fitting to pixels, so
	// both scales stay at 1.
	x_scale = 1.0;
	y_scale = 1.0;
}

void DXF_DEVICE::Device_To_World(double dx, double dy, double *wx, double *wy)
{
	*wx = dx;
	*wy = dy;
}

double DXF_DEVICE::World_To_Device_X(double wx)
{
	return wx * world_view->X_Factor();
}

double DXF_DEVICE::World_To_Device_Y(double wy)
{
	return wy * world_view->Y_Factor();
}

void DXF_DEVICE::Set_Output_File(const char *name)
{
	// A null name is kept as an empty one, which makes the next Begin_Draw fail instead of opening
	// a file.
	file_name = name ? name : "";
}

int DXF_DEVICE::Text_Width(const char *text)
{
	if (!text)
		return 0;
	// Counts each character as wide as a capital I: an advance of 6 with a width factor of 1.5
	// makes a text of four characters 36 wide. The font's selected character is put back
	// afterwards, because measuring must not disturb whoever selected it.
	STROKE_FONT &font = Stroke_Font();
	int selected = font.Current_Index();
	font.Select_Char('I');
	double advance = font.Char_Width();
	font.Select_Position(selected);
	return Round_Int(advance * width_factor * static_cast<double>(Gv_Characters(text)));
}

void DXF_DEVICE::Fail(const char *format)
{
	// The format takes the file name as its one argument. Clearing failure_shown lets Flush report
	// the message, and aborted makes the primitives return early until the next Begin_Draw.
	failure = Gv_Format(format, file_name.c_str());
	failure_shown = 0;
	aborted = 1;
}

void DXF_DEVICE::Begin_Draw(UI_WINDOW_OBJECT *window)
{
	// What the previous pass left is cleared before anything can fail, so that End_Draw and Flush
	// see the state of this pass alone. Setting failure_shown to 1 means there is nothing to
	// report yet.
	aborted = 0;
	view_saved = 0;
	failure.clear();
	failure_shown = 1;
	layer_list = nullptr;
	output.reset();
	file = nullptr;
	if (!file_name.empty())
	{
		output = std::make_unique<SAFE_FILE>(file_name);
		file = output->File();
	}
	if (!file)
	{
		output.reset();
		Fail("Unable to create the DXF file %s");
		return;
	}

	// The file holds the whole world, whatever part of it the screen shows.
	saved_view[0] = View_Min_X();
	saved_view[1] = View_Min_Y();
	saved_view[2] = View_Max_X();
	saved_view[3] = View_Max_Y();
	view_saved = 1;
	// The four limits must be saved before this call changes them. The extents written below come
	// from the widened view, so the call cannot move further down either.
	Reset_View();

	Begin_Section(file, "HEADER");
	const int *region = Device_Region();
	DXF_HEADER_POINT minimum("$EXTMIN");
	DXF_HEADER_POINT maximum("$EXTMAX");
	// The minimum takes x from element 0 and y from element 3, the maximum x from 2 and y from 1:
	// device y runs down while world y runs up.
	world_view->Device_To_World(region[0], region[3], &minimum.x, &minimum.y);
	world_view->Device_To_World(region[2], region[1], &maximum.x, &maximum.y);
	minimum.Write_DXF(file);
	maximum.Write_DXF(file);
	End_Section(file);

	if (window)
		layer_list = Ask(window, DM_LAYER_LIST);

	Begin_Section(file, "TABLES");
	DXF_LAYER entry;
	entry.flags = 0;
	entry.Set_Linetype("CONTINUOUS");
	// Layers are coloured from 2 upwards in list order, so three layers get 2, 3 and 4. Entities
	// written with colour 256 show in the colour given here.
	int counter = 1;
	if (layer_list)
	{
		Begin_Layer_Table(file, layer_list->Count());
		for (DRAWING_LAYER *layer = layer_list->First(); layer; layer = layer_list->Next())
		{
			entry.Set_Layer_Name(layer->Layer_Name());
			entry.colour = ++counter;
			entry.Write_DXF(file);
		}
	}
	else
	{
		// Without a list the table holds the one layer "0", the same name Write_Entity falls back
		// on, so the entities still refer to a layer that is declared.
		Begin_Layer_Table(file, 1);
		entry.Set_Layer_Name("0");
		entry.colour = 2;
		entry.Write_DXF(file);
	}
	End_Table(file);
	End_Section(file);

	Begin_Section(file, "ENTITIES");
	// An error while writing the header or the tables is caught here, before the first entity.
	Check_Writes();
}

void DXF_DEVICE::End_Draw()
{
	// Only a view this pass saved goes back: a pass that never started leaves the zoom.
	if (view_saved)
	{
		Set_View_Min(saved_view[0], saved_view[1]);
		Set_View_Max(saved_view[2], saved_view[3]);
		view_saved = 0;
	}
	// Dropping the output without Commit leaves an existing file of that name as it was. The view
	// has already been restored, so an aborted pass does not change the zoom.
	if (aborted || !file)
	{
		output.reset();
		file = nullptr;
		return;
	}
	End_Section(file);
	Write_EOF(file);
	file = nullptr;
	// The result is kept across the reset, and a failed commit is recorded for Flush like any
	// other failure.
	int written = output->Commit();
	output.reset();
	if (!written)
		Fail("Unable to write the DXF file %s");
}

void DXF_DEVICE::Flush()
{
	// The mark is set before the message is shown, so a Flush reached while the message is open
	// does not show it again.
	if (failure_shown)
		return;
	failure_shown = 1;
	if (UI_WINDOW_OBJECT::errorSystem)
		UI_WINDOW_OBJECT::errorSystem->Report_Error(UI_WINDOW_OBJECT::windowManager, 0, failure.c_str());
}

void DXF_DEVICE::Check_Writes()
{
	// A full disk shows as an error on the stream: the pass stops at the next layer.
	if (file && std::ferror(file))
		Fail("Unable to write the DXF file %s");
}

void DXF_DEVICE::Write_Entity(DXF_ENTITY &entity, int colour_)
{
	// The name comes from the list's current element, so entities land on the right DXF layer only
	// while the list stands at the layer being drawn. The stream is used unchecked here: Line,
	// Ellipse and Rectangle test it before they call.
	DRAWING_LAYER *layer = layer_list ? layer_list->Current() : nullptr;
	entity.Set_Layer_Name(layer ? layer->Layer_Name() : "0");
	entity.colour = Display_To_DXF_Colour(colour_);
	entity.Write_DXF(file);
	Check_Writes();
}

void DXF_DEVICE::Line(double x1, double y1, double x2, double y2, int colour_, int, int)
{
	if (aborted || !file)
		return;
	DXF_LINE line;
	line.x1 = World_To_Device_X(x1);
	line.y1 = World_To_Device_Y(y1);
	line.z1 = 0.0;
	line.x2 = World_To_Device_X(x2);
	line.y2 = World_To_Device_Y(y2);
	line.z2 = 0.0;
	Write_Entity(line, colour_);
}

void DXF_DEVICE::Ellipse(double cx, double cy, double start_angle, double end_angle, double radius, int colour_, int,
	int)
{
	if (aborted || !file)
		return;
	// A full circle is written as an arc too.
	DXF_ARC arc;
	arc.x = World_To_Device_X(cx);
	arc.y = World_To_Device_Y(cy);
	arc.z = 0.0;
	arc.radius = radius;
	arc.start_angle = start_angle;
	arc.end_angle = end_angle;
	Write_Entity(arc, colour_);
}

void DXF_DEVICE::Polygon(int count, const double *points, int colour_, int, int)
{
	// A count of n points makes n - 1 lines, so 5 points make 4 and fewer than 2 make none. An
	// aborted pass needs no test here because Line makes it.
	if (!points)
		return;
	// Open as given: a closed figure repeats its first point.
	for (int k = 0; k + 1 < count; ++k)
		Line(points[2 * k], points[2 * k + 1], points[2 * k + 2], points[2 * k + 3], colour_, 1, 0);
}

void DXF_DEVICE::Pattern_Polygon(int count, const double *points, const UI_PALETTE *palette, int fill,
	int xor_mode_)
{
	Polygon(count, points, Palette_Colour(palette), fill, xor_mode_);
}

void DXF_DEVICE::Rectangle(double x1, double y1, double x2, double y2, int colour_, int, int fill, int)
{
	if (aborted || !file)
		return;
	double X1 = World_To_Device_X(x1), Y1 = World_To_Device_Y(y1);
	double X2 = World_To_Device_X(x2), Y2 = World_To_Device_Y(y2);
	// With fill 0 the corners go round the outline: from (0,0) to (4,2) they are (0,0), (0,2),
	// (4,2), (4,0). Any other fill writes a solid, with the last two exchanged.
	if (fill == 0)
	{
		DXF_3DFACE face;
		const double corners[4][2] = {{X1, Y1}, {X1, Y2}, {X2, Y2}, {X2, Y1}};
		for (int i = 0; i < 4; ++i)
		{
			face.corner[i][0] = corners[i][0];
			face.corner[i][1] = corners[i][1];
			face.corner[i][2] = 0.0;
		}
		Write_Entity(face, colour_);
	}
	else
	{
		// A filled quadrilateral lists its corners in the zigzag order of the format.
		DXF_SOLID solid;
		const double corners[4][2] = {{X1, Y1}, {X1, Y2}, {X2, Y1}, {X2, Y2}};
		for (int i = 0; i < 4; ++i)
		{
			solid.corner[i][0] = corners[i][0];
			solid.corner[i][1] = corners[i][1];
			solid.corner[i][2] = 0.0;
		}
		Write_Entity(solid, colour_);
	}
}

void DXF_DEVICE::Pattern_Rectangle(double x1, double y1, double x2, double y2, const UI_PALETTE *palette, int width,
	int fill, int xor_mode_)
{
	Rectangle(x1, y1, x2, y2, Palette_Colour(palette), width, fill, xor_mode_);
}

void DXF_DEVICE::I_Line(int x0, int y0, int x1, int y1, int colour_, int width, int xor_mode_)
{
	double wx0, wy0, wx1, wy1;
	// The view's conversion is needed here, since the device's own Device_To_World returns its
	// input unchanged. Line applies the axis factors afterwards.
	world_view->Device_To_World(x0, y0, &wx0, &wy0);
	world_view->Device_To_World(x1, y1, &wx1, &wy1);
	Line(wx0, wy0, wx1, wy1, colour_, width, xor_mode_);
}

void DXF_DEVICE::I_Rectangle(int left, int top, int right, int bottom, int colour_, int width, int fill,
	int xor_mode_)
{
	double x1, y1, x2, y2;
	world_view->Device_To_World(left, top, &x1, &y1);
	world_view->Device_To_World(right, bottom, &x2, &y2);
	Rectangle(x1, y1, x2, y2, colour_, width, fill, xor_mode_);
}

void DXF_DEVICE::I_Polygon(int count, const int *points, int colour_, int fill, int xor_mode_)
{
	if (!points || count < 2)
		return;
	std::vector<double> world(2 * static_cast<size_t>(count));
	for (int k = 0; k < count; ++k)
		world_view->Device_To_World(points[2 * k], points[2 * k + 1], &world[2 * k], &world[2 * k + 1]);
	Polygon(count, world.data(), colour_, fill, xor_mode_);
}

void DXF_DEVICE::I_Circle(int cx, int cy, double start_angle, double end_angle, int radius, int colour_, int fill,
	int xor_mode_)
{
	double wx, wy;
	world_view->Device_To_World(cx, cy, &wx, &wy);
	// Turns a radius in device units into world units along each axis and keeps the larger. With
	// factors of 1, radius 4, a region 200 wide and 100 high and a view of 1000 by 300, x gives 4
	// * 1000 / 200 = 20 and y gives 4 * 300 / 100 = 12, so the circle gets radius 20. The factor
	// is divided out again because Ellipse expects world units.
	const int *draw = Draw_Region();
	double xf = world_view->X_Factor();
	double yf = world_view->Y_Factor();
	double dw = static_cast<double>(draw[2]) - draw[0];
	double dh = static_cast<double>(draw[3]) - draw[1];
	// An axis without extent on the device gives no radius along it.
	double rx = dw != 0.0 ? radius * xf * (View_Max_X() - View_Min_X()) / dw : 0.0;
	double ry = dh != 0.0 ? radius * yf * (View_Max_Y() - View_Min_Y()) / dh : 0.0;
	double world_radius;
	if (rx > ry)
		world_radius = xf != 0.0 ? rx / xf : 0.0;
	else
		world_radius = yf != 0.0 ? ry / yf : 0.0;
	Ellipse(wx, wy, start_angle, end_angle, world_radius, colour_, fill, xor_mode_);
}
