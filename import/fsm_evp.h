// The evapotranspiration package of a MODFLOW data set becomes evapotranspiration zones on
// the top layer (areazone.h): a zone is a pair of maximum rate and extinction depth, one
// ET_PROPERTY per zone in the import's list, one period per stress period. The ET surface
// is read and not kept: the project takes the model's top. A negative flag keeps the
// previous period's array. Option 2, which needs a layer array, is refused.
#pragma once

#include "import/areazone.h"

#include <memory>

class ET_ZONES;

class EVP_FSM : public AREAL_FSM
{
public:
	EVP_FSM(const char *path, IMPORT_MODEL_DOMAIN *model, PROPERTY_LIST *elist, MODEL_UNITS *m,
	        DLLIST<STRESS_PERIOD> *periods);
	~EVP_FSM() override;
	std::string Item(int state) const override;
	const VALUE_RANGE *Range(int state) const override;

	int NEVTOP = 0;
	int IEVTCB = 0;
	int INSURF = 0;
	int INEVTR = 0;
	int INEXDP = 0;
	int INIEVT = 0;
	// [column][MODFLOW row index]; each kept until it is read again.
	REAL_MATRIX_VAR SURF;
	REAL_MATRIX_VAR EVTR;
	REAL_MATRIX_VAR EXDP;
	std::unique_ptr<ET_ZONES> zones;
};
