/*
 * Works out result file names and merges the output times of a run's head and drawdown files into
 * one list. Set_File stores one file's times and makes the list again through Merge; Entry and
 * Index then translate between a file's own 1-based index and the list, and Same_Time joins the
 * two. Index_At reads a file's times directly, without the merged list.
 */
#include "results/out_files.h"

#include "core/numfmt.h"

#include <cmath>

std::string Result_File_Name(const std::string &project_path, const char *extension)
{
	std::string name = project_path;
	size_t dot = name.rfind('.');
	if (dot != std::string::npos)
		name.erase(dot);
	return name + extension;
}

std::string Species_Folder(const std::string &project_path)
{
	size_t slash = project_path.rfind('/');
	return slash == std::string::npos ? std::string() : project_path.substr(0, slash + 1);
}

std::string Species_File_Name(int species)
{
	return Gv_Format("RT3D%03d.UCN", species);
}

std::string Species_Suffix(int species)
{
	if (species < 10)
		return Gv_Format(".rt%d", species);
	if (species < 100)
		return Gv_Format(".r%d", species);
	return Gv_Format(".%d", species);
}

int Same_Output_Time(double head_time, double drawdown_time)
{
	// The added 1.0 keeps the divisor above zero when both times are 0. Times 100 and 100.01 give
	// 0.01 / 201.01, about 0.00005, and are the same; 100 and 100.03 give about 0.00015 and
	// differ.
	return std::fabs(head_time - drawdown_time) / (head_time + drawdown_time + 1.0) < 0.0001;
}

void RUN_OUTPUT_TIMES::Clear()
{
	for (std::vector<double> &times : files)
		times.clear();
	entries.clear();
}

void RUN_OUTPUT_TIMES::Set_File(FILE_KIND file, const std::vector<double> &times)
{
	// An insertion shifts the entries behind it, so the list is made afresh from both files
	// instead of being patched.
	files[file] = times;
	entries.clear();
	for (int kind = 0; kind < FILES; ++kind)
		Merge(static_cast<FILE_KIND>(kind));
}

void RUN_OUTPUT_TIMES::Merge(FILE_KIND file)
{
	const std::vector<double> &times = files[file];
	size_t i = 0;
	for (size_t j = 0; j < times.size(); ++j)
	{
		double t = times[j];
		// Entries before the time, and those the file already has, are passed over.
		while (i < entries.size() && !(Same_Output_Time(entries[i].time, t) && entries[i].index[file] == 0) &&
			   entries[i].time < t)
			++i;
		if (i == entries.size() || !Same_Output_Time(entries[i].time, t) || entries[i].index[file] != 0)
		{
			// The new entry's indices start at 0, "not held". Heads 1, 2, 3 merged with drawdown 2
			// make no new entry: the second one becomes {2, 1}.
			ENTRY entry{t, {}};
			entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(i), entry);
		}
		entries[i++].index[file] = static_cast<int>(j) + 1;
	}
}

double RUN_OUTPUT_TIMES::Time(int entry) const
{
	return entry >= 1 && entry <= Count() ? entries[static_cast<size_t>(entry - 1)].time : 0.0;
}

int RUN_OUTPUT_TIMES::Index(FILE_KIND file, int entry) const
{
	return entry >= 1 && entry <= Count() ? entries[static_cast<size_t>(entry - 1)].index[file] : 0;
}

int RUN_OUTPUT_TIMES::Entry(FILE_KIND file, int index) const
{
	// An index of 0 must not match, since 0 marks the entries this file lacks.
	for (size_t i = 0; i < entries.size(); ++i)
		if (entries[i].index[file] == index && index != 0)
			return static_cast<int>(i) + 1;
	return 0;
}

int RUN_OUTPUT_TIMES::Same_Time(FILE_KIND from, int index, FILE_KIND to) const
{
	return Index(to, Entry(from, index));
}

int RUN_OUTPUT_TIMES::Index_At(FILE_KIND file, double time) const
{
	const std::vector<double> &times = files[file];
	if (times.empty())
		return 0;
	// With times 10, 20, 30, a time of 25 gives 2, and 5 gives 1.
	int answer = 1;
	for (size_t j = 0; j < times.size(); ++j)
		if (Same_Output_Time(times[j], time))
			return static_cast<int>(j) + 1;
		else if (times[j] < time)
			answer = static_cast<int>(j) + 1;
	return answer;
}

std::vector<int> Match_Drawdown_Times(const std::vector<double> &head_times, const std::vector<double> &drawdown_times)
{
	RUN_OUTPUT_TIMES list;
	list.Set_File(RUN_OUTPUT_TIMES::HEADS, head_times);
	list.Set_File(RUN_OUTPUT_TIMES::DRAWDOWNS, drawdown_times);
	std::vector<int> map(head_times.size(), 0);
	for (size_t i = 0; i < map.size(); ++i)
		map[i] = list.Same_Time(RUN_OUTPUT_TIMES::HEADS, static_cast<int>(i) + 1, RUN_OUTPUT_TIMES::DRAWDOWNS);
	return map;
}
