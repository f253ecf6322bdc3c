// The dialogs of a LEVANTO import, each asking for what the data set does not hold: the
// divisor that makes Kz of Kx, the default specific storage and yield, the top of an
// unconfined aquifer, and the layers above (and below) a leaky aquifer. OK stores the
// answers in the import's variables and posts the caller's OK event after the dialog's
// close; Cancel leaves them and posts the cancel event. "&Help" opens the dialog's topic.
#pragma once

#include "import/lv_import.h"
#include "widgets/basedlg.h"

#include <vector>

class INTEGER_FIELD;
class MODEL_UNITS;
class REAL_FIELD;

// The base of the five: OK, Cancel and Help, and the fields that must hold acceptable values
// before OK is acted on.
class QZ_DIALOG : public BASE_DIALOG
{
public:
	enum
	{
	};
	QZ_DIALOG(int width, int height, const char *title, UI_HELP_CONTEXT help, EVENT_TYPE ok, EVENT_TYPE cancel);
	EVENT_TYPE Event(const UI_EVENT &event) override;

protected:
	// The row of three buttons, `width` wide, at the columns given.
	void Buttons(int top, int width, int ok_left, int cancel_left, int help_left);
	// The read-only text at the top.
	void Text(int left, int width, const std::string &text);
	REAL_FIELD *Real(int left, int top, int width, double *value, const char *range = nullptr);
	// Stores the fields' values; 0 keeps the dialog open.
	virtual int Accept() = 0;
	bool Check() override;
	EVENT_TYPE OK_Then() const override { return ok_event; }
	EVENT_TYPE Cancel_Then() const override { return cancel_event; }

	EVENT_TYPE ok_event;
	EVENT_TYPE cancel_event;
	std::vector<REAL_FIELD *> fields;
};

class QZ_KZ_WINDOW : public QZ_DIALOG
{
public:
	QZ_KZ_WINDOW(EVENT_TYPE ok, EVENT_TYPE cancel, double *ratio);
	const char *ClassName() const override { return "QZ_KZ_WINDOW"; }
	INTEGER_FIELD *Field() const { return field; }

protected:
	int Accept() override;

private:
	double *ratio;
	int divisor = 10;
	INTEGER_FIELD *field;
};

class QZ_STORAGE_WINDOW : public QZ_DIALOG
{
public:
	QZ_STORAGE_WINDOW(EVENT_TYPE ok, EVENT_TYPE cancel, double *ss, double *sy, const MODEL_UNITS *units);
	const char *ClassName() const override { return "QZ_STORAGE_WINDOW"; }
	REAL_FIELD *Field(int i) const { return fields.at(static_cast<size_t>(i)); }

protected:
	int Accept() override;

private:
	double *ss;
	double *sy;
	double start = 0.0;
};

class QZ_UCF_ELEVATION_WINDOW : public QZ_DIALOG
{
public:
	// The least value is minimum + 1.
	QZ_UCF_ELEVATION_WINDOW(double *target, EVENT_TYPE ok, EVENT_TYPE cancel, const MODEL_UNITS *units,
		double minimum);
	const char *ClassName() const override { return "QZ_UCF_ELEVATION_WINDOW"; }
	REAL_FIELD *Field() const { return fields.front(); }

protected:
	int Accept() override;

private:
	double *target;
	double least;
	std::string range;
};

// The layers above a leaky aquifer (four values) or above and below it (eight), each row
// one element of the import's record.
class QZ_LEAKY_WINDOW : public QZ_DIALOG
{
public:
	const char *ClassName() const override { return both ? "QZ_LEAKY_BOTH_WINDOW" : "QZ_LEAKY_UPPER_WINDOW"; }
	REAL_FIELD *Field(int row) const { return fields.at(static_cast<size_t>(row)); }

protected:
	QZ_LEAKY_WINDOW(int both, double *record, EVENT_TYPE ok, EVENT_TYPE cancel, const MODEL_UNITS *units);
	int Accept() override;

private:
	int both;
	double *record;
	std::vector<int> elements; // the record's element of each row
};

class QZ_LEAKY_UPPER_WINDOW : public QZ_LEAKY_WINDOW
{
public:
	QZ_LEAKY_UPPER_WINDOW(QZ_UPPER_AQUIFER *record, EVENT_TYPE ok, EVENT_TYPE cancel, const MODEL_UNITS *units)
		: QZ_LEAKY_WINDOW(0, record->value, ok, cancel, units)
	{
	}
};

class QZ_LEAKY_BOTH_WINDOW : public QZ_LEAKY_WINDOW
{
public:
	QZ_LEAKY_BOTH_WINDOW(QZ_TWO_AQUIFERS *record, EVENT_TYPE ok, EVENT_TYPE cancel, const MODEL_UNITS *units)
		: QZ_LEAKY_WINDOW(1, record->value, ok, cancel, units)
	{
	}
};
