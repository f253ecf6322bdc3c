// The velocity calculator: Darcy fluxes through the faces of the slice, general-head
// inflow at its edges, the regular and custom vectors, the export of every cell, and the
// settings' text.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "core/cellbc.h"
#include "graphics/vecprim.h"
#include "kit/ui_evt.h"
#include "results/vl_sett.h"
#include "tests/core/sizelimit.h"
#include "velofix.h"

namespace {

TEST(VelocityFace, EffectiveConductivityIsTheSeriesMean)
{
	struct CASE
	{
		double k1, w1, k2, w2, kw, tw, expected;
	};
	const CASE cases[] = {
		{5, 10, 5, 10, 0, 0, 5},           // equal halves: K itself
		{1, 1, 4, 3, 0, 0, 16.0 / 7.0},    // |D| / (|w1|/2K1 + |w2|/2K2) = 2 / (1/2 + 3/8)
		{1, -1, 4, -3, 0, 0, 16.0 / 7.0},  // widths falling with the index
		{1, 1, 1, 1, 0.1, 0.1, 0.5},       // a wall adds tw/Kw: 1 / (1/2 + 1/2 + 1)
		{0, 1, 4, 3, 0, 0, 0},             // no conductivity: no flow
		{1, 1, 1, 1, 0, 0.1, 0},           // a wall without conductivity closes the face
	};
	for (const CASE &c : cases)
	{
		double walls[2] = {c.kw, c.tw};
		EXPECT_NEAR(VL_LCALC::Effective_K(c.k1, c.w1, c.k2, c.w2, walls, c.tw > 0 ? 1 : 0), c.expected, 1e-12)
			<< c.k1 << " " << c.w1 << " " << c.k2 << " " << c.w2;
	}
}

TEST(VelocityFace, UniformHeadsGiveNoVectors)
{
	VELOCITY_MODEL model(5, 4, 2, [](int, int, int, int) { return 7.0f; });
	for (unsigned char view : {0, 1, 2})
	{
		auto calc = model.Calculator(view);
		for (int y = 0; y < calc->Size_Y(); ++y)
			for (int x = 0; x < calc->Size_X(); ++x)
			{
				EXPECT_EQ(calc->VX(x, y), 0.0);
				EXPECT_EQ(calc->VY(x, y), 0.0);
				EXPECT_EQ(calc->VZ(x, y), 0.0);
			}
		calc->Create_Objects();
		EXPECT_EQ(calc->Regular().Count(), 0) << int(view);
		EXPECT_EQ(model.objects.Count(), 2); // the regular and the custom set, both empty
	}
}

// Heads falling 1 a column to the east and 2 a row to the north (engine row 0 is north).
TEST(VelocityFace, PlanGradientFlowsDownhill)
{
	VELOCITY_MODEL model(4, 3, 1, [](int, int, int r, int c) { return 100.0f - c + 2.0f * r; });
	auto calc = model.Calculator(0);
	// q = -K dh / D = -10 (-1) / 10 = 1; v = q / 0.25. The edge cells have one face.
	EXPECT_DOUBLE_EQ(calc->VX(1, 1), 4.0);
	EXPECT_DOUBLE_EQ(calc->VX(0, 1), 2.0);
	EXPECT_DOUBLE_EQ(calc->VX(3, 1), 2.0);
	// Northward, with y: slice row 0 is the north row.
	EXPECT_DOUBLE_EQ(calc->VY(1, 1), 8.0);
	EXPECT_DOUBLE_EQ(calc->VY(1, 0), 4.0);
	EXPECT_EQ(calc->VZ(1, 1), 0.0);
	// A cell beside an inactive one: only its other face carries flow.
	model.domain.Cell(0, 2, 1)->Set_Active(0);
	calc->Read_Data();
	calc->Calculate_Vectors();
	EXPECT_DOUBLE_EQ(calc->VX(1, 1), 2.0);
	EXPECT_EQ(calc->VX(2, 1), 0.0);
}

TEST(VelocityFace, AnisotropyScalesKxAcrossRows)
{
	VELOCITY_MODEL model(3, 3, 1, [](int, int, int r, int) { return 100.0f + r; });
	model.owner.anisotropy = {0.5};
	auto calc = model.Calculator(0);
	EXPECT_DOUBLE_EQ(calc->VY(1, 1), 0.5 * 10 * 1 / 10 / 0.25); // Kx times the factor, not Ky
}

TEST(VelocityFace, VerticalFlowBetweenLayers)
{
	// Two layers: the top at 10, the bottom at 9; downward flow, y growing upward.
	VELOCITY_MODEL model(1, 1, 2, [](int, int l, int, int) { return l == 0 ? 10.0f : 9.0f; }, 1.0);
	auto top = model.Calculator(0);
	// One face: q = -Keff dh / D = -1 (-1) / (-10) = -0.1; half of it over the porosity.
	EXPECT_DOUBLE_EQ(top->VZ(0, 0), -0.2);
	model.domain.Set_Current_Layer(0);
	auto bottom = model.Calculator(0);
	EXPECT_DOUBLE_EQ(bottom->VZ(0, 0), -0.2);
	// In a row section the same flow is the vertical component of the slice.
	model.domain.Set_Current_Row(0);
	auto section = model.Calculator(1);
	EXPECT_DOUBLE_EQ(section->VY(0, 0), -0.2);
	EXPECT_DOUBLE_EQ(section->VY(0, 1), -0.2);
	EXPECT_EQ(section->VZ(0, 0), 0.0); // a single row: nothing across it
}

TEST(VelocityFace, GeneralHeadEdgesBringInflow)
{
	VELOCITY_MODEL model(3, 1, 1, [](int, int, int, int) { return 10.0f; });
	CELL *west = model.domain.Cell(0, 0, 0);
	west->bc.type = BC_GENERAL_HEAD;
	west->bc.Set_BC_Type(BC_GENERAL_HEAD);
	west->bc.GHB_List()->Add(new GHB_PERIOD(0.0, 100.0, 20.0, 5.0));
	auto calc = model.Calculator(0);
	// C (Hb - h) / A = 5 * 10 / 100 through the west face, eastward; half of it per cell.
	EXPECT_DOUBLE_EQ(calc->VX(0, 0), 1.0);
	EXPECT_EQ(calc->VX(1, 0), 0.0);

	CELL *east = model.domain.Cell(0, 2, 0);
	west->bc.type = BC_NONE;
	east->bc.type = BC_GENERAL_HEAD;
	east->bc.Set_BC_Type(BC_GENERAL_HEAD);
	east->bc.GHB_List()->Add(new GHB_PERIOD(0.0, 100.0, 20.0, 5.0));
	calc->Read_Data();
	calc->Calculate_Vectors();
	EXPECT_DOUBLE_EQ(calc->VX(2, 0), -1.0);
	EXPECT_EQ(calc->VX(0, 0), 0.0);
}

TEST(VelocityFace, WallOnTheFaceSlowsTheFlow)
{
	VELOCITY_MODEL model(2, 1, 1, [](int, int, int, int c) { return c == 0 ? 11.0f : 10.0f; }, 1.0);
	// Conductivity 0.01, thickness 0.1: 10 / (5 + 5 + 10) = 0.5 instead of 1.
	model.domain.Cell(0, 0, 0)->bc.Set_Wall(new WALL_RECORD(0, 0, WALL_NEXT_COLUMN, 0.1, 0.01));
	auto calc = model.Calculator(0);
	EXPECT_DOUBLE_EQ(calc->VX(0, 0), 0.5 * 0.1 / 2 / 0.25);
}

TEST(VelocityVectors, RegularPatternAndCustomPoints)
{
	VELOCITY_MODEL model(6, 6, 1, [](int, int, int, int c) { return 100.0f - c; });
	auto calc = model.Calculator(0);
	calc->Settings()->vectors = 3;
	calc->Create_Objects();
	// Three columns by three rows over a square plan.
	EXPECT_EQ(calc->Regular().Count(), 9);
	EXPECT_GT(calc->Largest_Speed(), 0.0);
	VELOCITY_VECTOR *first = calc->Regular().First();
	EXPECT_DOUBLE_EQ(first->x, 10.0);
	EXPECT_DOUBLE_EQ(first->y, 10.0);
	EXPECT_GT(first->vx, 0.0);

	// No custom point in an inactive cell; one in an active cell is kept.
	model.domain.Cell(0, 0, 0)->Set_Active(0);
	calc->Read_Data();
	calc->Calculate_Vectors();
	UI_EVENT add(VECTOR_ADDED);
	add.data = new PLANE_POINT{5.0, 5.0};
	EXPECT_EQ(calc->Event_Filter(add), -2);
	EXPECT_EQ(calc->Settings()->LVL.Count(), 0);
	add.data = new PLANE_POINT{25.0, 25.0};
	EXPECT_EQ(calc->Event_Filter(add), VECTOR_ADDED);
	delete static_cast<PLANE_POINT *>(add.data);
	EXPECT_EQ(calc->Settings()->LVL.Count(), 1);
	EXPECT_EQ(calc->Custom(0).Count(), 1);
	// Outside the slice nothing is added.
	add.data = new PLANE_POINT{70.0, 25.0};
	EXPECT_EQ(calc->Event_Filter(add), -2);

	UI_EVENT remove(VECTOR_DELETE);
	remove.data = new PLANE_POINT{30.0, 30.0};
	EXPECT_EQ(calc->Event_Filter(remove), VECTOR_DELETE);
	delete static_cast<PLANE_POINT *>(remove.data);
	EXPECT_EQ(calc->Settings()->LVL.Count(), 0);
	remove.data = new PLANE_POINT{30.0, 30.0};
	EXPECT_EQ(calc->Event_Filter(remove), -2); // nothing left to delete
}

TEST(VelocityVectors, FixedScaleKeepsItsMaximumUntilRescaled)
{
	VELOCITY_MODEL model(4, 4, 1, [](int t, int, int, int c) { return 100.0f - t * c; });
	auto calc = model.Calculator(0);
	calc->Set_Requests(0, 1);
	calc->Create_Objects();
	double first = calc->Scale_Maximum();
	EXPECT_DOUBLE_EQ(first, calc->Largest_Speed());
	EXPECT_EQ(calc->Fixed_Request(), 0); // cleared without autoscale
	// Steeper heads: the maximum stays until a scaling event asks again.
	for (float &v : model.heads.values)
		v *= 3.0f;
	calc->Read_Data();
	calc->Create_Objects();
	EXPECT_DOUBLE_EQ(calc->Scale_Maximum(), first);
	calc->Event_Filter(UI_EVENT(VL_FIXED_SCALE_EVENT));
	calc->Create_Objects();
	EXPECT_DOUBLE_EQ(calc->Scale_Maximum(), calc->Largest_Speed());
	EXPECT_GT(calc->Scale_Maximum(), first);
}

TEST(VelocityExport, EveryCellBottomLayerFirst)
{
	VELOCITY_MODEL model(2, 3, 2, [](int, int, int, int c) { return 50.0f - c; });
	model.domain.Set_Current_Row(1);
	auto calc = model.Calculator(1); // a section: the export still covers every cell
	std::string path = (std::filesystem::temp_directory_path() / ("gv_velocity_export_" + std::to_string(getpid()) + ".txt")).string();
	FILE *file = std::fopen(path.c_str(), "w+");
	ASSERT_NE(file, nullptr);
	calc->Export(file);
	std::fclose(file);
	std::ifstream in(path);
	std::vector<std::string> lines;
	for (std::string line; std::getline(in, line);)
		lines.push_back(line);
	ASSERT_EQ(lines.size(), 12u);
	char expected[200];
	// Bottom layer, southern row, western column first: vx = 0.5 * 1 / 0.25 at the edge.
	std::snprintf(expected, sizeof expected, "%15.7g %15.7g %15.7g %15.7g %15.7g %15.7g ", 5.0, 5.0, 5.0, 2.0, 0.0, 0.0);
	EXPECT_EQ(lines[0], expected);
	std::snprintf(expected, sizeof expected, "%15.7g %15.7g %15.7g %15.7g %15.7g %15.7g ", 15.0, 25.0, 15.0, 2.0, 0.0,
		0.0);
	EXPECT_EQ(lines[11], expected);
	// The view comes back.
	EXPECT_EQ(model.domain.View_Mode(), 1);
	EXPECT_EQ(model.layer.Layer_View(), 1);
	EXPECT_EQ(model.domain.Current_Layer(), 1);
	std::filesystem::remove(path);
}

TEST(VelocityExport, UnopenableFileWarns)
{
	RECORD_SERVICES services;
	services.export_name = "/nonexistent-folder/velocity.txt";
	VELOCITY_MODEL model(2, 2, 1, [](int, int, int, int) { return 1.0f; });
	auto calc = model.Calculator(0);
	EXPECT_EQ(calc->Event_Filter(UI_EVENT(VL_EXPORT)), VL_EXPORT);
	ASSERT_EQ(services.warnings.size(), 1u);
	EXPECT_EQ(services.warnings[0], "File /nonexistent-folder/velocity.txt cannot be opened: No such file or directory.");
}

TEST(VelocityExport, AFullDiskIsSaidAndKeepsTheFileThere)
{
	RECORD_SERVICES services;
	std::string path = (std::filesystem::temp_directory_path() / ("vl_full_disk_" + std::to_string(getpid()) + ".txt")).string();
	services.export_name = path;
	std::ofstream(path) << "the export before\n";
	VELOCITY_MODEL model(4, 4, 2, [](int, int, int, int c) { return 10.0f - c; });
	auto calc = model.Calculator(0);
	With_File_Size_Limit(100, [&] {
		calc->Event_Filter(UI_EVENT(VL_EXPORT));
		return 0;
	});
	ASSERT_EQ(services.warnings.size(), 1u);
	EXPECT_EQ(services.warnings[0], "File " + path + " cannot be written: File too large; the file is kept as it was.");
	std::ifstream in(path);
	std::stringstream text;
	text << in.rdbuf();
	EXPECT_EQ(text.str(), "the export before\n");
	std::filesystem::remove(path);
}

TEST(VelocityPattern, NoMoreVectorsThanTheViewHasCells)
{
	// 5,000 asked for across a plan of 100 by 100 cells would be 25 million vectors.
	VELOCITY_MODEL model(100, 100, 1, [](int, int, int, int c) { return 200.0f - c; });
	auto calc = model.Calculator(0);
	calc->Settings()->vectors = 5000;
	EXPECT_EQ(calc->Most_Vectors(), 100);
	EXPECT_EQ(calc->Vector_Count(), 100);
	calc->Create_Objects();
	EXPECT_GT(calc->Regular().Count(), 0);
	EXPECT_LE(calc->Regular().Count(), 100 * 100);
	// A section of 100 columns by 1 layer: one per column.
	auto section = model.Calculator(1);
	section->Settings()->vectors = 5000;
	EXPECT_EQ(section->Vector_Count(), 100);
	calc->Settings()->vectors = 7;
	EXPECT_EQ(calc->Vector_Count(), 7);
}

std::string Saved(const VELOCITY_SETTINGS &s)
{
	char *buffer = nullptr;
	size_t size = 0;
	FILE *file = open_memstream(&buffer, &size);
	s.Save(file);
	std::fclose(file);
	std::string text(buffer, size);
	std::free(buffer);
	return text;
}

TEST(VelocitySettings, TextRoundTrip)
{
	VELOCITY_SETTINGS s;
	s.vectors = 30;
	s.mode = VL_DIRECTION;
	s.flags = VL_AUTOSCALE | VL_FIXED_SCALE;
	EXPECT_EQ(Saved(s), "30\n1\n1\n3\n4 1 2\n3\n");
	s.RVL.Add(new POINT_2D(1.5, 2.0));
	s.RVL.Add(new POINT_2D(3.0, -4.0));
	std::string text = Saved(s);
	EXPECT_EQ(text, "30\n1\n1\n3\n4 1 2\n3\nRVL: 2\n1.5 2\n3 -4\n");

	FILE *file = fmemopen(text.data(), text.size(), "r");
	VELOCITY_SETTINGS back;
	EXPECT_EQ(back.Load(file), 1);
	std::fclose(file);
	EXPECT_EQ(Saved(back), text);

	// A list that announces more points than follow is emptied, and reading stops.
	std::string cut = "12\n2.0\n0.5\n2\n1 2 3\n4\nLVL: 1\n1 1\nCVL: 3\n1 2\n";
	file = fmemopen(cut.data(), cut.size(), "r");
	VELOCITY_SETTINGS partial;
	EXPECT_EQ(partial.Load(file), 1);
	std::fclose(file);
	EXPECT_EQ(partial.vectors, 12);
	EXPECT_EQ(partial.in_plane, 3);
	EXPECT_EQ(partial.LVL.Count(), 1);
	EXPECT_EQ(partial.CVL.Count(), 0);
}

} // namespace
