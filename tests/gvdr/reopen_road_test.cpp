// A project opened again: each property mode opens on the top layer, layer 1.
#include "roadtest.h"

namespace {

class ReopenRoad : public RoadTest
{
};

TEST_F(ReopenRoad, APropertyModeOfAReopenedProjectOpensOnLayerOne)
{
	Start();
	Make_Model("layers", {3, 0, 30, 3, 0, 30, 3, 0, 30});
	Put(10206); // "&Save"
	Close();
	Start(Path("layers.gvf"));
	Put(10400); // "&Input"
	Choose_Menu(app, window->Menu_Bar(), {"&Properties", "&Conductivity"});
	for (int i = 0; i < 2 && std::string(Front()->ClassName()) == "SAVE_FILE_WINDOW"; ++i)
		Press_In("SAVE_FILE_WINDOW", "&No");
	ASSERT_EQ(window->Current_Mode(), 3);
	EXPECT_EQ(window->Model_Domain()->Current_Layer(), 2); // the top of three, layer 1
}

} // namespace
