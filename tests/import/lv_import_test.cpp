// The conversion of a LEVANTO data set: the grid from node positions, thicknesses and
// bottoms, active boxes, constant heads and rivers, property and infiltration zones, the
// leaky stacks, wells of the grid file and of the fluxes, observation points and particles,
// and the new project's files, each fault of a record named with its file and line.
#include "import/lv_import.h"

#include "importtest.h"

#include "core/cell.h"
#include "properties/install.h"
#include "properties/propdef.h"

#include <cmath>

namespace {

// Nodes at 0, 10, 30 and 60 on both axes: grid lines at -5, 5, 20, 45 and 75, cell centres
// at 0, 12.5, 32.5 and 60.
const char *const GRID = "4 4 2 0\n0 0 0 0\n0\n10\n30\n60\n0\n10\n30\n60\n0 0 -100 First well\n60 60 -50 Second\n";

class LevantoImport : public ImportTest
{
protected:
	void SetUp() override
	{
		ImportTest::SetUp();
		Install_Property_Services();
		qz.Reset();
		qz.kz_factor = 0.1;
		qz.default_ss = 0.0001;
		qz.default_sy = 0.2;
	}
	std::string File(const char *extension, const std::string &text) { return Write(std::string("set") + extension, text); }
	// The grid, and then the thickness file (confined, 20 thick, by default).
	void Grid(const std::string &grid = GRID, const std::string &thickness = "0 0 0 0\n0\n20\n1\n")
	{
		ASSERT_EQ(qz.Import_Grid(File(".GRD", grid)), 1) << qz.Get_Error_Message();
		ASSERT_EQ(qz.Import_Thickness(File(".THK", thickness)), 1) << qz.Get_Error_Message();
	}
	CELL *Cell(int layer, int column, int row) { return qz.imp_gvdr->Cell(layer, column, row); }
	double Bottom(int column, int row, int surface = 0)
	{
		return qz.imp_gvdr->Surface_Elevation(surface, column, row);
	}
	K_PROPERTY *K(int zone) { return K_Property_At(&qz.k_list, zone); }
	QZ_IMPORT qz;
};

TEST_F(LevantoImport, NodePositionsGiveTheGridLinesHalfwayBetweenThem)
{
	Grid();
	std::vector<double> x(5), y(5);
	qz.imp_gvdr->Column_Lines(x.data());
	qz.imp_gvdr->Row_Lines(y.data());
	EXPECT_EQ(x, (std::vector<double>{-5, 5, 20, 45, 75}));
	EXPECT_EQ(y, (std::vector<double>{-5, 5, 20, 45, 75}));
	EXPECT_EQ(qz.imp_gvdr->Layers(), 1);
	EXPECT_EQ(qz.num_wells, 2);
	ASSERT_EQ(qz.well_list.size(), 2u);
	// An odd number of rows, moved by the header's minimum.
	ASSERT_EQ(qz.Import_Grid(File(".GRD", "2 3 0 0\n100 0 1000 0\n0\n10\n0\n10\n30\n")), 1);
	y.resize(4);
	qz.imp_gvdr->Row_Lines(y.data());
	EXPECT_EQ(y, (std::vector<double>{995, 1005, 1020, 1040}));
}

TEST_F(LevantoImport, TheHeaderSetsMetricOrEnglishUnits)
{
	struct CASE
	{
		int system;
		int length, pumping_rate, conductivity, recharge;
	} cases[] = {{0, 0, 0, 3, 2}, {1, 1, 3, 2, 0}, {2, 1, 3, 2, 0}}; // 2 leaves the English units of case 1
	for (const CASE &c : cases)
	{
		ASSERT_EQ(qz.Import_Grid(File(".GRD", "2 2 0 " + std::to_string(c.system) + "\n0 0 0 0\n0\n1\n0\n1\n")), 1);
		EXPECT_EQ(qz.units.length, c.length) << c.system;
		EXPECT_EQ(qz.units.time, 3);
		EXPECT_EQ(qz.units.pumping_rate, c.pumping_rate) << c.system;
		EXPECT_EQ(qz.units.conductivity, c.conductivity) << c.system;
		EXPECT_EQ(qz.units.recharge, c.recharge) << c.system;
		// A code that sets no units is said, with the units the values are taken in.
		const bool said = qz.Notes().find("The unit system 2 is neither metric (0) nor English (1): the values are "
		                                  "taken in the units the import had, lengths in ft") != std::string::npos;
		EXPECT_EQ(said, c.system == 2) << qz.Notes();
	}
}

TEST_F(LevantoImport, ThicknessBoxesGiveBottomsUnderATopOfZero)
{
	// Box 1 over the two western columns takes entry 2 (35); box 2 with id 1 takes the
	// default over the north-west cell, which it overrides.
	Grid(GRID, "2 0 0 0\n0\n-10 -10 20 80 2\n-10 40 5 80 1\n20\n2\n35\n");
	EXPECT_EQ(Bottom(0, 0), -35.0);
	EXPECT_EQ(Bottom(1, 2), -35.0);
	EXPECT_EQ(Bottom(0, 3), -20.0);
	EXPECT_EQ(Bottom(2, 0), -20.0);
	EXPECT_EQ(Bottom(2, 0, 1), 0.0);
	EXPECT_EQ(qz.highest_elevation, 35.0);
	// Unconfined: the values are bottoms; the top waits for the upper elevation.
	Grid(GRID, "0 1 0 0\n0\n-12.5\n1\n");
	EXPECT_EQ(Bottom(3, 3), -12.5);
}

TEST_F(LevantoImport, FaultsOfTheFilesNameTheFileAndLine)
{
	ASSERT_EQ(qz.Import_Grid(File(".GRD", GRID)), 1);
	struct CASE
	{
		const char *extension;
		std::string text;
		std::string error;
	} cases[] = {
		{".THK", "1 0 0 0\n0\n0 0 10 10 3\n20\n2\n35\n",
		 "The thickness box's id 3 names no entry of the table (1 to 2) (file " + Path("set.THK") + ", line 3)"},
		{".THK", "0 5 0 0\n0\n20\n1\n",
		 "The aquifer type 5 is neither confined (0) nor unconfined (1) (file " + Path("set.THK") + ", line 1)"},
		{".THK", "0 0 0 3\n0\n20\n1\n",
		 "The leakage type 3 is none of 0 (no leakage), 1 and 2 (leaky) (file " + Path("set.THK") + ", line 1)"},
		{".THK", "0 0 0 0\n0\n0\n1\n",
		 "Line 3 of set.THK: \"0\" is out of range: a layer thickness is 0.001 to 1.0e+15 (default thickness)"},
		{".PRP", "1 0\n\n0 0 10 10 0\n10 0 0.3\n1\n",
		 "The property box's id 0 names no entry of the table (1 to 1) (file " + Path("set.PRP") + ", line 3)"},
		{".GRD", "2 2 0 0\n0 0 0 0\n0\n10\n5\n5\n",
		 "Line 6 of set.GRD: \"5\" does not lie beyond the y-location before it, 5 (y-location)"},
		{".GRD", "1 2 0 0\n0 0 0 0\n0\n5\n6\n",
		 "The grid file gives 1 x-locations and 2 y-locations; a grid needs at least 2 of each (file " +
			 Path("set.GRD") + ", line 1)"},
	};
	for (const CASE &c : cases)
	{
		std::string file = File(c.extension, c.text);
		int result = std::string(c.extension) == ".THK" ? qz.Import_Thickness(file)
			: std::string(c.extension) == ".PRP"        ? qz.Import_Properties(file)
														: qz.Import_Grid(file);
		EXPECT_EQ(result, 0) << c.text;
		EXPECT_EQ(qz.Get_Error_Message(), c.error);
	}
}

TEST_F(LevantoImport, BoundariesMarkActiveCellsAndTheFirstConstantHeadHolds)
{
	Grid();
	// Boxes 1 then 0 over the west column leave it inactive; 0 then 1 over the east, active.
	ASSERT_EQ(qz.Import_Boundaries(File(".BDY", "4 0\n-5 -5 5 75 1\n-5 -5 5 75 0\n45 -5 75 75 0\n45 -5 75 75 1\n"
	                                            "2 1 3\n12 12 12 7\n13 13 15 8\n0 0 0.5 1\n32 32 15 10 100 3\n"
	                                            "33 33 16 11 200 4\n500 500 50 40 100 1\n")),
	          1)
		<< qz.Get_Error_Message();
	EXPECT_FALSE(Cell(0, 0, 2)->Active());
	EXPECT_TRUE(Cell(0, 3, 2)->Active());
	EXPECT_TRUE(Cell(0, 1, 1)->Active());
	CELL *head = Cell(0, 1, 1);
	ASSERT_NE(head->bc.CH_List(), nullptr);
	ASSERT_EQ(head->bc.CH_List()->Count(), 1);
	EXPECT_EQ(head->bc.CH_List()->First()->Head(), 12.0);
	EXPECT_EQ(head->bc.CH_List()->First()->Start(), 0.0);
	EXPECT_EQ(head->bc.CH_List()->First()->Stop(), 1000.0);
	EXPECT_EQ(head->bc.code, 7);
	CELL *river = Cell(0, 2, 2);
	ASSERT_NE(river->bc.River_List(), nullptr);
	ASSERT_EQ(river->bc.River_List()->Count(), 1);
	EXPECT_EQ(river->bc.River_List()->First()->Conductance(), 100.0);
	EXPECT_EQ(river->bc.code, 3);
	EXPECT_EQ(qz.flux_list.size(), 1u);
	EXPECT_EQ(qz.highest_elevation, 20.0); // the thickness 20 over heads 12 and 15 and stage 15
	EXPECT_NE(qz.Notes().find("The river at (500, 500) lies outside the grid and was left out (file " +
	                          Path("set.BDY") + ", line 12)."),
	          std::string::npos)
		<< qz.Notes();
	// A river in a constant-head cell makes it a river cell.
	Grid();
	ASSERT_EQ(qz.Import_Boundaries(File(".BDY", "0 0\n1 0 1\n12 12 12 7\n12 12 15 10 100 3\n")), 1);
	EXPECT_EQ(Cell(0, 1, 1)->bc.type, BC_RIVER);
	EXPECT_EQ(Cell(0, 1, 1)->bc.River_List()->Count(), 1);
}

TEST_F(LevantoImport, PropertiesBecomeConductivityAndStorageZones)
{
	Grid();
	// Kz = Kx / 10; equal conductivities and equal porosities share a zone.
	ASSERT_EQ(qz.Import_Properties(File(".PRP", "2 0\n-10 -10 5 80 2\n40 -10 80 80 3\n10 0 0.3\n3\n10 0 0.25\n"
	                                            "5 0 0.3\n")),
	          1)
		<< qz.Get_Error_Message();
	ASSERT_EQ(qz.k_list.Count(), 2);
	EXPECT_EQ(K(1)->kx, 10.0);
	EXPECT_EQ(K(1)->kz, 1.0);
	EXPECT_EQ(K(2)->ky, 5.0);
	EXPECT_EQ(K(2)->kz, 0.5);
	ASSERT_EQ(qz.s_list.Count(), 2);
	STORAGE_PROPERTY *second = Storage_Property_At(&qz.s_list, 2);
	EXPECT_EQ(second->Ss(), 0.0001);
	EXPECT_EQ(second->Sy(), 0.2);
	EXPECT_EQ(second->Effective_Porosity(), 0.25);
	EXPECT_EQ(second->Total_Porosity(), 0.25);
	EXPECT_EQ(Cell(0, 0, 0)->K_Ref(), 1);
	EXPECT_EQ(Cell(0, 0, 0)->S_Ref(), 2);
	EXPECT_EQ(Cell(0, 3, 0)->K_Ref(), 2);
	EXPECT_EQ(Cell(0, 3, 0)->S_Ref(), 1);
	EXPECT_EQ(Cell(0, 1, 0)->K_Ref(), 1);
	EXPECT_EQ(Cell(0, 1, 0)->S_Ref(), 1);
}

TEST_F(LevantoImport, AnUnconfinedAquiferGetsItsTopRechargeAndEvapotranspiration)
{
	// English units: feet per day become inches per year.
	Grid(std::string(GRID).replace(6, 1, "1"), "0 1 0 0\n0\n-10\n1\n");
	qz.unconfined_elevation = 15.0;
	qz.aquifer_type = 1;
	ASSERT_EQ(qz.Import_Recharge(File(".QAR", "1 0 0 0\n40 -10 80 80 2\n0.001 0.002\n3\n0.004 0.002\n"
	                                          "0.001 0.002\n")),
	          1)
		<< qz.Get_Error_Message();
	EXPECT_EQ(Bottom(0, 0, 1), 15.0);
	ASSERT_EQ(qz.recharge_list.Count(), 2); // the pair equal to the defaults adds no zone
	EXPECT_NEAR(Recharge_Property_At(&qz.recharge_list, 1)->Period(1)->Rate(), 4.38, 1e-12);
	EXPECT_NEAR(Recharge_Property_At(&qz.recharge_list, 2)->Period(1)->Rate(), 17.52, 1e-12);
	ASSERT_EQ(qz.et_list.Count(), 1);
	ET_PERIOD *et = ET_Property_At(&qz.et_list, 1)->Period(1);
	EXPECT_NEAR(et->rate, 8.76, 1e-12);
	EXPECT_EQ(et->depth, 25.0); // the largest thickness
	EXPECT_EQ(et->Stop(), 1000.0);
	// The box gives its cells the zones of its entry.
	EXPECT_EQ(Cell(0, 3, 1)->R_Ref(), 2);
	EXPECT_EQ(Cell(0, 3, 1)->E_Ref(), 1);
	EXPECT_EQ(Cell(0, 0, 1)->R_Ref(), 1);
	// A confined aquifer without leakage imports nothing from the file.
	qz.Reset();
	Grid();
	EXPECT_EQ(qz.Import_Recharge(Path("none.QAR")), 1);
	EXPECT_EQ(qz.recharge_list.Count(), 0);
}

TEST_F(LevantoImport, ALeakyAquiferBecomesAStackOfLayers)
{
	qz.kz_factor = 1.0;
	Grid(GRID, "0 0 0 1\n0\n20\n1\n");
	ASSERT_EQ(qz.Import_Boundaries(File(".BDY", "0 0\n1 0 0\n12 12 12 7\n")), 1);
	ASSERT_EQ(qz.Import_Properties(File(".PRP", "0 0\n0.002 0 0.3\n1\n")), 1);
	qz.leaky_upper = QZ_UPPER_AQUIFER{{10.0, 4.0, 0.4, 2.0}};
	// From above only: the box with id 2 takes the second value of the first listed pair;
	// the one with id 1 the default, whose aquitard zone equals the zone of the .PRP file.
	ASSERT_EQ(qz.Import_Recharge(File(".QAR", "2 0 0 0\n-10 -10 5 80 2\n40 -10 80 80 1\n9 0.001\n2\n9 0.003\n")), 1)
		<< qz.Get_Error_Message();
	ASSERT_EQ(qz.imp_gvdr->Layers(), 3);
	for (int k = 0; k <= 3; ++k)
		EXPECT_EQ(Bottom(2, 2, k), (std::vector<double>{0, 20, 22, 32})[static_cast<size_t>(k)]) << k;
	// The aquifer keeps its conditions and zones in layer 0.
	ASSERT_NE(Cell(0, 1, 1)->bc.CH_List(), nullptr);
	EXPECT_EQ(Cell(0, 1, 1)->Layer(), 0);
	EXPECT_EQ(K(Cell(0, 1, 1)->K_Ref())->kx, 0.002);
	EXPECT_EQ(Cell(2, 1, 1)->K_Ref(), Cell(2, 3, 3)->K_Ref());
	EXPECT_EQ(K(Cell(2, 1, 1)->K_Ref())->kz, 0.4);
	EXPECT_EQ(Cell(1, 3, 3)->K_Ref(), 1); // 0.001 x 2 = the aquifer's own 0.002
	EXPECT_NEAR(K(Cell(1, 0, 0)->K_Ref())->kx, 0.006, 1e-15);
	EXPECT_EQ(qz.Mod_Layer(), 0);

	// From both sides: the lower leakance on line 1.
	Grid(GRID, "0 0 0 1\n0\n20\n1\n");
	ASSERT_EQ(qz.Import_Properties(File(".PRP", "0 0\n1 0 0.3\n1\n")), 1);
	qz.leaky_both = QZ_TWO_AQUIFERS{{10.0, 4.0, 0.4, 2.0, 5.0, 3.0, 0.3, 1.0}};
	ASSERT_EQ(qz.Import_Recharge(File(".QAR", "0 0 0 0.05\n9 0.001\n1\n")), 1) << qz.Get_Error_Message();
	ASSERT_EQ(qz.imp_gvdr->Layers(), 5);
	for (int k = 0; k <= 5; ++k)
		EXPECT_EQ(Bottom(0, 0, k), (std::vector<double>{0, 5, 6, 26, 28, 38})[static_cast<size_t>(k)]) << k;
	EXPECT_EQ(K(Cell(1, 0, 0)->K_Ref())->kx, 0.05);
	EXPECT_EQ(K(Cell(3, 0, 0)->K_Ref())->kz, 0.002);
	EXPECT_EQ(K(Cell(0, 0, 0)->K_Ref())->kz, 0.3);
	EXPECT_EQ(qz.Mod_Layer(), 2);
}

TEST_F(LevantoImport, WellsFluxesObservationsAndParticlesLieInTheAquifer)
{
	Grid(GRID, "0 0 0 0\n0\n5\n1\n");
	// The west column inactive; a flux of 0.5 in the south-west corner of the active part
	// (10 by 15, 5 thick) whose west and south faces border no active cell.
	ASSERT_EQ(qz.Import_Boundaries(File(".BDY", "1 0\n-5 -5 5 75 0\n0 2 0\n0 0 1 1\n12 0 0.5 2\n")), 1);
	ASSERT_EQ(qz.Import_Observations(File(".OBS", "1 0\n Obs, one\n32 32 7.5\n")), 1);
	ASSERT_EQ(qz.Write_Observations_And_Wells(), 1) << qz.Get_Error_Message();
	ASSERT_EQ(qz.wells.Count(), 4);
	WELL *first = qz.wells.Well_At(1);
	EXPECT_STREQ(first->Name(), "First well");
	EXPECT_EQ(first->schedule.First()->Rate(), -100.0);
	ASSERT_EQ(first->screens.Count(), 1);
	EXPECT_EQ(first->screens.First()->bottom, -5.0);
	EXPECT_EQ(first->screens.First()->top, 0.0);
	EXPECT_STREQ(qz.wells.Well_At(2)->Name(), "Second");
	WELL *flux = qz.wells.Well_At(4);
	EXPECT_STREQ(flux->Name(), "Flux - 2");
	EXPECT_EQ(flux->x, 12.0);
	EXPECT_DOUBLE_EQ(flux->schedule.First()->Rate(), 0.5 * (15 * 5 + 10 * 5));
	ASSERT_EQ(qz.obs_points.size(), 1u);
	EXPECT_EQ(qz.obs_points[0].name, "Obs; one");
	EXPECT_EQ(qz.obs_points[0].z, -2.5);
	EXPECT_EQ(qz.obs_points[0].time, 1000.0);

	// Ring 1 around the first well, radius -50; ring 2 of count 0 makes nothing.
	ASSERT_EQ(qz.Import_Particles(File(".PAR", "1 1 0\n12 12\n32 32\n8 -50\n0 10\n")), 1) << qz.Get_Error_Message();
	ASSERT_EQ(qz.particles->Count(), 3);
	PARTICLE *forward = qz.particles->First();
	PARTICLE *backward = qz.particles->Next();
	PARTICLE *ring = qz.particles->Next();
	EXPECT_EQ(forward->Get_Direction(), 1);
	EXPECT_EQ(forward->Z(), -2.5);
	EXPECT_EQ(backward->Get_Direction(), 0);
	ASSERT_EQ(ring->Kind(), PARTICLE::CIRCLE);
	EXPECT_EQ(static_cast<PARTICLE_CIRCLE *>(ring)->Radius(), 50.0);
	EXPECT_EQ(ring->Get_Count(), 8);
	EXPECT_EQ(ring->Get_Direction(), 0);

	// A ring is a circle of particles as its window takes one.
	EXPECT_EQ(qz.Import_Particles(File(".PAR", "0 0 0\n-3 1\n0 1\n")), 0);
	EXPECT_EQ(qz.Get_Error_Message(), "The ring of well 1: \"-3\" is out of range: a number of particles of a circle "
	                                  "is 2 to 100 (file " + Path("set.PAR") + ", line 2)");
	EXPECT_EQ(qz.Import_Particles(File(".PAR", "0 0 0\n5 -2e7\n0 1\n")), 0);
	EXPECT_EQ(qz.Get_Error_Message(), "The ring of well 1: \"-2e+007\" is out of range: a radius of a circle of "
	                                  "particles is greater than 0 and at most 1e+7 (file " + Path("set.PAR") + ", line 2)");
	EXPECT_EQ(qz.Import_Particles(File(".PAR", "0 0 0\n5 0\n0 1\n")), 0);
	EXPECT_EQ(qz.Get_Error_Message(), "The ring of well 1: \"0\" is out of range: a radius of a circle of "
	                                  "particles is greater than 0 and at most 1e+7 (file " + Path("set.PAR") + ", line 2)");
}

// What the import cannot place is left out and named in its report, with its file and line:
// points outside the grid, a second condition in a cell, a flux with no face on the edge.
TEST_F(LevantoImport, WhatCannotBePlacedIsNamedInTheReport)
{
	Grid(GRID, "0 0 0 0\n0\n5\n1\n");
	ASSERT_EQ(qz.Import_Boundaries(File(".BDY", "0 0\n2 2 2\n12 12 12 7\n13 13 15 8\n0 0 0.5 2\n32 32 0.5 2\n"
	                                            "12 12 15 10 100 3\n13 13 15 10 100 3\n")),
	          1)
		<< qz.Get_Error_Message();
	ASSERT_EQ(qz.Import_Observations(File(".OBS", "2 0\nfar\n-50 0 1\nnear\n1 1 1\n")), 1);
	ASSERT_EQ(qz.Write_Observations_And_Wells(), 1) << qz.Get_Error_Message();
	ASSERT_EQ(qz.obs_points.size(), 1u);
	EXPECT_EQ(qz.obs_points[0].name, "near");
	// The two wells of the grid file and the flux in the corner cell; not the one inside.
	ASSERT_EQ(qz.wells.Count(), 3);
	EXPECT_STREQ(qz.wells.Well_At(3)->Name(), "Flux - 1");
	ASSERT_EQ(qz.Import_Particles(File(".PAR", "2 0 0\n500 12\n1 1\n8 1\n0 1\n")), 1) << qz.Get_Error_Message();
	EXPECT_EQ(qz.particles->Count(), 2); // one free particle and the ring
	const std::string bdy = Path("set.BDY"), obs = Path("set.OBS"), par = Path("set.PAR");
	EXPECT_EQ(qz.Notes(),
	          "The constant head at (13, 13) lies in the cell of an earlier one and was left out (file " + bdy +
	              ", line 4).\n"
	              "The river at (12, 12) takes the place of the constant head of its cell (file " + bdy + ", line 7).\n"
	              "The river at (13, 13) lies in the cell of an earlier one and was left out (file " + bdy +
	              ", line 8).\n"
	              "The observation point \"far\" at (-50, 0) lies outside the grid and was left out (file " + obs +
	              ", line 3).\n"
	              "The flux at (32, 32) lies in a cell with no face on the edge of the model and was left out (file " +
	              bdy + ", line 6).\n"
	              "The particle at (500, 12) lies outside the grid and was left out (file " + par + ", line 2).\n");
}

TEST_F(LevantoImport, TheProjectsFilesAreWrittenWholeOrNotAtAll)
{
	ASSERT_EQ(qz.Import_Grid(File(".GRD", "3 2 0 0\n0 0 0 0\n0\n10\n20\n0\n10\n")), 1);
	ASSERT_EQ(qz.Import_Thickness(File(".THK", "0 0 0 0\n0\n20\n1\n")), 1);
	ASSERT_EQ(qz.Import_Properties(File(".PRP", "0 0\n10 0 0.3\n1\n")), 1);
	ASSERT_EQ(qz.Import_Observations(File(".OBS", "1 0\nwell 7\n5 5 3.25\n")), 1);
	ASSERT_EQ(qz.Write_Observations_And_Wells(), 1);
	ASSERT_EQ(qz.Import_Particles(File(".PAR", "1 0 0\n5 5\n")), 1);
	std::filesystem::create_directory(Path("new.gvw"));
	EXPECT_EQ(qz.Write_Project(Path("new.gvf")), 0);
	EXPECT_EQ(qz.Get_Error_Message(), "The well file " + Path("new.gvw") + " cannot be written: it is not a file");
	for (const char *name : {"new.gvg", "new.gvb", "new.gvp", "new.gvo", "new.gva"})
		EXPECT_FALSE(std::filesystem::exists(Path(name))) << name;
	std::filesystem::remove(Path("new.gvw"));
	ASSERT_EQ(qz.Write_Project(Path("new.gvf")), 1) << qz.Get_Error_Message();
	EXPECT_EQ(Read("new.gvp").substr(0, 6), "1\n3\n2\n");
	EXPECT_EQ(Read("new.gvo"), "1\nwell 7,\n5 5 -10\n1\n1000 3.25\n");
	EXPECT_EQ(Read("new.gva"), "0\n1\n1\n5 5 -10 0\n");
	EXPECT_EQ(Read("new.gvw").substr(0, 2), "0\n");
}

} // namespace
