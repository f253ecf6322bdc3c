// The water budgets the engines print: the Zone Budget engine's listing (flows into and out
// of every zone, per output time) and the flow engine's volumetric budget of the whole model
// (cumulative volumes and rates, per time step). Both are outside input: a line that does not
// read as the engines write it stops the reader with a message naming the line and the field,
// and the lists given stay as they were.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

struct FLOW_TERMS
{
	double storage = 0.0;
	double constant_head = 0.0;
	double wells = 0.0;
	double drains = 0.0;
	double recharge = 0.0;
	double et = 0.0;
	double river_leakage = 0.0;
	double head_dep_bounds = 0.0;

	enum { COUNT = 8 };
	double &Term(int index);
	double Term(int index) const;
	// The budget names as the engines print them, upper case ("CONSTANT HEAD").
	static const char *Name(int index);
};

struct ZONE_FLOW
{
	int32_t zone = 0; // the other zone
	double flow = 0.0;
};

struct ZONE_BUDGET_RECORD
{
	int16_t zone = 0;
	FLOW_TERMS in;
	std::vector<ZONE_FLOW> in_zones;
	FLOW_TERMS out;
	std::vector<ZONE_FLOW> out_zones;
	double total_in = 0.0;
	double total_out = 0.0;
	double in_minus_out = 0.0;
	double percent_discrepancy = 0.0;
};

struct ZONE_BUDGET_TIME
{
	int32_t time_step = 0;
	int32_t stress_period = 0;
	std::vector<ZONE_BUDGET_RECORD> zones;
};

struct MASS_BALANCE_TERMS
{
	FLOW_TERMS in;
	FLOW_TERMS out;
	double total_in = 0.0;
	double total_out = 0.0;
	double in_minus_out = 0.0;
	double percent_discrepancy = 0.0;
};

struct MASS_BALANCE_RECORD
{
	int32_t time_step = 0;
	int32_t stress_period = 0;
	MASS_BALANCE_TERMS cumulative;
	MASS_BALANCE_TERMS rates;
};

// Lines longer than this are not the engines' and stop the readers.
enum { BUDGET_LINE_LIMIT = 1024 };

// Fill `times` from a Zone Budget listing; "" on success, else the reason (and `times` untouched).
std::string Parse_Zone_Budget(std::istream &in, std::vector<ZONE_BUDGET_TIME> &times);
// Fill `records` from a flow engine's listing; "" on success, else the reason.
std::string Parse_Mass_Balance(std::istream &in, std::vector<MASS_BALANCE_RECORD> &records);
