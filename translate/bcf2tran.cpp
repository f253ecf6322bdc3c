#include "translate/bcf2tran.h"

#include "core/cube_def.h"
#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/ordered.h"
#include "core/textio.h"
#include "core/textline.h"
#include "core/unitconv.h"
#include "properties/propdef.h"

#include <algorithm>
#include <cstdlib>

namespace {

// f(c, r) for every cell of a layer, columns shared out on several threads: each array
// value is its cell's own.
template <class F> void Each_Cell(const MODEL_DOMAIN *model, F f)
{
	const int columns = model->Columns(), rows = model->Rows(), pieces = std::min(columns, 32);
	const int each = pieces > 0 ? (columns + pieces - 1) / pieces : 0;
	For_Each_Piece(pieces, Text_Threads(), [&](int piece) {
		for (int c = piece * each; c < std::min(columns, (piece + 1) * each); ++c)
			for (int r = 0; r < rows; ++r)
				f(c, r);
	});
}

} // namespace

void REWETTING_SETTINGS::Write(FILE *file) const
{
	std::fprintf(file, "%f %f %i %i %i %i %i\n", wetting_factor, wetting_threshold, wetting_interval, wetting_active,
	             wet_from_sides, rewet_option, anisotropy_mode);
}

void REWETTING_SETTINGS::Read(FILE *file)
{
	std::string line;
	Gv_Read_Line(file, line);
	if (line.size() > 512)
		line.resize(512);
	NUMBER_SCAN scan(line.c_str());
	wetting_factor = scan.Real();
	wetting_threshold = scan.Real();
	wetting_interval = static_cast<int>(scan.Integer());
	wetting_active = static_cast<int>(scan.Integer());
	wet_from_sides = static_cast<int>(scan.Integer());
	rewet_option = static_cast<int>(scan.Integer());
	anisotropy_mode = static_cast<int>(scan.Integer());
}

BCF2_TRANSLATOR::BCF2_TRANSLATOR(MODEL_DOMAIN *model_, const std::string &file_name_, int run_type,
                                 PROPERTY_LIST *conductivity_, PROPERTY_LIST *storage_, LAYER_TYPE_LIST *layer_types_,
                                 const REWETTING_SETTINGS *rewetting_, const MODEL_UNITS *units_, int modpath_,
                                 const double *trpy_, int print_code_, int cell_by_cell_)
	: rewetting(rewetting_), conductivity(conductivity_), storage(storage_), trpy(trpy_), layer_types(layer_types_),
	  units(units_), modpath(modpath_), print_code(print_code_), cell_by_cell(cell_by_cell_)
{
	GV_ASSERT(trpy != NULL);
	model = model_;
	steady_state = run_type == STEADY_STATE_RUN;
	Set_File_Name(file_name_);
	work.assign(static_cast<size_t>(model->Columns()), std::vector<double>(static_cast<size_t>(model->Rows()), 0.0));
	for (std::vector<double> &column : work)
		work_columns.push_back(column.data());
}

const K_PROPERTY *BCF2_TRANSLATOR::K_Of(const CELL *cell) const
{
	return Zone_Record(k_zones, cell->K_Ref());
}

const STORAGE_PROPERTY *BCF2_TRANSLATOR::S_Of(const CELL *cell) const
{
	return Zone_Record(s_zones, cell->S_Ref());
}

int BCF2_TRANSLATOR::Check_Model()
{
	int NL = model->Layers();
	if (rewetting->anisotropy_mode)
		return Fail("Anisotropy as specified by the conductivity zones cannot be read by MODFLOW's block-centred "
		            "flow package: choose anisotropy by layer");
	if (NL > 60)
		return Fail(Gv_Format("The block-centred flow package takes at most 60 layers, not %d", NL));
	if (!layer_types || layer_types->Count() < NL)
		return Fail(Gv_Format("The layer types do not cover all %d layers", NL));
	for (int layer = 0; layer < NL; ++layer)
		if (!(trpy[layer] >= 1.0e-20 && trpy[layer] < 1.0e+10))
			return Fail(Gv_Format("The anisotropy factor %g of layer %d lies outside 1e-20 to 1e10", trpy[layer],
			                      layer + 1));
	k_zones = Zone_Table<const K_PROPERTY>(conductivity);
	s_zones = Zone_Table<const STORAGE_PROPERTY>(storage);
	for (int n = 0; n < NL; ++n)
		for (int c = 0; c < model->Columns(); ++c)
			for (int r = 0; r < model->Rows(); ++r)
			{
				const CELL *cell = model->Cell(n, c, r);
				if (!cell)
					return Fail(Gv_Format("The model has no cell at column %d, row %d, layer %d", c + 1,
					                      model->Rows() - r, NL - n));
				if (model->Cell_Box(cell).dz < 0.0)
					return Fail("The cell at " + Cell_Text(cell) + " has a negative thickness");
				if (!K_Of(cell))
					return Fail(Gv_Format("The cell at %s refers to conductivity zone %d, which is not defined",
					                      Cell_Text(cell).c_str(), static_cast<int>(cell->K_Ref())));
				if (!S_Of(cell))
					return Fail(Gv_Format("The cell at %s refers to storage zone %d, which is not defined",
					                      Cell_Text(cell).c_str(), static_cast<int>(cell->S_Ref())));
			}
	return 1;
}

