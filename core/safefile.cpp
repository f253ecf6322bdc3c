#include "core/safefile.h"

#include "core/dirlist.h"
#include "core/filestamp.h"
#include "core/gvassert.h"
#include "core/nameact.h"
#include "core/projnames.h"
#include "core/regfile.h"
#include "core/workstep.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

std::map<std::string, std::string> &Held()
{
	static std::map<std::string, std::string> held;
	return held;
}

std::set<std::string> &Unread()
{
	static std::set<std::string> unread;
	return unread;
}

// One spelling per file: "a//b/./c" and "a/b/c" are the same file.
std::string Key(const std::string &path)
{
	return std::filesystem::path(path).lexically_normal().string();
}

} // namespace

const char GV_NO_MEMORY[] = "there is not enough memory; the file is kept as it was.";
const char GV_NO_MEMORY_UNFINISHED[] =
	"there is not enough memory; some files of the save are already new, and opening the project again finishes the "
	"save.";

const char GV_NO_MEMORY_UNBEGUN[] =
	"there is not enough memory; no file of the save was changed yet, and opening the project again finishes the "
	"save.";

// Callers keep room for the longest of the three.
static_assert(sizeof GV_NO_MEMORY_UNBEGUN <= sizeof GV_NO_MEMORY_UNFINISHED && sizeof GV_NO_MEMORY <= sizeof GV_NO_MEMORY_UNFINISHED);

const char *Gv_No_Memory_Reason()
{
	if (!FILE_SET::Left_Unfinished())
		return GV_NO_MEMORY;
	return FILE_SET::Left_Changed() ? GV_NO_MEMORY_UNFINISHED : GV_NO_MEMORY_UNBEGUN;
}

std::string Gv_With_Reason(const std::string &text, const std::string &why)
{
	return why.empty() ? text : text + ": " + why;
}

std::string Gv_Listed(const std::string &lead, const std::vector<std::string> &paths)
{
	if (paths.empty())
		return std::string();
	std::string told = lead;
	for (size_t i = 0; i < paths.size(); ++i)
		told += (i ? ", " : "") + paths[i];
	return told + ".";
}

void Gv_Hold_Files(const std::vector<std::string> &paths, const std::string &why)
{
	for (const std::string &path : paths)
		Held()[Key(path)] = why;
}

std::string Gv_Held_Reason(const std::string &path)
{
	auto found = Held().find(Key(path));
	return found == Held().end() ? std::string() : found->second;
}

void Gv_Keep_Unread(const std::string &path)
{
	Unread().insert(Key(path));
}

int Gv_Unread(const std::string &path)
{
	return Unread().count(Key(path)) ? 1 : 0;
}

void Gv_Forget_Guarded_Files()
{
	Held().clear();
	Unread().clear();
}

void Gv_Swap_Guarded_Files(GV_GUARDED_FILES &other) noexcept
{
	Held().swap(other.held);
	Unread().swap(other.unread);
}

// ---------------------------------------------------------------- replacing a file

int (*gv_new_text_lock)(int fd, int operation) = ::flock;
int (*gv_text_sync)(int fd) = [](int fd) { return gv_sync(fd); };

