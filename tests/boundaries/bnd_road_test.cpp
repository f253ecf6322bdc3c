// Boundary conditions made the way a user makes them, through the real main window: Input,
// Boundaries, Rivers, "Assign Single" on two cells, a schedule typed into the River data
// window, OK and Save; the boundary file holds both cells, and the project opened again
// passes the model's boundary check.
#include "roadfix.h"

#include "boundaries/bc_cond.h"
#include "core/cell.h"
#include "core/cube_def.h"
#include "core/numfmt.h"
#include "shell/bnd_mod.h"
#include "widgets/helpbtn.h"

namespace
{

class BoundaryRoad : public MainRoad
{
protected:
	BC_CONDITION_MODULE *Condition_Module(int mode)
	{
		BOUNDARY_MODULE *group = dynamic_cast<BOUNDARY_MODULE *>(window->Slot(KIND_BND));
		return group ? dynamic_cast<BC_CONDITION_MODULE *>(group->Edit_Module(mode)) : nullptr;
	}
	void Enter_Mode(const char *item, int mode)
	{
		Choose({"&Input"});
		ASSERT_EQ(window->Current_Mode(), 1);
		Choose({"&Boundaries", item});
		ASSERT_EQ(window->Current_Mode(), mode);
	}
	// The centre of a cell of the layer shown.
	void Click_Cell(BC_CONDITION_MODULE *module, int column, int row)
	{
		MODEL_DOMAIN *domain = window->Model_Domain();
		CELL_BOX box = domain->Cell_Box(domain->Cell(domain->Current_Layer(), column, row));
		Click_Map(box.x + box.dx / 2, box.y + box.dy / 2, module);
	}
};

TEST_F(BoundaryRoad, RiversAssignedInTheRiverModeAreSavedAndLetTheModelRun)
{
	Open_Window();
	Choose({"&Run"});
	EXPECT_EQ(Take_Warnings(app), Texts{"Must define at least 1 boundary condition"});

	Enter_Mode("&Rivers", 5);
	BC_CONDITION_MODULE *rivers = Condition_Module(5);
	ASSERT_NE(rivers, nullptr);
	EXPECT_EQ(rivers->BC_Type(), BC_RIVER);
	app->Click(rivers->Button(BC_EDIT_MODULE::ASSIGN_SINGLE));
	app->Drain();
	ASSERT_STREQ(app->windowManager->First()->ClassName(), "RIVER_DATA_WINDOW");
	BC_SCHEDULE_WINDOW *data = static_cast<BC_SCHEDULE_WINDOW *>(app->windowManager->First());

	Click_Cell(rivers, 0, 0);
	Click_Cell(rivers, 1, 0);
	ASSERT_EQ(rivers->Cells().Count(), 2);

	// One period typed, ended with Enter in its conductance.
	TIME_ROW *first = static_cast<TIME_ROW *>(data->Table()->First());
	app->Focus(first->Stop_Field());
	Type("365");
	Key(KIT_KEY_TAB);
	Type("10");
	Key(KIT_KEY_TAB);
	Type("8");
	Key(KIT_KEY_TAB);
	Type("50");
	Key(KIT_KEY_ENTER);
	app->Click(KIT_TEST_APPLICATION::Find_Text(data, "&OK"));
	app->Drain();
	EXPECT_EQ(Take_Warnings(app), Texts{});

	MODEL_DOMAIN *domain = window->Model_Domain();
	const int top = domain->Current_Layer();
	for (int column : {0, 1})
	{
		CELL *cell = domain->Cell(top, column, 0);
		ASSERT_EQ(cell->bc.type, BC_RIVER) << column;
		ASSERT_EQ(cell->bc.Period_Count(), 1);
		RIVER_PERIOD *p = cell->bc.River_List()->First();
		EXPECT_EQ(p->Start(), 0.0);
		EXPECT_EQ(p->Stop(), 365.0);
		EXPECT_EQ(p->Stage(), 10.0);
		EXPECT_EQ(p->Bottom(), 8.0);
		EXPECT_EQ(p->Conductance(), 50.0);
	}
	EXPECT_TRUE(rivers->Is_Modified());

	Choose({"&File", "&Save"});
	EXPECT_FALSE(rivers->Is_Modified());
	const std::string period = "  0.0000000e+00   3.6500000e+02   1.0000000e+01   8.0000000e+00   5.0000000e+01\n";
	// The grid's sizes, then one record a river cell: layer, column, row, type, code, the
	// period count and the period.
	ASSERT_EQ(top, 1);
	EXPECT_EQ(Read(Path("site.gvb")), "2\n2\n2\n\n1\n0\n0\n1\n1\n1\n" + period + "1\n1\n0\n1\n1\n1\n" + period);

	// Opened again, the rivers are there and the model passes the boundary check.
	Close_Window();
	Open_Window();
	domain = window->Model_Domain();
	EXPECT_EQ(domain->Cell(top, 0, 0)->bc.type, BC_RIVER);
	EXPECT_EQ(domain->Cell(top, 1, 0)->bc.type, BC_RIVER);
	Choose({"&Run"});
	EXPECT_EQ(Take_Warnings(app), Texts{"Must define at least 1 conductivity property"});
}

} // namespace
