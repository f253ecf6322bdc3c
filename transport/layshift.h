// The per-layer values of the transport packages (dispersion, chemical reaction) follow the
// model's layers when the grid editor inserts or removes one. Each array holds one value per
// model layer, index 0 the bottom layer, up to `limit` layers.
#pragma once

#include <vector>

class UI_EVENT;

// A layer was inserted: p is the index of the upper of the two layers the old one was split
// into, n the layer count now. Every layer from p up takes the value of the layer below it,
// and the new layer p - 1 the value of the layer it was split from. Nothing for a p outside
// 1..n-1 or an n above the limit.
void Shift_Layers_For_Insert(const std::vector<double *> &arrays, int p, int n, int limit);

// A layer was removed at surface s (lower 1: the layer below the surface went, 0: the one
// above it), n layers now. The layers above move down one place; when the lower layer went,
// the layer below the surface first takes the value of the one above it. Nothing for a
// surface outside the grid or an n at or above the limit.
void Shift_Layers_For_Delete(const std::vector<double *> &arrays, int s, int lower, int n, int limit);

// A layer event of the model domain (LAYER_INSERTED, LAYER_DELETED) applied to the arrays,
// n layers now; the event's data is freed. 0 for any other event.
int Shift_Layers_For_Event(const UI_EVENT &event, const std::vector<double *> &arrays, int n, int limit);
