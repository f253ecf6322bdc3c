// Fuzz targets of the water budget readers: the Zone Budget listing and the flow engine's
// volumetric budget.
#include "fuzz.h"

#include "results/zb_out.h"
#include "results/zb_res.h"

#include <sstream>

GV_FUZZ_TARGET(zone_budget)
{
	std::istringstream in(std::string(reinterpret_cast<const char *>(data), size));
	std::vector<ZONE_BUDGET_TIME> times;
	if (Parse_Zone_Budget(in, times).empty())
		for (const ZONE_BUDGET_TIME &time : times)
			for (const ZONE_BUDGET_RECORD &record : time.zones)
				(void)(Zone_Input_Text(record, "").size() + Zone_Output_Text(record, "").size());
	return 0;
}

GV_FUZZ_TARGET(mass_balance)
{
	std::istringstream in(std::string(reinterpret_cast<const char *>(data), size));
	std::vector<MASS_BALANCE_RECORD> records;
	if (Parse_Mass_Balance(in, records).empty())
		for (const MASS_BALANCE_RECORD &record : records)
			(void)(Mass_Balance_Text(record.cumulative).size() + Mass_Balance_Text(record.rates).size());
	return 0;
}
