/*
 * Builds the dialog that picks one engine per kind and shows beside each pick where its program
 * was found. The constructor fills names and found_texts in step, in list order, so one index
 * serves both; Found_Text and Store turn a combo box's text back into that index. OK stores the
 * picks in the caller's choice record and closes with LOAD_DATA if that changed it. A warning
 * window takes the dialog's place when the list cannot be read or is damaged.
 */
#include "translate/engwin.h"

#include "kit/uiw_button.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_list.h"
#include "kit/uiw_prompt.h"
#include "platform/engfind.h"
#include "platform/files.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

#include <algorithm>
#include <memory>

namespace {

// Where a build was found, in the few cells beside its prompt.
const char *Short_Place(int place)
{
	switch (place)
	{
	case ENGINE_IN_PROGRAM_FOLDER:
		return "program folder";
	case ENGINE_NOT_FOUND:
		return "not found";
	case ENGINE_IN_BUILD:
		return "engine-bin";
	default:
		return Gv_Engine_Place_Name(place);
	}
}

} // namespace

NUMERIC_ENGINES_DIALOG::NUMERIC_ENGINES_DIALOG(int *choice_, ENGINE_LIST &engines, const std::string &program_folder)
	: BASE_DIALOG(20, 10, 55, 13, WOF_BORDER, WOAF_NO_SIZE | WOAF_DIALOG_OBJECT), choice(choice_)
{
	*this + new UIW_BORDER + new UIW_SYSTEM_BUTTON + new UIW_TITLE("Numeric Engines");
	static const char *const prompts[4] = {"MODFLOW Numeric Engine", "MODPATH Numeric Engine",
	                                       "Zone Budget Numeric Engine", "Transport Numeric Engine"};
	for (int kind = 0; kind < 4; ++kind)
	{
		combos[kind] = new UIW_COMBO_BOX(2, 2 * kind + 1, 48, 5);
		for (int i = 1; i <= engines.Count(kind); ++i)
		{
			names[kind].push_back(engines.Name(kind, i));
			combos[kind]->Add(new UIW_BUTTON(0, 0, 46, names[kind].back().c_str(), BTF_NO_3D | BTF_SEND_MESSAGE,
			                                 WOF_NO_FLAGS, nullptr, NUMERIC_ENGINE_PICKED));
			std::string program = ENGINE_TABLE::Program_Name(engines.Program(kind, i));
			// The search runs once per entry here; a later pick only switches between the stored
			// texts.
			ENGINE_FOUND found = Gv_Locate_Engine(program_folder, program);
			// A wrapper without the program behind it runs nothing: that program is named.
			found_texts[kind].push_back(program + ": " +
				(found.wrapper.empty() ? std::string(Short_Place(found.place))
									   : "no " + found.missing.substr(found.missing.rfind('/') + 1)));
		}
		// A choice outside the list shows the last entry.
		int shown = choice[kind] >= 1 && choice[kind] <= engines.Count(kind) ? choice[kind] : engines.Count(kind);
		// With no entries shown is 0, and shown - 1 would wrap round as a size_t, so no text is
		// set.
		if (shown >= 1)
			combos[kind]->DataSet(names[kind][static_cast<size_t>(shown - 1)].c_str());
		found[kind] = new UIW_PROMPT(29, 2 * kind, 24, "");
		*this + new UIW_PROMPT(2, 2 * kind, prompts[kind]) + found[kind] + combos[kind];
	}
	*this + new HELP_BUTTON(6, 10, 12, "&OK", BTF_NO_TOGGLE | BTF_SEND_MESSAGE | BTF_DEFAULT_BUTTON,
	                        WOF_JUSTIFY_CENTER, nullptr, OK_EVENT) +
		new HELP_BUTTON(21, 10, 12, "&Cancel", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, CANCEL_EVENT) +
		new HELP_BUTTON(36, 10, 12, "&Help", BTF_NO_TOGGLE | BTF_SEND_MESSAGE, WOF_JUSTIFY_CENTER, nullptr, L_HELP);
	// Comes last because it reads every combo box and writes every prompt made above.
	Show_Found();
}

std::string NUMERIC_ENGINES_DIALOG::Found_Text(int kind) const
{
	std::string text = combos[kind]->DataGet();
	for (size_t i = 0; i < names[kind].size(); ++i)
		if (names[kind][i] == text)
			return found_texts[kind][i];
	return std::string();
}

void NUMERIC_ENGINES_DIALOG::Show_Found()
{
	for (int kind = 0; kind < 4; ++kind)
		found[kind]->DataSet(Found_Text(kind).c_str());
}

EVENT_TYPE NUMERIC_ENGINES_DIALOG::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case NUMERIC_ENGINE_PICKED:
		Show_Found();
		return event.type;
	case OK_EVENT:
	{
		// The engines are loaded again only when the choice changed.
		int saved[6];
		// choice must point at six ints, though Store changes only the first four. A choice of 7
		// among 3 entries is shown and stored as 3, so it counts as changed even without a pick.
		std::copy(choice, choice + 6, saved);
		Store();
		Close_And_Post(std::equal(choice, choice + 6, saved) ? 0 : LOAD_DATA);
		return event.type;
	}
	default:
		return BASE_DIALOG::Event(event);
	}
}

void NUMERIC_ENGINES_DIALOG::Store()
{
	for (int kind = 0; kind < 4; ++kind)
	{
		std::string text = combos[kind]->DataGet();
		// The 0 stays when the text matches no name; otherwise the index is stored 1-based, so
		// names[kind][2] gives 3.
		choice[kind] = 0;
		for (size_t i = 0; i < names[kind].size(); ++i)
			if (names[kind][i] == text)
			{
				choice[kind] = static_cast<int>(i) + 1;
				break;
			}
	}
}

UIW_WINDOW *Make_Numeric_Engines_Window(int *choice, const std::string &program_folder)
{
	// The dialog's constructor takes what it needs from this list, which ends with the call; the
	// choice pointer is kept and must outlive the dialog.
	ENGINE_LIST engines;
	if (!engines.Read_Project_List(program_folder))
		return new WARNING_WINDOW(5, 5, "File \"engine.dat\" not found!");
	if (!engines.Damage().empty())
		return new WARNING_WINDOW(5, 5, engines.Damage().c_str());
	return new NUMERIC_ENGINES_DIALOG(choice, engines, program_folder);
}
