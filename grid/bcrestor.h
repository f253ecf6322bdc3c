// Repairing the schedules of head-dependent boundary cells after the grid changed. A split
// cell's two parts share its conductance by their widths (thicknesses for a layer); a
// removed cell's conductance goes to the cell that takes its place. Before either, the
// schedules involved are brought onto one list of period boundaries. Constant-head cells
// are left alone. Only the drain members warn about a cell they cannot repair.
#pragma once

#include "core/cellbc.h"

class CELL;

// Brings source and target onto the times of the list widened by the target's own; both
// schedules are rewritten in place. The caller has put the source's first start and its
// stops into the list.
void Align_River_Schedules(TIME_LIST &times, CELL_BC &source, CELL_BC &target);
void Align_GHB_Schedules(TIME_LIST &times, CELL_BC &source, CELL_BC &target);
void Align_Drain_Schedules(TIME_LIST &times, CELL_BC &source, CELL_BC &target);

// After a split: the copy of the split cell's condition taken before the split, the
// positions p0 < p1 < p2 of the two old lines (or surfaces) and the new one between them,
// the condition of the part between p0 and p1 (null when that part is of another kind)
// and that of the part between p1 and p2 (null for none).
void Restore_River_On_Insert(CELL_BC *split, double p0, double p1, double p2, CELL_BC *first, CELL_BC *second);
void Restore_GHB_On_Insert(CELL_BC *split, double p0, double p1, double p2, CELL_BC *first, CELL_BC *second);
void Restore_Drain_On_Insert(CELL_BC *split, double p0, double p1, double p2, CELL_BC *first, CELL_BC *second);

// After a merge: the copy of the removed cell's condition and three candidates for the
// cell that takes its place (each may be null); the first of the second, the first and
// the third that has the removed cell's kind takes it.
void Restore_River_On_Delete(CELL_BC *removed, CELL_BC *first, CELL_BC *second, CELL_BC *third);
void Restore_GHB_On_Delete(CELL_BC *removed, CELL_BC *first, CELL_BC *second, CELL_BC *third);
void Restore_Drain_On_Delete(CELL_BC *removed, CELL_BC *first, CELL_BC *second, CELL_BC *third);

// Drops the cell's point-source concentration schedule when the cell has no constant-head,
// river, general-head or drain condition and no cell of the list (the cells holding wells)
// stands at its place.
void Drop_Stale_Source_Schedule(CELL *cell, DLLIST<CELL> *well_cells);

// A drain cell without periods that a split or merge met is counted; the warning comes once
// after the edit (Report_Drain_Warnings), never in its middle, where the wait of a message
// would let a half-edited grid be drawn.
void Drain_Warning();
extern int drain_warnings; // counted since the last report
// Shows "Incorrect Drain conditions" with the number of such cells, when there are any and
// a screen to show it on, and starts counting again. The grid editor's windows call it
// after each edit of the grid.
void Report_Drain_Warnings();
