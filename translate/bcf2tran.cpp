/*
 * Writes the input of MODFLOW's block-centred flow package, and saves and loads the rewetting
 * settings. Translate first runs Check_Model, which refuses models the package cannot take and
 * fills the tables by zone number that Compute_Layer then indexes without testing. Layer by layer
 * from the top, Wanted_Arrays picks the arrays the layer type calls for, Compute_Layer fills them
 * in one walk over the cells, and Write_Layer_Array gives each away to the file. Engine_Value and
 * Written_Value answer what is left of a number once it has been through the text of such an
 * array.
 */
#include "translate/bcf2tran.h"

#include "core/cube_def.h"
#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/numtext.h"
#include "core/ordered.h"
#include "core/textio.h"
#include "core/textline.h"
#include "core/unitconv.h"
#include "properties/propdef.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// The field of every value of the layer arrays: "(10G11.4)".
const int ARRAY_WIDTH = 11, ARRAY_DECIMALS = 4;

} // namespace

// Seven values on one line, in the order in which Read takes them back; a change to one needs the
// same change in the other.
void REWETTING_SETTINGS::Write(FILE *file) const
{
	std::fprintf(file, "%s %i %i %i %i %i\n", Gv_Exact_Words({wetting_factor, wetting_threshold}).c_str(), wetting_interval, wetting_active,
	             wet_from_sides, rewet_option, anisotropy_mode);
}

void REWETTING_SETTINGS::Read(FILE *file, std::string *refused)
{
	std::string line;
	Gv_Read_Line(file, line);
	if (line.size() > 512)
		line.resize(512);
	NUMBER_SCAN scan(line.c_str());
	scan.Whole_Words();
	wetting_factor = scan.Real();
	wetting_threshold = scan.Real();
	wetting_interval = static_cast<int>(scan.Integer());
	wetting_active = static_cast<int>(scan.Integer());
	wet_from_sides = static_cast<int>(scan.Integer());
	rewet_option = static_cast<int>(scan.Integer());
	anisotropy_mode = static_cast<int>(scan.Integer());
	// The settings are filled even when a word was refused, and refused is left as it was when
	// none was, so the caller should pass in an empty string.
	if (refused && !scan.Refused_Word().empty())
		*refused = scan.Refused_Word();
}

BCF2_TRANSLATOR::BCF2_TRANSLATOR(MODEL_DOMAIN *model_, const std::string &file_name_, int run_type,
                                 PROPERTY_LIST *conductivity_, PROPERTY_LIST *storage_, LAYER_TYPE_LIST *layer_types_,
                                 const REWETTING_SETTINGS *rewetting_, const MODEL_UNITS *units_, int modpath_,
                                 const double *trpy_, int print_code_, int cell_by_cell_)
	: rewetting(rewetting_), conductivity(conductivity_), storage(storage_), trpy(trpy_), layer_types(layer_types_),
	  units(units_), modpath(modpath_), print_code(print_code_), cell_by_cell(cell_by_cell_)
{
	GV_ASSERT(trpy != NULL);
	engine_exact = true;
	model = model_;
	steady_state = run_type == STEADY_STATE_RUN;
	Set_File_Name(file_name_);
}

