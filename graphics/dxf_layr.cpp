/*
 * Replays a converted site map on the layer's device. Draw_Layer works out the text scales, opens
 * the held records or the .map file as a stream, and then takes record after record: eight bytes
 * of kind and colour, followed by a body whose size depends on the kind. MAP_READER loads each
 * piece into one buffer and hands out its numbers in sequence, so every Int or Real needs an
 * earlier Read that covers it. The progress total is the size in bytes, and the steps are the
 * bytes consumed.
 */
#include "graphics/dxf_layr.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "graphics/device.h"
#include "graphics/drawprog.h"
#include "graphics/dxfent.h"

int DXF_To_Display_Colour(int colour)
{
	// The index is the DXF number. Entry 0 is not reached, because the test below sends 0 and
	// everything above 9 to display colour 0.
	static const int display[10] = {0, 4, 14, 2, 3, 1, 5, 15, 8, 4};
	return colour >= 1 && colour <= 9 ? display[colour] : 0;
}

DXF_MAP_LAYER::DXF_MAP_LAYER(const char *map_file_name) : file_name(map_file_name ? map_file_name : "")
{
	// The folder is cut off before the dot is looked for, so a dot in a folder name does no harm.
	// Only the last extension goes: "maps/site.v2.map" gives "site.v2".
	size_t slash = file_name.rfind('/');
	std::string name = file_name.substr(slash == std::string::npos ? 0 : slash + 1);
	size_t dot = name.rfind('.');
	if (dot != std::string::npos)
		name.erase(dot);
	Set_Layer_Name(name.c_str());
	type = DXF_MAP_LAYER_TYPE;
	deletable = 1;
	switchable = 1;
}

void DXF_MAP_LAYER::Set_Fixed_Colour(int colour)
{
	fixed_colour = colour >= 0 && colour <= 15 ? colour : -1;
}

// Device units per world unit of one axis for the text sizes; 0 when the view has no
// extent along it.
static double Text_Scale(int draw_low, int draw_high, double view_low, double view_high, double factor)
{
	double span = (view_high - view_low) * factor;
	if (span == 0.0 || !std::isfinite(span))
		return 0.0;
	// The 1.0 counts both end pixels: pixels 0 to 199 over a span of 100 give 200 / 100 = 2. A
	// span so small that the quotient overflows gives 0.
	double s = (static_cast<double>(draw_high) - draw_low + 1.0) / span;
	return std::isfinite(s) ? s : 0.0;
}

namespace
{
// The .map file, read record by record; a short read ends the drawing.
class MAP_READER
{
public:
	explicit MAP_READER(FILE *file_) : file(file_) {}
	int Read(size_t bytes)
	{
		// Each Read overwrites the buffer, so the values of the last piece must be taken first. A
		// request larger than the buffer fails like a short read, while one of zero bytes
		// succeeds, which lets an empty text through.
		if (bytes > sizeof buffer || std::fread(buffer, 1, bytes, file) != bytes)
			return 0;
		at = 0;
		return 1;
	}
	// Seeking beyond the end of a file can succeed; the Read that follows then comes up short and
	// ends the drawing.
	int Skip(long bytes) { return std::fseek(file, bytes, SEEK_CUR) == 0; }
	int32_t Int()
	{
		int32_t v = Map_Int(buffer + at);
		at += 4;
		return v;
	}
	double Real()
	{
		double v = Map_Real(buffer + at);
		at += 8;
		return v;
	}
	unsigned char *Bytes() { return buffer; }

private:
	FILE *file;
	unsigned char buffer[256];
	size_t at = 0;
};
}

