#include "core/journal.h"

#include "core/gvassert.h"
#include "core/workstep.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

ssize_t (*gv_in_place_write)(int fd, const void *text, size_t size) = ::write;
void (*gv_save_step)(const char *step, const std::string &path) = nullptr;

void Gv_Save_Step(const char *step, const std::string &path)
{
	// Syncs and renames of a big save take their time too.
	Gv_Work_Step();
	if (gv_save_step)
		gv_save_step(step, path);
}

namespace {

const char HEADING[] = "Gravelon save journal 1\n";
const char NEW_MARK[] = ".new~";
// More than any project's files take: a larger file is no journal of ours.
const off_t MOST_JOURNAL_BYTES = off_t(16) << 20;

uint64_t Check(const std::string &text)
{
	uint64_t hash = 14695981039346656037ULL;
	for (unsigned char c : text)
	{
		hash ^= c;
		hash *= 1099511628211ULL;
	}
	return hash;
}

std::string Folder_Of(const std::string &path)
{
	size_t slash = path.find_last_of('/');
	return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string Name_Of(const std::string &path)
{
	return path.substr(Folder_Of(path).size());
}

// A name of a new file made for `file` (core/safefile.cpp makes them): "<name>.new~" and six
// characters, or ".new~" and six for a name too long, beside the file or in `spare_folder`.
bool Made_For(const std::string &text, const std::string &file, const std::string &spare_folder)
{
	std::string folder = Folder_Of(text);
	if (folder != Folder_Of(file) && (spare_folder.empty() || folder != spare_folder))
		return false;
	std::string name = Name_Of(text);
	for (const std::string &stem : {Name_Of(file) + NEW_MARK, std::string(NEW_MARK)})
		if (name.size() == stem.size() + 6 && name.compare(0, stem.size(), stem) == 0)
			return true;
	return false;
}

// A file a journal may remove: beside a file the set puts in place, with its stem (the name
// without its last extension, in any case), and none the set puts in place. A journal is a file of the
// folder like any other: it removes nothing of another project or folder.
bool Replaced_By_Set(const std::string &file, const std::vector<JOURNAL_ENTRY> &entries)
{
	auto stem = [](const std::string &path) {
		std::string name = Name_Of(path);
		size_t dot = name.rfind('.');
		return dot == std::string::npos || dot == 0 ? std::string() : name.substr(0, dot);
	};
	const std::string own = stem(file);
	bool beside = false;
	for (const JOURNAL_ENTRY &entry : entries)
	{
		if (entry.kind == JOURNAL_ENTRY::REMOVE)
			continue;
		if (entry.file == file)
			return false;
		if (!own.empty() && Folder_Of(entry.file) == Folder_Of(file) && strcasecmp(stem(entry.file).c_str(), own.c_str()) == 0)
			beside = true;
	}
	return beside;
}

bool Read_Whole(const std::string &path, std::string &text, int &error)
{
	error = 0;
	int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
	struct stat info;
	if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > MOST_JOURNAL_BYTES)
	{
		error = fd < 0 ? errno : EINVAL;
		if (fd >= 0)
			close(fd);
		return false;
	}
	char block[65536];
	for (;;)
	{
		ssize_t got = read(fd, block, sizeof block);
		if (got < 0 && errno == EINTR)
			continue;
		if (got < 0)
			error = errno;
		if (got <= 0)
			break;
		text.append(block, static_cast<size_t>(got));
	}
	close(fd);
	return error == 0;
}

// A name as the journal gives it: "<length>:<bytes>" and the character after it.
bool Read_Name(const std::string &text, size_t &at, std::string &name, char after)
{
	size_t colon = text.find(':', at);
	if (colon == std::string::npos || colon == at || colon - at > 9)
		return false;
	size_t length = 0;
	for (size_t i = at; i < colon; ++i)
	{
		if (text[i] < '0' || text[i] > '9')
			return false;
		length = length * 10 + static_cast<size_t>(text[i] - '0');
	}
	if (length == 0 || colon + 1 + length >= text.size() || text[colon + 1 + length] != after)
		return false;
	name = text.substr(colon + 1, length);
	if (name.find('\0') != std::string::npos)
		return false;
	at = colon + 2 + length;
	return true;
}

} // namespace

std::string Journal_Heading()
{
	return HEADING;
}

std::string Journal_Line(const JOURNAL_ENTRY &entry)
{
	if (entry.kind == JOURNAL_ENTRY::REMOVE)
		return "D " + std::to_string(entry.file.size()) + ":" + entry.file + "\n";
	return std::string(entry.kind == JOURNAL_ENTRY::COPY ? "C " : "R ") + std::to_string(entry.text.size()) + ":" +
		entry.text + " " + std::to_string(entry.file.size()) + ":" + entry.file + "\n";
}

