/*
 * Checks how a project's ini file is rebuilt for an engine run and how the next free engine key is
 * found. SetUp puts a small bin/gvdr.ini into the program folder, and its engine steps reappear in
 * the project's file when an engine is written. Each test opens a PROJECT_INI_FILE on site.ini,
 * with or without the reset flag, and then reads back the saved text or the sections held in
 * memory.
 */
#include "tranfix.h"

#include "translate/prjini.h"

class EngineRunIni : public TranslateTest
{
protected:
	void SetUp() override
	{
		TranslateTest::SetUp();
		std::filesystem::create_directories(folder / "bin");
		// The key step stands twice on purpose: the project's copy ends up with one pair, the
		// later comment and value.
		Write(Path("bin/gvdr.ini"), "[ModFlow Initialize]\n;first\nstep=one\n;second\nstep=two\n\n"
		                            "[ZoneBudget DeInitialize]\nclean=yes\n\n");
	}
	std::string Program() const { return Path("bin/"); }
};

TEST_F(EngineRunIni, ATranslationRebuildsTheEngineLists)
{
	// The reset drops the old engine lists, and of the two domain sections that differ in case
	// only x0=5 comes out.
	Write(Path("site.ini"), "[BitMaps]\nmap1=a.bmp\n\n[Run]\nengine1=ModFlow\nengine2=MT3D96\n\n"
	                        "[model domain]\nx=1\n\n[Model Domain]\nx0=5\n\n[ModFlow]\nengine1=ZoneBudget\n\n");
	PROJECT_INI_FILE ini(Path("site.ini"), 1, Program());
	ini.Write_Engine_Section("ModFlow");
	// Once ModFlow is listed in [Run], its child goes into [ModFlow] as engine1.
	ini.Add_Engine("ModFlow");
	ini.Add_Child_Engine("ModFlow", "ZoneBudget");
	ASSERT_EQ(ini.Save(), 1);
	EXPECT_EQ(Read(Path("site.ini")), "[BitMaps]\nmap1=a.bmp\n\n"
	                                  "[Model Domain]\nx0=5\n\n"
	                                  "[General]\n;General Information here\n\n"
	                                  "[Versions]\nGVDr=2.61\n\n"
	                                  "[Input]\n;Input related information here\n\n"
	                                  "[Output]\n;Output related information here\n\n"
	                                  "[Run]\n;Run related information here\nengine1=ModFlow\n\n"
	                                  "[ModFlow]\ninput=modflow.in\nsolver1=SIP\nsolver2=SOR\nsolver3=PCG\n"
	                                  "solver4=KTR PCGS\nengine1=ZoneBudget\n\n"
	                                  "[ModFlow Initialize]\n;second\nstep=two\n\n"
	                                  "[ZoneBudget]\ninput=zbudget.in\n\n"
	                                  "[ZoneBudget DeInitialize]\nclean=yes\n\n");
	EXPECT_EQ(ini.Project_Folder(), Path(""));
	EXPECT_EQ(ini.Project_Name(), "site");
}

TEST_F(EngineRunIni, AChildOfAnEngineThatDoesNotRunIsListedInRun)
{
	PROJECT_INI_FILE ini(Path("site.ini"), 1, Program());
	ini.Write_Engine_Section("ModFlow");
	ini.Write_Engine_Section("ModFlow"); // twice: one copy of each pair
	ini.Add_Child_Engine("ModFlow", "ZoneBudget");
	ini.Add_Child_Engine("ModFlow", "MT3D186");
	EXPECT_STREQ(ini.Find_Value("Run", "engine1"), "ZoneBudget");
	EXPECT_STREQ(ini.Find_Value("Run", "engine2"), "MT3D186");
	EXPECT_STREQ(ini.Find_Value("MT3D186", "input"), "mt3d.in");
	// The five pairs are input and solver1 to solver4, so neither the second write nor the
	// children added any.
	EXPECT_EQ(ini.Find_Section("ModFlow")->Count(), 5);
}

TEST_F(EngineRunIni, TheNextKeyFollowsTheLastEngineKey)
{
	Write(Path("site.ini"), "[Run]\nengine1=a\nengine5=b\nengine2=c\n\n[Empty]\n\n");
	PROJECT_INI_FILE ini(Path("site.ini"), 0, Program());
	// The last key in file order counts, not the highest: engine2 stands after engine5, so engine3
	// follows.
	EXPECT_EQ(PROJECT_INI_FILE::Next_Engine_Key(ini.Find_Section("Run")), "engine3");
	EXPECT_EQ(PROJECT_INI_FILE::Next_Engine_Key(ini.Find_Section("Empty")), "engine1");
	// Keys that are no engine keys, or whose number no list holds, are passed over, not wrapped.
	Write(Path("odd.ini"), "[Run]\nengine2=a\nengine4294967346=b\nengine=c\nengine3x=d\n\n");
	// 4294967346 is 2^32 + 50, which would wrap to 50 in 32 bits and give engine51.
	PROJECT_INI_FILE odd(Path("odd.ini"), 0, Program());
	EXPECT_EQ(PROJECT_INI_FILE::Next_Engine_Key(odd.Find_Section("Run")), "engine3");
	// Without reset nothing is dropped.
	EXPECT_NE(ini.Find_Section("Empty"), nullptr);
}
