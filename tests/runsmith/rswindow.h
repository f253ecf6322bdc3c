// The main window of runsmith on the display, driven the way a user drives it: menu picks,
// button presses, list choices. The platform's small dialogs are answered by the test; the
// program's own modal dialogs are shown and handed to a responder that works them.
#pragma once

#include "tests/runsmith/rsfix.h"

#include "runsmith/mainform.h"
#include "runsmith/rsdialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Multi_Browser.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Tabs.H>

#include <deque>
#include <functional>
#include <memory>

namespace runsmith_test {

class TEST_DIALOGS : public RS_DIALOGS
{
public:
	void Message(const std::string &text) override { messages.push_back(text); }
	void Error(const std::string &text) override { errors.push_back(text); }
	int Confirm(const std::string &text) override
	{
		confirmations.push_back(text);
		int answer = answers.empty() ? NO : answers.front();
		if (!answers.empty())
			answers.pop_front();
		return answer;
	}
	std::string Open_File(const char *, const char *filter, int *index) override
	{
		filters.push_back(filter);
		if (opens.empty())
			return std::string();
		auto [path, entry] = opens.front();
		opens.pop_front();
		if (index)
			*index = entry;
		return path;
	}
	std::string Save_File(const char *, const char *filter) override
	{
		filters.push_back(filter);
		if (saves.empty())
			return std::string();
		std::string path = saves.front();
		saves.pop_front();
		return path;
	}
	// The window shows; the responder works it and closes it (Cancel when none is set).
	void Show_Modal(Fl_Window *window) override
	{
		window->show();
		Fl::check();
		shown.push_back(window->label() ? window->label() : "");
		if (responder)
			responder(window);
		if (window->shown())
			window->do_callback();
		Fl::check();
	}

	std::vector<std::string> messages, errors, confirmations, filters, shown;
	std::deque<std::pair<std::string, int>> opens; // path and filter entry (from 1)
	std::deque<std::string> saves;
	std::deque<int> answers;
	std::function<void(Fl_Window *)> responder;
};

class RunsmithWindow : public DataSetTest
{
protected:
	void SetUp() override
	{
		DataSetTest::SetUp();
		const char *display = std::getenv("DISPLAY");
		if (!display || !*display)
			GTEST_SKIP() << "no X display";
		Set_Rs_Dialogs(&dialogs);
	}
	void TearDown() override
	{
		form.reset();
		Fl::check();
		Set_Rs_Dialogs(nullptr);
		DataSetTest::TearDown();
	}
	// The main window of a program in the folder (the program folder by default).
	void Start(const std::string &program_folder = std::string(GV_BIN_DIR) + "/")
	{
		form.reset(new TExportAppForm(program_folder));
		form->show();
		Fl::check();
	}
	void Pick(const char *item)
	{
		const Fl_Menu_Item *found = form->MainMenu->find_item(item);
		ASSERT_NE(found, nullptr) << item;
		form->MainMenu->picked(found);
		Fl::check();
	}
	void Press(Fl_Widget *widget)
	{
		widget->do_callback();
		Fl::check();
	}
	// File, Open... on the file with the filter entry active.
	void Open(const std::string &path, int filter)
	{
		dialogs.opens.push_back({path, filter});
		Pick("&File/&Open...");
	}
	void Show_Page(Fl_Tabs *tabs, Fl_Widget *page)
	{
		tabs->value(page);
		Press(tabs);
	}
	// Chooses items of a pick list ("All Layers"...) and presses "Add -->".
	void Add_Picks(int page, const std::vector<int> &lines)
	{
		Fl_Multi_Browser *all = form->AllLists[page];
		all->deselect();
		for (int line : lines)
			all->select(line);
		Press(form->PickButtons[page][0]);
	}
	std::vector<std::string> Lines_Of(Fl_Browser_ *browser) const
	{
		std::vector<std::string> lines;
		Fl_Browser *list = static_cast<Fl_Browser *>(browser);
		for (int line = 1; line <= list->size(); ++line)
			lines.push_back(list->text(line));
		return lines;
	}
	std::vector<std::string> Status() const
	{
		std::vector<std::string> texts;
		for (Fl_Box *panel : form->StatusBar)
			texts.push_back(panel->label() ? panel->label() : "");
		return texts;
	}
	std::string Shown_Item(Fl_Choice *choice) const
	{
		const Fl_Menu_Item *item = choice->mvalue();
		return item && item->label() ? item->label() : "";
	}

	TEST_DIALOGS dialogs;
	std::unique_ptr<TExportAppForm> form;
};

} // namespace runsmith_test
