/*
 * Draws a contour layer and answers the events that add, delete or label its lines. A draw reads
 * the data and rebuilds the objects only when the layer is marked modified, then puts down the
 * shading, a printer legend where wanted, and the lines. An add, delete or label request goes
 * first to the calculator, which finds or makes the line group at the point, and then to the
 * owner's Labels layer in a record that lasts for that call. The drawing manager is shared by all
 * contour layers, while each layer owns its shading.
 */
#include "contour/cn_layr.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/projinfo.h"
#include "contour/lb_bcalc.h"
#include "core/trace.h"
#include "graphics/device.h"
#include "graphics/draw_man.h"
#include "kit/ui_evt.h"
#include "kit/ui_win.h"
#include "widgets/events.h"

namespace {
} // namespace

DRAWING_MANAGER *CONTOUR_LAYER::drawing_manager = nullptr;

CONTOUR_LAYER::CONTOUR_LAYER(UI_WINDOW_OBJECT *owner_, const char *name, int type_, int deletable_, int switchable_,
	int hidden_)
	: CONTOUR_CALC_LAYER(name, type_, deletable_, switchable_, hidden_), owner(owner_)
{
	// The pointer is static, so each new layer sets it again for the layers made before it.
	drawing_manager =
		Ask(owner, RET_DRAWING_MANAGER);
	if (!drawing_manager)
		Gv_Assert_Failed("_drawing_manager", __FILE__, __LINE__);
}

CONTOUR_LAYER::~CONTOUR_LAYER()
{
	// No Labels layer may keep a layer that went, whatever the order things are deleted in.
	LABELS_LAYER::Forget_Layer(this);
	// The shading was given this layer's address, so it goes first, while the layer's other
	// members still exist.
	shading.reset();
}

void CONTOUR_LAYER::Set_Shading(CONTOUR_SHADING *shading_)
{
	// The layer takes ownership. Resetting to the pointer already held would delete the shading
	// and keep its dead address, hence the test.
	if (shading.get() != shading_)
		shading.reset(shading_);
}

LABELS_LAYER *CONTOUR_LAYER::Labels_Layer()
{
	LABELS_LAYER *labels = Owner_Labels_Layer(owner);
	if (!labels)
		Gv_Assert_Failed("ll", __FILE__, __LINE__);
	return labels;
}

// Once a shading exists its own switch decides. Before the first draw has made one, the sign of
// the colour count does: 5 covers the area, 0 or -5 does not.
int CONTOUR_LAYER::Covers_Area() const
{
	if (shading)
		return shading->Shading_On();
	CN_SETTINGS *settings = calculator ? calculator->Settings() : nullptr;
	return settings && settings->Color_Count() > 0;
}

void CONTOUR_LAYER::Draw_Layer(int)
{
	DEVICE *d = DRAWING_LAYER::device;
	GRAPHIC_OBJECT_SET::Set_Device(d);
	if (drawing_manager)
		Set_Layer_View(drawing_manager->Show_By());
	CN_LCALC *calc = calculator;
	// An unmodified layer skips the calculation and draws the objects it already has.
	if (calc && Modified())
	{
		calc->Read_Data();
		if (calc->Has_Data())
		{
			Create_Objects();
			// The progress lines went to whoever asked for the first calculation only.
			calc->Set_Status_Window(nullptr);
		}
	}
	if (calc && calc->Has_Data())
	{
		CN_SETTINGS *settings = calc->Settings();
		if (!shading && settings->Color_Count() != 0 && d)
		{
			int on = 1;
			// A negative count means shading that is present but switched off: -5 is stored back
			// as 5 and the shading starts with on = 0. The count must be positive before the
			// shading is made from these settings.
			if (settings->Color_Count() < 0)
			{
				settings->Set_Color_Count(-settings->Color_Count());
				on = 0;
			}
			shading = std::make_unique<CONTOUR_SHADING>(static_cast<float>(d->View_Min_X()),
				static_cast<float>(d->View_Max_Y()), static_cast<float>(d->View_Max_X()),
				static_cast<float>(d->View_Min_Y()), this, on);
			shading->Initialise();
			shading->Set_On(on);
		}
		if (shading && shading->Shading_On() && d)
		{
			shading->Render();
			if ((d->Type() == SHADE_PRINTER_3 || d->Type() == SHADE_WINDOWS_PRINTER) && Project_Info().colour_legend)
				Draw_Legend();
		}
		// The lines come after the shading so that its colours don't cover them.
		GRAPHIC_OBJECT_SET::Draw();
	}
	// Cleared even when the read gave no data, so the next draw doesn't read again until something
	// marks the layer modified.
	Set_Modified(0);
}

