#include "results/zb_pst.h"

#include "core/engdat.h"
#include "core/numfmt.h"
#include "core/units.h"
#include "graphics/draw_man.h"
#include "results/cnt_base.h"
#include "results/out_serv.h"
#include "results/zb_out.h"
#include "shell/mainwin.h"
#include "shell/modenum.h"
#include "shell/runend.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/helpbtn.h"

#include <fstream>
#include <utility>

namespace {

const BTF_FLAGS SENDS = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
const WOF_FLAGS TENTHS = WOF_MINICELL | WOF_JUSTIFY_CENTER;
const int ZBUD_HELP = 149;
const char *const OVERLAY = "Zone Budget Overlay";

MODULE *Make_Zone_Budget_Results(UIW_WINDOW *owner)
{
	return new ZBUD_POST_MODULE(owner);
}

} // namespace

void Install_Zone_Budget_Results()
{
	Set_Result_Module_Maker(MODE_ZONE_BUDGET_VIEW, Make_Zone_Budget_Results);
}

ZBUD_POST_MODULE::ZBUD_POST_MODULE(UIW_WINDOW *owner_) : POST_MODULE(owner_, "ZBUD_POST")
{
	output = new MENU_BUTTON(10, 50, 140, "Zbud Output", SENDS, TENTHS, nullptr, OUTPUT_EVENT);
	mass_balance = new MENU_BUTTON(10, 56, 140, "Mass Balance", SENDS, TENTHS, nullptr, MASS_BALANCE_EVENT);
	output->helpContext = 17810;
	mass_balance->helpContext = 17811;
	time_button->helpContext = 17812;
	next_time_button->helpContext = 17813;
	previous_time_button->helpContext = 17814;
	options_button->helpContext = 17815;
}

ZBUD_POST_MODULE::~ZBUD_POST_MODULE()
{
	Close_Output_Window();
	for (MENU_BUTTON *button : {output, mass_balance})
	{
		Remove_From_Owner(button, nullptr);
		delete button;
	}
}

UIW_WINDOW *ZBUD_POST_MODULE::Output_Window() const
{
	if (!output_window || !UI_WINDOW_OBJECT::Alive(output_window, output_serial) || !windowManager ||
		!windowManager->Is_Shown(output_window))
		return nullptr;
	return output_window;
}

void ZBUD_POST_MODULE::Close_Output_Window()
{
	if (output_window)
		MODULE_WINDOWS::Close_Window(output_window, output_serial);
	output_window = nullptr;
}

void ZBUD_POST_MODULE::Show(UIW_WINDOW *window)
{
	Close_Output_Window();
	if (!windowManager)
	{
		delete window;
		return;
	}
	// The budget shown follows the output time: Output chosen again replaces the window.
	window->oneWindowPerCommand = 0;
	output_window = window;
	output_serial = window->Serial();
	windowManager->Add(window);
}

void ZBUD_POST_MODULE::Warn(const std::string &file, const std::string &reason)
{
	if (windowManager)
		windowManager->Add(new WARNING_WINDOW(5, 5, Gv_Format("File %s cannot be read: %s", file.c_str(), reason.c_str()).c_str()));
}

void ZBUD_POST_MODULE::Read_Zone_Budget()
{
	const std::string name = Project_Filename(".ZOT"), ini = Project_Filename(".ini");
	if (name.empty())
		return;
	// A listing that a failed run left from an earlier one is not shown as this run's.
	std::string not_this_run = Results_Not_Of_Last_Run(ini, ENGINE_TABLE::ZONE_BUDGET, program_folder);
	if (!not_this_run.empty())
	{
		if (windowManager)
			windowManager->Add(
				new WARNING_WINDOW(5, 5, ("The zone budgets are not shown: " + Full_Stop(not_this_run)).c_str()));
		return;
	}
	std::ifstream in(name);
	if (!in)
		return; // Zone Budget has not been run: the window says so
	std::string error = Parse_Zone_Budget(in, zbud_time_list);
	if (!error.empty())
		Warn(name, error);
}

void ZBUD_POST_MODULE::Read_Mass_Balance()
{
	// The run writes the listing as ".LST"; a listing kept as ".lst" is read as well.
	std::string name;
	std::ifstream in;
	for (const char *extension : {".lst", ".LST"})
		if (!in.is_open() && !(name = Project_Filename(extension)).empty())
			in.open(name);
	if (!in.is_open())
		return;
	std::string error = Parse_Mass_Balance(in, mass_time_list);
	if (!error.empty())
		Warn(name, error);
	// The window first shows the listing's last time step.
	mass_cursor = mass_time_list.empty() ? 0 : mass_time_list.size() - 1;
}

