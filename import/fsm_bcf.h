// The block-centred-flow package reader, run twice. The first pass sets the column and row
// widths, applies the layers' top and bottom arrays to the import model's surfaces, builds
// the table of mean layer-boundary elevations that the user completes and reads the
// wetting arrays: the inactive cells they let the engine wet become active cells that
// start dry (the engine dries a cell whose head lies at or below its bottom and wets it
// again by the same rule). The second pass keeps every layer's arrays until the whole file is
// read, when the surfaces are final, and then turns every cell into a conductivity zone:
// Kx from its conductivity, or its transmissivity over the cell's thickness; Kz from the
// vertical leakances (import/leakance.h). The distinct (Kx, Kz) pairs, rounded to the
// chosen significant digits, become the records of a conductivity property list in the
// order they are first met (layer by layer from the top, then column, then row). A
// transient file's storage becomes storage zones the same way: Ss from the primary storage
// over the thickness (the storage coefficient of a confined layer), Sy from the specific
// yield of an unconfined layer or the secondary storage.
//
// A layer's LAYCON is read two digits a layer, forty to a line; its units digit is the
// layer type that decides which arrays follow, its tens digit (the interblock averaging)
// is kept aside in LAYAVG.
#pragma once

#include "core/dllist.h"
#include "import/fsm_mat.h"
#include "import/impdom.h"
#include "import/pairzone.h"
#include "properties/propdef.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class UNIT_CONVERTER;

class MODEL_UNITS;

// What a reader passes on of a layer's array as it reads it: the array's name (that of its
// state: "_sf1", "_tran", "_hy", "_bot", "_vcont", "_sf2", "_top", "_wetdry"), its MODFLOW
// layer (0 the first) and its values [column][row] as read and scaled.
typedef std::function<void(const char *name, int layer, const REAL_MATRIX &values)> ARRAY_SINK;

// What a storage zone holds where the data set gives no value: Ss of an unconfined layer,
// Sy of a confined one, and the porosities, which MODFLOW does not read.
const double DEFAULT_SS = 1e-5;
const double DEFAULT_SY = 0.2;
const double DEFAULT_EFFECTIVE_POROSITY = 0.25;
const double DEFAULT_TOTAL_POROSITY = 0.3;

class BCF_FSM : public FSM
{
public:
	// The first pass.
	BCF_FSM(const char *path, IMPORT_MODEL_DOMAIN *model);
	// The second pass, which makes the conductivity zones in the model's units; give it
	// the significant digits before it runs.
	BCF_FSM(const char *path, IMPORT_MODEL_DOMAIN *model, MODEL_UNITS *units);
	~BCF_FSM() override;
	std::string Item(int state) const override;
	const VALUE_RANGE *Range(int state) const override;
	// A constant head's WETDRY is not read: the engine never wets or dries the cell.
	bool Takes(int state, int column, int row) const override;

	void Set_Significant_Digits(int digits);
	int Significant_Digits() const { return significant_digits; }

	// The elevation table, file order: entry 0 the top of the first layer of the file,
	// entry k the bottom of its k-th layer; a known flag of 1 marks an entry no array gave.
	const std::vector<double> &Elevations() const { return elevations; }
	const std::vector<int> &Known_Flags() const { return known; }
	// The same table in model order (entry 0 the bottom of the lowest layer).
	std::vector<double> Model_Order_Elevations() const;
	// The layer types (units digits of LAYCON) and the interblock averaging codes.
	const std::vector<int> &Layer_Types() const { return LAYCON; }
	const std::vector<int> &Averaging() const { return LAYAVG; }
	// The second pass's conductivity and storage records; zone n is record n. A steady
	// file gives no storage records.
	DLLIST<K_PROPERTY> &Conductivities() { return conductivities; }
	DLLIST<STORAGE_PROPERTY> &Storages() { return storages; }

	// The zone of a conductivity pair in user units: the record whose Kx and Kz equal the
	// values rounded to the significant digits, appended when there is none.
	int Zone_Of(double kx, double kz);
	// The same for Ss and Sy.
	int Storage_Zone_Of(double ss, double sy);
	// A value rounded to the significant digits.
	double Rounded(double value) const;

	// What the project cannot hold of the file, after the second pass: per MODFLOW layer
	// (index 0 the first), transmissivity cells without thickness, and leakances to the
	// layer below that no positive Kz gives back.
	std::vector<int> no_thickness;
	std::vector<int> leakance_lost;

