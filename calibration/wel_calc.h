// WELL_HEAD_CALCULATOR: the water level inside a pumping well at one time step, from the
// heads the engine wrote for every layer of the well's column (the extended head-versus-time
// file, calibration/cxo_file.h). The well's screened cells below their water table take part
// with their screened length (saturated screen); the others as in an unconfined balance:
//
//     C hw^2 + 2 A hw - (D + 2 B) - q = 0,   q = Q ln(r0 / rw) / pi
//     A = sum K L, B = sum K L h over the saturated cells; C = sum K, D = sum K h^2 over
//     the unsaturated ones; r0 the largest equivalent well-block radius of the well's cells
//     (Peaceman: 0.28 sqrt(dx^2 u + dy^2 / u) / (sqrt(u) + 1 / sqrt(u)), u = sqrt(ky / kx)),
//     rw the well's radius, Q its pumping rate at the time (conductivities and rates in
//     internal units).
//
// The larger root is the well head; the correction of a point's head h is (well head - h).
// Where no well head can be computed (no such well, not active, radius 0, a head beyond
// 1e29, a conductivity of 0, no wet screened cell, no real root) the correction is 0 and
// Reason says why, so the corrected value is the calculated one and never a NaN.
#pragma once

#include "shell/prop_mod.h"

#include <string>
#include <vector>

class CELL;
class MODEL_DOMAIN;
class MODEL_UNITS;
class OBS_POINT;
class WELL;
class WELL_OVERLAY;

// What the calculator takes of the model: none of it is owned.
struct WELL_HEAD_MODEL
{
	MODEL_DOMAIN *domain = nullptr;
	WELL_OVERLAY *wells = nullptr;
	PROPERTY_LIST *conductivity = nullptr;
	const MODEL_UNITS *units = nullptr;
	// The horizontal anisotropy factor of each layer, top layer first (NL values), or
	// null when the conductivities come from the zones alone.
	const double *factors = nullptr;
};

class WELL_HEAD_CALCULATOR
{
public:
	// layer_heads: the head of each layer of the point's column, index 0 the bottom layer;
	// time: the end of the time step.
	WELL_HEAD_CALCULATOR(const WELL_HEAD_MODEL &model, const OBS_POINT *point, const std::vector<double> &layer_heads,
		double time);

	// The amount to add to the point's head h: the well head - h, or 0 (see Reason).
	double Correction(double h);
	// Why the last Correction gave 0 for a usable well; empty when it had nothing to say
	// (no well linked, or the well head was computed).
	const std::string &Reason() const { return reason; }

	// The well head of an active well; NaN-free: 0 correction cases set Reason and answer
	// the point's head given to Correction.
	double Well_Head(WELL *well, double h);
	// Peaceman's equivalent well-block radius of a cell; 0 when its kx is 0 or unknown.
	double Equivalent_Radius(const CELL *cell);
	double Well_Equivalent_Radius(WELL *well);
	// The length of the well's screens inside the cell.
	double Screen_Length(const CELL *cell, WELL *well);
	// Whether the top of the well's screened part in the cell lies at or below the cell's
	// head.
	bool Screen_Saturated(const CELL *cell, WELL *well);
	// The cell's conductivity: kx (times the square root of its layer's factor), else
	// sqrt(kx ky) of its zone; -1 when the cell's zone is not in the list.
	double Cell_Conductivity(const CELL *cell);

private:
	double Factor(const CELL *cell) const;
	const class K_PROPERTY *Zone(const CELL *cell) const;

	WELL_HEAD_MODEL model;
	const OBS_POINT *point;
	std::vector<double> heads;
	double time;
	std::string reason;
};
