// What the results mode computes about its files without a window: the result and settings
// files beside the project, the RT3D species files and their settings files, and the one
// list of a run's output times that its head and drawdown files make.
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

// The output times of a run: the times of its flow result files merged into one list in time
// order, two times being one when Same_Output_Time says so. The files need not hold the same
// times (a run with MODPATH saves heads at every time step, drawdowns where the output
// control asks): each view steps through the times its own file holds, and another view
// finds there whether its file holds the time shown, or which of its times comes nearest.
// Indices of files and entries are 1-based; 0 answers "none".
class RUN_OUTPUT_TIMES
{
public:
	enum FILE_KIND { HEADS, DRAWDOWNS, FILES };

	void Clear();
	// The times of one file, in its order; the list is made again with them. Times out of
	// order (a damaged file) still each get their entry.
	void Set_File(FILE_KIND file, const std::vector<double> &times);
	int Count() const { return static_cast<int>(entries.size()); }
	double Time(int entry) const;
	// The file's index of the entry's time; 0 when the file does not hold it.
	int Index(FILE_KIND file, int entry) const;
	// The entry of the file's index; 0 out of range.
	int Entry(FILE_KIND file, int index) const;
	// The index in `to` of the time of index `index` of `from`; 0 when `to` does not hold it.
	int Same_Time(FILE_KIND from, int index, FILE_KIND to) const;
	// The index the file holds for `time`: the time itself, else the last before it, else its
	// first; 0 when the file holds no time.
	int Index_At(FILE_KIND file, double time) const;
	int Times(FILE_KIND file) const { return static_cast<int>(files[file].size()); }

private:
	struct ENTRY
	{
		double time;
		int index[FILES];
	};
	void Merge(FILE_KIND file);

	std::vector<double> files[FILES];
	std::vector<ENTRY> entries;
};

// For each head output time (1-based in the answer's index + 1) the drawdown output time
// it matches, 0 for none. Both lists run in time order: a drawdown time that matches no
// head time is passed over, and later drawdown times still match.
std::vector<int> Match_Drawdown_Times(const std::vector<double> &head_times, const std::vector<double> &drawdown_times);
