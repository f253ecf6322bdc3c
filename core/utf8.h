// Texts from files reach the screen: a name typed on another system, a line quoted from a
// damaged file. Drawing libraries refuse bytes that are not UTF-8 (and may stay broken
// afterwards), so every text is made valid before it is shown.
#pragma once

#include <string>
#include <string_view>

// The text with every byte that does not belong to a well-formed UTF-8 sequence replaced
// by U+FFFD; valid text comes back unchanged.
std::string Gv_Valid_UTF8(std::string_view text);

// At most count characters of text (whole UTF-8 sequences), with "..." added when it was
// cut. For quoting a line of a file in a message.
std::string Gv_Excerpt(std::string_view text, size_t count);

// A text of Windows-1252 bytes below 0xA0 and Latin-1 above (the units' superscripts) as
// the screen shows it, in UTF-8.
std::string Gv_Screen_Text(std::string_view text);
