// The hint table: for each help context of a menu item, tool button or field, its one-line
// hint for the status bar and its help topic.
#pragma once

#include "kit/ui_env.h"

struct HINT_ROW
{
	UI_HELP_CONTEXT context;
	UI_HELP_CONTEXT topic; // 0: the topic of the enclosing object
	const char *hint;
};

const int HINT_TABLE_ROWS = 457;
extern const HINT_ROW HINT_TABLE[HINT_TABLE_ROWS + 1]; // ends with the row of context 0

// The first row with the context, else the terminating row (whose hint is the default).
const HINT_ROW *Find_Hint(const HINT_ROW *table, UI_HELP_CONTEXT context);
