// The main window: construction, its menu sets, the device settings file and shut-down.
#include "shell/mainwin.h"
#include "shell/projsave.h"

#include "shell/gridnav.h"

#include "core/cube_def.h"
#include "core/filestamp.h"
#include "core/gvassert.h"
#include "core/numfmt.h"
#include "core/safefile.h"
#include "core/tracelog.h"
#include "platform/files.h"
#include "graphics/pagedev.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"
#include "widgets/hlpmenu.h"

#include <cstring>
#include <unistd.h>

std::string program_folder;

const int MAIN_WINDOW::BOTTOM_STRIP = 25 * UI_DISPLAY::CELL_HEIGHT / 10;

// The main menu shows on grey; the module menus frame the map in a lighter grey.
const UI_PALETTE MAIN_WINDOW::MAIN_MENU_COLOURS = {PTN_SOLID_FILL, BLACK, DARKGRAY};
const UI_PALETTE MAIN_WINDOW::MODULE_MENU_COLOURS = {PTN_SOLID_FILL, BLACK, LIGHTGRAY};
const char *const MAIN_WINDOW::BANNER = "Gravelon - groundwater modelling system";

static DEVICE_READER device_readers[2] = {nullptr, nullptr}; // types 10 and 11

void Set_Device_Reader(int type, DEVICE_READER reader)
{
	if (type == DEVICE_DXF || type == DEVICE_WINDOWS_PRINTER)
		device_readers[type - DEVICE_DXF] = reader;
}

static DEVICE_READER Device_Reader(int type)
{
	return type == DEVICE_DXF || type == DEVICE_WINDOWS_PRINTER ? device_readers[type - DEVICE_DXF] : nullptr;
}

// The main window that tells the user of modes without a module.
static MAIN_WINDOW *noticing_window = nullptr;

static void Tell_Mode_Unavailable(int mode)
{
	Trace_Log(("No module for mode " + std::to_string(mode)).c_str(), "mainwin", __LINE__);
	if (noticing_window && noticing_window->Status_Bar())
		noticing_window->Status_Bar()->Hint_Field()->DataSet("This part of Gravelon is not available");
}

MAIN_WINDOW::MAIN_WINDOW(int left, int top, int width, int height, int argc_, char **argv_)
	: UIW_WINDOW(left, top, width, height), argc(argc_), argv(argv_)
{
	noticing_window = this;
	Set_Unavailable_Mode_Notice(Tell_Mode_Unavailable);
	// The folder the engine-run controller is started from: the program's start makes its
	// path absolute (shell/startup.cpp).
	program_folder = Gv_Folder_Of(argc > 0 && argv && argv[0] ? argv[0] : "");
	recent_files.Clear();
	recent_files.Read();
	export_kind = 0;
	Read_Device_Settings();

	drawing_manager = new DRAWING_MANAGER;
	status_bar = new HELP_BAR(BANNER);
	menu_bar = new HELP_PULL_DOWN_MENU(0, WOF_BORDER, WOAF_NO_FLAGS, NO_HELP_CONTEXT);
	title = new UIW_TITLE("Gravelon");
	geometry = new UI_GEOMETRY_MANAGER;
	Add(geometry);
	Add(new UIW_BORDER);
	Add(new UIW_MAXIMIZE_BUTTON);
	Add(new UIW_MINIMIZE_BUTTON);
	Add(title);
	Add(status_bar);
	Add(menu_bar);
	Add(drawing_manager);
	// A panel 165 wide on the left stays free for the modules' tools, a strip 25 tenths of a
	// cell high at the bottom for the hint bar (which lies inside the client area) and the
	// grid modules' row of tool buttons above it.
	geometry->Add(new UI_ATTACHMENT(drawing_manager, nullptr, ATCF_TOP | ATCF_STRETCH, 0));
	geometry->Add(new UI_ATTACHMENT(drawing_manager, nullptr, ATCF_RIGHT | ATCF_STRETCH, 0));
	geometry->Add(new UI_ATTACHMENT(drawing_manager, nullptr, ATCF_BOTTOM | ATCF_STRETCH, BOTTOM_STRIP));
	geometry->Add(new UI_ATTACHMENT(drawing_manager, nullptr, ATCF_LEFT | ATCF_STRETCH, 165));

	Build_Main_Menu();
	file_dialog = new FILE_SELECTION_DIALOG(this);
	file_chooser = new FILE_CHOOSER_DIALOG(this);
}

