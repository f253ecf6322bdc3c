// ZBUD_POST_MODULE: the water budgets of the results (mode 21). On entering the mode it reads
// the Zone Budget engine's listing (<project>.ZOT) and the flow engine's listing (<project>.lst);
// "Zbud Output" shows the zones of the selected output time, "Mass Balance" the volumetric
// budget per time step. The data are read anew at every entry and dropped on leaving.
#pragma once

#include "results/post_mod.h"
#include "results/zb_res.h"

#include <string>
#include <vector>

class ZBUD_POST_MODULE : public POST_MODULE
{
public:
	enum { OUTPUT_EVENT = 13103, MASS_BALANCE_EVENT = 13104 };

	explicit ZBUD_POST_MODULE(UIW_WINDOW *owner);
	~ZBUD_POST_MODULE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	void Add_Tools() override;
	void Remove_Tools() override;

	const std::vector<ZONE_BUDGET_TIME> &Zone_Budget_Times() const { return zbud_time_list; }
	const std::vector<MASS_BALANCE_RECORD> &Mass_Balance_Times() const { return mass_time_list; }
	MENU_BUTTON *Output_Button() const { return output; }
	MENU_BUTTON *Mass_Balance_Button() const { return mass_balance; }
	// The budget window open now, or null.
	UIW_WINDOW *Output_Window() const;

protected:
	// The tools, as the other views add them, but no refresh asked for.
	void Enter(int mode) override;

private:
	void Read_Zone_Budget();
	void Read_Mass_Balance();
	// The output time of the heads with this stress period and step, with its unit; "" when
	// the heads have none.
	std::string Time_Text(int period, int step);
	// The Mass Balance window opens on the budget of the time the map shows.
	void Mass_Cursor_At_Shown_Time();
	void Open_Output_Window();
	void Show(UIW_WINDOW *window);
	void Close_Output_Window();
	void Warn(const std::string &file, const std::string &reason);

	std::vector<ZONE_BUDGET_TIME> zbud_time_list;
	std::vector<MASS_BALANCE_RECORD> mass_time_list;
	size_t mass_cursor = 0;
	int time_step = 1, stress_period = 1;
	UIW_WINDOW *output_window = nullptr;
	unsigned long output_serial = 0;
	MENU_BUTTON *output = nullptr;
	MENU_BUTTON *mass_balance = nullptr;
};

// Makes the module for the results' zone-budget mode.
void Install_Zone_Budget_Results();
