#include "import/fsm_bcf.h"

#include "core/bulkarr.h"
#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/ordered.h"
#include "core/scratch.h"
#include "core/unitconv.h"
#include "core/valrange.h"
#include "core/tracelog.h"
#include "import/leakance.h"
#include "translate/bcf2tran.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <type_traits>

namespace {

const char *const MODULE_NAME = "fsm_bcf";

void Trace(const std::string &text, int line)
{
	Trace_Log(text.c_str(), MODULE_NAME, line);
}

// Whether the project's translation writes `value` as the text it writes for the data set's
// `wanted`: the same number to every digit it writes (the nine a 4-byte real needs), so that
// the data set's value is not written with another last digit (4e-4 as 3.99999996e-4).
bool Written_As(double value, double wanted)
{
	if (value == wanted)
		return true;
	// Two 4-byte reals apart are written apart.
	if (static_cast<float>(value) != static_cast<float>(wanted))
		return false;
	return BCF2_TRANSLATOR::Written_Value(value) == BCF2_TRANSLATOR::Written_Value(wanted);
}

// `start`, or the nearest double about it (a few steps of the last digit each way) for which
// `exact` holds: a value computed from others (Kz for a leakance, Ss for a storage
// coefficient) whose result comes out at the data set's own number, not one a last digit off,
// which the translation would write shorter. `start` where none does.
template <class EXACT> double Nudged(double start, EXACT exact)
{
	const int STEPS = 64;
	if (!std::isfinite(start) || exact(start))
		return start;
	double up = start, down = start;
	for (int i = 0; i < STEPS; ++i)
	{
		up = std::nextafter(up, HUGE_VAL);
		if (exact(up))
			return up;
		down = std::nextafter(down, -HUGE_VAL);
		if (exact(down))
			return down;
	}
	return start;
}

class SET_COLUMN_WIDTHS : public FSM_STATE
{
public:
	SET_COLUMN_WIDTHS(BCF_FSM *bcf_) : FSM_STATE(0, 0), bcf(bcf_) {}
	void Execute() override
	{
		bcf->delr_read = bcf->DELR;
		bcf->model->Set_Column_Widths(bcf->DELR);
	}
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
	void Execute() override
	{
		bcf->delc_read = bcf->DELC;
		bcf->model->Set_Row_Widths(bcf->DELC);
	}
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
				Raise(30, Gv_Format("LAYCON %d of layer %d: the layer type must be 0 to 3 and the averaging 0 to 3",
				                    bcf->LAYCON[i], static_cast<int>(i) + 1));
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
	// The bottom and top arrays of the layer into their surfaces, and their means into the
	// table: each array's mean (summed in order) on a thread of its own, beside its
	// columns' cells on the others.
	struct APPLY
	{
		const REAL_MATRIX *m;
		int surface;
		int entry;
		double mean;
	};
	std::vector<APPLY> applies;
	const int type = bcf->layer_type;
	if ((type == 1 || type == 3) && bcf->_bot)
		applies.push_back({bcf->_bot.get(), NL - 1 - L, L + 1, 0.0});
	if ((type == 2 || type == 3) && bcf->_top)
		applies.push_back({bcf->_top.get(), NL - L, L, 0.0});
	const int means = static_cast<int>(applies.size()), columns = applies.empty() ? 0 : applies[0].m->Columns();
	const int pieces = std::min(columns, 64), each = (columns + pieces - 1) / std::max(pieces, 1);
	const bool large =
		!applies.empty() && static_cast<size_t>(columns) * static_cast<size_t>(applies[0].m->Rows()) >= 65536;
	For_Each_Piece(means * (1 + pieces), large ? Work_Threads() : 1, [&](int piece) {
		if (piece < means)
		{
			applies[static_cast<size_t>(piece)].mean = Mean(*applies[static_cast<size_t>(piece)].m);
			return;
		}
		const APPLY &apply = applies[static_cast<size_t>((piece - means) / pieces)];
		const REAL_MATRIX &m = *apply.m;
		const int first = (piece - means) % pieces * each;
		for (int c = first; c < std::min(m.Columns(), first + each); ++c)
			for (int r = 0; r < m.Rows(); ++r)
				model->Set_Surface_Elevation(apply.surface, c, bcf->NROW - 1 - r, m[c][r]);
	});
	for (const APPLY &apply : applies)
	{
		bcf->elevations[static_cast<size_t>(apply.entry)] = apply.mean;
		bcf->known[static_cast<size_t>(apply.entry)] = 0;
	}
	Trace(Gv_Format(" <<BCF>> DEINIT_MATRICES <free matrices> layer[ %i ]", L), __LINE__);
	for (REAL_MATRIX_VAR *m : {&bcf->_sf1, &bcf->_tran, &bcf->_hy, &bcf->_bot, &bcf->_vcont, &bcf->_sf2, &bcf->_top,
	                           &bcf->_wetdry})
		m->reset();
	Trace(Gv_Format(" <<BCF>> CALC_ELEVATIONS <Adjust Cell Thickness> layer[ %i ] done.", L), __LINE__);
	Trace(Gv_Format(" <<BCF>> DEINIT_MATRICES:layer[ %i ] done.", L), __LINE__);
}

// The second pass keeps an array of the current layer until the zones are made.
class KEEP_LAYER_ARRAY : public FSM_STATE
{
public:
	KEEP_LAYER_ARRAY(BCF_FSM *bcf_, REAL_MATRIX_VAR *array_, std::vector<REAL_MATRIX_VAR> *kept_, int transmissivity_ = -1)
		: FSM_STATE(0, 0), bcf(bcf_), array(array_), kept(kept_), transmissivity(transmissivity_)
	{
	}
	void Execute() override
	{
		size_t L = static_cast<size_t>(bcf->layer_index);
		if (kept->size() < static_cast<size_t>(bcf->NLAY))
			kept->resize(static_cast<size_t>(bcf->NLAY));
		(*kept)[L] = std::move(*array);
		if (transmissivity >= 0)
		{
			bcf->kept_transmissivity.resize(static_cast<size_t>(bcf->NLAY), 0);
			bcf->kept_transmissivity[L] = static_cast<char>(transmissivity);
		}
	}
	BCF_FSM *bcf;
	REAL_MATRIX_VAR *array;
	std::vector<REAL_MATRIX_VAR> *kept;
	int transmissivity;
};

class CHECK_WETTING : public FSM_STATE
{
public:
	CHECK_WETTING(BCF_FSM *bcf_) : FSM_STATE(0, 0), bcf(bcf_) {}
	void Execute() override { bcf->Check_Wetting(); }
	BCF_FSM *bcf;
};

// The end of the file: the second pass makes the zones.
class MAKE_ZONES : public FSM_STATE
{
public:
	MAKE_ZONES(int number_, BCF_FSM *bcf_, int second_pass_) : FSM_STATE(number_, -1), bcf(bcf_), second_pass(second_pass_)
	{
		if (second_pass)
			GV_ASSERT(bcf_->units != NULL);
	}
	void Execute() override
	{
		if (second_pass)
			bcf->Make_Zones();
		else
			bcf->Finish_Wetting();
	}
	BCF_FSM *bcf;
	int second_pass;
};

// The hook of a layer's array: the array goes to the reader's sink (when it has one) before
// the pass uses it.
class PASS_ON_ARRAY : public FSM_STATE
{
public:
	PASS_ON_ARRAY(BCF_FSM *bcf_, const char *name_, REAL_MATRIX_VAR *matrix_, FSM_STATE *use_)
		: FSM_STATE(0, 0), bcf(bcf_), name(name_), matrix(matrix_), use(use_)
	{
	}
	void Execute() override
	{
		if (bcf->sink && *matrix)
			bcf->sink(name.c_str(), bcf->layer_index, **matrix);
		if (use)
		{
			use->machine = machine;
			use->Execute();
		}
	}
	BCF_FSM *bcf;
	std::string name;
	REAL_MATRIX_VAR *matrix;
	std::unique_ptr<FSM_STATE> use;
};

// A real array of the current layer: its DEBUG label ("read _hy") and its block of 12 states.
void Add_Layer_Array(BCF_FSM *bcf, int &next_free, const char *label, REAL_MATRIX_VAR *matrix, FSM_STATE *hook)
{
	bcf->Add_State(new DEBUG_STATE(next_free, next_free + 1, label));
	++next_free;
	Add_Real_Array_States(bcf, nullptr, next_free, &bcf->control, matrix, &bcf->NCOL, &bcf->NROW, &bcf->row_index,
	                      &bcf->column_index, 0, new PASS_ON_ARRAY(bcf, label + 5, matrix, hook));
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
	storages.Clear();
}

void BCF_FSM::Set_Significant_Digits(int digits)
{
	significant_digits = std::clamp(digits, 1, 17);
	zones.Clear();
	storage_zones.Clear();
}

double BCF_FSM::Rounded(double value) const
{
	// As the "%.nG" text of the value reads back: n significant digits, rounded as printf
	// rounds them.
	return Round_Significant(value, significant_digits);
}

double BCF_FSM::Rounded(double value, ROUNDING_CACHE &cache) const
{
	if (cache.digits != significant_digits)
	{
		cache.slots.assign(ROUNDING_CACHE::SIZE, ROUNDING_CACHE::SLOT{0, Rounded(0.0)});
		cache.digits = significant_digits;
	}
	uint64_t bits;
	std::memcpy(&bits, &value, sizeof bits);
	ROUNDING_CACHE::SLOT &slot =
		cache.slots[static_cast<size_t>((bits * 0x9e3779b97f4a7c15ULL) >> 40) & (ROUNDING_CACHE::SIZE - 1)];
	if (slot.bits != bits)
	{
		slot.bits = bits;
		slot.rounded = Rounded(value);
	}
	return slot.rounded;
}

VALUE_PAIR BCF_FSM::Conductivity_Key(double kx, double kz, ROUNDING_CACHE &cache) const
{
	VALUE_PAIR key(Rounded(kx, cache), Rounded(kz, cache));
	// Kz = Kx / 10 keeps the value it has always had (a Kz far from it cannot be it).
	const double tenth = key.first / 10.0;
	if (!Rounds_Short_Of(tenth, significant_digits, key.second) && key.second == Rounded(tenth, cache))
		key.second = tenth;
	return key;
}

void BCF_FSM::Keep_Transmissivity(VALUE_PAIR &key, double kx, double thickness, double transmissivity,
                                  const UNIT_CONVERTER &converter) const
{
	// The conductivity kept for a transmissivity takes the digits its product with the
	// thickness needs to be written as the data set's value. A value of more digits than the
	// zones keep is rounded as the user chose.
	if (Round_Significant(transmissivity, significant_digits) != transmissivity)
		return;
	const double first = key.first;
	int digits = significant_digits;
	for (; digits < 17 && !Written_As(converter.Conductivity_To_Internal(key.first) * thickness, transmissivity);
	     ++digits)
		key.first = Round_Significant(kx, digits + 1);
	if (digits == 17)
		key.first = Nudged(key.first, [&](double k) {
			return converter.Conductivity_To_Internal(k) * thickness == transmissivity;
		});
	if (key.second == first / 10.0)
		key.second = key.first / 10.0;
}

int BCF_FSM::Zone_Of(double kx, double kz)
{
	ROUNDING_CACHE cache;
	VALUE_PAIR key = Conductivity_Key(kx, kz, cache);
	if (int zone = zones.Find(key))
		return zone;
	int zone = conductivities.Count() + 1;
	conductivities.Add(new K_PROPERTY(zone, key.first, key.first, key.second));
	zones.Add(key, zone);
	return zone;
}

int BCF_FSM::Storage_Zone_Of(double ss, double sy)
{
	VALUE_PAIR key(Rounded(ss), Rounded(sy));
	if (int zone = storage_zones.Find(key))
		return zone;
	int zone = storages.Count() + 1;
	storages.Add(new STORAGE_PROPERTY(zone, key.first, key.second, DEFAULT_EFFECTIVE_POROSITY, DEFAULT_TOTAL_POROSITY));
	storage_zones.Add(key, zone);
	return zone;
}

void BCF_FSM::Check_Wetting()
{
	if (!_wetdry)
		return;
	const REAL_MATRIX &m = *_wetdry;
	const int NL = model->Layers();
	const size_t L = static_cast<size_t>(layer_index), rows = static_cast<size_t>(NROW);
	wetdry_read.resize(static_cast<size_t>(NLAY));
	dry_start.resize(static_cast<size_t>(NLAY));
	std::vector<double> &kept = wetdry_read[L];
	kept.assign(static_cast<size_t>(NCOL) * rows, 0.0);
	for (int c = 0; c < m.Columns(); ++c)
		for (int r = 0; r < m.Rows(); ++r)
		{
			const size_t at = static_cast<size_t>(c) * rows + static_cast<size_t>(r);
			kept[at] = m[c][r];
			CELL *cell = model->Cell(NL - 1 - layer_index, c, NROW - 1 - r);
			// The engine wets an inactive cell whose WETDRY is not 0: it is a dry cell, which
			// the project holds as an active cell that starts dry.
			if (cell && !cell->Active() && m[c][r] != 0.0)
			{
				cell->Set_Active(1);
				if (dry_start[L].empty())
					dry_start[L].assign(kept.size(), 0);
				dry_start[L][at] = 1;
			}
		}
}

int BCF_FSM::Dry_Start_Count() const
{
	int count = 0;
	for (const std::vector<char> &layer : dry_start)
		count += static_cast<int>(std::count(layer.begin(), layer.end(), 1));
	return count;
}

void BCF_FSM::Finish_Wetting()
{
	// The cells that take part: the active ones of the wetting layers (the dry starts among
	// them). The value they take is one that some of them hold: the most held among those
	// that can wet, the first met of two held as often. The engine never wets or dries a
	// constant-head cell: its WETDRY is not used.
	const int NL = model->Layers();
	auto each_cell = [&](const std::function<void(size_t L, int c, int r, double value)> &f) {
		for (size_t L = 0; L < wetdry_read.size(); ++L)
			for (int c = 0; !wetdry_read[L].empty() && c < NCOL; ++c)
				for (int r = 0; r < NROW; ++r)
				{
					const CELL *cell = model->Cell(NL - 1 - static_cast<int>(L), c, NROW - 1 - r);
					if (cell && cell->Active() && cell->bc.type != BC_CONSTANT_HEAD)
						f(L, c, r, wetdry_read[L][static_cast<size_t>(c) * static_cast<size_t>(NROW) + r]);
				}
	};
	std::map<double, size_t> index;
	wetdry_held.clear();
	each_cell([&](size_t, int, int, double value) {
		auto found = index.emplace(value, wetdry_held.size());
		if (found.second)
			wetdry_held.emplace_back(value, 0);
		wetdry_held[found.first->second].second++;
	});
	wetting_differs = 0;
	differing.clear();
	const std::pair<double, int> *most = nullptr;
	for (const std::pair<double, int> &held : wetdry_held)
		if (held.first != 0.0 && (!most || held.second > most->second))
			most = &held;
	wetting_read = most != nullptr;
	if (!wetting_read)
		return;
	wetting_threshold = std::fabs(most->first);
	wet_from_sides = most->first > 0.0;
	const double written = wet_from_sides ? wetting_threshold : -wetting_threshold;
	each_cell([&](size_t L, int c, int r, double value) {
		if (value == written)
			return;
		if (differing.size() < WETTING_CELLS_NAMED)
			differing.push_back(WETTING_CELL{static_cast<int>(L) + 1, r + 1, c + 1, value});
		++wetting_differs;
	});
}

namespace {

// A list written whole on the threads before it is read: made without being zeroed, so
// that its memory is first touched there.
struct FREE_BLOCK
{
	void operator()(void *block) const { std::free(block); }
};
template <class T> std::unique_ptr<T[], FREE_BLOCK> Unzeroed(size_t count)
{
	static_assert(std::is_trivially_copy_constructible_v<T> && std::is_trivially_destructible_v<T>);
	T *block = static_cast<T *>(std::malloc(std::max<size_t>(count, 1) * sizeof(T)));
	if (!block)
		throw std::bad_alloc();
	return std::unique_ptr<T[], FREE_BLOCK>(block);
}

// The distinct pairs of one piece of columns, in the order (layer, column, row) first meets
// them in the piece; those first met in layer L are [layer_start[L], layer_start[L + 1]).
struct BCF_PIECE_PAIRS
{
	std::vector<VALUE_PAIR> distinct;
	std::vector<size_t> layer_start;
};

// A pair's number in its piece: the pieces hold fewer cells than its largest value.
using BCF_PAIR_NUMBER = uint16_t;
constexpr BCF_PAIR_NUMBER BCF_NO_PAIR = 0xffff;

// What a thread works a piece in, kept from piece to piece: the cells of the piece and
// their pairs (held [layer][column][row] of the piece), the pairs' numbers, and an open
// table of the numbers of the distinct pairs, its slots marked with the piece they belong to.
struct BCF_PIECE_SCRATCH
{
	std::vector<CELL *> cells; // null where the model has none
	std::vector<VALUE_PAIR> k, s;
	std::vector<BCF_PAIR_NUMBER> numbers;
	std::vector<uint64_t> slots; // (mark << 32) | number
	uint32_t mark = 0;
};

BCF_PIECE_SCRATCH &Bcf_Piece_Scratch()
{
	return GV_THREAD_SCRATCH<BCF_PIECE_SCRATCH>::Mine();
}

// A thread keeps the room of ordinary pieces only.
void Bcf_Piece_Scratch_Done(BCF_PIECE_SCRATCH &scratch)
{
	constexpr size_t KEPT = size_t(1) << 16;
	if (scratch.k.size() > KEPT || scratch.slots.size() > 2 * KEPT)
		scratch = BCF_PIECE_SCRATCH();
}

// A grid column's cells as the pieces of the zones sweep them, [row][layer] (the leakances
// [row][layer above]), kept by each thread from column to column.
struct COLUMN_SWEEP
{
	std::vector<CELL *> cell;
	std::vector<double> thickness, kx, transmissivity, vcont, kz;
	std::vector<char> active, lost; // lost: a link of the data set no positive Kz gives back
	void Size(size_t rows, size_t layers)
	{
		const size_t n = rows * layers;
		lost.resize(rows * (layers ? layers - 1 : 0));
		cell.resize(n);
		thickness.resize(n);
		kx.resize(n);
		transmissivity.resize(n);
		kz.resize(n);
		active.resize(n);
		vcont.resize(rows * (layers ? layers - 1 : 0));
	}
};

COLUMN_SWEEP &Column_Sweep()
{
	return GV_THREAD_SCRATCH<COLUMN_SWEEP>::Mine();
}

// The Kz (user units) of the lower of two cells that gives the writer's leakance between them
// exactly the data set's `vcont`, the upper cell's Kz (internal units) given: `start` moved by
// a few last digits, else the Kz of each resistance about 1 / vcont less the upper cell's half
// (where the upper cell's resistance is the larger, a last digit of Kz moves their sum by less
// than one of its own), moved likewise. `start` where none gives it: the translation then
// writes the leakance to a 4-byte real's digits, and the check after the import names it.
double Exact_Lower_Kz(double t_upper, double kz_upper, double t_lower, double vcont, double start,
                      const UNIT_CONVERTER &converter)
{
	auto exact = [&](double kz) {
		return Writer_Leakance(t_upper, kz_upper, t_lower, converter.Conductivity_To_Internal(kz)) == vcont;
	};
	double found = Nudged(start, exact);
	if (exact(found) || !(t_lower > 0.0))
		return found;
	const double half_upper = t_upper > 0.0 ? 0.5 * t_upper / kz_upper : 0.0;
	double low = 1.0 / vcont, high = low;
	for (int i = 0; i < 8; ++i)
	{
		// Only a resistance whose inverse is the leakance can be the link's: some leakances
		// are the inverse of none, and no Kz writes them exactly.
		for (double resistance : {low, high})
		{
			const double rest = resistance - half_upper;
			if (!(rest > 0.0) || 1.0 / resistance != vcont)
				continue;
			found = Nudged(converter.Conductivity_To_User(0.5 * t_lower / rest), exact);
			if (exact(found))
				return found;
		}
		low = std::nextafter(low, 0.0);
		high = std::nextafter(high, HUGE_VAL);
	}
	return start;
}

// The leakances of the data set between the cells of a column of the sweep (row r), which
// the writer computes from the cells' Kz (key_of(L)->second, in the units of the zones) and
// thicknesses: where the digits the zones keep do not give the value the data set holds, as
// the writer writes it, the cells of the column's links keep as many more digits as that needs.
template <class KEY_OF>
void Keep_Leakances(const COLUMN_SWEEP &sweep, size_t r, size_t layers, int significant_digits, KEY_OF key_of,
                    const UNIT_CONVERTER &converter)
{
	if (layers < 2 || significant_digits >= 17)
		return;
	const size_t links = layers - 1;
	// The links the data set gives and the cells' Kz gives back, each read by the engine
	// into a 4-byte real.
	auto kept = [&](size_t L) {
		const size_t upper = r * layers + L, lower = upper + 1;
		const double vcont = sweep.vcont[r * links + L];
		return sweep.cell[upper] && sweep.cell[lower] && sweep.active[upper] && sweep.active[lower] &&
		       sweep.thickness[upper] > 0.0 && sweep.thickness[lower] > 0.0 && vcont > 0.0 &&
		       std::isfinite(1.0 / vcont) && !sweep.lost[r * links + L];
	};
	auto same = [&](size_t L) {
		const size_t upper = r * layers + L;
		const double written =
			Writer_Leakance(sweep.thickness[upper], converter.Conductivity_To_Internal(key_of(L)->second),
			                sweep.thickness[upper + 1], converter.Conductivity_To_Internal(key_of(L + 1)->second));
		return Written_As(written, sweep.vcont[r * links + L]);
	};
	auto all_same = [&] {
		for (size_t L = 0; L < links; ++L)
			if (kept(L) && !same(L))
				return false;
		return true;
	};
	if (all_same())
		return;
	// The translation writes nine digits at the most: beyond them, Kz itself.
	const int MOST = 10;
	for (int digits = significant_digits + 1; digits <= MOST; ++digits)
	{
		for (size_t L = 0; L < layers; ++L)
			if ((L < links && kept(L)) || (L > 0 && kept(L - 1)))
			{
				const double kz = converter.Conductivity_To_User(sweep.kz[r * layers + L]);
				key_of(L)->second = digits < MOST ? Round_Significant(kz, digits) : kz;
			}
		if (all_same())
			return;
	}
	// With every digit of Kz a link may still come out a last digit off the data set's
	// leakance: the lower cell's Kz moves by as many last digits as make it exact, link
	// after link down the column.
	for (size_t L = 0; L < links; ++L)
		if (kept(L) && !same(L))
		{
			const size_t upper = r * layers + L;
			key_of(L + 1)->second =
				Exact_Lower_Kz(sweep.thickness[upper], converter.Conductivity_To_Internal(key_of(L)->second),
			                   sweep.thickness[upper + 1], sweep.vcont[r * links + L], key_of(L + 1)->second, converter);
		}
}

// Numbers the pairs of a piece's cells, `layer_cells` a layer, among themselves: local[i]
// is the number of cell i's pair among the piece's distinct pairs (BCF_NO_PAIR where no
// cell is). Pairs compare as doubles do: one that holds NaN is a pair of its own.
void Bcf_Number_Piece(const VALUE_PAIR *keys, CELL *const *present, size_t layers, size_t layer_cells,
                      BCF_PIECE_SCRATCH &scratch, BCF_PIECE_PAIRS &pairs, BCF_PAIR_NUMBER *local)
{
	const size_t n = layers * layer_cells;
	size_t size = 64;
	while (size < 2 * n)
		size <<= 1;
	if (scratch.slots.size() < size)
	{
		scratch.slots.assign(size, 0);
		scratch.mark = 0;
	}
	// Slots of earlier pieces count as empty; when the marks run out they are emptied.
	if (++scratch.mark == 0)
	{
		std::fill(scratch.slots.begin(), scratch.slots.end(), 0);
		scratch.mark = 1;
	}
	const uint64_t mark = static_cast<uint64_t>(scratch.mark);
	const size_t mask = size - 1;
	uint64_t *slots = scratch.slots.data();
	std::vector<VALUE_PAIR> &distinct = pairs.distinct;
	distinct.clear();
	pairs.layer_start.assign(layers + 1, 0);
	const VALUE_PAIR *before = nullptr;
	BCF_PAIR_NUMBER before_number = 0;
	for (size_t L = 0; L < layers; ++L)
	{
		pairs.layer_start[L] = distinct.size();
		for (size_t i = L * layer_cells; i < (L + 1) * layer_cells; ++i)
		{
			if (!present[i])
			{
				local[i] = BCF_NO_PAIR;
				continue;
			}
			const VALUE_PAIR &pair = keys[i];
			// A run of equal pairs: the one before has its number.
			if (before && before->first == pair.first && before->second == pair.second)
			{
				local[i] = before_number;
				continue;
			}
			BCF_PAIR_NUMBER number = 0;
			for (size_t at = PAIR_ZONES::Hash(pair) & mask;; at = (at + 1) & mask)
			{
				const uint64_t slot = slots[at];
				if (slot >> 32 != mark)
				{
					number = static_cast<BCF_PAIR_NUMBER>(distinct.size());
					distinct.push_back(pair);
					slots[at] = mark << 32 | number;
					break;
				}
				const VALUE_PAIR &met = distinct[static_cast<uint32_t>(slot)];
				if (met.first == pair.first && met.second == pair.second)
				{
					number = static_cast<BCF_PAIR_NUMBER>(slot);
					break;
				}
			}
			local[i] = before_number = number;
			before = &pair;
		}
	}
	pairs.layer_start[layers] = distinct.size();
}

// The zones of every piece's distinct pairs: piece p's pair j has zone zones[offset[p] + j].
// The pairs go through Zones_In_Order layer by layer, piece by piece within a layer, which
// is the order the whole model first meets them in.
struct BCF_PIECE_ZONES
{
	BULK_ARRAY<int> zones;
	std::vector<size_t> offset;
	const int *Of(int piece) const { return zones.data() + offset[static_cast<size_t>(piece)]; }
};

void Bcf_Piece_Zones(const std::vector<BCF_PIECE_PAIRS> &pieces, size_t layers, PAIR_ZONES &known,
                     const std::function<int(const VALUE_PAIR &)> &new_zone, int threads, BCF_PIECE_ZONES &out)
{
	// Where each piece's pairs of each layer lie in the list, and its pairs in the result.
	const size_t count = pieces.size();
	std::vector<size_t> at(layers * count);
	out.offset.assign(count + 1, 0);
	size_t total = 0;
	for (size_t L = 0; L < layers; ++L)
		for (size_t p = 0; p < count; ++p)
		{
			at[L * count + p] = total;
			total += pieces[p].layer_start[L + 1] - pieces[p].layer_start[L];
		}
	for (size_t p = 0; p < count; ++p)
		out.offset[p + 1] = out.offset[p] + pieces[p].distinct.size();
	// Every list is written whole before it is read: none is zeroed. (The pairs are made
	// in room of their size, copied there.)
	BULK_ARRAY<char> room, present;
	BULK_ARRAY<int> listed;
	room.resize(total * sizeof(VALUE_PAIR));
	VALUE_PAIR *list = reinterpret_cast<VALUE_PAIR *>(room.data());
	present.resize(total);
	listed.resize(total);
	out.zones.resize(out.offset[count]);
	const int shares = static_cast<int>(count);
	For_Each_Piece(shares, threads, [&](int piece) {
		const size_t p = static_cast<size_t>(piece);
		const BCF_PIECE_PAIRS &pairs = pieces[p];
		for (size_t L = 0; L < layers; ++L)
		{
			const size_t from = pairs.layer_start[L], n = pairs.layer_start[L + 1] - from;
			std::uninitialized_copy_n(pairs.distinct.data() + from, n, list + at[L * count + p]);
			std::fill_n(present.data() + at[L * count + p], n, 1);
		}
	});
	Zones_In_Order(list, present.data(), total, known, new_zone, threads, listed.data());
	For_Each_Piece(shares, threads, [&](int piece) {
		const size_t p = static_cast<size_t>(piece);
		const BCF_PIECE_PAIRS &pairs = pieces[p];
		for (size_t L = 0; L < layers; ++L)
		{
			const size_t from = pairs.layer_start[L], n = pairs.layer_start[L + 1] - from;
			std::copy_n(listed.data() + at[L * count + p], n, out.zones.data() + out.offset[p] + from);
		}
	});
}

// The zones of new pairs numbered on from a list of `count` records: the pairs are kept in
// their order for their records.
std::function<int(const VALUE_PAIR &)> Next_Zone(int count, std::vector<VALUE_PAIR> &made)
{
	return [count, &made](const VALUE_PAIR &pair) {
		made.push_back(pair);
		return count + static_cast<int>(made.size());
	};
}

// The records of the new zones, made with their links on several threads and added to
// the list in order.
template <class RECORD, class MAKE>
void Add_Zone_Records(DLLIST<RECORD> &list, const std::vector<VALUE_PAIR> &pairs, int threads, MAKE make)
{
	const int count = list.Count();
	std::vector<RECORD *> records(pairs.size(), nullptr);
	std::vector<LINK<RECORD> *> links(list.Fast_Pool() ? 0 : pairs.size(), nullptr);
	const size_t each = 4096;
	const int pieces = static_cast<int>((pairs.size() + each - 1) / each);
	try
	{
		For_Each_Piece(pieces, threads, [&](int piece) {
			for (size_t i = static_cast<size_t>(piece) * each; i < std::min(pairs.size(), (piece + 1) * each); ++i)
			{
				records[i] = make(count + static_cast<int>(i) + 1, pairs[i]);
				if (!links.empty())
					links[i] = new LINK<RECORD>(records[i], list.owns);
			}
		});
	}
	catch (...)
	{
		for (size_t i = 0; i < records.size(); ++i)
			if (!links.empty() && links[i])
				delete links[i]; // an owning link deletes its record
			else
				delete records[i];
		throw;
	}
	if (links.empty())
		for (RECORD *record : records)
			list.Add(record);
	else
		for (LINK<RECORD> *link : links)
			list.Append_Link(link);
}

// `value`, kept as `rounded` to `digits` significant digits, with as many more as its product
// with `factor` needs to be written as the data set's `wanted`.
double Engine_Digits(double rounded, double value, double factor, double wanted, int digits)
{
	for (; digits < 17 && !Written_As(rounded * factor, wanted); ++digits)
		rounded = Round_Significant(value, digits + 1);
	if (digits < 17)
		return rounded;
	return Nudged(value, [&](double q) { return q * factor == wanted; });
}

} // namespace

VALUE_PAIR BCF_FSM::Storage_Key(size_t L, int c, int r, double thickness, ROUNDING_CACHE &cache) const
{
	auto value = [&](const std::vector<REAL_MATRIX_VAR> &kept, double absent) {
		return kept[L] ? (*kept[L])[c][r] : absent;
	};
	// An unconfined layer's primary storage is its specific yield; every other layer's is
	// its storage coefficient, Ss over the whole thickness. The value a layer type does not
	// use is the default.
	double ss = DEFAULT_SS, sy = DEFAULT_SY, coefficient = DEFAULT_SS;
	if (LAYCON[L] == 1)
		sy = value(kept_sf1, DEFAULT_SY);
	else
	{
		coefficient = value(kept_sf1, DEFAULT_SS);
		ss = thickness > 0.0 ? coefficient / thickness : coefficient;
		if (LAYCON[L] == 2 || LAYCON[L] == 3)
			sy = value(kept_sf2, DEFAULT_SY);
	}
	// The significant digits are asked for the conductivities alone: a storage value keeps
	// the digits that give the engine the data set's value back, Ss those of its product with
	// the thickness.
	VALUE_PAIR key(Rounded(ss, cache), Rounded(sy, cache));
	if (LAYCON[L] != 1)
		key.first = Engine_Digits(key.first, ss, thickness > 0.0 ? thickness : 1.0, coefficient, significant_digits);
	key.second = Engine_Digits(key.second, sy, 1.0, sy, significant_digits);
	return key;
}

void BCF_FSM::Make_Zones()
{
	Trace(" <<BCF>> Make_Zones", __LINE__);
	const size_t layers = static_cast<size_t>(model->Layers()), rows = static_cast<size_t>(NROW);
	for (std::vector<REAL_MATRIX_VAR> *kept : {&kept_k, &kept_vcont, &kept_sf1, &kept_sf2})
		kept->resize(layers);
	kept_transmissivity.resize(layers, 0);
	no_thickness.assign(layers, 0);
	leakance_lost.assign(layers, 0);
	const bool storage = ISS == 0;
	const int NL = model->Layers();
	// Every column of cells is worked out on its own: the columns are shared out on several
	// threads in pieces, and the zones are numbered in the order of the cells on this one.
	const int threads = Work_Threads();
	// Each piece of columns numbers its cells' pairs among themselves first, in the order
	// (layer, column, row) meets them, and every cell holds the numbers of its pairs in its
	// piece as its zones meanwhile; the zones are then given to the pieces' distinct pairs
	// alone, in the order the whole model first meets them.
	// Cell (L, c, r) of the piece whose first column is c0 and that is `width` columns wide,
	// counted from the piece's first cell.
	auto in_piece = [&](size_t L, int c, int r, int c0, int width) {
		return (L * static_cast<size_t>(width) + static_cast<size_t>(c - c0)) * rows + static_cast<size_t>(r);
	};
	UNIT_CONVERTER converter(units);
	// A column of the largest model holds far fewer cells than a piece may.
	GV_ASSERT(rows * layers < BCF_NO_PAIR);
	int columns_each = std::max(1, (NCOL + 255) / 256);
	while (columns_each > 1 && static_cast<size_t>(columns_each) * rows * layers >= BCF_NO_PAIR)
		--columns_each;
	// No piece is empty.
	const int pieces = (NCOL + columns_each - 1) / columns_each;
	std::vector<BCF_PIECE_PAIRS> k_pairs(static_cast<size_t>(std::max(pieces, 0))),
		s_pairs(storage ? k_pairs.size() : 0);
	std::vector<std::vector<int>> lost_in(static_cast<size_t>(std::max(pieces, 0)), std::vector<int>(layers, 0)),
		thin_in = lost_in;
	For_Each_Piece(pieces, threads, [&](int piece) {
		const int c0 = piece * columns_each, width = std::min(NCOL, c0 + columns_each) - c0;
		const size_t piece_cells = layers * static_cast<size_t>(std::max(width, 0)) * rows;
		BCF_PIECE_SCRATCH &scratch = Bcf_Piece_Scratch();
		scratch.k.resize(piece_cells);
		scratch.cells.resize(piece_cells);
		scratch.numbers.resize(piece_cells);
		if (storage)
			scratch.s.resize(piece_cells);
		// Storage values are few and conductivities many: each keeps its own roundings.
		struct ROUNDINGS
		{
			ROUNDING_CACHE conductivity, storage;
		};
		ROUNDINGS &roundings = GV_THREAD_SCRATCH<ROUNDINGS>::Mine();
		ROUNDING_CACHE &cache = roundings.conductivity, &storage_cache = roundings.storage;
		LEAKANCE_COLUMN column;
		column.thickness.assign(layers, 0.0);
		column.kx.assign(layers, 0.0);
		column.active.assign(layers, 0);
		column.vcont.assign(layers ? layers - 1 : 0, 0.0);
		std::vector<double> kz;
		std::vector<char> lost;
		std::vector<int> &piece_lost = lost_in[static_cast<size_t>(piece)], &thin = thin_in[static_cast<size_t>(piece)];
		// A column of the grid (all its rows) at a time, each array swept in turn along its
		// rows, where its values lie one after another: the cells' values of each row as
		// the column of cells under it needs them, [row][layer], then their Kz.
		COLUMN_SWEEP &sweep = Column_Sweep();
		const size_t links = layers ? layers - 1 : 0;
		sweep.Size(rows, layers);
		// Zones come in runs of cells: the pair of the cell before in the layer is taken
		// again for the same values.
		std::vector<double> last_kx(layers, 0.0), last_kz(layers, 0.0), last_t(layers, 0.0);
		std::vector<VALUE_PAIR> last_key(layers);
		std::vector<char> keyed(layers, 0);
		for (int c = c0; c < c0 + width; ++c)
		{
			for (size_t L = 0; L < layers; ++L)
			{
				const int layer = NL - 1 - static_cast<int>(L);
				const double *k_row = kept_k[L] ? (*kept_k[L])[c] : nullptr;
				const double *vcont_row = L + 1 < layers && kept_vcont[L] ? (*kept_vcont[L])[c] : nullptr;
				for (int r = 0; r < NROW; ++r)
				{
					// The cells further on are asked of memory ahead.
					if (r + 8 < NROW)
						__builtin_prefetch(model->Cell(layer, c, NROW - 9 - r));
					const size_t at = static_cast<size_t>(r) * layers + L;
					CELL *cell = model->Cell(layer, c, NROW - 1 - r);
					sweep.cell[at] = cell;
					double t = 0.0, k = 0.0;
					char active = 0;
					sweep.transmissivity[at] = 0.0;
					if (cell)
					{
						t = model->Cell_Box(cell).dz;
						k = k_row ? k_row[r] : 0.0;
						// A transmissivity over no thickness: the cell keeps the value as Kx.
						if (kept_transmissivity[L])
						{
							if (t > 0.0)
							{
								sweep.transmissivity[at] = k;
								k /= t;
							}
							else
								++thin[L];
						}
						active = static_cast<char>(cell->Active());
					}
					sweep.thickness[at] = t;
					sweep.kx[at] = k;
					sweep.active[at] = active;
					if (L + 1 < layers)
						sweep.vcont[static_cast<size_t>(r) * links + L] = vcont_row ? vcont_row[r] : 0.0;
				}
			}
			for (size_t r = 0; r < rows; ++r)
			{
				std::copy_n(sweep.thickness.data() + r * layers, layers, column.thickness.data());
				std::copy_n(sweep.kx.data() + r * layers, layers, column.kx.data());
				std::copy_n(sweep.active.data() + r * layers, layers, column.active.data());
				std::copy_n(sweep.vcont.data() + r * links, links, column.vcont.data());
				Leakance_Kz(column, kz, lost);
				std::copy_n(kz.data(), layers, sweep.kz.data() + r * layers);
				std::copy_n(lost.data(), links, sweep.lost.data() + r * links);
				for (size_t L = 0; L < lost.size(); ++L)
					piece_lost[L] += lost[L];
			}
			for (size_t L = 0; L < layers; ++L)
				for (int r = 0; r < NROW; ++r)
				{
					const size_t at = static_cast<size_t>(r) * layers + L, i = in_piece(L, c, r, c0, width);
					CELL *cell = sweep.cell[at];
					scratch.cells[i] = cell;
					if (!cell)
					{
						keyed[L] = 0;
						continue;
					}
					const double kx = sweep.kx[at], kz_here = sweep.kz[at];
					const double t = sweep.transmissivity[at] > 0.0 ? sweep.thickness[at] : 0.0;
					if (!keyed[L] || kx != last_kx[L] || kz_here != last_kz[L] || t != last_t[L])
					{
						last_key[L] = Conductivity_Key(converter.Conductivity_To_User(kx),
						                               converter.Conductivity_To_User(kz_here), cache);
						// A conductivity the engine reads as it is, converted to the user's unit and
						// back, keeps the digits that give it the data set's value too.
						if (t > 0.0)
							Keep_Transmissivity(last_key[L], converter.Conductivity_To_User(kx), t,
							                    sweep.transmissivity[at], converter);
						else if (!kept_transmissivity[L])
							Keep_Transmissivity(last_key[L], converter.Conductivity_To_User(kx), 1.0, kx, converter);
						last_kx[L] = kx;
						last_kz[L] = kz_here;
						last_t[L] = t;
						keyed[L] = 1;
					}
					scratch.k[i] = last_key[L];
					if (storage)
						scratch.s[i] = Storage_Key(L, c, r, sweep.thickness[at], storage_cache);
				}
			for (int r = 0; r < NROW; ++r)
				Keep_Leakances(
					sweep, static_cast<size_t>(r), layers, significant_digits,
					[&](size_t L) { return &scratch.k[in_piece(L, c, r, c0, width)]; }, converter);
		}
		// The piece's pairs numbered among themselves.
		const size_t layer_cells = static_cast<size_t>(std::max(width, 0)) * rows;
		Bcf_Number_Piece(scratch.k.data(), scratch.cells.data(), layers, layer_cells, scratch,
		                 k_pairs[static_cast<size_t>(piece)], scratch.numbers.data());
		for (size_t i = 0; i < piece_cells; ++i)
			if (scratch.cells[i])
				scratch.cells[i]->Set_K_Ref(scratch.numbers[i]);
		if (storage)
		{
			Bcf_Number_Piece(scratch.s.data(), scratch.cells.data(), layers, layer_cells, scratch,
			                 s_pairs[static_cast<size_t>(piece)], scratch.numbers.data());
			for (size_t i = 0; i < piece_cells; ++i)
				if (scratch.cells[i])
					scratch.cells[i]->Set_S_Ref(scratch.numbers[i]);
		}
		Bcf_Piece_Scratch_Done(scratch);
	});
	for (size_t p = 0; p < lost_in.size(); ++p)
		for (size_t L = 0; L < layers; ++L)
		{
			leakance_lost[L] += lost_in[p][L];
			no_thickness[L] += thin_in[p][L];
		}
	// The arrays have given what they hold.
	for (std::vector<REAL_MATRIX_VAR> *kept : {&kept_k, &kept_vcont, &kept_sf1, &kept_sf2})
		kept->clear();
	// The new pairs are at most the pieces' distinct ones: room for them all at once.
	auto distinct = [](const std::vector<BCF_PIECE_PAIRS> &pairs) {
		size_t total = 0;
		for (const BCF_PIECE_PAIRS &piece : pairs)
			total += piece.distinct.size();
		return total;
	};
	std::vector<VALUE_PAIR> made;
	made.reserve(distinct(k_pairs));
	BCF_PIECE_ZONES k_zones;
	Bcf_Piece_Zones(k_pairs, layers, zones, Next_Zone(conductivities.Count(), made), threads, k_zones);
	k_pairs.clear();
	Add_Zone_Records(conductivities, made, threads, [](int zone, const VALUE_PAIR &key) {
		return new K_PROPERTY(zone, key.first, key.first, key.second);
	});
	BCF_PIECE_ZONES s_zones;
	if (storage)
	{
		made.clear();
		made.reserve(distinct(s_pairs));
		Bcf_Piece_Zones(s_pairs, layers, storage_zones, Next_Zone(storages.Count(), made), threads, s_zones);
		s_pairs.clear();
		Add_Zone_Records(storages, made, threads, [](int zone, const VALUE_PAIR &key) {
			return new STORAGE_PROPERTY(zone, key.first, key.second, DEFAULT_EFFECTIVE_POROSITY,
			                            DEFAULT_TOTAL_POROSITY);
		});
	}
	For_Each_Piece(pieces, threads, [&](int piece) {
		const int c0 = piece * columns_each, width = std::min(NCOL, c0 + columns_each) - c0;
		const int *k_zone = k_zones.Of(piece);
		const int *s_zone = storage ? s_zones.Of(piece) : nullptr;
		for (int c = c0; c < c0 + width; ++c)
			for (size_t L = 0; L < layers; ++L)
				for (int r = 0; r < NROW; ++r)
					if (CELL *cell = model->Cell(NL - 1 - static_cast<int>(L), c, NROW - 1 - r))
					{
						cell->Set_K_Ref(k_zone[static_cast<size_t>(cell->K_Ref())]);
						if (s_zone)
							cell->Set_S_Ref(s_zone[static_cast<size_t>(cell->S_Ref())]);
					}
	});
	Trace(" <<BCF>> Make_Zones done.", __LINE__);
}

std::vector<double> BCF_FSM::Model_Order_Elevations() const
{
	return std::vector<double>(elevations.rbegin(), elevations.rend());
}

const VALUE_RANGE *BCF_FSM::Range(int state) const
{
	// The rewetting factor of a file that wets cells; the anisotropy of each layer.
	if (state == 5)
		return IWDFLG ? &Value_Range(WETTING_FACTOR_RANGE) : nullptr;
	if (state >= 15 && state <= 28)
		return &Value_Range(ANISOTROPY_RANGE);
	// The layer arrays the project keeps, each a block of 13 states from its first: the
	// primary storage is the specific yield of an unconfined layer, else the storage
	// coefficient, Ss times the thickness; transmissivities and leakances give Kx and Kz.
	const struct
	{
		int first;
		RANGE_KIND kind;
	} arrays[] = {{65, layer_type == 1 ? FRACTION_RANGE : SPECIFIC_STORAGE_RANGE},
	              {80, CONDUCTIVITY_RANGE},
	              {95, CONDUCTIVITY_RANGE},
	              {108, ELEVATION_RANGE},
	              {122, CONDUCTIVITY_RANGE},
	              {138, FRACTION_RANGE},
	              {153, ELEVATION_RANGE},
	              {169, WETDRY_RANGE}};
	for (const auto &array : arrays)
		if (state >= array.first && state < array.first + 13)
			return &Value_Range(array.kind);
	return nullptr;
}

bool BCF_FSM::Takes(int state, int column, int row) const
{
	if (state < 169 || state >= 169 + 13)
		return true;
	const CELL *cell = model->Cell(model->Layers() - 1 - layer_index, column, NROW - 1 - row);
	return !cell || cell->bc.type != BC_CONSTANT_HEAD;
}

std::string BCF_FSM::Item(int state) const
{
	if (state <= 8)
		return "the first record (ISS, IBCFCB, HDRY, IWDFLG, WETFCT, IWETIT, IHDWET)";
	if (state <= 14)
		return "LAYCON";
	if (state <= 28)
		return "TRPY";
	if (state <= 44)
		return "DELR";
	if (state <= 60)
		return "DELC";
	// The layer arrays, each a block of 13 states from its first.
	static const struct
	{
		int first;
		const char *name;
	} arrays[] = {{65, "Sf1"}, {80, "Tran"}, {95, "HY"}, {108, "BOT"}, {122, "Vcont"},
	              {138, "Sf2"}, {153, "TOP"}, {169, "WETDRY"}};
	for (const auto &array : arrays)
		if (state >= array.first && state < array.first + 13)
			return Gv_Format("%s of layer %d", array.name, layer_index + 1);
	return Gv_Format("layer %d", layer_index + 1);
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
	// The second pass keeps the arrays that make the zones.
	auto keep = [&](REAL_MATRIX_VAR *array, std::vector<REAL_MATRIX_VAR> *kept, int transmissivity = -1) {
		return second_pass ? new KEEP_LAYER_ARRAY(this, array, kept, transmissivity) : nullptr;
	};
	Add_Layer_Array(this, next_free, "read _sf1", &_sf1, keep(&_sf1, &kept_sf1));
	Add_State(new BRANCH_EQ(78, 79, 93, &layer_type, 1));
	Add_State(new BRANCH_EQ(79, 80, 93, &layer_type, 3));
	next_free = 80;
	Add_Layer_Array(this, next_free, "read _tran", &_tran, keep(&_tran, &kept_k, 1));
	Add_State(new BRANCH_EQ(93, 94, 121, &layer_type, 0));
	Add_State(new BRANCH_EQ(94, 95, 121, &layer_type, 2));
	next_free = 95;
	Add_Layer_Array(this, next_free, "read _hy", &_hy, keep(&_hy, &kept_k, 0));
	Add_Layer_Array(this, next_free, "read _bot", &_bot, nullptr);
	Add_State(new BRANCH_LAST_LAYER(121, 122, 135, this));
	next_free = 122;
	Add_Layer_Array(this, next_free, "read _vcont", &_vcont, keep(&_vcont, &kept_vcont));
	Add_State(new BRANCH_NE(135, 136, 151, &ISS, 0));
	Add_State(new BRANCH_EQ(136, 137, 151, &layer_type, 0));
	Add_State(new BRANCH_EQ(137, 138, 151, &layer_type, 1));
	next_free = 138;
	Add_Layer_Array(this, next_free, "read _sf2", &_sf2, keep(&_sf2, &kept_sf2));
	Add_State(new BRANCH_EQ(151, 152, 166, &layer_type, 0));
	Add_State(new BRANCH_EQ(152, 153, 166, &layer_type, 1));
	next_free = 153;
	Add_Layer_Array(this, next_free, "read _top", &_top, nullptr);
	Add_State(new BRANCH_EQ(166, 167, 182, &layer_type, 0));
	Add_State(new BRANCH_EQ(167, 168, 182, &layer_type, 2));
	Add_State(new BRANCH_EQ(168, 169, 182, &IWDFLG, 0));
	next_free = 169;
	Add_Layer_Array(this, next_free, "read _wetdry", &_wetdry, second_pass ? nullptr : new CHECK_WETTING(this));
	Add_State(new DEINIT_MATRICES(182, 183, this));
	Add_State(new FSM_STATE(183, 61));
	Add_State(new MAKE_ZONES(184, this, second_pass));
	GV_ASSERT(State_Count() == 184);
}
