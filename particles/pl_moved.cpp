#include "particles/pl_moved.h"

#include "core/cube_def.h"
#include "core/numfmt.h"
#include "kit/ui_win.h"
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
	if (!domain)
		return warnings;
	PATHLINE_GRID grid = Pathline_Grid(domain);
	std::string base = project_path;
	size_t dot = base.rfind('.');
	if (dot != std::string::npos && base.find('/', dot) == std::string::npos)
		base.erase(dot);
	const struct
	{
		const char *extension;
		const char *direction;
	} files[] = {{".mpf", "forward"}, {".mpb", "backward"}};
	for (const auto &file : files)
	{
		PATHLINE_LIST list;
		PATHLINE_TIMES times;
		std::string why;
		if (Read_Pathline_File(base + file.extension, grid, list, times, why) != PATHLINE_FILE_READ || !list.Count())
			continue;
		if (!Any_Pathline_Moved(list))
			warnings.push_back(Gv_Format("MODPATH: none of the %i %s particles moved; the reference time "
			                             "(Pathlines > Reference time) sets when they are tracked from",
				list.Count(), file.direction));
	}
	return warnings;
}
