// The LEVANTO import of a whole data set (the check that reads and converts all seven files
// before the import asks anything) on square grids of 40, 80 and 160 nodes a side, 160 the
// most a LEVANTO grid holds. The thickness, property and infiltration files give one box per
// column strip and one per row strip, so the boxes grow with the side as the grid does; the
// boundary file gives a constant head and a river per row. The time should grow with the
// cells (about 4 times for twice the side), not with the cells times the boxes. The second
// argument 1 gives instead one box around every node in those three files: the boxes then grow
// with the cells, and the time should still grow with the cells alone.
// Beside it, in the same iteration, a raw read of the seven files' bytes (x_raw, wall and
// processor time). Run it as: build/bench/bench_levanto_import.
#include "import/lv_import.h"
#include "properties/install.h"

#include <benchmark/benchmark.h>

#include "bench/anchor.h"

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
	DATA_SET(int side, int node_boxes)
	{
		folder = (std::filesystem::temp_directory_path() / ("gv_bench_levanto_" + std::to_string(getpid()) + "_" +
		                                                     std::to_string(side) + "_" + std::to_string(node_boxes)))
		             .string();
		std::filesystem::create_directories(folder);
		const double far = SPACING * (side - 1);
		std::string grd = std::to_string(side) + " " + std::to_string(side) + " 2 0\n0 0 0 0\n";
		for (int axis = 0; axis < 2; ++axis)
			for (int i = 0; i < side; ++i)
				grd += std::to_string(SPACING * i) + "\n";
		grd += "150 150 -500 Pump A\n" + std::to_string(far - 150) + " 250 -200 Pump B\n";
		Write("set.GRD", grd);
		// Every strip of columns and of rows is a box; the strips take the entries in turn.
		auto strips = [&](int entries) {
			std::string boxes;
			for (int i = 0; i < side; ++i)
			{
				double low = SPACING * i - 10, high = SPACING * i + 10;
				int id = 1 + i % entries;
				boxes += std::to_string(low) + " -50 " + std::to_string(high) + " " + std::to_string(far + 50) + " " +
					std::to_string(id) + "\n";
				boxes += "-50 " + std::to_string(low) + " " + std::to_string(far + 50) + " " + std::to_string(high) +
					" " + std::to_string(id) + "\n";
			}
			return boxes;
		};
		// Or a box around every node, the entries in turn.
		auto around_nodes = [&](int entries) {
			std::string nodes;
			for (int i = 0; i < side; ++i)
				for (int j = 0; j < side; ++j)
					nodes += std::to_string(SPACING * i - 10) + " " + std::to_string(SPACING * j - 10) + " " +
						std::to_string(SPACING * i + 10) + " " + std::to_string(SPACING * j + 10) + " " +
						std::to_string(1 + (i + j) % entries) + "\n";
			return nodes;
		};
		auto boxes = [&](int entries) { return node_boxes ? around_nodes(entries) : strips(entries); };
		const std::string count = std::to_string(node_boxes ? side * side : 2 * side);
		Write("set.THK", count + " 1 0 0\n0\n" + boxes(3) + "-20\n3\n-25\n-30\n");
		Write("set.PRP", count + " 0\n" + boxes(3) + "10 0 0.25\n3\n20 0 0.3\n5 0 0.2\n");
		Write("set.QAR", count + " 0 0 0\n" + boxes(2) + "0.0005 0.0001\n2\n0.001 0.0002\n");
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
	static constexpr const char *NAMES[] = {"set.GRD", "set.THK", "set.PRP", "set.QAR", "set.BDY", "set.OBS", "set.PAR"};
	void Write(const char *name, const std::string &text) const { std::ofstream(folder + "/" + name) << text; }
	std::string Chosen() const { return folder + "/set.BDY"; }
};

DATA_SET &Data(int side, int node_boxes)
{
	static std::map<std::pair<int, int>, std::unique_ptr<DATA_SET>> sets;
	std::unique_ptr<DATA_SET> &set = sets[{side, node_boxes}];
	if (!set)
		set = std::make_unique<DATA_SET>(side, node_boxes);
	return *set;
}

void BM_Levanto_Import(benchmark::State &state)
{
	static const int installed = (Install_Property_Services(), 1);
	(void)installed;
	const int side = static_cast<int>(state.range(0));
	const int node_boxes = static_cast<int>(state.range(1));
	DATA_SET &data = Data(side, node_boxes);
	const double load_before = anchor::Load_Average();
	QZ_IMPORT import;
	anchor::RATIO ratio;
	size_t bytes = 0;
	auto raw_read = [&]() {
		anchor::TIMES raw;
		bytes = 0;
		for (const char *name : DATA_SET::NAMES)
		{
			size_t size = 0;
			raw += anchor::Raw_Read(data.folder + "/" + name, &size);
			bytes += size;
		}
		return raw;
	};
	// Neither side's first reading of the files.
	{
		std::string file;
		import.Check_Data_Set(data.Chosen(), file);
		raw_read();
	}
	for (auto _ : state)
	{
		std::string file;
		anchor::TIMES start = anchor::Stamp();
		if (import.Check_Data_Set(data.Chosen(), file) != 1)
			state.SkipWithError((file + ": " + import.Get_Error_Message()).c_str());
		anchor::TIMES work = anchor::Since(start);
		state.PauseTiming();
		ratio.Add(work, raw_read());
		state.ResumeTiming();
	}
	// x_raw: the check's time over a raw read of the seven files' bytes, in the same iteration.
	ratio.Report(state, static_cast<double>(bytes) / 1e6);
	state.counters["cells"] = static_cast<double>(side) * side;
	state.counters["boxes"] = node_boxes ? static_cast<double>(side) * side : 2.0 * side;
	state.counters["load_before"] = load_before;
	state.counters["load_after"] = anchor::Load_Average();
}

} // namespace

BENCHMARK(BM_Levanto_Import)->ArgsProduct({{40, 80, 160}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
