// Whether the particles of a run moved. A particle tracked from where it can go nowhere (a
// backward particle released at the start of a transient run, a forward one after its end)
// leaves a pathline of one position; a run in which no particle of a direction moved is
// told at its end rather than shown as crosses.
#pragma once

#include "particles/pl_file.h"

#include <string>
#include <vector>

class UIW_WINDOW;

// 1 when a pathline of the list has more than one position.
int Any_Pathline_Moved(PATHLINE_LIST &list);

// The warnings of the project's pathline files ("<project>.mpf", "<project>.mpb") that hold
// particles of which none moved; a file that is missing or refused says nothing here (the
// pathline view tells a refused one).
std::vector<std::string> Pathlines_Not_Moved(UIW_WINDOW *main_window, const std::string &project_path);
