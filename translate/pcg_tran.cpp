#include "translate/pcg_tran.h"

#include "core/numfmt.h"

int PCG2_TRANSLATOR::Translate()
{
	if (!output)
		return Not_Open();
	Write_Int(settings.MXITER, 10);
	Write_Int(settings.ITER1, 10);
	Write_Int(settings.NPCOND, 10);
	New_Line();
	// The engine runs with no relaxation, no upper-bound estimate and its full printing,
	// and is damped as it is relaxed.
	settings.RELAX = 1.0;
	settings.NBPOL = 0;
	settings.MUTPCG = 1;
	Put(Gv_Format("%9.3e%9.3e%9.3e", settings.HCLOSE, settings.RCLOSE, settings.RELAX));
	Write_Int(settings.NBPOL, 10);
	Write_Int(settings.IPRPCG, 10);
	Write_Int(settings.MUTPCG, 10);
	Put(Gv_Format("%9.3e", settings.RELAX));
	New_Line();
	return 1;
}
