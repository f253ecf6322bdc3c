/*
 * Copies grid, unit, boundary and porosity data out of a model domain into members, then puts them
 * out as fixed-width text for the particle tracker. The layer-wise reads refill the same one-layer
 * buffers, so a layer has to be written before the next is read. Tops and bottoms also need
 * Alloc_Top_Bot before the first read. The model counts rows and layers from the opposite end to
 * the file, so row output runs from the last row down and layer numbers are turned round. Widths
 * and porosities are checked for whether their short text still carries the value, and get more
 * digits where it does not.
 */
#include "translate/mpt_base.h"

#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/numtext.h"
#include "properties/propdef.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The pointers refer into the caller's vectors and own nothing, so they hold only while the array
// is neither resized nor cleared.
std::vector<double *> Columns_Of(std::vector<std::vector<double>> &array)
{
	std::vector<double *> pointers;
	for (std::vector<double> &column : array)
		pointers.push_back(column.data());
	return pointers;
}

// The text of a format when it reads back as the value, else the most digits the width holds.
std::string Whole_Value(const char *format, int width, double value)
{
	std::string text = Gv_Format(format, value);
	// Reading the text back shows whether digits were lost. With "%11.4e", 0.1 becomes 1.0000e-01
	// and is kept, while 123.456 becomes 1.2346e+02, reads back as 123.46 and goes to Real_Text
	// instead.
	if (std::strtod(text.c_str(), nullptr) != value)
		text = PACKAGE_TRANSLATOR::Real_Text(width, value, 9);
	return text;
}

} // namespace

MEMORY_TO_MODPATH::MEMORY_TO_MODPATH(MODEL_DOMAIN *model_, const std::string &file_name_, PROPERTY_LIST *storage_,
                                     const int *units_, LAYER_TYPE_LIST *layer_types_)
	: storage(storage_), unit_table(units_), layer_type_list(layer_types_)
{
	model = model_;
	Set_File_Name(file_name_);
	// Sized once for one layer, and indexed column first; Read_Boundary overwrites each entry and
	// relies on this size.
	boundary.assign(static_cast<size_t>(model->Columns()), std::vector<int>(static_cast<size_t>(model->Rows()), 0));
}

MEMORY_TO_MODPATH::~MEMORY_TO_MODPATH()
{
}

int MEMORY_TO_MODPATH::Read_Layer_Count()
{
	layers = model->Layers();
	return 1;
}

int MEMORY_TO_MODPATH::Read_Row_Count()
{
	rows = model->Rows();
	return 1;
}

int MEMORY_TO_MODPATH::Read_Column_Count()
{
	columns = model->Columns();
	return 1;
}

int MEMORY_TO_MODPATH::Read_Spare()
{
	spare = 0;
	return 1;
}

int MEMORY_TO_MODPATH::Read_Uniform_Flag()
{
	// The flag holds until a cell's thickness differs from that of column 0, row 0 in its own
	// layer. Layers are not compared with each other, so thicknesses of 5 and 8 in two flat layers
	// still give 1. The comparison is exact, without a tolerance.
	uniform_flag = 1;
	for (int k = 0; k < model->Layers() && uniform_flag; ++k)
	{
		double first = model->Cell_Box_At(k, 0, 0).dz;
		for (int c = 0; c < model->Columns() && uniform_flag; ++c)
			for (int r = 0; r < model->Rows(); ++r)
				if (model->Cell_Box_At(k, c, r).dz != first)
				{
					uniform_flag = 0;
					// This leaves the row loop only; the cleared flag in the outer conditions ends
					// the other two.
					break;
				}
	}
	return 1;
}

int MEMORY_TO_MODPATH::Read_Units()
{
	// Entry i names the slot of the unit table that fills units[i], so units[0] comes from slot 7,
	// which is why the table needs 8 entries. A null table or a zero slot leaves the unit 0.
	static const int from[6] = {7, 1, 4, 3, 2, 6};
	for (int &unit : units)
		unit = 0;
	for (int i = 0; i < 6; ++i)
		if (unit_table && unit_table[from[i]])
			units[i] = unit_table[from[i]];
	// The same numbers stand, negated, on the BUDGET and HEAD(BINARY) lines of modpath.in; change
	// them together.
	units[6] = 50;
	units[7] = 52;
	return 1;
}

