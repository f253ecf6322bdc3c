// The recharge package of a MODFLOW data set becomes recharge zones on the top layer
// (areazone.h): one RECHARGE_PROPERTY per zone in the import's recharge list, one period
// per stress period with that period's times and rate (in the model's recharge unit).
// Options 1 and 3 are read alike, the zones always being painted on the top layer; option
// 2, which needs a layer array, is refused.
#pragma once

#include "import/areazone.h"

#include <memory>

class RECHARGE_ZONES;

class RCH_FSM : public AREAL_FSM
{
public:
	RCH_FSM(const char *path, IMPORT_MODEL_DOMAIN *model, PROPERTY_LIST *rlist, MODEL_UNITS *m,
	        DLLIST<STRESS_PERIOD> *periods);
	~RCH_FSM() override;
	std::string Item(int state) const override;
	const VALUE_RANGE *Range(int state) const override;

	int NRCHOP = 0;
	int IRCHCB = 0;
	int INRECH = 0;
	int INIRCH = 0;
	REAL_MATRIX_VAR recharge; // [column][MODFLOW row index], while its period is saved
	std::unique_ptr<RECHARGE_ZONES> zones;
};
