// The results mode on a 500 x 500 x 10 model with heads and drawdowns of 20 output times,
// in both layouts of the result files (plain, and framed by gfortran's record markers):
// loading them into the readers and layers up to INIT_COMPLETE plus the first drawing of the
// head contours, and "Next" (a new output time and the redraw). Needs an X display
// (xvfb-run): the layers draw on the real main window's map.
#include "contour/cn_inst.h"
#include "core/cube_def.h"
#include "graphics/draw_man.h"
#include "kit/kit_test.h"
#include "properties/propdef.h"
#include "widgets/events.h"
#include "contour/eqp_layr.h"
#include "contour/wc_lcalc.h"
#include "results/elev_mod.h"
#include "results/install.h"
#include "results/out_mod.h"
#include "shell/mainwin.h"
#include "shell/startup.h"
#include "tests/translate/resultfile.h"
#include "translate/outtime.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const int NCOL = 500, NROW = 500, LAYERS = 10, TIMES = 20;

// A result file of TIMES output times; a transport engine's (a UCN file) leads each header
// with NTRANS, KSTP, KPER and TIME in place of KSTP, KPER, PERTIM and TOTIM.
void Write_File(const fs::path &path, int marked, const char *text, float (*value)(int t, int k, int r, int c),
                bool transport = false)
{
	std::ofstream file(path, std::ios::binary);
	std::string values;
	for (int t = 1; t <= TIMES; ++t)
		for (int k = 1; k <= LAYERS; ++k)
		{
			result_file::RECORD record;
			record.kstp = t;
			record.pertim = record.totim = static_cast<float>(t);
			record.ncol = NCOL;
			record.nrow = NROW;
			record.ilay = k;
			std::string header = result_file::Header(record);
			std::memcpy(&header[16], text, 16);
			if (transport)
			{
				std::string lead;
				result_file::Put_Int(lead, t); // NTRANS
				result_file::Put_Int(lead, t);
				result_file::Put_Int(lead, 1);
				result_file::Put_Float(lead, static_cast<float>(t));
				header.replace(0, 16, lead);
			}
			values.clear();
			for (int r = 0; r < NROW; ++r)
				for (int c = 0; c < NCOL; ++c)
					result_file::Put_Float(values, value(t, k - 1, r, c));
			std::string bytes;
			if (marked)
				result_file::Put_Int(bytes, 44);
			bytes += header;
			if (marked)
			{
				result_file::Put_Int(bytes, 44);
				result_file::Put_Int(bytes, static_cast<int32_t>(values.size()));
			}
			file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
			file.write(values.data(), static_cast<std::streamsize>(values.size()));
			bytes.clear();
			if (marked)
			{
				result_file::Put_Int(bytes, static_cast<int32_t>(values.size()));
				file.write(bytes.data(), 4);
			}
		}
}

// Heads inside the top layer (0 to 100 m, 10 m layers), a mound over the model; drawdowns
// rising to its middle.
float Head(int t, int, int r, int c)
{
	double dx = c - NCOL / 2.0, dy = r - NROW / 2.0;
	return static_cast<float>(95.0 - 4.0e-5 * (dx * dx + dy * dy) - 0.05 * t);
}

float Drawdown(int t, int, int r, int c)
{
	return static_cast<float>((c + r) * 0.01 + t);
}

// A plume spreading from the middle of the model over the output times.
float Concentration(int t, int k, int r, int c)
{
	double dx = c - NCOL / 2.0, dy = r - NROW / 2.0;
	return static_cast<float>(100.0 * std::exp(-(dx * dx + dy * dy) / (400.0 * t)) / (1 + k));
}

// The main window of a project without recharge or evapotranspiration zones: the
// property lists the net-recharge layer reads, which a project's property module holds.
class PROJECT_WINDOW : public MAIN_WINDOW
{
public:
	using MAIN_WINDOW::MAIN_WINDOW;
	void *Information(INFO_REQUEST request, void *data, int objectID = 0) override
	{
		if (request == RET_R_PROPERTIES)
			return &recharge;
		if (request == RET_E_PROPERTIES)
			return &evapotranspiration;
		return MAIN_WINDOW::Information(request, data, objectID);
	}
	PROPERTY_LIST recharge, evapotranspiration;
};

