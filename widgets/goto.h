// GO_TO_WINDOW: asks for the number of the layer, row or column to show. OK closes it and
// posts 15020 with a new int holding the number (the receiving module deletes it).
#pragma once

#include "widgets/basedlg.h"

class INTEGER_FIELD;

class GO_TO_WINDOW : public BASE_DIALOG
{
public:
	enum { LAYER = 0, ROW = 1, COLUMN = 2 };
	enum { GO_TO_SLICE = 15020 };

	GO_TO_WINDOW(int kind, int lowest, int highest, int current);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "GO_TO_WINDOW"; }

	int Kind() const { return kind; }
	INTEGER_FIELD *Field() const { return field; }

private:
	int kind;
	INTEGER_FIELD *field;
};
