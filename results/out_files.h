// What the results mode computes about its files without a window: the result and settings
// files beside the project, the RT3D species files and their settings files, and the match
// of drawdown output times to head output times.
#pragma once

#include <string>
#include <vector>

// The project path cut at its last '.' (a path without one whole), then the extension.
std::string Result_File_Name(const std::string &project_path, const char *extension);

// The folder of the species files: the project path up to and including its last '/';
// empty when it has none (then there are no species).
std::string Species_Folder(const std::string &project_path);
// "RT3D001.UCN" for species 1, "RT3D012.UCN" for 12, "RT3D123.UCN" for 123.
std::string Species_File_Name(int species);
// The settings extension of a species: ".rt1" to ".rt9", ".r10" to ".r99", ".100" to ".999".
std::string Species_Suffix(int species);
// Species numbers run from 1 up to this one.
const int LAST_SPECIES = 999;

// Two output times are the same when their relative difference is below 0.0001.
int Same_Output_Time(double head_time, double drawdown_time);

// For each head output time (1-based in the answer's index + 1) the drawdown output time
// it matches, 0 for none. Both lists run in time order: a drawdown time that matches no
// head time is passed over, and later drawdown times still match.
std::vector<int> Match_Drawdown_Times(const std::vector<double> &head_times, const std::vector<double> &drawdown_times);
