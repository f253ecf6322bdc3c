// Output control: one record per time step of what MODFLOW saves and prints then, the
// line each keeps in the run settings, and the writer of the output-control file (".OC").
#pragma once

#include "core/dllist.h"
#include "translate/item_tran.h"

#include <cstdio>

class OC_RECORD
{
public:
	OC_RECORD() {}
	OC_RECORD(int save_flow_terms_, int stress_period_, int time_step_, int print_heads_, int print_drawdown_,
	          int print_budget_, int print_flow_terms_, int save_heads_, int save_drawdown_)
		: save_flow_terms(save_flow_terms_), stress_period(stress_period_), time_step(time_step_),
		  print_heads(print_heads_), print_drawdown(print_drawdown_), print_budget(print_budget_),
		  print_flow_terms(print_flow_terms_), save_heads(save_heads_), save_drawdown(save_drawdown_)
	{
	}

	// "%i %i %i %i %i %i %i %i %i" in the order of the fields.
	void Write(FILE *file) const;
	// Reads one line: six numbers, and three more when the line holds more words; a line of
	// six (older files) prints no flow terms and saves heads and drawdowns as it saves flow
	// terms. Missing numbers read as 0; answers 0 when no line was left. A flag that is not
	// a whole number, all of it, gives 0 and, the first such, its word in `refused`.
	int Read(FILE *file, std::string *refused = nullptr);

	int save_flow_terms = 0;
	int stress_period = 1;
	int time_step = 1;
	int print_heads = 0;
	int print_drawdown = 0;
	int print_budget = 0;
	int print_flow_terms = 0;
	int save_heads = 0;
	int save_drawdown = 0;
};

typedef DLLIST<OC_RECORD> OC_RECORD_LIST;

// 1 when the text holds a decimal digit.
int Has_Digits(const char *text);

// MODPATH needs the heads and flow terms of every time step: a run with it stores them all,
// whatever the output control asks. Said where the user chooses what is stored.
inline constexpr const char *MODPATH_SAVES_EVERY_STEP =
	"With MODPATH, heads and flow terms are saved at every time step.";
// What a translation says when it does so where the records do not ask it, and when the
// next one without MODPATH goes back to the records.
inline constexpr const char *MODPATH_EVERY_STEP_NOTE =
	"MODPATH reads the heads and flow terms of every time step: this run saves them at every time step, "
	"not only where the Output Control asks, and its head file grows with the steps. The Output Control "
	"keeps your choices: a translation without MODPATH saves only what they ask.";
inline constexpr const char *OUTPUT_CONTROL_AGAIN_NOTE =
	"Without MODPATH, heads and flow terms are saved again only where the Output Control asks.";
// The same for the flow-transport link file MT3D reads, where Save .FLO file is off.
inline constexpr const char *MT3D_FLOW_LINK_NOTE =
	"MT3D reads the flow terms MODFLOW saves for it: this run saves the .FLO file, though Save .FLO file is "
	"off in the Output Control. The box keeps your choice: a translation without MT3D saves no .FLO file.";
inline constexpr const char *FLOW_LINK_AGAIN_NOTE =
	"Without MT3D, no .FLO file is saved: Save .FLO file is off in the Output Control.";

class OC_TRANSLATOR : public ITEM_TRANSLATOR
{
public:
	OC_TRANSLATOR(const std::string &file_name, int run_type, OC_RECORD_LIST *records, int modpath, int head_format,
	              int drawdown_format);

	int Translate() override;

private:
	OC_RECORD_LIST *records;
	int modpath;
	int head_format;
	int drawdown_format;
};
