#include "translate/ktr_tran.h"

#include "core/numfmt.h"

int KTR_TRANSLATOR::Translate()
{
	if (!output)
		return Not_Open();
	Put(Gv_Format("%10i   Factorization level (0 or 1)\n", settings.factorization_level));
	Put(Gv_Format("%10i %10i   Maximum outer iterations, maximum inner iterations\n", settings.outer_iterations,
	              settings.inner_iterations));
	Put(Gv_Format("%9.3e %9.3e   Damping factor (from 0.0 to 1.0), head criterion\n", settings.damping,
	              settings.head_criterion));
	Put(Gv_Format("%9.3e %9.3e   Criterion for linear iteration, relative residual\n", settings.residual_criterion,
	              settings.relative_residual));
	return 1;
}
