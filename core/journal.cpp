#include "core/journal.h"

#include "core/gvassert.h"
#include "core/nameact.h"
#include "core/projnames.h"
#include "core/textline.h"
#include "core/tracelog.h"
#include "core/workstep.h"

#include <atomic>
#include <cerrno>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>

ssize_t (*gv_in_place_write)(int fd, const void *text, size_t size) = ::write;
int (*gv_sync)(int fd) = ::fsync;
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
const char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
// More than any project's files take: a larger file is no journal of ours.
const off_t MOST_JOURNAL_BYTES = off_t(16) << 20;
// A name in a journal is a file's name alone.
const size_t MOST_NAME = NAME_MAX;
// How many names a journal put aside may take before it is left where it is.
const int MOST_KEPT_NAMES = 100;

void Trace(const std::string &message, int line)
{
	Trace_Log(message.c_str(), "journal", line);
}

uint64_t Check(const char *text, size_t size)
{
	uint64_t hash = 14695981039346656037ULL;
	for (size_t i = 0; i < size; ++i)
	{
		hash ^= static_cast<unsigned char>(text[i]);
		hash *= 1099511628211ULL;
	}
	return hash;
}

std::string End_Line(const char *text, size_t size, size_t entries)
{
	char end[64];
	std::snprintf(end, sizeof end, "end %zu %016llx\n", entries, static_cast<unsigned long long>(Check(text, size)));
	return end;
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

// A name as a message shows it: in quotes, control bytes spelt out, cut when long.
std::string Shown(const std::string &name)
{
	return "\"" + Gv_Shown_Line(name, MOST_NAME) + "\"";
}

// ".new~" and six letters or digits: the tail of a new text's name.
const size_t NEW_TAIL = sizeof NEW_MARK - 1 + 6;

bool Has_New_Tail(const std::string &text)
{
	return text.size() >= NEW_TAIL && text.compare(text.size() - NEW_TAIL, sizeof NEW_MARK - 1, NEW_MARK) == 0 &&
		std::strspn(text.c_str() + text.size() - 6, LETTERS) == 6;
}

// Whether `text` is a name this program gives the new text of `file`: "<file>.new~" and six
// letters or digits, or ".new~" and six for a name too long (core/safefile.cpp makes them).
bool New_Text_Of(const std::string &text, const std::string &file)
{
	if (!Has_New_Tail(text))
		return false;
	const std::string stem = text.substr(0, text.size() - NEW_TAIL);
	return stem == file || (stem.empty() && file.size() + NEW_TAIL > MOST_NAME);
}

// Whether `text` is the new text of a file of another name that `file` of the project's, a
// symbolic link, names beside it: "<name>.new~" and six, the name a file's alone, none of
// the project's own (whose texts are named as their own), nor a journal, a lock, or a new text.
bool Linked_Text_Of(const std::string &text, const std::string &file, const std::string &base)
{
	if (!Has_New_Tail(text))
		return false;
	const std::string stem = text.substr(0, text.size() - NEW_TAIL);
	std::string lower = stem;
	for (char &c : lower)
		c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
	const bool lock = lower.size() >= 5 && lower.compare(lower.size() - 5, 5, ".lock") == 0;
	return !stem.empty() && stem != file && stem != "." && stem != ".." && stem.find('/') == std::string::npos &&
		!Gv_Own_Project_Name(stem, base) && !lock && lower.find(".saving") == std::string::npos &&
		lower.find(NEW_MARK) == std::string::npos;
}

// The name in the project's folder that an entry's text is put in place of: the file's own,
// or the file its symbolic link names beside it (the text's name without its tail).
std::string Place_Of(const JOURNAL_ENTRY &entry)
{
	if (entry.kind == JOURNAL_ENTRY::REMOVE || New_Text_Of(entry.text, entry.file))
		return entry.file;
	return entry.text.substr(0, entry.text.size() - NEW_TAIL);
}

// The name a fault names: one with a folder, of another project's, or of none.
std::string Not_Own(const std::string &name)
{
	if (name.find('/') != std::string::npos || name == "." || name == "..")
		return "it names " + Shown(name) + ", which is outside the project's folder";
	return "it names " + Shown(name) + ", which is none of the project's own files";
}

enum NAME_READ
{
	NAME_READ_OK,
	NAME_READ_CUT, // the text ends within it
	NAME_READ_BAD
};

// A name as the journal gives it: "<length>:<bytes>" and the character after it.
NAME_READ Read_Name(const std::string &text, size_t &at, std::string &name, char after)
{
	size_t length = 0, i = at;
	for (; i < text.size() && text[i] != ':'; ++i)
	{
		if (text[i] < '0' || text[i] > '9' || i - at >= 4)
			return NAME_READ_BAD;
		length = length * 10 + static_cast<size_t>(text[i] - '0');
	}
	if (i == text.size())
		return NAME_READ_CUT;
	if (i == at || length == 0 || length > MOST_NAME)
		return NAME_READ_BAD;
	if (text.size() - (i + 1) <= length)
		return NAME_READ_CUT;
	if (text[i + 1 + length] != after)
		return NAME_READ_BAD;
	name.assign(text, i + 1, length);
	if (name.find('\0') != std::string::npos)
		return NAME_READ_BAD;
	at = i + 2 + length;
	return NAME_READ_OK;
}

// A folder to act in by its descriptor: the files a journal names are looked up in it alone.
int Open_Folder(const std::string &folder)
{
	return open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// What stands under the name in the folder, unfollowed: 0 when nothing does; else a fault.
std::string Not_A_File(int folder, const std::string &name)
{
	struct stat info;
	if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
		return errno == ENOENT ? std::string() : Shown(name) + " cannot be looked at (" + std::strerror(errno) + ")";
	if (S_ISLNK(info.st_mode))
		return Shown(name) + " is a symbolic link";
	if (!S_ISREG(info.st_mode))
		return Shown(name) + " is not a file";
	return std::string();
}

// The names of the folder's files that have several, from a listing of the folder made when
// first asked: a journal of many entries beside many files lists the folder once, not once an
// entry. A file's names are never counted on the listing's word alone: the count is the
// file's own (st_nlink, of the file as opened), and each name the listing gave it is looked
// at again as it is asked; when they fall short, the folder is listed anew. So a name that
// was removed, or renamed over another, since the listing is not counted.
class FOLDER_NAMES
{
public:
	explicit FOLDER_NAMES(int folder_) : folder(folder_) {}
	// Whether the file named `name` in the folder, as looked at (`file`, and its descriptor
	// `fd` when it is open, -1 when not), has names outside the folder.
	bool Outside(const struct stat &file, const std::string &name, int fd)
	{
		if (file.st_nlink <= 1)
			return false;
		if (!listed)
			List();
		nlink_t here = In_Folder(file, name);
		if (here < file.st_nlink)
		{
			List();
			here = In_Folder(file, name);
		}
		// Names made or removed while they were counted leave the count unsure.
		struct stat now;
		if (fd >= 0 && (fstat(fd, &now) != 0 || now.st_nlink != file.st_nlink))
			return true;
		return here < file.st_nlink;
	}

private:
	// Whether `name` in the folder is the file now.
	bool Names(const std::string &name, const struct stat &file) const
	{
		struct stat info;
		return fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && info.st_dev == file.st_dev &&
			info.st_ino == file.st_ino;
	}
	// The file's names in the folder that are its names now: those the listing gave it, and
	// its own name.
	nlink_t In_Folder(const struct stat &file, const std::string &name) const
	{
		nlink_t count = 0;
		bool own = false;
		auto found = names.find(file.st_ino);
		if (file.st_dev == device && found != names.end())
			for (const std::string &other : found->second)
				if (Names(other, file))
				{
					++count;
					own = own || other == name;
				}
		return own || !Names(name, file) ? count : count + 1;
	}
	void List()
	{
		listed = true;
		names.clear();
		struct stat own;
		std::vector<GV_FOLDER_ENTRY> listing;
		if (fstat(folder, &own) != 0 || Gv_List_Folder(folder, listing))
			return;
		device = own.st_dev;
		for (const GV_FOLDER_ENTRY &entry : listing)
		{
			struct stat info;
			// A folder has no second name; any other entry may be one.
			if (entry.type != DT_DIR && fstatat(folder, entry.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
				info.st_dev == device && !S_ISDIR(info.st_mode) && info.st_nlink > 1)
				names[info.st_ino].push_back(entry.name);
		}
	}

	int folder;
	bool listed = false;
	dev_t device = 0;
	std::unordered_map<ino_t, std::vector<std::string>> names;
};

// Whether the project's file `link` in the folder is a symbolic link to the file `place`
// beside it: "" when it is, else the fault. Nothing at its end yet (a save makes the file
// there), its own text names that file in the folder.
std::string Link_Fault(int folder, const std::string &link, const std::string &place)
{
	const std::string fault = Shown(link) + " is no symbolic link to " + Shown(place) + " beside it";
	struct stat own, end, there;
	if (fstatat(folder, link.c_str(), &own, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(own.st_mode))
		return fault;
	if (fstatat(folder, link.c_str(), &end, 0) == 0)
		return fstatat(folder, place.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && there.st_dev == end.st_dev &&
				there.st_ino == end.st_ino
			? std::string()
			: fault;
	if (errno != ENOENT)
		return fault;
	// The link's whole text, however long: its size as looked at, and one byte more to see
	// that it did not grow since.
	std::vector<char> named(static_cast<size_t>(own.st_size) + 1);
	const ssize_t length = readlinkat(folder, link.c_str(), named.data(), named.size());
	if (length <= 0 || static_cast<size_t>(length) >= named.size())
		return fault;
	const std::string to(named.data(), static_cast<size_t>(length));
	const size_t slash = to.find_last_of('/');
	if (to.compare(slash == std::string::npos ? 0 : slash + 1, std::string::npos, place) != 0)
		return fault;
	if (slash == std::string::npos)
		return std::string();
	struct stat here, its;
	const std::string its_folder = slash == 0 ? std::string("/") : to.substr(0, slash);
	return fstat(folder, &here) == 0 && fstatat(folder, its_folder.c_str(), &its, 0) == 0 && its.st_dev == here.st_dev &&
			its.st_ino == here.st_ino
		? std::string()
		: fault;
}

// The journal's text, read whole through a descriptor of its own (a link is not followed, a
// pipe does not block, no more than a journal can hold is read); "" and 0 when it is none.
// `error` is set when it cannot be opened, `fault` when it is there but no journal file.
int Read_Journal_File(const std::string &path, std::string &text, int &error, std::string &fault)
{
	error = 0;
	int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
	if (fd < 0)
	{
		error = errno;
		if (error == ELOOP)
			fault = "it is a symbolic link";
		return 0;
	}
	struct stat info;
	if (fstat(fd, &info) != 0)
		error = errno;
	else if (!S_ISREG(info.st_mode))
		fault = "it is not a file";
	else if (info.st_size > MOST_JOURNAL_BYTES)
		fault = "it is larger than any save's journal (" + std::to_string(info.st_size) + " bytes)";
	if (error || !fault.empty())
	{
		close(fd);
		return 0;
	}
	text.reserve(static_cast<size_t>(info.st_size));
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
		if (text.size() > static_cast<size_t>(MOST_JOURNAL_BYTES))
		{
			fault = "it is larger than any save's journal";
			break;
		}
	}
	close(fd);
	return !error && fault.empty();
}

} // namespace

std::string Gv_Put_Journal_Aside(const std::string &journal, int &error)
{
	error = 0;
	for (int n = 1; n <= MOST_KEPT_NAMES; ++n)
	{
		const std::string kept = journal + (n == 1 ? std::string(".kept") : ".kept-" + std::to_string(n));
		if (renameat2(AT_FDCWD, journal.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE) == 0)
			return kept;
		if (errno == EINVAL || errno == ENOSYS)
		{
			// A file system without the question "only where nothing stands": asked first.
			struct stat there;
			if (fstatat(AT_FDCWD, kept.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0)
				continue;
			if (rename(journal.c_str(), kept.c_str()) == 0)
				return kept;
		}
		if (errno != EEXIST && errno != ENOTEMPTY && errno != EINVAL && errno != ENOSYS)
		{
			error = errno;
			return std::string();
		}
	}
	error = EEXIST;
	return std::string();
}

namespace {

JOURNAL_OUTCOME Refused(JOURNAL_OUTCOME outcome, const std::string &why)
{
	outcome.state = JOURNAL_OUTCOME::REFUSED;
	outcome.why = why;
	outcome.files.clear();
	int error = 0;
	outcome.kept = Gv_Put_Journal_Aside(outcome.journal, error);
	if (outcome.kept.empty())
		outcome.why += "; it could not be put aside (" + std::string(std::strerror(error)) + ") and stays as it is";
	Trace(outcome.journal + " is refused: " + outcome.why + (outcome.kept.empty() ? "" : "; kept as " + outcome.kept),
		__LINE__);
	return outcome;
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
	return End_Line(text.data(), text.size(), entries);
}

JOURNAL_STATE Read_Journal_Text(const std::string &text, std::vector<JOURNAL_ENTRY> &entries, std::string *fault)
{
	entries.clear();
	size_t line = 1;
	auto damaged = [&](const std::string &why) {
		if (fault)
			*fault = why;
		return JOURNAL_DAMAGED;
	};
	const size_t heading = sizeof HEADING - 1;
	if (text.compare(0, heading, HEADING, std::min(heading, text.size())) != 0)
		return damaged("its first line is not a save journal's");
	if (text.size() < heading)
		return JOURNAL_CUT;
	size_t at = heading;
	while (at < text.size())
	{
		++line;
		const char kind = text[at];
		if ((kind == 'R' || kind == 'C' || kind == 'D') && (at + 1 == text.size() || text[at + 1] == ' '))
		{
			JOURNAL_ENTRY entry;
			entry.kind = kind == 'C' ? JOURNAL_ENTRY::COPY : kind == 'D' ? JOURNAL_ENTRY::REMOVE : JOURNAL_ENTRY::RENAME;
			size_t next = at + 2;
			NAME_READ read = next > text.size() ? NAME_READ_CUT : NAME_READ_OK;
			if (read == NAME_READ_OK && entry.kind != JOURNAL_ENTRY::REMOVE)
				read = Read_Name(text, next, entry.text, ' ');
			if (read == NAME_READ_OK)
				read = Read_Name(text, next, entry.file, '\n');
			if (read == NAME_READ_CUT)
				return JOURNAL_CUT;
			if (read == NAME_READ_BAD)
				return damaged("line " + std::to_string(line) + " is no journal line");
			entries.push_back(std::move(entry));
			at = next;
			continue;
		}
		const std::string end = End_Line(text.data(), at, entries.size());
		const size_t left = text.size() - at;
		if (text.compare(at, std::min(left, end.size()), end, 0, std::min(left, end.size())) == 0)
		{
			if (left < end.size())
				return JOURNAL_CUT;
			if (left > end.size())
				return damaged("there is more after its end line");
			return JOURNAL_WHOLE;
		}
		if (text.compare(at, 4, "end ", 0, std::min<size_t>(4, left)) == 0)
			return damaged("its end line (line " + std::to_string(line) + ") does not count or check the lines before it");
		return damaged("line " + std::to_string(line) + " is no journal line");
	}
	return JOURNAL_CUT;
}

int Read_Journal_Text(const std::string &text, std::vector<JOURNAL_ENTRY> &entries)
{
	return Read_Journal_Text(text, entries, nullptr) == JOURNAL_WHOLE;
}

std::string Journal_Entry_Fault(const JOURNAL_ENTRY &entry, const std::string &base)
{
	if (!Gv_Own_Project_Name(entry.file, base))
		return Not_Own(entry.file);
	if (entry.kind == JOURNAL_ENTRY::REMOVE)
	{
		// The project file is written by every save of it: none removes it. Its base is
		// compared as the file system compares names, its extension in any case.
		if (entry.file.size() == base.size() + 4 && entry.file.compare(0, base.size(), base) == 0 &&
			strcasecmp(entry.file.c_str() + base.size(), ".gvf") == 0)
			return "it names the project file " + Shown(entry.file) + " to go";
		return std::string();
	}
	if (!New_Text_Of(entry.text, entry.file) && !Linked_Text_Of(entry.text, entry.file, base))
		return "it names " + Shown(entry.text) + " as the new text of " + Shown(entry.file) +
			", and that is no name this program gives one";
	return std::string();
}

std::string Journal_Entries_Fault(const std::vector<JOURNAL_ENTRY> &entries, const std::string &base)
{
	std::unordered_set<std::string> written;
	for (const JOURNAL_ENTRY &entry : entries)
	{
		std::string fault = Journal_Entry_Fault(entry, base);
		if (!fault.empty())
			return fault;
		if (entry.kind != JOURNAL_ENTRY::REMOVE)
			written.insert(entry.file);
	}
	// A file goes only where the set puts files of its own, and never one it writes.
	for (const JOURNAL_ENTRY &entry : entries)
		if (entry.kind == JOURNAL_ENTRY::REMOVE && (written.empty() || written.count(entry.file)))
			return "it names " + Shown(entry.file) + " to go, which the save " +
				(written.empty() ? "replaces with no file of its own" : "writes");
	return std::string();
}

std::string Journal_Base(const std::string &journal)
{
	std::string name = Name_Of(journal);
	const size_t dot = name.rfind('.');
	return dot == std::string::npos ? name : name.substr(0, dot);
}

int Read_Whole_Journal(const std::string &path, std::vector<JOURNAL_ENTRY> &entries)
{
	std::string text, fault;
	int error = 0;
	entries.clear();
	return Read_Journal_File(path, text, error, fault) && Read_Journal_Text(text, entries, nullptr) == JOURNAL_WHOLE;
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
	const std::string key = full.empty() ? project_path : full.lexically_normal().string();
	char name[64];
	std::snprintf(name, sizeof name, "save-%016llx.saving", static_cast<unsigned long long>(Check(key.data(), key.size())));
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
	if (!*error)
		*error = Gv_Sync(place);
	if (!*error)
		Gv_Save_Step("copied", path);
	return *error == 0;
}

int Gv_Sync(int fd)
{
	// A sync waits for the disk, for as long as other programs keep it busy: the windows are
	// kept painted meanwhile, as for the files' own syncs.
	if (Gv_Work_Wait([fd] { return gv_sync(fd); }) == 0 || errno == EINVAL)
		return 0;
	return errno;
}

int Gv_Sync_Folder(const std::string &path)
{
	const size_t slash = path.find_last_of('/');
	const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash ? slash : 1);
	int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (fd < 0)
		return 0;
	const int error = Gv_Sync(fd);
	close(fd);
	return error;
}

int Gv_Sync_Folder(int folder)
{
	int fd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (fd < 0)
		return 0;
	const int error = Gv_Sync(fd);
	close(fd);
	return error;
}

namespace {

// Opens, never through a link, the file an entry acts on in the folder, and checks it as
// opened (`opened`): a plain file of the folder's file system (`device`). "" and its
// descriptor (-1 when nothing stands there and it is not to be made), else why it is not
// acted on (or `error`, the system's reason).
std::string Open_Checked(int folder, const std::string &name, int flags, dev_t device, int &fd, struct stat &opened,
	int &error)
{
	fd = openat(folder, name.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0666);
	if (fd < 0)
	{
		error = errno == ENOENT ? 0 : errno;
		return errno == ELOOP ? "it is a symbolic link" : std::string();
	}
	std::string fault;
	if (fstat(fd, &opened) != 0)
		error = errno;
	else if (!S_ISREG(opened.st_mode))
		fault = "it is not a file";
	else if (opened.st_dev != device)
		fault = "it stands on another file system than its folder";
	if (fault.empty() && !error)
	{
		fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
		return fault;
	}
	close(fd);
	fd = -1;
	return fault;
}

// The folders a journal acts in, held open from its check to its end: the project's, whose
// files it names, and its own, where their new texts stand.
struct JOURNAL_FOLDERS
{
	std::string folder, own_folder; // their paths, the last slash kept ("" for the current one)
	std::string name;               // the journal's name in its own
	int files_at = -1, texts_at = -1;
	dev_t files_device = 0, texts_device = 0;

	JOURNAL_FOLDERS() = default;
	JOURNAL_FOLDERS(const JOURNAL_FOLDERS &) = delete;
	JOURNAL_FOLDERS &operator=(const JOURNAL_FOLDERS &) = delete;
	~JOURNAL_FOLDERS()
	{
		for (int at : {files_at, texts_at})
			if (at >= 0)
				close(at);
	}
	// Opens both for the journal `journal` of the project whose journal's place is `place`:
	// "" when they are, else why not.
	std::string Open(const std::string &journal, const std::string &place)
	{
		folder = Folder_Of(place);
		own_folder = Folder_Of(journal);
		name = Name_Of(journal);
		struct stat files, texts;
		files_at = Open_Folder(folder);
		if (files_at < 0 || fstat(files_at, &files) != 0)
			return (folder.empty() ? std::string(".") : folder) + ": " + std::strerror(errno);
		texts_at = Open_Folder(own_folder);
		if (texts_at < 0 || fstat(texts_at, &texts) != 0)
			return (own_folder.empty() ? std::string(".") : own_folder) + ": " + std::strerror(errno);
		files_device = files.st_dev;
		texts_device = texts.st_dev;
		return std::string();
	}
};

// What one act of a whole journal came to.
struct ACT
{
	int error = 0;          // the system's reason it failed
	std::string refused;    // why it was not done: what stands under a name is not what was checked
	bool text_lost = false; // the new text it names became another file: the journal is not acted on again
	bool changed = false;   // the file holds its new text, or is gone
	bool cut = false;       // the file was cut and its text not copied in whole
};

// Renames an entry's new text into its file's place (`place`, whose path is `path`), checked
// on what is acted on at that moment (Gv_Rename_Checked): the text as opened is a plain file
// of one name, and what stands in the place after the rename is that text, still of one name;
// else it is taken back out and both files are kept as they were. The old file goes only once
// the text stands in its place. A text no longer there was renamed in before: nothing is done.
ACT Rename_In(const JOURNAL_FOLDERS &at, const JOURNAL_ENTRY &entry, const std::string &place, const std::string &path)
{
	ACT act;
	int in = -1;
	struct stat opened;
	act.refused = Open_Checked(at.texts_at, entry.text, O_RDONLY, at.texts_device, in, opened, act.error);
	if (in >= 0 && opened.st_nlink != 1)
		act.refused = "its new text " + Shown(entry.text) + " has other names (hard links)";
	else if (!act.refused.empty())
		act.refused = "its new text " + Shown(entry.text) + ": " + act.refused;
	act.text_lost = !act.refused.empty();
	if (in < 0 || act.text_lost)
	{
		if (in >= 0)
			close(in);
		return act;
	}
	Gv_Save_Step("text checked", path);
	char aside[GV_NAME_ROOM];
	Gv_New_Text_Name(aside, place.c_str());
	const GV_RENAME_CHECKED done = Gv_Rename_Checked(at.texts_at, entry.text.c_str(), at.files_at, place.c_str(), aside, opened);
	if (done.error == ENOENT)
	{
		act.refused = "its new text " + Shown(entry.text) + " was gone as it was put in place";
		act.text_lost = true;
	}
	else if (done.error)
		act.error = done.error;
	else if (done.other)
	{
		act.refused = "its new text " + Shown(entry.text) + " became another file as it was put in place; " +
			(done.back ? "it could not be taken back out of the file's place (" + std::string(std::strerror(done.back)) + ")"
					   : std::string("both are kept as they were"));
		act.text_lost = true;
	}
	else
	{
		act.changed = true;
		Gv_Save_Step("renamed", path);
	}
	close(in);
	return act;
}

// Copies an entry's text into its file where it stands, checked on what is acted on: the
// text as opened is a plain file, and the file as opened is a plain file of no names outside
// the folder (its names counted after the open). The text goes once its copy is whole. A
// text no longer there was copied in before: nothing is done.
ACT Copy_Into(const JOURNAL_FOLDERS &at, FOLDER_NAMES &names, const JOURNAL_ENTRY &entry, const std::string &place,
	const std::string &path)
{
	ACT act;
	int in = -1, out = -1;
	struct stat text, opened;
	act.refused = Open_Checked(at.texts_at, entry.text, O_RDONLY, at.texts_device, in, text, act.error);
	if (!act.refused.empty())
	{
		act.refused = "its text " + Shown(entry.text) + ": " + act.refused;
		act.text_lost = true;
	}
	if (in < 0)
		return act;
	// Into the file where it stands, never through a link, nor into what is no file, nor
	// into a file with names outside the folder.
	act.refused = Open_Checked(at.files_at, place, O_WRONLY | O_CREAT, at.files_device, out, opened, act.error);
	if (out >= 0 && names.Outside(opened, place, out))
		act.refused = "it has other names outside the project's folder (hard links); it is left as it is";
	else if (out >= 0)
	{
		int cut = 0;
		act.changed = Gv_Copy_Text_In(in, out, path, &act.error, &cut) != 0;
		act.cut = cut && !act.changed;
	}
	else if (act.refused.empty() && !act.error)
		act.error = ENOENT;
	if (out >= 0 && close(out) != 0 && !act.error)
		act.error = errno;
	// The text copied goes, that file alone: one that took its name since stays.
	char aside[GV_NAME_ROOM];
	std::memcpy(aside, entry.text.c_str(), entry.text.size() + 1);
	if (!act.error && act.refused.empty() && Gv_Remove_Checked(at.texts_at, entry.text.c_str(), aside, text) == 0)
		Gv_Save_Step("text removed", at.own_folder + entry.text);
	close(in);
	return act;
}

// Removes a file the new set has none of.
ACT Remove_Gone(const JOURNAL_FOLDERS &at, const JOURNAL_ENTRY &entry, const std::string &path)
{
	ACT act;
	act.changed = unlinkat(at.files_at, entry.file.c_str(), 0) == 0;
	if (act.changed)
		Gv_Save_Step("removed", path);
	else if (errno != ENOENT)
		act.error = errno;
	return act;
}

// Why the entries are not to be acted on, looked at in the folders now ("" when they are):
// each file a plain file (or none yet), a link of the project's leading to its file beside
// it, a file to copy into of no names outside the folder, a text to rename of one name.
std::string Entries_Fault_Now(const JOURNAL_FOLDERS &at, FOLDER_NAMES &names, const std::vector<JOURNAL_ENTRY> &entries)
{
	for (const JOURNAL_ENTRY &entry : entries)
	{
		Gv_Work_Step();
		const std::string place = Place_Of(entry);
		std::string fault = place == entry.file ? std::string() : Link_Fault(at.files_at, entry.file, place);
		if (fault.empty())
			fault = Not_A_File(at.files_at, place);
		// A text copied in reaches every other name of the file, wherever it stands; a text
		// renamed in makes the project's file one with its other names.
		struct stat info;
		if (fault.empty() && entry.kind == JOURNAL_ENTRY::COPY &&
			fstatat(at.files_at, place.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && names.Outside(info, place, -1))
			fault = Shown(place) + " has other names outside the project's folder (hard links)";
		if (fault.empty() && entry.kind != JOURNAL_ENTRY::REMOVE)
			fault = Not_A_File(at.texts_at, entry.text);
		if (fault.empty() && entry.kind == JOURNAL_ENTRY::RENAME &&
			fstatat(at.texts_at, entry.text.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && info.st_nlink > 1)
			fault = Shown(entry.text) + " has other names (hard links)";
		if (!fault.empty())
			return fault;
	}
	return std::string();
}

// Removes the journal, once what it did lasts a power cut; `outcome` says how it ended.
JOURNAL_OUTCOME End_Journal(const JOURNAL_FOLDERS &at, JOURNAL_OUTCOME outcome, JOURNAL_OUTCOME::STATE done)
{
	if (unlinkat(at.texts_at, at.name.c_str(), 0) != 0 && errno != ENOENT)
		outcome.why = outcome.journal + ": " + std::strerror(errno);
	else if (int failed = Gv_Sync(at.texts_at))
		outcome.why = outcome.journal + ": its removal could not be synced (" + std::strerror(failed) + ")";
	outcome.state = outcome.why.empty() ? done : JOURNAL_OUTCOME::FAILED;
	return outcome;
}

// A journal cut short: nothing had changed yet. The texts go for good before the journal does.
JOURNAL_OUTCOME Undo_Cut(const JOURNAL_FOLDERS &at, const std::vector<JOURNAL_ENTRY> &entries, JOURNAL_OUTCOME outcome)
{
	Gv_Work_Note("Undoing a save cut short");
	for (const JOURNAL_ENTRY &entry : entries)
		if (entry.kind != JOURNAL_ENTRY::REMOVE)
			unlinkat(at.texts_at, entry.text.c_str(), 0);
	if (int failed = Gv_Sync(at.texts_at))
	{
		outcome.why = (at.own_folder.empty() ? std::string(".") : at.own_folder) + ": " + std::strerror(failed);
		outcome.state = JOURNAL_OUTCOME::FAILED;
		return outcome;
	}
	return End_Journal(at, outcome, JOURNAL_OUTCOME::UNDONE);
}

// A whole journal: the copies first, then the renames, then the files that go, as the set
// itself goes, each checked again as it is acted on. A text that became another file leaves
// the journal acted on no more: it is put aside, so that no later open puts in place what
// failed its check.
JOURNAL_OUTCOME Finish_Whole(
	const JOURNAL_FOLDERS &at, FOLDER_NAMES &names, const std::vector<JOURNAL_ENTRY> &entries, JOURNAL_OUTCOME outcome)
{
	const std::string count = std::to_string(entries.size());
	Gv_Work_Note("Finishing a save cut short: " + count + (entries.size() == 1 ? " file" : " files"));
	bool lost = false;
	size_t acted = 0;
	for (JOURNAL_ENTRY::KIND kind : {JOURNAL_ENTRY::COPY, JOURNAL_ENTRY::RENAME, JOURNAL_ENTRY::REMOVE})
		for (const JOURNAL_ENTRY &entry : entries)
		{
			if (entry.kind != kind)
				continue;
			const std::string place = Place_Of(entry), path = at.folder + place;
			const ACT act = kind == JOURNAL_ENTRY::COPY ? Copy_Into(at, names, entry, place, path)
				: kind == JOURNAL_ENTRY::RENAME        ? Rename_In(at, entry, place, path)
													   : Remove_Gone(at, entry, path);
			lost = lost || act.text_lost;
			if (act.changed || act.cut)
				(act.cut ? outcome.cut : outcome.changed).push_back(path);
			if ((act.error || !act.refused.empty()) && outcome.why.empty())
				outcome.why = path + ": " + (act.refused.empty() ? std::string(std::strerror(act.error)) : act.refused);
			if (Gv_Work_Watched())
				Gv_Work_Progress(std::to_string(++acted) + " of " + count + " files");
		}
	// What was done lasts a power cut before the journal goes.
	for (int folder : {at.files_at, at.texts_at})
		if (int failed = Gv_Sync(folder))
			if (outcome.why.empty())
			{
				const std::string &named = folder == at.files_at ? at.folder : at.own_folder;
				outcome.why = (named.empty() ? std::string(".") : named) + ": " + std::strerror(failed);
			}
	if (outcome.why.empty())
		return End_Journal(at, outcome, JOURNAL_OUTCOME::FINISHED);
	outcome.state = JOURNAL_OUTCOME::FAILED;
	if (lost)
	{
		int error = 0;
		outcome.kept = Gv_Put_Journal_Aside(outcome.journal, error);
		Trace(outcome.journal + " is not acted on again: " + outcome.why +
				(outcome.kept.empty() ? "; it could not be put aside (" + std::string(std::strerror(error)) + ")"
									  : "; kept as " + outcome.kept),
			__LINE__);
	}
	return outcome;
}

} // namespace

JOURNAL_OUTCOME Gv_Finish_Journal(const std::string &journal, const std::string &place)
{
	JOURNAL_OUTCOME outcome;
	outcome.journal = journal;
	std::string text, fault;
	int error = 0;
	if (!Read_Journal_File(journal, text, error, fault))
	{
		if (!fault.empty())
			return Refused(outcome, fault);
		if (error != ENOENT)
		{
			outcome.state = JOURNAL_OUTCOME::FAILED;
			outcome.why = journal + ": " + std::strerror(error);
		}
		return outcome;
	}
	std::vector<JOURNAL_ENTRY> entries;
	const JOURNAL_STATE state = Read_Journal_Text(text, entries, &fault);
	if (state == JOURNAL_DAMAGED)
		return Refused(outcome, "it is not a whole journal: " + fault);
	text = std::string();
	fault = Journal_Entries_Fault(entries, Journal_Base(place));
	if (!fault.empty())
		return Refused(outcome, fault);
	// The files named are looked up in the project's folder, their new texts in the journal's,
	// and nothing else: a name is a file's alone.
	JOURNAL_FOLDERS at;
	outcome.why = at.Open(journal, place);
	if (!outcome.why.empty())
	{
		outcome.state = JOURNAL_OUTCOME::FAILED;
		return outcome;
	}
	FOLDER_NAMES names(at.files_at);
	fault = Entries_Fault_Now(at, names, entries);
	if (!fault.empty())
		return Refused(outcome, fault);
	for (const JOURNAL_ENTRY &entry : entries)
		outcome.files.push_back(at.folder + entry.file);
	Gv_Save_Step("journal checked", journal);
	if (state == JOURNAL_CUT)
		return Undo_Cut(at, entries, outcome);
	return Finish_Whole(at, names, entries, outcome);
}

std::string Gv_New_Text_File(const std::string &name)
{
	const size_t tail = sizeof NEW_MARK - 1 + 6;
	if (name.size() <= tail || !New_Text_Of(name, name.substr(0, name.size() - tail)))
		return std::string();
	return name.substr(0, name.size() - tail);
}

void Gv_Texts_Journalled_Beside(const std::vector<GV_FOLDER_ENTRY> &listing, const std::string &folder,
	const std::string &except, std::unordered_set<std::string> &named)
{
	std::vector<std::string> journals;
	for (const GV_FOLDER_ENTRY &entry : listing)
	{
		const size_t length = entry.name.size();
		if (length > 7 && entry.name.compare(length - 7, 7, ".saving") == 0 && folder + entry.name != except)
			journals.push_back(entry.name);
	}
	for (const std::string &journal : journals)
	{
		// A journal cut short names the texts its own project's next open removes.
		std::vector<JOURNAL_ENTRY> entries;
		Read_Whole_Journal(folder + journal, entries);
		for (const JOURNAL_ENTRY &entry : entries)
			named.insert(entry.text);
	}
}

int Gv_Remove_Left_Text(int folder, const std::string &name)
{
	if (!Has_New_Tail(name) || name.size() >= GV_NAME_ROOM)
		return 0;
	int fd = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
	if (fd < 0)
		return 0;
	struct stat found;
	int removed = fstat(fd, &found) == 0 && S_ISREG(found.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0;
	if (removed)
	{
		// Removed under a private name of its kind, while it is still the file locked (held
		// locked there, no other sweep takes it): another file that took the name since stays.
		char aside[GV_NAME_ROOM];
		std::memcpy(aside, name.c_str(), name.size() + 1);
		removed = Gv_Remove_Checked(folder, name.c_str(), aside, found) == 0;
	}
	close(fd);
	return removed;
}

namespace {

// Removes the new files a save left in the project's folder under the project's own names
// (its base as the file system compares names: never those of a project whose name differs
// in case) that no whole journal names: those nobody holds locked (a save being written holds
// its own). The names removed.
std::vector<std::string> Sweep_Project_Folder(const std::string &place)
{
	std::vector<JOURNAL_ENTRY> entries;
	std::unordered_set<std::string> named;
	if (Read_Whole_Journal(place, entries))
		for (const JOURNAL_ENTRY &entry : entries)
			named.insert(entry.text);
	const std::string folder = Folder_Of(place), base = Journal_Base(place), kept = Name_Of(place) + ".kept";
	std::vector<std::string> left, removed, kept_journals;
	const int at = open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
	std::vector<GV_FOLDER_ENTRY> listing;
	if (at < 0 || Gv_List_Folder(at, listing))
	{
		if (at >= 0)
			close(at);
		return removed;
	}
	for (const GV_FOLDER_ENTRY &entry : listing)
	{
		const std::string &name = entry.name, file = Gv_New_Text_File(name);
		if (!file.empty() && Gv_Own_Project_Name(file, base) && !named.count(name))
			left.push_back(name);
		else if (name.compare(0, kept.size(), kept) == 0)
			kept_journals.push_back(name);
	}
	// A journal put aside because a text it names failed its check as the open acted on it
	// keeps what stands under that name, for the user to see.
	for (const std::string &journal : kept_journals)
		if (!left.empty() && Read_Whole_Journal(folder + journal, entries))
			for (const JOURNAL_ENTRY &entry : entries)
				named.insert(entry.text);
	// The engines' files bear the same names in every project of the folder: a new text of
	// one that another project's whole journal names is that save's, for its next open.
	if (!left.empty())
		Gv_Texts_Journalled_Beside(listing, folder, place, named);
	for (const std::string &name : left)
		if (!named.count(name) && Gv_Remove_Left_Text(at, name))
			removed.push_back(folder + name);
	close(at);
	return removed;
}

} // namespace

JOURNAL_OUTCOME Gv_Finish_Interrupted_Save(const std::string &project_path)
{
	const std::string place = Gv_Save_Journal(project_path);
	JOURNAL_OUTCOME outcome = Gv_Finish_Journal(place, place);
	std::string spare = Gv_Spare_Save_Journal(project_path);
	if (outcome.state == JOURNAL_OUTCOME::NONE && !spare.empty())
		outcome = Gv_Finish_Journal(spare, place);
	// A journal that stays may name new files the sweep cannot read of it; one put aside
	// leaves everything as it was, for the user to see first.
	if (outcome.state != JOURNAL_OUTCOME::FAILED && outcome.state != JOURNAL_OUTCOME::REFUSED)
		outcome.swept = Sweep_Project_Folder(place);
	return outcome;
}
