#include "shell/module.h"

#include <cstring>

MODULE::MODULE(UIW_WINDOW *owner_)
	: owner(owner_), windowManager(UI_WINDOW_OBJECT::windowManager), eventManager(UI_WINDOW_OBJECT::eventManager),
	  helpSystem(UI_WINDOW_OBJECT::helpSystem), display(UI_WINDOW_OBJECT::display)
{
}

MODULE::~MODULE()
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
	return request == OWNER_WINDOW ? (void *)owner : nullptr;
}

void MODULE::Set_Name(const char *text)
{
	std::strncpy(name, text ? text : "", sizeof(name) - 1);
	name[sizeof(name) - 1] = '\0';
}
