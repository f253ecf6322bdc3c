/*
 * Reads an evapotranspiration data set through a chain of numbered states and turns each stress
 * period's rates and extinction depths into zones with a schedule of periods. The EVP_FSM
 * constructor lays out the states; after the two header integers they loop once per period: flags,
 * release of old arrays, reading, saving. The saving state hands over to ET_ZONES, which looks up
 * cell values in the machine's own arrays, so these must be filled by then. A negative flag
 * carries the previous period's array on. The surface array reaches the sink but plays no part in
 * the zones.
 */
#include "import/fsm_evp.h"

#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/tracelog.h"
#include "core/valrange.h"
#include "core/unitconv.h"
#include "import/areazone.h"
#include "properties/propdef.h"

#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace {

const char *const MODULE_NAME = "fsm_evp";

void Trace(const std::string &text, int line)
{
	Trace_Log(text.c_str(), MODULE_NAME, line);
}

// A rate and a depth as one key: equal when both are equal reals (0.0 and -0.0 alike).
struct RATE_AND_DEPTH
{
	uint64_t rate;
	uint64_t depth;
	RATE_AND_DEPTH(double r, double d) : rate(Bits(r)), depth(Bits(d)) {}
	static uint64_t Bits(double v)
	{
		// -0.0 compares equal to 0.0 but has another bit pattern, so it is replaced by plain zero
		// before the bits are taken.
		if (v == 0.0)
			v = 0.0;
		uint64_t bits;
		std::memcpy(&bits, &v, sizeof bits);
		return bits;
	}
	bool operator==(const RATE_AND_DEPTH &other) const { return rate == other.rate && depth == other.depth; }
};

struct RATE_AND_DEPTH_HASH
{
	size_t operator()(const RATE_AND_DEPTH &key) const
	{
		// The multiplier keeps the halves from cancelling: where the library hashes an integer to
		// itself, a plain XOR would give 0 for every pair whose rate equals its depth.
		return std::hash<uint64_t>()(key.rate) ^ (std::hash<uint64_t>()(key.depth) * 0x9e3779b97f4a7c15ull);
	}
};

} // namespace

class ET_ZONES : public SCHEDULE_ZONES<ET_PROPERTY, ET_PERIOD>
{
public:
	explicit ET_ZONES(EVP_FSM *evp_)
		: SCHEDULE_ZONES(evp_->model, evp_->list, evp_->periods), evp(evp_), converter(evp_->m)
	{
		// Zones already in the list are entered too, numbered from 1. emplace leaves an existing
		// key alone, so of two zones with equal first values the lower number is found.
		for (int k = 1; k <= Zone_Count(); ++k)
			if (ET_PROPERTY *zone = dynamic_cast<ET_PROPERTY *>(Zone(k)))
				if (ET_PERIOD *first = zone->First())
					first_values.emplace(RATE_AND_DEPTH(first->rate, first->depth), k);
	}

protected:
	double Rate(int c, int r) const { return converter.Recharge_To_User((*evp->EVTR)[c][r]); }
	double Depth(int c, int r) const { return (*evp->EXDP)[c][r]; }

	// The values are compared as read: one conversion would apply to both cells, so it can be left
	// out.
	bool Same_Values(int c1, int r1, int c2, int r2) const override
	{
		const REAL_MATRIX &rate = *evp->EVTR, &depth = *evp->EXDP;
		return rate[c1][r1] == rate[c2][r2] && depth[c1][r1] == depth[c2][r2];
	}
	// Gives 0 when no zone began with this pair; Add_Period leaves the map alone, so later
	// periods' values are not matched.
	int Find_Zone(int c, int r) override
	{
		auto found = first_values.find(RATE_AND_DEPTH(Rate(c, r), Depth(c, r)));
		return found == first_values.end() ? 0 : found->second;
	}
	void New_Zone(int c, int r) override
	{
		// Taken before the append, while the count still excludes the new zone.
		const int k = Zone_Count() + 1;
		Append_Schedule(new ET_PERIOD(k, Rate(c, r), Depth(c, r), 0.0, 0.0));
		first_values.emplace(RATE_AND_DEPTH(Rate(c, r), Depth(c, r)), k);
	}
	void Add_Period(int k, int c, int r) override
	{
		Schedule(k)->Add(new ET_PERIOD(k, Rate(c, r), Depth(c, r), 0.0, 0.0));
	}
	void Set_Zone(CELL *cell, int zone) override { cell->Set_E_Ref(static_cast<int16_t>(zone)); }

private:
	EVP_FSM *evp;
	UNIT_CONVERTER converter;
	// The first period's rate and depth of each zone.
	std::unordered_map<RATE_AND_DEPTH, int, RATE_AND_DEPTH_HASH> first_values;
};

