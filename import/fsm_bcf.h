// The block-centred-flow package reader, run twice. The first pass sets the column and row
// widths, applies the layers' top and bottom arrays to the import model's surfaces and
// builds the table of mean layer-boundary elevations that the user completes. The second
// pass turns every cell's transmissivity or conductivity into a conductivity zone: the
// distinct values, rounded to the chosen significant digits, become the records of a
// conductivity property list in the order they are first met.
//
// A layer's LAYCON is read two digits a layer, forty to a line; its units digit is the
// layer type that decides which arrays follow, its tens digit (the interblock averaging)
// is kept aside in LAYAVG.
#pragma once

#include "core/dllist.h"
#include "import/fsm_mat.h"
#include "import/impdom.h"
#include "properties/propdef.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class MODEL_UNITS;

class BCF_FSM : public FSM
{
public:
	// The first pass.
	BCF_FSM(const char *path, IMPORT_MODEL_DOMAIN *model);
	// The second pass, which makes the conductivity zones in the model's units; give it
	// the significant digits before it runs.
	BCF_FSM(const char *path, IMPORT_MODEL_DOMAIN *model, MODEL_UNITS *units);
	~BCF_FSM() override;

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
	// The second pass's conductivity records; zone n is record n.
	DLLIST<K_PROPERTY> &Conductivities() { return conductivities; }

	// The zone of a conductivity in user units: the record whose Kx equals the value
	// rounded to the significant digits, appended when there is none.
	int Zone_Of(double k);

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

private:
	void Add_States(int second_pass);
	std::unordered_map<double, int> zones; // rounded value -> zone
	// Value as read (its bits) -> zone, in one open table: every cell of every layer asks,
	// and a map of nodes costs a cache miss more for each. A slot with zone 0 is free.
	struct VALUE_ZONE
	{
		uint64_t bits;
		int zone;
	};
	std::vector<VALUE_ZONE> zone_of_value;
	size_t values_known = 0;
	int Known_Zone(uint64_t bits) const;
	void Remember_Zone(uint64_t bits, int zone);
};

// Appends the block of one real vector (control record, values, scaling, the hook that
// uses it, freeing) numbered from next_free, which then names the number after it.
void Add_Real_Vector_States(FSM *machine, int &next_free, ARRAY_CONTROL *control, std::vector<double> *vector,
                            const int *count, int *index, FSM_STATE *hook);