void DXF_MAP_LAYER::Draw_Layer(int)
{
	// A map belongs to the view it was imported into.
	if (Layer_View() != Show_By() || !device)
		return;

	const int *draw = device->Draw_Region();
	WORLD_VIEW *view = device->W_View();
	double x_factor = view->X_Factor();
	double y_factor = view->Y_Factor();
	double sx = Text_Scale(draw[0], draw[2], view->View_Min_X(), view->View_Max_X(), x_factor);
	double sy = Text_Scale(draw[1], draw[3], view->View_Min_Y(), view->View_Max_Y(), y_factor);
	// With the aspect kept, both axes use the smaller scale: 2 and 3 with factors of 1 become 2
	// and 2, so letters keep their proportions.
	if (view->Keep_Aspect())
	{
		double s = sx < sy ? sx : sy;
		sx = s * x_factor;
		sy = s * y_factor;
	}
	else
	{
		sx *= x_factor;
		sy *= y_factor;
	}

	FILE *file = nullptr;
	long long size = 0;
	if (records)
	{
		if (records->empty())
			return;
		// The stream reads the string in place, which the layer's shared pointer keeps alive. The
		// cast is acceptable because a stream opened for reading does not write to it.
		file = fmemopen(const_cast<char *>(records->data()), records->size(), "rb");
		size = static_cast<long long>(records->size());
	}
	else if ((file = std::fopen(file_name.c_str(), "rb")))
	{
		// The buffer has to be set before the first read from the stream.
		std::setvbuf(file, nullptr, _IOFBF, READ_BUFFER);
		struct stat status;
		size = fstat(fileno(file), &status) == 0 ? static_cast<long long>(status.st_size) : 0;
	}
	if (!file)
		return;
	// The indicator takes an int, so larger sizes are cut to INT_MAX.
	Draw_Progress(size > INT_MAX ? INT_MAX : static_cast<int>(size));

	MAP_READER in(file);
	while (in.Read(8))
	{
		int kind = in.Int();
		int colour = DXF_To_Display_Colour(in.Int());
		Draw_Progress_Step(8);
		if (fixed_colour >= 0)
			colour = fixed_colour;
		int complete = 1;
		switch (kind)
		{
		case DXF_KIND_LINE:
			if (!(complete = in.Read(48)))
				break;
			{
				double x1 = in.Real(), y1 = in.Real();
				// Heights are not drawn but must still be read, or the next value would be taken
				// from the wrong place.
				in.Real();
				double x2 = in.Real(), y2 = in.Real();
				device->Line(x1, y1, x2, y2, colour, 1, 0);
			}
			Draw_Progress_Step(48);
			break;
		case DXF_KIND_ARC:
			if (!(complete = in.Read(40)))
				break;
			{
				double x = in.Real(), y = in.Real(), radius = in.Real();
				double start = in.Real(), end = in.Real();
				// An arc that passes 0 degrees gets an end beyond 360: 350 to 10 becomes 350 to
				// 370. Equal angles become a full circle.
				if (end <= start)
					end += 360.0;
				device->Ellipse(x, y, start, end, radius, colour, 0, 0);
			}
			Draw_Progress_Step(40);
			break;
		case DXF_KIND_CIRCLE:
			if (!(complete = in.Read(24)))
				break;
			{
				double x = in.Real(), y = in.Real(), radius = in.Real();
				device->Ellipse(x, y, 0.0, 360.0, radius, colour, 0, 0);
			}
			Draw_Progress_Step(24);
			break;
		case DXF_KIND_3DFACE:
			if (!(complete = in.Read(96)))
				break;
			{
				double p[4][2];
				for (auto &corner : p)
				{
					corner[0] = in.Real();
					corner[1] = in.Real();
					in.Real();
				}
				for (int i = 0; i < 4; ++i)
					device->Line(p[i][0], p[i][1], p[(i + 1) % 4][0], p[(i + 1) % 4][1], colour, 1, 0);
			}
			Draw_Progress_Step(96);
			break;
		case DXF_KIND_TEXT:
		{
			if (!(complete = in.Read(20)))
				break;
			double x = in.Real(), y = in.Real();
			int32_t n = in.Int();
			// A length no text can have marks a damaged file: nothing more of it is read.
			if (!(complete = n >= 0))
				break;
			// At most 255 bytes are copied into the 256 zeroed ones, so the text always ends in a
			// zero. For a length of 300, 255 bytes are kept and 45 skipped, which brings the
			// stream to the height.
			char text[256] = {0};
			size_t kept = n > 255 ? 255 : static_cast<size_t>(n);
			if (!(complete = in.Read(kept)))
				break;
			std::memcpy(text, in.Bytes(), kept);
			if (n > 255 && !(complete = in.Skip(n - 255)))
				break;
			if (!(complete = in.Read(28)))
				break;
			double height = in.Real(), width = in.Real();
			in.Int(); // the justification is not drawn
			double rotation = in.Real();
			// The stored rotation is in radians and the device takes whole degrees: 1.5708 gives
			// 90.
			int angle = Round_Int(rotation * 180.0 / 3.141592653589793);
			device->Set_Text_Height(static_cast<float>(Round_Int(height * sy)));
			// The stored width is a proportion of the height: height 2.5, width 0.8 and a scale of
			// 4 give 8.
			device->Set_Text_Width(static_cast<float>(Round_Int(height * width * sx)));
			device->Text(Round_Int(device->Map_X(x)), Round_Int(device->Map_Y(y)), text, colour, angle, -1, 0, 1);
			// The 48 bytes are the 20 before the text and the 28 after it. The test keeps the sum
			// from overflowing.
			Draw_Progress_Step(n > INT_MAX - 48 ? INT_MAX : 48 + n);
			break;
		}
		case DXF_KIND_SOLID:
			if (!(complete = in.Read(96)))
				break;
			{
				double c[4][2];
				for (auto &corner : c)
				{
					corner[0] = in.Real();
					corner[1] = in.Real();
					in.Real();
				}
				// The third and fourth corners of the format change places around the outline.
				double outline[10] = {c[0][0], c[0][1], c[1][0], c[1][1], c[3][0], c[3][1], c[2][0], c[2][1],
					c[0][0], c[0][1]};
				device->Polygon(5, outline, colour, 1, 0);
			}
			Draw_Progress_Step(96);
			break;
		case DXF_KIND_POINT:
			if (!(complete = in.Read(16)))
				break;
			{
				double x = in.Real(), y = in.Real();
				// The radius is 2 device units, not world units, so a point keeps its size at any
				// zoom.
				device->I_Circle(Trunc_Int(device->Map_X(x)), Trunc_Int(device->Map_Y(y)), 0.0, 360.0, 2, colour, 0,
					0);
			}
			Draw_Progress_Step(16);
			break;
		default:
			// Only the kind and colour of an unknown record are read.
			break;
		}
		// A break inside the switch leaves only the switch, so this flag carries a short or
		// damaged record out to the loop. The stream is closed on that path too.
		if (!complete)
			break;
	}
	std::fclose(file);
}
