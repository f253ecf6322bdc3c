// The velocity view's cell inspector and its export through the results menu's "&Export
// ASCII", and the heads and drawdowns of a run carried to the new name of a project saved
// under another one, all through the real main window.
#include "resfix.h"

#include "results/c_inspct.h"
#include "results/eqp_mod.h"
#include "results/vel_mod.h"
#include "results/vl_layr.h"
#include "results/vl_lcalc.h"
#include "shell/module.h"
#include "widgets/popchoice.h"
#include "tests/shell/windowsteps.h"

#include <cstring>

namespace {

class VelocityRoad : public ResultsMode
{
protected:
	using ResultsMode::Path;
	std::string Path(const std::string &name) const { return ResultsMode::Path(name.c_str()); }
	std::vector<std::string> Shown_Texts(const char *class_name)
	{
		for (UI_WINDOW_OBJECT *object = app->windowManager->First(); object; object = object->Next())
			if (std::string(object->ClassName()) == class_name)
				return KIT_TEST_APPLICATION::Texts(static_cast<UIW_WINDOW *>(object));
		return {};
	}
	int Lines(const std::string &name)
	{
		std::ifstream in(Path(name));
		int n = 0;
		for (std::string line; std::getline(in, line);)
			++n;
		return n;
	}
	std::string Bytes(const std::string &name)
	{
		std::ifstream in(Path(name), std::ios::binary);
		std::stringstream text;
		text << in.rdbuf();
		return text.str();
	}
	// A run's results, then "&Output".
	void Enter_Run_Results()
	{
		Open_Window();
		Write_Heads({1.0f, 12.5f});
		Write_Drawdowns({1.0f, 12.5f});
		Put(10410);
		ASSERT_EQ(Mode(), 16);
	}
};

TEST_F(VelocityRoad, InspectCellFollowsThePointerAndExportASCIIWritesEveryCell)
{
	Enter_Run_Results();
	auto *heads = dynamic_cast<EQP_POST_MODULE *>(Results()->Sub_Module(16));
	ASSERT_NE(heads, nullptr);
	// Without the calibration's observation points there is nothing to select.
	EXPECT_TRUE(heads->Select_Button()->woFlags & WOF_NON_SELECTABLE);
	// "&Export ASCII" of the head view offers what its "Export Layer" does.
	Choose_Menu(app, window->Menu_Bar(), {"&File", "&Export ASCII"});
	ASSERT_NE(heads->Export_Menu(), nullptr);
	EXPECT_EQ(KIT_TEST_APPLICATION::Texts(heads->Export_Menu()), (std::vector<std::string>{"All cells", "Active only"}));

	Choose_Menu(app, window->Menu_Bar(), {"&Velocities"});
	ASSERT_EQ(Mode(), 17);
	auto *velocity = dynamic_cast<VEL_POST_MODULE *>(Results()->Sub_Module(17));
	ASSERT_NE(velocity, nullptr);

	MENU_BUTTON *inspect = velocity->Tools().Button(3);
	EXPECT_FALSE(inspect->woFlags & WOF_NON_SELECTABLE);
	app->Click(inspect);
	app->Drain();
	CELL_INSPECTOR *inspector = velocity->Inspector();
	ASSERT_NE(inspector, nullptr);
	app->Click(inspect); // one inspector at a time
	app->Drain();
	EXPECT_EQ(velocity->Inspector(), inspector);
	Point_At_Map(0.01, 0.5);
	EXPECT_STREQ(inspector->Line(CELL_INSPECTOR::LAYER_LINE), "Layer = 1");
	EXPECT_STREQ(inspector->Line(CELL_INSPECTOR::COLUMN_LINE), "Column = 1");
	// The head of the time shown, from the head view's calculator.
	EXPECT_EQ(std::string(inspector->Line(CELL_INSPECTOR::HEAD_LINE)).rfind("Head = ", 0), 0u);

	// The inspector goes with the view.
	Put(12125); // "Head &Equipotentials"
	EXPECT_EQ(Mode(), 16);
	EXPECT_EQ(velocity->Inspector(), nullptr);
	EXPECT_FALSE(Shown("CELL_INSPECTOR"));

	// "&Export ASCII": the file dialog first; its OK writes one line per model cell.
	Choose_Menu(app, window->Menu_Bar(), {"&Velocities"});
	ASSERT_EQ(Mode(), 17);
	Choose_Menu(app, window->Menu_Bar(), {"&File", "&Export ASCII"});
	std::vector<std::string> texts = Shown_Texts("FILE_CHOOSER_DIALOG");
	EXPECT_NE(std::find(texts.begin(), texts.end(), "Export Velocities - ASCII"), texts.end());
	Choose_File(app, Path("velocities.txt"));
	EXPECT_EQ(Lines("velocities.txt"), domain->Columns() * domain->Rows() * domain->Layers());
	EXPECT_TRUE(Take_Warnings(app).empty());
	Put(10115);
	EXPECT_EQ(Mode(), 0);
	EXPECT_EQ(app->Unanswered(), 0);
}

// A file that cannot be created exports nothing and says so; a property export kind chosen
// earlier does not turn the velocity export into another.
TEST_F(VelocityRoad, AnUnopenableExportFileIsWarnedOf)
{
	Enter_Run_Results();
	Put_Mode(SWITCH_MODE, 20); // the boundary and property view
	ASSERT_EQ(Mode(), 20);
	ASSERT_NE(window->Export_Kind_Item(0), nullptr);
	Put(29024); // its "&Conductivity" export item
	Put(12126); // "&Velocities"
	ASSERT_EQ(Mode(), 17);
	auto *chooser = Ask(window, RET_FILE_CHOOSER);
	ASSERT_NE(chooser, nullptr);
	Put(EXPORT_ASCII_ITEM);
	ASSERT_TRUE(Shown("FILE_CHOOSER_DIALOG"));
	Choose_File(app, Path("vectors.txt"));
	EXPECT_EQ(Lines("vectors.txt"), domain->Columns() * domain->Rows() * domain->Layers());
	// The last name chosen is a folder now: it cannot be opened as a file.
	std::filesystem::remove(Path("vectors.txt"));
	std::filesystem::create_directory(Path("vectors.txt"));
	Put(VL_EXPORT);
	EXPECT_EQ(Take_Warnings(app),
	          (std::vector<std::string>{"File " + chooser->File_Name() + " cannot be opened: it is not a file"}));
	EXPECT_EQ(app->Unanswered(), 0);
}

TEST_F(VelocityRoad, SaveAsCarriesTheRunsHeadsAndDrawdowns)
{
	Enter_Run_Results();
	Put(10115); // "&Main Menu"
	ASSERT_EQ(Mode(), 0);
	Choose_Menu(app, window->Menu_Bar(), {"&File", "Save &As"});
	Choose_File(app, Path("copy.gvf"));
	EXPECT_EQ(std::string(Ask(window, RET_PROJECT_PATH)), Path("copy.gvf"));
	for (const char *extension : {".HDS", ".DDN"})
	{
		ASSERT_TRUE(std::filesystem::exists(Path(std::string("copy") + extension))) << extension;
		EXPECT_EQ(Bytes(std::string("copy") + extension), Bytes(std::string("site") + extension)) << extension;
	}
}

// The heads and drawdown views copy their result file from the old project's name to the
// new one, however long its path; without the two names, or when either file cannot be
// opened, nothing is copied.
TEST_F(VelocityRoad, ResultFilesCopiedOnlyBetweenFilesThatOpen)
{
	Open_Window();
	Write_Heads({1.0f});
	Write_Drawdowns({1.0f});
	MODULE *heads = Results()->Sub_Module(16);
	MODULE *drawdowns = Results()->Sub_Module(18);
	ASSERT_NE(heads, nullptr);
	ASSERT_NE(drawdowns, nullptr);
	const std::string deep = std::string(80, 'd') + "/" + std::string(80, 'e') + "/" + std::string(80, 'f');
	std::filesystem::create_directories(Path(deep));
	struct CASE
	{
		std::string from, to, made;
		bool copied;
	} cases[] = {
		{"site.gvf", "other.gvf", "other", true},
		{"none.gvf", "lost.gvf", "lost", false},             // no result file of the old name
		{"site.gvf", "nowhere/new.gvf", "nowhere/new", false}, // the new one cannot be made
		{"site.gvf", deep + "/long.gvf", deep + "/long", true},
	};
	for (const CASE &c : cases)
	{
		SAVE_AS_RECORD record{Path(c.from), Path(c.to)};
		UI_EVENT event(SAVE_DATA_AS);
		event.data = &record;
		EXPECT_EQ(heads->Event(event), SAVE_DATA_AS);
		drawdowns->Event(event);
		for (const char *extension : {".HDS", ".DDN"})
		{
			std::string made = c.made + extension;
			EXPECT_EQ(std::filesystem::exists(Path(made)), c.copied) << made;
			if (c.copied)
			{
				EXPECT_EQ(Bytes(made), Bytes(std::string("site") + extension)) << made;
			}
		}
	}
	// Sent without the names: nothing to copy.
	std::filesystem::remove(Path("other.HDS"));
	EXPECT_EQ(heads->Event(UI_EVENT(SAVE_DATA_AS)), SAVE_DATA_AS);
	EXPECT_FALSE(std::filesystem::exists(Path("other.HDS")));
}

} // namespace
