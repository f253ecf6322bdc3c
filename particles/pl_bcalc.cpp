/*
 * Turns the stored pathlines into drawable groups for the current view and slice. Create_Objects
 * takes the forward and then the backward pathlines; Build_Group cuts each into coloured runs with
 * Cut_Run, and Add_Vertex maps their points to the view's axes. Time marks come last, because they
 * are interpolated between the vertices of finished runs. View, slice and settings are read while
 * building, so a change to them shows only after Create_Objects runs again. Event offers a
 * selection to the built groups and toggles the pathlines of those that answer.
 */
#include "particles/pl_bcalc.h"

#include "core/gvassert.h"
#include "kit/ui_evt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

PL_BCALC::PL_BCALC(UI_WINDOW_OBJECT *owner_) : CALCULATOR<PATHLINE_SETTINGS, UI_WINDOW_OBJECT>(owner_)
{
	holder = new PATHLINE_SETTINGS_HOLDER(new PATHLINE_SETTINGS);
}

PL_BCALC::~PL_BCALC()
{
}

// Gives 2 for a point in the shown slice, 0 or 1 for either side of it and -1 for an unknown view.
// Points count slices from 1 and the current indexes from 0, hence the + 1. Layers compare the
// opposite way to rows and columns: with slice 3, layer 5 gives 0 but row 5 gives 1.
int PL_BCALC::Position(const PL_POINT *point)
{
	int mine = 0, slice = 0;
	switch (View())
	{
	case 0:
		mine = point->layer;
		slice = Current_Layer() + 1;
		return mine > slice ? 0 : mine < slice ? 1 : 2;
	case 1:
		mine = point->row;
		slice = Current_Row() + 1;
		break;
	case 2:
		mine = point->column;
		slice = Current_Column() + 1;
		break;
	default:
		std::fprintf(stderr, "error PL_BCALC:Position: Invalid Show_By()\n");
		return -1;
	}
	return mine < slice ? 0 : mine > slice ? 1 : 2;
}

// Classifies a segment by its change across the screen, 2 meaning none. In view 0 a z falling from
// 10 to 8 gives 1, and for a backward pathline 0, since the two codes are swapped.
int PL_BCALC::Direction(const PL_POINT *from, const PL_POINT *to, int backward)
{
	double a = 0.0, b = 0.0;
	int smaller = 0, larger = 0;
	switch (View())
	{
	case 0:
		a = from->z, b = to->z, smaller = 1, larger = 0;
		break;
	case 1:
		a = from->y, b = to->y, smaller = 0, larger = 1;
		break;
	case 2:
		a = from->x, b = to->x, smaller = 1, larger = 0;
		break;
	default:
		std::fprintf(stderr, "error PL_BCALC:Direction: Invalid Show_By()\n");
		return -1;
	}
	if (backward)
		std::swap(smaller, larger);
	return b < a ? smaller : b > a ? larger : 2;
}

// Start and end may come in either order and both count as inside: 100 and 20 show the times 20 to
// 100.
int PL_BCALC::Visible(const PL_POINT *point)
{
	const PATHLINE_SETTINGS *s = Settings();
	if (!(s->flags & PL_TIME_RELATED))
		return 1;
	double low = std::min(s->start, s->end), high = std::max(s->start, s->end);
	return point->time >= low && point->time <= high;
}

void PL_BCALC::Add_Vertex(PATHLINE_CURVE *run, const PL_POINT *point)
{
	auto *vertex = new PATHLINE_POINT;
	// The view's horizontal, vertical and across-screen coordinates.
	switch (View())
	{
	case 1:
		vertex->x = point->x, vertex->y = point->z, vertex->z = point->y;
		break;
	case 2:
		vertex->x = point->y, vertex->y = point->z, vertex->z = point->x;
		break;
	default:
		vertex->x = point->x, vertex->y = point->y, vertex->z = point->z;
		break;
	}
	vertex->time = point->time;
	// Without projections the pen is set only in the shown slice, but the other vertices are kept,
	// so the run's times stay complete for the marks.
	vertex->pen = (Settings()->flags & PL_PROJECTIONS) || Position(point) == 2;
	run->Add(vertex);
}

