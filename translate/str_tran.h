// The stream package step: the stream file is the user's own, so its writer writes nothing.
#pragma once

#include "translate/runrec.h"
#include "translate/tran_bas.h"

class STR_TRANSLATOR : public PACKAGE_TRANSLATOR
{
public:
	STR_TRANSLATOR(MODEL_DOMAIN *model_, const std::string &file_name, int run_type, STRESS_PERIOD_LIST * = nullptr,
	               int = 0, int = 0)
	{
		model = model_;
		steady_state = run_type == STEADY_STATE_RUN;
		Set_File_Name(file_name);
	}
	int Translate() override { return 1; }
};
