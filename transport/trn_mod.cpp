#include "transport/trn_mod.h"

#include "core/cube_def.h"
#include "shell/grp_mod.h"
#include "shell/modenum.h"
#include "transport/cc_mod.h"
#include "transport/chem_mod.h"
#include "transport/dspr_mod.h"
#include "transport/efluxmod.h"
#include "transport/incn_mod.h"
#include "transport/mt3dunit.h"
#include "transport/mt3dver.h"
#include "transport/pts_mod.h"
#include "transport/rfluxmod.h"
#include "widgets/events.h"
#include "shell/module.h"

#include <algorithm>
#include <cstdio>

namespace {

// In the order the transport module makes its edit modules.
const std::vector<TRANSPORT_MODE> MODES = {
	{MODE_DISPERSION, Make_Dispersivity_Module},
	{MODE_TRANSPORT, Make_Initial_Concentration_Module},
	{MODE_RECHARGE_CONC, Make_Recharge_Concentration_Module},
	{MODE_EVAPOTRANSPIRATION_CONC, Make_ET_Concentration_Module},
	{MODE_POINT_SOURCE, Make_Point_Source_Module},
	{MODE_CONSTANT_CONC, Make_Constant_Concentration_Module},
	{MODE_CHEMICAL_REACTION, Make_Chemical_Reaction_Module},
};

// `size` bytes from one stream to the other; 1 when all went over.
int Copy_Bytes(FILE *from, FILE *to, long size)
{
	char block[4096];
	for (long left = size; left > 0;)
	{
		size_t got = std::fread(block, 1, static_cast<size_t>(std::min<long>(left, sizeof block)), from);
		if (got == 0 || std::fwrite(block, 1, got, to) != got)
			return 0;
		left -= static_cast<long>(got);
	}
	return 1;
}

} // namespace

const std::vector<TRANSPORT_MODE> &Transport_Modes()
{
	return MODES;
}

MT3D_MODULE::MT3D_MODULE(UIW_WINDOW *owner_) : MODULE(owner_), tables(Units())
{
	Set_Name("MT3D");
	for (const TRANSPORT_MODE &entry : Transport_Modes())
		edit_modules.emplace_back(entry.mode, entry.maker(owner_));
	if (Owner_Domain())
	{
		TRANSPORT_DATA data = Data();
		Build_Layer_Chemistry(data);
	}
}

MT3D_MODULE::~MT3D_MODULE()
{
	for (auto &entry : edit_modules)
		delete entry.second;
	edit_modules.clear();
}

MODULE *Make_Transport_Module(UIW_WINDOW *owner)
{
	return new MT3D_MODULE(owner);
}

MODULE *MT3D_MODULE::Edit_Module(int mode) const
{
	for (const auto &entry : edit_modules)
		if (entry.first == mode)
			return entry.second;
	return nullptr;
}

int MT3D_MODULE::Unsaved() const
{
	// Its own mark only sums up its modules' at the last mode change.
	return Any_Unsaved(Edit_Modules());
}

const char *MT3D_MODULE::Save_Question() const
{
	return Unsaved_Question(Edit_Module(current_mode), Edit_Modules());
}

std::vector<MODULE *> MT3D_MODULE::Edit_Modules() const
{
	std::vector<MODULE *> modules;
	for (const auto &entry : edit_modules)
		modules.push_back(entry.second);
	return modules;
}

void MT3D_MODULE::Ask_Units()
{
	// Transport data is entered in the transport units: a model without them is asked for
	// them first, and the mode re-initialised on their OK.
	MODEL_UNITS *units = Units();
	if (Transport_Units_Chosen(units) || !windowManager)
		return;
	for (UI_WINDOW_OBJECT *window = windowManager->First(); window; window = window->Next())
		if (dynamic_cast<MT3D_UNITS_WINDOW *>(window))
			return;
	windowManager->Add(new MT3D_UNITS_WINDOW(units, RE_INIT_DONE));
}

MODEL_UNITS *MT3D_MODULE::Units()
{
	MODEL_UNITS *units = Ask(owner, RET_MODEL_UNITS);
	return units ? units : &own_units;
}

std::string MT3D_MODULE::Project_Path() const
{
	const char *path = Ask(owner, RET_PROJECT_PATH);
	return path ? path : "";
}

void MT3D_MODULE::Clear_Edit_Flags()
{
	for (auto &entry : edit_modules)
		entry.second->Set_Modified(0);
}

void MT3D_MODULE::Report(const std::vector<std::string> &failures)
{
	std::string text;
	for (const std::string &failure : failures)
		text += (text.empty() ? "" : "\n") + failure;
	Report_File_Error(text.c_str());
}

void MT3D_MODULE::Load()
{
	TRANSPORT_DATA data = Data();
	std::string path = Project_Path();
	if (!data.domain || path.empty())
		return;
	// In the modes, files none of which can be opened (gone with their folder) are no project
	// without transport data: the data goes back to what the modes were entered with.
	int any = 0;
	for (int kind = 0; kind < TRANSPORT_FILE_KINDS && !any; ++kind)
		if (FILE *probe = std::fopen(Transport_File_Name(path, kind).c_str(), "r"))
		{
			std::fclose(probe);
			any = 1;
		}
	if (!any && Entry_State_Back())
		return;
	Report(Load_Transport_Files(path, data, Selected_MT3D_Version));
}

