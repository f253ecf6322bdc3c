#include "core/utf8.h"

#include <algorithm>
#include <cstring>

// Length of the well-formed sequence starting at text[i], or 0 when it is not one.
static size_t Sequence_Length(std::string_view text, size_t i)
{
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
	if (i + length > text.size())
		return 0;
	for (size_t k = 1; k < length; ++k)
	{
		unsigned char next = (unsigned char)text[i + k];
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
		i += Sequence_Length(valid, i);
		++characters;
	}
	if (i >= valid.size())
		return valid;
	return valid.substr(0, i) + "...";
}

std::string Gv_Screen_Text(std::string_view text)
{
	std::string out;
	for (char c : text)
	{
		unsigned char byte = static_cast<unsigned char>(c);
		if (byte < 0x80)
			out += c;
		else
		{
			out += static_cast<char>(0xC0 | (byte >> 6));
			out += static_cast<char>(0x80 | (byte & 0x3F));
		}
	}
	return out;
}
