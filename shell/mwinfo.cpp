// The main window's information requests: the shared objects it owns, and the requests
// it offers to the modules for them to answer.
#include "shell/mainwin.h"
#include "widgets/events.h"

static LABELS_LAYER_MAKER labels_layer_maker = nullptr;

void Set_Labels_Layer_Maker(LABELS_LAYER_MAKER maker)
{
	labels_layer_maker = maker;
}

// The order in which modules are asked; the first that answers wins.
static const int ASKING_ORDER[MODULE_SLOTS] = {KIND_GRID, KIND_WELL, KIND_PROP, KIND_BND, KIND_PART, KIND_OUT,
	KIND_CALB, KIND_CCALB, KIND_ANT, KIND_ZBUD, KIND_RUN, KIND_ELV, KIND_MT3D};

void *MAIN_WINDOW::Module_Information(INFO_REQUEST request, void *data, int objectID)
{
	for (int kind : ASKING_ORDER)
		if (slots[kind])
			if (void *answer = slots[kind]->Information(request, data, objectID))
				return answer;
	return nullptr;
}

void *MAIN_WINDOW::Information(INFO_REQUEST request, void *data, int objectID)
{
	switch (request)
	{
	case RET_SCREEN_DEVICE:
		return &screen_device;
	case RET_MODEL_DOMAIN:
		return model_domain;
	case RET_STATUS_BAR:
		return status_bar;
	case RET_MODEL_UNITS:
		return asking_new_units ? &new_units : &model_units;
	case RET_NEW_DOMAIN_SIZE:
		return &new_size;
	case RET_DRAWING_MANAGER:
		return drawing_manager;
	case RET_PROJECT_PATH:
		return project_path.data();
	case RET_FILE_DIALOG:
		return file_dialog;
	case RET_FILE_CHOOSER:
		return static_cast<FILE_SELECTION_DIALOG *>(file_chooser);
	case RET_MENU_BAR:
		return menu_bar;
	case RET_LABELS_LAYER:
		// Made on the first request after each change of project; the drawing manager owns it.
		if (!labels_layer && labels_layer_maker)
		{
			labels_layer = labels_layer_maker(this);
			if (labels_layer && !drawing_manager->Add(labels_layer, 1))
			{
				delete labels_layer;
				labels_layer = nullptr;
			}
		}
		return labels_layer;
	case RET_MODEL_RUN_FLAG:
		return &model_run;
	case RET_MODE_MODULE:
		return Mode_Module(objectID);
	case RET_CURRENT_MODULE:
		return Mode_Module(current_mode);
	case RET_CURRENT_MODE:
		return new int(current_mode);
	case RET_IMPORT_RECORD:
		return Import_Record();
	case RET_DEVICE_LIST:
		return &devices;
	case RET_CURRENT_DEVICE:
		return &current_device;
	default:
		break;
	}
	if (static_cast<unsigned>(request) < 10001u)
		return UIW_WINDOW::Information(request, data, objectID);
	return Module_Information(request, data, objectID);
}

void MAIN_WINDOW::Disable_MT3D_Output()
{
	Enable_Item(mt3d_item, 0);
}

void MAIN_WINDOW::Disable_RT3D_Output()
{
	Enable_Item(rt3d_item, 0);
}
