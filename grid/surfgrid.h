// Reader of Surfer grid files, text ("DSAA") and binary ("DSBB"): the grid's size and
// extent, then its node values one at a time, row after row from y min upward and from
// x min to x max within a row. Node (c, r) lies at x min + c (x max - x min) / (nx - 1),
// y min + r (y max - y min) / (ny - 1); the callers apply that mapping.
#pragma once

#include "core/textio.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class SURFER_GRID
{
public:
	// Largest number of nodes along either side (the binary header's counts are 16-bit),
	// and in the whole grid (every node may become an interpolation sample).
	static constexpr long MAX_SIDE = 32767;
	static constexpr long MAX_NODES = 16L * 1024 * 1024;

	SURFER_GRID() {}
	~SURFER_GRID() { Close(); }
	SURFER_GRID(const SURFER_GRID &) = delete;
	SURFER_GRID &operator=(const SURFER_GRID &) = delete;

	// 1 when the file is a Surfer grid whose header is sound; 0 otherwise, with the reason
	// in Error_Text (the header fields read so far stay readable). One opening per object.
	int Open(const char *path);
	// The next node value, valid until the next call; null once nx * ny values have been
	// handed out, and from then on. A file that ends early or holds a value that is not a
	// finite number gives null at that point instead, with Failed set.
	const double *Next_Value();
	void Close();

	// -1 not recognised (or not opened), 0 text, 1 binary.
	int Format() const { return format; }
	long Columns() const { return columns; }
	long Rows() const { return rows; }
	double X_Min() const { return x_min; }
	double X_Max() const { return x_max; }
	double Y_Min() const { return y_min; }
	double Y_Max() const { return y_max; }
	double Z_Min() const { return z_min; }
	double Z_Max() const { return z_max; }

	// 1 when the opening was refused or the values could not all be read.
	int Failed() const { return failed; }
	// Why, naming the file.
	const std::string &Error_Text() const { return error_text; }

private:
	int Open_Text();
	int Open_Binary();
	int Check_Header();
	int Fail(const std::string &why);
	// Text: the next line of the file (without its end) or the next number, across lines.
	int Read_Line(std::string &line);
	int Next_Token(std::string &token);
	int Fill();
	int Read_Text_Row();
	const double *Next_Binary();

	FILE *file = nullptr;
	std::string path;
	int format = -1;
	long columns = 0;
	long rows = 0;
	double x_min = 0.0, x_max = 0.0;
	double y_min = 0.0, y_max = 0.0;
	double z_min = 0.0, z_max = 0.0;
	long column_position = 0;
	long row_position = -1;
	std::unique_ptr<double[]> values;
	int failed = 0;
	std::string error_text;

	// Block of the file being taken apart.
	static constexpr size_t BLOCK = 1 << 16;
	std::unique_ptr<char[]> block;
	size_t block_at = 0;
	size_t block_end = 0;
};
