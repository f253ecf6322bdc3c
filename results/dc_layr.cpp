/*
 * Draws the dry cells at the chosen output time as filled rectangles in plan or in either section.
 * The layer owns a calculator that has the water table list the dry cells for the current view,
 * turns each record or run of records into four model corners, and passes them to the shared base,
 * which converts them to view points and stores the polygon. The view must be set by Read_Data
 * before Create_Objects, because both the list and the shape of the rectangles depend on it.
 */
#include "results/dc_layr.h"

#include "core/numfmt.h"
#include "core/trace.h"
#include "graphics/drawlayr.h"
#include "graphics/polyprim.h"

namespace {

const char *const MODULE_NAME = "dc_layr";
const int DRY_PATTERN = 1, DRY_COLOUR = 6;

// The style is fixed by the constructor, so saving and loading have nothing to do and return 0.
class STYLE_HOLDER : public DATA_HOLDER<WATER_OVERLAY_STYLE>
{
public:
	explicit STYLE_HOLDER(WATER_OVERLAY_STYLE *style) : DATA_HOLDER<WATER_OVERLAY_STYLE>(style) {}
	int Save(FILE *) override { return 0; }
	int Load(FILE *) override { return 0; }
};

} // namespace

WATER_OVERLAY_CALCULATOR::WATER_OVERLAY_CALCULATOR(OWNER_LINK *view, DRAWING_LAYER *layer_, WATER_TABLE *water_table_,
	int pattern, int colour, int line)
	: CALCULATOR<WATER_OVERLAY_STYLE, OWNER_LINK>(view), layer(layer_), water_table(water_table_)
{
	WATER_OVERLAY_STYLE *style = new WATER_OVERLAY_STYLE;
	style->fill.fillPattern = pattern;
	style->fill.colorForeground = colour;
	style->fill.colorBackground = colour;
	style->line_colour = line;
	holder = new STYLE_HOLDER(style);
}

void WATER_OVERLAY_CALCULATOR::Read_Data()
{
	if (layer)
		layer->Set_Layer_View(layer->Show_By());
}

void WATER_OVERLAY_CALCULATOR::Add_Polygon(const POINT_3D *corners, int count, int outline)
{
	POINT_3D *points = new POINT_3D[count + 1];
	for (int i = 0; i < count; ++i)
	{
		const POINT_3D &c = corners[i];
		points[i] = POINT_3D(View_Horizontal(owner, c.x, c.y, c.z), View_Vertical(owner, c.x, c.y, c.z),
			View_Depth(owner, c.x, c.y, c.z));
	}
	// Repeating the first point closes the outline, which is why the array has one place more than
	// count.
	points[count] = points[0];
	FILLED_POLYGON *polygon = new FILLED_POLYGON(count, &Style().fill, outline, points, 1, 0);
	polygon->Set_Owner(owner);
	// The polygon passes to the object list; without a list nobody would take it, so it is deleted
	// here.
	if (objects)
		objects->Add(polygon);
	else
		delete polygon;
}

DRY_CELLS_CALCULATOR::DRY_CELLS_CALCULATOR(OWNER_LINK *view, DRAWING_LAYER *layer_, WATER_TABLE *water_table_)
	: WATER_OVERLAY_CALCULATOR(view, layer_, water_table_, DRY_PATTERN, DRY_COLOUR, 1)
{
}

void DRY_CELLS_CALCULATOR::Create_Objects()
{
	if (!Has_Data() || !water_table)
		return;
	// Without a layer the view counts as 0, the plan.
	unsigned char view = layer ? layer->Layer_View() : 0;
	CORE_TRACE("Create_DC_List", MODULE_NAME, 4);
	water_table->Create_Dry_Cell_List(view);
	CORE_TRACE("Create_DC_List done", MODULE_NAME, 4);
	DLLIST<DRY_CELL_RECORD> &cells = water_table->Dry_Cells();
	CORE_TRACE(Gv_Format("Create %i dry cell polygons", cells.Count()).c_str(), MODULE_NAME, 4);
	for (DRY_CELL_RECORD *first = cells.First(); first; first = cells.Next())
	{
		const CELL_BOX &a = first->box;
		POINT_3D corners[4];
		if (view == 0)
		{
			// The run goes on while the next slice column is dry too.
			DRY_CELL_RECORD *last = first;
			// Next() moves the same cursor the outer loop uses, so cells joined here are not drawn
			// again. For dry columns 3, 4 and 5, first stays at 3 and last ends at 5, giving one
			// rectangle from the left of 3 to the right of 5.
			while (last->next_column)
			{
				DRY_CELL_RECORD *next = cells.Next();
				if (!next)
					break;
				last = next;
			}
			const CELL_BOX &b = last->box;
			// The rectangle lies halfway through the cell's thickness; the sections below do the
			// same across their own slice.
			double depth = a.z + a.dz / 2;
			corners[0] = POINT_3D(a.x, a.y, depth);
			corners[1] = POINT_3D(b.x + b.dx, a.y, depth);
			corners[2] = POINT_3D(b.x + b.dx, b.y + b.dy, depth);
			corners[3] = POINT_3D(a.x, b.y + b.dy, depth);
		}
		else if (view == 1)
		{
			double depth = a.y + a.dy / 2;
			corners[0] = POINT_3D(a.x, depth, a.z);
			corners[1] = POINT_3D(a.x + a.dx, depth, a.z);
			corners[2] = POINT_3D(a.x + a.dx, depth, a.z + a.dz);
			corners[3] = POINT_3D(a.x, depth, a.z + a.dz);
		}
		else
		{
			double depth = a.x + a.dx / 2;
			corners[0] = POINT_3D(depth, a.y, a.z);
			corners[1] = POINT_3D(depth, a.y + a.dy, a.z);
			corners[2] = POINT_3D(depth, a.y + a.dy, a.z + a.dz);
			corners[3] = POINT_3D(depth, a.y, a.z + a.dz);
		}
		Add_Polygon(corners, 4, Style().fill.colorForeground);
	}
	CORE_TRACE("Done!", MODULE_NAME, 4);
}

DRY_CELLS_LAYER::DRY_CELLS_LAYER(WATER_TABLE *water_table, const char *name, int type_, int deletable_,
	int switchable_, int hidden_)
	: CALC_LAYER<DRY_CELLS_CALCULATOR>(name, type_, deletable_, switchable_, hidden_)
{
	Set_Calculator(new DRY_CELLS_CALCULATOR(Link(), this, water_table));
	Set_Modified(1);
}

void DRY_CELLS_LAYER::Output_Time_Changed()
{
	// Reading first brings the layer's view up to date for the objects built next.
	Read_Data();
	Create_Objects();
}
