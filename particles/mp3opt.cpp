/*
 * Keeps the settings of a MODPATH run in an ini file and edits their sink treatment in a dialog.
 * Read takes what the file's sections offer, leaves a value alone when its key is missing or out
 * of range, and remembers the damaged values. Write puts the sections out in a fixed order through
 * PAIRS_OUT, which consults that memory so that a damaged value nobody changed goes back as it
 * stood. The dialog works on a small record of its own: its radio buttons switch the percentage
 * field on and off through events, and Store copies the choices into the record.
 */
#include "particles/mp3opt.h"

#include "core/ini.h"
#include "core/numfmt.h"
#include "kit/uiw_frame.h"
#include "kit/uiw_prompt.h"
#include "widgets/helpbtn.h"
#include "widgets/optgroup.h"

#include <cstring>

namespace {

// A whole number of the key within low .. high; anything else leaves the value.
void Read_Int(const SECTION *section, const char *key, int &value, int low, int high)
{
	// The current value is also the fallback, so a missing key changes nothing. With a range of 1
	// to 3 and a current value of 2, a 7 in the file leaves the 2.
	int read = section->Get_Int_Or(key, value);
	if (read >= low && read <= high)
		value = read;
}

// A real of the key within low .. high; anything else leaves the value.
void Read_Real(const SECTION *section, const char *key, double &value, double low, double high)
{
	double read = section->Get_Double_Or(key, value);
	// A NaN would fail both comparisons and so leave the value as well.
	if (read >= low && read <= high)
		value = read;
}

// The pairs of the file, section by section; a value read damaged that still holds the
// value kept in its place is written as the file had it.
class PAIRS_OUT
{
public:
	PAIRS_OUT(FILE *file_, const std::vector<INI_DAMAGE> &damage_) : file(file_), damage(damage_) {}
	// Each section but the first after the empty line that ends the one before it.
	void Section(const char *name)
	{
		std::fprintf(file, "%s[%s]\n", section.empty() ? "" : "\n", name);
		// Remembered because Pair matches damage by section as well as by key: "Time", for one, is
		// a key of two different sections.
		section = name;
	}
	void Pair(const char *key, const std::string &value)
	{
		// The comparison is between texts, so the value must be formatted here as it was when the
		// damage was noted. If the record's used text is "2" and the setting is still 2, the
		// file's old text is written; once the setting is 3, "3" is written.
		for (const INI_DAMAGE &kept : damage)
			if (kept.section == section && kept.key == key && kept.used == value)
			{
				std::fprintf(file, "%s=%s\n", key, kept.value.c_str());
				return;
			}
		std::fprintf(file, "%s=%s\n", key, value.c_str());
	}
	void Int(const char *key, int value) { Pair(key, Gv_Format("%i", value)); }
	void Real(const char *key, double value) { Pair(key, Gv_Exact_Text(value)); }

private:
	FILE *file;
	// A reference to the settings' own list, which must outlive the writer; Write keeps the writer
	// as a local, so it does.
	const std::vector<INI_DAMAGE> &damage;
	std::string section;
};

const double LARGEST = 1e+30;

} // namespace

// These defaults stand wherever a file is silent, since Read replaces a number only when it finds
// a usable one. The fraction 0.05 shows as 5 in the dialog.
MODPATH_SETTINGS::MODPATH_SETTINGS()
	: input_type(12098), reference_kind(ABSOLUTE_TIME), reference_time(0.0), tc_factor(1.0), stress_period(1),
	  time_step(1), stop_at_time(0), stop_at_zone(0), flow_terms_type(1), sink_treatment(3), discharge_fraction(0.05),
	  forward_from(1), backward_from(1), output_mode(2), compute_budget(0), cell_by_cell_check(0),
	  summarize_final_data(1)
{
	name_file = "modpath.in";
}

