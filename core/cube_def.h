// The model grid: columns, rows and layers of cells with their grid lines and elevation
// surfaces, the shared view state (which slice is shown) and the cell lookups.
#pragma once

#include "core/geometry.h"
#include "core/layr_def.h"
#include "core/surface.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <string>

constexpr int MAX_LAYERS = 60;
// Room the domain keeps for the grid lines of either direction.
constexpr int MAX_GRID_LINES = MAX_COLUMNS + 1;

// View modes of Show_By.
enum
{
	By_Layer = 0,
	By_Row = 1,
	By_Column = 2
};

// A cell's lower x, lower y and bottom elevation, and its extent in each direction.
struct CELL_BOX
{
	double x;
	double y;
	double z;
	double dx;
	double dy;
	double dz;
};

// Where a point lies in the grid (Cell_Of): its column and row, -1 outside the grid in plan,
// and its layer, -1 when no layer of that column holds it (above the top or below the bottom).
struct CELL_PLACE
{
	int layer = -1;
	int column = -1;
	int row = -1;
	bool In_Plan() const { return column >= 0 && row >= 0; }
	bool Inside() const { return layer >= 0 && In_Plan(); }
};

class MODULE; // the shell's module base

// A module registered with the domain; the domain never deletes the module.
struct REGISTERED_MODULE
{
	MODULE *module;
};

class MODEL_DOMAIN
{
public:
	// A uniform grid; counts beyond the limits are cut to them.
	MODEL_DOMAIN(int NC_, int NR_, int NL_, double x0, double y0, double z0, double dx, double dy, double dz);
	// An empty domain filled from the grid file base_name + ".gvg" when it opens; a file
	// that cannot be read leaves the domain empty and says why in Error_Text.
	explicit MODEL_DOMAIN(const char *base_name);
	virtual ~MODEL_DOMAIN();
	MODEL_DOMAIN(const MODEL_DOMAIN &) = delete;
	MODEL_DOMAIN &operator=(const MODEL_DOMAIN &) = delete;

	// One section of the model (SECTION_GRID ...). Load answers 0 for a file it cannot
	// read, or too little memory to read it, leaving the model as it was; Save answers 0
	// when the file refused the text or the text could not be made (Error_Text says why).
	// Load of BND expects the caller to have read the section's four header lines.
	int Load(FILE *file, int section);
	int Save(FILE *file, int section);
	// Why the last Load or Save failed.
	const std::string &Error_Text() const { return error_text; }

	int Columns() const { return NC; }
	int Rows() const { return NR; }
	int Layers() const { return NL; }
	LAYER *Get_Layer(int k) const { return k >= 0 && k < NL ? layers[k].get() : nullptr; }

	uint8_t Show_By() const { return show_by; }
	uint8_t View_Mode() const { return show_by; }
	void Set_View_Mode(uint8_t mode) { show_by = mode; }
	int Current_Column() const { return current_column; }
	int Current_Row() const { return current_row; }
	int Current_Layer() const { return current_layer; }
	void Set_Current_Column(int c);
	void Set_Current_Row(int r);
	void Set_Current_Layer(int l);
	void Next_Slice();
	void Previous_Slice();
	// Whether the current slice of a view (By_Layer, By_Row, By_Column) holds the cell.
	bool Slice_Holds(const CELL *cell, int view) const
	{
		return view == By_Row ? cell->Row() == current_row
			: view == By_Column ? cell->Column() == current_column
								: cell->Layer() == current_layer;
	}
	int View_Cell_Count() const;

	void X_Range(double &low, double &high) const;
	void Y_Range(double &low, double &high) const;
	void Current_Column_X_Range(double &low, double &high) const;
	void Current_Row_Y_Range(double &low, double &high) const;
	void Current_Layer_Z_Range(double &low, double &high) const;
	// X[0..NC] / Y[0..NR] into the caller's array.
	void Column_Lines(double *lines) const;
	void Row_Lines(double *lines) const;
	// Surfaces 0..NL at column 0, row 0 / at (c, r).
	void Base_Elevations(double *elevations) const;
	void Surface_Elevations(int c, int r, double *elevations) const;
	void Set_Surface_Elevation(int k, int c, int r, double value);
	float Surface_Elevation(int k, int c, int r) const;
	void View_Vertical_Range(double &low, double &high) const;

