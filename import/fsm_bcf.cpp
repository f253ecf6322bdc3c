#include "import/fsm_bcf.h"

#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/numtext.h"
#include "core/unitconv.h"
#include "core/tracelog.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char *const MODULE_NAME = "fsm_bcf";

void Trace(const std::string &text, int line)
{
	Trace_Log(text.c_str(), MODULE_NAME, line);
}

class SET_COLUMN_WIDTHS : public FSM_STATE
{
public:
	SET_COLUMN_WIDTHS(BCF_FSM *bcf_) : FSM_STATE(0, 0), bcf(bcf_) {}
	void Execute() override { bcf->model->Set_Column_Widths(bcf->DELR); }
	BCF_FSM *bcf;
};

// The horizontal anisotropy outlives its vector, for the run settings.
class KEEP_ANISOTROPY : public FSM_STATE
{
public:
	KEEP_ANISOTROPY(BCF_FSM *bcf_) : FSM_STATE(0, 0), bcf(bcf_) {}
	void Execute() override { bcf->anisotropy = bcf->TRPY; }
	BCF_FSM *bcf;
};

class SET_ROW_WIDTHS : public FSM_STATE
{
public:
	SET_ROW_WIDTHS(BCF_FSM *bcf_) : FSM_STATE(0, 0), bcf(bcf_) {}
	void Execute() override { bcf->model->Set_Row_Widths(bcf->DELC); }
	BCF_FSM *bcf;
};

// The layer types and averaging codes from the two-digit LAYCON values, checked as the
// engines check them.
class SPLIT_LAYCON : public FSM_STATE
{
public:
	SPLIT_LAYCON(int number_, int next_state_, BCF_FSM *bcf_) : FSM_STATE(number_, next_state_), bcf(bcf_) {}
	void Execute() override
	{
		bcf->LAYAVG.assign(bcf->LAYCON.size(), 0);
		for (size_t i = 0; i < bcf->LAYCON.size(); ++i)
		{
			int value = bcf->LAYCON[i];
			if (value == 30 || value == 32)
				value -= 10; // the engines' old code for averaging 20
			int averaging = value / 10;
			int type = value - averaging * 10;
			if (value < 0 || averaging > 3 || type > 3)
				Raise(30, Gv_Format("LAYCON %d of layer %d: the layer type must be 0 to 3 and the averaging 0 to 3 "
				                    "(state: %d)",
				                    bcf->LAYCON[i], static_cast<int>(i) + 1, number));
			bcf->LAYCON[i] = type;
			bcf->LAYAVG[i] = averaging * 10;
		}
	}
	BCF_FSM *bcf;
};

class CLEAR_MATRICES : public FSM_STATE
{
public:
	CLEAR_MATRICES(int number_, int next_state_, BCF_FSM *bcf_) : FSM_STATE(number_, next_state_), bcf(bcf_) {}
	void Execute() override
	{
		for (REAL_MATRIX_VAR *m : {&bcf->_sf1, &bcf->_tran, &bcf->_hy, &bcf->_bot, &bcf->_vcont, &bcf->_sf2, &bcf->_top,
		                           &bcf->_wetdry})
			m->reset();
	}
	BCF_FSM *bcf;
};

class SET_LAYER_TYPE : public FSM_STATE
{
public:
	SET_LAYER_TYPE(int number_, int next_state_, BCF_FSM *bcf_) : FSM_STATE(number_, next_state_), bcf(bcf_) {}
	void Execute() override { bcf->layer_type = bcf->LAYCON[static_cast<size_t>(bcf->layer_index)]; }
	BCF_FSM *bcf;
};

class BRANCH_LAST_LAYER : public FSM_STATE
{
public:
	BRANCH_LAST_LAYER(int number_, int next_state_, int true_state_, BCF_FSM *bcf_)
		: FSM_STATE(number_, next_state_), false_state(next_state_), true_state(true_state_), bcf(bcf_)
	{
	}
	void Execute() override { next_state = bcf->layer_index + 1 == bcf->NLAY ? true_state : false_state; }
	int false_state;
	int true_state;
	BCF_FSM *bcf;
};

