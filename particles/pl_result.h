// Whether a pathline file of the project ("<project>.mpf" forward, ".mpb" backward) is a
// result of its last run, and why one is missing. A run that failed leaves the files it did
// not put in place from an earlier run: they stand for no pathline of this model. A
// direction the last translation had MODPATH track (the engine-run ini lists "ModPath(F)"
// or "ModPath(B)") whose file is missing is said, with the reason the run's log gives.
#pragma once

#include <string>

struct PATHLINE_RESULT
{
	std::string path;    // the file, "<project>.mpf" or "<project>.mpb"
	int current = 0;     // it is there and the last run left it as a result
	std::string missing; // "The forward pathlines (site.mpf) are missing: <why>", or ""
};

// `forward` 1 for the forward pathlines, 0 for the backward ones.
PATHLINE_RESULT Pathline_Result(const std::string &project_path, const std::string &program_folder, int forward);
