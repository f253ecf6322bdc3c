/*
 * Shows the program's messages, confirmations and file dialogs through FLTK, behind one
 * replaceable object. Callers reach it through Rs_Dialogs, which picks the installed object or
 * else the static default. The file dialogs pass their filter through Chooser_Filter, which pairs
 * texts with patterns and rewrites the patterns for the chooser.
 */
#include "runsmith/rsdialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>

#include <cctype>
#include <vector>

namespace {

RS_DIALOGS platform_dialogs;
// Borrowed, not owned: an installed object must outlive its use here or be replaced by null first.
RS_DIALOGS *installed = nullptr;

std::vector<std::string> Split(const std::string &text, char at)
{
	std::vector<std::string> parts;
	size_t start = 0;
	for (size_t end; (end = text.find(at, start)) != std::string::npos; start = end + 1)
		parts.push_back(text.substr(start, end - start));
	parts.push_back(text.substr(start));
	return parts;
}

// A pattern of the platform ("*.txt", "*.*", "modflow.bf") for the chooser, without regard to
// letter case.
std::string Any_Case(const std::string &pattern)
{
	// The dot must go, or names without an extension would not match.
	if (pattern == "*.*")
		return "*";
	std::string any;
	for (char c : pattern)
		if (std::isalpha(static_cast<unsigned char>(c)))
			any += std::string("[") + static_cast<char>(std::tolower(c)) + static_cast<char>(std::toupper(c)) + "]";
		else
			any += c;
	return any;
}

} // namespace

RS_DIALOGS &Rs_Dialogs()
{
	return installed ? *installed : platform_dialogs;
}

void Set_Rs_Dialogs(RS_DIALOGS *dialogs)
{
	installed = dialogs;
}

std::string Chooser_Filter(const char *filter)
{
	std::vector<std::string> parts = Split(filter, '|');
	std::string result;
	// Parts are taken in pairs, so an odd one left over, such as the empty part after a trailing
	// bar, is dropped.
	for (size_t i = 0; i + 1 < parts.size(); i += 2)
	{
		std::vector<std::string> patterns = Split(parts[i + 1], ';');
		std::string joined;
		for (const std::string &pattern : patterns)
			joined += (joined.empty() ? "" : ",") + Any_Case(pattern);
		// "Grids|*.a;*.b" becomes "Grids", a tab, "{*.[aA],*.[bB]}" and a newline; a single
		// pattern gets no braces.
		result += parts[i] + "\t" + (patterns.size() > 1 ? "{" + joined + "}" : joined) + "\n";
	}
	return result;
}

void RS_DIALOGS::Message(const std::string &text)
{
	fl_message_title("Runsmith Run/Export");
	// Passing the text as an argument keeps its percent signs from being read as formats.
	fl_message("%s", text.c_str());
}

void RS_DIALOGS::Error(const std::string &text)
{
	fl_message_title("Error");
	fl_alert("%s", text.c_str());
}

int RS_DIALOGS::Confirm(const std::string &text)
{
	fl_message_title("Confirm");
	// fl_choice numbers its buttons from the left: Cancel, No, Yes.
	switch (fl_choice("%s", "Cancel", "No", "Yes", text.c_str()))
	{
	case 2:
		return YES;
	case 1:
		return NO;
	default:
		return CANCEL;
	}
}

std::string RS_DIALOGS::Open_File(const char *title, const char *filter, int *filter_index)
{
	Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_FILE);
	chooser.title(title);
	std::string converted = Chooser_Filter(filter);
	chooser.filter(converted.c_str());
	if (chooser.show() != 0)
		return std::string();
	// The chooser counts filters from 0, the caller from 1; on cancel the caller's index stays
	// untouched.
	if (filter_index)
		*filter_index = chooser.filter_value() + 1;
	return chooser.filename();
}

std::string RS_DIALOGS::Save_File(const char *title, const char *filter)
{
	Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_SAVE_FILE);
	chooser.title(title);
	std::string converted = Chooser_Filter(filter);
	chooser.filter(converted.c_str());
	if (chooser.show() != 0)
		return std::string();
	return chooser.filename();
}

void RS_DIALOGS::Show_Modal(Fl_Window *window)
{
	// FLTK needs the modal state set before the window is shown.
	window->set_modal();
	window->show();
	while (window->shown())
		Fl::wait();
}
