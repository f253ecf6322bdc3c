/*
 * Checks that named pictures survive being written to a resource file and read back, and that a
 * damaged file gives an error and no entries. The fixture writes a small valid file into a folder
 * of its own before each test and removes the folder afterwards. The tests open that file as it
 * is, patch its bytes before opening it, or ask Write for entries it must turn down.
 */
#include "kit/ui_res.h"
#include "platform/gdi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

class ResourceStore : public ::testing::Test
{
protected:
	fs::path folder;
	std::string path;
	void SetUp() override
	{
		// The process id keeps test processes that run at the same time out of each other's
		// folder.
		folder = fs::temp_directory_path() / ("gv_res_" + std::to_string(getpid()));
		fs::create_directories(folder);
		path = (folder / "DIR_WIN.DAT").string();
		GDI_BITMAP warn(2, 3, 1), first(4, 4, 1), second(4, 4, 1);
		warn.Set_Pixel(0, 0, 0xFFFF00);
		first.Set_Pixel(1, 1, 0x0000FF);
		second.Set_Pixel(2, 2, 0xFF0000);
		ASSERT_EQ(UI_RESOURCE_STORE::Write(path.c_str(),
					  {{"WARN", UI_RESOURCE_STORE::ICON, {&warn}},
						  {"KTR_ICON", UI_RESOURCE_STORE::ICON, {&first, &second}},
						  {"FOLDER", UI_RESOURCE_STORE::IMAGE, {&first}}}),
			1);
	}
	void TearDown() override
	{
		fs::remove_all(folder);
	}
	std::vector<char> Bytes()
	{
		std::ifstream in(path, std::ios::binary);
		return std::vector<char>(std::istreambuf_iterator<char>(in), {});
	}
	void Rewrite(const std::vector<char> &bytes)
	{
		// Truncating matters for the shortened cases: no tail of the earlier file may remain.
		std::ofstream out(path, std::ios::binary | std::ios::trunc);
		out.write(bytes.data(), bytes.size());
	}
};

TEST_F(ResourceStore, NamedPicturesComeBackWithTheirPixelsAndTransparency)
{
	UI_RESOURCE_STORE store((folder / "dir_win.dat").c_str()); // found in any letter case
	ASSERT_EQ(store.Error(), 0) << store.ErrorText();
	EXPECT_EQ(store.Count(), 3);
	EXPECT_STREQ(store.Name(1), "KTR_ICON");
	EXPECT_EQ(store.Kind("warn"), UI_RESOURCE_STORE::ICON);
	EXPECT_EQ(store.Kind("FOLDER"), UI_RESOURCE_STORE::IMAGE);
	EXPECT_EQ(store.Pictures("KTR_ICON"), 2);
	const GDI_BITMAP *warn = store.Picture("WARN");
	ASSERT_NE(warn, nullptr);
	EXPECT_EQ(warn->Width(), 2);
	EXPECT_EQ(warn->Height(), 3);
	EXPECT_EQ(warn->Raw_Pixel(0, 0), 0xFFFFFF00u);
	EXPECT_EQ(warn->Raw_Pixel(1, 1) >> 24, 0u); // never drawn: transparent
	EXPECT_EQ(store.Picture("KTR_ICON", 1)->Pixel(2, 2), 0xFF0000u);
	EXPECT_EQ(store.Picture("KTR_ICON", 2), nullptr);
	EXPECT_EQ(store.Picture("Q_MARK"), nullptr);
}

TEST_F(ResourceStore, DamagedFilesAreRefusedWhole)
{
	std::vector<char> good = Bytes();
	// Numbers are stored low byte first: {4, 0} at offset 10 claims four entries where SetUp wrote
	// three. The first name takes bytes 12 to 43, so 32 letters leave it without a terminator.
	struct
	{
		const char *what;
		size_t at;
		std::vector<unsigned char> bytes;
		size_t cut; // 0: keep the length
	} cases[] = {
		{"magic", 0, {'X'}, 0},
		{"version", 8, {2, 0}, 0},
		{"entry count beyond the limit", 10, {0xFF, 0xFF}, 0},
		{"more entries than the file holds", 10, {4, 0}, 0},
		{"name without an end", 12, std::vector<unsigned char>(32, 'A'), 0},
		{"kind", 44, {9, 0}, 0},
		{"width zero", 46, {0, 0}, 0},
		{"height beyond the limit", 48, {0xFF, 0x7F}, 0},
		{"pictures beyond the file", 50, {16, 0}, 0},
		{"pixels cut short", 0, {}, 60},
		{"empty file", 0, {}, 1},
	};
	for (const auto &c : cases)
	{
		// Each round starts from the good bytes, so a refusal comes from this case's damage alone.
		std::vector<char> bytes = good;
		for (size_t i = 0; i < c.bytes.size(); ++i)
			bytes[c.at + i] = (char)c.bytes[i];
		// A cut of 0 already means no cut, so 1 stands for an empty file; 60 keeps the first 60
		// bytes.
		if (c.cut)
			bytes.resize(c.cut == 1 ? 0 : c.cut);
		Rewrite(bytes);
		UI_RESOURCE_STORE store(path.c_str());
		EXPECT_NE(store.Error(), 0) << c.what;
		EXPECT_EQ(store.Count(), 0) << c.what;
		EXPECT_EQ(store.Picture("WARN"), nullptr) << c.what;
	}
	UI_RESOURCE_STORE missing((folder / "none.dat").c_str());
	EXPECT_EQ(missing.Error(), 1);
}

TEST_F(ResourceStore, WritingRefusesWhatTheReaderWouldRefuse)
{
	GDI_BITMAP small(2, 2, 1), other(3, 3, 1);
	std::string out = (folder / "out.dat").string();
	EXPECT_EQ(UI_RESOURCE_STORE::Write(out.c_str(), {{"", 1, {&small}}}), 0);
	// 32 letters would fill the 32-byte name field and leave no room for its end.
	EXPECT_EQ(UI_RESOURCE_STORE::Write(out.c_str(), {{std::string(32, 'N'), 1, {&small}}}), 0);
	// Pictures of one entry must share a size; here 2 by 2 meets 3 by 3.
	EXPECT_EQ(UI_RESOURCE_STORE::Write(out.c_str(), {{"MIXED", 2, {&small, &other}}}), 0);
	EXPECT_EQ(UI_RESOURCE_STORE::Write(out.c_str(), {{"NONE", 2, {}}}), 0);
}
