// "Edit Cell": the floating window a property edit module opens for one cell picked with
// Edit Single. It shows the cell's conductivity and storage properties with their values,
// steps through the properties or takes typed numbers, and on OK writes the two numbers
// into the cell. It edits no property values. The module's lists are not owned; their
// cursors are left on the properties shown.
#pragma once

#include "shell/prop_mod.h"
#include "widgets/basedlg.h"

class CELL;
class FILL_BUTTON;
class INTEGER_FIELD;
class MODEL_UNITS;
class REAL_FIELD;
class SIZED_HELP_BUTTON;

class EDIT_CELL_WINDOW : public MODULE_POPUP_WINDOW
{
public:
	enum
	{
		S_NEXT = 10041,
		S_PREVIOUS = 10042,
		K_NEXT = 10043,
		K_PREVIOUS = 10044,
		K_TYPED = 14870,
		S_TYPED = 14871,
		WARNING_CLOSED = 14149
	};
	static const int HIGHEST_NUMBER = 260000;

	EDIT_CELL_WINDOW(int left, int top, PROPERTY_LIST *conductivities, PROPERTY_LIST *storages, MODEL_UNITS *units,
		CELL *cell, MODULE *module);
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "EDIT_CELL_WINDOW"; }

	// The property numbers shown (the cell's own while it names no property of the list).
	int K_Number() const { return k_number; }
	int S_Number() const { return s_number; }
	INTEGER_FIELD *K_Field() const { return k_field; }
	INTEGER_FIELD *S_Field() const { return s_field; }
	REAL_FIELD *Value_Field(int i) const { return i >= 0 && i < 7 ? values[i] : nullptr; }
	FILL_BUTTON *K_Swatch() const { return k_swatch; }
	FILL_BUTTON *S_Swatch() const { return s_swatch; }

private:
	void Show();
	void Step(PROPERTY_LIST *list, int &number, int forward);
	void Typed(PROPERTY_LIST *list, int &number, INTEGER_FIELD *field);
	void Close_And_Tell();

	PROPERTY_LIST *conductivities;
	PROPERTY_LIST *storages;
	CELL *cell;
	int k_number = 0;
	int s_number = 0;
	INTEGER_FIELD *k_field = nullptr;
	INTEGER_FIELD *s_field = nullptr;
	REAL_FIELD *values[7] = {}; // Kx, Ky, Kz, Ss, Sy, effective and total porosity
	FILL_BUTTON *k_swatch = nullptr;
	FILL_BUTTON *s_swatch = nullptr;
	INTEGER_FIELD *warned_field = nullptr; // the field the missing-property warning was about
};
