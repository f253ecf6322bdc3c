/*
 * Carries the conductance of river, general-head and drain cells through a split or a merge of
 * grid cells, period by period. One set of templates serves the three kinds; KIND supplies the
 * list and the zero values, and the public functions choose the kind and whether a cell without
 * periods is counted. A split and a merge take the same path: collect the saved cell's boundaries,
 * let Align cut both schedules at them, then pair periods by position and set the conductances.
 * The pairing holds only while both lists have equal boundaries, so Align has to come first. It
 * rewrites the saved cell's schedule too, which is why that must be a copy.
 */
#include "grid/bcrestor.h"

#include "core/cell.h"
#include "kit/ui_msg.h"

#include <vector>

int drain_warnings = 0;

void Drain_Warning()
{
	++drain_warnings;
}

void Report_Drain_Warnings()
{
	// The count is taken and cleared before the window opens, so cells counted while it waits
	// belong to the next report. It is cleared without a window manager as well, and those cells
	// are then not reported later.
	int cells = drain_warnings;
	drain_warnings = 0;
	if (cells == 0 || !UI_WINDOW_OBJECT::windowManager)
		return;
	ZAF_MESSAGE_WINDOW warning("Incorrect Drain conditions", "EXCLAMATION", ZAF_MSG_OK, ZAF_MSG_OK,
		"Drain boundary conditions may not be restored correctly.\nYou will have to fix them manually afterwards.\n"
		"(%d drain cell%s without periods)",
		cells, cells == 1 ? "" : "s");
	warning.Control();
}