void CONTOUR_LAYER::Draw_Legend()
{
	DEVICE *d = DRAWING_LAYER::device;
	CN_SETTINGS *settings = calculator->Settings();
	int N = std::abs(settings->Color_Count());
	const float *V = settings->Shading_Values();
	const SHADE_ENTRY *E = settings->Shading_Entries();
	if (!d || !shading || N < 1 || !V || !E)
		return;
	// Both tables run two places past the N bands: N holds the higher cut-off and N + 1 the lower.
	// Mode 'L' there means that the cut-off is not in use.
	int higher_on = E[N].mode != 'L', lower_on = E[N + 1].mode != 'L';

	// The bands between the cut-offs.
	int first = 0, last = N - 1;
	// The values fall as the index rises. With N = 4, values 50, 40, 30, 20 and cut-offs 35 and
	// 25, the higher one lies between 30 and 40 and gives first = 1, the lower one between 20 and
	// 30 and gives last = 3, so three bands remain. A cut-off outside the tested values leaves its
	// end alone.
	for (int i = 0; i <= N - 2; ++i)
	{
		if (higher_on && i > 0 && V[i] <= V[N] && V[N] <= V[i - 1])
			first = i - 1;
		if (lower_on && i < N - 1 && V[i + 1] <= V[N + 1] && V[N + 1] <= V[i])
			last = i + 1;
	}
	int bands = last - first + 1;

	const int *rect = Project_Info().legend;
	double X1, Y1, X2, Y2;
	d->Device_To_World(rect[0], rect[1], &X1, &Y1);
	d->Device_To_World(rect[2], rect[3], &X2, &Y2);
	double W = (X2 - X1) / bands;
	// The height is split in quarters. From Y1 = 100 to Y2 = 60, q is 10, the colour boxes run
	// from 90 to 80 and the level texts stand at 73.
	double q = (Y1 - Y2) * 0.25;
	double Yt = Y1 - q, Yb = Y1 - 2.0 * q;
	int ty = static_cast<int>(d->Map_Y(Y2 + 1.3 * q));

	int clipping = d->Clipping();
	d->Set_Clipping(0);

	int bw = static_cast<int>(d->Map_X(X1 + W) - d->Map_X(X1) + 1);
	int cw = d->Text_Width("3"), ch = d->Text_Height("3");
	if (cw <= 0)
		cw = 1; // a device without text measures
	// Room for the level in characters, less three for margins. A band 100 wide with characters of
	// 8 gives 9 digits and an offset of 8; one 200 wide gives 22, cut to 12, and an offset of (200
	// - 96) / 3 = 34. A narrow band can give a negative number, which level_text takes as no
	// padding.
	int digits = bw / cw - 3, xo = cw;
	if (digits > 12)
	{
		digits = 12;
		xo = (bw - 12 * cw) / 3;
	}
	// The levels are written as the contour labels write them (the labels' decimals), right
	// in the band's width.
	auto level_text = [settings](double level, int width) {
		char label[LABEL_TEXT_LENGTH];
		LB_BCALC::Format_Label(level, settings->digits, label);
		return Gv_Format("%*s", std::max(width, 0), label);
	};

	double x = X1;
	std::vector<unsigned char> block;
	// Running from last to first puts the lowest level at the left.
	for (int i = last; i >= first; --i)
	{
		std::string text = level_text(V[i], digits);
		// The band's colour goes where the shading puts its own pixels on this device.
		int L = shading->Pixel_X(x), R = shading->Pixel_X(x + W);
		int T = shading->Pixel_Y(Yt), B = shading->Pixel_Y(Yb);
		if (R > L && B > T)
		{
			block.assign(static_cast<size_t>(R - L + 1) * (B - T + 1), static_cast<unsigned char>(E[i].index));
			shading->Print_Image(d->Type(), L, T, -(R - L), -(B - T), block.data(), nullptr);
		}
		d->Rectangle(x, Yt, x + W, Yb, 0, 1, 0, 0);
		d->Text(static_cast<int>(d->Map_X(x)) + xo, ty, text.c_str(), 0, 0, -1, 0, 1);
		x += W;
	}

	int y2 = static_cast<int>(ty + 1.8 * ch);
	int xc = static_cast<int>(d->Map_X(X1 + 0.25 * W));
	if (lower_on)
	{
		d->Text(xc, y2, ("Lower cut off:" + level_text(V[N + 1], 8) + " . ").c_str(), 0, 0, -1, 0, 1);
		// The lower text takes 14 + 8 + 3 = 25 characters, so a step of 27 leaves two between it
		// and the higher one.
		xc += 27 * cw;
	}
	if (higher_on)
		d->Text(xc, y2, ("Higher cut off:" + level_text(V[N], 8) + " .").c_str(), 0, 0, -1, 0, 1);
	d->Set_Clipping(clipping);
}

