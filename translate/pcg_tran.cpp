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
	Put(Gv_Field_Text(settings.HCLOSE, 10) + Gv_Field_Text(settings.RCLOSE, 10) + Gv_Field_Text(settings.RELAX, 10));
	Write_Int(settings.NBPOL, 10);
	Write_Int(settings.IPRPCG, 10);
	Write_Int(settings.MUTPCG, 10);
	Put(Gv_Field_Text(settings.RELAX, 10));
	New_Line();
	return 1;
}
