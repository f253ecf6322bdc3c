/*
 * Turns arrays of doubles into text lines of ten values and parses them back, so the writer's and
 * the reader's grouping by ten must stay alike.
 */
#include "core/layarray.h"

#include "core/numfmt.h"
#include "core/textio.h"
#include "core/textline.h"

#include <cmath>
#include <cstdlib>
#include <vector>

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

// On failure the values before the bad one are already stored. A count of 0 takes no line, and
// words past the last value wanted are ignored.
int Read_Layer_Array(FILE *file, double *values, int count, const char *name, std::string &why)
{
	std::string line;
	std::vector<std::string> words;
	size_t at = 0;
	for (int k = 0; k < count; ++k)
	{
		if (k % 10 == 0)
		{
			if (!Gv_Read_Line(file, line))
			{
				why = std::string("the ") + name + " values end early";
				return 0;
			}
			words = Line_Words(line);
			at = 0;
		}
		if (at >= words.size())
		{
			why = Gv_Format("%s value %d is missing", name, k + 1);
			return 0;
		}
		// Each value is a word, all of it: "0.3x" is no porosity of 0.3.
		if (!Whole_Real(words[at], values[k]))
		{
			why = Gv_Format("%s value %d is not a number", name, k + 1);
			// These words explain themselves, so the message quotes other text, cut to 40
			// characters.
			if (words[at] != "nan" && words[at] != "inf" && words[at] != "-inf")
				why += Gv_Format(" (\"%.40s\")", words[at].c_str());
			return 0;
		}
		++at;
	}
	return 1;
}
