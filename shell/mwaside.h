// The open project set aside while another is read or made in its place ("&Open", "&New", an
// import), so that one that cannot be had leaves the open project as it was.
#pragma once

#include "core/filestamp.h"
#include "core/projinfo.h"
#include "core/safefile.h"
#include "core/units.h"
#include "graphics/draw_man.h"
#include "graphics/worldvw.h"
#include "shell/mainwin.h"
#include "shell/projfile.h"
#include "shell/recent.h"

#include <memory>
#include <string>
#include <vector>

class WAITING_ERRORS;

// All the open project is beside its files: its model, modules and map layers, its path,
// title and units, its run and read-only marks, and the program's records of it (project
// information, vertical exaggeration, kept number, engine choices, maps not shown, file
// stamps, held and unread files, save journal, recent list, view). Made, it takes all of that
// out of the main window, which then holds no project (the project's lock stays with the
// window), and what is said from then on (error boxes, windows opened) waits.
//
// Let_Go: the other project is whole. The one set aside goes as closing takes a project down
// (its layers, then its modules, then its model) and what was said meanwhile is shown.
// Put_Back: the project the window holds now goes, its files held while its modules go so
// that nothing is written over them, with every window opened and all that was said since it
// was set aside; the one set aside is the open project again, as it was, shown anew. Going
// without either puts it back. Both free memory before they take any.
class PROJECT_ASIDE
{
public:
	// `path`: the project file of the project open now ("" when none is).
	PROJECT_ASIDE(MAIN_WINDOW &window, const std::string &path);
	~PROJECT_ASIDE();
	PROJECT_ASIDE(const PROJECT_ASIDE &) = delete;
	PROJECT_ASIDE &operator=(const PROJECT_ASIDE &) = delete;

	// 1 when a project was set aside (0 when none was open), whatever became of it since.
	int Holds_Project() const { return had_project; }
	void Let_Go();
	void Put_Back();

private:
	// What moves between the window and the record whole, both ways.
	void Exchange() noexcept;
	// The error boxes waiting go back to the program's error system, which shows them when
	// `show`.
	void Stop_Waiting(int show);

	MAIN_WINDOW &w;
	int held = 1;
	int had_project = 0;
	MODEL_DOMAIN *domain = nullptr;
	MODULE *slots[MODULE_SLOTS] = {nullptr};
	LAYER_LIST layers;
	DRAWING_LAYER *labels_layer = nullptr;
	std::string path;
	std::string title;
	MODEL_UNITS units;
	unsigned char model_run = 0, run_left = 0;
	std::string read_only_project, read_only_because;
	double exaggeration = 1.0;
	int kept = 5;
	int engines[ENGINE_KINDS] = {0};
	PROJECT_INFO info;
	std::vector<DXF_MAP_ENTRY> unshown_maps;
	FILE_STAMPS stamps;
	GV_GUARDED_FILES guarded;
	RECENT_FILES recent;
	WORLD_VIEW view;
	DEVICE *device = nullptr;
	unsigned char show_by = 0;
	float view_range[2] = {0.0f, 0.0f};
	int order_flag = 0;
	// The windows shown when the project was set aside, and the error system it waits for.
	std::vector<UIW_WINDOW *> shown;
	std::unique_ptr<WAITING_ERRORS> waiting;
};
