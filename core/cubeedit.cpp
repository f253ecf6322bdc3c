// Insertion and deletion of columns, rows and layers of the model domain.
#include "core/cube_def.h"

#include "core/gridsvc.h"

#include <memory>
#include <vector>

namespace {

// Every well's cells, recomputed for the changed grid; null when the wells cannot be
// reached (no service, or no registered module to reach the main window through).
DLLIST<CELL> *Well_Cells(DLLIST<REGISTERED_MODULE> &modules)
{
	DLLIST<CELL> *(*update)(MODULE *) = Grid_Edit_Services().update_well_cells;
	REGISTERED_MODULE *first = modules.First();
	if (!update || !first)
		return nullptr;
	return update(first->module);
}

// Drops a point source that the split left without a reason. Without the well list a
// source could be dropped from a cell that holds a well, so then nothing is dropped.
void Clean_Up_Point_Source(CELL *cell, DLLIST<CELL> *well_cells)
{
	void (*drop)(CELL *, DLLIST<CELL> *) = Grid_Edit_Services().drop_stray_point_source;
	if (drop && well_cells && cell)
		drop(cell, well_cells);
}

// Each registered module gets its own copy of the event's data, which it owns.
void Tell_Modules(DLLIST<REGISTERED_MODULE> &modules, int event, int first, int second)
{
	void (*send)(MODULE *, int, void *) = Grid_Edit_Services().module_event;
	if (!send)
		return;
	// A handler may change the list (a module leaving); walk a copy of it.
	std::vector<MODULE *> targets;
	for (REGISTERED_MODULE *entry = modules.First(); entry; entry = modules.Next())
		targets.push_back(entry->module);
	for (MODULE *module : targets)
	{
		void *data;
		if (event == LAYER_INSERTED)
			data = new int(first);
		else
			data = new int[2]{first, second};
		send(module, event, data);
	}
}

CELL_BC *Same_Kind(CELL *cell, int type)
{
	return cell && cell->bc.type == type ? &cell->bc : nullptr;
}

// The removed cell's point source goes to the merged cell when that has none.
void Move_Point_Source(CELL &removed, CELL *merged)
{
	if (!merged || merged->mt3d_bnd.point_source_list || !removed.mt3d_bnd.point_source_list)
		return;
	merged->mt3d_bnd.point_source_list = removed.mt3d_bnd.point_source_list;
	removed.mt3d_bnd.point_source_list = nullptr;
}

} // namespace

bool MODEL_DOMAIN::Section_Place(double h, int &c, int &r) const
{
	if (show_by == By_Row)
	{
		c = Find_Column(h);
		r = current_row;
	}
	else if (show_by == By_Column)
	{
		c = current_column;
		r = Find_Row(h);
	}
	else
		return false;
	// After a deletion the current row or column may lie beyond the grid.
	return c >= 0 && c < NC && r >= 0 && r < NR;
}

void MODEL_DOMAIN::Insert_Column(double x)
{
	Insert_Line(false, x);
}

void MODEL_DOMAIN::Insert_Row(double y)
{
	Insert_Line(true, y);
}

void MODEL_DOMAIN::Delete_Column(double x)
{
	Delete_Line(false, x);
}

void MODEL_DOMAIN::Delete_Row(double y)
{
	Delete_Line(true, y);
}

void MODEL_DOMAIN::Insert_Line(bool rows, double at)
{
	int &count = rows ? NR : NC;
	const int across = rows ? NC : NR;
	double *lines = rows ? Y.get() : X.get();
	if (count >= (rows ? MAX_ROWS : MAX_COLUMNS))
		return;
	int i = 0;
	while (i <= count && !(lines[i] > at))
		++i;
	// Beyond the last line, or before the first (no column or row to split).
	if (i > count || i == 0)
		return;
	auto cell = [&](int l, int along, int j) { return rows ? layers[l]->Cell(j, along) : layers[l]->Cell(along, j); };
	auto surface = [&](int k, int along, int j) -> float & { return rows ? S(k, j, along) : S(k, along, j); };

	std::vector<CELL> saved(static_cast<size_t>(NL) * across);
	for (int l = 0; l < NL; ++l)
	{
		for (int j = 0; j < across; ++j)
			saved[static_cast<size_t>(l) * across + j] = *cell(l, i - 1, j);
		if (rows)
			layers[l]->Insert_Row(i - 1);
		else
			layers[l]->Insert_Column(i - 1);
	}
	for (int m = count; m >= i; --m)
		lines[m + 1] = lines[m];
	lines[i] = at;
	// Both halves keep the old cell's elevations.
	Size_Surfaces(rows ? NC : NC + 1, rows ? NR + 1 : NR);
	for (int k = 0; k <= NL; ++k)
		for (int j = 0; j < across; ++j)
			for (int m = count; m >= i; --m)
				surface(k, m, j) = surface(k, m - 1, j);
	++count;

	std::unique_ptr<DLLIST<CELL>> wells(Well_Cells(modules));
	for (int l = 0; l < NL; ++l)
		for (int j = 0; j < across; ++j)
		{
			CELL *lower = cell(l, i - 1, j), *upper = cell(l, i, j);
			Clean_Up_Point_Source(upper, wells.get());
			Clean_Up_Point_Source(lower, wells.get());
			CELL &old = saved[static_cast<size_t>(l) * across + j];
			BC_RESTORE restore = Restore_On_Insert(old.bc.type);
			if (!restore)
				continue;
			CELL *beyond = i < count - 1 ? cell(l, i + 1, j) : nullptr;
			restore(lines[i - 1], &old.bc, lines[i - 1], lines[i], lines[i + 1], Same_Kind(lower, old.bc.type),
			        &upper->bc, Same_Kind(beyond, old.bc.type));
		}
	Edited();
}