int MEMORY_TO_MODPATH::Read_Boundary(int layer)
{
	for (int c = 0; c < model->Columns(); ++c)
		for (int r = 0; r < model->Rows(); ++r)
		{
			// A missing or inactive cell gives 0, a constant-head cell -1 and any other active
			// cell 1.
			const CELL *cell = model->Cell(layer, c, r);
			if (!cell || !cell->Active())
				boundary[c][r] = 0;
			else
				boundary[c][r] = cell->bc.type == BC_CONSTANT_HEAD ? -1 : 1;
		}
	return 1;
}

int MEMORY_TO_MODPATH::Read_Layer_Types()
{
	// At most 60 entries are taken, which Write_Layer_Types relies on for its line breaks. A null
	// list leaves the vector empty, and Write_Model_Top_Bot then writes the top of each layer.
	layer_types.clear();
	if (layer_type_list)
		for (LAYER_TYPE_ENTRY *entry = layer_type_list->First(); entry && layer_types.size() < 60;
		     entry = layer_type_list->Next())
			layer_types.push_back(entry->type);
	return 1;
}

int MEMORY_TO_MODPATH::Read_Row_Deltas()
{
	// There is one more grid line than there are rows: lines at 0, 10 and 30 give the widths 10
	// and 20.
	std::vector<double> Y(static_cast<size_t>(model->Rows()) + 1);
	model->Row_Lines(Y.data());
	row_deltas.clear();
	for (int r = 0; r < model->Rows(); ++r)
		row_deltas.push_back(Y[r + 1] - Y[r]);
	return 1;
}

int MEMORY_TO_MODPATH::Read_Column_Deltas()
{
	std::vector<double> X(static_cast<size_t>(model->Columns()) + 1);
	model->Column_Lines(X.data());
	column_deltas.clear();
	for (int c = 0; c < model->Columns(); ++c)
		column_deltas.push_back(X[c + 1] - X[c]);
	return 1;
}

int MEMORY_TO_MODPATH::Read_Layer_Deltas()
{
	layer_deltas.clear();
	// Runs from the highest model layer down, so Write_Layer_Deltas needs no reversal as the rows
	// do. The cell at column 0, row 0 stands for its whole layer.
	for (int k = model->Layers() - 1; k >= 0; --k)
		layer_deltas.push_back(model->Cell_Box_At(k, 0, 0).dz);
	return 1;
}

void MEMORY_TO_MODPATH::Alloc_Top_Bot()
{
	std::vector<double> column(static_cast<size_t>(model->Rows()), 0.0);
	top.assign(static_cast<size_t>(model->Columns()), column);
	bottom.assign(static_cast<size_t>(model->Columns()), column);
}

void MEMORY_TO_MODPATH::Dealloc_Top_Bot()
{
	top.clear();
	bottom.clear();
}

int MEMORY_TO_MODPATH::Read_Model_Top_Bot(int layer)
{
	for (int c = 0; c < model->Columns(); ++c)
		for (int r = 0; r < model->Rows(); ++r)
		{
			CELL_BOX box = model->Cell_Box_At(layer, c, r);
			bottom[c][r] = box.z;
			top[c][r] = box.z + box.dz;
		}
	return 1;
}

int MEMORY_TO_MODPATH::Read_Porosity(int layer)
{
	// Inactive cells need a defined storage zone too, since activity is not tested here. The first
	// cell without one ends the item with an error that names the cell and the zone.
	std::vector<STORAGE_PROPERTY *> zones = Zone_Table<STORAGE_PROPERTY>(storage);
	porosity.assign(static_cast<size_t>(model->Columns()), std::vector<double>(static_cast<size_t>(model->Rows())));
	for (int c = 0; c < model->Columns(); ++c)
		for (int r = 0; r < model->Rows(); ++r)
		{
			const CELL *cell = model->Cell(layer, c, r);
			const STORAGE_PROPERTY *zone = Zone_Record(zones, cell->S_Ref());
			if (!zone)
				return Fail(Gv_Format("The cell at %s refers to storage zone %d, which is not defined",
				                      Cell_Text(cell).c_str(), static_cast<int>(cell->S_Ref())));
			porosity[c][r] = zone->Effective_Porosity();
		}
	return 1;
}

int MEMORY_TO_MODPATH::Read_Top_Elevation()
{
	std::vector<double> surfaces(static_cast<size_t>(model->Layers()) + 1);
	model->Base_Elevations(surfaces.data());
	// Without layers the index would wrap below zero, so the elevation is then 0.
	elevation = model->Layers() > 0 ? surfaces[static_cast<size_t>(model->Layers()) - 1] : 0.0;
	return 1;
}

int MEMORY_TO_MODPATH::Write_Layer_Count()
{
	Write_Int(layers, 10);
	return 1;
}

