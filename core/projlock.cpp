#include "core/projlock.h"

#include "core/holder.h"
#include "core/nameact.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <pwd.h>
#include <set>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

const char FIRST_LINE[] = "Gravelon project lock";

// The lock on the whole file, for this descriptor alone.
int Lock_Whole_File(int fd)
{
	struct flock whole = {};
	whole.l_type = F_WRLCK;
	whole.l_whence = SEEK_SET;
	if (fcntl(fd, F_OFD_SETLK, &whole) == 0)
		return 0;
	if (errno != EINVAL)
		return -1;
	// A system without locks of the descriptor: flock's are the descriptor's too.
	return flock(fd, LOCK_EX | LOCK_NB);
}

} // namespace

int (*gv_lock_file)(int fd) = Lock_Whole_File;
void (*gv_lock_step)(const char *step, const std::string &path) = nullptr;

namespace {

void Step(const char *step, const std::string &path)
{
	if (gv_lock_step)
		gv_lock_step(step, path);
}

// 0 when the file is locked now, EAGAIN when another holds it, another error number when the
// file system takes no lock.
int Lock(int fd)
{
	if (gv_lock_file(fd) == 0)
		return 0;
	const int error = errno;
	if (error == EACCES || error == EAGAIN || error == EWOULDBLOCK)
		return EAGAIN;
	return error ? error : ENOLCK;
}

// Errors of a link(2) that say the file system makes no hard links.
bool No_Hard_Links(int error)
{
	return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

// Opens the lock file as outside input: never through a link, never waiting on a pipe.
int Open_Unfollowed(const std::string &path, int flags)
{
	return open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0666);
}

// Whether another holds a lock on the file (read through a descriptor of our own).
int Locked_Elsewhere(const std::string &path)
{
	int fd = Open_Unfollowed(path, O_RDONLY);
	if (fd < 0)
		return 0;
	struct flock whole = {};
	whole.l_type = F_WRLCK;
	whole.l_whence = SEEK_SET;
	int held = fcntl(fd, F_OFD_GETLK, &whole) == 0 && whole.l_type != F_UNLCK;
	close(fd);
	return held;
}

// The beginning of a lock file's text (no more than a lock's text takes).
std::string Text_Of(int fd)
{
	char text[4096];
	ssize_t got;
	do
		got = pread(fd, text, sizeof text, 0);
	while (got < 0 && errno == EINTR);
	return got > 0 ? std::string(text, static_cast<size_t>(got)) : std::string();
}

// A lock's text, or a part of one that its writer left (or nothing): anything else is a file
// of someone's that only carries the lock's name.
int Lock_Text(const std::string &text)
{
	const std::string first = std::string(FIRST_LINE) + "\n";
	return text.compare(0, std::min(text.size(), first.size()), first, 0, std::min(text.size(), first.size())) == 0;
}

// Who a lock's text names; 0 when it names nobody.
int Holder_In(const std::string &text, LOCK_HOLDER &holder)
{
	holder = LOCK_HOLDER();
	int first = 1, named = 0;
	for (size_t at = 0; at < text.size();)
	{
		size_t end = text.find('\n', at);
		std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
		at = end == std::string::npos ? text.size() : end + 1;
		while (!line.empty() && line.back() == '\r')
			line.pop_back();
		if (first)
		{
			first = 0;
			if (line != FIRST_LINE)
				break;
			continue;
		}
		std::string::size_type blank = line.find(' ');
		std::string key = line.substr(0, blank), value = blank == std::string::npos ? "" : line.substr(blank + 1);
		if (key == "host")
			holder.host = value;
		else if (key == "process")
		{
			char *stop = nullptr;
			errno = 0;
			long long number = std::strtoll(value.c_str(), &stop, 10);
			if (stop && *stop == '\0' && number > 0 && errno == 0)
				holder.process = number;
		}
		else if (key == "started")
		{
			char *stop = nullptr;
			errno = 0;
			unsigned long long ticks = std::strtoull(value.c_str(), &stop, 10);
			if (stop && *stop == '\0' && !value.empty() && value[0] != '-' && errno == 0)
				holder.started = ticks;
		}
		else if (key == "since")
			holder.since = value;
		named = 1;
	}
	return named && (!holder.host.empty() || holder.process > 0);
}

// What stands in the lock file's place that is no plain file, in a few words.
const char *Kind_Of(mode_t mode)
{
	return S_ISLNK(mode) ? "a symbolic link"
		: S_ISDIR(mode)  ? "a folder"
		: S_ISFIFO(mode) ? "a named pipe"
		: S_ISSOCK(mode) ? "a socket"
		: S_ISREG(mode)  ? "a file"
						 : "a device";
}

std::string User_Name(uid_t user)
{
	struct passwd entry, *found = nullptr;
	char room[4096];
	if (getpwuid_r(user, &entry, room, sizeof room, &found) == 0 && found && found->pw_name)
		return found->pw_name;
	return "number " + std::to_string(user);
}

std::string Lock_Folder(const std::string &path)
{
	std::string::size_type slash = path.rfind('/');
	return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The lock files this process holds (device and file number): where no locks are, a lock
// file naming this process is held only when it is one of these (another object's), and is
// one left behind otherwise.
std::mutex held_here_lock;
std::set<std::pair<dev_t, ino_t>> held_here;

void Hold_Here(const struct stat &file, bool held)
{
	std::lock_guard<std::mutex> hold(held_here_lock);
	if (held)
		held_here.insert({file.st_dev, file.st_ino});
	else
		held_here.erase({file.st_dev, file.st_ino});
}

bool Held_Here(const struct stat &file)
{
	std::lock_guard<std::mutex> hold(held_here_lock);
	return held_here.count({file.st_dev, file.st_ino}) != 0;
}

// The lock files this process holds, kept where a program ending at once (a signal, its
// display gone) reaches them without allocating or locking: each slot's folder and name, and
// the descriptor the lock is held by. A slot is FREE, being changed (BUSY), or READY.
enum HELD_SLOT_STATE
{
	FREE,
	BUSY,
	READY
};
struct HELD_FILE
{
	std::atomic<int> state{FREE};
	int folder = -1;
	int fd = -1;
	char name[GV_NAME_ROOM] = {};
};
// More than one program holds at once (its project's, and one being taken in its place).
HELD_FILE held_files[8];

// Removes the lock file `name` of the folder open as `folder` while it is the file held by
// `fd` (Gv_Remove_Hidden_Checked): a file another copy put in its place meanwhile stays.
// Needs no memory.
void Remove_Held_File(int folder, const char *name, int fd)
{
	struct stat own;
	if (fd >= 0 && fstat(fd, &own) == 0)
		Gv_Remove_Hidden_Checked(folder, name, own);
}

// Notes the lock file at `path` held by `fd`, for a program ending at once.
void Note_Held(int fd, const std::string &path)
{
	const size_t slash = path.find_last_of('/');
	const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
	if (name.size() >= GV_NAME_ROOM)
		return;
	for (HELD_FILE &slot : held_files)
	{
		int free = FREE;
		if (!slot.state.compare_exchange_strong(free, BUSY))
			continue;
		const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash ? slash : 1);
		slot.folder = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
		slot.fd = fd;
		std::memcpy(slot.name, name.c_str(), name.size() + 1);
		slot.state.store(slot.folder >= 0 ? READY : FREE);
		return;
	}
}

// Forgets the lock held by `fd`: its folder as noted, or -1 when it was not noted.
int Forget_Held(int fd)
{
	for (HELD_FILE &slot : held_files)
	{
		int ready = READY;
		if (slot.fd != fd || !slot.state.compare_exchange_strong(ready, BUSY))
			continue;
		const int folder = slot.folder;
		slot.folder = slot.fd = -1;
		slot.state.store(FREE);
		return folder;
	}
	return -1;
}

// Where locks cannot be had: a holder on this host whose process lives, started when the lock
// says, holds the project (core/holder.h); one on another host cannot be asked and is taken
// to hold it.
int Holder_Alive(const LOCK_HOLDER &holder, const struct stat &file)
{
	if (holder.host != PROJECT_LOCK::Host_Name())
		return 1;
	const GV_HOLDER_STATE state = Gv_Holder_State(holder.process, holder.started);
	// A lock of this process's number and start: another object's here, or one left behind.
	if (state == GV_HOLDER_ALIVE && holder.process == getpid())
		return Held_Here(file);
	return state == GV_HOLDER_ALIVE;
}

std::string Now_Text()
{
	std::time_t now = std::time(nullptr);
	std::tm local = {};
	localtime_r(&now, &local);
	char text[32];
	std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
	return text;
}

std::string Holder_Text()
{
	return std::string(FIRST_LINE) + "\nhost " + PROJECT_LOCK::Host_Name() + "\nprocess " + std::to_string(getpid()) +
		"\nstarted " + std::to_string(Gv_Process_Start(getpid())) + "\nsince " + Now_Text() + "\n";
}

// Writes the whole text at the file's start; 0 (errno set) when that failed.
int Write_Text(int fd, const std::string &text)
{
	size_t done = 0;
	while (done < text.size())
	{
		ssize_t n = pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
		if (n <= 0)
		{
			if (n < 0 && errno == EINTR)
				continue;
			if (n == 0)
				errno = ENOSPC;
			return 0;
		}
		done += static_cast<size_t>(n);
	}
	return 1;
}

// A name of this copy's own beside the lock file, hidden, and no name of the project's
// (".<lock file's name>~" and six characters): its text before it is linked into place, or a
// second name of a lock file being taken over.
std::string Own_Name(const std::string &lock)
{
	static const char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
	unsigned char random[6] = {};
	if (getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random))
	{
		static std::atomic<unsigned> made{0};
		const unsigned long long seed = static_cast<unsigned long long>(getpid()) * 2654435761ULL + made++ +
			static_cast<unsigned long long>(std::time(nullptr));
		for (size_t i = 0; i < sizeof random; ++i)
			random[i] = static_cast<unsigned char>(seed >> (8 * i));
	}
	std::string::size_type slash = lock.rfind('/');
	std::string name = lock.substr(0, slash == std::string::npos ? 0 : slash + 1) + "." +
		lock.substr(slash == std::string::npos ? 0 : slash + 1) + "~";
	for (unsigned char r : random)
		name += LETTERS[r % 36];
	return name;
}

