// A pumping well whose screens meet no cell of the model: the translation names it and
// stops, where the well package would have left it out without a word.
#include "resfix.h"

#include "tests/shell/windowsteps.h"
#include "translate/install.h"

namespace {

class UnscreenedWell : public ResultsMode
{
protected:
	void SetUp() override
	{
		ResultsMode::SetUp();
		if (IsSkipped())
			return;
		Install_Translate_Services();
		std::ofstream(folder / "engine.dat") << "1\nMODFLOW 96\nmf96\n1\nMODPATH\nmpath3\n1\nZone Budget\nzonebdgt\n1\nMT3D96\nmt3d\n";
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
	// One well of the file: active, at the centre of the first cell, two pumping periods,
	// and the screens given.
	static std::string Well(const char *name, int active, const std::string &screens)
	{
		return std::string("1\n") + std::to_string(active) + "\n" + name + ",\n0.5\n0.5\n0.0\n0.0 0.0\n" + screens +
			"2\n0.0\n100.0\n-500.0\n100.0\n200.0\n-250.0\n";
	}
	std::vector<std::string> Translate()
	{
		Put(10420); // "&Run"
		Press("RUN_TYPE_DIALOG", "Steady State");
		Press("RUN_TYPE_DIALOG", "&OK");
		Put(12100); // "&Solver"
		Press("SOLVER_SELECTION_WINDOW", "PCG2");
		Press("SOLVER_SELECTION_WINDOW", "&OK");
		Press("PCG2_PARAMETERS_WINDOW", "&OK");
		Put(10161); // "&Translate"
		Press("SELECT_MODEL_WINDOW", "Translate MODFLOW");
		Press("SELECT_MODEL_WINDOW", "&OK");
		return Take_Warnings(app);
	}
};

TEST_F(UnscreenedWell, IsNamedAndTheTranslationStops)
{
	std::ofstream(folder / "site.gvw") << Well("W1", 1, "0\n");
	std::filesystem::remove(folder / "site.BAS");
	Open_Window();
	std::vector<std::string> warnings = Translate();
	ASSERT_EQ(warnings.size(), 1u) << testing::PrintToString(warnings);
	EXPECT_EQ(warnings[0], "Well W1 has no screen in a model cell and would pump nothing. Add a screen in the Well "
						   "Edit Window or deactivate the well. Translation aborted");
	EXPECT_FALSE(std::filesystem::exists(folder / "site.BAS"));
	EXPECT_FALSE(std::filesystem::exists(folder / "site.WEL"));
}

TEST_F(UnscreenedWell, ADeactivatedOrScreenedWellTranslates)
{
	for (const std::string &wells : {Well("W1", 0, "0\n"), Well("W1", 1, "1\n-100.0\n100.0\n")})
	{
		std::ofstream(folder / "site.gvw") << wells;
		Open_Window();
		EXPECT_EQ(Translate(), std::vector<std::string>{});
		app->windowManager->Subtract(window);
		delete window;
		window = nullptr;
		app->Drain();
	}
}

} // namespace
