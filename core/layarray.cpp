#include "core/layarray.h"

#include "core/numfmt.h"
#include "core/textline.h"

#include <cmath>
#include <cstdlib>

std::string Layer_Array_Text(const double *values, int count)
{
	std::string text;
	for (int k = 0; k < count; ++k)
	{
		text += Gv_Exact_Text(values[k]) + " ";
		if (k % 10 == 9)
			text += "\n";
	}
	return text;
}

int Read_Layer_Array(FILE *file, double *values, int count, const char *name, std::string &why)
{
	std::string line;
	const char *at = "";
	for (int k = 0; k < count; ++k)
	{
		if (k % 10 == 0)
		{
			if (!Gv_Read_Line(file, line))
			{
				why = std::string("the ") + name + " values end early";
				return 0;
			}
			at = line.c_str();
		}
		char *end = nullptr;
		values[k] = std::strtod(at, &end);
		if (end == at)
		{
			why = Gv_Format("%s value %d is missing", name, k + 1);
			return 0;
		}
		if (!std::isfinite(values[k]))
		{
			why = Gv_Format("%s value %d is not a number", name, k + 1);
			return 0;
		}
		at = end;
	}
	return 1;
}
