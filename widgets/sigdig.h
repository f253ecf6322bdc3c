// SIGNIFICANT_DIGITS_DIALOG: asks, while a MODFLOW data set is imported, how many
// significant digits group the imported conductivities into property zones. OK writes the
// number into the import's setting and continues the import; Cancel ends it.
#pragma once

#include "widgets/basedlg.h"

class INTEGER_FIELD;

class SIGNIFICANT_DIGITS_DIALOG : public BASE_DIALOG
{
public:
	enum
	{
		CONTINUE_IMPORT = 23008,
		CANCEL_IMPORT = 23012,
		START_DIGITS = 6
	};

	// The field starts at 6 whatever the setting holds; the setting changes only on OK.
	explicit SIGNIFICANT_DIGITS_DIALOG(int *digits);
	~SIGNIFICANT_DIGITS_DIALOG() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "SIGNIFICANT_DIGITS_DIALOG"; }

	INTEGER_FIELD *Digits_Field() const { return field; }

private:
	bool Check() override;
	void Store() override;
	EVENT_TYPE OK_Then() const override { return CONTINUE_IMPORT; }
	EVENT_TYPE Cancel_Then() const override { return CANCEL_IMPORT; }

	INTEGER_FIELD *field;
	int *digits;
};