// The line is compared by address and never read, so the caller may ask about one that is already
// gone. The walk moves the set's current position.
int CONTOUR_LAYER::Has_Line(const POLYLINE_OBJECT *line)
{
	DLLIST<GRAPHIC_OBJECT> *set = Objects();
	for (GRAPHIC_OBJECT *object = set->First(); object; object = set->Next())
	{
		if (object->id != KIND_POLYLINE_GROUP)
			continue;
		POLYLINE_GROUP *group = static_cast<POLYLINE_GROUP *>(object);
		for (POLYLINE_OBJECT *member = group->First(); member; member = group->Next())
			if (member == line)
				return 1;
	}
	return 0;
}

EVENT_TYPE CONTOUR_LAYER::Object_Event(const UI_EVENT &event)
{
	CN_LCALC *calc = calculator;
	switch (event.type)
	{
	case CN_ADD_CONTOUR:
	case CN_DELETE_CONTOUR:
	case CN_ADD_LABEL:
	{
		// The handler owns this pair of coordinates and frees it on each path, before any further
		// work.
		double *xy = static_cast<double *>(event.data);
		if (!xy || !calc)
		{
			delete[] xy;
			return -2;
		}
		double x = xy[0], y = xy[1];
		delete[] xy;
		// The record is on the stack and its point is freed after the call, so neither can be used
		// once the Labels layer has answered.
		LABEL_EVENT_DATA record;
		record.layer = this;
		UI_EVENT rebuilt(event.type, event.rawCode, event.position);
		rebuilt.data = &record;
		if (event.type == CN_ADD_CONTOUR)
		{
			POLYLINE_GROUP *group = calc->Add_Contour_At(x, y);
			if (!group)
				return -2;
			double z = calc->Plane_Value();
			record.point = new POINT_3D(View_Point_X(Link(), x, y, z), View_Point_Y(Link(), x, y, z),
				View_Point_Z(Link(), x, y, z));
			record.level = group;
			Objects()->Add(group);
			group->Set_Device(DRAWING_LAYER::device);
			group->Set_Colour(CN_NEW_CONTOUR_COLOUR);
			group->Set_Owner(Link());
			group->Draw();
			EVENT_TYPE answer = Labels_Layer()->Object_Event(rebuilt);
			delete record.point;
			return answer;
		}
		if (event.type == CN_DELETE_CONTOUR)
		{
			POLYLINE_GROUP *group = calc->Delete_Contour_At(x, y);
			if (!group)
				return -2;
			record.level = group;
			group->Set_Device(DRAWING_LAYER::device);
			// The group is painted over in the erase colour while it still exists; it leaves the
			// set only further down.
			group->Set_Colour(CN_ERASE_COLOUR);
			group->Set_Owner(Link());
			group->Draw();
			DLLIST<GRAPHIC_OBJECT> *set = Objects();
			// Besides answering, this leaves the set's current position on the group, which is
			// what Remove takes out.
			auto seek = [set, group]() {
				for (GRAPHIC_OBJECT *object = set->First(); object; object = set->Next())
					if (object == group)
						return 1;
				return 0;
			};
			if (!seek())
				return event.type;
			EVENT_TYPE answer = Labels_Layer()->Object_Event(rebuilt);
			// Sought again because the Labels layer's handling may have moved the current position
			// or taken the group out.
			if (seek())
				set->Remove();
			return answer;
		}
		POINT_3D nearest;
		POLYLINE_OBJECT *line = nullptr;
		POLYLINE_GROUP *group = calc->Nearest_Line(x, y, 0, &line, &nearest);
		if (!group)
			return -2;
		record.point = new POINT_3D(nearest);
		record.polyline = line;
		record.level = group;
		Draw_One(group);
		EVENT_TYPE answer = Labels_Layer()->Object_Event(rebuilt);
		delete record.point;
		return answer;
	}
	case LABEL_DRAG:
	case LABEL_DROP:
		return Labels_Layer()->Object_Event(event);
	case LABEL_PICK:
	case LABEL_SELECT:
		return -2;
	case LB_LABEL_PICKED:
	case LB_LABEL_DELETED:
	{
		CONTOUR_LABEL *label = static_cast<CONTOUR_LABEL *>(event.data);
		// A label of lines this layer no longer holds changes nothing.
		if (!label || !label->polyline || !Has_Line(label->polyline))
			return event.type;
		POLYLINE_OBJECT *line = label->polyline;
		LABEL_LIST *labels = Line_Labels(line, 0);
		if (!labels)
			return event.type;
		CONTOUR_LABEL *entry = labels->First();
		// The match needs exactly equal coordinates, and stopping the walk here makes the found
		// entry the one that Remove takes.
		while (entry && !(entry->record.x == label->record.x && entry->record.y == label->record.y))
			entry = labels->Next();
		if (!entry)
			return event.type;
		labels->Remove();
		// On a line with this flag, losing one label drops all its others and the flag with them.
		if (line->flags & CONTOUR_TRACED)
		{
			labels->Clear();
			line->flags &= ~CONTOUR_TRACED;
		}
		line->Set_Device(DRAWING_LAYER::device);
		line->Set_Owner(Link());
		line->Draw();
		return event.type;
	}
	default:
		return CONTOUR_CALC_LAYER::Object_Event(event);
	}
}

int CONTOUR_LAYER::Save(FILE *file)
{
	CORE_TRACE("", "cn_layr", 4);
	return calculator ? calculator->Save(file) : 0;
}

int CONTOUR_LAYER::Load(FILE *file)
{
	return calculator ? calculator->Load(file) : 0;
}

// An empty path or a file that won't open still goes through Load, with a null file. The given
// colour is the fallback whenever Load answers 0, and the list of what was left out is returned
// only if the file opened.
std::vector<std::string> CONTOUR_LAYER::Restore(const std::string &path, int colour)
{
	FILE *file = path.empty() ? nullptr : std::fopen(path.c_str(), "r");
	CN_SETTINGS *settings = calculator ? calculator->Settings() : nullptr;
	if (settings)
		settings->Name_Source(path);
	if (!Load(file) && calculator)
		calculator->Set_Contour_Color(colour);
	if (file)
		std::fclose(file);
	return file && settings ? settings->Left_Out() : std::vector<std::string>();
}