// Makes the holder's text whole under a name of this copy's own beside the lock file: its
// descriptor and name, or -1 (errno set).
int Make_Text(const std::string &lock, std::string &made)
{
	for (int attempt = 0; attempt < 100; ++attempt)
	{
		std::string name = Own_Name(lock);
		int fd = Open_Unfollowed(name, O_RDWR | O_CREAT | O_EXCL);
		if (fd < 0 && errno == EEXIST)
			continue;
		if (fd < 0)
			return -1;
		fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
		if (!Write_Text(fd, Holder_Text()))
		{
			int error = errno;
			close(fd);
			unlink(name.c_str());
			errno = error;
			return -1;
		}
		made = name;
		return fd;
	}
	errno = EEXIST;
	return -1;
}

} // namespace

std::string PROJECT_LOCK::Lock_Path(const std::string &project_path)
{
	std::string::size_type slash = project_path.rfind('/');
	std::string::size_type dot = project_path.rfind('.');
	if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
		return project_path + ".lock";
	return project_path.substr(0, dot) + ".lock";
}

std::string PROJECT_LOCK::Host_Name()
{
	// As long as the system's host names may be, and a byte more for the end.
	const long most = sysconf(_SC_HOST_NAME_MAX);
	std::string name(static_cast<size_t>(most > 0 ? most : 255) + 1, '\0');
	if (gethostname(name.data(), name.size() - 1) != 0 || !name[0])
		return "localhost";
	name.resize(std::strlen(name.c_str()));
	return name;
}

