// The record of one finite-difference cell: position, zone numbers, active flags,
// transport part and boundary condition.
#pragma once

#include "core/cellbc.h"
#include "core/celltran.h"

#include <cstdint>

class CELL
{
public:
	CELL() {}
	// Copies every field; the condition and the transport part are deep copies.
	CELL(const CELL &other) = default;
	CELL &operator=(const CELL &other) = default;
	~CELL() {}

	int Column() const { return column; }
	int Row() const { return row; }
	int Layer() const { return layer; }
	void Set_Position(int column_, int row_, int layer_)
	{
		column = static_cast<int16_t>(column_);
		row = static_cast<int16_t>(row_);
		layer = static_cast<int16_t>(layer_);
	}

	int32_t K_Ref() const { return k_zone; }
	void Set_K_Ref(int32_t zone) { k_zone = zone; }
	int32_t S_Ref() const { return s_zone; }
	void Set_S_Ref(int32_t zone) { s_zone = zone; }
	int16_t R_Ref() const { return r_zone; }
	void Set_R_Ref(int16_t zone) { r_zone = zone; }
	int16_t E_Ref() const { return e_zone; }
	void Set_E_Ref(int16_t zone) { e_zone = zone; }
	int16_t Z_Ref() const { return z_zone; }
	void Set_Z_Ref(int16_t zone) { z_zone = zone; }
	int16_t Disp_Ref() const { return disp_zone; }
	void Set_Disp_Ref(int16_t zone) { disp_zone = zone; }
	int16_t Init_Ref() const { return init_zone; }
	void Set_Init_Ref(int16_t zone) { init_zone = zone; }
	int16_t Cncn_Ref() const { return cncn_zone; }
	void Set_Cncn_Ref(int16_t zone) { cncn_zone = zone; }
	int16_t Chrc_Ref() const { return chrc_zone; }
	void Set_Chrc_Ref(int16_t zone) { chrc_zone = zone; }
	int Active() const { return active; }
	void Set_Active(int value) { active = static_cast<uint8_t>(value); }
	int Transport_Active() const { return transport_active; }
	void Set_Transport_Active(int value) { transport_active = static_cast<uint8_t>(value); }

	// The condition and the transport part end in padding that the two wide zone numbers
	// fill: 80 bytes a cell, not 88.
	[[no_unique_address]] CELL_BC bc;
	int32_t k_zone = 1; // conductivity
	[[no_unique_address]] CELL_TRANSPORT_DATA mt3d_bnd;
	int32_t s_zone = 1; // storage
	// -1 while the cell is free in its pool page, -2 when taken but not yet numbered.
	int16_t column = -1;
	int16_t row = -1;
	int16_t layer = -1;
	int16_t r_zone = 1;    // recharge
	int16_t e_zone = 1;    // evapotranspiration
	int16_t z_zone = 1;    // zone budget
	int16_t disp_zone = 1; // dispersivity
	int16_t init_zone = 1; // initial concentration
	int16_t cncn_zone = 0; // constant concentration; 0 for none
	int16_t chrc_zone = 1; // chemical reaction
	uint8_t active = 1;
	uint8_t transport_active = 1;
};

static_assert(sizeof(CELL) <= 80, "a cell takes 80 bytes: the model holds up to fifteen million");
