// The calculator of the "Velocity Overlay": for the slice the drawing shows (a layer in
// plan, a row or a column in section) it reads the heads of the chosen output time, finds
// the seepage velocity of every cell from the Darcy fluxes through its faces, and makes the
// regular and the user's own vectors. It also exports the velocities of every cell.
//
// A face between two cells carries -Keff (h2 - h1) / D, D the signed distance of the two
// centres and Keff the series mean of the two half cells and any wall on the face; a face
// on the slice's edge carries only the inflow of a general-head cell. A cell's component is
// the mean of its two opposite faces over its effective porosity. Everything is in model
// units; velocities come out in the conductivity unit.
#pragma once

#include <cstdio>
#include <vector>

#include "contour/slicesrc.h"
#include "results/vl_bcalc.h"
#include "widgets/events.h"
#include "widgets/mwevents.h"

class CELL;
class DRAWING_LAYER;
class K_PROPERTY;
class MODEL_DOMAIN;
class STORAGE_PROPERTY;
class WALL_RECORD;
class WATER_TABLE;

// Events the calculator takes: add and delete a custom vector (data: a PLANE_POINT made
// with new) and the export of every cell.
const EVENT_TYPE VL_EXPORT = EXPORT;

// What the flux of a face needs of a cell, gathered once per slice.
struct VL_CELL_FACTS
{
	const CELL *cell = nullptr;
	double k[3] = {0.0, 0.0, 0.0}; // along the slice's horizontal, vertical and third axis
	double porosity = 0.0;        // effective; 0 without a storage record
	const WALL_RECORD *wall = nullptr;
	bool active = false;
	bool ghb = false;
};

class VL_LCALC : public VL_BCALC
{
public:
	// layer: whose view bytes choose the slice. heads: the head file (not owned).
	// water_table: hides vectors in dry and unsaturated ground; may be null.
	VL_LCALC(UI_WINDOW_OBJECT *owner, MODEL_DOMAIN *domain, DRAWING_LAYER *layer, SLICE_SOURCE *heads,
		WATER_TABLE *water_table);
	~VL_LCALC() override;

	int Has_Data() override { return 1; }
	// The layer takes its orientation; the slice's heads, grid lines and cells are read.
	void Read_Data() override;
	void Create_Objects() override;
	EVENT_TYPE Event_Filter(const UI_EVENT &event) override;

	double X_Coordinate(int x) override;
	double Y_Coordinate(int x, int y) override;
	double Z_Coordinate(int x, int y, int z) override;
	void Calculate_Vectors() override;
	VELOCITY_VECTOR *Create_Vector(double x, double y) override;
	int Hidden_By_Water_Table(double x, double y);

	// Writes a line "%15.7g " x 6 per cell (centre, then vx, vy, vz): the bottom layer
	// first, rows from the smallest y, columns from the west. The view is restored.
	void Export(FILE *file);
	// The output time of the heads shown, as their owner answers it.
	int Output_Time() const { return heads_file ? heads_file->Current_Time() : 1; }

	// The component tables, [y][x] of the slice.
	double VX(int x, int y) const { return vx[Index(x, y)]; }
	double VY(int x, int y) const { return vy[Index(x, y)]; }
	double VZ(int x, int y) const { return vz[Index(x, y)]; }
	int View() const { return view; }
	// The effective conductivity of two half cells of signed widths w1, w2 and any walls
	// between them: |D| / (|w1|/2K1 + |w2|/2K2 + sum tw/Kw), D = (w1 + w2) / 2; 0 where a
	// conductivity is not positive.
	static double Effective_K(double k1, double w1, double k2, double w2, const double *walls, int wall_count);

private:
	size_t Index(int x, int y) const { return static_cast<size_t>(y) * (SIZE_X + 1) + x; }
	// Sizes, grid lines, heads and cells of slice s (file order) of the view.
	void Load_Slice(int s);
	void Size_For_View();
	const VL_CELL_FACTS *Slice_Cell(int x, int y) const { return &facts[static_cast<size_t>(y) * SIZE_X + x]; }
	VL_CELL_FACTS Facts_Of(const CELL *cell) const;
	CELL *Cell_At(int x, int y, int z) const;
	double K_Along(const CELL *cell, int axis) const;
	double Porosity(const CELL *cell) const;
	// The flux between the cells before and at index i along the axis (0 horizontal,
	// 1 vertical) of slice row or column `at`.
	double Face_Flux(int axis, int x, int y);
	// -Keff / D of the face between slices i - 1 and i at (x, y), i the slice or the next.
	double Face_Factor_Z(int x, int y, int i);
	// Z_Coordinate, from the lines kept for the slice where it has them.
	double Z_Line(int x, int y, int z);
	// Keff and D of a face between two cells with the walls that lie on it.
	double Face_K(const VL_CELL_FACTS *earlier, const VL_CELL_FACTS *later, int axis, double w1, double w2,
		double *D) const;
	// The general-head inflow through the edge face of the cell on the axis (as a
	// component along the growing coordinate), 0 when there is none.
	double Boundary_Flux(const CELL *cell, float head, int axis, int first);
	int Boundary_Values(const CELL *cell, double *head, double *conductance) const;
	int Axis_Grows(int axis) const;
	void Calculate_X();
	void Calculate_Y();
	void Calculate_Z();
	void Collect_Properties();
	// Nonzero when the point lies inside the slice (sign tests).
	int Inside_View(double x, double y);

	MODEL_DOMAIN *domain;
	DRAWING_LAYER *layer;
	SLICE_SOURCE *heads_file;
	WATER_TABLE *water_table;
	int view = 0;
	int slice = 0;
	std::vector<double> vx, vy, vz, node_vel;
	std::vector<double> h_lines, plan_v_lines, perp_lines;
	std::vector<double> section_y; // sections: Y_Coordinate by (x, y), (SIZE_X + 1) per row
	std::vector<float> heads, p_heads, n_heads;
	std::vector<CELL *> cells;   // of the slice, SIZE_X per row
	std::vector<CELL *> p_cells; // of the slices before and after it (null outside)
	std::vector<CELL *> n_cells;
	std::vector<VL_CELL_FACTS> facts, p_facts, n_facts;
	std::vector<double> plan_z;  // plan: Z_Coordinate of slices s - 1 .. s + 2 per cell
	std::vector<const K_PROPERTY *> k_zones;          // by zone number
	std::vector<const STORAGE_PROPERTY *> s_zones;   // by zone number
	std::vector<double> anisotropy;                  // top layer first; empty: none
};
