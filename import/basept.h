// MODEL_BASE_POINT_WINDOW: asks, while a MODFLOW data set is imported, for the world
// coordinates of the grid's lower left corner. OK writes the two values into the caller's
// and posts the OK event; Cancel posts the cancel event alone.
#pragma once

#include "widgets/basedlg.h"

class MODEL_UNITS;
class REAL_FIELD;

class MODEL_BASE_POINT_WINDOW : public BASE_DIALOG
{
public:
	enum
	{
	};

	MODEL_BASE_POINT_WINDOW(EVENT_TYPE ok, EVENT_TYPE cancel, double *x, double *y, const MODEL_UNITS *units);
	~MODEL_BASE_POINT_WINDOW() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "MODEL_BASE_POINT_WINDOW"; }

	REAL_FIELD *X_Field() const { return x_field; }
	REAL_FIELD *Y_Field() const { return y_field; }

private:
	bool Check() override;
	void Store() override;
	EVENT_TYPE OK_Then() const override { return ok_event; }
	EVENT_TYPE Cancel_Then() const override { return cancel_event; }
	EVENT_TYPE ok_event;
	EVENT_TYPE cancel_event;
	double *x;
	double *y;
	REAL_FIELD *x_field;
	REAL_FIELD *y_field;
};
