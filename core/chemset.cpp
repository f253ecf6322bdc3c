/*
 * Keeps the sorption and reaction choices with their per-layer arrays, and writes and reads them
 * as one marked section of a text file. Write and Read both go through Array, whose index order is
 * therefore the order of the arrays in the file. Read fills a copy and assigns it to the object
 * only after the last array, so a refused section changes no setting.
 */
#include "core/chemset.h"

#include "core/gvassert.h"
#include "core/layarray.h"
#include "core/numfmt.h"
#include "core/textio.h"
#include "core/textline.h"
#include "core/utf8.h"
#include "core/unitconv.h"
#include "core/units.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const char *const MARKER = "--- CHEMICAL REACTION DATA ---";
// Indexed like Array, so that a refusal names the array being read; a reordering must change both.
const char *const ARRAY_NAMES[CHEMICAL_REACTION_SETTINGS::ARRAYS] = {
	"bulk density", "first sorption constant", "second sorption constant", "dissolved-phase rate",
	"sorbed-phase rate"};

} // namespace

CHEMICAL_REACTION_SETTINGS::CHEMICAL_REACTION_SETTINGS(MODEL_UNITS *units) : _model_units(units)
{
	GV_ASSERT(_model_units);
	double density = Default_Bulk_Density(*units);
	for (int k = 0; k < LAYERS; ++k)
	{
		bulk_density[k] = density;
		first_sorption[k] = second_sorption[k] = dissolved_rate[k] = sorbed_rate[k] = 0.0;
	}
}

double CHEMICAL_REACTION_SETTINGS::Default_Bulk_Density(const MODEL_UNITS &units)
{
	double density = 1700.0;
	if (units.length == 1)
	{
		// A cubic metre holds about 35.3 cubic feet, so 1700 becomes about 48.1 per cubic foot,
		// and with mass in pounds as well about 106.
		double foot = UNIT_CONVERTER::M_To_Ft(1.0);
		density /= foot * foot * foot;
	}
	if (units.mass == 1)
		density = UNIT_CONVERTER::Kg_To_Lb(density);
	return density;
}

double *CHEMICAL_REACTION_SETTINGS::Array(int which)
{
	double *arrays[ARRAYS] = {bulk_density, first_sorption, second_sorption, dissolved_rate, sorbed_rate};
	return which >= 0 && which < ARRAYS ? arrays[which] : nullptr;
}

int CHEMICAL_REACTION_SETTINGS::Write(FILE *file) const
{
	// Array has no const form; the values are only read through this reference.
	CHEMICAL_REACTION_SETTINGS &self = const_cast<CHEMICAL_REACTION_SETTINGS &>(*this);
	std::string text = std::string(MARKER) + "\n" + Gv_Format("%i %i\n", sorption_type, decay);
	for (int a = 0; a < ARRAYS; ++a)
		text += Layer_Array_Text(self.Array(a), LAYERS);
	return std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

int CHEMICAL_REACTION_SETTINGS::Read(FILE *file, std::string *why)
{
	auto refuse = [why](const std::string &reason) {
		if (why)
			*why = reason;
		return 0;
	};
	std::string line;
	for (;;)
	{
		if (!Gv_Read_Line(file, line))
			return refuse(std::string("no line \"") + MARKER + "\"");
		if (line == MARKER)
			break;
	}
	if (!Gv_Read_Line(file, line))
		return refuse("the sorption type and reaction flag are missing");
	// Two whole words: "1 0x" is no reaction flag of 0.
	std::vector<std::string> words = Line_Words(line);
	long isotherm = -1, react = -1;
	if (words.size() < 2 || !Whole_Integer(words[0], isotherm) || !Whole_Integer(words[1], react) ||
		isotherm < NO_SORPTION || isotherm > LANGMUIR || react < 0 || react > 1)
		return refuse("sorption type and reaction flag \"" + Gv_Excerpt(line, 60) + "\"");

	CHEMICAL_REACTION_SETTINGS read(*this);
	read.sorption_type = static_cast<int>(isotherm);
	read.decay = static_cast<int>(react);
	// The flag is not in the file but follows from the two values just read: type 2 with decay 0
	// gives 2.
	read.Update_Reaction_Flag();
	std::string reason;
	for (int a = 0; a < ARRAYS; ++a)
		if (!Read_Layer_Array(file, read.Array(a), LAYERS, ARRAY_NAMES[a], reason))
			return refuse(reason);
	*this = read;
	return 1;
}
