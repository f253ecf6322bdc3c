/*
 * Reads a recharge package through a numbered chain of states and turns each stress period's array
 * into zones with rate schedules. The constructor lays the chain: the options first, then a loop
 * that runs once per stress period until the file ends. In that loop a save step either passes the
 * array to the zone builder or has it repeat the last rates. The builder finds a zone by its first
 * period's rate, and its count of finished saves tells which stress period is current.
 */
#include "import/fsm_rch.h"

#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/tracelog.h"
#include "core/unitconv.h"
#include "core/valrange.h"
#include "import/areazone.h"
#include "properties/propdef.h"

#include <unordered_map>

namespace {

const char *const MODULE_NAME = "fsm_rch";

void Trace(const std::string &text, int line)
{
	Trace_Log(text.c_str(), MODULE_NAME, line);
}

} // namespace

class RECHARGE_ZONES : public SCHEDULE_ZONES<RECHARGE_PROPERTY, RECHARGE_PERIOD>
{
public:
	explicit RECHARGE_ZONES(RCH_FSM *rch_)
		: SCHEDULE_ZONES(rch_->model, rch_->list, rch_->periods), rch(rch_), converter(rch_->m)
	{
		// Zones already in the list are indexed too, counted from 1. When two start at the same
		// rate, emplace keeps the lower number.
		for (int k = 1; k <= Zone_Count(); ++k)
			if (RECHARGE_PROPERTY *zone = dynamic_cast<RECHARGE_PROPERTY *>(Zone(k)))
				if (RECHARGE_PERIOD *first = zone->First())
					first_rates.emplace(first->Rate(), k);
	}

protected:
	double Rate(int c, int r) const { return converter.Recharge_To_User((*rch->recharge)[c][r]); }

	bool Same_Values(int c1, int r1, int c2, int r2) const override
	{
		const REAL_MATRIX &m = *rch->recharge;
		return m[c1][r1] == m[c2][r2];
	}
	int Find_Zone(int c, int r) override
	{
		// The match is exact equality of doubles, which works for zones made here because the
		// stored and the sought rate go through the same conversion. 0 means that no zone starts
		// at this rate.
		auto found = first_rates.find(Rate(c, r));
		return found == first_rates.end() ? 0 : found->second;
	}
	void New_Zone(int c, int r) override
	{
		// The number is taken before the append, so that it is the place the new zone gets in the
		// list.
		const int k = Zone_Count() + 1;
		Append_Schedule(new RECHARGE_PERIOD(k, Rate(c, r), 0.0, 0.0));
		first_rates.emplace(Rate(c, r), k);
	}
	void Add_Period(int k, int c, int r) override { Schedule(k)->Add(new RECHARGE_PERIOD(k, Rate(c, r), 0.0, 0.0)); }
	void Set_Zone(CELL *cell, int zone) override { cell->Set_R_Ref(static_cast<int16_t>(zone)); }

private:
	RCH_FSM *rch;
	UNIT_CONVERTER converter;
	std::unordered_map<double, int> first_rates; // the first period's rate of each zone
};

namespace {

// The save step of a stress period: the zones made or split by its array, or, when the
// period reuses the last one's rates, a copy of every zone's last period.
class SAVE_RECHARGE_DISTRIB : public SAVE_ZONES_STATE
{
public:
	explicit SAVE_RECHARGE_DISTRIB(RCH_FSM *rch_, int number_ = 0, int next_state_ = 0)
		: SAVE_ZONES_STATE(number_, next_state_), rch(rch_)
	{
	}
	void Execute() override
	{
		RECHARGE_ZONES &zones = *rch->zones;
		Refuse_First_Reuse(zones, "INRECH", rch->INRECH, "recharge");
		// A period that reuses the last one's rates has no array of its own (it is freed).
		if (rch->sink)
			rch->sink("RECH", zones.Saves() + 1, rch->INRECH < 0 ? nullptr : rch->recharge.get());
		const char *step = zones.Saves() == 0 ? "Create_Property_List"
		                   : rch->INRECH < 0  ? "Add_Previous_Value"
		                                      : "Update_Prop_Lists";
		std::string label = Gv_Format(" <<RCH>> SAVE_RECHARGE_DISTRIB <%s>", step);
		Trace(label, __LINE__);
		if (zones.Saves() > 0 && rch->INRECH < 0)
			zones.Repeat_Period();
		else
			Save_Period(zones);
		Trace(label + " done.", __LINE__);
	}
	RCH_FSM *rch;
};

} // namespace

RCH_FSM::RCH_FSM(const char *path, IMPORT_MODEL_DOMAIN *model_, PROPERTY_LIST *rlist_, MODEL_UNITS *m_,
                 DLLIST<STRESS_PERIOD> *periods_)
	: AREAL_FSM(path, model_, rlist_, m_, periods_)
{
	Trace(" <<RCH>> RCH_FSM", __LINE__);
	zones = std::make_unique<RECHARGE_ZONES>(this);
	Add_State(new READ_RECORD_INT(1, 2, &NRCHOP, 10));
	Add_State(new BRANCH_EQ(2, 4, 3, &NRCHOP, 2));
	Add_State(new ERROR_STATE(3, -1, "NRCHOP = 2 not supported"));
	Add_State(new READ_RECORD_INT(4, 5, &IRCHCB, 10));
	Add_State(new SKIP_LINE(5, 6));
	Add_State(new BRANCH_EOF(6, 8, 7));
	Add_State(new FSM_STATE(7, -1));
	Add_State(new READ_RECORD_INT(8, 9, &INRECH, 10));
	Add_State(new READ_RECORD_INT(9, 10, &INIRCH, 10));
	Add_State(new SKIP_LINE(10, 11));
	const int N = 25;
	// A negative INRECH, such as -1, jumps to state 25, which saves without an array; 0 or more
	// reads one from state 12 on.
	Add_State(new BRANCH_LT(11, 12, N, &INRECH, 0));
	int next_free = 12;
	Add_Real_Array_States(this, nullptr, next_free, &control, &recharge, &NCOL, &NROW, &row_index, &column_index, 1,
	                      new SAVE_RECHARGE_DISTRIB(this));
	// The array block must fill states 12 to 24 exactly: the branch above already points at 25,
	// and Item and Range test for the same span.
	GV_ASSERT(next_free == N);
	State(N - 1)->next_state = N + 1; // the freed array's period is saved already
	Add_State(new SAVE_RECHARGE_DISTRIB(this, N, N + 1));
	Add_State(new SKIP_LINE(N + 1, 6));
	Trace(" <<RCH>> RCH_FSM done.", __LINE__);
}

// Defined here, where RECHARGE_ZONES is a complete type, because the unique_ptr member must be
// able to delete it.
RCH_FSM::~RCH_FSM() {}

std::string RCH_FSM::Item(int state) const
{
	// Saves counts the finished periods, so after two saves the array being read belongs to period
	// 3.
	return state >= 12 && state <= 24 ? Gv_Format("RECH of stress period %d", zones ? zones->Saves() + 1 : 1) : "";
}

const VALUE_RANGE *RCH_FSM::Range(int state) const
{
	// The recharge array of a stress period becomes the rates of its schedules.
	return state >= 12 && state <= 24 ? &Value_Range(RATE_RANGE) : nullptr;
}
