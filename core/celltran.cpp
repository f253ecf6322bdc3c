/*
 * Frees and deep-copies the three schedules a cell's record owns, so that no two records share a
 * period and each can be destroyed by itself.
 */
#include "core/celltran.h"

namespace {

template <class T> DLLIST<T> *Copy_Schedule(DLLIST<T> *from)
{
	if (!from)
		return nullptr;
	DLLIST<T> *to = new DLLIST<T>;
	for (T *period = from->First(); period; period = from->Next())
		to->Add(new T(*period));
	return to;
}

} // namespace

void CELL_TRANSPORT_DATA::Free_All()
{
	delete rch_conc_list;
	delete evt_conc_list;
	delete point_source_list;
	rch_conc_list = nullptr;
	evt_conc_list = nullptr;
	point_source_list = nullptr;
}

void CELL_TRANSPORT_DATA::Copy(const CELL_TRANSPORT_DATA &other)
{
	// A self-copy must stop here, since the schedules are deleted before the other's are read.
	if (&other == this)
		return;
	delete rch_conc_list;
	delete evt_conc_list;
	delete point_source_list;
	rch_conc_list = Copy_Schedule(other.rch_conc_list);
	evt_conc_list = Copy_Schedule(other.evt_conc_list);
	point_source_list = Copy_Schedule(other.point_source_list);
	code = other.code;
}