	// Null when any index is outside the grid. Inline: asked for every cell.
	CELL *Cell(int layer, int column, int row) const
	{
		if (layer < 0 || column < 0 || row < 0 || layer >= NL || column >= NC || row >= NR)
			return nullptr;
		return layers[layer]->Grid_Cell(column, row);
	}
	// First column with X[c] <= x <= X[c + 1] (its lines to left and right), -1 when none.
	int Find_Column(double x, double *left = nullptr, double *right = nullptr) const;
	int Find_Row(double y, double *low = nullptr, double *high = nullptr) const;
	// The one answer to "which cell holds this point", for every writer, list and reader that
	// must agree on it: the first column with X[c] <= x <= X[c + 1], the first row likewise,
	// and the first layer from the bottom with bottom <= z <= top, z compared in double with
	// the surfaces as stored. A point on a face shared by two cells belongs to the first
	// (left, lower row, lower layer).
	CELL_PLACE Cell_Of(double x, double y, double z) const;
	// The cell of Cell_Of; null when none holds the point.
	CELL *Find_Cell(double x, double y, double z) const;
	// Inline: the writers and the drawing ask it for every cell.
	CELL_BOX Cell_Box(const CELL *cell) const
	{
		CELL_BOX box{0, 0, 0, 0, 0, 0};
		if (!cell)
			return box;
		int c = cell->Column(), r = cell->Row(), l = cell->Layer();
		// A scratch or spare cell has no place in the grid.
		if (c < 0 || c >= NC || r < 0 || r >= NR || l < 0 || l >= NL)
			return box;
		box.x = X[c];
		box.y = Y[r];
		box.z = S(l, c, r);
		box.dx = X[c + 1] - X[c];
		box.dy = Y[r + 1] - Y[r];
		box.dz = static_cast<double>(S(l + 1, c, r) - S(l, c, r));
		return box;
	}
	CELL_BOX Cell_Box_At(int layer, int column, int row) const;
	int View_Point_Inside(double h, double v) const;
	CELL *Cell_At_View_Point(double h, double v);
	// The layer under a point of a section view, with its bottom and top; -1 when none.
	int View_Point_Cell_Bounds(double h, double v, double *bottom, double *top) const;
	// Appends the cells of a slice (index -1: the current one) of the current view.
	void Slice_Cells(DLLIST<CELL> &list, int index = -1) const;

	double Snap_X(double x);
	double Snap_Y(double y);
	double Snap_Z(double h, double z);
	int Snapped() const { return snapped; }
	void Set_Snap_Tolerance(double tolerance) { snap_tolerance = tolerance; }
	double Snap_Tolerance() const { return snap_tolerance; }

	// Lines of the current view, appended to the caller's list.
	void Horizontal_Line(DLLIST<POINT_3D> &list, int i) const;
	void Vertical_Line(DLLIST<POINT_3D> &list, int i) const;
	void Horizontal_Strip(DLLIST<POINT_3D> &list, int i) const;
	void Vertical_Strip(DLLIST<POINT_3D> &list, int i) const;