std::string Journal_Text(const std::vector<JOURNAL_ENTRY> &entries)
{
	std::string text = HEADING;
	for (const JOURNAL_ENTRY &entry : entries)
		text += Journal_Line(entry);
	return text + Journal_End(text, entries.size());
}

std::string Journal_End(const std::string &text, size_t entries)
{
	char end[64];
	std::snprintf(end, sizeof end, "end %zu %016llx\n", entries, static_cast<unsigned long long>(Check(text)));
	return end;
}

int Read_Journal(const std::string &path, std::vector<JOURNAL_ENTRY> &entries, int *error)
{
	std::string text;
	int failed = 0;
	entries.clear();
	if (!Read_Whole(path, text, failed))
	{
		if (error)
			*error = failed;
		return -1;
	}
	return Read_Journal_Text(text, entries);
}

int Read_Journal_Text(const std::string &text, std::vector<JOURNAL_ENTRY> &entries)
{
	entries.clear();
	const size_t heading = sizeof HEADING - 1;
	if (text.compare(0, heading, HEADING) != 0)
		return 0;
	size_t at = heading;
	while (at + 2 < text.size() && (text[at] == 'R' || text[at] == 'C' || text[at] == 'D') && text[at + 1] == ' ')
	{
		JOURNAL_ENTRY entry;
		entry.kind = text[at] == 'C' ? JOURNAL_ENTRY::COPY
			: text[at] == 'D'         ? JOURNAL_ENTRY::REMOVE
									  : JOURNAL_ENTRY::RENAME;
		size_t next = at + 2;
		if (entry.kind == JOURNAL_ENTRY::REMOVE ? !Read_Name(text, next, entry.file, '\n')
												: !Read_Name(text, next, entry.text, ' ') ||
					!Read_Name(text, next, entry.file, '\n'))
			return 0;
		entries.push_back(entry);
		at = next;
	}
	return text.compare(at, std::string::npos, Journal_End(text.substr(0, at), entries.size())) == 0;
}

std::string Gv_Save_Journal(const std::string &project_path)
{
	size_t slash = project_path.find_last_of('/');
	size_t dot = project_path.find_last_of('.');
	if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
		return project_path + ".saving";
	return project_path.substr(0, dot) + ".saving";
}

std::string Gv_Spare_Save_Journal(const std::string &project_path)
{
	std::string folder = Gv_Temp_Folder();
	if (folder.empty() || project_path.empty())
		return std::string();
	std::error_code ignored;
	std::filesystem::path full = std::filesystem::absolute(project_path, ignored);
	char name[64];
	std::snprintf(name, sizeof name, "save-%016llx.saving",
		static_cast<unsigned long long>(Check(full.empty() ? project_path : full.lexically_normal().string())));
	return folder + name;
}

int Gv_Copy_Text_In(int text, int place, const std::string &path, int *error, int *cut)
{
	*error = 0;
	*cut = 0;
	if (lseek(text, 0, SEEK_SET) != 0 || ftruncate(place, 0) != 0)
	{
		*error = errno;
		return 0;
	}
	*cut = 1;
	Gv_Save_Step("cut", path);
	char block[65536];
	for (;;)
	{
		ssize_t got = read(text, block, sizeof block);
		if (got < 0 && errno == EINTR)
			continue;
		if (got <= 0)
		{
			if (got < 0)
				*error = errno;
			break;
		}
		for (ssize_t at = 0; at < got && !*error;)
		{
			ssize_t put = gv_in_place_write(place, block + at, static_cast<size_t>(got - at));
			if (put < 0 && errno == EINTR)
				continue;
			if (put <= 0)
				*error = put < 0 ? errno : ENOSPC;
			else
				at += put;
		}
		if (*error)
			break;
	}
	if (!*error && fsync(place) != 0 && errno != EINVAL)
		*error = errno;
	if (!*error)
		Gv_Save_Step("copied", path);
	return *error == 0;
}

void Gv_Sync_Folder(const std::string &path)
{
	// Without allocating: files saved together are put in place with no memory to be had.
	char folder[PATH_MAX];
	size_t slash = path.find_last_of('/');
	if (slash == std::string::npos)
		std::strcpy(folder, ".");
	else if (slash >= sizeof folder)
		return;
	else
	{
		std::memcpy(folder, path.data(), slash ? slash : 1);
		folder[slash ? slash : 1] = '\0';
	}
	int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (fd < 0)
		return;
	fsync(fd);
	close(fd);
}