void ZBUD_POST_MODULE::Add_Tools()
{
	POST_MODULE::Add_Tools();
	// The hint line names the mode in words, not by the module's own name.
	if (status_bar)
		status_bar->Information(I_SET_TEXT, const_cast<char *>("Zone budget module"));
	if (owner)
		owner->helpContext = ZBUD_HELP;
	if (auto *manager = Ask(this, RET_DRAWING_MANAGER))
		if ((layer = manager->Get_Layer(OVERLAY)) != nullptr)
			layer->Set_Visible(1);
	for (MENU_BUTTON *button : {output, mass_balance})
		Add_To_Owner(button, nullptr);
	Close_Output_Window();
	zbud_time_list.clear();
	mass_time_list.clear();
	Read_Zone_Budget();
	time_step = zbud_time_list.empty() ? 1 : zbud_time_list.front().time_step;
	stress_period = zbud_time_list.empty() ? 1 : zbud_time_list.front().stress_period;
	Read_Mass_Balance();
}

void ZBUD_POST_MODULE::Remove_Tools()
{
	for (MENU_BUTTON *button : {output, mass_balance})
		Remove_From_Owner(button, nullptr);
	// The zones were shown for this view only.
	if (auto *manager = Ask(this, RET_DRAWING_MANAGER))
		if (DRAWING_LAYER *shown = manager->Get_Layer(OVERLAY))
			shown->Set_Visible(0);
	// The windows show the lists: they go first.
	Close_Output_Window();
	zbud_time_list.clear();
	mass_time_list.clear();
	mass_cursor = 0;
	POST_MODULE::Remove_Tools();
}

void ZBUD_POST_MODULE::Mass_Cursor_At_Shown_Time()
{
	// The budget of the time the map shows, or of the last time step before it.
	auto *heads = Ask(this, RET_HEAD_DATA);
	int t = Output_Time();
	if (!heads || t < 1 || t > heads->Times() || mass_time_list.empty())
		return;
	const std::pair<int, int> shown{heads->Stress_Period(t), heads->Time_Step(t)};
	size_t best = mass_time_list.size();
	for (size_t i = 0; i < mass_time_list.size(); ++i)
	{
		const std::pair<int, int> at{mass_time_list[i].stress_period, mass_time_list[i].time_step};
		if (at <= shown)
			best = i;
	}
	if (best < mass_time_list.size())
		mass_cursor = best;
}

std::string ZBUD_POST_MODULE::Time_Text(int period, int step)
{
	const auto *units = Ask(this, RET_MODEL_UNITS);
	auto *heads = Ask(this, RET_HEAD_DATA);
	for (int t = 1; heads && t <= heads->Times(); ++t)
		if (heads->Stress_Period(t) == period && heads->Time_Step(t) == step)
			return Output_Time_Text(heads->Time(t)) + " " + Output_Time_Unit(units);
	return "";
}

void ZBUD_POST_MODULE::Open_Output_Window()
{
	const auto *units = Ask(this, RET_MODEL_UNITS);
	if (zbud_time_list.empty())
	{
		Show(new ZONE_BUDGET_OUTPUT_WINDOW(nullptr, time_step, stress_period, units, false));
		return;
	}
	// The budget of the time step the map shows: the listing need not hold the steps the head
	// file does (a run with MODPATH saves heads at every step), so it is found by its step.
	auto *heads = Ask(this, RET_HEAD_DATA);
	int t = Output_Time();
	const ZONE_BUDGET_TIME *entry = nullptr;
	if (heads && t >= 1 && t <= heads->Times())
	{
		stress_period = heads->Stress_Period(t);
		time_step = heads->Time_Step(t);
		for (const ZONE_BUDGET_TIME &at : zbud_time_list)
			if (at.stress_period == stress_period && at.time_step == time_step)
				entry = &at;
	}
	Show(new ZONE_BUDGET_OUTPUT_WINDOW(entry ? &entry->zones : &zbud_time_list.back().zones, time_step,
		stress_period, units, entry != nullptr, Time_Text(stress_period, time_step)));
}

// Passes over RESULT_VIEW_MODULE::Enter on purpose: its refresh (REFRESH_VIEW) would put the head
// output time in the hint line, which here names the mode; the budgets show their times in
// their own windows.
void ZBUD_POST_MODULE::Enter(int mode)
{
	CELL_EDIT_MODULE::Enter(mode);
	Add_Tools();
}

EVENT_TYPE ZBUD_POST_MODULE::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case CP_OPTIONS:
		Set_Tool(NO_TOOL);
		if (auto *manager = Ask(this, RET_DRAWING_MANAGER))
			if (DRAWING_LAYER *overlay = manager->Get_Layer(OVERLAY))
				Open_Settings_Window(overlay);
		return event.type;
	case OUTPUT_EVENT:
		Set_Tool(NO_TOOL);
		Open_Output_Window();
		return event.type;
	case MASS_BALANCE_EVENT:
		Set_Tool(NO_TOOL);
	{
		Mass_Cursor_At_Shown_Time();
		std::vector<std::string> times;
		for (const MASS_BALANCE_RECORD &record : mass_time_list)
			times.push_back(Time_Text(record.stress_period, record.time_step));
		Show(new MASS_BALANCE_WINDOW(&mass_time_list, &mass_cursor, times));
	}
		return event.type;
	default:
		return POST_MODULE::Event(event);
	}
}