MAIN_WINDOW::~MAIN_WINDOW()
{
	if (noticing_window == this)
	{
		noticing_window = nullptr;
		Set_Unavailable_Mode_Notice(nullptr);
	}
	Release_Imports();
	left_run_watch.Stop();
	if (left_run_process >= 0)
		close(left_run_process);
	recent_files.Write();
	EVENT_TYPE cursor = MOUSE_WAIT(eventManager);
	Write_Device_Settings();
	current_device = nullptr;
	devices.Clear();
	if (windowManager && windowManager->Is_Shown(file_dialog))
		windowManager->Subtract(file_dialog);
	delete file_dialog;
	file_dialog = nullptr;
	if (windowManager && windowManager->Is_Shown(file_chooser))
		windowManager->Subtract(file_chooser);
	delete file_chooser;
	file_chooser = nullptr;
	// Nobody is left to be told of a failed write: it goes to the log and the error stream.
	// A project the user chose to leave without saving is not written.
	if (!leave_unwritten)
		Write_GVF(0);
	// No project is open any more to journal a file of.
	Set_Project_Journal("");
	Destroy_Modules();
	// The project's lock goes with the window (project_lock), and so do its stamps.
	Gv_Project_Stamps().Clear();
	Delete_Layers();
	labels_layer = nullptr;
	delete model_domain;
	model_domain = nullptr;
	MOUSE_PREVIOUS_STATE(eventManager, cursor);
}

void MAIN_WINDOW::Set_Model_Domain(MODEL_DOMAIN *domain)
{
	if (domain != model_domain)
		delete model_domain;
	model_domain = domain;
}

int MAIN_WINDOW::Set_Project_Path(const char *path)
{
	project_path = path ? path : "";
	return 1;
}

void MAIN_WINDOW::Post(EVENT_TYPE type)
{
	Post_To(this, type);
}

void MAIN_WINDOW::Post_Mode(EVENT_TYPE type, int mode)
{
	Post_Mode_To(this, type, mode);
}

// ---------------------------------------------------------------- menu sets

void MAIN_WINDOW::Build_Menu_Set(int set)
{
	if (!Menu_Set_Entries(set))
		return;
	// The export items went with the old items.
	export_item = nullptr;
	for (UIW_POP_UP_ITEM *&item : export_items)
		item = nullptr;
	export_kind = 0;
	mt3d_item = nullptr;
	rt3d_item = nullptr;
	mode_item = nullptr;
	const char *recent[RECENT_FILE_COUNT];
	for (int slot = 0; slot < RECENT_FILE_COUNT; ++slot)
		recent[slot] = recent_files.Entry(slot + 1);
	Fill_Menu_Bar(menu_bar, set, recent);
	if (set == MENU_SET_RESULTS)
	{
		export_item = Find_Menu_Item(menu_bar, EXPORT_ASCII_ITEM);
		mt3d_item = Find_Menu_Item(menu_bar, MT3D_CONCENTRATION_ITEM);
		rt3d_item = Find_Menu_Item(menu_bar, RT3D_CONCENTRATION_ITEM);
	}
	palette = set == MENU_SET_MAIN ? MAIN_MENU_COLOURS : MODULE_MENU_COLOURS;
	drawing_manager->Set_Map_Active(set == MENU_SET_MAIN ? 0 : 1);
	Grey_Mode_Item();
	Recreate_Menu_Bar(menu_bar);
	if (created)
		Redisplay();
}

void MAIN_WINDOW::Build_Main_Menu()
{
	Build_Menu_Set(MENU_SET_MAIN);
}

void MAIN_WINDOW::Build_Input_Menu()
{
	Build_Menu_Set(MENU_SET_FLOW_INPUT);
}

void MAIN_WINDOW::Build_Run_Menu()
{
	Build_Menu_Set(MENU_SET_FLOW_RUN);
}

void MAIN_WINDOW::Build_Results_Menu()
{
	Build_Menu_Set(MENU_SET_RESULTS);
}

void MAIN_WINDOW::Build_Transport_Input_Menu()
{
	Build_Menu_Set(MENU_SET_TRANSPORT_INPUT);
}

void MAIN_WINDOW::Build_Transport_Run_Menu()
{
	Build_Menu_Set(MENU_SET_TRANSPORT_RUN);
}

void MAIN_WINDOW::Enable_Item(UIW_POP_UP_ITEM *item, int enable)
{
	if (!item)
		return;
	if (enable)
		item->woFlags &= ~WOF_NON_SELECTABLE;
	else
		item->woFlags |= WOF_NON_SELECTABLE;
	item->Information(I_CHANGED_FLAGS, nullptr);
	if (item->Is_Shown())
		item->Redisplay();
}

void MAIN_WINDOW::Drop_Export_Items()
{
	// A kind chosen among them goes with them: another view exports its own layer.
	export_kind = 0;
	for (UIW_POP_UP_ITEM *&item : export_items)
	{
		if (item && export_item && export_item->Menu())
			export_item->Menu()->Subtract(item);
		delete item;
		item = nullptr;
	}
}

