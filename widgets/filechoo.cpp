#include "widgets/filechoo.h"

#include "core/pathlimit.h"
#include "kit/uiw_list.h"
#include "platform/files.h"
#include "widgets/basedlg.h"
#include "widgets/bcontrol.h"
#include "widgets/fexists.h"
#include "widgets/helpbtn.h"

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
	// The chosen type gives the extension ("*.dxf" gives ".dxf"). A type that names none
	// ("*.*", or no type at all) leaves the name as typed: its wildcard would otherwise
	// become part of the file's name.
	std::string type = typeList->DataGet();
	std::string extension = type.size() > 1 ? type.substr(1) : std::string();
	int gives_extension = !extension.empty() && extension.find_first_of("*?") == std::string::npos;
	std::string::size_type slash = name.rfind('/');
	std::string::size_type dot = name.rfind('.');
	if (gives_extension && dot != std::string::npos && (slash == std::string::npos || dot > slash))
		name.erase(dot);
	// A name of nothing but an extension would make a data set without a base name.
	std::string base = name.substr(slash == std::string::npos ? 0 : slash + 1);
	if (base.empty() || base[0] == '.')
		return event.type;
	name += gives_extension ? extension : std::string();
	nameField->DataSet(name.c_str());
	chosenPath = Join_File_Path(currentFolder, name);
	// A path the system would not take is refused with the reason, before anything is written.
	const std::string too_long = Gv_Path_Refusal(chosenPath);
	if (!too_long.empty())
	{
		if (windowManager)
			windowManager->Add(new WARNING_WINDOW(5, 5, ("Nothing was written: " + too_long + ".").c_str()));
		return event.type;
	}
	if (!Gv_Find_File(chosenPath).empty())
	{
		if (windowManager)
			windowManager->Add(new FILE_EXISTS_DIALOG(5, 5));
		return event.type;
	}
	Confirm(0);
	return event.type;
}
