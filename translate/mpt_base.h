// The model data the particle tracker's main data file repeats: grid counts, file units,
// the boundary array, layer types, grid widths, cell tops and bottoms and porosity. Each is
// an item, gathered and then written; the writer of the main data file derives from this
// and calls the items in its file's order.
#pragma once

#include "shell/prop_mod.h"
#include "translate/item_tran.h"
#include "translate/runrec.h"

#include <vector>

class STORAGE_PROPERTY;

class MEMORY_TO_MODPATH : public ITEM_TRANSLATOR
{
public:
	// `units` is the run module's table of package units (at least 8 entries).
	MEMORY_TO_MODPATH(MODEL_DOMAIN *model, const std::string &file_name, PROPERTY_LIST *storage, const int *units,
	                  LAYER_TYPE_LIST *layer_types);
	~MEMORY_TO_MODPATH() override;

	// The layer-wise items take the model layer (0 the bottom); each item answers 1, or 0
	// with the reason in Error_Text.
	virtual int Read_Layer_Count();
	virtual int Read_Row_Count();
	virtual int Read_Column_Count();
	virtual int Read_Spare();
	virtual int Read_Uniform_Flag();
	virtual int Read_Units();
	virtual int Read_Boundary(int layer);
	virtual int Read_Layer_Types();
	virtual int Read_Row_Deltas();
	virtual int Read_Column_Deltas();
	virtual int Read_Layer_Deltas();
	virtual int Read_Model_Top_Bot(int layer);
	virtual int Read_Porosity(int layer);
	virtual int Read_Top_Elevation();

	virtual int Write_Layer_Count();
	virtual int Write_Row_Count();
	virtual int Write_Column_Count();
	virtual int Write_Spare();
	virtual int Write_Uniform_Flag();
	virtual int Write_Units();
	virtual int Write_Boundary(int layer);
	virtual int Write_Layer_Types();
	virtual int Write_Row_Deltas();
	virtual int Write_Column_Deltas();
	virtual int Write_Layer_Deltas();
	virtual int Write_Model_Top_Bot(int layer);
	virtual int Write_Porosity(int layer);
	virtual int Write_Top_Elevation();

	void Alloc_Top_Bot();
	void Dealloc_Top_Bot();

	// A width array: "%10.2e" constant alone when uniform, else values "%11.4e" ten a line;
	// a value either form would not carry whole is written with all the digits its field
	// holds. The caller ends the last line.
	void Write_Widths(const std::vector<double> &values, const char *name);

protected:
	PROPERTY_LIST *storage;
	const int *unit_table;
	LAYER_TYPE_LIST *layer_type_list;
	int layers = 0, rows = 0, columns = 0;
	int spare = 0;
	int uniform_flag = 0;
	int units[8] = {};
	std::vector<std::vector<int>> boundary; // [column][row]
	std::vector<int> layer_types;
	std::vector<double> row_deltas, column_deltas, layer_deltas;
	std::vector<std::vector<double>> top, bottom; // [column][row], between Alloc and Dealloc
	std::vector<std::vector<double>> porosity;    // [column][row], from Read to Write_Porosity
	double elevation = 0.0;
};