// The main window on the big model, with the results module and the elevation overlays.
struct WORLD
{
	WORLD()
	{
		Remove_Left_Over_Folders();
		folder = fs::temp_directory_path() / ("gv_bench_results_" + std::to_string(getpid()));
		fs::create_directories(folder);
		app = new KIT_TEST_APPLICATION;
		app->Answer_Modal(-2999);
		Install_Contour_Services();
		Install_Result_Services();
		window = new PROJECT_WINDOW(0, 0, 80, 20, 1, arguments);
		domain = new MODEL_DOMAIN(NCOL, NROW, LAYERS, 0.0, 0.0, 0.0, 10.0 * NCOL, 10.0 * NROW, 100.0);
		window->Set_Model_Domain(domain);
		window->Drawing_Manager()->Set_Device(window->Screen_Device());
		app->windowManager->Add(window);
		app->Drain();
		domain->Set_Current_Layer(LAYERS - 1);
		elevation = new ELEVATION_MODULE(window);
		for (int marked = 0; marked < 2; ++marked)
		{
			fs::create_directories(folder / std::to_string(marked));
			Write_File(folder / std::to_string(marked) / "big.hds", marked, "            HEAD", Head);
			Write_File(folder / std::to_string(marked) / "big.ddn", marked, "        DRAWDOWN", Drawdown);
			Write_File(folder / std::to_string(marked) / "big.UCN", marked, "   CONCENTRATION", Concentration, true);
		}
	}
	// The folders of earlier runs that ended before removing theirs (an assertion ends the
	// program at once): each is named by the process that made it.
	static void Remove_Left_Over_Folders()
	{
		const std::string prefix = "gv_bench_results_";
		std::error_code error;
		for (const fs::directory_entry &entry : fs::directory_iterator(fs::temp_directory_path(), error))
		{
			std::string name = entry.path().filename().string();
			if (name.compare(0, prefix.size(), prefix) != 0)
				continue;
			long pid = std::atol(name.c_str() + prefix.size());
			if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
				fs::remove_all(entry.path(), error);
		}
	}
		POST_PROC_MODULE *Results(int marked)
	{
		window->Set_Project_Path((folder / std::to_string(marked) / "big.gvf").c_str());
		return new POST_PROC_MODULE(window);
	}
	// The concentration view entered as its menu item enters it (results mode 23), drawn.
	void Concentration_View(POST_PROC_MODULE *results)
	{
		results->Enter(23);
		Draw();
	}
	// "Next" once an iteration, each time the next output time (after the last the first)
	// read and drawn; the output time reached.
	int Step_Times(benchmark::State &state, POST_PROC_MODULE *results)
	{
		int t = 1;
		for (auto _ : state)
		{
			t = t % TIMES + 1;
			UI_EVENT next(OUTPUT_TIME_CHOSEN);
			next.data = new int(t); // the module frees it
			results->Event(next);
			Draw();
		}
		return t;
	}
	void Close(POST_PROC_MODULE *results)
	{
		results->DeInit_Output_Data();
		delete results;
		app->Drain();
	}
	void Draw()
	{
		window->Redraw();
		app->Drain();
	}

	fs::path folder;
	KIT_TEST_APPLICATION *app = nullptr;
	PROJECT_WINDOW *window = nullptr;
	MODEL_DOMAIN *domain = nullptr;
	ELEVATION_MODULE *elevation = nullptr;
	static inline char program_name[] = "/opt/gravelon/bin/gvdr";
	static inline char *arguments[] = {program_name, nullptr};
};

// Made once and left to the end of the program (the kit goes down with it); only the
// files are removed.
WORLD &World()
{
	static WORLD *world = [] {
		WORLD *made = new WORLD;
		std::atexit([] { fs::remove_all(World().folder); });
		return made;
	}();
	return *world;
}

void Label(benchmark::State &state) { state.SetLabel(state.range(0) ? "markers" : "plain"); }

void BM_LoadAndFirstHeadDrawing(benchmark::State &state)
{
	WORLD &world = World();
	int marked = static_cast<int>(state.range(0));
	for (auto _ : state)
	{
		POST_PROC_MODULE *results = world.Results(marked);
		results->Init_Output_Data();
		world.Draw();
		state.PauseTiming();
		if (!results->Eqp_Contour() || !results->Eqp_Contour()->Objects()->Count())
			state.SkipWithError("no head contours");
		world.Close(results);
		state.ResumeTiming();
	}
	Label(state);
}
BENCHMARK(BM_LoadAndFirstHeadDrawing)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_NextOutputTime(benchmark::State &state)
{
	WORLD &world = World();
	POST_PROC_MODULE *results = world.Results(static_cast<int>(state.range(0)));
	results->Init_Output_Data();
	world.Draw();
	world.Step_Times(state, results);
	world.Close(results);
	Label(state);
}
BENCHMARK(BM_NextOutputTime)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The concentration view (a UCN file of 20 output times beside the heads): the results
// loaded, the view entered as "MT3D Concentration" enters it, and its contours drawn.
void BM_ConcentrationView(benchmark::State &state)
{
	WORLD &world = World();
	int marked = static_cast<int>(state.range(0));
	for (auto _ : state)
	{
		POST_PROC_MODULE *results = world.Results(marked);
		results->Init_Output_Data();
		world.Concentration_View(results);
		state.PauseTiming();
		DRAWING_LAYER *layer = world.window->Drawing_Manager()->Get_Layer("Concentration Overlay");
		if (!results->Conc_Data() || !layer || !layer->Visible() || results->Result_Mode() != 23)
			state.SkipWithError("no concentration view");
		world.Close(results);
		state.ResumeTiming();
	}
	Label(state);
}
BENCHMARK(BM_ConcentrationView)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// "Next" in the concentration view: the next output time's concentrations read and drawn.
void BM_ConcentrationNextTime(benchmark::State &state)
{
	WORLD &world = World();
	POST_PROC_MODULE *results = world.Results(static_cast<int>(state.range(0)));
	results->Init_Output_Data();
	world.Concentration_View(results);
	const int reached = world.Step_Times(state, results);
	if (results->Conc_Time_Index() != reached)
		state.SkipWithError("the output time did not move");
	world.Close(results);
	Label(state);
}
BENCHMARK(BM_ConcentrationNextTime)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