int MEMORY_TO_MODPATH::Write_Row_Count()
{
	Write_Int(rows, 10);
	return 1;
}

int MEMORY_TO_MODPATH::Write_Column_Count()
{
	Write_Int(columns, 10);
	return 1;
}

int MEMORY_TO_MODPATH::Write_Spare()
{
	Write_Int(spare, 10);
	return 1;
}

int MEMORY_TO_MODPATH::Write_Uniform_Flag()
{
	Write_Int(uniform_flag, 10);
	return 1;
}

int MEMORY_TO_MODPATH::Write_Units()
{
	for (int unit : units)
		Write_Int(unit, 5);
	return 1;
}

// The layer argument is ignored: what goes out is whatever the last Read_Boundary left in the
// buffer.
int MEMORY_TO_MODPATH::Write_Boundary(int)
{
	Put(Gv_Format("%10i%10i%-20s%10i\n", 100, 1, "(40I2)", 2));
	int NC = model->Columns();
	for (int r = model->Rows() - 1; r >= 0; --r)
	{
		for (int c = 0; c < NC; ++c)
		{
			Write_Int(boundary[c][r], 2);
			if ((c + 1) % 40 == 0)
				New_Line();
		}
		// Closes a partly filled line. 85 columns give lines of 40, 40 and 5; 80 columns end on a
		// full line, and a second break would leave an empty one.
		if (NC % 40 != 0)
			New_Line();
	}
	return 1;
}

int MEMORY_TO_MODPATH::Write_Layer_Types()
{
	for (size_t i = 0; i < layer_types.size(); ++i)
	{
		Write_Int(layer_types[i], 2);
		// One break is enough, as 60 entries fill a line of 40 and one of 20. The last line stays
		// open unless there are exactly 40 entries.
		if (i == 39)
			New_Line();
	}
	return 1;
}

void MEMORY_TO_MODPATH::Write_Widths(const std::vector<double> &values, const char *name)
{
	int count = static_cast<int>(values.size());
	std::string constant;
	if (Is_Uniform_Vector(values.data(), count))
	{
		double value = count ? values[0] : 0.0;
		// A uniform array needs only its constant, with location 0 and no values after it. When
		// the constant is not accepted, control falls through and the values are written out one
		// by one.
		if (Engine_Constant(value, Whole_Value("%10.2e", 10, value), constant))
		{
			Put(Gv_Format("%10i", 0) + constant + Gv_Format("%s%10i %s", Array_Format(10, "G", 11, 4, 0).c_str(), 0, name));
			return;
		}
	}
	int per_line = 10, width = 11;
	// Built before the header goes out, because the header's format must state the width and the
	// count per line that the values were laid out with.
	std::string text =
		Engine_Vector_Text(values, width, per_line, [](double value) { return Whole_Value("%11.4e", 11, value); });
	Put(Gv_Format("%10i%10.2e%s%10i %s\n", 100, 1.0, Array_Format(per_line, "G", width, 4, 0).c_str(), 0, name) + text);
}

int MEMORY_TO_MODPATH::Write_Row_Deltas()
{
	// Reversed to match the row order of the other arrays: model widths 10, 20, 30 are written 30,
	// 20, 10.
	Write_Widths(std::vector<double>(row_deltas.rbegin(), row_deltas.rend()), "cell row delta");
	return 1;
}

int MEMORY_TO_MODPATH::Write_Column_Deltas()
{
	Write_Widths(column_deltas, "cell column delta");
	return 1;
}

int MEMORY_TO_MODPATH::Write_Layer_Deltas()
{
	Write_Widths(layer_deltas, "cell layer delta");
	return 1;
}

int MEMORY_TO_MODPATH::Write_Model_Top_Bot(int layer)
{
	// With three layers, model layer 2 is number 1 in the file and model layer 0 is number 3.
	int number = model->Layers() - layer;
	bool top_layer = layer == model->Layers() - 1;
	// The top is left out for the uppermost layer alone, and only when the first layer type is 1;
	// the bottom is written in either case.
	if (!(top_layer && !layer_types.empty() && layer_types[0] == 1))
	{
		std::vector<double *> columns_of_top = Columns_Of(top);
		Write_Matrix(columns_of_top.data(), 10, "G", 11, 4, Gv_Format("Top Elevation of Layer %i", number).c_str(),
		             model->Columns(), model->Rows(), 100, 0);
	}
	std::vector<double *> columns_of_bottom = Columns_Of(bottom);
	Write_Matrix(columns_of_bottom.data(), 10, "G", 11, 4, Gv_Format("Bot Elevation of Layer %i", number).c_str(),
	             model->Columns(), model->Rows(), 100, 0);
	return 1;
}