int PROJECT_LOCK::Read_Holder(const std::string &lock_path, LOCK_HOLDER &holder)
{
	holder = LOCK_HOLDER();
	int fd = Open_Unfollowed(lock_path, O_RDONLY);
	if (fd < 0)
		return 0;
	struct stat info;
	std::string text = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? Text_Of(fd) : std::string();
	close(fd);
	return Holder_In(text, holder);
}

int PROJECT_LOCK::Write_Holder()
{
	return ftruncate(fd, 0) == 0 && Write_Text(fd, Holder_Text());
}

namespace {

// Why a folder cannot be locked, in the program's words.
std::string No_Locks_Text(const std::string &project_path, int error)
{
	return project_path + " cannot be locked: the file system of its folder takes no locks (" + std::strerror(error) +
		").";
}

} // namespace

PROJECT_LOCK::RESULT PROJECT_LOCK::Take(const std::string &project_path, LOCK_HOLDER *holder, std::string *why)
{
	std::string wanted = Lock_Path(project_path);
	if (fd >= 0 && wanted == path)
	{
		if (no_locks.empty())
			return TAKEN;
		if (why)
			*why = no_locks;
		return UNLOCKABLE;
	}
	auto held = [&](uid_t owner, LOCK_HOLDER named) {
		if (owner != geteuid())
			named.user = User_Name(owner);
		if (holder)
			*holder = named;
		return HELD;
	};
	auto refused = [&](const std::string &what) {
		if (why)
			*why = project_path + " cannot be locked: " + what + "; it is left as it is.";
		return REFUSED;
	};
	// A lock file of another user's is not this user's to take over, even one nobody holds.
	auto other_users = [&](uid_t owner) {
		LOCK_HOLDER named;
		named.user = User_Name(owner);
		if (holder)
			*holder = named;
		return refused("its lock file " + wanted + " is user " + named.user +
			"'s, and this user may not take it over (a copy of Gravelon of that user may have it open)");
	};
	// A holder that removes its file while it is being locked here leaves a file nobody will
	// find again: the lock counts only when the name still leads to the file locked.
	for (int attempt = 0; attempt < 8; ++attempt)
	{
		// Opened as it is, never through a link; made only where nothing stands (a link that
		// leads nowhere stands there).
		int file = Open_Unfollowed(wanted, O_RDWR);
		if (file < 0 && errno == ENOENT)
		{
			PROJECT_LOCK made;
			const int result = made.Make(project_path, wanted, why);
			if (result < 0)
				continue;
			// The lock held before goes once the new one is held.
			if (made.Held())
				Swap(made);
			return static_cast<RESULT>(result);
		}
		struct stat info;
		if (file < 0)
		{
			int error = errno;
			const bool there = lstat(wanted.c_str(), &info) == 0;
			if (there && !S_ISREG(info.st_mode))
				return refused("in the place of its lock file " + wanted + " there is " + Kind_Of(info.st_mode));
			// A lock file of another user's that this user may not write: its lock can still be
			// seen, and when nobody holds it, it is still not this user's to take over.
			if (there && (error == EACCES || error == EPERM))
			{
				LOCK_HOLDER named;
				if (Locked_Elsewhere(wanted))
				{
					Read_Holder(wanted, named);
					return held(info.st_uid, named);
				}
				if (info.st_uid == geteuid())
					return refused("its lock file " + wanted + " cannot be written (" + std::strerror(error) + ")");
				return other_users(info.st_uid);
			}
			if (why)
				*why = wanted + ": " + std::strerror(error);
			return UNLOCKED;
		}
		if (fstat(file, &info) != 0 || !S_ISREG(info.st_mode))
		{
			close(file);
			return refused("in the place of its lock file " + wanted + " there is " + Kind_Of(info.st_mode));
		}
		fcntl(file, F_SETFL, fcntl(file, F_GETFL) & ~O_NONBLOCK);
		const int locked = Lock(file);
		LOCK_HOLDER named;
		if (locked == EAGAIN)
		{
			close(file);
			Read_Holder(wanted, named);
			return held(info.st_uid, named);
		}
		// Where no locks are, the words of the file opened decide.
		const std::string text = Text_Of(file);
		const int names = Holder_In(text, named);
		if (locked != 0 && names && Holder_Alive(named, info))
		{
			close(file);
			return held(info.st_uid, named);
		}
		// A copy taking over a lock left behind gives it a second name for a moment.
		if (locked != 0 && names && info.st_nlink == 2)
		{
			close(file);
			return held(info.st_uid, LOCK_HOLDER());
		}
		struct stat named_now;
		if (locked == 0 &&
			(stat(wanted.c_str(), &named_now) != 0 || info.st_dev != named_now.st_dev || info.st_ino != named_now.st_ino))
		{
			close(file);
			continue;
		}
		// It may be written from here on: what was opened must be a lock file of this user's
		// own, of no other name, in its folder's file system, as it is now.
		struct stat folder;
		std::string fault;
		if (fstat(file, &info) != 0)
			fault = "its lock file " + wanted + " cannot be looked at (" + std::strerror(errno) + ")";
		else if (info.st_nlink != 1)
			fault = "its lock file " + wanted + " is a file with other names (a hard link)";
		else if (stat(Lock_Folder(wanted).c_str(), &folder) != 0 || folder.st_dev != info.st_dev)
			fault = "its lock file " + wanted + " is on another file system than its folder";
		else if (info.st_uid != geteuid())
		{
			close(file);
			return other_users(info.st_uid);
		}
		else if (!Lock_Text(text))
			fault = "its lock file " + wanted + " is no lock file of Gravelon";
		if (!fault.empty())
		{
			close(file);
			return refused(fault);
		}
		if (locked != 0)
		{
			// A lock's beginning, or nothing: the copy that made it in place is writing it.
			if (!names)
			{
				close(file);
				return held(info.st_uid, LOCK_HOLDER());
			}
			PROJECT_LOCK taken;
			const int result = taken.Take_Over(project_path, wanted, file, info, locked, why);
			if (result < 0)
				continue;
			// Another copy that found it left takes it over now.
			if (result == HELD)
				return held(info.st_uid, LOCK_HOLDER());
			if (taken.Held())
				Swap(taken);
			return static_cast<RESULT>(result);
		}
		PROJECT_LOCK taken;
		taken.Held_As(file, wanted);
		Hold_Here(info, true);
		if (!taken.Write_Holder() && why)
			*why = wanted + ": " + std::strerror(errno);
		// The lock held before goes once the new one is held.
		Swap(taken);
		return TAKEN;
	}
	if (why)
		*why = wanted + ": it keeps being replaced";
	return UNLOCKED;
}

