// VERTICAL_EXAGGERATION_WINDOW: edits the program's vertical exaggeration, the factor by
// which elevations are stretched in the row and column sections. OK stores the value,
// closes and asks the grid modules to apply it (10201).
#pragma once

#include "widgets/basedlg.h"

class REAL_FIELD;

class VERTICAL_EXAGGERATION_WINDOW : public BASE_DIALOG
{
public:
	enum { APPLY_EXAGGERATION = 10201 };

	// The exaggeration stays the caller's.
	VERTICAL_EXAGGERATION_WINDOW(int left, int top, double *exaggeration);
	~VERTICAL_EXAGGERATION_WINDOW() override;
	const char *ClassName() const override { return "VERTICAL_EXAGGERATION_WINDOW"; }

	REAL_FIELD *Field() const { return field; }

private:
	bool Check() override;
	void Store() override;
	EVENT_TYPE OK_Then() const override { return APPLY_EXAGGERATION; }
	double *exaggeration;
	REAL_FIELD *field = nullptr;
};