void MODEL_DOMAIN::Delete_Line(bool rows, double at)
{
	int &count = rows ? NR : NC;
	const int across = rows ? NC : NR;
	double *lines = rows ? Y.get() : X.get();
	if (count <= 1)
		return;
	int i = 1;
	while (i <= count - 1 && !(lines[i] == at))
		++i;
	if (i > count - 1)
		return;
	const double below_width = lines[i] - lines[i - 1], above_width = lines[i + 1] - lines[i];
	// The narrower goes; of two equal columns the right one, of two equal rows the lower.
	int k;
	if (rows)
		k = above_width >= below_width ? i - 1 : i;
	else
		k = below_width >= above_width ? i : i - 1;
	auto cell = [&](int l, int along, int j) { return rows ? layers[l]->Cell(j, along) : layers[l]->Cell(along, j); };
	auto surface = [&](int s, int along, int j) -> float & { return rows ? S(s, j, along) : S(s, along, j); };

	std::vector<CELL> saved(static_cast<size_t>(NL) * across);
	for (int l = 0; l < NL; ++l)
	{
		for (int j = 0; j < across; ++j)
			saved[static_cast<size_t>(l) * across + j] = *cell(l, k, j);
		if (rows)
			layers[l]->Delete_Row(k);
		else
			layers[l]->Delete_Column(k);
	}
	const double removed = lines[i];
	for (int m = i; m < count; ++m)
		lines[m] = lines[m + 1];
	for (int s = 0; s <= NL; ++s)
		for (int j = 0; j < across; ++j)
			for (int m = k; m <= count - 2; ++m)
				surface(s, m, j) = surface(s, m + 1, j);
	--count;
	Size_Surfaces(NC, NR);

	const double low = k > 0 ? lines[k - 1] : 0.0;
	const double high = k + 1 <= count ? lines[k + 1] : 0.0;
	for (int l = 0; l < NL; ++l)
		for (int j = 0; j < across; ++j)
		{
			CELL &old = saved[static_cast<size_t>(l) * across + j];
			BC_RESTORE restore = Restore_On_Delete(old.bc.type);
			if (!restore)
				continue;
			CELL_BC *lower = k == i ? &cell(l, k - 1, j)->bc : nullptr;
			CELL_BC *upper = k == i - 1 ? &cell(l, k, j)->bc : nullptr;
			restore(removed, &old.bc, low, lines[k], high, lower, upper, nullptr);
		}
	for (int l = 0; l < NL; ++l)
		for (int j = 0; j < across; ++j)
			Move_Point_Source(saved[static_cast<size_t>(l) * across + j], cell(l, i - 1, j));
	Edited();
}