JOURNAL_OUTCOME Gv_Finish_Journal(const std::string &journal)
{
	JOURNAL_OUTCOME outcome;
	std::vector<JOURNAL_ENTRY> entries;
	int error = 0;
	const int whole = Read_Journal(journal, entries, &error);
	if (whole < 0)
	{
		if (error != ENOENT)
		{
			outcome.state = JOURNAL_OUTCOME::FAILED;
			outcome.why = journal + ": " + std::strerror(error);
		}
		return outcome;
	}
	// Only new files named as this program names them are touched: a journal is a file of
	// the folder like any other.
	const std::string spare_folder = Gv_Temp_Folder();
	for (const JOURNAL_ENTRY &entry : entries)
		if (entry.kind != JOURNAL_ENTRY::REMOVE && !Made_For(entry.text, entry.file, spare_folder))
		{
			outcome.state = JOURNAL_OUTCOME::FAILED;
			outcome.why = journal + ": it names " + entry.text + ", which is no new file of " + entry.file;
			return outcome;
		}
		else if (entry.kind == JOURNAL_ENTRY::REMOVE && !Replaced_By_Set(entry.file, entries))
		{
			outcome.state = JOURNAL_OUTCOME::FAILED;
			outcome.why = journal + ": it names " + entry.file + " to go, which is no file of the project it saves";
			return outcome;
		}
	for (const JOURNAL_ENTRY &entry : entries)
		outcome.files.push_back(entry.file);
	if (!whole)
	{
		// Cut short: nothing had changed yet.
		for (const JOURNAL_ENTRY &entry : entries)
			if (entry.kind != JOURNAL_ENTRY::REMOVE)
				unlink(entry.text.c_str());
		unlink(journal.c_str());
		Gv_Sync_Folder(journal);
		outcome.state = JOURNAL_OUTCOME::UNDONE;
		return outcome;
	}
	// Whole: the copies first, then the renames, then the files that go, as the set itself goes.
	std::set<std::string> folders;
	for (int pass = 0; pass < 3; ++pass)
		for (const JOURNAL_ENTRY &entry : entries)
		{
			if (entry.kind != (pass == 0 ? JOURNAL_ENTRY::COPY : pass == 1 ? JOURNAL_ENTRY::RENAME : JOURNAL_ENTRY::REMOVE))
				continue;
			folders.insert(Folder_Of(entry.file));
			int failed = 0;
			if (entry.kind == JOURNAL_ENTRY::REMOVE)
			{
				if (unlink(entry.file.c_str()) == 0)
					Gv_Save_Step("removed", entry.file);
				else if (errno != ENOENT)
					failed = errno;
			}
			else if (entry.kind == JOURNAL_ENTRY::RENAME)
			{
				if (rename(entry.text.c_str(), entry.file.c_str()) == 0)
					Gv_Save_Step("renamed", entry.file);
				else if (errno != ENOENT)
					failed = errno;
			}
			else if (int in = open(entry.text.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW); in >= 0)
			{
				int place = open(entry.file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666), cut = 0;
				if (place < 0 || !Gv_Copy_Text_In(in, place, entry.file, &failed, &cut))
					failed = place < 0 ? errno : failed;
				if (place >= 0 && close(place) != 0 && !failed)
					failed = errno;
				close(in);
				if (!failed && unlink(entry.text.c_str()) == 0)
					Gv_Save_Step("text removed", entry.text);
			}
			else if (errno != ENOENT)
				failed = errno;
			if (failed && outcome.why.empty())
				outcome.why = entry.file + ": " + std::strerror(failed);
		}
	for (const std::string &folder : folders)
		Gv_Sync_Folder(folder + ".");
	if (!outcome.why.empty())
	{
		outcome.state = JOURNAL_OUTCOME::FAILED;
		return outcome;
	}
	unlink(journal.c_str());
	Gv_Sync_Folder(journal);
	outcome.state = JOURNAL_OUTCOME::FINISHED;
	return outcome;
}

JOURNAL_OUTCOME Gv_Finish_Interrupted_Save(const std::string &project_path)
{
	JOURNAL_OUTCOME outcome = Gv_Finish_Journal(Gv_Save_Journal(project_path));
	std::string spare = Gv_Spare_Save_Journal(project_path);
	if (outcome.state != JOURNAL_OUTCOME::NONE || spare.empty())
		return outcome;
	return Gv_Finish_Journal(spare);
}
