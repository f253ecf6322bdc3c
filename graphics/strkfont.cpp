/*
 * Loads a binary stroke font into a list of characters and plays the selected one back stroke by
 * stroke. Load turns a name into a path through Resolve, and Read_File fills the list or leaves it
 * empty with a reason in load_error. A caller then selects a character, rewinds it with
 * Reset_Strokes and calls Next_Stroke until it answers 0. The selection and each character's
 * cursor are state of the font object, so two texts cannot be stepped through in turns on one
 * font.
 */
#include "graphics/strkfont.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/files.h"

STROKE_CHAR::STROKE_CHAR(int word_count_, int width_, const uint16_t *words_)
	: word_count(word_count_ > 0 ? word_count_ : 1), width(width_)
{
	// The count includes the end mark: a count of 4 copies 3 words, and a count of 1 copies none
	// and never reads words_.
	int stored = word_count - 1;
	words = new uint16_t[stored > 0 ? stored : 1];
	for (int i = 0; i < stored; ++i)
		words[i] = words_[i];
}

STROKE_CHAR::~STROKE_CHAR()
{
	delete[] words;
}

// Seven-bit two's complement field.
static int Signed_7(int bits)
{
	// Callers pass the word with the operation bit still in it, so the mask comes first. 0x3F
	// gives 63, 0x40 gives -64 and 0x7F gives -1.
	bits &= 0x7F;
	return (bits & 0x40) ? bits - 0x80 : bits;
}

int STROKE_CHAR::Next_Stroke(int *dx, int *dy)
{
	if (cursor >= word_count - 1)
		return 0;
	// Example: 0x8285 has low byte 0x85, so dx is 5 and a is 1, and high byte 0x82, so dy is 2 and
	// b is 1; the answer is 2 * 1 + 1 = 3, a draw. A stored word with both bits clear also answers
	// 0, just like the end of the strokes.
	uint16_t word = words[cursor++];
	*dx = Signed_7(word);
	*dy = Signed_7(word >> 8);
	int a = (word >> 7) & 1;
	int b = (word >> 15) & 1;
	return 2 * a + b;
}

STROKE_FONT::STROKE_FONT()
{
}

void STROKE_FONT::Clear()
{
	characters.Clear();
	first_code = 0;
	current_index = -1;
	height = 0;
	// current points at a character of the list, so it has to be dropped together with the
	// characters.
	current = nullptr;
}

void STROKE_FONT::Select_Position(int position)
{
	if (position < 1 || position > characters.Count())
	{
		current_index = -1;
		current = nullptr;
		return;
	}
	current = characters.Go_To(position);
	current_index = static_cast<int16_t>(position);
}

void STROKE_FONT::Select_Char(unsigned char code)
{
	// With first code 32, code 65 is at position 65 - 32 + 1 = 34. The substitute position 32
	// belongs to code 63, the "?"; a font with fewer characters than that ends up with nothing
	// selected.
	int position = (code >= first_code) ? code - first_code + 1 : first_code;
	if (position < 1 || position > characters.Count())
		position = first_code;
	Select_Position(position);
}

void STROKE_FONT::Reset_Strokes()
{
	if (current)
		current->Reset_Strokes();
}

int STROKE_FONT::Next_Stroke(int *dx, int *dy)
{
	return current ? current->Next_Stroke(dx, dy) : 0;
}

int STROKE_FONT::Char_Width() const
{
	return current ? current->Width() : 0;
}

static std::string &Program_Folder()
{
	static std::string folder;
	return folder;
}

void STROKE_FONT::Set_Program_Folder(const std::string &folder)
{
	Program_Folder() = folder;
}

std::string STROKE_FONT::Resolve(const char *name)
{
	if (!name || !*name)
		return "";
	std::string found = Gv_Find_File(name);
	// A name with a slash already says where to look, so it does not go on to the program folder.
	if (!found.empty() || std::strchr(name, '/'))
		return found;
	std::string folder = Program_Folder();
	if (folder.empty())
		folder = Gv_Program_Folder(nullptr);
	else if (folder.back() != '/')
		folder += '/';
	return folder.empty() ? "" : Gv_Find_File(folder, name);
}

int STROKE_FONT::Load(const char *name)
{
	if (!name)
		name = "";
	// The name is kept after a failed load too, so asking again for a missing font answers 0
	// without another search.
	if (file_name == name)
		return load_error.empty() ? 1 : 0;
	file_name = name;
	Clear();
	load_error.clear();
	std::string path = Resolve(name);
	if (path.empty())
	{
		load_error = std::string("Stroke font file ") + name + " not found";
		return 0;
	}
	return Read_File(path);
}

namespace
{
// Little-endian reads that report a short file.
struct FONT_READER
{
	FILE *file;
	bool Byte(int *value)
	{
		int c = std::fgetc(file);
		if (c == EOF)
			return false;
		*value = c;
		return true;
	}
	bool Word(uint16_t *value)
	{
		int lo, hi;
		// The low byte comes first: the bytes 0x34 0x12 give 0x1234. On a short read the caller's
		// value stays unchanged.
		if (!Byte(&lo) || !Byte(&hi))
			return false;
		*value = static_cast<uint16_t>(lo | (hi << 8));
		return true;
	}
};
}

int STROKE_FONT::Read_File(const std::string &path)
{
	FILE *file = std::fopen(path.c_str(), "rb");
	if (!file)
	{
		load_error = "Stroke font file " + path + " cannot be opened";
		return 0;
	}
	FONT_READER in{file};
	std::string error;
	uint16_t raw_count = 0;
	int first = 0, cell = 0, reserved = 0;
	if (!in.Word(&raw_count) || !in.Byte(&first) || !in.Byte(&cell) || !in.Byte(&reserved) || !in.Byte(&reserved))
		error = "header is incomplete";
	// Read as signed, so a stored 0xFFFF becomes -1 and is rejected instead of asking for 65535
	// records.
	int count = static_cast<int16_t>(raw_count);
	if (error.empty() && count < 0)
		error = "character count " + std::to_string(count) + " is negative";
	std::vector<uint16_t> words;
	words.reserve(STROKE_CHAR_MAX_WORDS);
	for (int i = 0; error.empty() && i < count; ++i)
	{
		uint16_t width = 0;
		if (!in.Word(&width))
		{
			error = "ends before character " + std::to_string(i + 1) + " of " + std::to_string(count);
			break;
		}
		words.clear();
		for (;;)
		{
			uint16_t word;
			if (!in.Word(&word))
			{
				error = "character " + std::to_string(i + 1) + " has no end mark";
				break;
			}
			// As a stroke this word would be a draw by (-1, -1), so a font cannot contain that
			// stroke.
			if (word == 0xFFFF)
				break;
			// Words beyond the limit are still read, which leaves the file positioned at the next
			// record.
			if (static_cast<int>(words.size()) < STROKE_CHAR_MAX_WORDS)
				words.push_back(word);
		}
		if (!error.empty())
			break;
		characters.Add(new STROKE_CHAR(static_cast<int>(words.size()) + 1, static_cast<int16_t>(width), words.data()));
	}
	std::fclose(file);
	if (!error.empty())
	{
		// Characters read before the error are dropped, so a font is either complete or empty.
		// Clear leaves load_error alone.
		Clear();
		load_error = "Stroke font file " + path + ": " + error;
		return 0;
	}
	first_code = static_cast<unsigned char>(first);
	height = static_cast<unsigned char>(cell);
	return 1;
}

STROKE_FONT &Stroke_Font()
{
	static STROKE_FONT font;
	return font;
}