namespace {

// What differs between the three kinds: their list and their values.
template <class PERIOD> struct KIND;

template <> struct KIND<RIVER_PERIOD>
{
	// The templates take a null list to mean a cell of another kind and test for it before walking
	// the list.
	static DLLIST<RIVER_PERIOD> *List(const CELL_BC &bc) { return bc.River_List(); }
	// Fill sets the start and the stop itself, so Zero has only the values to clear.
	static void Zero(RIVER_PERIOD &p)
	{
		p.Set_Stage(0.0);
		p.Set_Bottom(0.0);
		p.Set_Conductance(0.0);
	}
};

template <> struct KIND<GHB_PERIOD>
{
	static DLLIST<GHB_PERIOD> *List(const CELL_BC &bc) { return bc.GHB_List(); }
	static void Zero(GHB_PERIOD &p)
	{
		p.Set_Head(0.0);
		p.Set_Conductance(0.0);
	}
};

template <> struct KIND<DRAIN_PERIOD>
{
	static DLLIST<DRAIN_PERIOD> *List(const CELL_BC &bc) { return bc.Drain_List(); }
	static void Zero(DRAIN_PERIOD &p)
	{
		p.Set_Elevation(0.0);
		p.Set_Conductance(0.0);
	}
};

// Copies the periods by value, so the new schedule can be worked out before Write_Back overwrites
// the old one. A null or an empty list gives an empty vector.
template <class PERIOD> std::vector<PERIOD> Periods(DLLIST<PERIOD> *list)
{
	std::vector<PERIOD> periods;
	if (list)
		for (PERIOD *p = list->First(); p; p = list->Next())
			periods.push_back(*p);
	return periods;
}

// One period per pair of neighbouring times, each with the values of the first period of
// the schedule (from the one reached so far) that stops after the new period starts; 0 for
// every value before the schedule begins and after it ends.
template <class PERIOD> std::vector<PERIOD> Fill(const std::vector<PERIOD> &schedule, const std::vector<double> &times)
{
	std::vector<PERIOD> filled;
	// j never goes back, so one pass is enough; this needs ascending times and periods in order of
	// their stops. With periods 0-10 and 10-30 and times 0, 5, 10, 30, the first period fills 0-5
	// and 5-10 and the second 10-30: at start 10 the first no longer stops later.
	size_t j = 0;
	// Compared as i + 1 because size() - 1 would wrap around for an empty vector. Fewer than two
	// times give no period.
	for (size_t i = 0; i + 1 < times.size(); ++i)
	{
		double start = times[i];
		PERIOD period;
		while (j < schedule.size() && !(schedule[j].Stop() > start))
			++j;
		// The empty test has to stand before front(), which an empty vector does not have.
		if (schedule.empty() || start < schedule.front().Start() || j >= schedule.size())
			KIND<PERIOD>::Zero(period);
		else
			period = schedule[j];
		period.Set_Start(start);
		period.Set_Stop(times[i + 1]);
		filled.push_back(period);
	}
	return filled;
}

// The list's periods take the new ones in order; more are appended, any left over go.
template <class PERIOD> void Write_Back(DLLIST<PERIOD> *list, const std::vector<PERIOD> &periods)
{
	// i runs on into the appending loop. Five periods for a list of three overwrite three and
	// append two; two periods overwrite two and the last one is removed.
	size_t i = 0;
	for (PERIOD *p = list->First(); p && i < periods.size(); p = list->Next(), ++i)
		*p = periods[i];
	while (list->Count() > static_cast<int>(periods.size()))
	{
		list->Go_To(list->Count());
		list->Remove();
	}
	for (; i < periods.size(); ++i)
		list->Add(new PERIOD(periods[i]));
}

template <class PERIOD> void Align(TIME_LIST &times, CELL_BC &source, CELL_BC &target)
{
	DLLIST<PERIOD> *s = KIND<PERIOD>::List(source), *d = KIND<PERIOD>::List(target);
	if (!s || !d)
		return;
	// An empty target adds no times, yet it comes out with one zero period for each interval
	// between the times already in the list.
	if (PERIOD *first = d->First())
		times.Add(first->Start());
	for (PERIOD *p = d->First(); p; p = d->Next())
		times.Add(p->Stop());
	std::vector<double> boundaries;
	for (double *t = times.First(); t; t = times.Next())
		boundaries.push_back(*t);
	std::vector<PERIOD> a = Fill(Periods(s), boundaries);
	std::vector<PERIOD> b = Fill(Periods(d), boundaries);
	// Both lists now hold the same number of periods with the same starts and stops, which the
	// callers rely on when they pair them by position.
	Write_Back(s, a);
	Write_Back(d, b);
}

// The condition of the kind, or null when the cell holds another kind.
template <class PERIOD> CELL_BC *Of_Kind(CELL_BC *bc, int type)
{
	return bc && bc->type == type && KIND<PERIOD>::List(*bc) ? bc : nullptr;
}

template <class PERIOD> void Start_Times(TIME_LIST &times, DLLIST<PERIOD> *list)
{
	// The first period is used without a test, so the list must not be empty; both Restore
	// templates rule that out beforehand.
	times.Add(list->First()->Start());
	for (PERIOD *p = list->First(); p; p = list->Next())
		times.Add(p->Stop());
}

template <class PERIOD>
void Restore_Insert(CELL_BC *split, double p0, double p1, double p2, CELL_BC *first, CELL_BC *second, int warn)
{
	// A null cell, a cell without a list of this kind and an empty list all end here, and the
	// parts stay as they are.
	DLLIST<PERIOD> *old = split ? KIND<PERIOD>::List(*split) : nullptr;
	if (!old || old->Count() == 0)
	{
		if (warn)
			Drain_Warning();
		return;
	}
	first = Of_Kind<PERIOD>(first, split->type);
	second = Of_Kind<PERIOD>(second, split->type);
	TIME_LIST times;
	Start_Times(times, old);
	// Each Align widens the times by one part's boundaries and cuts the saved schedule again.
	// After second and first have had their turn, second still lacks what first added; without its
	// repeated turn, period k of second could cover another span than period k of the saved
	// schedule.
	if (second)
		Align<PERIOD>(times, *split, *second);
	if (first)
	{
		Align<PERIOD>(times, *split, *first);
		// The second part also takes the times the first one added.
		if (second)
			Align<PERIOD>(times, *split, *second);
	}
	// A part of another kind counts with width 0, so the remaining part gets everything. Positions
	// 0, 2 and 8 give widths 2 and 6: a conductance of 40 becomes 10 and 30, or 40 for second
	// alone when first is null.
	double width_first = first ? p1 - p0 : 0.0, width_second = second ? p2 - p1 : 0.0;
	double total = width_first + width_second;
	// Copied after the last Align, because each one rewrites old; an earlier copy would have other
	// periods than the parts.
	std::vector<PERIOD> source = Periods(old);
	// Replaces the part's conductance whatever it was; its other values stay as Align left them.
	auto share = [&](CELL_BC *part, double width) {
		if (!part)
			return;
		// Parts without width (a layer of no thickness) share alike rather than divide by 0.
		double fraction = total > 0.0 ? width / total : 1.0 / ((first ? 1 : 0) + (second ? 1 : 0));
		DLLIST<PERIOD> *list = KIND<PERIOD>::List(*part);
		size_t k = 0;
		for (PERIOD *p = list->First(); p && k < source.size(); p = list->Next(), ++k)
			p->Set_Conductance(source[k].Conductance() * fraction);
	};
	share(first, width_first);
	share(second, width_second);
}

template <class PERIOD> void Restore_Delete(CELL_BC *removed, CELL_BC *first, CELL_BC *second, CELL_BC *third, int warn)
{
	DLLIST<PERIOD> *old = removed ? KIND<PERIOD>::List(*removed) : nullptr;
	if (!old || old->Count() == 0)
	{
		if (warn)
			Drain_Warning();
		return;
	}
	CELL_BC *heir = nullptr;
	for (CELL_BC *candidate : {second, first, third})
		if ((heir = Of_Kind<PERIOD>(candidate, removed->type)))
			break;
	if (!heir)
		return;
	DLLIST<PERIOD> *own = KIND<PERIOD>::List(*heir);
	if (own->Count() == 0)
	{
		// Nothing of its own to keep: it takes the removed cell's schedule whole.
		Write_Back(own, Periods(old));
		return;
	}
	TIME_LIST times;
	Start_Times(times, old);
	Align<PERIOD>(times, *removed, *heir);
	std::vector<PERIOD> source = Periods(old);
	// The removed conductance is added and the heir's other values stay its own. A removed cell
	// with 4 over 0-10 and an heir with 6 over 0-20 are both cut at 0, 10 and 20; the heir ends
	// with 10 and then 6, since the removed schedule counts 0 after its end.
	size_t k = 0;
	for (PERIOD *p = own->First(); p && k < source.size(); p = own->Next(), ++k)
		p->Set_Conductance(source[k].Conductance() + p->Conductance());
}

} // namespace

