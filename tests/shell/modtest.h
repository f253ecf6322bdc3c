// Stand-ins for the model subsystems' modules: each notes in one shared log what it is told,
// so tests can see which module heard which event, with what number, and in what order.
#pragma once

#include "shell/module.h"

#include <string>
#include <vector>

extern std::vector<std::string> module_log;
extern const char *const KIND_NAMES[MODULE_KINDS];

class RECORDING_MODULE : public MODULE
{
public:
	RECORDING_MODULE(UIW_WINDOW *owner, int kind_);
	~RECORDING_MODULE() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	// Noted as "<name> 10069 <mode>" and "<name> 10070", the events that call them.
	void Enter(int mode) override;
	void Leave() override;
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override;

	int kind;
	EVENT_TYPE answer = 0;       // 0: answer the event's own code
	INFO_REQUEST answers = 0;    // the request it answers with itself
	int last_number = -1;
};

// Installs a recording maker for each kind in the list (the others get none).
void Install_Recorders(const std::vector<int> &kinds);
// Takes every maker out again; the two groups get their own back.
void Remove_Recorders();
RECORDING_MODULE *Recorder(MODULE *module);
