#include "core/safefile.h"

#include "core/filestamp.h"
#include "core/projnames.h"
#include "core/tracelog.h"
#include "core/workstep.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int Open_Journal(const std::string &journal, const std::string &spare, std::string &made, int &error);
bool Journal_Entry_For(JOURNAL_ENTRY::KIND kind, const std::string &text, const std::string &path,
	const std::string &file, const std::string &project_journal, const std::string &journal, JOURNAL_ENTRY &entry);
bool Linked_Out_Of_Folder(const FILE_REPLACEMENT &file, const std::string &project_journal);

struct DEFAULT_JOURNAL_NAMES
{
	std::mutex lock;
	std::string journal, spare;
};

DEFAULT_JOURNAL_NAMES &Default_Journal_Names()
{
	static DEFAULT_JOURNAL_NAMES names;
	return names;
}

// The folder part of a path, its last slash kept ("./" for a name alone).
std::string Set_Folder_Of(const std::string &path)
{
	const size_t slash = path.find_last_of('/');
	return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

} // namespace

// ---------------------------------------------------------------- sets of files

std::atomic<FILE_SET *> FILE_SET::open_set{nullptr};
std::atomic<int> FILE_SET::left_unfinished{0};
std::atomic<int> FILE_SET::left_changed{0};

void FILE_SET::Set_Default_Journal(const std::string &journal, const std::string &spare)
{
	std::lock_guard<std::mutex> hold(Default_Journal_Names().lock);
	Default_Journal_Names().journal = journal;
	Default_Journal_Names().spare = spare;
}

void FILE_SET::Default_Journal(std::string &journal, std::string &spare)
{
	std::lock_guard<std::mutex> hold(Default_Journal_Names().lock);
	journal = Default_Journal_Names().journal;
	spare = Default_Journal_Names().spare;
}

FILE_SET::FILE_SET(const std::string &journal_, const std::string &spare_) : journal(journal_), spare(spare_)
{
	// Room for the words of a failure, which may be that no memory is left.
	failure.reserve(1024);
	reason.reserve(256);
	failed_file.reserve(256);
	FILE_SET *none = nullptr;
	if (!open_set.compare_exchange_strong(none, this))
	{
		outer = none;
		return;
	}
	opened = 1;
	left_unfinished.store(0);
	left_changed.store(0);
	// A set cut short by a kill is finished first: its files would otherwise mix with these.
	// A journal this program does not act on is put aside, and this set says so instead of
	// saving (its words are the open's: nothing was changed).
	try
	{
		for (const std::string &left : {journal, spare})
			if (!left.empty() && !journal.empty())
			{
				JOURNAL_OUTCOME done = Gv_Finish_Journal(left, journal);
				// What that finish changed is told with this set's outcome.
				if (done.state == JOURNAL_OUTCOME::FAILED)
				{
					outcome.changed.insert(outcome.changed.end(), done.changed.begin(), done.changed.end());
					outcome.cut.insert(outcome.cut.end(), done.cut.begin(), done.cut.end());
				}
				if (done.state == JOURNAL_OUTCOME::FAILED)
					Failed(left, "an earlier save that was cut short could not be finished: " + done.why);
				else if (done.state == JOURNAL_OUTCOME::REFUSED)
					Failed(left, "it is no journal of this project's saves: " + done.why + "; nothing was changed" +
							(done.kept.empty() ? std::string() : ", and it is kept as " + done.kept) +
							". Saving again saves the project.");
			}
	}
	catch (...)
	{
		// Memory that runs out ends the set before it was made: it is open no longer.
		Close();
		throw;
	}
}

FILE_SET::~FILE_SET()
{
	Close();
	// A set dropped leaves no journal; one a kill cut short leaves its beginning. Once the
	// journal is whole only its end removes it: a set unwound after that (an exception, memory
	// refused) leaves the journal and the new texts it names for the next open to finish.
	if (keep_journal)
	{
		for (size_t i = 0; i < files.size() && i < journalled.size(); ++i)
			if (journalled[i] && files[i])
				files[i]->Leave_New_File();
		left_unfinished.store(1);
		left_changed.store(outcome.Unchanged() ? 0 : 1);
	}
	if (begun_fd >= 0)
		close(begun_fd);
	if (!begun.empty() && !keep_journal)
		unlink(begun.c_str());
}

void FILE_SET::Close()
{
	if (opened)
		open_set.store(nullptr);
	opened = 0;
}