int MODPATH_SETTINGS::Read(FILE *file, const std::string &shown)
{
	warnings.clear();
	damage.clear();
	if (!file)
		return 0;
	INI_FILE ini(file, shown);
	// What the file said, and the values it damaged, once every key is read.
	struct KEEP
	{
		INI_FILE &ini;
		MODPATH_SETTINGS &settings;
		// Runs on each way out after the ini file is built, the early return without "General"
		// included. It is declared after ini, so it is destroyed first and ini is still there to
		// be asked.
		~KEEP()
		{
			settings.warnings = ini.Warnings();
			settings.damage = ini.Damage();
		}
	} keep{ini, *this};
	const SECTION *general = ini.Find_Section("General");
	if (!general)
		return 0;
	Read_Int(general, "Input type", input_type, 0, 99999);
	if (const char *name = general->Find_Pair("Name of namefile"))
		name_file = name;
	Read_Int(general, "Output mode", output_mode, 1, 3);
	Read_Int(general, "Compute budget", compute_budget, 0, 1);
	Read_Int(general, "Cell-by-cell check", cell_by_cell_check, 0, 1);
	Read_Int(general, "Summarize final data", summarize_final_data, 0, 1);

	if (const SECTION *absolute = ini.Find_Section("Absolute time"))
	{
		// When a file has both time sections the absolute one wins and the relative one is not
		// looked at; with neither, the kind and its values stay as they were.
		reference_kind = ABSOLUTE_TIME;
		Read_Real(absolute, "Time", reference_time, -LARGEST, LARGEST);
		Read_Real(absolute, "TC factor", tc_factor, -LARGEST, LARGEST);
	}
	else if (const SECTION *relative = ini.Find_Section("Relative time"))
	{
		reference_kind = RELATIVE_TIME;
		Read_Real(relative, "Time", reference_time, -LARGEST, LARGEST);
		Read_Int(relative, "Stress period", stress_period, 1, 1000000);
		Read_Int(relative, "Time step", time_step, 1, 1000000);
	}
	// Here the section's presence is the value, so unlike a missing key a missing section clears
	// the switch.
	stop_at_time = ini.Find_Section("Stop at time") != nullptr;
	stop_at_zone = ini.Find_Section("Stop at zone") != nullptr;
	if (const SECTION *flow = ini.Find_Section("Flow terms"))
		if (const char *name = flow->Find_Pair("Name"))
		{
			flow_terms_name = name;
			// The file type counts only together with a name; without one both keep their values.
			Read_Int(flow, "File type", flow_terms_type, 0, 99);
		}
	if (const SECTION *sinks = ini.Find_Section("Sinks"))
	{
		Read_Int(sinks, "How", sink_treatment, 1, 3);
		// Despite the key's wording this is a fraction: 0.05 stands for 5 percent, and 5 would be
		// out of range and ignored.
		Read_Real(sinks, "Discharge percent", discharge_fraction, 0.0, 1.0);
	}
	if (const SECTION *start = ini.Find_Section("Start location"))
	{
		Read_Int(start, "Forward from", forward_from, 1, 2);
		const char *name = forward_from == 1 ? start->Find_Pair("Forward name") : "";
		if (name)
		{
			if (forward_from == 1)
				forward_name = name;
			Read_Int(start, "Backward from", backward_from, 1, 2);
			if (backward_from == 1)
				if (const char *backward = start->Find_Pair("Backward name"))
					backward_name = backward;
		}
	}
	return 1;
}

int MODPATH_SETTINGS::Write(FILE *file)
{
	if (!file)
		return 0;
	// Each section ends with an empty line, which ends it for the reader.
	PAIRS_OUT out(file, damage);
	out.Section("General");
	out.Int("Input type", input_type);
	out.Pair("Name of namefile", name_file);
	out.Int("Output mode", output_mode);
	out.Int("Compute budget", compute_budget);
	out.Int("Cell-by-cell check", cell_by_cell_check);
	out.Int("Summarize final data", summarize_final_data);
	// One time form is written, matching the either-or of Read; the values of the other form are
	// not kept in the file.
	if (reference_kind == ABSOLUTE_TIME)
	{
		out.Section("Absolute time");
		out.Real("Time", reference_time);
		out.Real("TC factor", tc_factor);
	}
	else
	{
		out.Section("Relative time");
		out.Real("Time", reference_time);
		out.Int("Stress period", stress_period);
		out.Int("Time step", time_step);
	}
	if (stop_at_time)
		out.Section("Stop at time");
	if (stop_at_zone)
		out.Section("Stop at zone");
	out.Section("Flow terms");
	out.Int("File type", flow_terms_type);
	out.Pair("Name", flow_terms_name);
	out.Section("Sinks");
	out.Int("How", sink_treatment);
	out.Real("Discharge percent", discharge_fraction);
	out.Section("Start location");
	out.Int("Forward from", forward_from);
	out.Pair("Forward name", forward_name);
	out.Int("Backward from", backward_from);
	out.Pair("Backward name", backward_name);
	std::fputs("\n", file);
	// The stream's error flag stays set once a write has failed, so one test here answers for the
	// prints before it.
	return !std::ferror(file);
}

