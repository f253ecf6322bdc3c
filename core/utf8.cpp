/*
 * Walks byte strings one UTF-8 sequence at a time and converts between UTF-8 and Windows-1252. The
 * functions that read UTF-8 share one step: Sequence_Length judges the bytes at an index, and its
 * 0 makes the caller deal with that single byte alone, so the loops always move on. They differ in
 * what becomes of such a byte: replaced, kept, counted or taken as a code page character.
 * Conversions pass through a code point, and no state is kept between calls.
 */
#include "core/utf8.h"

#include <algorithm>
#include <cstring>

// Length of the well-formed sequence starting at text[i], or 0 when it is not one.
static size_t Sequence_Length(std::string_view text, size_t i)
{
	// Plain char may be signed; without the cast, bytes from 0x80 up could be negative and pass as
	// ASCII.
	unsigned char c = (unsigned char)text[i];
	if (c < 0x80)
		return 1;
	size_t length;
	unsigned char low = 0x80, high = 0xBF;
	if (c >= 0xC2 && c <= 0xDF)
		length = 2;
	else if (c >= 0xE0 && c <= 0xEF)
	{
		length = 3;
		if (c == 0xE0)
			low = 0xA0; // no overlong forms
		else if (c == 0xED)
			high = 0x9F; // no surrogates
	}
	else if (c >= 0xF0 && c <= 0xF4)
	{
		length = 4;
		if (c == 0xF0)
			low = 0x90;
		else if (c == 0xF4)
			high = 0x8F; // nothing above U+10FFFF
	}
	else
		return 0;
	// A sequence cut off by the end of the text is refused here, which also keeps the loop below
	// inside the text.
	if (i + length > text.size())
		return 0;
	for (size_t k = 1; k < length; ++k)
	{
		unsigned char next = (unsigned char)text[i + k];
		// Only the second byte has the narrowed range: E0 80 80 fails at k = 1, since 0x80 is
		// below 0xA0.
		unsigned char lo = k == 1 ? low : 0x80, hi = k == 1 ? high : 0xBF;
		if (next < lo || next > hi)
			return 0;
	}
	return length;
}

std::string Gv_Valid_UTF8(std::string_view text)
{
	std::string result;
	result.reserve(text.size());
	for (size_t i = 0; i < text.size();)
	{
		size_t length = Sequence_Length(text, i);
		if (length)
		{
			result.append(text.substr(i, length));
			i += length;
		}
		else
		{
			// One mark for each refused byte: E2 82 followed by "A" gives two marks and then the
			// "A". A mark is three bytes, so the result can outgrow the reserve.
			result += "\xEF\xBF\xBD";
			++i;
		}
	}
	return result;
}

std::string Gv_Cut_UTF8(std::string_view text, size_t bytes)
{
	if (text.size() <= bytes)
		return std::string(text);
	size_t end = 0;
	while (end < bytes)
	{
		// Here end < bytes < text.size(), so the index is valid. With "a" and a three-byte
		// character cut to 3 bytes, 1 + 3 exceeds 3 and only "a" is kept.
		size_t length = std::max<size_t>(Sequence_Length(text, end), 1);
		if (end + length > bytes)
			break;
		end += length;
	}
	return std::string(text.substr(0, end));
}

void Gv_Copy_Cut(char *field, size_t room, const char *text)
{
	if (!room)
		return;
	// The zero test above keeps room - 1 from wrapping round; the byte held back leaves memset at
	// least one zero to write.
	std::string kept = Gv_Cut_UTF8(text ? text : "", room - 1);
	std::memcpy(field, kept.data(), kept.size());
	std::memset(field + kept.size(), 0, room - kept.size());
}

std::string Gv_Excerpt(std::string_view text, size_t count)
{
	std::string valid = Gv_Valid_UTF8(text);
	size_t i = 0, characters = 0;
	while (i < valid.size() && characters < count)
	{
		// The text was made valid first, so the length is never 0 here and the loop must end.
		i += Sequence_Length(valid, i);
		++characters;
	}
	if (i >= valid.size())
		return valid;
	return valid.substr(0, i) + "...";
}

namespace {

// Windows-1252 from 0x80 to 0x9F; 0 where the code page assigns nothing (those bytes keep
// their Latin-1 meaning, as every byte from 0xA0 up does).
const char16_t CP1252_HIGH[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
	0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161,
	0x203A, 0x0153, 0, 0x017E, 0x0178};

char32_t Code_Point_Of_1252(unsigned char byte)
{
	if (byte >= 0x80 && byte < 0xA0 && CP1252_HIGH[byte - 0x80])
		return CP1252_HIGH[byte - 0x80];
	return byte;
}

void Append_UTF8(std::string &out, char32_t code)
{
	if (code < 0x80)
		out += static_cast<char>(code);
	else if (code < 0x800)
	{
		out += static_cast<char>(0xC0 | (code >> 6));
		out += static_cast<char>(0x80 | (code & 0x3F));
	}
	else
	{
		// Three bytes are enough for the code page, whose highest character is 0x2122. 0x20AC
		// becomes E2 82 AC.
		out += static_cast<char>(0xE0 | (code >> 12));
		out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
		out += static_cast<char>(0x80 | (code & 0x3F));
	}
}

// The code point of the well-formed sequence of `length` bytes at text[i].
char32_t Code_Point(std::string_view text, size_t i, size_t length)
{
	// Indexed by the sequence length, 1 to 4: the bits of the lead byte that belong to the code
	// point.
	static const unsigned char lead_bits[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
	char32_t code = static_cast<unsigned char>(text[i]) & lead_bits[length];
	for (size_t k = 1; k < length; ++k)
		code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
	return code;
}

unsigned char Code_Page_Byte(char32_t code)
{
	// The last test lets 0x81 through as itself, but not U+0080, because byte 0x80 means 0x20AC;
	// that one ends as "?".
	if (code < 0x80 || (code >= 0xA0 && code <= 0xFF) || (code < 0xA0 && Code_Point_Of_1252(code) == code))
		return static_cast<unsigned char>(code);
	// The zeros of the table cannot match: code 0 has already been answered above.
	for (int k = 0; k < 32; ++k)
		if (CP1252_HIGH[k] == code)
			return static_cast<unsigned char>(0x80 + k);
	return '?';
}

} // namespace

std::string Gv_Screen_Text(std::string_view text)
{
	std::string out;
	out.reserve(text.size());
	for (char c : text)
		Append_UTF8(out, Code_Point_Of_1252(static_cast<unsigned char>(c)));
	return out;
}

std::string Gv_Code_Page_Text(std::string_view text)
{
	std::string out;
	out.reserve(text.size());
	for (size_t i = 0; i < text.size();)
	{
		size_t length = Sequence_Length(text, i);
		// A byte of no sequence is an old file's Windows-1252 character as it stands.
		out += length ? static_cast<char>(Code_Page_Byte(Code_Point(text, i, length))) : text[i];
		i += std::max<size_t>(length, 1);
	}
	return out;
}

// Steps exactly as Gv_Code_Page_Text does, so the count equals the size of that function's result.
size_t Gv_Characters(std::string_view text)
{
	size_t count = 0;
	for (size_t i = 0; i < text.size(); ++count)
		i += std::max<size_t>(Sequence_Length(text, i), 1);
	return count;
}