// Has to succeed before Compute_Layer runs, which relies on the cells, zones and layer types being
// there. Faults in the settings are told before the cells are walked.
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
	// Written as a negated range so that a NaN, which fails both comparisons, is refused too.
	for (int layer = 0; layer < NL; ++layer)
		if (!(trpy[layer] >= 1.0e-20 && trpy[layer] < 1.0e+10))
			return Fail(Gv_Format("The anisotropy factor %g of layer %d lies outside 1e-20 to 1e10", trpy[layer],
			                      layer + 1));
	k_zones = Zone_Table<const K_PROPERTY>(conductivity);
	s_zones = Zone_Table<const STORAGE_PROPERTY>(storage);
	// The cells are looked at in pieces of a layer on several threads; the first fault in the
	// order layer, column, row is the one told.
	enum FAULT
	{
		NONE,
		NO_CELL,
		NEGATIVE_THICKNESS,
		NO_K_ZONE,
		NO_S_ZONE
	};
	struct FOUND
	{
		FAULT fault = NONE;
		int c = 0, r = 0;
	};
	const int columns = model->Columns(), rows = model->Rows();
	// Rounds up so that the pieces cover the columns: 20 columns in 8 chunks make 3 each, the
	// seventh chunk gets the last 2 and the eighth none.
	const int chunks = std::max(1, std::min(columns, 8)), each = (columns + chunks - 1) / chunks;
	std::vector<FOUND> found(static_cast<size_t>(NL) * chunks);
	For_Each_Piece(NL * chunks, Text_Threads(), [&](int piece) {
		// Pieces are numbered layer by layer and by column within a layer, so the order of found
		// is the order in which faults are to be told.
		const int n = piece / chunks, chunk = piece % chunks;
		FOUND &first = found[static_cast<size_t>(piece)];
		for (int c = chunk * each; c < std::min(columns, (chunk + 1) * each); ++c)
			for (int r = 0; r < rows; ++r)
			{
				const CELL *cell = model->Cell(n, c, r);
				// The null test must come first, since the other tests read the cell. The
				// thickness is looked at before the zones, so a cell with several faults is told
				// by that one.
				FAULT fault = !cell                                 ? NO_CELL
				              : model->Cell_Box(cell).dz < 0.0      ? NEGATIVE_THICKNESS
				              : !Zone_Record(k_zones, cell->K_Ref()) ? NO_K_ZONE
				              : !Zone_Record(s_zones, cell->S_Ref()) ? NO_S_ZONE
				                                                     : NONE;
				if (fault != NONE)
				{
					// Leaves only this piece, with its first fault kept in its own slot; the other
					// pieces go on, and no lock is needed.
					first = FOUND{fault, c, r};
					return;
				}
			}
	});
	for (size_t piece = 0; piece < found.size(); ++piece)
	{
		const FOUND &first = found[piece];
		const int n = static_cast<int>(piece) / chunks;
		// Null for a NO_CELL fault, so that case reports by indices and does not use the cell.
		const CELL *cell = model->Cell(n, first.c, first.r);
		switch (first.fault)
		{
		case NONE:
			continue;
		case NO_CELL:
			// Rows and layers are told as MODFLOW counts them, from 1 at the model's last row and
			// top layer.
			return Fail(Gv_Format("The model has no cell at column %d, row %d, layer %d", first.c + 1,
			                      model->Rows() - first.r, NL - n));
		case NEGATIVE_THICKNESS:
			return Fail("The cell at " + Cell_Text(cell) + " has a negative thickness");
		case NO_K_ZONE:
			return Fail(Gv_Format("The cell at %s refers to conductivity zone %d, which is not defined",
			                      Cell_Text(cell).c_str(), static_cast<int>(cell->K_Ref())));
		case NO_S_ZONE:
			return Fail(Gv_Format("The cell at %s refers to storage zone %d, which is not defined",
			                      Cell_Text(cell).c_str(), static_cast<int>(cell->S_Ref())));
		}
	}
	UNIT_CONVERTER convert(units);
	kx_internal.assign(k_zones.size(), 0.0);
	kz_internal.assign(k_zones.size(), 0.0);
	// Conversion is done once for each zone, not for each cell. Slots of undefined zones stay 0
	// and are not reached, because a cell that refers to one was refused above.
	for (size_t zone = 1; zone < k_zones.size(); ++zone)
		if (k_zones[zone])
		{
			kx_internal[zone] = convert.Conductivity_To_Internal(k_zones[zone]->kx);
			kz_internal[zone] = convert.Conductivity_To_Internal(k_zones[zone]->kz);
		}
	specific_storage.assign(s_zones.size(), 0.0);
	specific_yield.assign(s_zones.size(), 0.0);
	for (size_t zone = 1; zone < s_zones.size(); ++zone)
		if (s_zones[zone])
		{
			specific_storage[zone] = s_zones[zone]->Ss();
			specific_yield[zone] = s_zones[zone]->Sy();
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
	// MODFLOW reads the layers from the top, which is the model's highest index.
	for (int n = NL - 1; n >= 0; --n)
	{
		bool wanted[LAYER_ARRAYS];
		Wanted_Arrays(n, wanted);
		Compute_Layer(n, wanted);
		// The order of the enumeration is the order of the arrays in the file, so its members
		// cannot be rearranged freely.
		for (int array = 0; array < LAYER_ARRAYS; ++array)
			if (wanted[array])
				Write_Layer_Array(static_cast<LAYER_ARRAY>(array), n);
	}
	return 1;
}

