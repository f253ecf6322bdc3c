// The main window's project file: what it writes of the open project and takes back from
// the file when a project opens.
#include "core/safefile.h"
#include "core/tracelog.h"
#include "shell/dataset.h"
#include "shell/mainevnt.h"
#include "shell/mainwin.h"
#include "shell/projfile.h"
#include "shell/projsave.h"
#include "widgets/bcontrol.h"
#include "widgets/events.h"

#include <cstdio>
#include <cstring>

int MAIN_WINDOW::Write_GVF(int tell_user, std::string *failure)
{
	// No project open: nothing to write.
	if (project_file_path.empty())
		return 1;
	// Nor is anything written of another copy's project, nor of one held while a file of it
	// cannot be read: its files are kept as they are.
	if ((Read_Only() && Same_Dataset(project_file_path, read_only_project)) || !Dataset_Held(project_file_path).empty())
	{
		project_file_path = project_path;
		return 1;
	}
	PROJECT_FILE record = Project_Record();
	std::string error;
	int changed_on_disk = 0;
	// A file that cannot be written but already holds the record (a project on a disk
	// nobody may write, left as it was) has lost nothing: leaving it asks nothing. Within a
	// save, the save's set decides.
	if (!record.Write(project_file_path, &error, &changed_on_disk) &&
		(FILE_SET::Open_Set() || !record.Same_On_Disk(project_file_path)))
	{
		std::string message = "ERROR: Cannot save project file " + error;
		Trace_Log(message.c_str(), "mwproj", __LINE__);
		if (failure)
		{
			*failure = error;
			return 0;
		}
		// Within a project save, its one box names the file and why; a file changed on disk
		// is asked about by the save that refused it.
		if (changed_on_disk)
			return 0;
		if (tell_user && windowManager)
			Tell_Not_Written([this, message] {
				if (windowManager)
					windowManager->Add(new WARNING_WINDOW(5, 5, message.c_str()));
			});
		else
			std::fprintf(stderr, "%s\n", message.c_str());
		return 0;
	}
	project_file_path = project_path;
	return 1;
}

PROJECT_FILE MAIN_WINDOW::Project_Record()
{
	PROJECT_FILE record;
	record.units = model_units;
	record.maps = Project_Maps(drawing_manager);
	record.model_run = model_run;
	record.run_left = run_left || Project_Run_Going();
	return record;
}

int MAIN_WINDOW::First_Save(std::string &failure)
{
	Set_Project_Journal(project_path);
	PROJECT_SAVE save(project_path);
	Write_GVF();
	Trace_Log("Create_Modules()", "mwproj", __LINE__);
	Create_Modules();
	Trace_Log("SAVE_FILE", "mwproj", __LINE__);
	static const int SAVE_ORDER[] = {KIND_WELL, KIND_GRID, KIND_PROP, KIND_BND, KIND_PART, KIND_OUT, KIND_RUN,
		KIND_CALB, KIND_CCALB, KIND_ANT, KIND_ELV, KIND_ZBUD};
	for (int kind : SAVE_ORDER)
		if (slots[kind])
			slots[kind]->Event(UI_EVENT(SAVE_DATA));
	if (save.Commit())
		return 1;
	failure = save.Failure();
	if (failure.empty())
		failure = "its files could not be written";
	Trace_Log(failure.c_str(), "mwproj", __LINE__);
	return 0;
}

void MAIN_WINDOW::Read_GVF()
{
	run_left = 0;
	PROJECT_FILE record;
	record.units = model_units;
	std::string problem;
	if (!record.Read(project_path, &problem))
	{
		Show_Project_Maps(drawing_manager, {}, &screen_device);
		return;
	}
	model_units = record.units;
	vertical_exaggeration = record.exaggeration;
	kept_number = record.kept;
	model_run = record.model_run;
	run_left = record.run_left;
	std::memcpy(engine_selections, record.engines, sizeof engine_selections);
	Show_Project_Maps(drawing_manager, record.maps, &screen_device);
	if (!problem.empty() && windowManager)
	{
		std::string message = std::string("Project file ") + project_path + ": " + problem;
		windowManager->Add(new WARNING_WINDOW(5, 5, message.c_str()));
	}
}
