/*
 * Puts recording modules in place of the real ones by swapping the shell's makers, one generated
 * maker for each kind. Modules made that way write their creation, events and deletion to one
 * shared log. The makers of the two group kinds are kept aside before the first swap, so that
 * removal can put them back.
 */
#include "modtest.h"

#include "widgets/events.h"

#include <utility>

std::vector<std::string> module_log;

// Indexed by kind, so the order must follow the KIND_ numbers.
const char *const KIND_NAMES[MODULE_KINDS] = {"grid", "well", "prop", "bnd", "out", "part", "run", "calb", "ccalb",
	"ant", "elv", "zbud", "mt3d", "conductivity", "storage", "recharge", "et", "constant head", "river", "ghb", "drain",
	"wall"};

RECORDING_MODULE::RECORDING_MODULE(UIW_WINDOW *owner_, int kind_) : MODULE(owner_), kind(kind_)
{
	// The name is set first because the log line reads it back.
	Set_Name(KIND_NAMES[kind]);
	module_log.push_back(std::string("new ") + Name());
}

RECORDING_MODULE::~RECORDING_MODULE()
{
	module_log.push_back(std::string("delete ") + Name());
}

EVENT_TYPE RECORDING_MODULE::Event(const UI_EVENT &event)
{
	// Focus coming and going is the window system's, in its own time (a Status window shown
	// while a slowed save runs takes it for a while), not what was dispatched.
	if (event.type == S_CURRENT || event.type == S_NON_CURRENT)
		return answer ? answer : event.type;
	std::string line = std::string(Name()) + " " + std::to_string(event.type);
	// Only these two events have their mode read; others leave last_number as it was.
	if (event.type == SWITCH_MODE || event.type == SET_MODE)
	{
		last_number = Event_Mode(event);
		line += " " + std::to_string(last_number);
	}
	module_log.push_back(line);
	return answer ? answer : event.type;
}

void RECORDING_MODULE::Enter(int mode)
{
	last_number = mode;
	module_log.push_back(std::string(Name()) + " " + std::to_string(INIT_MOD) + " " + std::to_string(mode));
}

void RECORDING_MODULE::Leave()
{
	module_log.push_back(std::string(Name()) + " " + std::to_string(CLOSE_MOD));
}

void *RECORDING_MODULE::Information(INFO_REQUEST request, void *data, int objectID)
{
	// With answers at 0 no request is claimed, not even request 0.
	if (answers && request == answers)
		return this;
	return MODULE::Information(request, data, objectID);
}

// A maker receives only the owner, so the kind is fixed as a template argument.
template <int KIND> static MODULE *Make_Recorder(UIW_WINDOW *owner)
{
	return new RECORDING_MODULE(owner, KIND);
}

template <int... KINDS> static void Fill(MODULE_MAKER *table, std::integer_sequence<int, KINDS...>)
{
	((table[KINDS] = Make_Recorder<KINDS>), ...);
}

static MODULE_MAKER *Recorder_Makers()
{
	static MODULE_MAKER table[MODULE_KINDS];
	static bool filled = false;
	if (!filled)
	{
		Fill(table, std::make_integer_sequence<int, MODULE_KINDS>());
		filled = true;
	}
	return table;
}

static MODULE_MAKER group_makers[2] = {nullptr, nullptr};

void Install_Recorders(const std::vector<int> &kinds)
{
	// Saved once, before any swap; a later save could pick up a recorder instead.
	if (!group_makers[0])
	{
		group_makers[0] = Module_Maker(KIND_PROP);
		group_makers[1] = Module_Maker(KIND_BND);
	}
	for (int kind : kinds)
		Set_Module_Maker(kind, Recorder_Makers()[kind]);
}

void Remove_Recorders()
{
	// Needed when nothing was installed before, or the loop would wipe both group makers for good.
	if (!group_makers[0])
	{
		group_makers[0] = Module_Maker(KIND_PROP);
		group_makers[1] = Module_Maker(KIND_BND);
	}
	for (int kind = 0; kind < MODULE_KINDS; ++kind)
		Set_Module_Maker(kind, nullptr);
	Set_Module_Maker(KIND_PROP, group_makers[0]);
	Set_Module_Maker(KIND_BND, group_makers[1]);
	module_log.clear();
}

// Null when the module is not a recorder.
RECORDING_MODULE *Recorder(MODULE *module)
{
	return dynamic_cast<RECORDING_MODULE *>(module);
}
