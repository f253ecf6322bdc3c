#include "core/safefile.h"

#include "core/filecopy.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <set>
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

std::string Gv_With_Reason(const std::string &text, const std::string &why)
{
	return why.empty() ? text : text + ": " + why;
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

// ---------------------------------------------------------------- replacing a file

namespace {

// Creates a file of no other name beside `path` ("<path>.new~" and six characters; in the
// same folder as ".new~" and six characters when the name would be too long).
int Create_Beside(const std::string &path, mode_t mode, std::string &made)
{
	static std::atomic<unsigned long long> counter{0};
	static const char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
	size_t slash = path.find_last_of('/');
	std::string base = path + ".new~";
	if (path.size() - (slash == std::string::npos ? 0 : slash + 1) + 11 > 255)
		base = path.substr(0, slash == std::string::npos ? 0 : slash + 1) + ".new~";
	for (int attempt = 0; attempt < 100; ++attempt)
	{
		unsigned long long n = static_cast<unsigned long long>(
			std::chrono::steady_clock::now().time_since_epoch().count());
		n ^= (static_cast<unsigned long long>(getpid()) << 32) ^ (counter++ * 0x9E3779B97F4A7C15ULL);
		std::string name = base;
		for (int i = 0; i < 6; ++i, n /= 36)
			name += LETTERS[n % 36];
		int fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
		if (fd >= 0)
		{
			made = name;
			return fd;
		}
		if (errno != EEXIST)
			return -1;
	}
	return -1;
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

// The file opened for writing without touching its text, made when it is missing.
int Open_Untouched(const std::string &path)
{
	// Not waiting on a pipe in its place; read too, as some writers read back.
	const int flags = O_CREAT | O_CLOEXEC | O_NONBLOCK;
	int fd = open(path.c_str(), O_RDWR | flags, 0666);
	if (fd < 0 && errno == EACCES)
		fd = open(path.c_str(), O_WRONLY | flags, 0666);
	if (fd >= 0)
		fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
	return fd;
}

} // namespace

FILE_REPLACEMENT::FILE_REPLACEMENT(const std::string &path_) : path(path_)
{
	failure.reserve(256);
	Prepare();
}

void FILE_REPLACEMENT::Prepare()
{
	if (path.empty())
	{
		failure = "the file has no name";
		return;
	}
	struct stat named;
	existed = lstat(path.c_str(), &named) == 0;
	if (!existed)
	{
		if (errno != ENOENT)
			return Fail(errno);
		// A new file: the process's mask gives its mode, as for any new file.
		fd = Create_Beside(path, 0666, new_path);
		if (fd < 0)
			Fail(errno);
		return;
	}
	if (S_ISLNK(named.st_mode))
		return Write_In_Place("a symbolic link");
	if (!S_ISREG(named.st_mode))
	{
		failure = "it is not a file";
		return;
	}
	if (named.st_nlink > 1)
		return Write_In_Place("a file with other names");
	if (named.st_uid != geteuid())
		return Write_In_Place("another user's file");
	fd = Create_Beside(path, named.st_mode & 0777, new_path);
	if (fd < 0)
	{
		// A folder that takes no new file may still let the file itself be written.
		if (errno == EACCES || errno == EPERM)
			return Write_In_Place("its folder takes no new file");
		return Fail(errno);
	}
	// The old file's group, attributes and mode (the set-group bit too), in that order:
	// a change of group clears the set-group bit. What a new file cannot be given, the old
	// one keeps by being written in place.
	struct stat made;
	const mode_t mode = named.st_mode & 07777;
	bool same = fstat(fd, &made) == 0 && (made.st_gid == named.st_gid || fchown(fd, static_cast<uid_t>(-1), named.st_gid) == 0) &&
	            Copy_Attributes(path, fd) && fchmod(fd, mode) == 0 && fstat(fd, &made) == 0 && made.st_gid == named.st_gid &&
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
}

void FILE_REPLACEMENT::Drop_New_File()
{
	if (fd >= 0)
		close(fd);
	fd = -1;
	if (!new_path.empty())
		unlink(new_path.c_str());
	new_path.clear();
}

void FILE_REPLACEMENT::Write_In_Place(const char *why)
{
	in_place = 1;
	in_place_why = why;
	fd = Open_Untouched(path);
	if (fd < 0)
		return Fail(errno);
	struct stat opened;
	if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))
	{
		close(fd);
		fd = -1;
		failure = "it is not a file";
	}
}

