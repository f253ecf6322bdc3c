// The end of a page: the map's border, the frame at the user's margins and, when the user
// asked for it, the title block in the bottom inch inside the frame.
#include "graphics/pagedev.h"

#include "core/cube_def.h"
#include "core/projinfo.h"
#include "kit/ui_win.h"
#include "widgets/events.h"

#include <algorithm>
#include <cstdio>
#include <string>

static std::string Date_Text(const PROJECT_INFO &info)
{
	static const char *const MONTHS[12] = {"January", "February", "March", "April", "May", "June", "July", "August",
		"September", "October", "November", "December"};
	int day = (int)(unsigned)info.date.day();
	int month = (int)(unsigned)info.date.month();
	int year = (int)info.date.year();
	char text[64];
	// A month outside 1 to 12 prints as "?" instead of reading outside the table.
	std::snprintf(text, sizeof text, "%d %s %d", day, month >= 1 && month <= 12 ? MONTHS[month - 1] : "?", year);
	return text;
}

void PAGE_DEVICE::Title_Text(int x, int y, const char *text, int angle)
{
	// Calls the base class directly: these positions are already page dots, and PAGE_DEVICE::Text
	// would take them for screen dots and map them through the world.
	DEVICE::Text(x, y, text, 0, angle, -1, 0, 1);
}