void FILE_SET::Join(std::unique_ptr<FILE_REPLACEMENT> file)
{
	if (!file)
		return;
	if (outer)
		return outer->Join(std::move(file));
	// Every file a save writes is in its journal: a link of the project's to a file of a folder
	// below is not written (its new text goes), and the save says why.
	if (Linked_Out_Of_Folder(*file, journal))
		return Failed(file->Path(),
			"it is a symbolic link to " + file->Target() + ", outside its folder; it is left as it is.");
	std::string target = file->Target();
	{
		std::lock_guard<std::mutex> hold(lock);
		Begin_Journal(*file);
		// A later text of the same file is the one the set keeps.
		for (std::unique_ptr<FILE_REPLACEMENT> &member : files)
			if (member->Target() == target)
			{
				member = std::move(file);
				break;
			}
		if (file)
			files.push_back(std::move(file));
		++joined;
	}
	Gv_Save_Step("written", target);
}

void FILE_SET::Failed(const std::string &path, const std::string &why, int changed_on_disk)
{
	if (outer)
	{
		own_failures = 1;
		return outer->Failed(path, why, changed_on_disk);
	}
	std::lock_guard<std::mutex> hold(lock);
	if (changed_on_disk)
		outcome.changed_on_disk = 1;
	const bool first = reason.empty() && failed_file.empty();
	// Into the room kept for it: a failure may be that memory ran out.
	try
	{
		const std::string said = why.empty() ? std::string("it could not be written") : why;
		bool known = false;
		for (const auto &[file, ignored] : failures)
			known = known || (!path.empty() && file == path);
		if (!known)
			failures.emplace_back(path, said);
		if (first)
		{
			failed_file.assign(path);
			reason.assign(said);
		}
		// Every file and its reason, one after another.
		std::string all;
		for (const auto &[file, text] : failures)
		{
			if (!all.empty())
				all += all.back() == '.' ? " " : ". ";
			all += file.empty() ? text : file + ": " + text;
		}
		failure = all;
	}
	catch (...)
	{
		if (first)
			failure.assign(1, '?');
	}
}

void FILE_SET::Remove(const std::string &path)
{
	if (outer)
		return outer->Remove(path);
	struct stat info;
	if (path.empty() || lstat(path.c_str(), &info) != 0)
		return;
	// Asked now, while nothing has changed: a file that could not go once the new set is in
	// place would leave it mixed with the old.
	const std::string folder = Set_Folder_Of(path);
	struct stat place;
	int refused = access(folder.c_str(), W_OK | X_OK) != 0 ? errno : 0;
	if (!refused && stat(folder.c_str(), &place) == 0 && (place.st_mode & S_ISVTX) && info.st_uid != geteuid() &&
		place.st_uid != geteuid())
		refused = EPERM;
	if (refused)
	{
		Failed(path, "it cannot be removed (" + std::string(std::strerror(refused)) + "); the file is kept as it was.");
		return;
	}
	std::lock_guard<std::mutex> hold(lock);
	removals.push_back(path);
	++joined;
}

size_t FILE_SET::Joined()
{
	if (outer)
		return outer->Joined();
	std::lock_guard<std::mutex> hold(lock);
	return joined;
}

int FILE_SET::Has_Failed()
{
	if (outer)
		return own_failures || outer->Has_Failed();
	std::lock_guard<std::mutex> hold(lock);
	return !failure.empty();
}

