// What keeping the windows painted adds to long work, and how soon the windows are painted.
//
// BM_Long_Work_Kept_Painted: a New's model of 500 x 500 cells and 20 layers made and its files
// saved as one set (as a save in grid mode writes them), once with nothing watching and once
// as the program does it, the main window shown and the work a LONG_WORK (the windows pumped a
// tenth of a second apart, the Status window shown after half a second).
// "inside_watch_percent" is the share of the watched step spent in the watch (the pumps, the
// Status window, the clock read of every step), in wall time and (inside_watch_percent_cpu) in
// processor time: what the program adds, measured where it runs. Both steps run in every
// iteration, so that they see the same load, and "added_percent" is what the watched one took
// more in the whole, in wall time and (added_percent_cpu) in processor time summed over the
// threads: the same figure from outside, as noisy as the disk's syncs on a shared machine.
//
// BM_Long_Work_Repaint: the steps of the window road test (tests/gvdr/busy_road_test.cpp), each
// a LONG_WORK as the program makes it: that model made, its files saved, and constant heads
// given to every cell of its top layer; meanwhile another client of the display (the road
// test's bystander, tests/kit/bystander.h) covers part of the main window and uncovers it again
// and again. "repaint_s_median" and "repaint_s_max" are the times from an uncovering to the
// window's paint, over every uncovering during the work ("repaints" of them; "unpainted" had no
// paint within the bystander's limit), with the machine's load before and after: the figure the
// road test leaves to this benchmark, since a busy machine stretches it.
//
// BM_Journal_Finish_Window: how soon the Status window shows, and how often it is painted,
// while an open finishes a save of 2,000 files that a kill cut short (below).
//
// All three need an X display (xvfb-run).
#include "bench/anchor.h"
#include "bench/benchproj.h"
#include "core/cellbc.h"
#include "core/journal.h"
#include "core/workstep.h"
#include "kit/kit_test.h"
#include "widgets/longwork.h"
#include "widgets/statuswin.h"

#include "tests/kit/bystander.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace {

const int COLUMNS = 500, ROWS = 500, LAYERS = 20;

// The step: the model made as New makes it and its files saved as one set.
int New_And_Save(BENCH_PROJECT &project, benchmark::State &state)
{
	MODEL_DOMAIN model(COLUMNS, ROWS, LAYERS, 0, 0, 0, 10, 10, 5);
	return project.Save_As_Set(model, state);
}

// Times what the watch of long work does, forwarding to the watch it was installed over:
// the work the program adds to the step, measured where it runs.
class TIMED_WATCH : public WORK_WATCH
{
public:
	TIMED_WATCH() : inner(Gv_Set_Work_Watch(this)) {}
	~TIMED_WATCH() override { Gv_Set_Work_Watch(inner); }
	void Going_On() override
	{
		anchor::TIMES start = Now();
		inner->Going_On();
		spent += Now() - start;
	}
	void Writing(const std::string &path) override
	{
		anchor::TIMES start = Now();
		inner->Writing(path);
		spent += Now() - start;
	}
	void Note(const std::string &line) override { inner->Note(line); }
	void Progress(const std::string &line) override { inner->Progress(line); }
	anchor::TIMES spent;

private:
	// The watch runs on this thread only: its processor time is this thread's.
	static anchor::TIMES Now()
	{
		timespec t{};
		clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
		return anchor::TIMES{anchor::Now(), static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec)};
	}
	WORK_WATCH *inner;
};

double Median(std::vector<double> v)
{
	std::sort(v.begin(), v.end());
	return v[v.size() / 2];
}

// The windows as the program has them while it works: the application and its main window,
// shown. Made only where there is a display (Have_Display).
struct MAIN_SHOWN
{
	KIT_TEST_APPLICATION app;
	UIW_WINDOW *main = new UIW_WINDOW(0, 0, 80, 20, WOF_NO_FLAGS, WOAF_NO_FLAGS);
	MAIN_SHOWN()
	{
		app.windowManager->Add(main);
		app.Drain();
	}
	~MAIN_SHOWN()
	{
		app.windowManager->Subtract(main);
		delete main;
	}
};