// The end of a vector's block: its record is forgotten.
class END_VECTOR : public FSM_STATE
{
public:
	END_VECTOR(int number_, int next_state_, ARRAY_CONTROL *control_) : FSM_STATE(number_, next_state_), control(control_)
	{
	}
	void Execute() override { control->Clear(); }
	ARRAY_CONTROL *control;
};

// Mean of a layer's array.
double Mean(const REAL_MATRIX &m)
{
	double sum = 0.0;
	for (double v : m.Values())
		sum += v;
	return m.Values().empty() ? 0.0 : sum / static_cast<double>(m.Columns() * m.Rows());
}

class DEINIT_MATRICES : public FSM_STATE
{
public:
	DEINIT_MATRICES(int number_, int next_state_, BCF_FSM *bcf_) : FSM_STATE(number_, next_state_), bcf(bcf_) {}
	void Execute() override;
	BCF_FSM *bcf;
};

void DEINIT_MATRICES::Execute()
{
	const int L = bcf->layer_index;
	Trace(Gv_Format(" <<BCF>> DEINIT_MATRICES:layer[ %i ]", L), __LINE__);
	if (bcf->known.empty())
	{
		bcf->known.assign(static_cast<size_t>(bcf->NLAY) + 1, 1);
		bcf->elevations.assign(static_cast<size_t>(bcf->NLAY) + 1, 0.0);
	}
	IMPORT_MODEL_DOMAIN *model = bcf->model;
	const int NL = model->Layers();
	auto apply = [&](const REAL_MATRIX &m, int surface, int entry) {
		for (int c = 0; c < m.Columns(); ++c)
			for (int r = 0; r < m.Rows(); ++r)
				model->Set_Surface_Elevation(surface, c, bcf->NROW - 1 - r, m[c][r]);
		bcf->elevations[static_cast<size_t>(entry)] = Mean(m);
		bcf->known[static_cast<size_t>(entry)] = 0;
	};
	const int type = bcf->layer_type;
	if ((type == 1 || type == 3) && bcf->_bot)
		apply(*bcf->_bot, NL - 1 - L, L + 1);
	if ((type == 2 || type == 3) && bcf->_top)
		apply(*bcf->_top, NL - L, L);
	Trace(Gv_Format(" <<BCF>> DEINIT_MATRICES <free matrices> layer[ %i ]", L), __LINE__);
	for (REAL_MATRIX_VAR *m : {&bcf->_sf1, &bcf->_tran, &bcf->_hy, &bcf->_bot, &bcf->_vcont, &bcf->_sf2, &bcf->_top,
	                           &bcf->_wetdry})
		m->reset();
	Trace(Gv_Format(" <<BCF>> CALC_ELEVATIONS <Adjust Cell Thickness> layer[ %i ] done.", L), __LINE__);
	Trace(Gv_Format(" <<BCF>> DEINIT_MATRICES:layer[ %i ] done.", L), __LINE__);
}

// The conductivity zones of a layer from its transmissivity (divided by the cell's
// thickness) or its hydraulic conductivity.
class K_ZONES : public FSM_STATE
{
public:
	K_ZONES(BCF_FSM *bcf_, REAL_MATRIX_VAR *values_, int transmissivity_)
		: FSM_STATE(0, 0), bcf(bcf_), values(values_), transmissivity(transmissivity_)
	{
		GV_ASSERT(bcf_->units != NULL);
	}
	void Execute() override;
	BCF_FSM *bcf;
	REAL_MATRIX_VAR *values;
	int transmissivity;
};