// MODFLOW expects just the arrays that go with the layer type, and one too many or too few would
// shift what it reads next. A transient layer of type 3 above the bottom one, with wetting on,
// gets them all but the transmissivity.
void BCF2_TRANSLATOR::Wanted_Arrays(int n, bool wanted[LAYER_ARRAYS]) const
{
	// layer_type counts from the top: of 3 layers, n = 2 is entry 0.
	int T = layer_type[model->Layers() - n - 1];
	bool convertible = T == 2 || T == 3;
	wanted[PRIMARY_STORAGE] = !steady_state;
	wanted[TRANSMISSIVITY] = T == 0 || T == 2;
	wanted[CONDUCTIVITY] = wanted[BOTTOM] = T == 1 || T == 3;
	// Leakance belongs to the boundary with the layer below, and the lowest layer has none.
	wanted[LEAKANCE] = n > 0;
	wanted[SECONDARY_STORAGE] = !steady_state && convertible;
	wanted[TOP] = convertible;
	wanted[WETTING] = rewetting->wetting_active && (T == 1 || T == 3);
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
	// Read_Previous_Run of the basic package takes a magnitude of 1e29 or more as no real head, so
	// a dry cell of an earlier run is recognised by this value.
	HDRY = -1.0e30;
}

void BCF2_TRANSLATOR::Write_Options()
{
	std::string factor = Gv_Format("%10.2e", rewetting->wetting_factor);
	// The short form is kept only if it reads back unchanged: 0.1 survives as 1.00e-01, but 0.1234
	// would become 0.123 and is given as many digits as the ten characters allow.
	if (std::strtod(factor.c_str(), nullptr) != rewetting->wetting_factor)
		factor = Gv_Field_Text(rewetting->wetting_factor, 10);
	Put(Gv_Format("%10i%10i%10.2e%10i%s%10i%10i%10i", ISS, IBCFCB, HDRY, rewetting->wetting_active, factor.c_str(),
	              rewetting->wetting_interval, IHDWET, anisotropy_mode));
}

void BCF2_TRANSLATOR::Compute_Layer_Types()
{
	int i = 0;
	// Entries are taken by their place in the list, not by their layer number, so the list has to
	// run from the top layer down. Check_Model has made sure that there are enough.
	for (LAYER_TYPE_ENTRY *entry = layer_types->First(); entry && i < 60; entry = layer_types->Next())
		layer_type[i++] = entry->type;
}

void BCF2_TRANSLATOR::Write_Layer_Types()
{
	int NL = model->Layers();
	for (int i = 0; i < NL; ++i)
	{
		Write_Int(layer_type[i], 2);
		// Forty types fill a line. With exactly 40 layers no break is made here, since Translate
		// ends the line itself.
		if (i == 39 && NL > 40)
			New_Line();
	}
}

// The constant is inserted as it is, so callers must pass a text that fills its field. With locat
// 0 the record stands alone and the constant is the whole array; with 11 the values follow it.
std::string BCF2_TRANSLATOR::Control_Record(int locat, const std::string &constant, const char *label, int per_line,
                                            int width) const
{
	return Gv_Format("%10i", locat) + constant +
	       Gv_Format("%s%10i %s", Array_Format(per_line, "G", width, 4, 0).c_str(), print_code == -1 ? -1 : 0, label);
}

