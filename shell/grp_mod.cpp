/*
 * Serves the modules that stand for several modes: events and mode entries go to the edit module
 * of current_mode, while the group holds the unsaved mark, entry state and file errors. For file
 * work, Start_File resets error_text and not_written, the read or write helpers fill them, and
 * Report_Unless picks the report from them, so Start_File must come first.
 */
#include "shell/grp_mod.h"

#include "core/cube_def.h"
#include "core/numfmt.h"
#include "core/safefile.h"
#include "core/textio.h"
#include "core/textline.h"
#include "shell/module.h"
#include "widgets/events.h"

// Only the pointer `kind_` is kept, so its text must outlive the module.
GROUP_MODULE::GROUP_MODULE(UIW_WINDOW *owner_, const char *kind_)
	: MODULE(owner_), kind(kind_), question(Gv_Format("Save %s data before exiting?", kind_))
{
}

int GROUP_MODULE::Unsaved() const
{
	return modified || Any_Unsaved(Edit_Modules());
}

const char *GROUP_MODULE::Save_Question() const
{
	return question.c_str();
}

void GROUP_MODULE::Enter(int mode)
{
	current_mode = mode;
	Keep_Entry_State();
	if (MODULE *edit = Edit_Module(mode))
		edit->Enter(mode);
}

void GROUP_MODULE::Leave()
{
	Drop_Entry_State();
	if (MODULE *edit = Edit_Module(current_mode))
		edit->Leave();
}

int GROUP_MODULE::Back_To_Entry(const std::string &name)
{
	FILE *file = name.empty() ? nullptr : std::fopen(name.c_str(), "r");
	if (file)
	{
		std::fclose(file);
		return 0;
	}
	const int unsaved = entry_unsaved;
	if (!Entry_State_Back())
		return 0;
	// Unsaved also counts the edit modules' marks, so they are cleared and the group's mark alone
	// carries the state from entry.
	for (MODULE *edit : Edit_Modules())
		if (edit)
			edit->Set_Modified(0);
	Set_Modified(unsaved);
	return 1;
}

EVENT_TYPE GROUP_MODULE::Switch_Mode(const UI_EVENT &event, int own)
{
	if (own)
	{
		Post_Mode_Change(Event_Mode(event));
		return event.type;
	}
	return Pass_Switch(Edit_Module(current_mode), event);
}

EVENT_TYPE GROUP_MODULE::Pass_To_Edit(const UI_EVENT &event)
{
	if (MODULE *edit = Edit_Module(current_mode))
		return edit->Event(event);
	return event.type;
}

void GROUP_MODULE::Report_Unless(int done)
{
	if (done)
		return;
	// The callback holds its own copy of the text, because the next Start_File clears error_text.
	if (!not_written)
		Report_File_Error(error_text.c_str());
	else
		Tell_Not_Written([text = error_text] { Report_File_Error(text.c_str()); });
}

MODEL_DOMAIN *GROUP_MODULE::Start_File(const std::string &name)
{
	error_text.clear();
	not_written = 0;
	MODEL_DOMAIN *domain = Owner_Domain();
	return name.empty() ? nullptr : domain;
}

int GROUP_MODULE::Write_Group_File(const std::string &name, const std::function<int(FILE *)> &write)
{
	SAFE_FILE out(name);
	// Commit is reached only when the writer answers nonzero; a failed open or write skips it.
	if (out.File() && write(out.File()) && out.Commit())
		return 1;
	error_text = Not_Written_Text(kind, name, out);
	not_written = 1;
	return 0;
}

int GROUP_MODULE::Unreadable(const std::string &name, const std::string &why)
{
	// A file already held as unread leaves the text empty, yet the answer is still failure.
	error_text = Held_Unread(name) ? std::string() : Unread_File_Text(kind, name, why);
	return 0;
}

int GROUP_MODULE::Read_Count(FILE *file, std::string &line, long &value)
{
	if (!Gv_Read_Line(file, line))
		return 0;
	NUMBER_SCAN scan(line.c_str());
	value = scan.Whole_Words().Integer();
	return !scan.Failed();
}

std::string GROUP_MODULE::Read_Grid_Counts(FILE *file, std::string &line, const MODEL_DOMAIN *domain)
{
	long sizes[3];
	for (long &size : sizes)
		if (!Read_Count(file, line, size))
			return "its layer, column and row counts are missing.";
	// Order matters: for 3 layers, 20 columns and 10 rows, a file starting 3, 10, 20 is refused.
	if (sizes[0] != domain->Layers() || sizes[1] != domain->Columns() || sizes[2] != domain->Rows())
		return Other_Grid_Text(sizes, domain);
	return "";
}
