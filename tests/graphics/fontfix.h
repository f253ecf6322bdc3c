// Font files made by the tests, and a scratch folder for them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// A stroke word: x, y offsets and operation (2 move, 3 draw, 1 skip, 0 end).
inline uint16_t Stroke(int x, int y, int op)
{
	int a = (op >> 1) & 1, b = op & 1;
	return static_cast<uint16_t>((x & 0x7F) | (a << 7) | ((y & 0x7F) << 8) | (b << 15));
}

struct FONT_BYTES
{
	std::vector<unsigned char> bytes;
	void Word(int v)
	{
		bytes.push_back(static_cast<unsigned char>(v & 0xFF));
		bytes.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
	}
	void Header(int count, int first, int height)
	{
		Word(count);
		bytes.push_back(static_cast<unsigned char>(first));
		bytes.push_back(static_cast<unsigned char>(height));
		bytes.push_back(0);
		bytes.push_back(0);
	}
	void Char(int width, const std::vector<uint16_t> &words, bool end_mark = true)
	{
		Word(width);
		for (uint16_t w : words)
			Word(w);
		if (end_mark)
			Word(0xFFFF);
	}
	void Write(const std::string &path) const
	{
		FILE *f = std::fopen(path.c_str(), "wb");
		std::fwrite(bytes.data(), 1, bytes.size(), f);
		std::fclose(f);
	}
};

// The test font: codes 32 ('A' = 65 is the last), cell height 10. The blank is 6 wide;
// '?' (position 32) is a 5-wide bar; 'A' is 8 wide: move (0,0), draw (4,10), draw (8,0);
// 'B' does not exist. Every other character is 3 wide without strokes.
inline FONT_BYTES Test_Font()
{
	FONT_BYTES f;
	f.Header(34, 32, 10);
	for (int code = 32; code <= 65; ++code)
	{
		if (code == ' ')
			f.Char(6, {});
		else if (code == '?')
			f.Char(5, {Stroke(0, 0, 2), Stroke(0, 5, 3)});
		else if (code == 'A')
			f.Char(8, {Stroke(0, 0, 2), Stroke(4, 10, 3), Stroke(8, 0, 3)});
		else
			f.Char(3, {});
	}
	return f;
}

class SCRATCH_FOLDER
{
public:
	SCRATCH_FOLDER()
	{
		std::string pattern = (std::filesystem::temp_directory_path() / "gvfontXXXXXX").string();
		std::vector<char> name(pattern.begin(), pattern.end());
		name.push_back(0);
		char *made = mkdtemp(name.data());
		path = made ? made : "";
	}
	~SCRATCH_FOLDER()
	{
		std::error_code ec;
		std::filesystem::remove_all(path, ec);
	}
	std::string File(const std::string &name) const { return path + "/" + name; }
	std::string path;
};

// The real fonts built into the program folder.
inline std::string Program_Font(const char *name)
{
	return std::string(GV_BIN_DIR) + "/" + name;
}