void BCF2_TRANSLATOR::Write_Anisotropy()
{
	// One factor for each layer, top layer first, in the order of trpy; the multiplier of 1 leaves
	// them unchanged.
	std::vector<double> factors(trpy, trpy + model->Layers());
	int per_line = 10, width = 11;
	std::string values = Engine_Vector_Text(factors, width, per_line,
	                                        [](double value) { return Engine_Field_Text(11, value, 4); });
	Put(Control_Record(11, Gv_Format("%10.2e", 1.0), "Anisotropy factor(s)", per_line, width) + "\n" + values);
}

// Writes equal widths as a single constant, and others as a list of values with a multiplier of 1.
void BCF2_TRANSLATOR::Write_Widths(const std::vector<double> &widths, const char *label)
{
	int count = static_cast<int>(widths.size());
	if (Is_Uniform_Vector(widths.data(), count))
	{
		// "%10.2e" keeps three digits; a width it cannot carry gets all that fit, or is
		// written in full.
		double width = count ? widths[0] : 0.0;
		std::string today = Gv_Format("%10.2e", width), constant;
		// A width of 100 reads back from 1.00e+02 and is kept; 123.456 would shrink to 123, so a
		// longer text is tried.
		if (std::strtod(today.c_str(), nullptr) != width)
			today = Real_Text(10, width, 9);
		// When no constant can carry the width, even equal widths fall through to the full list
		// below.
		if (Engine_Constant(width, today, constant))
		{
			Put(Control_Record(0, constant, label, 10, 11));
			return;
		}
	}
	int per_line = 10, width = 11;
	std::string values = Engine_Vector_Text(widths, width, per_line,
	                                        [](double value) { return Exact_Real_Text(11, value, 4); });
	Put(Control_Record(11, Gv_Format("%10.2e", 1.0), label, per_line, width) + "\n" + values);
}

