#include "shell/mwaside.h"

#include "core/cube_def.h"
#include "core/tracelog.h"
#include "kit/ui_hlp.h"
#include "shell/dataset.h"
#include "shell/projsave.h"

#include <algorithm>
#include <cstring>
#include <utility>

// The error boxes said while a project is read or made in place of the open one: they wait
// until it is whole, and go with it when it is given up.
class WAITING_ERRORS : public UI_ERROR_SYSTEM
{
public:
	struct SAID
	{
		int level;
		std::string message, caption;
		int captioned;
	};
	EVENT_TYPE Report_Error(UI_WINDOW_MANAGER *, int errorLevel, const char *message, const char *caption) override
	{
		said.push_back({errorLevel, message ? message : "", caption ? caption : "", caption != nullptr});
		return 32;
	}
	UI_ERROR_SYSTEM *program = nullptr; // the program's own, while these wait
	std::vector<SAID> said;
};

PROJECT_ASIDE::PROJECT_ASIDE(MAIN_WINDOW &window, const std::string &project) : w(window)
{
	path = project;
	title = w.Title_Text();
	recent = w.recent_files;
	units = w.model_units;
	// The program's records stay as they are for the project made in its place (a New keeps
	// the project information), and come back as they were.
	info = Project_Info();
	exaggeration = vertical_exaggeration;
	kept = kept_number;
	std::memcpy(engines, engine_selections, sizeof engines);
	view = w.world_view;
	device = w.drawing_manager->Current_Device();
	show_by = w.drawing_manager->Show_By();
	std::memcpy(view_range, w.drawing_manager->View_Range(), sizeof view_range);
	order_flag = w.drawing_manager->order_flag;
	if (w.windowManager)
		for (UIW_WINDOW *window_shown = w.windowManager->First(); window_shown;
			 window_shown = static_cast<UIW_WINDOW *>(window_shown->Next()))
			shown.push_back(window_shown);
	waiting = std::make_unique<WAITING_ERRORS>();
	// From here on nothing is taken: the project moves out whole.
	waiting->program = UI_WINDOW_OBJECT::errorSystem;
	UI_WINDOW_OBJECT::errorSystem = waiting.get();
	had_project = w.model_domain != nullptr;
	Exchange();
	w.leave_unwritten = 0;
	Set_Project_Journal("");
}

void PROJECT_ASIDE::Exchange() noexcept
{
	std::swap(domain, w.model_domain);
	std::swap(slots, w.slots);
	w.drawing_manager->Layers()->Swap_Links(layers);
	std::swap(labels_layer, w.labels_layer);
	std::swap(model_run, w.model_run);
	std::swap(run_left, w.run_left);
	w.read_only_project.swap(read_only_project);
	MAIN_WINDOW::Swap_Read_Only_Reason(read_only_because);
	Swap_Unshown_Maps(unshown_maps);
	std::swap(stamps, Gv_Project_Stamps());
	Gv_Swap_Guarded_Files(guarded);
}

PROJECT_ASIDE::~PROJECT_ASIDE()
{
	Put_Back();
}

void PROJECT_ASIDE::Stop_Waiting(int show)
{
	if (!waiting)
		return;
	UI_WINDOW_OBJECT::errorSystem = waiting->program;
	std::unique_ptr<WAITING_ERRORS> said = std::move(waiting);
	if (show && said->program)
		for (const WAITING_ERRORS::SAID &error : said->said)
			said->program->Report_Error(
				w.windowManager, error.level, error.message.c_str(), error.captioned ? error.caption.c_str() : nullptr);
}

void PROJECT_ASIDE::Let_Go()
{
	if (!held)
		return;
	held = 0;
	Trace_Log("The project set aside goes", "mwaside", __LINE__);
	// As a project is closed: the map's layers before the modules, the model last.
	while (layers.First())
		layers.Remove();
	w.Delete_Modules(slots);
	delete domain;
	domain = nullptr;
	Stop_Waiting(1);
}

void PROJECT_ASIDE::Put_Back()
{
	if (!held)
		return;
	held = 0;
	Trace_Log("The project set aside comes back", "mwaside", __LINE__);
	Stop_Waiting(0);
	// What the window holds now goes first, its files held while its modules go.
	if (!w.project_path.empty())
		Hold_Dataset(w.project_path, "the project was not opened");
	w.Delete_Layers();
	w.labels_layer = nullptr;
	w.Destroy_Modules();
	w.Set_Model_Domain(nullptr);
	// Windows it opened go with it; those shown before stay.
	if (w.windowManager)
		for (int gone = 1; gone;)
		{
			gone = 0;
			for (UIW_WINDOW *window_shown = w.windowManager->First(); window_shown;
				 window_shown = static_cast<UIW_WINDOW *>(window_shown->Next()))
				if (window_shown != &w && std::find(shown.begin(), shown.end(), window_shown) == shown.end())
				{
					w.windowManager->Close(window_shown);
					shown.push_back(window_shown);
					gone = 1;
					break;
				}
		}
	// Then the project set aside, whole.
	Exchange();
	w.project_path = path;
	w.project_file_path = path;
	w.model_units = units;
	w.leave_unwritten = 0;
	vertical_exaggeration = exaggeration;
	kept_number = kept;
	std::memcpy(engine_selections, engines, sizeof engines);
	Project_Info() = info;
	Set_Project_Journal(path);
	w.recent_files = recent;
	w.world_view = view;
	w.screen_device.Compute_Scale();
	if (device)
		w.drawing_manager->Set_Device(device);
	w.drawing_manager->Set_Show_By(show_by);
	w.drawing_manager->Set_View_Range(view_range[0], view_range[1]);
	w.drawing_manager->order_flag = order_flag;
	w.Build_Main_Menu();
	if (w.title)
		w.title->DataSet(title.c_str());
	w.Redraw();
	w.UIW_WINDOW::Event(UI_EVENT(S_REDISPLAY));
}
