// The main road as a new user takes it: a tiny project run by the engine-run controller on
// the real MODFLOW-96 ("&Run", "&Solver", "&Translate", "R&un"), then "&Output": the head
// contours of the run, the cell under the pointer in the inspector, and the velocity arrows.
#include "resfix.h"

#include "kit/uiw_list.h"
#include "results/c_inspct.h"
#include "results/eqp_mod.h"
#include "results/vel_mod.h"
#include "results/vl_layr.h"
#include "results/vl_lcalc.h"
#include "tests/shell/windowsteps.h"
#include "translate/install.h"

#include <poll.h>
#include <stdlib.h>

namespace {

namespace fs = std::filesystem;

class RunRoad : public ResultsMode
{
protected:
	void SetUp() override
	{
		ResultsMode::SetUp();
		if (IsSkipped())
			return;
		// The stand-in engine writes no heads to show: the road needs a real MODFLOW.
		const char *engines = std::getenv("GV_ENGINE_DIR");
		if (!engines || !*engines)
			GTEST_SKIP() << "GV_ENGINE_DIR is not set: no MODFLOW to run";
		fs::create_directories(folder / "temp");
		Set_Env("GVTEMP", (folder / "temp").string());
		Install_Translate_Services();
	}
	void TearDown() override
	{
		ResultsMode::TearDown();
		for (auto &[name, value] : saved_env)
			if (value.first)
				setenv(name.c_str(), value.second.c_str(), 1);
			else
				unsetenv(name.c_str());
	}
	void Set_Env(const std::string &name, const std::string &value)
	{
		const char *old = std::getenv(name.c_str());
		saved_env.emplace_back(name, std::make_pair(old != nullptr, std::string(old ? old : "")));
		setenv(name.c_str(), value.c_str(), 1);
	}
	void Press(const char *class_name, const char *button)
	{
		UIW_WINDOW *front = app->windowManager->First();
		ASSERT_STREQ(front->ClassName(), class_name);
		UI_WINDOW_OBJECT *object = KIT_TEST_APPLICATION::Find_Text(front, button);
		ASSERT_NE(object, nullptr) << button;
		app->Click(object);
		app->Drain();
	}
	void Wait_For_Engines()
	{
		for (int round = 0; round < 600 && window->Engine_Run().Descriptor() >= 0; ++round)
		{
			pollfd report{window->Engine_Run().Descriptor(), POLLIN, 0};
			poll(&report, 1, 1000);
			app->Drain();
		}
	}
	std::string Caption() { return window->Status_Bar()->Hint_Field()->DataGet(); }

	std::vector<std::pair<std::string, std::pair<bool, std::string>>> saved_env;
};

TEST_F(RunRoad, ARunProjectShowsItsHeadsCellsAndVelocities)
{
	// The test data is a project not yet run: the run makes it one.
	std::ifstream in(folder / "site.gvf");
	std::stringstream text;
	text << in.rdbuf();
	std::string project = text.str();
	project.replace(project.find("MODEL RUN"), 9, "MODEL NOT RUN");
	std::ofstream(folder / "site.gvf") << project;
	Open_Window(GV_BIN_DIR); // where the engine-run controller lies

	Put(10420); // "&Run"
	Press("RUN_TYPE_DIALOG", "Steady State");
	Press("RUN_TYPE_DIALOG", "&OK");
	Put(12100); // "&Solver": one that MODFLOW-96 reads
	Press("SOLVER_SELECTION_WINDOW", "PCG2");
	Press("SOLVER_SELECTION_WINDOW", "&OK");
	Press("PCG2_PARAMETERS_WINDOW", "&OK");
	Put(10161); // "&Translate"
	Press("SELECT_MODEL_WINDOW", "Translate MODFLOW");
	Press("SELECT_MODEL_WINDOW", "&OK");
	Put(12118); // "R&un"
	Press("SELECT_MODEL_WINDOW", "&OK");
	Wait_For_Engines();
	ASSERT_EQ(Caption(), "Engine run complete");
	ASSERT_TRUE(Exists(".HDS"));

	Put(10410); // "&Output"
	ASSERT_EQ(Mode(), 16);
	auto *heads = dynamic_cast<EQP_POST_MODULE *>(Results()->Sub_Module(16));
	ASSERT_NE(heads, nullptr);
	ASSERT_NE(heads->Reader(), nullptr);
	EXPECT_EQ(Caption().rfind("Output Time :", 0), 0u) << Caption();
	DRAWING_LAYER *contours = Map()->Get_Layer("Equipotential Overlay");
	ASSERT_NE(contours, nullptr);
	EXPECT_TRUE(contours->Visible());
	if (heads->Reader()->Times() > 1)
	{
		std::string first = Caption();
		Put(CP_NEXT);
		EXPECT_NE(Caption(), first);
	}

	app->Click(heads->Inspect_Button());
	app->Drain();
	CELL_INSPECTOR *inspector = heads->Inspector();
	ASSERT_NE(inspector, nullptr);
	Point_At_Map(0.5, 0.5);
	EXPECT_STREQ(inspector->Line(CELL_INSPECTOR::LAYER_LINE), "Layer = 1");
	EXPECT_EQ(std::string(inspector->Line(CELL_INSPECTOR::HEAD_LINE)).rfind("Head = ", 0), 0u);
	// The window shows the values, not only the names of the lines.
	std::vector<std::string> shown = KIT_TEST_APPLICATION::Shown_Lines(inspector->List());
	ASSERT_EQ(shown.size(), static_cast<size_t>(CELL_INSPECTOR::LINES));
	for (int line = 0; line < CELL_INSPECTOR::LINES; ++line)
		EXPECT_EQ(shown[line], inspector->Line(line)) << line;
	EXPECT_EQ(shown[CELL_INSPECTOR::COLUMN_LINE], "Column = 1");
	double head = std::strtod(shown[CELL_INSPECTOR::HEAD_LINE].c_str() + 7, nullptr);
	EXPECT_NE(head, 0.0) << shown[CELL_INSPECTOR::HEAD_LINE];

	Put(12126); // "&Velocities"
	ASSERT_EQ(Mode(), 17);
	auto *velocity = dynamic_cast<VEL_POST_MODULE *>(Results()->Sub_Module(17));
	ASSERT_NE(velocity, nullptr);
	ASSERT_NE(velocity->Layer(), nullptr);
	EXPECT_TRUE(velocity->Layer()->Visible());
	EXPECT_GT(velocity->Layer()->Calculator()->Regular().Count(), 0);

	// Work of the view not on disk is asked about before the results are taken down: Cancel
	// keeps the view as it was, No leaves it.
	velocity->Set_Modified(1);
	Put(10115); // "&Main Menu"
	ASSERT_STREQ(app->windowManager->First()->ClassName(), "SAVE_FILE_WINDOW");
	Press("SAVE_FILE_WINDOW", "Cancel");
	EXPECT_EQ(Mode(), 17);
	ASSERT_NE(velocity->Layer(), nullptr);
	EXPECT_TRUE(velocity->Layer()->Visible());
	EXPECT_NE(Map()->Get_Layer("Equipotential Overlay"), nullptr);
	Put(10115);
	Press("SAVE_FILE_WINDOW", "&No");
	EXPECT_EQ(Mode(), 0);
	EXPECT_EQ(app->Unanswered(), 0);
}

} // namespace