void K_ZONES::Execute()
{
	const int L = bcf->layer_index;
	const char *name = transmissivity ? "K_TRANS" : "K_NORMAL";
	Trace(Gv_Format(" <<BCF>> %s:layer[ %i ]", name, L), __LINE__);
	IMPORT_MODEL_DOMAIN *model = bcf->model;
	UNIT_CONVERTER converter(bcf->units);
	const REAL_MATRIX &m = **values;
	const int layer = model->Layers() - 1 - L;
	for (int c = 0; c < m.Columns(); ++c)
		for (int r = 0; r < m.Rows(); ++r)
		{
			CELL *cell = model->Cell(layer, c, bcf->NROW - 1 - r);
			if (!cell)
				continue;
			double k = m[c][r];
			if (transmissivity)
			{
				double thickness = model->Cell_Box(cell).dz;
				if (!(thickness > 0.0))
					continue;
				k /= thickness;
			}
			cell->Set_K_Ref(bcf->Zone_Of(converter.Conductivity_To_User(k)));
		}
	Trace(Gv_Format(" <<BCF>> %s:layer[ %i ] done.", name, L), __LINE__);
}

// A real array of the current layer: its DEBUG label and its block of 12 states.
void Add_Layer_Array(BCF_FSM *bcf, int &next_free, const char *label, REAL_MATRIX_VAR *matrix, FSM_STATE *hook)
{
	bcf->Add_State(new DEBUG_STATE(next_free, next_free + 1, label));
	++next_free;
	Add_Real_Array_States(bcf, nullptr, next_free, &bcf->control, matrix, &bcf->NCOL, &bcf->NROW, &bcf->row_index,
	                      &bcf->column_index, 0, hook);
}

} // namespace

void Add_Real_Vector_States(FSM *machine, int &next_free, ARRAY_CONTROL *control, std::vector<double> *vector,
                            const int *count, int *index, FSM_STATE *hook)
{
	const int a = next_free;
	machine->Add_State(new READ_ARRAY_CONTROL(a, a + 1, control, 0, 1, count, nullptr));
	machine->Add_State(new FSM_STATE(a + 1, a + 2)); // the constant
	machine->Add_State(new FSM_STATE(a + 2, a + 3)); // whether values follow
	machine->Add_State(new FSM_STATE(a + 3, a + 4)); // the format
	machine->Add_State(new FSM_STATE(a + 4, a + 5)); // the print code
	machine->Add_State(new SKIP_LINE(a + 5, a + 6));
	machine->Add_State(new ALLOC_VEC_DOUBLE(a + 6, a + 7, vector, count));
	machine->Add_State(new BRANCH_EQ(a + 7, a + 8, a + 10, &control->constant, 1));
	machine->Add_State(new INDEX_LOOP(a + 8, a + 10, a + 9, a + 10, count, index, control));
	machine->Add_State(new READ_VEC_DOUBLE(a + 9, a + 8, 11, index, vector, control));
	machine->Add_State(new MUL_VEC_DOUBLE(a + 10, a + 11, vector, &control->CNSTNT, control));
	if (!hook)
		hook = new FSM_STATE(0, 0);
	hook->number = a + 11;
	hook->next_state = a + 12;
	machine->Add_State(hook);
	machine->Add_State(new FREE_VEC_AND_CLEAR(a + 12, a + 13, vector));
	machine->Add_State(new END_VECTOR(a + 13, a + 14, control));
	next_free = a + 14;
}

BCF_FSM::BCF_FSM(const char *path, IMPORT_MODEL_DOMAIN *model_) : FSM(path), model(model_)
{
	Trace(" <<BCF>> First pass BCF FSM initialize", __LINE__);
	Add_States(0);
	Trace(" <<BCF>> First pass BCF FSM initialize done.", __LINE__);
}

BCF_FSM::BCF_FSM(const char *path, IMPORT_MODEL_DOMAIN *model_, MODEL_UNITS *units_)
	: FSM(path), model(model_), units(units_)
{
	Trace(" <<BCF>> Second pass BCF FSM initialize", __LINE__);
	GV_ASSERT(units_ != NULL);
	Add_States(1);
	Trace(" <<BCF>> Second pass BCF FSM initialize done.", __LINE__);
}