int BCF2_TRANSLATOR::Translate()
{
	if (!output)
		return Not_Open();
	if (!Check_Model())
		return 0;
	Compute_ISS();
	Compute_IBCFCB();
	Compute_HDRY();
	IHDWET = rewetting->rewet_option;
	anisotropy_mode = rewetting->anisotropy_mode;
	Write_Options();
	New_Line();
	Compute_Layer_Types();
	Write_Layer_Types();
	New_Line();
	Write_Anisotropy();
	New_Line();
	Compute_DELR();
	Write_DELR();
	New_Line();
	Compute_DELC();
	Write_DELC();
	New_Line();
	int NL = model->Layers();
	for (int n = NL - 1; n >= 0; --n)
	{
		int T = layer_type[NL - n - 1];
		bool convertible = T == 2 || T == 3;
		if (!steady_state)
		{
			Compute_Primary_Storage(n);
			Write_Layer_Array("storage 1 Layer - %i", n);
		}
		if (T == 0 || T == 2)
		{
			Compute_Transmissivity(n);
			Write_Layer_Array("X-Transmisivity Layer - %i", n);
		}
		if (T == 1 || T == 3)
		{
			Compute_Conductivity(n);
			Write_Layer_Array("X-Conductivity Layer - %i", n);
			Compute_Bottom(n);
			Write_Layer_Array("Aquifer Bottom - %i", n);
		}
		if (n > 0)
		{
			Compute_Leakance(n);
			Write_Layer_Array("Vcont Layer - %i", n);
		}
		if (!steady_state && convertible)
		{
			Compute_Secondary_Storage(n);
			Write_Layer_Array("storage 2 Layer - %i", n);
		}
		if (convertible)
		{
			Compute_Top(n);
			Write_Layer_Array("Aquifer Top - %i", n);
		}
		if (rewetting->wetting_active && (T == 1 || T == 3))
		{
			Compute_Wetting(n);
			Write_Layer_Array("Wetdry Layer - %i", n);
		}
	}
	return 1;
}

void BCF2_TRANSLATOR::Compute_ISS()
{
	ISS = steady_state ? 1 : 0;
}

void BCF2_TRANSLATOR::Compute_IBCFCB()
{
	IBCFCB = Budget_Unit(modpath, cell_by_cell);
}

void BCF2_TRANSLATOR::Compute_HDRY()
{
	HDRY = -1.0e30;
}

void BCF2_TRANSLATOR::Write_Options()
{
	Put(Gv_Format("%10i%10i%10.2e%10i%10.2e%10i%10i%10i", ISS, IBCFCB, HDRY, rewetting->wetting_active,
	              rewetting->wetting_factor, rewetting->wetting_interval, IHDWET, anisotropy_mode));
}

void BCF2_TRANSLATOR::Compute_Layer_Types()
{
	int i = 0;
	for (LAYER_TYPE_ENTRY *entry = layer_types->First(); entry && i < 60; entry = layer_types->Next())
		layer_type[i++] = entry->type;
}

void BCF2_TRANSLATOR::Write_Layer_Types()
{
	int NL = model->Layers();
	for (int i = 0; i < NL; ++i)
	{
		Write_Int(layer_type[i], 2);
		if (i == 39 && NL > 40)
			New_Line();
	}
}

std::string BCF2_TRANSLATOR::Control_Record(int locat, const std::string &constant, const char *label) const
{
	return Gv_Format("%10i", locat) + constant +
	       Gv_Format("%s%10i %s", Array_Format(10, "G", 11, 4, 0).c_str(), print_code == -1 ? -1 : 0, label);
}

void BCF2_TRANSLATOR::Write_Anisotropy()
{
	int NL = model->Layers();
	Put(Control_Record(11, Gv_Format("%10.2e", 1.0), "Anisotropy factor(s)") + "\n");
	for (int i = 0; i < NL; ++i)
	{
		Write_Real(11, trpy[i], 4);
		if ((i + 1) % 10 == 0 && i + 1 < NL)
			New_Line();
	}
}

