/*
 * Turns a velocity field into sets of arrows and keeps their common scale. A build empties the
 * object list, has the derived class compute its tables, samples them on a regular pattern of
 * points and wraps the resulting vectors in a set. Two request flags run through it: while either
 * is set, the scale maximum is measured anew from the regular vectors, and otherwise the old
 * maximum stays. The flags must therefore be set before a build or a rescale and ended after it.
 */
#include "results/vl_bcalc.h"

#include <algorithm>
#include <cmath>

#include "contour/cn_serv.h"
#include "core/gvassert.h"
#include "core/numfmt.h"
#include "kit/ui_evt.h"

namespace {

double Speed_3D(const VELOCITY_VECTOR &v)
{
	return std::sqrt(v.vx * v.vx + v.vy * v.vy + v.vz * v.vz);
}

double Speed_Plane(const VELOCITY_VECTOR &v)
{
	return std::sqrt(v.vx * v.vx + v.vy * v.vy);
}

// The interval of t on an axis of size + 1 lines given by c, rising or falling.
template <class LINE> int Find_Interval(int size, LINE c, double t, double *low, double *high)
{
	if (size < 1)
		return -1;
	double first = c(0), last = c(size);
	double s = last >= first ? 1.0 : -1.0;
	double u = s * t;
	if (u < s * first || u > s * last)
		return -1;
	// Intervals run between cell centres, with a half cell at each end, so an axis of size cells
	// has size + 1 possible results. A caller that passes low must pass high too, since low alone
	// is tested.
	double m0 = (c(0) + c(1)) * 0.5;
	if (u <= s * m0)
	{
		if (low)
			*low = first, *high = m0;
		return 0;
	}
	double m_last = (c(size - 1) + c(size)) * 0.5;
	if (u >= s * m_last)
	{
		if (low)
			*low = m_last, *high = last;
		return size;
	}
	// The first centre beyond t: centres rise with the index along s.
	int lo = 1, hi = size - 1;
	// The last centre is already known to lie beyond u, so the search ends on a valid index.
	while (lo < hi)
	{
		int mid = (lo + hi) / 2;
		if (s * (c(mid) + c(mid + 1)) * 0.5 > u)
			hi = mid;
		else
			lo = mid + 1;
	}
	if (low)
		*low = (c(lo - 1) + c(lo)) * 0.5, *high = (c(lo) + c(lo + 1)) * 0.5;
	return lo;
}

} // namespace

VL_BCALC::VL_BCALC(UI_WINDOW_OBJECT *owner_) : CALCULATOR<VELOCITY_SETTINGS, UI_WINDOW_OBJECT>(owner_)
{
	holder = new VELOCITY_HOLDER(new VELOCITY_SETTINGS);
}

VL_BCALC::~VL_BCALC()
{
}

int VL_BCALC::Most_Vectors() const
{
	// At least 1, even for an empty slice, so that the bounds of the clamp in Vector_Count stay in
	// order.
	return std::max(1, std::max(SIZE_X, SIZE_Y));
}

int VL_BCALC::Vector_Count() const
{
	// A count of 0 would divide by zero; the options window never gives one.
	return std::clamp(Settings()->vectors, 1, Most_Vectors());
}

int VL_BCALC::Unit_Count() const
{
	return Settings()->Variable_Scale() ? Vector_Count() : VL_FIXED_COUNT;
}

void VL_BCALC::Status_Line(const char *text)
{
	if (!status_window)
		return;
	if (CONTOUR_SERVICES *services = Contour_Services())
		services->Status_Line(status_window, text);
}

void VL_BCALC::End_Requests()
{
	// With the requests off, later builds neither reset nor raise the scale maximum, so arrow
	// lengths stay comparable from one output time to the next. Autoscale keeps them on, and each
	// build measures again.
	if (!Settings()->Autoscale())
		variable_request = fixed_request = 0;
}

void VL_BCALC::Tell_Vector_Sets(int code, void *data)
{
	if (objects)
		for (GRAPHIC_OBJECT *object = objects->First(); object; object = objects->Next())
		{
			object->Message(code, data, KIND_VECTOR_SET);
			object->Message(code, data, KIND_VECTOR_EDIT_SET);
		}
}

void VL_BCALC::Rescale()
{
	// A request must be set before Update_Maximum, which would otherwise hand back the old
	// maximum. The vectors themselves are kept; the sets just get a new unit length and norm.
	if (Settings()->Variable_Scale())
		Set_Requests(1, 0);
	else
		Set_Requests(0, 1);
	double pair[2] = {Unit_Length(), Update_Maximum()};
	if (objects)
		for (GRAPHIC_OBJECT *object = objects->First(); object; object = objects->Next())
		{
			object->Message(GRAPHIC_OBJECT::GO_SET_NORM, pair, KIND_VECTOR_SET);
			object->Message(GRAPHIC_OBJECT::GO_SET_NORM, pair, KIND_VECTOR_EDIT_SET);
		}
	End_Requests();
}

EVENT_TYPE VL_BCALC::Event_Filter(const UI_EVENT &event)
{
	switch (event.type)
	{
	case VL_VARIABLE_SCALE_EVENT:
		Set_Requests(1, 0);
		return event.type;
	case VL_FIXED_SCALE_EVENT:
		Set_Requests(0, 1);
		return event.type;
	case VL_AUTOSCALE_EVENT:
		if (Settings()->Fixed_Scale())
			Set_Requests(0, 1);
		else
			Set_Requests(1, 0);
		return event.type;
	default:
		return CALCULATOR<VELOCITY_SETTINGS, UI_WINDOW_OBJECT>::Event_Filter(event);
	}
}

