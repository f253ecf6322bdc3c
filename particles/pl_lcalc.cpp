/*
 * Supplies the overlay's calculator with the project's two pathline files. Read_Data asks the
 * owner for the project path, has Pathline_Result judge each direction and passes a current file
 * to Read_File, which fills the list, widens the shared times and derives the time marks. Reasons
 * for refusals gather in one string until Take_Error hands it over.
 */
#include "particles/pl_lcalc.h"

#include "core/cube_def.h"
#include "core/nice_num.h"
#include "core/units.h"
#include "graphics/drawlayr.h"
#include "kit/ui_win.h"
#include "particles/pl_result.h"
#include "shell/mainwin.h"
#include "widgets/events.h"

#include <cstring>
#include <stdexcept>
#include <vector>

PL_LCALC::PL_LCALC(UI_WINDOW_OBJECT *owner_, MODEL_DOMAIN *domain_, DRAWING_LAYER *layer_,
	DLLIST<GRAPHIC_OBJECT> *objects_)
	: PL_BCALC(owner_), domain(domain_), layer(layer_)
{
	Set_Objects(objects_);
	PATHLINE_SETTINGS *s = Settings();
	Set_Pathline_Flags(s, PL_DEFAULT_FLAGS);
	s->colour1 = PL_COLOUR_1;
	s->colour2 = PL_COLOUR_2;
	s->colour3 = PL_COLOUR_3;
	s->start = s->reset_start = 0.0;
	s->end = s->reset_end = 10000.0;
	s->spacing = s->reset_spacing = 100.0;
	auto *units = Ask(owner, RET_MODEL_UNITS);
	const char *name = units ? units->Time_Name(-1) : nullptr;
	// At most six characters of the unit's name are kept; the text is empty when there are no
	// units or no name.
	std::snprintf(s->time_unit, sizeof s->time_unit, "%.6s", name ? name : "");
}

int PL_LCALC::Current_Row()
{
	return domain ? domain->Current_Row() : 0;
}

int PL_LCALC::Current_Column()
{
	return domain ? domain->Current_Column() : 0;
}

int PL_LCALC::Current_Layer()
{
	return domain ? domain->Current_Layer() : 0;
}

int PL_LCALC::View()
{
	return layer ? layer->Layer_View() : 0;
}

int PL_LCALC::Read_File(const std::string &path, PATHLINE_LIST &list)
{
	PATHLINE_GRID grid = Pathline_Grid(domain);
	std::string why;
	int answer = Read_Pathline_File(path, grid, list, times, why);
	if (answer == PATHLINE_FILE_BAD)
		error += (error.empty() ? "" : "\n") + why;
	if (answer == PATHLINE_FILE_READ)
		Nice_Time_Marks();
	return answer;
}

void PL_LCALC::Nice_Time_Marks()
{
	if (!times.started)
		return;
	try
	{
		// The added 1.0 keeps the range from being empty when all points share one time. As times
		// is shared, the marks after the second file span both directions.
		NICE_NUMBERS nice(times.min, times.max + 1.0, 20);
		PATHLINE_SETTINGS *s = Settings();
		s->start = s->reset_start = nice.Nice_Min();
		s->end = s->reset_end = nice.Nice_Max();
		s->spacing = s->reset_spacing = nice.Interval();
	}
	catch (const std::exception &)
	{
		// The spacing stays as it was.
	}
}

void PL_LCALC::Read_Data()
{
	// Done ahead of the early returns, so the view follows the display orientation even when the
	// files have been read.
	if (layer)
		layer->Set_Layer_View(layer->Show_By());
	// A second reading would append the same pathlines again.
	if (forward.Count() || backward.Count())
		return;
	const char *project = Ask(owner, RET_PROJECT_PATH);
	if (!project || !*project)
		return;
	PATHLINE_LIST *lists[2] = {&forward, &backward};
	for (int k = 0; k < 2; ++k)
	{
		if (refused[k])
			continue;
		// A file the last run did not leave is an earlier run's: it is not read, and a
		// missing one is said once.
		PATHLINE_RESULT result = Pathline_Result(project, program_folder, k == 0);
		if (!result.current)
		{
			if (!result.missing.empty())
			{
				error += (error.empty() ? "" : "\n") + result.missing;
				refused[k] = 1;
			}
			continue;
		}
		if (Read_File(result.path, *lists[k]) == PATHLINE_FILE_BAD)
			refused[k] = 1;
	}
}

EVENT_TYPE PL_LCALC::Event_Filter(const UI_EVENT &event)
{
	if (event.type == EXPORT)
		return EXPORT;
	return PL_BCALC::Event(event);
}

std::string PL_LCALC::Take_Error()
{
	std::string taken;
	// The swap leaves error empty, so a reason is handed over once.
	taken.swap(error);
	return taken;
}
