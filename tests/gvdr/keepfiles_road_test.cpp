// The user's files kept through the running program: a project whose grid file cannot be
// read writes none of its files over, and a file made for another grid is named and kept
// beside the one saved in its place.
#include "roadtest.h"

#include "shell/dataset.h"
#include "shell/mainevnt.h"
#include "results/zbud_mod.h"
#include "transport/install.h"
#include "widgets/helpsys.h"

#include <algorithm>
#include <map>

namespace {

class KeepFiles : public RoadTest
{
protected:
	// Files that cannot be read are told in the program's error box, as gvdr's start makes it.
	void SetUp() override
	{
		RoadTest::SetUp();
		UI_WINDOW_OBJECT::errorSystem = &errors;
	}
	void TearDown() override
	{
		RoadTest::TearDown();
		UI_WINDOW_OBJECT::errorSystem = nullptr;
	}
	// Every file of the project's data set but the project file, by name.
	std::map<std::string, std::string> Files()
	{
		std::map<std::string, std::string> files;
		for (const std::string &name : Dataset_Files(Path("site.gvf")))
			if (name != "site.gvf")
				files[name] = Read(Path(name.c_str()));
		return files;
	}
	ERROR_SYSTEM errors;
	std::string Modal_Text(size_t i)
	{
		std::vector<std::string> texts = app->Modal_Texts();
		if (i >= texts.size())
			return "";
		// The error box breaks long texts into lines.
		std::replace(texts[i].begin(), texts[i].end(), '\n', ' ');
		return texts[i];
	}
};

TEST_F(KeepFiles, AProjectWhoseGridFileCannotBeReadWritesNoneOfItsFilesOver)
{
	Make_Saved_Site();
	const std::string grid = Read(Path("site.gvg"));
	Write(Path("site.gvg"), "many\n");
	const std::map<std::string, std::string> before = Files();
	ASSERT_TRUE(before.count("site.gvp") && before.count("site.gvb"));

	Start(Path("site.gvf"));
	// One box: the grid's, which says what becomes of the other files.
	EXPECT_EQ(app->Modal_Texts().size(), 1u);
	std::string told = Modal_Text(0);
	EXPECT_NE(told.find(Path("site.gvg") + ": "), std::string::npos) << told;
	EXPECT_NE(told.find("Until the grid file is whole again no file of the project is written over"), std::string::npos)
		<< told;
	// Saved in input mode and again in the main menu, then the program ends.
	Put(10400);
	Put(10206);
	Put(10115); // "&Main Menu"
	Put(10206);
	std::vector<std::string> warnings = Take_Warnings(app);
	ASSERT_EQ(warnings.size(), 2u);
	EXPECT_EQ(warnings[0].find("Nothing was saved. " + Path("site.gvg")), 0u) << warnings[0];
	Close();
	EXPECT_EQ(Files(), before);

	// Whole again, the grid and everything with it is read as it was saved.
	Write(Path("site.gvg"), grid);
	Start(Path("site.gvf"));
	EXPECT_TRUE(app->Modal_Texts().empty());
	EXPECT_EQ(window->Model_Domain()->Cell(1, 2, 1)->k_zone, 3);
}

TEST_F(KeepFiles, AMissingGridFileIsToldAndTheFilesThereAreKept)
{
	Make_Saved_Site();
	std::filesystem::remove(Path("site.gvg"));
	const std::map<std::string, std::string> before = Files();
	Start(Path("site.gvf"));
	EXPECT_NE(Modal_Text(0).find("The grid file " + Path("site.gvg") + " is missing. Until the grid file is whole again"),
		std::string::npos)
		<< Modal_Text(0);
	Put(10206);
	EXPECT_EQ(Take_Warnings(app).size(), 1u);
	Close();
	EXPECT_EQ(Files(), before);
}

TEST_F(KeepFiles, AFileOfAnotherGridIsNamedAndKeptBesideTheOneSaved)
{
	Make_Saved_Site();
	// A property file of another grid put in the project's place.
	const std::string other = "3\n3\n3\n0\n\n";
	Write(Path("site.gvp"), other);
	Start(Path("site.gvf"));
	std::string told = Modal_Text(0);
	EXPECT_NE(told.find("The property file " + Path("site.gvp") +
			" cannot be read: it was made for 3 layers, 3 columns and 3 rows; the model has 2, 4 and 3."),
		std::string::npos)
		<< told;
	EXPECT_NE(told.find("Saving keeps it as " + Path("site.gvp") + ".bak."), std::string::npos) << told;
	Put(10400);
	Put(10206);
	EXPECT_TRUE(Take_Warnings(app).empty());
	Close();
	EXPECT_EQ(Read(Path("site.gvp.bak")), other);
	EXPECT_EQ(Read(Path("site.gvp")).substr(0, 6), "2\n4\n3\n");
	// The grid and the boundaries were this project's all along.
	Start(Path("site.gvf"));
	EXPECT_TRUE(app->Modal_Texts().empty());
	EXPECT_EQ(window->Model_Domain()->Cell(0, 1, 1)->bc.type, BC_DRAIN);
}

// A project whose grid file cannot be read, with transport and zone budget files: the grid's
// box alone says what is true. The other files are not told as made for another grid nor as
// kept as .bak (nothing of the project is written), as the project opens, in Input, in the
// transport section and in the zone budget; the title says the map is not the model's grid,
// and the files stay as they were.
TEST_F(KeepFiles, AHeldProjectsOtherFilesAreNotToldAsAnotherGridsAndItsTitleSaysSo)
{
	Install_Transport_Services();
	Install_Zone_Budget_Services();
	struct GONE
	{
		~GONE()
		{
			for (int kind : {KIND_MT3D, KIND_ZBUD})
				Set_Module_Maker(kind, nullptr);
			Set_Dispatch_Window_Maker(MT3D_UNITS_MAKER, nullptr);
		}
	} gone;
	Make_Saved_Site();
	// The zone budget's zones, saved with the project.
	Start(Path("site.gvf"));
	Put(10400); // "&Input"
	Choose_Menu(app, window->Menu_Bar(), {"&ZBud"});
	Put(10206); // "&Save"
	Close();
	const std::map<std::string, std::string> kept = Files();
	ASSERT_TRUE(kept.count("site.mtn") && kept.count("site.gvz")) << ::testing::PrintToString(kept);
	Write(Path("site.gvg"), "many\n");
	const std::map<std::string, std::string> before = Files();

	Start(Path("site.gvf"));
	EXPECT_EQ(std::string(window->Title_Text()), "Gravelon - [ " + Path("site.gvf") + " ] (grid file not read)");
	Put(10400); // "&Input"
	Choose_Menu(app, window->Menu_Bar(), {"&ZBud"});
	Choose_Menu(app, window->Menu_Bar(), {"&MT3D"});
	EXPECT_EQ(window->Current_Mode(), 35);
	std::vector<std::string> told = app->Modal_Texts();
	std::vector<std::string> warnings = Take_Warnings(app);
	told.insert(told.end(), warnings.begin(), warnings.end());
	ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
	EXPECT_NE(Modal_Text(0).find("Until the grid file is whole again no file of the project is written over"),
		std::string::npos)
		<< Modal_Text(0);
	for (const std::string &text : told)
	{
		EXPECT_EQ(text.find("another grid"), std::string::npos) << text;
		EXPECT_EQ(text.find(".bak"), std::string::npos) << text;
	}
	Close();
	EXPECT_EQ(Files(), before);

	// Whole again, the title is the project's alone.
	Write(Path("site.gvg"), kept.at("site.gvg"));
	Start(Path("site.gvf"));
	EXPECT_EQ(std::string(window->Title_Text()), "Gravelon - [ " + Path("site.gvf") + " ]");
	EXPECT_TRUE(app->Modal_Texts().empty()) << ::testing::PrintToString(app->Modal_Texts());
}

} // namespace
