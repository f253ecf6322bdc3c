// The solver package of a MODFLOW data set, read into the run settings' record of that
// solver: SIP (".sip"), SOR (".sor") and PCG2 (".pcg"), each two records as the engines read
// them. SIP and SOR are read list-directed under the basic package's FREE option, in fixed
// columns of ten otherwise; PCG2 always in fixed columns. A field the file leaves blank
// reads as 0, as in the engine; the other fields of the record keep the solver's defaults.
#pragma once

#include "import/fsm.h"
#include "translate/slvset.h"

class SOLVER_FSM : public FSM
{
public:
	// `solver` is the code of the package the file holds (12101 PCG2, 12102 SIP, 12103 SOR).
	SOLVER_FSM(const char *path, int solver);

	int solver;
	SIP_SETTINGS sip;
	SOR_SETTINGS sor;
	PCG2_SETTINGS pcg;
};
