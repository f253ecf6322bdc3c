/*
 * Writes small engine lists to a temporary file, reads them into an ENGINE_TABLE and checks the
 * outcome. Read gives back an empty string on success and otherwise the full message. The blocks
 * come in a fixed order: MODFLOW, MODPATH, Zone Budget, MT3D.
 */
#include "core/engdat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class EngineTable : public testing::Test
{
protected:
	void SetUp() override
	{
		// The process id keeps test programs running at the same time off each other's file.
		path = (fs::temp_directory_path() / ("gv_engdat_" + std::to_string(getpid()))).string();
	}
	// Removing a file that is already gone is no error, so a test may delete it itself.
	void TearDown() override { fs::remove(path); }

	std::string Read(const std::string &text)
	{
		// The stream is a temporary, closed at the end of this statement, so the text is on disk
		// before the table reads it.
		std::ofstream(path, std::ios::binary) << text;
		return table.Read(path);
	}

	std::string path;
	ENGINE_TABLE table;
};

TEST_F(EngineTable, ReadsTheFourBlocksAndFindsTheBuildsOfEachEngine)
{
	// The first block has CRLF line ends, the others LF. "not a number" stands where Zone Budget's
	// count belongs: that block reads as empty and MT3D's count follows on the next line.
	ASSERT_EQ(Read("3\r\nMODFLOW 88\r\nC:\\engines\\mf88.exe\r\nMODFLOW 96\r\nmf96  \r\nMODFLOW 96 big\r\nmf96big\r\n"
				   "1\nMODPATH 3\nmpath3\n"
				   "not a number\n"
				   "3\nMT3D 1.5 and 1.1\nmt3d150\nMT3D 1.1\nmt3d110\nMT3D96\nmt3d96\n"),
		"");
	EXPECT_EQ(table.Entries(ENGINE_TABLE::MODFLOW).size(), 3u);
	EXPECT_EQ(table.Entries(ENGINE_TABLE::MODFLOW)[1].program, "mf96"); // trailing blanks go
	EXPECT_TRUE(table.Entries(ENGINE_TABLE::ZONE_BUDGET).empty());
	EXPECT_TRUE(table.Has_Program(ENGINE_TABLE::MODFLOW, "mf88.exe"));
	EXPECT_FALSE(table.Has_Program(ENGINE_TABLE::MODFLOW, "mpath3"));
	EXPECT_TRUE(table.Has_Program(ENGINE_TABLE::MODPATH, "mpath3"));

	// A null program means that no build is expected; with an empty version, ModFlow gets the
	// first build listed. "MT3D 1.5 and 1.1" counts as 1.5 alone, so MT3D110 gets the second
	// entry, mt3d110.
	struct Case
	{
		const char *engine, *modflow_version, *program;
	} cases[] = {
		{"ModFlow", "MODFLOW 96", "mf96"},
		{"ModFlow", "", "C:\\engines\\mf88.exe"},
		{"ModFlow", "MODFLOW 2000", nullptr},
		{"ModPath(F)", "", "mpath3"},
		{"ModPath(B)", "", "mpath3"},
		{"ZoneBudget", "", nullptr},
		{"MT3D150", "", "mt3d150"}, // "1.5" is tested before "1.1"
		{"MT3D110", "", "mt3d110"},
		{"MT3D96", "", "mt3d96"},
		{"MT3D186", "", nullptr},
		{"Modflow", "", nullptr}, // names compare exactly
	};
	for (const Case &c : cases)
	{
		const ENGINE_TABLE::ENTRY *build = table.Build_For(c.engine, c.modflow_version);
		EXPECT_EQ(build ? build->program : "(none)", c.program ? c.program : "(none)")
			<< c.engine << " " << c.modflow_version;
	}
	EXPECT_EQ(ENGINE_TABLE::Program_Name("C:\\engines/mf88.exe"), "mf88.exe");
}

TEST_F(EngineTable, ADamagedListIsNamedAndLeavesTheTableEmpty)
{
	// MODPATH counts one build, but the text stops after its name, with no program line.
	EXPECT_EQ(Read("1\nMODFLOW 96\nmf96\n1\nMODPATH 3\n"), "the engine list " + path + " ends inside its MODPATH block");
	// The MODFLOW block was whole, yet its build is not kept either.
	EXPECT_TRUE(table.Entries(ENGINE_TABLE::MODFLOW).empty());
	// Here the text ends between blocks, before Zone Budget's count, which gives a different
	// message.
	EXPECT_EQ(Read("1\nMODFLOW 96\nmf96\n0\n"), "the engine list " + path + " has no Zone Budget block");
	EXPECT_EQ(Read("99999999\n"), "the MODFLOW block of the engine list " + path + " counts 99999999 builds");
	fs::remove(path);
	EXPECT_EQ(table.Read(path), "the engine list " + path + " cannot be read");
}

} // namespace
