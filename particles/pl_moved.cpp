/*
 * Reads the last run's forward and backward pathline files and returns one warning for a direction
 * in which every particle stayed at its first position.
 */
#include "particles/pl_moved.h"

#include "core/cube_def.h"
#include "core/numfmt.h"
#include "kit/ui_win.h"
#include "particles/pl_result.h"
#include "shell/mainwin.h"
#include "widgets/events.h"

int Any_Pathline_Moved(PATHLINE_LIST &list)
{
	for (PATHLINE *pathline = list.First(); pathline; pathline = list.Next())
		if (pathline->points.Count() > 1)
			return 1;
	return 0;
}

std::vector<std::string> Pathlines_Not_Moved(UIW_WINDOW *main_window, const std::string &project_path)
{
	std::vector<std::string> warnings;
	MODEL_DOMAIN *domain = Ask(main_window, RET_MODEL_DOMAIN);
	// Without a model there is no grid to read the files against, so nothing is warned.
	if (!domain)
		return warnings;
	PATHLINE_GRID grid = Pathline_Grid(domain);
	for (int forward : {1, 0})
	{
		// Only what the run left: a file of an earlier run says nothing of this one.
		PATHLINE_RESULT result = Pathline_Result(project_path, program_folder, forward);
		PATHLINE_LIST list;
		PATHLINE_TIMES times;
		std::string why;
		// The count test keeps an empty list from Any_Pathline_Moved, which returns 0 for it and
		// would bring a warning about 0 particles.
		if (!result.current || Read_Pathline_File(result.path, grid, list, times, why) != PATHLINE_FILE_READ ||
			!list.Count())
			continue;
		if (!Any_Pathline_Moved(list))
			warnings.push_back(Gv_Format("MODPATH: none of the %i %s particles moved; the reference time "
			                             "(Pathlines > Reference time) sets when they are tracked from",
				list.Count(), forward ? "forward" : "backward"));
	}
	return warnings;
}
