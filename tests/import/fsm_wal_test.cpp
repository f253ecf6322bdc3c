// The flow-barrier reader: the wall's side, thickness and conductivity by layer type, the
// groups per layer and what the engine refuses.
#include "import/fsm_wal.h"

#include "importtest.h"

#include <sstream>

namespace {

class Walls : public PackageTest
{
protected:
	std::string Run(const std::string &text, std::vector<int> types)
	{
		layer_types = std::move(types);
		WAL_FSM reader(Write("model.HFB", text).c_str(), &model, &layer_types, &units);
		return reader.Run() ? "" : reader.Get_Error_Message();
	}
	std::string Wall(int layer, int row, int column)
	{
		WALL_RECORD *wall = At(layer, row, column)->bc.Wall();
		if (!wall)
			return "none";
		std::ostringstream text;
		text << wall->Side() << " " << wall->Conductivity() << " " << wall->Thickness();
		return text.str();
	}
	// The total line, then one group per layer.
	static std::string File(std::initializer_list<std::string> groups)
	{
		std::string text = Fields({"9"});
		for (const std::string &group : groups)
			text += group;
		return text;
	}
	static std::string Barrier(const char *row1, const char *column1, const char *row2, const char *column2,
	                           const char *h = "0.01")
	{
		return Fields({row1, column1, row2, column2, h});
	}
	std::vector<int> layer_types;
};

TEST_F(Walls, TheWallStandsOnTheFirstCellFacingTheSecond)
{
	struct CASE
	{
		const char *pair[4];
		const char *first_cell;  // the wall of (row, column) of the pair's first cell
		int row, column;
	} cases[] = {
		{{"3", "4", "3", "5"}, "2 0.001 0.1", 3, 4}, // east
		{{"3", "4", "2", "4"}, "1 0.001 0.1", 3, 4}, // north
		{{"3", "4", "4", "4"}, "3 0.001 0.1", 3, 4}, // south
		{{"3", "5", "3", "4"}, "4 0.001 0.1", 3, 5}, // west
	};
	for (const CASE &c : cases)
	{
		Model(1, 5, 6);
		ASSERT_EQ(Run(File({Fields({"1"}) + Barrier(c.pair[0], c.pair[1], c.pair[2], c.pair[3])}), {1}), "");
		EXPECT_EQ(Wall(1, c.row, c.column), c.first_cell) << c.pair[2] << "," << c.pair[3];
		EXPECT_EQ(Wall(1, std::atoi(c.pair[2]), std::atoi(c.pair[3])), "none");
	}
}

TEST_F(Walls, TheConductivityFollowsTheLayerType)
{
	// Cells 10 thick: h x 0.1 / 10 for a layer of type 0 or 2, h x 0.1 for type 1 or 3.
	for (auto [type, conductivity] : {std::pair{0, "0.0001"}, {1, "0.001"}, {2, "0.0001"}, {3, "0.001"}})
	{
		Model(1, 5, 6);
		ASSERT_EQ(Run(File({Fields({"1"}) + Barrier("3", "4", "3", "5")}), {type}), "");
		EXPECT_EQ(Wall(1, 3, 4), std::string("2 ") + conductivity + " 0.1") << type;
	}
}

TEST_F(Walls, EachLayerHasItsGroupAndTheLaterBarrierWins)
{
	Model(3, 5, 6);
	// Layer 1: two barriers on one cell; layer 2: a negative count sets none, as the
	// engine reads it; layer 3: one of type 0.
	ASSERT_EQ(Run(File({Fields({"2"}) + Barrier("3", "4", "3", "5") + Barrier("3", "4", "2", "4", "0.02"),
	                    Fields({"-1"}), Fields({"1"}) + Barrier("1", "1", "1", "2")}),
	              {1, 1, 0}),
	          "");
	EXPECT_EQ(Wall(1, 3, 4), "1 0.002 0.1");
	EXPECT_EQ(Wall(2, 3, 4), "none");
	EXPECT_EQ(Wall(3, 1, 1), "2 0.0001 0.1");
	// A group beyond the model's layers sets nothing; the total line alone sets nothing.
	Model(1, 5, 6);
	ASSERT_EQ(Run(File({Fields({"0"}), Fields({"1"}) + Barrier("3", "4", "3", "5")}), {1}), "");
	EXPECT_EQ(Wall(1, 3, 4), "none");
	ASSERT_EQ(Run(File({}), {1}), "");
}

TEST_F(Walls, BarriersTheEngineRefusesFailTheFile)
{
	Model(2, 5, 6);
	for (auto [pair, text] : {std::pair{Barrier("3", "4", "4", "5"), "row 3, column 4 and row 4, column 5"},
	                          {Barrier("3", "4", "3", "4"), "row 3, column 4 and row 3, column 4"},
	                          {Barrier("3", "4", "3", "6"), "row 3, column 4 and row 3, column 6"}})
		EXPECT_EQ(Run(File({Fields({"0"}), Fields({"1"}) + pair}), {1, 1}),
		          std::string("Barrier 1 of layer 2 lies between ") + text +
		              ", which are not neighbouring cells");
	EXPECT_EQ(Run(File({Fields({"2"}) + Barrier("3", "4", "3", "5")}), {1, 1}),
	          "Error reading .HFB file: the file ends before the records its count promises");
	EXPECT_EQ(Run(File({Fields({"2"})}), {1, 1}), "The file ends where a number is expected");
}

} // namespace