void FILE_SET::Begin_Journal(const FILE_REPLACEMENT &file)
{
	if (file.Text_Path().empty() || (journal.empty() && spare.empty()))
		return;
	// Memory that runs out here ends the save as anywhere else: the file does not join.
	if (begun.empty())
	{
		int error = 0;
		begun.reserve(std::max(journal.size(), spare.size()));
		begun_fd = Open_Journal(journal, spare, begun, error);
		begun_text = Journal_Heading();
		if (begun_fd >= 0 && write(begun_fd, begun_text.data(), begun_text.size()) != static_cast<ssize_t>(begun_text.size()))
		{
			close(begun_fd);
			begun_fd = -1;
		}
	}
	if (begun_fd < 0)
		return;
	// A later text of a file is listed after the earlier, which is gone by then: the journal
	// passes over a new file it no longer finds.
	JOURNAL_ENTRY entry;
	if (!Journal_Entry_For(file.In_Place() ? JOURNAL_ENTRY::COPY : JOURNAL_ENTRY::RENAME, file.Text_Path(), file.Path(),
			file.Target(), journal, begun, entry))
		return;
	const std::string line = Journal_Line(entry);
	begun_text.reserve(begun_text.size() + line.size());
	if (write(begun_fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
	{
		// The journal is only begun: the set writes it whole when it is committed.
		close(begun_fd);
		begun_fd = -1;
		return;
	}
	begun_text += line;
	++begun_entries;
}

int FILE_SET::Commit()
{
	if (outer)
		return !own_failures;
	Close();
	if (Has_Failed())
	{
		files.clear();
		Tell_Outcome();
		return 0;
	}
	return Put_In_Place();
}

namespace {

// Makes the journal at its place, else at the spare one when its folder takes no new file:
// its descriptor and path; -1 when it has no place, or with the error when making it failed.
int Open_Journal(const std::string &journal, const std::string &spare, std::string &made, int &error)
{
	error = 0;
	for (const std::string &path : {journal, spare})
	{
		if (path.empty())
			continue;
		// Never through a link, nor into a pipe or a device left in its place; a file left
		// there with other names (hard links) is another file too: its name alone goes, and
		// the journal is made anew. Emptied only once it is known to be the journal's own.
		const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
		int fd = open(path.c_str(), flags, 0644);
		struct stat opened;
		if (fd >= 0 && fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_nlink > 1)
		{
			close(fd);
			// That file's name alone, while it is still the file looked at.
			const int removed = Gv_Remove_Path_Checked(path, opened);
			fd = removed == 0 ? open(path.c_str(), flags | O_EXCL, 0644) : -1;
			if (fd < 0)
			{
				error = removed ? removed : errno;
				return -1;
			}
		}
		if (fd >= 0 &&
			(fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_nlink != 1 || ftruncate(fd, 0) != 0))
		{
			close(fd);
			error = EINVAL;
			return -1;
		}
		if (fd >= 0)
		{
			fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
			made = path;
			return fd;
		}
		// A folder that takes no new file, or is gone, leaves the journal no place there.
		if (errno != EACCES && errno != EPERM && errno != EROFS && errno != ENOENT)
		{
			error = errno;
			return -1;
		}
	}
	return -1;
}

// Whether two paths name one folder.
bool Same_Folder(const std::string &one, const std::string &other)
{
	struct stat a, b;
	return stat(one.c_str(), &a) == 0 && stat(other.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The journal's entry for a file of the set, by names alone (core/journal.h): a file `file`
// of the project's own (in the folder of its journal `project_journal`, under one of its
// names, not a link) whose new text stands in the folder of the journal written, `journal`;
// or, where the file the save was given (`path`) is a project's own that is a symbolic link
// to `file` beside it, of another name, the link's entry. Any other file takes its place with
// the set unjournalled: a journal that named it would be refused.
bool Journal_Entry_For(JOURNAL_ENTRY::KIND kind, const std::string &text, const std::string &path,
	const std::string &file, const std::string &project_journal, const std::string &journal, JOURNAL_ENTRY &entry)
{
	struct stat info;
	if (project_journal.empty() || (lstat(file.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) ||
		!Same_Folder(Set_Folder_Of(file), Set_Folder_Of(project_journal)) ||
		(kind != JOURNAL_ENTRY::REMOVE && !Same_Folder(Set_Folder_Of(text), Set_Folder_Of(journal))))
		return false;
	const std::string base = Journal_Base(project_journal);
	entry.kind = kind;
	entry.text = kind == JOURNAL_ENTRY::REMOVE ? std::string() : text.substr(text.find_last_of('/') + 1);
	entry.file = file.substr(file.find_last_of('/') + 1);
	if (Journal_Entry_Fault(entry, base).empty())
		return true;
	entry.file = path.substr(path.find_last_of('/') + 1);
	return kind != JOURNAL_ENTRY::REMOVE && path != file && lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) &&
		Same_Folder(Set_Folder_Of(path), Set_Folder_Of(project_journal)) && Journal_Entry_Fault(entry, base).empty();
}

// Whether the file is one of the project's own (by the name the save was given, in the folder
// of its journal) that is a symbolic link to a file of another folder (one below the
// project's: no other is written through), which no journal can name.
bool Linked_Out_Of_Folder(const FILE_REPLACEMENT &file, const std::string &project_journal)
{
	struct stat info;
	const std::string &path = file.Path();
	return !project_journal.empty() && file.Target() != path && lstat(path.c_str(), &info) == 0 &&
		S_ISLNK(info.st_mode) && Gv_Own_Project_Name(path.substr(path.find_last_of('/') + 1), Journal_Base(project_journal)) &&
		Same_Folder(Set_Folder_Of(path), Set_Folder_Of(project_journal)) &&
		!Same_Folder(Set_Folder_Of(file.Target()), Set_Folder_Of(project_journal));
}

// Writes and syncs the journal's text; 0 and the error when that failed (the journal goes).
// `whole` is set the moment the journal is whole on the disk, before any step after it. Its
// folder (open as `folder`, -1 when it could not be opened) is synced by its descriptor.
int Write_Journal(int fd, int folder, const std::string &path, const std::string &text, int &error, int &whole)
{
	error = 0;
	for (size_t done = 0; done < text.size() && !error;)
	{
		ssize_t wrote = write(fd, text.data() + done, text.size() - done);
		if (wrote < 0 && errno == EINTR)
			continue;
		if (wrote <= 0)
			error = wrote < 0 ? errno : ENOSPC;
		else
			done += static_cast<size_t>(wrote);
	}
	if (!error)
		Gv_Save_Step("journal written", path);
	if (!error)
		error = Gv_Sync(fd);
	if (close(fd) != 0 && !error)
		error = errno;
	if (!error)
	{
		whole = 1;
		Gv_Save_Step("journal synced", path);
		// Its folder's sync makes the journal last, and the new files beside it.
		error = folder >= 0 ? Gv_Sync_Folder(folder) : 0;
	}
	if (error)
	{
		// Not on the disk for sure: nothing has changed yet, and the journal goes.
		whole = 0;
		unlink(path.c_str());
		return 0;
	}
	Gv_Save_Step("folder synced", path);
	return 1;
}

// The folders a set syncs, opened before anything changes: their syncs then need no memory.
// A folder that cannot be opened is passed over.
struct SET_FOLDERS
{
	std::vector<std::string> paths; // each with its last slash and "."
	std::vector<int> opened;
	void Add(const std::string &folder)
	{
		if (std::find(paths.begin(), paths.end(), folder) != paths.end())
			return;
		paths.push_back(folder);
		opened.push_back(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
	}
	int Of(const std::string &folder) const
	{
		for (size_t i = 0; i < paths.size(); ++i)
			if (paths[i] == folder)
				return opened[i];
		return -1;
	}
	~SET_FOLDERS()
	{
		for (int fd : opened)
			if (fd >= 0)
				close(fd);
	}
};

// What became of a set's files that did not all take their new texts, in words: those
// already new, cut short (`unsaid_cut`: those whose own failure does not say so) or gone, and
// what the next open does.
std::string Outcome_Text(const FILE_SET_OUTCOME &outcome, const std::vector<std::string> &unsaid_cut)
{
	std::string told = Gv_Listed(" The files already new: ", outcome.changed) +
		Gv_Listed(" The files left cut short: ", unsaid_cut) + Gv_Listed(" The files already removed: ", outcome.removed);
	if (!outcome.journal.empty())
		told += " Opening the project again finishes the save.";
	else if (!outcome.kept.empty())
		told += " The save's journal is kept as " + outcome.kept + ": the next open opens the files as they are.";
	return told.empty() ? told : told.substr(1);
}

} // namespace

int FILE_SET::Put_In_Place()
{
	SET_FOLDERS text_folders, folders;
	// What the steps after the first change need is made now: they allocate nothing, so that
	// memory running out cannot stop the set half put in place. Each file's name moves into
	// the outcome as it changes.
	std::vector<std::string> paths;
	paths.reserve(files.size());
	outcome.changed.reserve(outcome.changed.size() + files.size());
	outcome.cut.reserve(outcome.cut.size() + files.size());
	for (const std::unique_ptr<FILE_REPLACEMENT> &file : files)
	{
		paths.push_back(file->Path());
		folders.Add(Set_Folder_Of(file->Target()) + ".");
		if (!file->Text_Path().empty())
			text_folders.Add(Set_Folder_Of(file->Text_Path()) + ".");
	}
	// The files that go: none the set writes (by its name, the file a link names, or another
	// name of the same file), nor the journal.
	std::vector<std::string> gone;
	for (const std::string &path : removals)
	{
		struct stat old_file;
		bool kept = path == journal || path == spare || lstat(path.c_str(), &old_file) != 0;
		for (const std::unique_ptr<FILE_REPLACEMENT> &file : files)
		{
			struct stat written;
			kept = kept || file->Path() == path || file->Target() == path ||
				(lstat(file->Path().c_str(), &written) == 0 && written.st_dev == old_file.st_dev &&
					written.st_ino == old_file.st_ino);
		}
		if (!kept && std::find(gone.begin(), gone.end(), path) == gone.end())
		{
			gone.push_back(path);
			folders.Add(Set_Folder_Of(path) + ".");
		}
	}
	removals.clear();
	outcome.removed.reserve(gone.size());
	// The journal lists the project's own files (core/journal.h), named as the journal
	// written (`in`) holds them; the files that go after those the set puts in place.
	std::vector<JOURNAL_ENTRY> entries;
	journalled.assign(files.size(), 0);
	size_t removal_entries = 0;
	std::string removal_lines;
	auto list = [&](const std::string &in) {
		entries.clear();
		removal_lines.clear();
		for (size_t i = 0; i < files.size(); ++i)
		{
			JOURNAL_ENTRY entry;
			const FILE_REPLACEMENT &file = *files[i];
			journalled[i] = !file.Text_Path().empty() &&
				Journal_Entry_For(file.In_Place() ? JOURNAL_ENTRY::COPY : JOURNAL_ENTRY::RENAME, file.Text_Path(),
					file.Path(), file.Target(), journal, in, entry);
			if (journalled[i])
				entries.push_back(entry);
		}
		const size_t own = entries.size();
		JOURNAL_ENTRY entry;
		for (const std::string &path : gone)
			if (own && Journal_Entry_For(JOURNAL_ENTRY::REMOVE, std::string(), path, path, journal, in, entry))
			{
				entries.push_back(entry);
				removal_lines += Journal_Line(entry);
			}
		removal_entries = entries.size() - own;
	};
	list(begun.empty() ? journal : begun);
	if (entries.empty() && begun_fd >= 0)
	{
		// Begun for files none of which is the project's own: there is nothing to journal.
		close(begun_fd);
		begun_fd = -1;
		unlink(begun.c_str());
		begun.clear();
	}
	std::string written;
	if (!entries.empty())
	{
		// The journal begun with every file is made whole by its end line (after the files
		// that go); else it is written anew, whole.
		const bool ends_begun = begun_fd >= 0;
		written.reserve(std::max(journal.size(), spare.size()));
		outcome.journal.reserve(std::max({journal.size(), spare.size(), begun.size()}));
		int error = 0;
		int fd = begun_fd;
		begun_fd = -1;
		if (ends_begun)
			written = begun;
		else
			fd = begun.empty() ? Open_Journal(journal, spare, written, error) : Open_Journal(begun, "", written, error);
		// Made in the temporary folder, it names the new texts made there.
		if (fd >= 0 && !ends_begun && written != (begun.empty() ? journal : begun))
			list(written);
		const std::string text = ends_begun
			? removal_lines + Journal_End(begun_text + removal_lines, begun_entries + removal_entries)
			: Journal_Text(entries);
		std::string unsynced;
		if (fd >= 0 && entries.empty())
		{
			close(fd);
			unlink(written.c_str());
			written.clear();
		}
		else if (fd >= 0)
		{
			// The new files' names last a power cut before the journal names them (those
			// beside it, with its own when its folder is synced).
			const std::string own_folder = Set_Folder_Of(written) + ".";
			text_folders.Add(own_folder);
			for (size_t i = 0; i < text_folders.paths.size() && !error; ++i)
				if (text_folders.paths[i] != own_folder && text_folders.opened[i] >= 0)
				{
					if ((error = Gv_Sync_Folder(text_folders.opened[i])) != 0)
						unsynced = text_folders.paths[i].substr(0, text_folders.paths[i].size() - 1);
					else
						Gv_Save_Step("folder synced", text_folders.paths[i]);
				}
			if (error)
			{
				close(fd);
				unlink(written.c_str());
				written.clear();
			}
			// Once whole, only its end removes it, whatever unwinds the set.
			else if (!Write_Journal(fd, text_folders.Of(own_folder), written, text, error, keep_journal))
				written.clear();
		}
		if (error)
		{
			Failed(!unsynced.empty() ? unsynced : written.empty() ? journal : written,
				std::string(std::strerror(error)) + "; the save's journal could not be written.");
			files.clear();
			return 0;
		}
		outcome.journal = written;
	}
	// Every change from here on is in the journal: files written in place first, then the
	// renames, the last steps that can fail.
	bool lost = false;
	for (int pass = 0; pass < 2; ++pass)
		for (size_t i = 0; i < files.size(); ++i)
		{
			FILE_REPLACEMENT &file = *files[i];
			if ((file.In_Place() != 0) != (pass == 0))
				continue;
			const bool named = !written.empty() && journalled[i];
			if (pass == 0 ? file.Copy_In(named) : file.Rename(nullptr, 1))
				outcome.changed.push_back(std::move(paths[i]));
			else
			{
				Failed(file.Path(), file.Failure());
				// The journal names its whole new text: the next open puts it in place (not one
				// whose name came to hold another file: then the journal is put aside).
				if (named)
					file.Leave_New_File();
				lost = lost || (named && file.Text_Lost());
				if (file.Cut())
					outcome.cut.push_back(std::move(paths[i]));
				else if (file.Renamed())
					outcome.changed.push_back(std::move(paths[i]));
			}
		}
	// The old files the new set has none of go only once every new file is in place.
	if (reason.empty())
		for (std::string &path : gone)
		{
			if (unlink(path.c_str()) == 0 || errno == ENOENT)
			{
				Gv_Save_Step("removed", path);
				outcome.removed.push_back(std::move(path));
			}
			else
				Failed(path, "it could not be removed (" + std::string(std::strerror(errno)) + ")");
		}
	// The renames last a power cut only once their folders are synced: one that is not keeps
	// the journal, for the next open to finish the save.
	for (size_t i = 0; i < folders.paths.size(); ++i)
		if (int failed = folders.opened[i] >= 0 ? Gv_Sync_Folder(folders.opened[i]) : 0)
			Failed(folders.paths[i].substr(0, folders.paths[i].size() - 1),
				"it could not be synced (" + std::string(std::strerror(failed)) + ")");
		else
			Gv_Save_Step("folder synced", folders.paths[i]);
	// The open project's stamps follow the program's own writes (a stamp left old only asks
	// once more before the next save).
	try
	{
		for (const std::vector<std::string> *told : {&outcome.changed, &outcome.removed})
			for (const std::string &path : *told)
				Gv_File_Written(path);
	}
	catch (...)
	{
	}
	if (reason.empty())
	{
		if (!written.empty() && unlink(written.c_str()) == 0)
		{
			keep_journal = 0;
			Gv_Save_Step("journal removed", written);
		}
		else if (!written.empty() && errno != ENOENT)
		{
			// Every file is new; the journal stays whole, and the next open finishes it again.
			const int error = errno;
			try
			{
				Trace_Log(("The save's journal " + written + " could not be removed: " + std::strerror(error)).c_str(),
					"fileset", __LINE__);
			}
			catch (...)
			{
			}
		}
		outcome.journal.clear();
		begun.clear();
		files.clear();
		return 1;
	}
	keep_journal = !written.empty();
	// A text whose name came to hold another file: no later open may put that file in place,
	// so the journal is put aside, acted on no more.
	if (keep_journal && lost)
		try
		{
			int error = 0;
			outcome.kept = Gv_Put_Journal_Aside(written, error);
			if (!outcome.kept.empty())
			{
				keep_journal = 0;
				begun.clear();
			}
			Trace_Log((written + " is not acted on again: a new text it names became another file" +
						  (outcome.kept.empty() ? "; it could not be put aside (" + std::string(std::strerror(error)) + ")"
												: "; kept as " + outcome.kept))
						  .c_str(),
				"fileset", __LINE__);
		}
		catch (...)
		{
		}
	if (!keep_journal)
		outcome.journal.clear();
	Tell_Outcome();
	files.clear();
	return 0;
}

void FILE_SET::Tell_Outcome()
{
	try
	{
		// What became of the files, as it was done. A file of this set cut short says so in
		// its own failure; one an earlier save's finish cut does not.
		std::vector<std::string> unsaid_cut;
		for (const std::string &path : outcome.cut)
			if (std::none_of(failures.begin(), failures.end(), [&](const auto &failed) { return failed.first == path; }))
				unsaid_cut.push_back(path);
		const std::string tail = Outcome_Text(outcome, unsaid_cut);
		const std::string lead = reason.empty() || reason.back() == '.' ? " " : ". ";
		if (!tail.empty())
		{
			failure += lead + tail;
			reason += lead + tail;
		}
	}
	catch (...)
	{
	}
}