// Whether there is a display for the windows; the benchmark says so when there is none.
bool Have_Display(benchmark::State &state)
{
	if (KIT_TEST_APPLICATION::Display_Available())
		return true;
	state.SkipWithError("no X display (run under xvfb-run)");
	return false;
}

void BM_Long_Work_Kept_Painted(benchmark::State &state)
{
	if (!Have_Display(state))
		return;
	MAIN_SHOWN shown;
	KIT_TEST_APPLICATION &app = shown.app;
	BENCH_PROJECT project("large");
	std::vector<double> plain, watched, plain_cpu, watched_cpu, inside, inside_cpu;
	// Nothing watches: the steps cost a call and a test.
	auto unwatched = [&](int &done) {
		WORK_WATCH *kit = Gv_Set_Work_Watch(nullptr);
		anchor::TIMES start = anchor::Stamp();
		done = New_And_Save(project, state) && done;
		anchor::TIMES taken = anchor::Since(start);
		Gv_Set_Work_Watch(kit);
		return taken;
	};
	auto kept_painted = [&](int &done) {
		app.Drain();
		anchor::TIMES start = anchor::Stamp();
		anchor::TIMES spent;
		{
			LONG_WORK work("Making the new model large.gvf");
			TIMED_WATCH timed;
			done = New_And_Save(project, state) && done;
			spent = timed.spent;
		}
		anchor::TIMES taken = anchor::Since(start);
		inside.push_back(100.0 * spent.wall / taken.wall);
		inside_cpu.push_back(100.0 * spent.cpu / taken.cpu);
		app.Drain();
		return taken;
	};
	int round = 0;
	for (auto _ : state)
	{
		// Each first in turn: what the one before leaves (memory, the disk's cache) is shared.
		int done = 1;
		anchor::TIMES alone, kept;
		if (round++ % 2)
		{
			alone = unwatched(done);
			kept = kept_painted(done);
		}
		else
		{
			kept = kept_painted(done);
			alone = unwatched(done);
		}
		if (!done)
			break; // the save said why
		plain.push_back(alone.wall);
		watched.push_back(kept.wall);
		plain_cpu.push_back(alone.cpu);
		watched_cpu.push_back(kept.cpu);
	}
	if (plain.empty())
		return;
	// Each iteration's own difference, so that a busy moment weighs on both of its runs.
	auto added = [](const std::vector<double> &with, const std::vector<double> &without) {
		std::vector<double> percent;
		for (size_t i = 0; i < with.size(); ++i)
			percent.push_back(100.0 * (with[i] - without[i]) / without[i]);
		return percent;
	};
	std::vector<double> wall = added(watched, plain), cpu = added(watched_cpu, plain_cpu);
	state.counters["step_s"] = Median(plain);
	state.counters["inside_watch_percent"] = Median(inside);
	state.counters["inside_watch_percent_cpu"] = Median(inside_cpu);
	state.counters["added_percent_min"] = *std::min_element(wall.begin(), wall.end());
	state.counters["added_percent_median"] = Median(wall);
	state.counters["added_percent_cpu_min"] = *std::min_element(cpu.begin(), cpu.end());
	state.counters["added_percent_cpu_median"] = Median(cpu);
}
BENCHMARK(BM_Long_Work_Kept_Painted)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// Constant heads given to every cell of the layer, as the program's assignment of a window
// over the whole layer does it: the cells chosen, then each given the schedule.
void Give_Heads(MODEL_DOMAIN &model, int layer)
{
	DLLIST<CELL> cells;
	cells.owns = 0;
	{
		LONG_WORK choosing(CHOOSING_CELLS_LINE);
		model.Slice_Cells(cells, layer);
	}
	LONG_WORK work(ASSIGNING_CELLS_LINE);
	CELL_BC head;
	head.type = BC_CONSTANT_HEAD;
	head.Set_BC_Type(BC_CONSTANT_HEAD);
	head.CH_List()->Add(new CH_PERIOD(0.0, 1000.0, 30.0));
	int given = 0;
	for (CELL *cell = cells.First(); cell; cell = cells.Next())
	{
		cell->bc.type = BC_CONSTANT_HEAD;
		cell->bc.Set_BC_Type(BC_CONSTANT_HEAD);
		cell->bc.Copy_BC(head);
		if (++given % 4096 == 0)
			Gv_Work_Step();
	}
}