void MT3D_MODULE::Save()
{
	TRANSPORT_DATA data = Data();
	std::string path = Project_Path();
	if (!data.domain || path.empty())
		return;
	const std::vector<std::string> failures = Save_Transport_Files(path, data);
	if (!failures.empty())
		Tell_Not_Written([this, failures] { Report(failures); });
}

int MT3D_MODULE::Write_Own(FILE *file)
{
	TRANSPORT_DATA data = Data();
	if (!data.domain)
		return 0;
	for (int kind = 0; kind < TRANSPORT_FILE_KINDS; ++kind)
	{
		FILE *text = std::tmpfile();
		if (!text)
			return 0;
		CLOSE_FILE closer{text};
		if (!Write_Transport_File(text, data, kind) || std::fflush(text) != 0)
			return 0;
		long size = std::ftell(text);
		std::rewind(text);
		std::fprintf(file, "%ld\n", size);
		if (!Copy_Bytes(text, file, size))
			return 0;
	}
	return !std::ferror(file);
}

int MT3D_MODULE::Read_Own(FILE *file)
{
	TRANSPORT_DATA data = Data();
	if (!data.domain)
		return 0;
	int whole = 1;
	for (int kind = 0; kind < TRANSPORT_FILE_KINDS; ++kind)
	{
		long size = -1;
		if (std::fscanf(file, "%ld", &size) != 1 || size < 0 || std::fgetc(file) != '\n')
			return 0;
		FILE *text = std::tmpfile();
		if (!text)
			return 0;
		CLOSE_FILE closer{text};
		if (!Copy_Bytes(file, text, size))
			return 0;
		std::rewind(text);
		whole = Read_Transport_File(text, data, kind) == TRANSPORT_READ && whole;
	}
	return whole;
}

void *MT3D_MODULE::Information(INFO_REQUEST request, void *data, int objectID)
{
	switch (request)
	{
	case RET_TRANSPORT_MODULE:
		return static_cast<MODULE *>(this);
	case RET_CHEMICAL_ZONES:
		return &tables.chemical;
	case RET_DISPERSION_SETTINGS:
		return &tables.dispersion;
	case RET_CHEMICAL_SETTINGS:
		return &tables.chemistry;
	case RET_DISPERSIVITY_ZONES:
		return &tables.dispersivity;
	case RET_INITIAL_ZONES:
		return &tables.initial;
	case RET_CONSTANT_PROPERTIES:
		return &tables.constant;
	default:
		return MODULE::Information(request, data, objectID);
	}
}

EVENT_TYPE MT3D_MODULE::Switch_Mode(const UI_EVENT &event)
{
	int changed = 0;
	for (auto &entry : edit_modules)
		if (entry.second->Is_Modified())
			changed = 1;
	Set_Modified(changed);
	int mode = Event_Mode(event);
	if (Is_Transport_Mode(mode))
	{
		// A transport mode without its module yet: the mode in use stays.
		if (!Edit_Module(mode))
			Unavailable_Mode_Notice(mode);
		else
		{
			moving_within = 1;
			Post_Mode_Change(mode);
		}
		return event.type;
	}
	if (MODULE *edit = Edit_Module(current_mode))
	{
		// Leaving the transport modes with work of another of them unsaved, the mode left
		// asks for it: one save writes the transport files together.
		if (changed)
			edit->Set_Modified(1);
		return edit->Event(event);
	}
	// A transport mode without a module has nothing to close: on to the mode asked for.
	if (Is_Transport_Mode(current_mode))
		Post_Mode_Change(mode);
	return event.type;
}

void MT3D_MODULE::Enter(int mode)
{
	current_mode = mode;
	if (!moving_within || !Entry_State_Held())
		Keep_Entry_State();
	moving_within = 0;
	if (MODULE *edit = Edit_Module(mode))
	{
		edit->Enter(mode);
		Ask_Units();
	}
	else if (Is_Transport_Mode(mode))
	{
		// The transport menus stay, and the hint bar says the mode is not there yet.
		Post(RESTORE_MENUS);
		Unavailable_Mode_Notice(mode);
	}
}

void MT3D_MODULE::Leave()
{
	if (!moving_within)
		Drop_Entry_State();
	if (MODULE *edit = Edit_Module(current_mode))
		edit->Leave();
}

EVENT_TYPE MT3D_MODULE::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case SAVE_DATA:
	case SAVE_DATA_AS:
		// Saved by the wells too in a save of every module: written once.
		if (!Saved_In_This_Save(this))
			Save();
		Clear_Edit_Flags();
		return event.type;
	case LOAD_DATA:
		Load();
		Clear_Edit_Flags();
		return event.type;
	case SWITCH_MODE:
		return Switch_Mode(event);
	default:
		break;
	}
	if (MODULE *edit = Edit_Module(current_mode))
		return edit->Event(event);
	return event.type;
}
