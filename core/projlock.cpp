#include "core/projlock.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

const char FIRST_LINE[] = "Gravelon project lock";

// The lock on the whole file, for this descriptor alone. 0 when it is locked now, EAGAIN when
// another holds it, another error number when the file system takes no lock.
int Lock(int fd)
{
	struct flock whole = {};
	whole.l_type = F_WRLCK;
	whole.l_whence = SEEK_SET;
	if (fcntl(fd, F_OFD_SETLK, &whole) == 0)
		return 0;
	int error = errno;
	if (error == EACCES || error == EAGAIN)
		return EAGAIN;
	if (error != EINVAL)
		return error;
	// A system without locks of the descriptor: flock's are the descriptor's too.
	if (flock(fd, LOCK_EX | LOCK_NB) == 0)
		return 0;
	return errno == EWOULDBLOCK ? EAGAIN : errno;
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

// Where locks cannot be had: a holder on this host with a living process holds the project;
// one on another host cannot be asked and is taken to hold it.
int Holder_Alive(const LOCK_HOLDER &holder)
{
	if (holder.host != PROJECT_LOCK::Host_Name())
		return 1;
	if (holder.process <= 0 || holder.process == getpid())
		return 0;
	return kill(static_cast<pid_t>(holder.process), 0) == 0 || errno == EPERM;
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
	char name[256] = {};
	if (gethostname(name, sizeof name - 1) != 0 || !name[0])
		return "localhost";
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
			long number = std::strtol(value.c_str(), &stop, 10);
			if (stop && *stop == '\0' && number > 0)
				holder.process = number;
		}
		else if (key == "since")
			holder.since = value;
		named = 1;
	}
	return named && (!holder.host.empty() || holder.process > 0);
}

int PROJECT_LOCK::Write_Holder()
{
	std::string text = std::string(FIRST_LINE) + "\nhost " + Host_Name() + "\nprocess " + std::to_string(getpid()) +
		"\nsince " + Now_Text() + "\n";
	if (ftruncate(fd, 0) != 0)
		return 0;
	size_t done = 0;
	while (done < text.size())
	{
		ssize_t n = pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
		if (n <= 0)
		{
			if (n < 0 && errno == EINTR)
				continue;
			return 0;
		}
		done += static_cast<size_t>(n);
	}
	return 1;
}

PROJECT_LOCK::RESULT PROJECT_LOCK::Take(const std::string &project_path, LOCK_HOLDER *holder, std::string *why)
{
	std::string wanted = Lock_Path(project_path);
	if (fd >= 0 && wanted == path)
		return TAKEN;
	LOCK_HOLDER named;
	auto held = [&](uid_t owner) {
		Read_Holder(wanted, named);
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
	// A holder that removes its file while it is being locked here leaves a file nobody will
	// find again: the lock counts only when the name still leads to the file locked.
	for (int attempt = 0; attempt < 8; ++attempt)
	{
		// Made only where nothing stands (a link that leads nowhere included); else opened
		// as it is, never through a link.
		int file = Open_Unfollowed(wanted, O_RDWR | O_CREAT | O_EXCL);
		const bool made = file >= 0;
		if (file < 0 && errno == EEXIST)
			file = Open_Unfollowed(wanted, O_RDWR);
		struct stat info;
		if (file < 0)
		{
			int error = errno;
			if (error == ENOENT)
				continue;
			const bool there = lstat(wanted.c_str(), &info) == 0;
			if (there && !S_ISREG(info.st_mode))
				return refused("in the place of its lock file " + wanted + " there is " + Kind_Of(info.st_mode));
			// A lock file of another user's that this user may not write: its lock can still be
			// seen, and when nobody holds it, it is still not this user's to take over.
			if (there && (error == EACCES || error == EPERM))
			{
				if (Locked_Elsewhere(wanted))
					return held(info.st_uid);
				if (info.st_uid == geteuid())
					return refused("its lock file " + wanted + " cannot be written (" + std::strerror(error) + ")");
				named = LOCK_HOLDER();
				named.user = User_Name(info.st_uid);
				if (holder)
					*holder = named;
				return refused("its lock file " + wanted + " is user " + named.user +
					"'s, and this user may not take it over (a copy of Gravelon of that user may have it open)");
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
		int locked = Lock(file);
		if (locked == EAGAIN)
		{
			close(file);
			return held(info.st_uid);
		}
		if (locked != 0 && Read_Holder(wanted, named) && Holder_Alive(named))
		{
			close(file);
			return held(info.st_uid);
		}
		struct stat named_now;
		if (stat(wanted.c_str(), &named_now) != 0 || info.st_dev != named_now.st_dev || info.st_ino != named_now.st_ino)
		{
			close(file);
			continue;
		}
		// Held here now: a file that is no lock file is someone's, and not written over.
		if (!made && !Lock_Text(Text_Of(file)))
		{
			close(file);
			return refused("its lock file " + wanted + " is no lock file of Gravelon");
		}
		PROJECT_LOCK taken;
		taken.fd = file;
		taken.path = wanted;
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

void PROJECT_LOCK::Release()
{
	if (fd < 0)
		return;
	// Removed while still locked: a copy that opened it meanwhile sees it gone and looks again.
	struct stat opened, named_now;
	if (fstat(fd, &opened) == 0 && stat(path.c_str(), &named_now) == 0 && opened.st_dev == named_now.st_dev &&
		opened.st_ino == named_now.st_ino)
		unlink(path.c_str());
	close(fd);
	fd = -1;
	path.clear();
}

void PROJECT_LOCK::Swap(PROJECT_LOCK &other)
{
	std::swap(fd, other.fd);
	std::swap(path, other.path);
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
