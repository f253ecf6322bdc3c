// The "Velocity Overlay" as the drawing manager uses it: a build at its first drawing,
// rebuilds after a new output time or a new exaggeration of a section, and right-button
// custom vectors at the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "kit/ui_evt.h"
#include "recdev.h"
#include "results/vl_layr.h"
#include "results/vl_tools.h"
#include "widgets/helpbtn.h"
#include "velofix.h"

namespace {

class VelocityLayer : public ::testing::Test
{
protected:
	VELOCITY_MODEL model{6, 6, 2, [](int, int, int, int c) { return 100.0f - c; }};
	RECORDING_DEVICE device;
	std::unique_ptr<VELOCITY_LAYER> layer;

	void SetUp() override
	{
		device.Set_Draw_Region(0, 0, 120, 120);
		device.Set_World_Min(0.0, 0.0);
		device.Set_World_Max(60.0, 60.0);
		device.Reset_View();
		layer = std::make_unique<VELOCITY_LAYER>(&model.owner, &model.domain, nullptr, &model.heads,
			"Velocity Overlay", 93, 1, 1, 0);
		layer->Set_Device(&device);
	}
	void Draw(unsigned char view)
	{
		model.domain.Set_View_Mode(view);
		layer->Set_Show_By(view);
		layer->Draw_Layer(1);
	}
	GRAPHIC_OBJECT *Regular_Set() { return layer->Objects()->First(); }
	int Arrows() const
	{
		return static_cast<int>(std::count_if(device.calls.begin(), device.calls.end(),
			[](const std::string &call) { return call.rfind("Polygon", 0) == 0; }));
	}
};

TEST_F(VelocityLayer, BuildsAtTheFirstDrawingAndAfterANewOutputTime)
{
	EXPECT_EQ(layer->Calculator()->Settings()->Fixed_Scale(), VL_FIXED_SCALE);
	Draw(0);
	EXPECT_EQ(layer->Modified(), 0);
	// The default 30 across a plan of 6 by 6 cells: one per cell.
	EXPECT_EQ(layer->Calculator()->Regular().Count(), 36);
	EXPECT_EQ(Arrows(), 36);
	// The fixed scale of the start fits the unit arrow to the largest speed.
	EXPECT_DOUBLE_EQ(layer->Calculator()->Scale_Maximum(), layer->Calculator()->Largest_Speed());
	GRAPHIC_OBJECT *first = Regular_Set();
	Draw(0);
	EXPECT_EQ(Regular_Set(), first); // nothing changed: no rebuild
	layer->Output_Time_Changed();
	EXPECT_EQ(layer->Modified(), 1);
	Draw(0);
	EXPECT_NE(Regular_Set(), first);
}

TEST_F(VelocityLayer, SectionsRebuildForANewExaggeration)
{
	Draw(0);
	GRAPHIC_OBJECT *plan = Regular_Set();
	device.Set_Y_Factor(2.0);
	Draw(0);
	EXPECT_EQ(Regular_Set(), plan); // a plan does not care
	model.domain.Set_Current_Row(2);
	layer->Set_Modified(1);
	Draw(1);
	GRAPHIC_OBJECT *section = Regular_Set();
	Draw(1);
	EXPECT_EQ(Regular_Set(), section);
	device.Set_Y_Factor(4.0);
	Draw(1);
	EXPECT_NE(Regular_Set(), section);
	EXPECT_DOUBLE_EQ(layer->Calculator()->Y_Scale(), 4.0);
}

TEST_F(VelocityLayer, RightClickAddsAndDeletesCustomVectors)
{
	Draw(0);
	UI_EVENT add(VECTOR_ADDED);
	add.position.column = static_cast<int>(device.Map_X(25.0));
	add.position.line = static_cast<int>(device.Map_Y(25.0));
	EXPECT_EQ(layer->Object_Event(add), VECTOR_ADDED);
	ASSERT_EQ(layer->Calculator()->Settings()->LVL.Count(), 1);
	EXPECT_EQ(layer->Calculator()->Custom(0).Count(), 1);
	// Outside the model: nothing.
	UI_EVENT outside(VECTOR_ADDED);
	outside.position.column = static_cast<int>(device.Map_X(70.0));
	outside.position.line = add.position.line;
	EXPECT_EQ(layer->Object_Event(outside), -2);
	UI_EVENT remove(VECTOR_DELETE);
	remove.position = add.position;
	EXPECT_EQ(layer->Object_Event(remove), VECTOR_DELETE);
	EXPECT_EQ(layer->Calculator()->Settings()->LVL.Count(), 0);
	EXPECT_EQ(layer->Calculator()->Custom(0).Count(), 0);
	// The points serve every layer of the plan: a rebuild on another layer keeps them.
	layer->Object_Event(add);
	model.domain.Set_Current_Layer(0);
	layer->Set_Modified(1);
	Draw(0);
	EXPECT_EQ(layer->Calculator()->Custom(0).Count(), 1);
}

} // namespace

namespace {

TEST_F(VelocityLayer, DisplayModesRedrawWithoutARebuild)
{
	VELOCITY_TOOLS tools;
	EXPECT_STREQ(tools.Button(0)->DataGet(), "Projection");
	EXPECT_STREQ(tools.Button(3)->DataGet(), "Inspect Cell");
	EXPECT_EQ(tools.Button(3)->value, VELOCITY_TOOLS::VL_INSPECT_EVENT);
	Draw(0);
	GRAPHIC_OBJECT *first = Regular_Set();
	// Projection while projection shows: nothing.
	EXPECT_EQ(tools.Choose_Mode(layer.get(), VL_PROJECTION_EVENT), 0);
	EXPECT_EQ(tools.Choose_Mode(layer.get(), VL_DIRECTION_EVENT), 1);
	EXPECT_EQ(layer->Calculator()->Settings()->mode, VL_DIRECTION);
	EXPECT_EQ(static_cast<VECTOR_SET *>(Regular_Set())->mode, VECTOR_DIRECTION);
	EXPECT_LT(tools.Button(1)->Tool_State(), 0); // Direction shows pressed
	EXPECT_GE(tools.Button(0)->Tool_State(), 0);
	EXPECT_EQ(Regular_Set(), first);
	EXPECT_EQ(layer->Modified(), 0);
	EXPECT_STREQ(VELOCITY_TOOLS::Mode_Text(VL_MAGNITUDE), "View velocities' 3D-lengthes");
}

} // namespace