namespace {

const char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
const char NEW_MARK[] = ".new~";

// Removes a new text of this program's (`fd` open on it) from the folder open as `folder`,
// only while its name still holds it: a file that took the name since stays. 1 when removed.
int Remove_Own_Text(int folder, const char *name, int fd)
{
	struct stat own;
	char aside[GV_NAME_ROOM];
	if (fd < 0 || fstat(fd, &own) != 0 || std::strlen(name) >= sizeof aside)
		return 0;
	std::strcpy(aside, name);
	return Gv_Remove_Checked(folder, name, aside, own) == 0;
}

// Creates a file of no other name beside the file `file` of the folder open as `folder`
// ("<file>.new~" and six characters, or ".new~" and six characters when the name would be
// too long), and names it in `made`. It is locked while it lives (where the file system takes
// locks), so that a later save of the file tells it from one left by a killed program. -1
// (errno set) when it could not be made or locked.
int Create_Beside(int folder, const std::string &file, mode_t mode, std::string &made)
{
	static std::atomic<unsigned long long> counter{0};
	std::string base = file + NEW_MARK;
	if (file.size() + 11 > 255)
		base = NEW_MARK;
	for (int attempt = 0; attempt < 100; ++attempt)
	{
		unsigned long long n = static_cast<unsigned long long>(
			std::chrono::steady_clock::now().time_since_epoch().count());
		n ^= (static_cast<unsigned long long>(getpid()) << 32) ^ (counter++ * 0x9E3779B97F4A7C15ULL);
		std::string name = base;
		for (int i = 0; i < 6; ++i, n /= 36)
			name += LETTERS[n % 36];
		int fd = openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
		if (fd < 0 && errno != EEXIST)
			return -1;
		if (fd < 0)
			continue;
		int locked;
		do
			locked = gv_new_text_lock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
		while (locked == EINTR);
		struct stat made_file;
		if (locked == 0 && fstat(fd, &made_file) != 0)
			locked = errno;
		// Another program's sweep of left files found it first, and removes it: another name.
		if (locked == EWOULDBLOCK || (locked == 0 && made_file.st_nlink == 0))
		{
			close(fd);
			continue;
		}
		// A file system that takes no locks lets no sweep lock it either (a sweep removes only
		// what it locks): the file is as safe unlocked. Any other failure is the save's.
		if (locked && locked != ENOLCK && locked != EINVAL && locked != ENOTSUP && locked != EOPNOTSUPP)
		{
			Remove_Own_Text(folder, name.c_str(), fd);
			close(fd);
			errno = locked;
			return -1;
		}
		made.swap(name); // nothing to allocate once the file exists
		return fd;
	}
	return -1;
}

// A file of no name in the temporary folder, for the text of a file whose folder takes no
// new file.
int Create_Unnamed()
{
	const char *folder = std::getenv("TMPDIR");
	if (!folder || !*folder)
		folder = "/tmp";
	int fd = open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
	if (fd >= 0)
		return fd;
	std::string name = std::string(folder) + "/gvtextXXXXXX";
	fd = mkostemp(&name[0], O_CLOEXEC);
	if (fd >= 0)
		unlink(name.c_str());
	return fd;
}

std::string Folder_Of(const std::string &path)
{
	size_t slash = path.find_last_of('/');
	return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// Removes the new files a killed program left beside the file `file` of the folder open as
// `at` (whose path is `folder`): those nobody holds locked and no journal names.
void Sweep_Left_Files(int at, const std::string &folder, const std::string &file)
{
	std::string base = file + NEW_MARK;
	std::vector<GV_FOLDER_ENTRY> listing;
	if (Gv_List_Folder(at, listing))
		return;
	std::vector<std::string> left_files;
	for (const GV_FOLDER_ENTRY &entry : listing)
	{
		const std::string &name = entry.name;
		if (name.size() == base.size() + 6 && name.compare(0, base.size(), base) == 0 &&
			std::strspn(name.c_str() + base.size(), LETTERS) == 6)
			left_files.push_back(name);
	}
	// A set cut short by a kill leaves its new files for the next open to put in place.
	std::unordered_set<std::string> named;
	if (!left_files.empty())
		Gv_Texts_Journalled_Beside(listing, folder, std::string(), named);
	for (const std::string &name : left_files)
		if (!named.count(name))
			Gv_Remove_Left_Text(at, name);
}

// Gives the new file the old one's extended attributes (its access lists among them).
bool Copy_Attributes(const std::string &from, int to)
{
	ssize_t size = llistxattr(from.c_str(), nullptr, 0);
	if (size < 0)
		return errno == ENOTSUP;
	std::vector<char> names(static_cast<size_t>(size));
	size = size > 0 ? llistxattr(from.c_str(), names.data(), names.size()) : 0;
	if (size < 0)
		return false;
	for (const char *name = names.data(); name < names.data() + size; name += std::strlen(name) + 1)
	{
		ssize_t length = lgetxattr(from.c_str(), name, nullptr, 0);
		std::vector<char> value(static_cast<size_t>(length > 0 ? length : 0));
		if (length > 0)
			length = lgetxattr(from.c_str(), name, value.data(), value.size());
		if (length < 0 || fsetxattr(to, name, value.data(), static_cast<size_t>(length), 0) != 0)
			return false;
	}
	return true;
}

// The folder of `path`, every link on its way resolved, ending with '/'; "" (errno set) when
// it cannot be.
std::string Real_Folder(const std::string &path)
{
	char *real = realpath(Folder_Of(path).c_str(), nullptr);
	if (!real)
		return std::string();
	std::string folder = real;
	std::free(real);
	return folder.back() == '/' ? folder : folder + '/';
}

// The file a symbolic link leads to, through every link on its way: its path with no link
// in it, `missing` set when no file stands there yet; "" (errno set) when it cannot be
// followed.
std::string Link_End(const std::string &link, int &missing)
{
	missing = 0;
	std::string at = link;
	for (int hops = 0; hops < 40; ++hops)
	{
		if (char *real = realpath(at.c_str(), nullptr))
		{
			std::string end = real;
			std::free(real);
			return end;
		}
		struct stat info;
		if (errno != ENOENT || lstat(at.c_str(), &info) != 0)
		{
			// Nothing stands at the end: the file would be made there.
			std::string folder = errno == ENOENT ? Real_Folder(at) : std::string();
			if (folder.empty())
				return folder;
			missing = 1;
			return folder + at.substr(at.find_last_of('/') + 1);
		}
		if (!S_ISLNK(info.st_mode))
			return std::string();
		std::vector<char> text(static_cast<size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1);
		ssize_t length = readlink(at.c_str(), text.data(), text.size());
		if (length < 0 || static_cast<size_t>(length) >= text.size())
			return std::string();
		const std::string named(text.data(), static_cast<size_t>(length));
		at = !named.empty() && named[0] == '/' ? named : Folder_Of(at) + named;
	}
	errno = ELOOP;
	return std::string();
}

// Opens the folder `below` (a path relative to the folder open as `top`; "" for that one)
// one name at a time, never through a symbolic link: what is opened is below `top`, whatever
// stands in place of a folder on the way. -1 (errno set) when it cannot be.
int Open_Below(int top, const std::string &below)
{
	int at = fcntl(top, F_DUPFD_CLOEXEC, 0);
	for (size_t from = 0; at >= 0 && from < below.size();)
	{
		size_t slash = below.find('/', from);
		if (slash == std::string::npos)
			slash = below.size();
		const std::string step = below.substr(from, slash - from);
		from = slash + 1;
		if (step.empty() || step == ".")
			continue;
		const int next = openat(at, step.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
		const int error = errno;
		close(at);
		at = next;
		errno = error;
	}
	return at;
}

// The folder a path stands in ("" for the current one), with its '/'.
std::string Folder_Path(const std::string &path)
{
	return path.substr(0, path.find_last_of('/') + 1);
}

} // namespace

FILE_REPLACEMENT::FILE_REPLACEMENT(const std::string &path_) : path(path_), target(path_)
{
	failure.reserve(256);
	// Memory that runs out while it is prepared leaves no new file behind.
	try
	{
		Prepare();
	}
	catch (...)
	{
		Drop_New_File();
		for (int *open_fd : {&place, &folder, &text_folder})
			if (*open_fd >= 0)
				close(*open_fd);
		throw;
	}
}

void FILE_REPLACEMENT::Prepare()
{
	if (path.empty())
	{
		failure = "the file has no name";
		return;
	}
	struct stat named;
	existed = lstat(target.c_str(), &named) == 0;
	if (existed && S_ISLNK(named.st_mode))
	{
		// The link stays and keeps naming its file, which is replaced beside itself; a
		// folder received from elsewhere may hold a link to any file, so only one naming a
		// file of its own folder, or of a folder below it, is written through.
		int missing = 0;
		target = Link_End(path, missing);
		if (target.empty())
			return Fail(errno);
		const std::string own = Real_Folder(path);
		if (own.empty())
			return Fail(errno);
		if (target.compare(0, own.size(), own) != 0)
		{
			failure = "it is a symbolic link to " + target + ", outside its folder; it is left as it is.";
			return;
		}
		// Its folder is reached from the link's own one name at a time and held: a folder on
		// the way that is a link by now leads elsewhere, and is not followed.
		const int top = open(own.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
		folder = top < 0 ? -1 : Open_Below(top, target.substr(own.size(), Folder_Path(target).size() - own.size()));
		const int error = errno;
		if (top >= 0)
			close(top);
		if (folder < 0 && (error == ELOOP || error == ENOTDIR))
		{
			failure = "it is a symbolic link to " + target + ", outside its folder; it is left as it is.";
			return;
		}
		if (folder < 0)
			return Fail(error);
		name = target.substr(Folder_Path(target).size());
		if (missing)
			return Write_In_Place("a symbolic link");
	}
	else
	{
		if (!existed && errno != ENOENT)
			return Fail(errno);
		const std::string at = Folder_Path(target);
		folder = open(at.empty() ? "." : at.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
		if (folder < 0)
			return Fail(errno);
		name = target.substr(at.size());
	}
	existed = fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0;
	if (!existed)
	{
		if (errno != ENOENT)
			return Fail(errno);
		Sweep_Left_Files(folder, Folder_Path(target), name);
		// A new file: the process's mask gives its mode, as for any new file.
		fd = Create_Beside(folder, name, 0666, text_name);
		if (fd < 0)
			return Fail(errno);
		new_path = Folder_Path(target) + text_name;
		return;
	}
	if (!S_ISREG(named.st_mode))
	{
		failure = "it is not a file";
		return;
	}
	// A file nobody may write stays as it is, whoever the program runs as.
	if ((named.st_mode & 0222) == 0 || faccessat(folder, name.c_str(), W_OK, AT_EACCESS) != 0)
	{
		if ((named.st_mode & 0222) == 0 || errno == EACCES || errno == EPERM)
			failure = "it is read-only; the file is kept as it was.";
		else
			Fail(errno);
		return;
	}
	Sweep_Left_Files(folder, Folder_Path(target), name);
	// Counted again after the sweep: a second name a save killed mid-rename left beside it
	// (core/nameact.h) went with it.
	struct stat swept;
	if (fstatat(folder, name.c_str(), &swept, AT_SYMLINK_NOFOLLOW) == 0 && Gv_Same_File(swept, named))
		named.st_nlink = swept.st_nlink;
	if (named.st_nlink > 1)
		return Write_In_Place("a file with other names");
	if (named.st_uid != geteuid())
		return Write_In_Place("another user's file");
	fd = Create_Beside(folder, name, named.st_mode & 0777, text_name);
	if (fd < 0)
	{
		// A folder that takes no new file may still let the file itself be written.
		if (errno == EACCES || errno == EPERM)
			return Write_In_Place("its folder takes no new file");
		return Fail(errno);
	}
	new_path = Folder_Path(target) + text_name;
	// The old file's group, attributes and mode (the set-group bit too), in that order:
	// a change of group clears the set-group bit. What a new file cannot be given, the old
	// one keeps by being written in place.
	struct stat made;
	const mode_t mode = named.st_mode & 07777;
	bool same = fstat(fd, &made) == 0 && (made.st_gid == named.st_gid || fchown(fd, static_cast<uid_t>(-1), named.st_gid) == 0) &&
	            Copy_Attributes(target, fd) && fchmod(fd, mode) == 0 && fstat(fd, &made) == 0 && made.st_gid == named.st_gid &&
	            (made.st_mode & 07777) == mode;
	if (!same)
	{
		Drop_New_File();
		Write_In_Place("its group, mode or attributes cannot be given to a new file");
	}
}

FILE_REPLACEMENT::~FILE_REPLACEMENT()
{
	Drop_New_File();
	for (int open_fd : {place, folder, text_folder})
		if (open_fd >= 0)
			close(open_fd);
}

void FILE_REPLACEMENT::Drop_New_File()
{
	// Removed while still locked, and only while its name holds it.
	if (!text_name.empty())
		Remove_Own_Text(Text_Folder(), text_name.c_str(), fd);
	if (fd >= 0)
		close(fd);
	fd = -1;
	text_name.clear();
	new_path.clear();
}

void FILE_REPLACEMENT::Leave_New_File()
{
	if (fd >= 0)
		close(fd);
	fd = -1;
	text_name.clear();
	new_path.clear();
}

void FILE_REPLACEMENT::Write_In_Place(const char *why)
{
	in_place = 1;
	in_place_why = why;
	// Opened now, so that a file that cannot be written is refused before any text is made;
	// one still missing (behind a link, followed in Prepare) is made when its text is complete.
	place = openat(folder, name.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
	if (place < 0 && errno != ENOENT)
		return Fail(errno);
	struct stat opened;
	if (place >= 0 && (fstat(place, &opened) != 0 || !S_ISREG(opened.st_mode)))
	{
		failure = "it is not a file";
		return;
	}
	if (place >= 0)
		fcntl(place, F_SETFL, fcntl(place, F_GETFL) & ~O_NONBLOCK);
	// The whole text is written first, beside the file, else under a name in the program's
	// temporary folder (which a journal can name), else in the system's; the file is cut
	// only when it is complete.
	fd = Create_Beside(folder, name, 0600, text_name);
	if (fd >= 0)
		new_path = Folder_Path(target) + text_name;
	else
	{
		const std::string spare = Gv_Temp_Folder();
		text_folder = spare.empty() ? -1 : open(spare.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
		if (text_folder >= 0)
		{
			Sweep_Left_Files(text_folder, spare, name);
			fd = Create_Beside(text_folder, name, 0600, text_name);
			if (fd >= 0)
				new_path = spare + text_name;
		}
	}
	if (fd < 0)
		fd = Create_Unnamed();
	if (fd < 0)
		Fail(errno);
}

void FILE_REPLACEMENT::Fail(int error)
{
	if (!failure.empty())
		return;
	// Into the room kept for it: a failure may be that memory ran out.
	try
	{
		failure.assign(std::strerror(error ? error : EIO));
		if (in_place && cut)
			failure.append("; the file is written where it stands (").append(in_place_why).append(") and is left cut short.");
		else if (renamed)
			failure.append("; the file holds its new text, which may not last a power cut.");
		else if (existed)
			failure.append("; the file is kept as it was.");
		else
			failure.append(".");
	}
	catch (...)
	{
		failure.assign(1, '?');
	}
}

void FILE_REPLACEMENT::Failed(int error)
{
	Fail(error);
}

int FILE_REPLACEMENT::Begin()
{
	if (fd < 0)
		return 0;
	begun = 1;
	return failure.empty();
}

int FILE_REPLACEMENT::Finish()
{
	if (fd < 0)
		return 0;
	begun = 1;
	// A named text of a file written in place is synced too: a journal may name it.
	if ((!in_place || !new_path.empty()) && !finished && failure.empty() &&
		Gv_Work_Wait([this] { return gv_text_sync(fd); }) != 0 && errno != EINVAL)
		Fail(errno);
	finished = 1;
	if (failure.empty())
		return 1;
	Drop_New_File();
	return 0;
}

int FILE_REPLACEMENT::Copy_In(int keep_text)
{
	if (place < 0)
	{
		// Made now: whatever stands in its place since is not written through.
		place = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
		struct stat made;
		if (place >= 0 && (fstat(place, &made) != 0 || !S_ISREG(made.st_mode)))
		{
			close(place);
			place = -1;
			errno = EINVAL;
		}
		if (place < 0)
		{
			Fail(errno);
			Drop_New_File();
			return 0;
		}
		fcntl(place, F_SETFL, fcntl(place, F_GETFL) & ~O_NONBLOCK);
	}
	int error = 0;
	if (!Gv_Copy_Text_In(fd, place, target, &error, &cut))
		Fail(error);
	if (close(place) != 0)
		Fail(errno);
	place = -1;
	// The whole text stays while the journal names it: the next open copies it in.
	if (!failure.empty() && keep_text && !new_path.empty())
		return 0;
	// Without allocating: files saved together are put in place with no memory to be had.
	if (!text_name.empty() && Remove_Own_Text(Text_Folder(), text_name.c_str(), fd) && failure.empty())
		Gv_Save_Step("text removed", new_path);
	if (fd >= 0)
		close(fd);
	fd = -1;
	text_name.clear();
	new_path.clear();
	return failure.empty();
}

int FILE_REPLACEMENT::Commit(int *old_file)
{
	if (old_file)
		*old_file = -1;
	if (!Finish())
		return 0;
	if (in_place)
		return Copy_In();
	return Rename(old_file);
}

int FILE_REPLACEMENT::Rename(int *old_file, int in_set)
{
	if (old_file)
		*old_file = -1;
	// Renamed by its name, and checked at that moment: what then stands in the file's place
	// must be the text written, else it goes back under the text's name and the old file back
	// in its place (Gv_Rename_Checked). The old file, held open across the rename, is the
	// caller's to let go of.
	struct stat own;
	char aside[GV_NAME_ROOM];
	Gv_New_Text_Name(aside, name.c_str());
	GV_RENAME_CHECKED done;
	if (fd < 0 || fstat(fd, &own) != 0)
		done.error = fd < 0 ? EBADF : errno;
	else
		done = Gv_Rename_Checked(Text_Folder(), text_name.c_str(), folder, name.c_str(), aside, own, old_file != nullptr);
	if (done.error || done.other)
	{
		if (done.other)
			Text_Became_Other(done.back);
		else
			Fail(done.error);
		// A set's journal names the new file: the next open tries again (but for a text that
		// became another file: the set then keeps its journal from that open).
		if (!in_set)
			Drop_New_File();
		return 0;
	}
	text_name.clear();
	new_path.clear();
	renamed = 1;
	// Closed only now: its lock tells a later save it is no file left behind.
	close(fd);
	fd = -1;
	Gv_Save_Step("renamed", target);
	if (!in_set)
	{
		// The rename lasts a power cut only once its folder is synced.
		if (int error = Gv_Sync_Folder(folder))
			Fail(error);
		else
			Gv_Save_Step("folder synced", target);
	}
	if (old_file)
		*old_file = done.old_file;
	else if (done.old_file >= 0)
		close(done.old_file);
	return failure.empty();
}

void FILE_REPLACEMENT::Text_Became_Other(int back)
{
	lost = 1;
	if (!failure.empty())
		return;
	// Into the room kept for it, as any failure.
	try
	{
		failure.assign("its new text \"").append(text_name).append("\" became another file as it was put in place; ");
		if (back)
			failure.append("it could not be taken back out of the file's place (").append(std::strerror(back)).append(").");
		else
			failure.append("both are kept as they were.");
	}
	catch (...)
	{
		failure.assign(1, '?');
	}
}

// ---------------------------------------------------------------- project files

namespace {

// A copy put in place at once, whatever set is open (see Gv_Copy_Files).
GV_COPY_RESULT Copy_Alone(const std::string &source, const std::string &target, std::string &why);


ssize_t Stream_Read(void *cookie, char *text, size_t size)
{
	SAFE_FILE::STREAM &stream = *static_cast<SAFE_FILE::STREAM *>(cookie);
	ssize_t n;
	do
		n = read(stream.fd, text, size);
	while (n < 0 && errno == EINTR);
	return n;
}

ssize_t Stream_Write(void *cookie, const char *text, size_t size)
{
	// A long save goes on block by block: its windows are kept painted meanwhile.
	Gv_Work_Step();
	SAFE_FILE::STREAM &stream = *static_cast<SAFE_FILE::STREAM *>(cookie);
	size_t done = 0;
	while (done < size)
	{
		ssize_t n = write(stream.fd, text + done, size - done);
		if (n < 0 && errno == EINTR)
			continue;
		if (n <= 0)
		{
			if (!stream.error)
				stream.error = n < 0 ? errno : ENOSPC;
			break;
		}
		done += static_cast<size_t>(n);
	}
	return static_cast<ssize_t>(done);
}

int Stream_Seek(void *cookie, off64_t *offset, int whence)
{
	SAFE_FILE::STREAM &stream = *static_cast<SAFE_FILE::STREAM *>(cookie);
	off64_t at = lseek64(stream.fd, *offset, whence);
	if (at < 0)
		return -1;
	*offset = at;
	return 0;
}

int Stream_Close(void *cookie)
{
	SAFE_FILE::STREAM &stream = *static_cast<SAFE_FILE::STREAM *>(cookie);
	int closed = close(stream.fd);
	if (closed != 0 && !stream.error)
		stream.error = errno;
	stream.fd = -1;
	return closed;
}

} // namespace

SAFE_FILE::SAFE_FILE(const std::string &path_) : path(path_), set(FILE_SET::Open_Set())
{
	// Without a name the new file would be ".new~" in whatever folder is current.
	if (path.empty())
	{
		refusal = "the file has no name";
		return;
	}
	refusal = Gv_Held_Reason(path);
	if (!refusal.empty())
		return;
	// Another program's change is not written over without the user's word.
	if (!Gv_May_Write(path))
	{
		refusal = GV_CHANGED_ON_DISK;
		changed_on_disk = 1;
		return;
	}
	replacement = std::make_unique<FILE_REPLACEMENT>(path);
	// An unread file written where it stands is kept before it is cut.
	if (replacement->Descriptor() >= 0 && replacement->In_Place() && Gv_Unread(path))
	{
		std::string why;
		if (Copy_Alone(path, path + ".bak", why) != GV_COPIED)
			refusal = "it could not be kept as " + path + ".bak";
		else
			Unread().erase(Key(path));
	}
	if (refusal.empty() && replacement->Begin())
	{
		// The stream has a descriptor of its own: the replacement syncs and closes its one.
		// It keeps the reason of the first write the system refused, which stdio forgets.
		stream = std::make_unique<STREAM>();
		stream->fd = fcntl(replacement->Descriptor(), F_DUPFD_CLOEXEC, 0);
		static const cookie_io_functions_t CALLS = {Stream_Read, Stream_Write, Stream_Seek, Stream_Close};
		file = stream->fd >= 0 ? fopencookie(stream.get(), "w+", CALLS) : nullptr;
		if (file)
		{
			Gv_Work_Writing(path);
			return;
		}
		if (stream->fd >= 0)
			close(stream->fd);
		replacement->Failed(errno);
	}
	if (refusal.empty())
		refusal = replacement->Failure();
	replacement.reset();
}

SAFE_FILE::~SAFE_FILE()
{
	if (file)
		std::fclose(file);
	// A file of a set that was never committed was not written: the set is not whole.
	if (!committed && set && set == FILE_SET::Open_Set())
		try
		{
			set->Failed(path, Refusal().empty() ? "its text could not be made" : Refusal(), changed_on_disk);
		}
		catch (...)
		{
			set->Failed(std::string(), std::string());
		}
}

const std::string &SAFE_FILE::Refusal() const
{
	// A writer that gave up because the system refused a write leaves the reason here.
	if (refusal.empty() && stream && stream->error)
		try
		{
			refusal = std::string(std::strerror(stream->error)) + "; the file is kept as it was.";
		}
		catch (...)
		{
		}
	return refusal;
}

int SAFE_FILE::Keep_Unread_Old()
{
	if (unread_key.empty())
		return 1;
	// The old bytes are copied, whatever names the file has: a second name of the old file
	// (a link) would make a later save of it write where it stands, over the .bak too, and a
	// link's own name would follow the file it names into its new text.
	std::string why;
	GV_COPY_RESULT kept = Copy_Alone(path, bak_path, why);
	if (kept != GV_COPIED && !(kept == GV_NO_SOURCE && access(path.c_str(), F_OK) != 0))
	{
		refusal = "it could not be kept as " + bak_path + (why.empty() ? std::string() : ": " + why);
		return 0;
	}
	Unread().erase(unread_key);
	unread_key.clear();
	return 1;
}

int SAFE_FILE::Finish()
{
	if (!replacement)
		return 0;
	if (ready)
		return 1;
	if (file)
	{
		const bool had_error = std::ferror(file) != 0;
		const int flushed = std::fflush(file);
		int error = flushed != 0 ? errno : 0;
		const int closed = std::fclose(file);
		if (closed != 0 && !error)
			error = errno;
		file = nullptr;
		if (had_error || flushed != 0 || closed != 0)
			replacement->Failed(stream->error ? stream->error : error);
	}
	if (replacement->Finish())
	{
		// What the commit needs is made now: files committed together are put in place
		// with no memory to be had on the way.
		if (!replacement->In_Place() && Gv_Unread(path))
		{
			unread_key = Key(path);
			bak_path = path + ".bak";
		}
		refusal.reserve(256);
		ready = 1;
		return 1;
	}
	refusal = replacement->Failure();
	replacement.reset();
	return 0;
}

int SAFE_FILE::Commit()
{
	if (committed)
		return 1;
	if (!Finish() || !Keep_Unread_Old())
	{
		replacement.reset();
		return 0;
	}
	// Saved with others: it takes its place with the set.
	if (set && set == FILE_SET::Open_Set())
	{
		set->Join(std::move(replacement));
		return committed = 1;
	}
	set = nullptr;
	if (replacement->In_Place() && !FILE_SET::Open_Set())
	{
		// Cut and copied in place: a journal keeps its whole text for the next open.
		std::string journal, spare;
		FILE_SET::Default_Journal(journal, spare);
		FILE_SET alone(journal, spare);
		alone.Join(std::move(replacement));
		committed = alone.Commit();
		refusal = alone.Reason();
		return committed;
	}
	committed = replacement->Commit();
	refusal = replacement->Failure();
	const int renamed = replacement->Renamed();
	replacement.reset();
	// The open project's stamps follow the program's own writes (one whose folder could not
	// be synced too: the file holds it).
	if (committed || renamed)
		Gv_File_Written(path);
	return committed;
}

// ---------------------------------------------------------------- copies

namespace {

// Reads the source into the new file of the replacement; the system's reason when it fails.
GV_COPY_RESULT Copy_Into(int in, FILE_REPLACEMENT &out, std::string &why)
{
	char block[65536];
	for (;;)
	{
		ssize_t count = read(in, block, sizeof block);
		if (count < 0 && errno == EINTR)
			continue;
		if (count < 0)
		{
			why = std::strerror(errno);
			return GV_COPY_FAILED;
		}
		if (count == 0)
			return GV_COPIED;
		for (ssize_t done = 0; done < count;)
		{
			ssize_t wrote = write(out.Descriptor(), block + done, static_cast<size_t>(count - done));
			if (wrote < 0 && errno == EINTR)
				continue;
			if (wrote <= 0)
			{
				out.Failed(wrote < 0 ? errno : EIO);
				return GV_COPY_FAILED;
			}
			done += wrote;
		}
	}
}

// The copy's new file, whole and synced (its target untouched); null for a copy onto itself.
GV_COPY_RESULT Make_Copy(const std::string &source, const std::string &target,
	std::unique_ptr<FILE_REPLACEMENT> &out, std::string &why)
{
	std::error_code error;
	if (std::filesystem::equivalent(source, target, error))
		return GV_COPIED;
	// Only a file is copied: a pipe or a device put in its place never holds the copy up.
	int in = Gv_Open_Regular(source, O_RDONLY);
	if (in < 0)
	{
		const std::string kind = errno == EINVAL ? Gv_Not_A_Plain_File(source) : std::string();
		why = kind.empty() ? std::string(std::strerror(errno)) : "it is " + kind + ", not a file";
		return GV_NO_SOURCE;
	}
	out = std::make_unique<FILE_REPLACEMENT>(target);
	if (out->Descriptor() < 0 || !out->Begin())
	{
		close(in);
		why = out->Failure();
		return GV_NO_DESTINATION;
	}
	GV_COPY_RESULT copied = Copy_Into(in, *out, why);
	close(in);
	if (copied != GV_COPIED)
	{
		if (why.empty())
			why = out->Failure();
		return copied;
	}
	if (!out->Finish())
	{
		why = out->Failure();
		return GV_COPY_FAILED;
	}
	return GV_COPIED;
}

GV_COPY_RESULT Copy_Alone(const std::string &source, const std::string &target, std::string &why)
{
	std::unique_ptr<FILE_REPLACEMENT> out;
	GV_COPY_RESULT copied = Make_Copy(source, target, out, why);
	if (copied != GV_COPIED || !out)
		return copied;
	if (out->Commit())
		return GV_COPIED;
	why = out->Failure();
	return GV_COPY_FAILED;
}

} // namespace

GV_COPY_RESULT Gv_Copy_File(const std::string &source, const std::string &target)
{
	return Gv_Copy_Files({{source, target}}).result;
}

GV_COPY_OUTCOME Gv_Copy_Files(const std::vector<std::pair<std::string, std::string>> &pairs)
{
	GV_COPY_OUTCOME outcome;
	// Part of the set open now, else a set of their own: every copy is complete before any
	// target is replaced.
	FILE_SET set;
	auto Fail = [&](GV_COPY_RESULT result, size_t index, const std::string &why) {
		// A source that is not there is nothing to copy, not a file of the set that failed:
		// the caller says whether it was needed.
		if (result != GV_NO_SOURCE)
			set.Failed(pairs[index].second, why);
		outcome.result = result;
		outcome.index = index;
		outcome.why = why;
		return outcome;
	};
	for (size_t i = 0; i < pairs.size(); ++i)
	{
		std::unique_ptr<FILE_REPLACEMENT> out;
		std::string why;
		GV_COPY_RESULT copied = Make_Copy(pairs[i].first, pairs[i].second, out, why);
		if (copied != GV_COPIED)
			return Fail(copied, i, why);
		if (out)
			set.Join(std::move(out));
	}
	if (set.Commit())
		return outcome;
	outcome.result = GV_COPY_FAILED;
	outcome.why = set.Reason();
	for (size_t i = 0; i < pairs.size(); ++i)
		if (pairs[i].second == set.Failed_File())
			outcome.index = i;
	return outcome;
}