void FILE_REPLACEMENT::Fail(int error)
{
	if (!failure.empty())
		return;
	// Into the room kept for it: a failure may be that memory ran out.
	try
	{
		failure.assign(std::strerror(error ? error : EIO));
		if (in_place && begun)
			failure.append("; the file is written where it stands (").append(in_place_why).append(") and is left cut short.");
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
	if (in_place && !begun && ftruncate(fd, 0) != 0)
	{
		Fail(errno);
		return 0;
	}
	begun = 1;
	return failure.empty();
}

int FILE_REPLACEMENT::Commit(int *old_file)
{
	if (old_file)
		*old_file = -1;
	if (fd < 0)
		return 0;
	if (!begun)
		Begin();
	if (failure.empty() && fsync(fd) != 0 && errno != EINVAL)
		Fail(errno);
	if (close(fd) != 0)
		Fail(errno);
	fd = -1;
	if (!failure.empty())
	{
		Drop_New_File();
		return 0;
	}
	if (in_place)
		return 1;
	// The old file held open across the rename, for the caller to let go of.
	int old = -1;
	if (old_file)
	{
		old = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
		struct stat held;
		if (old >= 0 && (fstat(old, &held) != 0 || !S_ISREG(held.st_mode)))
		{
			close(old);
			old = -1;
		}
	}
	if (std::rename(new_path.c_str(), path.c_str()) != 0)
	{
		Fail(errno);
		if (old >= 0)
			close(old);
		Drop_New_File();
		return 0;
	}
	new_path.clear();
	if (old_file)
		*old_file = old;
	else if (old >= 0)
		close(old);
	return 1;
}

// ---------------------------------------------------------------- project files

SAFE_FILE::SAFE_FILE(const std::string &path_) : path(path_)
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
	replacement = std::make_unique<FILE_REPLACEMENT>(path);
	// An unread file written where it stands is kept before it is cut.
	if (replacement->Descriptor() >= 0 && replacement->In_Place() && Gv_Unread(path))
	{
		if (Gv_Copy_File(path, path + ".bak") != GV_COPIED)
			refusal = "it could not be kept as " + path + ".bak";
		else
			Unread().erase(Key(path));
	}
	if (refusal.empty() && replacement->Begin())
	{
		// The stream has a descriptor of its own: the replacement syncs and closes its one.
		// Read back too, unless the file is one its owner may only write.
		int copy = fcntl(replacement->Descriptor(), F_DUPFD_CLOEXEC, 0);
		const bool readable = copy >= 0 && (fcntl(copy, F_GETFL) & O_ACCMODE) == O_RDWR;
		file = copy >= 0 ? fdopen(copy, readable ? "w+" : "w") : nullptr;
		if (file)
			return;
		if (copy >= 0)
			close(copy);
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
}

int SAFE_FILE::Commit()
{
	if (!file)
		return 0;
	const bool had_error = std::ferror(file) != 0;
	const int flushed = std::fflush(file);
	int error = flushed != 0 ? errno : 0;
	const int closed = std::fclose(file);
	if (closed != 0 && !error)
		error = errno;
	file = nullptr;
	if (had_error || flushed != 0 || closed != 0)
		replacement->Failed(error);
	else if (!replacement->In_Place() && Gv_Unread(path))
	{
		// The old file takes the name .bak as a second name: it keeps its own until the new
		// one replaces it.
		std::error_code kept;
		std::string linked = path + ".bak.new~";
		std::filesystem::remove(linked, kept);
		std::filesystem::create_hard_link(path, linked, kept);
		if (!kept)
			std::filesystem::rename(linked, path + ".bak", kept);
		std::error_code ignored;
		std::filesystem::remove(linked, ignored); // a .bak that was already that file
		if (kept)
		{
			if (std::filesystem::exists(path))
			{
				refusal = "it could not be kept as " + path + ".bak: " + kept.message();
				replacement.reset();
				return 0;
			}
		}
		Unread().erase(Key(path));
	}
	int committed = replacement->Commit();
	refusal = replacement->Failure();
	replacement.reset();
	return committed;
}