int PROJECT_LOCK::Make(const std::string &project_path, const std::string &wanted, std::string *why)
{
	auto failed = [&](int error) {
		if (why)
			*why = wanted + ": " + std::strerror(error);
		return UNLOCKED;
	};
	auto unlockable = [&](int error) {
		no_locks = No_Locks_Text(project_path, error);
		if (why)
			*why = no_locks;
		return UNLOCKABLE;
	};
	// Whole and locked before its name leads to it: no copy ever finds it empty.
	std::string text;
	int mine = Make_Text(wanted, text);
	if (mine < 0)
		return failed(errno);
	const int locked = Lock(mine);
	struct stat info;
	if (locked == EAGAIN || fstat(mine, &info) != 0)
	{
		const int error = locked == EAGAIN ? EAGAIN : errno;
		close(mine);
		unlink(text.c_str());
		return failed(error);
	}
	Hold_Here(info, true);
	Step("text made", wanted);
	if (link(text.c_str(), wanted.c_str()) != 0)
	{
		const int error = errno;
		Hold_Here(info, false);
		close(mine);
		unlink(text.c_str());
		// Another copy made one first: it is looked at.
		if (error == EEXIST)
			return -1;
		if (!No_Hard_Links(error))
			return failed(error);
		// A file system without hard links: made in place, and written at once; where it takes
		// no locks either, a copy that finds it still empty takes it as held.
		int file = Open_Unfollowed(wanted, O_RDWR | O_CREAT | O_EXCL);
		if (file < 0)
			return errno == EEXIST ? -1 : failed(errno);
		fcntl(file, F_SETFL, fcntl(file, F_GETFL) & ~O_NONBLOCK);
		const int locked_in_place = Lock(file);
		// Another copy that opened it first holds it now.
		if (locked_in_place == EAGAIN || fstat(file, &info) != 0)
		{
			close(file);
			return -1;
		}
		Held_As(file, wanted);
		Hold_Here(info, true);
		if (!Write_Holder() && why)
			*why = wanted + ": " + std::strerror(errno);
		return locked_in_place ? unlockable(locked_in_place) : TAKEN;
	}
	Step("linked", wanted);
	Held_As(mine, wanted);
	if (unlink(text.c_str()) != 0)
	{
		// The lock would keep a second name: it is given up.
		const int error = errno;
		Release();
		return failed(error);
	}
	return locked ? unlockable(locked) : TAKEN;
}

