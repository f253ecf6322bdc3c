// MF_EXPORTER: writes whole layers, columns or rows of the current output time of a head or
// drawdown file to text, as a matrix of numbers or as lines of cell-centre coordinates and a
// value (XY(Z) value tables), into one file or one file per slice.
//
// Slice shapes, as the reader delivers them (width x height, the first row of the buffer
// first): a layer columns x rows, row 1 first; a column rows x layers, layer 1 first; a row
// columns x layers, layer 1 first. Rows are numbered from the north, layers from the top.
//
// Every fault is thrown as std::runtime_error with the text the user is shown; files already
// written stay. What the settings ask is checked before any file is touched: a number format
// that is not one of the offered ones, values per line below 1, a grid that does not fit the
// data file, a nonuniform or deformed grid without its grid file.
#pragma once

#include "core/safefile.h"
#include "runsmith/rs_sett.h"

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class MF_DATA;

class MF_EXPORTER
{
public:
	// time: the output time (1-based) whose slices are written.
	MF_EXPORTER(MF_DATA *data, EXPORT_SETTINGS *settings, int time = 1);
	virtual ~MF_EXPORTER();
	MF_EXPORTER(const MF_EXPORTER &) = delete;
	MF_EXPORTER &operator=(const MF_EXPORTER &) = delete;

	// A layer, column or row number (from 1); in a single file a slice may come twice, in
	// multiple files only once.
	void Add_Slice(int n);
	void Set_File_Name(const std::string &name) { file_name = name; }
	void Export();

	// The file of slice n (-1: the single file) created, and the buffer made.
	void Initialize(int n);
	void Read_Slice(int n);
	void Write_Slice(int n);
	void Close();

	const std::vector<int> &Slices() const { return slices; }
	// The files written so far, in the order they were created.
	const std::vector<std::string> &Written() const { return written; }
	// The file of slice n when each slice has its own: the name up to its last '.', then
	// "L", "C" or "R" and n, then ".txt".
	std::string Slice_File_Name(int n) const;

private:
	void Check_Settings() const;
	void Write_Matrix();
	void Write_Values(int n);
	// The numbers in the number format, single blanks between them.
	void Write_Line(std::initializer_list<double> numbers);
	void Uniform_Coordinates();
	double Node_X(int column) const;
	double Node_Y(int row) const;
	double Node_Z(int layer, int column, int row) const;
	bool Cutoff_Passes(double value) const;
	int Count_Of(int export_by) const;

	MF_DATA *data;
	int time;
	EXPORT_SETTINGS *settings;
	// The export replaces an earlier file of its name only when it is whole.
	std::unique_ptr<SAFE_FILE> safe;
	FILE *output = nullptr;
	std::string output_name;
	std::vector<int> slices;
	std::string file_name;
	int slice_width = 0;
	int slice_height = 0;
	std::unique_ptr<float[]> buffer;
	std::string format; // "%" and the number format
	std::vector<std::string> written;
};
