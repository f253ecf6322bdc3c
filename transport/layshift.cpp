/*
 * Moves per-layer values within their arrays so that they stay with their layers after an
 * insertion or removal.
 */
#include "transport/layshift.h"

#include "core/gridsvc.h"
#include "kit/ui_evt.h"

void Shift_Layers_For_Insert(const std::vector<double *> &arrays, int p, int n, int limit)
{
	if (p < 1 || p >= n || n > limit)
		return;
	for (double *values : arrays)
	{
		// Runs from the top down so that no value is overwritten before it is copied: with p = 2
		// and n = 4, a, b, c becomes a, b, b, c.
		for (int k = n - 1; k >= p; --k)
			values[k] = values[k - 1];
		values[p - 1] = values[p];
	}
}

void Shift_Layers_For_Delete(const std::vector<double *> &arrays, int s, int lower, int n, int limit)
{
	if (s < 0 || s > n || n >= limit || (lower && s < 1))
		return;
	for (double *values : arrays)
	{
		if (lower)
			values[s - 1] = values[s];
		// Reads up to index n, the old top layer, which is why n must be below the limit.
		for (int k = s + 1; k <= n; ++k)
			values[k - 1] = values[k];
	}
}

int Shift_Layers_For_Event(const UI_EVENT &event, const std::vector<double *> &arrays, int n, int limit)
{
	if (event.type == LAYER_INSERTED)
	{
		int *p = static_cast<int *>(event.data);
		if (p)
			Shift_Layers_For_Insert(arrays, *p, n, limit);
		// An insertion carries a single int and a deletion an array, so each is freed in its own
		// form.
		delete p;
		return 1;
	}
	if (event.type == LAYER_DELETED)
	{
		int *data = static_cast<int *>(event.data);
		if (data)
			Shift_Layers_For_Delete(arrays, data[0], data[1], n, limit);
		delete[] data;
		return 1;
	}
	return 0;
}
