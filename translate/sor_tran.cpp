/*
 * Writes the SOR settings as two lines, integers at width 10 and reals through Value_Text.
 */
#include "translate/sor_tran.h"

#include "core/numfmt.h"

#include <cstdlib>

std::string SOR_TRANSLATOR::Value_Text(double value)
{
	std::string text = Gv_Format("%10.3f", value);
	// 0.0016 prints as 0.002, which reads back unequal, so Gv_Field_Text takes over.
	if (text.size() > 10 || std::strtod(text.c_str(), nullptr) != value)
		text = Gv_Field_Text(value, 10);
	return text;
}

int SOR_TRANSLATOR::Translate()
{
	if (!output)
		return Not_Open();
	Write_Int(settings.MXITER, 10);
	New_Line();
	Put(Value_Text(settings.ACCL));
	Put(Value_Text(settings.HCLOSE));
	Write_Int(settings.IPRSOR, 10);
	New_Line();
	return 1;
}
