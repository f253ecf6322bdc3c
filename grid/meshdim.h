// MESH_DIMENSIONS_WINDOW: asks for the size and extent of a new model: the numbers of
// columns, rows and layers and the least and greatest x, y and elevation. Valid values go
// into the main window's new-model record, and the dialog closes and asks the main window
// to build the model.
#pragma once

#include "widgets/basedlg.h"
#include "widgets/mwevents.h"

#include <string>

class INTEGER_FIELD;
class MAIN_WINDOW;
class MODEL_UNITS;
class REAL_FIELD;
struct NEW_DOMAIN_SIZE;

class MESH_DIMENSIONS_WINDOW : public BASE_DIALOG
{
public:
	enum { LOCK_EXTENTS = 27758, BUILD_MODEL = NEW_CREATE };
	// The fields, in the order of the window.
	enum { COLUMNS, X_MIN, X_MAX, ROWS, Y_MIN, Y_MAX, LAYERS, Z_MIN, Z_MAX, FIELDS };

	// The record receives the answer; its x and y start the fields when one of them is not
	// 0. On OK the dialog posts the continuation (10055).
	MESH_DIMENSIONS_WINDOW(MODEL_UNITS *units, NEW_DOMAIN_SIZE *record, EVENT_TYPE continuation = BUILD_MODEL);
	~MESH_DIMENSIONS_WINDOW() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "MESH_DIMENSIONS_WINDOW"; }

	INTEGER_FIELD *Count_Field(int i) const;
	REAL_FIELD *Extent_Field(int i) const;

	// The checks the fields run when they are left; 1 when the value passes. A count refused
	// stays as typed, and is refused again without a word while its field is only left with
	// it unchanged. A pair refused once is not refused again while the maximum's field is
	// only left with both values as they were: the user may mend either field, and OK checks
	// the pair again.
	int Count_Check(int i, int leaving = 0);
	int Extent_Check(int i, int leaving = 0);

private:
	int Unanswered() const;

	NEW_DOMAIN_SIZE *record;
	EVENT_TYPE continuation;
	UI_WINDOW_OBJECT *fields[FIELDS] = {};
	std::string checked[FIELDS]; // the text each count field had when it was last checked
	std::string refused_pair[3]; // the x, y and z texts (minimum, maximum) last refused
};

// The dispatch window maker of the main window's new-model sequence.
UIW_WINDOW *Make_Mesh_Dimensions_Window(MAIN_WINDOW *owner, EVENT_TYPE continuation);