namespace {

// A line that the option NEVTOP 2 would follow with a layer array the reader does not read.
class CHECK_NEVTOP : public SKIP_LINE
{
public:
	CHECK_NEVTOP(int number_, int next_state_, EVP_FSM *evp_) : SKIP_LINE(number_, next_state_), evp(evp_) {}
	void Execute() override
	{
		// NEVTOP is read once, but the saving state returns to state 3, so this test runs before
		// each period.
		if (evp->NEVTOP == 2)
			Raise(30, "NEVTOP = 2 not supported");
		SKIP_LINE::Execute();
	}
	EVP_FSM *evp;
};

// Frees the arrays that are read again in this period.
class RELEASE_ARRAYS : public FSM_STATE
{
public:
	RELEASE_ARRAYS(int number_, int next_state_, EVP_FSM *evp_) : FSM_STATE(number_, next_state_), evp(evp_) {}
	// Must use the same sign test as the BRANCH_LT states: an array released here but then skipped
	// would be missing when the period is saved.
	void Execute() override
	{
		if (evp->INSURF >= 0)
			evp->SURF.reset();
		if (evp->INEVTR >= 0)
			evp->EVTR.reset();
		if (evp->INEXDP >= 0)
			evp->EXDP.reset();
	}
	EVP_FSM *evp;
};

class SAVE_EVAP_DISTRIB : public SAVE_ZONES_STATE
{
public:
	SAVE_EVAP_DISTRIB(int number_, int next_state_, EVP_FSM *evp_) : SAVE_ZONES_STATE(number_, next_state_), evp(evp_) {}
	void Execute() override
	{
		ET_ZONES &zones = *evp->zones;
		// The first period has no earlier array to keep.
		Refuse_First_Reuse(zones, "INSURF", evp->INSURF, "array");
		Refuse_First_Reuse(zones, "INEVTR", evp->INEVTR, "array");
		Refuse_First_Reuse(zones, "INEXDP", evp->INEXDP, "array");
		// Saves() counts the periods already saved, so the first is passed as 1. An array kept by
		// a negative flag is passed again under the new period.
		if (evp->sink)
			for (const auto &[name, array] : {std::pair<const char *, REAL_MATRIX_VAR *>{"SURF", &evp->SURF},
			                                  {"EVTR", &evp->EVTR}, {"EXDP", &evp->EXDP}})
				evp->sink(name, zones.Saves() + 1, array->get());
		std::string label = Gv_Format(" <<EVP>> SAVE_EVAP_DISTRIB <%s>",
		                              zones.Saves() == 0 ? "Create_Property_List" : "Update_Prop_Lists");
		Trace(label, __LINE__);
		Save_Period(zones);
		Trace(label + " done.", __LINE__);
	}
	EVP_FSM *evp;
};

} // namespace

EVP_FSM::EVP_FSM(const char *path, IMPORT_MODEL_DOMAIN *model_, PROPERTY_LIST *elist_, MODEL_UNITS *m_,
                 DLLIST<STRESS_PERIOD> *periods_)
	: AREAL_FSM(path, model_, elist_, m_, periods_)
{
	Trace(" <<EVP>> EVP_FSM", __LINE__);
	zones = std::make_unique<ET_ZONES>(this);
	Add_State(new READ_RECORD_INT(1, 2, &NEVTOP, 10));
	Add_State(new READ_RECORD_INT(2, 3, &IEVTCB, 10));
	Add_State(new CHECK_NEVTOP(3, 4, this));
	Add_State(new BRANCH_EOF(4, 6, 5));
	Add_State(new FSM_STATE(5, -1));
	Add_State(new READ_RECORD_INT(6, 7, &INSURF, 10));
	Add_State(new READ_RECORD_INT(7, 8, &INEVTR, 10));
	Add_State(new READ_RECORD_INT(8, 9, &INEXDP, 10));
	Add_State(new READ_RECORD_INT(9, 10, &INIEVT, 10));
	Add_State(new SKIP_LINE(10, 11));
	Add_State(new RELEASE_ARRAYS(11, 12, this));
	struct ARRAY
	{
		int *flag;
		const char *label;
		REAL_MATRIX_VAR *matrix;
	} arrays[] = {{&INSURF, "read surface\n", &SURF}, {&INEVTR, "read evapotrans\n", &EVTR},
	              {&INEXDP, "read extinction\n", &EXDP}};
	// The blocks take states 12 to 25, 26 to 39 and 40 to 53, which leaves 54 for the label and 55
	// for the save.
	int next_free = 12;
	for (const ARRAY &array : arrays)
	{
		// Each array's block is 14 states: the branch, the label, then the array.
		const int skip = next_free + 14;
		Add_State(new BRANCH_LT(next_free, next_free + 1, skip, array.flag, 0));
		Add_State(new DEBUG_STATE(next_free + 1, next_free + 2, array.label));
		next_free += 2;
		Add_Real_Array_States(this, nullptr, next_free, &control, array.matrix, &NCOL, &NROW, &row_index,
		                      &column_index, 0, nullptr);
		GV_ASSERT(next_free == skip);
	}
	Add_State(new DEBUG_STATE(next_free, next_free + 1, "save evap\n"));
	Add_State(new SAVE_EVAP_DISTRIB(next_free + 1, 3, this));
	GV_ASSERT(State_Count() == 55);
	Trace(" <<EVP>> EVP_FSM done.", __LINE__);
}

// Defined here because destroying the owned ET_ZONES needs its full definition.
EVP_FSM::~EVP_FSM() {}

// The state numbers repeat the constructor's layout: block 12 to 25 less its branch and label
// gives 14 to 25. Range uses the same numbers, so a change of layout touches both.
std::string EVP_FSM::Item(int state) const
{
	const int period = zones ? zones->Saves() + 1 : 1;
	if (state >= 14 && state <= 25)
		return Gv_Format("SURF of stress period %d", period);
	if (state >= 28 && state <= 39)
		return Gv_Format("EVTR of stress period %d", period);
	if (state >= 42 && state <= 53)
		return Gv_Format("EXDP of stress period %d", period);
	return "";
}

const VALUE_RANGE *EVP_FSM::Range(int state) const
{
	// The rates and extinction depths become the schedules' values; the surface is not kept.
	if (state >= 28 && state <= 39)
		return &Value_Range(RATE_RANGE);
	if (state >= 42 && state <= 53)
		return &Value_Range(EXTINCTION_DEPTH_RANGE);
	return nullptr;
}
