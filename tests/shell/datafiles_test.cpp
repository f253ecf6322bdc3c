/*
 * Checks the contents of the data files in GV_BIN_DIR that the program reads: the resource store,
 * the engine list, the INI template and the help file. Three are opened through their reader
 * classes, while the engine list is parsed here line by line. The tests share nothing but the
 * folder and its path helper, so each can run alone.
 */
#include "core/ini.h"
#include "kit/ui_hlp.h"
#include "kit/ui_res.h"
#include "platform/files.h"
#include "platform/gdi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// The data files built into the program folder, read as their readers read them.
static std::string In_Bin(const char *name)
{
	return std::string(GV_BIN_DIR) + "/" + name;
}

TEST(DataFiles, TheResourceStoreHoldsTheIconsTheWindowsAskFor)
{
	UI_RESOURCE_STORE store((std::string(GV_BIN_DIR) + "/dir_win.dat").c_str());
	ASSERT_EQ(store.Error(), 0) << store.ErrorText();
	for (const char *icon : {"WARN", "INFO", "Q_MARK", "EXCLAMATION", "KTR_ICON"})
	{
		EXPECT_EQ(store.Kind(icon), UI_RESOURCE_STORE::ICON) << icon;
		const GDI_BITMAP *picture = store.Picture(icon);
		ASSERT_NE(picture, nullptr) << icon;
		EXPECT_EQ(picture->Width(), 32) << icon;
		// Drawn: some pixels opaque, the corners see-through.
		EXPECT_EQ(picture->Raw_Pixel(0, 0) >> 24, 0u) << icon;
		// The shift leaves the pixel's top byte, its opacity: 0 at the corner, 255 in the middle.
		// An icon redrawn with a hole at (16, 16) would fail here.
		EXPECT_EQ(picture->Raw_Pixel(16, 16) >> 24, 255u) << icon;
	}
	// The program's icon blinks between two pictures that differ.
	ASSERT_EQ(store.Pictures("KTR_ICON"), 2);
	int differ = 0;
	for (int y = 0; y < 32; ++y)
		for (int x = 0; x < 32; ++x)
			differ += store.Picture("KTR_ICON", 0)->Raw_Pixel(x, y) != store.Picture("KTR_ICON", 1)->Raw_Pixel(x, y);
	EXPECT_GT(differ, 0);
	for (const char *image : {"FOLDER", "OPEN_FOLDER", "DRIVE", "FILE"})
		EXPECT_EQ(store.Kind(image), UI_RESOURCE_STORE::IMAGE) << image;
}

TEST(DataFiles, TheEngineListHasFourBlocksOfNameAndProgramLines)
{
	FILE *file = Gv_Open_File(In_Bin("engine.dat"), "rt");
	ASSERT_NE(file, nullptr);
	std::vector<std::vector<std::string>> names(4);
	char line[256];
	for (int block = 0; block < 4; ++block)
	{
		// fgets takes at most 254 characters here and keeps the line end. A longer line would
		// arrive in two pieces and put the pairs of name and program out of step.
		ASSERT_NE(std::fgets(line, 255, file), nullptr) << block;
		// atoi gives 0 for a line that does not start with a number, so a name read where a count
		// belongs stops the test.
		int count = std::atoi(line);
		ASSERT_GT(count, 0) << block;
		for (int i = 0; i < count; ++i)
		{
			ASSERT_NE(std::fgets(line, 255, file), nullptr);
			std::string name = line;
			// Cuts the line end, be it one character or two. On an empty line the search gives
			// npos, and adding 1 wraps to 0, so the whole string goes.
			name.erase(name.find_last_not_of("\r\n") + 1);
			names[block].push_back(name);
			ASSERT_NE(std::fgets(line, 255, file), nullptr);
			EXPECT_NE(std::string(line).find_first_not_of("\r\n"), std::string::npos) << name; // a program
		}
	}
	EXPECT_EQ(std::fgets(line, 255, file), nullptr); // nothing after the four blocks
	std::fclose(file);
	// The version tests of the engine list find their names.
	EXPECT_NE(names[0][0].find("MODFLOW 96"), std::string::npos);
	EXPECT_NE(names[0][1].find("MODFLOW 88"), std::string::npos);
	std::vector<std::string> transport = names[3];
	EXPECT_NE(transport[0].find("MT3D96"), std::string::npos);
	EXPECT_NE(transport[1].find("1.86"), std::string::npos);
	EXPECT_NE(transport[2].find("1.5"), std::string::npos);
	EXPECT_NE(transport[3].find("1.1"), std::string::npos);
}

TEST(DataFiles, TheIniTemplateHasBothSectionsOfEveryEngine)
{
	INI_FILE ini(In_Bin("gvdr.ini").c_str());
	for (const char *engine : {"ModFlow", "ModPath(F)", "ModPath(B)", "ZoneBudget", "MT3D96", "MT3D186", "MT3D150",
			 "MT3D110"})
	{
		// The section name is the engine's name, a space and the word, as in "ModPath(F)
		// Initialize".
		EXPECT_NE(ini.Find_Section((std::string(engine) + " Initialize").c_str()), nullptr) << engine;
		EXPECT_NE(ini.Find_Section((std::string(engine) + " DeInitialize").c_str()), nullptr) << engine;
	}
}

TEST(DataFiles, TheHelpFileHasTheTopicsOfTheGroups)
{
	UI_HELP_SYSTEM help(In_Bin("GVDR.HLP").c_str());
	ASSERT_EQ(help.Error(), 0);
	for (UI_HELP_CONTEXT topic : {10013, 8, 22, 30, 32, 33, 40, 45, 50, 55, 61, 69, 77, 85, 93, 99, 119, 120, 121, 122,
			 124, 132, 149, 179, 15600, 16113, 16150, 16160, 16170, 16180, 16189, 17823})
		EXPECT_TRUE(help.Has_Topic(topic)) << topic;
}
