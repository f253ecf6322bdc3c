// The dialogs that add grid lines or layers by typed values, opened by a right click of the
// grid editor's Add tools: one line, evenly spaced lines, a horizontal layer at an
// elevation, the current layer split into equal layers, or one layer at a fraction of the
// current layer's thickness. They check the values against the model's extent and limits,
// change the model themselves and close.
#pragma once

#include "widgets/basedlg.h"

#include <string>

class HELP_BUTTON;
class INTEGER_FIELD;
class MODEL_DOMAIN;
class MODEL_UNITS;
class REAL_FIELD;

class ADD_GRID_LINE_DIALOG : public BASE_DIALOG
{
public:
	enum { VERTICAL_LINE = 0, HORIZONTAL_LINE = 1, HORIZONTAL_LAYER = 2 };
	enum
	{
		SINGLE_LINE = 30000,
		EVENLY_SPACED = 30001,
		SHOW_LINE_CONTROLS = 30002,
		LAYER_AT = 30003,
		SPLIT_LAYER = 30004,
		LAYER_AT_FRACTION = 30005,
		SHOW_LAYER_CONTROLS = 30006
	};

	// The model, the clicked point (horizontal, then vertical coordinate of the view) and
	// the units; the title names the variant.
	ADD_GRID_LINE_DIALOG(MODEL_DOMAIN *model, double x, double y, MODEL_UNITS *units, const char *title);
	~ADD_GRID_LINE_DIALOG() override;
	EVENT_TYPE Event(const UI_EVENT &event) override;
	const char *ClassName() const override { return "ADD_GRID_LINE_DIALOG"; }

	// Inserts a line at v unless one is there; 1 when v is not on a line; the count of the
	// lines' slices and its most; the limit message (0) and the range message (1).
	virtual void Insert_Line(double v) = 0;
	virtual int Is_New_Line(double v) = 0;
	virtual int Line_Count() = 0;
	virtual int Line_Maximum() = 0;
	virtual std::string Format_Message(int which) = 0;

	int Kind() const { return kind; }
	int Option() const { return option; }
	REAL_FIELD *Position_Field() const { return position; }
	REAL_FIELD *From_Field() const { return from; }
	REAL_FIELD *To_Field() const { return to; }
	REAL_FIELD *Interval_Field() const { return interval; }
	REAL_FIELD *Thickness_Field() const { return thickness; }
	INTEGER_FIELD *Split_Field() const { return split; }
	REAL_FIELD *Fraction_Field() const { return fraction; }
	HELP_BUTTON *Option_Button(int i) const { return i >= 0 && i < 3 ? options[i] : nullptr; }

protected:
	// The controls of the line variants and of the layer variant; start is the value the
	// position fields begin with.
	void Build_Line_Controls(double start);
	void Build_Layer_Controls(double start);
	// The extent along the line's axis: x, y or the view's elevations.
	void Axis_Range(double &low, double &high);
	std::string Range_Message(double low, double high) const;

	int kind;
	MODEL_DOMAIN *model;
	double point[2];
	std::string unit_label;

private:
	void Choose(int choice, EVENT_TYPE redisplay);
	void Show_Controls();
	void Warn(const std::string &message);
	// Each answers 1 when the model was changed and the dialog may close.
	int Add_Single_Line();
	int Add_Evenly_Spaced();
	int Add_Layer_At_Elevation();
	int Split_Current_Layer();
	int Add_Layer_At_Fraction();
	void Level_New_Surface(int k, double z, double t);
	void Close_And_Redraw();

	int option = 0;
	HELP_BUTTON *options[3] = {nullptr, nullptr, nullptr};
	REAL_FIELD *position = nullptr;
	REAL_FIELD *from = nullptr;
	REAL_FIELD *to = nullptr;
	REAL_FIELD *interval = nullptr;
	REAL_FIELD *thickness = nullptr;
	INTEGER_FIELD *split = nullptr;
	REAL_FIELD *fraction = nullptr;
};

// Lines that are vertical in the view: column lines in plan and by row, row lines by column.
class ADD_VERTICAL_LINE_DIALOG : public ADD_GRID_LINE_DIALOG
{
public:
	ADD_VERTICAL_LINE_DIALOG(MODEL_DOMAIN *model, double x, double y, MODEL_UNITS *units);
	void Insert_Line(double v) override;
	int Is_New_Line(double v) override;
	int Line_Count() override;
	int Line_Maximum() override;
	std::string Format_Message(int which) override;
	const char *ClassName() const override { return "ADD_VERTICAL_LINE_DIALOG"; }

private:
	int Rows() const;
	double Snap(double v);
};

// Lines that are horizontal in the view: row lines in plan, layer surfaces in sections.
class ADD_HORIZONTAL_LINE_DIALOG : public ADD_GRID_LINE_DIALOG
{
public:
	ADD_HORIZONTAL_LINE_DIALOG(MODEL_DOMAIN *model, double x, double y, MODEL_UNITS *units);
	void Insert_Line(double v) override;
	int Is_New_Line(double v) override;
	int Line_Count() override;
	int Line_Maximum() override;
	std::string Format_Message(int which) override;
	const char *ClassName() const override { return "ADD_HORIZONTAL_LINE_DIALOG"; }

private:
	double Snap(double v);
};