void MAIN_WINDOW::Adjust_Results_Menu(int requested)
{
	if (!export_item)
		return;
	switch (requested)
	{
	case MODE_HEAD_VIEW:
	case MODE_VELOCITY_VIEW:
	case MODE_DRAWDOWN_VIEW:
	case MODE_CONCENTRATION_VIEW:
	case MODE_RT3D_VIEW:
		if (export_items[0] && export_items[1] && export_items[2] && export_items[3])
			Drop_Export_Items();
		Enable_Item(export_item, 1);
		break;
	case MODE_BOUNDARY_VIEW:
		if (!export_items[0] && !export_items[1] && !export_items[2] && !export_items[3])
		{
			static const struct
			{
				const char *text;
				EVENT_TYPE event;
			} kinds[4] = {{"&Conductivity", 29024}, {"&Storage", 29022}, {"&Recharge", 29023},
				{"&Evapotranspiration", 29021}};
			for (int i = 0; i < 4; ++i)
			{
				export_items[i] = Make_Menu_Item(kinds[i].text, kinds[i].event, NO_HELP_CONTEXT);
				export_item->Add(export_items[i]);
			}
		}
		Enable_Item(export_item, 1);
		break;
	default:
		Enable_Item(export_item, 0);
		break;
	}
}

// ---------------------------------------------------------------- drawing

void MAIN_WINDOW::Delete_Layers()
{
	LAYER_LIST *layers = drawing_manager->Layers();
	while (DRAWING_LAYER *layer = layers->First())
	{
		Trace_Log(Gv_Format("Delete : '%s'", layer->Layer_Name()).c_str(), "mainwin", __LINE__, 1);
		if (layer == labels_layer)
			labels_layer = nullptr;
		layers->Remove();
	}
}

void MAIN_WINDOW::Redraw()
{
	MOUSE_WAIT(eventManager);
	if (model_domain)
	{
		double low = 0.0, high = 0.0;
		switch (model_domain->Show_By())
		{
		case By_Layer:
			model_domain->View_Vertical_Range(low, high);
			break;
		case By_Row:
			model_domain->Current_Row_Y_Range(low, high);
			break;
		case By_Column:
			model_domain->Current_Column_X_Range(low, high);
			break;
		default:
			std::printf("?????????????????????????????????? %p\n", static_cast<void *>(model_domain));
			break;
		}
		drawing_manager->Set_View_Range(static_cast<float>(low), static_cast<float>(high));
		drawing_manager->Set_Show_By(model_domain->Show_By());
		drawing_manager->Event(UI_EVENT(REDRAW_VIEW));
		Post(REFRESH_VIEW);
	}
	else
		drawing_manager->Event(UI_EVENT(REDRAW_VIEW)); // no project: nothing of one closed stays drawn
	MOUSE_VIEW(eventManager);
}

void MAIN_WINDOW::Print_Redraw()
{
	if (!current_device)
		return;
	drawing_manager->Set_Device(current_device);
	woFlags |= WOF_NON_SELECTABLE;
	Redraw();
	drawing_manager->Set_Device(&screen_device);
	woFlags &= ~WOF_NON_SELECTABLE;
	if (windowManager)
		windowManager->Add(this);
}

// ---------------------------------------------------------------- device settings

// A device whose stored page settings could not be taken says so once, at start.
static void Tell_Refused_Settings(DEVICE *device)
{
	PAGE_DEVICE *page = dynamic_cast<PAGE_DEVICE *>(device);
	if (!page || page->Settings_Refused().empty())
		return;
	Trace_Log(page->Settings_Refused().c_str(), "mainwin", __LINE__);
	if (UI_WINDOW_OBJECT::windowManager)
		UI_WINDOW_OBJECT::windowManager->Add(new WARNING_WINDOW(5, 5, page->Settings_Refused().c_str()));
}

void MAIN_WINDOW::Read_Device_Settings()
{
	current_device = nullptr;
	FILE *file = std::fopen(Gv_Temp_File("GVDRDEVW.CFG").c_str(), "rb");
	if (!file)
		return;
	int type = std::fgetc(file);
	if (type != EOF)
	{
		DEVICE_READER reader = Device_Reader(type);
		current_device = reader ? reader(file, &world_view) : nullptr;
		if (current_device)
			devices.Add(current_device);
		Tell_Refused_Settings(current_device);
		// Without a device for the first record its length is unknown: nothing more is read.
		bool readable = current_device || type < DEVICE_DXF || type > DEVICE_WINDOWS_PRINTER;
		while (readable && (type = std::fgetc(file)) != EOF && type >= DEVICE_DXF && type <= DEVICE_WINDOWS_PRINTER)
		{
			reader = Device_Reader(type);
			DEVICE *device = reader ? reader(file, &world_view) : nullptr;
			if (!device)
				break;
			devices.Add(device);
			Tell_Refused_Settings(device);
		}
	}
	std::fclose(file);
}

void MAIN_WINDOW::Write_Device_Settings()
{
	SAFE_FILE out(Gv_Temp_File("GVDRDEVW.CFG"));
	FILE *file = out.File();
	if (!file)
		return;
	if (current_device)
		current_device->Save_Settings(file);
	else
		std::fputc(0, file);
	for (DEVICE *device = devices.First(); device; device = devices.Next())
		if (device != current_device)
			device->Save_Settings(file);
	out.Commit();
}
