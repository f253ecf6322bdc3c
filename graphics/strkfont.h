// The stroke font shared by every output device: characters as move and draw strokes
// read from a font file ("litt.bin", "trip.bin" ...).
//
// Font file, little-endian: int16 character count N, byte first character code, byte
// cell height in font units, two reserved bytes; then N records: int16 advance width,
// 16-bit stroke words, the word 0xFFFF. A stroke word holds the x offset in bits 0-6
// and the y offset (upward) in bits 8-14, both 7-bit two's complement; bit 7 (A) and
// bit 15 (B) give the operation 2A + B: 0 end, 1 skip, 2 move, 3 draw.
#pragma once

#include <cstdint>
#include <string>

#include "core/dllist.h"

// Longest record kept; longer ones are cut there (the rest up to the end mark is skipped).
const int STROKE_CHAR_MAX_WORDS = 511;

class STROKE_CHAR
{
public:
	// words: count - 1 stroke words (the end mark is counted, not stored).
	STROKE_CHAR(int word_count, int width, const uint16_t *words);
	~STROKE_CHAR();
	STROKE_CHAR(const STROKE_CHAR &) = delete;
	STROKE_CHAR &operator=(const STROKE_CHAR &) = delete;

	void Reset_Strokes() { cursor = 0; }
	// Next stroke's offsets and operation; 0 once the strokes are used up.
	int Next_Stroke(int *dx, int *dy);
	int Width() const { return width; }
	int Word_Count() const { return word_count; }

private:
	int cursor = 0;
	int word_count;
	int width;
	uint16_t *words;
};

class STROKE_FONT
{
public:
	STROKE_FONT();
	~STROKE_FONT() {}

	// Reads the font unless the same name was the last one asked for. A file that cannot
	// be found or is damaged leaves the font empty (text then draws nothing); the answer
	// is 1 when the font holds the file's characters, else 0.
	int Load(const char *name);
	void Clear();

	// Picks the character for a code; codes outside the font get the substitute at the
	// position of the first code ("?" for a font starting at the blank), or nothing.
	void Select_Char(unsigned char code);
	void Reset_Strokes();
	int Next_Stroke(int *dx, int *dy);
	int Char_Width() const;

	int Current_Index() const { return current_index; }
	// Selects by list position (1-based); -1 selects nothing.
	void Select_Position(int position);

	int Height() const { return height; }
	int First_Code() const { return first_code; }
	int Count() const { return characters.Count(); }
	const char *File_Name() const { return file_name.c_str(); }
	// Why the last Load left the font empty; "" when it did not.
	const std::string &Load_Error() const { return load_error; }

	// Where a name without a folder is looked for after the current folder: the program
	// folder, where the font files are installed. Empty: the running program's folder.
	static void Set_Program_Folder(const std::string &folder);
	// The file a name refers to: the exact name, else a match in the same folder that
	// differs only in letter case; then the same in the program folder. "" when none.
	static std::string Resolve(const char *name);

private:
	int Read_File(const std::string &path);

	DLLIST<STROKE_CHAR> characters;
	std::string file_name;
	unsigned char first_code = 0;
	int16_t current_index = -1;
	unsigned char height = 0;
	STROKE_CHAR *current = nullptr;
	std::string load_error;
};

// The one stroke font of the program.
STROKE_FONT &Stroke_Font();
