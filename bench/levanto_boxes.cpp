// The LEVANTO import (the check that reads and converts all seven files) of a data set
// whose thickness, property and infiltration files give one box per node, on square grids of 40, 80 and 160 nodes a
// side: the boxes grow with the cells, and the time should still grow with the cells alone
// (about 4 times for twice the side).
// Run it as: build/bench/bench_levanto_boxes (processor time is the "CPU" column).
#include "import/lv_import.h"
#include "properties/install.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

const double SPACING = 100.0;

struct DATA_SET
{
	std::string folder;
	explicit DATA_SET(int side)
	{
		folder = (std::filesystem::temp_directory_path() /
		          ("gv_bench_levanto_boxes_" + std::to_string(getpid()) + "_" + std::to_string(side)))
		             .string();
		std::filesystem::create_directories(folder);
		const double far = SPACING * (side - 1);
		std::string grd = std::to_string(side) + " " + std::to_string(side) + " 2 0\n0 0 0 0\n";
		for (int axis = 0; axis < 2; ++axis)
			for (int i = 0; i < side; ++i)
				grd += std::to_string(SPACING * i) + "\n";
		grd += "150 150 -500 Pump A\n" + std::to_string(far - 150) + " 250 -200 Pump B\n";
		Write("set.GRD", grd);
		const std::string count = std::to_string(side * side);
		// A box around every node, the entries in turn.
		auto node_boxes = [&](int entries) {
			std::string nodes;
			for (int i = 0; i < side; ++i)
				for (int j = 0; j < side; ++j)
					nodes += std::to_string(SPACING * i - 10) + " " + std::to_string(SPACING * j - 10) + " " +
						std::to_string(SPACING * i + 10) + " " + std::to_string(SPACING * j + 10) + " " +
						std::to_string(1 + (i + j) % entries) + "\n";
			return nodes;
		};
		Write("set.THK", count + " 1 0 0\n0\n" + node_boxes(3) + "-20\n3\n-25\n-30\n");
		Write("set.PRP", count + " 0\n" + node_boxes(3) + "10 0 0.25\n3\n20 0 0.3\n5 0 0.2\n");
		Write("set.QAR", count + " 0 0 0\n" + node_boxes(2) + "0.0005 0.0001\n2\n0.001 0.0002\n");
		std::string bdy = "1 0\n-50 -50 " + std::to_string(far + 50) + " " + std::to_string(far + 50) + " 1\n" +
			std::to_string(side) + " 1 " + std::to_string(side) + "\n";
		for (int r = 0; r < side; ++r)
			bdy += "0 " + std::to_string(SPACING * r) + " 50 1\n";
		bdy += std::to_string(far) + " 0 -0.0001 1\n";
		for (int r = 0; r < side; ++r)
			bdy += std::to_string(far) + " " + std::to_string(SPACING * r) + " 45 40 500 3\n";
		Write("set.BDY", bdy);
		Write("set.OBS", "2 0\nOW-1\n210 310 48.5\nOW 2\n410 110 47\n");
		Write("set.PAR", "2 1 0\n60 60\n60 360\n440 60\n8 -50\n0 0\n");
	}
	~DATA_SET() { std::filesystem::remove_all(folder); }
	void Write(const char *name, const std::string &text) const { std::ofstream(folder + "/" + name) << text; }
	std::string Chosen() const { return folder + "/set.BDY"; }
};

DATA_SET &Data(int side)
{
	static std::map<int, std::unique_ptr<DATA_SET>> sets;
	std::unique_ptr<DATA_SET> &set = sets[side];
	if (!set)
		set = std::make_unique<DATA_SET>(side);
	return *set;
}

double Load_Average()
{
	double load = 0.0;
	if (FILE *file = std::fopen("/proc/loadavg", "r"))
	{
		if (std::fscanf(file, "%lf", &load) != 1)
			load = 0.0;
		std::fclose(file);
	}
	return load;
}

void BM_Levanto_Node_Boxes(benchmark::State &state)
{
	static const int installed = (Install_Property_Services(), 1);
	(void)installed;
	const int side = static_cast<int>(state.range(0));
	DATA_SET &data = Data(side);
	const double load_before = Load_Average();
	QZ_IMPORT import;
	for (auto _ : state)
	{
		std::string file;
		if (import.Check_Data_Set(data.Chosen(), file) != 1)
			state.SkipWithError((file + ": " + import.Get_Error_Message()).c_str());
	}
	state.counters["cells"] = static_cast<double>(side) * side;
	state.counters["boxes"] = static_cast<double>(side) * side;
	state.counters["load_before"] = load_before;
	state.counters["load_after"] = Load_Average();
}

} // namespace

BENCHMARK(BM_Levanto_Node_Boxes)->Arg(40)->Arg(80)->Arg(160)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
