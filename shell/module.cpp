#include "shell/module.h"

#include "core/filecopy.h"
#include "core/gvassert.h"
#include "kit/ui_hlp.h"
#include "shell/bnd_mod.h"
#include "shell/events.h"
#include "shell/prop_mod.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

MODULE::MODULE(UIW_WINDOW *owner_)
	: owner(owner_), windowManager(UI_WINDOW_OBJECT::windowManager), eventManager(UI_WINDOW_OBJECT::eventManager),
	  helpSystem(UI_WINDOW_OBJECT::helpSystem), colourTable(owner_ ? &owner_->palette : nullptr),
	  display(UI_WINDOW_OBJECT::display)
{
}

int MODULE::Set_Tool(int)
{
	return 1;
}

EVENT_TYPE MODULE::Event(const UI_EVENT &)
{
	return S_UNKNOWN;
}

void *MODULE::Information(INFO_REQUEST request, void *, int)
{
	return request == OWNER_WINDOW ? owner : nullptr;
}

void MODULE::Set_Name(const char *text)
{
	std::strncpy(name, text ? text : "", MODULE_NAME_LENGTH - 1);
	name[MODULE_NAME_LENGTH - 1] = '\0';
}

void Post_To(UI_WINDOW_OBJECT *target, EVENT_TYPE type)
{
	if (!UI_WINDOW_OBJECT::eventManager)
		return;
	UI_EVENT event(type);
	event.Set_Target(target);
	UI_WINDOW_OBJECT::eventManager->Put(event);
}

void Post_Number_To(UI_WINDOW_OBJECT *target, EVENT_TYPE type, int number)
{
	if (!UI_WINDOW_OBJECT::eventManager)
		return;
	UI_EVENT event(type);
	event.data = new int(number);
	event.Set_Target(target);
	if (UI_WINDOW_OBJECT::eventManager->Put(event) != 0)
		delete static_cast<int *>(event.data);
}

void MODULE::Post(EVENT_TYPE type)
{
	Post_To(owner, type);
}

void MODULE::Post_Number(EVENT_TYPE type, int number)
{
	Post_Number_To(owner, type, number);
}

void MODULE::Post_Mode_Change(int mode)
{
	Post(CLOSE_MOD);
	Post_Number(SET_MODE, mode);
	Post(INIT_MOD);
}

EVENT_TYPE MODULE::Pass_Switch(MODULE *module, const UI_EVENT &event)
{
	if (module)
		return module->Event(event);
	delete static_cast<int *>(event.data);
	return event.type;
}

MODEL_DOMAIN *MODULE::Owner_Domain() const
{
	return owner ? static_cast<MODEL_DOMAIN *>(owner->Information(RET_MODEL_DOMAIN, nullptr)) : nullptr;
}

std::string MODULE::Project_File(char last) const
{
	const char *path = owner ? static_cast<const char *>(owner->Information(RET_PROJECT_PATH, nullptr)) : nullptr;
	std::string name = path ? path : "";
	if (!name.empty())
		name.back() = last;
	return name;
}

// The path cut at its last '.' (a path without one is taken whole), then the extension.
static std::string With_Extension(const char *path, const char *extension)
{
	std::string name(path, strnlen(path, SAVE_AS_PATH_LENGTH));
	size_t dot = name.rfind('.');
	if (dot != std::string::npos)
		name.erase(dot);
	return name + extension;
}

int MODULE::Copy_Project_File(const SAVE_AS_RECORD *record, const char *extension)
{
	GV_ASSERT(std::strlen(extension) <= 4);
	if (!record)
		return 0;
	std::string from = With_Extension(record->old_path, extension);
	std::string to = With_Extension(record->new_path, extension);
	return Copy_File(from.c_str(), to.c_str());
}

int Copy_File(const char *source, const char *target)
{
	return source && target && Gv_Copy_File(source, target) == GV_COPIED;
}

void Report_File_Error(const char *message)
{
	if (UI_WINDOW_OBJECT::errorSystem && message && *message)
		UI_WINDOW_OBJECT::errorSystem->Report_Error(UI_WINDOW_OBJECT::windowManager, 1, message);
}

// ---------------------------------------------------------------- module makers

static MODULE *Make_Property_Group(UIW_WINDOW *owner)
{
	return new PROPERTY_MODULE(owner);
}

static MODULE *Make_Boundary_Group(UIW_WINDOW *owner)
{
	return new BOUNDARY_MODULE(owner);
}

static MODULE_MAKER makers[MODULE_KINDS] = {nullptr, nullptr, Make_Property_Group, Make_Boundary_Group};

void Set_Module_Maker(int kind, MODULE_MAKER maker)
{
	if (kind >= 0 && kind < MODULE_KINDS)
		makers[kind] = maker;
}

MODULE_MAKER Module_Maker(int kind)
{
	return kind >= 0 && kind < MODULE_KINDS ? makers[kind] : nullptr;
}

MODULE *Make_Module(int kind, UIW_WINDOW *owner)
{
	MODULE_MAKER maker = Module_Maker(kind);
	return maker ? maker(owner) : nullptr;
}
