// The user functions the property windows put on their value fields: one that tells the
// window a value was changed, and the check of porosity and specific-yield fields.
#pragma once

#include "kit/ui_win.h"

const EVENT_TYPE VALUE_FIELD_CHANGED = 10145;

// After a field's value was changed and its own check passed: clears the changed flag and
// posts `changed` at the end of the queue. Nothing when the field only became current or
// was left unchanged. Answers the check's result (0 when it passed).
int Post_Field_Change(UI_WINDOW_OBJECT *field, EVENT_TYPE ccode, EVENT_TYPE changed);

// Post_Field_Change with VALUE_FIELD_CHANGED.
EVENT_TYPE Field_Changed_Hook(UI_WINDOW_OBJECT *field, UI_EVENT &event, EVENT_TYPE ccode);

// A value strictly between 0 and 1 passes (0). A changed field with another value is
// refused with "Value should be greater than 0 and less than 1." in the kit's error box;
// an unchanged one quietly (-1 either way, so the focus stays in the field). A field that
// becomes current is not checked.
EVENT_TYPE Fraction_Field_Check(UI_WINDOW_OBJECT *field, UI_EVENT &event, EVENT_TYPE ccode);
