// The "Grid Overlay": the model grid of the current view, drawn on top of every other
// layer (type 200). In the plan view the row and column lines; in a row or column
// section the layer surfaces and the cell edges. While the grid editor works on groups
// of rows or columns it shows them, their boundaries and the selected ones.
#pragma once

#include "graphics/drawlayr.h"

class MODEL_DOMAIN;

const int GRID_LAYER_TYPE = 200;

// One group of grid lines, as the grid editor keeps them: the index of its first grid
// line and whether the group is selected.
struct GRID_GROUP
{
	int first_line;
	int selected;
};

// What the layer shows of the groups.
enum
{
	GROUPS_NONE = 0,
	GROUPS_COLUMNS = 1,
	GROUPS_ROWS = 2
};

class GRID_LAYER : public DRAWING_LAYER
{
public:
	GRID_LAYER();
	~GRID_LAYER() override {}
	// Does nothing while the layer is switched off; the flag is not read.
	void Draw_Layer(int flag) override;

	void Set_Domain(MODEL_DOMAIN *domain_) { domain = domain_; }
	MODEL_DOMAIN *Domain() const { return domain; }

	// The grid editor hands its arrays over; they stay the editor's (never freed here)
	// and must hold count entries and count boundary coordinates (x for columns, y for
	// rows).
	void Set_Column_Groups(int count, const GRID_GROUP *entries, const double *boundaries);
	void Set_Row_Groups(int count, const GRID_GROUP *entries, const double *boundaries);
	void Set_Group_Mode(int mode) { group_mode = mode; }
	int Group_Mode() const { return group_mode; }

	// Colours of the grid, the group boundaries and the lines of a selected group.
	static const int GRID_COLOUR = 0;
	static const int BOUNDARY_COLOUR = 10;
	static const int SELECTED_COLOUR = 8;

private:
	void Draw_Plan();
	void Draw_Section();
	void Draw_Groups(int count, const GRID_GROUP *entries, const double *boundaries, int rows);

	int column_group_count = 0;
	int row_group_count = 0;
	const GRID_GROUP *column_groups = nullptr;
	const GRID_GROUP *row_groups = nullptr;
	int group_mode = GROUPS_NONE;
	const double *column_boundaries = nullptr;
	const double *row_boundaries = nullptr;
	MODEL_DOMAIN *domain = nullptr;
};
