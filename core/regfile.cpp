/*
 * Opens and reads files through one gate: the path is opened without waiting, and the open
 * descriptor, not the path, is then checked for type and size, so a swap of the name in between
 * changes nothing. Open_Outside adds the size limit and the wording of refusals; the stream and
 * whole-text readers both start from it. On failure the descriptor is closed and errno is set
 * last, since closing or building a message may change it.
 */
#include "core/regfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Too_Large(const GV_FILE_KIND &kind, long long size)
{
	return "is too large for " + std::string(kind.name) + " (" + std::to_string(size) + " bytes; " + kind.name +
		" holds at most " + std::to_string(kind.most) + ")";
}

// A descriptor on the regular file of at most the kind's bytes, or -1 with errno and `why`.
int Open_Outside(const std::string &path, const GV_FILE_KIND &kind, std::string &why)
{
	int fd = Gv_Open_Regular(path, O_RDONLY);
	if (fd < 0)
	{
		int error = errno;
		// Asked for other errors than EINVAL too: a socket, for one, already fails in open. With
		// ENOENT the system's own words are used, even for a link to no file.
		std::string there = error == ENOENT ? std::string() : Gv_Not_A_Plain_File(path);
		if (!there.empty())
		{
			why = "is " + there + ", not a file";
			error = EINVAL;
		}
		else
			why = "cannot be read (" + std::string(std::strerror(error)) + ")";
		errno = error;
		return -1;
	}
	struct stat info;
	if (fstat(fd, &info) != 0)
	{
		int error = errno;
		close(fd);
		why = "cannot be read (" + std::string(std::strerror(error)) + ")";
		errno = error;
		return -1;
	}
	// A file of exactly `most` bytes passes.
	if (info.st_size > kind.most)
	{
		close(fd);
		why = Too_Large(kind, static_cast<long long>(info.st_size));
		errno = EFBIG;
		return -1;
	}
	return fd;
}

} // namespace

int Gv_Open_Regular(const std::string &path, int flags, unsigned mode)
{
	// Without O_NONBLOCK, opening a pipe that has no writer would hang here, before its type could
	// be checked.
	int fd = open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, static_cast<mode_t>(mode));
	if (fd < 0)
		return -1;
	struct stat info;
	if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
	{
		close(fd);
		errno = EINVAL;
		return -1;
	}
	// Only the open had to be non-blocking; the caller gets a descriptor with ordinary blocking
	// reads and writes.
	fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
	return fd;
}

std::string Gv_Entry_Kind(mode_t mode)
{
	if (S_ISREG(mode))
		return std::string();
	if (S_ISFIFO(mode))
		return "a named pipe (FIFO)";
	if (S_ISDIR(mode))
		return "a folder";
	if (S_ISCHR(mode) || S_ISBLK(mode))
		return "a device";
	if (S_ISSOCK(mode))
		return "a socket";
	return "no plain file";
}

std::string Gv_Not_A_Plain_File(const std::string &path)
{
	struct stat info;
	// stat follows links, so a link to a folder is "a folder"; lstat is needed only when that
	// fails.
	if (stat(path.c_str(), &info) == 0)
		return Gv_Entry_Kind(info.st_mode);
	if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
		return "a link to no file";
	return std::string();
}

FILE *Gv_Open_Outside(const std::string &path, const GV_FILE_KIND &kind, std::string &why)
{
	int fd = Open_Outside(path, kind, why);
	if (fd < 0)
		return nullptr;
	// From here the stream owns the descriptor, and fclose closes both.
	FILE *file = fdopen(fd, "r");
	if (!file)
	{
		int error = errno;
		close(fd);
		why = "cannot be read (" + std::string(std::strerror(error)) + ")";
		errno = error;
	}
	return file;
}

std::string Gv_Read_Outside(const std::string &path, const GV_FILE_KIND &kind, std::string &text)
{
	text.clear();
	std::string why;
	int fd = Open_Outside(path, kind, why);
	if (fd < 0)
		return why;
	// Read to its end, whatever it grew to meanwhile, but never past the most.
	char chunk[65536];
	for (;;)
	{
		ssize_t n = read(fd, chunk, sizeof chunk);
		if (n < 0 && errno == EINTR)
			continue;
		if (n < 0)
		{
			int error = errno;
			close(fd);
			text.clear();
			errno = error;
			return "cannot be read (" + std::string(std::strerror(error)) + ")";
		}
		if (n == 0)
			break;
		text.append(chunk, static_cast<size_t>(n));
		// Checked after each chunk, so `text` passes the limit by at most 65536 bytes before it is
		// emptied.
		if (static_cast<long long>(text.size()) > kind.most)
		{
			close(fd);
			text.clear();
			errno = EFBIG;
			return "is too large for " + std::string(kind.name) + " (more than " + std::to_string(kind.most) + " bytes)";
		}
	}
	close(fd);
	return std::string();
}
