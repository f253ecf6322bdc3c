// The level labels of every contour layer: candidate places along each traced line, the
// display pass that shows per line the first candidate fitting the model region of the view
// without overlapping a label already shown, and the labels a user adds. The device
// measures (text size, mapping) are left to the derived calculator, so placing and fitting
// run without a window.
#pragma once

#include "contour/cn_lcalc.h"
#include "graphics/labelobj.h"

class LABEL_OBJECT;

// The contour layers as the labels know them: layers with a contour calculator.
typedef CALC_LAYER<CN_LCALC> CONTOUR_CALC_LAYER;

// One label of a contour line: the drawing record kept by the label objects, and beside it
// what the labelling needs of it.
struct CONTOUR_LABEL
{
	LABEL_RECORD record{}; // text, angle, anchor (x, y), device box, colour
	int shown = 0;         // 1 once it passed a display test; never cleared again
	int erase = 0;         // 1 while it is being painted out
	POLYLINE_OBJECT *polyline = nullptr; // the contour line it labels
	POLYLINE_GROUP *level = nullptr;     // the level the line belongs to
};

// A contour line's labels, in order: its candidates and the user's.
class LABEL_LIST : public POLYLINE_LABELS, public DLLIST<CONTOUR_LABEL>
{
};

// The line's label list; with create, one is made when it has none (else null).
LABEL_LIST *Line_Labels(POLYLINE_OBJECT *line, int create = 1);

// The label objects of the Labels layer: a copy of one label, drawn by its record.
class CONTOUR_LABEL_OBJECT : public LABEL_OBJECT
{
public:
	explicit CONTOUR_LABEL_OBJECT(const CONTOUR_LABEL &label_);
	CONTOUR_LABEL label;
};

// Whether a contour layer's labels are shown.
struct LABEL_LAYER_ENTRY
{
	CONTOUR_CALC_LAYER *layer = nullptr;
	int shown = 1;
	int spare = 0;
};

// What the label calculators hold in their data holder: not read by the labels.
struct LABEL_SETTINGS
{
	int values[3] = {0, 0, 0};
};

class LB_BCALC : public CALCULATOR<LABEL_SETTINGS, OWNER_LINK>
{
public:
	explicit LB_BCALC(OWNER_LINK *view);
	~LB_BCALC() override;

	int Has_Data() override { return 1; }
	void Read_Data() override {}
	// The display pass: the label objects of every shown, visible contour layer with data.
	void Create_Objects() override;
	int Save(FILE *) override { return 0; }
	int Load(FILE *) override { return 0; }
	void *Information(INFO_REQUEST, void *) override { return nullptr; }

	// Device measures and mapping.
	virtual int Text_Height(const char *text) = 0;
	virtual int Text_Width(const char *text) = 0;
	virtual double X_Factor() = 0;
	virtual double Y_Factor() = 0;
	virtual double Map_X(double x) = 0;
	virtual double Map_Y(double y) = 0;

	// The level with the digits as a label (exponent form for |value| <= 1e-5 or >= 10000,
	// two exponent digits); answers the text read back as a number. Digits outside 0..10
	// write one decimal. out holds LABEL_TEXT_LENGTH characters.
	static double Format_Label(double value, int digits, char *out);

	// 1-based position of the layer's entry; a new one is appended, shown.
	int Register_Layer(CONTOUR_CALC_LAYER *layer);
	void Show_Layer_Labels(CONTOUR_CALC_LAYER *layer);
	void Hide_Layer_Labels(CONTOUR_CALC_LAYER *layer);
	// Unlinks and deletes the layer's entry (before the layer goes).
	void Remove_Layer_Labels(CONTOUR_CALC_LAYER *layer);
	LABEL_LAYER_ENTRY *Entry(CONTOUR_CALC_LAYER *layer);

	// The candidates of every line of the layer (registered first); none when its labels
	// are off.
	void Create_Label_Objects(CONTOUR_CALC_LAYER *layer);
	// The candidate places of one line (its former labels go); answers how many.
	int Place_Labels(POLYLINE_GROUP *level, POLYLINE_OBJECT *line);
	// A label at vertex a (1-based) of the line, appended to its labels; null when the line
	// has fewer than two points.
	CONTOUR_LABEL *Add_Label_At_Vertex(POLYLINE_GROUP *level, POLYLINE_OBJECT *line, int a);
	// A user's label at the point (the nearest point on the line); 0 without level, line or
	// point. The line then shows all its labels.
	int Add_Label_At_Point(CONTOUR_CALC_LAYER *layer, POLYLINE_GROUP *level, POLYLINE_OBJECT *line,
		const POINT_3D *point);
	// The labels of a line (or of every line of a level) join the object set.
	void Display_Line_Labels(POLYLINE_OBJECT *line, int colour);
	void Display_Level(POLYLINE_GROUP *level, int colour);

	// The label's device box from its angle and anchor.
	void Label_Box(CONTOUR_LABEL &label);
	// Inside the region of the view and clear of the labels shown; a fitting label is
	// marked shown.
	int Label_Fits(CONTOUR_LABEL &label);
	static int Boxes_Overlap(const LABEL_CORNER *a, const LABEL_CORNER *b);

	void Set_Region(double x_min, double y_min, double x_max, double y_max);
	void Set_Current_Layer(CONTOUR_CALC_LAYER *layer) { current = layer; }
	CONTOUR_CALC_LAYER *Current_Layer() const { return current; }
	DLLIST<LABEL_OBJECT> &Erase_List() { return erase_list; }
	DLLIST<LABEL_LAYER_ENTRY> &Entries() { return entries; }
	DLLIST<CONTOUR_LABEL> &Shown_Labels() { return shown; }

protected:
	double region[4] = {0.0, 0.0, 0.0, 0.0}; // x min, y min, x max, y max
	DLLIST<LABEL_OBJECT> erase_list;
	DLLIST<LABEL_LAYER_ENTRY> entries;
	DLLIST<CONTOUR_LABEL> shown;
	CONTOUR_CALC_LAYER *current = nullptr;

private:
	void Show(CONTOUR_LABEL &label, int colour);
	int Current_Digits() const;
};