int PROJECT_LOCK::Take_Over(const std::string &project_path, const std::string &wanted, int old,
	const struct stat &info, int error, std::string *why)
{
	auto failed = [&](int failure) {
		if (why)
			*why = wanted + ": " + std::strerror(failure);
		return UNLOCKED;
	};
	std::string text;
	int mine = Make_Text(wanted, text);
	struct stat own;
	if (mine < 0 || fstat(mine, &own) != 0)
	{
		const int failure = errno;
		if (mine >= 0)
		{
			close(mine);
			unlink(text.c_str());
		}
		close(old);
		return failed(failure);
	}
	Hold_Here(own, true);
	Step("text made", wanted);
	auto drop = [&] {
		Hold_Here(own, false);
		close(mine);
		unlink(text.c_str());
		close(old);
	};
	// The old lock file is given a second name of this copy's own: only a copy that finds
	// its file with no other such name replaces it, so two copies never both take it.
	std::string second;
	int named = EEXIST;
	for (int attempt = 0; attempt < 100 && named == EEXIST; ++attempt)
	{
		second = Own_Name(wanted);
		named = link(wanted.c_str(), second.c_str()) == 0 ? 0 : errno;
	}
	if (named)
	{
		drop();
		if (named == ENOENT)
			return -1;
		if (!No_Hard_Links(named))
			return failed(named);
		if (why)
			*why = No_Locks_Text(project_path, error) + " Its lock file " + wanted +
				", left by a copy of Gravelon that has ended, cannot be taken over there (" + std::strerror(named) +
				"); it is left as it is.";
		return UNLOCKABLE;
	}
	Step("old lock named", wanted);
	struct stat seen;
	const bool same = lstat(second.c_str(), &seen) == 0 && seen.st_dev == info.st_dev && seen.st_ino == info.st_ino;
	if (!same || seen.st_nlink != 2)
	{
		unlink(second.c_str());
		drop();
		// Replaced meanwhile, it is looked at again; named by another copy too, it is that one's.
		return same ? HELD : -1;
	}
	if (rename(text.c_str(), wanted.c_str()) != 0)
	{
		const int failure = errno;
		unlink(second.c_str());
		drop();
		return failed(failure);
	}
	Step("replaced", wanted);
	// The old lock's last name: no copy looks at it.
	unlink(second.c_str());
	close(old);
	Held_As(mine, wanted);
	no_locks = No_Locks_Text(project_path, error);
	if (why)
		*why = no_locks;
	return UNLOCKABLE;
}

