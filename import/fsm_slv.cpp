/*
 * Turns a table of typed field targets, chosen by the solver code, into a straight chain of read
 * states that fill the matching settings record. A code outside the table gets a single error
 * state instead.
 */
#include "import/fsm_slv.h"

#include "translate/runrec.h"

SOLVER_FSM::SOLVER_FSM(const char *path, int solver_) : FSM(path), solver(solver_)
{
	// The fields of the two records, in file order: an int or a real, its target.
	struct FIELD
	{
		int *whole;
		double *real;
	};
	std::vector<std::vector<FIELD>> records;
	switch (solver)
	{
	case SOLVER_SIP:
		records = {{{&sip.MXITER, nullptr}, {&sip.NPARM, nullptr}},
		           {{nullptr, &sip.ACCL}, {nullptr, &sip.HCLOSE}, {&sip.IPCALC, nullptr}, {nullptr, &sip.WSEED},
		            {&sip.IPRSIP, nullptr}}};
		break;
	case SOLVER_SOR:
		records = {{{&sor.MXITER, nullptr}},
		           {{nullptr, &sor.ACCL}, {nullptr, &sor.HCLOSE}, {&sor.IPRSOR, nullptr}}};
		break;
	case SOLVER_PCG2:
		records = {{{&pcg.MXITER, nullptr}, {&pcg.ITER1, nullptr}, {&pcg.NPCOND, nullptr}},
		           {{nullptr, &pcg.HCLOSE}, {nullptr, &pcg.RCLOSE}, {nullptr, &pcg.RELAX}, {&pcg.NBPOL, nullptr},
		            {&pcg.IPRPCG, nullptr}, {&pcg.MUTPCG, nullptr}, {nullptr, &pcg.DAMP}}};
		break;
	default:
		Add_State(new ERROR_STATE(1, 0, "Not a solver package the import reads"));
		return;
	}
	int number = 1;
	// States are numbered from 1 without gaps, each leading to the next. For SIP, states 1 and 2
	// read the first record and 3 skips to the next line; 4 to 8 read the second, and 9 leads to
	// 0, which ends the run.
	for (size_t r = 0; r < records.size(); ++r)
	{
		for (const FIELD &field : records[r])
		{
			if (field.whole)
				Add_State(new READ_INT(number, number + 1, field.whole, 10));
			else
				Add_State(new READ_DOUBLE(number, number + 1, field.real, 10));
			++number;
		}
		// The run ends with the second record.
		Add_State(new SKIP_LINE(number, r + 1 < records.size() ? number + 1 : 0));
		++number;
	}
}
