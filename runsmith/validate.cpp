/*
 * Keeps the text of FLTK input fields numeric. Each validator settles a last good text when it is
 * built; Change() then tests an edit with the check functions, which return a position counted
 * from 1, or 0. A refused edit puts the last good text back, an accepted one replaces it, and the
 * number is then read from the field.
 */
#include "runsmith/validate.h"

#include <FL/Fl_Input.H>

#include <cerrno>
#include <cstdlib>

namespace {

bool Converts_As_Integer(const std::string &text, size_t *stop)
{
	char *end = nullptr;
	// strtol reports overflow through errno and does not reset it, so it is cleared first.
	errno = 0;
	std::strtol(text.c_str(), &end, 10);
	*stop = static_cast<size_t>(end - text.c_str());
	return !text.empty() && !errno && *end == '\0' && end != text.c_str();
}

bool Converts_As_Real(const std::string &text, double *value)
{
	char *end = nullptr;
	*value = std::strtod(text.c_str(), &end);
	return !text.empty() && *end == '\0' && end != text.c_str();
}

void Refuse(Fl_Input *edit, const std::string &last_good, int bad)
{
	edit->value(last_good.c_str());
	// Setting the text moves the caret, so this comes second; bad counts from 1, the caret from 0.
	edit->position(bad - 1);
}

} // namespace

int Int_Check_Text(const std::string &text)
{
	int sign = 0;
	for (size_t i = 0; i < text.size(); ++i)
	{
		char c = text[i];
		if (c == '+' || c == '-')
			sign = static_cast<int>(i) + 1;
		else if (c < '0' || c > '9')
			return static_cast<int>(i) + 1;
	}
	// A sign in first place is fine: "-12" gives 0, "1-2" gives 2.
	return sign >= 2 ? sign : 0;
}

int Real_Check_Text(const std::string &text)
{
	if (text.empty())
		return 0;
	int p0 = 0;
	size_t d = text.find('.'), x = text.find_first_of("eE");
	for (size_t i = 0; i < text.size() && !p0; ++i)
		if ((text[i] < '0' || text[i] > '9') && std::string("+-.Ee").find(text[i]) == std::string::npos)
			p0 = static_cast<int>(i) + 1;
	size_t mantissa_end = d != std::string::npos ? d : (x != std::string::npos ? x : text.size());
	int found[3] = {p0, Int_Check_Text(text.substr(0, mantissa_end)), 0};
	if (d != std::string::npos)
	{
		size_t fraction_end = x != std::string::npos && x > d ? x : text.size();
		std::string fraction = text.substr(d, fraction_end - d);
		// A sign in place of the point passes Int_Check_Text and keeps positions aligned: "1.2-3"
		// gives 3, plus the point's index 1 makes 4.
		fraction[0] = '-';
		int bad = Int_Check_Text(fraction);
		if (bad)
			found[2] = bad + static_cast<int>(d);
	}
	int result = 0;
	for (int bad : found)
		if (bad && (!result || bad < result))
			result = bad;
	if (x != std::string::npos)
	{
		int bad = Int_Check_Text(text.substr(x + 1));
		if (bad && (!result || bad + static_cast<int>(x) + 1 < result))
			result = bad + static_cast<int>(x) + 1;
	}
	return result;
}

TIntValidate::TIntValidate(Fl_Input *edit_) : edit(edit_)
{
	std::string text = edit->value();
	size_t stop = 0;
	while (!text.empty() && !Converts_As_Integer(text, &stop))
		text.erase(stop < text.size() ? stop : text.size() - 1, 1);
	last_good = text;
}

void TIntValidate::Change()
{
	std::string text = edit->value();
	if (int bad = Int_Check_Text(text))
		Refuse(edit, last_good, bad);
	else
		last_good = text;
	value = static_cast<int>(std::strtol(edit->value(), nullptr, 10));
}

TRealValidate::TRealValidate(Fl_Input *edit_) : edit(edit_)
{
	double converted;
	if (!Converts_As_Real(edit->value(), &converted))
		edit->value("");
	last_good = edit->value();
}

void TRealValidate::Change()
{
	std::string text = edit->value();
	if (text.size() > last_good.size())
	{
		if (int bad = Check_Text(text))
			Refuse(edit, last_good, bad);
		else
			last_good = text;
	}
	else
		last_good = text;
	double converted = 0.0;
	// Unfinished input such as "1e" passes the check but does not convert in full, so it counts as
	// 0.
	value = Converts_As_Real(edit->value(), &converted) ? converted : 0.0;
}
