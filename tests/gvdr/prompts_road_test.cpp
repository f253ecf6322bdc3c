// The questions asked on leaving a mode name only the data that changed.
#include "roadtest.h"

#include "grid/grid_edi.h"
#include "properties/rchr_win.h"
#include "shell/prop_mod.h"
#include "widgets/time_row.h"

#include <algorithm>

namespace {

class PromptsRoad : public RoadTest
{
protected:
	// The texts of the save question in front, or none.
	std::vector<std::string> Question()
	{
		UIW_WINDOW *front = Front();
		if (!front || std::string(front->ClassName()) != "SAVE_FILE_WINDOW")
			return {};
		return KIT_TEST_APPLICATION::Texts(front);
	}
	static bool Says(const std::vector<std::string> &texts, const std::string &text)
	{
		return std::find(texts.begin(), texts.end(), text) != texts.end();
	}
};

TEST_F(PromptsRoad, OnlyAPropertyChangedAsksOnlyAboutProperties)
{
	Start();
	Make_Model("site", {2, 0, 20, 2, 0, 20, 3, 0, 15});
	Put(10400); // "&Input": the grid is shown, nothing of it changed
	ASSERT_EQ(window->Current_Mode(), 1);
	Put(10605); // Boundaries > "Rec&harge"
	EXPECT_TRUE(Question().empty()) << "asked on leaving an unchanged grid";
	if (!Question().empty())
		Press_In("SAVE_FILE_WINDOW", "&No");
	ASSERT_EQ(window->Current_Mode(), 10);

	// The default schedule is the one change.
	ASSERT_STREQ(Front()->ClassName(), "DEFAULT_RECHARGE_WINDOW");
	auto *defaults = static_cast<DEFAULT_RECHARGE_WINDOW *>(Front());
	auto *row = dynamic_cast<TIME_ROW *>(defaults->Table()->First());
	ASSERT_NE(row, nullptr);
	Type_Into(row->Stop_Field(), 365);
	Type_Into(row->Value_Field(0), 1e-3);
	Press_In("DEFAULT_RECHARGE_WINDOW", "&OK");
	ASSERT_EQ(Front(), window);

	Put(12150); // back to the main menu
	std::vector<std::string> asked = Question();
	EXPECT_TRUE(Says(asked, "Save property data before exiting?")) << ::testing::PrintToString(asked);
	EXPECT_FALSE(Says(asked, "Save grid data before exiting?"));
	ASSERT_FALSE(asked.empty());
	Press_In("SAVE_FILE_WINDOW", "&No");
	EXPECT_TRUE(Question().empty()) << "a second question after the property one";
	EXPECT_EQ(window->Current_Mode(), 0);
}

TEST_F(PromptsRoad, AGridChangeIsStillAskedAbout)
{
	Start();
	Make_Model("site", {2, 0, 20, 2, 0, 20, 3, 0, 15});
	Put(10400); // "&Input"
	ASSERT_EQ(window->Current_Mode(), 1);
	GRID_EDIT_MODULE *grid = dynamic_cast<GRID_EDIT_MODULE *>(window->Slot(KIND_GRID));
	ASSERT_NE(grid, nullptr);
	MODEL_DOMAIN *domain = window->Model_Domain();
	const int columns = domain->Columns();
	app->Click(KIT_TEST_APPLICATION::Find_Text(window, "Edit Columns"));
	app->Drain();
	Click_Map(grid, 5, 5);
	ASSERT_EQ(domain->Columns(), columns + 1);
	Put(12150); // main menu
	EXPECT_TRUE(Says(Question(), "Save grid data before exiting?"));
	if (!Question().empty())
		Press_In("SAVE_FILE_WINDOW", "&No");
}

} // namespace