	// Wetting, in the first pass. Each wetting layer's WETDRY as read, [column * NROW + row]
	// with row 0 the file's first (empty for the other layers). An inactive cell whose
	// WETDRY is not 0 is a dry cell the engine may wet: the pass makes it an active cell
	// that starts dry, marked in dry_start (laid out the same, empty for a layer without).
	std::vector<std::vector<double>> wetdry_read;
	std::vector<std::vector<char>> dry_start;
	// After the pass (Finish_Wetting): each WETDRY value the active cells of the wetting
	// layers hold, with how many hold it, in the order met; and the one value the project
	// gives them all, the one most of them hold that lets a cell wet (of two held as often,
	// the one met first), as its threshold and whether it wets from the sides (positive);
	// wetting_read is 0 when no such cell can wet. The cells whose WETDRY is not that value,
	// counted, the first of them named (MODFLOW layer, row and column, from 1).
	std::vector<std::pair<double, int>> wetdry_held;
	int wetting_read = 0;
	double wetting_threshold = 0.1;
	int wet_from_sides = 0;
	struct WETTING_CELL
	{
		int layer, row, column;
		double wetdry;
	};
	static constexpr size_t WETTING_CELLS_NAMED = 100000;
	int wetting_differs = 0;
	std::vector<WETTING_CELL> differing;
	// Every cell that starts dry, counted.
	int Dry_Start_Count() const;

	// Each layer array as the pass reads it, when set (import/mfcheck.h).
	ARRAY_SINK sink;
	// The column and row widths as read.
	std::vector<double> delr_read, delc_read;

	IMPORT_MODEL_DOMAIN *model;
	MODEL_UNITS *units = nullptr;
	int significant_digits = 6;
	int NLAY = 0;
	int NROW = 0;
	int NCOL = 0;
	int ISS = 0;
	int IBCFCB = 0;
	double HDRY = 0.0;
	int IWDFLG = 0;
	double WETFCT = 0.0;
	int IWETIT = 0;
	int IHDWET = 0;
	std::vector<int> LAYCON;
	std::vector<int> LAYAVG;
	std::vector<int> known;
	std::vector<double> elevations;
	int layer_type = 0;
	std::vector<double> TRPY;
	std::vector<double> anisotropy; // TRPY as read, kept after its vector is freed
	std::vector<double> DELR;
	std::vector<double> DELC;
	int row_index = 0;
	int column_index = 0;
	int layer_index = 0;
	ARRAY_CONTROL control;
	ARRAY_CONTROL laycon_control;
	REAL_MATRIX_VAR _sf1, _tran, _hy, _bot, _vcont, _sf2, _top, _wetdry;
	DLLIST<K_PROPERTY> conductivities;
	DLLIST<STORAGE_PROPERTY> storages;

	// The second pass's arrays of each layer, kept until the zones are made: the
	// transmissivity or conductivity (and which), the leakance to the layer below, the
	// primary and secondary storage.
	std::vector<REAL_MATRIX_VAR> kept_k, kept_vcont, kept_sf1, kept_sf2;
	std::vector<char> kept_transmissivity;

	// The zones of every cell from the kept arrays and the model's final surfaces.
	void Make_Zones();
	// The current layer's wetting array kept, its wettable inactive cells made active.
	void Check_Wetting();
	// The threshold and sign of the file and the cells that differ, from the kept arrays.
	void Finish_Wetting();

private:
	void Add_States(int second_pass);
	// Values rounded lately to `digits`, found again by their bits: the same values recur
	// from cell to cell, and rounding one costs a text made and read back. A thread keeps
	// its caches from piece to piece (and pass to pass); an empty slot holds 0, rounded.
	struct ROUNDING_CACHE
	{
		static constexpr size_t SIZE = 4096;
		struct SLOT
		{
			uint64_t bits;
			double rounded;
		};
		std::vector<SLOT> slots;
		int digits = 0;
	};
	double Rounded(double value, ROUNDING_CACHE &cache) const;
	void Keep_Transmissivity(VALUE_PAIR &key, double kx, double thickness, double transmissivity,
	                         const UNIT_CONVERTER &converter) const;
	// The rounded pair a conductivity pair in user units is kept as.
	VALUE_PAIR Conductivity_Key(double kx, double kz, ROUNDING_CACHE &cache) const;
	// The rounded storage pair of cell (L, c, r) of the file, of that thickness.
	VALUE_PAIR Storage_Key(size_t L, int c, int r, double thickness, ROUNDING_CACHE &cache) const;
	PAIR_ZONES zones, storage_zones; // rounded pair -> zone
};

// Appends the block of one real vector (control record, values, scaling, the hook that
// uses it, freeing) numbered from next_free, which then names the number after it.
void Add_Real_Vector_States(FSM *machine, int &next_free, ARRAY_CONTROL *control, std::vector<double> *vector,
                            const int *count, int *index, FSM_STATE *hook);