// The list keeps the target's boundaries after the call, so passing it on aligns a further cell to
// all the times met so far.
void Align_River_Schedules(TIME_LIST &times, CELL_BC &source, CELL_BC &target)
{
	Align<RIVER_PERIOD>(times, source, target);
}

void Align_GHB_Schedules(TIME_LIST &times, CELL_BC &source, CELL_BC &target)
{
	Align<GHB_PERIOD>(times, source, target);
}

void Align_Drain_Schedules(TIME_LIST &times, CELL_BC &source, CELL_BC &target)
{
	Align<DRAIN_PERIOD>(times, source, target);
}

void Restore_River_On_Insert(CELL_BC *split, double p0, double p1, double p2, CELL_BC *first, CELL_BC *second)
{
	Restore_Insert<RIVER_PERIOD>(split, p0, p1, p2, first, second, 0);
}

void Restore_GHB_On_Insert(CELL_BC *split, double p0, double p1, double p2, CELL_BC *first, CELL_BC *second)
{
	Restore_Insert<GHB_PERIOD>(split, p0, p1, p2, first, second, 0);
}

void Restore_Drain_On_Insert(CELL_BC *split, double p0, double p1, double p2, CELL_BC *first, CELL_BC *second)
{
	Restore_Insert<DRAIN_PERIOD>(split, p0, p1, p2, first, second, 1);
}

void Restore_River_On_Delete(CELL_BC *removed, CELL_BC *first, CELL_BC *second, CELL_BC *third)
{
	Restore_Delete<RIVER_PERIOD>(removed, first, second, third, 0);
}

void Restore_GHB_On_Delete(CELL_BC *removed, CELL_BC *first, CELL_BC *second, CELL_BC *third)
{
	Restore_Delete<GHB_PERIOD>(removed, first, second, third, 0);
}

void Restore_Drain_On_Delete(CELL_BC *removed, CELL_BC *first, CELL_BC *second, CELL_BC *third)
{
	Restore_Delete<DRAIN_PERIOD>(removed, first, second, third, 1);
}

void Drop_Stale_Source_Schedule(CELL *cell, DLLIST<CELL> *well_cells)
{
	// Relies on the order of the condition codes: the kinds that keep their schedule without a
	// well are those up to BC_DRAIN.
	if (!cell || !cell->mt3d_bnd.point_source_list || cell->bc.type <= BC_DRAIN)
		return;
	// A null list counts as no wells, so the schedule goes.
	if (well_cells)
		for (CELL *well = well_cells->First(); well; well = well_cells->Next())
			if (well->Layer() == cell->Layer() && well->Column() == cell->Column() && well->Row() == cell->Row())
				return;
	delete cell->mt3d_bnd.point_source_list;
	// The test at the top goes by this pointer; left as it was, a second call would delete the
	// schedule again.
	cell->mt3d_bnd.point_source_list = nullptr;
}