BCF_FSM::~BCF_FSM()
{
	conductivities.Clear();
}

void BCF_FSM::Set_Significant_Digits(int digits)
{
	significant_digits = std::clamp(digits, 1, 17);
	zones.clear();
	zone_of_value.clear();
	values_known = 0;
}

namespace {

// The top bits of the product: every bit of the value takes part, the sign and exponent too.
size_t Slot_Of(uint64_t bits, size_t mask)
{
	const int table_bits = 64 - __builtin_clzll(static_cast<unsigned long long>(mask));
	return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ULL) >> (64 - table_bits)) & mask;
}

} // namespace

int BCF_FSM::Known_Zone(uint64_t bits) const
{
	if (zone_of_value.empty())
		return 0;
	const size_t mask = zone_of_value.size() - 1;
	for (size_t i = Slot_Of(bits, mask);; i = (i + 1) & mask)
	{
		const VALUE_ZONE &slot = zone_of_value[i];
		if (slot.zone == 0 || slot.bits == bits)
			return slot.zone;
	}
}

void BCF_FSM::Remember_Zone(uint64_t bits, int zone)
{
	// At most half full, so that a search ends soon.
	if (2 * (values_known + 1) > zone_of_value.size())
	{
		std::vector<VALUE_ZONE> old;
		old.swap(zone_of_value);
		zone_of_value.assign(std::max<size_t>(1024, 2 * old.size()), VALUE_ZONE{0, 0});
		values_known = 0;
		for (const VALUE_ZONE &slot : old)
			if (slot.zone)
				Remember_Zone(slot.bits, slot.zone);
	}
	const size_t mask = zone_of_value.size() - 1;
	size_t i = Slot_Of(bits, mask);
	while (zone_of_value[i].zone != 0)
		i = (i + 1) & mask;
	zone_of_value[i] = VALUE_ZONE{bits, zone};
	++values_known;
}

int BCF_FSM::Zone_Of(double k)
{
	uint64_t bits;
	std::memcpy(&bits, &k, sizeof bits);
	if (int known_zone = Known_Zone(bits))
		return known_zone;
	// The value as "%.<digits>G" writes it, read back.
	char text[NUMBER_TEXT_ROOM];
	int length = Put_General(text, k, significant_digits, 2, true);
	double rounded = 0.0;
	std::from_chars(text, text + length, rounded);
	int zone;
	auto found = zones.find(rounded);
	if (found != zones.end())
		zone = found->second;
	else
	{
		zone = conductivities.Count() + 1;
		conductivities.Add(new K_PROPERTY(zone, rounded, rounded, rounded / 10.0));
		zones.emplace(rounded, zone);
	}
	Remember_Zone(bits, zone);
	return zone;
}

std::vector<double> BCF_FSM::Model_Order_Elevations() const
{
	return std::vector<double>(elevations.rbegin(), elevations.rend());
}

