// CELL_LAYER: the base of the display layers that show the cells of the model domain
// (walls, zones, inactive cells, boundary conditions). The owning module sets the domain
// whose cells it shows. ZONE_LAYER adds what the layers of one number per cell share (a
// zone number or a condition type): painting in the number's colours, or drawing only the
// borders between numbers.
#pragma once

#include "graphics/drawlayr.h"

#include <functional>
#include <string>

class CELL;
class MODEL_DOMAIN;
struct UI_PALETTE;

class CELL_LAYER : public DRAWING_LAYER
{
public:
	CELL_LAYER() {}
	~CELL_LAYER() override {}
	// Whether the cell takes part in the flow model.
	virtual int Cell_Active(const CELL *cell) const;
	// Whether the edge between two neighbouring cells is a border of this layer. The base
	// outlines an inactive cell where it meets an active one: the second cell's active flag.
	virtual int Differs(const CELL *first, const CELL *second) const;

	MODEL_DOMAIN *Model_Domain() const { return domain; }
	void Set_Model_Domain(MODEL_DOMAIN *domain_) { domain = domain_; }

	// The slice the layer shows is laid out as positions across the view (columns in plan
	// and by row, rows by column), each a stack of cells upwards (rows in plan, layers in
	// the sections).
	int Positions() const;
	int Stack_Height() const;
	// Adds one to the counter and answers the cell at (position, counter) of the slice;
	// null outside the grid.
	CELL *Cell_At(int &counter, int position) const;
	// The cell's rectangle in the view: horizontal h1..h2, vertical v1..v2.
	void View_Box(const CELL *cell, double &h1, double &v1, double &h2, double &v2) const;

	// The borders of the whole slice in colour 0: the frame of the grid, then every edge
	// between neighbours for which Differs holds and, unless the condition type is -1,
	// one of the two cells has that condition type.
	void Draw_Outlines(int condition_type);

protected:
	// Every cell of the slice, position by position upwards; the drawing progress moves one
	// step a cell. Nothing without a domain or a device.
	void Walk_Cells(const std::function<void(CELL *)> &visit);
	// In plan, each column of the slice cut into runs of consecutive cells with the same
	// key; a run whose key `fill` accepts (setting the palette) is one filled rectangle.
	// The drawing progress moves one step a cell.
	void Paint_Runs(const std::function<int(const CELL *)> &key,
		const std::function<int(int key, const CELL *first, UI_PALETTE &palette)> &fill);

	MODEL_DOMAIN *domain = nullptr;

private:
	// The drawing progress set to the slice's cells; 0 without a domain or a device.
	int Start_Slice();
	int Qualifies(const CELL *a, const CELL *b, int condition_type) const;
	void Draw_Frame();
};

// The number of cells of the slice the domain shows: columns x rows in plan, columns x
// layers by row, rows x layers by column; 0 without a domain.
int Cells_In_View(const CELL_LAYER *layer);

// The single-cell painters the edit modules repaint a cell through while the user edits.
// Each paints only a cell of the slice the layer shows; a layer without a device paints
// nothing and says so on the standard output.
// Fills the cell's rectangle with the fill {pattern, colour 1, colour 2}; colours 15 and 15
// clear the cell instead.
void Paint_Cell(CELL_LAYER *layer, const CELL *cell, int colour1, int colour2, int pattern);
// Paint_Cell with pattern 9, then Outline_Cell; (11, 4) is the inactive-cell look.
void Paint_Cell_Outlined(CELL_LAYER *layer, const CELL *cell, int colour1, int colour2);
// The look of an ordinary cell: filled in colour 15, outlined in colour 0.
void Clear_Cell(CELL_LAYER *layer, const CELL *cell);
inline void View_Cell_Rect(CELL_LAYER *layer, const CELL *cell)
{
	Clear_Cell(layer, cell);
}
// The cell's sides in colour 0 where they lie on the grid's edge or where the layer's
// Differs holds for the neighbour across them.
void Outline_Cell(CELL_LAYER *layer, const CELL *cell);

// A layer that shows one number of each cell. Painted, each cell (or run of cells) takes
// the two colours Zone_Colours gives its number; with Outlines set only the borders
// between different numbers are drawn. Its settings window switches Outlines.
class ZONE_LAYER : public CELL_LAYER
{
public:
	ZONE_LAYER(const char *name, const char *settings_title);
	// The number the layer shows for a cell.
	virtual int Zone(const CELL *cell) const = 0;
	int Differs(const CELL *first, const CELL *second) const override;
	// With Outlines the borders between zones (Draw_Outlines(-1)), else Paint_Zones.
	void Draw_Layer(int flag) override;
	// "Draw as outlines" under the layer's settings title.
	UI_WINDOW_OBJECT *Edit_Settings() override;

	int Outlines() const { return outlines; }
	void Set_Outlines(int flag) { outlines = flag; }
	// The results show the zones' borders only, over the result drawing; leaving them gives
	// back the look the user chose. The chosen look is kept with the layer, so a layer made
	// later never takes another's.
	void Take_Results_Look(int on)
	{
		if (on && chosen_outlines < 0)
		{
			chosen_outlines = outlines;
			outlines = 1;
		}
		else if (!on && chosen_outlines >= 0)
		{
			outlines = chosen_outlines;
			chosen_outlines = -1;
		}
	}
	const char *Settings_Title() const { return settings_title.c_str(); }

protected:
	// The painted look; Draw_Zone_Runs unless a layer paints otherwise.
	virtual void Paint_Zones() { Draw_Zone_Runs(); }
	// The conductivity and storage look: in plan each column cut into runs of equal zones
	// (inactive cells and zone 1 too), each run filled solid when its two colours are
	// equal, else in pattern 9; in a section every active cell whose zone is not 1.
	void Draw_Zone_Runs();
	// Every active cell of the slice whose zone `paints` accepts, in pattern 9, in any view.
	void Draw_Zone_Cells(int (*paints)(int zone));

	int outlines = 0;
	int chosen_outlines = -1; // while the results show borders only
	std::string settings_title;
};

// The base of the layers that show the cells of one boundary-condition type (and of the
// transport source layers): borders lie between cells of different condition types.
// Painted, the active cells of the layer's type take its two colours in pattern 9; with
// Outlines set only the borders that touch a cell of the type are drawn, with the frame.
class BND_LAYER : public ZONE_LAYER
{
public:
	static const int CONDITION_LAYER_TYPE = 45;

	BND_LAYER(const char *name, const char *settings_title);
	int Zone(const CELL *cell) const override;
	// The drawing of a condition layer: its type and colours.
	void Draw(int condition_type, int colour1, int colour2);

protected:
	// In plan, each column cut into runs of active cells of the type, one rectangle a run.
	void Draw_Runs(int condition_type, int colour1, int colour2);
};
