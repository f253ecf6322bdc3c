// A layer whose adding runs out of memory is not in the drawing manager's list: its caller
// still has it (and deletes it, or the data it draws), and the map never draws it.
#include <gtest/gtest.h>

#include "mapfix.h"
#include "tests/core/alloclimit.h"

#include <new>
#include <string>
#include <vector>

TEST(ManagerMemory, ALayerWhoseAddingRunsOutOfMemoryIsNotKept)
{
	UI_DISPLAY display;
	UI_DISPLAY *saved = UI_WINDOW_OBJECT::display;
	UI_WINDOW_OBJECT::display = &display;
	auto *manager = new DRAWING_MANAGER;
	for (const char *name : {"Grid Overlay", "Site Map", "Wells"})
		ASSERT_EQ(manager->Add(new SPY_LAYER(name, 20), 1), 1);
	// Memory refused at every allocation of the adding in turn, until it adds.
	int deleted = 0, refused = 0;
	for (long granted = 0;; ++granted)
	{
		auto *layer = new SPY_LAYER("Dry Cell Overlay", 20, &deleted);
		int added = 0;
		try
		{
			alloc_limit::LIMIT limit(granted);
			added = manager->Add(layer, 1);
		}
		catch (const std::bad_alloc &)
		{
			++refused;
			EXPECT_EQ(manager->Get_Layer("Dry Cell Overlay"), nullptr) << granted;
			delete layer;
			continue;
		}
		ASSERT_EQ(added, 1);
		break;
	}
	EXPECT_GE(refused, 2);
	EXPECT_EQ(deleted, refused);
	EXPECT_NE(manager->Get_Layer("Dry Cell Overlay"), nullptr);
	delete manager;
	EXPECT_EQ(deleted, refused + 1);
	UI_WINDOW_OBJECT::display = saved;
}
