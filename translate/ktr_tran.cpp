/*
 * Writes the settings as four lines of numbers, each followed by words saying what they are. The
 * settings are a copy taken at construction, so later changes by the caller do not reach the file.
 */
#include "translate/ktr_tran.h"

#include "core/numfmt.h"

int KTR_TRANSLATOR::Translate()
{
	if (!output)
		return Not_Open();
	Put(Gv_Format("%10i   Factorization level (0 or 1)\n", settings.factorization_level));
	Put(Gv_Format("%10i %10i   Maximum outer iterations, maximum inner iterations\n", settings.outer_iterations,
	              settings.inner_iterations));
	Put(Gv_Field_Text(settings.damping, 10) + " " + Gv_Field_Text(settings.head_criterion, 10) +
	    "   Damping factor (from 0.0 to 1.0), head criterion\n");
	Put(Gv_Field_Text(settings.residual_criterion, 10) + " " + Gv_Field_Text(settings.relative_residual, 10) +
	    "   Criterion for linear iteration, relative residual\n");
	return 1;
}