int VL_BCALC::Find_X_Interval(double x, double *low, double *high)
{
	return Find_Interval(SIZE_X, [this](int i) { return X_Coordinate(i); }, x, low, high);
}

int VL_BCALC::Find_Y_Interval(int a, double y, double *low, double *high)
{
	return Find_Interval(SIZE_Y, [this, a](int j) { return Y_Coordinate(a, j); }, y, low, high);
}

double VL_BCALC::View_Extent()
{
	// In a section the height differs from column to column, so the tallest one counts.
	double w = std::fabs(X_Coordinate(SIZE_X) - X_Coordinate(0));
	double h = 0.0;
	for (int x = 0; x <= SIZE_X; ++x)
		h = std::max(h, std::fabs(Y_Coordinate(x, SIZE_Y) - Y_Coordinate(x, 0)));
	return std::max(w, h);
}

void VL_BCALC::Take_Speeds(const VELOCITY_VECTOR &vector)
{
	double s3 = Speed_3D(vector), s2 = Speed_Plane(vector);
	// The scale follows the full three-dimensional speed, whatever the display mode.
	if ((variable_request || fixed_request) && s3 > scale_maximum)
		scale_maximum = s3;
	largest_3d = std::max(largest_3d, s3);
	largest_plane = std::max(largest_plane, s2);
}

VL_VECTOR_LIST *VL_BCALC::Create_Regular_Vectors()
{
	if (variable_request || fixed_request)
		scale_maximum = 0.0;
	largest_3d = largest_plane = 0.0;
	regular.Clear();
	if (SIZE_X < 1 || SIZE_Y < 1)
		return &regular;
	double x0 = std::min(X_Coordinate(SIZE_X), X_Coordinate(0));
	double x1 = std::max(X_Coordinate(SIZE_X), X_Coordinate(0));
	int n = Vector_Count();
	double dx = (x1 - x0) / n;
	Status_Line("Calculating, wait, please...");
	int attempts = 0;
	for (int i = 0; i < n; ++i)
	{
		double x = x0 + dx * (i + 0.5);
		if (x > x1 - 0.1 * dx)
			break;
		// The column serves here as a grid-line index, so SIZE_X is valid; the clamp catches a -1
		// from rounding at the edge.
		int k = std::clamp(Find_X_Interval(x), 0, SIZE_X);
		double ya = Y_Coordinate(k, SIZE_Y), yb = Y_Coordinate(k, 0);
		double y0 = std::min(ya, yb), y1 = std::max(ya, yb);
		double dy = (y1 - y0) / n;
		// Square the pattern on the screen: the longer side keeps its step.
		if ((x1 - x0) * x_scale > (y1 - y0) * y_scale)
			dy = dx / y_scale;
		else
			dx = dy * y_scale;
		for (int j = 0; j < n; ++j)
		{
			double y = y0 + dy * (j + 0.5);
			if (y > y1 - 0.1 * dy)
			{
				// A slice thinner than one step still gets one row. With width 1000, height 40, n
				// = 10 and both scales 1, dy becomes 100 and the first y, 50, lies past the limit
				// of 30, so the middle, 20, is used.
				if (j > 0)
					break;
				y = (y0 + y1) * 0.5;
			}
			VELOCITY_VECTOR *vector = Create_Vector(x, y);
			if (status_window && ++attempts % 100 == 0)
				Status_Line(Gv_Format("%i vectors created...", attempts).c_str());
			if (!vector)
				continue;
			Take_Speeds(*vector);
			regular.Add(vector);
		}
	}
	Status_Line("Done!");
	return &regular;
}

double VL_BCALC::Update_Maximum()
{
	if (variable_request || fixed_request)
		scale_maximum = 0.0;
	// The largest speeds are not reset here, so they can only grow until the next regular build.
	for (VELOCITY_VECTOR *vector = regular.First(); vector; vector = regular.Next())
		Take_Speeds(*vector);
	return scale_maximum;
}

VL_VECTOR_LIST *VL_BCALC::Build_Custom_Vectors(VL_POINT_LIST *points, VL_VECTOR_LIST *vectors)
{
	vectors->Clear();
	// The points are the lasting record and the vectors are derived from them. A point that gives
	// no vector now is skipped but stays in its list for a later build.
	if (points)
		for (POINT_2D *p = points->First(); p; p = points->Next())
			if (VELOCITY_VECTOR *vector = Create_Vector(p->x, p->y))
				vectors->Add(vector);
	return vectors;
}

VECTOR_SET *VL_BCALC::Make_Set(VL_VECTOR_LIST *list, int editable)
{
	VELOCITY_SETTINGS *s = Settings();
	VECTOR_SET *set = editable ? new VECTOR_EDIT_SET(list, s->outward, s->inward, s->in_plane, s->mode, s->scale)
							   : new VECTOR_SET(list, s->outward, s->inward, s->in_plane, s->mode, s->scale);
	set->arrow_length = s->direction_scale;
	set->display_length = Unit_Length();
	// The norm comes from the regular vectors even when the list holds custom ones, so both kinds
	// of arrow are drawn to one scale.
	set->norm = Update_Maximum();
	return set;
}

int VL_BCALC::Build_Regular_Set()
{
	if (!objects)
		return 0;
	// The old sets go before the list they were made over is refilled. The velocities must be
	// computed before the pattern is made, because Create_Vector reads them.
	objects->Clear();
	Calculate_Vectors();
	Create_Regular_Vectors();
	objects->Add(Make_Set(&regular, 0));
	return 1;
}

void VL_BCALC::Create_Objects()
{
	if (Build_Regular_Set())
		End_Requests();
}