void PROJECT_LOCK::Release()
{
	if (fd < 0)
		return;
	// Removed while still locked: a copy that opened it meanwhile sees it gone and looks again.
	// Only the file held goes: one another copy put in its place stays.
	int folder = Forget_Held(fd);
	if (folder < 0)
		folder = open(Lock_Folder(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
	if (folder >= 0)
	{
		const size_t slash = path.find_last_of('/');
		Remove_Held_File(folder, path.c_str() + (slash == std::string::npos ? 0 : slash + 1), fd);
		close(folder);
	}
	struct stat opened;
	if (fstat(fd, &opened) == 0)
		Hold_Here(opened, false);
	close(fd);
	fd = -1;
	path.clear();
	no_locks.clear();
}

void PROJECT_LOCK::Held_As(int file, const std::string &at)
{
	fd = file;
	path = at;
	Note_Held(fd, path);
}

void PROJECT_LOCK::Release_All_Now() noexcept
{
	for (HELD_FILE &slot : held_files)
	{
		int ready = READY;
		if (!slot.state.compare_exchange_strong(ready, BUSY))
			continue;
		Remove_Held_File(slot.folder, slot.name, slot.fd);
		slot.state.store(READY);
	}
}

void PROJECT_LOCK::Swap(PROJECT_LOCK &other)
{
	std::swap(fd, other.fd);
	std::swap(path, other.path);
	std::swap(no_locks, other.no_locks);
}

std::string Project_Held_Text(const std::string &project_path, const LOCK_HOLDER &holder)
{
	std::string process = holder.process > 0 ? std::to_string(holder.process) : "?";
	std::string host = holder.host.empty() ? "?" : holder.host;
	std::string since = holder.since.empty() ? "?" : holder.since;
	std::string user = holder.user.empty() ? std::string() : "user " + holder.user + ", ";
	return project_path + " is open in another copy of Gravelon (" + user + "process " + process + " on " + host +
		" since " + since + ").";
}
