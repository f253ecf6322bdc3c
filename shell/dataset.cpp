/*
 * Handles a project's data set: the files in its folder whose names begin with the project's base
 * name and a dot. Dataset_Files makes that list, and the functions that hold, delete, replace or
 * copy files start from it and filter it further. Folders are put straight in front of names, so a
 * folder that is not empty has to end in its separator. Delete_Dataset_Files and Copy_Dataset put
 * questions and warnings to a DATASET_USER, which DATASET_WINDOWS answers with windows on the
 * screen. A path without an extension names no data set.
 */
#include "shell/dataset.h"

#include "core/dirlist.h"
#include "core/numfmt.h"
#include "core/projnames.h"
#include "core/safefile.h"
#include "core/tracelog.h"
#include "kit/ui_msg.h"
#include "platform/files.h"
#include "shell/projfile.h"
#include "widgets/bcontrol.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace {

void Trace(const std::string &text, int line)
{
	Trace_Log(text.c_str(), "dataset", line);
}

int Is_Folder(const std::string &folder)
{
	struct stat info;
	// An empty folder means the current one, which stat does not accept under an empty name. Links
	// are followed, so a link to a folder counts as a folder.
	return stat(folder.empty() ? "." : folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Extensions are read in any case: data sets come from case-insensitive systems.
int Same_Extension(const std::string &a, const std::string &b)
{
	return a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

int Is_File(const std::string &path)
{
	struct stat info;
	return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}


} // namespace

int Is_Model_Extension(const std::string &extension)
{
	return Gv_Is_Model_Extension(extension);
}

int Is_Project_Extension(const std::string &extension)
{
	return Gv_Is_Project_Extension(extension);
}

std::vector<std::string> Model_Files(const std::string &path)
{
	// The result carries the folder in front of each name, unlike that of Dataset_Files, and keeps
	// its sorted order.
	std::vector<std::string> files;
	std::string folder = Gv_Folder_Of(path);
	for (const std::string &name : Dataset_Files(path))
		if (Is_Model_Extension(Project_Extension(name)))
			files.push_back(folder + name);
	return files;
}

int Hold_Project_Files(const std::string &path, const std::string &why)
{
	if (Project_Extension(path).empty())
		return 0;
	std::string folder = Gv_Folder_Of(path);
	std::vector<std::string> held;
	for (const std::string &name : Dataset_Files(path))
		held.push_back(folder + name);
	// Files the project does not have yet are held too, by the names the program gives them.
	std::string base = Project_Base(path) + ".";
	// The base already ends in the dot, so the extensions are joined without one: base "a/site."
	// with "DAT" gives "a/site.DAT" and "a/site.dat". The first spelling is the table's own,
	// whatever its case.
	auto hold_both_cases = [&](const char *extension) {
		std::string upper = extension, lower = extension;
		// The cast matters because tolower is undefined for negative values, which a plain char
		// can hold.
		for (char &c : lower)
			c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
		held.push_back(base + upper);
		held.push_back(base + lower);
	};
	for (const char *extension : Gv_Model_Extensions())
		hold_both_cases(extension);
	for (const char *extension : Gv_Engine_Extensions())
		hold_both_cases(extension);
	hold_both_cases(GV_JOURNAL_EXTENSION);
	held.push_back(path);
	Gv_Hold_Files(held, why);
	// Counts the names handed over, not files on the disk: names without a file are included, and
	// a file that was listed may be counted again under its table name.
	return static_cast<int>(held.size());
}

std::vector<std::string> Dataset_Files(const std::string &path)
{
	std::vector<std::string> files;
	if (Project_Extension(path).empty())
		return files;
	std::string folder = Gv_Folder_Of(path);
	// Project_Base keeps the folder, which is cut off because the listing holds bare names. For
	// "data/site.prj" the prefix is "site.", so "site.grd" and "site.old.grd" belong to the set
	// while "site2.grd" does not.
	std::string prefix = Project_Base(path).substr(folder.size()) + ".";
	std::vector<GV_FOLDER_ENTRY> listing;
	Gv_List_Folder(folder, listing);
	for (const GV_FOLDER_ENTRY &entry : listing)
	{
		const std::string &name = entry.name;
		struct stat info;
		// The base as the file system compares names: "Site." begins another project's files.
		// The project's lock belongs to the copy of the program that holds it, and the mark of
		// its run going to the run: neither is the data set's.
		if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
			!Same_Extension(Project_Extension(name), ".lock") && !Same_Extension(Project_Extension(name), ".running") &&
			stat((folder + name).c_str(), &info) == 0 &&
			S_ISREG(info.st_mode))
			files.push_back(name);
	}
	// A folder is listed in no dependable order; sorting makes deleting, copying and the questions
	// asked on the way run in the same order each time.
	std::sort(files.begin(), files.end());
	return files;
}

int Hold_Dataset(const std::string &path, const std::string &why)
{
	std::string folder = Gv_Folder_Of(path);
	std::vector<std::string> held;
	// The path itself is left out, and files that do not exist yet are not added, unlike in
	// Hold_Project_Files. The comparison is of plain text, so the path has to be spelled as folder
	// and name are joined here.
	for (const std::string &name : Dataset_Files(path))
		if (folder + name != path)
			held.push_back(folder + name);
	Gv_Hold_Files(held, why);
	return static_cast<int>(held.size());
}

std::string Dataset_Held(const std::string &path)
{
	std::string folder = Gv_Folder_Of(path);
	for (const std::string &name : Dataset_Files(path))
	{
		// The first reason in name order stands for the whole set; an empty string means that none
		// of its files is held.
		std::string why = Gv_Held_Reason(folder + name);
		if (!why.empty())
			return why;
	}
	return std::string();
}

int Delete_Dataset_Files(const std::string &path, DATASET_USER &user)
{
	std::string folder = Gv_Folder_Of(path);
	if (!Project_Extension(path).empty())
	{
		Trace(Gv_Format("<<GVEVENT>> Delete_Dataset '%s*' ", (Project_Base(path) + ".").c_str()), __LINE__);
		for (const std::string &name : Dataset_Files(path))
		{
			std::string file = folder + name;
			// Sharing the base name is not enough to be deleted: a file whose extension is not a
			// project's stays and is noted in the trace.
			if (!Is_Project_Extension(Project_Extension(name)))
			{
				Trace(Gv_Format("<<GVEVENT>> Delete_Dataset : Skipped '%s'", file.c_str()), __LINE__);
				continue;
			}
			if (std::remove(file.c_str()) == 0)
				continue;
			Trace(Gv_Format("<<GVEVENT>> Delete_Dataset : Unable to delete '%s'", file.c_str()), __LINE__);
			// Ignoring goes on with the next file, and the result is still 1. Otherwise the work
			// stops with 0, and the files already deleted stay deleted.
			if (!user.Ignore_Undeletable(file))
			{
				Trace("<<GVEVENT>> Delete_Dataset : Aborting...", __LINE__);
				Trace(Gv_Format("<<GVEVENT>> Delete_Dataset '%s' done.", folder.c_str()), __LINE__);
				return 0;
			}
		}
	}
	Trace(Gv_Format("<<GVEVENT>> Delete_Dataset '%s' done.", folder.c_str()), __LINE__);
	return 1;
}

void Replace_Dataset_Files(const std::string &path)
{
	FILE_SET *set = FILE_SET::Open_Set();
	// The files are taken out through the file set and not from the disk directly, so without a
	// set nothing happens.
	if (!set || Project_Extension(path).empty())
		return;
	const std::string folder = Gv_Folder_Of(path);
	const std::string base = Project_Base(path).substr(folder.size());
	for (const std::string &name : Dataset_Files(path))
	{
		const std::string extension = Project_Extension(name);
		// The name without its extension must be exactly the base: for "site", "site.grd" goes but
		// "site.old.grd" stays, although Dataset_Files lists both.
		if (Is_Project_Extension(extension) && name.substr(0, name.size() - extension.size()) == base)
			set->Remove(folder + name);
	}
}

int Copy_Dataset(const std::string &source, const std::string &destination, DATASET_USER &user)
{
	if (Project_Extension(source).empty() || Project_Extension(destination).empty())
	{
		user.Warn("ERROR: A project name needs an extension. Aborting.");
		return 0;
	}
	std::string source_folder = Gv_Folder_Of(source);
	std::string destination_folder = Gv_Folder_Of(destination);
	// The folder looked for is named: a path typed relative to another folder than meant
	// shows where it led.
	auto shown = [](std::string folder) {
		// A lone "/" keeps its slash, as it would otherwise be shown as nothing.
		if (folder.size() > 1 && folder.back() == '/')
			folder.pop_back();
		return folder;
	};
	if (!Is_Folder(source_folder))
	{
		user.Warn(("Source path " + shown(source_folder) + " does not exist").c_str());
		return 0;
	}
	if (!Is_Folder(destination_folder))
	{
		user.Warn(("Destination path " + shown(destination_folder) + " does not exist").c_str());
		return 0;
	}
	std::string source_prefix = Project_Base(source) + ".";
	std::string destination_prefix = Project_Base(destination) + ".";
	// The dot is not counted, so what follows the base keeps it. "a/site." has 7 characters and
	// "a/" has 2, which gives 4: "site.grd" leaves ".grd", and the destination base "b/new" makes
	// "b/new.grd" of it.
	size_t base_length = source_prefix.size() - source_folder.size() - 1;
	Trace(Gv_Format("<<GVEVENT>> Save_Dataset_As : Copy '%s*' to '%s*'", source_prefix.c_str(),
			  destination_prefix.c_str()),
		__LINE__);

	// The list is taken before copying, so that copies made in the same folder are not
	// copied again.
	std::vector<std::string> names = Dataset_Files(source);
	std::vector<std::string> own_names;
	// In one folder the destination's files can match the source's prefix too. Saving "site" as
	// "site.v2" would otherwise take an existing "site.v2.grd" for a source file and copy it to
	// "site.v2.v2.grd".
	if (source_folder == destination_folder)
		own_names = Dataset_Files(destination);
	std::vector<std::pair<std::string, std::string>> copies;
	for (const std::string &name : names)
	{
		// A save's journal names the files of its own project: it is never another's.
		// Nor is the new text of a file that a save is writing, or a kill left: the file itself is copied.
		if (std::find(own_names.begin(), own_names.end(), name) != own_names.end() ||
			Same_Extension(Project_Extension(name), ".saving") || name.find(".new~") != std::string::npos)
			continue;
		std::string from = source_folder + name;
		std::string to = Project_Base(destination) + name.substr(base_length);
		// A file with an extension that is not a project's does not overwrite one already at the
		// destination; project files do.
		if (!Is_Project_Extension(Project_Extension(name)) && Is_File(to))
		{
			Trace(Gv_Format("<<GVEVENT>> Save_Dataset_As : Kept '%s'", to.c_str()), __LINE__);
			continue;
		}
		copies.emplace_back(from, to);
	}
	// The files are copied together: a failure leaves every file of the destination as it was.
	GV_COPY_OUTCOME outcome = Gv_Copy_Files(copies);
	if (outcome.result != GV_COPIED)
	{
		// On failure the index tells which pair went wrong. The message names the source when that
		// is what is missing, and the destination otherwise.
		const std::string &from = copies[outcome.index].first, &to = copies[outcome.index].second;
		const std::string &named = outcome.result == GV_NO_SOURCE ? from : to;
		std::string reason = named + (outcome.why.empty() ? "" : ": " + outcome.why);
		switch (outcome.result)
		{
		case GV_NO_SOURCE:
			user.Warn(("ERROR: Cannot copy source file. Aborting.\n" + reason).c_str());
			Trace(Gv_Format("<<GVEVENT>> Save_Dataset_As : Aborting. Cannot copy source file '%s'", from.c_str()), __LINE__);
			break;
		case GV_NO_DESTINATION:
			user.Warn(("ERROR: Cannot create destination file. Aborting.\n" + reason).c_str());
			Trace(Gv_Format("<<GVEVENT>> Save_Dataset_As : Aborting. Cannot copy destination file '%s'", to.c_str()), __LINE__);
			break;
		default:
			user.Warn(("ERROR: Failed to copy file. Aborting.\n" + reason).c_str());
			Trace(Gv_Format("<<GVEVENT>> Save_Dataset_As : Aborting. Failed to copy '%s' to '%s'", from.c_str(), to.c_str()),
				__LINE__);
			break;
		}
		return 0;
	}
	Trace("<<GVEVENT>> Save_Dataset_As : Copy successful", __LINE__);
	return 1;
}

int DATASET_WINDOWS::Ignore_Undeletable(const std::string &file)
{
	ZAF_MESSAGE_WINDOW question("Unable to Delete File", nullptr, ZAF_MSG_ABORT | ZAF_MSG_IGNORE, ZAF_MSG_ABORT,
		"Unable to delete %s", file.c_str());
	// Any answer other than ignore counts as abort.
	return question.Control() == DLG_IGNORE;
}

void DATASET_WINDOWS::Warn(const char *message)
{
	// The window is handed to the window manager and not deleted here; without a manager the
	// message is dropped.
	if (UI_WINDOW_OBJECT::windowManager)
		UI_WINDOW_OBJECT::windowManager->Add(new WARNING_WINDOW(5, 5, message));
}

int Delete_Dataset(UIW_WINDOW *, const char *path)
{
	DATASET_WINDOWS user;
	// A null path is passed on as an empty one, because a std::string must not be built from a
	// null pointer.
	return Delete_Dataset_Files(path ? path : "", user);
}

int Save_Dataset_As(UIW_WINDOW *, const char *source, const char *destination)
{
	DATASET_WINDOWS user;
	return Copy_Dataset(source ? source : "", destination ? destination : "", user);
}
