// Texts from files reach the screen: a name typed on another system, a line quoted from a
// damaged file. Drawing libraries refuse bytes that are not UTF-8 (and may stay broken
// afterwards), so every text is made valid before it is shown.
#pragma once

#include <string>
#include <string_view>

// The text with every byte that does not belong to a well-formed UTF-8 sequence replaced
// by U+FFFD; valid text comes back unchanged.
std::string Gv_Valid_UTF8(std::string_view text);

// The longest head of text of at most bytes bytes that ends between characters: a UTF-8
// character is kept whole or left out whole, and a byte of no well-formed sequence (a
// Windows-1252 byte of an old file) counts as a character of its own and is kept as it is.
// A text that fits comes back unchanged. The one cut of a text to a fixed field of a file
// or of a window.
std::string Gv_Cut_UTF8(std::string_view text, size_t bytes);
// The same cut into a field of `room` bytes: at most room - 1 bytes of text (null: none),
// the rest of the field zeros, as strncpy leaves it, and always terminated.
void Gv_Copy_Cut(char *field, size_t room, const char *text);

// At most count characters of text (whole UTF-8 sequences), with "..." added when it was
// cut. For quoting a line of a file in a message.
std::string Gv_Excerpt(std::string_view text, size_t count);

// A text of Windows-1252 bytes (the units' superscripts) as the screen shows it, in UTF-8.
// The five codes Windows-1252 leaves unassigned keep their Latin-1 meaning.
std::string Gv_Screen_Text(std::string_view text);

// The text in Windows-1252, one byte a character: the code page of the stroke fonts, which
// every map label, legend, printed page and DXF drawing is written with. A byte of no
// well-formed UTF-8 sequence is taken as the Windows-1252 character of an old file that it
// is; a character the code page lacks becomes "?".
std::string Gv_Code_Page_Text(std::string_view text);

// How many characters the text holds, as Gv_Code_Page_Text counts them: each well-formed
// UTF-8 sequence and each byte of none is one.
size_t Gv_Characters(std::string_view text);
