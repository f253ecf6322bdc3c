/*
 * Keeps the boundary conditions of a model in one project file on behalf of five edit modules.
 * Event() saves and loads that file, passes unsaved marks between the group and the module being
 * left on a mode switch, and hands other events to Pass_To_Edit. The boundary file and the
 * Write_Own and Read_Own pair use the same SECTION_BND of the model domain, and both readers go
 * through Read_Conditions.
 */
#include "shell/bnd_mod.h"

#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/safefile.h"
#include "core/textio.h"
#include "core/textline.h"
#include "shell/modenum.h"
#include "widgets/events.h"

#include <utility>
#include <vector>

// Must follow the order of the boundary modes, because Edit_Module() turns the mode into an index:
// mode 5 gives edit[1], the river module.
static const int EDIT_KINDS[5] = {KIND_CONSTANT_HEAD, KIND_RIVER, KIND_GHB, KIND_DRAIN, KIND_WALL};

BOUNDARY_MODULE::BOUNDARY_MODULE(UIW_WINDOW *owner_) : GROUP_MODULE(owner_, "boundary")
{
	for (int i = 0; i < 5; ++i)
		edit[i] = Make_Module(EDIT_KINDS[i], owner_);
	Set_Modified(0);
}

BOUNDARY_MODULE::~BOUNDARY_MODULE()
{
	for (MODULE *&module : edit)
	{
		delete module;
		module = nullptr;
	}
}

MODULE *BOUNDARY_MODULE::Edit_Module(int mode) const
{
	return mode >= MODE_CONSTANT_HEAD && mode <= MODE_WALLS ? edit[mode - MODE_CONSTANT_HEAD] : nullptr;
}

// One file holds the work of all the edit modules, so their marks are cleared together with the
// group's.
void BOUNDARY_MODULE::Clear_Flags()
{
	Set_Modified(0);
	for (MODULE *module : edit)
		if (module)
			module->Set_Modified(0);
}

EVENT_TYPE BOUNDARY_MODULE::Event(const UI_EVENT &event)
{
	switch (event.type)
	{
	case SAVE_DATA_AS:
	case SAVE_DATA:
		Report_Unless(Write_Boundary_File());
		Clear_Flags();
		if (event.type == SAVE_DATA_AS)
			for (MODULE *module : edit)
				if (module)
					module->Event(event);
		return event.type;
	case LOAD_DATA:
		if (Back_To_Entry(Boundary_File_Name()))
			return event.type;
		Report_Unless(Read_Boundary_File());
		Clear_Flags();
		return event.type;
	case SWITCH_MODE:
	{
		int own = Is_Boundary_Mode(Event_Mode(event));
		// This is the module of the mode being left, so the marks are passed on before Switch_Mode
		// runs. Between two boundary modes its mark is copied to the group.
		MODULE *module = Edit_Module(current_mode);
		if (own && module && module->Is_Modified())
			Set_Modified(1);
		// Leaving the boundaries with work of another boundary mode unsaved, the mode left
		// asks for it: the work is in the one file of them all.
		if (!own && module && Unsaved())
			module->Set_Modified(1);
		return Switch_Mode(event, own);
	}
	default:
		break;
	}
	return Pass_To_Edit(event);
}

std::string BOUNDARY_MODULE::Boundary_File_Name() const
{
	return Project_File('b');
}

int BOUNDARY_MODULE::Write_Boundary_File()
{
	std::string name = Boundary_File_Name();
	MODEL_DOMAIN *domain = Start_File(name);
	// Having no domain counts as success here, whereas Write_Own returns 0 for it.
	if (!domain)
		return 1;
	return Write_Group_File(name, [&](FILE *file) { return domain->Save(file, SECTION_BND); });
}

int BOUNDARY_MODULE::Read_Boundary_File()
{
	std::string name = Boundary_File_Name();
	MODEL_DOMAIN *domain = Start_File(name);
	FILE *file = domain ? std::fopen(name.c_str(), "r") : nullptr;
	if (!file)
		return 1;
	CLOSE_FILE closer{file};
	return Read_Conditions(file, domain, [&](const std::string &why) { return Unreadable(name, why); });
}

int BOUNDARY_MODULE::Write_Own(FILE *file)
{
	MODEL_DOMAIN *domain = Owner_Domain();
	return domain && domain->Save(file, SECTION_BND);
}

int BOUNDARY_MODULE::Read_Own(FILE *file)
{
	MODEL_DOMAIN *domain = Owner_Domain();
	return domain && Read_Conditions(file, domain, [](const std::string &) { return 0; });
}

// What `fail` returns becomes the result: Read_Boundary_File hands the reason to Unreadable,
// Read_Own drops it and returns 0.
int BOUNDARY_MODULE::Read_Conditions(FILE *file, MODEL_DOMAIN *domain, const std::function<int(const std::string &)> &fail)
{
	std::string line;
	// Checked before any cell is touched, so wrong counts leave the conditions alone.
	std::string why = Read_Grid_Counts(file, line, domain);
	if (!why.empty())
		return fail(why);

	// Cells the file does not mention end without a condition. The old conditions are kept
	// aside until the file has proved readable.
	std::vector<std::pair<CELL *, CELL_BC>> previous;
	for (int k = 0; k < domain->Layers(); ++k)
		for (int c = 0; c < domain->Columns(); ++c)
			for (int r = 0; r < domain->Rows(); ++r)
			{
				CELL *cell = domain->Cell(k, c, r);
				// A wall can stand on a cell of type BC_NONE, so both are tested before a cell is
				// skipped.
				if (!cell || (cell->bc.type == BC_NONE && !cell->bc.Wall()))
					continue;
				previous.emplace_back(cell, cell->bc);
				if (cell->bc.type != BC_NONE)
				{
					cell->bc.type = BC_NONE;
					cell->bc.Set_BC_Type(BC_NONE);
				}
				cell->bc.Delete_Wall();
			}
	// Moves past one line before Load takes over; its text is not used.
	Gv_Read_Line(file, line);
	if (domain->Load(file, SECTION_BND))
		return 1;
	for (auto &[cell, condition] : previous)
		cell->bc = condition;
	return fail(domain->Error_Text());
}