void BM_Long_Work_Repaint(benchmark::State &state)
{
	if (!Have_Display(state))
		return;
	MAIN_SHOWN shown;
	KIT_TEST_APPLICATION &app = shown.app;
	BENCH_PROJECT project("large");
	const double load_before = anchor::Load_Average();
	std::vector<double> answers;
	int unpainted = 0;
	KIT_TEST_APPLICATION::Count_Paints(shown.main);
	{
		BYSTANDER bystander(KIT_TEST_APPLICATION::X_Window(shown.main), BYSTANDER::PLACE{8, 8, 60, 60}, BYSTANDER::PLACE{});
		// Each step as a user's: its own work, the windows taking their events after it.
		auto step = [&](const std::function<void()> &work) {
			bystander.Work_Began();
			work();
			bystander.Work_Ended();
			app.Drain();
		};
		for (auto _ : state)
		{
			std::unique_ptr<MODEL_DOMAIN> model;
			step([&] {
				LONG_WORK work("Making the new model large.gvf");
				model = std::make_unique<MODEL_DOMAIN>(COLUMNS, ROWS, LAYERS, 0, 0, 0, 10, 10, 5);
			});
			int saved = 1;
			step([&] {
				LONG_WORK work("Saving large.gvf");
				saved = project.Save_As_Set(*model, state);
			});
			if (!saved)
				break; // the save said why
			step([&] { Give_Heads(*model, 0); });
		}
		bystander.Stop();
		if (!bystander.failure.empty())
			state.SkipWithError(bystander.failure.c_str());
		for (const BYSTANDER::ANSWER &answer : bystander.answers)
			if (answer.seconds < 0)
				++unpainted;
			else
				answers.push_back(answer.seconds);
	}
	KIT_TEST_APPLICATION::Count_Paints(nullptr);
	state.counters["repaints"] = static_cast<double>(answers.size());
	state.counters["unpainted"] = unpainted;
	if (!answers.empty())
	{
		state.counters["repaint_s_median"] = Median(answers);
		state.counters["repaint_s_max"] = *std::max_element(answers.begin(), answers.end());
	}
	state.counters["load_before"] = load_before;
	state.counters["load_after"] = anchor::Load_Average();
}
BENCHMARK(BM_Long_Work_Repaint)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Watches the Status window of the long work it is installed over: when it shows, and when
// each of its paints reaches the X server.
class STATUS_SEEN : public WORK_WATCH
{
public:
	STATUS_SEEN() : inner(Gv_Set_Work_Watch(this)), start(anchor::Now()) {}
	~STATUS_SEEN() override
	{
		Gv_Set_Work_Watch(inner);
		KIT_TEST_APPLICATION::Count_Paints(nullptr);
	}
	void Going_On() override
	{
		inner->Going_On();
		Look();
	}
	void Writing(const std::string &path) override { inner->Writing(path); }
	void Note(const std::string &line) override { inner->Note(line); }
	void Progress(const std::string &line) override
	{
		inner->Progress(line);
		Look();
	}
	double shown = -1.0, first_paint = -1.0, last_paint = -1.0, longest_gap = 0.0;

private:
	void Look()
	{
		LONG_WORK *work = LONG_WORK::Current();
		STATUS_WINDOW *status = work ? work->Window() : nullptr;
		const double now = anchor::Now() - start;
		if (status && shown < 0)
		{
			shown = now;
			KIT_TEST_APPLICATION::Count_Paints(status);
		}
		const unsigned long seen = shown < 0 ? 0 : KIT_TEST_APPLICATION::Paints();
		if (seen > paints)
		{
			if (first_paint < 0)
				first_paint = now;
			else
				longest_gap = std::max(longest_gap, now - last_paint);
			last_paint = now;
			paints = seen;
		}
	}
	WORK_WATCH *inner;
	double start;
	unsigned long paints = 0;
};