// ---------------------------------------------------------------- the dialog

DISCHARGE_OPTIONS_WINDOW::DISCHARGE_OPTIONS_WINDOW(DISCHARGE_OPTIONS *options_)
	: BASE_DIALOG(0, 0, 52, 14), options(options_)
{
	helpContext = 16111;
	percent = static_cast<int>(options->discharge_fraction * 100.0f);
	*this + new UIW_BORDER + new UIW_TITLE("Discharge Options");
	group = new OPTION_GROUP(1, 0, 48, 10, "Discharge Option", WNF_AUTO_SELECT);
	// Each radio button sends its event when chosen: the first two send FIELD_OFF and the third
	// FIELD_ON, because the percentage belongs to the third treatment.
	const BTF_FLAGS radio = BTF_RADIO_BUTTON | BTF_SEND_MESSAGE;
	group->Add(new HELP_BUTTON(1, 1, 46, "Particles pass through cells with weak sinks.", radio, WOF_NO_FLAGS, nullptr,
		FIELD_OFF));
	group->Add(new HELP_BUTTON(1, 2, 46, "Particles are stopped when they enter cells", radio, WOF_NO_FLAGS, nullptr,
		FIELD_OFF));
	group->Add(new UIW_PROMPT(5, 3, "with internal sinks."));
	group->Add(new HELP_BUTTON(1, 4, 46, "Particles are stopped when they enter cells", radio, WOF_NO_FLAGS, nullptr,
		FIELD_ON));
	group->Add(new UIW_PROMPT(5, 5, "where discharge to sinks is larger than a"));
	group->Add(new UIW_PROMPT(5, 6, "specified total inflow to the cell."));
	group->Add(new UIW_PROMPT(5, 7, "Discharge percentage: "));
	percent_field = new INTEGER_FIELD(28, 7, 5, &percent, "0..100", NMF_NO_FLAGS, WOF_BORDER | WOF_AUTO_CLEAR);
	group->Add(percent_field);
	group->Add(new UIW_PROMPT(34, 7, "%"));
	// A treatment outside 1 to 3 is shown as the third, so a record holding 0 opens with the
	// percentage field enabled.
	int treatment = options->sink_treatment >= 1 && options->sink_treatment <= 3 ? options->sink_treatment : 3;
	group->Set_Selection(treatment);
	if (treatment != 3)
		percent_field->woFlags |= WOF_NON_SELECTABLE;
	const BTF_FLAGS sends = BTF_NO_TOGGLE | BTF_SEND_MESSAGE;
	*this + group +
		new HELP_BUTTON(3, 11, 12, "&OK", sends | BTF_DEFAULT_BUTTON, WOF_JUSTIFY_CENTER, nullptr, OK_EVENT) +
		new HELP_BUTTON(19, 11, 12, "&Cancel", sends, WOF_JUSTIFY_CENTER, nullptr, CANCEL_EVENT) +
		new HELP_BUTTON(35, 11, 12, "&Help", sends, WOF_JUSTIFY_CENTER, nullptr, HELP_EVENT);
	// Without a window manager the dialog keeps the position 0, 0 it was built with.
	if (windowManager)
		windowManager->Center(this);
}

// Changing the flag is not enough by itself: the field is told that its flags changed and is then
// redrawn, in that order, so that it is drawn in its new state.
void DISCHARGE_OPTIONS_WINDOW::Enable_Percent(int on)
{
	if (on)
		percent_field->woFlags &= ~WOF_NON_SELECTABLE;
	else
		percent_field->woFlags |= WOF_NON_SELECTABLE;
	percent_field->Information(I_CHANGED_FLAGS, nullptr);
	percent_field->Event(UI_EVENT(S_REDISPLAY));
}

EVENT_TYPE DISCHARGE_OPTIONS_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case FIELD_ON:
	case FIELD_OFF:
		Enable_Percent(event.type == FIELD_ON);
		return event.type;
	default:
		return BASE_DIALOG::Event(event);
	}
}

void DISCHARGE_OPTIONS_WINDOW::Store()
{
	int chosen = group->Get_Selection();
	// A selection outside 1 to 3 leaves the record's treatment alone, while the percentage is
	// stored in either case: 25 in the field becomes 0.25.
	if (chosen >= 1 && chosen <= 3)
		options->sink_treatment = chosen;
	options->discharge_fraction = static_cast<float>(percent_field->Get_Value()) / 100.0f;
}