// On entry `at` must index a visible point; on return it is where the next run begins. It moves on
// by at least one each time, which is what ends Build_Group's loop.
PATHLINE_CURVE *PL_BCALC::Cut_Run(PL_POINT *const *p, int n, int &at, int backward)
{
	const PATHLINE_SETTINGS *s = Settings();
	// The colours of the classes 1 to 3, forward or backward.
	const int colours[3] = {backward ? s->backward_colour[0] : s->colour1, backward ? s->backward_colour[1] : s->colour2,
		backward ? s->backward_colour[2] : s->colour3};
	int i = at;
	// For z of 10, 8, 6, 9, 12 on a forward pathline in view 0, the first run takes points 0 to 3
	// in colours[0], and the next starts at point 3 in colours[1].
	if (s->flags & PL_DIRECTION_HIGHLIGHT)
	{
		if (i + 1 >= n)
		{
			// No segment left: an empty run, and nothing after it.
			at = n;
			return new PATHLINE_CURVE(colours[2], 1, 0);
		}
		int kind = Direction(p[i], p[i + 1], backward);
		int colour = kind == 0 ? colours[1] : kind == 1 ? colours[0] : colours[2];
		auto *run = new PATHLINE_CURVE(colour, 1, 0);
		int j = i;
		while (j + 1 < n && Visible(p[j]) && Direction(p[j], p[j + 1], backward) == kind)
			Add_Vertex(run, p[j++]);
		// The point where the direction changes, and the one after it: the turning segment
		// keeps this run's colour and the next run starts at its end.
		if (Visible(p[j]))
		{
			Add_Vertex(run, p[j]);
			if (j + 1 < n && Visible(p[j + 1]))
				Add_Vertex(run, p[j + 1]);
		}
		at = j + 1;
		return run;
	}
	int kind = Position(p[i]);
	int colour = kind == 0 ? colours[0] : kind == 1 ? colours[1] : colours[2];
	auto *run = new PATHLINE_CURVE(colour, 1, 0);
	Add_Vertex(run, p[i]);
	int j = i + 1;
	while (j < n && Visible(p[j]) && Position(p[j]) == kind)
		Add_Vertex(run, p[j++]);
	// The point that ends the run belongs to the next one too.
	if (j < n && Visible(p[j]))
		Add_Vertex(run, p[j]);
	at = j;
	return run;
}

PATHLINE_GROUP *PL_BCALC::Build_Group(PATHLINE *pathline, int backward, int &first_in_slice)
{
	auto *group = new PATHLINE_GROUP(0, 1, 1);
	group->flags = pathline->flags;
	group->Message(GRAPHIC_OBJECT::GO_SET_DATA, pathline, KIND_PATHLINE_GROUP);
	std::vector<PL_POINT *> points;
	points.reserve(static_cast<size_t>(pathline->points.Count()));
	for (PL_POINT *point = pathline->points.First(); point; point = pathline->points.Next())
		points.push_back(point);
	const int n = static_cast<int>(points.size());
	first_in_slice = 0;
	int at = 0, first = 1;
	while (at < n)
	{
		while (at < n && !Visible(points[at]))
			++at;
		if (at >= n)
			break;
		if (first)
		{
			// The test uses the first visible point, which under a time window may not be the
			// pathline's first.
			first_in_slice = Position(points[at]) == 2;
			first = 0;
		}
		group->Add(Cut_Run(points.data(), n, at, backward));
	}
	return group;
}

namespace {

// The smallest and largest vertex time of a run; 0 for an empty run.
int Run_Times(PATHLINE_CURVE *run, double &low, double &high)
{
	PATHLINE_POINT *v = run->First();
	if (!v)
		return 0;
	low = high = v->time;
	for (; v; v = run->Next())
	{
		low = std::min(low, v->time);
		high = std::max(high, v->time);
	}
	return 1;
}

int Group_Times(PATHLINE_GROUP *group, double &low, double &high)
{
	int any = 0;
	for (PATHLINE_CURVE *run = group->First(); run; run = group->Next())
	{
		double a = 0.0, b = 0.0;
		// An empty run is passed over, or its 0.0 times would stretch the group's range to zero.
		if (!Run_Times(run, a, b))
			continue;
		low = any ? std::min(low, a) : a;
		high = any ? std::max(high, b) : b;
		any = 1;
	}
	return any;
}

} // namespace

void PL_BCALC::Place_Mark(const RUN_LIST &runs, double t, int backward, PATHLINE_GROUP *group)
{
	for (const RUN_VERTICES &run : runs)
	{
		if (run.vertices.empty() || t < run.low || t > run.high)
			continue;
		const std::vector<PATHLINE_POINT *> &v = run.vertices;
		for (size_t k = 0; k + 1 < v.size(); ++k)
		{
			PATHLINE_POINT *a = v[k], *b = v[k + 1];
			double t1 = a->time, t2 = b->time;
			if (t1 == t2 || t < std::min(t1, t2) || t > std::max(t1, t2))
				continue;
			double tm = t;
			// A mark exactly on this end of a segment is shifted by 1e-7, towards the inside where
			// times rise along it.
			if (!backward && tm == t1)
				tm += 1e-7;
			if (backward && tm == t2)
				tm -= 1e-7;
			// f is the weight of a: for times 10 and 20 and a mark at 12.5 it is 0.75, so x of 100
			// and 200 give 125. Equal times were skipped above, which keeps the divisor from being
			// zero.
			double f = (t2 - tm) / (t2 - t1);
			auto *mark = new PATHLINE_MARKER(run.curve->colour, 0);
			mark->x = b->x + (a->x - b->x) * f;
			mark->y = b->y + (a->y - b->y) * f;
			mark->z = b->z + (a->z - b->z) * f;
			mark->time = tm;
			mark->pen = a->pen;
			// This points at the run's own vertex, so the mark must not be used after the run is
			// gone.
			mark->next = b;
			mark->backward = backward;
			group->markers.Add(mark);
			return;
		}
		// Only the first run whose times hold t is tried, so a time shared by two neighbouring
		// runs gets one mark.
		return;
	}
}

