/*
 * Draws the water table in row and column sections: shaded polygons for the unsaturated ground and
 * polylines for the water levels. The layer creates the calculator and, when the output time
 * moves, has it read its data before building the objects. The calculator takes its shapes from
 * the water table and projects the line points into the view.
 */
#include "results/wt_layr.h"

#include "graphics/drawlayr.h"
#include "graphics/polyprim.h"

namespace {
const int UNSATURATED_PATTERN = 9, UNSATURATED_COLOUR = 3, WATER_LINE_WIDTH = 3;
} // namespace

WATER_TABLE_CALCULATOR::WATER_TABLE_CALCULATOR(OWNER_LINK *view, DRAWING_LAYER *layer_, WATER_TABLE *water_table_)
	: WATER_OVERLAY_CALCULATOR(view, layer_, water_table_, UNSATURATED_PATTERN, UNSATURATED_COLOUR, 1)
{
}

int WATER_TABLE_CALCULATOR::Has_Data()
{
	int view = layer ? layer->Show_By() : 0;
	return view == 1 || view == 2;
}

void WATER_TABLE_CALCULATOR::Create_Objects()
{
	// Has_Data answers 0 without a layer, so the layer can be used below without another check.
	if (!Has_Data() || !water_table)
		return;
	water_table->Create_Water_Lines(layer->Layer_View());
	DLLIST<UNSATURATED_POLYGON> &polygons = water_table->Polygons();
	for (UNSATURATED_POLYGON *polygon = polygons.First(); polygon; polygon = polygons.Next())
		Add_Polygon(polygon->vertex, 6, Style().line_colour);
	DLLIST<WATER_LINE> &lines = water_table->Lines();
	for (WATER_LINE *line = lines.First(); line; line = lines.Next())
	{
		POLYLINE_OBJECT *polyline = new POLYLINE_OBJECT(Style().line_colour, WATER_LINE_WIDTH, 0);
		for (WATER_POINT *p = line->First(); p; p = line->Next())
			polyline->Add(new POINT_3D(View_Horizontal(owner, p->x, p->y, p->z), View_Vertical(owner, p->x, p->y, p->z),
				View_Depth(owner, p->x, p->y, p->z)));
		polyline->Set_Owner(owner);
		// The object list takes the polyline over; without a list it must be deleted here or it
		// would leak.
		if (objects)
			objects->Add(polyline);
		else
			delete polyline;
	}
}

WATER_TABLE_LAYER::WATER_TABLE_LAYER(WATER_TABLE *water_table, const char *name, int type_, int deletable_,
	int switchable_, int hidden_)
	: CALC_LAYER<WATER_TABLE_CALCULATOR>(name, type_, deletable_, switchable_, hidden_)
{
	Set_Calculator(new WATER_TABLE_CALCULATOR(Link(), this, water_table));
	Set_Modified(1);
}

void WATER_TABLE_LAYER::Output_Time_Changed()
{
	Read_Data();
	Create_Objects();
}
