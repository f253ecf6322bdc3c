// Opening a project whose folder holds a save's journal of 1, 4 and 16 MB (16 MB is the most a
// journal may hold): whole (every entry finished: a new file looked up and put in place, none
// there), cut short (every new file removed) and damaged at its end (read whole, then put
// aside). The time must grow with the journal's size, not its square: the ms per MB of the
// three sizes are alike. Each iteration also reads the same bytes raw (bench/anchor.h), in
// wall and processor time.
// Then a whole journal of 1,000 and 10,000 copies into the project's files that have a
// second name in the folder, beside as many other files: the time must grow with the entries
// and the files, not their product (the folder is listed once for all the entries' files):
// the ms per thousand entries of the two are alike.
#include "bench/anchor.h"
#include "core/journal.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

enum KIND
{
	WHOLE,
	CUT,
	DAMAGED
};

const char *const FILES[] = {"site.gvg", "site.gvp", "site.gvb", "site.GVR", "site.gvw", "modflow.in"};

// The journal's line `n`: a new text of one of the project's own files.
std::string Line_Of(unsigned long n, JOURNAL_ENTRY::KIND kind)
{
	static const char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
	std::string file = FILES[n % 6], text_name = file + ".new~";
	for (unsigned long k = n, i = 0; i < 6; ++i, k /= 36)
		text_name += LETTERS[k % 36];
	return Journal_Line({kind, text_name, file});
}

// The median wall and processor times of the iterations, whole and per `unit`s of work.
void Report_Medians(benchmark::State &state, std::vector<double> ms, std::vector<double> cpu_ms, double units,
	const std::string &unit)
{
	if (ms.empty())
		return;
	std::sort(ms.begin(), ms.end());
	std::sort(cpu_ms.begin(), cpu_ms.end());
	state.counters["ms"] = ms[ms.size() / 2];
	state.counters["cpu_ms"] = cpu_ms[cpu_ms.size() / 2];
	state.counters["ms_per_" + unit] = ms[ms.size() / 2] / units;
	state.counters["cpu_ms_per_" + unit] = cpu_ms[cpu_ms.size() / 2] / units;
}

// A journal of about `bytes` bytes: new texts of the project's own files, none of them there.
std::string Journal_Of(size_t bytes, KIND kind)
{
	std::string text = Journal_Heading();
	size_t entries = 0;
	for (unsigned long n = 0; text.size() + 64 < bytes; ++n, ++entries)
		text += Line_Of(n, n % 5 == 4 ? JOURNAL_ENTRY::COPY : JOURNAL_ENTRY::RENAME);
	if (kind == CUT)
		return text;
	std::string end = Journal_End(text, entries);
	if (kind == DAMAGED)
		end[end.size() - 2] = end[end.size() - 2] == '0' ? '1' : '0';
	return text + end;
}

void BM_Open_Project_With_Journal(benchmark::State &state)
{
	const size_t megabytes = static_cast<size_t>(state.range(0));
	const KIND kind = static_cast<KIND>(state.range(1));
	const std::filesystem::path folder =
		std::filesystem::temp_directory_path() / ("gv_bench_journal_" + std::to_string(getpid()));
	std::filesystem::remove_all(folder);
	std::filesystem::create_directories(folder / "temp");
	setenv("GVTEMP", (folder / "temp/").c_str(), 1);
	const std::string project = (folder / "site.gvf").string(), journal = (folder / "site.saving").string();
	// Just within the bound: 16 MB and not a byte more.
	const std::string text = Journal_Of((megabytes << 20) - (megabytes == 16 ? 64 : 0), kind);
	anchor::RATIO ratio;
	std::vector<double> ms, cpu_ms;
	for (auto _ : state)
	{
		state.PauseTiming();
		std::filesystem::remove(journal + ".kept");
		anchor::Raw_Write(journal, text);
		anchor::TIMES raw = anchor::Raw_Read(journal);
		state.ResumeTiming();
		anchor::TIMES start = anchor::Stamp();
		JOURNAL_OUTCOME done = Gv_Finish_Interrupted_Save(project);
		anchor::TIMES work = anchor::Since(start);
		const JOURNAL_OUTCOME::STATE wanted =
			kind == WHOLE ? JOURNAL_OUTCOME::FINISHED : kind == CUT ? JOURNAL_OUTCOME::UNDONE : JOURNAL_OUTCOME::REFUSED;
		if (done.state != wanted)
		{
			state.SkipWithError(("not opened as it should: " + done.why).c_str());
			break;
		}
		ratio.Add(work, raw);
		ms.push_back(1000.0 * work.wall);
		cpu_ms.push_back(1000.0 * work.cpu);
	}
	Report_Medians(state, ms, cpu_ms, static_cast<double>(megabytes), "MB");
	if (!ms.empty())
		ratio.Report(state, static_cast<double>(text.size()) / 1e6);
	std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Open_Project_With_Journal)
	->ArgsProduct({{1, 4, 16}, {WHOLE, CUT, DAMAGED}})
	->ArgNames({"MB", "kind"})
	->Unit(benchmark::kMillisecond)
	->Iterations(3);

// Opening a project beside a whole journal of `entries` copies into its files that have a
// second name in the folder (their texts gone: each a file looked at and passed over), and
// as many files of other names.
void BM_Open_Beside_Files_Of_Two_Names(benchmark::State &state)
{
	const size_t entries = static_cast<size_t>(state.range(0));
	const std::filesystem::path folder =
		std::filesystem::temp_directory_path() / ("gv_bench_journal_names_" + std::to_string(getpid()));
	std::filesystem::remove_all(folder);
	std::filesystem::create_directories(folder / "temp");
	setenv("GVTEMP", (folder / "temp/").c_str(), 1);
	for (const char *file : FILES)
	{
		anchor::Raw_Write((folder / file).string(), "old\n");
		std::filesystem::create_hard_link(folder / file, folder / (std::string(file) + ".second"));
	}
	for (size_t n = 0; n < entries; ++n)
		anchor::Raw_Write((folder / ("other-" + std::to_string(n) + ".txt")).string(), "another file\n");
	std::string text = Journal_Heading();
	for (unsigned long n = 0; n < entries; ++n)
		text += Line_Of(n, JOURNAL_ENTRY::COPY);
	text += Journal_End(text, entries);
	const std::string project = (folder / "site.gvf").string(), journal = (folder / "site.saving").string();
	std::vector<double> ms, cpu_ms;
	for (auto _ : state)
	{
		state.PauseTiming();
		anchor::Raw_Write(journal, text);
		state.ResumeTiming();
		anchor::TIMES start = anchor::Stamp();
		JOURNAL_OUTCOME done = Gv_Finish_Interrupted_Save(project);
		anchor::TIMES work = anchor::Since(start);
		if (done.state != JOURNAL_OUTCOME::FINISHED)
		{
			state.SkipWithError(("not finished: " + done.why).c_str());
			break;
		}
		ms.push_back(1000.0 * work.wall);
		cpu_ms.push_back(1000.0 * work.cpu);
	}
	Report_Medians(state, ms, cpu_ms, static_cast<double>(entries) / 1000.0, "1000");
	std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Open_Beside_Files_Of_Two_Names)
	->Arg(1000)
	->Arg(10000)
	->ArgNames({"entries"})
	->Unit(benchmark::kMillisecond)
	->Iterations(3);

} // namespace

BENCHMARK_MAIN();
