// What lies above the head colour shading stays in sight: through the real main window, the
// results mode of a run project with a pumping well, a particle, the engine's pathlines
// and the velocity arrows, the heads' contour options switched to colour shading; each
// overlay still shows its own pixels in its own colours over the shaded map.
#include "resfix.h"

#include "tests/boundaries/wellfix.h"

#include "boundaries/well_ovr.h"
#include "contour/cn_layr.h"
#include "contour/cn_shade.h"
#include "results/cnt_base.h"
#include "particles/install.h"
#include "particles/part_obj.h"
#include "particles/pl_install.h"
#include "translate/mp_run.h"
#include "translate/packages.h"

#include <map>

namespace {

class ShadedOverlays : public ResultsMode
{
protected:
	void SetUp() override
	{
		ResultsMode::SetUp();
		if (IsSkipped())
			return;
		Install_Pathline_Services();
		Install_Particle_Services();
	}
	void TearDown() override
	{
		ResultsMode::TearDown();
		Set_Module_Maker(KIND_PART, nullptr);
		MODPATH_Services() = MODPATH_SERVICES();
		Set_Package_Maker(PACKAGE_FOR_MODPATH, ".MPT", nullptr);
	}
	// The map as drawn whole, pixel by pixel.
	std::vector<GDI_COLOR> Drawn()
	{
		window->Redraw();
		app->Drain();
		std::vector<GDI_COLOR> pixels;
		GDI_BITMAP *bitmap = Map()->Offscreen_Bitmap();
		for (int y = 0; bitmap && y < bitmap->Height(); ++y)
			for (int x = 0; x < bitmap->Width(); ++x)
				pixels.push_back(bitmap->Pixel(x, y));
		return pixels;
	}
	// The map with only this layer switched on (none: the background alone); the layers are
	// switched back as they were.
	std::vector<GDI_COLOR> Drawn_Alone(DRAWING_LAYER *only)
	{
		std::map<DRAWING_LAYER *, int> was;
		for (DRAWING_LAYER *layer = Map()->Layers()->First(); layer; layer = Map()->Layers()->Next())
			was[layer] = layer->Visible();
		for (auto &[layer, visible] : was)
			layer->Set_Visible(layer == only);
		std::vector<GDI_COLOR> pixels = Drawn();
		for (auto &[layer, visible] : was)
			layer->Set_Visible(visible);
		return pixels;
	}
};

TEST_F(ShadedOverlays, WellsParticlesPathlinesAndVelocityArrowsAreDrawnOverTheHeadShading)
{
	// A particle in the top layer, away from the pathlines, the arrows and the well.
	std::ofstream(folder / "site.gva") << "0\n1\n1\n17.0 8.5 9.0 0.0\n";
	Open_Window();
	Write_Heads({1.0f});
	Write_Drawdowns({1.0f});
	std::ifstream pathlines(GV_TEST_DATA "/pathlines/site.mpf");
	std::ofstream(folder / "site.mpf") << pathlines.rdbuf();
	auto *wells = Ask(window, RET_WELL_OVERLAY);
	ASSERT_NE(wells, nullptr);
	wells->Add_Well(Make_Well("W1", 3.0, 8.5, {{1, 19}}, {{0, 1, -100}}));

	Enter_Results();
	ASSERT_EQ(Mode(), 16) << testing::PrintToString(modal_texts);
	Put(12126); // "&Velocities": the arrows
	ASSERT_EQ(Mode(), 17);
	Put(12128); // "&Pathlines"
	ASSERT_EQ(Mode(), 19);
	// The particles switched on in Overlay Control.
	DRAWING_LAYER *particles = Map()->Get_Layer(PARTICLE_OVERLAY::NAME);
	ASSERT_NE(particles, nullptr);
	particles->Set_Visible(1);
	std::vector<DRAWING_LAYER *> overlays = {Map()->Get_Layer("Pumping Well Overlay"), particles,
		Map()->Get_Layer("Pathline Overlay"), Map()->Get_Layer("Velocity Overlay")};
	for (DRAWING_LAYER *overlay : overlays)
	{
		ASSERT_NE(overlay, nullptr);
		EXPECT_TRUE(overlay->Visible()) << overlay->Layer_Name();
	}
	auto *heads = dynamic_cast<CONTOUR_LAYER *>(Map()->Get_Layer("Equipotential Overlay"));
	ASSERT_NE(heads, nullptr);

	// Where each overlay draws, alone on the map.
	std::vector<GDI_COLOR> background = Drawn_Alone(nullptr);
	std::vector<std::vector<GDI_COLOR>> alone;
	for (DRAWING_LAYER *overlay : overlays)
		alone.push_back(Drawn_Alone(overlay));

	// The heads' contour options: colour shading on.
	Put(12125); // "&Heads"
	ASSERT_EQ(Mode(), 16);
	Put(CP_OPTIONS);
	UIW_WINDOW *options = app->Find_Window("Equipotential Overlay Contour Options");
	ASSERT_NE(options, nullptr);
	app->Click(KIT_TEST_APPLICATION::Find_Text(options, "Color shading"));
	app->Drain();
	app->Click(KIT_TEST_APPLICATION::Find_Text(options, "&OK"));
	app->Drain();
	ASSERT_NE(heads->Shading(), nullptr);
	EXPECT_TRUE(heads->Shading()->Shading_On());
	Put(12128);
	ASSERT_EQ(Mode(), 19);
	particles->Set_Visible(1);
	for (DRAWING_LAYER *overlay : overlays)
		EXPECT_TRUE(overlay->Visible()) << overlay->Layer_Name();

	// The shading alone covers the map: the domain's backdrop lies under it, not over it.
	std::vector<GDI_COLOR> heads_alone = Drawn_Alone(heads);
	ASSERT_EQ(heads_alone.size(), background.size());
	size_t shaded_alone = 0;
	for (size_t i = 0; i < heads_alone.size(); ++i)
		shaded_alone += heads_alone[i] != background[i];
	EXPECT_GT(shaded_alone, heads_alone.size() / 5);

	// The shading covers the map, and every overlay's pixels keep their colours over it.
	std::vector<GDI_COLOR> shaded = Drawn();
	ASSERT_EQ(shaded.size(), background.size());
	size_t changed = 0;
	for (size_t i = 0; i < shaded.size(); ++i)
		changed += shaded[i] != background[i];
	EXPECT_GT(changed, shaded.size() / 5);
	for (size_t k = 0; k < overlays.size(); ++k)
	{
		size_t own = 0, kept = 0;
		for (size_t i = 0; i < shaded.size() && i < alone[k].size(); ++i)
			if (alone[k][i] != background[i])
			{
				++own;
				kept += shaded[i] == alone[k][i];
			}
		EXPECT_GT(own, 10u) << overlays[k]->Layer_Name();
		// Contour lines and the other overlays may cross a few of them.
		EXPECT_GT(kept, own * 8 / 10) << overlays[k]->Layer_Name() << ": " << kept << " of " << own;
	}
}

// The drawdowns are of the drawdown view's own time: the pathline view, which shows the
// heads' time, entered from the drawdowns draws its pathlines without them, also where the
// drawdowns showed a time without heads. Back in the drawdown view they show again.
TEST_F(ShadedOverlays, ThePathlineViewEnteredFromTheDrawdownsDrawsNoDrawdowns)
{
	Open_Window();
	Write_Heads({1.0f, 2.0f});
	Write_Drawdowns({1.0f, 1.5f});
	std::ifstream pathlines(GV_TEST_DATA "/pathlines/site.mpf");
	std::ofstream(folder / "site.mpf") << pathlines.rdbuf();
	Enter_Results();
	ASSERT_EQ(Mode(), MODE_HEAD_VIEW) << testing::PrintToString(modal_texts);
	DRAWING_LAYER *drawdowns = Map()->Get_Layer("Drawdown Overlay");
	ASSERT_NE(drawdowns, nullptr);
	std::vector<GDI_COLOR> background = Drawn_Alone(nullptr);
	std::vector<GDI_COLOR> drawdowns_alone = Drawn_Alone(drawdowns);
	ASSERT_NE(drawdowns_alone, background); // the drawdowns draw where they show
	for (int next : {0, 1})
	{
		SCOPED_TRACE(next ? "a drawdown time without heads" : "the heads' time");
		Put(12127); // "&Drawdown"
		ASSERT_EQ(Mode(), MODE_DRAWDOWN_VIEW);
		EXPECT_TRUE(drawdowns->Visible());
		if (next)
			Put(CP_NEXT);
		Put(12128); // "&Pathlines"
		ASSERT_EQ(Mode(), MODE_PATHLINE_VIEW);
		EXPECT_FALSE(drawdowns->Visible());
		// The map shown is not the map with the drawdowns on it.
		std::vector<GDI_COLOR> shown = Drawn();
		drawdowns->Set_Visible(1);
		std::vector<GDI_COLOR> with_drawdowns = Drawn();
		drawdowns->Set_Visible(0);
		EXPECT_NE(shown, with_drawdowns);
		EXPECT_EQ(Drawn(), shown);
	}
	Put(10115); // "&Main Menu"
	EXPECT_EQ(Mode(), 0);
}

} // namespace
