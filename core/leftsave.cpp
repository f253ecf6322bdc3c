#include "core/leftsave.h"

#include "core/dirlist.h"
#include "core/journal.h"
#include "core/numfmt.h"
#include "core/projlock.h"
#include "core/projnames.h"
#include "core/tracelog.h"

#include <dirent.h>
#include <set>
#include <strings.h>

namespace {

const char JOURNAL[] = ".saving";
const char PROJECT[] = ".gvf";

// The base name of the project whose save leaves the file `name`: its journal, or the new
// text of one of the project's own names but the engines' fixed ones; "" for any other file.
std::string Left_By_Save(const std::string &name)
{
	const size_t journal = sizeof JOURNAL - 1;
	if (name.size() > journal && name.compare(name.size() - journal, journal, JOURNAL) == 0)
		return name.substr(0, name.size() - journal);
	const std::string file = Gv_New_Text_File(name);
	if (file.empty() || Gv_Fixed_Engine_Name(file))
		return std::string();
	// "<base>.<extension>", the base holding dots of its own perhaps: the shortest base whose
	// own name it is ("site.start.hds" is of "site").
	for (size_t dot = file.find('.'); dot != std::string::npos; dot = file.find('.', dot + 1))
		if (Gv_Own_Project_Name(file, file.substr(0, dot)))
			return file.substr(0, dot);
	return std::string();
}

// What was done, as the log's line says it.
std::string Done_Text(const JOURNAL_OUTCOME &done)
{
	switch (done.state)
	{
	case JOURNAL_OUTCOME::FINISHED:
		return "the save has been finished";
	case JOURNAL_OUTCOME::UNDONE:
		return "the save has been undone";
	case JOURNAL_OUTCOME::REFUSED:
		return "its journal " + done.journal + " is not acted on: " + done.why;
	case JOURNAL_OUTCOME::FAILED:
		return "the save could not be finished: " + done.why;
	default:
		return "it had begun no journal";
	}
}

} // namespace

std::string Gv_Swept_Text(const std::vector<std::string> &swept)
{
	std::string text = Gv_Format("%zu new file%s of a save that was never finished removed:", swept.size(),
		swept.size() == 1 ? "" : "s");
	for (const std::string &file : swept)
		text += " " + file;
	return text;
}

void Gv_Finish_Abandoned_Saves(const std::string &path)
{
	const size_t slash = path.find_last_of('/');
	const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
	std::vector<GV_FOLDER_ENTRY> listing;
	if (Gv_List_Folder(folder, listing))
		return;
	std::set<std::string> projects, left;
	for (const GV_FOLDER_ENTRY &entry : listing)
	{
		const std::string &name = entry.name;
		if (name.size() > sizeof PROJECT - 1 && strcasecmp(name.c_str() + name.size() - (sizeof PROJECT - 1), PROJECT) == 0)
			projects.insert(name.substr(0, name.size() - (sizeof PROJECT - 1)));
		const std::string base = Left_By_Save(name);
		if (!base.empty())
			left.insert(base);
	}
	for (const std::string &base : left)
	{
		if (projects.count(base))
			continue;
		const std::string project = folder + base + PROJECT;
		PROJECT_LOCK lock;
		if (lock.Take(project) != PROJECT_LOCK::TAKEN)
			continue;
		const JOURNAL_OUTCOME done = Gv_Finish_Interrupted_Save(project);
		lock.Release();
		if (done.state == JOURNAL_OUTCOME::NONE && done.swept.empty())
			continue;
		Trace_Log((project + ", whose save was cut short before its project file was in place: " + Done_Text(done) +
					  (done.swept.empty() ? std::string(".") : "; " + Gv_Swept_Text(done.swept)))
					  .c_str(),
			"leftsave", __LINE__);
	}
}