void BCF2_TRANSLATOR::Compute_DELR()
{
	// There is one more grid line than columns: lines at 0, 10 and 30 give widths 10 and 20.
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
	// Goes backwards because the engine's row 1 is the model's last: lines at 0, 10 and 30 give
	// 20, then 10.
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

void BCF2_TRANSLATOR::Write_Layer_Array(LAYER_ARRAY array, int n)
{
	static const char *const LABELS[LAYER_ARRAYS] = {
		"storage 1 Layer - %i", "X-Transmisivity Layer - %i", "X-Conductivity Layer - %i", "Aquifer Bottom - %i",
		"Vcont Layer - %i",     "storage 2 Layer - %i",       "Aquifer Top - %i",         "Wetdry Layer - %i"};
	// The block is given away, so the array must be computed again before it can be written again.
	// The layer number in the label counts from 0 at the top.
	Write_Matrix(std::move(arrays[array]), 10, "G", ARRAY_WIDTH, ARRAY_DECIMALS,
	             Gv_Format(LABELS[array], model->Layers() - n - 1).c_str(), model->Columns(), model->Rows(), 11,
	             print_code);
}

namespace {

// The text of a layer array's value as the writer writes it, with its end.
const char *Array_Text(double value, char *field, const char *&end)
{
	const int length = Put_Array_Field(field, ARRAY_WIDTH, value, ARRAY_DECIMALS, true);
	const char *first = field;
	// std::from_chars does not skip leading blanks, and a number shorter than its field is padded
	// with them.
	while (first < field + length && *first == ' ')
		++first;
	end = field + length;
	return first;
}

} // namespace

// Mark_Dry_Starts compares heads with bottoms through this. Reading by way of a double could round
// twice and end one step away from the engine's number.
double BCF2_TRANSLATOR::Engine_Value(double value)
{
	char field[NUMBER_TEXT_ROOM];
	const char *end = nullptr;
	const char *first = Array_Text(value, field, end);
	// The engine reads the text into a 4-byte real at once.
	float read = 0.0f;
	std::from_chars(first, end, read);
	return read;
}

// Like Engine_Value, but keeps double precision, so only the loss from the text shows. Values that
// are not finite come back as they are, without going through the field.
double BCF2_TRANSLATOR::Written_Value(double value)
{
	if (!std::isfinite(value))
		return value;
	char field[NUMBER_TEXT_ROOM];
	const char *end = nullptr;
	const char *first = Array_Text(value, field, end);
	double read = 0.0;
	std::from_chars(first, end, read);
	return read;
}

// Needs Check_Model to have passed and Compute_Layer_Types to have run: cells, zone numbers and
// types are used here without a test.
void BCF2_TRANSLATOR::Compute_Layer(int n, const bool wanted[LAYER_ARRAYS])
{
	const int columns = model->Columns(), rows = model->Rows();
	const size_t count = static_cast<size_t>(columns) * static_cast<size_t>(rows);
	double *at[LAYER_ARRAYS];
	for (int array = 0; array < LAYER_ARRAYS; ++array)
	{
		// Each array goes to the file in a block of its own, which the file's lane keeps
		// until its text is made.
		arrays[array] = wanted[array] ? Array_Block(count) : nullptr;
		// A null pointer marks an array that is not wanted, and the walk below tests it for each
		// cell.
		at[array] = wanted[array] ? arrays[array]->data() : nullptr;
	}
	const int type = layer_type[model->Layers() - n - 1];
	// MODFLOW reads the sign of WETDRY: a negative value lets only the cell below wet this one, a
	// positive value the neighbours at the sides as well.
	const double threshold =
		rewetting->wet_from_sides ? rewetting->wetting_threshold : -rewetting->wetting_threshold;
	// Each value is its cell's own (and, for the leakance, the cell's below): the walk is
	// shared out by columns on several threads.
	Each_Cell(columns, rows, [&](int c, int r) {
		const size_t i = static_cast<size_t>(c) * static_cast<size_t>(rows) + static_cast<size_t>(r);
		const CELL *cell = model->Cell(n, c, r);
		const CELL_BOX box = model->Cell_Box(cell);
		const size_t k = static_cast<size_t>(cell->K_Ref()), s = static_cast<size_t>(cell->S_Ref());
		// Type 1 is unconfined and takes the specific yield as it is. Other types take specific
		// storage times thickness: 1e-5 over 20 gives 2e-4.
		if (at[PRIMARY_STORAGE])
			at[PRIMARY_STORAGE][i] = type == 1 ? specific_yield[s] : specific_storage[s] * box.dz;
		if (at[TRANSMISSIVITY])
			at[TRANSMISSIVITY][i] = kx_internal[k] * box.dz;
		if (at[CONDUCTIVITY])
			at[CONDUCTIVITY][i] = kx_internal[k];
		if (at[BOTTOM])
			at[BOTTOM][i] = box.z;
		if (at[LEAKANCE])
		{
			// The layer below exists, because leakance is wanted only for n > 0.
			const CELL *lower = model->Cell(n - 1, c, r);
			double t_layer = box.dz, t1_layer = model->Cell_Box(lower).dz;
			// A cell of no thickness adds no resistance; one of no conductivity stops the flow.
			double resistance = 0.0;
			// Half of each cell's thickness over its vertical conductivity, added up: 10 thick at
			// 1 and 20 thick at 0.5 give 5 + 20 = 25, so a leakance of 0.04. A conductivity of 0
			// makes the sum infinite and the leakance 0.
			if (t_layer > 0.0)
				resistance += 0.5 * t_layer / kz_internal[k];
			if (t1_layer > 0.0)
				resistance += 0.5 * t1_layer / kz_internal[static_cast<size_t>(lower->K_Ref())];
			// When neither cell has any thickness there is no resistance to divide by, and 0 is
			// written.
			at[LEAKANCE][i] = resistance > 0.0 ? 1.0 / resistance : 0.0;
		}
		if (at[SECONDARY_STORAGE])
			at[SECONDARY_STORAGE][i] = specific_yield[s];
		if (at[TOP])
			at[TOP][i] = box.z + box.dz;
		// A WETDRY of 0 means the cell cannot be wetted. A cell that the basic package wrote as
		// dry is still active in the model, so it gets the threshold here.
		if (at[WETTING])
			at[WETTING][i] = cell->Active() ? threshold : 0.0;
	});
}
