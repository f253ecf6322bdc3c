// A small XY graph for the tests of the graph window: two axes on nice numbers around the
// region 0..97 by 0..10 and three clipped points, laid out inside the window's client area.
#pragma once

#include "graphics/axis.h"
#include "graphics/wxy_graf.h"

// Build_Graph may run several times on one window: the axes and points are made once, while the
// rectangles and the mapping are computed afresh each time.
class TEST_GRAPH : public XY_GENERIC_WINDOW
{
public:
	TEST_GRAPH(UIW_WINDOW *owner, OWNER_LINK *holder = nullptr)
		: XY_GENERIC_WINDOW(owner, holder, "Heads", 2, 2, 60, 20)
	{
		initial_region = WORLD_REGION{0, 0, 97, 10};
	}
	void Set_Draw_Rectangle() override
	{
		int r[4];
		Get_Max_Region(r);
		// The margins are wider on the left and at the bottom: a client area of 0, 0, 500, 300
		// gives 60, 20, 480, 250.
		draw_rectangle[0] = r[0] + 60;
		draw_rectangle[1] = r[1] + 20;
		draw_rectangle[2] = r[2] - 20;
		draw_rectangle[3] = r[3] - 50;
	}
	void Set_Device_Rectangle() override { Get_Max_Region(device_rectangle); }
	void Make_Axes() override
	{
		if (x_axis)
			return;
		x_axis = new AXIS(1, 11);
		x_axis->Set_Title("Time");
		y_axis = new AXIS(2, 11);
		y_axis->Set_Title("Head");
		Objects().Add(x_axis);
		Objects().Add(y_axis);
	}
	void Make_Objects() override
	{
		if (points)
			return;
		for (double x : {10.0, 50.0, 90.0})
		{
			// The points are (10, 1), (50, 5) and (90, 9), all inside the initial region.
			XY_SERIES *point = new XY_SERIES(x, x / 10.0, 0.0, 4, MARKER_FILLED_SQUARE, 3, 0);
			point->flags |= GRAPHIC_CLIPPED;
			Objects().Add(point);
			++points;
		}
	}
	void Build_Graph() override
	{
		++builds;
		Set_World_Region(world_region);
		Set_Draw_Rectangle();
		Set_Device_Rectangle();
		Make_Axes();
		Make_Objects();
		// Comes last because it dereferences both axes and reads the region and draw rectangle set
		// above.
		Map_World();
	}
	void Map_World() override
	{
		x_axis->Set_World(world_region);
		y_axis->Set_World(world_region);
		x_axis->Set_Nice_Range(world_region);
		y_axis->Set_Nice_Range(world_region);
		// Set a second time because choosing nice ranges can widen the region: 0..97 becomes
		// 0..100.
		x_axis->Set_World(world_region);
		y_axis->Set_World(world_region);
		Map_Draw_Region(draw_rectangle, world_region, 1);
	}

	AXIS *x_axis = nullptr;
	AXIS *y_axis = nullptr;
	int points = 0;
	int builds = 0;
};