void PL_BCALC::Add_Time_Marks(PATHLINE_GROUP *group, int backward)
{
	PATHLINE_SETTINGS *s = Settings();
	double low = 0.0, high = 0.0;
	if (!Group_Times(group, low, high))
		return;
	// The runs' vertices are gathered once for all the marks of the group.
	RUN_LIST runs;
	for (PATHLINE_CURVE *curve = group->First(); curve; curve = group->Next())
	{
		RUN_VERTICES run;
		run.curve = curve;
		Run_Times(curve, run.low, run.high);
		for (PATHLINE_POINT *p = curve->First(); p; p = curve->Next())
			run.vertices.push_back(p);
		runs.push_back(std::move(run));
	}
	auto In_Range = [&](double t) { return t >= low && t <= high; };
	double window_low = std::min(s->start, s->end), window_high = std::max(s->start, s->end);
	if (s->flags & PL_CUSTOM_MARKS)
	{
		int placed = 0, leading = 1;
		for (double *t = s->First_Mark(); t && placed < PL_MARK_LIMIT; t = s->Next_Mark())
		{
			// Skipping at the front and stopping past the window both rely on the custom marks
			// being in rising order.
			if (leading && *t < window_low)
				continue;
			leading = 0;
			if (*t > window_high)
				break;
			s->cursor = *t;
			if (In_Range(*t))
			{
				Place_Mark(runs, *t, backward, group);
				++placed;
			}
		}
		return;
	}
	// Regular marks, counted rather than summed so that a tiny spacing cannot stall.
	double from = low, to = high, step = std::fabs(s->spacing);
	if (s->flags & PL_TIME_RELATED)
	{
		// In a time window the marks count from its start, the same for all pathlines, instead of
		// from each group's lowest time. A window of 0 to 100 with spacing 25 gives 0, 25, 50 and
		// 75; the end itself is left out.
		from = s->start;
		to = window_high;
		step = s->spacing;
	}
	// Written as a negation so that a NaN spacing is refused along with zero and negative ones.
	if (!(step > 0.0) || !std::isfinite(step))
		return;
	for (int k = 0; k < PL_MARK_LIMIT; ++k)
	{
		double t = from + k * step;
		if (!(t < to))
			break;
		if (In_Range(t))
			Place_Mark(runs, t, backward, group);
	}
}

void PL_BCALC::Create_Objects()
{
	if (!objects)
		return;
	objects->Clear();
	PATHLINE_SETTINGS *s = Settings();
	for (int backward = 0; backward <= 1; ++backward)
	{
		PATHLINE_LIST &list = backward ? this->backward : forward;
		for (PATHLINE *pathline = list.First(); pathline; pathline = list.Next())
		{
			int first_in_slice = 0;
			PATHLINE_GROUP *group = Build_Group(pathline, backward, first_in_slice);
			// A group without visible points is dropped here too. It is not yet in `objects`, so
			// it has to be deleted by hand.
			if ((s->flags & PL_START_IN_LAYER) && !first_in_slice)
			{
				delete group;
				continue;
			}
			objects->Add(group);
			if (s->flags & PL_USE_TIME_MARKS)
				Add_Time_Marks(group, backward);
		}
	}
}

// An object answering -2 was not hit. A click stops at the first hit, while a polygon goes on
// through all groups; the result is -2 even after a hit.
EVENT_TYPE PL_BCALC::Event(const UI_EVENT &event)
{
	if ((event.type != PATHLINE_SELECT_AT && event.type != PATHLINE_SELECT_IN_POLYGON) || !objects)
		return -2;
	for (GRAPHIC_OBJECT *object = objects->First(); object; object = objects->Next())
	{
		if (object->Event(event) == -2)
			continue;
		if (auto *pathline = static_cast<PATHLINE *>(object->Message(GRAPHIC_OBJECT::GO_GET_DATA, nullptr, KIND_PATHLINE_GROUP)))
			Toggle(pathline);
		if (event.type == PATHLINE_SELECT_AT)
			break;
	}
	return -2;
}
