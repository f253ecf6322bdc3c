// The result reader on a 200 MB heads file (500 x 500 cells, 10 layers, 20 output times), in
// both layouts: opening and indexing it and reading one layer at one output time, beside
// reading the whole file raw the way `cat` does. Both figures come from the same run, with
// the file in the page cache for both.
#include "translate/md_data.h"

#include "tests/translate/resultfile.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const int NCOL = 500, NROW = 500, LAYERS = 10, TIMES = 20;

// The two files, made once and removed at the end.
struct HEADS_FILES
{
	HEADS_FILES()
	{
		folder = fs::temp_directory_path() / ("gv_bench_md_data_" + std::to_string(getpid()));
		fs::create_directories(folder);
		std::vector<int> ilays;
		for (int t = 0; t < TIMES; ++t)
			for (int k = 1; k <= LAYERS; ++k)
				ilays.push_back(k);
		std::vector<result_file::RECORD> records = result_file::Records(ilays, NCOL, NROW);
		for (int marked = 0; marked < 2; ++marked)
		{
			std::ofstream file(Path(marked), std::ios::binary);
			for (const result_file::RECORD &record : records)
			{
				std::string bytes = result_file::Record_Bytes(record, marked);
				file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
			}
		}
	}
	~HEADS_FILES() { fs::remove_all(folder); }
	std::string Path(int marked) const { return (folder / (marked ? "markers.hds" : "plain.hds")).string(); }

	fs::path folder;
};

const HEADS_FILES &Files()
{
	static HEADS_FILES files;
	return files;
}

void Label(benchmark::State &state) { state.SetLabel(state.range(0) ? "markers" : "plain"); }

void BM_RawReadWholeFile(benchmark::State &state)
{
	const std::string path = Files().Path(static_cast<int>(state.range(0)));
	std::vector<char> block(128 * 1024);
	for (auto _ : state)
	{
		int fd = open(path.c_str(), O_RDONLY);
		ssize_t n;
		int64_t total = 0;
		while ((n = read(fd, block.data(), block.size())) > 0)
			total += n;
		close(fd);
		benchmark::DoNotOptimize(total);
	}
	Label(state);
	state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fs::file_size(path)));
}
BENCHMARK(BM_RawReadWholeFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_IndexAndReadOneLayer(benchmark::State &state)
{
	const std::string path = Files().Path(static_cast<int>(state.range(0)));
	std::vector<float> plane(NCOL * NROW);
	for (auto _ : state)
	{
		MF_DATA data(path.c_str(), 65536, nullptr);
		if (data.Times() != TIMES || !data.Get_XY(plane.data(), 5, 13))
			state.SkipWithError("the heads file did not read");
		benchmark::DoNotOptimize(plane.data());
	}
	Label(state);
}
BENCHMARK(BM_IndexAndReadOneLayer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