void MODEL_DOMAIN::Insert_Layer(double h, double z)
{
	int c0, r0;
	if (!Section_Place(h, c0, r0))
		return;
	if (NL < 1 || NL >= MAX_LAYERS)
		return;
	const float level = static_cast<float>(z);
	int k = 0;
	while (k <= NL && !(S(k, c0, r0) > level))
		++k;
	// Above the model top, or below its bottom (nothing to split there).
	if (k > NL || k == 0)
		return;

	const size_t cells = static_cast<size_t>(NC) * NR;
	std::vector<CELL> saved(cells);
	std::vector<double> old_top(cells);
	for (int c = 0; c < NC; ++c)
		for (int r = 0; r < NR; ++r)
		{
			saved[static_cast<size_t>(c) * NR + r] = *layers[k - 1]->Cell(c, r);
			old_top[static_cast<size_t>(c) * NR + r] = S(k, c, r);
		}
	const float f = (level - S(k - 1, c0, r0)) / (S(k, c0, r0) - S(k - 1, c0, r0));

	// The new layer is the lower part; the old one moves up and becomes the upper part.
	for (int m = NL - 1; m >= k - 1; --m)
		layers[m + 1] = std::move(layers[m]);
	layers[k - 1].reset(new LAYER(NC, NR, k - 1));
	for (int m = NL; m >= k; --m)
		surfaces[m + 1] = std::move(surfaces[m]);
	// Every cell of the old layer is cut at the same fraction of its thickness.
	surfaces[k] = SURFACE(Surface_Cells());
	{
		const float *bottom = surfaces[k - 1].get(), *top = surfaces[k + 1].get();
		float *middle = surfaces[k].get();
		for (size_t e = 0; e < Surface_Cells(); ++e)
			middle[e] = bottom[e] + f * (top[e] - bottom[e]);
	}
	++NL;
	for (int c = 0; c < NC; ++c)
		for (int r = 0; r < NR; ++r)
		{
			CELL *cell = layers[k - 1]->Cell(c, r);
			*cell = *layers[k]->Cell(c, r);
			cell->r_zone = 1;
			cell->e_zone = 1;
		}
	for (int m = k - 1; m < NL; ++m)
		layers[m]->Set_Index(m);
	Tell_Modules(modules, LAYER_INSERTED, k, 0);

	std::unique_ptr<DLLIST<CELL>> wells(Well_Cells(modules));
	for (int c = 0; c < NC; ++c)
		for (int r = 0; r < NR; ++r)
		{
			CELL *lower = layers[k - 1]->Cell(c, r), *upper = layers[k]->Cell(c, r);
			Clean_Up_Point_Source(upper, wells.get());
			Clean_Up_Point_Source(lower, wells.get());
			CELL &old = saved[static_cast<size_t>(c) * NR + r];
			BC_RESTORE restore = Restore_On_Insert(old.bc.type);
			if (!restore)
				continue;
			CELL *beyond = k < NL - 1 ? layers[k + 1]->Cell(c, r) : nullptr;
			restore(old_top[static_cast<size_t>(c) * NR + r], &old.bc, S(k - 1, c, r), S(k, c, r), S(k + 1, c, r),
			        Same_Kind(lower, old.bc.type), &upper->bc, Same_Kind(beyond, old.bc.type));
		}
	Edited();
}

void MODEL_DOMAIN::Delete_Layer(double h, double z)
{
	int c0, r0;
	if (!Section_Place(h, c0, r0))
		return;
	if (NL <= 1)
		return;
	const float level = static_cast<float>(z);
	int s = 1;
	while (s <= NL - 1 && !(S(s, c0, r0) == level))
		++s;
	if (s > NL - 1)
		return;

	// The thinner layer goes; of two equal ones the lower.
	int k = s - 1;
	if (S(s + 1, c0, r0) - S(s, c0, r0) < S(s, c0, r0) - S(s - 1, c0, r0))
	{
		k = s;
		// The top layer's recharge and evapotranspiration zones pass to the new top.
		if (s == NL - 1)
			for (int c = 0; c < NC; ++c)
				for (int r = 0; r < NR; ++r)
				{
					CELL *cell = layers[s - 1]->Cell(c, r);
					const CELL *top = layers[s]->Cell(c, r);
					cell->r_zone = top->r_zone;
					cell->e_zone = top->e_zone;
				}
	}

	const size_t cells = static_cast<size_t>(NC) * NR;
	std::vector<CELL> saved(cells);
	std::vector<double> old_surface(cells);
	for (int c = 0; c < NC; ++c)
		for (int r = 0; r < NR; ++r)
		{
			saved[static_cast<size_t>(c) * NR + r] = *layers[k]->Cell(c, r);
			old_surface[static_cast<size_t>(c) * NR + r] = S(s, c, r);
		}

	layers[k].reset();
	surfaces[s].reset();
	for (int m = s; m < NL; ++m)
		surfaces[m] = std::move(surfaces[m + 1]);
	for (int m = k; m < NL - 1; ++m)
	{
		layers[m] = std::move(layers[m + 1]);
		layers[m]->Set_Index(m);
	}
	--NL;

	for (int c = 0; c < NC; ++c)
		for (int r = 0; r < NR; ++r)
		{
			CELL &old = saved[static_cast<size_t>(c) * NR + r];
			BC_RESTORE restore = Restore_On_Delete(old.bc.type);
			if (!restore)
				continue;
			double low = k > 0 ? S(k - 1, c, r) : 0.0;
			double high = k + 1 <= NL ? S(k + 1, c, r) : 0.0;
			CELL_BC *lower = k == s ? &layers[k - 1]->Cell(c, r)->bc : nullptr;
			CELL_BC *upper = k == s - 1 ? &layers[k]->Cell(c, r)->bc : nullptr;
			restore(old_surface[static_cast<size_t>(c) * NR + r], &old.bc, low, S(k, c, r), high, lower, upper,
			        nullptr);
		}
	for (int c = 0; c < NC; ++c)
		for (int r = 0; r < NR; ++r)
			Move_Point_Source(saved[static_cast<size_t>(c) * NR + r], layers[s - 1]->Cell(c, r));
	Tell_Modules(modules, LAYER_DELETED, s, s - k);
	Edited();
}
