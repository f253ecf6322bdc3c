/*
 * Runs a table of modes through the five yes-or-no group questions, the module kind lookup and the
 * overlay order lookup, and compares each answer with its row. The rows mix modes from the
 * different groups with two numbers that no group serves, so both the answers and the fallbacks
 * are held fast. Each check prints the mode, which tells the rows apart when one fails.
 */
#include "shell/gridnav.h"
#include "shell/modenum.h"
#include "shell/module.h"

#include <gtest/gtest.h>

// One table of modes, read by every question the shell asks of a mode: which group serves it,
// which module kind works in it, and which overlay order file it keeps.
TEST(Modes, EachModeBelongsToOneGroupAndOneOrderFile)
{
	const struct
	{
		int mode;
		// A view is also a results mode in these rows, but not the reverse: MODE_RESULTS has
		// results set and view clear.
		bool property, boundary, results, view, transport;
		// -1 stands for no module kind, as for the main menu and for the unserved modes 44 and -1.
		int kind;
		// OVERLAY_ORDER_INPUT is also the answer for unserved modes. Being a view does not settle
		// it: MODE_HEAD_VIEW keeps the output order, MODE_NET_RECHARGE_VIEW the input one.
		OVERLAY_ORDER_KIND order;
	} cases[] = {
		{MODE_MAIN_MENU, 0, 0, 0, 0, 0, -1, OVERLAY_ORDER_INPUT},
		{MODE_GRID, 0, 0, 0, 0, 0, KIND_GRID, OVERLAY_ORDER_INPUT},
		{MODE_CONDUCTIVITY, 1, 0, 0, 0, 0, KIND_CONDUCTIVITY, OVERLAY_ORDER_INPUT},
		{MODE_STORAGE, 1, 0, 0, 0, 0, KIND_STORAGE, OVERLAY_ORDER_INPUT},
		{MODE_CONSTANT_HEAD, 0, 1, 0, 0, 0, KIND_CONSTANT_HEAD, OVERLAY_ORDER_INPUT},
		{MODE_LAST_BOUNDARY, 0, 1, 0, 0, 0, KIND_BND, OVERLAY_ORDER_INPUT},
		{MODE_RESULTS, 0, 0, 1, 0, 0, KIND_OUT, OVERLAY_ORDER_INPUT},
		{MODE_RUN, 0, 0, 0, 0, 0, KIND_RUN, OVERLAY_ORDER_RUN},
		{MODE_HEAD_VIEW, 0, 0, 1, 1, 0, KIND_OUT, OVERLAY_ORDER_OUTPUT},
		{MODE_RESULT_ANNOTATION, 0, 0, 1, 1, 0, KIND_OUT, OVERLAY_ORDER_OUTPUT},
		{MODE_NET_RECHARGE_VIEW, 0, 0, 1, 1, 0, KIND_OUT, OVERLAY_ORDER_INPUT},
		{MODE_WATER_TABLE_VIEW, 0, 0, 1, 1, 0, KIND_OUT, OVERLAY_ORDER_INPUT},
		{MODE_ANNOTATE, 0, 0, 0, 0, 0, KIND_ANT, OVERLAY_ORDER_INPUT},
		{MODE_DISPERSION, 0, 0, 0, 0, 1, KIND_MT3D, OVERLAY_ORDER_INPUT},
		{MODE_CONSTANT_CONC, 0, 0, 0, 0, 1, KIND_MT3D, OVERLAY_ORDER_INPUT},
		{MODE_ELEVATION_VIEW, 0, 0, 1, 1, 0, KIND_OUT, OVERLAY_ORDER_INPUT},
		{MODE_ELEVATION, 0, 0, 0, 0, 0, KIND_ELV, OVERLAY_ORDER_INPUT},
		{MODE_CHEMICAL_REACTION, 0, 0, 0, 0, 1, KIND_MT3D, OVERLAY_ORDER_INPUT},
		{MODE_RT3D_VIEW, 0, 0, 1, 1, 0, KIND_OUT, OVERLAY_ORDER_INPUT},
		{44, 0, 0, 0, 0, 0, -1, OVERLAY_ORDER_INPUT},
		{-1, 0, 0, 0, 0, 0, -1, OVERLAY_ORDER_INPUT},
	};
	for (const auto &c : cases)
	{
		EXPECT_EQ(Is_Property_Mode(c.mode), c.property) << c.mode;
		EXPECT_EQ(Is_Boundary_Mode(c.mode), c.boundary) << c.mode;
		EXPECT_EQ(Is_Results_Mode(c.mode), c.results) << c.mode;
		EXPECT_EQ(Is_Result_View_Mode(c.mode), c.view) << c.mode;
		EXPECT_EQ(Is_Transport_Mode(c.mode), c.transport) << c.mode;
		EXPECT_EQ(Mode_Kind(c.mode), c.kind) << c.mode;
		EXPECT_EQ(Overlay_Order_Kind(c.mode), c.order) << c.mode;
	}
}
