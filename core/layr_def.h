// One model layer: its cells by column and row, drawn from the layer's own pool, and the
// text sections its cells are saved in.
#pragma once

#include "core/cellpool.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The grid's limits: a model has at most this many columns and rows (and MAX_LAYERS
// layers); a grid edit may reach them but never pass them.
constexpr int MAX_COLUMNS = 500;
constexpr int MAX_ROWS = 500;

// Section numbers of the layer and domain Load and Save.
enum
{
	SECTION_GRID = 0,
	SECTION_K_PROP = 1,
	SECTION_S_PROP = 2,
	SECTION_R_PROP = 3,
	SECTION_E_PROP = 4,
	SECTION_BND = 5,
	SECTION_ZBUD = 6
};

// Name of a section as the files and the trace log use it ("GRID", "K_PROP" ...).
const char *Section_Name(int section);

// How a layer's table of cells goes: a large table takes a huge block, kept for reuse when
// the layer goes (hugemem.h).
struct LAYER_TABLE_RELEASE
{
	bool huge = false;
	void operator()(CELL **table) const;
};

class LAYER : public CELL_POOL
{
public:
	// Takes (NC + 1) x (NR + 1) cells: one spare column and row beyond the grid. flags, when
	// given, are the cells' active flags as a GRID section gives them (Read_Section).
	LAYER(int NC_, int NR_, int index_, const int32_t *flags = nullptr);
	~LAYER() override;
	LAYER(const LAYER &) = delete;
	LAYER &operator=(const LAYER &) = delete;

	int Columns() const { return NC; }
	int Rows() const { return NR; }
	int Index() const { return index; }

	// The table entry; the spare column and row have cells, everything beyond is null.
	// Memory grows with the layer's cells: no table or cell beyond them is kept.
	CELL *Cell(int column, int row) const;
	// The cell of a column and row inside the grid, unchecked: for callers that checked.
	CELL *Grid_Cell(int column, int row) const { return Entry(column, row); }

	void Insert_Column(int a);
	void Delete_Column(int a);
	void Insert_Row(int a);
	void Delete_Row(int a);
	// Numbers every grid cell with its column, row and this layer's index.
	void Renumber();
	// Every cell, the spare ones too, made as a new layer of this size and that index makes
	// it (no condition, schedule or wall; zones and flags as a new cell has them), in
	// place: a grid read anew over one of its size keeps its cells. flags, when given, are
	// the cells' active flags as a GRID section gives them (Read_Section).
	void Renew_Cells(int index_, const int32_t *flags = nullptr);
	void Set_Index(int index_);

	// Reads this layer's section: one ignored line, then the row lines from the last row
	// to the first. On failure the cells are unchanged, the answer is 0 and error says why.
	int Load(FILE *file, int section, std::string *error = nullptr);
	// Writes this layer's section; 0 when the file refused the text.
	int Save(FILE *file, int section);
	// The text Save writes for a GRID or zone section, in place of text's contents. It only
	// reads the cells, so that several layers' texts can be made at once.
	void Section_Text(int section, std::vector<char> &text) const;

	// The two halves of Load, so that a reader of several layers can check them all
	// before changing any. The values, NC x NR of them, are kept in file order (row lines
	// from the last row); rows is the number of row lines read.
	int Read_Section(FILE *file, int section, int32_t *values, int &rows, std::string *error) const
	{
		return Read_Section(file, section, NC, NR, index, values, rows, error);
	}
	// The same for a layer of that size and index that has no cells yet.
	static int Read_Section(FILE *file, int section, int columns, int row_count, int layer_index, int32_t *values,
	                        int &rows, std::string *error);
	// The same from lines given one by one: next_line sets a line's characters (without
	// its line end) and answers false at the end of the text.
	using NEXT_LINE = std::function<bool(const char *&text, size_t &length)>;
	static int Read_Section(const NEXT_LINE &next_line, int section, int columns, int row_count, int layer_index,
	                        int32_t *values, int &rows, std::string *error);
	void Apply_Section(int section, const int32_t *values, int rows);
	// What Read_Section says in the trace of a layer's section read, for readers that parse
	// the section themselves.
	static void Trace_Load(int section);

private:
	int NC;
	int NR;
	int index;
	// [column][row] for the grid and its spare column and row, sized to the layer:
	// table_columns by table_rows entries.
	std::unique_ptr<CELL *[], LAYER_TABLE_RELEASE> table;
	int table_columns = 0;
	int table_rows = 0;

	CELL *&Entry(int column, int row) const { return table[static_cast<size_t>(column) * table_rows + row]; }
	// The table laid out anew for that many columns and rows, keeping the entries both share;
	// new entries are null.
	void Size_Table(int columns, int rows);
};
