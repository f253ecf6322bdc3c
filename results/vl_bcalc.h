// The base of the velocity calculator: what does not depend on how velocities are found.
// It owns the display settings (through its holder), the regular and custom vector lists,
// the scale maximum with its recompute requests, the view's scale factors, the regular
// pattern of vector positions and the largest speeds, and answers the requests and scaling
// events of the velocity layer and its options window. The slice's geometry and the
// velocity values come from the derived calculator.
#pragma once

#include <cstdio>

#include "graphics/calclayr.h"
#include "graphics/vecprim.h"
#include "results/vl_sett.h"

class STATUS_WINDOW;
class UI_WINDOW_OBJECT;

typedef DLLIST<VELOCITY_VECTOR> VL_VECTOR_LIST;

// Scaling events of the options window.
enum
{
	VL_VARIABLE_SCALE_EVENT = 14018,
	VL_FIXED_SCALE_EVENT = 14019,
	VL_AUTOSCALE_EVENT = 14020
};

// The vector count the unit arrow length is fitted to under fixed scale.
const int VL_FIXED_COUNT = 30;

class VL_BCALC : public CALCULATOR<VELOCITY_SETTINGS, UI_WINDOW_OBJECT>
{
public:
	// owner: the window that answers the calculator's requests.
	explicit VL_BCALC(UI_WINDOW_OBJECT *owner);
	~VL_BCALC() override;

	// Empties the object list, finds the velocities and appends the regular vector set.
	void Create_Objects() override;
	int Save(FILE *file) override { return holder->Save(file); }
	int Load(FILE *file) override { return holder->Load(file); }
	// The look of the vector sets: display mode, colours (inward, outward, in plane), arrow
	// scale and direction scale.
	void Set_Display_Mode(int mode) { Tell_Vector_Sets(GRAPHIC_OBJECT::GO_SET_MODE, &mode); }
	void Set_Colours(int colours[3]) { Tell_Vector_Sets(GRAPHIC_OBJECT::GO_SET_COLOUR, colours); }
	void Set_Scale(double scale) { Tell_Vector_Sets(GRAPHIC_OBJECT::GO_SET_SCALE, &scale); }
	void Set_Direction_Scale(double scale) { Tell_Vector_Sets(GRAPHIC_OBJECT::GO_SET_ARROW_LENGTH, &scale); }
	// The three scaling events set the matching recompute request.
	EVENT_TYPE Event_Filter(const UI_EVENT &event) override;
	// The window for progress lines while the objects are made, or null.
	void Set_Status_Window(STATUS_WINDOW *window) { status_window = window; }
	// A new unit length and maximum for the vector sets, after the scaling changed.
	void Rescale();

	// The grid-line coordinates of the slice along its three axes (Data model of the
	// derived calculator).
	virtual double X_Coordinate(int x) = 0;
	virtual double Y_Coordinate(int x, int y) = 0;
	virtual double Z_Coordinate(int x, int y, int z) = 0;
	virtual void Calculate_Vectors() = 0;
	// A new vector at a view point, or null.
	virtual VELOCITY_VECTOR *Create_Vector(double x, double y) = 0;

	// The slice column holding x: -1 outside, 0 and SIZE_X in the half cells at the ends,
	// else the first column whose centre lies beyond x; low and high bracket x.
	int Find_X_Interval(double x, double *low = nullptr, double *high = nullptr);
	// The same along the vertical axis of slice column a.
	int Find_Y_Interval(int a, double y, double *low = nullptr, double *high = nullptr);
	// The larger of the slice's width and its greatest height.
	double View_Extent();
	VL_VECTOR_LIST *Create_Regular_Vectors();
	double Update_Maximum();
	VL_VECTOR_LIST *Build_Custom_Vectors(VL_POINT_LIST *points, VL_VECTOR_LIST *vectors);

	VELOCITY_SETTINGS *Settings() const { return holder->Get_Data(); }
	// The most vectors across the regular pattern: one per cell along the longer side of the
	// slice, so that the pattern never holds more vectors than the view has cells to show
	// them on (a count of thousands would build millions before drawing).
	int Most_Vectors() const;
	// The vector count of the settings, from 1 to Most_Vectors.
	int Vector_Count() const;
	// The count the unit arrow length is fitted to: the vector count under variable
	// scale, else 30.
	int Unit_Count() const;
	double Unit_Length() { return 0.6 * View_Extent() / Unit_Count(); }
	double Scale_Maximum() const { return scale_maximum; }
	double Largest_Speed() const { return largest_3d; }
	double Largest_Plane_Speed() const { return largest_plane; }
	int Variable_Request() const { return variable_request; }
	int Fixed_Request() const { return fixed_request; }
	void Set_Requests(int variable, int fixed)
	{
		variable_request = variable;
		fixed_request = fixed;
	}
	void Set_Scale_Factors(double x, double y)
	{
		x_scale = x;
		y_scale = y;
	}
	double Y_Scale() const { return y_scale; }
	STATUS_WINDOW *Status_Window() const { return status_window; }
	VL_VECTOR_LIST &Regular() { return regular; }
	VL_VECTOR_LIST &Custom(int view) { return view == 1 ? row_custom : (view == 2 ? column_custom : layer_custom); }
	int Size_X() const { return SIZE_X; }
	int Size_Y() const { return SIZE_Y; }
	int Size_Z() const { return SIZE_Z; }

protected:
	// Hands a message of the vector sets to every set of the object list.
	void Tell_Vector_Sets(int code, void *data);
	// A vector set over the list with the settings' colours, mode and scales, the unit
	// length and the maximum.
	VECTOR_SET *Make_Set(VL_VECTOR_LIST *list, int editable);
	// Empties the object list, finds the velocities and appends the regular set; 0 without
	// an object list.
	int Build_Regular_Set();
	// Takes a vector's speeds into the largest ones (and into the scale maximum while a
	// request is set).
	void Take_Speeds(const VELOCITY_VECTOR &vector);
	void Status_Line(const char *text);
	// The requests end with a build unless autoscale is on.
	void End_Requests();

	double scale_maximum = 0.0;
	double largest_3d = 0.0;
	double largest_plane = 0.0;
	int variable_request = 0;
	int fixed_request = 0;
	STATUS_WINDOW *status_window = nullptr;
	double x_scale = 1.0;
	double y_scale = 1.0;
	double third = 0.0;
	int SIZE_X = 0;
	int SIZE_Y = 0;
	int SIZE_Z = 0;
	VL_VECTOR_LIST regular;
	VL_VECTOR_LIST layer_custom;
	VL_VECTOR_LIST row_custom;
	VL_VECTOR_LIST column_custom;
};