void PAGE_DEVICE::Draw_Page_Frame()
{
	int Rx = x_resolution, Ry = y_resolution;
	int landscape = Landscape();
	// Dots to an inch down the page as it is read, which in landscape is the device's x; this is
	// the height of the title band.
	int u = landscape ? Rx : Ry;
	colour = 0;
	Set_Clipping(0);

	// The map's border: the visible window within the world.
	double left, bottom, right, top;
	Visible_World(&left, &bottom, &right, &top);
	// The border has to come before Page_Layout(0), which replaces the offsets and drawing size
	// that the world mapping reads. Its width is 300 / 64 = 4 dots at a resolution of 300; below
	// 64 it is 0, which Rectangle raises to 1.
	Rectangle(left, bottom, right, top, 0, Rx / 64, 0, 0);

	Page_Layout(0);
	PROJECT_INFO &info = Project_Info();
	int legend = info.colour_legend;
	double saved_bottom = bottom_offset, saved_height = drawing_height;
	if (legend)
	{
		// The frame reaches down over the legend's band.
		bottom_offset -= Rx;
		// The height grows by what the bottom offset loses, so the top edge stays in place.
		drawing_height += Rx;
	}
	double L = left_offset, T = top_offset, B = bottom_offset, W = drawing_width, H = drawing_height;
	if (!landscape)
	{
		Move_To(Trunc_Int(L), Trunc_Int(T));
		Line_To(Trunc_Int(L + W), Trunc_Int(T));
		Line_To(Trunc_Int(L + W), Trunc_Int(T + H));
		Line_To(Trunc_Int(L), Trunc_Int(T + H));
		Line_To(Trunc_Int(L), Trunc_Int(T));
	}
	else
	{
		// Turned a quarter: the device's x starts at the bottom margin and its y runs along the
		// drawing's width.
		Move_To(Trunc_Int(B), Trunc_Int(L));
		Line_To(Trunc_Int(B), Trunc_Int(L + W));
		Line_To(Trunc_Int(B + H), Trunc_Int(L + W));
		Line_To(Trunc_Int(B + H), Trunc_Int(L));
		Line_To(Trunc_Int(B), Trunc_Int(L));
	}

	if (info.title_block)
	{
		if (Rx < 150 || Ry < 150)
		{
			Set_Text_Height(6.0f);
			Set_Text_Width(6.0f);
		}
		else
		{
			Set_Font("trip.bin");
			Set_Text_Height((float)Round_Int(u / (Scale_Ratio_X() * 14.0)));
			Set_Text_Width((float)Round_Int(u / (Scale_Ratio_Y() * 13.0)));
		}

		// The band and its divider.
		if (!landscape)
		{
			Move_To(Trunc_Int(L + W / 2), Trunc_Int(T + H));
			Line_To(Trunc_Int(L + W / 2), Trunc_Int(T + H - u));
			Move_To(Trunc_Int(L), Trunc_Int(T + H - u));
			Line_To(Trunc_Int(L + W), Trunc_Int(T + H - u));
		}
		else
		{
			Move_To(Trunc_Int(B), Trunc_Int(L + W / 2));
			Line_To(Trunc_Int(B + u), Trunc_Int(L + W / 2));
			Move_To(Trunc_Int(B + u), Trunc_Int(L));
			Line_To(Trunc_Int(B + u), Trunc_Int(L + W));
		}

		// Seven text rows to the band: 300 dots give steps of 42. The left half uses at most slots
		// 2 to 5.
		int step = u / 7;
		int angle = landscape ? 270 : 0;
		int left_column = Trunc_Int(L + W / 60), right_column = Trunc_Int(L + 31 * W / 60);
		auto slot_text = [&](int column, int slot, const std::string &text) {
			int x, y;
			if (!landscape)
			{
				x = column;
				y = Trunc_Int(T + H - u) + slot * step;
			}
			else
			{
				// Slots count from the band's top, which in landscape is its largest x, so going
				// down means subtracting.
				x = Trunc_Int(B + u) - slot * step;
				y = column;
			}
			Title_Text(x, y, text.c_str(), angle);
		};

		// Left half: project, description and modeller as far as they are given, then the date.
		if (!landscape)
			clip_box = CLIP_BOX(L, T + H - u, L + W / 2, T + H);
		else
			clip_box = CLIP_BOX(B, L, B + u, L + W / 2);
		// The clip box is now in page dots and cuts a long entry at the middle divider.
		Set_Clipping(1);
		int slot = 2;
		const struct
		{
			const char *label;
			const char *text;
		} lines[3] = {{"Project: ", info.Project()}, {"Description: ", info.Description()},
			{"Modeller: ", info.Modeller()}};
		// A missing entry takes no slot: with a project name alone the date moves up to slot 3.
		for (const auto &line : lines)
			if (line.text && *line.text)
				slot_text(left_column, slot++, std::string(line.label) + line.text);
		slot_text(left_column, slot, Date_Text(info));

		// Right half: the product, and the model's size and slice.
		if (!landscape)
			clip_box = CLIP_BOX(L + W / 2, T + H - u, L + W, T + H);
		else
			clip_box = CLIP_BOX(B, L + W / 2, B + u, L + W);
		slot_text(right_column, 1, std::string("Gravelon v.") + VERSION);
		MODEL_DOMAIN *domain = Ask(owner, RET_MODEL_DOMAIN);
		if (domain)
		{
			char text[96];
			std::snprintf(text, sizeof text, "NC: %d  NR: %d  NL: %d", domain->Columns(), domain->Rows(),
				domain->Layers());
			slot_text(right_column, 3, text);
			switch (domain->Show_By())
			{
			case 0:
				// Layers and rows are numbered from the far end: of 5 layers, index 0 shows as 5
				// and index 4 as 1. Columns simply count from 1.
				std::snprintf(text, sizeof text, "Current Layer: %d", domain->Layers() - domain->Current_Layer());
				break;
			case 1:
				std::snprintf(text, sizeof text, "Current Row: %d", domain->Rows() - domain->Current_Row());
				break;
			case 2:
				std::snprintf(text, sizeof text, "Current Column: %d", domain->Current_Column() + 1);
				break;
			default:
				text[0] = '\0';
				break;
			}
			if (text[0])
				slot_text(right_column, 4, text);
		}
		Set_Font("litt.bin");
	}
	if (legend)
	{
		// Takes back the extension for the legend, so the offset and height match the layout
		// again.
		bottom_offset = saved_bottom;
		drawing_height = saved_height;
	}
}
