/*
 * Completes the name typed in a file dialog to a full path with the pattern's extension, then
 * posts the reply event, or first asks when that file exists and waits for REPLACE_EVENT to
 * confirm the path.
 */
#include "shell/filechoo.h"

#include "platform/files.h"
#include "shell/basedlg.h"
#include "shell/helpbtn.h"

FILE_CHOOSER_DIALOG::FILE_CHOOSER_DIALOG(UIW_WINDOW *owner) : FILE_SELECTION_DIALOG(owner)
{
}

FILE_CHOOSER_DIALOG::~FILE_CHOOSER_DIALOG()
{
}

void FILE_CHOOSER_DIALOG::Confirm(int replacing)
{
	Last_Folder() = currentFolder;
	Return_To_Start();
	Post_Close();
	if (replacing && replyEvent == REPLACE_EVENT)
		Post_Event(CLEAN_UP);
	Post_Event(replyEvent);
}

EVENT_TYPE FILE_CHOOSER_DIALOG::Event(const UI_EVENT &event)
{
	if (event.type == REPLACE_EVENT)
	{
		Confirm(1);
		return event.type;
	}
	if (event.type != OK_EVENT)
		return FILE_SELECTION_DIALOG::Event(event);

	std::string name = nameField->DataGet();
	if (name.find_first_of("*?") != std::string::npos)
		return event.type;
	std::string::size_type slash = name.rfind('/');
	std::string::size_type dot = name.rfind('.');
	// A dot before the last slash belongs to a folder: "a.b/site" stays whole, "site.txt" becomes
	// "site".
	if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
		name.erase(dot);
	// A name of nothing but an extension would make a data set without a base name.
	if (name.empty() || name.back() == '/')
		return event.type;
	std::string pattern = Pattern();
	// Pattern "*.gvf" loses its star, so "site" becomes "site.gvf"; an empty pattern adds nothing.
	name += pattern.empty() ? std::string() : pattern.substr(1);
	nameField->DataSet(name.c_str());
	chosenPath = Join_File_Path(currentFolder, name);
	if (!Gv_Find_File(chosenPath).empty())
	{
		if (windowManager)
			windowManager->Add(new FILE_EXISTS_DIALOG(5, 5));
		return event.type;
	}
	Confirm(0);
	return event.type;
}