// An open beside the whole journal of a save of 2,000 copies into the project's files that a
// kill cut short, the open's finish of it as the program makes it (a LONG_WORK, the main
// window shown, the Status window after half a second), the disk's syncs real: "shown_s" is
// how soon the Status window shows (made and handed to the window manager), "painted_s" how
// soon a paint of it reaches the X server, "paint_gap_s_max" the longest time between its
// paints while the finish goes on (its line of progress changes with every file), and
// "finish_s" the whole, each the median, with processor time and the machine's load.
void BM_Journal_Finish_Window(benchmark::State &state)
{
	if (!Have_Display(state))
		return;
	MAIN_SHOWN shown;
	KIT_TEST_APPLICATION &app = shown.app;
	const size_t ENTRIES = static_cast<size_t>(state.range(0));
	const std::filesystem::path folder =
		std::filesystem::temp_directory_path() / ("gv_bench_journal_window_" + std::to_string(getpid()));
	const std::vector<std::string> files = {"site.gvg", "site.gvp", "site.gvb", "site.ini", "site.gvz"};
	static const char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
	const double load_before = anchor::Load_Average();
	std::vector<double> shown_s, painted_s, gaps, finish_s, finish_cpu_s;
	for (auto _ : state)
	{
		state.PauseTiming();
		std::filesystem::remove_all(folder);
		std::filesystem::create_directories(folder / "temp");
		setenv("GVTEMP", (folder / "temp/").c_str(), 1);
		const std::string grid_text(16384, '7');
		std::string journal = Journal_Heading();
		for (const std::string &file : files)
			anchor::Raw_Write((folder / file).string(), "old\n");
		for (size_t n = 0; n < ENTRIES; ++n)
		{
			const std::string &file = files[n % files.size()];
			std::string text = file + ".new~";
			for (size_t k = n, i = 0; i < 6; ++i, k /= 36)
				text += LETTERS[k % 36];
			anchor::Raw_Write((folder / text).string(), grid_text);
			journal += Journal_Line({JOURNAL_ENTRY::COPY, text, file});
		}
		journal += Journal_End(journal, ENTRIES);
		anchor::Raw_Write((folder / "site.saving").string(), journal);
		app.Drain();
		state.ResumeTiming();
		anchor::TIMES start = anchor::Stamp();
		JOURNAL_OUTCOME done;
		double seen_shown = -1.0, seen_painted = -1.0, gap = 0.0;
		{
			LONG_WORK work("Opening the project site.gvf");
			STATUS_SEEN seen;
			done = Gv_Finish_Interrupted_Save((folder / "site.gvf").string());
			seen_shown = seen.shown;
			seen_painted = seen.first_paint;
			gap = seen.longest_gap;
		}
		anchor::TIMES taken = anchor::Since(start);
		app.Drain();
		if (done.state != JOURNAL_OUTCOME::FINISHED)
		{
			state.SkipWithError(("not finished: " + done.why).c_str());
			break;
		}
		if (seen_shown < 0 || seen_painted < 0)
		{
			state.SkipWithError("the Status window did not show while the save was finished");
			break;
		}
		shown_s.push_back(seen_shown);
		painted_s.push_back(seen_painted);
		gaps.push_back(gap);
		finish_s.push_back(taken.wall);
		finish_cpu_s.push_back(taken.cpu);
	}
	std::filesystem::remove_all(folder);
	if (shown_s.empty())
		return;
	state.counters["shown_s"] = Median(shown_s);
	state.counters["painted_s"] = Median(painted_s);
	state.counters["paint_gap_s_max"] = *std::max_element(gaps.begin(), gaps.end());
	state.counters["finish_s"] = Median(finish_s);
	state.counters["finish_cpu_s"] = Median(finish_cpu_s);
	state.counters["load_before"] = load_before;
	state.counters["load_after"] = anchor::Load_Average();
}
BENCHMARK(BM_Journal_Finish_Window)
	->Arg(2000)
	->ArgNames({"entries"})
	->Iterations(3)
	->Unit(benchmark::kMillisecond)
	->UseRealTime();

} // namespace
