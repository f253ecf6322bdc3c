#include "core/projlock.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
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

// Whether another holds a lock on the file (read through a descriptor of our own).
int Locked_Elsewhere(const std::string &path)
{
	int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return 0;
	struct flock whole = {};
	whole.l_type = F_WRLCK;
	whole.l_whence = SEEK_SET;
	int held = fcntl(fd, F_OFD_GETLK, &whole) == 0 && whole.l_type != F_UNLCK;
	close(fd);
	return held;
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
	FILE *file = std::fopen(lock_path.c_str(), "r");
	if (!file)
		return 0;
	char line[512];
	int first = 1, named = 0;
	while (std::fgets(line, sizeof line, file))
	{
		std::string text = line;
		while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
			text.pop_back();
		if (first)
		{
			first = 0;
			if (text != FIRST_LINE)
				break;
			continue;
		}
		std::string::size_type blank = text.find(' ');
		std::string key = text.substr(0, blank), value = blank == std::string::npos ? "" : text.substr(blank + 1);
		if (key == "host")
			holder.host = value;
		else if (key == "process")
		{
			char *end = nullptr;
			long number = std::strtol(value.c_str(), &end, 10);
			if (end && *end == '\0' && number > 0)
				holder.process = number;
		}
		else if (key == "since")
			holder.since = value;
		named = 1;
	}
	std::fclose(file);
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
	// A holder that removes its file while it is being locked here leaves a file nobody will
	// find again: the lock counts only when the name still leads to the file locked.
	for (int attempt = 0; attempt < 8; ++attempt)
	{
		int file = open(wanted.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
		if (file < 0)
		{
			int error = errno;
			// A file of another user's: its lock can still be seen.
			if (error == EACCES && Locked_Elsewhere(wanted))
			{
				Read_Holder(wanted, named);
				if (holder)
					*holder = named;
				return HELD;
			}
			if (why)
				*why = wanted + ": " + std::strerror(error);
			return UNLOCKED;
		}
		int locked = Lock(file);
		if (locked == EAGAIN)
		{
			close(file);
			Read_Holder(wanted, named);
			if (holder)
				*holder = named;
			return HELD;
		}
		if (locked != 0 && Read_Holder(wanted, named) && Holder_Alive(named))
		{
			close(file);
			if (holder)
				*holder = named;
			return HELD;
		}
		struct stat opened, named_now;
		if (fstat(file, &opened) != 0 || stat(wanted.c_str(), &named_now) != 0 || opened.st_dev != named_now.st_dev ||
			opened.st_ino != named_now.st_ino)
		{
			close(file);
			continue;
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
	return project_path + " is open in another copy of Gravelon (process " + process + " on " + host + " since " +
		since + ").";
}