	// Grid editing: a column, row or layer is split at a point or merged away with the
	// narrower (thinner) neighbour of an inner line, with the cells, surfaces, conditions
	// and point sources of every layer. A refused request changes nothing. Insertions
	// stop at MAX_COLUMNS, MAX_ROWS and MAX_LAYERS; no deletion removes the last one. Layers
	// are edited in a section view at a point (h, z) of that view.
	void Insert_Column(double x);
	void Insert_Row(double y);
	void Delete_Column(double x);
	void Delete_Row(double y);
	void Insert_Layer(double h, double z);
	void Delete_Layer(double h, double z);
	// Told after every edit of the grid that took effect: a column, row or layer inserted or
	// deleted, or a surface elevation changed, whoever made it (a tool, a dialog, a window);
	// a refused request, a line that snapped onto one that is there or an elevation set to
	// what it was tells nothing. One listener at a time, named by its owner: only that owner
	// drops it again.
	void Set_Edit_Listener(const void *owner, std::function<void()> listener);
	void Drop_Edit_Listener(const void *owner);

	// Cell selection in the current slice. The point lists hold view coordinates; the cells
	// are appended with links that do not own them.
	void Cells_Between(DLLIST<POINT_2D> &points, DLLIST<CELL> &cells);
	void Cells_In_Polygon(DLLIST<POINT_2D> &points, DLLIST<CELL> &cells);
	// The line a new row line or layer surface (horizontal) or column or row line (vertical)
	// through a view point would follow, appended to the caller's list.
	void New_Horizontal_Line(double h, double v, DLLIST<POINT_3D> &preview);
	void New_Vertical_Line(double h, double v, DLLIST<POINT_3D> &preview);

	// The two palette colours a zone is painted with.
	static void Zone_Colours(int zone, int &first, int &second);

	void Register_Module(MODULE *module);
	void Unregister_Module(MODULE *module);
	DLLIST<REGISTERED_MODULE> &Registered_Modules() { return modules; }

private:

	int Load_Grid(FILE *file);
	int Load_Zones(FILE *file, int section);
	int Load_Boundaries(FILE *file);
	int Save_Section(FILE *file, int section);
	// error_text of before, the failure's words and after; empty when no memory is left.
	void Say_Failure(const char *before, std::exception_ptr failure, const char *after);
	int Save_Grid(FILE *file);
	// A surface holds one elevation a column and row of the grid, column by column.
	float &S(int k, int c, int r) const { return surfaces[k][static_cast<size_t>(c) * surface_rows + r]; }
	bool On_Surface(int c, int r) const { return c >= 0 && c < surface_columns && r >= 0 && r < surface_rows; }
	size_t Surface_Cells() const { return static_cast<size_t>(surface_columns) * static_cast<size_t>(surface_rows); }
	// Every surface laid out anew for columns by rows, keeping the elevations both share.
	void Size_Surfaces(int columns, int rows);
	double Snap_To(const double *lines, int last, double value);
	void Reset_Current();
	// The section view's column (By_Row) or row (By_Column) holding h, 0 when none.
	void Section_Cell_Of(double h, int &c, int &r) const;
	// The column and row of the section view under h; false when there is none.
	bool Section_Place(double h, int &c, int &r) const;
	// Column (rows false) or row line insertion and deletion.
	void Insert_Line(bool rows, double at);
	void Delete_Line(bool rows, double at);
	// Half the smallest extent of the cells along each axis of the current view.
	bool Walk_Steps(double &sx, double &sy) const;
	// Tells the edit listener, if any, that the grid changed.
	void Edited() const;
	const void *edit_listener_owner = nullptr;
	std::function<void()> edit_listener;

protected:
	// The grid itself, for a model that is built by other means than editing (an import
	// sizes it from a foreign data set).
	uint8_t show_by = By_Layer;
	int NC = 0;
	int NR = 0;
	int NL = 0;
	int current_layer = -1;
	int current_row = 0;
	int current_column = 0;
	std::unique_ptr<double[]> X;
	std::unique_ptr<double[]> Y;
	SURFACE surfaces[MAX_LAYERS + 1];
	int surface_columns = 0;
	int surface_rows = 0;
	std::unique_ptr<LAYER> layers[MAX_LAYERS];
	int snapped = 0;
	double snap_tolerance = 0.0;
	DLLIST<REGISTERED_MODULE> modules;
	std::string error_text;
};
