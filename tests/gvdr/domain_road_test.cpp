// The Domain Overlay in the program: every new model and every opened project gets one,
// behind the other overlays, drawing the model that is open.
#include "roadtest.h"

#include "graphics/draw_man.h"
#include "properties/domlayr.h"

namespace {

class DomainRoad : public RoadTest
{
protected:
	DOMAIN_LAYER *Domain_Layer()
	{
		DRAWING_MANAGER *manager = window->Drawing_Manager();
		DOMAIN_LAYER *layer = dynamic_cast<DOMAIN_LAYER *>(manager->Get_Layer("Domain Overlay"));
		EXPECT_NE(layer, nullptr);
		if (!layer)
			return nullptr;
		EXPECT_EQ(manager->Layers()->First(), layer); // the backdrop is drawn first
		EXPECT_EQ(layer->Model_Domain(), window->Model_Domain());
		int count = 0;
		for (DRAWING_LAYER *l = manager->Layers()->First(); l; l = manager->Layers()->Next())
			count += std::string(l->Layer_Name()) == "Domain Overlay";
		EXPECT_EQ(count, 1);
		return layer;
	}
};

TEST_F(DomainRoad, ANewModelAndAnOpenedProjectDrawTheirDomain)
{
	Start();
	Make_Model("dom", {5, 0, 500, 2, 0, 100, 2, 0, 7.5});
	DOMAIN_LAYER *layer = Domain_Layer();
	ASSERT_NE(layer, nullptr);
	// Drawn on the main window's screen device with the rest of the model view.
	EXPECT_NE(layer->Device(), nullptr);
	Put(10206); // "&Save"
	Make_Model("second", {3, 0, 30, 3, 0, 30, 1, 0, 1});
	ASSERT_NE(Domain_Layer(), nullptr);
	Close();

	Start(Path("dom.gvf"));
	ASSERT_NE(window->Model_Domain(), nullptr);
	EXPECT_EQ(window->Model_Domain()->Columns(), 5);
	ASSERT_NE(Domain_Layer(), nullptr);
	EXPECT_TRUE(Take_Warnings(app).empty());
}

} // namespace