namespace {

// Whether the engine, multiplying each value it reads by the constant it reads (both 4-byte
// reals), has every porosity as the 4-byte real nearest to it.
bool Scaled_Exactly(const std::vector<std::vector<double>> &porosity, const std::vector<std::vector<double>> &scaled,
                    const std::string &constant, const char *format)
{
	// Kept in float because the product is compared exactly; double arithmetic could round
	// differently from the engine's.
	const float multiplier = std::strtof(constant.c_str(), nullptr);
	for (size_t c = 0; c < porosity.size(); ++c)
		for (size_t r = 0; r < porosity[c].size(); ++r)
		{
			const float value = std::strtof(Gv_Format(format, scaled[c][r]).c_str(), nullptr);
			if (value * multiplier != static_cast<float>(porosity[c][r]))
				return false;
		}
	return true;
}

} // namespace

int MEMORY_TO_MODPATH::Write_Porosity(int layer)
{
	const int number = model->Layers() - layer;
	double largest = -999999.0;
	for (const std::vector<double> &column : porosity)
		for (double value : column)
			if (value > largest)
				largest = value;
	double multiplier = 1.0;
	std::vector<std::vector<double>> scaled = porosity;
	// Dividing by a largest value of 0 is avoided: the constant stays 1 and the values go
	// unscaled. Otherwise porosities 0.3 and 0.15 become 1 and 0.5 under the constant 3.000e-01,
	// which multiply back exactly. A largest of 0.12345 does not fit the constant's four digits,
	// so a layer that varies takes the second form.
	if (largest != 0.0)
	{
		multiplier = largest;
		for (std::vector<double> &column : scaled)
			for (double &value : column)
				value /= largest;
	}
	std::vector<double *> pointers = Columns_Of(scaled);
	const int NC = model->Columns(), NR = model->Rows();
	int location = Is_Uniform_Matrix(pointers.data(), NC, NR) ? 0 : 100;
	// The porosities as fractions of the largest, which is the constant, where the engine
	// reads each back as it is; else the porosities themselves, each with its own digits.
	std::string constant = Gv_Format("%10.3e", multiplier);
	bool scaled_exactly = location == 0 ? Engine_Constant(multiplier, Gv_Format("%10.3e", multiplier), constant)
	                                    : Scaled_Exactly(porosity, scaled, constant, "%11.4e");
	if (scaled_exactly)
	{
		Put(Gv_Format("%10i", location) + constant +
		    Gv_Format("%s%10i %s%i\n", Array_Format(10, "G", 11, 4, 0).c_str(), 0, "porosity layer - ", number));
		if (location == 100)
			for (int r = NR - 1; r >= 0; --r)
			{
				for (int c = 0; c < NC; ++c)
				{
					Put(Gv_Format("%11.4e", scaled[c][r]));
					if ((c + 1) % 10 == 0)
						New_Line();
				}
				if (NC % 10 != 0)
					New_Line();
			}
	}
	else
	{
		int per_line = 10, width = 11;
		// The texts are made first because one field width must hold the longest of them, and the
		// header has to announce that width before any value.
		std::vector<std::vector<std::string>> texts(static_cast<size_t>(NC));
		int longest = 0;
		for (int c = 0; c < NC; ++c)
			for (int r = 0; r < NR; ++r)
			{
				const double value = porosity[c][r];
				texts[c].push_back(Engine_Text(value, Gv_Format("%11.4e", value)));
				longest = std::max(longest, static_cast<int>(texts[c].back().size()));
			}
		Widen_Field(longest, width, per_line);
		Put(Gv_Format("%10i%10.3e%s%10i %s%i\n", 100, 1.0, Array_Format(per_line, "G", width, 4, 0).c_str(), 0,
		              "porosity layer - ", number));
		for (int r = NR - 1; r >= 0; --r)
		{
			for (int c = 0; c < NC; ++c)
			{
				const std::string &text = texts[c][static_cast<size_t>(r)];
				// Pads on the left to right-align the text; the lower limit of 0 keeps a negative
				// difference from turning into a huge size.
				Put(std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(text.size()))), ' ') + text);
				if ((c + 1) % per_line == 0)
					New_Line();
			}
			if (NC % per_line != 0)
				New_Line();
		}
	}
	// Read_Porosity has to fill the array again before the next layer is written.
	porosity.clear();
	return 1;
}

int MEMORY_TO_MODPATH::Write_Top_Elevation()
{
	Put(Gv_Field_Text(elevation, 10));
	return 1;
}
