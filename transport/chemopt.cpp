/*
 * Shows the reaction parameters as a table of layers and writes them back on OK. The constructor
 * copies each settings array into a column, and from then on the edits live in the columns alone
 * until OK. Changes of isotherm or decay only switch columns on or off and relabel the units. On
 * OK the columns in use are checked first, then all are stored, and last the base window handles
 * the event for the choices.
 */
#include "transport/chemopt.h"

#include "core/chemset.h"
#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/tracelog.h"
#include "core/units.h"
#include "core/utf8.h"
#include "kit/uiw_prompt.h"
#include "transport/layertab.h"

#include <algorithm>

namespace {

// The lefts are 15 apart and a table is made 14 wide, so one cell stays free between neighbours:
// the first covers 1 to 14 and the next starts at 16.
const int COLUMN_LEFT[CHEMICAL_REACTION_WINDOW::COLUMNS] = {1, 16, 31, 46, 61};
const int COLUMN_WIDTH = 15;

void Trace(const char *message)
{
	Trace_Log(message, "chemopt", 0, 2);
}

} // namespace

// The layer count is held between 1 and the size of the settings arrays, because it sets how many
// values are read from and written to them: 0 gives one row.
CHEMICAL_REACTION_WINDOW::CHEMICAL_REACTION_WINDOW(CHEMICAL_REACTION_SETTINGS *settings_, int layers_,
	const MODEL_UNITS *units_)
	: CHEM_REACTION_PACKAGE_WINDOW(settings_, 78, 22, 40, 1, 19),
	  layers(std::min(std::max(layers_, 1), static_cast<int>(CHEMICAL_REACTION_SETTINGS::LAYERS))), units(units_)
{
	GV_ASSERT(settings != NULL);
	GV_ASSERT(units != NULL);
	const char *mass = Unit_Text(units->Mass_Name(-1)), *length = Unit_Text(units->Length_Name(-1)), *time = Unit_Text(units->Time_Name(-1));
	const std::string heads[COLUMNS][2] = {
		{"Bulk density of porous", Gv_Screen_Text(Gv_Format("medium [%s/%s%s]", mass, length, MODEL_UNITS::Fixed_Name_3()))},
		{"First sorption Constant", ""},
		{"Second sorption constant", ""},
		{"first order rate ", Gv_Format("constant [1/%s]", time)},
		{"first order constant for", Gv_Format("sorbed phase [1/%s]", time)}};
	for (int c = 0; c < COLUMNS; ++c)
	{
		*this + new UIW_PROMPT(COLUMN_LEFT[c], 8, heads[c][0].c_str());
		UIW_PROMPT *unit = new UIW_PROMPT(COLUMN_LEFT[c], 9, heads[c][1].c_str());
		if (c == 1 || c == 2)
			sorption_units[c - 1] = unit;
		*this + unit;
		const double *array = settings->Array(c);
		columns[c] = new LAYER_VALUE_TABLE(COLUMN_LEFT[c], 10, COLUMN_WIDTH - 1, 8,
			std::vector<double>(array, array + layers), "-9000..9000");
		*this + columns[c];
	}
	// Needs the columns and both unit prompts to exist, so it comes after the loop; it also fills
	// the two unit texts left empty above.
	Follow_Sorption();
	for (int c = 3; c < COLUMNS; ++c)
		columns[c]->Enable(settings->decay != 0);
	if (windowManager)
		windowManager->Center(this);
}

const char *CHEMICAL_REACTION_WINDOW::Sorption_Unit(int i) const
{
	const char *text = nullptr;
	if (i >= 0 && i < 2)
		sorption_units[i]->Information(I_GET_TEXT, &text);
	return text ? text : "";
}

// Without sorption the first three columns are off. Langmuir turns them all on, with a unit for
// both constants; Freundlich turns them on too, but its second constant stays "[ - ]". Another
// isotherm leaves only the second constant off.
void CHEMICAL_REACTION_WINDOW::Follow_Sorption()
{
	reaction.Follow_Sorption();
	int type = reaction.Isotherm();
	const char *mass = Unit_Text(units->Mass_Name(-1)), *length = Unit_Text(units->Length_Name(-1));
	std::string first = "[ - ]", second = "[ - ]";
	if (type != CHEMICAL_REACTION_SETTINGS::NO_SORPTION)
		first = Gv_Screen_Text(Gv_Format("[%s%s/%s]", length, MODEL_UNITS::Fixed_Name_3(), mass));
	if (type == CHEMICAL_REACTION_SETTINGS::LANGMUIR)
		second = Gv_Format("[%s/%s]", mass, mass);
	sorption_units[0]->DataSet(first.c_str());
	sorption_units[1]->DataSet(second.c_str());
	columns[0]->Enable(type != CHEMICAL_REACTION_SETTINGS::NO_SORPTION);
	columns[1]->Enable(type != CHEMICAL_REACTION_SETTINGS::NO_SORPTION);
	columns[2]->Enable(type == CHEMICAL_REACTION_SETTINGS::FREUNDLICH || type == CHEMICAL_REACTION_SETTINGS::LANGMUIR);
}

EVENT_TYPE CHEMICAL_REACTION_WINDOW::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case REACTION_CHOICES::SORPTION:
	case REACTION_CHOICES::ISOTHERM:
		Follow_Sorption();
		return event.type;
	case REACTION_CHOICES::DECAY:
		for (int c = 3; c < COLUMNS; ++c)
			columns[c]->Enable(reaction.Decay());
		return event.type;
	case OK_EVENT:
	{
		// A column in use needs every layer's number; one not in use keeps what it held.
		static const char *const NAMES[COLUMNS] = {"The bulk density", "The first sorption constant",
			"The second sorption constant", "The first order rate constant",
			"The first order rate constant of the sorbed phase"};
		// All columns are checked before anything is stored, so an empty value leaves the settings
		// as they were and the window open for input. Row 0 is reported as layer 1.
		for (int c = 0; c < COLUMNS; ++c)
			if (int row = columns[c]->Enabled() ? columns[c]->First_Empty() : -1; row >= 0)
			{
				Say_Empty(Gv_Format("%s of layer %d", NAMES[c], row + 1));
				return event.type;
			}
		Trace("OK_HIT:read the data from the tables");
		for (int c = 0; c < COLUMNS; ++c)
		{
			double *array = settings->Array(c);
			// The stored values go in as the fallback for the column. Only the first layers
			// entries are copied back; later ones in the array stay untouched.
			std::vector<double> values = columns[c]->Values(std::vector<double>(array, array + layers));
			std::copy(values.begin(), values.end(), array);
		}
		Trace("read the data from the tables done!");
		// The choices, the save and the tools' update as the package window does them.
		CHEM_REACTION_PACKAGE_WINDOW::Event(event);
		Trace("OK_HIT: Done!");
		return event.type;
	}
	default:
		return CHEM_REACTION_PACKAGE_WINDOW::Event(event);
	}
}
