// The results mode through the real main window: a tiny run project copied from the test
// data, marked as run, with the heads and drawdowns of its run written by the test in the
// layout gfortran's engines write (record markers), upper-case as the run module names them.
#pragma once

#include "tests/core/tempfolder.h"
#include "tests/translate/resultfile.h"

#include "boundaries/install.h"
#include "contour/cn_inst.h"
#include "contour/cn_serv.h"
#include "core/cube_def.h"
#include "graphics/draw_man.h"
#include "platform/gdi.h"
#include "grid/install.h"
#include "kit/kit_test.h"
#include "properties/install.h"
#include "results/install.h"
#include "results/out_mod.h"
#include "results/out_serv.h"
#include "shell/mainwin.h"
#include "shell/startup.h"
#include "widgets/events.h"
#include "widgets/helpsys.h"
#include "widgets/statuswin.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

// Writes NCOL x NROW x NLAY records for each output time, framed as gfortran frames them;
// values by f(time, layer from the top, engine row, column). The transport engine's header
// leads with NTRANS, KSTP, KPER and TIME in place of KSTP, KPER, PERTIM and TOTIM.
inline void Write_Marked_Result(const std::filesystem::path &path, int ncol, int nrow, int nlay,
	const std::vector<float> &times, const std::function<float(int, int, int, int)> &f,
	const char *text = "            HEAD", bool transport = false)
{
	std::string bytes;
	for (size_t t = 1; t <= times.size(); ++t)
		for (int k = 1; k <= nlay; ++k)
		{
			result_file::RECORD record;
			record.kstp = static_cast<int>(t);
			record.kper = 1;
			record.pertim = record.totim = times[t - 1];
			record.ncol = ncol;
			record.nrow = nrow;
			record.ilay = k;
			std::string header = result_file::Header(record);
			std::memcpy(&header[16], text, 16);
			if (transport)
			{
				std::string lead;
				result_file::Put_Int(lead, record.kstp); // NTRANS
				result_file::Put_Int(lead, record.kstp);
				result_file::Put_Int(lead, record.kper);
				result_file::Put_Float(lead, record.totim);
				header.replace(0, 16, lead);
			}
			std::string values;
			for (int r = 0; r < nrow; ++r)
				for (int c = 0; c < ncol; ++c)
					result_file::Put_Float(values, f(static_cast<int>(t), k - 1, r, c));
			result_file::Put_Int(bytes, 44);
			bytes += header;
			result_file::Put_Int(bytes, 44);
			result_file::Put_Int(bytes, static_cast<int32_t>(values.size()));
			bytes += values;
			result_file::Put_Int(bytes, static_cast<int32_t>(values.size()));
		}
	std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class ResultsMode : public TempFolderTest
{
protected:
	void SetUp() override
	{
		TempFolderTest::SetUp();
		if (!KIT_TEST_APPLICATION::Display_Available())
			GTEST_SKIP() << "no X display";
		folder = std::filesystem::weakly_canonical(folder);
		for (const auto &entry : std::filesystem::directory_iterator(GV_TEST_DATA "/runsite"))
			std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
		// The project as a run left it.
		std::ifstream in(folder / "site.gvf");
		std::stringstream text;
		text << in.rdbuf();
		std::string project = text.str();
		size_t at = project.find("MODEL NOT RUN");
		ASSERT_NE(at, std::string::npos);
		project.replace(at, 13, "MODEL RUN");
		std::ofstream(folder / "site.gvf") << project;
		home = std::filesystem::current_path();
		std::filesystem::current_path(folder);
		Install_Property_Services();
		Install_Boundary_Services();
		Install_Grid_Services();
		Install_Contour_Services();
		Install_Result_Services();
		app = new KIT_TEST_APPLICATION;
		app->Set_Dispatcher([this](const UI_EVENT &event) {
			Note_Status();
			if (event.type >= 10000)
				events.push_back(event.type);
			return Main_Dispatch(app->windowManager, event);
		});
		// The program's error box, answered like every modal window.
		UI_WINDOW_OBJECT::errorSystem = &errors;
		app->Set_Responder([this](UIW_WINDOW *window) {
			std::vector<std::string> texts = KIT_TEST_APPLICATION::Texts(window);
			for (const std::string &t : texts)
				modal_texts.push_back(t);
			app->eventManager->Put(UI_EVENT(DLG_OK));
		});
	}
	void TearDown() override
	{
		if (app)
		{
			if (window)
			{
				app->windowManager->Subtract(window);
				delete window;
			}
			delete app;
		}
		UI_WINDOW_OBJECT::errorSystem = nullptr;
		Set_Contour_Services(nullptr);
		Set_Labels_Layer_Maker(nullptr);
		Result_Services() = RESULT_SERVICES();
		for (int mode = 0; mode < POST_PROC_MODULE::MODES; ++mode)
			Set_Result_Module_Maker(mode, nullptr);
		if (!home.empty())
			std::filesystem::current_path(home);
		TempFolderTest::TearDown();
	}

	// The main window on the project, as `gvdr site.gvf` opens it (from the program folder
	// given, else from the project's).
	void Open_Window(const std::string &program_folder = "")
	{
		arguments_text = {(program_folder.empty() ? folder.string() : program_folder) + "/gvdr", Path("site.gvf")};
		arguments = {arguments_text[0].data(), arguments_text[1].data(), nullptr};
		window = new MAIN_WINDOW(0, 0, 80, 20, 2, arguments.data());
		app->windowManager->Add(window);
		app->Drain();
		domain = Ask(window, RET_MODEL_DOMAIN);
		ASSERT_NE(domain, nullptr);
	}
	void Put(EVENT_TYPE type, int *number = nullptr)
	{
		UI_EVENT event(type);
		event.data = number;
		Put_Event(event);
	}
	void Put_Mode(EVENT_TYPE type, int mode) { Put_Event(Mode_Event(type, mode)); }
	void Put_Event(UI_EVENT event)
	{
		event.Set_Target(window);
		app->eventManager->Put(event);
		app->Drain();
	}
	int Mode()
	{
		int *mode = Ask(window, RET_CURRENT_MODE);
		int value = mode ? *mode : -1;
		delete mode;
		return value;
	}
	POST_PROC_MODULE *Results() { return dynamic_cast<POST_PROC_MODULE *>(window->Mode_Module(12)); }
	DRAWING_MANAGER *Map() { return window->Drawing_Manager(); }
	void Note_Status()
	{
		for (UI_WINDOW_OBJECT *object = app->windowManager->First(); object; object = object->Next())
			if (std::string(object->ClassName()) == "STATUS_WINDOW")
				status_seen = 1;
	}
	int Count(EVENT_TYPE type) const
	{
		int n = 0;
		for (EVENT_TYPE e : events)
			n += e == type;
		return n;
	}
	int Shown(const char *class_name)
	{
		for (UI_WINDOW_OBJECT *object = app->windowManager->First(); object; object = object->Next())
			if (std::string(object->ClassName()) == class_name)
				return 1;
		return 0;
	}
	int Pixels(GDI_COLOR colour)
	{
		GDI_BITMAP *bitmap = Map()->Offscreen_Bitmap();
		int n = 0;
		for (int y = 0; bitmap && y < bitmap->Height(); ++y)
			for (int x = 0; x < bitmap->Width(); ++x)
				n += bitmap->Pixel(x, y) == colour;
		return n;
	}
	// A text of a modal window; the error box shows each line of a message apart.
	int Modal_Text_Seen(const std::string &text) const
	{
		size_t split = text.find("\n\r");
		if (split != std::string::npos)
			return Modal_Text_Seen(text.substr(0, split)) && Modal_Text_Seen(text.substr(split + 2));
		for (const std::string &t : modal_texts)
			if (t == text)
				return 1;
		return 0;
	}

	// Heads falling along the rows inside the top layer's cells, a little lower at each
	// later time; drawdowns rising along the rows.
	float Head(int t, int, int, int c)
	{
		CELL_BOX top = domain->Cell_Box_At(domain->Layers() - 1, 0, 0);
		return static_cast<float>(top.z + top.dz * (0.9 - 0.6 * c / domain->Columns()) - 0.01 * t);
	}
	void Write_Heads(const std::vector<float> &times, int columns = 0, const char *name = "site.HDS")
	{
		Write_Marked_Result(folder / name, columns ? columns : domain->Columns(), domain->Rows(), domain->Layers(),
			times, [this](int t, int k, int r, int c) { return Head(t, k, r, c); });
	}
	void Write_Drawdowns(const std::vector<float> &times, const char *name = "site.DDN")
	{
		Write_Marked_Result(folder / name, domain->Columns(), domain->Rows(), domain->Layers(), times,
			[](int t, int, int r, int c) { return static_cast<float>(2 * c + r + t); }, "        DRAWDOWN");
	}
	void Write_Concentrations(const std::string &name, int columns = 0)
	{
		Write_Marked_Result(folder / name, columns ? columns : domain->Columns(), domain->Rows(), domain->Layers(),
			{1.0f, 2.0f}, [](int t, int, int r, int c) { return static_cast<float>(c + r + t); },
			"   CONCENTRATION", true);
	}
	// "&Output" on the run project, up to the head contours.
	void Enter_Results()
	{
		Put(10410);
	}
	// The pointer over the map at a fraction of the model's extents (0.5, 0.5: the middle).
	void Point_At_Map(double fx, double fy)
	{
		double x0, x1, y0, y1;
		domain->X_Range(x0, x1);
		domain->Y_Range(y0, y1);
		SCREEN_DEVICE *device = window->Screen_Device();
		app->Move(Map(), static_cast<int>(device->Map_X(x0 + (x1 - x0) * fx)),
			static_cast<int>(device->Map_Y(y0 + (y1 - y0) * fy)));
		app->Drain();
	}
	bool Exists(const char *extension) const { return std::filesystem::exists(folder / (std::string("site") + extension)); }

	KIT_TEST_APPLICATION *app = nullptr;
	MAIN_WINDOW *window = nullptr;
	MODEL_DOMAIN *domain = nullptr;
	std::filesystem::path home;
	std::vector<std::string> arguments_text;
	std::vector<char *> arguments;
	std::vector<EVENT_TYPE> events;
	std::vector<std::string> modal_texts;
	int status_seen = 0;
	ERROR_SYSTEM errors;
};