void BCF_FSM::Add_States(int second_pass)
{
	NLAY = model->Layers();
	NROW = model->Rows();
	NCOL = model->Columns();
	Add_State(new READ_INT(1, 2, &ISS, 10));
	Add_State(new READ_INT(2, 3, &IBCFCB, 10));
	Add_State(new READ_DOUBLE(3, 4, &HDRY, 10));
	Add_State(new READ_INT(4, 5, &IWDFLG, 10));
	Add_State(new READ_DOUBLE(5, 6, &WETFCT, 10));
	Add_State(new READ_INT(6, 7, &IWETIT, 10));
	Add_State(new READ_INT(7, 8, &IHDWET, 10));
	Add_State(new SKIP_LINE(8, 9));
	Add_State(new SET_RECORD_FORMAT(9, 10, &laycon_control, "(40I2)"));
	Add_State(new ALLOC_VEC_INT(10, 11, &LAYCON, &NLAY));
	Add_State(new INDEX_LOOP(11, 13, 12, 13, &NLAY, &row_index, &laycon_control));
	Add_State(new READ_VEC_INT(12, 11, 2, &row_index, &LAYCON, &laycon_control));
	Add_State(new SKIP_LINE(13, 14));
	Add_State(new SPLIT_LAYCON(14, 15, this));
	int next_free = 15;
	Add_Real_Vector_States(this, next_free, &control, &TRPY, &NLAY, &row_index, new KEEP_ANISOTROPY(this));
	Add_State(new DEBUG_STATE(29, 30, "read delr"));
	next_free = 30;
	Add_Real_Vector_States(this, next_free, &control, &DELR, &NCOL, &row_index, new SET_COLUMN_WIDTHS(this));
	Add_State(new FSM_STATE(44, 45));
	Add_State(new DEBUG_STATE(45, 46, "read delc"));
	next_free = 46;
	Add_Real_Vector_States(this, next_free, &control, &DELC, &NROW, &row_index, new SET_ROW_WIDTHS(this));
	Add_State(new DEBUG_STATE(60, 61, "master loop"));
	Add_State(new INDEX_LOOP(61, 184, 62, 184, &NLAY, &layer_index));
	Add_State(new CLEAR_MATRICES(62, 63, this));
	Add_State(new SET_LAYER_TYPE(63, 64, this));
	Add_State(new BRANCH_NE(64, 65, 78, &ISS, 0));
	next_free = 65;
	Add_Layer_Array(this, next_free, "read _sf1", &_sf1, nullptr);
	Add_State(new BRANCH_EQ(78, 79, 93, &layer_type, 1));
	Add_State(new BRANCH_EQ(79, 80, 93, &layer_type, 3));
	next_free = 80;
	Add_Layer_Array(this, next_free, "read _tran", &_tran, second_pass ? new K_ZONES(this, &_tran, 1) : nullptr);
	Add_State(new BRANCH_EQ(93, 94, 121, &layer_type, 0));
	Add_State(new BRANCH_EQ(94, 95, 121, &layer_type, 2));
	next_free = 95;
	Add_Layer_Array(this, next_free, "read _hy", &_hy, second_pass ? new K_ZONES(this, &_hy, 0) : nullptr);
	Add_Layer_Array(this, next_free, "read _bot", &_bot, nullptr);
	Add_State(new BRANCH_LAST_LAYER(121, 122, 135, this));
	next_free = 122;
	Add_Layer_Array(this, next_free, "read _vcont", &_vcont, nullptr);
	Add_State(new BRANCH_NE(135, 136, 151, &ISS, 0));
	Add_State(new BRANCH_EQ(136, 137, 151, &layer_type, 0));
	Add_State(new BRANCH_EQ(137, 138, 151, &layer_type, 1));
	next_free = 138;
	Add_Layer_Array(this, next_free, "read _sf2", &_sf2, nullptr);
	Add_State(new BRANCH_EQ(151, 152, 166, &layer_type, 0));
	Add_State(new BRANCH_EQ(152, 153, 166, &layer_type, 1));
	next_free = 153;
	Add_Layer_Array(this, next_free, "read _top", &_top, nullptr);
	Add_State(new BRANCH_EQ(166, 167, 182, &layer_type, 0));
	Add_State(new BRANCH_EQ(167, 168, 182, &layer_type, 2));
	Add_State(new BRANCH_EQ(168, 169, 182, &IWDFLG, 0));
	next_free = 169;
	Add_Layer_Array(this, next_free, "read _wetdry", &_wetdry, nullptr);
	Add_State(new DEINIT_MATRICES(182, 183, this));
	Add_State(new FSM_STATE(183, 61));
	Add_State(new FSM_STATE(184, -1));
	GV_ASSERT(State_Count() == 184);
}
