// Number conversion and buffered number writing for the model's text files (lines are
// read with Gv_Read_Line, core/textline.h).
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// Converts numbers one after another from a text, each conversion starting where the
// previous one stopped and skipping white space before it, as the C conversions do.
// A number that is missing or unreadable gives 0, and so does every number after it:
// the conversion point no longer moves. Reals that are not finite ("nan", "inf", 1e400)
// count as unreadable: model files must not carry them on to the engines.
class NUMBER_SCAN
{
public:
	explicit NUMBER_SCAN(const char *text_);
	// The first length characters of a text that need not end in a NUL (a line inside a
	// larger block), read as the same characters up to their first NUL would be.
	NUMBER_SCAN(const char *text_, size_t length);

	double Real();
	long Integer();
	// Each number must then be a whole word: "5O.0" or "1x.2" fails instead of giving 5 or 1
	// (the project's own files; an outside file may set numbers side by side).
	NUMBER_SCAN &Whole_Words()
	{
		whole = 1;
		return *this;
	}
	// 1 once a conversion has failed.
	int Failed() const { return failed; }
	// The word the failed conversion found, empty when the text had ended.
	const std::string &Refused_Word() const { return refused; }
	// Number of numbers converted so far.
	int Converted() const { return converted; }
	// Where the next conversion starts: just after the last number converted.
	const char *Position() const { return text; }

private:
	const char *text;
	const char *end;
	int failed = 0;
	int converted = 0;
	int whole = 0;
	std::string refused;

	// The word at the conversion point for the whole-word conversions; 0 at the end.
	int Next_Word(std::string &word);
	// The next word read whole by `convert` (Whole_Real, Whole_Integer); a word it refuses
	// fails the scan and is kept as the refused one.
	template <typename T> T Whole_Next(int (*convert)(const std::string &, T &));
};

// A whole token as a decimal number, whatever the locale; a leading '+' is allowed and a
// number beyond the range of a double reads as infinite. 0 when the token (all of it) is
// not a number.
int Whole_Number(const char *first, const char *last, double &value);
// A word that is a finite number, all of it ("1x.2" is none, not 1), or a whole number in
// the range of an int ("3", "3.0"; not "3x" or "3.5"). 0 when it is not.
int Whole_Real(const std::string &word, double &value);
int Whole_Integer(const std::string &word, long &value);
// A text that holds one such word between blanks (a field's text). 0 when it does not.
int Only_Real(const std::string &text, double &value);
int Only_Integer(const std::string &text, long &value);
// The words of a line: what stands between blanks, tabs and line ends.
std::vector<std::string> Line_Words(const std::string &line);

// The first `count` words of a line, each a finite number all of it, and no word after
// them. 0 when the line holds fewer, more or other words: `refused` then holds the first
// word that is no number, or is empty when the line ended before the count.
int Whole_Reals(const std::string &line, double *values, int count, std::string &refused);

// What a reader of the project's files says of a number it refuses, naming the file, the
// line and the word: Line 3 of x.gvv: "1x.2" is not a number (the scale factor), or
// "...: a number is missing (...)" when the line ended before it.
std::string Refused_Number(const std::string &file, long line, const std::string &word, const std::string &what);

// Leading decimal integer of a text, 0 when it has none.
long Leading_Integer(const char *text);

// Buffered writer of the model's text sections: numbers formatted as the C library would
// with the stated conversion, collected and written in large blocks.
class TEXT_OUT
{
public:
	explicit TEXT_OUT(FILE *file_);
	~TEXT_OUT() { Flush(); }
	TEXT_OUT(const TEXT_OUT &) = delete;
	TEXT_OUT &operator=(const TEXT_OUT &) = delete;

	void Text(const char *text);
	void Char(char c)
	{
		out.push_back(c);
		if (out.size() >= block)
			Flush();
	}
	// "%d"
	void Integer(long value);
	// "%f"
	void Fixed(double value);
	// The shortest text that reads back as the value (Gv_Exact_Text).
	void Exact(double value);
	// "%<width>.<precision>e" with at least exponent_digits exponent digits.
	void Exponent(double value, int width, int precision, int exponent_digits);
	// Writes what is collected; 0 when the file refused it (now or before).
	int Flush();

private:
	static constexpr size_t block = 1 << 16;
	FILE *file;
	std::string out;
	int failed = 0;
};