void BCF2_TRANSLATOR::Write_Widths(const std::vector<double> &widths, const char *label)
{
	int count = static_cast<int>(widths.size());
	if (Is_Uniform_Vector(widths.data(), count))
	{
		// "%10.2e" keeps three digits; a width it cannot carry gets all that fit.
		double width = count ? widths[0] : 0.0;
		std::string constant = Gv_Format("%10.2e", width);
		if (std::strtod(constant.c_str(), nullptr) != width)
			constant = Real_Text(10, width, 9);
		Put(Control_Record(0, constant, label));
		return;
	}
	Put(Control_Record(11, Gv_Format("%10.2e", 1.0), label) + "\n");
	for (int i = 0; i < count; ++i)
	{
		Put(Exact_Real_Text(11, widths[static_cast<size_t>(i)], 4));
		if ((i + 1) % 10 == 0 && i + 1 < count)
			New_Line();
	}
}

void BCF2_TRANSLATOR::Compute_DELR()
{
	std::vector<double> X(static_cast<size_t>(model->Columns()) + 1);
	model->Column_Lines(X.data());
	DELR.clear();
	for (int c = 0; c < model->Columns(); ++c)
		DELR.push_back(X[c + 1] - X[c]);
}

void BCF2_TRANSLATOR::Compute_DELC()
{
	std::vector<double> Y(static_cast<size_t>(model->Rows()) + 1);
	model->Row_Lines(Y.data());
	DELC.clear();
	for (int r = model->Rows() - 1; r >= 0; --r)
		DELC.push_back(Y[r + 1] - Y[r]);
}

void BCF2_TRANSLATOR::Write_DELR()
{
	Write_Widths(DELR, "cell column delta");
}

void BCF2_TRANSLATOR::Write_DELC()
{
	Write_Widths(DELC, "cell row delta");
}

void BCF2_TRANSLATOR::Write_Layer_Array(const char *label, int n)
{
	Write_Matrix(work_columns.data(), 10, "G", 11, 4, Gv_Format(label, model->Layers() - n - 1).c_str(),
	             model->Columns(), model->Rows(), 11, print_code);
}

int BCF2_TRANSLATOR::Compute_Primary_Storage(int n)
{
	int type = layer_type[model->Layers() - n - 1];
	Each_Cell(model, [&](int c, int r) {
		const CELL *cell = model->Cell(n, c, r);
		const STORAGE_PROPERTY *s = S_Of(cell);
		work[c][r] = type == 1 ? s->Sy() : s->Ss() * model->Cell_Box(cell).dz;
	});
	return 1;
}

int BCF2_TRANSLATOR::Compute_Transmissivity(int n)
{
	UNIT_CONVERTER convert(units);
	Each_Cell(model, [&](int c, int r) {
		const CELL *cell = model->Cell(n, c, r);
		work[c][r] = convert.Conductivity_To_Internal(K_Of(cell)->kx) * model->Cell_Box(cell).dz;
	});
	return 1;
}

int BCF2_TRANSLATOR::Compute_Conductivity(int n)
{
	UNIT_CONVERTER convert(units);
	Each_Cell(model, [&](int c, int r) { work[c][r] = convert.Conductivity_To_Internal(K_Of(model->Cell(n, c, r))->kx); });
	return 1;
}

int BCF2_TRANSLATOR::Compute_Bottom(int n)
{
	Each_Cell(model, [&](int c, int r) { work[c][r] = model->Cell_Box(model->Cell(n, c, r)).z; });
	return 1;
}

int BCF2_TRANSLATOR::Compute_Leakance(int n)
{
	UNIT_CONVERTER convert(units);
	Each_Cell(model, [&](int c, int r) {
		const CELL *upper = model->Cell(n, c, r);
		const CELL *lower = model->Cell(n - 1, c, r);
		double t_layer = model->Cell_Box(upper).dz, t1_layer = model->Cell_Box(lower).dz;
		// A cell of no thickness adds no resistance; one of no conductivity stops the flow.
		double resistance = 0.0;
		if (t_layer > 0.0)
			resistance += 0.5 * t_layer / convert.Conductivity_To_Internal(K_Of(upper)->kz);
		if (t1_layer > 0.0)
			resistance += 0.5 * t1_layer / convert.Conductivity_To_Internal(K_Of(lower)->kz);
		work[c][r] = resistance > 0.0 ? 1.0 / resistance : 0.0;
	});
	return 1;
}

int BCF2_TRANSLATOR::Compute_Secondary_Storage(int n)
{
	Each_Cell(model, [&](int c, int r) { work[c][r] = S_Of(model->Cell(n, c, r))->Sy(); });
	return 1;
}

int BCF2_TRANSLATOR::Compute_Top(int n)
{
	Each_Cell(model, [&](int c, int r) {
		CELL_BOX box = model->Cell_Box(model->Cell(n, c, r));
		work[c][r] = box.z + box.dz;
	});
	return 1;
}

int BCF2_TRANSLATOR::Compute_Wetting(int n)
{
	double threshold = rewetting->wet_from_sides ? rewetting->wetting_threshold : -rewetting->wetting_threshold;
	Each_Cell(model, [&](int c, int r) { work[c][r] = model->Cell(n, c, r)->Active() ? threshold : 0.0; });
	return 1;
}
