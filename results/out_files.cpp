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
	return std::fabs(head_time - drawdown_time) / (head_time + drawdown_time + 1.0) < 0.0001;
}

std::vector<int> Match_Drawdown_Times(const std::vector<double> &head_times, const std::vector<double> &drawdown_times)
{
	std::vector<int> map(head_times.size(), 0);
	size_t j = 0;
	for (size_t i = 0; i < head_times.size(); ++i)
	{
		double th = head_times[i];
		// A drawdown time before this head time that matched no earlier one has no head time.
		while (j < drawdown_times.size() && drawdown_times[j] < th && !Same_Output_Time(th, drawdown_times[j]))
			++j;
		if (j < drawdown_times.size() && Same_Output_Time(th, drawdown_times[j]))
			map[i] = static_cast<int>(++j);
	}
	return map;
}
