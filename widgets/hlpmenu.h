// Menu classes that carry a help context: they show their hint in the hint bar when the
// pointer passes over them (or they are highlighted) and open their help topic on the
// help key.
#pragma once

#include "kit/ui_menu.h"

class HELP_POP_UP_ITEM : public UIW_POP_UP_ITEM
{
public:
	HELP_POP_UP_ITEM(const char *text, MNIF_FLAGS mniFlags, BTF_FLAGS btFlags, WOF_FLAGS woFlags,
		USER_FUNCTION userFunction, EVENT_TYPE value, UI_HELP_CONTEXT helpContext);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "HELP_POP_UP_ITEM"; }
};

class HELP_PULL_DOWN_ITEM : public UIW_PULL_DOWN_ITEM
{
public:
	// Choosing it posts `value` (the kit's send-message flag); the two middle arguments
	// are not used.
	HELP_PULL_DOWN_ITEM(const char *text, int unused1, int unused2, EVENT_TYPE value, UI_HELP_CONTEXT helpContext);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "HELP_PULL_DOWN_ITEM"; }
};

class HELP_PULL_DOWN_MENU : public UIW_PULL_DOWN_MENU
{
public:
	HELP_PULL_DOWN_MENU(int indentation, WOF_FLAGS woFlags, WOAF_FLAGS woAdvancedFlags, UI_HELP_CONTEXT helpContext);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "HELP_PULL_DOWN_MENU"; }
};
